#include "tables/people/GestionEleve.h"

#include <algorithm>

#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "framework/MethodesChaine.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/AppartenancesDatees.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/RoutinesResponsable.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/people/VieScolaireEleves.h"
#include "values/Codage.h"
#include "values/PortsDialogue.h"
#include "values/SourceAleatoire.h"
#include "values/Traduction.h"

namespace grd {

namespace gestion_eleve_detail {

TPortsDonneesEleve& Ports() {
  static TPortsDonneesEleve P;
  return P;
}

TNetEleve* TableEleves() { return dynamic_cast<TNetEleve*>(TableNetXiDeNom(BaseDIndexCourant(), "ELEVE")); }

Cardinal NumeroCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

// Writes the changed copy of student Numero through the gateway.
template <class F>
bool ModifierEleve(Cardinal Numero, F&& Changer) {
  TNetEleve* T = TableEleves();
  TypeEleve E;
  if (!T || !TNetEleve::Lire(Numero, E)) return false;
  Changer(E);
  return PasserelleArticles().Modifier(*T, Numero, &E);
}

bool Oui(const std::string& Question) {
  return DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) == ResultatOui;
}

// Upper case (French), without the characters "-_,'".
std::string TexteLogin(const TypeChaineCourte<25>& Texte) {
  std::string R = MajusculesFrancais(Texte.GetValeur());
  TMethodesChaine::SupprimerCaracteres(R, "-_,'");
  return R;
}

void CompleterParChiffres(std::string& Base) {
  while (LongueurCaracteres(Base) < 5) Base += static_cast<char>('0' + TirageAleatoire(9));
}

// The base text, then the base text followed by 1, 2 ... while another
// student holds it, at most 1000 times (the last one tried is kept).
void ChoisirLogin(const std::string& Base, TypeLoginCrypte& Login) {
  Login.SetValeur(Base);
  for (Integer i = 1; i <= 1000 && LoginEleveCourantDejaUtilise(Login); ++i) Login.SetValeur(Base + std::to_string(i));
}

template <class F>
void PourChaqueEleve(const std::vector<Cardinal>& Eleves, F&& Travail) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return;
  TNetEleve::TCurseurGarde Garde;
  for (Cardinal n : Eleves)
    if (n && XiAllerANumero(X, n)) Travail(n);
}

Integer IdentSconetDe(const TypeEleve& E) { return E.IdentSconet; }

}  // namespace gestion_eleve_detail

namespace gel = gestion_eleve_detail;

void DefinirPortsDonneesEleve(TPortsDonneesEleve Ports) { gel::Ports() = std::move(Ports); }
const TPortsDonneesEleve& PortsDonneesEleve() { return gel::Ports(); }

void EnregistrerCrochetsGestionEleve() {
  EnregistrerCrochet("DonneesEleve", "tables/assessment", [] {
    const TPortsDonneesEleve& P = gel::Ports();
    return UnDefini(P.DateDerniereNote, P.DonneesOrientation, P.ElevesSansPhoto, P.AUnHistorique,
                    P.ElevesAyantNoteAuDevoir, P.LibelleMatiereOption);
  });
}

// ---- The working subset and the tick

bool DefinirExtraitEleveCourant(Byte Valeur) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || XiNumeroCourant(X) == 0) return false;
  X->Extrait = Valeur;
  XiModifier(X);
  return StatutXi == 0;
}

bool DefinirCocheEleveCourant(Byte Valeur) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || XiNumeroCourant(X) == 0) return false;
  X->Coche = Valeur;
  XiModifier(X);
  return StatutXi == 0;
}

bool DefinirExtraitEleve(Cardinal Numero, Byte Valeur) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Numero == 0) return false;
  TNetEleve::TCurseurGarde Garde;
  return XiAllerANumero(X, Numero) && DefinirExtraitEleveCourant(Valeur);
}

