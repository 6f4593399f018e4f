// Base files: reading a whole file (items, then the journal replayed in
// order), writing it anew, appending journal blocks, the errors and
// exceptions of each step, copies, and crash safety: a write or an append
// that fails at any byte leaves a file that reads as the old or the new
// content, and a torn last block never hides later appends.
#include "FichierESDefaillant.h"
#include "engine/NetFichier.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "FormatEssaiFichier.h"
#include "engine/ResultatsBase.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

using namespace essai_fichier;

template <class E, class F>
std::string MessageLeveNetFichier(F&& Action) {
  try {
    Action();
  } catch (E& Ex) {
    IPtr<IResultat> R;
    Ex.Resultat(R);
    return MessagesDe(R.get()) + "#";
  }
  return "pas d'exception";
}

class NetFichierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnregistrerFormatEssai();
    InitialiserModuleNetFichier();
    char Modele[] = "/tmp/netfichierXXXXXX";
    Dossier = mkdtemp(Modele);
    Nom = Dossier + "/ecole.tst";
    DefinirExecuteurCommandeJournal([this](ICommandeModification* C, IPortBase* B) -> IPtr<IResultat> {
      auto* Cmd = dynamic_cast<TCommandeEssai*>(C);
      Rejouees.push_back(Cmd->Nom + "=" + Cmd->Valeur);
      EXPECT_EQ(B, &Base);  // replayed on the base being read
      for (auto& D : Items)
        if (D->GetNom() == Cmd->Nom) {
          D->Valeur = Cmd->Valeur;
          return nullptr;
        }
      return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TErreur>("table absente " + Cmd->Nom)));
    });
    Base.Version.Numeros[0] = 11;
    Sain.SansSynchronisation();
    DefinirFichierES(&Sain);
  }
  void TearDown() override {
    DefinirFichierES(nullptr);
    DefinirExecuteurCommandeJournal({});
    Items.clear();
    std::filesystem::remove_all(Dossier);
  }

  // A file of the base with items A, B, C.
  Possede<TNetFichier> NouveauFichier() {
    Possede<TNetFichier> F(grd::Creer<TNetFichier>(static_cast<IPortBase*>(&Base), nullptr, ".tst"));
    F->DefinirNomFichier(Nom, false);
    if (Items.empty())
      for (const char* n : {"A", "B", "C"}) Items.emplace_back(grd::Creer<TDonneeEssai>(&Base, n));
    for (auto& D : Items) F->AjouterDonnee(D.get());
    return F;
  }
  void Valeurs(const std::string& a, const std::string& b, const std::string& c) {
    Items[0]->Valeur = a;
    Items[1]->Valeur = b;
    Items[2]->Valeur = c;
  }
  std::string Etat() { return Items[0]->Valeur + "," + Items[1]->Valeur + "," + Items[2]->Valeur; }
  // Reads the file afresh (opened for writing: a cut write is repaired).
  std::string Relire(TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    Valeurs("?", "?", "?");
    auto F = NouveauFichier();
    if (F->Ouvrir(Mode, false)) return "ouverture impossible";
    try {
      IPtr<IResultat> R = F->Lire(nullptr, nullptr, nullptr);
      // A torn last block is reported alone; anything else is an error.
      const bool SeulementFinDechiree = F->OctetsIgnores() > 0 && R && R->GetTousLesResultats().size() == 1;
      if (R && !SeulementFinDechiree) return "erreur " + MessagesDe(R.get());
    } catch (EExceptionNet&) {
      return "illisible";
    }
    return Etat();
  }
  // Files opened through the injectable layer, so that faults reach them.
  void DescripteursSimples() {
    DefinirOuvreurFichierPhysique([](const std::string& N, TypeModeOuvertureFichier M, bool C) {
      return std::unique_ptr<IFichierPhysique>(new TFichierPhysique(N, M, C));
    });
  }
  TListeCommandes Commandes(std::initializer_list<std::pair<const char*, const char*>> Liste) {
    TListeCommandes L;
    for (auto& [n, v] : Liste) L.emplace_back(grd::Creer<TCommandeEssai>(n, v));
    return L;
  }
  std::string Contenu() {
    std::string s;
    LireFichier(Nom, s);
    return s;
  }
  void Ecrire(const std::string& s) { ASSERT_TRUE(RemplacerFichier(Nom, s)); }

  TBaseEssai Base;
  // The system's calls without flushes to the disk: the tests check content.
  TFichierESDefaillant Sain{std::numeric_limits<Int64>::max()};
  std::string Dossier, Nom;
  std::vector<Possede<TDonneeEssai>> Items;
  std::vector<std::string> Rejouees;
};

