// The countries (PAYS, file ".PAY"): code, name and nationality adjective,
// for nationalities and postal addresses. An empty table receives France
// ("100").
//
// Stored record from 11.0.0 on: 136 bytes, the memory record's layout; older
// bases: 72 bytes of ANSI short strings (TNetPaysAvant11_0_0). Keys: 1 Ident;
// 2 Nom unique; 3 Code; 4 Nationalite unique (case ignored in each).
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypePays {
  Cardinal Ident = 0;
  TypeChaineCourte<3> Code;
  TypeChaineCourte<30> Nom;
  TypeChaineCourte<30> Nationalite;
};

inline constexpr Integer TaillePaysStockee = 136;
inline constexpr Integer TaillePaysAvant11_0_0 = 72;

class TNetPays;
using TBaseNetPays = TNetTableEntite<TNetPays, TypePays>;

class TNetPays : public TBaseNetPays {
  GRD_CLASSE_EN_LIGNE(TNetPays, TBaseNetPays)
 public:
  using TBaseNetPays::TBaseNetPays;
  static const TDeclarationTable& Declaration();
  // France, "100", with its translated name and nationality; only in an
  // empty table.
  static void ArticlesIntegres(std::vector<TypePays>& Liste);
  static constexpr bool IntegresSeulementSiVide = true;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // A teacher-side country matched by its name (key 2), never created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetPaysAvant11_0_0, TNetPays);

// The uses of a country: a student's nationality, a student's address
// country, a responsable's country.
enum TypeUsagePays : Byte { UP_NationaliteEleve = 0, UP_PaysEleve = 1, UP_PaysResponsable = 2 };

// Who holds a country besides the students (the responsables, not built
// here); none set: nobody.
class IUsagesPaysResponsables {
 public:
  virtual ~IUsagesPaysResponsables() = default;
  virtual bool EstUtilise(Cardinal NumeroPays) = 0;
};
void DefinirUsagesPaysResponsables(IUsagesPaysResponsables* Usages);
bool UsagesPaysResponsablesDefinis();

void InitialiserPays(TypePays& Article);
Cardinal PaysVide();
// The set of uses (bits of TypeUsagePays) of the current country; True when
// not empty.
bool PaysCourantUtilise(Byte* Usages = nullptr);
bool ChercherPaysParIdent(Cardinal Ident);
std::string NomPaysCourant();
std::string NationalitePaysCourant();
// Empty for 0 or an absent country.
std::string NomPays(Cardinal Numero);
std::string NationalitePays(Cardinal Numero);
bool PaysExiste(Cardinal Numero);

struct TPays {
  // From the text's place in key 2 (names) or 4 (nationalities), accepted
  // when it does not differ (trimmed, case and accents ignored); 0 when none.
  static Cardinal ChercherParNom(std::string_view Nom);
  static Cardinal ChercherParNationalite(std::string_view Nationalite);
  static bool ExisteNom(std::string_view Nom) { return ChercherParNom(Nom) != 0; }
  static bool ExisteNationalite(std::string_view N) { return ChercherParNationalite(N) != 0; }
  static bool Lire(Cardinal Numero, TypePays& Article) { return TNetPays::Lire(Numero, Article); }
  // France's Numero when present, else nothing.
  static std::vector<Cardinal> NumerosParDefaut();
  // Its name is exactly the translated name of France.
  static bool EstParDefaut(const TypePays& Article);
  static std::string Nom(Cardinal Numero) { return NomPays(Numero); }
};

}  // namespace grd
