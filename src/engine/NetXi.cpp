#include "engine/NetXi.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "engine/CommandesModification.h"
#include "engine/FormatFichierBase.h"
#include "engine/IndexXi.h"
#include "engine/TraductionIdents.h"
#include "engine/VerificationArticles.h"
#include "framework/MetaInfo.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/ChaineCourte.h"

namespace grd {

GRD_DEFINIR_CLASSE(TInfoNetXi)
GRD_DEFINIR_CLASSE(TNetXi)

namespace {

IPtr<IResultat> NouvelleErreur(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

// Adds Erreur to Variable: taken as it is when Variable is empty, appended
// under it otherwise.
void AjouterErreur(IResultat* Erreur, IPtr<IResultat>& Variable) {
  if (!Erreur) return;
  if (!Variable)
    Variable = Erreur;
  else
    Variable->Ajouter(Erreur);
}

Cardinal LireCardinalLE(const Byte* p) {
  return static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 | static_cast<Cardinal>(p[2]) << 16 |
         static_cast<Cardinal>(p[3]) << 24;
}

void EcrireCardinalLE(Byte* p, Cardinal v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// A native number of Taille bytes (1, 2, 4 or 8) at Adresse, and back.
UInt64 LireNatif(const Byte* Adresse, Cardinal Taille) {
  switch (Taille) {
    case 1: return *Adresse;
    case 2: {
      std::uint16_t v;
      std::memcpy(&v, Adresse, 2);
      return v;
    }
    case 4: {
      std::uint32_t v;
      std::memcpy(&v, Adresse, 4);
      return v;
    }
    default: {
      std::uint64_t v;
      std::memcpy(&v, Adresse, 8);
      return v;
    }
  }
}

void EcrireNatif(Byte* Adresse, Cardinal Taille, UInt64 Valeur) {
  switch (Taille) {
    case 1: *Adresse = static_cast<Byte>(Valeur); break;
    case 2: {
      auto v = static_cast<std::uint16_t>(Valeur);
      std::memcpy(Adresse, &v, 2);
      break;
    }
    case 4: {
      auto v = static_cast<std::uint32_t>(Valeur);
      std::memcpy(Adresse, &v, 4);
      break;
    }
    default: std::memcpy(Adresse, &Valeur, 8); break;
  }
}

UInt64 LireLE(const Byte* p, Cardinal Taille) {
  UInt64 v = 0;
  for (Cardinal i = 0; i < Taille; ++i) v |= static_cast<UInt64>(p[i]) << (8 * i);
  return v;
}

void EcrireLE(Byte* p, Cardinal Taille, UInt64 v) {
  for (Cardinal i = 0; i < Taille; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// The cross-cast through the virtual bases runs once per article read or
// written and was half the time of opening a big base. For the same object
// of the same class the answer is the same (a new object of that class at
// that address has its parts at the same offsets), so the last one is kept.
IBinaryFormatter* CommeBinaire(IFormatter& Formatter) {
  thread_local const IFormatter* Dernier = nullptr;
  thread_local const std::type_info* Classe = nullptr;
  thread_local IBinaryFormatter* Reponse = nullptr;
  const std::type_info& Type = typeid(Formatter);
  if (&Formatter != Dernier || &Type != Classe) {
    Reponse = dynamic_cast<IBinaryFormatter*>(&Formatter);
    Dernier = &Formatter;
    Classe = &Type;
  }
  return Reponse;
}

IBinaryFormatter& Binaire(IFormatter& Formatter, bool Lecture, const std::string& NomTable) {
  if (auto* B = CommeBinaire(Formatter)) return *B;
  const std::string Message =
      Format(Lecture ? "%s : Erreur lecture article" : "%s : Erreur écriture article", {NomTable});
  if (Lecture) LeverAvecErreur<EExceptionLectureFichier>(Message);
  LeverAvecErreur<EExceptionEcritureFichier>(Message);
}

// The memory stream under a formatter whose buffers are the bytes they are
// (the base-file formats and the plain binary formatter: no size prefix, no
// other stream between): null for any other formatter or stream, which are
// read and written value by value.
TMemoryStream* FluxMemoireDirectNetXi(IFormatter& Formatter) {
  const std::type_info& Classe = typeid(Formatter);
  if (Classe != typeid(TGrdFormatterGRDMonoFichier) && Classe != typeid(TNetDatabaseFormatter) &&
      Classe != typeid(TBinaryFormatter))
    return nullptr;
  TStream* Flux = Formatter.Flux();
  if (!Flux || typeid(*Flux) != typeid(TMemoryStream)) return nullptr;
  return static_cast<TMemoryStream*>(Flux);
}

// Raises EResultat carrying a new refusal result of class R about Table.
template <class R>
[[noreturn]] void LeverRefus(TCustomNetTable* Table) {
  R* Refus = Creer<R>(false, nullptr, true);
  Refus->SetTable(Table);
  IPtr<IResultat> Garde(static_cast<IResultat*>(Refus));
  Refus->Lever();
  throw EResultat(Garde);  // Lever always raises; kept for the compiler
}

// Pushes the table's cursor and pops it back however the scope ends.
class TCurseurSauve {
 public:
  explicit TCurseurSauve(TPoigneeXi LeXi) : X(LeXi) { XiEmpilerCourant(X); }
  ~TCurseurSauve() { XiDepilerCourant(X); }
  TCurseurSauve(const TCurseurSauve&) = delete;
  TCurseurSauve& operator=(const TCurseurSauve&) = delete;

 private:
  TPoigneeXi X;
};

}  // namespace

// ---- TTamponArticle

void TTamponArticle::Allouer(const TXi& Table) {
  Liberer();
  Ops = Table.Operations();
  TailleCase = std::max<Cardinal>(Table.TailleCase(), Ops.Taille);
  const std::size_t Alignement = std::max<std::size_t>(Ops.Alignement, alignof(std::max_align_t));
  Donnees = ::operator new(TailleCase ? TailleCase : 1, std::align_val_t(Alignement));
  std::memset(Donnees, 0, TailleCase);
  if (!Ops.Trivial && Ops.Construire) Ops.Construire(Donnees);
}

void TTamponArticle::Liberer() {
  if (!Donnees) return;
  if (!Ops.Trivial && Ops.Detruire) Ops.Detruire(Donnees);
  const std::size_t Alignement = std::max<std::size_t>(Ops.Alignement, alignof(std::max_align_t));
  ::operator delete(Donnees, std::align_val_t(Alignement));
  Donnees = nullptr;
  TailleCase = 0;
}

bool TTamponArticle::EstPourTable(const TXi& Table) const {
  const TOperationsArticle& O = Table.Operations();
  return Donnees && O.Taille == Ops.Taille && O.Construire == Ops.Construire && O.Detruire == Ops.Detruire &&
         TailleCase >= Table.TailleCase();
}

// ---- TChampStocke

Cardinal TChampStocke::TailleOctets() const {
  switch (Genre) {
    case TypeGenreChampStocke::ChaineCourte: return 2 + 2 * Taille;
    case TypeGenreChampStocke::ChaineAnsi: return 1 + Taille;
    case TypeGenreChampStocke::Chaine: return sizeof(TChaineStockee);
    case TypeGenreChampStocke::Reference: return 4;
    default: return Taille;
  }
}

Cardinal TChampStocke::TailleMemoire() const {
  switch (Genre) {
    case TypeGenreChampStocke::ChaineCourte: return 2 + 2 * Taille;
    case TypeGenreChampStocke::ChaineAnsi: return 2 + 2 * (CapaciteMemoire ? CapaciteMemoire : Taille);
    case TypeGenreChampStocke::Chaine: return sizeof(std::string);
    case TypeGenreChampStocke::Reference: return 4;
    default: return Taille;
  }
}

// ---- TChaineStockee

void TChaineStockee::Definir(std::string_view Texte) {
  Liberer();
  if (Texte.empty()) return;
  Donnees = static_cast<char*>(std::malloc(Texte.size()));
  if (!Donnees) throw std::bad_alloc();
  std::memcpy(Donnees, Texte.data(), Texte.size());
  Longueur = static_cast<Cardinal>(Texte.size());
}

void TChaineStockee::Liberer() {
  std::free(Donnees);
  Donnees = nullptr;
  Longueur = 0;
}

// ---- TNetXi: lifecycle

TNetXi::TNetXi(IPortBase* LaBase, std::string LeNomFichier, std::string LeNom, TPoigneeXi* LAdresseXi)
    : TCustomNetTable(LaBase, std::move(LeNomFichier), std::move(LeNom)), AdresseXi(LAdresseXi) {}

TNetXi::~TNetXi() { LibererVerifications(); }

void TNetXi::BeforeDestruction() {
  // Texts a conversion left in the stored buffer are freed with it.
  if (TailleArticleStocke() > 0) FinaliserArticleStocke(ArticleStocke());
  LibererVerifications();
  EnvoiPartielIdents.reset();
  Memoire.Liberer();
  TCustomNetTable::BeforeDestruction();
}

void TNetXi::Construire() {
  TCustomNetTable::Construire();
  DeclarerChampsStockes();
  for (const TChampStocke& c : Champs) {
    const bool TailleValide = c.Genre != TypeGenreChampStocke::Valeur ||
                              (c.Taille == 1 || c.Taille == 2 || c.Taille == 4 || c.Taille == 8);
    if (!TailleValide || static_cast<Int64>(c.DecalageStocke) + c.TailleOctets() >
                             static_cast<Int64>(std::max<Integer>(TailleArticleStocke(), 0)))
      throw ERangeError(Format("%s : champ stocké hors de l'article (décalage %d)", {GetNom(), c.DecalageStocke}));
  }
}

void TNetXi::Initialiser() {
  TCustomNetTable::Initialiser();
  CleFusion = 0;
  ListeVerification.reset();
  LibererVerifications();
}

void TNetXi::LibererVerifications() {
  for (TVerificationArticle* v : Verifications) v->Free();
  Verifications.clear();
}

Integer TNetXi::CreerXi() {
  LibererXi();
  return 0;
}

Integer TNetXi::LibererXi() {
  if (AdresseXi) XiLiberer(*AdresseXi);
  Memoire.Liberer();
  ListeVerification.reset();
  CompteurIdent = 0;
  return 0;
}

TClass TNetXi::ClasseLecture(IPortBase*, const TypeVersion&) { return ClassType(); }

void* TNetXi::TamponMemoire() {
  TXiCourant* T = Xi().Table();
  if (!T) return nullptr;
  if (!Memoire.EstPourTable(*T)) Memoire.Allouer(*T);
  return Memoire.Adresse();
}

// ---- Hooks

bool TNetXi::EstArticleVide(const void* Stocke) {
  const auto* p = static_cast<const Byte*>(Stocke);
  const Integer n = TailleArticleStocke();
  if (GetFormatArticle().Brut) return n > 0 && std::all_of(p, p + n, [](Byte b) { return b == 0xFF; });
  // Field by field: every number 0xFF and every text empty.
  bool UnChamp = false;
  for (const TChampStocke& c : Champs) {
    const Byte* f = p + c.DecalageStocke;
    if (c.Genre == TypeGenreChampStocke::Chaine) {
      TChaineStockee Texte;
      std::memcpy(&Texte, f, sizeof Texte);
      if (Texte.Longueur != 0) return false;
    } else {
      UnChamp = true;
      if (!std::all_of(f, f + c.TailleOctets(), [](Byte b) { return b == 0xFF; })) return false;
    }
  }
  return UnChamp;
}

void TNetXi::RemplirCaseVide(void* Stocke) {
  const auto Taille = static_cast<std::size_t>(std::max<Integer>(TailleArticleStocke(), 0));
  FinaliserArticleStocke(Stocke);
  std::memset(Stocke, 0xFF, Taille);
  if (GetFormatArticle().Brut) return;
  for (const TChampStocke& c : Champs)
    if (c.Genre == TypeGenreChampStocke::Chaine)
      std::memset(static_cast<Byte*>(Stocke) + c.DecalageStocke, 0, sizeof(TChaineStockee));
}

void TNetXi::ArticleRejete(void*) {}

bool TNetXi::RenommerArticleRefuse(void*, std::string&) { return false; }
void TNetXi::FinaliserArticleMemoire(void*) {}

void TNetXi::FinaliserArticleStocke(void* Stocke) {
  if (!Stocke || !GetFormatArticle().StockeGere) return;
  for (const TChampStocke& c : Champs)
    if (c.Genre == TypeGenreChampStocke::Chaine) {
      TChaineStockee Texte;
      std::memcpy(&Texte, static_cast<Byte*>(Stocke) + c.DecalageStocke, sizeof Texte);
      Texte.Liberer();
      std::memcpy(static_cast<Byte*>(Stocke) + c.DecalageStocke, &Texte, sizeof Texte);
    }
}
Integer TNetXi::CleEcriture() { return 1; }
void TNetXi::AvantModification(TypeGenreModif, Cardinal, const void*) {}
void TNetXi::ApresModification(TypeGenreModif, Cardinal) {}
bool TNetXi::ControleCompteurIdent() { return false; }

const std::vector<const TChampStocke*>& TNetXi::ChampsDansLOrdreStocke() const {
  // The list only grows by declarations or is emptied: its address and size
  // tell whether the order made last time still describes it.
  if (OrdreStockeDe == Champs.data() && OrdreStockeTaille == Champs.size() && OrdreStocke.size() == Champs.size())
    return OrdreStocke;
  OrdreStocke.clear();
  for (const TChampStocke& c : Champs) OrdreStocke.push_back(&c);
  std::stable_sort(OrdreStocke.begin(), OrdreStocke.end(),
                   [](const TChampStocke* a, const TChampStocke* b) { return a->DecalageStocke < b->DecalageStocke; });
  OrdreStockeDe = Champs.data();
  OrdreStockeTaille = Champs.size();
  return OrdreStocke;
}

void TNetXi::LireArticleStocke(IFormatter& Formatter, void* Tampon) {
  const Integer n = TailleArticleStocke();
  bool Lu = false;
  try {
    TMemoryStream* Direct = GetFormatArticle().Brut ? FluxMemoireDirectNetXi(Formatter) : nullptr;
    const Int64 Position = Direct ? Direct->GetPosition() : -1;
    if (Direct && n >= 0 && Position >= 0 && Direct->GetSize() - Position >= n) {
      // The bytes straight from the image (journal commands read one article
      // each this way).
      std::memcpy(Tampon, Direct->Octets().data() + Position, static_cast<std::size_t>(n));
      Direct->SetPosition(Position + n);
      Lu = true;
    } else if (GetFormatArticle().Brut) {
      Lu = Binaire(Formatter, true, GetNom()).LireBuffer(Tampon, n) == n;
    } else {
      Lu = true;
      for (const TChampStocke* c : ChampsDansLOrdreStocke()) {
        Byte* f = static_cast<Byte*>(Tampon) + c->DecalageStocke;
        if (c->Genre == TypeGenreChampStocke::Chaine) {
          std::string Texte;
          if (Formatter.LireString(Texte) < 0) {
            Lu = false;
            break;
          }
          TChaineStockee Stocke;
          std::memcpy(&Stocke, f, sizeof Stocke);
          Stocke.Definir(Texte);
          std::memcpy(f, &Stocke, sizeof Stocke);
        } else {
          const auto t = static_cast<Integer>(c->TailleOctets());
          if (Binaire(Formatter, true, GetNom()).LireBuffer(f, t) != t) {
            Lu = false;
            break;
          }
        }
      }
    }
  } catch (EReadError&) {
    Lu = false;
  }
  if (!Lu) LeverAvecErreur<EExceptionLectureFichier>(Format("%s : Erreur lecture article", {GetNom()}));
}

void TNetXi::EcrireArticleStocke(IFormatter& Formatter, const void* Tampon) {
  const Integer n = TailleArticleStocke();
  bool Ecrit = false;
  try {
    TMemoryStream* Direct = GetFormatArticle().Brut ? FluxMemoireDirectNetXi(Formatter) : nullptr;
    if (Direct) {
      Ecrit = n >= 0 && Direct->Write(Tampon, n) == n;
    } else if (GetFormatArticle().Brut) {
      Ecrit = Binaire(Formatter, false, GetNom()).EcrireBuffer(Tampon, n) == n;
    } else {
      Ecrit = true;
      for (const TChampStocke* c : ChampsDansLOrdreStocke()) {
        const Byte* f = static_cast<const Byte*>(Tampon) + c->DecalageStocke;
        if (c->Genre == TypeGenreChampStocke::Chaine) {
          TChaineStockee Stocke;
          std::memcpy(&Stocke, f, sizeof Stocke);
          if (Formatter.EcrireString(std::string_view(Stocke.Donnees ? Stocke.Donnees : "", Stocke.Longueur)) < 0)
            Ecrit = false;
        } else {
          const auto t = static_cast<Integer>(c->TailleOctets());
          if (Binaire(Formatter, false, GetNom()).EcrireBuffer(f, t) != t) Ecrit = false;
        }
        if (!Ecrit) break;
      }
    }
  } catch (EWriteError&) {
    Ecrit = false;
  }
  if (!Ecrit) LeverAvecErreur<EExceptionEcritureFichier>(Format("%s : Erreur écriture article", {GetNom()}));
}

void TNetXi::InitialiserArticle(void* Article) {
  if (TXiCourant* T = Xi().Table()) T->ViderArticle(Article);
}

bool TNetXi::EstArticleParDefaut(const void*) { return false; }

bool TNetXi::EstNumeroParDefaut(Cardinal Numero) {
  TXiCourant* T = Xi().Table();
  if (!T) return false;
  TTamponArticle Article(*T);
  XiLireArticle(Xi(), Numero, Article.Adresse());
  return EstArticleParDefaut(Article.Adresse());
}

// ---- Changing articles

std::string MessageCompteurIdentSature(const std::string& NomTable) {
  return Format("%s : compteur d'Idents au maximum, création impossible", {NomTable});
}

IPtr<IResultat> TNetXi::CreerArticle(void* Article, Cardinal& Numero) {
  Numero = 0;
  // Past the last Ident the counter would wrap to 0: an article of Ident 0
  // is dropped at the next load, and the ones after it take Idents that
  // already exist.
  if (CompteurIdent == IdentMaximal)
    return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(MessageCompteurIdentSature(GetNom()))));
  const Cardinal Ident = CompteurIdent + 1;
  std::memcpy(Article, &Ident, sizeof Ident);
  AvantModification(GM_Creation, 0, Article);
  TXiCourant* T = Xi().Table();
  Numero = T ? T->Ajouter(Article) : 0;
  if (!Numero) {
    auto* Refus = Creer<TResultatBaseCreationImpossible>(false, nullptr, true);
    Refus->SetTable(this);
    if (T && T->Statut() == XiStatutDoublonAjout && T->IndexRefusant())
      Refus->SetNumeroCle(T->IndexRefusant()->NumeroCle());
    return IPtr<IResultat>(static_cast<IResultat*>(Refus));
  }
  ++CompteurIdent;
  if (IPortBase* B = GetBase()) B->DebuterSessionDeTravail();
  ApresModification(GM_Creation, Numero);
  return nullptr;
}

IPtr<IResultat> TNetXi::ModifierArticle(Cardinal Numero, const void* Article) {
  AvantModification(GM_Modification, Numero, Article);
  TPoigneeXi X = Xi();
  if (!X || !XiModifierArticle(X, Numero, Article)) {
    auto* Refus = Creer<TResultatBaseModificationImpossible>(false, nullptr, true);
    Refus->SetTable(this);
    if (X && StatutXi == XiStatutDoublonModification && X.Table()->IndexRefusant())
      Refus->SetNumeroCle(X.Table()->IndexRefusant()->NumeroCle());
    return IPtr<IResultat>(static_cast<IResultat*>(Refus));
  }
  if (IPortBase* B = GetBase()) B->DebuterSessionDeTravail();
  ApresModification(GM_Modification, Numero);
  return nullptr;
}

IPtr<IResultat> TNetXi::SupprimerArticle(Cardinal Numero) {
  TPoigneeXi X = Xi();
  AvantModification(GM_Suppression, Numero, X ? X.Table()->AdresseLecture(Numero) : nullptr);
  if (!X || !XiSupprimerArticle(X, Numero)) {
    auto* Refus = Creer<TResultatBaseSuppressionImpossible>(false, nullptr, true);
    Refus->SetTable(this);
    return IPtr<IResultat>(static_cast<IResultat*>(Refus));
  }
  if (IPortBase* B = GetBase()) B->DebuterSessionDeTravail();
  ApresModification(GM_Suppression, Numero);
  return nullptr;
}

IPtr<IResultat> TNetXi::SupprimerCourant() { return SupprimerArticle(XiNumeroCourant(Xi())); }

// ---- Idents and article numbers

bool TNetXi::IdentDeNumero(Cardinal Numero, Cardinal& Ident) {
  Ident = 0;
  TPoigneeXi X = Xi();
  if (!X) return false;
  Byte Octets[4] = {};
  const bool Present = XiLireDebutArticle(X, Numero, Octets, 4);
  std::memcpy(&Ident, Octets, 4);
  return Present;
}

bool TNetXi::NumeroDIdent(Cardinal Ident, Cardinal& Numero) {
  Numero = 0;
  TPoigneeXi X = Xi();
  if (!X) return false;
  TXiCourant* T = X.Table();
  if (T->NombreCles() >= 1 && T->CleDeclaree(1)) {
    // Key 1 compares the Ident alone: a record holding only the Ident finds
    // its article, without touching the cursor.
    if (CleRecherche.size() != T->TailleCase()) CleRecherche.assign(std::max<Cardinal>(T->TailleCase(), 4), 0);
    std::memcpy(CleRecherche.data(), &Ident, 4);
    Numero = XiTrouverNumero(X, 1, CleRecherche.data());
  } else {
    TIterateurXi It;
    XiIterateurDebut(It, X, 0);
    const void* p = nullptr;
    while (XiIterateurSuivantPointeur(It, p))
      if (LireNatif(static_cast<const Byte*>(p), 4) == Ident) {
        Numero = It.Article;
        break;
      }
  }
  return Numero != 0;
}

void TNetXi::NumerosDIdents(const TypeTableauIndices& Idents, TypeTableauIndices& Resultat) {
  ReinitialiserTableauIndices(Resultat);
  for (Integer i = 1; i <= Idents.NombreElements; ++i) {
    Cardinal Numero;
    if (NumeroDIdent(IndiceA(Idents, i), Numero)) AjouterIndiceEnFin(Numero, Resultat);
  }
}

void TNetXi::IdentsDeNumeros(const TypeTableauIndices& Numeros, TypeTableauIndices& Resultat) {
  ReinitialiserTableauIndices(Resultat);
  for (Integer i = 1; i <= Numeros.NombreElements; ++i) {
    Cardinal Ident;
    if (IdentDeNumero(IndiceA(Numeros, i), Ident)) AjouterIndiceEnFin(Ident, Resultat);
  }
}

bool TNetXi::NumerosDIdentsTableau(const TCardinalDynArray& Idents, TCardinalDynArray& Resultat) {
  TCardinalDynArray R;
  R.reserve(Idents.size());
  bool Tous = true;
  for (Cardinal v : Idents) {
    Cardinal n;
    if (TraduireIdent(v, n))
      R.push_back(n);
    else
      Tous = false;
  }
  Resultat = std::move(R);
  return Tous;
}

bool TNetXi::IdentsDeNumerosTableau(const TCardinalDynArray& Numeros, TCardinalDynArray& Resultat) {
  TCardinalDynArray R;
  R.reserve(Numeros.size());
  bool Tous = true;
  for (Cardinal v : Numeros) {
    Cardinal n;
    if (TraduireNumero(v, n))
      R.push_back(n);
    else
      Tous = false;
  }
  Resultat = std::move(R);
  return Tous;
}

bool TNetXi::NumerosDIdentsListe(const TArrayOfNumero& Idents, TArrayOfNumero*& Resultat) {
  Resultat = Creer<TArrayOfNumero>(Integer(0), Integer(100));
  bool Tous = true;
  for (Integer i = 0; i < Idents.GetNombreElements(); ++i) {
    Cardinal n;
    if (TraduireIdent(Idents.GetElement(i), n))
      Resultat->Ajouter(n);
    else
      Tous = false;
  }
  return Tous;
}

bool TNetXi::IdentsDeNumerosListe(const TArrayOfNumero& Numeros, TArrayOfNumero*& Resultat) {
  Resultat = Creer<TArrayOfNumero>(Integer(0), Integer(100));
  bool Tous = true;
  for (Integer i = 0; i < Numeros.GetNombreElements(); ++i) {
    Cardinal n;
    if (TraduireNumero(Numeros.GetElement(i), n))
      Resultat->Ajouter(n);
    else
      Tous = false;
  }
  return Tous;
}

Cardinal TNetXi::IdentDeNumeroVerifie(Cardinal Numero, TypeOptionsAccesArticle Options) {
  if (Numero == 0) {
    if (AvecOptionAcces(Options, OAA_AccepteArticleZero)) return 0;
    LeverRefus<TResultatBaseArticleInexistant>(this);
  }
  Cardinal Ident;
  if (!IdentDeNumero(Numero, Ident)) LeverRefus<TResultatBaseArticleInexistant>(this);
  if (AvecOptionAcces(Options, OAA_RefusArticleParDefaut) && EstNumeroParDefaut(Numero))
    LeverRefus<TResultatBaseArticleParDefaut>(this);
  return Ident;
}

Cardinal TNetXi::NumeroDIdentVerifie(Cardinal Ident, TypeOptionsAccesArticle Options) {
  if (Ident == 0) {
    if (AvecOptionAcces(Options, OAA_AccepteArticleZero)) return 0;
    LeverRefus<TResultatBaseArticleInexistant>(this);
  }
  Cardinal Numero;
  if (!NumeroDIdent(Ident, Numero)) LeverRefus<TResultatBaseArticleInexistant>(this);
  if (AvecOptionAcces(Options, OAA_RefusArticleParDefaut) && EstNumeroParDefaut(Numero))
    LeverRefus<TResultatBaseArticleParDefaut>(this);
  return Numero;
}

Cardinal TNetXi::NumeroDIdentLu(Cardinal Ident, bool ZeroInterdit, Cardinal Defaut, bool AvecDefaut,
                                IPtr<IResultat>& Resultat, TNetXi& TableLue) {
  if (Ident == 0 && !ZeroInterdit) return 0;
  Cardinal Numero = 0;
  if (Ident != 0 && NumeroDIdent(Ident, Numero)) return Numero;
  if (AvecDefaut) return Defaut;
  ChainerErreur(NouvelleErreur(Format("%s - IDENT = %d", {LibelleArticleInexistant(), Ident})).get(), Resultat,
                "Erreur conversion déserialisation %s (%s)",
                {TableLue.GetNom(), std::string(TableLue.ClassType()->Nom())});
  return 0;
}

Cardinal TNetXi::IdentPourEcriture(Cardinal Numero, bool ZeroInterdit, Cardinal Defaut, bool AvecDefaut,
                                   IPtr<IResultat>& Resultat, TNetXi& TableEcrite) {
  if (Numero == 0 && !ZeroInterdit) return 0;
  Cardinal Ident = 0;
  if (Numero != 0 && IdentDeNumero(Numero, Ident)) return Ident;
  if (AvecDefaut) return Defaut;
  ChainerErreur(NouvelleErreur(Format("%s - Numero = %d", {LibelleArticleInexistant(), Numero})).get(), Resultat,
                "Erreur conversion sérialisation %s", {TableEcrite.GetNom()});
  return 0;
}

std::string TNetXi::LibelleArticleInexistant() {
  return Format("Article inexistant %s (%s)", {GetNom(), std::string(ClassType()->Nom())});
}

bool TNetXi::AllerAIdent(Cardinal Ident) {
  TPoigneeXi X = Xi();
  if (!X) return false;
  std::memcpy(X.Enregistrement(), &Ident, sizeof Ident);
  XiChercher(X, 1);
  return StatutXi == 1;
}

// ---- Access

Integer TNetXi::NombreArticles() { return static_cast<Integer>(XiNombreArticles(Xi())); }

bool TNetXi::ArticleExiste(Cardinal Numero) {
  TPoigneeXi X = Xi();
  return X && XiArticleExiste(X, Numero);
}

bool TNetXi::ChargerArticle(Cardinal Numero, void* Article) {
  TPoigneeXi X = Xi();
  return X && XiLireArticle(X, Numero, Article);
}

void TNetXi::SauverCourant() { XiEmpilerCourant(Xi()); }

void TNetXi::RestaurerCourant() { XiDepilerCourant(Xi()); }

TArrayOfNumero* TNetXi::ListeNumeros() {
  TCardinalDynArray Numeros;
  ListerNumeros(Numeros);
  auto* Liste = Creer<TArrayOfNumero>(Integer(0), Integer(100));
  for (Cardinal n : Numeros) Liste->Ajouter(n);
  return Liste;
}

void TNetXi::ListerNumeros(TCardinalDynArray& Liste) {
  TListeCardinal Numeros;
  XiListerNumeros(Xi(), 0, Numeros);
  Liste = Numeros.ToArray();
}

// ---- Stored and memory forms

namespace {
namespace champs_stockes_detail {
TChampStocke ChampDe(TypeGenreChampStocke Genre, Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Taille) {
  TChampStocke C;
  C.Genre = Genre;
  C.DecalageMemoire = DecalageMemoire;
  C.DecalageStocke = DecalageStocke;
  C.Taille = Taille;
  return C;
}
}  // namespace champs_stockes_detail
}  // namespace

void TNetXi::DeclarerChampValeur(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Taille) {
  Champs.push_back(
      champs_stockes_detail::ChampDe(TypeGenreChampStocke::Valeur, DecalageMemoire, DecalageStocke, Taille));
}

void TNetXi::DeclarerChampOctets(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Taille) {
  Champs.push_back(
      champs_stockes_detail::ChampDe(TypeGenreChampStocke::Octets, DecalageMemoire, DecalageStocke, Taille));
}

void TNetXi::DeclarerChampChaineCourte(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Capacite) {
  Champs.push_back(
      champs_stockes_detail::ChampDe(TypeGenreChampStocke::ChaineCourte, DecalageMemoire, DecalageStocke, Capacite));
}

void TNetXi::DeclarerChampChaineAnsi(Cardinal DecalageMemoire, Cardinal DecalageStocke, Cardinal Capacite) {
  Champs.push_back(
      champs_stockes_detail::ChampDe(TypeGenreChampStocke::ChaineAnsi, DecalageMemoire, DecalageStocke, Capacite));
}

void TNetXi::DeclarerChampChaine(Cardinal DecalageMemoire, Cardinal DecalageStocke) {
  Champs.push_back(champs_stockes_detail::ChampDe(TypeGenreChampStocke::Chaine, DecalageMemoire, DecalageStocke, 0));
}

void TNetXi::DeclarerChamp(TChampStocke Champ) { Champs.push_back(std::move(Champ)); }

void TNetXi::DeclarerChampReference(Cardinal DecalageMemoire, Cardinal DecalageStocke, TTableReferencee Table,
                                    bool ZeroInterdit, Cardinal Defaut, bool AvecDefaut) {
  TChampStocke C = champs_stockes_detail::ChampDe(TypeGenreChampStocke::Reference, DecalageMemoire, DecalageStocke, 4);
  C.Table = std::move(Table);
  C.ZeroInterdit = ZeroInterdit;
  C.Defaut = Defaut;
  C.AvecDefaut = AvecDefaut;
  Champs.push_back(std::move(C));
}

TNetXi* TNetXi::TableDuChamp(const TChampStocke& Champ) { return Champ.Table ? Champ.Table(*this) : this; }

std::string TNetXi::ArticleNonEnregistrable() {
  TPoigneeXi X = Xi();
  if (!X) return {};
  std::vector<const TChampStocke*> Requis;
  for (const TChampStocke& c : Champs)
    if (c.Genre == TypeGenreChampStocke::Reference && (c.ZeroInterdit || c.ZeroInterditEcriture) &&
        !CibleProvisoire(c) && TableDuChamp(c))
      Requis.push_back(&c);
  if (Requis.empty()) return {};
  TCardinalDynArray Numeros;
  ListerNumeros(Numeros);
  TTamponArticle Memoire(*X.Table());
  for (Cardinal Numero : Numeros) {
    if (!ChargerArticle(Numero, Memoire.Adresse())) continue;
    const auto* M = static_cast<const Byte*>(Memoire.Adresse());
    for (const TChampStocke* c : Requis) {
      const auto Valeur = static_cast<Cardinal>(LireNatif(M + c->DecalageMemoire, 4));
      TNetXi* Cible = TableDuChamp(*c);
      if (Valeur != 0 ? Cible->ArticleExiste(Valeur) : !c->ZeroInterdit && EstArticleParDefaut(M)) continue;
      Cardinal Ident = 0;
      std::memcpy(&Ident, M, sizeof Ident);
      return Format("La table %s contient un article (Ident %d) sans l'article de la table %s qu'il doit "
                    "référencer : la base ne pourrait pas être enregistrée",
                    {GetNom(), Ident, Cible->GetNom()});
    }
  }
  return {};
}

bool TNetXi::CibleProvisoire(const TChampStocke& Champ) {
  if (Champ.NomTable.empty()) return false;
  const TCustomNetDonnee* Donnee = DonneeDeNomDansBase(GetBase(), Champ.NomTable);
  return Donnee && Donnee->TientLieuDeTable();
}

namespace {

// A declared field must lie inside the memory record; a table whose
// declarations do not match its record type is a programming fault, reported
// as an error of the platform family rather than a write out of bounds.
void ControlerChampMemoire(const TChampStocke& c, TPoigneeXi X, const std::string& Nom) {
  const Cardinal Taille = X ? X.Table()->TailleArticle() : 0;
  if (static_cast<UInt64>(c.DecalageMemoire) + c.TailleMemoire() > Taille)
    throw ERangeError(Format("%s : champ hors de l'article en mémoire (décalage %d)", {Nom, c.DecalageMemoire}));
}

}  // namespace

const std::vector<TNetXi::TEtapeConversion>* TNetXi::PlanConversion() const {
  if constexpr (std::endian::native != std::endian::little) {
    return nullptr;
  } else {
    TPoigneeXi X = Xi();
    const Cardinal TailleArticle = X ? X.Table()->TailleArticle() : 0;
    if (PlanDe != Champs.data() || PlanTaille != Champs.size() || PlanTailleArticle != TailleArticle) {
      Plan.clear();
      PlanUtilisable = true;
      for (const TChampStocke& c : Champs) {
        if (static_cast<UInt64>(c.DecalageMemoire) + c.TailleMemoire() > TailleArticle) {
          PlanUtilisable = false;
          break;
        }
        const bool Copie = !c.EcritSeulement && (c.Genre == TypeGenreChampStocke::Octets ||
                           (c.Genre == TypeGenreChampStocke::Valeur &&
                            (c.Taille == 1 || c.Taille == 2 || c.Taille == 4 || c.Taille == 8)));
        if (!Copie) {
          Plan.push_back({c.DecalageMemoire, c.DecalageStocke, 0, &c});
        } else if (!Plan.empty() && !Plan.back().Champ &&
                   Plan.back().DecalageMemoire + Plan.back().Taille == c.DecalageMemoire &&
                   Plan.back().DecalageStocke + Plan.back().Taille == c.DecalageStocke) {
          Plan.back().Taille += c.Taille;
        } else {
          Plan.push_back({c.DecalageMemoire, c.DecalageStocke, c.Taille, nullptr});
        }
      }
      PlanDe = Champs.data();
      PlanTaille = Champs.size();
      PlanTailleArticle = TailleArticle;
    }
    return PlanUtilisable ? &Plan : nullptr;
  }
}

void TNetXi::ConvertirChampLu(const TChampStocke& c, const Byte* S, Byte* M, IPtr<IResultat>& Resultat) {
  if (c.EcritSeulement) return;
  const Byte* Source = S + c.DecalageStocke;
  Byte* Destination = M + c.DecalageMemoire;
  switch (c.Genre) {
    case TypeGenreChampStocke::Valeur: EcrireNatif(Destination, c.Taille, LireLE(Source, c.Taille)); break;
    case TypeGenreChampStocke::Octets: std::memcpy(Destination, Source, c.Taille); break;
    case TypeGenreChampStocke::ChaineCourte:
      chaine_courte_detail::LireOctets(Destination, static_cast<Integer>(c.Taille), Source);
      break;
    case TypeGenreChampStocke::ChaineAnsi:
      ChaineVersChaineCourte(Destination, ChaineCourteAnsiVersChaine(Source, static_cast<Integer>(c.Taille)),
                             static_cast<Integer>(c.CapaciteMemoire ? c.CapaciteMemoire : c.Taille));
      break;
    case TypeGenreChampStocke::Chaine: {
      TChaineStockee Texte;
      std::memcpy(&Texte, Source, sizeof Texte);
      *reinterpret_cast<std::string*>(Destination) = Texte.Valeur();
      break;
    }
    case TypeGenreChampStocke::Reference: {
      Cardinal Ident = LireCardinalLE(Source);
      // A base being filled from another one: the Ident is the other
      // base's; one the translation does not know names nothing here.
      // A table not built yet keeps its articles' Idents: so does the
      // reference, untranslated.
      if (c.Traduire && Ident != 0 && TraductionIdentsActive()) {
        TNetXi* Cible = TableDuChamp(c);
        if (Cible ? !grd::TraduireIdent(Ident, Cible->GetNom()) : !CibleProvisoire(c)) Ident = 0;
      }
      Cardinal Numero = 0;
      if (TNetXi* Cible = TableDuChamp(c)) {
        Numero = Cible->NumeroDIdentLu(Ident, c.ZeroInterdit, c.Defaut, c.AvecDefaut, Resultat, *this);
      } else if (CibleProvisoire(c)) {
        Numero = Ident;
      } else if (Ident != 0 || c.ZeroInterdit) {
        if (c.AvecDefaut)
          Numero = c.Defaut;
        else
          ChainerErreur(NouvelleErreur(Format("%s - IDENT = %d", {"Table référencée absente", Ident})).get(),
                        Resultat, "Erreur conversion déserialisation %s (%s)",
                        {GetNom(), std::string(ClassType()->Nom())});
      }
      EcrireNatif(Destination, 4, Numero);
      break;
    }
  }
}

IPtr<IResultat> TNetXi::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat;
  if (GenreModif == GM_Suppression) return Resultat;
  const auto* S = static_cast<const Byte*>(Stocke);
  auto* M = static_cast<Byte*>(Memoire);
  if (const std::vector<TEtapeConversion>* Etapes = PlanConversion()) {
    for (const TEtapeConversion& e : *Etapes) {
      if (e.Champ)
        ConvertirChampLu(*e.Champ, S, M, Resultat);
      else
        std::memcpy(M + e.DecalageMemoire, S + e.DecalageStocke, e.Taille);
    }
    return Resultat;
  }
  for (const TChampStocke& c : Champs) {
    ControlerChampMemoire(c, Xi(), GetNom());
    ConvertirChampLu(c, S, M, Resultat);
  }
  return Resultat;
}

Cardinal TNetXi::ArticleStockeDeNumero(Cardinal Numero, void* Stocke, Byte Contexte) {
  TTamponArticle Memoire(*Xi().Table());
  if (!ChargerArticle(Numero, Memoire.Adresse()))
    LeverAvecErreur<EExceptionSerialisationArticle>(LibelleArticleInexistant());
  IPtr<IResultat> R = ConvertirArticleAEcrire(Memoire.Adresse(), Stocke, Numero, Contexte);
  if (R && R->EstErreur()) R->Lever();
  Cardinal Ident = 0;
  IdentDeNumero(Numero, Ident);
  return Ident;
}

void TNetXi::ConvertirChampAEcrire(const TChampStocke& c, const Byte* M, Byte* S, IPtr<IResultat>& Resultat) {
  const Byte* Source = M + c.DecalageMemoire;
  Byte* Destination = S + c.DecalageStocke;
  switch (c.Genre) {
    case TypeGenreChampStocke::Valeur: EcrireLE(Destination, c.Taille, LireNatif(Source, c.Taille)); break;
    case TypeGenreChampStocke::Octets: std::memcpy(Destination, Source, c.Taille); break;
    case TypeGenreChampStocke::ChaineCourte:
      chaine_courte_detail::EcrireOctets(Source, static_cast<Integer>(c.Taille), Destination);
      break;
    case TypeGenreChampStocke::ChaineAnsi: {
      const auto Memoire = static_cast<Integer>(c.CapaciteMemoire ? c.CapaciteMemoire : c.Taille);
      ChaineVersChaineCourteAnsi(Destination, ChaineCourteVersChaine(Source, Memoire), static_cast<Integer>(c.Taille));
      break;
    }
    case TypeGenreChampStocke::Chaine: {
      TChaineStockee Texte;
      std::memcpy(&Texte, Destination, sizeof Texte);
      Texte.Definir(*reinterpret_cast<const std::string*>(Source));
      std::memcpy(Destination, &Texte, sizeof Texte);
      break;
    }
    case TypeGenreChampStocke::Reference: {
      const auto Numero = static_cast<Cardinal>(LireNatif(Source, 4));
      Cardinal Ident = 0;
      if (TNetXi* Cible = TableDuChamp(c)) {
        const bool Requise = c.ZeroInterdit || (c.ZeroInterditEcriture && Numero == 0 && !EstArticleParDefaut(M));
        Ident = Cible->IdentPourEcriture(Numero, Requise, c.Defaut, c.AvecDefaut, Resultat, *this);
      } else if (CibleProvisoire(c)) {
        Ident = Numero;  // the Ident read, kept
      } else if (Numero != 0 || c.ZeroInterdit) {
        if (c.AvecDefaut)
          Ident = c.Defaut;
        else
          ChainerErreur(NouvelleErreur(Format("%s - Numero = %d", {"Table référencée absente", Numero})).get(),
                        Resultat, "Erreur conversion sérialisation %s", {GetNom()});
      }
      EcrireCardinalLE(Destination, Ident);
      break;
    }
  }
}

IPtr<IResultat> TNetXi::ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal, Byte Contexte) {
  IPtr<IResultat> Resultat;
  if (Contexte == GM_Suppression) return Resultat;
  const auto* M = static_cast<const Byte*>(Memoire);
  auto* S = static_cast<Byte*>(Stocke);
  if (const std::vector<TEtapeConversion>* Etapes = PlanConversion()) {
    for (const TEtapeConversion& e : *Etapes) {
      if (e.Champ)
        ConvertirChampAEcrire(*e.Champ, M, S, Resultat);
      else
        std::memcpy(S + e.DecalageStocke, M + e.DecalageMemoire, e.Taille);
    }
    return Resultat;
  }
  for (const TChampStocke& c : Champs) {
    ControlerChampMemoire(c, Xi(), GetNom());
    ConvertirChampAEcrire(c, M, S, Resultat);
  }
  return Resultat;
}

// ---- Reading the body

IPtr<IResultat> TNetXi::LireArticle(IFormatter& Formatter) {
  if (GetFormatArticle().Canari) {
    Cardinal Canari = 0;
    bool Lu = false;
    try {
      Lu = Formatter.LireCardinal(Canari) == 4;
    } catch (EReadError&) {
      Lu = false;
    }
    if (!Lu || Canari != CanariArticle)
      LeverAvecErreur<EExceptionLectureFichier>(Format("%s - Canary article non vérifié (décalage ?)", {GetNom()}));
  }
  void* Stocke = ArticleStocke();
  LireArticleStocke(Formatter, Stocke);
  return PrendreArticleLu(Stocke);
}

IPtr<IResultat> TNetXi::PrendreArticleLu(void* Stocke) {
  if (EstArticleVide(Stocke)) return nullptr;
  const std::string& Nom = GetNom();
  void* Article = TamponMemoire();
  IPtr<IResultat> Erreur;
  // The context is formatted only when an error is chained: this runs once
  // per article of every table read.
  static constexpr std::string_view Conversion = "LireArticle %s : Erreur de convertion";
  struct TLiberation {
    TNetXi& Table;
    void* Article;
    void* Stocke;
    ~TLiberation() {
      Table.FinaliserArticleMemoire(Article);
      Table.FinaliserArticleStocke(Stocke);
    }
  } Liberation{*this, Article, Stocke};
  try {
    InitialiserArticle(Article);
    if (IPtr<IResultat> E = ConvertirArticleLu(Stocke, Article, GM_Creation))
      ChainerErreur(E.get(), Erreur, Conversion, {Nom});
    Cardinal Ident;
    std::memcpy(&Ident, Article, sizeof Ident);
    if (Ident == 0) {
      ChainerErreur(NouvelleErreur(Format("LireArticle %s : Ident = 0", {Nom})).get(), Erreur, Conversion, {Nom});
      ArticleRejete(Article);
    } else {
      if (Ident > CompteurIdent) {
        CompteurIdent = Ident;
        if (ControleCompteurIdent())
          ChainerErreur(NouvelleErreur(Format("LireArticle %s : Désynchronisation compteur ident", {Nom})).get(),
                        Erreur, "LireArticle %s : warning lecture", {Nom});
      }
      Cardinal Numero = Xi().Table()->Ajouter(Article);
      if (std::string Rapport; !Numero && RenommerArticleRefuse(Article, Rapport)) {
        Numero = Xi().Table()->Ajouter(Article);
        if (Numero)
          ChainerErreur(NouvelleErreur(Format("LireArticle %s : %s", {Nom, Rapport})).get(), Erreur,
                        "LireArticle %s : warning lecture", {Nom});
      }
      if (!Numero) {
        ChainerErreur(NouvelleErreur(Format("LireArticle %s : Erreur de création", {Nom})).get(), Erreur,
                      Conversion, {Nom});
        ArticleRejete(Article);
      } else if (IPtr<IResultat> E = ApresLectureArticle(Stocke, Numero, Article)) {
        ChainerErreur(E.get(), Erreur, Conversion, {Nom});
      }
    }
  } catch (EExceptionLectureFichier&) {
    throw;
  } catch (Exception& e) {
    AjouterErreur(NouvelleErreur(e.Message).get(), Erreur);
  }
  return Erreur;
}

namespace {

// Stored records gathered before they go to the stream in large writes.
constexpr std::size_t TailleTamponEcritureNetXi = 256 * 1024;

}  // namespace

Integer TNetXi::LireArticlesEnBloc(IFormatter& Formatter, Integer Nombre, IPtr<IResultat>& Resultat,
                                   const std::string& Contexte) {
  const TypeFormatArticle& F = GetFormatArticle();
  TMemoryStream* Flux = F.Brut ? FluxMemoireDirectNetXi(Formatter) : nullptr;
  const Integer TailleStockee = TailleArticleStocke();
  if (!Flux || TailleStockee < 0) return 0;
  const auto Taille = static_cast<std::size_t>(TailleStockee);
  const Int64 ParArticle = static_cast<Int64>(Taille) + (F.Canari ? 4 : 0);
  const Int64 Fin = Flux->GetSize();
  // The stream's position follows the articles taken, however this ends.
  struct TPosition {
    TMemoryStream& Flux;
    Int64 Valeur;
    ~TPosition() { Flux.SetPosition(Valeur); }
  } Position{*Flux, Flux->GetPosition()};
  void* Stocke = ArticleStocke();
  Integer Fait = 0;
  for (; Fait < Nombre; ++Fait) {
    if (Position.Valeur < 0 || Fin - Position.Valeur < ParArticle) break;
    // The bytes are read again for each article: a hook may have made the
    // stream's buffer move.
    const auto* p = reinterpret_cast<const Byte*>(Flux->Octets().data()) + Position.Valeur;
    if (F.Canari) {
      if (LireCardinalLE(p) != CanariArticle) break;
      p += 4;
    }
    if (Taille) std::memcpy(Stocke, p, Taille);
    Position.Valeur += ParArticle;
    if (IPtr<IResultat> E = PrendreArticleLu(Stocke)) ChainerErreur(E.get(), Resultat, Contexte);
  }
  return Fait;
}

void TNetXi::LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) {
  const std::string& Nom = GetNom();
  TPoigneeXi X = Xi();
  const Integer Nombre = NombreArticlesEntete;
  if (Nombre == 0) return;
  if (!X) LeverAvecErreur<EExceptionLectureFichier>(Format("%s : table non créée", {Nom}));
  // The count comes from the file: it must fit in what is left to read
  // before any article is taken in.
  const TypeFormatArticle& F = GetFormatArticle();
  const auto* Formateur = dynamic_cast<TCustomFormatter*>(&Formatter);
  const Int64 Prefixe = Formateur ? const_cast<TCustomFormatter*>(Formateur)->TaillePrefixe() : 0;
  const Int64 ParArticle =
      F.Brut ? static_cast<Int64>(TailleArticleStocke()) + Prefixe + (F.Canari ? 4 + Prefixe : 0) : 0;
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && ParArticle > 0 && static_cast<Int64>(Nombre) * ParArticle > Flux->Restant()))
    LeverAvecErreur<EExceptionLectureFichier>(
        Format("%s : %d articles annoncés, plus que les données disponibles", {Nom, Nombre}));

  TamponMemoire();
  TXiCourant* T = X.Table();
  const bool EnMasse = !T->EnTransaction();
  struct TFinMasse {
    TXiCourant* T;
    bool Actif;
    ~TFinMasse() {
      if (Actif) T->FinChargementEnMasse();
    }
  } FinMasse{T, EnMasse};
  if (EnMasse) {
    T->DebutChargementEnMasse();
    // Room for every article at once, for a count that the bytes left can
    // hold (each article takes at least one byte): a damaged count never
    // makes a huge allocation. Rounded up to the capacity's own steps, so
    // that the last article does not grow the block by half again.
    if (Flux && Nombre <= Flux->Restant() && T->PlusGrandNumero() <= UINT32_MAX - static_cast<Cardinal>(Nombre)) {
      const UInt64 Voulues = UInt64{T->PlusGrandNumero()} + static_cast<Cardinal>(Nombre);
      UInt64 Cases = T->Capacite();
      if (T->PasCroissance() > 0 && Cases < Voulues)
        Cases += (Voulues - Cases + T->PasCroissance() - 1) / T->PasCroissance() * T->PasCroissance();
      T->ReserverCases(static_cast<Cardinal>(std::min<UInt64>(std::max(Cases, Voulues), UINT32_MAX)));
    }
  }
  const std::string Contexte = Format("LireDonnee %s : Erreur chargement", {Nom});
  // Whole, well-framed raw articles straight from the bytes; the rest (and
  // the article that stopped the fast read, which raises its error there)
  // through the formatter.
  Integer i = LireArticlesEnBloc(Formatter, Nombre, Resultat, Contexte);
  for (; i < Nombre; ++i)
    if (IPtr<IResultat> E = LireArticle(Formatter)) ChainerErreur(E.get(), Resultat, Contexte);
}

