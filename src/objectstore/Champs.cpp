#include "objectstore/Champs.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>

#include "objectstore/StockObjets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomChamp)
GRD_DEFINIR_CLASSE(TCustomTableauValeurs)
GRD_DEFINIR_CLASSE(TChampCardinal)
GRD_DEFINIR_CLASSE(TChampInteger)
GRD_DEFINIR_CLASSE(TChampInt64)
GRD_DEFINIR_CLASSE(TChampBooleen)
GRD_DEFINIR_CLASSE(TChampSingle)
GRD_DEFINIR_CLASSE(TChampReal)
GRD_DEFINIR_CLASSE(TChampString)
GRD_DEFINIR_CLASSE(TChampTDateTime)
GRD_DEFINIR_CLASSE(TChampDuree)
GRD_DEFINIR_CLASSE(TChampInterface)

TObject* CommeObjet(TListeArticles* Liste) { return Liste; }

int TypeReferenceArticle::Comparer(const TypeReferenceArticle& A, const TypeReferenceArticle& B) {
  auto a = reinterpret_cast<std::uintptr_t>(A.Table);
  auto b = reinterpret_cast<std::uintptr_t>(B.Table);
  if (a != b) return a < b ? -1 : 1;
  if (A.Numero != B.Numero) return A.Numero < B.Numero ? -1 : 1;
  return 0;
}

// ---- TGestionnaireIndicesExternes

Integer TGestionnaireIndicesExternes::Allouer() {
  if (!NumerosLibres.empty()) {
    Integer n = NumerosLibres.front();
    NumerosLibres.erase(NumerosLibres.begin());
    return n;
  }
  return ++DernierNumero;
}

bool TGestionnaireIndicesExternes::Liberer(Integer Numero) {
  if (Numero < 0 || Numero > DernierNumero) return false;
  if (Numero == DernierNumero) {
    --DernierNumero;
    while (!NumerosLibres.empty() && NumerosLibres.back() == DernierNumero) {
      NumerosLibres.pop_back();
      --DernierNumero;
    }
    return true;
  }
  auto i = std::lower_bound(NumerosLibres.begin(), NumerosLibres.end(), Numero);
  if (i != NumerosLibres.end() && *i == Numero) return false;
  const auto Place = i - NumerosLibres.begin();
  if (NumerosLibres.capacity() == NumerosLibres.size()) NumerosLibres.reserve(NumerosLibres.size() + 100);
  NumerosLibres.insert(NumerosLibres.begin() + Place, Numero);
  return true;
}

bool TGestionnaireIndicesExternes::Position(Integer Numero, Integer& LaPosition) const {
  if (Numero < 0 || Numero > DernierNumero) return false;
  auto i = std::lower_bound(NumerosLibres.begin(), NumerosLibres.end(), Numero);
  if (i != NumerosLibres.end() && *i == Numero) return false;
  LaPosition = Numero - static_cast<Integer>(i - NumerosLibres.begin());
  return true;
}

bool TGestionnaireIndicesExternes::NumeroDePosition(Integer LaPosition, Integer& Numero) const {
  if (LaPosition < 0) return false;
  // The k-th number in use: skip the free numbers at or below the candidate.
  Integer i = LaPosition;
  std::size_t Libres = 0;
  while (Libres < NumerosLibres.size() && NumerosLibres[Libres] <= i) {
    ++Libres;
    i = LaPosition + static_cast<Integer>(Libres);
  }
  if (i > DernierNumero) return false;
  Numero = i;
  return true;
}

void TGestionnaireIndicesExternes::Vider() {
  NumerosLibres.clear();
  DernierNumero = -1;
}

void TGestionnaireIndicesExternes::Copier(const TGestionnaireIndicesExternes& Source) {
  DernierNumero = Source.DernierNumero;
  NumerosLibres = Source.NumerosLibres;
}

// ---- TCustomChamp

TCustomChamp::TCustomChamp(std::string LeNom, bool LeProprietaire, TGestionnaireIndicesExternes* LesExternes,
                           TCustomTable* LaTable, Integer LeNumero)
    : TObjetAbonnant(false, nullptr, false),
      Nom(std::move(LeNom)),
      Table(LaTable),
      Numero(LeNumero),
      Externes(LesExternes),
      Proprietaire(LeProprietaire) {}

void TCustomChamp::AfterConstruction() {
  TObjetAbonnant::AfterConstruction();
  if (Table && Numero >= 0) {
    if (TInfosAcces* Chemin = TReferentiel::InfosAcces(Table->GetClasseArticle(), Numero))
      InfosAcces = ::grd::Creer<TInfosAccesPourChamp>(Chemin);
  }
  // A transitional table's columns announce nothing.
  Evenement = (Table && Table->EstTransitoire()) ? -2 : TObjetAbonnant::NouvelEventId();
}

TCustomChamp::~TCustomChamp() {
  for (TInfosAccesPourChamp* s : std::exchange(Suiveurs, {})) s->OublierColonne(this);
  if (InfosAcces) InfosAcces->Free();
}

void TCustomChamp::AjouterSuiveur(TInfosAccesPourChamp* Suiveur) {
  if (std::find(Suiveurs.begin(), Suiveurs.end(), Suiveur) == Suiveurs.end()) Suiveurs.push_back(Suiveur);
}

