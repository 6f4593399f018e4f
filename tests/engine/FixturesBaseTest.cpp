// The base files of tests/engine/fixtures, made by an independent generator
// (tools/fixtures/fichier_base.py) from the layout of the single-file
// format, read through the sample base: a current file (F1), the same with
// a journal (F2), its last journal block cut short (F3_*) and one fault per
// damaged file (F4_*). The program's writer must also produce F1 and F2
// byte for byte from the same content.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "BaseEchantillon.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

using echantillon::TBaseEchantillon;

// Next to this source file, in the source folder.
std::filesystem::path DossierFixtures() {
  return std::filesystem::path(aide_tests::DossierSource()) / "tests/engine/fixtures";
}

std::string LireFichierFixtures(const std::filesystem::path& Chemin) {
  std::ifstream E(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& Nom) {
  const std::string Octets = LireFichierFixtures(DossierFixtures() / (Nom + ".grd"));
  EXPECT_FALSE(Octets.empty()) << "fixture absente: " << Nom;
  return Octets;
}

// Every message of a result, itself first, then its sub-results depth first.
std::vector<std::string> Messages(const IPtr<IResultat>& R) {
  std::vector<std::string> M;
  if (!R) return M;
  M.push_back(R->GetMessage());
  for (const auto& S : R->GetTousLesResultats()) M.push_back(S->GetMessage());
  return M;
}

std::string Joindre(const std::vector<std::string>& M) {
  std::string T;
  for (const auto& s : M) T += (T.empty() ? "" : " | ") + s;
  return T;
}

bool Contient(const std::vector<std::string>& M, const std::string& Texte) {
  return std::find(M.begin(), M.end(), Texte) != M.end();
}

// The peak resident size of the process, in KiB.
long PicMemoireKo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// ---- Contents, as TBaseEchantillon::Resume lists them

const std::string ResumeF1 =
    "CIVILITE 0000000001 1 Monsieur\n"
    "CIVILITE 0000000002 2 Madame\n"
    "CIVILITE 0000000003 3 Mademoiselle\n"
    "COMPTEUR CIVILITE 3\n"
    "COMPTEUR NOTE 2\n"
    "NOTE 0000000001 1 1 1250 0\n"
    "NOTE 0000000002 1 2 1575 0\n";

// F2's journal replayed in append order: Docteur created, Monsieur renamed,
// a third mark, a parameter, Madame deleted, the deletion of the absent
// Ident 99 ignored, the second mark changed.
const std::string ResumeF2 =
    "CIVILITE 0000000001 1 M.\n"
    "CIVILITE 0000000003 3 Mademoiselle\n"
    "CIVILITE 0000000004 4 Docteur\n"
    "COMPTEUR CIVILITE 4\n"
    "COMPTEUR NOTE 3\n"
    "NOTE 0000000001 1 1 1250 0\n"
    "NOTE 0000000002 1 2 1600 1\n"
    "NOTE 0000000003 2 1 1800 0\n"
    "PARAM CFG PremierJour=lundi\n";

// F2 without its last command (the change of the second mark).
const std::string ResumeF2SansDernier =
    "CIVILITE 0000000001 1 M.\n"
    "CIVILITE 0000000003 3 Mademoiselle\n"
    "CIVILITE 0000000004 4 Docteur\n"
    "COMPTEUR CIVILITE 4\n"
    "COMPTEUR NOTE 3\n"
    "NOTE 0000000001 1 1 1250 0\n"
    "NOTE 0000000002 1 2 1575 0\n"
    "NOTE 0000000003 2 1 1800 0\n"
    "PARAM CFG PremierJour=lundi\n";

// ---- A file of no base, for reading the journal without applying it

class TFichierSansBase : public INetFichier, public IFichierFormatBase {
 public:
  TFichierSansBase() : Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Flux, false)) {}
  std::string Extension() override { return ".grd"; }
  IFormatter& FormatterFichier() override { return *Formatter; }
  std::string NomCompletFichier() override { return "F2.grd"; }
  IBaseFormatFichier* BaseFormat() override { return nullptr; }
  bool AvecParametres() override { return true; }
  IPtr<IResultat> LireParametres(IFormatter&) override { return nullptr; }
  IPtr<IResultat> EcrireParametres(IFormatter&) override { return nullptr; }
  IPtr<IResultat> EcrireFichierComplet() override { return nullptr; }
  void Flush() override {}

  TMemoryStream Flux;
  IPtr<IFormatter> Formatter;
};

