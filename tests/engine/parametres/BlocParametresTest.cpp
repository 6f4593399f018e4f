// The stored parameter block against the bytes of an independent generator
// (tools/fixtures/parametres.py): a new base's block, a block where every
// field differs from its default, the earlier blocks of versions 8 to 10 and
// what they become once written back; the version verdicts; a shifted block.
#include <gtest/gtest.h>

#include "BaseParametresEssai.h"
#include "engine/ResultatsBase.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresDifferes.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

using namespace essai_parametres;

class BlocParametresTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleParametresBase(); }
  void TearDown() override {
    if (Base) Base->Free();
    FinaliserModuleParametresBase();
    TSingletonRamasseMiettes::Collecter();
  }
  TBaseParametresEssai& NouvelleBase() {
    Base = Creer<TBaseParametresEssai>();
    DefautsAu15Octobre2010(*Base);
    return *Base;
  }
  TBaseParametresEssai* Base = nullptr;
};

// Bytes are compared as hexadecimal text, so that a failure shows where.
std::string Hexa(const std::string& S) {
  static const char* Chiffres = "0123456789abcdef";
  std::string R;
  for (unsigned char c : S) {
    R += Chiffres[c >> 4];
    R += Chiffres[c & 15];
  }
  return R;
}

TEST_F(BlocParametresTest, BaseNeuveEcritLeBlocDuGenerateur) {
  EXPECT_EQ(Hexa(BlocEcrit(NouvelleBase())), Hexa(Fixture("P1_defaut")));
}

TEST_F(BlocParametresTest, ChaqueChampRelEtRecritALIdentique) {
  TBaseParametresEssai& B = NouvelleBase();
  const std::string Octets = Fixture("P2_valeurs");
  LireBloc(B, Octets);
  EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Octets));
  // A few values read, one per section and kind.
  EXPECT_EQ(B.Section<TParametresConfiguration>(CodeConfiguration).DeconnexionAutomatique().DelaiDeconnexionAutomatique,
            900u);
  EXPECT_EQ(B.Section<TParametresTmx>(CodeTmx).Grille().PPJ, 6u);
  EXPECT_EQ(B.Section<TParametresTmx>(CodeTmx).ParametresLectureAuto().RepertoireDeLecture, "/srv/écoles/");
  EXPECT_EQ(B.Section<TParametresTemps>(CodeTemps).AnneeScolaire(), "2009-2010");
  TypeChaineCourte5 L;
  B.Section<TParametresLibelleHeure>(CodeLibelleHeure).LibelleHeure(1, 2, L);
  EXPECT_EQ(L.GetValeur(), "Midi");
  EXPECT_EQ(B.Section<TParametresAbsence>(CodeAbsence).ModelesMotifInconnu().SMSTypeRetardDeMotifInconnu, 6u);
  EXPECT_EQ(B.Section<TParametresBrevet>(CodeBrevet).SeuilAffectationMaitrise(Aff_Auto_Avis), 0x7000u);
  EXPECT_EQ(B.Section<TParametresExport>(CodeExport).OptionExportMMNonCalculees(), ExportSouple);
  EXPECT_EQ(B.Section<TParametresNotation>(CodeNotation).NotationParDefaut(), Multiple);
  EXPECT_EQ(B.Section<TParametresImpression>(CodeImpression).Bulletin().OptionsSousService, 0x0F0);
  // The grid of the base's index follows the section.
  EXPECT_EQ(TParamGrilleGRD::PlacesParJour(0), 6u);
}

// The earlier blocks of versions 8 to 10, read into a base holding its
// defaults, written back in the current layout, then read again in the
// current layout.
TEST_F(BlocParametresTest, BlocsAnciensConvertisPuisRelusEnFormeCourante) {
  struct TCas {
    const char* Nom;
    Cardinal Version[4];
  };
  for (const TCas& Cas : {TCas{"8", {8, 0, 0, 5}}, TCas{"9", {9, 0, 1, 0}}, TCas{"10", {10, 0, 0, 2}}}) {
    SCOPED_TRACE(Cas.Nom);
    if (Base) Base->Free();
    TBaseParametresEssai& B = NouvelleBase();
    B.DefinirVersionNumeros(Cas.Version[0], Cas.Version[1], Cas.Version[2], Cas.Version[3]);
    LireBloc(B, Fixture(std::string("P3_ancien_") + Cas.Nom));
    EXPECT_TRUE(B.EstDansEtatConst(ebEnConversion));
    const std::string Converti = BlocEcrit(B);
    EXPECT_EQ(Hexa(Converti), Hexa(Fixture(std::string("P4_converti_") + Cas.Nom)));
    // The raw items of the sections kept as stored bytes are not lost.
    auto& Idn = B.Section<TParametresDiffere>(CodeIdentite);
    EXPECT_EQ(Idn.ElementsAnciens["Logo"], (std::vector<Byte>{'B', 'M', 1, 2, 3}));

    B.RetirerEtat(ebEnConversion);
    B.DefinirVersionNumeros(11, 0, 1, 5);
    LireBloc(B, Converti);
    EXPECT_FALSE(B.EstDansEtatConst(ebEnConversion));
    EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Converti));
  }
}

