// The competences of the items of the competence pillars (COMPETENCE, file
// ".COP"): rank in the item, reference code, full label, identifier in the
// national referential (unique) and whether it is optional. The texts are
// managed strings: the record is stored field by field (Ident, item Ident,
// order, then each text as a byte count and UTF-8, then a byte). The table
// is of version 10.
//
// Older bases: 28 raw bytes (the code an ANSI short string of 11, kept
// whole; the label the TEXTE article at offset 24); the identifier and the
// optional flag come from the referential's correspondence of labels, and a
// label it does not know loses the competence ("ID INVALID <label>").
//
// Keys: 1 Ident; 2 (item, order) unique; 3 (item, code); 4 identifier
// unique. An empty table asks for the referential's import.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeCompetence {
  Cardinal Ident = 0;
  Cardinal ElementPilier = 0;
  Integer Ordre = 0;
  std::string Code;
  std::string Libelle;
  std::string Identifiant;
  Byte Optionnel = 0;
};

inline constexpr Integer TailleCompetenceAvant11_0_0 = 28;

class TNetCompetence;
using TBaseNetCompetence = TNetTableEntite<TNetCompetence, TypeCompetence>;

class TNetCompetence : public TBaseNetCompetence {
  GRD_CLASSE_EN_LIGNE(TNetCompetence, TBaseNetCompetence)
 public:
  using TBaseNetCompetence::TBaseNetCompetence;
  static const TDeclarationTable& Declaration();
  // The lost item reported ("Vérification Competence : Perte référence
  // ElementPilier "), the article marked settled.
  void Initialiser() override;
  // An empty table: the referential's import.
  void CreerArticlesParDefaut() override;
  // Built in while its item is.
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The competence of this base with the same identifier; -1 when none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) override;
};

// The reader of bases before 11.0.0.
class TNetCompetenceAvant11_0_0 : public TNetCompetence {
  GRD_CLASSE_EN_LIGNE(TNetCompetenceAvant11_0_0, TNetCompetence)
 public:
  using TNetCompetence::TNetCompetence;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

class TCompetence : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetCompetence::Existe(Numero); }
  static void Initialiser(TypeCompetence& Article) { Article = TypeCompetence{}; }
  static bool Lire(Cardinal Numero, TypeCompetence& Article) { return TNetCompetence::Lire(Numero, Article); }
  // The competence of exactly that identifier (case included); 0 when none.
  static Cardinal ChercherParIdentifiant(const std::string& Identifiant);
  static Cardinal ChercherParIdentifiantDansBase(Integer IndexBase, const std::string& Identifiant);
  static void ListerCompetencesDeLElement(Cardinal Element, std::vector<Cardinal>& Liste);
  static void ListerCompetencesDuPilier(Cardinal Pilier, std::vector<Cardinal>& Liste);
  static Integer NombreCompetencesDuPilier(Cardinal Pilier);
  static Cardinal Pilier(Cardinal Numero);
  static void Libelle(Cardinal Numero, bool SansRetourLigne, std::string& Texte);
  static void LibelleComplet(Cardinal Numero, bool SansRetourLigne, std::string& Texte);
};

// The referential: the identifier and the optional flag of a label of a
// base before 11.0.0 (False: an unknown label); the import an empty table
// asks for. Until set, every label is unknown and nothing is imported.
struct TPortsReferentielCompetences {
  std::function<bool(const std::string& Libelle, std::string& Identifiant, bool& Optionnel)> CorrespondanceVersion10;
  std::function<void()> ImporterReferentielCompetences;
};
void DefinirPortsReferentielCompetences(TPortsReferentielCompetences Ports);
void EnregistrerCrochetsReferentielCompetences();

std::vector<Cardinal> NumerosCompetencesDeLElement(Cardinal Element);
bool CompetenceExiste(Cardinal Numero);
void DescriptionCompetenceCourante(std::string& Texte);
bool CompetencesDifferentes(const TypeCompetence& A, const TypeCompetence& B);

void InscrireTableCompetence();

}  // namespace grd
