// The professions of responsables (PROFESSION, file ".PON"), the kinship
// links between a student and a responsable (LIENPARENTE, file ".LPA") and
// the pairs of a profession and an employment situation
// (RELATIONPROFESSIONSITUATION, file ".RPN"); the three tables are of
// version 10.0.0.0. No built-in articles, no checkers.
//
// PROFESSION: 114 bytes from 11.0.0 on, 60 before; LIENPARENTE: 112 and 60;
// keys 1 Ident, 2 LibelleLong unique (case ignored). The relations: 12 bytes
// in every version, both references required; keys 1 Ident, 2 (profession,
// situation) unique, 3 (situation, profession) unique.
//
// A profession or a situation named by a relation is not deleted until
// the compound deletion (the relations deleted, the responsables' field
// cleared) is set by the business services.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeProfession {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<2> CodeSconet;
};

struct TypeLienParente {
  Cardinal Ident = 0;
  TypeChaineCourte<40> LibelleLong;
  TypeChaineCourte<10> LibelleCourt;
  TypeChaineCourte<1> CodeSconet;
};

struct TypeRelationProfessionSituation {
  Cardinal Ident = 0;
  Cardinal NumeroProfession = 0;
  Cardinal NumeroSituation = 0;
};

inline constexpr Integer TailleProfessionStockee = 114;
inline constexpr Integer TailleLienParenteStockee = 112;
inline constexpr Integer TailleProfessionAvant11_0_0 = 60;
inline constexpr Integer TailleRelationProfessionSituationStockee = 12;

class TNetProfession;
using TBaseNetProfession = TNetTableEntite<TNetProfession, TypeProfession>;
class TNetProfession : public TBaseNetProfession {
  GRD_CLASSE_EN_LIGNE(TNetProfession, TBaseNetProfession)
 public:
  using TBaseNetProfession::TBaseNetProfession;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetProfessionAvant11_0_0, TNetProfession);

class TNetLienParente;
using TBaseNetLienParente = TNetTableEntite<TNetLienParente, TypeLienParente>;
class TNetLienParente : public TBaseNetLienParente {
  GRD_CLASSE_EN_LIGNE(TNetLienParente, TBaseNetLienParente)
 public:
  using TBaseNetLienParente::TBaseNetLienParente;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetLienParenteAvant11_0_0, TNetLienParente);

class TNetRelationProfessionSituation;
using TBaseNetRelationProfessionSituation =
    TNetTableEntite<TNetRelationProfessionSituation, TypeRelationProfessionSituation>;
class TNetRelationProfessionSituation : public TBaseNetRelationProfessionSituation {
  GRD_CLASSE_EN_LIGNE(TNetRelationProfessionSituation, TBaseNetRelationProfessionSituation)
 public:
  using TBaseNetRelationProfessionSituation::TBaseNetRelationProfessionSituation;
  static const TDeclarationTable& Declaration();
};
GRD_LECTEUR_ANCIEN(TNetRelationProfessionSituationAvant11_0_0, TNetRelationProfessionSituation);

void InitialiserProfession(TypeProfession& Article);
void InitialiserLienParente(TypeLienParente& Article);
void InitialiserRelationProfessionSituation(TypeRelationProfessionSituation& Article);
Cardinal ProfessionVide();
Cardinal LienParenteVide();
// No use of the current article is reported at this level.
bool ProfessionCourantUtilisee();
bool LienParenteCourantUtilisee();

// The current relation becomes the pair's; True when it exists.
bool ChercherRelationProfessionSituation(Cardinal NumeroSituation, Cardinal NumeroProfession);
// The same, the cursor kept.
bool RelationProfessionSituationExiste(Cardinal NumeroProfession, Cardinal NumeroSituation);
// The relations of a profession (key 2 order) / of a situation (key 3).
std::vector<Cardinal> RelationsDeProfession(Cardinal NumeroProfession);
std::vector<Cardinal> RelationsDeSituation(Cardinal NumeroSituation);
// The situations of a profession / the professions of a situation, in the
// order of their Numeros.
std::vector<Cardinal> SituationsDeProfession(Cardinal NumeroProfession);
std::vector<Cardinal> ProfessionsDeSituation(Cardinal NumeroSituation);

struct TProfession {
  static void Initialiser(TypeProfession& Article) { InitialiserProfession(Article); }
  static bool Lire(Cardinal Numero, TypeProfession& Article) { return TNetProfession::Lire(Numero, Article); }
  // From the label's place in key 2, accepted when it does not differ
  // (trimmed, case and accents ignored); 0 otherwise; the cursor kept.
  static Cardinal ChercherParLibelleLong(std::string_view LibelleLong);
  static std::string LibelleLong(Cardinal Numero);
};

struct TLienParente {
  static void Initialiser(TypeLienParente& Article) { InitialiserLienParente(Article); }
  static bool Lire(Cardinal Numero, TypeLienParente& Article) { return TNetLienParente::Lire(Numero, Article); }
  static Cardinal ChercherParLibelleLong(std::string_view LibelleLong);
  static std::string LibelleLong(Cardinal Numero);
  static bool Existe(Cardinal Numero) { return TNetLienParente::Existe(Numero); }
};

struct TRelationProfessionSituation {
  static void Initialiser(TypeRelationProfessionSituation& A) { InitialiserRelationProfessionSituation(A); }
  // The relation of the pair; 0 when none; the cursor kept.
  static Cardinal Chercher(Cardinal NumeroProfession, Cardinal NumeroSituation);
};

// The deletion of a profession or of a situation. The business services
// set the compound deletion (its relations deleted and the responsables'
// field cleared, then the article); until then the deletion is refused
// while a relation names the article, and otherwise goes through the
// article gateway. False: refused or failed.
using TSuppressionComposee = std::function<bool(Cardinal Numero)>;
void DefinirSuppressionsComposees(TSuppressionComposee Profession, TSuppressionComposee Situation);
class TNetSituation;
bool SupprimerProfession(TNetProfession& Table, Cardinal NumeroProfession);
bool SupprimerSituation(TNetSituation& Table, Cardinal NumeroSituation);
bool SuppressionsComposeesDefinies();

}  // namespace grd
