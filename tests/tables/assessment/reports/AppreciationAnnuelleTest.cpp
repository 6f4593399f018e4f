// The annual appreciations: both stored layouts from the independent
// records, one per student, level, meta-subject and service, the lost
// references, the historical students dropped after reading and a class
// moving to another level.
#include <gtest/gtest.h>

#include <algorithm>

#include "BulletinsEssai.h"
#include "engine/PorteurArticle.h"
#include "engine/UtilisateurConnecte.h"
#include "framework/Verifiable.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/reports/AppreciationAnnuelle.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace appreciation_annuelle_essai {

using bulletins_essai::BaseBulletins;
using bulletins_essai::V;

inline constexpr char NomMetaMatiere[] = "METAMATIERE";
inline constexpr char NomNiveau[] = "Niveau";

const std::vector<Byte>& Octets(const char* Nom) {
  return bulletins_essai::EnregistrementDe("appreciations_annuelles.txt", Nom);
}

constexpr double J = 40000;  // the first day of the school year

class AppreciationsAnnuelles : public BaseBulletins {
 protected:
  using TNetMetaEssai = bulletins_essai::TNetReferenceEssai<NomMetaMatiere>;
  using TNetNiveauEssai = bulletins_essai::TNetReferenceEssai<NomNiveau>;
  using TNetServiceEssai = bulletins_essai::TNetReferenceEssai<bulletins_essai::NomService>;
  void SetUp() override {
    BaseBulletins::SetUp();
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Metas.reset(TNetMetaEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Niveaux.reset(TNetNiveauEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Services.reset(TNetServiceEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Base.Version, "base.grd"));
    EnClasses.reset(TNetRelationClasseEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Table.reset(TNetAppreciationAnnuelle::Ouvrir(&Base, Base.Version, "base.grd"));
    for (TNetXi* T : std::initializer_list<TNetXi*>{Eleves.get(), Metas.get(), Niveaux.get(), Services.get(),
                                                    Classes.get(), EnClasses.get(), Table.get()}) {
      Base.Tables.push_back(T);
      T->CreerXi();
    }
    // Idents 1 to 9 in each, so that an Ident is its Numero; student 4 is
    // historical.
    for (Cardinal i = 1; i <= 9; ++i) {
      TypeEleve E;
      InitialiserEleve(E);
      E.Ident = i;
      E.Nom.SetValeur("Élève " + std::to_string(i));
      E.Historique = i == 4 ? 1 : 0;
      XiAjouterArticle(TNetEleve::Courant(), &E);
      TypeClasse C;
      TClasseScolaire::Initialiser(C);
      C.Ident = i;
      C.Nom.SetValeur("Classe " + std::to_string(i));
      XiAjouterArticle(TNetClasse::Courant(), &C);
      for (TNetXi* T : std::initializer_list<TNetXi*>{Metas.get(), Niveaux.get(), Services.get()}) {
        bulletins_essai::TypeReferenceEssai R;
        R.Ident = i;
        R.Libelle.SetValeur(std::to_string(i));
        XiAjouterArticle(*static_cast<TPoigneeXi*>(T->GetAdresseXi()), &R);
      }
    }
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
    DefinirOperationsAppreciationsAnnuelles({});
    BaseBulletins::TearDown();
  }
  Cardinal Creer(Cardinal Eleve, Cardinal Niveau, Cardinal Meta, Cardinal Service, const char* Texte = "") {
    Cardinal n = 0;
    return CreerAppreciationAnnuelle(Eleve, Meta, Niveau, Service, Texte, n) ? 0 : n;
  }
  void Inscrire(Cardinal Eleve, Cardinal Classe, double Debut, double Fin) {
    TypeRelationClasseEleve M;
    InitialiserRelationClasseEleve(M);
    M.NumeroEleve = Eleve;
    M.NumeroClasse = Classe;
    M.DateDebut = Debut;
    M.DateFin = Fin;
    Cardinal n = 0;
    ASSERT_FALSE(EnClasses->CreerArticle(&M, n));
  }
  Possede<TNetEleve> Eleves;
  Possede<TNetMetaEssai> Metas;
  Possede<TNetNiveauEssai> Niveaux;
  Possede<TNetServiceEssai> Services;
  Possede<TNetClasse> Classes;
  Possede<TNetRelationClasseEleve> EnClasses;
  Possede<TNetAppreciationAnnuelle> Table;
};

const char* const Texte = "Élève sérieux, très bon travail en français.";

TEST_F(AppreciationsAnnuelles, Dispositions) {
  for (const std::string& Faute : TNetAppreciationAnnuelle::Declaration().Controler()) ADD_FAILURE() << Faute;
  EXPECT_EQ(TNetAppreciationAnnuelle::ClasseLectureDe(V(10, 9, 9)),
            TNetAppreciationAnnuelleAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetAppreciationAnnuelle::ClasseLectureDe(V(11, 0, 0)), TNetAppreciationAnnuelle::ClasseStatique());
  EXPECT_EQ(LecteurDe<TNetAppreciationAnnuelle>(V(10, 0, 0))->TailleArticleStocke(),
            TailleAppreciationAnnuelleAvant11_0_0);
  struct Cas {
    const char* Nom;
    const char* Courant;  // the same in the current layout
    TypeAppreciationAnnuelle Attendu;
  };
  for (const Cas& c : {Cas{"APA_11", "APA_11", {12, 3, 6, 2, 7, true, Texte}},
                       Cas{"APA_11_sans", "APA_11_sans", {13, 4, 0, 2, 0, false, ""}},
                       Cas{"APA_avant11", nullptr, {12, 3, 6, 2, 7, true, Texte}},
                       Cas{"APA_avant11_sans", nullptr, {13, 4, 0, 2, 0, false, ""}}}) {
    SCOPED_TRACE(c.Nom);
    Table->LibererXi();
    Table->CreerXi();
    TypeAppreciationAnnuelle A;
    if (c.Courant) {
      ASSERT_EQ(bulletins_essai::LireArticles(*Table, {bulletins_essai::AvecCanari(Octets(c.Nom))})[0], "");
      ASSERT_TRUE(TAppreciationAnnuelle::Lire(1, A));
      EXPECT_EQ(bulletins_essai::EcrireArticle(*Table, 1), bulletins_essai::AvecCanari(Octets(c.Courant)));
    } else {
      Possede<TNetAppreciationAnnuelle> L = LecteurDe<TNetAppreciationAnnuelle>(V(10, 5, 0));
      ASSERT_FALSE(L->ConvertirArticleLu(Octets(c.Nom).data(), &A, GM_Creation));
    }
    EXPECT_EQ(A, c.Attendu);
    if (c.Courant) continue;
    // Written in the current layout and read equal.
    Cardinal n = 0;
    TypeAppreciationAnnuelle Copie = A;
    ASSERT_FALSE(Table->CreerArticle(&Copie, n));
    const std::vector<Byte> Ecrits = bulletins_essai::EcrireArticle(*Table, n);
    Table->LibererXi();
    Table->CreerXi();
    ASSERT_EQ(bulletins_essai::LireArticles(*Table, {Ecrits})[0], "");
    TypeAppreciationAnnuelle Relu;
    ASSERT_TRUE(TAppreciationAnnuelle::Lire(1, Relu));
    Relu.Ident = A.Ident;
    EXPECT_EQ(Relu, A);
  }
}

TEST_F(AppreciationsAnnuelles, UneParEleveNiveauMetaMatiereEtService) {
  ASSERT_NE(Creer(3, 2, 6, 7, "Bien"), 0u);
  EXPECT_EQ(Creer(3, 2, 6, 7, "Encore"), 0u);
  EXPECT_NE(Creer(3, 2, 6, 8, "Autre service"), 0u);
  EXPECT_NE(Creer(3, 2, 6, 0, "Sans service"), 0u);
  EXPECT_NE(Creer(3, 1, 6, 7, "Autre niveau"), 0u);
  EXPECT_EQ(TNetAppreciationAnnuelle::Nombre(), 4);
  EXPECT_TRUE(TAppreciationAnnuelle::ChercherAppreciationAnnuelle(3, 8, 6, 2));
  EXPECT_EQ(TNetAppreciationAnnuelle::Courant()->Libelle, "Autre service");
  EXPECT_FALSE(TAppreciationAnnuelle::ChercherAppreciationAnnuelle(3, 9, 6, 2));
  EXPECT_EQ(TAppreciationAnnuelle::AppreciationsAnnuellesEleveNiveau(3, 2).size(), 3u);
  EXPECT_EQ(TAppreciationAnnuelle::AppreciationsAnnuellesEleveNiveau(3, TousNiveaux).size(), 4u);
  EXPECT_EQ(TAppreciationAnnuelle::AppreciationsAnnuellesDuService(7).size(), 2u);
  EXPECT_EQ(TAppreciationAnnuelle::NombreAppreciationsAnnuellesNiveau(2), 3);
  EXPECT_TRUE(TAppreciationAnnuelle::ExisteAppreciationAnnuelleMetaMatiere(6));
  EXPECT_FALSE(TAppreciationAnnuelle::ExisteAppreciationAnnuelleMetaMatiere(5));
}

// A lost level is cleared and the appreciation kept; a lost meta-subject,
// service or student deletes it.
TEST_F(AppreciationsAnnuelles, ReferencesPerdues) {
  const Cardinal SansNiveau = Creer(3, 8, 6, 7, "Niveau perdu");
  const Cardinal SansMeta = Creer(3, 2, 9, 7, "Méta-matière perdue");
  const Cardinal SansService = Creer(3, 2, 6, 9, "Service perdu");
  const Cardinal SansEleve = Creer(9, 2, 6, 7, "Élève perdu");
  const Cardinal Garde = Creer(3, 2, 0, 0, "Gardée");
  XiSupprimerArticle(*static_cast<TPoigneeXi*>(Niveaux->GetAdresseXi()), 8);
  for (TNetXi* T : std::initializer_list<TNetXi*>{Metas.get(), Services.get(), Eleves.get()})
    XiSupprimerArticle(*static_cast<TPoigneeXi*>(T->GetAdresseXi()), 9);
  TErreur* E = Table->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(E, nullptr);
  const std::string Messages = E->GetMessage();
  for (const char* Attendu :
       {"NumeroNiveau incorrect", "NumeroMetaMatiere incorrect", "NumeroService incorrect", "NumeroEleve incorrect"})
    EXPECT_NE(Messages.find(Attendu), std::string::npos) << Attendu << "\n" << Messages;
  TypeAppreciationAnnuelle A;
  ASSERT_TRUE(TAppreciationAnnuelle::Lire(SansNiveau, A));
  EXPECT_EQ(A.NumeroNiveau, 0u);
  EXPECT_EQ(A.Libelle, "Niveau perdu");
  for (Cardinal n : {SansMeta, SansService, SansEleve}) EXPECT_FALSE(TNetAppreciationAnnuelle::Existe(n)) << n;
  EXPECT_TRUE(TNetAppreciationAnnuelle::Existe(Garde));
}

TEST_F(AppreciationsAnnuelles, ElevesHistoriquesSupprimesApresLecture) {
  const Cardinal Present = Creer(3, 2, 6, 0, "Présent");
  const Cardinal Parti = Creer(4, 2, 6, 0, "Parti");
  MettreAJourAppreciationsAnnuellesApresLecture();
  EXPECT_FALSE(TNetAppreciationAnnuelle::Existe(Parti));
  EXPECT_TRUE(TNetAppreciationAnnuelle::Existe(Present));
}

// Only the appreciations of the old level of students in the class during
// the school year move.
TEST_F(AppreciationsAnnuelles, ChangementDeNiveauDUneClasse) {
  Inscrire(1, 5, J + 10, J + 200);
  Inscrire(2, 5, J - 400, J - 40);  // the year before
  Inscrire(3, 6, J, J + 300);
  const Cardinal Eleve1 = Creer(1, 2, 6, 0);
  const Cardinal Eleve1AutreNiveau = Creer(1, 1, 6, 0);
  const Cardinal AnneePassee = Creer(2, 2, 6, 0);
  const Cardinal AutreClasse = Creer(3, 2, 6, 0);
  ChangerNiveauAppreciationsAnnuellesClasse(5, 2, 3);
  ChangerNiveauAppreciationsAnnuellesClasse(5, 0, 3);  // no level: nothing
  for (const auto& [n, Niveau] : {std::pair{Eleve1, 3u}, std::pair{Eleve1AutreNiveau, 1u}, std::pair{AnneePassee, 2u},
                                  std::pair{AutreClasse, 2u}}) {
    TypeAppreciationAnnuelle A;
    ASSERT_TRUE(TAppreciationAnnuelle::Lire(n, A));
    EXPECT_EQ(A.NumeroNiveau, Niveau) << n;
  }
}

// A teacher-side file: created with the translated references, then its
// flag and text changed in place; without a right, nothing.
TEST_F(AppreciationsAnnuelles, ImportDuFichierProfesseur) {
  TPortsUtilisateurConnecte Droits;
  bool AutresServices = true;
  bool PremierDemande = true;
  Droits.DroitAppreciationsAutresServices = [&](Cardinal, bool Premier) {
    PremierDemande = Premier;
    return AutresServices;
  };
  DefinirPortsUtilisateurConnecte(Droits);
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  Traducteur->AjouterTraduction("ELEVE", 30, 3);
  Traducteur->AjouterTraduction("Niveau", 20, 2);
  Traducteur->AjouterTraduction("METAMATIERE", 60, 6);
  auto Importer = [&](Cardinal Ident, bool Indicateur, const char* Texte, IPtr<IResultat>& R) {
    TypeAppreciationAnnuelle Source{Ident, 30, 60, 20, 0, Indicateur, Texte};
    Cardinal Numero = 0;
    Table->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    return Numero;
  };
  IPtr<IResultat> R;
  const Cardinal n = Importer(70, false, "Bon travail", R);
  EXPECT_FALSE(R);
  ASSERT_NE(n, 0u);
  EXPECT_FALSE(PremierDemande);
  EXPECT_EQ(Importer(71, true, "Très bon travail", R), n);
  TypeAppreciationAnnuelle A;
  ASSERT_TRUE(TAppreciationAnnuelle::Lire(n, A));
  EXPECT_EQ(A, (TypeAppreciationAnnuelle{A.Ident, 3, 6, 2, 0, true, "Très bon travail"}));
  Cardinal Traduit = 0;
  ASSERT_TRUE(Traducteur->Traduire("APPRECIATIONANNUELLE", 71, Traduit));
  EXPECT_EQ(Traduit, n);
  // A refusal of the service is the result, with no translation.
  TOperationsAppreciationsAnnuelles O;
  O.Modifier = [](Cardinal, const TypeAppreciationAnnuelle&) {
    return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Refusé")));
  };
  DefinirOperationsAppreciationsAnnuelles(O);
  Importer(72, false, "Autre", R);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Refusé");
  EXPECT_FALSE(Traducteur->Traduire("APPRECIATIONANNUELLE", 72, Traduit));
  DefinirOperationsAppreciationsAnnuelles({});
  AutresServices = false;
  Traducteur->AjouterTraduction("ELEVE", 31, 5);
  TypeAppreciationAnnuelle Source{73, 31, 60, 20, 0, false, "Rien"};
  Cardinal Numero = 0;
  Table->ImporterArticle(Numero, R, Traducteur.get(), &Source);
  EXPECT_EQ(Numero, 0u);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetAppreciationAnnuelle::Nombre(), 1);
  DefinirPortsUtilisateurConnecte({});
}

// A deletion on the teacher's side deletes the local appreciation of the
// same student, level, meta-subject and service; none is reported.
TEST_F(AppreciationsAnnuelles, SuppressionDuFichierProfesseur) {
  TPortsUtilisateurConnecte Droits;
  Droits.DroitAppreciationsAutresServices = [](Cardinal, bool) { return true; };
  DefinirPortsUtilisateurConnecte(Droits);
  const Cardinal n = Creer(3, 2, 6, 7, "Texte");
  const Cardinal SansMeta = Creer(3, 2, 0, 0, "Sans méta-matière");
  TypeAppreciationAnnuelle Fichier, FichierSansMeta;
  ASSERT_TRUE(TAppreciationAnnuelle::Lire(n, Fichier));
  ASSERT_TRUE(TAppreciationAnnuelle::Lire(SansMeta, FichierSansMeta));
  TArticleDansBase Paire, PaireSansMeta;
  ArticleDansBase(&Fichier, &Base, Paire);
  ArticleDansBase(&FichierSansMeta, &Base, PaireSansMeta);
  Integer Equivalent = 0;
  Table->ChercherArticleEquivalent(&Paire, Equivalent);
  EXPECT_EQ(Equivalent, static_cast<Integer>(n));
  // Without meta-subject, never an equivalent.
  Table->ChercherArticleEquivalent(&PaireSansMeta, Equivalent);
  EXPECT_EQ(Equivalent, -1);
  IPtr<IResultat> R;
  Table->SupprimerArticleImporte(&Paire, R);
  EXPECT_FALSE(R);
  EXPECT_FALSE(TNetAppreciationAnnuelle::Existe(n));
  Table->SupprimerArticleImporte(&Paire, R);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(),
            "Article à supprimer non trouvé. Table APPRECIATIONANNUELLE, "
            "article [NumeroEleve = 3, NumeroNiveau = 2, "
            "NumeroMetaMatiere = 6, NumeroService = 7]");
  DefinirPortsUtilisateurConnecte({});
}

