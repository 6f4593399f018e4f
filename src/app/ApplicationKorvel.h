// The root of the program's application classes: the run sequence (an exit
// test, the initialisation chain, the message loop with its queue-empty and
// idle services, the termination chain), the idle handler, the per-user
// folders, the forwarding of failed assertions, and the holder of the one
// application object of the process.
//
// The toolkit's application object (ihm::Application) is made by main before
// the run; without it (a program without screens, most tests) the root
// levels of Initialiser and Terminer only count their nesting.
//
// Threads: GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/Evenements.h"
#include "values/Version.h"

class QObject;
class QWidget;

namespace grd {

class TApplicationKorvel : public TObjetAbonne {
  GRD_CLASSE_EN_LIGNE(TApplicationKorvel, TObjetAbonne)
 public:
  using TInactivite = std::function<void(QObject* Sender, bool& Done)>;

  // Nom from the first element of the command line (file name without
  // folder and extension; empty without a command line).
  TApplicationKorvel();
  ~TApplicationKorvel() override;

  // The program's command line, as main received it (element 0 the program).
  static void DefinirLigneCommande(std::vector<std::string> Arguments);
  static const std::vector<std::string>& LigneCommande();

  std::string Nom;
  bool TraiterInactivite = true;
  // The application's idle event; the client sets it to the main window's.
  TInactivite SurInactiviteApplication;

  virtual void NommerService() {}
  virtual void AfficherMessage(const std::string& Titre, const std::string& Texte);
  virtual void AfficherProgression(const std::string& Titre, const std::string& Texte);
  virtual bool DoitSortir() { return false; }
  // Makes a form through Fabrique, owned by the application (freed by the
  // outer Terminer), and stores it in Reference. The first form made is the
  // main form.
  template <class F>
  void CreerFiche(F*& Reference) {
    Reference = new F();
    AdopterFiche(Reference);
  }
  void AdopterFiche(QWidget* Fiche);
  const std::vector<QWidget*>& Fiches() const { return FFiches; }

  // The run sequence. Never raises.
  virtual void Executer();
  virtual void Initialiser();
  virtual void Terminer();
  virtual void Boucler();
  virtual void VersionApplication(TypeVersion& Version);
  virtual void NomProduit(std::string& LeNom) { LeNom.clear(); }
  virtual void SuffixeProduit(std::string& Suffixe) { Suffixe.clear(); }
  virtual void TitreApplication(const TypeVersion& Version, int NombreNumeros, std::string& Titre,
                                const std::string& Prefixe = {});
  virtual bool EcritureBasesSuspendue() { return false; }

  // The idle handler installed in the toolkit's application object.
  void SurInactivite(QObject* Sender, bool& Done);
  // Ends the message loop (the toolkit's terminate).
  void TerminerApplication();
  bool Termine() const { return FTermine; }

  // The run-time's "show the main form at the start of the loop" switch.
  bool AfficherFichePrincipale = true;

  // Per-user folders, each ending with "/".
  static std::string RepertoireDonneesUtilisateur();
  static std::string RepertoireTemporaireUtilisateur();
  // The client never runs as a system service.
  bool EstModeService() const { return false; }

  int Imbrication() const { return FImbrication; }

 protected:
  // Writes a failure of the initialisation to the trace and the standard
  // error (the quiet end is kept, the reason is not lost).
  void SignalerEchecInitialisation(const std::string& Texte);

 private:
  void DetruireFiches();

  int FImbrication = 0;
  bool FTermine = false;
  std::vector<QWidget*> FFiches;
  struct TEtat;
  std::unique_ptr<TEtat> F;
};

// The holder of the one application object.
class TInstanceApplicationKorvel {
 public:
  using TFabriqueApplication = std::function<TApplicationKorvel*()>;
  // The program's application class (its virtual constructor).
  static void DefinirClasseApplication(TFabriqueApplication Fabrique);
  // The singleton, made on first call through the program's class.
  static TApplicationKorvel& Obtenir();
  static bool Existe();
  // Clears the reference, then frees the object.
  static void Finaliser();
};

TApplicationKorvel& ApplicationCourante();

// ---- Failed assertions

// The handler a failed assertion calls.
using TGestionAssertion = std::function<void(const std::string& Message, const std::string& Fichier, int Ligne)>;
// The run-time handler (raises EAssertionFailed) unless replaced.
TGestionAssertion& GestionAssertionRuntime();
// Saves the run-time handler once and installs the forwarding one; the
// second installation does nothing.
void InstallerGestionAssertion();
// Puts the saved handler back when the forwarding one is still installed.
void RetirerGestionAssertion();
// What the forwarding handler uses: SignalerAssertion when a debugger is
// attached and the developer option "assertions.asm_int_3" is on, else the
// saved run-time handler.
TGestionAssertion GestionAssertionCourante();
// Writes the two lines to the standard error and stops in the debugger;
// execution goes on afterwards.
void SignalerAssertion(const std::string& Message, const std::string& Fichier, int Ligne);
// A failed assertion: calls the installed handler.
void EchecAssertion(const std::string& Message, const std::string& Fichier, int Ligne);
// Seams of the choice (tests): debugger presence and the developer option.
void DefinirTestsAssertion(std::function<bool()> DebogueurPresent, std::function<bool()> OptionDeveloppeur);

class EAssertionFailed : public Exception {
  GRD_EXCEPTION(EAssertionFailed, Exception)
};

}  // namespace grd
