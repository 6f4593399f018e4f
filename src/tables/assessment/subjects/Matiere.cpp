#include "tables/assessment/subjects/Matiere.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/TraductionIdents.h"
#include "platform/Collation.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/subjects/PortsMatieres.h"
#include "tables/structure/RequetesCours.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace matiere_detail {

constexpr const char* MessagePerteMetaMatiere = "Véfication  : Perte référence MétaMatière de la Matière ";

TUtilisationsMatiereExternes& Externes() {
  static TUtilisationsMatiereExternes U;
  return U;
}

std::string Trim(const std::string& Texte) {
  const auto Debut = Texte.find_first_not_of(' ');
  if (Debut == std::string::npos) return {};
  return Texte.substr(Debut, Texte.find_last_not_of(' ') - Debut + 1);
}

// The label and the code, each trimmed, compared as one text.
std::string LibelleEtCode(const TypeMatiere& M) {
  return Trim(M.Libelle.GetValeur()) + "\x1F" + Trim(M.Code.GetValeur());
}

Cardinal ChercherDans(grd::Xi<TypeMatiere> X, std::string_view Libelle, std::string_view Code) {
  TypeMatiere Cle;
  Cle.Libelle.SetValeur(Libelle);
  Cle.Code.SetValeur(Code);
  return TNetMatiere::ChercherParTexteDans(X, 2, Cle, LibelleEtCode);
}

TNetMatiere* Table() { return dynamic_cast<TNetMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "MATIERE")); }

std::string Description(const void* Article) {
  const auto& M = *static_cast<const TypeMatiere*>(Article);
  return Format("Ident = %d;", {static_cast<Int64>(M.Ident)}) + Format(" Matière = %s;", {M.Libelle.GetValeur()});
}

// The meta-subject's label of a subject ("" when either is absent).
std::string LibelleMeta(Cardinal Matiere) {
  TypeMatiere M;
  if (!TMatiere::Lire(Matiere, M)) return {};
  return LibelleCourtMetaMatiere(M.NumeroMetaMatiere);
}

// Creation of a subject through the gateway; the new subject is current.
bool CreerMatiere(const std::string& Libelle, const std::string& Code, Cardinal MetaMatiere) {
  TNetMatiere* T = Table();
  if (!T) return false;
  TypeMatiere M;
  TMatiere::Initialiser(M);
  M.Libelle.SetValeur(Libelle);
  M.Code.SetValeur(Code);
  M.NumeroMetaMatiere = MetaMatiere;
  return PasserelleArticles().Creer(*T, &M);
}

std::string Minuscules(std::string Texte) {
  std::transform(Texte.begin(), Texte.end(), Texte.begin(), [](unsigned char c) { return std::tolower(c); });
  return Texte;
}

}  // namespace matiere_detail
}  // namespace

