#include "tables/assessment/subjects/MetaMatiere.h"

#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/TraductionIdents.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/subjects/Matiere.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"
#include "values/Version.h"

namespace grd {

const TMetaMatiereIntegree MetaMatieresIntegrees[NombreMetaMatieresIntegrees] = {
    {"FRANCAIS", "FRANCAIS"},
    {"MATHEMATIQUES", "MATHEMATIQUES"},
    {"LV1", "PREMIERE LANGUE VIVANTE"},
    {"SVT", "SCIENCES DE LA VIE ET DE LA TERRE"},
    {"PHYSIQUE-CHIMIE", "PHYSIQUE-CHIMIE"},
    {"EPS", "EDUCATION PHYSIQUE ET SPORTIVE"},
    {"ARTS PLASTIQUES", "ARTS PLASTIQUES"},
    {"EDUCATION MUSICALE", "EDUCATION MUSICALE"},
    {"TECHNOLOGIE", "TECHNOLOGIE"},
    {"LV2", "DEUXIEME LANGUE VIVANTE"},
    {"LATIN", "OPTION FACULTATIVE"},
    {"GREC", "OPTION FACULTATIVE"},
    {"LANGUE REGIONALE", "OPTION FACULTATIVE"},
    {"HISTOIRE-GEOGRAPHIE", "HISTOIRE-GEOGRAPHIE"},
    {"EDUCATION CIVIQUE", "EDUCATION CIVIQUE"},
    {"SCIENCES PHYSIQUES", "SCIENCES PHYSIQUES"},
    {"PREVENTION SANTE ENVIRONNEMENT", "PREVENTION SANTE ENVIRONNEMENT"},
    {"EDUCATION ARTISTIQUE", "EDUCATION ARTISTIQUE"},
    {"HIST-GEO-ED.CIVIQUE", "HISTOIRE GEOGRAPHIE - EDUCATION CIVIQUE"},
    {"ECONOMIE FAMILIALE ET SOCIALE", "ECONOMIE FAMILIALE ET SOCIALE"},
    {"EDUCATION SOCIO-CULTURELLE", "EDUCATION SOCIO-CULTURELLE"},
    {"SCIENCES BIOLOGIQUES", "SCIENCES BIOLOGIQUES"},
    {"SECT.TECHN.AGRIC.TERT.", "SECTEURS TECHNIQUES, AGRICOLES, ACTIV. TERTIAIRES"},
    {"DECOUV. PROFESSION. 6H", "DECOUVERTE PROFESSIONNELLE 6H"},
    {"DECOUV. PROFESSION. 3H", "OPTION FACULTATIVE"},
    {"VIE SCOLAIRE", "VIE SCOLAIRE"},
    {"B2I", "B2I"},
    {"NIVEAU A2 EN LANGUE ETRANGERE", "NIVEAU A2 EN LANGUE"},
    {"NIVEAU A2 EN LANGUE REGIONALE", "NIVEAU A2 EN LANGUE REGIONALE"},
    {"HISTOIRE DES ARTS", "OPTION FACULTATIVE"},
};

namespace {
namespace meta_matiere_detail {

constexpr const char* OptionFacultative = "OPTION FACULTATIVE";

TUtilisationMetaMatiere& Utilisation() {
  static TUtilisationMetaMatiere U;
  return U;
}

Cardinal ChercherDans(grd::Xi<TypeMetaMatiere> X, std::string_view Libelle) {
  TypeMetaMatiere Cle;
  Cle.Libelle.SetValeur(Libelle);
  return TNetMetaMatiere::ChercherParTexteDans(X, 2, Cle, [](const TypeMetaMatiere& M) { return M.Libelle.GetValeur(); });
}

// The label of built-in n (1 to 30).
const char* LibelleIntegre(Integer n) { return MetaMatieresIntegrees[n - 1].Libelle; }

bool LibelleEst(Cardinal Numero, std::string_view Libelle) {
  TypeMetaMatiere M;
  return TMetaMatiere::Lire(Numero, M) && !TUtilitaireChaine::ChainesDifferentes(M.Libelle.GetValeur(), Libelle);
}

TNetMetaMatiere* Table() {
  return dynamic_cast<TNetMetaMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "METAMATIERE"));
}

// The deletion of a list through the gateway, one article at a time, going
// on after a failure (as the service's deletion of an array does).
void SupprimerListe(const std::vector<Cardinal>& Liste) {
  if (TNetMetaMatiere* T = Table())
    for (Cardinal n : Liste) PasserelleArticles().Supprimer(*T, n);
}

// Every meta-subject's order := its position in key Cle.
void OrdonnerSelonCle(Integer Cle) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return;
  // Positions taken before any change: changing an order moves the article
  // in key 3.
  std::vector<std::pair<Cardinal, Cardinal>> Ordres;
  TNetMetaMatiere::Parcourir([&] {
    Ordres.emplace_back(XiNumeroCourant(X), XiPositionDeNumero(X, XiNumeroCourant(X), Cle));
    return false;
  });
  TNetMetaMatiere::TCurseurGarde Garde;
  for (const auto& [Numero, Ordre] : Ordres)
    if (XiAllerANumero(X, Numero)) DefinirOrdreMetaMatiereCourante(Ordre);
}

