// The civilities (CIVILITE, file ".CIV"): the forms of address the people
// records point to. Built-in: the blank civility and four translated texts,
// each created when no civility of that text exists (case, accents and
// surrounding blanks ignored); the four texts cannot be deleted.
//
// Stored record from 11.0.0 on: 46 bytes; older bases: 28 bytes
// (TNetCiviliteAvant11_0_0). Keys: 1 Ident; 2 Nom unique (case ignored).
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeCivilite {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Nom;
};

inline constexpr Integer TailleCiviliteStockee = 46;
inline constexpr Integer TailleCiviliteAvant11_0_0 = 28;

class TNetCivilite;
using TBaseNetCivilite = TNetTableEntite<TNetCivilite, TypeCivilite>;

class TNetCivilite : public TBaseNetCivilite {
  GRD_CLASSE_EN_LIGNE(TNetCivilite, TBaseNetCivilite)
 public:
  using TBaseNetCivilite::TBaseNetCivilite;
  static const TDeclarationTable& Declaration();
  // " ", then the translated Monsieur, Mademoiselle, Madame, M. et Mme.
  static void ArticlesIntegres(std::vector<TypeCivilite>& Liste);
  static bool ArticleIntegrePresent(grd::Xi<TypeCivilite> X, const TypeCivilite& Article);
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The civility of this base whose text does not differ from the other
  // one's (trimmed, case and accents ignored).
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A teacher-side civility matched by its text (key 2), never created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetCiviliteAvant11_0_0, TNetCivilite);

void InitialiserCivilite(TypeCivilite& Article);
Cardinal CiviliteParDefaut();
bool EstCiviliteCouranteParDefaut();
// True when bit 0 of Options is set and the current civility is built-in.
bool CiviliteCouranteProtegee(Byte Options);
bool CiviliteCouranteProtegeeToujours();
bool CiviliteCouranteNonSupprimable();
bool ChercherCiviliteParIdent(Cardinal Ident);
std::string NomCiviliteCourante();
// Empty when absent; the cursor is not moved.
std::string NomCivilite(Cardinal NumeroCivilite);
bool CiviliteExiste(Cardinal NumeroCivilite);
// The civility exists and its text is exactly one of the couple forms.
bool EstCiviliteDeCouple(Cardinal NumeroCivilite);

struct TCivilite {
  // Its text holds the translated Monsieur and the translated Madame, or
  // the translated "M. Mme" form.
  static bool EstCouple(Cardinal Numero);
  // Its text is exactly one of the four translated built-in texts.
  static bool EstParDefaut(const TypeCivilite& Article);
  // The civility found from the text's place in key 2 does not differ from
  // it (trimmed, case and accents ignored).
  static bool Existe(std::string_view Nom) { return ChercherParNom(Nom) != 0; }
  // Its Numero; 0 when none or when Nom is empty.
  static Cardinal ChercherParNom(std::string_view Nom);
  static Cardinal ChercherParNomDansBase(Integer IndexBase, std::string_view Nom);
  static bool Lire(Cardinal Numero, TypeCivilite& Article) { return TNetCivilite::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeCivilite& Article) {
    return TNetCivilite::LireDansBase(IndexBase, Numero, Article);
  }
};

}  // namespace grd
