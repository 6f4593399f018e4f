// The batch without a server: summary texts, identifiers and boundaries,
// the early refusals.
#include "HorlogeFactice.h"
#include "messaging/EnvoiCourriersHtml.h"

#include <gtest/gtest.h>

#include <set>

#include "messaging/AideConfiguration.h"
#include "messaging/ParametresSmtp.h"
#include "platform/BoucleEvenements.h"
#include "platform/DateHeure.h"
#include "platform/Sockets.h"

namespace grd {
namespace {

IPtr<IResultat> ErreurEssai(const char* Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

TEST(ResultatEnvoiCourriersHtml, Resumes) {
  struct Cas {
    int Envoyes;
    std::vector<std::vector<std::string>> Echecs;  // the recipients of each failed mail
    const char* Message;
  } Table[] = {
      {1, {}, "Le courrier électronique a été envoyé avec succès."},
      {3, {}, "Les 3 courriers électroniques ont été envoyés avec succès."},
      {2, {{"<b@x>"}},
       "2 courriers électroniques sur 3 ont été envoyés avec succès.\r\n"
       "Un courrier électronique sur 3 n'a pas pu être envoyé.\r\n"
       "Le destinataire concerné est <b@x>."},
      {1, {{"<b@x>"}, {"<c@x>", "<B@x>"}},
       "Un courrier électronique sur 3 a été envoyé avec succès.\r\n"
       "2 courriers électroniques sur 3 n'ont pas pu être envoyés.\r\n"
       "Les destinataires concernés sont :\r\n\t<b@x>\r\n\t<c@x>"},
      {0, {{"<b@x>"}}, "Le courrier électronique n'a pas pu être envoyé.\r\nLe destinataire concerné est <b@x>."},
      // The same recipient in two failed mails is named once.
      {0, {{"<b@x>"}, {"<b@x>"}},
       "Aucun courrier électronique sur 2 n'a pu être envoyé.\r\nLe destinataire concerné est <b@x>."},
  };
  for (const Cas& c : Table) {
    IPtr<IResultat> Garde(static_cast<IResultat*>(TResultatEnvoiCourriersHtml::Create()));
    auto* R = dynamic_cast<TResultatEnvoiCourriersHtml*>(Garde.get());
    for (int i = 0; i < c.Envoyes; ++i) R->AjouterEnvoi();
    for (const auto& d : c.Echecs) R->AjouterEchec(ErreurEssai("détail").get(), d);
    EXPECT_EQ(R->GetMessage(), c.Message);
    EXPECT_EQ(R->EstErreur(), !c.Echecs.empty());
    EXPECT_EQ(R->NombreResultats(), static_cast<Integer>(c.Echecs.size()));
  }
  TSingletonRamasseMiettes::Collecter();
}

class EnvoiCourriers : public essai::ConfigurationIsolee {};

TEST_F(EnvoiCourriers, IdentifiantsEtFrontieres) {
  THorlogeFactice Horloge(EncoderDateHeure(2026, 12, 17, 8, 5, 9, 0));
  DefinirHorloge(&Horloge);
  // The fake clock leaves with the test, even when an assertion stops it.
  struct TRetablirHorloge {
    ~TRetablirHorloge() { DefinirHorloge(nullptr); }
  } Retablir;
  TEnvoiCourriersHtmlGradalis Envoi;
  EXPECT_EQ(Envoi.Horodatage(), "20261217080509");
  EXPECT_EQ(Envoi.XMailer(), " Client Gradalis 2009 - 0.1.5");
  EXPECT_EQ(Envoi.SuffixeIdentifiant(), ".Gradalis_Monoposte@" + NomMachine());
  // Boundaries and identifiers carry random hexadecimal digits: nothing in
  // them follows from the clock, and two batches of the same second differ.
  TEnvoiCourriersHtmlGradalis Autre;
  std::set<std::string> Frontieres, Identifiants;
  auto Hexa = [](const std::string& s) { return s.find_first_not_of("0123456789ABCDEF") == std::string::npos; };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    for (TEnvoiCourriersHtml* E : {static_cast<TEnvoiCourriersHtml*>(&Envoi), static_cast<TEnvoiCourriersHtml*>(&Autre)}) {
      TCourrierHtml* C = E->NouveauCourrier();
      const std::string n = std::to_string(i);
      ASSERT_EQ(C->Frontiere.size(), 15 + 32 + n.size());
      EXPECT_EQ(C->Frontiere.rfind("NouvelleSection", 0), 0u);
      EXPECT_TRUE(Hexa(C->Frontiere.substr(15, 32))) << C->Frontiere;
      EXPECT_EQ(C->Frontiere.substr(47), n);
      EXPECT_EQ(C->PartieCorps()->Frontiere, C->Frontiere + "_Corps");
      // Time stamp, number, ".", 16 random digits, suffix.
      const std::string Debut = "20261217080509" + n + ".";
      ASSERT_EQ(C->IdentifiantMessage.size(), Debut.size() + 16 + E->SuffixeIdentifiant().size());
      EXPECT_EQ(C->IdentifiantMessage.rfind(Debut, 0), 0u);
      EXPECT_TRUE(Hexa(C->IdentifiantMessage.substr(Debut.size(), 16))) << C->IdentifiantMessage;
      EXPECT_EQ(C->IdentifiantMessage.substr(Debut.size() + 16), E->SuffixeIdentifiant());
      EXPECT_EQ(C->XMailer, Envoi.XMailer());
      Frontieres.insert(C->Frontiere);
      Identifiants.insert(C->IdentifiantMessage);
    }
  }
  EXPECT_EQ(Frontieres.size(), 6u);
  EXPECT_EQ(Identifiants.size(), 6u);
  Horloge.Avancer(1500);
  Envoi.DaterCourriers();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Envoi.Courrier(i)->DateEnvoi, Horloge.Maintenant());
}

TEST_F(EnvoiCourriers, LotVideSansDemanderLesParametres) {
  int Demandes = 0;
  DefinirDemandeParametresInternet([&](TypeParametresInternet&) { return ++Demandes, false; });
  TEnvoiCourriersHtml Envoi("Essai", "X");
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Il n'y a aucun courrier électronique à envoyer.");
  EXPECT_TRUE(R->EstErreur());
  EXPECT_FALSE(R->EstAnnulation());
  EXPECT_EQ(Demandes, 0);
  DefinirDemandeParametresInternet(nullptr);
}

TEST_F(EnvoiCourriers, ParametresRefusesAnnulentEtLibereLesCourriers) {
  int Demandes = 0;
  DefinirDemandeParametresInternet([&](TypeParametresInternet&) { return ++Demandes, false; });
  TEnvoiCourriersHtml Envoi("Essai", "X");
  Envoi.NouveauCourrier()->Destinataires(dcA).push_back("<a@x>");
  IPtr<IResultat> R = Envoi.Envoyer();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Envoi annulé.");
  EXPECT_TRUE(R->EstAnnulation());
  EXPECT_EQ(Demandes, 1);
  EXPECT_EQ(Envoi.NombreCourriers(), 0);
  // A batch is sent at most once.
  EXPECT_EQ(Envoi.Envoyer()->GetMessage(), "Il n'y a aucun courrier électronique à envoyer.");
  DefinirDemandeParametresInternet(nullptr);
}

}  // namespace
}  // namespace grd
