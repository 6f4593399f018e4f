// Data items and fixed-record tables: attachment to the base's file, the
// framed serialisation that reports every failing step in one exception,
// the partial-send switch, the merge-kind filter, default articles after
// reading, and the bounded copy of a raw modification record.
#include "engine/NetDonnee.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

// A table whose steps and hooks record their calls and can be told to fail.
class TTableEssai : public TCustomNetTable {
  GRD_CLASSE_EN_LIGNE(TTableEssai, TCustomNetTable)
 public:
  TTableEssai(IPortBase* Base, Integer Taille) : TCustomNetTable(Base, "base.grd", "CLASSE"), TailleVoulue(Taille) {}

  void DefinirFormatArticle(TypeFormatArticle& Description) override {
    Appels.push_back("DefinirFormatArticle");
    DefinirTailleArticleStocke(Description, TailleVoulue);
  }
  void Initialiser() override {
    // Runs once the format is known.
    Appels.push_back("Initialiser:" + std::to_string(TailleArticleStocke()));
  }

  IPtr<IResultat> EcrireEntete(IFormatter&) override { return Etape("EcrireEntete", EchecEntete); }
  void EcrireDonnee(IFormatter&, IPtr<IResultat>& R) override { R = Etape("EcrireDonnee", EchecCorps); }
  IPtr<IResultat> LireEntete(IFormatter&) override { return Etape("LireEntete", EchecEntete); }
  void LireDonnee(IFormatter&, IPtr<IResultat>& R) override { R = Etape("LireDonnee", EchecCorps); }
  IPtr<IResultat> AvantEcriture() override {
    TCustomNetTable::AvantEcriture();
    return Etape("AvantEcriture", false);
  }
  IPtr<IResultat> ApresEcriture() override {
    TCustomNetTable::ApresEcriture();
    return Etape("ApresEcriture", false);
  }
  IPtr<IResultat> AvantLecture() override {
    TCustomNetTable::AvantLecture();
    return Etape("AvantLecture", false);
  }

  void DebutEnvoiPartiel() override { Appels.push_back("DebutEnvoiPartiel"); }
  void FinEnvoiPartiel() override { Appels.push_back("FinEnvoiPartiel"); }
  void CreerArticlesParDefaut() override { Appels.push_back("CreerArticlesParDefaut"); }
  IPtr<IResultat> FusionnerGenreZero(TOrdreFusion& O) override {
    Appels.push_back("FusionnerGenreZero");
    return TCustomNetTable::FusionnerGenreZero(O);
  }
  IPtr<IResultat> Fusionner(TOrdreFusion& O) override {
    Appels.push_back("Fusionner");
    return TCustomNetTable::Fusionner(O);
  }

  Integer NombreArticles() override { return 0; }
  IPtr<IResultat> ConvertirArticleLu(const void*, void*, TypeGenreModif) override { return nullptr; }
  IPtr<IResultat> ConvertirArticleAEcrire(const void*, void*, Cardinal, Byte) override { return nullptr; }
  bool IdentDeNumero(Cardinal, Cardinal& Ident) override { return Ident = 0, false; }
  bool NumeroDIdent(Cardinal, Cardinal& Numero) override { return Numero = 0, false; }
  void NumerosDIdents(const TypeTableauIndices&, TypeTableauIndices&) override {}
  void IdentsDeNumeros(const TypeTableauIndices&, TypeTableauIndices&) override {}
  Cardinal IdentDeNumeroVerifie(Cardinal, TypeOptionsAccesArticle) override { return 0; }
  Cardinal NumeroDIdentVerifie(Cardinal, TypeOptionsAccesArticle) override { return 0; }
  Integer CreerXi() override { return 0; }
  Integer LibererXi() override { return 0; }

  std::vector<std::string> Appels;
  bool EchecEntete = false, EchecCorps = false;

