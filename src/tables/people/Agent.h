// The staff other than teachers (AGENT, file ".AGE"): head of
// establishment, educational adviser, social worker, supervisors, the
// discipline council, and the regional inspectors (the staff members whose
// function is the inspectors'). Each has a civility, a name, first names,
// a function (FONCTION), an article of contact details and web-space
// credentials (INFOSAGENT), an optional user of the user base, a staff
// authorisation profile and the right to give sanctions.
//
// Stored record from 11.0.0 on: 121 bytes (the authorisation profile
// unaligned at 117); bases of 9.x and 10.x: 72 bytes of ANSI short strings
// (a 10.x staff member gets a login from its name after reading); older
// bases: 36 bytes, a name and the sanction right only.
// Keys: 1 Ident; 2 Nom, Prenoms (unique); 3 Fonction, Nom, Prenoms
// (unique); 4 Utilisateur; 5 extracted first; 6 sanction right first, by
// function.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeAgent {
  Cardinal Ident = 0;
  Cardinal Civilite = 0;
  TypeChaineCourte<30> Nom;
  TypeChaineCourte<16> Prenoms;
  Cardinal Fonction = 0;
  Cardinal InfosAgent = 0;
  Cardinal Utilisateur = 0;  // in the user table of the user base
  Byte AutorisationSanction = 0;
  Cardinal Autorisation = 1;
  Byte Extrait = 1;  // memory only
};

inline constexpr Integer TailleAgentStockee = 121;
inline constexpr Integer TailleAgentAvant11_0_0 = 72;
inline constexpr Integer TailleAgentAvant9_0_0 = 36;

class TNetAgent;
using TBaseNetAgent = TNetTableEntite<TNetAgent, TypeAgent>;

class TNetAgent : public TBaseNetAgent {
  GRD_CLASSE_EN_LIGNE(TNetAgent, TBaseNetAgent)
 public:
  using TBaseNetAgent::TBaseNetAgent;
  static const TDeclarationTable& Declaration();

  // The user's Ident resolved in the user base; a stored Ident no user has
  // becomes 0 with "Utilisateur inexistant" (only while the user base
  // answers). Extrait 1 for a creation.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero, Byte Contexte) override;
  // The declared checkers, then the one of the contact article.
  void Initialiser() override;
  // The five built-in staff members, only in an empty table.
  void CreerArticlesParDefaut() override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;

 protected:
  // Whether this reader reports a user absent from the user base.
  virtual bool SignaleUtilisateurInexistant() const { return true; }
};

// Bases of 10.x: 72 bytes; each staff member read gets a login from its
// name on its contact article.
class TNetAgentAvant11_0_0 : public TNetAgent {
  GRD_CLASSE_EN_LIGNE(TNetAgentAvant11_0_0, TNetAgent)
 public:
  using TNetAgent::TNetAgent;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// Bases of 9.x: the same 72 bytes, no login made, no missing user reported.
class TNetAgentAvant10_0_0 : public TNetAgent {
  GRD_CLASSE_EN_LIGNE(TNetAgentAvant10_0_0, TNetAgent)
 public:
  using TNetAgent::TNetAgent;

 protected:
  bool SignaleUtilisateurInexistant() const override { return false; }
};

// Older bases: a name of up to 26 characters and the sanction right.
class TNetAgentAvant9_0_0 : public TNetAgent {
  GRD_CLASSE_EN_LIGNE(TNetAgentAvant9_0_0, TNetAgent)
 public:
  using TNetAgent::TNetAgent;

 protected:
  bool SignaleUtilisateurInexistant() const override { return false; }
};

class TAgent : public TClasseNonInstanciable {
 public:
  // Zero-filled, then Extrait 1 and the first authorisation profile.
  static void Initialiser(TypeAgent& Article);
  static bool Lire(Cardinal Numero, TypeAgent& Article) { return TNetAgent::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeAgent& Article) {
    return TNetAgent::LireDansBase(Base, Numero, Article);
  }
  // The staff member of that base with that function and exactly that
  // name and first names; 0 when none.
  static Cardinal ChercherEquivalentDansBase(Integer Base, const TypeAgent& Article);

  // ---- RoutinesAgent.cpp
  static bool Existe(Cardinal Numero) { return Numero && TNetAgent::Existe(Numero); }
  static bool LireArticle(Cardinal Numero, TypeAgent& Article) { return Lire(Numero, Article); }
  // Its function's name is the inspectors' one (text comparison); False
  // for an absent staff member.
  static bool EstInspecteur(Cardinal Numero);
  static bool NEstPasInspecteur(Cardinal Numero);
  static bool EstExtrait(Cardinal Numero);
  // The label of its authorisation profile; Texte unchanged when the staff
  // member is absent.
  static void LibelleAutorisation(Cardinal Numero, std::string& Texte);
  static std::vector<Cardinal> AgentsDeLAutorisation(Cardinal NumeroAutorisation);
  static std::vector<Cardinal> ListePersonnels();
  static std::vector<Cardinal> ListeInspecteurs();
  static std::vector<Cardinal> ListePersonnelsExtraits();
  // Key-3 order from the inspectors' function, stopping at the first staff
  // member of another function; only the extracted ones when asked.
  static std::vector<Cardinal> InspecteursParFonction(bool SeulementExtraits);
  static Integer NombrePersonnels();
  static Integer NombreInspecteurs();
};

// Client wrappers of the staff service (in-process gateway until the
// service exists): True on success; the forms without Numero act on the
// current staff member. A creation makes the new member current.
bool CreerAgent(std::string_view Nom, std::string_view Prenoms);
bool ModifierSurModeleAgentNumero(Cardinal Numero, const TypeAgent& Article);
bool ModifierFonctionAgent(Cardinal NumeroFonction);

// Staff members without a function and with empty first names whose name
// is a built-in staff name get the matching function.
void AffecterFonctionsParDefautAgents();
// Every staff member without a contact article gets one, with a login from
// its name and a generated password.
void CreerInfosAgentsManquants();
// The correction of a staff member without contact article: one made for
// the current staff member (login from its name, generated password);
// False when its creation failed.
bool CreerInfosAgentCourant();
// The post-load step: the functions when the base is converted, then the
// missing contact articles.
bool TraitementApresChargementAgents(IPortBase* Base);

// The user base as the staff table needs it: an Ident's Numero in the user
// table (0 when none) and back. Until the user base sets it, stored Idents
// are kept as they are.
struct TPortUtilisateursAgent {
  std::function<Cardinal(Cardinal Ident)> NumeroDIdent;
  std::function<Cardinal(Cardinal Numero)> IdentDeNumero;
};
void DefinirPortUtilisateursAgent(TPortUtilisateursAgent Port);

}  // namespace grd
