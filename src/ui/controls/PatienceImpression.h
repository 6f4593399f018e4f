// The other progress windows: the panel gauge (TJauge), the print wait
// window with its interrupt button asking for confirmation (and the same
// window for the SMS sending), the small progress window on a progress bar,
// and the row-of-blocks progress control.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"
#include "ui/controls/Patience.h"
#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "values/Progression.h"

namespace grd::controls {

using TNotifyEvent = ihm::Controle::TNotifyEvent;

// A bevelled bar whose left part grows with Progress between Depart and
// Arrive, with optional labels for the start, the end, the progress and
// the rest. Out-of-range values are ignored.
class TJauge : public TTmxPanel {
 public:
  explicit TJauge(QWidget* Parent = nullptr);

  Cardinal Depart() const { return FDepart; }
  void SetDepart(Cardinal V);
  Cardinal Arrive() const { return FArrive; }
  void SetArrive(Cardinal V);
  Cardinal Progress() const { return FProgress; }
  void SetProgress(Cardinal V);
  TColor CouleurGauche() const { return FCouleurGauche; }
  void SetCouleurGauche(TColor C);
  TColor CouleurDroite() const { return FCouleurDroite; }
  void SetCouleurDroite(TColor C);
  void SetCouleurFond(TColor C);
  bool DepartVisible() const { return FDepartVisible; }
  void SetDepartVisible(bool V);
  bool ArriveVisible() const { return FArriveVisible; }
  void SetArriveVisible(bool V);
  bool ProgressVisible() const { return FProgressVisible; }
  void SetProgressVisible(bool V);
  bool ResteVisible() const { return FResteVisible; }
  // Accepted only while the progress is visible.
  void SetResteVisible(bool V);

  // Places the parts (done at every paint).
  void Disposer();

  TTmxPanel* Barre = nullptr;
  TTmxPanel* PartieGauche = nullptr;
  TTmxPanel* PartieDroite = nullptr;
  QWidget* Repere = nullptr;
  ihm::Label* LibelleDepart = nullptr;
  ihm::Label* LibelleArrive = nullptr;
  ihm::Label* LibelleProgress = nullptr;
  ihm::Label* LibelleReste = nullptr;

 protected:
  void Paint(QPainter& Peintre) override;

 private:
  void Modifie();
  Cardinal FDepart = 0, FArrive = 10, FProgress = 0;
  TColor FCouleurGauche = ihm::clBlack, FCouleurDroite = ihm::clBlack;
  bool FDepartVisible = true, FArriveVisible = true, FProgressVisible = false, FResteVisible = false;
};

// The print wait window: a picture and a text, or the gauge with
// "Génération des fichiers en cours...", and an interrupt button that asks
// for confirmation.
class TPatienterImp : public ihm::Fiche {
 public:
  TPatienterImp(QWidget* Proprietaire, const std::string& Texte, TNotifyEvent SurInterruption = nullptr);

  TTmxPanel* Panel1 = nullptr;
  ihm::Image* Image1 = nullptr;
  TGraphicPanel* Texte = nullptr;
  ihm::Button* Interrompre = nullptr;
  TTmxPanel* PanelJauge = nullptr;
  ihm::Label* LabelGeneration = nullptr;
  TJauge* Jauge = nullptr;
  TNotifyEvent SurInterruption;
  bool Interrompu = false;

 protected:
  // The interruption once confirmed.
  virtual void Interruption();
  void InterrompreClick();
};

// The same window for the SMS sending: a confirmed interruption disconnects
// the sending in progress.
class TPatienceInterruption : public TPatienterImp {
 public:
  TPatienceInterruption(QWidget* Proprietaire, const std::string& Texte);

 protected:
  void Interruption() override;
};

// The windows of the routines running now, null otherwise.
extern TPatienterImp* FichePatienterImpression;
extern TPatienceInterruption* FichePatienceInterruption;

using TCrochetPatienterImpression =
    std::function<void(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                       bool AvecInterruption, const TNotifyEvent& SurInterruption)>;
extern TCrochetPatienterImpression CrochetPatienterImpression;
extern TCrochetPatienterImpression CrochetPatienterImpressionObjet;

void PatienterImpression(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                         bool AvecInterruption, const TNotifyEvent& SurInterruption = nullptr);
void PatienterImpressionObjet(const std::string& Texte, bool AvecJauge, bool AvecInterruption,
                              const TProcedurePatience& Methode, const TNotifyEvent& SurInterruption = nullptr);
void PatienterImpressionParDefaut(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                                  bool AvecInterruption, const TNotifyEvent& SurInterruption);
void PatienterInterruption(const std::string& Texte, const TProcedurePatience& Procedure, bool AvecJauge,
                           bool AvecInterruption);

// A small progress window on a progress bar. Its owner frees it: releasing
// the interface does not.
class TKVFicheProgression : public ihm::Fiche, public IProgression {
 public:
  TKVFicheProgression(QWidget* Proprietaire, const std::string& Texte);

  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  bool EstInterrompu() override { return false; }
  void ChangerTitre(const std::string& Texte) override;
  void SetTexteInfoProgression(const std::string&) override {}
  void SetValeur(Cardinal Valeur) override;
  void SetValeurMin(Cardinal Valeur) override;
  void SetValeurMax(Cardinal Valeur) override;
  void Avancer(Cardinal Pas) override;
  void SetOptions(TKVPatienceOptions) override {}
  TKVPatienceOptions GetOptions() override { return 0; }
  void Afficher() override;
  void Masquer() override { hide(); }

  ihm::ProgressBar* BarreDeProgression = nullptr;

 protected:
  bool event(QEvent* E) override;
};

// A row of Progress blocks out of Range.
class TProgress : public ihm::ControleQt<QWidget> {
 public:
  explicit TProgress(QWidget* Parent = nullptr);
  TColor BackColor() const { return FBackColor; }
  void SetBackColor(TColor C);
  TColor ForeColor() const { return FForeColor; }
  void SetForeColor(TColor C);
  int Range() const { return FRange; }
  void SetRange(int R);
  int Progress() const { return FProgress; }
  // Accepted within 0..Range.
  void SetProgress(int P);

 protected:
  void paintEvent(QPaintEvent* E) override;

 private:
  TColor FBackColor = 0xC0C0C0, FForeColor = 0x800000;
  int FRange = 20, FProgress = 10;
};

}  // namespace grd::controls
