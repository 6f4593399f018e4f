// What the communication layer uses of the controls library, which is built
// above it: the queued message entry point, the simple wait window shown
// during the server-version question, the patience windows (and their
// progress interface IProgression) shown during long waits, the modal wait
// window, and the end of the entry in progress.
//
// The message dialog itself is in values/PortsDialogue.h and the week-domain
// chooser in values/PortsCalendrier.h; they are not repeated here.
//
// The controls library plugs itself in at start-up with DefinirServicesControles
// (windows and entry) and DefinirAfficherMessageDiffere (the queued messages,
// which an unattended run may replace on its own). Until then nothing is
// shown: windows are inert, queued messages are dropped, and the entry hook
// does nothing. Tests use the recording fakes below.
//
// Threads: the hooks are set at start-up, before other threads run; windows
// are used from the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"
#include "values/PortsDialogue.h"

namespace grd {

// ---- Queued messages

// Queues a message with its display time in milliseconds; shows the queue
// when Afficher is set.
using TAfficherMessageDiffere = std::function<void(const std::string& Texte, const std::string& Titre,
                                                   Integer Delai, bool Afficher, TGenreDialogue Genre)>;
// An empty function restores the default, which drops the message.
void DefinirAfficherMessageDiffere(TAfficherMessageDiffere Afficheur);
void AfficherMessageDiffere(const std::string& Texte, const std::string& Titre, Integer Delai,
                            bool Afficher = true, TGenreDialogue Genre = TGenreDialogue::Information);

// ---- Progress of long tasks

// The options of a progress window, bit N for option N.
enum TKVPatienceOption : Byte {
  KVPOAvecInterruption,
  KVPOInfinie,
  KVPODecroissant,
  KVPOInfoSecondaire,
  KVPOActualisationSurTimer,
  KVPOProgressionSouple,
  KVPOPourcentageProgression,
  KVPOChiffreProgression,
  KVPOAfficherRestant,
};
using TKVPatienceOptions = Word;

struct IProgression : virtual IInterface {
  static constexpr TGUID IID = "{6690DAC9-3298-4B0B-85A8-3BD4688EC613}"_guid;
  // The user asked to interrupt.
  virtual bool EstInterrompu() = 0;
  virtual void ChangerTitre(const std::string& Texte) = 0;
  virtual void SetTexteInfoProgression(const std::string& Texte) = 0;
  virtual void SetValeur(Cardinal Valeur) = 0;
  virtual void SetValeurMin(Cardinal Valeur) = 0;
  virtual void SetValeurMax(Cardinal Valeur) = 0;
  virtual void Avancer(Cardinal Pas) = 0;
  virtual void SetOptions(TKVPatienceOptions Options) = 0;
  virtual TKVPatienceOptions GetOptions() = 0;
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;
};

// ---- Windows

// The simple wait window: a picture and one text line.
class IPatience2 {
 public:
  virtual ~IPatience2() = default;
  virtual void Show() = 0;
  // Paints it at once (the loop may not run before the wait ends).
  virtual void Update() = 0;
  virtual void Hide() = 0;
};

// The wait window shown modally or not; closed by setting its modal result.
class IPatienter {
 public:
  virtual ~IPatienter() = default;
  // Modal: returns the modal result once set; otherwise returns ResultatAucun
  // at once.
  virtual Integer Afficher(bool Modal) = 0;
  virtual void SetModalResult(Integer Resultat) = 0;
};

class IServicesControles {
 public:
  virtual ~IServicesControles() = default;
  // A patience window of kind Genre showing Texte, through its progress
  // interface; never null.
  virtual IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) = 0;
  // TPatience2.Create(Owner, Texte), owned by the caller; never null.
  virtual std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) = 0;
  // TPatienter(Texte), owned by the caller; never null.
  virtual std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) = 0;
  // Ends the in-place entry in progress, cancelling it when Annuler is set.
  virtual void TerminerSaisieEnCours(bool Annuler) = 0;
};

// Not owned: the caller keeps it alive. Null restores the inert default.
void DefinirServicesControles(IServicesControles* Services);
IServicesControles& ServicesControles();

IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte);
std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte);
std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte);
void TerminerSaisieEnCours(bool Annuler);

// ---- Recording fakes for tests

// A progress window that keeps what it was told.
class TProgressionFactice : public TObjetInterfacable, public virtual IProgression {
  GRD_CLASSE(TProgressionFactice, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IProgression)
 public:
  TProgressionFactice() : TObjetInterfacable(nullptr, true) {}
  bool EstInterrompu() override { return Interrompu; }
  void ChangerTitre(const std::string& Texte) override { Titre = Texte; }
  void SetTexteInfoProgression(const std::string& Texte) override { Info = Texte; }
  void SetValeur(Cardinal V) override { Valeur = V; }
  void SetValeurMin(Cardinal V) override { Minimum = V; }
  void SetValeurMax(Cardinal V) override { Maximum = V; }
  void Avancer(Cardinal Pas) override { Valeur += Pas; }
  void SetOptions(TKVPatienceOptions O) override { Options = O; }
  TKVPatienceOptions GetOptions() override { return Options; }
  void Afficher() override { Visible = true; ++NombreAffichages; }
  void Masquer() override { Visible = false; }

  Integer Genre = 0;
  std::string Texte;  // the text it was created with
  std::string Titre;
  std::string Info;
  Cardinal Valeur = 0;
  Cardinal Minimum = 0;
  Cardinal Maximum = 0;
  TKVPatienceOptions Options = 0;
  bool Interrompu = false;
  bool Visible = false;
  Integer NombreAffichages = 0;
};

// Keeps every window it made (windows given away report through shared
// records) and every call of the entry hook, and every queued message when
// installed with Installer.
class TServicesControlesFactice : public IServicesControles {
 public:
  struct TEtatFenetre {
    std::string Texte;
    Integer Affichages = 0;
    Integer MisesAJour = 0;
    bool Visible = false;
    bool Detruite = false;
    Integer ResultatModal = ResultatAucun;
  };
  struct TMessageDiffere {
    std::string Texte;
    std::string Titre;
    Integer Delai = 0;
    bool Afficher = false;
    TGenreDialogue Genre = TGenreDialogue::Information;
  };

  IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) override;
  std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) override;
  std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) override;
  void TerminerSaisieEnCours(bool Annuler) override { SaisiesTerminees.push_back(Annuler); }

  // Sets this fake as the services and the queued-message hook; Retirer
  // restores both defaults.
  void Installer();
  static void Retirer();

  std::vector<IPtr<TProgressionFactice>> Patiences;
  std::vector<std::shared_ptr<TEtatFenetre>> Patiences2;
  std::vector<std::shared_ptr<TEtatFenetre>> Patienters;
  std::vector<bool> SaisiesTerminees;
  std::vector<TMessageDiffere> MessagesDifferes;
};

}  // namespace grd
