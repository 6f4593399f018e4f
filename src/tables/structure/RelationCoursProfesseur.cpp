#include "tables/structure/RelationCoursProfesseur.h"

#include <algorithm>

#include "engine/PortsBase.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/ChaineCours.h"
#include "tables/structure/Cours.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/RequetesCoursPlages.h"
#include "values/MethodesCalendrier.h"
#include "values/PortsGrille.h"

namespace grd {

namespace {
namespace rcp_detail {

using TR = TNetRelationCoursProfesseur;
using TypeR = TypeRelationCoursProfesseur;

constexpr Integer CleCoursProfesseur = 2;
constexpr Integer CleProfesseurCours = 3;
// The course table's key of place, then subject.
constexpr Integer CleCoursPlace = 6;

std::string Description(const TypeR& R) {
  return "IdentRelation = " + std::to_string(R.Ident) + ";NoCours = " + std::to_string(R.NumeroCours) +
         ";NoProf = " + std::to_string(R.NumeroProfesseur) + ";";
}

TNetXi* TableRelations() { return TableNetXiDeNom(BaseDIndexCourant(), "RELATIONCOURSPROFESSEUR"); }
TNetXi* TableProfesseurs() { return TableNetXiDeNom(BaseDIndexCourant(), "PROFESSEUR"); }

// The teacher table's handle of the current base (null without it).
TPoigneeXi Professeurs() {
  TNetXi* T = TableProfesseurs();
  return T ? *static_cast<TPoigneeXi*>(T->GetAdresseXi()) : TPoigneeXi{};
}
Cardinal ProfesseurCourant() {
  TPoigneeXi P = Professeurs();
  return P ? XiNumeroCourant(P) : 0;
}
Cardinal CoursCourant() {
  grd::Xi<TypeCours> C = TNetCours::Courant();
  return C ? XiNumeroCourant(C) : 0;
}

// The teacher cursor saved and restored around a scope.
class TGardeProfesseur {
 public:
  TGardeProfesseur() : FXi(Professeurs()) {
    if (FXi) XiEmpilerCourant(FXi);
  }
  ~TGardeProfesseur() {
    if (FXi) XiDepilerCourant(FXi);
  }
  TGardeProfesseur(const TGardeProfesseur&) = delete;
  TGardeProfesseur& operator=(const TGardeProfesseur&) = delete;

 private:
  TPoigneeXi FXi;
};

// The links whose first key field (key Cle) is Valeur, in key order: their
// Numero and record.
std::vector<std::pair<Cardinal, TypeR>> Liens(Integer Cle, Cardinal Valeur) {
  std::vector<std::pair<Cardinal, TypeR>> L;
  grd::Xi<TypeR> X = TR::Courant();
  if (!X || !Valeur) return L;
  TypeR Debut;
  (Cle == CleCoursProfesseur ? Debut.NumeroCours : Debut.NumeroProfesseur) = Valeur;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Debut);
  for (TypeR R; XiIterateurSuivant(It, &R);) {
    if ((Cle == CleCoursProfesseur ? R.NumeroCours : R.NumeroProfesseur) != Valeur) break;
    L.emplace_back(It.Article, R);
  }
  return L;
}

std::vector<Cardinal> Professeurs(Cardinal Cours) {
  std::vector<Cardinal> L;
  for (const auto& [n, R] : Liens(CleCoursProfesseur, Cours))
    if (R.NumeroProfesseur && std::find(L.begin(), L.end(), R.NumeroProfesseur) == L.end())
      L.push_back(R.NumeroProfesseur);
  return L;
}

std::vector<Cardinal> CoursDe(Cardinal Professeur) {
  std::vector<Cardinal> L;
  for (const auto& [n, R] : Liens(CleProfesseurCours, Professeur)) L.push_back(R.NumeroCours);
  return L;
}

bool Enseigne(Cardinal Cours, Cardinal Professeur) {
  if (!Cours || !Professeur) return false;
  grd::Xi<TypeR> X = TR::Courant();
  if (!X) return false;
  TypeR Cle;
  Cle.NumeroCours = Cours;
  Cle.NumeroProfesseur = Professeur;
  return XiTrouverNumero(X, CleCoursProfesseur, &Cle) != 0;
}

Cardinal IdentDans(IPortBase* Base, const char* Table, Cardinal Numero) {
  TNetXi* T = TableNetXiDeNom(Base, Table);
  Cardinal Ident = 0;
  if (T && Numero) T->IdentDeNumero(Numero, Ident);
  return Ident;
}

// The courses of the teacher in the course table's place order, each
// handed to Garder with the course current; Rappel for those kept.
bool MarcherParPlace(Cardinal Professeur, const std::function<bool(const TypeCours&, Cardinal)>& Garder,
                     const std::function<bool()>& Rappel) {
  if (!Professeur || !TR::Courant()) return false;
  return TNetCours::Parcourir(
      [&] {
        const Cardinal n = XiNumeroCourant(TNetCours::Courant());
        if (!Enseigne(n, Professeur) || !Garder(*TNetCours::Courant(), n)) return false;
        return Rappel ? Rappel() : false;
      },
      CleCoursPlace);
}

// The grid place of the first working place at or after Place (Avant: the
// last at or before); -1 when none within the week of Place.
Integer PlaceGrilleOuvree(Cardinal Place, bool EnAvant, Cardinal PPC) {
  const Cardinal DebutSemaine = Place / PPC * PPC;
  for (Cardinal p = Place; p >= DebutSemaine && p < DebutSemaine + PPC;) {
    Cardinal Semaine = 0;
    bool Ouvre = false;
    const Integer g = PlaceSemaineDePlaceAnnee(p, Semaine, Ouvre);
    if (Ouvre && g >= 0) return g;
    if (EnAvant) {
      ++p;
    } else {
      if (p == 0) break;
      --p;
    }
  }
  return -1;
}

}  // namespace rcp_detail
}  // namespace

