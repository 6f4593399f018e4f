#include "engine/AccesXi.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/IndexXi.h"

namespace grd {

// The routines' access to the cursor's own state.
struct TAccesXi {
  static TXiCourant& Table(TPoigneeXi X) {
    if (!X.Table()) ErreurVerificationEtendue();
    return *X.Table();
  }
  static Integer& CleActive(TXiCourant& T) { return T.CleActive; }
  static Cardinal& Position(TXiCourant& T) { return T.Position; }
  static Cardinal& Article(TXiCourant& T) { return T.ArticleCourant; }
  static std::vector<Cardinal>& Pile(TXiCourant& T) { return T.Pile; }
  static std::vector<TIndexComparaisonChamps*>& Cles(TXiCourant& T) { return T.Cles; }
  static void Empiler(TXiCourant& T, Cardinal Numero) { T.Empiler(Numero); }
};

namespace {

using A = TAccesXi;

// A key number that names a key of the table (0 or a declared key).
bool CleValide(const TXiCourant& T, Integer Cle) { return Cle == 0 || T.CleDeclaree(Cle) != nullptr; }

// Status of the table's last operation into this thread's word.
void Publier(const TXiCourant& T) { StatutXi = T.Statut(); }

// Walks ask for the records this many places ahead: records are reached in
// key order, scattered through the storage, and each one asked alone would
// be a wait for memory at every step.
constexpr Cardinal DistancePrechargementXi = 32;

// One step of an iterator: the next article number, 0 at the end.
Cardinal PasIterateur(TIterateurXi& It) {
  if (!It.Table || !It.Index) {
    It.Article = 0;
    It.Etat = 2;
    return 0;
  }
  TXiCourant& T = *It.Table;
  switch (It.Etat) {
    case 0:
      if (It.Article != 0 && T.Existe(It.Article)) {
        It.Etat = 1;
        for (Cardinal d = 1; d <= DistancePrechargementXi; ++d) It.Index->PrechargerPosition(It.Position + d);
      } else {
        It.Article = 0;
      }
      break;
    case 1: {
      const Cardinal Nombre = T.NombreArticles();
      if (Nombre == 0) {
        It.Article = 0;
        break;
      }
      Cardinal p = 0;
      if (It.Position >= 1 && It.Position <= Nombre && It.Index->NumeroALaPosition(It.Position) == It.Article)
        p = It.Position;
      else if (T.Existe(It.Article))
        p = It.Index->PositionDeNumero(It.Article);
      if (p < It.Position) {
        // The walk's article disappeared or moved backwards: the walk ends.
        It.Article = 0;
      } else if (It.Position < Nombre) {
        It.Position = p + 1;
        It.Article = It.Position <= Nombre ? It.Index->NumeroALaPosition(It.Position) : 0;
      } else {
        It.Article = 0;
      }
      break;
    }
    default:
      It.Article = 0;
      break;
  }
  if (It.Article == 0) {
    It.Etat = 2;
    return 0;
  }
  return It.Article;
}

// The short step of an iterator, when the key's tree is up to date and the
// walk's article is still where the walk left it: True, and Numero receives
// what PasIterateur would answer (0 at the end). False otherwise, nothing
// changed but the short path's state: PasIterateur decides. The numbers
// that follow in the key's leaf are kept in the iterator and read without
// any search while the tree keeps its version.
[[gnu::always_inline]] inline bool PasIterateurCourt(TIterateurXi& It, Cardinal& Numero) {
  const TIndexComparaison* Cle = It.Etat == 1 && It.Index ? It.Index->CommeTriee() : nullptr;
  if (!Cle || !Cle->RienEnAttente()) {
    It.Suite = It.FinSuite = nullptr;
    return false;
  }
  const TArbreNumeros& Arbre = Cle->Arbre();
  if (It.Suite == It.FinSuite || Arbre.Version() != It.VersionArbre) {
    const Cardinal Nombre = Arbre.Taille();
    if (It.Position == 0 || It.Position > Nombre || Arbre.A(It.Position - 1) != It.Article) {
      It.Suite = It.FinSuite = nullptr;
      return false;
    }
    if (It.Position == Nombre) {
      It.Article = 0;
      It.Etat = 2;
      Numero = 0;
      return true;
    }
    const Cardinal* Debut = nullptr;
    const Cardinal Reste = Arbre.SuiteDe(It.Position, Debut);
    It.Suite = Debut;
    It.FinSuite = Debut + Reste;
    It.VersionArbre = Arbre.Version();
    // The first records of the next leaf, which the short steps do not ask
    // for (they reach no further than this leaf).
    for (Cardinal d = 0; d < DistancePrechargementXi; ++d) {
      const Cardinal Avance = It.Position + Reste + d;
      if (Avance >= Nombre) break;
      It.Table->PrechargerArticle(Arbre.AEnAvance(Avance));
    }
  }
  Numero = *It.Suite++;
  It.Article = Numero;
  ++It.Position;
  if (It.FinSuite - It.Suite >= static_cast<std::ptrdiff_t>(DistancePrechargementXi))
    It.Table->PrechargerArticle(It.Suite[DistancePrechargementXi - 1]);
  return true;
}

// The step of a walk inside the leaf the iterator holds, its tree unchanged
// and nothing pending (PasIterateurCourt's common case, with nothing to
// call): True with the next article's stored record; False when this does
// not apply (nothing changed).
[[gnu::always_inline]] inline bool PasIterateurDansFeuille(TIterateurXi& It, const void*& PArticle) {
  if (It.Suite == It.FinSuite || It.Etat != 1) return false;
  const TIndexComparaison* Cle = It.Index->CommeTriee();
  if (!Cle->RienEnAttente() || Cle->Arbre().Version() != It.VersionArbre) return false;
  const Cardinal Numero = *It.Suite++;
  It.Article = Numero;
  ++It.Position;
  if (It.FinSuite - It.Suite >= static_cast<std::ptrdiff_t>(DistancePrechargementXi))
    It.Table->PrechargerArticle(It.Suite[DistancePrechargementXi - 1]);
  PArticle = It.Table->AdresseLecture(Numero);
  return true;
}

// The iterator's step when PasIterateurDansFeuille does not apply.
[[gnu::noinline]] bool PasIterateurPointeurLong(TIterateurXi& It, const void*& PArticle) {
  Cardinal Numero = 0;
  if (!PasIterateurCourt(It, Numero)) Numero = PasIterateur(It);
  PArticle = Numero != 0 ? It.Table->AdresseLecture(Numero) : nullptr;
  return PArticle != nullptr;
}

// The search by test, for both forms of the callbacks.
template <class FTest, class FFiltre>
bool ExisteTel(TPoigneeXi X, Integer Cle, const FTest& Test, const FFiltre& Filtre, bool AvecFiltre,
               bool SauverCourant) {
  if (!X) return false;
  if (SauverCourant) XiEmpilerCourant(X);
  // Gathered before any test: the tests may change the table, and the
  // callbacks may run other table routines that overwrite StatutXi, so the
  // walk follows the routines' answers rather than StatutXi.
  std::vector<Cardinal> Candidats;
  if (!AvecFiltre) {
    TListeCardinal Liste;
    XiListerNumeros(X, Cle, Liste);
    Candidats = Liste.ToArray();
  } else {
    for (bool Present = XiPremier(X, Cle); Present; Present = XiSuivant(X, Cle))
      if (Filtre()) Candidats.push_back(XiNumeroCourant(X));
  }
  bool Resultat = false;
  for (Cardinal Numero : Candidats) {
    if (!XiAllerANumero(X, Numero)) continue;
    if (AvecFiltre && !Filtre()) continue;
    Resultat = Test();
    if (Resultat) break;
  }
  if (SauverCourant) XiDepilerCourant(X);
  return Resultat;
}

}  // namespace

// ---- Declaring keys

void XiDeclarerCle(TPoigneeXi Xi, Integer NumeroCle, Integer NombreChamps, bool Unique) {
  TXiCourant& T = A::Table(Xi);
  if (NumeroCle < 1 || NumeroCle > T.NombreCles() || T.CleDeclaree(NumeroCle) || NombreChamps < 0)
    ErreurVerificationEtendue();
  TIndexXi& Cle = T.AjouterIndex(std::make_unique<TIndexComparaisonChamps>(T, NumeroCle, NombreChamps, Unique));
  A::Cles(T)[static_cast<std::size_t>(NumeroCle - 1)] = static_cast<TIndexComparaisonChamps*>(&Cle);
}

void XiDeclarerChampCle(TPoigneeXi Xi, Integer NumeroCle, Integer NumeroChamp, const void* AdresseChamp,
                        Integer Parametre, TRoutineCle Routine) {
  TXiCourant& T = A::Table(Xi);
  TIndexComparaisonChamps* Cle = T.CleDeclaree(NumeroCle);
  if (!Cle || NumeroChamp < 1 || NumeroChamp > Cle->NombreChamps()) ErreurVerificationEtendue();
  const Byte* Debut = static_cast<const Byte*>(T.EnregistrementCourant());
  const Byte* Champ = static_cast<const Byte*>(AdresseChamp);
  if (Champ < Debut || Champ >= Debut + T.TailleArticle()) ErreurVerificationEtendue();
  Cle->DefinirChamp(NumeroChamp, Routine, static_cast<Cardinal>(Champ - Debut), Parametre);
}

// ---- Life

void XiLiberer(TPoigneeXi& Xi) {
  delete Xi.Table();
  Xi = nullptr;
}

void XiCloner(TPoigneeXi Xi, TPoigneeXi& Copie) {
  if (!Xi) return;
  std::unique_ptr<TXi> Clone = Xi.Table()->Cloner();
  Copie = TPoigneeXi(static_cast<TXiCourant*>(Clone.release()));
  StatutXi = 0;
}

// ---- Moves

bool XiAllerANumero(TPoigneeXi Xi, Cardinal Numero) {
  TXiCourant& T = A::Table(Xi);
  A::CleActive(T) = XiAucuneCle;
  StatutXi = T.ChargerCourant(Numero);
  return StatutXi > 0;
}

bool XiRelireCourant(TPoigneeXi Xi) { return XiAllerANumero(Xi, A::Table(Xi).NumeroCourant()); }

bool XiAllerAPosition(TPoigneeXi Xi, Integer Cle, Cardinal Position) {
  TXiCourant& T = A::Table(Xi);
  TIndexXi& Index = T.Cle(Cle);
  A::CleActive(T) = Cle;
  Cardinal Numero = 0;
  if (Position >= 1 && Position <= T.NombreArticles()) {
    A::Position(T) = Position;
    Numero = Index.NumeroALaPosition(Position);
    Index.MemoriserPosition(Position);
  } else {
    A::Position(T) = 0;
    Index.MemoriserPosition(0);
  }
  StatutXi = T.ChargerCourant(Numero);
  return StatutXi > 0;
}

bool XiPremier(TPoigneeXi Xi, Integer Cle) { return XiAllerAPosition(Xi, Cle, 1); }

bool XiDernier(TPoigneeXi Xi, Integer Cle) { return XiAllerAPosition(Xi, Cle, A::Table(Xi).NombreArticles()); }

// One step of the cursor on the key that positioned it last, when that key's
// tree is up to date: XiAllerAPosition(Xi, Cle, current position + Pas)
// without going through the keys' virtual routines, the record Distance
// places further asked for ahead. False when the short path does not apply
// (nothing done).
[[gnu::always_inline]] static inline bool PasCurseurXi(TXiCourant& T, Integer Cle, int Pas, bool& Present) {
  if (Cle != A::CleActive(T) || Cle <= 0) return false;
  TIndexComparaisonChamps* Index = T.CleDeclaree(Cle);
  const TArbreNumeros* Arbre = Index ? Index->ArbreAJour() : nullptr;
  if (!Arbre) return false;
  const Cardinal Position = A::Position(T) + static_cast<Cardinal>(Pas);
  Cardinal Numero = 0;
  if (Position >= 1 && Position <= Arbre->Taille()) {
    Numero = Arbre->A(Position - 1);
    const Cardinal Avance = Position - 1 + static_cast<Cardinal>(Pas) * DistancePrechargementXi;
    if (Avance < Arbre->Taille()) T.PrechargerArticle(Arbre->AEnAvance(Avance));
    A::Position(T) = Position;
    Index->MemoriserPosition(Position);
  } else {
    A::Position(T) = 0;
    Index->MemoriserPosition(0);
  }
  StatutXi = T.ChargerCourant(Numero);
  Present = StatutXi > 0;
  return true;
}

bool XiSuivant(TPoigneeXi Xi, Integer Cle) {
  bool Present = false;
  if (PasCurseurXi(A::Table(Xi), Cle, 1, Present)) return Present;
  return XiAllerAPosition(Xi, Cle, XiPositionCourante(Xi, Cle) + 1);
}

bool XiPrecedent(TPoigneeXi Xi, Integer Cle) {
  // From position 0 (none) the step goes to the last article: the long path.
  bool Present = false;
  if (A::Position(A::Table(Xi)) != 0 && PasCurseurXi(A::Table(Xi), Cle, -1, Present)) return Present;
  const Cardinal p = XiPositionCourante(Xi, Cle);
  return p != 0 ? XiAllerAPosition(Xi, Cle, p - 1) : XiDernier(Xi, Cle);
}

Cardinal XiChercher(TPoigneeXi Xi, Integer Cle) {
  TXiCourant& T = A::Table(Xi);
  TIndexComparaisonChamps* Triee = T.CleDeclaree(Cle);
  if (!Triee) {
    const Cardinal Position = T.Cle(Cle).Rechercher(T.EnregistrementCourant(), 0);
    XiAllerAPosition(Xi, Cle, Position);
    return Position;
  }
  const Cardinal Position = Triee->Rechercher(T.EnregistrementCourant(), 0);
  const TArbreNumeros* Arbre = Triee->ArbreAJour();
  if (!Arbre) {
    XiAllerAPosition(Xi, Cle, Position);
    return Position;
  }
  // XiAllerAPosition's work, the key's tree being up to date (the search
  // merged what was pending), without the keys' virtual routines.
  A::CleActive(T) = Cle;
  Cardinal Numero = 0;
  if (Position >= 1 && Position <= Arbre->Taille()) {
    A::Position(T) = Position;
    Numero = Arbre->A(Position - 1);
    Triee->MemoriserPosition(Position);
  } else {
    A::Position(T) = 0;
    Triee->MemoriserPosition(0);
  }
  StatutXi = T.ChargerCourant(Numero);
  return Position;
}

// ---- Positions and numbers

Cardinal XiPositionCourante(TPoigneeXi Xi, Integer Cle) {
  TXiCourant& T = A::Table(Xi);
  TIndexXi& Index = T.Cle(Cle);
  if (Cle != T.CleCourante()) {
    const Cardinal Numero = T.NumeroCourant();
    A::Position(T) = Numero != 0 ? Index.PositionDeNumero(Numero) : 0;
    A::CleActive(T) = Cle;
  }
  return T.PositionCache();
}

Cardinal XiPositionDeNumero(TPoigneeXi Xi, Cardinal Numero, Integer Cle) {
  TXiCourant& T = A::Table(Xi);
  if (!CleValide(T, Cle) || !T.Existe(Numero)) return 0;
  return T.Cle(Cle).PositionDeNumero(Numero);
}

Cardinal XiNumeroALaPosition(TPoigneeXi Xi, Cardinal Position, Integer Cle) {
  TXiCourant& T = A::Table(Xi);
  if (!CleValide(T, Cle) || Position == 0 || Position > T.NombreArticles()) return 0;
  return T.Cle(Cle).NumeroALaPosition(Position);
}

Cardinal XiNumeroCourant(TPoigneeXi Xi) { return A::Table(Xi).NumeroCourant(); }

Cardinal XiNombreArticles(TPoigneeXi Xi) { return Xi ? Xi.Table()->NombreArticles() : 0; }

Cardinal XiTailleArticle(TPoigneeXi Xi) { return Xi ? Xi.Table()->TailleCase() : 0; }

Integer XiNombreCles(TPoigneeXi Xi) { return A::Table(Xi).NombreCles(); }

bool XiArticleExiste(TPoigneeXi Xi, Cardinal Numero) { return A::Table(Xi).Existe(Numero); }

// ---- Reads

bool XiLireArticle(TPoigneeXi Xi, Cardinal Numero, void* Article) { return A::Table(Xi).Lire(Numero, Article); }

bool XiLireDebutArticle(TPoigneeXi Xi, Cardinal Numero, void* Tampon, Cardinal Nombre) {
  TXiCourant& T = A::Table(Xi);
  const void* Article = T.Existe(Numero) ? T.AdresseLecture(Numero) : nullptr;
  // Never beyond the stored slot: what is asked past it reads as zeros.
  const Cardinal Lus = Article ? std::min(Nombre, T.TailleCase()) : 0;
  if (Lus > 0) std::memcpy(Tampon, Article, Lus);
  if (Nombre > Lus) std::memset(static_cast<Byte*>(Tampon) + Lus, 0, Nombre - Lus);
  return Article != nullptr;
}

Cardinal XiLireALaPosition(TPoigneeXi Xi, Integer Cle, Cardinal Position, void* Article) {
  TXiCourant& T = A::Table(Xi);
  TIndexXi& Index = T.Cle(Cle);
  if (Position >= 1 && Position <= T.NombreArticles()) {
    const Cardinal Numero = Index.NumeroALaPosition(Position);
    if (Numero != 0 && T.Lire(Numero, Article)) return Numero;
  }
  T.ViderArticle(Article);
  return 0;
}

Cardinal XiTrouverNumero(TPoigneeXi Xi, Integer Cle, const void* Valeur) {
  TXiCourant& T = A::Table(Xi);
  TIndexXi& Index = T.Cle(Cle);
  const Cardinal Position = Index.Rechercher(Valeur, 0);
  if (Position < 1 || Position > T.NombreArticles()) return 0;
  const Cardinal Numero = Index.NumeroALaPosition(Position);
  const void* Article = T.AdresseLecture(Numero);
  return Article && T.ComparerSurCle(Cle, Valeur, Article) == 0 ? Numero : 0;
}

Cardinal XiTrouverEtLire(TPoigneeXi Xi, Integer Cle, void* Article) {
  TXiCourant& T = A::Table(Xi);
  const Cardinal Numero = XiTrouverNumero(Xi, Cle, Article);
  if (Numero != 0) T.CopierArticle(T.AdresseLecture(Numero), Article);
  return Numero;
}

void XiListerEgaux(TPoigneeXi Xi, Integer Cle, const void* Valeur, TListeCardinal& Liste) {
  TXiCourant& T = A::Table(Xi);
  TIndexXi& Index = T.Cle(Cle);
  Liste.Init();
  const Cardinal Nombre = T.NombreArticles();
  for (Cardinal p = Index.Rechercher(Valeur, 0); p >= 1 && p <= Nombre; ++p) {
    const Cardinal Numero = Index.NumeroALaPosition(p);
    const void* Article = T.AdresseLecture(Numero);
    if (!Article || T.ComparerSurCle(Cle, Valeur, Article) != 0) break;
    Liste.Add(Numero);
  }
}

void XiListerNumeros(TPoigneeXi Xi, Integer Cle, TListeCardinal& Liste) {
  Liste.Init();
  if (!Xi) return;
  Xi.Table()->Cle(Cle).ListerNumeros(Liste);
}

void XiPositionsDeNumeros(TypeTableauIndices& Liste, TPoigneeXi Xi, Integer Cle) {
  if (!Xi || Liste.NombreElements <= 0) return;
  TXiCourant& T = *Xi.Table();
  std::vector<Cardinal> Positions;
  Positions.reserve(static_cast<std::size_t>(Liste.NombreElements));
  for (Integer i = 0; i < Liste.NombreElements; ++i) {
    const Cardinal Numero = Liste.Elements[i];
    if (!T.Existe(Numero)) continue;
    XiAllerANumero(Xi, Numero);
    Positions.push_back(XiPositionCourante(Xi, Cle));
  }
  std::sort(Positions.begin(), Positions.end());
  LibererTableauIndices(Liste);
  InitialiserTableauIndices(Liste);
  for (Cardinal p : Positions) AjouterIndiceEnFin(p, Liste);
}

// ---- Changes

Cardinal XiAjouterArticle(TPoigneeXi Xi, const void* Article) {
  TXiCourant& T = A::Table(Xi);
  const Cardinal Numero = T.Ajouter(Article);
  Publier(T);
  return Numero;
}

bool XiAjouter(TPoigneeXi Xi) {
  TXiCourant& T = A::Table(Xi);
  const Cardinal Numero = T.Ajouter(T.EnregistrementCourant());
  if (Numero != 0) A::Article(T) = Numero;
  Publier(T);
  return Numero != 0;
}

bool XiModifierArticle(TPoigneeXi Xi, Cardinal Numero, const void* Article) {
  TXiCourant& T = A::Table(Xi);
  const bool Fait = T.Modifier(Numero, Article);
  Publier(T);
  return Fait;
}

bool XiModifier(TPoigneeXi Xi) {
  TXiCourant& T = A::Table(Xi);
  return XiModifierArticle(Xi, T.NumeroCourant(), T.EnregistrementCourant());
}

bool XiSupprimerArticle(TPoigneeXi Xi, Cardinal Numero) {
  TXiCourant& T = A::Table(Xi);
  const bool Fait = T.Supprimer(Numero);
  Publier(T);
  return Fait;
}

bool XiSupprimer(TPoigneeXi Xi) { return XiSupprimerArticle(Xi, A::Table(Xi).NumeroCourant()); }

// ---- Cursor stack

void XiEmpilerCourant(TPoigneeXi Xi) {
  if (!Xi) return;
  A::Empiler(*Xi.Table(), Xi.Table()->NumeroCourant());
}

bool XiDepilerCourant(TPoigneeXi Xi) {
  if (!Xi) return false;
  TXiCourant& T = *Xi.Table();
  std::vector<Cardinal>& Pile = A::Pile(T);
  if (Pile.empty()) return false;
  const Cardinal Numero = Pile.back();
  Pile.pop_back();
  return XiAllerANumero(Xi, Numero);
}

// ---- Iterators

void XiIterateurDebut(TIterateurXi& It, TPoigneeXi Xi, Integer Cle) {
  TXiCourant& T = A::Table(Xi);
  It.Table = &T;
  It.Cle = Cle;
  It.Index = &T.Cle(Cle);
  It.Position = 1;
  It.Article = T.NombreArticles() >= 1 ? It.Index->NumeroALaPosition(1) : 0;
  It.Etat = 0;
  It.Suite = It.FinSuite = nullptr;
}

void XiIterateurDepuis(TIterateurXi& It, TPoigneeXi Xi, Integer Cle, const void* Valeur) {
  TXiCourant& T = A::Table(Xi);
  It.Table = &T;
  It.Cle = Cle;
  It.Index = &T.Cle(Cle);
  It.Position = It.Index->Rechercher(Valeur, 0);
  It.Article = It.Position >= 1 && It.Position <= T.NombreArticles() ? It.Index->NumeroALaPosition(It.Position) : 0;
  It.Etat = 0;
  It.Suite = It.FinSuite = nullptr;
}

bool XiIterateurSuivant(TIterateurXi& It, void* Article) {
  const void* Stocke = nullptr;
  Cardinal Numero = 0;
  if (PasIterateurDansFeuille(It, Stocke))
    Numero = It.Article;
  else if (!PasIterateurCourt(It, Numero))
    Numero = PasIterateur(It);
  if (Numero == 0) return false;
  It.Table->Lire(Numero, Article);
  return true;
}

bool XiIterateurSuivantPointeur(TIterateurXi& It, const void*& PArticle) {
  if (PasIterateurDansFeuille(It, PArticle)) return PArticle != nullptr;
  return PasIterateurPointeurLong(It, PArticle);
}

// ---- Search by test

bool XiExisteArticleTel(TPoigneeXi Xi, Integer Cle, TFonctionTestXi Test, void* ParametreTest, TFonctionTestXi Filtre,
                        void* ParametreFiltre, bool SauverCourant) {
  return ExisteTel(
      Xi, Cle, [&] { return Test ? Test(ParametreTest) : false; }, [&] { return Filtre(ParametreFiltre); },
      Filtre != nullptr, SauverCourant);
}

bool XiExisteArticleTelMethodes(TPoigneeXi Xi, Integer Cle, Integer ArgumentTest, const TMethodeTestXi& Test,
                                const TMethodeTestXi& Filtre, Integer ArgumentFiltre, bool SauverCourant) {
  return ExisteTel(
      Xi, Cle, [&] { return Test ? Test(ArgumentTest) : false; }, [&] { return Filtre(ArgumentFiltre); },
      static_cast<bool>(Filtre), SauverCourant);
}

// ---- Transactions

TJetonTransactionXi XiDebuterTransaction(TPoigneeXi Xi) {
  TXiCourant& T = A::Table(Xi);
  T.DebutTransaction();
  return &T;
}

void XiValiderTransaction(TJetonTransactionXi& Jeton) {
  if (!Jeton) return;
  Jeton->ValiderTransaction();
  Jeton = nullptr;
}

void XiAnnulerTransaction(TJetonTransactionXi& Jeton) {
  if (!Jeton) return;
  Jeton->AnnulerTransaction();
  Jeton = nullptr;
}

}  // namespace grd
