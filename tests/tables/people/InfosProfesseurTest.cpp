// The teachers' extra information: every stored layout read from the
// independent fixtures (older logins converted, the 8.x address cut into
// lines, the dialling code given, both dates stamped with the clock),
// written back in the current layout and read equal; the login rules (the
// random characters from the secure source); the orphans' deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "FixturesPersonnel.h"
#include "HorlogeFactice.h"
#include "engine/PortsBase.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/InfosProfesseur.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace infos_professeur_essai {

using fixtures_personnel::V;

constexpr const char* Fichier = "infos_professeurs.txt";

// Scripted secure source: the bytes given, in a loop; counts what was asked.
class TSourceBoucle : public ISourceAleatoire {
 public:
  explicit TSourceBoucle(std::vector<unsigned char> LesOctets) : Octets(std::move(LesOctets)) {
    DefinirSourceAleatoire(this);
  }
  ~TSourceBoucle() override { DefinirSourceAleatoire(nullptr); }
  void Remplir(void* Tampon, std::size_t Taille) override {
    auto* p = static_cast<unsigned char*>(Tampon);
    for (std::size_t i = 0; i < Taille; ++i, ++Demandes) p[i] = Octets[Demandes % Octets.size()];
  }
  std::vector<unsigned char> Octets;
  std::size_t Demandes = 0;
};

class THorlogeInstallee {
 public:
  explicit THorlogeInstallee(TDateTime Date) : Horloge(Date) { DefinirHorloge(&Horloge); }
  ~THorlogeInstallee() { DefinirHorloge(nullptr); }
  THorlogeFactice Horloge;
};

void ExpectEgaux(const TypeInfosProfesseur& A, const TypeInfosProfesseur& B, const std::string& Nom) {
  SCOPED_TRACE(Nom);
  EXPECT_EQ(A.Ident, B.Ident);
  EXPECT_TRUE(A.Login == B.Login);
  EXPECT_TRUE(A.MotDePasseInternet == B.MotDePasseInternet);
  EXPECT_EQ(A.MasquerMotDePasseInternet, B.MasquerMotDePasseInternet);
  EXPECT_EQ(A.Adresse1.GetValeur(), B.Adresse1.GetValeur());
  EXPECT_EQ(A.Adresse2.GetValeur(), B.Adresse2.GetValeur());
  EXPECT_EQ(A.Adresse3.GetValeur(), B.Adresse3.GetValeur());
  EXPECT_EQ(A.Adresse4.GetValeur(), B.Adresse4.GetValeur());
  EXPECT_EQ(A.CodePostal.GetValeur(), B.CodePostal.GetValeur());
  EXPECT_EQ(A.Ville.GetValeur(), B.Ville.GetValeur());
  EXPECT_EQ(A.NumeroPays, B.NumeroPays);
  EXPECT_EQ(A.NumTelFixe.GetValeur(), B.NumTelFixe.GetValeur());
  EXPECT_EQ(A.Indicatif.GetValeur(), B.Indicatif.GetValeur());
  EXPECT_EQ(A.NumTelPort.GetValeur(), B.NumTelPort.GetValeur());
  EXPECT_EQ(A.AutorisationSMS, B.AutorisationSMS);
  EXPECT_EQ(A.NUMEN.GetValeur(), B.NUMEN.GetValeur());
  EXPECT_EQ(A.ParametresInternet.GetValeur(), B.ParametresInternet.GetValeur());
  EXPECT_TRUE(A.LoginENT == B.LoginENT);
  EXPECT_TRUE(A.LoginCAS == B.LoginCAS);
  for (int i = 0; i < NombreEMailsProfesseur; ++i) {
    EXPECT_EQ(A.EMails[i].EMail.GetValeur(), B.EMails[i].EMail.GetValeur()) << i;
    EXPECT_EQ(A.EMails[i].Expediteurs, B.EMails[i].Expediteurs) << i;
  }
  EXPECT_EQ(A.AutorisationConsultationCDT, B.AutorisationConsultationCDT);
  EXPECT_EQ(A.LibelleComplementaire.GetValeur(), B.LibelleComplementaire.GetValeur());
  EXPECT_EQ(A.DateDerniereModificationMotDePasse, B.DateDerniereModificationMotDePasse);
  EXPECT_EQ(A.DateDerniereTentativeConnexionCompteAvecEchec, B.DateDerniereTentativeConnexionCompteAvecEchec);
  EXPECT_EQ(A.CodeComplementaire.GetValeur(), B.CodeComplementaire.GetValeur());
}

