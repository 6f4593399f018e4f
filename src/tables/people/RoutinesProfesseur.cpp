#include "tables/people/RoutinesProfesseur.h"

#include <algorithm>
#include <utility>

#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "tables/people/Civilite.h"
#include "tables/people/RoutinesResponsable.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace routines_professeur_detail {

constexpr Integer LongueurMotDePasseInfos = 6;

grd::Xi<TypeProfesseur> Table() { return TNetProfesseur::Courant(); }

bool Courant(TypeProfesseur& P) {
  grd::Xi<TypeProfesseur> X = Table();
  if (!X || !XiNumeroCourant(X)) return false;
  P = *X;
  return true;
}

// The teacher's extra information read; False without one.
bool Infos(const TypeProfesseur& P, TypeInfosProfesseur& I) {
  return P.NumeroInfosProfesseur && TInfosProfesseur::Lire(P.NumeroInfosProfesseur, I);
}
bool InfosCourant(TypeInfosProfesseur& I) {
  TypeProfesseur P;
  return Courant(P) && Infos(P, I);
}
bool InfosDe(Cardinal Numero, TypeInfosProfesseur& I) {
  TypeProfesseur P;
  return TProfesseur::Lire(Numero, P) && Infos(P, I);
}

// The current teacher's extra information changed by F through the
// extra-information service; False without one.
template <class F>
bool ChangerInfosCourant(F&& Changer) {
  if (!AccederInfosProfesseurCourant()) return false;
  return ChangerInfosProfesseur(XiNumeroCourant(TNetInfosProfesseur::Courant()), std::forward<F>(Changer));
}

// F run with the teacher Numero current; the cursor restored. False (F not
// run) when the teacher is absent.
template <class F>
bool AvecProfesseur(Cardinal Numero, F&& Faire) {
  grd::Xi<TypeProfesseur> X = Table();
  if (!X || !Numero || !XiArticleExiste(X, Numero)) return false;
  TNetProfesseur::TCurseurGarde Garde;
  if (!XiAllerANumero(X, Numero)) return false;
  Faire();
  return true;
}

bool ModifierProfesseur(Cardinal Numero, const TypeProfesseur& P) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "PROFESSEUR");
  return T && PasserelleArticles().Modifier(*T, Numero, &P);
}

std::string Initiale(const TypeChaineCourte<30>& Texte) { return MajusculesFrancais(CopierCaracteres(Texte.GetValeur(), 1, 1)); }
std::string Initiale(const TypeChaineCourte<16>& Texte) { return MajusculesFrancais(CopierCaracteres(Texte.GetValeur(), 1, 1)); }

// The walk of key Cle from Position: Garder ends it, Retenir chooses the
// teachers given to Rappel. The next article is noted before each callback
// and the cursor put back on it afterwards; the cursor restored at the end.
template <class G, class R>
bool ParcourirDepuis(Integer Cle, Cardinal Position, G&& Garder, R&& Retenir, const TRappelProfesseur& Rappel) {
  grd::Xi<TypeProfesseur> X = Table();
  if (!X || !Position) return false;
  TNetProfesseur::TCurseurGarde Garde;
  if (!XiAllerAPosition(X, Cle, Position)) return false;
  bool Resultat = false;
  while (!Resultat && Garder(static_cast<const TypeProfesseur&>(*X))) {
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, XiNumeroCourant(X), Cle) + 1, Cle);
    if (Retenir(static_cast<const TypeProfesseur&>(*X))) Resultat = Rappel();
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
  return Resultat;
}

template <class F>
std::vector<Cardinal> Filtrer(F&& Garder) {
  std::vector<Cardinal> R;
  TIterateurXi It;
  XiIterateurDebut(It, Table(), 0);
  TypeProfesseur P;
  while (XiIterateurSuivant(It, &P))
    if (Garder(P)) R.push_back(It.Article);
  return R;
}

// Writes Extrait into the index (memory only, never through the services).
bool EcrireExtrait(Cardinal Numero, bool Extrait) {
  grd::Xi<TypeProfesseur> X = Table();
  TypeProfesseur P;
  if (!X || !XiLireArticle(X, Numero, &P)) return false;
  P.Extrait = Extrait ? 1 : 0;
  return XiModifierArticle(X, Numero, &P);
}

IPtr<IResultat> Affecter(Cardinal Numero, const char* Erreur, void (*Construire)(TypeLoginCrypte&), bool ENT) {
  bool Reussi = false;
  AvecProfesseur(Numero, [&] {
    TypeLoginCrypte Login;
    Construire(Login);
    Reussi = ENT ? ModifierLoginENTProfesseurCourant(Login) : ModifierLoginProfesseurCourant(Login);
  });
  if (Reussi) return nullptr;
  return IPtr<IResultat>(grd::Creer<TErreur>(Erreur));
}

TypeTelephoneResponsable Portable(const TypeInfosProfesseur& I) {
  TypeTelephoneResponsable T;
  T.Indicatif = I.Indicatif;
  T.Numero = I.NumTelPort;
  return T;
}

