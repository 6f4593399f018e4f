#include "framework/TableauIndices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_set>
#include <vector>

#include "framework/ListeEnregistrement.h"
#include "framework/Traces.h"
#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TTableauIndices)
GRD_DEFINIR_CLASSE(TInstanciateurTableauIndices)
GRD_DEFINIR_CLASSE(TIterateurIndices)

namespace {

constexpr const char* MessageLectureIndices = "Erreur de lecture du flux";

// What both forms share: the block, its capacity, its count and the step by
// which the capacity moves.
struct TBloc {
  Cardinal*& Elements;
  Integer& Taille;
  Integer& Nombre;
  Integer Pas;
};

// The block resized to Nouvelle values (freed at 0); new slots hold 0.
void Reallouer(TBloc b, Integer Nouvelle) {
  if (Nouvelle <= 0) {
    std::free(b.Elements);
    b.Elements = nullptr;
    b.Taille = 0;
    return;
  }
  void* p = std::realloc(b.Elements, static_cast<std::size_t>(Nouvelle) * sizeof(Cardinal));
  if (!p) throw std::bad_alloc();
  b.Elements = static_cast<Cardinal*>(p);
  if (Nouvelle > b.Taille) std::fill(b.Elements + std::max<Integer>(b.Taille, 0), b.Elements + Nouvelle, 0u);
  b.Taille = Nouvelle;
}

// A fresh zeroed block of Taille values (null for 0).
Cardinal* NouveauBloc(Integer Taille) {
  if (Taille <= 0) return nullptr;
  void* p = std::calloc(static_cast<std::size_t>(Taille), sizeof(Cardinal));
  if (!p) throw std::bad_alloc();
  return static_cast<Cardinal*>(p);
}

// Taille grown by whole steps, at least one when AuMoinsUnPas, until it
// reaches Minimum. A capacity beyond the largest Integer cannot be held.
Integer TailleAgrandie(Integer Taille, Integer Pas, Int64 Minimum, bool AuMoinsUnPas) {
  Int64 t = Taille;
  if (AuMoinsUnPas || t < Minimum) {
    Int64 Pas64 = Pas;
    Int64 Pas_ = t < Minimum ? (Minimum - t + Pas64 - 1) / Pas64 : 1;
    t += std::max<Int64>(Pas_, 1) * Pas64;
  }
  if (t > std::numeric_limits<Integer>::max()) throw std::bad_alloc();
  return static_cast<Integer>(t);
}

bool Chercher(const Cardinal* E, Integer N, Cardinal Valeur, Integer& Position) {
  Integer Bas = 0;
  Integer Haut = N + 1;
  while (Haut > Bas + 1) {
    Integer Milieu = Bas + (Haut - Bas) / 2;
    Cardinal e = E[Milieu - 1];
    if (Valeur <= e) Haut = Milieu;
    if (e <= Valeur) Bas = Milieu;
  }
  Position = Haut;
  return Position <= N && E[Position - 1] == Valeur;
}

bool ChercherSequentiel(const Cardinal* E, Integer N, Cardinal Valeur, Integer& Position) {
  for (Integer i = 0; i < N; ++i)
    if (E[i] == Valeur) {
      Position = i + 1;
      return true;
    }
  return false;
}

// Inserts at Position (1 .. Nombre + 1), growing one step when full.
void InsererAuRang(TBloc b, Integer Position, Cardinal Valeur) {
  if (b.Nombre >= b.Taille) Reallouer(b, TailleAgrandie(b.Taille, b.Pas, Int64{b.Nombre} + 1, true));
  std::memmove(b.Elements + Position, b.Elements + Position - 1,
               static_cast<std::size_t>(b.Nombre - Position + 1) * sizeof(Cardinal));
  b.Elements[Position - 1] = Valeur;
  ++b.Nombre;
}

bool AjouterTrie(TBloc b, Cardinal Valeur, bool AvecDoublon) {
  Integer Position = 0;
  if (Chercher(b.Elements, b.Nombre, Valeur, Position) && !AvecDoublon) return false;
  InsererAuRang(b, Position, Valeur);
  return true;
}

bool InsererA(TBloc b, Cardinal Valeur, Integer Position) {
  if (Position < 1) return false;
  if (b.Taille < Position || b.Taille == b.Nombre) Reallouer(b, TailleAgrandie(b.Taille, b.Pas, Position, true));
  if (Position <= b.Nombre) {
    std::memmove(b.Elements + Position, b.Elements + Position - 1,
                 static_cast<std::size_t>(b.Nombre - Position + 1) * sizeof(Cardinal));
    ++b.Nombre;
  } else {
    std::fill(b.Elements + b.Nombre, b.Elements + Position - 1, 0u);
    b.Nombre = Position;
  }
  b.Elements[Position - 1] = Valeur;
  return true;
}

void SupprimerA(TBloc b, Integer Position) {
  if (Position < 1 || Position > b.Nombre) return;
  std::memmove(b.Elements + Position - 1, b.Elements + Position,
               static_cast<std::size_t>(b.Nombre - Position) * sizeof(Cardinal));
  b.Elements[b.Nombre - 1] = 0;
  --b.Nombre;
  if (b.Nombre == b.Taille - b.Pas) Reallouer(b, b.Taille - b.Pas);
}

// Keeps the values for which Garder(index from 0) answers true, in order.
// The capacity ends where removing the others one by one would have left it.
template <class G>
void Filtrer(TBloc b, G&& Garder) {
  Integer Ecrits = 0;
  for (Integer i = 0; i < b.Nombre; ++i)
    if (Garder(i)) b.Elements[Ecrits++] = b.Elements[i];
  if (Ecrits == b.Nombre) return;
  std::fill(b.Elements + Ecrits, b.Elements + b.Nombre, 0u);
  Integer Taille = b.Taille;
  for (Integer n = b.Nombre - 1; n >= Ecrits; --n)
    if (n == Taille - b.Pas) Taille -= b.Pas;
  b.Nombre = Ecrits;
  if (Taille != b.Taille) Reallouer(b, Taille);
}

// Removes one occurrence of each value of Source (with multiplicity) from
// the sorted block: what removing them one by one by binary search gives.
void Soustraire(TBloc b, const Cardinal* Source, Integer NombreSource) {
  std::vector<Cardinal> S(Source, Source + NombreSource);
  std::sort(S.begin(), S.end());
  std::size_t j = 0;
  const Cardinal* E = b.Elements;
  Filtrer(b, [&](Integer i) {
    while (j < S.size() && S[j] < E[i]) ++j;
    if (j < S.size() && S[j] == E[i]) {
      ++j;
      return false;
    }
    return true;
  });
}

// Merges the sorted Source into the sorted block, in one new block.
void Fusionner(TBloc b, const Cardinal* Source, Integer NombreSource) {
  Integer Taille = TailleAgrandie(b.Taille, b.Pas, Int64{b.Nombre} + NombreSource, false);
  Cardinal* Nouveau = NouveauBloc(Taille);
  Integer i = 0;
  Integer j = 0;
  Integer k = 0;
  while (j < NombreSource) {
    if (i >= b.Nombre) {
      std::memcpy(Nouveau + k, Source + j, static_cast<std::size_t>(NombreSource - j) * sizeof(Cardinal));
      k += NombreSource - j;
      break;
    }
    if (b.Elements[i] < Source[j]) {
      Nouveau[k++] = b.Elements[i++];
    } else if (b.Elements[i] == Source[j]) {
      ++j;  // already held: not added again
    } else {
      Nouveau[k++] = Source[j++];
    }
  }
  while (i < b.Nombre) Nouveau[k++] = b.Elements[i++];
  std::free(b.Elements);
  b.Elements = Nouveau;
  b.Taille = Taille;
  b.Nombre = k;
}

void Additionner(TBloc b, const Cardinal* Source, Integer NombreSource) {
  if (NombreSource != b.Nombre) return;
  for (Integer i = 0; i < b.Nombre; ++i) b.Elements[i] += Source[i];
}

bool EstInclus(const Cardinal* A, Integer NA, const Cardinal* B, Integer NB) {
  Integer j = 0;
  for (Integer i = 0; i < NA; ++i) {
    while (j < NB && B[j] < A[i]) ++j;
    if (j >= NB || B[j] != A[i]) return false;
  }
  return true;
}

bool ACommun(const Cardinal* A, Integer NA, const Cardinal* B, Integer NB) {
  Integer i = 0;
  Integer j = 0;
  while (i < NA && j < NB) {
    if (A[i] < B[j])
      ++i;
    else if (B[j] < A[i])
      ++j;
    else
      return true;
  }
  return false;
}

// The step a set grows by: its increment, or the default one when it has
// none (a set created with 0, or given a negative increment, still grows).
Integer PasDe(Integer Increment) { return Increment >= 1 ? Increment : TTableauIndices::IncrementParDefaut; }

TBloc BlocDe(TypeTableauIndices& T) { return TBloc{T.Elements, T.Taille, T.NombreElements, PasTableauIndices}; }

}  // namespace

