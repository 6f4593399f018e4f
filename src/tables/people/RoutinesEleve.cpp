#include "tables/people/RoutinesEleve.h"

#include <algorithm>

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "framework/TableauIndices.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "tables/people/AppartenancesDatees.h"
#include "tables/people/GestionEleve.h"
#include "tables/people/Pays.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RoutinesResponsable.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace routines_eleve_detail {

using TGardeEleve = TNetEleve::TCurseurGarde;

// User input cut to the capacity of the record's texts, so that a long
// search text never raises.
std::string AuPlus(std::string_view Texte, Integer Capacite) { return CouperCaracteres(Texte, Capacite); }

// The current student's record, or null when none is current.
const TypeEleve* Courant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || XiNumeroCourant(X) == 0) return nullptr;
  return &*X;
}

// Runs Travail on the record of student Numero made current, the cursor
// saved and restored; Absent when he is not there.
template <class R, class F>
R SurEleve(Cardinal Numero, R Absent, F&& Travail) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Numero == 0) return Absent;
  TGardeEleve Garde;
  if (!XiAllerANumero(X, Numero)) return Absent;
  return Travail(*X);
}

std::string Initiale(std::string_view Texte) { return MajusculesFrancais(CopierCaracteres(Texte, 1, 1)); }

// The text after its first blank (whole when it has none).
std::string SansPremierMot(const std::string& Texte) {
  const std::size_t Blanc = Texte.find(' ');
  return Blanc == std::string::npos ? Texte : Texte.substr(Blanc + 1);
}

// Walks the students in the order of key Cle and lists those that Test
// accepts (once per accepted count Test returns).
template <class F>
std::vector<Cardinal> ElevesTels(Integer Cle, F&& Test) {
  std::vector<Cardinal> Liste;
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return Liste;
  TIterateurXi It;
  XiIterateurDebut(It, X, Cle);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P))
    for (Integer n = Test(*static_cast<const TypeEleve*>(P)); n > 0; --n) Liste.push_back(It.Article);
  return Liste;
}

// True when every listed student holds the first one's value.
template <class F>
bool MemeValeur(const TTableauIndices& Eleves, F&& Valeur) {
  if (Eleves.GetNombreElements() <= 1) return true;
  TypeEleve Premier, Autre;
  const bool PremierLu = TNetEleve::Lire(Eleves.GetIndice(1), Premier);
  for (Integer i = 2; i <= Eleves.GetNombreElements(); ++i) {
    const bool Lu = TNetEleve::Lire(Eleves.GetIndice(i), Autre);
    if (Lu != PremierLu || (Lu && !(Valeur(Autre) == Valeur(Premier)))) return false;
  }
  return true;
}

}  // namespace routines_eleve_detail

namespace rel_eleve = routines_eleve_detail;

// ---- Finding

bool ChercherEleveParIdent(Cardinal Ident) { return TNetEleve::ChercherParIdent(Ident); }

bool ChercherEleveParNumeroNational(std::string_view NumeroNational) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  X->NumeroNational.SetValeur(rel_eleve::AuPlus(NumeroNational, 13));
  XiChercher(X, 6);
  return StatutXi == 1;
}

bool ChercherEleveParNomPrenomDate(std::string_view Nom, std::string_view Prenom, TDateTime DateNaissance) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  X->Nom.SetValeur(rel_eleve::AuPlus(Nom, 25));
  X->Prenom.SetValeur(rel_eleve::AuPlus(Prenom, 25));
  X->InfoNaissance.Date = DateNaissance;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool AllerAEleveDeNom(std::string_view Nom) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  X->Nom.SetValeur(rel_eleve::AuPlus(Nom, 25));
  X->Prenom.SetValeur("");
  X->InfoNaissance.Date = 0;
  XiChercher(X, 2);
  if (StatutXi == 0) XiDernier(X, 2);
  return XiNumeroCourant(X) != 0 && X->Ident != 0;
}

Cardinal NumeroEleveDIdent(Cardinal Ident) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  rel_eleve::TGardeEleve Garde;
  return ChercherEleveParIdent(Ident) ? XiNumeroCourant(X) : 0;
}

Cardinal IdentEleve(Cardinal Numero) {
  return rel_eleve::SurEleve<Cardinal>(Numero, 0, [](const TypeEleve& E) { return E.Ident; });
}

Cardinal NumeroEleveDeNumeroNational(std::string_view NumeroNational) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  TypeEleve Cle;
  Cle.NumeroNational.SetValeur(rel_eleve::AuPlus(NumeroNational, 13));
  TIterateurXi It;
  XiIterateurDepuis(It, X, 6, &Cle);
  const void* P = nullptr;
  if (!XiIterateurSuivantPointeur(It, P)) return 0;
  const auto& Trouve = *static_cast<const TypeEleve*>(P);
  return Trouve.NumeroNational.GetValeur() == Cle.NumeroNational.GetValeur() ? It.Article : 0;
}