bool RangValide(Integer Rang) { return Rang >= 1 && Rang <= NombreEMailsProfesseur; }

}  // namespace routines_professeur_detail
}  // namespace


// ---- Cursor, reading and searching

void InitialiserProfesseur(TypeProfesseur& Article) {
  Article = TypeProfesseur{};
  Article.Extrait = 1;
  Article.NumeroAutorisation = 1;
  Article.MotDePasse.SetValeur("");
}

bool ProfesseurExiste(Cardinal Numero) { return TNetProfesseur::Existe(Numero); }
bool ChercherProfesseurParIdent(Cardinal Ident) { return TNetProfesseur::ChercherParIdent(Ident); }

Cardinal NumeroProfesseurDIdent(Cardinal Ident) {
  TypeProfesseur Cle;
  Cle.Ident = Ident;
  return routines_professeur_detail::Table() ? XiTrouverNumero(routines_professeur_detail::Table(), 1, &Cle) : 0;
}

Cardinal IdentProfesseur(Cardinal Numero) {
  TypeProfesseur P;
  return TProfesseur::Lire(Numero, P) ? P.Ident : 0;
}

bool ChercherProfesseurNomPrenom(std::string_view Nom, std::string_view Prenom) {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X) return false;
  X->Nom.SetValeur(Nom);
  X->Prenom.SetValeur(Prenom);
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal ChercherProfesseurPresent(std::string_view Nom, std::string_view Prenom) {
  if (!routines_professeur_detail::Table()) return 0;
  TypeProfesseur Cle;
  Cle.Historique = 0;
  Cle.Nom.SetValeur(Nom);
  Cle.Prenom.SetValeur(Prenom);
  return XiTrouverNumero(routines_professeur_detail::Table(), 6, &Cle);
}

Cardinal ChercherProfesseurHistorique(std::string_view Nom, std::string_view Prenom) {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X) return 0;
  TypeProfesseur Cle;
  Cle.Nom.SetValeur(Nom);
  Cle.Prenom.SetValeur(Prenom);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeProfesseur P;
  if (XiIterateurSuivant(It, &P) && P.Historique &&
      !TUtilitaireChaine::ChainesDifferentes(P.Nom.GetValeur(), Nom) &&
      !TUtilitaireChaine::ChainesDifferentes(P.Prenom.GetValeur(), Prenom))
    return It.Article;
  return 0;
}

bool PositionnerProfesseurExtrait(std::string_view Nom) {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X) return false;
  *X = TypeProfesseur{};
  X->Extrait = 1;
  X->Nom.SetValeur(Nom);
  XiChercher(X, 3);
  if (StatutXi == 0) XiDernier(X, 3);
  if (XiNumeroCourant(X) && !X->Extrait) XiPrecedent(X, 3);
  return XiNumeroCourant(X) && X->Ident > 1;
}

bool ChercherProfesseurParLogin(const TypeLoginCrypte& Login) {
  grd::Xi<TypeInfosProfesseur> I = TNetInfosProfesseur::Courant();
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!I || !X) return false;
  *I = TypeInfosProfesseur{};
  I->Login = Login;
  XiChercher(I, 2);
  if (StatutXi != 1) return false;
  const Cardinal NumeroInfos = XiNumeroCourant(I);
  *X = TypeProfesseur{};
  X->NumeroInfosProfesseur = NumeroInfos;
  XiChercher(X, 7);
  return StatutXi == 1;
}

bool AccederInfosProfesseurCourant() {
  TypeProfesseur P;
  grd::Xi<TypeInfosProfesseur> I = TNetInfosProfesseur::Courant();
  return I && routines_professeur_detail::Courant(P) && P.NumeroInfosProfesseur && XiAllerANumero(I, P.NumeroInfosProfesseur);
}

bool EstNumeroProfesseurParDefaut(Cardinal Numero) {
  TypeProfesseur P;
  return TProfesseur::Lire(Numero, P) && TProfesseur::EstParDefaut(P);
}

Cardinal NumeroProfesseurParDefaut() { return TProfesseur::ChercherNomPrenom("", ""); }

void MotDePasseProfesseurParDefaut(TypeMotDePasseCrypte& MotDePasse) {
  TypeProfesseur P;
  if (TProfesseur::Lire(NumeroProfesseurParDefaut(), P)) MotDePasse = P.MotDePasse;
}

bool EstProfesseurHistorique(Cardinal Numero) {
  TypeProfesseur P;
  return TProfesseur::Lire(Numero, P) && P.Historique;
}

bool ProfesseurCourantHistorique() {
  TypeProfesseur P;
  return routines_professeur_detail::Courant(P) && P.Historique;
}

bool EstProfesseurExtrait(Cardinal Numero) {
  TypeProfesseur P;
  return Numero && TProfesseur::Lire(Numero, P) && P.Extrait;
}

