// The translation dictionary: reading the language module and the program's
// resource strings, the lookups, the start-up check, the change of module,
// and the shipped catalogue against the keys the code uses.
#include "DossierSource.h"
#include "values/Traduction.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "platform/Encodage.h"
#include "values/ChaineRessource.h"
#include "values/HooksTraduction.h"
#include "values/DossierProgramme.h"

namespace grd {
namespace {

std::string SourceDir() { return aide_tests::DossierSource(); }

// Reads Texte as a module's CHAINES into a new table.
struct TTableLue {
  Possede<TTableTraductions> Table{Creer<TTableTraductions>()};
  TTraceMemoire Trace;
  TTableLue(const TDossierProgramme& Dossier, const std::string& Texte) {
    THandleModule Module = ChargerModuleDonnees(Dossier.Ecrire("module.chaines", Texte));
    EXPECT_NE(Module, 0u);
    TDictionnaire::ChargerChaines(Module, *Table, Trace.Traceur.get());
    DechargerModule(Module);
  }
  std::string Texte(const std::string& Cle) const {
    const TypeTraduction* E = Table->ParCle(Cle);
    return E ? E->Texte : "<absente>";
  }
};

TEST(Traduction, LectureDesChainesDuModule) {
  TDossierProgramme Dossier;
  TTableLue Lue(Dossier, ModuleChaines({
                             {"GrdConstFermer", "Fermer"},
                             {"Entites", "a &lt; b, caf&#233; &amp; th&#xE9;"},
                             {"Lignes", "un\ndeux\r\ntrois\rquatre"},
                             {"&quot;Cle&quot; entitee", "ok"},
                             {" Blancs ", "gardés"},
                             {"Double", "premier"},
                             {"double", "second"},
                             {"Casse", "x"},
                             {"Mauvaise", "texte &eacute; inconnu"},
                             {"MauvaiseCle&bad;", "y"},
                             {"Apres", "lue"},
                         }) +
                             "<chaine cle=\"SansFin\">jamais fermée\r\n</chaines>\r\n");
  struct TCas {
    const char* Cle;
    const char* Attendu;
  } Cas[] = {
      {"GrdConstFermer", "Fermer"},
      {"grdconstfermer", "Fermer"},  // case ignored
      {"Entites", "a < b, café & thé"},
      {"Lignes", "un\r\ndeux\r\ntrois\r\nquatre"},
      {"\"Cle\" entitee", "ok"},
      {" Blancs ", "gardés"},  // keys keep their blanks
      {"Blancs", "<absente>"},
      {"DOUBLE", "premier"},  // the first entry read wins
      {"Mauvaise", "<absente>"},  // a bad entity skips its entry only
      {"Apres", "lue"},
      {"SansFin", "<absente>"},  // an entry without its end tag ends the reading
  };
  for (const auto& c : Cas) EXPECT_EQ(Lue.Texte(c.Cle), c.Attendu) << c.Cle;
  EXPECT_EQ(Lue.Table->Nombre(), 9);
  EXPECT_TRUE(Lue.Trace.Contient("Il y a des espaces en début ou en fin de la clé ' Blancs '"));
  EXPECT_TRUE(Lue.Trace.Contient("Entrée ignorée, clé 'Mauvaise'"));
  EXPECT_TRUE(Lue.Trace.Contient("Entrée ignorée, clé 'MauvaiseCle&bad;'"));
}

TEST(Traduction, ModuleSansChaines) {
  Possede<TTableTraductions> Table(Creer<TTableTraductions>());
  TDictionnaire::ChargerChaines(0, *Table);       // no module
  TDictionnaire::ChargerChaines(HInstance, *Table);  // the program has no CHAINES
  EXPECT_EQ(Table->Nombre(), 0);
}

TEST(Traduction, AnalyseDuDRC) {
  const std::string DRC =
      "/* en-tête */\r\n"
      "#define U_RS_Traduite 65535\r\n"
      "#define U_RS_Ligne 65534\r\n"
      "#define U_RS_LigneBis 65533\r\n"
      "#define U_RS_Vide 65532\r\n"
      "#define U_RS_Absente 65531\r\n"
      "STRINGTABLE\r\nBEGIN\r\n"
      "\tU_RS_Traduite,\t\"intégrée\"\r\n"
      "\tU_RS_Ligne,\t\"un\\r\\ndeux\\ntrois \\\"cité\\\" \\\\ fin\"\r\n"
      "\tU_RS_LigneBis,\t\"bis\"\r\n"
      "\tU_RS_Vide,\t\"\"\r\n"
      "END\r\n";
  for (bool Avertir : {false, true}) {
    Possede<TTableTraductions> Table(Creer<TTableTraductions>());
    Table->Ajouter({"u_rs_traduite", 0, 0, "traduite"});
    Table->Ajouter({"AutreCle", 0, 0, "autre"});
    TTraceMemoire Trace;
    TDictionnaire::AnalyserDRC(*Table, DRC, Avertir, 7, Trace.Traceur.get());

    // A string the module names keeps the module's text and gets its place.
    ASSERT_NE(Table->ParRessource(65535, 7), nullptr);
    EXPECT_EQ(Table->ParRessource(65535, 7)->Texte, "traduite");
    EXPECT_EQ(Table->ParRessource(65534, 7)->Texte, "un\r\ndeux\r\ntrois \"cité\" \\ fin");
    EXPECT_EQ(Table->ParRessource(65533, 7)->Texte, "bis");  // a name that extends another
    EXPECT_EQ(Table->ParRessource(65532, 7), nullptr);  // an empty text adds nothing
    EXPECT_EQ(Table->ParRessource(65531, 7), nullptr);  // not in the string table
    EXPECT_EQ(Table->ParRessource(65534, 8), nullptr);
    // (0, none) is now the first key no resource string claims.
    EXPECT_EQ(Table->ParRessource(0, 0)->Cle, "AutreCle");
    EXPECT_EQ(Trace.Contient("Chaîne de ressource inconnue U_RS_LigneBis, valeur 'bis'"), Avertir);
    EXPECT_FALSE(Trace.Contient("U_RS_Traduite"));
  }
  Possede<TTableTraductions> Table(Creer<TTableTraductions>());
  TDictionnaire::AnalyserDRC(*Table, "", true, 1);
  EXPECT_EQ(Table->Nombre(), 0);
}

TEST(Traduction, ExtraireValeurDRCAvanceSansRevenir) {
  const std::string Texte = "\tA,\t\"1\"\r\n\tB,\t\"2\"\r\n";
  std::size_t Position = 1;
  EXPECT_EQ(TDictionnaire::ExtraireValeurDRC("B", Texte, Position), "2");
  const std::size_t Apres = Position;
  EXPECT_EQ(Apres, Texte.find("\"\r\n", 10) + 2);
  EXPECT_EQ(TDictionnaire::ExtraireValeurDRC("A", Texte, Position), "");  // behind the position
  EXPECT_EQ(Position, Apres);
}

// The program's own list reads back whole through its DRC, which is stored
// in Windows-1252: every built-in text must survive that code page.
TEST(Traduction, LeDRCDuProgrammeRendChaqueChaine) {
  Possede<TTableTraductions> Table(Creer<TTableTraductions>());
  TDictionnaire::ChargerDRC(*Table);
  ASSERT_EQ(Table->Nombre(), static_cast<Integer>(ChainesRessources().size()));
  std::set<std::string> Noms;
  for (const TChaineRessource& c : ChainesRessources()) {
    EXPECT_TRUE(Noms.insert(TTableTraductions::CleIndex(c.Nom)).second) << c.Nom;
    EXPECT_EQ(DepuisAnsi(VersAnsi(c.Texte)), c.Texte) << c.Nom;
    const TypeTraduction* E = Table->ParRessource(c.Identifiant, HInstance);
    ASSERT_NE(E, nullptr) << c.Nom;
    EXPECT_EQ(E->Cle, c.Nom);
    EXPECT_EQ(E->Texte, c.Texte);
  }
  EXPECT_EQ(ChainesRessources().front().Identifiant, IdentifiantRessourceMaximal);
}

TEST(Traduction, DemarrageAvecLeModuleLivre) {
  ASSERT_TRUE(ReinitialiserTraduction());  // the real program folder
  std::string Message = "?";
  EXPECT_TRUE(VerifierModuleRessources(Message));
  EXPECT_EQ(Message, "");
  EXPECT_EQ(TraduireCle("grdconstfermer"), "Fermer");
  EXPECT_EQ(TraduireCle("CleQuiNExistePas"), "");
  EXPECT_EQ(TraduireRessource(Traduction_RS_InstallationIncorrecte.Identifiant, HInstance),
            Traduction_RS_InstallationIncorrecte.Texte);
}

TEST(Traduction, DemarrageSansModule) {
  const std::string Attendu = "Installation incorrecte : impossible de charger le module de ressources.";
  {
    TDossierProgramme Dossier;  // no Config.lng
    std::string Message;
    EXPECT_FALSE(VerifierModuleRessources(Message));
    EXPECT_EQ(Message, Attendu);
    EXPECT_EQ(TraduireCle("GrdConstFermer"), "");
  }
  {
    TDossierProgramme Dossier;  // a module naming only resource strings
    Dossier.Ecrire("Config.lng", "Defaut=m.chaines\r\n");
    Dossier.Ecrire("m.chaines", ModuleChaines({{"Traduction_RS_InstallationIncorrecte", "traduit"}}));
    std::string Message;
    EXPECT_FALSE(TraductionDisponible());
    EXPECT_FALSE(VerifierModuleRessources(Message));
    EXPECT_EQ(Message, "traduit");
  }
}

TEST(Traduction, ChangementDeModule) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("Config.lng", "Defaut=a.chaines\r\n");
  Dossier.Ecrire("a.chaines", ModuleChaines({{"Cle", "texte A"}}));
  const std::string B = Dossier.Ecrire("b.chaines", ModuleChaines({{"Cle", "texte B"},
                                                                   {"ChaineCourte_RS_TailleIncorrecte", "B %d"}}));
  const std::string Vide = Dossier.Ecrire("vide.chaines", ModuleChaines({}));
  const std::string Absent = Dossier.Chemin("absent.chaines");

