// The teacher routines: the name formats and full names, the splitting of a
// typed name, the selection (never the built-in teacher, never a historical
// one), the counts and walks, the forwarders to the extra information, the
// creation and repair of the extra information and the login assignments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "tables/people/Civilite.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/InfosProfesseur.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RoutinesProfesseur.h"

namespace grd {
namespace {
namespace routines_professeur_essai {

using fixtures_personnel::V;

class RoutinesProfesseur : public ::testing::Test {
 protected:
  RoutinesProfesseur() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Civilites.reset(TNetCivilite::Ouvrir(&Base, Base.Version, "base.grd"));
    Profs.reset(TNetProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Infos.reset(TNetInfosProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    InfosAgents.reset(TNetInfosAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Civilites.get(), Infos.get(), Profs.get(), InfosAgents.get()};
    Civilites->CreerXi();
    Profs->CreerXi();
    Infos->CreerXi();
    InfosAgents->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~RoutinesProfesseur() override {
    DefinirFournisseurBases(nullptr);
    DefinirLoginUtiliseParProfesseur(nullptr);
    InfosAgents->LibererXi();
    Infos->LibererXi();
    Profs->LibererXi();
    Civilites->LibererXi();
  }
  Cardinal Civilite(const char* Nom) {
    TypeCivilite C;
    C.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Civilites->CreerArticle(&C, n);
    return n;
  }
  Cardinal Prof(const char* Nom, const char* Prenom, Byte Historique = 0, Cardinal NumeroInfos = 0,
                const char* MotDePasse = "") {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    P.Historique = Historique;
    P.NumeroInfosProfesseur = NumeroInfos;
    P.MotDePasse.SetValeur(MotDePasse);
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  }
  Cardinal InfosAvec(const char* Login) {
    TypeInfosProfesseur I;
    InitialiserInfosProfesseur(I);
    I.Login.SetValeur(Login);
    Cardinal n = 0;
    Infos->CreerArticle(&I, n);
    return n;
  }
  static bool Courant(Cardinal Numero) { return XiAllerANumero(TNetProfesseur::Courant(), Numero); }
  static TypeProfesseur Lu(Cardinal Numero) {
    TypeProfesseur P;
    TProfesseur::Lire(Numero, P);
    return P;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetCivilite> Civilites;
  Possede<TNetProfesseur> Profs;
  Possede<TNetInfosProfesseur> Infos;
  Possede<TNetInfosAgent> InfosAgents;
  fixtures_personnel::TAccesAvecProvisoires Acces{
      Base, {"PAYS", "AUTORISATIONPROFESSEUR", "DISCIPLINE", "AGENT", "AUTORISATIONPERSONNEL"}};
};

TEST_F(RoutinesProfesseur, LesOnzeFormatsDuNom) {
  const Cardinal Monsieur = Civilite("M.");
  const Cardinal Dupont = Prof("DUPONT", "jean");
  TypeProfesseur P = Lu(Dupont);
  P.NumeroCivilite = Monsieur;
  ASSERT_EQ(Profs->ModifierArticle(Dupont, &P), nullptr);
  const Cardinal SansPrenom = Prof("MARTIN", "");
  const Cardinal SansNom = Prof("", "élodie");
  struct Cas {
    Cardinal Numero;
    Integer Format;
    const char* Texte;
  };
  for (const Cas& c :
       {Cas{Dupont, 0, "DUPONT"}, Cas{Dupont, 1, "jean"}, Cas{Dupont, 2, "DUPONT jean"}, Cas{Dupont, 3, "DUPONT J."},
        Cas{Dupont, 4, "DJ"}, Cas{Dupont, 5, "J. DUPONT"}, Cas{Dupont, 6, "jean DUPONT"}, Cas{Dupont, 7, "jean"},
        Cas{Dupont, 8, "jean"}, Cas{Dupont, 9, ""}, Cas{Dupont, 10, "jean"}, Cas{Dupont, 11, ""},
        Cas{SansPrenom, 2, "MARTIN"}, Cas{SansPrenom, 3, "MARTIN"}, Cas{SansPrenom, 4, "M."},
        Cas{SansPrenom, 5, "MARTIN"}, Cas{SansPrenom, 6, " MARTIN"}, Cas{SansNom, 4, "É."},
        Cas{SansNom, 5, "É. "}, Cas{SansNom, 6, "élodie"}}) {
    EXPECT_EQ(LibelleProfesseur(c.Numero, false, c.Format), c.Texte) << c.Numero << " format " << c.Format;
  }
  EXPECT_EQ(LibelleProfesseur(Dupont, true, 3), "M. DUPONT J.");
  EXPECT_EQ(LibelleProfesseur(SansPrenom, true, 0), "MARTIN");
  EXPECT_EQ(LibelleProfesseur(999, false, 0), "");
  // The full names: an empty first name still brings its blank.
  EXPECT_EQ(NomCompletProfesseur(Dupont, true, true), "M. DUPONT jean");
  EXPECT_EQ(NomCompletProfesseur(SansPrenom, true, true), "MARTIN ");
  EXPECT_EQ(NomCompletArticleProfesseur(Prof("", "Zoé"), true, true), "Zoé");
  EXPECT_EQ(NomCompletArticleProfesseur(Dupont, true, false), "M. DUPONT");
  EXPECT_EQ(LibelleProfesseursDe({Dupont, SansPrenom}, false, false, ", "), "DUPONT, MARTIN");
  EXPECT_LT(ComparerNomsProfesseurs(Dupont, SansPrenom), 0);
  // The cursor is where it was.
  ASSERT_TRUE(Courant(SansNom));
  LibelleProfesseur(Dupont, true, 2);
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), SansNom);
}

TEST_F(RoutinesProfesseur, DecompositionDUnNomSaisi) {
  struct Cas {
    const char* Texte;
    bool DeuxMots;
    const char* Civilite;
    const char* Nom;
    const char* Prenom;
  };
  for (const Cas& c : {Cas{"M. DUPONT Jean Paul", false, "M.", "DUPONT", "Jean Paul"},
                       Cas{"DUPONT Jean", true, "", "DUPONT", "Jean"}, Cas{"M. DUPONT", false, "M.", "DUPONT", ""},
                       Cas{"DUPONT", false, "", "DUPONT", ""}, Cas{"", true, "", "", ""}}) {
    std::string Civ = "x", Nom = "x", Prenom = "x";
    DecomposerNomProfesseur(c.Texte, c.DeuxMots, Civ, Nom, Prenom);
    EXPECT_EQ(Civ, c.Civilite) << c.Texte;
    EXPECT_EQ(Nom, c.Nom) << c.Texte;
    EXPECT_EQ(Prenom, c.Prenom) << c.Texte;
  }
}

TEST_F(RoutinesProfesseur, SelectionSansLIntegreNiLesHistoriques) {
  const Cardinal Integre = Prof("", "");
  const Cardinal A = Prof("ALBERT", "Anne");
  const Cardinal B = Prof("BRUN", "Luc");
  const Cardinal Parti = Prof("CAMUS", "Léa", 1);
  ASSERT_TRUE(DefinirExtraitProfesseur(Integre, false));
  ViderExtractionProfesseurs();
  EXPECT_EQ(CompterProfesseursExtraits(), 0);
  ExtraireTousProfesseurs();
  EXPECT_FALSE(EstProfesseurExtrait(Integre));
  EXPECT_TRUE(EstProfesseurExtrait(A));
  EXPECT_TRUE(EstProfesseurExtrait(B));
  EXPECT_FALSE(EstProfesseurExtrait(Parti));
  // A historical teacher selected before is left out too.
  ASSERT_TRUE(DefinirExtraitProfesseur(Parti, true));
  ExtraireTousProfesseurs();
  EXPECT_FALSE(EstProfesseurExtrait(Parti));
  EXPECT_EQ(CompterProfesseursExtraits(), 2);
  // Emptying leaves the built-in teacher as it was.
  ASSERT_TRUE(DefinirExtraitProfesseur(Integre, true));
  ViderExtractionProfesseurs();
  EXPECT_TRUE(EstProfesseurExtrait(Integre));
  EXPECT_FALSE(EstProfesseurExtrait(A));
  ExtraireProfesseurs({B, Parti, 999});
  EXPECT_TRUE(EstProfesseurExtrait(B));
  EXPECT_FALSE(EstProfesseurExtrait(Parti));
  EXPECT_FALSE(EstProfesseurExtrait(A));
  EXPECT_EQ(NombreProfesseursExtraits(), 1);
  std::vector<Cardinal> Vus;
  ParcourirProfesseursExtraits([&] {
    Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, std::vector<Cardinal>{B});
  RetirerProfesseursExtraction({B});
  EXPECT_FALSE(EstProfesseurExtrait(B));
  EXPECT_FALSE(DefinirExtraitProfesseur(999, true));
}

TEST_F(RoutinesProfesseur, ComptesMarchesEtRecherches) {
  const Cardinal Integre = Prof("", "");
  const Cardinal C = Prof("CAMUS", "Léa", 1);
  const Cardinal A = Prof("ALBERT", "Anne");
  const Cardinal B = Prof("BRUN", "Luc");
  EXPECT_EQ(NombreProfesseursHistoriques(), 1);
  EXPECT_EQ(NombreProfesseursNonHistoriques(), 2);
  EXPECT_EQ(ListerProfesseursPresents(), (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(ProfesseursPresentsTries(), (std::vector<Cardinal>{A, B}));
  std::vector<Cardinal> Vus;
  ASSERT_TRUE(Courant(C));
  ParcourirProfesseursNonHistoriques([&] {
    Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{A, B}));
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), C);
  // True from the callback stops the walk.
  Vus.clear();
  EXPECT_TRUE(ParcourirProfesseurs([&] {
    Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant()));
    return Vus.size() == 2;
  }));
  EXPECT_EQ(Vus, (std::vector<Cardinal>{Integre, C}));
  EXPECT_EQ(ChercherProfesseurPresent("BRUN", "Luc"), B);
  EXPECT_EQ(ChercherProfesseurPresent("CAMUS", "Léa"), 0u);
  EXPECT_EQ(ChercherProfesseurHistorique("camus", "LEA"), C);
  EXPECT_EQ(ChercherProfesseurHistorique("BRUN", "Luc"), 0u);
  EXPECT_EQ(NumeroProfesseurParDefaut(), Integre);
  EXPECT_TRUE(EstNumeroProfesseurParDefaut(Integre));
  EXPECT_EQ(NumeroProfesseurDIdent(IdentProfesseur(B)), B);
  ASSERT_TRUE(ChercherProfesseurNomPrenom("ALBERT", "Anne"));
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), A);
  // The selected teacher reached from a name; the first article made
  // (Ident 1) answers False.
  EXPECT_TRUE(PositionnerProfesseurExtrait("B"));
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), B);
  ViderExtractionProfesseurs();
  EXPECT_FALSE(PositionnerProfesseurExtrait(""));
  EXPECT_EQ(TNetProfesseur::Courant()->Ident, 1u);
}

