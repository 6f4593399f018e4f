// The routines through which screens, prints, imports and services read,
// find, name, walk, count, select and test the teachers of the current base,
// and read or change a teacher's extra information without handling that
// table.
//
// A routine named ...Courant works on the current teacher and leaves the
// cursor there; the same routine taking a Numero saves the cursor, goes to
// the teacher and restores the cursor, also when an exception passes. An
// absent teacher (or extra information) gives False, 0 or an empty text;
// no routine raises for it. The built-in teacher (empty names) is left out
// of the counts and walks of present teachers.
//
// The selection (Extrait) lives in memory only: it is written straight into
// the index, never through the business services. The web-space passwords
// read here are handed to the screens that show them and to nothing else
// (no trace, log or comparison text).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Resultat.h"
#include "framework/TableauIndices.h"
#include "tables/people/InfosProfesseur.h"
#include "tables/people/Professeur.h"
#include "tables/people/Responsable.h"

namespace grd {

using TRappelProfesseur = std::function<bool()>;

// ---- Cursor, reading and searching

// (The cursor pair: SauverPointeurProfesseur, RestaurerPointeurProfesseur,
// tables/people/ServicesPersonnes.h.)
// Zero-filled, selected, profile 1, no civility, discipline nor extra
// information, the empty password.
void InitialiserProfesseur(TypeProfesseur& Article);
bool ProfesseurExiste(Cardinal Numero);
bool ChercherProfesseurParIdent(Cardinal Ident);
Cardinal NumeroProfesseurDIdent(Cardinal Ident);
Cardinal IdentProfesseur(Cardinal Numero);
// Cursor on key 2 at (Nom, Prenom); True when the key finds them equal.
bool ChercherProfesseurNomPrenom(std::string_view Nom, std::string_view Prenom);
// A present teacher of those names (key 6); 0 when none.
Cardinal ChercherProfesseurPresent(std::string_view Nom, std::string_view Prenom);
// A historical teacher of those names (trimmed, case and accents ignored).
Cardinal ChercherProfesseurHistorique(std::string_view Nom, std::string_view Prenom);
// The first selected teacher from Nom on key 3 (the last one past the end,
// one back when not selected); True when it is not the first article made.
bool PositionnerProfesseurExtrait(std::string_view Nom);
// The teacher whose extra information has that login; both cursors stay
// where the searches left them.
bool ChercherProfesseurParLogin(const TypeLoginCrypte& Login);
// The extra-information cursor on the current teacher's article; False
// without one.
bool AccederInfosProfesseurCourant();
bool EstNumeroProfesseurParDefaut(Cardinal Numero);
Cardinal NumeroProfesseurParDefaut();
// The built-in teacher's stored password; unchanged when it is absent.
void MotDePasseProfesseurParDefaut(TypeMotDePasseCrypte& MotDePasse);
bool EstProfesseurHistorique(Cardinal Numero);
bool ProfesseurCourantHistorique();
bool EstProfesseurExtrait(Cardinal Numero);

// ---- Display texts

std::string CiviliteProfesseurCourant();
// The name by Format: 0 Nom; 1 Prenom; 2 Nom and Prenom; 3 Nom and the
// first name's initial with "."; 4 the two initials ("." after a lone one);
// 5 the first name's initial, ". " and Nom; 6 Prenom and Nom; 7, 8 and 10
// Prenom; any other empty. AvecCivilite puts the civility and a blank first.
std::string LibelleProfesseurCourant(bool AvecCivilite, Integer Format);
std::string LibelleProfesseur(Cardinal Numero, bool AvecCivilite, Integer Format);
std::string LibelleArticleProfesseur(const TypeProfesseur& Article, bool AvecCivilite, Integer Format);
// [civility and a blank] Nom [a blank and Prenom, even empty].
std::string NomCompletProfesseurCourant(bool AvecCivilite, bool AvecPrenom);
std::string NomCompletProfesseur(Cardinal Numero, bool AvecCivilite, bool AvecPrenom);
// Through a copy of the record; no blank before an absent civility.
std::string NomCompletArticleProfesseur(Cardinal Numero, bool AvecCivilite, bool AvecPrenom);
// The surnames compared ignoring case: negative, 0, positive.
Integer ComparerNomsProfesseurs(Cardinal Numero1, Cardinal Numero2);
std::string LibelleProfesseursDe(const std::vector<Cardinal>& Numeros, bool AvecCivilite, bool AvecPrenom,
                                 std::string_view Separateur);
// A typed full name split at its blanks: "M. DUPONT Jean Paul" gives M.,
// DUPONT and Jean Paul; "DUPONT Jean" with DeuxMotsSansCivilite gives DUPONT
// and Jean.
void DecomposerNomProfesseur(std::string_view Texte, bool DeuxMotsSansCivilite, std::string& Civilite,
                             std::string& Nom, std::string& Prenom);

// ---- Walks (the cursor saved and restored; True from Rappel stops)

bool ParcourirProfesseurs(const TRappelProfesseur& Rappel);
bool ParcourirProfesseursExtraits(const TRappelProfesseur& Rappel);
bool ParcourirProfesseursNonHistoriques(const TRappelProfesseur& Rappel);

// ---- Counts and lists

Integer NombreProfesseursExtraits();
Integer CompterProfesseursExtraits();
Integer NombreProfesseursHistoriques();
Integer NombreProfesseursNonHistoriques();
// Present teachers with a name, in creation order / by name.
std::vector<Cardinal> ListerProfesseursPresents();
Integer NombreProfesseursPresents();
std::vector<Cardinal> ProfesseursPresentsTries();
std::vector<Cardinal> ProfesseursDAutorisation(Cardinal NumeroAutorisation);
std::vector<Cardinal> ProfesseursDeCivilite(Cardinal NumeroCivilite);
std::vector<Cardinal> ProfesseursDeDiscipline(Cardinal NumeroDiscipline);
std::vector<Cardinal> ProfesseursDInfosProfesseur(Cardinal NumeroInfosProfesseur);

// Walk callbacks adding the current teacher's Numero (sorted, no
// duplicates), its key-2 position, its Ident; each answers False.
bool AjouterProfesseurCourant(TypeTableauIndices& Tableau);
bool AjouterPositionProfesseurCourant(TTableauIndices& Tableau);
bool AjouterIdentProfesseurCourant(TypeTableauIndices& Tableau);
// The teachers' key-2 positions (name order), sorted.
std::vector<Cardinal> PositionsProfesseurs(const std::vector<Cardinal>& Numeros);
// The largest generation of the listed teachers; for a list that never
// held an element, the generation of ProfesseurConnecte (the connected
// teacher, users/UtilisateurCourant.h).
Cardinal NumeroGenerationMaximal(const TTableauIndices& Liste, Cardinal ProfesseurConnecte);

// ---- Selection

bool DefinirExtraitProfesseurCourant(bool Extrait);
bool DefinirExtraitProfesseur(Cardinal Numero, bool Extrait);
// Extraire: every present teacher selected, every historical one left out;
// not Extraire: every one left out. The built-in teacher never changes.
void DefinirExtractionTousProfesseurs(bool Extraire);
void ExtraireTousProfesseurs();
void ViderExtractionProfesseurs();
// Each listed teacher that exists: Extrait := Extraire and not historical.
void DefinirExtractionProfesseurs(const std::vector<Cardinal>& Numeros, bool Extraire);
void ExtraireProfesseurs(const std::vector<Cardinal>& Numeros);
void RetirerProfesseursExtraction(const std::vector<Cardinal>& Numeros);
// The selection emptied, then the listed teachers accepting SMS whose
// mobile number SMS cannot reach selected.
void ExtraireProfesseursNumeroPortableInvalide(const std::vector<Cardinal>& Numeros);

// ---- Extra information of a teacher (getters: the extra-information
// cursor saved and restored; the Numero forms restore the teacher cursor)

TypeLoginCrypte LoginProfesseurCourant();
TypeLoginCrypte LoginProfesseur(Cardinal Numero);
TypeLoginCrypte LoginENTProfesseurCourant();
TypeMotDePasseCrypte MotDePasseInternetProfesseurCourant();
TypeMotDePasseCrypte MotDePasseInternetProfesseur(Cardinal Numero);
std::string EMailProfesseurCourant(Integer Rang);
std::string EMailProfesseur(Cardinal Numero, Integer Rang);
// Ligne 1 to 4.
std::string AdresseProfesseurCourant(Integer Ligne);
std::string AdresseProfesseur(Cardinal Numero, Integer Ligne);
std::string CodePostalProfesseurCourant();
std::string CodePostalProfesseur(Cardinal Numero);
std::string VilleProfesseurCourant();
std::string VilleProfesseur(Cardinal Numero);
std::string TelephoneFixeProfesseurCourant();
// The dialling code when Force or when there is a mobile number.
std::string IndicatifProfesseurCourant(bool Force);
// The number in pairs, after "(code) " when AvecIndicatif; empty without.
std::string TelephonePortableProfesseurCourant(bool AvecIndicatif);
std::string TelephonePortableProfesseur(Cardinal Numero, bool AvecIndicatif);
TypeTelephoneResponsable TelephonePortableCompletProfesseurCourant();
TypeTelephoneResponsable TelephonePortableCompletProfesseur(Cardinal Numero);
std::string NUMENProfesseurCourant();
bool AutorisationSMSProfesseurCourant();
bool AutorisationSMSProfesseur(Cardinal Numero);
bool AutorisationConsultationCDTProfesseurCourant();
bool AutorisationConsultationCDTProfesseur(Cardinal Numero);
bool ExpediteurEtablissementAutoriseProfesseurCourant(Integer Rang);
bool ExpediteurEtablissementAutoriseProfesseur(Cardinal Numero, Integer Rang);
bool ExpediteurParentsAutoriseProfesseur(Cardinal Numero, Integer Rang);
bool MasquerMotDePasseInternetProfesseurCourant();
// "*****" when masked, else the password itself: for the screen that shows
// it, never for a trace; empty without teacher or extra information.
std::string MotDePasseInternetAfficheProfesseur(Cardinal Numero);
bool MotDePasseInternetMasqueProfesseur(Cardinal Numero);

// Setters on the current teacher's extra information: False without one.
bool ModifierAdresseProfesseurCourant(Integer Ligne, std::string_view Texte);
bool ModifierVilleProfesseurCourant(std::string_view Texte);
bool ModifierCodePostalProfesseurCourant(std::string_view Texte);
bool ModifierTelephoneFixeProfesseurCourant(std::string_view Texte);
bool ModifierTelephonePortableProfesseurCourant(std::string_view Texte);
bool ModifierIndicatifProfesseurCourant(std::string_view Texte);
bool ModifierNUMENProfesseurCourant(std::string_view Texte);
bool ModifierEMailProfesseurCourant(std::string_view Texte, Integer Rang);
bool ModifierExpediteurEMailProfesseurCourant(TypeExpediteurMail Expediteur, Integer Rang, bool Ajouter);
bool ModifierExpediteurEMailProfesseur(Cardinal Numero, TypeExpediteurMail Expediteur, Integer Rang, bool Ajouter);
bool ModifierAutorisationSMSProfesseurCourant(bool Autoriser);
bool ModifierAutorisationConsultationCDTProfesseurCourant(bool Autoriser);
bool ModifierAutorisationConsultationCDTProfesseur(Cardinal Numero, bool Autoriser);
bool ModifierLoginProfesseurCourant(const TypeLoginCrypte& Login);
bool ModifierMotDePasseInternetProfesseurCourant(const TypeMotDePasseCrypte& MotDePasse, bool Masquer);
bool ModifierLoginENTProfesseurCourant(const TypeLoginCrypte& Login);
bool ModifierLoginENTProfesseur(Cardinal Numero, const TypeLoginCrypte& Login);

// ---- Login assignment: nil on success, else the error "Erreur <routine>"

IPtr<IResultat> AffecterLoginParDefautProfesseurNumero(Cardinal Numero);
IPtr<IResultat> AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero(Cardinal Numero);
IPtr<IResultat> AffecterLoginAleatoireProfesseurNumero(Cardinal Numero);
IPtr<IResultat> AffecterLoginENTAleatoireProfesseurNumero(Cardinal Numero);

// ---- Counts over lists of teachers

bool ProfesseurAEMail(Cardinal Numero);
Integer NombreProfesseursAvecEMail(const std::vector<Cardinal>& Numeros);
bool ProfesseursOntTousEMail(const std::vector<Cardinal>& Numeros, Integer Rang);
bool ProfesseursOntUnEMail(const std::vector<Cardinal>& Numeros);
Integer NombreProfesseursNumeroSMSValide(const std::vector<Cardinal>& Numeros);
Integer NombreProfesseursNumeroSMSInvalide(const std::vector<Cardinal>& Numeros);
Integer NombreProfesseursSansSMS(const std::vector<Cardinal>& Numeros);

// ---- Maintenance

// Longueur characters of the codes' letters and digits (distinct below 29),
// from the secure source.
void GenererMotDePasseAleatoire(Integer Longueur, TypeMotDePasseCrypte& MotDePasse);
// The current present teacher's extra information created, or its login
// and web password renewed (the teacher's own password when it has 6
// characters or more, shown masked; else a random one of 6, shown).
void CreerInfosProfesseurCourant();
// After a base is read: the built-in teacher made present, every present
// teacher given extra information, every historical one's removed.
bool ReparerInfosProfesseurs();
void ModifierNumeroGenerationProfesseurs(const std::vector<Cardinal>& Numeros, Cardinal NumeroGeneration);

}  // namespace grd
