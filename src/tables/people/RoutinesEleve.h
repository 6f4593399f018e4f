// The routines through which screens, prints, imports and services read the
// student table of the current base: finding a student, reading him, his
// display texts, walks and counts, the students referring to an article and
// the tests of a shared value over a list of students.
//
// A routine named ...Courant works on the current student and does not move
// the cursor; the same routine without Courant takes a Numero, saves the
// cursor, goes to the student, does the work and restores the cursor. An
// absent student (or a base without student table) gives an empty text, 0
// or False; no routine raises for him.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/people/Eleve.h"

namespace grd {

class TTableauIndices;
struct TypeTableauIndices;

// ---- Finding (each positions the cursor on the student found)

bool ChercherEleveParIdent(Cardinal Ident);
bool ChercherEleveParNumeroNational(std::string_view NumeroNational);
// Key 2: case is ignored, the date must be equal.
bool ChercherEleveParNomPrenomDate(std::string_view Nom, std::string_view Prenom, TDateTime DateNaissance);
// The first student whose key 2 is not below (Nom, "", 0), else the last
// one of key 2; True when a student is then current.
bool AllerAEleveDeNom(std::string_view Nom);

// ---- Finding without moving the cursor (0: none)

Cardinal NumeroEleveDIdent(Cardinal Ident);
Cardinal IdentEleve(Cardinal Numero);
// The national number must be byte-identical.
Cardinal NumeroEleveDeNumeroNational(std::string_view NumeroNational);
// The first student of key 2 from (Nom, Prenom) whose names both equal the
// wanted ones ignoring case; the date of birth is not looked at.
Cardinal EleveDeNomPrenom(std::string_view Nom, std::string_view Prenom);
// Among the students whose upper-cased surname is Nom's, the first born on
// that date.
Cardinal EleveDeNomEtDateNaissance(std::string_view Nom, TDateTime DateNaissance);
bool EleveExiste(Cardinal Numero);

// ---- Fields and flags

bool EleveCourantHistorique();
bool EleveHistorique(Cardinal Numero);
bool EleveCourantSorti();
TDateTime DateSortieEleve(Cardinal Numero);
bool EleveCourantTitulaireAFPS();
bool MasquerMDPEleveCourant();

// ---- Display texts

// The current student's name in one of the formats 0 to 11 (any other:
// empty): 0 Nom; 1 Prenom; 2 Nom and the formatted first name; 3 Nom and
// the first name's initial with "."; 4 the two initials ("." after a lone
// one); 5 initial, ". ", Nom; 6 formatted first name and Nom; 7 the first
// word of Prenom; 8 and 9 Prenom2 and Prenom3 without their first word; 10
// the first names; 11 Nom and the first names.
std::string LibelleEleveCourant(Integer Format);
std::string LibelleEleve(Cardinal Numero, Integer Format);
// The same over a record, for the routines that hold a copy.
std::string LibelleArticleEleve(const TypeEleve& Article, Integer Format);
std::string NomPrenomEleveCourant();
std::string NomPrenomEleve(Cardinal Numero);
// A first name for display: lower-cased but for its first character and
// any character after a "-", as typed; cut at a blank at position 4 or
// later (a blank at position 2 or 3 keeps the next words).
std::string FormaterPrenom(std::string_view Prenom);
std::string PrenomFormateEleveCourant();
std::string PrenomFormateEleve(Cardinal Numero);
std::string NomPrenomFormateEleveCourant();
std::string PrenomFormateNomEleveCourant();
// Cuts a full name at its first two blanks (Reste keeps further blanks);
// a text without blank, or with a blank first, goes whole into Mot1.
void DecouperNomComplet(std::string_view Texte, std::string& Mot1, std::string& Mot2, std::string& Reste);
// The second and third first names an import keeps: the sources fill empty
// ones; one equal to Prenom, or found in Prenom at its start or after a
// blank, is emptied. Nothing is done when Prenom is empty.
void NormaliserPrenomsEleve(const TypeChaineCourte<25>& Prenom, const TypeChaineCourte<25>& Prenom2Source,
                            const TypeChaineCourte<25>& Prenom3Source, TypeChaineCourte<25>& Prenom3,
                            TypeChaineCourte<25>& Prenom2);
// The mobile number in pairs of digits ("06 12 34 56 78"); a number of
// more than 10 characters as stored; empty when none.
std::string FormaterTelephonePortable(std::string_view Numero);
std::string TelephonePortableEleveCourantFormate();
std::string TelephonePortableEleveFormate(Cardinal Numero);
std::string EmailEleveCourant();
std::string EmailEleve(Cardinal Numero);
std::string NumeroNationalEleveCourant();
std::string NumeroNationalEleve(Cardinal Numero);
// The address fields, trimmed.
std::string Adresse1Eleve(Cardinal Numero);
std::string Adresse2Eleve(Cardinal Numero);
std::string Adresse3Eleve(Cardinal Numero);
std::string Adresse4Eleve(Cardinal Numero);
std::string CodePostalEleve(Cardinal Numero);
std::string VilleEleve(Cardinal Numero);
// Format 2 of the student at that 1-based position of key 2.
std::string NomPrenomEleveALaPosition(Cardinal Position);
// The dates in the short date form; empty when not set.
std::string DateNaissanceEleveCourantEnTexte();
std::string DateNaissanceEleveEnTexte(Cardinal Numero);
std::string DateEntreeEleveCourantEnTexte();
std::string DateSortieEleveCourantEnTexte();
// "Niveau ASSR 1", "Niveau ASSR 2", "Niveaux ASSR 1 et 2", else none.
std::string LibelleNiveauASSR(Integer NiveauASSR);
std::string LibelleNiveauASSREleveCourant();
std::string LibelleNiveauASSREleve(Cardinal Numero);
std::string LibelleTitulaireAFPSEleveCourant();
std::string LibelleTitulaireAFPSEleve(Cardinal Numero);
// The label of the current-year regime (SeulementInterne: only a regime
// whose label begins with "INTERNE"); between brackets when asked and not
// empty.
std::string LibelleRegimeEleveCourant(bool SeulementInterne, bool EntreParentheses);
std::string LibelleRegimeEleve(Cardinal Numero, bool SeulementInterne, bool EntreParentheses);
// The name of the address country; empty when none.
std::string LibellePaysEleveCourant();
// The student eats that meal on Date's weekday: his current-year regime
// includes it and his week has its bit for that day.
// Repas: 0 lunch, 1 dinner (a value above 7: False).
bool EleveMangeLe(Cardinal Numero, Integer Repas, TDateTime Date);
// Monday 0 .. Sunday 6.
Integer JourSemaineDeDate(TDateTime Date);

// ---- Walks and counts (the cursor is saved and restored; True from the
// callback stops the walk, which then returns True)

using TRappelEleve = std::function<bool()>;
bool ParcourirEleves(const TRappelEleve& Rappel);
bool ParcourirElevesNonHistoriques(const TRappelEleve& Rappel);
Integer NombreElevesHistoriques();
Integer NombreElevesNonHistoriques();  // never below 0
Integer NombreElevesActuels();         // may be below 0
// The Numeros of the students not in history, in creation order; their
// count.
Integer ListerElevesNonHistoriques(std::vector<Cardinal>& Tableau);
// Filtre 0: every student; 1: those with a letter recipient accepting
// e-mail; 2: those with a letter recipient refusing it; other: none.
bool ParcourirElevesResponsables(const TRappelEleve& Rappel, Integer Filtre);
// The students whose birth place, address country or nationality is the
// current place (LIEU) / country (PAYS).
bool ParcourirElevesLieuCourant(const TRappelEleve& Rappel);
bool ParcourirElevesPaysCourant(const TRappelEleve& Rappel);
bool ParcourirElevesNationaliteCourante(const TRappelEleve& Rappel);
// Last establishment or either year's establishment is the current one.
bool ParcourirElevesEtablissementCourant(const TRappelEleve& Rappel);
// Either year's MEF / regime is the current one.
bool ParcourirElevesMEFCourant(const TRappelEleve& Rappel);
bool ParcourirElevesRegimeCourant(const TRappelEleve& Rappel);
// For each regime with the meal (0 lunch, 1 dinner), the students of it who
// have not left, have a class on Date and eat that meal on Date's weekday;
// their key-2 positions go into Liste.
Integer NombreRepasEleves(Integer Repas, TTableauIndices& Liste, TDateTime Date);

// ---- Memberships of a student (the cursor does not move)

// Every overlapping class membership's class (a class met twice twice).
void ClassesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin);
// Each overlapping group once.
void GroupesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin);
// The names of the current student's groups over the dates of his class
// membership chosen over the range, joined by Separateur.
std::string NomsGroupesEleveCourant(std::string_view Separateur, TDateTime DateDebut, TDateTime DateFin);
// The same restricted to the groups holding Date; empty without class on
// Date.
std::string NomsGroupesEleveCourantALaDate(std::string_view Separateur, TDateTime Date);

