// Transactional, single-file and entity tables, through the sample entity
// table CIVILITE, and the Ident counters of a base's origin.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BaseEssaiTrans.h"
#include "engine/CommandesModification.h"
#include "engine/ResultatsBase.h"
#include "engine/TablesEntite.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

using namespace essai_trans;

std::string OctetsTablesEntite(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// A binary formatter that says which kind of base file it reads.
class TFormatterGenreEssai : public TBinaryFormatter, public virtual IGenreFormatterBase {
  GRD_CLASSE_EN_LIGNE(TFormatterGenreEssai, TBinaryFormatter)
  GRD_INTERFACES(TBinaryFormatter, IGenreFormatterBase)
 public:
  TFormatterGenreEssai(TStream* Flux, TypeGenreFormatterBase LeGenre)
      : TBinaryFormatter(TEncodage::Utf8, true, Flux, true), Genre(LeGenre) {}
  TypeGenreFormatterBase GenreFormatterBase() override { return Genre; }
  Integer NombreArticlesTable(const std::string& Nom) override { return Nom == "CIVILITE" ? 17 : -1; }
  TypeGenreFormatterBase Genre;
};

class TablesEntiteTest : public ::testing::Test {
 protected:
  TablesEntiteTest() {
    Base.Version.Numeros[0] = 11;
    Base.Tables.push_back(Civilites.get());
    Civilites->CreerXi();
    Diffusion = std::make_shared<TDiffusionEssai>();
    Base.GetPublieur().DefinirDiffusion(Diffusion);
    std::vector<std::string> Chemin;
    Base.GetPublieur().CheminTable(nullptr, GN_NotifGenerique, Chemin);
  }

  TBaseEssaiTrans Base;
  std::shared_ptr<TDiffusionEssai> Diffusion;
  Xi<TypeCivilite> XCivilites;
  Possede<TNetCivilite> Civilites{grd::Creer<TNetCivilite>(&Base, "base.grd", "CIVILITE", &XCivilites)};
};

TEST_F(TablesEntiteTest, CanariSelonLaVersionDeLaBase) {
  struct Cas {
    Cardinal V1, V2, V3, V4;
    Byte Canari;
  };
  for (Cas c : {Cas{10, 0, 0, 0, 0}, Cas{10, 9, 9, 9, 0}, Cas{11, 0, 0, 0, 1}, Cas{11, 0, 1, 5, 1}, Cas{12, 0, 0, 0, 1},
                Cas{9, 5, 0, 0, 0}}) {
    TBaseEssaiTrans B;
    B.Version.Numeros[0] = c.V1;
    B.Version.Numeros[1] = c.V2;
    B.Version.Numeros[2] = c.V3;
    B.Version.Numeros[3] = c.V4;
    Xi<TypeCivilite> X;
    Possede<TNetCivilite> T(grd::Creer<TNetCivilite>(&B, "base.grd", "CIVILITE", &X));
    EXPECT_EQ(T->GetFormatArticle().Canari, c.Canari) << c.V1 << "." << c.V2 << "." << c.V3;
    EXPECT_EQ(T->TailleArticleStocke(), TailleCiviliteStockee);
  }
}

TEST_F(TablesEntiteTest, EnteteMonoFichier) {
  Civilites->SetCompteurIdent(0x01020304);
  Civilites->SetNombreArticlesEntete(5);
  auto* Flux = grd::Creer<TMemoryStream>();
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    Civilites->EcrireEntete(*F);
  }
  EXPECT_EQ(Flux->Octets(), OctetsTablesEntite({4, 3, 2, 1, 5, 0, 0, 0}));
  Flux->Free();

  IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(
      TEncodage::Utf8, true, grd::Creer<TMemoryStream>(OctetsTablesEntite({9, 0, 0, 0, 2, 0, 0, 0})), true));
  Civilites->LireEntete(*F);
  EXPECT_EQ(Civilites->GetCompteurIdent(), 9u);
  EXPECT_EQ(Civilites->GetNombreArticlesEntete(), 2);

  IPtr<IFormatter> Court(grd::Creer<TBinaryFormatter>(
      TEncodage::Utf8, true, grd::Creer<TMemoryStream>(OctetsTablesEntite({9, 0, 0, 0, 2})), true));
  try {
    Civilites->LireEntete(*Court);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionLectureStream& e) {
    EXPECT_STREQ(e.what(), "CIVILITE : Erreur lecture entête");
  }
}

