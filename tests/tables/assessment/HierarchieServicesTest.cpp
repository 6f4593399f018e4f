// The walks of the service hierarchy on a small school placed in its
// tables: a group service G split for 4A and 4B with an oral sub-service
// and its parts, whole-class services with an attached one, a co-taught
// group service, students who belong to G or change class; the period
// context installed by a walk and put back, also when a callback raises.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace hierarchie_essai {

using V = std::vector<Cardinal>;

class TEcole {
 public:
  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetService> Services;
  Possede<TNetMatiere> Matieres;
  Possede<TNetSousMatiere> SousMatieres;
  Possede<TNetProfesseur> Professeurs;
  Possede<TNetClasse> Classes;
  Possede<TNetGroupe> Groupes;
  Possede<TNetEleve> Eleves;
  Possede<TNetRelationClasseEleve> ClassesEleves;
  Possede<TNetRelationGroupeEleve> GroupesEleves;
  Possede<TNetRelationPeriodeClasse> PeriodesClasses;
  Possede<TNetCours> Cours;

  void Ouvrir() {
    const TypeVersion Version = essai_trans::VersionEssai(11, 0, 1);
    Base.Index = 0;
    Base.Version = Version;
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    SousMatieres.reset(TNetSousMatiere::Ouvrir(&Base, Version, "base.grd"));
    Professeurs.reset(TNetProfesseur::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Version, "base.grd"));
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    ClassesEleves.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    GroupesEleves.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
    PeriodesClasses.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Cours.reset(TNetCours::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(),      Matieres.get(),      SousMatieres.get(),    Professeurs.get(),
                   Classes.get(),       Groupes.get(),       Eleves.get(),          ClassesEleves.get(),
                   GroupesEleves.get(), PeriodesClasses.get(), Cours.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void Fermer() {
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }

  Cardinal Matiere(Cardinal Ident, const char* Libelle, const char* Code = "", Cardinal MetaMatiere = 0) {
    TypeMatiere M;
    M.Ident = Ident;
    M.NumeroMetaMatiere = MetaMatiere;
    M.Libelle.SetValeur(Libelle);
    M.Code.SetValeur(Code);
    return XiAjouterArticle(Matieres->Handle(), &M);
  }
  Cardinal SousMatiere(Cardinal Ident, Cardinal Matiere, const char* Libelle) {
    TypeSousMatiere M;
    M.Ident = Ident;
    M.NumeroMatiere = Matiere;
    M.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(SousMatieres->Handle(), &M);
  }
  Cardinal Professeur(Cardinal Ident, const char* Nom, const char* Prenom) {
    TypeProfesseur P;
    P.Ident = Ident;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    return XiAjouterArticle(Professeurs->Handle(), &P);
  }
  Cardinal Classe(Cardinal Ident, const char* Nom, TypeGenreNotation Genre = Trimestrielle, Cardinal Niveau = 0) {
    TypeClasse C;
    C.Ident = Ident;
    C.NumeroNiveau = Niveau;
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Genre;
    return XiAjouterArticle(Classes->Handle(), &C);
  }
  Cardinal Groupe(Cardinal Ident, const char* Nom) {
    TypeGroupe G;
    G.Ident = Ident;
    G.Nom.SetValeur(Nom);
    return XiAjouterArticle(Groupes->Handle(), &G);
  }
  Cardinal Eleve(Cardinal Ident, const char* Nom, Cardinal Examen = 0) {
    TypeEleve E;
    E.Ident = Ident;
    E.NumeroExamenScolaire = Examen;
    E.Nom.SetValeur(Nom);
    return XiAjouterArticle(Eleves->Handle(), &E);
  }
  void DansClasse(Cardinal Eleve, Cardinal Classe, double Debut, double Fin) {
    TypeRelationClasseEleve R;
    R.Ident = ++IdentRelation;
    R.NumeroEleve = Eleve;
    R.NumeroClasse = Classe;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    XiAjouterArticle(ClassesEleves->Handle(), &R);
  }
  void DansGroupe(Cardinal Eleve, Cardinal Groupe, double Debut, double Fin) {
    TypeRelationGroupeEleve R;
    R.Ident = ++IdentRelation;
    R.NumeroEleve = Eleve;
    R.NumeroGroupe = Groupe;
    R.DateDebut = Debut;
    R.DateFin = Fin;
    XiAjouterArticle(GroupesEleves->Handle(), &R);
  }
  // A service (EstService 1) or a sub-service placed with its Ident and
  // its parent's Ident (its own for a whole service).
  Cardinal Service(Cardinal Ident, Cardinal Pere, bool EstService, Cardinal Matiere, Cardinal Classe, Cardinal Groupe,
                   Cardinal Professeur) {
    TypeService S;
    InitialiserArticleService(S);
    S.Ident = Ident;
    S.IdentServicePere = Pere;
    S.EstService = EstService ? 1 : 0;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = Groupe;
    S.NumeroProfesseur = Professeur;
    return XiAjouterArticle(Services->Handle(), &S);
  }
  Cardinal UnCours(Cardinal Matiere, Cardinal Classe, Cardinal Groupe, Cardinal Duree, TypePeriodeCours Periode) {
    TypeCours C;
    C.Ident = ++IdentRelation;
    C.NumeroMatiere = Matiere;
    C.NumeroClasse = Classe;
    C.NumeroGroupe = Groupe;
    C.Duree = Duree;
    C.Periode = Periode;
    return XiAjouterArticle(Cours->Handle(), &C);
  }
  void NotesCloses(Cardinal Classe, Cardinal Periode) {
    TypeRelationPeriodeClasse R;
    R.Ident = ++IdentRelation;
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    R.NoteCloture = 1;
    XiAjouterArticle(PeriodesClasses->Handle(), &R);
  }
  void Modifier(Cardinal Numero, void (*Changer)(TypeService&)) {
    TypeService S;
    ASSERT_TRUE(TService::Lire(Numero, S));
    Changer(S);
    ASSERT_TRUE(XiModifierArticle(Services->Handle(), Numero, &S));
  }

 private:
  Cardinal IdentRelation = 0;
};

class HierarchieServices : public ::testing::Test {
 protected:
  void SetUp() override {
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    Selection = SelectionPeriode();
    E.Ouvrir();
    Anglais = E.Matiere(1, "Anglais", "ANG", 1);
    Latin = E.Matiere(2, "Latin", "", 2);
    Maths = E.Matiere(3, "Maths", "", 3);
    Oral = E.SousMatiere(1, Anglais, "Oral");
    Version = E.SousMatiere(2, Latin, "Version");
    Martin = E.Professeur(1, "MARTIN", "Anne");
    Durand = E.Professeur(2, "DURAND", "Paul");
    Leroy = E.Professeur(3, "LEROY", "Eva");
    C4A = E.Classe(1, "4A", Trimestrielle, 4);
    C4B = E.Classe(2, "4B", Trimestrielle, 4);
    C3A = E.Classe(3, "3A", Semestrielle, 3);
    G = E.Groupe(1, "G");
    H = E.Groupe(2, "H");
    // Whole-class services, and a support service attached to 4A's maths.
    Maths4A = E.Service(10, 10, true, Maths, C4A, 0, Martin);
    Maths4B = E.Service(11, 11, true, Maths, C4B, 0, Leroy);
    Maths3A = E.Service(12, 12, true, Maths, C3A, 0, Leroy);
    Soutien4A = E.Service(40, 40, true, Maths, C4A, 0, Leroy);
    E.Modifier(Soutien4A, [](TypeService& S) {
      S.IdentServiceRattachement = 10;
      S.Facultatif = 1;
    });
    // English of group G, its parts for 4A and 4B, its oral sub-service
    // with the oral's parts.
    AnglaisG = E.Service(20, 20, true, Anglais, 0, G, Durand);
    Partie4A = E.Service(21, 20, true, Anglais, C4A, G, Durand);
    Partie4B = E.Service(22, 20, true, Anglais, C4B, G, Durand);
    OralG = E.Service(23, 20, false, Oral, 0, G, Durand);
    Oral4A = E.Service(24, 23, false, Oral, C4A, G, Durand);
    Oral4B = E.Service(25, 23, false, Oral, C4B, G, Durand);
    // Latin of group H, co-taught by Martin (responsible) and Leroy, with
    // its parts for 4A and 4B.
    LatinH = E.Service(30, 30, true, Latin, 0, H, Martin);
    LatinMartin = E.Service(31, 30, false, Version, 0, H, Martin);
    LatinLeroy = E.Service(32, 30, false, Version, 0, H, Leroy);
    LatinH4A = E.Service(33, 30, true, Latin, C4A, H, Martin);
    LatinH4B = E.Service(34, 30, true, Latin, C4B, H, Martin);
    for (Cardinal n : {LatinH, LatinH4A, LatinH4B}) E.Modifier(n, [](TypeService& S) { S.EstEnCoEnseignement = 1; });
  }
  void TearDown() override {
    E.Fermer();
    SelectionPeriode() = Selection;
    DefinirPortsServicesEvaluation({});
    DefinirPortsUtilisateurConnecte({});
    DefinirPortsHierarchieServices({});
    DefinirPortsCours({});
    ViderServicesModifies();
    DefinirIndexBaseCourante(AncienIndex);
  }

