#include "tables/structure/OperationsClasses.h"

#include <algorithm>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "values/TempsGRD.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace operations_classes_detail {

using TFiltre = std::function<bool(const TypeClasse&)>;

TNetXi* TableClasses() { return TableNetXiDeNom(BaseDIndexCourant(), "Classe"); }

// The classes passing the filter, in the order of key Cle (0: creation).
std::vector<Cardinal> Filtrer(const TFiltre& Filtre, Integer Cle = 0) {
  std::vector<Cardinal> L;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDebut(It, X, Cle);
  TypeClasse C;
  while (XiIterateurSuivant(It, &C))
    if (Filtre(C)) L.push_back(It.Article);
  return L;
}

bool Nommee(const TypeClasse& C) { return C.Nom.Longueur != 0; }
bool Extraite(const TypeClasse& C) { return C.Visible && C.Extrait; }

// Each class of the list current in turn (the ones gone skipped).
bool ParcourirListe(const std::vector<Cardinal>& Liste, const std::function<bool()>& Rappel) {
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

// Key 3 from its second position while the class passes.
std::vector<Cardinal> TeteCle3(const TFiltre& TantQue) {
  std::vector<Cardinal> L;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return L;
  const Cardinal Nombre = XiNombreArticles(X);
  TypeClasse C;
  for (Cardinal p = 2; p <= Nombre; ++p) {
    const Cardinal n = XiLireALaPosition(X, 3, p, &C);
    if (!n || !TantQue(C)) break;
    L.push_back(n);
  }
  return L;
}

// The key-3 position of the lower bound of (Visible, Extrait, "").
Integer PositionCle3(Byte Visible, Byte Extrait) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return 0;
  TNetClasse::TCurseurGarde Garde;
  *X = TypeClasse{};
  X->Visible = Visible;
  X->Extrait = Extrait;
  const Cardinal Position = XiChercher(X, 3);
  if (StatutXi == 0) return static_cast<Integer>(XiNombreArticles(X)) - 1;
  return static_cast<Integer>(Position) - 2;
}

bool EcrireFlag(Cardinal Numero, Byte TypeClasse::*Champ, bool Valeur) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || !Numero || !XiAllerANumero(X, Numero)) return false;
  (*X).*Champ = Valeur ? 1 : 0;
  return XiModifier(X);
}

bool Modifier(Cardinal Numero, const TypeClasse& C) {
  TNetXi* T = TableClasses();
  return T && PasserelleArticles().Modifier(*T, Numero, &C);
}

Cardinal Courante() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

TDateTime PremierJour() { return TTempsGRD::PremiereDate(IndexBaseCourante()); }
TDateTime FinPeriode(Integer i) {
  TTempsGRD::TDatesPeriodes D{};
  TTempsGRD::DatesPeriodes(IndexBaseCourante(), D);
  return i >= 1 && i <= 6 ? D[static_cast<std::size_t>(i - 1)] : 0;
}

}  // namespace operations_classes_detail
}  // namespace

// ---- TClasseOperations

Cardinal TClasseOperations::ChercherNomHistorique(std::string_view Nom) {
  if (Nom.empty()) return 0;
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return 0;
  TypeClasse Cle;
  Cle.Nom.SetValeur(Nom);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeClasse C;
  if (!XiIterateurSuivant(It, &C) || TUtilitaireChaine::ChainesDifferentes(C.Nom.GetValeur(), Nom)) return 0;
  return C.Historique ? It.Article : 0;
}

bool TClasseOperations::EstNumeroParDefaut(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) && EstClasseParDefaut(C);
}

bool TClasseOperations::EstHistorique(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) && C.Historique;
}

TypeGenreNotation TClasseOperations::GenreNotation(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) ? C.GenreNotation : Aucun;
}

std::string TClasseOperations::Nom(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) ? C.Nom.GetValeur() : std::string();
}

std::string TClasseOperations::Initiale(const TypeClasse& Article) {
  const std::string N = Article.Nom.GetValeur();
  if (N.empty()) return N;
  std::size_t i = 1;
  while (i < N.size() && (static_cast<unsigned char>(N[i]) & 0xC0) == 0x80) ++i;
  return N.substr(0, i);
}

TDateTime TClasseOperations::DateConseil(Cardinal Numero, Cardinal Periode) {
  const Integer Rang = TPeriode::EstPeriodeOfficielle(Periode) ? RangPeriodeOfficielle(Periode) : 0;
  TypeClasse C;
  if (Rang < 1 || Rang > 3 || !TNetClasse::Lire(Numero, C)) return 0;
  const TDateTime D = C.DatesConseil[Rang - 1];
  return D > 0 ? D : 0;
}