// ---- Display texts

std::string CiviliteProfesseurCourant() {
  TypeProfesseur P;
  return routines_professeur_detail::Courant(P) && P.NumeroCivilite ? NomCivilite(P.NumeroCivilite) : std::string();
}

std::string LibelleArticleProfesseur(const TypeProfesseur& P, bool AvecCivilite, Integer Format) {
  const std::string Nom = P.Nom.GetValeur();
  const std::string Prenom = P.Prenom.GetValeur();
  std::string T;
  switch (Format) {
    case 0: T = Nom; break;
    case 1:
    case 7:
    case 8:
    case 10: T = Prenom; break;
    case 2: T = Nom + (Prenom.empty() ? "" : " " + Prenom); break;
    case 3: T = Nom + (Prenom.empty() ? "" : " " + routines_professeur_detail::Initiale(P.Prenom) + "."); break;
    case 4:
      T = (Nom.empty() ? "" : routines_professeur_detail::Initiale(P.Nom)) + (Prenom.empty() ? "" : routines_professeur_detail::Initiale(P.Prenom));
      if (LongueurCaracteres(T) == 1) T += ".";
      break;
    case 5: T = (Prenom.empty() ? "" : routines_professeur_detail::Initiale(P.Prenom) + ". ") + Nom; break;
    case 6: T = Prenom + (Nom.empty() ? "" : " " + Nom); break;
    default: break;
  }
  if (AvecCivilite && P.NumeroCivilite) {
    const std::string Civilite = NomCivilite(P.NumeroCivilite);
    if (!Civilite.empty()) T = Civilite + " " + T;
  }
  return T;
}

std::string LibelleProfesseurCourant(bool AvecCivilite, Integer Format) {
  TypeProfesseur P;
  return routines_professeur_detail::Courant(P) ? LibelleArticleProfesseur(P, AvecCivilite, Format) : std::string();
}

std::string LibelleProfesseur(Cardinal Numero, bool AvecCivilite, Integer Format) {
  TypeProfesseur P;
  return TProfesseur::Lire(Numero, P) ? LibelleArticleProfesseur(P, AvecCivilite, Format) : std::string();
}

std::string NomCompletProfesseurCourant(bool AvecCivilite, bool AvecPrenom) {
  TypeProfesseur P;
  if (!routines_professeur_detail::Courant(P)) return {};
  std::string T;
  if (AvecCivilite && P.NumeroCivilite) {
    const std::string Civilite = NomCivilite(P.NumeroCivilite);
    if (!Civilite.empty()) T = Civilite + " ";
  }
  T += P.Nom.GetValeur();
  if (AvecPrenom) T += " " + P.Prenom.GetValeur();
  return T;
}

std::string NomCompletProfesseur(Cardinal Numero, bool AvecCivilite, bool AvecPrenom) {
  std::string T;
  routines_professeur_detail::AvecProfesseur(Numero, [&] { T = NomCompletProfesseurCourant(AvecCivilite, AvecPrenom); });
  return T;
}

std::string NomCompletArticleProfesseur(Cardinal Numero, bool AvecCivilite, bool AvecPrenom) {
  TypeProfesseur P;
  if (!TProfesseur::Lire(Numero, P)) return {};
  std::string T = AvecCivilite && P.NumeroCivilite ? NomCivilite(P.NumeroCivilite) : std::string();
  const auto Ajouter = [&T](const std::string& Mot) { T = T.empty() ? Mot : T + " " + Mot; };
  Ajouter(P.Nom.GetValeur());
  if (AvecPrenom) Ajouter(P.Prenom.GetValeur());
  return T;
}

Integer ComparerNomsProfesseurs(Cardinal Numero1, Cardinal Numero2) {
  return ComparerTextes(NomCompletProfesseur(Numero1, false, false), NomCompletProfesseur(Numero2, false, false),
                        TModeCollation::IgnorerCasse);
}

std::string LibelleProfesseursDe(const std::vector<Cardinal>& Numeros, bool AvecCivilite, bool AvecPrenom,
                                 std::string_view Separateur) {
  std::string T;
  for (std::size_t i = 0; i < Numeros.size(); ++i) {
    if (i) T += Separateur;
    T += NomCompletProfesseur(Numeros[i], AvecCivilite, AvecPrenom);
  }
  return T;
}

void DecomposerNomProfesseur(std::string_view Texte, bool DeuxMotsSansCivilite, std::string& Civilite,
                             std::string& Nom, std::string& Prenom) {
  Civilite.clear();
  Nom.clear();
  Prenom.clear();
  if (Texte.empty()) return;
  Integer Blancs = 0;
  std::size_t Precedent = 0;
  for (std::size_t i = 0; i < Texte.size() && Nom.empty(); ++i) {
    if (Texte[i] != ' ') continue;
    if (++Blancs == 1) {
      Civilite = std::string(Texte.substr(0, i));
    } else {
      Nom = std::string(Texte.substr(Precedent + 1, i - Precedent - 1));
      Prenom = std::string(Texte.substr(i + 1));
    }
    Precedent = i;
  }
  if (Blancs == 0) {
    Nom = std::string(Texte);
  } else if (Blancs == 1 && DeuxMotsSansCivilite) {
    Prenom = std::string(Texte.substr(Precedent + 1));
    Nom = std::string(Texte.substr(0, Precedent));
    Civilite.clear();
  } else if (Blancs == 1) {
    Nom = std::string(Texte.substr(Precedent + 1));
  }
}