  // The Numeros a walk visits on article Numero (made current first), in
  // the order visited.
  template <class W>
  V Sur(Cardinal Numero, W&& Parcours) {
    V Vus;
    EXPECT_TRUE(XiAllerANumero(TNetService::Courant(), Numero));
    Parcours([&] {
      Vus.push_back(XiNumeroCourant(TNetService::Courant()));
      return false;
    });
    EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), Numero) << "cursor restored";
    return Vus;
  }
  static TypeDatePeriode Filtre(Byte Genre, Cardinal Periode) {
    TypeDatePeriode F;
    F.Genre = Genre;
    F.Periode = Periode;
    return F;
  }

  TEcole E;
  Integer AncienIndex = 0;
  TSelectionPeriode Selection;
  Cardinal Anglais = 0, Latin = 0, Maths = 0, Oral = 0, Version = 0;
  Cardinal Martin = 0, Durand = 0, Leroy = 0, C4A = 0, C4B = 0, C3A = 0, G = 0, H = 0;
  Cardinal Maths4A = 0, Maths4B = 0, Maths3A = 0, Soutien4A = 0;
  Cardinal AnglaisG = 0, Partie4A = 0, Partie4B = 0, OralG = 0, Oral4A = 0, Oral4B = 0;
  Cardinal LatinH = 0, LatinMartin = 0, LatinLeroy = 0, LatinH4A = 0, LatinH4B = 0;
};

