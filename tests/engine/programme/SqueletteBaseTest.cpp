// Skeleton of a base file and its copy without chosen data items: block
// positions and lengths, the journal as one block, the structural errors,
// and a copy that keeps the other blocks byte for byte and reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ResultatsBase.h"
#include "engine/programme/SqueletteBase.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace squelette_base_essai {

struct TOctetsSquelette {
  std::string o;
  TOctetsSquelette& Entier(Integer v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<char>((static_cast<Cardinal>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  TOctetsSquelette& Chaine(std::string_view s) {
    Entier(static_cast<Integer>(s.size()));
    o.append(s);
    return *this;
  }
  TOctetsSquelette& Entete(Integer NombreDonnees) {
    o.push_back(0x50);
    o.push_back(0x0B);
    o.append(TailleEnteteFichierBase - 2, '\x07');
    return Entier(NombreDonnees);
  }
  TOctetsSquelette& Parametres(std::string_view Corps) {
    Chaine("PARAM").Entier(static_cast<Integer>(Corps.size()));
    o.append(Corps);
    return *this;
  }
  TOctetsSquelette& Donnee(std::string_view Nom, std::string_view Corps) {
    Chaine("DATA").Chaine(Nom).Chaine("TClasse").Entier(static_cast<Integer>(Corps.size()));
    o.append(Corps);
    return *this;
  }
  TOctetsSquelette& Commande(std::string_view Corps) {
    Chaine("CMD").Entier(static_cast<Integer>(Corps.size()));
    o.append(Corps);
    return *this;
  }
};

class TFichierSquelette : public INetFichier, public IFichierFormatBase {
 public:
  explicit TFichierSquelette(const std::string& Octets)
      : Flux(Octets), Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Flux, false)) {
    Lecteur.reset(Creer<TGrdFormatterGRDMonoFichier>(TEncodage::Utf8, &Flux, this));
  }
  std::string Extension() override { return ".grd"; }
  IFormatter& FormatterFichier() override { return *Formatter; }
  std::string NomCompletFichier() override { return "/tmp/ecole.grd"; }
  IBaseFormatFichier* BaseFormat() override { return nullptr; }
  bool AvecParametres() override { return true; }
  IPtr<IResultat> LireParametres(IFormatter& F) override {
    F.LireString(ParametresLus);
    return nullptr;
  }
  IPtr<IResultat> EcrireParametres(IFormatter&) override { return nullptr; }
  IPtr<IResultat> EcrireFichierComplet() override { return nullptr; }
  void Flush() override {}

  TMemoryStream Flux;
  IPtr<IFormatter> Formatter;
  Possede<TGrdFormatterGRDMonoFichier> Lecteur;
  std::string ParametresLus;
};

std::string Prefixe(Integer N) { return TOctetsSquelette().Entete(N).Parametres(TOctetsSquelette().Chaine("CFG").o).o; }

TEST(SqueletteBase, BlocsEtJournalEnUnSeulBloc) {
  const std::string P = Prefixe(2);
  const std::string A = TOctetsSquelette().Donnee("ELEVES", "abc").o;
  const std::string B = TOctetsSquelette().Donnee("CLASSES", "").o;
  const std::string C = TOctetsSquelette().Commande("x").Commande("yy").Commande("zzz").o;
  TFichierSquelette F(P + A + B + C);
  F.Flux.SetPosition(17);
  auto S = SqueletteFichierBase(*F.Lecteur);
  EXPECT_EQ(F.Flux.GetPosition(), 17);  // the position is put back
  EXPECT_TRUE(S->AvecNombreTables);
  EXPECT_EQ(S->NombreTables, 2);
  EXPECT_EQ(S->Entete[0], 0x50);
  ASSERT_EQ(S->NombreElements(), 4);
  EXPECT_EQ(S->NombreElementsDonnees(), 2);
  struct Attendu {
    Int64 Position, Longueur;
    std::string Nom;
    Integer Genre;
  };
  const Int64 DebutParametres = TailleEnteteFichierBase + 4;
  const std::vector<Attendu> Cas = {
      {DebutParametres, static_cast<Int64>(P.size()) - DebutParametres, "PARAMETRES", GenreSqueletteParametres},
      {static_cast<Int64>(P.size()), static_cast<Int64>(A.size()), "ELEVES", GenreSqueletteDonnee},
      {static_cast<Int64>(P.size() + A.size()), static_cast<Int64>(B.size()), "CLASSES", GenreSqueletteDonnee},
      {static_cast<Int64>(P.size() + A.size() + B.size()), static_cast<Int64>(C.size()), "COMMANDES",
       GenreSqueletteCommandes},
  };
  for (Integer i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(S->Element(i).Position, Cas[i].Position);
    EXPECT_EQ(S->Element(i).Longueur, Cas[i].Longueur);
    EXPECT_EQ(S->Element(i).Nom, Cas[i].Nom);
    EXPECT_EQ(S->Element(i).Genre, Cas[i].Genre);
  }
}

TEST(SqueletteBase, FichiersMalFormesLevent) {
  struct Cas {
    std::string Octets;
    std::string Message;
  };
  std::string SansTag = TOctetsSquelette().Entete(0).o + TOctetsSquelette().Chaine("XXXXX").Entier(0).o;
  std::string Donnee = Prefixe(1) + TOctetsSquelette().Chaine("DATA").Chaine("ELEVES").Chaine("T").Entier(99).o;
  std::string Commande = Prefixe(0) + TOctetsSquelette().Chaine("CMD").Entier(2).o + "ab";
  const std::vector<Cas> Table = {
      {std::string(100, 'a'), "LireEnteteFichier /tmp/ecole.grd : Erreur chargement"},
      {SansTag, "LireEnteteFichier /tmp/ecole.grd : Erreur chargement"},
      {Donnee, "Différence de taille écrite et lue de la netdonnee ELEVES"},
      {Prefixe(3) + TOctetsSquelette().Donnee("A", "1").o, "Nombre de tables lues inférieur au nombre de tables écrites"},
  };
  for (const auto& c : Table) {
    SCOPED_TRACE(c.Message);
    TFichierSquelette F(c.Octets);
    try {
      SqueletteFichierBase(*F.Lecteur);
      ADD_FAILURE() << "aucune erreur levée";
    } catch (const EExceptionLectureStream& E) {
      EXPECT_EQ(E.GetResultat()->GetMessage(), c.Message);
    }
    EXPECT_EQ(F.Flux.GetPosition(), 0);
  }
  // A well-formed journal reads without error.
  TFichierSquelette Bon(Commande);
  EXPECT_EQ(SqueletteFichierBase(*Bon.Lecteur)->NombreElements(), 2);
}

TEST(SqueletteBase, CopieSansDeuxDonneesSurCinq) {
  const std::string P = Prefixe(5);
  std::vector<std::string> Blocs;
  for (const char* Nom : {"A", "B", "C", "D", "E"}) Blocs.push_back(TOctetsSquelette().Donnee(Nom, std::string("corps-") + Nom).o);
  const std::string J = TOctetsSquelette().Commande("c1").Commande("c2").o;
  std::string Tout = P;
  for (const auto& b : Blocs) Tout += b;
  Tout += J;
  TFichierSquelette F(Tout);
  auto S = SqueletteFichierBase(*F.Lecteur);

  TMemoryStream Sortie;
  Possede<TBinaryFormatter> Cible(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Sortie, false));
  F.Flux.SetPosition(9);
  CopierSansDonnees(*F.Lecteur, *S, *Cible, {"B", "D", "b"});
  EXPECT_EQ(F.Flux.GetPosition(), 9);

