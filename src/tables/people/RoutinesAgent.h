// What the staff screens, lists, letters, messages and discipline use of
// the staff table: the fields and the contact details kept in INFOSAGENT,
// the labels, the split between inspectors (the staff members whose
// function is the inspectors' one) and personnel (every other one, also
// without function), the working subset of the extraction, walks and
// counts, and the deletion with its questions.
//
// Every routine works on the current base; a routine that moves a cursor
// saves and restores it. The forms taking a Numero give the empty value,
// 0 or False for 0 or an absent staff member. Selections are lists of
// staff Numeros.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Resultat.h"
#include "platform/Types.h"
#include "values/LoginCrypte.h"

namespace grd {

// ---- Fields

std::string NomAgentCourant();
std::string NomAgent(Cardinal Numero);
std::string PrenomsAgentCourant();
std::string PrenomsAgent(Cardinal Numero);
// The text of its civility; empty without one.
std::string CiviliteAgentCourant();
std::string CiviliteAgent(Cardinal Numero);
std::string LibelleFonctionAgentCourant(bool AvecGenre);
std::string LibelleFonctionAgent(Cardinal Numero, bool AvecGenre);
// Format 0 Nom; 1 Prenoms; 2 Nom and Prenoms; 3 Nom and the first
// letter of Prenoms with "."; 4 the initials ("." added to a single
// one); 6 Prenoms and Nom; any other: empty. Then, AvecCivilite, the
// civility before it; AvecFonction, " (<function>)" after it.
std::string LibelleAgentCourant(Integer Format, bool AvecCivilite, bool AvecFonction);
std::string LibelleAgent(Cardinal Numero, Integer Format, bool AvecCivilite, bool AvecFonction);
// "Ident = <n>;Nom = '<nom>';Prénoms = '<prénoms>';".
std::string DescriptionAgentCourant();

// Contact details from its INFOSAGENT article (empty without one).
std::string EmailAgentCourant();
std::string EmailAgent(Cardinal Numero);
std::string Adresse1AgentCourant();
std::string Adresse2AgentCourant();
std::string Adresse3AgentCourant();
std::string Adresse4AgentCourant();
std::string Adresse1Agent(Cardinal Numero);
std::string Adresse2Agent(Cardinal Numero);
std::string Adresse3Agent(Cardinal Numero);
std::string Adresse4Agent(Cardinal Numero);
std::string VilleAgentCourant();
std::string VilleAgent(Cardinal Numero);
std::string CodePostalAgentCourant();
std::string CodePostalAgent(Cardinal Numero);
std::string NumTelFixeAgentCourant();
std::string NumTelFixeAgent(Cardinal Numero);
// The number in five pairs separated by blanks when it has at most 10
// characters; as stored when longer.
std::string NumTelFixeFormateAgentCourant();
std::string TelephonePortableFormateAgentCourant();
// The mobile prefix, when Toujours or when there is a mobile number.
std::string IndicatifTelPortAgentCourant(bool Toujours);
std::string IndicatifTelPortAgent(Cardinal Numero, bool Toujours);
std::string TexteTelephonePortableAgentCourant(bool AvecIndicatif);
std::string TexteTelephonePortableAgent(Cardinal Numero, bool AvecIndicatif);
// The stored login and password (never as text here); empty ones without
// a contact article.
void LoginAgentCourant(TypeLoginCrypte& Login);
void LoginAgent(Cardinal Numero, TypeLoginCrypte& Login);
void MotDePasseAgentCourant(TypeMotDePasseCrypte& MotDePasse);
void MotDePasseAgent(Cardinal Numero, TypeMotDePasseCrypte& MotDePasse);
bool AutorisationEmailAgentCourant();
bool AutorisationEmailAgent(Cardinal Numero);
bool AutorisationSMSAgentCourant();
bool AutorisationSMSAgent(Cardinal Numero);
bool MotDePasseMasqueAgentCourant();
bool ParentsAutorisesEmailAgent(Cardinal Numero);
bool AutorisationSanctionAgentCourant();
bool AutorisationSanctionAgent(Cardinal Numero);
bool AgentCourantExtrait();
bool AgentCourantAUnUtilisateur();
Cardinal FonctionAgent(Cardinal Numero);
bool AgentExiste(Cardinal Numero);

// ---- Inspectors and personnel (the inspectors' function by its name)

bool AgentCourantEstInspecteur();
bool AgentCourantEstPersonnel();
bool AgentEstInspecteur(Cardinal Numero);

// ---- Changes of the contact details (the current staff member's
// INFOSAGENT article, through its service); False without one.

bool ModifierAdresse1Agent(const std::string& Texte);
bool ModifierAdresse2Agent(const std::string& Texte);
bool ModifierAdresse3Agent(const std::string& Texte);
bool ModifierAdresse4Agent(const std::string& Texte);
bool ModifierVilleAgent(const std::string& Texte);
bool ModifierCodePostalAgent(const std::string& Texte);
bool ModifierNumTelFixeAgent(const std::string& Texte);
bool ModifierNumTelPortAgent(const std::string& Texte);
bool ModifierIndicatifTelPortAgent(const std::string& Texte);
bool ModifierEmailAgent(const std::string& Texte);
bool ModifierLoginAgent(const TypeLoginCrypte& Login);
bool ModifierAutorisationSMSAgent(bool Valeur);
bool ModifierAutorisationEmailAgent(bool Valeur);
bool ModifierExpediteursAutorisesEmailAgent(Byte Expediteurs);
// Masque: the password is shown masked (set when a teacher is connected).
bool ModifierMotDePasseAgent(const TypeMotDePasseCrypte& MotDePasse, bool Masque);
bool ModifierLoginAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login);
bool ModifierMotDePasseAgentNumero(Cardinal Numero, const TypeMotDePasseCrypte& MotDePasse, bool Masque);