TEST_F(TablesEntiteTest, EnteteSelonLeFormatter) {
  const Integer T = TailleCiviliteStockee;
  struct Cas {
    const char* Nom;
    TypeGenreFormatterBase Genre;
    std::string Contenu;
    Integer Nombre;     // articles announced
    Cardinal Compteur;  // last Ident read (99: unchanged)
    Int64 Position;     // where the body starts
  };
  std::string AvecCompteur = OctetsTablesEntite({7, 0, 0, 0}) + std::string(8 * T, '\0');
  const std::vector<Cas> Tous = {
      {"mono", TypeGenreFormatterBase::MonoFichier, OctetsTablesEntite({3, 0, 0, 0, 6, 0, 0, 0}), 6, 3, 8},
      {"enseignant", TypeGenreFormatterBase::EnseignantAncien, "", 17, 99, 0},
      {"en-tête et compteur", TypeGenreFormatterBase::MultiFichierAvecEnteteEtCompteur, AvecCompteur, 7, 7, 4 + T},
      {"autre", TypeGenreFormatterBase::Autre, std::string(3 * T + 5, '\0'), 2, 99, T},
      {"autre vide", TypeGenreFormatterBase::Autre, "", 0, 99, 0},
  };
  for (const Cas& c : Tous) {
    Civilites->SetCompteurIdent(99);
    auto* Flux = grd::Creer<TMemoryStream>(c.Contenu);
    IPtr<IFormatter> F(grd::Creer<TFormatterGenreEssai>(Flux, c.Genre));
    Civilites->LireEntete(*F);
    EXPECT_EQ(Civilites->GetNombreArticlesEntete(), c.Nombre) << c.Nom;
    EXPECT_EQ(Civilites->GetCompteurIdent(), c.Compteur) << c.Nom;
    EXPECT_EQ(Flux->GetPosition(), c.Position) << c.Nom;
  }
  IPtr<IFormatter> Court(grd::Creer<TFormatterGenreEssai>(grd::Creer<TMemoryStream>(OctetsTablesEntite({7, 0})),
                                                          TypeGenreFormatterBase::MultiFichierAvecEnteteEtCompteur));
  try {
    Civilites->LireEntete(*Court);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionLectureStream& e) {
    EXPECT_STREQ(e.what(), "Erreur lecture entête de la donnée CIVILITE");
  }
}

TEST_F(TablesEntiteTest, PublicationAutourDesChangements) {
  Cardinal n1 = Civilites->Creer(1, "M.");
  TypeCivilite C;
  Civilites->ChargerArticle(n1, &C);
  C.Libelle = "Monsieur";
  EXPECT_EQ(Civilites->ModifierArticle(n1, &C), nullptr);
  EXPECT_EQ(Civilites->SupprimerArticle(n1), nullptr);
  const std::vector<std::string> Attendu{"NETXI/CIVILITE/AvantCreation",       "NETXI/CIVILITE/ApresCreation/1",
                                         "NETXI/CIVILITE/AvantModification/1", "NETXI/CIVILITE/ApresModification/1",
                                         "NETXI/CIVILITE/AvantSuppression/1",  "NETXI/CIVILITE/ApresSuppression/1"};
  EXPECT_EQ(Diffusion->Publications, Attendu);
  EXPECT_NE(Diffusion->Arguments[0], nullptr);  // the new article goes with the event before
  EXPECT_EQ(Diffusion->Arguments[1], nullptr);
}

TEST_F(TablesEntiteTest, AbonneEnEchecCurseurRestaure) {
  Cardinal n1 = Civilites->Creer(1, "M.");
  Civilites->Creer(2, "Mme");
  ASSERT_TRUE(XiAllerANumero(Civilites->X(), n1));
  for (const char* Genre : {"AvantCreation", "ApresCreation"}) {
    Diffusion->Lever = [Genre](const std::vector<std::string>& Chemin) { return Chemin[2] == Genre; };
    TypeCivilite C;
    C.Code = std::string(Genre) == "AvantCreation" ? 3 : 4;
    C.Libelle = "Mlle";
    Cardinal n = 0;
    EXPECT_THROW(Civilites->CreerArticle(&C, n), EExceptionNet) << Genre;
    EXPECT_EQ(XiNumeroCourant(Civilites->X()), n1) << Genre;
    EXPECT_EQ(Civilites->X()->Code, 1u) << Genre;
  }
}

