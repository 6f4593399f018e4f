// The links of assignments to services with the real assignments, marks and
// services: the lock of an assignment, moving it to another service with its
// links, the periods of its links, the repairs after a base is read and the
// counts of a service's assignments by the current student's marks.
//
// The school: classes 6A and 6B (trimesters); a class service S of 6A with
// its sub-service SS; another class service T of 6A; a class service S6B of
// 6B; a group service G (group G1) with its parts PA (6A) and PB (6B), its
// sub-service SG and the parts' shares SPA and SPB. Students Alice (6A, G1)
// and Bruno (6B).
#include <gtest/gtest.h>

#include "../settings/ParametresEssai.h"
#include "engine/RegistreTablesBase.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/links/LiensDevoirs.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace liens_essai {

using parametres_essai::BaseParametres;

inline constexpr double Jour = 46000;  // the date of every assignment

class LiensDevoirs : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override {
    return {Services.get(), Devoirs.get(),  Notes.get(), RelationsClasse.get(), Classes.get(),
            Groupes.get(),  SousMatieres.get(), Reglages.get(), Liens.get()};
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Devoirs.reset(TNetDevoir::Ouvrir(&Base, Version, "base.grd"));
    Notes.reset(TNetNoteDEleve::Ouvrir(&Base, Version, "base.grd"));
    RelationsClasse.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
    SousMatieres.reset(TNetSousMatiere::Ouvrir(&Base, Version, "base.grd"));
    Reglages.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    Liens.reset(TNetRelationDevoirService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    SauverSelectionPeriode();
    C6A = Classe("6A", 40);
    C6B = Classe("6B", 41);
    for (Cardinal C : {C6A, C6B}) {
      TypeClasse A;
      TClasseScolaire::Lire(C, A);
      A.GenreNotation = Trimestrielle;
      XiModifierArticle(TNetClasse::Courant(), C, &A);
    }
    TypeGroupe Gr;
    TGroupe::Initialiser(Gr);
    Gr.Ident = 42;
    Gr.Nom.SetValeur("G1");
    G1 = Placer<TNetGroupe>(Gr);
    S = Service(100, 1, 100, 5, C6A, 0);
    SS = Service(101, 0, 100, 77, C6A, 0);
    T = Service(102, 1, 102, 6, C6A, 0);
    S6B = Service(103, 1, 103, 5, C6B, 0);
    G = Service(104, 1, 104, 7, 0, G1);
    PA = Service(105, 1, 104, 7, C6A, G1);
    PB = Service(106, 1, 104, 7, C6B, G1);
    SG = Service(107, 0, 104, 78, 0, G1);
    SPA = Service(108, 0, 107, 78, C6A, G1);
    SPB = Service(109, 0, 107, 78, C6B, G1);
    Alice = Eleve("Alice", 60);
    Bruno = Eleve("Bruno", 61);
    Appartenance(Classes.get(), C6A, Alice);
    Appartenance(Classes.get(), C6B, Bruno);
    Appartenance(Groupes.get(), G1, Alice);
    for (Cardinal Service : {S, SS, T, S6B, G, SG})
      for (Cardinal P = 1; P <= 3; ++P) Relation(Service, P);
    BrancherReglagesEtServices();
    InitialiserModuleLiensDevoirs();
  }
  void TearDown() override {
    DefinirPortsRelationPeriodeService({});
    DefinirPortsRelationDevoirService({});
    DefinirPortsSousMatiere({});
    DefinirPortsServicesEvaluation({});
    DefinirPortsUtilisateurConnecte({});
    RestaurerSelectionPeriode();
    BaseParametres::TearDown();
  }
  Cardinal Service(Cardinal Ident, Byte EstService, Cardinal Pere, Cardinal Matiere, Cardinal Classe,
                   Cardinal Groupe) {
    TypeService A;
    InitialiserArticleService(A);
    A.Ident = Ident;
    A.EstService = EstService;
    A.IdentServicePere = Pere;
    A.NumeroMatiere = Matiere;
    A.NumeroClasse = Classe;
    A.NumeroGroupe = Groupe;
    A.NumeroProfesseur = 1;
    return XiAjouterArticle(Services->Handle(), &A);
  }
  template <class TRecord>
  void Appartenance(TNetXi* Table, Cardinal Numero, Cardinal Eleve) {
    TRecord R;
    if constexpr (std::is_same_v<TRecord, TypeRelationClasseEleve>)
      R.NumeroClasse = Numero;
    else
      R.NumeroGroupe = Numero;
    R.NumeroEleve = Eleve;
    R.DateDebut = Jour - 100;
    R.DateFin = DateSansFin;
    XiAjouterArticle(*static_cast<TPoigneeXi*>(Table->GetAdresseXi()), &R);
  }
  void Appartenance(TNetRelationClasseEleve* T, Cardinal C, Cardinal E) {
    Appartenance<TypeRelationClasseEleve>(T, C, E);
  }
  void Appartenance(TNetRelationGroupeEleve* T, Cardinal Gr, Cardinal E) {
    Appartenance<TypeRelationGroupeEleve>(T, Gr, E);
  }
  Cardinal Relation(Cardinal Service, Cardinal Periode, bool Active = true) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.NumeroService = Service;
    R.NumeroPeriode = Periode;
    R.PeriodeActive = Active;
    Cardinal n = 0;
    return Reglages->CreerArticle(&R, n) ? 0 : n;
  }
  void Activer(Cardinal Service, Cardinal Periode, bool Active) {
    TypeRelationPeriodeService R;
    const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
    TRelationPeriodeService::Lire(n, R);
    R.PeriodeActive = Active;
    Reglages->ModifierArticle(n, &R);
  }
  Cardinal Devoir(Cardinal Ident, Cardinal Service, bool DansPeriode = true, bool Verrouille = false) {
    TypeDevoir D;
    InitialiserDevoir(D);
    D.Ident = Ident;
    D.NumeroService = Service;
    D.DateDevoir = Jour;
    D.DateCreation = Jour + Ident / 1000.0;
    D.DansPeriode = DansPeriode;
    D.Verrouille = Verrouille;
    return XiAjouterArticle(Devoirs->Handle(), &D);
  }
  Cardinal Lier(Cardinal D, Cardinal Service, Cardinal Primaire = 1, Cardinal Secondaire = 0) {
    TypeRelationDevoirService R{0, D, Service, Primaire, Secondaire};
    Cardinal n = 0;
    return Liens->CreerArticle(&R, n) ? 0 : n;
  }
  void Noter(Cardinal D, Cardinal E, TypeNote Note) {
    TypeNoteDEleve N;
    InitialiserNoteDEleve(N);
    N.NumeroDevoir = D;
    N.NumeroEleve = E;
    N.Note = Note;
    Cardinal n = 0;
    ASSERT_FALSE(Notes->CreerArticle(&N, n));
  }
  void Cloturer(Cardinal Classe, Cardinal Periode) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    R.NoteCloture = 1;
    Cardinal n = 0;
    RelationsClasse->CreerArticle(&R, n);
  }
  TypeRelationDevoirService Lien(Cardinal n) {
    TypeRelationDevoirService R;
    TRelationDevoirService::Lire(n, R);
    return R;
  }

  Possede<TNetService> Services;
  Possede<TNetDevoir> Devoirs;
  Possede<TNetNoteDEleve> Notes;
  Possede<TNetRelationPeriodeClasse> RelationsClasse;
  Possede<TNetRelationClasseEleve> Classes;
  Possede<TNetRelationGroupeEleve> Groupes;
  Possede<TNetSousMatiere> SousMatieres;
  Possede<TNetRelationPeriodeService> Reglages;
  Possede<TNetRelationDevoirService> Liens;
  Cardinal C6A = 0, C6B = 0, G1 = 0, S = 0, SS = 0, T = 0, S6B = 0, G = 0, PA = 0, PB = 0, SG = 0, SPA = 0, SPB = 0;
  Cardinal Alice = 0, Bruno = 0;
};

