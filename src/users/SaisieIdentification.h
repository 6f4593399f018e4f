// The local identification prompt: a user code and a password checked
// against the workstation's copy of the user base (nothing goes to the
// server); the user accepted becomes the connected user. The dialog itself
// belongs to the screen layer, which gives its factory at start-up.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Types.h"
#include "values/LoginCrypte.h"

namespace grd {

// The dialog: a code edit (at most 3 characters) and a password edit.
class IFicheIdentification {
 public:
  virtual ~IFicheIdentification() = default;
  // Before the first showing: the title, the code, and whether the code is
  // fixed (its edit disabled, the focus in the password edit).
  virtual void Preparer(const std::string& Titre, const std::string& Login, bool LoginFixe) = 0;
  // Shows the dialog modally; true for Ok. Login and MotDePasse receive the
  // edits' texts, which the caller wipes after use.
  virtual bool Executer(std::string& Login, std::string& MotDePasse) = 0;
};
using TFabriqueFicheIdentification = std::function<std::unique_ptr<IFicheIdentification>()>;
// Until set, there is no dialog: SaisirIdentification answers 0.
void DefinirFabriqueFicheIdentification(TFabriqueFicheIdentification Fabrique);

inline constexpr int NombreEssaisIdentification = 3;

// Runs the prompt: at most three refusals (an empty code is asked again
// without counting); Cancel or the third refusal answer 0 and leave the
// connected user as it was. Title empty: "Connexion à NAME Va.b.c.d"; Login
// empty: the last login accepted ("SPR" at start).
Cardinal SaisirIdentification(const std::string& Titre, const std::string& Login, bool LoginFixe);

// The last login the prompt accepted.
TypeLoginCrypte DernierLoginAccepte();
void ReinitialiserDernierLoginAccepte();

void EnregistrerCrochetsSaisieIdentification();

}  // namespace grd
