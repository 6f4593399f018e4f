// The files of a base seen from the disk: the check that a file can be
// read before it is opened, the companion files living beside the base
// (backups, archives, temporary files, the per-user file), their copies,
// and the temporary files left behind by a closed base.
//
// Every copy goes through RemplacerFichier: the target holds its old
// content or the whole new one, never a torn backup on a full disk.
//
// The operations of an open base on its files (save as, copies, zips,
// per-user information) are TNetBase's (engine/NetBase.h); they are built
// here, on these routines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ResultatsBase.h"
#include "platform/Types.h"

namespace grd {

// The extensions of the companion files, in this order.
const std::vector<std::string>& ExtensionsFichiersAnnexes();

// The login of the connected user, asked by the per-user information file
// (set at start-up by the users' layer). Until set, and with an empty
// function, no user: the base keeps no per-user file.
using TFournisseurLoginUtilisateur = std::function<std::string()>;
void DefinirFournisseurLoginUtilisateur(TFournisseurLoginUtilisateur Fournisseur);
std::string LoginUtilisateurCourant();

// The login as one file-name component: letters, digits, "-" and "_" and
// any non-ASCII character are kept, every other byte (".", "/", "\",
// "%", controls, spaces…) becomes "%" and two upper-case hex digits, so
// that no login can name a file outside the base's folder. Empty for an
// empty login.
std::string ComposantNomLogin(std::string_view Login);

// The per-user information file of the base file NomFichier for the user
// Login: NomFichier with its extension replaced by "." and the login made
// safe. Empty when Login is empty (no user, no file).
std::string NomFichierInfosUtilisateur(const std::string& NomFichier, std::string_view Login);

// The files beside NomFichier of the same name and another extension:
// with Exclure false those whose extension is one of Extensions, with
// Exclure true the others; the names of FichiersBase are left out. Case
// is ignored throughout. Full paths, in the folder's order. With empty
// Extensions and Exclure false nothing is searched.
std::vector<std::string> ListerFichiersAnnexes(const std::string& NomFichier,
                                               const std::vector<std::string>& Extensions,
                                               const std::vector<std::string>& FichiersBase, bool Exclure);

// Copies every existing file of Annexes to NomFichier with the companion's
// own extension, an existing target replaced. The first failure stops and
// is answered ("Erreur de copie du fichier %s en %s"); null when all went.
IPtr<IResultat> CopierFichiersAnnexesVers(const std::string& NomFichier, const std::vector<std::string>& Annexes);

// The answer of the base-file probe for a file: -3 the file does not
// exist, -2 it cannot be opened, -1 no reader recognises it, otherwise the
// reader's version read (1 when read).
using TSondeFichierBase = std::function<Integer(const std::string& NomFichier)>;
// The base's own verdict on a probe code: 0 leaves the choice of message
// to the check, anything else is final with Erreur (may stay null).
using TVerdictVersionLisible = std::function<Integer(Integer Code, IPtr<IResultat>& Erreur)>;

// The message of a probe code when the base decided nothing; empty for a
// code that is no error.
std::string MessageSondeFichierBase(Integer Code);

// Raises EExceptionNet carrying the error when the file NomFichier cannot
// be read as a base. Without a verdict, only the probe code decides. A
// file read correctly (1) whose reader the base did not accept is invalid.
void VerifierFichierLisible(const std::string& NomFichier, const TSondeFichierBase& Sonde,
                            const TVerdictVersionLisible& Verdict = {});

// Deletes the files of a base, in order: a missing file counts as
// deleted; the first that another opening still holds (this process's or
// another's) or that cannot be deleted stops the work and answers false.
// The check matters on Linux, which would otherwise unlink a file another
// program is still writing.
bool SupprimerFichiersDeBase(const std::vector<std::string>& Noms);

// Deletes, beside NomFichier, the files of the same name whose extension
// has at most two characters, then the one with the extension ".SPR"
// (case ignored). Failures are ignored.
void SupprimerFichiersTemporairesBase(const std::string& NomFichier);

// Makes the base-file probe open files as the base files do: read-only,
// others may read and write, so that a file another opening holds
// exclusively is reported as used by another process.
void InitialiserModuleFichiersBase();

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsFichiersBase();

}  // namespace grd
