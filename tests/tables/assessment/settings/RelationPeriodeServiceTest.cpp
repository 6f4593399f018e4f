// The settings of a service per period: both stored layouts from the
// independent records, the checkers, the getters and their defaults, the
// change of a service's weight for every kind of choice, and the activity
// of the year and of the other genres following a period's.
#include <gtest/gtest.h>

#include <set>

#include "ParametresEssai.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {
namespace {
namespace rps_essai {

using parametres_essai::BaseParametres;
using parametres_essai::Enregistrement;
using parametres_essai::V;

inline constexpr char NomService[] = "SERVICE";
using TNetServiceEssai = classes_essai::TNetReferenceEssai<NomService>;

class RelationsPeriodeService : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Services.get(), RelationsClasse.get(), Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Version, "base.grd"));
    RelationsClasse.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    SauverSelectionPeriode();
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("6A");
    C.GenreNotation = Trimestrielle;
    Classe6A = Placer<TNetClasse>(C);
    S = Reference(Services.get(), 12, "S");
    SGroupe = Reference(Services.get(), 13, "G");
    SClasseGroupe = Reference(Services.get(), 14, "CG");
    TPortsRelationPeriodeService P;
    P.ServiceCourant = [this] { return Courant; };
    P.InfosService = [this](Cardinal n) {
      TInfosServiceReglages I;
      I.Existe = true;
      if (n == S) I.Classe = Classe6A;
      if (n == SGroupe) I.Groupe = 1;
      if (n == SClasseGroupe) I.Classe = Classe6A, I.Groupe = 1;
      return I;
    };
    P.ServiceDuGroupe = [this](Cardinal) { return SGroupe; };
    P.ServiceADesDevoirsPeriode = [this](Cardinal, Cardinal Periode) { return Devoirs.count(Periode) > 0; };
    P.EstServiceDuProprietaire = [this](Cardinal n) { return n == S; };
    DefinirPortsRelationPeriodeService(P);
  }
  void TearDown() override {
    DefinirPortsRelationPeriodeService({});
    RestaurerSelectionPeriode();
    BaseParametres::TearDown();
  }
  Cardinal Relation(Cardinal Service, Cardinal Periode, bool Active = true) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.NumeroService = Service;
    R.NumeroPeriode = Periode;
    R.PeriodeActive = Active;
    Cardinal n = 0;
    return Table->CreerArticle(&R, n) ? 0 : n;
  }
  TypeRelationPeriodeService Lire(Cardinal Periode, Cardinal Service) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Lire(TRelationPeriodeService::Numero(Periode, Service), R);
    return R;
  }
  void Selectionner(TypeChoixNotation Choix, Cardinal Periode) {
    SelectionPeriode().ModeSelectionPeriode = Choix;
    SelectionPeriode().PeriodeSelectionnee = Periode;
  }
  void Cloturer(Cardinal Periode) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe6A;
    R.NumeroPeriode = Periode;
    R.NoteCloture = 1;
    Cardinal n = 0;
    RelationsClasse->CreerArticle(&R, n);
  }

  Possede<TNetServiceEssai> Services;
  Possede<TNetRelationPeriodeClasse> RelationsClasse;
  Possede<TNetRelationPeriodeService> Table;
  Cardinal Classe6A = 0, S = 0, SGroupe = 0, SClasseGroupe = 0, Courant = 0;
  std::set<Cardinal> Devoirs;
};

TEST_F(RelationsPeriodeService, LecteursDeChaqueVersion) {
  EXPECT_EQ(TNetRelationPeriodeService::ClasseLectureDe(V(10, 9, 9)),
            TNetRelationPeriodeServiceAvant11_0_0::ClasseStatique());
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "RPS_11", 29}, std::tuple{V(10, 5, 0), "RPS_avant11", 32}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetRelationPeriodeService> L = LecteurDe<TNetRelationPeriodeService>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeRelationPeriodeService R;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 8u);
    EXPECT_EQ(R.NumeroService, S);
    EXPECT_EQ(R.NumeroPeriode, 2u);
    EXPECT_EQ(R.PeriodeActive, 1);
    EXPECT_EQ(R.MoyenneParSousMatiere, 1);
    EXPECT_EQ(R.AvecBonus, 0);
    EXPECT_EQ(R.UniquementNotesSupA10, 1);
    EXPECT_EQ(R.RefBulletinSurLaClasse, 0);
    EXPECT_EQ(R.CoefficientService, 0x0180);
    EXPECT_EQ(R.CoefficientNoteHaute, 0x0200);
    EXPECT_EQ(R.CoefficientNoteBasse, 0x0080);
    EXPECT_EQ(R.Arrondi, 2);
    EXPECT_EQ(R.ArrondiMoyClasseGroupe, 3);
    EXPECT_EQ(R.VolumeHoraire, 90);
    std::vector<Byte> E(TailleRelationPeriodeServiceStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&R, E.data(), 0, GM_Creation));
    EXPECT_EQ(E, Enregistrement("RPS_11"));
  }
  TypeRelationPeriodeService R;
  ASSERT_FALSE(Table->ConvertirArticleLu(Enregistrement("RPS_11_zero").data(), &R, GM_Creation));
  EXPECT_EQ(R.NumeroPeriode, 0u);
}

