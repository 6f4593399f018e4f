// A writer process killed at random points: a child process writes a base
// file through a long chain of known states (journal appends, whole
// rewrites that grow or shrink the file), telling the parent each state it
// has made durable; the parent kills it with SIGKILL after a random delay
// and reopens the file. Every reopen must give exactly the last state the
// child reported, or the one it was writing, never a broken file nor a
// half-applied batch; the hidden companion of a whole rewrite is dealt with
// by whoever opens the file for writing next (the parent in some rounds,
// the next writer in the others).
//
// Two writers: a base file of large items in a small test format (the
// file layer alone, megabytes per write), and the sample school base (the
// real single-file format, transactions whose commit appends the journal,
// whole rewrites that fold it in; a second process is refused the base
// while the writer holds it). A batch cut at every byte, without a
// process, pins down the fault the kills found: a transaction's blocks
// showing in part.
//
// The kills are real (fork, SIGKILL, the system's files): they land inside
// the system calls that copy megabytes into the file, where the kernel may
// stop a write part way. Only where the kills fall depends on time; what is
// checked never does. The delays come from a seed printed on failure
// (GRD_ECRIVAIN_GRAINE replays a schedule; the kill points themselves
// cannot be replayed).
//
// What no test here can show: a power loss or a kernel crash, which may
// lose writes the system had accepted, or keep them in another order;
// that needs a block device that drops writes (none on this machine).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BaseEchantillon.h"
#include "FormatEssaiFichier.h"
#include "FichierESDefaillant.h"
#include "engine/NetFichier.h"
#include "engine/ResultatsBase.h"