Cardinal TClasseOperations::PremiereClasseDeFiliere(Cardinal Filiere) {
  const auto L = operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroFiliere == Filiere; });
  return L.empty() ? 0 : L.front();
}

// ---- Finding and naming

bool ClasseExiste(Cardinal Numero) { return TNetClasse::Existe(Numero); }
std::string NomClasse(Cardinal Numero) { return TClasseOperations::Nom(Numero); }

std::string NomClasseCourante() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

std::string NomClasseALaPosition(Cardinal Position) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  TypeClasse C;
  return X && XiLireALaPosition(X, 2, Position, &C) ? C.Nom.GetValeur() : std::string();
}

std::string LibelleGenreClasse(Cardinal Numero) {
  switch (TClasseOperations::GenreNotation(Numero)) {
    case Trimestrielle:
      return "Trimestres";
    case Semestrielle:
      return "Semestres";
    default:
      return "Continue";
  }
}

bool TrouverClasseDIdent(Cardinal Ident) { return TNetClasse::ChercherParIdent(Ident); }

Cardinal NumeroClasseDIdent(Cardinal Ident) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return 0;
  TypeClasse Cle;
  Cle.Ident = Ident;
  return XiTrouverNumero(X, 1, &Cle);
}

Cardinal IdentClasse(Cardinal Numero) {
  TypeClasse C;
  return TNetClasse::Lire(Numero, C) ? C.Ident : 0;
}

bool TrouverClasseDeNom(std::string_view Nom) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return false;
  X->Nom.SetValeur(Nom);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool PositionnerSurClasseExtraite(std::string_view Texte) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return false;
  *X = TypeClasse{};
  X->Visible = 1;
  X->Extrait = 1;
  X->Nom.SetValeur(Texte);
  XiChercher(X, 3);
  if (StatutXi == 0) XiDernier(X, 3);
  if (XiNumeroCourant(X) && !operations_classes_detail::Extraite(*X)) XiPrecedent(X, 3);
  return XiNumeroCourant(X) && X->Ident > 1;
}

Cardinal NiveauClasse(Cardinal Numero) {
  TypeClasse C;
  return Numero && TNetClasse::Lire(Numero, C) ? C.NumeroNiveau : 0;
}

Cardinal NiveauCommunClasses(const std::vector<Cardinal>& Liste) {
  Cardinal Niveau = 0;
  bool Premier = true;
  for (Cardinal c : Liste) {
    const Cardinal n = NiveauClasse(c);
    if (!Premier && n != Niveau) return 1;
    Niveau = n;
    Premier = false;
  }
  return Niveau;
}

bool EstClasseDe3EME(Cardinal Numero) {
  const Cardinal n = NiveauClasse(Numero);
  return n && TNiveau::EstNiveauPredefini(n, 4);
}
bool EstClasseDe4EME(Cardinal Numero) {
  const Cardinal n = NiveauClasse(Numero);
  return n && TNiveau::EstNiveauPredefini(n, 3);
}

bool EstClasseTrimestrielleOuSemestrielle(Cardinal Numero) {
  const TypeGenreNotation G = TClasseOperations::GenreNotation(Numero);
  return G == Trimestrielle || G == Semestrielle;
}

bool ClasseCouranteHistorique() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  return X && XiNumeroCourant(X) && X->Historique;
}

TypeGenreNotation GenreNotationClasse(Cardinal Numero) { return TClasseOperations::GenreNotation(Numero); }

// ---- Lists and counts

void ListerClassesNonHistoriques(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer([](const TypeClasse& C) { return !C.Historique; });
}

void ListerClassesNonHistoriquesNommees(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer(
      [](const TypeClasse& C) { return !C.Historique && operations_classes_detail::Nommee(C); });
}

Integer NombreClassesNonHistoriquesNommees() {
  std::vector<Cardinal> L;
  ListerClassesNonHistoriquesNommees(L);
  return static_cast<Integer>(L.size());
}

void ListerClassesDeNiveauPredefini(Integer n, std::vector<Cardinal>& Liste) {
  Liste.clear();
  const Cardinal Niveau = TNiveau::NiveauPredefini(n);
  if (!Niveau) return;
  Liste = operations_classes_detail::Filtrer([&](const TypeClasse& C) {
    return !C.Historique && operations_classes_detail::Nommee(C) && C.NumeroNiveau == Niveau;
  });
}

