#include "tables/structure/OperationsClassesLiees.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace operations_classes_liees_detail {

// Whatever the date of a membership, it lies within these bounds.
constexpr TDateTime ToutesDatesDebut = -693593;  // 0001-01-01
constexpr TDateTime ToutesDatesFin = 2958465;    // 9999-12-31

TNetXi* TableDesClasses() { return TableNetXiDeNom(BaseDIndexCourant(), "Classe"); }

bool ModifierNiveauTableauParDefaut(const std::vector<Cardinal>& Classes, Cardinal Niveau, TDateTime, TDateTime) {
  TNetXi* T = TableDesClasses();
  if (!T) return false;
  bool Reussi = true;
  for (Cardinal n : Classes) {
    TypeClasse C;
    if (!TNetClasse::Lire(n, C)) {
      Reussi = false;
      continue;
    }
    C.NumeroNiveau = Niveau;
    Reussi = PasserelleArticles().Modifier(*T, n, &C) && Reussi;
  }
  return Reussi;
}

bool SupprimerTableauParDefaut(const std::vector<Cardinal>& Classes) {
  TNetXi* T = TableDesClasses();
  if (!T) return false;
  bool Reussi = true;
  for (Cardinal n : Classes) Reussi = PasserelleArticles().Supprimer(*T, n) && Reussi;
  return Reussi;
}

TPortsOperationsClasses PortsParDefaut() {
  TPortsOperationsClasses P;
  P.ClasseAServices = [](Cardinal) { return false; };
  P.ElevesDeClasse = [](Cardinal, TDateTime, TDateTime, std::vector<Cardinal>& L) { L.clear(); };
  P.RelationsElevesDeClasse = [](Cardinal, TDateTime, TDateTime, std::vector<Cardinal>& L) { L.clear(); };
  P.ClasseDEleve = [](Cardinal, TDateTime) -> Cardinal { return 0; };
  P.ClasseAHistorique = [](Cardinal) { return false; };
  P.NomCompletProfesseur = [](Cardinal, bool, bool) { return std::string(); };
  P.ProfesseursDesServicesDeClasse = [](Cardinal, std::vector<Cardinal>& L) { L.clear(); };
  P.ClasseEnseigneMatiere = [](Cardinal, Cardinal) { return false; };
  P.ProfesseurConnecte = []() -> Cardinal { return 0; };
  P.EstProfesseurConnecteNumeroUn = [] { return false; };
  P.ProfesseurCourant = []() -> Cardinal { return 0; };
  P.MaquetteReleveExiste = [](Cardinal) { return false; };
  P.LibelleMaquetteReleve = [](Cardinal) { return std::string(); };
  P.OptionMaquetteReleve = [](Cardinal, Integer) { return false; };
  P.RelationPilierCompetence = [](Cardinal) -> Cardinal { return 0; };
  P.ChangerPilierCompetence = [](Cardinal, Integer) {};
  P.ModifierNiveauTableau = ModifierNiveauTableauParDefaut;
  P.SupprimerTableau = SupprimerTableauParDefaut;
  P.AdapterAuGenre = [](Cardinal, TypeGenreNotation, TypeGenreNotation) {};
  P.MettreAJourServicesPeriodesAnnuels = [](Cardinal) {};
  return P;
}

TPortsOperationsClasses& Ports() {
  static TPortsOperationsClasses P = PortsParDefaut();
  return P;
}
// Whether the last record set held a function of its own (the defaults fill
// the others).
bool& PortsPoses() {
  static bool Poses = false;
  return Poses;
}

TDateTime DebutAnneeScolaire() { return TTempsGRD::PremiereDate(IndexBaseCourante()); }

std::vector<Cardinal> ElevesDe(Cardinal Classe, TDateTime Debut, TDateTime Fin) {
  std::vector<Cardinal> L;
  Ports().ElevesDeClasse(Classe, Debut, Fin, L);
  return L;
}

bool ElevesSurLAnnee(Cardinal Classe) {
  const TDateTime P = DebutAnneeScolaire();
  return !ElevesDe(Classe, P, P + 364).empty();
}

std::string NomProf(Cardinal Professeur, bool AvecCivilite, bool AvecPrenom) {
  return Professeur ? Ports().NomCompletProfesseur(Professeur, AvecCivilite, AvecPrenom) : std::string();
}

std::string Joindre(const std::string& A, const std::string& B) {
  if (A.empty()) return B;
  if (B.empty()) return A;
  return A + ", " + B;
}