class FixturesBase : public ::testing::Test {
 protected:
  void SetUp() override {
    echantillon::InitialiserBaseEchantillon();
    char Modele[] = "/tmp/fixturesbaseXXXXXX";
    Dossier = mkdtemp(Modele);
    Chemin = Dossier + "/ecole.grd";
  }
  void TearDown() override {
    TSingletonRamasseMiettes::Collecter();
    std::filesystem::remove_all(Dossier);
  }

  Possede<TBaseEchantillon> Nouvelle(Integer Index = 0) {
    return Possede<TBaseEchantillon>(echantillon::NouvelleBase(Index));
  }
  // The fixture copied into the temporary folder, as the base file.
  void Poser(const std::string& Nom) {
    std::ofstream S(Chemin, std::ios::binary | std::ios::trunc);
    const std::string Octets = Fixture(Nom);
    S.write(Octets.data(), static_cast<std::streamsize>(Octets.size()));
  }

  struct TOuverture {
    std::vector<std::string> Messages;  // of the read's result, or of the exception
    bool Leve = false;
    std::string Resume;
    Int64 OctetsIgnores = 0;
  };
  // The fixture opened as a base on disk; the base is closed afterwards.
  TOuverture Ouvrir(const std::string& Nom) {
    Poser(Nom);
    TOuverture O;
    auto B = Nouvelle();
    try {
      O.Messages = Messages(B->OuvrirSur(Chemin));
      O.Resume = B->Resume();
      if (TNetFichier* F = B->FichierControle()) O.OctetsIgnores = F->OctetsIgnores();
    } catch (const EResultat& e) {
      O.Leve = true;
      O.Messages = Messages(IPtr<IResultat>(e.GetResultat()));
    }
    B->FermerTout();
    return O;
  }

  std::string Dossier;
  std::string Chemin;
};

// ---- F1, F2: reading

TEST_F(FixturesBase, F1LuAvecSonContenu) {
  const auto O = Ouvrir("F1");
  EXPECT_FALSE(O.Leve);
  EXPECT_TRUE(O.Messages.empty()) << Joindre(O.Messages);
  EXPECT_EQ(O.Resume, ResumeF1);
  EXPECT_EQ(O.OctetsIgnores, 0);
}

// A base of an older version (10.0.0.5, no canary before its articles) is
// converted: once saved, it stands for the program's version, its tables
// write the current layout (canaries included) and it reopens with the
// same content.
// CIVILITE is read by its older reader (ANSI labels), then written by the
// current table.
TEST_F(FixturesBase, F5BaseAncienneConvertieEtRelue) {
  const std::string ResumeF5 =
      "CIVILITE 0000000001 1 Monsieur\n"
      "CIVILITE 0000000002 2 Madame\n"
      "CIVILITE 0000000003 3 Mademoiselle\n"
      "CIVILITE 0000000004 4 Maître\n"
      "COMPTEUR CIVILITE 4\n"
      "COMPTEUR NOTE 2\n"
      "NOTE 0000000001 1 1 1250 0\n"
      "NOTE 0000000002 1 2 1575 0\n";
  Poser("F5_version_10");
  {
    auto B = Nouvelle();
    const auto M = Messages(B->OuvrirSur(Chemin));
    EXPECT_TRUE(M.empty()) << Joindre(M);
    EXPECT_EQ(B->Resume(), ResumeF5);
    EXPECT_EQ(B->Civilites()->ClassType(), echantillon::TNetCiviliteEchantillon::ClasseStatique());
    EXPECT_EQ(B->Civilites()->TailleArticleStocke(), echantillon::TailleCiviliteStockee);
    EXPECT_EQ(B->Civilites()->GetFormatArticle().Canari, 1);
    EXPECT_FALSE(B->EcrireTout());
    B->FermerTout();
  }
  const std::string Ecrit = LireFichierFixtures(Chemin);
  EXPECT_NE(Ecrit.find("ArTi"), std::string::npos);
  auto B = Nouvelle();
  const auto M = Messages(B->OuvrirSur(Chemin));
  EXPECT_TRUE(M.empty()) << Joindre(M);
  EXPECT_EQ(B->Resume(), ResumeF5);
  TypeVersion V{};
  B->LireVersion(V);
  EXPECT_TRUE(VersionsEgales(V, B->VersionProgramme(), 3));
  B->FermerTout();
}