// The sub-services of a part are the part sub-services of its class; those
// of the group service its whole sub-services; a sub-service has none.
TEST_F(HierarchieServices, SousServicesDUnePartieEtDuServiceDeGroupe) {
  const auto Sous = [](const TRappelService& R) { return ParcourirSousServices(R); };
  EXPECT_EQ(Sur(Partie4A, Sous), V{Oral4A});
  EXPECT_EQ(Sur(Partie4B, Sous), V{Oral4B});
  EXPECT_EQ(Sur(AnglaisG, Sous), V{OralG});
  EXPECT_EQ(Sur(LatinH, Sous), (V{LatinMartin, LatinLeroy}));
  EXPECT_EQ(Sur(OralG, Sous), V{});
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), OralG));
  EXPECT_FALSE(ParcourirSousServices([] { return true; }));
  EXPECT_EQ(NombreSousServicesDe(Partie4A, false, Filtre(0, 0)), 1);
  EXPECT_EQ(ListeSousServices(LatinH), (V{LatinMartin, LatinLeroy}));

  // Parts, with their part sub-services; the parent from a part.
  EXPECT_EQ(Sur(AnglaisG, ParcourirServicesRattaches), (V{Partie4A, Partie4B}));
  EXPECT_EQ(ListeServicesRattaches(AnglaisG, true), (V{Partie4A, Oral4A, Partie4B, Oral4B}));
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Oral4B));
  EXPECT_TRUE(AccederServiceDeRattachement());
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), Partie4B);
  EXPECT_TRUE(AccederServiceDeGroupeEntier());
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), AnglaisG);
  EXPECT_TRUE(AllerAuServicePereDe(Partie4A));
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), AnglaisG);
  EXPECT_EQ(IdentService(Oral4A), 24u);
  EXPECT_EQ(NumeroServiceDIdent(24), Oral4A);
}

// A student of 4A in group G sees the 4A services and G's parts for 4A
// with their part sub-services, never G's whole services nor 4B's parts.
TEST_F(HierarchieServices, ServicesDUnEleveDe4ADansLeGroupe) {
  const Cardinal Eleve = E.Eleve(1, "ALBERT");
  E.DansClasse(Eleve, C4A, 100, 400);
  E.DansGroupe(Eleve, G, 100, 400);
  V Vus;
  ParcourirServicesEleveEntreDates(
      [&] {
        Vus.push_back(XiNumeroCourant(TNetService::Courant()));
        return false;
      },
      Eleve, 150, 250);
  EXPECT_EQ(Vus, (V{Maths4A, Soutien4A, Partie4A, Oral4A}));
  // The first True stops the walk and is answered.
  Integer Appels = 0;
  EXPECT_TRUE(ParcourirServicesEleveEntreDates([&] { return ++Appels == 2; }, Eleve, 150, 250));
  EXPECT_EQ(Appels, 2);
  // Outside the memberships: nothing.
  EXPECT_FALSE(ParcourirServicesEleveEntreDates([] { return true; }, Eleve, 500, 600));
}

// A student who left 4A for 3A in the window sees the services of both
// classes; G's part for 4A only while both memberships overlap.
TEST_F(HierarchieServices, EleveQuiChangeDeClasseEnCoursDeFenetre) {
  const Cardinal Eleve = E.Eleve(2, "BERNARD");
  E.DansClasse(Eleve, C4A, 100, 199);
  E.DansClasse(Eleve, C3A, 200, 400);
  E.DansGroupe(Eleve, G, 210, 400);
  const auto Services = [&](double Debut, double Fin) {
    V Vus;
    ParcourirServicesEleveEntreDates(
        [&] {
          Vus.push_back(XiNumeroCourant(TNetService::Courant()));
          return false;
        },
        Eleve, Debut, Fin);
    return Vus;
  };
  EXPECT_EQ(Services(150, 250), (V{Maths4A, Maths3A, Soutien4A}));
  // In group G while still in 4A: the 4A part comes in.
  E.DansGroupe(Eleve, G, 150, 180);
  EXPECT_EQ(Services(150, 250), (V{Maths4A, Maths3A, Soutien4A, Partie4A, Oral4A}));
  EXPECT_EQ(Services(200, 250), V{Maths3A});
}

