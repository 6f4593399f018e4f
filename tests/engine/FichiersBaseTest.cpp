#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/RegistreBases.h"
#include "engine/FichiersBase.h"
#include "platform/SystemeFichiers.h"
#include "FichierESDefaillant.h"

namespace grd {
namespace {

class FichiersBase : public ::testing::Test {
 protected:
  std::string Dossier;
  void SetUp() override {
    char Modele[] = "/tmp/grd-fb-XXXXXX";
    Dossier = mkdtemp(Modele);
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }
  std::string Chemin(const std::string& Nom) const { return Dossier + "/" + Nom; }
  static std::string Lire(const std::string& Nom) {
    std::ifstream F(Nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
  }
  static void Ecrire(const std::string& Nom, const std::string& Octets) {
    std::ofstream(Nom, std::ios::binary | std::ios::trunc) << Octets;
  }
  std::vector<std::string> Noms() const {
    std::vector<std::string> Tous;
    for (const auto& E : std::filesystem::directory_iterator(Dossier)) Tous.push_back(E.path().filename().string());
    std::sort(Tous.begin(), Tous.end());
    return Tous;
  }
  static std::vector<std::string> Tries(std::vector<std::string> V) {
    std::sort(V.begin(), V.end());
    return V;
  }
};

TEST_F(FichiersBase, NomDuFichierParUtilisateurResteDansLeDossier) {
  struct TCas {
    std::string Base, Login, Attendu;
  };
  for (const TCas& C : std::vector<TCas>{
           {"/d/College.grd", "dupont", "/d/College.dupont"},
           {"/d/College.grd", "J-Marie_2", "/d/College.J-Marie_2"},
           {"/d/College.grd", "élève", "/d/College.élève"},
           {"/d.x/College", "dupont", "/d.x/College.dupont"},
           // Separators, dots and the escape character itself are encoded:
           // no login leaves the folder or names another companion.
           {"/d/College.grd", "../../etc/passwd", "/d/College.%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
           {"/d/College.grd", "..", "/d/College.%2E%2E"},
           {"/d/College.grd", "a\\b c%", "/d/College.a%5Cb%20c%25"},
           {"/d/College.grd", std::string("x\ny\0", 4), "/d/College.x%0Ay%00"},
           {"/d/College.grd", "", ""},
       }) {
    const std::string Nom = NomFichierInfosUtilisateur(C.Base, C.Login);
    EXPECT_EQ(Nom, C.Attendu) << C.Login;
    if (!Nom.empty()) {
      EXPECT_EQ(std::filesystem::path(Nom).parent_path(), std::filesystem::path(C.Base).parent_path());
    }
  }
  // Two different logins never share a file.
  EXPECT_NE(ComposantNomLogin("a.b"), ComposantNomLogin("a%2Eb"));
}

TEST_F(FichiersBase, AnnexesListeesSansCasseEtHorsFichiersDeLaBase) {
  for (const char* N : {"College.grd", "College.SEM", "college.bak", "College.zip", "College.dupont", "Autre.bak",
                        "College.grd.bak", "College"})
    Ecrire(Chemin(N), "x");
  std::filesystem::create_directory(Chemin("College.tmp"));
  const std::vector<std::string> Base{Chemin("COLLEGE.GRD")};
  EXPECT_EQ(Tries(ListerFichiersAnnexes(Chemin("College.grd"), ExtensionsFichiersAnnexes(), Base, false)),
            Tries({Chemin("College.SEM"), Chemin("college.bak"), Chemin("College.zip")}));
  // Exclude mode: everything else of that name, the base's own file left out.
  EXPECT_EQ(Tries(ListerFichiersAnnexes(Chemin("College.grd"), ExtensionsFichiersAnnexes(), Base, true)),
            Tries({Chemin("College.dupont"), Chemin("College")}));
  EXPECT_TRUE(ListerFichiersAnnexes(Chemin("College.grd"), {}, {}, false).empty());
  EXPECT_TRUE(ListerFichiersAnnexes(Chemin("Absent/College.grd"), {}, {}, true).empty());
}

TEST_F(FichiersBase, CopieDesAnnexesVersUnAutreNom) {
  Ecrire(Chemin("College.bak"), "sauvegarde");
  Ecrire(Chemin("College.dupont"), "prive");
  ::chmod(Chemin("College.dupont").c_str(), 0600);
  Ecrire(Chemin("Copie.bak"), "ancienne");
  const IPtr<IResultat> Erreur = CopierFichiersAnnexesVers(
      Chemin("Copie.grd"), {Chemin("College.bak"), Chemin("College.dupont"), Chemin("College.absent")});
  EXPECT_FALSE(Erreur);
  EXPECT_EQ(Lire(Chemin("Copie.bak")), "sauvegarde");
  EXPECT_EQ(Lire(Chemin("Copie.dupont")), "prive");
  struct stat Etat {};
  ASSERT_EQ(::stat(Chemin("Copie.dupont").c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"College.bak", "College.dupont", "Copie.bak", "Copie.dupont"}));
}

TEST_F(FichiersBase, CopieInterrompueLaisseLAncienneCibleEntiere) {
  Ecrire(Chemin("College.bak"), std::string(4000, 'n'));
  Ecrire(Chemin("Copie.bak"), "ancienne");
  // The full disk first: the temporary file is then removed; a process
  // dying at that byte (the other case) leaves it behind, never a torn target.
  for (const bool DisquePlein : {true, false}) {
    TFichierESDefaillant Couche(100, DisquePlein);
    IPtr<IResultat> Erreur;
    {
      TCoucheFichiersInstallee Installee(Couche);
      Erreur = CopierFichiersAnnexesVers(Chemin("Copie.grd"), {Chemin("College.bak")});
    }
    ASSERT_TRUE(Erreur);
    EXPECT_EQ(Erreur->GetMessage(),
              "Erreur de copie du fichier " + Chemin("College.bak") + " en " + Chemin("Copie.bak"));
    EXPECT_EQ(Lire(Chemin("Copie.bak")), "ancienne");
    if (DisquePlein) {
      EXPECT_EQ(Noms(), (std::vector<std::string>{"College.bak", "Copie.bak"}));
    }
  }
}

TEST_F(FichiersBase, VerificationDUnFichierLisible) {
  struct TCas {
    Integer Code;
    std::string Message;  // empty: no error
  };
  for (const TCas& C : std::vector<TCas>{{-3, "Le fichier n'existe pas !"},
                                         {-2, "Le fichier est utilisé par un autre processus"},
                                         {-1, "Fichier invalide"},
                                         {1, "Fichier invalide"},
                                         {0, ""},
                                         {2, ""}}) {
    const TSondeFichierBase Sonde = [&](const std::string& Nom) {
      EXPECT_EQ(Nom, "/d/College.grd");
      return C.Code;
    };
    if (C.Message.empty()) {
      EXPECT_NO_THROW(VerifierFichierLisible("/d/College.grd", Sonde)) << C.Code;
      continue;
    }
    bool Leve = false;
    try {
      VerifierFichierLisible("/d/College.grd", Sonde);
    } catch (EExceptionNet& E) {
      Leve = true;
      ASSERT_TRUE(E.GetResultat());
      EXPECT_EQ(E.GetResultat()->GetMessage(), C.Message);
    }
    EXPECT_TRUE(Leve) << C.Code;
  }
  // The base's verdict comes first: a reader it accepts passes, its own
  // error is the one raised.
  const TSondeFichierBase Lu = [](const std::string&) { return 1; };
  EXPECT_NO_THROW(VerifierFichierLisible("x", Lu, [](Integer, IPtr<IResultat>&) { return 1; }));
  try {
    VerifierFichierLisible("x", Lu, [](Integer, IPtr<IResultat>& Erreur) {
      Erreur = IPtr<IResultat>(Creer<TErreur>("Version trop récente"));
      return 2;
    });
    ADD_FAILURE() << "aucune exception";
  } catch (EExceptionNet& E) {
    EXPECT_EQ(E.GetResultat()->GetMessage(), "Version trop récente");
  }
}

TEST_F(FichiersBase, SuppressionDesFichiersDeLaBaseArreteeParUnFichierOuvert) {
  for (const char* N : {"A.grd", "B.grd", "C.grd"}) Ecrire(Chemin(N), "x");
  {
    Possede<TFichierReseau> Ouvert(TFichierReseau::CreerSurFichier(Chemin("B.grd"), TFichierReseau::GenreLecturePartagee,
                                                                   ClasseFormatterFichier<TBinaryFormatter>(), false,
                                                                   false, false));
    EXPECT_FALSE(SupprimerFichiersDeBase({Chemin("A.grd"), Chemin("B.grd"), Chemin("C.grd")}));
    // Stopped at the held file: the one before is gone, the rest kept.
    EXPECT_EQ(Noms(), (std::vector<std::string>{"B.grd", "C.grd"}));
  }
  // A missing file counts as deleted.
  EXPECT_TRUE(SupprimerFichiersDeBase({Chemin("A.grd"), Chemin("B.grd"), Chemin("C.grd")}));
  EXPECT_TRUE(Noms().empty());
}

TEST_F(FichiersBase, SuppressionDesFichiersTemporaires) {
  for (const char* N : {"College.grd", "College.~1", "College.t", "College.SPR", "College.spr", "College.bak",
                        "Autre.~1", "College"})
    Ecrire(Chemin(N), "x");
  SupprimerFichiersTemporairesBase(Chemin("College.grd"));
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Autre.~1", "College", "College.bak", "College.grd"}));
}

}  // namespace
}  // namespace grd
