// Choosing the language module from Config.lng, refreshing it from a remote
// folder, and the two-step change over the notifiables.
#include "values/ChangementDeLangue.h"

#include <gtest/gtest.h>

#include <map>

#include "values/DossierProgramme.h"
#include "values/HachageMD5.h"

namespace grd {
namespace {

TEST(ChangementDeLangue, ChoixDuModuleSelonConfig) {
  struct TCas {
    const char* Config;
    const char* Langue;
    const char* Pays;
    const char* Attendu;  // the chosen value; "" for none
  } Cas[] = {
      {"Defaut=A\r\nfr=B\r\n", "fr", "FR", "A"},  // the first matching line wins
      {"fr-FR=A\r\nfr=B\r\n", "fr", "FR", "A"},
      {"fr-FR=A\r\nfr=B\r\n", "fr", "BE", "B"},
      {"fr=B\r\nfr-FR=A\r\n", "fr", "FR", "B"},
      {"fr-FR=A\r\n", "fr", "BE", ""},
      {"sans egal\r\nDefaut=C\r\n", "en", "US", "C"},
      {"FR=A\r\nFr=B\r\n", "fr", "FR", ""},  // keys compare exactly
      {"Defaut= avec blancs \r\n", "en", "US", " avec blancs "},
      {"Defaut=x=y", "en", "US", "x=y"},
      {"", "fr", "FR", ""},
  };
  for (const auto& c : Cas) {
    TDossierProgramme Dossier;
    if (*c.Config) Dossier.Ecrire("Config.lng", c.Config);
    std::string Attendu = *c.Attendu ? Dossier.Chemin(c.Attendu) : "";
    EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe(c.Langue, c.Pays), Attendu) << c.Config << c.Pays;
  }
}

// An installed program (<prefix>/bin) finds Config.lng and its module in
// <prefix>/share/gradalis/; files beside the program come first.
TEST(ChangementDeLangue, ProgrammeInstalleTrouveSesTextes) {
  TDossierProgramme Dossier;
  std::filesystem::create_directories(Dossier.Chemin("bin"));
  std::filesystem::create_directories(Dossier.Chemin("share/gradalis"));
  DefinirRepertoireExecutable(Dossier.Chemin("bin/"));
  ASSERT_TRUE(ReinitialiserTraduction());
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("fr", "FR"), "");
  Dossier.Ecrire("share/gradalis/Config.lng", "fr=Gradalis_fr.chaines\r\n");
  ASSERT_TRUE(ReinitialiserTraduction());
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("fr", "FR"),
            Dossier.Chemin("bin/../share/gradalis/Gradalis_fr.chaines"));
  Dossier.Ecrire("bin/Config.lng", "fr=Autre.chaines\r\n");
  ASSERT_TRUE(ReinitialiserTraduction());
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("fr", "FR"), Dossier.Chemin("bin/Autre.chaines"));
}

TEST(ChangementDeLangue, NomsDesLocales) {
  std::string Langue, Pays;
  NomsLocale(0x040C, Langue, Pays);
  EXPECT_EQ(Langue + "-" + Pays, "fr-FR");
  NomsLocale(0x080C, Langue, Pays);
  EXPECT_EQ(Langue + "-" + Pays, "fr-BE");
}

// The shipped Config.lng serves our module to French users of any country
// and, through its default line, to a machine left in the C locale.
TEST(ChangementDeLangue, ConfigLivre) {
  ASSERT_TRUE(ReinitialiserTraduction());
  const std::string Module = RepertoireExecutable() + "Gradalis_fr.chaines";
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("fr", "FR"), Module);
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("fr", "BE"), Module);
  EXPECT_EQ(TImplChangementDeLangue::FichierModuleDe("en", "US"), Module);  // what ICU makes of C
  EXPECT_EQ(TImplChangementDeLangue::FichierModule(0), Module);
  EXPECT_EQ(TImplChangementDeLangue::CheminMiseAJour(), "");
}