// A header or a tail shorter than 64 bytes applies nothing.
TEST_F(BlocParametresTest, EnteteAncienCourtNAppliqueRien) {
  TBaseParametresEssai& B = NouvelleBase();
  B.DefinirVersionNumeros(10, 0, 0, 2);
  const std::string Avant = BlocEcrit(B);
  LireBloc(B, Fixture("P3_ancien_10").substr(0, 63));
  EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Avant));
}

TEST_F(BlocParametresTest, VerdictsDeVersion) {
  struct TCas {
    Cardinal V[4];
    bool Carnelis;
    Integer Verdict;  // 0 current layout, 1 earlier layout, 3 refused
  };
  const TCas Cas[] = {
      {{11, 0, 1, 9}, false, 0}, {{11, 0, 1, 0}, false, 0}, {{11, 0, 0, 3}, false, 0},
      {{11, 0, 2, 0}, false, 3}, {{11, 1, 0, 0}, false, 3}, {{12, 0, 0, 0}, false, 3},
      {{11, 0, 5, 0}, true, 0},  {{11, 1, 0, 0}, true, 3},  {{10, 9, 9, 9}, false, 1},
      {{8, 0, 0, 0}, false, 1},  {{9, 0, 1, 0}, true, 1},
  };
  for (const TCas& C : Cas) {
    TypeVersion V;
    for (Integer i = 0; i < 4; ++i) V.Numeros[i] = C.V[i];
    EXPECT_EQ(VerdictVersionParametres(V, C.Carnelis), C.Verdict)
        << C.V[0] << "." << C.V[1] << "." << C.V[2] << "." << C.V[3] << (C.Carnelis ? " carnelis" : "");
  }
}

TEST_F(BlocParametresTest, VersionUlterieureAbandonneeAvecLeCode3SansRienLire) {
  TBaseParametresEssai& B = NouvelleBase();
  B.DefinirVersionNumeros(11, 0, 2, 0);
  const std::string Avant = BlocEcrit(B);
  try {
    LireBloc(B, Fixture("P2_valeurs"));
    FAIL() << "lecture acceptée";
  } catch (const EExceptionAbandonLecture& E) {
    EXPECT_EQ(E.GetCode(), 3);
  }
  EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Avant));
}

TEST_F(BlocParametresTest, VersionOnzeZeroZeroLueEnFormeCouranteEtConvertie) {
  TBaseParametresEssai& B = NouvelleBase();
  B.DefinirVersionNumeros(11, 0, 0, 7);
  LireBloc(B, Fixture("P2_valeurs"));
  EXPECT_TRUE(B.EstDansEtatConst(ebEnConversion));
  EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Fixture("P2_valeurs")));
}

// A block shifted by one byte stops at the next code or canary.
TEST_F(BlocParametresTest, BlocDecaleArreteAuCodeOuAuCanari) {
  std::string Octets = Fixture("P1_defaut");
  {
    TBaseParametresEssai& B = NouvelleBase();
    std::string Decale = Octets;
    Decale.insert(10, 1, '\0');  // inside the first group of "CFG"
    try {
      LireBloc(B, Decale);
      FAIL() << "bloc décalé accepté";
    } catch (const EExceptionLectureFichier& E) {
      EXPECT_STREQ(E.what(), "Canary non vérifié (décalage ?)");
    }
  }
  Base->Free();
  Base = nullptr;
  {
    TBaseParametresEssai& B = NouvelleBase();
    std::string Decale = Octets;
    Decale.insert(0, 1, '\0');
    try {
      LireBloc(B, Decale);
      FAIL() << "bloc décalé accepté";
    } catch (const EExceptionLectureFichier& E) {
      EXPECT_STREQ(E.what(), "Nom de paramètres de base incorrect (décalage ?)");
    }
  }
}