void ExtraireTousLesEleves(bool Extraire) {
  // Every student whose flag differs from what he is to have, those in
  // history included: they may hold the flag from loading.
  TNetEleve::Parcourir([Extraire] {
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    const Byte Voulu = Extraire && X->Historique == 0 ? 1 : 0;
    if (X->Extrait != Voulu) DefinirExtraitEleveCourant(Voulu);
    return false;
  });
}
void ExtraireEleves() { ExtraireTousLesEleves(true); }
void ExtraireAucunEleve() { ExtraireTousLesEleves(false); }

void DefinirExtraitEleves(const std::vector<Cardinal>& Eleves, bool Extraire) {
  gel::PourChaqueEleve(Eleves, [Extraire](Cardinal) {
    DefinirExtraitEleveCourant(Extraire && !EleveCourantHistorique() ? 1 : 0);
  });
}

void ExtraireListeEleves(const std::vector<Cardinal>& Eleves) {
  ExtraireAucunEleve();
  DefinirExtraitEleves(Eleves, true);
}

void RetirerElevesDeLExtraction(const std::vector<Cardinal>& Eleves) { DefinirExtraitEleves(Eleves, false); }

Integer NombreElevesExtraits() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return 0;
  // Key 5 sorts the extracted students first: the first student without
  // the flag stands just after them.
  XiEmpilerCourant(X);
  X->Extrait = 0;
  X->Nom.SetValeur("");
  X->Prenom.SetValeur("");
  const Cardinal Position = XiChercher(X, 5);
  XiDepilerCourant(X);
  return static_cast<Integer>(Position) - 1;
}

bool ParcourirElevesExtraits(const std::function<bool()>& Rappel) {
  TypeEleve Groupe;
  Groupe.Extrait = 1;
  return TNetEleve::Parcourir([&] { return Rappel(); }, 5, &Groupe, 1);
}

bool AllerAEleveExtraitDeNom(std::string_view Nom) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  X->Extrait = 1;
  X->Nom.SetValeur(CouperCaracteres(Nom, 25));
  X->Prenom.SetValeur("");
  XiChercher(X, 5);
  if (StatutXi == 0) XiDernier(X, 5);
  return XiNumeroCourant(X) != 0 && X->Ident != 0;
}

void ExtraireElevesSansClasse() {
  const double Debut = PremierJourAnnee(), Fin = DernierJourAnneeScolaire();
  TNetEleve::Parcourir([&] {
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    const bool SansClasse = ClassesDEleve(XiNumeroCourant(X), Debut, Fin, false).empty();
    DefinirExtraitEleveCourant(SansClasse && X->Historique == 0 ? 1 : 0);
    return false;
  });
}

void ExtraireElevesSansPhoto() {
  ExtraireAucunEleve();
  if (gel::Ports().ElevesSansPhoto) DefinirExtraitEleves(gel::Ports().ElevesSansPhoto(), true);
}

namespace gestion_eleve_detail {
// The students not in history that Test accepts, in Numero order.
template <class F>
void ElevesNonHistoriquesTels(std::vector<Cardinal>& Tableau, F&& Test) {
  Tableau.clear();
  TNetEleve::Parcourir([&] {
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    const Cardinal n = XiNumeroCourant(X);
    if (X->Historique == 0 && Test(n)) Tableau.push_back(n);
    return false;
  });
  std::sort(Tableau.begin(), Tableau.end());
}
}  // namespace gestion_eleve_detail

void TListeEleve::ElevesSansResponsable(std::vector<Cardinal>& Tableau) {
  gel::ElevesNonHistoriquesTels(Tableau, [](Cardinal n) {
    std::vector<Cardinal> Responsables;
    TListeRelationEleveResponsable::ResponsablesDeEleve(n, Responsables);
    return Responsables.empty();
  });
}