// The second teacher of a co-taught service sees the service, both its
// sub-services and its parts; the teacher tests agree.
TEST_F(HierarchieServices, ServiceCoEnseigneVuDuSecondProfesseur) {
  V Vus;
  ParcourirServicesProfesseur(Leroy, [&] {
    Vus.push_back(XiNumeroCourant(TNetService::Courant()));
    EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), Leroy);
    return false;
  });
  EXPECT_EQ(Vus, (V{Maths4B, Maths3A, Soutien4A, LatinH, LatinMartin, LatinLeroy, LatinH4A, LatinH4B}));
  // Without co-teaching only the teacher's own articles.
  V DeDurand;
  ParcourirServicesProfesseur(Durand, [&] {
    DeDurand.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(DeDurand, (V{AnglaisG, Partie4A, Partie4B, OralG, Oral4A, Oral4B}));
  EXPECT_FALSE(ParcourirServicesProfesseur(0, [] { return true; }));

  EXPECT_TRUE(ProfesseurEnseigneService(Leroy, LatinH));
  EXPECT_TRUE(ProfesseurEnseigneService(Leroy, LatinMartin));
  EXPECT_FALSE(ProfesseurEnseigneService(Durand, LatinH));
  EXPECT_TRUE(ProfesseurEnseigneService(Durand, Oral4A));
  EXPECT_TRUE(ProfesseurEnseigneDansServiceDeBase(0, Leroy, LatinH));
  EXPECT_EQ(IndexBaseCourante(), 0);
  EXPECT_EQ(ListeProfesseursService(LatinH, true), (V{Martin, Leroy}));
  EXPECT_EQ(ListeProfesseursService(LatinH, false), V{Leroy});
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), LatinH));
  EXPECT_EQ(AutreProfesseurServiceCourant(), Leroy);
  EXPECT_EQ(NombreProfesseursSousServices(), 2);
  EXPECT_EQ(LibelleCoEnseignantsServiceCourant(), "LEROY Eva");
}

// Attachment: the support service is attached to 4A's maths; it is not
// optional once attached, and its teacher counts as teaching 4A's maths.
TEST_F(HierarchieServices, ServicesAttaches) {
  EXPECT_EQ(ListeServicesAttaches(Maths4A), V{Soutien4A});
  EXPECT_EQ(ListeServicesAttaches(Maths4B), V{});
  // A sub-service naming 4A's maths is not an attached service.
  E.Modifier(OralG, [](TypeService& S) { S.IdentServiceRattachement = 10; });
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths4A));
  EXPECT_EQ(NombreServicesAttaches(), 1);
  EXPECT_TRUE(ProfesseurDansServiceCourant(Leroy));
  EXPECT_FALSE(ProfesseurDansServiceCourant(Durand));
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Soutien4A));
  EXPECT_FALSE(FacultatifServiceCourant());
  EXPECT_EQ(NumeroServiceRattachementCourant(), Maths4A);
  EXPECT_TRUE(AccederServiceAttache());
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), Maths4A);
  // Two services attached to each other: the tests end, answering False.
  E.Modifier(Maths4A, [](TypeService& S) { S.IdentServiceRattachement = 40; });
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths4A));
  EXPECT_FALSE(ProfesseurDansServiceCourant(Durand));
}

// A part of a group service attached to a class's service: the attachment
// is read at the level of the service, from the group service, its whole
// sub-service or a part sub-service.
TEST_F(HierarchieServices, PartieRattachee) {
  E.Modifier(Partie4A, [](TypeService& S) { S.IdentServiceRattachement = 10; });
  E.Modifier(AnglaisG, [](TypeService& S) { S.Facultatif = 1; });
  const auto Sur = [](Cardinal Numero) { return XiAllerANumero(TNetService::Courant(), Numero); };
  ASSERT_TRUE(Sur(AnglaisG));
  EXPECT_TRUE(IdentRattachementServiceCourant());
  EXPECT_EQ(NombrePartiesRattachees(), 1);
  EXPECT_FALSE(EstServiceNonRattache());
  EXPECT_FALSE(FacultatifServiceCourant());
  for (Cardinal n : {Oral4A, OralG, Partie4A}) {
    ASSERT_TRUE(Sur(n));
    EXPECT_EQ(NumeroServiceRattachementCourant(), Maths4A) << n;
    EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), n) << "cursor kept";
  }
  ASSERT_TRUE(Sur(Partie4B));
  EXPECT_TRUE(EstServiceNonRattache());
  EXPECT_EQ(ListeServicesAttaches(Maths4A), (V{Soutien4A, Partie4A}));

  // A context of one semester period: a service fits through its class,
  // else through the services attached to it, a group service through
  // its parts.
  TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  F = Filtre(2, 4);
  F.GenreNotation = Semestrielle;
  const auto Compatible = [&](Cardinal n) { return Sur(n) && ServiceCourantCompatibleFiltrePeriode(); };
  EXPECT_TRUE(Compatible(Maths3A));
  EXPECT_FALSE(Compatible(Maths4A));
  EXPECT_FALSE(Compatible(AnglaisG));
  F.GenreNotation = Trimestrielle;
  EXPECT_TRUE(Compatible(AnglaisG));
  F.GenreNotation = Semestrielle;
  EXPECT_FALSE(Compatible(Maths4B));
  E.Modifier(Maths3A, [](TypeService& S) { S.IdentServiceRattachement = 11; });
  EXPECT_TRUE(Compatible(Maths4B)) << "through 3A's service attached to it";
  F = Filtre(1, 0);
  EXPECT_TRUE(Compatible(Maths3A));
}

