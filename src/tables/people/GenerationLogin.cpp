#include "tables/people/GenerationLogin.h"

#include <cstring>

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "values/SourceAleatoire.h"

namespace grd {

std::string NettoyerPourLogin(std::string_view Texte) {
  std::string R;
  for (char c : MajusculesFrancais(Texte))
    if (!std::strchr("-_,' ", c)) R += c;
  return R;
}

std::string BaseLoginDepuisNom(std::string_view Nom, std::string_view Prenoms, bool Initiales) {
  const std::string N = NettoyerPourLogin(Nom);
  const std::string P = NettoyerPourLogin(Prenoms);
  std::string Base;
  if (Initiales)
    Base = CopierCaracteres(N, 1, 3) + CopierCaracteres(P, 1, 2);
  else if (LongueurCaracteres(N) >= 5)
    Base = N;
  else
    Base = N + CopierCaracteres(P, 1, 5 - LongueurCaracteres(N));
  while (LongueurCaracteres(Base) < 5) Base += static_cast<char>('0' + TirageAleatoire(9));
  return Base;
}

void ChoisirLogin(TypeLoginCrypte& Login, const std::string& Premier,
                  const std::function<std::string(Integer)>& Suivant,
                  const std::function<bool(const TypeLoginCrypte&)>& Pris, Integer Maximum) {
  Login.SetValeur(Premier);
  for (Integer i = 1; (Maximum <= 0 || i <= Maximum) && Pris(Login); ++i) Login.SetValeur(Suivant(i));
}

}  // namespace grd
