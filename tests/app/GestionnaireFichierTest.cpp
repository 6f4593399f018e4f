// The local-base file manager on real and crafted files: formats it cannot
// read, the missing companions' question, the journal and the save under a
// new name of a converted base, closing, the copy of the base.
#include <gtest/gtest.h>

#include <filesystem>

#include "AideApplication.h"
#include "DossierSource.h"
#include "app/EcranPrincipal.h"
#include "app/GestionnaireFichier.h"
#include "client/BaseProgrammeClient.h"
#include "engine/NetBase.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "engine/programme/FichierControle.h"
#include "engine/programme/ProgrammeBase.h"
#include "values/PortsApplication.h"
#include "values/Registre.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using namespace aide_application;
namespace fs = std::filesystem;

// The user interface of the tests: messages recorded, the file name and
// the replacement answered by script.
class TIHMEssai : public IIHMGestionFichier {
 public:
  std::unique_ptr<IProgressionMoteur> CreerProgression(const std::string&, Word) override { return nullptr; }
  bool AfficherErreur(const Exception& E) override {
    Messages.push_back(E.Message);
    return true;
  }
  void AfficherMessage(const std::string& Texte, const std::string& Titre) override {
    if (!Texte.empty()) Messages.push_back(Titre.empty() ? Texte : Titre + " | " + Texte);
  }
  bool DemanderNomFichier(std::string& Nom, const std::string&, const std::string& Extension) override {
    ++NomsDemandes;
    Nom = NomChoisi;
    if (!Nom.empty() && fs::path(Nom).extension().empty()) Nom += Extension;
    return !Nom.empty();
  }
  bool ConfirmerRemplacement() override { return Remplacer; }

  std::vector<std::string> Messages;
  std::string NomChoisi;
  int NomsDemandes = 0;
  bool Remplacer = false;
};

// A message dialog answering from a list, recording the text and the
// current base index it was asked under.
class TDialogueScripte : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string& Titre, TBoutonsDialogue,
                          Integer, bool) override {
    Textes.push_back(Titre.empty() ? Texte : Titre + " | " + Texte);
    IndexPendant.push_back(IndexBaseCourante());
    if (Reponses.empty()) return ResultatOk;
    const Integer R = Reponses.front();
    Reponses.erase(Reponses.begin());
    return R;
  }
  std::vector<Integer> Reponses;
  std::vector<std::string> Textes;
  std::vector<Integer> IndexPendant;
};

class GestionnaireFichier : public ::testing::Test {
 protected:
  void SetUp() override {
    Demarrer();
    static int Numero = 0;
    const char* Racine = std::getenv("XDG_CONFIG_HOME");
    Dossier = std::string(Racine ? Racine : "/tmp") + "/gestionnaire_" + std::to_string(++Numero);
    fs::create_directories(Dossier);
    TSingletonListeNetBases::Liste().SetInstanciateur(grd::Creer<TInstanciateurNetBaseClient>());
    DefinirIndexBaseCourante(0);
    DefinirDialogueMessage(&Scripte);
    IHM = std::make_shared<TIHMEssai>();
  }
  void TearDown() override {
    CrochetsGestionnaireFichier() = {};
    DefinirDialogueEnregistrement({});
    TSingletonListeNetBases::Liste().ToutFermer();
    DefinirIndexBaseCourante(0);
    DefinirDialogueMessage(&Dialogue());
    ModificationsNonEnregistrees() = false;
  }
  // A base file of the current format, written and closed.
  std::string BaseCourante(const std::string& Nom = "ecole.grd") {
    const std::string Chemin = Dossier + "/" + Nom;
    TNetBase* Base = NetBaseDIndex(3);
    Base->CreerNommee(Chemin, {GOF_LectureEcriture}, nullptr, nullptr, {});
    EXPECT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    FermerBaseDIndex(3);
    return Chemin;
  }
  // A fixture of the earlier formats copied into the folder.
  std::string Ancien(const std::string& Nom) {
    const std::string Chemin = Dossier + "/" + Nom;
    fs::copy_file(aide_tests::DossierSource() + "/tests/engine/anciens/" + Nom, Chemin,
                  fs::copy_options::overwrite_existing);
    return Chemin;
  }

