// What the maintainers' tool does with the files it is given: it refuses,
// with the program's text, every file the program refuses; it says what a
// read refused; it reads a base it may not write; it never writes over an
// input; it counts the bases that failed; a failed copy names its file and
// keeps its cause.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "EssaiProgramme.h"
#include "FichierESDefaillant.h"
#include "engine/RegistreBases.h"
#include "engine/programme/OutilsBase.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {
namespace {
namespace outils_lecture_essai {

using essai_programme::EcrireOctets;
using essai_programme::LireOctets;

// A folder the user may read but not write: the system's calls, except
// that opening a file of the folder for writing, creating, deleting or
// renaming there are refused as the system refuses them (EACCES). The tests
// run as any user, root included, whom the system's own rights would not
// stop.
class TDossierLectureSeule : public TFichierESSysteme {
 public:
  explicit TDossierLectureSeule(std::string LeDossier) : Dossier(std::move(LeDossier)) {}
  int Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) override {
    if (Dedans(Nom) && (Drapeaux & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC))) return Refus();
    return TFichierESSysteme::Ouvrir(Nom, Drapeaux, Droits);
  }
  int Supprimer(const std::string& Nom) override {
    return Dedans(Nom) ? Refus() : TFichierESSysteme::Supprimer(Nom);
  }
  int Renommer(const std::string& Ancien, const std::string& Nouveau) override {
    return Dedans(Ancien) || Dedans(Nouveau) ? Refus() : TFichierESSysteme::Renommer(Ancien, Nouveau);
  }
  int Refuses = 0;

 private:
  bool Dedans(const std::string& Nom) const { return Nom.rfind(Dossier, 0) == 0; }
  int Refus() {
    ++Refuses;
    errno = EACCES;
    return -1;
  }
  std::string Dossier;
};

class OutilsBaseLecture : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_programme::InitialiserModules();
    char Modele[] = "/tmp/grd_outils_lecture_XXXXXX";
    Dossier = std::string(mkdtemp(Modele)) + "/";
    DefinirRepertoireTemporaireUtilisateur([this] { return Dossier + "temp/"; });
    std::filesystem::create_directories(Dossier + "temp");
    std::filesystem::create_directories(Dossier + "source");
    TListeNetBases& Liste = TSingletonListeNetBases::Liste();
    Avant = Liste.GetInstanciateur();
    Liste.SetInstanciateur(grd::Creer<TInstanciateurGrdCustomNetBase>());
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(0);
    FermerBaseDIndex(1);
    FermerBaseDIndex(0);
    TSingletonListeNetBases::Liste().SetInstanciateur(Avant);
    DefinirIndexBaseCourante(AncienIndex);
    DefinirRepertoireTemporaireUtilisateur({});
    std::filesystem::remove_all(Dossier);
  }
  // A base file holding one student per name, the base closed afterwards.
  void EcrireBase(const std::string& Nom, const std::vector<std::string>& Eleves) {
    DefinirIndexBaseCourante(0);
    TNetBase* Base = NetBaseDIndex(0);
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    auto* Table = dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"));
    for (const std::string& E : Eleves) {
      TypeEleve Article;
      InitialiserEleve(Article);
      Article.Nom.SetValeur(E);
      Cardinal n = 0;
      ASSERT_EQ(Table->CreerArticle(&Article, n), nullptr);
    }
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    FermerBaseDIndex(0);
  }
  static std::string Ancien(const std::string& Nom) {
    return LireOctets(aide_tests::DossierSource() + "/tests/engine/anciens/" + Nom);
  }
  std::string Dossier;
  IInstanciateurNetBase* Avant = nullptr;
  Integer AncienIndex = 0;
};

