#include "engine/Xi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/IndexXi.h"

namespace grd {

namespace {

// One growth adds at most this many bytes of slots.
constexpr UInt64 PlafondCroissance = 262144;
constexpr UInt64 RecordsParCroissance = 1024;

std::size_t AlignementBloc(const TOperationsArticle& Ops) {
  return std::max<std::size_t>(Ops.Alignement, alignof(std::max_align_t));
}

// The storage of trivially copyable records of ordinary alignment comes from
// malloc, so that growing it is a realloc: a big block is moved by the
// system (pages remapped) instead of copied record by record.
bool BlocParRealloc(const TOperationsArticle& Ops) {
  return Ops.Trivial && AlignementBloc(Ops) == alignof(std::max_align_t);
}

// One record of the table's type outside the storage: used when the record
// handed to Ajouter or Modifier lives in the storage that the write may move.
class TArticleTemporaire {
 public:
  TArticleTemporaire(const TOperationsArticle& LesOps, const void* Source) : Ops(LesOps) {
    Tampon = static_cast<Byte*>(::operator new(std::max<std::size_t>(Ops.Taille, 1), std::align_val_t(AlignementBloc(Ops))));
    if (Ops.Trivial) {
      std::memcpy(Tampon, Source, Ops.Taille);
    } else {
      Ops.Construire(Tampon);
      Ops.Copier(Source, Tampon);
    }
  }
  ~TArticleTemporaire() {
    if (!Ops.Trivial) Ops.Detruire(Tampon);
    ::operator delete(Tampon, std::align_val_t(AlignementBloc(Ops)));
  }
  TArticleTemporaire(const TArticleTemporaire&) = delete;
  TArticleTemporaire& operator=(const TArticleTemporaire&) = delete;
  const void* Adresse() const { return Tampon; }

