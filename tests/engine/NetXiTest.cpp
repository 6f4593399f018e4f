// Persistent tables: the table body read and written byte for byte (canary,
// empty slots, rejected and refused articles, the Ident counter, counts
// checked against the bytes), the Ident counter of created articles and
// refused changes, Ident <-> number translations, replayed changes, partial
// send and snapshots.
#include "engine/NetXi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableEssaiNetXi.h"
#include "engine/NetDonnee.h"
#include "framework/RamasseMiettes.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

using namespace essai_netxi;

// Articles of ELEVE as stored in a file: canary, Ident, class Ident, age,
// name. The classes of the fixture have Idents 101, 102 and 103 (numbers 1,
// 2 and 3).
constexpr const char* Eleve2 = "41725469 02000000 65000000 0C00 0200 4100 4200";  // class 101, 12, "AB"
constexpr const char* Eleve7 = "41725469 07000000 66000000 0D00 0100 4300 0000";  // class 102, 13, "C"
constexpr const char* Eleve50 = "41725469 32000000 00000000 0E00 0000 0000 0000"; // no class, 14
constexpr const char* Eleve0 = "41725469 00000000 65000000 0C00 0000 0000 0000";  // Ident 0
constexpr const char* Eleve9 = "41725469 09000000 63000000 0F00 0000 0000 0000";  // class 99: unknown
constexpr const char* Vide = "41725469 FFFFFFFF FFFFFFFF FFFF FFFF FFFF FFFF";

// The 8-byte header: last Ident, article count.
std::string Entete(Cardinal DernierIdent, Integer Nombre) {
  std::string R(8, '\0');
  for (int i = 0; i < 4; ++i) {
    R[i] = static_cast<char>(DernierIdent >> (8 * i));
    R[4 + i] = static_cast<char>(static_cast<Cardinal>(Nombre) >> (8 * i));
  }
  return R;
}

class NetXiTest : public ::testing::Test {
 protected:
  NetXiTest() {
    Classes->CreerXi();
    Eleves->CreerXi();
    Classes->SetCompteurIdent(100);
    for (Cardinal Code : {10, 20, 30}) CreerClasse(Code);
    Classes->Appels.clear();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }

  IPtr<IResultat> CreerClasse(Cardinal Code, Cardinal* Numero = nullptr) {
    TypeClasseEssai C;
    C.Code = Code;
    Cardinal n = 0;
    IPtr<IResultat> R = Classes->CreerArticle(&C, n);
    if (Numero) *Numero = n;
    return R;
  }
  Cardinal CreerEleve(Cardinal NumeroClasse, Word Age, const char* Nom) {
    TypeEleveEssai E;
    E.NumeroClasse = NumeroClasse;
    E.Age = Age;
    E.Nom = Nom;
    Cardinal n = 0;
    EXPECT_EQ(Eleves->CreerArticle(&E, n), nullptr);
    return n;
  }
  TypeEleveEssai EleveDIdent(TNetXi& T, Cardinal Ident) {
    TypeEleveEssai E;
    Cardinal n = 0;
    EXPECT_TRUE(T.NumeroDIdent(Ident, n)) << Ident;
    T.ChargerArticle(n, &E);
    return E;
  }
  std::vector<Cardinal> Idents(TNetXi& T) {
    std::vector<Cardinal> R;
    TListeCardinal Numeros;
    XiListerNumeros(T.Xi(), 1, Numeros);
    for (Cardinal n : Numeros.ToArray()) {
      Cardinal Ident = 0;
      T.IdentDeNumero(n, Ident);
      R.push_back(Ident);
    }
    return R;
  }

  // Header and body read from Bytes, as the base reads a table.
  static IPtr<IResultat> Lire(TNetXi& T, const std::string& Bytes) {
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Bytes), true));
    T.LireEntete(*F);
    IPtr<IResultat> R;
    T.LireDonnee(*F, R);
    return R;
  }
  // Header and body written with the header's count as it stands.
  static std::string Ecrire(TNetXi& T, IPtr<IResultat>& R) {
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    T.EcrireEntete(*F);
    T.EcrireDonnee(*F, R);
    return Flux->Octets();
  }
  // The whole item written as the base writes it.
  static std::string Serialiser(TNetXi& T) {
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    T.Serialiser(*F, nullptr);
    return Flux->Octets();
  }

  TPortBaseFactice Base;
  Xi<TypeClasseEssai> XClasses;
  Xi<TypeEleveEssai> XEleves;
  Possede<TTableClasseEssai> Classes{Creer<TTableClasseEssai>(&Base, "base.grd", "CLASSE", &XClasses)};
  Possede<TTableEleveEssai> Eleves{
      Creer<TTableEleveEssai>(&Base, "base.grd", "ELEVE", &XEleves, Classes.get(), true)};
};

