// The frame of the entity tables through a small declared table (PAYS: a
// label under a unique text key, a code, a continent byte; one older ANSI
// layout): reader choice, per-base handles, walks, cursor guard, text keys,
// built-in articles, and the self-check of every declared layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccesTablesEssai.h"
#include "BaseEchantillon.h"
#include "BaseEssaiTrans.h"
#include "FormatEssaiFichier.h"
#include "engine/TableEntite.h"
#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace table_entite_essai {

using essai_trans::TBaseEssaiTrans;

struct TypePaysEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Libelle;
  Integer Code = 0;
  Byte Continent = 0;
  Cardinal NumeroVoisin = 0;  // a country of the same table
};

class TNetPaysEssai;
using TBasePaysEssai = TNetTableEntite<TNetPaysEssai, TypePaysEssai>;

class TNetPaysEssai : public TBasePaysEssai {
  GRD_CLASSE_EN_LIGNE(TNetPaysEssai, TBasePaysEssai)
 public:
  using TBasePaysEssai::TBasePaysEssai;
  static const TDeclarationTable& Declaration();
  static void ArticlesIntegres(std::vector<TypePaysEssai>& Liste) {
    TypePaysEssai France;
    France.Libelle.SetValeur("France");
    France.Code = 100;
    Liste.push_back(France);
  }
};

class TNetPaysEssaiAvant11_0_0 : public TNetPaysEssai {
  GRD_CLASSE_EN_LIGNE(TNetPaysEssaiAvant11_0_0, TNetPaysEssai)
 public:
  using TNetPaysEssai::TNetPaysEssai;
};

// Teacher-side bases before 10.0.0 hold the same fields without the code.
class TNetPaysEssaiCarnelisAvant10_0_0 : public TNetPaysEssai {
  GRD_CLASSE_EN_LIGNE(TNetPaysEssaiCarnelisAvant10_0_0, TNetPaysEssai)
 public:
  using TNetPaysEssai::TNetPaysEssai;
};

// The whole declaration of the table.
const TDeclarationTable& TNetPaysEssai::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypePaysEssai;
    TDeclarationTable D("PAYS", ".PAY", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Continent))
        .Reference(GRD_CHAMP(T, NumeroVoisin), "PAYS");
    // Byte 29 marks an article changed in a teacher-side base.
    D.Avant(11, 0, 0, &TNetPaysEssaiAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Code))
        .Sauter(2)
        .ModifieEnseignant(29);
    D.Avant(10, 0, 0, &TNetPaysEssaiCarnelisAvant10_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle));
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Continent), ComparerOctet).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Verifier(GRD_CHAMP(T, NumeroVoisin), "PAYS", "NumeroVoisin incorrect");
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

// A table whose current layout stores its note twice and whose older
// layout lacks the rank (default -1).
struct TypeNoteDoubleEssai {
  Cardinal Ident = 0;
  Byte Note = 0;
  Integer Rang = -1;
};

// Declared with the short form of a table without logic of its own.
GRD_TABLE_ENTITE(TNetNoteDoubleEssai, TypeNoteDoubleEssai);
GRD_LECTEUR_ANCIEN(TNetNoteDoubleEssaiAvant11_0_0, TNetNoteDoubleEssai);

GRD_DECLARER_TABLE(TNetNoteDoubleEssai, "NOTEDOUBLE", ".NDB") {
  D.Courante().Champ(GRD_CHAMP(T, Ident)).Copie(GRD_CHAMP(T, Note)).Champ(GRD_CHAMP(T, Note)).Champ(GRD_CHAMP(T, Rang));
  D.Avant(11, 0, 0, &TNetNoteDoubleEssaiAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Note))
      .Absent(GRD_CHAMP(T, Rang));
}

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

class TableEntite : public ::testing::Test {
 protected:
  TableEntite() {
    Base.Version = V(11, 0, 1, 5);
    Table.reset(TNetPaysEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Table.get());
    Table->CreerXi();
    DefinirIndexBaseCourante(0);
  }
  ~TableEntite() override {
    DefinirIndexBaseCourante(0);
    Table->LibererXi();
  }

