// The competence pillars: both stored layouts from the independent records
// (the older base's codes giving the ranks and the certificates' translated
// codes), the lookup by code that examines only the first pillar at its
// place, the labels, the ordered and certificate lists, and the columns;
// the students' evaluations of the pillars: both layouts, one relation
// per language service, the lists, and the checker's whole text.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "ParametresEssai.h"
#include "tables/assessment/settings/InfosBrevetEleve.h"
#include "tables/assessment/settings/PilierDeCompetence.h"
#include "tables/assessment/settings/PiliersChangementClasse.h"
#include "tables/assessment/settings/RelationElevePilierDeCompetence.h"
#include "tables/people/RelationClasseEleve.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace pilier_essai {

using parametres_essai::BaseParametres;
using parametres_essai::V;

const std::vector<Byte>& Octets(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/settings/fixtures/piliers.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        R[N].push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

class Piliers : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override { return {Table.get()}; }
  void OuvrirAutres(const TypeVersion& Version) override {
    Table.reset(TNetPilierDeCompetence::Ouvrir(&Base, Version, "base.grd"));
  }
  Cardinal Pilier(const char* Code, Integer Ordre, const char* Libelle = "Stocké") {
    TypePilierDeCompetence P;
    P.Code.SetValeur(Code);
    P.Libelle.SetValeur(Libelle);
    P.Ordre = Ordre;
    Cardinal n = 0;
    return Table->CreerArticle(&P, n) ? 0 : n;
  }
  Possede<TNetPilierDeCompetence> Table;
};

TEST_F(Piliers, LecteursDeChaqueVersion) {
  // Name, expected code, rank, label.
  const std::tuple<const char*, const char*, Integer, std::string> Cas[] = {
      {"PIL_11", "MATH", 3, "Les mathématiques"},
      {"PIL_11_b2i", "B2I Collège", -2, "Brevet informatique et internet"},
      {"PIL_avant11_college", "B2I Collège", -2, "Brevet informatique et internet"},
      {"PIL_avant11_lycee", "B2I Lycée", -1, "B2I du lycée"},
      {"PIL_avant11_lve", "LVE-A2", 2, "Langue vivante"},
      {"PIL_avant11_math", "MATH", 0, "Les mathématiques"},
      {"PIL_avant11_civiq", "CIVIQ", 0, "Sociales et civiques " + std::string(234, 'x')},
  };
  for (const auto& [Nom, Code, Ordre, Libelle] : Cas) {
    SCOPED_TRACE(Nom);
    const bool Courant = std::strncmp(Nom, "PIL_11", 6) == 0;
    Possede<TNetPilierDeCompetence> L = LecteurDe<TNetPilierDeCompetence>(Courant ? V(11, 0, 1) : V(10, 5, 0));
    EXPECT_EQ(L->TailleArticleStocke(), Courant ? 544 : 272);
    TypePilierDeCompetence P;
    ASSERT_FALSE(L->ConvertirArticleLu(Octets(Nom).data(), &P, GM_Creation));
    EXPECT_EQ(P.Code.GetValeur(), Code);
    EXPECT_EQ(P.Ordre, Ordre);
    EXPECT_EQ(P.Libelle.GetValeur(), Libelle);
    std::vector<Byte> S(TaillePilierDeCompetenceStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&P, S.data(), 0, GM_Creation));
    if (Courant) EXPECT_EQ(S, Octets(Nom));
    // Written in the current layout and read again: equal.
    TypePilierDeCompetence Relu;
    ASSERT_FALSE(Table->ConvertirArticleLu(S.data(), &Relu, GM_Creation));
    EXPECT_EQ(std::memcmp(&Relu.Code, &P.Code, sizeof P.Code), 0);
    EXPECT_EQ(std::memcmp(&Relu.Libelle, &P.Libelle, sizeof P.Libelle), 0);
    EXPECT_EQ(std::tie(Relu.Ident, Relu.Ordre), std::tie(P.Ident, P.Ordre));
  }
}

