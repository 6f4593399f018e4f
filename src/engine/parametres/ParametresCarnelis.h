// The teacher-side section ("CARNELIS") of a base of the teacher-side marks
// product: what a teacher's base remembers of the school base it was made
// from. For eleven tables, the last Ident the base of origin had given, and
// the images of the articles of origin the teacher deleted, so that the
// deletions can be replayed on the school base when the teacher's file
// comes back. It is not one of the thirteen sections of every base: the
// base's teacher-side companion creates it and adds it to the sections;
// the block writes it last and reads it last for such a base.
//
// Hook set at start-up: the deletion of an article through its entity's
// business service (default: none, so a replay stops with an error and the
// images stay).
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parametres/ParametresBase.h"

namespace grd {

class TCompteurIdentBaseDOrigine;
class TArticlesSupprimes;

// The eleven tables, in the order deletions are replayed.
extern const std::array<std::string_view, 11> TablesCarnelis;

class TParametresCarnelis : public TParametresBase {
  GRD_CLASSE(TParametresCarnelis, TParametresBase)
 public:
  explicit TParametresCarnelis(TNetBase* Base);
  ~TParametresCarnelis() override;

  // Empties the counters and the images.
  void ValeursParDefaut() override;
  // The code, a canary, the counters and the images (each framed: class
  // name then content), the flag, the export date, a canary.
  void Ecrire(IFormatter& Formatter) override;
  // The same for a base of 11.0.0.0 and later; for an earlier one, the
  // counters of the eleven tables from the earlier table information that
  // the base reads (nothing when it cannot).
  void Lire(IFormatter& Formatter) override;
  // The section receives no commands.
  void AppliquerModification(Integer, TDictionnaireParametres&) override {}

  // Called by the deletion of an article of the eleven tables: its image is
  // kept when the article came from the base of origin (Ident not above
  // the origin's counter).
  void MemoriserSuppression(const std::string& NomTable, Cardinal Numero);
  // Deletes in Base, table by table in the order above and image by image
  // in the order kept, each article still there, through the deletion hook.
  // An error passes to the caller; the images stay.
  void RejouerSuppressions(TNetBase& Base);
  // A table event of the base: before the deletion of an article of a
  // table, the image kept for its Ident is taken out (one image per Ident).
  void TraiterEvenementTable(TNetBase& Base, const std::vector<std::string>& Chemin);

  TCompteurIdentBaseDOrigine& CompteursOrigine() { return *FCompteurs; }
  TArticlesSupprimes& ArticlesSupprimes() { return *FArticles; }
  bool Indicateur() const { return FIndicateur; }
  void DefinirIndicateur(bool V) { FIndicateur = V; }
  TDateTime DateExport() const { return FDateExport; }
  void DefinirDateExport(TDateTime V) { FDateExport = V; }

 private:
  TCompteurIdentBaseDOrigine* FCompteurs = nullptr;  // owned
  TArticlesSupprimes* FArticles = nullptr;           // owned
  bool FIndicateur = false;
  TDateTime FDateExport = 0;
};

// Follows the table events of a base for the section: Abonner makes every
// table of the base followed and keeps the base; the program's hub hands
// each path to TraiterEvenementTable; Desabonner forgets the base.
struct TSuiviSuppressionsCarnelis {
  TParametresCarnelis* Section = nullptr;
  TNetBase* Base = nullptr;
  void Recevoir(const std::vector<std::string>& Chemin) {
    if (Section && Base) Section->TraiterEvenementTable(*Base, Chemin);
  }
};
void Abonner(TSuiviSuppressionsCarnelis& Suivi, TNetBase& Base);
void Desabonner(TSuiviSuppressionsCarnelis& Suivi, TNetBase& Base);

// What an earlier teacher-side base gives its section: the last Ident of
// each table, from its earlier table information read twice.
class IBaseCarnelisAncienne {
 public:
  virtual ~IBaseCarnelisAncienne() = default;
  virtual std::map<std::string, Cardinal> LireDerniersIdentsAnciens(IFormatter& Formatter) = 0;
};

// Deletes an article of a table of the base through its entity's service.
using TSuppressionArticleCarnelis = std::function<void(TNetBase& Base, std::string_view NomTable, Cardinal Numero)>;
void DefinirSuppressionArticleCarnelis(TSuppressionArticleCarnelis Hook);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresCarnelis();

}  // namespace grd