  // The new article's Numero, 0 when refused.
  Cardinal Ajouter(const char* Libelle, Byte Continent = 0) {
    TypePaysEssai P;
    P.Libelle.SetValeur(Libelle);
    P.Continent = Continent;
    Cardinal n = 0;
    Table->CreerArticle(&P, n);
    return n;
  }
  std::string LibelleCourant() { return TNetPaysEssai::Courant()->Libelle.GetValeur(); }

  TBaseEssaiTrans Base;
  Possede<TNetPaysEssai> Table;
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(TableEntite, ClasseDeLectureSelonLaVersionStockee) {
  struct Cas {
    TypeVersion Version;
    TClass Classe;
  };
  for (const Cas& c : {Cas{V(10, 9, 9, 9), TNetPaysEssaiAvant11_0_0::ClasseStatique()},
                       Cas{V(9, 0, 0, 0), TNetPaysEssaiAvant11_0_0::ClasseStatique()},
                       Cas{V(11, 0, 0, 0), TNetPaysEssai::ClasseStatique()},
                       Cas{V(11, 0, 0, 99), TNetPaysEssai::ClasseStatique()},
                       Cas{V(12, 1, 0, 0), TNetPaysEssai::ClasseStatique()}})
    EXPECT_EQ(TNetPaysEssai::ClasseLectureDe(c.Version), c.Classe) << c.Version.Numeros[0];
  // A teacher-side base takes the teacher-side reader where the table has
  // one for that version, the ordinary one otherwise.
  EXPECT_EQ(TNetPaysEssai::ClasseLectureDe(V(9, 5, 0), true), TNetPaysEssaiCarnelisAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetPaysEssai::ClasseLectureDe(V(10, 5, 0), true), TNetPaysEssaiAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetPaysEssai::ClasseLectureDe(V(9, 5, 0), false), TNetPaysEssaiAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetPaysEssai::ClasseLectureDe(V(11, 0, 0), true), TNetPaysEssai::ClasseStatique());
  EXPECT_EQ(Table->TailleArticleStocke(), 4 + 42 + 4 + 1 + 4);
  EXPECT_EQ(Table->GetFormatArticle().Canari, 1);
}

// The older reader reads crafted bytes of its layout: its own size, no
// canary, an ANSI label; the skipped bytes are not read.
TEST_F(TableEntite, LecteurAncienLitSaDisposition) {
  TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 0, 0, 5);
  Possede<TNetPaysEssai> Lecteur(TNetPaysEssai::Ouvrir(&Ancienne, Ancienne.Version));
  ASSERT_EQ(Lecteur->ClassType(), TNetPaysEssaiAvant11_0_0::ClasseStatique());
  EXPECT_EQ(Lecteur->TailleArticleStocke(), 4 + 21 + 4 + 2);
  EXPECT_EQ(Lecteur->GetFormatArticle().Canari, 0);
  Lecteur->CreerXi();
  std::vector<Byte> Stocke(31, 0);
  Stocke[0] = 9;
  const Byte Libelle[] = {5, 'E', 'g', 'y', 'p', 't'};
  std::copy(std::begin(Libelle), std::end(Libelle), Stocke.begin() + 4);
  Stocke[25] = 20;
  Stocke[29] = Stocke[30] = 0xEE;
  TypePaysEssai P;
  EXPECT_FALSE(Lecteur->ConvertirArticleLu(Stocke.data(), &P, GM_Creation));
  EXPECT_EQ(P.Ident, 9u);
  EXPECT_EQ(P.Libelle.GetValeur(), "Egypt");
  EXPECT_EQ(P.Code, 20);
  EXPECT_EQ(P.Continent, 0);
  Lecteur->LibererXi();
}

