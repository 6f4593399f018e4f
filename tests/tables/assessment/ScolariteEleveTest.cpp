// The student texts that read the school structure: class names (one, all
// in name order, the kept one of a student in history), birth place, MEF,
// last establishment, main teachers over the selected period and the
// students of a level.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/ScolariteEleve.h"
#include "tables/assessment/Service.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Groupe.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace scolarite_eleve_essai {

using essai_trans::TBaseEssaiTrans;

template <class TTable>
struct TOuverte {
  TOuverte(TBaseEssaiTrans& Base) : Table(TTable::Ouvrir(&Base, Base.Version, "base.grd")) { Table->CreerXi(); }
  ~TOuverte() { Table->LibererXi(); }
  template <class TRecord>
  Cardinal Creer(TRecord A) {
    Cardinal n = 0;
    EXPECT_FALSE(Table->CreerArticle(&A, n));
    return n;
  }
  Possede<TTable> Table;
};

class ScolariteEleve : public ::testing::Test {
 protected:
  ScolariteEleve() {
    InitialiserModuleTablesPersonnes();
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), C.Table.get(), RC.Table.get(), M.Table.get(), L.Table.get(), Et.Table.get(),
                   N.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
    Premier = PremierJourAnnee();
  }
  ~ScolariteEleve() override {
    DefinirFournisseurBases({});
    DefinirNomClasseHistoriqueEleve(nullptr);
  }
  Cardinal Classe(const char* Nom, Cardinal Niveau = 0, Cardinal Prof1 = 0, Cardinal Prof2 = 0) {
    TypeClasse A;
    A.Nom.SetValeur(Nom);
    A.NumeroNiveau = Niveau;
    A.NumeroProfPrincipal = Prof1;
    A.NumeroProfPrincipal2 = Prof2;
    return C.Creer(A);
  }
  Cardinal Eleve(const char* Nom, const std::function<void(TypeEleve&)>& Plus = {}) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    if (Plus) Plus(A);
    return E.Creer(A);
  }
  void Membre(Cardinal Cl, Cardinal El, double Debut, double Fin) {
    TypeRelationClasseEleve A;
    InitialiserRelationClasseEleve(A);
    A.NumeroClasse = Cl;
    A.NumeroEleve = El;
    A.DateDebut = Debut;
    A.DateFin = Fin;
    RC.Creer(A);
  }

  TBaseEssaiTrans Base;
  TOuverte<TNetEleve> E{Base};
  TOuverte<TNetClasse> C{Base};
  TOuverte<TNetRelationClasseEleve> RC{Base};
  TOuverte<TNetMEF> M{Base};
  TOuverte<TNetLieu> L{Base};
  TOuverte<TNetEtablissement> Et{Base};
  TOuverte<TNetNiveau> N{Base};
  essai_trans::TAccesTablesEssai Acces{Base};
  double Premier = 0;
};

TEST_F(ScolariteEleve, NomsDesClasses) {
  const Cardinal Quatrieme = Classe("4B"), Troisieme = Classe("3A");
  const Cardinal Anne = Eleve("ANNE");
  const Cardinal Ancien = Eleve("ANCIEN", [](TypeEleve& A) { A.Historique = 1; });
  Membre(Quatrieme, Anne, Premier, Premier + 99);
  Membre(Troisieme, Anne, Premier + 100, Premier + 364);
  Membre(Troisieme, Ancien, Premier, Premier + 364);
  EXPECT_EQ(NomClasseEleve(Anne, Premier, Premier + 364), "3A") << "the membership ending last";
  EXPECT_EQ(NomClasseEleve(Anne, Premier, Premier + 50), "4B");
  EXPECT_EQ(NomsClassesEleve(Anne, Premier, Premier + 364), "3A, 4B") << "in the classes' name order";
  EXPECT_EQ(NomsClassesEleve(Anne, Premier + 200, Premier + 364), "3A");
  EXPECT_EQ(NomClasseEleve(Anne, Premier + 400, Premier + 500), "");
  EXPECT_EQ(NomClasseEleve(99, Premier, Premier + 364), "");
  // A student in history: never his memberships.
  EXPECT_EQ(NomsClassesEleve(Ancien, Premier, Premier + 364), "Élève de l'historique");
  EXPECT_EQ(NomClasseEleve(Ancien, Premier, Premier + 364), "");
  DefinirNomClasseHistoriqueEleve([Ancien](Cardinal n) { return n == Ancien ? std::string("2nde C") : std::string(); });
  EXPECT_EQ(NomClasseEleve(Ancien, Premier, Premier + 364), "2nde C");

  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Anne));
  EXPECT_EQ(NomClasseEleveCourantALaDate(Premier + 10), "4B");
  EXPECT_EQ(NomsClassesEleveCourant(Premier, Premier + 364), "3A, 4B");
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), Anne);
}

