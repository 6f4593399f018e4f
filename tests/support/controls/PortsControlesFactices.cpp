#include "PortsControlesFactices.h"

#include <algorithm>

#include "tables/assessment/Note.h"

namespace grd::controls::essai {

TPortsControles PortsConversionsNotes() {
  TPortsControles P;
  auto& E = P.Evaluation;
  E.NoteEnReel = [](TypeNoteControle N) { return grd::NoteEnReel(N); };
  E.NoteEnReelNonSigne = [](TypeNoteControle N) { return grd::NoteEnReelNonSigne(N); };
  E.NoteEnChaine = [](TypeNoteControle N, bool Longue, bool Courts) { return grd::NoteEnChaine(N, Longue, Courts); };
  E.NoteEnChaineSansCode = [](TypeNoteControle N, bool Longue) { return grd::NoteEnChaineSansCode(N, Longue); };
  E.CoefficientEnChaine = [](TypeNoteControle N, bool Longue) { return grd::CoefficientEnChaine(N, Longue); };
  E.ChaineEnNote = [](std::string_view T) { return grd::ChaineEnNote(T); };
  E.ChaineEnNoteSansCode = [](std::string_view T) { return grd::ChaineEnNoteSansCode(T); };
  E.ChaineEnBareme = [](std::string_view T) { return grd::ChaineEnBareme(T); };
  return P;
}

TPortsControles PortsControlesFactices(TEtatPortsFactices& Etat) {
  TPortsControles P = PortsConversionsNotes();
  TEtatPortsFactices* E = &Etat;
  P.Evaluation.EstService = [E](Integer S) {
    return std::find(E->SousServices.begin(), E->SousServices.end(), S) == E->SousServices.end();
  };
  P.Structure.GenrePeriodeSelectionnee = [E] { return E->GenrePeriode; };
  P.Structure.CorrectionPendantSaisie = [E] { return E->Correction; };
  P.Utilisateurs.DroitSelonProfilProfesseur = [E] { return E->Droit; };
  P.Ecrans.Appreciation.Lire = [E] { return E->IndicateurAppreciation; };
  P.Ecrans.CahierDeTextes.Lire = [E] { return E->IndicateurCahier; };
  P.Ecrans.CahierDeTextes.Definir = [E] { E->IndicateurCahier = true; };
  P.Ecrans.InformationsDiverses.Lire = [E] { return E->IndicateurInformations; };
  P.Ecrans.InformationsDiverses.Definir = [E] { E->IndicateurInformations = true; };
  P.Courriers.DeconnecterEnvoiSMS = [E] { ++E->DeconnexionsSMS; };
  return P;
}

}  // namespace grd::controls::essai
