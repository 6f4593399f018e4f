#include "net/SerialiseursNumerosArticles.h"

#include "platform/RegistreCrochets.h"

#include <mutex>

#include "framework/Tableaux.h"
#include "framework/Traces.h"
#include "net/ServicesBase.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TSerialisateurNumeroArticle)
GRD_DEFINIR_CLASSE(TSerialisateurDynArrayNumerosArticles)
GRD_DEFINIR_CLASSE(TSerialisateurTableauNumerosArticles)

namespace {
namespace numeros_articles_detail {

struct THookBase {
  std::mutex Verrou;
  TFournisseurBaseSerialisateurs Fournisseur;
};
THookBase& HookBase() {
  static auto* h = new THookBase;
  return *h;
}

IBaseMoteur* BaseNumerosParDefaut() {
  TFournisseurBaseSerialisateurs f;
  {
    auto& h = HookBase();
    std::lock_guard Garde(h.Verrou);
    f = h.Fournisseur;
  }
  return f ? f() : BaseCourante();
}

ITableMoteur& TrouverTable(IBaseMoteur* Base, const std::string& Nom) {
  if (!Base) Base = BaseNumerosParDefaut();
  ITableMoteur* t = Base ? Base->TableParNom(Nom) : nullptr;
  if (!t) throw Exception(Format("Table inconnue : %s", {Nom}));
  return *t;
}

// The table's own results when it gives them; a plain error with the
// engine's text otherwise.
[[noreturn]] void LeverArticleInexistant(ITableMoteur& Table) {
  if (auto* t = dynamic_cast<ITableArticlesMoteur*>(&Table))
    if (TResultat* r = t->ResultatArticleInexistant()) r->Lever();
  Creer<TErreur>("Article Inexistant")->Lever();
  throw Exception("Article Inexistant");  // Lever always raises
}

[[noreturn]] void LeverArticleParDefaut(ITableMoteur& Table) {
  if (auto* t = dynamic_cast<ITableArticlesMoteur*>(&Table))
    if (TResultat* r = t->ResultatArticleParDefaut()) r->Lever();
  Creer<TErreur>("Le traitement n'est pas autorisé sur un article par défaut")->Lever();
  throw Exception("Le traitement n'est pas autorisé sur un article par défaut");
}

bool EstParDefaut(ITableMoteur& Table, Cardinal Numero) {
  auto* t = dynamic_cast<ITableArticlesMoteur*>(&Table);
  return t && t->EstNumeroParDefaut(Numero);
}

Cardinal IdentVerifie(ITableMoteur& Table, Cardinal Numero, Byte Options) {
  if (Numero == 0) {
    if (Options & OptionAccepterNumeroNul) return 0;
    LeverArticleInexistant(Table);
  }
  if ((Options & OptionRefuserArticleParDefaut) && EstParDefaut(Table, Numero)) LeverArticleParDefaut(Table);
  Cardinal Ident = 0;
  if (!Table.IdentDeNumero(Numero, Ident)) LeverArticleInexistant(Table);
  return Ident;
}

Cardinal NumeroVerifie(ITableMoteur& Table, Cardinal Ident, Byte Options) {
  if (Ident == 0) {
    if (Options & OptionAccepterNumeroNul) return 0;
    LeverArticleInexistant(Table);
  }
  Cardinal Numero = 0;
  if (!Table.NumeroDIdent(Ident, Numero)) LeverArticleInexistant(Table);
  if ((Options & OptionRefuserArticleParDefaut) && EstParDefaut(Table, Numero)) LeverArticleParDefaut(Table);
  return Numero;
}

TParametreCardinal& Cardinal_(TCustomParametre* Parametre) {
  auto* p = dynamic_cast<TParametreCardinal*>(Parametre);
  if (!p) ErreurTranstypage();
  return *p;
}

TParametreDynArray& Tableau_(TCustomParametre* Parametre) {
  auto* p = dynamic_cast<TParametreDynArray*>(Parametre);
  if (!p) ErreurTranstypage();
  return *p;
}

}  // namespace numeros_articles_detail
}  // namespace

void DefinirFournisseurBaseSerialisateurs(TFournisseurBaseSerialisateurs Fournisseur) {
  auto& h = numeros_articles_detail::HookBase();
  std::lock_guard Garde(h.Verrou);
  h.Fournisseur = std::move(Fournisseur);
}

// ---- TSerialisateurNumeroArticle

ITableMoteur& TSerialisateurNumeroArticle::Table() {
  if (!FTable) FTable = &numeros_articles_detail::TrouverTable(Base, NomNetTable);
  return *FTable;
}