// A teacher-side base notes the articles its older layout marks as changed
// there, when they came from the school's base (Ident not above that base's
// counter); a school's base notes none.
TEST_F(TableEntite, ArticleModifieCoteEnseignantNote) {
  DefinirCompteurIdentOrigine([](IPortBase*, const std::string& Table) { return Table == "PAYS" ? 9u : 0u; });
  essai_fichier::TBaseEssai Enseignant;
  Enseignant.Index = 1;
  Enseignant.Version = V(10, 0, 0, 5);
  TBaseEssaiTrans Ecole;
  Ecole.Index = 2;
  Ecole.Version = Enseignant.Version;
  for (IPortBase* B : std::vector<IPortBase*>{&Enseignant, &Ecole}) {
    Possede<TNetPaysEssai> Lecteur(TNetPaysEssai::Ouvrir(B, Enseignant.Version));
    std::vector<Byte> Stocke(31, 0);
    TypePaysEssai P;
    auto Lire = [&](Cardinal Ident, Byte Marque, Cardinal Numero) {
      Stocke[29] = Marque;
      P.Ident = Ident;
      EXPECT_FALSE(Lecteur->ApresLectureArticle(Stocke.data(), Numero, &P));
    };
    Lire(9, 1, 3);
    Lire(10, 1, 4);  // made on the teacher's side
    Lire(8, 0, 5);   // not marked
    Lire(2, 1, 6);
  }
  EXPECT_EQ(ArticlesModifiesMemorises(&Enseignant, "PAYS"), (std::vector<Cardinal>{3, 6}));
  EXPECT_TRUE(ArticlesModifiesMemorises(&Ecole, "PAYS").empty());
  OublierArticlesModifies(&Enseignant);
  EXPECT_TRUE(ArticlesModifiesMemorises(&Enseignant, "PAYS").empty());
  DefinirCompteurIdentOrigine({});
}

// Articles of an older layout that a unique key refuses (a label already
// held, the same after case folding, or cut to the memory capacity) are
// kept under a suffixed label with their Ident, and reported; the current
// layout still refuses them.
TEST_F(TableEntite, LibelleEnDoubleALaConversionSuffixe) {
  auto Enregistrement = [](Cardinal Ident, const std::string& Libelle) {
    std::vector<Byte> S(31, 0);
    S[0] = static_cast<Byte>(Ident);
    S[4] = static_cast<Byte>(Libelle.size());
    std::copy(Libelle.begin(), Libelle.end(), S.begin() + 5);
    return S;
  };
  auto Lire = [](TNetPaysEssai& T, const std::vector<std::vector<Byte>>& Articles) {
    std::vector<std::string> Erreurs;
    auto* Flux = grd::Creer<TMemoryStream>();
    for (const auto& A : Articles) Flux->Write(A.data(), static_cast<Int64>(A.size()));
    Flux->SetPosition(0);
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      for (std::size_t i = 0; i < Articles.size(); ++i) {
        IPtr<IResultat> R = T.LireArticle(*F);
        std::string Texte;
        if (R) {
          Texte = R->GetMessage();
          for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
        }
        Erreurs.push_back(Texte);
      }
    }
    Flux->Free();
    return Erreurs;
  };
  const std::string Long = "Republique du Tchad!";  // the whole capacity (20)

  TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 0, 0, 5);
  Possede<TNetPaysEssai> Lecteur(TNetPaysEssai::Ouvrir(&Ancienne, Ancienne.Version));
  Lecteur->CreerXi();
  const auto Erreurs = Lire(*Lecteur, {Enregistrement(1, "Egypt"), Enregistrement(2, "EGYPT"),
                                       Enregistrement(3, "Egypt"), Enregistrement(4, Long),
                                       Enregistrement(5, Long), Enregistrement(6, "Egypt (2)")});
  EXPECT_EQ(Erreurs[0], "");
  EXPECT_NE(Erreurs[1].find("libellé « EGYPT » déjà présent, renommé « EGYPT (2) »"), std::string::npos) << Erreurs[1];
  EXPECT_NE(Erreurs[2].find("renommé « Egypt (3) »"), std::string::npos) << Erreurs[2];
  EXPECT_EQ(Erreurs[3], "");
  EXPECT_NE(Erreurs[4].find("renommé « Republique du Tc (2) »"), std::string::npos) << Erreurs[4];
  // Its suffixed form already taken, the label takes the next free one.
  EXPECT_NE(Erreurs[5].find("renommé « Egypt (2) (2) »"), std::string::npos) << Erreurs[5];
  grd::Xi<TypePaysEssai> X = TNetPaysEssai::CourantDansBase(1);
  ASSERT_EQ(XiNombreArticles(X), 6u);
  std::vector<std::pair<Cardinal, std::string>> Lus;
  for (Cardinal n = 1; n <= 6; ++n) {
    TypePaysEssai P;
    ASSERT_TRUE(XiLireArticle(X, n, &P));
    Lus.emplace_back(P.Ident, P.Libelle.GetValeur());
  }
  EXPECT_EQ(Lus, (std::vector<std::pair<Cardinal, std::string>>{{1, "Egypt"},
                                                                {2, "EGYPT (2)"},
                                                                {3, "Egypt (3)"},
                                                                {4, Long},
                                                                {5, "Republique du Tc (2)"},
                                                                {6, "Egypt (2) (2)"}}));
  Lecteur->LibererXi();

  // The current layout refuses the double (canary, then the record).
  auto Courant = [](Cardinal Ident, const std::string& Libelle) {
    TypePaysEssai P;
    P.Ident = Ident;
    P.Libelle.SetValeur(Libelle);
    std::vector<Byte> S(4 + 55, 0);
    const Cardinal Canari = CanariArticle;
    std::memcpy(S.data(), &Canari, 4);
    return std::pair{P, S};
  };
  auto [P1, S1] = Courant(1, "Egypt");
  auto [P2, S2] = Courant(2, "EGYPT");
  ASSERT_FALSE(Table->ConvertirArticleAEcrire(&P1, S1.data() + 4, 0, 1));
  ASSERT_FALSE(Table->ConvertirArticleAEcrire(&P2, S2.data() + 4, 0, 1));
  const auto Refus = Lire(*Table, {S1, S2});
  EXPECT_EQ(Refus[0], "");
  EXPECT_NE(Refus[1].find("Erreur de création"), std::string::npos) << Refus[1];
  EXPECT_EQ(TNetPaysEssai::Nombre(), 1);
}

