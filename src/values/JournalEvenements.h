// The event journal: notable events (backups, archiving, base errors,
// analyses, antivirus findings) appended to an HTML page that any browser
// opens. The page (written once, when the file is created) defines the
// script function AjouterEvenement and the table that shows, sorts and
// filters the events; each event is then one line calling it:
//   <SCRIPT>AjouterEvenement ("<label>", "<priority>", "<information>", "<detail>", "<date>", "<time>");</SCRIPT>CR LF
// The file is UTF-8 with a byte-order mark. Above TailleMaximale bytes it is
// renamed to a backup "Backup_dd_mm_yy__hh_mm_ss_zzz.log" and a new journal is
// started; at most NombreMaximumSauvegardes backups are kept.
//
// Every text of an event line is escaped for a JavaScript string inside an
// HTML script element: "\" "\"" "'" and line breaks, and "<" as \x3C so that a
// text holding "</SCRIPT>" (a file name, an antivirus finding) cannot end the
// script and inject markup.
//
// TJournalEvenementsWindows also sends each event to the system log
// (syslog) when AvecJournalWindows is set; TSingletonJournalEvenements owns
// the one journal of the process.
//
// Failures: journaling never disturbs the caller: every error is swallowed
// and the event is lost.
//
// Threads: a journal serialises its writes with its own lock; the singleton
// is created under a lock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Flux.h"
#include "platform/Types.h"

namespace grd {

class TFormateurTexte;

struct IJournalEvenements : virtual IInterface {
  static constexpr TGUID IID = "{BE4C30A3-9420-45EA-9283-8518D5A630CE}"_guid;
  virtual void Ajouter(const std::string& Categorie, const std::string& Priorite, const std::string& Infos,
                       const std::string& Detail, Integer Niveau = 0) = 0;
};

// A category of events: its name (the key), the label written into each
// event, the highest level written, and three values the registering code
// keeps with it.
class TCategorie : public TObject {
  GRD_CLASSE(TCategorie, TObject)
 public:
  std::string Nom;
  std::string Libelle;
  Integer NiveauMaximum = 0;
  std::string Complement;
  bool Indicateur = false;
  Integer Valeur = 0;
};

class TJournalEvenements : public TObjetInterfacable, public virtual IJournalEvenements {
  GRD_CLASSE(TJournalEvenements, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IJournalEvenements)
 public:
  // Any empty argument takes its default: the per-user data folder of the
  // program, "JournalEvenements", "Journal".
  explicit TJournalEvenements(const std::string& LeDossier = {}, const std::string& SousDossier = {},
                              const std::string& LeNomFichier = {});
  ~TJournalEvenements() override;
  // Registers the category "Interne" (label "Interne").
  void AfterConstruction() override;

  // Files a category under its name (replacing one of the same name).
  virtual void AjouterCategorie(const std::string& Nom, const std::string& Libelle, Integer NiveauMaximum = 1,
                                const std::string& Complement = {}, bool Indicateur = false, Integer Valeur = 0);
  // Writes the event when the category exists and Niveau is at most its
  // NiveauMaximum; never raises.
  void Ajouter(const std::string& Categorie, const std::string& Priorite, const std::string& Infos,
               const std::string& Detail, Integer Niveau = 0) override;

  // Dossier + "/" + NomFichier + Extension.
  std::string CheminFichier() const;
  // The category of that name, or null.
  TCategorie* TrouverCategorie(const std::string& Nom) const;
  // Closes the journal file (the next event opens it again).
  void Fermer();

  // One event line, without its CR LF.
  static std::string LigneEvenement(std::string_view Libelle, std::string_view Priorite, std::string_view Infos,
                                    std::string_view Detail, TDateTime Date);
  // A text made safe inside a double-quoted script string of the page.
  static std::string Echapper(std::string_view Texte);
  // The fixed page that starts every journal (without the byte-order mark).
  static std::string_view Page();

  std::string Dossier;
  std::string NomFichier = "Journal";
  std::string Extension = ".log";
  std::string PrefixeSauvegarde = "Backup";
  Int64 TailleMaximale = 1000000;
  Integer NombreMaximumSauvegardes = 10;
  bool AvecJournalWindows = false;

 protected:
  // Writes the event into the journal (the lock is held).
  void EcrireEvenement(const TCategorie& Categorie, const std::string& Priorite, const std::string& Infos,
                       const std::string& Detail, TDateTime Date);
  void Rotation(TDateTime Date);
  void SupprimerSauvegardeLaPlusAncienne();
  void EcrireLigne(const std::string& Ligne);