// ---- The table

const TDeclarationTable& TNetRelationCoursProfesseur::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationCoursProfesseur;
    TDeclarationTable D("RELATIONCOURSPROFESSEUR", ".RCP", sizeof(T));
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    // The same 12 bytes in every version.
    const auto Disposer = [&](TDispositionStockee& L) {
      L.Champ(GRD_CHAMP(T, Ident))
          .Reference(GRD_CHAMP(T, NumeroCours), "COURS", Requise)
          .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Requise)
          .Taille(TailleRelationCoursProfesseurStockee);
    };
    Disposer(D.Courante());
    Disposer(D.Avant(11, 0, 0, &TNetRelationCoursProfesseurAvant11_0_0::ClasseStatique));
    D.Version(9, 0, 0, 0);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal).Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal).Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal);
    const auto Decrire = [](const void* A) { return rcp_detail::Description(*static_cast<const T*>(A)); };
    const auto Supprimer = [](Cardinal n) {
      if (TNetXi* R = rcp_detail::TableRelations()) PasserelleArticles().Supprimer(*R, n);
    };
    D.Verifier(GRD_CHAMP(T, NumeroCours), "COURS", "Vérification RelationCoursProfesseur : Perte référence cours ",
               TypeCorrectionReference::Supprimer)
        .Decrite(Decrire)
        .SupprimeePar(Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR",
               "Vérification RelationCoursProfesseur : Perte référence professeur ", TypeCorrectionReference::Supprimer)
        .Decrite(Decrire)
        .SupprimeePar(Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetRelationCoursProfesseur::ComparerArticles(const void* Article1, const void* Article2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Article1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Article2);
  const auto& A = *static_cast<const TypeRelationCoursProfesseur*>(P1.Article);
  const auto& B = *static_cast<const TypeRelationCoursProfesseur*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer("NumeroCours", rcp_detail::IdentDans(P1.Base, "COURS", A.NumeroCours),
             rcp_detail::IdentDans(P2.Base, "COURS", B.NumeroCours), true);
  D.Comparer("NumeroProfesseur", rcp_detail::IdentDans(P1.Base, "PROFESSEUR", A.NumeroProfesseur),
             rcp_detail::IdentDans(P2.Base, "PROFESSEUR", B.NumeroProfesseur), true);
  return D.Resultat();
}

