#include "tables/assessment/reports/AppreciationAnnuelle.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/ResultatsBase.h"
#include "engine/UtilisateurConnecte.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "values/ChaineCourte.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace appreciation_annuelle_detail {

constexpr const char* NomTable = "APPRECIATIONANNUELLE";

TOperationsAppreciationsAnnuelles& Operations() {
  static TOperationsAppreciationsAnnuelles O;
  return O;
}

TNetAppreciationAnnuelle& TableExigee() {
  auto* T = dynamic_cast<TNetAppreciationAnnuelle*>(TableNetXiDeNom(BaseDIndex(IndexBaseCourante()), NomTable));
  if (!T) throw Exception("Table APPRECIATIONANNUELLE absente");
  return *T;
}

Cardinal Proprietaire(IPtr<IResultat>& Resultat) {
  const TFichierProfesseurFusionne Fichier = FichierProfesseurFusionne();
  if (Fichier.IndexBase < 0) return 0;
  return TProfesseur::ChercherProprietaire(Fichier.IndexBase, Fichier.IdentProprietaire, Resultat);
}

bool Reussi(const IPtr<IResultat>& R) { return !R || !R->EstErreur(); }

TypeAppreciationAnnuelle Cle(Cardinal Eleve, Cardinal Niveau, Cardinal MetaMatiere, Cardinal Service) {
  TypeAppreciationAnnuelle C;
  C.NumeroEleve = Eleve;
  C.NumeroNiveau = Niveau;
  C.NumeroMetaMatiere = MetaMatiere;
  C.NumeroService = Service;
  return C;
}

}  // namespace appreciation_annuelle_detail
}  // namespace

GRD_DECLARER_TABLE(TNetAppreciationAnnuelle, "APPRECIATIONANNUELLE", ".APA") {
  const TOptionsReference Optionnelle{.Traduire = true};
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Optionnelle)
      .Champ(GRD_CHAMP(T, Indicateur))
      .Champ(GRD_CHAMP(T, Libelle));
  // The raw record: the teacher-side mark at 4 and the text at 25 are read
  // by the reader itself.
  D.Avant(11, 0, 0, &TNetAppreciationAnnuelleAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Sauter(4)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Optionnelle)
      .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
      .Reference(GRD_CHAMP(T, NumeroService), "SERVICE", Optionnelle)
      .Champ(GRD_CHAMP(T, Indicateur))
      .Sauter(256 + 3)
      .Taille(TailleAppreciationAnnuelleAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroService), ComparerCardinal);
  D.Cle(false)
      .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroService), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
  // A lost student, meta-subject or service deletes the annual
  // appreciation; a lost level is cleared and the appreciation stays.
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer).Requise();
  D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", "NumeroMetaMatiere incorrect",
             TypeCorrectionReference::Supprimer);
  D.Verifier(GRD_CHAMP(T, NumeroNiveau), "Niveau", "NumeroNiveau incorrect", TypeCorrectionReference::Effacer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroService), "SERVICE", "NumeroService incorrect", TypeCorrectionReference::Supprimer);
}

// ---- The table

IPtr<IResultat> TNetAppreciationAnnuelleAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TBaseNetAppreciationAnnuelle::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& A = *static_cast<TypeAppreciationAnnuelle*>(Memoire);
  A.Libelle = ChaineCourteAnsiVersChaine(static_cast<const Byte*>(Stocke) + 25, 255);
  return Resultat;
}

IPtr<IResultat> TNetAppreciationAnnuelleAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero,
                                                                         void* Memoire) {
  IPtr<IResultat> Resultat = TNetAppreciationAnnuelle::ApresLectureArticle(Stocke, Numero, Memoire);
  if (EstBaseEnseignant(GetBase()) && static_cast<const Byte*>(Stocke)[4])
    MemoriserArticleLu(GetBase(), GetNom(), Numero);
  return Resultat;
}

