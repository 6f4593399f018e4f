// The appreciations: both stored layouts from the independent records, the
// uniqueness of an appreciation per kind, student, class, service and
// period, the period conversion when a class changes notation kind, the
// evolution indicators and the teacher-side import.
#include <gtest/gtest.h>

#include "BulletinsEssai.h"
#include "engine/PorteurArticle.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/reports/Appreciation.h"
#include "tables/structure/SelectionPeriode.h"
#include "framework/Verifiable.h"
#include "tables/people/Eleve.h"

namespace grd {
namespace {
namespace appreciation_essai {

using bulletins_essai::BaseBulletins;
using bulletins_essai::Enregistrement;
using bulletins_essai::V;

class Appreciations : public BaseBulletins {
 protected:
  void SetUp() override {
    BaseBulletins::SetUp();
    Eleves.reset(TNetEleveEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Classes.reset(TNetClasseEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Periodes.reset(TNetPeriodeEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Table.reset(TNetAppreciation::Ouvrir(&Base, Base.Version, "base.grd"));
    for (TNetXi* T : std::initializer_list<TNetXi*>{Eleves.get(), Classes.get(), Services.get(), Periodes.get(),
                                                    Table.get()}) {
      Base.Tables.push_back(T);
      T->CreerXi();
    }
    // Idents 1 to 9 in each, so that an Ident is its Numero.
    for (TNetXi* T : std::initializer_list<TNetXi*>{Eleves.get(), Classes.get(), Services.get(), Periodes.get()})
      for (Cardinal i = 1; i <= 9; ++i) {
        bulletins_essai::TypeReferenceEssai R;
        R.Ident = i;
        R.Libelle.SetValeur(std::to_string(i));
        XiAjouterArticle(*static_cast<TPoigneeXi*>(T->GetAdresseXi()), &R);
      }
  }
  void TearDown() override {
    DefinirOperationsAppreciations({});
    DefinirPortsUtilisateurConnecte({});
    BaseBulletins::TearDown();
  }
  Cardinal Creer(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Periode, Cardinal Rang,
                 const char* Texte = "", Word Evolution = 0) {
    TypeAppreciation A;
    A.NumeroEleve = Eleve;
    A.NumeroClasse = Classe;
    A.NumeroService = Service;
    A.NumeroPeriode = Periode;
    A.Rang = Rang;
    A.Intitule = Texte;
    A.Evolution = Evolution;
    Cardinal n = 0;
    return Table->CreerArticle(&A, n) ? 0 : n;
  }
  TypeAppreciation Lu(const TypeVersion& Version, const char* Nom) {
    Possede<TNetAppreciation> L = LecteurDe<TNetAppreciation>(Version);
    TypeAppreciation A;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &A, GM_Creation)) << Nom;
    return A;
  }
  using TNetEleveEssai = bulletins_essai::TNetReferenceEssai<bulletins_essai::NomEleve>;
  using TNetClasseEssai = bulletins_essai::TNetReferenceEssai<bulletins_essai::NomClasse>;
  using TNetServiceEssai = bulletins_essai::TNetReferenceEssai<bulletins_essai::NomService>;
  using TNetPeriodeEssai = bulletins_essai::TNetReferenceEssai<bulletins_essai::NomPeriode>;
  Possede<TNetEleveEssai> Eleves;
  Possede<TNetClasseEssai> Classes;
  Possede<TNetServiceEssai> Services;
  Possede<TNetPeriodeEssai> Periodes;
  Possede<TNetAppreciation> Table;
};

TEST_F(Appreciations, Dispositions) {
  for (const std::string& Faute : TNetAppreciation::Declaration().Controler()) ADD_FAILURE() << Faute;
  EXPECT_EQ(TNetAppreciation::ClasseLectureDe(V(10, 9, 9)), TNetAppreciationAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetAppreciation::ClasseLectureDe(V(11, 0, 0)), TNetAppreciation::ClasseStatique());
  EXPECT_EQ(LecteurDe<TNetAppreciation>(V(10, 0, 0))->TailleArticleStocke(), TailleAppreciationAvant11_0_0);
  struct Cas {
    TypeVersion Version;
    const char* Nom;
    const char* Courant;  // the same appreciation in the current layout
    Cardinal Service;
    Cardinal Rang;
    const char* Texte;
    Word Evolution;
  };
  for (const Cas& c :
       {Cas{V(11, 0, 1), "APP_11", "APP_11", 7, 1, "Très bon trimestre, élève sérieux.", 0},
        Cas{V(11, 0, 1), "APP_11_evolution", "APP_11_evolution", 0, 8, "", 1},
        Cas{V(10, 5, 0), "APP_avant11", nullptr, 7, 1, "Très bon trimestre", 0},
        // Kind 8: the evolution from the first byte of the old text area.
        Cas{V(10, 5, 0), "APP_avant11_evolution", nullptr, 0, 8, "", 3}}) {
    SCOPED_TRACE(c.Nom);
    Table->LibererXi();
    Table->CreerXi();
    TypeAppreciation A;
    if (c.Courant) {
      ASSERT_EQ(bulletins_essai::LireArticles(*Table, {bulletins_essai::AvecCanari(Enregistrement(c.Nom))})[0], "");
      ASSERT_TRUE(TAppreciation::Lire(1, A));
      // Written back: the canary and the same bytes.
      EXPECT_EQ(bulletins_essai::EcrireArticle(*Table, 1), bulletins_essai::AvecCanari(Enregistrement(c.Courant)));
    } else {
      A = Lu(c.Version, c.Nom);
    }
    EXPECT_EQ(A.NumeroEleve, 3u);
    EXPECT_EQ(A.NumeroClasse, 5u);
    EXPECT_EQ(A.NumeroService, c.Service);
    EXPECT_EQ(A.NumeroPeriode, 2u);
    EXPECT_EQ(A.Rang, c.Rang);
    EXPECT_EQ(A.Intitule, c.Texte);
    EXPECT_EQ(A.Evolution, c.Evolution);
    if (c.Courant) continue;
    // Written in the current layout and read equal.
    Cardinal n = 0;
    TypeAppreciation Copie = A;
    ASSERT_FALSE(Table->CreerArticle(&Copie, n));
    const std::vector<Byte> Octets = bulletins_essai::EcrireArticle(*Table, n);
    Table->LibererXi();
    Table->CreerXi();
    ASSERT_EQ(bulletins_essai::LireArticles(*Table, {Octets})[0], "");
    TypeAppreciation Relu;
    ASSERT_TRUE(TAppreciation::Lire(1, Relu));
    // The creation gave it a new Ident; every other field is kept.
    Relu.Ident = A.Ident;
    EXPECT_EQ(Relu, A);
  }
}

TEST_F(Appreciations, UneParGenreEleveClasseServiceEtPeriode) {
  ASSERT_NE(Creer(3, 5, 7, 2, 1, "Bien"), 0u);
  EXPECT_EQ(Creer(3, 5, 7, 2, 1, "Encore"), 0u);
  // Another kind, period, service or student is another appreciation.
  EXPECT_NE(Creer(3, 5, 7, 2, 2, "Autre zone"), 0u);
  EXPECT_NE(Creer(3, 5, 7, 3, 1, "Autre période"), 0u);
  EXPECT_NE(Creer(3, 5, 0, 2, 1, "Sans service"), 0u);
  EXPECT_NE(Creer(4, 5, 7, 2, 1, "Autre élève"), 0u);
  EXPECT_EQ(TNetAppreciation::Nombre(), 5);
  EXPECT_TRUE(TAppreciation::ChercherAppreciationDe(7, 3, 1, 3, 5));
  EXPECT_EQ(TNetAppreciation::Courant()->Intitule, "Autre période");
  EXPECT_FALSE(TAppreciation::ChercherAppreciationDe(7, 3, 4, 3, 5));
  EXPECT_TRUE(TAppreciation::ExisteAppreciationClasse(1, 5, 2));
  EXPECT_FALSE(TAppreciation::ExisteAppreciationClasse(9, 5, 2));
  EXPECT_EQ(TAppreciation::AppreciationsDeLEleve(3).size(), 4u);
  EXPECT_EQ(TAppreciation::AppreciationsDuService(7).size(), 4u);
}

// A lost class deletes the appreciation even when its student and service
// are there; a period 0 passes; a lost student deletes it too.
TEST_F(Appreciations, ReferencesPerdues) {
  const Cardinal SansClasse = Creer(3, 8, 7, 2, 1, "Classe perdue");
  const Cardinal SansPeriode = Creer(3, 5, 7, 0, 1, "Période 0");
  const Cardinal SansEleve = Creer(9, 5, 7, 2, 1, "Élève perdu");
  const Cardinal Garde = Creer(3, 5, 7, 2, 1, "Gardée");
  XiSupprimerArticle(*static_cast<TPoigneeXi*>(Classes->GetAdresseXi()), 8);
  XiSupprimerArticle(*static_cast<TPoigneeXi*>(Eleves->GetAdresseXi()), 9);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string Texte = E->GetMessage();
  for (const char* Attendu : {"NumeroClasse incorrect", "NumeroEleve incorrect"})
    EXPECT_NE(Texte.find(Attendu), std::string::npos) << Attendu << "\n" << Texte;
  EXPECT_EQ(Texte.find("NumeroPeriode incorrect"), std::string::npos) << Texte;
  EXPECT_FALSE(TNetAppreciation::Existe(SansClasse));
  EXPECT_FALSE(TNetAppreciation::Existe(SansEleve));
  EXPECT_TRUE(TNetAppreciation::Existe(SansPeriode));
  EXPECT_TRUE(TNetAppreciation::Existe(Garde));
}

TEST_F(Appreciations, Statistiques) {
  Creer(3, 5, 7, 2, 1, "Service");
  Creer(3, 5, 0, 0, 0, "Générale de l'année");
  Creer(3, 5, 0, 2, 0, "Générale");
  Creer(3, 5, 0, 2, 3, "Zone 3");
  Creer(3, 5, 0, 2, 4, "Zone 4");
  Creer(3, 5, 0, 2, 7, "Vie scolaire");
  Creer(3, 5, 0, 2, 8, "", EvolutionHausse);
  Creer(0, 5, 0, 2, 9, "Classe sans service, non comptée");
  std::array<Integer, 7> C;
  TAppreciation::Statistiques(C);
  EXPECT_EQ(C, (std::array<Integer, 7>{1, 1, 1, 1, 1, 1, 1}));
}

// Without a current service, student or period (none of those tables
// here), the searches use 0: the class's and the general appreciations.
TEST_F(Appreciations, RecherchesSansContexte) {
  const Cardinal Classe9 = Creer(0, 5, 0, 0, 9, "Classe entière");
  const Cardinal Generale = Creer(0, 5, 0, 2, 0, "Générale");
  EXPECT_TRUE(TAppreciation::ChercherAppreciationClasseService(5));
  EXPECT_EQ(XiNumeroCourant(TNetAppreciation::Courant()), Classe9);
  EXPECT_TRUE(TAppreciation::ChercherAppreciationGenerale(5, 2));
  EXPECT_EQ(XiNumeroCourant(TNetAppreciation::Courant()), Generale);
  EXPECT_FALSE(TAppreciation::ChercherAppreciationService(0, 5, 3));
  EXPECT_EQ(TAppreciation::NombreAppreciationsProfesseurCourant(), 0);
  std::string Texte;
  ASSERT_TRUE(TAppreciation::ChercherAppreciationGenerale(5, 2));
  TAppreciation::IntituleCourant(true, Texte);
  EXPECT_EQ(Texte, "********");
  EXPECT_FALSE(TAppreciation::EstVide());
}

TEST_F(Appreciations, ConversionDesPeriodes) {
  struct Cas {
    Cardinal Periode;
    Byte Genre;
    Cardinal Attendue;
  };
  // Trimesters to semesters: T1 and the year to S1, T2 to S2, T3 stays;
  // back to trimesters; to continuous notation; another kind changes
  // nothing.
  for (const Cas& c : {Cas{1, 2, 4}, Cas{6, 2, 4}, Cas{2, 2, 5}, Cas{3, 2, 3}, Cas{4, 2, 4}, Cas{4, 1, 1},
                       Cas{6, 1, 1}, Cas{5, 1, 2}, Cas{3, 1, 3}, Cas{1, 3, 6}, Cas{4, 3, 6}, Cas{2, 3, 2},
                       Cas{5, 3, 5}, Cas{7, 2, 7}, Cas{1, 0, 1}, Cas{0, 2, 0}})
    EXPECT_EQ(PeriodeConvertie(c.Periode, c.Genre), c.Attendue) << c.Periode << " genre " << int(c.Genre);

  // Walked over a student's appreciations, each written back.
  const Cardinal T1 = Creer(3, 5, 7, 1, 1, "T1");
  const Cardinal T2 = Creer(3, 5, 7, 2, 1, "T2");
  const Cardinal T3 = Creer(3, 5, 7, 3, 1, "T3");
  const Cardinal An = Creer(3, 5, 0, 6, 0, "Année");
  TypeAppreciation G;
  G.NumeroEleve = 3;
  TNetAppreciation::Parcourir([] { return ConvertirPeriodeAppreciation(2); }, 4, &G, 1);
  TypeAppreciation A;
  for (const auto& [n, Periode] : {std::pair{T1, 4u}, std::pair{T2, 5u}, std::pair{T3, 3u}, std::pair{An, 4u}}) {
    ASSERT_TRUE(TAppreciation::Lire(n, A));
    EXPECT_EQ(A.NumeroPeriode, Periode) << A.Intitule;
  }
}

TEST_F(Appreciations, IndicateursDEvolution) {
  EXPECT_EQ(TAppreciation::EvolutionDeTexte("+"), EvolutionHausse);
  EXPECT_EQ(TAppreciation::EvolutionDeTexte("="), EvolutionStable);
  EXPECT_EQ(TAppreciation::EvolutionDeTexte("-"), EvolutionBaisse);
  EXPECT_EQ(TAppreciation::EvolutionDeTexte("+ "), EvolutionVide);
  EXPECT_EQ(TAppreciation::TexteDEvolution(EvolutionBaisse), "-");
  EXPECT_EQ(TAppreciation::TexteDEvolution(7), "");

  // A template whose tolerance is 0.5.
  const Cardinal M = Modele("A");
  TypeBulletin B;
  ASSERT_TRUE(TBulletin::Lire(M, B));
  B.EvolutionEleve.Tolerance = 5;
  ASSERT_FALSE(Bulletins->ModifierArticle(M, &B));
  TGardeSelectionPeriode Garde;
  const TypeNote Douze = ComposerNote(12, 0), DouzeTrois = ComposerNote(12, 30), Onze = ComposerNote(11, 0);
  // No indicator in the first trimester or the first semester.
  for (Cardinal Periode : {1u, 4u, 6u}) {
    SelectionPeriode().PeriodeSelectionnee = Periode;
    EXPECT_EQ(TAppreciation::EvolutionGenerale(5, Douze, Onze, 1, Douze), EvolutionVide) << Periode;
  }
  SelectionPeriode().PeriodeSelectionnee = 2;
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, Douze, Onze, 1, Douze), EvolutionHausse);
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, Onze, Douze, 1, Douze), EvolutionBaisse);
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, DouzeTrois, Douze, 1, Douze), EvolutionStable);
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, NoteAbsent, Douze, 1, Douze), EvolutionVide);
  // Against the class average: without the class's previous average, none.
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, Douze, Onze, 2, Douze), EvolutionVide);
  TPortsAppreciations P;
  P.MoyenneGeneraleClasse = [](Cardinal, Cardinal Periode) { return Periode == 1 ? ComposerNote(10, 0) : NoteVide; };
  DefinirPortsAppreciations(P);
  // Student 12 / class 12 now (0), 11 / class 10 before (+1): a fall.
  EXPECT_EQ(TAppreciation::EvolutionGenerale(5, Douze, Onze, 2, Douze), EvolutionBaisse);
  DefinirPortsAppreciations({});
}