// The period context installed by a walk is the one its callbacks see, and
// the one before comes back after it, also when a callback raises.
TEST_F(HierarchieServices, ContexteDePeriodeRemisApresLaMarche) {
  // Only the oral's relation with period 1 is active.
  TPortsServicesEvaluation Ports;
  Ports.ReglagesPeriodeService = [&](Cardinal Service, Cardinal Periode, TypeReglagesPeriodeService& R) {
    R = TypeReglagesPeriodeService{};
    R.PeriodeActive = Service == OralG && Periode == 1;
    return true;
  };
  DefinirPortsServicesEvaluation(Ports);
  SelectionPeriode().FiltreDatePeriode = Filtre(2, 3);
  SelectionPeriode().PeriodeSelectionnee = 3;
  const auto Actifs = [&](Cardinal Numero, const TypeDatePeriode& F) {
    return Sur(Numero, [&](const TRappelService& R) {
      return ParcourirSousServices(
          [&] {
            EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Periode, F.Periode);
            return R();
          },
          true, F);
    });
  };
  EXPECT_EQ(Actifs(Partie4A, Filtre(2, 1)), V{Oral4A});
  EXPECT_EQ(Actifs(AnglaisG, Filtre(2, 2)), V{});
  EXPECT_EQ(Actifs(AnglaisG, Filtre(1, 0)), V{OralG});
  EXPECT_EQ(Actifs(AnglaisG, Filtre(0, 0)), V{OralG});
  EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Genre, 2);
  EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Periode, 3u);

  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Partie4A));
  EXPECT_THROW(ParcourirSousServices(
                   [] {
                     SelectionPeriode().PeriodeSelectionnee = 5;
                     throw std::runtime_error("rappel");
                     return false;
                   },
                   false, Filtre(2, 1)),
               std::runtime_error);
  EXPECT_EQ(SelectionPeriode().FiltreDatePeriode.Periode, 3u);
  EXPECT_EQ(SelectionPeriode().PeriodeSelectionnee, 3u);
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), Partie4A);
}

// Classes, groups, subjects: the in-place walks in key order.
TEST_F(HierarchieServices, ServicesDesClassesGroupesEtMatieres) {
  EXPECT_EQ(ListeServicesClasse(C4A, false), (V{Maths4A, Soutien4A}));
  EXPECT_EQ(ListeServicesClasse(C4A, true), (V{Maths4A, Soutien4A, Partie4A, Oral4A, LatinH4A}));
  EXPECT_EQ(ListeServicesGroupe(G, false), (V{AnglaisG, OralG}));
  EXPECT_EQ(ListeServicesGroupe(G, true), (V{AnglaisG, OralG, Partie4A, Oral4A, Partie4B, Oral4B}));
  EXPECT_EQ(ListeServicesMatiere(Maths), (V{Maths4A, Soutien4A, Maths4B, Maths3A}));
  EXPECT_EQ(ListeSousServicesSousMatiere(Oral), (V{OralG, Oral4A, Oral4B}));
  V DeLAnglais;
  ParcourirServicesMatiere(Anglais, [&] {
    DeLAnglais.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(DeLAnglais, (V{AnglaisG, Partie4A, Partie4B, OralG, Oral4A, Oral4B}));
  EXPECT_TRUE(ProfesseurEnseigneMatiere(Durand, Anglais));
  EXPECT_FALSE(ProfesseurEnseigneMatiere(Martin, Anglais));
  // A class of semesters among trimester classes: the notation kinds a
  // group service reaches through its parts.
  EXPECT_EQ(GenresNotationService(AnglaisG), Byte{1u << Trimestrielle});
  EXPECT_EQ(GenresNotationService(Maths3A), Byte{1u << Semestrielle});
  // A walk whose callback deletes the current article goes on.
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), C4A));
  V Vus;
  ParcourirServicesClasseCourante(
      [&] {
        Vus.push_back(XiNumeroCourant(TNetService::Courant()));
        XiSupprimerArticle(TNetService::Courant(), Vus.back());
        return false;
      },
      false);
  EXPECT_EQ(Vus, (V{Maths4A, Soutien4A}));
  EXPECT_FALSE(TService::ArticleExiste(Maths4A));
}