IPtr<IResultat> TNetAppreciationAnnuelle::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& A = *static_cast<const TypeAppreciationAnnuelle*>(P.Article);
  Numero = -1;
  IPortBase* Ici = GetBase();
  TypeAppreciationAnnuelle Local;
  if (A.NumeroService) {
    Local.NumeroService = NumeroEquivalentDansBase(Ici, P.Base, "SERVICE", A.NumeroService);
    if (!Local.NumeroService) return nullptr;
  }
  for (const auto& [Table, Autre, Cible] : {std::tuple{"ELEVE", A.NumeroEleve, &Local.NumeroEleve},
                                            std::tuple{"Niveau", A.NumeroNiveau, &Local.NumeroNiveau},
                                            std::tuple{"METAMATIERE", A.NumeroMetaMatiere, &Local.NumeroMetaMatiere}}) {
    *Cible = Autre ? NumeroEquivalentDansBase(Ici, P.Base, Table, Autre) : 0;
    if (!*Cible) return nullptr;
  }
  if (const Cardinal n = TAppreciationAnnuelle::ChercherEquivalentDansBase(IndexBaseEntite(Ici), Local))
    Numero = static_cast<Integer>(n);
  return nullptr;
}

bool TNetAppreciationAnnuelle::ImportAutorise(Cardinal Professeur, Cardinal Service) {
  return (Service && ProfesseurEnseigneServiceSauvantCourants(Service, Professeur)) ||
         TUtilisateurConnecte::DroitAppreciationsAutresServices(Professeur, false);
}