IPtr<IResultat> TNetRelationCoursProfesseur::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeRelationCoursProfesseur*>(P.Article);
  TypeRelationCoursProfesseur Cherche;
  Cherche.NumeroCours = NumeroEquivalentDansBase(GetBase(), P.Base, "COURS", Autre.NumeroCours);
  Cherche.NumeroProfesseur = NumeroEquivalentDansBase(GetBase(), P.Base, "PROFESSEUR", Autre.NumeroProfesseur);
  if (!Cherche.NumeroCours || !Cherche.NumeroProfesseur) return nullptr;
  if (const Cardinal n = XiTrouverNumero(Handle(), rcp_detail::CleCoursProfesseur, &Cherche))
    Numero = static_cast<Integer>(n);
  return nullptr;
}

void TNetRelationCoursProfesseur::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                  TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationCoursProfesseur*>(Enregistrement);
    TypeRelationCoursProfesseur Lien;
    if (!Traducteur || !Traducteur->Traduire("COURS", Source.NumeroCours, Lien.NumeroCours)) Lien.NumeroCours = 0;
    if (!Traducteur || !Traducteur->Traduire("PROFESSEUR", Source.NumeroProfesseur, Lien.NumeroProfesseur))
      Lien.NumeroProfesseur = 0;
    Cardinal Trouve = XiTrouverNumero(Handle(), rcp_detail::CleCoursProfesseur, &Lien);
    if (!Trouve) {
      if (!Lien.NumeroCours || !Lien.NumeroProfesseur || !PasserelleArticles().Creer(*this, &Lien)) {
        Resultat = ErreurImport("Création impossible de la RelationCoursProfesseur");
        return;
      }
      Trouve = XiNumeroCourant(Handle());
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

std::string TNetRelationCoursProfesseur::ErreurArticleIntrouvableDe(const void* Article) {
  const auto& R = *static_cast<const TypeRelationCoursProfesseur*>(Article);
  const Integer Base = IndexBaseEntite(GetBase());
  TypeProfesseur P;
  if (grd::Xi<TypeProfesseur> X = TNetProfesseur::CourantDansBase(Base)) XiLireArticle(X, R.NumeroProfesseur, &P);
  TypeCours C;
  TCours::LireDansBase(Base, R.NumeroCours, C);
  return "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " +
         std::to_string(R.Ident) + "\r\n   Article.Professeur (" + std::to_string(R.NumeroProfesseur) + ") = " +
         P.Nom.GetValeur() + " " + P.Prenom.GetValeur() + "\r\n   Article.Cours (" + std::to_string(R.NumeroCours) +
         ") (S, D, M, C) = (" + C.LibelleSalle.GetValeur() + ", " +
         TMethodesCalendrier::IntervallesEnTexte(C.DomaineCours) + ", " + LibelleMatiereDuCours(R.NumeroCours) +
         ", " + TChaineCours::ClasseOuGroupe(C) + ")\r\n";
}

Cardinal TRelationCoursProfesseur::ChercherEquivalent(Integer Base, const TypeRelationCoursProfesseur& Article) {
  grd::Xi<TypeRelationCoursProfesseur> X = TNetRelationCoursProfesseur::CourantDansBase(Base);
  if (!X) return 0;
  TypeRelationCoursProfesseur Cle = Article;
  return XiTrouverNumero(X, rcp_detail::CleCoursProfesseur, &Cle);
}

std::vector<Cardinal> TListeRelationCoursProfesseur::RelationsDuCours(Cardinal Cours) { return grd::RelationsDuCours(Cours); }
std::vector<Cardinal> TListeRelationCoursProfesseur::ProfesseursDuCours(Cardinal Cours) {
  return rcp_detail::Professeurs(Cours);
}

// ---- Cursors and lists

void SauverPointeurRelationCoursProfesseur() {
  if (TNetRelationCoursProfesseur::Courant()) TNetRelationCoursProfesseur::SauverPointeur();
}
void RestaurerPointeurRelationCoursProfesseur() {
  if (TNetRelationCoursProfesseur::Courant()) TNetRelationCoursProfesseur::RestaurerPointeur();
}

std::vector<Cardinal> RelationsDuCours(Cardinal Cours) {
  std::vector<Cardinal> L;
  for (const auto& [n, R] : rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours)) L.push_back(n);
  return L;
}

std::vector<Cardinal> RelationsDuProfesseur(Cardinal Professeur) {
  std::vector<Cardinal> L;
  for (const auto& [n, R] : rcp_detail::Liens(rcp_detail::CleProfesseurCours, Professeur)) L.push_back(n);
  return L;
}