TEST_F(ScolariteEleve, ArticlesReferencesEtProfesseursPrincipaux) {
  TypeMEF Mef;
  Mef.Libelle.SetValeur("3EME GENERALE");
  const Cardinal Troisieme = M.Creer(Mef);
  TypeLieu Lieu;
  Lieu.Libelle.SetValeur("Quimper");
  const Cardinal Quimper = L.Creer(Lieu);
  TypeEtablissement Etab;
  Etab.Code.SetValeur("0290001A");
  Etab.Sigle.SetValeur("CLG");
  Etab.Nom.SetValeur("Jean Moulin");
  Etab.Lieu.SetValeur("Brest");
  const Cardinal College = Et.Creer(Etab);
  const Cardinal Anne = Eleve("ANNE", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Encours].NumeroMEF = Troisieme;
    A.InfoNaissance.NumeroLieu = Quimper;
    A.DernierEtablissement = College;
  });
  const Cardinal Paul = Eleve("PAUL", [&](TypeEleve& A) { A.InfoAnnees[IA_Precedente].NumeroMEF = Troisieme; });
  EXPECT_EQ(LibelleMEFEleve(Anne), "3EME GENERALE");
  EXPECT_EQ(LibelleMEFEleve(Paul), "") << "last year's MEF";
  EXPECT_EQ(LibelleLieuNaissanceEleve(Anne), "Quimper");
  EXPECT_EQ(LibelleDernierEtablissementEleve(Anne), "CLG Jean Moulin - Brest");
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Anne));
  EXPECT_EQ(LibelleDernierEtablissementEleveCourant(true, false), "0290001A - CLG Jean Moulin");
  EXPECT_EQ(LibelleDernierEtablissementEleve(Paul), "");

  // The class over the selected period decides the main teachers.
  const Cardinal AvecDeux = Classe("3A", 0, 0, 8), SansProf = Classe("3B");
  Membre(AvecDeux, Anne, Premier, Premier + 100);
  Membre(SansProf, Anne, Premier + 101, Premier + 364);
  TGardeSelectionPeriode Garde;
  SelectionPeriode().FiltreDatePeriode.DateDebut = Premier;
  SelectionPeriode().FiltreDatePeriode.DateFin = Premier + 50;
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Anne), 1);
  EXPECT_EQ(ProfesseurPrincipalEleve(Anne), 8u) << "the second when the first is not set";
  SelectionPeriode().FiltreDatePeriode.DateFin = Premier + 364;
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Anne), 0);
  EXPECT_EQ(ProfesseurPrincipalEleve(Anne), 0u);
  EXPECT_EQ(NombreProfesseursPrincipauxEleve(Paul), 0);
}

