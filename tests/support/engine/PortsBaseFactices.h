// Test doubles of the engine's ports: a base that records what its tables
// ask of it (publications, transactions, journaled commands) and its files.
// Not part of the product.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PortsBase.h"

namespace grd {

// A file that records the items detached from it.
class TPortFichierFactice : public IPortFichier {
 public:
  explicit TPortFichierFactice(std::string Nom) : FNom(std::move(Nom)) {}
  std::string NomFichier() override { return FNom; }
  void DetacherDonnee(TCustomNetDonnee* Donnee) override { Detachees.push_back(Donnee); }

  std::vector<TCustomNetDonnee*> Attachees;
  std::vector<TCustomNetDonnee*> Detachees;

 private:
  std::string FNom;
};

// A base that does nothing but record what it is asked. Its state, index
// and version are public fields that tests set.
class TPortBaseFactice : public IPortBase {
 public:
  struct TPublication {
    bool Apres = false;
    TCustomNetTable* Table = nullptr;
    TypeGenreModif GenreModif = 0;
    Cardinal Numero = 0;
  };
  struct TInscription {
    TCustomNetTable* Table = nullptr;
    Cardinal CompteurIdent = 0;
  };

  Integer IndexBase() override { return Index; }
  void LireVersion(TypeVersion& V) override { V = Version; }
  bool EstDansEtat(TypeEtatBase Etat) override { return (Etats >> Etat) & 1u; }
  void AjouterEtat(TypeEtatBase Etat) { Etats = static_cast<TypeEtatsBase>(Etats | (1u << Etat)); }
  void RetirerEtat(TypeEtatBase Etat) { Etats = static_cast<TypeEtatsBase>(Etats & ~(1u << Etat)); }

  // The file of that name (compared ignoring ASCII case), made on first
  // request; Donnee, when given, is appended to its attached items.
  IPortFichier* FichierDeNom(std::string_view NomFichier, TCustomNetDonnee* Donnee) override;
  TPortFichierFactice* Fichier(std::string_view NomFichier);

  void DebuterSessionDeTravail() override { ++SessionsDebutees; }
  void PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                const void* Article) override;
  void PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero) override;
  bool EnTransaction() override { return TransactionOuverte; }
  void RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent) override;
  bool PeutEcrire() override { return Ecriture; }
  void JournaliserCommande(ICommandeModification* Commande) override;

  Integer Index = 0;
  TypeVersion Version{};
  TypeEtatsBase Etats = 0;
  bool TransactionOuverte = false;
  bool Ecriture = true;

  Integer SessionsDebutees = 0;
  std::vector<TPublication> Publications;
  std::vector<TInscription> Inscriptions;
  std::vector<IPtr<ICommandeModification>> Commandes;

 private:
  std::vector<std::unique_ptr<TPortFichierFactice>> Fichiers;
};

}  // namespace grd