void TNetAppreciationAnnuelle::SupprimerArticleImporte(const void* Enregistrement, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  try {
    const auto& P = *static_cast<const TArticleDansBase*>(Enregistrement);
    const auto& A = *static_cast<const TypeAppreciationAnnuelle*>(P.Article);
    const Cardinal Professeur = appreciation_annuelle_detail::Proprietaire(Resultat);
    IPortBase* Ici = GetBase();
    auto Equivalent = [&](const char* Table, Cardinal Autre) {
      return Autre ? NumeroEquivalentDansBase(Ici, P.Base, Table, Autre) : 0;
    };
    const TypeAppreciationAnnuelle Local = appreciation_annuelle_detail::Cle(
        Equivalent("ELEVE", A.NumeroEleve), Equivalent("Niveau", A.NumeroNiveau),
        Equivalent("METAMATIERE", A.NumeroMetaMatiere), Equivalent("SERVICE", A.NumeroService));
    if (!appreciation_annuelle_detail::Reussi(Resultat) || !ImportAutorise(Professeur, Local.NumeroService)) return;
    if (const Cardinal n = TAppreciationAnnuelle::ChercherEquivalentDansBase(IndexBaseEntite(Ici), Local)) {
      Resultat = SupprimerAppreciationAnnuelle(n);
      return;
    }
    Resultat = TGrdResultatImportCarnelis::Create(
        Format("Article à supprimer non trouvé. Table %s, article [NumeroEleve "
               "= %d, NumeroNiveau = %d, "
               "NumeroMetaMatiere = %d, NumeroService = %d]",
               {GetNom(), static_cast<Integer>(Local.NumeroEleve), static_cast<Integer>(Local.NumeroNiveau),
                static_cast<Integer>(Local.NumeroMetaMatiere), static_cast<Integer>(Local.NumeroService)}));
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetAppreciationAnnuelle::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                               const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& A = *static_cast<const TypeAppreciationAnnuelle*>(Enregistrement);
    const Cardinal Professeur = appreciation_annuelle_detail::Proprietaire(Resultat);
    auto Traduire = [Traducteur](const char* Table, Cardinal Ident) {
      Cardinal n = 0;
      return Traducteur && Ident && Traducteur->Traduire(Table, Ident, n) ? n : 0;
    };
    const TypeAppreciationAnnuelle Local = appreciation_annuelle_detail::Cle(
        Traduire("ELEVE", A.NumeroEleve), Traduire("Niveau", A.NumeroNiveau),
        Traduire("METAMATIERE", A.NumeroMetaMatiere), Traduire("SERVICE", A.NumeroService));
    const Cardinal Existant = TAppreciationAnnuelle::ChercherEquivalentDansBase(IndexBaseEntite(GetBase()), Local);
    if (!ImportAutorise(Professeur, Local.NumeroService)) return;
    Cardinal Cree = Existant;
    if (Existant) {
      TypeAppreciationAnnuelle Article;
      TAppreciationAnnuelle::Lire(Existant, Article);
      Article.Indicateur = A.Indicateur;
      Article.Libelle = A.Libelle;
      Resultat = ModifierAppreciationAnnuelle(Existant, Article);
    } else {
      Resultat = CreerAppreciationAnnuelle(Local.NumeroEleve, Local.NumeroMetaMatiere, Local.NumeroNiveau,
                                           Local.NumeroService, A.Libelle, Cree);
    }
    if (appreciation_annuelle_detail::Reussi(Resultat) && Cree) {
      NoterTraductionImport(Traducteur, GetNom(), A.Ident, Cree);
      Numero = Cree;
    }
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- Operations through the service

void DefinirOperationsAppreciationsAnnuelles(TOperationsAppreciationsAnnuelles Operations) {
  appreciation_annuelle_detail::Operations() = std::move(Operations);
}

IPtr<IResultat> CreerAppreciationAnnuelle(Cardinal Eleve, Cardinal MetaMatiere, Cardinal Niveau, Cardinal Service,
                                          const std::string& Libelle, Cardinal& NumeroCree) {
  if (const auto& F = appreciation_annuelle_detail::Operations().Creer)
    return F(Eleve, MetaMatiere, Niveau, Service, Libelle, NumeroCree);
  TypeAppreciationAnnuelle A = appreciation_annuelle_detail::Cle(Eleve, Niveau, MetaMatiere, Service);
  A.Libelle = Libelle;
  return appreciation_annuelle_detail::TableExigee().CreerArticle(&A, NumeroCree);
}

IPtr<IResultat> ModifierAppreciationAnnuelle(Cardinal Numero, const TypeAppreciationAnnuelle& Article) {
  if (const auto& F = appreciation_annuelle_detail::Operations().Modifier) return F(Numero, Article);
  return appreciation_annuelle_detail::TableExigee().ModifierArticle(Numero, &Article);
}

IPtr<IResultat> ModifierLibelleAppreciationAnnuelle(Cardinal Numero, const std::string& Libelle) {
  if (const auto& F = appreciation_annuelle_detail::Operations().ModifierLibelle) return F(Numero, Libelle);
  TypeAppreciationAnnuelle A;
  if (!TAppreciationAnnuelle::Lire(Numero, A)) return ErreurImport("Appréciation annuelle inexistante");
  A.Libelle = Libelle;
  return appreciation_annuelle_detail::TableExigee().ModifierArticle(Numero, &A);
}

IPtr<IResultat> SupprimerAppreciationAnnuelle(Cardinal Numero) {
  if (const auto& F = appreciation_annuelle_detail::Operations().Supprimer) return F(Numero);
  return appreciation_annuelle_detail::TableExigee().SupprimerArticle(Numero);
}

// ---- Record functions

Cardinal TAppreciationAnnuelle::ChercherEquivalentDansBase(Integer IndexBase, const TypeAppreciationAnnuelle& A) {
  grd::Xi<TypeAppreciationAnnuelle> X = TNetAppreciationAnnuelle::CourantDansBase(IndexBase);
  if (!X) return 0;
  const TypeAppreciationAnnuelle C =
      appreciation_annuelle_detail::Cle(A.NumeroEleve, A.NumeroNiveau, A.NumeroMetaMatiere, A.NumeroService);
  return XiTrouverNumero(X, 2, &C);
}

bool TAppreciationAnnuelle::ChercherAppreciationAnnuelle(Cardinal Eleve, Cardinal Service, Cardinal MetaMatiere,
                                                         Cardinal Niveau) {
  grd::Xi<TypeAppreciationAnnuelle> X = TNetAppreciationAnnuelle::Courant();
  if (!X) return false;
  const TypeAppreciationAnnuelle C = appreciation_annuelle_detail::Cle(Eleve, Niveau, MetaMatiere, Service);
  const Cardinal n = XiTrouverNumero(X, 2, &C);
  return n && XiAllerANumero(X, n);
}

bool TAppreciationAnnuelle::ChercherAppreciationAnnuelleServiceCourant(Cardinal MetaMatiere, Cardinal Niveau) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  grd::Xi<TypeService> S = TNetService::Courant();
  return E && S && ChercherAppreciationAnnuelle(XiNumeroCourant(E), XiNumeroCourant(S), MetaMatiere, Niveau);
}

bool TAppreciationAnnuelle::ChercherAppreciationAnnuelleEleveCourant(Cardinal MetaMatiere, Cardinal Niveau) {
  grd::Xi<TypeAppreciationAnnuelle> X = TNetAppreciationAnnuelle::Courant();
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!X || !E) return false;
  const TypeAppreciationAnnuelle C = appreciation_annuelle_detail::Cle(XiNumeroCourant(E), Niveau, MetaMatiere, 0);
  Cardinal n = 0;
  TNetAppreciationAnnuelle::Parcourir([&n] { return n = XiNumeroCourant(TNetAppreciationAnnuelle::Courant()), true; },
                                      3, &C, 3);
  return n && XiAllerANumero(X, n);
}

