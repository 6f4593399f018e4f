#include "tables/structure/OperationsCours.h"

#include "platform/RegistreCrochets.h"

#include <exception>
#include <utility>

#include "engine/PortsBase.h"
#include "engine/TablesEntite.h"
#include "engine/parametres/ParametresTmx.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/SubstitutCours.h"

namespace grd {

namespace {
namespace operations_cours_detail {

TPortsOperationsCours& Ports() {
  static TPortsOperationsCours P;
  return P;
}

// A service call: False when refused, absent or failed (an exception
// included); the bulk change goes on.
template <class F, class... A>
bool Appeler(const F& Service, A... Arguments) {
  try {
    return Service && Service(Arguments...);
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<Cardinal> TousLesCoursOperations() {
  std::vector<Cardinal> L;
  TNetCours::Parcourir([&L] { return L.push_back(XiNumeroCourant(TNetCours::Courant())), false; });
  return L;
}

}  // namespace operations_cours_detail
}  // namespace

void DefinirPortsOperationsCours(TPortsOperationsCours Ports) { operations_cours_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsOperationsCours() {
  EnregistrerCrochet("PortsOperationsCours", "services", [] { const auto& P = operations_cours_detail::Ports(); return UnDefini(P.ListeDuCours, P.DomaineRencontre, P.ModifierCours, P.SupprimerAbsencesProfesseur); });
}

void ListeCahiersDeTexteDuCours(Cardinal Cours, std::vector<Cardinal>& Liste) {
  Liste.clear();
  const auto& F = operations_cours_detail::Ports().ListeDuCours;
  if (F && CoursExiste(Cours)) Liste = F(Cours);
}

bool CoursAvecCahierDeTexte(Cardinal Cours) {
  std::vector<Cardinal> L;
  ListeCahiersDeTexteDuCours(Cours, L);
  return !L.empty();
}

bool UnCoursAvecCahierDeTexte(const std::vector<Cardinal>& Liste) {
  for (const Cardinal n : Liste)
    if (CoursAvecCahierDeTexte(n)) return true;
  return false;
}

bool CoursEtCahierSurDemiJournee(Integer JourOuvre, Integer DemiJournee, bool& AvecCahier) {
  AvecCahier = false;
  const Integer Base = IndexBaseCourante();
  const Cardinal PPJ = TParamGrilleGRD::PlacesParJour(Base);
  const Cardinal PDJ = TParamGrilleGRD::ParametrePDJ(Base);
  if (JourOuvre < 0 || !PPJ) return false;
  const Cardinal Jour = static_cast<Cardinal>(JourOuvre) * PPJ;
  const Cardinal Debut = DemiJournee == 0 ? Jour : Jour + PDJ;
  const Cardinal Fin = DemiJournee == 0 ? Jour + PDJ : Jour + PPJ;
  bool Trouve = false;
  TNetCours::Parcourir([&] {
    const TypeCours& C = *TNetCours::Courant();
    if (!(C.Place < Fin && Debut < C.Place + C.Duree)) return false;
    Trouve = true;
    AvecCahier = CoursAvecCahierDeTexte(XiNumeroCourant(TNetCours::Courant()));
    return AvecCahier;
  });
  return Trouve;
}

void ReporterAppelsSubstituts() {
  using namespace operations_cours_detail;
  const auto& P = Ports();
  for (const Cardinal Normal : TousLesCoursOperations()) {
    TypeCours C;
    if (!TCours::Lire(Normal, C) || C.StatutCours != CoursNormal) continue;
    std::vector<Cardinal> Relations;
    ListeRelationsDuCoursNormal(Normal, Relations);
    TypeDomaine Appel = C.DomaineAppel;
    bool Ajoute = false;
    for (const Cardinal r : Relations) {
      TypeRelationCoursSubstitut R;
      TypeCours Substitut;
      if (!TRelationCoursSubstitut::Lire(r, R) || !TCours::Lire(R.NumeroCoursSubstitut, Substitut)) continue;
      std::vector<Cardinal> Cahiers;
      ListeCahiersDeTexteDuCours(R.NumeroCoursSubstitut, Cahiers);
      for (const Cardinal e : Cahiers) Appeler(P.ModifierCours, e, Normal);
      for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
        if (Substitut.DomaineAppel.Contient(w) && !Appel.Contient(w)) Appel.Inclure(w), Ajoute = true;
    }
    // Stored once, and only when a substitute added a week.
    if (Ajoute) ModifierDomaineAppelDuCours(Normal, Appel);
  }
}

void CahiersHorsDomaine(std::vector<Cardinal>& Liste) {
  using namespace operations_cours_detail;
  const auto& Rencontre = Ports().DomaineRencontre;
  for (const Cardinal n : TousLesCoursOperations()) {
    TypeCours C;
    if (!TCours::Lire(n, C)) continue;
    const bool SansSemaine = DomaineVide(C.DomaineCours);
    std::vector<Cardinal> Cahiers;
    ListeCahiersDeTexteDuCours(n, Cahiers);
    for (const Cardinal e : Cahiers)
      if (SansSemaine || (Rencontre && !Rencontre(e, C.DomaineCours))) Liste.push_back(e);
  }
}

void PreparerImportEmploiDuTemps(bool Conserver, bool GarderRemplacements, const TypeDomaine& Domaine,
                                 Cardinal AncienMPP, Cardinal AncienPPJ, TDateTime Date) {
  const bool Nettoyer = Conserver && !GarderRemplacements;
  if (Nettoyer) ReporterAppelsSubstituts();
  const Integer Base = IndexBaseCourante();
  if (TParamGrilleGRD::PlacesParJour(Base) != AncienPPJ || TParamGrilleGRD::MinutesParPas(Base) != AncienMPP)
    RecalerCoursGrilleSansSuppression(AncienMPP, AncienPPJ);
  if (Nettoyer) SupprimerRemplacementsEtPermanences();
  RetirerSemainesApres(Domaine, Date);
  if (!Nettoyer) return;
  TNetXi* Absences = TableNetXiDeNom(BaseDIndexCourant(), "ABSENCEPROFESSEUR");
  if (!Absences || !Absences->Xi()) return;
  TCardinalDynArray Toutes;
  Absences->ListerNumeros(Toutes);
  if (!Toutes.empty())
    operations_cours_detail::Appeler(operations_cours_detail::Ports().SupprimerAbsencesProfesseur, Toutes);
}

}  // namespace grd
