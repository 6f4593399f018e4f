// Modification commands: the journal bytes of an article command and of a
// parameter command, the lazy image decoded against the base that applies
// it, the read-only earlier layouts, the bounded raw modification orders
// and the deleted-article set.
#include "engine/CommandesModification.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TableEssaiNetXi.h"
#include "engine/ModuleMoteur.h"
#include "framework/RamasseMiettes.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"
#include "PortsBaseFactices.h"

namespace grd {
namespace {

using namespace essai_netxi;

// CLASSE that records what reaches it as a command.
class TTableClasseCommandes : public TTableClasseEssai {
 public:
  using TTableClasseEssai::TTableClasseEssai;
  IPtr<IResultat> TraiterCommande(ICommandeModification* Commande) override {
    IPtr<IModificationArticle> M;
    if (Supports(dynamic_cast<IInterface*>(Commande), M)) Traitees.push_back(M->IdentArticle());
    return nullptr;
  }
  Integer ChargerCommande(std::span<const Byte> Commande) override {
    Brutes.emplace_back(Commande.begin(), Commande.end());
    return 0;
  }
  std::vector<Cardinal> Traitees;
  std::vector<std::vector<Byte>> Brutes;
};

// A base: its port, its tables by name and position.
struct TBaseEssaiCommandes {
  explicit TBaseEssaiCommandes(Integer Index) { Port.Index = Index; }
  TPortBaseFactice Port;
  Xi<TypeClasseEssai> XClasses;
  Possede<TTableClasseCommandes> Classes{Creer<TTableClasseCommandes>(&Port, "base.grd", "CLASSE", &XClasses)};
  std::vector<TCustomNetTable*> Tables{Classes.get()};
};

std::string Str(std::string_view s) {
  std::string R(4, '\0');
  for (int i = 0; i < 4; ++i) R[i] = static_cast<char>(s.size() >> (8 * i));
  return R + std::string(s);
}
std::string I32(Cardinal v) {
  std::string R(4, '\0');
  for (int i = 0; i < 4; ++i) R[i] = static_cast<char>(v >> (8 * i));
  return R;
}

class CommandesModificationTest : public ::testing::Test {
 protected:
  // The hooks replaced here are put back afterwards: the engine's start-up
  // sets them once for the whole test program.
  TFournisseurBases FournisseurAvant = FournisseurBases();
  TAccesDonneesBase AccesAvant = AccesDonneesBase();
  CommandesModificationTest() {
    InitialiserModuleCommandesModification();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* {
      auto it = Bases.find(i);
      return it == Bases.end() ? nullptr : &it->second->Port;
    });
    DefinirAccesDonneesBase({[this](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
                               for (auto& [i, b] : Bases)
                                 if (&b->Port == B)
                                   for (auto* T : b->Tables)
                                     if (T->GetNom() == Nom) return T;
                               return nullptr;
                             },
                             [this](IPortBase* B, Integer Indice) -> TCustomNetTable* {
                               for (auto& [i, b] : Bases)
                                 if (&b->Port == B && Indice < static_cast<Integer>(b->Tables.size()))
                                   return b->Tables[static_cast<std::size_t>(Indice)];
                               return nullptr;
                             }});
    Bases[0] = &Base0;
    Base0.Classes->CreerXi();
    Base0.Classes->SetCompteurIdent(100);
    for (Cardinal Code : {10, 20, 30}) {
      TypeClasseEssai C;
      C.Code = Code;
      Cardinal n = 0;
      Base0.Classes->CreerArticle(&C, n);
    }
  }
  ~CommandesModificationTest() override {
    DefinirFournisseurBases(FournisseurAvant);
    DefinirAccesDonneesBase(AccesAvant);
    DefinirIndexBaseCourante(0);
    TSingletonRamasseMiettes::Collecter();
  }