TEST_F(Appreciations, IndicateursParService) {
  TGardeSelectionPeriode Garde;
  SelectionPeriode().PeriodeSelectionnee = 3;
  TypeEvolutionEleveBulletin Parametres;
  Parametres.GenreEvolution = 1;
  const TypeNote Douze = ComposerNote(12, 0), Onze = ComposerNote(11, 0);
  // Not shown: none.
  EXPECT_EQ(TAppreciation::EvolutionEleveService(7, 5, Douze, Parametres, Douze), EvolutionVide);
  Parametres.Affiche = 1;
  // Without the previous average: none; with it, against the student's own.
  EXPECT_EQ(TAppreciation::EvolutionEleveService(7, 5, Douze, Parametres, Douze), EvolutionVide);
  TPortsAppreciations P;
  std::vector<std::pair<Cardinal, Cardinal>> Demandes;
  P.MoyenneEleveService = [&](Cardinal Service, Cardinal Periode) {
    Demandes.emplace_back(Service, Periode);
    return Onze;
  };
  P.MoyenneClasseService = [](Cardinal, Cardinal) { return ComposerNote(9, 0); };
  DefinirPortsAppreciations(P);
  EXPECT_EQ(TAppreciation::EvolutionEleveService(7, 5, Douze, Parametres, Douze), EvolutionHausse);
  EXPECT_EQ(Demandes, (std::vector<std::pair<Cardinal, Cardinal>>{{7, 2}}));
  // Against the class: 12 - 12 now, 11 - 9 before.
  Parametres.GenreEvolution = 2;
  EXPECT_EQ(TAppreciation::EvolutionEleveService(7, 5, Douze, Parametres, Douze), EvolutionBaisse);
  Parametres.GenreEvolution = 3;
  EXPECT_EQ(TAppreciation::EvolutionEleveService(7, 5, Douze, Parametres, Douze), EvolutionVide);
  DefinirPortsAppreciations({});
}

