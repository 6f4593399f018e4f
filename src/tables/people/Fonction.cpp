#include "tables/people/Fonction.h"

#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace fonction_detail {

struct TFonctionIntegree {
  const char* Nom;
  Byte GenrePersonnel;
};

// The built-in functions in their order of creation.
constexpr TFonctionIntegree Integrees[] = {{"Professeur", TP_PersonnelEtablissement},
                                           {"Assistante sociale", TP_PersonnelEtablissement},
                                           {"Proviseur", TP_PersonnelEtablissement},
                                           {"Surveillant", TP_PersonnelEtablissement},
                                           {"CPE", TP_PersonnelEtablissement},
                                           {"Inspecteur", TP_IPR}};

TUtilisationFonctionEntreprise& UtilisationEntreprise() {
  static TUtilisationFonctionEntreprise U;
  return U;
}
TUtilisationFonctionEntreprise& UtilisationAgent() {
  static TUtilisationFonctionEntreprise U;
  return U;
}

std::string TraductionOu(const char* Cle, const char* Defaut) {
  std::string T = TraduireCle(Cle);
  return T.empty() ? std::string(Defaut) : T;
}

Cardinal ChercherDans(grd::Xi<TypeFonction> X, Byte GenrePersonnel, std::string_view Nom) {
  if (!X) return 0;
  TypeFonction Cle;
  Cle.GenrePersonnel = GenrePersonnel;
  Cle.Nom.SetValeur(Nom);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeFonction Trouve;
  if (XiIterateurSuivant(It, &Trouve) && Trouve.GenrePersonnel == GenrePersonnel &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Nom.GetValeur(), Nom))
    return It.Article;
  return 0;
}

// The exact key-2 search (case ignored) of the unit routines, cursor saved.
Cardinal NumeroExact(Byte GenrePersonnel, std::string_view Nom) {
  grd::Xi<TypeFonction> X = TNetFonction::Courant();
  if (!X) return 0;
  TypeFonction Cle;
  Cle.GenrePersonnel = GenrePersonnel;
  Cle.Nom.SetValeur(Nom);
  return XiTrouverNumero(X, 2, &Cle);
}

void DeriverGenre(TypeFonction& F) { F.Genre = TFonction::GenreParDefaut(F.Nom.GetValeur(), F.GenrePersonnel); }

}  // namespace fonction_detail
}  // namespace

const TDeclarationTable& TNetFonction::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeFonction;
    TDeclarationTable D("FONCTION", ".FCT", sizeof(T));
    D.Version(9, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, GenrePersonnel))
        .Champ(GRD_CHAMP(T, Genre))
        .Taille(TailleFonctionStockee);
    D.Avant(11, 0, 0, &TNetFonctionAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 31)
        .Champ(GRD_CHAMP(T, GenrePersonnel))
        .Sauter(3)
        .Taille(TailleFonctionAvant11_0_0);
    D.Avant(10, 0, 0, &TNetFonctionAvant10_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 31)
        .Taille(TailleFonctionAvant10_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, GenrePersonnel), ComparerOctets).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetFonction::CreerArticlesParDefaut() {
  grd::Xi<TypeFonction> X = Handle();
  if (!X) return;
  for (const auto& I : fonction_detail::Integrees) {
    TypeFonction Cle;
    Cle.GenrePersonnel = I.GenrePersonnel;
    Cle.Nom.SetValeur(I.Nom);
    if (XiTrouverNumero(X, 2, &Cle)) continue;
    TypeFonction F;
    InitialiserFonction(F);
    F.Nom = Cle.Nom;
    F.GenrePersonnel = I.GenrePersonnel;
    fonction_detail::DeriverGenre(F);
    PasserelleArticles().Creer(*this, &F);  // a refusal is passed over
  }
}

bool TNetFonction::EstArticleParDefaut(const void* Article) {
  return TFonction::EstParDefaut(*static_cast<const TypeFonction*>(Article));
}

bool TNetFonction::EstNumeroParDefaut(Cardinal Numero) {
  TypeFonction F;
  return XiLireArticle(Handle(), Numero, &F) && EstArticleParDefaut(&F);
}