TEST_F(LiensDevoirs, VerrouillageEtServiceDuDevoir) {
  const Cardinal D1 = Devoir(1, S), D2 = Devoir(2, S, true, true), D3 = Devoir(3, PA);
  Lier(D1, S, 2);
  Lier(D2, S, 1);
  EXPECT_EQ(EtatVerrouillageDevoir(D1), 0);
  EXPECT_TRUE(DevoirModifiable(D1));
  EXPECT_EQ(EtatVerrouillageDevoir(D2), 1);
  Cloturer(C6A, 2);
  EXPECT_EQ(EtatVerrouillageDevoir(D1), 2);
  EXPECT_FALSE(DevoirModifiable(D1));
  EXPECT_FALSE(DevoirModifiable(99));
  // Its own service when linked; else its first link's (the group's for a
  // part); its own without links.
  EXPECT_EQ(ServiceDuDevoir(D1), S);
  Lier(D3, PB);
  EXPECT_EQ(ServiceDuDevoir(D3), G);
  EXPECT_EQ(ServiceDuDevoir(Devoir(4, T)), T);
  ASSERT_TRUE(XiAllerANumero(TNetDevoir::Courant(), D1));
  EXPECT_TRUE(DevoirCourantAUnService());
  EXPECT_EQ(ServiceDuDevoirCourant(), S);
  // The services read the assignment's date and services; a link names it.
  double Date = 0;
  std::vector<Cardinal> Services_;
  ASSERT_TRUE(PortsServicesEvaluation().ServicesDuDevoir(D3, Date, Services_));
  EXPECT_EQ(Date, Jour);
  EXPECT_EQ(Services_, std::vector<Cardinal>{PB});
  EXPECT_NE(DescriptionRelationDevoirService(Lien(TRelationDevoirService::Numero(D3, PB))).find(" Devoir = Ident = 3"),
            std::string::npos);
}