  ASSERT_EQ(TraduireCle("Cle"), "texte A");
  const THandleModule ModuleA = ModuleRessourcesDe(HInstance);
  EXPECT_EQ(NomFichierModule(ModuleA), Dossier.Chemin("a.chaines"));

  // Refused: the current texts and the current resource module stay.
  for (const std::string& Fichier : {Vide, Absent}) {
    EXPECT_FALSE(TImplChangementDeLangue::ChargerModule(Fichier, nullptr)) << Fichier;
    EXPECT_EQ(TraduireCle("Cle"), "texte A");
    EXPECT_EQ(ModuleRessourcesDe(HInstance), ModuleA);
  }

  // Several threads read while the module changes: each answer is one of the
  // two texts, never a torn or freed one.
  std::atomic<bool> Fin{false};
  std::atomic<int> Erreurs{0};
  std::vector<std::thread> Lecteurs;
  for (int i = 0; i < 3; ++i)
    Lecteurs.emplace_back([&] {
      while (!Fin.load()) {
        std::string t = TraduireCle("Cle");
        if (t != "texte A" && t != "texte B") ++Erreurs;
      }
    });
  EXPECT_TRUE(TImplChangementDeLangue::ChargerModule(B, nullptr));
  Fin = true;
  for (auto& t : Lecteurs) t.join();
  EXPECT_EQ(Erreurs.load(), 0);

