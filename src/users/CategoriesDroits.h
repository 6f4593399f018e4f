// The model behind the user-administration screen's rights editor: the
// categories of functional rights, each building the ordered tree of the
// rights it shows (key, label, level, parent, dependants, kind, availability)
// and moving values between that tree and a group's rights record; and the
// lists of categories offered for a kind of group.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Types.h"
#include "values/ChaineRessource.h"
#include "users/DroitsFonctionnels.h"

namespace grd {

enum TypeCategoriesAutorisations : Byte {
  LCA_Eleves,
  LCA_Professeurs,
  LCA_Personnels,
  LCA_Services,
  LCA_CahierDeTexte,
  LCA_Notes,
  LCA_Bulletins,
  LCA_Orientations,
  LCA_ConseilDeClasse,
  LCA_Absences,
  LCA_Punitions,
  LCA_Sanctions,
  LCA_Stage,
  LCA_Internet,
  LCA_Courriers,
  LCA_GradalisNet,
  LCA_Imports,
  LCA_Eleves_Professeurs_Consult,
  LCA_CahierDeTexte_Consult,
  LCA_Notes_Resultats_Consult,
  LCA_Bulletins_Consult,
  LCA_Orientations_Consult,
  LCA_Absences_Consult,
  LCA_Punitions_Consult,
  LCA_Sanctions_Consult,
  LCA_Autres_Acces
};

// A growable list of categories; Get of a negative position counts from the
// end, out of range throws std::out_of_range.
struct TListeTypeCategoriesAutorisations {
  std::vector<Byte> Items;
  Integer Count = 0;
  void Add(TypeCategoriesAutorisations Valeur);
  void AddArray(std::initializer_list<TypeCategoriesAutorisations> Valeurs);
  void AddList(const TListeTypeCategoriesAutorisations& Autre);
  void AssignArray(std::initializer_list<TypeCategoriesAutorisations> Valeurs);
  void Clear() { Count = 0; }
  TypeCategoriesAutorisations Get(Integer Position) const;
};

// A Boolean right or a number of weeks.
using TValeurDroit = std::variant<bool, Integer>;

inline constexpr Byte GenreDroitBooleen = 0;
inline constexpr Byte GenreDroitNombre = 1;

class TCategorieDroitsFonctionnels {
 public:
  struct TDroitFonctionnel {
    std::string Cle;
    std::string Libelle;
    Integer Niveau = 1;
    std::vector<std::string> Dependants;
    std::string CleParent;
    bool Disponible = true;
    bool Actif = true;
    TValeurDroit Valeur = false;
    Byte Genre = GenreDroitBooleen;
  };

  explicit TCategorieDroitsFonctionnels(Cardinal Groupe) : Groupe(Groupe) {}
  virtual ~TCategorieDroitsFonctionnels() = default;
  TCategorieDroitsFonctionnels(const TCategorieDroitsFonctionnels&) = delete;
  TCategorieDroitsFonctionnels& operator=(const TCategorieDroitsFonctionnels&) = delete;

  virtual bool EstImpose(std::string_view Cle) const;
  virtual void LireDroits(const TypeDroitsFonctionnels& Droits);
  virtual void Titre(std::string& Texte) const = 0;
  virtual void Construire() = 0;
  // Stores one value into the record: false for an empty key; true and
  // nothing changed for a key the category does not hold.
  virtual bool EcrireDroit(std::string_view Cle, const TValeurDroit& Valeur, TypeDroitsFonctionnels& Droits) const;

  void AjouterDroit(std::string_view Cle, std::string_view Libelle, Integer Niveau, bool Disponible,
                    std::vector<std::string> Dependants, std::string_view CleParent, Byte Genre);
  void AjouterDroitSimple(std::string_view Cle, std::string_view Libelle, Integer Niveau, bool Disponible,
                          std::string_view CleParent, Byte Genre);
  Integer NombreDroits() const { return Integer(Droits.size()); }
  Integer NombreDroitsDuGenre(Byte Genre) const;
  Integer NombreDroitsBooleens() const { return NombreDroitsDuGenre(GenreDroitBooleen); }
  Integer NombreDroitsNumeriques() const { return NombreDroitsDuGenre(GenreDroitNombre); }
  const TDroitFonctionnel* Droit(std::string_view Cle) const;
  std::string Libelle(std::string_view Cle) const;
  bool EstDisponible(std::string_view Cle) const;
  bool EstActif(std::string_view Cle) const;
  // Left offset in pixels of the right's level.
  Integer Decalage(std::string_view Cle) const;
  TValeurDroit Valeur(std::string_view Cle) const;
  void DefinirValeur(std::string_view Cle, const TValeurDroit& Valeur);
  std::vector<std::string> Dependants(std::string_view Cle) const;
  Byte Genre(std::string_view Cle) const;
  std::string Cle(Integer Position) const;
  void Lire(const TypeDroitsFonctionnels& Droits);
  // Every right with a parent is active exactly when its parent holds.
  void MettreAJourActifs();

  Cardinal GetGroupe() const { return Groupe; }

 protected:
  // One line of a category's tree: its level gives its parent (the last
  // line of the level above) and its dependants (its children).
  struct TLigneDroit {
    const char* Cle;
    const char* Libelle;  // a key of the translation table
    Integer Niveau;
    const TChaineRessource* Texte = nullptr;  // or a fixed text
    Byte Genre = GenreDroitBooleen;
    bool Disponible = true;
  };
  void ConstruireLignes(std::initializer_list<TLigneDroit> Lignes);
  TDroitFonctionnel* DroitModifiable(std::string_view Cle);

 private:
  std::vector<std::unique_ptr<TDroitFonctionnel>> Droits;
  Cardinal Groupe = 0;
};

// The category object of a value (none for LCA_Autres_Acces or beyond),
// not yet built.
std::unique_ptr<TCategorieDroitsFonctionnels> CreerCategorieDroits(TypeCategoriesAutorisations Categorie,
                                                                   Cardinal Groupe);

// The translated name of a category; empty above LCA_Autres_Acces.
void LibelleCategorie(Byte Categorie, std::string& Texte);

class TListeCategorieAutorisation {
 public:
  virtual ~TListeCategorieAutorisation() = default;
  virtual void Remplir(TListeTypeCategoriesAutorisations& Liste) const = 0;
};
class TListeCategorieEncadrement : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategorieConseiller : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategorieSurveillant : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategorieInfirmerie : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategorieConseilDeClasse : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategoriesGroupeModif : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};
class TListeCategoriesGroupeConsult : public TListeCategorieAutorisation {
 public:
  void Remplir(TListeTypeCategoriesAutorisations& Liste) const override;
};

}  // namespace grd
