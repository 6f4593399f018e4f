// The shared rules that turn a surname and first names into a login of the
// web spaces (staff, families): the text cleaned of the characters a login
// does not keep, the base of five characters at least completed with random
// digits, and the numbered suffixes tried until the login is free.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/AccesXi.h"
#include "values/LoginCrypte.h"

namespace grd {

// Upper case (French mapping) without "-", "_", "," and "'" (nor blanks,
// which a login cannot hold).
std::string NettoyerPourLogin(std::string_view Texte);

// The login base: with Initiales the first 3 characters of the cleaned Nom
// then the first 2 of the cleaned Prenoms; otherwise the cleaned Nom when it
// has 5 characters or more, else completed from Prenoms up to 5. While it
// holds 4 characters or fewer, one random digit 0..8 from the secure source
// is appended.
std::string BaseLoginDepuisNom(std::string_view Nom, std::string_view Prenoms, bool Initiales);

// Login := Premier; while Pris(Login), Login := Suivant(1), Suivant(2) ...
// Maximum bounds the tries (0: until free).
void ChoisirLogin(TypeLoginCrypte& Login, const std::string& Premier,
                  const std::function<std::string(Integer)>& Suivant,
                  const std::function<bool(const TypeLoginCrypte&)>& Pris, Integer Maximum = 0);

// The first article of X other than Exclu, from Login on its login key Cle
// (whose first field is the login Champ), whose login equals Login
// (descrambled, case ignored); 0 when none. The cursor is not moved.
template <class TRecord>
Cardinal ArticleDeLogin(grd::Xi<TRecord> X, Integer Cle, TypeLoginCrypte TRecord::*Champ,
                        const TypeLoginCrypte& Login, Cardinal Exclu = 0) {
  if (!X) return 0;
  TRecord Cherche{};
  Cherche.*Champ = Login;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Cherche);
  TRecord Trouve;
  while (XiIterateurSuivant(It, &Trouve) && Trouve.*Champ == Login)
    if (It.Article != Exclu) return It.Article;
  return 0;
}

}  // namespace grd
