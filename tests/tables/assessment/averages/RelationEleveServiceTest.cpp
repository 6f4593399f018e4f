// The students' bonuses in a service: both stored layouts from the
// independent records, unknown references dropped by the checkers, the
// setting of a bonus, the move of bonuses when a class changes its
// notation genre, the walks and the teacher-side import.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <type_traits>

#include "../settings/ParametresEssai.h"
#include "engine/PorteurArticle.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/OrientationPeriode.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"

namespace grd {
namespace {
namespace res_essai {

using parametres_essai::BaseParametres;
using parametres_essai::V;

const std::vector<Byte>& Octets(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/averages/fixtures/moyennes.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      std::vector<Byte> O;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        O.push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(O.size(), Taille) << N;
      R[N] = std::move(O);
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

inline constexpr Word Malus150 = 0x8132;

// A record as the base file holds it from 11.0 on: the article's canary first.
std::vector<Byte> AvecCanari(const std::vector<Byte>& S) {
  std::vector<Byte> R(4);
  const Cardinal Canari = CanariArticle;
  std::memcpy(R.data(), &Canari, 4);
  R.insert(R.end(), S.begin(), S.end());
  return R;
}

class RelationsEleveService : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Services.get(), Reglages.get(), Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Reglages.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationEleveService::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    Martin = Eleve("Martin", 3);
    Durand = Eleve("Durand", 4);
    S = Service(12);
    for (Cardinal Periode = 1; Periode <= 6; ++Periode) ReglagesDe[Periode] = Relation(S, Periode, 20 + Periode);
    ReglagesDe[2] = 0;
    XiSupprimerArticle(TNetRelationPeriodeService::Courant(), TRelationPeriodeService::Numero(2, S));
    ReglagesDe[2] = Relation(S, 2, 8);
    XiAllerANumero(TNetService::Courant(), S);
    XiAllerANumero(TNetEleve::Courant(), Martin);
  }
  Cardinal Service(Cardinal Ident) {
    TypeService A;
    A.Ident = Ident;
    A.IdentServicePere = Ident;
    A.EstService = 1;
    A.NumeroClasse = 1;
    return Placer<TNetService>(A);
  }
  Cardinal Relation(Cardinal Service, Cardinal Periode, Cardinal Ident) {
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.Ident = Ident;
    R.NumeroService = Service;
    R.NumeroPeriode = Periode;
    return Placer<TNetRelationPeriodeService>(R);
  }
  // The bonus of the current student per period 1 to 6 (0 when none).
  std::vector<Word> Bonus() {
    std::vector<Word> B;
    for (Cardinal Periode = 1; Periode <= 6; ++Periode) {
      TypeRelationEleveService R;
      const Cardinal n = NumeroRelationEleveService(Martin, TRelationPeriodeService::Numero(Periode, S));
      B.push_back(n && TNetRelationEleveService::Lire(n, R) ? R.Bonus : 0);
    }
    return B;
  }

