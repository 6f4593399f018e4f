// gradalis-apercu: builds one named screen or control of the client and
// shows it, or writes its picture offscreen with the fonts and dots per inch
// of the tests. Each screen adds its entry to the table below.
//
//   gradalis-apercu --liste
//   gradalis-apercu [--base FICHIER.GRD] [--png FICHIER] NOM
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationGradalis.h"
#include "app/Demarrage.h"
#include "app/EcranPrincipal.h"
#include "engine/NetBase.h"
#include "engine/RegistreBases.h"
#include "engine/programme/OutilsBase.h"
#include "platform/Exceptions.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "values/PortsApplication.h"

namespace {

using namespace grd;

struct TEntree {
  const char* Nom;
  const char* Description;
  std::function<std::unique_ptr<QWidget>()> Construire;
};

const std::vector<TEntree>& Entrees() {
  static const std::vector<TEntree> Table = {
      {"EcranPrincipal", "la fenêtre principale, titrée du titre du produit",
       [] {
         auto Ecran = std::make_unique<TEcranPrincipal>();
         Ecran->SetCaption(TitreProduitCourant(3, false, true));
         return std::unique_ptr<QWidget>(std::move(Ecran));
       }},
  };
  return Table;
}

void Usage(std::FILE* Sortie) {
  std::fprintf(Sortie,
               "usage : gradalis-apercu --liste\n"
               "        gradalis-apercu [--base FICHIER.GRD] [--png FICHIER] NOM\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string Png, Base, Nom;
  bool Liste = false;
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    if (A == "--liste") {
      Liste = true;
    } else if ((A == "--png" || A == "--base") && i + 1 < argc) {
      (A == "--png" ? Png : Base) = argv[++i];
    } else if (A == "--help" || A == "-h") {
      Usage(stdout);
      return 0;
    } else if (!A.empty() && A[0] != '-' && Nom.empty()) {
      Nom = A;
    } else {
      Usage(stderr);
      return 2;
    }
  }
  if (Liste) {
    for (const TEntree& E : Entrees()) std::printf("%s\t%s\n", E.Nom, E.Description);
    return 0;
  }
  const TEntree* Entree = nullptr;
  for (const TEntree& E : Entrees())
    if (Nom == E.Nom) Entree = &E;
  if (!Entree) {
    std::fprintf(stderr, "gradalis-apercu : entrée inconnue « %s » (--liste les donne)\n", Nom.c_str());
    return 2;
  }
  // A picture is made offscreen, with the fonts and dots per inch of the
  // tests, so that it is the same on every machine.
  ihm::TOptionsApplication Options;
  Options.Essai = !Png.empty();
  if (Options.Essai) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ihm::Application Boite(argc, argv, Options);
  InitialiserModulesProgramme();
  if (!Base.empty()) {
    try {
      DefinirIndexBaseCourante(0);
      ChargerBaseFichier(*NetBaseDIndex(0), Base, nullptr);
    } catch (const Exception& E) {
      std::fprintf(stderr, "%s : %s\n", Base.c_str(), E.Message.c_str());
      return 1;
    }
  }
  std::unique_ptr<QWidget> Ecran = Entree->Construire();
  int Code = 0;
  if (!Png.empty()) {
    Ecran->show();
    if (!Ecran->grab().toImage().save(QString::fromStdString(Png), "PNG")) {
      std::fprintf(stderr, "gradalis-apercu : écriture impossible de %s\n", Png.c_str());
      Code = 1;
    }
  } else {
    if (auto* F = dynamic_cast<ihm::Fiche*>(Ecran.get())) {
      F->OnClose = [](QObject*, ihm::TCloseAction&) { ihm::App().Terminer(); };
      F->Show();
    } else {
      Ecran->show();
    }
    Boite.Executer();
  }
  Ecran.reset();
  TSingletonListeNetBases::Liste().ToutFermer();
  return Code;
}