 private:
  IPtr<IResultat> Etape(const std::string& Nom, bool Echec) {
    Appels.push_back(Nom);
    return Echec ? IPtr<IResultat>(Creer<TErreur>(Nom + " en échec")) : nullptr;
  }
  Integer TailleVoulue;
};

// Records the events it receives and the object they carry.
class TAbonneEssai : public TObjetAbonne {
  GRD_CLASSE_EN_LIGNE(TAbonneEssai, TObjetAbonne)
 public:
  TAbonneEssai() : TObjetAbonne(nullptr, false) {}
  bool Recevoir(TObjetAbonnant*, TypeEventId EventId, TObjetInterfacable* Info) override {
    Recus.push_back({EventId, Info});
    return true;
  }
  std::vector<std::pair<TypeEventId, TObjetInterfacable*>> Recus;
};

class NetDonnee : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleResultat();
    InitialiserModuleResultatsBase();
    InitialiserModuleNetDonnee();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }

  Possede<TTableEssai> Table(Integer Taille = 16) { return Possede<TTableEssai>(Creer<TTableEssai>(&Base, Taille)); }

  TPortBaseFactice Base;
  IPtr<IFormatter> Formatter{
      Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(std::string()), true)};
};

TEST_F(NetDonnee, ConstructionAttacheAuFichierEtDestructionDetache) {
  auto t = Table(24);
  TTableEssai* Adresse = t.get();
  TPortFichierFactice* f = Base.Fichier("BASE.GRD");  // names compare ignoring case
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(t->GetFichier(), f);
  EXPECT_EQ(f->Attachees, (std::vector<TCustomNetDonnee*>{Adresse}));
  // The format is defined before Initialiser, and the buffer follows it.
  EXPECT_EQ(t->Appels, (std::vector<std::string>{"DefinirFormatArticle", "Initialiser:24"}));
  EXPECT_EQ(t->TailleArticleStocke(), 24);
  EXPECT_EQ(t->GetFormatArticle().Brut, 1);
  EXPECT_EQ(t->GetFormatArticle().Canari, 0);
  EXPECT_EQ(t->GetGenresFusionAcceptes(), (1u << 1) | (1u << 3));
  for (Cardinal n : t->GetVersion().Numeros) EXPECT_EQ(n, 0u);
  t->DefinirVersion(11, 0, 1, 7);
  EXPECT_EQ(t->GetVersion().Numeros[3], 7u);
  // The item answers its checker holder, freed with it.
  IPtr<IVerifiable> v;
  EXPECT_TRUE(Supports<IVerifiable>(t->InterfaceDeBase(), v));
  v = nullptr;
  t.reset();
  EXPECT_EQ(f->Detachees, (std::vector<TCustomNetDonnee*>{Adresse}));
}

TEST_F(NetDonnee, ToutesLesErreursDUneDonneeDansUneSeuleException) {
  struct Cas {
    bool EchecEntete, EchecCorps;
    std::vector<std::string> SousErreurs;
  } Table_[] = {
      {false, false, {}},
      {true, false, {"EcrireEntete en échec"}},
      {true, true, {"EcrireEntete en échec", "EcrireDonnee en échec"}},
  };
  for (const Cas& c : Table_) {
    auto t = Table();
    t->EchecEntete = c.EchecEntete;
    t->EchecCorps = c.EchecCorps;
    t->Appels.clear();
    std::vector<std::string> Messages;
    bool Levee = false;
    try {
      t->Serialiser(*Formatter, nullptr);
    } catch (const EExceptionSerializationNetDonnee& e) {
      Levee = true;
      ASSERT_NE(e.GetResultat(), nullptr);
      EXPECT_EQ(e.GetResultat()->GetMessage(), "Erreur de sérialisation NetDonnee CLASSE");
      for (auto& r : e.GetResultat()->GetResultats()) Messages.push_back(r->GetMessage());
    }
    EXPECT_EQ(Levee, !c.SousErreurs.empty());
    EXPECT_EQ(Messages, c.SousErreurs);
    // Every step runs, in order, whatever failed before it.
    EXPECT_EQ(t->Appels, (std::vector<std::string>{"AvantEcriture", "EcrireEntete", "EcrireDonnee", "ApresEcriture"}));
  }
  // Reading: the same frame, with its own heading and exception.
  auto t = Table();
  t->EchecEntete = t->EchecCorps = true;
  t->Appels.clear();
  try {
    t->Deserialiser(*Formatter, nullptr);
    ADD_FAILURE() << "pas d'exception";
  } catch (const EExceptionDeserializationNetDonnee& e) {
    EXPECT_EQ(e.GetResultat()->GetMessage(), "Erreur de désérialisation NetDonnee CLASSE");
    EXPECT_EQ(e.GetResultat()->NombreResultats(), 2);
  }
  EXPECT_EQ(t->Appels, (std::vector<std::string>{"AvantLecture", "LireEntete", "LireDonnee", "CreerArticlesParDefaut"}));
}