namespace grd {
namespace {

// The same rounds in every build: the sanitizer build is the one CI runs.
constexpr int NombreTours = 24;
constexpr int NombreToursBase = 12;
constexpr Integer NombreNotesBase = 25000;

// ---- The states the writer goes through
//
// Four items: G holds the number of the state, A a short text, J a large
// value changed by journal batches, P a large value changed by whole
// rewrites only. State k is known from k alone: each item holds the value
// of the last step that set it.

constexpr int NombreItems = 4;
const char* const NomsItems[NombreItems] = {"G", "A", "J", "P"};
enum : int { ItemG, ItemA, ItemJ, ItemP };

enum class TPas { Reecriture, GrosLot, PetitLot };

std::uint64_t Melange(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// What step k does (step 0 is the first content): Reecritures eighths of
// the steps rewrite the whole file, a quarter append a large batch, the
// rest a small one.
TPas PasDe(std::uint64_t Graine, std::uint64_t k, std::uint64_t Reecritures = 2) {
  if (k == 0) return TPas::Reecriture;
  const std::uint64_t Tirage = Melange(Graine * 1000003u + k) % 8;
  if (Tirage < Reecritures) return TPas::Reecriture;
  return Tirage < Reecritures + 2 ? TPas::GrosLot : TPas::PetitLot;
}

// The value item i takes at step k. The large ones vary in size, so that
// rewrites grow and shrink the file.
std::string Valeur(int Item, std::uint64_t k) {
  if (Item == ItemG) return std::to_string(k);
  if (Item == ItemA) return "a" + std::to_string(k) + std::string(k % 37, '+');
  const std::uint64_t h = Melange(k * 4 + static_cast<std::uint64_t>(Item));
  const std::size_t Taille =
      Item == ItemJ ? 64 * 1024 + h % (1536 * 1024) : 256 * 1024 + h % (3840 * 1024);
  std::string s(Taille, '\0');
  std::uint64_t x = h | 1;
  for (std::size_t i = 0; i < Taille; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::memcpy(s.data() + i, &x, std::min<std::size_t>(8, Taille - i));
  }
  return s;
}

// The items a step sets.
std::vector<int> ItemsDuPas(TPas Pas) {
  switch (Pas) {
    case TPas::Reecriture:
      return {ItemG, ItemA, ItemP};
    case TPas::GrosLot:
      // G first and J in the middle: a batch applied in part shows.
      return {ItemG, ItemJ, ItemA};
    case TPas::PetitLot:
      return {ItemG, ItemA};
  }
  return {};
}

// For each state, the step that last set each item.
class TChaineEtats {
 public:
  explicit TChaineEtats(std::uint64_t LaGraine) : Graine(LaGraine) { Etats.push_back({0, 0, 0, 0}); }
  const std::array<std::uint64_t, NombreItems>& Etat(std::uint64_t k) {
    while (Etats.size() <= k) {
      auto e = Etats.back();
      const std::uint64_t n = Etats.size();
      for (int i : ItemsDuPas(PasDe(Graine, n))) e[i] = n;
      Etats.push_back(e);
    }
    return Etats[k];
  }
  std::uint64_t Graine;

 private:
  std::vector<std::array<std::uint64_t, NombreItems>> Etats;
};

// The file layer's rounds use the small test format of FormatEssaiFichier.h.
using namespace essai_fichier;

// ---- The child's side

// Exit codes of a writer that stopped by itself (it should be killed first).
enum : int {
  SortieFinDesPas = 3,
  SortieOuverture = 10,
  SortieLecture = 11,
  SortieEtatDepart = 12,
  SortieEcriture = 13,
  SortieException = 14,
  SortieTube = 15,
  SortieEmpreinte = 16,
};

bool Signaler(int Tube, std::uint64_t k) {
  const auto n = static_cast<std::uint32_t>(k);
  return ::write(Tube, &n, sizeof n) == static_cast<ssize_t>(sizeof n);
}

// ---- The fixture

class EcrivainInterrompuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnregistrerFormatEssai();
    InitialiserModuleNetFichier();
    char Modele[] = "/tmp/ecrivainXXXXXX";
    ASSERT_NE(mkdtemp(Modele), nullptr);
    Dossier = Modele;
    Nom = Dossier + "/ecole.tst";
    Base.Version.Numeros[0] = 11;
    for (const char* n : NomsItems) Items.emplace_back(grd::Creer<TDonneeEssai>(&Base, n));
    DefinirExecuteurCommandeJournal([this](ICommandeModification* C, IPortBase*) -> IPtr<IResultat> {
      auto* Cmd = dynamic_cast<TCommandeEssai*>(C);
      for (auto& D : Items)
        if (Cmd && D->GetNom() == Cmd->Nom) {
          D->Valeur = Cmd->Valeur;
          return nullptr;
        }
      return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TErreur>("commande inconnue")));
    });
    if (const char* g = std::getenv("GRD_ECRIVAIN_GRAINE"))
      Graine = std::strtoull(g, nullptr, 10);
    else
      Graine = std::random_device{}();
  }
  void TearDown() override {
    DefinirExecuteurCommandeJournal({});
    Items.clear();
    std::filesystem::remove_all(Dossier);
  }

  Possede<TNetFichier> NouveauFichier() {
    Possede<TNetFichier> F(grd::Creer<TNetFichier>(static_cast<IPortBase*>(&Base), nullptr, ".tst"));
    F->DefinirNomFichier(Nom, false);
    for (auto& D : Items) F->AjouterDonnee(D.get());
    return F;
  }

  // The items' values of state k, in memory.
  void Appliquer(TChaineEtats& Chaine, std::uint64_t k) {
    const auto& e = Chaine.Etat(k);
    for (int i = 0; i < NombreItems; ++i) Items[i]->Valeur = Valeur(i, e[i]);
  }

  // The state the file holds, read by a fresh opener (one that may repair
  // the file, or one that may not); an explanation when it is no state of
  // the chain, or neither of the two allowed.
  struct TLecture {
    std::uint64_t Etat = 0;
    std::string Erreur;
    Int64 OctetsIgnores = 0;
  };
  TLecture Relire(TChaineEtats& Chaine, TypeModeOuvertureFichier Mode, std::uint64_t j) {
    TLecture L;
    for (auto& D : Items) D->Valeur = "?";
    auto F = NouveauFichier();
    if (IPtr<IResultat> R = F->Ouvrir(Mode, false)) {
      L.Erreur = "ouverture : " + MessagesDe(R.get());
      return L;
    }
    try {
      if (IPtr<IResultat> R = F->Lire(nullptr, nullptr, nullptr)) {
        // A torn tail is reported as a warning; anything else is a fault.
        L.OctetsIgnores = F->OctetsIgnores();
        if (L.OctetsIgnores == 0) {
          L.Erreur = "lecture : " + MessagesDe(R.get());
          return L;
        }
      }
    } catch (std::exception& E) {
      L.Erreur = std::string("illisible : ") + E.what();
      return L;
    }
    L.OctetsIgnores = F->OctetsIgnores();
    const std::string& G = Items[ItemG]->Valeur;
    char* Fin = nullptr;
    L.Etat = std::strtoull(G.c_str(), &Fin, 10);
    if (G.empty() || *Fin != '\0') {
      L.Erreur = "G illisible";
      return L;
    }
    if (L.Etat != j && L.Etat != j + 1) {
      L.Erreur = "état " + std::to_string(L.Etat) + " au lieu de " + std::to_string(j) + " ou " + std::to_string(j + 1);
      return L;
    }
    const auto& e = Chaine.Etat(L.Etat);
    for (int i = 0; i < NombreItems; ++i)
      if (Items[i]->Valeur != Valeur(i, e[i])) {
        // Which step's value the item holds, when it is one of this chain.
        std::string De = "aucun pas";
        for (std::uint64_t p = L.Etat + 1; p-- > 0 && p + 200 > L.Etat;)
          if (Items[i]->Valeur == Valeur(i, p)) {
            De = "pas " + std::to_string(p);
            break;
          }
        L.Erreur = "état " + std::to_string(L.Etat) + " mêlé : " + NomsItems[i] + " vaut la valeur du " + De +
                   " au lieu du pas " + std::to_string(e[i]);
        return L;
      }
    return L;
  }

  // The child: opens the file for writing (repairing it when needed),
  // checks it holds state Depart, then goes through the states after it,
  // telling each one once its call returned. Never returns.
  [[noreturn]] void Ecrivain(TChaineEtats& Chaine, std::uint64_t Depart, int Tube) {
    int Code = SortieFinDesPas;
    try {
      auto F = NouveauFichier();
      if (F->Ouvrir(GOF_LectureEcriture, false)) ::_exit(SortieOuverture);
      IPtr<IResultat> R = F->Lire(nullptr, nullptr, nullptr);
      if (R && F->OctetsIgnores() == 0) ::_exit(SortieLecture);
      if (Items[ItemG]->Valeur != std::to_string(Depart)) ::_exit(SortieEtatDepart);
      if (!Signaler(Tube, Depart)) ::_exit(SortieTube);
      for (std::uint64_t k = Depart + 1; k < Depart + 5000; ++k) {
        const TPas Pas = PasDe(Chaine.Graine, k);
        for (int i : ItemsDuPas(Pas)) Items[i]->Valeur = Valeur(i, k);
        if (Pas == TPas::Reecriture) {
          if (F->Ecrire(nullptr, nullptr)) ::_exit(SortieEcriture);
        } else {
          TListeCommandes Lot;
          for (int i : ItemsDuPas(Pas)) Lot.emplace_back(grd::Creer<TCommandeEssai>(NomsItems[i], Items[i]->Valeur));
          F->EcrireCommandes(Lot);
        }
        if (!Signaler(Tube, k)) ::_exit(SortieTube);
      }
    } catch (...) {
      Code = SortieException;
    }
    ::_exit(Code);
  }

  TBaseEssai Base;
  std::string Dossier, Nom;
  std::vector<Possede<TDonneeEssai>> Items;
  std::uint64_t Graine = 0;
};

