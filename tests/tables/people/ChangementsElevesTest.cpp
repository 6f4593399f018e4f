// The extractions by what a student lacks, the copies of his credentials,
// the creation from a record, the closing of the memberships of students
// who left and the bulk changes of several students.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/GestionEleve.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/Responsable.h"
#include "tables/people/RoutinesEleve.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace changements_eleves_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::TTableOuverte;

class TReponsesScriptees : public IDialogueMessage {
 public:
  explicit TReponsesScriptees(std::deque<Integer> LesReponses) : Reponses(std::move(LesReponses)) {
    DefinirDialogueMessage(this);
  }
  ~TReponsesScriptees() override { DefinirDialogueMessage(nullptr); }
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

class ChangementsEleves : public ::testing::Test {
 protected:
  ChangementsEleves() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), Re.Table.get(), RC.Table.get(), RG.Table.get(), Resp.Table.get(), Liens.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
    Premier = PremierJourAnnee();
    Dernier = DernierJourAnneeScolaire();
  }
  ~ChangementsEleves() override {
    DefinirFournisseurBases({});
    DefinirPortsDonneesEleve({});
  }
  Cardinal Eleve(const char* Nom, const std::function<void(TypeEleve&)>& Plus = {}) {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    A.Prenom.SetValeur("ANNE");
    if (Plus) Plus(A);
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  TypeEleve Lire(Cardinal n) {
    TypeEleve A;
    EXPECT_TRUE(TNetEleve::Lire(n, A));
    return A;
  }
  template <class TTable, class TRecord>
  void Membre(TTableOuverte<TTable>& T, Cardinal Conteneur, Cardinal El, double Debut, double Fin) {
    TRecord M{};
    if constexpr (std::is_same_v<TRecord, TypeRelationClasseEleve>)
      M.NumeroClasse = Conteneur;
    else
      M.NumeroGroupe = Conteneur;
    M.NumeroEleve = El;
    M.DateDebut = Debut;
    M.DateFin = Fin;
    Cardinal n = 0;
    EXPECT_FALSE(T.Table->CreerArticle(&M, n));
  }
  void Classe(Cardinal C, Cardinal El, double Debut, double Fin) {
    Membre<TNetRelationClasseEleve, TypeRelationClasseEleve>(RC, C, El, Debut, Fin);
  }
  void Groupe(Cardinal G, Cardinal El, double Debut, double Fin) {
    Membre<TNetRelationGroupeEleve, TypeRelationGroupeEleve>(RG, G, El, Debut, Fin);
  }
  // (container, first day, last day) of the student's memberships.
  template <class TRecord, class TTable>
  std::vector<std::tuple<Cardinal, double, double>> Appartenances(Cardinal El) {
    std::vector<std::tuple<Cardinal, double, double>> L;
    TIterateurXi It;
    XiIterateurDebut(It, TTable::Courant(), 0);
    for (TRecord M; XiIterateurSuivant(It, &M);) {
      if (M.NumeroEleve != El) continue;
      if constexpr (std::is_same_v<TRecord, TypeRelationClasseEleve>)
        L.emplace_back(M.NumeroClasse, M.DateDebut, M.DateFin);
      else
        L.emplace_back(M.NumeroGroupe, M.DateDebut, M.DateFin);
    }
    return L;
  }
  std::vector<Cardinal> Extraits() {
    std::vector<Cardinal> L;
    TNetEleve::Parcourir([&] {
      if (TNetEleve::Courant()->Extrait) L.push_back(XiNumeroCourant(TNetEleve::Courant()));
      return false;
    });
    return L;
  }

  TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> E{Base, Base.Version};
  TTableOuverte<TNetRegimeEleve> Re{Base, Base.Version};
  TTableOuverte<TNetRelationClasseEleve> RC{Base, Base.Version};
  TTableOuverte<TNetRelationGroupeEleve> RG{Base, Base.Version};
  TTableOuverte<TNetResponsable> Resp{Base, Base.Version};
  TTableOuverte<TNetRelationEleveResponsable> Liens{Base, Base.Version};
  essai_trans::TAccesTablesEssai Acces{Base};
  double Premier = 0, Dernier = 0;
};