// Nil on success; otherwise the error "Erreur AffecterLoginAgentNumero"
// ("Erreur AffecterMotDePasseAgentNumero"), also for Numero 0.
IPtr<IResultat> AffecterLoginAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login);
IPtr<IResultat> AffecterMotDePasseAgentNumero(Cardinal Numero, const TypeMotDePasseCrypte& MotDePasse);

// ---- Searches

bool ChercherAgentParIdent(Cardinal Ident);
// Key 2, exact (case ignored).
bool ChercherAgentParNom(const std::string& Nom, const std::string& Prenoms);
// The Rang-th (from 1) staff member of the function in key-3 order made
// current; False when there is none.
bool AllerAAgentDeLaFonction(Integer Rang, Cardinal NumeroFonction);

// Searches key 5 from (extracted, Nom); past the end, the last position;
// an article reached that is not extracted, the one before. True when the
// staff member reached has an Ident above 1.
bool ChercherAgentExtraitParNom(const std::string& Nom);
// The rank (from 1) of the staff member at a key-3 position among those of
// its function; 0 when there is none. The cursor is restored.
Integer RangAgentDansSaFonction(Integer Position);
// The key-3 position of the Index-th personnel (from 1), counting the
// inspectors met on the way; 0 when there are fewer.
Integer PositionAgentPersonnel(Integer Index);
// The number of personnel before a key-3 position (0 for position 0 or
// past the end).
Integer IndexAgentPersonnel(Integer Position);
// For each function of that personnel kind (key 2 of FONCTION), the key-2
// position of each of its staff members, added.
void PositionsAgentsDuGenrePersonnel(Byte GenrePersonnel, std::vector<Integer>& Positions);

// ---- Walks (True from Rappel stops the walk and is answered; the
// cursor is restored) and counts

bool ParcourirPersonnels(const std::function<bool()>& Rappel);
bool ParcourirPersonnelsExtraits(const std::function<bool()>& Rappel);
bool ParcourirInspecteurs(const std::function<bool()>& Rappel);
bool ParcourirInspecteursExtraits(const std::function<bool()>& Rappel);
bool ParcourirAgentsDeLaFonction(Cardinal NumeroFonction, const std::function<bool()>& Rappel);
bool ParcourirAgentsAutorisesSanction(const std::function<bool()>& Rappel);
Integer NombrePersonnels();
Integer NombreInspecteurs();
Integer NombrePersonnelsExtraits();
Integer NombreInspecteursExtraits();
Integer NombreAgentsDeLaFonction(Cardinal NumeroFonction);
Integer NombreAgentsAutorisesSanction();
Integer CompterAgentsExtraits();
// The key-5 position of the first staff member not extracted, minus 1; the
// number of staff members when all are.
Integer NombreAgentsExtraits();

