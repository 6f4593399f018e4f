#include "tables/assessment/Service.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/TraductionIdents.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/ChangementsServices.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/VerificationsServices.h"
#include "tables/assessment/subjects/SurMatiere.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {

namespace {
namespace service_detail {

TFournisseurFichierProfesseur& FichierFusionne() {
  static TFournisseurFichierProfesseur F;
  return F;
}

std::vector<Cardinal>& Modifies() {
  static std::vector<Cardinal> L;
  return L;
}

void AjouterModifie(Cardinal Numero) {
  if (!Numero) return;
  std::vector<Cardinal>& L = Modifies();
  const auto Place = std::lower_bound(L.begin(), L.end(), Numero);
  if (Place == L.end() || *Place != Numero) L.insert(Place, Numero);
}

// The parent of Article in the store X: the article whose Ident is its
// IdentServicePere; 0 when none.
Cardinal NumeroPereDans(grd::Xi<TypeService> X, const TypeService& Article) {
  if (!X || !Article.IdentServicePere) return 0;
  TypeService Cle;
  Cle.Ident = Article.IdentServicePere;
  return XiTrouverNumero(X, 1, &Cle);
}

Cardinal ChercherCle3Dans(grd::Xi<TypeService> X, const TypeService& Article) {
  return X ? XiTrouverNumero(X, 3, &Article) : 0;
}

const char* TableMatiere(const TypeService& Article) {
  return Article.EstService ? NomTableMatiere : NomTableSousMatiere;
}

std::string TexteBooleen(Byte Valeur) { return Valeur ? "-1" : "0"; }

// A reference required by the record's other fields, found 0: the error
// its table gives for a required reference (reading or writing).
void ExigerLu(TNetXi& Table, const char* Nom, IPtr<IResultat>& Resultat) {
  if (TNetXi* Cible = TableNetXiDeNom(Table.GetBase(), Nom)) {
    Cible->NumeroDIdentLu(0, true, 0, false, Resultat, Table);
    return;
  }
  ChainerErreur(grd::Creer<TErreur>(Format("%s - IDENT = %d", {"Table référencée absente", 0})), Resultat,
                "Erreur conversion déserialisation %s (%s)", {Table.GetNom(), std::string(Table.ClassType()->Nom())});
}

void ExigerEcrit(TNetXi& Table, const char* Nom, IPtr<IResultat>& Resultat) {
  if (TNetXi* Cible = TableNetXiDeNom(Table.GetBase(), Nom)) {
    Cible->IdentPourEcriture(0, true, 0, false, Resultat, Table);
    return;
  }
  ChainerErreur(grd::Creer<TErreur>(Format("%s - Numero = %d", {"Table référencée absente", 0})), Resultat,
                "Erreur conversion sérialisation %s", {Table.GetNom()});
}

// Sets Article's Ident field to the translation of the stored Ident while a
// base is filled from another one (unknown: 0).
void TraduireIdentService(Cardinal& Ident) {
  if (Ident && !TraduireIdent(Ident, NomTableService)) Ident = 0;
}

Integer I(Cardinal Valeur) { return static_cast<Integer>(Valeur); }

// A service (EstService 1) of that subject: key 3 from (1, subject).
Cardinal ServiceDeMatiere(Cardinal Matiere) {
  grd::Xi<TypeService> X = TNetService::Courant();
  if (!X || !Matiere) return 0;
  TypeService Cle;
  Cle.EstService = 1;
  Cle.NumeroMatiere = Matiere;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Cle);
  TypeService S;
  return XiIterateurSuivant(It, &S) && S.EstService == 1 && S.NumeroMatiere == Matiere ? It.Article : 0;
}

// The co-teaching count of the layouts before 9.0.0 (4 bytes at 64,
// little-endian).
Cardinal CompteCoEnseignement(const void* Stocke) {
  const auto* p = static_cast<const Byte*>(Stocke) + 64;
  return Cardinal{p[0]} | Cardinal{p[1]} << 8 | Cardinal{p[2]} << 16 | Cardinal{p[3]} << 24;
}

}  // namespace service_detail
}  // namespace

// ---- Declaration

namespace {
namespace service_detail {

using T = TypeService;

void Affichages(TDispositionStockee& D) {
  D.Champ(GRD_CHAMP(T, AfficherSurMatiere))
      .Champ(GRD_CHAMP(T, AfficherSousMatiere))
      .Champ(GRD_CHAMP(T, AfficherMoyenneSousMatiere))
      .Champ(GRD_CHAMP(T, AfficherProfResponsable))
      .Champ(GRD_CHAMP(T, AfficherProfSousMatiere))
      .Champ(GRD_CHAMP(T, AfficherToutProfSurLigneResponsable))
      .Champ(GRD_CHAMP(T, AfficherMatiereProfSurMemeLigne))
      .Champ(GRD_CHAMP(T, AfficherMatiereSousService))
      .Champ(GRD_CHAMP(T, AvecMoyenneMatiere))
      .Champ(GRD_CHAMP(T, AfficherMoyenneRegroupement))
      .Champ(GRD_CHAMP(T, AppreciationParSousService))
      .Champ(GRD_CHAMP(T, Facultatif));
}

// The two Idents of services, then the six references; the base's layouts
// translate the references while a base is filled from another one.
void Liens(TDispositionStockee& D, bool Traduire) {
  D.Champ(GRD_CHAMP(T, IdentServicePere))
      .Champ(GRD_CHAMP(T, IdentServiceRattachement))
      .Reference(GRD_CHAMP(T, NumeroSurMatiere), NomTableSurMatiere, {.Traduire = Traduire})
      .ReferenceSelon(GRD_CHAMP(T, NumeroMatiere), GRD_CHAMP(T, EstService), NomTableMatiere, NomTableSousMatiere,
                      {.Obligatoire = true, .Traduire = Traduire})
      .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", {.Obligatoire = true, .Traduire = Traduire})
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", {.Traduire = Traduire})
      .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", {.Traduire = Traduire})
      .Reference(GRD_CHAMP(T, NumeroRelationMatiereMEF), NomTableRelationMatiereMEF, {.Traduire = Traduire})
      .Champ(GRD_CHAMP(T, OrdreRegroupement))
      .Champ(GRD_CHAMP(T, OrdreDansRegroupement));
}

// The older layouts of the base and of the teacher-side files share their
// start: Ident, EstService, byte 5 (not read here), the twelve flags.
void DebutAncien(TDispositionStockee& D) {
  D.Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, EstService)).Sauter(1);
  Affichages(D);
}

}  // namespace service_detail
}  // namespace

