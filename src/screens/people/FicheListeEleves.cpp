#include "screens/people/FicheListeEleves.h"

#include <QResizeEvent>

#include <algorithm>
#include <memory>

#include "engine/AccesXi.h"
#include "tables/people/Eleve.h"
#include "ui/controls/ListeTriable.h"
#include "ui/controls/Panneau.h"
#include "ui/framework/BullesCellules.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/ColonnesClientGraphique.h"
#include "ui/framework/DispositionColonnes.h"
#include "ui/framework/InfosColonne.h"
#include "ui/framework/Sections.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controles.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace liste_eleves_detail {

// Where a column is declared: in every section; only in RESSOURCES,
// COURRIER and INFIRMERIE; the same and not for a teacher; RESSOURCES only
// and not for a teacher.
enum class TQuand : Byte { Toutes, Identite, IdentiteNonProf, RessourcesNonProf };
// How a cell's background is greyed: never; when not selected outside
// COURRIER; for a historical student; when the user may not edit.
enum class TGris : Byte { Jamais, HorsCourrier, Historique, NonModifiable };

struct TColonneEleveDeclaree {
  const char* Nom;
  TQuand Quand;
  int Largeur;
  const char* Bulle;
  TGris Gris;
};

// The student list's columns in their order of declaration.
constexpr TColonneEleveDeclaree ColonnesDeclarees[] = {
    {"ColEleveNom", TQuand::Toutes, 90, "EcnEleveHintNomEleve", TGris::Jamais},
    {"ColElevePrenom", TQuand::Toutes, 90, "EcnEleveHintPrenomEleve", TGris::Jamais},
    {"ColElevePrenom2", TQuand::Toutes, 90, "EcnEleveHintPrenomEleve", TGris::Jamais},
    {"ColElevePrenom3", TQuand::Toutes, 90, "EcnEleveHintPrenomEleve", TGris::Jamais},
    {"ColEleveJeuCoeff", TQuand::Toutes, 90, "", TGris::HorsCourrier},
    {"ColEleveClasse", TQuand::Toutes, 90, "", TGris::Historique},
    {"ColEleveLogin", TQuand::Toutes, 20, "", TGris::Jamais},
    {"ColEleveMotDePasse", TQuand::Toutes, 20, "", TGris::Jamais},
    {"ColEleveLoginENT", TQuand::Toutes, 20, "", TGris::Jamais},
    {"ColEleveNaissance", TQuand::Identite, 90, "", TGris::Jamais},
    {"ColEleveLieu", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveNation", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveSexe", TQuand::Identite, 90, "EcnEleveHintSexe", TGris::Jamais},
    {"ColEleveAdresse1", TQuand::Identite, 90, "EcnEleveHintAdresse", TGris::Jamais},
    {"ColEleveAdresse2", TQuand::Identite, 90, "EcnEleveHintAdresse", TGris::Jamais},
    {"ColEleveAdresse3", TQuand::Identite, 90, "EcnEleveHintAdresse", TGris::Jamais},
    {"ColEleveAdresse4", TQuand::Identite, 90, "EcnEleveHintAdresse", TGris::Jamais},
    {"ColEleveCodePostal", TQuand::Identite, 90, "EcnEleveHintCodePostal", TGris::Jamais},
    {"ColEleveVille", TQuand::Identite, 90, "EcnEleveHintVille", TGris::Jamais},
    {"ColElevePays", TQuand::Identite, 90, "EcnEleveHintPays", TGris::Jamais},
    {"ColEleveEmail", TQuand::Identite, 90, "EcnEleveHintEmail", TGris::Jamais},
    {"ColELeveTelPort", TQuand::Identite, 90, "EcnEleveHintTelPort", TGris::Jamais},
    {"ColEleveSmsAutorise", TQuand::Identite, 90, "EcnEleveHintSmsAutorise", TGris::Jamais},
    {"ColEleveEmailAutorise", TQuand::Identite, 90, "EcnEleveHintEmailAutorise", TGris::Jamais},
    {"ColEleveMajeur", TQuand::IdentiteNonProf, 90, "EcnEleveIndiqueMajeur", TGris::HorsCourrier},
    {"ColEleveNoNation", TQuand::IdentiteNonProf, 90, "EcnEleveHintNumNationalEleve", TGris::NonModifiable},
    {"ColEleveFamille", TQuand::RessourcesNonProf, 20, "EcnEleveHintFamille", TGris::Jamais},
    {"ColEleveDateEntree", TQuand::IdentiteNonProf, 90, "EcnEleveHintDateEntreeEleve", TGris::HorsCourrier},
    {"ColEleveDateSortie", TQuand::IdentiteNonProf, 90, "EcnEleveHintDateSortieEleve", TGris::HorsCourrier},
    {"ColEleveEtbPrece", TQuand::IdentiteNonProf, 90, "EcnEleveHintDernEtabEleve", TGris::Jamais},
    {"ColEleveDernEtb", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveFormation", TQuand::Identite, 90, "", TGris::HorsCourrier},
    {"ColEleveRedoubl", TQuand::IdentiteNonProf, 90, "EcnEleveIndiqueRedoublant", TGris::HorsCourrier},
    {"ColEleveOptions", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption1", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption2", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption3", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption4", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption5", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveOption6", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveGroupes", TQuand::IdentiteNonProf, 90, "", TGris::HorsCourrier},
    {"ColEleveQualite", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveStatut", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveExamenScolaire", TQuand::IdentiteNonProf, 90, "", TGris::Jamais},
    {"ColEleveDernForma", TQuand::Identite, 90, "", TGris::HorsCourrier},
    {"ColEleveDernClasse", TQuand::Identite, 90, "", TGris::HorsCourrier},
    {"ColEleveCertifSecurite", TQuand::Toutes, 90, "EcnEleveHintCertifSecurite", TGris::Jamais},
    {"ColEleveAFPS", TQuand::Toutes, 90, "EcnEleveHintAFPS", TGris::Jamais},
};

constexpr ihm::TColor Blanc = 0xFFFFFF, Noir = 0x000000, Rouge = 0x0000FF, Bleu = 0xFF0000;
constexpr ihm::TColor Jaune = 0x00FFFF, VertInfirmerie = 0x339900;

std::unique_ptr<TFicheListeEleves>& Instance() {
  static std::unique_ptr<TFicheListeEleves> F;
  return F;
}

bool SectionIdentite() {
  const Byte S = SectionCourante();
  return S == SectionRessources || S == SectionCourrier || S == SectionInfirmerie;
}

bool Professeur() { return CrochetsListeEleves().Professeur && CrochetsListeEleves().Professeur(); }
bool Modifiable() {
  return CrochetsListeEleves().ModificationAutorisee && CrochetsListeEleves().ModificationAutorisee();
}
Byte IndiceLargeur() { return CrochetsListeEleves().IndiceLargeur ? CrochetsListeEleves().IndiceLargeur() : 3; }
TDateTime Maintenant() {
  return CrochetsListeEleves().Maintenant ? CrochetsListeEleves().Maintenant() : grd::Maintenant();
}

bool Declaree(const TColonneEleveDeclaree& C) {
  switch (C.Quand) {
    case TQuand::Toutes: return true;
    case TQuand::Identite: return SectionIdentite();
    case TQuand::IdentiteNonProf: return SectionIdentite() && !Professeur();
    case TQuand::RessourcesNonProf: return SectionCourante() == SectionRessources && !Professeur();
  }
  return false;
}

std::string DateCourte(TDateTime Date) { return Date > 0 ? FormaterDateHeure("dd/mm/yyyy", Date) : std::string(); }

// The text a cell shows.
std::string TexteCellule(std::string_view Nom, const TEleveAffiche& E) {
  const Integer Code = IndiceColonneEleve(Nom);
  switch (Code) {
    case 3: return E.Nom;
    case 4: return E.Prenom;
    case 5: return E.Prenom2;
    case 6: return E.Prenom3;
    case 7: return DateCourte(E.Naissance);
    case 8: return TraduireCle(E.Sexe ? "EcnEleveF" : "EcnEleveM");
    case 9: case 10: case 11: case 12: return E.Adresses[static_cast<std::size_t>(Code - 9)];
    case 13: return E.CodePostal;
    case 14: return E.Ville;
    case 15: return E.Pays;
    case 16: return E.Email;
    case 17: return TexteTelPortGroupe(E.TelPort);
    case 20: return E.Classe;
    case 21: return E.Login;
    case 22: return E.MasquerMDP ? std::string("*****") : E.MotDePasse;
    case 23: return E.LoginENT;
    case 24: return E.LieuSeul;
    case 25: return E.Nation;
    case 26: return EstEleveMajeur(E.Naissance, Maintenant()) ? TraduireCle("EcnEleveMajeur") : std::string();
    case 29: return E.NoNation;
    case 30: return DateCourte(E.DateEntree);
    case 31: return DateCourte(E.DateSortie);
    case 32: return E.DernEtb;
    case 33: return E.EtbPrece;
    case 34: return E.Formation;
    case 35: return E.Redoublant ? TraduireCle("EcnEleveRedoublant") : std::string();
    case 36: return E.Groupes;
    case 37: return TexteOptionsEleve(E.Options);
    case 38: case 39: case 40: case 41: case 42: case 43: return E.Options[static_cast<std::size_t>(Code - 38)];
    case 44: return E.Qualite;
    case 45: return E.Statut;
    case 46: return E.DernForma;
    case 47: return E.DernClasse;
    case 82: return E.JeuCoeff;
    case 92: return E.CertifSecurite;
    case 93: return E.ExamenScolaire;
    case 95: return E.Famille;
    default: return {};
  }
}

// One column of the student list: its title from the stored definition,
// its cell from the student of the row being drawn.
class TColonneListeEleves : public TInfoColonneGRDClientGraphique {
 public:
  TColonneListeEleves(TFicheListeEleves& Fiche, const TColonneEleveDeclaree& D)
      : TInfoColonneGRDClientGraphique(D.Nom, D.Largeur, std::string()), FFiche(Fiche), FDeclaration(D) {}

  void DessinerTitre(int, int, const ihm::TRect& Rect, controls::TListTmxDrawState) override {
    if (!TrouverInfosColonne(NumeroListeEleves, FDeclaration.Nom)) return;
    const TypeInfosColonne Definition = *InfosColonne;
    DessinerTitreColonne(Rect, Definition);
  }

  void DessinerCellule(int ACol, int ARow, const ihm::TRect& Rect, controls::TListTmxDrawState Etat) override {
    InfosDessin I;
    PreparerInfosDessin(I, ACol, Etat, Rect, ARow);
    const bool Selectionnee = Etat & controls::gdSelected;
    const TEleveAffiche& E = FFiche.EleveCourant;
    bool Grise = false;
    switch (FDeclaration.Gris) {
      case TGris::Jamais: break;
      case TGris::HorsCourrier: Grise = SectionCourante() != SectionCourrier; break;
      case TGris::Historique: Grise = FFiche.EleveCourantHistorique; break;
      case TGris::NonModifiable: Grise = !Modifiable(); break;
    }
    const Integer Code = IndiceColonneEleve(FDeclaration.Nom);
    if (Code == 18) {  // the SMS consent: a check mark, greyed without a mobile number
      DessinerCocheSi(I, E.TelPort.empty(), E.SmsAutorise);
      return;
    }
    if (Code == 94) {
      DessinerCocheSi(I, false, E.TitulaireAFPS);
      return;
    }
    if (Code == 19) {  // the e-mail consent shows nothing
      EcrireTexteCellule(I, false, ihm::DT_LEFT, std::string());
      return;
    }
    ihm::TColor Couleur = Selectionnee ? Blanc : Noir;
    if (Code == 3 && !Selectionnee)
      Couleur = FFiche.EleveCourantHistorique ? Bleu : (FFiche.EleveCourantAvecClasse ? Noir : Rouge);
    EcrireTexteCelluleCouleur(I, Grise, ihm::DT_LEFT, TexteCellule(FDeclaration.Nom, E), true, Couleur);
  }

  std::string Bulle;

 private:
  TFicheListeEleves& FFiche;
  const TColonneEleveDeclaree& FDeclaration;
};

Byte CodeColonne(const std::string& Nom) {
  return Nom.empty() ? Byte(0) : static_cast<Byte>(IndiceColonneEleve(Nom));
}

// Whether a sort code has a sort text (it depends on the code only).
bool CodeTriValide(Byte Code) {
  std::string Cle;
  return TexteTriEleve(Code, TEleveAffiche{}, Cle);
}

void Informer(const std::string& Texte) {
  if (CrochetsListeEleves().Informer)
    CrochetsListeEleves().Informer(Texte);
  else
    DialogueMessage(TGenreDialogue::Information, Texte);
}

TLigneListeRessources& LigneEleves() { return TableListesRessources()[ListeEleves]; }

}  // namespace liste_eleves_detail
}  // namespace