TEST_F(RoutinesProfesseur, InformationsTransmisesAuxInfos) {
  const Cardinal Sans = Prof("SANS", "Infos");
  const Cardinal I = InfosAvec("AVEC");
  const Cardinal Avec = Prof("AVEC", "Infos", 0, I);
  ASSERT_TRUE(Courant(Sans));
  EXPECT_FALSE(AccederInfosProfesseurCourant());
  EXPECT_FALSE(ModifierVilleProfesseurCourant("Brest"));
  EXPECT_FALSE(AutorisationSMSProfesseurCourant());
  ASSERT_TRUE(Courant(Avec));
  EXPECT_TRUE(ModifierAdresseProfesseurCourant(4, "Bât. C"));
  EXPECT_FALSE(ModifierAdresseProfesseurCourant(5, "x"));
  EXPECT_TRUE(ModifierVilleProfesseurCourant("Brest"));
  EXPECT_TRUE(ModifierCodePostalProfesseurCourant("29200"));
  EXPECT_TRUE(ModifierTelephonePortableProfesseurCourant("0612345678"));
  EXPECT_TRUE(ModifierTelephoneFixeProfesseurCourant("0298000000"));
  EXPECT_TRUE(ModifierEMailProfesseurCourant("b@exemple.fr", 2));
  EXPECT_TRUE(ModifierExpediteurEMailProfesseurCourant(MAIL_FROM_ParentsDEleve, 2, true));
  EXPECT_TRUE(ModifierAutorisationSMSProfesseurCourant(true));
  TypeMotDePasseCrypte M;
  M.SetValeur("SECRET9");
  EXPECT_TRUE(ModifierMotDePasseInternetProfesseurCourant(M, false));
  ASSERT_TRUE(Courant(Sans));
  EXPECT_EQ(AdresseProfesseur(Avec, 4), "Bât. C");
  EXPECT_EQ(VilleProfesseur(Avec), "Brest");
  EXPECT_EQ(CodePostalProfesseur(Avec), "29200");
  EXPECT_EQ(TelephonePortableProfesseur(Avec, true), "(+33) 06 12 34 56 78");
  EXPECT_EQ(EMailProfesseur(Avec, 2), "b@exemple.fr");
  EXPECT_EQ(EMailProfesseur(Avec, 4), "");
  EXPECT_TRUE(ExpediteurParentsAutoriseProfesseur(Avec, 2));
  EXPECT_FALSE(ExpediteurEtablissementAutoriseProfesseur(Avec, 2));
  EXPECT_TRUE(AutorisationSMSProfesseur(Avec));
  EXPECT_EQ(LoginProfesseur(Avec).GetValeur(), "AVEC");
  // The web password is shown only to the screen that asks for it.
  EXPECT_EQ(MotDePasseInternetAfficheProfesseur(Avec), "SECRET9");
  ASSERT_TRUE(Courant(Avec));
  EXPECT_TRUE(ModifierMotDePasseInternetProfesseurCourant(M, true));
  EXPECT_EQ(MotDePasseInternetAfficheProfesseur(Avec), "*****");
  EXPECT_TRUE(MotDePasseInternetMasqueProfesseur(Avec));
  EXPECT_EQ(MotDePasseInternetAfficheProfesseur(Sans), "");
  EXPECT_EQ(IndicatifProfesseurCourant(false), "+33");
  EXPECT_EQ(TelephoneFixeProfesseurCourant(), "02 98 00 00 00");
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), Avec);
  // Counts over lists.
  EXPECT_EQ(NombreProfesseursNumeroSMSValide({Avec, Sans}), 1);
  EXPECT_EQ(NombreProfesseursSansSMS({Avec, Sans}), 1);
  EXPECT_FALSE(ProfesseurAEMail(Avec));
  EXPECT_TRUE(ProfesseursOntTousEMail({Avec}, 2));
  EXPECT_TRUE(ProfesseursOntTousEMail({}, 1));
  EXPECT_FALSE(ProfesseursOntUnEMail({Avec, Sans}));
  ExtraireProfesseursNumeroPortableInvalide({Avec, Sans});
  EXPECT_FALSE(EstProfesseurExtrait(Avec));
  ASSERT_TRUE(Courant(Avec));
  EXPECT_TRUE(ModifierTelephonePortableProfesseurCourant("12"));
  EXPECT_EQ(NombreProfesseursNumeroSMSInvalide({Avec, Sans}), 1);
  ExtraireProfesseursNumeroPortableInvalide({Avec, Sans});
  EXPECT_TRUE(EstProfesseurExtrait(Avec));
  EXPECT_FALSE(EstProfesseurExtrait(Sans));
}