TEST_F(NetXiTest, LectureDuCorps) {
  struct Cas {
    const char* Nom;
    Cardinal DernierIdent;
    std::vector<const char*> Articles;
    bool Controle;
    std::vector<Cardinal> IdentsLus;
    Cardinal Compteur;
    std::vector<std::string> Erreurs;  // leaf messages
    std::vector<std::string> Rejets;
  };
  const std::vector<Cas> Cases = {
      {"deux articles", 7, {Eleve2, Eleve7}, false, {2, 7}, 7, {}, {}},
      {"case vide sautée", 50, {Eleve2, Eleve7, Vide, Eleve50}, false, {2, 7, 50}, 50, {}, {}},
      {"Ident 0 rejeté", 2, {Eleve0, Eleve2}, false, {2}, 2, {"LireArticle ELEVE : Ident = 0"}, {"ArticleRejete 0"}},
      {"doublon refusé", 2, {Eleve2, Eleve2}, false, {2}, 2, {"LireArticle ELEVE : Erreur de création"},
       {"ArticleRejete 2"}},
      {"compteur relevé sans avertissement", 45, {Eleve50}, false, {50}, 50, {}, {}},
      {"compteur relevé avec avertissement", 45, {Eleve50}, true, {50}, 50,
       {"LireArticle ELEVE : Désynchronisation compteur ident"}, {}},
      {"référence inconnue gardée", 9, {Eleve9}, false, {9}, 9,
       {"Article inexistant CLASSE (TTableClasseEssai) - IDENT = 99"}, {}},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    Eleves->CreerXi();
    Eleves->Appels.clear();
    Eleves->Controle = c.Controle;
    std::string Corps = Entete(c.DernierIdent, static_cast<Integer>(c.Articles.size()));
    for (const char* a : c.Articles) Corps += Octets(a);
    IPtr<IResultat> R = Lire(*Eleves, Corps);
    EXPECT_EQ(Idents(*Eleves), c.IdentsLus);
    EXPECT_EQ(Eleves->GetCompteurIdent(), c.Compteur);
    EXPECT_EQ(Feuilles(R.get()), c.Erreurs);
    if (R) {
      EXPECT_EQ(R->GetMessage(), "LireDonnee ELEVE : Erreur chargement");
    }
    std::vector<std::string> Rejets;
    for (const auto& a : Eleves->Appels)
      if (a.rfind("ArticleRejete", 0) == 0) Rejets.push_back(a);
    EXPECT_EQ(Rejets, c.Rejets);
  }
}

TEST_F(NetXiTest, LectureConvertitLesChampsEtLesReferences) {
  IPtr<IResultat> R = Lire(*Eleves, Entete(9, 2) + Octets(Eleve2) + Octets(Eleve9));
  TypeEleveEssai E = EleveDIdent(*Eleves, 2);
  EXPECT_EQ(E.NumeroClasse, 1u);  // Ident 101 is article 1 of CLASSE
  EXPECT_EQ(E.Age, 12);
  EXPECT_EQ(E.Nom.GetValeur(), "AB");
  // The unknown class is left as 0; the error says where it comes from.
  EXPECT_EQ(EleveDIdent(*Eleves, 9).NumeroClasse, 0u);
  ASSERT_TRUE(R);
  IResultat* Niveau = R.get();
  for (const char* Message :
       {"LireDonnee ELEVE : Erreur chargement", "LireArticle ELEVE : Erreur de convertion",
        "Erreur conversion déserialisation ELEVE (TTableEleveEssai)",
        "Article inexistant CLASSE (TTableClasseEssai) - IDENT = 99"}) {
    ASSERT_TRUE(Niveau);
    EXPECT_EQ(Niveau->GetMessage(), Message);
    Niveau = Niveau->NombreResultats() ? Niveau->GetResultats()[0].get() : nullptr;
  }
}