// Each extraction gives exactly the students lacking that thing, never a
// student in history.
TEST_F(ChangementsEleves, ExtractionsParCeQuiManque) {
  const Cardinal AvecTout = Eleve("ALAIN");
  const Cardinal SansClasse = Eleve("BRUNO");
  const Cardinal SansResponsable = Eleve("CLARA");
  const Cardinal Historique = Eleve("DAVID", [](TypeEleve& A) { A.Historique = 1; });
  Classe(1, AvecTout, Premier, Dernier);
  Classe(1, SansResponsable, Premier + 10, Premier + 20);
  Classe(1, SansClasse, Premier - 40, Premier - 1);  // last year only
  TypeResponsable R;
  TResponsable::Initialiser(R);
  R.Nom.SetValeur("MARTIN");
  Cardinal Martin = 0;
  ASSERT_FALSE(Resp.Table->CreerArticle(&R, Martin));
  for (const auto& [El, Bulletin] : {std::pair{AvecTout, Byte(1)}, std::pair{SansClasse, Byte(0)}}) {
    TypeRelationEleveResponsable L;
    L.NumeroEleve = El;
    L.NumeroResponsable = Martin;
    L.ResponsableLegal = 1;
    L.DestinataireBulletin = Bulletin;
    Cardinal n = 0;
    ASSERT_FALSE(Liens.Table->CreerArticle(&L, n));
  }

  ExtraireElevesSansClasse();
  EXPECT_EQ(Extraits(), std::vector<Cardinal>{SansClasse});
  TGestionExtractionEleve::ExtraireElevesSansResponsable();
  EXPECT_EQ(Extraits(), std::vector<Cardinal>{SansResponsable});
  TGestionExtractionEleve::ExtraireElevesSansDestinataireBulletin();
  EXPECT_EQ(Extraits(), (std::vector<Cardinal>{SansClasse, SansResponsable}));
  // Without the photos' service nobody is listed.
  ExtraireElevesSansPhoto();
  EXPECT_TRUE(Extraits().empty());
  TPortsDonneesEleve Ports;
  Ports.ElevesSansPhoto = [&] { return std::vector<Cardinal>{AvecTout, Historique}; };
  DefinirPortsDonneesEleve(Ports);
  ExtraireElevesSansPhoto();
  EXPECT_EQ(Extraits(), std::vector<Cardinal>{AvecTout});
}

// The new student gets his credentials from the creation and keeps them
// under the rest of the record; the class covers the school year.
TEST_F(ChangementsEleves, CreationDepuisUnArticle) {
  Eleve("LEJEANNE", [](TypeEleve& A) { A.Login.SetValeur("LEJEANNE"); });
  TypeEleve Article;
  InitialiserEleve(Article);
  Article.Nom.SetValeur("LEJEANNE");
  Article.Prenom.SetValeur("PAUL");
  Article.InfoNaissance.Date = 40000;
  Article.Ville.SetValeur("Lyon");
  Article.Login.SetValeur("NEPASGARDER");
  ASSERT_TRUE(CreerEleveDepuisArticle(Article, 7));
  const Cardinal Nouveau = XiNumeroCourant(TNetEleve::Courant());
  const TypeEleve Cree = Lire(Nouveau);
  EXPECT_EQ(Cree.Nom.GetValeur(), "LEJEANNE");
  EXPECT_EQ(Cree.Ville.GetValeur(), "Lyon");
  EXPECT_EQ(Cree.InfoNaissance.Date, 40000);
  EXPECT_EQ(Cree.Ident, 2u);
  EXPECT_EQ(Cree.Login.GetValeur(), "LEJEANNE1") << "the surname, taken, then the suffix";
  EXPECT_EQ(Cree.MotDePasse.GetValeur().size(), 6u);
  EXPECT_EQ(Cree.LoginENT.GetValeur().size(), 16u);
  EXPECT_EQ((Appartenances<TypeRelationClasseEleve, TNetRelationClasseEleve>(Nouveau)),
            (std::vector<std::tuple<Cardinal, double, double>>{{7, Premier, Dernier}}));
  // The copies of the scrambled fields.
  EXPECT_TRUE(LoginEleve(Nouveau) == Cree.Login);
  EXPECT_TRUE(LoginEleveCourant() == Cree.Login);
  EXPECT_TRUE(LoginENTEleveCourant() == Cree.LoginENT);
  EXPECT_TRUE(MotDePasseEleve(Nouveau) == Cree.MotDePasse);
  EXPECT_TRUE(MotDePasseEleve(99) == TypeMotDePasseCrypte());
  EXPECT_TRUE(LoginEleve(99) == TypeLoginCrypte());
}