TEST_F(EcrivainInterrompuTest, EcrivainTueAuHasardLaisseLAncienOuLeNouvelEtat) {
  SCOPED_TRACE("GRD_ECRIVAIN_GRAINE=" + std::to_string(Graine));
  TChaineEtats Chaine(Graine);
  std::mt19937_64 Hasard(Graine);
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    Appliquer(Chaine, 0);
    ASSERT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
  }
  std::uint64_t Etat = 0;
  // What the kills hit (shown, never checked: it depends on time).
  int OmbresTrouvees = 0, FinsDechirees = 0, EtatsEnCours = 0, Pas = 0, ReparationsInterrompues = 0;
  for (int Tour = 0; Tour < NombreTours; ++Tour) {
    SCOPED_TRACE("tour " + std::to_string(Tour));
    // When a companion waits for the writer's opening, the writer is
    // sometimes killed while it opens, that is while it repairs the file.
    const bool PendantReparation = std::filesystem::exists(NomFichierOmbre(Nom)) && Hasard() % 2 == 0;
    int Tube[2];
    ASSERT_EQ(::pipe(Tube), 0);
    const pid_t Enfant = ::fork();
    ASSERT_GE(Enfant, 0);
    if (Enfant == 0) {
      ::close(Tube[0]);
      Ecrivain(Chaine, Etat, Tube[1]);
    }
    ::close(Tube[1]);
    std::uint32_t Recu = 0;
    bool Pret = true;
    if (!PendantReparation) {
      Pret = ::read(Tube[0], &Recu, sizeof Recu) == static_cast<ssize_t>(sizeof Recu);
      EXPECT_TRUE(Pret);
      EXPECT_EQ(Recu, Etat);
    }
    // Kills spread over a few steps of the writer (a rewrite of a few
    // megabytes takes some milliseconds), or over its opening.
    std::this_thread::sleep_for(std::chrono::microseconds(Hasard() % (PendantReparation ? 20000 : 120000)));
    ::kill(Enfant, SIGKILL);
    int Statut = 0;
    ASSERT_EQ(::waitpid(Enfant, &Statut, 0), Enfant);
    std::uint64_t j = Etat;
    bool Ouvert = !PendantReparation;
    while (::read(Tube[0], &Recu, sizeof Recu) == static_cast<ssize_t>(sizeof Recu)) {
      if (!Ouvert) {
        EXPECT_EQ(Recu, Etat);
      }
      Ouvert = true;
      j = Recu;
    }
    ::close(Tube[0]);
    ReparationsInterrompues += !Ouvert;
    ASSERT_TRUE(Pret && WIFSIGNALED(Statut))
        << "l'écrivain s'est arrêté seul : code " << (WIFEXITED(Statut) ? WEXITSTATUS(Statut) : -1);
    Pas += static_cast<int>(j - Etat);
    const bool Ombre = std::filesystem::exists(NomFichierOmbre(Nom));
    OmbresTrouvees += Ombre;

    // A reader that may not repair sees what a repairing opener makes of
    // the file; every other round the repair is left to the next writer.
    const TLecture Seul = Relire(Chaine, GOF_LectureSeule, j);
    ASSERT_EQ(Seul.Erreur, "") << "lecture seule, dernier état signalé " << j << (Ombre ? ", compagnon présent" : "");
    if (Tour % 2 == 0) {
      const TLecture Lu = Relire(Chaine, GOF_LectureEcriture, j);
      ASSERT_EQ(Lu.Erreur, "") << "dernier état signalé " << j;
      EXPECT_EQ(Lu.Etat, Seul.Etat);
      EXPECT_FALSE(std::filesystem::exists(NomFichierOmbre(Nom)));
    }
    FinsDechirees += Seul.OctetsIgnores > 0;
    EtatsEnCours += Seul.Etat == j + 1;
    Etat = Seul.Etat;
  }
  std::ostringstream Bilan;
  Bilan << NombreTours << " écrivains tués après " << Pas << " états signalés : " << OmbresTrouvees
        << " pendant une réécriture, " << ReparationsInterrompues << " pendant l'ouverture, " << FinsDechirees
        << " fins de journal déchirées, " << EtatsEnCours << " états en cours d'écriture retrouvés";
  RecordProperty("bilan", Bilan.str());
  std::printf("[   INFO   ] %s (graine %llu)\n", Bilan.str().c_str(), static_cast<unsigned long long>(Graine));
}

