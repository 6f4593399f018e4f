// The towns (LIEU, file ".LIE"): a label, the commune's INSEE code, and
// the department and country it lies in; students point to their place of
// birth there.
//
// Stored record from 11.0.0 on: 86 bytes (references as Idents); bases
// below 11.0.0: 52 bytes (TNetLieuAvant11_0_0), below 10.0.0: 44 bytes
// without the INSEE code (TNetLieuAvant10_0_0). A department or country
// that no longer exists is cleared by the checkers, the town kept.
//
// Keys: 1 Ident; 2 Libelle unique; 3 department; 4 (department, Libelle);
// 5 country.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "framework/TableauIndices.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeLieu {
  Cardinal Ident = 0;
  Cardinal NumeroDepartement = 0;
  Cardinal NumeroPays = 0;
  TypeChaineCourte<5> CodeCommuneInsee;
  TypeChaineCourte<30> Libelle;
};

inline constexpr Integer TailleLieuStockee = 86;
inline constexpr Integer TailleLieuAvant11_0_0 = 52;
inline constexpr Integer TailleLieuAvant10_0_0 = 44;

class TNetLieu;
using TBaseNetLieu = TNetTableEntite<TNetLieu, TypeLieu>;

class TNetLieu : public TBaseNetLieu {
  GRD_CLASSE_EN_LIGNE(TNetLieu, TBaseNetLieu)
 public:
  using TBaseNetLieu::TBaseNetLieu;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetLieuAvant11_0_0, TNetLieu);

GRD_LECTEUR_ANCIEN(TNetLieuAvant10_0_0, TNetLieu);

// What the people tables answer about towns: the code of a department,
// the labels of a department and of a country, whether a student is born
// in a town. Until they set theirs: no code, no label, every town used
// (nothing is purged).
class IVoisinsLieu {
 public:
  virtual ~IVoisinsLieu() = default;
  virtual std::string CodeDepartement(Cardinal NumeroDepartement) = 0;
  virtual std::string LibelleDepartement(Cardinal NumeroDepartement) = 0;
  virtual std::string LibellePays(Cardinal NumeroPays) = 0;
  virtual bool EstUtilise(Cardinal NumeroLieu) = 0;
};
IVoisinsLieu& VoisinsLieu();
void DefinirVoisinsLieu(IVoisinsLieu* Voisins);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsLieu();

struct TLieu {
  using T = TNetLieu;
  static void Initialiser(TypeLieu& Article) { Article = TypeLieu{}; }
  static void SauverPointeur() { T::SauverPointeur(); }
  static bool RestaurerPointeur() { return T::RestaurerPointeur(); }
  // Exact search of key 2.
  static bool ChercherParLibelle(std::string_view Libelle);
  // The first town from the label's place in key 2, when its label equals
  // the given one after trimming, ignoring case and accents.
  static bool ExisteLibelle(std::string_view Libelle) { return NumeroDeLibelle(Libelle) != 0; }
  static Cardinal NumeroDeLibelle(std::string_view Libelle);
  static void LieuxDuDepartement(Cardinal NumeroDepartement, TListeCardinal& Liste);
  static void LieuxDuPays(Cardinal NumeroPays, TListeCardinal& Liste);
  static bool Parcourir(const std::function<bool()>& Rappel) { return T::Parcourir(Rappel, 0); }
  // The label, then " (<department code>)" when the town has a department.
  static std::string LibelleCourant();
  static std::string Libelle(Cardinal Numero);
  static std::string NomDepartement(const TypeLieu& Article);
  static std::string NomPays(const TypeLieu& Article);
  static bool EstUtilise();
  static Integer PurgerApresConversion(IPortBase* Base);
};

}  // namespace grd