TEST_F(RoutinesProfesseur, CreationEtReparationDesInfos) {
  const Cardinal Integre = Prof("", "");
  TypeProfesseur P = Lu(Integre);
  P.Historique = 1;
  ASSERT_EQ(Profs->ModifierArticle(Integre, &P), nullptr);
  const Cardinal Long = Prof("MARTINEZ", "Paul", 0, 0, "LONGMDP1");
  const Cardinal Court = Prof("LEROY", "Eva", 0, 0, "ABC");
  const Cardinal Parti = Prof("CAMUS", "Léa", 1, InfosAvec("CAMUS"));
  EXPECT_TRUE(ReparerInfosProfesseurs());
  EXPECT_FALSE(Lu(Integre).Historique);
  TypeInfosProfesseur I;
  ASSERT_TRUE(TInfosProfesseur::Lire(Lu(Long).NumeroInfosProfesseur, I));
  EXPECT_EQ(I.Login.GetValeur(), "MARTINEZ");
  // A password of 6 characters or more is taken, masked.
  EXPECT_TRUE(I.MotDePasseInternet == Lu(Long).MotDePasse);
  EXPECT_EQ(I.MasquerMotDePasseInternet, 1);
  EXPECT_EQ(I.Indicatif.GetValeur(), "+33");
  ASSERT_TRUE(TInfosProfesseur::Lire(Lu(Court).NumeroInfosProfesseur, I));
  EXPECT_EQ(I.Login.GetValeur(), "LEROY");
  EXPECT_EQ(I.MotDePasseInternet.GetValeur().size(), 6u);
  EXPECT_EQ(I.MasquerMotDePasseInternet, 0);
  EXPECT_TRUE(TInfosProfesseur::Existe(Lu(Integre).NumeroInfosProfesseur));
  EXPECT_EQ(Lu(Parti).NumeroInfosProfesseur, 0u);
  EXPECT_EQ(TNetInfosProfesseur::Nombre(), 3);
  // Run again: nothing more; an existing article gets its login renewed.
  EXPECT_TRUE(ReparerInfosProfesseurs());
  EXPECT_EQ(TNetInfosProfesseur::Nombre(), 3);
  ASSERT_TRUE(Courant(Court));
  ASSERT_TRUE(ModifierLoginProfesseurCourant([] {
    TypeLoginCrypte L;
    L.SetValeur("AUTRE");
    return L;
  }()));
  CreerInfosProfesseurCourant();
  EXPECT_EQ(LoginProfesseur(Court).GetValeur(), "LEROY");
  // Nothing for a historical teacher.
  ASSERT_TRUE(Courant(Parti));
  CreerInfosProfesseurCourant();
  EXPECT_EQ(Lu(Parti).NumeroInfosProfesseur, 0u);
}