// Records the file events it receives and the progress steps.
class TTemoin : public TObjetAbonne, public IProgressionMoteur {
 public:
  TTemoin() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant*, TypeEventId Id, TObjetInterfacable*) override {
    Recus.push_back(Id);
    return true;
  }
  void DefinirTexte(const std::string&) override {}
  void DefinirMaximum(Cardinal) override {}
  void DefinirPosition(Cardinal) override {}
  void Demarrer() override {}
  void Avancer() override { ++Pas; }
  void Terminer() override {}
  std::vector<TypeEventId> Recus;
  Integer Pas = 0;
};

TEST_F(NetFichierTest, EcritureLectureEtJournalRejoueDansLOrdre) {
  TTemoin Temoin;
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    Valeurs("a1", "b1", "c1");
    F->Abonner(&Temoin, {EvtNetFichierAvantEcriture(), EvtNetFichierApresEcriture()});
    EXPECT_EQ(F->Ecrire(nullptr, &Temoin), nullptr);
    F->Desabonner(&Temoin);
    EXPECT_FALSE(F->AvecDonneesNonEcrites());
    F->EcrireCommandes(Commandes({{"A", "a2"}, {"B", "b2"}}));
    F->EcrireCommandes(Commandes({{"A", "a3"}}));
    EXPECT_TRUE(F->AvecDonneesNonEcrites());
    F->Flush();
    EXPECT_FALSE(F->AvecDonneesNonEcrites());
  }
  Valeurs("?", "?", "?");
  auto F = NouveauFichier();
  ASSERT_EQ(F->Ouvrir(GOF_LectureSeule, false), nullptr);
  std::vector<std::string> Noms;
  F->Abonner(&Temoin, {EvtNetFichierAvantLecture(), EvtNetFichierApresLecture()});
  EXPECT_EQ(F->Lire(nullptr, &Noms, &Temoin), nullptr);
  F->Desabonner(&Temoin);
  EXPECT_EQ(Temoin.Recus, (std::vector<TypeEventId>{EvtNetFichierAvantEcriture(), EvtNetFichierApresEcriture(),
                                                     EvtNetFichierAvantLecture(), EvtNetFichierApresLecture()}));
  EXPECT_EQ(Temoin.Pas, 6);  // one step per item written, then per item read
  EXPECT_EQ(Noms, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Rejouees, (std::vector<std::string>{"A=a2", "B=b2", "A=a3"}));
  EXPECT_EQ(Etat(), "a3,b2,c1");
  EXPECT_TRUE(F->EstOuvert());  // Lire leaves the file as it found it

  // A full write drops the journal.
  Rejouees.clear();
  F->Fermer();
  ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
  EXPECT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
  EXPECT_EQ(Relire(GOF_LectureSeule), "a3,b2,c1");
  EXPECT_TRUE(Rejouees.empty());
}

TEST_F(NetFichierTest, LectureEtEcritureParUnFormatter) {
  auto F = NouveauFichier();
  Valeurs("x", "y", "z");
  auto* Bloc = grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, nullptr, true);
  IPtr<IFormatter> Garde(static_cast<IFormatter*>(Bloc));
  EXPECT_EQ(F->Ecrire(Bloc, nullptr), nullptr);  // closed: no disk needed
  EXPECT_FALSE(F->Existe());
  Valeurs("?", "?", "?");
  Bloc->Flux()->SetPosition(0);
  EXPECT_EQ(F->Lire(Bloc, nullptr, nullptr), nullptr);
  EXPECT_EQ(Etat(), "x,y,z");

  // An empty block reads nothing and answers nil.
  TMemoryStream Vide;
  Integer Zero = 0;
  Vide.WriteBuffer(&Zero, 4);
  Vide.SetPosition(0);
  auto* Source = grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Vide, false);
  IPtr<IFormatter> GardeSource(static_cast<IFormatter*>(Source));
  Valeurs("?", "?", "?");
  EXPECT_EQ(F->Lire(Source, nullptr, nullptr), nullptr);
  EXPECT_EQ(Etat(), "?,?,?");
}

