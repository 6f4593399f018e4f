// The competence pillars (PILIERDECOMPETENCE, file ".PIL"): the pillars of
// the national competence referential, known by fixed codes ("LANGFRANC",
// "LVE-A2", "MATH", "INFCOM", "HUMAN", "CIVIQ", "AUTOINI") and the two
// computing certificates whose codes are the translated texts "B2I Collège"
// and "B2I Lycée". Every pillar counts as built in; none is created by the
// table. The table is of version 10.
//
// Stored record from 11.0.0 on: 544 bytes (Ident, code of 11 units, label of
// 255 units, rank); older bases: 272 bytes (ANSI code of 10, ANSI label of
// 255, one byte of padding, no rank: the rank is given from the code). Keys:
// 1 Ident; 2 code unique; 3 (code, label); 4 rank.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypePilierDeCompetence {
  Cardinal Ident = 0;
  TypeChaineCourte<11> Code;
  TypeChaineCourte<255> Libelle;
  Integer Ordre = 0;
};

inline constexpr Integer TaillePilierDeCompetenceStockee = 544;
inline constexpr Integer TaillePilierDeCompetenceAvant11_0_0 = 272;

enum TypeEvaluationCompetence : Byte {
  TEC_NonRempli = 0,
  TEC_Acquis = 1,
  TEC_NonAcquis = 2,
  TEC_Absent = 3,
  TEC_NonEvalue = 4
};

class TNetPilierDeCompetence;
using TBaseNetPilierDeCompetence = TNetTableEntite<TNetPilierDeCompetence, TypePilierDeCompetence>;

class TNetPilierDeCompetence : public TBaseNetPilierDeCompetence {
  GRD_CLASSE_EN_LIGNE(TNetPilierDeCompetence, TBaseNetPilierDeCompetence)
 public:
  using TBaseNetPilierDeCompetence::TBaseNetPilierDeCompetence;
  static const TDeclarationTable& Declaration();
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The pillar of this base with the other base's pillar's code; -1 when none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) override;
};

// Older bases: the code decides the rank and may be rewritten (the two
// computing certificates get their translated codes).
class TNetPilierDeCompetenceAvant11_0_0 : public TNetPilierDeCompetence {
  GRD_CLASSE_EN_LIGNE(TNetPilierDeCompetenceAvant11_0_0, TNetPilierDeCompetence)
 public:
  using TNetPilierDeCompetence::TNetPilierDeCompetence;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

class TPilierDeCompetence : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetPilierDeCompetence::Existe(Numero); }
  static bool EstValide(Cardinal Numero) {
    TypePilierDeCompetence A;
    return Existe(Numero) && Lire(Numero, A);
  }
  // False and a zeroed record when absent.
  static bool Lire(Cardinal Numero, TypePilierDeCompetence& Article);
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypePilierDeCompetence& Article);
  static void Initialiser(TypePilierDeCompetence& Article) { Article = TypePilierDeCompetence{}; }
  // Only the first pillar at or after the code in code order is examined:
  // its Numero when the codes match ignoring case, accents and surrounding
  // blanks, else 0.
  static Cardinal NumeroDeCode(const std::string& Code);
  static Cardinal NumeroDeCodeDansBase(Integer IndexBase, const std::string& Code);
  static Cardinal NumeroDOrdre(Integer Ordre);
  // The pillars of positive rank, in increasing rank.
  static void ListerPiliersOrdonnes(std::vector<Cardinal>& Tableau);
  // In code order, the pillars whose code is exactly that of a B2I pillar.
  static void ListerPiliersB2I(std::vector<Cardinal>& Liste);
  static std::string Code(Cardinal Numero);
  static std::string LibelleStocke(Cardinal Numero);
  // The code, or the fixed short label of one of the seven competences.
  static std::string Libelle(Cardinal Numero);
  // The stored label, or the fixed attestation label of a competence.
  static std::string LibelleAttestation(Cardinal Numero);
  static std::string LibellesListe(const std::vector<Cardinal>& Liste);
  // 0..6 the seven competences, 7 any other pillar or none.
  static Integer Genre(Cardinal Numero);
  static std::string LibelleGenre(Integer Genre);
};

