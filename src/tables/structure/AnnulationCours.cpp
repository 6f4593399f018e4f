#include "tables/structure/AnnulationCours.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <utility>

#include "engine/TablesEntite.h"
#include "engine/TraductionIdents.h"
#include "tables/structure/Cours.h"
#include "values/MethodesCalendrier.h"

namespace grd {

namespace {
namespace annulation_cours_detail {

constexpr const char* TableAbsences = "ABSENCEPROFESSEUR";
constexpr Cardinal DecalageCause = 8;

TPortsAnnulationsCours& Ports() {
  static TPortsAnnulationsCours P;
  return P;
}

using T = TNetAnnulationCours;

// The cancellations of key 2 from (Cours, CauseDebut) on, for that course.
template <class FGarder>
bool ParcourirDuCours(Cardinal Cours, Integer CauseDebut, FGarder Garder, const std::function<bool()>& Rappel) {
  TypeAnnulationCours Groupe;
  Groupe.NumeroCours = Cours;
  Groupe.CauseAnnulation = CauseDebut;
  return T::Parcourir(
      [&] {
        if (!Garder(*T::Courant())) return false;
        return Rappel();
      },
      2, &Groupe, 1);
}

}  // namespace annulation_cours_detail
}  // namespace

void DefinirPortsAnnulationsCours(TPortsAnnulationsCours Ports) { annulation_cours_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsAnnulationCours() {
  EnregistrerCrochet("PortsAnnulationsCours", "services", [] { const auto& P = annulation_cours_detail::Ports(); return UnDefini(P.ModifierDomaine, P.Supprimer); });
}

const TDeclarationTable& TNetAnnulationCours::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeAnnulationCours;
    TDeclarationTable D("ANNULATIONCOURS", ".ANC", sizeof(T));
    D.Version(8, 0, 1, 0);
    const TOptionsReference Obligatoire{.Obligatoire = true, .Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroCours), "COURS", Obligatoire)
        .Champ(GRD_CHAMP(T, CauseAnnulation))
        .Champ(GRD_CHAMP(T, Domaine))
        .Sauter(1)
        .Taille(TailleAnnulationCoursStockee);
    D.Avant(11, 0, 0, &TNetAnnulationCoursAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroCours), "COURS", Obligatoire)
        .Champ(GRD_CHAMP(T, CauseAnnulation))
        .Champ(GRD_CHAMP(T, Domaine))
        .Sauter(1)
        .Taille(TailleAnnulationCoursStockee);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal)
        .Par(GRD_CHAMP(T, CauseAnnulation), ComparerEntierSigne);
    // A lost course: the cancellation deleted through the service.
    D.Verifier(GRD_CHAMP(T, NumeroCours), "COURS", "Vérification AnnulationCours : Perte référence Cours ",
               TypeCorrectionReference::Supprimer)
        .Requise()
        .Decrite([](const void* A) { return DescriptionAnnulationCours(*static_cast<const T*>(A)); })
        .SupprimeePar([](Cardinal Numero) {
          if (const auto& F = annulation_cours_detail::Ports().Supprimer) F(Numero);
        });
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}


IPtr<IResultat> TNetAnnulationCours::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetAnnulationCours::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& A = *static_cast<TypeAnnulationCours*>(Memoire);
  if (A.CauseAnnulation <= 0) return Resultat;
  // A teacher absence: its Ident becomes its number. Without the absence
  // table the value is kept as read, so that nothing is lost on writing.
  TNetXi* Absences = TableNetXiDeNom(GetBase(), annulation_cours_detail::TableAbsences);
  if (!Absences) return Resultat;
  Cardinal Ident = static_cast<Cardinal>(A.CauseAnnulation);
  if (TraductionIdentsActive() && !::grd::TraduireIdent(Ident, annulation_cours_detail::TableAbsences)) {
    A.CauseAnnulation = 0;
    return Resultat;
  }
  A.CauseAnnulation = static_cast<Integer>(Absences->NumeroDIdentLu(Ident, true, 0, false, Resultat, *this));
  return Resultat;
}

