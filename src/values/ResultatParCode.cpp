#include "values/ResultatParCode.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "framework/Traces.h"
#include "values/HooksTraduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatParCode)
GRD_DEFINIR_CLASSE(TExceptionResultatParCode)

namespace {

struct TMessageCode {
  Cardinal Code;
  const char* Texte;
  // When set, the message is this resource string in the current language.
  const TChaineRessource* Ressource;
};

// Codes 2, 10, 52, 59 and 108 to 138 have no message.
constexpr TMessageCode MessagesCodes[] = {
    {1, "Erreur(s) sur traitement tableau", &ResultatParCode_RS_OrdreErreurTableau},
    {3, "Element inexistant", &ResultatParCode_RS_OrdreSurArticleInexistant},
    {4, "Modification impossible", &ResultatParCode_RS_OrdreModificationImpossible},
    {5, "Création impossible", &ResultatParCode_RS_OrdreCreationImpossible},
    {6, "Traitements post-création en erreur", &ResultatParCode_RS_TraitementPostCreationImpossible},
    {7, "Création articles par défaut en erreur", &ResultatParCode_RS_CreationDefautImpossible},
    {8, "Modification de cet élément interdite", &ResultatParCode_RS_OrdreModificationDefautImpossible},
    {9, "Suppression impossible", &ResultatParCode_RS_OrdreSuppressionImpossible},
    {11, "Entité référencée inexistante", nullptr},
    {12, "Professeur référencé inexistant", nullptr},
    {13, "Classe référencée inexistante", nullptr},
    {14, "Classe prev référencée inexistante", nullptr},
    {15, "Responsable référencé inexistant", nullptr},
    {16, "Eleve référencé inexistant", nullptr},
    {17, "Groupe référencé inexistant", nullptr},
    {18, "Division référencée inexistante", nullptr},
    {19, "Calendrier inexistant", nullptr},
    {20, "Structure classe prev inexistante", nullptr},
    {21, "Classe prévisionnelle inexistante", nullptr},
    {22, "ServiceClassePrev inexistant", nullptr},
    {23, "Service prévisionnel inexistant", nullptr},
    {24, "Alignement prévisionnel inexistant", nullptr},
    {25, "Structure prévisionnel inexistante", nullptr},
    {26, "Service de répartition inexistant", nullptr},
    {27, "Professeur prévisonnel inexistant", nullptr},
    {28, "MEF inexistant", nullptr},
    {29, "Matière inexistante", nullptr},
    {30, "Période Inexistante", nullptr},
    {31, "Alternance inexistante", nullptr},
    {32, "Cours référencé inexistant", nullptr},
    {33, "RelationMatiereMef inexistante", nullptr},
    {34, "Alignement prévisionnel inexistant", nullptr},
    {35, "Discipline inexistante", nullptr},
    {36, "Pondération inexistante", nullptr},
    {37, "Niveau inexistant", nullptr},
    {38, "Modalité de cours inexistante", nullptr},
    {39, "Element existant", &ResultatParCode_RS_OrdreSurArticleExistant},
    {40, "Suppression de cet élément interdite", &ResultatParCode_RS_OrdreSuppressionDefautImpossible},
    {41, "Salle inexistante", nullptr},
    {42, "SessionRencontre référencé inexistante", nullptr},
    {43, "Professeur inexistant", nullptr},
    {44, "Ressource inexistante", nullptr},
    {45, "Ressource inexistante", nullptr},
    {46, "Eleve référencé inexistant", nullptr},
    {47, "ServiceGEP référencé inexistant", nullptr},
    {48, "Element famille référencé inexistant", nullptr},
    {49, "SousFamille référencé inexistante", nullptr},
    {50, "Famille référencé inexistante", nullptr},
    {51, "PartieDeClasse référencée inexistante", nullptr},
    {53, "ElementDuGenreRencontre référencé inexistante", nullptr},
    {54, "Responsable référencé inexistant", nullptr},
    {55, "Rencontre référencée inexistante", nullptr},
    {56, "Classe référencée inexistante", nullptr},
    {57, "GroupeDeSalles référencé inexistant", nullptr},
    {58, "Conseil de classe inexistant", nullptr},
    {60, "SessionConseil référencée inexistante", nullptr},
    {61, "Parente ou statut du cours non prévu pour ce traitement", nullptr},
    {62, "Civilite inexistante", nullptr},
    {63, "Grade inexistant", nullptr},
    {64, "Ville inexistante", nullptr},
    {65, "Provenance inexistante", nullptr},
    {66, "MotifSortie inexistant", nullptr},
    {67, "StatutEleve inexistant", nullptr},
    {68, "Situation inexistante", nullptr},
    {69, "Profession inexistante", nullptr},
    {70, "LienParente inexistant", nullptr},
    {71, "Pays inexistant", nullptr},
    {72, "Regime inexistant", nullptr},
    {73, "RegimeSorite inexistant", nullptr},
    {74, "Lieu inexistant", nullptr},
    {75, "ArticleDispo référencé inexistant", nullptr},
    {76, "Modalité affectation inexistante", nullptr},
    {77, "Modalité service inexistante", nullptr},
    {78, "Fonction prof inexistante", nullptr},
    {79, "Nature support inexistante", nullptr},
    {80, "AHE Inexistant", nullptr},
    {81, "Partition inexistante", nullptr},
    {82, "Matiere GEP Inexistante", nullptr},
    {83, "Modalite GEP Inexistante", nullptr},
    {84, "Professeur GEP Inexistant", nullptr},
    {85, "Groupe GEP Inexistant", nullptr},
    {86, "Discipline GEP Inexistante", nullptr},
    {87, "Etablissement GEP Inexistant", nullptr},
    {88, "EleveGEP Inexistant", nullptr},
    {89, "Division GEP Inexistante", nullptr},
    {90, "MEF GEP Inexistante", nullptr},
    {91, "Motif absence inexistant", nullptr},
    {92, "ResponsablesEleveGEP Inexistante", nullptr},
    {93, "Periode Session Conseil Inexistante", nullptr},
    {94, "Responsable GEP1 inexistant", nullptr},
    {95, "Responsable GEP2 inexistant", nullptr},
    {96, "Site inexistant", nullptr},
    {97, "Responsable GEP2 inexistant", nullptr},
    {98, "Code MEF Stat4 Inexistant", nullptr},
    {99, "Contrat inexistant", nullptr},
    {100, "Genre Etablissement Inexistant", nullptr},
    {101, "Etablissement Inexistant", nullptr},
    {102, "Statut Inexistant", nullptr},
    {103, "Etablissement VS Inexistant", nullptr},
    {104, "IndisponibiliteParticipantConseil inexistante", nullptr},
    {105, "IndisponibiliteConseil inexistante", nullptr},
    {106, "Etiquette Cours Inexistante", nullptr},
    {107, "RelationCoursRessource non supprimable", nullptr},
    {139, "Impossible de sauver les paramètres", &ResultatParCode_RS_OrdreParametresErreurEcriture},
    {140, "Responsables 1 et 2 identiques", nullptr},
    {141, "Calendrier de modèle inexistant ou non unique", nullptr},
    {142, "Cette commande n'est pas prévue pour ce modèle de calendrier", nullptr},
};

// The entries by code, for a direct lookup.
const std::array<const TMessageCode*, DernierCodeSecondaireConnu + 1>& MessagesParCode() {
  static const auto Index = [] {
    std::array<const TMessageCode*, DernierCodeSecondaireConnu + 1> a{};
    for (const TMessageCode& m : MessagesCodes) a[m.Code] = &m;
    return a;
  }();
  return Index;
}

// Codes above 142, by module and the low byte of the secondary code.
std::string MessageCodeEtendu(Cardinal Code, Cardinal CodeSecondaire) {
  const Byte Bas = static_cast<Byte>(CodeSecondaire & 0xFF);
  if (Code == 2 && Bas == 143) return "Erreur lors de la reconstruction de l'ordre (déserialisation nom de la table)";
  if (Code == 155) {
    switch (Bas) {
      case 143: return "Suppression impossible";
      case 144: return "Site de départ inexistant";
      case 145: return "Site d'arrivée inexistant";
      case 146: return "Erreur dans le traitement de création des trajets";
      default: break;
    }
  }
  return {};
}

// The system's debugger output: standard error, only when asked for.
void EcrireSortieDebogueur(const std::string& Ligne) {
  if (!std::getenv("KORVEL_DEBOGUEUR")) return;
  std::fprintf(stderr, "%s\n", Ligne.c_str());
  std::fflush(stderr);
}

}  // namespace