// Labels: subject (sub-subject), teachers unless teacher 1 is connected,
// class, group; a Numero gone.
TEST_F(HierarchieServices, Libelles) {
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Oral4A));
  EXPECT_EQ(LibelleServiceCourant(), "Oral (Sous-Matière) > DURAND Paul > 4A > G");
  EXPECT_EQ(LibelleServiceNumero(LatinH), "Latin (Matière) > MARTIN Anne/LEROY Eva > H");
  const TPortsServices Avant = PortsServices();
  TPortsServices Libelles = Avant;
  Libelles.LibelleMatiere = [](Integer, Cardinal) { return std::string("Latin"); };
  DefinirPortsServices(Libelles);
  EXPECT_EQ(TService::LibelleCompletAvecProfesseurs(LatinH, " - "), "Latin - MARTIN Anne/LEROY Eva");
  DefinirPortsServices(Avant);
  TPortsUtilisateurConnecte P;
  P.EstProfesseurConnecteNumeroUn = [] { return true; };
  DefinirPortsUtilisateurConnecte(P);
  EXPECT_EQ(LibelleServiceNumero(Partie4A), "Anglais (Matière) > 4A > G");
  EXPECT_EQ(LibelleServiceNumero(999), "Le service numéro 999 n'existe plus");
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Partie4A));
  EXPECT_EQ(LibelleCourtMatiereServiceCourant(), "ANG");
  // Without a set order, the subject's place in the label order.
  EXPECT_EQ(OrdreDansReleveServiceCourant(), 1);
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths4A));
  EXPECT_EQ(OrdreDansReleveServiceCourant(), 3);
}

// The filters the averages hand to the walks: services not attached
// elsewhere, of a class, of a meta-subject (the student's own relation when
// he has a school exam), taught by a teacher.
TEST_F(HierarchieServices, FiltresDesMoyennes) {
  const auto Filtrer = [&](const std::function<bool(V&)>& Filtre) {
    V Liste;
    ParcourirServicesClasse(C4A, [&] { return Filtre(Liste); }, true);
    return Liste;
  };
  // The attached support service has no group: it passes.
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceClasse(L, C4A); }), (V{Maths4A, Soutien4A, Partie4A, LatinH4A}));
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiere(L, 3, 0); }), (V{Maths4A, Soutien4A}));
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiere(L, 3, Martin); }), V{Maths4A});
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiere(L, 3, Leroy); }), (V{Maths4A, Soutien4A}));
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceListeMetaMatieres(L, V{1, 2}, 0); }), (V{Partie4A, LatinH4A}));

  // A student with a school exam: his relation decides, not the subject's
  // meta-subject.
  const Cardinal Eleve = E.Eleve(3, "CLAUDE", 1);
  TPortsHierarchieServices P;
  P.RelationMetaMatiereEleve = [&](Cardinal Meta, Cardinal Qui, Cardinal Matiere) {
    return Meta == 5 && Qui == Eleve && Matiere == Latin;
  };
  DefinirPortsHierarchieServices(P);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Eleve));
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiereEleve(L, 5, 0); }), V{LatinH4A});
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiereEleve(L, 2, 0); }), V{});
  EXPECT_TRUE(EleveSuitMatiereDuService(5, LatinMartin, Eleve)) << "a sub-service reads its sub-subject's subject";
  const Cardinal SansExamen = E.Eleve(4, "DENIS");
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), SansExamen));
  EXPECT_EQ(Filtrer([&](V& L) { return FiltreServiceMetaMatiereEleve(L, 2, 0); }), V{LatinH4A});

  // Through the walk of a student's class membership.
  E.DansClasse(Eleve, C4A, 100, 400);
  E.DansGroupe(Eleve, H, 100, 400);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Eleve));
  ASSERT_TRUE(XiAllerANumero(TNetRelationClasseEleve::Courant(), 1));
  EXPECT_EQ(ServiceEleveCourantDeMetaMatiere(5), LatinH4A);
  EXPECT_EQ(ServiceEleveCourantDeMetaMatiere(3), 0u);
  EXPECT_TRUE(ProfesseurEnseigneEleveDansClasse(Martin, 5, Eleve, C4A));
  EXPECT_FALSE(ProfesseurEnseigneEleveDansClasse(Martin, 3, Eleve, C4A));
  EXPECT_FALSE(ProfesseurEnseigneEleveDansClasse(Durand, 5, Eleve, C4A));
}