TEST(ChangementDeLangue, CheminMiseAJour) {
  struct TCas {
    const char* Config;
    const char* Attendu;
  } Cas[] = {
      {"CheminMiseAJour=http://a/\r\nfr=B\r\n", ""},  // not on the first line
      {"fr=B\r\nCheminMiseAJour=http://a/\r\nDefaut=C\r\n", "http://a/"},
      {"fr=B\r\nCheminMiseAJour=http://b/", "http://b/"},
  };
  for (const auto& c : Cas) {
    TDossierProgramme Dossier;
    Dossier.Ecrire("Config.lng", c.Config);
    EXPECT_EQ(TImplChangementDeLangue::CheminMiseAJour(), c.Attendu) << c.Config;
  }
}

// A remote folder in memory.
class TTelechargeurFactice : public ITelechargeur {
 public:
  std::map<std::string, std::string> Fichiers;
  int Telechargements = 0;
  bool Couper = false;  // delivers half of the file, as a cut connection would

  bool Lire(const std::string& Url, std::size_t Maximum, std::string& Octets) override {
    auto i = Fichiers.find(Url);
    if (i == Fichiers.end()) return false;
    Octets = i->second.substr(0, Maximum);
    return true;
  }
  bool Telecharger(const std::string& Url, const std::string& Destination) override {
    ++Telechargements;
    auto i = Fichiers.find(Url);
    if (i == Fichiers.end()) return false;
    std::ofstream(Destination, std::ios::binary) << (Couper ? i->second.substr(0, i->second.size() / 2) : i->second);
    return true;
  }
};

std::string Minuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(ChangementDeLangue, MiseAJourDuModule) {
  const std::string Neuf = ModuleChaines({{"Cle", "neuf"}});
  const std::string Ancien = ModuleChaines({{"Cle", "ancien"}});
  enum TDistant { Juste, Absent, Court, Coupe };
  struct TCas {
    const char* Nom;
    bool LocalPresent;
    std::string Local;
    TDistant Distant;
    bool Succes;
    const char* Resultat;  // the local module afterwards ("" : none)
    int Telechargements;
  } Cas[] = {
      {"à jour", true, Neuf, Juste, true, "neuf", 0},
      {"périmé", true, Ancien, Juste, true, "neuf", 1},
      {"manquant", false, "", Juste, true, "neuf", 1},
      {"sans .md5 : rien n'est vérifiable", true, Ancien, Absent, false, "ancien", 0},
      {".md5 trop court", true, Ancien, Court, false, "ancien", 0},
      {"téléchargement coupé", true, Ancien, Coupe, false, "ancien", 1},
  };
  for (const auto& c : Cas) {
    TDossierProgramme Dossier;
    const std::string Fichier = Dossier.Chemin("m.chaines");
    if (c.LocalPresent) Dossier.Ecrire("m.chaines", c.Local);
    const std::string Empreinte = Minuscules(MD5DeFichier(Dossier.Ecrire("ref", Neuf)));  // lower case counts
    std::filesystem::remove(Dossier.Chemin("ref"));
    TTelechargeurFactice T;
    T.Fichiers["http://serveur/m.chaines"] = Neuf;
    if (c.Distant != Absent)
      T.Fichiers["http://serveur/m.chaines.md5"] =
          c.Distant == Court ? Empreinte.substr(0, 31) : Empreinte + "  m.chaines\n";
    T.Couper = c.Distant == Coupe;
    DefinirTelechargeur(&T);

    TTraceMemoire Trace;
    Possede<TModuleDeRessources> Module(Creer<TModuleDeRessources>(Fichier, Trace.Traceur.get()));
    EXPECT_EQ(Module->MettreAJour("http://serveur/"), c.Succes) << c.Nom;
    EXPECT_EQ(T.Telechargements, c.Telechargements) << c.Nom;
    std::ifstream f(Fichier, std::ios::binary);
    std::string Contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(Contenu.find(c.Resultat), std::string::npos) << c.Nom;
    EXPECT_EQ(Dossier.Fichiers(), std::vector<std::string>{"m.chaines"}) << c.Nom;  // no temporary left
    EXPECT_TRUE(Trace.Contient("Mise à jour de " + Fichier + " depuis http://serveur/m.chaines")) << c.Nom;
    EXPECT_TRUE(Trace.Contient(c.Succes ? Fichier + " est à jour" : "Échec de la mise à jour de " + Fichier))
        << c.Nom;
  }
}

