#include "tables/people/Famille.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "engine/TraductionIdents.h"
#include "framework/Resultat.h"
#include "framework/Formateur.h"
#include "framework/MetaInfo.h"
#include "framework/Tableaux.h"
#include "platform/Format.h"
#include "tables/people/Professeur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNumeroEtGenreFamille)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreFamille)

namespace {
namespace famille_detail {

IPtr<IResultat> Erreur(const std::string& Message) { return IPtr<IResultat>(grd::Creer<TErreur>(Message)); }

void Chainer(const IPtr<IResultat>& E, IPtr<IResultat>& Resultat) {
  if (E) ChainerErreur(E.get(), Resultat, "Conversion FAMILLE");
}

// The table of the kind in the base of the current index (null for none).
TNetXi* TableDuGenre(IPortBase* Base, Byte Genre) {
  const std::string Nom = NomTableGenreFamille(Genre);
  return Nom.empty() || !Base ? nullptr : TableNetXiDeNom(Base, Nom);
}

TypeFamille CleFamille(Byte Genre, const std::string& Nom) {
  TypeFamille F;
  F.Genre = Genre;
  F.Nom.SetValeur(Nom);
  return F;
}

TypeSousFamille CleSousFamille(Cardinal Famille, const std::string& Nom) {
  TypeSousFamille S;
  S.Famille = Famille;
  S.Nom.SetValeur(Nom);
  return S;
}

TypeRelationFamille CleRelation(Cardinal Famille, Cardinal Element) {
  TypeRelationFamille R;
  R.Famille = Famille;
  R.Element = Element;
  return R;
}

// The kind of a family of the base of that index.
Byte GenreDansBase(Integer Index, Cardinal Famille) {
  TypeFamille F;
  return Famille && TNetFamille::LireDansBase(Index, Famille, F) ? F.Genre : Byte(FAM_Aucun);
}

// The element of a relation checked in the table of its family's kind.
class TVerificateurElementDeRelationFamille : public TVerificationArticleCorrectionSuppression {
  GRD_CLASSE_EN_LIGNE(TVerificateurElementDeRelationFamille, TVerificationArticleCorrectionSuppression)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    const auto& R = *static_cast<const TypeRelationFamille*>(Table->Xi().Enregistrement());
    const Byte Genre = GenreDansBase(IndexBaseEntite(Base()), R.Famille);
    const char* Message = Genre == FAM_Professeur ? "NumeroProfesseur incorrect"
                          : Genre == FAM_Classe   ? "NumeroClasse incorrect"
                          : Genre == FAM_Eleve    ? "NumeroEleve incorrect"
                                                  : nullptr;
    if (!Message) return nullptr;
    TNetXi* Cible = TableDuGenre(Base(), Genre);
    if (!Cible || Cible->TientLieuDeTable()) return nullptr;
    if (R.Element && Cible->ArticleExiste(R.Element)) return nullptr;
    return CreerErreur(Message);
  }
};

}  // namespace famille_detail
}  // namespace

namespace famd = famille_detail;

std::string NomTableGenreFamille(Byte Genre) {
  switch (Genre) {
    case FAM_Professeur: return "PROFESSEUR";
    case FAM_Classe: return "Classe";
    case FAM_Eleve: return "ELEVE";
    case FAM_Matiere: return "MATIERE";
    case FAM_Groupe: return "GROUPE";
    default: return {};
  }
}

// ---- FAMILLE

