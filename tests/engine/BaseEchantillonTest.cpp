// The whole engine chain on disk, through the sample base: a real base, its
// controller file, the single-file format, transactions and the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BaseEchantillon.h"
#include "FichierESDefaillant.h"
#include "engine/FichierES.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

using echantillon::TBaseEchantillon;

std::string LireFichierEchantillon(const std::string& Chemin) {
  std::ifstream E(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>());
}

// Every message of a result, depth first.
std::string MessagesDeEchantillon(const IPtr<IResultat>& R) {
  if (!R) return {};
  std::string T = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) T += " | " + S->GetMessage();
  return T;
}

class BaseEchantillonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    echantillon::InitialiserBaseEchantillon();
    // The files of the bases take their share-mode locks, whatever an
    // earlier test left.
    InitialiserModuleNetFichier();
    char Modele[] = "/tmp/baseechXXXXXX";
    Dossier = mkdtemp(Modele);
    Chemin = Dossier + "/ecole.grd";
  }
  void TearDown() override {
    TSingletonRamasseMiettes::Collecter();
    std::filesystem::remove_all(Dossier);
  }
  Possede<TBaseEchantillon> Nouvelle() { return Possede<TBaseEchantillon>(echantillon::NouvelleBase()); }

  std::string Dossier;
  std::string Chemin;
};

// The journal's life: changes of nested transactions reach the file only at
// the outermost commit, a reopening replays them, a full write folds them.
TEST_F(BaseEchantillonTest, TransactionsImbriqueesJournaliseesPuisRejouees) {
  std::string Attendu;
  Int64 TailleEcrite = 0;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    const Cardinal Madame = B->AjouterCivilite(1, "Madame");  // alone: its own transaction
    ASSERT_NE(Madame, 0u);
    B->EcrireTout();
    TailleEcrite = static_cast<Int64>(LireFichierEchantillon(Chemin).size());

    TNetTransaction* Externe = B->DebuterTransaction(false);
    const Cardinal Note1 = B->AjouterNote(7, 100, 120);
    TNetTransaction* Validee = B->DebuterTransaction(false);
    const Cardinal Note2 = B->AjouterNote(7, 101, 140, 1);
    EXPECT_TRUE(B->ModifierCivilite(Madame, "Mme"));
    Validee->Valider();
    TNetTransaction* Annulee = B->DebuterTransaction(false);
    EXPECT_NE(B->AjouterNote(7, 102, 99), 0u);
    EXPECT_TRUE(B->SupprimerArticle(*B->Notes(), Note1));
    Annulee->Annuler();
    EXPECT_EQ(static_cast<Int64>(LireFichierEchantillon(Chemin).size()), TailleEcrite) << "rien avant la validation externe";
    EXPECT_TRUE(B->ModifierNote(Note2, 145, 2));
    Externe->Valider();

    const std::string Fichier = LireFichierEchantillon(Chemin);
    EXPECT_GT(static_cast<Int64>(Fichier.size()), TailleEcrite);
    // Appended after the written image, which stays as it was.
    EXPECT_EQ(Fichier.find("CMD"), static_cast<std::size_t>(TailleEcrite) + 4);
    // The rolled-back creation gave its Ident back: the next one reuses it.
    const Cardinal Note3 = B->AjouterNote(8, 100, 50);
    EXPECT_EQ(Note3, Note2 + 1);
    Attendu = B->Resume();
    EXPECT_EQ(Attendu,
              "CIVILITE 0000000001 1 Mme\n"
              "COMPTEUR CIVILITE 1\n"
              "COMPTEUR NOTE 3\n"
              "NOTE 0000000001 7 100 120 0\n"
              "NOTE 0000000002 7 101 145 2\n"
              "NOTE 0000000003 8 100 50 0\n");
    B->FermerTout();
  }
  {
    auto B = Nouvelle();
    IPtr<IResultat> R = B->OuvrirSur(Chemin);
    EXPECT_FALSE(R) << MessagesDeEchantillon(R);
    EXPECT_EQ(B->Resume(), Attendu);
    // A full write folds the journal into the image.
    B->EcrireTout();
    EXPECT_EQ(LireFichierEchantillon(Chemin).find("CMD"), std::string::npos);
    B->FermerTout();
  }
  auto B = Nouvelle();
  B->OuvrirSur(Chemin);
  EXPECT_EQ(B->Resume(), Attendu);
  // New Idents go on after the replayed ones.
  EXPECT_EQ(B->AjouterNote(9, 1, 1), 4u);
}