void TListeEleve::ElevesSansDestinataireBulletin(std::vector<Cardinal>& Tableau) {
  gel::ElevesNonHistoriquesTels(
      Tableau, [](Cardinal n) { return TPublipostageRelationEleveResponsable::NombreDestinatairesBulletin(n) == 0; });
}

void TGestionExtractionEleve::ExtraireElevesSansResponsable() {
  ExtraireAucunEleve();
  std::vector<Cardinal> L;
  TListeEleve::ElevesSansResponsable(L);
  DefinirExtraitEleves(L, true);
}

void TGestionExtractionEleve::ExtraireElevesSansDestinataireBulletin() {
  ExtraireAucunEleve();
  std::vector<Cardinal> L;
  TListeEleve::ElevesSansDestinataireBulletin(L);
  DefinirExtraitEleves(L, true);
}

// ---- Accounts

namespace gestion_eleve_detail {
template <class R, class F>
R ChampEleve(Cardinal Numero, F&& Champ) {
  TypeEleve E;
  if (Numero == 0 || !TNetEleve::Lire(Numero, E)) return R{};
  return Champ(E);
}
}  // namespace gestion_eleve_detail

TypeLoginCrypte LoginEleveCourant() { return gel::ChampEleve<TypeLoginCrypte>(gel::NumeroCourant(), [](const TypeEleve& E) { return E.Login; }); }
TypeLoginCrypte LoginEleve(Cardinal Numero) {
  return gel::ChampEleve<TypeLoginCrypte>(Numero, [](const TypeEleve& E) { return E.Login; });
}
TypeLoginCrypte LoginENTEleveCourant() {
  return gel::ChampEleve<TypeLoginCrypte>(gel::NumeroCourant(), [](const TypeEleve& E) { return E.LoginENT; });
}
TypeMotDePasseCrypte MotDePasseEleveCourant() {
  return gel::ChampEleve<TypeMotDePasseCrypte>(gel::NumeroCourant(), [](const TypeEleve& E) { return E.MotDePasse; });
}
TypeMotDePasseCrypte MotDePasseEleve(Cardinal Numero) {
  return gel::ChampEleve<TypeMotDePasseCrypte>(Numero, [](const TypeEleve& E) { return E.MotDePasse; });
}

void ReinitialiserIdentifiantsENTEleves(const std::vector<Cardinal>& Eleves) {
  if (DialogueMessage(TGenreDialogue::Confirmation,
                      TraduireCle(Eleves.size() == 1 ? "GrdEleveIdentifiantENTDeLEleveSelectionne"
                                                     : "GrdEleveIdentifiantENTDesElevesSelectionnes"),
                      {}, TBoutonsDialogue::OuiNon) == ResultatNon)
    return;
  for (Cardinal n : Eleves) {
    TypeLoginCrypte LoginENT;
    GenererIdentifiantENTEleve(LoginENT);
    gel::ModifierEleve(n, [&LoginENT](TypeEleve& E) { E.LoginENT = LoginENT; });
  }
}

bool LoginEleveDejaUtilise(Cardinal Numero, const TypeLoginCrypte& Login) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  TypeEleve Cle;
  Cle.Login = Login;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 9, &Cle);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P)) {
    if (!(static_cast<const TypeEleve*>(P)->Login == Login)) return false;
    if (It.Article != Numero) return true;
  }
  return false;
}

bool LoginEleveCourantDejaUtilise(const TypeLoginCrypte& Login) {
  return LoginEleveDejaUtilise(gel::NumeroCourant(), Login);
}

void GenererLoginEleveCourant(TypeLoginCrypte& Login) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || XiNumeroCourant(X) == 0) return;
  const std::string N = gel::TexteLogin(X->Nom), P = gel::TexteLogin(X->Prenom);
  std::string Base = LongueurCaracteres(N) > 4 ? N : N + CopierCaracteres(P, 1, 5 - LongueurCaracteres(N));
  gel::CompleterParChiffres(Base);
  gel::ChoisirLogin(Base, Login);
}

