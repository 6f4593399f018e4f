// Resource families: a family (FAMILLE, file ".FAM") has a name and a kind
// of resource (teachers, classes, students, subjects, groups), is divided
// into named sub-families (SOUSFAMILLE, ".SFM"), and a relation
// (RELATIONFAMILLE, ".RFM") places an article of the family's kind in one
// sub-family of the family (at most one per family).
//
// FAMILLE: 39 bytes from 11.0.0 on; 24 bytes (ANSI name) from 9.0.0; older
// bases had no kinds nor sub-families: each of their families (280 bytes,
// a name of up to 255 characters) becomes a sub-family, named like it, of
// the one family "FamilleGradalis8" of teachers; names made equal by the
// cut to 16 characters are told apart by a suffix (" (2)") and reported.
// Keys: 1 Ident; 2 (kind, name) unique, case ignored.
// SOUSFAMILLE: 42 bytes; older than 11.0.0: 28. Keys: 1; 2 (family, name)
// unique. A sub-family whose family is lost is reported and deleted.
// RELATIONFAMILLE: 16 bytes in every version. The element is an article of
// the table of the family's kind (teachers, classes, students); for another
// kind it is 0, read and written so. Keys: 1; 2 (family, element) unique;
// 3 (element, family).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "framework/ObjetSerialisable.h"
#include "values/ChaineCourte.h"

namespace grd {

class TArrayOfNumero;

// The kinds of resource (one byte; the services name the same values
// TypeGenreFamille).
inline constexpr Byte FAM_Aucun = 0;
inline constexpr Byte FAM_Professeur = 1;
inline constexpr Byte FAM_Classe = 2;
inline constexpr Byte FAM_Eleve = 3;
inline constexpr Byte FAM_Matiere = 4;
inline constexpr Byte FAM_Groupe = 5;

// The registered name of the table of each kind (empty for none or an
// unknown kind).
std::string NomTableGenreFamille(Byte Genre);

// The name of the one family a base older than 9.0.0 converts into.
inline constexpr const char* NomFamilleAvant9_0 = "FamilleGradalis8";

struct TypeFamille {
  Cardinal Ident = 0;
  TypeChaineCourte<16> Nom;
  Byte Genre = FAM_Aucun;
};

struct TypeSousFamille {
  Cardinal Ident = 0;
  Cardinal Famille = 0;
  TypeChaineCourte<16> Nom;
};

struct TypeRelationFamille {
  Cardinal Ident = 0;
  Cardinal Element = 0;
  Cardinal Famille = 0;
  Cardinal SousFamille = 0;
};

inline constexpr Integer TailleFamilleStockee = 39;
inline constexpr Integer TailleFamilleAvant11_0_0 = 24;
inline constexpr Integer TailleFamilleAvant9_0 = 280;
inline constexpr Integer TailleSousFamilleStockee = 42;
inline constexpr Integer TailleSousFamilleAvant11_0_0 = 28;
inline constexpr Integer TailleRelationFamilleStockee = 16;

// ---- FAMILLE

class TNetFamille;
using TBaseNetFamille = TNetTableEntite<TNetFamille, TypeFamille>;

class TNetFamille : public TBaseNetFamille {
  GRD_CLASSE_EN_LIGNE(TNetFamille, TBaseNetFamille)
 public:
  using TBaseNetFamille::TBaseNetFamille;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetFamilleAvant11_0_0, TNetFamille);

// Every article read becomes the family "FamilleGradalis8" of teachers
// (Ident 1); its stored name becomes a sub-family of that family, created
// through the article gateway once the family is in the table. The
// following articles, refused as that family's doubles, still give their
// sub-family.
class TNetFamilleAvant9_0 : public TNetFamille {
  GRD_CLASSE_EN_LIGNE(TNetFamilleAvant9_0, TNetFamille)
 public:
  using TNetFamille::TNetFamille;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;