  static std::string Ecrire(IInterface* Objet, TFormat Format) {
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    F->EcrireObjetAvecFormat(Objet, Format);
    return Flux->Octets();
  }
  template <class T>
  static Possede<T> Lire(const std::string& Octets, TFormat Format) {
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Octets), true));
    // Read as the journal reader does: only commands are accepted there.
    TObject* O = std::is_base_of_v<TCommandeModification, T>
                     ? F->LireObjetDeClasse(Format, TCommandeModification::ClasseStatique())
                     : F->LireObjet(Format);
    auto* Objet = dynamic_cast<T*>(O);
    EXPECT_TRUE(Objet != nullptr || O == nullptr);
    return Possede<T>(Objet);
  }

  TBaseEssaiCommandes Base0{0};
  std::map<Integer, TBaseEssaiCommandes*> Bases;
};

// The CMD body of a modification of class 2 (Ident 102, code 20).
const std::string ImageClasse102 = Str("TARTICLENETXISERIALISE") + std::string(1, '\0') + I32(102) + I32(8) +
                                   I32(102) + I32(20);
const std::string CorpsMA = Str("MA") + Str("CLASSE") + I32(1) + I32(ImageClasse102.size()) + ImageClasse102;

TEST_F(CommandesModificationTest, CommandeArticleEcriteEtReluOctetPourOctet) {
  Possede<TCommandeModificationArticle> C(TCommandeModificationArticle::Creer(*Base0.Classes, GM_Modification, 2));
  EXPECT_EQ(Hex(Ecrire(static_cast<ISerialisable*>(C.get()), FormatDe<TFSFichierCommandes>())), Hex(CorpsMA));

  // Read back: name and kind at once, the image kept undecoded until asked.
  auto Lu = Lire<TCommandeModificationArticle>(CorpsMA, FormatDe<TFSFichierCommandes>());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetNomDonnee(), "CLASSE");
  EXPECT_EQ(Lu->Genre(), GM_Modification);
  EXPECT_TRUE(Lu->ImageEnAttente());
  EXPECT_EQ(Lu->Ident(), 102u);
  EXPECT_FALSE(Lu->ImageEnAttente());
  std::vector<Byte> Stocke;
  ASSERT_TRUE(Lu->ArticleStocke(Stocke));
  EXPECT_EQ(std::string(Stocke.begin(), Stocke.end()), I32(102) + I32(20));

  // The network request: the order's flag, then the same content.
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  C->SerialiserRequete(*F, nullptr);
  EXPECT_EQ(Hex(Flux->Octets()), Hex(std::string(1, '\0') + CorpsMA.substr(6)));

  // A counted command lives as long as the journal list that holds it.
  Base0.Port.JournaliserCommande(TCommandeModificationArticle::Creer(*Base0.Classes, GM_Creation, 1, true));
  ASSERT_EQ(Base0.Port.Commandes.size(), 1u);
  Base0.Port.Commandes.clear();
}

TEST_F(CommandesModificationTest, ImageDecodeeSeulementALUsageContreLaBaseQuiApplique) {
  // Read while no base has CLASSE, never processed: never decoded, and
  // written back unchanged.
  DefinirIndexBaseCourante(7);
  auto Lu = Lire<TCommandeModificationArticle>(CorpsMA, FormatDe<TFSFichierCommandes>());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Hex(Ecrire(static_cast<ISerialisable*>(Lu.get()), FormatDe<TFSFichierCommandes>())), Hex(CorpsMA));
  EXPECT_TRUE(Lu->ImageEnAttente());

  // Applied to a base that is not the current one (a journal replay): the
  // item is found there and the image decoded against that base's table.
  TBaseEssaiCommandes Base1{1};
  Base1.Classes->CreerXi();
  Bases[1] = &Base1;
  EXPECT_EQ(Lu->TraiterDansBase(&Base1.Port), nullptr);
  EXPECT_EQ(Base1.Classes->Traitees, std::vector<Cardinal>{102});
  EXPECT_TRUE(Base0.Classes->Traitees.empty());
  ASSERT_TRUE(Lu->Image());
  EXPECT_EQ(Lu->Image()->GetBase(), &Base1.Port);
  Lu.reset();
  Bases.erase(1);
}

