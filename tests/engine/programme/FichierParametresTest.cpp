// Saving the parameters alone: in place when the block keeps its length,
// through the full write otherwise, never leaving a base that a crash at
// any byte turns into something else than the old or the new one.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "EssaiProgramme.h"
#include "FichierESDefaillant.h"
#include "engine/CommandesModification.h"
#include "engine/FichierParametres.h"

namespace grd {
namespace {

using essai_programme::DossierEssai;
using essai_programme::LireOctets;
using essai_programme::EcrireOctets;

// A program's controller whose parameter block is one text.
class TControleUnTexte : public TGrdNetControleBaseProgramme {
  GRD_CLASSE_EN_LIGNE(TControleUnTexte, TGrdNetControleBaseProgramme)
 public:
  using TGrdNetControleBaseProgramme::TGrdNetControleBaseProgramme;
  static inline std::string AEcrire;
  static inline std::string Lu;
  IPtr<IResultat> LireParametres(IFormatter& F) override {
    Lu.clear();
    F.LireString(Lu);
    return nullptr;
  }
  IPtr<IResultat> EcrireParametres(IFormatter& F) override {
    F.EcrireString(AEcrire);
    return nullptr;
  }
};

class FichierParametresTest : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    Nom = Dossier + "/ecole.grd";
    TControleUnTexte::AEcrire = "ancien-01";
    auto Base = Nouvelle();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    for (const char* Prenom : {"Lea", "Hugo"}) {
      TypeEleve E;
      InitialiserEleve(E);
      E.Nom.SetValeur("Martin");
      E.Prenom.SetValeur(Prenom);
      Cardinal n = 0;
      Eleves->CreerArticle(&E, n);
    }
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }

  static Possede<TGrdCustomNetBase> Nouvelle() {
    return NouvelleBase(1, FabriqueControleBase<TControleUnTexte>());
  }
  static INetFichierParametres* Parametres(TNetBase& Base) {
    return dynamic_cast<INetFichierParametres*>(Base.Controle());
  }
  static IControleBase* Controle(TNetBase& Base) { return dynamic_cast<IControleBase*>(Base.Controle()); }

  // The text and the students' count of the base on disk, as a reader opening
  // it in Mode finds them.
  std::string Relire(TypeModeOuvertureFichier Mode) {
    auto Base = Nouvelle();
    Ouvrir(*Base, Nom, Mode);
    return TControleUnTexte::Lu + "/" + std::to_string(Base->TableParNom("ELEVE")->NombreArticles());
  }

  std::string Nom;
};

TEST_F(FichierParametresTest, LeProgrammeEnregistreEnPlaceSansToucherLaSuite) {
  // The base shared with the server (index 0) journals its changes: the
  // file ends with a journal block after the data blocks.
  auto Base = NouvelleBase(0, FabriqueControleBase<TControleUnTexte>());
  Ouvrir(*Base, Nom);
  EXPECT_FALSE(Parametres(*Base)->EcritureComplete());
  Controle(*Base)->DefinirModifier(true);
  const Integer TailleSansJournal = static_cast<Integer>(LireOctets(Nom).size());
  {
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    TNetTransaction* T = Base->DebuterTransaction(false);
    TypeEleve E;
    Eleves->ChargerArticle(1, &E);
    E.NumEleveGEP = 77;
    ASSERT_EQ(Eleves->ModifierArticle(1, &E), nullptr);
    IPtr<ICommandeModification> C(TCommandeModificationArticle::Creer(*Eleves, GM_Modification, 1, true));
    Base->JournaliserCommande(C.get());
    T->Valider();
  }
  const std::string Avant = LireOctets(Nom);
  ASSERT_GT(static_cast<Integer>(Avant.size()), TailleSansJournal);
  TControleUnTexte::AEcrire = "nouveau-1";
  EXPECT_EQ(Parametres(*Base)->EnregistrerParametres(false, true), nullptr);
  const std::string Apres = LireOctets(Nom);
  ASSERT_EQ(Apres.size(), Avant.size());
  const std::size_t Debut = Avant.find("ancien-01");
  ASSERT_NE(Debut, std::string::npos);
  EXPECT_EQ(Apres.substr(0, Debut), Avant.substr(0, Debut));
  EXPECT_EQ(Apres.substr(Debut, 9), "nouveau-1");
  EXPECT_EQ(Apres.substr(Debut + 9), Avant.substr(Debut + 9));
  EXPECT_FALSE(std::filesystem::exists(NomFichierDebutParametres(Nom)));
  Base.reset();
  EXPECT_EQ(Relire(GOF_LectureEcriture), "nouveau-1/2");
}

TEST_F(FichierParametresTest, UnBlocDAutreLongueurPasseParLEcritureComplete) {
  auto Base = Nouvelle();
  Ouvrir(*Base, Nom);
  TControleUnTexte::AEcrire = "une valeur bien plus longue";
  Controle(*Base)->DefinirModifier(true);
  EXPECT_EQ(Parametres(*Base)->EnregistrerParametres(false, true), nullptr);
  Base.reset();
  EXPECT_EQ(Relire(GOF_LectureEcriture), "une valeur bien plus longue/2");
}