TEST_F(NetFichierTest, ErreursDeLecture) {
  // Unknown first bytes: the format error passes, the file stays open and
  // untouched.
  Ecrire("\x01\x02garbage");
  auto F = NouveauFichier();
  ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
  EXPECT_EQ(MessageLeveNetFichier<EExceptionFormatFichierInconnu>([&] { F->Lire(nullptr, nullptr, nullptr); }),
            "TNetFichier.Lire : Erreur de lecture " + Nom + " | TNetFichier.Lire : Format de fichier inconnu#");
  EXPECT_TRUE(F->EstOuvert());
  EXPECT_EQ(Contenu(), "\x01\x02garbage");

  // An unknown data item is skipped; the read goes on.
  TMemoryStream M;
  Word s = 0x7E57;
  M.WriteBuffer(&s, 2);
  EcrireBloc(M, 'D', "A", "a");
  EcrireBloc(M, 'D', "ZZ", "?");
  EcrireBloc(M, 'D', "C", "c");
  EcrireBloc(M, 'C', "YY", "?");
  Ecrire(M.Contenu());
  F->Fermer();
  ASSERT_EQ(F->Ouvrir(GOF_LectureSeule, false), nullptr);
  Valeurs("?", "?", "?");
  IPtr<IResultat> R = F->Lire(nullptr, nullptr, nullptr);
  EXPECT_EQ(Etat(), "a,?,c");
  EXPECT_EQ(MessagesDe(R.get()), "TNetFichier.Lire : Erreur de lecture " + Nom +
                                     " | Erreur de lecture donnees | inconnue ZZ | " + Nom +
                                     " : Erreur de lecture | table absente YY");

  // Closed, without source; missing file.
  F->Fermer();
  EXPECT_EQ(MessageLeveNetFichier<EExceptionLectureFichier>([&] { F->Lire(nullptr, nullptr, nullptr); }),
            "TNetFichier.Lire : Erreur de lecture " + Nom + "#");
  F->DefinirNomFichier(Dossier + "/absent.tst", false);
  EXPECT_EQ(MessagesDe(F->Ouvrir(GOF_LectureSeule, false).get()),
            "Le fichier " + Dossier + "/absent.tst n'existe pas");
  EXPECT_TRUE(F->SupprimerSurDisque());
}

TEST_F(NetFichierTest, LisibiliteSelonLesVersions) {
  // Reference 11.0.1.5; build numbers are not compared.
  Base.Version.Numeros[0] = 11;
  Base.Version.Numeros[1] = 0;
  Base.Version.Numeros[2] = 1;
  Base.Version.Numeros[3] = 5;
  struct Cas {
    std::vector<std::array<Cardinal, 4>> VersionsItems;  // empty: the file's own version decides
    std::array<Cardinal, 4> VersionFichier;
    bool Lisible;
  };
  const Cas Table[] = {
      {{}, {0, 0, 0, 0}, true},  // zero-filled file version: readable whatever the base
      {{}, {11, 0, 1, 99}, true},
      {{}, {11, 0, 2, 0}, false},
      {{}, {10, 9, 9, 9}, true},
      {{{12, 0, 0, 0}, {11, 0, 0, 0}, {13, 0, 0, 0}}, {99, 0, 0, 0}, true},  // one item suffices
      {{{12, 0, 0, 0}, {11, 1, 0, 0}, {11, 0, 2, 0}}, {0, 0, 0, 0}, false},
  };
  for (const auto& c : Table) {
    Possede<TNetFichier> F(grd::Creer<TNetFichier>(static_cast<IPortBase*>(&Base), nullptr, ".tst"));
    std::vector<Possede<TDonneeEssai>> Locaux;
    for (const auto& v : c.VersionsItems) {
      Locaux.emplace_back(grd::Creer<TDonneeEssai>(&Base, "X"));
      Locaux.back()->DefinirVersion(v[0], v[1], v[2], v[3]);
      F->AjouterDonnee(Locaux.back().get());
    }
    TypeVersion V{};
    for (int i = 0; i < 4; ++i) V.Numeros[i] = c.VersionFichier[i];
    F->DefinirVersion(V);
    EXPECT_EQ(F->EstLisible(), c.Lisible) << c.VersionFichier[0] << "." << c.VersionFichier[2];
    if (!c.Lisible) {
      F->DefinirNomFichier(Nom, false);
      EXPECT_EQ(MessagesDe(F->Lire(nullptr, nullptr, nullptr).get()),
                "Le fichier " + Nom + " n'est pas à lire dans la version 11.0.1.5");
    }
  }
}