// ---- Walks

bool ParcourirProfesseurs(const TRappelProfesseur& Rappel) { return TNetProfesseur::Parcourir(Rappel); }

bool ParcourirProfesseursExtraits(const TRappelProfesseur& Rappel) {
  return routines_professeur_detail::ParcourirDepuis(
      3, 2, [](const TypeProfesseur& P) { return P.Extrait != 0; }, [](const TypeProfesseur&) { return true; },
      Rappel);
}

bool ParcourirProfesseursNonHistoriques(const TRappelProfesseur& Rappel) {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X) return false;
  Cardinal Position;
  {
    TNetProfesseur::TCurseurGarde Garde;
    *X = TypeProfesseur{};
    X->Historique = 0;
    Position = XiChercher(X, 6);
  }
  return routines_professeur_detail::ParcourirDepuis(
      6, Position + 1, [](const TypeProfesseur& P) { return !P.Historique; },
      [](const TypeProfesseur&) { return true; }, Rappel);
}

// ---- Counts and lists

Integer NombreProfesseursExtraits() {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X) return 0;
  TNetProfesseur::TCurseurGarde Garde;
  *X = TypeProfesseur{};
  X->Extrait = 0;
  const Cardinal Position = XiChercher(X, 3);
  if (StatutXi == 0) return TNetProfesseur::Nombre() - 1;
  return static_cast<Integer>(Position) - 2;
}

Integer CompterProfesseursExtraits() {
  Integer N = 0;
  routines_professeur_detail::ParcourirDepuis(
      0, 2, [](const TypeProfesseur&) { return true; }, [](const TypeProfesseur& P) { return P.Extrait != 0; },
      [&N] {
        ++N;
        return false;
      });
  return N;
}

Integer NombreProfesseursHistoriques() {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  if (!X || TNetProfesseur::Nombre() == 0) return 0;
  TNetProfesseur::TCurseurGarde Garde;
  *X = TypeProfesseur{};
  X->Historique = 0;
  const Cardinal Position = XiChercher(X, 5);
  if (StatutXi == 0) return TNetProfesseur::Nombre() - 1;
  return static_cast<Integer>(Position) - 1;
}

Integer NombreProfesseursNonHistoriques() {
  return TNetProfesseur::Nombre() - NombreProfesseursHistoriques() - 1;
}

std::vector<Cardinal> ListerProfesseursPresents() {
  return routines_professeur_detail::Filtrer([](const TypeProfesseur& P) { return !P.Historique && P.Nom.Longueur != 0; });
}

Integer NombreProfesseursPresents() { return static_cast<Integer>(ListerProfesseursPresents().size()); }

std::vector<Cardinal> ProfesseursPresentsTries() {
  std::vector<Cardinal> R;
  TIterateurXi It;
  XiIterateurDebut(It, routines_professeur_detail::Table(), 6);
  TypeProfesseur P;
  while (XiIterateurSuivant(It, &P))
    if (!P.Historique && P.Nom.Longueur != 0) R.push_back(It.Article);
  return R;
}

std::vector<Cardinal> ProfesseursDAutorisation(Cardinal NumeroAutorisation) {
  return routines_professeur_detail::Filtrer([=](const TypeProfesseur& P) { return P.NumeroAutorisation == NumeroAutorisation; });
}

std::vector<Cardinal> ProfesseursDeCivilite(Cardinal NumeroCivilite) {
  return routines_professeur_detail::Filtrer([=](const TypeProfesseur& P) { return P.NumeroCivilite == NumeroCivilite; });
}

std::vector<Cardinal> ProfesseursDeDiscipline(Cardinal NumeroDiscipline) {
  return routines_professeur_detail::Filtrer([=](const TypeProfesseur& P) { return P.NumeroDiscipline == NumeroDiscipline; });
}

std::vector<Cardinal> ProfesseursDInfosProfesseur(Cardinal NumeroInfosProfesseur) {
  TListeCardinal L;
  TypeProfesseur Cle;
  Cle.NumeroInfosProfesseur = NumeroInfosProfesseur;
  if (routines_professeur_detail::Table()) XiListerEgaux(routines_professeur_detail::Table(), 7, &Cle, L);
  std::vector<Cardinal> R;
  for (Cardinal Numero : L) R.push_back(Numero);
  return R;
}

