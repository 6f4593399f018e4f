// The class-period relation: the four stored forms read from the
// independent fixtures (the older ones deriving publication and attendance
// dates from the period), the keys and checkers, the report-card model by
// genre, the answers without a relation, and the post-load upgrade.
#include <gtest/gtest.h>

#include "ClassesEssai.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace rpc_essai {

using classes_essai::BaseClasses;
using classes_essai::Enregistrement;
using classes_essai::V;

// P = 40000 (first day), D1 to D6 the period ends.
constexpr TDateTime P = 40000, D1 = 40090, D2 = 40180, D3 = 40300, D4 = 40150, D5 = 40330, D6 = 40364;

class RelationPeriodeClasse : public BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    TTempsGRD::TEmplacement T;
    T.PremiereDate = P;
    T.DerniereDate = P + 364;
    T.DatesPeriodes = {D1, D2, D3, D4, D5, D6};
    TTempsGRD::MettreAJour(0, T);
    BaseClasses::SetUp();
    OuvrirRelations(Base.Version);
  }
  void TearDown() override {
    Relations->LibererXi();
    Periodes->LibererXi();
    std::erase(Base.Tables, Relations.get());
    std::erase(Base.Tables, Periodes.get());
    BaseClasses::TearDown();
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  }
  void OuvrirRelations(const TypeVersion& Version) {
    Periodes.reset(TNetPeriode::Ouvrir(&Base, Version, "base.grd"));
    Relations.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables.push_back(Periodes.get());
    Base.Tables.push_back(Relations.get());
    Periodes->CreerXi();
    Relations->CreerXi();
    Periodes->CreerArticlesParDefaut();  // Idents 1 to 9: six official, then three of the user's
  }
  Possede<TNetRelationPeriodeClasse> Lecteur(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(TNetRelationPeriodeClasse::ClasseLectureDe(Version));
    return Possede<TNetRelationPeriodeClasse>(dynamic_cast<TNetRelationPeriodeClasse*>(
        C->Create(&Base, "base.grd", "RELATIONPERIODECLASSE", &TNetRelationPeriodeClasse::Courants[0])));
  }
  Cardinal Classe(const char* Nom, TypeGenreNotation Genre, Cardinal Ident = 0) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Genre;
    if (Ident) return Placer<TNetClasse>(C);
    Cardinal n = 0;
    Classes->CreerArticle(&C, n);
    return n;
  }
  Cardinal Relier(Cardinal Classe, Cardinal Periode, Cardinal Bulletin = 1) {
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    R.NumeroBulletin = Bulletin;
    Cardinal n = 0;
    Relations->CreerArticle(&R, n);
    return n;
  }

  Possede<TNetPeriode> Periodes;
  Possede<TNetRelationPeriodeClasse> Relations;
};

