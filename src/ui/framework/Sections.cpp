#include "ui/framework/Sections.h"

#include "ui/controls/ListeColonnes.h"

namespace grd {

const std::array<ihm::TColor, NombreSections> CouleursSections = {
    ihm::clBtnFace, 0x00CCFF, 0x999933, 0x0066FF, 0xC080FF, 0x33CC00, 0xFF6699,
    0x0000FF,       0xFFCC00, 0x0000FF, 0xFF0000, 0x000080, 0x339900, 0xF8AB11};

namespace {

std::array<TLigneSection, NombreSections> RoutinesSections;
std::array<TLigneListeRessources, NombreListesRessources> RoutinesListes;
bool TablesRemplies = false;

void Appeler(const std::function<void()>& F) {
  if (F) F();
}

void TerminerSaisie() { Appeler(CrochetsSections().TerminerSaisie); }

}  // namespace

void DefinirRoutinesSection(Byte Section, TLigneSection Routines) { RoutinesSections.at(Section) = std::move(Routines); }
void DefinirRoutinesListeRessources(Byte Genre, TLigneListeRessources Routines) {
  RoutinesListes.at(Genre) = std::move(Routines);
}

std::array<TLigneSection, NombreSections>& TableSections() {
  static std::array<TLigneSection, NombreSections> Table;
  return Table;
}
std::array<TLigneListeRessources, NombreListesRessources>& TableListesRessources() {
  static std::array<TLigneListeRessources, NombreListesRessources> Table;
  return Table;
}
Byte& SectionCourante() {
  static Byte Section = 0;
  return Section;
}
Byte& GenreListeCourant() {
  static Byte Genre = 0;
  return Genre;
}
TSectionARetablir& SectionApresRechargement() {
  static TSectionARetablir S;
  return S;
}
TCrochetsSections& CrochetsSections() {
  static TCrochetsSections C;
  return C;
}

void AfficherSection(Byte Section, Integer Onglet, bool Forcer) {
  auto& T = TableSections();
  if (Section == SectionCourante() && Onglet == T[Section].Onglet && !Forcer) return;
  for (Byte s = 1; s < NombreSections; ++s)
    if (s != Section) Appeler(T[s].Fermer);
  if (Section != 0 && T[Section].Ouvrir) {
    QWidget* Fenetre = CrochetsSections().FenetrePrincipale ? CrochetsSections().FenetrePrincipale() : nullptr;
    T[Section].Ouvrir(Fenetre, Onglet);
  }
}

void AfficherListeRessources(Byte Genre, QWidget* Parent, Byte Option) {
  auto& T = TableListesRessources();
  if (Genre != GenreListeCourant()) {
    for (Byte g = 1; g < NombreListesRessources; ++g) Appeler(T[g].Fermer);
    GenreListeCourant() = Genre;
    if (Genre != 0 && T[Genre].Ouvrir) T[Genre].Ouvrir(Parent, Option);
  }
  if (GenreListeCourant() != 0) Appeler(T[GenreListeCourant()].Actualiser);
}

void FermerListeRessources() { AfficherListeRessources(0, nullptr, 0); }

void ActualiserAffichageCourant(bool AvecListe, Byte Parametre) {
  TerminerSaisie();
  if (AvecListe && GenreListeCourant() != 0) {
    Appeler(TableListesRessources()[GenreListeCourant()].Actualiser);
    return;
  }
  if (SectionCourante() != 0 && TableSections()[SectionCourante()].Actualiser)
    TableSections()[SectionCourante()].Actualiser(Parametre);
}

void RedisposerAffichageCourant() {
  TerminerSaisie();
  if (SectionCourante() != 0) Appeler(TableSections()[SectionCourante()].Disposer);
}

Integer OngletInitialNotes(const TUtilisateurSections& U) { return U.Professeur ? 2 : 0; }

TPremiereSection PremiereSection(const TUtilisateurSections& U) {
  if (U.Personnel) return {U.DroitAbsences ? SectionAbsences : SectionInternet, 0};
  if (U.Professeur && U.NumeroProfesseur > 1) return {SectionNotes, 2};
  if (!U.Professeur && !U.Personnel && U.GroupeInfirmier) return {SectionInfirmerie, 0};
  if (!U.Professeur && U.GroupeConseilDeClasse) return {SectionConseilDeClasse, 0};
  if (!U.Professeur && !U.Personnel && U.GroupeCPE && U.DroitAbsences) return {SectionAbsences, 0};
  return {SectionRessources, 0};
}

void RemplirTableSections() {
  const auto& C = CrochetsSections();
  const TUtilisateurSections U = C.Utilisateur ? C.Utilisateur() : TUtilisateurSections{};
  TablesRemplies = true;
  SectionCourante() = 0;
  auto& S = TableSections();
  for (Integer s = 0; s < NombreSections; ++s) {
    S[s] = s == 0 ? TLigneSection{} : RoutinesSections[s];
    S[s].Onglet = 0;
    S[s].Couleur = CouleursSections[s];
  }
  S[SectionNotes].Onglet = OngletInitialNotes(U);
  GenreListeCourant() = 0;
  auto& L = TableListesRessources();
  for (Integer g = 0; g < NombreListesRessources; ++g) L[g] = g == 0 ? TLigneListeRessources{} : RoutinesListes[g];
  Appeler(C.InitialiserModules);
  const TPremiereSection P = PremiereSection(U);
  AfficherSection(P.Section, P.Onglet, false);
  SectionApresRechargement() = {SectionCourante(), S[SectionCourante()].Onglet};
}

void ViderTableSections() {
  AfficherSection(0, 0, false);
  for (TLigneListeRessources& L : TableListesRessources()) {
    L.Liste = nullptr;
    L.SelectionMemorisee.clear();
  }
  if (TablesRemplies) Appeler(CrochetsSections().FermerModules);
  TablesRemplies = false;
}

void ConfigurerListeRessources(controls::TTmxStringList& Liste) {
  using namespace controls;
  const Byte Genre = GenreListeCourant();
  int Entetes = 1;
  TTmxOptions Options = Liste.TmxOptions();
  if (SectionCourante() == SectionRessources) {
    switch (Genre) {
      case ListeMatieres: Entetes = 3; break;
      case ListeResponsables: case ListeMaitresDeStage: Entetes = 1; break;
      case ListeProfesseurs:
        Entetes = CrochetsSections().CourrierAuxProfesseurs && CrochetsSections().CourrierAuxProfesseurs() ? 3 : 2;
        break;
      default: Entetes = 2; break;
    }
    Options = Genre == ListeResponsables || Genre == ListeMaitresDeStage
                  ? TTmxOptions(AvecMultiSelec | AvecSuppression | AvecModification)
                  : Options | AvecCreation | AvecSuppression | AvecModification;
  } else if (SectionCourante() == SectionInfirmerie && Genre == ListeEleves) {
    Entetes = 2;
  } else {
    Entetes = Genre == ListeMatieres && SectionCourante() == SectionNotes ? 2 : 1;
    Options = (Options | AvecModification) & ~TTmxOptions(AvecCreation | AvecSuppression);
  }
  Liste.SetRowCount(Entetes);
  Liste.SetFixedRows(Entetes);
  Liste.SetTmxOptions(Options);
}

void ConfigurerListeRessourcesSimple(controls::TTmxStringList& Liste) {
  using namespace controls;
  const int Entetes = GenreListeCourant() == ListeMatieres ? 2 : 1;
  Liste.SetRowCount(Entetes);
  Liste.SetFixedRows(Entetes);
  Liste.SetTmxOptions(Liste.TmxOptions() & ~TTmxOptions(AvecCreation | AvecSuppression | AvecModification));
}

}  // namespace grd