TCrochetsListeEleves& CrochetsListeEleves() {
  static TCrochetsListeEleves C;
  return C;
}

// ---- The form

TFicheListeEleves::TFicheListeEleves() {
  setObjectName("FicheListeEleves");
  QFont Police("Arial");
  Police.setPixelSize(13);
  setFont(Police);
  PanelFenetreEleves = new ihm::Panel(this);
  PanelFenetreEleves->setObjectName("PanelFenetreEleves");
  PanelFenetreEleves->SetBevelOuter(ihm::TBevelCut::bvNone);
  PanelFenetreEleves->SetBevelWidth(2);
  PanelListeEleves = new ihm::Panel(PanelFenetreEleves);
  PanelListeEleves->setObjectName("PanelListeEleves");
  ListeEleves = new controls::TTmxSortedStringList(PanelListeEleves);
  ListeEleves->setObjectName("ListeEleves");
  ListeEleves->SetFixedCols(0);
  ListeEleves->SetNombreTris(2);
  ListeEleves->SetTmxOptions(controls::AvecMultiSelec);
  ListeEleves->Liste()->SetDefaultRowHeight(19);
  ListeEleves->Liste()->SetOptions(controls::goFixedVertLine | controls::goFixedHorzLine | controls::goVertLine |
                                   controls::goHorzLine | controls::goRangeSelect | controls::goColSizing |
                                   controls::goColMoving | controls::goThumbTracking);
  PanelTitreEleves = new ihm::Panel(this);
  PanelTitreEleves->setObjectName("PanelTitreEleves");
  PanelTitreEleves->SetBevelOuter(ihm::TBevelCut::bvNone);
  PanelTitreEleves->SetBounds(0, 0, 200, 24);
  TitreSelectionListeEleves = new ihm::Label(PanelTitreEleves);
  TitreSelectionListeEleves->setObjectName("TitreSelectionListeEleves");
  TitreSelectionListeEleves->SetAutoSize(false);
  TitreSelectionListeEleves->SetAlignment(ihm::TAlignment::taCenter);
  TitreSelectionListeEleves->SetColor(ihm::clHighlight);
  TitreSelectionListeEleves->SetFontColor(ihm::clHighlightText);
  TitreSelectionListeEleves->SetFontBold(true);
  TitreSelectionListeEleves->SetCaption("0");
  SButtonEditerColonnesEleves = new ihm::Button(PanelTitreEleves);
  SButtonEditerColonnesEleves->setObjectName("SButtonEditerColonnesEleves");
  SButtonEditerColonnesEleves->SetHint(TraduireCle("EcnEleveHintPersonnaliserCol"));
  // The column chooser has no screen yet: the button stays, disabled.
  SButtonEditerColonnesEleves->SetEnabled(false);
  TitreListeEleves = new ihm::Panel(PanelTitreEleves);
  TitreListeEleves->setObjectName("TitreListeEleves");
  TitreListeEleves->SetColor(liste_eleves_detail::Jaune);
  LabelEleves = new ihm::Label(TitreListeEleves);
  LabelEleves->setObjectName("LabelEleves");
  LabelEleves->SetAutoSize(false);
  LabelEleves->SetAlignment(ihm::TAlignment::taCenter);
  LabelEleves->SetFontBold(true);
  LabelEleves->SetCaption("Elèves");

  controls::TTmxSortedStringList* L = ListeEleves;
  L->SurAccederAuPremier = [this](QObject*, const controls::TListCoord& C) {
    return AllerALigne(C.Y - ListeEleves->FixedRows() + 1);
  };
  L->SurAvancer = L->SurAccederAuPremier;
  L->SurSelection = [](QObject*) { AppliquerSelectionListeEleves(); };
  L->SurAfficherInfos = [](QObject*) { MettreAJourTitreListeEleves(); };
  L->SurTrierColonnes = [this](QObject*, controls::TypeTrisChanges) { SurTrierColonnes(); };
  L->OnColumnMoved = [this](QObject*, int, int) { SurColonneDeplacee(); };
  L->SurTailleColonneChangee = [this](QObject*, int Numero) { SurTailleColonneChangee(Numero); };
  L->SurParseur = [this](QObject*, const std::string& T) { return SurParseur(T); };
  L->SurAccederInfoFantome = [this](QObject*, int, int) { return TexteFantome(); };
  L->Liste()->setMouseTracking(true);
  L->Liste()->OnMouseMove = [this](QObject*, ihm::TShiftState, int X, int Y) {
    AfficherBulleCelluleTronquee(ListeEleves, X, Y, [this](int Colonne, int Ligne, std::string& Nom) {
      Nom = ListeEleves->NomColonneAffichee(Colonne);
      ListeEleves->Liste()->Hint = InfoBulleCelluleEleve(Nom, Ligne);
    });
  };
  PanelTitreEleves->hide();
  PanelFenetreEleves->hide();
}

