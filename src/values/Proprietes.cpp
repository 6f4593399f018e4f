#include "values/Proprietes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(EExceptionPropriete)
GRD_DEFINIR_CLASSE(EExceptionProprieteTypeMismatch)
GRD_DEFINIR_CLASSE(EExceptionProprieteInexistante)
GRD_DEFINIR_CLASSE(EExceptionProprietePathInvalide)
GRD_DEFINIR_CLASSE(EExceptionSauvegardeur)
GRD_DEFINIR_CLASSE(TValeurProp)
GRD_DEFINIR_CLASSE(TEnumerateurProprietes)
GRD_DEFINIR_CLASSE(TProprietes)

namespace {

constexpr const char* MessageDoublon = "La liste de chaînes n'autorise pas les doublons";

[[noreturn]] void ErreurSousPropriete(TGenreValeurProp Trouve, bool EnAjout) {
  // The adding message has always been spelt without the accent; callers
  // and logs match the two texts as they stand.
  throw EExceptionProprietePathInvalide(
      Format(EnAjout ? "Path invalide : sous-propriete de type %d et non %d (tvProprietes)"
                     : "Path invalide : sous-propriété de type %d et non %d (tvProprietes)",
             {static_cast<int>(Trouve), static_cast<int>(tvProprietes)}));
}

// The ranks of an array sub-tree's entries in the order of their numbers
// ("_2" before "_10"); names that are not "_" and a number come last, in
// name order.
std::vector<Integer> OrdreTableau(const TProprietes& Arbre) {
  struct TRang {
    bool Numerote = false;
    UInt64 Numero = 0;
    Integer Rang = 0;
  };
  std::vector<TRang> Rangs;
  std::string Nom;
  TypeValeurProp Valeur;
  for (Integer i = 0; i < Arbre.Nombre(); ++i) {
    Arbre.Element(i, Nom, Valeur);
    TRang r;
    r.Rang = i;
    if (Nom.size() > 1 && Nom.size() <= 19 && Nom[0] == '_' &&
        std::all_of(Nom.begin() + 1, Nom.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      r.Numerote = true;
      r.Numero = std::stoull(Nom.substr(1));
    }
    Rangs.push_back(r);
  }
  std::stable_sort(Rangs.begin(), Rangs.end(), [](const TRang& a, const TRang& b) {
    if (a.Numerote != b.Numerote) return a.Numerote;
    return a.Numerote && a.Numero < b.Numero;
  });
  std::vector<Integer> Resultat;
  Resultat.reserve(Rangs.size());
  for (const auto& r : Rangs) Resultat.push_back(r.Rang);
  return Resultat;
}

std::string NomTableau(std::size_t i) { return "_" + std::to_string(i); }

}  // namespace

// ---- TypeValeurProp

namespace {
void CopierChamps(const TypeValeurProp& De, TypeValeurProp& Vers) {
  Vers.Genre = De.Genre;
  Vers.Possede = De.Possede;
  Vers.ValeurUtf8 = De.ValeurUtf8;
  Vers.ValeurBoolean = De.ValeurBoolean;
  Vers.ValeurSet = De.ValeurSet;
  Vers.ValeurInteger = De.ValeurInteger;
  Vers.ValeurProprietes = De.ValeurProprietes;
  Vers.ValeurBlob = De.ValeurBlob;
  Vers.ValeurInt64 = De.ValeurInt64;
  Vers.ValeurExtended = De.ValeurExtended;
  Vers.ValeurDouble = De.ValeurDouble;
}
void DeplacerChamps(TypeValeurProp& De, TypeValeurProp& Vers) {
  Vers.Genre = De.Genre;
  Vers.Possede = De.Possede;
  Vers.ValeurUtf8 = std::move(De.ValeurUtf8);
  Vers.ValeurBoolean = De.ValeurBoolean;
  Vers.ValeurSet = De.ValeurSet;
  Vers.ValeurInteger = De.ValeurInteger;
  Vers.ValeurProprietes = De.ValeurProprietes;
  Vers.ValeurBlob = std::move(De.ValeurBlob);
  Vers.ValeurInt64 = De.ValeurInt64;
  Vers.ValeurExtended = De.ValeurExtended;
  Vers.ValeurDouble = De.ValeurDouble;
}
}  // namespace

TypeValeurProp::TypeValeurProp(const TypeValeurProp& Autre) {
  CopierChamps(Autre, *this);
  if (Autre.SousArbrePossede && !Autre.Possede) {
    SousArbrePossede = Autre.SousArbrePossede->Cloner();
    ValeurProprietes = SousArbrePossede;
  }
}

TypeValeurProp::TypeValeurProp(TypeValeurProp&& Autre) noexcept {
  DeplacerChamps(Autre, *this);
  SousArbrePossede = std::exchange(Autre.SousArbrePossede, nullptr);
}

TypeValeurProp& TypeValeurProp::operator=(const TypeValeurProp& Autre) {
  if (this != &Autre) {
    TypeValeurProp Copie(Autre);
    *this = std::move(Copie);
  }
  return *this;
}

TypeValeurProp& TypeValeurProp::operator=(TypeValeurProp&& Autre) noexcept {
  if (this != &Autre) {
    LibererSousArbre();
    DeplacerChamps(Autre, *this);
    SousArbrePossede = std::exchange(Autre.SousArbrePossede, nullptr);
  }
  return *this;
}

TypeValeurProp::~TypeValeurProp() { LibererSousArbre(); }

void TypeValeurProp::LibererSousArbre() {
  if (TProprietes* p = std::exchange(SousArbrePossede, nullptr)) p->Free();
}

TypeValeurProp TypeValeurProp::DepuisInteger(Integer Valeur) {
  TypeValeurProp v;
  v.Genre = tvInteger;
  v.ValeurInteger = Valeur;
  return v;
}
TypeValeurProp TypeValeurProp::DepuisCardinal(Cardinal Valeur) {
  TypeValeurProp v;
  v.Genre = tvCardinal;
  v.ValeurInteger = static_cast<Integer>(Valeur);
  return v;
}
TypeValeurProp TypeValeurProp::DepuisInt64(Int64 Valeur) {
  TypeValeurProp v;
  v.Genre = tvInt64;
  v.ValeurInt64 = Valeur;
  return v;
}
TypeValeurProp TypeValeurProp::DepuisExtended(double Valeur) {
  TypeValeurProp v;
  v.Genre = tvExtended;
  v.ValeurExtended = Valeur;
  return v;
}
TypeValeurProp TypeValeurProp::DepuisDateTime(TDateTime Valeur) {
  TypeValeurProp v;
  v.Genre = tvDateTime;
  v.ValeurDouble = Valeur;
  return v;
}
TypeValeurProp TypeValeurProp::DepuisString(std::string_view Valeur) {
  TypeValeurProp v;
  v.Genre = tvString;
  v.ValeurUtf8 = std::string(Valeur);
  return v;
}
TypeValeurProp TypeValeurProp::DepuisBoolean(bool Valeur) {
  TypeValeurProp v;
  v.Genre = tvBoolean;
  v.ValeurBoolean = Valeur;
  return v;
}
TypeValeurProp TypeValeurProp::DepuisProprietes(TProprietes* Proprietes) {
  TypeValeurProp v;
  v.Genre = tvProprietes;
  v.SousArbrePossede = Proprietes ? Proprietes : Creer<TProprietes>();
  v.ValeurProprietes = v.SousArbrePossede;
  return v;
}

void TypeValeurProp::VerifierType(TGenreValeurProp Attendu) const {
  if (Genre != Attendu)
    throw EExceptionProprieteTypeMismatch(
        Format("Type mismatch : %d attendu %d trouvé", {static_cast<int>(Attendu), static_cast<int>(Genre)}));
}

Integer TypeValeurProp::AsInteger() const {
  VerifierType(tvInteger);
  return ValeurInteger;
}
Cardinal TypeValeurProp::AsCardinal() const {
  VerifierType(tvCardinal);
  return static_cast<Cardinal>(ValeurInteger);
}
Int64 TypeValeurProp::AsInt64() const {
  VerifierType(tvInt64);
  return ValeurInt64;
}
double TypeValeurProp::AsExtended() const {
  VerifierType(tvExtended);
  return ValeurExtended;
}
TDateTime TypeValeurProp::AsDateTime() const {
  VerifierType(tvDateTime);
  return ValeurDouble;
}
std::string TypeValeurProp::AsString() const {
  VerifierType(tvString);
  return ValeurUtf8;
}
bool TypeValeurProp::AsBoolean() const {
  VerifierType(tvBoolean);
  return ValeurBoolean;
}
TProprietes* TypeValeurProp::AsProprietes() const {
  VerifierType(tvProprietes);
  return ValeurProprietes;
}
TEnsemble256 TypeValeurProp::AsSet() const {
  VerifierType(tvSet);
  return ValeurSet;
}

std::vector<Integer> TypeValeurProp::AsTableauInteger() const {
  VerifierType(tvProprietes);
  std::vector<Integer> Resultat;
  if (!ValeurProprietes) return Resultat;
  std::string Nom;
  TypeValeurProp v;
  for (Integer r : OrdreTableau(*ValeurProprietes)) {
    ValeurProprietes->Element(r, Nom, v);
    Resultat.push_back(v.AsInteger());
  }
  return Resultat;
}

std::vector<std::string> TypeValeurProp::AsTableauString() const {
  VerifierType(tvProprietes);
  std::vector<std::string> Resultat;
  if (!ValeurProprietes) return Resultat;
  std::string Nom;
  TypeValeurProp v;
  for (Integer r : OrdreTableau(*ValeurProprietes)) {
    ValeurProprietes->Element(r, Nom, v);
    Resultat.push_back(v.AsString());
  }
  return Resultat;
}

bool TypeValeurProp::Egal(const TypeValeurProp& A, const TypeValeurProp& B) {
  if (A.Genre != B.Genre) return false;
  switch (A.Genre) {
    case tvInteger:
    case tvCardinal:
      return A.ValeurInteger == B.ValeurInteger;
    case tvProprietes:
      return A.ValeurProprietes == B.ValeurProprietes;
    case tvInt64:
      return A.ValeurInt64 == B.ValeurInt64;
    case tvExtended: {
      const double a = A.ValeurExtended, b = B.ValeurExtended;
      const double Tolerance = std::max(1E-16, 1E-16 * std::min(std::fabs(a), std::fabs(b)));
      return std::fabs(a - b) <= Tolerance;
    }
    case tvString:
      return ComparerTextes(A.ValeurUtf8, B.ValeurUtf8, TModeCollation::SensibleCasse) == 0;
    case tvBoolean:
      return A.ValeurBoolean == B.ValeurBoolean;
    case tvSet:
      return A.ValeurSet == B.ValeurSet;
    case tvBlob:
      return A.ValeurBlob == B.ValeurBlob;
    case tvDateTime:
      return A.ValeurDouble == B.ValeurDouble;
  }
  return false;
}

// ---- TValeurProp

TValeurProp::TValeurProp(TypeValeurProp Valeur) : FValeur(std::move(Valeur)) {
  if (FValeur.Genre == tvProprietes) {
    if (!FValeur.SousArbrePossede) {
      // A sub-tree held by another tree is stored as a copy, so that no
      // sub-tree belongs to two trees.
      FValeur.SousArbrePossede =
          FValeur.ValeurProprietes ? FValeur.ValeurProprietes->Cloner() : Creer<TProprietes>();
      FValeur.ValeurProprietes = FValeur.SousArbrePossede;
    }
  } else {
    FValeur.LibererSousArbre();
    FValeur.ValeurProprietes = nullptr;
  }
  FValeur.Possede = true;
}

TValeurProp* TValeurProp::CreateTableauInteger(std::span<const Integer> Valeurs) {
  grd::Possede<TProprietes> Sous(Creer<TProprietes>());
  for (std::size_t i = 0; i < Valeurs.size(); ++i) Sous->Ajouter(NomTableau(i), TypeValeurProp::DepuisInteger(Valeurs[i]));
  return Creer<TValeurProp>(TypeValeurProp::DepuisProprietes(Sous.release()));
}

TValeurProp* TValeurProp::CreateTableauString(std::span<const std::string> Valeurs) {
  grd::Possede<TProprietes> Sous(Creer<TProprietes>());
  for (std::size_t i = 0; i < Valeurs.size(); ++i) Sous->Ajouter(NomTableau(i), TypeValeurProp::DepuisString(Valeurs[i]));
  return Creer<TValeurProp>(TypeValeurProp::DepuisProprietes(Sous.release()));
}

TValeurProp* TValeurProp::CreateSet(const void* Buffer, Integer Taille) {
  TypeValeurProp v;
  v.Genre = tvSet;
  const std::size_t n = static_cast<std::size_t>(std::clamp<Integer>(Taille, 0, 32));
  if (n > 0 && Buffer) std::memcpy(v.ValeurSet.data(), Buffer, n);
  return Creer<TValeurProp>(std::move(v));
}

TValeurProp* TValeurProp::CreateBlob(const void* Buffer, Integer Taille) {
  TypeValeurProp v;
  v.Genre = tvBlob;
  if (Taille > 0 && Buffer) v.ValeurBlob.assign(static_cast<const char*>(Buffer), static_cast<std::size_t>(Taille));
  return Creer<TValeurProp>(std::move(v));
}

TProprietes* TValeurProp::ExtraireSousArbre() {
  FValeur.ValeurProprietes = nullptr;
  return std::exchange(FValeur.SousArbrePossede, nullptr);
}

// ---- TEnumerateurProprietes

bool TEnumerateurProprietes::MoveNext() {
  if (FSousEnumerateur) {
    if (FSousEnumerateur->MoveNext()) return true;
    FSousEnumerateur.reset();
  }
  if (!FArbre) return false;
  while (FRang < FArbre->Nombre()) {
    ++FRang;
    if (FRang >= FArbre->Nombre()) break;
    const auto& Entree = FArbre->FEntrees[static_cast<std::size_t>(FRang)];
    const TypeValeurProp& v = Entree.Valeur->Valeur();
    if (v.Genre != tvProprietes) return true;
    // A sub-tree is not yielded itself: its leaves are.
    FSousEnumerateur.reset(Creer<TEnumerateurProprietes>(v.ValeurProprietes, FPrefixe + Entree.Nom + "."));
    if (FSousEnumerateur->MoveNext()) return true;
    FSousEnumerateur.reset();
  }
  return false;
}

TypeCoupleEnumere TEnumerateurProprietes::GetCurrent() const {
  if (FSousEnumerateur) return FSousEnumerateur->GetCurrent();
  const auto& Entree = FArbre->FEntrees[static_cast<std::size_t>(FRang)];
  return TypeCoupleEnumere{FPrefixe + Entree.Nom, Entree.Valeur->Valeur()};
}

// ---- TProprietes

TProprietes::~TProprietes() { Vider(); }

void TProprietes::Vider() {
  std::vector<TEntree> Entrees = std::move(FEntrees);
  FEntrees.clear();
  for (auto& e : Entrees) Liberer(e.Valeur);
}

bool TProprietes::Trouver(std::string_view Nom, Integer& Position) const {
  Integer lo = 0, hi = Nombre() - 1;
  while (lo <= hi) {
    Integer mid = (lo + hi) / 2;
    const std::string& m = FEntrees[static_cast<std::size_t>(mid)].Nom;
    int c = ComparerTextes(m, Nom, TModeCollation::IgnorerCasse);
    if (c == -2) c = ComparerOrdinalUtf16(m, Nom);  // no collator: keep a total order
    if (c < 0) {
      lo = mid + 1;
    } else if (c == 0) {
      Position = mid;
      return true;
    } else {
      hi = mid - 1;
    }
  }
  Position = lo;
  return false;
}

void TProprietes::Element(Integer Rang, std::string& Nom, TypeValeurProp& Valeur) const {
  if (Rang < 0 || Rang >= Nombre())
    throw EExceptionProprieteInexistante(Format("Index propriété hors limites (%d)", {Rang}));
  const auto& e = FEntrees[static_cast<std::size_t>(Rang)];
  Nom = e.Nom;
  Valeur = e.Valeur->Valeur();
}

TProprietes* TProprietes::Cloner() const {
  grd::Possede<TProprietes> Copie(Creer<TProprietes>());
  Copie->FEntrees.reserve(FEntrees.size());
  for (const auto& e : FEntrees) {
    // The value is held, so the new TValeurProp clones its sub-tree.
    TValeurProp* v = Creer<TValeurProp>(e.Valeur->Valeur());
    Copie->FEntrees.push_back(TEntree{e.Nom, v});
  }
  return Copie.release();
}

void TProprietes::DecouperChemin(std::string_view Chemin, std::string_view& Tete, std::string_view& Reste) {
  if (!Chemin.empty() && Chemin.front() == '.')
    throw EExceptionProprietePathInvalide(Format("Séparateur \"%s\" mal placé dans \"%s\"", {".", Chemin}));
  const std::size_t p = Chemin.find('.');
  if (p == std::string_view::npos) {
    Tete = Chemin;
    Reste = {};
  } else {
    Tete = Chemin.substr(0, p);
    Reste = Chemin.substr(p + 1);
  }
}

void TProprietes::AjouterValeur(std::string_view Chemin, TValeurProp* Valeur, bool Remplacer) {
  grd::Possede<TValeurProp> V(Valeur);
  std::string_view Tete, Reste;
  DecouperChemin(Chemin, Tete, Reste);
  Integer Position = 0;
  const bool Trouve = Trouver(Tete, Position);
  if (!Reste.empty()) {
    TProprietes* Sous = nullptr;
    if (Trouve) {
      const TypeValeurProp& v = FEntrees[static_cast<std::size_t>(Position)].Valeur->Valeur();
      if (v.Genre != tvProprietes) ErreurSousPropriete(v.Genre, true);
      Sous = v.ValeurProprietes;
    } else {
      grd::Possede<TValeurProp> Nouveau(Creer<TValeurProp>(TypeValeurProp::DepuisProprietes(nullptr)));
      Sous = Nouveau->Valeur().ValeurProprietes;
      FEntrees.insert(FEntrees.begin() + Position, TEntree{std::string(Tete), Nouveau.get()});
      Nouveau.release();
    }
    Sous->AjouterValeur(Reste, V.release(), Remplacer);
    return;
  }
  if (Trouve) {
    if (!Remplacer) throw EStringListError(MessageDoublon);
    TValeurProp*& Place = FEntrees[static_cast<std::size_t>(Position)].Valeur;
    if (Place == V.get()) {
      V.release();
      return;
    }
    TValeurProp* Ancien = std::exchange(Place, V.release());
    Liberer(Ancien);
    return;
  }
  FEntrees.insert(FEntrees.begin() + Position, TEntree{std::string(Tete), V.get()});
  V.release();
}

void TProprietes::Ajouter(std::string_view Chemin, TypeValeurProp Valeur) {
  AjouterValeur(Chemin, Creer<TValeurProp>(std::move(Valeur)), false);
}

void TProprietes::Affecter(std::string_view Chemin, TypeValeurProp Valeur) {
  AjouterValeur(Chemin, Creer<TValeurProp>(std::move(Valeur)), true);
}

void TProprietes::AjouterSet(std::string_view Chemin, const void* Buffer, Integer Taille) {
  AjouterValeur(Chemin, TValeurProp::CreateSet(Buffer, Taille), false);
}

void TProprietes::AjouterTableauString(std::string_view Chemin, std::span<const std::string> Valeurs) {
  AjouterValeur(Chemin, TValeurProp::CreateTableauString(Valeurs), false);
}

void TProprietes::AffecterTableauInteger(std::string_view Chemin, std::span<const Integer> Valeurs) {
  AjouterValeur(Chemin, TValeurProp::CreateTableauInteger(Valeurs), true);
}

void TProprietes::AffecterTableauString(std::string_view Chemin, std::span<const std::string> Valeurs) {
  AjouterValeur(Chemin, TValeurProp::CreateTableauString(Valeurs), true);
}

const TProprietes* TProprietes::Niveau(std::string_view Chemin, std::string_view& Nom, bool Tolerer) const {
  const TProprietes* Courant = this;
  for (;;) {
    std::string_view Tete, Reste;
    DecouperChemin(Chemin, Tete, Reste);
    if (Reste.empty()) {
      Nom = Tete;
      return Courant;
    }
    Integer Position = 0;
    if (!Courant->Trouver(Tete, Position)) return nullptr;
    const TypeValeurProp& v = Courant->FEntrees[static_cast<std::size_t>(Position)].Valeur->Valeur();
    if (v.Genre != tvProprietes) {
      if (Tolerer) return nullptr;
      ErreurSousPropriete(v.Genre, false);
    }
    Courant = v.ValeurProprietes;
    Chemin = Reste;
  }
}

bool TProprietes::Chercher(std::string_view Chemin, TypeValeurProp& Valeur) const {
  std::string_view Nom;
  const TProprietes* n = Niveau(Chemin, Nom, false);
  Integer Position = 0;
  if (!n || !n->Trouver(Nom, Position)) return false;
  Valeur = n->FEntrees[static_cast<std::size_t>(Position)].Valeur->Valeur();
  return true;
}

void TProprietes::Valeur(std::string_view Chemin, TypeValeurProp& Valeur) const {
  if (!Chercher(Chemin, Valeur))
    throw EExceptionProprieteInexistante(Format("Propriété non trouvée : %s", {Chemin}));
}

bool TProprietes::Existe(std::string_view Chemin) const {
  std::string_view Nom;
  const TProprietes* n = Niveau(Chemin, Nom, true);
  Integer Position = 0;
  return n && n->Trouver(Nom, Position);
}

TProprietes* TProprietes::Extraire(std::string_view Chemin) {
  std::string_view Nom;
  auto* n = const_cast<TProprietes*>(Niveau(Chemin, Nom, false));
  Integer Position = 0;
  if (!n || !n->Trouver(Nom, Position)) return nullptr;
  TValeurProp* v = n->FEntrees[static_cast<std::size_t>(Position)].Valeur;
  n->FEntrees.erase(n->FEntrees.begin() + Position);
  TProprietes* Sous = v->ExtraireSousArbre();
  v->Free();
  return Sous;
}

Integer TProprietes::LireInteger(std::string_view Chemin, Integer Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsInteger() : Defaut;
}
Cardinal TProprietes::LireCardinal(std::string_view Chemin, Cardinal Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsCardinal() : Defaut;
}
TDateTime TProprietes::LireDateTime(std::string_view Chemin, TDateTime Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsDateTime() : Defaut;
}
std::string TProprietes::LireString(std::string_view Chemin, std::string_view Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsString() : std::string(Defaut);
}
bool TProprietes::LireBoolean(std::string_view Chemin, bool Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsBoolean() : Defaut;
}
std::vector<Integer> TProprietes::LireTableauInteger(std::string_view Chemin, std::span<const Integer> Defaut) const {
  TypeValeurProp v;
  return Chercher(Chemin, v) ? v.AsTableauInteger() : std::vector<Integer>(Defaut.begin(), Defaut.end());
}
bool TProprietes::LireSet(std::string_view Chemin, void* Buffer, Integer Taille) const {
  TypeValeurProp v;
  if (!Chercher(Chemin, v)) return false;
  const TEnsemble256 e = v.AsSet();
  const std::size_t n = static_cast<std::size_t>(std::clamp<Integer>(Taille, 0, 32));
  if (n > 0 && Buffer) std::memcpy(Buffer, e.data(), n);
  return true;
}

namespace {
// Mode 1 stores, mode 0 loads when present, any other mode does nothing.
template <class T, class Depuis, class As>
void Echanger(TProprietes& Arbre, std::string_view Chemin, T& Valeur, Integer Mode, Depuis FaireValeur, As Lire) {
  if (Mode == 1) {
    Arbre.Ajouter(Chemin, FaireValeur(Valeur));
  } else if (Mode == 0) {
    TypeValeurProp v;
    if (Arbre.Chercher(Chemin, v)) Valeur = Lire(v);
  }
}
}  // namespace

void TProprietes::EchangerInteger(std::string_view Chemin, Integer& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisInteger, [](const TypeValeurProp& v) { return v.AsInteger(); });
}
void TProprietes::EchangerCardinal(std::string_view Chemin, Cardinal& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisCardinal, [](const TypeValeurProp& v) { return v.AsCardinal(); });
}
void TProprietes::EchangerInt64(std::string_view Chemin, Int64& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisInt64, [](const TypeValeurProp& v) { return v.AsInt64(); });
}
void TProprietes::EchangerExtended(std::string_view Chemin, double& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisExtended, [](const TypeValeurProp& v) { return v.AsExtended(); });
}
void TProprietes::EchangerDateTime(std::string_view Chemin, TDateTime& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisDateTime, [](const TypeValeurProp& v) { return v.AsDateTime(); });
}
void TProprietes::EchangerString(std::string_view Chemin, std::string& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, [](const std::string& s) { return TypeValeurProp::DepuisString(s); },
           [](const TypeValeurProp& v) { return v.AsString(); });
}
void TProprietes::EchangerBoolean(std::string_view Chemin, bool& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, TypeValeurProp::DepuisBoolean, [](const TypeValeurProp& v) { return v.AsBoolean(); });
}
void TProprietes::EchangerEnumere(std::string_view Chemin, Byte& Valeur, Integer Mode) {
  Echanger(*this, Chemin, Valeur, Mode, [](Byte b) { return TypeValeurProp::DepuisInteger(b); },
           [](const TypeValeurProp& v) { return static_cast<Byte>(v.AsInteger()); });
}
void TProprietes::EchangerSet(std::string_view Chemin, void* Buffer, Integer Mode, Integer Taille) {
  if (Mode == 1)
    AjouterSet(Chemin, Buffer, Taille);
  else if (Mode == 0)
    LireSet(Chemin, Buffer, Taille);
}

}  // namespace grd
