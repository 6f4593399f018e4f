// Where and how an order runs. An interlocutor is the party that runs an
// order: this very process (the local interlocutor) or the server at the
// other end of the connection. A behaviour says how it is reached: run it
// here, send it and wait for the answer, or send it without waiting. The
// interlocutor objects hide whether the other party is this process or the
// server, so the same calling code works on a base opened from a file and on
// the server's base.
//
// Behaviours are used only as classes (class references compared by
// identity): ComportementDe<TComportementSynchrone>(). Their one class method
// is Transmettre.
//
// The process holds the local interlocutor (from module initialisation to
// finalisation) and, once the network-client module sets it, the server
// interlocutor, which then lives to the end of the process: orders refer to
// interlocutors without counting them. When the connection drops the server
// interlocutor stays; its sends fail with "Tentative d'envoi sur connexion
// close".
//
// Failures come back as TErreur results, never raised; an exception raised
// while an order runs in-process passes through unchanged.
//
// Threads: everything runs on the GUI thread; a synchronous send waits in a
// nested loop, during which new orders take InterlocuteurParDefaut as it is
// at their creation.
#pragma once

#include <type_traits>

#include "framework/Resultat.h"
#include "net/Trames.h"

namespace grd {

class TOrdreReseau;
class TInterlocuteur;

// The interface through which orders leave: the connection component.
struct ICommuniquantReseau : virtual IInterface {
  static constexpr TGUID IID = "{9ED433DF-DEEB-47A2-A762-50FB163D5590}"_guid;
  // Sends the order and waits for its reply: null on success, otherwise the
  // error (or the result the other end answered).
  virtual TResultat* EnvoyerOrdreReseauSynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                                 Cardinal AutorisationsSpeciales) = 0;
  // Sends the order without waiting; always 0.
  virtual Integer EnvoyerOrdreReseauAsynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                               Cardinal AutorisationsSpeciales) = 0;
  virtual bool UdpActif() = 0;
  virtual bool TcpActif() = 0;
  // True while a client holds the base in exclusive mode.
  virtual bool ModeExclusifClient() = 0;
};

struct IInterlocuteurSynchrone : virtual IInterface {
  static constexpr TGUID IID = "{0AE82C36-8AF5-41E1-84AA-1FBB65383F4D}"_guid;
  virtual TResultat* EnvoyerSynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) = 0;
};

struct IInterlocuteurAsynchrone : virtual IInterface {
  static constexpr TGUID IID = "{1D9F4BD9-D2A7-47D6-AA38-51750D1E6469}"_guid;
  virtual TResultat* EnvoyerAsynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) = 0;
};

// ---- Behaviours

// Descriptor of the behaviours: the class method Transmettre, bound from the
// static member TransmettreDe that the class declares or inherits.
class TClasseComportementCS : public TClasse {
 public:
  using TTransmettre = TResultat* (*)(const TClasseComportementCS*, TObject*, TInterlocuteur*, Cardinal);

  template <class T>
  TClasseComportementCS(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent), FTransmettre(&T::TransmettreDe) {}

  TResultat* Transmettre(TObject* Ordre, TInterlocuteur* Interlocuteur, Cardinal AutorisationsSpeciales) const {
    return FTransmettre(this, Ordre, Interlocuteur, AutorisationsSpeciales);
  }

 private:
  TTransmettre FTransmettre = nullptr;
};

// A behaviour: ComportementDe<T>() is its class reference.
using TComportement = const TClasseComportementCS*;
template <class T>
TComportement ComportementDe() {
  return static_cast<TComportement>(T::ClasseStatique());
}

// Root of the behaviours; never instantiated. Transmettre: null.
class TComportementCS : public TObjetInterfacable {
  GRD_CLASSE(TComportementCS, TObjetInterfacable)
 public:
  using TClasseMeta = TClasseComportementCS;
  static TResultat* TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                  Cardinal AutorisationsSpeciales);

 protected:
  TComportementCS() : TObjetInterfacable(nullptr, false) {}
};

// Runs the order here: its Executer; an object that is not an order gives
// the error "L'objet de classe %s n'est pas un TOrdreReseau".
class TComportementLocal : public TComportementCS {
  GRD_CLASSE(TComportementLocal, TComportementCS)
 public:
  static TResultat* TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                  Cardinal AutorisationsSpeciales);
};

// Sends and waits, through the interlocutor's IInterlocuteurSynchrone. No
// interlocutor: null, nothing sent. An interlocutor without the interface: the
// error "Le comportement client serveur %s n'est pas implémenté par la classe
// %s" (or, when the order itself answers the interface, "Méchanisme de
// traitement des ordres réseau devenu obsolète").
class TComportementSynchrone : public TComportementCS {
  GRD_CLASSE(TComportementSynchrone, TComportementCS)
 public:
  static TResultat* TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                  Cardinal AutorisationsSpeciales);
};