Cardinal EleveDeNomPrenom(std::string_view Nom, std::string_view Prenom) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  TypeEleve Cle;
  Cle.Nom.SetValeur(rel_eleve::AuPlus(Nom, 25));
  Cle.Prenom.SetValeur(rel_eleve::AuPlus(Prenom, 25));
  Cle.InfoNaissance.Date = 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  const void* P = nullptr;
  if (!XiIterateurSuivantPointeur(It, P)) return 0;
  const auto& Trouve = *static_cast<const TypeEleve*>(P);
  return ComparerTextes(Trouve.Nom.GetValeur(), Cle.Nom.GetValeur()) == 0 &&
                 ComparerTextes(Trouve.Prenom.GetValeur(), Cle.Prenom.GetValeur()) == 0
             ? It.Article
             : 0;
}

Cardinal EleveDeNomEtDateNaissance(std::string_view Nom, TDateTime DateNaissance) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  TypeEleve Cle;
  Cle.Nom.SetValeur(rel_eleve::AuPlus(Nom, 25));
  Cle.Prenom.SetValeur("");
  Cle.InfoNaissance.Date = 0;
  const std::string Voulu = MajusculesFrancais(Cle.Nom.GetValeur());
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P)) {
    const auto& E = *static_cast<const TypeEleve*>(P);
    if (MajusculesFrancais(E.Nom.GetValeur()) != Voulu) break;
    if (E.InfoNaissance.Date == DateNaissance) return It.Article;
  }
  return 0;
}

bool EleveExiste(Cardinal Numero) { return rel_eleve::SurEleve<bool>(Numero, false, [](const TypeEleve&) { return true; }); }

// ---- Fields and flags

bool EleveCourantHistorique() {
  const TypeEleve* E = rel_eleve::Courant();
  return E && E->Historique != 0;
}
bool EleveHistorique(Cardinal Numero) {
  return rel_eleve::SurEleve<bool>(Numero, false, [](const TypeEleve& E) { return E.Historique != 0; });
}
bool EleveCourantSorti() {
  const TypeEleve* E = rel_eleve::Courant();
  return E && E->DateSortieEtablissement > 0;
}
TDateTime DateSortieEleve(Cardinal Numero) {
  return rel_eleve::SurEleve<TDateTime>(Numero, 0, [](const TypeEleve& E) { return E.DateSortieEtablissement; });
}
bool EleveCourantTitulaireAFPS() {
  const TypeEleve* E = rel_eleve::Courant();
  return E && E->TitulaireAFPS == 1;
}
bool MasquerMDPEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E && E->MasquerMDP != 0;
}

// ---- Display texts

std::string FormaterPrenom(std::string_view Prenom) {
  const std::u16string Tape = VersUtf16(Prenom);
  std::u16string Resultat;
  for (std::size_t i = 0; i < Tape.size(); ++i) {
    // Each unit lower-cased on its own, so that positions stay those of
    // the text typed.
    const std::u16string Min = VersUtf16(MinusculesFrancais(DepuisUtf16(std::u16string(1, Tape[i]))));
    const char16_t L = Min.size() == 1 ? Min[0] : Tape[i];
    const std::size_t Position = i + 1;
    if (Position > 3 && L == u' ') break;
    if (Position == 1 || Tape[i - 1] == u'-')
      Resultat += Tape[i];
    else
      Resultat += L;
  }
  return DepuisUtf16(Resultat);
}

std::string LibelleArticleEleve(const TypeEleve& E, Integer Format) {
  const std::string Nom = E.Nom.GetValeur(), P = E.Prenom.GetValeur();
  const std::string P2 = E.Prenom2.GetValeur(), P3 = E.Prenom3.GetValeur();
  switch (Format) {
    case 0:
      return Nom;
    case 1:
      return P;
    case 2:
      return P.empty() ? Nom : Nom + " " + FormaterPrenom(P);
    case 3:
      return P.empty() ? Nom : Nom + " " + rel_eleve::Initiale(P) + ".";
    case 4: {
      std::string R = rel_eleve::Initiale(Nom) + rel_eleve::Initiale(P);
      if (LongueurCaracteres(R) == 1) R += ".";
      return R;
    }
    case 5:
      return P.empty() ? Nom : rel_eleve::Initiale(P) + ". " + Nom;
    case 6:
      return P.empty() ? Nom : FormaterPrenom(P) + " " + Nom;
    case 7: {
      const std::string T = Trim(P);
      return T.substr(0, T.find(' '));
    }
    case 8:
      return rel_eleve::SansPremierMot(P2);
    case 9:
      return rel_eleve::SansPremierMot(P3);
    case 10: {
      std::string R = P;
      if (!P2.empty()) R += " " + P2;
      if (!P3.empty()) R += " " + P3;
      return R;
    }
    case 11: {
      std::string R = Nom;
      for (const std::string* Q : {&P, &P2, &P3})
        if (!Q->empty()) R += " " + *Q;
      return R;
    }
    default:
      return "";
  }
}