TFicheListeEleves::~TFicheListeEleves() {
  // Panels still lent to another window go with the form: their columns
  // draw from it.
  if (PanelFenetreEleves && PanelFenetreEleves->parentWidget() != this) delete PanelFenetreEleves.data();
  if (PanelTitreEleves && PanelTitreEleves->parentWidget() != this) delete PanelTitreEleves.data();
  LibererListeAffichage(ListeAffichageEleves);
}

void TFicheListeEleves::resizeEvent(QResizeEvent* E) { ihm::Fiche::resizeEvent(E); }

int TFicheListeEleves::LigneEleve(Cardinal Numero) const {
  if (!ListeAffichageEleves || Numero == 0) return 0;
  TypeAffichage Cherche;
  Cherche.Element = Numero;
  const Cardinal n = XiTrouverNumero(ListeAffichageEleves, CleAffichageElement, &Cherche);
  return n == 0 ? 0 : static_cast<int>(XiPositionDeNumero(ListeAffichageEleves, n, CleAffichageTri));
}

Cardinal TFicheListeEleves::EleveDeLigne(int Ligne) const {
  if (!ListeAffichageEleves || Ligne <= 0) return 0;
  TypeAffichage R;
  if (!XiLireALaPosition(ListeAffichageEleves, CleAffichageTri, static_cast<Cardinal>(Ligne), &R)) return 0;
  return R.Element;
}