bool ChercherRelationCoursProfesseur(Cardinal Cours, Cardinal Professeur) {
  grd::Xi<TypeRelationCoursProfesseur> X = TNetRelationCoursProfesseur::Courant();
  if (!X) return false;
  X->NumeroCours = Cours;
  X->NumeroProfesseur = Professeur;
  XiChercher(X, rcp_detail::CleCoursProfesseur);
  return StatutXi == 1;
}

// ---- Walks between courses and teachers

bool ParcourirProfesseursDuCoursCourant(const std::function<bool()>& Rappel) {
  TPoigneeXi P = rcp_detail::Professeurs();
  const Cardinal Cours = rcp_detail::CoursCourant();
  if (!P || !Cours) return false;
  rcp_detail::TGardeProfesseur Garde;
  for (const auto& [n, R] : rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours)) {
    if (!XiAllerANumero(P, R.NumeroProfesseur)) continue;
    if (Rappel && Rappel()) return true;
  }
  return false;
}

bool ParcourirCoursDuProfesseurCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeCours> C = TNetCours::Courant();
  const Cardinal Professeur = rcp_detail::ProfesseurCourant();
  if (!C || !Professeur) return false;
  TNetCours::TCurseurGarde Garde;
  for (const Cardinal Cours : rcp_detail::CoursDe(Professeur)) {
    if (!XiAllerANumero(C, Cours)) continue;
    if (Rappel && Rappel()) return true;
  }
  return false;
}

std::vector<Cardinal> ProfesseursDuCoursCourant() { return rcp_detail::Professeurs(rcp_detail::CoursCourant()); }

std::vector<Cardinal> ProfesseursDuCours(Cardinal Cours) {
  return CoursExiste(Cours) ? rcp_detail::Professeurs(Cours) : std::vector<Cardinal>{};
}

namespace {
namespace rcp_detail_libelles {
std::string Libelles(const std::vector<Cardinal>& Professeurs, Integer Format, std::string_view Separateur,
                     bool AvecCivilite) {
  const auto& Libelle = PortsCours().LibelleProfesseur;
  std::string Texte;
  for (std::size_t i = 0; i < Professeurs.size(); ++i) {
    if (i) Texte += Separateur;
    if (Libelle) Texte += Libelle(Professeurs[i], Format, AvecCivilite);
  }
  return Texte;
}
}  // namespace rcp_detail_libelles
}  // namespace

std::string LibelleProfesseursDuCoursCourant(Integer Format, std::string_view Separateur, bool AvecCivilite) {
  return rcp_detail_libelles::Libelles(ProfesseursDuCoursCourant(), Format, Separateur, AvecCivilite);
}

std::string LibelleProfesseursDuCours(Cardinal Cours, Integer Format, std::string_view Separateur,
                                      bool AvecCivilite) {
  return rcp_detail_libelles::Libelles(ProfesseursDuCours(Cours), Format, Separateur, AvecCivilite);
}

Cardinal PremierProfesseurDuCoursCourant() {
  const auto L = rcp_detail::Liens(rcp_detail::CleCoursProfesseur, rcp_detail::CoursCourant());
  return L.empty() ? 0 : L.front().second.NumeroProfesseur;
}

Cardinal PremierProfesseurDuCours(Cardinal Cours) {
  if (!CoursExiste(Cours)) return 0;
  const auto L = rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours);
  return L.empty() ? 0 : L.front().second.NumeroProfesseur;
}

Integer NombreProfesseursDuCoursCourant() {
  return static_cast<Integer>(rcp_detail::Liens(rcp_detail::CleCoursProfesseur, rcp_detail::CoursCourant()).size());
}

Integer NombreCoursDuProfesseurCourant() {
  return static_cast<Integer>(
      rcp_detail::Liens(rcp_detail::CleProfesseurCours, rcp_detail::ProfesseurCourant()).size());
}

bool EstProfesseurDuCoursCourant(Cardinal Professeur) {
  return rcp_detail::Enseigne(rcp_detail::CoursCourant(), Professeur);
}

bool EstProfesseurDuCours(Cardinal Professeur, Cardinal Cours) { return rcp_detail::Enseigne(Cours, Professeur); }

