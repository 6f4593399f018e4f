// The teachers: every stored layout (teacher-side ones included) read from
// the independent fixtures, the keys, the built-in teacher and its random
// password, the comparison of two bases that names the password without
// its value, the import of a teacher-side base and the owner teacher.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "FixturesPersonnel.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "framework/Resultat.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace professeur_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

// Reads a record through a reader class made directly (a teacher-side one).
TypeProfesseur LireAvecClasse(const std::string& Nom, TClass Classe) {
  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces(Base, fixtures_personnel::TablesNommees());
  TPoigneeXi Cellule{};
  Possede<TNetXi> T(static_cast<const TClasseNetXi*>(Classe)->Create(&Base, "base.grd", "PROFESSEUR", &Cellule));
  T->CreerXi();
  const std::vector<Byte>& S = Enregistrement(Nom);
  EXPECT_EQ(T->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  TypeProfesseur R;
  R.Extrait = 0;
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
  T->LibererXi();
  return R;
}

std::string Messages(const IPtr<IResultat>& R) {
  if (!R) return {};
  std::string M = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) M += "|" + S->GetMessage();
  return M;
}

class TSourceCroissante : public ISourceAleatoire {
 public:
  TSourceCroissante() { DefinirSourceAleatoire(this); }
  ~TSourceCroissante() override { DefinirSourceAleatoire(nullptr); }
  void Remplir(void* Tampon, std::size_t Taille) override {
    auto* p = static_cast<unsigned char*>(Tampon);
    for (std::size_t i = 0; i < Taille; ++i) p[i] = static_cast<unsigned char>(Suivant++ % 29);
  }
  std::size_t Suivant = 0;
};

class Professeur : public ::testing::Test {
 protected:
  Professeur() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Profs.reset(TNetProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Profs.get()};
    Profs->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Professeur() override {
    DefinirFournisseurBases(nullptr);
    DefinirIdentProprietaireImport(nullptr);
    DefinirMotDePasseSuperviseurProfesseur(nullptr);
    Profs->LibererXi();
  }
  Cardinal Ajouter(const char* Nom, const char* Prenom, const char* MotDePasse = "", Byte Historique = 0,
                   Cardinal Generation = 0) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    P.MotDePasse.SetValeur(MotDePasse);
    P.Historique = Historique;
    P.NumeroGeneration = Generation;
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetProfesseur> Profs;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"CIVILITE", "AUTORISATIONPROFESSEUR", "INFOSPROFESSEUR",
                                                         "DISCIPLINE"}};
};

TEST_F(Professeur, ChaqueDisposition) {
  EXPECT_EQ(Profs->TailleArticleStocke(), 150);
  EXPECT_EQ(TNetProfesseur::ClasseLectureDe(V(8, 0, 0)), TNetProfesseurAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetProfesseur::ClasseLectureDe(V(10, 0, 0)), TNetProfesseurAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetProfesseur::ClasseLectureDe(V(8, 0, 0), true), TNetProfesseurCarnelisAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetProfesseur::ClasseLectureDe(V(10, 0, 0), true), TNetProfesseurCarnelisAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetProfesseur::ClasseLectureDe(V(11, 0, 0), true), TNetProfesseur::ClasseStatique());
  std::vector<std::tuple<std::string, TypeProfesseur, Cardinal>> Lus;
  Lus.emplace_back("PRO_11", LireDansVersion<TNetProfesseur>("PRO_11", V(11, 0, 0), TNetProfesseur::ClasseStatique()),
                   4u);
  Lus.emplace_back("PRO_avant11",
                   LireDansVersion<TNetProfesseur>("PRO_avant11", V(10, 0, 0), TNetProfesseurAvant11_0_0::ClasseStatique()),
                   4u);
  Lus.emplace_back("PRO_avant9",
                   LireDansVersion<TNetProfesseur>("PRO_avant9", V(8, 0, 0), TNetProfesseurAvant9_0_0::ClasseStatique()),
                   0u);
  Lus.emplace_back("PRO_carnelis_avant11",
                   LireAvecClasse("PRO_carnelis_avant11", TNetProfesseurCarnelisAvant11_0_0::ClasseStatique()), 0u);
  Lus.emplace_back("PRO_carnelis_avant9",
                   LireAvecClasse("PRO_carnelis_avant9", TNetProfesseurCarnelisAvant9_0_0::ClasseStatique()), 0u);
  for (const auto& [Nom, P, Discipline] : Lus) {
    EXPECT_EQ(P.Ident, 12u) << Nom;
    EXPECT_EQ(P.NumeroAutorisation, 1u) << Nom;
    EXPECT_EQ(P.Nom.GetValeur(), "DUPONT") << Nom;
    EXPECT_EQ(P.Prenom.GetValeur(), "Anne-Élise") << Nom;
    EXPECT_EQ(P.NumeroCivilite, 2u) << Nom;
    EXPECT_EQ(P.NumeroGeneration, 7u) << Nom;
    EXPECT_EQ(P.MasquerMDP, 1) << Nom;
    EXPECT_EQ(P.Historique, 0) << Nom;
    EXPECT_EQ(P.NumeroInfosProfesseur, 3u) << Nom;
    EXPECT_EQ(P.NumeroDiscipline, Discipline) << Nom;
    EXPECT_EQ(P.Extrait, 1) << Nom;
  }
}