TEST_F(RoutinesProfesseur, AffectationsDeLogins) {
  const Cardinal Sans = Prof("SANS", "Infos");
  const Cardinal Avec = Prof("DUPONTEL", "Marc", 0, InfosAvec("X"));
  EXPECT_EQ(AffecterLoginParDefautProfesseurNumero(Avec), nullptr);
  EXPECT_EQ(LoginProfesseur(Avec).GetValeur(), "DUPONTEL");
  EXPECT_EQ(AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero(Avec), nullptr);
  EXPECT_EQ(LoginProfesseur(Avec).GetValeur(), "DUPMA");
  EXPECT_EQ(AffecterLoginAleatoireProfesseurNumero(Avec), nullptr);
  EXPECT_EQ(LoginProfesseur(Avec).GetValeur().size(), 5u);
  EXPECT_EQ(AffecterLoginENTAleatoireProfesseurNumero(Avec), nullptr);
  TypeInfosProfesseur I;
  ASSERT_TRUE(TInfosProfesseur::Lire(Lu(Avec).NumeroInfosProfesseur, I));
  EXPECT_EQ(I.LoginENT.GetValeur().size(), 16u);
  struct Cas {
    IPtr<IResultat> (*Affecter)(Cardinal);
    const char* Message;
  };
  for (const Cas& c : {Cas{AffecterLoginParDefautProfesseurNumero, "Erreur AffecterLoginParDefautProfesseurNumero"},
                       Cas{AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero,
                           "Erreur AffecterLogin3LettresNomEt2LettresPrenomProfesseurNumero"},
                       Cas{AffecterLoginAleatoireProfesseurNumero, "Erreur AffecterLoginAleatoireProfesseurNumero"},
                       Cas{AffecterLoginENTAleatoireProfesseurNumero,
                           "Erreur AffecterLoginENTAleatoireProfesseurNumero"}}) {
    for (Cardinal Numero : {Cardinal(0), Sans}) {
      const IPtr<IResultat> R = c.Affecter(Numero);
      ASSERT_NE(R, nullptr) << c.Message;
      EXPECT_TRUE(R->EstErreur());
      EXPECT_EQ(R->GetMessage(), c.Message);
    }
  }
}