TEST_F(NetXiTest, LectureInterrompueParUnDefautDeCadrage) {
  const std::string SansCanari = "02000000 65000000 0C00 0200 4100 4200 00000000";
  struct Cas {
    const char* Nom;
    std::string Octets;
    std::string Message;
  };
  const std::vector<Cas> Cases = {
      {"canari faux", Entete(2, 1) + Octets("41725468 02000000 65000000 0C00 0200 4100 4200"),
       "ELEVE - Canary article non vérifié (décalage ?)"},
      {"canari absent (décalage)", Entete(2, 1) + Octets(SansCanari),
       "ELEVE - Canary article non vérifié (décalage ?)"},
      {"nombre annoncé au-delà des octets", Entete(2, 1000000) + Octets(Eleve2),
       "ELEVE : 1000000 articles annoncés, plus que les données disponibles"},
      {"dernier article tronqué", Entete(7, 2) + Octets(Eleve2) + Octets(Eleve7).substr(0, 10),
       "ELEVE : 2 articles annoncés, plus que les données disponibles"},
      {"nombre négatif", Entete(2, -1) + Octets(Eleve2),
       "ELEVE : -1 articles annoncés, plus que les données disponibles"},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    Eleves->CreerXi();
    try {
      Lire(*Eleves, c.Octets);
      ADD_FAILURE() << "pas d'exception";
    } catch (EExceptionLectureFichier& e) {
      EXPECT_EQ(e.Message, c.Message);
    }
    // Refused before anything was taken in: no article, no storage.
    EXPECT_EQ(XEleves.Table()->NombreArticles(), 0u);
    EXPECT_EQ(XEleves.Table()->Capacite(), 0u);
  }
}

TEST_F(NetXiTest, ToutCorpsTronqueEstRefuseSansRienPrendre) {
  const std::string Complet = Entete(50, 3) + Octets(Eleve2) + Octets(Eleve7) + Octets(Eleve50);
  for (std::size_t k = 8; k < Complet.size(); ++k) {
    SCOPED_TRACE(k);
    Eleves->CreerXi();
    EXPECT_THROW(Lire(*Eleves, Complet.substr(0, k)), EExceptionLectureFichier);
    EXPECT_EQ(Eleves->NombreArticles(), 0);
  }
  Eleves->CreerXi();
  EXPECT_EQ(Lire(*Eleves, Complet), nullptr);
  EXPECT_EQ(Eleves->NombreArticles(), 3);
}

TEST_F(NetXiTest, EcritureDuCorpsOctetParOctet) {
  const Cardinal E1 = CreerEleve(1, 12, "AB");
  CreerEleve(2, 13, "C");
  CreerEleve(0, 14, "");
  ASSERT_EQ(Eleves->SupprimerArticle(E1), nullptr);
  // Takes the freed number 1 with Ident 4: creation order is no longer
  // Ident order, and the body follows key 1.
  EXPECT_EQ(CreerEleve(1, 15, "D"), 1u);
  const std::string Attendu = Hex(Entete(4, 3) + Octets("41725469 02000000 66000000 0D00 0100 4300 0000"
                                                        "41725469 03000000 00000000 0E00 0000 0000 0000"
                                                        "41725469 04000000 65000000 0F00 0100 4400 0000"));
  const std::string Ecrit = Serialiser(*Eleves);
  EXPECT_EQ(Hex(Ecrit), Attendu);

  // Read back into another table of the same base: the same articles.
  Xi<TypeEleveEssai> XCopie;
  Possede<TTableEleveEssai> Copie(Creer<TTableEleveEssai>(&Base, "base.grd", "ELEVE", &XCopie, Classes.get(), true));
  Copie->CreerXi();
  EXPECT_EQ(Lire(*Copie, Ecrit), nullptr);
  EXPECT_EQ(Idents(*Copie), (std::vector<Cardinal>{2, 3, 4}));
  EXPECT_EQ(Copie->GetCompteurIdent(), 4u);
  TypeEleveEssai E = EleveDIdent(*Copie, 4);
  EXPECT_EQ(E.NumeroClasse, 1u);
  EXPECT_EQ(E.Age, 15);
  EXPECT_EQ(E.Nom.GetValeur(), "D");
}