// The classes of each key (4 then 5) for the teacher, in the key's order;
// with De3EME each key stops at its first class not of the level "3EME".
std::vector<Cardinal> ClassesDuProf(Cardinal Professeur, bool De3EME) {
  std::vector<Cardinal> Tout;
  if (!Professeur) return Tout;
  for (int Cle = 4; Cle <= 5; ++Cle) {
    std::vector<Cardinal> L;
    if (Cle == 4)
      ClassesDeProfPrincipal(Professeur, L);
    else
      ClassesDeProfPrincipal2(Professeur, L);
    for (Cardinal n : L) {
      if (De3EME && !EstClasseDe3EME(n)) break;
      Tout.push_back(n);
    }
  }
  return Tout;
}

bool ParcourirNumeros(const std::vector<Cardinal>& Liste, const std::function<bool()>& Rappel) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return false;
  TNetClasse::TCurseurGarde Garde;
  bool Resultat = false;
  for (Cardinal n : Liste) {
    if (!XiAllerANumero(X, n)) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

std::vector<Cardinal> ClassesDuGroupe(Cardinal Groupe, TDateTime Debut, TDateTime Fin) {
  std::vector<Cardinal> L;
  if (Groupe) ClassesDesElevesDuGroupe(Groupe, Debut, Fin, L);
  return L;
}

Cardinal GroupeCourant() {
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  return G ? XiNumeroCourant(G) : 0;
}

}  // namespace operations_classes_liees_detail
}  // namespace

TPortsOperationsClasses PortsOperationsClasses() { return operations_classes_liees_detail::Ports(); }

void DefinirPortsOperationsClasses(TPortsOperationsClasses P) {
  operations_classes_liees_detail::PortsPoses() = UnDefini(P.ClasseAServices, P.ElevesDeClasse, P.RelationsElevesDeClasse, P.ClasseDEleve, P.ClasseAHistorique, P.NomCompletProfesseur, P.ProfesseursDesServicesDeClasse, P.ClasseEnseigneMatiere, P.ProfesseurConnecte, P.EstProfesseurConnecteNumeroUn, P.ProfesseurCourant, P.MaquetteReleveExiste, P.LibelleMaquetteReleve, P.OptionMaquetteReleve, P.RelationPilierCompetence, P.ChangerPilierCompetence, P.ModifierNiveauTableau, P.SupprimerTableau, P.AdapterAuGenre, P.MettreAJourServicesPeriodesAnnuels);
  const TPortsOperationsClasses D = operations_classes_liees_detail::PortsParDefaut();
  auto Garder = [](auto& Champ, const auto& Defaut) {
    if (!Champ) Champ = Defaut;
  };
  Garder(P.ClasseAServices, D.ClasseAServices);
  Garder(P.ElevesDeClasse, D.ElevesDeClasse);
  Garder(P.RelationsElevesDeClasse, D.RelationsElevesDeClasse);
  Garder(P.ClasseDEleve, D.ClasseDEleve);
  Garder(P.ClasseAHistorique, D.ClasseAHistorique);
  Garder(P.NomCompletProfesseur, D.NomCompletProfesseur);
  Garder(P.ProfesseursDesServicesDeClasse, D.ProfesseursDesServicesDeClasse);
  Garder(P.ClasseEnseigneMatiere, D.ClasseEnseigneMatiere);
  Garder(P.ProfesseurConnecte, D.ProfesseurConnecte);
  Garder(P.EstProfesseurConnecteNumeroUn, D.EstProfesseurConnecteNumeroUn);
  Garder(P.ProfesseurCourant, D.ProfesseurCourant);
  Garder(P.MaquetteReleveExiste, D.MaquetteReleveExiste);
  Garder(P.LibelleMaquetteReleve, D.LibelleMaquetteReleve);
  Garder(P.OptionMaquetteReleve, D.OptionMaquetteReleve);
  Garder(P.RelationPilierCompetence, D.RelationPilierCompetence);
  Garder(P.ChangerPilierCompetence, D.ChangerPilierCompetence);
  Garder(P.ModifierNiveauTableau, D.ModifierNiveauTableau);
  Garder(P.SupprimerTableau, D.SupprimerTableau);
  Garder(P.AdapterAuGenre, D.AdapterAuGenre);
  Garder(P.MettreAJourServicesPeriodesAnnuels, D.MettreAJourServicesPeriodesAnnuels);
  operations_classes_liees_detail::Ports() = std::move(P);
}

void EnregistrerCrochetsOperationsClassesLiees() {
  EnregistrerCrochet("PortsOperationsClasses", "services", [] { return operations_classes_liees_detail::PortsPoses(); });
}

// ---- TClasseOperations on other tables