void GenererLoginEleve(Cardinal Numero, TypeLoginCrypte& Login) {
  Login.SetValeur("");
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Numero == 0) return;
  TNetEleve::TCurseurGarde Garde;
  if (XiAllerANumero(X, Numero)) GenererLoginEleveCourant(Login);
}

void GenererLoginCourtEleveCourant(TypeLoginCrypte& Login) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || XiNumeroCourant(X) == 0) return;
  std::string Base = CopierCaracteres(gel::TexteLogin(X->Nom), 1, 3) + CopierCaracteres(gel::TexteLogin(X->Prenom), 1, 2);
  gel::CompleterParChiffres(Base);
  gel::ChoisirLogin(Base, Login);
}

void GenererLoginAleatoireEleve(TypeLoginCrypte& Login) {
  Login.SetValeur(TCustomCodage::GenererCode(5, true, false, false));
  for (Integer i = 1; i <= 1000 && LoginEleveCourantDejaUtilise(Login); ++i)
    Login.SetValeur(TCustomCodage::GenererCode(5, true, false, false));
}

std::string GenererCodeEleve(Integer Longueur) { return TCustomCodage::GenererCode(Longueur, true, true, false); }

void GenererMotDePasseEleve(Integer Longueur, TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse.SetValeur(GenererCodeEleve(Longueur));
}

void GenererIdentifiantENTEleve(TypeLoginCrypte& Login) {
  Login.SetValeur(TCustomCodage::GenererCode(16, true, true, false));
}

bool ChercherEleveParIdentSconet(Integer IdentSconet, Cardinal& Numero) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return false;
  TypeEleve Cle;
  Cle.IdentSconet = IdentSconet;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 10, &Cle);
  const void* P = nullptr;
  if (!XiIterateurSuivantPointeur(It, P) || static_cast<const TypeEleve*>(P)->IdentSconet != IdentSconet) return false;
  Numero = It.Article;
  return true;
}

Integer IdentSconetProvisoireEleve(Cardinal Numero) {
  TypeEleve E;
  if (Numero == 0 || !TNetEleve::Lire(Numero, E)) return -1;
  // Free for this student: nobody else holds it.
  const auto Libre = [Numero](Integer V) {
    Cardinal Autre = 0;
    return !ChercherEleveParIdentSconet(V, Autre) || Autre == Numero;
  };
  const Integer V = static_cast<Integer>(E.Ident + 100000);
  if (Libre(V)) return V;
  Integer W = -2;
  while (!Libre(W)) --W;
  return W;
}

bool AffecterIdentSconetEleve(Integer IdentSconet, Cardinal Numero) {
  Cardinal Autre = 0;
  if (IdentSconet != -1 && ChercherEleveParIdentSconet(IdentSconet, Autre) && Autre != Numero)
    gel::ModifierEleve(Autre, [](TypeEleve& E) { E.IdentSconet = -1; });
  return gel::ModifierEleve(Numero, [IdentSconet](TypeEleve& E) { E.IdentSconet = IdentSconet; });
}

void ReinitialiserIdentifiantsEleves(const std::vector<Cardinal>& Eleves, Integer Genre) {
  if (DialogueMessage(TGenreDialogue::Confirmation,
                      TraduireCle(Eleves.size() == 1 ? "GrdEleveIdentifiantDeLEleveSelectionne"
                                                     : "GrdEleveIdentifiantDesElevesSelectionnes"),
                      {}, TBoutonsDialogue::OuiNon) == ResultatNon)
    return;
  gel::PourChaqueEleve(Eleves, [Genre](Cardinal n) {
    TypeLoginCrypte Login;
    switch (Genre) {
      case 0: GenererLoginEleveCourant(Login); break;
      case 1: GenererLoginCourtEleveCourant(Login); break;
      case 2: GenererLoginAleatoireEleve(Login); break;
      default: return;
    }
    gel::ModifierEleve(n, [&Login](TypeEleve& E) { E.Login = Login; });
  });
}