TEST_F(LiensDevoirs, ChangementDeService) {
  const Cardinal D1 = Devoir(1, S);
  const Cardinal L1 = Lier(D1, S, 1, 2);
  // Periods inactive for the new service: refused.
  Activer(T, 2, false);
  EXPECT_FALSE(ChangerServiceDevoir(D1, T));
  EXPECT_EQ(TDevoir::NumeroService(D1), S);
  Activer(T, 2, true);
  ASSERT_TRUE(ChangerServiceDevoir(D1, T));
  EXPECT_EQ(TDevoir::NumeroService(D1), T);
  EXPECT_EQ(Lien(L1).NumeroService, T);
  // To a group service: the link goes to the part of its class.
  ASSERT_TRUE(ChangerServiceDevoir(D1, G));
  EXPECT_EQ(TDevoir::NumeroService(D1), G);
  EXPECT_EQ(Lien(L1).NumeroService, PA);
  // Out of the period shown: the links stay.
  const Cardinal D2 = Devoir(2, S, false);
  const Cardinal L2 = Lier(D2, S);
  ASSERT_TRUE(ChangerServiceDevoir(D2, T));
  EXPECT_EQ(Lien(L2).NumeroService, S);
  // Locked, or moved by a teacher who does not teach its service: refused.
  const Cardinal D3 = Devoir(3, S, true, true);
  Lier(D3, S);
  EXPECT_FALSE(ChangerServiceDevoir(D3, T));
  TPortsUtilisateurConnecte U;
  U.EstProfesseurConnecte = [] { return true; };
  U.NumeroProfesseurConnecte = [] { return Cardinal{2}; };
  DefinirPortsUtilisateurConnecte(U);
  const Cardinal D4 = Devoir(4, S);
  Lier(D4, S);
  EXPECT_FALSE(ChangerServiceDevoir(D4, T));
  U.NumeroProfesseurConnecte = [] { return Cardinal{1}; };
  DefinirPortsUtilisateurConnecte(U);
  EXPECT_TRUE(ChangerServiceDevoir(D4, T));
}

TEST_F(LiensDevoirs, PeriodesDesLiens) {
  const Cardinal D1 = Devoir(1, G);
  const Cardinal LA = Lier(D1, PA, 1), LB = Lier(D1, PB, 1);
  EXPECT_FALSE(ModifierPeriodesRelations(D1, {}, {}, {}));
  EXPECT_FALSE(ModifierPeriodesRelations(D1, {PA}, {2, 3}, {0}));
  ASSERT_TRUE(ModifierPeriodesRelations(D1, {PA, PB, T}, {2, 3, 3}, {3, 0, 0}));
  EXPECT_EQ(Lien(LA).NumeroPeriodePrincipale, 2u);
  EXPECT_EQ(Lien(LA).NumeroPeriodeSecondaire, 3u);
  EXPECT_EQ(Lien(LB).NumeroPeriodePrincipale, 3u);
  EXPECT_EQ(TNetRelationDevoirService::Nombre(), 2);
  // Both periods active for the service; none counts without links.
  EXPECT_TRUE(PeriodesDevoirActivesPourService(D1, S));
  Activer(S, 3, false);
  EXPECT_FALSE(PeriodesDevoirActivesPourService(D1, S));
  EXPECT_FALSE(PeriodesDevoirActivesPourService(Devoir(2, S), S));
}

