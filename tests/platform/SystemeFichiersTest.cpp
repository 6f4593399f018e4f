// The program's file layer: the whole-file replacement cut at every byte,
// as a dying process or a full disk cuts it, leaves the old or the new
// content, never a torn one; its temporary names never meet; and a writer
// built on it (the settings files) is reached by the faults too.
#include "platform/SystemeFichiers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FichierESDefaillant.h"
#include "platform/RegistryHive.h"

namespace grd {
namespace {

class SystemeFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    char Modele[] = "/tmp/grd-sf-XXXXXX";
    ASSERT_NE(::mkdtemp(Modele), nullptr);
    Dossier = Modele;
  }
  void TearDown() override {
    DefinirFichierES(nullptr);
    std::filesystem::remove_all(Dossier);
  }
  std::string Contenu(const std::string& Nom) {
    std::string c;
    return LireFichier(Nom, c) ? c : "(absent)";
  }
  // The names in the folder other than Garder.
  std::vector<std::string> Autres(const std::string& Garder) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(Dossier))
      if (e.path().filename() != Garder) r.push_back(e.path().filename().string());
    return r;
  }
  std::string Dossier;
};

// Cut at every byte, once the process "dies" (every change refused after
// it) and once the disk is full (only writes refused): the file holds the
// old or the new content; a full disk leaves no temporary file behind.
TEST_F(SystemeFichiers, RemplacementCoupeAChaqueOctet) {
  const std::string Nom = Dossier + "/fichier";
  const std::string Ancien(300, 'a');
  const std::string Nouveau(700, 'n');
  for (bool DisquePlein : {false, true}) {
    bool Complet = false;
    for (Int64 k = 0; !Complet && k < 2000; ++k) {
      std::filesystem::remove_all(Dossier);
      std::filesystem::create_directories(Dossier);
      ASSERT_TRUE(RemplacerFichier(Nom, Ancien));
      TFichierESDefaillant Panne(k, DisquePlein);
      bool Ok;
      {
        TCoucheFichiersInstallee Couche(Panne);
        Ok = RemplacerFichier(Nom, Nouveau);
      }
      Complet = !Panne.Epuise();
      EXPECT_EQ(Ok, Complet) << "k=" << k;
      const std::string Lu = Contenu(Nom);
      EXPECT_TRUE(Lu == (Ok ? Nouveau : Ancien)) << "k=" << k << " : " << Lu.size() << " octets";
      if (DisquePlein || Ok) {
        EXPECT_TRUE(Autres("fichier").empty()) << "k=" << k;
      }
    }
    EXPECT_TRUE(Complet) << DisquePlein;
  }
}

// Two replacements of one file by two writers never share a temporary file.
TEST_F(SystemeFichiers, NomsTemporairesUniques) {
  class TEnregistreur : public TFichierESSysteme {
   public:
    int Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) override {
      if (Drapeaux & O_CREAT) Crees.push_back(Nom);
      return TFichierESSysteme::Ouvrir(Nom, Drapeaux, Droits);
    }
    std::vector<std::string> Crees;
  } Enregistreur;
  const std::string Nom = Dossier + "/partage";
  {
    TCoucheFichiersInstallee Couche(Enregistreur);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(RemplacerFichier(Nom, std::to_string(i)));
  }
  const std::set<std::string> Distincts(Enregistreur.Crees.begin(), Enregistreur.Crees.end());
  EXPECT_EQ(Distincts.size(), Enregistreur.Crees.size());
  for (const std::string& T : Enregistreur.Crees) {
    EXPECT_EQ(std::filesystem::path(T).parent_path(), std::filesystem::path(Dossier)) << T;
    EXPECT_NE(T, Nom);
  }
  EXPECT_EQ(Contenu(Nom), "19");
  // A temporary name beside a file is free when it is given.
  EXPECT_FALSE(FichierES().Existe(NomFichierTemporaire(Nom)));
}