class TParametragePilierDeCompetence : public TClasseNonInstanciable {
 public:
  static std::string CodeB2ICollege();
  static std::string CodeB2ILycee();
  static Cardinal PilierB2ICollege();
  static Cardinal PilierB2ILycee();
  static Cardinal PilierLVEA2() { return TPilierDeCompetence::NumeroDeCode("LVE-A2"); }
  static Cardinal PilierLangueFrancaise() { return TPilierDeCompetence::NumeroDeCode("LANGFRANC"); }
  static Cardinal PilierMathematiques() { return TPilierDeCompetence::NumeroDeCode("MATH"); }
  static Cardinal PilierInformatique() { return TPilierDeCompetence::NumeroDeCode("INFCOM"); }
  static Cardinal PilierCultureHumaniste() { return TPilierDeCompetence::NumeroDeCode("HUMAN"); }
  static Cardinal PilierCivique() { return TPilierDeCompetence::NumeroDeCode("CIVIQ"); }
  static Cardinal PilierAutonomie() { return TPilierDeCompetence::NumeroDeCode("AUTOINI"); }
  static bool EstPilierB2ICollege(Cardinal P) { return P && P == PilierB2ICollege(); }
  static bool EstPilierB2ILycee(Cardinal P) { return P && P == PilierB2ILycee(); }
  static bool EstPilierB2I(Cardinal P) { return EstPilierB2ICollege(P) || EstPilierB2ILycee(P); }
  static bool EstPilierLVEA2(Cardinal P) { return P && P == PilierLVEA2(); }
  static bool EstPilierLangueFrancaise(Cardinal P) { return P && P == PilierLangueFrancaise(); }
  static bool EstPilierMathematiques(Cardinal P) { return P && P == PilierMathematiques(); }
  static bool EstPilierInformatique(Cardinal P) { return P && P == PilierInformatique(); }
  static bool EstPilierCultureHumaniste(Cardinal P) { return P && P == PilierCultureHumaniste(); }
  static bool EstPilierCivique(Cardinal P) { return P && P == PilierCivique(); }
  static bool EstPilierAutonomie(Cardinal P) { return P && P == PilierAutonomie(); }
  // 0 collège B2I, 1 lycée B2I, 2 any other.
  static Integer GenreB2I(Cardinal P);
  // The pillars a class of such a level gets, each only when it exists.
  static std::vector<Cardinal> PiliersCollege();
  static std::vector<Cardinal> PiliersSeconde();
  static std::vector<Cardinal> PiliersPremiere() { return PiliersSeconde(); }
  static std::vector<Cardinal> PiliersTerminale() { return PiliersSeconde(); }
  static bool AvecValidePar(Cardinal P) { return EstPilierB2I(P); }
  static bool AvecDateValidation(Cardinal P) { return EstPilierB2I(P); }
  // Bit masks of evaluation values.
  static Cardinal EvaluationsProposees(Cardinal P) { return EstPilierB2I(P) ? 30u : 14u; }
  static Cardinal EvaluationsMenu(Cardinal P) { return EstPilierB2I(P) ? 2u : 15u; }
  static Integer NombreEvaluationsMenu(Cardinal P);
  static Integer OrdreEvaluation(Byte Valeur);
  // Evaluation columns of a pillar in a class of that notation (Aucun
  // without a class).
  static Integer NombreColonnes(Cardinal P, bool AvecClasse, TypeGenreNotation GenreClasse);
  static Integer TauxItemsParDefaut(Cardinal P) { return EstPilierB2I(P) ? 80 : 50; }
  static std::string LibelleEvaluation(Byte Valeur, bool AvecNonRempli);
  static std::string CodeEvaluation(Byte Valeur);
  // The code when AfficherCodes (the brevet preference of the base), else
  // the label.
  static std::string TexteEvaluation(Byte Valeur, bool AvecNonRempli, bool AfficherCodes);
  static std::string LibelleLangueRegionale(Byte Valeur, bool AvecNonRempli);
  static std::string CodeNotanetLangueRegionale(Byte Valeur);
};

bool PilierDeCompetenceExiste(Cardinal Numero);

void InscrireTablePilierDeCompetence();

}  // namespace grd