// ---- Writing the body

bool TNetXi::PreparerArticleAEcrire(Cardinal Numero, IPtr<IResultat>& Erreur) {
  void* Stocke = ArticleStocke();
  const auto Taille = static_cast<std::size_t>(std::max<Integer>(TailleArticleStocke(), 0));
  FinaliserArticleStocke(Stocke);
  std::memset(Stocke, 0, Taille);
  void* Article = TamponMemoire();
  if (!Article || !XiLireArticle(Xi(), Numero, Article)) {
    Erreur = NouvelleErreur("Demande écriture article inexistant");
    return false;
  }
  try {
    Erreur = ConvertirArticleAEcrire(Article, Stocke, Numero, 1);
  } catch (EExceptionSerialisationArticle& e) {
    RemplirCaseVide(Stocke);
    Erreur = NouvelleErreur(e.Message);
  } catch (Exception& e) {
    RemplirCaseVide(Stocke);
    Erreur = NouvelleErreur("Exception = " + e.Message);
  }
  return true;
}

IPtr<IResultat> TNetXi::EcrireArticle(IFormatter& Formatter, Cardinal Numero) {
  IPtr<IResultat> Erreur;
  if (!PreparerArticleAEcrire(Numero, Erreur)) return Erreur;
  void* Stocke = ArticleStocke();
  if (GetFormatArticle().Canari) {
    bool Ecrit = false;
    try {
      Ecrit = Formatter.EcrireCardinal(CanariArticle) == 4;
    } catch (EWriteError&) {
      Ecrit = false;
    }
    if (!Ecrit) LeverAvecErreur<EExceptionEcritureFichier>(Format("%s : Erreur écriture article", {GetNom()}));
  }
  EcrireArticleStocke(Formatter, Stocke);
  FinaliserArticleStocke(Stocke);
  return Erreur;
}

