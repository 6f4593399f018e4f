#include "ui/ihm/BoucleQt.h"

#include <poll.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "ui/ihm/Application.h"

namespace grd::ihm {
namespace {
namespace boucleqt_detail {

std::uint64_t Ajouter(std::uint64_t Ticks, std::uint64_t Delai) {
  return Delai > UINT64_MAX - Ticks ? UINT64_MAX : Ticks + Delai;
}

const QEvent::Type EvenementTaches = static_cast<QEvent::Type>(QEvent::registerEventType());

// How the loop works. The toolkit's loop does the waiting: each watch has a
// read and a write notifier, one single-shot timer is armed for the nearest
// deadline, and a posted call posts an event. When one of them fires from the
// toolkit (the main loop, a modal form's loop), a pass of ours runs what is
// due. ExecuterUneFois makes a pass of its own: it lets the toolkit deliver
// what is pending (windows stay alive during a synchronous wait), then looks
// by itself at the clock, the descriptors and the queue, exactly as the poll
// loop does, so that both loops answer the same way. A watch or a timer whose
// callback runs has its notifiers off meanwhile: nested passes leave it out.
class TBoucleQt final : public TBoucleEvenements {
 public:
  TBoucleQt();
  ~TBoucleQt() override;

  TIdSurveillance Surveiller(int Fd, unsigned Evenements, TRappelFd Rappel) override;
  void ModifierSurveillance(TIdSurveillance Id, unsigned Evenements) override;
  void ArreterSurveillance(TIdSurveillance Id) override;
  TIdMinuterie DemarrerMinuterie(std::uint64_t DelaiMs, bool Repeter, TTache Tache) override;
  void ArreterMinuterie(TIdMinuterie Id) override;
  void Poster(TTache Tache) override;
  bool ExecuterUneFois(bool Attendre) override;
  int Profondeur() const override { return FProfondeur; }

  void SurEvenementTaches();

 private:
  struct TSurveillance {
    TIdSurveillance Id = 0;
    int Fd = -1;
    unsigned Evenements = 0;
    TRappelFd Rappel;
    bool Active = true;
    bool EnCours = false;
    std::uint64_t DernierPassage = 0;
    std::unique_ptr<QSocketNotifier> Lecture, Ecriture;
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

  // A pass started by the toolkit: depth 1 when none of ours runs, else it
  // shares the depth of the pass that runs the toolkit.
  struct TPassageQt {
    TBoucleQt& B;
    bool Monte;
    explicit TPassageQt(TBoucleQt& B_) : B(B_), Monte(B_.FProfondeur == 0) {
      if (Monte) {
        B.Enterrer();
        ++B.FProfondeur;
      }
    }
    ~TPassageQt() {
      if (Monte) --B.FProfondeur;
    }
  };

  void MettreAJourNotifieurs(TSurveillance& S);
  void SurNotifieur(const std::shared_ptr<TSurveillance>& S);
  void ArmerReveil();
  bool ProchaineEcheance(std::uint64_t& Echeance) const;
  std::uint64_t NumeroTachesActuel();
  bool TachesEnAttente();
  bool ExecuterMinuteries();
  bool ExecuterSurveillance(const std::shared_ptr<TSurveillance>& S, std::uint64_t Passage, short Revenements);
  bool ExecuterSurveillances(std::uint64_t Passage);
  bool ExecuterTaches(std::uint64_t Limite);
  bool Etapes(std::uint64_t Passage, std::uint64_t Limite);
  void Enterrer() { FCimetiere.clear(); }
  template <class F>
  void Rapporter(F&& Action) {
    Proteger(nullptr, std::forward<F>(Action));
  }

  class TRecepteur final : public QObject {
   public:
    explicit TRecepteur(TBoucleQt& B) : FB(B) {}
    bool event(QEvent* E) override {
      if (E->type() != EvenementTaches) return QObject::event(E);
      FB.SurEvenementTaches();
      return true;
    }

   private:
    TBoucleQt& FB;
  };

  int FProfondeur = 0;
  std::uint64_t FExecutions = 0;  // callbacks run, whoever ran them
  std::uint64_t FDernierId = 0;
  std::uint64_t FNumeroPassage = 0;
  std::map<TIdSurveillance, std::shared_ptr<TSurveillance>> FSurveillances;
  std::map<TIdMinuterie, std::shared_ptr<TMinuterie>> FMinuteries;
  // Notifiers of stopped watches, deleted once no notifier signal can be on
  // the stack (deleting one inside its own signal is not allowed).
  std::vector<std::unique_ptr<QSocketNotifier>> FCimetiere;
  TRecepteur FRecepteur{*this};
  QTimer FReveil;