TEST_F(NetFichierTest, NomsDonneesEtCommandesSurFichierFerme) {
  auto F = NouveauFichier();
  EXPECT_EQ(F->Donnee(3), nullptr);
  EXPECT_EQ(F->Donnee(2), Items[2].get());
  F->RetirerDonnee(Items[1].get());
  EXPECT_EQ(F->NombreDonnees(), 2);
  F->DefinirNomFichier("/d/x.grd", true);
  EXPECT_EQ(F->CheminFichier(), "/d/x.grd");
  EXPECT_EQ(F->Extension(), ".grd");
  F->DefinirExtension(".sav");
  EXPECT_EQ(F->CheminFichier(), "/d/x.sav");
  F->DefinirNomFichier("", true);
  EXPECT_EQ(F->CheminFichier(), "/d/x.sav");
  EXPECT_EQ(MessageLeveNetFichier<EExceptionEcritureFichier>([&] { F->EcrireCommandes(Commandes({{"A", "1"}})); }),
            "TNetFichier.EcrireCommandes : Erreur sur écriture commandes /d/x.sav#");
}

TEST_F(NetFichierTest, ModesDOuvertureExclusifsEntreDeuxOuvertures) {
  Ecrire("x");
  struct Cas {
    TypeModeOuvertureFichier Premier, Second;
    bool Accepte;
  };
  const Cas Table[] = {
      {GOF_LectureEcriture, GOF_LectureEcriture, false},
      {GOF_LectureEcriture, GOF_LectureSeule, true},
      {GOF_LectureSeule, GOF_LectureEcriture, true},
      {GOF_LectureEcritureExclusive, GOF_LectureSeule, false},
  };
  for (const auto& c : Table) {
    auto Un = NouveauFichier();
    auto Deux = NouveauFichier();
    ASSERT_EQ(Un->Ouvrir(c.Premier, false), nullptr);
    IPtr<IResultat> R = Deux->Ouvrir(c.Second, false);
    EXPECT_EQ(R == nullptr, c.Accepte) << c.Premier << "/" << c.Second;
    if (R) {
      EXPECT_EQ(MessagesDe(R.get()), "Impossible d'ouvrir le fichier " + Nom);
    }
    EXPECT_EQ(Deux->EstOuvert(), c.Accepte);
  }
  // A file another opening holds is not deleted.
  auto Un = NouveauFichier();
  auto Deux = NouveauFichier();
  ASSERT_EQ(Un->Ouvrir(GOF_LectureSeule, false), nullptr);
  EXPECT_FALSE(Deux->SupprimerSurDisque());
  Un->Fermer();
  EXPECT_TRUE(Deux->SupprimerSurDisque());
  EXPECT_FALSE(Deux->Existe());
}

// An open file whose handle no longer answers.
class TFichierMort : public IFichierPhysique {
 public:
  const std::string& Nom() const override { return FNom; }
  Int64 Taille() override { return -1; }
  Int64 Lire(Int64, void*, Int64) override { return 0; }
  Int64 Ecrire(Int64, const void*, Int64) override { return 0; }
  bool Tronquer(Int64) override { return false; }
  bool Synchroniser() override { return false; }
  bool EstValide() override { return false; }
  std::string FNom = "mort";
};