std::string LibelleEleveCourant(Integer Format) {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? LibelleArticleEleve(*E, Format) : std::string();
}
std::string LibelleEleve(Cardinal Numero, Integer Format) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [Format](const TypeEleve& E) { return LibelleArticleEleve(E, Format); });
}
std::string NomPrenomEleveCourant() { return LibelleEleveCourant(2); }
std::string NomPrenomEleve(Cardinal Numero) { return LibelleEleve(Numero, 2); }

std::string PrenomFormateEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? FormaterPrenom(E->Prenom.GetValeur()) : std::string();
}
std::string PrenomFormateEleve(Cardinal Numero) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [](const TypeEleve& E) { return FormaterPrenom(E.Prenom.GetValeur()); });
}
std::string NomPrenomFormateEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? E->Nom.GetValeur() + " " + FormaterPrenom(E->Prenom.GetValeur()) : std::string();
}
std::string PrenomFormateNomEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? FormaterPrenom(E->Prenom.GetValeur()) + " " + E->Nom.GetValeur() : std::string();
}

void DecouperNomComplet(std::string_view Texte, std::string& Mot1, std::string& Mot2, std::string& Reste) {
  Mot1.clear();
  Mot2.clear();
  Reste.clear();
  const std::size_t Blanc = Texte.find(' ');
  if (Blanc == std::string_view::npos || Blanc == 0) {
    Mot1 = std::string(Texte);
    return;
  }
  Mot1 = std::string(Texte.substr(0, Blanc));
  const std::string_view Suite = Texte.substr(Blanc + 1);
  const std::size_t Blanc2 = Suite.find(' ');
  if (Blanc2 == std::string_view::npos || Blanc2 == 0) {
    Mot2 = std::string(Suite);
    return;
  }
  Mot2 = std::string(Suite.substr(0, Blanc2));
  Reste = std::string(Suite.substr(Blanc2 + 1));
}

void NormaliserPrenomsEleve(const TypeChaineCourte<25>& Prenom, const TypeChaineCourte<25>& Prenom2Source,
                            const TypeChaineCourte<25>& Prenom3Source, TypeChaineCourte<25>& Prenom3,
                            TypeChaineCourte<25>& Prenom2) {
  const std::string P = Prenom.GetValeur();
  if (P.empty()) return;
  if (Prenom2.GetValeur().empty()) Prenom2 = Prenom2Source;
  if (Prenom3.GetValeur().empty()) Prenom3 = Prenom3Source;
  // A first name already held by Prenom: whole, at its start or after one
  // of its blanks.
  const auto DansPrenom = [&P](const std::string& Q) {
    if (Q.empty()) return false;
    if (Q == P) return true;
    for (std::size_t i = P.find(Q); i != std::string::npos; i = P.find(Q, i + 1))
      if (i == 0 || P[i - 1] == ' ') return true;
    return false;
  };
  if (DansPrenom(Prenom2.GetValeur())) Prenom2.SetValeur("");
  if (DansPrenom(Prenom3.GetValeur())) Prenom3.SetValeur("");
}

std::string FormaterTelephonePortable(std::string_view Numero) {
  if (Numero.empty()) return "";
  if (LongueurCaracteres(Numero) > 10) return std::string(Numero);
  std::string R = CopierCaracteres(Numero, 1, 2);
  for (Integer Debut = 3; Debut <= 9; Debut += 2) R += " " + CopierCaracteres(Numero, Debut, 2);
  return R;
}
std::string TelephonePortableEleveCourantFormate() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? FormaterTelephonePortable(E->TelephonePortable.Numero.GetValeur()) : std::string();
}
std::string TelephonePortableEleveFormate(Cardinal Numero) {
  return rel_eleve::SurEleve<std::string>(
      Numero, "", [](const TypeEleve& E) { return FormaterTelephonePortable(E.TelephonePortable.Numero.GetValeur()); });
}
std::string EmailEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? E->Email.GetValeur() : std::string();
}
std::string NumeroNationalEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? E->NumeroNational.GetValeur() : std::string();
}

#define GRD_CHAMP_ELEVE_NETTOYE(Routine, Champ)                                                                   \
  std::string Routine(Cardinal Numero) {                                                                        \
    return rel_eleve::SurEleve<std::string>(Numero, "", [](const TypeEleve& E) { return Trim(E.Champ.GetValeur()); }); \
  }
