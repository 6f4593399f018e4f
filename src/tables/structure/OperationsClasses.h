// What the screens, printings and imports ask of the classes: finding,
// naming, counting, walking, extracting and dating them, on the class
// table of the current base through its cursor. Routines marked (*) save
// the class cursor and restore it on every path.
//
// "Named" classes are all but the default one (empty name); an
// "extracted" class is Visible and Extrait. The memory-only flags are
// written straight to the store; every other change goes through the
// article gateway.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/structure/Classe.h"

namespace grd {

// Class functions of the classes beyond those of TClasseScolaire.
class TClasseOperations : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetClasse::Existe(Numero); }
  static bool ExisteNom(std::string_view Nom) { return TClasseScolaire::ChercherNom(Nom) != 0; }
  static Cardinal ClasseParDefaut() { return TClasseScolaire::ChercherNom(""); }
  // 0 for an empty name; else the class of that name (not trimmed first)
  // when it is historical.
  static Cardinal ChercherNomHistorique(std::string_view Nom);
  static bool EstClasseParDefaut(const TypeClasse& Article) { return Article.Nom.Longueur == 0; }
  static bool EstNumeroParDefaut(Cardinal Numero);
  static bool EstHistorique(Cardinal Numero);
  static TypeGenreNotation GenreNotation(Cardinal Numero);
  static bool EstTrimestrielle(Cardinal Numero) { return GenreNotation(Numero) == Trimestrielle; }
  static bool EstSemestrielle(Cardinal Numero) { return GenreNotation(Numero) == Semestrielle; }
  static std::string Nom(Cardinal Numero);
  // The first character of the name; empty for an empty name.
  static std::string Initiale(const TypeClasse& Article);
  // The council date of an official period (0 when not set); 0 for others.
  static TDateTime DateConseil(Cardinal Numero, Cardinal Periode);
  // The first class in creation order of that stream; 0 when none.
  static Cardinal PremiereClasseDeFiliere(Cardinal Filiere);
  // (Built with the operations on other tables, OperationsClassesLiees.)
  // The class has an article in the history table (*).
  static bool AHistorique(Cardinal Numero);
  // The class has at least one student (at any date).
  static bool AEleves(Cardinal Numero);
  // The label of the class's level (with its rank when AvecRang).
  static std::string LibelleNiveau(Cardinal Numero, bool AvecRang);
  // The translated name of the class's genre; empty for other genres.
  static std::string LibelleGenreNotation(Cardinal Numero);
  // The full name of the first (second) main teacher; empty when none.
  static std::string NomProfPrincipal(Cardinal Numero, bool AvecCivilite, bool AvecPrenom);
  static std::string NomProfPrincipal2(Cardinal Numero, bool AvecCivilite, bool AvecPrenom);
  // Both joined by ", "; the second alone when the first is empty.
  static std::string NomsProfsPrincipaux(Cardinal Numero, bool AvecCivilite, bool AvecPrenom);
  // The class's marks-statement model (*).
  static Cardinal MaquetteReleve(Cardinal Numero);
  // The first class-pillar relation of the class the settings accept.
  static Cardinal RelationPilierCompetence(Cardinal Numero);
};

// ---- Finding and naming

bool ClasseExiste(Cardinal Numero);                       // (*)
std::string NomClasse(Cardinal Numero);                   // (*)
std::string NomClasseCourante();
std::string NomClasseALaPosition(Cardinal Position);     // (*) key 2
// "Trimestres", "Semestres", else "Continue".
std::string LibelleGenreClasse(Cardinal Numero);          // (*)
bool TrouverClasseDIdent(Cardinal Ident);
Cardinal NumeroClasseDIdent(Cardinal Ident);
Cardinal IdentClasse(Cardinal Numero);                    // (*)
bool TrouverClasseDeNom(std::string_view Nom);
// Lower bound of (Visible, Extrait, Texte) on key 3; past the end the last
// class of key 3; on a class outside the extraction one position back.
// True when the class reached is not the default one (Ident above 1).
bool PositionnerSurClasseExtraite(std::string_view Texte);
Cardinal NiveauClasse(Cardinal Numero);                   // (*)
// The level common to the classes of the list; 1 when two differ.
Cardinal NiveauCommunClasses(const std::vector<Cardinal>& Liste);  // (*)
bool EstClasseDe3EME(Cardinal Numero);                    // (*)
bool EstClasseDe4EME(Cardinal Numero);                    // (*)
bool EstClasseTrimestrielleOuSemestrielle(Cardinal Numero);  // (*)
bool ClasseCouranteHistorique();
TypeGenreNotation GenreNotationClasse(Cardinal Numero);   // (*)

// ---- Lists and counts

