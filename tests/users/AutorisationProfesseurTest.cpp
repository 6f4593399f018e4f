// The teacher authorisation profiles: the stored record and the four older
// ones as one table of cases, the built-in profiles of a new base, and the
// right getters for teacher 0, without the table, for a main teacher and
// for a course's teachers.
#include <gtest/gtest.h>

#include "EssaiProfils.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Cours.h"
#include "users/AutorisationProfesseur.h"
#include "users/UtilisateurCourant.h"

namespace grd {
namespace {

using namespace essai_profils;

std::vector<Byte> Ecrit(const TypeAutorisationProfesseur& R) {
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 2, 0);
  Possede<TNetAutorisationProfesseur> T(TNetAutorisationProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
  T->CreerXi();
  std::vector<Byte> E(TailleAutorisationProfesseurStockee, 0);
  EXPECT_FALSE(T->ConvertirArticleAEcrire(&R, E.data(), 0, 1));
  T->LibererXi();
  return E;
}

TEST(AutorisationProfesseurStockee, EnregistrementCourantEtAnciens) {
  const auto P = LireDansVersion<TNetAutorisationProfesseur>("professeur", V(11, 0, 2, 0),
                                                             TNetAutorisationProfesseur::ClasseStatique());
  EXPECT_EQ(P.Ident, 4u);
  EXPECT_EQ(P.Nom.GetValeur(), "Équipe 6e");
  EXPECT_EQ(P.Octet(66), (66 * 3 + 1) % 256);
  EXPECT_EQ(P.Octet(252), (252 * 3 + 1) % 256);
  struct Cas {
    const char* Nom;
    TypeVersion Version;
    TClass Classe;
  };
  const Cas Table[] = {
      {"professeur_136", V(8, 5, 0), TNetAutorisationProfesseurAvant9_0_0::ClasseStatique()},
      {"professeur_160", V(9, 0, 0), TNetAutorisationProfesseurAvant10_0_0::ClasseStatique()},
      {"professeur_196", V(10, 0, 0), TNetAutorisationProfesseurAvant10_0_1::ClasseStatique()},
      {"professeur_212", V(10, 0, 1), TNetAutorisationProfesseurAvant11_0_0::ClasseStatique()},
      {"professeur_212", V(10, 9, 9), TNetAutorisationProfesseurAvant11_0_0::ClasseStatique()},
  };
  for (const Cas& C : Table) {
    const auto Ancien = LireDansVersion<TNetAutorisationProfesseur>(C.Nom, C.Version, C.Classe);
    EXPECT_EQ(Ancien.Ident, 9u) << C.Nom;
    EXPECT_EQ(Ancien.Nom.GetValeur(), "Ancien profil é") << C.Nom;
    EXPECT_EQ(Ecrit(Ancien), Fixture(std::string(C.Nom) + "_lu")) << C.Nom;
    // Rights no older record had read 0: internship entry in both blocks
    // (the last layout before 11.0.0 moves its tail there).
    if (C.Classe != TNetAutorisationProfesseurAvant11_0_0::ClasseStatique()) {
      EXPECT_EQ(Ancien.Octet(DebutBlocProgramme + 78), 0) << C.Nom;
      EXPECT_EQ(Ancien.Octet(DebutBlocWeb + 78), 0) << C.Nom;
    }
    // A day-entry right set gives one day before; none gives 0.
    EXPECT_EQ(Ancien.Entier(DebutBlocProgramme + 27), Ancien.Octet(DebutBlocProgramme + 26) ? 1u : 0u) << C.Nom;
    EXPECT_EQ(Ancien.Octet(DebutBlocWeb + 26), 0) << C.Nom;
    EXPECT_EQ(Ancien.Entier(DebutBlocWeb + 27), 0u) << C.Nom;
  }
  // Competences byte: the right and pillar 2, no other pillar.
  const auto P212 = LireDansVersion<TNetAutorisationProfesseur>(
      "professeur_212", V(10, 5, 0), TNetAutorisationProfesseurAvant11_0_0::ClasseStatique());
  EXPECT_NE(P212.Octet(DebutBlocProgramme + 69), 0);
  EXPECT_EQ(P212.Octet(DebutBlocProgramme + 71), P212.Octet(DebutBlocProgramme + 69));
  EXPECT_EQ(P212.Octet(DebutBlocProgramme + 70), 0);
  EXPECT_EQ(P212.Octet(DebutBlocProgramme + 72), 0);
  // Assignments and service parameters: both tools from 9.0.0, the web
  // only before; attached documents up to 5000 in both tools.
  const auto P160 = LireDansVersion<TNetAutorisationProfesseur>(
      "professeur_160", V(9, 5, 0), TNetAutorisationProfesseurAvant10_0_0::ClasseStatique());
  const auto P136 = LireDansVersion<TNetAutorisationProfesseur>(
      "professeur_136", V(7, 0, 0), TNetAutorisationProfesseurAvant9_0_0::ClasseStatique());
  for (Cardinal D : {143u, 144u, 229u, 230u}) EXPECT_EQ(P160.Octet(D), 1) << D;
  for (Cardinal D : {229u, 230u}) EXPECT_EQ(P136.Octet(D), 1) << D;
  for (Cardinal D : {143u, 144u}) EXPECT_EQ(P136.Octet(D), 0) << D;
  for (const auto* A : {&P160, &P136}) {
    EXPECT_EQ(A->Entier(126), 5000u);
    EXPECT_EQ(A->Entier(212), 5000u);
    EXPECT_EQ(A->Octet(149), A->Octet(86)) << "responsables' records as students' records";
  }
}

TEST(AutorisationProfesseurRegles, ProfilsIntegresEtSansTable) {
  TypeAutorisationProfesseur A;
  for (int Rang : {1, 2}) {
    TAutorisationProfesseur::ProfilIntegre(Rang, A);
    A.Ident = Cardinal(Rang);
    EXPECT_EQ(Ecrit(A), Fixture(Rang == 1 ? "professeur_profil1" : "professeur_profil2"));
    EXPECT_TRUE(TAutorisationProfesseur::EstProfilParDefaut(A));
  }
  A.Nom.SetValeur("profil 1");
  EXPECT_FALSE(TAutorisationProfesseur::EstProfilParDefaut(A));
  // No base, no table: nothing allowed, the default size, and entry refused
  // to a connected teacher but not to article 1 nor without a teacher.
  ASSERT_FALSE(TNetAutorisationProfesseur::Courant());
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(0, TDroitProfesseur::CahierTexteConsulter));
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(3, TDroitProfesseur::Notes));
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocument(3), 5000u);
  for (Cardinal Prof : {0u, 1u, 2u}) {
    DefinirProfesseurConnecte(Prof);
    for (Byte Genre : {1, 2, 3}) EXPECT_EQ(TAutorisationProfesseur::EntreeAutoriseeProfesseurConnecte(Genre), Prof < 2);
  }
  DefinirProfesseurConnecte(0);
}