bool TNetXi::EcrireArticlesEnBloc(IFormatter& Formatter, const std::vector<Cardinal>& Numeros,
                                  IPtr<IResultat>& Resultat, const std::string& Contexte) {
  const TypeFormatArticle& F = GetFormatArticle();
  TMemoryStream* Flux = F.Brut ? FluxMemoireDirectNetXi(Formatter) : nullptr;
  const Integer TailleStockee = TailleArticleStocke();
  if (!Flux || TailleStockee < 0) return false;
  const auto Taille = static_cast<std::size_t>(TailleStockee);
  const std::size_t ParArticle = Taille + (F.Canari ? 4 : 0);
  // The bytes the formatter would have written for each article (the canary
  // little-endian, then the stored record), appended to the stream in large
  // writes, which fail as the article's own write would.
  std::string Tampon;
  Tampon.reserve(std::min<std::size_t>(TailleTamponEcritureNetXi, ParArticle * Numeros.size()) + ParArticle);
  auto Vider = [&] {
    if (Tampon.empty()) return;
    const auto n = static_cast<Int64>(Tampon.size());
    const bool Ecrit = Flux->Write(Tampon.data(), n) == n;
    Tampon.clear();
    if (!Ecrit) LeverAvecErreur<EExceptionEcritureFichier>(Format("%s : Erreur écriture article", {GetNom()}));
  };
  try {
    const auto* Stocke = static_cast<const char*>(static_cast<const void*>(ArticleStocke()));
    for (const Cardinal Numero : Numeros) {
      IPtr<IResultat> Erreur;
      if (PreparerArticleAEcrire(Numero, Erreur)) {
        if (F.Canari) {
          Byte Canari[4];
          EcrireCardinalLE(Canari, CanariArticle);
          Tampon.append(reinterpret_cast<const char*>(Canari), 4);
        }
        Tampon.append(Stocke, Taille);
        FinaliserArticleStocke(ArticleStocke());
        if (Tampon.size() >= TailleTamponEcritureNetXi) Vider();
      }
      if (Erreur) ChainerErreur(Erreur.get(), Resultat, Contexte);
    }
  } catch (...) {
    // What was gathered goes out first, as the articles' own writes would
    // have left it.
    try {
      Vider();
    } catch (...) {
    }
    throw;
  }
  Vider();
  return true;
}