const TDeclarationTable& TNetMatiere::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeMatiere;
    TDeclarationTable D("MATIERE", ".MAT", sizeof(T));
    TOptionsReference Meta;
    Meta.Traduire = true;
    Meta.ObligatoireEcriture = true;
    const TOptionsReference MetaEnseignant;
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Meta)
        .Champ(GRD_CHAMP(T, CodeSconet))
        .Absent(GRD_CHAMP(T, Extrait))
        .Absent(GRD_CHAMP(T, ValeurTriMatiere))
        .Taille(TailleMatiereStockee);
    D.Avant(11, 0, 0, &TNetMatiereAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Ansi(GRD_CHAMP(T, LibelleLong))
        .Sauter(2)
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Meta)
        .Ansi(GRD_CHAMP(T, CodeSconet))
        .Sauter(1)
        .Absent(GRD_CHAMP(T, Extrait))
        .Absent(GRD_CHAMP(T, ValeurTriMatiere))
        .Taille(132);
    // The long label's bytes are there but not read.
    D.Avant(10, 0, 1, &TNetMatiereAvant10_0_1::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Sauter(66 + 2)
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Meta)
        .Absent(GRD_CHAMP(T, LibelleLong))
        .Absent(GRD_CHAMP(T, CodeSconet))
        .Absent(GRD_CHAMP(T, Extrait))
        .Absent(GRD_CHAMP(T, ValeurTriMatiere))
        .Taille(124);
    D.Avant(9, 0, 0, &TNetMatiereAvant9_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Meta)
        .Absent(GRD_CHAMP(T, LibelleLong))
        .Absent(GRD_CHAMP(T, CodeSconet))
        .Absent(GRD_CHAMP(T, Extrait))
        .Absent(GRD_CHAMP(T, ValeurTriMatiere))
        .Taille(56);
    D.Avant(11, 0, 0, &TNetMatiereCarnelisAvant10_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Ansi(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Extrait))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, ValeurTriMatiere))
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", MetaEnseignant)
        .Absent(GRD_CHAMP(T, CodeSconet))
        .Taille(128);
    D.Avant(9, 0, 0, &TNetMatiereCarnelisAvant9_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Extrait))
        .Sauter(3)
        .Champ(GRD_CHAMP(T, ValeurTriMatiere))
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", MetaEnseignant)
        .Absent(GRD_CHAMP(T, LibelleLong))
        .Absent(GRD_CHAMP(T, CodeSconet))
        .Taille(64);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Code), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    // A subject that lost its meta-subject gets one by correspondence,
    // never deleted.
    D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", matiere_detail::MessagePerteMetaMatiere)
        .Requise()
        .SaufArticleParDefaut()
        .Decrite(matiere_detail::Description)
        .CorrigeePar([](Cardinal Numero) { AttribuerMetaMatiereParCorrespondance(Numero, 0xFFFF); });
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetMatiere::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TBaseNetMatiere::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Creation) {
    auto& M = *static_cast<TypeMatiere*>(Memoire);
    M.Extrait = 1;
    M.ValeurTriMatiere = ValeurTriMatiereInitiale;
  }
  return R;
}

void TNetMatiere::CreerArticlesParDefaut() {
  grd::Xi<TypeMatiere> X = Handle();
  if (!X || matiere_detail::ChercherDans(X, "", "")) return;
  TypeMatiere M;
  TMatiere::Initialiser(M);
  PasserelleArticles().Creer(*this, &M);
}

bool TNetMatiere::EstArticleParDefaut(const void* Article) {
  return TMatiere::EstArticleParDefaut(*static_cast<const TypeMatiere*>(Article));
}

bool TNetMatiere::EstNumeroParDefaut(Cardinal Numero) {
  TypeMatiere M;
  return XiLireArticle(Handle(), Numero, &M) && EstArticleParDefaut(&M);
}

IPtr<IResultat> TNetMatiere::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeMatiere*>(P1.Article);
  const auto& B = *static_cast<const TypeMatiere*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer("Code", A.Code.GetValeur(), B.Code.GetValeur());
  D.Comparer("Libelle", A.Libelle.GetValeur(), B.Libelle.GetValeur());
  D.Comparer("LibelleLong", A.LibelleLong.GetValeur(), B.LibelleLong.GetValeur());
  D.Comparer("ValeurTriMatiere", A.ValeurTriMatiere, B.ValeurTriMatiere);
  D.Comparer("NumeroMetaMatiere(Ident)", IdentDeReference(P1.Base, "METAMATIERE", A.NumeroMetaMatiere),
             IdentDeReference(P2.Base, "METAMATIERE", B.NumeroMetaMatiere), true);
  return D.Resultat();
}