TEST_F(TablesEntiteTest, CommandesEtJournal) {
  // A creation command: the stored record carries the Ident and the label.
  auto* Creation = grd::Creer<essai_trans::TCommandeEssai>("A", GM_Creation);
  IPtr<ICommandeModification> Garde(Creation);
  const Byte Stocke[] = {12, 0, 0, 0, 2, 0, 'D', 0, 'r', 0};
  std::memcpy(Creation->Stocke.data(), Stocke, sizeof Stocke);
  EXPECT_EQ(Civilites->TraiterCommande(Creation), nullptr);
  Cardinal n = 0;
  ASSERT_TRUE(Civilites->NumeroDIdent(12, n));
  TypeCivilite C;
  Civilites->ChargerArticle(n, &C);
  EXPECT_TRUE(C.Libelle == std::string("Dr"));
  EXPECT_EQ(Civilites->GetCompteurIdent(), 12u);

  IPtr<ICommandeModification> Suppression(grd::Creer<essai_trans::TCommandeEssai>("S", GM_Suppression, 12));
  EXPECT_EQ(Civilites->TraiterCommande(Suppression.get()), nullptr);
  EXPECT_FALSE(Civilites->NumeroDIdent(12, n));

  // Any failure while the change is applied is the command's answer, an
  // engine exception or another (an image that does not decode): nothing
  // is created.
  auto* Illisible = grd::Creer<essai_trans::TCommandeEssai>("A", GM_Creation);
  IPtr<ICommandeModification> GardeIllisible(Illisible);
  Illisible->Illisible = true;
  IPtr<IResultat> Decodage;
  EXPECT_NO_THROW(Decodage = Civilites->TraiterCommande(Illisible));
  ASSERT_NE(Decodage, nullptr);
  EXPECT_EQ(Decodage->GetMessage(), "Erreur de lecture du flux");
  EXPECT_EQ(Civilites->GetCompteurIdent(), 12u);

  // Another kind of command answers the class-cast error.
  class TAutreCommande : public TObjetInterfacable, public virtual ICommandeModification {
    GRD_CLASSE_EN_LIGNE(TAutreCommande, TObjetInterfacable)
    GRD_INTERFACES(TObjetInterfacable, ICommandeModification)
   public:
    TAutreCommande() : TObjetInterfacable(nullptr, true) {}
  };
  IPtr<ICommandeModification> Autre(grd::Creer<TAutreCommande>());
  IPtr<IResultat> R = Civilites->TraiterCommande(Autre.get());
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMessage(), "Transtypage de classe incorrect");

  EXPECT_EQ(Civilites->ChargerCommande(std::span<const Byte>(Stocke)), 0);
  // Nowhere to send a command: nothing to journal.
  EXPECT_FALSE(Civilites->DoitJournaliser());
  Base.NotifiantReseau = [](ICommandeModification*) {};
  EXPECT_TRUE(Civilites->DoitJournaliser());
  TNetTransaction* t = Base.DebuterTransaction(true);
  EXPECT_FALSE(Civilites->DoitJournaliser());
  t->Annuler();
  Base.RefusEcritureApplication = [] { return true; };
  EXPECT_FALSE(Civilites->DoitJournaliser());
}