GRD_DECLARER_TABLE(TNetService, NomTableService, ".SER") {
  using service_detail::Affichages;
  using service_detail::DebutAncien;
  using service_detail::Liens;
  TDispositionStockee& C = D.Courante();
  C.Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, EstService));
  Affichages(C);
  C.Champ(GRD_CHAMP(T, EstPersonnalise));
  Liens(C, true);
  C.Champ(GRD_CHAMP(T, OrdreDansReleve))
      .Champ(GRD_CHAMP(T, VolumeHoraire))
      .Champ(GRD_CHAMP(T, EstEnCoEnseignement))
      .Champ(GRD_CHAMP(T, VisibleDansReleve))
      .Taille(TailleServiceStockee);

  TDispositionStockee& A11 = D.Avant(11, 0, 0, &TNetServiceAvant11_0_0::ClasseStatique);
  DebutAncien(A11);
  A11.Champ(GRD_CHAMP(T, EstPersonnalise)).Sauter(1);
  Liens(A11, true);
  A11.Champ(GRD_CHAMP(T, OrdreDansReleve))
      .Champ(GRD_CHAMP(T, VolumeHoraire))
      .Champ(GRD_CHAMP(T, EstEnCoEnseignement))
      .Champ(GRD_CHAMP(T, VisibleDansReleve))
      .Sauter(2)
      .Taille(72);

  // The co-teaching count (4 bytes at 64) is read by the reader itself.
  TDispositionStockee& A9 = D.Avant(9, 0, 0, &TNetServiceAvant9_0_0::ClasseStatique);
  DebutAncien(A9);
  A9.Champ(GRD_CHAMP(T, EstPersonnalise)).Sauter(1);
  Liens(A9, true);
  A9.Champ(GRD_CHAMP(T, VolumeHoraire))
      .Sauter(4)
      .Absent(GRD_CHAMP(T, OrdreDansReleve))
      .Absent(GRD_CHAMP(T, EstEnCoEnseignement))
      .Absent(GRD_CHAMP(T, VisibleDansReleve))
      .Taille(68);

  TDispositionStockee& C11 = D.Avant(11, 0, 0, &TNetServiceCarnelisAvant11_0_0::ClasseStatique, true);
  DebutAncien(C11);
  C11.Champ(GRD_CHAMP(T, Visible)).Champ(GRD_CHAMP(T, EstPersonnalise));
  Liens(C11, false);
  C11.Champ(GRD_CHAMP(T, OrdreDansReleve))
      .Champ(GRD_CHAMP(T, VolumeHoraire))
      .Sauter(4)
      .Champ(GRD_CHAMP(T, EstEnCoEnseignement))
      .Champ(GRD_CHAMP(T, VisibleDansReleve))
      .Sauter(2)
      .Taille(76);

  TDispositionStockee& C9 = D.Avant(9, 0, 0, &TNetServiceCarnelisAvant9_0_0::ClasseStatique, true);
  DebutAncien(C9);
  C9.Champ(GRD_CHAMP(T, Visible)).Champ(GRD_CHAMP(T, EstPersonnalise));
  Liens(C9, false);
  C9.Champ(GRD_CHAMP(T, VolumeHoraire))
      .Sauter(4)
      .Absent(GRD_CHAMP(T, OrdreDansReleve))
      .Absent(GRD_CHAMP(T, EstEnCoEnseignement))
      .Absent(GRD_CHAMP(T, VisibleDansReleve))
      .Taille(68);

  // Key 2: for one attachment, the services before the sub-services.
  D.Cle(false)
      .Par(GRD_CHAMP(T, IdentServiceRattachement), ComparerCardinal)
      .Par(GRD_CHAMP(T, EstService), ComparerOctetDecroissant)
      .Par(GRD_CHAMP(T, IdentServicePere), ComparerCardinal)
      .Par(GRD_CHAMP(T, Ident), ComparerCardinal);
  // Key 3: one service (or sub-service) per subject, class, group and
  // teacher.
  D.Cle(true)
      .Par(GRD_CHAMP(T, EstService), ComparerOctet)
      .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal).Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal);
  // Key 7: the children of a parent, the sub-services first.
  D.Cle(false).Par(GRD_CHAMP(T, IdentServicePere), ComparerCardinal).Par(GRD_CHAMP(T, EstService), ComparerOctet);
}

// ---- Conversions