TEST_F(BaseEchantillonTest, ParametreJournaliseEtRejoue) {
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->DefinirParametre("CFG", "Etablissement", "Lycée Sud");
    TNetTransaction* T = B->DebuterTransaction(false);
    TNetTransaction* Interne = B->DebuterTransaction(false);
    B->DefinirParametre("TPS", "Duree", "55");
    Interne->Valider();
    Interne = B->DebuterTransaction(false);
    B->DefinirParametre("TPS", "Duree", "60");
    B->DefinirParametre("CFG", "Etablissement", "perdu");
    Interne->Annuler();
    T->Valider();
    T = B->DebuterTransaction(false);
    B->DefinirParametre("TPS", "Fin", "perdu");
    T->Annuler();
    B->FermerTout();
  }
  const std::string Attendu = "COMPTEUR CIVILITE 0\nCOMPTEUR NOTE 0\nPARAM CFG Etablissement=Lycée Sud\nPARAM TPS Duree=55\n";
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    EXPECT_EQ(B->Resume(), Attendu);
    // Written whole, the sections go into the parameter block.
    B->EcrireTout();
    B->FermerTout();
  }
  const std::string Fichier = LireFichierEchantillon(Chemin);
  EXPECT_EQ(Fichier.find("CMD"), std::string::npos);
  auto B = Nouvelle();
  B->OuvrirSur(Chemin);
  EXPECT_EQ(B->Resume(), Attendu);
}

// A deletion replayed for an article that is no longer there changes
// nothing and reports nothing.
TEST_F(BaseEchantillonTest, SuppressionDIdentAbsentIgnoreeAuRejeu) {
  std::string Attendu;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    const Cardinal Ident = B->AjouterNote(1, 1, 10);
    B->AjouterNote(1, 2, 20);
    Cardinal Numero = 0;
    ASSERT_TRUE(B->Notes()->NumeroDIdent(Ident, Numero));
    IPtr<ICommandeModification> Suppression(
        TCommandeModificationArticle::Creer(*B->Notes(), GM_Suppression, Numero, true));
    ASSERT_FALSE(B->Notes()->SupprimerArticle(Numero));  // not journaled
    B->EcrireTout();
    Attendu = B->Resume();
    B->FichierControle()->EcrireCommandes({Suppression, Suppression});
    B->FermerTout();
  }
  ASSERT_NE(LireFichierEchantillon(Chemin).find("CMD"), std::string::npos);
  auto B = Nouvelle();
  IPtr<IResultat> R = B->OuvrirSur(Chemin);
  EXPECT_FALSE(R) << MessagesDeEchantillon(R);
  EXPECT_EQ(B->Resume(), Attendu);
}

// Two openings of one file: a reader beside the writer sees what the
// writer committed; an exclusive opening is refused while the writer holds
// the file.
TEST_F(BaseEchantillonTest, DeuxOuverturesDuMemeFichier) {
  auto Ecrivain = Nouvelle();
  Ecrivain->CreerSur(Chemin);
  Ecrivain->AjouterCivilite(1, "M.");
  {
    auto Lecteur = Nouvelle();
    Lecteur->OuvrirSur(Chemin, GOF_LectureSeule);
    EXPECT_EQ(Lecteur->Resume(), Ecrivain->Resume());
    Lecteur->FermerTout();
  }
  for (TypeModeOuvertureFichier Mode : {GOF_LectureEcriture, GOF_LectureEcritureExclusive}) {
    auto Autre = Nouvelle();
    EXPECT_ANY_THROW(Autre->OuvrirSur(Chemin, Mode)) << Mode;
  }
  Ecrivain->AjouterCivilite(2, "Mme");
  auto Lecteur = Nouvelle();
  Lecteur->OuvrirSur(Chemin, GOF_LectureSeule);
  EXPECT_EQ(Lecteur->Resume(), Ecrivain->Resume());
}

// A last journal block cut short (a crash during an append) is reported
// and dropped: the base opens with every whole block, and the next append
// goes where the whole blocks end.
TEST_F(BaseEchantillonTest, DernierBlocDuJournalTronque) {
  std::string AvantDernier;
  Int64 TailleAvantDernier = 0;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->AjouterNote(1, 1, 10);
    AvantDernier = B->Resume();
    TailleAvantDernier = static_cast<Int64>(LireFichierEchantillon(Chemin).size());
    B->AjouterNote(1, 2, 20);
    B->FermerTout();
  }
  const Int64 Taille = static_cast<Int64>(LireFichierEchantillon(Chemin).size());
  for (Int64 Coupe : {TailleAvantDernier + 2, TailleAvantDernier + 9, Taille - 1}) {
    SCOPED_TRACE(Coupe);
    std::filesystem::resize_file(Chemin, static_cast<std::uintmax_t>(Coupe));
    auto B = Nouvelle();
    IPtr<IResultat> R;
    ASSERT_NO_THROW(R = B->OuvrirSur(Chemin));
    EXPECT_EQ(B->Resume(), AvantDernier);
    EXPECT_NE(MessagesDeEchantillon(R).find("octets après le dernier bloc complet ignorés"), std::string::npos)
        << MessagesDeEchantillon(R);
    B->FermerTout();
  }
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    B->AjouterNote(1, 3, 30);
    AvantDernier = B->Resume();
    B->FermerTout();
  }
  auto B = Nouvelle();
  IPtr<IResultat> R = B->OuvrirSur(Chemin);
  EXPECT_FALSE(R) << MessagesDeEchantillon(R);
  EXPECT_EQ(B->Resume(), AvantDernier);
}

