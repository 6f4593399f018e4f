#include "tables/assessment/settings/PilierDeCompetence.h"

#include <array>
#include <cstring>

#include "engine/PortsBase.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace pilier_detail {

// A translated text, its French text when the language module has none.
std::string Traduit(const char* Cle, const char* Defaut) {
  std::string T = TraduireCle(Cle);
  return T.empty() ? std::string(Defaut) : T;
}

struct TCompetenceFixe {
  const char* Code;
  const char* CleLibelle;
  const char* Libelle;
  const char* CleAttestation;
  const char* Attestation;
};

// The seven competences, by kind 0..6.
const std::array<TCompetenceFixe, 7> Competences{{
    {"LANGFRANC", "GrdPilierDeCompetence_RS_Languefrancaise", "Langue française",
     "GrdPilierDeCompetence_RS_AttestationLanguefrancaise", "Compétence 1 - La maitrise de la langue française"},
    {"LVE-A2", "GrdPilierDeCompetence_RS_Languevivanteetrangere", "Niveau A2 en langue vivante étrangère",
     "GrdPilierDeCompetence_RS_AttestationLanguevivanteetrangere",
     "Compétence 2 - La pratique d'une langue vivante étrangère (niveau A2)"},
    {"MATH", "GrdPilierDeCompetence_RS_Mathematiqueetculturescientique", "Mathématique et culture scientifique",
     "GrdPilierDeCompetence_RS_AttestationMathematiqueetculturescientique",
     "Compétence 3 - Les principaux éléments de mathématiques et la culture scientifique et technologique"},
    {"INFCOM", "GrdPilierDeCompetence_RS_Informationetcommunication", "Information et communication",
     "GrdPilierDeCompetence_RS_AttestationInformationetcommunication",
     "Compétence 4 - La maitrise des techniques usuelles de l'information et de la communication (B2i)"},
    {"HUMAN", "GrdPilierDeCompetence_RS_Culturehumaniste", "Culture humaniste",
     "GrdPilierDeCompetence_RS_AttestationCulturehumaniste", "Compétence 5 - La culture humaniste"},
    {"CIVIQ", "GrdPilierDeCompetence_RS_Socialeetcivique", "Sociales et civiques",
     "GrdPilierDeCompetence_RS_AttestationSocialeetcivique", "Compétence 6 - Les compétences sociales et civiques"},
    {"AUTOINI", "GrdPilierDeCompetence_RS_Autonomieetinitiative", "Autonomie et initiative",
     "GrdPilierDeCompetence_RS_AttestationAutonomieetinitiative", "Compétence 7 - L'autonomie et initiative"},
}};

// The kind of a pillar's record: the competence whose code it holds, else 7.
Integer GenreDeCode(const std::string& Code) {
  for (std::size_t i = 0; i < Competences.size(); ++i)
    if (!TUtilitaireChaine::ChainesDifferentes(Code, Competences[i].Code)) return static_cast<Integer>(i);
  return 7;
}

}  // namespace pilier_detail
}  // namespace

// ---- Table

GRD_DECLARER_TABLE(TNetPilierDeCompetence, "PILIERDECOMPETENCE", ".PIL") {
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Code))
      .Champ(GRD_CHAMP(T, Libelle))
      .Champ(GRD_CHAMP(T, Ordre))
      .Taille(TaillePilierDeCompetenceStockee);
  D.Avant(11, 0, 0, &TNetPilierDeCompetenceAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Code), 10)
      .Ansi(GRD_CHAMP(T, Libelle), 255)
      .Absent(GRD_CHAMP(T, Ordre))
      .Sauter(1)
      .Taille(TaillePilierDeCompetenceAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
  D.Cle(false).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
  // Not unique: every pillar of an older base other than the certificates
  // and the language pillar reads with rank 0, and none may be lost.
  D.Cle(false).Par(GRD_CHAMP(T, Ordre), ComparerEntier);
}

bool TNetPilierDeCompetence::EstArticleParDefaut(const void*) { return true; }

