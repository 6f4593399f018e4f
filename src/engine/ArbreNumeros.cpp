#include "engine/ArbreNumeros.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace grd {

namespace {
namespace arbre_numeros_detail {
// A node that fell below this many entries is merged with a neighbour, or
// takes entries from it.
constexpr std::uint32_t MinimumFeuille = TArbreNumeros::CapaciteFeuille / 4;
constexpr std::uint32_t MinimumInterne = TArbreNumeros::CapaciteInterne / 4;
// Bulk building fills nodes to about seven eighths, so that the first adds
// do not split them all.
constexpr std::uint32_t RemplissageFeuille = TArbreNumeros::CapaciteFeuille - TArbreNumeros::CapaciteFeuille / 8;
constexpr std::uint32_t RemplissageInterne = TArbreNumeros::CapaciteInterne - TArbreNumeros::CapaciteInterne / 8;
}  // namespace arbre_numeros_detail
}  // namespace

TArbreNumeros::~TArbreNumeros() {
  if (Racine) Relacher(Racine);
}

TArbreNumeros::TArbreNumeros(const TArbreNumeros& Autre) : Racine(Autre.Racine), Nombre(Autre.Nombre) {
  if (Racine) Retenir(Racine);
}

TArbreNumeros& TArbreNumeros::operator=(const TArbreNumeros& Autre) {
  if (this != &Autre) {
    TArbreNumeros Copie(Autre);
    swap(Copie);
  }
  return *this;
}

TArbreNumeros::TArbreNumeros(TArbreNumeros&& Autre) noexcept
    : Racine(std::exchange(Autre.Racine, nullptr)), Nombre(std::exchange(Autre.Nombre, 0)) {
  Autre.Oublier();
}

TArbreNumeros& TArbreNumeros::operator=(TArbreNumeros&& Autre) noexcept {
  if (this != &Autre) {
    TArbreNumeros Pris(std::move(Autre));
    swap(Pris);
  }
  return *this;
}

void TArbreNumeros::swap(TArbreNumeros& Autre) noexcept {
  std::swap(Racine, Autre.Racine);
  std::swap(Nombre, Autre.Nombre);
  Oublier();
  Autre.Oublier();
}