GRD_CHAMP_ELEVE_NETTOYE(Adresse1Eleve, Adresse1)
GRD_CHAMP_ELEVE_NETTOYE(Adresse2Eleve, Adresse2)
GRD_CHAMP_ELEVE_NETTOYE(Adresse3Eleve, Adresse3)
GRD_CHAMP_ELEVE_NETTOYE(Adresse4Eleve, Adresse4)
GRD_CHAMP_ELEVE_NETTOYE(CodePostalEleve, CodePostal)
GRD_CHAMP_ELEVE_NETTOYE(VilleEleve, Ville)
#undef GRD_CHAMP_ELEVE_NETTOYE

std::string NomPrenomEleveALaPosition(Cardinal Position) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Position == 0) return "";
  const Cardinal Numero = XiNumeroALaPosition(X, Position, 2);
  return Numero ? LibelleEleve(Numero, 2) : std::string();
}

namespace routines_eleve_detail {
std::string DateEnTexte(TDateTime Date) { return Date > 0 ? FormaterDateHeure("dd/mm/yyyy", Date) : std::string(); }
}  // namespace routines_eleve_detail

std::string DateNaissanceEleveCourantEnTexte() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? rel_eleve::DateEnTexte(E->InfoNaissance.Date) : std::string();
}
std::string DateNaissanceEleveEnTexte(Cardinal Numero) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [](const TypeEleve& E) { return rel_eleve::DateEnTexte(E.InfoNaissance.Date); });
}
std::string DateEntreeEleveCourantEnTexte() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? rel_eleve::DateEnTexte(E->DateEntreeEtablissement) : std::string();
}
std::string DateSortieEleveCourantEnTexte() {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? rel_eleve::DateEnTexte(E->DateSortieEtablissement) : std::string();
}

std::string LibelleNiveauASSR(Integer NiveauASSR) {
  switch (NiveauASSR) {
    case ASSR_Niveau1:
      return TraduireCle("EcnEleveNiveauASSR") + " 1";
    case ASSR_Niveau2:
      return TraduireCle("EcnEleveNiveauASSR") + " 2";
    case ASSR_Tous:
      return TraduireCle("EcnEleveNiveauxASSR") + " 1 et 2";
    default:
      return TraduireCle("EcnEleveNiveauASSRAucune");
  }
}
std::string LibelleNiveauASSREleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  return LibelleNiveauASSR(E ? E->NiveauASSR : ASSR_Aucun);
}
std::string LibelleNiveauASSREleve(Cardinal Numero) {
  return LibelleNiveauASSR(rel_eleve::SurEleve<Integer>(Numero, ASSR_Aucun, [](const TypeEleve& E) { return Integer(E.NiveauASSR); }));
}
std::string LibelleTitulaireAFPSEleveCourant() {
  return TraduireCle(EleveCourantTitulaireAFPS() ? "GrdEvaluationCompetenceAcquis" : "GrdEvaluationCompetenceNonAcquis");
}
std::string LibelleTitulaireAFPSEleve(Cardinal Numero) {
  const bool Titulaire = rel_eleve::SurEleve<bool>(Numero, false, [](const TypeEleve& E) { return E.TitulaireAFPS == 1; });
  return TraduireCle(Titulaire ? "GrdEvaluationCompetenceAcquis" : "GrdEvaluationCompetenceNonAcquis");
}

namespace routines_eleve_detail {
std::string LibelleRegime(const TypeEleve& E, bool SeulementInterne, bool EntreParentheses) {
  grd::Xi<TypeRegimeEleve> X = TNetRegimeEleve::Courant();
  const Cardinal Regime = E.InfoAnnees[IA_Encours].NumeroRegime;
  if (!X || Regime == 0) return "";
  TNetRegimeEleve::TCurseurGarde Garde;
  if (!XiAllerANumero(X, Regime)) return "";
  const std::string L = LibelleDuRegimeEleveCourant(SeulementInterne);
  return !L.empty() && EntreParentheses ? "(" + L + ")" : L;
}
}  // namespace routines_eleve_detail

std::string LibelleRegimeEleveCourant(bool SeulementInterne, bool EntreParentheses) {
  const TypeEleve* E = rel_eleve::Courant();
  return E ? rel_eleve::LibelleRegime(*E, SeulementInterne, EntreParentheses) : std::string();
}
std::string LibelleRegimeEleve(Cardinal Numero, bool SeulementInterne, bool EntreParentheses) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [&](const TypeEleve& E) {
    return rel_eleve::LibelleRegime(E, SeulementInterne, EntreParentheses);
  });
}