bool TClasseOperations::AHistorique(Cardinal Numero) {
  TNetClasse::TCurseurGarde Garde;
  return Numero && operations_classes_liees_detail::Ports().ClasseAHistorique(Numero);
}

bool TClasseOperations::AEleves(Cardinal Numero) {
  using namespace operations_classes_liees_detail;
  return Numero && !ElevesDe(Numero, ToutesDatesDebut, ToutesDatesFin).empty();
}

std::string TClasseOperations::LibelleNiveau(Cardinal Numero, bool AvecRang) {
  std::string Texte;
  TypeClasse C;
  if (TNetClasse::Lire(Numero, C)) TNiveau::Libelle(C.NumeroNiveau, AvecRang, Texte);
  return Texte;
}

std::string TClasseOperations::LibelleGenreNotation(Cardinal Numero) {
  std::string Texte;
  TypeClasse C;
  if (TNetClasse::Lire(Numero, C)) grd::LibelleGenreNotation(C.GenreNotation, Texte);
  return Texte;
}

std::string TClasseOperations::NomProfPrincipal(Cardinal Numero, bool AvecCivilite, bool AvecPrenom) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C)
             ? operations_classes_liees_detail::NomProf(C.NumeroProfPrincipal, AvecCivilite, AvecPrenom)
             : std::string();
}

std::string TClasseOperations::NomProfPrincipal2(Cardinal Numero, bool AvecCivilite, bool AvecPrenom) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C)
             ? operations_classes_liees_detail::NomProf(C.NumeroProfPrincipal2, AvecCivilite, AvecPrenom)
             : std::string();
}

std::string TClasseOperations::NomsProfsPrincipaux(Cardinal Numero, bool AvecCivilite, bool AvecPrenom) {
  return operations_classes_liees_detail::Joindre(NomProfPrincipal(Numero, AvecCivilite, AvecPrenom),
                                                  NomProfPrincipal2(Numero, AvecCivilite, AvecPrenom));
}

Cardinal TClasseOperations::MaquetteReleve(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) ? C.NumeroMaquetteReleve : 0;
}

Cardinal TClasseOperations::RelationPilierCompetence(Cardinal Numero) {
  return Numero ? operations_classes_liees_detail::Ports().RelationPilierCompetence(Numero) : 0;
}

// ---- Other class functions

bool ClasseUtilisee(Cardinal Numero) {
  return operations_classes_liees_detail::Ports().ClasseAServices(Numero) || TClasseOperations::AEleves(Numero);
}

std::string ProfsPrincipauxDeEleve(Cardinal Eleve, TDateTime Date) {
  using namespace operations_classes_liees_detail;
  const Cardinal Classe = Eleve ? Ports().ClasseDEleve(Eleve, Date) : 0;
  TypeClasse C;
  if (!Classe || !TNetClasse::Lire(Classe, C) || (!C.NumeroProfPrincipal && !C.NumeroProfPrincipal2))
    return TraduireCle("GrdClasseSans");
  return Joindre(NomProf(C.NumeroProfPrincipal, true, false), NomProf(C.NumeroProfPrincipal2, true, false));
}

std::string TexteDateConseilSelection() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  const TSelectionPeriode& S = SelectionPeriode();
  const Cardinal Periode = S.PeriodeSelectionnee;
  if (S.ModeSelectionPeriode != 2 || !TPeriode::EstPeriodeOfficielle(Periode) ||
      S.GenreNotationSelection != static_cast<Byte>(X->GenreNotation))
    return {};
  const TDateTime D = TClasseOperations::DateConseil(XiNumeroCourant(X), Periode);
  return D > 0 ? FormaterDateHeure("ddddd", D) : std::string();
}

void ChangerPilierCompetenceClasse(Cardinal Numero, Integer Genre) {
  if (Numero && Genre >= 0 && Genre <= 2) operations_classes_liees_detail::Ports().ChangerPilierCompetence(Numero, Genre);
}

// ---- Marks-statement models

bool ClasseAMaquetteReleve(Cardinal Numero) {
  const Cardinal M = TClasseOperations::MaquetteReleve(Numero);
  return M && operations_classes_liees_detail::Ports().MaquetteReleveExiste(M);
}

std::string LibelleMaquetteReleveClasse(Cardinal Numero) {
  if (!ClasseAMaquetteReleve(Numero)) return {};
  return operations_classes_liees_detail::Ports().LibelleMaquetteReleve(TClasseOperations::MaquetteReleve(Numero));
}

bool OptionMaquetteReleveClasse1(Cardinal Numero) {
  if (!ClasseAMaquetteReleve(Numero)) return true;
  return operations_classes_liees_detail::Ports().OptionMaquetteReleve(TClasseOperations::MaquetteReleve(Numero), 1);
}

