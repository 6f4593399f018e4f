#include "app/EcranPrincipal.h"

#include <QFontInfo>
#include <QMenuBar>

#include <cmath>

#include "app/EnvironnementConnexion.h"
#include "app/FicheMenus.h"
#include "app/ObservateurBases.h"
#include "app/SectionsProgramme.h"
#include "app/ApplicationKorvel.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "ui/controls/Saisies.h"
#include "values/PortsApplication.h"
#include "app/TitreFenetre.h"
#include "app/ZoneAffichage.h"
#include "net/KvClient.h"
#include "ui/ihm/Controles.h"

namespace grd {

TEcranPrincipal* EcranPrincipal = nullptr;

struct TEcranPrincipal::TObservation {
  Possede<TObservateurBasesPrincipale> Observateur;
};

TEcranPrincipal::TEcranPrincipal() {
  setObjectName("EcranPrincipal");
  SetCaption("Gradalis Version 1.0");
  QFont Police("Arial");
  Police.setPixelSize(13);
  setFont(Police);
  SetBounds(0, 0, 1024, 740);
  LabelTestPolice = new ihm::Label(this);
  LabelTestPolice->setObjectName("LabelTestPolice");
  QFont PoliceTest("Times New Roman");
  PoliceTest.setPixelSize(16);
  LabelTestPolice->setFont(PoliceTest);
  LabelTestPolice->hide();
  PanelFocus = new ihm::Panel(this);
  PanelFocus->setObjectName("PanelFocus");
  PanelFocus->setFrameShape(QFrame::NoFrame);
  PanelFocus->setFocusPolicy(Qt::StrongFocus);
  PanelFocus->SetBounds(0, 0, 1, 1);
  ZoneClient = new ihm::Panel(this);
  ZoneClient->setObjectName("ZoneClient");
  ZoneClient->setFrameShape(QFrame::NoFrame);
  ZoneClient->SetBevelOuter(ihm::TBevelCut::bvNone);
  ActiveControl = PanelFocus;
  OnShow = [this](QObject*) { MettreAJourTitre(); };
  // The display zone follows the window; the current section is laid out
  // again when its size class changes.
  OnResize = [this](QObject*) {
    DisposerMenuEtZone();
    RecalculerZoneAffichage(false);
  };
  DefinirMenu(&CreerFicheMenus().MenuDebut);
  OnCloseQuery = [this](QObject*, bool& Peut) { Peut = FormCloseQuery(); };
  OnClose = [this](QObject*, ihm::TCloseAction&) { FormClose(); };
  FObservation = std::make_unique<TObservation>();
  FObservation->Observateur.reset(grd::Creer<TObservateurBasesPrincipale>());
  FObservation->Observateur->SurEvenementBase = [this] { MettreAJourTitre(); };
  FObservation->Observateur->SurEvenement = [](TypeEventId Evenement) { EvenementBaseSections(Evenement); };
  if (!EcranPrincipal) EcranPrincipal = this;
}

TEcranPrincipal::~TEcranPrincipal() {
  FObservation.reset();
  Identifiants.Effacer();
  if (EcranPrincipal == this) EcranPrincipal = nullptr;
}

void TEcranPrincipal::Idle(QObject*, bool& Done) {
  if (!Environnement && !FEnvironnement) FEnvironnement = std::make_unique<TEnvironnementConnexionFenetres>(*this);
  Done = Machine.Etape(Environnement ? *Environnement : *FEnvironnement);
}

bool TEcranPrincipal::FormCloseQuery() {
  if (controls::TestSaisieEnCours()) return false;
  TKvClientDonnees* Client = ClientConnexion();
  const bool ModeNormal = !Client || Client->EstEnModeNormal();
  const bool BaseOuverte = IndexBaseCourante() == 0 && BaseDIndexOuverte(0);
  if (ModeNormal && !BaseOuverte) return true;
  if (FermerBaseAvecConfirmation) return FermerBaseAvecConfirmation();
  // Without the file manager, no change is lost by closing.
  const TNetBase* Base = BaseOuverte ? NetBaseDIndex(0) : nullptr;
  return !Base || !Base->Modifiee();
}

void TEcranPrincipal::FormClose() {
  hide();
  if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().TerminerApplication();
}

void TEcranPrincipal::DefinirMenu(ihm::MainMenu* Menu) {
  if (FMenu == Menu) return;
  if (FMenu)
    if (QMenuBar* Barre = FMenu->Barre(this)) Barre->hide();
  FMenu = Menu;
  if (FMenu) FMenu->Barre(this)->show();
  DisposerMenuEtZone();
}

void TEcranPrincipal::DisposerMenuEtZone() {
  int Haut = 0;
  if (FMenu) {
    QMenuBar* Barre = FMenu->Barre(this);
    Haut = Barre->sizeHint().height();
    Barre->setGeometry(0, 0, width(), Haut);
  }
  ZoneClient->SetBounds(0, Haut, width(), std::max(0, height() - Haut));
  ZoneClient->lower();
  DisposerBoutonsSections(width());
}

void TEcranPrincipal::MettreAJourTitre() { SetCaption(ComposerTitre(ElementsTitre(*this))); }

void TEcranPrincipal::TIdentifiants::Effacer() {
  EffacerSecret(LoginUtilisateur);
  EffacerSecret(MotDePasseUtilisateur);
  EffacerSecret(LoginProfesseur);
  EffacerSecret(MotDePasseProfesseur);
}

int TEcranPrincipal::TaillePoliceTest() const {
  const QFont& P = LabelTestPolice->font();
  if (P.pointSizeF() > 0) return static_cast<int>(std::lround(P.pointSizeF()));
  // A size given in pixels reads in points at the screen's dots per inch.
  const double Dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
  return static_cast<int>(std::lround(P.pixelSize() * 72.0 / Dpi));
}

}  // namespace grd