IPtr<IResultat> TNetMatiere::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeMatiere*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = matiere_detail::ChercherDans(Handle(), Autre.Libelle.GetValeur(), Autre.Code.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                  const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const TypeMatiere Source = *static_cast<const TypeMatiere*>(Enregistrement);
    grd::Xi<TypeMatiere> X = Handle();
    Cardinal Trouve = matiere_detail::ChercherDans(X, Source.Libelle.GetValeur(), Source.Code.GetValeur());
    if (!Trouve && X) {
      TypeMatiere Cle;
      Cle.Ident = Source.Ident;
      Trouve = XiTrouverNumero(X, 1, &Cle);
    }
    if (!Trouve) {
      Cardinal Meta = 0;
      if (Traducteur) Traducteur->Traduire("METAMATIERE", Source.NumeroMetaMatiere, Meta);
      TypeMatiere M;
      TMatiere::Initialiser(M);
      M.Libelle = Source.Libelle;
      M.Code = Source.Code;
      M.NumeroMetaMatiere = Meta;
      if (!PasserelleArticles().Creer(*this, &M)) {
        Resultat = ErreurImport(("Echec de création de la matière " + M.Libelle.GetValeur()).c_str());
        return;
      }
      Trouve = XiNumeroCourant(X);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- TMatiere

Cardinal TMatiere::ChercherParLibelleEtCode(std::string_view Libelle, std::string_view Code) {
  return matiere_detail::ChercherDans(TNetMatiere::Courant(), Libelle, Code);
}

Cardinal TMatiere::ChercherParLibelleEtCodeDansBase(Integer Base, std::string_view Libelle, std::string_view Code) {
  return matiere_detail::ChercherDans(TNetMatiere::CourantDansBase(Base), Libelle, Code);
}

void TMatiere::ListerParLibelle(std::string_view Libelle, std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return;
  TypeMatiere Cle;
  Cle.Libelle.SetValeur(Libelle);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeMatiere Trouve;
  if (XiIterateurSuivant(It, &Trouve) && !TUtilitaireChaine::ChainesDifferentes(Trouve.Libelle.GetValeur(), Libelle))
    Liste.push_back(It.Article);
}

bool TMatiere::EstNumeroParDefaut(Cardinal Numero) {
  TypeMatiere M;
  return Lire(Numero, M) && EstArticleParDefaut(M);
}

TUtilisationsMatiere TMatiere::Utilisations(Cardinal Numero, TUtilisationsMatiere Genres) {
  TUtilisationsMatiere R = 0;
  if (!ArticleExiste(Numero)) return R;
  if ((Genres & Utilisation(GenreUtilisationMatiere::Vide)) && EstNumeroParDefaut(Numero))
    R |= Utilisation(GenreUtilisationMatiere::Vide);
  if ((Genres & Utilisation(GenreUtilisationMatiere::Cours)) && TableNetXiDeNom(BaseDIndexCourant(), "COURS") &&
      !ListeCoursDeMatiere(Numero).empty())
    R |= Utilisation(GenreUtilisationMatiere::Cours);
  const TUtilisationsMatiere Autres = Genres & ~(Utilisation(GenreUtilisationMatiere::Vide) |
                                                 Utilisation(GenreUtilisationMatiere::Cours));
  if (Autres && matiere_detail::Externes()) R |= matiere_detail::Externes()(Numero, Autres) & Autres;
  return R;
}

std::string TMatiere::Libelle(Cardinal Numero) {
  TypeMatiere M;
  return Lire(Numero, M) ? M.Libelle.GetValeur() : std::string();
}

// ---- Unit routines

void SauverPointeurMatiere() { TNetMatiere::SauverPointeur(); }
void RestaurerPointeurMatiere() { TNetMatiere::RestaurerPointeur(); }

bool AllerAIdentMatiere(Cardinal Ident) { return TNetMatiere::ChercherParIdent(Ident); }

Cardinal NumeroMatiereDIdent(Cardinal Ident) {
  return AllerAIdentMatiere(Ident) ? XiNumeroCourant(TNetMatiere::Courant()) : 0;
}

Cardinal IdentMatiere(Cardinal Numero) {
  TypeMatiere M;
  return TMatiere::Lire(Numero, M) ? M.Ident : 0;
}

bool ChercherMatiereParLibelleEtCode(std::string_view Libelle, std::string_view Code) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return false;
  X->Libelle.SetValeur(Libelle);
  X->Code.SetValeur(Code);
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal ChercherIdentMatiere(std::string_view Code, std::string_view Libelle) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return 0;
  TNetMatiere::TCurseurGarde Garde;
  X->Libelle.SetValeur(Libelle);
  X->Code.SetValeur(Code);
  XiChercher(X, 2);
  if (StatutXi == 1) return X->Ident;
  if (StatutXi != 2 || !Code.empty() || X->Libelle.GetValeur() != Libelle) return 0;
  const Cardinal Ident = X->Ident;
  // The label alone is ambiguous when the next subject has it too.
  if (XiSuivant(X, 2) && StatutXi > 0 && X->Libelle.GetValeur() == Libelle) return 0;
  return Ident;
}

bool PositionnerMatiere(std::string_view Texte, bool ParCode) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return false;
  const Integer Cle = ParCode ? 3 : 2;
  if (ParCode) {
    X->Code.SetValeur(Texte);
  } else {
    X->Libelle.SetValeur(Texte);
    X->Code.SetValeur("");
  }
  XiChercher(X, Cle);
  if (StatutXi == 0) XiDernier(X, Cle);
  return XiNumeroCourant(X) != 0 && X->Ident > 1;
}

