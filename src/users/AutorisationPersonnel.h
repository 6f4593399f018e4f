// The staff authorisation profiles: each staff member points to one profile,
// which says for the desktop client and for the web space whether staff of
// that profile may work that way and which attendance, mail and news rights
// they then hold. Table "AUTORISATIONPERSONNEL" (".NEL"), one stored layout
// of 90 bytes; key 2 the label, unique, case ignored. A new base holds one
// profile "Profil 1", which may not be deleted.
#pragma once

#include <array>
#include <string>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

using TypeModeConnectionPersonnel = Byte;
inline constexpr TypeModeConnectionPersonnel MCP_Gradalis = 0;
inline constexpr TypeModeConnectionPersonnel MCP_Net = 1;

// Twelve one-byte Booleans per connection mode, in their stored order.
struct TypeAutorisationModePersonnel {
  Byte SaisieAutorisee = 0;
  Byte AutoriserSaisieAbsence = 0;
  Byte ModifierMotifs = 0;
  Byte ModifierAbsencesRepas = 0;
  Byte ModifierAbsencesInternat = 0;
  Byte AutoriserSaisie_FeuilleAppel = 0;
  Byte SaisieSimplifiee = 0;
  Byte AutoriserEnvoiCourrier = 0;
  Byte AutoriserEnvoiSMS = 0;
  Byte ConsulterActualites = 0;
  Byte ConsulterAgenda = 0;
  Byte ConsulterMenus = 0;
};
static_assert(sizeof(TypeAutorisationModePersonnel) == 12);

using TypeLibelleAutorisationPersonnel = TypeChaineCourte<30>;
using TypeModesAutorisationPersonnel = std::array<TypeAutorisationModePersonnel, 2>;

struct TypeAutorisationPersonnel {
  Cardinal Ident = 0;
  TypeLibelleAutorisationPersonnel Libelle;
  TypeModesAutorisationPersonnel Modes{};
};

inline constexpr Integer TailleAutorisationPersonnelStockee = 90;

class TNetAutorisationPersonnel;
using TBaseNetAutorisationPersonnel = TNetTableEntite<TNetAutorisationPersonnel, TypeAutorisationPersonnel>;

class TNetAutorisationPersonnel : public TBaseNetAutorisationPersonnel {
  GRD_CLASSE_EN_LIGNE(TNetAutorisationPersonnel, TBaseNetAutorisationPersonnel)
 public:
  using TBaseNetAutorisationPersonnel::TBaseNetAutorisationPersonnel;
  static const TDeclarationTable& Declaration();
  // "Profil 1" with its default rights.
  static void ArticlesIntegres(std::vector<TypeAutorisationPersonnel>& Liste);
  // Found by its exact label, as the default test is.
  static bool ArticleIntegrePresent(grd::Xi<TypeAutorisationPersonnel> X, const TypeAutorisationPersonnel& Article);
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // Only the labels are compared, byte for byte.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

struct TAutorisationPersonnel {
  static bool Existe(Cardinal Numero) { return TNetAutorisationPersonnel::Existe(Numero); }
  // A zeroed record when absent.
  static void Lire(Cardinal Numero, TypeAutorisationPersonnel& Article);
  static bool LireSiExiste(Cardinal Numero, TypeAutorisationPersonnel& Article);
  static void LireDansBase(Integer Base, Cardinal Numero, TypeAutorisationPersonnel& Article);
  // The first profile of that base at or after the label in key 2, when
  // its label is byte-identical; 0 when none.
  static Cardinal ChercherEquivalent(Integer Base, const TypeAutorisationPersonnel& Article);
  static void Initialiser(TypeAutorisationPersonnel& Article);
  static void DroitsParDefaut(TypeModesAutorisationPersonnel& Modes, TypeModeConnectionPersonnel Mode);
  // The label is exactly "Profil 1".
  static bool EstParDefaut(const TypeAutorisationPersonnel& Article);
  static bool EstProfilParDefaut(Cardinal Numero);
  // Some staff member points to it.
  static bool EstUtilise(Cardinal Numero);
  // May not be deleted: built in, or used.
  static bool EstProtege(Cardinal Numero);
  static void Libelle(Cardinal Numero, std::string& Texte);
  // None of the entry, roll call, mail, SMS, news, agenda and menus rights.
  static bool AucunAccesMode(Cardinal Numero, TypeModeConnectionPersonnel Mode);

  // The staff member's right in the desktop client's block; false without
  // a profile.
  static bool AutoriserSaisieAbsence(Cardinal Agent);
  static bool ModifierMotifs(Cardinal Agent);
  static bool ModifierAbsencesRepas(Cardinal Agent);
  static bool ModifierAbsencesInternat(Cardinal Agent);
  static bool AutoriserSaisie_FeuilleAppel(Cardinal Agent);
  static bool SaisieSimplifiee(Cardinal Agent);
  static bool AutoriserEnvoiCourrier(Cardinal Agent);
  static bool AutoriserEnvoiSMS(Cardinal Agent);
  static bool ConsulterActualites(Cardinal Agent);
  static bool ConsulterAgenda(Cardinal Agent);
  static bool ConsulterMenus(Cardinal Agent);
};

}  // namespace grd