void TArbreNumeros::Relacher(TNoeud* n) {
  if (n->Refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (n->Feuille) {
    delete CommeFeuille(n);
    return;
  }
  TInterne* I = CommeInterne(n);
  for (std::uint32_t i = 0; i < I->NombreEntrees; ++i) Relacher(I->Enfants[i]);
  delete I;
}

TArbreNumeros::TNoeud* TArbreNumeros::Propre(TNoeud* n) {
  if (n->Refs.load(std::memory_order_acquire) == 1) return n;
  TNoeud* Copie;
  if (n->Feuille) {
    const TFeuille* F = CommeFeuille(n);
    auto* C = new TFeuille;
    C->NombreEntrees = F->NombreEntrees;
    std::memcpy(C->Numeros, F->Numeros, F->NombreEntrees * sizeof(Cardinal));
    std::memcpy(C->Clefs, F->Clefs, F->NombreEntrees * sizeof(std::uint64_t));
    Copie = C;
  } else {
    const TInterne* I = CommeInterne(n);
    auto* C = new TInterne;
    C->Feuille = false;
    C->NombreEntrees = I->NombreEntrees;
    std::memcpy(C->Comptes, I->Comptes, I->NombreEntrees * sizeof(Cardinal));
    std::memcpy(C->Premiers, I->Premiers, I->NombreEntrees * sizeof(Cardinal));
    std::memcpy(C->PremieresClefs, I->PremieresClefs, I->NombreEntrees * sizeof(std::uint64_t));
    std::memcpy(C->Enfants, I->Enfants, I->NombreEntrees * sizeof(TNoeud*));
    for (std::uint32_t i = 0; i < I->NombreEntrees; ++i) Retenir(I->Enfants[i]);
    Copie = C;
  }
  Relacher(n);
  return Copie;
}

Cardinal TArbreNumeros::Premier(const TNoeud* n) {
  return n->Feuille ? CommeFeuille(n)->Numeros[0] : CommeInterne(n)->Premiers[0];
}

std::uint64_t TArbreNumeros::PremiereClef(const TNoeud* n) {
  return n->Feuille ? CommeFeuille(n)->Clefs[0] : CommeInterne(n)->PremieresClefs[0];
}

Cardinal TArbreNumeros::CompteDe(const TNoeud* n) {
  if (n->Feuille) return n->NombreEntrees;
  const TInterne* I = CommeInterne(n);
  Cardinal Total = 0;
  for (std::uint32_t i = 0; i < I->NombreEntrees; ++i) Total += I->Comptes[i];
  return Total;
}

void TArbreNumeros::Placer(TDoigt& D, Cardinal Position) const {
  if (D.Feuille && D.Parent) {
    // A walk leaving its leaf: the next (or previous) leaves of the same
    // parent first.
    const TInterne* P = D.Parent;
    if (Position >= D.Debut) {
      Cardinal Debut = D.Debut + P->Comptes[D.Indice];
      for (std::uint32_t i = D.Indice + 1; i < P->NombreEntrees; ++i) {
        if (Position - Debut < P->Comptes[i]) {
          D = {CommeFeuille(P->Enfants[i]), Debut, P, i};
          return;
        }
        Debut += P->Comptes[i];
      }
    } else {
      Cardinal Debut = D.Debut;
      for (std::uint32_t i = D.Indice; i-- > 0;) {
        Debut -= P->Comptes[i];
        if (Position >= Debut) {
          D = {CommeFeuille(P->Enfants[i]), Debut, P, i};
          return;
        }
      }
    }
  }
  const TNoeud* n = Racine;
  Cardinal Debut = 0;
  Cardinal Reste = Position;
  const TInterne* Parent = nullptr;
  std::uint32_t Indice = 0;
  while (!n->Feuille) {
    const TInterne* I = CommeInterne(n);
    std::uint32_t i = 0;
    while (i + 1 < I->NombreEntrees && Reste >= I->Comptes[i]) {
      Reste -= I->Comptes[i];
      Debut += I->Comptes[i];
      ++i;
    }
    Parent = I;
    Indice = i;
    n = I->Enfants[i];
  }
  D = {CommeFeuille(n), Debut, Parent, Indice};
}

TArbreNumeros::TNoeud* TArbreNumeros::InsererDans(TNoeud* n, Cardinal Position, Cardinal Numero,
                                                  std::uint64_t Clef) {
  if (n->Feuille) {
    TFeuille* F = CommeFeuille(n);
    std::memmove(F->Numeros + Position + 1, F->Numeros + Position, (F->NombreEntrees - Position) * sizeof(Cardinal));
    std::memmove(F->Clefs + Position + 1, F->Clefs + Position, (F->NombreEntrees - Position) * sizeof(std::uint64_t));
    F->Numeros[Position] = Numero;
    F->Clefs[Position] = Clef;
    if (++F->NombreEntrees <= CapaciteFeuille) return nullptr;
    auto* Droite = new TFeuille;
    const std::uint32_t Gauche = F->NombreEntrees / 2;
    Droite->NombreEntrees = F->NombreEntrees - Gauche;
    std::memcpy(Droite->Numeros, F->Numeros + Gauche, Droite->NombreEntrees * sizeof(Cardinal));
    std::memcpy(Droite->Clefs, F->Clefs + Gauche, Droite->NombreEntrees * sizeof(std::uint64_t));
    F->NombreEntrees = Gauche;
    return Droite;
  }
  TInterne* I = CommeInterne(n);
  // The child holding Position; the end of a child is written into it.
  std::uint32_t i = 0;
  Cardinal Reste = Position;
  while (i + 1 < I->NombreEntrees && Reste > I->Comptes[i]) {
    Reste -= I->Comptes[i];
    ++i;
  }
  TNoeud* Enfant = Propre(I->Enfants[i]);
  I->Enfants[i] = Enfant;
  TNoeud* Nouveau = InsererDans(Enfant, Reste, Numero, Clef);
  I->Premiers[i] = Premier(Enfant);
  I->PremieresClefs[i] = PremiereClef(Enfant);
  if (!Nouveau) {
    ++I->Comptes[i];
    return nullptr;
  }
  I->Comptes[i] = CompteDe(Enfant);
  const std::uint32_t Suite = I->NombreEntrees - i - 1;
  std::memmove(I->Comptes + i + 2, I->Comptes + i + 1, Suite * sizeof(Cardinal));
  std::memmove(I->Premiers + i + 2, I->Premiers + i + 1, Suite * sizeof(Cardinal));
  std::memmove(I->PremieresClefs + i + 2, I->PremieresClefs + i + 1, Suite * sizeof(std::uint64_t));
  std::memmove(I->Enfants + i + 2, I->Enfants + i + 1, Suite * sizeof(TNoeud*));
  I->Comptes[i + 1] = CompteDe(Nouveau);
  I->Premiers[i + 1] = Premier(Nouveau);
  I->PremieresClefs[i + 1] = PremiereClef(Nouveau);
  I->Enfants[i + 1] = Nouveau;
  if (++I->NombreEntrees <= CapaciteInterne) return nullptr;
  auto* Droite = new TInterne;
  Droite->Feuille = false;
  const std::uint32_t Gauche = I->NombreEntrees / 2;
  Droite->NombreEntrees = I->NombreEntrees - Gauche;
  std::memcpy(Droite->Comptes, I->Comptes + Gauche, Droite->NombreEntrees * sizeof(Cardinal));
  std::memcpy(Droite->Premiers, I->Premiers + Gauche, Droite->NombreEntrees * sizeof(Cardinal));
  std::memcpy(Droite->PremieresClefs, I->PremieresClefs + Gauche, Droite->NombreEntrees * sizeof(std::uint64_t));
  std::memcpy(Droite->Enfants, I->Enfants + Gauche, Droite->NombreEntrees * sizeof(TNoeud*));
  I->NombreEntrees = Gauche;
  return Droite;
}

void TArbreNumeros::Inserer(Cardinal Position, Cardinal Numero, std::uint64_t Clef) {
  Oublier();
  if (Position > Nombre) Position = Nombre;
  if (!Racine) Racine = new TFeuille;
  Racine = Propre(Racine);
  TNoeud* Nouveau = InsererDans(Racine, Position, Numero, Clef);
  if (Nouveau) {
    auto* R = new TInterne;
    R->Feuille = false;
    R->NombreEntrees = 2;
    R->Enfants[0] = Racine;
    R->Enfants[1] = Nouveau;
    R->Comptes[0] = CompteDe(Racine);
    R->Comptes[1] = CompteDe(Nouveau);
    R->Premiers[0] = Premier(Racine);
    R->Premiers[1] = Premier(Nouveau);
    R->PremieresClefs[0] = PremiereClef(Racine);
    R->PremieresClefs[1] = PremiereClef(Nouveau);
    Racine = R;
  }
  ++Nombre;
}

void TArbreNumeros::Equilibrer(TInterne* Parent, std::uint32_t i) {
  if (Parent->NombreEntrees < 2) return;
  TNoeud* Enfant = Parent->Enfants[i];
  const std::uint32_t Minimum =
      Enfant->Feuille ? arbre_numeros_detail::MinimumFeuille : arbre_numeros_detail::MinimumInterne;
  if (Enfant->NombreEntrees >= Minimum) return;
  // Left and right of the pair to even out.
  const std::uint32_t g = i + 1 < Parent->NombreEntrees ? i : i - 1;
  TNoeud* G = Propre(Parent->Enfants[g]);
  Parent->Enfants[g] = G;
  TNoeud* D = Propre(Parent->Enfants[g + 1]);
  Parent->Enfants[g + 1] = D;
  const std::uint32_t Capacite = G->Feuille ? CapaciteFeuille : CapaciteInterne;
  const std::uint32_t Total = G->NombreEntrees + D->NombreEntrees;
  if (G->Feuille) {
    TFeuille* FG = CommeFeuille(G);
    TFeuille* FD = CommeFeuille(D);
    if (Total <= Capacite) {
      std::memcpy(FG->Numeros + FG->NombreEntrees, FD->Numeros, FD->NombreEntrees * sizeof(Cardinal));
      std::memcpy(FG->Clefs + FG->NombreEntrees, FD->Clefs, FD->NombreEntrees * sizeof(std::uint64_t));
      FG->NombreEntrees = Total;
      FD->NombreEntrees = 0;
    } else {
      // Evens the two out: the left one keeps half.
      const std::uint32_t NouveauGauche = Total / 2;
      if (FG->NombreEntrees < NouveauGauche) {
        const std::uint32_t k = NouveauGauche - FG->NombreEntrees;
        std::memcpy(FG->Numeros + FG->NombreEntrees, FD->Numeros, k * sizeof(Cardinal));
        std::memmove(FD->Numeros, FD->Numeros + k, (FD->NombreEntrees - k) * sizeof(Cardinal));
        std::memcpy(FG->Clefs + FG->NombreEntrees, FD->Clefs, k * sizeof(std::uint64_t));
        std::memmove(FD->Clefs, FD->Clefs + k, (FD->NombreEntrees - k) * sizeof(std::uint64_t));
      } else {
        const std::uint32_t k = FG->NombreEntrees - NouveauGauche;
        std::memmove(FD->Numeros + k, FD->Numeros, FD->NombreEntrees * sizeof(Cardinal));
        std::memcpy(FD->Numeros, FG->Numeros + NouveauGauche, k * sizeof(Cardinal));
        std::memmove(FD->Clefs + k, FD->Clefs, FD->NombreEntrees * sizeof(std::uint64_t));
        std::memcpy(FD->Clefs, FG->Clefs + NouveauGauche, k * sizeof(std::uint64_t));
      }
      FG->NombreEntrees = NouveauGauche;
      FD->NombreEntrees = Total - NouveauGauche;
    }
  } else {
    TInterne* IG = CommeInterne(G);
    TInterne* ID = CommeInterne(D);
    const auto Deplacer = [](TInterne* De, std::uint32_t Depuis, TInterne* Vers, std::uint32_t A, std::uint32_t k) {
      std::memmove(Vers->Comptes + A, De->Comptes + Depuis, k * sizeof(Cardinal));
      std::memmove(Vers->Premiers + A, De->Premiers + Depuis, k * sizeof(Cardinal));
      std::memmove(Vers->PremieresClefs + A, De->PremieresClefs + Depuis, k * sizeof(std::uint64_t));
      std::memmove(Vers->Enfants + A, De->Enfants + Depuis, k * sizeof(TNoeud*));
    };
    if (Total <= Capacite) {
      Deplacer(ID, 0, IG, IG->NombreEntrees, ID->NombreEntrees);
      IG->NombreEntrees = Total;
      ID->NombreEntrees = 0;
    } else {
      const std::uint32_t NouveauGauche = Total / 2;
      if (IG->NombreEntrees < NouveauGauche) {
        const std::uint32_t k = NouveauGauche - IG->NombreEntrees;
        Deplacer(ID, 0, IG, IG->NombreEntrees, k);
        Deplacer(ID, k, ID, 0, ID->NombreEntrees - k);
      } else {
        const std::uint32_t k = IG->NombreEntrees - NouveauGauche;
        Deplacer(ID, 0, ID, k, ID->NombreEntrees);
        Deplacer(IG, NouveauGauche, ID, 0, k);
      }
      IG->NombreEntrees = NouveauGauche;
      ID->NombreEntrees = Total - NouveauGauche;
    }
  }
  Parent->Comptes[g] = CompteDe(G);
  Parent->Premiers[g] = Premier(G);
  Parent->PremieresClefs[g] = PremiereClef(G);
  if (D->NombreEntrees == 0) {
    // D's children (if any) now belong to G: free the emptied shell alone.
    if (D->Feuille)
      delete CommeFeuille(D);
    else
      delete CommeInterne(D);
    const std::uint32_t Suite = Parent->NombreEntrees - g - 2;
    std::memmove(Parent->Comptes + g + 1, Parent->Comptes + g + 2, Suite * sizeof(Cardinal));
    std::memmove(Parent->Premiers + g + 1, Parent->Premiers + g + 2, Suite * sizeof(Cardinal));
    std::memmove(Parent->PremieresClefs + g + 1, Parent->PremieresClefs + g + 2, Suite * sizeof(std::uint64_t));
    std::memmove(Parent->Enfants + g + 1, Parent->Enfants + g + 2, Suite * sizeof(TNoeud*));
    --Parent->NombreEntrees;
  } else {
    Parent->Comptes[g + 1] = CompteDe(D);
    Parent->Premiers[g + 1] = Premier(D);
    Parent->PremieresClefs[g + 1] = PremiereClef(D);
  }
}

void TArbreNumeros::RetirerDans(TNoeud* n, Cardinal Position) {
  if (n->Feuille) {
    TFeuille* F = CommeFeuille(n);
    std::memmove(F->Numeros + Position, F->Numeros + Position + 1, (F->NombreEntrees - Position - 1) * sizeof(Cardinal));
    std::memmove(F->Clefs + Position, F->Clefs + Position + 1,
                 (F->NombreEntrees - Position - 1) * sizeof(std::uint64_t));
    --F->NombreEntrees;
    return;
  }
  TInterne* I = CommeInterne(n);
  std::uint32_t i = 0;
  Cardinal Reste = Position;
  while (i + 1 < I->NombreEntrees && Reste >= I->Comptes[i]) {
    Reste -= I->Comptes[i];
    ++i;
  }
  TNoeud* Enfant = Propre(I->Enfants[i]);
  I->Enfants[i] = Enfant;
  RetirerDans(Enfant, Reste);
  --I->Comptes[i];
  if (I->Comptes[i] == 0) {
    Relacher(Enfant);
    const std::uint32_t Suite = I->NombreEntrees - i - 1;
    std::memmove(I->Comptes + i, I->Comptes + i + 1, Suite * sizeof(Cardinal));
    std::memmove(I->Premiers + i, I->Premiers + i + 1, Suite * sizeof(Cardinal));
    std::memmove(I->PremieresClefs + i, I->PremieresClefs + i + 1, Suite * sizeof(std::uint64_t));
    std::memmove(I->Enfants + i, I->Enfants + i + 1, Suite * sizeof(TNoeud*));
    --I->NombreEntrees;
    return;
  }
  I->Premiers[i] = Premier(Enfant);
  I->PremieresClefs[i] = PremiereClef(Enfant);
  Equilibrer(I, i);
}

void TArbreNumeros::Retirer(Cardinal Position) {
  if (Position >= Nombre) return;
  Oublier();
  Racine = Propre(Racine);
  RetirerDans(Racine, Position);
  --Nombre;
  if (Nombre == 0) {
    Relacher(Racine);
    Racine = nullptr;
    return;
  }
  // A root left with one child gives way to it.
  // A root left with one child gives way to it (the child inherits the
  // root's reference; a shared root is copied first, so that only a shell of
  // this tree's own is freed).
  while (!Racine->Feuille && Racine->NombreEntrees == 1) {
    TInterne* Ancienne = CommeInterne(Propre(Racine));
    Racine = Ancienne->Enfants[0];
    delete Ancienne;
  }
}

void TArbreNumeros::Vider() {
  Oublier();
  if (Racine) Relacher(Racine);
  Racine = nullptr;
  Nombre = 0;
}

void TArbreNumeros::Construire(const std::vector<Cardinal>& Numeros) {
  Construire(Numeros, std::vector<std::uint64_t>(Numeros.size(), 0));
}

void TArbreNumeros::Construire(const std::vector<Cardinal>& Numeros, const std::vector<std::uint64_t>& Clefs) {
  Vider();
  if (Numeros.empty()) return;
  std::vector<TNoeud*> Niveau;
  Niveau.reserve(Numeros.size() / arbre_numeros_detail::RemplissageFeuille + 2);
  const std::size_t n = Numeros.size();
  // Nodes of a level share out the entries evenly, each at most the fill.
  const auto Partager = [](std::size_t Total, std::size_t Indice, std::size_t Parts) {
    return Total * (Indice + 1) / Parts - Total * Indice / Parts;
  };
  std::size_t Parts = (n + arbre_numeros_detail::RemplissageFeuille - 1) / arbre_numeros_detail::RemplissageFeuille;
  std::size_t Lu = 0;
  for (std::size_t p = 0; p < Parts; ++p) {
    auto* F = new TFeuille;
    const auto k = static_cast<std::uint32_t>(Partager(n, p, Parts));
    std::memcpy(F->Numeros, Numeros.data() + Lu, k * sizeof(Cardinal));
    for (std::uint32_t j = 0; j < k; ++j) F->Clefs[j] = Lu + j < Clefs.size() ? Clefs[Lu + j] : 0;
    F->NombreEntrees = k;
    Lu += k;
    Niveau.push_back(F);
  }
  while (Niveau.size() > 1) {
    std::vector<TNoeud*> Dessus;
    const std::size_t m = Niveau.size();
    Parts = (m + arbre_numeros_detail::RemplissageInterne - 1) / arbre_numeros_detail::RemplissageInterne;
    std::size_t Pris = 0;
    for (std::size_t p = 0; p < Parts; ++p) {
      auto* I = new TInterne;
      I->Feuille = false;
      const auto k = static_cast<std::uint32_t>(Partager(m, p, Parts));
      for (std::uint32_t j = 0; j < k; ++j) {
        TNoeud* Enfant = Niveau[Pris + j];
        I->Enfants[j] = Enfant;
        I->Comptes[j] = CompteDe(Enfant);
        I->Premiers[j] = Premier(Enfant);
        I->PremieresClefs[j] = PremiereClef(Enfant);
      }
      I->NombreEntrees = k;
      Pris += k;
      Dessus.push_back(I);
    }
    Niveau.swap(Dessus);
  }
  Racine = Niveau.front();
  Nombre = static_cast<Cardinal>(n);
}

template <class TVisite>
void TArbreNumeros::ParcourirFeuilles(TVisite&& Visiter) const {
  if (!Racine) return;
  // Depth-first, left to right, with an explicit stack (the depth is small).
  struct TCadre {
    const TInterne* Noeud;
    std::uint32_t Suivant;
  };
  std::vector<TCadre> Pile;
  const TNoeud* n = Racine;
  for (;;) {
    while (!n->Feuille) {
      Pile.push_back({CommeInterne(n), 1});
      n = CommeInterne(n)->Enfants[0];
    }
    Visiter(*CommeFeuille(n));
    while (!Pile.empty() && Pile.back().Suivant >= Pile.back().Noeud->NombreEntrees) Pile.pop_back();
    if (Pile.empty()) return;
    n = Pile.back().Noeud->Enfants[Pile.back().Suivant++];
  }
}

void TArbreNumeros::Lister(std::vector<Cardinal>& Liste) const {
  Liste.reserve(Liste.size() + Nombre);
  ParcourirFeuilles(
      [&Liste](const TFeuille& F) { Liste.insert(Liste.end(), F.Numeros, F.Numeros + F.NombreEntrees); });
}

void TArbreNumeros::ListerClefs(std::vector<std::uint64_t>& Clefs) const {
  Clefs.reserve(Clefs.size() + Nombre);
  ParcourirFeuilles([&Clefs](const TFeuille& F) { Clefs.insert(Clefs.end(), F.Clefs, F.Clefs + F.NombreEntrees); });
}

Cardinal TArbreNumeros::PositionParParcours(Cardinal Numero) const {
  std::vector<Cardinal> Tous;
  Lister(Tous);
  const auto Trouve = std::find(Tous.begin(), Tous.end(), Numero);
  return static_cast<Cardinal>(Trouve - Tous.begin());
}

bool TArbreNumeros::CoherentSous(const TNoeud* n, Cardinal& Compte, int& Profondeur) {
  if (n->NombreEntrees == 0) return false;
  if (n->Feuille) {
    if (n->NombreEntrees > CapaciteFeuille) return false;
    Compte = n->NombreEntrees;
    Profondeur = 0;
    return true;
  }
  const TInterne* I = CommeInterne(n);
  if (I->NombreEntrees > CapaciteInterne) return false;
  Compte = 0;
  int ProfondeurEnfants = -1;
  for (std::uint32_t i = 0; i < I->NombreEntrees; ++i) {
    Cardinal c = 0;
    int p = 0;
    if (!CoherentSous(I->Enfants[i], c, p)) return false;
    if (c != I->Comptes[i] || Premier(I->Enfants[i]) != I->Premiers[i] ||
        PremiereClef(I->Enfants[i]) != I->PremieresClefs[i])
      return false;
    if (ProfondeurEnfants >= 0 && p != ProfondeurEnfants) return false;
    ProfondeurEnfants = p;
    Compte += c;
  }
  Profondeur = ProfondeurEnfants + 1;
  return true;
}

bool TArbreNumeros::Coherent() const {
  if (!Racine) return Nombre == 0;
  Cardinal Compte = 0;
  int Profondeur = 0;
  return CoherentSous(Racine, Compte, Profondeur) && Compte == Nombre;
}

}  // namespace grd