TEST_F(RoutinesProfesseur, GenerationMaximaleEtPositions) {
  const Cardinal Connecte = Prof("ZOLA", "Emile");
  const Cardinal A = Prof("ALBERT", "Anne");
  const Cardinal B = Prof("BRUN", "Luc");
  ModifierNumeroGenerationProfesseurs({Connecte}, 9);
  ModifierNumeroGenerationProfesseurs({A, B}, 4);
  TypeProfesseur P = Lu(B);
  P.NumeroGeneration = 6;
  ASSERT_EQ(Profs->ModifierArticle(B, &P), nullptr);
  TTableauIndices Jamais(16);
  EXPECT_EQ(NumeroGenerationMaximal(Jamais, Connecte), 9u);
  TTableauIndices Un(16);
  Un.Ajouter(A);
  EXPECT_EQ(NumeroGenerationMaximal(Un, Connecte), 4u);
  Un.Ajouter(B);
  EXPECT_EQ(NumeroGenerationMaximal(Un, Connecte), 6u);
  EXPECT_EQ(PositionsProfesseurs({Connecte, A}), (std::vector<Cardinal>{1, 3}));
  TypeTableauIndices T;
  ParcourirProfesseurs([&T] { return AjouterProfesseurCourant(T); });
  EXPECT_EQ(T.NombreElements, 3);
  LibererTableauIndices(T);
}

}  // namespace routines_professeur_essai
}  // namespace
}  // namespace grd