  Possede<TNetService> Services;
  Possede<TNetRelationPeriodeService> Reglages;
  Possede<TNetRelationEleveService> Table;
  Cardinal Martin = 0, Durand = 0, S = 0;
  std::map<Cardinal, Cardinal> ReglagesDe;
};

TEST_F(RelationsEleveService, LecteursDeChaqueVersion) {
  EXPECT_EQ(TNetRelationEleveService::Declaration().Controler(), std::vector<std::string>{});
  EXPECT_EQ(TNetRelationEleveService::ClasseLectureDe(V(10, 9, 9)),
            TNetRelationEleveServiceAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetRelationEleveService::ClasseLectureDe(V(11, 0, 0)), TNetRelationEleveService::ClasseStatique());
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "RES_11", 14}, std::tuple{V(10, 5, 0), "RES_avant11", 16}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetRelationEleveService> L = LecteurDe<TNetRelationEleveService>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeRelationEleveService R;
    ASSERT_FALSE(L->ConvertirArticleLu(Octets(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 7u);
    EXPECT_EQ(R.NumeroEleve, Martin);
    EXPECT_EQ(R.NumeroRelationPeriodeService, ReglagesDe[2]);
    EXPECT_EQ(R.Bonus, Malus150);
    std::vector<Byte> E(TailleRelationEleveServiceStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&R, E.data(), 0, GM_Creation));
    EXPECT_EQ(E, Octets("RES_11"));
  }
}

// Unknown student and settings read as 0 without error; the checkers then
// report and delete the relation.
TEST_F(RelationsEleveService, ReferencesInconnuesSupprimees) {
  const auto Messages = parametres_essai::LireArticles(*Table, {AvecCanari(Octets("RES_11")), AvecCanari(Octets("RES_11_inconnus"))});
  EXPECT_EQ(Messages, (std::vector<std::string>{"", ""}));
  ASSERT_EQ(TNetRelationEleveService::Nombre(), 2);
  TypeRelationEleveService R;
  ASSERT_TRUE(TNetRelationEleveService::Lire(2, R));
  EXPECT_EQ(R.NumeroEleve, 0u);
  EXPECT_EQ(R.NumeroRelationPeriodeService, 0u);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  EXPECT_NE(E->GetMessage().find("NumeroEleve incorrect"), std::string::npos);
  EXPECT_EQ(TNetRelationEleveService::Nombre(), 1);
  // A student has one bonus per settings.
  TypeRelationEleveService Double;
  Double.NumeroEleve = Martin;
  Double.NumeroRelationPeriodeService = ReglagesDe[2];
  Double.Bonus = 0x0100;
  Cardinal n = 0;
  EXPECT_TRUE(Table->CreerArticle(&Double, n));
}

TEST_F(RelationsEleveService, DefinirBonus) {
  EXPECT_TRUE(DefinirBonusEleveCourantService(0x0200, 2));
  EXPECT_EQ(Bonus(), (std::vector<Word>{0, 0x0200, 0, 0, 0, 0}));
  EXPECT_FALSE(DefinirBonusEleveCourantService(0x0200, 2));  // the same bonus
  EXPECT_TRUE(DefinirBonusEleveCourantService(Malus150, 2));
  EXPECT_EQ(Bonus()[1], Malus150);
  EXPECT_TRUE(DefinirBonusEleveCourantService(0, 2));  // deleted
  EXPECT_EQ(TNetRelationEleveService::Nombre(), 0);
  EXPECT_FALSE(DefinirBonusEleveCourantService(0, 2));
  EXPECT_FALSE(DefinirBonusEleveCourantService(NoteVide, 2));
  EXPECT_FALSE(DefinirBonusEleveCourantService(0x0100, 8));  // no settings for period 8
  EXPECT_TRUE(DefinirBonusEleveCourantService(0x0100, 1));
  EXPECT_TRUE(DefinirBonusEleveCourantService(NoteVide, 1));
  EXPECT_EQ(TNetRelationEleveService::Nombre(), 0);
}

// Per starting period and target genre: the bonuses of periods 1 to 6.
TEST_F(RelationsEleveService, ChangementDeGenreDeNotation) {
  const Word B = 0x0180;
  struct TCas {
    Cardinal Depart;
    TypeGenreNotation Genre;
    std::vector<Word> Attendu;
  };
  const std::vector<TCas> Cas = {
      {1, Trimestrielle, {B, 0, 0, 0, 0, 0}}, {1, Semestrielle, {0, 0, 0, B, 0, 0}},
      {1, Annuelle, {0, 0, 0, 0, 0, B}},      {2, Semestrielle, {0, 0, 0, 0, B, 0}},
      {2, Annuelle, {0, 0, 0, 0, 0, 0}},      {3, Semestrielle, {0, 0, 0, 0, 0, 0}},
      {4, Trimestrielle, {B, 0, 0, 0, 0, 0}}, {4, Annuelle, {0, 0, 0, 0, 0, B}},
      {5, Trimestrielle, {0, B, B, 0, 0, 0}}, {5, Annuelle, {0, 0, 0, 0, 0, 0}},
      {6, Trimestrielle, {B, B, B, 0, 0, 0}}, {6, Semestrielle, {0, 0, 0, B, B, 0}},
      {6, Annuelle, {0, 0, 0, 0, 0, B}},      {6, Multiple, {0, 0, 0, 0, 0, B}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Depart) + " -> " + std::to_string(C.Genre));
    TNetRelationEleveService::Parcourir([] {
      return XiSupprimerArticle(TNetRelationEleveService::Courant(), XiNumeroCourant(TNetRelationEleveService::Courant())),
             false;
    });
    ASSERT_EQ(TNetRelationEleveService::Nombre(), 0);
    ASSERT_TRUE(CreerRelationEleveService(Martin, S, C.Depart, B));
    // Another student's bonus is not touched.
    ASSERT_TRUE(CreerRelationEleveService(Durand, S, C.Depart, 0x0300));
    ConvertirRelationsEleveCourant(C.Genre);
    EXPECT_EQ(Bonus(), C.Attendu);
    std::vector<Cardinal> L;
    ListeRelationsEleve(Durand, L);
    EXPECT_EQ(L.size(), 1u);
  }
}