bool TFicheListeEleves::LireEleve(Cardinal Numero, TEleveAffiche& A, bool& Historique, bool& AvecClasse) const {
  A = TEleveAffiche{};
  Historique = AvecClasse = false;
  TypeEleve E;
  if (!TNetEleve::Courant() || !TNetEleve::Lire(Numero, E)) return false;
  A.Nom = E.Nom.GetValeur();
  A.Prenom = E.Prenom.GetValeur();
  A.Prenom2 = E.Prenom2.GetValeur();
  A.Prenom3 = E.Prenom3.GetValeur();
  A.Naissance = E.InfoNaissance.Date;
  A.Sexe = E.InfoNaissance.Sexe != 0;
  A.Adresses = {E.Adresse1.GetValeur(), E.Adresse2.GetValeur(), E.Adresse3.GetValeur(), E.Adresse4.GetValeur()};
  A.CodePostal = E.CodePostal.GetValeur();
  A.Ville = E.Ville.GetValeur();
  A.Email = E.Email.GetValeur();
  A.TelPort = E.TelephonePortable.Numero.GetValeur();
  A.SmsAutorise = E.SMSAutorise != 0;
  A.MasquerMDP = E.MasquerMDP != 0;
  A.NoNation = E.NumeroNational.GetValeur();
  A.DateEntree = E.DateEntreeEtablissement;
  A.DateSortie = E.DateSortieEtablissement;
  A.Redoublant = E.InfoAnnees[IA_Encours].Redoublant != 0;
  A.TitulaireAFPS = E.TitulaireAFPS == 1;
  Historique = E.Historique != 0;
  if (CrochetsListeEleves().Completer) AvecClasse = CrochetsListeEleves().Completer(Numero, E, A);
  return true;
}

