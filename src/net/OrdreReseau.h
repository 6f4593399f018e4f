// Network orders: serialisable objects that one end of the connection asks
// the other end to run. An order has a request part, written by the sender,
// and a reply part, written by the end that ran it; both travel as the
// order's class name followed by the published properties each part selects.
// The same order runs in-process on a base opened from a file, so calling code
// never needs to know where it runs.
//
// The family: TOrdreReseau (the root), TRequeteReseau (an answer is awaited),
// TCommandeReseau (sent without waiting), TNotificationReseau (a command the
// server broadcasts to the clients), TCommandeReseauComposee (several commands
// in one send) and TNotificationsReseau (a group of modification commands).
// TFSModeRequete and TFSModeReponse are the format classes that choose which
// part a formatter writes; within an order every parameter is written whole.
//
// Wire form (binary formatter, UTF-8 strings):
//   request: class name in upper case (String), AttendReponse (Boolean), then
//            each request parameter in its complete form (Temporaire, Nom,
//            PossedeValeur, EntierAssocie, value) in published order; the
//            root's property 0, ResultatTraiter, stays out;
//   reply:   class name, then ResultatTraiter complete (its value is the
//            result object or "NIL");
//   composite request: the above, then an Integer count and each sub-order
//            framed in request mode; composite reply: nothing after the name.
// The order's own Temporaire flag is written in neither mode.
//
// Reading from the wire: read orders with LireObjetDe<TOrdreReseau>(Formatter,
// FormatDe<TFSModeRequete>()) (or TFSModeReponse), so that a name of any other
// class is refused before anything is created. A client runs only what
// TAutorisationOrdresServeur lets through (notifications and modification
// commands): the server must never make it run an arbitrary order.
//
// Results: Traiter, Executer and Envoyer answer null for success, otherwise a
// result (usually a temporary TErreur, which the thread's collector frees
// between two messages). An order never owns the result it stores in
// ResultatTraiter, and a result read from the wire is handed to the
// collector, so the answer outlives the order; a caller that keeps it beyond
// the current processing holds it with an IPtr<IResultat>.
//
// Threads: orders run on the GUI thread (a synchronous send waits in a nested
// loop). The allow-list is filled at start-up and read under its own lock.
#pragma once

#include <string_view>
#include <vector>

#include "framework/Resultat.h"
#include "values/PortsMoteur.h"

namespace grd {

class TInterlocuteur;
class TClasseComportementCS;
class TOrdreReseau;
// A behaviour (Interlocuteurs.h): a class reference, compared by identity.
using TComportement = const TClasseComportementCS*;

struct IOrdreExecutable : virtual IInterface {
  static constexpr TGUID IID = "{388BA9D1-8568-4F44-BC4B-4B18DEDAA09C}"_guid;
  virtual TResultat* Executer() = 0;
};

struct ISerialisableReponse : virtual IInterface {
  static constexpr TGUID IID = "{6B787D55-DE66-44C9-B1AD-CD53F57D8B4D}"_guid;
  virtual void SerialiserReponse(IFormatter& Formatter, TFormat Format) = 0;
  virtual void DeserialiserReponse(IFormatter& Formatter, TFormat Format) = 0;
};

struct ISerialisableRequete : virtual IInterface {
  static constexpr TGUID IID = "{3F828176-B7DA-4D94-90E9-EB1D10C367B5}"_guid;
  virtual void SerialiserRequete(IFormatter& Formatter, TFormat Format) = 0;
  virtual void DeserialiserRequete(IFormatter& Formatter, TFormat Format) = 0;
};

// Descriptor of the orders: adds the virtual constructor Create(Interlocuteur)
// (a temporary order; null for an abstract class), bound from the class's
// constructor T(TInterlocuteur*).
class TClasseOrdreReseau : public TClasseSerializable {
 public:
  template <class T>
  TClasseOrdreReseau(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasseSerializable(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TInterlocuteur*>)
      FCreateOrdre = [](TInterlocuteur* Interlocuteur) -> TOrdreReseau* { return Creer<T>(Interlocuteur); };
  }
  TOrdreReseau* CreateOrdre(TInterlocuteur* Interlocuteur) const {
    return FCreateOrdre ? FCreateOrdre(Interlocuteur) : nullptr;
  }

