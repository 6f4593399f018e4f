// The single-file base format: the exact bytes of a written file, reading
// it back, the structural errors with their texts, the journal of command
// blocks (append order, torn tail, trailing bytes), the in-place rewrite of
// the parameters and the choice of the reader by the first word.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/FormatFichierBase.h"
#include "engine/ResultatsBase.h"
#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
// A namespace of its own: the stand-in classes keep the names the file
// stores (TDonneeEssai), which other test files of the program also use.
namespace format_fichier_base_essai {

// ---- Bytes written by hand, little-endian

struct TOctets {
  std::string o;
  TOctets& Entier(Integer v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((static_cast<Cardinal>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  TOctets& Chaine(std::string_view s) {
    Entier(static_cast<Integer>(s.size()));
    o.append(s);
    return *this;
  }
  TOctets& Brut(std::string_view s) {
    o.append(s);
    return *this;
  }
  // Header of signature 0x0B50 for version 11.0.1.5, then the item count.
  TOctets& Entete(Integer NombreDonnees, Word Signature = 0x0B50) {
    o.push_back(static_cast<char>(Signature & 0xFF));
    o.push_back(static_cast<char>(Signature >> 8));
    o.push_back(1);
    o.push_back(0);
    std::string Nom(256, '\0');
    const std::string_view Gradalis = "Gradalis";
    for (std::size_t i = 0; i < Gradalis.size(); ++i) Nom[2 * i] = Gradalis[i];
    o += Nom;
    Entier(11).Entier(0).Entier(1).Entier(5);
    return Entier(NombreDonnees);
  }
  // A block: tag, then the fields, then the length and the body.
  TOctets& Parametres(std::string_view Corps) {
    return Chaine("PARAM").Entier(static_cast<Integer>(Corps.size())).Brut(Corps);
  }
  TOctets& Donnee(std::string_view Nom, std::string_view Classe, std::string_view Corps) {
    return Chaine("DATA").Chaine(Nom).Chaine(Classe).Entier(static_cast<Integer>(Corps.size())).Brut(Corps);
  }
};

std::string ChaineStockee(std::string_view s) { return TOctets().Chaine(s).o; }

// ---- A data item whose body is one string

class TDonneeEssai : public TCustomNetDonnee {
  GRD_CLASSE_EN_LIGNE(TDonneeEssai, TCustomNetDonnee)
 public:
  TDonneeEssai(std::string Nom, std::string LeContenu)
      : TCustomNetDonnee(nullptr, "base.grd", std::move(Nom)), Contenu(std::move(LeContenu)) {}

  IPtr<IResultat> LireEntete(IFormatter&) override { return nullptr; }
  void LireDonnee(IFormatter& F, IPtr<IResultat>& R) override {
    R = nullptr;
    F.LireString(Lu);
    // Reading more or less than was written.
    for (Integer i = 0; i < OctetsEnPlus; ++i) {
      Byte b = 0;
      F.LireByte(b);
    }
    if (OctetsEnMoins > 0) F.Flux()->Seek(-OctetsEnMoins, TOrigine::Courant);
    if (EchecLecture) R = IPtr<IResultat>(Creer<TErreur>("lecture refusée"));
  }
  IPtr<IResultat> EcrireEntete(IFormatter&) override { return nullptr; }
  void EcrireDonnee(IFormatter& F, IPtr<IResultat>& R) override {
    F.EcrireString(Contenu);
    R = EchecEcriture ? IPtr<IResultat>(Creer<TErreur>("écriture refusée")) : nullptr;
  }

  std::string Contenu;
  std::string Lu;
  Integer OctetsEnPlus = 0;
  Integer OctetsEnMoins = 0;
  bool EchecLecture = false;
  bool EchecEcriture = false;
};

// ---- The base and the file seen by the format

class TBaseEssaiFormatFichierBase : public IBaseFormatFichier {
 public:
  void LireVersionProgramme(TypeVersion& V) override {
    InitialiserVersion(V);
    V.Numeros[0] = 11, V.Numeros[1] = 0, V.Numeros[2] = 1, V.Numeros[3] = 5;
  }
  void DefinirVersion(const TypeVersion& V) override { VersionsDefinies.push_back(V); }
  bool EstDansEtat(TypeEtatBase Etat) override { return Etat == ebLectureFlux && LectureFlux; }
  Integer CreerXi() override { return ++CreationsXi, 0; }
  Integer NombreDonnees() override { return Nombre >= 0 ? Nombre : static_cast<Integer>(Ordre.size()); }
  TCustomNetDonnee* DonneeDeNom(std::string_view Nom) override {
    for (auto& d : Ordre)
      if (d->GetNom() == Nom) return d.get();
    return nullptr;
  }
  bool EstBaseCarnelis() override { return Carnelis; }

  TDonneeEssai& Ajouter(std::string Nom, std::string Contenu) {
    Ordre.emplace_back(Creer<TDonneeEssai>(std::move(Nom), std::move(Contenu)));
    return *Ordre.back();
  }

  std::vector<Possede<TDonneeEssai>> Ordre;
  std::vector<TypeVersion> VersionsDefinies;
  Integer Nombre = -1;  // the item count, when it must differ from the items held
  bool LectureFlux = false;
  bool Carnelis = false;
  Integer CreationsXi = 0;
};

class TFichierEssai : public INetFichier, public IFichierFormatBase {
 public:
  TFichierEssai() : Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Flux, false)) {}

  std::string Extension() override { return ".grd"; }
  IFormatter& FormatterFichier() override { return *Formatter; }

  std::string NomCompletFichier() override { return "/tmp/ecole.grd"; }
  IBaseFormatFichier* BaseFormat() override { return &Base; }
  bool AvecParametres() override { return true; }
  IPtr<IResultat> LireParametres(IFormatter& F) override {
    F.LireString(ParametresLus);
    return nullptr;
  }
  IPtr<IResultat> EcrireParametres(IFormatter& F) override {
    if (EchecParametres) throw Exception("paramètres impossibles");
    F.EcrireString(Parametres);
    return nullptr;
  }
  IPtr<IResultat> EcrireFichierComplet() override {
    ++EcrituresCompletes;
    return nullptr;
  }
  void Flush() override { ++Flushs; }

  // A new reader or writer of the registered class over the file's stream.
  TGrdFormatterGRDMonoFichier* NouveauFormatter() {
    auto* f = Creer<TGrdFormatterGRDMonoFichier>(TEncodage::Utf8, &Flux, this);
    Tenus.emplace_back(f);
    return f;
  }
  // A full write: header, parameters and every item; the errors answered.
  std::vector<std::string> EcrireTout() {
    Flux.Clear();
    auto* f = NouveauFormatter();
    std::vector<std::string> Erreurs;
    f->EcrireEntete();
    for (auto& d : Base.Ordre) {
      IPtr<IResultat> e;
      f->EcrireDonnee(d.get(), e);
      if (e) Erreurs.push_back(e->GetMessage());
    }
    return Erreurs;
  }
  void AjouterCommande(const std::string& Section) {
    Possede<TCommandeModificationParametreBase> c(Creer<TCommandeModificationParametreBase>(false, nullptr, false));
    c->SetNomDonnee("PARAMBASE");
    c->Section = Section;
    NouveauFormatter()->EcrireCommande(c.get());
  }
  struct TLecture {
    std::vector<std::string> Donnees;  // names of the items read ("?" for an unknown one)
    std::vector<std::string> Erreurs;
    std::vector<std::string> Sections;  // of the commands read
    Int64 OctetsIgnores = 0;
  };
  TLecture LireTout() {
    Flux.SetPosition(0);
    auto* f = NouveauFormatter();
    TLecture L;
    f->LireEntete();
    while (f->DonneeSuivante()) {
      TCustomNetDonnee* d = nullptr;
      IPtr<IResultat> e;
      f->LireDonnee(d, e);
      L.Donnees.push_back(d ? d->GetNom() : "?");
      if (e) L.Erreurs.push_back(e->GetMessage());
    }
    while (f->CommandeSuivante()) {
      IPtr<ICommandeModification> c;
      f->LireCommande(c);
      auto* p = dynamic_cast<TCommandeModificationParametreBase*>(c.get());
      L.Sections.push_back(p ? p->Section : "?");
    }
    L.OctetsIgnores = f->GetOctetsIgnores();
    return L;
  }

  TMemoryStream Flux;
  IPtr<IFormatter> Formatter;
  TBaseEssaiFormatFichierBase Base;
  std::string Parametres = "CFG";
  std::string ParametresLus;
  bool EchecParametres = false;
  Integer EcrituresCompletes = 0;
  Integer Flushs = 0;
  std::vector<IPtr<IFormatter>> Tenus;
};

// The message of the engine exception that F raises; empty when none.
template <class E>
std::string MessageLeve(const std::function<void()>& F) {
  try {
    F();
  } catch (const E& e) {
    return e.GetResultat() ? e.GetResultat()->GetMessage() : std::string("(sans résultat)");
  }
  return {};
}

class FormatFichierBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitialiserModuleResultatsBase();
    InitialiserModuleCommandesModification();
    InitialiserModuleFormatFichierBase();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }

  // A file of two items (CLASSE then NIVEAU) written whole.
  TFichierEssai& FichierDeuxDonnees() {
    F.Base.Ajouter("CLASSE", "6A");
    F.Base.Ajouter("NIVEAU", "6EME");
    EXPECT_TRUE(F.EcrireTout().empty());
    return F;
  }

  TFichierEssai F;
};

TEST_F(FormatFichierBase, FichierEcritOctetPourOctetPuisRelu) {
  FichierDeuxDonnees();
  const std::string Attendu = TOctets()
                                  .Entete(2)
                                  .Parametres(ChaineStockee("CFG"))
                                  .Donnee("CLASSE", "TDonneeEssai", ChaineStockee("6A"))
                                  .Donnee("NIVEAU", "TDonneeEssai", ChaineStockee("6EME"))
                                  .o;
  EXPECT_EQ(F.Flux.Octets(), Attendu);

  F.Base.LectureFlux = true;
  const auto L = F.LireTout();
  EXPECT_EQ(L.Donnees, (std::vector<std::string>{"CLASSE", "NIVEAU"}));
  EXPECT_TRUE(L.Erreurs.empty());
  EXPECT_EQ(F.ParametresLus, "CFG");
  EXPECT_EQ(F.Base.Ordre[0]->Lu, "6A");
  EXPECT_EQ(F.Base.Ordre[1]->Lu, "6EME");
  ASSERT_EQ(F.Base.VersionsDefinies.size(), 1u);
  const TypeVersion& V = F.Base.VersionsDefinies[0];
  EXPECT_EQ((std::vector<Cardinal>(V.Numeros, V.Numeros + 4)), (std::vector<Cardinal>{11, 0, 1, 5}));
  EXPECT_EQ(F.Base.CreationsXi, 1);  // read from a stream: the tables' structures are made
  EXPECT_EQ(L.OctetsIgnores, 0);
}