std::string LibelleMatiereCourante() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  return X ? X->Libelle.GetValeur() : std::string();
}

std::string LibelleMatiere(Cardinal Numero, bool AvecCode) {
  TypeMatiere M;
  if (!TMatiere::Lire(Numero, M)) return {};
  if (AvecCode && M.Code.Longueur > 0) return M.Code.GetValeur() + " - " + M.Libelle.GetValeur();
  return M.Libelle.GetValeur();
}

std::string LibelleListeMatieres(const std::vector<Cardinal>* Liste) {
  if (!Liste || Liste->empty()) return {};
  if (Liste->size() == 1) return TMatiere::Libelle((*Liste)[0]);
  if (Liste->size() == 2) return TMatiere::Libelle((*Liste)[0]) + ", " + TMatiere::Libelle((*Liste)[1]);
  return "...";
}

std::string LibelleMetaMatiereDeMatiereCourante() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  return X ? LibelleCourtMetaMatiere(X->NumeroMetaMatiere) : std::string();
}

std::string LibelleMetaMatiereDeMatiere(Cardinal Numero) { return matiere_detail::LibelleMeta(Numero); }

std::string LibelleLongMetaMatiereDeMatiereCourante() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X || !XiAllerANumero(TNetMetaMatiere::Courant(), X->NumeroMetaMatiere)) return {};
  return TNetMetaMatiere::Courant()->LibelleLong.GetValeur();
}

Cardinal CouleurMatiereCourante() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X || !XiAllerANumero(TNetMetaMatiere::Courant(), X->NumeroMetaMatiere)) return 0;
  return TNetMetaMatiere::Courant()->Couleur;
}

Cardinal CouleurMatiere(Cardinal Numero) {
  TypeMatiere M;
  if (!Numero || !TMatiere::Lire(Numero, M)) return CouleurMatiereAbsente;
  TypeMetaMatiere Meta;
  return TMetaMatiere::Lire(M.NumeroMetaMatiere, Meta) ? Meta.Couleur : 0;
}

bool EstMatiereLV1(Cardinal Numero) { return matiere_detail::LibelleMeta(Numero) == "LV1"; }
bool EstMatiereLV2(Cardinal Numero) { return matiere_detail::LibelleMeta(Numero) == "LV2"; }
bool EstMatiereLV3(Cardinal Numero) { return matiere_detail::LibelleMeta(Numero) == "LV3"; }
bool EstMatiereLangueVivante(Cardinal Numero) {
  const std::string L = matiere_detail::LibelleMeta(Numero);
  return L == "LV1" || L == "LV2" || L == "LV3";
}
bool EstMatiereExistante(Cardinal Numero) { return TMatiere::ArticleExiste(Numero); }

void ListerMatieresDeMetaMatiere(Cardinal NumeroMetaMatiere, std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return;
  TypeMatiere Groupe;
  Groupe.NumeroMetaMatiere = NumeroMetaMatiere;
  TNetMatiere::Parcourir(
      [&] {
        Liste.push_back(XiNumeroCourant(X));
        return false;
      },
      4, &Groupe, 1);
}

bool ExisteMatiereVieScolaire() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return false;
  X->Libelle.SetValeur("vie scolaire");
  X->Code.SetValeur("");
  XiChercher(X, 2);
  while (StatutXi > 0) {
    if (matiere_detail::Minuscules(matiere_detail::Trim(X->Libelle.GetValeur())) == "vie scolaire") return true;
    XiSuivant(X, 2);
  }
  return false;
}