std::string LibellePaysEleveCourant() {
  const TypeEleve* E = rel_eleve::Courant();
  TypePays Pays;
  return E && E->NumeroPays && TNetPays::Lire(E->NumeroPays, Pays) ? Pays.Nom.GetValeur() : std::string();
}

Integer JourSemaineDeDate(TDateTime Date) {
  // Day 0 (30 December 1899) was a Saturday.
  const Integer Jour = JourDeDate(Date);
  return ((Jour + 5) % 7 + 7) % 7;
}

bool EleveMangeLe(Cardinal Numero, Integer Repas, TDateTime Date) {
  if (Repas < 0 || Repas > 7) return false;
  TypeEleve E;
  if (Numero == 0 || !TNetEleve::Lire(Numero, E)) return false;
  if (!RegimeEleveAvecRepas(E.InfoAnnees[IA_Encours].NumeroRegime, static_cast<TypeGenreRepasEleve>(Repas)))
    return false;
  return (E.RegimeHebdomadaire[JourSemaineDeDate(Date)] & (1u << Repas)) != 0;
}

std::string EmailEleve(Cardinal Numero) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [](const TypeEleve& E) { return E.Email.GetValeur(); });
}
std::string NumeroNationalEleve(Cardinal Numero) {
  return rel_eleve::SurEleve<std::string>(Numero, "", [](const TypeEleve& E) { return E.NumeroNational.GetValeur(); });
}

// ---- Walks and counts

bool ParcourirEleves(const TRappelEleve& Rappel) { return TNetEleve::Parcourir([&] { return Rappel(); }); }

bool ParcourirElevesNonHistoriques(const TRappelEleve& Rappel) {
  TypeEleve Groupe;
  Groupe.Historique = 0;
  return TNetEleve::Parcourir([&] { return Rappel(); }, 7, &Groupe, 1);
}

Integer NombreElevesHistoriques() { return NombreAnciensElevesDe(TNetEleve::Courant()); }
Integer NombreElevesActuels() { return TNetEleve::Nombre() - NombreElevesHistoriques(); }
Integer NombreElevesNonHistoriques() { return std::max<Integer>(0, NombreElevesActuels()); }

Integer ListerElevesNonHistoriques(std::vector<Cardinal>& Tableau) {
  Tableau = rel_eleve::ElevesTels(0, [](const TypeEleve& E) { return E.Historique == 0 ? 1 : 0; });
  return static_cast<Integer>(Tableau.size());
}

namespace routines_eleve_detail {

// The current article of the table of that name in the current base; 0
// when none (or no such table).
Cardinal ArticleCourantDe(std::string_view Table) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), Table);
  return T && T->Xi() ? XiNumeroCourant(T->Xi()) : 0;
}

// The students in key-0 order that Test accepts.
template <class F>
bool ParcourirElevesTels(const TRappelEleve& Rappel, F&& Test) {
  return TNetEleve::Parcourir([&] {
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    return Test(*X) ? Rappel() : false;
  });
}

// A student with a letter recipient whose e-mail acceptance is Accepte.
bool DestinataireAvecEmail(Cardinal Eleve, bool Accepte) {
  std::vector<Cardinal> Destinataires;
  TPublipostageRelationEleveResponsable::DestinatairesCourrier(Eleve, Destinataires);
  for (Cardinal R : Destinataires)
    if (TGestionResponsable::EmailAutorise(R) == Accepte) return true;
  return false;
}

}  // namespace routines_eleve_detail

bool ParcourirElevesResponsables(const TRappelEleve& Rappel, Integer Filtre) {
  if (Filtre < 0 || Filtre > 2) return false;
  return rel_eleve::ParcourirElevesTels(Rappel, [Filtre](const TypeEleve&) {
    if (Filtre == 0) return true;
    return rel_eleve::DestinataireAvecEmail(XiNumeroCourant(TNetEleve::Courant()), Filtre == 1);
  });
}

