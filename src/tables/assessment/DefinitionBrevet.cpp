#include "tables/assessment/DefinitionBrevet.h"

#include <stdexcept>

namespace grd {

constexpr std::array<std::string_view, NombreMetaMatieresBrevet> CodesMetaMatieresBrevet = {
    "FRANCAIS",
    "MATHEMATIQUES",
    "LV1",
    "SVT",
    "PHYSIQUE-CHIMIE",
    "EPS",
    "ARTS PLASTIQUES",
    "EDUCATION MUSICALE",
    "TECHNOLOGIE",
    "LV2",
    "LATIN",
    "GREC",
    "LANGUE REGIONALE",
    "HISTOIRE-GEOGRAPHIE",
    "EDUCATION CIVIQUE",
    "SCIENCES PHYSIQUES",
    "PREVENTION SANTE ENVIRONNEMENT",
    "EDUCATION ARTISTIQUE",
    "HIST-GEO-ED.CIVIQUE",
    "ECONOMIE FAMILIALE ET SOCIALE",
    "EDUCATION SOCIO-CULTURELLE",
    "SCIENCES BIOLOGIQUES",
    "SECT.TECHN.AGRIC.TERT.",
    "DECOUV. PROFESSION. 6H",
    "DECOUV. PROFESSION. 3H",
    "VIE SCOLAIRE",
    "B2I",
    "NIVEAU A2 EN LANGUE ETRANGERE",
    "NIVEAU A2 EN LANGUE REGIONALE",
    "HISTOIRE DES ARTS",
};

const std::array<std::string_view, NombreMetaMatieresBrevet> LibellesMetaMatieresBrevet = {
    "FRANCAIS",
    "MATHEMATIQUES",
    "PREMIERE LANGUE VIVANTE",
    "SCIENCES DE LA VIE ET DE LA TERRE",
    "PHYSIQUE-CHIMIE",
    "EDUCATION PHYSIQUE ET SPORTIVE",
    "ARTS PLASTIQUES",
    "EDUCATION MUSICALE",
    "TECHNOLOGIE",
    "DEUXIEME LANGUE VIVANTE",
    "OPTION FACULTATIVE",
    "OPTION FACULTATIVE",
    "OPTION FACULTATIVE",
    "HISTOIRE-GEOGRAPHIE",
    "EDUCATION CIVIQUE",
    "SCIENCES PHYSIQUES",
    "PREVENTION SANTE ENVIRONNEMENT",
    "EDUCATION ARTISTIQUE",
    "HISTOIRE GEOGRAPHIE - EDUCATION CIVIQUE",
    "ECONOMIE FAMILIALE ET SOCIALE",
    "EDUCATION SOCIO-CULTURELLE",
    "SCIENCES BIOLOGIQUES",
    "SECTEURS TECHNIQUES, AGRICOLES, ACTIV. TERTIAIRES",
    "DECOUVERTE PROFESSIONNELLE 6H",
    "OPTION FACULTATIVE",
    "VIE SCOLAIRE",
    "B2I",
    "NIVEAU A2 EN LANGUE",
    "NIVEAU A2 EN LANGUE REGIONALE",
    "OPTION FACULTATIVE",
};

namespace {
namespace brevet_detail {

constexpr std::string_view CollegeLV2 = "collège option LV2";
constexpr std::string_view CollegeDP = "collège option découverte professionnelle";
constexpr std::string_view ProSansOption = "professionnelle sans option";
constexpr std::string_view ProDP = "professionnelle, option découverte professionnelle";

}  // namespace brevet_detail
}  // namespace

const std::array<std::string_view, NombreExamensBrevet> AbreviationsExamensBrevet = {
    "SC-LV2", "SC-LV2", "SC-LV2", "SC DP6", "SC DP6", "SP",     "SP",     "SPA",    "ST",     "STA",
    "SC-LV2", "SC DP6", "SC-LV2", "SC DP6", "SC DP6", "SP DP6", "SP DP6", "ST DP6", "SC-LV2", "SC DP6",
};

const std::array<std::string_view, NombreExamensBrevet> LibellesCourtsExamensBrevet = {
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeDP,
    brevet_detail::CollegeDP,
    brevet_detail::ProSansOption,
    brevet_detail::ProSansOption,
    "professionnelle, option agricole",
    "technologique, sans option",
    "technologique, option agricole",
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeDP,
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeDP,
    brevet_detail::CollegeDP,
    brevet_detail::ProDP,
    brevet_detail::ProDP,
    "technologique, option découverte professionnelle",
    brevet_detail::CollegeLV2,
    brevet_detail::CollegeDP,
};

const std::array<std::string_view, NombreExamensBrevet> LibellesLongsExamensBrevet = {
    "collège, option LV2, option facultative Latin",
    "collège, option LV2, option facultative Grec",
    "collège, option LV2, option facultative Langue régionale",
    "collège, option découverte professionnelle, option facultative LV2",
    "collège, option découverte professionnelle, option facultative Langue régionale",
    // The trailing blank belongs to the exam's identity in existing bases.
    "professionnelle LV1 sans option ",
    "professionnelle Sciences Physiques sans option",
    "professionnelle, option agricole",
    "technologique, sans option",
    "technologique, option agricole",
    "collège, option LV2, sans option facultative",
    "collège, option découverte professionnelle, sans option facultative",
    "collège, option LV2, option facultative découverte professionnelle",
    "collège, option découverte professionnelle, option facultative Latin",
    "collège, option découverte professionnelle, option facultative Grec",
    "professionnelle LV1 option découverte professionnelle",
    "professionnelle Sciences Physiques option découverte professionnelle",
    "technologique, option découverte professionnelle",
    "collège, option LV2, option facultative Histoire des Arts",
    "collège, option découverte professionnelle, option facultative Histoire des Arts",
};

// Exams 4 and 5 carry the option their long label ends with (LV2, then the
// regional language), as every other exam does.
const std::array<std::string_view, NombreExamensBrevet> LibellesOptionsExamensBrevet = {
    "Option facultative Latin",
    "Option facultative Grec",
    "Option facultative Langue régionale",
    "Option facultative LV2",
    "Option facultative Langue régionale",
    "Candidat inscrit en LV1",
    "Candidat inscrit en Sc. Physiques",
    "",
    "",
    "",
    "Sans option facultative",
    "Sans option facultative",
    "Option facultative découverte professionnelle 3h",
    "Option facultative Latin",
    "Option facultative Grec",
    "Candidat inscrit en LV1",
    "Candidat inscrit en Sc. Physiques",
    "",
    "Option facultative Histoire des Arts",
    "Option facultative Histoire des Arts",
};

namespace {
namespace brevet_detail {

constexpr Byte Fac = 1, NonCalc = 2, Valid = 4;

struct TEpreuveDefinie {
  Byte Examen;
  std::string_view Meta;
  Word Code;
  TypeNote Coefficient = CoefficientUn;
  Byte Drapeaux = 0;
};

constexpr TypeNote Deux = ComposerNote(2, 0), Trois = ComposerNote(3, 0);

// The épreuves of each exam in their order (the rank is the place in the
// exam's run of lines).
#define GRD_TETE_COLLEGE(j)                                                                              \
  {j, "FRANCAIS", 101}, {j, "MATHEMATIQUES", 102}, {j, "LV1", 103}, {j, "SVT", 104},                    \
      {j, "PHYSIQUE-CHIMIE", 105}, {j, "EPS", 106}, {j, "ARTS PLASTIQUES", 107},                        \
      {j, "EDUCATION MUSICALE", 108}, {j, "TECHNOLOGIE", 109}
#define GRD_COLLEGE_LV2(j) GRD_TETE_COLLEGE(j), {j, "LV2", 110}, {j, "VIE SCOLAIRE", 112}
#define GRD_COLLEGE_DP6(j) \
  GRD_TETE_COLLEGE(j), {j, "DECOUV. PROFESSION. 6H", 110, Deux}, {j, "VIE SCOLAIRE", 112}
#define GRD_VALIDATIONS(j)                                                                         \
  {j, "B2I", 114, CoefficientUn, NonCalc | Valid},                                                 \
      {j, "NIVEAU A2 EN LANGUE ETRANGERE", 115, CoefficientUn, NonCalc | Valid},                  \
      {j, "NIVEAU A2 EN LANGUE REGIONALE", 130, CoefficientUn, NonCalc | Valid}
#define GRD_FIN_COLLEGE(j)                                                                                         \
  {j, "HISTOIRE-GEOGRAPHIE", 121, CoefficientUn, NonCalc}, {j, "EDUCATION CIVIQUE", 122, CoefficientUn, NonCalc}, \
      GRD_VALIDATIONS(j)
#define GRD_OPTION(j, Meta, Code) {j, Meta, Code, CoefficientUn, Fac}
#define GRD_FIN_PRO(j) {j, "HIST-GEO-ED.CIVIQUE", 121, CoefficientUn, NonCalc}, GRD_VALIDATIONS(j)

constexpr TEpreuveDefinie Epreuves[] = {
    GRD_COLLEGE_LV2(1), GRD_OPTION(1, "LATIN", 113), GRD_FIN_COLLEGE(1),
    GRD_COLLEGE_LV2(2), GRD_OPTION(2, "GREC", 113), GRD_FIN_COLLEGE(2),
    GRD_COLLEGE_LV2(3), GRD_OPTION(3, "LANGUE REGIONALE", 113), GRD_FIN_COLLEGE(3),
    GRD_COLLEGE_DP6(4), GRD_OPTION(4, "LV2", 113), GRD_FIN_COLLEGE(4),
    GRD_COLLEGE_DP6(5), GRD_OPTION(5, "LANGUE REGIONALE", 113), GRD_FIN_COLLEGE(5),
    {6, "FRANCAIS", 101}, {6, "MATHEMATIQUES", 102}, {6, "LV1", 103}, {6, "PREVENTION SANTE ENVIRONNEMENT", 105},
    {6, "EPS", 106}, {6, "EDUCATION ARTISTIQUE", 107}, {6, "TECHNOLOGIE", 108, Trois}, {6, "VIE SCOLAIRE", 112},
    GRD_OPTION(6, "HISTOIRE DES ARTS", 118), GRD_FIN_PRO(6),
    {7, "FRANCAIS", 101}, {7, "MATHEMATIQUES", 102}, {7, "SCIENCES PHYSIQUES", 104},
    {7, "PREVENTION SANTE ENVIRONNEMENT", 105}, {7, "EPS", 106}, {7, "EDUCATION ARTISTIQUE", 107},
    {7, "TECHNOLOGIE", 108, Trois}, {7, "VIE SCOLAIRE", 112}, GRD_OPTION(7, "HISTOIRE DES ARTS", 118),
    GRD_FIN_PRO(7),
    {8, "FRANCAIS", 101}, {8, "MATHEMATIQUES", 102}, {8, "LV1", 103}, {8, "ECONOMIE FAMILIALE ET SOCIALE", 105},
    {8, "EPS", 106}, {8, "EDUCATION SOCIO-CULTURELLE", 107}, {8, "TECHNOLOGIE", 108},
    {8, "SCIENCES BIOLOGIQUES", 109}, {8, "SCIENCES PHYSIQUES", 110}, {8, "VIE SCOLAIRE", 112},
    GRD_OPTION(8, "HISTOIRE DES ARTS", 118), GRD_FIN_PRO(8),
    {9, "FRANCAIS", 101}, {9, "MATHEMATIQUES", 102}, {9, "LV1", 103}, {9, "SCIENCES PHYSIQUES", 104},
    {9, "ECONOMIE FAMILIALE ET SOCIALE", 105}, {9, "EPS", 106}, {9, "EDUCATION ARTISTIQUE", 107},
    {9, "TECHNOLOGIE", 108, Deux}, {9, "VIE SCOLAIRE", 112}, GRD_OPTION(9, "HISTOIRE DES ARTS", 118),
    GRD_FIN_PRO(9),
    {10, "FRANCAIS", 101}, {10, "MATHEMATIQUES", 102}, {10, "LV1", 103}, {10, "SCIENCES PHYSIQUES", 104},
    {10, "ECONOMIE FAMILIALE ET SOCIALE", 105}, {10, "EPS", 106}, {10, "EDUCATION SOCIO-CULTURELLE", 107},
    {10, "SCIENCES BIOLOGIQUES", 108}, {10, "SECT.TECHN.AGRIC.TERT.", 109}, {10, "VIE SCOLAIRE", 112},
    GRD_OPTION(10, "HISTOIRE DES ARTS", 118), GRD_FIN_PRO(10),
    GRD_COLLEGE_LV2(11), GRD_FIN_COLLEGE(11),
    GRD_COLLEGE_DP6(12), GRD_FIN_COLLEGE(12),
    GRD_COLLEGE_LV2(13), GRD_OPTION(13, "DECOUV. PROFESSION. 3H", 113), GRD_FIN_COLLEGE(13),
    GRD_COLLEGE_DP6(14), GRD_OPTION(14, "LATIN", 113), GRD_FIN_COLLEGE(14),
    GRD_COLLEGE_DP6(15), GRD_OPTION(15, "GREC", 113), GRD_FIN_COLLEGE(15),
    {16, "FRANCAIS", 101}, {16, "MATHEMATIQUES", 102}, {16, "LV1", 103}, {16, "PREVENTION SANTE ENVIRONNEMENT", 105},
    {16, "EPS", 106}, {16, "EDUCATION ARTISTIQUE", 107}, {16, "TECHNOLOGIE", 108, Deux},
    {16, "DECOUV. PROFESSION. 6H", 111, Trois}, {16, "VIE SCOLAIRE", 112}, GRD_OPTION(16, "HISTOIRE DES ARTS", 118),
    GRD_FIN_PRO(16),
    {17, "FRANCAIS", 101}, {17, "MATHEMATIQUES", 102}, {17, "SCIENCES PHYSIQUES", 104},
    {17, "PREVENTION SANTE ENVIRONNEMENT", 105}, {17, "EPS", 106}, {17, "EDUCATION ARTISTIQUE", 107},
    {17, "TECHNOLOGIE", 108, Deux}, {17, "DECOUV. PROFESSION. 6H", 111, Trois}, {17, "VIE SCOLAIRE", 112},
    GRD_OPTION(17, "HISTOIRE DES ARTS", 118), GRD_FIN_PRO(17),
    {18, "FRANCAIS", 101}, {18, "MATHEMATIQUES", 102}, {18, "LV1", 103}, {18, "SCIENCES PHYSIQUES", 104},
    {18, "ECONOMIE FAMILIALE ET SOCIALE", 105}, {18, "EPS", 106}, {18, "EDUCATION ARTISTIQUE", 107},
    {18, "TECHNOLOGIE", 108}, {18, "DECOUV. PROFESSION. 6H", 110, Deux}, {18, "VIE SCOLAIRE", 112},
    GRD_OPTION(18, "HISTOIRE DES ARTS", 118), GRD_FIN_PRO(18),
    GRD_COLLEGE_LV2(19), GRD_OPTION(19, "HISTOIRE DES ARTS", 113), GRD_FIN_COLLEGE(19),
    GRD_COLLEGE_DP6(20), GRD_OPTION(20, "HISTOIRE DES ARTS", 113), GRD_FIN_COLLEGE(20),
};

#undef GRD_TETE_COLLEGE
#undef GRD_COLLEGE_LV2
#undef GRD_COLLEGE_DP6
#undef GRD_VALIDATIONS
#undef GRD_FIN_COLLEGE
#undef GRD_OPTION
#undef GRD_FIN_PRO

constexpr Integer Indice(std::string_view Meta) {
  for (Integer i = 0; i < NombreMetaMatieresBrevet; ++i)
    if (CodesMetaMatieresBrevet[static_cast<std::size_t>(i)] == Meta) return i + 1;
  return 0;
}

// Every épreuve names a known meta-subject, exams run 1 to 20 in order, and
// no meta-subject appears twice in one exam.
constexpr bool DefinitionSaine() {
  Byte Precedent = 1;
  for (std::size_t k = 0; k < std::size(Epreuves); ++k) {
    const TEpreuveDefinie& E = Epreuves[k];
    if (!Indice(E.Meta) || E.Examen < Precedent || E.Examen > NombreExamensBrevet) return false;
    Precedent = E.Examen;
    for (std::size_t l = 0; l < k; ++l)
      if (Epreuves[l].Examen == E.Examen && Epreuves[l].Meta == E.Meta) return false;
  }
  return Precedent == NombreExamensBrevet;
}
static_assert(DefinitionSaine(), "an épreuve of the brevet names an unknown meta-subject or is out of order");

TypeEpreuveBrevet Matrice[NombreMetaMatieresBrevet][NombreExamensBrevet];

}  // namespace brevet_detail
}  // namespace

void InitialiserDefinitionBrevet() {
  using namespace brevet_detail;
  for (auto& Ligne : Matrice)
    for (TypeEpreuveBrevet& Cellule : Ligne) Cellule = TypeEpreuveBrevet{};
  Byte Examen = 0;
  Cardinal Ordre = 0;
  for (const TEpreuveDefinie& E : Epreuves) {
    if (E.Examen != Examen) Examen = E.Examen, Ordre = 0;
    TypeEpreuveBrevet& C = Matrice[Indice(E.Meta) - 1][E.Examen - 1];
    C.Ordre = ++Ordre;
    C.CodeEpreuve.SetValeur(std::to_string(E.Code));
    C.Coefficient = E.Coefficient;
    C.Facultatif = E.Drapeaux & Fac;
    C.NonCalculee = E.Drapeaux & NonCalc;
    C.Validation = E.Drapeaux & Valid;
  }
}

const TypeEpreuveBrevet& EpreuveBrevet(Integer MetaMatiere, Integer Examen) {
  if (MetaMatiere < 1 || MetaMatiere > NombreMetaMatieresBrevet || Examen < 1 || Examen > NombreExamensBrevet)
    throw std::out_of_range("EpreuveBrevet : indice hors limites");
  return brevet_detail::Matrice[MetaMatiere - 1][Examen - 1];
}

Integer IndiceMetaMatiereBrevet(std::string_view Libelle) { return brevet_detail::Indice(Libelle); }

}  // namespace grd