// The same rule with IInterlocuteurAsynchrone: sends without waiting.
class TComportementAsynchrone : public TComportementCS {
  GRD_CLASSE(TComportementAsynchrone, TComportementCS)
 public:
  static TResultat* TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                  Cardinal AutorisationsSpeciales);
};

// ---- Interlocutors

// Freed by the process (not at the last release).
class TInterlocuteur : public TObjetInterfacable {
  GRD_CLASSE(TInterlocuteur, TObjetInterfacable)
 public:
  explicit TInterlocuteur(TComportement LeComportement)
      : TObjetInterfacable(nullptr, false), Comportement(LeComportement) {}
  // The behaviour orders sent to this interlocutor use by default.
  TComportement GetComportement() const { return Comportement; }

 protected:
  TComportement Comportement = nullptr;
};

// The other end of a connection, reached through the connection component.
class TInterlocuteurReseau : public TInterlocuteur,
                             public virtual IInterlocuteurSynchrone,
                             public virtual IInterlocuteurAsynchrone {
  GRD_CLASSE(TInterlocuteurReseau, TInterlocuteur)
  GRD_INTERFACES(TInterlocuteur, IInterlocuteurSynchrone, IInterlocuteurAsynchrone)
 public:
  TInterlocuteurReseau(TComportement LeComportement, ICommuniquantReseau* LeCommuniquant)
      : TInterlocuteur(LeComportement), Communiquant(LeCommuniquant) {}

  // The addressee written in the messages: zero here.
  virtual void InfosDestinataire(TypeInfosEchange& Destinataire);
  // The connection's TCP object is active / holds client exclusive mode
  // (false without a connection component).
  bool EstConnecte();
  bool EnModeExclusifClient();

  // While the TCP object is active: sends to InfosDestinataire; otherwise
  // the error "Tentative d'envoi sur connexion close", nothing sent. An
  // object that is not an order is refused like the local behaviour does.
  TResultat* EnvoyerSynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) override;
  // The same without waiting; the connection's answer (0) gives null.
  TResultat* EnvoyerAsynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) override;

  ICommuniquantReseau* GetCommuniquant() const { return Communiquant.get(); }
  void BeforeDestruction() override;

 protected:
  IPtr<ICommuniquantReseau> Communiquant;
};

// This process: runs orders here.
class TInterlocuteurLocal : public TInterlocuteur, public virtual IInterlocuteurSynchrone {
  GRD_CLASSE(TInterlocuteurLocal, TInterlocuteur)
  GRD_INTERFACES(TInterlocuteur, IInterlocuteurSynchrone)
 public:
  TInterlocuteurLocal();
  // The order's Executer.
  TResultat* EnvoyerSynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) override;
};

// The server, reached through this client's connection (synchronous by
// default).
class TInterlocuteurServeur : public TInterlocuteurReseau {
  GRD_CLASSE(TInterlocuteurServeur, TInterlocuteurReseau)
 public:
  TInterlocuteurServeur(ICommuniquantReseau* LeCommuniquant, Cardinal LIdConnexion);

  // The identifier the server gave this connection, set each time the
  // server announces it.
  void DefinirIdConnexion(Cardinal Valeur) { IdConnexion = Valeur; }
  Cardinal GetIdConnexion() const { return IdConnexion; }
  // IdConnexion, kind 2 (one connection).
  void InfosDestinataire(TypeInfosEchange& Destinataire) override;
  // Makes this object the process-wide server interlocutor, which the
  // process then owns (one set before is freed: set it once, before orders
  // refer to it).
  void DefinirCommeServeur();
  // When this object is the process-wide server interlocutor: frees it and
  // leaves the process without one (its connection is going away).
  void RetirerCommeServeur();

 private:
  Cardinal IdConnexion = 0;
};

// The server interlocutor when one is set and its connection is not in
// client exclusive mode; otherwise the local interlocutor (in exclusive mode
// the client works on its local copy).
TInterlocuteur* InterlocuteurParDefaut();
// The server interlocutor when one is set, otherwise the local one.
TInterlocuteur* InterlocuteurServeurOuLocal();
// The server interlocutor; null until set.
TInterlocuteurServeur* InterlocuteurServeur();

// Creates the local interlocutor; registers nothing by name (interlocutors
// and behaviours do not travel).
void InitialiserModuleInterlocuteurs();
// Frees the process-wide interlocutors, the local one first.
void FinaliserModuleInterlocuteurs();

}  // namespace grd