IPtr<IResultat> TNetService::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetService::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& S = *static_cast<TypeService*>(Memoire);
  const bool Enseignant = Decl().DispositionDeClasse(ClassType()).Enseignant;
  if (!Enseignant && TraductionIdentsActive()) {
    // A whole service names itself: only a sub-service's parent is another
    // article.
    if (!S.EstService) service_detail::TraduireIdentService(S.IdentServicePere);
    service_detail::TraduireIdentService(S.IdentServiceRattachement);
  }
  if (!Enseignant) S.Visible = 1;
  // The class is required when there is no group, and the group when
  // there is no class.
  const Cardinal Classe = IdentStocke(Stocke, GRD_CHAMP(TypeService, NumeroClasse));
  const Cardinal Groupe = IdentStocke(Stocke, GRD_CHAMP(TypeService, NumeroGroupe));
  if (Classe == 0 && Groupe == 0) {
    service_detail::ExigerLu(*this, "Classe", Resultat);
    service_detail::ExigerLu(*this, "GROUPE", Resultat);
  }
  return Resultat;
}

IPtr<IResultat> TNetService::ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                                     Byte Contexte) {
  IPtr<IResultat> Resultat = TBaseNetService::ConvertirArticleAEcrire(Memoire, Stocke, Numero, Contexte);
  if (Contexte == GM_Suppression) return Resultat;
  const auto& S = *static_cast<const TypeService*>(Memoire);
  if (S.NumeroClasse == 0 && S.NumeroGroupe == 0) {
    service_detail::ExigerEcrit(*this, "Classe", Resultat);
    service_detail::ExigerEcrit(*this, "GROUPE", Resultat);
  }
  return Resultat;
}

IPtr<IResultat> TNetServiceAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                         TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TNetService::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& S = *static_cast<TypeService*>(Memoire);
  S.OrdreDansReleve = -1;
  S.VisibleDansReleve = 1;
  S.EstEnCoEnseignement = service_detail::CompteCoEnseignement(Stocke) > 0 ? 1 : 0;
  return Resultat;
}

IPtr<IResultat> TNetServiceCarnelisAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero,
                                                                    void* Memoire) {
  IPtr<IResultat> Resultat = TNetService::ApresLectureArticle(Stocke, Numero, Memoire);
  if (EstBaseEnseignant(GetBase()) && static_cast<const Byte*>(Stocke)[5] != 0)
    MemoriserArticleLu(GetBase(), NomTableService, Numero);
  return Resultat;
}

IPtr<IResultat> TNetServiceCarnelisAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                 TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TNetServiceCarnelisAvant11_0_0::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& S = *static_cast<TypeService*>(Memoire);
  S.EstEnCoEnseignement = service_detail::CompteCoEnseignement(Stocke) > 0 ? 1 : 0;
  return Resultat;
}

// ---- Changed services

void TNetService::AvantCommande(TypeGenreModif GenreModif, Cardinal Numero) {
  if (GenreModif == GM_Creation) return;
  service_detail::AjouterModifie(Numero);
  if (GenreModif != GM_Suppression) return;
  TypeService A;
  if (XiLireArticle(Handle(), Numero, &A) && !A.EstService)
    service_detail::AjouterModifie(service_detail::NumeroPereDans(Handle(), A));
}

void TNetService::ApresCommande(TypeGenreModif GenreModif, Cardinal Numero) {
  if (GenreModif == GM_Suppression) return;
  service_detail::AjouterModifie(Numero);
  if (GenreModif != GM_Creation) return;
  TypeService A;
  if (XiLireArticle(Handle(), Numero, &A) && !A.EstService)
    service_detail::AjouterModifie(service_detail::NumeroPereDans(Handle(), A));
}

const std::vector<Cardinal>& ServicesModifies() { return service_detail::Modifies(); }
void ViderServicesModifies() { service_detail::Modifies().clear(); }

// ---- Comparison of two bases

IPtr<IResultat> TNetService::ComparerArticles(const void* Paire1, const void* Paire2) {
  using service_detail::TexteBooleen;
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeService& A = *static_cast<const TypeService*>(P1.Article);
  const TypeService& B = *static_cast<const TypeService*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  auto Booleen = [&](const char* Champ, Byte a, Byte b) {
    if ((a != 0) != (b != 0)) D.Ajouter(Champ, TexteBooleen(a), TexteBooleen(b));
  };
  auto Reference = [&](const char* Champ, const char* Table1, const char* Table2, Cardinal a, Cardinal b) {
    D.Comparer(Champ, IdentDeReference(P1.Base, Table1, a), IdentDeReference(P2.Base, Table2, b), true);
  };
  Booleen("EstService", A.EstService, B.EstService);
  Booleen("AfficherSurMatiere", A.AfficherSurMatiere, B.AfficherSurMatiere);
  Booleen("AfficherSousMatiere", A.AfficherSousMatiere, B.AfficherSousMatiere);
  Booleen("AfficherMoyenneSousMatiere", A.AfficherMoyenneSousMatiere, B.AfficherMoyenneSousMatiere);
  Booleen("AfficherProfResponsable", A.AfficherProfResponsable, B.AfficherProfResponsable);
  Booleen("AfficherProfSousMatiere", A.AfficherProfSousMatiere, B.AfficherProfSousMatiere);
  Booleen("AfficherToutProfSurLigneResponsable", A.AfficherToutProfSurLigneResponsable,
          B.AfficherToutProfSurLigneResponsable);
  Booleen("AfficherMatiereProfSurMemeLigne", A.AfficherMatiereProfSurMemeLigne, B.AfficherMatiereProfSurMemeLigne);
  Booleen("AfficherMatiereSousService", A.AfficherMatiereSousService, B.AfficherMatiereSousService);
  Booleen("AvecMoyenneMatiere", A.AvecMoyenneMatiere, B.AvecMoyenneMatiere);
  Booleen("AfficherMoyenneRegroupement", A.AfficherMoyenneRegroupement, B.AfficherMoyenneRegroupement);
  Booleen("AppreciationParSousService", A.AppreciationParSousService, B.AppreciationParSousService);
  Booleen("Facultatif", A.Facultatif, B.Facultatif);
  Booleen("Visible", A.Visible, B.Visible);
  Booleen("EstPersonnalise", A.EstPersonnalise, B.EstPersonnalise);
  D.Comparer("IdentServicePere", A.IdentServicePere, B.IdentServicePere);
  D.Comparer("IdentServiceRattachement", A.IdentServiceRattachement, B.IdentServiceRattachement);
  Reference("NumeroSurMatiere", NomTableSurMatiere, NomTableSurMatiere, A.NumeroSurMatiere, B.NumeroSurMatiere);
  // The subject's table is chosen by the first article's kind, in both bases.
  const char* Matiere = service_detail::TableMatiere(A);
  Reference("NumeroMatiere", Matiere, Matiere, A.NumeroMatiere, B.NumeroMatiere);
  Reference("NumeroProfesseur", "PROFESSEUR", "PROFESSEUR", A.NumeroProfesseur, B.NumeroProfesseur);
  Reference("NumeroClasse", "Classe", "Classe", A.NumeroClasse, B.NumeroClasse);
  Reference("NumeroGroupe", "GROUPE", "GROUPE", A.NumeroGroupe, B.NumeroGroupe);
  Reference("NumeroRelationMatiereMEF", NomTableRelationMatiereMEF, NomTableRelationMatiereMEF,
            A.NumeroRelationMatiereMEF, B.NumeroRelationMatiereMEF);
  D.Comparer("OrdreRegroupement", A.OrdreRegroupement, B.OrdreRegroupement);
  D.Comparer("OrdreDansRegroupement", A.OrdreDansRegroupement, B.OrdreDansRegroupement);
  D.Comparer("OrdreDansReleve", A.OrdreDansReleve, B.OrdreDansReleve);
  D.Comparer("VolumeHoraire", A.VolumeHoraire, B.VolumeHoraire);
  Booleen("EstEnCoEnseignement", A.EstEnCoEnseignement, B.EstEnCoEnseignement);
  Booleen("VisibleDansReleve", A.VisibleDansReleve, B.VisibleDansReleve);
  return D.Resultat();
}