  // The count is 3, every kept block is the same bytes, the journal whole.
  const std::string Attendu = TOctetsSquelette().Entete(3).o + P.substr(TailleEnteteFichierBase + 4) + Blocs[0] +
                              Blocs[2] + Blocs[4] + J;
  EXPECT_EQ(Sortie.Contenu(), Attendu);

  // The copy reads back with the three items left.
  TFichierSquelette Relue(Sortie.Contenu());
  auto S2 = SqueletteFichierBase(*Relue.Lecteur);
  ASSERT_EQ(S2->NombreElementsDonnees(), 3);
  EXPECT_EQ(S2->Element(1).Nom, "A");
  EXPECT_EQ(S2->Element(2).Nom, "C");
  EXPECT_EQ(S2->Element(3).Nom, "E");
  // The format's own reader accepts it: parameters, then exactly 3 items.
  Relue.Flux.SetPosition(0);
  Relue.Lecteur->LireEntete();
  EXPECT_EQ(Relue.ParametresLus, "CFG");
  Integer Donnees = 0;
  while (Relue.Lecteur->DonneeSuivante()) {
    TCustomNetDonnee* d = nullptr;
    IPtr<IResultat> e;
    Relue.Lecteur->LireDonnee(d, e);
    ++Donnees;
  }
  EXPECT_EQ(Donnees, 3);
}

TEST(SqueletteBase, EcritureImpossibleLeve) {
  class TFluxRefuse : public TMemoryStream {
   public:
    Int64 Write(const void*, Int64) override { return 0; }
  };
  TFichierSquelette F(Prefixe(0));
  auto S = SqueletteFichierBase(*F.Lecteur);
  TFluxRefuse Refuse;
  Possede<TBinaryFormatter> Cible(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Refuse, false));
  EXPECT_THROW(CopierSansDonnees(*F.Lecteur, *S, *Cible, {}), EExceptionEcritureFichier);
}

}  // namespace squelette_base_essai
}  // namespace
}  // namespace grd
