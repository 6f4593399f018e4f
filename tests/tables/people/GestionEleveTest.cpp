// The working subset, the accounts and the changes that ask first: logins
// and identifiers as case tables over a scripted random source, deletions
// and exit dates with scripted answers.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/GestionEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesEleve.h"
#include "values/PortsDialogue.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace gestion_eleve_essai {

using essai_trans::TBaseEssaiTrans;

// Known bytes: Valeur, then Valeur + Pas, Valeur + 2 Pas ... (Pas 0: always
// the same byte).
class TSourceFixe : public ISourceAleatoire {
 public:
  explicit TSourceFixe(unsigned char V, unsigned char LePas = 0) : Valeur(V), Pas(LePas) {
    DefinirSourceAleatoire(this);
  }
  ~TSourceFixe() override { DefinirSourceAleatoire(nullptr); }
  void Remplir(void* Octets, std::size_t Taille) override {
    auto* o = static_cast<unsigned char*>(Octets);
    for (std::size_t i = 0; i < Taille; ++i, Valeur = static_cast<unsigned char>(Valeur + Pas)) o[i] = Valeur;
  }
  unsigned char Valeur, Pas;
};

// Answers the questions in order and keeps their texts.
class TDialogueScripte : public IDialogueMessage {
 public:
  explicit TDialogueScripte(std::deque<Integer> LesReponses) : Reponses(std::move(LesReponses)) {
    DefinirDialogueMessage(this);
  }
  ~TDialogueScripte() override { DefinirDialogueMessage(nullptr); }
  Integer DialogueMessage(TGenreDialogue, const std::string& Texte, const std::string&, TBoutonsDialogue, Integer,
                          bool) override {
    Questions.push_back(Texte);
    if (Reponses.empty()) {
      ADD_FAILURE() << "question imprévue : " << Texte;
      return ResultatNon;
    }
    const Integer R = Reponses.front();
    Reponses.pop_front();
    return R;
  }
  std::deque<Integer> Reponses;
  std::vector<std::string> Questions;
};

class GestionEleve : public ::testing::Test {
 protected:
  GestionEleve() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get()};
    Eleves->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
  }
  ~GestionEleve() override {
    DefinirFournisseurBases({});
    Eleves->LibererXi();
    DefinirNotesEleveSurPeriode(nullptr);
    DefinirPortsDonneesEleve({});
  }
  Cardinal Ajouter(const char* Nom, const char* Prenom, Byte Historique = 0) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.Historique = Historique;
    Cardinal n = 0;
    EXPECT_FALSE(Eleves->CreerArticle(&E, n));
    return n;
  }
  TypeEleve Lire(Cardinal n) {
    TypeEleve E;
    EXPECT_TRUE(TNetEleve::Lire(n, E));
    return E;
  }
  void Modifier(Cardinal n, const std::function<void(TypeEleve&)>& F) {
    TypeEleve E = Lire(n);
    F(E);
    ASSERT_TRUE(XiModifierArticle(TNetEleve::Courant(), n, &E));
  }

  TBaseEssaiTrans Base;
  Possede<TNetEleve> Eleves;
  essai_trans::TAccesTablesEssai Acces{Base};
};

// Students in history stay outside the subset even when loaded with the
// flag; the count follows the flag.
TEST_F(GestionEleve, ExtractionSansLesElevesHistoriques) {
  const Cardinal a = Ajouter("ALPHA", "a"), b = Ajouter("BETA", "b", 1), c = Ajouter("GAMMA", "c");
  EXPECT_EQ(Lire(b).Extrait, 1);  // as loaded
  EXPECT_EQ(NombreElevesExtraits(), 3);
  ExtraireEleves();
  EXPECT_EQ(Lire(b).Extrait, 0);
  EXPECT_EQ(NombreElevesExtraits(), 2);
  ExtraireAucunEleve();
  EXPECT_EQ(NombreElevesExtraits(), 0);
  ExtraireListeEleves({c, b});
  EXPECT_EQ(NombreElevesExtraits(), 1);
  EXPECT_EQ(Lire(c).Extrait, 1);
  std::vector<Cardinal> Vus;
  ParcourirElevesExtraits([&] {
    Vus.push_back(XiNumeroCourant(TNetEleve::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{c}));
  ExtraireEleves();
  RetirerElevesDeLExtraction({a});
  EXPECT_EQ(NombreElevesExtraits(), 1);
  EXPECT_TRUE(AllerAEleveExtraitDeNom("B"));
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), c);
}