TEST_F(ChangementsEleves, AffectationsCloseesALaSortie) {
  // Left after his last mark: his exit date; left before it: the mark's
  // date; a last mark after the year: the year's last day.
  const Cardinal ApresNote = Eleve("A", [&](TypeEleve& A) { A.DateSortieEtablissement = Premier + 100; });
  const Cardinal AvantNote = Eleve("B", [&](TypeEleve& A) { A.DateSortieEtablissement = Premier + 100; });
  const Cardinal NoteTardive = Eleve("C", [&](TypeEleve& A) { A.DateSortieEtablissement = Premier + 100; });
  const Cardinal Present = Eleve("D");
  for (Cardinal n : {ApresNote, AvantNote, NoteTardive, Present}) {
    Classe(1, n, Premier, Premier + 49);
    Classe(2, n, Premier + 50, Dernier);
    Groupe(5, n, Premier, Dernier);
  }
  TPortsDonneesEleve Ports;
  Ports.DateDerniereNote = [&](Cardinal n) {
    return n == AvantNote ? Premier + 120 : n == NoteTardive ? Dernier + 30 : Premier + 10;
  };
  DefinirPortsDonneesEleve(Ports);
  CloreAffectationsElevesSortis();
  using L = std::vector<std::tuple<Cardinal, double, double>>;
  EXPECT_EQ((Appartenances<TypeRelationClasseEleve, TNetRelationClasseEleve>(ApresNote)),
            (L{{1, Premier, Premier + 49}, {2, Premier + 50, Premier + 100}}));
  EXPECT_EQ((Appartenances<TypeRelationGroupeEleve, TNetRelationGroupeEleve>(ApresNote)), (L{{5, Premier, Premier + 100}}));
  EXPECT_EQ((Appartenances<TypeRelationClasseEleve, TNetRelationClasseEleve>(AvantNote)),
            (L{{1, Premier, Premier + 49}, {2, Premier + 50, Premier + 120}}));
  EXPECT_EQ((Appartenances<TypeRelationGroupeEleve, TNetRelationGroupeEleve>(NoteTardive)), (L{{5, Premier, Dernier}}));
  EXPECT_EQ((Appartenances<TypeRelationClasseEleve, TNetRelationClasseEleve>(Present)),
            (L{{1, Premier, Premier + 49}, {2, Premier + 50, Dernier}}));
}

TEST_F(ChangementsEleves, RetraitDesClassesEtGroupes) {
  const Cardinal Anne = Eleve("ANNE");
  Classe(1, Anne, Premier, Dernier);
  Groupe(5, Anne, Premier, Dernier);
  Groupe(6, Anne, Premier + 200, Dernier);
  RetirerEleveDesClassesEtGroupes(Anne, Premier + 100, Dernier);
  using L = std::vector<std::tuple<Cardinal, double, double>>;
  EXPECT_EQ((Appartenances<TypeRelationClasseEleve, TNetRelationClasseEleve>(Anne)), (L{{1, Premier, Premier + 99}}));
  EXPECT_EQ((Appartenances<TypeRelationGroupeEleve, TNetRelationGroupeEleve>(Anne)), (L{{5, Premier, Premier + 99}}));
}