void TSerialisateurNumeroArticle::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreCardinal::Serialiser(Formatter, Format);
  Formatter.EcrireString(NomNetTable);
  Formatter.EcrireCardinal(Options);
}

void TSerialisateurNumeroArticle::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreCardinal::Deserialiser(Formatter, Format);
  Formatter.LireString(NomNetTable);
  Cardinal o = Options;
  Formatter.LireCardinal(o);
  Options = static_cast<Byte>(o & 0xFF);
  FTable = nullptr;
}

void TSerialisateurNumeroArticle::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreCardinal::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "NomNetTable", [&] { Formatter.EcrireString(NomNetTable); });
}

void TSerialisateurNumeroArticle::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) {
  TParametreCardinal& p = numeros_articles_detail::Cardinal_(Parametre);
  const Cardinal Numero = p.GetValeur();
  const Cardinal Ident = numeros_articles_detail::IdentVerifie(Table(), Numero, Options);
  p.SetValeur(Ident);
  try {
    TSerialisateurParametreCardinal::EcrireParametre(Parametre, Formatter, Complet);
  } catch (...) {
    p.SetValeur(Numero);
    throw;
  }
  p.SetValeur(Numero);
}

void TSerialisateurNumeroArticle::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool Complet) {
  TSerialisateurParametreCardinal::LireParametre(Parametre, Formatter, Complet);
  TParametreCardinal& p = numeros_articles_detail::Cardinal_(Parametre);
  p.SetValeur(numeros_articles_detail::NumeroVerifie(Table(), p.GetValeur(), Options));
}

// ---- TSerialisateurDynArrayNumerosArticles

TSerialisateurDynArrayNumerosArticles::TSerialisateurDynArrayNumerosArticles(IBaseMoteur* LBase,
                                                                             std::string LNomNetTable)
    : TSerialisateurParametreDynArray(Creer<TSerialisateurParametreCardinal>()),
      Base(LBase),
      NomNetTable(std::move(LNomNetTable)) {}

ITableMoteur& TSerialisateurDynArrayNumerosArticles::Table() {
  if (!FTable) FTable = &numeros_articles_detail::TrouverTable(Base, NomNetTable);
  return *FTable;
}

void TSerialisateurDynArrayNumerosArticles::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreDynArray::Serialiser(Formatter, Format);
  Formatter.EcrireString(NomNetTable);
}

void TSerialisateurDynArrayNumerosArticles::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreDynArray::Deserialiser(Formatter, Format);
  Formatter.LireString(NomNetTable);
  FTable = nullptr;
}

void TSerialisateurDynArrayNumerosArticles::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreDynArray::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "NomNetTable", [&] { Formatter.EcrireString(NomNetTable); });
}

void TSerialisateurDynArrayNumerosArticles::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                            bool Complet) {
  TParametreDynArray& p = numeros_articles_detail::Tableau_(Parametre);
  ITableMoteur& t = Table();
  std::vector<Cardinal> Numeros;
  Numeros.reserve(static_cast<std::size_t>(p.Nombre()));
  for (Integer i = 0; i < p.Nombre(); ++i) {
    TParametreCardinal& e = numeros_articles_detail::Cardinal_(p.Element(i));
    Numeros.push_back(e.GetValeur());
    Cardinal Ident = 0;
    if (e.GetValeur() == 0 || !t.IdentDeNumero(e.GetValeur(), Ident)) Ident = 0;
    e.SetValeur(Ident);
  }
  auto Restaurer = [&] {
    for (Integer i = 0; i < p.Nombre(); ++i)
      numeros_articles_detail::Cardinal_(p.Element(i)).SetValeur(Numeros[static_cast<std::size_t>(i)]);
  };
  try {
    TSerialisateurParametreDynArray::EcrireParametre(Parametre, Formatter, Complet);
  } catch (...) {
    Restaurer();
    throw;
  }
  Restaurer();
}

void TSerialisateurDynArrayNumerosArticles::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                          bool Complet) {
  TSerialisateurParametreDynArray::LireParametre(Parametre, Formatter, Complet);
  TParametreDynArray& p = numeros_articles_detail::Tableau_(Parametre);
  if (p.Nombre() == 0) return;
  ITableMoteur& t = Table();
  for (Integer i = 0; i < p.Nombre(); ++i) {
    TParametreCardinal& e = numeros_articles_detail::Cardinal_(p.Element(i));
    Cardinal Numero = 0;
    if (e.GetValeur() == 0 || !t.NumeroDIdent(e.GetValeur(), Numero)) Numero = 0;
    e.SetValeur(Numero);
  }
}