 private:
  IPtr<IResultat> CreerSousFamilleAncienne(Cardinal Famille);
  std::string NomAncien;
};

void InitialiserFamille(TypeFamille& Article);
bool FamilleExiste(Cardinal Famille);
// Key 2 on (Genre, Nom); the cursor stays there; True when it matches.
bool ChercherFamilleParGenreEtNom(Byte Genre, const std::string& Nom);
Byte GenreFamille(Cardinal Famille);
std::string NomFamilleCourante();
// Empty for 0 or an absent family.
std::string NomFamille(Cardinal Famille);
// Each family of that kind current in name order; True stops (the walk's
// answer).
bool ParcourirFamillesDuGenre(Byte Genre, const std::function<bool()>& Rappel);
bool ParcourirFamillesProfesseurs(const std::function<bool()>& Rappel);
Integer NombreFamillesDuGenre(Byte Genre);
// The Rang-th family of that kind (1 the first) made current; False for
// kind 0 or when there is none.
bool AllerAFamilleDuGenre(Integer Rang, Byte Genre);
// Its rank among the families of its kind (1 the first); 0 for 0 or absent.
Integer RangFamille(Cardinal Famille);
// Some relation places an article in the family.
bool FamilleUtilisee(Cardinal Famille);
bool FamilleCouranteUtilisee();

struct TFamille {
  static bool Existe(Cardinal Numero) { return TNetFamille::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeFamille& Article) { return TNetFamille::Lire(Numero, Article); }
  static bool EstDuGenre(Cardinal Famille, Byte Genre);
};

// ---- SOUSFAMILLE

class TNetSousFamille;
using TBaseNetSousFamille = TNetTableEntite<TNetSousFamille, TypeSousFamille>;

class TNetSousFamille : public TBaseNetSousFamille {
  GRD_CLASSE_EN_LIGNE(TNetSousFamille, TBaseNetSousFamille)
 public:
  using TBaseNetSousFamille::TBaseNetSousFamille;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetSousFamilleAvant11_0_0, TNetSousFamille);

void InitialiserSousFamille(TypeSousFamille& Article);
bool ChercherSousFamilleParIdent(Cardinal Ident);
bool ChercherSousFamilleParFamilleEtNom(Cardinal Famille, const std::string& Nom);
bool AllerASousFamilleDeLaFamille(Integer Rang, Cardinal Famille);
// The family's sub-families in name order.
std::vector<Cardinal> NumerosSousFamillesDeLaFamille(Cardinal Famille);
bool ParcourirSousFamillesDeLaFamille(Cardinal Famille, const std::function<bool()>& Rappel);
Integer NombreSousFamillesDeLaFamille(Cardinal Famille);
// The largest number of sub-families of a family of that kind (0: none).
Integer NombreMaxSousFamillesDuGenre(Byte Genre);
Cardinal FamilleDeLaSousFamille(Cardinal SousFamille);
Byte GenreSousFamille(Cardinal SousFamille);
std::string NomSousFamille(Cardinal SousFamille);
std::string NomSousFamilleCourante();
bool SousFamilleUtilisee(Cardinal SousFamille);
// Each teacher placed in the sub-family (ascending Numero, each once) who is
// not historical, made the current teacher; the teacher cursor is
// restored. True stops.
bool ParcourirProfesseursSousFamille(Cardinal SousFamille, const std::function<bool()>& Rappel);
// "Ident = %d;Nom = %s;Famille = %s;" of the current sub-family.
std::string DescriptionSousFamilleCourante();
// The same routines for the current family / sub-family (0 when none).
bool ParcourirSousFamillesFamilleCourante(const std::function<bool()>& Rappel);
Integer NombreSousFamillesFamilleCourante();
std::string NomFamilleSousFamilleCourante();
bool SousFamilleCouranteUtilisee();
bool ParcourirProfesseursSousFamilleCourante(const std::function<bool()>& Rappel);

// ---- RELATIONFAMILLE

class TNetRelationFamille;
using TBaseNetRelationFamille = TNetTableEntite<TNetRelationFamille, TypeRelationFamille>;

class TNetRelationFamille : public TBaseNetRelationFamille {
  GRD_CLASSE_EN_LIGNE(TNetRelationFamille, TBaseNetRelationFamille)
 public:
  using TBaseNetRelationFamille::TBaseNetRelationFamille;
  static const TDeclarationTable& Declaration();
  // The element's Ident read through the table of the (converted) family's
  // kind, as a required reference; 0 for another kind.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero, Byte Contexte) override;
  // The element in the table of the family's kind, then the family, then
  // the sub-family; each failing relation is deleted.
  void Initialiser() override;
};

GRD_LECTEUR_ANCIEN(TNetRelationFamilleAvant11_0_0, TNetRelationFamille);

void InitialiserRelationFamille(TypeRelationFamille& Article);
bool ChercherRelationFamille(Cardinal Famille, Cardinal Element);
// The relations of the element whose family is of that kind.
std::vector<Cardinal> NumerosRelationsFamilleDeLElement(Byte Genre, Cardinal Element);
// The relations of the sub-family, in creation order.
std::vector<Cardinal> NumerosRelationsFamilleDeLaSousFamille(Cardinal SousFamille);
bool ParcourirRelationsDeLaFamille(Cardinal Famille, const std::function<bool()>& Rappel);
bool ParcourirRelationsDeLaSousFamille(Cardinal SousFamille, const std::function<bool()>& Rappel);
std::string NomSousFamilleRelationCourante();
// The same walks for the current family / sub-family.
bool ParcourirRelationsFamilleCourante(const std::function<bool()>& Rappel);
bool ParcourirRelationsSousFamilleCourante(const std::function<bool()>& Rappel);
// The relations of the current article of the kind's table (teachers,
// classes or students; nothing for another kind) whose family is of that
// kind, each current in turn (key 3). True stops.
bool ParcourirRelationsElementCourant(Byte Genre, const std::function<bool()>& Rappel);
// A walk's callback: the current relation's element added to the
// ascending set of Numeros (each once; nothing without a set); False.
bool AjouterElementRelationCourante(std::vector<Cardinal>* Elements);

// ---- Designators of an article of a family's kind

// A Numero and a kind; serialised as the article's Ident in the kind's
// table (0 when it does not exist) then the kind; read back as the Numero
// of that Ident (0 when unknown).
class TNumeroEtGenreFamille : public TObjetSerialisable {
  GRD_CLASSE(TNumeroEtGenreFamille, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  Cardinal Numero = 0;
  Byte Genre = FAM_Aucun;
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
};

// An array of Numeros of one kind; serialised as the count, the array's
// two flags (always sorted, duplicates allowed), the kind, then each
// element's Ident. Read back into a new array with those flags, each
// element the Numero of its Ident (0 when unknown, still added).
class TTableauNumerosEtGenreFamille : public TObjetSerialisable {
  GRD_CLASSE(TTableauNumerosEtGenreFamille, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  void BeforeDestruction() override;
  TArrayOfNumero* Numeros = nullptr;  // owned
  Byte Genre = FAM_Aucun;
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
};

// The registered classes of the families' unit (once).
void InscrireTablesFamilles();

}  // namespace grd