bool CoursOntMemesProfesseurs(Cardinal Cours1, Cardinal Cours2) {
  if (!Cours1 || !Cours2) return false;
  const auto L1 = rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours1);
  const auto L2 = rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours2);
  if (L1.size() != L2.size()) return false;
  for (const auto& [n, R] : L1)
    if (!rcp_detail::Enseigne(Cours2, R.NumeroProfesseur)) return false;
  return true;
}

bool CoursAProfesseurExtrait(Cardinal Cours) {
  // The teachers' own table (a table of that name of another kind answers
  // no teacher extracted).
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  if (!P) return false;
  for (const Cardinal n : rcp_detail::Professeurs(Cours)) {
    TypeProfesseur A;
    if (XiLireArticle(P, n, &A) && A.Extrait) return true;
  }
  return false;
}

bool RemplacerProfesseursDuCoursCourant(const std::vector<Cardinal>& Tableau, Cardinal Professeur) {
  const Cardinal Cours = rcp_detail::CoursCourant();
  if (!Cours) return false;
  bool Resultat = SupprimerRelationsCoursSaufProfesseur(Cours, Professeur);
  if (Resultat && !Tableau.empty()) Resultat = CreerTableauProfesseursCours(Cours, Tableau);
  return Resultat;
}

bool ParcourirCoursProfesseurCourantParPlace(const std::function<bool()>& Rappel) {
  return rcp_detail::MarcherParPlace(
      rcp_detail::ProfesseurCourant(), [](const TypeCours&, Cardinal) { return true; }, Rappel);
}

bool ParcourirCoursProfesseurCourantSemaine(Integer Semaine, const std::function<bool()>& Rappel) {
  return rcp_detail::MarcherParPlace(
      rcp_detail::ProfesseurCourant(),
      [Semaine](const TypeCours& C, Cardinal n) {
        if (!SemaineDans(C.DomaineCours, Semaine)) return false;
        if (!EstCoursCourantAnnuleOuRemplaceSemaine(n, Semaine)) return true;
        Cardinal Autre = 0;
        return !CoursDeStatutSurCoursCourant(CoursRemplacement, Semaine, true, Autre, false) &&
               !CoursDeStatutSurCoursCourant(CoursPermanence, Semaine, true, Autre, false);
      },
      Rappel);
}

bool ParcourirCoursProfesseurCourantEntrePlaces(const std::function<bool(Integer Semaine)>& Rappel,
                                                Cardinal PlaceDebut, Cardinal PlaceFin, bool AvecAnnules,
                                                bool AvecSemaine) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  const Cardinal Professeur = rcp_detail::ProfesseurCourant();
  if (!X || !Professeur || PlaceFin < PlaceDebut) return false;
  const Cardinal PPC = 7 * static_cast<Cardinal>(std::max<Integer>(1, PlacesParJourBase(IndexBaseCourante())));
  const Integer SemaineDebut = static_cast<Integer>(PlaceDebut / PPC) + 1;
  const Integer SemaineFin = static_cast<Integer>(PlaceFin / PPC) + 1;
  const Integer BasDebut = rcp_detail::PlaceGrilleOuvree(PlaceDebut, true, PPC);
  const Integer HautFin = rcp_detail::PlaceGrilleOuvree(PlaceFin, false, PPC);
  TNetCours::TCurseurGarde Garde;
  for (const Cardinal Cours : rcp_detail::CoursDe(Professeur)) {
    if (!XiAllerANumero(X, Cours)) continue;
    const TypeCours C = *X;
    for (Integer S = SemaineDebut; S <= SemaineFin; ++S) {
      if (!SemaineDans(C.DomaineCours, S)) continue;
      if (!EstPlaceOuvree(PlaceAnnee(C.Place, static_cast<Cardinal>(S)))) continue;
      if (DemiJourneeNonOuvreeDePlaceSemaine(C.Place)) continue;
      if (!AvecAnnules && CoursCourantAnnuleOuRemplaceSemaine(S)) continue;
      Integer Bas = 0, Haut = static_cast<Integer>(PPC);
      if (S == SemaineDebut) Bas = BasDebut;
      if (S == SemaineFin) Haut = HautFin;
      // No working place left in the week on that side: nothing to meet.
      if (Bas < 0 || Haut < 0) continue;
      const auto Debut = static_cast<Integer>(C.Place), Fin = static_cast<Integer>(C.Place + C.Duree);
      if (!(Fin > Bas && Debut <= Haut)) continue;
      if (Rappel && Rappel(AvecSemaine ? S : 0)) return true;
    }
  }
  return false;
}