// ---- Callbacks of the walks that collect the current student
void AjouterEleveCourant(TTableauIndices& Liste);
void AjouterPositionEleveCourant(TTableauIndices& Liste);  // 1-based key-2 position
void AjouterPositionEleveCourant(TypeTableauIndices& Liste);
void AjouterIdentEleveCourant(TTableauIndices& Liste);

// ---- The students referring to an article (creation order)

std::vector<Cardinal> ElevesDeClasseAnneePrecedente(Cardinal Numero);
std::vector<Cardinal> ElevesDeDossierMedical(Cardinal Numero);
std::vector<Cardinal> ElevesDeDernierEtablissement(Cardinal Numero);
std::vector<Cardinal> ElevesDeExamenScolaire(Cardinal Numero);
std::vector<Cardinal> ElevesDeMotifDeSortie(Cardinal Numero);
std::vector<Cardinal> ElevesDeProvenance(Cardinal Numero);
std::vector<Cardinal> ElevesDeStatut(Cardinal Numero, TypeGenreAnnee Genre);
std::vector<Cardinal> ElevesDePays(Cardinal Numero);
std::vector<Cardinal> ElevesDeLieuNaissance(Cardinal Numero);
std::vector<Cardinal> ElevesDeNationalite(Cardinal Numero);
std::vector<Cardinal> ElevesDeRegimeEnCours(Cardinal Numero);
// Key 1 order; a student whose two years both match is listed twice.
std::vector<Cardinal> ElevesDeMEF(Cardinal Numero);
// The students with a mark in the assignment (answered by the marks
// table); none until it exists.
std::vector<Cardinal> ElevesAyantNoteAuDevoir(Cardinal NumeroDevoir);
// The label of the subject of the student's subject relation of genre 1
// to 6 (answered by those relations); empty until they exist.
std::string LibelleMatiereOptionEleve(Integer Genre, Cardinal Numero);

