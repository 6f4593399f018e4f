// The employment situations a responsable points to (SITUATION, file
// ".SIT"), with a long and a short label and the one-character national
// code; and the extra telephone contacts of a student (TELEPHONEELEVE,
// file ".TEL"), numbered per student.
//
// SITUATION: 112 bytes from 11.0.0 on; 60 bytes before
// (TNetSituationAvant11_0_0); 52 bytes before 10.0.0, the short label first
// and no national code (TNetSituationAvant10_0_0). Keys: 1 Ident; 2
// LibelleLong unique (case ignored).
//
// TELEPHONEELEVE: 232 bytes from 11.0.0 on; 124 bytes before; 104 bytes
// before 10.0.0.0, without the mobile number. The student is required; a
// contact whose student is lost is deleted by the checker. Keys: 1 Ident;
// 2 (NumeroEleve, Ordre) unique.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeSituation {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<1> CodeSconet;
};

inline constexpr Integer TailleSituationStockee = 112;
inline constexpr Integer TailleSituationAvant11_0_0 = 60;
inline constexpr Integer TailleSituationAvant10_0_0 = 52;

class TNetSituation;
using TBaseNetSituation = TNetTableEntite<TNetSituation, TypeSituation>;

class TNetSituation : public TBaseNetSituation {
  GRD_CLASSE_EN_LIGNE(TNetSituation, TBaseNetSituation)
 public:
  using TBaseNetSituation::TBaseNetSituation;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetSituationAvant11_0_0, TNetSituation);
GRD_LECTEUR_ANCIEN(TNetSituationAvant10_0_0, TNetSituation);

void InitialiserSituation(TypeSituation& Article);
// The empty first item of the lists of situations.
Cardinal SituationVide();

struct TSituation {
  static void Initialiser(TypeSituation& Article) { InitialiserSituation(Article); }
  static bool Lire(Cardinal Numero, TypeSituation& Article) { return TNetSituation::Lire(Numero, Article); }
  // Empty when absent.
  static std::string Libelle(Cardinal Numero);
  // From the label's place in key 2, accepted when it does not differ
  // (trimmed, case and accents ignored); 0 otherwise.
  static Cardinal ChercherParLibelle(std::string_view LibelleLong);
};

struct TypeTelephoneEleve {
  Cardinal Ident = 0;
  Cardinal NumeroEleve = 0;
  Integer Ordre = 0;
  TypeChaineCourte<45> Nom;
  TypeChaineCourte<20> TelephoneDomicile;
  TypeChaineCourte<20> TelephoneBureau;
  TypeChaineCourte<20> TelephonePortable;
  Byte AutorisationSMSDomicile = 0;
  Byte AutorisationSMSBureau = 0;
};

inline constexpr Integer TailleTelephoneEleveStockee = 232;
inline constexpr Integer TailleTelephoneEleveAvant11_0_0 = 124;
inline constexpr Integer TailleTelephoneEleveAvant10_0_0_0 = 104;

class TNetTelephoneEleve;
using TBaseNetTelephoneEleve = TNetTableEntite<TNetTelephoneEleve, TypeTelephoneEleve>;

class TNetTelephoneEleve : public TBaseNetTelephoneEleve {
  GRD_CLASSE_EN_LIGNE(TNetTelephoneEleve, TBaseNetTelephoneEleve)
 public:
  using TBaseNetTelephoneEleve::TBaseNetTelephoneEleve;
  static const TDeclarationTable& Declaration();
};

GRD_LECTEUR_ANCIEN(TNetTelephoneEleveAvant11_0_0, TNetTelephoneEleve);
GRD_LECTEUR_ANCIEN(TNetTelephoneEleveAvant10_0_0_0, TNetTelephoneEleve);

void InitialiserTelephoneEleve(TypeTelephoneEleve& Article);

struct TTelephoneEleve {
  static void Initialiser(TypeTelephoneEleve& Article) { InitialiserTelephoneEleve(Article); }
  static bool Lire(Cardinal Numero, TypeTelephoneEleve& Article) { return TNetTelephoneEleve::Lire(Numero, Article); }
  // The contact of that student with that number; 0 when none.
  static Cardinal Chercher(Cardinal Eleve, Integer Ordre);
  // The student's contacts in the order of their numbers.
  static std::vector<Cardinal> Telephones(Cardinal Eleve);
};

}  // namespace grd
