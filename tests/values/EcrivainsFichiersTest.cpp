// Every whole-file writer of this library goes through the program's file
// layer: a failing layer reaches it, the writer says so, and the file it
// replaces is left as it was (a new file is not left half-written).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FichierESDefaillant.h"
#include "values/CompresseurZip.h"
#include "values/DocumentXml.h"
#include "values/DossierEssai.h"
#include "values/HooksTraduction.h"
#include "values/Raccourcis.h"

namespace grd {
namespace {

struct TEcrivain {
  const char* Nom;
  std::string Fichier;                        // relative to the test folder
  // Writes a content made of the letter c; true when the writer said it
  // succeeded.
  std::function<bool(TDossierEssai&, char c)> Ecrire;
};

// Each writer is cut at every byte until it completes: a failure is
// reported, and the file holds the old content or the new one.
TEST(EcrivainsFichiers, CoupesAChaqueOctet) {
  const TEcrivain Ecrivains[] = {
      {"TUtilitaireFichier", "texte.txt",
       [](TDossierEssai& d, char c) {
         return TUtilitaireFichier::EcrireFichier(d.Chemin("texte.txt"), std::string(500, c));
       }},
      {"TDocumentXml", "doc.xml",
       [](TDossierEssai& d, char c) {
         TDocumentXml Doc = TDocumentXml::Analyser("<racine>" + std::string(300, c) + "</racine>");
         try {
           Doc.Enregistrer(d.Chemin("doc.xml"), false, "UTF-8");
           return true;
         } catch (const Exception&) {
           return false;
         }
       }},
      {"TZipper", "archive.zip",
       [](TDossierEssai& d, char c) {
         try {
           TZipper z;
           z.OuvrirArchive(d.Chemin("archive.zip"));
           z.AjouterOctets("element.txt", std::string(400, c), 0x5021, 0);
           z.Fermer();
           return true;
         } catch (const Exception&) {
           return false;
         }
       }},
  };
  for (const TEcrivain& E : Ecrivains) {
    SCOPED_TRACE(E.Nom);
    bool Complet = false;
    for (Int64 k = 0; !Complet && k < 5000; ++k) {
      TDossierEssai d;
      // The old content and the new one, as the writer makes them.
      ASSERT_TRUE(E.Ecrire(d, 'n'));
      const std::string Nouveau = TDossierEssai::Lire(d.Chemin(E.Fichier));
      std::filesystem::remove(d.Chemin(E.Fichier));
      ASSERT_TRUE(E.Ecrire(d, 'a'));
      const std::string Ancien = TDossierEssai::Lire(d.Chemin(E.Fichier));
      ASSERT_NE(Ancien, Nouveau);
      TFichierESDefaillant Panne(k, true);
      bool Ok;
      {
        TCoucheFichiersInstallee Couche(Panne);
        Ok = E.Ecrire(d, 'n');
      }
      Complet = !Panne.Epuise();
      EXPECT_EQ(Ok, Complet) << "k=" << k;
      const std::string Lu = TDossierEssai::Lire(d.Chemin(E.Fichier));
      if (Ok) {
        EXPECT_NE(Lu, Ancien) << "k=" << k;
      } else {
        EXPECT_EQ(Lu, Ancien) << "k=" << k;
      }
    }
    EXPECT_TRUE(Complet);
  }
}

// A shortcut that cannot be written whole is not left behind.
TEST(EcrivainsFichiers, RaccourciCoupe) {
  bool Complet = false;
  for (Int64 k = 0; !Complet && k < 1000; ++k) {
    TDossierEssai d;
    TEnvironnementEssai Env{{"HOME", d.Chemin()}, {"XDG_CONFIG_HOME", d.Chemin("config")},
                            {"XDG_DATA_HOME", d.Chemin("donnees")}};
    d.Ecrire("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    d.CreerDossier("Bureau");
    TFichierESDefaillant Panne(k, true);
    Integer Code;
    {
      TCoucheFichiersInstallee Couche(Panne);
      Code = CreerRaccourci("Lanceur", "/opt/gradalis/bin/gradalis", "hote 4500", "", "Client", "", EmplacementBureau);
    }
    Complet = !Panne.Epuise();
    EXPECT_EQ(Code == 0, Complet) << "k=" << k;
    EXPECT_EQ(std::filesystem::exists(d.Chemin("Bureau/Lanceur.desktop")), Complet) << "k=" << k;
  }
  EXPECT_TRUE(Complet);
}

}  // namespace
}  // namespace grd