TEST_F(NetXiTest, ArticleInconvertibleEcritCommeCaseVide) {
  CreerEleve(1, 12, "AB");
  CreerEleve(2, 13, "C");
  Eleves->Inconvertibles = {2};
  Eleves->SetNombreArticlesEntete(2);
  IPtr<IResultat> R;
  const std::string Ecrit = Ecrire(*Eleves, R);
  EXPECT_EQ(Hex(Ecrit), Hex(Entete(2, 2) + Octets("41725469 01000000 65000000 0C00 0200 4100 4200") + Octets(Vide)));
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Erreur écriture données de la table ELEVE");
  EXPECT_EQ(Feuilles(R.get()), (std::vector<std::string>{"Elève inconvertible"}));
}

TEST_F(NetXiTest, CorpsPlusCourtQueLEnteteLeve) {
  for (int i = 0; i < 9; ++i) CreerEleve(0, static_cast<Word>(i), "");
  XiAllerANumero(XEleves, 5);
  Eleves->SetNombreArticlesEntete(10);
  IPtr<IResultat> R;
  EXPECT_THROW(Ecrire(*Eleves, R), EExceptionEcritureFichier);
  EXPECT_EQ(XiNumeroCourant(XEleves), 5u);  // the cursor is given back
}

TEST_F(NetXiTest, EnvoiPartielDansLOrdreDeLaListe) {
  for (int i = 0; i < 7; ++i) CreerEleve(0, static_cast<Word>(i), "");
  Eleves->SetEnvoiPartiel(true);
  EXPECT_TRUE(Eleves->AjouterEnvoiPartiel(7));
  EXPECT_TRUE(Eleves->AjouterEnvoiPartiel(3));
  EXPECT_FALSE(Eleves->AjouterEnvoiPartiel(7));
  EXPECT_TRUE(Eleves->AjouterEnvoiPartiel(99));  // no such article: neither counted nor written
  EXPECT_TRUE(Eleves->DansEnvoiPartiel(3));
  EXPECT_EQ(Eleves->NombreEnvoiPartiel(), 3);
  EXPECT_EQ(Eleves->ElementEnvoiPartiel(1), 3u);
  const std::string Ecrit = Serialiser(*Eleves);
  ASSERT_EQ(Ecrit.size(), 8u + 2 * 20);
  EXPECT_EQ(Hex(Ecrit.substr(0, 8)), Hex(Entete(7, 2)));
  EXPECT_EQ(Hex(Ecrit.substr(12, 4)), "07000000");
  EXPECT_EQ(Hex(Ecrit.substr(32, 4)), "03000000");
  Eleves->SetEnvoiPartiel(false);
  EXPECT_FALSE(Eleves->AjouterEnvoiPartiel(1));
  EXPECT_EQ(Serialiser(*Eleves).size(), 8u + 7 * 20);
}

TEST_F(NetXiTest, CompteurIdentEtCreationsRefusees) {
  Classes->SetCompteurIdent(40);
  Cardinal n = 0;
  ASSERT_EQ(CreerClasse(5, &n), nullptr);
  Cardinal Ident = 0;
  Classes->IdentDeNumero(n, Ident);
  EXPECT_EQ(Ident, 41u);
  const Integer Sessions = Base.SessionsDebutees;

  // Code 5 again: refused by the unique key 2, no Ident consumed.
  IPtr<IResultat> Refus = CreerClasse(5, &n);
  ASSERT_TRUE(Refus);
  auto* r = dynamic_cast<TResultatBaseCreationImpossible*>(Refus.get());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetNumeroCle(), 2);
  EXPECT_TRUE(r->EstAnnulation());
  EXPECT_EQ(r->GetTable(), Classes.get());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(Classes->GetCompteurIdent(), 41u);
  EXPECT_EQ(Base.SessionsDebutees, Sessions);

  ASSERT_EQ(CreerClasse(6, &n), nullptr);
  Classes->IdentDeNumero(n, Ident);
  EXPECT_EQ(Ident, 42u);
  EXPECT_EQ(Base.SessionsDebutees, Sessions + 1);
  EXPECT_EQ(Classes->Appels, (std::vector<std::string>{"AvantModification 0 0", "ApresModification 0 4",
                                                        "AvantModification 0 0", "AvantModification 0 0",
                                                        "ApresModification 0 5"}));
}

