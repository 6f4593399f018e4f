// Referential checks of a table's articles. Each entity table registers,
// when it is initialised, one checker per rule its articles must satisfy
// (most often: a reference to another table designates an existing
// article). When the base is verified, each table runs its checkers over
// all its articles; depending on the options a failing article is only
// reported, or corrected (the reference reset, or the article deleted), and
// the run may stop at the first error.
//
// A checker derives from one of the correcting families below and gives
// its test (Controler) and, for the modifying family, how to mend the
// record (CorrigerArticle or PreparerCorrection). TVerificationArticles is
// the engine that runs them; the findings of a run end up as one error whose
// message lists them, one per line. Nothing here raises.
//
// Threads: checks run on the GUI thread, with the tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/NetXi.h"
#include "framework/Verifiable.h"

namespace grd {

// The options of one table's run, and the flags the checkers and the
// engine pass each other while it goes.
class TOptionsVerificationArticle : public TOptionsVerification {
  GRD_CLASSE(TOptionsVerificationArticle, TOptionsVerification)
 public:
  // Counter 0, both continue flags set, done flag clear.
  TOptionsVerificationArticle(TypeGenreVerification Niveau, TypeOptionsVerification Options);

  Integer NombreCorrections = 0;  // corrections made on the current article
  bool Continuer = true;          // the current checker goes on with the current article
  bool ArticleSuivant = true;     // the run goes on with the next article
  bool Fait = false;              // the current article needs no further checker

  bool Avec(TypeOptionVerification Option) const { return (Options >> Option) & 1u; }
};

// Asked before each article: True skips it (Numero: the article; Xi: the
// table's handle, on that article).
using TFiltreVerification = std::function<bool(Cardinal Numero, TPoigneeXi Xi)>;

// One checker of one table. Here: reports only.
class TVerificationArticle : public TCustomVerifiable {
  GRD_CLASSE(TVerificationArticle, TCustomVerifiable)
 public:
  // Correction is allowed at both levels; the checker is active.
  explicit TVerificationArticle(TFiltreVerification Filtre = {});

  // The test of the table's current article: an error, or none.
  virtual IPtr<IResultat> Controler(TOptionsVerificationArticle* Options);
  // Here: clears the continue flag (one report per article), no error.
  virtual IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options);
  // Deletes the current article: "Suppression article effectuée" or
  // "Suppression article impossible" (refused, or an exception).
  virtual IPtr<IResultat> CorrigerParSuppression();
  // Writes Article over the current article: "Modification article
  // effectuée" or "Modification article impossible".
  virtual IPtr<IResultat> CorrigerParModification(const void* Article);

  // "<Texte> (Table <class of the table> ArticleNumero <n>)"; n is the
  // table's current article when Numero is 0.
  IPtr<IResultat> CreerErreur(const std::string& Texte, Cardinal Numero = 0);

  TNetXi* GetTable() const { return Table; }
  void SetTable(TNetXi* Valeur) { Table = Valeur; }
  // The base of the checked table.
  IPortBase* Base() const { return Table ? Table->GetBase() : nullptr; }
  const TFiltreVerification& GetFiltre() const { return Filtre; }

 protected:
  TNetXi* Table = nullptr;  // weak: the table owns its checkers
  TFiltreVerification Filtre;
};

// Corrects by deleting the failing article.
class TVerificationArticleCorrectionSuppression : public TVerificationArticle {
  GRD_CLASSE(TVerificationArticleCorrectionSuppression, TVerificationArticle)
 public:
  using TVerificationArticle::TVerificationArticle;
  // CorrigerParSuppression, then the done flag.
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override;
};

// Corrects by changing the failing article when PreparerCorrection can
// mend a copy of it, by deleting it otherwise.
class TVerificationArticleCorrectionModificationAvecNumero : public TVerificationArticle {
  GRD_CLASSE(TVerificationArticleCorrectionModificationAvecNumero, TVerificationArticle)
 public:
  using TVerificationArticle::TVerificationArticle;
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override;
  // Mends Copie, the current record's copy of article Numero; False when it
  // cannot be mended (the article is then deleted).
  virtual bool PreparerCorrection(void* Copie, Cardinal Numero) = 0;
};

// Corrects by changing the failing article as CorrigerArticle says.
class TVerificationArticleCorrectionModification : public TVerificationArticleCorrectionModificationAvecNumero {
  GRD_CLASSE(TVerificationArticleCorrectionModification, TVerificationArticleCorrectionModificationAvecNumero)
 public:
  using TVerificationArticleCorrectionModificationAvecNumero::TVerificationArticleCorrectionModificationAvecNumero;
  // CorrigerArticle(Copie), True.
  bool PreparerCorrection(void* Copie, Cardinal Numero) override;
  // Changes the copy, typically resetting the bad reference to 0.
  virtual void CorrigerArticle(void* Copie) = 0;
};

// The check engine (class operations only).
class TVerificationArticles : public TClasseNonInstanciable {
 public:
  // One table's run over the article numbers Numeros, in order. The effective
  // options are those requested that the table's own checks enable at the
  // requested level; none: nothing happens. The findings are added to
  // Erreur (a new error, or appended to its message after a line break).
  static void Verifier(TOptionsVerification* Options, const std::vector<TVerificationArticle*>& Verifications,
                       TErreur*& Erreur, const TCardinalDynArray& Numeros, TNetXi& Table);
  // One checker on the table's current article; findings appended to Texte.
  static void VerifierArticle(TOptionsVerificationArticle& Options, TVerificationArticle& Verification,
                              std::string& Texte);
  // Texte, a CR LF when it is not empty, then Ajout.
  static void AjouterTexte(std::string& Texte, const std::string& Ajout);
};

}  // namespace grd