// ---- TSerialisateurTableauNumerosArticles

ITableMoteur& TSerialisateurTableauNumerosArticles::Table() {
  if (!FTable) FTable = &numeros_articles_detail::TrouverTable(Base, NomNetTable);
  return *FTable;
}

void TSerialisateurTableauNumerosArticles::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreObject::Serialiser(Formatter, Format);
  Formatter.EcrireString(NomNetTable);
}

void TSerialisateurTableauNumerosArticles::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreObject::Deserialiser(Formatter, Format);
  Formatter.LireString(NomNetTable);
  FTable = nullptr;
}

void TSerialisateurTableauNumerosArticles::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TSerialisateurParametreObject::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "NomNetTable", [&] { Formatter.EcrireString(NomNetTable); });
}

namespace {
TParametreObject& ParametreTableauNumeros(TCustomParametre* Parametre) {
  auto* p = dynamic_cast<TParametreObject*>(Parametre);
  if (!p) ErreurTranstypage();
  return *p;
}
constexpr const char* MessageLectureTableauNumeros = "Erreur de lecture du flux";
}  // namespace

void TSerialisateurTableauNumerosArticles::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter,
                                                           bool) {
  TObject* o = ParametreTableauNumeros(Parametre).GetValeur();
  if (!o) {
    Formatter.EcrireInteger(-1);
    return;
  }
  auto* Tableau = dynamic_cast<TArrayOfNumero*>(o);
  if (!Tableau) ErreurTranstypage();
  const Integer Nombre = Tableau->GetNombreElements();
  Formatter.EcrireInteger(Nombre);
  Formatter.EcrireBoolean(Tableau->GetToujoursTrie());
  Formatter.EcrireBoolean(Tableau->GetDoublonsAutorises());
  ITableMoteur* t = Nombre > 0 ? &Table() : nullptr;
  for (Integer i = 0; i < Nombre; ++i) {
    const Cardinal Numero = Tableau->GetElement(i);
    Cardinal Ident = 0;
    if (Numero == 0 || !t->IdentDeNumero(Numero, Ident)) Ident = 0;
    Formatter.EcrireCardinal(Ident);
  }
}

void TSerialisateurTableauNumerosArticles::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool) {
  TParametreObject& p = ParametreTableauNumeros(Parametre);
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) throw EReadError(MessageLectureTableauNumeros);
  if (Nombre == -1) {
    p.SetValeur(nullptr);
    return;
  }
  // The count comes from outside: checked against the bytes left before
  // any room is reserved.
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && Flux->Restant() < 2 + Int64{Nombre} * 4)) throw EReadError(MessageLectureTableauNumeros);
  bool Trie = false;
  bool Doublons = false;
  if (Formatter.LireBoolean(Trie) < 0 || Formatter.LireBoolean(Doublons) < 0)
    throw EReadError(MessageLectureTableauNumeros);
  auto* Tableau = dynamic_cast<TArrayOfNumero*>(p.GetValeur());
  if (p.GetValeur() && !Tableau) ErreurTranstypage();
  if (Tableau) {
    Tableau->Vider();
    Tableau->SetToujoursTrie(Trie);
    Tableau->SetDoublonsAutorises(Doublons);
  } else {
    Tableau = Creer<TArrayOfNumero>(Doublons, Trie);
    p.SetValeur(Tableau);
  }
  ITableMoteur* t = Nombre > 0 ? &Table() : nullptr;
  for (Integer i = 0; i < Nombre; ++i) {
    Cardinal Ident = 0;
    if (Formatter.LireCardinal(Ident) < 0) throw EReadError(MessageLectureTableauNumeros);
    Cardinal Numero = 0;
    if (Ident == 0 || !t->NumeroDIdent(Ident, Numero)) Numero = 0;
    Tableau->Ajouter(Numero);
  }
}

void InitialiserModuleSerialiseursNumerosArticles() {
  TracerModule("Initialisation du module SerialiseursNumerosArticles.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c :
       {TSerialisateurNumeroArticle::ClasseStatique(), TSerialisateurDynArrayNumerosArticles::ClasseStatique(),
        TSerialisateurTableauNumerosArticles::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsSerialiseursNumerosArticles() {
  EnregistrerCrochet("FournisseurBaseSerialisateurs", "client", [] { auto& h = numeros_articles_detail::HookBase(); std::lock_guard Garde(h.Verrou); return static_cast<bool>(h.Fournisseur); });
}

}  // namespace grd