bool OptionMaquetteReleveClasse2(Cardinal Numero) {
  if (!ClasseAMaquetteReleve(Numero)) return false;
  return operations_classes_liees_detail::Ports().OptionMaquetteReleve(TClasseOperations::MaquetteReleve(Numero), 2);
}

bool OptionMaquetteReleveClasses1(const std::vector<Cardinal>& Liste) {
  return std::any_of(Liste.begin(), Liste.end(), [](Cardinal n) { return OptionMaquetteReleveClasse1(n); });
}

// ---- Lists and counts

bool NiveauUtiliseMatiere(Cardinal Niveau, Cardinal Matiere) {
  std::vector<Cardinal> L;
  ClassesDeNiveau(Niveau, L);
  return std::any_of(L.begin(), L.end(), [&](Cardinal c) {
    return operations_classes_liees_detail::Ports().ClasseEnseigneMatiere(c, Matiere);
  });
}

void ProfesseursDeClasse(Cardinal Numero, std::vector<Cardinal>& Liste) {
  using namespace operations_classes_liees_detail;
  Liste.clear();
  if (!Numero) return;
  Ports().ProfesseursDesServicesDeClasse(Numero, Liste);
  std::vector<Cardinal> Cours;
  CoursDeClasse(Numero, Cours);
  // The course-teacher relations, through the courses' ports.
  const auto& ProfesseursDuCours = PortsCours().ProfesseursDuCours;
  if (!ProfesseursDuCours) return;
  for (Cardinal c : Cours) {
    const std::vector<Cardinal> P = ProfesseursDuCours(c);
    Liste.insert(Liste.end(), P.begin(), P.end());
  }
}

void ElevesClasseEntreDates(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin, std::vector<Cardinal>& Liste) {
  Liste.clear();
  if (Numero) operations_classes_liees_detail::Ports().RelationsElevesDeClasse(Numero, DateDebut, DateFin, Liste);
}

void CoursDeClasse(Cardinal Numero, std::vector<Cardinal>& Liste) {
  Liste = Numero ? ListeCoursDeClasse(Numero) : std::vector<Cardinal>();
}

Integer NombreClasses3EMEExtraites(bool FiltreProf) {
  const Cardinal Prof = FiltreProf ? operations_classes_liees_detail::Ports().ProfesseurConnecte() : 0;
  Integer n = 0;
  ParcourirClasses3EMEExtraites([&] {
    grd::Xi<TypeClasse> X = TNetClasse::Courant();
    if (!Prof || X->NumeroProfPrincipal == Prof || X->NumeroProfPrincipal2 == Prof) ++n;
    return false;
  });
  return n;
}

Integer NombreClassesGroupeCourant(TDateTime DateDebut, TDateTime DateFin) {
  Integer n = 0;
  ParcourirClassesGroupeCourant(DateDebut, DateFin, [&] { return ++n, false; });
  return n;
}

Integer NombreClassesProfPrincipalCourant() {
  Integer n = 0;
  ParcourirClassesProfPrincipalCourant([&] { return ++n, false; });
  return n;
}

// ---- Walks

bool ParcourirClassesProfPrincipalCourant(const std::function<bool()>& Rappel) {
  using namespace operations_classes_liees_detail;
  return ParcourirNumeros(ClassesDuProf(Ports().ProfesseurCourant(), false), Rappel);
}

bool ParcourirClassesProfPrincipalCourantDe3EME(const std::function<bool()>& Rappel) {
  using namespace operations_classes_liees_detail;
  return ParcourirNumeros(ClassesDuProf(Ports().ProfesseurCourant(), true), Rappel);
}

bool ParcourirClassesGroupe(Cardinal Groupe, TDateTime DateDebut, TDateTime DateFin,
                            const std::function<bool()>& Rappel) {
  using namespace operations_classes_liees_detail;
  return ParcourirNumeros(ClassesDuGroupe(Groupe, DateDebut, DateFin), Rappel);
}

bool ParcourirClassesGroupeCourant(TDateTime DateDebut, TDateTime DateFin, const std::function<bool()>& Rappel) {
  return ParcourirClassesGroupe(operations_classes_liees_detail::GroupeCourant(), DateDebut, DateFin, Rappel);
}

// ---- Changes

