// The file side of the external files: documents attached to homework and
// pictures of web-publication categories are kept as files in one folder
// per kind beside the base, and the base records for each its kind, its
// name relative to the kind's folder, its size and its MD5 digest.
//
// Here: the result of a failed file operation (TResultatFichierExterne),
// the confinement of a stored name to its kind's folder, the digest-checked
// read of a content, the write of a content, and the backups kept in the
// folder "_SysTransaction" so that files can be put back in line with a
// base that was not saved after they changed.
//
// Safety: names come from imports, teacher files, archives and bases made
// elsewhere. A name is refused (see NomFichierExterneValide) when it is absolute,
// names a drive, holds a ".." component or a control character, or when
// its folder, once links are followed, leaves the kind's folder. A backup
// is written back only when it holds exactly what the base recorded and the
// file no longer does: a backup left behind by a program stopped after the
// base was saved never undoes the saved change.
//
// Every write goes through the platform's file layer: a content is replaced
// whole (temporary file, flush, rename).
//
// Threads: the GUI thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Resultat.h"

namespace grd {

// Codes of TResultatFichierExterne.
enum CodeFichierExterne : Cardinal {
  FichierExterneSucces = 0,
  FichierExterneIndetermine = 1,
  FichierExterneInexistant = 2,
  FichierExterneUtilise = 3,
  FichierExterneDesynchronise = 4,
  FichierExterneCopieFlux = 5,
  FichierExterneArticleInexistant = 6,
  FichierExterneCreationRepertoires = 7,
  FichierExterneRenommage = 8,
  FichierExterneSuppression = 9,
};

class TResultatFichierExterne : public TResultat {
  GRD_CLASSE(TResultatFichierExterne, TResultat)
 public:
  using TResultat::TResultat;
  std::string GetMessage() override;
  bool EstErreur() override { return Code != FichierExterneSucces; }
  // The inherited result, then the code (32-bit unsigned).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // Makes a result of that code and raises it.
  [[noreturn]] static void Lever(Cardinal Code);
  using TResultat::Lever;

  Cardinal Code = FichierExterneSucces;
};

// The message of a code ("Erreur indéterminée" for 1 and unknown codes).
std::string MessageFichierExterne(Cardinal Code);

// The one stored form of a name: "\" becomes "/" and a run of separators
// one, so that "dir/f.pdf", "dir\f.pdf" and "dir//f.pdf" are one key for
// one file. Nothing else changes (case is kept; the key ignores it).
std::string NormaliserNomFichierExterne(std::string_view Nom);
// True when Nom may name a file inside a kind's folder: not empty, not
// absolute, no drive ("C:"), no "." or ".." component, no control
// character; "\" and "/" both separate folders.
bool NomFichierExterneValide(std::string_view Nom);
// The path of Nom inside Dossier ("\" becoming "/"); refused (false) when
// the name is not valid or when its folder, links followed, is not inside
// Dossier.
bool CheminFichierExterne(const std::string& Dossier, std::string_view Nom, std::string& Chemin);
// The part of Chemin after Racine (Racine taken with a trailing "/"); Chemin
// itself when it does not start with it.
std::string CheminRelatifFichierExterne(const std::string& Chemin, const std::string& Racine);

// The upper-case hexadecimal MD5 of a content.
std::string EmpreinteFichierExterne(std::string_view Contenu);

// The content of the file at Chemin, checked against the size and digest
// the base recorded. Raises TResultatFichierExterne: 2 when the file does
// not exist, 3 when it exists but cannot be opened, 5 when it cannot be
// read whole, 4 when its size or digest differ.
std::string LireContenuFichierExterne(const std::string& Chemin, Int64 Taille, const std::string& Empreinte);
// Makes the file at Chemin hold Contenu, creating its folders when missing
// (code 7 raised when they cannot be made, code 5 when the write fails).
void EcrireContenuFichierExterne(const std::string& Chemin, std::string_view Contenu);

// ---- Backups ("_SysTransaction" under the root folder)

inline constexpr std::string_view DossierSauvegardesFichiersExternes = "_SysTransaction";

// Keeps Contenu as the backup of the article Ident, unless one is kept
// already (the oldest content is the one to put back). Best effort: false
// when it could not be written.
bool GarderSauvegardeFichierExterne(const std::string& Racine, Cardinal Ident, std::string_view Contenu);
// Deletes every backup (after the base was written).
void SupprimerSauvegardesFichiersExternes(const std::string& Racine);

// What the base records of an article, for the restore: its file's path
// and digest. False when no article has that Ident.
struct TArticleSauvegarde {
  std::string Chemin;
  std::string Empreinte;
};
using TRechercheArticleSauvegarde = std::function<bool(Cardinal Ident, TArticleSauvegarde& Article)>;
// After a read: each backup named by the Ident of an existing article whose
// content has the digest the base recorded is written back over that
// article's file when the file's digest differs. A backup is deleted once
// its file holds it again, or when it can undo nothing (no such article, or
// not the content the base recorded); one that could not be read or written
// back is kept, for a later read, and its file's path added to Echecs.
// Answers the number of files written back.
Integer RestaurerSauvegardesFichiersExternes(const std::string& Racine, const TRechercheArticleSauvegarde& Recherche,
                                             std::vector<std::string>* Echecs = nullptr);

void InitialiserModuleFichiersExternes();

}  // namespace grd