TEST_F(GestionEleve, LoginsDesEleves) {
  TSourceFixe Source(3);  // every random digit is 3
  struct Cas {
    const char* Nom;
    const char* Prenom;
    const char* Attendu;
  };
  for (const Cas& c : {Cas{"ROUX", "Paul", "ROUXP"}, Cas{"LI", "A", "LIA33"}, Cas{"LE", "Jean", "LEJEA"},
                       Cas{"LE", "Jeanne", "LEJEA1"}, Cas{"O'NEIL", "Sean", "ONEIL"},
                       Cas{"DUPONT-MOREL", "Léa", "DUPONTMOREL"}}) {
    const Cardinal n = Ajouter(c.Nom, c.Prenom);
    TypeLoginCrypte Login;
    GenererLoginEleve(n, Login);
    EXPECT_EQ(Login.GetValeur(), c.Attendu) << c.Nom;
    Modifier(n, [&](TypeEleve& E) { E.Login = Login; });
  }
  const Cardinal Court = Ajouter("MARTIN", "Zoé");
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Court));
  TypeLoginCrypte Login;
  GenererLoginCourtEleveCourant(Login);
  EXPECT_EQ(Login.GetValeur(), "MARZO");
  // A student's own login is not taken by himself.
  TypeLoginCrypte Leur;
  Leur.SetValeur("LEJEA");
  EXPECT_TRUE(LoginEleveDejaUtilise(Court, Leur));
  EXPECT_FALSE(LoginEleveDejaUtilise(NumeroEleveDIdent(Lire(3).Ident), Leur));
}

TEST_F(GestionEleve, CodesEtMotsDePasseDuGenerateurSur) {
  TSourceFixe Source(0, 1);
  const std::string Code = GenererCodeEleve(6);
  EXPECT_EQ(Code.size(), 6u);
  for (char c : Code) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '2' && c <= '9')) << Code;
  TypeMotDePasseCrypte M;
  GenererMotDePasseEleve(6, M);
  EXPECT_EQ(M.GetValeur().size(), 6u);
  TypeLoginCrypte ENT;
  GenererIdentifiantENTEleve(ENT);
  EXPECT_EQ(ENT.GetValeur().size(), 16u);
}

TEST_F(GestionEleve, IdentifiantsSconet) {
  std::vector<Cardinal> N;
  for (const char* Nom : {"A", "B", "C", "D", "E", "F", "G"}) N.push_back(Ajouter(Nom, "x"));
  const Cardinal Sept = NumeroEleveDIdent(7);
  ASSERT_NE(Sept, 0u);
  EXPECT_EQ(IdentSconetProvisoireEleve(Sept), 100007);
  EXPECT_EQ(IdentSconetProvisoireEleve(0), -1);
  EXPECT_EQ(IdentSconetProvisoireEleve(9999), -1);
  // Held by another: the first free of -2, -3 ...
  Modifier(N[0], [](TypeEleve& E) { E.IdentSconet = 100007; });
  Modifier(N[1], [](TypeEleve& E) { E.IdentSconet = -2; });
  EXPECT_EQ(IdentSconetProvisoireEleve(Sept), -3);
  // Held by himself: kept.
  Modifier(Sept, [](TypeEleve& E) { E.IdentSconet = -3; });
  Modifier(N[2], [](TypeEleve& E) { E.IdentSconet = 0; });
  EXPECT_EQ(IdentSconetProvisoireEleve(Sept), -3);

  // Given away: the other student's first becomes -1.
  EXPECT_TRUE(AffecterIdentSconetEleve(100007, Sept));
  EXPECT_EQ(Lire(N[0]).IdentSconet, -1);
  EXPECT_EQ(Lire(Sept).IdentSconet, 100007);
  Cardinal Trouve = 0;
  EXPECT_TRUE(ChercherEleveParIdentSconet(100007, Trouve));
  EXPECT_EQ(Trouve, Sept);
  // -1 never touches another student.
  Modifier(N[3], [](TypeEleve& E) { E.IdentSconet = -1; });
  EXPECT_TRUE(AffecterIdentSconetEleve(-1, N[4]));
  EXPECT_EQ(Lire(N[3]).IdentSconet, -1);
  EXPECT_EQ(Lire(N[4]).IdentSconet, -1);
}