void RemplacerMotsDePasseEleves(const std::vector<Cardinal>& Eleves) {
  std::string Question = TraduireCle("GrdEleveVoulezVousRemplacer") + " ";
  if (Eleves.size() == 1)
    Question += TraduireCle("GrdEleveMDPEleveSelectionne");
  else
    Question += TraduireCle("GrdEleveLesMotsDePasseDes") + " " + std::to_string(Eleves.size()) + " " +
                TraduireCle("GrdElevesSelectionnes");
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) == ResultatNon) return;
  for (Cardinal n : Eleves) {
    TypeMotDePasseCrypte MotDePasse;
    GenererMotDePasseEleve(6, MotDePasse);
    gel::ModifierEleve(n, [&MotDePasse](TypeEleve& E) {
      E.MotDePasse = MotDePasse;
      E.MasquerMDP = 0;
    });
  }
}

// ---- Data and managed changes

bool EleveCourantADesDonnees(TEleveDonneesExistantes* Details) {
  const Cardinal Numero = gel::NumeroCourant();
  if (Numero == 0) return false;
  const TDateTime Debut = PremierJourAnnee(), Fin = DernierJourAnneeScolaire();
  IVieScolaireEleves& V = VieScolaireEleves();
  const auto& Orientation = gel::Ports().DonneesOrientation;
  const std::function<bool()> Tests[] = {
      [&] { return NombreNotesEleveSurPeriode(Numero, Debut, Fin) > 0; },
      [&] { return V.PunitionEleveCourant(); },
      [&] { return V.SanctionEleveCourant(); },
      [&] { return V.AbsencesEleveCourantEntre(Debut, Fin) || V.AbsencesGEPEleveCourantEntre(0, Debut, Fin); },
      [&] { return V.DispenseEleveCourant(); },
      [&] { return V.NombreRetardsEleveCourantEntre(Debut, Fin) > 0 || V.AbsencesGEPEleveCourantEntre(1, Debut, Fin); },
      [&] { return Orientation && Orientation(Numero); },
  };
  bool* Champs[] = {Details ? &Details->Notes : nullptr,     Details ? &Details->Punitions : nullptr,
                    Details ? &Details->Sanctions : nullptr, Details ? &Details->Absences : nullptr,
                    Details ? &Details->Dispenses : nullptr, Details ? &Details->Retards : nullptr,
                    Details ? &Details->Orientations : nullptr};
  bool Trouve = false;
  for (std::size_t i = 0; i < std::size(Tests); ++i) {
    const bool Oui = Tests[i]();
    if (!Details && Oui) return true;
    if (Details) *Champs[i] = Oui;
    Trouve = Trouve || Oui;
  }
  return Trouve;
}

bool EleveADesDonnees(Cardinal Numero) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Numero == 0) return false;
  TNetEleve::TCurseurGarde Garde;
  return XiAllerANumero(X, Numero) && EleveCourantADesDonnees(nullptr);
}

Integer DonneesEleveCourantEntre(TDateTime DateDebut, TDateTime DateFin) {
  const Cardinal Numero = gel::NumeroCourant();
  if (Numero == 0) return 0;
  IVieScolaireEleves& V = VieScolaireEleves();
  Integer R = 0;
  if (V.AbsencesEleveCourantEntre(DateDebut, DateFin)) R |= 1;
  if (NombreNotesEleveSurPeriode(Numero, DateDebut, DateFin) > 0) R |= 2;
  if (V.PunitionsEleveCourantEntre(DateDebut, DateFin)) R |= 4;
  if (V.ExclusionsCoursEleveCourantEntre(DateDebut, DateFin)) R |= 16;
  if (V.SanctionsEleveCourantEntre(DateDebut, DateFin)) R |= 8;
  return R;
}