TEST_F(ChangementsEleves, ChangementsDePlusieursEleves) {
  const Cardinal Interne = [&] {
    TypeRegimeEleve R;
    InitialiserRegimeEleve(R);
    R.Libelle.SetValeur("Interne");
    R.Genre = RepasDans(RepasMidi);  // lunch, no dinner
    Cardinal n = 0;
    EXPECT_FALSE(Re.Table->CreerArticle(&R, n));
    return n;
  }();
  struct Cas {
    const char* Prenom;
    const char* Garde;
  };
  const Cas Prenoms[] = {{"JEAN PAUL", "JEAN"}, {"LE PEN", "LE"}, {"A B C", "A B"}, {"A B", "A B"}, {"MARIE", "MARIE"}};
  std::vector<Cardinal> Tous;
  for (const Cas& c : Prenoms)
    Tous.push_back(Eleve(c.Prenom, [&](TypeEleve& A) {
      A.Prenom.SetValeur(c.Prenom);
      A.Historique = 1;
      A.RegimeHebdomadaire[2] = RepasDans(RepasSoir);
      A.InfoAnnees[IA_Precedente].NumeroRegime = Interne;
    }));
  const Cardinal Externe = Eleve("Y");
  GarderPremierPrenomEleves(Tous);
  for (std::size_t i = 0; i < Tous.size(); ++i) EXPECT_EQ(Lire(Tous[i]).Prenom.GetValeur(), Prenoms[i].Garde);

  RetirerElevesDeLHistorique({Tous[0], Tous[1]});
  EXPECT_EQ(Lire(Tous[0]).Historique, 0);
  EXPECT_EQ(Lire(Tous[2]).Historique, 1);

  ModifierIndicatifTelephoniqueEleves("+262");
  EXPECT_EQ(Lire(Externe).TelephonePortable.Indicatif.GetValeur(), "+262");
  EXPECT_EQ(Lire(Tous[3]).TelephonePortable.Indicatif.GetValeur(), "+262");

  ASSERT_TRUE(XiAllerANumero(TNetRegimeEleve::Courant(), Interne));
  ModifierRepasMidiElevesRegimeCourant();
  ModifierRepasSoirElevesRegimeCourant();
  const TypeEleve Apres = Lire(Tous[0]);
  for (Integer j = 0; j < 7; ++j) EXPECT_EQ(Apres.RegimeHebdomadaire[j], RepasDans(RepasMidi)) << j;
  EXPECT_EQ(Lire(Externe).RegimeHebdomadaire[2], 0) << "not of the regime";
}

TEST_F(ChangementsEleves, IdentifiantsENTApresLaQuestion) {
  const Cardinal Anne = Eleve("ANNE"), Bea = Eleve("BEA");
  {
    TReponsesScriptees Non({ResultatNon});
    ReinitialiserIdentifiantsENTEleves({Anne});
    EXPECT_EQ(Non.Questions, std::vector<std::string>{"Voulez-vous réinitialiser l'identifiant ENT de l'élève sélectionné ?"});
  }
  EXPECT_EQ(Lire(Anne).LoginENT.GetValeur(), "");
  TReponsesScriptees Oui({ResultatOui});
  ReinitialiserIdentifiantsENTEleves({Anne, Bea});
  EXPECT_EQ(Oui.Questions,
            std::vector<std::string>{"Voulez-vous réinitialiser les identifiants ENT des élèves sélectionnés ?"});
  EXPECT_EQ(Lire(Anne).LoginENT.GetValeur().size(), 16u);
  EXPECT_EQ(Lire(Bea).LoginENT.GetValeur().size(), 16u);
  EXPECT_FALSE(Lire(Anne).LoginENT == Lire(Bea).LoginENT);
}

}  // namespace changements_eleves_essai
}  // namespace
}  // namespace grd