class BaseAutorisationProfesseur : public BaseProfils {
 protected:
  void TearDown() override {
    DefinirProfesseurConnecte(0);
    DefinirProfesseurConnecteOptionA(false);
    DefinirPortsCours({});
    BaseProfils::TearDown();
  }
  static Cardinal NouveauProfesseur(TNetXi& Table, const char* Nom, Cardinal Profil) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur("Jean");
    P.MotDePasse.SetValeur("ABCDEF");
    P.NumeroAutorisation = Profil;
    Cardinal N = 0;
    EXPECT_EQ(Table.CreerArticle(&P, N), nullptr);
    return N;
  }
};

TEST_F(BaseAutorisationProfesseur, ProfilsIntegresDroitsEtTailleDesDocuments) {
  auto Base = Creer();
  auto* T = dynamic_cast<TNetAutorisationProfesseur*>(Base->TableParNom("AUTORISATIONPROFESSEUR"));
  auto* Profs = dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
  ASSERT_TRUE(T && Profs);
  ASSERT_EQ(TNetAutorisationProfesseur::Nombre(), 2);
  EXPECT_TRUE(TAutorisationProfesseur::ProfilDeNomExiste("PROFIL 2"));
  const Cardinal Profil1 = TAutorisationProfesseur::ProfilEquivalent(0, "Profil 1");
  const Cardinal Profil2 = TAutorisationProfesseur::ProfilEquivalent(0, "Profil 2");
  ASSERT_TRUE(Profil1 && Profil2);
  EXPECT_TRUE(TAutorisationProfesseur::EstNumeroProfilParDefaut(Profil1));

  // A profile with printing and a size of 2000.
  TypeAutorisationProfesseur Imprime;
  TAutorisationProfesseur::InitialiserProfil(Imprime);
  Imprime.Nom.SetValeur("Imprimeurs");
  Imprime.DefinirOctet(133, 1);
  Imprime.DefinirEntier(126, 2000);
  Cardinal NumeroImprime = 0;
  ASSERT_EQ(T->CreerArticle(&Imprime, NumeroImprime), nullptr);
  const Cardinal Martin = NouveauProfesseur(*Profs, "MARTIN", NumeroImprime);
  const Cardinal Durand = NouveauProfesseur(*Profs, "DURAND", Profil2);

  // Printing needs the main-teacher option; orientations: consult holds for
  // a main teacher without its byte.
  DefinirProfesseurConnecte(Martin);
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(Martin, TDroitProfesseur::Impression));
  EXPECT_FALSE(TAutorisationProfesseur::DroitOrientationConsulter(Martin));
  DefinirProfesseurConnecteOptionA(true);
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Martin, TDroitProfesseur::Impression));
  EXPECT_TRUE(TAutorisationProfesseur::DroitOrientationConsulter(Martin));
  EXPECT_TRUE(TAutorisationProfesseur::EntreeProgrammeAutoriseeConnecte());
  // Other teachers' appreciations are stored inverted; the web block holds
  // no infirmary record; the spell checker's web answer is false.
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::AppreciationsAutresProfesseurs))
      << "Profil 2 stores 0 there";
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::PhotosConsulter));
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::PhotosConsulter,
                                                       TOutilProfesseur::Web))
      << "no web byte of its own: the program's";
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::FichesInfirmerie,
                                                        TOutilProfesseur::Web));
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::AppreciationsGenerales,
                                                       TOutilProfesseur::Carnelis));
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::CorrecteurOrthographique,
                                                        TOutilProfesseur::Web));
  EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(Durand, TDroitProfesseur::CorrecteurOrthographique,
                                                       TOutilProfesseur::Carnelis));

  // Teacher 0 with the table: five rights hold, the others not.
  for (TDroitProfesseur D : {TDroitProfesseur::AbsencesCoursPropres, TDroitProfesseur::AbsencesSaisieOuverte,
                             TDroitProfesseur::AbsencesCasesACocher, TDroitProfesseur::CahierTexteConsulter,
                             TDroitProfesseur::ModifierCoefficients})
    EXPECT_TRUE(TAutorisationProfesseur::DroitProfesseur(0, D)) << int(D);
  for (TDroitProfesseur D : {TDroitProfesseur::Notes, TDroitProfesseur::AppreciationsAutresProfesseurs,
                             TDroitProfesseur::CreationServices})
    EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(0, D)) << int(D);
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocument(0), 5000u);
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocument(Martin), 2000u);
  EXPECT_FALSE(TAutorisationProfesseur::DroitProfesseur(9999, TDroitProfesseur::CahierTexteConsulter));

  // The smallest size among a course's teachers.
  auto* Cours = dynamic_cast<TNetXi*>(Base->TableParNom("COURS"));
  ASSERT_NE(Cours, nullptr);
  TypeCours C{};
  Cardinal NumeroCours = 0;
  ASSERT_EQ(Cours->CreerArticle(&C, NumeroCours), nullptr);
  const Cardinal Leroy = NouveauProfesseur(*Profs, "LEROY", Profil1);
  std::vector<Cardinal> DuCours = {Leroy, Martin};
  TPortsCours Ports;
  Ports.ProfesseursDuCours = [&](Cardinal) { return DuCours; };
  DefinirPortsCours(Ports);
  ASSERT_EQ(TAutorisationProfesseur::TailleMaxDocument(Leroy), 5000u);
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocumentCours(NumeroCours), 2000u);
  DuCours.clear();
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocumentCours(NumeroCours), 0u);
  EXPECT_EQ(TAutorisationProfesseur::TailleMaxDocumentCours(NumeroCours + 100), 5000u);

  // The web-space rights read the profile itself.
  EXPECT_TRUE(TAutorisationProfesseurSurClientLeger::EntreeAutorisee(Profil2));
  EXPECT_FALSE(TAutorisationProfesseurSurClientLeger::DroitSaisieDevoirsEtNotes(Profil2));
  EXPECT_FALSE(TAutorisationProfesseurSurClientLeger::EntreeAutorisee(0));

  // Protection: built in, or used by a teacher.
  ASSERT_TRUE(TNetAutorisationProfesseur::ChercherParIdent([&] {
    TypeAutorisationProfesseur L;
    TAutorisationProfesseur::LireProfil(NumeroImprime, L);
    return L.Ident;
  }()));
  EXPECT_TRUE(TAutorisationProfesseur::EstProfilProtege());
}