void ListerClasses3EME(std::vector<Cardinal>& Liste) { ListerClassesDeNiveauPredefini(4, Liste); }
void ListerClasses2NDE(std::vector<Cardinal>& Liste) { ListerClassesDeNiveauPredefini(5, Liste); }
void ListerClasses1ERE(std::vector<Cardinal>& Liste) { ListerClassesDeNiveauPredefini(6, Liste); }
void ListerClassesTERMINALE(std::vector<Cardinal>& Liste) { ListerClassesDeNiveauPredefini(7, Liste); }

void ListerClassesCollege(std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (Integer n = 1; n <= 4; ++n) {
    std::vector<Cardinal> L;
    ListerClassesDeNiveauPredefini(n, L);
    Liste.insert(Liste.end(), L.begin(), L.end());
  }
}

void ListerClassesVisibles(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer(
      [](const TypeClasse& C) { return C.Visible && !C.Historique && operations_classes_detail::Nommee(C); }, 2);
}

void ListerClassesExtraitesNonHistoriques(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer(
      [](const TypeClasse& C) {
        return operations_classes_detail::Extraite(C) && !C.Historique && operations_classes_detail::Nommee(C);
      },
      2);
}

void ClassesDeNiveau(Cardinal Niveau, std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroNiveau == Niveau; });
}
void ClassesDeFiliere(Cardinal Filiere, std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroFiliere == Filiere; });
}
void ClassesDExamenScolaire(Cardinal Examen, std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroExamenScolaire == Examen; });
}
void ClassesDeMaquetteReleve(Cardinal Maquette, std::vector<Cardinal>& Liste) {
  Liste =
      operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroMaquetteReleve == Maquette; });
}
void ClassesDeProfPrincipal(Cardinal Professeur, std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer(
      [&](const TypeClasse& C) { return C.NumeroProfPrincipal == Professeur; }, 4);
}
void ClassesDeProfPrincipal2(Cardinal Professeur, std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer(
      [&](const TypeClasse& C) { return C.NumeroProfPrincipal2 == Professeur; }, 5);
}

void ListeClassesExtraites(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::TeteCle3(operations_classes_detail::Extraite);
}

void ListeClassesVisiblesNonHistoriques(std::vector<Cardinal>& Liste) {
  Liste = operations_classes_detail::Filtrer([](const TypeClasse& C) { return C.Visible && !C.Historique; }, 2);
}

Integer NombreClassesExtraites() { return operations_classes_detail::PositionCle3(1, 0); }
Integer NombreClassesVisibles() { return operations_classes_detail::PositionCle3(0, 1); }

Integer NombreClassesVisiblesNonHistoriques() {
  return static_cast<Integer>(operations_classes_detail::Filtrer([](const TypeClasse& C) {
                                return C.Visible && !C.Historique && operations_classes_detail::Nommee(C);
                              }).size());
}

Integer NombreClassesNonHistoriques() { return NombreClassesNonHistoriquesNommees(); }

Integer NombreClassesDeGenre(TypeGenreNotation Genre) {
  return static_cast<Integer>(
      operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.Ident > 1 && C.GenreNotation == Genre; })
          .size());
}

Integer NombreClassesMarquees() {
  return static_cast<Integer>(operations_classes_detail::Filtrer([](const TypeClasse& C) { return C.Marque; }).size());
}

Integer NombreClassesNiveauCourant() {
  Integer n = 0;
  ParcourirClassesNiveauCourant([&] { return ++n, false; });
  return n;
}

bool ExisteClasseDe3EME() {
  const Cardinal N = TNiveau::NiveauPredefini(4);
  return N && !operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroNiveau == N; }).empty();
}

bool UneClasseDe3EME(const std::vector<Cardinal>& Liste) {
  return std::any_of(Liste.begin(), Liste.end(), [](Cardinal c) { return EstClasseDe3EME(c); });
}

bool EstClasseExtraiteDuNiveauALaPosition(Integer Position, Integer Cle) {
  grd::Xi<TypeNiveau> N = TNetNiveau::Courant();
  const Cardinal Niveau = N ? XiNumeroCourant(N) : 0;
  Integer Compte = 0;
  return !operations_classes_detail::Filtrer(
              [&](const TypeClasse& C) {
                if (operations_classes_detail::Extraite(C) && C.NumeroNiveau == Niveau) ++Compte;
                return Compte >= Position && Position > 0;
              },
              Cle)
              .empty();
}

// ---- Walks

bool ParcourirClasses(const std::function<bool()>& Rappel) {
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::Filtrer([](const TypeClasse&) { return true; }), Rappel);
}

bool ParcourirClassesExtraites(const std::function<bool()>& Rappel) {
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::TeteCle3(operations_classes_detail::Extraite), Rappel);
}