bool ParcourirElevesLieuCourant(const TRappelEleve& Rappel) {
  const Cardinal Lieu = rel_eleve::ArticleCourantDe("LIEU");
  return Lieu && rel_eleve::ParcourirElevesTels(Rappel, [Lieu](const TypeEleve& E) { return E.InfoNaissance.NumeroLieu == Lieu; });
}
bool ParcourirElevesPaysCourant(const TRappelEleve& Rappel) {
  const Cardinal Pays = rel_eleve::ArticleCourantDe("PAYS");
  return Pays && rel_eleve::ParcourirElevesTels(Rappel, [Pays](const TypeEleve& E) { return E.NumeroPays == Pays; });
}
bool ParcourirElevesNationaliteCourante(const TRappelEleve& Rappel) {
  const Cardinal Pays = rel_eleve::ArticleCourantDe("PAYS");
  return Pays &&
         rel_eleve::ParcourirElevesTels(Rappel, [Pays](const TypeEleve& E) { return E.InfoNaissance.NumeroPaysNat == Pays; });
}
bool ParcourirElevesEtablissementCourant(const TRappelEleve& Rappel) {
  const Cardinal Etab = rel_eleve::ArticleCourantDe("ETABLISSEMENT");
  return Etab && rel_eleve::ParcourirElevesTels(Rappel, [Etab](const TypeEleve& E) {
           return E.DernierEtablissement == Etab || E.InfoAnnees[IA_Precedente].NumeroEtablissement == Etab ||
                  E.InfoAnnees[IA_Encours].NumeroEtablissement == Etab;
         });
}
bool ParcourirElevesMEFCourant(const TRappelEleve& Rappel) {
  const Cardinal MEF = rel_eleve::ArticleCourantDe("MEF");
  return MEF && rel_eleve::ParcourirElevesTels(Rappel, [MEF](const TypeEleve& E) {
           return E.InfoAnnees[IA_Precedente].NumeroMEF == MEF || E.InfoAnnees[IA_Encours].NumeroMEF == MEF;
         });
}
bool ParcourirElevesRegimeCourant(const TRappelEleve& Rappel) {
  const Cardinal Regime = rel_eleve::ArticleCourantDe("REGIMEELEVE");
  return Regime && rel_eleve::ParcourirElevesTels(Rappel, [Regime](const TypeEleve& E) {
           return E.InfoAnnees[IA_Precedente].NumeroRegime == Regime || E.InfoAnnees[IA_Encours].NumeroRegime == Regime;
         });
}

Integer NombreRepasEleves(Integer Repas, TTableauIndices& Liste, TDateTime Date) {
  if (Repas != RepasMidi && Repas != RepasSoir) return 0;
  const auto Genre = static_cast<TypeGenreRepasEleve>(Repas);
  const Integer Jour = JourSemaineDeDate(Date);
  Integer Nombre = 0;
  TNetRegimeEleve::Parcourir([&] {
    grd::Xi<TypeRegimeEleve> R = TNetRegimeEleve::Courant();
    if ((R->Genre & RepasDans(Genre)) == 0) return false;
    ParcourirElevesRegimeCourant([&] {
      grd::Xi<TypeEleve> X = TNetEleve::Courant();
      const Cardinal Numero = XiNumeroCourant(X);
      if (EleveCourantSorti() || ClasseEleveALaDate(Numero, Date) == 0) return false;
      if ((X->RegimeHebdomadaire[Jour] & RepasDans(Genre)) == 0) return false;
      ++Nombre;
      Liste.Ajouter(XiPositionDeNumero(X, Numero, 2));
      return false;
    });
    return false;
  });
  return Nombre;
}

// ---- Memberships of a student

void ClassesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin) {
  for (Cardinal C : ClassesDEleve(Numero, DateDebut, DateFin, true)) Liste.push_back(C);
}

void GroupesDeLEleve(Cardinal Numero, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin) {
  for (Cardinal G : GroupesDEleve(Numero, DateDebut, DateFin, false))
    if (std::find(Liste.begin(), Liste.end(), G) == Liste.end()) Liste.push_back(G);
}

namespace routines_eleve_detail {

// The dates of the class membership that ClasseEleve chooses over the
// range (the overlapping one that ends last); False when none.
bool DatesClasseChoisie(Cardinal Eleve, TDateTime DateDebut, TDateTime DateFin, double& Debut, double& Fin) {
  bool Trouve = false;
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, Eleve, DateDebut, DateFin, [&](Cardinal, const TypeRelationClasseEleve& R) {
        Debut = R.DateDebut;
        Fin = R.DateFin;
        Trouve = true;
        return false;
      });
  return Trouve;
}

std::string NomGroupe(Cardinal Groupe) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "GROUPE");
  return T ? T->NomArticle(Groupe) : std::string();
}

std::string Joindre(const std::vector<Cardinal>& Groupes, std::string_view Separateur) {
  std::string R;
  for (std::size_t i = 0; i < Groupes.size(); ++i) {
    if (i) R += Separateur;
    R += NomGroupe(Groupes[i]);
  }
  return R;
}

}  // namespace routines_eleve_detail

std::string NomsGroupesEleveCourant(std::string_view Separateur, TDateTime DateDebut, TDateTime DateFin) {
  const TypeEleve* E = rel_eleve::Courant();
  if (!E) return "";
  const Cardinal Numero = XiNumeroCourant(TNetEleve::Courant());
  double Debut = 0, Fin = 0;
  if (!rel_eleve::DatesClasseChoisie(Numero, DateDebut, DateFin, Debut, Fin)) return "";
  return rel_eleve::Joindre(GroupesDEleve(Numero, Debut, Fin, true), Separateur);
}

