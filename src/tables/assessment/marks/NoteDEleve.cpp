#include "tables/assessment/marks/NoteDEleve.h"

#include <utility>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "engine/PorteurArticle.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {

namespace {
namespace note_eleve_detail {

constexpr double DateSansFinNotes = 9.223372036854775808e18;

void Disposition(TDispositionStockee& D, bool Aligne) {
  using T = TypeNoteDEleve;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Note));
  if (Aligne) D.Sauter(2);
  D.Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise).Reference(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", Requise);
}

std::string Decrire(const void* Article) { return DescriptionNoteDEleve(*static_cast<const TypeNoteDEleve*>(Article)); }

// A student who had no class on the assignment's date (a student who had
// left, or had not come yet) still holding a mark for it.
std::string ControlerCoherenceDate(TNetXi&, const void* Article) {
  const TypeNoteDEleve& N = *static_cast<const TypeNoteDEleve*>(Article);
  TypeDevoir D;
  if (!TDevoir::Lire(N.NumeroDevoir, D) || ClasseEleveALaDate(N.NumeroEleve, D.DateDevoir)) return {};
  return Format("Vérification > L'élève %s a une note (%s) mais pas de classe à la date du devoir %s ",
                {NomPrenomEleve(N.NumeroEleve), NoteEnChaine(N.Note, false), TDevoir::Libelle(N.NumeroDevoir)});
}

// Only a code goes: a numeric mark is the teacher's work and stays.
void CorrigerCoherenceDate(Cardinal Numero) {
  TypeNoteDEleve N;
  if (TNoteDEleve::Lire(Numero, N) && !EstNoteNumerique(N.Note)) SupprimerNoteDEleve(Numero, false);
}

}  // namespace note_eleve_detail
}  // namespace

GRD_DECLARER_TABLE(TNetNoteDEleve, "NOTEDELEVE", ".NOE") {
  namespace nd = note_eleve_detail;
  nd::Disposition(D.Courante(), false);
  D.Courante().Taille(TailleNoteDEleveStockee);
  nd::Disposition(D.Avant(11, 0, 0, &TNetNoteDEleveAvant11_0_0::ClasseStatique), true);
  D.Dispositions.back().Taille(16);
  // No Ident stored: the reader gives one.
  D.Avant(9, 0, 0, &TNetNoteDEleveAvant9_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Note))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", {.Obligatoire = true, .Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", {.Obligatoire = true, .Traduire = true})
      .Taille(12);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", "Vérification  : NoteDEleve > Perte de référence devoir ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(nd::Decrire)
      .SupprimeePar([](Cardinal Numero) { SupprimerNoteDEleve(Numero, false); });
  D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "Vérification  : NoteDEleve > Perte de référence élève ",
             TypeCorrectionReference::Supprimer)
      .Requise()
      .Decrite(nd::Decrire)
      .SupprimeePar([](Cardinal Numero) { SupprimerNoteDEleve(Numero, true); });
  D.VerifierArticle("CoherenceDate", nd::ControlerCoherenceDate).CorrigeePar(nd::CorrigerCoherenceDate);
}

IPtr<IResultat> TNetNoteDEleveAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                             TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetNoteDEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Creation) static_cast<TypeNoteDEleve*>(Memoire)->Ident = GetCompteurIdent() + 1;
  return Resultat;
}

IPtr<IResultat> TNetNoteDEleve::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeNoteDEleve& A = *static_cast<const TypeNoteDEleve*>(P1.Article);
  const TypeNoteDEleve& B = *static_cast<const TypeNoteDEleve*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer("Note", A.Note, B.Note);
  D.Comparer("NumeroEleve", IdentDeReference(P1.Base, "ELEVE", A.NumeroEleve),
             IdentDeReference(P2.Base, "ELEVE", B.NumeroEleve), true);
  D.Comparer("NumeroDevoir", IdentDeReference(P1.Base, NomTableDevoir, A.NumeroDevoir),
             IdentDeReference(P2.Base, NomTableDevoir, B.NumeroDevoir), true);
  return D.Resultat();
}