// Three students, one with marks: the first question lists the marks only;
// No then Yes deletes the two others and keeps the third in the list.
TEST_F(GestionEleve, SuppressionDElevesAvecDesNotes) {
  const Cardinal a = Ajouter("A", "a"), b = Ajouter("B", "b"), c = Ajouter("C", "c");
  DefinirNotesEleveSurPeriode([b](Cardinal Eleve, double, double) { return Integer(Eleve == b ? 3 : 0); });
  {
    TDialogueScripte Dialogue({ResultatNon, ResultatOui});
    std::vector<Cardinal> Liste{a, b, c};
    EXPECT_TRUE(SupprimerEleves(Liste));
    EXPECT_EQ(Liste, (std::vector<Cardinal>{b}));
    ASSERT_EQ(Dialogue.Questions.size(), 2u);
    EXPECT_EQ(Dialogue.Questions[0].find("1 "), 0u);
    // One kind listed: the marks.
    std::size_t Tirets = 0;
    for (std::size_t i = Dialogue.Questions[0].find(" - "); i != std::string::npos;
         i = Dialogue.Questions[0].find(" - ", i + 1))
      ++Tirets;
    EXPECT_EQ(Tirets, 1u);
  }
  EXPECT_FALSE(TNetEleve::Existe(a));
  EXPECT_TRUE(TNetEleve::Existe(b));
  EXPECT_FALSE(TNetEleve::Existe(c));
  {
    // No to both questions deletes nothing.
    const Cardinal d = Ajouter("D", "d");
    TDialogueScripte Dialogue({ResultatNon, ResultatNon});
    std::vector<Cardinal> Liste{b, d};
    EXPECT_FALSE(SupprimerEleves(Liste));
    EXPECT_TRUE(TNetEleve::Existe(d));
  }
  {
    // Every student with data, Yes: all deleted.
    TDialogueScripte Dialogue({ResultatOui});
    std::vector<Cardinal> Liste{b};
    EXPECT_TRUE(SupprimerEleves(Liste));
    EXPECT_TRUE(Liste.empty());
    EXPECT_FALSE(TNetEleve::Existe(b));
  }
}

TEST_F(GestionEleve, DateDeSortieAvantLaDerniereNote) {
  const Cardinal a = Ajouter("DURAND", "Marie");
  const double Note = 45100;
  DefinirPortsDonneesEleve({[](Cardinal) { return TDateTime(45100); }, nullptr});
  struct Cas {
    double Sortie;
    bool Silencieux;
    Integer Reponse;  // ResultatAucun: no question
    double Attendu;
  };
  for (const Cas& c : {Cas{0, false, ResultatAucun, 0}, Cas{45200, false, ResultatAucun, 45200},
                       Cas{Note, false, ResultatAucun, Note}, Cas{45000, true, ResultatAucun, Note},
                       Cas{45000, false, ResultatOui, Note}, Cas{45000, false, ResultatNon, -1}}) {
    std::deque<Integer> R;
    if (c.Reponse != ResultatAucun) R.push_back(c.Reponse);
    TDialogueScripte Dialogue(R);
    EXPECT_EQ(VerifierDateSortieEleve(a, c.Silencieux, c.Sortie), c.Attendu) << c.Sortie;
    EXPECT_EQ(Dialogue.Questions.size(), c.Reponse != ResultatAucun ? 1u : 0u);
    if (!Dialogue.Questions.empty()) {
      EXPECT_EQ(Dialogue.Questions[0].find("Marie DURAND"), 0u) << Dialogue.Questions[0];
      EXPECT_NE(Dialogue.Questions[0].find("23/06/2023"), std::string::npos) << Dialogue.Questions[0];
    }
  }
}

TEST_F(GestionEleve, DonneesDeLEleve) {
  const Cardinal a = Ajouter("A", "a"), b = Ajouter("B", "b");
  DefinirNotesEleveSurPeriode([a](Cardinal Eleve, double, double) { return Integer(Eleve == a ? 1 : 0); });
  DefinirPortsDonneesEleve({nullptr, [b](Cardinal Eleve) { return Eleve == b; }});
  EXPECT_TRUE(EleveADesDonnees(a));
  EXPECT_TRUE(EleveADesDonnees(b));
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), b));
  TEleveDonneesExistantes D;
  EXPECT_TRUE(EleveCourantADesDonnees(&D));
  EXPECT_FALSE(D.Notes);
  EXPECT_TRUE(D.Orientations);
  EXPECT_EQ(DonneesEleveCourantEntre(0, 1e6), 0);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), a));
  EXPECT_EQ(DonneesEleveCourantEntre(0, 1e6), 2);
}

}  // namespace gestion_eleve_essai
}  // namespace
}  // namespace grd