TEST_F(NetXiTest, ModificationsEtSuppressionsRefusees) {
  struct Cas {
    const char* Nom;
    TypeGenreModif Genre;
    Cardinal Numero;
    Cardinal Code;
    TClass Classe;  // nullptr: accepted
    Integer NumeroCle;
  };
  const std::vector<Cas> Cases = {
      {"code d'une autre classe", GM_Modification, 2, 10, TResultatBaseModificationImpossible::ClasseStatique(), 2},
      {"article absent", GM_Modification, 9, 70, TResultatBaseModificationImpossible::ClasseStatique(), -1},
      {"son propre code", GM_Modification, 2, 20, nullptr, 0},
      {"suppression d'un absent", GM_Suppression, 9, 0, TResultatBaseSuppressionImpossible::ClasseStatique(), 0},
      {"suppression", GM_Suppression, 3, 0, nullptr, 0},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    Classes->Appels.clear();
    const Integer Sessions = Base.SessionsDebutees;
    IPtr<IResultat> R;
    if (c.Genre == GM_Modification) {
      TypeClasseEssai C;
      Classes->ChargerArticle(c.Numero, &C);
      C.Code = c.Code;
      R = Classes->ModifierArticle(c.Numero, &C);
    } else {
      R = Classes->SupprimerArticle(c.Numero);
    }
    if (!c.Classe) {
      EXPECT_EQ(R, nullptr);
      EXPECT_EQ(Base.SessionsDebutees, Sessions + 1);
      EXPECT_EQ(Classes->Appels.back(), "ApresModification " + std::to_string(c.Genre) + " " +
                                            std::to_string(c.Numero));
      continue;
    }
    ASSERT_TRUE(R);
    EXPECT_EQ(static_cast<TObject*>(dynamic_cast<TResultat*>(R.get()))->ClassType(), c.Classe);
    if (auto* i = dynamic_cast<TResultatBaseInfosIndex*>(R.get())) {
      EXPECT_EQ(i->GetNumeroCle(), c.NumeroCle);
    }
    EXPECT_EQ(Base.SessionsDebutees, Sessions);
    EXPECT_EQ(Classes->Appels.size(), 1u);  // AvantModification only
  }
}

TEST_F(NetXiTest, IdentsVerifies) {
  Classes->ParDefaut = {102};
  const TypeOptionsAccesArticle Aucune = 0, Zero = OptionsAccesDe(OAA_AccepteArticleZero),
                                Refus = OptionsAccesDe(OAA_RefusArticleParDefaut);
  struct Cas {
    const char* Nom;
    bool DepuisNumero;  // IdentDeNumeroVerifie, else NumeroDIdentVerifie
    Cardinal Valeur;
    TypeOptionsAccesArticle Options;
    Cardinal Attendu;
    TClass Leve;
  };
  const TClass Inexistant = TResultatBaseArticleInexistant::ClasseStatique();
  const TClass ParDefaut = TResultatBaseArticleParDefaut::ClasseStatique();
  const std::vector<Cas> Cases = {
      {"numéro 0 accepté", true, 0, Zero, 0, nullptr},
      {"numéro 0 refusé", true, 0, Aucune, 0, Inexistant},
      {"numéro absent", true, 9, Zero, 0, Inexistant},
      {"numéro", true, 1, Aucune, 101, nullptr},
      {"article par défaut refusé", true, 2, Refus, 0, ParDefaut},
      {"article par défaut admis", true, 2, Aucune, 102, nullptr},
      {"Ident 0 accepté", false, 0, Zero, 0, nullptr},
      {"Ident 0 refusé", false, 0, Aucune, 0, Inexistant},
      {"Ident absent", false, 999, Zero, 0, Inexistant},
      {"Ident", false, 103, Refus, 3, nullptr},
      {"Ident par défaut refusé", false, 102, Refus, 0, ParDefaut},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    try {
      const Cardinal v = c.DepuisNumero ? Classes->IdentDeNumeroVerifie(c.Valeur, c.Options)
                                        : Classes->NumeroDIdentVerifie(c.Valeur, c.Options);
      EXPECT_EQ(c.Leve, nullptr);
      EXPECT_EQ(v, c.Attendu);
    } catch (EResultat& e) {
      ASSERT_NE(c.Leve, nullptr);
      auto* r = dynamic_cast<TResultatBaseOperationTable*>(e.GetResultat());
      ASSERT_TRUE(r);
      EXPECT_EQ(r->ClassType(), c.Leve);
      EXPECT_EQ(r->GetTable(), Classes.get());
    }
  }
}

