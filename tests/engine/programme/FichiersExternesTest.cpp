// The file side of the external files: results, confinement of stored
// names, the digest-checked read, the write, and the backups' restore.
#include "engine/programme/FichiersExternes.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/SystemeFichiers.h"

namespace grd {
namespace {

class FichiersExternes : public ::testing::Test {
 protected:
  std::string Dossier;
  void SetUp() override {
    char Modele[] = "/tmp/grd-fe-XXXXXX";
    Dossier = mkdtemp(Modele);
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }
  static std::string Lire(const std::string& Nom) {
    std::ifstream F(Nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
  }
  static void Ecrire(const std::string& Nom, const std::string& Octets) {
    std::filesystem::create_directories(std::filesystem::path(Nom).parent_path());
    std::ofstream(Nom, std::ios::binary | std::ios::trunc) << Octets;
  }
};

Cardinal CodeLeve(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EResultat& E) {
    auto* R = dynamic_cast<TResultatFichierExterne*>(E.GetResultat());
    return R ? R->Code : 1000;
  }
  return 2000;  // nothing raised
}

TEST(ResultatFichierExterne, MessagesEtErreur) {
  const std::pair<Cardinal, const char*> Table[] = {
      {0, "Succès"},
      {1, "Erreur indéterminée"},
      {2, "Le fichier externe n'existe pas dans la base"},
      {3, "Le fichier externe est utilisé par un autre processus"},
      {4, "Le fichier physique est desynchronisé des informations de la base"},
      {5, "Erreur de copie de flux"},
      {6, "L'article n'existe pas dans la base"},
      {7, "Erreur lors de la création des répertoires"},
      {8, "Erreur lors du renommage du fichier physique"},
      {9, "Erreur lors de la suppression du fichier physique"},
      {42, "Erreur indéterminée"},
  };
  for (const auto& [Code, Message] : Table) {
    auto* R = Creer<TResultatFichierExterne>(false, nullptr, true);
    IPtr<IResultat> Garde(R);
    R->Code = Code;
    EXPECT_EQ(R->GetMessage(), Message);
    EXPECT_EQ(R->EstErreur(), Code != 0);
  }
  EXPECT_EQ(CodeLeve([] { TResultatFichierExterne::Lever(8); }), 8u);
}

TEST(NomFichierExterne, NomsRefusesEtAcceptes) {
  const std::pair<const char*, bool> Table[] = {
      {"devoir.pdf", true},
      {"3eme/devoir.pdf", true},
      {"3eme\\devoir 1.pdf", true},
      {"..devoir.pdf", true},
      {"", false},
      {"../devoir.pdf", false},
      {"..\\..\\etc\\passwd", false},
      {"a/../../b", false},
      {"a/./b", false},
      {"/etc/passwd", false},
      {"\\\\serveur\\partage\\x", false},
      {"C:\\Windows\\x", false},
      {"c:x", false},
      {"a\nb", false},
      {"a\rb", false},
      {"dossier/", false},
  };
  for (const auto& [Nom, Valide] : Table) EXPECT_EQ(NomFichierExterneValide(Nom), Valide) << Nom;
}

TEST_F(FichiersExternes, CheminConfineAuDossierDuGenre) {
  std::string Chemin;
  ASSERT_TRUE(CheminFichierExterne(Dossier + "/DocJoint/42", "3eme\\devoir.pdf", Chemin));
  EXPECT_EQ(Chemin, std::filesystem::weakly_canonical(Dossier).string() + "/DocJoint/42/3eme/devoir.pdf");
  EXPECT_FALSE(CheminFichierExterne(Dossier + "/DocJoint/42", "../43/x.pdf", Chemin));
  EXPECT_TRUE(Chemin.empty());
  // A link inside the kind's folder that leads out of it.
  std::filesystem::create_directories(Dossier + "/DocJoint/42");
  std::filesystem::create_directories(Dossier + "/ailleurs");
  std::filesystem::create_directory_symlink(Dossier + "/ailleurs", Dossier + "/DocJoint/42/lien");
  EXPECT_FALSE(CheminFichierExterne(Dossier + "/DocJoint/42", "lien/x.pdf", Chemin));
}

TEST(CheminRelatifFichierExterne, PartieApresLaRacine) {
  EXPECT_EQ(CheminRelatifFichierExterne("/base/DocJoint/1/a.pdf", "/base"), "DocJoint/1/a.pdf");
  EXPECT_EQ(CheminRelatifFichierExterne("/base/DocJoint/1/a.pdf", "/base/"), "DocJoint/1/a.pdf");
  EXPECT_EQ(CheminRelatifFichierExterne("/basex/a.pdf", "/base"), "/basex/a.pdf");
}

TEST_F(FichiersExternes, LectureControleeParTailleEtEmpreinte) {
  const std::string Chemin = Dossier + "/k/a.txt";
  EcrireContenuFichierExterne(Chemin, "bonjour");
  const std::string Empreinte = EmpreinteFichierExterne("bonjour");
  EXPECT_EQ(Empreinte, "F02368945726D5FC2A14EB576F7276C0") << "md5sum de « bonjour »";
  EXPECT_EQ(LireContenuFichierExterne(Chemin, 7, Empreinte), "bonjour");
  // Changed on disk: same size, another content; another size.
  Ecrire(Chemin, "BONJOUR");
  EXPECT_EQ(CodeLeve([&] { LireContenuFichierExterne(Chemin, 7, Empreinte); }), 4u);
  Ecrire(Chemin, "bonjour!");
  EXPECT_EQ(CodeLeve([&] { LireContenuFichierExterne(Chemin, 7, Empreinte); }), 4u);
  EXPECT_EQ(CodeLeve([&] { LireContenuFichierExterne(Dossier + "/k/absent.txt", 7, Empreinte); }), 2u);
  if (geteuid() != 0) {  // root opens whatever the rights say
    ::chmod(Chemin.c_str(), 0);
    EXPECT_EQ(CodeLeve([&] { LireContenuFichierExterne(Chemin, 8, Empreinte); }), 3u);
  }
}

TEST_F(FichiersExternes, DossierImpossibleACreer) {
  Ecrire(Dossier + "/fichier", "x");  // a file where a folder is wanted
  EXPECT_EQ(CodeLeve([&] { EcrireContenuFichierExterne(Dossier + "/fichier/sous/a.txt", "abc"); }), 7u);
}

TEST_F(FichiersExternes, SauvegardeLaPlusAncienneGardee) {
  EXPECT_TRUE(GarderSauvegardeFichierExterne(Dossier, 12, "v1"));
  EXPECT_FALSE(GarderSauvegardeFichierExterne(Dossier, 12, "v2"));
  EXPECT_EQ(Lire(Dossier + "/_SysTransaction/12"), "v1");
  SupprimerSauvegardesFichiersExternes(Dossier);
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/_SysTransaction/12"));
}

TEST_F(FichiersExternes, RestaurationControleeParEmpreinte) {
  // Article 1: changed after the last save, the backup holds what the base
  // recorded: written back. Article 2: the base was saved after the change
  // (the backup is older than what the base records) and the file changed
  // again since: the old content never comes back. Article 3: the file
  // already matches. 99: no such article.
  const std::string A = Dossier + "/DocJoint/a.txt", B = Dossier + "/DocJoint/b.txt", C = Dossier + "/DocJoint/c.txt";
  Ecrire(A, "a nouveau");
  Ecrire(B, "b change depuis");
  Ecrire(C, "c");
  GarderSauvegardeFichierExterne(Dossier, 1, "a ancien");
  GarderSauvegardeFichierExterne(Dossier, 2, "b ancien");
  GarderSauvegardeFichierExterne(Dossier, 3, "c");
  GarderSauvegardeFichierExterne(Dossier, 99, "orphelin");
  const auto Recherche = [&](Cardinal Ident, TArticleSauvegarde& Article) {
    switch (Ident) {
      case 1: Article = {A, EmpreinteFichierExterne("a ancien")}; return true;
      case 2: Article = {B, EmpreinteFichierExterne("b enregistre")}; return true;
      case 3: Article = {C, EmpreinteFichierExterne("c")}; return true;
      default: return false;
    }
  };
  EXPECT_EQ(RestaurerSauvegardesFichiersExternes(Dossier, Recherche), 1);
  EXPECT_EQ(Lire(A), "a ancien");
  EXPECT_EQ(Lire(B), "b change depuis");
  EXPECT_EQ(Lire(C), "c");
  EXPECT_TRUE(std::filesystem::is_empty(Dossier + "/_SysTransaction"));
}

}  // namespace
}  // namespace grd
