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
#include <vector>
#include <string_view>

#include "tables/people/RelationEleveResponsable.h"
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
  static void Adresse1(Cardinal Responsable, std::string& Texte);
  static void Adresse2(Cardinal Responsable, std::string& Texte);
  static void Adresse3(Cardinal Responsable, std::string& Texte);
  static void Adresse4(Cardinal Responsable, std::string& Texte);
  static void CodePostal(Cardinal Responsable, std::string& Texte);
  static void Ville(Cardinal Responsable, std::string& Texte);
  static void Pays(Cardinal Responsable, std::string& Texte);
  static void IndicatifPortable(Cardinal Responsable, std::string& Texte);
  static void Email(Cardinal Responsable, std::string& Texte);
  static void Situation(Cardinal Responsable, std::string& Texte);
  static void Profession(Cardinal Responsable, std::string& Texte);
  // Its students' names (format 6): "A", "A et B", "A, B et C".
  static void Enfants(Cardinal Responsable, std::string& Texte);
  // For each student of a link giving the web space: his name, then his
  // own login and password in the clear (the letters handing them to the
  // families), the blocks separated by a line break.
  static void IdentifiantsEnfants(Cardinal Responsable, std::string& Texte);
};

class TChaineRelationEleveResponsable : public TClasseNonInstanciable {
 public:
  // The kinship's label of the link; empty without one.
  static void LienParente(Cardinal Relation, std::string& Texte);
  // The translated kind of the link: first or second legal responsable, or
  // another responsable.
  static void LibelleGenre(const TypeRelationEleveResponsable& Article, std::string& Texte);
};

// A mobile number SMS can reach: 10 characters, or 9 with the prefix
// "+212", or 6 with "+687", reading as a non-zero integer.
bool EstNumeroPortableValide(const TypeTelephoneResponsable& Telephone);

// Counts over a list of responsables.
class TPublipostageResponsable : public TClasseNonInstanciable {
 public:
  static bool UnAvecEmail(const std::vector<Cardinal>& Responsables);
  // SMS accepted and a valid mobile number.
  static Integer NombreJoignablesParSMS(const std::vector<Cardinal>& Responsables);
  // SMS refused (whatever the number) or no mobile number.
  static Integer NombreSansPortable(const std::vector<Cardinal>& Responsables);
  // SMS accepted and a mobile number that is not valid.
  static Integer NombreNumeroInvalide(const std::vector<Cardinal>& Responsables);
  // The selection becomes exactly those NombreNumeroInvalide counts.
  static void ExtraireNumeroInvalide(const std::vector<Cardinal>& Responsables);
};

// Per student: lists without duplicates, in the order of its links.
class TPublipostageRelationEleveResponsable : public TClasseNonInstanciable {
 public:
  static void DestinatairesCourrier(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static void DestinatairesBulletin(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static Integer NombreDestinatairesBulletin(Cardinal Eleve);
  static void DestinatairesSMS(Cardinal Eleve, std::vector<Cardinal>& Liste);
  // Leaving out a responsable whose formatted mobile number an earlier one
  // already has.
  static void DestinatairesSMSDistincts(Cardinal Eleve, std::vector<Cardinal>& Liste);
  static bool UnResponsablePourEmail(Cardinal Eleve);
  static bool UnResponsablePourEmailParmi(const std::vector<Cardinal>& Eleves);
  static bool AucunResponsablePourSMS(Cardinal Eleve);
  // The responsables' counts over the responsables of all these students.
  static Integer NombreJoignablesParSMS(const std::vector<Cardinal>& Eleves);
  static Integer NombreSansPortable(const std::vector<Cardinal>& Eleves);
  static Integer NombreNumeroInvalide(const std::vector<Cardinal>& Eleves);
  static void ExtraireNumeroInvalide(const std::vector<Cardinal>& Eleves);
};

// Tells the student identity screen which rows the blocks of a student's
// responsables need so that they line up. A considered responsable is any
// listed one with Tous, else only Responsable.
class TComparaisonResponsables {
 public:
  struct TInfosResponsable {
    TypeResponsable Article;
    Cardinal Numero = 0;
    Cardinal NumeroLienParente = 0;  // of its link with the student, 0 without
  };

  TComparaisonResponsables(Cardinal LEleve, const std::vector<Cardinal>& LesResponsables, Cardinal LeResponsable,
                           bool LeTous);

  Integer NombreLignesAdresse() const;
  bool AvecCodePostalOuVille() const;
  bool AvecPays() const;
  bool AvecAdresse() const;
  bool AvecLienParente() const;
  bool AvecEmail() const;
  bool AvecTelephoneFixe() const;
  bool AvecTelephonePortable() const;
  bool AvecTelephoneBureau() const;
  bool AvecTelephone() const;
  bool AvecProfession() const;
  bool AvecSituation() const;
  bool AvecSituationOuProfession() const;
  bool AvecNbEnfantsACharge() const;
  bool AvecNbEnfantsSecondDegre() const;
  bool AvecNbEnfantsEtablissement() const;
  bool AvecEnfants() const;
  // The rows of a block, over every listed responsable whatever Tous says.
  Integer NombreLignes() const;

  Cardinal Eleve = 0;
  std::vector<Cardinal> Responsables;
  std::vector<TInfosResponsable> Infos;
  Cardinal Responsable = 0;
  bool Tous = false;

 private:
  template <class F>
  bool UnConsidere(F&& Test) const;
};

}  // namespace grd