IPtr<IResultat> TNetFonction::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeFonction*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = fonction_detail::ChercherDans(Handle(), Autre.GenrePersonnel, Autre.Nom.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

IPtr<IResultat> TNetFonctionAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                            TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetFonction::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  fonction_detail::DeriverGenre(*static_cast<TypeFonction*>(Memoire));
  return R;
}

IPtr<IResultat> TNetFonctionAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                            TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetFonction::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& F = *static_cast<TypeFonction*>(Memoire);
  F.GenrePersonnel = F.Nom.GetValeur() == NomFonctionIPR() ? TP_IPR : TP_PersonnelEtablissement;
  fonction_detail::DeriverGenre(F);
  return R;
}

// ---- TFonction

Cardinal TFonction::ChercherParLibelle(Byte GenrePersonnel, std::string_view Nom) {
  return ChercherParLibelleDansBase(IndexBaseCourante(), GenrePersonnel, Nom);
}

Cardinal TFonction::ChercherParLibelleDansBase(Integer Base, Byte GenrePersonnel, std::string_view Nom) {
  return fonction_detail::ChercherDans(TNetFonction::CourantDansBase(Base), GenrePersonnel, Nom);
}

bool TFonction::EstParDefaut(const TypeFonction& Article) {
  const std::string Nom = Article.Nom.GetValeur();
  for (const auto& I : fonction_detail::Integrees)
    if (I.GenrePersonnel == Article.GenrePersonnel && Nom == I.Nom) return true;
  return false;
}

bool TFonction::EstNumeroParDefaut(Cardinal Numero) {
  TypeFonction F;
  return Lire(Numero, F) && EstParDefaut(F);
}

bool TFonction::EstUtilisee(Cardinal Numero) {
  TypeFonction F;
  if (!Lire(Numero, F)) return false;
  const auto& U = F.GenrePersonnel == TP_Entreprise ? fonction_detail::UtilisationEntreprise()
                                                    : fonction_detail::UtilisationAgent();
  return U && U(Numero);
}

bool TFonction::EstFonctionIPR(Cardinal Numero) {
  TypeFonction F;
  return Lire(Numero, F) && ArticleEstFonctionIPR(F);
}

bool TFonction::ArticleEstFonctionIPR(const TypeFonction& Article) {
  return Article.GenrePersonnel == TP_IPR &&
         !TUtilitaireChaine::ChainesDifferentes(Article.Nom.GetValeur(), NomFonctionIPR());
}

Cardinal TFonction::FonctionIPR() { return ChercherParLibelle(TP_IPR, NomFonctionIPR()); }

void TFonction::Libelle(Cardinal Numero, std::string& Texte) {
  TypeFonction F;
  Texte = Lire(Numero, F) ? F.Nom.GetValeur() : std::string();
}

void TFonction::LibelleGenre(Cardinal Numero, std::string& Texte) {
  TypeFonction F;
  if (!Lire(Numero, F)) {
    Texte.clear();
    return;
  }
  LibelleDuGenre(F.Genre, Texte);
}

void TFonction::LibelleDuGenre(Byte Genre, std::string& Texte) {
  static const char* const Libelles[] = {"Aucun", "Direction", "Vie scolaire", "Encadrement", "Autre genre"};
  Texte = Genre <= FCT_Autre ? Libelles[Genre] : "";
}

TypeGenreFonction TFonction::GenreParDefaut(std::string_view Nom, Byte GenrePersonnel) {
  if (GenrePersonnel != TP_PersonnelEtablissement) return FCT_Aucune;
  if (Nom == "Professeur") return FCT_Encadrement;
  if (Nom == "Assistante sociale") return FCT_VieScolaire;
  if (Nom == "Proviseur") return FCT_Direction;
  if (Nom == "Surveillant") return FCT_Encadrement;
  if (Nom == "CPE") return FCT_VieScolaire;
  return FCT_Autre;
}

// ---- Unit routines

std::string NomFonctionIPR() { return fonction_detail::TraductionOu("GrdFonctionIPR", "Inspecteur"); }
std::string NomFonctionProfesseur() { return fonction_detail::TraductionOu("GrdConstProfesseur", "Professeur"); }

