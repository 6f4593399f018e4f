#include "ui/controls/PortsControles.h"

#include "platform/Exceptions.h"
#include "platform/RegistreCrochets.h"

namespace grd::controls {

namespace {
namespace ports_controles_detail {

TPortsControles& Installes() {
  static TPortsControles P;
  return P;
}

}  // namespace ports_controles_detail
}  // namespace

TPortsControles DefinirPortsControles(const TPortsControles& Ports) {
  // An empty member is the default, so the record is taken whole: putting
  // back the answer of an earlier call restores exactly what was there.
  TPortsControles Precedents = ports_controles_detail::Installes();
  ports_controles_detail::Installes() = Ports;
  return Precedents;
}

const TPortsControles& PortsControles() { return ports_controles_detail::Installes(); }

void EnregistrerCrochetsPortsControles() {
  // One row per neighbour; the assessment record's conversions and its
  // service test come from different tables, so they count apart.
  static constexpr auto P = [] () -> const TPortsControles& { return ports_controles_detail::Installes(); };
  EnregistrerCrochet("PortsControlesStructure", "screens", [] {
    return UnDefini(P().Structure.GenrePeriodeSelectionnee, P().Structure.CorrectionPendantSaisie);
  });
  EnregistrerCrochet("PortsControlesConversionsNotes", "tables/assessment", [] {
    const TPortsEvaluation& E = P().Evaluation;
    return UnDefini(E.NoteEnReel, E.NoteEnReelNonSigne, E.NoteEnChaine, E.NoteEnChaineSansCode, E.CoefficientEnChaine,
                    E.ChaineEnNote, E.ChaineEnNoteSansCode, E.ChaineEnBareme);
  });
  EnregistrerCrochet("PortsControlesEstService", "tables/assessment", [] { return UnDefini(P().Evaluation.EstService); });
  EnregistrerCrochet("PortsControlesUtilisateurs", "users",
                     [] { return UnDefini(P().Utilisateurs.DroitSelonProfilProfesseur); });
  EnregistrerCrochet("PortsControlesEcrans", "screens", [] {
    const TPortsEcransSaisie& E = P().Ecrans;
    return UnDefini(E.Appreciation.Lire, E.Appreciation.Definir, E.CahierDeTextes.Lire, E.CahierDeTextes.Definir,
                    E.InformationsDiverses.Lire, E.InformationsDiverses.Definir);
  });
  EnregistrerCrochet("PortsControlesCourriers", "screens/letters",
                     [] { return UnDefini(P().Courriers.DeconnecterEnvoiSMS); });
  EnregistrerCrochet("PortsControlesCadreEcrans", "ui/framework", [] {
    return UnDefini(P().CadreEcrans.EnregistrerFicheAFermer, P().CadreEcrans.RetirerFicheAFermer);
  });
}

Byte GenrePeriodeSelectionnee() {
  const auto& F = PortsControles().Structure.GenrePeriodeSelectionnee;
  return F ? F() : Byte{0};
}

bool CorrectionPendantSaisie() {
  const auto& F = PortsControles().Structure.CorrectionPendantSaisie;
  return F ? F() : true;
}

bool DroitSelonProfilProfesseur() {
  const auto& F = PortsControles().Utilisateurs.DroitSelonProfilProfesseur;
  return F ? F() : true;
}

bool EstServiceControle(Integer Service) {
  const auto& F = PortsControles().Evaluation.EstService;
  return F ? F(Service) : true;
}

void DeconnecterEnvoiSMS() {
  const auto& F = PortsControles().Courriers.DeconnecterEnvoiSMS;
  if (F) F();
}

bool LireIndicateurSaisie(const TIndicateurSaisieEcran& Indicateur) {
  return Indicateur.Lire ? Indicateur.Lire() : false;
}

void DefinirIndicateurSaisie(const TIndicateurSaisieEcran& Indicateur) {
  if (Indicateur.Definir) Indicateur.Definir();
}

const TPortsEvaluation& ConversionsNotes() {
  const TPortsEvaluation& E = PortsControles().Evaluation;
  if (!E.NoteEnReel || !E.NoteEnReelNonSigne || !E.NoteEnChaine || !E.NoteEnChaineSansCode ||
      !E.CoefficientEnChaine || !E.ChaineEnNote || !E.ChaineEnNoteSansCode || !E.ChaineEnBareme)
    throw Exception("Les conversions des notes ne sont pas installées.");
  return E;
}

}  // namespace grd::controls