const TDeclarationTable& TNetFamille::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeFamille;
    TDeclarationTable D("FAMILLE", ".FAM", sizeof(T));
    D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom)).Champ(GRD_CHAMP(T, Genre)).Taille(
        TailleFamilleStockee);
    D.Avant(11, 0, 0, &TNetFamilleAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 16)
        .Champ(GRD_CHAMP(T, Genre))
        .Sauter(2)
        .Taille(TailleFamilleAvant11_0_0);
    // Only the old name counts; the rest is what every old family becomes.
    D.Avant(9, 0, 0, &TNetFamilleAvant9_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 255)
        .Sauter(20)
        .Absent(GRD_CHAMP(T, Genre))
        .Taille(TailleFamilleAvant9_0);
    D.Cle(true).Par(GRD_CHAMP(T, Genre), ComparerOctet, 1).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetFamilleAvant9_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetFamille::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& F = *static_cast<TypeFamille*>(Memoire);
  NomAncien = F.Nom.GetValeur();
  F.Ident = 1;
  F.Nom.SetValeur(NomFamilleAvant9_0);
  F.Genre = FAM_Professeur;
  // The family is already there (an earlier old article): this one will be
  // refused as its double, but its name still becomes a sub-family.
  if (const Cardinal Famille = XiTrouverNumero(Xi(), 1, &F)) famd::Chainer(CreerSousFamilleAncienne(Famille), Resultat);
  return Resultat;
}

IPtr<IResultat> TNetFamilleAvant9_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> Resultat = TNetFamille::ApresLectureArticle(Stocke, Numero, Memoire);
  const TypeFamille Cle = famd::CleFamille(FAM_Professeur, NomFamilleAvant9_0);
  if (const Cardinal Famille = XiTrouverNumero(Xi(), 2, &Cle)) famd::Chainer(CreerSousFamilleAncienne(Famille), Resultat);
  return Resultat;
}

IPtr<IResultat> TNetFamilleAvant9_0::CreerSousFamilleAncienne(Cardinal Famille) {
  const std::string Nom = std::exchange(NomAncien, std::string());
  auto* Table = dynamic_cast<TNetSousFamille*>(TableNetXiDeNom(GetBase(), "SOUSFAMILLE"));
  if (!Table || !Table->Xi()) return nullptr;
  TypeSousFamille S = famd::CleSousFamille(Famille, Nom);
  std::string Rapport;
  SuffixerLibelleEnDouble(Table->Xi(), TNetSousFamille::Declaration(), &S, Rapport);
  if (!PasserelleArticles().Creer(*Table, &S))
    return famd::Erreur(Format("Famille %s : sous-famille « %s » non créée", {NomFamilleAvant9_0, Nom}));
  if (!Rapport.empty()) return famd::Erreur(Format("Famille %s : sous-famille %s", {NomFamilleAvant9_0, Rapport}));
  return nullptr;
}

void InitialiserFamille(TypeFamille& Article) { Article = TypeFamille{}; }

bool FamilleExiste(Cardinal Famille) { return Famille && TNetFamille::Existe(Famille); }

bool ChercherFamilleParGenreEtNom(Byte Genre, const std::string& Nom) {
  grd::Xi<TypeFamille> X = TNetFamille::Courant();
  if (!X) return false;
  *X = famd::CleFamille(Genre, Nom);
  XiChercher(X, 2);
  return StatutXi == 1;
}

Byte GenreFamille(Cardinal Famille) { return famd::GenreDansBase(IndexBaseCourante(), Famille); }