TEST_F(NetXiTest, ConversionsDeReferences) {
  struct Cas {
    const char* Nom;
    bool Lecture;  // NumeroDIdentLu, else IdentPourEcriture
    Cardinal Valeur;
    bool ZeroInterdit;
    Cardinal Defaut;
    bool AvecDefaut;
    Cardinal Attendu;
    std::vector<std::string> Erreur;  // heading, then the error
  };
  const std::vector<Cas> Cases = {
      {"Ident 0 silencieux", true, 0, false, 0, false, 0, {}},
      {"Ident connu", true, 102, false, 0, false, 2, {}},
      {"Ident inconnu", true, 99, true, 0, false, 0,
       {"Erreur conversion déserialisation ELEVE (TTableEleveEssai)",
        "Article inexistant CLASSE (TTableClasseEssai) - IDENT = 99"}},
      {"Ident inconnu, défaut", true, 99, false, 7, true, 7, {}},
      {"Ident 0 interdit, défaut", true, 0, true, 7, true, 7, {}},
      {"Ident 0 interdit", true, 0, true, 0, false, 0,
       {"Erreur conversion déserialisation ELEVE (TTableEleveEssai)",
        "Article inexistant CLASSE (TTableClasseEssai) - IDENT = 0"}},
      {"numéro 0 silencieux", false, 0, false, 0, false, 0, {}},
      {"numéro connu", false, 3, false, 0, false, 103, {}},
      {"numéro inconnu", false, 9, false, 0, false, 0,
       {"Erreur conversion sérialisation ELEVE", "Article inexistant CLASSE (TTableClasseEssai) - Numero = 9"}},
      {"numéro inconnu, défaut", false, 9, false, 5, true, 5, {}},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    IPtr<IResultat> R;
    const Cardinal v =
        c.Lecture ? Classes->NumeroDIdentLu(c.Valeur, c.ZeroInterdit, c.Defaut, c.AvecDefaut, R, *Eleves)
                  : Classes->IdentPourEcriture(c.Valeur, c.ZeroInterdit, c.Defaut, c.AvecDefaut, R, *Eleves);
    EXPECT_EQ(v, c.Attendu);
    std::vector<std::string> Erreur;
    if (R) Erreur = {R->GetMessage(), Feuilles(R.get()).at(0)};
    EXPECT_EQ(Erreur, c.Erreur);
  }
}

TEST_F(NetXiTest, TraductionsDIdentsEtDeNumeros) {
  XiAllerANumero(XClasses, 2);
  Cardinal n = 0;
  EXPECT_TRUE(Classes->NumeroDIdent(103, n));
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(XiNumeroCourant(XClasses), 2u);  // the cursor did not move
  EXPECT_FALSE(Classes->NumeroDIdent(104, n));
  EXPECT_EQ(n, 0u);

  TCardinalDynArray R;
  EXPECT_FALSE(Classes->NumerosDIdentsTableau({103, 999, 101}, R));
  EXPECT_EQ(R, (TCardinalDynArray{3, 1}));
  EXPECT_TRUE(Classes->IdentsDeNumerosTableau({2, 1}, R));
  EXPECT_EQ(R, (TCardinalDynArray{102, 101}));

  TypeTableauIndices Entree, Sortie;
  InitialiserTableauIndices(Entree);
  InitialiserTableauIndices(Sortie);
  for (Cardinal v : {103u, 5u, 101u}) AjouterIndiceEnFin(v, Entree);
  AjouterIndiceEnFin(77, Sortie);  // emptied first
  Classes->NumerosDIdents(Entree, Sortie);
  EXPECT_EQ(TCardinalDynArray(Sortie.Elements, Sortie.Elements + Sortie.NombreElements), (TCardinalDynArray{3, 1}));
  LibererTableauIndices(Entree);
  LibererTableauIndices(Sortie);

  Possede<TArrayOfNumero> Liste(Classes->ListeNumeros());
  TCardinalDynArray Numeros;
  Liste->VersTableau(Numeros);
  EXPECT_EQ(Numeros, (TCardinalDynArray{1, 2, 3}));
  TArrayOfNumero* Traduits = nullptr;
  EXPECT_TRUE(Classes->IdentsDeNumerosListe(*Liste, Traduits));
  Possede<TArrayOfNumero> GardeTraduits(Traduits);
  Traduits->VersTableau(Numeros);
  EXPECT_EQ(Numeros, (TCardinalDynArray{101, 102, 103}));

  EXPECT_TRUE(Classes->AllerAIdent(102));
  EXPECT_EQ(XiNumeroCourant(XClasses), 2u);
  EXPECT_FALSE(Classes->AllerAIdent(150));
}