// The journal is replayed in append order after the data items; the
// deletion of an Ident that has no article is ignored without a word.
TEST_F(FixturesBase, F2JournalRejoueDansLOrdre) {
  const auto O = Ouvrir("F2");
  EXPECT_FALSE(O.Leve);
  EXPECT_TRUE(O.Messages.empty()) << Joindre(O.Messages);
  EXPECT_EQ(O.Resume, ResumeF2);
  EXPECT_EQ(O.OctetsIgnores, 0);
}

// The journal's commands read by a formatter of no base keep their article
// images undecoded; applied one by one to F1's base they give F2's content.
TEST_F(FixturesBase, F2ImagesDecodeesAuPremierBesoin) {
  TFichierSansBase Fichier;
  Fichier.Flux.Octets() = Fixture("F2");
  Possede<TGrdFormatterGRDMonoFichier> Lecteur(
      Creer<TGrdFormatterGRDMonoFichier>(TEncodage::Utf8, &Fichier.Flux, static_cast<INetFichier*>(&Fichier)));
  Lecteur->LireEntete();
  std::vector<std::string> Donnees;
  while (Lecteur->DonneeSuivante()) {
    TCustomNetDonnee* D = nullptr;
    IPtr<IResultat> E;
    Lecteur->LireDonnee(D, E);
    ASSERT_EQ(D, nullptr);
    ASSERT_EQ(Messages(E).size(), 1u);
    Donnees.push_back(Messages(E)[0]);
  }
  EXPECT_EQ(Donnees, (std::vector<std::string>{
                         "La netdonnee PARAMBASE est écrite dans le fichier mais n'est plus connue (peut-être normal)",
                         "La netdonnee CIVILITE est écrite dans le fichier mais n'est plus connue (peut-être normal)",
                         "La netdonnee NOTE est écrite dans le fichier mais n'est plus connue (peut-être normal)"}));

  std::vector<IPtr<ICommandeModification>> Commandes;
  std::vector<std::string> Vues;
  while (Lecteur->CommandeSuivante()) {
    IPtr<ICommandeModification> C;
    Lecteur->LireCommande(C);
    ASSERT_TRUE(C);
    if (auto* MA = dynamic_cast<TCommandeModificationArticle*>(C.get())) {
      EXPECT_TRUE(MA->ImageEnAttente());
      Vues.push_back("MA " + MA->GetNomDonnee() + " " + std::to_string(MA->Genre()));
    } else if (auto* MP = dynamic_cast<TCommandeModificationParametreBase*>(C.get())) {
      Vues.push_back("MP " + MP->GetNomDonnee() + " " + MP->Section + " " + std::to_string(MP->Genre) + " " +
                     echantillon::TexteParametre(MP->GetParametres()->Parametre("PremierJour")));
    }
    Commandes.push_back(C);
  }
  EXPECT_EQ(Vues, (std::vector<std::string>{"MA CIVILITE 0", "MA CIVILITE 1", "MA NOTE 0", "MP PARAMBASE CFG 0 lundi",
                                            "MA CIVILITE 2", "MA CIVILITE 2", "MA NOTE 1"}));
  EXPECT_EQ(Lecteur->GetOctetsIgnores(), 0);

  Poser("F1");
  auto B = Nouvelle();
  ASSERT_FALSE(B->OuvrirSur(Chemin));
  for (auto& C : Commandes) {
    auto* Commande = dynamic_cast<TCommandeModification*>(C.get());
    ASSERT_NE(Commande, nullptr);
    const auto M = Messages(Commande->TraiterDansBase(B.get()));
    EXPECT_TRUE(M.empty()) << Joindre(M);
    if (auto* MA = dynamic_cast<TCommandeModificationArticle*>(Commande)) {
      EXPECT_FALSE(MA->ImageEnAttente());
    }
  }
  EXPECT_EQ(B->Resume(), ResumeF2);
  EXPECT_EQ(dynamic_cast<TCommandeModificationArticle*>(Commandes[5].get())->Ident(), 99u);
  Commandes.clear();
  B->FermerTout();
}

// ---- F1, F2: writing

