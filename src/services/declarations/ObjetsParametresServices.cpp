#include "services/declarations/ObjetsParametresServices.h"

#include <array>

#include "net/AppelsGeneres.h"
#include "platform/Format.h"
#include "values/PortsMoteur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetParametreSansForme)
GRD_DEFINIR_CLASSE(TGrdInfosFusionClient)
GRD_DEFINIR_CLASSE(TListCreationCompetences)
GRD_DEFINIR_CLASSE(TListeMessagesParDestinataire)
GRD_DEFINIR_CLASSE(TNumeroEtGenreSerialisable)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreSerialisable)
GRD_DEFINIR_CLASSE(TNumeroEtGenreRessourcePhoto)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreRessourcePhoto)
GRD_DEFINIR_CLASSE(TNumeroEtGenreHttpEspace)
GRD_DEFINIR_CLASSE(TNumeroEtGenreElementDossier)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreElementDossier)
GRD_DEFINIR_CLASSE(TNumeroEtGenreInternetPublic)
GRD_DEFINIR_CLASSE(TTableauNumeroEtGenreInternetPublic)
GRD_DEFINIR_CLASSE(TNumeroEtGenreRessourceSMS)
GRD_DEFINIR_CLASSE(TTableauNumerosEtGenreRessourceSMS)
GRD_DEFINIR_CLASSE(TObjetInfosLogo)

namespace {

// The table of each kind, by registered name (empty: none).
constexpr std::array<std::string_view, 3> TablesPhoto = {"ELEVE", "PROFESSEUR", "AGENT"};
constexpr std::array<std::string_view, 14> TablesEspace = {
    "", "PROFESSEUR", "RESPONSABLE", "ELEVE", "MAITREDESTAGE", "AGENT", "", "", "", "", "", "", "", "AGENT"};
constexpr std::array<std::string_view, 6> TablesDossier = {"ABSENCE",  "RETARD",   "DISPENSE",
                                                            "PUNITION", "SANCTION", "COMMUNICATION"};
// Inspectors and other staff share one table.
constexpr std::array<std::string_view, 8> TablesPublic = {"Classe", "GROUPE",        "PROFESSEUR", "RESPONSABLE",
                                                           "ELEVE",  "MAITREDESTAGE", "AGENT",      "AGENT"};
constexpr std::array<std::string_view, 5> TablesSMS = {"ELEVE", "PROFESSEUR", "RESPONSABLE", "AGENT",
                                                        "MAITREDESTAGE"};

template <std::size_t N>
std::string_view TableDeGenre(const std::array<std::string_view, N>& Tables, Byte Genre) {
  return Genre < N ? Tables[Genre] : std::string_view();
}

// The table of that name in the current base, as every article number of a
// service parameter finds it; null when there is none.
ITableMoteur* TableCourante(std::string_view Nom) {
  if (Nom.empty()) return nullptr;
  IBaseMoteur* Base = BaseCourante();
  return Base ? Base->TableParNom(Nom) : nullptr;
}

Cardinal IdentDansTable(ITableMoteur* Table, Cardinal Numero) {
  Cardinal Ident = 0;
  return Table && Numero != 0 && Table->IdentDeNumero(Numero, Ident) ? Ident : 0;
}

Cardinal NumeroDansTable(ITableMoteur* Table, Cardinal Ident) {
  Cardinal Numero = 0;
  return Table && Ident != 0 && Table->NumeroDIdent(Ident, Numero) ? Numero : 0;
}

[[noreturn]] void LeverSansForme(const TObject& Objet) {
  throw Exception(Format("La forme sérialisée de %s n'est pas encore définie", {std::string(Objet.ClassName())}));
}
}  // namespace

void TObjetParametreSansForme::Serialiser(IFormatter&, TFormat) { LeverSansForme(*this); }
void TObjetParametreSansForme::Deserialiser(IFormatter&, TFormat) { LeverSansForme(*this); }

// ---- Designators

