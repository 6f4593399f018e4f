#include "engine/SessionTravail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ControleFactice.h"
#include "engine/ResultatsBase.h"
#include "values/PortsApplication.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

namespace fs = std::filesystem;

// ---- Work session

class TAbonneEssaiSessionTravail : public TObjetAbonne {
 public:
  TAbonneEssaiSessionTravail() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant*, TypeEventId EventId, TObjetInterfacable* Info) override {
    Recus.push_back({EventId, Info});
    return true;
  }
  std::vector<std::pair<TypeEventId, TObjetInterfacable*>> Recus;
};

class SessionTravailTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleSessionTravail(); }
};

TEST_F(SessionTravailTest, DebutEtFinNotifiesUneFoisChacun) {
  ASSERT_NE(EvtSessionDeTravail(), 0);
  struct TCas {
    bool SessionDuProgramme;
    std::vector<bool> Actions;  // true: Debuter, false: Terminer
    std::vector<bool> ActiveApres;
    size_t Notifications;
  };
  const std::vector<TCas> Cas = {
      {false, {true, true, false}, {false, false, false}, 0},
      {true, {true, true, false, false}, {true, true, false, false}, 2},
      {true, {false, true, false, true}, {false, true, false, true}, 3},
  };
  for (const auto& c : Cas) {
    Possede<TNetSessionDeTravail> Session(c.SessionDuProgramme ? Creer<TGrdSessionDeTravail>(nullptr)
                                                               : Creer<TNetSessionDeTravail>(nullptr));
    Possede<TAbonneEssaiSessionTravail> Abonne(Creer<TAbonneEssaiSessionTravail>());
    Session->Abonner(Abonne.get(), {EvtSessionDeTravail()});
    for (size_t i = 0; i < c.Actions.size(); ++i) {
      if (c.Actions[i])
        Session->Debuter();
      else
        Session->Terminer();
      EXPECT_EQ(Session->EstActive(), c.ActiveApres[i]) << i;
    }
    ASSERT_EQ(Abonne->Recus.size(), c.Notifications);
    for (const auto& [Id, Info] : Abonne->Recus) {
      EXPECT_EQ(Id, EvtSessionDeTravail());
      EXPECT_EQ(Info, Session.get());
    }
    Session->Desabonner(Abonne.get());
  }
}

TEST_F(SessionTravailTest, LaBasePorteSaSessionParLaFabrique) {
  Possede<TNetBase> Base(Creer<TNetBase>(0, FabriqueSessionTravail<TGrdSessionDeTravail>(),
                                         essai::FabriqueControleFactice()));
  auto& Porteur = dynamic_cast<TPorteurSessionTravail&>(Base->Session());
  EXPECT_EQ(Porteur.Session().GetBase(), Base.get());
  Possede<TAbonneEssaiSessionTravail> Abonne(Creer<TAbonneEssaiSessionTravail>());
  Porteur.Session().Abonner(Abonne.get(), {EvtSessionDeTravail()});
  Base->DebuterSessionDeTravail();
  Base->DebuterSessionDeTravail();
  EXPECT_TRUE(Base->SessionActive());
  Base->Session().BaseEcrite();
  EXPECT_FALSE(Base->SessionActive());
  EXPECT_EQ(Abonne->Recus.size(), 2u);
  Porteur.Session().Desabonner(Abonne.get());
}

// ---- Lock results

class VerrouillageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dossier = fs::path(::testing::TempDir()) /
              ("verrou-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dossier);
    fs::create_directories(Dossier);
    for (const char* n : {"base.grd", "base.ptr", "base.abs"}) {
      std::string Chemin = (Dossier / n).string();
      std::ofstream(Chemin) << "x";
      Base.Fichiers.push_back(Chemin);
    }
    Base.Base = &PortBase;
    B = Base.Fichiers[0];
  }
  void TearDown() override {
    DefinirAfficheurMessageVerrouillage({});
    fs::remove_all(Dossier);
  }
  void LectureSeule(size_t i) { fs::permissions(Base.Fichiers[i], fs::perms::owner_read | fs::perms::group_read); }
  std::vector<std::string> Fichiers(std::initializer_list<size_t> Indices) {
    std::vector<std::string> v;
    for (size_t i : Indices) v.push_back(Base.Fichiers[i]);
    return v;
  }

  fs::path Dossier;
  TPortBaseFactice PortBase;
  TBaseVerrouillee Base;
  std::string B;
};

TEST_F(VerrouillageTest, MessagesSelonLesFichiersEnEchec) {
  const std::string Absent = (Dossier / "absent.grd").string();
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, Fichiers({0, 1, 2})),
            "la base " + B + " est en cours d'utilisation.");
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, Fichiers({1})),
            "1/3 fichiers de la base " + B + " sont en cours d'utilisation.");
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, {}), "");
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, {Absent, Base.Fichiers[0]}),
            "Vous ne possédez pas les droits permettant d'écrire le fichier " + Absent);
  LectureSeule(2);
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::NombreFichiersLectureSeule(Fichiers({0, 1, 2})), 1);
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, Fichiers({1, 2})),
            "1/3 fichiers de la base " + B + " sont en lecture seule.");
  LectureSeule(0);
  LectureSeule(1);
  EXPECT_EQ(TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(Base, Fichiers({0, 1, 2})),
            "la base " + B + " est en lecture seule.");
}