// The same fault without a process: a batch of several blocks whose append
// stops at byte k (the layer dies there, as the killed process did, so
// nothing cuts it back) reads as none of the batch or all of it, for every
// k; never its first blocks alone.
TEST_F(EcrivainInterrompuTest, LotCoupeAChaqueOctetNeSAppliquePasEnPartie) {
  DefinirOuvreurFichierPhysique([](const std::string& N, TypeModeOuvertureFichier M, bool C) {
    return std::unique_ptr<IFichierPhysique>(new TFichierPhysique(N, M, C));
  });
  // The system's calls without flushes: this test checks content only.
  TFichierESDefaillant Sain{std::numeric_limits<Int64>::max()};
  Sain.SansSynchronisation();
  DefinirFichierES(&Sain);
  {
    auto F = NouveauFichier();
    F->Creer(GOF_LectureEcriture);
    for (auto& D : Items) D->Valeur = "ancien";
    ASSERT_EQ(F->Ecrire(nullptr, nullptr), nullptr);
  }
  std::string Avant;
  ASSERT_TRUE(LireFichier(Nom, Avant));
  auto Lire = [&] {
    for (auto& D : Items) D->Valeur = "?";
    auto F = NouveauFichier();
    if (F->Ouvrir(GOF_LectureSeule, false)) return std::string("ouverture impossible");
    try {
      F->Lire(nullptr, nullptr, nullptr);
    } catch (std::exception& E) {
      return std::string("illisible ") + E.what();
    }
    std::string Texte;
    for (auto& D : Items) Texte += D->Valeur + ",";
    return Texte;
  };
  bool Complet = false;
  for (Int64 k = 0; !Complet && k < 1000; ++k) {
    ASSERT_TRUE(RemplacerFichier(Nom, Avant));
    {
      auto F = NouveauFichier();
      ASSERT_EQ(F->Ouvrir(GOF_LectureEcriture, false), nullptr);
      TFichierESDefaillant Panne(k);
      Panne.SansSynchronisation();
      DefinirFichierES(&Panne);
      TListeCommandes Lot;
      for (const char* n : {"G", "J", "A"}) Lot.emplace_back(grd::Creer<TCommandeEssai>(n, std::string("nouveau-") + n));
      bool Leve = false;
      try {
        F->EcrireCommandes(Lot);
      } catch (EExceptionEcritureFichier&) {
        Leve = true;
      }
      Complet = !Panne.Epuise();
      EXPECT_EQ(Leve, !Complet) << "k=" << k;
      DefinirFichierES(&Sain);
    }
    const std::string Lu = Lire();
    EXPECT_TRUE(Lu == "ancien,ancien,ancien,ancien," || Lu == "nouveau-G,nouveau-A,nouveau-J,ancien,")
        << "k=" << k << " : " << Lu;
  }
  EXPECT_TRUE(Complet);
  DefinirFichierES(nullptr);
  InitialiserModuleNetFichier();  // the files of the bases take their locks again
}