// An assignment whose own service is not its link's takes the link's when
// every marked student belongs to it; else the link goes. Links without
// assignment go too.
TEST_F(LiensDevoirs, ReparationDesServices) {
  const Cardinal D1 = Devoir(1, T), D2 = Devoir(2, T), D3 = Devoir(3, G);
  const Cardinal L1 = Lier(D1, S), L2 = Lier(D2, S), L3 = Lier(D3, PA);
  Noter(D1, Alice, 0x0C00);
  Noter(D2, Bruno, 0x0C00);  // Bruno is not in 6A
  const Cardinal Perdu = Lier(Devoir(4, S), S);
  XiSupprimerArticle(Devoirs->Handle(), Lien(Perdu).NumeroDevoir);
  CorrigerServicesRelationsDevoirs();
  EXPECT_EQ(TDevoir::NumeroService(D1), S);
  EXPECT_TRUE(TNetRelationDevoirService::Existe(L1));
  EXPECT_FALSE(TNetRelationDevoirService::Existe(L2));
  EXPECT_EQ(TDevoir::NumeroService(D2), T);
  EXPECT_FALSE(TNetRelationDevoirService::Existe(Perdu));
  // A part's link refers to the group service, the assignment's own.
  EXPECT_TRUE(TNetRelationDevoirService::Existe(L3));
  EXPECT_EQ(TDevoir::NumeroService(D3), G);
}

// A whole service's link goes when one of its sub-services is active in the
// link's primary period; a group's sub-service's links spread over the
// parts of their classes. Only the first repair runs outside exclusive mode.
TEST_F(LiensDevoirs, ReparationDesSousServices) {
  const Cardinal D1 = Devoir(1, S), D2 = Devoir(2, S), D3 = Devoir(3, SG);
  const Cardinal L1 = Lier(D1, S, 1);
  Relation(SS, 4, false);
  Relation(S, 4);
  const Cardinal L2 = Lier(D2, S, 4);
  const Cardinal L3 = Lier(D3, SPA), L4 = Lier(D3, S6B);
  CorrigerRelationsDevoirsApresChargement(&Base);
  EXPECT_TRUE(TNetRelationDevoirService::Existe(L1));
  ASSERT_NE(EtapeBase("TNetRelationDevoirService"), nullptr);
  CorrigerRelationsDevoirs(true);
  EXPECT_FALSE(TNetRelationDevoirService::Existe(L1));
  EXPECT_TRUE(TNetRelationDevoirService::Existe(L2));
  EXPECT_EQ(Lien(L3).NumeroService, SPA);
  EXPECT_EQ(Lien(L4).NumeroService, SPB);
}

TEST_F(LiensDevoirs, ComptesParLesNotesDeLEleve) {
  const Cardinal D1 = Devoir(1, S), D2 = Devoir(2, S), D3 = Devoir(3, S, false), D4 = Devoir(4, SS),
                 D5 = Devoir(5, PA);
  Lier(D1, S);
  Lier(D2, S);
  Lier(D3, S);
  Lier(D4, SS);
  Lier(D4, S);  // met twice, counted once
  Lier(D5, PA);
  Noter(D1, Alice, 0x0C00);
  Noter(D2, Alice, NoteAbsent);
  Noter(D3, Alice, 0x0C00);  // out of the period shown
  Noter(D4, Alice, NoteDispense);
  Noter(D5, Alice, NoteAbsent);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Alice));
  struct Cas {
    TypeCompteNotes Genre;
    bool SousServices, Attaches;
    Integer Attendu;
  };
  const Cas Table_[] = {
      {TypeCompteNotes::Toutes, false, false, 3},      {TypeCompteNotes::Toutes, true, false, 3},
      {TypeCompteNotes::Numeriques, true, false, 1},   {TypeCompteNotes::Absences, false, false, 1},
      {TypeCompteNotes::Dispenses, false, false, 1},   {TypeCompteNotes::NonRendus, true, false, 0},
  };
  auto Options = [](bool SousServices, bool Attaches) {
    TOptionsParcoursDevoirs O;
    O.AvecSousServices = SousServices;
    O.AvecServicesAttaches = Attaches;
    return O;
  };
  for (const Cas& c : Table_)
    EXPECT_EQ(NombreDevoirsNotesEleve(S, c.Genre, Options(c.SousServices, c.Attaches)), c.Attendu)
        << static_cast<int>(c.Genre) << c.SousServices;
  // The part attached to S is counted with the attached services.
  TypeService A;
  TService::Lire(PA, A);
  A.IdentServiceRattachement = 100;
  XiModifierArticle(Services->Handle(), PA, &A);
  EXPECT_EQ(NombreDevoirsNotesEleve(S, TypeCompteNotes::Absences, Options(false, true)), 2);
  EXPECT_EQ(NombreDevoirsNotesEleve(S, TypeCompteNotes::Absences, Options(false, false)), 1);
  EXPECT_EQ(NombreDevoirsAvecNoteEleveService(S, Alice, Options(true, false)), 3);
  EXPECT_EQ(NombreDevoirsAvecNoteEleveService(S, Bruno, Options(true, false)), 0);
  // The current service: every linked assignment, those of the period
  // shown, those whose date finds the student in the link's class or group
  // (Bruno is neither in 6A nor in G1).
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), S));
  EXPECT_EQ(NombreDevoirsServiceCourant(Options(false, false)), 4);
  EXPECT_EQ(NombreDevoirsPeriodeServiceCourant(Options(false, false)), 3);
  EXPECT_EQ(NombreDevoirsEleveServiceCourant(Options(false, false)), 4);  // D1, D2, D4 and D5 through PA
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Bruno));
  EXPECT_EQ(NombreDevoirsEleveServiceCourant(Options(false, false)), 0);
  EXPECT_TRUE(ServiceCourantADesDevoirs(Options(false, false)));
  // Filters: a teacher who does not teach S, a closed period.
  TOptionsParcoursDevoirs Autre = Options(false, false);
  Autre.Professeurs = {2};
  EXPECT_EQ(NombreDevoirsServiceCourant(Autre), 0);
  Autre.Professeurs = {1};
  EXPECT_EQ(NombreDevoirsServiceCourant(Autre), 4);
  Cloturer(C6A, 1);
  TOptionsParcoursDevoirs Ouvertes = Options(false, false);
  Ouvertes.SansPeriodeCloturee = true;
  EXPECT_EQ(NombreDevoirsServiceCourant(Ouvertes), 0);
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), T));
  EXPECT_FALSE(ServiceCourantADesDevoirs(Options(true, true)));
}