// The upgrade of built-in n (1 to 30) found by its exact label: its long
// label and not deletable, through the gateway; with SeulementSupprimable
// only a meta-subject still deletable.
void RendreIntegre(Integer n, bool SeulementSupprimable) {
  TNetMetaMatiere* T = Table();
  if (!T) return;
  TNetMetaMatiere::TCurseurGarde Garde;
  if (!ChercherMetaMatiereParLibelle(LibelleIntegre(n))) return;
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (SeulementSupprimable && X->Supprimable == 0) return;
  TypeMetaMatiere M = *X;
  M.LibelleLong.SetValeur(MetaMatieresIntegrees[n - 1].LibelleLong);
  M.Supprimable = 0;
  PasserelleArticles().Modifier(*T, XiNumeroCourant(X), &M);
}

}  // namespace meta_matiere_detail
}  // namespace

const TDeclarationTable& TNetMetaMatiere::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeMetaMatiere;
    TDeclarationTable D("METAMATIERE", ".MTM", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Supprimable))
        .Champ(GRD_CHAMP(T, Couleur))
        .Absent(GRD_CHAMP(T, Ordre))
        .Absent(GRD_CHAMP(T, Selectionnee))
        .Taille(TailleMetaMatiereStockee);
    D.Avant(11, 0, 0, &TNetMetaMatiereAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Ansi(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Supprimable))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, Couleur))
        .Absent(GRD_CHAMP(T, Ordre))
        .Absent(GRD_CHAMP(T, Selectionnee))
        .Taille(92);
    D.Avant(11, 0, 0, &TNetMetaMatiereCarnelisAvant11_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Ansi(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Supprimable))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, Couleur))
        .Champ(GRD_CHAMP(T, Ordre))
        .Champ(GRD_CHAMP(T, Selectionnee))
        .Sauter(3)
        .Taille(100);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Ordre), ComparerCardinal).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetMetaMatiere::CreerArticlesParDefaut() {
  grd::Xi<TypeMetaMatiere> X = Handle();
  if (!X) return;
  for (const TMetaMatiereIntegree& I : MetaMatieresIntegrees) {
    if (meta_matiere_detail::ChercherDans(X, I.Libelle)) continue;
    TypeMetaMatiere M;
    TMetaMatiere::Initialiser(M);
    M.Libelle.SetValeur(I.Libelle);
    M.LibelleLong.SetValeur(I.LibelleLong);
    M.Supprimable = 0;
    PasserelleArticles().Creer(*this, &M);
  }
}

bool TNetMetaMatiere::EstArticleParDefaut(const void* Article) {
  return TMetaMatiere::EstArticleParDefaut(*static_cast<const TypeMetaMatiere*>(Article));
}

bool TNetMetaMatiere::EstNumeroParDefaut(Cardinal Numero) {
  TypeMetaMatiere M;
  return XiLireArticle(Handle(), Numero, &M) && EstArticleParDefaut(&M);
}