bool LibellesMatieresEnMajuscules() {
  Integer Majuscules = 0, Autres = 0;
  bool Premier = true;
  TNetMatiere::Parcourir([&] {
    if (Premier) {
      Premier = false;
      return false;
    }
    const std::string L = TNetMatiere::Courant()->Libelle.GetValeur();
    (L == MajusculesFrancais(L) ? Majuscules : Autres)++;
    return false;
  });
  return Majuscules >= Autres;
}

bool CreerMatiereVieScolaire() {
  {
    TNetMatiere::TCurseurGarde Garde;
    if (ExisteMatiereVieScolaire()) return true;
  }
  return matiere_detail::CreerMatiere(LibellesMatieresEnMajuscules() ? "VIE SCOLAIRE" : "Vie Scolaire", "VIESCOLAIRE",
                                      0);
}

void CompleterMetaMatieresDesMatieres(bool EnConversion) {
  if (!EnConversion || !TNetMatiere::Courant()) return;
  std::vector<Cardinal> Liste;
  TNetMatiere::Parcourir([&] {
    grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
    if (!TMatiere::EstArticleParDefaut(*X) && X->NumeroMetaMatiere == 0) Liste.push_back(XiNumeroCourant(X));
    return false;
  });
  for (Cardinal n : Liste) AttribuerMetaMatiereParCorrespondance(n, 0xFFFF);
}

Integer CompterMatieresExtraites() {
  Integer n = 0;
  TNetMatiere::Parcourir([&] { return n += TNetMatiere::Courant()->Extrait != 0, false; });
  return n;
}

Integer NombreMatieresExtraites() {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return 0;
  TNetMatiere::TCurseurGarde Garde;
  X->Extrait = 0;
  X->Code.SetValeur("");
  X->Libelle.SetValeur("");
  XiChercher(X, 5);
  if (StatutXi > 0) return static_cast<Integer>(XiPositionCourante(X, 5)) - 2;
  return static_cast<Integer>(XiNombreArticles(X)) - 1;
}

Integer NombreMatieresAvecServices() {
  Integer n = 0;
  ParcourirMatieresAvecServices([&] { return ++n, false; });
  return n;
}

void DefinirExtraitMatiereCourante(Byte Valeur) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X || !XiNumeroCourant(X)) return;
  X->Extrait = Valeur;
  XiModifier(X);
}

void DefinirExtraitMatiere(Cardinal Numero, Byte Valeur) {
  TNetMatiere::TCurseurGarde Garde;
  if (XiAllerANumero(TNetMatiere::Courant(), Numero)) DefinirExtraitMatiereCourante(Valeur);
}

void DefinirExtraitToutesMatieres(Byte Valeur) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return;
  TNetMatiere::TCurseurGarde Garde;
  X->Extrait = Valeur ? 0 : 1;
  X->Code.SetValeur("");
  X->Libelle.SetValeur("");
  XiChercher(X, 5);
  // The blank subject keeps its flag.
  if (StatutXi > 0 && X->Libelle.Longueur == 0) XiSuivant(X, 5);
  while (StatutXi > 0 && XiNumeroCourant(X) && X->Extrait != Valeur) {
    const Cardinal Present = XiNumeroCourant(X);
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, 5) + 1, 5);
    XiAllerANumero(X, Present);
    DefinirExtraitMatiereCourante(Valeur);
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
}

void ExtraireToutesMatieres() { DefinirExtraitToutesMatieres(1); }
void EnleverToutesMatieresDeLExtraction() { DefinirExtraitToutesMatieres(0); }

void DefinirExtraitMatieres(const std::vector<Cardinal>& Liste, Byte Valeur) {
  for (Cardinal n : Liste) DefinirExtraitMatiere(n, Valeur);
}

void ExtraireSelectionMatieres(const std::vector<Cardinal>& Liste) {
  EnleverToutesMatieresDeLExtraction();
  DefinirExtraitMatieres(Liste, 1);
}

void EnleverSelectionMatieres(const std::vector<Cardinal>& Liste) { DefinirExtraitMatieres(Liste, 0); }