// A period closed for the marks of a class bars changing its services in
// the periods where they have assignments.
TEST_F(HierarchieServices, PeriodesCloses) {
  E.NotesCloses(C4A, 2);
  V AvecDevoirs;  // services with an assignment in period 2
  TPortsHierarchieServices P;
  P.ServiceAvecDevoirsDansPeriode = [&](Cardinal Periode, Cardinal Service) {
    return Periode == 2 && std::find(AvecDevoirs.begin(), AvecDevoirs.end(), Service) != AvecDevoirs.end();
  };
  DefinirPortsHierarchieServices(P);
  EXPECT_TRUE(ServiceModifiableDansPeriode(Maths4A, 0));
  AvecDevoirs = {Maths4A, AnglaisG, Maths4B};
  EXPECT_FALSE(ServiceModifiableDansPeriode(Maths4A, 0));
  EXPECT_FALSE(ServiceModifiableDansPeriode(Maths4A, 1)) << "an official period looks at all of them";
  EXPECT_FALSE(ServiceModifiableDansPeriode(AnglaisG, 0)) << "through the class of its 4A part";
  EXPECT_TRUE(ServiceModifiableDansPeriode(Maths4B, 0));
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths4A));
  EXPECT_TRUE(ClasseServiceCouranteAPeriodeClose());
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths3A));
  EXPECT_FALSE(ClasseServiceCouranteAPeriodeClose()) << "period 2 is not of the semesters";

  SelectionPeriode().ModeSelectionPeriode = ParPeriode;
  SelectionPeriode().PeriodeSelectionnee = 2;
  EXPECT_FALSE(ServiceNonClosPourSelection(Maths4A));
  EXPECT_TRUE(ServiceNonClosPourSelection(Maths4B));
  SelectionPeriode().PeriodeSelectionnee = 0;
  EXPECT_FALSE(ServiceNonClosPourSelection(Maths4B));
  SelectionPeriode().ModeSelectionPeriode = AnneeComplete;
  EXPECT_FALSE(ServiceNonClosPourSelection(AnglaisG));
  EXPECT_TRUE(ServiceNonClosPourSelection(Maths4B));
}

// A change received for a service concerns its subject, teacher, class
// (group parts included) and group; a teacher's view shows what he teaches.
TEST_F(HierarchieServices, ServicesModifiesEtVueDUnProfesseur) {
  ViderServicesModifies();
  EXPECT_FALSE(ServicesConcernentClasses(V{C4A}));
  E.Services->ApresCommande(GM_Modification, Oral4A);
  EXPECT_TRUE(ServicesConcernentClasses(V{C4B, C4A}));
  EXPECT_FALSE(ServicesConcernentClasses(V{C4B}));
  EXPECT_TRUE(ServicesConcernentGroupes(V{G}));
  EXPECT_FALSE(ServicesConcernentGroupes(V{H}));
  EXPECT_TRUE(ServicesConcernentMatieres(V{Anglais}));
  EXPECT_FALSE(ServicesConcernentMatieres(V{Maths}));
  EXPECT_TRUE(ServicesConcernentProfesseurs(V{Durand}));
  EXPECT_FALSE(ServicesConcernentProfesseurs(V{Martin}));

  DefinirServicesVisiblesProfesseur(Leroy, false, false);
  V Visibles;
  ParcourirTousServices([&] {
    if (TNetService::Courant()->Visible) Visibles.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(Visibles, (V{Maths4A, Maths4B, Maths3A, Soutien4A, LatinH, LatinMartin, LatinLeroy, LatinH4A, LatinH4B}));
  TypeClasse C;
  ASSERT_TRUE(TClasseScolaire::Lire(C4A, C));
  EXPECT_EQ(C.Visible, 1);
  TypeGroupe Gr;
  ASSERT_TRUE(TGroupe::Lire(G, Gr));
  EXPECT_EQ(Gr.Visible, 0);
  EXPECT_EQ(LibelleMatieresProfesseur(Leroy, ", "), "Maths, Latin");

  // Main teacher of 4B: every article of 4B is shown with what it hangs on.
  TypeClasse Quatre;
  ASSERT_TRUE(TClasseScolaire::Lire(C4B, Quatre));
  Quatre.NumeroProfPrincipal = Martin;
  ASSERT_TRUE(XiModifierArticle(E.Classes->Handle(), C4B, &Quatre));
  DefinirServicesVisiblesProfesseur(Martin, true, false);
  Visibles.clear();
  ParcourirTousServices([&] {
    if (TNetService::Courant()->Visible) Visibles.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(Visibles, (V{Maths4A, Maths4B, AnglaisG, Partie4B, OralG, Oral4B, LatinH, LatinMartin, LatinLeroy,
                         LatinH4A, LatinH4B}));
}

// Assignments counted through the assignment links: on the service, its
// sub-services, its attached services; and in a period closed for it.
TEST_F(HierarchieServices, DevoirsDesServices) {
  V AvecDevoirs;
  TPortsHierarchieServices P;
  P.NombreDevoirsService = [&](Cardinal Service, bool AvecSousServices) {
    Integer n = std::count(AvecDevoirs.begin(), AvecDevoirs.end(), Service) ? 1 : 0;
    if (AvecSousServices)
      for (Cardinal S : ListeSousServices(Service)) n += std::count(AvecDevoirs.begin(), AvecDevoirs.end(), S) ? 1 : 0;
    return n;
  };
  P.ServiceAvecDevoirsDansPeriode = [&](Cardinal Periode, Cardinal Service) {
    return Periode == 1 && std::count(AvecDevoirs.begin(), AvecDevoirs.end(), Service) > 0;
  };
  DefinirPortsHierarchieServices(P);
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Maths4A));
  EXPECT_TRUE(ServiceCourantSansDevoir());
  EXPECT_FALSE(ExisteDevoirDuProfesseurDansServiceCourant(Martin));
  AvecDevoirs = {Maths4A, Soutien4A};
  EXPECT_FALSE(ServiceCourantSansDevoir());
  EXPECT_TRUE(ExisteDevoirDuProfesseurDansServiceCourant(Leroy)) << "on the attached service";
  EXPECT_TRUE(ExisteDevoirDuProfesseurDansServiceCourant(Martin));
  EXPECT_FALSE(ExisteDevoirDuProfesseurDansServiceCourant(Durand));
  // Assignments of the sub-services count once the service has active ones.
  AvecDevoirs = {OralG};
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), AnglaisG));
  EXPECT_FALSE(ServiceCourantSansDevoir());

  AvecDevoirs = {Soutien4A};
  EXPECT_TRUE(ServiceSansDevoirEnPeriodeClose(Maths4A));
  E.NotesCloses(C4A, 1);
  EXPECT_FALSE(ServiceSansDevoirEnPeriodeClose(Maths4A)) << "an attached service's assignment in a closed period";
  EXPECT_TRUE(ServiceSansDevoirEnPeriodeClose(Maths4B));
}