TEST_F(Piliers, RechercheParCodeEtLibelles) {
  const Cardinal Math = Pilier("MATH", 3, "Autre libellé"), College = Pilier("B2I Collège", -2, "Certificat"),
                 Civiq = Pilier("CIVIQ", 6);
  EXPECT_EQ(TPilierDeCompetence::NumeroDeCode("math"), Math);
  EXPECT_EQ(TPilierDeCompetence::NumeroDeCode(" MATH "), Math);
  // "MAT" sorts just before "MATH": only the first pillar at its place is
  // examined, and it differs.
  EXPECT_EQ(TPilierDeCompetence::NumeroDeCode("MAT"), 0u);
  EXPECT_EQ(TPilierDeCompetence::NumeroDeCode("ZZZ"), 0u);
  EXPECT_EQ(TParametragePilierDeCompetence::PilierB2ICollege(), College);
  EXPECT_EQ(TParametragePilierDeCompetence::PilierB2ILycee(), 0u);
  EXPECT_TRUE(TParametragePilierDeCompetence::EstPilierB2I(College));
  EXPECT_FALSE(TParametragePilierDeCompetence::EstPilierLVEA2(0));
  EXPECT_EQ(TParametragePilierDeCompetence::GenreB2I(College), 0);
  EXPECT_EQ(TParametragePilierDeCompetence::GenreB2I(Math), 2);

  EXPECT_EQ(TPilierDeCompetence::Libelle(Math), "Mathématique et culture scientifique");
  EXPECT_EQ(TPilierDeCompetence::Libelle(College), "B2I Collège");
  EXPECT_EQ(TPilierDeCompetence::Libelle(999), "");
  EXPECT_EQ(TPilierDeCompetence::LibelleAttestation(College), "Certificat");
  EXPECT_EQ(TPilierDeCompetence::LibelleAttestation(Civiq), "Compétence 6 - Les compétences sociales et civiques");
  EXPECT_EQ(TPilierDeCompetence::LibellesListe({Math, College}), "Mathématique et culture scientifique, B2I Collège");
  EXPECT_EQ(TPilierDeCompetence::Genre(Math), 2);
  EXPECT_EQ(TPilierDeCompetence::Genre(College), 7);
  EXPECT_EQ(TPilierDeCompetence::Genre(0), 7);
  EXPECT_EQ(TPilierDeCompetence::LibelleGenre(7), "B2I");
  EXPECT_EQ(TPilierDeCompetence::LibelleGenre(8), "");
  EXPECT_EQ(TParametragePilierDeCompetence::PiliersCollege(), (std::vector<Cardinal>{College, Math, Civiq}));
  EXPECT_TRUE(TParametragePilierDeCompetence::PiliersSeconde().empty());
  EXPECT_EQ(TPilierDeCompetence::NumeroDOrdre(6), Civiq);
  EXPECT_EQ(TPilierDeCompetence::NumeroDOrdre(5), 0u);
  // A second pillar of the same code is refused.
  EXPECT_EQ(Pilier("MATH", 9), 0u);
}

TEST_F(Piliers, ListesOrdonneesEtB2I) {
  const Cardinal Lycee = Pilier("B2I Lycée", -1), College = Pilier("B2I Collège", -2), Civiq = Pilier("CIVIQ", 6),
                 Lve = Pilier("LVE-A2", 2);
  Pilier("HUMAN", 0);
  Pilier("AUTOINI", 0);  // two pillars of rank 0, both kept
  std::vector<Cardinal> L;
  TPilierDeCompetence::ListerPiliersOrdonnes(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Lve, Civiq}));
  TPilierDeCompetence::ListerPiliersB2I(L);
  EXPECT_EQ(L, (std::vector<Cardinal>{College, Lycee}));
  EXPECT_EQ(TParametragePilierDeCompetence::PiliersSeconde(), (std::vector<Cardinal>{Lycee}));
}

TEST_F(Piliers, ColonnesEtEvaluations) {
  const Cardinal Math = Pilier("MATH", 3), B2I = Pilier("B2I Lycée", -1);
  using P = TParametragePilierDeCompetence;
  const std::tuple<Cardinal, bool, TypeGenreNotation, Integer> Cas[] = {
      {Math, true, Semestrielle, 4}, {Math, true, Trimestrielle, 5}, {Math, true, Annuelle, 2},
      {Math, false, Aucun, 1},       {B2I, true, Trimestrielle, 3},  {B2I, false, Aucun, 3},
  };
  for (const auto& [Pil, AvecClasse, Genre, Attendu] : Cas) EXPECT_EQ(P::NombreColonnes(Pil, AvecClasse, Genre), Attendu);
  EXPECT_EQ(P::EvaluationsProposees(B2I), 30u);
  EXPECT_EQ(P::EvaluationsMenu(Math), 15u);
  EXPECT_EQ(P::NombreEvaluationsMenu(Math), 4);
  EXPECT_EQ(P::TauxItemsParDefaut(B2I), 80);
  EXPECT_EQ(P::OrdreEvaluation(TEC_NonRempli), 2);
  EXPECT_EQ(P::OrdreEvaluation(9), 5);
  EXPECT_EQ(P::LibelleLangueRegionale(2, false), "Non validé");
  EXPECT_EQ(P::CodeNotanetLangueRegionale(3), "AB");
  EXPECT_EQ(P::CodeNotanetLangueRegionale(0), "");
  EXPECT_EQ(P::CodeEvaluation(0), "");
  EXPECT_EQ(P::TexteEvaluation(TEC_NonAcquis, false, true), "ME");
  EXPECT_EQ(P::TexteEvaluation(TEC_Acquis, false, false), "Acquis");
}

