// The student table: its 1201-byte layout, keys, the memory-only flags
// through a creation and a modification, references to a table declared
// only for the tests (MOTIFDESORTIE), and the matching of teacher-side
// students.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/CommandesModification.h"
#include "engine/PorteurArticle.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace {
namespace eleve_essai {

using essai_trans::TBaseEssaiTrans;

// The reasons for leaving are not built yet: a test-only declaration.
struct TypeMotifDeSortieEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Libelle;
};
class TNetMotifDeSortieEssai;
using TBaseMotifEssai = TNetTableEntite<TNetMotifDeSortieEssai, TypeMotifDeSortieEssai>;
class TNetMotifDeSortieEssai : public TBaseMotifEssai {
  GRD_CLASSE_EN_LIGNE(TNetMotifDeSortieEssai, TBaseMotifEssai)
 public:
  using TBaseMotifEssai::TBaseMotifEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeMotifDeSortieEssai;
      TDeclarationTable D("MOTIFDESORTIE", ".MDS", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

const TDispositionStockee::TChamp* ChampDe(const TDeclarationTable& D, const std::string& Libelle) {
  for (const auto& c : D.Courante().Champs)
    if (c.Libelle == Libelle) return &c;
  return nullptr;
}

class Eleve : public ::testing::Test {
 protected:
  Eleve() {
    InitialiserModuleTablesPersonnes();
    Base.Version = V(11, 0, 1, 5);
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Motifs.reset(TNetMotifDeSortieEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get(), Motifs.get()};
    Eleves->CreerXi();
    Motifs->CreerXi();
    DefinirIndexBaseCourante(0);
  }
  ~Eleve() override {
    Eleves->LibererXi();
    Motifs->LibererXi();
  }

  Cardinal Ajouter(const char* Nom, const char* Prenom, double Naissance, Integer GEP = 0,
                   const char* NumeroNational = "") {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.InfoNaissance.Date = Naissance;
    E.NumEleveGEP = GEP;
    E.NumeroNational.SetValeur(NumeroNational);
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  }

  TBaseEssaiTrans Base;
  Possede<TNetEleve> Eleves;
  Possede<TNetMotifDeSortieEssai> Motifs;
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(Eleve, DispositionCouranteDe1201Octets) {
  const TDeclarationTable& D = TNetEleve::Declaration();
  EXPECT_TRUE(D.Controler().empty()) << D.Controler().front();
  EXPECT_EQ(D.Courante().TailleStockee(), 1201);
  EXPECT_EQ(Eleves->TailleArticleStocke(), 1201);
  EXPECT_EQ(Eleves->GetFormatArticle().Canari, 1);
  struct Cas {
    const char* Champ;
    Cardinal Decalage;
  };
  for (const Cas& c : {Cas{"Nom", 4}, Cas{"NumeroNational", 212}, Cas{"InfoNaissance.Sexe", 256},
                       Cas{"NumeroPays", 609}, Cas{"TelephonePortable.Numero", 777},
                       Cas{"InfoAnnees[0].NumeroMEF", 821}, Cas{"InfoAnnees[1].NumeroStatutEleve", 867},
                       Cas{"InfoAnnees[1].DateFinScolarite", 879}, Cas{"NumEleveGEP", 913}, Cas{"Appel", 917},
                       Cas{"NumeroRNE", 925}, Cas{"Login", 943}, Cas{"MotDePasse", 1011}, Cas{"LoginCAS", 1108},
                       Cas{"RegimeHebdomadaire", 1176}, Cas{"NumeroMotifDeSortie", 1192}, Cas{"IdentSconet", 1197}}) {
    const auto* Champ = ChampDe(D, c.Champ);
    ASSERT_NE(Champ, nullptr) << c.Champ;
    EXPECT_EQ(Champ->Stocke.DecalageStocke, c.Decalage) << c.Champ;
  }
  EXPECT_EQ(ChampDe(D, "Coche"), nullptr);
  EXPECT_EQ(ChampDe(D, "Extrait"), nullptr);
  EXPECT_EQ(D.Cles.size(), 9u);
}

TEST_F(Eleve, ValeursParDefaut) {
  TypeEleve E;
  InitialiserEleve(E, "+687");
  EXPECT_EQ(E.Extrait, 1);
  EXPECT_EQ(E.Coche, 0);
  EXPECT_EQ(E.TelephonePortable.Indicatif.GetValeur(), "+687");
  EXPECT_EQ(E.Login.GetValeur(), "");
  TypeLoginCrypte Zero;
  EXPECT_NE(std::memcmp(E.Login.Octets, Zero.Octets, sizeof Zero.Octets), 0);
}

// The current layout round-trips; the memory-only bytes are not stored.
TEST_F(Eleve, AllerRetourEtOctetsMemoireSeulement) {
  const Cardinal Motif = [&] {
    TypeMotifDeSortieEssai M;
    M.Libelle.SetValeur("Déménagement");
    Cardinal n = 0;
    Motifs->CreerArticle(&M, n);
    return n;
  }();
  TypeEleve E;
  InitialiserEleve(E);
  E.Ident = 12;
  E.Nom.SetValeur("Lefèvre");
  E.Prenom.SetValeur("Zoé");
  E.InfoNaissance.Date = 39000.5;
  E.InfoAnnees[1].Redoublant = 1;
  E.InfoAnnees[1].DateFinScolarite = 45000;
  E.NumEleveGEP = 77;
  E.Coche = 1;
  E.Extrait = 0;
  E.Login.SetValeur("zlefevre");
  E.RegimeHebdomadaire[2] = BitRepasMidi;
  E.NumeroMotifDeSortie = Motif;
  E.IdentSconet = -1;
  std::vector<Byte> S(1201, 0);
  EXPECT_FALSE(Eleves->ConvertirArticleAEcrire(&E, S.data(), 0, 1));
  EXPECT_EQ(S[1178], BitRepasMidi);
  EXPECT_EQ(S[1192], 1);  // the reason's Ident
  EXPECT_EQ(S[1197], 0xFF);
  EXPECT_EQ(S[866], 1);  // InfoAnnees[IA_Encours].Redoublant
  TypeEleve R;
  EXPECT_FALSE(Eleves->ConvertirArticleLu(S.data(), &R, GM_Creation));
  EXPECT_EQ(R.Nom.GetValeur(), "Lefèvre");
  EXPECT_EQ(R.InfoNaissance.Date, 39000.5);
  EXPECT_EQ(R.InfoAnnees[1].DateFinScolarite, 45000);
  EXPECT_EQ(R.Login.GetValeur(), "ZLEFEVRE");
  EXPECT_EQ(R.NumeroMotifDeSortie, Motif);
  EXPECT_EQ(R.IdentSconet, -1);
  EXPECT_EQ(R.Extrait, 1);
  EXPECT_EQ(R.Coche, 0);
}

// A reason for leaving that no longer exists reads as 0 with one error;
// the rest of the record is intact.
TEST_F(Eleve, MotifDeSortieInconnuLuCommeZero) {
  TypeEleve E;
  InitialiserEleve(E);
  E.Ident = 3;
  E.Nom.SetValeur("Durand");
  std::vector<Byte> S(1201, 0);
  EXPECT_FALSE(Eleves->ConvertirArticleAEcrire(&E, S.data(), 0, 1));
  S[1192] = 55;
  TypeEleve R;
  R.NumeroMotifDeSortie = 9;
  IPtr<IResultat> Erreur = Eleves->ConvertirArticleLu(S.data(), &R, GM_Creation);
  ASSERT_TRUE(Erreur);
  EXPECT_EQ(Erreur->GetTousLesResultats().size(), 1u) << Erreur->GetMessage();
  EXPECT_EQ(R.NumeroMotifDeSortie, 0u);
  EXPECT_EQ(R.Nom.GetValeur(), "Durand");
}

// A creation always sets Extrait; a received modification keeps this
// client's working subset and ticks.
TEST_F(Eleve, ExtraitEtCocheGardesSurUneModification) {
  const Cardinal n = Ajouter("Martin", "Léa", 38000);
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(n, E));
  E.Extrait = 0;
  E.Coche = 1;
  XiModifierArticle(TNetEleve::Courant(), n, &E);
  std::vector<Byte> S(1201, 0);
  E.Prenom.SetValeur("Lena");
  EXPECT_FALSE(Eleves->ConvertirArticleAEcrire(&E, S.data(), n, 1));
  EXPECT_FALSE(Eleves->AppliquerModification(S.data(), GM_Modification, E.Ident));
  TypeEleve R;
  ASSERT_TRUE(TNetEleve::Lire(n, R));
  EXPECT_EQ(R.Prenom.GetValeur(), "Lena");
  EXPECT_EQ(R.Extrait, 0);
  EXPECT_EQ(R.Coche, 1);
  // A creation received: Extrait 1, Coche 0 whatever the record held.
  E.Ident = 40;
  E.Nom.SetValeur("Petit");
  Eleves->ConvertirArticleAEcrire(&E, S.data(), 0, 1);
  EXPECT_FALSE(Eleves->AppliquerModification(S.data(), GM_Creation, 40));
  ASSERT_TRUE(TNetEleve::ChercherParIdent(40));
  EXPECT_EQ(TNetEleve::Courant()->Extrait, 1);
  EXPECT_EQ(TNetEleve::Courant()->Coche, 0);
}

TEST_F(Eleve, CleDeuxUniqueSurNomPrenomNaissance) {
  EXPECT_NE(Ajouter("Dupont", "Jean", 38000), 0u);
  EXPECT_NE(Ajouter("Dupont", "Jean", 38001), 0u);
  EXPECT_EQ(Ajouter("Dupont", "Jean", 38000), 0u);
  EXPECT_EQ(Ajouter("DUPONT", "jean", 38000), 0u);  // only the case differs
  EXPECT_NE(Ajouter("Dupond", "Jean", 38000), 0u);
}

// IdentSconet -1 (none) sorts after every real identifier in key 10.
TEST_F(Eleve, IdentSconetAbsentTrieApres) {
  for (Integer s : {-1, 5, 300}) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("N" + std::to_string(s));
    E.IdentSconet = s;
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
  }
  std::vector<Integer> Ordre;
  TNetEleve::Parcourir([&] { return Ordre.push_back(TNetEleve::Courant()->IdentSconet), false; }, 10);
  EXPECT_EQ(Ordre, (std::vector<Integer>{5, 300, -1}));
}

// Teacher-side students are matched, never created: by names (accents and
// case ignored) and date of birth, else national number, else GEP number,
// else Ident; the pair goes to the translator.
TEST_F(Eleve, ImportDUnEleveCarnelis) {
  const Cardinal Lea = Ajouter("Martin", "Léa", 38000);
  const Cardinal Gep = Ajouter("Bernard", "Paul", 37000, 4242);
  const Cardinal Nat = Ajouter("Thomas", "Hugo", 36000, 0, "123456789AB");
  struct Cas {
    const char* Nom;
    const char* Prenom;
    double Naissance;
    Integer GEP;
    const char* NumeroNational;
    Cardinal Ident;
    Cardinal Attendu;
  };
  for (const Cas& c : {Cas{"MARTIN", "Lea", 38000, 0, "", 900, Lea}, Cas{"Martin", "Léa", 38001, 0, "", 901, 0},
                       Cas{"Bernardo", "Pablo", 1, 4242, "", 902, Gep},
                       Cas{"Thom", "H", 1, 0, "123456789ab", 903, Nat}, Cas{"X", "Y", 1, 0, "", 2, Gep},
                       Cas{"X", "Y", 1, 9999, "", 903, 0}}) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(c.Nom);
    E.Prenom.SetValeur(c.Prenom);
    E.InfoNaissance.Date = c.Naissance;
    E.NumEleveGEP = c.GEP;
    E.NumeroNational.SetValeur(c.NumeroNational);
    E.Ident = c.Ident;
    Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
    Cardinal Numero = 0;
    IPtr<IResultat> R;
    Eleves->ImporterArticle(Numero, R, Traducteur.get(), &E);
    EXPECT_FALSE(R);
    Cardinal Traduit = 0;
    EXPECT_EQ(Traducteur->Traduire("ELEVE", c.Ident, Traduit), c.Attendu != 0) << c.Nom;
    EXPECT_EQ(Traduit, c.Attendu) << c.Nom;
  }
  EXPECT_EQ(TNetEleve::Nombre(), 3);
}