// ---- Lists (creation order unless said)

std::vector<Cardinal> AgentsDeLaCivilite(Cardinal NumeroCivilite);
std::vector<Cardinal> AgentsDesInfosAgent(Cardinal NumeroInfosAgent);
// Key-3 order.
std::vector<Cardinal> AgentsDeLaFonction(Cardinal NumeroFonction);
std::vector<Cardinal> ListePersonnels();
std::vector<Cardinal> ListeInspecteurs();
std::vector<Cardinal> ListePersonnelsExtraits();

// ---- Extraction (memory only: written into the index, no service call)

bool DefinirExtraitAgentCourant(bool Valeur);
void DefinirExtraitAgents(const std::vector<Cardinal>& Selection, bool Valeur);
void DefinirExtraitPersonnels(bool Valeur);
void DefinirExtraitInspecteurs(bool Valeur);
void ExtraireTousLesPersonnels();
void ExtraireTousLesInspecteurs();
// Clears the flag of every personnel (inspector), then sets it on the
// selection.
void ExtraireSelectionPersonnels(const std::vector<Cardinal>& Selection);
void ExtraireSelectionInspecteurs(const std::vector<Cardinal>& Selection);
void RetirerSelectionDeLExtraction(const std::vector<Cardinal>& Selection);

// Clears the flag of every personnel, then sets it on each selected staff
// member that accepts SMS and whose mobile number SMS can reach.
void ExtraireAgentsPourSMS(const std::vector<Cardinal>& Selection);

// ---- SMS over a selection: accepting SMS with a mobile number SMS can
// reach / cannot reach; refusing SMS or without a mobile number.

Integer NombreAgentsSMSNumeroValide(const std::vector<Cardinal>& Selection);
Integer NombreAgentsSMSNumeroInvalide(const std::vector<Cardinal>& Selection);
Integer NombreAgentsSansSMS(const std::vector<Cardinal>& Selection);

// ---- E-mail

// At least one / every selected staff member has an e-mail (True for an
// empty selection).
bool SelectionAvecEmail(const std::vector<Cardinal>& Selection);
bool SelectionToutesAvecEmail(const std::vector<Cardinal>& Selection);

// ---- Use and deletion

// What refers to a staff member in the tables of school life (follow-ups,
// sanctions, disciplinary dossiers, punishments, scheduled punishments,
// communications): each answers whether one of its articles refers to the
// staff member. Until those tables set them, none does.
struct TPortsUtilisationAgent {
  std::function<bool(Cardinal Agent)> Suivis;
  std::function<bool(Cardinal Agent)> Sanctions;
  std::function<bool(Cardinal Agent)> DossiersDisciplinaires;
  std::function<bool(Cardinal Agent)> Punitions;
  std::function<bool(Cardinal Agent)> ProgrammationsPunitions;
  std::function<bool(Cardinal Agent)> Communications;
};
void DefinirPortsUtilisationAgent(TPortsUtilisationAgent Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsRoutinesAgent();

bool AgentCourantEstUtilise();
bool AgentUtilise(Cardinal Numero);
// Nothing for an empty selection (False). When every selected staff
// member is used, says so and deletes nothing; otherwise asks (with the
// number of those that will be kept) and, on Yes, deletes the free ones
// (True).
bool SupprimerAgents(const std::vector<Cardinal>& Selection);
// The staff service's deletion of several staff members (in-process
// gateway until the service exists); True when all were deleted.
bool SupprimerTableauAgents(const std::vector<Cardinal>& Numeros);

// The staff service's new logins by mode (0 from the name, 1 from the
// initials, 2 at random) and new random passwords, going on after a
// failure (in-process gateway until the service exists); True when all
// succeeded. An empty list does nothing (True).
bool ModifierLoginSelonModeTableauAgents(const std::vector<Cardinal>& Numeros, Cardinal Mode);
bool AffecterMotDePasseAleatoireTableauAgents(const std::vector<Cardinal>& Numeros);
// The same after the user's confirmation (the message dialog, yes or no;
// anything but No goes on); nothing for an empty selection.
void ModifierLoginSelonModeAgents(const std::vector<Cardinal>& Selection, Cardinal Mode);
void AffecterMotDePasseAleatoireAgents(const std::vector<Cardinal>& Selection);

}  // namespace grd