// The file made by the independent generator (tools/fixtures/fichier_base.py):
// two data items, then two parameter commands appended one at a time.
std::string FichierGenere() {
  const std::string Hex =
      "500b0100470072006100640061006c0069007300000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000"
      "000000000b000000000000000100000005000000020000000500000050415241"
      "4d0700000003000000434647040000004441544106000000434c415353450c00"
      "000054446f6e6e65654573736169060000000200000036410400000044415441"
      "060000004e49564541550c00000054446f6e6e65654573736169080000000400"
      "000036454d4503000000434d4422000000020000004d5009000000504152414d"
      "4241534503000000434647000000000000000003000000434d44220000000200"
      "00004d5009000000504152414d42415345030000005450530000000000000000";
  std::string o;
  for (std::size_t i = 0; i + 1 < Hex.size(); i += 2)
    o.push_back(static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16)));
  return o;
}

TEST_F(FormatFichierBase, FichierDuGenerateurEcritEtRelu) {
  FichierDeuxDonnees();
  F.AjouterCommande("CFG");
  F.AjouterCommande("TPS");
  EXPECT_EQ(F.Flux.Octets(), FichierGenere());

  TFichierEssai G;
  G.Base.Ajouter("CLASSE", "");
  G.Base.Ajouter("NIVEAU", "");
  G.Flux.Octets() = FichierGenere();
  const auto L = G.LireTout();
  EXPECT_EQ(L.Donnees, (std::vector<std::string>{"CLASSE", "NIVEAU"}));
  EXPECT_EQ(L.Sections, (std::vector<std::string>{"CFG", "TPS"}));
  EXPECT_EQ(G.Base.Ordre[1]->Lu, "6EME");
  EXPECT_EQ(G.ParametresLus, "CFG");
}