bool AjouterProfesseurCourant(TypeTableauIndices& Tableau) {
  if (const Cardinal n = XiNumeroCourant(TNetProfesseur::Courant())) AjouterIndice(n, Tableau);
  return false;
}

bool AjouterPositionProfesseurCourant(TTableauIndices& Tableau) {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  if (X && XiNumeroCourant(X)) Tableau.Ajouter(XiPositionDeNumero(X, XiNumeroCourant(X), 2));
  return false;
}

bool AjouterIdentProfesseurCourant(TypeTableauIndices& Tableau) {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  if (X && XiNumeroCourant(X)) AjouterIndice(X->Ident, Tableau);
  return false;
}

std::vector<Cardinal> PositionsProfesseurs(const std::vector<Cardinal>& Numeros) {
  std::vector<Cardinal> R;
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  for (Cardinal n : Numeros)
    if (const Cardinal Position = X ? XiPositionDeNumero(X, n, 2) : 0) R.push_back(Position);
  std::sort(R.begin(), R.end());
  return R;
}

Cardinal NumeroGenerationMaximal(const TTableauIndices& Liste, Cardinal ProfesseurConnecte) {
  TypeProfesseur P;
  if (!Liste.GetElements()) return TProfesseur::Lire(ProfesseurConnecte, P) ? P.NumeroGeneration : 0;
  Cardinal Maximum = 0;
  for (Integer i = 1; i <= Liste.GetNombreElements(); ++i)
    if (TProfesseur::Lire(Liste.GetIndice(i), P)) Maximum = std::max(Maximum, P.NumeroGeneration);
  return Maximum;
}

// ---- Selection

bool DefinirExtraitProfesseurCourant(bool Extrait) {
  grd::Xi<TypeProfesseur> X = routines_professeur_detail::Table();
  return X && XiNumeroCourant(X) && routines_professeur_detail::EcrireExtrait(XiNumeroCourant(X), Extrait) && XiRelireCourant(X);
}

bool DefinirExtraitProfesseur(Cardinal Numero, bool Extrait) {
  return Numero && ProfesseurExiste(Numero) && routines_professeur_detail::EcrireExtrait(Numero, Extrait);
}

void DefinirExtractionTousProfesseurs(bool Extraire) {
  TypeProfesseur P;
  TIterateurXi It;
  XiIterateurDebut(It, routines_professeur_detail::Table(), 0);
  std::vector<std::pair<Cardinal, bool>> Changes;
  while (XiIterateurSuivant(It, &P)) {
    if (TProfesseur::EstParDefaut(P)) continue;
    const bool Voulu = Extraire && !P.Historique;
    if ((P.Extrait != 0) != Voulu) Changes.emplace_back(It.Article, Voulu);
  }
  for (const auto& [Numero, Voulu] : Changes) routines_professeur_detail::EcrireExtrait(Numero, Voulu);
}

void ExtraireTousProfesseurs() { DefinirExtractionTousProfesseurs(true); }
void ViderExtractionProfesseurs() { DefinirExtractionTousProfesseurs(false); }

void DefinirExtractionProfesseurs(const std::vector<Cardinal>& Numeros, bool Extraire) {
  for (Cardinal Numero : Numeros) {
    TypeProfesseur P;
    if (TProfesseur::Lire(Numero, P)) routines_professeur_detail::EcrireExtrait(Numero, Extraire && !P.Historique);
  }
}

void ExtraireProfesseurs(const std::vector<Cardinal>& Numeros) {
  ViderExtractionProfesseurs();
  DefinirExtractionProfesseurs(Numeros, true);
}

void RetirerProfesseursExtraction(const std::vector<Cardinal>& Numeros) { DefinirExtractionProfesseurs(Numeros, false); }

void ExtraireProfesseursNumeroPortableInvalide(const std::vector<Cardinal>& Numeros) {
  ViderExtractionProfesseurs();
  for (Cardinal Numero : Numeros) {
    TypeInfosProfesseur I;
    if (routines_professeur_detail::InfosDe(Numero, I) && I.AutorisationSMS && !EstNumeroPortableValide(routines_professeur_detail::Portable(I))) routines_professeur_detail::EcrireExtrait(Numero, true);
  }
}

// ---- Extra information: getters

TypeLoginCrypte LoginProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.Login : TypeLoginCrypte{};
}
TypeLoginCrypte LoginProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? I.Login : TypeLoginCrypte{};
}
TypeLoginCrypte LoginENTProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.LoginENT : TypeLoginCrypte{};
}
TypeMotDePasseCrypte MotDePasseInternetProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.MotDePasseInternet : TypeMotDePasseCrypte{};
}
TypeMotDePasseCrypte MotDePasseInternetProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? I.MotDePasseInternet : TypeMotDePasseCrypte{};
}

std::string EMailProfesseurCourant(Integer Rang) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::RangValide(Rang) && routines_professeur_detail::InfosCourant(I) ? I.EMails[Rang - 1].EMail.GetValeur() : std::string();
}
std::string EMailProfesseur(Cardinal Numero, Integer Rang) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::RangValide(Rang) && routines_professeur_detail::InfosDe(Numero, I) ? I.EMails[Rang - 1].EMail.GetValeur() : std::string();
}

