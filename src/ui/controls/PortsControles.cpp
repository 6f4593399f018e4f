#include "ui/controls/PortsControles.h"

#include "platform/Exceptions.h"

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