// ---- TTableauIndices

TTableauIndices::TTableauIndices(Integer Increment)
    : TObjetSerialisable(false, nullptr, false), Increment(Increment) {}

TTableauIndices::~TTableauIndices() { Vider(); }

void TTableauIndices::Vider() {
  std::free(Elements);
  Elements = nullptr;
  Taille = 0;
  NombreElements = 0;
}

#define GRD_BLOC TBloc{Elements, Taille, NombreElements, PasDe(Increment)}

bool TTableauIndices::Chercher(Cardinal Valeur, Integer& Position) const {
  return grd::Chercher(Elements, NombreElements, Valeur, Position);
}

bool TTableauIndices::ChercherSequentiel(Cardinal Valeur, Integer& Position) const {
  return grd::ChercherSequentiel(Elements, NombreElements, Valeur, Position);
}

bool TTableauIndices::Ajouter(Cardinal Valeur) { return AjouterTrie(GRD_BLOC, Valeur, false); }

bool TTableauIndices::AjouterEnFin(Cardinal Valeur) {
  InsererAuRang(GRD_BLOC, NombreElements + 1, Valeur);
  return true;
}

bool TTableauIndices::InsererA(Cardinal Valeur, Integer Position) { return grd::InsererA(GRD_BLOC, Valeur, Position); }