// ---- The same on the sample school base: the real single-file base, its
// real format, transactions whose commit appends their journal blocks, and
// whole rewrites that fold the journal in.
//
// Every step is one transaction that writes the step's number into the
// label of civility 1 ("G<k>") and changes marks: a few, or some thousands
// (modified, added, deleted), or a parameter; some steps then rewrite the
// whole base. The writer tells the parent the fingerprint of each state
// before committing it, and the state's number once the commit (and the
// rewrite) returned.

using echantillon::TBaseEchantillon;

struct TMessageEcrivain {
  std::uint32_t Genre;  // 'A': state about to be written, 'D': state durable
  std::uint32_t Etat;
  std::uint64_t Empreinte;
};

bool Envoyer(int Tube, char Genre, std::uint64_t k, std::uint64_t Empreinte) {
  const TMessageEcrivain m{static_cast<std::uint32_t>(Genre), static_cast<std::uint32_t>(k), Empreinte};
  return ::write(Tube, &m, sizeof m) == static_cast<ssize_t>(sizeof m);
}

// The content of the base in a few milliseconds: every article by Ident,
// the Ident counters and the parameters.
std::uint64_t EmpreinteBase(TBaseEchantillon& B) {
  std::uint64_t h = 1469598103934665603ull;
  auto Ajouter = [&h](std::uint64_t v) { h = Melange(h ^ v); };
  auto AjouterTexte = [&](const std::string& t) {
    Ajouter(t.size());
    for (unsigned char c : t) Ajouter(c);
  };
  TCardinalDynArray Numeros;
  B.Civilites()->ListerNumeros(Numeros);
  std::vector<std::pair<Cardinal, std::string>> Civilites;
  for (Cardinal n : Numeros) {
    echantillon::TypeCivilite C;
    if (B.Civilites()->ChargerArticle(n, &C))
      Civilites.emplace_back(C.Ident, std::to_string(C.Code) + " " + C.Libelle.GetValeur());
  }
  std::sort(Civilites.begin(), Civilites.end());
  for (const auto& [Ident, Texte] : Civilites) {
    Ajouter(Ident);
    AjouterTexte(Texte);
  }
  Numeros.clear();
  B.Notes()->ListerNumeros(Numeros);
  std::vector<std::array<std::uint64_t, 2>> Notes;
  Notes.reserve(Numeros.size());
  for (Cardinal n : Numeros) {
    echantillon::TypeNote N;
    if (B.Notes()->ChargerArticle(n, &N))
      Notes.push_back({N.Ident, (std::uint64_t(N.Devoir) << 32 | N.Eleve) * 0x10001u ^
                                    (std::uint64_t(static_cast<Word>(N.Valeur)) << 16 | N.Drapeaux)});
  }
  std::sort(Notes.begin(), Notes.end());
  for (const auto& n : Notes) {
    Ajouter(n[0]);
    Ajouter(n[1]);
  }
  Ajouter(B.Civilites()->GetCompteurIdent());
  Ajouter(B.Notes()->GetCompteurIdent());
  for (const auto& [Section, Valeurs] : B.ParametresEchantillon()->Sections)
    for (const auto& [Nom, Valeur] : Valeurs) AjouterTexte(Section + " " + Nom + "=" + Valeur);
  return h;
}