TEST_F(FichierParametresTest, ConsultationFichierFermeEtForcage) {
  const std::string Avant = LireOctets(Nom);
  auto Base = Nouvelle();
  Ouvrir(*Base, Nom);
  TControleUnTexte::AEcrire = "nouveau-1";
  // Modifications not allowed and not forced: nothing written.
  EXPECT_EQ(Parametres(*Base)->EnregistrerParametres(false, true), nullptr);
  EXPECT_EQ(LireOctets(Nom), Avant);
  // A closed file on a base that may be modified stops the server unless
  // the save is forced.
  Controle(*Base)->DefinirModifier(true);
  auto* Fichier = dynamic_cast<TNetFichier*>(Base->Controle());
  Fichier->Fermer();
  EXPECT_THROW(Parametres(*Base)->EnregistrerParametres(false, false), EExceptionArretServeurNecessaire);
  EXPECT_EQ(Parametres(*Base)->EnregistrerParametres(true, false), nullptr);
  EXPECT_EQ(LireOctets(Nom), Avant);
}

// Once a flush of the base failed, the parameters are not rewritten either,
// in place or in full: the file may no longer hold what memory holds.
TEST_F(FichierParametresTest, ApresUnFlushEnEchecRienNEstReecrit) {
  auto Base = NouvelleBase(0, FabriqueControleBase<TControleUnTexte>());
  Ouvrir(*Base, Nom);
  Controle(*Base)->DefinirModifier(true);
  {
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    TNetTransaction* T = Base->DebuterTransaction(false);
    TypeEleve E;
    Eleves->ChargerArticle(1, &E);
    E.NumEleveGEP = 77;
    ASSERT_EQ(Eleves->ModifierArticle(1, &E), nullptr);
    IPtr<ICommandeModification> C(TCommandeModificationArticle::Creer(*Eleves, GM_Modification, 1, true));
    Base->JournaliserCommande(C.get());
    T->Valider();
  }
  struct TSansSynchronisation : TFichierESSysteme {
    int Synchroniser(int) override {
      errno = EIO;
      return -1;
    }
  } Panne;
  {
    TCoucheFichiersInstallee Couche(Panne);
    EXPECT_THROW(Base->Flush(), EExceptionArretServeurNecessaire);
  }
  ASSERT_TRUE(Base->EcritureEnEchec());
  const std::string Avant = LireOctets(Nom);
  TControleUnTexte::AEcrire = "nouveau-1";  // same length: in place
  EXPECT_THROW(Parametres(*Base)->EnregistrerParametres(false, true), EExceptionArretServeurNecessaire);
  IPtr<IResultat> Force = Parametres(*Base)->EnregistrerParametres(true, true);
  ASSERT_NE(Force, nullptr);
  EXPECT_TRUE(Force->EstErreur());
  Parametres(*Base)->DefinirEcritureComplete(true);
  EXPECT_THROW(Parametres(*Base)->EnregistrerParametres(false, true), EExceptionArretServeurNecessaire);
  EXPECT_EQ(LireOctets(Nom), Avant);
  EXPECT_FALSE(std::filesystem::exists(NomFichierDebutParametres(Nom)));
}

// The process dies at every byte of an equal-length rewrite: every later
// reader, one that repairs and one that may not, finds the old or the new
// parameters and every student.
TEST_F(FichierParametresTest, ReecritureCoupeeAChaqueOctetDonneAncienOuNouveau) {
  const std::string Origine = LireOctets(Nom);
  TFichierESSysteme Sain;
  bool Complet = false;
  for (Int64 k = 0; !Complet && k < 5000; ++k) {
    {
      auto Base = Nouvelle();
      Ouvrir(*Base, Nom);
      Controle(*Base)->DefinirModifier(true);
      TControleUnTexte::AEcrire = "nouveau-1";
      TFichierESDefaillant Panne(k);
      Panne.SansSynchronisation();
      DefinirFichierES(&Panne);
      bool Leve = false;
      try {
        Parametres(*Base)->EnregistrerParametres(false, false);
      } catch (EExceptionArretServeurNecessaire&) {
        Leve = true;
      }
      Complet = !Panne.Epuise();
      EXPECT_EQ(Leve, !Complet) << "k=" << k;
      Base.reset();  // the process dies here
      DefinirFichierES(&Sain);
    }
    const std::string LuSeul = Relire(GOF_LectureSeule);
    const std::string Lu = Relire(GOF_LectureEcriture);
    EXPECT_TRUE(Lu == "ancien-01/2" || Lu == "nouveau-1/2") << "k=" << k << " : " << Lu;
    EXPECT_EQ(LuSeul, Lu) << "k=" << k;
    if (Complet) EXPECT_EQ(Lu, "nouveau-1/2");
    EXPECT_FALSE(std::filesystem::exists(NomFichierDebutParametres(Nom))) << "k=" << k;
    EcrireOctets(Nom, Origine);
  }
  EXPECT_TRUE(Complet);
  DefinirFichierES(nullptr);
}

}  // namespace
}  // namespace grd