namespace {
namespace routines_professeur_detail {
std::string Ligne(const TypeInfosProfesseur& I, Integer Ligne) {
  switch (Ligne) {
    case 1: return I.Adresse1.GetValeur();
    case 2: return I.Adresse2.GetValeur();
    case 3: return I.Adresse3.GetValeur();
    case 4: return I.Adresse4.GetValeur();
    default: return {};
  }
}
TypeChaineCourte<32>* LigneModifiable(TypeInfosProfesseur& I, Integer Ligne) {
  switch (Ligne) {
    case 1: return &I.Adresse1;
    case 2: return &I.Adresse2;
    case 3: return &I.Adresse3;
    case 4: return &I.Adresse4;
    default: return nullptr;
  }
}
std::string TexteTelephonePortable(const TypeInfosProfesseur& I, bool AvecIndicatif) {
  TypeTelephone T;
  T.Libelle = I.Indicatif;
  T.Numero = I.NumTelPort;
  return TUtilitaireTelephone::TexteTelephone(T, AvecIndicatif);
}
}  // namespace routines_professeur_detail
}  // namespace

std::string AdresseProfesseurCourant(Integer L) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? routines_professeur_detail::Ligne(I, L) : std::string();
}
std::string AdresseProfesseur(Cardinal Numero, Integer L) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? routines_professeur_detail::Ligne(I, L) : std::string();
}
std::string CodePostalProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.CodePostal.GetValeur() : std::string();
}
std::string CodePostalProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? I.CodePostal.GetValeur() : std::string();
}
std::string VilleProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.Ville.GetValeur() : std::string();
}
std::string VilleProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? I.Ville.GetValeur() : std::string();
}
std::string TelephoneFixeProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? TUtilitaireTelephone::FormaterNumero(I.NumTelFixe.GetValeur()) : std::string();
}
std::string IndicatifProfesseurCourant(bool Force) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) && (Force || I.NumTelPort.Longueur != 0) ? I.Indicatif.GetValeur() : std::string();
}
std::string TelephonePortableProfesseurCourant(bool AvecIndicatif) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? routines_professeur_detail::TexteTelephonePortable(I, AvecIndicatif) : std::string();
}
std::string TelephonePortableProfesseur(Cardinal Numero, bool AvecIndicatif) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? routines_professeur_detail::TexteTelephonePortable(I, AvecIndicatif) : std::string();
}
TypeTelephoneResponsable TelephonePortableCompletProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? routines_professeur_detail::Portable(I) : TypeTelephoneResponsable{};
}
TypeTelephoneResponsable TelephonePortableCompletProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) ? routines_professeur_detail::Portable(I) : TypeTelephoneResponsable{};
}
std::string NUMENProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) ? I.NUMEN.GetValeur() : std::string();
}
bool AutorisationSMSProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) && I.AutorisationSMS;
}
bool AutorisationSMSProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) && I.AutorisationSMS;
}
bool AutorisationConsultationCDTProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) && I.AutorisationConsultationCDT;
}
bool AutorisationConsultationCDTProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) && I.AutorisationConsultationCDT;
}
bool ExpediteurEtablissementAutoriseProfesseurCourant(Integer Rang) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::RangValide(Rang) && routines_professeur_detail::InfosCourant(I) && (I.EMails[Rang - 1].Expediteurs & (1u << MAIL_FROM_Etablissement));
}
bool ExpediteurEtablissementAutoriseProfesseur(Cardinal Numero, Integer Rang) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::RangValide(Rang) && routines_professeur_detail::InfosDe(Numero, I) && (I.EMails[Rang - 1].Expediteurs & (1u << MAIL_FROM_Etablissement));
}
bool ExpediteurParentsAutoriseProfesseur(Cardinal Numero, Integer Rang) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::RangValide(Rang) && routines_professeur_detail::InfosDe(Numero, I) && (I.EMails[Rang - 1].Expediteurs & (1u << MAIL_FROM_ParentsDEleve));
}
bool MasquerMotDePasseInternetProfesseurCourant() {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosCourant(I) && I.MasquerMotDePasseInternet;
}
std::string MotDePasseInternetAfficheProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  if (!routines_professeur_detail::InfosDe(Numero, I)) return {};
  return I.MasquerMotDePasseInternet ? std::string("*****") : I.MotDePasseInternet.GetValeur();
}
bool MotDePasseInternetMasqueProfesseur(Cardinal Numero) {
  TypeInfosProfesseur I;
  return routines_professeur_detail::InfosDe(Numero, I) && I.MasquerMotDePasseInternet;
}

// ---- Extra information: setters