bool TFicheListeEleves::AllerALigne(int Ligne) {
  const Cardinal Numero = EleveDeLigne(Ligne);
  if (Numero == 0) return false;
  if (Numero != NumeroCourant) {
    NumeroCourant = Numero;
    LireEleve(Numero, EleveCourant, EleveCourantHistorique, EleveCourantAvecClasse);
  }
  return true;
}

void TFicheListeEleves::SurTrierColonnes() {
  NomColonneTri1 = ListeEleves->NomColonneTri(1);
  NomColonneTri2 = ListeEleves->NomColonneTri(2);
  std::vector<Cardinal> Selection;
  LireSelectionListeEleves(Selection);
  RecalculerClesTriListeEleves();
  ListeEleves->InitialiserLignes(static_cast<int>(XiNombreArticles(ListeAffichageEleves)), 2, 0);
  RestaurerSelectionListeEleves(Selection);
  AppliquerSelectionListeEleves();
}

void TFicheListeEleves::SurColonneDeplacee() { EnregistrerOrdreColonnes(*ListeEleves->Liste(), NumeroListeEleves); }

void TFicheListeEleves::SurTailleColonneChangee(int Numero) {
  EnregistrerLargeurColonne(*ListeEleves->Liste(), NumeroListeEleves, ListeEleves->NomColonne(Numero),
                            liste_eleves_detail::IndiceLargeur());
}

std::string TFicheListeEleves::TexteFantome() {
  if (ListeEleves->NombreLignesSelectionnees() == 0) return {};
  TEleveAffiche A;
  bool H = false, C = false;
  if (!LireEleve(EleveDeLigne(ListeEleves->LigneSelectionnee(1)), A, H, C)) return {};
  return A.Prenom.empty() ? A.Nom : A.Nom + " " + A.Prenom;
}

int TFicheListeEleves::SurParseur(const std::string& Texte) {
  if (!ListeAffichageEleves) return -1;
  // The first listed student whose name starts at or after the typed text,
  // else the last one.
  const std::string Cherche = controls::CleTriListe(Texte);
  int Meilleure = -1;
  std::string CleMeilleure;
  const Cardinal N = XiNombreArticles(ListeAffichageEleves);
  TEleveAffiche A;
  bool H = false, C = false;
  int Derniere = -1;
  std::string CleDerniere;
  for (Cardinal p = 1; p <= N; ++p) {
    const Cardinal Numero = EleveDeLigne(static_cast<int>(p));
    if (!LireEleve(Numero, A, H, C)) continue;
    const std::string Cle = controls::CleTriListe(A.Nom) + '\x01' + controls::CleTriListe(A.Prenom);
    if (Cle >= Cherche && (Meilleure < 0 || Cle < CleMeilleure)) {
      Meilleure = static_cast<int>(p);
      CleMeilleure = Cle;
    }
    if (Derniere < 0 || Cle >= CleDerniere) {
      Derniere = static_cast<int>(p);
      CleDerniere = Cle;
    }
  }
  return Meilleure >= 0 ? Meilleure : Derniere;
}

std::string TFicheListeEleves::InfoBulleCelluleEleve(const std::string& Colonne, int Ligne) {
  TEleveAffiche A;
  bool H = false, C = false;
  if (!LireEleve(EleveDeLigne(Ligne), A, H, C)) return {};
  static const char* const AvecBulle[] = {
      "ColEleveNom",      "ColElevePrenom",  "ColEleveOptions",  "ColEleveLieu",     "ColEleveGroupes",
      "ColEleveJeuCoeff", "ColEleveClasse",  "ColEleveNation",   "ColEleveNoNation", "ColEleveDernEtb",
      "ColEleveEtbPrece", "ColEleveFormation", "ColEleveQualite", "ColEleveStatut",  "ColEleveDernForma",
      "ColEleveDernClasse"};
  for (const char* N : AvecBulle)
    if (Colonne == N) return liste_eleves_detail::TexteCellule(Colonne, A);
  return {};
}

void TFicheListeEleves::PanelListeElevesPreResize() {
  const int b = 2;
  ListeEleves->setGeometry(b, b, std::max(0, PanelListeEleves->width() - 2 * b),
                           std::max(0, PanelListeEleves->height() - 2 * b - 2));
  ListeEleves->DisposerComposants();
}

void TFicheListeEleves::PanelTitreElevesPreResize() {
  const int b = 0;
  const int h = std::max(0, PanelTitreEleves->height() - 2 * b);
  TitreSelectionListeEleves->SetBounds(b, b, 40, h);
  int x = b + 40;
  if (liste_eleves_detail::SectionIdentite()) {
    SButtonEditerColonnesEleves->SetBounds(x, b, 23, h);
    SButtonEditerColonnesEleves->show();
    x += 23;
  } else {
    SButtonEditerColonnesEleves->hide();
  }
  TitreListeEleves->SetBounds(x, b, std::max(0, PanelTitreEleves->width() - x - b), h);
  LabelEleves->SetBounds(0, 0, TitreListeEleves->width(), h);
}

// ---- The instance

TFicheListeEleves& FicheListeEleves() {
  auto& F = liste_eleves_detail::Instance();
  if (F && (!F->PanelFenetreEleves || !F->PanelTitreEleves)) {
    F.reset();
    liste_eleves_detail::LigneEleves().Liste = nullptr;
  }
  if (!F) F = std::make_unique<TFicheListeEleves>();
  return *F;
}
bool FicheListeElevesExiste() {
  const auto& F = liste_eleves_detail::Instance();
  return F && F->PanelFenetreEleves && F->PanelTitreEleves;
}
void LibererFicheListeEleves() {
  if (TableListesRessources()[ListeEleves].Liste && FicheListeElevesExiste())
    TableListesRessources()[ListeEleves].Liste = nullptr;
  liste_eleves_detail::Instance().reset();
}