// The comparison of two bases: heading, values, references by their
// Idents, the meal plan per day, and fields named without their values.
TEST_F(Eleve, ComparaisonDeDeuxBases) {
  TypeMotifDeSortieEssai M;
  M.Libelle.SetValeur("Départ");
  Cardinal Motif = 0;
  Motifs->CreerArticle(&M, Motif);
  TypeEleve A, B;
  InitialiserEleve(A);
  A.Ident = 5;
  A.Nom.SetValeur("Durand");
  A.Prenom.SetValeur("Marie");
  B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  EXPECT_FALSE(Eleves->ComparerArticles(&P1, &P2));
  A.RegimeHebdomadaire[2] = BitRepasMidi;
  A.InfoAnnees[IA_Encours].Redoublant = 1;
  A.NiveauASSR = ASSR_Niveau1;
  A.MotDePasse.SetValeur("secret");
  B.NumeroMotifDeSortie = Motif;
  B.InfoNaissance.Date = 36526.5;  // 01/01/2000 12:00
  A.Coche = 1;                     // memory only: never compared
  IPtr<IResultat> R = Eleves->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 5 avec l'article d'ident = 5 (Durand Marie)");
  std::vector<std::string> Messages;
  for (const auto& S : R->GetTousLesResultats()) Messages.push_back(S->GetMessage());
  EXPECT_EQ(Messages, (std::vector<std::string>{
                          "Article1.InfoNaissance.Date = 30/12/1899 et Article2.InfoNaissance.Date = 01/01/2000 12:00:00",
                          "Article1.InfoAnnees[IA_Encours].Redoublant = -1 et Article2.InfoAnnees[IA_Encours].Redoublant = 0",
                          "Article1.NiveauASSR <> Article2.NiveauASSR",
                          "Article1.MotDePasse <> Article2.MotDePasse",
                          "Article1.RegimeHebdomadaire[2](RepasMidi) = -1 et Article2.RegimeHebdomadaire[2](RepasMidi) = 0",
                          "Article1.NumeroMotifDeSortie(Ident) = 0 et Article2.NumeroMotifDeSortie(Ident) = 1",
                      }));
}

