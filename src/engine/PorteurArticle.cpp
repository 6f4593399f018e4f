#include "engine/PorteurArticle.h"

#include <algorithm>

#include "engine/CommandesModification.h"
#include "engine/ResultatsBase.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetNetArticle)
GRD_DEFINIR_CLASSE(TTranslateurCle)

// ---- TObjetNetArticle

void TObjetNetArticle::Initialiser(TNetXi* LaTable, const void* LArticle) {
  LibererArticle();
  FTable = LaTable;
  FArticle = LArticle;
  NomTable = LaTable ? LaTable->GetNom() : std::string();
  IndexBase = LaTable && LaTable->GetBase() ? LaTable->GetBase()->IndexBase() : 0;
}

TNetXi* TObjetNetArticle::Table() {
  if (!FTable) FTable = TableNetXiDeNom(BaseDIndex(IndexBase), NomTable);
  return FTable;
}

void TObjetNetArticle::LibererArticle() {
  if (FArticle == Tampon.Adresse()) FArticle = nullptr;
  Tampon.Liberer();
}

void TObjetNetArticle::BeforeDestruction() {
  LibererArticle();
  TObjetSerialisable::BeforeDestruction();
}

namespace {

// A stored record of T's size whose managed fields are released however the
// conversion ends.
class TStockeTemporaire {
 public:
  explicit TStockeTemporaire(TNetXi& T)
      : Table(T), Octets(static_cast<std::size_t>(std::max(T.TailleArticleStocke(), 0)), Byte{0}) {}
  ~TStockeTemporaire() {
    if (Table.GetFormatArticle().StockeGere && !Octets.empty()) Table.FinaliserArticleStocke(Octets.data());
  }
  TStockeTemporaire(const TStockeTemporaire&) = delete;
  TStockeTemporaire& operator=(const TStockeTemporaire&) = delete;
  Byte* Adresse() { return Octets.data(); }

 private:
  TNetXi& Table;
  std::vector<Byte> Octets;
};

[[noreturn]] void TableAbsente(const std::string& Nom, Integer IndexBase) {
  LeverAvecErreur<EExceptionSerialisationArticle>(
      Format("Table %s absente de la base %d", {Nom, IndexBase}));
}

}  // namespace

void TObjetNetArticle::Serialiser(IFormatter& Formatter, TFormat Format) {
  TNetXi* T = Table();
  if (!T || !FArticle) TableAbsente(NomTable, IndexBase);
  // Converted before anything of the carrier is written, so that a failed
  // conversion leaves no half carrier behind.
  TStockeTemporaire Stocke(*T);
  IPtr<IResultat> R = T->ConvertirArticleAEcrire(FArticle, Stocke.Adresse(), 0, 0);
  if (R && R->EstErreur()) R->Lever();
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(IndexBase);
  Formatter.EcrireString(NomTable);
  T->EcrireArticleStocke(Formatter, Stocke.Adresse());
}

void TObjetNetArticle::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  LibererArticle();
  FTable = nullptr;
  Formatter.LireInteger(IndexBase);
  Formatter.LireString(NomTable);
  TNetXi* T = Table();
  if (!T || !T->Xi()) TableAbsente(NomTable, IndexBase);
  Tampon.Allouer(*T->Xi().Table());
  FArticle = Tampon.Adresse();
  TStockeTemporaire Stocke(*T);
  T->LireArticleStocke(Formatter, Stocke.Adresse());
  IPtr<IResultat> R = T->ConvertirArticleLu(Stocke.Adresse(), Tampon.Adresse(), 0);
  if (R && R->EstErreur()) R->Lever();
}

// ---- TTranslateurCle

TTranslateurCle::TTranslateurCle() : TAssociationStringObject(true, false) {}

void TTranslateurCle::AjouterTraduction(const std::string& NomTable, Cardinal Ancien, Cardinal Nouveau) {
  auto* A = static_cast<TAssociationCardinalCardinal*>(Valeur(NomTable));
  if (!A) {
    A = Creer<TAssociationCardinalCardinal>(0u, false);
    Associer(NomTable, A);
  }
  A->Associer(Ancien, Nouveau);
}

bool TTranslateurCle::Traduire(const std::string& NomTable, Cardinal Ancien, Cardinal& Nouveau) const {
  auto* A = static_cast<TAssociationCardinalCardinal*>(Valeur(NomTable));
  if (!A || !A->ExisteClef(Ancien)) return false;
  Nouveau = A->Valeur(Ancien);
  return true;
}

bool TTranslateurCle::TraduireSurPlace(const std::string& NomTable, Cardinal& Cle) const {
  return Traduire(NomTable, Cle, Cle);
}

// ---- TEnsembleString

bool TEnsembleString::Chercher(std::string_view Texte, Integer& Position, Integer Debut) const {
  Integer Bas = std::max<Integer>(Debut, 0);
  Integer Haut = Nombre - 1;
  while (Bas <= Haut) {
    const Integer Milieu = Bas + (Haut - Bas) / 2;
    const int c = std::string_view((*this)[Milieu]).compare(Texte);
    if (c == 0) {
      Position = Milieu;
      return true;
    }
    if (c < 0)
      Bas = Milieu + 1;
    else
      Haut = Milieu - 1;
  }
  Position = Bas;
  return false;
}

bool TEnsembleString::Contient(std::string_view Texte) const {
  Integer Position = 0;
  return Nombre > 0 && Chercher(Texte, Position, 0);
}

bool TEnsembleString::Ajouter(std::string_view Texte) {
  Integer Position = 0;
  if (Chercher(Texte, Position, 0)) return false;
  InsererA(Position, Texte);
  return true;
}

void TEnsembleString::AjouterTableau(std::span<const std::string> Textes) {
  for (const std::string& t : Textes) Ajouter(t);
}

void TEnsembleString::Assigner(std::span<const std::string> Textes) {
  Nombre = 0;
  AjouterTableau(Textes);
}

void TEnsembleString::InsererA(Integer Position, std::string_view Texte) {
  if (Position < 0 || Position > Nombre) throw ERangeError("Indice hors limites");
  if (static_cast<std::size_t>(Nombre) >= Chaines.size()) Chaines.resize(Chaines.size() + 6);
  for (Integer i = Nombre; i > Position; --i)
    Chaines[static_cast<std::size_t>(i)] = std::move(Chaines[static_cast<std::size_t>(i - 1)]);
  Chaines[static_cast<std::size_t>(Position)] = std::string(Texte);
  ++Nombre;
}

void TEnsembleString::Vider() {
  Nombre = 0;
  Chaines.clear();
  Chaines.shrink_to_fit();
}

void TEnsembleString::Union(const TEnsembleString& Autre, TEnsembleString& Resultat) const {
  std::vector<std::string> R;
  R.reserve(static_cast<std::size_t>(Nombre + Autre.Nombre));
  Integer i = 0, j = 0;
  while (i < Nombre || j < Autre.Nombre) {
    if (j >= Autre.Nombre) {
      R.push_back((*this)[i++]);
    } else if (i >= Nombre) {
      R.push_back(Autre[j++]);
    } else {
      const int c = std::string_view((*this)[i]).compare(Autre[j]);
      if (c <= 0) R.push_back((*this)[i++]);
      if (c >= 0) {
        if (c > 0) R.push_back(Autre[j]);
        ++j;
      }
    }
  }
  // Built aside: Resultat may be this set or the other.
  Resultat.Nombre = static_cast<Integer>(R.size());
  Resultat.Chaines = std::move(R);
}

// ---- Start-up

void InitialiserModulePorteurArticle() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TObjetNetArticle::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