std::string MessageCodeSecondaire(Cardinal CodeSecondaire) {
  if (CodeSecondaire == 0 || CodeSecondaire > DernierCodeSecondaireConnu) return {};
  const TMessageCode* m = MessagesParCode()[CodeSecondaire];
  if (!m) return {};
  return m->Ressource ? ChargerChaineRessource(*m->Ressource) : std::string(m->Texte);
}

// ---- TResultatParCode

bool TResultatParCode::EstErreur() { return GetParametreCardinal(0) != 0 || NombreResultats() > 0; }

void TResultatParCode::Lever() {
  if (!EstErreur()) return;
  throw TExceptionResultatParCode(IPtr<IResultat>(static_cast<IResultat*>(this)));
}

Cardinal TResultatParCode::GetCode() {
  try {
    return GetParametreCardinal(0);
  } catch (const std::exception&) {
    return 0;
  }
}

Cardinal TResultatParCode::GetCodeSecondaireSur() {
  try {
    return GetParametreCardinal(1);
  } catch (const std::exception&) {
    return 0;
  }
}

bool TResultatParCode::EstCodeSecondaireConnu() {
  const Cardinal c = GetCodeSecondaire();
  return c >= 1 && c <= DernierCodeSecondaireConnu;
}

bool TResultatParCode::EstCodeSecondaireEtendu() { return GetCodeSecondaire() > DernierCodeSecondaireConnu; }