bool ModifierAdresseProfesseurCourant(Integer L, std::string_view Texte) {
  if (L < 1 || L > 4) return false;
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { routines_professeur_detail::LigneModifiable(I, L)->SetValeur(Texte); });
}
bool ModifierVilleProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.Ville.SetValeur(Texte); });
}
bool ModifierCodePostalProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.CodePostal.SetValeur(Texte); });
}
bool ModifierTelephoneFixeProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.NumTelFixe.SetValeur(Texte); });
}
bool ModifierTelephonePortableProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.NumTelPort.SetValeur(Texte); });
}
bool ModifierIndicatifProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.Indicatif.SetValeur(Texte); });
}
bool ModifierNUMENProfesseurCourant(std::string_view Texte) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.NUMEN.SetValeur(Texte); });
}
bool ModifierEMailProfesseurCourant(std::string_view Texte, Integer Rang) {
  if (!routines_professeur_detail::RangValide(Rang)) return false;
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.EMails[Rang - 1].EMail.SetValeur(Texte); });
}
bool ModifierExpediteurEMailProfesseurCourant(TypeExpediteurMail Expediteur, Integer Rang, bool Ajouter) {
  if (!routines_professeur_detail::RangValide(Rang)) return false;
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) {
    Byte& F = I.EMails[Rang - 1].Expediteurs;
    const Byte Bit = static_cast<Byte>(1u << Expediteur);
    F = Ajouter ? static_cast<Byte>(F | Bit) : static_cast<Byte>(F & ~Bit);
  });
}
bool ModifierExpediteurEMailProfesseur(Cardinal Numero, TypeExpediteurMail Expediteur, Integer Rang, bool Ajouter) {
  bool R = false;
  routines_professeur_detail::AvecProfesseur(Numero, [&] { R = ModifierExpediteurEMailProfesseurCourant(Expediteur, Rang, Ajouter); });
  return R;
}
bool ModifierAutorisationSMSProfesseurCourant(bool Autoriser) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.AutorisationSMS = Autoriser ? 1 : 0; });
}
bool ModifierAutorisationConsultationCDTProfesseurCourant(bool Autoriser) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.AutorisationConsultationCDT = Autoriser ? 1 : 0; });
}
bool ModifierAutorisationConsultationCDTProfesseur(Cardinal Numero, bool Autoriser) {
  bool R = false;
  routines_professeur_detail::AvecProfesseur(Numero, [&] { R = ModifierAutorisationConsultationCDTProfesseurCourant(Autoriser); });
  return R;
}
bool ModifierLoginProfesseurCourant(const TypeLoginCrypte& Login) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.Login = Login; });
}
bool ModifierMotDePasseInternetProfesseurCourant(const TypeMotDePasseCrypte& MotDePasse, bool Masquer) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) {
    I.MotDePasseInternet = MotDePasse;
    I.MasquerMotDePasseInternet = Masquer ? 1 : 0;
  });
}
bool ModifierLoginENTProfesseurCourant(const TypeLoginCrypte& Login) {
  return routines_professeur_detail::ChangerInfosCourant([&](TypeInfosProfesseur& I) { I.LoginENT = Login; });
}
bool ModifierLoginENTProfesseur(Cardinal Numero, const TypeLoginCrypte& Login) {
  bool R = false;
  routines_professeur_detail::AvecProfesseur(Numero, [&] { R = ModifierLoginENTProfesseurCourant(Login); });
  return R;
}

// ---- Login assignment

IPtr<IResultat> AffecterLoginParDefautProfesseurNumero(Cardinal Numero) {
  return routines_professeur_detail::Affecter(Numero, "Erreur AffecterLoginParDefautProfesseurNumero", LoginParDefautProfesseurCourant, false);
}
IPtr<IResultat> AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero(Cardinal Numero) {
  return routines_professeur_detail::Affecter(Numero, "Erreur AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero",
                  Login3LettresNomEt2LettresPrenomProfesseurCourant, false);
}
IPtr<IResultat> AffecterLoginAleatoireProfesseurNumero(Cardinal Numero) {
  return routines_professeur_detail::Affecter(Numero, "Erreur AffecterLoginAleatoireProfesseurNumero", LoginAleatoireProfesseur, false);
}
IPtr<IResultat> AffecterLoginENTAleatoireProfesseurNumero(Cardinal Numero) {
  return routines_professeur_detail::Affecter(Numero, "Erreur AffecterLoginENTAleatoireProfesseurNumero", LoginENTAleatoireProfesseur, true);
}

// ---- Counts over lists

bool ProfesseurAEMail(Cardinal Numero) { return !Trim(EMailProfesseur(Numero, 1)).empty(); }

Integer NombreProfesseursAvecEMail(const std::vector<Cardinal>& Numeros) {
  Integer N = 0;
  for (Cardinal Numero : Numeros) N += ProfesseurAEMail(Numero) ? 1 : 0;
  return N;
}

bool ProfesseursOntTousEMail(const std::vector<Cardinal>& Numeros, Integer Rang) {
  for (Cardinal Numero : Numeros)
    if (EMailProfesseur(Numero, Rang).empty()) return false;
  return true;
}