TEST_F(RelationsPeriodeService, CleEtVerificateurs) {
  ASSERT_TRUE(Relation(S, 0));
  ASSERT_TRUE(Relation(S, 8));
  EXPECT_FALSE(Relation(S, 8));  // one relation per period and service
  XiSupprimerArticle(TNetPeriode::Courant(), 8);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("NumeroPeriode incorrect"), std::string::npos);
  EXPECT_EQ(TNetRelationPeriodeService::Nombre(), 1);
  EXPECT_TRUE(TRelationPeriodeService::Existe(0, S));
}

TEST_F(RelationsPeriodeService, LecturesEtValeursParDefaut) {
  const Cardinal n = Relation(SGroupe, 2);
  TypeRelationPeriodeService R = Lire(2, SGroupe);
  R.CoefficientService = 0x0300;
  R.CoefficientNoteHaute = 0x0200;
  R.Arrondi = static_cast<TypeArrondi>(2);
  R.UniquementNotesSupA10 = 1;
  R.AvecBonus = 1;
  ASSERT_FALSE(Table->ModifierArticle(n, &R));
  for (Cardinal Service : {SGroupe, SClasseGroupe}) {
    SCOPED_TRACE(Service);
    Courant = Service;
    // No selected period: every default.
    Selectionner(ParPeriode, 0);
    EXPECT_EQ(CoefficientServiceCourant(), CoefficientUn);
    EXPECT_EQ(CoefficientNoteHauteServiceCourant(), CoefficientUn);
    EXPECT_EQ(CoefficientNoteBasseServiceCourant(), CoefficientUn);
    EXPECT_EQ(ArrondiServiceCourant(), PasDArrondi);
    EXPECT_EQ(ArrondiMoyClasseGroupeServiceCourant(), PasDArrondi);
    EXPECT_FALSE(UniquementNotesSupA10ServiceCourant());
    EXPECT_FALSE(RefBulletinSurLaClasseServiceCourant());
    EXPECT_FALSE(AvecBonusServiceCourant());
    Selectionner(TousLesDevoirs, 2);
    EXPECT_EQ(CoefficientServiceCourant(), CoefficientUn);
    // The selected period: the group's service's settings.
    Selectionner(ParPeriode, 2);
    EXPECT_EQ(CoefficientServiceCourant(), 0x0300);
    EXPECT_EQ(CoefficientNoteHauteServiceCourant(), 0x0200);
    EXPECT_EQ(ArrondiServiceCourant(), 2);
    EXPECT_TRUE(UniquementNotesSupA10ServiceCourant());
    EXPECT_TRUE(AvecBonusServiceCourant());
    EXPECT_TRUE(PeriodeActiveService(2));
    EXPECT_FALSE(PeriodeActiveService(3));
    EXPECT_TRUE(PeriodeActiveService(0));
  }
}