namespace {
namespace appreciation_annuelle_detail {
std::vector<Cardinal> Lister(const std::function<bool(const TypeAppreciationAnnuelle&)>& Garder) {
  std::vector<Cardinal> L;
  TNetAppreciationAnnuelle::Parcourir([&] {
    if (Garder(*TNetAppreciationAnnuelle::Courant())) L.push_back(XiNumeroCourant(TNetAppreciationAnnuelle::Courant()));
    return false;
  });
  return L;
}
}  // namespace appreciation_annuelle_detail
}  // namespace

bool TAppreciationAnnuelle::ExisteAppreciationAnnuelleMetaMatiere(Cardinal MetaMatiere) {
  bool Trouve = false;
  if (TNetAppreciationAnnuelle::Courant())
    TNetAppreciationAnnuelle::Parcourir(
        [&] { return Trouve = TNetAppreciationAnnuelle::Courant()->NumeroMetaMatiere == MetaMatiere; });
  return Trouve;
}

Integer TAppreciationAnnuelle::NombreAppreciationsAnnuellesNiveau(Cardinal Niveau) {
  return static_cast<Integer>(AppreciationsAnnuellesDuNiveau(Niveau).size());
}

std::vector<Cardinal> TAppreciationAnnuelle::AppreciationsAnnuellesDeLEleve(Cardinal Eleve) {
  if (!TNetAppreciationAnnuelle::Courant()) return {};
  std::vector<Cardinal> L;
  TypeAppreciationAnnuelle G;
  G.NumeroEleve = Eleve;
  TNetAppreciationAnnuelle::Parcourir(
      [&L] { return L.push_back(XiNumeroCourant(TNetAppreciationAnnuelle::Courant())), false; }, 5, &G, 1);
  return L;
}

std::vector<Cardinal> TAppreciationAnnuelle::AppreciationsAnnuellesDeLaMetaMatiere(Cardinal MetaMatiere) {
  if (!TNetAppreciationAnnuelle::Courant()) return {};
  return appreciation_annuelle_detail::Lister(
      [MetaMatiere](const TypeAppreciationAnnuelle& A) { return A.NumeroMetaMatiere == MetaMatiere; });
}