bool TNetPilierDeCompetence::EstNumeroParDefaut(Cardinal Numero) {
  return Handle() && Numero && XiArticleExiste(Handle(), Numero);
}

IPtr<IResultat> TNetPilierDeCompetence::ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) {
  const auto* Paire = static_cast<const TArticleDansBase*>(ArticleDansBase);
  const auto& Autre = *static_cast<const TypePilierDeCompetence*>(Paire->Article);
  const Cardinal n = TPilierDeCompetence::NumeroDeCodeDansBase(IndexBaseEntite(GetBase()), Autre.Code.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

IPtr<IResultat> TNetPilierDeCompetenceAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                      TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetPilierDeCompetence::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& P = *static_cast<TypePilierDeCompetence*>(Memoire);
  const std::string Code = P.Code.GetValeur();
  P.Ordre = 0;
  if (!TUtilitaireChaine::ChainesDifferentes(Code, "B2ICollège")) {
    P.Ordre = -2;
    P.Code.SetValeur(TParametragePilierDeCompetence::CodeB2ICollege());
  } else if (!TUtilitaireChaine::ChainesDifferentes(Code, "B2ILycée")) {
    P.Ordre = -1;
    P.Code.SetValeur(TParametragePilierDeCompetence::CodeB2ILycee());
  } else if (!TUtilitaireChaine::ChainesDifferentes(Code, "LVE-A2")) {
    P.Ordre = 2;
  }
  return Resultat;
}

// ---- TPilierDeCompetence

bool TPilierDeCompetence::Lire(Cardinal Numero, TypePilierDeCompetence& Article) {
  if (TNetPilierDeCompetence::Lire(Numero, Article)) return true;
  Article = TypePilierDeCompetence{};
  return false;
}

bool TPilierDeCompetence::LireDansBase(Integer IndexBase, Cardinal Numero, TypePilierDeCompetence& Article) {
  if (TNetPilierDeCompetence::LireDansBase(IndexBase, Numero, Article)) return true;
  Article = TypePilierDeCompetence{};
  return false;
}

Cardinal TPilierDeCompetence::NumeroDeCode(const std::string& Code) {
  return NumeroDeCodeDansBase(IndexBaseCourante(), Code);
}

Cardinal TPilierDeCompetence::NumeroDeCodeDansBase(Integer IndexBase, const std::string& Code) {
  grd::Xi<TypePilierDeCompetence> X = TNetPilierDeCompetence::CourantDansBase(IndexBase);
  if (!X) return 0;
  TypePilierDeCompetence Cherche;
  Cherche.Code.SetValeur(Code);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cherche);
  TypePilierDeCompetence Trouve;
  if (!XiIterateurSuivant(It, &Trouve)) return 0;
  return TUtilitaireChaine::ChainesDifferentes(Trouve.Code.GetValeur(), Cherche.Code.GetValeur()) ? 0 : It.Article;
}

Cardinal TPilierDeCompetence::NumeroDOrdre(Integer Ordre) {
  grd::Xi<TypePilierDeCompetence> X = TNetPilierDeCompetence::Courant();
  if (!X) return 0;
  TypePilierDeCompetence Cle;
  Cle.Ordre = Ordre;
  return XiTrouverNumero(X, 4, &Cle);
}

void TPilierDeCompetence::ListerPiliersOrdonnes(std::vector<Cardinal>& Tableau) {
  Tableau.clear();
  TNetPilierDeCompetence::Parcourir(
      [&] {
        if (TNetPilierDeCompetence::Courant()->Ordre > 0)
          Tableau.push_back(XiNumeroCourant(TNetPilierDeCompetence::Courant()));
        return false;
      },
      4);
}