// A lookup by text ignores case, accents and surrounding blanks, also when
// the key's order places the text sought after its equivalent
// ("EGYPTE" < "Égypte"), and never matches a longer text.
TEST_F(TableEntite, ChercherParTexteIgnoreCasseEtAccents) {
  const Cardinal Egypte = Ajouter("EGYPTE");
  const Cardinal Perou = Ajouter("Pérou");
  Ajouter("Érythrée");
  auto Chercher = [](const char* Texte) {
    TypePaysEssai Cle;
    Cle.Libelle.SetValeur(Texte);
    return TNetPaysEssai::ChercherParTexte(2, Cle, [](const TypePaysEssai& P) { return P.Libelle.GetValeur(); });
  };
  EXPECT_EQ(Chercher("Égypte"), Egypte);
  EXPECT_EQ(Chercher("egypte "), Egypte);
  EXPECT_EQ(Chercher("PEROU"), Perou);
  EXPECT_EQ(Chercher("Pérou"), Perou);
  EXPECT_EQ(Chercher("Per"), 0u);
  EXPECT_EQ(Chercher("Zambie"), 0u);
}

TEST_F(TableEntite, CinquiemeBaseRefusee) {
  TBaseEssaiTrans Autre;
  Autre.Index = 4;
  Autre.Version = V(11, 0, 1, 5);
  EXPECT_THROW(TNetPaysEssai::Ouvrir(&Autre, Autre.Version), EExceptionNet);
  DefinirIndexBaseCourante(4);
  EXPECT_THROW(TNetPaysEssai::Courant(), EExceptionNet);
}

// Two bases at indexes 0 and 1: the unit routines act on the one selected.
TEST_F(TableEntite, DeuxBasesRestentSeparees) {
  TBaseEssaiTrans Autre;
  Autre.Index = 1;
  Autre.Version = V(11, 0, 1, 5);
  Possede<TNetPaysEssai> T1(TNetPaysEssai::Ouvrir(&Autre, Autre.Version));
  T1->CreerXi();
  Ajouter("Italie");
  TypePaysEssai P;
  P.Libelle.SetValeur("Japon");
  Cardinal n = 0;
  T1->CreerArticle(&P, n);
  T1->CreerArticle(&P, n);  // refused: unique key 2
  EXPECT_EQ(TNetPaysEssai::Nombre(), 1);
  EXPECT_TRUE(TNetPaysEssai::ChercherParIdent(1));
  EXPECT_EQ(LibelleCourant(), "Italie");
  DefinirIndexBaseCourante(1);
  EXPECT_EQ(TNetPaysEssai::Nombre(), 1);
  EXPECT_TRUE(TNetPaysEssai::ChercherParIdent(1));
  EXPECT_EQ(LibelleCourant(), "Japon");
  EXPECT_FALSE(TNetPaysEssai::ChercherParIdent(2));
  DefinirIndexBaseCourante(0);
  T1->LibererXi();
}

