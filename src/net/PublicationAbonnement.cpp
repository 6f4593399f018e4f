#include "net/PublicationAbonnement.h"

#include <algorithm>

#include "platform/Chaines.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNoeudEvenement)
GRD_DEFINIR_CLASSE(TPublisher)

namespace {

// The highest index of the path actually given.
Integer Borner(const std::vector<std::string>& Chemin, Integer High) {
  const Integer Dernier = static_cast<Integer>(Chemin.size()) - 1;
  return std::max(-1, std::min(High, Dernier));
}

bool EstAbonne(const TNoeudEvenement& Noeud, const TypeCallbackNotification& c) {
  for (const auto& a : Noeud.Abonnes())
    if (a.Code == c.Code && a.Donnee == c.Donnee) return true;
  return false;
}

}  // namespace

// ---- Nodes

TNoeudEvenement::TNoeudEvenement(std::string Segment, TNoeudEvenement* Parent)
    : FSegment(std::move(Segment)),
      FParent(Parent),
      FProfondeur(Parent ? Parent->FProfondeur + 1 : 0),
      FCleRapide(CalculerCleRapide(FSegment)) {}

Cardinal TNoeudEvenement::CalculerCleRapide(const std::string& Segment) {
  const std::u16string u = VersUtf16(Segment);
  const std::size_t L = u.size();
  auto Unite = [&](std::size_t DepuisFin) -> Cardinal { return L >= DepuisFin ? Cardinal(u[L - DepuisFin]) : 0; };
  return (Cardinal(L) << 24) + Unite(1) + (Unite(2) << 8) + (Unite(3) << 16);
}

TNoeudEvenement* TNoeudEvenement::ChercherEnfant(const std::string& Segment, Cardinal Cle) const {
  for (const auto& e : FEnfants)
    if (e->FCleRapide == Cle && e->FSegment == Segment) return e.get();
  return nullptr;
}

// ---- Publisher

TPublisher::TPublisher() : FRacine(std::make_unique<TNoeudEvenement>(std::string(), nullptr)) {}
TPublisher::~TPublisher() = default;

TNoeudEvenement* TPublisher::Chercher(const std::vector<std::string>& Chemin, Integer High) const {
  High = Borner(Chemin, High);
  TNoeudEvenement* Noeud = FRacine.get();
  while (Noeud->Profondeur() <= High) {
    const std::string& Segment = Chemin[static_cast<std::size_t>(Noeud->Profondeur())];
    TNoeudEvenement* Enfant = Noeud->ChercherEnfant(Segment, TNoeudEvenement::CalculerCleRapide(Segment));
    if (!Enfant) break;
    Noeud = Enfant;
  }
  return Noeud;
}

bool TPublisher::Abonner(const std::vector<std::string>& Chemin, Integer High, TCodeNotification Callback,
                         void* Donnee) {
  High = Borner(Chemin, High);
  // Refused before any node is made, so that a refusal changes nothing.
  TNoeudEvenement* Noeud = Chercher(Chemin, High);
  if (Noeud->Profondeur() == High + 1)
    for (const auto& a : Noeud->FAbonnes)
      if (a.Code == Callback) return false;
  while (Noeud->Profondeur() <= High) {
    auto Enfant =
        std::make_unique<TNoeudEvenement>(Chemin[static_cast<std::size_t>(Noeud->Profondeur())], Noeud);
    Noeud->FEnfants.push_back(std::move(Enfant));
    Noeud = Noeud->FEnfants.back().get();
  }
  Noeud->FAbonnes.push_back({Callback, Donnee});
  return true;
}

bool TPublisher::AbonnerATout(TCodeNotification Callback, void* Donnee) {
  return Abonner({}, -1, Callback, Donnee);
}

bool TPublisher::Desabonner(const std::vector<std::string>& Chemin, Integer High, TCodeNotification Callback,
                            void* /*Donnee*/) {
  TNoeudEvenement* Noeud = Chercher(Chemin, High);
  auto& Abonnes = Noeud->FAbonnes;
  auto i = std::find_if(Abonnes.begin(), Abonnes.end(), [&](const auto& a) { return a.Code == Callback; });
  if (i == Abonnes.end()) return false;
  Abonnes.erase(i);
  Elaguer(Noeud);
  return true;
}

void TPublisher::Elaguer(TNoeudEvenement* Noeud) {
  while (Noeud->FParent && Noeud->FEnfants.empty() && Noeud->FAbonnes.empty()) {
    TNoeudEvenement* Parent = Noeud->FParent;
    auto& Freres = Parent->FEnfants;
    auto i = std::find_if(Freres.begin(), Freres.end(), [&](const auto& e) { return e.get() == Noeud; });
    if (i == Freres.end()) break;
    std::unique_ptr<TNoeudEvenement> Retire = std::move(*i);
    Freres.erase(i);
    // A publication may be walking through it: keep it until that ends.
    if (FPublications > 0) FNoeudsElagues.push_back(std::move(Retire));
    Noeud = Parent;
  }
}

void TPublisher::Publier(const std::vector<std::string>& CheminDonne, Integer High, void* Parametres) {
  // Our own copy: a subscriber may change the caller's array.
  const std::vector<std::string> Chemin = CheminDonne;
  High = Borner(Chemin, High);
  TNoeudEvenement* Noeud = Chercher(Chemin, High);

  struct TGardePublication {
    TPublisher& Publieur;
    explicit TGardePublication(TPublisher& p) : Publieur(p) { ++Publieur.FPublications; }
    ~TGardePublication() {
      if (--Publieur.FPublications == 0) Publieur.FNoeudsElagues.clear();
    }
  } Garde(*this);

  for (; Noeud; Noeud = Noeud->FParent) {
    if (Noeud->FAbonnes.empty()) continue;
    const std::vector<std::string> Reste(Chemin.begin() + Noeud->Profondeur(), Chemin.begin() + (High + 1));
    const Integer HighReste = static_cast<Integer>(Reste.size()) - 1;
    const std::vector<TypeCallbackNotification> Abonnes = Noeud->FAbonnes;
    for (const auto& a : Abonnes)
      if (EstAbonne(*Noeud, a)) a.Code(a.Donnee, this, Reste, HighReste, Parametres);
  }
}

void TPublisher::DesabonnerTout() {
  std::vector<TNoeudEvenement*> APasser{FRacine.get()};
  while (!APasser.empty()) {
    TNoeudEvenement* n = APasser.back();
    APasser.pop_back();
    n->FAbonnes.clear();
    for (const auto& e : n->FEnfants) APasser.push_back(e.get());
  }
}

}  // namespace grd