TEST_F(BaseAutorisationProfesseur, UnProfilDeMemeNomEmpecheLeProfilIntegre) {
  {
    auto Base = Creer();
    auto* T = dynamic_cast<TNetAutorisationProfesseur*>(Base->TableParNom("AUTORISATIONPROFESSEUR"));
    ASSERT_NE(T, nullptr);
    const Cardinal Profil1 = TAutorisationProfesseur::ProfilEquivalent(0, "Profil 1");
    TypeAutorisationProfesseur A;
    ASSERT_TRUE(TAutorisationProfesseur::LireProfil(Profil1, A));
    A.Nom.SetValeur("profil 1");
    ASSERT_EQ(T->ModifierArticle(Profil1, &A), nullptr);
    EXPECT_FALSE(TAutorisationProfesseur::EstNumeroProfilParDefaut(Profil1));
    T->CreerArticlesParDefaut();
    EXPECT_EQ(TNetAutorisationProfesseur::Nombre(), 2) << "\"profil 1\" holds the name";
    // A teacher pointing to a profile keeps it through the file.
    auto* Profs = dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
    ASSERT_NE(NouveauProfesseur(*Profs, "BERNARD", TAutorisationProfesseur::ProfilEquivalent(0, "Profil 2")), 0u);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  {
    auto Base = Rouvrir();
    EXPECT_EQ(TNetAutorisationProfesseur::Nombre(), 2);
    EXPECT_TRUE(TAutorisationProfesseur::ProfilDeNomExiste("Profil 2"));
    TypeAutorisationProfesseur A;
    ASSERT_TRUE(TAutorisationProfesseur::LireProfil(TAutorisationProfesseur::ProfilEquivalent(0, "Profil 1"), A));
    EXPECT_EQ(A.Nom.GetValeur(), "profil 1");
    TypeAutorisationProfesseur Attendu;
    TAutorisationProfesseur::ProfilIntegre(1, Attendu);
    EXPECT_EQ(A.Programme, Attendu.Programme) << "every byte kept through the file";
    TypeProfesseur Bernard;
    ASSERT_TRUE(TProfesseur::Lire(TProfesseur::ChercherNomPrenom("BERNARD", "Jean"), Bernard));
    TypeAutorisationProfesseur DeBernard;
    ASSERT_TRUE(TAutorisationProfesseur::LireProfil(Bernard.NumeroAutorisation, DeBernard));
    EXPECT_EQ(DeBernard.Nom.GetValeur(), "Profil 2");
  }
}

}  // namespace
}  // namespace grd