#define GRD_TABLES_DESIGNATEUR(Classe, Tables) \
  std::string_view Classe::NomTableGenre(Byte LeGenre) const { return TableDeGenre(Tables, LeGenre); }
GRD_TABLES_DESIGNATEUR(TNumeroEtGenreRessourcePhoto, TablesPhoto)
GRD_TABLES_DESIGNATEUR(TTableauNumerosEtGenreRessourcePhoto, TablesPhoto)
GRD_TABLES_DESIGNATEUR(TNumeroEtGenreHttpEspace, TablesEspace)
GRD_TABLES_DESIGNATEUR(TNumeroEtGenreElementDossier, TablesDossier)
GRD_TABLES_DESIGNATEUR(TTableauNumerosEtGenreElementDossier, TablesDossier)
GRD_TABLES_DESIGNATEUR(TNumeroEtGenreInternetPublic, TablesPublic)
GRD_TABLES_DESIGNATEUR(TTableauNumeroEtGenreInternetPublic, TablesPublic)
GRD_TABLES_DESIGNATEUR(TNumeroEtGenreRessourceSMS, TablesSMS)
GRD_TABLES_DESIGNATEUR(TTableauNumerosEtGenreRessourceSMS, TablesSMS)
#undef GRD_TABLES_DESIGNATEUR

ITableMoteur* TNumeroEtGenreSerialisable::TableGenre() const { return TableCourante(NomTableGenre(Genre)); }

void TNumeroEtGenreSerialisable::Serialiser(IFormatter& Formatter, TFormat Format) {
  // The table first: nothing is written when looking it up fails.
  const Cardinal Ident = IdentDansTable(TableGenre(), Numero);
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireCardinal(Ident);
  Formatter.EcrireCardinal(Genre);
}

void TNumeroEtGenreSerialisable::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Cardinal Ident = 0, LeGenre = 0;
  Formatter.LireCardinal(Ident);
  Formatter.LireCardinal(LeGenre);
  Genre = static_cast<Byte>(LeGenre & 0xFF);
  Numero = NumeroDansTable(TableGenre(), Ident);
}

TTableauNumerosEtGenreSerialisable::~TTableauNumerosEtGenreSerialisable() { DefinirNumeros(nullptr); }

void TTableauNumerosEtGenreSerialisable::DefinirNumeros(TArrayOfNumero* Tableau) {
  if (Tableau == Numeros) return;
  if (Numeros) Numeros->Free();
  Numeros = Tableau;
}

void TTableauNumerosEtGenreSerialisable::Serialiser(IFormatter& Formatter, TFormat Format) {
  const Integer N = Numeros ? Numeros->GetNombreElements() : 0;
  std::vector<Cardinal> Idents;
  if (N > 0) {
    ITableMoteur* Table = TableCourante(NomTableGenre(Genre));
    Idents.reserve(static_cast<std::size_t>(N));
    for (Integer i = 0; i < N; ++i) Idents.push_back(IdentDansTable(Table, Numeros->GetElement(i)));
  }
  const bool Trie = Numeros && Numeros->GetToujoursTrie();
  const bool Doublons = Numeros && Numeros->GetDoublonsAutorises();
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(N);
  Formatter.EcrireBoolean(TrieAvantDoublons() ? Trie : Doublons);
  Formatter.EcrireBoolean(TrieAvantDoublons() ? Doublons : Trie);
  Formatter.EcrireCardinal(Genre);
  for (Cardinal Ident : Idents) Formatter.EcrireCardinal(Ident);
}

void TTableauNumerosEtGenreSerialisable::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Integer N = 0;
  bool Premier = false, Second = false;
  Cardinal LeGenre = 0;
  Formatter.LireInteger(N);
  Formatter.LireBoolean(Premier);
  Formatter.LireBoolean(Second);
  Formatter.LireCardinal(LeGenre);
  const bool Trie = TrieAvantDoublons() ? Premier : Second;
  const bool Doublons = TrieAvantDoublons() ? Second : Premier;
  Genre = static_cast<Byte>(LeGenre & 0xFF);
  Possede<TArrayOfNumero> Tableau(Creer<TArrayOfNumero>(Doublons, Trie));
  if (N > 0) {
    ITableMoteur* Table = TableCourante(NomTableGenre(Genre));
    for (Integer i = 0; i < N; ++i) {
      Cardinal Ident = 0;
      // A count beyond the bytes that follow ends in the formatter's own
      // error on the short read.
      Formatter.LireCardinal(Ident);
      Tableau->Ajouter(NumeroDansTable(Table, Ident));
    }
  }
  DefinirNumeros(Tableau.release());
}