void TPilierDeCompetence::ListerPiliersB2I(std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypePilierDeCompetence College, Lycee;
  College.Code.SetValeur(TParametragePilierDeCompetence::CodeB2ICollege());
  Lycee.Code.SetValeur(TParametragePilierDeCompetence::CodeB2ILycee());
  TNetPilierDeCompetence::Parcourir(
      [&] {
        const auto& Code = TNetPilierDeCompetence::Courant()->Code;
        if (std::memcmp(&Code, &College.Code, sizeof Code) == 0 || std::memcmp(&Code, &Lycee.Code, sizeof Code) == 0)
          Liste.push_back(XiNumeroCourant(TNetPilierDeCompetence::Courant()));
        return false;
      },
      2);
}

std::string TPilierDeCompetence::Code(Cardinal Numero) {
  TypePilierDeCompetence P;
  return Lire(Numero, P) ? P.Code.GetValeur() : std::string();
}

std::string TPilierDeCompetence::LibelleStocke(Cardinal Numero) {
  TypePilierDeCompetence P;
  return Lire(Numero, P) ? P.Libelle.GetValeur() : std::string();
}

std::string TPilierDeCompetence::Libelle(Cardinal Numero) {
  TypePilierDeCompetence P;
  if (!Lire(Numero, P)) return {};
  const Integer G = pilier_detail::GenreDeCode(P.Code.GetValeur());
  return G < 7 ? LibelleGenre(G) : P.Code.GetValeur();
}

std::string TPilierDeCompetence::LibelleAttestation(Cardinal Numero) {
  TypePilierDeCompetence P;
  if (!Lire(Numero, P)) return {};
  const Integer G = pilier_detail::GenreDeCode(P.Code.GetValeur());
  if (G == 7) return P.Libelle.GetValeur();
  const auto& C = pilier_detail::Competences[static_cast<std::size_t>(G)];
  return pilier_detail::Traduit(C.CleAttestation, C.Attestation);
}

std::string TPilierDeCompetence::LibellesListe(const std::vector<Cardinal>& Liste) {
  std::string R;
  for (std::size_t i = 0; i < Liste.size(); ++i) R += (i ? ", " : "") + Libelle(Liste[i]);
  return R;
}

Integer TPilierDeCompetence::Genre(Cardinal Numero) {
  TypePilierDeCompetence P;
  return Lire(Numero, P) ? pilier_detail::GenreDeCode(P.Code.GetValeur()) : 7;
}

std::string TPilierDeCompetence::LibelleGenre(Integer Genre) {
  if (Genre >= 0 && Genre < 7) {
    const auto& C = pilier_detail::Competences[static_cast<std::size_t>(Genre)];
    return pilier_detail::Traduit(C.CleLibelle, C.Libelle);
  }
  return Genre == 7 ? pilier_detail::Traduit("GrdPilierDeCompetence_RS_B2I", "B2I") : std::string();
}

// ---- TParametragePilierDeCompetence

std::string TParametragePilierDeCompetence::CodeB2ICollege() {
  return pilier_detail::Traduit("GrdPilierDeCompetence_RS_B2ICOLLEGE", "B2I Collège");
}

std::string TParametragePilierDeCompetence::CodeB2ILycee() {
  return pilier_detail::Traduit("GrdPilierDeCompetence_RS_B2ILYCEE", "B2I Lycée");
}

Cardinal TParametragePilierDeCompetence::PilierB2ICollege() { return TPilierDeCompetence::NumeroDeCode(CodeB2ICollege()); }

Cardinal TParametragePilierDeCompetence::PilierB2ILycee() { return TPilierDeCompetence::NumeroDeCode(CodeB2ILycee()); }

Integer TParametragePilierDeCompetence::GenreB2I(Cardinal P) {
  if (EstPilierB2ILycee(P)) return 1;
  return EstPilierB2ICollege(P) ? 0 : 2;
}

std::vector<Cardinal> TParametragePilierDeCompetence::PiliersCollege() {
  std::vector<Cardinal> L;
  for (Cardinal P : {PilierB2ICollege(), PilierLangueFrancaise(), PilierLVEA2(), PilierMathematiques(),
                     PilierInformatique(), PilierCultureHumaniste(), PilierCivique(), PilierAutonomie()})
    if (P) L.push_back(P);
  return L;
}