void ExtraireClassesInutilisees() {
  using namespace operations_classes_liees_detail;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return;
  TNetClasse::TCurseurGarde Garde;
  std::vector<Cardinal> L;
  ParcourirClasses([&] { return L.push_back(XiNumeroCourant(X)), false; });
  for (Cardinal n : L) {
    const bool Inutilisee =
        !TClasseOperations::EstHistorique(n) && !Ports().ClasseAServices(n) && !ElevesSurLAnnee(n);
    DefinirExtraitClasse(n, Inutilisee);
  }
}

bool ChangerNiveauClasses(Cardinal Niveau, const std::vector<Cardinal>& Liste) {
  using namespace operations_classes_liees_detail;
  TNetClasse::TCurseurGarde Garde;
  const bool AvecNiveau = std::any_of(Liste.begin(), Liste.end(), [](Cardinal n) { return NiveauClasse(n) != 0; });
  if (!AvecNiveau) {
    Ports().ModifierNiveauTableau(Liste, Niveau, 0, 0);
    return true;
  }
  const std::string Question =
      Liste.size() == 1
          ? "Si vous avez saisi des orientations pour les élèves de la classe " + NomClasse(Liste.front()) +
                ", celles ci seront supprimées par le changement de niveau de la classe, voulez vous effectivement "
                "changer le niveau d'orientation de la classe?"
          : std::string("Si vous avez saisi des orientations pour les élèves des classes sélectionnées, celles-ci "
                        "seront supprimées par le changement de niveau de la classe, voulez-vous effectivement "
                        "changer le niveau d'orientation des classes sélectionnées ?");
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  const TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  Ports().ModifierNiveauTableau(Liste, Niveau, F.DateDebut, F.DateFin);
  return true;
}

bool SupprimerClasses(std::vector<Cardinal>& Liste) {
  using namespace operations_classes_liees_detail;
  if (Liste.empty()) return false;
  std::vector<Cardinal> Utilisees, Autres;
  for (Cardinal n : Liste) (ClasseUtilisee(n) ? Utilisees : Autres).push_back(n);
  if (Autres.empty()) {
    DialogueMessage(TGenreDialogue::Information,
                    TraduireCle(Utilisees.size() == 1 ? "GrdClasseNonSupprimable" : "GrdClassesNonSupprimables"));
    return false;
  }
  std::string Question;
  if (Ports().EstProfesseurConnecteNumeroUn() && std::any_of(Liste.begin(), Liste.end(), ElevesSurLAnnee))
    Question = TraduireCle("GrdClasseTousLesEleves") + " " +
               TraduireCle(Liste.size() == 1 ? "GrdClasseCetteClasse" : "GrdClasseCesClasses") + " " +
               TraduireCle("GrdClasseVontEtreSup") + "\r\n";
  if (!Utilisees.empty())
    Question += std::to_string(Utilisees.size()) + " " + TraduireCle("GrdClasse") + " " +
                TraduireCle(Utilisees.size() == 1 ? "GrdClasseNeSeraPasSupprimee" : "GrdClasseNeSerontPasSupprimees") +
                "\r\n" + TraduireCle("GrdClasseConfirmerSuppressionReste");
  else
    Question += TraduireCle("GrdClasseConfirmerSuppressionSelection");
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  Ports().SupprimerTableau(Autres);
  // The list becomes the classes kept (those in use, and any the deletion
  // refused); the historical ones among them leave the extraction.
  std::vector<Cardinal> Gardees;
  for (Cardinal n : Liste) {
    if (!TNetClasse::Existe(n)) continue;
    if (TClasseOperations::EstHistorique(n)) DefinirExtraitClasse(n, false);
    Gardees.push_back(n);
  }
  Liste = std::move(Gardees);
  return true;
}

void AppliquerChangementGenreNotation(Cardinal Numero, TypeGenreNotation Ancien, TypeGenreNotation Nouveau) {
  using namespace operations_classes_liees_detail;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || !TNetClasse::Existe(Numero)) return;
  TNetClasse::TCurseurGarde Garde;
  ChangerDatesBulletinsSelonGenre(Numero, Ancien, Nouveau);
  Ports().AdapterAuGenre(Numero, Ancien, Nouveau);
  AdapterRelationsAuGenreClasse(Numero, Nouveau);
  if (Nouveau == Annuelle) {
    if (XiAllerANumero(X, Numero)) AnnulerArrondisClasseCourante();
    Ports().MettreAJourServicesPeriodesAnnuels(Numero);
  }
}

// ---- Dates

void DatesPeriodeClasseDeSelection(Cardinal Numero, Cardinal Periode, TypeDatePeriode& Dates) {
  CalculerDatePeriode(Periode, Dates);
  DatesPeriodeClasse(Dates.Periode, Numero, Dates.DateDebut, Dates.DateFin);
}

}  // namespace grd