TEST_F(NetDonnee, EvenementsDEcritureAuxAbonnes) {
  auto t = Table();
  Possede<TAbonneEssai> a(Creer<TAbonneEssai>());
  t->Abonner(a.get(), {EvtNetDonneeAvantEcriture(), EvtNetDonneeApresEcriture()});
  t->Serialiser(*Formatter, nullptr);
  ASSERT_EQ(a->Recus.size(), 2u);
  EXPECT_EQ(a->Recus[0].first, EvtNetDonneeAvantEcriture());
  EXPECT_EQ(a->Recus[1].first, EvtNetDonneeApresEcriture());
  EXPECT_EQ(a->Recus[0].second, static_cast<TObjetInterfacable*>(t.get()));
  t->Desabonner(a.get());
}

TEST_F(NetDonnee, EnvoiPartielBasculeUneSeuleFois) {
  auto t = Table();
  t->Appels.clear();
  IPtr<IEnvoiPartiel> e;
  ASSERT_TRUE(Supports<IEnvoiPartiel>(t->InterfaceDeBase(), e));
  e->SetEnvoiPartiel(true);
  e->SetEnvoiPartiel(true);
  EXPECT_TRUE(e->GetEnvoiPartiel());
  e->SetEnvoiPartiel(false);
  e->SetEnvoiPartiel(false);
  EXPECT_EQ(t->Appels, (std::vector<std::string>{"DebutEnvoiPartiel", "FinEnvoiPartiel"}));
}

TEST_F(NetDonnee, FiltreDesGenresDeFusion) {
  struct Cas {
    TypeGenresFusion Acceptes;
    Byte Genre;
    const char* Appel;  // null: ignored
  } Table_[] = {
      {(1u << 1) | (1u << 3), 2, nullptr},     {(1u << 1) | (1u << 3), 3, "Fusionner"},
      {(1u << 1) | (1u << 3), 1, "Fusionner"}, {(1u << 1) | (1u << 3), 0, nullptr},
      {0xFFFFFFFFu, 0, "FusionnerGenreZero"},  {0xFFFFFFFFu, 7, "Fusionner"},
      {0xFFFFFFFFu, 8, nullptr},               {0xFFFFFFFFu, 255, nullptr},
  };
  for (const Cas& c : Table_) {
    SCOPED_TRACE(testing::Message() << "genre " << int(c.Genre));
    auto t = Table();
    t->SetGenresFusionAcceptes(c.Acceptes);
    t->Appels.clear();
    Possede<TOrdreFusion> o(Creer<TOrdreFusion>(c.Genre, t.get()));
    IPtr<IResultat> Accumule(Creer<TErreur>("Erreur pendant la fusion"));
    o->Resultat = Accumule;
    IPtr<IResultat> r = t->TraiterCommandeFusion(*o);
    if (c.Appel) {
      EXPECT_EQ(t->Appels, (std::vector<std::string>{c.Appel}));
      EXPECT_EQ(r, Accumule);  // the order's accumulated result
    } else {
      EXPECT_TRUE(t->Appels.empty());
      EXPECT_FALSE(r);
    }
  }
}

