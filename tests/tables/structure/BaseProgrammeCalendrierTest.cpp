// The calendar tables in the program's base (index 0, the one whose tables
// get their built-in articles): made by the base in place of
// raw items, the default periods created with a new base, and a base
// holding holidays and periods written, read and written again to the
// same bytes.
#include <gtest/gtest.h>

#include "HorlogeFactice.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/parametres/CarteIdentite.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/InformationBase.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Periode.h"
#include "values/PortsApplication.h"
#include "values/PortsCalendrier.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace base_programme_calendrier {

std::string Octets(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

class BaseProgrammeCalendrier : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_calendrier_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirHorloge(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

// Every write dates the base's last change: the clock is held still so
// that the second write stores the same date as the first.
TEST_F(BaseProgrammeCalendrier, EcritureLectureEcritureALOctetPres) {
  THorlogeFactice Horloge{EncoderDateHeure(2010, 10, 15, 12, 0, 0, 0)};
  DefinirHorloge(&Horloge);
  const std::string Nom = Dossier + "/annee.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    auto* Feries = dynamic_cast<TNetJourFerie*>(Base->TableParNom("JOURFERIE"));
    auto* Periodes = dynamic_cast<TNetPeriode*>(Base->TableParNom("PERIODE"));
    ASSERT_NE(Feries, nullptr);
    ASSERT_NE(Periodes, nullptr);
    EXPECT_EQ(Periodes->NombreArticles(), 9);  // the default periods
    DefinirIndexBaseCourante(0);
    TypePeriode Stage;
    Stage.Libelle.SetValeur("Stage");
    Stage.Modifiable = 1;
    Stage.DateDebut = EncoderDate(2011, 1, 3);
    Stage.DateFin = EncoderDate(2011, 1, 28);
    Cardinal n = 0;
    ASSERT_EQ(Periodes->CreerArticle(&Stage, n), nullptr);
    for (const auto& [Debut, Fin, Libelle] :
         {std::tuple{EncoderDate(2010, 10, 23), EncoderDate(2010, 11, 3), "Toussaint"},
          std::tuple{EncoderDate(2010, 12, 18), EncoderDate(2011, 1, 2), "Noël"}}) {
      TypeJourFerie H;
      H.DateDebut = Debut;
      H.DateFin = Fin;
      H.Libelle.SetValeur(Libelle);
      ASSERT_EQ(Feries->CreerArticle(&H, n), nullptr);
    }
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  const std::string Ecrit = Octets(Nom);
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    DefinirIndexBaseCourante(0);
    EXPECT_EQ(TNetJourFerie::Nombre(), 2);
    EXPECT_EQ(TNetPeriode::Nombre(), 10);
    EXPECT_TRUE(EstJourFerie(EncoderDate(2010, 12, 25)));
    TypePeriode P;
    ASSERT_TRUE(TPeriode::Lire(10, P));
    EXPECT_EQ(P.Libelle.GetValeur(), "Stage");
    EXPECT_EQ(P.DateFin, EncoderDate(2011, 1, 28));
    EXPECT_EQ(TPeriode::Libelle(1), "Trimestre 1");
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  EXPECT_EQ(Octets(Nom), Ecrit);
}

// The calendar reads the base's own sections: the first weekday and the
// week flags of "TMX"; a year longer than 52 weeks is shortened in "TPS".
// The base's construction date is the date of its oldest operation (the
// first article of the base-information table's key 2), whatever order the
// operations were recorded in; the identity card takes it, 0 without any.
TEST_F(BaseProgrammeCalendrier, DateDeConstructionDeLaCarteDIdentite) {
  const std::string Nom = Dossier + "/carte.grd";
  auto Base = NouvelleBase();
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  auto* Table = dynamic_cast<TNetInformationBase*>(Base->TableParNom("INFORMATIONBASE"));
  ASSERT_NE(Table, nullptr);
  auto DateDeLaCarte = [&] {
    TGrdCarteIdentiteBase Carte;
    RemplirCarteIdentiteBase(Carte, *Base);
    return Carte.DateConstruction;
  };
  double Attendue = 0;
  // What the creation recorded, if anything.
  for (Cardinal p = 1; p <= static_cast<Cardinal>(Table->NombreArticles()); ++p) {
    TypeInformationBase I;
    ASSERT_TRUE(XiLireArticle(Table->Handle(), XiNumeroALaPosition(Table->Handle(), p, 0), &I));
    if (Attendue == 0 || I.Date < Attendue) Attendue = I.Date;
  }
  EXPECT_EQ(DateDeLaCarte(), Attendue);
  for (double Date : {45000.75, 40000.25, 42000.5}) {
    TypeInformationBase I;
    I.Code.SetValeur("ESSAI");
    I.Date = Date;
    if (Attendue == 0 || Date < Attendue) Attendue = Date;
    Cardinal n = 0;
    ASSERT_EQ(Table->CreerArticle(&I, n), nullptr);
    EXPECT_EQ(DateDeLaCarte(), Attendue) << Date;
    EXPECT_EQ(Base->ValeurInformationBase(), Attendue);
  }
  // The table's cursor stays where it was.
  XiAllerANumero(Table->Handle(), 2);
  DateDeLaCarte();
  EXPECT_EQ(XiNumeroCourant(Table->Handle()), 2u);
}

TEST_F(BaseProgrammeCalendrier, CalendrierDesSectionsDeLaBase) {
  const std::string Nom = Dossier + "/sections.grd";
  auto Base = NouvelleBase();
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  const TFournisseurBases Ancien = FournisseurBases();
  DefinirFournisseurBases([&Base](Integer i) -> IPortBase* { return i == 0 ? Base.get() : nullptr; });
  DefinirIndexBaseCourante(0);
  auto* Tps = SectionParametresDe<TParametresTemps>(*Base, "TPS");
  auto* Tmx = SectionParametresDe<TParametresTmx>(*Base, "TMX");
  ASSERT_NE(Tps, nullptr);
  ASSERT_NE(Tmx, nullptr);
  Tps->ModifierPremiereDate(EncoderDate(2010, 9, 1));
  Tps->ModifierDerniereDate(EncoderDate(2011, 8, 30));
  Tmx->ModifierPremierJourDeLaSemaine(2);
  CalculerPremierJourCalendrier(0);
  EXPECT_EQ(PremierJourCalendrier(0), EncoderDate(2010, 8, 30));
  EXPECT_EQ(Tps->DerniereDate(), EncoderDate(2011, 8, 28));
  EXPECT_EQ(TTempsGRD::DerniereDate(0), EncoderDate(2011, 8, 28));
  Tmx->ModifierPremierJourDeLaSemaine(1);  // Sunday
  CalculerPremierJourCalendrier(0);
  EXPECT_EQ(PremierJourCalendrier(0), EncoderDate(2010, 8, 29));
  TParametresTmx::TTablePeriode Semaines{};
  Semaines[1] = true;  // week 2 only
  Tmx->ModifierTablePeriode(Semaines);
  EXPECT_FALSE(IndicateurSemaineTmx(0, 1));
  EXPECT_TRUE(IndicateurSemaineTmx(0, 2));
  DefinirFournisseurBases(Ancien);
  EXPECT_TRUE(IndicateurSemaineTmx(0, 1));  // no base: the section's defaults
}

}  // namespace base_programme_calendrier
}  // namespace
}  // namespace grd