// Every file the program refuses, the tool refuses with the same text, and
// writes no copy of it.
TEST_F(OutilsBaseLecture, LesFichiersRefusesParLeProgrammeLeSontParLOutil) {
  const std::string Suite2008 =
      "Base illisible\r\nLes sauvegardes d'une version monoposte inférieure à Gradalis 2008 ne sont pas lisibles par "
      "cette version.\r\nConvertissez d'abord la base avec l'édition ";
  struct TCas {
    std::string Fichier;
    std::string Octets;
    std::string Message;
  };
  const std::vector<TCas> Cas = {
      {"enseignant.grd", Ancien("F8_enseignant.grd"),
       "Chargement impossible !\r\nLe fichier enseignant.grd est issu de Carnelis, veuillez utiliser Carnelis pour "
       "le lire !"},
      {"v7.grd", Ancien("F7_v7.grd"),
       "Base illisible\r\nVersion 7.0.3.12 : les bases antérieures à la version 8 ne sont pas lisibles par cette "
       "version."},
      {"vide.grd", "", "Fichier invalide"},
      // Read as the oldest parameter file, of version 0.
      {"zeros.grd", std::string(10, '\0'),
       "Base illisible\r\nVersion 0.0.0.0 : les bases antérieures à la version 8 ne sont pas lisibles par cette "
       "version."},
      {"agrege.grd", Ancien("F8_agrege.sav"), Suite2008 + "2008 du programme, puis ouvrez-la avec cette version."},
      {"monoposte.grd", Ancien("F8_monoposte.sav"),
       Suite2008 + "2007 du programme, puis ouvrez-la avec cette version."},
  };
  for (const TCas& C : Cas) EcrireOctets(Dossier + "source/" + C.Fichier, C.Octets);
  {
    TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "sortie",
                           Dossier + "source");
    Bases.Executer();
    EXPECT_EQ(Bases.Traitement().Echecs, static_cast<Integer>(Cas.size()));
    EXPECT_EQ(Bases.Resume(), "6 bases traitées, 6 en échec");
  }
  const std::string Journal = LireOctets(Dossier + "sortie/Output.txt");
  for (const TCas& C : Cas) {
    EXPECT_NE(Journal.find(Dossier + "source/" + C.Fichier + " : " + C.Message), std::string::npos)
        << C.Fichier << "\n" << Journal;
    EXPECT_FALSE(std::filesystem::exists(Dossier + "sortie/Enregistrement/New_" + C.Fichier)) << C.Fichier;
    EXPECT_EQ(LireOctets(Dossier + "source/" + C.Fichier), C.Octets) << C.Fichier;
  }
}

// A file of six students whose last one was stored with an Ident of 0: the
// read succeeds with five, and says so, with the reason.
TEST_F(OutilsBaseLecture, UnArticleRefuseALaLectureEstSignale) {
  const std::string Nom = Dossier + "source/six.grd";
  EcrireBase(Nom, {"UN", "DEUX", "TROIS", "QUATRE", "CINQ", "SIX"});
  std::string Octets = LireOctets(Nom);
  // The student table's block, then the sixth article: its canary and its
  // Ident.
  const std::size_t Table = Octets.find(std::string("\x05\x00\x00\x00" "ELEVE", 9));
  ASSERT_NE(Table, std::string::npos);
  const std::size_t Sixieme = Octets.find(std::string("ArTi\x06\x00\x00\x00", 8), Table);
  ASSERT_NE(Sixieme, std::string::npos);
  Octets.replace(Sixieme + 4, 4, std::string(4, '\0'));
  EcrireOctets(Nom, Octets);

  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  IPtr<IResultat> Lu = ChargerBaseFichier(*Base, Nom, nullptr);
  EXPECT_EQ(dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"))->NombreArticles(), 5);
  ASSERT_NE(Lu, nullptr);
  const TBilanLecture Bilan = BilanLecture(Lu.get());
  EXPECT_EQ(Bilan.ArticlesRefuses, 1);
  EXPECT_EQ(Bilan.Resume(), "1 article refusé à la lecture, 1 avertissement");
  FermerBaseDIndex(0);

  // The tool's log: read, then what was refused and why.
  TNetChargeurNetBases Chargeur("Base0");
  const TJournalOutilsBase Journal(Dossier + "journal.txt");
  EXPECT_TRUE(LireBaseOutil(Chargeur, "Base0", Nom, Journal, nullptr));
  const std::string J = LireOctets(Dossier + "journal.txt");
  EXPECT_NE(J.find(Nom + " : Lecture de la base correctement effectuée.\n" + Nom +
                   " : 1 article refusé à la lecture, 1 avertissement\n"),
            std::string::npos)
      << J;
  EXPECT_NE(J.find("LireArticle ELEVE : Ident = 0"), std::string::npos) << J;
  Chargeur.LibererTout();
  // A clean read answers nothing.
  EXPECT_EQ(BilanLecture(nullptr).Resume(), "");
}

// A base in a folder the user may read but not write: read, copied to the
// output folder and read back; nothing in its folder is written.
TEST_F(OutilsBaseLecture, UneBaseQuOnNePeutQueLireEstLue) {
  EcrireBase(Dossier + "source/ecole.grd", {"MARTIN", "DURAND"});
  const std::string Avant = LireOctets(Dossier + "source/ecole.grd");
  TDossierLectureSeule Couche(Dossier + "source/");
  {
    TCoucheFichiersInstallee Installee(Couche);
    TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "sortie",
                           Dossier + "source");
    Bases.Executer();
    EXPECT_EQ(Bases.Traitement().Echecs, 0) << LireOctets(Dossier + "sortie/Output.txt");
    EXPECT_EQ(Bases.Resume(), "1 base traitée, 0 en échec");
  }
  EXPECT_EQ(Couche.Refuses, 0);
  EXPECT_EQ(LireOctets(Dossier + "source/ecole.grd"), Avant);
  EXPECT_TRUE(std::filesystem::exists(Dossier + "sortie/Enregistrement/New_ecole.grd"));
}

