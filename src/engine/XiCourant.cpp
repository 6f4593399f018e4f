#include "engine/XiCourant.h"

#include <cstring>
#include <new>

#include "engine/IndexXi.h"
#include "framework/ListeEnregistrement.h"

namespace grd {

thread_local Integer StatutXi = 0;

namespace {

// The cursor stack starts at 10 entries and grows by half plus one.
constexpr std::size_t CapaciteInitialePile = 10;

std::align_val_t AlignementCourant(const TOperationsArticle& Ops) {
  return std::align_val_t(Ops.Alignement > alignof(std::max_align_t) ? Ops.Alignement : alignof(std::max_align_t));
}

}  // namespace

TXiCourant::TXiCourant(const TOperationsArticle& Operations) : TXi(Operations) { AllouerCourant(); }

TXiCourant::TXiCourant(Cardinal TailleArticle) : TXi(TailleArticle) { AllouerCourant(); }

TXiCourant::~TXiCourant() {
  Pile.clear();
  LibererCourant();
}

void TXiCourant::AllouerCourant() {
  // One slot stride, zero-filled, then built as an empty record (records
  // with managed fields must hold constructed objects).
  const std::size_t Taille = TailleCase() > 0 ? TailleCase() : 4;
  Courant = ::operator new(Taille, AlignementCourant(Operations()));
  std::memset(Courant, 0, Taille);
  const TOperationsArticle& Ops = Operations();
  if (!Ops.Trivial && Ops.Construire) Ops.Construire(Courant);
}

void TXiCourant::LibererCourant() {
  if (!Courant) return;
  const TOperationsArticle& Ops = Operations();
  if (!Ops.Trivial && Ops.Detruire) Ops.Detruire(Courant);
  ::operator delete(Courant, AlignementCourant(Ops));
  Courant = nullptr;
}

std::unique_ptr<TXi> TXiCourant::CreerVide() const {
  auto Copie = std::make_unique<TXiCourant>(Operations());
  Copie->DefinirNombreCles(NombreCles());
  return Copie;
}

std::unique_ptr<TXi> TXiCourant::Cloner() const {
  std::unique_ptr<TXi> Copie = CreerVide();
  ClonerDans(*Copie);
  auto& C = static_cast<TXiCourant&>(*Copie);
  // The copied keys are bound to the copy: find them again by key number.
  C.Cles.assign(Cles.size(), nullptr);
  for (Integer i = 0; i < C.NombreIndex(); ++i) {
    auto* Cle = dynamic_cast<TIndexComparaisonChamps*>(&C.Index(i));
    if (!Cle) continue;
    const Integer K = Cle->NumeroCle();
    if (K >= 1 && K <= static_cast<Integer>(C.Cles.size())) C.Cles[static_cast<std::size_t>(K - 1)] = Cle;
  }
  C.CleActive = XiAucuneCle;
  C.Position = 0;
  C.Pile = Pile;
  C.ChargerCourant(ArticleCourant);
  return Copie;
}

void TXiCourant::AnnulerTransaction() {
  TXi::AnnulerTransaction();
  Position = 0;
  CleActive = XiAucuneCle;
  ChargerCourant(ArticleCourant);
}

void TXiCourant::Vider() {
  TXi::Vider();
  ChargerCourant(0);
}

bool TXiCourant::Supprimer(Cardinal Numero) {
  const bool Fait = TXi::Supprimer(Numero);
  if (Fait && Numero == ArticleCourant) {
    // The current key and cached position are kept on purpose (see the
    // header): the status of the delete stays the table's status.
    ViderArticle(Courant);
    ArticleCourant = 0;
  }
  return Fait;
}

bool TXiCourant::Modifier(Cardinal Numero, const void* Article) {
  const bool Fait = TXi::Modifier(Numero, Article);
  if (Fait && Numero == ArticleCourant && Article != Courant) CopierArticle(Article, Courant);
  CleActive = XiAucuneCle;
  return Fait;
}

Cardinal TXiCourant::Ajouter(const void* Article) {
  const Cardinal Numero = TXi::Ajouter(Article);
  CleActive = XiAucuneCle;
  return Numero;
}

void TXiCourant::DefinirNombreCles(Integer N) { Cles.assign(N > 0 ? static_cast<std::size_t>(N) : 0, nullptr); }

Integer TXiCourant::ChargerCourant(Cardinal Numero) {
  ArticleCourant = Numero;
  Integer Statut = 0;
  const void* Article = AdresseLecture(Numero);
  if (Article) {
    // Compared before the copy: 2 tells that the cursor reached another key
    // value than the one the current record held.
    Statut = 1;
    if (CleActive > 0) {
      const TIndexComparaisonChamps* Cle = CleDeclaree(CleActive);
      if (Cle && !Cle->MemesChamps(Courant, Article)) Statut = 2;
    }
    // This class's copy (CopierArticle) without the virtual call.
    CopierRecord(Article, Courant);
  } else {
    ArticleCourant = 0;
    ViderArticle(Courant);
  }
  DefinirStatut(Statut);
  return Statut;
}

Integer TXiCourant::ComparerSurCle(Integer K, const void* A, const void* B) const {
  if (K <= 0 || K > NombreCles()) return 0;
  const TIndexComparaisonChamps* Cle = Cles[static_cast<std::size_t>(K - 1)];
  return Cle ? Cle->Comparer(A, B) : 0;
}

TIndexXi& TXiCourant::Cle(Integer K) const {
  if (K == 0) return IndexCreation();
  if (K < 0 || K > NombreCles() || !Cles[static_cast<std::size_t>(K - 1)]) ErreurVerificationEtendue();
  return *Cles[static_cast<std::size_t>(K - 1)];
}

TIndexComparaisonChamps* TXiCourant::CleDeclaree(Integer K) const {
  if (K < 1 || K > NombreCles()) return nullptr;
  return Cles[static_cast<std::size_t>(K - 1)];
}

void TXiCourant::Empiler(Cardinal Numero) {
  if (Pile.size() == Pile.capacity())
    Pile.reserve(Pile.empty() ? CapaciteInitialePile : Pile.size() + Pile.size() / 2 + 1);
  Pile.push_back(Numero);
}

}  // namespace grd