inline constexpr char NomServiceRei[] = "SERVICE";
inline constexpr char NomTexteRei[] = "TEXTE";
using TNetServiceRei = classes_essai::TNetReferenceEssai<NomServiceRei>;
using TNetTexteRei = classes_essai::TNetReferenceEssai<NomTexteRei>;

class RelationsPilier : public BaseParametres {
 protected:
  std::vector<TNetXi*> Autres() override {
    return {Piliers.get(), Services.get(), Textes.get(), Table.get(), Brevets.get()};
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Piliers.reset(TNetPilierDeCompetence::Ouvrir(&Base, Version, "base.grd"));
    Services.reset(TNetServiceRei::Ouvrir(&Base, Version, "base.grd"));
    Textes.reset(TNetTexteRei::Ouvrir(&Base, Version, "base.grd"));
    Table.reset(TNetRelationElevePilierDeCompetence::Ouvrir(&Base, Version, "base.grd"));
    Brevets.reset(TNetInfosBrevetEleve::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseParametres::SetUp();
    Ada = Eleve("Ada", 3);
    Blaise = Eleve("Blaise", 4);
    TypePilierDeCompetence P;
    for (auto [Ident, Code, Ordre] : {std::tuple{15u, "LVE-A2", 2}, std::tuple{16u, "MATH", 3},
                                      std::tuple{17u, "B2I Collège", -2}}) {
      P.Ident = Ident;
      P.Code.SetValeur(Code);
      P.Ordre = Ordre;
      Placer<TNetPilierDeCompetence>(P);
    }
    Lve = TPilierDeCompetence::NumeroDeCode("LVE-A2");
    Math = TPilierDeCompetence::NumeroDeCode("MATH");
    B2I = TPilierDeCompetence::NumeroDeCode("B2I Collège");
    Anglais = Reference(Services.get(), 12, "Anglais");
    Allemand = Reference(Services.get(), 13, "Allemand");
    Texte = Reference(Textes.get(), 16, "Observation");
  }
  Cardinal Relation(Cardinal E, Cardinal P, Cardinal S, TypeEvaluationCompetence Ev = TEC_NonRempli) {
    TypeRelationElevePilierDeCompetence R;
    R.NumeroEleve = E;
    R.NumeroPilierDeCompetence = P;
    R.NumeroService = S;
    R.Evaluation = Ev;
    Cardinal n = 0;
    return Table->CreerArticle(&R, n) ? 0 : n;
  }
  Possede<TNetPilierDeCompetence> Piliers;
  Possede<TNetServiceRei> Services;
  Possede<TNetTexteRei> Textes;
  Possede<TNetRelationElevePilierDeCompetence> Table;
  Possede<TNetInfosBrevetEleve> Brevets;
  Cardinal Ada = 0, Blaise = 0, Lve = 0, Math = 0, B2I = 0, Anglais = 0, Allemand = 0, Texte = 0;
};

TEST_F(RelationsPilier, LecteursDeChaqueVersion) {
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "REI_11", 21}, std::tuple{V(10, 5, 0), "REI_avant11", 24}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetRelationElevePilierDeCompetence> L = LecteurDe<TNetRelationElevePilierDeCompetence>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeRelationElevePilierDeCompetence R;
    ASSERT_FALSE(L->ConvertirArticleLu(Octets(Nom).data(), &R, GM_Creation));
    EXPECT_EQ(R.Ident, 30u);
    EXPECT_EQ(R.NumeroEleve, Ada);
    EXPECT_EQ(R.NumeroPilierDeCompetence, Lve);
    EXPECT_EQ(R.NumeroService, Anglais);
    EXPECT_EQ(R.Evaluation, TEC_NonAcquis);
    EXPECT_EQ(R.NumeroTexteObservation, Texte);
    std::vector<Byte> S(TailleRelationElevePilierDeCompetenceStockee, 0);
    ASSERT_FALSE(Table->ConvertirArticleAEcrire(&R, S.data(), 0, GM_Creation));
    EXPECT_EQ(S, Octets("REI_11"));
  }
}

