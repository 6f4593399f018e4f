// The settings of services seen through their hierarchy: a class service
// S of 6A with a sub-service SS, and a group service G whose part PA (6A in
// the group) is attached to S. The activity carried from one relation to
// the others, the tests before an activity changes, the genre checks, the
// average by sub-subject over periods, the service of the report card and
// the roundings of a class.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "ParametresEssai.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RelationPeriodeClasse.h"

namespace grd {
namespace {
namespace activites_essai {

using parametres_essai::BaseParametres;

inline constexpr char NomService[] = "SERVICE";
inline constexpr char NomDevoir[] = "DEVOIR";
using TNetServiceEssai = classes_essai::TNetReferenceEssai<NomService>;
using TNetDevoirEssai = classes_essai::TNetReferenceEssai<NomDevoir>;

class ActivitesServices : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override {
    return {Services.get(), Devoirs.get(), RelationsClasse.get(), Table.get(), Liens.get()};
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Version, "base.grd"));
    Devoirs.reset(TNetDevoirEssai::Ouvrir(&Base, Version, "base.grd"));
    RelationsClasse.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    Liens.reset(TNetRelationDevoirService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    SauverSelectionPeriode();
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("6A");
    C.GenreNotation = Trimestrielle;
    Classe6A = Placer<TNetClasse>(C);
    TypeGroupe Gr;
    TGroupe::Initialiser(Gr);
    Gr.Nom.SetValeur("G1");
    Gr.GenreNotation = Trimestrielle;
    Groupe1 = Placer<TNetGroupe>(Gr);
    S = Reference(Services.get(), 12, "S");
    SS = Reference(Services.get(), 13, "SS");
    G = Reference(Services.get(), 14, "G");
    PA = Reference(Services.get(), 15, "PA");
    Infos[S] = {true, false, Classe6A, 0, 0, 0};
    Infos[SS] = {true, true, Classe6A, 0, S, 0};
    Infos[G] = {true, false, 0, Groupe1, 0, 0};
    Infos[PA] = {true, false, Classe6A, Groupe1, G, S};
    TPortsRelationPeriodeService P;
    P.ServiceCourant = [this] { return Courant; };
    P.InfosService = [this](Cardinal n) { return Infos.count(n) ? Infos[n] : TInfosServiceReglages{}; };
    P.ServiceDuGroupe = [this](Cardinal) { return G; };
    P.ServicesRattaches = [this](Cardinal n) { return n == G ? std::vector<Cardinal>{PA} : std::vector<Cardinal>{}; };
    P.SousServices = [this](Cardinal n) { return n == S ? std::vector<Cardinal>{SS} : std::vector<Cardinal>{}; };
    P.ServicesAttaches = [this](Cardinal n) {
      std::vector<Cardinal> L;
      for (const auto& [k, I] : Infos)
        if (I.Rattachement == n) L.push_back(k);
      return L;
    };
    P.ServicesDeClasse = [this](Cardinal Classe) {
      return Classe == Classe6A ? std::vector<Cardinal>{S, PA} : std::vector<Cardinal>{};
    };
    P.AllerAuService = [this](Cardinal n) { return Infos.count(n) ? (Courant = n, true) : false; };
    P.AffecterRattachement = [this](Cardinal n, Cardinal A) { return Infos[n].Rattachement = A, true; };
    P.ServiceADesDevoirsPeriode = [this](Cardinal n, Cardinal Periode) {
      return AvecDevoirs.count({n, Periode}) > 0;
    };
    P.GenresClassesDuGroupe = [this](Cardinal) { return GenresDuGroupe; };
    DefinirPortsRelationPeriodeService(P);
  }
  void TearDown() override {
    DefinirPortsRelationPeriodeService({});
    DefinirPortsRelationDevoirService({});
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
  void Changer(Cardinal Periode, Cardinal Service, void (*Champ)(TypeRelationPeriodeService&, bool), bool Valeur) {
    TypeRelationPeriodeService R = Lire(Periode, Service);
    Champ(R, Valeur);
    ASSERT_FALSE(Table->ModifierArticle(TRelationPeriodeService::Numero(Periode, Service), &R));
  }
  static void Activite(TypeRelationPeriodeService& R, bool V) { R.PeriodeActive = V; }
  static void ParSousMatiere(TypeRelationPeriodeService& R, bool V) { R.MoyenneParSousMatiere = V; }
  std::set<Cardinal> Actives(Cardinal Service) {
    std::set<Cardinal> A;
    for (Cardinal P = 1; P <= 6; ++P)
      if (Lire(P, Service).PeriodeActive) A.insert(P);
    return A;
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
  void Selectionner(TypeChoixNotation Choix, Cardinal Periode) {
    SelectionPeriode().ModeSelectionPeriode = Choix;
    SelectionPeriode().PeriodeSelectionnee = Periode;
  }

  Possede<TNetServiceEssai> Services;
  Possede<TNetDevoirEssai> Devoirs;
  Possede<TNetRelationPeriodeClasse> RelationsClasse;
  Possede<TNetRelationPeriodeService> Table;
  Possede<TNetRelationDevoirService> Liens;
  Cardinal Classe6A = 0, Groupe1 = 0, S = 0, SS = 0, G = 0, PA = 0, Courant = 0;
  std::map<Cardinal, TInfosServiceReglages> Infos;
  std::set<std::pair<Cardinal, Cardinal>> AvecDevoirs;
  std::set<TypeGenreNotation> GenresDuGroupe;
};

// S goes inactive in period 1: its sub-service follows, and so does the
// group service whose part is attached to S; the part stays attached while
// S and G share an active period, and is detached once they share none.
TEST_F(ActivitesServices, UneRelationInactiveEntraineLesAutres) {
  for (Cardinal Service : {S, SS, G})
    for (Cardinal P = 1; P <= 6; ++P) Relation(Service, P);
  Changer(1, S, Activite, false);
  MettreAJourActivitesRelation(TRelationPeriodeService::Numero(1, S));
  EXPECT_EQ(Actives(S), (std::set<Cardinal>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Actives(SS), (std::set<Cardinal>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Actives(G), (std::set<Cardinal>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Infos[PA].Rattachement, S);
  for (Cardinal P : {2, 3}) {
    Changer(P, S, Activite, false);
    MettreAJourActivitesRelation(TRelationPeriodeService::Numero(P, S));
  }
  // No trimester left: the year and the semesters go too.
  EXPECT_EQ(Actives(S), std::set<Cardinal>{});
  EXPECT_EQ(Actives(SS), std::set<Cardinal>{});
  EXPECT_EQ(Infos[PA].Rattachement, 0u);
  // Back to active in period 2: the sub-service follows, not the group.
  Changer(2, S, Activite, true);
  MettreAJourActivitesRelation(TRelationPeriodeService::Numero(2, S));
  EXPECT_EQ(Actives(SS), (std::set<Cardinal>{2, 4, 5, 6}));
  EXPECT_EQ(Lire(2, G).PeriodeActive, 0);
}

TEST_F(ActivitesServices, ActifLaOuLeServicePereLEst) {
  EXPECT_FALSE(ActifDansPeriodesDuServicePere(PA));  // the parent is active nowhere
  for (Cardinal P : {1, 2}) Relation(G, P);
  Relation(G, 8);
  for (Cardinal P : {1, 2, 8}) Relation(PA, P);
  EXPECT_TRUE(ActifDansPeriodesDuServicePere(PA));
  Changer(8, PA, Activite, false);  // a period of the user's counts too
  EXPECT_FALSE(ActifDansPeriodesDuServicePere(PA));
  Changer(8, G, Activite, false);
  EXPECT_TRUE(ActifDansPeriodesDuServicePere(PA));
  Changer(1, PA, Activite, false);
  EXPECT_FALSE(ActifDansPeriodesDuServicePere(PA));
  // A whole service is its own reference.
  Relation(S, 1);
  EXPECT_TRUE(ActifDansPeriodesDuServicePere(S));
}

TEST_F(ActivitesServices, PeutChangerActivite) {
  struct Cas {
    const char* Titre;
    Cardinal Service;
    std::set<std::pair<Cardinal, Cardinal>> Devoirs;
    bool Fermee, PereInactif, GroupeInactif, RattachementInactif, Attendu;
  };
  const Cas Table_[] = {
      {"libre", S, {}, false, false, false, false, true},
      {"periode close", S, {}, true, false, false, false, false},
      {"devoirs du service", S, {{S, 1}}, false, false, false, false, false},
      {"devoirs d'un service attache", S, {{PA, 1}}, false, false, false, false, false},
      {"devoirs d'une autre periode", S, {{S, 2}}, false, false, false, false, true},
      {"sous-service, pere actif", SS, {}, false, false, false, false, true},
      {"sous-service, pere inactif", SS, {}, false, true, false, false, false},
      {"groupe, devoirs d'une partie", G, {{PA, 1}}, false, false, false, false, false},
      {"groupe inactif, rattachement actif", G, {}, false, false, true, false, true},
      {"groupe inactif, rattachement inactif", G, {}, false, false, true, true, false},
  };
  for (const Cas& c : Table_) {
    SCOPED_TRACE(c.Titre);
    TearDown();
    SetUp();
    for (Cardinal Service : {S, G}) Relation(Service, 1);
    if (c.Fermee) Cloturer(1);
    if (c.PereInactif) Changer(1, S, Activite, false);
    if (c.GroupeInactif) Changer(1, G, Activite, false);
    if (c.RattachementInactif) Changer(1, S, Activite, false);
    AvecDevoirs = c.Devoirs;
    Courant = c.Service;
    ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 1));
    EXPECT_EQ(PeutChangerActivitePeriodeServiceCourant(), c.Attendu);
  }
}

TEST_F(ActivitesServices, GenresCompatibles) {
  Courant = S;
  for (const auto& [Periode, Attendu] : {std::pair{1u, true}, {4u, false}, {6u, false}}) {
    ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), Periode));
    EXPECT_EQ(GenrePeriodeCompatibleService(), Attendu) << Periode;
  }
  EXPECT_TRUE(GenrePeriodeCompatibleServices({S, G, PA}, 2));
  EXPECT_FALSE(GenrePeriodeCompatibleServices({S, G}, 5));
  // A group of several genres takes those of its students' classes.
  TypeGroupe Gr;
  TGroupe::Lire(Groupe1, Gr);
  Gr.GenreNotation = Multiple;
  XiModifierArticle(TNetGroupe::Courant(), Groupe1, &Gr);
  GenresDuGroupe = {Trimestrielle, Annuelle};
  EXPECT_TRUE(GenrePeriodeCompatibleServices({G}, 6));
  EXPECT_TRUE(GenrePeriodeCompatibleServices({G}, 1));
  EXPECT_FALSE(GenrePeriodeCompatibleServices({G}, 4));
}

TEST_F(ActivitesServices, MoyenneParSousMatiereSurLesPeriodes) {
  for (Cardinal P = 1; P <= 5; ++P) Relation(S, P);
  Courant = SS;  // a sub-service reads its parent
  EXPECT_TRUE(MoyenneParSousMatiereIdentiquePeriodes());
  Changer(4, S, ParSousMatiere, true);  // semesters do not count for a trimester class
  EXPECT_TRUE(MoyenneParSousMatiereIdentiquePeriodes());
  Changer(2, S, ParSousMatiere, true);
  EXPECT_FALSE(MoyenneParSousMatiereIdentiquePeriodes());
  Changer(1, S, ParSousMatiere, true);
  Changer(3, S, ParSousMatiere, true);
  EXPECT_TRUE(MoyenneParSousMatiereIdentiquePeriodes());

  bool Avec = true, Sans = true;
  Selectionner(ParPeriode, 0);
  MoyennesParSousMatierePeriodes(Avec, Sans);
  EXPECT_FALSE(Avec);
  EXPECT_FALSE(Sans);
  Selectionner(ParPeriode, 5);
  MoyennesParSousMatierePeriodes(Avec, Sans);
  EXPECT_FALSE(Avec);
  EXPECT_TRUE(Sans);
  Selectionner(AnneeComplete, 6);
  Changer(2, S, ParSousMatiere, false);
  MoyennesParSousMatierePeriodes(Avec, Sans);
  EXPECT_TRUE(Avec);
  EXPECT_TRUE(Sans);
}

// The report card shows the part's line when the group's relation refers to
// the class, the group's otherwise; the class's roundings all go.
TEST_F(ActivitesServices, ServiceDuBulletinEtArrondis) {
  Selectionner(ParPeriode, 2);
  EXPECT_FALSE(AccederServiceDuBulletin(99));
  EXPECT_TRUE(AccederServiceDuBulletin(S));
  EXPECT_EQ(Courant, S);
  Relation(G, 2);
  EXPECT_TRUE(AccederServiceDuBulletin(PA));
  EXPECT_EQ(Courant, G);
  TypeRelationPeriodeService R = Lire(2, G);
  R.RefBulletinSurLaClasse = 1;
  Table->ModifierArticle(TRelationPeriodeService::Numero(2, G), &R);
  EXPECT_TRUE(AccederServiceDuBulletin(PA));
  EXPECT_EQ(Courant, PA);

  for (Cardinal Service : {S, G}) {
    Relation(Service, 0);
    ASSERT_TRUE(ModifierArrondiService(Service, static_cast<TypeArrondi>(2)));
  }
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), Classe6A));
  ReinitialiserArrondisClasseCourante();
  EXPECT_EQ(ArrondiService(S), PasDArrondi);
  EXPECT_EQ(ArrondiService(G), PasDArrondi);
}