// The weight of the service for each kind of choice, from period 1 of a
// trimester class.
TEST_F(RelationsPeriodeService, CoefficientSelonLeChoix) {
  struct Cas {
    const char* Titre;
    TypeChoixNotation Choix;
    Cardinal Periode;
    std::set<Cardinal> Fermees, AvecDevoirs, Changees;
  };
  const Cas Table_[] = {
      {"par periode", ParPeriode, 1, {}, {}, {1}},
      {"entre dates", EntreDates, 1, {}, {}, {1}},
      {"notation par defaut", NotationParDefaut, 1, {}, {}, {1, 2, 3}},
      {"par defaut, devoirs en 3", NotationParDefaut, 1, {}, {3}, {1, 2}},
      {"par defaut, devoirs en 1", NotationParDefaut, 1, {}, {1}, {1, 2, 3}},
      {"annee, devoirs en 3", AnneeComplete, 1, {}, {3}, {1, 2, 3}},
      {"annee, 2 close", AnneeComplete, 1, {2}, {}, {1, 3}},
      {"periode close", ParPeriode, 2, {2}, {}, {}},
  };
  for (const Cas& c : Table_) {
    SCOPED_TRACE(c.Titre);
    TearDown();
    SetUp();
    Courant = S;
    for (Cardinal P : {1, 2, 3, 4}) Relation(S, P);
    for (Cardinal P : c.Fermees) Cloturer(P);
    Devoirs = c.AvecDevoirs;
    ModifierCoefficientServicePeriodes(0x0500, c.Periode, c.Choix);
    for (Cardinal P : {1, 2, 3, 4})
      EXPECT_EQ(Lire(P, S).CoefficientService, c.Changees.count(P) ? 0x0500 : CoefficientUn) << P;
  }
}

// A trimester goes inactive: the year and the semesters follow once no
// other trimester is active; one trimester back makes them active again.
TEST_F(RelationsPeriodeService, ActiviteDesAutresGenres) {
  Courant = S;
  for (Cardinal P = 1; P <= 6; ++P) Relation(S, P);
  auto Changer = [&](Cardinal P, bool Valeur) {
    TypeRelationPeriodeService R = Lire(P, S);
    R.PeriodeActive = Valeur;
    Table->ModifierArticle(TRelationPeriodeService::Numero(P, S), &R);
    ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), P));
    MettreAJourActivitesPeriodesService(Trimestrielle, Valeur);
  };
  auto Actives = [&] {
    std::set<Cardinal> A;
    for (Cardinal P = 1; P <= 6; ++P)
      if (Lire(P, S).PeriodeActive) A.insert(P);
    return A;
  };
  Changer(1, false);
  EXPECT_EQ(Actives(), (std::set<Cardinal>{2, 3, 4, 5, 6}));
  Changer(2, false);
  Changer(3, false);
  EXPECT_EQ(Actives(), std::set<Cardinal>{});
  Changer(2, true);
  EXPECT_EQ(Actives(), (std::set<Cardinal>{2, 4, 5, 6}));
  // A period of another genre than the class's changes nothing else.
  TypeRelationPeriodeService R = Lire(4, S);
  R.PeriodeActive = 0;
  Table->ModifierArticle(TRelationPeriodeService::Numero(4, S), &R);
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 4));
  MettreAJourActivitesPeriodesService(Semestrielle, false);
  EXPECT_EQ(Actives(), (std::set<Cardinal>{2, 5, 6}));
}

TEST_F(RelationsPeriodeService, CreationDesRelations) {
  Cloturer(2);
  ASSERT_TRUE(CreerRelationsPeriodesService(S));
  EXPECT_TRUE(TRelationPeriodeService::Existe(0, S));
  EXPECT_EQ(TNetRelationPeriodeService::Nombre(), 1 + TNetPeriode::Nombre());
  EXPECT_TRUE(Lire(1, S).PeriodeActive);
  EXPECT_FALSE(Lire(2, S).PeriodeActive);
  // A service with both a class and a group gets none.
  ASSERT_TRUE(CreerRelationsPeriodesService(SClasseGroupe));
  std::vector<Cardinal> L;
  ListerRelationsService(SClasseGroupe, L);
  EXPECT_TRUE(L.empty());
  EXPECT_TRUE(ModifierArrondiService(S, static_cast<TypeArrondi>(3)));
  EXPECT_EQ(ArrondiService(S), 3);
}