// The walks by the current place, establishment (last one or either
// year's) and MEF (either year).
TEST_F(ScolariteEleve, MarchesParArticleCourant) {
  TypeLieu Lieu;
  Lieu.Libelle.SetValeur("Brest");
  const Cardinal Brest = L.Creer(Lieu);
  TypeEtablissement Etab;
  Etab.Nom.SetValeur("Kerichen");
  const Cardinal Kerichen = Et.Creer(Etab);
  TypeMEF Mef;
  Mef.Libelle.SetValeur("4EME");
  const Cardinal Quatrieme = M.Creer(Mef);
  const Cardinal Anne = Eleve("ANNE", [&](TypeEleve& A) {
    A.InfoNaissance.NumeroLieu = Brest;
    A.DernierEtablissement = Kerichen;
  });
  const Cardinal Paul = Eleve("PAUL", [&](TypeEleve& A) {
    A.InfoAnnees[IA_Precedente].NumeroEtablissement = Kerichen;
    A.InfoAnnees[IA_Precedente].NumeroMEF = Quatrieme;
  });
  const Cardinal Zoe = Eleve("ZOE", [&](TypeEleve& A) { A.InfoAnnees[IA_Encours].NumeroMEF = Quatrieme; });
  const auto Vus = [](bool (*Marche)(const TRappelEleve&)) {
    std::vector<Cardinal> V;
    Marche([&] {
      V.push_back(XiNumeroCourant(TNetEleve::Courant()));
      return false;
    });
    return V;
  };
  ASSERT_TRUE(XiAllerANumero(TNetLieu::Courant(), Brest));
  ASSERT_TRUE(XiAllerANumero(TNetEtablissement::Courant(), Kerichen));
  ASSERT_TRUE(XiAllerANumero(TNetMEF::Courant(), Quatrieme));
  EXPECT_EQ(Vus(ParcourirElevesLieuCourant), std::vector<Cardinal>{Anne});
  EXPECT_EQ(Vus(ParcourirElevesEtablissementCourant), (std::vector<Cardinal>{Anne, Paul}));
  EXPECT_EQ(Vus(ParcourirElevesMEFCourant), (std::vector<Cardinal>{Paul, Zoe}));
  // A walk stops when the callback answers True.
  Integer Appels = 0;
  EXPECT_TRUE(ParcourirElevesMEFCourant([&] { return ++Appels == 1; }));
  EXPECT_EQ(Appels, 1);
}

TEST_F(ScolariteEleve, NumeroRNEPropreOuDeLaBase) {
  TypeEleve A;
  InitialiserEleve(A);
  A.NumeroRNE.SetValeur("0290001A");
  EXPECT_EQ(NumeroRNEEleve(A), "0290001A");
  A.NumeroRNE.SetValeur("");
  EXPECT_EQ(NumeroRNEEleve(A), "") << "a base without establishment information";
}

TEST_F(ScolariteEleve, ElevesDuNiveauCourant) {
  TypeNiveau Niveau;
  Niveau.Libelle.SetValeur("3EME");
  const Cardinal Troisieme = N.Creer(Niveau);
  TypeNiveau Autre;
  Autre.Libelle.SetValeur("4EME");
  const Cardinal Quatrieme = N.Creer(Autre);
  const Cardinal A = Classe("3A", Troisieme), B = Classe("3B", Troisieme), Q = Classe("4A", Quatrieme);
  const Cardinal Anne = Eleve("ANNE"), Paul = Eleve("PAUL"), Zoe = Eleve("ZOE");
  Membre(A, Anne, Premier, Premier + 100);
  Membre(B, Anne, Premier + 101, Premier + 364);  // counted in each class
  Membre(B, Paul, Premier, Premier + 364);
  Membre(Q, Zoe, Premier, Premier + 364);
  Membre(A, Zoe, Premier + 400, Premier + 500);  // next year: not counted
  ASSERT_TRUE(XiAllerANumero(TNetNiveau::Courant(), Troisieme));
  EXPECT_EQ(NombreElevesNiveauCourant(), 3);
  ASSERT_TRUE(XiAllerANumero(TNetNiveau::Courant(), Quatrieme));
  EXPECT_EQ(NombreElevesNiveauCourant(), 1);
}

// Services placed with their Idents: a class service, a group service of
// the class, and a grouping service (no class) whose part is of the group.
class ServicesDeLEleve : public ::testing::Test {
 protected:
  ServicesDeLEleve() {
    InitialiserModuleTablesPersonnes();
    DefinirIndexBaseCourante(0);
    Base.Tables = {S.Table.get(), C.Table.get(), G.Table.get(), P.Table.get(), E.Table.get(), RC.Table.get(),
                   RG.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
    Premier = PremierJourAnnee();
    Dernier = DernierJourAnneeScolaire();
  }
  ~ServicesDeLEleve() override { DefinirFournisseurBases({}); }
  template <class TRecord, class TTable>
  Cardinal Placer(TOuverte<TTable>& T, TRecord A) {
    return XiAjouterArticle(T.Table->Handle(), &A);
  }
  Cardinal Service(Cardinal Ident, Cardinal Pere, Cardinal Matiere, Cardinal Classe, Cardinal Groupe,
                   Cardinal Professeur) {
    TypeService A;
    InitialiserArticleService(A);
    A.Ident = Ident;
    A.IdentServicePere = Pere;
    A.EstService = 1;
    A.NumeroMatiere = Matiere;
    A.NumeroClasse = Classe;
    A.NumeroGroupe = Groupe;
    A.NumeroProfesseur = Professeur;
    return Placer(S, A);
  }
  Cardinal Eleve(Cardinal Ident, const char* Nom) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Ident = Ident;
    A.Nom.SetValeur(Nom);
    return Placer(E, A);
  }
  template <class TRecord, class TTable>
  void Membre(TOuverte<TTable>& T, Cardinal Eleve, Cardinal Conteneur, double Debut, double Fin) {
    TRecord A{};
    A.Ident = ++IdentRelation;
    if constexpr (std::is_same_v<TRecord, TypeRelationClasseEleve>)
      A.NumeroClasse = Conteneur;
    else
      A.NumeroGroupe = Conteneur;
    A.NumeroEleve = Eleve;
    A.DateDebut = Debut;
    A.DateFin = Fin;
    XiAjouterArticle(T.Table->Handle(), &A);
  }