// The program's writer, given F1's content, writes F1; the same changes
// as F2's journal then append exactly F2's command blocks.
TEST_F(FixturesBase, EcrivainReproduitF1EtF2) {
  auto B = Nouvelle();
  B->CreerSur(Chemin);
  ASSERT_EQ(B->AjouterCivilite(1, "Monsieur"), 1u);
  ASSERT_EQ(B->AjouterCivilite(2, "Madame"), 2u);
  ASSERT_EQ(B->AjouterCivilite(3, "Mademoiselle"), 3u);
  ASSERT_EQ(B->AjouterNote(1, 1, 1250), 1u);
  ASSERT_EQ(B->AjouterNote(1, 2, 1575), 2u);
  ASSERT_FALSE(B->EcrireTout());
  EXPECT_EQ(LireFichierFixtures(Chemin), Fixture("F1"));

  // The deletion of an Ident that the base does not hold: the command of
  // another base's article 99.
  auto Autre = Nouvelle(1);
  Autre->CreerSur(Dossier + "/autre.grd");
  Autre->Civilites()->SetCompteurIdent(98);
  echantillon::TypeCivilite Inconnu;
  Inconnu.Code = 99;
  Inconnu.Libelle.SetValeur("Inconnu");
  Cardinal Numero = 0;
  ASSERT_FALSE(Autre->Civilites()->CreerArticle(&Inconnu, Numero));
  IPtr<ICommandeModification> Absent(
      TCommandeModificationArticle::Creer(*Autre->Civilites(), GM_Suppression, Numero, true));

  ASSERT_EQ(B->AjouterCivilite(4, "Docteur"), 4u);
  ASSERT_TRUE(B->ModifierCivilite(1, "M."));
  ASSERT_EQ(B->AjouterNote(2, 1, 1800), 3u);
  B->DefinirParametre("CFG", "PremierJour", "lundi");
  ASSERT_TRUE(B->SupprimerArticle(*B->Civilites(), 2));
  B->JournaliserCommande(Absent.get());
  ASSERT_TRUE(B->ModifierNote(2, 1600, 1));
  EXPECT_EQ(LireFichierFixtures(Chemin), Fixture("F2"));
  EXPECT_EQ(B->Resume(), ResumeF2);
  Absent = nullptr;
  Autre->FermerTout();
  B->FermerTout();
}

// ---- F3: the last journal block cut short

TEST_F(FixturesBase, F3DernierBlocCoupe) {
  const std::string F2 = Fixture("F2");
  const struct {
    const char* Nom;
    Int64 Restant;  // bytes of the cut block left in the file
  } Cas[] = {{"F3_tag", 2}, {"F3_longueur", 9}, {"F3_corps", 31}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const std::string F3 = Fixture(c.Nom);
    ASSERT_LT(F3.size(), F2.size());
    EXPECT_EQ(F2.compare(0, F3.size(), F3), 0);  // a cut of F2
    const auto O = Ouvrir(c.Nom);
    EXPECT_FALSE(O.Leve) << Joindre(O.Messages);
    EXPECT_EQ(O.Resume, ResumeF2SansDernier);
    EXPECT_EQ(O.OctetsIgnores, c.Restant);
    // The warning names the bytes left aside.
    const std::string Avertissement =
        Chemin + " : " + std::to_string(c.Restant) + " octets après le dernier bloc complet ignorés";
    EXPECT_TRUE(Contient(O.Messages, Avertissement)) << Joindre(O.Messages);

    // The next append cuts the torn bytes first: the file reads whole.
    {
      auto B = Nouvelle();
      B->OuvrirSur(Chemin);
      ASSERT_TRUE(B->ModifierNote(2, 1600, 1));
      B->FermerTout();
    }
    EXPECT_EQ(LireFichierFixtures(Chemin), F2);
  }
}

// ---- F4: one fault per file, with the text the read gives

