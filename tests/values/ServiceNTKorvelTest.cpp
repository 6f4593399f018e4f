#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "values/ServiceNTKorvel.h"

namespace grd {
namespace {

TEST(ServiceNTKorvel, ModeService) {
  struct Cas {
    std::string NomService, NomAffichage;
    std::vector<std::string> Arguments;
    bool Attendu;
  } Table[] = {
      {"", "", {"/svc"}, false},
      {"", "", {"-svc"}, false},
      {"Korvel", "", {"/svc"}, true},
      {"Korvel", "", {"autre", "-SVC"}, true},
      {"", "Serveur Korvel", {"/Svc"}, true},
      {"Korvel", "", {"svc"}, false},
      {"Korvel", "", {"--svc"}, false},
      {"Korvel", "", {"/svcx"}, false},
      {"Korvel", "", {}, false},
  };
  for (const Cas& c : Table) {
    Possede<TServiceNTKorvel> s(Creer<TServiceNTKorvel>());
    s->NomService = c.NomService;
    s->NomAffichage = c.NomAffichage;
    s->DeterminerModeService(c.Arguments);
    EXPECT_EQ(s->ModeService, c.Attendu) << c.NomService << "/" << c.NomAffichage;
  }
  // The program's own command line carries no switch.
  Possede<TServiceNTKorvel> s(Creer<TServiceNTKorvel>());
  s->NomService = "Korvel";
  s->DeterminerModeService();
  EXPECT_FALSE(s->ModeService);
}

TEST(ServiceNTKorvel, ArretRapporteUneSeuleFois) {
  Possede<TServiceNTKorvel> s(Creer<TServiceNTKorvel>());
  std::vector<TStatutService> Rapports;
  s->RapporterStatut = [&](const TStatutService& Statut) { Rapports.push_back(Statut); };
  s->TraiterControle(2);  // not the stop control: ignored
  EXPECT_TRUE(Rapports.empty());
  EXPECT_FALSE(s->GetArrete());
  s->TraiterControle(SERVICE_CONTROL_STOP);
  ASSERT_EQ(Rapports.size(), 1u);
  EXPECT_EQ(Rapports[0].EtatCourant, SERVICE_STOPPED);
  EXPECT_EQ(Rapports[0].CodeSortieWin32, 0u);
  EXPECT_TRUE(s->GetArrete());
  s->ArreterService();
  EXPECT_EQ(Rapports.size(), 1u);

  // Without a stop control, the end of the program reports it.
  Possede<TServiceNTKorvel> t(Creer<TServiceNTKorvel>());
  std::vector<TStatutService> Autres;
  t->RapporterStatut = [&](const TStatutService& Statut) { Autres.push_back(Statut); };
  t->ArreterService();
  t->ArreterService();
  ASSERT_EQ(Autres.size(), 1u);
  EXPECT_EQ(Autres[0].EtatCourant, SERVICE_STOPPED);
}

TEST(ServiceNTKorvel, Dispatcheur) {
  // No service manager here: the dispatcher answers at once and its end is
  // signalled.
  {
    Possede<TServiceNTKorvel> s(Creer<TServiceNTKorvel>());
    std::atomic<int> Fins{0};
    s->SurFinDispatcheur = [&] { ++Fins; };
    s->DemarrerService();
    s->ArreterService();
    EXPECT_EQ(Fins.load(), 1);
  }
  // A dispatcher plugged in runs the main routine on its thread.
  std::promise<void> Arret;
  TServiceNTKorvel::DefinirDispatcheur([&](TServiceNTKorvel& Service) {
    Service.ServiceMain();
    Service.TraiterControle(SERVICE_CONTROL_STOP);
    Arret.set_value();
    return 0;
  });
  Possede<TServiceNTKorvel> s(Creer<TServiceNTKorvel>());
  std::vector<Cardinal> Etats;
  s->RapporterStatut = [&](const TStatutService& Statut) {
    Etats.push_back(Statut.EtatCourant);
    if (Statut.EtatCourant == SERVICE_RUNNING) {
      EXPECT_EQ(Statut.TypeService, SERVICE_WIN32);
      EXPECT_EQ(Statut.ControlesAcceptes, SERVICE_ACCEPT_STOP);
    }
  };
  s->DemarrerService();
  // The program ends after the manager's stop control.
  Arret.get_future().wait();
  s->ArreterService();
  TServiceNTKorvel::DefinirDispatcheur({});
  EXPECT_EQ(Etats, (std::vector<Cardinal>{SERVICE_RUNNING, SERVICE_STOPPED}));
}

}  // namespace
}  // namespace grd