TEST_F(Appreciations, CopieEtTransmission) {
  TGardeSelectionPeriode Garde;
  SelectionPeriode().PeriodeSelectionnee = 2;
  TDataCopieAppreciation Copie(5, 7, 0);
  EXPECT_TRUE(Copie.EstValide());
  EXPECT_EQ(Copie.PeriodeSource, 2u);
  // The same service in the same period: nothing to paste; another service
  // or period: allowed; another class: refused.
  EXPECT_FALSE(Copie.PeutColler(7, 5, 0));
  EXPECT_TRUE(Copie.PeutColler(8, 5, 0));
  EXPECT_FALSE(Copie.PeutColler(8, 6, 0));
  SelectionPeriode().PeriodeSelectionnee = 3;
  EXPECT_TRUE(Copie.PeutColler(7, 5, 0));
  EXPECT_FALSE(Copie.CollageRefuse());
  EXPECT_FALSE(TDataCopieAppreciation(0, 7, 0).EstValide());

  // Without student: sent when of kind 9 or without service.
  TypeAppreciation A;
  A.NumeroClasse = 5;
  A.NumeroService = 7;
  A.Rang = 1;
  EXPECT_FALSE(TAppreciation::EstATransmettre(A));
  A.Rang = 9;
  EXPECT_TRUE(TAppreciation::EstATransmettre(A));
  A.Rang = 1;
  A.NumeroService = 0;
  EXPECT_TRUE(TAppreciation::EstATransmettre(A));
}