void OuvrirListeEleves(QWidget* Parent, bool AvecPeriode) {
  TFicheListeEleves& F = FicheListeEleves();
  F.PanelTitreEleves->hide();
  F.PanelFenetreEleves->hide();
  DeclarerColonnesListeEleves();
  const ihm::TColor Couleur = TableSections()[SectionCourante()].Couleur;
  F.TitreListeEleves->SetColor(Couleur);
  const bool Clair = Couleur == 0xFF0000 || Couleur == liste_eleves_detail::VertInfirmerie;
  F.LabelEleves->SetFontColor(Clair ? liste_eleves_detail::Blanc : liste_eleves_detail::Noir);
  F.PanelTitreEleves->setParent(Parent);
  F.PanelFenetreEleves->setParent(Parent);
  F.AvecPeriode = AvecPeriode;
  liste_eleves_detail::LigneEleves().Liste = F.ListeEleves->Liste();
  F.PanelTitreEleves->show();
  F.PanelFenetreEleves->show();
}

void FermerListeEleves() {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  F.AvecPeriode = false;
  F.PanelTitreEleves->hide();
  F.PanelFenetreEleves->hide();
  F.PanelTitreEleves->setParent(&F);
  F.PanelFenetreEleves->setParent(&F);
  LibererListeAffichage(F.ListeAffichageEleves);
  F.NumeroCourant = 0;
}

void DisposerListeEleves() {
  if (!FicheListeElevesExiste() || GenreListeCourant() != ListeEleves) return;
  TFicheListeEleves& F = FicheListeEleves();
  Integer Largeur = 0, Hauteur = 0, LargeurMax = 0, Marge = 0;
  if (CrochetsListeEleves().Zone) CrochetsListeEleves().Zone(Largeur, Hauteur, LargeurMax, Marge);
  // The widths of the zone's width class.
  const Byte Indice = liste_eleves_detail::IndiceLargeur();
  for (int n = 1; n <= F.ListeEleves->NombreColonnes(); ++n)
    if (TrouverInfosColonne(NumeroListeEleves, F.ListeEleves->NomColonne(n)))
      F.ListeEleves->SetLargeurColonne(n, InfosColonne->Largeurs[Indice]);
  F.PanelTitreEleves->SetBounds(5, 5, std::max(0, Largeur - 10), 20);
  F.PanelTitreElevesPreResize();
  const int w = std::min(F.ListeEleves->LargeurTotale(), LargeurMax);
  if (w <= 0)
    F.PanelFenetreEleves->SetBounds(0, 0, 0, Hauteur);
  else
    F.PanelFenetreEleves->SetBounds(5, 30, w + Marge, std::max(0, Hauteur - 20));
  F.PanelListeEleves->SetBounds(0, 0, F.PanelFenetreEleves->width(), F.PanelFenetreEleves->height());
  F.PanelListeElevesPreResize();
  MettreAJourTitreListeEleves();
}

void ActualiserListeEleves() {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  std::vector<Cardinal> Selection;
  LireSelectionListeEleves(Selection);
  CreerListeAffichage(F.ListeAffichageEleves);
  F.NumeroCourant = 0;
  grd::Xi<TypeEleve> E = TNetEleve::Courant();
  const Byte Section = SectionCourante();
  F.NombreHistoriques = 0;
  if (E) {
    const Cardinal N = XiNombreArticles(E);
    TypeEleve A;
    for (Cardinal p = 1; p <= N; ++p) {
      const Cardinal Numero = XiNumeroALaPosition(E, p, 1);
      if (Numero == 0 || !XiLireArticle(E, Numero, &A)) continue;
      if (A.Historique) ++F.NombreHistoriques;
      // While the letters section is open the list holds no row.
      if (Section == SectionCourrier || !A.Extrait || (A.Historique && Section != SectionRessources)) continue;
      TypeAffichage R;
      R.Element = Numero;
      XiAjouterArticle(F.ListeAffichageEleves, &R);
    }
  }
  F.NomColonneTri1 = F.ListeEleves->NomColonneTri(1);
  if (F.ListeEleves->NombreTris() >= 2) F.NomColonneTri2 = F.ListeEleves->NomColonneTri(2);
  RecalculerClesTriListeEleves();
  F.ListeEleves->InitialiserLignes(static_cast<int>(XiNombreArticles(F.ListeAffichageEleves)), 2, 0);
  RestaurerSelectionListeEleves(Selection);
  F.ListeEleves->Liste()->InvaliderListe();
  AppliquerSelectionListeEleves();
  MettreAJourTitreListeEleves();
}

