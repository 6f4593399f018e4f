#include "engine/IndexXi.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>

namespace grd {

// ---------------------------------------------------------------------------
// TIndexXi

TIndexXi::~TIndexXi() = default;

Integer TIndexXi::NumeroCle() const { return 0; }
bool TIndexXi::AccepterAjout(Cardinal, const void*) { return true; }
void TIndexXi::Ajouter(Cardinal) {}
bool TIndexXi::AccepterModification(Cardinal, const void*, const void*) { return true; }
void TIndexXi::Modifier(Cardinal) {}
bool TIndexXi::PreparerSuppression(Cardinal, const void*) { return true; }
void TIndexXi::Supprimer(Cardinal) {}
void TIndexXi::MemoriserPosition(Cardinal) {}
bool TIndexXi::EgalTrouve() const { return false; }
void TIndexXi::DebutChargementEnMasse() {}
void TIndexXi::FinChargementEnMasse() {}

// ---------------------------------------------------------------------------
// TIndexCreation: position p holds the p-th number not in the free set.

std::unique_ptr<TIndexXi> TIndexCreation::Photographier() { return nullptr; }
void TIndexCreation::Restaurer(TIndexXi&) {}
Integer TIndexCreation::Comparer(const void*, const void*) const { return 0; }

std::unique_ptr<TIndexXi> TIndexCreation::CopierPour(TXi& AutreTable) const {
  return std::make_unique<TIndexCreation>(AutreTable);
}

Cardinal TIndexCreation::NumeroALaPosition(Cardinal Position) {
  const TXi& T = Table();
  if (Position == 0 || Position > T.NombreArticles()) return 0;
  // Free number i (0-based) has Libres[i] - i - 1 live numbers below it, a
  // non-decreasing count: the free numbers below the answer are those whose
  // count is below Position.
  const std::vector<Cardinal>& Libres = T.NumerosLibres();
  std::size_t Bas = 0;
  std::size_t Haut = Libres.size();
  while (Bas < Haut) {
    const std::size_t Milieu = Bas + (Haut - Bas) / 2;
    if (Libres[Milieu] - Milieu <= Position)
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  return Position + static_cast<Cardinal>(Bas);
}

Cardinal TIndexCreation::PositionDeNumero(Cardinal Numero) {
  const TXi& T = Table();
  if (!T.Existe(Numero)) return 0;
  const std::vector<Cardinal>& Libres = T.NumerosLibres();
  return Numero - static_cast<Cardinal>(std::lower_bound(Libres.begin(), Libres.end(), Numero) - Libres.begin());
}

Cardinal TIndexCreation::Rechercher(const void*, Cardinal Numero) {
  const TXi& T = Table();
  if (Numero == 0) return 1;
  const std::vector<Cardinal>& Libres = T.NumerosLibres();
  const Cardinal Dessous = std::min(Numero - 1, T.PlusGrandNumero());
  const auto LibresDessous =
      static_cast<Cardinal>(std::lower_bound(Libres.begin(), Libres.end(), Numero) - Libres.begin());
  return Dessous - LibresDessous + 1;
}

void TIndexCreation::ListerNumeros(TListeCardinal& Liste) {
  const TXi& T = Table();
  const std::vector<Cardinal>& Libres = T.NumerosLibres();
  std::vector<Cardinal> Numeros;
  Numeros.reserve(T.NombreArticles());
  std::size_t Libre = 0;
  for (Cardinal n = 1; n <= T.PlusGrandNumero(); ++n) {
    if (Libre < Libres.size() && Libres[Libre] == n) {
      ++Libre;
      continue;
    }
    Numeros.push_back(n);
  }
  Liste.AddArray(std::span<const Cardinal>(Numeros));
}

void TIndexCreation::Vider() {}

// ---------------------------------------------------------------------------
// TIndexComparaison

const void* TIndexComparaison::Enregistrement(Cardinal Numero) const { return Table().AdresseInterne(Numero); }

Integer TIndexComparaison::ComparerAvecArticle(const void* Article, Cardinal Numero, Cardinal Autre) const {
  const Integer c = Comparer(Article, Enregistrement(Autre));
  if (c != 0) return c < 0 ? -1 : 1;
  return Numero < Autre ? -1 : (Numero > Autre ? 1 : 0);
}

bool TIndexComparaison::AvantNumeros(Cardinal A, Cardinal B) const {
  return ComparerAvecArticle(Enregistrement(A), A, B) < 0;
}

std::size_t TIndexComparaison::BorneInferieure(const std::vector<Cardinal>& Liste, const void* Article,
                                               Cardinal Numero, std::size_t Debut, std::size_t Fin, bool& Egal,
                                               bool& DernierEgal) const {
  std::size_t Bas = Debut;
  std::size_t Haut = Fin;
  while (Bas < Haut) {
    const std::size_t Milieu = Bas + (Haut - Bas) / 2;
    const Cardinal Entree = Liste[Milieu];
    const Integer c = Comparer(Enregistrement(Entree), Article);
    DernierEgal = c == 0;
    if (c < 0) {
      Bas = Milieu + 1;
    } else if (c > 0) {
      Haut = Milieu;
    } else {
      Egal = true;
      if (Entree < Numero)
        Bas = Milieu + 1;
      else
        Haut = Milieu;
    }
  }
  return Bas;
}

std::size_t TIndexComparaison::BorneArbre(const void* Article, Cardinal Numero, bool& Egal,
                                          bool& DernierEgal) const {
  if (!ClefActive) {
    return Tries.Borne([&](Cardinal Entree) {
      const Integer c = Comparer(Enregistrement(Entree), Article);
      DernierEgal = c == 0;
      if (c < 0) return true;
      if (c > 0) return false;
      Egal = true;
      return Entree < Numero;
    });
  }
  // Different clefs order two records as their keys do; equal clefs of an
  // exact clef are equal keys. Only the rest reaches the records.
  const std::uint64_t ClefCherchee = ClefDe(Article);
  const auto EgalA = [&](Cardinal Entree) {
    return ClefExacte || Comparer(Enregistrement(Entree), Article) == 0;
  };
  const Cardinal Position = Tries.BorneClef(ClefCherchee, [&](Cardinal Entree) {
    if (!ClefExacte) {
      const Integer c = Comparer(Enregistrement(Entree), Article);
      if (c != 0) return c < 0;
    }
    return Entree < Numero;
  });
  // Equal keys lie side by side: when one exists, it is beside the answer.
  DernierEgal = false;
  if (Position < Tries.Taille() && Tries.ClefA(Position) == ClefCherchee && EgalA(Tries.A(Position))) {
    Egal = true;
    DernierEgal = true;
  } else if (Position > 0 && Tries.ClefA(Position - 1) == ClefCherchee && EgalA(Tries.A(Position - 1))) {
    Egal = true;
  }
  return Position;
}

std::size_t TIndexComparaison::Borne(const void* Article, Cardinal Numero) {
  bool DernierEgal = false;
  EgalVu = false;
  const std::size_t Position = BorneArbre(Article, Numero, EgalVu, DernierEgal);
  if (DernierEgal && Position < Tries.Taille()) Cache = static_cast<Cardinal>(Position + 1);
  return Position;
}

Cardinal TIndexComparaison::ChercherExact(const void* Article, Cardinal Numero) {
  const Cardinal Nombre = Tries.Taille();
  if (Cache >= 1 && Cache <= Nombre && Tries.A(Cache - 1) == Numero) return Cache;
  const auto Avant = [&](Cardinal Entree) {
    if (Entree == Numero) return false;
    const Integer c = ClefExacte ? 0 : Comparer(Enregistrement(Entree), Article);
    return c < 0 || (c == 0 && Entree < Numero);
  };
  const Cardinal Position = ClefActive ? Tries.BorneClef(ClefDe(Article), Avant) : Tries.Borne(Avant);
  if (Position < Nombre && Tries.A(Position) == Numero) {
    Cache = Position + 1;
    return Cache;
  }
  // A comparison that is not a strict order may hide the article from the
  // search: look for it plainly rather than lose it.
  const Cardinal Trouve = Tries.PositionParParcours(Numero);
  if (Trouve >= Nombre) return 0;
  Cache = Trouve + 1;
  return Cache;
}

void TIndexComparaison::TrierNumeros(std::vector<Cardinal>& Liste) const {
  const std::size_t n = Liste.size();
  if (n < 2) return;
  // A long list (a table read whole) is compared by clefs where they differ,
  // read once in number order: the same order as through the records.
  const std::vector<std::uint64_t> ParNumero = ClefsParNumero(Liste);
  const auto Avant = [&](Cardinal A, Cardinal B) {
    if (!ParNumero.empty() && ParNumero[A] != ParNumero[B]) return ParNumero[A] < ParNumero[B];
    if (!ParNumero.empty() && ClefExacte) return A < B;
    return AvantNumeros(A, B);
  };
  std::vector<Cardinal> Tampon(n);
  std::vector<Cardinal>* Source = &Liste;
  std::vector<Cardinal>* Cible = &Tampon;
  for (std::size_t Largeur = 1; Largeur < n; Largeur *= 2) {
    for (std::size_t Debut = 0; Debut < n; Debut += 2 * Largeur) {
      const std::size_t Milieu = std::min(Debut + Largeur, n);
      const std::size_t Fin = std::min(Debut + 2 * Largeur, n);
      std::size_t i = Debut;
      std::size_t j = Milieu;
      std::size_t k = Debut;
      while (i < Milieu && j < Fin) (*Cible)[k++] = Avant((*Source)[j], (*Source)[i]) ? (*Source)[j++] : (*Source)[i++];
      while (i < Milieu) (*Cible)[k++] = (*Source)[i++];
      while (j < Fin) (*Cible)[k++] = (*Source)[j++];
    }
    std::swap(Source, Cible);
  }
  if (Source != &Liste) Liste.swap(Tampon);
}

void TIndexComparaison::FusionnerDans(const std::vector<Cardinal>& Triee) {
  if (Triee.empty()) return;
  if (Tries.Vide()) {
    ConstruireArbre(Triee);
    return;
  }
  if (Triee.size() <= 8 || Triee.size() * 32 <= Tries.Taille()) {
    // A few numbers beside the tree (a transaction, a walk changing
    // articles): each at its lower bound, searched after the previous one's.
    Cardinal Debut = 0;
    for (const Cardinal Numero : Triee) {
      bool Egal = false;
      bool DernierEgal = false;
      const auto Position = std::max(
          static_cast<Cardinal>(BorneArbre(Enregistrement(Numero), Numero, Egal, DernierEgal)), Debut);
      ArbreInserer(Position, Numero, ClefNumero(Numero));
      Debut = Position + 1;
    }
    return;
  }
  // Each new number goes to its lower bound, searched after the previous
  // one's: the result of inserting them one by one, in one pass, and the
  // tree built again from it.
  std::vector<Cardinal> Ancien;
  Tries.Lister(Ancien);
  std::vector<Cardinal> R;
  R.reserve(Ancien.size() + Triee.size());
  std::size_t Debut = 0;
  for (const Cardinal Numero : Triee) {
    bool Egal = false;
    bool DernierEgal = false;
    const std::size_t Position =
        BorneInferieure(Ancien, Enregistrement(Numero), Numero, Debut, Ancien.size(), Egal, DernierEgal);
    R.insert(R.end(), Ancien.begin() + static_cast<std::ptrdiff_t>(Debut),
             Ancien.begin() + static_cast<std::ptrdiff_t>(Position));
    R.push_back(Numero);
    Debut = Position;
  }
  R.insert(R.end(), Ancien.begin() + static_cast<std::ptrdiff_t>(Debut), Ancien.end());
  ConstruireArbre(R);
}

void TIndexComparaison::FusionnerEnAttente() {
  if (!SuiteEnMasse.empty()) {
    if (Tries.Vide()) {
      ConstruireArbre(SuiteEnMasse);
    } else if (SuiteEnMasse.size() * 32 <= Tries.Taille()) {
      for (const Cardinal Numero : SuiteEnMasse) ArbreInserer(Tries.Taille(), Numero, ClefNumero(Numero));
    } else {
      std::vector<Cardinal> Tout;
      Tries.Lister(Tout);
      Tout.insert(Tout.end(), SuiteEnMasse.begin(), SuiteEnMasse.end());
      ConstruireArbre(Tout);
    }
    SuiteEnMasse.clear();
  }
  if (!Etages.empty()) {
    std::vector<Cardinal> Tout;
    for (const auto& Bloc : Etages) Tout.insert(Tout.end(), Bloc.begin(), Bloc.end());
    Etages.clear();
    FusionnerDans(Tout);
  }
  if (!EnAttente.empty()) {
    std::vector<Cardinal> Nouveaux;
    Nouveaux.swap(EnAttente);
    TrierNumeros(Nouveaux);
    FusionnerDans(Nouveaux);
  }
}

bool TIndexComparaison::EnAttenteContient(Cardinal Numero) const {
  return std::binary_search(EnAttente.begin(), EnAttente.end(), Numero);
}

void TIndexComparaison::RetirerEnAttente(Cardinal Numero) {
  const auto Trouve = std::lower_bound(EnAttente.begin(), EnAttente.end(), Numero);
  if (Trouve != EnAttente.end() && *Trouve == Numero) EnAttente.erase(Trouve);
}

void TIndexComparaison::AjouterEnAttente(Cardinal Numero) {
  if (EnAttente.empty() || EnAttente.back() < Numero) {
    EnAttente.push_back(Numero);
    return;
  }
  const auto Place = std::lower_bound(EnAttente.begin(), EnAttente.end(), Numero);
  if (Place == EnAttente.end() || *Place != Numero) EnAttente.insert(Place, Numero);
}

// Outside a bulk load the pending set stays short: a table whose key is
// changed often and never read would otherwise shift an ever longer sorted
// set at every change (and copy it at every transaction).
namespace {
constexpr std::size_t SeuilEnAttenteIndexXi = 64;
}

void TIndexComparaison::LimiterEnAttente() {
  if (!EnMasse && EnAttente.size() > SeuilEnAttenteIndexXi) FusionnerEnAttente();
}

// During a bulk load a unique key keeps its deferred numbers in consecutive
// sorted blocks of bounded size: a search costs about log2(n) comparisons
// and an insertion moves at most one block.
namespace {
constexpr std::size_t TailleMaxBloc = 1024;
}

void TIndexComparaison::AjouterAuxEtages(Cardinal Numero) {
  if (Etages.empty()) {
    Etages.push_back({Numero});
    return;
  }
  // The last block whose first number comes before Numero (the first block
  // when none does).
  std::size_t Bas = 0;
  std::size_t Haut = Etages.size();
  while (Bas < Haut) {
    const std::size_t Milieu = Bas + (Haut - Bas) / 2;
    if (AvantNumeros(Etages[Milieu].front(), Numero))
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  const std::size_t Indice = Bas == 0 ? 0 : Bas - 1;
  std::vector<Cardinal>& Bloc = Etages[Indice];
  bool Egal = false;
  bool DernierEgal = false;
  const std::size_t Position = BorneInferieure(Bloc, Enregistrement(Numero), Numero, 0, Bloc.size(), Egal, DernierEgal);
  Bloc.insert(Bloc.begin() + static_cast<std::ptrdiff_t>(Position), Numero);
  if (Bloc.size() > TailleMaxBloc) {
    std::vector<Cardinal> Suite(Bloc.begin() + static_cast<std::ptrdiff_t>(Bloc.size() / 2), Bloc.end());
    Bloc.resize(Bloc.size() / 2);
    Etages.insert(Etages.begin() + static_cast<std::ptrdiff_t>(Indice + 1), std::move(Suite));
  }
}

bool TIndexComparaison::EtagesContiennentEgal(const void* Article) const {
  std::size_t Bas = 0;
  std::size_t Haut = Etages.size();
  while (Bas < Haut) {
    const std::size_t Milieu = Bas + (Haut - Bas) / 2;
    const Integer c = Comparer(Enregistrement(Etages[Milieu].front()), Article);
    if (c == 0) return true;
    if (c < 0)
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  if (Bas == 0) return false;
  const std::vector<Cardinal>& Bloc = Etages[Bas - 1];
  Bas = 0;
  Haut = Bloc.size();
  while (Bas < Haut) {
    const std::size_t Milieu = Bas + (Haut - Bas) / 2;
    const Integer c = Comparer(Enregistrement(Bloc[Milieu]), Article);
    if (c == 0) return true;
    if (c < 0)
      Bas = Milieu + 1;
    else
      Haut = Milieu;
  }
  return false;
}

bool TIndexComparaison::AccepterAjout(Cardinal Numero, const void* Article) {
  Immobile = false;
  AjoutEnFin = false;
  if (!UniqueCle) return true;
  if (EnMasse) {
    EgalVu = false;
    if (Etages.empty()) {
      const Cardinal Dernier = !SuiteEnMasse.empty() ? SuiteEnMasse.back() : (Tries.Vide() ? 0 : Tries.Dernier());
      const Integer c = Dernier == 0 ? -1 : Comparer(Enregistrement(Dernier), Article);
      if (c < 0) {
        AjoutEnFin = true;
        return true;
      }
      if (c == 0) {
        EgalVu = true;
        return false;
      }
    }
    bool DernierEgal = false;
    BorneArbre(Article, Numero, EgalVu, DernierEgal);
    if (!EgalVu && !SuiteEnMasse.empty())
      BorneInferieure(SuiteEnMasse, Article, Numero, 0, SuiteEnMasse.size(), EgalVu, DernierEgal);
    if (!EgalVu) EgalVu = EtagesContiennentEgal(Article);
    return !EgalVu;
  }
  FusionnerEnAttente();
  NouvellePosition = static_cast<Cardinal>(Borne(Article, Numero));
  return !EgalVu;
}

void TIndexComparaison::Ajouter(Cardinal Numero) {
  if (!UniqueCle) {
    AjouterEnAttente(Numero);
    LimiterEnAttente();
    return;
  }
  if (EnMasse) {
    if (AjoutEnFin)
      SuiteEnMasse.push_back(Numero);
    else
      AjouterAuxEtages(Numero);
    return;
  }
  ArbreInserer(NouvellePosition, Numero, ClefNumero(Numero));
}

bool TIndexComparaison::AccepterModification(Cardinal Numero, const void* AncienArticle, const void* NouvelArticle) {
  Immobile = Comparer(AncienArticle, NouvelArticle) == 0;
  if (Immobile) return true;
  if (!UniqueCle) {
    AnciennePosition = EnAttenteContient(Numero) ? 0 : ChercherExact(AncienArticle, Numero);
    return true;
  }
  FusionnerEnAttente();
  AnciennePosition = ChercherExact(AncienArticle, Numero);
  NouvellePosition = static_cast<Cardinal>(Borne(NouvelArticle, Numero));
  return !EgalVu;
}

void TIndexComparaison::Modifier(Cardinal Numero) {
  if (Immobile) return;
  if (!UniqueCle) {
    if (EnAttenteContient(Numero)) return;
    if (AnciennePosition >= 1 && AnciennePosition <= Tries.Taille()) ArbreRetirer(AnciennePosition - 1);
    AjouterEnAttente(Numero);
    LimiterEnAttente();
    return;
  }
  Cardinal Nouvelle = NouvellePosition;
  if (AnciennePosition >= 1 && AnciennePosition <= Tries.Taille()) {
    ArbreRetirer(AnciennePosition - 1);
    if (Nouvelle > AnciennePosition - 1) --Nouvelle;
  }
  Nouvelle = std::min<Cardinal>(Nouvelle, Tries.Taille());
  ArbreInserer(Nouvelle, Numero, ClefNumero(Numero));
}

bool TIndexComparaison::PreparerSuppression(Cardinal Numero, const void* Article) {
  Immobile = false;
  if (UniqueCle && EnMasse) FusionnerEnAttente();
  AnciennePosition = (!UniqueCle && EnAttenteContient(Numero)) ? 0 : ChercherExact(Article, Numero);
  return true;
}

void TIndexComparaison::Supprimer(Cardinal Numero) {
  if (AnciennePosition >= 1 && AnciennePosition <= Tries.Taille() && Tries.A(AnciennePosition - 1) == Numero)
    ArbreRetirer(AnciennePosition - 1);
  AnciennePosition = 0;
  RetirerEnAttente(Numero);
}

// A photograph keeps the key's small state (pending numbers) and a mark in
// the key's journal; from then on the key notes how to undo each change of
// its tree. Rollback undoes them back to the mark; when the last photograph
// goes (commit), the journal is dropped.
std::unique_ptr<TIndexXi> TIndexComparaison::Photographier() {
  std::unique_ptr<TIndexXi> Copie = CopierPour(Table());
  auto* Photo = static_cast<TIndexComparaison*>(Copie.get());
  Photo->Tries.Vider();  // shares nothing: the journal stands for it
  Photo->Source = this;
  Photo->Marque = Journal.size();
  ++Photographies;
  return Copie;
}

TIndexComparaison::~TIndexComparaison() {
  if (Source && --Source->Photographies == 0) {
    Source->Journal.clear();
    Source->ArbresSauves.clear();
  }
}

void TIndexComparaison::ArbreInserer(Cardinal Position, Cardinal Numero, std::uint64_t Clef) {
  Position = std::min(Position, Tries.Taille());
  Tries.Inserer(Position, Numero, Clef);
  if (Photographies > 0) Journal.push_back({TOperationJournal::Insertion, Position, Numero, Clef});
}

void TIndexComparaison::ArbreRetirer(Cardinal Position) {
  if (Position >= Tries.Taille()) return;
  if (Photographies > 0) Journal.push_back({TOperationJournal::Retrait, Position, Tries.A(Position), Tries.ClefA(Position)});
  Tries.Retirer(Position);
}

void TIndexComparaison::SauverArbre() {
  if (Photographies == 0) return;
  Journal.push_back({TOperationJournal::Arbre, static_cast<Cardinal>(ArbresSauves.size()), 0, 0});
  ArbresSauves.push_back(Tries);  // shares the nodes: the rebuild that follows leaves them as they are
}

void TIndexComparaison::Defaire(TArbreNumeros& Arbre, std::size_t Jusque) const {
  for (std::size_t i = Journal.size(); i > Jusque; --i) {
    const TOperationJournal& Op = Journal[i - 1];
    switch (Op.Sorte) {
      case TOperationJournal::Insertion:
        Arbre.Retirer(Op.Position);
        break;
      case TOperationJournal::Retrait:
        Arbre.Inserer(Op.Position, Op.Numero, Op.Clef);
        break;
      default:
        Arbre = ArbresSauves[Op.Position];
        break;
    }
  }
}

void TIndexComparaison::Restaurer(TIndexXi& Copie) {
  auto* Photo = dynamic_cast<TIndexComparaison*>(&Copie);
  if (!Photo) return;
  if (Photo->Source == this) {
    const std::size_t Marque = std::min(Photo->Marque, Journal.size());
    Defaire(Tries, Marque);
    Journal.resize(Marque);
    std::size_t Arbres = 0;
    for (const TOperationJournal& Op : Journal)
      if (Op.Sorte == TOperationJournal::Arbre) Arbres = Op.Position + 1;
    ArbresSauves.resize(Arbres);
  } else {
    Tries.swap(Photo->Tries);
  }
  SuiteEnMasse.swap(Photo->SuiteEnMasse);
  EnAttente.swap(Photo->EnAttente);
  Etages.swap(Photo->Etages);
  EnMasse = Photo->EnMasse;
  Cache = 0;
  AnciennePosition = 0;
  Immobile = false;
}

void TIndexComparaison::CopierDonneesVers(TIndexComparaison& Copie) const {
  Copie.PartiesClef = PartiesClef;
  Copie.ClefActive = ClefActive;
  Copie.ClefExacte = ClefExacte;
  std::copy(std::begin(Portees), std::end(Portees), std::begin(Copie.Portees));
  Copie.NombrePortees = NombrePortees;
  if (Source) {
    // A photograph copied (a table cloned inside a transaction): its tree as
    // it was at the mark, on its own.
    Copie.Tries = Source->Tries;
    Source->Defaire(Copie.Tries, std::min(Marque, Source->Journal.size()));
    Copie.SuiteEnMasse = SuiteEnMasse;
    Copie.EnAttente = EnAttente;
    Copie.Etages = Etages;
    Copie.EnMasse = EnMasse;
    Copie.Cache = 0;
    return;
  }
  Copie.Tries = Tries;  // shares the nodes until either side changes
  Copie.SuiteEnMasse = SuiteEnMasse;
  Copie.EnAttente = EnAttente;
  Copie.Etages = Etages;
  Copie.EnMasse = EnMasse;
  Copie.Cache = Cache;
}

Cardinal TIndexComparaison::NumeroALaPosition(Cardinal Position) {
  // Asked at every step of a walk: the merge is called only when there is
  // something to merge.
  if (!EnAttente.empty() || !Etages.empty() || !SuiteEnMasse.empty()) FusionnerEnAttente();
  if (Position == 0 || Position > Tries.Taille()) return 0;
  return Tries.A(Position - 1);
}

Cardinal TIndexComparaison::PositionDeNumero(Cardinal Numero) {
  if (!Table().Existe(Numero)) return 0;
  FusionnerEnAttente();
  return ChercherExact(Enregistrement(Numero), Numero);
}

Cardinal TIndexComparaison::Rechercher(const void* Article, Cardinal Numero) {
  if (!RienEnAttente()) FusionnerEnAttente();
  return static_cast<Cardinal>(Borne(Article, Numero) + 1);
}

void TIndexComparaison::ListerNumeros(TListeCardinal& Liste) {
  FusionnerEnAttente();
  std::vector<Cardinal> Numeros;
  Tries.Lister(Numeros);
  Liste.AddArray(std::span<const Cardinal>(Numeros));
}

void TIndexComparaison::Vider() {
  SauverArbre();
  Tries.Vider();
  SuiteEnMasse.clear();
  EnAttente.clear();
  Etages.clear();
  Cache = 0;
  AnciennePosition = 0;
  Immobile = false;
}


void TIndexComparaison::DebutChargementEnMasse() { EnMasse = true; }

void TIndexComparaison::FinChargementEnMasse() {
  if (!EnMasse) return;
  EnMasse = false;
  if (UniqueCle) FusionnerEnAttente();
}

const std::vector<Cardinal>& TIndexComparaison::Numeros() {
  FusionnerEnAttente();
  Plat.clear();
  Tries.Lister(Plat);
  return Plat;
}

Cardinal TIndexComparaison::NombreEnAttente() const {
  std::size_t n = EnAttente.size();
  for (const auto& Etage : Etages) n += Etage.size();
  return static_cast<Cardinal>(n);
}

// The clef of a record (see IndexXi.h): each part read so that the numeric
// order of the packed bits is the order of its comparison routine.
namespace {
namespace index_xi_clef {
enum : std::uint8_t {
  Cardinal32 = 1,
  Cardinal32Decroissant,
  Entier32,
  Mot16,
  Octet8,
  Octet8Decroissant,
  BlocOctets,
};
}  // namespace index_xi_clef
}  // namespace

std::uint64_t TIndexComparaison::ClefDe(const void* Article) const {
  const Byte* A = static_cast<const Byte*>(Article);
  std::uint64_t Clef = 0;
  for (const TPartieClef& P : PartiesClef) {
    const Byte* Champ = A + P.Decalage;
    std::uint64_t v = 0;
    switch (P.Sorte) {
      case index_xi_clef::Cardinal32: {
        std::uint32_t x;
        std::memcpy(&x, Champ, 4);
        v = x;
        break;
      }
      case index_xi_clef::Cardinal32Decroissant: {
        std::uint32_t x;
        std::memcpy(&x, Champ, 4);
        v = ~x;
        break;
      }
      case index_xi_clef::Entier32: {
        std::uint32_t x;
        std::memcpy(&x, Champ, 4);
        v = x ^ 0x80000000u;
        break;
      }
      case index_xi_clef::Mot16: {
        std::uint16_t x;
        std::memcpy(&x, Champ, 2);
        v = x;
        break;
      }
      case index_xi_clef::Octet8:
        v = Champ[0];
        break;
      case index_xi_clef::Octet8Decroissant:
        v = static_cast<Byte>(~Champ[0]);
        break;
      default:
        for (std::uint8_t i = 0; i < P.Octets; ++i) v = (v << 8) | Champ[i];
        break;
    }
    Clef = P.Octets >= 8 ? v : ((Clef << (8 * P.Octets)) | v);
  }
  return Clef;
}

void TIndexComparaison::ConstruireArbre(const std::vector<Cardinal>& Liste) {
  SauverArbre();
  if (!ClefActive) {
    Tries.Construire(Liste);
    return;
  }
  std::vector<std::uint64_t> Clefs;
  Clefs.reserve(Liste.size());
  const std::vector<std::uint64_t> ParNumero = ClefsParNumero(Liste);
  if (!ParNumero.empty()) {
    for (const Cardinal Numero : Liste) Clefs.push_back(ParNumero[Numero]);
  } else {
    for (const Cardinal Numero : Liste) Clefs.push_back(ClefDe(Enregistrement(Numero)));
  }
  Tries.Construire(Liste, Clefs);
}

// For a long list, outside transactions: the clef of every number up to the
// list's highest, the records read in storage order rather than in the
// list's. Empty otherwise (the caller reads the records itself).
std::vector<std::uint64_t> TIndexComparaison::ClefsParNumero(const std::vector<Cardinal>& Liste) const {
  constexpr std::size_t LongueurMinimale = 1024;
  const TXi& T = Table();
  if (!ClefActive || Liste.size() < LongueurMinimale || T.Couche) return {};
  Cardinal Plus = 0;
  for (const Cardinal Numero : Liste) Plus = std::max(Plus, Numero);
  if (Plus > T.CapaciteCases || Plus / 4 > Liste.size()) return {};
  std::vector<std::uint64_t> ParNumero(static_cast<std::size_t>(Plus) + 1, 0);
  for (Cardinal Numero = 1; Numero <= Plus; ++Numero) ParNumero[Numero] = ClefDe(T.CaseDirecte(Numero - 1));
  return ParNumero;
}

void TIndexComparaison::DefinirClef(const std::vector<TPartieClef>& Parties, bool Exacte) {
  PartiesClef = Parties;
  ClefActive = !PartiesClef.empty();
  ClefExacte = ClefActive && Exacte;
  NombrePortees = 0;
  for (const TPartieClef& P : PartiesClef) {
    if (NombrePortees > 0 && Portees[NombrePortees - 1].Decalage + Portees[NombrePortees - 1].Octets == P.Decalage)
      Portees[NombrePortees - 1].Octets += P.Octets;
    else if (NombrePortees < 8)
      Portees[NombrePortees++] = {P.Decalage, P.Octets};
    else
      ClefExacte = false;
  }
  if (Tries.Vide()) return;
  std::vector<Cardinal> Liste;
  Tries.Lister(Liste);
  ConstruireArbre(Liste);
}

// ---------------------------------------------------------------------------
// TIndexComparaisonChamps

TIndexComparaisonChamps::TIndexComparaisonChamps(TXi& LaTable, Integer LeNumeroCle, Integer NombreChamps,
                                                 bool EstUnique)
    : TIndexComparaison(LaTable, EstUnique), Numero(LeNumeroCle) {
  Champs.resize(static_cast<std::size_t>(std::max(NombreChamps, 0)));
}

void TIndexComparaisonChamps::DefinirChamp(Integer NumeroChamp, TRoutineCle Routine, Cardinal Decalage,
                                           Integer Parametre) {
  if (NumeroChamp < 1 || NumeroChamp > NombreChamps())
    throw std::out_of_range("TIndexComparaisonChamps::DefinirChamp: field number out of range");
  if (Decalage >= Table().TailleArticle())
    throw std::out_of_range("TIndexComparaisonChamps::DefinirChamp: field outside the record");
  TChampCle& Champ = Champs[static_cast<std::size_t>(NumeroChamp - 1)];
  Champ.Routine = Routine;
  Champ.Decalage = Decalage;
  Champ.Parametre = Parametre;
  DefinirClefDesChamps();
}

void TIndexComparaisonChamps::DefinirClefDesChamps() {
  std::vector<TPartieClef> Parties;
  bool Exacte = true;
  unsigned Bits = 0;
  const Cardinal Taille = Table().TailleArticle();
  for (const TChampCle& Champ : Champs) {
    // An undeclared field counts as equal: it is not in the order either.
    if (!Champ.Routine.EstDefinie()) continue;
    std::uint8_t Sorte = 0;
    std::uint8_t Octets = 0;
    const TFonctionComparaisonCle Court = Champ.Routine.Court;
    const TRoutineComparaisonLarge Large = Champ.Routine.Large;
    if (Court == ComparerCardinal) {
      Sorte = index_xi_clef::Cardinal32, Octets = 4;
    } else if (Court == ComparerCardinalDecroissant) {
      Sorte = index_xi_clef::Cardinal32Decroissant, Octets = 4;
    } else if (Court == static_cast<TFonctionComparaisonCle>(ComparerEntier) || Court == ComparerEntierSigne) {
      Sorte = index_xi_clef::Entier32, Octets = 4;
    } else if (Court == ComparerWord || Court == ComparerMot) {
      Sorte = index_xi_clef::Mot16, Octets = 2;
    } else if (Court == ComparerByte || Large == ComparerOctet) {
      Sorte = index_xi_clef::Octet8, Octets = 1;
    } else if (Court == ComparerByteDecroissant || Large == ComparerOctetDecroissant) {
      Sorte = index_xi_clef::Octet8Decroissant, Octets = 1;
    } else if (Court == ComparerOctets && Champ.Parametre >= 1 && Champ.Parametre <= 8) {
      Sorte = index_xi_clef::BlocOctets, Octets = static_cast<std::uint8_t>(Champ.Parametre);
    }
    if (Sorte == 0 || Bits + 8u * Octets > 64 || Champ.Decalage + Octets > Taille) {
      Exacte = false;
      break;
    }
    Parties.push_back({Champ.Decalage, Sorte, Octets});
    Bits += 8u * Octets;
  }
  DefinirClef(Parties, Exacte);
}

Integer TIndexComparaisonChamps::Comparer(const void* ArticleA, const void* ArticleB) const {
  const Byte* A = static_cast<const Byte*>(ArticleA);
  const Byte* B = static_cast<const Byte*>(ArticleB);
  for (const TChampCle& Champ : Champs) {
    if (!Champ.Routine.EstDefinie()) continue;
    const Integer r = Champ.Routine(A + Champ.Decalage, B + Champ.Decalage, Champ.Parametre);
    if (r != 0) return r;
  }
  return 0;
}

std::unique_ptr<TIndexXi> TIndexComparaisonChamps::CopierPour(TXi& AutreTable) const {
  auto Copie = std::make_unique<TIndexComparaisonChamps>(AutreTable, Numero, NombreChamps(), Unique());
  Copie->Champs = Champs;
  CopierDonneesVers(*Copie);
  return Copie;
}

}  // namespace grd