// An append that fails (here the disk refuses the bytes) leaves the file
// as it was and memory where the file is: the commit is undone.
TEST_F(BaseEchantillonTest, AjoutEnEchecLaisseUneBaseLisible) {
  // Plain files, so that the failing file layer sees every write.
  DefinirOuvreurFichierPhysique({});
  struct TRetablir {
    ~TRetablir() {
      DefinirFichierES(nullptr);
      InitialiserModuleNetFichier();
    }
  } Retablir;
  std::string Avant;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->AjouterNote(1, 1, 10);
    Avant = B->Resume();
    const std::string Fichier = LireFichierEchantillon(Chemin);
    for (Int64 Budget : {0, 5, 40}) {
      SCOPED_TRACE(Budget);
      TFichierESDefaillant Defaillant(Budget, true);
      DefinirFichierES(&Defaillant);
      TNetTransaction* T = B->DebuterTransaction(false);
      B->AjouterNote(2, 1, 20);
      B->AjouterCivilite(3, "Dr");
      EXPECT_ANY_THROW(T->Valider());
      DefinirFichierES(nullptr);
      EXPECT_EQ(LireFichierEchantillon(Chemin), Fichier);
      EXPECT_EQ(B->Resume(), Avant);
    }
    // A change made alone runs in its own transaction: undone as well.
    TFichierESDefaillant Defaillant(0, true);
    DefinirFichierES(&Defaillant);
    EXPECT_ANY_THROW(B->AjouterNote(3, 1, 30));
    EXPECT_ANY_THROW(B->DefinirParametre("CFG", "Nom", "X"));
    DefinirFichierES(nullptr);
    EXPECT_EQ(B->Resume(), Avant);
    // A full write that fails keeps the file as it was; the base goes on.
    B->AjouterNote(4, 1, 40);
    Avant = B->Resume();
    const std::string AvantEcriture = LireFichierEchantillon(Chemin);
    for (Int64 Budget : {0, 100, 400}) {
      SCOPED_TRACE(Budget);
      TFichierESDefaillant Plein(Budget, true);
      DefinirFichierES(&Plein);
      EXPECT_ANY_THROW(B->EcrireTout());
      DefinirFichierES(nullptr);
      EXPECT_EQ(LireFichierEchantillon(Chemin), AvantEcriture);
    }
    B->AjouterNote(5, 1, 50);
    Avant = B->Resume();
    B->FermerTout();
  }
  auto B = Nouvelle();
  IPtr<IResultat> R = B->OuvrirSur(Chemin);
  EXPECT_FALSE(R) << MessagesDeEchantillon(R);
  EXPECT_EQ(B->Resume(), Avant);
}

// After a flush failed, neither the journal nor a full write touches the
// file again; the data stay in memory.
TEST_F(BaseEchantillonTest, FlushEnEchecLaisseLeFichierTelQuel) {
  DefinirOuvreurFichierPhysique({});
  struct TRetablir {
    ~TRetablir() {
      DefinirFichierES(nullptr);
      InitialiserModuleNetFichier();
    }
  } Retablir;
  struct TSansSynchronisation : TFichierESSysteme {
    int Synchroniser(int) override {
      errno = EIO;
      return -1;
    }
  } Panne;
  auto B = Nouvelle();
  B->CreerSur(Chemin);
  B->AjouterNote(1, 1, 10);
  const std::string Avant = B->Resume();
  const std::string Fichier = LireFichierEchantillon(Chemin);
  DefinirFichierES(&Panne);
  EXPECT_THROW(B->Flush(), EExceptionArretServeurNecessaire);
  DefinirFichierES(nullptr);
  EXPECT_THROW(B->AjouterNote(2, 1, 20), EExceptionEcritureFichier);
  EXPECT_THROW(B->DefinirParametre("CFG", "Nom", "X"), EExceptionEcritureFichier);
  EXPECT_THROW(B->EcrireTout(), EExceptionEcritureFichier);
  EXPECT_EQ(LireFichierEchantillon(Chemin), Fichier);
  EXPECT_EQ(B->Resume(), Avant);
}