TEST_F(CommandesModificationTest, TraiterSansDonneeDeCeNom) {
  auto Lu = Lire<TCommandeModificationArticle>(CorpsMA, FormatDe<TFSFichierCommandes>());
  Lu->SetNomDonnee("ABSENTE");
  IPtr<IResultat> R = Lu->Traiter();
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "TCommandeModificationArticle.Traiter : FNetDonnee non trouvée");
  EXPECT_TRUE(Lu->ImageEnAttente());
  // The current base's CLASSE gets it by name.
  Lu->SetNomDonnee("CLASSE");
  EXPECT_EQ(Lu->Traiter(), nullptr);
  EXPECT_EQ(Base0.Classes->Traitees, std::vector<Cardinal>{102});
}

TEST_F(CommandesModificationTest, AnciensFormatsLusEtEcritureRefusee) {
  struct Cas {
    const char* Nom;
    TFormat Format;
    std::string Octets;
  };
  const std::string Suite = Str("CLASSE") + I32(2) + ImageClasse102;
  const std::vector<Cas> Table = {
      {"avec format", FormatDe<TFSFichierCommandesPlusFormat>(),
       Str("MA") + Str("TFSFichierCommandes") + std::string(1, '\1') + Suite},
      {"avant les images", FormatDe<TFSFichierCommandesAvantArticleNetXiSerialise>(),
       Str("MA") + std::string(1, '\1') + Suite},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    auto Lu = Lire<TCommandeModificationArticle>(c.Octets, c.Format);
    ASSERT_TRUE(Lu);
    EXPECT_EQ(Lu->GetNomDonnee(), "CLASSE");
    EXPECT_EQ(Lu->Genre(), GM_Suppression);
    EXPECT_FALSE(Lu->ImageEnAttente());
    EXPECT_EQ(Lu->IdentArticle(), 102u);
    EXPECT_EQ(Lu->ArticleStocke(), nullptr);  // a deletion carries no record for the table
    try {
      Ecrire(static_cast<ISerialisable*>(Lu.get()), c.Format);
      ADD_FAILURE() << "écriture acceptée";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "L'écriture dans un ancien format n'est pas supportée");
    }
  }
}

TEST_F(CommandesModificationTest, ImageDontLaTailleNeConvientPas) {
  struct Cas {
    const char* Nom;
    Integer IndexCourant;
    Cardinal Taille;
  };
  // Against CLASSE (8 bytes) another size is refused; with no table a size
  // beyond the bytes left is refused before anything is allocated.
  for (const Cas& c : std::vector<Cas>{{"taille d'une autre table", 0, 9}, {"taille énorme sans table", 7, 0x7FFFFFF0}}) {
    SCOPED_TRACE(c.Nom);
    DefinirIndexBaseCourante(c.IndexCourant);
    const std::string Image = Str("TARTICLENETXISERIALISE") + std::string(1, '\0') + I32(102) + I32(c.Taille) +
                              I32(102) + I32(20) + "x";
    auto Lu = Lire<TCommandeModificationArticle>(
        Str("MA") + Str("CLASSE") + I32(1) + I32(Image.size()) + Image, FormatDe<TFSFichierCommandes>());
    ASSERT_TRUE(Lu);
    EXPECT_THROW(Lu->Ident(), Exception);
  }
}

