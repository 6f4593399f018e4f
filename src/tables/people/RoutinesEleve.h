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
std::string EmailEleve(Cardinal Numero);
std::string NumeroNationalEleve(Cardinal Numero);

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
  // The student of the base at that index found at the lower bound of key 2
  // (name, first name, birth date) when its name, first name and birth date
  // equal those of Article; 0 otherwise.
  static Cardinal ChercherEquivalent(Integer IndexBase, const TypeEleve& Article);
  static Cardinal ChercherEquivalentCourant(const TypeEleve& Article);
};

}  // namespace grd
