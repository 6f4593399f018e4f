// The file side of the external files: results, confinement of stored
// names, the digest-checked read, the write, and the backups' restore.
#include "engine/programme/FichiersExternes.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "FichierESDefaillant.h"
#include "framework/Formateur.h"
#include "platform/Flux.h"
#include "platform/SystemeFichiers.h"
#include "values/BinaryFormatter.h"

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

// A failed file operation reaches its caller as the raised result: its
// code, the text the user reads, an error; and the result crosses the
// wire whole (the code after the inherited result), as a server's answer
// does.
TEST_F(FichiersExternes, EchecLeveAvecSonCodeEtSonTexte) {
  Ecrire(Dossier + "/a.txt", "abc");
  struct TCas {
    const char* Nom;
    std::function<void()> Action;
    Cardinal Code;
    const char* Message;
  };
  const TCas Cas[] = {
      {"absent", [&] { LireContenuFichierExterne(Dossier + "/absent.txt", 3, EmpreinteFichierExterne("abc")); }, 2,
       "Le fichier externe n'existe pas dans la base"},
      {"changé", [&] { LireContenuFichierExterne(Dossier + "/a.txt", 3, EmpreinteFichierExterne("abd")); }, 4,
       "Le fichier physique est desynchronisé des informations de la base"},
      {"dossier impossible", [&] { EcrireContenuFichierExterne(Dossier + "/a.txt/sous/b.txt", "x"); }, 7,
       "Erreur lors de la création des répertoires"},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    IPtr<IResultat> Leve;
    try {
      c.Action();
    } catch (EResultat& E) {
      E.Resultat(Leve);
    }
    auto* R = dynamic_cast<TResultatFichierExterne*>(Leve.get());
    ASSERT_NE(R, nullptr) << "nothing raised, or not a file result";
    EXPECT_EQ(R->Code, c.Code);
    EXPECT_EQ(R->GetMessage(), c.Message);
    EXPECT_TRUE(R->EstErreur());

    TMemoryStream Flux;
    IPtr<IFormatter> Ecrivain(static_cast<IFormatter*>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false)));
    Ecrivain->EcrireObjet(R, FormatDe<TFSElements>());
    Flux.SetPosition(0);
    IPtr<IFormatter> Lecteur(static_cast<IFormatter*>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false)));
    Possede<TObject> Lu(Lecteur->LireObjet(FormatDe<TFSElements>()));
    auto* Relu = dynamic_cast<TResultatFichierExterne*>(Lu.get());
    ASSERT_NE(Relu, nullptr);
    EXPECT_EQ(Relu->Code, c.Code);
    EXPECT_EQ(Relu->GetMessage(), c.Message);
  }
  // A result of success is no error.
  Possede<TResultatFichierExterne> Succes(Creer<TResultatFichierExterne>(false, nullptr, false));
  EXPECT_FALSE(Succes->EstErreur());
}

// One stored form whatever the separators a name came with.
TEST(NomFichierExterne, Normalisation) {
  const std::pair<const char*, const char*> Table[] = {
      {"dir/f.pdf", "dir/f.pdf"},     {"dir\\f.pdf", "dir/f.pdf"},   {"dir//f.pdf", "dir/f.pdf"},
      {"dir\\\\/f.pdf", "dir/f.pdf"}, {"a\\b\\c.txt", "a/b/c.txt"}, {"Devoir 1.PDF", "Devoir 1.PDF"},
      {"", ""},
  };
  for (const auto& [Nom, Attendu] : Table) EXPECT_EQ(NormaliserNomFichierExterne(Nom), Attendu) << Nom;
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

// Folders are made through the file layer: one that refuses them is obeyed
// (code 7 for a content, no backup), nothing is made behind its back.
TEST_F(FichiersExternes, DossiersRefusesParLaCoucheDeFichiers) {
  struct TSansDossiers : TFichierESSysteme {
    int CreerDossier(const std::string&, mode_t) override {
      errno = EACCES;
      return -1;
    }
  } Couche;
  TCoucheFichiersInstallee Installee(Couche);
  EXPECT_EQ(CodeLeve([&] { EcrireContenuFichierExterne(Dossier + "/neuf/a.txt", "abc"); }), 7u);
  EXPECT_FALSE(GarderSauvegardeFichierExterne(Dossier, 1, "x"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/neuf"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/_SysTransaction"));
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

// A backup is deleted only once its file holds it again, or when it can
// undo nothing; one that could not be written back stays and is reported.
TEST_F(FichiersExternes, RestaurationEnEchecGardeLaSauvegarde) {
  const std::string Cible = Dossier + "/DocJoint/f.txt";
  Ecrire(Cible, "change");
  ASSERT_TRUE(GarderSauvegardeFichierExterne(Dossier, 1, "enregistre"));  // to put back
  ASSERT_TRUE(GarderSauvegardeFichierExterne(Dossier, 2, "perime"));      // not what the base holds
  ASSERT_TRUE(GarderSauvegardeFichierExterne(Dossier, 3, "x"));           // no such article
  const auto Recherche = [&](Cardinal Ident, TArticleSauvegarde& Article) {
    if (Ident == 3) return false;
    Article = {Cible, EmpreinteFichierExterne(Ident == 1 ? "enregistre" : "autre")};
    return true;
  };
  const std::string Sauvegardes = Dossier + "/_SysTransaction/";
  std::vector<std::string> Echecs;
  {
    TFichierESDefaillant Panne(0, true);  // a full disk
    TCoucheFichiersInstallee Couche(Panne);
    EXPECT_EQ(RestaurerSauvegardesFichiersExternes(Dossier, Recherche, &Echecs), 0);
  }
  EXPECT_EQ(Echecs, std::vector<std::string>{Cible});
  EXPECT_EQ(Lire(Cible), "change");
  EXPECT_EQ(Lire(Sauvegardes + "1"), "enregistre");
  EXPECT_FALSE(std::filesystem::exists(Sauvegardes + "2"));
  EXPECT_FALSE(std::filesystem::exists(Sauvegardes + "3"));
  Echecs.clear();
  EXPECT_EQ(RestaurerSauvegardesFichiersExternes(Dossier, Recherche, &Echecs), 1);
  EXPECT_TRUE(Echecs.empty());
  EXPECT_EQ(Lire(Cible), "enregistre");
  EXPECT_TRUE(std::filesystem::is_empty(Sauvegardes));
}

}  // namespace
}  // namespace grd