IPtr<IResultat> TNetAnnulationCours::ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                                             Byte Contexte) {
  IPtr<IResultat> Resultat = TBaseNetAnnulationCours::ConvertirArticleAEcrire(Memoire, Stocke, Numero, Contexte);
  const auto& A = *static_cast<const TypeAnnulationCours*>(Memoire);
  if (A.CauseAnnulation <= 0) return Resultat;
  TNetXi* Absences = TableNetXiDeNom(GetBase(), annulation_cours_detail::TableAbsences);
  if (!Absences) return Resultat;
  const Cardinal Ident =
      Absences->IdentPourEcriture(static_cast<Cardinal>(A.CauseAnnulation), true, 0, false, Resultat, *this);
  std::memcpy(static_cast<Byte*>(Stocke) + annulation_cours_detail::DecalageCause, &Ident, sizeof Ident);
  return Resultat;
}

IPtr<IResultat> TNetAnnulationCours::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& A = *static_cast<const TypeAnnulationCours*>(P.Article);
  TNetXi* CoursIci = TableNetXiDeNom(GetBase(), "COURS");
  TypeCours C;
  if (!CoursIci || !P.Base || !TCours::LireDansBase(P.Base->IndexBase(), A.NumeroCours, C)) return nullptr;
  TArticleDansBase PC;
  ArticleDansBase(&C, P.Base, PC);
  Integer Cours = -1;
  CoursIci->ChercherArticleEquivalent(&PC, Cours);
  if (Cours <= 0) return nullptr;
  const Integer Ici = GetBase() ? GetBase()->IndexBase() : IndexBaseCourante();
  const Cardinal Trouvee = TAnnulationCours::ChercherDansBase(Ici, static_cast<Cardinal>(Cours), A.CauseAnnulation);
  TypeAnnulationCours Lue;
  if (Trouvee && TAnnulationCours::LireDansBase(Ici, Trouvee, Lue)) Numero = static_cast<Integer>(Trouvee);
  return nullptr;
}

// ---- TAnnulationCours

Cardinal TAnnulationCours::ChercherDansBase(Integer Base, Cardinal Cours, Integer Cause) {
  grd::Xi<TypeAnnulationCours> X = TNetAnnulationCours::CourantDansBase(Base);
  if (!X) return 0;
  TypeAnnulationCours Cle;
  Cle.NumeroCours = Cours;
  Cle.CauseAnnulation = Cause;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeAnnulationCours A;
  if (XiIterateurSuivant(It, &A) && A.NumeroCours == Cours && A.CauseAnnulation == Cause) return It.Article;
  return 0;
}

Cardinal TAnnulationCours::Chercher(Cardinal Cours, Integer Cause) {
  return ChercherDansBase(IndexBaseCourante(), Cours, Cause);
}

bool TAnnulationCours::CoursAnnuleDansDomaine(Cardinal Cours, const TypeDomaine& Domaine) {
  return ParcourirAnnulationsDuCours(Cours, [] { return true; }, Domaine);
}

Cardinal TAnnulationCours::AbsenceProfesseur(const TypeAnnulationCours& Article) {
  return Article.CauseAnnulation > 0 ? static_cast<Cardinal>(Article.CauseAnnulation) : 0;
}

bool TAnnulationCours::AvecAbsenceProfesseur(Cardinal Numero) {
  TypeAnnulationCours A;
  return Lire(Numero, A) && AbsenceProfesseur(A) != 0;
}

// ---- Unit routines

bool ParcourirAnnulationsCours(const std::function<bool()>& Rappel) { return TNetAnnulationCours::Parcourir(Rappel); }

bool ParcourirAnnulationsDuCours(Cardinal Cours, const std::function<bool()>& Rappel, const TypeDomaine& Domaine) {
  return annulation_cours_detail::ParcourirDuCours(
      Cours, -1, [&](const TypeAnnulationCours& A) { return DomainesSeRencontrent(A.Domaine, Domaine); }, Rappel);
}

bool ParcourirAnnulationsDuCoursCourant(const std::function<bool()>& Rappel, const TypeDomaine& Domaine) {
  grd::Xi<TypeCours> C = TNetCours::Courant();
  return C && XiNumeroCourant(C) && ParcourirAnnulationsDuCours(XiNumeroCourant(C), Rappel, Domaine);
}

