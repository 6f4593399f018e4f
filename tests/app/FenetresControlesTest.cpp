// The controls' windows reach the layers below them once the client started.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>

#include "AideApplication.h"
#include "engine/programme/FichierControle.h"
#include "net/PortsControles.h"
#include "platform/RegistreCrochets.h"
#include "net/TraceProtocole.h"
#include "tables/assessment/Note.h"
#include "ui/controls/FenetreProgression.h"
#include "ui/controls/FicheProtocole.h"
#include "ui/controls/PortsControles.h"
#include "ui/controls/Patience.h"

namespace grd {
namespace {

using namespace aide_application;

template <class T>
std::vector<T*> FenetresVisibles() {
  std::vector<T*> Trouvees;
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* F = dynamic_cast<T*>(W); F && F->isVisible()) Trouvees.push_back(F);
  return Trouvees;
}

// Whether the progress window behind P is on screen.
bool Visible(IProgression* P) {
  for (auto* F : FenetresVisibles<controls::TPatienceGradalis>())
    if (static_cast<IProgression*>(F) == P) return true;
  return false;
}

class FenetresControlesDemarrees : public ::testing::Test {
 protected:
  void SetUp() override { Demarrer(); }
  void TearDown() override { Finir(); }
};

TEST_F(FenetresControlesDemarrees, CrochetsPosesApresLeDemarrage) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  const std::vector<TEtatCrochet> Etats = EtatsCrochets();
  for (const char* Nom : {"ServicesControles", "FabriqueFenetreAttente", "DemandeParametresInternet", "SourceTraceProtocole",
                          "AfficheurTraceProtocole", "PortsControlesConversionsNotes", "TraceurEnveloppes",
                          "ParametresCalendrier"}) {
    auto It = std::find_if(Etats.begin(), Etats.end(), [&](const TEtatCrochet& E) { return E.Nom == Nom; });
    ASSERT_NE(It, Etats.end()) << Nom;
    EXPECT_TRUE(It->Defini) << Nom;
  }
  A.Terminer();
}

TEST_F(FenetresControlesDemarrees, PatienceDuReseauMontreLaFenetreDeProgression) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  {
    // The kind is the window's options: 2 is the endless gauge.
    IPtr<IProgression> P = CreerPatience(2, "Traitement sur le serveur en cours ...");
    ASSERT_TRUE(P);
    EXPECT_EQ(P->GetOptions(), OptionPatience(KVPOInfinie));
    EXPECT_FALSE(Visible(P.get()));
    P->Afficher();
    EXPECT_TRUE(Visible(P.get()));
    P->Masquer();
    EXPECT_FALSE(Visible(P.get()));
  }
  // The simple and modal-less wait windows are the controls' own.
  {
    auto P2 = CreerPatience2("Interrogation du serveur");
    P2->Show();
    P2->Update();
    EXPECT_EQ(FenetresVisibles<controls::TPatience2>().size(), 1u);
    P2->Hide();
    EXPECT_TRUE(FenetresVisibles<controls::TPatience2>().empty());
    auto P = CreerPatienter("Patientez");
    EXPECT_EQ(P->Afficher(false), ResultatAucun);
    EXPECT_EQ(FenetresVisibles<controls::TPatienter>().size(), 1u);
  }
  EXPECT_TRUE(FenetresVisibles<controls::TPatienter>().empty());
  A.Terminer();
}

TEST_F(FenetresControlesDemarrees, ConversionsDesNotesEtTraceDuProtocole) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  // The entry fields convert through the assessment tables' own routines.
  for (const char* Texte : {"12,5", "Abs", "0"})
    EXPECT_EQ(controls::ConversionsNotes().ChaineEnNote(Texte), ChaineEnNote(Texte)) << Texte;
  // The trace window reads the communication layer's table, whose rows it
  // shows as they come.
  ASSERT_NE(TraceProtocole(), nullptr);
  TracerMessageRecu(7, nullptr, TOrigineTrace::DepuisIPv4(0x0100007F, 3));
  controls::AfficherFicheProtocole();
  ASSERT_NE(controls::FicheProtocole(), nullptr);
  EXPECT_TRUE(controls::FicheProtocole()->isVisible());
  EXPECT_EQ(controls::FicheProtocole()->windowTitle().toStdString(), TitreFicheProtocole());
  controls::LibererFicheProtocole();
  A.Terminer();
}

TEST_F(FenetresControlesDemarrees, FenetreAttenteDeLaBaseLue) {
  auto& A = Application({"gradalis", "127.0.0.1", "5100"});
  A.Initialiser();
  auto Nombre = [] { return FenetresVisibles<controls::TPatienceGradalis>().size(); };
  const size_t Avant = Nombre();
  std::unique_ptr<IFenetreAttente> F = CreerFenetreAttente();
  ASSERT_TRUE(F);
  F->Afficher("Contrôle du fichier");
  EXPECT_EQ(Nombre(), Avant + 1);
  F->Masquer();
  EXPECT_EQ(Nombre(), Avant);
  // Freed while shown, it goes with its window.
  F->Afficher("Contrôle du fichier");
  F.reset();
  EXPECT_EQ(Nombre(), Avant);
  A.Terminer();
}

}  // namespace
}  // namespace grd
