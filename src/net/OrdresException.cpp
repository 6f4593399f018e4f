#include "net/OrdresException.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOrdreDeclencherException)
GRD_DEFINIR_CLASSE(TWrapperResultat)

const TInfoType InfoTypeTErreur = [] {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = "TErreur";
  t.Classe = &TErreur::ClasseStatique;
  return t;
}();

const TInfoType InfoTypeException = [] {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = "Exception";
  t.Classe = &Exception::ClasseStatique;
  return t;
}();

namespace {
constexpr Integer IndiceErreur = 1;
constexpr Integer IndiceException = 2;
}  // namespace

TOrdreDeclencherException::TOrdreDeclencherException(Exception* LException, TInterlocuteur* LInterlocuteur)
    : TCommandeReseau(LInterlocuteur), FException(LException), ExceptionEmpruntee(true) {}

void TOrdreDeclencherException::AfterConstruction() {
  TCommandeReseau::AfterConstruction();
  Exception* E = std::exchange(FException, nullptr);
  if (!E) return;
  // A temporary error: whoever receives it from Erreur keeps it past the
  // order.
  SetParametreObjet(IndiceErreur, Creer<TErreur>(E->ClassName() + " : " + E->Message));
  // Only a serialisable exception can be written; the others reach the
  // caller as the text above.
  if (dynamic_cast<IInterface*>(E)) SetParametreObjet(IndiceException, E);
}

void TOrdreDeclencherException::BeforeDestruction() {
  if (ExceptionEmpruntee && !Parametres.empty()) {
    auto& p = ParametreDe<TParametreObject>(IndiceException);
    p.SetPossedeValeur(false);
    p.SetValeur(nullptr);
  }
  TCommandeReseau::BeforeDestruction();
}

bool TOrdreDeclencherException::ProprieteDeReponse(Integer Indice) {
  return Indice == IndiceErreur || Indice == IndiceException || TCommandeReseau::ProprieteDeReponse(Indice);
}

namespace {
[[noreturn]] void Lever(TResultat* Erreur) {
  if (Erreur) Erreur->Lever();
  // A result that does not raise itself (not an error): the order still
  // never returns normally.
  throw EResultat(IPtr<IResultat>(Erreur));
}
}  // namespace

TResultat* TOrdreDeclencherException::Traiter() { Lever(Erreur()); }

TResultat* TOrdreDeclencherException::TraiterReponse() { Lever(Erreur()); }

namespace {
// A coded result belongs to the exception that carries it and dies with it,
// while the caller of a send gets it after the exception and the order are
// freed: it gets a temporary copy instead (same class, codes and
// sub-results), which the collector frees like any other answer.
TResultat* CopieTemporaire(TResultatParCode* Original) {
  TObjetSerialisable* Nouveau = Original->Classe()->Create(true, nullptr, false);
  auto* Copie = dynamic_cast<TResultatParCode*>(Nouveau);
  if (!Copie) {
    if (Nouveau) Nouveau->Free();
    return Original;
  }
  const auto& Sources = Original->GetParametres();
  const auto& Cibles = Copie->GetParametres();
  for (std::size_t i = 0; i < Sources.size() && i < Cibles.size(); ++i) Cibles[i]->Copier(Sources[i]);
  Copie->SetResultatInterne(Original->GetResultatInterne());
  for (const IPtr<IResultat>& r : Original->GetResultats()) Copie->Ajouter(r.get());
  return Copie;
}
}  // namespace

TResultat* TOrdreDeclencherException::ErreurPourExceptionSure() {
  if (TErreur* e = GetErreurPourException()) return e;
  // A reply that carries no error text is still a failure, never a success.
  return Creer<TErreur>(std::string());
}

TResultat* TOrdreDeclencherException::Erreur() {
  auto* Porteuse = dynamic_cast<IInterface*>(GetExceptionSerialisable());
  if (!Porteuse) return ErreurPourExceptionSure();
  IPtr<IExceptionResultatParCode> ParCode;
  if (Supports(Porteuse, ParCode)) {
    if (TResultatParCode* r = ParCode->ResultatParCode()) return CopieTemporaire(r);
  } else {
    IPtr<IExceptionResultat> AvecResultat;
    IPtr<IResultat> r;
    if (Supports(Porteuse, AvecResultat)) AvecResultat->Resultat(r);
    if (r) return Creer<TWrapperResultat>(r.get());
  }
  // An exception that carries no result: its text, never a success.
  return ErreurPourExceptionSure();
}

TErreur* TOrdreDeclencherException::GetErreurPourException() {
  return dynamic_cast<TErreur*>(GetParametreObjet(IndiceErreur));
}

Exception* TOrdreDeclencherException::GetExceptionSerialisable() {
  return dynamic_cast<Exception*>(GetParametreObjet(IndiceException));
}

void TOrdreDeclencherException::LibererException() {
  auto& p = ParametreDe<TParametreObject>(IndiceException);
  TObject* E = p.GetValeur();
  const bool Possedee = p.GetPossedeValeur() && !ExceptionEmpruntee;
  p.SetPossedeValeur(false);
  p.SetValeur(nullptr);
  if (Possedee && E) E->Free();
}

void InitialiserModuleOrdresException() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  // A reply carrying an exception must be readable from start-up.
  static_cast<const TClasseSerializable*>(TOrdreDeclencherException::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseSerializable*>(TWrapperResultat::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
