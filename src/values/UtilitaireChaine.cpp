#include "values/UtilitaireChaine.h"

#include "platform/Chaines.h"
#include "platform/Collation.h"

namespace grd {

bool TUtilitaireChaine::ChainesDifferentes(std::string_view A, std::string_view B) {
  return ComparerTextes(Trim(A), Trim(B), TModeCollation::IgnorerCasseEtAccents) != 0;
}

void TUtilitaireChaine::AjouterAvecSeparateur(std::string& Texte, std::string_view Mot, std::string_view Separateur) {
  if (Texte.empty()) {
    // The first character, which may be a surrogate pair or an accented
    // letter, in upper case.
    const std::u16string M = VersUtf16(Mot);
    if (M.empty()) return;
    const std::size_t n = M[0] >= 0xD800 && M[0] < 0xDC00 && M.size() > 1 ? 2 : 1;
    Texte = MajusculesFrancais(DepuisUtf16(M.substr(0, n))) + DepuisUtf16(M.substr(n));
  } else {
    Texte += Separateur;
    Texte += Mot;
  }
}

void TUtilitaireChaine::AjouterNombre(std::string& Texte, Integer Nombre, std::string_view Singulier,
                                      std::string_view Pluriel, std::string_view Separateur) {
  std::string Compte = IntToStr(Nombre) + " ";
  Compte += Nombre == 0 || Nombre == 1 ? Singulier : Pluriel;
  if (!Texte.empty()) Texte += Separateur;
  Texte += Compte;
}

std::string TUtilitaireChaine::SansSautsDeLigne(std::string_view Texte) { return RemplacerTout(Texte, "\r\n", " "); }

std::string TUtilitaireChaine::CleInverse(Integer N) {
  // In 64 bits: a negative N gives a key above 2147483647 rather than a
  // wrapped negative one.
  return IntToStr(Int64{2147483647} - N);
}

Integer TUtilitaireChaine::PermuterGenre(Integer Genre, Integer Defaut) {
  switch (Genre) {
    case 0: case 3: case 4: case 7:
      return Genre;
    case 1: return 2;
    case 2: return 1;
    case 5: return 6;
    case 6: return 5;
    default:
      return Defaut;
  }
}

std::string TUtilitaireTelephone::FormaterNumero(std::string_view Numero) {
  const std::string N = Trim(Numero);
  if (LongueurCaracteres(N) > 10) return N;
  std::string R;
  for (Integer i = 0; i < 5; ++i) {
    if (i > 0) R += ' ';
    R += CopierCaracteres(N, 2 * i + 1, 2);
  }
  return TrimRight(R);
}

std::string TUtilitaireTelephone::NumeroPourSaisie(std::string_view Numero) {
  std::string N = Trim(Numero);
  if (N.empty()) return N;
  const Integer Longueur = LongueurCaracteres(N);
  if (Longueur < 12) N.append(static_cast<std::size_t>(12 - Longueur), ' ');
  return N;
}

std::string TUtilitaireTelephone::TexteTelephone(const TypeTelephone& Telephone, bool AvecLibelle) {
  const std::string Numero = FormaterNumero(Telephone.Numero.GetValeur());
  if (Numero.empty()) return {};
  const std::string Libelle = Telephone.Libelle.GetValeur();
  if (AvecLibelle && !Trim(Libelle).empty()) return "(" + Libelle + ") " + Numero;
  return Numero;
}

std::string TUtilitaireTelephone::NumeroSansSeparateurs(std::string_view Numero) {
  std::string R;
  for (char c : Trim(Numero))
    if (c != ' ' && c != '.' && c != '/' && c != '-') R += c;
  return R;
}

std::string TUtilitaireDate::FormatDateCourt(bool Numerique, bool AvecAnnee) {
  std::string R = Numerique ? "dd/mm" : "dd mmm";
  if (AvecAnnee) R += Numerique ? "/yy" : " yy";
  return R;
}

}  // namespace grd