void TNetXi::EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) {
  const std::string& Nom = GetNom();
  TPoigneeXi X = Xi();
  Integer Ecrits = 0;
  if (X) {
    TamponMemoire();
    TCurseurSauve Curseur(X);
    const std::string Contexte = Format("Erreur écriture données de la table %s", {Nom});
    std::vector<Cardinal> Numeros;
    if (EnvoiPartielIdents) {
      for (Cardinal Ident : *EnvoiPartielIdents) {
        Cardinal Numero;
        if (NumeroDIdent(Ident, Numero)) Numeros.push_back(Numero);
      }
    } else {
      // A declared key gives its whole order at once; otherwise a walk.
      const Integer Cle = CleEcriture();
      TIndexComparaisonChamps* Declaree = X.Table()->CleDeclaree(Cle);
      if (Declaree) Numeros = Declaree->Numeros();
      if (!Declaree || Numeros.size() != X.Table()->NombreArticles()) {
        Numeros.clear();
        Numeros.reserve(static_cast<std::size_t>(std::max<Integer>(NombreArticles(), 0)));
        TIterateurXi It;
        XiIterateurDebut(It, X, Cle);
        const void* p = nullptr;
        while (XiIterateurSuivantPointeur(It, p)) Numeros.push_back(It.Article);
      }
    }
    if (!EcrireArticlesEnBloc(Formatter, Numeros, Resultat, Contexte))
      for (const Cardinal Numero : Numeros)
        if (IPtr<IResultat> E = EcrireArticle(Formatter, Numero)) ChainerErreur(E.get(), Resultat, Contexte);
    Ecrits = static_cast<Integer>(Numeros.size());
  }
  // A body shorter than its header would make the reader take the next
  // item's bytes for articles.
  if (Ecrits != NombreArticlesEntete)
    LeverAvecErreur<EExceptionEcritureFichier>(
        Format("Erreur écriture données de la table %s : %d articles écrits pour %d annoncés",
               {Nom, Ecrits, NombreArticlesEntete}));
}