IPtr<IResultat> TNetNoteDEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const TypeNoteDEleve& Autre = *static_cast<const TypeNoteDEleve*>(P.Article);
  Numero = -1;
  IPortBase* Ici = GetBase();
  TypeNoteDEleve Cle;
  Cle.NumeroEleve = NumeroEquivalentDansBase(Ici, P.Base, "ELEVE", Autre.NumeroEleve);
  Cle.NumeroDevoir = NumeroEquivalentDansBase(Ici, P.Base, NomTableDevoir, Autre.NumeroDevoir);
  if (!Cle.NumeroEleve || !Cle.NumeroDevoir) return nullptr;
  if (const Cardinal n = XiTrouverNumero(Handle(), 2, &Cle)) Numero = static_cast<Integer>(n);
  return nullptr;
}

// ---- Class functions

Cardinal TNoteDEleve::ChercherDansBase(Integer IndexBase, const TypeNoteDEleve& Article) {
  grd::Xi<TypeNoteDEleve> X = TNetNoteDEleve::CourantDansBase(IndexBase);
  return X ? XiTrouverNumero(X, 2, &Article) : 0;
}

Cardinal TNoteDEleve::Numero(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  TypeNoteDEleve Cle;
  Cle.NumeroDevoir = NumeroDevoir;
  Cle.NumeroEleve = NumeroEleve;
  return ChercherDansBase(IndexBaseCourante(), Cle);
}

TypeNote TNoteDEleve::NoteEleveDevoir(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  TypeNoteDEleve A;
  const Cardinal n = Numero(NumeroDevoir, NumeroEleve);
  return n && Lire(n, A) ? A.Note : NoteVide;
}

// ---- Unit routines

void InitialiserNoteDEleve(TypeNoteDEleve& Article) { Article = TypeNoteDEleve{}; }
void SauverPointeurNoteDEleve() { TNetNoteDEleve::SauverPointeur(); }
bool RestaurerPointeurNoteDEleve() { return TNetNoteDEleve::RestaurerPointeur(); }

bool AccederNoteDEleve(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  grd::Xi<TypeNoteDEleve> X = TNetNoteDEleve::Courant();
  if (!X) return false;
  X->NumeroDevoir = NumeroDevoir;
  X->NumeroEleve = NumeroEleve;
  XiChercher(X, 2);
  return StatutXi == 1;
}

std::string DescriptionNoteDEleve(const TypeNoteDEleve& Article) {
  std::string Texte = Format("Ident = %d;", {static_cast<Integer>(Article.Ident)});
  if (Article.NumeroEleve) Texte += " > " + Format("Elève = %s;", {NomPrenomEleve(Article.NumeroEleve)});
  if (Article.NumeroDevoir) Texte += " > " + Format("Devoir = %s;", {TDevoir::Libelle(Article.NumeroDevoir)});
  return Texte;
}

bool ParcourirNotesDevoir(Cardinal NumeroDevoir, const std::function<bool()>& Rappel) {
  if (!NumeroDevoir) return false;
  TypeNoteDEleve G;
  G.NumeroDevoir = NumeroDevoir;
  return TNetNoteDEleve::Parcourir(Rappel, 2, &G, 1);
}

bool ParcourirNotesEleve(Cardinal NumeroEleve, const std::function<bool()>& Rappel) {
  if (!NumeroEleve) return false;
  TypeNoteDEleve G;
  G.NumeroEleve = NumeroEleve;
  return TNetNoteDEleve::Parcourir(Rappel, 3, &G, 1);
}

std::vector<Cardinal> ListeNotesDevoir(Cardinal NumeroDevoir) {
  std::vector<Cardinal> L;
  ParcourirNotesDevoir(NumeroDevoir, [&L] { return L.push_back(XiNumeroCourant(TNetNoteDEleve::Courant())), false; });
  return L;
}

std::vector<Cardinal> ListeNotesEleve(Cardinal NumeroEleve) {
  std::vector<Cardinal> L;
  ParcourirNotesEleve(NumeroEleve, [&L] { return L.push_back(XiNumeroCourant(TNetNoteDEleve::Courant())), false; });
  return L;
}

Integer NombreNotesDevoir(Cardinal NumeroDevoir) { return static_cast<Integer>(ListeNotesDevoir(NumeroDevoir).size()); }