void TTableauIndices::SupprimerA(Integer Position) { grd::SupprimerA(GRD_BLOC, Position); }

bool TTableauIndices::Supprimer(Cardinal Valeur) {
  Integer Position = 0;
  if (!Chercher(Valeur, Position)) return false;
  SupprimerA(Position);
  return true;
}

void TTableauIndices::SupprimerDoublons() {
  std::unordered_set<Cardinal> Vus;
  std::vector<Cardinal> Uniques;
  for (Integer i = 0; i < NombreElements; ++i)
    if (Vus.insert(Elements[i]).second) Uniques.push_back(Elements[i]);
  // A work set of increment 16 filled by appending, which this set then
  // copies: the capacity is the count rounded up to 16.
  const Integer n = static_cast<Integer>(Uniques.size());
  const Integer Capacite = (n + IncrementParDefaut - 1) / IncrementParDefaut * IncrementParDefaut;
  Cardinal* Nouveau = NouveauBloc(Capacite);
  std::copy(Uniques.begin(), Uniques.end(), Nouveau);
  Vider();
  Elements = Nouveau;
  Taille = Capacite;
  NombreElements = n;
}

void TTableauIndices::Copier(const TTableauIndices& Source) {
  if (&Source == this) return;
  Cardinal* Nouveau = NouveauBloc(Source.Taille);
  if (Nouveau) std::memcpy(Nouveau, Source.Elements, static_cast<std::size_t>(Source.Taille) * sizeof(Cardinal));
  Vider();
  Elements = Nouveau;
  Taille = Source.Taille;
  NombreElements = Source.NombreElements;
}

void TTableauIndices::Fusionner(const TTableauIndices& Source) {
  if (Taille == 0) return Copier(Source);
  grd::Fusionner(GRD_BLOC, Source.Elements, Source.NombreElements);
}