TEST_F(CommandesModificationTest, CommandeParametresEcriteEtRelue) {
  Possede<TCommandeModificationParametreBase> C(Creer<TCommandeModificationParametreBase>(false, nullptr, false));
  C->Section = "CFG";
  C->Genre = 3;
  auto* P = Creer<TParametreInteger>(std::string("Duree"), false);
  P->SetValeur(55);
  C->GetParametres()->Associer("Duree", P);
  const std::string Octets = Ecrire(static_cast<ISerialisable*>(C.get()), FormatDe<TFSFichierCommandes>());
  EXPECT_EQ(Hex(Octets), Hex(Str("MP") + Str("PARAMBASE") + Str("CFG") + I32(3) + I32(1) + Str("Duree") +
                             Str("TPARAMETREINTEGER") + I32(55)));

  // A name read twice keeps the last value.
  const std::string Double = Str("MP") + Str("PARAMBASE") + Str("CFG") + I32(3) + I32(2) + Str("Duree") +
                             Str("TPARAMETREINTEGER") + I32(55) + Str("Duree") + Str("TPARAMETREINTEGER") + I32(66);
  auto Lu = Lire<TCommandeModificationParametreBase>(Double, FormatDe<TFSFichierCommandes>());
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetNomDonnee(), "PARAMBASE");
  EXPECT_EQ(Lu->Section, "CFG");
  EXPECT_EQ(Lu->Genre, 3);
  ASSERT_EQ(Lu->GetParametres()->GetNombre(), 1);
  Integer v = 0;
  EXPECT_TRUE(Lu->GetParametres()->LireInteger("Duree", v));
  EXPECT_EQ(v, 66);

  // A count larger than the bytes left is refused before reading on.
  EXPECT_THROW(Lire<TCommandeModificationParametreBase>(
                   Str("MP") + Str("PARAMBASE") + Str("CFG") + I32(3) + I32(0x10000000), FormatDe<TFSFichierCommandes>()),
               Exception);
}

// One order of the raw payload: L, 4 unread bytes, then 2 x L bytes.
std::string OrdreCommande(Integer L, Byte Genre, Cardinal Table, Cardinal Article, Byte Remplissage) {
  std::string O(static_cast<std::size_t>(2 * std::max(L, 0)), static_cast<char>(Remplissage));
  auto Poser = [&](std::size_t At, const std::string& Octets) {
    for (std::size_t i = 0; i < Octets.size() && At + i < O.size(); ++i) O[At + i] = Octets[i];
  };
  Poser(0, std::string(1, static_cast<char>(Genre)));
  Poser(2, I32(Table));
  Poser(10, I32(Article));
  return I32(static_cast<Cardinal>(L)) + "????" + O;
}

TEST_F(CommandesModificationTest, OrdresBrutsBornes) {
  // Two more tables so that table numbers 1 and 2 exist.
  Base0.Tables = {Base0.Classes.get(), Base0.Classes.get()};
  struct Cas {
    const char* Nom;
    std::string Charge;
    Integer Appliques;
  };
  const std::string Un = OrdreCommande(30, GM_Modification, 1, 7, 0xAB);
  const std::vector<Cas> Table = {
      {"un ordre", Un, 1},
      {"deux ordres", Un + OrdreCommande(9, GM_Creation, 0, 8, 0xCD), 2},
      {"second ordre tronqué", Un + OrdreCommande(30, GM_Creation, 0, 8, 0xCD).substr(0, 40), 1},
      {"longueur trop courte", OrdreCommande(8, GM_Creation, 0, 8, 0xCD) + Un, 0},
      {"longueur négative", OrdreCommande(-1, GM_Creation, 0, 8, 0xCD) + Un, 0},
      {"table inexistante puis bonne", OrdreCommande(9, GM_Creation, 5, 8, 0xCD) + Un, 1},
      {"charge de moins de 8 octets", "1234567", 0},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Base0.Classes->Brutes.clear();
    EXPECT_EQ(AppliquerOrdreModification(reinterpret_cast<const Byte*>(c.Charge.data()),
                                         static_cast<Integer>(c.Charge.size())),
              c.Appliques);
    EXPECT_EQ(static_cast<Integer>(Base0.Classes->Brutes.size()), c.Appliques);
  }
  // L = 30 occupies 8 + 60 bytes; the record: kind, table, article, then
  // the 21 bytes from offset 18 of the order, the rest zero.
  Base0.Classes->Brutes.clear();
  AppliquerOrdreModification(reinterpret_cast<const Byte*>(Un.data()), static_cast<Integer>(Un.size()));
  ASSERT_EQ(Base0.Classes->Brutes.size(), 1u);
  const std::vector<Byte>& R = Base0.Classes->Brutes[0];
  ASSERT_EQ(R.size(), 2060u);
  std::string Attendu = std::string(1, '\1') + std::string(3, '\0') + I32(1) + I32(7) + std::string(21, '\xAB');
  Attendu.resize(2060, '\0');
  EXPECT_EQ(Hex(std::string(R.begin(), R.end())), Hex(Attendu));
}

