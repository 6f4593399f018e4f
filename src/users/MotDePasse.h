// The password checks of the password and identifier change screen: the
// comparison of a typed text with a stored password, the supervisor's
// password, whether the password compared against is empty, and the
// minimum length of a new password.
#pragma once

#include <string>

#include "values/LoginCrypte.h"

namespace grd {

// The stored password descrambled and compared with Texte ignoring case, in
// constant time, the clear copies wiped. Sets MotDePasseVide to (equal and
// Texte empty).
bool ComparerMotDePasse(const std::string& Texte, const TypeMotDePasseCrypte& Stocke);
// The supervisor exists, his password is not empty and Texte matches it;
// the caller's current user is kept.
bool EstMotDePasseSuperviseur(const std::string& Texte);
// The password compared against last was empty (menus caption the password
// command from it).
bool MotDePasseVide();
void DefinirMotDePasseVide(bool Vide);
// 6 with a teacher connected, else 0.
int LongueurMinimaleMotDePasse();

}  // namespace grd