void ExtraireMatieresNonUtilisees() {
  std::vector<std::pair<Cardinal, Byte>> Valeurs;
  TNetMatiere::Parcourir([&] {
    const Cardinal n = XiNumeroCourant(TNetMatiere::Courant());
    Valeurs.emplace_back(n, TMatiere::Utilisations(n, Utilisation(GenreUtilisationMatiere::Services)) == 0);
    return false;
  });
  for (const auto& [n, v] : Valeurs) DefinirExtraitMatiere(n, v);
}

bool SupprimerMatieresAvecConfirmation(std::vector<Cardinal>& Selection) {
  if (Selection.empty()) return false;
  using G = GenreUtilisationMatiere;
  const TUtilisationsMatiere Genres = Utilisation(G::Services) | Utilisation(G::SousServices) |
                                      Utilisation(G::OptionsAnnee) | Utilisation(G::OptionsAnneePrecedente) |
                                      Utilisation(G::Cours);
  std::vector<Cardinal> Services, SousServices, Options, Cours, Utilisees;
  TUtilisationsMatiere Dernier = 0;
  for (Cardinal n : Selection) {
    Dernier = TMatiere::Utilisations(n, Genres);
    if (Dernier & Utilisation(G::Services)) Services.push_back(n);
    if (Dernier & Utilisation(G::SousServices)) SousServices.push_back(n);
    if (Dernier & (Utilisation(G::OptionsAnnee) | Utilisation(G::OptionsAnneePrecedente))) Options.push_back(n);
    if (Dernier & Utilisation(G::Cours)) Cours.push_back(n);
    if (Dernier) Utilisees.push_back(n);
  }
  const bool Plusieurs = Selection.size() > 1;
  std::vector<Cardinal> ASupprimer;
  std::string Texte;
  if (Services.empty() && SousServices.empty() && Cours.empty() && !Options.empty()) {
    // Used by options only: the user may delete them all the same.
    const bool AnneeEnCours = (Dernier & Utilisation(G::OptionsAnnee)) != 0;
    Texte = TraduireCle(Plusieurs ? "GrdMatiereCertainesUtilisees" : "GrdMatiereUtilisee") + " ";
    if (AnneeEnCours) Texte += "\r\n";
    Texte += TraduireCle("GrdMatiereDansLesOptions");
    if (!AnneeEnCours) Texte += " " + TraduireCle("GrdMatiereDeLAnneePrec");
    Texte += " !\r\n" + TraduireCle("GrdMatiereVoulezVousSupprimer") + "\r\n" + TraduireCle("GrdMatiereLaSelection");
    ASupprimer = Selection;
  } else if (!Utilisees.empty() && !Plusieurs) {
    std::vector<std::string> Raisons;
    if (!Services.empty()) Raisons.push_back(TraduireCle("GrdMatiereutiliseeDansLesServices"));
    if (!SousServices.empty())
      Raisons.push_back(TraduireCle(!Services.empty() ? "GrdMatiereutiliseeDansLesSousServices"
                                                      : "GrdMatiereUtiliseeDansSousServices"));
    if (!Options.empty())
      Raisons.push_back(TraduireCle(!Services.empty() || !SousServices.empty() ? "GrdMatiereUtiliseeDansLesOptions"
                                                                               : "GrdMatiereUtiliseeDansLesOptionsEleve"));
    if (!Cours.empty()) Raisons.push_back(Raisons.empty() ? "elle est utilisée dans des cours" : "dans des cours");
    Texte = TraduireCle("GrdMatiereCetteMatiereNePeutEtreSupprimeeCar") + " \r\n";
    for (std::size_t i = 0; i < Raisons.size(); ++i) Texte += (i ? ", " : "") + Raisons[i];
    DialogueMessage(TGenreDialogue::Information, Texte + ".");
    return false;
  } else if (!Utilisees.empty()) {
    struct TPhrase {
      const std::vector<Cardinal>* Liste;
      const char* Toutes;
      const char* Une;
      const char* Plusieurs;
      bool Cles;
    };
    const TPhrase Phrases[] = {
        {&Services, "GrdMatiereToutesUtiliseesDansServices", "GrdMatiereDEntreEllesUtiliseesDansServices",
         "GrdMatiereDEntreEllesSontUtiliseesDansServices", true},
        {&SousServices, "GrdMatiereToutesUtiliseesDansSousServices", "GrdMatiereDEntreEllesUtiliseesDansSousServices",
         "GrdMatiereDEntreEllesSontUtiliseesDansSousServices", true},
        {&Options, "GrdMatiereToutesUtiliseesDansOptions", "GrdMatiereDEntreEllesUtiliseesDansOptions",
         "GrdMatiereDEntreEllesSontUtiliseesDansOptions", true},
        {&Cours, "elles sont toutes utilisées dans des cours", "d'entre elles est utilisée dans des cours",
         "d'entre elles sont utilisées dans des cours", false},
    };
    Texte = TraduireCle("GrdMatieresNePeuventEtreSupprimeesCar") + "\r\n";
    bool Premiere = true;
    for (const TPhrase& P : Phrases) {
      if (P.Liste->empty()) continue;
      if (!Premiere) Texte += ",\r\n";
      Premiere = false;
      const auto Texte_ = [&](const char* C) { return P.Cles ? TraduireCle(C) : std::string(C); };
      if (P.Liste->size() == Selection.size())
        Texte += Texte_(P.Toutes);
      else
        Texte += std::to_string(P.Liste->size()) + " " + Texte_(P.Liste->size() == 1 ? P.Une : P.Plusieurs);
    }
    if (Utilisees.size() < Selection.size()) Texte += ".\r\n" + TraduireCle("GrdMatiereSupprimerLesAutres");
    for (Cardinal n : Selection)
      if (std::find(Utilisees.begin(), Utilisees.end(), n) == Utilisees.end()) ASupprimer.push_back(n);
  } else {
    Texte = TraduireCle("GrdMatiereConfirmerSuppressionSelection");
    ASupprimer = Selection;
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Texte, {}, TBoutonsDialogue::OuiNon) != ResultatOui) return false;
  if (TNetMatiere* T = matiere_detail::Table())
    for (Cardinal n : ASupprimer) PasserelleArticles().Supprimer(*T, n);
  std::vector<Cardinal> Gardees;
  for (Cardinal n : Selection)
    if (std::find(ASupprimer.begin(), ASupprimer.end(), n) == ASupprimer.end()) Gardees.push_back(n);
  Selection = Gardees;
  return true;
}