TEST_F(FormatFichierBase, OctetsDeVersionNonControlesALaLecture) {
  // Byte 2 and the version name differ from what this program writes.
  F.Base.Ajouter("CLASSE", "");
  std::string o = TOctets().Entete(1).Parametres(ChaineStockee("X")).Donnee("CLASSE", "T", ChaineStockee("5B")).o;
  o[2] = 7;
  o[4] = 'Z';
  F.Flux.Octets() = o;
  const auto L = F.LireTout();
  EXPECT_EQ(L.Donnees, (std::vector<std::string>{"CLASSE"}));
  EXPECT_EQ(F.Base.Ordre[0]->Lu, "5B");
}

TEST_F(FormatFichierBase, NombreDeDonneesDifferentDeLEntete) {
  // The header announces 3 items; the file holds 2 or 4 blocks.
  for (Integer Blocs : {2, 4}) {
    TFichierEssai G;
    TOctets o;
    o.Entete(3).Parametres(ChaineStockee("P"));
    for (Integer i = 0; i < Blocs; ++i) o.Donnee("T" + std::to_string(i), "C", ChaineStockee("x"));
    G.Flux.Octets() = o.o;
    Integer Lus = 0;
    const std::string Message = MessageLeve<EExceptionLectureStream>([&] {
      G.Flux.SetPosition(0);
      auto* f = G.NouveauFormatter();
      f->LireEntete();
      while (f->DonneeSuivante()) {
        TCustomNetDonnee* d = nullptr;
        IPtr<IResultat> e;
        f->LireDonnee(d, e);
        ++Lus;
      }
    });
    EXPECT_EQ(Message, "Nombre de tables lues inférieur au nombre de tables écrites") << Blocs;
    EXPECT_EQ(Lus, Blocs);
  }
}

TEST_F(FormatFichierBase, LongueurDeBlocDeDonneeNonConforme) {
  struct TCas {
    const char* Nom;
    Integer EnPlus, EnMoins;
    Integer LongueurForcee;  // -1: the true length
  };
  const TCas Cas[] = {
      {"corps lu trop long", 1, 0, -1},
      {"corps lu trop court", 0, 1, -1},
      {"longueur au-delà du fichier", 0, 0, 1000000},
      {"longueur négative", 0, 0, -5},
  };
  for (const TCas& c : Cas) {
    TFichierEssai G;
    auto& d = G.Base.Ajouter("CLASSE", "");
    d.OctetsEnPlus = c.EnPlus;
    d.OctetsEnMoins = c.EnMoins;
    TOctets o;
    o.Entete(1).Parametres(ChaineStockee("P"));
    const std::string Corps = ChaineStockee("6A") + "zz";
    if (c.LongueurForcee == -1)
      o.Donnee("CLASSE", "C", Corps);
    else
      o.Chaine("DATA").Chaine("CLASSE").Chaine("C").Entier(c.LongueurForcee).Brut(Corps);
    G.Flux.Octets() = o.o;
    EXPECT_EQ(MessageLeve<EExceptionLectureStream>([&] { G.LireTout(); }),
              "Différence de taille écrite et lue de la netdonnee CLASSE")
        << c.Nom;
  }
}

TEST_F(FormatFichierBase, DonneeInconnueSauteeEtSignalee) {
  F.Base.Ajouter("NIVEAU", "");
  F.Flux.Octets() = TOctets()
                        .Entete(2)
                        .Parametres(ChaineStockee("P"))
                        .Donnee("ANCIENNE", "TNetAncienne", "quelques octets")
                        .Donnee("NIVEAU", "C", ChaineStockee("5EME"))
                        .o;
  const auto L = F.LireTout();
  EXPECT_EQ(L.Donnees, (std::vector<std::string>{"?", "NIVEAU"}));
  EXPECT_EQ(L.Erreurs,
            (std::vector<std::string>{
                "La netdonnee ANCIENNE est écrite dans le fichier mais n'est plus connue (peut-être normal)"}));
  EXPECT_EQ(F.Base.Ordre[0]->Lu, "5EME");
}

