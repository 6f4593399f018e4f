// The student table (ELEVE, file ".ELE"): one article per student of the
// establishment, on the entity-table frame.
//
// Stored record from 11.0.0 on: 1201 bytes, packed, little-endian (the
// declaration in Eleve.cpp gives every offset). References are held as
// Numeros in memory and as Idents in the file; Coche (a tick set by
// screens) and Extrait (the working subset of students) exist in memory
// only: a record read from the file or received as a creation gets
// Extrait 1 and Coche 0, a received modification keeps this client's
// values.
//
// Keys: 1 Ident; 2 (Nom, Prenom, date of birth) unique; 3 (GEP number,
// RNE); 4 (Coche, Nom, Prenom); 5 (Extrait, Nom, Prenom); 6 national
// number; 7 Historique; 8 ENT login; 9 login; 10 SCONET identifier. The
// byte keys sort 1 before 0.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

class TTranslateurCle;

enum TypeGenreAnnee : Byte { IA_Precedente = 0, IA_Encours = 1 };
enum TypeNiveauASSR : Byte { ASSR_Aucun = 0, ASSR_Niveau1 = 1, ASSR_Niveau2 = 2, ASSR_Tous = 3 };
// Bits of one weekday of the weekly meal plan.
inline constexpr Byte BitRepasMidi = 1, BitRepasSoir = 2;

struct TypeInfoNaissance {
  double Date = 0;
  Cardinal NumeroLieu = 0;
  Cardinal NumeroPaysNat = 0;
  Byte Sexe = 0;  // 1: a girl
};

// The mobile number of a student: its dialling prefix and the number.
struct TypeTelephonePortable {
  TypeChaineCourte<20> Indicatif;
  TypeChaineCourte<20> Numero;
};

struct TypeInfoAnnee {
  Cardinal NumeroMEF = 0;
  Cardinal NumeroEtablissement = 0;
  Cardinal NumeroRegime = 0;
  Byte Redoublant = 0;
  Cardinal NumeroStatutEleve = 0;
  double DateDebutScolarite = 0;
  double DateFinScolarite = 0;
};

struct TypeInfoParents {
  Byte Orphelin = 0;
  Byte Pupille = 0;
};

struct TypeEleve {
  Cardinal Ident = 0;
  TypeChaineCourte<25> Nom;
  TypeChaineCourte<25> Prenom;
  TypeChaineCourte<25> Prenom2;
  TypeChaineCourte<25> Prenom3;
  TypeChaineCourte<13> NumeroNational;
  TypeInfoNaissance InfoNaissance;
  TypeChaineCourte<32> Adresse1;
  TypeChaineCourte<32> Adresse2;
  TypeChaineCourte<32> Adresse3;
  TypeChaineCourte<32> Adresse4;
  TypeChaineCourte<10> CodePostal;
  TypeChaineCourte<32> Ville;
  Cardinal NumeroPays = 0;
  TypeChaineCourte<60> Email;
  TypeTelephonePortable TelephonePortable;
  Byte SMSAutorise = 0;
  Byte OptionHistoireDesArts = 0;
  TypeInfoAnnee InfoAnnees[2];
  double DateEntreeEtablissement = 0;
  double DateSortieEtablissement = 0;
  Cardinal NumeroClasseAnneePrecedente = 0;
  Cardinal DernierEtablissement = 0;
  TypeInfoParents InfoParents;
  Integer NumEleveGEP = 0;
  Byte Coche = 0;    // memory only
  Byte Extrait = 1;  // memory only
  Byte Appel = 0;
  Byte Historique = 0;
  Cardinal NumeroExamenScolaire = 0;
  Byte OptionLangueRegionaleA2 = 0;
  Byte NiveauASSR = ASSR_Aucun;
  TypeChaineCourte<8> NumeroRNE;
  TypeLoginCrypte Login;
  TypeMotDePasseCrypte MotDePasse;
  Byte MasquerMDP = 0;
  TypeLoginCrypte LoginENT;
  TypeLoginCrypte LoginCAS;
  Byte RegimeHebdomadaire[7] = {};
  Byte TitulaireAFPS = 0;
  Cardinal NumeroDossierMedical = 0;
  Cardinal NumeroProvenance = 0;
  Cardinal NumeroMotifDeSortie = 0;
  Byte AdhesionTransport = 0;
  Integer IdentSconet = 0;
};

inline constexpr Integer TailleEleveStockee = 1201;

class TNetEleve;
using TBaseNetEleve = TNetTableEntite<TNetEleve, TypeEleve>;

class TNetEleve : public TBaseNetEleve {
  GRD_CLASSE_EN_LIGNE(TNetEleve, TBaseNetEleve)
 public:
  using TBaseNetEleve::TBaseNetEleve;

  static const TDeclarationTable& Declaration();

  // The declared fields; then, for a record read or created (kind 0),
  // Extrait 1 and Coche 0. A modification keeps both; a deletion converts
  // nothing.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;

  // Field by field comparison of a student of another base (both given as
  // TArticleDansBase): one error per difference, "Article1.<field> = <v1>
  // et Article2.<field> = <v2>", under "Différence repérée sur l'article
  // d'Ident = <I1> avec l'article d'ident = <I2> (<Nom> <Prenom>)"; nil when
  // equal. References by their Idents, Booleans as -1 / 0, dates as the
  // default date-and-time text; the level of road safety and the password
  // are named without their values; Appel, LoginCAS, Coche and Extrait are
  // not compared.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The student of this table's base whose Nom and Prenom are byte-identical
  // to those of the given article (a TArticleDansBase) and whose date of
  // birth is equal: its Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // The error text for a student of base 1 absent from base 2.
  static std::string TexteArticleIntrouvable(const TypeEleve& Article);

  // Import of a student of a teacher-side base: matched, never created
  // (key 2 with ChainesDifferentes on the names and the same date of
  // birth, else the national number, else the GEP number, else the
  // Ident); the pair is recorded in the translator. Any exception other
  // than EResultat becomes the error result.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // The Numero of the student of this table's base matching a teacher-side
  // article (0: none); the cursor is not moved.
  Cardinal ChercherEleveCarnelis(const TypeEleve& Carnelis) const;
};

// Every byte 0, then the scrambled empty logins and password, Extrait 1,
// Coche 0, the mobile prefix given (the base's SMS prefix, "+33" unless
// changed).
void InitialiserEleve(TypeEleve& Article, std::string_view IndicatifParDefaut = "+33");

// The students of the base whose former-student mark is set (the count the
// identity card shows); 0 without a student table.
Integer NombreAnciensEleves(IPortBase* Base);
// The same over a handle of the student table (0 for none).
Integer NombreAnciensElevesDe(grd::Xi<TypeEleve> X);

// Key routine of scrambled logins (ComparerChampsBrouilles on 68 bytes).
Integer ComparerChampsBrouillesCle(const void* A, const void* B, Integer Taille);

// Registers the people tables' classes and declarations.
void InitialiserModuleTablesPersonnes();

}  // namespace grd