  TBaseEssaiTrans Base;
  TOuverte<TNetService> S{Base};
  TOuverte<TNetClasse> C{Base};
  TOuverte<TNetGroupe> G{Base};
  TOuverte<TNetProfesseur> P{Base};
  TOuverte<TNetEleve> E{Base};
  TOuverte<TNetRelationClasseEleve> RC{Base};
  TOuverte<TNetRelationGroupeEleve> RG{Base};
  essai_trans::TAccesTablesEssai Acces{Base};
  double Premier = 0, Dernier = 0;
  Cardinal IdentRelation = 100;
};

// The group names of a student follow the class membership chosen over the
// range; on a date, only the groups holding that date.
TEST_F(ServicesDeLEleve, NomsDesGroupesSelonLaClasse) {
  TypeGroupe Gr;
  Gr.Ident = 3;
  Gr.Nom.SetValeur("Latin");
  const Cardinal Latin = Placer(G, Gr);
  Gr.Ident = 4;
  Gr.Nom.SetValeur("Grec");
  const Cardinal Grec = Placer(G, Gr);
  Gr.Ident = 5;
  Gr.Nom.SetValeur("Chorale");
  const Cardinal Chorale = Placer(G, Gr);
  const Cardinal Anne = Eleve(50, "ANNE"), Paul = Eleve(51, "PAUL");
  Membre<TypeRelationClasseEleve>(RC, Anne, 1, Premier, Premier + 99);
  Membre<TypeRelationClasseEleve>(RC, Anne, 2, Premier + 100, Dernier);
  Membre<TypeRelationGroupeEleve>(RG, Anne, Latin, Premier, Premier + 50);
  Membre<TypeRelationGroupeEleve>(RG, Anne, Grec, Premier + 120, Dernier);
  Membre<TypeRelationGroupeEleve>(RG, Anne, Chorale, Premier + 10, Dernier);
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  ASSERT_TRUE(XiAllerANumero(X, Anne));
  // Over the year the class ending last is the second one: its dates; the
  // groups by end, then by group.
  EXPECT_EQ(NomsGroupesEleveCourant(", ", Premier, Dernier), "Grec, Chorale");
  EXPECT_EQ(NomsGroupesEleveCourant(" / ", Premier, Premier + 20), "Latin / Chorale");
  EXPECT_EQ(NomsGroupesEleveCourantALaDate(", ", Premier + 5), "Latin");
  EXPECT_EQ(NomsGroupesEleveCourantALaDate(", ", Dernier + 5), "") << "no class that day";
  ASSERT_TRUE(XiAllerANumero(X, Paul));
  EXPECT_EQ(NomsGroupesEleveCourant(", ", Premier, Dernier), "");
}