// A callback that deletes the current article: every other article is
// still visited once, in key order.
TEST_F(TableEntite, ParcoursSurvitALaSuppressionDuCourant) {
  for (const char* L : {"Chili", "Bresil", "Argentine", "Perou"}) Ajouter(L);
  std::vector<std::string> Vus;
  EXPECT_FALSE(TNetPaysEssai::Parcourir(
      [&] {
        Vus.push_back(LibelleCourant());
        Table->SupprimerCourant();
        return false;
      },
      2));
  EXPECT_EQ(Vus, (std::vector<std::string>{"Argentine", "Bresil", "Chili", "Perou"}));
  EXPECT_EQ(TNetPaysEssai::Nombre(), 0);
  // An empty table: never called, False.
  int Appels = 0;
  EXPECT_FALSE(TNetPaysEssai::Parcourir([&] { return ++Appels, true; }));
  EXPECT_EQ(Appels, 0);
}

// The next article is fixed before the callback: deleting it ends the walk.
TEST_F(TableEntite, ParcoursSArreteQuandLeSuivantEstSupprime) {
  const Cardinal A = Ajouter("A");
  Ajouter("B");
  const Cardinal C = Ajouter("C");
  (void)C;
  std::vector<std::string> Vus;
  TNetPaysEssai::Parcourir([&] {
    Vus.push_back(LibelleCourant());
    if (XiNumeroCourant(TNetPaysEssai::Courant()) == A) Table->SupprimerArticle(A + 1);
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<std::string>{"A"}));
}

TEST_F(TableEntite, ParcoursDUnGroupe) {
  Ajouter("Chine", 2);
  Ajouter("Inde", 2);
  Ajouter("Mali", 1);
  Ajouter("Japon", 2);
  Ajouter("Fidji", 3);
  TypePaysEssai G;
  G.Continent = 2;
  std::vector<std::string> Vus;
  EXPECT_TRUE(TNetPaysEssai::Parcourir(
      [&] {
        Vus.push_back(LibelleCourant());
        return LibelleCourant() == "Inde";
      },
      3, &G, 1));
  EXPECT_EQ(Vus, (std::vector<std::string>{"Chine", "Inde"}));
  G.Continent = 4;
  EXPECT_FALSE(TNetPaysEssai::Parcourir([] { return true; }, 3, &G, 1));
}

TEST_F(TableEntite, GardeDuCurseurRestaureLeCourant) {
  Ajouter("Chili");
  Ajouter("Perou");
  ASSERT_TRUE(TNetPaysEssai::ChercherParIdent(2));
  {
    TNetPaysEssai::TCurseurGarde Garde;
    TNetPaysEssai::ChercherParIdent(1);
    TNetPaysEssai::Courant()->Code = 77;  // the current record only
    EXPECT_EQ(LibelleCourant(), "Chili");
  }
  EXPECT_EQ(LibelleCourant(), "Perou");
  EXPECT_EQ(XiNumeroCourant(TNetPaysEssai::Courant()), 2u);
  // The saved article deleted meanwhile: not found again.
  TNetPaysEssai::SauverPointeur();
  Table->SupprimerArticle(2);
  EXPECT_FALSE(TNetPaysEssai::RestaurerPointeur());
}

