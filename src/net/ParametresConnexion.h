// How the client remembers its servers: the list of known servers
// (TXiServeursIP, shown and edited by the server-choice screen), the file
// "Client.cfg" that keeps it with the ports and the connection mode, the
// import of older clients' registry settings, and "ParamConnex.ini", a text
// an installer or an administrator puts beside the program to hand servers
// over (read once, turned into list entries and desktop shortcuts, deleted).
//
// "Client.cfg" (little-endian, written field by field):
//   0 i16 signature -2 | 2 version block (64): u16 major, minor, release,
//   build, then at block offset 8 the network-client module's byte, zero
//   rest | 66 u8 per-machine flag | 67 UDP port (TypeChaineCourte255) |
//   579 u16 connection mode (low 7 bits) | 581 listening port
//   (TypeChaineCourte255) | 1093 u32 N | 1097 N servers of 300 bytes, in key
//   order.
// Files of versions before 11.0.0.0 hold the two port texts as 256-byte
// one-byte-length Windows-1252 strings (so N sits at 581) and 156-byte
// servers (TypeServeursIP::LireOctetsAncien). They are read, and written
// back in the current layout at the next save.
//
// A file whose size is not exactly its header plus N records is damaged
// (checked before anything is taken from it, so a forged N allocates
// nothing): it is deleted, the client gets its default ports back and the
// list is emptied. A file whose signature is not -2 is left alone and the
// list is not touched. Saving writes a temporary file in the same folder and
// renames it over the old one, so a failed save (full disk) leaves the
// previous file whole.
//
// Where "Client.cfg" lives. The program's folder, when the parameters are
// not kept per machine or the program runs from a local disk. Otherwise the
// per-machine place, which is two files here so that no user can plant
// settings for another: the per-user file under $XDG_CONFIG_HOME (written by
// the client) and, when there is none, the per-machine file that an
// administrator puts in a root-owned folder (only read). A file is used only
// when it is a regular file owned by root or by the user and not writable by
// everyone; any other is ignored as if absent, since it could send the
// client to a rogue server. "ParamConnex.ini" is held to the same rule.
//
// "ParamConnex.ini" (UTF-8, at most TailleMaximaleParamConnex bytes): items
// separated by commas or by any character of code 32 or less, an item may
// be enclosed in double quotes; an item "Serveur=<name>:<address>:<port>"
// adds a server (the other items are skipped) and, when the list takes it, a
// desktop shortcut "Connexion au serveur <name>" that starts the client on
// that address and port. An item with fewer than three values stops the
// import (the file stays for the administrator to mend). Before anything is
// made from an item, its address must be an IPv4 address or a host name
// (letters, digits, ".", "-", "_", beginning with a letter or a digit, at
// most 60 characters) and its port a number from 1 to 65535 or a service
// name; an item that fails is skipped. The name becomes one safe file-name
// part ("/", "\" and control characters replaced by "_").
//
// Threads: the thread of the user interface only.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "values/ChaineCourte.h"

namespace grd {

class TKvClientServeur;

// ---- One server of the list

inline constexpr Byte GenreServeurListe = 0;          // a server the user keeps
inline constexpr Byte GenreServeurEtablissement = 1;  // establishment server 1 or 2

// 300 bytes: 0 u8 Genre | 1..3 zero | 4 u32 Numero | 8 Adresse (122) |
// 130 Port (66) | 196 Description (102) | 298..299 zero.
struct TypeServeursIP {
  static constexpr Integer TailleOctets = 300;
  // Before version 11: 0 u8 Genre | 1..3 zero | 4 u32 Numero | 8 Adresse
  // (1 + 60, Windows-1252) | 69 Port (1 + 32) | 102 Description (1 + 50) |
  // 153..155 zero.
  static constexpr Integer TailleOctetsAncienne = 156;

  Byte Genre = GenreServeurListe;
  Cardinal Numero = 0;          // 1 or 2 for an establishment server, else 0
  TypeChaineCourte60 Adresse;
  TypeChaineCourte32 Port;      // the TCP port as text
  TypeChaineCourte50 Description;

  void EcrireOctets(Byte* Destination) const;
  // Both raise when a text's length exceeds its capacity (a damaged record);
  // the texts come back with their zero tails restored.
  static TypeServeursIP LireOctets(const Byte* Source);
  static TypeServeursIP LireOctetsAncien(const Byte* Source);
};

// ---- The list

// The records in the order of key 2 (Genre, Numero, Adresse, Port), which
// is unique; texts compare as the keys of tables do (French, ignoring
// case). Key 1 orders them by address alone.
class TXiServeursIP {
 public:
  // -1, 0 or 1 by key 2 / key 1.
  static ShortInt ComparerCle2(const TypeServeursIP& A, const TypeServeursIP& B);
  static ShortInt ComparerCle1(const TypeServeursIP& A, const TypeServeursIP& B);