// A table whose counter reached the last Ident is read with a warning and
// refuses new articles: nothing reaches the journal, no Ident wraps to 0.
TEST_F(BaseEchantillonTest, CompteurDIdentsAuMaximum) {
  std::string Attendu;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->AjouterNote(1, 1, 10);
    B->Notes()->SetCompteurIdent(IdentMaximal);
    B->EcrireTout();
    Attendu = B->Resume();
    B->FermerTout();
  }
  auto B = Nouvelle();
  IPtr<IResultat> R = B->OuvrirSur(Chemin);
  EXPECT_NE(MessagesDeEchantillon(R).find("NOTE : compteur d'Idents au maximum, création impossible"),
            std::string::npos)
      << MessagesDeEchantillon(R);
  EXPECT_EQ(B->Notes()->GetCompteurIdent(), IdentMaximal);
  const std::string Fichier = LireFichierEchantillon(Chemin);
  EXPECT_EQ(B->AjouterNote(2, 1, 20), 0u);
  EXPECT_EQ(LireFichierEchantillon(Chemin), Fichier);
  EXPECT_EQ(B->Resume(), Attendu);
  // The other tables go on.
  EXPECT_NE(B->AjouterCivilite(1, "Madame"), 0u);
  B->FermerTout();
}

// The bytes of a file read without the disk give the same base.
TEST_F(BaseEchantillonTest, LueDepuisLesOctetsDuFichier) {
  std::string Attendu;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->Generer(3, 50, 7);
    B->EcrireTout();
    B->DefinirParametre("CFG", "Nom", "X");
    B->AjouterNote(999, 999, -5, 1);
    Attendu = B->Resume();
    B->FermerTout();
  }
  auto B = Nouvelle();
  B->LireOctets(LireFichierEchantillon(Chemin));
  EXPECT_EQ(B->Resume(), Attendu);
  auto Vide = Nouvelle();
  EXPECT_ANY_THROW(Vide->LireOctets(std::string_view("\x50\x0b\x01", 3)));
}

// The version in the file's header decides how it is read: an earlier
// readable version opens (its tables made for it before they read) and the
// next full write stores the program's version; a later one is refused.
TEST_F(BaseEchantillonTest, VersionDuFichier) {
  std::string Attendu;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->Generer(2, 5, 7);
    B->EcrireTout();
    B->AjouterNote(999, 999, -5, 1);
    Attendu = B->Resume();
    B->FermerTout();
  }
  const std::string Courant = LireFichierEchantillon(Chemin);
  const std::size_t Revision = 268;  // the third number of the header's version record
  ASSERT_EQ(Courant[Revision], 1);
  auto AvecRevision = [&](char r) {
    std::string O = Courant;
    O[Revision] = r;
    std::ofstream(Chemin, std::ios::binary | std::ios::trunc) << O;
  };
  AvecRevision(0);
  {
    auto B = Nouvelle();
    IPtr<IResultat> R = B->OuvrirSur(Chemin);
    EXPECT_FALSE(R) << MessagesDeEchantillon(R);
    EXPECT_EQ(B->VersionLue().Numeros[2], 0u);
    EXPECT_EQ(B->Resume(), Attendu);
    B->EcrireTout();
    B->FermerTout();
  }
  EXPECT_EQ(LireFichierEchantillon(Chemin)[Revision], 1);
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    EXPECT_EQ(B->Resume(), Attendu);
    B->FermerTout();
  }
  AvecRevision(2);
  auto B = Nouvelle();
  EXPECT_ANY_THROW(B->OuvrirSur(Chemin));
}

// A full write stores memory as it is: while a transaction is open it is
// refused, otherwise a rollback would leave the file holding what it undid.
TEST_F(BaseEchantillonTest, EcritureCompleteRefuseePendantUneTransaction) {
  std::string Attendu;
  {
    auto B = Nouvelle();
    B->CreerSur(Chemin);
    B->AjouterNote(1, 1, 1);
    Attendu = B->Resume();
    const std::string Fichier = LireFichierEchantillon(Chemin);
    TNetTransaction* T = B->DebuterTransaction(false);
    B->AjouterNote(1, 2, 2);
    EXPECT_THROW(B->EcrireTout(), EExceptionEcritureFichier);
    EXPECT_EQ(LireFichierEchantillon(Chemin), Fichier);
    T->Annuler();
    B->EcrireTout();
    B->FermerTout();
  }
  auto B = Nouvelle();
  B->OuvrirSur(Chemin);
  EXPECT_EQ(B->Resume(), Attendu);
}

}  // namespace
}  // namespace grd