TEST_F(Appreciations, ImportDuFichierProfesseur) {
  TPortsUtilisateurConnecte Droits;
  bool Generales = true;
  Droits.DroitAppreciationsGenerales = [&Generales](Cardinal, bool, bool) { return Generales; };
  DefinirPortsUtilisateurConnecte(Droits);
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  Traducteur->AjouterTraduction("ELEVE", 30, 3);
  Traducteur->AjouterTraduction("Classe", 50, 5);
  Traducteur->AjouterTraduction("PERIODE", 20, 2);
  auto Importer = [&](Cardinal Ident, Cardinal Rang, const char* Texte, Word Evolution, IPtr<IResultat>& R) {
    TypeAppreciation Source;
    Source.Ident = Ident;
    Source.NumeroEleve = 30;
    Source.NumeroClasse = 50;
    Source.NumeroPeriode = 20;
    Source.Rang = Rang;
    Source.Intitule = Texte;
    Source.Evolution = Evolution;
    Cardinal Numero = 0;
    Table->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    return Numero;
  };
  IPtr<IResultat> R;
  // Created with the translated references, then changed in place.
  const Cardinal n = Importer(70, 0, "Bon trimestre", 0, R);
  EXPECT_FALSE(R);
  ASSERT_NE(n, 0u);
  TypeAppreciation A;
  ASSERT_TRUE(TAppreciation::Lire(n, A));
  EXPECT_EQ(A.NumeroEleve, 3u);
  EXPECT_EQ(A.NumeroClasse, 5u);
  EXPECT_EQ(A.NumeroPeriode, 2u);
  EXPECT_EQ(Importer(71, 0, "Très bon trimestre", 0, R), n);
  ASSERT_TRUE(TAppreciation::Lire(n, A));
  EXPECT_EQ(A.Intitule, "Très bon trimestre");
  Cardinal Traduit = 0;
  ASSERT_TRUE(Traducteur->Traduire("APPRECIATION", 71, Traduit));
  EXPECT_EQ(Traduit, n);
  // Kind 8: created from its sign, then changed through its evolution.
  const Cardinal e = Importer(72, 8, "", EvolutionHausse, R);
  ASSERT_TRUE(TAppreciation::Lire(e, A));
  EXPECT_EQ(A.Evolution, EvolutionHausse);
  Importer(73, 8, "", EvolutionBaisse, R);
  ASSERT_TRUE(TAppreciation::Lire(e, A));
  EXPECT_EQ(A.Evolution, EvolutionBaisse);
  // A refusal of the service is the result, with no translation.
  TOperationsAppreciations O;
  O.Creer = [](Cardinal, Cardinal, Cardinal, Cardinal, Cardinal, const std::string&, Cardinal&) {
    return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Refusé")));
  };
  DefinirOperationsAppreciations(O);
  Importer(74, 4, "Commentaire", 0, R);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Refusé");
  EXPECT_FALSE(Traducteur->Traduire("APPRECIATION", 74, Traduit));
  // Without the right on appreciations without service, nothing.
  Generales = false;
  DefinirOperationsAppreciations({});
  EXPECT_EQ(Importer(75, 5, "Rien", 0, R), 0u);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetAppreciation::Nombre(), 2);
}

