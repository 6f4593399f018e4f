// Comparison of two base files: the log's lines and encoding, the run going
// on after a failed read, the bases closed in every case, and no password
// value ever reaching the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ResultatsBase.h"
#include "engine/programme/ComparaisonBases.h"
#include "platform/Encodage.h"
#include "platform/SystemeFichiers.h"

namespace grd {
namespace {
namespace comparaison_bases_essai {

class ComparaisonBasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-comparaison-XXXXXX";
    ASSERT_NE(mkdtemp(Modele), nullptr);
    Dossier = Modele;
    Log = Dossier + "/Output.txt";
  }
  void TearDown() override {
    SupprimerFichier(Log);
    rmdir(Dossier.c_str());
  }
  std::string Octets() {
    std::string o;
    LireFichier(Log, o);
    return o;
  }
  std::string Texte() { return DecoderTexte(Octets(), TEncodage::Utf16LE); }
  // A comparison whose hooks record what they are asked.
  void Brancher(TComparaisonBases& C) {
    C.LireBase = [this](Integer i, const std::string& f) -> IPtr<IResultat> {
      Appels.push_back("lire " + std::to_string(i) + " " + f);
      return i < static_cast<Integer>(Lectures.size()) ? Lectures[i] : nullptr;
    };
    C.Comparer = [this] {
      Appels.push_back("comparer");
      return Differences;
    };
    C.LibererTout = [this] { Appels.push_back("liberer"); };
    C.FermerBase = [this](Integer i) { Appels.push_back("fermer " + std::to_string(i)); };
  }
  static IPtr<IResultat> Erreur(const std::string& m, std::vector<std::string> Sous = {}) {
    IPtr<IResultat> r(Creer<TErreur>(m));
    for (const auto& s : Sous) r->Ajouter(Creer<TErreur>(s));
    return r;
  }

  std::string Dossier, Log;
  std::vector<std::string> Appels;
  std::vector<IPtr<IResultat>> Lectures;
  IPtr<IResultat> Differences;
};

TEST_F(ComparaisonBasesTest, BasesIdentiquesDonnentDeuxLignesEnUtf16SansBom) {
  ASSERT_TRUE(RemplacerFichier(Log, "ancien journal"));
  TComparaisonBases C(Log);
  EXPECT_FALSE(C.ResultatDisponible());  // the window deletes an old log
  Brancher(C);
  C.PremierFichier = "/b/un.grd";  // typed, without the dialog
  C.SecondFichier = "/b/deux.grd";
  C.Executer();
  const std::string Attendu =
      "/b/un.grd : Lecture de la base correctement effectuée.\r\n/b/deux.grd : Lecture de la base correctement "
      "effectuée.\r\n";
  EXPECT_EQ(Octets(), EncoderTexte(Attendu, TEncodage::Utf16LE, false));
  EXPECT_NE(Octets().substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Appels, (std::vector<std::string>{"lire 0 /b/un.grd", "lire 1 /b/deux.grd", "comparer", "liberer",
                                              "fermer 0", "fermer 1"}));
  EXPECT_TRUE(C.ResultatDisponible());
  // A second run holds that run's outcome only.
  C.Executer();
  EXPECT_EQ(Texte(), Attendu);
}

TEST_F(ComparaisonBasesTest, LectureRateeJournaliseeEtComparaisonFaite) {
  TComparaisonBases C(Log);
  Brancher(C);
  C.PremierFichier = "a.grd";
  C.SecondFichier = "b.grd";
  Lectures = {Erreur(" : fichier illisible", {"en-tête", "version"}), nullptr};
  Differences = Erreur("2 différences", {"ELEVES : 3 articles de plus", "CLASSES : libellé"});
  C.Executer();
  EXPECT_EQ(Texte(),
            "a.grd : fichier illisible\r\n  Détail :\r\n    en-tête\r\n    version\r\n"
            "b.grd : Lecture de la base correctement effectuée.\r\n"
            "2 différences\r\nELEVES : 3 articles de plus\r\nCLASSES : libellé\r\n");
}

TEST_F(ComparaisonBasesTest, ExceptionEtrangereFermeQuandMemeLesBases) {
  TComparaisonBases C(Log);
  Brancher(C);
  C.LireBase = [](Integer, const std::string&) -> IPtr<IResultat> { throw std::runtime_error("panne"); };
  EXPECT_THROW(C.Executer(), std::runtime_error);
  EXPECT_EQ(Appels, (std::vector<std::string>{"fermer 0", "fermer 1"}));
  // An error object raised by a read is logged and the run goes on.
  Appels.clear();
  Brancher(C);
  C.LireBase = [](Integer, const std::string&) -> IPtr<IResultat> {
    LeverAvecErreur<EExceptionLectureStream>(" : Erreur chargement");
  };
  C.PremierFichier = "x.grd";
  C.SecondFichier = "y.grd";
  C.Executer();
  EXPECT_EQ(Texte(), "x.grd : Erreur chargement\r\ny.grd : Erreur chargement\r\n");
  EXPECT_EQ(Appels, (std::vector<std::string>{"comparer", "liberer", "fermer 0", "fermer 1"}));
}

TEST_F(ComparaisonBasesTest, AucunMotDePasseDansLeJournal) {
  TComparaisonBases C(Log);
  Brancher(C);
  Differences = Erreur("MODES : 1 différence",
                       {"Mode Direction, MotDePasse : 0A1B2C <> 3D4E5F", "Utilisateur DUPONT, mot de passe = secret",
                        "Mode Vie scolaire, Libellé : Vie <> VS"});
  C.Executer();
  const std::string T = Texte();
  for (const char* Secret : {"0A1B2C", "3D4E5F", "secret"}) EXPECT_EQ(T.find(Secret), std::string::npos) << Secret;
  EXPECT_NE(T.find("Mode Direction, MotDePasse : ********"), std::string::npos);
  EXPECT_NE(T.find("Utilisateur DUPONT, mot de passe = ********"), std::string::npos);
  EXPECT_NE(T.find("Mode Vie scolaire, Libellé : Vie <> VS"), std::string::npos);
}

TEST_F(ComparaisonBasesTest, SansOutilLAbsenceEstJournalisee) {
  TComparaisonBases C(Log);
  C.PremierFichier = "a.grd";
  C.SecondFichier = "b.grd";
  C.Executer();
  EXPECT_EQ(Texte(),
            "a.grdL'outil de comparaison des bases n'est pas disponible\r\n"
            "b.grdL'outil de comparaison des bases n'est pas disponible\r\n"
            "L'outil de comparaison des bases n'est pas disponible\r\n");
}

TEST_F(ComparaisonBasesTest, JournalImpossibleIgnore) {
  TComparaisonBases C(Dossier + "/absent/Output.txt");
  Brancher(C);
  EXPECT_NO_THROW(C.Executer());
  EXPECT_FALSE(C.ResultatDisponible());
}

}  // namespace comparaison_bases_essai
}  // namespace
}  // namespace grd