// A teacher-side link: to a service with sub-services it goes to the
// sub-service of the subject's own label, made for it; an assignment the
// teacher did not change gets no new link but moves, with its links, to
// the new service when it may.
TEST_F(LiensDevoirs, ImportDepuisUneBaseEnseignant) {
  const Cardinal Francais = Matiere("FRA", "Français", 50);
  TypeService A;
  TService::Lire(S, A);
  A.NumeroMatiere = Francais;
  XiModifierArticle(Services->Handle(), S, &A);
  TPortsRelationDevoirService P = PortsRelationDevoirService();
  P.EstServiceDuProprietaire = [](Cardinal) { return true; };
  DefinirPortsRelationDevoirService(P);
  const Cardinal D1 = Devoir(1, T), D2 = Devoir(2, T);
  TypeDevoir Modifie;
  TDevoir::Lire(D1, Modifie);
  Modifie.ModificationClient = 1;
  XiModifierArticle(Devoirs->Handle(), D1, &Modifie);
  const Cardinal L2 = Lier(D2, T);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("DEVOIR", 70, D1);
  Traducteur.AjouterTraduction("DEVOIR", 71, D2);
  Traducteur.AjouterTraduction("SERVICE", 72, S);
  Traducteur.AjouterTraduction("SERVICE", 73, S6B);
  Traducteur.AjouterTraduction("PERIODE", 74, 1);
  auto Importer = [&](Cardinal Ident, Cardinal Devoir, Cardinal Service) {
    TypeRelationDevoirService Source{Ident, Devoir, Service, 74, 0};
    Cardinal Numero = 0;
    IPtr<IResultat> Resultat;
    Liens->ImporterArticle(Numero, Resultat, &Traducteur, &Source);
    EXPECT_FALSE(Resultat) << (Resultat ? Resultat->GetMessage() : "");
    return Numero;
  };
  const Cardinal n = Importer(80, 70, 72);
  ASSERT_NE(n, 0u);
  const Cardinal Cible = Lien(n).NumeroService;
  TypeService SousService;
  ASSERT_TRUE(TService::Lire(Cible, SousService));
  EXPECT_EQ(SousService.EstService, 0);
  EXPECT_EQ(TService::NumeroServicePere(Cible), S);
  EXPECT_EQ(TSousMatiere::Numero(Francais, "Français"), SousService.NumeroMatiere);
  EXPECT_EQ(TDevoir::NumeroService(D1), Cible);
  // Not changed on the teacher's side: no link made, the assignment moved.
  EXPECT_EQ(Importer(81, 71, 73), 0u);
  EXPECT_EQ(TNetRelationDevoirService::Nombre(), 2);
  EXPECT_EQ(TDevoir::NumeroService(D2), S6B);
  EXPECT_EQ(Lien(L2).NumeroService, S6B);
}