// A subject moving to another meta-subject carries the annual appreciations
// of its services along; the others stay.
TEST_F(AppreciationsAnnuelles, ChangementDeMetaMatiereDUneMatiere) {
  Possede<TNetMatiere> Matieres(TNetMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetService> VraisServices(TNetService::Ouvrir(&Base, Base.Version, "base.grd"));
  std::erase(Base.Tables, static_cast<TCustomNetTable*>(Services.get()));
  for (TNetXi* T : std::initializer_list<TNetXi*>{Matieres.get(), VraisServices.get()}) {
    Base.Tables.push_back(T);
    T->CreerXi();
  }
  for (Cardinal i = 1; i <= 2; ++i) {
    TypeMatiere M;
    M.Ident = i;
    M.Code.SetValeur("M" + std::to_string(i));
    XiAjouterArticle(TNetMatiere::Courant(), &M);
  }
  // Services 1 and 2 of subject 1 (two classes), 3 of subject 2.
  for (const auto& [Ident, Matiere, Classe] :
       {std::tuple{1u, 1u, 1u}, std::tuple{2u, 1u, 2u}, std::tuple{3u, 2u, 1u}}) {
    TypeService S;
    S.Ident = Ident;
    S.EstService = 1;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    XiAjouterArticle(TNetService::Courant(), &S);
  }
  const Cardinal Service1 = Creer(3, 2, 6, 1);
  const Cardinal Service2 = Creer(5, 2, 6, 2);
  const Cardinal Service3 = Creer(3, 2, 6, 3);
  const Cardinal SansService = Creer(3, 2, 6, 0);
  ChangerMetaMatiereAppreciationsAnnuellesMatiere(1, 8);
  for (const auto& [n, Meta] :
       {std::pair{Service1, 8u}, std::pair{Service2, 8u}, std::pair{Service3, 6u}, std::pair{SansService, 6u}}) {
    TypeAppreciationAnnuelle A;
    ASSERT_TRUE(TAppreciationAnnuelle::Lire(n, A));
    EXPECT_EQ(A.NumeroMetaMatiere, Meta) << n;
  }
  for (TNetXi* T : std::initializer_list<TNetXi*>{Matieres.get(), VraisServices.get()}) {
    T->LibererXi();
    std::erase(Base.Tables, static_cast<TCustomNetTable*>(T));
  }
  Base.Tables.push_back(Services.get());
}

// The current student's walks: general ones (no service, no meta-subject),
// those without service, those of one level; the walk may delete.
TEST_F(AppreciationsAnnuelles, ParcoursDeLEleveCourant) {
  const Cardinal Generale = Creer(3, 2, 0, 0, "Générale");
  const Cardinal SansService = Creer(3, 2, 6, 0, "Sans service");
  const Cardinal AvecService = Creer(3, 2, 6, 7, "Service");
  const Cardinal AutreNiveau = Creer(3, 1, 0, 0, "Autre niveau");
  Creer(5, 2, 0, 0, "Autre élève");
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), 3));
  auto Vus = [](auto Parcours) {
    std::vector<Cardinal> L;
    Parcours([&L] { return L.push_back(XiNumeroCourant(TNetAppreciationAnnuelle::Courant())), false; });
    std::sort(L.begin(), L.end());
    return L;
  };
  using V = std::vector<Cardinal>;
  EXPECT_EQ(Vus(ParcourirAppreciationsAnnuellesGeneralesEleveCourant), (V{Generale, AutreNiveau}));
  EXPECT_EQ(Vus(ParcourirAppreciationsAnnuellesSansServiceEleveCourant), (V{Generale, SansService, AutreNiveau}));
  EXPECT_EQ(
      Vus([](const TTestAppreciationAnnuelle& T) { return ParcourirAppreciationsAnnuellesEleveCourantNiveau(T, 2); }),
      (V{Generale, SansService, AvecService}));
  EXPECT_TRUE(TAppreciationAnnuelle::ChercherAppreciationAnnuelleEleveCourant(6, 2));
  // The walk goes on past a deletion.
  ParcourirAppreciationsAnnuellesEleveCourantNiveau(
      [] { return SupprimerAppreciationAnnuelle(XiNumeroCourant(TNetAppreciationAnnuelle::Courant())), false; },
      TousNiveaux);
  EXPECT_EQ(TNetAppreciationAnnuelle::Nombre(), 1);
}

}  // namespace appreciation_annuelle_essai
}  // namespace
}  // namespace grd
