// The record of teacher-side bases: both stored layouts from the
// independent fixtures, the unique key on teacher, generation and export
// date, the latest export and import, the recording of an import and the
// checker deleting a record whose teacher is gone.
#include <gtest/gtest.h>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "framework/Resultat.h"
#include "framework/Verifiable.h"
#include "tables/people/BasesProfesseurs.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"

namespace grd {
namespace {
namespace bases_professeurs_essai {

using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

class BasesProfesseurs : public ::testing::Test {
 protected:
  BasesProfesseurs() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Profs.reset(TNetProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Bases.reset(TNetBasesProfesseurs::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Profs.get(), Bases.get()};
    Profs->CreerXi();
    Bases->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    TypeProfesseur P;
    P.Nom.SetValeur("DUPONT");
    Profs->CreerArticle(&P, Prof);
    P.Nom.SetValeur("MARTIN");
    Profs->CreerArticle(&P, Autre);
  }
  ~BasesProfesseurs() override {
    DefinirFournisseurBases(nullptr);
    Bases->LibererXi();
    Profs->LibererXi();
  }
  Cardinal Ajouter(Cardinal Professeur, Cardinal Generation, double Export, double Import = 0) {
    TypeBasesProfesseurs B;
    B.NumeroProfesseur = Professeur;
    B.NoGeneration = Generation;
    B.DateExport = Export;
    B.DateImport = Import;
    B.NbDevoirsExport = Generation * 10;
    Cardinal n = 0;
    Bases->CreerArticle(&B, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetProfesseur> Profs;
  Possede<TNetBasesProfesseurs> Bases;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"CIVILITE", "AUTORISATIONPROFESSEUR", "INFOSPROFESSEUR",
                                                         "DISCIPLINE"}};
  Cardinal Prof = 0;
  Cardinal Autre = 0;
};

TEST_F(BasesProfesseurs, DeuxDispositions) {
  for (const auto& [Nom, Version, Classe] :
       {std::tuple{"BAP_11", V(11, 0, 0), TNetBasesProfesseurs::ClasseStatique()},
        std::tuple{"BAP_avant11", V(10, 0, 0), TNetBasesProfesseursAvant11_0_0::ClasseStatique()}}) {
    const TypeBasesProfesseurs B = LireDansVersion<TNetBasesProfesseurs>(Nom, Version, Classe);
    EXPECT_EQ(B.Ident, 2u) << Nom;
    EXPECT_EQ(B.NumeroProfesseur, 12u) << Nom;
    EXPECT_EQ(B.NoGeneration, 3u) << Nom;
    EXPECT_EQ(B.Vecteur, VBP_Email) << Nom;
    EXPECT_EQ(B.NbNotesImport, 200u) << Nom;
    EXPECT_EQ(B.NbOrientationsEleveImport, 4u) << Nom;
    EXPECT_EQ(B.DateImport, 46000.5) << Nom;
    EXPECT_EQ(B.NomExecuteurImport.GetValeur(), "Sécretariat") << Nom;
    EXPECT_EQ(B.NbDevoirsExport, 11u) << Nom;
    EXPECT_EQ(B.NbOrientationsEleveExport, 5u) << Nom;
    EXPECT_EQ(B.DateExport, 45990.25) << Nom;
    EXPECT_EQ(B.NomExecuteurExport.GetValeur(), "ADM") << Nom;
  }
}

// Two records of one generation exported on different dates coexist; an
// import updates the later one.
TEST_F(BasesProfesseurs, ImportMetAJourLaDerniereExport) {
  const Cardinal Premier = Ajouter(Prof, 3, 100);
  const Cardinal Second = Ajouter(Prof, 3, 200);
  EXPECT_EQ(Ajouter(Prof, 3, 200), 0u);
  ASSERT_NE(Premier * Second, 0u);
  TypeChaineCourte<30> Nom;
  Nom.SetValeur("ADM");
  EnregistrerImportBaseProfesseur(Prof, 3, 1, 2, 3, 4, Nom, 300);
  TypeBasesProfesseurs B;
  ASSERT_TRUE(TNetBasesProfesseurs::Lire(Second, B));
  EXPECT_EQ(B.DateImport, 300);
  EXPECT_EQ(B.NbNotesImport, 2u);
  EXPECT_EQ(B.NomExecuteurImport.GetValeur(), "ADM");
  ASSERT_TRUE(TNetBasesProfesseurs::Lire(Premier, B));
  EXPECT_EQ(B.DateImport, 0);
  // A new generation: a new record without medium.
  EnregistrerImportBaseProfesseur(Prof, 4, 1, 2, 3, 4, Nom, 400);
  EXPECT_EQ(TNetBasesProfesseurs::Nombre(), 3);
  EXPECT_EQ(DateDerniereImportProfesseur(Prof), 400);
}

TEST_F(BasesProfesseurs, DerniereExport) {
  EXPECT_FALSE(ProfesseurABase(Prof));
  Ajouter(Prof, 1, 0, 50);
  EXPECT_TRUE(ProfesseurABase(Prof));
  // All export dates zero: nothing chosen.
  EXPECT_EQ(GenerationDerniereExportProfesseur(Prof), 0u);
  EXPECT_EQ(DateDerniereExportProfesseur(Prof), 0);
  Ajouter(Prof, 5, 300);
  Ajouter(Prof, 6, 200);
  EXPECT_EQ(GenerationDerniereExportProfesseur(Prof), 5u);
  EXPECT_EQ(NbDevoirsDerniereExportProfesseur(Prof), 50u);
  EXPECT_EQ(DateDerniereExportProfesseur(Prof), 300);
  EXPECT_FALSE(ProfesseurABase(Autre));
  std::vector<Cardinal> Numeros;
  BasesDuProfesseur(Prof, Numeros);
  EXPECT_EQ(Numeros.size(), 3u);
}

// An export records the connected login and the teacher's counts; for the
// login "INV" the connected teacher's name, and that teacher's record.
TEST_F(BasesProfesseurs, ExportEnregistre) {
  struct TGarde {
    ~TGarde() { DefinirPortExportBasesProfesseurs({}); }
  } Garde;
  EnregistrerExportBaseProfesseur(Prof, 2, VBP_Email, 500);  // hook unset: no executor, no count
  std::vector<Cardinal> Numeros;
  BasesDuProfesseur(Prof, Numeros);
  ASSERT_EQ(Numeros.size(), 1u);
  TypeBasesProfesseurs B;
  ASSERT_TRUE(TNetBasesProfesseurs::Lire(Numeros[0], B));
  EXPECT_EQ(B.NomExecuteurExport.GetValeur(), "");
  EXPECT_EQ(B.NbNotesExport, 0u);
  std::string Login = "ADM";
  TPortExportBasesProfesseurs Port;
  Port.LoginConnecte = [&] { return Login; };
  Port.ProfesseurConnecte = [this] { return Autre; };
  Port.Comptes = [this](Cardinal P) { return TComptesBaseProfesseur{P, 2 * P, 3, P == Autre ? 9u : 4u}; };
  DefinirPortExportBasesProfesseurs(std::move(Port));
  for (const auto& [LeLogin, Attendu, Executeur, Orientations] :
       {std::tuple{"ADM", Prof, "ADM", 4u}, std::tuple{"INV", Autre, "MARTIN", 9u}}) {
    Login = LeLogin;
    EnregistrerExportBaseProfesseur(Prof, 3, VBP_Disquette, 600);
    TypeBasesProfesseurs Cle;
    Cle.NumeroProfesseur = Attendu;
    Cle.NoGeneration = 3;
    Cle.DateExport = 600;
    ASSERT_TRUE(TNetBasesProfesseurs::Lire(TBasesProfesseurs::ChercherEquivalent(0, Cle), B)) << LeLogin;
    EXPECT_EQ(B.NomExecuteurExport.GetValeur(), Executeur);
    EXPECT_EQ(B.Vecteur, VBP_Disquette);
    EXPECT_EQ(B.NbDevoirsExport, Attendu);
    EXPECT_EQ(B.NbNotesExport, 2 * Attendu);
    EXPECT_EQ(B.NbOrientationsEleveExport, Orientations);
  }
  EXPECT_EQ(GenerationDerniereExportProfesseur(Prof), 3u);
}

TEST_F(BasesProfesseurs, EnregistrementSansProfesseurSupprime) {
  const Cardinal Garde = Ajouter(Prof, 1, 10);
  const Cardinal Perdu = Ajouter(Autre, 1, 10);
  XiSupprimerArticle(TNetProfesseur::Courant(), Autre);
  TErreur* E = Bases->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("NumeroProfesseur incorrect"), std::string::npos) << E->GetMessage();
  EXPECT_TRUE(TNetBasesProfesseurs::Existe(Garde));
  EXPECT_FALSE(TNetBasesProfesseurs::Existe(Perdu));
}

}  // namespace bases_professeurs_essai
}  // namespace
}  // namespace grd