IPtr<IResultat> TNetMetaMatiere::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeMetaMatiere*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = meta_matiere_detail::ChercherDans(Handle(), Autre.Libelle.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetMetaMatiere::ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) {
  const auto& A = *static_cast<const TypeMetaMatiere*>(static_cast<const TArticleDansBase*>(Paire1)->Article);
  const auto& B = *static_cast<const TypeMetaMatiere*>(static_cast<const TArticleDansBase*>(Paire2)->Article);
  Erreur = nullptr;
  if (TUtilitaireChaine::ChainesDifferentes(A.Libelle.GetValeur(), B.Libelle.GetValeur()))
    Erreur = IPtr<IResultat>(grd::Creer<TErreur>("Les MetaMatiere sont différentes"));
}

void TNetMetaMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                      const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeMetaMatiere*>(Enregistrement);
    Cardinal Trouve = meta_matiere_detail::ChercherDans(Handle(), Source.Libelle.GetValeur());
    if (!Trouve) {
      TypeMetaMatiere M;
      TMetaMatiere::Initialiser(M);
      M.Libelle = Source.Libelle;
      M.LibelleLong = Source.LibelleLong;
      M.Supprimable = Source.Supprimable;
      if (!PasserelleArticles().Creer(*this, &M)) {
        Resultat = ErreurImport(("Echec de création de la méta-matière " + M.Libelle.GetValeur()).c_str());
        return;
      }
      Trouve = XiNumeroCourant(Handle());
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- TMetaMatiere

Cardinal TMetaMatiere::ChercherParLibelle(std::string_view Libelle) {
  return meta_matiere_detail::ChercherDans(TNetMetaMatiere::Courant(), Libelle);
}

Cardinal TMetaMatiere::ChercherParLibelleDansBase(Integer Base, std::string_view Libelle) {
  return meta_matiere_detail::ChercherDans(TNetMetaMatiere::CourantDansBase(Base), Libelle);
}

void TMetaMatiere::Initialiser(TypeMetaMatiere& Article) {
  Article = TypeMetaMatiere{};
  Article.Ordre = OrdreMetaMatiereAucun;
  Article.Selectionnee = 1;
  Article.Supprimable = 1;
  Article.Couleur = 0xFFFF;
}

bool TMetaMatiere::EstUtiliseeParMatiere(Cardinal Numero) {
  std::vector<Cardinal> Liste;
  ListerMatieresDeMetaMatiere(Numero, Liste);
  return Numero != 0 && !Liste.empty();
}

bool TMetaMatiere::EstLV1(Cardinal Numero) { return meta_matiere_detail::LibelleEst(Numero, "LV1"); }
bool TMetaMatiere::EstLV2(Cardinal Numero) { return meta_matiere_detail::LibelleEst(Numero, "LV2"); }
bool TMetaMatiere::EstHistoireDesArts(Cardinal Numero) {
  return meta_matiere_detail::LibelleEst(Numero, meta_matiere_detail::LibelleIntegre(30));
}
bool TMetaMatiere::EstNiveauA2LangueRegionale(Cardinal Numero) {
  return meta_matiere_detail::LibelleEst(Numero, meta_matiere_detail::LibelleIntegre(29));
}
Cardinal TMetaMatiere::NumeroHistoireDesArts() { return ChercherParLibelle(meta_matiere_detail::LibelleIntegre(30)); }

void TMetaMatiere::ListerSupportsHistoireDesArts(std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (Integer n : {7, 19, 14}) Liste.push_back(ChercherParLibelle(meta_matiere_detail::LibelleIntegre(n)));
}

// ---- Unit routines

void SauverPointeurMetaMatiere() { TNetMetaMatiere::SauverPointeur(); }
void RestaurerPointeurMetaMatiere() { TNetMetaMatiere::RestaurerPointeur(); }
void InitialiserArticleMetaMatiere(TypeMetaMatiere& Article) { TMetaMatiere::Initialiser(Article); }

bool AllerAIdentMetaMatiere(Cardinal Ident) { return TNetMetaMatiere::ChercherParIdent(Ident); }

bool ChercherMetaMatiereParLibelle(std::string_view Libelle) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return false;
  X->Libelle.SetValeur(Libelle);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool EstMetaMatiereExistante(Cardinal Numero) { return TNetMetaMatiere::Existe(Numero); }

std::string LibelleCourtMetaMatiereCourante() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  return X ? X->Libelle.GetValeur() : std::string();
}