// A unique text key merges only texts equal after simple case folding;
// the locale order sorts the others.
TEST_F(TableEntite, ClesTexteEgalesSeulementApresPliageDeCasse) {
  struct Cas {
    const char* Premier;
    const char* Second;
    bool Refuse;
  };
  for (const Cas& c : {Cas{"Côte d'Ivoire", "CÔTE D'IVOIRE", true}, Cas{"Straße", "STRASSE", false},
                       Cas{"Straße", "strasse", false}, Cas{"Œuvre", "oeuvre", false}, Cas{"Œuvre", "œUVRE", true},
                       Cas{"Saint-Marin", "Saint Marin", false}, Cas{"Élan", "Elan", false},
                       Cas{"Hélène", "HÉLÈNE", true}}) {
    Table->CreerXi();
    ASSERT_NE(Ajouter(c.Premier), 0u);
    EXPECT_EQ(Ajouter(c.Second) == 0, c.Refuse) << c.Premier << " / " << c.Second;
  }
  Table->CreerXi();
  for (const char* L : {"zèbre", "Éléphant", "elan", "Zorro", "âne"}) Ajouter(L);
  std::vector<std::string> Ordre;
  TNetPaysEssai::Parcourir([&] { return Ordre.push_back(LibelleCourant()), false; }, 2);
  EXPECT_EQ(Ordre, (std::vector<std::string>{"âne", "elan", "Éléphant", "zèbre", "Zorro"}));
}

// The declared checker reports a neighbour that no longer exists and, when
// correcting, clears the reference.
TEST_F(TableEntite, VerificateurDeReferenceDeclare) {
  EXPECT_EQ(Table->NombreVerifications(), 1);
  const Cardinal Chili = Ajouter("Chili");
  const Cardinal Perou = Ajouter("Perou");
  TypePaysEssai P;
  ASSERT_TRUE(TNetPaysEssai::Lire(Perou, P));
  P.NumeroVoisin = Chili;
  ASSERT_FALSE(Table->ModifierArticle(Perou, &P));
  auto Verifier = [&](TypeOptionsVerification Options) {
    TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
    return E ? E->GetMessage() : std::string("(aucune)");
  };
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecTrace)), "(aucune)");
  ASSERT_FALSE(Table->SupprimerArticle(Chili));
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecTrace)), "NumeroVoisin incorrect (Table TNetPaysEssai ArticleNumero 2)");
  EXPECT_EQ(Verifier(OptionsDe(OV_AvecCorrection)),
            "NumeroVoisin incorrect (Table TNetPaysEssai ArticleNumero 2)\r\n"
            "Modification article effectuée (Table TNetPaysEssai ArticleNumero 2)");
  ASSERT_TRUE(TNetPaysEssai::Lire(Perou, P));
  EXPECT_EQ(P.NumeroVoisin, 0u);
}

TEST_F(TableEntite, ArticlesIntegresCreesSeulementQuandAbsents) {
  Table->CreerArticlesParDefaut();
  Table->CreerArticlesParDefaut();
  EXPECT_EQ(TNetPaysEssai::Nombre(), 1);
  EXPECT_EQ(LibelleCourant(), "France");  // the gateway makes it current
  TypePaysEssai P;
  ASSERT_TRUE(TNetPaysEssai::Lire(1, P));
  EXPECT_EQ(P.Code, 100);
}

// The in-process gateway answers as the wrappers do: True and the new
// article current, False for a refused change; another gateway set in its
// place receives the built-in creations.
TEST_F(TableEntite, PasserelleDArticles) {
  TypePaysEssai P;
  P.Libelle.SetValeur("Chili");
  EXPECT_TRUE(PasserelleArticles().Creer(*Table, &P));
  EXPECT_EQ(LibelleCourant(), "Chili");
  EXPECT_FALSE(PasserelleArticles().Creer(*Table, &P));  // unique key 2
  // A change the unique key refuses is a cancellation, not a success.
  TypePaysEssai Autre;
  Autre.Libelle.SetValeur("Bolivie");
  ASSERT_TRUE(PasserelleArticles().Creer(*Table, &Autre));
  const Cardinal NumeroAutre = XiNumeroCourant(Table->Xi());
  Autre.Libelle.SetValeur("Chili");
  EXPECT_FALSE(PasserelleArticles().Modifier(*Table, NumeroAutre, &Autre));
  EXPECT_TRUE(PasserelleArticles().Supprimer(*Table, NumeroAutre));
  P.Libelle.SetValeur("Perou");
  EXPECT_TRUE(PasserelleArticles().Modifier(*Table, 1, &P));
  EXPECT_FALSE(PasserelleArticles().Modifier(*Table, 9, &P));
  EXPECT_TRUE(PasserelleArticles().Supprimer(*Table, 1));
  EXPECT_FALSE(PasserelleArticles().Supprimer(*Table, 1));

  struct TPasserelleNotee : IPasserelleArticles {
    std::vector<std::string> Crees;
    bool Creer(TNetXi&, void* A) override {
      Crees.push_back(static_cast<TypePaysEssai*>(A)->Libelle.GetValeur());
      return true;
    }
    bool Modifier(TNetXi&, Cardinal, const void*) override { return true; }
    bool Supprimer(TNetXi&, Cardinal) override { return true; }
  } Notee;
  DefinirPasserelleArticles(&Notee);
  Table->CreerArticlesParDefaut();
  DefinirPasserelleArticles(nullptr);
  EXPECT_EQ(Notee.Crees, (std::vector<std::string>{"France"}));
  EXPECT_EQ(TNetPaysEssai::Nombre(), 0);
}