std::string NomsGroupesEleveCourantALaDate(std::string_view Separateur, TDateTime Date) {
  const TypeEleve* E = rel_eleve::Courant();
  if (!E) return "";
  const Cardinal Numero = XiNumeroCourant(TNetEleve::Courant());
  double Debut = 0, Fin = 0;
  bool Trouve = false;
  // The membership ClasseEleveALaDate picks: the first covering Date.
  appartenances::Parcourir<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>(
      true, Numero, Date, Date, [&](Cardinal, const TypeRelationClasseEleve& R) {
        Debut = R.DateDebut;
        Fin = R.DateFin;
        return Trouve = true;
      });
  if (!Trouve) return "";
  std::vector<Cardinal> Groupes;
  for (Cardinal G : GroupesDEleve(Numero, Debut, Fin, true))
    if (EleveDansGroupeALaDate(Numero, G, Date)) Groupes.push_back(G);
  return rel_eleve::Joindre(Groupes, Separateur);
}

// ---- Callbacks of the walks

void AjouterEleveCourant(TTableauIndices& Liste) {
  const Cardinal Numero = rel_eleve::Courant() ? XiNumeroCourant(TNetEleve::Courant()) : 0;
  if (Numero) Liste.Ajouter(Numero);
}
void AjouterPositionEleveCourant(TTableauIndices& Liste) {
  if (!rel_eleve::Courant()) return;
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  Liste.Ajouter(XiPositionDeNumero(X, XiNumeroCourant(X), 2));
}
void AjouterPositionEleveCourant(TypeTableauIndices& Liste) {
  if (!rel_eleve::Courant()) return;
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  AjouterIndice(XiPositionDeNumero(X, XiNumeroCourant(X), 2), Liste);
}
void AjouterIdentEleveCourant(TTableauIndices& Liste) {
  const TypeEleve* E = rel_eleve::Courant();
  if (E) Liste.Ajouter(E->Ident);
}

// ---- The students referring to an article

#define GRD_ELEVES_DE(Routine, Champ)                                                           \
  std::vector<Cardinal> Routine(Cardinal Numero) {                                            \
    return rel_eleve::ElevesTels(0, [Numero](const TypeEleve& E) { return E.Champ == Numero ? 1 : 0; }); \
  }
GRD_ELEVES_DE(ElevesDeClasseAnneePrecedente, NumeroClasseAnneePrecedente)
GRD_ELEVES_DE(ElevesDeDossierMedical, NumeroDossierMedical)
GRD_ELEVES_DE(ElevesDeDernierEtablissement, DernierEtablissement)
GRD_ELEVES_DE(ElevesDeExamenScolaire, NumeroExamenScolaire)
GRD_ELEVES_DE(ElevesDeMotifDeSortie, NumeroMotifDeSortie)
GRD_ELEVES_DE(ElevesDeProvenance, NumeroProvenance)
GRD_ELEVES_DE(ElevesDePays, NumeroPays)
GRD_ELEVES_DE(ElevesDeLieuNaissance, InfoNaissance.NumeroLieu)
GRD_ELEVES_DE(ElevesDeNationalite, InfoNaissance.NumeroPaysNat)
GRD_ELEVES_DE(ElevesDeRegimeEnCours, InfoAnnees[IA_Encours].NumeroRegime)
#undef GRD_ELEVES_DE

std::vector<Cardinal> ElevesDeStatut(Cardinal Numero, TypeGenreAnnee Genre) {
  return rel_eleve::ElevesTels(0, [Numero, Genre](const TypeEleve& E) { return E.InfoAnnees[Genre].NumeroStatutEleve == Numero ? 1 : 0; });
}

std::vector<Cardinal> ElevesDeMEF(Cardinal Numero) {
  return rel_eleve::ElevesTels(1, [Numero](const TypeEleve& E) {
    return (E.InfoAnnees[IA_Precedente].NumeroMEF == Numero ? 1 : 0) + (E.InfoAnnees[IA_Encours].NumeroMEF == Numero ? 1 : 0);
  });
}

std::vector<Cardinal> ElevesAyantNoteAuDevoir(Cardinal NumeroDevoir) {
  const auto& F = PortsDonneesEleve().ElevesAyantNoteAuDevoir;
  return F && NumeroDevoir ? F(NumeroDevoir) : std::vector<Cardinal>();
}

std::string LibelleMatiereOptionEleve(Integer Genre, Cardinal Numero) {
  const auto& F = PortsDonneesEleve().LibelleMatiereOption;
  return F && Numero && Genre >= 1 && Genre <= 6 ? F(Genre, Numero) : std::string();
}

// ---- One value shared by every listed student

#define GRD_MEME_VALEUR(Routine, Champ) \
  bool Routine(const TTableauIndices& Eleves) { return rel_eleve::MemeValeur(Eleves, [](const TypeEleve& E) { return E.Champ; }); }