// The record written in the current layout, then read back with it.
TypeInfosProfesseur ReecrireEtRelire(const TypeInfosProfesseur& R) {
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = V(11, 0, 1, 5);
  fixtures_personnel::TAccesAvecProvisoires Acces(Base, fixtures_personnel::TablesNommees());
  Possede<TNetInfosProfesseur> T(TNetInfosProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
  T->CreerXi();
  std::vector<Byte> E(static_cast<std::size_t>(TailleInfosProfesseurStockee), 0);
  EXPECT_FALSE(T->ConvertirArticleAEcrire(&R, E.data(), 0, 1));
  TypeInfosProfesseur Relu;
  EXPECT_FALSE(T->ConvertirArticleLu(E.data(), &Relu, GM_Creation));
  T->LibererXi();
  return Relu;
}

TEST(InfosProfesseurDispositions, ChaqueDispositionLueEtReecriteDansLaCourante) {
  EXPECT_EQ(TNetInfosProfesseur::ClasseLectureDe(V(8, 5, 0)), TNetInfosProfesseurAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetInfosProfesseur::ClasseLectureDe(V(9, 0, 1)), TNetInfosProfesseurAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetInfosProfesseur::ClasseLectureDe(V(10, 9, 9)), TNetInfosProfesseurAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetInfosProfesseur::ClasseLectureDe(V(11, 0, 0)), TNetInfosProfesseur::ClasseStatique());
  const TDateTime Lecture = 46123.75;
  THorlogeInstallee Horloge(Lecture);
  struct Cas {
    const char* Nom;
    TypeVersion Version;
    TClass Classe;
    const char* Indicatif;
    const char* Portable;
    const char* Libelle;
  };
  for (const Cas& c : {Cas{"IFP_11", V(11, 0, 0), TNetInfosProfesseur::ClasseStatique(), "+687", "612345", "Coordinateur"},
                       Cas{"IFP_avant11", V(10, 0, 0), TNetInfosProfesseurAvant11_0_0::ClasseStatique(), "+687",
                           "612345", "Coordinateur"},
                       Cas{"IFP_avant10", V(9, 5, 0), TNetInfosProfesseurAvant10_0_0::ClasseStatique(), "+33",
                           "0612345678", ""},
                       Cas{"IFP_avant9", V(8, 0, 0), TNetInfosProfesseurAvant9_0_0::ClasseStatique(), "+33",
                           "0612345678", ""}}) {
    SCOPED_TRACE(c.Nom);
    const bool Courante = c.Classe == TNetInfosProfesseur::ClasseStatique();
    const bool Huit = std::string(c.Nom) == "IFP_avant9";
    const TypeInfosProfesseur I =
        fixtures_personnel::LireDansVersion<TNetInfosProfesseur>(c.Nom, c.Version, c.Classe, Fichier);
    EXPECT_EQ(I.Ident, 7u);
    // The older buffers' logins come trimmed and upper-cased.
    EXPECT_EQ(I.Login.GetValeur(), "DUPONTEL");
    EXPECT_EQ(I.MotDePasseInternet.GetValeur(), "TILLEUL7");
    EXPECT_EQ(I.MasquerMotDePasseInternet, Huit ? 0 : 1);
    EXPECT_EQ(I.LoginENT.GetValeur(), "ENT2345789ABCDEF");
    EXPECT_EQ(I.LoginCAS.GetValeur(), Courante ? "cas.dupontel" : "");
    if (Huit) {
      EXPECT_EQ(I.Adresse1.GetValeur(), "Résidence Les Tilleuls, bât. C12");
      EXPECT_EQ(I.Adresse2.GetValeur(), "Escalier 4 porte 2");
      EXPECT_EQ(I.Adresse3.GetValeur() + I.Adresse4.GetValeur(), "");
      EXPECT_EQ(I.NumeroPays, 0u);
      // A non-zero sender byte allows the school only.
      EXPECT_EQ(I.EMails[0].Expediteurs, 1u << MAIL_FROM_Etablissement);
      EXPECT_EQ(I.EMails[1].EMail.GetValeur(), "");
      EXPECT_EQ(I.AutorisationConsultationCDT, 0);
    } else {
      EXPECT_EQ(I.Adresse1.GetValeur(), "12 rue des Écoles");
      EXPECT_EQ(I.Adresse4.GetValeur(), "3e étage");
      EXPECT_EQ(I.NumeroPays, 5u);
      EXPECT_EQ(I.EMails[0].Expediteurs, 0b0011);
      EXPECT_EQ(I.EMails[1].EMail.GetValeur(), "marc@perso.fr");
      EXPECT_EQ(I.EMails[1].Expediteurs, 0b0010);
      EXPECT_EQ(I.AutorisationConsultationCDT, 1);
    }
    EXPECT_EQ(I.CodePostal.GetValeur(), "29200");
    EXPECT_EQ(I.Ville.GetValeur(), "Brest");
    EXPECT_EQ(I.NumTelFixe.GetValeur(), "0298000000");
    EXPECT_EQ(I.Indicatif.GetValeur(), c.Indicatif);
    EXPECT_EQ(I.NumTelPort.GetValeur(), c.Portable);
    EXPECT_EQ(I.AutorisationSMS, 1);
    EXPECT_EQ(I.NUMEN.GetValeur(), "12E0123456ABC");
    EXPECT_EQ(I.ParametresInternet.GetValeur(), "Publier=1;Agenda=0");
    EXPECT_EQ(I.EMails[0].EMail.GetValeur(), "m.dupontel@exemple.fr");
    EXPECT_EQ(I.LibelleComplementaire.GetValeur(), c.Libelle);
    EXPECT_EQ(I.DateDerniereModificationMotDePasse, Courante ? 45000.25 : Lecture);
    EXPECT_EQ(I.DateDerniereTentativeConnexionCompteAvecEchec, Courante ? 45100.5 : Lecture);
    EXPECT_EQ(I.CodeComplementaire.GetValeur(), Courante ? "C-12" : "");
    ExpectEgaux(ReecrireEtRelire(I), I, c.Nom);
  }
}

TEST(InfosProfesseurDispositions, AdresseSansBlancDansSesTrenteTroisPremiersCaracteres) {
  const TypeInfosProfesseur I = fixtures_personnel::LireDansVersion<TNetInfosProfesseur>(
      "IFP_avant9_sans_blanc", V(8, 0, 0), TNetInfosProfesseurAvant9_0_0::ClasseStatique(), Fichier);
  EXPECT_EQ(I.Adresse1.GetValeur() + I.Adresse2.GetValeur() + I.Adresse3.GetValeur() + I.Adresse4.GetValeur(), "");
  EXPECT_EQ(I.EMails[0].Expediteurs, 0);
}

TEST(InfosProfesseurDispositions, DecoupageDeLAdresse) {
  struct Cas {
    std::string Adresse;
    std::vector<std::string> Lignes;
  };
  const std::string a32(32, 'a');
  for (const Cas& c : {Cas{"", {"", "", "", ""}}, Cas{a32, {a32, "", "", ""}},
                       Cas{"  court  ", {"court", "", "", ""}},
                       // The blank at position 33 itself ends the line.
                       Cas{a32 + " suite", {a32, "suite", "", ""}},
                       // Position 34 is too far: nothing can be cut.
                       Cas{a32 + "b suite", {"", "", "", ""}},
                       Cas{"12 rue " + std::string(30, 'x') + " " + std::string(20, 'y'),
                           {"12 rue", std::string(30, 'x'), std::string(20, 'y'), ""}}}) {
    std::string L[4];
    DecouperAdresseInfosProfesseur(c.Adresse, L);
    EXPECT_EQ(std::vector<std::string>(L, L + 4), c.Lignes) << c.Adresse;
  }
}

// A base with the teachers, their extra information and the staff's.
class InfosProfesseur : public ::testing::Test {
 protected:
  InfosProfesseur() {
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Profs.reset(TNetProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Infos.reset(TNetInfosProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    InfosAgents.reset(TNetInfosAgent::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Infos.get(), Profs.get(), InfosAgents.get()};
    Profs->CreerXi();
    Infos->CreerXi();
    InfosAgents->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~InfosProfesseur() override {
    DefinirFournisseurBases(nullptr);
    DefinirLoginUtiliseParProfesseur(nullptr);
    InfosAgents->LibererXi();
    Infos->LibererXi();
    Profs->LibererXi();
  }
  Cardinal AjouterInfos(const char* Login, const char* LoginENT = "") {
    TypeInfosProfesseur I;
    InitialiserInfosProfesseur(I);
    I.Login.SetValeur(Login);
    I.LoginENT.SetValeur(LoginENT);
    Cardinal n = 0;
    Infos->CreerArticle(&I, n);
    return n;
  }
  Cardinal AjouterProfesseur(const char* Nom, const char* Prenom, Cardinal NumeroInfos = 0, Byte Historique = 0) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    P.NumeroInfosProfesseur = NumeroInfos;
    P.Historique = Historique;
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  }
  std::string LoginPar(Cardinal Professeur, bool Initiales) {
    TypeLoginCrypte L;
    TNetProfesseur::TCurseurGarde Garde;
    XiAllerANumero(TNetProfesseur::Courant(), Professeur);
    if (Initiales)
      Login3LettresNomEt2LettresPrenomProfesseurCourant(L);
    else
      LoginParDefautProfesseurCourant(L);
    return L.GetValeur();
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetProfesseur> Profs;
  Possede<TNetInfosProfesseur> Infos;
  Possede<TNetInfosAgent> InfosAgents;
  fixtures_personnel::TAccesAvecProvisoires Acces{
      Base, {"CIVILITE", "PAYS", "AUTORISATIONPROFESSEUR", "DISCIPLINE", "AGENT", "AUTORISATIONPERSONNEL"}};
};

TEST_F(InfosProfesseur, CleDesLoginsUniqueSansCasseEtNumenMultiple) {
  ASSERT_NE(AjouterInfos("MARTIN"), 0u);
  EXPECT_EQ(AjouterInfos("martin"), 0u);
  TypeInfosProfesseur I;
  InitialiserInfosProfesseur(I);
  EXPECT_EQ(I.Indicatif.GetValeur(), "+33");
  I.Login.SetValeur("DURAND");
  I.NUMEN.SetValeur("12E");
  Cardinal a = 0, b = 0;
  Infos->CreerArticle(&I, a);
  I.Login.SetValeur("DURAND2");
  Infos->CreerArticle(&I, b);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  TypeLoginCrypte L;
  L.SetValeur("durand2");
  EXPECT_EQ(TInfosProfesseur::ChercherParLogin(L), b);
  L.SetValeur("DURAN");
  EXPECT_EQ(TInfosProfesseur::ChercherParLogin(L), 0u);
}

TEST_F(InfosProfesseur, LoginsParDefautEtTroisEtDeuxLettres) {
  TSourceBoucle Source({4});
  AjouterInfos("DUPONTEL");
  const Cardinal Marc = AjouterProfesseur("DUPONTEL", "Marc");
  EXPECT_EQ(LoginPar(Marc, false), "DUPONTEL1");
  // A staff member's login counts as taken as well.
  TypeInfosAgent A;
  InitialiserInfosAgent(A);
  A.Login.SetValeur("DUPONTEL1");
  Cardinal n = 0;
  InfosAgents->CreerArticle(&A, n);
  struct Cas {
    const char* Nom;
    const char* Prenom;
    const char* ParDefaut;
    const char* Initiales;
  };
  for (const Cas& c : {Cas{"LI", "Bo", "LIBO4", "LIBO4"}, Cas{"DUPONTEL", "Luc", "DUPONTEL2", "DUPLU"},
                       Cas{"O'NEIL-SMITH", "Anne", "ONEILSMITH", "ONEAN"}, Cas{"D'ARC", "Jeanne", "DARCJ", "DARJE"},
                       Cas{"ÉLOÏSE", "Zoé", "ÉLOÏSE", "?LOZO"}}) {
    const Cardinal p = AjouterProfesseur(c.Nom, c.Prenom);
    ASSERT_NE(p, 0u) << c.Nom;
    EXPECT_EQ(LoginPar(p, false), c.ParDefaut) << c.Nom;
    EXPECT_EQ(LoginPar(p, true), c.Initiales) << c.Nom;
  }
  // The teacher's own login is not taken by himself.
  const Cardinal Propre = AjouterInfos("LAMBERT");
  const Cardinal Lambert = AjouterProfesseur("LAMBERT", "Paul", Propre);
  EXPECT_EQ(LoginPar(Lambert, false), "LAMBERT");
  TypeLoginCrypte L;
  LoginParDefautProfesseur(999, L);
  EXPECT_EQ(L.GetValeur(), "");
}

TEST_F(InfosProfesseur, LoginsAleatoiresDeLaSourceSure) {
  TSourceBoucle Source({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
  TypeLoginCrypte L;
  LoginAleatoireProfesseur(L);
  const std::string Aleatoire = L.GetValeur();
  EXPECT_EQ(Aleatoire.size(), 5u);
  EXPECT_EQ(Aleatoire.find_first_not_of("ABCDEFHJKMNPQRSTUVWXYZ"), std::string::npos);
  LoginENTAleatoireProfesseur(L);
  const std::string ENT = L.GetValeur();
  ASSERT_EQ(ENT.size(), 16u);
  EXPECT_EQ(ENT.find_first_not_of("ABCDEFHJKMNPQRSTUVWXYZ2345789"), std::string::npos);
  for (std::size_t i = 0; i < ENT.size(); ++i) EXPECT_EQ(ENT.find(ENT[i]), i) << ENT;
  EXPECT_GE(Source.Demandes, 21u);
}

TEST_F(InfosProfesseur, LoginENTSuffisammentDifferent) {
  AjouterInfos("A", "ABCDEFGHJKMNPQRS");
  AjouterInfos("B", "COURT");
  struct Cas {
    const char* Candidat;
    bool Accepte;
  };
  for (const Cas& c : {Cas{"ABCDEFGHJKMNPQRS", false},
                       // Four positions off by 2: a sum of 8, refused.
                       Cas{"CDEFEFGHJKMNPQRS", false},
                       // Five positions differ: accepted whatever the sum.
                       Cas{"BCDEFFGHJKMNPQRS", true},
                       // One position, far: a sum of 20.
                       Cas{"UBCDEFGHJKMNPQRS", true},
                       // Shorter logins stand for 16 blanks.
                       Cas{"                ", false}, Cas{"COURTXXXXXXXXXXX", true}}) {
    EXPECT_EQ(LoginENTSuffisammentDifferent(c.Candidat), c.Accepte) << c.Candidat;
  }
}

TEST_F(InfosProfesseur, OrphelinesSupprimeesAvecLOptionDeLaBase) {
  const Cardinal Gardee = AjouterInfos("GARDEE");
  const Cardinal Orpheline = AjouterInfos("ORPHELINE");
  const Cardinal Prof = AjouterProfesseur("GARDE", "Anne", Gardee);
  SupprimerInfosProfesseurOrphelines();
  EXPECT_TRUE(TInfosProfesseur::Existe(Orpheline));
  Base.Options = OptionBaseReparerAppartenances;
  SupprimerInfosProfesseurOrphelines();
  EXPECT_FALSE(TInfosProfesseur::Existe(Orpheline));
  EXPECT_TRUE(TInfosProfesseur::Existe(Gardee));
  ASSERT_TRUE(XiAllerANumero(TNetInfosProfesseur::Courant(), Gardee));
  ASSERT_TRUE(ChercherProfesseurDeInfosCourante());
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), Prof);
}

TEST_F(InfosProfesseur, IndicatifDeTousLesProfesseurs) {
  const Cardinal a = AjouterInfos("A");
  const Cardinal b = AjouterInfos("B");
  ModifierIndicatifTousProfesseurs("+262");
  for (Cardinal n : {a, b}) {
    TypeInfosProfesseur I;
    ASSERT_TRUE(TInfosProfesseur::Lire(n, I));
    EXPECT_EQ(I.Indicatif.GetValeur(), "+262");
  }
}

}  // namespace infos_professeur_essai
}  // namespace
}  // namespace grd