  // False (nothing changes) when a record of the same key 2 is there.
  bool Ajouter(const TypeServeursIP& Serveur);
  // False when there is no such position.
  bool Supprimer(Integer Position);
  Integer NombreArticles() const { return static_cast<Integer>(FArticles.size()); }
  // The record at Position in key-2 order; false, Serveur unchanged, when
  // there is no such position.
  bool LireArticle(Integer Position, TypeServeursIP& Serveur) const;
  // The position of the record of that key 2; -1 when absent.
  Integer Chercher(const TypeServeursIP& Cle) const;
  // The positions in key-1 order (records of equal addresses in key-2 order).
  std::vector<Integer> PositionsParAdresse() const;
  const std::vector<TypeServeursIP>& Articles() const { return FArticles; }

 private:
  std::vector<TypeServeursIP> FArticles;
};

// The process-wide list; an empty one is made when none exists yet.
TXiServeursIP& ServeursIP();
// A fresh empty list (the previous one is freed).
void InitialiserServeurs();

// Replaces the establishment server Numero (the record of genre 1 and that
// number) with Serveur, given that genre and number, or adds it when absent.
void EnregistrerServeurEtablissement(Cardinal Numero, const TypeServeursIP& Serveur);
bool ServeurEtablissementExiste(Cardinal Numero);

// ---- Settings

// What the server-choice screen and the network-client module keep, and the
// places of the files.
struct TReglagesParametresConnexion {
  // The two placement settings of the server-choice screen: the parameters
  // are kept per machine (also the flag byte of "Client.cfg": reading a file
  // sets it, saving writes it); no "Client.cfg" was found beside the
  // program at start-up.
  bool ParametresParPoste = false;
  bool FichierAbsentAuDemarrage = false;
  // The network-client module's byte of the version block, kept unchanged.
  Byte OctetModule = 0;

  // The program's folder; empty: the running program's.
  std::string DossierProgramme;
  // The running program, target of the shortcuts; empty: /proc/self/exe.
  std::string CheminProgramme;
  // The per-machine folder, root-owned, only read. The variable
  // KORVEL_PARAMETRES_MACHINE, when set, names it instead (tests).
  std::string DossierMachine = "/etc/korvel/gradalis";
  // The per-user folder; empty: $XDG_CONFIG_HOME (default ~/.config) +
  // "/Korvel/Gradalis". Made (mode 0700) at the first save.
  std::string DossierUtilisateur;
  // Whether the program runs from a local disk; empty: its folder is not on
  // a network file system.
  std::function<bool()> ProgrammeSurLecteurLocal;
};

TReglagesParametresConnexion& ReglagesParametresConnexion();
// Back to the defaults above (tests).
void ReinitialiserReglagesParametresConnexion();

inline constexpr const char* NomFichierParametresConnexion = "Client.cfg";
inline constexpr const char* NomFichierParamConnex = "ParamConnex.ini";
inline constexpr Integer TailleMaximaleParamConnex = 1 << 20;
// A "Client.cfg" beyond this is damaged whatever its count says.
inline constexpr Integer TailleMaximaleParametresConnexion = 16 << 20;

// The message of an item with fewer than three values ("%d": their count).
inline constexpr const char* MessageFormatParamConnex =
    "Mauvais format du fichier de paramètres de connexion : nombre de valeur trouvées = %d";

// The folders and files as the settings give them now.
std::string DossierProgrammeParametres();
std::string DossierMachineParametres();
std::string DossierUtilisateurParametres();
bool ProgrammeSurLecteurLocal();
// Where SauverParametresConnexion writes it: the program's folder when the
// program runs from a local disk or no file was beside it at start-up, else
// the per-user file.
std::string CheminEcritureParametres();

// Whether a file of that owner and mode may be trusted by the user Utilisateur:
// a regular file owned by root or Utilisateur, not writable by everyone.
bool FichierParametresAccepte(const struct stat& Etat, uid_t Utilisateur);

// ---- Operations

// Reads "Client.cfg" (or, without one and with the per-machine setting,
// the older registry settings) into the list and the client, then, with
// the program's folder in use, "ParamConnex.ini"; saves at once when the
// latter added a server.
void ChargerParametresConnexion(TKvClientServeur* Client);
// Writes "Client.cfg" in the current layout; a failure writes nothing.
void SauverParametresConnexion(TKvClientServeur* Client);
// Reads the per-machine flag from the header of the per-machine file (the
// per-user one, else the per-machine one) into ParametresParPoste; true
// when a header was read. A file too short for it is deleted.
bool LireEnteteParametres();

// Reads "ParamConnex.ini" from the program's folder: true when it added at
// least one server.
bool LireParamConnex();

// The items of a delimited text (commas and characters of code 32 or less
// separate them, double quotes enclose one, a doubled quote inside stands
// for one) with Delimiteur in place of the comma.
std::vector<std::string> DecouperTexteDelimite(std::string_view Texte, char Delimiteur);

// Frees the list.
void FinaliserModuleParametresConnexion();

}  // namespace grd