bool ParcourirAnnulationsAbsenceDuCours(Cardinal Cours, const std::function<bool()>& Rappel,
                                        const TypeDomaine& Domaine) {
  // The teacher absence becomes current through its own table's walk
  // once that table exists; here the cancellation is.
  return annulation_cours_detail::ParcourirDuCours(
      Cours, 0,
      [&](const TypeAnnulationCours& A) {
        return A.CauseAnnulation > 0 && DomainesSeRencontrent(A.Domaine, Domaine);
      },
      Rappel);
}

bool EstAnnulationAbsenceCourante() {
  grd::Xi<TypeAnnulationCours> X = TNetAnnulationCours::Courant();
  return X && XiNumeroCourant(X) && X->CauseAnnulation > 0;
}

bool CoursAnnuleParAbsence(Cardinal Cours, Integer Semaine) {
  return ParcourirAnnulationsAbsenceDuCours(Cours, [] { return true; }, DomaineDeSemaine(Semaine));
}

bool CoursAnnuleParAbsenceDonnee(Cardinal Cours, Integer Semaine, Cardinal Absence) {
  return ParcourirAnnulationsAbsenceDuCours(
      Cours,
      [&] { return static_cast<Cardinal>(TNetAnnulationCours::Courant()->CauseAnnulation) == Absence; },
      DomaineDeSemaine(Semaine));
}

void ListeAnnulationsDeCause(Integer Cause, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TNetAnnulationCours::Parcourir([&] {
    grd::Xi<TypeAnnulationCours> X = TNetAnnulationCours::Courant();
    if (X->CauseAnnulation == Cause) Liste.push_back(XiNumeroCourant(X));
    return false;
  });
}

void ListeAnnulationsDuCours(Cardinal Cours, std::vector<Cardinal>& Liste) {
  Liste.clear();
  annulation_cours_detail::ParcourirDuCours(
      Cours, INT32_MIN, [](const TypeAnnulationCours&) { return true; },
      [&] { return Liste.push_back(XiNumeroCourant(TNetAnnulationCours::Courant())), false; });
}

std::string DescriptionAnnulationCours(const TypeAnnulationCours& A) {
  TypeDomaine D;
  for (Integer s = 1; s <= TypeDomaine::SemaineMax; ++s)
    if (A.Domaine.Contient(s)) D.Inclure(s);
  return "Ident = " + std::to_string(A.Ident) + ";Cours = " + std::to_string(A.NumeroCours) +
         ";CauseAnnulation = " + std::to_string(A.CauseAnnulation) +
         ";Domaine = " + TMethodesCalendrier::IntervallesEnTexte(D) + ";";
}

void DecrireAnnulationCours(std::string& Texte) {
  grd::Xi<TypeAnnulationCours> X = TNetAnnulationCours::Courant();
  Texte = X ? DescriptionAnnulationCours(*X) : std::string();
}

void RetirerSemainesAnnulationsApres(Cardinal PlaceLimite, const TypeDomaine& Domaine) {
  TNetAnnulationCours::Parcourir([&] {
    grd::Xi<TypeAnnulationCours> X = TNetAnnulationCours::Courant();
    const Cardinal Numero = XiNumeroCourant(X);
    const TypeAnnulationCours A = *X;
    const TypeDomaine S = SemainesDuCoursApres(A.NumeroCours, PlaceLimite, Domaine);
    if (!DomainesSeRencontrent(S, A.Domaine)) return false;
    TypeDomaine Reste;
    for (Integer w = 1; w <= TypeDomaine::SemaineMax; ++w)
      if (A.Domaine.Contient(w) && !S.Contient(w)) Reste.Inclure(w);
    const auto& P = annulation_cours_detail::Ports();
    if (!DomaineVide(Reste)) {
      if (P.ModifierDomaine) P.ModifierDomaine(Numero, Reste);
    } else if (P.Supprimer) {
      P.Supprimer(Numero);
    }
    return false;
  });
}

}  // namespace grd
