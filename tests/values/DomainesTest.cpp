#include "values/Domaines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "framework/Traceur.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"
#include "PortsCalendrierFactices.h"
#include "values/Traduction.h"
#include "PortsValeursFactices.h"

namespace grd {
namespace {

using M = TMethodesDomaine;

TypeDomaine DomaineDomaines(std::initializer_list<int> Semaines) {
  TypeDomaine d;
  for (int s : Semaines) d.Inclure(s);
  return d;
}
TypeDomaine Plage(int De, int A) {
  TypeDomaine d;
  for (int s = De; s <= A; ++s) d.Inclure(s);
  return d;
}
std::string Texte(const TypeDomaine& d) { return TMethodesCalendrier::IntervallesEnTexte(d); }
TypeEnsembleMois Mois(std::initializer_list<int> Rangs) {
  TypeEnsembleMois s = 0;
  for (int r : Rangs) s = static_cast<TypeEnsembleMois>(s | (1u << r));
  return s;
}
std::string OctetsDomaines(std::initializer_list<int> Liste) {
  std::string r;
  for (int o : Liste) r += static_cast<char>(o);
  return r;
}

const TDateTime Debut2010 = EncoderDate(2010, 8, 30);  // Monday of week 1

TEST(Domaines, ElementsEtRangs) {
  const TypeDomaine d = DomaineDomaines({3, 5, 53});
  EXPECT_EQ(M::PremierElement(d), 3);
  EXPECT_EQ(M::DernierElement(d), 5);  // week 53 is past the meaningful weeks
  EXPECT_EQ(M::NombreElements(d), 3);
  EXPECT_EQ(M::ElementDeRang(d, 1), 3);
  EXPECT_EQ(M::ElementDeRang(d, 3), 53);
  EXPECT_EQ(M::ElementDeRang(d, 4), 0);
  EXPECT_EQ(M::ElementDeRang(d, 0), 0);
  EXPECT_EQ(M::RangDeSemaine(d, 5), 2);  // present: 3 and 5
  EXPECT_EQ(M::RangDeSemaine(d, 4), 3);  // absent: 1, 2 and 4
  EXPECT_EQ(M::RangDeSemaine(d, 60), 57);

  const TypeDomaine Haut = DomaineDomaines({54});
  EXPECT_EQ(M::PremierElement(Haut), 54);
  EXPECT_EQ(M::DernierElement(Haut), 0);
  EXPECT_TRUE(M::EstVide(Haut));
  EXPECT_EQ(M::PremierElement(M::Vide()), 0);
  EXPECT_EQ(M::NombreElements(M::Vide()), 0);

  EXPECT_EQ(M::PremierMois(Mois({2, 13})), 2);
  EXPECT_EQ(M::DernierMois(Mois({2, 13})), 13);
  EXPECT_EQ(M::PremierMois(Mois({0, 14})), 0);  // outside the ranks
  EXPECT_EQ(M::DernierMois(0), 0);
}

TEST(Domaines, ComparaisonSurLesSemaines1A52) {
  EXPECT_EQ(M::Comparer(DomaineDomaines({1}), DomaineDomaines({2})), -1);
  EXPECT_EQ(M::Comparer(DomaineDomaines({2}), DomaineDomaines({1})), 1);
  EXPECT_EQ(M::Comparer(DomaineDomaines({2}), DomaineDomaines({1}), 1), -1);
  EXPECT_EQ(M::Comparer(DomaineDomaines({0, 7, 53, 55}), DomaineDomaines({7, 54})), 0);
}

TEST(Domaines, DomaineEntreDates) {
  const TDateTime Semaine3 = Debut2010 + 14, Semaine5 = Debut2010 + 34;
  EXPECT_EQ(Texte(M::DomaineEntreDates(Debut2010, Semaine5, Semaine3)), "[3..5]");
  EXPECT_EQ(Texte(M::DomaineEntreDates(Debut2010, Semaine3, Semaine3 + 0.5)), "[3]");
  EXPECT_EQ(Texte(M::DomaineEntreDates(Debut2010, Debut2010 - 1, Semaine3)), "[]");
  EXPECT_EQ(Texte(M::DomaineEntreDates(Debut2010, Semaine3, Debut2010 + 7 * 52)), "[]");
}

TEST(Domaines, MoisEtSemaines) {
  // August 2010 (rank 1) only touches week 1, which belongs to September.
  struct Cas { TypeDomaine D; TypeEnsembleMois ParSemaines, ParMois; };
  for (const Cas& c : {Cas{Plage(1, 52), Mois({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
                           Mois({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})},
                       Cas{Plage(1, 5), Mois({2}), Mois({1, 2})}, Cas{Plage(5, 9), Mois({3}), Mois({3})},
                       Cas{Plage(6, 9), Mois({3}), 0}, Cas{M::Vide(), 0, 0}}) {
    EXPECT_EQ(M::MoisDuDomaine(c.D, true, Debut2010), c.ParSemaines) << Texte(c.D);
    EXPECT_EQ(M::MoisDuDomaine(c.D, false, Debut2010), c.ParMois) << Texte(c.D);
  }
  EXPECT_EQ(Texte(M::DomaineDesMois(Mois({1, 2}), Debut2010)), "[1..5]");
  EXPECT_EQ(Texte(M::DomaineDesMois(Mois({3, 13}), Debut2010)), "[5..9,49..52]");
  EXPECT_EQ(Texte(M::DomaineDesMois(0, Debut2010)), "[]");
}

TEST(Domaines, AppliquerAlternance) {
  struct Cas { TypeDomaine D; bool Ajouter, Premieres; Integer Periode, Nombre; const char* Apres; Integer Reponse; };
  for (const Cas& c : {
           Cas{Plage(1, 6), false, false, 2, 1, "[1,3,5]", 1},  // ends on a full period
           Cas{Plage(1, 5), false, false, 2, 1, "[1,3,5]", 0},
           Cas{DomaineDomaines({1, 9}), true, true, 3, 2, "[1,4,7,9]", 1},
           Cas{DomaineDomaines({2, 8}), true, false, 4, 2, "[2,4..5,8]", 0},
           Cas{DomaineDomaines({53}), true, false, 1, 1, "[53]", 0},  // last week before the first: unchanged
           Cas{Plage(1, 6), false, false, 0, 1, "[1..6]", 0},  // no period
       }) {
    TypeDomaine d = c.D;
    EXPECT_EQ(M::AppliquerAlternance(c.Ajouter, c.Premieres, d, c.Periode, c.Nombre), c.Reponse) << c.Apres;
    EXPECT_EQ(Texte(d), c.Apres);
  }
}

TEST(Domaines, DomaineEnTexte) {
  // Week 3 starts Monday 13 September 2010; week 17 Monday 20 December.
  struct Cas { TypeDomaine D; Integer DecalageDebut, DecalageFin; const char* Modele; const char* Texte; };
  for (const Cas& c : {
           Cas{M::Vide(), 0, 0, "DuAuDDMM", "?"},
           Cas{DomaineDomaines({3}), 0, 0, "DuAuJJJJDDMMMMYYYY", "le lundi 13 septembre 2010"},
           Cas{Plage(3, 5), 0, 4, "DuAuJJJJDDMMMMYYYY", "du lundi 13 septembre au vendredi 01 octobre 2010"},
           Cas{Plage(3, 4), 0, 4, "  duaudDMMMMYYYY ", "du 13 au 24 septembre 2010"},
           Cas{DomaineDomaines({3}), 0, 4, "DuAuDDMMMM", "du 13 septembre au 17 septembre"},
           Cas{DomaineDomaines({3, 5}), 0, 0, "EntreLeDDMMYYYY", "entre le 13/09/2010 et le 27/09/2010"},
           Cas{DomaineDomaines({3}), 2, 2, "EntreLeDDMM", "le 15/09"},
           Cas{Plage(3, 4), 0, 4, "TiretDDMMMMYYYY", "13 septembre 2010 - 24 septembre 2010"},
           Cas{Plage(17, 19), 0, 4, "DuAuDDMMFYY", "du 20/12/10 au 07/01/11"},
           Cas{Plage(3, 4), 0, 4, "DuAuDDMMFYY", "du 13/09 au 24/09"},
           Cas{Plage(3, 4), 0, 4, "AuDDMM", "13/09 au 24/09"},
           Cas{DomaineDomaines({3}), 0, 0, "AuDDMM", "13/09"},
       }) {
    std::string t;
    M::DomaineEnTexte(c.D, c.DecalageDebut, t, c.Modele, c.DecalageFin, Debut2010);
    EXPECT_EQ(t, c.Texte) << c.Modele;
  }
}

TEST(Domaines, Trace) {
  Possede<TTraceurTexte> Traceur{Creer<TTraceurTexte>()};
  EXPECT_EQ(M::VersTexteFormate(DomaineDomaines({1, 2, 3, 5}), Traceur.get()), "TypeDomaine\r\n  Valeur = [1..3,5]\r\n");
  EXPECT_EQ(Traceur->GetNiveau(), 0);
}

struct ParametreDomaine : ::testing::Test {
  void SetUp() override { InitialiserModuleDomaines(); }
  TMemoryStream Flux;
  IPtr<IBinaryFormatter> Formatter{Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false)};
};

TEST_F(ParametreDomaine, FormeBinaire) {
  Possede<TParametreDomaine> p(Creer<TParametreDomaine>(std::string("D"), false));
  p->SetValeur(DomaineDomaines({1, 52}));
  Formatter->EcrireObjet(p.get(), nullptr);
  const std::string Nom = "TPARAMETREDOMAINE";
  EXPECT_EQ(Flux.Octets(), OctetsDomaines({17, 0, 0, 0}) + Nom + OctetsDomaines({0, 1, 0, 0, 0}) + "D" +
                               OctetsDomaines({0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0, 0, 0x10, 0}));

  // Read back by name; an eighth byte that is not 0 is dropped.
  std::string Lu = Flux.Octets();
  Lu.back() = static_cast<char>(0xFF);
  Flux.Octets() = Lu;
  Flux.SetPosition(0);
  Possede<TParametreDomaine> q(LireObjetDe<TParametreDomaine>(*Formatter, nullptr));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Texte(q->GetValeur()), "[1,52]");
  EXPECT_EQ(q->GetValeur().VersEntier(), 0x0010000000000002ull);

  void* Adresse = nullptr;
  ASSERT_TRUE(q->AdresseValeur(Adresse));
  static_cast<TypeDomaine*>(Adresse)->Inclure(2);
  EXPECT_EQ(Texte(q->GetValeur()), "[1..2,52]");
}

TEST_F(ParametreDomaine, EnregistreSonType) {
  IPtr<IMetaInfo> Type, Classe;
  TSingletonMetaInfo::MetaInfoNom("typedomaine", Type);
  TSingletonMetaInfo::MetaInfoNom("TParametreDomaine", Classe);
  EXPECT_TRUE(Type);
  EXPECT_TRUE(Classe);
  IPtr<IMetaInfo> Attendu;
  M::MetaInfo(Attendu);
  EXPECT_TRUE(Type == Attendu);
}

// ---- The school year of the current base

class THorlogeDomaines : public IHorloge {
 public:
  TDateTime Maintenant() override { return Instant; }
  UInt64 NombreTicks() override { return 0; }
  TDateTime Instant = 0;
};

struct AnneeScolaire : ::testing::Test {
  void SetUp() override {
    Services.LundiParBase[0] = Debut2010;
    DefinirServicesCalendrier(&Services);
    DefinirSemainesTmx(&Semaines);
    DefinirHorloge(&Horloge);
    AncienneBase = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    DefinirAnnee(EncoderDate(2010, 9, 1), EncoderDate(2011, 7, 5));
  }
  void TearDown() override {
    DefinirServicesCalendrier(nullptr);
    DefinirSemainesTmx(nullptr);
    DefinirHorloge(nullptr);
    DefinirIndexBaseCourante(AncienneBase);
    TTempsGRD::MettreAJour(0, {});
  }
  static void DefinirAnnee(TDateTime Premiere, TDateTime Derniere) {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = Premiere;
    e.DerniereDate = Derniere;
    TTempsGRD::MettreAJour(0, e);
  }
  TServicesCalendrierFactice Services;
  TSemainesTmxFactice Semaines;
  THorlogeDomaines Horloge;
  Integer AncienneBase = 0;
};

TEST_F(AnneeScolaire, SemaineCourante) {
  struct Cas { int Annee, Mois, Jour, Semaine; };
  for (const Cas& c : {Cas{2010, 8, 15, 1}, Cas{2010, 9, 1, 1}, Cas{2010, 9, 13, 3}, Cas{2010, 9, 19, 3},
                       Cas{2011, 7, 5, 45}, Cas{2011, 8, 20, 45}}) {
    Horloge.Instant = EncoderDate(c.Annee, c.Mois, c.Jour) + 0.75;
    EXPECT_EQ(Texte(DomaineSemaineCourante(0)), "[" + std::to_string(c.Semaine) + "]") << c.Mois << "/" << c.Jour;
  }
  // A year longer than 52 weeks keeps its last week at 52.
  DefinirAnnee(EncoderDate(2010, 9, 1), EncoderDate(2011, 9, 30));
  Horloge.Instant = EncoderDate(2011, 10, 3);
  EXPECT_EQ(Texte(DomaineSemaineCourante(0)), "[52]");
}

TEST_F(AnneeScolaire, LibelleSemaine) {
  const std::string Attendu = TraduireCle("EcnAbsenceEleveSemaine") + " 3 (" + TraduireCle("EcnAbsenceEleveDu") +
                              " 13/09/2010 " + TraduireCle("EcnAbsenceEleveAu") + " ";
  EXPECT_EQ(LibelleSemaineNumero(3), Attendu + "17/09/2010)");
  Services.JoursOuvres[5] = true;  // Saturday
  EXPECT_EQ(LibelleSemaineNumero(3), Attendu + "18/09/2010)");
}

TEST_F(AnneeScolaire, NatureDomaine) {
  // By default the odd weeks have their flag.
  struct Cas { TypeDomaine D; Integer Nature; };
  for (const Cas& c : {Cas{DomaineDomaines({1, 3, 51}), 0}, Cas{DomaineDomaines({2, 52}), 1}, Cas{DomaineDomaines({1, 2}), 2},
                       Cas{M::Vide(), 3}, Cas{DomaineDomaines({0, 53}), 3}})
    EXPECT_EQ(NatureDomaine(c.D), c.Nature) << Texte(c.D);
  Semaines.ParBase[0] = {};
  EXPECT_EQ(NatureDomaine(DomaineDomaines({1, 3})), 1);
}

TEST_F(AnneeScolaire, DatesDuDomaine) {
  struct Cas { TypeDomaine D; TDateTime Debut, Fin; };
  for (const Cas& c : {Cas{Plage(1, 3), EncoderDate(2010, 9, 1), EncoderDate(2010, 9, 19)},
                       Cas{DomaineDomaines({4, 6}), EncoderDate(2010, 9, 20), EncoderDate(2010, 10, 10)},
                       Cas{Plage(45, 46), EncoderDate(2011, 7, 4), EncoderDate(2011, 7, 5)},
                       Cas{DomaineDomaines({53}), EncoderDate(2011, 7, 5), EncoderDate(2011, 7, 5)}}) {
    TDateTime Debut = 0, Fin = 0;
    DatesDuDomaine(0, c.D, Debut, Fin);
    EXPECT_EQ(Debut, c.Debut) << Texte(c.D);
    EXPECT_EQ(Fin, c.Fin) << Texte(c.D);
  }
}

TEST_F(AnneeScolaire, DomaineDesDates) {
  TypeDomaine d = DomaineDomaines({40});
  DomaineDesDates(EncoderDate(2010, 9, 8), EncoderDate(2010, 9, 20), d);
  EXPECT_EQ(Texte(d), "[2..4]");
  DomaineDesDates(EncoderDate(2010, 8, 1), EncoderDate(2010, 9, 1), d);
  EXPECT_EQ(Texte(d), "[1]");
  DomaineDesDates(EncoderDate(2011, 8, 1), EncoderDate(2011, 12, 1), d);
  EXPECT_EQ(Texte(d), "[49..52]");
  DomaineDesDates(EncoderDate(2010, 9, 20), EncoderDate(2010, 9, 8), d);
  EXPECT_EQ(Texte(d), "[]");
}

TEST_F(AnneeScolaire, ParametrerObjetDomaine) {
  TObjetDomaineFactice Objet;
  ParametrerObjetDomaine(Objet);
  EXPECT_EQ(Objet.ModeEdition, meDomaineCommeListe);
  EXPECT_EQ(Objet.PremierJour, "30/08/2010");
  EXPECT_EQ(Objet.NombreSemaines, 45);
  DefinirAnnee(EncoderDate(2010, 9, 1), EncoderDate(2011, 9, 30));
  ParametrerObjetDomaine(Objet);
  EXPECT_EQ(Objet.NombreSemaines, 52);
}

}  // namespace
}  // namespace grd