 private:
  const TOperationsArticle& Ops;
  Byte* Tampon = nullptr;
};

}  // namespace

TOperationsArticle OperationsOctets(Cardinal Taille) {
  return TOperationsArticle{Taille, 1, true, nullptr, nullptr, nullptr, nullptr};
}

// ---------------------------------------------------------------------------
// Construction

Cardinal TXi::CalculerTailleCase(Cardinal TailleArticle) {
  // A zero-size record still gets a slot, so that growth steps stay finite.
  const UInt64 Arrondi = (static_cast<UInt64>(TailleArticle) + 3) / 4 * 4;
  return static_cast<Cardinal>(std::max<UInt64>(Arrondi, 4));
}

Cardinal TXi::CalculerPasCroissance(Cardinal TailleCase) {
  const UInt64 Case = std::max<Cardinal>(TailleCase, 1);
  const UInt64 Octets = std::min(Case * RecordsParCroissance, PlafondCroissance);
  // Records larger than a whole step still grow one record at a time.
  return static_cast<Cardinal>(std::max<UInt64>(Octets / Case, 1));
}

TXi::TXi(Cardinal TailleArticle) : TXi(OperationsOctets(TailleArticle)) {}

TXi::TXi(const TOperationsArticle& Operations) : TXi(Operations, TEtatVide{}) {
  Cle0 = std::make_unique<TIndexCreation>(*this);
}

TXi::TXi(const TOperationsArticle& Operations, TEtatVide)
    : Ops(Operations), Pas(CalculerTailleCase(Operations.Taille)), Croissance(CalculerPasCroissance(Pas)) {}

TXi::~TXi() {
  // The saved layers go with Couche, each releasing its own storage.
  LibererStockage();
}

// ---------------------------------------------------------------------------
// Storage

void TXi::ConstruireCases(Cardinal Debut, Cardinal Fin) {
  if (Fin <= Debut) return;
  std::memset(CaseDirecte(Debut), 0, static_cast<std::size_t>(Fin - Debut) * Pas);
  if (Ops.Trivial) return;
  for (Cardinal i = Debut; i < Fin; ++i) Ops.Construire(CaseDirecte(i));
}

void TXi::GarantirCapacite(Cardinal NombreCases) {
  if (NombreCases <= CapaciteCases) return;
  UInt64 Nouvelle = CapaciteCases;
  while (Nouvelle < NombreCases) Nouvelle += Croissance;
  const UInt64 Plafond =
      std::min<UInt64>(std::numeric_limits<Cardinal>::max(), std::numeric_limits<std::size_t>::max() / Pas);
  if (Nouvelle > Plafond) throw std::bad_alloc();
  if (Nouvelle > CasesAllouees) {
    // The block grows by half at least, while the capacity keeps its
    // step-wise rule: growing step by step, filling a big table copied the
    // whole storage at every step (quadratic in the table's size). Slots of
    // the block beyond the capacity stay zero-filled (constructed) until the
    // capacity reaches them.
    Reallouer(std::min(std::max<UInt64>(Nouvelle, UInt64{CasesAllouees} + CasesAllouees / 2), Plafond));
  }
  CapaciteCases = static_cast<Cardinal>(Nouvelle);
}

void TXi::ReserverCases(Cardinal NombreCases) {
  // Only the table's own storage (a layer's slots are few); the capacity
  // keeps its step-wise rule, the block just holds the slots beforehand.
  if (Couche || NombreCases <= CasesAllouees) return;
  const UInt64 Plafond =
      std::min<UInt64>(std::numeric_limits<Cardinal>::max(), std::numeric_limits<std::size_t>::max() / Pas);
  if (NombreCases > Plafond) return;
  Reallouer(NombreCases);
}

void TXi::Reallouer(UInt64 Allouees) {
  if (BlocParRealloc(Ops)) {
    const auto Octets = static_cast<std::size_t>(Allouees) * Pas;
    auto* Nouveau = static_cast<Byte*>(std::realloc(Bloc, std::max<std::size_t>(Octets, 1)));
    if (!Nouveau) throw std::bad_alloc();
    // Slots past the capacity are zero (empty records), as in a new block.
    std::memset(Nouveau + static_cast<std::size_t>(CapaciteCases) * Pas, 0,
                static_cast<std::size_t>(Allouees - CapaciteCases) * Pas);
    Bloc = Nouveau;
    CasesAllouees = static_cast<Cardinal>(Allouees);
    return;
  }
  {
    const std::size_t Alignement = AlignementBloc(Ops);
    Byte* Nouveau =
        static_cast<Byte*>(::operator new(static_cast<std::size_t>(Allouees) * Pas, std::align_val_t(Alignement)));
    Byte* Ancien = Bloc;
    const Cardinal AnciennesCases = CasesAllouees;
    const Cardinal AncienneCapacite = CapaciteCases;
    if (Ops.Trivial) {
      if (Ancien) std::memcpy(Nouveau, Ancien, static_cast<std::size_t>(AncienneCapacite) * Pas);
      std::memset(Nouveau + static_cast<std::size_t>(AncienneCapacite) * Pas, 0,
                  static_cast<std::size_t>(Allouees - AncienneCapacite) * Pas);
    } else {
      std::memset(Nouveau, 0, static_cast<std::size_t>(Allouees) * Pas);
      Cardinal Construites = 0;
      try {
        for (; Construites < Allouees; ++Construites)
          Ops.Construire(Nouveau + static_cast<std::size_t>(Construites) * Pas);
        for (Cardinal i = 0; i < AncienneCapacite; ++i)
          Ops.Copier(Ancien + static_cast<std::size_t>(i) * Pas, Nouveau + static_cast<std::size_t>(i) * Pas);
      } catch (...) {
        for (Cardinal i = 0; i < Construites; ++i) Ops.Detruire(Nouveau + static_cast<std::size_t>(i) * Pas);
        ::operator delete(Nouveau, std::align_val_t(Alignement));
        throw;
      }
      for (Cardinal i = 0; i < AnciennesCases; ++i) Ops.Detruire(Ancien + static_cast<std::size_t>(i) * Pas);
    }
    if (Ancien) ::operator delete(Ancien, std::align_val_t(Alignement));
    Bloc = Nouveau;
    CasesAllouees = static_cast<Cardinal>(Allouees);
  }
}

void TXi::LibererStockage() {
  if (Bloc) {
    if (!Ops.Trivial)
      for (Cardinal i = 0; i < CasesAllouees; ++i) Ops.Detruire(CaseDirecte(i));
    if (BlocParRealloc(Ops))
      std::free(Bloc);
    else
      ::operator delete(Bloc, std::align_val_t(AlignementBloc(Ops)));
  }
  Bloc = nullptr;
  CapaciteCases = 0;
  CasesAllouees = 0;
}

const void* TXi::AdresseDansCouches(Cardinal Numero) const {
  if (Numero == 0) return nullptr;
  const TXi* Niveau = this;
  while (Niveau->Couche) {
    const auto Trouve = Niveau->Carte.find(Numero);
    if (Trouve != Niveau->Carte.end()) return Niveau->CaseDirecte(Trouve->second);
    Niveau = Niveau->Couche.get();
  }
  if (Numero > Niveau->CapaciteCases) return nullptr;
  return Niveau->CaseDirecte(Numero - 1);
}

void* TXi::EcrireCase(Cardinal Numero) {
  if (Numero == 0) return nullptr;
  if (Couche) {
    const Cardinal Prochaine = static_cast<Cardinal>(Carte.size());
    const auto [Entree, Nouvelle] = Carte.try_emplace(Numero, Prochaine);
    if (Nouvelle) {
      try {
        GarantirCapacite(Prochaine + 1);
      } catch (...) {
        Carte.erase(Entree);
        throw;
      }
    }
    return CaseDirecte(Entree->second);
  }
  GarantirCapacite(Numero);
  return CaseDirecte(Numero - 1);
}

bool TXi::DansStockage(const void* Adresse) const {
  const Byte* A = static_cast<const Byte*>(Adresse);
  return Bloc && A >= Bloc && A < Bloc + static_cast<std::size_t>(CapaciteCases) * Pas;
}

bool TXi::EstLibre(Cardinal Numero) const { return std::binary_search(Libres.begin(), Libres.end(), Numero); }

void* TXi::AdresseEcriture(Cardinal Numero) {
  MaterialiserNiveau();
  return EcrireCase(Numero);
}

void TXi::ViderArticle(void* Article) const {
  if (Ops.Trivial)
    std::memset(Article, 0, Ops.Taille);
  else
    Ops.Finaliser(Article);
}

Cardinal TXi::NombreCouches() const {
  Cardinal N = 0;
  for (const TXi* Niveau = Couche.get(); Niveau; Niveau = Niveau->Couche.get()) ++N;
  return N;
}

// ---------------------------------------------------------------------------
// Virtual operations

void TXi::CopierIndex(const TXi& Autre) {
  for (const auto& Cle : Autre.Cles) Cles.push_back(Cle->CopierPour(*this));
}

void TXi::ReprendreStockage(TXi& Autre) {
  LibererStockage();
  Bloc = std::exchange(Autre.Bloc, nullptr);
  CapaciteCases = std::exchange(Autre.CapaciteCases, 0);
  CasesAllouees = std::exchange(Autre.CasesAllouees, 0);
}

void TXi::CopierEtat(TXi& Autre) {
  if (&Autre == this) return;
  if (Autre.Ops.Taille != Ops.Taille || Autre.Ops.Trivial != Ops.Trivial)
    throw std::invalid_argument("TXi::CopierEtat: tables of different record types");
  // The saved layers first: their key photographs refer to this table's keys.
  Couche.reset();
  ReprendreStockage(Autre);
  NombreVivants = std::exchange(Autre.NombreVivants, 0);
  Libres = std::move(Autre.Libres);
  Autre.Libres.clear();
  Cles = std::move(Autre.Cles);
  Autre.Cles.clear();
  for (auto& Cle : Cles)
    if (Cle) Cle->TableXi = this;
  Carte = std::move(Autre.Carte);
  Autre.Carte.clear();
  Couche = std::move(Autre.Couche);
  NiveauxAttente = std::exchange(Autre.NiveauxAttente, 0);
  StatutOperation = Autre.StatutOperation;
  EnMasse = std::exchange(Autre.EnMasse, false);
  Refusant = nullptr;
  Autre.Refusant = nullptr;
}

void TXi::FinaliserArticle(void* Article) const {
  if (!Ops.Trivial) Ops.Finaliser(Article);
}

void TXi::CopierArticle(const void* Source, void* Destination) const { CopierRecord(Source, Destination); }

std::unique_ptr<TXi> TXi::CreerVide() const { return std::make_unique<TXi>(Ops); }

std::unique_ptr<TXi> TXi::Cloner() const {
  auto Copie = CreerVide();
  ClonerDans(*Copie);
  return Copie;
}

void TXi::ClonerDans(TXi& Copie) const {
  Copie.CopierIndex(*this);
  ClonerEtat(*this, Copie);
}

void TXi::ClonerEtat(const TXi& Source, TXi& Copie) const {
  Copie.LibererStockage();
  Copie.GarantirCapacite(Source.CapaciteCases);
  for (Cardinal i = 0; i < Source.CapaciteCases; ++i) Copie.CopierRecord(Source.CaseDirecte(i), Copie.CaseDirecte(i));
  Copie.NombreVivants = Source.NombreVivants;
  Copie.Libres = Source.Libres;
  Copie.Carte = Source.Carte;
  Copie.NiveauxAttente = Source.NiveauxAttente;
  Copie.StatutOperation = Source.StatutOperation;
  Copie.EnMasse = Source.EnMasse;
  Copie.Couche.reset();
  if (Source.Couche) {
    // A saved layer of the copy: its key photographs are copies of the
    // source's photographs.
    auto Niveau = std::unique_ptr<TXi>(new TXi(Source.Couche->Ops, TEtatVide{}));
    for (const auto& Photo : Source.Couche->Cles) Niveau->Cles.push_back(Photo ? Photo->CopierPour(Copie) : nullptr);
    ClonerEtat(*Source.Couche, *Niveau);
    Copie.Couche = std::move(Niveau);
  }
}

void TXi::MaterialiserNiveau() {
  if (NiveauxAttente == 0) return;
  --NiveauxAttente;
  auto Niveau = std::unique_ptr<TXi>(new TXi(Ops, TEtatVide{}));
  Niveau->Cles.reserve(Cles.size());
  for (const auto& Cle : Cles) Niveau->Cles.push_back(Cle->Photographier());
  Niveau->Bloc = Bloc;
  Niveau->CapaciteCases = CapaciteCases;
  Niveau->CasesAllouees = CasesAllouees;
  Bloc = nullptr;
  CapaciteCases = 0;
  CasesAllouees = 0;
  Niveau->Carte = std::move(Carte);
  Carte.clear();
  Niveau->Couche = std::move(Couche);
  Niveau->NiveauxAttente = NiveauxAttente;
  Niveau->NombreVivants = NombreVivants;
  Niveau->Libres = Libres;
  Couche = std::move(Niveau);
  NiveauxAttente = 0;
}

void TXi::DebutTransaction() {
  // The bulk path keeps no photograph-friendly state: leave it first.
  FinChargementEnMasse();
  ++NiveauxAttente;
}

void TXi::ValiderTransaction() {
  if (NiveauxAttente > 0) {
    --NiveauxAttente;
    return;
  }
  if (!Couche) return;
  if (Couche->NiveauxAttente > 0) {
    --Couche->NiveauxAttente;
    return;
  }
  TXi& Sauvee = *Couche;
  for (const auto& [Numero, Case] : Carte)
    if (Existe(Numero)) Sauvee.CopierRecord(CaseDirecte(Case), Sauvee.EcrireCase(Numero));
  ReprendreStockage(Sauvee);
  Carte = std::move(Sauvee.Carte);
  std::unique_ptr<TXi> Ancienne = std::move(Couche);
  Couche = std::move(Ancienne->Couche);
}

void TXi::AnnulerTransaction() {
  if (NiveauxAttente > 0) {
    --NiveauxAttente;
    return;
  }
  if (!Couche) return;
  TXi& Sauvee = *Couche;
  const std::size_t Nombre = std::min(Cles.size(), Sauvee.Cles.size());
  for (std::size_t i = 0; i < Nombre; ++i)
    if (Sauvee.Cles[i]) Cles[i]->Restaurer(*Sauvee.Cles[i]);
  ReprendreStockage(Sauvee);
  Carte = std::move(Sauvee.Carte);
  NombreVivants = Sauvee.NombreVivants;
  Libres = std::move(Sauvee.Libres);
  NiveauxAttente = Sauvee.NiveauxAttente;
  Refusant = nullptr;
  std::unique_ptr<TXi> Ancienne = std::move(Couche);
  Couche = std::move(Ancienne->Couche);
}

void TXi::Vider() {
  MaterialiserNiveau();
  for (auto& Cle : Cles) Cle->Vider();
  LibererStockage();
  Libres.clear();
  Carte.clear();
  NombreVivants = 0;
  Refusant = nullptr;
}

void TXi::LibererNumero(Cardinal Numero) {
  const Cardinal PlusGrand = PlusGrandNumero();
  if (Numero < PlusGrand) {
    Libres.insert(std::lower_bound(Libres.begin(), Libres.end(), Numero), Numero);
    return;
  }
  // The highest live article goes: the free numbers just below it go too.
  Cardinal Suivant = Numero - 1;
  while (!Libres.empty() && Libres.back() == Suivant) {
    Libres.pop_back();
    --Suivant;
  }
}

bool TXi::Supprimer(Cardinal Numero) {
  Refusant = nullptr;
  if (!Existe(Numero)) {
    StatutOperation = XiStatutAbsentSuppression;
    return false;
  }
  MaterialiserNiveau();
  const void* Article = AdresseInterne(Numero);
  for (auto& Cle : Cles) Cle->PreparerSuppression(Numero, Article);
  LibererNumero(Numero);
  for (auto& Cle : Cles) Cle->Supprimer(Numero);
  --NombreVivants;
  StatutOperation = XiStatutFait;
  return true;
}

bool TXi::Modifier(Cardinal Numero, const void* Article) {
  Refusant = nullptr;
  if (!Existe(Numero)) {
    StatutOperation = XiStatutAbsentModification;
    return false;
  }
  if (DansStockage(Article)) {
    // The write below may move this storage.
    const TArticleTemporaire Copie(Ops, Article);
    return Modifier(Numero, Copie.Adresse());
  }
  const void* Ancien = AdresseInterne(Numero);
  for (auto& Cle : Cles)
    if (!Cle->AccepterModification(Numero, Ancien, Article)) {
      Refusant = Cle.get();
      StatutOperation = XiStatutDoublonModification;
      return false;
    }
  MaterialiserNiveau();
  CopierRecord(Article, EcrireCase(Numero));
  for (auto& Cle : Cles) Cle->Modifier(Numero);
  StatutOperation = XiStatutFait;
  return true;
}

Cardinal TXi::Ajouter(const void* Article) {
  Refusant = nullptr;
  if (DansStockage(Article)) {
    const TArticleTemporaire Copie(Ops, Article);
    return Ajouter(Copie.Adresse());
  }
  const bool DepuisLibres = !Libres.empty();
  if (!DepuisLibres && NombreVivants == std::numeric_limits<Cardinal>::max()) throw std::bad_alloc();
  const Cardinal Numero = DepuisLibres ? Libres.front() : NombreVivants + 1;
  for (auto& Cle : Cles)
    if (!Cle->AccepterAjout(Numero, Article)) {
      Refusant = Cle.get();
      StatutOperation = XiStatutDoublonAjout;
      return 0;
    }
  MaterialiserNiveau();
  CopierRecord(Article, EcrireCase(Numero));
  if (DepuisLibres) Libres.erase(Libres.begin());
  ++NombreVivants;
  for (auto& Cle : Cles) Cle->Ajouter(Numero);
  StatutOperation = XiStatutAjoute;
  return Numero;
}

bool TXi::Lire(Cardinal Numero, void* Article) const {
  const void* Stocke = AdresseLecture(Numero);
  if (!Stocke) {
    ViderArticle(Article);
    return false;
  }
  CopierRecord(Stocke, Article);
  return true;
}

// ---------------------------------------------------------------------------
// Keys and bulk loading

TIndexXi& TXi::AjouterIndex(std::unique_ptr<TIndexXi> Index) {
  if (!Index) throw std::invalid_argument("TXi::AjouterIndex: no key");
  Index->TableXi = this;
  if (EnMasse) Index->DebutChargementEnMasse();
  Cles.push_back(std::move(Index));
  return *Cles.back();
}

void TXi::DebutChargementEnMasse() {
  if (EnMasse || EnTransaction()) return;
  EnMasse = true;
  for (auto& Cle : Cles) Cle->DebutChargementEnMasse();
}

void TXi::FinChargementEnMasse() {
  if (!EnMasse) return;
  EnMasse = false;
  for (auto& Cle : Cles) Cle->FinChargementEnMasse();
}

}  // namespace grd
