// The maintainers' request that the server and a client each save their
// in-memory base into a file, so that the two copies can be compared.
//
// The request travels from the client to the server and waits for the
// answer; where it runs, it sends the save command to the other side, then
// saves its own base (and, with AvecRelecture, what a read of the sent base
// gives). The command travels without waiting; whoever runs it saves the
// base of its index. What both do on each side lives with the base tools
// (engine/programme/OutilsBase.h); these classes carry it over the
// connection.
//
// Safety: the folder named by the other side is reduced to its last
// component (the date of the request) under this program's own comparison
// folder, and a base index with no base is refused, so a peer can neither
// choose where this side writes nor make it create a base. The client runs
// the command when the server sends it (it is added to the orders a server
// may have a client run).
//
// Wire form: the request's Dossier (String) and AvecRelecture (Boolean);
// the command's IndexBase (Integer), Dossier (String), Genre (String).
//
// Threads: as every order, on the GUI thread.
#pragma once

#include <string>

#include "net/OrdreReseau.h"

namespace grd {

class TOrdreDemanderEnregistrementBaseClientEtServeur : public TRequeteReseau {
  GRD_CLASSE(TOrdreDemanderEnregistrementBaseClientEtServeur, TRequeteReseau)
  GRD_PROPRIETES({"Dossier", &InfoTypeString, 1}, {"AvecRelecture", &InfoTypeBoolean, 2})
 public:
  using TRequeteReseau::TRequeteReseau;
  // Dossier becomes the given folder joined with today's date
  // ("yyyy-mm-dd").
  TOrdreDemanderEnregistrementBaseClientEtServeur(const std::string& Dossier, TInterlocuteur* LInterlocuteur,
                                                  bool AvecRelecture);
  // A literal folder must not fall on the inherited (bool, ...) constructor.
  TOrdreDemanderEnregistrementBaseClientEtServeur(const char* Dossier, TInterlocuteur* LInterlocuteur,
                                                  bool AvecRelecture)
      : TOrdreDemanderEnregistrementBaseClientEtServeur(std::string(Dossier), LInterlocuteur, AvecRelecture) {}
  void AfterConstruction() override;

  // The command for base 0 ("MEMOIRE") sent to the other side and run here,
  // then, with AvecRelecture, the save of the base read back ("FICHIER"),
  // all under this program's comparison folder for the request's date.
  TResultat* Traiter() override;

  std::string GetDossier() { return GetParametreString(1); }
  bool GetAvecRelecture() { return GetParametreBooleen(2); }

 private:
  std::string FDossier;
  bool FAvecRelecture = false;
};

class TCommandeEnregistrerBaseClientEtServeur : public TCommandeReseau {
  GRD_CLASSE(TCommandeEnregistrerBaseClientEtServeur, TCommandeReseau)
  GRD_PROPRIETES({"IndexBase", &InfoTypeInteger, 1}, {"Dossier", &InfoTypeString, 2}, {"Genre", &InfoTypeString, 3})
 public:
  using TCommandeReseau::TCommandeReseau;
  TCommandeEnregistrerBaseClientEtServeur(const std::string& Dossier, Integer IndexBase,
                                          TInterlocuteur* LInterlocuteur, const std::string& Genre);
  TCommandeEnregistrerBaseClientEtServeur(const char* Dossier, Integer IndexBase, TInterlocuteur* LInterlocuteur,
                                          const char* Genre)
      : TCommandeEnregistrerBaseClientEtServeur(std::string(Dossier), IndexBase, LInterlocuteur, std::string(Genre)) {}
  void AfterConstruction() override;

  // The base of IndexBase written whole into
  // "<base>_<poste>_<Genre>.SAV" of the comparison folder for the last
  // component of Dossier; an error as the answer on failure.
  TResultat* Traiter() override;

  Integer GetIndexBase() { return GetParametreInteger(1); }
  std::string GetDossier() { return GetParametreString(2); }
  std::string GetGenre() { return GetParametreString(3); }

 private:
  std::string FDossier;
  Integer FIndexBase = 0;
  std::string FGenre;
};

// Registers both orders by name, lets a server have a client run the
// command, and sets the base tools' hooks: sending the command to the other
// side (the default interlocutor's behaviour) and the connection identifier
// of the station (the server interlocutor's). Idempotent.
void InitialiserModuleEnregistrementBaseClientServeur();
// Puts the base tools' inert hooks back (tests).
void FinaliserModuleEnregistrementBaseClientServeur();

}  // namespace grd