bool ParcourirClassesVisibles(const std::function<bool()>& Rappel) {
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::TeteCle3([](const TypeClasse& C) { return C.Visible != 0; }), Rappel);
}

bool ParcourirClassesVisiblesNonHistoriques(const std::function<bool()>& Rappel) {
  std::vector<Cardinal> L;
  ListeClassesVisiblesNonHistoriques(L);
  return operations_classes_detail::ParcourirListe(L, Rappel);
}

bool ParcourirClassesNiveauCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeNiveau> N = TNetNiveau::Courant();
  if (!N || !XiNumeroCourant(N)) return false;
  const Cardinal Niveau = XiNumeroCourant(N);
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::Filtrer(
          [&](const TypeClasse& C) { return operations_classes_detail::Nommee(C) && C.NumeroNiveau == Niveau; }, 2),
      Rappel);
}

bool ParcourirClasses3EMEExtraites(const std::function<bool()>& Rappel) {
  const Cardinal N = TNiveau::NiveauPredefini(4);
  if (!N) return false;
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::Filtrer(
          [&](const TypeClasse& C) {
            return operations_classes_detail::Extraite(C) && !C.Historique && C.NumeroNiveau == N;
          },
          2),
      Rappel);
}

bool ParcourirClassesFiliereCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeFiliere> F = TNetFiliere::Courant();
  if (!F || !XiNumeroCourant(F)) return false;
  const Cardinal Filiere = XiNumeroCourant(F);
  return operations_classes_detail::ParcourirListe(
      operations_classes_detail::Filtrer([&](const TypeClasse& C) { return C.NumeroFiliere == Filiere; }, 2),
      Rappel);
}

bool ParcourirClassesDeProfPrincipal(Cardinal Professeur, const std::function<bool()>& Rappel) {
  if (!Professeur) return false;
  std::vector<Cardinal> L1, L2;
  ClassesDeProfPrincipal(Professeur, L1);
  ClassesDeProfPrincipal2(Professeur, L2);
  L1.insert(L1.end(), L2.begin(), L2.end());
  return operations_classes_detail::ParcourirListe(L1, Rappel);
}

// ---- Changes

bool DefinirExtraitClasseCourante(bool Valeur) {
  return operations_classes_detail::EcrireFlag(operations_classes_detail::Courante(), &TypeClasse::Extrait, Valeur);
}

bool DefinirExtraitClasse(Cardinal Numero, bool Valeur) {
  TNetClasse::TCurseurGarde Garde;
  return operations_classes_detail::EcrireFlag(Numero, &TypeClasse::Extrait, Valeur);
}

bool DefinirVisibleClasseCourante(bool Valeur) {
  return operations_classes_detail::EcrireFlag(operations_classes_detail::Courante(), &TypeClasse::Visible, Valeur);
}

void ExtraireToutesClasses(bool Valeur) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X) return;
  TNetClasse::TCurseurGarde Garde;
  // The visible classes whose Extrait is still the opposite, in key 3
  // order, the default class (first of its group) left as it is: the list
  // is taken first, as each change moves the class within key 3.
  const std::vector<Cardinal> L = operations_classes_detail::Filtrer(
      [&](const TypeClasse& C) {
        return C.Visible && (C.Extrait != 0) != Valeur && operations_classes_detail::Nommee(C);
      },
      3);
  for (Cardinal n : L) {
    if (!XiAllerANumero(X, n)) continue;
    X->Extrait = (Valeur && !X->Historique) ? 1 : 0;
    XiModifier(X);
  }
}

void ViderExtraction() { ExtraireToutesClasses(false); }

void DefinirExtraitListe(const std::vector<Cardinal>& Liste, bool Valeur) {
  TNetClasse::TCurseurGarde Garde;
  for (Cardinal n : Liste)
    operations_classes_detail::EcrireFlag(n, &TypeClasse::Extrait, Valeur && !TClasseOperations::EstHistorique(n));
}

void ExtraireSeulement(const std::vector<Cardinal>& Liste) {
  ViderExtraction();
  DefinirExtraitListe(Liste, true);
}

void RetirerDeLExtraction(const std::vector<Cardinal>& Liste) { DefinirExtraitListe(Liste, false); }

void MasquerClassesNommees() {
  TNetClasse::TCurseurGarde Garde;
  for (Cardinal n : operations_classes_detail::Filtrer(operations_classes_detail::Nommee))
    operations_classes_detail::EcrireFlag(n, &TypeClasse::Visible, false);
}

void AfficherEtExtraireClasseCourante() {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || !XiNumeroCourant(X)) return;
  if (!X->Visible) DefinirVisibleClasseCourante(true);
  DefinirExtraitClasseCourante(true);
}