bool ConfirmerSuppressionEleves(const std::vector<Cardinal>& Eleves, std::vector<Cardinal>& AvecDonnees) {
  if (Eleves.empty()) return false;
  Integer Comptes[7] = {};
  gel::PourChaqueEleve(Eleves, [&](Cardinal n) {
    TEleveDonneesExistantes D;
    if (!EleveCourantADesDonnees(&D)) return;
    AvecDonnees.push_back(n);
    const bool Kinds[] = {D.Notes, D.Punitions, D.Sanctions, D.Absences, D.Dispenses, D.Retards, D.Orientations};
    for (std::size_t i = 0; i < 7; ++i) Comptes[i] += Kinds[i] ? 1 : 0;
  });
  static const char* const Cles[7] = {"GrdEleveDesNotes",  "GrdEleveDesPunitions", "GrdEleveDesSanctions",
                                      "GrdEleveDesAbsences", "GrdEleveDesDispenses", "GrdEleveDesRetards",
                                      "GrdEleveDesOrientations"};
  std::string Genres;
  for (std::size_t i = 0; i < 7; ++i)
    if (Comptes[i]) Genres += " - " + TraduireCle(Cles[i]) + "\r\n";
  const bool Un = Eleves.size() == 1;
  if (!AvecDonnees.empty() && AvecDonnees.size() == Eleves.size()) {
    std::string Q = TraduireCle(Un ? "GrdElevePourEleveExiste" : "GrdElevePourElevesExistent") + "\r\n" + Genres;
    Q += Un ? TraduireCle("GrdEleveSaSuppressionEntraineraPerteDonnees") + "\r\n" +
                  TraduireCle("GrdEleveVoulezVousVraimentSupprimer")
            : TraduireCle("GrdEleveLeurSuppressionEntraineraPerteDonnees") + "\r\n" +
                  TraduireCle("GrdEleveVoulezVousVraimentLesSupprimer");
    if (!gel::Oui(Q)) return false;
    AvecDonnees.clear();
    return true;
  }
  if (!AvecDonnees.empty()) {
    const bool UnAvec = AvecDonnees.size() == 1;
    std::string Q = std::to_string(AvecDonnees.size()) + " " +
                    (UnAvec ? TraduireCle("GrdEleve") + " " + TraduireCle("GrdElevePossedeDeja")
                            : TraduireCle("GrdConstEleves") + " " + TraduireCle("GrdElevePossedentDeja")) +
                    "\r\n" + Genres + " " +
                    TraduireCle(UnAvec ? "GrdEleveVoulezVousVraimentSupprimer" : "GrdEleveVoulezVousVraimentLesSupprimer");
    if (gel::Oui(Q)) {
      AvecDonnees.clear();
      return true;
    }
    return gel::Oui(TraduireCle("GrdEleveSupprimerResteSelection"));
  }
  return gel::Oui(TraduireCle("GrdEleveConfirmerSuppressionSelection"));
}

bool SupprimerEleves(std::vector<Cardinal>& Eleves) {
  std::vector<Cardinal> AvecDonnees;
  if (Eleves.empty() || !ConfirmerSuppressionEleves(Eleves, AvecDonnees)) return false;
  if (TNetEleve* T = gel::TableEleves()) {
    // Each deletion goes on after a refusal, as the service's deletion of
    // an array does.
    for (Cardinal n : Eleves)
      if (std::find(AvecDonnees.begin(), AvecDonnees.end(), n) == AvecDonnees.end())
        PasserelleArticles().Supprimer(*T, n);
  }
  for (Cardinal n : Eleves)
    if (EleveHistorique(n)) DefinirExtraitEleve(n, 0);
  Eleves = AvecDonnees;
  return true;
}