// A round trip of the current layout through the stored form.
TEST_F(TableEntite, AllerRetourDeLaDispositionCourante) {
  TypePaysEssai P;
  P.Ident = 0x01020304;
  P.Libelle.SetValeur("Pérou");
  P.Code = -7;
  P.Continent = 5;
  std::vector<Byte> Stocke(static_cast<std::size_t>(Table->TailleArticleStocke()), 0);
  EXPECT_FALSE(Table->ConvertirArticleAEcrire(&P, Stocke.data(), 0, 1));
  EXPECT_EQ(Stocke[0], 4);
  EXPECT_EQ(Stocke[46], 0xF9);
  EXPECT_EQ(Stocke[50], 5);
  TypePaysEssai R;
  EXPECT_FALSE(Table->ConvertirArticleLu(Stocke.data(), &R, GM_Creation));
  EXPECT_EQ(R.Ident, P.Ident);
  EXPECT_EQ(R.Libelle.GetValeur(), "Pérou");
  EXPECT_EQ(R.Code, -7);
  EXPECT_EQ(R.Continent, 5);
}

// A field stored twice is written at both places and read from its own
// field only; a field a layout lacks takes the record's default when read
// in that layout, whatever the record held before.
TEST(DeclarationsTables, ChampCopieEtChampAbsent) {
  TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 1, 5);
  Possede<TNetNoteDoubleEssai> Table(TNetNoteDoubleEssai::Ouvrir(&Base, Base.Version));
  Table->CreerXi();
  ASSERT_EQ(Table->TailleArticleStocke(), 4 + 1 + 1 + 4);
  TypeNoteDoubleEssai N;
  N.Ident = 3;
  N.Note = 17;
  N.Rang = 2;
  std::vector<Byte> Stocke(10, 0);
  EXPECT_FALSE(Table->ConvertirArticleAEcrire(&N, Stocke.data(), 0, 1));
  EXPECT_EQ(Stocke, (std::vector<Byte>{3, 0, 0, 0, 17, 17, 2, 0, 0, 0}));
  Stocke[4] = 99;  // the copy is never read
  TypeNoteDoubleEssai Lu;
  EXPECT_FALSE(Table->ConvertirArticleLu(Stocke.data(), &Lu, GM_Creation));
  EXPECT_EQ(Lu.Note, 17);
  EXPECT_EQ(Lu.Rang, 2);
  Table->LibererXi();

  TBaseEssaiTrans Ancienne;
  Ancienne.Index = 1;
  Ancienne.Version = V(10, 0, 0, 5);
  Possede<TNetNoteDoubleEssai> Lecteur(TNetNoteDoubleEssai::Ouvrir(&Ancienne, Ancienne.Version));
  ASSERT_EQ(Lecteur->ClassType(), TNetNoteDoubleEssaiAvant11_0_0::ClasseStatique());
  Lecteur->CreerXi();
  EXPECT_EQ(Lecteur->TailleArticleStocke(), 5);
  const std::vector<Byte> Ancien{8, 0, 0, 0, 12};
  for (const TypeGenreModif Genre : {GM_Creation, GM_Modification}) {
    TypeNoteDoubleEssai A;
    A.Rang = 40;
    EXPECT_FALSE(Lecteur->ConvertirArticleLu(Ancien.data(), &A, Genre));
    EXPECT_EQ(A.Ident, 8u);
    EXPECT_EQ(A.Note, 12);
    EXPECT_EQ(A.Rang, -1) << static_cast<int>(Genre);
  }
  Lecteur->LibererXi();
}