void TTableauIndices::Concatener(const TTableauIndices& Source) {
  if (Taille == 0) return Copier(Source);
  const Integer NombreSource = Source.NombreElements;
  const Integer Total = NombreElements + NombreSource;
  Integer Nouvelle = TailleAgrandie(Taille, PasDe(Increment), Total, false);
  if (Nouvelle != Taille) Reallouer(GRD_BLOC, Nouvelle);
  // Read after the reallocation: Source may be this very set.
  std::memcpy(Elements + NombreElements, Source.Elements, static_cast<std::size_t>(NombreSource) * sizeof(Cardinal));
  NombreElements = Total;
}

void TTableauIndices::Additionner(const TTableauIndices& Source) {
  if (Taille == 0) return Copier(Source);
  grd::Additionner(GRD_BLOC, Source.Elements, Source.NombreElements);
}

void TTableauIndices::SupprimerTableau(const TTableauIndices& Source) {
  if (NombreElements == 0) return;
  Soustraire(GRD_BLOC, Source.Elements, Source.NombreElements);
}

void TTableauIndices::Trier() { std::sort(Elements, Elements + NombreElements); }

bool TTableauIndices::EstInclusDans(const TTableauIndices& Autre) const {
  return EstInclus(Elements, NombreElements, Autre.Elements, Autre.NombreElements);
}

bool TTableauIndices::AIntersectionAvec(const TTableauIndices& Autre) const {
  return ACommun(Elements, NombreElements, Autre.Elements, Autre.NombreElements);
}

TTableauIndices* TTableauIndices::Intersection(const TTableauIndices& Autre) const {
  Possede<TTableauIndices> Resultat(Creer<TTableauIndices>(Autre.Increment));
  Integer i = 0;
  Integer j = 0;
  while (i < NombreElements && j < Autre.NombreElements) {
    if (Elements[i] < Autre.Elements[j]) {
      ++i;
    } else if (Autre.Elements[j] < Elements[i]) {
      ++j;
    } else {
      Resultat->Ajouter(Elements[i]);
      ++i;
      ++j;
    }
  }
  return Resultat.release();
}

void TTableauIndices::VersTableau(TCardinalDynArray& D) const { D.assign(Elements, Elements + NombreElements); }

#undef GRD_BLOC

void TTableauIndices::Serialiser(IFormatter& Formatter, TFormat /*Format*/) {
  Formatter.EcrireInteger(NombreElements);
  for (Integer i = 0; i < NombreElements; ++i) Formatter.EcrireCardinal(Elements[i]);
}

void TTableauIndices::Deserialiser(IFormatter& Formatter, TFormat /*Format*/) {
  Vider();
  if (Increment == 0) Increment = IncrementParDefaut;
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) return;  // non-strict failure: left empty
  // Every value takes at least one byte: a larger count is damage, refused
  // before the block is sized.
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && Nombre > Flux->Restant())) throw EReadError(MessageLectureIndices);
  const Int64 Pas = PasDe(Increment);
  Int64 Capacite = (Int64{Nombre} + Pas - 1) / Pas * Pas;
  if (Capacite > std::numeric_limits<Integer>::max()) Capacite = Nombre;
  Elements = NouveauBloc(static_cast<Integer>(Capacite));
  Taille = static_cast<Integer>(Capacite);
  NombreElements = Nombre;
  for (Integer i = 0; i < Nombre; ++i) {
    Cardinal v = 0;
    Formatter.LireCardinal(v);
    Elements[i] = v;
  }
}

namespace {
template <class E>
bool EtendreAvec(IMetaInfo& MetaInfo, const TGUID& IID, E* Extension) {
  IPtr<IAvecConteneur> Tenue(Extension);  // frees a refused extension
  return MetaInfo.Etendre(IID, Tenue.get());
}
}  // namespace

void TTableauIndices::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  EtendreAvec(MetaInfo, IInstanciateur::IID, Creer<TInstanciateurTableauIndices>(Self));
}

TObject* TInstanciateurTableauIndices::CreerInstance() {
  return Creer<TTableauIndices>(TTableauIndices::IncrementParDefaut);
}

// ---- TypeTableauIndices

void InitialiserTableauIndices(TypeTableauIndices& T) {
  T = TypeTableauIndices{};
  T.Elements = NouveauBloc(PasTableauIndices);
  T.Taille = PasTableauIndices;
}

