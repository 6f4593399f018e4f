// The meta-subjects (METAMATIERE, file ".MTM"): the national headings under
// which the subjects of the school are grouped for the brevet and the
// results ("FRANCAIS", "MATHEMATIQUES", "LV1" ...). A meta-subject carries
// the colour shown for its subjects, a long label and whether it may be
// deleted; the 30 built-in headings may not.
//
// Stored record from 11.0.0 on: 173 bytes, packed (Ident, label of 30
// units, long label of 50, Supprimable, colour); before 11.0.0: 92 bytes of
// ANSI short strings, aligned (TNetMetaMatiereAvant11_0_0); teacher-side
// bases before 11.0.0: 100 bytes, the same then the order and the selection
// (TNetMetaMatiereCarnelisAvant11_0_0). Keys: 1 Ident; 2 the label
// (unique, case ignored); 3 order then label.
//
// Ordre and Selectionnee are the user's display settings of the results
// history: never stored nor sent, changed in memory only (XiModifier).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeMetaMatiere {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Libelle;
  TypeChaineCourte<50> LibelleLong;
  Byte Supprimable = 0;  // 0: built-in
  Cardinal Couleur = 0;  // red in the low byte, then green, then blue
  Cardinal Ordre = 0;    // 0xFFFFFFFF: no order
  Byte Selectionnee = 0;
};

inline constexpr Integer TailleMetaMatiereStockee = 173;
inline constexpr Cardinal OrdreMetaMatiereAucun = 0xFFFFFFFFu;

// The built-in meta-subjects, in their order: label and long label.
struct TMetaMatiereIntegree {
  const char* Libelle;
  const char* LibelleLong;
};
inline constexpr Integer NombreMetaMatieresIntegrees = 30;
extern const TMetaMatiereIntegree MetaMatieresIntegrees[NombreMetaMatieresIntegrees];

class TNetMetaMatiere;
using TBaseNetMetaMatiere = TNetTableEntite<TNetMetaMatiere, TypeMetaMatiere>;

class TNetMetaMatiere : public TBaseNetMetaMatiere {
  GRD_CLASSE_EN_LIGNE(TNetMetaMatiere, TBaseNetMetaMatiere)
 public:
  using TBaseNetMetaMatiere::TBaseNetMetaMatiere;

  static const TDeclarationTable& Declaration();

  // The 30 built-ins in their order, each created (not deletable) through
  // the article gateway when no meta-subject has its label (trimmed, case
  // and accents ignored).
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The meta-subject of this base with the same label (a TArticleDansBase
  // given): its Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // "Les MetaMatiere sont différentes" when the two labels differ.
  void ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) override;
  // A teacher-side meta-subject: the local one of the same label, created
  // (with the source's long label and Supprimable) when missing; the pair
  // is recorded in the translator unless the creation failed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetMetaMatiereAvant11_0_0, TNetMetaMatiere);
GRD_LECTEUR_ANCIEN(TNetMetaMatiereCarnelisAvant11_0_0, TNetMetaMatiere);

// Class functions of the meta-subjects (current base unless "DansBase").
class TMetaMatiere : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeMetaMatiere& Article) { return TNetMetaMatiere::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeMetaMatiere& Article) {
    return TNetMetaMatiere::LireDansBase(Base, Numero, Article);
  }
  // The meta-subject at the lower bound of the label in key 2 when its
  // trimmed label equals Libelle's ignoring case and accents; else 0.
  static Cardinal ChercherParLibelle(std::string_view Libelle);
  static Cardinal ChercherParLibelleDansBase(Integer Base, std::string_view Libelle);
  static bool ExisteParLibelle(std::string_view Libelle) { return ChercherParLibelle(Libelle) != 0; }
  // Cleared, then Ordre none, Selectionnee 1, Supprimable 1, colour 0xFFFF.
  static void Initialiser(TypeMetaMatiere& Article);
  static bool EstArticleParDefaut(const TypeMetaMatiere& Article) { return Article.Supprimable == 0; }
  // A subject has this meta-subject.
  static bool EstUtiliseeParMatiere(Cardinal Numero);
  // The label matches "LV1", "LV2", built-in 30 or 29 (ChainesDifferentes).
  static bool EstLV1(Cardinal Numero);
  static bool EstLV2(Cardinal Numero);
  static bool EstHistoireDesArts(Cardinal Numero);
  static bool EstNiveauA2LangueRegionale(Cardinal Numero);
  static Cardinal NumeroHistoireDesArts();
  // The meta-subjects found by the labels of built-ins 7, 19 and 14, in
  // that order (0 for one that is absent).
  static void ListerSupportsHistoireDesArts(std::vector<Cardinal>& Liste);
};

void SauverPointeurMetaMatiere();
void RestaurerPointeurMetaMatiere();
void InitialiserArticleMetaMatiere(TypeMetaMatiere& Article);
// Key searches; the cursor stays on the article found.
bool AllerAIdentMetaMatiere(Cardinal Ident);
bool ChercherMetaMatiereParLibelle(std::string_view Libelle);
bool EstMetaMatiereExistante(Cardinal Numero);
std::string LibelleCourtMetaMatiereCourante();
std::string LibelleCourtMetaMatiere(Cardinal Numero);
// The long label; with AvecComplement, a long label "OPTION FACULTATIVE"
// is followed by a blank and the label.
std::string LibelleMetaMatiereCourante(bool AvecComplement);
Cardinal CouleurMetaMatiereCourante();
// A subject, a history record, an exam relation or an annual appreciation
// refers to the current meta-subject.
bool EstMetaMatiereCouranteUtilisee();
bool EstMetaMatiereCouranteNonSupprimable();
bool EstMetaMatiereNonSupprimable(Cardinal Numero);
// Every deletable, unused meta-subject deleted.
void SupprimerMetaMatieresInutilisees();
// Deletes the deletable meta-subjects of the selection after the user's
// confirmation; the selection then holds those deleted. True when
// confirmed.
bool SupprimerMetaMatieresAvecConfirmation(std::vector<Cardinal>& Selection);
// In-memory display settings of the current meta-subject.
bool DefinirOrdreMetaMatiereCourante(Cardinal Ordre);
bool DefinirSelectionMetaMatiereCourante(Byte Valeur);
bool AucunOrdreMetaMatiere();
bool OrdresMetaMatieresNuls();
// Walks key 3 comparing each order with the previous one (0 before the
// first); True at the first equality, stopping after an order "none".
bool OrdresMetaMatieresEnDouble();
void InitialiserOrdreMetaMatieres();
void InitialiserOrdreMetaMatieresParLibelle();
bool ExisteMetaMatiereSelectionnee();
void SelectionnerToutesMetaMatieres();
void InitialiserSelectionMetaMatieres();
// The post-load upgrade of a base of that stored version.
bool MettreAJourMetaMatieresApresLecture(const TypeVersion& VersionLue, bool EnConversion);

// Walks (the callback answering True stops them).
bool ParcourirMetaMatieres(const std::function<bool()>& Rappel);
// Key 3 from order De while the order is at most A (unsigned).
bool ParcourirMetaMatieresParOrdre(const std::function<bool()>& Rappel, Cardinal De, Cardinal A);

// Whether a table built later (history of results, exams, annual
// appreciations) refers to the meta-subject: set by those tables; until
// then none does.
using TUtilisationMetaMatiere = std::function<bool(Cardinal Numero)>;
void DefinirUtilisationMetaMatiere(TUtilisationMetaMatiere Utilisation);
void EnregistrerCrochetsMetaMatiere();

}  // namespace grd