// A deletion on the teacher's side: the local appreciation of the same
// student, class, service, period and kind is deleted; none is reported.
TEST_F(Appreciations, SuppressionDuFichierProfesseur) {
  TPortsUtilisateurConnecte Droits;
  Droits.DroitAppreciationsGenerales = [](Cardinal, bool, bool) { return true; };
  DefinirPortsUtilisateurConnecte(Droits);
  const Cardinal n = Creer(3, 5, 0, 2, 4, "Commentaire");
  TypeAppreciation Fichier;
  ASSERT_TRUE(TAppreciation::Lire(n, Fichier));
  TArticleDansBase Paire;
  ArticleDansBase(&Fichier, &Base, Paire);
  IPtr<IResultat> R;
  // Without service, no equivalent in another base.
  Integer Equivalent = 0;
  Table->ChercherArticleEquivalent(&Paire, Equivalent);
  EXPECT_EQ(Equivalent, -1);
  const Cardinal s = Creer(3, 5, 7, 2, 1, "Service");
  TypeAppreciation AvecService;
  ASSERT_TRUE(TAppreciation::Lire(s, AvecService));
  TArticleDansBase PaireService;
  ArticleDansBase(&AvecService, &Base, PaireService);
  Table->ChercherArticleEquivalent(&PaireService, Equivalent);
  EXPECT_EQ(Equivalent, static_cast<Integer>(s));
  Table->SupprimerArticleImporte(&Paire, R);
  EXPECT_FALSE(R);
  EXPECT_FALSE(TNetAppreciation::Existe(n));
  Table->SupprimerArticleImporte(&Paire, R);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "Article à supprimer non trouvé. Table APPRECIATION, article [NumeroEleve = 3, NumeroClasse = 5, "
            "NumeroService = 0, NumeroPeriode = 2, Rang = 4]");
}