// The output folder may lie inside the source folder (the default
// settings do: only the files directly in the source are read), never be
// it; the source may not lie where the tool writes; the log's name is a
// plain name. A refusal makes and deletes nothing.
TEST_F(OutilsBaseLecture, UnDossierDeSortieSurLesEntreesEstRefuse) {
  EcrireOctets(Dossier + "source/ecole.grd", "base");
  EcrireOctets(Dossier + "source/Output.txt", "une entrée");
  std::filesystem::create_directories(Dossier + "sortie/Enregistrement/anciennes");
  struct TCas {
    std::string Source;
    std::string Sortie;
    std::string NomSortie;
    bool Refuse;
  };
  const std::vector<TCas> Cas = {
      {Dossier + "source", Dossier + "source", "Output.txt", true},
      {Dossier + "source/", Dossier + "source/.", "ecole.grd", true},
      {Dossier + "source", Dossier + "temp/../source/", "Output.txt", true},
      {Dossier + "sortie/Enregistrement", Dossier + "sortie", "Output.txt", true},
      {Dossier + "sortie/Enregistrement/anciennes", Dossier + "sortie", "Output.txt", true},
      {Dossier + "sortie/Extraction", Dossier + "sortie", "Output.txt", true},
      {Dossier + "source", Dossier + "sortie", "../source/ecole.grd", true},
      {Dossier + "source", Dossier + "sortie", "..", true},
      {Dossier + "source", Dossier + "source/Sortie", "Output.txt", false},
      {Dossier + "sortie", Dossier + "source", "Output.txt", false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Source + " -> " + C.Sortie + " / " + C.NomSortie);
    if (C.Refuse) {
      EXPECT_THROW(TTraitementBases(FabriqueVerificateurLectureBaseGrd(), C.NomSortie, ".GRD", C.Sortie, C.Source),
                   Exception);
      // Nothing made in the source.
      EXPECT_FALSE(std::filesystem::exists(Dossier + "source/Enregistrement"));
      EXPECT_FALSE(std::filesystem::exists(Dossier + "source/Extraction"));
      EXPECT_EQ(LireOctets(Dossier + "source/Output.txt"), "une entrée");
    } else {
      EXPECT_NO_THROW(
          TTraitementBases(FabriqueVerificateurLectureBaseGrd(), C.NomSortie, ".GRD", C.Sortie, C.Source));
    }
    EXPECT_EQ(LireOctets(Dossier + "source/ecole.grd"), "base");
  }
  // An output folder that cannot be made (a file stands in its way).
  EcrireOctets(Dossier + "fichier", "x");
  EXPECT_THROW(TTraitementBases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "fichier/sortie",
                                Dossier + "source"),
               Exception);
}

// A source folder that cannot be listed fails the run.
TEST_F(OutilsBaseLecture, UnDossierSourceAbsentEstUnEchec) {
  TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "sortie",
                         Dossier + "absent");
  Bases.Executer();
  EXPECT_EQ(Bases.Traitement().Echecs, 1);
}

// A copy that cannot be written names the copy and keeps the system's
// reason.
TEST_F(OutilsBaseLecture, UneCopieImpossibleNommeSonFichierEtSaCause) {
  EcrireBase(Dossier + "source/ecole.grd", {"MARTIN"});
  DefinirIndexBaseCourante(0);
  TNetBase* Base = NetBaseDIndex(0);
  ChargerBaseFichier(*Base, Dossier + "source/ecole.grd", nullptr);
  std::filesystem::create_directories(Dossier + "fermee");
  TDossierLectureSeule Couche(Dossier + "fermee/");
  TCoucheFichiersInstallee Installee(Couche);
  const std::string Copie = Dossier + "fermee/copie.grd";
  IPtr<IResultat> R = Base->EnregistrerUneCopie(Copie, false);
  ASSERT_NE(R, nullptr);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "Impossible de créer le fichier " + Copie + " : Permission denied");
  EXPECT_FALSE(std::filesystem::exists(Copie));
}

}  // namespace outils_lecture_essai
}  // namespace
}  // namespace grd