  EXPECT_EQ(TraduireCle("Cle"), "texte B");
  EXPECT_EQ(FormaterChaineRessource(ChaineCourte_RS_TailleIncorrecte, {3}), "B 3");
  EXPECT_NE(ModuleRessourcesDe(HInstance), ModuleA);
  EXPECT_EQ(NomFichierModule(ModuleA), "");  // the old module was unloaded
  EXPECT_TRUE(TraductionDisponible());
}

TEST(Traduction, FinalisationAttendLeDernierUtilisateur) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("Config.lng", "Defaut=a.chaines\r\n");
  Dossier.Ecrire("a.chaines", ModuleChaines({{"Cle", "texte"}}));
  TDictionnaire* D = TDictionnaire::Acquerir();
  TDictionnaire::Finaliser();
  EXPECT_EQ(D->ChaineDeCle("Cle"), "texte");  // still held: not freed
  TDictionnaire::Liberer();                    // freed now
  EXPECT_EQ(TraduireCle("Cle"), "texte");      // a later lookup builds one for itself
  InitialiserModuleTraduction();               // back to a dictionary that stays
  EXPECT_EQ(TraduireCle("Cle"), "texte");
}

// The generator and the reader agree on the characters that need escaping.
TEST(Traduction, LeGenerateurEchappeCeQueLeLecteurDecode) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("cat.tsv", "# commentaire\n\nA\"&<>\tx < y & \"z\" > w\\nfin\nB\t\\\\t\\t\n");
  const std::string Commande = "python3 \"" + SourceDir() + "/tools/langue/generer_module.py\" --sortie \"" +
                               Dossier.Chemin("g.chaines") + "\" \"" + Dossier.Chemin("cat.tsv") + "\"";
  ASSERT_EQ(std::system(Commande.c_str()), 0);
  std::ifstream f(Dossier.Chemin("g.chaines"), std::ios::binary);
  std::string Module((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  TTableLue Lue(Dossier, Module);
  EXPECT_EQ(Lue.Texte("A\"&<>"), "x < y & \"z\" > w\r\nfin");
  EXPECT_EQ(Lue.Texte("B"), "\\t\t");
  EXPECT_TRUE(Lue.Trace.Lignes.empty());

  // A catalogue fault stops the build.
  Dossier.Ecrire("double.tsv", "Cle\tun\ncle\tdeux\n");
  const std::string Refus = "python3 \"" + SourceDir() + "/tools/langue/generer_module.py\" --sortie \"" +
                            Dossier.Chemin("h.chaines") + "\" \"" + Dossier.Chemin("double.tsv") + "\" 2>/dev/null";
  EXPECT_NE(std::system(Refus.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(Dossier.Chemin("h.chaines")));
}

// Every key the code asks for is in the shipped module, every resource-string
// name the module gives exists, and the module reads without a warning.
TEST(Traduction, LeModuleLivreCouvreLesClesDuCode) {
  const std::regex Appel(R"re(TraduireCle\(\s*"((?:[^"\\]|\\.)*)"\s*\))re");
  std::set<std::string> Cles;
  for (const auto& e : std::filesystem::recursive_directory_iterator(SourceDir() + "/src")) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream f(e.path());
    std::string Texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator i(Texte.begin(), Texte.end(), Appel), fin; i != fin; ++i) Cles.insert((*i)[1]);
  }

  const std::string Livre = RepertoireExecutable() + "Gradalis_fr.chaines";
  THandleModule Module = ChargerModuleDonnees(Livre);
  ASSERT_NE(Module, 0u) << Livre;
  Possede<TTableTraductions> Table(Creer<TTableTraductions>());
  TTraceMemoire Trace;
  TDictionnaire::ChargerChaines(Module, *Table, Trace.Traceur.get());
  DechargerModule(Module);
  EXPECT_TRUE(Trace.Lignes.empty()) << ::testing::PrintToString(Trace.Lignes);

  std::vector<std::string> Manquantes;
  for (const std::string& Cle : Cles)
    if (!Table->ParCle(Cle)) Manquantes.push_back(Cle);
  EXPECT_TRUE(Manquantes.empty()) << "absentes du catalogue : " << ::testing::PrintToString(Manquantes);

  std::vector<std::string> Inconnues;
  for (Integer i = 0; i < Table->Nombre(); ++i) {
    const std::string& Cle = Table->Article(i).Cle;
    bool Connue = false;
    for (const TChaineRessource& c : ChainesRessources())
      Connue = Connue || TTableTraductions::CleIndex(c.Nom) == TTableTraductions::CleIndex(Cle);
    if (Cle.find("_RS_") != std::string::npos && !Connue) Inconnues.push_back(Cle);
  }
  EXPECT_TRUE(Inconnues.empty()) << "chaînes de ressource inconnues : " << ::testing::PrintToString(Inconnues);

  TDictionnaire::ChargerDRC(*Table);
  EXPECT_NE(Table->ParRessource(0, 0), nullptr) << "aucune clé libre : TraductionDisponible serait faux";
}

}  // namespace
}  // namespace grd