namespace {
namespace rcp_places_detail {

Integer Places(Cardinal PlaceDebut, Cardinal PlaceFin, bool SeulementNormaux) {
  grd::Xi<TypeCours> X = TNetCours::Courant();
  const Cardinal Professeur = rcp_detail::ProfesseurCourant();
  if (!X || !Professeur) return 0;
  TNetCours::TCurseurGarde Garde;
  Integer Total = 0;
  for (const Cardinal Cours : rcp_detail::CoursDe(Professeur)) {
    if (!XiAllerANumero(X, Cours)) continue;
    if (SeulementNormaux && (X->StatutCours == CoursRemplacement || X->StatutCours == CoursPermanence)) continue;
    Total += NombrePlacesCoursCourantEntre(PlaceDebut, PlaceFin);
  }
  return Total;
}

}  // namespace rcp_places_detail
}  // namespace

Integer NombrePlacesCoursProfesseurCourant(Cardinal PlaceDebut, Cardinal PlaceFin) {
  return rcp_places_detail::Places(PlaceDebut, PlaceFin, false);
}

Integer NombrePlacesCoursNormauxProfesseurCourant(Cardinal PlaceDebut, Cardinal PlaceFin) {
  return rcp_places_detail::Places(PlaceDebut, PlaceFin, true);
}

std::string DescriptionRelationCoursProfesseurCourante() {
  grd::Xi<TypeRelationCoursProfesseur> X = TNetRelationCoursProfesseur::Courant();
  return X ? rcp_detail::Description(*X) : std::string();
}

// ---- Wrappers

bool CreerRelationCoursProfesseur(Cardinal Cours, Cardinal Professeur) {
  TNetXi* T = rcp_detail::TableRelations();
  if (!T || !Cours || !Professeur) return false;
  TypeRelationCoursProfesseur R;
  R.NumeroCours = Cours;
  R.NumeroProfesseur = Professeur;
  return PasserelleArticles().Creer(*T, &R);
}

bool CreerTableauProfesseursCours(Cardinal Cours, const std::vector<Cardinal>& Professeurs) {
  bool Resultat = true;
  for (const Cardinal P : Professeurs)
    if (!rcp_detail::Enseigne(Cours, P) && !CreerRelationCoursProfesseur(Cours, P)) Resultat = false;
  return Resultat;
}

bool SupprimerRelationCoursProfesseurCourante() {
  grd::Xi<TypeRelationCoursProfesseur> X = TNetRelationCoursProfesseur::Courant();
  TNetXi* T = rcp_detail::TableRelations();
  return X && T && XiNumeroCourant(X) && PasserelleArticles().Supprimer(*T, XiNumeroCourant(X));
}

bool SupprimerTableauRelationsCoursProfesseur(const std::vector<Cardinal>& Relations) {
  TNetXi* T = rcp_detail::TableRelations();
  if (!T) return false;
  bool Resultat = true;
  for (const Cardinal n : Relations)
    if (!PasserelleArticles().Supprimer(*T, n)) Resultat = false;
  return Resultat;
}

bool SupprimerRelationsCoursSaufProfesseur(Cardinal Cours, Cardinal Professeur) {
  std::vector<Cardinal> Autres;
  for (const auto& [n, R] : rcp_detail::Liens(rcp_detail::CleCoursProfesseur, Cours))
    if (R.NumeroProfesseur != Professeur) Autres.push_back(n);
  return SupprimerTableauRelationsCoursProfesseur(Autres);
}

void InitialiserRelationCoursProfesseur() {
  InscrireTable<TNetRelationCoursProfesseur>();
  TPortsCours P = PortsCours();
  P.ProfesseursDuCours = [](Cardinal Cours) { return rcp_detail::Professeurs(Cours); };
  P.CoursDuProfesseur = [](Cardinal Professeur) { return rcp_detail::CoursDe(Professeur); };
  if (!P.ProfesseurCourant) P.ProfesseurCourant = [] { return rcp_detail::ProfesseurCourant(); };
  DefinirPortsCours(std::move(P));
}

}  // namespace grd