void TNetXi::Serialiser(IFormatter& Formatter, TFormat Format) {
  if (EnvoiPartielIdents) {
    Integer n = 0;
    for (Cardinal Ident : *EnvoiPartielIdents) {
      Cardinal Numero;
      if (NumeroDIdent(Ident, Numero)) ++n;
    }
    NombreArticlesEntete = n;
  } else {
    NombreArticlesEntete = NombreArticles();
  }
  TCustomNetTable::Serialiser(Formatter, Format);
}

// ---- Partial send

void TNetXi::DebutEnvoiPartiel() {
  EnvoiPartielIdents = std::make_unique<std::vector<Cardinal>>();
  EnvoiPartielIdents->reserve(100);
  EnvoiPartielPresents.clear();
}

void TNetXi::FinEnvoiPartiel() {
  EnvoiPartielIdents.reset();
  EnvoiPartielPresents.clear();
}

bool TNetXi::AjouterEnvoiPartiel(Cardinal Ident) {
  if (!EnvoiPartielIdents || !EnvoiPartielPresents.insert(Ident).second) return false;
  EnvoiPartielIdents->push_back(Ident);
  return true;
}

bool TNetXi::DansEnvoiPartiel(Cardinal Ident) const {
  return EnvoiPartielIdents && EnvoiPartielPresents.count(Ident) != 0;
}