bool TResultatParCode::EstRegroupement() {
  return GetParametreCardinal(0) == 0 && GetNumero() == NumeroAucun && NombreResultats() > 0;
}

std::string TResultatParCode::GetMessage() {
  const Cardinal Code = GetParametreCardinal(0);
  if (Code == 0) return {};
  if (Code == 1) return ResultatInterne ? ResultatInterne->GetMessage() : std::string();
  try {
    const Cardinal Secondaire = GetParametreCardinal(1);
    if (Secondaire >= 1 && Secondaire <= DernierCodeSecondaireConnu) return MessageCodeSecondaire(Secondaire);
    return MessageCodeEtendu(Code, Secondaire);
  } catch (const std::exception&) {
    return {};
  }
}

void TResultatParCode::TexteTrace(Integer Indentation, bool VersDebogueur, std::string& Texte) {
  Texte.assign(static_cast<std::size_t>(Indentation > 0 ? Indentation : 0), '-');
  Texte += Format(" Module = %u Code = %u Num(du traiter)= %u ",
                  {GetParametreCardinal(0), GetParametreCardinal(1), GetParametreCardinal(2)});
  Texte += GetMessage();
  if (VersDebogueur) {
    if (Indentation == 0) Texte.insert(0, "!!Erreur resultat par code ");
    EcrireSortieDebogueur(Texte);
  }
  if (Resultats.empty()) return;
  Texte += "\r\n";
  try {
    const IResultats SousResultats = Resultats;
    for (const IPtr<IResultat>& r : SousResultats) {
      IPtr<IResultatParCode> ParCode;
      if (!Supports(r, ParCode)) break;
      std::string Sous;
      ParCode->TexteTrace(Indentation + 2, VersDebogueur, Sous);
      Texte += "\r\n";
      Texte += Sous;
    }
  } catch (const std::exception&) {
    // The trace is a diagnosis: what was built so far is kept.
  }
}

// ---- TExceptionResultatParCode

TResultatParCode* TExceptionResultatParCode::ResultatParCode() {
  IPtr<IResultatParCode> r;
  return Supports(static_cast<IInterface*>(GetResultat()), r) ? r->GetObjet() : nullptr;
}

// ---- Module

void InitialiserModuleResultatParCode() {
  TracerModule("Initialisation du module ResultatParCode.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatParCode::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseException*>(TExceptionResultatParCode::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
