// The plain logic of the student list: the texts of a student's columns and
// the sort text of each column by its sort code (its position in the
// students' column table, ui/framework/CatalogueColonnes.h).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/DateHeure.h"
#include "platform/Types.h"

namespace grd {

// What the list shows of one student, as the tables give it (texts empty
// and dates 0 when the referenced article is absent).
struct TEleveAffiche {
  std::string Nom, Prenom, Prenom2, Prenom3;
  TDateTime Naissance = 0;
  bool Sexe = false;  // set: a girl
  std::array<std::string, 4> Adresses;
  std::string CodePostal, Ville, Pays, Email, TelPort;
  bool SmsAutorise = false;
  std::string Classe, Login, MotDePasse, LoginENT;
  bool MasquerMDP = false;
  std::string LieuSeul, Nation, NoNation;
  TDateTime DateEntree = 0, DateSortie = 0;
  std::string DernEtb, EtbPrece, Formation;
  bool Redoublant = false;
  std::string Groupes;
  std::array<std::string, 6> Options;  // the option subjects of ranks 1 to 6
  std::string Qualite, Statut, DernForma, DernClasse, JeuCoeff;
  Cardinal NAbsenceStocke = 0, NRetardStocke = 0;  // bitwise complements
  std::string CertifSecurite, ExamenScolaire;
  bool TitulaireAFPS = false;
  std::string Famille;
};

// An adult: a birth date, and more than 6575 days between it and Maintenant.
bool EstEleveMajeur(TDateTime Naissance, TDateTime Maintenant);
// The first ten characters of the mobile number in five pairs joined by
// blanks (a shorter number keeps the blanks).
std::string TexteTelPortGroupe(const std::string& Numero);
// The option subjects of ranks 1 to 5, up to the first rank without one,
// joined by ", ".
std::string TexteOptionsEleve(const std::array<std::string, 6>& Options);
// A counter stored as its bitwise complement.
std::string TexteCompteurEleve(Cardinal Stocke);

// The sort text of code Code (0: the name) for the student; false for a
// column without sort text (the key is then left unchanged). Dates sort as
// "yyyymmdd"; the columns that ask it sort a blank text as "zzzz".
bool TexteTriEleve(Byte Code, const TEleveAffiche& Eleve, std::string& Cle);

// A sort refused: the information message "EcnEleveTriNonEffectue" is shown
// and the list's two sort cursors go back to the name and the first name.
struct TTriEleve {
  std::string ColonneTri1 = "ColEleveNom";
  std::string ColonneTri2 = "ColElevePrenom";
  std::function<void(const std::string& Message)> Informer;
  // The sort keys of a student for the current sort columns; false when a
  // column has no sort text (message given, cursors put back).
  bool Cles(const TEleveAffiche& Eleve, std::string& Cle1, std::string& Cle2);
};

}  // namespace grd