TEST_F(NetFichierTest, VerificationDuFichierOuvert) {
  Ecrire("x");
  auto F = NouveauFichier();
  F->DefinirFichierOuvert(std::make_unique<TFichierMort>());
  EXPECT_FALSE(F->EstFichierValide());
  EXPECT_EQ(MessageLeveNetFichier<EExceptionEcritureFichier>([&] { F->VerifierFichierOuvert(false); }),
            "Fichier ouvert invalide#");
  EXPECT_THROW(F->Flush(), EExceptionEcritureFichierPhysique);
  F->VerifierFichierOuvert(true);  // reopened
  EXPECT_TRUE(F->EstFichierValide());

  F->DefinirFichierOuvert(std::make_unique<TFichierMort>());
  std::filesystem::remove(Nom);
  EXPECT_EQ(MessageLeveNetFichier<EExceptionEcritureFichier>([&] { F->VerifierFichierOuvert(true); }),
            "RéOuverture fichier impossible | Le fichier " + Nom + " n'existe pas#");
  EXPECT_FALSE(F->EstOuvert());
}

TEST_F(NetFichierTest, CopiesEtEnvoi) {
  Ecrire("contenu");
  auto F = NouveauFichier();
  const std::string Cible = Dossier + "/copie.bak";
  struct Cas {
    bool Ouvert, DepuisDisque, ChangerExtension;
    std::string Attendu;  // file name written, or "" for the error
  };
  const Cas Table[] = {
      {false, true, false, "copie.bak"},
      {false, true, true, "copie.tst"},
      {true, false, false, "copie.bak"},
      {false, false, false, ""},  // closed and not from disk
  };
  for (const auto& c : Table) {
    std::filesystem::remove(Dossier + "/copie.bak");
    std::filesystem::remove(Dossier + "/copie.tst");
    F->Fermer();
    if (c.Ouvert) {
      ASSERT_EQ(F->Ouvrir(GOF_LectureSeule, false), nullptr);
    }
    EXPECT_EQ(F->PreparerCopie(Cible, c.ChangerExtension), nullptr);
    IPtr<IResultat> R = F->Copier(Cible, c.DepuisDisque, c.ChangerExtension);
    if (c.Attendu.empty()) {
      EXPECT_EQ(MessagesDe(R.get()), "Impossible de copier le fichier " + Nom + " en " + Cible);
    } else {
      EXPECT_EQ(R, nullptr);
      std::string s;
      EXPECT_TRUE(LireFichier(Dossier + "/" + c.Attendu, s));
      EXPECT_EQ(s, "contenu");
    }
  }

  // Sent as one block, closed or open; the size counts the prefix of the
  // formatter class.
  for (bool Ouvert : {false, true}) {
    F->Fermer();
    if (Ouvert) {
      ASSERT_EQ(F->Ouvrir(GOF_LectureSeule, false), nullptr);
    }
    TMemoryStream M;
    auto* B = grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, &M, false);
    IPtr<IFormatter> G(static_cast<IFormatter*>(B));
    F->CopierDans(*B);
    EXPECT_EQ(M.Contenu(), std::string("\x07\0\0\0contenu", 11));
    EXPECT_EQ(F->EstOuvert(), Ouvert);
  }
  EXPECT_EQ(F->Taille(), 7);
  Possede<TNetFichier> AvecTaille(grd::Creer<TNetFichier>(static_cast<IPortBase*>(&Base),
                                                           TBinaryFormatterWithSize::ClasseStatique(), ".tst"));
  AvecTaille->DefinirNomFichier(Nom, false);
  EXPECT_EQ(AvecTaille->Taille(), 11);
}

// ---- Crash safety

TEST_F(NetFichierTest, EcritureCoupeeAChaqueOctetDonneAncienOuNouveau) {
  DescripteursSimples();
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    Valeurs("ancien-a", "ancien-b", "ancien-c");
    ASSERT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
    F->EcrireCommandes(Commandes({{"B", "journal-b"}}));
  }
  const std::string Ancien = "ancien-a,journal-b,ancien-c";
  const std::string Nouveau = "n-a,n-b,n-c";
  ASSERT_EQ(Relire(), Ancien);
  for (bool DisquePlein : {false, true}) {
    bool Complet = false;
    for (Int64 k = 0; !Complet && k < 10000; ++k) {
      const std::string Avant = Contenu();
      {
        auto F = NouveauFichier();
        ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
        Valeurs("n-a", "n-b", "n-c");
        TFichierESDefaillant Panne(k, DisquePlein);
        Panne.SansSynchronisation();
        DefinirFichierES(&Panne);
        bool Leve = false;
        try {
          F->Ecrire(nullptr, nullptr);
        } catch (EExceptionEcritureFichier&) {
          Leve = true;
        }
        Complet = !Panne.Epuise();
        EXPECT_EQ(Leve, !Complet) << "k=" << k;
        F.reset();  // the process dies here
        DefinirFichierES(&Sain);
      }
      // A reader that may not repair sees the same as one that does.
      const std::string LuSeul = Relire(GOF_LectureSeule);
      const std::string Lu = Relire();
      EXPECT_TRUE(Lu == Ancien || Lu == Nouveau) << "k=" << k << " : " << Lu;
      EXPECT_EQ(LuSeul, Lu) << "k=" << k;
      if (Complet) {
        EXPECT_EQ(Lu, Nouveau);
      }
      EXPECT_FALSE(std::filesystem::exists(NomFichierOmbre(Nom))) << "k=" << k;
      // Back to the old content for the next byte.
      Ecrire(Avant);
    }
    EXPECT_TRUE(Complet);
  }
}