  std::mutex FVerrou;  // guards the three below
  std::deque<TTachePostee> FTaches;
  std::uint64_t FNumeroTache = 0;
  bool FEvenementPoste = false;
};

TBoucleQt::TBoucleQt() {
  FReveil.setSingleShot(true);
  FReveil.setTimerType(Qt::PreciseTimer);
  QObject::connect(&FReveil, &QTimer::timeout, [this] {
    TPassageQt P(*this);
    Rapporter([&] { ExecuterMinuteries(); });
    ArmerReveil();
  });
}

TBoucleQt::~TBoucleQt() {
  for (auto& [Id, S] : FSurveillances) S->Active = false;
  FSurveillances.clear();
  FCimetiere.clear();
}

void TBoucleQt::MettreAJourNotifieurs(TSurveillance& S) {
  const bool Libre = S.Active && !S.EnCours;
  if (S.Lecture) S.Lecture->setEnabled(Libre && (S.Evenements & EvtLecture));
  if (S.Ecriture) S.Ecriture->setEnabled(Libre && (S.Evenements & EvtEcriture));
}

TIdSurveillance TBoucleQt::Surveiller(int Fd, unsigned Evenements, TRappelFd Rappel) {
  auto S = std::make_shared<TSurveillance>();
  S->Id = ++FDernierId;
  S->Fd = Fd;
  S->Evenements = Evenements;
  S->Rappel = std::move(Rappel);
  // Both notifiers exist from the start, so that changing the events asked
  // for only switches them.
  S->Lecture = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Read);
  S->Ecriture = std::make_unique<QSocketNotifier>(Fd, QSocketNotifier::Write);
  std::weak_ptr<TSurveillance> Faible = S;
  for (QSocketNotifier* N : {S->Lecture.get(), S->Ecriture.get()})
    QObject::connect(N, &QSocketNotifier::activated, [this, Faible] {
      if (auto Forte = Faible.lock()) SurNotifieur(Forte);
    });
  MettreAJourNotifieurs(*S);
  FSurveillances.emplace(S->Id, S);
  return S->Id;
}

void TBoucleQt::ModifierSurveillance(TIdSurveillance Id, unsigned Evenements) {
  auto It = FSurveillances.find(Id);
  if (It == FSurveillances.end()) return;
  It->second->Evenements = Evenements;
  MettreAJourNotifieurs(*It->second);
}

void TBoucleQt::ArreterSurveillance(TIdSurveillance Id) {
  auto It = FSurveillances.find(Id);
  if (It == FSurveillances.end()) return;
  auto S = It->second;
  S->Active = false;
  FSurveillances.erase(It);
  for (auto* N : {&S->Lecture, &S->Ecriture})
    if (*N) {
      (*N)->setEnabled(false);
      FCimetiere.push_back(std::move(*N));
    }
}

TIdMinuterie TBoucleQt::DemarrerMinuterie(std::uint64_t DelaiMs, bool Repeter, TTache Tache) {
  auto M = std::make_shared<TMinuterie>();
  M->Id = ++FDernierId;
  M->Delai = DelaiMs;
  M->Echeance = Ajouter(NombreTicks(), DelaiMs);
  M->Repeter = Repeter;
  M->Tache = std::move(Tache);
  FMinuteries.emplace(M->Id, M);
  ArmerReveil();
  return M->Id;
}

void TBoucleQt::ArreterMinuterie(TIdMinuterie Id) {
  auto It = FMinuteries.find(Id);
  if (It == FMinuteries.end()) return;
  It->second->Active = false;
  FMinuteries.erase(It);
  ArmerReveil();
}

void TBoucleQt::Poster(TTache Tache) {
  bool Poster;
  {
    std::lock_guard<std::mutex> Verrou(FVerrou);
    FTaches.push_back({FNumeroTache++, std::move(Tache)});
    Poster = !FEvenementPoste;
    FEvenementPoste = true;
  }
  // Thread-safe, and it wakes a waiting loop.
  if (Poster) QCoreApplication::postEvent(&FRecepteur, new QEvent(EvenementTaches));
}

std::uint64_t TBoucleQt::NumeroTachesActuel() {
  std::lock_guard<std::mutex> Verrou(FVerrou);
  return FNumeroTache;
}

bool TBoucleQt::TachesEnAttente() {
  std::lock_guard<std::mutex> Verrou(FVerrou);
  return !FTaches.empty();
}

void TBoucleQt::SurEvenementTaches() {
  std::uint64_t Limite;
  {
    std::lock_guard<std::mutex> Verrou(FVerrou);
    FEvenementPoste = false;
    Limite = FNumeroTache;
  }
  TPassageQt P(*this);
  Rapporter([&] { ExecuterTaches(Limite); });
  // Calls left behind (a nested pass took the event's place, or a call
  // threw) get an event of their own.
  bool Reste;
  {
    std::lock_guard<std::mutex> Verrou(FVerrou);
    Reste = !FTaches.empty() && !FEvenementPoste;
    if (Reste) FEvenementPoste = true;
  }
  if (Reste) QCoreApplication::postEvent(&FRecepteur, new QEvent(EvenementTaches));
}

bool TBoucleQt::ProchaineEcheance(std::uint64_t& Echeance) const {
  bool Trouve = false;
  for (auto& [Id, M] : FMinuteries) {
    if (M->EnCours) continue;
    if (!Trouve || M->Echeance < Echeance) Echeance = M->Echeance;
    Trouve = true;
  }
  return Trouve;
}

void TBoucleQt::ArmerReveil() {
  std::uint64_t Echeance = 0;
  if (!ProchaineEcheance(Echeance)) {
    FReveil.stop();
    return;
  }
  const std::uint64_t Maintenant = NombreTicks();
  const std::uint64_t Delai = Echeance > Maintenant ? Echeance - Maintenant : 0;
  FReveil.start(static_cast<int>(std::min<std::uint64_t>(Delai, INT_MAX)));
}

bool TBoucleQt::ExecuterMinuteries() {
  const std::uint64_t Maintenant = NombreTicks();
  std::vector<std::shared_ptr<TMinuterie>> Dues;
  for (auto& [Id, M] : FMinuteries)
    if (!M->EnCours && M->Echeance <= Maintenant) Dues.push_back(M);
  if (Dues.empty()) return false;
  std::stable_sort(Dues.begin(), Dues.end(),
                   [](const auto& A, const auto& B) { return A->Echeance < B->Echeance; });
  bool Execute = false;
  for (auto& M : Dues) {
    if (!M->Active || M->EnCours || M->Echeance > Maintenant) continue;
    if (M->Repeter) {
      M->Echeance = Ajouter(NombreTicks(), M->Delai);
    } else {
      M->Active = false;
      FMinuteries.erase(M->Id);
    }
    struct TGarde {
      TBoucleQt& B;
      TMinuterie& M;
      ~TGarde() {
        M.EnCours = false;
        B.ArmerReveil();
      }
    } Garde{*this, *M};
    M->EnCours = true;
    ArmerReveil();
    Execute = true;
    ++FExecutions;
    M->Tache();
  }
  return Execute;
}

bool TBoucleQt::ExecuterSurveillance(const std::shared_ptr<TSurveillance>& S, std::uint64_t Passage,
                                     short Revenements) {
  if (!S->Active || S->EnCours || S->DernierPassage >= Passage) return false;
  unsigned Ev = 0;
  if ((Revenements & (POLLIN | POLLPRI)) && (S->Evenements & EvtLecture)) Ev |= EvtLecture;
  if ((Revenements & POLLOUT) && (S->Evenements & EvtEcriture)) Ev |= EvtEcriture;
  if (Revenements & (POLLERR | POLLHUP | POLLNVAL)) Ev |= EvtErreur;
  if (!Ev) return false;
  struct TGarde {
    TBoucleQt& B;
    std::shared_ptr<TSurveillance> S;
    ~TGarde() {
      S->EnCours = false;
      B.MettreAJourNotifieurs(*S);
    }
  } Garde{*this, S};
  S->EnCours = true;
  S->DernierPassage = Passage;
  MettreAJourNotifieurs(*S);
  ++FExecutions;
  S->Rappel(S->Fd, Ev);
  return true;
}

bool TBoucleQt::ExecuterSurveillances(std::uint64_t Passage) {
  std::vector<pollfd> Sondes;
  std::vector<std::shared_ptr<TSurveillance>> Sondees;
  for (auto& [Id, S] : FSurveillances) {
    if (S->EnCours) continue;
    short Ev = 0;
    if (S->Evenements & EvtLecture) Ev |= POLLIN;
    if (S->Evenements & EvtEcriture) Ev |= POLLOUT;
    Sondes.push_back({S->Fd, Ev, 0});
    Sondees.push_back(S);
  }
  if (Sondes.empty() || ::poll(Sondes.data(), Sondes.size(), 0) <= 0) return false;
  bool Execute = false;
  for (std::size_t I = 0; I < Sondes.size(); ++I)
    if (Sondes[I].revents) Execute |= ExecuterSurveillance(Sondees[I], Passage, Sondes[I].revents);
  return Execute;
}

void TBoucleQt::SurNotifieur(const std::shared_ptr<TSurveillance>& S) {
  if (!S->Active || S->EnCours) return;
  // The notifier tells that something is ready; poll says exactly what
  // (hang-up and errors included).
  pollfd Sonde{S->Fd, 0, 0};
  if (S->Evenements & EvtLecture) Sonde.events |= POLLIN;
  if (S->Evenements & EvtEcriture) Sonde.events |= POLLOUT;
  if (::poll(&Sonde, 1, 0) <= 0) return;
  TPassageQt P(*this);
  const std::uint64_t Passage = ++FNumeroPassage;
  Rapporter([&] { ExecuterSurveillance(S, Passage, Sonde.revents); });
}

bool TBoucleQt::ExecuterTaches(std::uint64_t Limite) {
  bool Execute = false;
  for (;;) {
    TTache Tache;
    {
      std::lock_guard<std::mutex> Verrou(FVerrou);
      if (FTaches.empty() || FTaches.front().Numero >= Limite) break;
      Tache = std::move(FTaches.front().Tache);
      FTaches.pop_front();
    }
    Execute = true;
    ++FExecutions;
    if (Tache) Tache();
  }
  return Execute;
}

bool TBoucleQt::Etapes(std::uint64_t Passage, std::uint64_t Limite) {
  bool Execute = ExecuterMinuteries();
  Execute |= ExecuterSurveillances(Passage);
  Execute |= ExecuterTaches(Limite);
  return Execute;
}

bool TBoucleQt::ExecuterUneFois(bool Attendre) {
  if (FProfondeur == 0) Enterrer();
  struct TNiveau {
    int& P;
    explicit TNiveau(int& P_) : P(P_) { ++P; }
    ~TNiveau() { --P; }
  } Niveau(FProfondeur);

  // What was posted before the pass began, and the readiness seen from here.
  const std::uint64_t Limite = NumeroTachesActuel();
  const std::uint64_t Passage = ++FNumeroPassage;
  // The toolkit's passes count as ours when they run anything of ours.
  const std::uint64_t Avant = FExecutions;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  bool Execute = FExecutions != Avant;
  Execute |= Etapes(Passage, Limite);
  if (Execute) return true;

  std::uint64_t Echeance = 0;
  // The second look: watches a notifier serves during the sleep get a later
  // number and are not served twice.
  const std::uint64_t Passage2 = ++FNumeroPassage;
  if (!TachesEnAttente() && !(ProchaineEcheance(Echeance) && Echeance <= NombreTicks())) {
    SignalerInactivite(FProfondeur);
    if (!Attendre) return false;
    bool Dormir = true;
    if (TachesEnAttente()) {
      Dormir = false;
    } else if (ProchaineEcheance(Echeance)) {
      if (Echeance <= NombreTicks()) {
        Dormir = false;
      } else if (auto* H = dynamic_cast<IHorlogeSautable*>(&Horloge()); H && H->SauterA(Echeance)) {
        Dormir = false;
      } else {
        ArmerReveil();
      }
    }
    if (Dormir) {
      const std::uint64_t AvantSommeil = FExecutions;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      Execute |= FExecutions != AvantSommeil;
    }
  }
  Execute |= Etapes(Passage2, NumeroTachesActuel());
  return Execute;
}

}  // namespace boucleqt_detail
}  // namespace

std::unique_ptr<TBoucleEvenements> CreerBoucleQt() { return std::make_unique<boucleqt_detail::TBoucleQt>(); }

}  // namespace grd::ihm
