#include "app/ZoneAffichage.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/Format.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Controles.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd {

TTailleZone ZoneAffichage;
TClassesZone ClassesZoneAffichage{1, 1};
Byte IndiceLargeurZone = 0;
TTailleZone ZoneDroite;
TTailleZone TailleListe;
TTailleZone TailleInterieure;
Integer MargeZoneAffichage = 0;
std::function<void()> DispositionAffichageCourant;
TFicheVide* FicheVide = nullptr;

namespace zone_affichage_detail {
constexpr Integer SeuilsLargeur[6] = {1, 580, 700, 900, 1100, 1300};
constexpr Integer SeuilsHauteur[6] = {200, 385, 450, 510, 670, 800};
QWidget* PanneauEtat = nullptr;
}  // namespace zone_affichage_detail

void ReinitialiserZoneAffichage() {
  ZoneAffichage = {};
  ClassesZoneAffichage = {1, 1};
  IndiceLargeurZone = 0;
  ZoneDroite = {};
}

void DefinirPanneauEtat(QWidget* Panneau) { zone_affichage_detail::PanneauEtat = Panneau; }

void RecalculerZoneAffichageDepuis(Integer LargeurClient, Integer HauteurClient, bool Forcer) {
  using namespace zone_affichage_detail;
  const Integer W = LargeurClient;
  Integer H = HauteurClient;
  if (PanneauEtat && PanneauEtat->isVisible()) H -= PanneauEtat->height();
  H -= 32;
  bool Change = false;
  if (W != ZoneAffichage.Largeur) {
    for (int Classe = 1; Classe <= 6 && SeuilsLargeur[Classe - 1] <= W; ++Classe) {
      ClassesZoneAffichage.ClasseLargeur = Classe;
      IndiceLargeurZone = static_cast<Byte>(Classe - 1);
    }
    ZoneAffichage.Largeur = W;
    Change = true;
  }
  if (H != ZoneAffichage.Hauteur) {
    for (int Classe = 1; Classe <= 6 && SeuilsHauteur[Classe - 1] <= H; ++Classe)
      ClassesZoneAffichage.ClasseHauteur = Classe;
    ZoneAffichage.Hauteur = H;
    Change = true;
  }
  if (Change || Forcer) {
    ZoneDroite.Hauteur = ZoneAffichage.Hauteur - 10;
    PlacerPanneauVide();
    if (DispositionAffichageCourant) DispositionAffichageCourant();
  }
}

void RecalculerZoneAffichage(bool Forcer) {
  if (!ihm::Application::Existe() || !ihm::App().FichePrincipale) return;
  const QWidget* Principale = ihm::App().FichePrincipale;
  RecalculerZoneAffichageDepuis(Principale->width(), Principale->height(), Forcer);
}

TFicheVide::TFicheVide() {
  setObjectName("FicheVide");
  PanelVide = new ihm::Panel(this);
  PanelVide->setObjectName("PanelVide");
  FPanneau = PanelVide;
  FicheVide = this;
  FormCreate();
}

TFicheVide::~TFicheVide() {
  if (FicheVide == this) FicheVide = nullptr;
  // The panel lent to the main window goes with this form.
  if (FPanneau && FPanneau->parentWidget() != this) delete FPanneau.data();
}

void TFicheVide::FormCreate() {
  if (ihm::Application::Existe() && ihm::App().FichePrincipale) PanelVide->setParent(ihm::App().FichePrincipale);
  PlacerPanneauVide();
}

void PlacerPanneauVide() {
  if (!FicheVide || !FicheVide->PanelVide) return;
  FicheVide->PanelVide->SetBounds(ZoneAffichage.Largeur, 30, 0, std::max(0, ZoneAffichage.Hauteur - 30));
}

bool VerifierResolutionEcranTaille(Integer Largeur, Integer Hauteur) {
  if (!(Largeur < 640 && Hauteur < 480)) return false;
  DialogueMessage(TGenreDialogue::Information, Format(TraduireCle("EcnTailleResolution640X480"), {640, 480}));
  return true;
}

bool VerifierResolutionEcran() {
  const QScreen* Ecran = QGuiApplication::primaryScreen();
  if (!Ecran) return false;
  return VerifierResolutionEcranTaille(Ecran->geometry().width(), Ecran->geometry().height());
}

}  // namespace grd
