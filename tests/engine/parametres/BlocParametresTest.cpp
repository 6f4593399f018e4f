// The stored parameter block against the bytes of an independent generator
// (tools/fixtures/parametres.py): a new base's block, a block where every
// field differs from its default, the earlier blocks of versions 8 to 10 and
// what they become once written back; the version verdicts; a shifted block.
#include <gtest/gtest.h>

#include <cstring>

#include "BaseParametresEssai.h"
#include "engine/ResultatsBase.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresCarnelis.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/TablesEntite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresMonoposte.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "framework/RamasseMiettes.h"
#include "HorlogeFactice.h"

namespace grd {
namespace {

using namespace essai_parametres;

class BlocParametresTest : public ::testing::Test {
 protected:
  // The fixtures are written at 15 October 2010, 12:00.
  void SetUp() override {
    DefinirHorloge(&Horloge);
    InitialiserModuleParametresBase();
  }
  void TearDown() override {
    if (Base) Base->Free();
    DefinirHorloge(nullptr);
    FinaliserModuleParametresBase();
    TSingletonRamasseMiettes::Collecter();
  }
  TBaseParametresEssai& NouvelleBase() {
    Base = Creer<TBaseParametresEssai>();
    DefautsAu15Octobre2010(*Base);
    return *Base;
  }
  TBaseParametresEssai* Base = nullptr;
  THorlogeFactice Horloge{40466.5};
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
  TBaseParametresEssai& B = NouvelleBase();
  EXPECT_EQ(Hexa(SansMotsDePasse(BlocEcrit(B))), Hexa(Fixture("P1_defaut")));
  auto& Mon = B.Section<TParametresMonoposte>(CodeMonoposte);
  EXPECT_EQ(Mon.MotDePasseMode1().GetValeur(), "");
  EXPECT_EQ(Mon.MotDePasseMode2().GetValeur(), "");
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
    EXPECT_EQ(Hexa(SansMotsDePasse(Converti)), Hexa(Fixture(std::string("P4_converti_") + Cas.Nom)));
    // The passwords of the earlier form, by their value.
    const std::string Ancien = Fixture(std::string("P3_ancien_") + Cas.Nom);
    TypeMotDePasseCrypte Attendu1, Attendu2;
    const std::size_t Position =
        Ancien.find(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x1e", 17));
    ASSERT_NE(Position, std::string::npos);
    Attendu1.DepuisAncienFormat(Ancien.data() + Position, 16, false);
    Attendu2.DepuisAncienFormat(Ancien.data() + Position + 40, 16, false);
    auto& Mon = B.Section<TParametresMonoposte>(CodeMonoposte);
    EXPECT_EQ(Mon.MotDePasseMode1().GetValeur(), Attendu1.GetValeur());
    EXPECT_EQ(Mon.MotDePasseMode2().GetValeur(), Attendu2.GetValeur());
    EXPECT_EQ(Mon.CompteurAncien(), 9);
    // The name read twice: the record's is kept.
    EXPECT_EQ(B.Section<TParametresInfosEtablissement>(CodeInfosEtablissement).Nom(), "Lycée Jean Moulin");

    B.RetirerEtat(ebEnConversion);
    B.DefinirVersionNumeros(11, 0, 1, 5);
    LireBloc(B, Converti);
    EXPECT_FALSE(B.EstDansEtatConst(ebEnConversion));
    EXPECT_EQ(Hexa(BlocEcrit(B)), Hexa(Converti));
  }
}

// The edge cases of the earlier block, each against the current block the
// generator says it gives: 7.1 read with the earlier layout; 8.0.0.14 takes
// the rounding 1 whatever its byte says, no 4-byte value and its last day
// 363 days after its first; 9.0.0.3 takes the tail's two words it did not
// write yet as True and 0; a block ending after its logo keeps the tail's
// defaults. Before 7.1 the block is refused with code 4 and nothing read.
TEST_F(BlocParametresTest, CasDuBlocAncien) {
  struct TCas {
    const char* Nom;
    Cardinal Version[4];
  };
  const TCas Lus[] = {{"7_1_0_0", {7, 1, 0, 0}},
                      {"8_0_0_14", {8, 0, 0, 14}},
                      {"9_0_0_3", {9, 0, 0, 3}},
                      {"9_0_1_0_sans_queue", {9, 0, 1, 0}}};
  for (const TCas& Cas : Lus) {
    SCOPED_TRACE(Cas.Nom);
    if (Base) Base->Free();
    TBaseParametresEssai& B = NouvelleBase();
    B.DefinirVersionNumeros(Cas.Version[0], Cas.Version[1], Cas.Version[2], Cas.Version[3]);
    LireBloc(B, Fixture(std::string("P6_") + Cas.Nom));
    EXPECT_EQ(Hexa(SansMotsDePasse(BlocEcrit(B))), Hexa(Fixture(std::string("P7_") + Cas.Nom)));
  }
  // The named cases, beside the whole blocks.
  if (Base) Base->Free();
  TBaseParametresEssai& B8 = NouvelleBase();
  B8.DefinirVersionNumeros(8, 0, 0, 14);
  LireBloc(B8, Fixture("P6_8_0_0_14"));
  EXPECT_EQ(B8.Section<TParametresBrevet>(CodeBrevet).ArrondiGeneral(), TypeArrondiGeneral(1));
  const auto& Tps = B8.Section<TParametresTemps>(CodeTemps);
  EXPECT_EQ(Tps.DerniereDate(), Tps.PremiereDate() + 363);
  Base->Free();
  TBaseParametresEssai& B9 = NouvelleBase();
  B9.DefinirVersionNumeros(9, 0, 0, 3);
  LireBloc(B9, Fixture("P6_9_0_0_3"));
  EXPECT_TRUE(B9.Section<TParametresConfiguration>(CodeConfiguration).GestionAppelsNonFaits());
  EXPECT_EQ(B9.Section<TParametresConfiguration>(CodeConfiguration).NumeroCourrier(), 0u);

  Base->Free();
  TBaseParametresEssai& B7 = NouvelleBase();
  B7.DefinirVersionNumeros(7, 0, 5, 0);
  const std::string Avant = BlocEcrit(B7);
  try {
    LireBloc(B7, Fixture("P6_7_0_5_0"));
    ADD_FAILURE() << "7.0.5.0 lu";
  } catch (const EExceptionAbandonLecture& E) {
    EXPECT_EQ(E.GetCode(), 4);
    EXPECT_EQ(std::string(E.what()), TexteParametresAnterieursA8());
  }
  EXPECT_EQ(Hexa(BlocEcrit(B7)), Hexa(Avant));
}

// An earlier block cut short before its logo is a damaged file; one cut in
// its logo keeps what it read, the old picture and the tail's defaults.
TEST_F(BlocParametresTest, BlocAncienCoupe) {
  const std::string Octets = Fixture("P6_9_0_1_0_sans_queue");
  TBaseParametresEssai& B = NouvelleBase();
  B.DefinirVersionNumeros(9, 0, 1, 0);
  try {
    LireBloc(B, Octets.substr(0, 700));
    ADD_FAILURE() << "bloc coupé lu";
  } catch (const EExceptionLectureFichier& E) {
    EXPECT_EQ(std::string(E.what()), TexteFichierAltere);
  }
  Base->Free();
  TBaseParametresEssai& C = NouvelleBase();
  C.DefinirVersionNumeros(9, 0, 1, 0);
  const TypeImageBitmap Logo = C.Section<TParametresIdentite>(CodeIdentite).BitmapLogo();
  LireBloc(C, Octets.substr(0, Octets.size() - 2));
  EXPECT_EQ(C.Section<TParametresIdentite>(CodeIdentite).BitmapLogo(), Logo);
  EXPECT_EQ(C.Section<TParametresTmx>(CodeTmx).DureeSequenceEnMinutes(), 60u);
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
    EXPECT_EQ(std::string(E.what()), TexteParametresUlterieurs());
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

// A teacher-side base writes its own section last, and reads it back; a
// base without the teacher-side interface writes none.
TEST_F(BlocParametresTest, SectionCarnelisEcriteEnDernierPourUneBaseEnseignant) {
  class TBaseEnseignantEssai : public TBaseParametresEssai {
    GRD_CLASSE_EN_LIGNE(TBaseEnseignantEssai, TBaseParametresEssai)
   public:
    using TBaseParametresEssai::TBaseParametresEssai;
    bool EstBaseCarnelis() override { return true; }
  };
  auto Enseignant = [] {
    auto* B = Creer<TBaseEnseignantEssai>(1);
    B->Parametres()->Ajouter(std::string(CodeCarnelis), Creer<TParametresCarnelis>(B));
    DefautsAu15Octobre2010(*B);
    B->Section<TParametresCarnelis>(CodeCarnelis).ValeursParDefaut();
    return B;
  };
  TBaseEnseignantEssai* B = Enseignant();
  auto& C = B->Section<TParametresCarnelis>(CodeCarnelis);
  C.CompteursOrigine().Definir("TNetDevoir", 12);
  C.CompteursOrigine().Definir("TNetService", 3);
  C.DefinirIndicateur(true);
  C.DefinirDateExport(39979.5);
  const std::string Octets = BlocEcrit(*B);
  B->Free();
  EXPECT_EQ(Hexa(SansMotsDePasse(Octets)), Hexa(Fixture("P5_carnelis")));
  EXPECT_EQ(BlocEcrit(NouvelleBase()).find("CARNELIS"), std::string::npos);

  B = Enseignant();
  LireBloc(*B, Octets);
  auto& Lu = B->Section<TParametresCarnelis>(CodeCarnelis);
  EXPECT_EQ(Lu.CompteursOrigine().Valeur("TNetDevoir"), 12u);
  EXPECT_EQ(Lu.CompteursOrigine().Valeur("TNetService"), 3u);
  EXPECT_TRUE(Lu.Indicateur());
  EXPECT_EQ(Lu.DateExport(), 39979.5);
  // Nothing to replay: no hook is needed.
  EXPECT_NO_THROW(Lu.RejouerSuppressions(*B));
  B->Free();
}

// The block ends before what the stream holds after it: nothing past the
// last section is read.
TEST_F(BlocParametresTest, LaLectureSArreteALaDerniereSection) {
  TBaseParametresEssai& B = NouvelleBase();
  const std::string Octets = Fixture("P2_valeurs");
  TFluxEssai F(Octets + "DATA");
  B.AjouterEtat(ebEnLecture);
  LireParametresBase(*F, B, static_cast<Int64>(Octets.size()));
  B.RetirerEtat(ebEnLecture);
  EXPECT_EQ(F.Flux->GetPosition(), static_cast<Int64>(Octets.size()));
}

// Each of the last four sections cut short fails to read.
TEST_F(BlocParametresTest, SectionsDeLEtablissementTronquees) {
  const std::string Octets = Fixture("P2_valeurs");
  for (const char* Code : {"PROP", "IDN", "IET", "MON"}) {
    SCOPED_TRACE(Code);
    if (Base) Base->Free();
    TBaseParametresEssai& B = NouvelleBase();
    const std::string Entete = std::string(1, static_cast<char>(std::strlen(Code))) + std::string(3, '\0') + Code;
    const std::size_t Debut = Octets.find(Entete);
    ASSERT_NE(Debut, std::string::npos);
    EXPECT_THROW(LireBloc(B, Octets.substr(0, Debut + Entete.size() + 3)), Exception);
  }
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