std::vector<Cardinal> TAppreciationAnnuelle::AppreciationsAnnuellesDuNiveau(Cardinal Niveau) {
  if (!TNetAppreciationAnnuelle::Courant()) return {};
  return appreciation_annuelle_detail::Lister(
      [Niveau](const TypeAppreciationAnnuelle& A) { return A.NumeroNiveau == Niveau; });
}

std::vector<Cardinal> TAppreciationAnnuelle::AppreciationsAnnuellesDuService(Cardinal Service) {
  if (!TNetAppreciationAnnuelle::Courant()) return {};
  std::vector<Cardinal> L;
  TypeAppreciationAnnuelle G;
  G.NumeroService = Service;
  TNetAppreciationAnnuelle::Parcourir(
      [&L] { return L.push_back(XiNumeroCourant(TNetAppreciationAnnuelle::Courant())), false; }, 4, &G, 1);
  return L;
}

std::vector<Cardinal> TAppreciationAnnuelle::AppreciationsAnnuellesEleveNiveau(Cardinal Eleve, Integer Niveau) {
  std::vector<Cardinal> L;
  ParcourirAppreciationsAnnuellesEleveNiveau(
      Eleve, [&L] { return L.push_back(XiNumeroCourant(TNetAppreciationAnnuelle::Courant())), false; }, Niveau);
  return L;
}

bool ParcourirAppreciationsAnnuelles(const TTestAppreciationAnnuelle& Test) {
  if (!TNetAppreciationAnnuelle::Courant()) return false;
  bool Dernier = false;
  TNetAppreciationAnnuelle::Parcourir([&] { return Dernier = Test(); });
  return Dernier;
}

bool ParcourirAppreciationsAnnuellesEleveNiveau(Cardinal Eleve, const TTestAppreciationAnnuelle& Test, Integer Niveau) {
  if (!TNetAppreciationAnnuelle::Courant()) return false;
  TypeAppreciationAnnuelle G;
  G.NumeroEleve = Eleve;
  Integer Champs = 1;
  if (Niveau != TousNiveaux) {
    G.NumeroNiveau = static_cast<Cardinal>(Niveau);
    Champs = 2;
  }
  bool Dernier = false;
  TNetAppreciationAnnuelle::Parcourir([&] { return Dernier = Test(); }, 2, &G, Champs);
  return Dernier;
}

namespace {
namespace appreciation_annuelle_detail {
bool ParcourirGroupe(const TTestAppreciationAnnuelle& Test, Integer Cle, const TypeAppreciationAnnuelle& Groupe,
                     Integer NombreChamps) {
  if (!TNetAppreciationAnnuelle::Courant()) return false;
  bool Dernier = false;
  TNetAppreciationAnnuelle::Parcourir([&] { return Dernier = Test(); }, Cle, &Groupe, NombreChamps);
  return Dernier;
}
}  // namespace appreciation_annuelle_detail
}  // namespace

bool ParcourirAppreciationsAnnuellesEleveCourantNiveau(const TTestAppreciationAnnuelle& Test, Integer Niveau) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  return E && ParcourirAppreciationsAnnuellesEleveNiveau(XiNumeroCourant(E), Test, Niveau);
}

bool ParcourirAppreciationsAnnuellesServiceCourant(const TTestAppreciationAnnuelle& Test) {
  grd::Xi<TypeService> S = TNetService::Courant();
  if (!S) return false;
  TypeAppreciationAnnuelle G;
  G.NumeroService = XiNumeroCourant(S);
  return appreciation_annuelle_detail::ParcourirGroupe(Test, 4, G, 1);
}

bool ParcourirAppreciationsAnnuellesGeneralesEleveCourant(const TTestAppreciationAnnuelle& Test) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TypeAppreciationAnnuelle G;
  G.NumeroEleve = XiNumeroCourant(E);
  return appreciation_annuelle_detail::ParcourirGroupe(Test, 5, G, 3);
}