bool ParcourirMatieres(const std::function<bool()>& Rappel) { return TNetMatiere::Parcourir(Rappel); }

bool ParcourirMatieresAvecServices(const std::function<bool()>& Rappel) {
  return TNetMatiere::Parcourir([&] {
    const Cardinal n = XiNumeroCourant(TNetMatiere::Courant());
    return TMatiere::Utilisations(n, Utilisation(GenreUtilisationMatiere::Services)) != 0 && Rappel();
  });
}

bool ParcourirMatieresExtraites(const std::function<bool()>& Rappel) {
  grd::Xi<TypeMatiere> X = TNetMatiere::Courant();
  if (!X) return false;
  TNetMatiere::TCurseurGarde Garde;
  if (!XiAllerAPosition(X, 5, 2)) return false;
  bool Resultat = false;
  while (!Resultat && StatutXi > 0 && X->Extrait) {
    const Cardinal Present = XiNumeroCourant(X);
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, 5) + 1, 5);
    Resultat = Rappel();
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
  return Resultat;
}

bool ParcourirMatieresMetaMatiereCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeMetaMatiere> M = TNetMetaMatiere::Courant();
  if (!M || !XiNumeroCourant(M)) return false;
  TypeMatiere Groupe;
  Groupe.NumeroMetaMatiere = XiNumeroCourant(M);
  return TNetMatiere::Parcourir(Rappel, 4, &Groupe, 1);
}

void DefinirUtilisationsMatiere(TUtilisationsMatiereExternes Utilisations) {
  matiere_detail::Externes() = std::move(Utilisations);
}

void EnregistrerCrochetsMatiere() {
  EnregistrerCrochet("UtilisationsMatiere",
                     "tables/assessment (services, sous-services, options des élèves, historique)",
                     [] { return static_cast<bool>(matiere_detail::Externes()); });
}

}  // namespace grd