TEST_F(NetDonnee, ArticlesParDefautApresLectureDeLaBasePrincipaleSeulement) {
  struct Cas {
    Integer Index;
    bool Flux;
    bool Attendu;
  } Table_[] = {{0, false, true}, {0, true, false}, {2, false, false}};
  for (const Cas& c : Table_) {
    Base.Index = c.Index;
    Base.Etats = 0;
    if (c.Flux) Base.AjouterEtat(ebLectureFlux);
    auto t = Table();
    t->Appels.clear();
    EXPECT_FALSE(t->ApresLecture());
    EXPECT_EQ(t->Appels.size(), c.Attendu ? 1u : 0u) << c.Index << c.Flux;
  }
}

TEST_F(NetDonnee, ChargerCommandeCopieBornee) {
  // The raw record: kind, table, article, then bytes 1, 2, 3 ... of article.
  auto Enregistrement = [](Byte Genre, std::size_t Longueur) {
    std::vector<Byte> r(Longueur, 0);
    if (Longueur) r[0] = Genre;
    for (std::size_t i = DebutArticleCommandeBrute; i < Longueur; ++i) r[i] = static_cast<Byte>(i - 11);
    return r;
  };
  struct Cas {
    const char* Titre;
    Integer Taille;         // stored size of the table
    Byte Genre;
    std::size_t Longueur;   // bytes received
    std::size_t Copies;     // bytes expected from the record
    bool Inchange;          // the buffer keeps its previous content
  } Table_[] = {
      {"enregistrement complet", 16, GM_Modification, TailleCommandeBrute, 16, false},
      {"article plus grand que l'enregistrement", 3000, GM_Creation, TailleCommandeBrute, 2048, false},
      {"enregistrement tronque", 16, GM_Creation, 20, 8, false},
      {"enregistrement plus long que prevu", 3000, GM_Creation, 4000, 2048, false},
      {"en-tete incomplet", 16, GM_Creation, 5, 0, false},
      {"suppression", 16, GM_Suppression, TailleCommandeBrute, 0, true},
      {"vide", 16, GM_Creation, 0, 0, true},
  };
  for (const Cas& c : Table_) {
    SCOPED_TRACE(c.Titre);
    auto t = Table(c.Taille);
    std::fill(t->ArticleStocke(), t->ArticleStocke() + c.Taille, Byte{0xEE});
    const std::vector<Byte> r = Enregistrement(c.Genre, c.Longueur);
    EXPECT_EQ(t->ChargerCommande(r), 0);
    for (Integer i = 0; i < c.Taille; ++i) {
      Byte Attendu = c.Inchange ? 0xEE : (static_cast<std::size_t>(i) < c.Copies ? static_cast<Byte>(i + 1) : 0);
      ASSERT_EQ(t->ArticleStocke()[i], Attendu) << "octet " << i;
    }
  }
}

// A section that tells when it is freed.
class TSectionEssai : public TObject {
 public:
  explicit TSectionEssai(bool& Liberee) : FLiberee(Liberee) {}
  ~TSectionEssai() override { FLiberee = true; }

 private:
  bool& FLiberee;
};

TEST_F(NetDonnee, DictionnaireParametresPossedeSesSections) {
  bool Premiere = false, Seconde = false;
  {
    Possede<TDictionnaireParametresBase> d(Creer<TDictionnaireParametresBase>());
    auto* a = new TSectionEssai(Premiere);
    d->Ajouter("TPS", a);
    d->Ajouter("TPS", a);  // the same section again changes nothing
    EXPECT_FALSE(Premiere);
    d->Ajouter("TPS", new TSectionEssai(Seconde));
    EXPECT_TRUE(Premiere);  // replaced, hence freed
    EXPECT_EQ(d->GetNombre(), 1);
  }
  EXPECT_TRUE(Seconde);  // freed with the dictionary
}

}  // namespace
}  // namespace grd