Cardinal TNetXi::ElementEnvoiPartiel(Integer Index) const {
  if (!EnvoiPartielIdents || Index < 0 || static_cast<std::size_t>(Index) >= EnvoiPartielIdents->size()) return 0;
  return (*EnvoiPartielIdents)[static_cast<std::size_t>(Index)];
}

Integer TNetXi::NombreEnvoiPartiel() const {
  return EnvoiPartielIdents ? static_cast<Integer>(EnvoiPartielIdents->size()) : 0;
}

// ---- Replay

IPtr<IResultat> TNetXi::AppliquerModification(const void* Stocke, TypeGenreModif GenreModif, Cardinal Ident) {
  TPoigneeXi X = Xi();
  if (!X) return nullptr;
  IPortBase* B = GetBase();
  const bool Publier = !B || !B->EstDansEtat(ebEnLecture);
  Cardinal Numero = 0;
  if (GenreModif != GM_Creation && !NumeroDIdent(Ident, Numero)) return nullptr;
  if (Publier) {
    try {
      AvantCommande(GenreModif, Numero);
    } catch (...) {
    }
  }
  void* Article = TamponMemoire();
  struct TLiberation {
    TNetXi& Table;
    void* Article;
    ~TLiberation() { Table.FinaliserArticleMemoire(Article); }
  } Liberation{*this, Article};
  if (GenreModif == GM_Creation)
    InitialiserArticle(Article);
  else
    XiLireArticle(X, Numero, Article);
  IPtr<IResultat> Erreur;
  if (GenreModif != GM_Suppression) Erreur = ConvertirArticleLu(Stocke, Article, GenreModif);
  if (Publier) {
    try {
      AvantModification(GenreModif, Numero, Article);
    } catch (...) {
    }
  }
  Cardinal IdentLu;
  std::memcpy(&IdentLu, Article, sizeof IdentLu);
  switch (GenreModif) {
    case GM_Creation: {
      // An article of Ident 0 is refused, as reading the table refuses it:
      // kept in memory, it would vanish at the next write and read.
      Numero = IdentLu ? XiAjouterArticle(X, Article) : 0;
      if (!IdentLu) {
        ArticleRejete(Article);
        AjouterErreur(NouvelleErreur(Format("Impossible de créer un article (%s) - Ident = 0", {GetNom()})).get(),
                      Erreur);
      } else if (Numero) {
        CompteurIdent = std::max(CompteurIdent, IdentLu);
        if (Publier)
          ApresModification(GM_Creation, Numero);
        else
          AjouterErreur(ApresLectureArticle(Stocke, Numero, Article).get(), Erreur);
      } else {
        ArticleRejete(Article);
        AjouterErreur(
            NouvelleErreur(Format("Impossible de créer un article (%s) - Erreur = %d", {GetNom(), -StatutXi})).get(),
            Erreur);
      }
      break;
    }
    case GM_Modification: {
      // A record that carries another Ident would give the article another
      // identity (or Ident 0, lost at the next write and read).
      if (IdentLu != Ident) {
        AjouterErreur(NouvelleErreur(Format("Impossible de modifier unarticle (%s) - Ident %d devenu %d",
                                            {GetNom(), Ident, IdentLu}))
                          .get(),
                      Erreur);
        break;
      }
      CompteurIdent = std::max(CompteurIdent, IdentLu);
      if (XiModifierArticle(X, Numero, Article)) {
        if (Publier)
          ApresModification(GM_Modification, Numero);
        else
          AjouterErreur(ApresLectureArticle(Stocke, Numero, Article).get(), Erreur);
      } else {
        AjouterErreur(
            NouvelleErreur(Format("Impossible de modifier unarticle (%s) - Erreur = %d", {GetNom(), -StatutXi}))
                .get(),
            Erreur);
      }
      break;
    }
    default: {
      if (!Publier) ArticleRejete(Article);
      if (XiSupprimerArticle(X, Numero)) {
        if (Publier) ApresModification(GM_Suppression, 0);
      } else {
        AjouterErreur(
            NouvelleErreur(Format("Impossible de supprimer un article (%s) - Erreur = %d", {GetNom(), -StatutXi}))
                .get(),
            Erreur);
      }
      break;
    }
  }
  if (Publier && !Erreur) ApresCommande(GenreModif, Numero);
  return Erreur;
}

