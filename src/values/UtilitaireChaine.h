// Small text routines of the screens: comparing entries, building lists and
// counts, phone numbers, short date formats and the exchange of grammatical
// genders.
#pragma once

#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "values/ChaineCourte.h"

namespace grd {

class TUtilitaireChaine : public TClasseNonInstanciable {
 public:
  // The trimmed texts differ, ignoring case and accents.
  static bool ChainesDifferentes(std::string_view A, std::string_view B);
  // An empty Texte becomes Mot with its first character in upper case;
  // otherwise Texte + Separateur + Mot.
  static void AjouterAvecSeparateur(std::string& Texte, std::string_view Mot, std::string_view Separateur);
  // "0 " / "1 " + Singulier, else Nombre + " " + Pluriel, added like
  // AjouterAvecSeparateur but without the capital.
  static void AjouterNombre(std::string& Texte, Integer Nombre, std::string_view Singulier,
                            std::string_view Pluriel, std::string_view Separateur);
  // Every CR LF replaced by a blank.
  static std::string SansSautsDeLigne(std::string_view Texte);
  // The decimal text of 2147483647 - N: a text key in reverse order.
  static std::string CleInverse(Integer N);
  // 0, 3, 4 and 7 stay; 1 and 2 are exchanged, so are 5 and 6; any other
  // value gives Defaut (0 in the one-argument form).
  static Integer PermuterGenre(Integer Genre, Integer Defaut);
  static Integer PermuterGenre(Integer Genre) { return PermuterGenre(Genre, 0); }
};

// A phone number with its label, as the records store it.
struct TypeTelephone {
  TypeChaineCourte20 Libelle;
  TypeChaineCourte20 Numero;
};

class TUtilitaireTelephone : public TClasseNonInstanciable {
 public:
  // Trimmed; a number of at most 10 characters is written as its five
  // two-character groups separated by blanks ("01 23 45 67 89"), without
  // trailing blanks when it is shorter.
  static std::string FormaterNumero(std::string_view Numero);
  // The trimmed number padded with blanks to 12 characters; empty when it is.
  static std::string NumeroPourSaisie(std::string_view Numero);
  // Empty without a number; "(label) number" when AvecLibelle and the label
  // is not blank; the number otherwise.
  static std::string TexteTelephone(const TypeTelephone& Telephone, bool AvecLibelle);
  // Trimmed, without blanks, ".", "/" and "-".
  static std::string NumeroSansSeparateurs(std::string_view Numero);
};

class TUtilitaireDate : public TClasseNonInstanciable {
 public:
  // "dd/mm" or "dd mmm", followed when AvecAnnee by "/yy" or " yy".
  static std::string FormatDateCourt(bool Numerique, bool AvecAnnee);
  static std::string FormatDateTri() { return "yyyymmdd"; }
};

}  // namespace grd