TEST_F(RelationsEleveService, Parcours) {
  ASSERT_TRUE(CreerRelationEleveService(Durand, S, 2, 0x0100));
  ASSERT_TRUE(CreerRelationEleveService(Martin, S, 2, 0x0200));
  ASSERT_TRUE(CreerRelationEleveService(Martin, S, 1, 0x0300));
  std::vector<Word> Vus;
  TRelationEleveService::ParcourirRelationsEleveCourant([&] { return Vus.push_back(TNetRelationEleveService::Courant()->Bonus), false; });
  EXPECT_EQ(Vus, (std::vector<Word>{0x0200, 0x0300}));
  // The relations of period 2's settings, each with its student current;
  // the callback may delete the relation it is on.
  XiAllerANumero(TNetRelationPeriodeService::Courant(), ReglagesDe[2]);
  std::vector<Cardinal> Eleves;
  ParcourirRelationsRelationPeriodeServiceCourante([&] {
    Eleves.push_back(XiNumeroCourant(TNetEleve::Courant()));
    XiSupprimerArticle(TNetRelationEleveService::Courant(), XiNumeroCourant(TNetRelationEleveService::Courant()));
    return false;
  });
  EXPECT_EQ(std::set<Cardinal>(Eleves.begin(), Eleves.end()), (std::set<Cardinal>{Martin, Durand}));
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), Martin);
  EXPECT_EQ(TNetRelationEleveService::Nombre(), 1);
}

// A teacher-side bonus: above 20.00 brought down, taken for the owner's
// service in an open period, refused otherwise.
TEST_F(RelationsEleveService, ImportDepuisUneBaseEnseignant) {
  TPortsRelationPeriodeService P;
  P.EstServiceDuProprietaire = [this](Cardinal n) { return n == S; };
  DefinirPortsRelationPeriodeService(P);
  const Cardinal Autre = Service(13);
  const Cardinal ReglagesAutre = Relation(Autre, 2, 40);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("ELEVE", 50, Martin);
  Traducteur.AjouterTraduction("RELATIONPERIODESERVICE", 60, ReglagesDe[2]);
  Traducteur.AjouterTraduction("RELATIONPERIODESERVICE", 61, ReglagesAutre);
  auto Importer = [&](Cardinal Ident, Cardinal Reglages, Word Bonus) {
    TypeRelationEleveService R;
    R.Ident = Ident;
    R.NumeroEleve = 50;
    R.NumeroRelationPeriodeService = Reglages;
    R.Bonus = Bonus;
    Cardinal Numero = 0;
    IPtr<IResultat> Resultat;
    Table->ImporterArticle(Numero, Resultat, &Traducteur, &R);
    EXPECT_FALSE(Resultat);
    return Numero;
  };
  const Cardinal n = Importer(90, 60, 0x1600);  // 22.00
  ASSERT_NE(n, 0u);
  EXPECT_EQ(Bonus()[1], NoteVingt);
  EXPECT_EQ(Importer(91, 60, Malus150), n);
  EXPECT_EQ(Bonus()[1], Malus150);
  EXPECT_EQ(Importer(92, 61, 0x0100), 0u);  // not the owner's service
  EXPECT_EQ(TNetRelationEleveService::Nombre(), 1);
  DefinirPortsRelationPeriodeService({});
}