TEST_F(RelationsPilier, UneRelationParServiceDeLangue) {
  const Cardinal A1 = Relation(Ada, Lve, Anglais), A2 = Relation(Ada, Lve, Allemand, TEC_Acquis);
  EXPECT_EQ(Relation(Ada, Lve, Anglais), 0u);  // same student, pillar and service refused
  const Cardinal M = Relation(Ada, Math, 0, TEC_NonEvalue), C = Relation(Ada, B2I, 0, TEC_Acquis),
                 B = Relation(Blaise, Lve, Anglais);
  using R = TRelationElevePilierDeCompetence;
  EXPECT_EQ(R::NumeroDeRelation(Ada, Lve, Allemand), A2);
  EXPECT_EQ(R::NumeroDeRelation(Ada, Lve, 0), 0u);
  EXPECT_EQ(R::RelationB2ICollege(Ada), C);
  EXPECT_EQ(TNetRelationElevePilierDeCompetence::PremiereRelationElevePilier(Ada, Lve), A1);
  std::vector<Cardinal> L;
  R::ListerRelationsEleve(Ada, false, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A1, A2, M}));
  ListerToutesRelationsEleve(Ada, L);
  EXPECT_EQ(L.size(), 4u);
  R::ListerRelationsElevePilier(Ada, Lve, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A1, A2}));
  R::ListerRelationsElevePilier(0, Lve, L);
  EXPECT_TRUE(L.empty());
  R::ListerElevesPilier(Lve, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Ada, Blaise}));
  R::ListerRelationsService(Anglais, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A1, B}));
  EXPECT_FALSE(R::ServiceARelation(99));
  R::ListerPiliersEvalues(Ada, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Lve}));  // the acquired language; neither 0, 4 nor B2I
  R::ListerPiliersAcquis(Ada, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Lve}));
  R::ListerPiliersEleve(Ada, true, L);
  EXPECT_EQ(L.size(), 4u);
}

TEST_F(RelationsPilier, VerificateurEleveTexteEntier) {
  const Cardinal E = Relation(Blaise, Math, 0);
  XiSupprimerArticle(TNetEleve::Courant(), Blaise);
  TErreur* R = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(R, nullptr);
  EXPECT_NE(R->GetMessage().find("Vérification RelationElevePilierDeCompetence : Perte référence Eleve Ident = 1;Eleve = " +
                                 std::to_string(Blaise) + ";Pilier = " + std::to_string(Math) + ";"),
            std::string::npos)
      << R->GetMessage();
  EXPECT_TRUE(TRelationElevePilierDeCompetence::Existe(E));  // reported, never deleted
}