void LibererTableauIndices(TypeTableauIndices& T) {
  std::free(T.Elements);
  T.Elements = nullptr;
  T.Taille = 0;
  T.NombreElements = 0;
}

void ReinitialiserTableauIndices(TypeTableauIndices& T) {
  LibererTableauIndices(T);
  InitialiserTableauIndices(T);
}

bool ChercherIndice(Cardinal Valeur, const TypeTableauIndices& T, Integer& Position) {
  return Chercher(T.Elements, T.NombreElements, Valeur, Position);
}

bool ChercherIndiceSequentiel(Cardinal Valeur, const TypeTableauIndices& T, Integer& Position) {
  return ChercherSequentiel(T.Elements, T.NombreElements, Valeur, Position);
}

bool IndicePresent(const TypeTableauIndices& T, Cardinal Valeur) {
  Integer Position = 0;
  return ChercherIndice(Valeur, T, Position);
}

bool ChercherIndiceSi(const TypeTableauIndices& T, TFonctionIndice Fonction, void* Donnee, Integer& Position) {
  Position = 0;
  for (Integer i = 1; i <= T.NombreElements; ++i) {
    Position = i;
    if (Fonction(T.Elements[i - 1], Donnee)) return true;
  }
  return false;
}

bool AjouterIndice(Cardinal Valeur, TypeTableauIndices& T) { return AjouterTrie(BlocDe(T), Valeur, false); }
bool AjouterIndice(TypeTableauIndices& T, Cardinal Valeur) { return AjouterIndice(Valeur, T); }
bool AjouterIndiceAvecDoublon(Cardinal Valeur, TypeTableauIndices& T) { return AjouterTrie(BlocDe(T), Valeur, true); }

bool AjouterIndiceEnFin(Cardinal Valeur, TypeTableauIndices& T) {
  InsererAuRang(BlocDe(T), T.NombreElements + 1, Valeur);
  return true;
}

bool InsererIndiceA(Cardinal Valeur, Integer Position, TypeTableauIndices& T) {
  return InsererA(BlocDe(T), Valeur, Position);
}

void SupprimerIndiceA(Integer Position, TypeTableauIndices& T) { SupprimerA(BlocDe(T), Position); }

bool SupprimerIndice(Cardinal Valeur, TypeTableauIndices& T) {
  Integer Position = 0;
  if (!ChercherIndice(Valeur, T, Position)) return false;
  SupprimerIndiceA(Position, T);
  return true;
}

bool SupprimerIndiceSequentiel(Cardinal Valeur, TypeTableauIndices& T) {
  Integer Position = 0;
  if (!ChercherIndiceSequentiel(Valeur, T, Position)) return false;
  SupprimerIndiceA(Position, T);
  return true;
}

void CopierTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest) {
  Cardinal* Nouveau = Source.Elements ? NouveauBloc(Source.Taille) : nullptr;
  if (Nouveau) std::memcpy(Nouveau, Source.Elements, static_cast<std::size_t>(Source.Taille) * sizeof(Cardinal));
  Dest.Elements = Nouveau;
  Dest.Taille = Source.Taille;
  Dest.NombreElements = Source.NombreElements;
}

void FusionnerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest) {
  if (!Dest.Elements) return CopierTableauIndices(Source, Dest);
  Fusionner(BlocDe(Dest), Source.Elements, Source.NombreElements);
}

void SupprimerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest) {
  if (!Dest.Elements) return InitialiserTableauIndices(Dest);
  Soustraire(BlocDe(Dest), Source.Elements, Source.NombreElements);
}

void AdditionnerTableauIndices(const TypeTableauIndices& Source, TypeTableauIndices& Dest) {
  if (!Dest.Elements) return CopierTableauIndices(Source, Dest);
  Additionner(BlocDe(Dest), Source.Elements, Source.NombreElements);
}