std::string NomFamilleCourante() {
  grd::Xi<TypeFamille> X = TNetFamille::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

std::string NomFamille(Cardinal Famille) {
  TypeFamille F;
  return Famille && TNetFamille::Lire(Famille, F) ? F.Nom.GetValeur() : std::string();
}

bool ParcourirFamillesDuGenre(Byte Genre, const std::function<bool()>& Rappel) {
  const TypeFamille Groupe = famd::CleFamille(Genre, "");
  return TNetFamille::Parcourir([&] { return Rappel(); }, 2, &Groupe, 1);
}

bool ParcourirFamillesProfesseurs(const std::function<bool()>& Rappel) {
  return ParcourirFamillesDuGenre(FAM_Professeur, Rappel);
}

Integer NombreFamillesDuGenre(Byte Genre) {
  Integer n = 0;
  ParcourirFamillesDuGenre(Genre, [&] { return ++n, false; });
  return n;
}

bool AllerAFamilleDuGenre(Integer Rang, Byte Genre) {
  grd::Xi<TypeFamille> X = TNetFamille::Courant();
  if (!X || Genre == FAM_Aucun || Rang < 1) return false;
  *X = famd::CleFamille(Genre, "");
  XiChercher(X, 2);
  for (Integer i = 1; i < Rang && StatutXi > 0; ++i) XiSuivant(X, 2);
  return StatutXi > 0 && X->Genre == Genre;
}

Integer RangFamille(Cardinal Famille) {
  TypeFamille F;
  if (!Famille || !TNetFamille::Lire(Famille, F)) return 0;
  Integer Rang = 0;
  bool Trouve = false;
  ParcourirFamillesDuGenre(F.Genre, [&] {
    ++Rang;
    return Trouve = XiNumeroCourant(TNetFamille::Courant()) == Famille;
  });
  return Trouve ? Rang : 0;
}

bool FamilleUtilisee(Cardinal Famille) {
  if (!FamilleExiste(Famille)) return false;
  grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
  if (!X) return false;
  const TypeRelationFamille Cle = famd::CleRelation(Famille, 0);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeRelationFamille Trouve;
  return XiIterateurSuivant(It, &Trouve) && Trouve.Famille == Famille;
}

bool FamilleCouranteUtilisee() {
  grd::Xi<TypeFamille> X = TNetFamille::Courant();
  return X && FamilleUtilisee(XiNumeroCourant(X));
}

bool TFamille::EstDuGenre(Cardinal Famille, Byte Genre) {
  TypeFamille F;
  return Famille && Lire(Famille, F) && F.Genre == Genre;
}

// ---- SOUSFAMILLE

const TDeclarationTable& TNetSousFamille::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeSousFamille;
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("SOUSFAMILLE", ".SFM", sizeof(T));
    D.Version(9, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, Famille), "FAMILLE", Requise)
        .Champ(GRD_CHAMP(T, Nom))
        .Taille(TailleSousFamilleStockee);
    D.Avant(11, 0, 0, &TNetSousFamilleAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, Famille), "FAMILLE", Requise)
        .Ansi(GRD_CHAMP(T, Nom), 16)
        .Sauter(3)
        .Taille(TailleSousFamilleAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Famille), ComparerCardinal).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Verifier(GRD_CHAMP(T, Famille), "FAMILLE", "Vérification SousFamille : Perte référence famille ",
               TypeCorrectionReference::Supprimer)
        .Requise()
        .Decrite([](const void*) { return DescriptionSousFamilleCourante(); });
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserSousFamille(TypeSousFamille& Article) { Article = TypeSousFamille{}; }
bool ChercherSousFamilleParIdent(Cardinal Ident) { return TNetSousFamille::ChercherParIdent(Ident); }