  std::string Dossier;
  std::shared_ptr<TIHMEssai> IHM;
  TDialogueScripte Scripte;
};

// The formats it cannot read: only a later version says why.
TEST_F(GestionnaireFichier, UnFormatIlisibleNeSAnnonceQuePlusRecent) {
  const std::string Ulterieure = "Lecture de la base impossible | " + TraduireCle("GrdConstVersionUlterieure");
  ASSERT_NE(TraduireCle("GrdConstVersionUlterieure"), "");
  struct TCas {
    std::string Fichier;
    bool Detecte;
    std::vector<std::string> Messages;
  };
  const TCas Cas[] = {
      {"F8_agrege_12.sav", true, {Ulterieure}},  // 12.0.0.0
      {"F8_agrege.sav", true, {}},               // 10.0.0.0
      {"F8_trois_ff.bin", true, {}},             // no reader
  };
  for (const TCas& C : Cas) {
    IHM->Messages.clear();
    TGestionnaireFichierClients G(Ancien(C.Fichier), IHM, NetBaseDIndex(0));
    EXPECT_EQ(G.ErreurDetection(), !C.Detecte) << C.Fichier;
    EXPECT_FALSE(G.Ouvrir()) << C.Fichier;
    EXPECT_EQ(IHM->Messages, C.Messages) << C.Fichier;
    EXPECT_FALSE(BaseDIndexOuverte(0)) << C.Fichier;
  }
  // A file that is not there fails its detection, with its reason.
  IHM->Messages.clear();
  TGestionnaireFichierClients Absent(Dossier + "/absent.grd", IHM, NetBaseDIndex(0));
  EXPECT_TRUE(Absent.ErreurDetection());
  EXPECT_FALSE(Absent.Ouvrir());
  EXPECT_EQ(IHM->Messages.size(), 1u);
}

TEST_F(GestionnaireFichier, OuvreUneBaseEtLaFermeSurDemande) {
  const std::string Nom = BaseCourante();
  TGestionnaireFichierClients G(Nom, IHM, NetBaseDIndex(0));
  ASSERT_FALSE(G.ErreurDetection());
  EXPECT_TRUE(TGestionnaireFichier::FormatLisible(G.ClasseFormat()));
  ASSERT_TRUE(G.Ouvrir()) << (IHM->Messages.empty() ? "" : IHM->Messages[0]);
  EXPECT_TRUE(BaseDIndexOuverte(0));
  EXPECT_TRUE(IHM->Messages.empty());

  // Closing is asked of the way back from exclusive mode: refused, the
  // base stays; granted, it goes and the changes flag is cleared.
  std::vector<bool> Demandes;
  bool Accorder = false;
  DefinirBasculeModeExclusif([&](bool VersNormal, bool Genre, bool Silencieux) {
    EXPECT_TRUE(VersNormal);
    EXPECT_FALSE(Silencieux);
    Demandes.push_back(Genre);
    return Accorder;
  });
  ModificationsNonEnregistrees() = true;
  EXPECT_FALSE(TGestionnaireFichier::FermerBase(true, 0));
  EXPECT_TRUE(BaseDIndexOuverte(0));
  EXPECT_TRUE(ModificationsNonEnregistrees());
  Accorder = true;
  EXPECT_TRUE(TGestionnaireFichier::FermerBase(true, -1));
  EXPECT_FALSE(BaseDIndexOuverte(0));
  EXPECT_FALSE(ModificationsNonEnregistrees());
  EXPECT_EQ(Demandes, (std::vector<bool>{true, true}));
  // No base there: granted without asking.
  EXPECT_TRUE(TGestionnaireFichier::FermerBase(true, 3));
  EXPECT_TRUE(TGestionnaireFichier::FermerBaseCourante());
  EXPECT_EQ(Demandes.size(), 2u);
  InitialiserModuleApplication();  // the program's switch again
  // The file is still whole and opens again.
  TGestionnaireFichierClients Encore(Nom, IHM, NetBaseDIndex(0));
  EXPECT_TRUE(Encore.Ouvrir());
  EXPECT_TRUE(TGestionnaireFichier::FermerBaseCourante());
  EXPECT_FALSE(BaseDIndexOuverte(0));
}