GRD_MEME_VALEUR(ElevesOntMemeRegime, InfoAnnees[IA_Encours].NumeroRegime)
GRD_MEME_VALEUR(ElevesOntMemeMEF, InfoAnnees[IA_Encours].NumeroMEF)
GRD_MEME_VALEUR(ElevesOntMemeDernierEtablissement, DernierEtablissement)
GRD_MEME_VALEUR(ElevesOntMemeNiveauASSR, NiveauASSR)
GRD_MEME_VALEUR(ElevesOntMemeStatut, InfoAnnees[IA_Encours].NumeroStatutEleve)
GRD_MEME_VALEUR(ElevesOntMemeSexe, InfoNaissance.Sexe)
GRD_MEME_VALEUR(ElevesOntMemeRedoublant, InfoAnnees[IA_Encours].Redoublant)
GRD_MEME_VALEUR(ElevesOntMemeTitulaireAFPS, TitulaireAFPS)
GRD_MEME_VALEUR(ElevesOntMemeAdhesionTransport, AdhesionTransport)
GRD_MEME_VALEUR(ElevesOntMemeNationalite, InfoNaissance.NumeroPaysNat)
GRD_MEME_VALEUR(ElevesOntMemeLieuNaissance, InfoNaissance.NumeroLieu)
GRD_MEME_VALEUR(ElevesOntMemeDateEntree, DateEntreeEtablissement)
GRD_MEME_VALEUR(ElevesOntMemeDateSortie, DateSortieEtablissement)
#undef GRD_MEME_VALEUR

// ---- Routines over copies of the records

bool TEleve::EstHistorique(Cardinal Numero) {
  TypeEleve E;
  return Lire(Numero, E) && E.Historique != 0;
}

bool TEleve::AUnHistorique(Cardinal Numero) {
  const auto& F = PortsDonneesEleve().AUnHistorique;
  return F && Numero && F(Numero);
}

bool TEleve::EstNumeroNationalValide(std::string_view Texte) { return LongueurCaracteres(Texte) == 11; }

namespace routines_eleve_detail {
Cardinal ChercherParNoms(std::string_view Nom, std::string_view Prenom, TypeEleve& Article, TDateTime DateNaissance,
                         bool Historique) {
  InitialiserEleve(Article);
  Article.Nom.SetValeur(AuPlus(Trim(Nom), 25));
  Article.Prenom.SetValeur(AuPlus(Trim(Prenom), 25));
  Article.InfoNaissance.Date = DateNaissance;
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  const std::string NomVoulu = Article.Nom.GetValeur(), PrenomVoulu = Article.Prenom.GetValeur();
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Article);
  if (!XiIterateurSuivant(It, &Article)) return 0;
  const bool Egal = !TUtilitaireChaine::ChainesDifferentes(Article.Nom.GetValeur(), NomVoulu) &&
                    !TUtilitaireChaine::ChainesDifferentes(Article.Prenom.GetValeur(), PrenomVoulu) &&
                    Article.InfoNaissance.Date == DateNaissance && (!Historique || Article.Historique != 0);
  return Egal ? It.Article : 0;
}
}  // namespace routines_eleve_detail

Cardinal TEleve::Chercher(std::string_view Nom, std::string_view Prenom, TypeEleve& Article, TDateTime DateNaissance) {
  return rel_eleve::ChercherParNoms(Nom, Prenom, Article, DateNaissance, false);
}

Cardinal TEleve::ChercherHistorique(std::string_view Nom, std::string_view Prenom, TDateTime DateNaissance) {
  TypeEleve Article;
  return rel_eleve::ChercherParNoms(Nom, Prenom, Article, DateNaissance, true);
}

std::string TEleve::NomPrenom(Cardinal Numero) {
  TypeEleve E;
  return Lire(Numero, E) ? E.Nom.GetValeur() + " " + E.Prenom.GetValeur() : std::string();
}

void TEleve::FiltrerOptionLangueRegionaleA2(const std::vector<Cardinal>& Tableau, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeEleve E;
  for (Cardinal n : Tableau)
    if (Lire(n, E) && E.OptionLangueRegionaleA2) Liste.push_back(n);
}

void TEleve::FiltrerOptionHistoireDesArts(const std::vector<Cardinal>& Tableau, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeEleve E;
  for (Cardinal n : Tableau)
    if (Lire(n, E) && E.OptionHistoireDesArts) Liste.push_back(n);
}

std::string TEleve::TexteOptionLangueRegionaleA2(Cardinal Numero) {
  TypeEleve E;
  Lire(Numero, E);
  return E.OptionLangueRegionaleA2 ? "O" : "N";
}

}  // namespace grd