std::vector<Cardinal> TParametragePilierDeCompetence::PiliersSeconde() {
  const Cardinal P = PilierB2ILycee();
  return P ? std::vector<Cardinal>{P} : std::vector<Cardinal>{};
}

Integer TParametragePilierDeCompetence::NombreEvaluationsMenu(Cardinal P) {
  Integer n = 0;
  for (Cardinal M = EvaluationsMenu(P) & 0xFFu; M; M >>= 1) n += static_cast<Integer>(M & 1u);
  return n;
}

Integer TParametragePilierDeCompetence::OrdreEvaluation(Byte Valeur) {
  switch (Valeur) {
    case TEC_Acquis: return 0;
    case TEC_NonAcquis: return 1;
    case TEC_NonRempli: return 2;
    case TEC_Absent: return 3;
    case TEC_NonEvalue: return 4;
    default: return 5;
  }
}

Integer TParametragePilierDeCompetence::NombreColonnes(Cardinal P, bool AvecClasse, TypeGenreNotation GenreClasse) {
  if (EstPilierB2I(P)) return 1 + 1 + NombreEvaluationsMenu(P);
  if (!AvecClasse) return 1;
  if (GenreClasse == Trimestrielle) return 5;
  return GenreClasse == Semestrielle ? 4 : 2;
}

std::string TParametragePilierDeCompetence::LibelleEvaluation(Byte Valeur, bool AvecNonRempli) {
  switch (Valeur) {
    case TEC_Acquis: return TraduireCle("GrdEvaluationCompetenceAcquis");
    case TEC_NonAcquis: return TraduireCle("GrdEvaluationCompetenceNonAcquis");
    case TEC_Absent: return TraduireCle("GrdEvaluationCompetenceAbsent");
    case TEC_NonEvalue: return TraduireCle("GrdEvaluationCompetenceNonEvalue");
    default: return AvecNonRempli ? TraduireCle("GrdEvaluationCompetenceNonRempli") : std::string();
  }
}

std::string TParametragePilierDeCompetence::CodeEvaluation(Byte Valeur) {
  switch (Valeur) {
    case TEC_Acquis: return pilier_detail::Traduit("GrdConstMS", "MS");
    case TEC_NonAcquis: return pilier_detail::Traduit("GrdConstME", "ME");
    case TEC_Absent: return pilier_detail::Traduit("GrdConstAB", "AB");
    case TEC_NonEvalue: return pilier_detail::Traduit("GrdConstMN", "MN");
    default: return {};
  }
}

std::string TParametragePilierDeCompetence::TexteEvaluation(Byte Valeur, bool AvecNonRempli, bool AfficherCodes) {
  return AfficherCodes ? CodeEvaluation(Valeur) : LibelleEvaluation(Valeur, AvecNonRempli);
}

std::string TParametragePilierDeCompetence::LibelleLangueRegionale(Byte Valeur, bool AvecNonRempli) {
  switch (Valeur) {
    case 1: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_LangueRegionaleValide", "Validé");
    case 2: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_LangueRegionaleNonValide", "Non validé");
    case 3: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_LangueRegionaleAbsent", "Absent");
    default: return AvecNonRempli ? TraduireCle("GrdEvaluationCompetenceNonRempli") : std::string();
  }
}

std::string TParametragePilierDeCompetence::CodeNotanetLangueRegionale(Byte Valeur) {
  switch (Valeur) {
    case 1: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_CodeNOTANETLangueRegionaleValide", "VA");
    case 2: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_CodeNOTANETLangueRegionaleNonValide", "NV");
    case 3: return pilier_detail::Traduit("GrdPilierDeCompetence_RS_CodeNOTANETLangueRegionaleAbsent", "AB");
    default: return {};
  }
}

bool PilierDeCompetenceExiste(Cardinal Numero) { return TPilierDeCompetence::Existe(Numero); }

void InscrireTablePilierDeCompetence() { InscrireTable<TNetPilierDeCompetence>(); }

}  // namespace grd