TEST_F(VerrouillageTest, GestionnaireDesBasesEnseignant) {
  struct TCas {
    std::vector<TypeEtatBase> Etats;
    TypeModeOuvertureFichier Mode;
    TypeModeOuvertureFichier Suivant;
    bool AvecResultat;
    bool Affiche;
  };
  const std::vector<TCas> Cas = {
      {{}, GOF_LectureSeule, GOF_Aucun, false, false},
      {{}, GOF_LectureEcriture, GOF_LectureSeule, false, false},
      {{}, GOF_LectureEcriture, GOF_Aucun, true, false},
      {{ebEnCreation}, GOF_LectureSeule, GOF_LectureEcriture, true, false},
      {{ebCopie}, GOF_LectureSeule, GOF_Aucun, true, false},
      {{ebCopieEnregistrementSous}, GOF_LectureSeule, GOF_Aucun, true, true},
  };
  std::vector<std::pair<std::string, Integer>> Affiches;
  DefinirAfficheurMessageVerrouillage([&](const std::string& m) { Affiches.push_back({m, IndexBaseCourante()}); });
  PortBase.Index = 4;
  const Integer Avant = DefinirIndexBaseCourante(4);
  for (bool SansMessage : {false, true}) {
    for (const auto& c : Cas) {
      PortBase.Etats = 0;
      for (auto e : c.Etats) PortBase.AjouterEtat(e);
      Affiches.clear();
      auto* Gestionnaire = Creer<TGestionnaireResultatVerrouillageFichierCarnelis>();
      Gestionnaire->SansMessage = SansMessage;
      IPtr<IGestionResultatVerrouillageFichier> G(Gestionnaire);
      try {
        G->EchecVerrouillage(Base, c.Mode, Fichiers({0, 1, 2}), c.Suivant);
        ADD_FAILURE() << "no exception";
      } catch (const EExceptionVerrouillageFichier& e) {
        ASSERT_EQ(e.GetResultat() != nullptr, c.AvecResultat);
        if (c.AvecResultat) {
          EXPECT_EQ(e.GetResultat()->GetMessage(), "la base " + B + " est en cours d'utilisation.");
        }
      }
      const bool Affiche = c.Affiche && !SansMessage;
      ASSERT_EQ(Affiches.size(), Affiche ? 1u : 0u);
      if (Affiche) {
        EXPECT_EQ(Affiches[0].second, 0);  // base 0 current while shown
      }
      EXPECT_EQ(IndexBaseCourante(), 4);
    }
  }
  DefinirIndexBaseCourante(Avant);
}

class TGestionnaireEnregistreur : public TGestionnaireResultatVerrouillageFichier {
 public:
  void EchecVerrouillage(const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode,
                         const std::vector<std::string>& FichiersEnEchec, TypeModeOuvertureFichier Suivant) override {
    Echecs.push_back({Mode, Suivant, FichiersEnEchec, Base.Fichiers});
  }
  void ModeObtenu(const TBaseVerrouillee&, TypeModeOuvertureFichier Mode) override { Obtenus.push_back(Mode); }
  struct TEchec {
    TypeModeOuvertureFichier Mode, Suivant;
    std::vector<std::string> EnEchec, DeLaBase;
  };
  std::vector<TEchec> Echecs;
  std::vector<TypeModeOuvertureFichier> Obtenus;
};

TEST(Verrouillage, AdaptateurTransmetLesNomsDesFichiers) {
  Possede<TNetBase> Base(Creer<TNetBase>(2, TFabriqueSessionBase{}, essai::FabriqueControleFactice()));
  ASSERT_TRUE(Base->DefinirNomFichier("/srv/bases/ecole.grd"));
  auto* Gestionnaire = Creer<TGestionnaireEnregistreur>();
  TAdaptateurVerrouillageBase Adaptateur(*Base, Gestionnaire);
  Adaptateur.ModeRefuse(GOF_LectureEcritureExclusive, {Base->Controle()}, GOF_LectureEcriture);
  Adaptateur.ModeObtenu(GOF_LectureEcriture);
  ASSERT_EQ(Gestionnaire->Echecs.size(), 1u);
  EXPECT_EQ(Gestionnaire->Echecs[0].Mode, GOF_LectureEcritureExclusive);
  EXPECT_EQ(Gestionnaire->Echecs[0].Suivant, GOF_LectureEcriture);
  EXPECT_EQ(Gestionnaire->Echecs[0].EnEchec, std::vector<std::string>{"/srv/bases/ecole.grd"});
  EXPECT_EQ(Gestionnaire->Echecs[0].DeLaBase, std::vector<std::string>{"/srv/bases/ecole.grd"});
  EXPECT_EQ(Gestionnaire->Obtenus, std::vector<TypeModeOuvertureFichier>{GOF_LectureEcriture});
}

}  // namespace
}  // namespace grd