TEST_F(FormatFichierBase, EchecDUneDonneeNArretePasLesAutres) {
  auto& Classe = F.Base.Ajouter("CLASSE", "6A");
  F.Base.Ajouter("NIVEAU", "6EME");
  Classe.EchecEcriture = true;
  const auto Erreurs = F.EcrireTout();
  ASSERT_EQ(Erreurs.size(), 1u);
  EXPECT_NE(Erreurs[0].find("CLASSE"), std::string::npos);

  // The failing item still has a closed block: the file reads back whole;
  // a read failure of an item is answered and the read goes on.
  Classe.EchecEcriture = false;
  Classe.EchecLecture = true;
  const auto L = F.LireTout();
  EXPECT_EQ(L.Donnees, (std::vector<std::string>{"CLASSE", "NIVEAU"}));
  ASSERT_EQ(L.Erreurs.size(), 1u);
  EXPECT_EQ(F.Base.Ordre[1]->Lu, "6EME");
}

TEST_F(FormatFichierBase, EnteteOuParametresIllisibles) {
  const std::string Bon = TOctets().Entete(0).Parametres(ChaineStockee("CFG")).o;
  struct TCas {
    const char* Nom;
    std::string Octets;
  };
  const TCas Cas[] = {
      {"fichier vide", ""},
      {"entête coupé", Bon.substr(0, 200)},
      {"nombre de données coupé", Bon.substr(0, 278)},
      {"étiquette PARAM absente", TOctets().Entete(0).Chaine("PARAN").Entier(7).Brut(ChaineStockee("CFG")).o},
      {"longueur des paramètres fausse",
       TOctets().Entete(0).Chaine("PARAM").Entier(8).Brut(ChaineStockee("CFG") + "x").o},
      {"longueur des paramètres au-delà du fichier",
       TOctets().Entete(0).Chaine("PARAM").Entier(99).Brut(ChaineStockee("CFG")).o},
  };
  for (const TCas& c : Cas) {
    TFichierEssai G;
    G.Flux.Octets() = c.Octets;
    EXPECT_EQ(MessageLeve<EExceptionLectureStream>([&] { G.LireTout(); }),
              "LireEnteteFichier /tmp/ecole.grd : Erreur chargement")
        << c.Nom;
  }
}

TEST_F(FormatFichierBase, JournalEnOrdreDAjout) {
  FichierDeuxDonnees();
  // Two separate journal writes, each by its own writer.
  const std::size_t Debut = F.Flux.Octets().size();
  F.AjouterCommande("CFG");
  const std::size_t Fin = F.Flux.Octets().size();
  F.AjouterCommande("TPS");
  // Tag, length of what follows, then the command named by its alias.
  const std::string Bloc = F.Flux.Octets().substr(Debut, Fin - Debut);
  EXPECT_EQ(Bloc.substr(0, 7), ChaineStockee("CMD"));
  EXPECT_EQ(Bloc.substr(7, 4), TOctets().Entier(static_cast<Integer>(Bloc.size() - 11)).o);
  EXPECT_EQ(Bloc.substr(11, 6), ChaineStockee("MP"));

  const auto L = F.LireTout();
  EXPECT_EQ(L.Sections, (std::vector<std::string>{"CFG", "TPS"}));
  EXPECT_EQ(L.Donnees.size(), 2u);
  EXPECT_EQ(L.OctetsIgnores, 0);
}

TEST_F(FormatFichierBase, FinDeJournalAbimeeOuOctetsEnTrop) {
  FichierDeuxDonnees();
  F.AjouterCommande("CFG");
  const std::string UnBloc = F.Flux.Octets();
  F.AjouterCommande("TPS");
  const std::string DeuxBlocs = F.Flux.Octets();
  const std::size_t Coupe = DeuxBlocs.size() - UnBloc.size();

  // The last block cut in its tag, in its length or in its body, and bytes
  // after the journal that are no block: the commands before them are read.
  const std::size_t Longueurs[] = {UnBloc.size() + 2, UnBloc.size() + 7, UnBloc.size() + 9, UnBloc.size() + Coupe - 1};
  for (std::size_t Taille : Longueurs) {
    F.Flux.Octets() = DeuxBlocs.substr(0, Taille);
    const auto L = F.LireTout();
    EXPECT_EQ(L.Sections, (std::vector<std::string>{"CFG"})) << Taille;
    EXPECT_EQ(L.OctetsIgnores, static_cast<Int64>(Taille - UnBloc.size())) << Taille;
  }
  F.Flux.Octets() = DeuxBlocs + std::string("\x01\x02\x03\x04\x05", 5);
  const auto L = F.LireTout();
  EXPECT_EQ(L.Sections, (std::vector<std::string>{"CFG", "TPS"}));
  EXPECT_EQ(L.OctetsIgnores, 5);
}