// The settings of the link of the current assignment for a class: the
// relation of its primary period and service.
TEST_F(ActivitesServices, ReglagesDuDevoirCourantPourUneClasse) {
  const Cardinal D = Reference(Devoirs.get(), 31, "Contrôle");
  TPortsRelationDevoirService PD;
  PD.DevoirCourant = [&] { return D; };
  DefinirPortsRelationDevoirService(PD);
  EXPECT_FALSE(ChercherRelationPeriodeServiceDevoirCourantClasse(Classe6A));
  TypeRelationDevoirService L{0, D, S, 3, 0};
  Cardinal n = 0;
  ASSERT_FALSE(Liens->CreerArticle(&L, n));
  EXPECT_FALSE(ChercherRelationPeriodeServiceDevoirCourantClasse(Classe6A));  // no settings yet
  const Cardinal r = Relation(S, 3);
  ASSERT_TRUE(XiAllerANumero(TNetRelationDevoirService::Courant(), n));
  EXPECT_TRUE(ChercherRelationPeriodeServiceDevoirCourantClasse(Classe6A));
  EXPECT_EQ(XiNumeroCourant(TNetRelationPeriodeService::Courant()), r);
  EXPECT_FALSE(ChercherRelationPeriodeServiceDevoirCourantClasse(Classe6A + 1));
  EXPECT_TRUE(ChercherRelationDevoirCourantClasse(Classe6A));
  EXPECT_EQ(XiNumeroCourant(TNetRelationDevoirService::Courant()), n);
}

}  // namespace activites_essai
}  // namespace
}  // namespace grd