// ---- One value shared by every listed student (True for an empty list
// and for a list of one)

bool ElevesOntMemeRegime(const TTableauIndices& Eleves);
bool ElevesOntMemeMEF(const TTableauIndices& Eleves);
bool ElevesOntMemeDernierEtablissement(const TTableauIndices& Eleves);
bool ElevesOntMemeNiveauASSR(const TTableauIndices& Eleves);
bool ElevesOntMemeStatut(const TTableauIndices& Eleves);
bool ElevesOntMemeSexe(const TTableauIndices& Eleves);
bool ElevesOntMemeRedoublant(const TTableauIndices& Eleves);
bool ElevesOntMemeTitulaireAFPS(const TTableauIndices& Eleves);
bool ElevesOntMemeAdhesionTransport(const TTableauIndices& Eleves);
bool ElevesOntMemeNationalite(const TTableauIndices& Eleves);
bool ElevesOntMemeLieuNaissance(const TTableauIndices& Eleves);
bool ElevesOntMemeDateEntree(const TTableauIndices& Eleves);
bool ElevesOntMemeDateSortie(const TTableauIndices& Eleves);

// ---- Routines over copies of the records
struct TEleve {
  static bool Lire(Cardinal Numero, TypeEleve& Article) { return TNetEleve::Lire(Numero, Article); }
  static bool LireArticle(Cardinal Numero, TypeEleve& Article) { return TNetEleve::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeEleve& Article) {
    return TNetEleve::LireDansBase(IndexBase, Numero, Article);
  }
  static bool Existe(Cardinal Numero) { return TNetEleve::Existe(Numero); }
  static bool EstHistorique(Cardinal Numero);
  // The history table holds a record of him (False until it exists).
  static bool AUnHistorique(Cardinal Numero);
  // Exactly 11 characters.
  static bool EstNumeroNationalValide(std::string_view Texte);
  // Key 2 from the trimmed names and the date; the student reached counts
  // when neither name differs (trimmed, ignoring case and accents) and the
  // date is equal; Article receives the record reached. 0 when none.
  static Cardinal Chercher(std::string_view Nom, std::string_view Prenom, TypeEleve& Article,
                           TDateTime DateNaissance);
  // The same, the student reached being also in history.
  static Cardinal ChercherHistorique(std::string_view Nom, std::string_view Prenom, TDateTime DateNaissance);
  // "Nom Prenom" as stored.
  static std::string NomPrenom(Cardinal Numero);
  static std::string TexteOptionLangueRegionaleA2(Cardinal Numero);
  // The listed students with the option, in the list's order.
  static void FiltrerOptionLangueRegionaleA2(const std::vector<Cardinal>& Tableau, std::vector<Cardinal>& Liste);
  static void FiltrerOptionHistoireDesArts(const std::vector<Cardinal>& Tableau, std::vector<Cardinal>& Liste);
  // The student of the base at that index found at the lower bound of key 2
  // (name, first name, birth date) when its name, first name and birth date
  // equal those of Article; 0 otherwise.
  static Cardinal ChercherEquivalent(Integer IndexBase, const TypeEleve& Article);
  static Cardinal ChercherEquivalentCourant(const TypeEleve& Article);
};

}  // namespace grd