// Companions missing from a base of the program's version: asked, with no
// base current during the question; anything but yes leaves no base open.
class TGestionnaireManquants : public TGestionnaireFichierClients {
 public:
  using TGestionnaireFichierClients::TGestionnaireFichierClients;

 protected:
  Integer NombreFichiersManquants() override { return 2; }
};

TEST_F(GestionnaireFichier, DesFichiersManquantsFontPoserLaQuestion) {
  const std::string Nom = BaseCourante();
  for (const Integer Reponse : {ResultatNon, ResultatOui}) {
    Scripte.Textes.clear();
    Scripte.IndexPendant.clear();
    Scripte.Reponses = {Reponse};
    DefinirIndexBaseCourante(2);
    TGestionnaireManquants G(Nom, IHM, NetBaseDIndex(2));
    const bool Ouverte = G.Ouvrir();
    EXPECT_EQ(Ouverte, Reponse == ResultatOui);
    EXPECT_EQ(BaseDIndexOuverte(2), Reponse == ResultatOui);
    ASSERT_EQ(Scripte.Textes.size(), 1u);
    EXPECT_NE(Scripte.Textes[0].find("2 fichier(s)"), std::string::npos) << Scripte.Textes[0];
    EXPECT_EQ(Scripte.IndexPendant, (std::vector<Integer>{0}));
    EXPECT_EQ(IndexBaseCourante(), 2);
    EXPECT_TRUE(IHM->Messages.empty());
  }
  EXPECT_TRUE(TGestionnaireFichier::FermerBase(false, 2));
}

// A base of version 10 is journalled; in modification mode it is then
// offered for saving under a new name, in consultation mode it is not.
TEST_F(GestionnaireFichier, UneBaseDeVersion10EstJournaliseeEtProposeeALEnregistrement) {
  for (const bool Modification : {true, false}) {
    SCOPED_TRACE(Modification ? "modification" : "consultation");
    const std::string Nom = Ancien("F6_v10.grd");
    Ancien("F6_v10.MSE");
    std::vector<std::pair<Integer, std::string>> Journal;
    CrochetsGestionnaireFichier().NoterInformationBase = [&](TNetBase&, Integer Genre, const std::string& Texte,
                                                             TDateTime) { Journal.emplace_back(Genre, Texte); };
    CrochetsGestionnaireFichier().ModeModification = [Modification] { return Modification; };
    IHM->NomsDemandes = 0;
    IHM->NomChoisi = Dossier + "/convertie";
    TGestionnaireFichierClients G(Nom, IHM, NetBaseDIndex(0));
    ASSERT_TRUE(G.Ouvrir()) << (IHM->Messages.empty() ? "" : IHM->Messages[0]);
    EXPECT_EQ(Journal, (std::vector<std::pair<Integer, std::string>>{{3, "10.0.0.2"}}));
    EXPECT_EQ(IHM->NomsDemandes, Modification ? 1 : 0);
    EXPECT_EQ(fs::exists(Dossier + "/convertie.grd"), Modification);
    EXPECT_EQ(NetBaseDIndex(0)->NomFichier(), Modification ? Dossier + "/convertie.grd" : Nom);
    if (Modification) {
      EXPECT_EQ(G.NomFichier(), Dossier + "/convertie.grd");
    }
    EXPECT_TRUE(IHM->Messages.empty()) << IHM->Messages[0];
    EXPECT_TRUE(TGestionnaireFichier::FermerBaseCourante());
    fs::remove(Dossier + "/convertie.grd");
  }
}