IPtr<IResultat> TNetService::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const TypeService& Autre = *static_cast<const TypeService*>(P.Article);
  IPortBase* Ici = GetBase();
  TypeService Cle = Autre;
  Cle.NumeroProfesseur = NumeroEquivalentDansBase(Ici, P.Base, "PROFESSEUR", Autre.NumeroProfesseur);
  if (!Cle.NumeroProfesseur) return nullptr;
  Cle.NumeroMatiere = NumeroEquivalentDansBase(Ici, P.Base, service_detail::TableMatiere(Autre), Autre.NumeroMatiere);
  Cle.NumeroClasse = NumeroEquivalentDansBase(Ici, P.Base, "Classe", Autre.NumeroClasse);
  Cle.NumeroGroupe = NumeroEquivalentDansBase(Ici, P.Base, "GROUPE", Autre.NumeroGroupe);
  // A reference the other base holds and this one cannot map names nothing
  // here: no equivalent.
  if ((Autre.NumeroMatiere && !Cle.NumeroMatiere) || (Autre.NumeroClasse && !Cle.NumeroClasse) ||
      (Autre.NumeroGroupe && !Cle.NumeroGroupe))
    return nullptr;
  if (const Cardinal n = service_detail::ChercherCle3Dans(Handle(), Cle)) Numero = static_cast<Integer>(n);
  return nullptr;
}

std::string TNetService::ErreurArticleIntrouvableDe(const void* Article) {
  const TypeService& A = *static_cast<const TypeService*>(Article);
  const Integer Base = IndexBaseEntite(GetBase());
  TypeProfesseur Prof;
  TProfesseur::LireDansBase(Base, A.NumeroProfesseur, Prof);
  std::string Texte = "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " +
                      std::to_string(A.Ident) + "\r\n   Article.Professeur = " + Prof.Nom.GetValeur() + " " +
                      Prof.Prenom.GetValeur() + "\r\n";
  const TPortsServices& Ports = PortsServices();
  if (A.EstService) {
    Texte += "   Article.Matiere = " + (Ports.LibelleMatiere ? Ports.LibelleMatiere(Base, A.NumeroMatiere) : "");
  } else {
    Texte += "   Article.SousMatiere = " + (Ports.LibelleSousMatiere ? Ports.LibelleSousMatiere(Base, A.NumeroMatiere) : "");
  }
  Texte += "\r\n";
  if (A.NumeroClasse) {
    TypeClasse C;
    TClasseScolaire::LireDansBase(Base, A.NumeroClasse, C);
    Texte += "    Article.Classe = " + C.Nom.GetValeur();
  } else {
    TypeGroupe G;
    TGroupe::LireDansBase(Base, A.NumeroGroupe, G);
    Texte += "    Article.Groupe = " + G.Nom.GetValeur();
  }
  return Texte + "\r\n";
}

// ---- Merge of a teacher-side file