void InitialiserFonction(TypeFonction& Article) {
  Article = TypeFonction{};
  Article.GenrePersonnel = TP_PersonnelEtablissement;
  Article.Genre = FCT_Autre;
}

void SauverPointeurFonction() { TNetFonction::SauverPointeur(); }
void RestaurerPointeurFonction() { TNetFonction::RestaurerPointeur(); }

bool ChercherFonctionParLibelle(const TypeChaineCourte<30>& Nom, Byte GenrePersonnel) {
  grd::Xi<TypeFonction> X = TNetFonction::Courant();
  if (!X) return false;
  X->Nom = Nom;
  X->GenrePersonnel = GenrePersonnel;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool ChercherPremiereFonctionDuGenrePersonnel(Byte GenrePersonnel) {
  grd::Xi<TypeFonction> X = TNetFonction::Courant();
  if (!X) return false;
  X->Nom.SetValeur("");
  X->GenrePersonnel = GenrePersonnel;
  XiChercher(X, 2);
  return StatutXi > 0 && X->GenrePersonnel == GenrePersonnel;
}

bool AllerAFonctionDuGenrePersonnel(Integer Rang, Byte GenrePersonnel) {
  if (!ChercherPremiereFonctionDuGenrePersonnel(GenrePersonnel)) return false;
  grd::Xi<TypeFonction> X = TNetFonction::Courant();
  const Cardinal Premiere = XiPositionCourante(X, 2);
  const Cardinal n = XiNumeroALaPosition(X, Premiere + static_cast<Cardinal>(Rang) - 1, 2);
  return n && XiAllerANumero(X, n);
}

Integer PositionFonctionDuGenrePersonnel(Integer Rang, Byte GenrePersonnel) {
  TNetFonction::TCurseurGarde Garde;
  if (!ChercherPremiereFonctionDuGenrePersonnel(GenrePersonnel)) return 0;
  return static_cast<Integer>(XiPositionCourante(TNetFonction::Courant(), 2)) + Rang - 1;
}

Cardinal FonctionProfesseur() {
  return fonction_detail::NumeroExact(TP_PersonnelEtablissement, NomFonctionProfesseur());
}

Cardinal FonctionIPR() { return fonction_detail::NumeroExact(TP_IPR, NomFonctionIPR()); }

Integer NombreFonctionsDuGenrePersonnel(Byte GenrePersonnel) {
  Integer n = 0;
  ParcourirFonctionsDuGenrePersonnel(
      [&n] {
        ++n;
        return false;
      },
      GenrePersonnel);
  return n;
}

bool ParcourirFonctionsDuGenrePersonnel(const std::function<bool()>& Rappel, Byte GenrePersonnel) {
  TypeFonction Groupe;
  Groupe.Nom.SetValeur("");
  Groupe.GenrePersonnel = GenrePersonnel;
  return TNetFonction::Parcourir(Rappel, 2, &Groupe, 1);
}

void LibelleFonction(Cardinal Numero, bool AvecGenre, std::string& Texte) {
  TFonction::Libelle(Numero, Texte);
  if (!AvecGenre) return;
  std::string Genre;
  TFonction::LibelleGenre(Numero, Genre);
  Texte += " (" + Genre + ")";
}

bool FonctionExiste(Cardinal Numero) { return TFonction::Existe(Numero); }

bool CreerFonction(std::string_view Nom, Byte GenrePersonnel) {
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), "FONCTION");
  if (!Table) return false;
  TypeFonction F;
  InitialiserFonction(F);
  F.Nom.SetValeur(Nom);
  F.GenrePersonnel = GenrePersonnel;
  fonction_detail::DeriverGenre(F);
  return PasserelleArticles().Creer(*Table, &F);
}

void DefinirUtilisationFonctionEntreprise(TUtilisationFonctionEntreprise Utilisation) {
  fonction_detail::UtilisationEntreprise() = std::move(Utilisation);
}
void DefinirUtilisationFonctionAgent(TUtilisationFonctionEntreprise Utilisation) {
  fonction_detail::UtilisationAgent() = std::move(Utilisation);
}

}  // namespace grd