TEST_F(Eleve, ArticleEquivalentEtArticleIntrouvable) {
  const Cardinal n = Ajouter("Durand", "Marie", 38000);
  TypeEleve Autre;
  InitialiserEleve(Autre);
  Autre.Nom.SetValeur("Durand");
  Autre.Prenom.SetValeur("Marie");
  Autre.InfoNaissance.Date = 38000;
  TArticleDansBase P;
  ArticleDansBase(&Autre, &Base, P);
  Integer Numero = 0;
  EXPECT_FALSE(Eleves->ChercherArticleEquivalent(&P, Numero));
  EXPECT_EQ(Numero, static_cast<Integer>(n));
  // Byte-identical names only: a case difference is no equivalent.
  Autre.Nom.SetValeur("DURAND");
  Eleves->ChercherArticleEquivalent(&P, Numero);
  EXPECT_EQ(Numero, -1);
  Autre.Ident = 8;
  Autre.Adresse1.SetValeur("1 rue Haute");
  EXPECT_EQ(TNetEleve::TexteArticleIntrouvable(Autre),
            "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article1.Ident = 8\r\n"
            "   Article1.Nom = DURAND\r\n   Article1.Prenom = Marie\r\n   Article1.Adresse1 = 1 rue Haute\r\n");
}

TEST(DeclarationsPersonnes, ToutesLesDispositionsSontSaines) {
  InitialiserModuleTablesPersonnes();
  TNetMotifDeSortieEssai::Declaration();
  for (const TDeclarationTable* D : DeclarationsInscrites()) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
}

}  // namespace eleve_essai
}  // namespace
}  // namespace grd