TDateTime VerifierDateSortieEleve(Cardinal Numero, bool Silencieux, TDateTime DateSortie) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X || Numero == 0 || !XiAllerANumero(X, Numero)) return DateSortie;
  const auto& Derniere = gel::Ports().DateDerniereNote;
  const TDateTime L = Derniere ? Derniere(Numero) : 0;
  if (DateSortie == 0 || DateSortie >= L) return DateSortie;
  if (Silencieux) return L;
  const std::string Date = DateHeureEnTexte(L);
  const std::string Question = LibelleEleveCourant(6) + " " + TraduireCle("GrdEleveAParticipeAUnDevoirLe") + " " +
                               Date + ".\r" + TraduireCle("GrdEleveSaDateDeSortieNePeutEtreAnterieure") + "\r" +
                               TraduireCle("GrdEleveVoulezVousAffecterLe") + " " + Date + " " +
                               TraduireCle("GrdEleveCommeDateDeSortie");
  return gel::Oui(Question) ? L : -1;
}

// ---- Managed changes of several students

namespace gestion_eleve_detail {

template <class T>
T* TableDeNom(std::string_view Nom) {
  return dynamic_cast<T*>(TableNetXiDeNom(BaseDIndexCourant(), Nom));
}

// Each of the student's memberships (class or group) overlapping the
// school year and running to its last day ends on Fin.
template <class TTable, Cardinal TTable::Type::*Conteneur>
void ClorreAppartenances(const char* NomTable, Cardinal Eleve, double Fin) {
  TTable* T = TableDeNom<TTable>(NomTable);
  if (!T) return;
  const double Premier = PremierJourAnnee(), Dernier = DernierJourAnneeScolaire();
  std::vector<std::pair<Cardinal, typename TTable::Type>> AClore;
  appartenances::Parcourir<TTable, Conteneur>(true, Eleve, Premier, Dernier, [&](Cardinal n, const auto& R) {
    if (R.DateFin == Dernier) AClore.emplace_back(n, R);
    return false;
  });
  for (auto& [n, R] : AClore) {
    R.DateFin = Fin;
    PasserelleArticles().Modifier(*T, n, &R);
  }
}

}  // namespace gestion_eleve_detail

bool CreerEleveDepuisArticle(const TypeEleve& Article, Cardinal Classe) {
  TNetEleve* T = gel::TableEleves();
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!T || !X) return false;
  // What the student service's creation does: the names and birth date,
  // the generated credentials, the class over the year.
  TypeEleve Nouveau;
  InitialiserEleve(Nouveau);
  Nouveau.Nom = Article.Nom;
  Nouveau.Prenom = Article.Prenom;
  Nouveau.InfoNaissance.Date = Article.InfoNaissance.Date;
  if (!PasserelleArticles().Creer(*T, &Nouveau)) return false;
  const Cardinal Numero = XiNumeroCourant(X);
  TypeEleve Cree;
  if (!TNetEleve::Lire(Numero, Cree)) return false;
  GenererLoginEleveCourant(Cree.Login);
  GenererMotDePasseEleve(6, Cree.MotDePasse);
  GenererIdentifiantENTEleve(Cree.LoginENT);
  if (!PasserelleArticles().Modifier(*T, Numero, &Cree)) return false;
  if (Classe)
    if (auto* Relations = gel::TableDeNom<TNetRelationClasseEleve>("RELATIONCLASSEELEVE"))
      AffecterClasseEleve(*Relations, Numero, Classe, PremierJourAnnee(), DernierJourAnneeScolaire());
  // The record written over the new student keeps his Ident and the
  // credentials the creation gave him.
  TypeEleve Copie = Article;
  Copie.Ident = Cree.Ident;
  Copie.Login = Cree.Login;
  Copie.MotDePasse = Cree.MotDePasse;
  Copie.LoginENT = Cree.LoginENT;
  Copie.LoginCAS = Cree.LoginCAS;
  const bool Fait = PasserelleArticles().Modifier(*T, Numero, &Copie);
  XiAllerANumero(X, Numero);
  return Fait;
}