bool IntersecterTableauIndices(TypeTableauIndices& A, const TypeTableauIndices& B) {
  // B may share A's block (a copy by assignment), which the filter rewrites.
  std::vector<Cardinal> Copie;
  const Cardinal* Bv = B.Elements;
  if (Bv && Bv == A.Elements) {
    Copie.assign(B.Elements, B.Elements + B.NombreElements);
    Bv = Copie.data();
  }
  const Integer NB = B.NombreElements;
  Integer j = 0;
  const Cardinal* E = A.Elements;
  Filtrer(BlocDe(A), [&](Integer i) {
    while (j < NB && Bv[j] < E[i]) ++j;
    return j < NB && Bv[j] == E[i];
  });
  return A.NombreElements > 0;
}

void RetirerElementsCommuns(TypeTableauIndices& A, TypeTableauIndices& B) {
  if (&A == &B || (A.Elements && A.Elements == B.Elements)) {
    // One block seen twice: every value is common.
    Filtrer(BlocDe(A), [](Integer) { return false; });
    if (&A != &B) B = A;
    return;
  }
  std::vector<char> RetirerA(static_cast<std::size_t>(A.NombreElements), 0);
  std::vector<char> RetirerB(static_cast<std::size_t>(B.NombreElements), 0);
  Integer i = 0;
  Integer j = 0;
  while (i < A.NombreElements && j < B.NombreElements) {
    const Cardinal a = A.Elements[i];
    const Cardinal b = B.Elements[j];
    if (a < b) {
      ++i;
    } else if (b < a) {
      ++j;
    } else {
      while (i < A.NombreElements && A.Elements[i] == a) RetirerA[static_cast<std::size_t>(i++)] = 1;
      while (j < B.NombreElements && B.Elements[j] == a) RetirerB[static_cast<std::size_t>(j++)] = 1;
    }
  }
  Filtrer(BlocDe(A), [&](Integer k) { return !RetirerA[static_cast<std::size_t>(k)]; });
  Filtrer(BlocDe(B), [&](Integer k) { return !RetirerB[static_cast<std::size_t>(k)]; });
}

void TrierTableauIndices(TypeTableauIndices& T) { std::sort(T.Elements, T.Elements + T.NombreElements); }

Integer ComparerTableauxIndices(const TypeTableauIndices& A, const TypeTableauIndices& B) {
  if (A.NombreElements != B.NombreElements) return A.NombreElements < B.NombreElements ? -1 : 1;
  for (Integer i = 0; i < A.NombreElements; ++i)
    if (A.Elements[i] != B.Elements[i]) return A.Elements[i] < B.Elements[i] ? -1 : 1;
  return 0;
}

Integer ComparerTableauxIndices(const TypeTableauIndices& A, const TypeTableauIndices& B, const void* /*Ignore*/) {
  return ComparerTableauxIndices(A, B);
}

void TableauIndicesVersArrayOfNumero(const TypeTableauIndices& T, TArrayOfNumero& Numeros) {
  Numeros.Vider();
  for (Integer i = 0; i < T.NombreElements; ++i) Numeros.Ajouter(T.Elements[i]);
}

void ArrayOfNumeroVersTableauIndices(TypeTableauIndices& T, const TArrayOfNumero& Numeros) {
  ReinitialiserTableauIndices(T);
  const Integer n = Numeros.GetNombreElements();
  for (Integer p = 0; p < n; ++p) AjouterIndiceEnFin(Numeros.GetElement(p), T);
}

void TableauIndicesVersTableau(const TypeTableauIndices& T, TCardinalDynArray& D) {
  D.assign(T.Elements, T.Elements + T.NombreElements);
}

void TableauIndicesVersListe(const TypeTableauIndices& T, TListeCardinal& Liste) {
  Liste.Init();
  TCardinalDynArray Valeurs;
  TableauIndicesVersTableau(T, Valeurs);
  Liste.FromArray(Valeurs);
}

TTableauIndices* ListeVersTableauIndices(const TListeCardinal& Liste) {
  Possede<TTableauIndices> Resultat(Creer<TTableauIndices>(TTableauIndices::IncrementParDefaut));
  for (Cardinal v : Liste) Resultat->Ajouter(v);
  return Resultat.release();
}

void InitialiserModuleTableauIndices() {
  TracerModule("Initialisation du module TableauIndices.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TTableauIndices::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
