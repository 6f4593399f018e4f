#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <syslog.h>

#include <algorithm>
#include <filesystem>

#include "platform/DateHeure.h"
#include "values/DossierEssai.h"
#include "values/JournalEvenements.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {
namespace {

class THorlogeJournal : public IHorloge {
 public:
  TDateTime Instant = EncoderDateHeure(2024, 3, 5, 14, 7, 9, 45);
  TDateTime Maintenant() override { return Instant; }
  UInt64 NombreTicks() override { return 0; }
};

class Journal : public ::testing::Test {
 protected:
  void SetUp() override { DefinirHorloge(&Horloge); }
  void TearDown() override {
    DefinirHorloge(nullptr);
    DefinirSortieJournalSysteme({});
  }
  std::vector<std::string> Fichiers() const {
    std::vector<std::string> Noms;
    for (const auto& e : std::filesystem::directory_iterator(d.Chemin("JournalEvenements")))
      Noms.push_back(e.path().filename().string());
    std::sort(Noms.begin(), Noms.end());
    return Noms;
  }
  // The event lines of a journal file, without the page.
  static std::vector<std::string> Lignes(const std::string& Chemin) {
    const std::string Texte = TDossierEssai::Lire(Chemin);
    std::vector<std::string> Resultat;
    std::size_t Debut = Texte.find("<SCRIPT>AjouterEvenement");
    while (Debut != std::string::npos && Debut < Texte.size()) {
      const std::size_t Fin = Texte.find("\r\n", Debut);
      Resultat.push_back(Texte.substr(Debut, Fin - Debut));
      Debut = Fin == std::string::npos ? Fin : Fin + 2;
    }
    return Resultat;
  }
  THorlogeJournal Horloge;
  TDossierEssai d;
};

TEST(JournalTexte, Echappement) {
  struct Cas {
    std::string Texte, Attendu;
  } Table[] = {
      {"simple", "simple"},
      {"a\\b", "a\\\\b"},
      {"dit \"oui\"", "dit \\\"oui\\\""},
      {"l'élève", "l\\'élève"},
      {"l1\r\nl2", "l1\\nl2"},
      {"l1\nl2", "l1\\nl2"},
      {"l1\rl2", "l1\\rl2"},
      {"\r\n\r", "\\n\\r"},
      {"a\xE2\x80\xA8z\xE2\x80\xA9", "a\\u2028z\\u2029"},
      {"</SCRIPT><script>alert(1)</script>", "\\x3C/SCRIPT>\\x3Cscript>alert(1)\\x3C/script>"},
  };
  for (const Cas& c : Table) EXPECT_EQ(TJournalEvenements::Echapper(c.Texte), c.Attendu) << c.Texte;
}

TEST(JournalTexte, LigneDEvenement) {
  const TDateTime Date = EncoderDateHeure(2024, 3, 5, 14, 7, 9, 45);
  EXPECT_EQ(TJournalEvenements::LigneEvenement("Sauvegarde", "Informations", "Base \"A\"", "l1\r\nl2", Date),
            "<SCRIPT>AjouterEvenement (\"Sauvegarde\", \"Informations\", \"Base \\\"A\\\"\", \"l1\\nl2\", "
            "\"05/03/2024\", \"14:07:09:45\");</SCRIPT>");
  // The label and the priority are escaped too: nothing can close the script.
  const std::string Ligne = TJournalEvenements::LigneEvenement("</SCRIPT>", "<b>", "<", "</script >", Date);
  EXPECT_EQ(Ligne.find('<', 1), Ligne.rfind("</SCRIPT>"));
  EXPECT_NE(TJournalEvenements::Page().find(
                "function AjouterEvenement(ACategorie,APriorite,AInfos,ADetail,AStringDate,AStringTime)"),
            std::string::npos);
}

TEST_F(Journal, CategoriesEtNiveaux) {
  Possede<TJournalEvenements> j(Creer<TJournalEvenements>(d.Chemin()));
  EXPECT_EQ(j->CheminFichier(), d.Chemin("JournalEvenements/Journal.log"));
  j->AjouterCategorie("Sauvegarde", "Sauvegarde", 1);
  j->Ajouter("Inconnue", "Informations", "rien", "", 0);
  j->Ajouter("Sauvegarde", "Informations", "trop détaillé", "", 2);
  EXPECT_FALSE(std::filesystem::exists(j->CheminFichier()));
  j->Ajouter("Sauvegarde", "Informations", "faite", "dans \"x\"\r\nfin", 1);
  j->Ajouter("Interne", "Avertissement", "interne", "", 0);
  j->Fermer();
  const std::string Texte = TDossierEssai::Lire(j->CheminFichier());
  EXPECT_EQ(Texte.rfind("\xEF\xBB\xBF" + std::string(TJournalEvenements::Page()), 0), 0u);
  EXPECT_EQ(Lignes(j->CheminFichier()),
            (std::vector<std::string>{
                "<SCRIPT>AjouterEvenement (\"Sauvegarde\", \"Informations\", \"faite\", \"dans \\\"x\\\"\\nfin\", "
                "\"05/03/2024\", \"14:07:09:45\");</SCRIPT>",
                "<SCRIPT>AjouterEvenement (\"Interne\", \"Avertissement\", \"interne\", \"\", \"05/03/2024\", "
                "\"14:07:09:45\");</SCRIPT>"}));
  EXPECT_EQ(Texte.substr(Texte.size() - 2), "\r\n");
  // Another journal appends to the same file.
  Possede<TJournalEvenements> Autre(Creer<TJournalEvenements>(d.Chemin()));
  Autre->Ajouter("Interne", "Informations", "suite", "", 0);
  Autre->Fermer();
  EXPECT_EQ(Lignes(j->CheminFichier()).size(), 3u);
}

TEST_F(Journal, UneErreurDEcritureNeRemontePas) {
  d.Ecrire("fichier");
  Possede<TJournalEvenements> j(Creer<TJournalEvenements>(d.Chemin("fichier")));
  EXPECT_NO_THROW(j->Ajouter("Interne", "Informations", "perdu", "", 0));
}

TEST_F(Journal, RotationAuDelaDeLaTailleMaximale) {
  Possede<TJournalEvenements> j(Creer<TJournalEvenements>(d.Chemin()));
  j->Ajouter("Interne", "Informations", "gros", std::string(1000000, 'x'), 0);
  EXPECT_EQ(Fichiers(), (std::vector<std::string>{"Journal.log"}));
  Horloge.Instant = EncoderDateHeure(2024, 12, 31, 23, 59, 58, 7);
  j->Ajouter("Interne", "Anomalie", "suivant", "", 0);
  j->Fermer();
  const std::string Sauvegarde = "Backup_31_12_24__23_59_58_007.log";
  EXPECT_EQ(Fichiers(), (std::vector<std::string>{Sauvegarde, "Journal.log"}));
  EXPECT_EQ(Lignes(d.Chemin("JournalEvenements/" + Sauvegarde)).size(), 1u);
  EXPECT_EQ(Lignes(j->CheminFichier()),
            (std::vector<std::string>{
                "<SCRIPT>AjouterEvenement (\"Interne\", \"Informations\", \"Taille maximale atteinte\", "
                "\"Sauvegarde dans le fichier : " +
                    d.Chemin("JournalEvenements/" + Sauvegarde) + "\", \"31/12/2024\", \"23:59:58:7\");</SCRIPT>",
                "<SCRIPT>AjouterEvenement (\"Interne\", \"Anomalie\", \"suivant\", \"\", \"31/12/2024\", "
                "\"23:59:58:7\");</SCRIPT>"}));
}

TEST_F(Journal, LaRotationSupprimeLaPlusAncienneSauvegarde) {
  Possede<TJournalEvenements> j(Creer<TJournalEvenements>(d.Chemin()));
  j->TailleMaximale = 10;
  j->Ajouter("Interne", "Informations", "premier", "", 0);
  j->Fermer();
  // Eleven backups, the oldest first (the prefix is matched in any case).
  std::vector<std::string> Anciennes = {"backup_ancienne.log"};
  for (int i = 1; i <= 10; ++i) Anciennes.push_back("Backup_" + std::to_string(i) + ".log");
  for (std::size_t i = 0; i < Anciennes.size(); ++i) {
    const std::string Chemin = d.Ecrire("JournalEvenements/" + Anciennes[i]);
    const timespec Dates[2] = {{1000000000 + static_cast<time_t>(i) * 60, 0},
                               {1000000000 + static_cast<time_t>(i) * 60, 0}};
    ::utimensat(AT_FDCWD, Chemin.c_str(), Dates, 0);
  }
  d.Ecrire("JournalEvenements/Autre.txt");
  j->Ajouter("Interne", "Informations", "second", "", 0);
  j->Fermer();
  std::vector<std::string> Attendus(Anciennes.begin() + 1, Anciennes.end());
  Attendus.push_back("Autre.txt");
  Attendus.push_back("Backup_05_03_24__14_07_09_045.log");
  Attendus.push_back("Journal.log");
  std::sort(Attendus.begin(), Attendus.end());
  EXPECT_EQ(Fichiers(), Attendus);
}

TEST_F(Journal, JournalSysteme) {
  struct TMessage {
    std::string Source;
    int Priorite;
    std::string Texte;
  };
  std::vector<TMessage> Messages;
  DefinirSortieJournalSysteme([&](const std::string& Source, int Priorite, const std::string& Texte) {
    Messages.push_back({Source, Priorite, Texte});
  });
  DefinirNomProgramme("gradalis");
  Possede<TJournalEvenementsWindows> j(Creer<TJournalEvenementsWindows>(d.Chemin()));
  // The known names keep their numbers; "Interne", then the others, follow.
  j->AjouterCategorie("Sauvegarde", "Sauvegarde");
  j->AjouterCategorie("Perso", "Perso");
  EXPECT_EQ(j->NumeroCategorie("Divers"), 1u);
  EXPECT_EQ(j->NumeroCategorie("Sauvegarde"), 4u);
  EXPECT_EQ(j->NumeroCategorie("Export"), 8u);
  EXPECT_EQ(j->NumeroCategorie("Interne"), 9u);
  EXPECT_EQ(j->NumeroCategorie("Perso"), 10u);
  EXPECT_EQ(j->NumeroCategorie("Jamais"), 1u);

  j->Ajouter("Sauvegarde", "Avertissement", "info", "détail", 0);
  EXPECT_TRUE(Messages.empty());  // not asked for
  j->AvecJournalWindows = true;
  j->Ajouter("Sauvegarde", "Avertissement", "info", "l1\r\nl2", 0);
  j->Ajouter("Perso", "Informations", "trop", "", 5);
  j->Ajouter("Jamais", "Informations", "rien", "", 0);
  DefinirNomProgramme({});
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].Source, "gradalis");
  EXPECT_EQ(Messages[0].Priorite, LOG_USER | LOG_WARNING);
  EXPECT_EQ(Messages[0].Texte, "[4] Sauvegarde\ninfo\nl1\nl2");
  j->Fermer();
  EXPECT_EQ(Lignes(j->CheminFichier()).size(), 2u);

  struct Cas {
    std::string Priorite;
    Word Type;
    int Syslog;
  } Table[] = {
      {"Informations", EVENTLOG_INFORMATION_TYPE, LOG_USER | LOG_INFO},
      {"Avertissement", EVENTLOG_WARNING_TYPE, LOG_USER | LOG_WARNING},
      {"SuccesSecurite", EVENTLOG_AUDIT_SUCCESS, LOG_USER | LOG_NOTICE},
      {"EchecSecurite", EVENTLOG_AUDIT_FAILURE, LOG_AUTHPRIV | LOG_WARNING},
      {"Anomalie", EVENTLOG_ERROR_TYPE, LOG_USER | LOG_ERR},
      {"n'importe quoi", EVENTLOG_ERROR_TYPE, LOG_USER | LOG_ERR},
  };
  for (const Cas& c : Table) {
    EXPECT_EQ(TJournalEvenementsWindows::TypeEvenement(c.Priorite), c.Type) << c.Priorite;
    EXPECT_EQ(TEventLogger::PrioriteSyslog(c.Type), c.Syslog) << c.Priorite;
  }
}

TEST_F(Journal, SingletonCreeParLaPremiereCategorie) {
  DefinirRepertoireDonneesUtilisateur([this] { return d.Chemin() + "/"; });
  TSingletonJournalEvenements::Ajouter("Interne", "Informations", "sans journal", "", 0);
  EXPECT_FALSE(TSingletonJournalEvenements::Existe());
  TSingletonJournalEvenements::AjouterCategorie("Base", "Base");
  ASSERT_TRUE(TSingletonJournalEvenements::Existe());
  TSingletonJournalEvenements::Ajouter("Base", "Anomalie", "base abîmée", "", 0);
  EXPECT_EQ(TSingletonJournalEvenements::Journal()->CheminFichier(), d.Chemin("JournalEvenements/Journal.log"));
  TSingletonJournalEvenements::Finaliser();
  EXPECT_FALSE(TSingletonJournalEvenements::Existe());
  DefinirRepertoireDonneesUtilisateur({});
  EXPECT_EQ(Lignes(d.Chemin("JournalEvenements/Journal.log")).size(), 1u);
}

}  // namespace
}  // namespace grd