  std::map<std::string, std::unique_ptr<TCategorie>> Categories;
  TFormateurTexte* Formateur = nullptr;  // owned; open between writes
  std::recursive_mutex Verrou;
};

// The event types of the system log.
inline constexpr Word EVENTLOG_ERROR_TYPE = 0x0001;
inline constexpr Word EVENTLOG_WARNING_TYPE = 0x0002;
inline constexpr Word EVENTLOG_INFORMATION_TYPE = 0x0004;
inline constexpr Word EVENTLOG_AUDIT_SUCCESS = 0x0008;
inline constexpr Word EVENTLOG_AUDIT_FAILURE = 0x0010;

// Where TEventLogger's messages go: syslog by default; tests set a sink.
// Priorite is a syslog priority with its facility (LOG_ERR, LOG_AUTHPRIV |
// LOG_WARNING ...). An empty function restores syslog.
using TSortieJournalSysteme = std::function<void(const std::string& Source, int Priorite, const std::string& Message)>;
void DefinirSortieJournalSysteme(TSortieJournalSysteme Sortie);

// Writes messages to the system log under a source name (the syslog
// identity).
class TEventLogger : public TObject {
  GRD_CLASSE(TEventLogger, TObject)
 public:
  explicit TEventLogger(std::string LeNomSource) : NomSource(std::move(LeNomSource)) {}
  ~TEventLogger() override;
  // Registering a message file has no equivalent with syslog: nothing.
  void Enregistrer(const std::string& FichierMessages);
  // One message of the given type (EVENTLOG_...); the category has no
  // equivalent; the identifier is written in front of the message.
  void Ecrire(const std::string& Message, Word Type, Word Categorie, Cardinal Identifiant);
  void Erreur(const std::string& Message, Cardinal Identifiant = 0);
  void Avertissement(const std::string& Message, Cardinal Identifiant = 0);
  void Information(const std::string& Message, Cardinal Identifiant = 0);
  void SuccesAudit(const std::string& Message, Cardinal Identifiant = 0);
  void EchecAudit(const std::string& Message, Cardinal Identifiant = 0);

  // The syslog priority of an event type.
  static int PrioriteSyslog(Word Type);

  std::string NomSource;

 private:
  bool Ouvert = false;
  std::string Identite;  // the identity syslog was opened with
};

class TJournalEvenementsWindows : public TJournalEvenements {
  GRD_CLASSE(TJournalEvenementsWindows, TJournalEvenements)
 public:
  using TJournalEvenements::TJournalEvenements;
  ~TJournalEvenementsWindows() override;

  // Also numbers a category whose name is not numbered yet.
  void AjouterCategorie(const std::string& Nom, const std::string& Libelle, Integer NiveauMaximum = 1,
                        const std::string& Complement = {}, bool Indicateur = false, Integer Valeur = 0) override;
  // Writes the journal, then, with AvecJournalWindows, the system log.
  void Ajouter(const std::string& Categorie, const std::string& Priorite, const std::string& Infos,
               const std::string& Detail, Integer Niveau = 0) override;

  // The event type of a priority text ("Informations", "Avertissement",
  // "SuccesSecurite", "EchecSecurite"; anything else is an error).
  static Word TypeEvenement(std::string_view Priorite);
  // The system-log number of a category; 1 when it has none.
  Cardinal NumeroCategorie(const std::string& Nom);

  TEventLogger* Logger = nullptr;  // owned, created on first use

 protected:
  std::map<std::string, Cardinal> Numeros;
  Cardinal ProchainNumero = 9;
  bool NumerosInitialises = false;
  void InitialiserNumeros();
};

// The one journal of the process.
class TSingletonJournalEvenements : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  // Creates the journal with all defaults on first use.
  static TJournalEvenementsWindows* Journal();
  static void AjouterCategorie(const std::string& Nom, const std::string& Libelle, Integer NiveauMaximum = 1,
                               const std::string& Complement = {}, bool Indicateur = false, Integer Valeur = 0);
  // Writes only when the journal exists: a program that registered no
  // category keeps no journal.
  static void Ajouter(const std::string& Categorie, const std::string& Priorite, const std::string& Infos,
                      const std::string& Detail, Integer Niveau = 0);
  static bool Existe();
  // Frees the journal (closing its file).
  static void Finaliser();
};

}  // namespace grd