Integer NombreNotesEleveEntre(Cardinal NumeroEleve, double Debut, double Fin) {
  const bool Tout = Debut == 0 && Fin >= note_eleve_detail::DateSansFinNotes;
  Integer Nombre = 0;
  ParcourirNotesEleve(NumeroEleve, [&] {
    if (Tout) {
      ++Nombre;
    } else {
      const double Date = TDevoir::DateDevoir(TNetNoteDEleve::Courant()->NumeroDevoir);
      if (Date >= Debut && Date <= Fin) ++Nombre;
    }
    return false;
  });
  return Nombre;
}

// ---- Changes

namespace {
namespace note_eleve_detail {

TPortsNotesDEleve& Ports() {
  static TPortsNotesDEleve P;
  return P;
}

TNetNoteDEleve* Table() {
  return dynamic_cast<TNetNoteDEleve*>(TableNetXiDeNom(BaseDIndexCourant(), NomTableNoteDEleve));
}

}  // namespace note_eleve_detail
}  // namespace

void DefinirPortsNotesDEleve(TPortsNotesDEleve Ports) { note_eleve_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsNotesDEleve() {
  EnregistrerCrochet("PortsNotesDEleve", "services (notes des élèves)", [] {
    const auto& P = note_eleve_detail::Ports();
    return UnDefini(P.Creer, P.Supprimer);
  });
}

bool CreerNoteDEleve(TypeNote Note, Cardinal NumeroEleve, Cardinal NumeroDevoir, bool MAJDevoir) {
  if (const auto& F = note_eleve_detail::Ports().Creer) return F(Note, NumeroEleve, NumeroDevoir, MAJDevoir);
  TNetNoteDEleve* T = note_eleve_detail::Table();
  TypeNoteDEleve N{0, Note, NumeroEleve, NumeroDevoir};
  if (!T || !PasserelleArticles().Creer(*T, &N)) return false;
  if (MAJDevoir) {
    TNetNoteDEleve::TCurseurGarde Garde;
    CalculerMoyenneEtEcartsDevoir(NumeroDevoir);
  }
  return true;
}

bool SupprimerNoteDEleve(Cardinal Numero, bool MAJDevoir) {
  if (const auto& F = note_eleve_detail::Ports().Supprimer) return F(Numero, MAJDevoir);
  TNetNoteDEleve* T = note_eleve_detail::Table();
  TypeNoteDEleve N;
  if (!T || !TNoteDEleve::Lire(Numero, N) || !PasserelleArticles().Supprimer(*T, Numero)) return false;
  if (MAJDevoir) CalculerMoyenneEtEcartsDevoir(N.NumeroDevoir);
  return true;
}

void TNetNoteDEleve::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                     const void* Enregistrement) {
  Resultat = nullptr;
  const Cardinal NumeroSource = Numero;
  try {
    const TypeNoteDEleve& Source = *static_cast<const TypeNoteDEleve*>(Enregistrement);
    Cardinal Eleve = 0, Devoir = 0;
    if (!Traducteur || !Traducteur->Traduire("ELEVE", Source.NumeroEleve, Eleve) ||
        !Traducteur->Traduire(NomTableDevoir, Source.NumeroDevoir, Devoir) || !Eleve || !Devoir)
      return;
    TypeDevoir D;
    if (!TDevoir::Lire(Devoir, D) || !D.ModificationClient) return;
    if (!ProprietaireEnseigneDansService(D.NumeroService)) return;
    Cardinal Service = 0;
    TypeService S;
    if (!TService::ServiceDevoirDansClasseEleve(Eleve, Devoir, Service, S)) return;
    TypeRelationDevoirService R;
    if (!TRelationDevoirService::Lire(TRelationDevoirService::Numero(Devoir, Service), R)) return;
    if ((R.NumeroPeriodePrincipale && NoteCloturePeriodeClasse(R.NumeroPeriodePrincipale, S.NumeroClasse)) ||
        (R.NumeroPeriodeSecondaire && NoteCloturePeriodeClasse(R.NumeroPeriodeSecondaire, S.NumeroClasse)))
      return;
    if (!CreerNoteDEleve(Source.Note, Eleve, Devoir, false)) {
      Resultat = ErreurImport("Echec de création de la note");
      return;
    }
    const Cardinal Cree = TNoteDEleve::Numero(Devoir, Eleve);
    NoterTraductionImport(Traducteur, GetNom(), NumeroSource, Cree);
    Numero = Cree;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- On the current articles

namespace {
namespace note_eleve_detail {

Cardinal EleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

Cardinal DevoirCourant() {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

// The current student's mark for the current assignment, when the student
// had a class on its date and the assignment counts in the period shown
// for that class; False otherwise.
bool NoteDansClasseDuJour(TypeNote& Note) {
  const Cardinal Devoir = DevoirCourant(), Eleve = EleveCourant();
  if (!Devoir || !Eleve) return false;
  const Cardinal Classe = ClasseEleveALaDate(Eleve, TDevoir::DateDevoir(Devoir));
  if (!Classe || !DevoirCompteDansPeriodeAffichee(Devoir, Classe, true, true)) return false;
  const Cardinal n = TNoteDEleve::Numero(Devoir, Eleve);
  TypeNoteDEleve N;
  if (!n || !TNoteDEleve::Lire(n, N)) return false;
  Note = N.Note;
  return true;
}

bool EstCode(TypeNote Code) {
  TypeNote Note = 0;
  return NoteDansClasseDuJour(Note) && Note == Code;
}

}  // namespace note_eleve_detail
}  // namespace

bool ParcourirNotesDevoirCourant(const std::function<bool()>& Rappel) {
  return ParcourirNotesDevoir(note_eleve_detail::DevoirCourant(), Rappel);
}

bool ParcourirNotesDevoirCourantAvecEleve(const std::function<bool()>& Rappel) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  TNetEleve::TCurseurGarde Garde;
  return ParcourirNotesDevoirCourant([&] {
    XiAllerANumero(X, TNetNoteDEleve::Courant()->NumeroEleve);
    return Rappel();
  });
}

bool ParcourirNotesEleveCourant(const std::function<bool()>& Rappel) {
  return ParcourirNotesEleve(note_eleve_detail::EleveCourant(), Rappel);
}

bool ParcourirNotesEleveCourantEntre(const std::function<bool()>& Rappel, double Fin, double Debut) {
  grd::Xi<TypeDevoir> X = TNetDevoir::Courant();
  if (Fin == 0 || !X) return false;
  TNetDevoir::TCurseurGarde Garde;
  return ParcourirNotesEleveCourant([&] {
    if (!XiAllerANumero(X, TNetNoteDEleve::Courant()->NumeroDevoir)) return false;
    const double Date = X->DateDevoir;
    return Date >= Debut && Date <= Fin && Rappel();
  });
}

Integer NombreNotesDevoirCourant() { return NombreNotesDevoir(note_eleve_detail::DevoirCourant()); }

Integer NombreNotesEleveCourantEntre(double Debut, double Fin) {
  return NombreNotesEleveEntre(note_eleve_detail::EleveCourant(), Debut, Fin);
}

double DateDerniereNoteEleveCourant(double Limite) {
  double Date = 0;
  ParcourirNotesEleveCourant([&] {
    const double D = TDevoir::DateDevoir(TNetNoteDEleve::Courant()->NumeroDevoir);
    if (D <= Limite && D > Date) Date = D;
    return false;
  });
  return Date;
}

double DatePremiereNoteEleveCourant(double Limite) {
  double Date = note_eleve_detail::DateSansFinNotes;
  ParcourirNotesEleveCourant([&] {
    const double D = TDevoir::DateDevoir(TNetNoteDEleve::Courant()->NumeroDevoir);
    if (D >= Limite && D < Date) Date = D;
    return false;
  });
  return Date;
}

namespace {
namespace note_eleve_detail {

// The mark's assignment counts for the student through a service of the
// group (and, with a class, the student was in another class that day).
bool CompteDansGroupe(const TypeNoteDEleve& N, Cardinal Groupe, Cardinal Classe) {
  Cardinal Service = 0;
  TypeService S;
  if (!TService::ServiceDevoirDansClasseEleve(N.NumeroEleve, N.NumeroDevoir, Service, S) || S.NumeroGroupe != Groupe)
    return false;
  return !Classe || ClasseEleveALaDate(N.NumeroEleve, TDevoir::DateDevoir(N.NumeroDevoir)) != Classe;
}

}  // namespace note_eleve_detail
}  // namespace

double DateDerniereNoteEleveCourantDansGroupe(Cardinal NumeroGroupe, double Limite, Cardinal NumeroClasse) {
  double Date = 0;
  ParcourirNotesEleveCourant([&] {
    const TypeNoteDEleve N = *TNetNoteDEleve::Courant();
    const double D = TDevoir::DateDevoir(N.NumeroDevoir);
    if (D <= Limite && D > Date && note_eleve_detail::CompteDansGroupe(N, NumeroGroupe, NumeroClasse)) Date = D;
    return false;
  });
  return Date;
}

double DatePremiereNoteEleveCourantDansGroupe(Cardinal NumeroGroupe, double Limite) {
  double Date = note_eleve_detail::DateSansFinNotes;
  ParcourirNotesEleveCourant([&] {
    const TypeNoteDEleve N = *TNetNoteDEleve::Courant();
    const double D = TDevoir::DateDevoir(N.NumeroDevoir);
    if (D >= Limite && D < Date && note_eleve_detail::CompteDansGroupe(N, NumeroGroupe, 0)) Date = D;
    return false;
  });
  return Date;
}

bool EleveCourantANoteDevoirCourant() {
  const Cardinal Devoir = note_eleve_detail::DevoirCourant();
  return Devoir && DevoirCompteDansPeriodeAffichee(Devoir) &&
         TNoteDEleve::Numero(Devoir, note_eleve_detail::EleveCourant()) != 0;
}

bool EleveCourantANoteDevoirCourantDansClasse(Cardinal NumeroClasse) {
  const Cardinal Devoir = note_eleve_detail::DevoirCourant(), Eleve = note_eleve_detail::EleveCourant();
  if (!Devoir || !Eleve) return false;
  const Cardinal Classe = ClasseEleveALaDate(Eleve, TDevoir::DateDevoir(Devoir));
  if (NumeroClasse && Classe != NumeroClasse) return false;
  return DevoirCompteDansPeriodeAffichee(Devoir, NumeroClasse, NumeroClasse != 0, true) &&
         TNoteDEleve::Numero(Devoir, Eleve) != 0;
}

bool EleveCourantANoteNumeriqueDevoirCourant() {
  TypeNote Note = 0;
  return note_eleve_detail::NoteDansClasseDuJour(Note) && EstNoteNumerique(Note);
}

bool EleveCourantEstAbsentDevoirCourant() { return note_eleve_detail::EstCode(NoteAbsent); }
bool EleveCourantEstDispenseDevoirCourant() { return note_eleve_detail::EstCode(NoteDispense); }
bool EleveCourantEstNonNoteDevoirCourant() { return note_eleve_detail::EstCode(NoteNonNote); }
bool EleveCourantEstInapteDevoirCourant() { return note_eleve_detail::EstCode(NoteInapte); }
bool EleveCourantEstNonRenduDevoirCourant() { return note_eleve_detail::EstCode(NoteNonRendu); }

bool EstNoteCouranteDeClasseCourante() {
  grd::Xi<TypeNoteDEleve> N = TNetNoteDEleve::Courant();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!N || !C || !XiNumeroCourant(N) || !XiNumeroCourant(C)) return false;
  return ClasseEleveALaDate(N->NumeroEleve, TDevoir::DateDevoir(N->NumeroDevoir)) == XiNumeroCourant(C);
}

bool EleveANoteDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse) {
  if (!NumeroEleve || !NumeroClasse || !TNetNoteDEleve::Courant() || !TNetDevoir::Courant() || !TNetService::Courant())
    return false;
  const auto DeLaClasse = [NumeroClasse](Cardinal Service) {
    TypeService A;
    return Service && TNetService::Lire(Service, A) && A.NumeroClasse == NumeroClasse;
  };
  bool Trouve = false;
  std::vector<Cardinal> Services;
  TNetNoteDEleve::TCurseurGarde Garde;
  ParcourirNotesEleve(NumeroEleve, [&] {
    const Cardinal Devoir = TNetNoteDEleve::Courant()->NumeroDevoir;
    double Date = 0;
    Services.clear();
    ServicesEtDateDuDevoir(Devoir, Date, Services);
    Services.push_back(TDevoir::NumeroService(Devoir));
    for (Cardinal S : Services) Trouve = Trouve || DeLaClasse(S);
    return Trouve;
  });
  return Trouve;
}

void InscrireTableNoteDEleve() { InscrireTable<TNetNoteDEleve>(); }

}  // namespace grd