bool ParcourirAppreciationsAnnuellesSansServiceEleveCourant(const TTestAppreciationAnnuelle& Test) {
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  if (!E) return false;
  TypeAppreciationAnnuelle G;
  G.NumeroEleve = XiNumeroCourant(E);
  return appreciation_annuelle_detail::ParcourirGroupe(Test, 5, G, 2);
}

// ---- Steps on the whole table

void MettreAJourAppreciationsAnnuellesApresLecture() {
  if (!TNetAppreciationAnnuelle::Courant() || !TNetEleve::Courant()) return;
  TNetAppreciationAnnuelle::Parcourir([] {
    const TypeAppreciationAnnuelle& A = *TNetAppreciationAnnuelle::Courant();
    TNetEleve::TCurseurGarde Garde;
    TypeEleve E;
    if (A.NumeroEleve && TNetEleve::Lire(A.NumeroEleve, E) && E.Historique)
      SupprimerAppreciationAnnuelle(XiNumeroCourant(TNetAppreciationAnnuelle::Courant()));  // a refusal is left
    return false;
  });
}

void ChangerNiveauAppreciationsAnnuellesClasse(Cardinal Classe, Cardinal AncienNiveau, Cardinal NouveauNiveau) {
  if (!AncienNiveau || !NouveauNiveau || !TNetAppreciationAnnuelle::Courant() || !TNetClasse::Courant() ||
      !TNetClasse::Existe(Classe))
    return;
  TNetClasse::TCurseurGarde GardeClasse;
  XiAllerANumero(TNetClasse::Courant(), Classe);
  const double Debut = TTempsGRD::PremiereDate(IndexBaseCourante());
  TNetAppreciationAnnuelle::Parcourir([&] {
    TypeAppreciationAnnuelle A = *TNetAppreciationAnnuelle::Courant();
    if (A.NumeroNiveau != AncienNiveau || !A.NumeroEleve || !TNetEleve::Courant() || !TNetEleve::Existe(A.NumeroEleve))
      return false;
    bool DansClasse = false;
    {
      TNetEleve::TCurseurGarde GardeEleve;
      const std::vector<Cardinal> Classes = ClassesDEleve(A.NumeroEleve, Debut, Debut + 364, false);
      DansClasse = std::find(Classes.begin(), Classes.end(), Classe) != Classes.end();
    }
    if (DansClasse) {
      A.NumeroNiveau = NouveauNiveau;
      ModifierAppreciationAnnuelle(XiNumeroCourant(TNetAppreciationAnnuelle::Courant()),
                                   A);  // refusals ignored
    }
    return false;
  });
}

void ChangerMetaMatiereAppreciationsAnnuellesMatiere(Cardinal Matiere, Cardinal MetaMatiere) {
  if (!TNetAppreciationAnnuelle::Courant() || !TNetService::Courant()) return;
  ParcourirServicesMatiere(Matiere, [MetaMatiere] {
    for (const Cardinal n :
         TAppreciationAnnuelle::AppreciationsAnnuellesDuService(XiNumeroCourant(TNetService::Courant()))) {
      TypeAppreciationAnnuelle A;
      if (!TAppreciationAnnuelle::Lire(n, A)) continue;
      A.NumeroMetaMatiere = MetaMatiere;
      ModifierAppreciationAnnuelle(n, A);  // refusals ignored, the walk goes on
    }
    return false;
  });
}

void InscrireTableAppreciationAnnuelle() {
  InscrireTable<TNetAppreciationAnnuelle>();
  EnregistrerEtapeBase("TNetAppreciationAnnuelle",
                       [](const TypeVersion&, IPortBase*) { MettreAJourAppreciationsAnnuellesApresLecture(); });
  EnregistrerCrochet("OperationsAppreciationsAnnuelles", "app (enveloppes du service des appréciations annuelles)", [] {
    const auto& O = appreciation_annuelle_detail::Operations();
    return UnDefini(O.Creer, O.Modifier, O.ModifierLibelle, O.Supprimer);
  });
}

}  // namespace grd