TEST_F(CommandesModificationTest, ArticlesSupprimes) {
  Possede<TArticlesSupprimes> S(TArticlesSupprimes::Creer(&Base0.Port));
  S->Ajouter("CLASSE", TArticleNetXiSerialise::Creer(*Base0.Classes, 3));
  S->Ajouter("AUTRE", TArticleNetXiSerialise::CreerPourLecture(&Base0.Port, "AUTRE"));
  S->Ajouter("CLASSE", TArticleNetXiSerialise::Creer(*Base0.Classes, 1));

  // An absent Ident gives none and leaves the list as it was.
  EXPECT_EQ(S->Extraire("CLASSE", 999), nullptr);
  EXPECT_EQ(S->Extraire("INCONNUE", 101), nullptr);
  ASSERT_TRUE(S->Liste("CLASSE"));
  EXPECT_EQ(S->Liste("CLASSE")->size(), 2u);
  EXPECT_EQ(S->Liste("INCONNUE"), nullptr);

  // Written and read back: same tables, same order, same images.
  const std::string Octets = Ecrire(static_cast<ISerialisable*>(S.get()), FormatDe<TFSComplet>());
  auto Lu = Lire<TArticlesSupprimes>(Octets, FormatDe<TFSComplet>());
  ASSERT_TRUE(Lu);
  Lu->SetBase(&Base0.Port);
  EXPECT_EQ(Hex(Ecrire(static_cast<ISerialisable*>(Lu.get()), FormatDe<TFSComplet>())), Hex(Octets));
  auto Contenu = Lu->Vider();
  ASSERT_EQ(Contenu.size(), 2u);
  EXPECT_EQ(Contenu[0].first, "CLASSE");
  EXPECT_EQ(Contenu[1].first, "AUTRE");
  ASSERT_EQ(Contenu[0].second.size(), 2u);
  EXPECT_EQ(Contenu[0].second[0]->GetIdent(), 103u);
  EXPECT_EQ(Contenu[0].second[1]->GetIdent(), 101u);
  EXPECT_EQ(Lu->Liste("CLASSE"), nullptr);

  // An image that claims to be temporary stays its set's: freed once.
  const std::string Temporaire = std::string(1, '\0') + I32(1) + Str("CLASSE") + I32(1) +
                                 Str("TARTICLENETXISERIALISE") + std::string(1, '\1') + I32(102) + I32(8) +
                                 I32(102) + I32(20);
  Possede<TArticlesSupprimes> Lu2(Creer<TArticlesSupprimes>(false, nullptr, false));
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Creer<TMemoryStream>(Temporaire), true));
  Lu2->Deserialiser(*F, nullptr);
  ASSERT_TRUE(Lu2->Liste("CLASSE"));
  EXPECT_EQ((*Lu2->Liste("CLASSE"))[0]->GetIdent(), 102u);
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ((*Lu2->Liste("CLASSE"))[0]->GetIdent(), 102u);

  Possede<TArticleNetXiSerialise> Extrait(S->Extraire("CLASSE", 103));
  ASSERT_TRUE(Extrait);
  EXPECT_EQ(std::string(Extrait->GetArticleStocke().begin(), Extrait->GetArticleStocke().end()), I32(103) + I32(30));
  EXPECT_EQ(S->Liste("CLASSE")->size(), 1u);
}

}  // namespace
}  // namespace grd
