// The parameter dictionary: named, typed parameter objects handed out by name
// and type. The base-parameter sections of the engine read their settings
// through it, and the base-parameter modification command carries one.
//
// Keys are the parameters' own names (ordinal, case-sensitive; the empty
// name is a name like any other); values are TCustomParametre objects, which
// the dictionary owns and frees. Fill it with Associer(P->GetNom(), P);
// replacing a name's parameter does not free the old one (the association's
// rule): the caller that replaces one frees it.
//
// It lives with the value types because an absent name in a Valeur... read
// raises the engine's file-reading exception.
//
// Threads: none of its own; one thread at a time.
#pragma once

#include <string>

#include "framework/Associations.h"
#include "framework/Parametres.h"
#include "platform/Types.h"

namespace grd {

class TDictionnaireParametres : public TAssociationStringObject {
  GRD_CLASSE(TDictionnaireParametres, TAssociationStringObject)
 public:
  // Owns its parameters, with the value index.
  TDictionnaireParametres() : TAssociationStringObject(true, true) {}

  // The parameter held under Nom; null when the name is absent. An object
  // that is not a parameter raises EInvalidCast.
  TCustomParametre* Parametre(const std::string& Nom) const;

  // When a parameter is held under Nom: checks it is of the matching class
  // (EInvalidCast otherwise), stores its value in Valeur and answers true.
  // An absent name answers false and leaves Valeur untouched.
  bool LireBooleen(const std::string& Nom, bool& Valeur) const;
  bool LireInteger(const std::string& Nom, Integer& Valeur) const;
  bool LireCardinal(const std::string& Nom, Cardinal& Valeur) const;
  bool LireChaine(const std::string& Nom, std::string& Valeur) const;
  bool LireDateTime(const std::string& Nom, TDateTime& Valeur) const;

  // The same reads; an absent name raises EExceptionLectureFichier carrying
  // the error "Nom de paramètres inconnu" (the dictionary is unchanged).
  bool ValeurBooleen(const std::string& Nom) const;
  Cardinal ValeurCardinal(const std::string& Nom) const;
  std::string ValeurChaine(const std::string& Nom) const;
  TDateTime ValeurDateTime(const std::string& Nom) const;
};

}  // namespace grd