// Folders are made and removed through the layer: a layer that refuses
// them is obeyed, and nothing is made or removed behind its back.
TEST_F(SystemeFichiers, DossiersParLaCouche) {
  class TDossiersRefuses : public TFichierESSysteme {
   public:
    int CreerDossier(const std::string& Nom, mode_t Droits) override {
      Crees.push_back(Nom);
      if (Refuser) {
        errno = EACCES;
        return -1;
      }
      return TFichierESSysteme::CreerDossier(Nom, Droits);
    }
    int SupprimerDossier(const std::string& Nom) override {
      Supprimes.push_back(Nom);
      if (Refuser) {
        errno = EACCES;
        return -1;
      }
      return TFichierESSysteme::SupprimerDossier(Nom);
    }
    bool Refuser = false;
    std::vector<std::string> Crees, Supprimes;
  } Couche;
  TCoucheFichiersInstallee Installee(Couche);
  const std::string Profond = Dossier + "/a/b/c";
  Couche.Refuser = true;
  EXPECT_FALSE(CreerDossiers(Profond));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/a"));
  Couche.Refuser = false;
  Couche.Crees.clear();
  EXPECT_TRUE(CreerDossiers(Profond + "/"));
  EXPECT_TRUE(std::filesystem::is_directory(Profond));
  EXPECT_EQ(Couche.Crees, (std::vector<std::string>{Dossier + "/a", Dossier + "/a/b", Dossier + "/a/b/c"}));
  EXPECT_TRUE(CreerDossiers(Profond));  // already there
  // A file where a folder is wanted.
  ASSERT_TRUE(RemplacerFichier(Dossier + "/a/f", "x"));
  EXPECT_FALSE(CreerDossiers(Dossier + "/a/f/g"));

  // Removal: a link to a folder outside is removed, never followed.
  const std::string Dehors = Dossier + "/dehors";
  ASSERT_TRUE(CreerDossiers(Dehors));
  ASSERT_TRUE(RemplacerFichier(Dehors + "/garde", "x"));
  ASSERT_EQ(::symlink(Dehors.c_str(), (Profond + "/lien").c_str()), 0);
  Couche.Refuser = true;
  EXPECT_FALSE(SupprimerDossierEtContenu(Dossier + "/a"));
  EXPECT_TRUE(std::filesystem::is_directory(Dossier + "/a/b"));
  Couche.Refuser = false;
  Couche.Supprimes.clear();
  EXPECT_TRUE(SupprimerDossierEtContenu(Dossier + "/a"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/a"));
  EXPECT_EQ(Couche.Supprimes.size(), 3u);
  EXPECT_EQ(Contenu(Dehors + "/garde"), "x");
  EXPECT_TRUE(SupprimerDossierEtContenu(Dossier + "/a"));  // already gone
}

// New files refuse to take the place of anything, a link included.
TEST_F(SystemeFichiers, FichierNeufNeRemplaceRien) {
  const std::string Nom = Dossier + "/neuf";
  ASSERT_TRUE(CreerFichierNeuf(Nom, "un", 0644));
  EXPECT_FALSE(CreerFichierNeuf(Nom, "deux", 0644));
  EXPECT_EQ(Contenu(Nom), "un");
  const std::string Lien = Dossier + "/lien";
  ASSERT_EQ(::symlink((Dossier + "/cible").c_str(), Lien.c_str()), 0);
  EXPECT_FALSE(CreerFichierNeuf(Lien, "x", 0644));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "/cible"));
  EXPECT_TRUE(AjouterAuFichier(Nom, "-suite"));
  EXPECT_EQ(Contenu(Nom), "un-suite");
  EXPECT_TRUE(SupprimerFichier(Nom));
  EXPECT_TRUE(SupprimerFichier(Nom));  // already gone
}

// The settings file is written through the layer: a write cut anywhere
// keeps the old settings, and the hive says the change failed.
TEST_F(SystemeFichiers, RucheCoupeeGardeLesAnciensReglages) {
  const std::string Chemin = Dossier + "/registre.utilisateur";
  bool Complet = false;
  for (Int64 k = 0; !Complet && k < 2000; ++k) {
    std::filesystem::remove(Chemin);
    TRegistryHive Ruche(Chemin, false);
    ASSERT_TRUE(Ruche.CreerCle("Reglages"));
    ASSERT_TRUE(Ruche.EcrireValeur("Reglages", "Nom", TValeurRegistre::DeChaine("ancien")));
    TFichierESDefaillant Panne(k);
    bool Ok;
    {
      TCoucheFichiersInstallee Couche(Panne);
      Ok = Ruche.EcrireValeur("Reglages", "Nom", TValeurRegistre::DeChaine(std::string(200, 'n')));
    }
    Complet = !Panne.Epuise();
    EXPECT_EQ(Ok, Complet) << "k=" << k;
    TRegistryHive Relue(Chemin, true);
    TValeurRegistre V;
    ASSERT_TRUE(Relue.LireValeur("Reglages", "Nom", V)) << "k=" << k;
    EXPECT_EQ(V.Texte, Ok ? std::string(200, 'n') : "ancien") << "k=" << k;
  }
  EXPECT_TRUE(Complet);
}

}  // namespace
}  // namespace grd