bool ChercherSousFamilleParFamilleEtNom(Cardinal Famille, const std::string& Nom) {
  grd::Xi<TypeSousFamille> X = TNetSousFamille::Courant();
  if (!X) return false;
  *X = famd::CleSousFamille(Famille, Nom);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool AllerASousFamilleDeLaFamille(Integer Rang, Cardinal Famille) {
  grd::Xi<TypeSousFamille> X = TNetSousFamille::Courant();
  if (!X || Rang < 1) return false;
  *X = famd::CleSousFamille(Famille, "");
  XiChercher(X, 2);
  for (Integer i = 1; i < Rang && StatutXi > 0; ++i) XiSuivant(X, 2);
  return StatutXi > 0 && X->Famille == Famille;
}

bool ParcourirSousFamillesDeLaFamille(Cardinal Famille, const std::function<bool()>& Rappel) {
  const TypeSousFamille Groupe = famd::CleSousFamille(Famille, "");
  return TNetSousFamille::Parcourir([&] { return Rappel(); }, 2, &Groupe, 1);
}

std::vector<Cardinal> NumerosSousFamillesDeLaFamille(Cardinal Famille) {
  std::vector<Cardinal> Liste;
  ParcourirSousFamillesDeLaFamille(Famille, [&] { return Liste.push_back(XiNumeroCourant(TNetSousFamille::Courant())), false; });
  return Liste;
}

Integer NombreSousFamillesDeLaFamille(Cardinal Famille) {
  if (!Famille) return 0;
  Integer n = 0;
  ParcourirSousFamillesDeLaFamille(Famille, [&] { return ++n, false; });
  return n;
}

Integer NombreMaxSousFamillesDuGenre(Byte Genre) {
  Integer Max = 0;
  ParcourirFamillesDuGenre(Genre, [&] {
    Max = std::max(Max, NombreSousFamillesDeLaFamille(XiNumeroCourant(TNetFamille::Courant())));
    return false;
  });
  return Max;
}

Cardinal FamilleDeLaSousFamille(Cardinal SousFamille) {
  TypeSousFamille S;
  return SousFamille && TNetSousFamille::Lire(SousFamille, S) ? S.Famille : 0;
}

Byte GenreSousFamille(Cardinal SousFamille) { return GenreFamille(FamilleDeLaSousFamille(SousFamille)); }

std::string NomSousFamille(Cardinal SousFamille) {
  TypeSousFamille S;
  return SousFamille && TNetSousFamille::Lire(SousFamille, S) ? S.Nom.GetValeur() : std::string();
}

std::string NomSousFamilleCourante() {
  grd::Xi<TypeSousFamille> X = TNetSousFamille::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

bool SousFamilleUtilisee(Cardinal SousFamille) {
  if (!SousFamille || !TNetSousFamille::Existe(SousFamille)) return false;
  return !NumerosRelationsFamilleDeLaSousFamille(SousFamille).empty();
}

bool ParcourirProfesseursSousFamille(Cardinal SousFamille, const std::function<bool()>& Rappel) {
  std::vector<Cardinal> Profs;
  for (Cardinal n : NumerosRelationsFamilleDeLaSousFamille(SousFamille)) {
    TypeRelationFamille R;
    if (TNetRelationFamille::Lire(n, R) && R.Element) Profs.push_back(R.Element);
  }
  std::sort(Profs.begin(), Profs.end());
  Profs.erase(std::unique(Profs.begin(), Profs.end()), Profs.end());
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  if (!X) return false;
  TNetProfesseur::TCurseurGarde Garde;
  for (Cardinal p : Profs) {
    if (!XiAllerANumero(X, p) || X->Historique) continue;
    if (Rappel()) return true;
  }
  return false;
}

std::string DescriptionSousFamilleCourante() {
  grd::Xi<TypeSousFamille> X = TNetSousFamille::Courant();
  if (!X) return {};
  const TypeSousFamille& S = *X;
  return Format("Ident = %d;", {S.Ident}) + Format("Nom = %s;", {S.Nom.GetValeur()}) +
         Format("Famille = %s;", {NomFamille(S.Famille)});
}

// ---- RELATIONFAMILLE

const TDeclarationTable& TNetRelationFamille::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationFamille;
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("RELATIONFAMILLE", ".RFM", sizeof(T));
    D.Version(9, 0, 0, 0);
    // Both layouts alike; the element is an Ident of the kind's table,
    // converted by the table.
    auto Disposer = [&](TDispositionStockee& L) {
      L.Champ(GRD_CHAMP(T, Ident))
          .Champ(GRD_CHAMP(T, Element))
          .Reference(GRD_CHAMP(T, Famille), "FAMILLE", Requise)
          .Reference(GRD_CHAMP(T, SousFamille), "SOUSFAMILLE", Requise)
          .Taille(TailleRelationFamilleStockee);
    };
    Disposer(D.Courante());
    Disposer(D.Avant(11, 0, 0, &TNetRelationFamilleAvant11_0_0::ClasseStatique));
    D.Cle(true).Par(GRD_CHAMP(T, Famille), ComparerCardinal).Par(GRD_CHAMP(T, Element), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, Element), ComparerCardinal).Par(GRD_CHAMP(T, Famille), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetRelationFamille::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TBaseNetRelationFamille::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& R = *static_cast<TypeRelationFamille*>(Memoire);
  const Cardinal Ident = R.Element;
  R.Element = 0;
  const Byte Genre = famd::GenreDansBase(IndexBaseEntite(GetBase()), R.Famille);
  if (Genre < FAM_Professeur || Genre > FAM_Eleve) return Resultat;
  const std::string Nom = NomTableGenreFamille(Genre);
  TNetXi* Cible = TableNetXiDeNom(GetBase(), Nom);
  Cardinal Lu = Ident;
  if (Lu && TraductionIdentsActive() && !grd::TraduireIdent(Lu, Nom)) Lu = 0;
  if (Cible && !Cible->TientLieuDeTable())
    R.Element = Cible->NumeroDIdentLu(Lu, true, 0, false, Resultat, *this);
  else if (DonneeDeNomDansBase(GetBase(), Nom))
    R.Element = Lu;  // a table not built yet: the Ident read, kept
  return Resultat;
}

IPtr<IResultat> TNetRelationFamille::ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                                             Byte Contexte) {
  IPtr<IResultat> Resultat = TBaseNetRelationFamille::ConvertirArticleAEcrire(Memoire, Stocke, Numero, Contexte);
  if (Contexte == GM_Suppression) return Resultat;
  const auto& R = *static_cast<const TypeRelationFamille*>(Memoire);
  Cardinal Ident = 0;
  const Byte Genre = famd::GenreDansBase(IndexBaseEntite(GetBase()), R.Famille);
  if (Genre >= FAM_Professeur && Genre <= FAM_Eleve) {
    TNetXi* Cible = TableNetXiDeNom(GetBase(), NomTableGenreFamille(Genre));
    if (Cible && !Cible->TientLieuDeTable())
      Ident = Cible->IdentPourEcriture(R.Element, true, 0, false, Resultat, *this);
    else
      Ident = R.Element;
  }
  Byte* p = static_cast<Byte*>(Stocke) + offsetof(TypeRelationFamille, Element);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(Ident >> (8 * i));
  return Resultat;
}