TEST_F(ServicesDeLEleve, ServicesSuivisEtElevesDUnService) {
  TypeClasse Cl;
  Cl.Ident = 1;
  Cl.Nom.SetValeur("3A");
  const Cardinal A3 = Placer(C, Cl);
  Cl.Ident = 2;
  Cl.Nom.SetValeur("3B");
  const Cardinal B3 = Placer(C, Cl);
  TypeGroupe Gr;
  Gr.Ident = 3;
  Gr.Nom.SetValeur("Latin");
  const Cardinal Latin = Placer(G, Gr);
  TypeProfesseur Pr;
  Pr.Ident = 4;
  Pr.Nom.SetValeur("MARTIN");
  const Cardinal Martin = Placer(P, Pr);
  Pr.Ident = 5;
  Pr.Nom.SetValeur("DURAND");
  const Cardinal Durand = Placer(P, Pr);
  const Cardinal Maths = Service(10, 10, 7, A3, 0, Durand);
  const Cardinal LatinA = Service(20, 20, 8, A3, Latin, Martin);
  const Cardinal Regroupement = Service(30, 30, 9, 0, 0, 0);
  Service(31, 30, 9, B3, Latin, 0);  // its part: the Latin group in 3B
  const Cardinal Anne = Eleve(50, "ANNE"), Paul = Eleve(51, "PAUL"), Zoe = Eleve(52, "ZOE");
  Membre<TypeRelationClasseEleve>(RC, Anne, A3, Premier, Dernier);
  Membre<TypeRelationClasseEleve>(RC, Paul, A3, Premier, Dernier);
  Membre<TypeRelationClasseEleve>(RC, Zoe, B3, Premier, Dernier);
  Membre<TypeRelationGroupeEleve>(RG, Anne, Latin, Premier, Dernier);
  Membre<TypeRelationGroupeEleve>(RG, Zoe, Latin, Premier, Premier + 100);

  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  const auto Suit = [&](Cardinal Eleve, Cardinal Service, Cardinal Classe, double Debut, double Fin) {
    EXPECT_TRUE(XiAllerANumero(X, Eleve));
    return EleveCourantSuitService(Service, Classe, Debut, Fin);
  };
  EXPECT_TRUE(Suit(Anne, Maths, 0, Premier, Dernier));
  EXPECT_TRUE(Suit(Anne, LatinA, 0, Premier, Dernier));
  EXPECT_FALSE(Suit(Paul, LatinA, 0, Premier, Dernier)) << "not in the group";
  EXPECT_FALSE(Suit(Zoe, LatinA, 0, Premier, Dernier)) << "in the group, not in the class";
  EXPECT_TRUE(Suit(Zoe, LatinA, B3, Premier, Dernier)) << "the class given in place of the service's";
  EXPECT_TRUE(Suit(Zoe, Regroupement, 0, Premier, Dernier)) << "through the attached part";
  EXPECT_FALSE(Suit(Zoe, Regroupement, 0, Premier + 200, Dernier)) << "no longer in the group";
  EXPECT_FALSE(Suit(Anne, Regroupement, 0, Premier, Dernier));
  ASSERT_TRUE(XiAllerANumero(X, Anne));
  EXPECT_TRUE(EleveCourantSuitServiceALaDate(LatinA, 0, Premier + 10));

  std::vector<Cardinal> Liste;
  TypeDatePeriode Annee;
  Annee.DateDebut = Premier;
  Annee.DateFin = Dernier;
  TServicesEleve::ElevesDuService(LatinA, Annee, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Anne});
  TServicesEleve::ElevesDuService(Maths, Annee, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Anne, Paul}));
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), LatinA));
  std::vector<Cardinal> Vus;
  ParcourirElevesServiceCourant([&] {
    Vus.push_back(XiNumeroCourant(X));
    return false;
  }, Annee);
  EXPECT_EQ(Vus, std::vector<Cardinal>{Anne});
  EXPECT_EQ(XiNumeroCourant(X), Anne);

  Liste.clear();
  TServicesEleve::ServicesDeLEleve(Anne, Liste, Premier, Dernier);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Maths, LatinA}));
  EXPECT_TRUE(TServicesEleve::SuitMatiere(Anne, 8));
  EXPECT_FALSE(TServicesEleve::SuitMatiere(Paul, 8));
  Liste.clear();
  TServicesEleve::ServicesDeLaMatiere(7, Paul, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Maths});

  ASSERT_TRUE(XiAllerANumero(TNetProfesseur::Courant(), Martin));
  ASSERT_TRUE(XiAllerANumero(X, Anne));
  EXPECT_TRUE(EleveCourantAProfesseurCourant(Premier, Dernier));
  ASSERT_TRUE(XiAllerANumero(X, Paul));
  EXPECT_FALSE(EleveCourantAProfesseurCourant(Premier, Dernier));
  ASSERT_TRUE(XiAllerANumero(TNetProfesseur::Courant(), Durand));
  EXPECT_TRUE(EleveCourantAProfesseurCourantALaDate(Premier + 5));
}

}  // namespace scolarite_eleve_essai
}  // namespace
}  // namespace grd