// The common weight over the selection: -2 without relations, the value,
// then -1 once two differ; activity and closure of a period.
TEST_F(RelationsPeriodeService, CoefficientCommunEtPeriodesOuvertes) {
  Courant = S;
  Selectionner(AnneeComplete, 0);
  EXPECT_EQ(CoefficientServiceCourantSurPeriodes(), 0xFFFE);
  for (Cardinal P : {1, 2, 3}) Relation(S, P);
  EXPECT_EQ(CoefficientServiceCourantSurPeriodes(), CoefficientUn);
  TypeRelationPeriodeService R = Lire(3, S);
  R.CoefficientService = 0x0200;
  R.MoyenneParSousMatiere = 1;
  Table->ModifierArticle(TRelationPeriodeService::Numero(3, S), &R);
  EXPECT_EQ(CoefficientServiceCourantSurPeriodes(), 0xFFFF);
  Selectionner(ParPeriode, 3);
  EXPECT_EQ(CoefficientServiceCourantSurPeriodes(), 0x0200);
  EXPECT_TRUE(MoyenneParSousMatiereServiceCourant());
  Selectionner(ParPeriode, 2);
  EXPECT_FALSE(MoyenneParSousMatiereServiceCourant());
  EXPECT_TRUE(ServiceCourantSansPeriodeCloturee());
  Cloturer(2);
  EXPECT_FALSE(PeriodeActiveEtOuverteService(2));
  EXPECT_TRUE(PeriodeActiveEtOuverteService(1));
  EXPECT_FALSE(PeriodeActiveEtOuverteService(0));
  EXPECT_FALSE(ServiceCourantSansPeriodeCloturee());
  EXPECT_TRUE(ServiceCourantAPeriodeOuverte());
  std::vector<Cardinal> L;
  ListerRelationsServiceNonCloturees(S, L);
  EXPECT_EQ(L.size(), 2u);
}

// The teacher-side settings: taken for the owner's service in an open
// period (created, then replaced), refused in a closed period or for
// another teacher's service.
TEST_F(RelationsPeriodeService, ImportDepuisUneBaseEnseignant) {
  Cloturer(2);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("SERVICE", 50, S);
  Traducteur.AjouterTraduction("SERVICE", 51, SGroupe);
  Traducteur.AjouterTraduction("PERIODE", 60, 1);
  Traducteur.AjouterTraduction("PERIODE", 61, 2);
  auto Importer = [&](Cardinal Ident, Cardinal Service, Cardinal Periode, Word Coefficient) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.Ident = Ident;
    R.NumeroService = Service;
    R.NumeroPeriode = Periode;
    R.CoefficientService = Coefficient;
    Cardinal Numero = 0;
    IPtr<IResultat> Resultat;
    Table->ImporterArticle(Numero, Resultat, &Traducteur, &R);
    EXPECT_FALSE(Resultat);
    return Numero;
  };
  const Cardinal n = Importer(90, 50, 60, 0x0200);
  ASSERT_NE(n, 0u);
  EXPECT_EQ(Lire(1, S).CoefficientService, 0x0200);
  EXPECT_EQ(Importer(91, 50, 60, 0x0300), n);
  EXPECT_EQ(Lire(1, S).CoefficientService, 0x0300);
  EXPECT_EQ(Importer(92, 50, 61, 0x0300), 0u);  // closed period
  EXPECT_EQ(Importer(93, 51, 60, 0x0300), 0u);  // not the owner's service
  EXPECT_EQ(TNetRelationPeriodeService::Nombre(), 1);
}

// The relations of the current service, each with its period current; the
// callback that finds an active relation in a closed period.
TEST_F(RelationsPeriodeService, ParcoursDesRelationsDuService) {
  Courant = S;
  for (Cardinal P : {3, 1, 2}) Relation(S, P);
  Relation(SGroupe, 1);
  Cloturer(2);
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 5));
  std::vector<Cardinal> Periodes;
  bool Cloturee = false;
  EXPECT_FALSE(ParcourirRelationsPeriodeServiceCourant([&] {
    Periodes.push_back(XiNumeroCourant(TNetPeriode::Courant()));
    Cloturee = Cloturee || ServiceAPeriodeClotureeActive();
    return false;
  }));
  EXPECT_EQ(Periodes, (std::vector<Cardinal>{1, 2, 3}));
  EXPECT_TRUE(Cloturee);
  EXPECT_EQ(XiNumeroCourant(TNetPeriode::Courant()), 5u);
  // Stopped at the first True.
  Periodes.clear();
  EXPECT_TRUE(ParcourirRelationsPeriodeServiceCourant([&] {
    Periodes.push_back(XiNumeroCourant(TNetPeriode::Courant()));
    return ServiceAPeriodeClotureeActive();
  }));
  EXPECT_EQ(Periodes, (std::vector<Cardinal>{1, 2}));
}

}  // namespace rps_essai
}  // namespace
}  // namespace grd
