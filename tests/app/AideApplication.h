// What the application shell's tests share: the program's start-up run once,
// a message dialog that records instead of showing, and a client application
// object made for each test without showing anything.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "app/ApplicationClient.h"
#include "ui/ihm/Application.h"
#include "app/Demarrage.h"
#include "values/PortsDialogue.h"

namespace grd::aide_application {

class TDialogueEnregistre : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string& Titre, TBoutonsDialogue,
                          Integer, bool) override {
    Messages.push_back(Titre.empty() ? Texte : Titre + " | " + Texte);
    return 1;
  }
  std::vector<std::string> Messages;
};

inline TDialogueEnregistre& Dialogue() {
  static auto* D = new TDialogueEnregistre;
  return *D;
}

// The start-up of the program, then the recording dialog in place of the
// real one (nothing modal in the tests).
inline void Demarrer() {
  InitialiserModulesProgramme();
  DefinirDialogueMessage(&Dialogue());
  Dialogue().Messages.clear();
}

// The folder of the single-instance lock of the tests.
inline std::string DossierVerrou() {
  const char* Base = std::getenv("XDG_CONFIG_HOME");
  return std::string(Base ? Base : "/tmp") + "/verrou";
}

// The application object of a test: Fabrique makes it (a client by
// default), set to show nothing and to keep its lock in the tests' folder.
template <class T = TApplicationClient>
T& Application(std::vector<std::string> Ligne, std::function<void(T&)> Regler = {}) {
  TInstanceApplicationKorvel::Finaliser();
  TApplicationKorvel::DefinirLigneCommande(std::move(Ligne));
  TInstanceApplicationKorvel::DefinirClasseApplication([Regler] {
    auto* A = new T();
    if constexpr (std::is_base_of_v<TApplicationClient, T>) {
      A->SansAffichage = true;
      A->DossierInstanceUnique = DossierVerrou();
    }
    if (Regler) Regler(*A);
    return A;
  });
  auto* A = dynamic_cast<T*>(&ApplicationCourante());
  return *A;
}

inline void Finir() {
  TInstanceApplicationKorvel::Finaliser();
  // An ended run leaves the toolkit's loop marked as ended (modal forms
  // would not wait): one empty run clears the mark for the next test.
  if (ihm::App().Termine()) {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    ihm::App().Executer();
  }
  TInstanceApplicationKorvel::DefinirClasseApplication([] { return new TApplicationClient(); });
}

}  // namespace grd::aide_application
