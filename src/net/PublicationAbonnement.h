// Publish and subscribe: bases, tables and screens tell each other about
// changes through a publisher. A publication names an event by a path of
// text segments (a table's name then an event kind, a base then
// "DECONNEXION" ...); every subscriber registered on that path or on any
// prefix of it is called at once, in the publishing thread, the most
// specific first and the root's last.
//
// The subscriptions form a tree of TNoeudEvenement below the publisher's
// root; nodes are made by subscriptions and pruned after unsubscriptions,
// never made by a publication.
//
// A subscriber is a routine and the object it is called on; two subscribers
// are the same when their routine is the same, whatever the object.
//
// Subscribers may subscribe and unsubscribe while a publication runs: one
// removed meanwhile is not called any more, one added is called from the
// next publication on, and nodes pruned meanwhile are freed when the
// outermost publication ends.
//
// Threads: none of its own; publishers and subscribers live on the main
// thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Objet.h"

namespace grd {

class TPublisher;

// The routine of a subscriber: the object it was subscribed with, the
// publisher, the part of the published path below the subscriber's node
// (Chemin[0 .. High], High -1 when empty) and the publication's opaque
// value.
using TCodeNotification = void (*)(void* Donnee, TPublisher* Publieur, const std::vector<std::string>& Chemin,
                                   Integer High, void* Parametres);

struct TypeCallbackNotification {
  TCodeNotification Code = nullptr;
  void* Donnee = nullptr;
};

// The subscriber made of the method Methode of Objet, with the signature
// void (TPublisher*, const std::vector<std::string>&, Integer, void*).
// One routine per method, so the same method of two objects is the same
// subscriber.
template <auto Methode, class T>
TypeCallbackNotification CallbackMethode(T* Objet) {
  return {[](void* Donnee, TPublisher* Publieur, const std::vector<std::string>& Chemin, Integer High,
             void* Parametres) { (static_cast<T*>(Donnee)->*Methode)(Publieur, Chemin, High, Parametres); },
          Objet};
}

class TNoeudEvenement : public TObject {
  GRD_CLASSE(TNoeudEvenement, TObject)
 public:
  TNoeudEvenement(std::string Segment, TNoeudEvenement* Parent);

  // The quick key of a segment: its length in UTF-16 units shifted left by
  // 24, plus its last unit, the one before shifted by 8 and the third from
  // the end shifted by 16 (missing units count 0), wrapping at 32 bits.
  static Cardinal CalculerCleRapide(const std::string& Segment);

  const std::string& Segment() const { return FSegment; }
  TNoeudEvenement* Parent() const { return FParent; }
  Integer Profondeur() const { return FProfondeur; }
  Cardinal CleRapide() const { return FCleRapide; }
  std::size_t NombreEnfants() const { return FEnfants.size(); }
  TNoeudEvenement* Enfant(std::size_t i) const { return FEnfants[i].get(); }
  const std::vector<TypeCallbackNotification>& Abonnes() const { return FAbonnes; }

  // The child whose segment is exactly Segment; null when none.
  TNoeudEvenement* ChercherEnfant(const std::string& Segment, Cardinal Cle) const;

 private:
  friend class TPublisher;
  std::string FSegment;
  TNoeudEvenement* FParent = nullptr;
  Integer FProfondeur = 0;
  Cardinal FCleRapide = 0;
  std::vector<std::unique_ptr<TNoeudEvenement>> FEnfants;
  std::vector<TypeCallbackNotification> FAbonnes;
};

class TPublisher : public TObject {
  GRD_CLASSE(TPublisher, TObject)
 public:
  TPublisher();
  ~TPublisher() override;
  TPublisher(const TPublisher&) = delete;
  TPublisher& operator=(const TPublisher&) = delete;

  // In every operation the path is Chemin[0 .. High]; High is taken at most
  // as Chemin's last index, and -1 (or less) is the empty path.

  // Subscribes Callback (routine Callback, object Donnee) to the node of the
  // path, making the missing nodes. False, nothing changed, when the same
  // routine is already subscribed there.
  bool Abonner(const std::vector<std::string>& Chemin, Integer High, TCodeNotification Callback, void* Donnee);
  bool Abonner(const std::vector<std::string>& Chemin, TypeCallbackNotification Callback) {
    return Abonner(Chemin, static_cast<Integer>(Chemin.size()) - 1, Callback.Code, Callback.Donnee);
  }
  // The same on the root: every publication, with its whole path.
  bool AbonnerATout(TCodeNotification Callback, void* Donnee);
  // Removes the first subscriber with routine Callback from the deepest node
  // matching a prefix of the path (Donnee is not compared), then prunes the
  // nodes left with neither child nor subscriber; false when it is not
  // there.
  bool Desabonner(const std::vector<std::string>& Chemin, Integer High, TCodeNotification Callback, void* Donnee);
  bool Desabonner(const std::vector<std::string>& Chemin, TypeCallbackNotification Callback) {
    return Desabonner(Chemin, static_cast<Integer>(Chemin.size()) - 1, Callback.Code, Callback.Donnee);
  }
  // Calls the subscribers of the deepest node matching a prefix of the
  // path, then those of each shorter prefix up to the root, each with the
  // rest of the path below its node.
  void Publier(const std::vector<std::string>& Chemin, Integer High, void* Parametres);
  void Publier(const std::vector<std::string>& Chemin, void* Parametres = nullptr) {
    Publier(Chemin, static_cast<Integer>(Chemin.size()) - 1, Parametres);
  }
  // Empties the subscriber list of every node; the nodes stay.
  void DesabonnerTout();

  TNoeudEvenement* Racine() const { return FRacine.get(); }

  // The deepest node matching a prefix of Chemin[0 .. High].
  TNoeudEvenement* Chercher(const std::vector<std::string>& Chemin, Integer High) const;

 private:
  void Elaguer(TNoeudEvenement* Noeud);
  std::unique_ptr<TNoeudEvenement> FRacine;
  // Nodes pruned while a publication runs, freed when the outermost ends.
  Integer FPublications = 0;
  std::vector<std::unique_ptr<TNoeudEvenement>> FNoeudsElagues;
};

}  // namespace grd