// The copy of the base through the shared save dialog.
TEST_F(GestionnaireFichier, CopieDeLaBase) {
  // An application for the settings, on an address: no server list, no
  // listening for servers.
  Application({"gradalis", "127.0.0.1", "1"});
  ApplicationCourante().Initialiser();
  DefinirDialogueMessage(&Scripte);
  EcrireValeurSession("RepertoireCopieDeBase", "");
  const std::string Nom = BaseCourante();
  TGestionnaireFichierClients G(Nom, IHM, NetBaseDIndex(0));
  ASSERT_TRUE(G.Ouvrir());
  const std::string Copies = Dossier + "/copies";
  fs::create_directories(Copies);
  std::vector<TDemandeEnregistrement> Demandes;
  std::string Repertoire = Copies;
  std::string Choisi = "copie";
  DefinirDialogueEnregistrement([&](const TDemandeEnregistrement& D, std::string& R, std::string& N) {
    Demandes.push_back(D);
    R = Repertoire;
    N = Choisi;
    return !Choisi.empty();
  });
  // Cancelled: nothing made.
  Choisi.clear();
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase());
  ASSERT_EQ(Demandes.size(), 1u);
  EXPECT_EQ(Demandes[0].Repertoire, Dossier);
  EXPECT_EQ(Demandes[0].Fichier, TraduireCle("GrdFichierCopie") + "ecole.grd");
  EXPECT_EQ(Demandes[0].Filtre, "(*.grd)|*.GRD");
  EXPECT_EQ(Demandes[0].Titre, TraduireCle("GrdFichierCreerCopieBase"));
  // A new file: written, the extension added, the folder remembered.
  Choisi = "copie";
  EXPECT_TRUE(TGestionnaireFichier::CreerCopieBase());
  const std::string Copie = Copies + "/copie.grd";
  ASSERT_TRUE(fs::exists(Copie));
  EXPECT_EQ(LireValeurSession("RepertoireCopieDeBase"), Copies);
  EXPECT_TRUE(Scripte.Textes.empty());
  // The copy opens as a base.
  {
    TGestionnaireFichierClients Lue(Copie, IHM, NetBaseDIndex(1));
    EXPECT_TRUE(Lue.Ouvrir());
    EXPECT_TRUE(TGestionnaireFichier::FermerBase(false, 1));
    DefinirIndexBaseCourante(0);
  }
  // An existing file: asked first; "Non" leaves it as it was.
  fs::resize_file(Copie, 10);
  Scripte.Reponses = {ResultatNon};
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase());
  EXPECT_EQ(Demandes.back().Repertoire, Copies);
  ASSERT_EQ(Scripte.Textes.size(), 1u);
  EXPECT_EQ(Scripte.Textes[0], TraduireCle("GrdFichierfichierExisteDeja"));
  EXPECT_EQ(fs::file_size(Copie), 10u);
  Scripte.Reponses = {ResultatOui};
  EXPECT_TRUE(TGestionnaireFichier::CreerCopieBase());
  EXPECT_GT(fs::file_size(Copie), 10u);
  // A copy that cannot be written: false, and its message shown.
  Scripte.Textes.clear();
  Repertoire = Dossier + "/absent/dossier";
  EXPECT_FALSE(TGestionnaireFichier::CreerCopieBase());
  EXPECT_EQ(Scripte.Textes.size(), 1u);
  EXPECT_FALSE(fs::exists(Repertoire));
  std::string Message;
  EXPECT_FALSE(G.Sauvegarder(Repertoire + "/x.grd", "", Message));
  EXPECT_FALSE(Message.empty());
  EXPECT_TRUE(TGestionnaireFichier::FermerBaseCourante());
  ApplicationCourante().Terminer();
  Finir();
}

// Saving: sent through the hook, a write error said as such; saving under
// a new name: a cancelled name and a refused replacement do nothing.
TEST_F(GestionnaireFichier, EnregistrementsEtCibleOccupee) {
  const std::string Nom = BaseCourante();
  TGestionnaireFichierClients G(Nom, IHM, NetBaseDIndex(0));
  ASSERT_TRUE(G.Ouvrir());
  // Nothing to send the base with: nothing done, nothing said.
  EXPECT_FALSE(G.Enregistrer());
  EXPECT_TRUE(IHM->Messages.empty());
  int Envois = 0;
  bool Echec = false;
  CrochetsGestionnaireFichier().EnvoyerBaseLocale = [&](TNetBase&, IProgressionMoteur*) {
    ++Envois;
    if (Echec) throw EExceptionEcritureFichier(IPtr<IResultat>());
  };
  EXPECT_TRUE(G.Enregistrer());
  Echec = true;
  EXPECT_FALSE(G.Enregistrer());
  EXPECT_EQ(Envois, 2);
  EXPECT_EQ(IHM->Messages, (std::vector<std::string>{"Ecriture du fichier en erreur"}));
  IHM->Messages.clear();

  IHM->NomChoisi.clear();
  EXPECT_FALSE(G.EnregistrerSous({}));
  EXPECT_EQ(IHM->NomsDemandes, 1);
  const std::string Autre = Dossier + "/autre.grd";
  fs::copy_file(Nom, Autre);
  IHM->Remplacer = false;
  EXPECT_FALSE(G.EnregistrerSous(Autre));
  EXPECT_EQ(NetBaseDIndex(0)->NomFichier(), Nom);
  IHM->Remplacer = true;
  EXPECT_TRUE(G.EnregistrerSous(Autre));
  EXPECT_EQ(NetBaseDIndex(0)->NomFichier(), Autre);
  EXPECT_TRUE(IHM->Messages.empty());
  // The files of the open base cannot take a copy's name.
  const std::string Occupe = TGestionnaireFichier::VerifierFichiersCible(Autre);
  EXPECT_EQ(Occupe.rfind("Impossible de copier le fichier ", 0), 0u) << Occupe;
  EXPECT_EQ(TGestionnaireFichier::VerifierFichiersCible(Dossier + "/libre.grd"), "");
  EXPECT_TRUE(TGestionnaireFichier::FermerBaseCourante());
}