void RecalculerClesTriListeEleves() {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  if (!F.ListeAffichageEleves) return;
  using liste_eleves_detail::CodeColonne;
  const bool DeuxTris = liste_eleves_detail::SectionIdentite();
  Byte Code1 = CodeColonne(F.NomColonneTri1);
  Byte Code2 = CodeColonne(F.NomColonneTri2);
  // A column without sort text: said once, and the cursors go back to the
  // name and the first name.
  if (!liste_eleves_detail::CodeTriValide(Code1) || (DeuxTris && !liste_eleves_detail::CodeTriValide(Code2))) {
    liste_eleves_detail::Informer(TraduireCle("EcnEleveTriNonEffectue"));
    F.NomColonneTri1 = "ColEleveNom";
    F.NomColonneTri2 = "ColElevePrenom";
    F.ListeEleves->PlacerCurseurTri(1, F.NomColonneTri1);
    if (F.ListeEleves->NombreTris() >= 2) F.ListeEleves->PlacerCurseurTri(2, F.NomColonneTri2);
    Code1 = CodeColonne(F.NomColonneTri1);
    Code2 = CodeColonne(F.NomColonneTri2);
  }
  // The rows are made again in one pass: each key built once per row.
  std::vector<TypeAffichage> Rangees;
  const Cardinal N = XiNombreArticles(F.ListeAffichageEleves);
  Rangees.reserve(N);
  TypeAffichage R;
  TEleveAffiche A;
  bool H = false, C = false;
  std::string Texte;
  for (Cardinal p = 1; p <= N; ++p) {
    if (!XiLireALaPosition(F.ListeAffichageEleves, CleAffichageElement, p, &R)) continue;
    F.LireEleve(R.Element, A, H, C);
    TexteTriEleve(Code1, A, Texte);
    R.CleTri1 = CleTriAffichage(Texte);
    if (DeuxTris) {
      TexteTriEleve(Code2, A, Texte);
      R.CleTri2 = CleTriAffichage(Texte);
      R.CleTri3 = CleTriAffichage(A.Nom);
    } else {
      R.CleTri2 = CleTriAffichage(A.Nom);
    }
    Rangees.push_back(std::move(R));
  }
  CreerListeAffichage(F.ListeAffichageEleves);
  for (const TypeAffichage& Rangee : Rangees) XiAjouterArticle(F.ListeAffichageEleves, &Rangee);
  F.NumeroCourant = 0;
}

bool TexteTriEleveNumero(Byte Code, Cardinal Numero, std::string& Cle) {
  TEleveAffiche A;
  bool H = false, C = false;
  FicheListeEleves().LireEleve(Numero, A, H, C);
  return TexteTriEleve(Code, A, Cle);
}

void MettreAJourTitreListeEleves() {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  const Integer n = F.ListeAffichageEleves ? static_cast<Integer>(XiNombreArticles(F.ListeAffichageEleves)) : 0;
  const Integer m = TNetEleve::Courant() ? TNetEleve::Nombre() - F.NombreHistoriques : 0;
  const std::string Compte = std::to_string(n) + "/" + std::to_string(m);
  const std::string Texte = TraduireCle("GrdConstElevesMaj") + " : " + Compte;
  const int Disponible = F.PanelFenetreEleves->width() - F.TitreSelectionListeEleves->width();
  const int LargeurTexte = F.LabelEleves->fontMetrics().horizontalAdvance(QString::fromStdString(Texte));
  F.LabelEleves->SetCaption(Disponible < LargeurTexte ? Compte : Texte);
  F.TitreSelectionListeEleves->SetCaption(std::to_string(F.ListeEleves->NombreLignesSelectionnees()));
}

void AppliquerSelectionListeEleves() {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  if (!F.ListeAffichageEleves) return;
  std::vector<Cardinal> Selection;
  LireSelectionListeEleves(Selection);
  liste_eleves_detail::LigneEleves().SelectionMemorisee = Selection;
  F.TitreSelectionListeEleves->SetCaption(std::to_string(Selection.size()));
  if (CrochetsListeEleves().SelectionChangee) CrochetsListeEleves().SelectionChangee();
}

void ViderSelectionListeEleves() {
  liste_eleves_detail::LigneEleves().SelectionMemorisee.clear();
  if (FicheListeElevesExiste()) FicheListeEleves().ListeEleves->ViderSelection();
}

void LireSelectionListeEleves(std::vector<Cardinal>& Indices) {
  Indices.clear();
  if (!FicheListeElevesExiste() || !FicheListeEleves().ListeAffichageEleves) {
    Indices = liste_eleves_detail::LigneEleves().SelectionMemorisee;
    return;
  }
  TFicheListeEleves& F = FicheListeEleves();
  for (int i = 1; i <= F.ListeEleves->NombreLignesSelectionnees(); ++i)
    if (const Cardinal Numero = F.EleveDeLigne(F.ListeEleves->LigneSelectionnee(i))) Indices.push_back(Numero);
}

void RestaurerSelectionListeEleves(std::vector<Cardinal>& Indices) {
  if (!FicheListeElevesExiste()) return;
  TFicheListeEleves& F = FicheListeEleves();
  F.ListeEleves->ViderSelection();
  for (Cardinal Numero : Indices)
    if (const int Ligne = F.LigneEleve(Numero)) F.ListeEleves->AjouterLigneSelectionnee(Ligne);
  F.ListeEleves->RendreSelectionVisible();
  Indices.clear();
}

void DefinirSelectionEleves(const std::vector<Cardinal>& Indices) {
  ViderSelectionListeEleves();
  std::vector<Cardinal> Tri = Indices;
  std::sort(Tri.begin(), Tri.end());
  Tri.erase(std::unique(Tri.begin(), Tri.end()), Tri.end());
  liste_eleves_detail::LigneEleves().SelectionMemorisee = Tri;
}