TEST_F(Professeur, NomsUniquesSansCasseMaisDifferentsSurLaCleUnique) {
  ASSERT_NE(Ajouter("DUPONT", "Anne"), 0u);
  EXPECT_EQ(Ajouter("Dupont", "anne"), 0u);
  TypeProfesseur A, B;
  A.Nom.SetValeur("DUPONT");
  A.Prenom.SetValeur("Anne");
  B.Nom.SetValeur("Dupont");
  B.Prenom.SetValeur("anne");
  TArticleDansBase PA, PB;
  ArticleDansBase(&A, &Base, PA);
  ArticleDansBase(&B, &Base, PB);
  IPtr<IResultat> Erreur;
  Profs->ComparerSurCleUnique(&PA, &PB, Erreur);
  ASSERT_TRUE(Erreur);
  EXPECT_EQ(Erreur->GetMessage(), "Les Professeurs sont différents");
  Profs->ComparerSurCleUnique(&PA, &PA, Erreur);
  EXPECT_FALSE(Erreur);
}

// One teacher with empty names in an empty table, not a second time; its
// password is random from the secure source, not empty, never the
// supervisor's even when the first draw gives it.
TEST_F(Professeur, ProfesseurIntegreAvecUnMotDePasseAleatoire) {
  TSourceCroissante Source;
  DefinirMotDePasseSuperviseurProfesseur([](TypeMotDePasseCrypte& M) {
    M.SetValeur("ABCDEFHJKMNP");
    return true;
  });
  Profs->CreerArticlesParDefaut();
  ASSERT_EQ(TNetProfesseur::Nombre(), 1);
  TypeProfesseur P;
  ASSERT_TRUE(TProfesseur::Lire(1, P));
  EXPECT_TRUE(TProfesseur::EstParDefaut(P));
  EXPECT_TRUE(Profs->EstNumeroParDefaut(1));
  EXPECT_EQ(P.MotDePasse.GetValeur().size(), static_cast<std::size_t>(LongueurMotDePasseProfesseurIntegre));
  TypeMotDePasseCrypte Spr;
  Spr.SetValeur("ABCDEFHJKMNP");
  EXPECT_FALSE(P.MotDePasse == Spr);
  Profs->CreerArticlesParDefaut();
  EXPECT_EQ(TNetProfesseur::Nombre(), 1);
}

TEST_F(Professeur, MotDePasseDuSuperviseurOuVide) {
  TypeMotDePasseCrypte M;
  MotDePasseSuperviseur(M);
  EXPECT_EQ(M.GetValeur(), "");
  DefinirMotDePasseSuperviseurProfesseur([](TypeMotDePasseCrypte& P) {
    P.SetValeur("SUPER1");
    return true;
  });
  MotDePasseSuperviseur(M);
  EXPECT_EQ(M.GetValeur(), "SUPER1");
  DefinirMotDePasseSuperviseurProfesseur([](TypeMotDePasseCrypte&) { return false; });
  MotDePasseSuperviseur(M);
  EXPECT_EQ(M.GetValeur(), "");
}