void ListerClassesNonHistoriques(std::vector<Cardinal>& Liste);
void ListerClassesNonHistoriquesNommees(std::vector<Cardinal>& Liste);
Integer NombreClassesNonHistoriquesNommees();
// Named, not historical classes of the n-th built-in level.
void ListerClassesDeNiveauPredefini(Integer n, std::vector<Cardinal>& Liste);
void ListerClasses3EME(std::vector<Cardinal>& Liste);
void ListerClasses2NDE(std::vector<Cardinal>& Liste);
void ListerClasses1ERE(std::vector<Cardinal>& Liste);
void ListerClassesTERMINALE(std::vector<Cardinal>& Liste);
void ListerClassesCollege(std::vector<Cardinal>& Liste);
void ListerClassesVisibles(std::vector<Cardinal>& Liste);
void ListerClassesExtraitesNonHistoriques(std::vector<Cardinal>& Liste);
void ClassesDeNiveau(Cardinal Niveau, std::vector<Cardinal>& Liste);
void ClassesDeFiliere(Cardinal Filiere, std::vector<Cardinal>& Liste);
void ClassesDExamenScolaire(Cardinal Examen, std::vector<Cardinal>& Liste);
void ClassesDeMaquetteReleve(Cardinal Maquette, std::vector<Cardinal>& Liste);
void ClassesDeProfPrincipal(Cardinal Professeur, std::vector<Cardinal>& Liste);
void ClassesDeProfPrincipal2(Cardinal Professeur, std::vector<Cardinal>& Liste);
void ListeClassesExtraites(std::vector<Cardinal>& Liste);
void ListeClassesVisiblesNonHistoriques(std::vector<Cardinal>& Liste);
Integer NombreClassesExtraites();
Integer NombreClassesVisibles();
Integer NombreClassesVisiblesNonHistoriques();
Integer NombreClassesNonHistoriques();
Integer NombreClassesDeGenre(TypeGenreNotation Genre);
Integer NombreClassesMarquees();
Integer NombreClassesNiveauCourant();
bool ExisteClasseDe3EME();
bool UneClasseDe3EME(const std::vector<Cardinal>& Liste);
// Walks key Cle from its first position counting the extracted classes of
// the current level; True as soon as the count reaches Position.
bool EstClasseExtraiteDuNiveauALaPosition(Integer Position, Integer Cle);

// ---- Walks: each class current in turn until Rappel() answers True; the
// last answer; the cursor restored.

bool ParcourirClasses(const std::function<bool()>& Rappel);
bool ParcourirClassesExtraites(const std::function<bool()>& Rappel);
bool ParcourirClassesVisibles(const std::function<bool()>& Rappel);
bool ParcourirClassesVisiblesNonHistoriques(const std::function<bool()>& Rappel);
bool ParcourirClassesNiveauCourant(const std::function<bool()>& Rappel);
bool ParcourirClasses3EMEExtraites(const std::function<bool()>& Rappel);
bool ParcourirClassesFiliereCourante(const std::function<bool()>& Rappel);
bool ParcourirClassesDeProfPrincipal(Cardinal Professeur, const std::function<bool()>& Rappel);

// ---- Changes

bool DefinirExtraitClasseCourante(bool Valeur);
bool DefinirExtraitClasse(Cardinal Numero, bool Valeur);  // (*)
bool DefinirVisibleClasseCourante(bool Valeur);
// True: every visible class but the historical ones extracted; False: the
// extraction emptied.
void ExtraireToutesClasses(bool Valeur = true);
void ViderExtraction();
void DefinirExtraitListe(const std::vector<Cardinal>& Liste, bool Valeur);
void ExtraireSeulement(const std::vector<Cardinal>& Liste);
void RetirerDeLExtraction(const std::vector<Cardinal>& Liste);
void MasquerClassesNommees();
void AfficherEtExtraireClasseCourante();
// When PP1 is 0 and PP2 is not, the two are exchanged; each that differs
// from the class's is set.
bool DefinirProfsPrincipaux(Cardinal Numero, Cardinal PP1, Cardinal PP2);  // (*)
bool DefinirProfsPrincipauxClasseCourante(Cardinal PP1, Cardinal PP2);
bool RendreClasseCouranteHistorique();
// Sets or clears the Historique mark of a class through the classes' changes.
bool ModifierAttributHistoriqueClasse(Cardinal Numero, bool Historique);

// ---- Dates

// A date outside [P, P + 364] becomes P + 364; else moved forward to a
// working day (holidays counted) while before P + 364.
void JourOuvreSuivantDansAnnee(TDateTime& Date);
// The default date of entry i (1 to 6) of the orientation windows.
TDateTime DateSaisieOrientationParDefaut(Cardinal Numero, Integer i);
// The report-card dates and publications of the class brought to the new
// genre (dates the user changed and published are kept).
bool ChangerDatesBulletinsSelonGenre(Cardinal Numero, TypeGenreNotation Ancien, TypeGenreNotation Nouveau);

}  // namespace grd