void SelectionnerTousLesEleves() {
  if (!FicheListeElevesExiste() || GenreListeCourant() != ListeEleves) return;
  TFicheListeEleves& F = FicheListeEleves();
  F.ListeEleves->ViderSelection();
  const int N = F.ListeAffichageEleves ? static_cast<int>(XiNombreArticles(F.ListeAffichageEleves)) : 0;
  for (int l = 1; l <= N; ++l) F.ListeEleves->AjouterLigneSelectionnee(l);
  ActualiserListeEleves();
}

void AutoriserSuppressionListeEleves(bool Oui) {
  if (!FicheListeElevesExiste() || !FicheListeEleves().ListeAffichageEleves) return;
  if (!CrochetsListeEleves().DroitEtendu || !CrochetsListeEleves().DroitEtendu()) return;
  controls::TTmxSortedStringList& L = *FicheListeEleves().ListeEleves;
  L.SetTmxOptions(Oui ? (L.TmxOptions() | controls::AvecSuppression)
                      : (L.TmxOptions() & ~controls::TTmxOptions(controls::AvecSuppression)));
}

void DeclarerColonnesListeEleves() {
  TFicheListeEleves& F = FicheListeEleves();
  controls::TTmxSortedStringList& L = *F.ListeEleves;
  L.SupprimerColonnes();
  const bool Courrier = SectionCourante() == SectionCourrier;
  for (const auto& D : liste_eleves_detail::ColonnesDeclarees) {
    if (!liste_eleves_detail::Declaree(D)) continue;
    auto Colonne = std::make_unique<liste_eleves_detail::TColonneListeEleves>(F, D);
    std::string Bulle = D.Bulle;
    if (Courrier && Bulle == "EcnEleveHintNomEleve") Bulle.clear();
    if (Courrier && Bulle == "EcnEleveHintPrenomEleve") Bulle.clear();
    if (Courrier && Bulle == "EcnEleveHintNumNationalEleve") Bulle = "EcnEleveHintNumNationalEleveCourrier";
    Colonne->Bulle = Bulle.empty() ? std::string() : TraduireCle(Bulle);
    L.AjouterInfoColonne(std::move(Colonne));
  }
  L.DeplacerColonneParNom("ColEleveNom", 1);
  const bool Identite = liste_eleves_detail::SectionIdentite();
  auto Existe = [&](const std::string& Nom) { return !Nom.empty() && L.NumeroColonne(Nom) > 0; };
  L.SetNombreTris(Identite ? 2 : 1);
  L.PlacerCurseurTri(1, Existe(F.NomColonneTri1) ? F.NomColonneTri1 : std::string("ColEleveNom"));
  if (Identite) {
    L.PlacerCurseurTri(2, Existe(F.NomColonneTri2) ? F.NomColonneTri2 : std::string("ColElevePrenom"));
    L.SetLibelleCurseurTri(1, TraduireCle("GrdConstTri1"));
    L.SetLibelleCurseurTri(2, TraduireCle("GrdConstTri2"));
  } else {
    L.SetLibelleCurseurTri(1, TraduireCle("GrdConstTri"));
  }
  const Byte Section = SectionCourante();
  if (liste_eleves_detail::Modifiable() && (Section == SectionRessources || Section == SectionInfirmerie))
    ConfigurerListeRessources(*L.Liste());
  else
    ConfigurerListeRessourcesSimple(*L.Liste());
  L.Liste()->ShowTmxHint = Identite;
  L.Liste()->ShowHint = Identite;
  L.Liste()->HintCursor = Identite ? 2 : 0;
  AppliquerInfosColonnesListeEleves();
}

void AppliquerInfosColonnesListeEleves() {
  TFicheListeEleves& F = FicheListeEleves();
  AppliquerInfosColonnesListe(*F.ListeEleves->Liste(), NumeroListeEleves, liste_eleves_detail::IndiceLargeur());
  F.ListeEleves->PlacerCurseursTri();
}

void EnregistrerListeEleves() {
  TLigneListeRessources Liste;
  Liste.Ouvrir = [](QWidget* Parent, Byte Option) { OuvrirListeEleves(Parent, Option != 0); };
  Liste.Actualiser = [] {
    ActualiserListeEleves();
    DisposerListeEleves();
  };
  Liste.Fermer = [] { FermerListeEleves(); };
  DefinirRoutinesListeRessources(ListeEleves, std::move(Liste));
  // Section 1 shows the student list until the resources section has its
  // own screen.
  TLigneSection Ressources;
  Ressources.Ouvrir = [](QWidget* Fenetre, Integer Onglet) {
    SectionCourante() = SectionRessources;
    TableSections()[SectionRessources].Onglet = Onglet;
    AfficherListeRessources(ListeEleves, Fenetre, 0);
  };
  Ressources.Fermer = [] {
    if (SectionCourante() == SectionRessources) {
      FermerListeRessources();
      SectionCourante() = 0;
    }
  };
  Ressources.Actualiser = [](Byte) { ActualiserListeEleves(); };
  Ressources.Disposer = [] { DisposerListeEleves(); };
  DefinirRoutinesSection(SectionRessources, std::move(Ressources));
}

}  // namespace grd
