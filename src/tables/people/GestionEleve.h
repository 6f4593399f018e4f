// What screens do to students beyond reading them: the working subset of
// students (the memory-only Extrait flag) and the tick (Coche); logins,
// passwords, ENT identifiers and provisional SCONET identifiers; and the
// changes that ask the user first (deleting students that still have data,
// an exit date before the student's last mark).
//
// The stored fields change through the article gateway (the business
// service's seam); only the two memory-only bytes are written straight into
// the local index. The questions go through the message dialog
// (values/PortsDialogue.h). Random logins, digits, passwords and codes come
// from the secure random source. No password or code is traced or logged.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/people/Eleve.h"

namespace grd {

// ---- What the marks and orientation tables answer about a student (hooks;
// until they are set: no mark, no orientation data)
struct TPortsDonneesEleve {
  // The date of the student's last mark (0: none).
  std::function<TDateTime(Cardinal NumeroEleve)> DateDerniereNote;
  // Whether the student has orientation data.
  std::function<bool(Cardinal NumeroEleve)> DonneesOrientation;
  // The students without a photo, answered by the photos' service.
  std::function<std::vector<Cardinal>()> ElevesSansPhoto;
  // The history table holds a record of the student.
  std::function<bool(Cardinal NumeroEleve)> AUnHistorique;
  // The students with a mark in the assignment, in the marks' key order.
  std::function<std::vector<Cardinal>(Cardinal NumeroDevoir)> ElevesAyantNoteAuDevoir;
  // The label of the subject of the student's subject relation of that
  // genre (1 to 6), without code; empty without one.
  std::function<std::string(Integer Genre, Cardinal NumeroEleve)> LibelleMatiereOption;
};
// The hooks above as the routines read them (never null members).
const TPortsDonneesEleve& PortsDonneesEleve();
void DefinirPortsDonneesEleve(TPortsDonneesEleve Ports);
// Registers the hook in the program's list of hooks (start-up).
void EnregistrerCrochetsGestionEleve();

// ---- The working subset and the tick

bool DefinirExtraitEleveCourant(Byte Valeur);
bool DefinirCocheEleveCourant(Byte Valeur);
bool DefinirExtraitEleve(Cardinal Numero, Byte Valeur);
// Every student's Extrait := Extraire, and never 1 for a student in history.
void ExtraireTousLesEleves(bool Extraire);
void ExtraireEleves();
void ExtraireAucunEleve();
void DefinirExtraitEleves(const std::vector<Cardinal>& Eleves, bool Extraire);
// Exactly the listed students not in history.
void ExtraireListeEleves(const std::vector<Cardinal>& Eleves);
void RetirerElevesDeLExtraction(const std::vector<Cardinal>& Eleves);
Integer NombreElevesExtraits();
// The extracted students in name order; True from the callback stops.
bool ParcourirElevesExtraits(const std::function<bool()>& Rappel);
bool AllerAEleveExtraitDeNom(std::string_view Nom);
// Exactly the students without class over the school year (never those in
// history).
void ExtraireElevesSansClasse();
// Exactly the students the photos' service lists as without photo.
void ExtraireElevesSansPhoto();

struct TListeEleve {
  // The students not in history without responsable / none of whose
  // responsables receives the report cards, in Numero order.
  static void ElevesSansResponsable(std::vector<Cardinal>& Tableau);
  static void ElevesSansDestinataireBulletin(std::vector<Cardinal>& Tableau);
};
struct TGestionExtractionEleve {
  static void ExtraireElevesSansResponsable();
  static void ExtraireElevesSansDestinataireBulletin();
};

// ---- Accounts

// The surname (with the first name's first letters when it has fewer than
// five characters), completed with random digits to five characters, then
// followed by 1, 2 ... while another student holds it.
void GenererLoginEleveCourant(TypeLoginCrypte& Login);
void GenererLoginEleve(Cardinal Numero, TypeLoginCrypte& Login);
// Three letters of the surname and two of the first name.
void GenererLoginCourtEleveCourant(TypeLoginCrypte& Login);
// Five distinct random capitals, drawn again while taken.
void GenererLoginAleatoireEleve(TypeLoginCrypte& Login);
bool LoginEleveDejaUtilise(Cardinal Numero, const TypeLoginCrypte& Login);
bool LoginEleveCourantDejaUtilise(const TypeLoginCrypte& Login);
// Longueur distinct capitals and digits.
void GenererMotDePasseEleve(Integer Longueur, TypeMotDePasseCrypte& MotDePasse);
std::string GenererCodeEleve(Integer Longueur);
void GenererIdentifiantENTEleve(TypeLoginCrypte& Login);
bool ChercherEleveParIdentSconet(Integer IdentSconet, Cardinal& Numero);
// Ident + 100000 unless another student holds it, else the first of -2,
// -3 ... that no other student holds; -1 for an absent student.
Integer IdentSconetProvisoireEleve(Cardinal Numero);
// Another student holding IdentSconet (not -1) is given -1 first.
bool AffecterIdentSconetEleve(Integer IdentSconet, Cardinal Numero);
// Copies of the scrambled fields; the scrambled empty value for an absent
// student.
TypeLoginCrypte LoginEleveCourant();
TypeLoginCrypte LoginEleve(Cardinal Numero);
TypeLoginCrypte LoginENTEleveCourant();
TypeMotDePasseCrypte MotDePasseEleveCourant();
TypeMotDePasseCrypte MotDePasseEleve(Cardinal Numero);
// After one question: a new ENT identifier for each listed student.
void ReinitialiserIdentifiantsENTEleves(const std::vector<Cardinal>& Eleves);
// After one question (Yes/No): a new login for each listed student (Genre
// 0 from his names, 1 short, 2 random).
void ReinitialiserIdentifiantsEleves(const std::vector<Cardinal>& Eleves, Integer Genre);
// After one question: a new six-character password for each listed
// student.
void RemplacerMotsDePasseEleves(const std::vector<Cardinal>& Eleves);

// ---- Data and managed changes

// Marks, punishments, sanctions, absences, exemptions, late arrivals,
// orientation data, over the school year.
struct TEleveDonneesExistantes {
  bool Notes = false, Punitions = false, Sanctions = false, Absences = false, Dispenses = false, Retards = false,
       Orientations = false;
};
// With Details null, True at the first kind found.
bool EleveCourantADesDonnees(TEleveDonneesExistantes* Details);
bool EleveADesDonnees(Cardinal Numero);
// Bits: 1 absences, 2 marks, 4 punishments, 8 sanctions, 16 exclusions
// from class, between the dates.
Integer DonneesEleveCourantEntre(TDateTime DateDebut, TDateTime DateFin);
// Asks before deleting the listed students; AvecDonnees receives those to
// keep (their data would be lost).
bool ConfirmerSuppressionEleves(const std::vector<Cardinal>& Eleves, std::vector<Cardinal>& AvecDonnees);
// Deletes the confirmed students; Eleves then holds those kept.
bool SupprimerEleves(std::vector<Cardinal>& Eleves);
// The exit date to record: DateSortie when 0 or not before the last mark;
// otherwise the last mark's date (silently, or after Yes), -1 after No.
TDateTime VerifierDateSortieEleve(Cardinal Numero, bool Silencieux, TDateTime DateSortie);

// Creates a student from the record's names and birth date (with his
// generated login, password and ENT identifier, in Classe over the school
// year when Classe is given), then writes the rest of the record over him,
// keeping those credentials. The new student is current. False when a step
// is refused.
bool CreerEleveDepuisArticle(const TypeEleve& Article, Cardinal Classe);
// For each student with an exit date: his class and group memberships that
// run to the year's last day end on the exit date (when after his last
// mark), else on the earlier of his last mark and the year's last day.
void CloreAffectationsElevesSortis();
// Takes the student out of his groups, then out of every class, over the
// dates.
void RetirerEleveDesClassesEtGroupes(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin);
void RetirerElevesDeLHistorique(const std::vector<Cardinal>& Eleves);
// A first name with a blank after its second character is cut before it;
// each listed student is written again either way.
void GarderPremierPrenomEleves(const std::vector<Cardinal>& Eleves);
// The students of the current regime (either year) take the regime's lunch
// (resp. dinner) on every day of their week, or on none.
void ModifierRepasMidiElevesRegimeCourant();
void ModifierRepasSoirElevesRegimeCourant();
// Every student's mobile number takes that country prefix.
void ModifierIndicatifTelephoniqueEleves(std::string_view Indicatif);

}  // namespace grd