void TCustomChamp::RetirerSuiveur(TInfosAccesPourChamp* Suiveur) {
  Suiveurs.erase(std::remove(Suiveurs.begin(), Suiveurs.end(), Suiveur), Suiveurs.end());
  Desabonner(Suiveur);
}

void TCustomChamp::SupprimerValeur(Integer Position) {
  RetirerPosition(Position);
  Notifier();
}

bool TCustomChamp::EstInvalide() const { return InfosAcces && InfosAcces->GetModifie(); }

bool TCustomChamp::NonCalcule(Integer LeNumero) const {
  return !std::binary_search(Calcules.begin(), Calcules.end(), LeNumero);
}

void TCustomChamp::MarquerCalcule(Integer LeNumero) {
  auto i = std::lower_bound(Calcules.begin(), Calcules.end(), LeNumero);
  if (i == Calcules.end() || *i != LeNumero) Calcules.insert(i, LeNumero);
}

bool TCustomChamp::CibleCalcul(Integer LeNumero, TCustomChamp*& Cible, Integer& NumeroCible) {
  if (!Table || !Externes->EstUtilise(LeNumero)) return false;
  // The cache always lives in the stored table: a transitional row stands
  // for its origin.
  TypeReferenceArticle R = Table->Reference(LeNumero);
  if (R.EstNulle() || !R.Table->NumeroExiste(R.Numero)) return false;
  Cible = R.Table->Champ(Numero);
  NumeroCible = R.Numero;
  return Cible && Cible->InfosAcces;
}

TListeArticles* TCustomChamp::CalculerListe(Integer LeNumero, Integer& NumeroChampFinal) {
  TInfosAcces* Chemin = InfosAcces->GetInfosAcces();
  NumeroChampFinal = Chemin->Nombre() ? Chemin->Etape(Chemin->Nombre() - 1).NumeroChamp : NumeroNul;
  return InfosAcces->Calculer({LeNumero, Table}).release();
}

_xmlNode* TCustomChamp::ExporterXML(_xmlNode* Parent) {
  xmlNodePtr n = xmlNewChild(Parent, nullptr, BAD_CAST "champ", nullptr);
  xmlNewProp(n, BAD_CAST "nom", BAD_CAST Nom.c_str());
  return n;
}

// ---- TRegistreChamps

namespace {
namespace champs_registre {
struct TEntree {
  TClass Classe = nullptr;
  TFabriqueChamp Fabrique = nullptr;
};
std::map<std::string, TEntree>& Registre() {
  static std::map<std::string, TEntree> r;
  return r;
}
}  // namespace champs_registre
}  // namespace

bool TRegistreChamps::Declarer(std::string_view NomType, TClass ClasseChamp, TFabriqueChamp Fabrique) {
  TSingletonMetaInfo::TVerrou Verrou;
  auto [i, Ajoute] = champs_registre::Registre().try_emplace(TClasse::MettreEnMajusculesAscii(NomType),
                                                             champs_registre::TEntree{ClasseChamp, Fabrique});
  return Ajoute;
}

TFabriqueChamp TRegistreChamps::Fabrique(std::string_view NomType) {
  auto& r = champs_registre::Registre();
  auto i = r.find(TClasse::MettreEnMajusculesAscii(NomType));
  return i == r.end() ? nullptr : i->second.Fabrique;
}

TClass TRegistreChamps::ClasseChamp(std::string_view NomType) {
  auto& r = champs_registre::Registre();
  auto i = r.find(TClasse::MettreEnMajusculesAscii(NomType));
  return i == r.end() ? nullptr : i->second.Classe;
}

void TRegistreChamps::DeclarerChampsStandard() {
  Declarer("CARDINAL", TChampCardinal::ClasseStatique(), &FabriqueChampDe<TChampCardinal>);
  Declarer("INTEGER", TChampInteger::ClasseStatique(), &FabriqueChampDe<TChampInteger>);
  Declarer("INT64", TChampInt64::ClasseStatique(), &FabriqueChampDe<TChampInt64>);
  Declarer("BOOLEAN", TChampBooleen::ClasseStatique(), &FabriqueChampDe<TChampBooleen>);
  Declarer("SINGLE", TChampSingle::ClasseStatique(), &FabriqueChampDe<TChampSingle>);
  Declarer("REAL", TChampReal::ClasseStatique(), &FabriqueChampDe<TChampReal>);
  // Our type descriptions call a Real a Double.
  Declarer("DOUBLE", TChampReal::ClasseStatique(), &FabriqueChampDe<TChampReal>);
  Declarer("STRING", TChampString::ClasseStatique(), &FabriqueChampDe<TChampString>);
  Declarer("TDATETIME", TChampTDateTime::ClasseStatique(), &FabriqueChampDe<TChampTDateTime>);
  Declarer("TYPEDUREESTOCKEE", TChampDuree::ClasseStatique(), &FabriqueChampDe<TChampDuree>);
  Declarer("TOBJECT", TChampObject::ClasseStatique(), &FabriqueChampDe<TChampObject>);
  Declarer("IINTERFACE", TChampInterface::ClasseStatique(), &FabriqueChampDe<TChampInterface>);
  // Reference columns are made from the published field (their class and
  // rules), never through the registry; the entry keeps the type known.
  Declarer("TYPEREFERENCEARTICLE", TChampReference::ClasseStatique(), nullptr);
}

}  // namespace grd