bool DefinirProfsPrincipaux(Cardinal Numero, Cardinal PP1, Cardinal PP2) {
  TNetClasse::TCurseurGarde Garde;
  if (!PP1 && PP2) std::swap(PP1, PP2);
  TypeClasse C;
  if (!TNetClasse::Lire(Numero, C)) return false;
  bool Reussi = true;
  if (C.NumeroProfPrincipal != PP1) {
    C.NumeroProfPrincipal = PP1;
    Reussi = operations_classes_detail::Modifier(Numero, C) && Reussi;
    TNetClasse::Lire(Numero, C);
  }
  if (C.NumeroProfPrincipal2 != PP2) {
    C.NumeroProfPrincipal2 = PP2;
    Reussi = operations_classes_detail::Modifier(Numero, C) && Reussi;
  }
  return Reussi;
}

bool DefinirProfsPrincipauxClasseCourante(Cardinal PP1, Cardinal PP2) {
  return DefinirProfsPrincipaux(operations_classes_detail::Courante(), PP1, PP2);
}

bool RendreClasseCouranteHistorique() {
  const Cardinal n = operations_classes_detail::Courante();
  TypeClasse C;
  if (!TNetClasse::Lire(n, C)) return false;
  C.Historique = 1;
  return operations_classes_detail::Modifier(n, C);
}

bool ModifierAttributHistoriqueClasse(Cardinal Numero, bool Historique) {
  TypeClasse C;
  if (!TNetClasse::Lire(Numero, C)) return false;
  const Byte Voulu = Historique ? 1 : 0;
  if (C.Historique == Voulu) return true;
  C.Historique = Voulu;
  return operations_classes_detail::Modifier(Numero, C);
}

// ---- Dates

void JourOuvreSuivantDansAnnee(TDateTime& Date) {
  const TDateTime P = operations_classes_detail::PremierJour();
  if (Date < P || Date > P + 364) {
    Date = P + 364;
    return;
  }
  while (!EstJourOuvre(true, Date) && Date < P + 364) Date += 1;
}

TDateTime DateSaisieOrientationParDefaut(Cardinal Numero, Integer i) {
  using operations_classes_detail::FinPeriode;
  const TDateTime P = operations_classes_detail::PremierJour();
  TypeClasse C;
  TNetClasse::Lire(Numero, C);
  // The council date of official period p moved one day on, then to a
  // working day; Defaut when the council date is not set.
  const auto Conseil = [&](Cardinal p, TDateTime Defaut) {
    const TDateTime D = TClasseOperations::DateConseil(Numero, p);
    if (D == 0) return Defaut;
    TDateTime R = D + 1;
    JourOuvreSuivantDansAnnee(R);
    return R;
  };
  switch (C.GenreNotation) {
    case Trimestrielle:
      switch (i) {
        case 1: return FinPeriode(1);
        case 2: case 3: return FinPeriode(2);
        case 4: return FinPeriode(3);
        case 5: return Conseil(2, FinPeriode(2));
        case 6: return Conseil(3, FinPeriode(3));
        default: break;
      }
      break;
    case Semestrielle:
      switch (i) {
        case 1: return P;
        case 2: case 3: return FinPeriode(4);
        case 4: return FinPeriode(5);
        // No council date for semester 1: the end of semester 1, as the
        // other entries do (see the closing note).
        case 5: return Conseil(4, FinPeriode(4));
        case 6: return Conseil(5, FinPeriode(5));
        default: break;
      }
      break;
    case Annuelle:
      switch (i) {
        case 1: case 2: case 5: return 0;
        case 3: return P;
        case 4: case 6: return P + 364;
        default: break;
      }
      break;
    default:
      break;
  }
  return P;
}

bool ChangerDatesBulletinsSelonGenre(Cardinal Numero, TypeGenreNotation Ancien, TypeGenreNotation Nouveau) {
  TypeClasse C;
  if (!TNetClasse::Lire(Numero, C)) return false;
  for (Integer i = 1; i <= 3; ++i) {
    const TDateTime o = DateBulletinParDefaut(Ancien, i), n = DateBulletinParDefaut(Nouveau, i);
    const bool PublieAvant = C.PublierBulletins[i - 1] != 0;
    C.PublierBulletins[i - 1] = n != 0 ? 1 : 0;
    if (!(n != 0 && PublieAvant && C.DatesBulletins[i - 1] != o)) C.DatesBulletins[i - 1] = n;
  }
  return operations_classes_detail::Modifier(Numero, C);
}

}  // namespace grd