TEST_F(RelationPeriodeClasse, LecteursDeChaqueVersion) {
  ASSERT_EQ(TNetPeriode::Nombre(), 9);
  Classe("6A", Trimestrielle, 2);
  Reference(Bulletins.get(), 40, "Modèle");
  struct Cas {
    TypeVersion Version;
    TClass Lecteur;
    const char* Enregistrement;
    Integer Taille;
    Word Coefficient;
    Byte B2I;
    TDateTime ClotureVS, PublicationReleve, PublicationBulletin;
    Byte BulletinPublie, RelevePublie;
  };
  for (const Cas& c :
       {Cas{V(11, 0, 0), TNetRelationPeriodeClasse::ClasseStatique(), "rpc_11", 48, 512, 1, 40150, 40160.25, 40170, 1, 0},
        Cas{V(10, 0, 0), TNetRelationPeriodeClasseAvant11_0_0::ClasseStatique(), "rpc_10", 56, 512, 0, 40150, 40160.25,
            40170, 1, 0},
        Cas{V(9, 5, 0), TNetRelationPeriodeClasseAvant10_0_0_0::ClasseStatique(), "rpc_9", 32, 256, 0, 40155, D2, D2, 1,
            1},
        Cas{V(8, 0, 0), TNetRelationPeriodeClasseAvant9_0_0_0::ClasseStatique(), "rpc_8", 24, 256, 0, D2, D2, D2, 1, 1},
        Cas{V(8, 0, 0), TNetRelationPeriodeClasseAvant9_0_0_0::ClasseStatique(), "rpc_8_libre", 24, 256, 0, 0, P + 364,
            P + 364, 1, 1}}) {
    SCOPED_TRACE(c.Enregistrement);
    EXPECT_EQ(TNetRelationPeriodeClasse::ClasseLectureDe(c.Version), c.Lecteur);
    Possede<TNetRelationPeriodeClasse> L = Lecteur(c.Version);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeRelationPeriodeClasse R;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &R, GM_Creation));
    EXPECT_EQ(R.NumeroClasse, 1u);
    EXPECT_EQ(R.NumeroBulletin, 1u);
    EXPECT_EQ(R.Coefficient, c.Coefficient);
    EXPECT_EQ(R.B2ICloture, c.B2I);
    EXPECT_EQ(R.DateClotureVS, c.ClotureVS);
    EXPECT_EQ(R.DatePublicationReleve, c.PublicationReleve);
    EXPECT_EQ(R.DatePublicationBulletin, c.PublicationBulletin);
    EXPECT_EQ(R.BulletinPublie, c.BulletinPublie);
    EXPECT_EQ(R.RelevePublie, c.RelevePublie);
  }
  TypeRelationPeriodeClasse R;
  Relations->ConvertirArticleLu(Enregistrement("rpc_11").data(), &R, GM_Creation);
  EXPECT_EQ(R.Arrondi, DemiPointLePlusProche);
  EXPECT_EQ(R.NumeroPeriode, 2u);
  std::vector<Byte> S(48, 0);
  EXPECT_FALSE(Relations->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
  EXPECT_EQ(S, Enregistrement("rpc_11"));
  // A class that does not exist: a conversion error.
  std::vector<Byte> Faux = Enregistrement("rpc_11");
  Faux[4] = 77;
  EXPECT_TRUE(Relations->ConvertirArticleLu(Faux.data(), &R, GM_Creation));
}

// The model by genre; a trimester class answers 0 for semester 2 even with
// a relation; no relation: coefficient 256, no rounding, nothing closed.
TEST_F(RelationPeriodeClasse, ReponsesParGenre) {
  const Cardinal T = Classe("T", Trimestrielle), S = Classe("S", Semestrielle), A = Classe("A", Annuelle);
  const Cardinal Modele = Reference(Bulletins.get(), 40, "Modèle");
  for (Cardinal p : {0u, 1u, 5u, 7u}) Relier(T, p, Modele);
  EXPECT_EQ(BulletinPeriodeClasse(T, 1), Modele);
  EXPECT_EQ(BulletinPeriodeClasse(T, 7), Modele);
  EXPECT_EQ(BulletinPeriodeClasse(T, 5), 0u);
  EXPECT_EQ(BulletinPeriodeClasse(0, 1), 0u);
  EXPECT_EQ(Relier(T, 1), 0u);  // key 2 unique
  EXPECT_EQ(CoefficientPeriodeClasse(S, 4), 256);
  EXPECT_EQ(ArrondiPeriodeClasse(S, 4), PasDArrondi);
  EXPECT_FALSE(PeriodeClasseCloturee(4, S));
  struct Cas {
    Cardinal Classe;
    Integer Rang;
    Cardinal Periode;
  };
  for (const Cas& c : {Cas{T, 3, 3}, Cas{T, 4, 0}, Cas{S, 0, 3}, Cas{S, 2, 5}, Cas{S, 3, 0}, Cas{A, 0, 5},
                       Cas{A, 1, 6}, Cas{A, 2, 0}}) {
    XiAllerANumero(TNetClasse::Courant(), c.Classe);
    EXPECT_EQ(PeriodeDuRangClasseCourante(c.Rang), c.Periode) << c.Classe << " " << c.Rang;
  }
  XiAllerANumero(TNetClasse::Courant(), T);
  EXPECT_TRUE(BulletinUniqueClasseCourante());
  Relier(T, 2, Reference(Bulletins.get(), 41, "Autre"));  // another model for the second trimester
  XiAllerANumero(TNetClasse::Courant(), T);
  EXPECT_FALSE(BulletinUniqueClasseCourante());
  EXPECT_EQ(DateClotureVSPeriodeClasse(T, 1), 0);
  std::vector<Cardinal> L;
  RelationsDeClasse(T, L);
  EXPECT_EQ(L.size(), 5u);
  RelationsDePeriode(1, L);
  EXPECT_EQ(L.size(), 1u);
}