TEST_F(NetXiTest, ModificationsRejouees) {
  // Stored records of replayed changes.
  const std::string Eleve8 = Octets("08000000 66000000 1E00 0000 0000 0000");         // class 102, 30
  const std::string Eleve2Age40 = Octets("02000000 65000000 2800 0200 4100 4200");    // Ident 2, 40
  const std::string Eleve2Doublon = Octets("02000000 00000000 0100 0000 0000 0000");  // Ident 2 again
  const std::string Eleve9Orphelin = Octets("09000000 E7030000 0100 0000 0000 0000"); // class 999
  const std::string Eleve0 = Octets("00000000 66000000 1E00 0000 0000 0000");         // Ident 0
  struct Cas {
    const char* Nom;
    TypeGenreModif Genre;
    Cardinal Ident;
    std::string Stocke;
    bool EnLecture;
    std::vector<std::string> Erreurs;
    std::vector<std::string> Appels;
    std::vector<Cardinal> Idents;
    Cardinal Compteur;
  };
  const std::vector<Cas> Cases = {
      {"création publiée", GM_Creation, 0, Eleve8, false, {},
       {"AvantCommande 0 0", "AvantModification 0 0", "ApresModification 0 3", "ApresCommande 0 3"}, {1, 2, 8}, 8},
      {"création à la lecture du journal", GM_Creation, 0, Eleve8, true, {}, {"ApresLectureArticle 3"},
       {1, 2, 8}, 8},
      {"modification", GM_Modification, 2, Eleve2Age40, false, {},
       {"AvantCommande 1 2", "AvantModification 1 2", "ApresModification 1 2", "ApresCommande 1 2"}, {1, 2}, 2},
      {"suppression", GM_Suppression, 1, {}, false, {},
       {"AvantCommande 2 1", "AvantModification 2 1", "ApresModification 2 0", "ApresCommande 2 1"}, {2}, 2},
      {"suppression à la lecture du journal", GM_Suppression, 1, {}, true, {}, {"ArticleRejete 1"}, {2}, 2},
      {"suppression d'un absent", GM_Suppression, 77, {}, false, {}, {}, {1, 2}, 2},
      {"modification d'un absent", GM_Modification, 77, Eleve2Age40, false, {}, {}, {1, 2}, 2},
      {"création en double", GM_Creation, 0, Eleve2Doublon, false,
       {"Impossible de créer un article (ELEVE) - Erreur = 2"},
       {"AvantCommande 0 0", "AvantModification 0 0", "ArticleRejete 2"}, {1, 2}, 2},
      // A record that the reader would refuse, or that re-identifies the
      // article, changes nothing.
      {"création d'Ident 0", GM_Creation, 0, Eleve0, false, {"Impossible de créer un article (ELEVE) - Ident = 0"},
       {"AvantCommande 0 0", "AvantModification 0 0", "ArticleRejete 0"}, {1, 2}, 2},
      {"modification vers un autre Ident", GM_Modification, 2, Eleve8, false,
       {"Impossible de modifier unarticle (ELEVE) - Ident 2 devenu 8"},
       {"AvantCommande 1 2", "AvantModification 1 2"}, {1, 2}, 2},
      {"référence inconnue: créé, sans fin de commande", GM_Creation, 0, Eleve9Orphelin, false,
       {"Article inexistant CLASSE (TTableClasseEssai) - IDENT = 999"},
       {"AvantCommande 0 0", "AvantModification 0 0", "ApresModification 0 3"}, {1, 2, 9}, 9},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    Eleves->CreerXi();
    CreerEleve(1, 12, "AB");
    CreerEleve(2, 13, "C");
    Eleves->Appels.clear();
    Base.Etats = 0;
    if (c.EnLecture) Base.AjouterEtat(ebEnLecture);
    IPtr<IResultat> R = Eleves->AppliquerModification(c.Stocke.data(), c.Genre, c.Ident);
    EXPECT_EQ(Feuilles(R.get()), c.Erreurs);
    EXPECT_EQ(Eleves->Appels, c.Appels);
    EXPECT_EQ(Idents(*Eleves), c.Idents);
    EXPECT_EQ(Eleves->GetCompteurIdent(), c.Compteur);
  }
  EXPECT_EQ(EleveDIdent(*Eleves, 9).NumeroClasse, 0u);
  Base.Etats = 0;
  Eleves->CreerXi();
  CreerEleve(1, 12, "AB");
  CreerEleve(2, 13, "C");
  ASSERT_EQ(Eleves->AppliquerModification(Eleve2Age40.data(), GM_Modification, 2), nullptr);
  EXPECT_EQ(EleveDIdent(*Eleves, 2).Age, 40);
}