// The step number held in civility 1's label; -1 when it cannot be read.
long long GenerationBase(TBaseEchantillon& B) {
  Cardinal Numero = 0;
  echantillon::TypeCivilite C;
  if (!B.Civilites()->NumeroDIdent(1, Numero) || !B.Civilites()->ChargerArticle(Numero, &C)) return -1;
  const std::string Libelle = C.Libelle.GetValeur();
  if (Libelle.size() < 2 || Libelle[0] != 'G') return -1;
  char* Fin = nullptr;
  const long long k = std::strtoll(Libelle.c_str() + 1, &Fin, 10);
  return *Fin == '\0' ? k : -1;
}

// Leaf messages of a result.
void FeuillesEcrivain(IResultat* R, std::vector<std::string>& Textes) {
  if (!R) return;
  if (R->GetResultats().empty()) Textes.push_back(R->GetMessage());
  for (const auto& Sous : R->GetResultats()) FeuillesEcrivain(Sous.get(), Textes);
}

// A read whose only remark is the torn tail it ignored.
bool LectureSaine(TBaseEchantillon& B, IResultat* R) {
  if (!R) return true;
  if (!B.FichierControle() || B.FichierControle()->OctetsIgnores() == 0) return false;
  std::vector<std::string> Textes;
  FeuillesEcrivain(R, Textes);
  for (const auto& t : Textes)
    if (t.find("octets après le dernier bloc complet ignorés") == std::string::npos) return false;
  return true;
}

// The changes of step k (inside the step's transaction).
void ChangerBase(TBaseEchantillon& B, TPas Pas, std::uint64_t k) {
  B.ModifierCivilite(1, "G" + std::to_string(k));
  const auto Notes = static_cast<std::uint64_t>(NombreNotesBase);
  auto Valeur = [k](std::uint64_t i) { return static_cast<SmallInt>((k * 7 + i) % 2001); };
  switch (Pas) {
    case TPas::GrosLot:
      for (std::uint64_t i = 0; i < 1500; ++i)
        B.ModifierNote(static_cast<Cardinal>(1 + (k * 131 + i * 7) % Notes), Valeur(i), static_cast<Word>(k));
      for (Cardinal e = 1; e <= 200; ++e)
        B.AjouterNote(static_cast<Cardinal>(1000000 + k), e, Valeur(e));
      for (std::uint64_t i = 0; i < 100; ++i)
        B.SupprimerArticle(*B.Notes(), static_cast<Cardinal>(1 + (k * 977 + i * 13) % Notes));
      break;
    case TPas::PetitLot:
      for (std::uint64_t i = 0; i < 3; ++i) B.ModifierNote(static_cast<Cardinal>(1 + (k * 31 + i) % Notes), Valeur(i));
      if (k % 3 == 0) B.DefinirParametre("ECR", "n" + std::to_string(k % 4), std::to_string(k));
      break;
    case TPas::Reecriture:
      for (std::uint64_t i = 0; i < 10; ++i) B.ModifierNote(static_cast<Cardinal>(1 + (k * 53 + i) % Notes), Valeur(i));
      break;
  }
}

class EcrivainInterrompuBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool Initialise = (echantillon::InitialiserBaseEchantillon(), true);
    (void)Initialise;
    // Base files take their share-mode locks, whatever a test before left.
    InitialiserModuleNetFichier();
    char Modele[] = "/tmp/ecrivainbaseXXXXXX";
    ASSERT_NE(mkdtemp(Modele), nullptr);
    Dossier = Modele;
    Chemin = Dossier + "/ecole.grd";
    if (const char* g = std::getenv("GRD_ECRIVAIN_GRAINE"))
      Graine = std::strtoull(g, nullptr, 10);
    else
      Graine = std::random_device{}();
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }

  // The child: opens the base for writing (repairing the file when
  // needed), checks it holds state Depart, then goes through the states
  // after it. Never returns.
  [[noreturn]] void Ecrivain(std::uint64_t Depart, int Tube) {
    int Code = SortieFinDesPas;
    try {
      Possede<TBaseEchantillon> B(echantillon::NouvelleBase());
      IPtr<IResultat> R = B->OuvrirSur(Chemin);
      if (!LectureSaine(*B, R.get())) ::_exit(SortieLecture);
      if (GenerationBase(*B) != static_cast<long long>(Depart)) ::_exit(SortieEtatDepart);
      if (!Envoyer(Tube, 'D', Depart, EmpreinteBase(*B))) ::_exit(SortieTube);
      for (std::uint64_t k = Depart + 1; k < Depart + 5000; ++k) {
        // More rewrites than above: most of a rewrite's time goes into
        // building the image, before the disk is touched.
        const TPas Pas = PasDe(Graine, k, 4);
        TNetTransaction* T = B->DebuterTransaction(false);
        ChangerBase(*B, Pas, k);
        const std::uint64_t Empreinte = EmpreinteBase(*B);
        if (!Envoyer(Tube, 'A', k, Empreinte)) ::_exit(SortieTube);
        T->Valider();
        // What the transaction showed is what it committed.
        if (k == Depart + 1 && EmpreinteBase(*B) != Empreinte) ::_exit(SortieEmpreinte);
        if (Pas == TPas::Reecriture && B->EcrireTout()) ::_exit(SortieEcriture);
        if (!Envoyer(Tube, 'D', k, Empreinte)) ::_exit(SortieTube);
      }
    } catch (...) {
      Code = SortieException;
    }
    ::_exit(Code);
  }

  struct TLectureBase {
    long long Etat = -1;
    std::uint64_t Empreinte = 0;
    Int64 OctetsIgnores = 0;
    std::string Erreur;
  };
  TLectureBase Relire(TypeModeOuvertureFichier Mode) {
    TLectureBase L;
    Possede<TBaseEchantillon> B(echantillon::NouvelleBase());
    try {
      IPtr<IResultat> R = B->OuvrirSur(Chemin, Mode);
      if (!LectureSaine(*B, R.get())) L.Erreur = "lecture : " + MessagesDe(R.get());
      L.Etat = GenerationBase(*B);
      L.Empreinte = EmpreinteBase(*B);
      L.OctetsIgnores = B->FichierControle() ? B->FichierControle()->OctetsIgnores() : 0;
    } catch (std::exception& E) {
      L.Erreur = std::string("illisible : ") + E.what();
    }
    B->FermerTout();
    return L;
  }

  std::string Dossier, Chemin;
  std::uint64_t Graine = 0;
};

