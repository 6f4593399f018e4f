#include "engine/programme/PiloteTables.h"

#include <vector>

#include "engine/RegistreTablesBase.h"
#include "engine/TraductionIdents.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {

namespace {
namespace pilote_tables_detail {

constexpr std::string_view CreationTraduction = "CreerTraductionIdents";
constexpr std::string_view LiberationTraduction = "LibererTraductionIdents";
constexpr std::string_view ContexteRecapitulatif1 = "ContexteRecapitulatifDesCours.Selection";
constexpr std::string_view ContexteRecapitulatif2 = "ContexteRecapitulatifDesCours.Selection2";

constexpr std::array<std::string_view, 44> Etapes = {
    CreationTraduction,
    "TNetBulletin",
    "TNetMetaMatiere",
    "TNetMatiere",
    "TNetClasse",
    "TNetInfosProfesseur",
    "TNetLieu",
    "TNetEtablissement",
    "TNetAgent",
    "TNetEleve",
    "TNetRelationMatiereEleve",
    "TNetRelationClasseEleve",
    "TNetRelationGroupeEleve",
    "TNetRelationEtablissementAccueilLV1",
    "TNetGroupe",
    "TNetService",
    "TNetDevoir",
    "TNetRelationDevoirService",
    "TNetRelationPeriodeService",
    "TNetAppreciation",
    "TNetPeriode",
    "TNetRelationPeriodeClasse",
    "TNetAbsenceEleve",
    "TNetAbsenceRepas",
    "TNetAbsenceFormatGEP",
    "TNetRelationSpecialiteOption",
    "TNetSuivis",
    "TNetAppreciationAnnuelle",
    "TNetCours",
    "TNetRelationExamenScolaireMetaMatiere",
    "TNetDossier",
    "TNetInternetRelationRepasAliment",
    "TNetProfesseur",
    "TNetPunition",
    "TNetSanction",
    "TNetRelationOrientationEtablissementAccueil",
    "TNetCahierDeTexte",
    ContexteRecapitulatif1,
    ContexteRecapitulatif2,
    "TNetSanction.ContexteSelection",
    "TNetAbsenceProfesseur.ContexteSelection",
    "ContexteRecapitulatifDesCours.Extraction",
    "InitialiserContexteListeDevoirs",
    LiberationTraduction,
};

// One layout: stored word ranges placed at record word ranges.
struct TPlage {
  int Debut, Fin, Destination;
};
struct TDisposition {
  Integer Octets;
  Integer Nombre;
  std::vector<TPlage> Plages;
};

const TDisposition& Disposition(const TypeVersion& V, Integer IndexBase) {
  static const TDisposition Avant8_0_1{
      584, 137,
      {{0, 4, 0}, {5, 60, 8}, {61, 64, 66}, {65, 85, 72}, {90, 91, 93}, {92, 92, 97}, {93, 112, 99},
       {117, 138, 119}, {139, 145, 142}}};
  static const TDisposition Avant9_0_0{
      592, 139,
      {{0, 4, 0}, {5, 32, 8}, {34, 60, 37}, {61, 64, 66}, {65, 85, 72}, {90, 91, 93}, {92, 92, 97}, {93, 112, 99},
       {117, 138, 119}, {139, 145, 142}, {146, 146, 71}, {147, 147, 141}}};
  static const TDisposition Avant9_0_1{600, 141, {{0, 5, 0}, {6, 34, 7}, {36, 149, 37}}};
  static const TDisposition Avant10_0_0{
      604, 142, {{0, 5, 0}, {6, 34, 7}, {36, 101, 37}, {103, 149, 104}, {150, 150, 153}}};
  static const TDisposition Courante{616, 153, {{0, 153, 0}}};
  switch (DispositionCompteursArticles(V, IndexBase)) {
    case TypeDispositionCompteursArticles::Avant8_0_1: return Avant8_0_1;
    case TypeDispositionCompteursArticles::Avant9_0_0: return Avant9_0_0;
    case TypeDispositionCompteursArticles::Avant9_0_1: return Avant9_0_1;
    case TypeDispositionCompteursArticles::Avant10_0_0: return Avant10_0_0;
    case TypeDispositionCompteursArticles::Courante: break;
  }
  return Courante;
}

}  // namespace pilote_tables_detail
}  // namespace

std::span<const std::string_view> EtapesApresChargement() { return pilote_tables_detail::Etapes; }

void TraitementsApresChargement(const TypeVersion& VersionLue, TNetBase* Base) {
  using namespace pilote_tables_detail;
  CreerTraductionIdents();
  try {
    for (std::string_view Etape : Etapes) {
      if (Etape == CreationTraduction || Etape == LiberationTraduction) continue;
      if ((Etape == ContexteRecapitulatif1 || Etape == ContexteRecapitulatif2) && Base &&
          Base->EstDansEtat(ebEnLecture))
        continue;
      ExecuterEtapeBase(Etape, VersionLue, Base);
    }
  } catch (...) {
    LibererTraductionIdents();
    throw;
  }
  LibererTraductionIdents();
}

void TraitementsApresChargementCarnelis(const TypeVersion& VersionLue, TNetBase* Base) {
  for (std::string_view Etape : {"TNetService", "TNetDevoir", "TNetRelationDevoirService"})
    ExecuterEtapeBase(Etape, VersionLue, Base);
}

void SauverArticlesCourants() {
  if (TGrdCustomNetBase* Base = BaseGrdCourante()) Base->SauverCourants();
}

void RestaurerArticlesCourants() {
  if (TGrdCustomNetBase* Base = BaseGrdCourante()) Base->RestaurerCourants();
}

void LireCompteursArticles(IFormatter& Formatter, TypeCompteursArticles& Compteurs, Integer& Nombre,
                           const TypeVersion& VersionLue, Integer IndexBase) {
  const auto& D = pilote_tables_detail::Disposition(VersionLue, IndexBase);
  Compteurs.fill(0);
  std::vector<Byte> Octets(static_cast<std::size_t>(D.Octets));
  auto* Binaire = dynamic_cast<TBinaryFormatter*>(&Formatter);
  const Integer Lus = Binaire ? Binaire->LireBrut(Octets.data(), D.Octets)
                              : static_cast<Integer>(Formatter.Flux()->Read(Octets.data(), D.Octets));
  if (Lus != D.Octets) throw EReadError("Lecture des compteurs d'articles impossible");
  auto Mot = [&Octets](int i) {
    const std::size_t P = static_cast<std::size_t>(i) * 4;
    return Cardinal(Octets[P]) | Cardinal(Octets[P + 1]) << 8 | Cardinal(Octets[P + 2]) << 16 |
           Cardinal(Octets[P + 3]) << 24;
  };
  for (const auto& Plage : D.Plages)
    for (int i = Plage.Debut; i <= Plage.Fin; ++i)
      Compteurs[static_cast<std::size_t>(Plage.Destination + i - Plage.Debut)] = Mot(i);
  Nombre = D.Nombre;
}

void LireCompteursArticles(IFormatter& Formatter, TypeCompteursArticles& Compteurs, Integer& Nombre,
                           const TypeVersion& VersionLue) {
  LireCompteursArticles(Formatter, Compteurs, Nombre, VersionLue, IndexBaseCourante());
}

}  // namespace grd