void TNetRelationFamille::Initialiser() {
  TBaseNetRelationFamille::Initialiser();
  AjouterVerification(grd::Creer<famd::TVerificateurElementDeRelationFamille>());
  TVerificationDeclaree Famille;
  Famille.Decalage = offsetof(TypeRelationFamille, Famille);
  Famille.TableReferencee = "FAMILLE";
  Famille.Message = "NumeroFamille incorrect";
  Famille.Correction = TypeCorrectionReference::Supprimer;
  Famille.ZeroPerdu = true;
  AjouterVerification(grd::Creer<TVerificationReferenceDeclaree>(Famille));
  TVerificationDeclaree Sous = Famille;
  Sous.Decalage = offsetof(TypeRelationFamille, SousFamille);
  Sous.TableReferencee = "SOUSFAMILLE";
  Sous.Message = "NumeroSousFamille incorrect";
  AjouterVerification(grd::Creer<TVerificationReferenceDeclaree>(Sous));
}

void InitialiserRelationFamille(TypeRelationFamille& Article) { Article = TypeRelationFamille{}; }

bool ChercherRelationFamille(Cardinal Famille, Cardinal Element) {
  grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
  if (!X) return false;
  *X = famd::CleRelation(Famille, Element);
  XiChercher(X, 2);
  return StatutXi == 1;
}

