// The loaders through which the program obtains its built-in texts:
//  - a resource string is looked up by identifier and module in the
//    translation dictionary, so it is shown in the current language;
//  - the first request for a module's resource module loads the language of
//    the user's locale;
//  - numbered strings are always the program's own, never the language
//    module's (which holds only texts).
// Plus whole-file reading and writing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Format.h"
#include "values/ChaineRessource.h"

namespace grd {

// The text of a resource string in the current language: the language
// module's when it names the string, else the built-in one. A string asked
// for while the dictionary itself is being built or consulted (on any
// thread) gets its built-in text.
std::string ChargerChaineRessource(const TChaineRessource& Chaine);
// ChargerChaineRessource, then Format with the arguments.
std::string FormaterChaineRessource(const TChaineRessource& Chaine, std::initializer_list<TVarRec> Arguments);

// The resource module of the module whose file name is NomModule (0 when
// none is set or no module has that name). Loads the language of the user's
// locale first.
THandleModule ChargerModuleRessources(std::string_view NomModule);
// The module that serves Module's resources: on the first request for a
// module, ChargerModuleRessources is asked and its answer kept; 0 there means
// the module itself.
THandleModule TrouverModuleRessources(THandleModule Module);
// Forgets the answers kept by TrouverModuleRessources.
void OublierModulesRessources();

// The program's string-table entry Identifiant, never translated ("" when
// no module of the process holds it).
std::string LoadStrModifiee(Integer Identifiant);
std::string FmtLoadStrModifiee(Integer Identifiant, std::initializer_list<TVarRec> Arguments);

class TUtilitaireFichier : public TClasseNonInstanciable {
 public:
  // The whole file; no bytes when it is missing or any read fails.
  static std::string LireFichier(const std::string& Nom);
  // Creates or empties the file and writes the bytes; false on any failure.
  static bool EcrireFichier(const std::string& Nom, std::string_view Octets);
};

void InitialiserModuleHooksTraduction();

}  // namespace grd