TEST_F(RelationsPilier, BrevetDeChaqueVersion) {
  TypeRelationElevePilierDeCompetence R;
  R.Ident = 30;
  R.NumeroEleve = Ada;
  R.NumeroPilierDeCompetence = Lve;
  R.NumeroService = Anglais;
  const Cardinal Relation30 = Placer<TNetRelationElevePilierDeCompetence>(R);
  for (const auto& [Version, Nom, Taille] :
       {std::tuple{V(11, 0, 1), "IBE_11", 17}, std::tuple{V(10, 5, 0), "IBE_avant11", 20}}) {
    SCOPED_TRACE(Nom);
    const bool Courant = Taille == 17;
    Possede<TNetInfosBrevetEleve> L = LecteurDe<TNetInfosBrevetEleve>(Version);
    EXPECT_EQ(L->TailleArticleStocke(), Taille);
    TypeInfosBrevetEleve I;
    I.EvaluationA2LangueRegionale = 9;  // whatever the record held before
    ASSERT_FALSE(L->ConvertirArticleLu(Octets(Nom).data(), &I, GM_Creation));
    EXPECT_EQ(I.Ident, 40u);
    EXPECT_EQ(I.NumeroEleve, Ada);
    // The older record: no relation yet, the regional language not filled
    // in, the opinion kept.
    EXPECT_EQ(I.NumeroRelationElevePilier, Courant ? Relation30 : 0u);
    EXPECT_EQ(I.EvaluationA2LangueRegionale, Courant ? 2u : 0u);
    EXPECT_EQ(I.AvisBrevet, Avis_Doit_Faire_Ses_Preuves);
    std::vector<Byte> S(TailleInfosBrevetEleveStockee, 0);
    ASSERT_FALSE(Brevets->ConvertirArticleAEcrire(&I, S.data(), 0, GM_Creation));
    if (Courant) EXPECT_EQ(S, Octets(Nom));
    TypeInfosBrevetEleve Relu;
    ASSERT_FALSE(Brevets->ConvertirArticleLu(S.data(), &Relu, GM_Creation));
    EXPECT_EQ(std::tie(Relu.Ident, Relu.NumeroEleve, Relu.NumeroRelationElevePilier, Relu.EvaluationA2LangueRegionale,
                       Relu.AvisBrevet),
              std::tie(I.Ident, I.NumeroEleve, I.NumeroRelationElevePilier, I.EvaluationA2LangueRegionale,
                       I.AvisBrevet));
  }
}

TEST_F(RelationsPilier, BrevetParEleveEtRelationPerdue) {
  const Cardinal A1 = Relation(Ada, Lve, Anglais), A2 = Relation(Ada, Lve, Allemand);
  auto Brevet = [&](Cardinal E, Cardinal Rel) {
    TypeInfosBrevetEleve I;
    I.NumeroEleve = E;
    I.NumeroRelationElevePilier = Rel;
    I.EvaluationA2LangueRegionale = 1;
    Cardinal n = 0;
    return Brevets->CreerArticle(&I, n) ? 0 : n;
  };
  const Cardinal BA = Brevet(Ada, A2), BB = Brevet(Blaise, A1);
  EXPECT_EQ(Brevet(Ada, A1), 0u);  // one record per student
  EXPECT_EQ(TInfosBrevetEleve::NumeroDEleve(Ada), BA);
  EXPECT_EQ(TInfosBrevetEleve::ServiceLVEBrevet(Ada), Allemand);
  EXPECT_EQ(TInfosBrevetEleve::ServiceLVEBrevet(99), 0u);
  EXPECT_EQ(TInfosBrevetEleve::EvaluationLangueRegionale(Blaise), 1u);
  std::vector<Cardinal> L;
  TInfosBrevetEleve::ListerRelationsLVE({Blaise, Ada}, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{A1, A2}));
  TInfosBrevetEleve::ListerDeRelation(A1, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{BB}));
  EXPECT_EQ(NumeroInfosBrevetEleve(Blaise), BB);
  EXPECT_EQ(XiNumeroCourant(TNetInfosBrevetEleve::Courant()), BB);
  // A lost relation is reported and cleared; the record stays.
  XiSupprimerArticle(TNetRelationElevePilierDeCompetence::Courant(), A1);
  TErreur* R = Brevets->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(R, nullptr);
  EXPECT_NE(R->GetMessage().find("NumeroRelationElevePilier incorrect"), std::string::npos) << R->GetMessage();
  TypeInfosBrevetEleve I;
  ASSERT_TRUE(TInfosBrevetEleve::Lire(BB, I));
  EXPECT_EQ(I.NumeroRelationElevePilier, 0u);
  // A lost student deletes his record, described by name.
  XiSupprimerArticle(TNetEleve::Courant(), Ada);
  R = Brevets->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(R, nullptr);
  EXPECT_NE(R->GetMessage().find("Vérification InfosBrevetEleve : Perte référence élève Ident = "), std::string::npos)
      << R->GetMessage();
  EXPECT_FALSE(TNetInfosBrevetEleve::Existe(BA));
}

