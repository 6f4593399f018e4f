#include "platform/BoucleEvenements.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace grd {

// ---- What every backend shares ----

bool TBoucleEvenements::AttendreQue(const std::function<bool()>& Condition, std::uint64_t LimiteMs) {
  const std::uint64_t Debut = LimiteMs ? NombreTicks() : 0;
  // A timer for the limit, so that a pass with nothing else to wake it up
  // still ends in time (and a jumping clock jumps straight to it).
  TIdMinuterie Limite = LimiteMs ? DemarrerMinuterie(LimiteMs, false, [] {}) : 0;
  struct TFin {
    TBoucleEvenements* Boucle;
    TIdMinuterie Id;
    ~TFin() {
      if (Id) Boucle->ArreterMinuterie(Id);
    }
  } Fin{this, Limite};
  for (;;) {
    if (Condition()) return true;
    if (QuitterDemande()) return false;
    if (LimiteMs && NombreTicks() - Debut >= LimiteMs) return false;
    ExecuterUneFois(true);
  }
}

void TBoucleEvenements::Executer() {
  while (!QuitterDemande()) ExecuterUneFois(true);
}

namespace {

// A deadline that saturates instead of wrapping round to the past.
std::uint64_t Ajouter(std::uint64_t Ticks, std::uint64_t Delai) {
  return Delai > UINT64_MAX - Ticks ? UINT64_MAX : Ticks + Delai;
}

// ---- The poll(2) backend ----
//
// A pass looks first without waiting. When nothing is ready it runs the idle
// hook (as a message loop does before it sleeps), then sleeps until a watch is
// ready, a timer is due or a call is posted; a clock that can jump jumps to
// the next timer instead of sleeping. Then it runs, in this order, the due
// timers, the ready watches and the posted calls queued before this point.
//
// Re-entry: while a watch's or a repeating timer's callback runs, nested
// passes leave that watch or timer out (the timer stays due and fires once
// the callback has returned). A callback that waits one level deeper thus
// never runs itself again: with level-triggered readiness, re-entering it
// would either recurse without end (a writable socket stays writable) or
// read the descriptor behind the back of the suspended call. Callbacks should
// only move bytes and post the rest; anything that waits for its own
// descriptor must run from a posted call.
class TBouclePoll final : public TBoucleEvenements {
 public:
  TBouclePoll() {
    FReveil = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FReveil < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  ~TBouclePoll() override { ::close(FReveil); }

  TIdSurveillance Surveiller(int Fd, unsigned Evenements, TRappelFd Rappel) override {
    auto S = std::make_shared<TSurveillance>();
    S->Id = ++FDernierId;
    S->Fd = Fd;
    S->Evenements = Evenements;
    S->Rappel = std::move(Rappel);
    FSurveillances.emplace(S->Id, S);
    return S->Id;
  }

  void ModifierSurveillance(TIdSurveillance Id, unsigned Evenements) override {
    auto It = FSurveillances.find(Id);
    if (It != FSurveillances.end()) It->second->Evenements = Evenements;
  }

  void ArreterSurveillance(TIdSurveillance Id) override {
    auto It = FSurveillances.find(Id);
    if (It == FSurveillances.end()) return;
    It->second->Active = false;
    FSurveillances.erase(It);
  }

  TIdMinuterie DemarrerMinuterie(std::uint64_t DelaiMs, bool Repeter, TTache Tache) override {
    auto M = std::make_shared<TMinuterie>();
    M->Id = ++FDernierId;
    M->Delai = DelaiMs;
    M->Echeance = Ajouter(NombreTicks(), DelaiMs);
    M->Repeter = Repeter;
    M->Tache = std::move(Tache);
    FMinuteries.emplace(M->Id, M);
    return M->Id;
  }

  void ArreterMinuterie(TIdMinuterie Id) override {
    auto It = FMinuteries.find(Id);
    if (It == FMinuteries.end()) return;
    It->second->Active = false;
    FMinuteries.erase(It);
  }

  void Poster(TTache Tache) override {
    {
      std::lock_guard<std::mutex> Verrou(FVerrou);
      FTaches.push_back({FNumeroTache++, std::move(Tache)});
    }
    std::uint64_t Un = 1;
    // The counter only saturates after 2^64-2 unread posts; a failed write
    // cannot lose the call itself, which is queued already.
    [[maybe_unused]] ssize_t N = ::write(FReveil, &Un, sizeof Un);
  }

  bool ExecuterUneFois(bool Attendre) override;

  int Profondeur() const override { return FProfondeur; }

 private:
  struct TSurveillance {
    TIdSurveillance Id = 0;
    int Fd = -1;
    unsigned Evenements = 0;
    TRappelFd Rappel;
    bool Active = true;
    bool EnCours = false;
    std::uint64_t DernierPassage = 0;  // the poll whose readiness it last served
  };
  struct TMinuterie {
    TIdMinuterie Id = 0;
    std::uint64_t Delai = 0;
    std::uint64_t Echeance = 0;
    bool Repeter = false;
    TTache Tache;
    bool Active = true;
    bool EnCours = false;
  };
  struct TTachePostee {
    std::uint64_t Numero = 0;
    TTache Tache;
  };
  struct TPret {
    std::shared_ptr<TSurveillance> Surveillance;
    short Revenements;
  };

  // Polls the wake-up descriptor and every watch not running, for at most
  // Delai ms (-1 = no limit); keeps the ready watches in FPrets and drains the
  // wake-up counter. Answers whether a watch is ready.
  bool Sonder(int Delai);
  bool TachesEnAttente() {
    std::lock_guard<std::mutex> Verrou(FVerrou);
    return !FTaches.empty();
  }
  // The deadline of the next timer that may fire now, if any.
  bool ProchaineEcheance(std::uint64_t& Echeance) const;
  bool ExecuterMinuteries();
  bool ExecuterSurveillances(std::uint64_t Passage, const std::vector<TPret>& Prets);
  bool ExecuterTaches();

  int FReveil = -1;
  int FProfondeur = 0;
  std::uint64_t FDernierId = 0;
  std::uint64_t FNumeroPassage = 0;
  std::map<TIdSurveillance, std::shared_ptr<TSurveillance>> FSurveillances;
  std::map<TIdMinuterie, std::shared_ptr<TMinuterie>> FMinuteries;
  std::vector<TPret> FPrets;
  std::vector<pollfd> FSondes;
  std::vector<std::shared_ptr<TSurveillance>> FSondees;

  std::mutex FVerrou;  // guards the two below
  std::deque<TTachePostee> FTaches;
  std::uint64_t FNumeroTache = 0;
};

bool TBouclePoll::Sonder(int Delai) {
  FSondes.clear();
  FSondees.clear();
  FSondes.push_back({FReveil, POLLIN, 0});
  for (auto& [Id, S] : FSurveillances) {
    if (S->EnCours) continue;
    short Ev = 0;
    if (S->Evenements & EvtLecture) Ev |= POLLIN;
    if (S->Evenements & EvtEcriture) Ev |= POLLOUT;
    FSondes.push_back({S->Fd, Ev, 0});
    FSondees.push_back(S);
  }
  FPrets.clear();
  int N = ::poll(FSondes.data(), FSondes.size(), Delai);
  ++FNumeroPassage;
  if (N <= 0) return false;  // timeout, or EINTR: nothing ready this time
  if (FSondes[0].revents & POLLIN) {
    std::uint64_t Compte;
    [[maybe_unused]] ssize_t Lu = ::read(FReveil, &Compte, sizeof Compte);
  }
  for (std::size_t I = 1; I < FSondes.size(); ++I)
    if (FSondes[I].revents) FPrets.push_back({FSondees[I - 1], FSondes[I].revents});
  FSondees.clear();
  return !FPrets.empty();
}

bool TBouclePoll::ProchaineEcheance(std::uint64_t& Echeance) const {
  bool Trouve = false;
  for (auto& [Id, M] : FMinuteries) {
    if (M->EnCours) continue;
    if (!Trouve || M->Echeance < Echeance) Echeance = M->Echeance;
    Trouve = true;
  }
  return Trouve;
}

bool TBouclePoll::ExecuterMinuteries() {
  const std::uint64_t Maintenant = NombreTicks();
  std::vector<std::shared_ptr<TMinuterie>> Dues;
  for (auto& [Id, M] : FMinuteries)
    if (!M->EnCours && M->Echeance <= Maintenant) Dues.push_back(M);
  if (Dues.empty()) return false;
  std::stable_sort(Dues.begin(), Dues.end(),
                   [](const auto& A, const auto& B) { return A->Echeance < B->Echeance; });
  bool Execute = false;
  for (auto& M : Dues) {
    // An earlier callback (or a nested pass) may have stopped, restarted or
    // fired it meanwhile.
    if (!M->Active || M->EnCours || M->Echeance > Maintenant) continue;
    if (M->Repeter) {
      M->Echeance = Ajouter(NombreTicks(), M->Delai);
    } else {
      M->Active = false;
      FMinuteries.erase(M->Id);
    }
    struct TGarde {
      TMinuterie& M;
      ~TGarde() { M.EnCours = false; }
    } Garde{*M};
    M->EnCours = true;
    Execute = true;
    M->Tache();
  }
  return Execute;
}

bool TBouclePoll::ExecuterSurveillances(std::uint64_t Passage, const std::vector<TPret>& Prets) {
  bool Execute = false;
  for (auto& P : Prets) {
    auto& S = P.Surveillance;
    // Skip a watch removed meanwhile, one still running, and one a nested
    // pass has served from a later poll (its readiness here is stale).
    if (!S->Active || S->EnCours || S->DernierPassage > Passage) continue;
    unsigned Ev = 0;
    if ((P.Revenements & (POLLIN | POLLPRI)) && (S->Evenements & EvtLecture)) Ev |= EvtLecture;
    if ((P.Revenements & POLLOUT) && (S->Evenements & EvtEcriture)) Ev |= EvtEcriture;
    if (P.Revenements & (POLLERR | POLLHUP | POLLNVAL)) Ev |= EvtErreur;
    if (!Ev) continue;
    struct TGarde {
      TSurveillance& S;
      ~TGarde() { S.EnCours = false; }
    } Garde{*S};
    S->EnCours = true;
    S->DernierPassage = Passage;
    Execute = true;
    S->Rappel(S->Fd, Ev);
  }
  return Execute;
}

bool TBouclePoll::ExecuterTaches() {
  std::uint64_t Limite;
  {
    std::lock_guard<std::mutex> Verrou(FVerrou);
    Limite = FNumeroTache;
  }
  bool Execute = false;
  for (;;) {
    TTache Tache;
    {
      std::lock_guard<std::mutex> Verrou(FVerrou);
      // Nested passes take from the same queue, so the front may already be
      // past this pass's share.
      if (FTaches.empty() || FTaches.front().Numero >= Limite) break;
      Tache = std::move(FTaches.front().Tache);
      FTaches.pop_front();
    }
    Execute = true;
    if (Tache) Tache();
  }
  return Execute;
}

bool TBouclePoll::ExecuterUneFois(bool Attendre) {
  struct TNiveau {
    int& P;
    explicit TNiveau(int& P_) : P(P_) { ++P; }
    ~TNiveau() { --P; }
  } Niveau(FProfondeur);

  // First look, without waiting.
  bool Pret = Sonder(0);
  std::uint64_t Echeance = 0;
  if (!Pret && !TachesEnAttente() &&
      !(ProchaineEcheance(Echeance) && Echeance <= NombreTicks())) {
    SignalerInactivite(FProfondeur);
    if (!Attendre) return false;
    // The idle hook may have posted or started something.
    int Delai = -1;
    if (TachesEnAttente()) {
      Delai = 0;
    } else if (ProchaineEcheance(Echeance)) {
      std::uint64_t Maintenant = NombreTicks();
      if (Echeance <= Maintenant) {
        Delai = 0;
      } else if (auto* H = dynamic_cast<IHorlogeSautable*>(&Horloge()); H && H->SauterA(Echeance)) {
        Delai = 0;
      } else {
        Delai = static_cast<int>(std::min<std::uint64_t>(Echeance - Maintenant, INT_MAX));
      }
    }
    Sonder(Delai);
  }
  // The readiness of this pass: a nested pass polls again and overwrites FPrets.
  std::vector<TPret> Prets;
  Prets.swap(FPrets);
  const std::uint64_t Passage = FNumeroPassage;

  bool Execute = ExecuterMinuteries();
  Execute |= ExecuterSurveillances(Passage, Prets);
  Execute |= ExecuterTaches();
  return Execute;
}

TBoucleEvenements* BoucleDefinie = nullptr;

}  // namespace

std::unique_ptr<TBoucleEvenements> CreerBouclePoll() { return std::make_unique<TBouclePoll>(); }

TBoucleEvenements& BoucleEvenements() {
  if (BoucleDefinie) return *BoucleDefinie;
  static std::unique_ptr<TBoucleEvenements> ParDefaut = CreerBouclePoll();
  return *ParDefaut;
}

void DefinirBoucleEvenements(TBoucleEvenements* Boucle) { BoucleDefinie = Boucle; }

}  // namespace grd