TEST_F(BlocParametresTest, CodeEnMinusculesAccepte) {
  TBaseParametresEssai& B = NouvelleBase();
  std::string Octets = Fixture("P2_valeurs");
  ASSERT_EQ(Octets.substr(4, 3), "CFG");
  Octets.replace(4, 3, "cfg");
  LireBloc(B, Octets);
  EXPECT_EQ(B.Section<TParametresConfiguration>(CodeConfiguration).NumeroCourrier(), 77u);
}

// The sections of the establishment keep every byte that follows them, up
// to the end of the block, and give them back unchanged.
TEST_F(BlocParametresTest, SectionsDiffereesGardentLaSuiteDuBloc) {
  TBaseParametresEssai& B = NouvelleBase();
  std::string Octets = Fixture("P2_valeurs");
  const std::string Suite("\x04\x00\x00\x00PROP\x01\x02\x03\x04\x03\x00\x00\x00IDNxyz", 21);
  const std::size_t Debut = Octets.find(std::string("\x04\x00\x00\x00PROP", 8));
  ASSERT_NE(Debut, std::string::npos);
  Octets = Octets.substr(0, Debut) + Suite;
  // The block ends before what the stream holds after it.
  const std::string Flux = Octets + "DATA";
  TFluxEssai F(Flux);
  B.AjouterEtat(ebEnLecture);
  LireParametresBase(*F, B, static_cast<Int64>(Octets.size()));
  B.RetirerEtat(ebEnLecture);
  EXPECT_EQ(F.Flux->GetPosition(), static_cast<Int64>(Octets.size()));
  EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Octets));
}

// The end of the base file's PARAM block, from its length.
TEST_F(BlocParametresTest, FinDuBlocDepuisSaLongueur) {
  TFluxEssai F(std::string("\x05\x00\x00\x00PARAM\x03\x00\x00\x00" "abcDATA", 19));
  F.Flux->SetPosition(13);
  EXPECT_EQ(FinBlocParametres(*F), 16);
  EXPECT_EQ(F.Flux->GetPosition(), 13);
}

TEST_F(BlocParametresTest, OptionsImpressionDuFluxUtilisateur) {
  OptionsImpressionUtilisateurParDefaut();
  TMemoryStream Flux;
  OptionsImpressionUtilisateur() = {false, true, 1234};
  EcrireOptionsImpression(Flux);
  EXPECT_EQ(Flux.GetSize(), 6);
  OptionsImpressionUtilisateurParDefaut();
  Flux.SetPosition(0);
  EXPECT_TRUE(LireOptionsImpression(Flux));
  EXPECT_FALSE(OptionsImpressionUtilisateur().ImpressionOption1);
  EXPECT_EQ(OptionsImpressionUtilisateur().ImpressionSelection, 1234);
  // A stream cut short: False, for the caller to restore the defaults.
  TMemoryStream Court;
  const Byte Deux[2] = {1, 0};
  Court.Write(Deux, 2);
  Court.SetPosition(0);
  EXPECT_FALSE(LireOptionsImpression(Court));
}

TEST_F(BlocParametresTest, OptionsAnciennesDesRelevesDuFluxUtilisateur) {
  TBaseParametresEssai& B = NouvelleBase();
  auto& Imp = B.Section<TParametresImpression>(CodeImpression);
  Imp.ModifierImpressionReleve({true, 0, 0});
  TypeVersion V;
  V.Numeros[0] = 8;
  Byte Octets[17] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0};
  TMemoryStream Flux;
  Flux.Write(Octets, 17);
  Flux.SetPosition(0);
  EXPECT_TRUE(LireOptionsImpressionServicesReleve(Flux, V, B));
  EXPECT_EQ(Imp.Releve().OptionsService, 0x81);
  EXPECT_EQ(Imp.Releve().OptionsSousService, 0x82);
  EXPECT_FALSE(Imp.Releve().ImprimerAnnotation);
  // From 9.0.0.0 the options live in the base: nothing is read.
  V.Numeros[0] = 9;
  Flux.SetPosition(0);
  EXPECT_TRUE(LireOptionsImpressionServicesReleve(Flux, V, B));
  EXPECT_EQ(Flux.GetPosition(), 0);
}

}  // namespace
}  // namespace grd
