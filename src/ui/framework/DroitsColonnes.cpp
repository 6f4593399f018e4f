#include "ui/framework/DroitsColonnes.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/AccesXi.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/InfosColonne.h"

namespace grd {

namespace {

TSourceConditionsColonnes SourceConditions;

// Withdrawn: neither displayable nor shown.
void Retirer(Byte Liste, std::string_view Nom) { ChangerDrapeauxInfosColonne(Liste, Nom, false, 3); }
void Retirer(std::initializer_list<Byte> Listes, std::initializer_list<const char*> Noms) {
  for (Byte L : Listes)
    for (const char* N : Noms) Retirer(L, N);
}
// Available and shown when C, withdrawn otherwise.
void Donner(std::initializer_list<Byte> Listes, std::string_view Nom, bool C) {
  for (Byte L : Listes) ChangerDrapeauxInfosColonne(L, Nom, C, 3);
}

bool Parmi(Integer Position, std::initializer_list<Integer> Positions) {
  return std::find(Positions.begin(), Positions.end(), Position) != Positions.end();
}

// Withdraws every column of the list's family except the positions kept.
void RetirerSauf(Byte Liste, std::initializer_list<Integer> Gardees) {
  TFamilleColonnes Famille;
  if (!FamilleListe(Liste, Famille)) return;
  const auto Colonnes = ColonnesFamille(Famille);
  for (std::size_t i = 0; i < Colonnes.size(); ++i)
    if (!Parmi(static_cast<Integer>(i), Gardees)) Retirer(Liste, Colonnes[i].Nom);
}

// The students' columns withdrawn with access to student records (lists 8,
// 9 and 10): the dummy column, counters, orphan and ward, both responsables
// and the contacts.
void RetirerColonnesEleveAvecAcces(Byte Liste, bool AvecDatesEtEmargement, const TConditionsColonnes& C) {
  const auto Colonnes = ColonnesFamille(TFamilleColonnes::Eleve);
  Retirer({Liste}, {"ColEleveBidon", "ColEleveNAbsence", "ColEleveNRetard", "ColElevePupille", "ColEleveOrphelin"});
  for (Integer i = 48; i <= 81; ++i) Retirer(Liste, Colonnes[i].Nom);
  for (Integer i = 83; i <= 91; ++i) Retirer(Liste, Colonnes[i].Nom);
  Donner({Liste}, "ColEleveLogin", C.DroitModifLoginMDPEleve);
  Donner({Liste}, "ColEleveMotDePasse", C.DroitModifLoginMDPEleve);
  Donner({Liste}, "ColEleveLoginENT", C.ConnexionENTActive());
  Retirer({Liste}, {"ColEleveSmsAutorise", "ColEleveEmailAutorise"});
  if (AvecDatesEtEmargement)
    Retirer({Liste}, {"ColEleveDateEntreeClasseGroupe", "ColEleveDateSortieClasseGroupe", "ColEleveEmargement"});
}

// How a list's default layout sets Affichee, given the column's position and
// whether it is displayable; nullopt-like -1 keeps the flag unchanged.
Integer AfficheeParDefaut(Byte Liste, Integer Position, bool Affichable) {
  switch (Liste) {
    case 21: case 23: case 16:
      return Affichable;
    case 8: case 9:
      return Affichable && Parmi(Position, {3, 4, 7, 8, 20, 26, 29, 34, 36, 37});
    case 10:
      return Affichable && Parmi(Position, {3, 4, 96, 97});
    case 12: case 13:
      return Affichable && Parmi(Position, {1, 2, 18, 19, 20});
    case 14: case 15:
      return Affichable && Position != 16 && Position != 17;
    default:
      return Affichable ? 1 : -1;
  }
}

}  // namespace

void DefinirSourceConditionsColonnes(TSourceConditionsColonnes Source) { SourceConditions = std::move(Source); }

TConditionsColonnes ConditionsColonnes() { return SourceConditions ? SourceConditions() : TConditionsColonnes{}; }

void AppliquerDroitsColonnes() { AppliquerDroitsColonnes(ConditionsColonnes()); }

void AppliquerDroitsColonnes(const TConditionsColonnes& C) {
  const bool Etendu = C.DroitEtendu;
  const bool ENT = C.ConnexionENTActive();
  // 1. Dummy columns and columns never shown.
  Retirer({0, 1}, {"ColMatiereBidon"});
  Retirer({17, 18}, {"ColMaitreDeStageBidon"});
  Retirer({17}, {"ColMaitreDeStageStagiaire"});
  Retirer({19, 20}, {"ColAbsenceEleveBidon"});
  Retirer({19}, {"ColAbsenceEleveResponsable"});
  Retirer({2, 3}, {"ColProfBidon"});
  // 2. Teachers.
  Donner({2, 3}, "ColProfLoginInternet", Etendu);
  Donner({2, 3}, "ColProfLoginENT", ENT);
  Donner({2, 3}, "ColProfMotDePasseInternet", Etendu);
  Retirer({2, 3}, {"ColProfMotDePasseCarnelis"});
  Donner({2, 3}, "ColProfCorrespParentsDEleve", true);
  Donner({2, 3}, "ColProfConsultationCDT", Etendu);
  // 3. Groups and classes.
  Retirer({4, 5}, {"ColGroupeBidon"});
  Retirer({6}, {"ColClasseBidon", "ColClasseOrientation", "ColClasseProfPrincipal2"});
  Donner({6}, "ColClasseFamille", C.Administratif);
  Retirer({7}, {"ColClasseBidon", "ColClasseTauxAbs", "ColClasseNbrRet", "ColClasseOrientation",
                "ColClasseExamenScolaire", "ColClasseProfPrincipal2"});
  if (C.AccesFichesEleves) {
    // 4. Students, with access to their records.
    RetirerColonnesEleveAvecAcces(8, true, C);
    RetirerColonnesEleveAvecAcces(9, true, C);
    Retirer({12}, {"ColGEleveBidon", "ColGElevePupille", "ColGEleveOrphelin"});
    Retirer({13}, {"ColCEleveBidon", "ColCElevePupille", "ColCEleveOrphelin"});
    RetirerColonnesEleveAvecAcces(10, false, C);
  } else {
    // 5. Without: only the identity columns.
    RetirerSauf(8, {3, 4, 7, 8, 20, 26, 29, 34, 36, 37});
    RetirerSauf(9, {3, 4, 7, 8, 20, 26, 29, 34, 36, 37});
    RetirerSauf(10, {3, 4, 96, 97});
    RetirerSauf(12, {1, 2, 3, 4, 5, 8, 11, 15, 17, 20});
    RetirerSauf(13, {1, 2, 3, 4, 5, 8, 11, 15, 17, 20});
  }
  // 6. The second student list.
  Retirer({11}, {"ColEleveBidon", "ColEleveMajeur", "ColElevePupille", "ColEleveOrphelin", "ColEleveOptions",
                 "ColEleveGroupes", "ColEleveJeuCoeff"});
  if (!ENT) {
    Retirer({11}, {"ColEleveResp1LoginENT", "ColEleveResp2LoginENT"});
    Donner({11}, "ColEleveLoginENT", Etendu);
  }
  // 7. Responsables.
  Retirer({14, 15}, {"ColResponsableBidon"});
  Donner({14, 15}, "ColResponsableMotDePasse", C.DroitModifLoginMDPEleve);
  Donner({14, 15}, "ColResponsableLogin", C.DroitModifLoginMDPEleve);
  Donner({14, 15}, "ColResponsableLoginENT", ENT);
  Donner({14, 15}, "ColResponsableEspaceParent", true);
  // 8. Internship tutors.
  Donner({17, 18}, "ColMaitreDeStageLoginInternet", Etendu);
  Donner({17, 18}, "ColMaitreDeStageMotDePasse", Etendu);
  // 9. Staff.
  Retirer({21, 22}, {"ColPersonnelBidon", "ColPersonnelCodeUsr", "ColPersonnelCorrespParentEleve"});
  Donner({21, 22}, "ColPersonnelLogin", Etendu);
  Donner({21, 22}, "ColPersonnelMotDePasse", Etendu);
  // 10. Inspectors.
  Retirer({23, 24}, {"ColInspecteurBidon"});
  Donner({23, 24}, "ColInspecteurLogin", Etendu);
  Donner({23, 24}, "ColInspecteurMotDePasse", Etendu);
  // 11. Dummy columns of the other lists.
  Retirer({16}, {"ColServiceSelectionBidon"});
  Retirer({25}, {"ColPunBidon"});
  Retirer({26}, {"ColSanBidon"});
  Retirer({27}, {"ColPunProgBidon"});
  // 12. Assignments.
  Retirer({32, 33}, {"ColDevoirBidon", "ColDevoirImporte"});
  Donner({32, 33}, "ColDevoirDateCreation", true);
  Donner({32, 33}, "ColDevoirPublie", true);
}

void AppliquerDroitColonnesLoginENTResponsable() {
  Donner({14, 15}, "ColResponsableLoginENT", ConditionsColonnes().ConnexionENTActive());
}

void AppliquerDroitColonneFamilleClasse() { Donner({6}, "ColClasseFamille", ConditionsColonnes().Administratif); }

void RetablirColonnesListe(Byte NumeroListe) {
  TFamilleColonnes Famille;
  if (!FamilleListe(NumeroListe, Famille)) return;
  const auto Colonnes = ColonnesFamille(Famille);
  for (std::size_t i = 0; i < Colonnes.size(); ++i) {
    if (!TrouverInfosColonne(NumeroListe, Colonnes[i].Nom)) continue;
    TypeInfosColonne& R = *InfosColonne;
    const Integer Affichee = AfficheeParDefaut(NumeroListe, static_cast<Integer>(i), R.Drapeaux & DrapeauAffichable);
    if (Affichee == 1)
      R.Drapeaux |= DrapeauAffichee;
    else if (Affichee == 0)
      R.Drapeaux &= static_cast<Byte>(~DrapeauAffichee);
    R.Ordre = static_cast<Cardinal>(i);
    std::copy(std::begin(Colonnes[i].Largeurs), std::end(Colonnes[i].Largeurs), R.Largeurs.begin());
    XiModifier(InfosColonne);
  }
}

void RetablirColonnesResponsables() { RetablirColonnesListe(14); }
void RetablirColonnesPersonnels() { RetablirColonnesListe(21); }
void RetablirColonnesInspecteurs() { RetablirColonnesListe(23); }

void RetablirColonnesAffichage() {
  for (Byte Liste : {0, 2, 17}) RetablirColonnesListe(Liste);
  RetablirColonnesPersonnels();
  RetablirColonnesInspecteurs();
  RetablirColonnesListe(19);
  ChangerDrapeauxInfosColonne(19, "ColAbsenceEleveHeures", false, DrapeauAffichee);
  for (Byte Liste : {4, 6, 8}) RetablirColonnesListe(Liste);
  RetablirColonnesResponsables();
  RetablirColonnesListe(16);
}

void RetablirColonnesImpression() {
  for (Byte Liste : {1, 3, 18, 20, 5, 7, 9, 10, 12, 13, 15, 25, 26}) RetablirColonnesListe(Liste);
}

}  // namespace grd
