// The homework book seen from the courses (entries of a course, of a
// half-day, outside the course's weeks), the substitutes' roll calls handed
// to their normal courses, and the preparation of a timetable import.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "CoursEssai.h"
#include "engine/parametres/ParametresTmx.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/OperationsCours.h"
#include "tables/structure/RequetesCours.h"

namespace grd {
namespace {
namespace operations_cours_test {

using cours_essai::Semaines;

inline constexpr char NomAbsenceProfesseur[] = "ABSENCEPROFESSEUR";
using TNetAbsenceProfesseurEssai = classes_essai::TNetReferenceEssai<NomAbsenceProfesseur>;

class OperationsCours : public cours_essai::BaseCours {
 protected:
  void SetUp() override {
    BaseCours::SetUp();
    ReferencesDesFixtures();
    AbsencesProfesseurs.reset(TNetAbsenceProfesseurEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(AbsencesProfesseurs.get());
    AbsencesProfesseurs->CreerXi();
    Reference(AbsencesProfesseurs.get(), 1, "lundi");
    Reference(AbsencesProfesseurs.get(), 2, "mardi");
    GrilleAvant = TParamGrilleGRD::Grille(0);
    // 20 places a day of 30 minutes, the afternoon from place 10.
    TParamGrilleGRD::Definir(0, 30, 2, 10, 20, 6, 120, 140, 10);
  }
  void TearDown() override {
    DefinirPortsOperationsCours({});
    DefinirPortsCours({});
    const TypeGrilleTmx& G = GrilleAvant;
    TParamGrilleGRD::Definir(0, G.MPP, G.PPH, G.HPJ, G.PPJ, G.JPS, G.PPS, G.PPC, G.PDJ);
    BaseCours::TearDown();
  }
  Cardinal Creer(Cardinal Place, Cardinal Duree, const TypeDomaine& D, TypeStatutCours Statut = CoursNormal) {
    const Cardinal n = CreerCours(Classe2, 0, Place, D, Statut);
    TypeCours C;
    TCours::Lire(n, C);
    C.Duree = Duree;
    XiModifierArticle(TNetCours::Courant(), n, &C);
    return n;
  }
  void Appel(Cardinal n, const TypeDomaine& D) {
    TypeCours C;
    TCours::Lire(n, C);
    C.DomaineAppel = D;
    XiModifierArticle(TNetCours::Courant(), n, &C);
  }
  Cardinal Remplacer(Cardinal Normal, Cardinal Substitut, const TypeDomaine& D) {
    TypeRelationCoursSubstitut R;
    R.NumeroCoursNormal = Normal;
    R.NumeroCoursSubstitut = Substitut;
    R.Domaine = D;
    Cardinal n = 0;
    Substituts->CreerArticle(&R, n);
    EXPECT_NE(n, 0u);
    return n;
  }
  // The homework book: entries by course, moved by the service.
  void Cahiers() {
    TPortsOperationsCours P;
    P.ListeDuCours = [this](Cardinal c) {
      std::vector<Cardinal> L;
      for (auto& [e, cours] : CoursDuCahier)
        if (cours == c) L.push_back(e);
      return L;
    };
    P.DomaineRencontre = [this](Cardinal e, const TypeDomaine& D) {
      return DomainesSeRencontrent(SemainesCahier[e], D);
    };
    P.ModifierCours = [this](Cardinal e, Cardinal c) {
      Journal.push_back("cahier " + std::to_string(e) + " -> " + std::to_string(c));
      return CoursDuCahier[e] = c, true;
    };
    P.SupprimerAbsencesProfesseur = [this](const std::vector<Cardinal>& L) {
      return Journal.push_back("absences " + std::to_string(L.size())), true;
    };
    DefinirPortsOperationsCours(P);
  }
  // The course service writing into the table, and noting what it does.
  void ServiceCours() {
    TPortsCours P;
    P.ModifierDomaine = [this](Cardinal n, const TypeDomaine& D) {
      Journal.push_back("domaine " + std::to_string(n));
      TypeCours C;
      TCours::Lire(n, C);
      C.DomaineCours = D;
      return XiModifierArticle(TNetCours::Courant(), n, &C);
    };
    P.ModifierDomaineAppel = [this](Cardinal n, const TypeDomaine& D) {
      Journal.push_back("appel " + std::to_string(n));
      TypeCours C;
      TCours::Lire(n, C);
      C.DomaineAppel = D;
      return XiModifierArticle(TNetCours::Courant(), n, &C);
    };
    DefinirPortsCours(P);
    TPortsCours R = PortsCours();
    R.Supprimer = [this](Cardinal n) {
      Journal.push_back("supprimer " + std::to_string(n));
      return XiSupprimerArticle(TNetCours::Courant(), n);
    };
    R.ModifierPlaceEtDuree = [this](Cardinal n, Cardinal, Cardinal) {
      return Journal.push_back("place " + std::to_string(n)), true;
    };
    DefinirPortsCours(R);
  }

  std::vector<std::string> ImporterSurUnCours(bool Conserver, bool Garder) {
    TypeDomaine DesLa5;
    for (int w = 5; w <= 52; ++w) DesLa5.Inclure(w);
    const Cardinal Normal = Creer(1, 1, Semaines({2, 6}));
    const Cardinal Substitut = Creer(2, 1, Semaines({2}), CoursRemplacement);
    EXPECT_EQ(Normal, 1u);
    EXPECT_EQ(Substitut, 2u);
    Appel(Substitut, Semaines({2}));
    Remplacer(Normal, Substitut, Semaines({2}));
    CoursDuCahier = {{600, Substitut}};
    Cahiers();
    ServiceCours();
    // The grid unchanged: no course moves.
    PreparerImportEmploiDuTemps(Conserver, Garder, DesLa5, 30, 20, DateDePlace(PlaceAnnee(0, 5)));
    TypeDomaine D;
    DomaineDuCours(Normal, D);
    EXPECT_TRUE(DomainesEgaux(D, Semaines({2})));
    return Journal;
  }

  std::map<Cardinal, Cardinal> CoursDuCahier;
  std::map<Cardinal, TypeDomaine> SemainesCahier;
  Cardinal SansSemaine = 0;
  Possede<TNetAbsenceProfesseurEssai> AbsencesProfesseurs;
  std::vector<std::string> Journal;
  TypeGrilleTmx GrilleAvant;
};

TEST_F(OperationsCours, CahiersDuCours) {
  const Cardinal Avec = Creer(1, 1, Semaines({5}));
  const Cardinal Sans = Creer(2, 1, Semaines({5}));
  std::vector<Cardinal> L{9};
  ListeCahiersDeTexteDuCours(Avec, L);
  EXPECT_TRUE(L.empty());  // no homework book: no entry
  CoursDuCahier = {{500, Avec}, {501, Avec}};
  Cahiers();
  ListeCahiersDeTexteDuCours(Avec, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{500, 501}));
  EXPECT_TRUE(CoursAvecCahierDeTexte(Avec));
  EXPECT_FALSE(CoursAvecCahierDeTexte(Sans));
  EXPECT_FALSE(CoursAvecCahierDeTexte(999));
  EXPECT_TRUE(UnCoursAvecCahierDeTexte({Sans, Avec}));
  EXPECT_FALSE(UnCoursAvecCahierDeTexte({Sans}));
}

// Wednesday (working day 2) afternoon: week places 50 to 59.
TEST_F(OperationsCours, CoursEtCahierSurDemiJournee) {
  const Cardinal Avant = Creer(48, 2, Semaines({5}));  // ends at 50: morning only
  const Cardinal Sans = Creer(49, 2, Semaines({5}));   // meets 50
  Cahiers();
  struct Cas {
    const char* Quoi;
    std::map<Cardinal, Cardinal> Entrees;
    Integer DemiJournee;
    bool Attendu, AttenduCahier;
  };
  const Cardinal Avec = Creer(55, 1, Semaines({5}));
  const Cas Liste[] = {
      {"un cours avec cahier", {{500, Avec}}, 1, true, true},
      {"cahier sur un cours du matin", {{500, Avant}}, 1, true, false},
      {"le matin", {{500, Avant}}, 0, true, true},
      {"sans cahier", {}, 1, true, false},
  };
  for (const Cas& c : Liste) {
    CoursDuCahier = c.Entrees;
    bool AvecCahier = !c.AttenduCahier;
    EXPECT_EQ(CoursEtCahierSurDemiJournee(2, c.DemiJournee, AvecCahier), c.Attendu) << c.Quoi;
    EXPECT_EQ(AvecCahier, c.AttenduCahier) << c.Quoi;
  }
  XiSupprimerArticle(TNetCours::Courant(), Sans);
  XiSupprimerArticle(TNetCours::Courant(), Avec);
  bool AvecCahier = true;
  EXPECT_FALSE(CoursEtCahierSurDemiJournee(2, 1, AvecCahier));
  EXPECT_FALSE(AvecCahier);
}

TEST_F(OperationsCours, ReporterAppelsSubstituts) {
  const Cardinal Normal = Creer(1, 1, Semaines({2, 3, 4}));
  const Cardinal S1 = Creer(2, 1, Semaines({3}), CoursRemplacement);
  const Cardinal S2 = Creer(3, 1, Semaines({2}), CoursRemplacement);
  const Cardinal Perm = Creer(4, 1, Semaines({4}), CoursPermanence);
  const Cardinal S3 = Creer(5, 1, Semaines({4}), CoursRemplacement);
  Appel(Normal, Semaines({2}));
  Appel(S1, Semaines({3}));
  Appel(S2, Semaines({2}));
  Appel(S3, Semaines({4}));
  Remplacer(Normal, S1, Semaines({3}));
  Remplacer(Normal, S2, Semaines({2}));
  Remplacer(Perm, S3, Semaines({4}));  // not a normal course: left alone
  CoursDuCahier = {{600, S1}, {601, S3}};
  Cahiers();
  ServiceCours();
  ReporterAppelsSubstituts();
  // The second substitute adds no week: nothing more is stored.
  EXPECT_EQ(Journal, (std::vector<std::string>{"cahier 600 -> " + std::to_string(Normal),
                                               "appel " + std::to_string(Normal)}));
  TypeDomaine D;
  DomaineAppelDuCours(Normal, D);
  EXPECT_TRUE(DomainesEgaux(D, Semaines({2, 3})));
  // A service that fails (an exception included) leaves the courses and
  // the walk goes on.
  TPortsCours P;
  P.ModifierDomaineAppel = [](Cardinal, const TypeDomaine&) -> bool { throw std::runtime_error("refus"); };
  DefinirPortsCours(P);
  Appel(S2, Semaines({7}));
  EXPECT_NO_THROW(ReporterAppelsSubstituts());
  DomaineAppelDuCours(Normal, D);
  EXPECT_TRUE(DomainesEgaux(D, Semaines({2, 3})));
}

TEST_F(OperationsCours, CahiersHorsDomaine) {
  SansSemaine = Creer(1, 1, TypeDomaine{});
  const Cardinal Cours5 = Creer(2, 1, Semaines({5}));
  CoursDuCahier = {{700, SansSemaine}, {701, Cours5}, {702, Cours5}, {703, Cours5}};
  SemainesCahier = {{700, Semaines({5})}, {701, Semaines({5})}, {702, Semaines({5, 6})}, {703, Semaines({6})}};
  Cahiers();
  std::vector<Cardinal> L;
  CahiersHorsDomaine(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{700, 703}));
  // Without the homework book's week test only the course without a week
  // reports its entries.
  TPortsOperationsCours P;
  P.ListeDuCours = [this](Cardinal c) {
    return c == SansSemaine ? std::vector<Cardinal>{700} : std::vector<Cardinal>{703};
  };
  DefinirPortsOperationsCours(P);
  L.clear();
  CahiersHorsDomaine(L);
  EXPECT_EQ(L, std::vector<Cardinal>{700});
}

// One import on a normal course (weeks 2 and 6) replaced in week 2 by a
// substitute holding a homework entry and a roll call; weeks from 5 on
// taken off. The calls made, in order.
TEST_F(OperationsCours, PreparerImportEnConservant) {
  EXPECT_EQ(ImporterSurUnCours(true, false),
            (std::vector<std::string>{"cahier 600 -> 1", "appel 1", "supprimer 2", "domaine 1", "absences 2"}));
}

TEST_F(OperationsCours, PreparerImportEnGardantLesRemplacements) {
  EXPECT_EQ(ImporterSurUnCours(true, true), std::vector<std::string>{"domaine 1"});
}

TEST_F(OperationsCours, PreparerImportSansConserver) {
  EXPECT_EQ(ImporterSurUnCours(false, false), std::vector<std::string>{"domaine 1"});
}

// A changed grid moves the courses before the weeks are taken off.
TEST_F(OperationsCours, PreparerImportGrilleChangee) {
  Creer(1, 1, Semaines({2}));
  ServiceCours();
  PreparerImportEmploiDuTemps(false, false, TypeDomaine{}, 60, 10, DateDePlace(PlaceAnnee(0, 5)));
  EXPECT_EQ(Journal, std::vector<std::string>{"place 1"});
}

}  // namespace operations_cours_test
}  // namespace
}  // namespace grd
