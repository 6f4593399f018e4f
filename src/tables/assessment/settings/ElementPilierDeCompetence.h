// The items of the competence pillars (ELEMENTPILIERDECOMPETENCE, file
// ".EPL"): one article per item of a pillar, with its rank in the pillar,
// a short code and the TEXTE article of its label. Items come from the
// national referential; every item of an existing pillar is built in. The
// table is of version 10.
//
// Stored record from 11.0.0 on: 38 bytes (Ident, pillar Ident, order, code
// of 10 units, label's TEXTE Ident); older bases: 28 bytes (the code an ANSI
// short string of 11, cut to 10). Keys: 1 Ident; 2 (pillar, order) unique;
// 3 (pillar, code).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/VerificationArticles.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeElementPilierDeCompetence {
  Cardinal Ident = 0;
  Cardinal Pilier = 0;
  Integer Ordre = 0;
  TypeChaineCourte<10> Code;
  Cardinal Libelle = 0;  // TEXTE Numero, 0 none
};

inline constexpr Integer TailleElementPilierDeCompetenceStockee = 38;
inline constexpr Integer TailleElementPilierDeCompetenceAvant11_0_0 = 28;

class TNetElementPilierDeCompetence;
using TBaseNetElementPilierDeCompetence =
    TNetTableEntite<TNetElementPilierDeCompetence, TypeElementPilierDeCompetence>;

class TNetElementPilierDeCompetence : public TBaseNetElementPilierDeCompetence {
  GRD_CLASSE_EN_LIGNE(TNetElementPilierDeCompetence, TBaseNetElementPilierDeCompetence)
 public:
  using TBaseNetElementPilierDeCompetence::TBaseNetElementPilierDeCompetence;
  static const TDeclarationTable& Declaration();
  // The lost pillar and the lost label, each reported with its whole text
  // and corrected by deleting the item.
  void Initialiser() override;
  // An item is built in while its pillar exists.
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The item of this base's pillar equivalent to the other base's item's
  // pillar, at the same order; -1 when either is missing.
  IPtr<IResultat> ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetElementPilierDeCompetenceAvant11_0_0, TNetElementPilierDeCompetence);

// A reference of a competence table checked against another table of the
// checked base; the report is Message followed by the description of the
// current article, as it stands. Supprimer: the correction deletes the
// article; otherwise it only marks the article settled.
class TVerificateurReferenceCompetence : public TVerificationArticle {
  GRD_CLASSE(TVerificateurReferenceCompetence, TVerificationArticle)
 public:
  using TVerificationArticle::TVerificationArticle;
  TVerificateurReferenceCompetence(Cardinal Decalage, std::string Table, std::string Message, bool ZeroPerdu,
                                   bool Supprimer, std::function<std::string()> Description);
  IPtr<IResultat> Controler(TOptionsVerificationArticle* Options) override;
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override;

 private:
  Cardinal Decalage = 0;
  std::string TableReferencee, Message;
  bool ZeroPerdu = false, Supprimer = false;
  std::function<std::string()> Description;
};

class TElementPilierDeCompetence : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetElementPilierDeCompetence::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeElementPilierDeCompetence& Article) {
    return TNetElementPilierDeCompetence::Lire(Numero, Article);
  }
  static void Initialiser(TypeElementPilierDeCompetence& Article) { Article = TypeElementPilierDeCompetence{}; }
  static Cardinal ChercherParPilierEtOrdre(Cardinal Pilier, Integer Ordre);
  static Cardinal ChercherParPilierEtOrdreDansBase(Integer IndexBase, Cardinal Pilier, Integer Ordre);
  static bool ExisteParPilierEtOrdre(Cardinal Pilier, Integer Ordre) {
    return ChercherParPilierEtOrdre(Pilier, Ordre) != 0;
  }
  static void ListerElementsDuPilier(Cardinal Pilier, std::vector<Cardinal>& Liste);
  static void Code(Cardinal Numero, std::string& Texte);
  // The label's text ("\r\n" made one blank when SansRetourLigne).
  static void Libelle(Cardinal Numero, bool SansRetourLigne, std::string& Texte);
  // The label alone without a code, else code, " - ", label.
  static void LibelleComplet(Cardinal Numero, bool SansRetourLigne, std::string& Texte);
  // The pillar "LANGFRANC" has an item of order 4.
  static bool ExisteQuatriemeElementLangueFrancaise();
};

struct TParametrageElementPilierDeCompetence {
  static constexpr const char* Separateur = " - ";
};

// What the items ask of tables built elsewhere: the text of a TEXTE
// article (empty), the pillar of a code (0), and the pillar of the current
// base equivalent to a pillar of the base of that index (0).
struct TPortsCompetences {
  std::function<std::string(Cardinal Texte)> LireTexte;
  std::function<Cardinal(const std::string& Code)> PilierDeCode;
  std::function<Cardinal(Integer IndexBaseAutre, Cardinal PilierAutre)> PilierEquivalent;
};
void DefinirPortsCompetences(TPortsCompetences Ports);
void EnregistrerCrochetsCompetences();
std::string LireTexteCompetence(Cardinal Texte);

std::vector<Cardinal> NumerosElementsDuPilier(Cardinal Pilier);
bool ElementPilierDeCompetenceExiste(Cardinal Numero);
void DescriptionElementPilierDeCompetenceCourant(std::string& Texte);

void InscrireTableElementPilierDeCompetence();

}  // namespace grd