TEST_F(NetXiTest, Instantanes) {
  CreerEleve(1, 12, "AB");
  CreerEleve(2, 13, "C");
  Possede<TInfoCustomNetTable> Infos(Eleves->CreerInfos());
  Eleves->SauverInfos(Infos.get());
  EXPECT_EQ(Eleves->DebuterInstantane(), 0);
  CreerEleve(3, 14, "D");
  Eleves->SupprimerArticle(1);
  EXPECT_EQ(Idents(*Eleves), (std::vector<Cardinal>{2, 3}));

  // Kept: restored twice, the same content each time; the handle variable
  // is what the table reads.
  for (int Fois = 0; Fois < 2; ++Fois) {
    Eleves->RestaurerInstantane(true);
    EXPECT_EQ(Idents(*Eleves), (std::vector<Cardinal>{1, 2}));
    EXPECT_EQ(Eleves->Xi(), XEleves);
    Eleves->SupprimerArticle(2);
  }
  Eleves->RestaurerInfos(Infos.get());
  EXPECT_EQ(Eleves->GetCompteurIdent(), 2u);

  // Not kept: the snapshot becomes the store and is gone.
  Eleves->RestaurerInstantane(false);
  EXPECT_EQ(Idents(*Eleves), (std::vector<Cardinal>{1, 2}));
  Eleves->SupprimerArticle(1);
  Eleves->RestaurerInstantane(true);  // no snapshot: nothing changes
  EXPECT_EQ(Idents(*Eleves), (std::vector<Cardinal>{2}));

  Eleves->LibererXi();
  EXPECT_FALSE(XEleves);
  EXPECT_EQ(Eleves->GetCompteurIdent(), 0u);
  EXPECT_EQ(Eleves->NombreArticles(), 0);
}

TEST_F(NetXiTest, ClasseDeLectureEtConstructeurVirtuel) {
  TClass C = Eleves->ClasseLecture(&Base, TypeVersion{});
  ASSERT_EQ(C, TTableEleveEssai::ClasseStatique());
  Xi<TypeEleveEssai> XAutre;
  Possede<TNetXi> Autre(static_cast<const TClasseNetXi*>(C)->Create(&Base, "base.grd", "ELEVE2", &XAutre));
  ASSERT_TRUE(Autre);
  EXPECT_EQ(Autre->GetNom(), "ELEVE2");
  EXPECT_EQ(Autre->GetAdresseXi(), &XAutre);
  EXPECT_EQ(Autre->GetCompteurIdent(), 0u);
}

// A destination that refuses the articles of some numbers.
class TTableFusionEssai : public TTableClasseEssai {
 public:
  using TTableClasseEssai::TTableClasseEssai;
  Integer FusionnerArticle(TCustomNetTable* Source, Cardinal Numero) override {
    Vus.push_back(Numero);
    if (Numero == 2) static_cast<TNetXi*>(Source)->SupprimerArticle(Numero);  // the source loses it
    return Numero == 1 ? 0 : 7;
  }
  std::vector<Cardinal> Vus;
};

TEST_F(NetXiTest, FusionArticleParArticle) {
  Xi<TypeClasseEssai> XDestination;
  Possede<TTableFusionEssai> Destination(Creer<TTableFusionEssai>(&Base, "base.grd", "CLASSE", &XDestination));
  Possede<TOrdreFusion> Ordre(Creer<TOrdreFusion>(Byte{1}, Destination.get()));
  XiAllerANumero(XClasses, 3);
  Classes->SetCleFusion(2);  // codes 10, 20, 30: articles 1, 2, 3
  IPtr<IResultat> R = Classes->TraiterCommandeFusion(*Ordre);
  EXPECT_EQ(Destination->Vus, (std::vector<Cardinal>{1, 2, 3}));
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Erreur pendant la fusion");
  EXPECT_EQ(Feuilles(R.get()), (std::vector<std::string>{"Erreur = 7", "Erreur = 7"}));
  EXPECT_EQ(XiNumeroCourant(XClasses), 3u);  // the cursor is given back
}

}  // namespace
}  // namespace grd