// A school's base does not flag the assignments of changed links; nor
// does a teacher-side base those made on the teacher's side.
TEST_F(LiensDevoirs, DevoirsModifiesCoteEnseignant) {
  const Cardinal D1 = Devoir(1, S);
  const Cardinal L1 = Lier(D1, S);
  EXPECT_FALSE(TDevoir::ModificationClient(D1));
  MarquerDevoirDuLienModifie(L1);  // no base of origin: made here
  EXPECT_FALSE(TDevoir::ModificationClient(D1));
}

// The callbacks of the services' and the classes' operations recompute the
// periods of a link from the assignment's date: the second trimester and
// the second semester hold it.
TEST_F(LiensDevoirs, PeriodesRecalculeesSelonLeGenre) {
  TTempsGRD::TEmplacement Annee;
  Annee.PremiereDate = Jour - 100;
  Annee.DerniereDate = Jour + 200;
  Annee.DatesPeriodes = {Jour - 50, Jour + 50, Jour + 200, Jour - 10, Jour + 200, Jour + 200};
  TTempsGRD::MettreAJour(0, Annee);
  const Cardinal D1 = Devoir(1, S);
  const Cardinal L1 = Lier(D1, S, 1, 8);
  ASSERT_TRUE(XiAllerANumero(TNetDevoir::Courant(), D1));
  ASSERT_TRUE(XiAllerANumero(TNetRelationDevoirService::Courant(), L1));
  ASSERT_TRUE(LierDevoirCourantAuServiceSelonGenre(T, Semestrielle));
  TypeRelationDevoirService R = Lien(TRelationDevoirService::Numero(D1, T));
  EXPECT_EQ(R.NumeroPeriodePrincipale, 5u);
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 8u);  // a period of the user's stays
  // No secondary period: the one the date gives is the primary, dropped.
  const Cardinal L2 = Lier(D1, S6B, 1, 0);
  ASSERT_TRUE(XiAllerANumero(TNetRelationDevoirService::Courant(), L2));
  ASSERT_TRUE(LierDevoirCourantAuServiceSelonGenre(G, Semestrielle));
  R = Lien(TRelationDevoirService::Numero(D1, G));
  EXPECT_EQ(R.NumeroPeriodePrincipale, 5u);
  EXPECT_EQ(R.NumeroPeriodeSecondaire, 0u);
  // The class's genre (trimesters) for the link with S.
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), C6A));
  ASSERT_TRUE(RecalerLienDevoirCourant(S));
  EXPECT_EQ(Lien(L1).NumeroPeriodePrincipale, 2u);
  EXPECT_EQ(Lien(L1).NumeroPeriodeSecondaire, 0u);
  // The class goes to semesters.
  ASSERT_TRUE(XiAllerANumero(TNetRelationDevoirService::Courant(), L1));
  ASSERT_TRUE(ChangerGenrePeriodesLienCourant(Semestrielle));
  EXPECT_EQ(Lien(L1).NumeroPeriodePrincipale, 5u);
  TTempsGRD::MettreAJour(0, {});
  // Links by period, and the queries on closed periods.
  std::vector<Cardinal> L;
  ListerRelationsPeriodePrimaire(5, L);
  EXPECT_EQ(L.size(), 3u);
  ListerRelationsPeriodeSecondaire(8, L);
  EXPECT_EQ(L.size(), 1u);
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 8));
  EXPECT_TRUE(PeriodeCouranteUtiliseeParRelation());
  ASSERT_TRUE(XiAllerANumero(TNetPeriode::Courant(), 3));
  EXPECT_FALSE(PeriodeCouranteUtiliseeParRelation());
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), S));
  EXPECT_FALSE(ServiceCourantADevoirEnPeriodeCloturee());
  Cloturer(C6A, 5);
  EXPECT_TRUE(ServiceCourantADevoirEnPeriodeCloturee());
  std::vector<Cardinal> Vus;
  ASSERT_TRUE(XiAllerANumero(TNetDevoir::Courant(), D1));
  ParcourirRelationsDevoirCourant([&] { return Vus.push_back(XiNumeroCourant(TNetService::Courant())), false; });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{S, T, S6B, G}));  // the order of key 2
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), S);
}

}  // namespace liens_essai
}  // namespace
}  // namespace grd
