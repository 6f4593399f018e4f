// Port entry verdicts and messages, and the server-choice window's layout
// rules.
#include <gtest/gtest.h>

#include "AideApplication.h"
#include "app/ChainesApplication.h"
#include "app/SaisiePort.h"
#include "values/HooksTraduction.h"

namespace grd {
namespace {

using namespace aide_application;

struct TCasPort {
  const char* Texte;
  TVerdictPort Verdict;
  Integer Port;
  bool Accepte;
  const char* Message;  // empty: none
};

TEST(SaisiePort, VerdictsEtMessages) {
  Demarrer();
  const std::string Reserve49151 =
      "49151 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
      "d'autres applications.";
  const std::string Reserve80 =
      "80 est un numéro de port TCP réservé. Il est possible que cela pose des problèmes de compatibilité avec "
      "d'autres applications.";
  const TCasPort Cas[] = {
      {"49151", TVerdictPort::PortReserve, 49151, true, Reserve49151.c_str()},
      {"49152", TVerdictPort::PortValide, 49152, true, ""},
      {"65535", TVerdictPort::PortValide, 65535, true, ""},
      {"0", TVerdictPort::PortInvalide, 0, false, "0 n'est pas un numéro de port valide."},
      {"65536", TVerdictPort::PortInvalide, 65536, false, "65536 n'est pas un numéro de port valide."},
      {"-5", TVerdictPort::PortInvalide, -5, false, "-5 n'est pas un numéro de port valide."},
      // A known service: its port judged, the name kept.
      {"http", TVerdictPort::PortReserve, 80, true, Reserve80.c_str()},
      {"service-inconnu-xyz", TVerdictPort::ServiceInconnu, -1, true,
       "Impossible de trouver le service service-inconnu-xyz. Vérifier l'orthographe ou définir le service."},
  };
  for (const TCasPort& C : Cas) {
    SCOPED_TRACE(C.Texte);
    Integer Port = -1;
    EXPECT_EQ(AnalyserPort(C.Texte, ProtocoleTcp, Port), C.Verdict);
    EXPECT_EQ(Port, C.Port);
    Dialogue().Messages.clear();
    EXPECT_EQ(ValiderPort(C.Texte, ProtocoleTcp), C.Accepte);
    if (*C.Message) {
      ASSERT_EQ(Dialogue().Messages.size(), 1u);
      EXPECT_EQ(Dialogue().Messages[0], C.Message);
    } else {
      EXPECT_TRUE(Dialogue().Messages.empty());
    }
  }
}

TEST(SaisiePort, BlancsRetiresAvantLeJugement) {
  EXPECT_EQ(SansBlancsPort(" 49 3 00 "), "49300");
  Integer Port = 0;
  EXPECT_EQ(AnalyserPort(SansBlancsPort("49 300"), ProtocoleTcp, Port), TVerdictPort::PortValide);
  EXPECT_EQ(Port, 49300);
}

TEST(ReglesChoixServeur, LargeurDuPanneauDesAdresses) {
  // Five or six inside entries with both outside entries.
  EXPECT_EQ(LargeurPanneauAdresses(5 + 2), 547);
  EXPECT_EQ(LargeurPanneauAdresses(6 + 2), 565);
  EXPECT_EQ(LargeurPanneauAdresses(0), 547);
}

TEST(ReglesChoixServeur, DossierRaccourciAuDelaDe42) {
  const std::string D42 = "/opt/ecole/reseau/partage/programmes/grdx/";
  ASSERT_EQ(D42.size(), 42u);
  EXPECT_EQ(RaccourcirDossier(D42), D42);
  const std::string D43 = "/opt/ecole/reseau/partage/programmes/grdxy/";
  ASSERT_EQ(D43.size(), 43u);
  EXPECT_EQ(RaccourcirDossier(D43), "/opt/ecole/reseau/partage/ .../ grdxy/");
  // A last component too long for any beginning.
  const std::string Long = "/a/" + std::string(45, 'b') + "/";
  EXPECT_EQ(RaccourcirDossier(Long), " .../ " + std::string(45, 'b') + "/");
}

TEST(ReglesChoixServeur, ChainesDuBlocEnregistrees) {
  Demarrer();
  EXPECT_EQ(ChargerChaineRessource(EcnClient_RS_SuppressionServeurDansListe),
            "Confirmez-vous la suppression de ce serveur de la liste ?");
}

}  // namespace
}  // namespace grd