// An aligned older record: the bytes up to the next field's offset are
// left unread and counted as covered; placing the field alone leaves a hole.
TEST(DeclarationsTables, SauterJusquaUnDecalage) {
  using T = TypePaysEssai;
  TDeclarationTable Saute("PAYS", ".PAY", sizeof(T));
  Saute.Courante().Champ(GRD_CHAMP(T, Ident)).SauterJusqua(8).Champ(GRD_CHAMP(T, Code));
  EXPECT_TRUE(Saute.Controler().empty()) << Saute.Controler().front();
  EXPECT_EQ(Saute.Courante().DecalageApres(GRD_CHAMP(T, Code)), 8 + sizeof(T::Code));
  TDeclarationTable Place("PAYS", ".PAY", sizeof(T));
  Place.Courante().Champ(GRD_CHAMP(T, Ident)).A(8).Champ(GRD_CHAMP(T, Code));
  EXPECT_FALSE(Place.Controler().empty());
}

// Every declared layout of every declared table passes the self-check; a
// faulty declaration is caught.
TEST(DeclarationsTables, ToutesLesDispositionsSontSaines) {
  TNetPaysEssai::Declaration();
  TNetNoteDoubleEssai::Declaration();
  echantillon::TNetCiviliteEchantillon::Declaration();
  echantillon::TNetNoteEchantillon::Declaration();
  ASSERT_FALSE(DeclarationsInscrites().empty());
  for (const TDeclarationTable* D : DeclarationsInscrites()) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
  using T = TypePaysEssai;
  struct Cas {
    void (*Declarer)(TDeclarationTable&);
    const char* Faute;
  };
  for (const Cas& c : {
           Cas{[](TDeclarationTable& D) { D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).Taille(12); },
               "PAYS (courante) : taille 12 non atteinte (8)"},
           Cas{[](TDeclarationTable& D) {
                 D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).A(6).Champ(GRD_CHAMP(T, Continent));
               },
               "PAYS (courante) : Continent chevauche Code"},
           Cas{[](TDeclarationTable& D) {
                 D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle)).Taille(30);
               },
               "PAYS (courante) : Libelle hors de l'article stocké (46 > 30)"},
           Cas{[](TDeclarationTable& D) {
                 D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).Champ(GRD_CHAMP(T, Code));
               },
               "PAYS (courante) : Code chevauche Code en mémoire"},
           Cas{[](TDeclarationTable& D) {
                 D.Courante().Champ(GRD_CHAMP(T, Ident)).Copie(GRD_CHAMP(T, Code)).Champ(GRD_CHAMP(T, Continent));
               },
               "PAYS (courante) : Code (copie) : copie d'un champ non lu"},
           Cas{[](TDeclarationTable& D) {
                 D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).Absent(GRD_CHAMP(T, Code));
               },
               "PAYS (courante) : Code (absent) chevauche Code en mémoire"},
           // A reference whose table depends on a byte not read before it.
           Cas{[](TDeclarationTable& D) {
                 D.Courante()
                     .Champ(GRD_CHAMP(T, Ident))
                     .ReferenceSelon(GRD_CHAMP(T, NumeroVoisin), GRD_CHAMP(T, Continent), "PAYS", "REGION")
                     .Champ(GRD_CHAMP(T, Continent));
               },
               "PAYS (courante) : NumeroVoisin : référence sans table quand son sélecteur est nul (sélecteur non lu "
               "avant elle)"},
       }) {
    TDeclarationTable D("PAYS", ".PAY", sizeof(T));
    c.Declarer(D);
    const auto Fautes = D.Controler();
    EXPECT_NE(std::find(Fautes.begin(), Fautes.end(), c.Faute), Fautes.end())
        << c.Faute << " ; trouvé : " << (Fautes.empty() ? "rien" : Fautes.front());
  }
}

}  // namespace table_entite_essai
}  // namespace
}  // namespace grd