TEST_F(Professeur, ProfesseurIntegreSansSuperviseurAUnMotDePasse) {
  Profs->CreerArticlesParDefaut();
  TypeProfesseur P;
  ASSERT_TRUE(TProfesseur::Lire(1, P));
  EXPECT_FALSE(P.MotDePasse.GetValeur().empty());
}

// Two bases differing only by a teacher's password: the field is named,
// no value appears.
TEST_F(Professeur, LaComparaisonNommeLeMotDePasseSansValeur) {
  TypeProfesseur A, B;
  A.Ident = B.Ident = 5;
  A.Nom.SetValeur("DUPONT");
  B.Nom.SetValeur("DUPONT");
  A.MotDePasse.SetValeur("SECRET1");
  B.MotDePasse.SetValeur("AUTRE22");
  TArticleDansBase PA, PB;
  ArticleDansBase(&A, &Base, PA);
  ArticleDansBase(&B, &Base, PB);
  const std::string M = Messages(Profs->ComparerArticles(&PA, &PB));
  EXPECT_NE(M.find("Différence repérée sur l'article d'Ident = 5"), std::string::npos) << M;
  EXPECT_NE(M.find("MotDePasse"), std::string::npos) << M;
  for (const std::string& Secret : {std::string("SECRET1"), std::string("AUTRE22"), A.MotDePasse.VersHexa()})
    EXPECT_EQ(M.find(Secret), std::string::npos) << M;
  B.MotDePasse.SetValeur("secret1");
  EXPECT_FALSE(Profs->ComparerArticles(&PA, &PB));
}

// The owner matching a historical teacher by Ident: a new present teacher
// with the owner's name and password and the larger generation; another
// teacher is only matched; an unknown non-owner is translated to 0.
TEST_F(Professeur, ImportDUneBaseEnseignant) {
  const Cardinal Ancien = Ajouter("MARTIN", "Paul", "VIEUX", 1, 9);
  const Cardinal Autre = Ajouter("DURAND", "Lea", "GARDE", 0, 2);
  Cardinal IdentAncien = 0;
  Profs->IdentDeNumero(Ancien, IdentAncien);
  DefinirIdentProprietaireImport([IdentAncien] { return IdentAncien; });
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  TypeProfesseur Source;
  Source.Ident = IdentAncien;
  Source.Nom.SetValeur("MARTIN-ROUX");
  Source.Prenom.SetValeur("Paul");
  Source.MotDePasse.SetValeur("NEUF");
  Source.NumeroGeneration = 4;
  Cardinal Numero = 0;
  IPtr<IResultat> R;
  Profs->ImporterArticle(Numero, R, Traducteur.get(), &Source);
  EXPECT_FALSE(R && R->EstErreur()) << Messages(R);
  ASSERT_NE(Numero, 0u) << Messages(R);
  EXPECT_NE(Numero, Ancien);
  TypeProfesseur P;
  ASSERT_TRUE(TProfesseur::Lire(Numero, P));
  EXPECT_EQ(P.Nom.GetValeur(), "MARTIN-ROUX");
  EXPECT_EQ(P.Historique, 0);
  EXPECT_EQ(P.MotDePasse.GetValeur(), "NEUF");
  EXPECT_EQ(P.NumeroGeneration, 4u);
  // A present owner keeps the larger generation.
  Source.NumeroGeneration = 2;
  Source.Nom.SetValeur("DURAND");
  Source.Prenom.SetValeur("LEA");
  DefinirIdentProprietaireImport([] { return 41u; });
  Source.Ident = 41;
  Profs->ImporterArticle(Numero, R, Traducteur.get(), &Source);
  EXPECT_EQ(Numero, Autre);
  ASSERT_TRUE(TProfesseur::Lire(Autre, P));
  EXPECT_EQ(P.MotDePasse.GetValeur(), "NEUF");
  EXPECT_EQ(P.NumeroGeneration, 2u);
  // Not the owner: matched only.
  Source.Ident = 42;
  Source.MotDePasse.SetValeur("AUTRE");
  Profs->ImporterArticle(Numero, R, Traducteur.get(), &Source);
  EXPECT_EQ(Numero, Autre);
  ASSERT_TRUE(TProfesseur::Lire(Autre, P));
  EXPECT_EQ(P.MotDePasse.GetValeur(), "NEUF");
  Source.Nom.SetValeur("INCONNU");
  Profs->ImporterArticle(Numero, R, Traducteur.get(), &Source);
  EXPECT_EQ(Numero, 0u);
  EXPECT_EQ(TNetProfesseur::Nombre(), 3);
}