// The graphical user interface: an empty message shows nothing, a message
// is shown with no base current and the base restored after; the save-as
// name keeps its own extension; "Non" to a replacement is a refusal.
TEST_F(GestionnaireFichier, InterfaceGraphique) {
  TIHMGestionFichierGraphique Ihm;
  DefinirIndexBaseCourante(2);
  Ihm.AfficherMessage("", "Titre");
  EXPECT_TRUE(Scripte.Textes.empty());
  Ihm.AfficherMessage("Texte", "Titre");
  EXPECT_EQ(Scripte.Textes, (std::vector<std::string>{"Titre | Texte"}));
  EXPECT_EQ(Scripte.IndexPendant, (std::vector<Integer>{0}));
  EXPECT_EQ(IndexBaseCourante(), 2);
  DefinirIndexBaseCourante(0);
  Scripte.Reponses = {ResultatNon, ResultatOui};
  EXPECT_FALSE(Ihm.ConfirmerRemplacement());
  EXPECT_TRUE(Ihm.ConfirmerRemplacement());

  TDemandeEnregistrement Demande;
  std::string Choisi = "base.sauv";
  DefinirDialogueEnregistrement([&](const TDemandeEnregistrement& D, std::string& R, std::string& N) {
    Demande = D;
    R = Dossier;
    N = Choisi;
    return !Choisi.empty();
  });
  std::string Nom;
  ASSERT_TRUE(Ihm.DemanderNomFichier(Nom, Dossier, ".csv"));
  EXPECT_EQ(Nom, Dossier + "/base.sauv");
  EXPECT_EQ(Demande.Filtre, "(*.csv)|*.CSV");
  EXPECT_EQ(Demande.Fichier, "Sans_Nom");
  EXPECT_EQ(Demande.Repertoire, Dossier);
  Choisi = "base";
  ASSERT_TRUE(Ihm.DemanderNomFichier(Nom, Dossier, ".csv"));
  EXPECT_EQ(Nom, Dossier + "/base.csv");
  Choisi.clear();
  EXPECT_FALSE(Ihm.DemanderNomFichier(Nom, Dossier, ".csv"));
  EXPECT_EQ(Nom, "");
}

// A base given on the command line opens through the file manager: a file
// it refuses shows why and ends the program with no base open.
TEST_F(GestionnaireFichier, LaLigneDeCommandePasseParLeGestionnaire) {
  const std::string Nom = Ancien("F8_agrege_12.sav");
  auto& A = Application({"gradalis", Nom});
  testing::internal::CaptureStderr();
  A.Initialiser();
  const std::string Erreurs = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Scripte.Textes,
            (std::vector<std::string>{"Lecture de la base impossible | " + TraduireCle("GrdConstVersionUlterieure")}));
  EXPECT_TRUE(A.Termine());
  EXPECT_FALSE(BaseDIndexOuverte(0));
  EXPECT_NE(Erreurs.find("la base n'a pas été ouverte"), std::string::npos) << Erreurs;
  A.Terminer();
  Finir();
}

}  // namespace
}  // namespace grd