TEST_F(FormatFichierBase, BlocDeCommandeDeLongueurFausse) {
  FichierDeuxDonnees();
  const std::size_t Debut = F.Flux.Octets().size();
  F.AjouterCommande("CFG");
  F.AjouterCommande("TPS");
  // The first block's length one byte too short: its body overruns it.
  std::string o = F.Flux.Octets();
  o[Debut + 7] = static_cast<char>(o[Debut + 7] - 1);
  F.Flux.Octets() = o;
  EXPECT_EQ(MessageLeve<EExceptionLectureStream>([&] { F.LireTout(); }),
            "LireCommande /tmp/ecole.grd : Erreur chargement");
}

TEST_F(FormatFichierBase, ObjetDAutreClasseDansLeJournal) {
  FichierDeuxDonnees();
  // A block holding a result, not a command: a type error, not a load error.
  const std::string Corps = std::string("\x07\0\0\0TERREUR", 11) + std::string(8, '\0');
  std::string Bloc = std::string("\x03\0\0\0CMD", 7);
  Bloc += static_cast<char>(Corps.size());
  Bloc += std::string(3, '\0');
  F.Flux.Octets() += Bloc + Corps;
  try {
    F.LireTout();
    ADD_FAILURE() << "aucune exception levée";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message, "Transtypage de classe incorrect");
  }
}

TEST_F(FormatFichierBase, EcritureDeCommandeEnEchecSignalee) {
  // A stream that refuses every write.
  class TFluxFerme : public TMemoryStream {
   public:
    Int64 Write(const void*, Int64) override { return 0; }
  };
  TFluxFerme Ferme;
  auto* f = Creer<TGrdFormatterGRDMonoFichier>(TEncodage::Utf8, &Ferme, &F);
  IPtr<IFormatter> Tenu(f);
  Possede<TCommandeModificationParametreBase> c(Creer<TCommandeModificationParametreBase>(false, nullptr, false));
  EXPECT_THROW(f->EcrireCommande(c.get()), EExceptionEcritureCommande);
}

TEST_F(FormatFichierBase, ReecritureDesParametres) {
  FichierDeuxDonnees();
  F.AjouterCommande("CFG");
  const std::string Avant = F.Flux.Octets();
  const Int64 FinParametres = 280 + 9 + 4 + 7;

  // Same length: only the start of the file changes, in place.
  F.Parametres = "TMX";
  F.Flux.SetPosition(123);
  EXPECT_EQ(F.NouveauFormatter()->ReecrireParametresFichier().get(), nullptr);
  const std::string Apres = F.Flux.Octets();
  ASSERT_EQ(Apres.size(), Avant.size());
  EXPECT_EQ(Apres.substr(FinParametres), Avant.substr(FinParametres));
  EXPECT_EQ(Apres.substr(FinParametres - 3, 3), "TMX");
  EXPECT_EQ(F.EcrituresCompletes, 0);
  EXPECT_EQ(F.Flushs, 1);
  EXPECT_EQ(F.Flux.GetPosition(), 123);

  // Another length: the whole file is written again, and the blocks after
  // the parameters are not overwritten before that.
  F.Parametres = "TMX+LIBH";
  EXPECT_EQ(F.NouveauFormatter()->ReecrireParametresFichier().get(), nullptr);
  EXPECT_EQ(F.EcrituresCompletes, 1);
  EXPECT_EQ(F.Flux.Octets(), Apres);
  EXPECT_EQ(F.Flushs, 2);
}