void TNetService::SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) {
  using service_detail::I;
  Resultat = nullptr;
  try {
    const TypeService& A = *static_cast<const TypeService*>(static_cast<const TArticleDansBase*>(Paire)->Article);
    Integer n = -1;
    ChercherArticleEquivalent(Paire, n);
    if (n > 0) {
      if (!SupprimerService(static_cast<Cardinal>(n))) Resultat = ErreurImport("Echec de suppression du service");
      return;
    }
    Resultat = IPtr<IResultat>(grd::Creer<TGrdResultatImportCarnelis>(
        Format("Article à supprimer non trouvé. Table %s, article dans carnelis [EstService = %d, NumeroMatiere = %d, "
               "NumeroClasse = %d, NumeroGroupe = %d, NumeroProfesseur = %d]",
               {GetNom(), I(A.EstService), I(A.NumeroMatiere), I(A.NumeroClasse), I(A.NumeroGroupe),
                I(A.NumeroProfesseur)})));
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetService::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                  const void* Enregistrement) {
  Resultat = nullptr;
  const Cardinal NumeroSource = Numero;
  try {
    const TypeService& Source = *static_cast<const TypeService*>(Enregistrement);
    const TFichierProfesseurFusionne Fichier =
        service_detail::FichierFusionne() ? service_detail::FichierFusionne()() : TFichierProfesseurFusionne{};
    if (Fichier.IndexBase < 0) {
      Resultat = ErreurImport("Professeur propriétaire non trouvé dans la base Carnelis");
      return;
    }
    // The owner here, and in the file.
    IPtr<IResultat> ErreurProprietaire;
    Cardinal Proprietaire = 0;
    try {
      Proprietaire = TProfesseur::ChercherProprietaire(Fichier.IndexBase, Fichier.IdentProprietaire,
                                                        ErreurProprietaire);
    } catch (EResultat&) {
      Resultat = ErreurProprietaire ? ErreurProprietaire
                                    : ErreurImport("Professeur propriétaire non trouvé dans la base Carnelis");
      return;
    }
    Cardinal ProprietaireFichier = 0;
    if (grd::Xi<TypeProfesseur> P = TNetProfesseur::CourantDansBase(Fichier.IndexBase)) {
      TypeProfesseur Cle;
      Cle.Ident = Fichier.IdentProprietaire;
      ProprietaireFichier = XiTrouverNumero(P, 1, &Cle);
    }
    // The references in this base (none without a translation). The
    // tables merged before record their articles by Numero or by Ident in
    // the file: the Numero is tried first, then the Ident it names there.
    IPortBase* BaseFichier = BaseDIndex(Fichier.IndexBase);
    auto Traduire = [&](const char* Table, Cardinal Valeur) {
      Cardinal Local = 0;
      if (!Valeur || !Traducteur) return Cardinal{0};
      if (Traducteur->Traduire(Table, Valeur, Local)) return Local;
      const Cardinal Ident = IdentDeReference(BaseFichier, Table, Valeur);
      if (Ident && Traducteur->Traduire(Table, Ident, Local)) return Local;
      return Cardinal{0};
    };
    TypeService T = Source;
    T.NumeroMatiere = Traduire(service_detail::TableMatiere(Source), Source.NumeroMatiere);
    T.NumeroClasse = Traduire("Classe", Source.NumeroClasse);
    T.NumeroGroupe = Traduire("GROUPE", Source.NumeroGroupe);
    T.NumeroProfesseur = Traduire("PROFESSEUR", Source.NumeroProfesseur);
    T.NumeroSurMatiere = Traduire(NomTableSurMatiere, Source.NumeroSurMatiere);
    T.NumeroRelationMatiereMEF = Traduire(NomTableRelationMatiereMEF, Source.NumeroRelationMatiereMEF);

    grd::Xi<TypeService> X = Handle();
    if (!X) return;
    Cardinal Local = service_detail::ChercherCle3Dans(X, T);
    if (Local) {
      TypeService Cible;
      XiLireArticle(X, Local, &Cible);
      const bool Entier = !(Cible.NumeroClasse && Cible.NumeroGroupe);
      if (Proprietaire &&
          (Cible.NumeroProfesseur == Proprietaire ||
           ProfesseurEnseigneDansServiceDeBase(IndexBaseEntite(GetBase()), Proprietaire, Local)) &&
          Entier) {
        TypeService M = T;
        M.Ident = Cible.Ident;
        M.IdentServicePere = Cible.IdentServicePere;
        M.IdentServiceRattachement = Cible.IdentServiceRattachement;
        M.Visible = Cible.Visible;
        if (!ModifierService(Local, M)) Resultat = ErreurImport("Echec de modification du service");
      }
    } else if (ProprietaireFichier &&
               (Source.NumeroProfesseur == ProprietaireFichier ||
                ProfesseurEnseigneDansServiceDeBase(Fichier.IndexBase, ProprietaireFichier, NumeroSource) ||
                ProfesseurCoEnseignantDansServiceDeBase(Fichier.IndexBase, ProprietaireFichier, NumeroSource)) &&
               !(Source.NumeroClasse && Source.NumeroGroupe)) {
      if (Source.EstService) {
        TypeService N = T;
        N.Ident = 0;
        N.IdentServicePere = 0;
        N.IdentServiceRattachement = 0;
        N.Visible = 1;
        if (CreerService(N)) Local = XiNumeroCourant(X);
        else Resultat = ErreurImport("Echec de création du service");
      } else {
        // The parent: the local service of the source's parent in the file.
        Cardinal PereSource = 0;
        if (grd::Xi<TypeService> S = TNetService::CourantDansBase(Fichier.IndexBase))
          PereSource = service_detail::NumeroPereDans(S, Source);
        const Cardinal Pere = Traduire(NomTableService, PereSource);
        if (CreerSousService(Pere, T.NumeroMatiere, 256, true, true, T.NumeroProfesseur))
          Local = XiNumeroCourant(X);
        else
          Resultat = ErreurImport("Echec de création du sous-service");
      }
    }
    if (Resultat && Resultat->EstErreur()) return;
    if (Local) {
      if (Traducteur) Traducteur->AjouterTraduction(NomTableService, NumeroSource, Local);
      Numero = Local;
    }
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- TService

bool TService::Existe(bool EstService, Cardinal NumeroMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                      Cardinal NumeroProfesseur) {
  TypeService Cle;
  Cle.EstService = EstService ? 1 : 0;
  Cle.NumeroMatiere = NumeroMatiere;
  Cle.NumeroClasse = NumeroClasse;
  Cle.NumeroGroupe = NumeroGroupe;
  Cle.NumeroProfesseur = NumeroProfesseur;
  return Chercher(Cle) != 0;
}

Cardinal TService::ChercherDansBase(Integer Base, const TypeService& Article) {
  return service_detail::ChercherCle3Dans(TNetService::CourantDansBase(Base), Article);
}

Cardinal TService::Chercher(const TypeService& Article) { return ChercherDansBase(IndexBaseCourante(), Article); }

bool TService::ChercherSousService(Cardinal NumeroSousMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                                   Cardinal NumeroProfesseur, Cardinal& Numero) {
  TypeService Cle;
  Cle.EstService = 0;
  Cle.NumeroMatiere = NumeroSousMatiere;
  Cle.NumeroClasse = NumeroClasse;
  Cle.NumeroGroupe = NumeroGroupe;
  Cle.NumeroProfesseur = NumeroProfesseur;
  Numero = Chercher(Cle);
  return Numero != 0;
}

Cardinal TService::NumeroDIdentDansBase(Integer Base, Cardinal Ident) {
  grd::Xi<TypeService> X = TNetService::CourantDansBase(Base);
  if (!X || !Ident) return 0;
  TypeService Cle;
  Cle.Ident = Ident;
  return XiTrouverNumero(X, 1, &Cle);
}

Cardinal TService::NumeroDIdent(Cardinal Ident) { return NumeroDIdentDansBase(IndexBaseCourante(), Ident); }

Cardinal TService::NumeroServicePere(Cardinal Numero) {
  TypeService A;
  return Lire(Numero, A) ? service_detail::NumeroPereDans(TNetService::Courant(), A) : 0;
}

bool TService::LireServicePere(Cardinal Numero, TypeService& Article) {
  return Lire(NumeroServicePere(Numero), Article);
}

Cardinal TService::NumeroMatiereService(Cardinal Numero) {
  TypeService A;
  if (!Lire(Numero, A)) return 0;
  if (A.EstService) return A.NumeroMatiere;
  TypeService P;
  return LireServicePere(Numero, P) ? P.NumeroMatiere : 0;
}

bool TService::EstEnCoEnseignement(Cardinal Numero) {
  TypeService A;
  if (!Lire(Numero, A)) return false;
  if (A.EstService) return A.EstEnCoEnseignement != 0;
  TypeService P;
  return LireServicePere(Numero, P) && P.EstEnCoEnseignement != 0;
}

bool TService::EstCoEnseignePar(Cardinal Numero, Cardinal NumeroProfesseur) {
  TypeService A;
  return EstEnCoEnseignement(Numero) && Lire(Numero, A) && A.NumeroProfesseur == NumeroProfesseur;
}

bool TService::EstService(Cardinal Numero) {
  TypeService A;
  return Lire(Numero, A) && A.EstService != 0;
}

bool TService::EstServicePartie(Cardinal Numero) {
  TypeService A;
  return Lire(Numero, A) && A.NumeroClasse != 0 && A.NumeroGroupe != 0;
}

bool TService::EstSansGroupe(Cardinal Numero) {
  TypeService A;
  return Lire(Numero, A) && A.NumeroGroupe == 0;
}

bool TService::EstSansClasse(Cardinal Numero) {
  TypeService A;
  return Lire(Numero, A) && A.NumeroClasse == 0;
}

bool TService::ServiceDevoirDansClasseEleve(Cardinal NumeroEleve, Cardinal NumeroDevoir, Cardinal& NumeroService,
                                            TypeService& Article) {
  NumeroService = 0;
  Article = TypeService{};
  const auto& F = PortsServicesEvaluation().ServicesDuDevoir;
  double Date = 0;
  std::vector<Cardinal> Services;
  if (!F || !F(NumeroDevoir, Date, Services)) return false;
  const Cardinal Classe = ClasseEleveALaDate(NumeroEleve, Date);
  if (!Classe) return false;
  for (const Cardinal n : Services) {
    if (Lire(n, Article) && Article.NumeroClasse == Classe) {
      NumeroService = n;
      return true;
    }
  }
  Article = TypeService{};
  return false;
}

bool TService::EstLangueVivanteLV1OuLV2(const TypeService& Article) {
  return Article.EstService && (EstMatiereLV1(Article.NumeroMatiere) || EstMatiereLV2(Article.NumeroMatiere));
}

std::string TService::LibelleMatiere(Cardinal Numero) {
  TypeService A;
  if (!Lire(Numero, A)) return {};
  const TPortsServices& P = PortsServices();
  const auto& F = A.EstService ? P.LibelleMatiere : P.LibelleSousMatiere;
  return F ? F(IndexBaseCourante(), A.NumeroMatiere) : std::string();
}

std::string TService::LibelleMatiereDuService(Cardinal Numero) {
  const auto& F = PortsServices().LibelleMatiere;
  const Cardinal Matiere = NumeroMatiereService(Numero);
  return F && Matiere ? F(IndexBaseCourante(), Matiere) : std::string();
}

std::string TService::LibelleSousMatiere(Cardinal Numero) {
  TypeService A;
  if (!Lire(Numero, A) || A.EstService) return {};
  const auto& F = PortsServices().LibelleSousMatiere;
  return F ? F(IndexBaseCourante(), A.NumeroMatiere) : std::string();
}

bool EleveCourantDansService(Cardinal NumeroService, Cardinal NumeroClasse, double DateDebut, double DateFin) {
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return false;
  if (S.NumeroClasse) {
    return EleveCourantDansClasse(NumeroClasse ? NumeroClasse : S.NumeroClasse, DateDebut, DateFin) &&
           (!S.NumeroGroupe || EleveCourantDansGroupe(S.NumeroGroupe, DateDebut, DateFin));
  }
  // A group service: one of its parts.
  grd::Xi<TypeService> X = TNetService::Courant();
  if (!X || !S.Ident) return false;
  TypeService Cle;
  Cle.IdentServicePere = S.Ident;
  Cle.EstService = 1;
  TListeCardinal Liste;
  XiListerEgaux(X, 7, &Cle, Liste);
  for (Integer i = 0; i < Liste.Count; ++i) {
    const Cardinal n = Liste.GetItem(i);
    TypeService P;
    if (n != NumeroService && TService::Lire(n, P) && P.NumeroClasse)
      if (EleveCourantDansService(n, NumeroClasse, DateDebut, DateFin)) return true;
  }
  return false;
}

bool ParcourirElevesServiceCourant(const std::function<bool()>& Rappel, double DateDebut, double DateFin) {
  grd::Xi<TypeService> X = TNetService::Courant();
  TypeService S;
  if (!X || !TService::Lire(XiNumeroCourant(X), S)) return false;
  const std::vector<Cardinal> Eleves = S.NumeroGroupe ? ElevesDuGroupe(S.NumeroGroupe, DateDebut, DateFin, false)
                                                      : ElevesDeClasse(S.NumeroClasse, DateDebut, DateFin, false);
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TNetEleve::TCurseurGarde Garde;
  bool Resultat = false;
  for (const Cardinal n : Eleves) {
    if (!XiAllerANumero(E, n)) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

bool EstEnCoEnseignementServiceCourant() {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X && TService::EstEnCoEnseignement(XiNumeroCourant(X));
}

void SauverPointeurService() { TNetService::SauverPointeur(); }
void RestaurerPointeurService() { TNetService::RestaurerPointeur(); }

// ---- Default record

void InitialiserArticleService(TypeService& Article) {
  Article = TypeService{};
  Article.EstService = 1;
  Article.AfficherProfResponsable = 1;
  Article.Visible = 1;
  Article.VisibleDansReleve = 1;
  Article.OrdreDansReleve = -1;
  auto* Base = dynamic_cast<TNetBase*>(BaseDIndex(IndexBaseCourante()));
  const auto* Cfg = Base ? SectionParametresDe<TParametresConfiguration>(*Base, CodeConfiguration) : nullptr;
  if (!Cfg) return;
  // The configuration's flags 2 to 5 and 9 to 12 (6 to 8 serve the
  // default layout applied to existing services).
  const TypeServicesParDefaut& P = Cfg->ServicesParDefaut();
  Article.AfficherSousMatiere = P.AvecSousServices;
  Article.AfficherMoyenneSousMatiere = P.AvecMoyennesSousServices;
  Article.AvecMoyenneMatiere = P.AvecMoyenneMatiere;
  Article.AppreciationParSousService = P.AppreciationParSousService;
  Article.AfficherToutProfSurLigneResponsable = P.ToutProfSurLigneResponsable;
  Article.AfficherProfSousMatiere = P.ProfSousMatiere;
  Article.AfficherMatiereSousService = P.MatiereSousService;
  Article.AfficherMatiereProfSurMemeLigne = P.MatiereProfSurMemeLigne;
}

// ---- Changes

namespace {
namespace service_detail {

TNetService* TableServices() {
  return dynamic_cast<TNetService*>(TableNetXiDeNom(BaseDIndex(IndexBaseCourante()), NomTableService));
}

}  // namespace service_detail
}  // namespace

namespace {
namespace service_detail {

TOperationsServices& Operations() {
  static TOperationsServices O;
  return O;
}

// The in-process forms (the engine's article gateway).
bool CreerDansTable(TypeService Article) {
  TNetService* Table = TableServices();
  if (!Table) return false;
  Article.Ident = 0;
  if (!PasserelleArticles().Creer(*Table, &Article)) return false;
  // A whole service names itself as its parent.
  grd::Xi<TypeService> X = Table->Handle();
  const Cardinal Numero = XiNumeroCourant(X);
  TypeService Cree;
  if (Article.EstService && Article.IdentServicePere == 0 && XiLireArticle(X, Numero, &Cree)) {
    Cree.IdentServicePere = Cree.Ident;
    if (!PasserelleArticles().Modifier(*Table, Numero, &Cree)) return false;
    XiAllerANumero(X, Numero);
  }
  return true;
}

bool CreerSousServiceDansTable(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal NumeroProfesseur) {
  TypeService Pere;
  TNetService* Table = TableServices();
  if (!Table || !TService::Lire(NumeroService, Pere)) return false;
  TypeService S;
  InitialiserArticleService(S);
  S.EstService = 0;
  S.IdentServicePere = Pere.Ident;
  S.NumeroMatiere = NumeroSousMatiere;
  S.NumeroClasse = Pere.NumeroClasse;
  S.NumeroGroupe = Pere.NumeroGroupe;
  S.NumeroProfesseur = NumeroProfesseur;
  return PasserelleArticles().Creer(*Table, &S);
}

}  // namespace service_detail
}  // namespace

void DefinirOperationsServices(TOperationsServices Operations) { service_detail::Operations() = std::move(Operations); }

bool CreerService(const TypeService& Article, const std::vector<Cardinal>& CoEnseignants) {
  try {
    if (const auto& F = service_detail::Operations().Creer) return F(Article, CoEnseignants);
    return service_detail::CreerDansTable(Article);
  } catch (...) {
    return false;
  }
}

bool CreerSousService(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal Coefficient, bool DeplacerDevoirs,
                      bool SurNouveauSousService, Cardinal NumeroProfesseur) {
  try {
    if (const auto& F = service_detail::Operations().CreerSousService)
      return F(NumeroService, NumeroSousMatiere, Coefficient, DeplacerDevoirs, SurNouveauSousService,
               NumeroProfesseur);
    return service_detail::CreerSousServiceDansTable(NumeroService, NumeroSousMatiere, NumeroProfesseur);
  } catch (...) {
    return false;
  }
}

bool ModifierService(Cardinal Numero, const TypeService& Article) {
  try {
    if (const auto& F = service_detail::Operations().Modifier) return F(Numero, Article);
    TNetService* Table = service_detail::TableServices();
    return Table && PasserelleArticles().Modifier(*Table, Numero, &Article);
  } catch (...) {
    return false;
  }
}

bool ModifierServiceCourant(const TypeService& Article) {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X && ModifierService(XiNumeroCourant(X), Article);
}

bool SupprimerService(Cardinal Numero) {
  try {
    if (const auto& F = service_detail::Operations().Supprimer) return F(Numero);
    TNetService* Table = service_detail::TableServices();
    return Table && PasserelleArticles().Supprimer(*Table, Numero);
  } catch (...) {
    return false;
  }
}

bool SupprimerServiceCourant() {
  grd::Xi<TypeService> X = TNetService::Courant();
  return X && SupprimerService(XiNumeroCourant(X));
}

bool AffecterRattachementService(Cardinal NumeroServiceRattachement) {
  try {
    if (const auto& F = service_detail::Operations().AffecterRattachementCourant) return F(NumeroServiceRattachement);
    grd::Xi<TypeService> X = TNetService::Courant();
    TypeService S, Rattachement;
    if (!X || !TService::Lire(XiNumeroCourant(X), S)) return false;
    if (NumeroServiceRattachement && !TService::Lire(NumeroServiceRattachement, Rattachement)) return false;
    S.IdentServiceRattachement = NumeroServiceRattachement ? Rattachement.Ident : 0;
    return ModifierServiceCourant(S);
  } catch (...) {
    return false;
  }
}

TFichierProfesseurFusionne FichierProfesseurFusionne() {
  return service_detail::FichierFusionne() ? service_detail::FichierFusionne()() : TFichierProfesseurFusionne{};
}

void DefinirFichierProfesseurFusionne(TFournisseurFichierProfesseur Fournisseur) {
  service_detail::FichierFusionne() = std::move(Fournisseur);
}

// ---- Ports

TPortsServices& PortsServices() {
  static TPortsServices P;
  return P;
}

void DefinirPortsServices(TPortsServices Ports) { PortsServices() = std::move(Ports); }

void TNetService::Initialiser() {
  TBaseNetService::Initialiser();
  AjouterVerificationsServices(*this);
}

void InitialiserTablesServices() {
  InscrireTable<TNetService>();
  InitialiserChangementsServices();
  EnregistrerCrochetsServicesEvaluation();
  EnregistrerCrochetsHierarchieServices();
  // The subjects' long labels (their label when the long one is empty);
  // the sub-subjects' come with their table.
  TPortsServices Ports = PortsServices();
  Ports.LibelleMatiere = [](Integer Base, Cardinal Numero) {
    TypeMatiere M;
    // A base whose subjects are not open (a stand-in) has no label.
    const grd::Xi<TypeMatiere> X = TNetMatiere::CourantDansBase(Base);
    if (!X || !XiLireArticle(X, Numero, &M)) return std::string();
    return M.LibelleLong.GetValeur().empty() ? M.Libelle.GetValeur() : M.LibelleLong.GetValeur();
  };
  DefinirPortsServices(std::move(Ports));
  // The subjects and super-subjects that services name.
  DefinirUtilisationsMatiere([](Cardinal Matiere, TUtilisationsMatiere Genres) -> TUtilisationsMatiere {
    if (!(Genres & Utilisation(GenreUtilisationMatiere::Services))) return 0;
    return service_detail::ServiceDeMatiere(Matiere)
               ? Utilisation(GenreUtilisationMatiere::Services)
               : 0;
  });
  DefinirUtilisationSurMatiere([](Cardinal SurMatiere) {
    return SurMatiere != 0 && TNetService::Parcourir([SurMatiere] {
             return TNetService::Courant()->NumeroSurMatiere == SurMatiere;
           });
  });
  // A class has services when a service (a part of a group service
  // included) names it.
  DefinirClasseAvecServices([](Cardinal Classe) {
    grd::Xi<TypeService> X = TNetService::Courant();
    if (!X || !Classe) return false;
    TypeService Cle;
    Cle.NumeroClasse = Classe;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 6, &Cle);
    TypeService S;
    return XiIterateurSuivant(It, &S) && S.NumeroClasse == Classe;
  });
  EnregistrerCrochet("FichierProfesseurFusionne", "exchange (fusion des fichiers des professeurs)",
                     [] { return UnDefini(service_detail::FichierFusionne()); });
  EnregistrerCrochet("OperationsServices", "app (enveloppes du service des services d'enseignement)", [] {
    const auto& O = service_detail::Operations();
    return UnDefini(O.Creer, O.CreerSousService, O.Modifier, O.Supprimer, O.AffecterRattachementCourant);
  });
  EnregistrerCrochet("PortsServices", "tables/assessment (libellés des matières et des sous-matières)", [] {
    const auto& P = PortsServices();
    return UnDefini(P.LibelleMatiere, P.LibelleSousMatiere);
  });
}

}  // namespace grd