// Levels and meta-subjects; the weekly time of a service's courses that
// its teacher teaches.
TEST_F(HierarchieServices, NiveauxEtVolumesHoraires) {
  EXPECT_EQ(NumeroNiveauService(Maths3A), 3u);
  EXPECT_EQ(NumeroNiveauService(Oral4A), 4u);
  V Vus;
  ParcourirServicesNiveauMetaMatiere(4, 3, [&] {
    Vus.push_back(XiNumeroCourant(TNetService::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (V{Maths4A, Maths4B, Soutien4A}));
  EXPECT_EQ(ListeServicesProfesseurNiveauMetaMatiere(Leroy, 4, 3), (V{Maths4B, Soutien4A}));
  EXPECT_FALSE(EstSeulServiceMetaMatiereNiveauDuProfesseur(Maths4B));
  EXPECT_TRUE(EstSeulServiceMetaMatiereNiveauDuProfesseur(Maths3A));

  const Cardinal Hebdo = E.UnCours(Maths, C4A, 0, 2, SemaineAB);
  const Cardinal Quinzaine = E.UnCours(Maths, C4A, 0, 3, SemaineA);
  E.UnCours(Maths, C4B, 0, 4, SemaineAB);
  E.UnCours(Anglais, 0, G, 2, SemaineAB);
  TPortsCours P;
  P.ProfesseursDuCours = [&](Cardinal Cours) {
    if (Cours == Hebdo || Cours == Quinzaine) return V{Martin};
    return V{Cours == 4 ? Durand : Leroy};
  };
  DefinirPortsCours(P);
  EXPECT_DOUBLE_EQ(VolumeHoraireCoursService(Maths4A), 3.5);
  EXPECT_DOUBLE_EQ(VolumeHoraireCoursService(Soutien4A), 0) << "Leroy teaches none of 4A's courses";
  EXPECT_DOUBLE_EQ(VolumeHoraireCoursService(AnglaisG), 2);
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), C4A));
  EXPECT_DOUBLE_EQ(VolumeHoraireCoursService(Oral4A), 0) << "a sub-service's time is its service's";
  // 4A's maths and the 4A part of G's English.
  EXPECT_DOUBLE_EQ(VolumeHoraireCoursClasseCourante(), 5.5);
}

// The first teacher met (teacher 0 passed over) must be every later one's.
TEST(HierarchieServicesSeuls, TousServicesMemeProfesseur) {
  const Integer AncienIndex = IndexBaseCourante();
  DefinirIndexBaseCourante(0);
  TEcole E;
  E.Ouvrir();
  EXPECT_TRUE(TousServicesMemeProfesseur());
  E.Service(1, 1, true, 1, 1, 0, 0);
  E.Service(2, 2, true, 2, 1, 0, 7);
  E.Service(3, 3, true, 3, 1, 0, 7);
  EXPECT_TRUE(TousServicesMemeProfesseur());
  E.Service(4, 4, true, 4, 1, 0, 0);
  EXPECT_FALSE(TousServicesMemeProfesseur());
  E.Fermer();
  DefinirIndexBaseCourante(AncienIndex);
}

}  // namespace hierarchie_essai
}  // namespace
}  // namespace grd