TEST_F(FormatFichierBase, ParametresQuiLevent) {
  F.Base.Ajouter("CLASSE", "6A");
  F.EchecParametres = true;
  auto* f = F.NouveauFormatter();
  EXPECT_THROW(f->EcrireEntete(), Exception);
  // The block is closed (length 0 after the tag) and the position is at the end.
  EXPECT_EQ(F.Flux.Octets(), TOctets().Entete(1).Parametres("").o);
  EXPECT_EQ(F.Flux.GetPosition(), F.Flux.GetSize());
}

TEST_F(FormatFichierBase, VersionEtEnteteAncien) {
  FichierDeuxDonnees();
  F.Flux.SetPosition(50);
  auto* f = F.NouveauFormatter();
  TypeVersion V{};
  EXPECT_EQ(f->LireVersion(V), 1);
  EXPECT_EQ((std::vector<Cardinal>(V.Numeros, V.Numeros + 4)), (std::vector<Cardinal>{11, 0, 1, 5}));
  EXPECT_EQ(F.Flux.GetPosition(), 50);

  // The probe of a base file answers the same record.
  TEnteteFichierNet Probe{};
  TClasseNetFormatterRef Lecteur = nullptr;
  EXPECT_EQ(TNetFormatter::LireEnteteFormatter(F.FormatterFichier(), ".grd", Probe, Lecteur), 1);
  EXPECT_EQ(TypeVersion::LireOctets(Probe.data()).Numeros[3], 5u);

  TypeEnteteAncien Ancien{};
  f->LireEnteteAncien(Ancien);
  EXPECT_EQ(Ancien[0], 11);
  EXPECT_EQ(Ancien[2], 0);
  EXPECT_EQ(Ancien[4], 1);
  EXPECT_EQ(Ancien[6], 0);  // the build is not part of it

  F.Flux.Octets().resize(100);
  EXPECT_EQ(f->LireVersion(V), -1);
  f->LireEnteteAncien(Ancien);
  EXPECT_EQ(Ancien, TypeEnteteAncien{});
}

TEST_F(FormatFichierBase, ChoixDuLecteurParLePremierMot) {
  const TClasseNetFormatterRef Classe =
      static_cast<TClasseNetFormatterRef>(TGrdFormatterGRDMonoFichier::ClasseStatique());
  struct TCas {
    std::string Octets;
    bool Accepte;
  };
  const TCas Cas[] = {
      {std::string("\x50\x0B", 2), true},
      {TOctets().Entete(0).o, true},
      {std::string("\x46\x0B\x01\x00", 4), false},  // the teacher-side product's files
      {std::string("\x0B\x50", 2), false},
      {std::string("\x50", 1), false},  // fewer than 2 bytes: first word 0
      {"", false},
  };
  for (const TCas& c : Cas) {
    TMemoryStream Flux(c.Octets);
    IPtr<IFormatter> Lecteur(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Flux, false));
    EXPECT_EQ(TNetFormatter::ChercherClasseFormatter(*Lecteur, ".grd") == Classe, c.Accepte) << c.Octets.size();
  }
  // Written for every base but the teacher-side product's.
  EXPECT_TRUE(Classe->AccepteFichier(F));
  F.Base.Carnelis = true;
  EXPECT_FALSE(Classe->AccepteFichier(F));
}

// A length L = Q + P (position after the body plus position after the
// length field) passes a test on |Q - L| = P although the body is not L
// bytes: the reader takes only Q - L = P.
TEST_F(FormatFichierBase, LongueurEgaleAFinPlusDebutRefusee) {
  TFichierEssai G;
  G.Base.Ajouter("CLASSE", "");
  TOctets o;
  o.Entete(1).Parametres(ChaineStockee("P"));
  o.Chaine("DATA").Chaine("CLASSE").Chaine("C");
  const std::string Corps = ChaineStockee("6A");
  const auto P = static_cast<Integer>(o.o.size() + 4);
  const auto Q = static_cast<Integer>(P + Corps.size());
  o.Entier(Q + P).Brut(Corps);
  G.Flux.Octets() = o.o;
  EXPECT_EQ(MessageLeve<EExceptionLectureStream>([&] { G.LireTout(); }),
            "Différence de taille écrite et lue de la netdonnee CLASSE");
}

}  // namespace format_fichier_base_essai
}  // namespace
}  // namespace grd