// A bonus deleted on the teacher's side: its student, period (by label)
// and service found here, the local bonus deleted; a second time, reported
// as not found.
TEST_F(RelationsEleveService, SuppressionDepuisUneBaseEnseignant) {
  TPortsRelationPeriodeService Ports;
  Ports.EstServiceDuProprietaire = [](Cardinal) { return true; };
  DefinirPortsRelationPeriodeService(Ports);
  // The school: a class, a subject, a teacher and their service, whose
  // settings of period 2 hold Martin's bonus.
  const Cardinal Classe6A = Classe("6A", 2);
  const Cardinal Matiere = this->Matiere("FRA", "Français", 4);
  const Cardinal Prof = Reference(Professeurs.get(), 11, "Prof");
  TypeService A;
  A.Ident = 20;
  A.EstService = 1;
  A.IdentServicePere = 20;
  A.NumeroClasse = Classe6A;
  A.NumeroMatiere = Matiere;
  A.NumeroProfesseur = Prof;
  const Cardinal Ici = Placer<TNetService>(A);
  const Cardinal ReglagesIci = Relation(Ici, 2, 30);
  ASSERT_TRUE(CreerRelationEleveService(Martin, Ici, 2, 0x0200));
  // The teacher's base: the same articles by Ident.
  essai_trans::TBaseEssaiTrans Enseignant;
  Enseignant.Version = Base.Version;
  Enseignant.Index = 1;
  // Known at index 1 before its tables open, so that they take its handles,
  // and its tables found by name.
  const TFournisseurBases Avant = FournisseurBases();
  DefinirFournisseurBases([&](Integer i) -> IPortBase* { return i == 0 ? &Base : i == 1 ? &Enseignant : nullptr; });
  const TAccesDonneesBase AccesAvant = AccesDonneesBase();
  TAccesDonneesBase Acces = AccesAvant;
  Acces.DonneeDeNom = [&](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
    if (B == &Enseignant) {
      for (TCustomNetTable* T : Enseignant.Tables)
        if (T->GetNom() == Nom) return T;
      return nullptr;
    }
    return AccesAvant.DonneeDeNom ? AccesAvant.DonneeDeNom(B, Nom) : nullptr;
  };
  DefinirAccesDonneesBase(Acces);
  Possede<TNetEleve> E1(TNetEleve::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<TNetPeriode> P1(TNetPeriode::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<TNetClasse> C1(TNetClasse::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<TNetMatiere> M1(TNetMatiere::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<classes_essai::TNetProfesseurEssai> Pr1(
      classes_essai::TNetProfesseurEssai::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<TNetService> S1(TNetService::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Possede<TNetRelationPeriodeService> R1(TNetRelationPeriodeService::Ouvrir(&Enseignant, Base.Version, "prof.grd"));
  Enseignant.Tables = {E1.get(), P1.get(), C1.get(), M1.get(), Pr1.get(), S1.get(), R1.get()};
  for (TCustomNetTable* T : Enseignant.Tables) static_cast<TNetXi*>(T)->CreerXi();
  // The article of that Numero here placed as it is in the teacher's base.
  auto CopierDans = [&](auto* T, Cardinal Numero) {
    using TTable = std::remove_pointer_t<decltype(T)>;
    typename TTable::Type Article;
    TTable::Lire(Numero, Article);
    return XiAjouterArticle(TTable::CourantDansBase(1), &Article);
  };
  for (Cardinal P = 1; P <= 2; ++P) CopierDans(Periodes.get(), P);
  const Cardinal MartinLa = CopierDans(Eleves.get(), Martin);
  CopierDans(Eleves.get(), Durand);
  const Cardinal ClasseLa = CopierDans(static_cast<TNetClasse*>(nullptr), Classe6A);
  const Cardinal MatiereLa = CopierDans(Matieres.get(), Matiere);
  classes_essai::TypeReferenceEssai Pr;
  Pr.Ident = 11;
  const Cardinal ProfLa = XiAjouterArticle(classes_essai::TNetProfesseurEssai::CourantDansBase(1), &Pr);
  TypeService B = A;
  B.NumeroClasse = ClasseLa;
  B.NumeroMatiere = MatiereLa;
  B.NumeroProfesseur = ProfLa;
  const Cardinal ServiceLa = XiAjouterArticle(TNetService::CourantDansBase(1), &B);
  TypeRelationPeriodeService RL;
  TRelationPeriodeService::Initialiser(RL);
  RL.Ident = 31;
  RL.NumeroService = ServiceLa;
  RL.NumeroPeriode = 2;
  const Cardinal ReglagesLa = XiAjouterArticle(TNetRelationPeriodeService::CourantDansBase(1), &RL);
  TypeRelationEleveService Supprimee{5, MartinLa, ReglagesLa, 0x0200};
  TArticleDansBase Paire;
  ArticleDansBase(&Supprimee, &Enseignant, Paire);
  IPtr<IResultat> Resultat;
  Table->SupprimerArticleImporte(&Paire, Resultat);
  EXPECT_FALSE(Resultat);
  EXPECT_EQ(NumeroRelationEleveService(Martin, ReglagesIci), 0u);
  Table->SupprimerArticleImporte(&Paire, Resultat);
  ASSERT_TRUE(Resultat);
  EXPECT_EQ(Resultat->GetMessage(),
            "Article à supprimer non trouvé. Table RELATIONELEVESERVICE, article [NumeroEleve = " +
                std::to_string(Martin) + ", NumeroRelationPeriodeService = " + std::to_string(ReglagesIci) + "]");
  for (TCustomNetTable* T : Enseignant.Tables) static_cast<TNetXi*>(T)->LibererXi();
  DefinirAccesDonneesBase(AccesAvant);
  DefinirFournisseurBases(Avant);
  DefinirPortsRelationPeriodeService({});
}

// The orientation items that suit each of the six official periods.
TEST_F(RelationsEleveService, OrientationSelonLaPeriode) {
  const std::vector<std::vector<bool>> Attendu = {
      {false, false, false, false}, {true, false, true, false}, {false, true, false, true},
      {true, false, true, false},   {false, true, false, true}, {false, true, false, true},
  };
  for (Cardinal Periode = 1; Periode <= 6; ++Periode)
    for (Integer Item = 1; Item <= 4; ++Item)
      EXPECT_EQ(OrientationPossibleDansPeriode(Periode, Item), Attendu[Periode - 1][Item - 1])
          << Periode << " " << Item;
  EXPECT_FALSE(OrientationPossibleDansPeriode(3, 5));
  EXPECT_FALSE(OrientationPossibleDansPeriode(0, 1));
  EXPECT_FALSE(OrientationPossibleDansPeriode(99, 2));
}

}  // namespace res_essai
}  // namespace
}  // namespace grd