TEST_F(RelationsPilier, ChangementsDeClasse) {
  // Class 1 has the language and mathematics pillars; class 2 mathematics
  // alone. Ada takes English then German.
  std::vector<std::pair<Cardinal, Cardinal>> Gagnes;
  std::vector<Cardinal> Suivis{Anglais, Allemand};
  TPortsPiliersEleves P;
  P.PiliersClasse = [&](Cardinal C) { return C == 1 ? std::vector<Cardinal>{Lve, Math} : std::vector<Cardinal>{Math}; };
  P.CreerRelationClassePilier = [&](Cardinal C, Cardinal Pil) { Gagnes.emplace_back(C, Pil); };
  P.ServicesLangues = [&](Cardinal, std::vector<Cardinal>& LV1, std::vector<Cardinal>& LV2, std::vector<Cardinal>&) {
    LV1 = {Anglais};
    LV2 = {Allemand};
  };
  P.ServicesEleveAnnee = [&](Cardinal) { return Suivis; };
  DefinirPortsPiliersEleves(P);
  using R = TRelationElevePilierDeCompetence;
  std::vector<Cardinal> L;
  ServicesPourPilier(Math, Ada, true, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{0}));

  MettreAJourPiliersEleveChangementClasse(Ada, 1, 0);
  EXPECT_TRUE(R::RelationExiste(Ada, Lve, Anglais));
  EXPECT_TRUE(R::RelationExiste(Ada, Lve, Allemand));
  EXPECT_TRUE(R::RelationExiste(Ada, Math, 0));
  // To a class without "LVE-A2": the relations stay, the class gains the
  // pillar; German no longer followed loses its relation.
  Suivis = {Anglais};
  MettreAJourPiliersEleveChangementClasse(Ada, 2, 1);
  EXPECT_EQ(Gagnes, (std::vector<std::pair<Cardinal, Cardinal>>{{2, Lve}}));
  EXPECT_TRUE(R::RelationExiste(Ada, Lve, Anglais));
  EXPECT_FALSE(R::RelationExiste(Ada, Lve, Allemand));
  EXPECT_TRUE(R::RelationExiste(Ada, Math, 0));
  // Leaving every class: every relation goes.
  MettreAJourPiliersEleveChangementClasse(Ada, 0, 2);
  ListerToutesRelationsEleve(Ada, L);
  EXPECT_TRUE(L.empty());
  DefinirPortsPiliersEleves({});
}

class BrevetsNiveau : public RelationsPilier {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = RelationsPilier::Autres();
    L.push_back(EnClasses.get());
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    RelationsPilier::OuvrirAutres(Version);
    EnClasses.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    RelationsPilier::SetUp();
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J + 1;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
    RelationsPilier::TearDown();
  }
  Cardinal Niveau(const char* Code, Cardinal Ident) {
    TypeNiveau N;
    TNiveau::Vider(N);
    N.Ident = Ident;
    N.Libelle.SetValeur(Code);
    return Placer<TNetNiveau>(N);
  }
  void EnClasse(Cardinal Cl, Cardinal El, int Debut, int Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.Ident = 900 + El;
    M.NumeroClasse = Cl;
    M.NumeroEleve = El;
    M.DateDebut = J + Debut;
    M.DateFin = J + Fin;
    EXPECT_NE(Placer<TNetRelationClasseEleve>(M), 0u);
  }
  const double J = 45169;
  Possede<TNetRelationClasseEleve> EnClasses;
};

TEST_F(BrevetsNiveau, UneClasseQuiDevientOuQuitte3EME) {
  const Cardinal Troisieme = Niveau("3EME", 71), Quatrieme = Niveau("4EME", 72), Cinquieme = Niveau("5EME", 73);
  const Cardinal C = Classe("3A", 50);
  EnClasse(C, Ada, 1, 310);
  EnClasse(C, Blaise, 100, 310);  // not in the class in the first days
  MettreAJourInfosBrevetChangementNiveau(C, Cinquieme, Quatrieme);
  EXPECT_EQ(TNetInfosBrevetEleve::Nombre(), 0);
  MettreAJourInfosBrevetChangementNiveau(C, Quatrieme, Troisieme);
  ASSERT_NE(TInfosBrevetEleve::NumeroDEleve(Ada), 0u);
  EXPECT_EQ(TInfosBrevetEleve::NumeroDEleve(Blaise), 0u);
  TypeInfosBrevetEleve I;
  ASSERT_TRUE(TInfosBrevetEleve::Lire(TInfosBrevetEleve::NumeroDEleve(Ada), I));
  EXPECT_EQ(I.NumeroRelationElevePilier, 0u);  // no LV1 relation
  MettreAJourInfosBrevetChangementNiveau(C, Troisieme, Quatrieme);
  EXPECT_EQ(TNetInfosBrevetEleve::Nombre(), 0);
}

}  // namespace pilier_essai
}  // namespace
}  // namespace grd