bool ProfesseursOntUnEMail(const std::vector<Cardinal>& Numeros) {
  for (Cardinal Numero : Numeros)
    if (!EMailProfesseur(Numero, 1).empty()) return true;
  return false;
}

Integer NombreProfesseursNumeroSMSValide(const std::vector<Cardinal>& Numeros) {
  Integer N = 0;
  for (Cardinal Numero : Numeros) {
    TypeInfosProfesseur I;
    if (routines_professeur_detail::InfosDe(Numero, I) && I.AutorisationSMS && EstNumeroPortableValide(routines_professeur_detail::Portable(I))) ++N;
  }
  return N;
}

Integer NombreProfesseursNumeroSMSInvalide(const std::vector<Cardinal>& Numeros) {
  Integer N = 0;
  for (Cardinal Numero : Numeros) {
    TypeInfosProfesseur I;
    if (routines_professeur_detail::InfosDe(Numero, I) && I.AutorisationSMS && !EstNumeroPortableValide(routines_professeur_detail::Portable(I))) ++N;
  }
  return N;
}

Integer NombreProfesseursSansSMS(const std::vector<Cardinal>& Numeros) {
  Integer N = 0;
  for (Cardinal Numero : Numeros) {
    TypeInfosProfesseur I;
    const bool AvecInfos = routines_professeur_detail::InfosDe(Numero, I);
    if (!routines_professeur_detail::Infos || !I.AutorisationSMS || I.NumTelPort.Longueur == 0) ++N;
  }
  return N;
}

// ---- Maintenance

void GenererMotDePasseAleatoire(Integer Longueur, TypeMotDePasseCrypte& MotDePasse) {
  GenererMotDePasse(Longueur, MotDePasse);
}

void CreerInfosProfesseurCourant() {
  TypeProfesseur P;
  if (!routines_professeur_detail::Courant(P) || P.Historique) return;
  const Cardinal Numero = XiNumeroCourant(routines_professeur_detail::Table());
  TypeMotDePasseCrypte MotDePasse;
  bool Masquer = false;
  // Its length is all that is read of the teacher's password.
  if (LongueurCaracteres(P.MotDePasse.GetValeur()) >= routines_professeur_detail::LongueurMotDePasseInfos) {
    MotDePasse = P.MotDePasse;
    Masquer = true;
  } else {
    GenererMotDePasseAleatoire(routines_professeur_detail::LongueurMotDePasseInfos, MotDePasse);
  }
  if (AccederInfosProfesseurCourant()) {
    TypeLoginCrypte Login;
    LoginParDefautProfesseurCourant(Login);
    ModifierLoginProfesseurCourant(Login);
    ModifierMotDePasseInternetProfesseurCourant(MotDePasse, Masquer);
    return;
  }
  TypeInfosProfesseur I;
  InitialiserInfosProfesseur(I);
  LoginParDefautProfesseurCourant(I.Login);
  I.MotDePasseInternet = MotDePasse;
  I.MasquerMotDePasseInternet = Masquer ? 1 : 0;
  if (!CreerInfosProfesseur(I)) return;  // left without until the next run
  P.NumeroInfosProfesseur = XiNumeroCourant(TNetInfosProfesseur::Courant());
  routines_professeur_detail::ModifierProfesseur(Numero, P);
}

bool ReparerInfosProfesseurs() {
  if (!routines_professeur_detail::Table() || !TNetInfosProfesseur::Courant()) return true;
  TypeProfesseur P;
  const Cardinal ParDefaut = NumeroProfesseurParDefaut();
  if (ParDefaut && TProfesseur::Lire(ParDefaut, P) && P.Historique) {
    P.Historique = 0;
    routines_professeur_detail::ModifierProfesseur(ParDefaut, P);
  }
  ParcourirProfesseurs([] {
    if (!ProfesseurCourantHistorique() && !AccederInfosProfesseurCourant()) CreerInfosProfesseurCourant();
    return false;
  });
  for (Cardinal Numero : routines_professeur_detail::Filtrer([](const TypeProfesseur& A) { return A.Historique && A.NumeroInfosProfesseur; })) {
    if (!TProfesseur::Lire(Numero, P)) continue;
    SupprimerInfosProfesseur(P.NumeroInfosProfesseur);
    P.NumeroInfosProfesseur = 0;
    routines_professeur_detail::ModifierProfesseur(Numero, P);
  }
  return true;
}

void ModifierNumeroGenerationProfesseurs(const std::vector<Cardinal>& Numeros, Cardinal NumeroGeneration) {
  for (Cardinal Numero : Numeros) {
    TypeProfesseur P;
    if (!TProfesseur::Lire(Numero, P)) continue;
    P.NumeroGeneration = NumeroGeneration;
    routines_professeur_detail::ModifierProfesseur(Numero, P);
  }
}

}  // namespace grd