TEST_F(Appreciations, ComparaisonDeDeuxBases) {
  TypeAppreciation A;
  A.Ident = 41;
  A.NumeroEleve = 3;
  A.NumeroClasse = 5;
  A.Rang = 1;
  A.Intitule = "Bien";
  TypeAppreciation B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  EXPECT_FALSE(Table->ComparerArticles(&P1, &P2));
  B.NumeroClasse = 6;
  B.Intitule = "Très bien";
  IPtr<IResultat> R = Table->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  std::string Texte = R->GetMessage();
  for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
  for (const char* Attendu : {"Différence repérée sur l'article d'Ident = 41",
                              "Article1.NumeroClasse(Ident) = 5 et Article2.NumeroClasse(Ident) = 6",
                              "Article1.Intitule = Bien et Article2.Intitule = Très bien"})
    EXPECT_NE(Texte.find(Attendu), std::string::npos) << Attendu << "\n" << Texte;
  // Kind 8 compares the evolutions, not the texts.
  A.Rang = B.Rang = 8;
  B.NumeroClasse = 5;
  B.Evolution = EvolutionBaisse;
  R = Table->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  Texte = R->GetMessage();
  for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
  EXPECT_NE(Texte.find("Article1.Evolution <> Article2.Evolution"), std::string::npos) << Texte;
  EXPECT_EQ(Texte.find("Intitule"), std::string::npos) << Texte;
}

