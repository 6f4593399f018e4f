// What the program asks of responsables: the seven name formats, the logins
// of the families' web space with their numbered suffixes and random digits
// (from a scripted secure source), the comparison of addresses, the
// provisional national identifiers, the flags read through the links and
// the masked texts of the credentials.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "tables/people/Civilite.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"
#include "tables/people/RoutinesResponsable.h"
#include "values/SourceAleatoire.h"

namespace grd {
namespace {
namespace routines_responsable_essai {

using fixtures_personnel::V;

// Replays the given bytes in a loop while alive.
class TSourceRejouee : public ISourceAleatoire {
 public:
  explicit TSourceRejouee(std::vector<unsigned char> LesOctets) : Octets(std::move(LesOctets)) {
    DefinirSourceAleatoire(this);
  }
  ~TSourceRejouee() override { DefinirSourceAleatoire(nullptr); }
  void Remplir(void* Tampon, std::size_t Taille) override {
    auto* p = static_cast<unsigned char*>(Tampon);
    for (std::size_t i = 0; i < Taille; ++i) p[i] = Octets[Position++ % Octets.size()];
  }
  std::vector<unsigned char> Octets;
  std::size_t Position = 0;
};

class Routines : public ::testing::Test {
 protected:
  Routines() {
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Responsables.reset(TNetResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Relations.reset(TNetRelationEleveResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Civilites.reset(TNetCivilite::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get(), Responsables.get(), Relations.get(), Civilites.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Routines() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  static TypeResponsable Article(const char* Nom, const char* Prenoms = "") {
    TypeResponsable R;
    TResponsable::Initialiser(R, "+33");
    R.Nom.SetValeur(Nom);
    R.Prenoms.SetValeur(Prenoms);
    return R;
  }
  Cardinal Creer(TypeResponsable R) {
    Cardinal n = 0;
    Responsables->CreerArticle(&R, n);
    return n;
  }
  Cardinal AvecLogin(const char* Nom, const char* Login) {
    TypeResponsable R = Article(Nom);
    R.Login.SetValeur(Login);
    return Creer(R);
  }
  Cardinal Eleve(const char* Nom) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  }
  void Lier(Cardinal E, Cardinal R, Integer Genre, Byte Bulletin, Byte Courrier, Byte Acces) {
    TypeRelationEleveResponsable L;
    L.NumeroEleve = E;
    L.NumeroResponsable = R;
    L.ResponsableLegal = Genre;
    L.DestinataireBulletin = Bulletin;
    L.DestinataireCourrier = Courrier;
    L.AccesEspaceParents = Acces;
    Cardinal n = 0;
    Relations->CreerArticle(&L, n);
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetEleve> Eleves;
  Possede<TNetResponsable> Responsables;
  Possede<TNetRelationEleveResponsable> Relations;
  Possede<TNetCivilite> Civilites;
};

std::string Libelle(const TypeResponsable& R, Integer Format, bool AvecCivilite = false) {
  std::string T;
  TChaineResponsable::LibelleEnregistrement(R, Format, AvecCivilite, T);
  return T;
}

TEST_F(Routines, FormatsDuNom) {
  const TypeResponsable Marie = Article("DURAND", "marie");
  const TypeResponsable SansPrenom = Article("DURAND");
  const struct {
    Integer Format;
    const char* AvecPrenom;
    const char* SansPrenoms;
  } Cas[] = {{0, "DURAND", "DURAND"},      {1, "marie", ""},          {2, "DURAND marie", "DURAND"},
             {3, "DURAND M.", "DURAND"},   {4, "D M.", "D."},         {5, "M. DURAND", "DURAND"},
             {6, "marie DURAND", "DURAND"}, {7, "", ""}};
  for (const auto& C : Cas) {
    EXPECT_EQ(Libelle(Marie, C.Format), C.AvecPrenom) << C.Format;
    EXPECT_EQ(Libelle(SansPrenom, C.Format), C.SansPrenoms) << C.Format;
  }
  // An accented initial is upper-cased as a whole character.
  EXPECT_EQ(Libelle(Article("éric", "élise"), 4), "É É.");
}

TEST_F(Routines, FormatsAvecCivilite) {
  TypeCivilite C;
  C.Nom.SetValeur("Mme");
  Cardinal Mme = 0;
  Civilites->CreerArticle(&C, Mme);
  TypeResponsable R = Article("DURAND", "marie");
  // Without a civility there is no leading blank.
  EXPECT_EQ(Libelle(R, 3, true), "DURAND M.");
  R.NumeroCivilite = Mme;
  EXPECT_EQ(Libelle(R, 5, true), "Mme M. DURAND");
  EXPECT_EQ(Libelle(R, 9, true), "Mme");
  const Cardinal n = Creer(R);
  std::string T;
  TChaineResponsable::Libelle(n, 6, true, T);
  EXPECT_EQ(T, "Mme marie DURAND");
  TChaineResponsable::Libelle(n + 50, 6, true, T);
  EXPECT_EQ(T, "");
}

TEST_F(Routines, LoginsDepuisLeNom) {
  TSourceRejouee Source({3, 7});  // random digits 3, 7, 3, 7 ...
  const struct {
    const char* Nom;
    const char* Prenoms;
    bool Initiales;
    const char* Attendu;
  } Cas[] = {
      {"LE", "JEAN-PAUL", false, "LEJEA"},    // the hyphen removed before taking characters
      {"O'NEIL", "", false, "ONEIL"},
      {"Dupont-Moretti", "Éric", false, "DUPONTMORETTI"},
      {"RUIZ", "", false, "RUIZ3"},           // four letters and no first name: one digit
      {"LI", "A", false, "LIA73"},            // completed with random digits
      {"MARTIN", "Sophie", true, "MARSO"},
      {"NG", "A", true, "NGA73"},
  };
  for (const auto& C : Cas) {
    TypeLoginCrypte L;
    if (C.Initiales)
      TGestionResponsable::GenererLoginInitiales(C.Nom, C.Prenoms, 0, L);
    else
      TGestionResponsable::GenererLoginDepuisNom(C.Nom, C.Prenoms, 0, L);
    EXPECT_EQ(L.GetValeur(), C.Attendu) << C.Nom;
  }
}

TEST_F(Routines, LoginsPrisEtSuffixes) {
  const Cardinal Lejea = AvecLogin("A", "LEJEA");
  AvecLogin("B", "LEJEA1");
  TypeLoginCrypte L;
  TGestionResponsable::GenererLoginDepuisNom("LE", "JEAN-PAUL", 0, L);
  EXPECT_EQ(L.GetValeur(), "LEJEA2");
  // The responsable's own login is not taken from itself.
  TGestionResponsable::GenererLoginDepuisNom("LE", "JEAN-PAUL", Lejea, L);
  EXPECT_EQ(L.GetValeur(), "LEJEA");
  TypeLoginCrypte Cherche;
  Cherche.SetValeur("lejea1");
  EXPECT_TRUE(TGestionResponsable::LoginUtilise(Cherche, 0));
  Cherche.SetValeur("LEJEA3");
  EXPECT_FALSE(TGestionResponsable::LoginUtilise(Cherche, 0));

  // A kept login stays; an empty one is made from the name.
  TypeLoginCrypte Source, Resultat;
  Source.SetValeur("GARDE");
  TGestionResponsable::LoginOuDefaut("LE", "JEAN", Source, Resultat);
  EXPECT_EQ(Resultat.GetValeur(), "GARDE");
  Source.SetValeur("");
  TGestionResponsable::LoginOuDefaut("O'NEIL", "", Source, Resultat);
  EXPECT_EQ(Resultat.GetValeur(), "ONEIL");
}

TEST_F(Routines, LoginsAleatoires) {
  // The first draw gives a taken code; the generator draws again.
  TSourceRejouee Source({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  TypeLoginCrypte Premier;
  TGestionResponsable::GenererLoginAleatoire(0, Premier);
  ASSERT_EQ(Premier.GetValeur().size(), 5u);
  AvecLogin("A", Premier.GetValeur().c_str());
  Source.Position = 0;
  TypeLoginCrypte Second;
  TGestionResponsable::GenererLoginAleatoire(0, Second);
  EXPECT_NE(Second.GetValeur(), Premier.GetValeur());
  EXPECT_FALSE(TGestionResponsable::LoginUtilise(Second, 0));
  for (char c : Second.GetValeur()) EXPECT_NE(std::string("ABCDEFHJKMNPQRSTUVWXYZ").find(c), std::string::npos);

  DefinirSourceAleatoire(nullptr);
  TypeLoginCrypte Ent;
  TGestionResponsable::GenererLoginENT(Ent);
  const std::string E = Ent.GetValeur();
  ASSERT_EQ(E.size(), 16u);
  for (char c : E) {
    EXPECT_NE(std::string("ABCDEFHJKMNPQRSTUVWXYZ2345789").find(c), std::string::npos) << E;
    EXPECT_EQ(std::count(E.begin(), E.end(), c), 1) << E;
  }
  DefinirSourceAleatoire(&Source);
}

TEST_F(Routines, MotDePasseParDefaut) {
  TypeMotDePasseCrypte Source, Resultat;
  Source.SetValeur("SECRET");
  TGestionResponsable::MotDePasseOuDefaut(Source, Resultat);
  EXPECT_EQ(Resultat.GetValeur(), "SECRET");
  Source.SetValeur("");
  TGestionResponsable::MotDePasseOuDefaut(Source, Resultat);
  EXPECT_EQ(Resultat.GetValeur().size(), static_cast<std::size_t>(LongueurMotDePasseResponsable));
}

TEST_F(Routines, AdressesDifferentes) {
  TypeResponsable AvecAdresse = Article("A");
  AvecAdresse.Adresse1.SetValeur("3 allée des Pins");
  AvecAdresse.Adresse2.SetValeur("Bât. B");
  AvecAdresse.CodePostal.SetValeur("35000");
  AvecAdresse.Ville.SetValeur("Rennes");
  const TypeResponsable SansAdresse = Article("B");
  EXPECT_FALSE(TGestionResponsable::AdressesDifferentes(AvecAdresse, SansAdresse));
  EXPECT_TRUE(TGestionResponsable::AdressesDifferentes(SansAdresse, AvecAdresse));

  TypeResponsable Autre = AvecAdresse;
  Autre.Adresse1.SetValeur("  3 ALLEE DES PINS ");  // blanks, case and accents ignored
  Autre.Adresse2.SetValeur("");                     // an empty line never differs
  Autre.Adresse3.SetValeur("Escalier 4");           // third and fourth lines not compared
  Autre.NumeroPays = 7;                             // nor the country
  EXPECT_FALSE(TGestionResponsable::AdressesDifferentes(AvecAdresse, Autre));
  Autre.Ville.SetValeur("Brest");
  EXPECT_TRUE(TGestionResponsable::AdressesDifferentes(AvecAdresse, Autre));

  // By number: an absent first compares against an empty address; an
  // absent second is never different.
  const Cardinal A = Creer(AvecAdresse);
  const Cardinal B = Creer(SansAdresse);
  EXPECT_TRUE(TGestionResponsable::AdressesDifferentes(0, A));
  EXPECT_FALSE(TGestionResponsable::AdressesDifferentes(A, B));
  EXPECT_FALSE(TGestionResponsable::AdressesDifferentes(A, 0));
  EXPECT_TRUE(AdressesDifferentes(B, A));
  EXPECT_TRUE(TGestionResponsable::AAdresse(A));
  EXPECT_FALSE(TGestionResponsable::AAdresse(B));
}

TEST_F(Routines, IdentSconetLibre) {
  // The base gives Idents in order: the twelfth created holds Ident 12.
  for (int i = 1; i <= 11; ++i) Creer(Article(("R" + std::to_string(i)).c_str()));
  TypeResponsable R;
  const Cardinal Douze = Creer(Article("DOUZE"));
  ASSERT_TRUE(TResponsable::Lire(Douze, R));
  ASSERT_EQ(R.Ident, 12u);
  EXPECT_EQ(TGestionResponsable::IdentSconetLibre(Douze), 100012);
  // Its own value does not count as taken.
  R.IdentSconet = 100012;
  Responsables->ModifierArticle(Douze, &R);
  EXPECT_EQ(TGestionResponsable::IdentSconetLibre(Douze), 100012);

  TypeResponsable Autre = Article("AUTRE");
  Autre.IdentSconet = 100012;
  const Cardinal A = Creer(Autre);
  EXPECT_EQ(TGestionResponsable::IdentSconetLibre(Douze), 100011);
  Cardinal Trouve = 0;
  EXPECT_TRUE(TGestionResponsable::AutreAvecIdentSconet(100012, Douze, Trouve));
  EXPECT_EQ(Trouve, A);
  EXPECT_FALSE(TGestionResponsable::IdentSconetUtilise(100012, A) &&
               !TGestionResponsable::IdentSconetUtilise(100012, Douze));
  EXPECT_EQ(TGestionResponsable::IdentSconetLibre(Douze + A + 100), -1);
  EXPECT_EQ(TGestionResponsable::ZeroEnMoinsUn(0), -1);
  EXPECT_EQ(TGestionResponsable::ZeroEnMoinsUn(5), 5);
}

TEST_F(Routines, DrapeauxDesLiens) {
  const Cardinal E1 = Eleve("UN"), E2 = Eleve("DEUX");
  const Cardinal Parent = Creer(Article("PARENT")), Tuteur = Creer(Article("TUTEUR")),
                 Seul = Creer(Article("SEUL"));
  Lier(E1, Parent, 1, 1, 1, 1);
  Lier(E2, Parent, 2, 0, 1, 0);
  Lier(E1, Tuteur, 0, 0, 0, 0);
  EXPECT_TRUE(TGestionResponsable::EstResponsableLegal1DUnEleve(Parent));
  EXPECT_TRUE(TGestionResponsable::EstResponsableLegal2DUnEleve(Parent));
  EXPECT_FALSE(TGestionResponsable::EstAutreResponsableDUnEleve(Parent));
  EXPECT_TRUE(TGestionResponsable::EstAutreResponsableDUnEleve(Tuteur));
  EXPECT_TRUE(TGestionResponsable::AAccesEspaceParents(Parent));
  EXPECT_FALSE(TGestionResponsable::AAccesEspaceParents(Tuteur));

  const struct {
    Cardinal Responsable;
    bool Bulletin, TousBulletin, Courrier, TousCourrier;
  } Cas[] = {{Parent, true, false, true, true},
             {Tuteur, false, false, false, false},
             {Seul, false, true, false, true},  // no link: none lacks it
             {Seul + 40, false, false, false, false}};
  for (const auto& C : Cas) {
    bool Tous = !C.TousBulletin;
    EXPECT_EQ(TGestionResponsable::DestinataireBulletin(C.Responsable, Tous), C.Bulletin) << C.Responsable;
    EXPECT_EQ(Tous, C.TousBulletin) << C.Responsable;
    Tous = !C.TousCourrier;
    EXPECT_EQ(TGestionResponsable::DestinataireCourrier(C.Responsable, Tous), C.Courrier) << C.Responsable;
    EXPECT_EQ(Tous, C.TousCourrier) << C.Responsable;
  }
}

TEST_F(Routines, TextesDesIdentifiants) {
  TypeResponsable R = Article("DURAND", "marie");
  R.Login.SetValeur("DURMA");
  R.MotDePasse.SetValeur("ABC234");
  R.MasquerMDP = 1;
  R.NbEnfantsACharge = 3;
  R.TelephonePortable.Numero.SetValeur("0611223344");
  R.SMSAutorise = 1;
  const Cardinal n = Creer(R);
  std::string T;
  TChaineResponsable::Login(n, false, T);
  EXPECT_EQ(T, "DURMA");
  TChaineResponsable::Login(n, true, T);
  EXPECT_EQ(T, "******");
  TChaineResponsable::MotDePasse(n, true, T);
  EXPECT_EQ(T, "******");
  TChaineResponsable::MotDePasse(n, false, T);
  EXPECT_EQ(T, "ABC234");
  TChaineResponsable::MotDePasse(n + 9, false, T);
  EXPECT_EQ(T, "");
  TChaineResponsable::NbEnfantsACharge(R, T);
  EXPECT_EQ(T, "3");
  TChaineResponsable::NbEnfantsSecondDegre(R, T);
  EXPECT_EQ(T, "");
  TChaineResponsable::TelephonePortable(n, true, T);
  EXPECT_EQ(T, "06 11 22 33 44");
  TChaineResponsable::TelephonePortable(n, false, T);
  EXPECT_EQ(T, "0611223344");
  EXPECT_TRUE(TGestionResponsable::SMSAutorise(n));
  EXPECT_TRUE(TGestionResponsable::MotDePasseMasque(n));
  EXPECT_FALSE(TGestionResponsable::EmailAutorise(n));
  EXPECT_TRUE(TGestionResponsable::APortable(n));
  EXPECT_TRUE(TGestionResponsable::ATelephone(n));
  TypeMotDePasseCrypte Copie;
  TGestionResponsable::CopierMotDePasse(n, Copie);
  EXPECT_EQ(Copie.GetValeur(), "ABC234");
}

TEST_F(Routines, NumerosPortablesValides) {
  const struct {
    const char* Indicatif;
    const char* Numero;
    bool Valide;
  } Cas[] = {{"+33", "0611223344", true},  {"+33", "061122334", false}, {"+212", "611223344", true},
             {"+33", "611223344", false},  {"+687", "751234", true},    {"+33", "06 11 2233", false},
             {"+33", "0000000000", false}, {"+33", "", false}};
  for (const auto& C : Cas) {
    TypeTelephoneResponsable T;
    T.Indicatif.SetValeur(C.Indicatif);
    T.Numero.SetValeur(C.Numero);
    EXPECT_EQ(EstNumeroPortableValide(T), C.Valide) << C.Indicatif << " " << C.Numero;
  }
}

std::vector<Cardinal> Trie(std::vector<Cardinal> Liste) {
  std::sort(Liste.begin(), Liste.end());
  return Liste;
}

TEST_F(Routines, Publipostage) {
  const auto Avec = [this](const char* Nom, Byte Sms, const char* Portable, const char* Email = "") {
    TypeResponsable R = Article(Nom);
    R.SMSAutorise = Sms;
    R.TelephonePortable.Numero.SetValeur(Portable);
    R.Email.SetValeur(Email);
    R.EmailAutorise = 1;
    return Creer(R);
  };
  const Cardinal Joignable = Avec("JOIGNABLE", 1, "0611223344");
  const Cardinal Refus = Avec("REFUS", 0, "0611223344");       // refuses SMS with a valid number
  const Cardinal Invalide = Avec("INVALIDE", 1, "06112233");
  const Cardinal MemeNumero = Avec("MEME", 1, "0611223344", "meme@exemple.fr");
  const std::vector<Cardinal> Tous = {Joignable, Refus, Invalide, MemeNumero};
  EXPECT_EQ(TPublipostageResponsable::NombreJoignablesParSMS(Tous), 2);
  EXPECT_EQ(TPublipostageResponsable::NombreSansPortable(Tous), 1);
  EXPECT_EQ(TPublipostageResponsable::NombreNumeroInvalide(Tous), 1);
  EXPECT_TRUE(TPublipostageResponsable::UnAvecEmail(Tous));
  EXPECT_FALSE(TPublipostageResponsable::UnAvecEmail({Joignable, Refus}));

  const Cardinal E = Eleve("ELEVE"), Autre = Eleve("AUTRE");
  Lier(E, Invalide, 1, 1, 0, 0);
  Lier(E, Joignable, 2, 1, 1, 0);
  Lier(E, Refus, 0, 0, 1, 0);
  Lier(E, MemeNumero, 0, 0, 0, 0);
  Lier(Autre, Refus, 1, 1, 1, 0);
  std::vector<Cardinal> Liste;
  TPublipostageRelationEleveResponsable::DestinatairesBulletin(E, Liste);
  EXPECT_EQ(Trie(Liste), Trie({Invalide, Joignable}));
  EXPECT_EQ(TPublipostageRelationEleveResponsable::NombreDestinatairesBulletin(E), 2);
  TPublipostageRelationEleveResponsable::DestinatairesCourrier(E, Liste);
  EXPECT_EQ(Trie(Liste), Trie({Joignable, Refus}));
  TPublipostageRelationEleveResponsable::DestinatairesSMS(E, Liste);
  EXPECT_EQ(Trie(Liste), Trie({Invalide, Joignable, MemeNumero}));
  // The same number written otherwise is sent to once.
  TPublipostageRelationEleveResponsable::DestinatairesSMSDistincts(E, Liste);
  ASSERT_EQ(Liste.size(), 2u);
  EXPECT_EQ(std::count(Liste.begin(), Liste.end(), Invalide), 1);
  EXPECT_EQ(std::count(Liste.begin(), Liste.end(), Joignable) + std::count(Liste.begin(), Liste.end(), MemeNumero), 1);
  EXPECT_TRUE(TPublipostageRelationEleveResponsable::UnResponsablePourEmail(E));
  EXPECT_FALSE(TPublipostageRelationEleveResponsable::UnResponsablePourEmail(Autre));
  EXPECT_TRUE(TPublipostageRelationEleveResponsable::UnResponsablePourEmailParmi({Autre, E}));
  EXPECT_FALSE(TPublipostageRelationEleveResponsable::AucunResponsablePourSMS(E));
  EXPECT_TRUE(TPublipostageRelationEleveResponsable::AucunResponsablePourSMS(Autre));
  EXPECT_EQ(TPublipostageRelationEleveResponsable::NombreSansPortable({E, Autre}), 2);
  EXPECT_EQ(TPublipostageRelationEleveResponsable::NombreJoignablesParSMS({E, Autre}), 2);
  EXPECT_EQ(TPublipostageRelationEleveResponsable::NombreNumeroInvalide({E}), 1);
}

TEST_F(Routines, LignesDesBlocs) {
  TypeResponsable A = Article("A");
  A.Adresse1.SetValeur("1 rue Haute");
  A.Adresse3.SetValeur("Bât. C");
  A.Ville.SetValeur("Rennes");
  A.Email.SetValeur("a@exemple.fr");
  const Cardinal RA = Creer(A);
  TypeResponsable B = Article("B");
  B.TelephoneFixe.SetValeur("0299000000");
  B.TelephonePortable.Numero.SetValeur("0611223344");
  B.NbEnfantsACharge = 2;
  const Cardinal RB = Creer(B);
  const Cardinal E = Eleve("ELEVE");
  Lier(E, RA, 1, 0, 0, 0);

  const TComparaisonResponsables SeulA(E, {RA, RB}, RA, false);
  EXPECT_EQ(SeulA.NombreLignesAdresse(), 2);
  EXPECT_TRUE(SeulA.AvecAdresse());
  EXPECT_FALSE(SeulA.AvecTelephone());
  EXPECT_FALSE(SeulA.AvecEnfants());
  const TComparaisonResponsables SeulB(E, {RA, RB}, RB, false);
  EXPECT_FALSE(SeulB.AvecAdresse());
  EXPECT_TRUE(SeulB.AvecTelephone());
  EXPECT_TRUE(SeulB.AvecNbEnfantsACharge());
  // Whatever Tous: 1 + (2 lines + town) + (fixed + mobile) + e-mail + children.
  EXPECT_EQ(SeulA.NombreLignes(), 1 + 3 + 2 + 1 + 1);
  EXPECT_EQ(SeulB.NombreLignes(), SeulA.NombreLignes());
  // Nothing at all: one row each for the address and the telephones.
  const TComparaisonResponsables Vide(E, {Creer(Article("C"))}, 0, true);
  EXPECT_EQ(Vide.NombreLignes(), 3);
}

}  // namespace routines_responsable_essai
}  // namespace
}  // namespace grd