// Relations of a deleted class or period are deleted; a missing model is
// replaced by the standard one; period 0 is no missing period.
TEST_F(RelationPeriodeClasse, Verificateurs) {
  const Cardinal A = Classe("A", Trimestrielle), B = Classe("B", Trimestrielle);
  const Cardinal Modele = Reference(Bulletins.get(), 40, "Standard");
  const Cardinal Autre = Reference(Bulletins.get(), 41, "Autre");
  TPortsRelationPeriodeClasse Ports;
  Ports.BulletinStandard = [&] { return Modele; };
  DefinirPortsRelationPeriodeClasse(Ports);
  Relier(A, 0, Modele);
  const Cardinal AvecAutre = Relier(A, 1, Autre);
  Relier(B, 1, Modele);
  EXPECT_EQ(Relations->NombreVerifications(), 3);
  XiSupprimerArticle(TNetClasse::Courant(), B);
  XiSupprimerArticle(*static_cast<TPoigneeXi*>(Bulletins->GetAdresseXi()), Autre);
  TErreur* E = Relations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string M = E->GetMessage();
  EXPECT_NE(M.find("NumeroBulletin incorrect"), std::string::npos) << M;
  EXPECT_NE(M.find("NumeroClasse incorrect"), std::string::npos) << M;
  EXPECT_EQ(M.find("NumeroPeriode incorrect"), std::string::npos) << M;
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 2);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Lire(AvecAutre, R);
  EXPECT_EQ(R.NumeroBulletin, Modele);
  DefinirPortsRelationPeriodeClasse({});
}

// The upgrade of a converted base: model 1 where the period does not fit,
// period 0 reopened, the year's attendance date set, a relation with
// period 0 for every current class; dates outside the year reset; the
// relations of historical classes deleted.
TEST_F(RelationPeriodeClasse, MiseAJourApresLecture) {
  const Cardinal Modele = Reference(Bulletins.get(), 40, "Modèle");
  const Cardinal T = Classe("T", Trimestrielle);
  const Cardinal H = Classe("H", Trimestrielle);
  TypeClasse C;
  TClasseScolaire::Lire(H, C);
  C.Historique = 1;
  Classes->ModifierArticle(H, &C);
  const Cardinal Semestre = Relier(T, 4, Modele);
  const Cardinal Zero = Relier(T, 0, Modele);
  const Cardinal Annee = Relier(T, 6, Modele);
  const Cardinal Trimestre = Relier(T, 2, Modele);
  Relier(H, 1, Modele);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Lire(Zero, R);
  R.NoteCloture = 1;
  Relations->ModifierArticle(Zero, &R);
  TRelationPeriodeClasse::Lire(Trimestre, R);
  R.DateClotureVS = P + 400;
  Relations->ModifierArticle(Trimestre, &R);

  MettreAJourRelationsPeriodeClasse(V(10, 0, 0, 0), true);
  TRelationPeriodeClasse::Lire(Semestre, R);
  EXPECT_EQ(R.NumeroBulletin, 1u);
  TRelationPeriodeClasse::Lire(Zero, R);
  EXPECT_EQ(R.NumeroBulletin, 1u);  // period 0 does not fit a trimester class in the upgrade
  EXPECT_EQ(R.NoteCloture, 0);
  TRelationPeriodeClasse::Lire(Annee, R);
  EXPECT_EQ(R.DateClotureVS, D6);
  TRelationPeriodeClasse::Lire(Trimestre, R);
  EXPECT_EQ(R.NumeroBulletin, Modele);
  EXPECT_EQ(R.DateClotureVS, D2);
  std::vector<Cardinal> L;
  RelationsDeClasse(H, L);
  EXPECT_TRUE(L.empty());
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 4);

  // Without a known school year, no attendance date is reset.
  TRelationPeriodeClasse::Lire(Trimestre, R);
  R.DateClotureVS = P + 400;
  Relations->ModifierArticle(Trimestre, &R);
  TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
  MettreAJourRelationsPeriodeClasse(V(11, 0, 1, 0), false);
  TRelationPeriodeClasse::Lire(Trimestre, R);
  EXPECT_EQ(R.DateClotureVS, P + 400);
}