void CloreAffectationsElevesSortis() {
  const double Dernier = DernierJourAnneeScolaire();
  const auto& DerniereNote = gel::Ports().DateDerniereNote;
  std::vector<std::pair<Cardinal, double>> Sortis;
  TNetEleve::Parcourir([&] {
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    if (X->DateSortieEtablissement > 0) Sortis.emplace_back(XiNumeroCourant(X), X->DateSortieEtablissement);
    return false;
  });
  for (const auto& [n, Sortie] : Sortis) {
    const double L = DerniereNote ? DerniereNote(n) : 0;
    const double Fin = Sortie > L ? Sortie : std::min(L, Dernier);
    gel::ClorreAppartenances<TNetRelationClasseEleve, &TypeRelationClasseEleve::NumeroClasse>("RELATIONCLASSEELEVE", n, Fin);
    gel::ClorreAppartenances<TNetRelationGroupeEleve, &TypeRelationGroupeEleve::NumeroGroupe>("RELATIONGROUPEELEVE", n, Fin);
  }
}

void RetirerEleveDesClassesEtGroupes(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  if (Numero == 0) return;
  if (auto* Groupes = gel::TableDeNom<TNetRelationGroupeEleve>("RELATIONGROUPEELEVE"))
    for (Cardinal G : GroupesDEleve(Numero, DateDebut, DateFin, false))
      RetirerEleveDuGroupe(*Groupes, Numero, G, DateDebut, DateFin);
  if (auto* Classes = gel::TableDeNom<TNetRelationClasseEleve>("RELATIONCLASSEELEVE"))
    AffecterClasseEleve(*Classes, Numero, 0, DateDebut, DateFin);
}

void RetirerElevesDeLHistorique(const std::vector<Cardinal>& Eleves) {
  for (Cardinal n : Eleves) gel::ModifierEleve(n, [](TypeEleve& E) { E.Historique = 0; });
}

void GarderPremierPrenomEleves(const std::vector<Cardinal>& Eleves) {
  for (Cardinal n : Eleves)
    gel::ModifierEleve(n, [](TypeEleve& E) {
      const std::u16string P = VersUtf16(E.Prenom.GetValeur());
      // A blank at position 3 or later (1-based): "LE PEN" stays whole.
      const std::size_t Blanc = P.find(u' ', 2);
      if (Blanc != std::u16string::npos) E.Prenom.SetValeur(DepuisUtf16(P.substr(0, Blanc)));
    });
}

namespace gestion_eleve_detail {
void ModifierRepasElevesRegimeCourant(TypeGenreRepasEleve Repas) {
  grd::Xi<TypeRegimeEleve> R = TNetRegimeEleve::Courant();
  if (!R || XiNumeroCourant(R) == 0) return;
  const bool Avec = (R->Genre & RepasDans(Repas)) != 0;
  std::vector<Cardinal> Eleves;
  ParcourirElevesRegimeCourant([&] {
    Eleves.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  for (Cardinal n : Eleves)
    ModifierEleve(n, [&](TypeEleve& E) {
      for (Byte& Jour : E.RegimeHebdomadaire)
        Jour = static_cast<Byte>(Avec ? Jour | RepasDans(Repas) : Jour & ~RepasDans(Repas));
    });
}
}  // namespace gestion_eleve_detail

void ModifierRepasMidiElevesRegimeCourant() { gel::ModifierRepasElevesRegimeCourant(RepasMidi); }
void ModifierRepasSoirElevesRegimeCourant() { gel::ModifierRepasElevesRegimeCourant(RepasSoir); }

void ModifierIndicatifTelephoniqueEleves(std::string_view Indicatif) {
  std::vector<Cardinal> Eleves;
  TNetEleve::Parcourir([&] {
    Eleves.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  const std::string Texte = CouperCaracteres(Indicatif, 20);
  for (Cardinal n : Eleves) gel::ModifierEleve(n, [&](TypeEleve& E) { E.TelephonePortable.Indicatif.SetValeur(Texte); });
}

}  // namespace grd