TEST_F(NetFichierTest, AjoutCoupeAChaqueOctetNeLaisseAucunBlocDechire) {
  DescripteursSimples();
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    Valeurs("a", "b", "c");
    ASSERT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
  }
  const std::string Avant = Contenu();
  for (bool DisquePlein : {false, true}) {
    bool Complet = false;
    for (Int64 k = 0; !Complet && k < 1000; ++k) {
      Ecrire(Avant);
      auto F = NouveauFichier();
      ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
      TFichierESDefaillant Panne(k, DisquePlein);
      Panne.SansSynchronisation();
      DefinirFichierES(&Panne);
      bool Leve = false;
      try {
        F->EcrireCommandes(Commandes({{"A", "a2"}, {"C", "c2"}}));
      } catch (EExceptionEcritureFichier&) {
        Leve = true;
      }
      Complet = !Panne.Epuise();
      EXPECT_EQ(Leve, !Complet) << "k=" << k;
      DefinirFichierES(&Sain);
      if (Complet) break;
      // A full disk: the failed append was cut back, nothing of it stays.
      if (DisquePlein) {
        EXPECT_EQ(Contenu(), Avant) << "k=" << k;
      }
      // Otherwise the layer died before the cut-back, as a killed process
      // would: the batch's first byte goes last, so the file reads as before
      // (never with part of the batch) and never fails. The retry after
      // reopening cuts any torn part and gives exactly one copy of each block.
      F->RouvrirJournal();
      EXPECT_EQ(Relire(), "a,b,c") << "k=" << k;
      F->EcrireCommandes(Commandes({{"A", "a2"}, {"C", "c2"}}));
      Rejouees.clear();
      EXPECT_EQ(Relire(), "a2,b,c2") << "k=" << k;
      EXPECT_EQ(Rejouees, (std::vector<std::string>{"A=a2", "C=c2"})) << "k=" << k;
    }
    EXPECT_TRUE(Complet);
  }
}

TEST_F(NetFichierTest, FinDechireeCoupeeAvantLAjoutSuivant) {
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    Valeurs("a", "b", "c");
    ASSERT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
    F->EcrireCommandes(Commandes({{"A", "a2"}}));
  }
  // A last block cut in its length, then in its body.
  const std::string Sain = Contenu();
  for (std::size_t Coupe : {std::size_t{3}, std::size_t{9}}) {
    TMemoryStream M;
    EcrireBloc(M, 'C', "B", "perdu");
    Ecrire(Sain + M.Contenu().substr(0, Coupe));
    auto F = NouveauFichier();
    ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
    IPtr<IResultat> R = F->Lire(nullptr, nullptr, nullptr);
    EXPECT_EQ(MessagesDe(R.get()), "TNetFichier.Lire : Erreur de lecture " + Nom + " | " + Nom + " : " +
                                       std::to_string(Coupe) + " octets après le dernier bloc complet ignorés");
    EXPECT_EQ(Etat(), "a2,b,c");
    EXPECT_EQ(F->OctetsIgnores(), static_cast<Int64>(Coupe));
    F->EcrireCommandes(Commandes({{"C", "c2"}}));
    EXPECT_EQ(Relire(GOF_LectureSeule), "a2,b,c2") << Coupe;
  }
}

}  // namespace
}  // namespace grd