TEST_F(RelationPeriodeClasse, DatesParDefautEtCreationParPeriode) {
  EXPECT_EQ(DatePublicationBulletinParDefaut(2), D2);
  EXPECT_EQ(DatePublicationBulletinParDefaut(5), D5);
  EXPECT_EQ(DatePublicationReleveParDefaut(6), P + 364);
  EXPECT_EQ(DatePublicationReleveParDefaut(0), P + 364);
  EXPECT_EQ(DateFinPeriodeOfficielleDeLibelle("Trimestre 3"), D3);
  EXPECT_EQ(DateFinPeriodeOfficielleDeLibelle("Bac blanc"), 0);
  const Cardinal A = Classe("A", Trimestrielle), B = Classe("B", Semestrielle);
  Relier(A, 7);
  EXPECT_TRUE(CreerRelationsDePeriode(7));
  EXPECT_NE(TRelationPeriodeClasse::Chercher(7, B), 0u);
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 2);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Lire(TRelationPeriodeClasse::Chercher(7, B), R);
  EXPECT_EQ(R.Coefficient, 256);
  EXPECT_EQ(R.BulletinPublie, 1);
  (void)A;
}

// The changes that walk the relations of a class or of a period.
TEST_F(RelationPeriodeClasse, ChangementsDesRelations) {
  Reference(Bulletins.get(), 39, "Premier");  // model 1
  const Cardinal Modele = Reference(Bulletins.get(), 40, "Modèle");
  ASSERT_NE(Modele, 1u);
  const Cardinal T = Classe("T", Trimestrielle);
  const Cardinal Trimestre2 = Relier(T, 2, Modele);
  const Cardinal Semestre = Relier(T, 4, Modele);
  const Cardinal Libre = Relier(T, 9, Modele);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Lire(Trimestre2, R);
  R.Arrondi = PointSuperieur;
  R.DateClotureVS = D2 + 0.75;  // compared by its day
  R.B2ICloture = 1;
  Relations->ModifierArticle(Trimestre2, &R);

  ReporterDatesClotureVS(SecondTrimestre, D2, D2 + 7);
  TRelationPeriodeClasse::Lire(Trimestre2, R);
  EXPECT_EQ(R.DateClotureVS, D2 + 7);
  EXPECT_EQ(DateClotureVSPeriodeClasse(T, 2), D2 + 7);
  EXPECT_TRUE(B2IClotureClasseADate(T, D1 + 1));  // a date of the second trimester
  EXPECT_FALSE(B2IClotureClasseADate(T, D1 - 1));

  XiAllerANumero(TNetClasse::Courant(), T);
  AnnulerArrondisClasseCourante();
  EXPECT_EQ(ArrondiPeriodeClasse(T, 2), PasDArrondi);

  // Now a semester class: the trimester relation gets model 1, the
  // semester one and the user's period keep theirs.
  AdapterRelationsAuGenreClasse(T, Semestrielle);
  TRelationPeriodeClasse::Lire(Trimestre2, R);
  EXPECT_EQ(R.NumeroBulletin, 1u);
  TRelationPeriodeClasse::Lire(Semestre, R);
  EXPECT_EQ(R.NumeroBulletin, Modele);
  TRelationPeriodeClasse::Lire(Libre, R);
  EXPECT_EQ(R.NumeroBulletin, Modele);
}

}  // namespace rpc_essai
}  // namespace
}  // namespace grd