// The change itself goes on with the local module when the refresh fails.
TEST(ChangementDeLangue, LeChangementSuitLeModuleLocalSiLaMiseAJourEchoue) {
  TDossierProgramme Dossier;
  Dossier.Ecrire("Config.lng", "Defaut=m.chaines\r\nCheminMiseAJour=http://nulle-part/\r\n");
  Dossier.Ecrire("m.chaines", ModuleChaines({{"Cle", "local"}}));
  TTelechargeurFactice T;  // an empty remote folder
  DefinirTelechargeur(&T);
  EXPECT_EQ(TraduireCle("Cle"), "local");
}

class TNotifiableFactice : public TObjetInterfacable, public virtual INotifiableLangue {
  GRD_CLASSE_EN_LIGNE(TNotifiableFactice, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, INotifiableLangue)
 public:
  TNotifiableFactice(std::string LeNom, bool LAccepte, std::vector<std::string>& LeJournal)
      : TObjetInterfacable(nullptr, true), Nom(std::move(LeNom)), Accepte(LAccepte), Journal(&LeJournal) {}
  bool ChangerModule(THandleModule Module) override {
    Journal->push_back(Nom + ".Changer " + NomFichierModule(Module));
    Handle = Module;
    return Accepte;
  }
  void ValiderModule(THandleModule Module) override {
    Journal->push_back(Nom + ".Valider " + std::to_string(Module == Handle));
  }
  std::string Nom;
  bool Accepte = true;
  std::vector<std::string>* Journal = nullptr;
  THandleModule Handle = 0;
};

TEST(ChangementDeLangue, ChangementEnDeuxTemps) {
  TDossierProgramme Dossier;
  const std::string M = Dossier.Ecrire("m.chaines", ModuleChaines({{"Cle", "x"}}));
  for (bool BAccepte : {false, true}) {
    std::vector<std::string> Journal;
    Possede<TListeNotifiables> Liste(Creer<TListeNotifiables>());
    IPtr<TNotifiableFactice> A(Creer<TNotifiableFactice>("A", true, Journal));
    IPtr<TNotifiableFactice> B(Creer<TNotifiableFactice>("B", BAccepte, Journal));
    Liste->Notifiables = {IPtr<INotifiableLangue>(A.get()), IPtr<INotifiableLangue>(B.get())};
    const THandleModule Avant = ModuleRessourcesDe(HInstance);

    EXPECT_EQ(Liste->ChangerModule(M, "", nullptr), BAccepte);
    if (BAccepte) {
      EXPECT_EQ(Journal, (std::vector<std::string>{"A.Changer " + M, "B.Changer " + M, "A.Valider 1", "B.Valider 1"}));
      EXPECT_EQ(ModuleRessourcesDe(HInstance), A->Handle);
      EXPECT_EQ(NomFichierModule(A->Handle), M);  // handed over, not unloaded
    } else {
      EXPECT_EQ(Journal, (std::vector<std::string>{"A.Changer " + M, "B.Changer " + M}));
      EXPECT_EQ(ModuleRessourcesDe(HInstance), Avant);
      EXPECT_EQ(NomFichierModule(A->Handle), "");  // unloaded
    }
  }
  std::vector<std::string> Journal;
  Possede<TListeNotifiables> Liste(Creer<TListeNotifiables>());
  IPtr<TNotifiableFactice> A(Creer<TNotifiableFactice>("A", true, Journal));
  Liste->Notifiables = {IPtr<INotifiableLangue>(A.get())};
  EXPECT_FALSE(Liste->ChangerModule(Dossier.Chemin("absent"), "", nullptr));
  EXPECT_TRUE(Journal.empty());
}

TEST(ChangementDeLangue, InscriptionDesNotifiables) {
  std::vector<std::string> Journal;
  IPtr<TNotifiableFactice> A(Creer<TNotifiableFactice>("A", true, Journal));
  EXPECT_TRUE(TChangementDeLangue::AjouterNotifiable(A.get()));
  EXPECT_TRUE(TChangementDeLangue::AjouterNotifiable(A.get()));
  EXPECT_EQ(A->GetNombreReferences(), 3);
  EXPECT_TRUE(TChangementDeLangue::RetirerNotifiable(A.get()));  // every occurrence
  EXPECT_EQ(A->GetNombreReferences(), 1);
  EXPECT_FALSE(TChangementDeLangue::RetirerNotifiable(A.get()));
}

}  // namespace
}  // namespace grd