// A base converted from before 11.0.1.0 loses the appreciations of its
// historical students; outside the conversion nothing is deleted.
TEST_F(Appreciations, MiseAJourDesElevesHistoriques) {
  Possede<TNetEleve> VraisEleves(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
  std::erase(Base.Tables, static_cast<TCustomNetTable*>(Eleves.get()));
  Base.Tables.push_back(VraisEleves.get());
  VraisEleves->CreerXi();
  for (Cardinal i = 1; i <= 4; ++i) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Ident = i;
    E.Nom.SetValeur("Élève " + std::to_string(i));
    E.Historique = i == 4 ? 1 : 0;
    XiAjouterArticle(TNetEleve::Courant(), &E);
  }
  const Cardinal Present = Creer(3, 5, 0, 2, 0, "Présent");
  const Cardinal Parti = Creer(4, 5, 0, 2, 0, "Parti");
  const Cardinal Classe = Creer(0, 5, 7, 2, 9, "Classe");
  MettreAJourAppreciationsApresLecture(false);
  EXPECT_TRUE(TNetAppreciation::Existe(Parti));
  MettreAJourAppreciationsApresLecture(true);
  EXPECT_FALSE(TNetAppreciation::Existe(Parti));
  EXPECT_TRUE(TNetAppreciation::Existe(Present));
  EXPECT_TRUE(TNetAppreciation::Existe(Classe));
  VraisEleves->LibererXi();
  std::erase(Base.Tables, static_cast<TCustomNetTable*>(VraisEleves.get()));
  Base.Tables.push_back(Eleves.get());
}

}  // namespace appreciation_essai
}  // namespace
}  // namespace grd
