#include "values/DictionnaireParametres.h"

#include "framework/Resultat.h"
#include "platform/Exceptions.h"
#include "values/PortsMoteur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TDictionnaireParametres)

namespace {

// The parameter held under Nom as the class P; null when the name is
// absent; EInvalidCast when it holds something else.
template <class P>
P* ParametreDe(const TDictionnaireParametres& Dictionnaire, const std::string& Nom) {
  TObject* Objet = Dictionnaire.Valeur(Nom);
  if (!Objet) return nullptr;
  auto* Parametre = dynamic_cast<P*>(Objet);
  if (!Parametre) ErreurTranstypage();
  return Parametre;
}

template <class P, class V>
bool LireDansDictionnaire(const TDictionnaireParametres& Dictionnaire, const std::string& Nom, V& Valeur) {
  P* Parametre = ParametreDe<P>(Dictionnaire, Nom);
  if (!Parametre) return false;
  Valeur = Parametre->GetValeur();
  return true;
}

[[noreturn]] void ErreurNomInconnu() {
  throw EExceptionLectureFichier(IPtr<IResultat>(Creer<TErreur>(std::string("Nom de paramètres inconnu"))));
}

template <class P, class V>
V ValeurExigee(const TDictionnaireParametres& Dictionnaire, const std::string& Nom) {
  V Resultat{};
  if (!LireDansDictionnaire<P>(Dictionnaire, Nom, Resultat)) ErreurNomInconnu();
  return Resultat;
}

}  // namespace

TCustomParametre* TDictionnaireParametres::Parametre(const std::string& Nom) const {
  return ParametreDe<TCustomParametre>(*this, Nom);
}

bool TDictionnaireParametres::LireBooleen(const std::string& Nom, bool& Valeur) const {
  return LireDansDictionnaire<TParametreBooleen>(*this, Nom, Valeur);
}
bool TDictionnaireParametres::LireInteger(const std::string& Nom, Integer& Valeur) const {
  return LireDansDictionnaire<TParametreInteger>(*this, Nom, Valeur);
}
bool TDictionnaireParametres::LireCardinal(const std::string& Nom, Cardinal& Valeur) const {
  return LireDansDictionnaire<TParametreCardinal>(*this, Nom, Valeur);
}
bool TDictionnaireParametres::LireChaine(const std::string& Nom, std::string& Valeur) const {
  return LireDansDictionnaire<TParametreString>(*this, Nom, Valeur);
}
bool TDictionnaireParametres::LireDateTime(const std::string& Nom, TDateTime& Valeur) const {
  return LireDansDictionnaire<TParametreDateTime>(*this, Nom, Valeur);
}

bool TDictionnaireParametres::ValeurBooleen(const std::string& Nom) const {
  return ValeurExigee<TParametreBooleen, bool>(*this, Nom);
}
Cardinal TDictionnaireParametres::ValeurCardinal(const std::string& Nom) const {
  return ValeurExigee<TParametreCardinal, Cardinal>(*this, Nom);
}
std::string TDictionnaireParametres::ValeurChaine(const std::string& Nom) const {
  return ValeurExigee<TParametreString, std::string>(*this, Nom);
}
TDateTime TDictionnaireParametres::ValeurDateTime(const std::string& Nom) const {
  return ValeurExigee<TParametreDateTime, TDateTime>(*this, Nom);
}

}  // namespace grd
