// The establishments (ETABLISSEMENT, file ".ETA"): the other schools a
// student comes from or went to, on the entity-table frame.
//
// Stored record from 11.0.0 on: 160 bytes (Ident, Code, Sigle, Nom, Lieu as
// fixed-capacity texts); older bases: 84 bytes of ANSI short strings read by
// TNetEtablissementAvant11_0_0. No reference, no checker, no built-in
// article.
//
// Keys: 1 Ident; 2 Code (not unique); 3 (Sigle, Nom, Lieu) unique; 4 Nom.
//
// Whether students or their history use an establishment is answered by the
// student tables through IUtilisateursEtablissement; until they set theirs,
// every establishment counts as used (nothing is purged) and no student is
// said to have one.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "framework/TableauIndices.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeEtablissement {
  Cardinal Ident = 0;
  TypeChaineCourte<8> Code;
  TypeChaineCourte<6> Sigle;
  TypeChaineCourte<30> Nom;
  TypeChaineCourte<30> Lieu;
};

inline constexpr Integer TailleEtablissementStockee = 160;
inline constexpr Integer TailleEtablissementAvant11_0_0 = 84;

class TNetEtablissement;
using TBaseNetEtablissement = TNetTableEntite<TNetEtablissement, TypeEtablissement>;

class TNetEtablissement : public TBaseNetEtablissement {
  GRD_CLASSE_EN_LIGNE(TNetEtablissement, TBaseNetEtablissement)
 public:
  using TBaseNetEtablissement::TBaseNetEtablissement;
  static const TDeclarationTable& Declaration();

  // Import of a teacher-side establishment: matched on key 3 (Sigle, Nom,
  // Lieu equal after trimming, ignoring case and accents), never created;
  // the pair goes to the translator. Any exception other than EResultat
  // becomes the error result.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetEtablissementAvant11_0_0, TNetEtablissement);

// What the student tables answer about establishments.
class IUtilisateursEtablissement {
 public:
  virtual ~IUtilisateursEtablissement() = default;
  // Some student (through any of its establishment references) or some
  // history article refers to establishment Numero.
  virtual bool EstUtilise(Cardinal Numero) = 0;
  // Some student's own establishment reference equals Numero; 0 asks
  // whether some student has none.
  virtual bool EstEtablissementDEleve(Cardinal Numero) = 0;
};
// The one in use; a default answering "used" and "no student" until the
// student tables set theirs (null puts the default back).
IUtilisateursEtablissement& UtilisateursEtablissement();
void DefinirUtilisateursEtablissement(IUtilisateursEtablissement* Utilisateurs);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsEtablissement();

// The class functions, on the current base index and the table's current
// record.
struct TEtablissement {
  using T = TNetEtablissement;
  static void Initialiser(TypeEtablissement& Article) { Article = TypeEtablissement{}; }
  static void SauverPointeur() { T::SauverPointeur(); }
  static bool RestaurerPointeur() { return T::RestaurerPointeur(); }
  // Exact search of key 2; the cursor stays on the first such article.
  static bool ChercherParCode(std::string_view Code);
  // Every establishment in key 2 order, each current in turn, until Rappel
  // answers True (which it may after deleting the current one); the last
  // answer.
  static bool Parcourir(const std::function<bool()>& Rappel);
  static bool EstUtilise();
  static bool EstEtablissementDEleve(Cardinal Numero);
  static bool PremierEtablissementDEleve(const TListeCardinal& Liste, bool& Trouve, Cardinal& Numero);
  static Integer NombreEtablissementsDEleves();
  static Integer NombreEtablissementsDEleveDansListe(const TListeCardinal& Liste);
  // "Code - Sigle Nom - Lieu" as asked; empty without a current article.
  static std::string LibelleCourant(bool AvecCode, bool AvecLieu);
  static std::string Libelle(Cardinal Numero);
  static bool Lire(Cardinal Numero, TypeEtablissement& Article) { return T::Lire(Numero, Article); }
  // After the read of an older base only: every unused establishment is
  // deleted through the article gateway. The number deleted.
  static Integer PurgerApresConversion(IPortBase* Base);
};

}  // namespace grd