std::string LibelleCourtMetaMatiere(Cardinal Numero) {
  TypeMetaMatiere M;
  return TMetaMatiere::Lire(Numero, M) ? M.Libelle.GetValeur() : std::string();
}

std::string LibelleMetaMatiereCourante(bool AvecComplement) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return {};
  std::string Texte = X->LibelleLong.GetValeur();
  if (AvecComplement && Texte == meta_matiere_detail::OptionFacultative) Texte += " " + X->Libelle.GetValeur();
  return Texte;
}

Cardinal CouleurMetaMatiereCourante() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  return X ? X->Couleur : 0;
}

bool EstMetaMatiereCouranteUtilisee() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return false;
  const Cardinal Numero = XiNumeroCourant(X);
  if (!Numero) return false;
  if (TMetaMatiere::EstUtiliseeParMatiere(Numero)) return true;
  const auto& U = meta_matiere_detail::Utilisation();
  return U && U(Numero);
}

bool EstMetaMatiereCouranteNonSupprimable() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  return !X || X->Supprimable == 0 || EstMetaMatiereCouranteUtilisee();
}

bool EstMetaMatiereNonSupprimable(Cardinal Numero) {
  TNetMetaMatiere::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetMetaMatiere::Courant(), Numero)) return true;
  return EstMetaMatiereCouranteNonSupprimable();
}

void SupprimerMetaMatieresInutilisees() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return;
  std::vector<Cardinal> Liste;
  TNetMetaMatiere::Parcourir(
      [&] {
        if (X->Supprimable && !EstMetaMatiereCouranteUtilisee()) Liste.push_back(XiNumeroCourant(X));
        return false;
      },
      1);
  meta_matiere_detail::SupprimerListe(Liste);
}

bool SupprimerMetaMatieresAvecConfirmation(std::vector<Cardinal>& Selection) {
  if (Selection.empty()) return false;
  std::vector<Cardinal> ASupprimer;
  std::size_t NonSupprimables = 0;
  for (Cardinal n : Selection) {
    if (EstMetaMatiereNonSupprimable(n))
      ++NonSupprimables;
    else
      ASupprimer.push_back(n);
  }
  if (ASupprimer.empty()) {
    DialogueMessage(TGenreDialogue::Information,
                    TraduireCle(Selection.size() == 1 ? "GrdMetaMatierePasSupprimeeCarUtilisee"
                                                      : "GrdMetaMatierePasSupprimeeCarUtilisees"));
    return false;
  }
  std::string Question;
  if (NonSupprimables == 0) {
    Question = TraduireCle("GrdMetaMatiereConfirmerSuppressionSelection");
  } else {
    Question = std::to_string(NonSupprimables) + " " + TraduireCle("GrdMetaMatiereEquivalence") + " " +
               TraduireCle(NonSupprimables == 1 ? "GrdMetaMatiereEquivalenceNonSupprimee"
                                                : "GrdMetaMatiereEquivalencesNonSupprimees") +
               "\r\n" + TraduireCle("GrdMetaMatiereSupprimerResteSelection");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  meta_matiere_detail::SupprimerListe(ASupprimer);
  Selection = ASupprimer;
  return true;
}

bool DefinirOrdreMetaMatiereCourante(Cardinal Ordre) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Ordre = Ordre;
  XiModifier(X);
  return StatutXi == 0;
}

bool DefinirSelectionMetaMatiereCourante(Byte Valeur) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Selectionnee = Valeur;
  XiModifier(X);
  return StatutXi == 0;
}

bool AucunOrdreMetaMatiere() {
  return !TNetMetaMatiere::Parcourir([] { return TNetMetaMatiere::Courant()->Ordre != OrdreMetaMatiereAucun; });
}

bool OrdresMetaMatieresNuls() {
  return !TNetMetaMatiere::Parcourir([] { return TNetMetaMatiere::Courant()->Ordre != 0; });
}