TEST_F(FixturesBase, F4DommagesEtLeursMessages) {
  const std::string DeuxCivilitesSansMadame =
      "CIVILITE 0000000001 1 Monsieur\n"
      "CIVILITE 0000000003 3 Mademoiselle\n"
      "COMPTEUR CIVILITE 3\n"
      "COMPTEUR NOTE 2\n"
      "NOTE 0000000001 1 1 1250 0\n"
      "NOTE 0000000002 1 2 1575 0\n";
  const struct {
    const char* Nom;
    bool Leve;               // the read stops (the base does not open)
    std::string Message;     // one of the messages of the result / exception
    std::string Resume;      // the content when the base opens
  } Cas[] = {
      {"F4_canari", true, "CIVILITE - Canary article non vérifié (décalage ?)", ""},
      {"F4_longueur_plus", true, "Différence de taille écrite et lue de la netdonnee CIVILITE", ""},
      {"F4_longueur_moins", true, "Différence de taille écrite et lue de la netdonnee CIVILITE", ""},
      {"F4_nombre_4", true, "Nombre de tables lues inférieur au nombre de tables écrites", ""},
      {"F4_nombre_2", true, "Nombre de tables lues inférieur au nombre de tables écrites", ""},
      {"F4_donnee_inconnue", false,
       "La netdonnee ANCIENNETABLE est écrite dans le fichier mais n'est plus connue (peut-être normal)", ResumeF1},
      {"F4_case_vide", false, "", DeuxCivilitesSansMadame},
      {"F4_ident_zero", false, "LireArticle CIVILITE : Ident = 0", DeuxCivilitesSansMadame},
      {"F4_ident_double", false, "LireArticle CIVILITE : Erreur de création",
       "CIVILITE 0000000001 1 Monsieur\n"
       "CIVILITE 0000000002 2 Madame\n"
       "COMPTEUR CIVILITE 3\n"
       "COMPTEUR NOTE 2\n"
       "NOTE 0000000001 1 1 1250 0\n"
       "NOTE 0000000002 1 2 1575 0\n"},
      {"F4_ident_compteur", false, "",
       "CIVILITE 0000000001 1 Monsieur\n"
       "CIVILITE 0000000002 2 Madame\n"
       "CIVILITE 0000000050 3 Mademoiselle\n"
       "COMPTEUR CIVILITE 50\n"
       "COMPTEUR NOTE 2\n"
       "NOTE 0000000001 1 1 1250 0\n"
       "NOTE 0000000002 1 2 1575 0\n"},
      // Counts far beyond the file's size: refused before anything is
      // allocated.
      {"F4_chaine_enorme", true, "Différence de taille écrite et lue de la netdonnee ", ""},
      // A whole command block whose image cannot be read stops the read.
      {"F4_image_enorme", true, "LireCommande " + Chemin + " : Erreur chargement", ""},
      // A command of a table the base does not have: its error, and the
      // replay goes on.
      {"F4_table_inconnue", false, "TCommandeModificationArticle.Traiter : FNetDonnee non trouvée",
       "CIVILITE 0000000001 1 Monsieur\n"
       "CIVILITE 0000000002 2 Madame\n"
       "CIVILITE 0000000003 3 Mademoiselle\n"
       "CIVILITE 0000000004 4 Docteur\n"
       "COMPTEUR CIVILITE 4\n"
       "COMPTEUR NOTE 2\n"
       "NOTE 0000000001 1 1 1250 0\n"
       "NOTE 0000000002 1 2 1575 0\n"},
      // Replayed changes that a unique key refuses: nothing changes.
      {"F4_creation_refusee", false, "Impossible de créer un article (CIVILITE) - Erreur = 2", ResumeF1},
      {"F4_modification_refusee", false, "Impossible de modifier unarticle (CIVILITE) - Erreur = 5", ResumeF1},
      // Bytes after the last block that cannot be a tag end the blocks.
      {"F4_octets_en_trop", false, Chemin + " : 5 octets après le dernier bloc complet ignorés", ResumeF1},
      {"F4_entete_table_courte", true, "NOTE : Erreur lecture entête", ""},
      {"F4_articles_enorme", true, "CIVILITE : 2147483632 articles annoncés, plus que les données disponibles",
       ""},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    const long Pic = PicMemoireKo();
    const auto O = Ouvrir(c.Nom);
    EXPECT_LT(PicMemoireKo() - Pic, 256 * 1024) << "allocation démesurée";
    EXPECT_EQ(O.Leve, c.Leve) << Joindre(O.Messages);
    if (c.Message.empty())
      EXPECT_TRUE(O.Messages.empty()) << Joindre(O.Messages);
    else
      EXPECT_TRUE(Contient(O.Messages, c.Message)) << Joindre(O.Messages);
    if (!c.Leve) {
      EXPECT_EQ(O.Resume, c.Resume);
    }
  }
}

// The creation that follows an Ident read above the table's counter takes
// the next Ident after it.
TEST_F(FixturesBase, F4IdentAuDelaDuCompteur) {
  Poser("F4_ident_compteur");
  auto B = Nouvelle();
  ASSERT_FALSE(B->OuvrirSur(Chemin));
  EXPECT_EQ(B->AjouterCivilite(7, "Docteur"), 51u);
  B->FermerTout();
}

}  // namespace
}  // namespace grd