// Each change the table accepts becomes its article command by itself:
// sent at once outside a transaction, kept by the open one (handed to the
// parent at validation, dropped at rollback); a refused change and a
// replayed command make none.
TEST_F(TablesEntiteTest, ChaqueChangementAccepteDevientSaCommande) {
  std::vector<std::string> Envoyees;
  Base.NotifiantReseau = [&](ICommandeModification* C) {
    auto* A = dynamic_cast<TCommandeModificationArticle*>(C);
    ASSERT_NE(A, nullptr);
    Envoyees.push_back(A->GetNomDonnee() + " " + std::to_string(A->Genre()) + " " + std::to_string(A->Ident()));
  };
  const Cardinal n1 = Civilites->Creer(1, "M.");
  ASSERT_NE(n1, 0u);
  TypeCivilite C;
  Civilites->ChargerArticle(n1, &C);
  C.Libelle = "Monsieur";
  EXPECT_EQ(Civilites->ModifierArticle(n1, &C), nullptr);
  const Cardinal n2 = Civilites->Creer(2, "Mme");
  EXPECT_EQ(Civilites->SupprimerArticle(n2), nullptr);
  EXPECT_EQ(Envoyees, (std::vector<std::string>{"CIVILITE 0 1", "CIVILITE 1 1", "CIVILITE 0 2", "CIVILITE 2 2"}));
  Envoyees.clear();

  // Refused: a duplicate code (unique key 2), a missing article.
  EXPECT_EQ(Civilites->Creer(1, "Doublon"), 0u);
  EXPECT_NE(Civilites->SupprimerArticle(9999), nullptr);
  EXPECT_TRUE(Envoyees.empty());

  // Nested transactions: nothing leaves before the outermost validation.
  TNetTransaction* Externe = Base.DebuterTransaction(false);
  Civilites->Creer(3, "Dr");
  TNetTransaction* Interne = Base.DebuterTransaction(false);
  Civilites->Creer(4, "Pr");
  EXPECT_EQ(Interne->GetCommandes().size(), 1u);
  Interne->Valider();
  EXPECT_EQ(Externe->GetCommandes().size(), 2u);
  TNetTransaction* Annulee = Base.DebuterTransaction(false);
  Civilites->Creer(5, "Me");
  Annulee->Annuler();
  EXPECT_EQ(Externe->GetCommandes().size(), 2u);
  EXPECT_TRUE(Envoyees.empty());
  Externe->Valider();
  EXPECT_EQ(Envoyees, (std::vector<std::string>{"CIVILITE 0 3", "CIVILITE 0 4"}));
  Envoyees.clear();
  // A rolled-back outermost transaction sends nothing.
  Base.DebuterTransaction(false);
  Civilites->Creer(6, "Sr");
  Base.GetTransaction()->Annuler();
  EXPECT_TRUE(Envoyees.empty());

  // A replayed command changes the table and is not journalled again.
  IPtr<ICommandeModification> Rejouee(grd::Creer<essai_trans::TCommandeEssai>("S", GM_Suppression, 1));
  EXPECT_EQ(Civilites->TraiterCommande(Rejouee.get()), nullptr);
  Cardinal n = 0;
  EXPECT_FALSE(Civilites->NumeroDIdent(1, n));
  EXPECT_TRUE(Envoyees.empty());
  // Writing suspended (a non-writing transaction): none either.
  TNetTransaction* NonEcrite = Base.DebuterTransaction(true);
  Civilites->Creer(7, "Fr");
  EXPECT_TRUE(NonEcrite->GetCommandes().empty());
  NonEcrite->Valider();
  EXPECT_TRUE(Envoyees.empty());
}

TEST_F(TablesEntiteTest, CrochetsDImport) {
  IPtr<IResultat> R(Creer<TErreur>(std::string("x")));
  Civilites->SupprimerArticleImporte(nullptr, R);
  EXPECT_EQ(R, nullptr);
  R = IPtr<IResultat>(Creer<TErreur>(std::string("x")));
  Cardinal n = 0;
  Civilites->ImporterArticle(n, R, nullptr, nullptr);
  EXPECT_EQ(R, nullptr);
}

TEST(CompteurIdentBaseDOrigine, ValeursEtForme) {
  Possede<TCompteurIdentBaseDOrigine> C(Creer<TCompteurIdentBaseDOrigine>(false, nullptr, false));
  C->Definir("PERIODE", 12);
  C->Definir("CLASSE", 40);
  EXPECT_EQ(C->Valeur("CLASSE"), 40u);
  EXPECT_EQ(C->Valeur("COURS"), 0u);

  auto* Flux = Creer<TMemoryStream>();
  {
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    C->Serialiser(*F, nullptr);
  }
  const std::string Forme = Flux->Octets();
  Flux->Free();
  // After the inherited part: count, then name and Ident in the
  // association's (sorted) order.
  const std::string Fin = OctetsTablesEntite({2, 0, 0, 0, 6, 0, 0, 0}) + "CLASSE" +
                          OctetsTablesEntite({40, 0, 0, 0, 7, 0, 0, 0}) + "PERIODE" + OctetsTablesEntite({12, 0, 0, 0});
  ASSERT_GE(Forme.size(), Fin.size());
  EXPECT_EQ(Forme.substr(Forme.size() - Fin.size()), Fin);

  Possede<TCompteurIdentBaseDOrigine> Lu(Creer<TCompteurIdentBaseDOrigine>(false, nullptr, false));
  Lu->Definir("ANCIEN", 3);
  {
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Forme), true));
    Lu->Deserialiser(*F, nullptr);
  }
  EXPECT_EQ(Lu->Nombre(), 2);
  EXPECT_EQ(Lu->Valeur("ANCIEN"), 0u);
  EXPECT_EQ(Lu->Valeur("PERIODE"), 12u);

  // A count the stream cannot hold stops the reading.
  std::string Faux = Forme.substr(0, Forme.size() - Fin.size()) + OctetsTablesEntite({0xFF, 0xFF, 0xFF, 0x0F});
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Faux), true));
  EXPECT_THROW(Lu->Deserialiser(*F, nullptr), EExceptionLectureStream);

  // Registered by name: the object travels framed by its class name.
  InitialiserModuleTablesEntite();
  auto* Objet = Creer<TMemoryStream>();
  {
    IPtr<IFormatter> E(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Objet, false));
    E->EcrireObjet(C.get(), nullptr);
  }
  {
    IPtr<IFormatter> L(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Objet->Octets()), true));
    Possede<TObject> Relu(L->LireObjet(nullptr));
    auto* R = dynamic_cast<TCompteurIdentBaseDOrigine*>(Relu.get());
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->Valeur("PERIODE"), 12u);
  }
  Objet->Free();

  EXPECT_EQ(C->Vider().GetNombre(), 0);
  EXPECT_EQ(C->Valeur("CLASSE"), 0u);
}