TEST_F(EcrivainInterrompuBaseTest, EcrivainTueAuHasardLaisseLAncienOuLeNouvelEtat) {
  SCOPED_TRACE("GRD_ECRIVAIN_GRAINE=" + std::to_string(Graine));
  std::mt19937_64 Hasard(Graine);
  {
    Possede<TBaseEchantillon> B(echantillon::NouvelleBase());
    B->CreerSur(Chemin);
    B->Generer(20, NombreNotesBase, static_cast<std::uint32_t>(Graine));
    ASSERT_EQ(B->EcrireTout(), nullptr);
    ASSERT_TRUE(B->ModifierCivilite(1, "G0"));
    B->FermerTout();
  }
  TLectureBase Depart = Relire(GOF_LectureSeule);
  ASSERT_EQ(Depart.Erreur, "");
  ASSERT_EQ(Depart.Etat, 0);
  std::uint64_t Etat = 0, Empreinte = Depart.Empreinte;
  int OmbresTrouvees = 0, FinsDechirees = 0, EtatsEnCours = 0, Pas = 0;
  for (int Tour = 0; Tour < NombreToursBase; ++Tour) {
    SCOPED_TRACE("tour " + std::to_string(Tour));
    int Tube[2];
    ASSERT_EQ(::pipe(Tube), 0);
    const pid_t Enfant = ::fork();
    ASSERT_GE(Enfant, 0);
    if (Enfant == 0) {
      ::close(Tube[0]);
      Ecrivain(Etat, Tube[1]);
    }
    ::close(Tube[1]);
    TMessageEcrivain m{};
    const bool Pret = ::read(Tube[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    EXPECT_TRUE(Pret);
    EXPECT_EQ(m.Etat, Etat);
    EXPECT_EQ(m.Empreinte, Empreinte);
    if (Pret && Tour == 0) {
      // While the writer holds the base, another process cannot open it
      // for writing.
      struct TGestionnaire : IGestionnaireVerrouillageBase {
        void ModeObtenu(TypeModeOuvertureFichier) override { Obtenu = true; }
        void ModeRefuse(TypeModeOuvertureFichier Mode, const std::vector<IFichierBase*>& Echecs,
                        TypeModeOuvertureFichier) override {
          Refuse = Mode;
          NombreEchecs = Echecs.size();
          throw std::runtime_error("verrouillée");
        }
        bool Obtenu = false;
        TypeModeOuvertureFichier Refuse = GOF_Aucun;
        std::size_t NombreEchecs = 0;
      } Gestionnaire;
      Possede<TBaseEchantillon> Second(echantillon::NouvelleBase());
      EXPECT_THROW(Second->Charger(Chemin, {GOF_LectureEcriture}, &Gestionnaire, nullptr), std::runtime_error);
      EXPECT_FALSE(Gestionnaire.Obtenu);
      EXPECT_EQ(Gestionnaire.Refuse, GOF_LectureEcriture);
      EXPECT_EQ(Gestionnaire.NombreEchecs, 1u);
      Second->FermerTout();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(Hasard() % 150000));
    ::kill(Enfant, SIGKILL);
    int Statut = 0;
    ASSERT_EQ(::waitpid(Enfant, &Statut, 0), Enfant);
    // The fingerprints announced for each state, and the last durable one.
    std::map<std::uint64_t, std::uint64_t> Annonces{{Etat, Empreinte}};
    std::uint64_t j = Etat;
    while (::read(Tube[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
      if (m.Genre == 'A') Annonces[m.Etat] = m.Empreinte;
      if (m.Genre == 'D') j = m.Etat;
    }
    ::close(Tube[0]);
    ASSERT_TRUE(Pret && WIFSIGNALED(Statut))
        << "l'écrivain s'est arrêté seul : code " << (WIFEXITED(Statut) ? WEXITSTATUS(Statut) : -1);
    Pas += static_cast<int>(j - Etat);
    const bool Ombre = std::filesystem::exists(NomFichierOmbre(Chemin));
    OmbresTrouvees += Ombre;

    auto Verifier = [&](const TLectureBase& L, const char* Qui) {
      EXPECT_EQ(L.Erreur, "") << Qui;
      const bool Permis = L.Etat == static_cast<long long>(j) || L.Etat == static_cast<long long>(j + 1);
      EXPECT_TRUE(Permis) << Qui << " : état " << L.Etat << ", dernier signalé " << j
                          << (Ombre ? ", compagnon présent" : "");
      auto It = Permis ? Annonces.find(static_cast<std::uint64_t>(L.Etat)) : Annonces.end();
      EXPECT_TRUE(It != Annonces.end() && It->second == L.Empreinte)
          << Qui << " : contenu de l'état " << L.Etat << " différent de celui de l'écrivain";
    };
    const TLectureBase Seul = Relire(GOF_LectureSeule);
    Verifier(Seul, "lecture seule");
    if (Tour % 2 == 0) {
      const TLectureBase Lu = Relire(GOF_LectureEcriture);
      Verifier(Lu, "lecture-écriture");
      EXPECT_EQ(Lu.Etat, Seul.Etat);
      EXPECT_FALSE(std::filesystem::exists(NomFichierOmbre(Chemin)));
    }
    if (HasFailure()) return;
    FinsDechirees += Seul.OctetsIgnores > 0;
    EtatsEnCours += Seul.Etat == static_cast<long long>(j + 1);
    Etat = static_cast<std::uint64_t>(Seul.Etat);
    Empreinte = Seul.Empreinte;
  }
  std::ostringstream Bilan;
  Bilan << NombreToursBase << " écrivains de la base tués après " << Pas << " états signalés : " << OmbresTrouvees
        << " pendant une réécriture, " << FinsDechirees << " fins de journal déchirées, " << EtatsEnCours
        << " états en cours d'écriture retrouvés";
  RecordProperty("bilan", Bilan.str());
  std::printf("[   INFO   ] %s (graine %llu)\n", Bilan.str().c_str(), static_cast<unsigned long long>(Graine));
}

}  // namespace
}  // namespace grd