std::vector<Cardinal> NumerosRelationsFamilleDeLElement(Byte Genre, Cardinal Element) {
  std::vector<Cardinal> Liste;
  const TypeRelationFamille Groupe = famd::CleRelation(0, Element);
  TNetRelationFamille::Parcourir(
      [&] {
        grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
        if (GenreFamille(X->Famille) == Genre) Liste.push_back(XiNumeroCourant(X));
        return false;
      },
      3, &Groupe, 1);
  return Liste;
}

std::vector<Cardinal> NumerosRelationsFamilleDeLaSousFamille(Cardinal SousFamille) {
  std::vector<Cardinal> Liste;
  if (!SousFamille) return Liste;
  TNetRelationFamille::Parcourir([&] {
    grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
    if (X->SousFamille == SousFamille) Liste.push_back(XiNumeroCourant(X));
    return false;
  });
  return Liste;
}

bool ParcourirRelationsDeLaFamille(Cardinal Famille, const std::function<bool()>& Rappel) {
  const TypeRelationFamille Groupe = famd::CleRelation(Famille, 0);
  return TNetRelationFamille::Parcourir([&] { return Rappel(); }, 2, &Groupe, 1);
}

bool ParcourirRelationsDeLaSousFamille(Cardinal SousFamille, const std::function<bool()>& Rappel) {
  return ParcourirRelationsDeLaFamille(FamilleDeLaSousFamille(SousFamille), [&] {
    return TNetRelationFamille::Courant()->SousFamille == SousFamille && Rappel();
  });
}

namespace {
namespace famille_courante_detail {
template <class TTable>
Cardinal Courant() {
  auto X = TTable::Courant();
  return X ? XiNumeroCourant(X) : 0;
}
}  // namespace famille_courante_detail
}  // namespace

bool ParcourirSousFamillesFamilleCourante(const std::function<bool()>& Rappel) {
  const Cardinal F = famille_courante_detail::Courant<TNetFamille>();
  return F && ParcourirSousFamillesDeLaFamille(F, Rappel);
}

Integer NombreSousFamillesFamilleCourante() {
  return NombreSousFamillesDeLaFamille(famille_courante_detail::Courant<TNetFamille>());
}

std::string NomFamilleSousFamilleCourante() {
  return NomFamille(FamilleDeLaSousFamille(famille_courante_detail::Courant<TNetSousFamille>()));
}

bool SousFamilleCouranteUtilisee() {
  return SousFamilleUtilisee(famille_courante_detail::Courant<TNetSousFamille>());
}

bool ParcourirProfesseursSousFamilleCourante(const std::function<bool()>& Rappel) {
  const Cardinal S = famille_courante_detail::Courant<TNetSousFamille>();
  return S && ParcourirProfesseursSousFamille(S, Rappel);
}

bool ParcourirRelationsFamilleCourante(const std::function<bool()>& Rappel) {
  const Cardinal F = famille_courante_detail::Courant<TNetFamille>();
  return F && ParcourirRelationsDeLaFamille(F, Rappel);
}

bool ParcourirRelationsSousFamilleCourante(const std::function<bool()>& Rappel) {
  const Cardinal S = famille_courante_detail::Courant<TNetSousFamille>();
  return S && ParcourirRelationsDeLaSousFamille(S, Rappel);
}

bool ParcourirRelationsElementCourant(Byte Genre, const std::function<bool()>& Rappel) {
  if (Genre != FAM_Professeur && Genre != FAM_Classe && Genre != FAM_Eleve) return false;
  TNetXi* T = famd::TableDuGenre(BaseDIndexCourant(), Genre);
  const Cardinal Element = T && T->Xi() ? XiNumeroCourant(T->Xi()) : 0;
  if (!Element) return false;
  const TypeRelationFamille Groupe = famd::CleRelation(0, Element);
  return TNetRelationFamille::Parcourir(
      [&] { return GenreFamille(TNetRelationFamille::Courant()->Famille) == Genre && Rappel(); }, 3, &Groupe, 1);
}