// ---- Snapshots

Integer TNetXi::DebuterInstantane() {
  LibererInstantane();
  XiCloner(Xi(), Instantane);
  return 0;
}

Integer TNetXi::RestaurerInstantane(bool Garder) {
  // Without a snapshot the store is kept: freeing it would lose the table.
  if (!Instantane || !AdresseXi) return 0;
  XiLiberer(*AdresseXi);
  if (Garder) {
    XiCloner(Instantane, *AdresseXi);
  } else {
    *AdresseXi = Instantane;
    Instantane = nullptr;
  }
  return 0;
}

Integer TNetXi::LibererInstantane() {
  XiLiberer(Instantane);
  return 0;
}

TInfoCustomNetTable* TNetXi::CreerInfos() { return Creer<TInfoNetXi>(); }

void TNetXi::SauverInfos(TInfoCustomNetTable* Infos) {
  if (auto* I = dynamic_cast<TInfoNetXi*>(Infos)) I->CompteurIdent = CompteurIdent;
}

void TNetXi::RestaurerInfos(TInfoCustomNetTable* Infos) {
  if (auto* I = dynamic_cast<TInfoNetXi*>(Infos)) CompteurIdent = I->CompteurIdent;
}

// ---- Merge

IPtr<IResultat> TNetXi::Fusionner(TOrdreFusion& Ordre) {
  TCustomNetTable::Fusionner(Ordre);
  TPoigneeXi X = Xi();
  if (!X || !Ordre.TableDestination) return Ordre.Resultat;
  TCurseurSauve Curseur(X);
  IPtr<IResultat> Entete;
  XiPremier(X, CleFusion);
  while (StatutXi > 0) {
    const Cardinal Position = XiPositionCourante(X, CleFusion);
    const Integer Code = Ordre.TableDestination->FusionnerArticle(this, XiNumeroCourant(X));
    if (Code != 0) {
      if (!Entete) {
        Entete = NouvelleErreur("Erreur pendant la fusion");
        AjouterErreur(Entete.get(), Ordre.Resultat);
      }
      Entete->Ajouter(NouvelleErreur(Format("Erreur = %d", {Code})).get());
    }
    // The merge may have removed the source article: the walk then goes on
    // from the article that took its place.
    if (XiRelireCourant(X))
      XiSuivant(X, CleFusion);
    else
      XiAllerAPosition(X, CleFusion, Position);
  }
  return Ordre.Resultat;
}

