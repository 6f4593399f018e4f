#include "ui/controls/FenetreSaisieDuree.h"

#include <QEvent>
#include <QTimer>

#include <cmath>
#include <memory>

#include "ui/controls/PortsControles.h"
#include "ui/controls/SaisieDuree.h"
#include "values/Durees.h"
#include "values/Traduction.h"

namespace grd::controls {

namespace {
namespace fenetre_saisie_detail {

ihm::TPolice Arial13(bool Gras) {
  ihm::TPolice P;
  P.Name = "Arial";
  P.Height = -13;
  P.Style = Gras ? ihm::fsBold : 0u;
  return P;
}

// The window of the last call, freed by the next one (or by the forms
// freed together, when that registry is plugged in).
std::unique_ptr<TFicheFenetreSaisie>& Precedente() {
  static std::unique_ptr<TFicheFenetreSaisie> P;
  return P;
}

}  // namespace fenetre_saisie_detail
}  // namespace

TFicheFenetreSaisie::TFicheFenetreSaisie() : ihm::Fiche(nullptr) {
  using namespace fenetre_saisie_detail;
  setObjectName(QStringLiteral("FicheFenetreSaisie"));
  SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  SetCaption("Fenêtre de saisie");
  SetClientWidth(205);
  SetClientHeight(124);
  Position = ihm::TPosition::poScreenCenter;
  auto* Principal = new TTmxPanel(this);
  Principal->SetBevelOuter(TBevelCut::bvLowered);
  Principal->SetBounds(3, 3, 201, 89);
  LabelAffecter = new ihm::Label(Principal);
  LabelAffecter->setFont(ihm::VersQFont(Arial13(false)));
  LabelAffecter->SetWordWrap(true);
  LabelAffecter->SetAlignment(ihm::TAlignment::taCenter);
  LabelAffecter->SetAutoSize(false);
  LabelAffecter->SetBounds(16, 13, 169, 32);
  LabelAffecter->SetCaption("Veuillez entrer l'heure et les minutes");
  PanelApport = new TTmxPanel(Principal);
  PanelApport->setObjectName(QStringLiteral("PanelApport"));
  PanelApport->SetColor(ihm::clWhite);
  PanelApport->SetAlignment(ihm::TAlignment::taRightJustify);
  PanelApport->SetBevelInner(TBevelCut::bvLowered);
  PanelApport->SetBevelOuter(TBevelCut::bvLowered);
  PanelApport->SetBounds(66, 56, 65, 21);
  PanelApport->OnClick = [this](QObject*) { PanelApportClick(); };
  BtnAnnuler = new ihm::Button(this);
  BtnAnnuler->SetCaption(TraduireCle("GrdConstAnnuler"));
  BtnAnnuler->setFont(ihm::VersQFont(Arial13(true)));
  BtnAnnuler->SetBounds(4, 97, 90, 25);
  BtnAnnuler->Cancel = true;
  BtnAnnuler->ModalResult = ihm::mrCancel;
  BtnValider = new ihm::Button(this);
  BtnValider->SetCaption(TraduireCle("GrdConstValider"));
  BtnValider->setFont(ihm::VersQFont(Arial13(true)));
  BtnValider->SetBounds(112, 96, 90, 26);
  BtnValider->ModalResult = ihm::mrOk;
}

void TFicheFenetreSaisie::AfficherValeur() {
  PanelApport->SetCaption(TCustomTime::MinutesEnTexte(static_cast<Integer>(std::lround(Valeur * 1440))));
}

bool TFicheFenetreSaisie::event(QEvent* E) {
  if (E->type() == QEvent::Show) {
    AfficherValeur();
    // The first showing opens the entry at once (after the window is up).
    if (FPremiereActivation) {
      FPremiereActivation = false;
      QTimer::singleShot(0, this, [this] { PanelApportClick(); });
    }
  }
  return ihm::Fiche::event(E);
}

void TFicheFenetreSaisie::PanelApportClick() {
  // Escape belongs to the entry while it runs, not to the window.
  const bool Annulation = BtnAnnuler->Cancel;
  BtnAnnuler->Cancel = false;
  BtnValider->setEnabled(false);
  Integer Minutes = static_cast<Integer>(std::lround(Valeur * 1440));
  const ihm::TRect R{0, 0, PanelApport->Width(), PanelApport->Height()};
  const bool Confirme = SaisieDureeDansRectangle(PanelApport, R, true, false, 0, 0, 0x7FFFFFFF, Minutes);
  BtnValider->setEnabled(true);
  if (Confirme) {
    Valeur = Minutes / 1440.0;
    AfficherValeur();
    BtnValider->setFocus();
  }
  BtnAnnuler->Cancel = Annulation;
}

int SaisirDuree(double& Valeur, const std::string& Titre, const std::string& Libelle) {
  using namespace fenetre_saisie_detail;
  auto& P = Precedente();
  const auto& Cadre = PortsControles().CadreEcrans;
  if (P && Cadre.RetirerFicheAFermer) Cadre.RetirerFicheAFermer(P.get());
  P = std::make_unique<TFicheFenetreSaisie>();
  P->Valeur = Valeur;
  P->SetCaption(Titre);
  P->LabelAffecter->SetCaption(Libelle);
  const int Resultat = P->ShowModal();
  if (Resultat == ihm::mrOk) Valeur = P->Valeur;
  if (Cadre.EnregistrerFicheAFermer) Cadre.EnregistrerFicheAFermer(P.get(), nullptr);
  return Resultat;
}

}  // namespace grd::controls