 private:
  TOrdreReseau* (*FCreateOrdre)(TInterlocuteur*) = nullptr;
};

// The type of the ResultatTraiter property.
extern const TInfoType InfoTypeTResultat;

class TOrdreReseau : public TSerializable,
                     public virtual IOrdreExecutable,
                     public virtual ISerialisableReponse,
                     public virtual ISerialisableRequete {
  GRD_CLASSE(TOrdreReseau, TSerializable)
  GRD_INTERFACES(TSerializable, IOrdreExecutable, ISerialisableReponse, ISerialisableRequete)
  GRD_PROPRIETES({"ResultatTraiter", &InfoTypeTResultat, 0})
 public:
  using TClasseMeta = TClasseOrdreReseau;

  // The generic virtual constructor (what a serialisable object's reader
  // would call): no interlocutor, no answer expected by default.
  using TSerializable::TSerializable;
  // Create(Interlocuteur): a temporary order that expects an answer by
  // default, sent by default to Interlocuteur or, when it is null, to
  // InterlocuteurParDefaut at this moment.
  explicit TOrdreReseau(TInterlocuteur* LInterlocuteur);

  // What the order does when it runs; null means success.
  virtual TResultat* Traiter() = 0;
  // Whether the published property at this position travels in the request
  // (every one but position 0) / in the reply (position 0 only).
  virtual bool ProprieteDeRequete(Integer Indice);
  virtual bool ProprieteDeReponse(Integer Indice);
  // AttendReponse, then the request parameters, each through Format (null
  // means TFSModeRequete).
  void SerialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // The same, read into the existing parameters.
  void DeserialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // The reply parameters, no flag (null Format means TFSModeReponse).
  void SerialiserReponse(IFormatter& Formatter, TFormat Format) override;
  void DeserialiserReponse(IFormatter& Formatter, TFormat Format) override;
  virtual void AvantTraitement() {}
  virtual void ApresTraitement() {}
  // Sends the order in a behaviour (null: the interlocutor's) to its
  // interlocutor; AutorisationsSpeciales go to the connection unchanged.
  // AttendReponse is set for the send (true by default, or when the
  // behaviour is the synchronous one) and restored afterwards, exceptions
  // included. The local behaviour runs the order here. No behaviour at all:
  // null, nothing happens.
  virtual TResultat* Envoyer(TComportement Comportement, Cardinal AutorisationsSpeciales);
  // What to do with a reply that arrives with no caller waiting; null here.
  virtual TResultat* TraiterReponse() { return nullptr; }

  // AvantTraitement, Traiter, ResultatTraiter := the answer, ApresTraitement;
  // an exception from Traiter leaves ApresTraitement out.
  TResultat* Executer() final;

  TResultat* GetResultatTraiter();
  // Stores the result without taking it over.
  void SetResultatTraiter(TResultat* Valeur);
  TInterlocuteur* GetInterlocuteur() const { return Interlocuteur; }
  bool GetAttendReponse() const { return AttendReponse; }
  void SetAttendReponse(bool Valeur) { AttendReponse = Valeur; }
  bool GetAttendReponseParDefaut() const { return AttendReponseParDefaut; }

  // Class method: one TInstanciateurOrdreReseau under IInstanciateur.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo);

  const TClasseOrdreReseau* ClasseOrdre() const { return static_cast<const TClasseOrdreReseau*>(ClassType()); }

 protected:
  // A parameter just read: it stays this order's (out of the collector); an
  // object it holds is taken over, except a result, which the collector
  // frees so that it outlives the order for whoever receives it. The
  // ownership flag read from the peer is not trusted.
  static void AdopterParametreLu(TCustomParametre* Parametre);

  TInterlocuteur* Interlocuteur = nullptr;  // not counted: interlocutors live as long as the process
  bool AttendReponseParDefaut = false;
  bool AttendReponse = false;
};

// Creates an order from its class name: Classe.Create(nil), so an order read
// from the wire gets the default interlocutor.
class TInstanciateurOrdreReseau : public TCustomInstanciateur {
  GRD_CLASSE(TInstanciateurOrdreReseau, TCustomInstanciateur)
 public:
  using TCustomInstanciateur::TCustomInstanciateur;
  TObject* CreerInstance() override;
};

// An order whose answer is awaited.
class TRequeteReseau : public TOrdreReseau {
  GRD_CLASSE(TRequeteReseau, TOrdreReseau)
 public:
  using TOrdreReseau::TOrdreReseau;
  // The base the request works on; null here.
  virtual void BaseConcernee(IPtr<IBaseDeDonnees>& Base) { Base = nullptr; }
  // With no behaviour given, a request on a local base runs in-process
  // whatever its interlocutor.
  TResultat* Envoyer(TComportement Comportement, Cardinal AutorisationsSpeciales) override;
};

// An order sent without waiting for an answer by default.
class TCommandeReseau : public TOrdreReseau {
  GRD_CLASSE(TCommandeReseau, TOrdreReseau)
 public:
  using TOrdreReseau::TOrdreReseau;
  explicit TCommandeReseau(TInterlocuteur* LInterlocuteur);
};

// A command the server broadcasts to its clients.
class TNotificationReseau : public TCommandeReseau {
  GRD_CLASSE(TNotificationReseau, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;
};

// Several commands sent as one order; owns its sub-orders.
class TCommandeReseauComposee : public TCommandeReseau {
  GRD_CLASSE(TCommandeReseauComposee, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;
  TCommandeReseauComposee(bool LAttendReponse, TInterlocuteur* LInterlocuteur);
  ~TCommandeReseauComposee() override;

  // Appends a sub-order and takes it over (it leaves the collector).
  void Ajouter(TOrdreReseau* Commande);
  Integer NombreCommandes() const { return static_cast<Integer>(Commandes.size()); }
  TOrdreReseau* Commande(Integer Index) const { return Commandes.at(static_cast<std::size_t>(Index)); }

  // Sends each sub-order in order with the local behaviour; null.
  TResultat* Traiter() override;
  // The root's, then the Integer count and each sub-order framed in Format.
  void SerialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // The root's, then a fresh list read back: only orders are created; a
  // count beyond what the stream holds, or nesting deeper than
  // ProfondeurMaximale, raises EReadError.
  void DeserialiserRequete(IFormatter& Formatter, TFormat Format) override;
  // Nothing at all.
  void SerialiserReponse(IFormatter&, TFormat) override {}
  void DeserialiserReponse(IFormatter&, TFormat) override {}
  // The sub-orders carry the same mark (the flag only: they stay the
  // composite's).
  void MarquerTemporaire(bool Valeur) override;

  static constexpr Integer ProfondeurMaximale = 16;

 private:
  void ViderCommandes();
  std::vector<TOrdreReseau*> Commandes;  // owned
};

// A group of modification commands for one send (it answers the
// modification-command mark, so a downloading client holds it back).
class TNotificationsReseau : public TCommandeReseauComposee, public virtual ICommandeModification {
  GRD_CLASSE(TNotificationsReseau, TCommandeReseauComposee)
  GRD_INTERFACES(TCommandeReseauComposee, ICommandeModification)
 public:
  using TCommandeReseauComposee::TCommandeReseauComposee;
  explicit TNotificationsReseau(TInterlocuteur* LInterlocuteur) : TCommandeReseauComposee(false, LInterlocuteur) {}
};

// Format classes: the request part / the reply part of an object that has
// one, any other object whole (as TFSComplet).
class TFSModeRequete : public TFSComplet {
  GRD_CLASSE(TFSModeRequete, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSModeRequete() = default;
};

class TFSModeReponse : public TFSComplet {
  GRD_CLASSE(TFSModeReponse, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSModeReponse() = default;
};

// What the server may have a client run. A client runs notifications
// (TNotificationReseau and its descendants), groups of them
// (TNotificationsReseau, every sub-order checked in turn) and the classes
// allowed here (the engine's modification command at start-up); anything else
// (service invocations above all) is refused, so that a server, or whoever
// speaks for it, cannot make the client run arbitrary code paths.
class TAutorisationOrdresServeur : public TClasseNonInstanciable {
 public:
  // Allows an order class and its descendants.
  static void Autoriser(TClass Classe);
  // An order class the client may run (before reading the order).
  static bool ClasseAutorisee(TClass Classe);
  // The class registered under NomOrdre (any case) is an allowed order class.
  static bool NomAutorise(std::string_view NomOrdre);
  // The order read, sub-orders of a group included.
  static bool OrdreAutorise(TOrdreReseau* Ordre);
};

// Registers every order class and both format classes by name.
void InitialiserModuleOrdreReseau();

}  // namespace grd