bool OrdresMetaMatieresEnDouble() {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return false;
  TNetMetaMatiere::TCurseurGarde Garde;
  Cardinal Precedent = 0;
  XiPremier(X, 3);
  while (StatutXi > 0) {
    const Cardinal Ordre = X->Ordre;
    if (Ordre == Precedent) return true;
    // An order "none" ends the walk (the later ones have none either).
    if (Ordre == OrdreMetaMatiereAucun) return false;
    Precedent = Ordre;
    XiSuivant(X, 3);
  }
  return false;
}

void InitialiserOrdreMetaMatieres() {
  if (AucunOrdreMetaMatiere()) {
    meta_matiere_detail::OrdonnerSelonCle(2);
    return;
  }
  // The meta-subjects without order follow the ordered ones.
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  std::vector<std::pair<Cardinal, Cardinal>> Ordres;
  ParcourirMetaMatieresParOrdre(
      [&] {
        Ordres.emplace_back(XiNumeroCourant(X), XiPositionDeNumero(X, XiNumeroCourant(X), 3));
        return false;
      },
      OrdreMetaMatiereAucun, OrdreMetaMatiereAucun);
  TNetMetaMatiere::TCurseurGarde Garde;
  for (const auto& [Numero, Ordre] : Ordres)
    if (XiAllerANumero(X, Numero)) DefinirOrdreMetaMatiereCourante(Ordre);
}

void InitialiserOrdreMetaMatieresParLibelle() {
  if (OrdresMetaMatieresNuls()) meta_matiere_detail::OrdonnerSelonCle(2);
}

bool ExisteMetaMatiereSelectionnee() {
  return TNetMetaMatiere::Parcourir([] { return TNetMetaMatiere::Courant()->Selectionnee != 0; });
}

void SelectionnerToutesMetaMatieres() {
  TNetMetaMatiere::Parcourir([] { return DefinirSelectionMetaMatiereCourante(1), false; });
}

void InitialiserSelectionMetaMatieres() {
  if (!ExisteMetaMatiereSelectionnee()) SelectionnerToutesMetaMatieres();
}

bool MettreAJourMetaMatieresApresLecture(const TypeVersion& VersionLue, bool EnConversion) {
  if (!TNetMetaMatiere::Courant()) return true;
  if (EnConversion && OrdresMetaMatieresEnDouble()) meta_matiere_detail::OrdonnerSelonCle(2);
  // The headings that became built-in, by the version that made them so.
  struct TEtape {
    Cardinal V[4];
    std::vector<Integer> Integrees;
    bool SeulementSupprimable;
  };
  static const TEtape Etapes[] = {
      {{8, 0, 0, 15}, {26}, false},
      {{9, 0, 1, 0}, {27, 28}, false},
      {{11, 0, 1, 0}, {29, 30, 17}, true},
  };
  for (const TEtape& E : Etapes) {
    if (!VersionInferieureNumeros(VersionLue, E.V[0], E.V[1], E.V[2], E.V[3], 4)) continue;
    for (Integer n : E.Integrees) meta_matiere_detail::RendreIntegre(n, E.SeulementSupprimable);
  }
  return true;
}

bool ParcourirMetaMatieres(const std::function<bool()>& Rappel) { return TNetMetaMatiere::Parcourir(Rappel); }

bool ParcourirMetaMatieresParOrdre(const std::function<bool()>& Rappel, Cardinal De, Cardinal A) {
  grd::Xi<TypeMetaMatiere> X = TNetMetaMatiere::Courant();
  if (!X) return false;
  TNetMetaMatiere::TCurseurGarde Garde;
  X->Ordre = De;
  X->Libelle.SetValeur("");
  XiChercher(X, 3);
  bool Resultat = false;
  while (!Resultat && StatutXi > 0 && X->Ordre <= A) {
    const Cardinal Present = XiNumeroCourant(X);
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, 3) + 1, 3);
    Resultat = Rappel();
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
  return Resultat;
}

void DefinirUtilisationMetaMatiere(TUtilisationMetaMatiere Utilisation) {
  meta_matiere_detail::Utilisation() = std::move(Utilisation);
}

void EnregistrerCrochetsMetaMatiere() {
  EnregistrerCrochet("UtilisationMetaMatiere", "tables/assessment (historique, examens, appréciations annuelles)",
                     [] { return static_cast<bool>(meta_matiere_detail::Utilisation()); });
}

}  // namespace grd
