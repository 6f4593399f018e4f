// The progress window of long tasks: a logo, a title, an optional second
// line, a progress bar or an endless gauge, "Veuillez patienter." and an
// optional interrupt button. It implements IProgression and lives as long
// as a reference to that interface: the task keeps only the interface,
// shows the window, moves it on, and drops the reference. While visible it
// disables the program's other windows.
#pragma once

#include <string>

#include "ui/controls/JaugeInfinie.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "values/Progression.h"

namespace grd::controls {

class TKVMerePatience : public ihm::Fiche, public IProgression {
 public:
  ~TKVMerePatience() override;

  // IInterface: the window counts its own references and goes with the last.
  HResult QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override;
  Integer _Release() override;

  // IProgression.
  bool EstInterrompu() override { return Interrompu; }
  void ChangerTitre(const std::string& Texte) override;
  void SetTexteInfoProgression(const std::string& Texte) override;
  void SetValeur(Cardinal Valeur) override;
  void SetValeurMin(Cardinal Valeur) override;
  void SetValeurMax(Cardinal Valeur) override;
  void Avancer(Cardinal Pas) override;
  void SetOptions(TKVPatienceOptions Options) override;
  TKVPatienceOptions GetOptions() override { return FOptions; }
  void Afficher() override;
  void Masquer() override;

  Cardinal Valeur() const { return FValeur; }
  Cardinal ValeurMin() const { return FValeurMin; }
  Cardinal ValeurMax() const { return FValeurMax; }
  // The title (writing it re-sizes the window, without an immediate repaint).
  std::string Caption() const;
  void SetCaption(const std::string& Texte);
  // The bar's repaints asked so far (the throttle's measure).
  int Actualisations() const { return FActualisations; }

  ihm::Label* Titre = nullptr;
  ihm::Label* LibelleInfo = nullptr;
  ihm::Label* LibelleAttente = nullptr;
  ihm::ProgressBar* BarreProgression = nullptr;
  TKVGaugeInfinie* JaugeInfinie = nullptr;
  ihm::Button* BoutonInterruption = nullptr;
  ihm::Image* Logo = nullptr;
  bool Interrompu = false;

 protected:
  TKVMerePatience();
  // Makes the window's parts (the subclass's choice) and lays them out.
  void Initialiser(const std::string& Texte, TKVPatienceOptions Options);
  virtual ihm::ProgressBar* CreerBarreProgression(TKVPatienceOptions Options) = 0;
  virtual TKVGaugeInfinie* CreerJaugeInfinie() = 0;
  virtual ihm::Button* CreerBoutonInterruption() = 0;
  virtual void PreparerFenetre() = 0;
  virtual void Disposer() = 0;
  void AppliquerOptions();
  void ActualiserProgression();
  void ActualiserSiBesoin();
  void Dimensionner();
  void Interrompre() { Interrompu = true; }

  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void mousePressEvent(QMouseEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

 private:
  Integer FReferences = 0;
  TKVPatienceOptions FOptions = 0;
  Cardinal FValeurMin = 0, FValeurMax = 100, FValeur = 0;
  UInt64 FDerniereActualisation = 0;
  int FActualisations = 0;
};

// The program's progress window: a framed borderless window, the gauge in
// the highlight colour.
class TPatienceGradalis : public TKVMerePatience {
 public:
  // "Traitement en cours ..." with the endless gauge.
  static IPtr<IProgression> Creer();
  static IPtr<IProgression> CreerAvecOptions(TKVPatienceOptions Options);
  static IPtr<IProgression> CreerAvecTexte(TKVPatienceOptions Options, const std::string& Texte);

 protected:
  TPatienceGradalis() = default;
  ihm::ProgressBar* CreerBarreProgression(TKVPatienceOptions Options) override;
  TKVGaugeInfinie* CreerJaugeInfinie() override;
  ihm::Button* CreerBoutonInterruption() override;
  void PreparerFenetre() override;
  void Disposer() override;
  void paintEvent(QPaintEvent* E) override;
};

// Width of a text in a font, in pixels.
int LargeurTexte(const ihm::TPolice& Police, const std::string& Texte);

}  // namespace grd::controls