// The identity card counts the tables of the base in its order; the four
// tables with one built-in article count it out (never below 0), a table the
// base lacks counts 0, and the two values of the callers take their places.
TEST_F(TablesEntiteTest, CompteursDeLaCarteDIdentite) {
  Xi<TypeCivilite> XProfesseurs, XDevoirs, XClasses;
  Possede<TNetCivilite> Professeurs(grd::Creer<TNetCivilite>(&Base, "base.grd", "PROFESSEUR", &XProfesseurs));
  Possede<TNetCivilite> Devoirs(grd::Creer<TNetCivilite>(&Base, "base.grd", "DEVOIR", &XDevoirs));
  Possede<TNetCivilite> Classes(grd::Creer<TNetCivilite>(&Base, "base.grd", "CLASSE", &XClasses));
  for (TNetCivilite* T : {Professeurs.get(), Devoirs.get(), Classes.get()}) {
    T->CreerXi();
    Base.Tables.push_back(T);
  }
  ASSERT_NE(Professeurs->Creer(1, "défaut"), 0u);  // the built-in teacher only
  ASSERT_NE(Devoirs->Creer(1, "d1"), 0u);
  ASSERT_NE(Devoirs->Creer(2, "d2"), 0u);
  const TAccesDonneesBase AccesAvant = AccesDonneesBase();
  DefinirAccesDonneesBase({[&](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
                             if (B != &Base) return nullptr;
                             for (TNetCivilite* T : {Professeurs.get(), Devoirs.get(), Classes.get()})
                               if (T->GetNom() == Nom) return T;
                             return nullptr;
                           },
                           {}});
  const auto V = CompteursCarteIdentiteBase(&Base, 4, 9);
  DefinirAccesDonneesBase(AccesAvant);
  const std::array<Integer, NombreCompteursCarteIdentiteBase> Attendu = {2, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                          0, 4, 0, 0, 0, 0, 0, 9};
  EXPECT_EQ(V, Attendu);
  for (TNetCivilite* T : {Professeurs.get(), Devoirs.get(), Classes.get()}) T->LibererXi();
}

TEST(DifferencesArticles, UneErreurParChampSousLIdent) {
  TDifferencesArticles D(12);
  D.Comparer("Nom", std::string("Durand"), std::string("Durand"));
  EXPECT_EQ(D.Resultat(), nullptr);
  D.Comparer("Nom", std::string("Durand"), std::string("Dupont"));
  D.Comparer("NumeroCours", 5, 6, true);
  D.Comparer("Heures", 3, 3);
  IPtr<IResultat> R = D.Resultat();
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMessage(), "Différence repérée sur l'article d'Ident = 12");
  ASSERT_EQ(R->GetResultats().size(), 2u);
  EXPECT_EQ(R->GetResultats()[0]->GetMessage(), "Article1.Nom = Durand et Article2.Nom = Dupont");
  EXPECT_EQ(R->GetResultats()[1]->GetMessage(),
            "Article1.NumeroCours(Ident) = 5 et Article2.NumeroCours(Ident) = 6");
}

}  // namespace
}  // namespace grd
