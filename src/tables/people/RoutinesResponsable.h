// What the rest of the program asks of a responsable: its flags and those
// of its links, the logins of the families' web space (made from the secure
// random source), the comparison of two addresses, the provisional national
// identifiers and the texts of its fields (names in seven formats, logins
// and password shown or masked). An absent responsable answers False, 0 or
// an empty text. Passwords never reach a trace.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "tables/people/Responsable.h"

namespace grd {

class TGestionResponsable : public TClasseNonInstanciable {
 public:
  static bool EmailAutorise(Cardinal Responsable);
  static bool EmailProfAutorise(Cardinal Responsable);
  static bool SMSAutorise(Cardinal Responsable);
  static bool MotDePasseMasque(Cardinal Responsable);
  static bool AdressePrivee(Cardinal Responsable);
  static Integer IdentSconet(Cardinal Responsable);
  // The scrambled password as it is; unchanged when absent.
  static void CopierMotDePasse(Cardinal Responsable, TypeMotDePasseCrypte& MotDePasse);

  // One of its links has ResponsableLegal 1 (resp. 2, 0).
  static bool EstResponsableLegal1DUnEleve(Cardinal Responsable);
  static bool EstResponsableLegal2DUnEleve(Cardinal Responsable);
  static bool EstAutreResponsableDUnEleve(Cardinal Responsable);
  static bool AAccesEspaceParents(Cardinal Responsable);
  // True when one of its links is a recipient; TousLesLiens when none of
  // them lacks it (also without links; False when absent).
  static bool DestinataireBulletin(Cardinal Responsable, bool& TousLesLiens);
  static bool DestinataireCourrier(Cardinal Responsable, bool& TousLesLiens);

  static bool AAdresse(Cardinal Responsable);
  static bool ATelephone(Cardinal Responsable);
  static bool APortable(Cardinal Responsable);
  // True when one of Adresse1, Adresse2, CodePostal, Ville of R2 is not
  // empty and differs from R1's (blanks at the ends, case and accents
  // ignored). An empty line of R2 never makes them different.
  static bool AdressesDifferentes(Cardinal Responsable1, Cardinal Responsable2);
  static bool AdressesDifferentes(const TypeResponsable& R1, const TypeResponsable& R2);

  // Another responsable than Sauf (0: none excluded) has that login.
  static bool LoginUtilise(const TypeLoginCrypte& Login, Cardinal Sauf);
  static bool LoginENTUtilise(const TypeLoginCrypte& LoginENT, Cardinal Sauf);
  // Five distinct upper-case letters of the codes, drawn again until free.
  static void GenererLoginAleatoire(Cardinal Sauf, TypeLoginCrypte& Login);
  // The cleaned name completed to five characters, then Base1, Base2 ...
  // until free.
  static void GenererLoginDepuisNom(std::string_view Nom, std::string_view Prenoms, Cardinal Sauf,
                                    TypeLoginCrypte& Login);
  static void GenererLoginInitiales(std::string_view Nom, std::string_view Prenoms, Cardinal Sauf,
                                    TypeLoginCrypte& Login);
  // 16 distinct characters of the codes (letters and digits); uniqueness is
  // not checked.
  static void GenererLoginENT(TypeLoginCrypte& LoginENT);
  static void LoginOuDefaut(std::string_view Nom, std::string_view Prenoms, const TypeLoginCrypte& Source,
                            TypeLoginCrypte& Login);
  static void MotDePasseOuDefaut(const TypeMotDePasseCrypte& Source, TypeMotDePasseCrypte& MotDePasse);
  static void LoginENTOuDefaut(const TypeLoginCrypte& Source, TypeLoginCrypte& LoginENT);

  static Integer ZeroEnMoinsUn(Integer Valeur) { return Valeur == 0 ? -1 : Valeur; }
  // The first responsable other than Responsable holding IdentSconet.
  static bool AutreAvecIdentSconet(Integer IdentSconet, Cardinal Responsable, Cardinal& Autre);
  static bool IdentSconetUtilise(Integer IdentSconet, Cardinal Responsable);
  // -1 when absent; otherwise from Ident + 100000 downward the first value
  // no other responsable holds.
  static Integer IdentSconetLibre(Cardinal Responsable);
};

class TChaineResponsable : public TClasseNonInstanciable {
 public:
  // Name formats (A the surname, P the first names, initial: the first
  // character upper-cased): 0 A; 1 P; 2 "A P"; 3 "A P."; 4 "A P." with A's
  // initial; 5 "P. A"; 6 "P A". AvecCivilite puts the civility first; the
  // result is trimmed; another format gives the civility alone.
  static void Libelle(Cardinal Responsable, Integer Format, bool AvecCivilite, std::string& Texte);
  static void LibelleEnregistrement(const TypeResponsable& Article, Integer Format, bool AvecCivilite,
                                    std::string& Texte);
  static void Civilite(Cardinal Responsable, std::string& Texte);
  static void Nom(Cardinal Responsable, std::string& Texte);
  static void Prenoms(Cardinal Responsable, std::string& Texte);
  // With Formater and a non-empty number, in the display form of numbers.
  static void TelephoneFixe(Cardinal Responsable, bool Formater, std::string& Texte);
  static void TelephonePortable(Cardinal Responsable, bool Formater, std::string& Texte);
  static void TelephoneBureau(Cardinal Responsable, bool Formater, std::string& Texte);
  // The count in decimal, empty when 0.
  static void NbEnfantsACharge(const TypeResponsable& Article, std::string& Texte);
  static void NbEnfantsSecondDegre(const TypeResponsable& Article, std::string& Texte);
  static void NbEnfantsEtablissement(const TypeResponsable& Article, std::string& Texte);
  // "******" when Masquer, else the login in the clear.
  static void Login(Cardinal Responsable, bool Masquer, std::string& Texte);
  static void LoginENT(Cardinal Responsable, bool Masquer, std::string& Texte);
  // "******" when RespecterMasquage and the responsable asks it masked.
  static void MotDePasse(Cardinal Responsable, bool RespecterMasquage, std::string& Texte);
};

}  // namespace grd