bool AjouterElementRelationCourante(std::vector<Cardinal>* Elements) {
  grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
  if (!Elements || !X || !XiNumeroCourant(X)) return false;
  const auto Place = std::lower_bound(Elements->begin(), Elements->end(), X->Element);
  if (Place == Elements->end() || *Place != X->Element) Elements->insert(Place, X->Element);
  return false;
}

std::string NomSousFamilleRelationCourante() {
  grd::Xi<TypeRelationFamille> X = TNetRelationFamille::Courant();
  return X && XiNumeroCourant(X) ? NomSousFamille(X->SousFamille) : std::string();
}

// ---- Designators

void TNumeroEtGenreFamille::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Cardinal Ident = 0;
  if (TNetXi* T = famd::TableDuGenre(BaseDIndexCourant(), Genre); T && Numero && !T->IdentDeNumero(Numero, Ident))
    Ident = 0;
  Formatter.EcrireCardinal(Ident);
  Formatter.EcrireCardinal(Genre);
}

void TNumeroEtGenreFamille::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Cardinal Ident = 0, LeGenre = 0;
  Formatter.LireCardinal(Ident);
  Formatter.LireCardinal(LeGenre);
  Genre = static_cast<Byte>(LeGenre);
  Numero = 0;
  if (TNetXi* T = famd::TableDuGenre(BaseDIndexCourant(), Genre); T && Ident && !T->NumeroDIdent(Ident, Numero))
    Numero = 0;
}

void TTableauNumerosEtGenreFamille::BeforeDestruction() {
  if (Numeros) Numeros->Free();
  Numeros = nullptr;
  TObjetSerialisable::BeforeDestruction();
}

void TTableauNumerosEtGenreFamille::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  const Integer Nombre = Numeros ? Numeros->GetNombreElements() : 0;
  Formatter.EcrireInteger(Nombre);
  Formatter.EcrireBoolean(Numeros && Numeros->GetToujoursTrie());
  Formatter.EcrireBoolean(Numeros && Numeros->GetDoublonsAutorises());
  Formatter.EcrireCardinal(Genre);
  TNetXi* T = famd::TableDuGenre(BaseDIndexCourant(), Genre);
  for (Integer i = 0; i < Nombre; ++i) {
    Cardinal Ident = 0;
    const Cardinal n = Numeros->GetElement(i);
    if (!T || !n || !T->IdentDeNumero(n, Ident)) Ident = 0;
    Formatter.EcrireCardinal(Ident);
  }
}

void TTableauNumerosEtGenreFamille::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Integer Nombre = 0;
  bool Trie = false, Doublons = false;
  Cardinal LeGenre = 0;
  Formatter.LireInteger(Nombre);
  Formatter.LireBoolean(Trie);
  Formatter.LireBoolean(Doublons);
  Formatter.LireCardinal(LeGenre);
  Genre = static_cast<Byte>(LeGenre);
  if (Numeros) Numeros->Free();
  Numeros = grd::Creer<TArrayOfNumero>(Doublons, Trie);
  TNetXi* T = famd::TableDuGenre(BaseDIndexCourant(), Genre);
  for (Integer i = 0; i < Nombre; ++i) {
    Cardinal Ident = 0, Numero = 0;
    Formatter.LireCardinal(Ident);
    if (!T || !Ident || !T->NumeroDIdent(Ident, Numero)) Numero = 0;
    Numeros->Ajouter(Numero);
  }
}

void InscrireTablesFamilles() {
  {
    // The designators known by name (a service's parameters name them).
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    for (TClass c : {TNumeroEtGenreFamille::ClasseStatique(), TTableauNumerosEtGenreFamille::ClasseStatique()})
      static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
  }
  InscrireTable<TNetFamille>();
  InscrireTable<TNetSousFamille>();
  InscrireTable<TNetRelationFamille>();
}

}  // namespace grd