// A historical owner matched by its name: the new teacher would have the
// same name, which the unique key refuses; the failure is reported.
TEST_F(Professeur, ImportDUnProprietaireHistoriqueDeMemeNomSignale) {
  Ajouter("MARTIN", "Paul", "VIEUX", 1, 9);
  DefinirIdentProprietaireImport([] { return 40u; });
  TypeProfesseur Source;
  Source.Ident = 40;
  Source.Nom.SetValeur("Martin");
  Source.Prenom.SetValeur("Paul");
  Cardinal Numero = 5;
  IPtr<IResultat> R;
  Profs->ImporterArticle(Numero, R, nullptr, &Source);
  ASSERT_TRUE(R && R->EstErreur());
  EXPECT_NE(Messages(R).find("TNetProfesseur.ImportDepuisCarnelis, création du professeur numéro 1"),
            std::string::npos)
      << Messages(R);
  EXPECT_EQ(TNetProfesseur::Nombre(), 1);
}

// The owner of a teacher-side base (index 1): by name, then by Ident when
// renamed; an error raised when that base lacks it.
TEST_F(Professeur, ProprietaireParNomPuisParIdent) {
  essai_trans::TBaseEssaiTrans Enseignant;
  Enseignant.Index = 1;
  Enseignant.Version = Base.Version;
  Possede<TNetProfesseur> Autres(TNetProfesseur::Ouvrir(&Enseignant, Enseignant.Version, "prof.grd"));
  Autres->CreerXi();
  TypeProfesseur Owner;
  Owner.Ident = 77;
  Owner.Nom.SetValeur("LEROY");
  Owner.Prenom.SetValeur("Marc");
  ASSERT_NE(XiAjouterArticle(Autres->Handle(), &Owner), 0u);

  const Cardinal ParNom = Ajouter("Leroy", "MARC");
  IPtr<IResultat> R;
  // Trimmed, case and accents ignored.
  EXPECT_EQ(TProfesseur::ChercherProprietaire(1, 77, R), ParNom);
  EXPECT_FALSE(R);
  // Named otherwise there: found through its Ident.
  Cardinal IdentLocal = 0;
  Profs->IdentDeNumero(ParNom, IdentLocal);
  TypeProfesseur Renomme;
  Renomme.Ident = IdentLocal;
  Renomme.Nom.SetValeur("ANCIEN NOM");
  ASSERT_NE(XiAjouterArticle(Autres->Handle(), &Renomme), 0u);
  EXPECT_EQ(TProfesseur::ChercherProprietaire(1, IdentLocal, R), ParNom);
  // Neither by name nor by Ident: 0.
  TypeProfesseur Inconnu;
  Inconnu.Ident = 500;
  Inconnu.Nom.SetValeur("PERSONNE");
  ASSERT_NE(XiAjouterArticle(Autres->Handle(), &Inconnu), 0u);
  EXPECT_EQ(TProfesseur::ChercherProprietaire(1, 500, R), 0u);
  // The teacher-side base lacks its owner.
  EXPECT_THROW(TProfesseur::ChercherProprietaire(1, 99, R), EResultat);
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Professeur propriétaire non trouvé dans la base Carnelis");
  Autres->LibererXi();
}

}  // namespace professeur_essai
}  // namespace
}  // namespace grd