// ---- Logo settings

TObjetInfosLogo::TObjetInfosLogo(const TypeInfosLogo& LesInfos)
    : TObjetSerialisable(false, nullptr, false), Infos(LesInfos) {}

void TObjetInfosLogo::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  const TypeInfosLogo& I = Infos;
  Formatter.EcrireBoolean(I.AL != 0);
  Formatter.EcrireString(I.CI);
  Formatter.EcrireCardinal(static_cast<Cardinal>(I.TR));
  Formatter.EcrireCardinal(static_cast<Cardinal>(I.TB));
  for (Byte b : {I.ALT, I.PR, I.AD, I.AC}) Formatter.EcrireBoolean(b != 0);
  for (const std::string& t : I.Textes) Formatter.EcrireString(t);
  for (Byte b : I.Alignements) Formatter.EcrireBoolean(b != 0);
  for (const std::string& p : I.Polices) Formatter.EcrireString(p);
  for (Word h : I.Hauteurs) Formatter.EcrireWord(h);
  for (Word st : I.Styles) Formatter.EcrireWord(st);
  for (Integer c : I.Couleurs) Formatter.EcrireInteger(c);
  Formatter.EcrireCardinal(I.AT);
}

void TObjetInfosLogo::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  TypeInfosLogo I;
  auto Booleen = [&](Byte& Octet) {
    bool b = false;
    Formatter.LireBoolean(b);
    Octet = b ? 1 : 0;
  };
  Booleen(I.AL);
  Formatter.LireString(I.CI);
  Cardinal c = 0;
  Formatter.LireCardinal(c);
  I.TR = static_cast<Integer>(c);
  Formatter.LireCardinal(c);
  I.TB = static_cast<Integer>(c);
  for (Byte* b : {&I.ALT, &I.PR, &I.AD, &I.AC}) Booleen(*b);
  for (std::string& t : I.Textes) Formatter.LireString(t);
  for (Byte& b : I.Alignements) Booleen(b);
  for (std::string& p : I.Polices) Formatter.LireString(p);
  for (Word& h : I.Hauteurs) Formatter.LireWord(h);
  for (Word& st : I.Styles) Formatter.LireWord(st);
  for (Integer& co : I.Couleurs) Formatter.LireInteger(co);
  Formatter.LireCardinal(c);
  I.AT = static_cast<Byte>(c & 0xFF);
  Infos = std::move(I);
}

void InitialiserModuleDeclarationsServices() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TGrdInfosFusionClient::ClasseStatique(), TListCreationCompetences::ClasseStatique(),
                   TListeMessagesParDestinataire::ClasseStatique(),
                   TNumeroEtGenreRessourcePhoto::ClasseStatique(),
                   TTableauNumerosEtGenreRessourcePhoto::ClasseStatique(), TNumeroEtGenreHttpEspace::ClasseStatique(),
                   TNumeroEtGenreElementDossier::ClasseStatique(),
                   TTableauNumerosEtGenreElementDossier::ClasseStatique(),
                   TNumeroEtGenreInternetPublic::ClasseStatique(), TTableauNumeroEtGenreInternetPublic::ClasseStatique(),
                   TNumeroEtGenreRessourceSMS::ClasseStatique(), TTableauNumerosEtGenreRessourceSMS::ClasseStatique(),
                   TObjetInfosLogo::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
  for (const TDescriptionInterface* D : DescriptionsCatalogue()) EnregistrerDescriptionInterface(*D);
}

}  // namespace grd