// ---- Comparison of two bases

IPtr<IResultat> TNetXi::ComparerArticles(const void*, const void*) {
  return NouvelleErreur("Pas de fonction de comparaison pour la table " + GetNom());
}

IPtr<IResultat> TNetXi::ChercherArticleEquivalent(const void*, Integer& Numero) {
  Numero = -1;
  return nullptr;
}

void TNetXi::ComparerSurCleUnique(const void*, const void*, IPtr<IResultat>& Erreur) {
  Erreur = NouvelleErreur("Pas de fonction de comparaison sur cle unique pour la table " + GetNom());
}

std::string TNetXi::ErreurArticleIntrouvable() {
  return "Un article de la base 1 n'a pas été trouvé dans la base 2 (Ident introuvable)";
}

// ---- Checks

void TNetXi::AjouterVerification(TVerificationArticle* Verification) {
  if (!Verification) return;
  Verification->SetTable(this);
  Verifications.push_back(Verification);
}

TErreur* TNetXi::Verifier(TOptionsVerification* Options) {
  if (Verifications.empty() || !Options) return nullptr;
  IPtr<IVerifiable> Delegue;
  if (!Supports<IVerifiable>(InterfaceDeBase(), Delegue) || !Delegue->GetVerificationActive()) return nullptr;
  if (!ListeVerification) {
    ListeVerification = std::make_unique<TCardinalDynArray>();
    ListerNumeros(*ListeVerification);
  }
  const TCardinalDynArray Numeros = *ListeVerification;
  TErreur* Erreur = nullptr;
  TVerificationArticles::Verifier(Options, Verifications, Erreur, Numeros, *this);
  if (Options->GetGenre() == OV_Globale)
    ListeVerification.reset();
  else if (Options->GetGenre() == OV_Partielle)
    ListeVerification->clear();
  return Erreur;
}

TErreur* TNetXi::VerifierAvecCorrection(TOptionsVerification* Options, TVerificationArticle* Verification) {
  std::vector<TVerificationArticle*> Enregistres;
  Enregistres.swap(Verifications);
  if (Verification) {
    Verification->SetTable(this);
    Verifications.push_back(Verification);
  }
  TErreur* Erreur = nullptr;
  try {
    Erreur = Verifier(Options);
  } catch (...) {
    Verifications.swap(Enregistres);
    throw;
  }
  Verifications.swap(Enregistres);
  return Erreur;
}

void InitialiserModuleNetXi() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TNetXi::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
