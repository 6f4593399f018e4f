// The raw-record path of table bodies: a table body held in a memory stream
// under a plain binary formatter is read and written straight from its
// bytes; any other formatter goes value by value through the formatter.
// Both must give the same tables, the same errors and hook calls, the same
// bytes; a read that meets a badly framed article in the middle of the body
// raises the error of the value-by-value read, with the articles before it
// taken. And the in-place copy of a whole rewrite, which writes only the
// pages that differ, leaves exactly the new image.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PortsBaseFactices.h"
#include "TableEssaiNetXi.h"
#include "engine/FichierES.h"
#include "engine/NetXi.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

using namespace essai_netxi;

// A binary formatter of another class: the same bytes, read and written
// value by value (the raw path takes only the classes it knows).
class TFormatterValeurParValeurEssai : public TBinaryFormatter {
  GRD_CLASSE_EN_LIGNE(TFormatterValeurParValeurEssai, TBinaryFormatter)
 public:
  explicit TFormatterValeurParValeurEssai(TStream* Flux) : TBinaryFormatter(TEncodage::Utf8, true, Flux, true) {}
};

IPtr<IFormatter> FormatterEnBlocEssai(TStream* Flux, bool Direct) {
  if (Direct) return IPtr<IFormatter>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  return IPtr<IFormatter>(Creer<TFormatterValeurParValeurEssai>(Flux));
}

std::string EnteteEnBlocEssai(Cardinal DernierIdent, Integer Nombre) {
  std::string R(8, '\0');
  for (int i = 0; i < 4; ++i) {
    R[i] = static_cast<char>(DernierIdent >> (8 * i));
    R[4 + i] = static_cast<char>(static_cast<Cardinal>(Nombre) >> (8 * i));
  }
  return R;
}

// What a read leaves: the articles by key 1, the counter, the error leaves,
// the hook calls, and the stream's position.
struct TLectureEssai {
  std::vector<std::string> Articles;
  Cardinal Compteur = 0;
  std::vector<std::string> Erreurs;
  std::vector<std::string> Appels;
  Int64 Position = 0;
  std::string Exception;
  bool operator==(const TLectureEssai&) const = default;
};

class CorpsEnBlocTest : public ::testing::Test {
 protected:
  CorpsEnBlocTest() {
    Classes->CreerXi();
    Classes->SetCompteurIdent(100);
    for (Cardinal Code : {10, 20, 30}) {
      TypeClasseEssai C;
      C.Code = Code;
      Cardinal n = 0;
      Classes->CreerArticle(&C, n);
    }
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }

  TLectureEssai Lire(const std::string& Corps, bool Direct, bool Controle = false) {
    Xi<TypeEleveEssai> X;
    Possede<TTableEleveEssai> T(Creer<TTableEleveEssai>(&Base, "base.grd", "ELEVE", &X, Classes.get(), true));
    T->CreerXi();
    T->Controle = Controle;
    auto* Flux = Creer<TMemoryStream>(Corps + std::string(64, 'S'));  // the next item's bytes
    IPtr<IFormatter> F = FormatterEnBlocEssai(Flux, Direct);
    TLectureEssai L;
    try {
      T->LireEntete(*F);
      IPtr<IResultat> R;
      T->LireDonnee(*F, R);
      L.Erreurs = Feuilles(R.get());
      if (R) L.Erreurs.insert(L.Erreurs.begin(), R->GetMessage());
    } catch (EExceptionLectureFichier& E) {
      L.Exception = E.Message;
    }
    L.Position = Flux->GetPosition();
    TIterateurXi It;
    const void* p = nullptr;
    XiIterateurDebut(It, X, 1);
    while (XiIterateurSuivantPointeur(It, p)) {
      const auto& E = *static_cast<const TypeEleveEssai*>(p);
      L.Articles.push_back(std::to_string(It.Article) + ":" + std::to_string(E.Ident) + "/" +
                           std::to_string(E.NumeroClasse) + "/" + std::to_string(E.Age) + "/" + E.Nom.GetValeur());
    }
    L.Compteur = T->GetCompteurIdent();
    L.Appels = T->Appels;
    return L;
  }

  TPortBaseFactice Base;
  Xi<TypeClasseEssai> XClasses;
  Possede<TTableClasseEssai> Classes{Creer<TTableClasseEssai>(&Base, "base.grd", "CLASSE", &XClasses)};
};

// ELEVE articles: canary, Ident, class Ident, age, name (see NetXiTest).
const char* const Eleve2EnBloc = "41725469 02000000 65000000 0C00 0200 4100 4200";
const char* const Eleve7EnBloc = "41725469 07000000 66000000 0D00 0100 4300 0000";
const char* const Eleve0EnBloc = "41725469 00000000 65000000 0C00 0000 0000 0000";
const char* const Eleve9EnBloc = "41725469 09000000 63000000 0F00 0000 0000 0000";  // unknown class
const char* const Eleve60EnBloc = "41725469 3C000000 67000000 1000 0100 4400 0000";
const char* const VideEnBloc = "41725469 FFFFFFFF FFFFFFFF FFFF FFFF FFFF FFFF";

TEST_F(CorpsEnBlocTest, LectureDirecteEgaleALaLectureValeurParValeur) {
  struct Cas {
    const char* Nom;
    Cardinal DernierIdent;
    std::vector<const char*> Articles;
    bool Controle;
  };
  const std::vector<Cas> Cases = {
      {"articles ordinaires", 7, {Eleve2EnBloc, Eleve7EnBloc}, false},
      {"case vide, Ident 0, doublon, référence inconnue",
       60,
       {Eleve2EnBloc, VideEnBloc, Eleve0EnBloc, Eleve2EnBloc, Eleve9EnBloc, Eleve60EnBloc},
       false},
      {"compteur dépassé avec avertissement", 8, {Eleve2EnBloc, Eleve9EnBloc, Eleve7EnBloc}, true},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    std::string Corps = EnteteEnBlocEssai(c.DernierIdent, static_cast<Integer>(c.Articles.size()));
    for (const char* a : c.Articles) Corps += Octets(a);
    const TLectureEssai Direct = Lire(Corps, true, c.Controle);
    const TLectureEssai ValeurParValeur = Lire(Corps, false, c.Controle);
    EXPECT_EQ(Direct.Articles, ValeurParValeur.Articles);
    EXPECT_EQ(Direct.Compteur, ValeurParValeur.Compteur);
    EXPECT_EQ(Direct.Erreurs, ValeurParValeur.Erreurs);
    EXPECT_EQ(Direct.Appels, ValeurParValeur.Appels);
    // The body's end, just before the next bytes.
    EXPECT_EQ(Direct.Position, static_cast<Int64>(Corps.size()));
    EXPECT_EQ(Direct, ValeurParValeur);
    EXPECT_EQ(Direct.Exception, "");
  }
}

TEST_F(CorpsEnBlocTest, ArticleMalCadreAuMilieuLeveCommeLaLectureValeurParValeur) {
  const std::string Faux = "41725468 07000000 66000000 0D00 0100 4300 0000";  // canary off by one bit
  struct Cas {
    const char* Nom;
    std::string Corps;
  };
  const std::vector<Cas> Cases = {
      {"canari faux au deuxième article",
       EnteteEnBlocEssai(60, 3) + Octets(Eleve2EnBloc) + Octets(Faux) + Octets(Eleve60EnBloc)},
      // The count check lets this one through (the next item's bytes
      // follow): the third article's canary runs into them.
      {"corps coupé au troisième article",
       EnteteEnBlocEssai(60, 3) + Octets(Eleve2EnBloc) + Octets(Eleve7EnBloc) + Octets(Eleve60EnBloc).substr(0, 2)},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    const TLectureEssai Direct = Lire(c.Corps, true);
    const TLectureEssai ValeurParValeur = Lire(c.Corps, false);
    EXPECT_EQ(Direct.Exception, "ELEVE - Canary article non vérifié (décalage ?)");
    EXPECT_EQ(Direct.Exception, ValeurParValeur.Exception);
    // The articles before the faulty one were taken, as value by value.
    EXPECT_FALSE(Direct.Articles.empty());
    EXPECT_EQ(Direct.Articles, ValeurParValeur.Articles);
    EXPECT_EQ(Direct.Appels, ValeurParValeur.Appels);
  }
}

TEST_F(CorpsEnBlocTest, EcritureDirecteEgaleALEcritureValeurParValeur) {
  Xi<TypeEleveEssai> X;
  Possede<TTableEleveEssai> T(Creer<TTableEleveEssai>(&Base, "base.grd", "ELEVE", &X, Classes.get(), true));
  T->CreerXi();
  // Enough articles for several of the direct path's large writes.
  for (int i = 0; i < 20000; ++i) {
    TypeEleveEssai E;
    E.NumeroClasse = static_cast<Cardinal>(i % 4);  // 0: no class
    E.Age = static_cast<Word>(i % 50);
    E.Nom = i % 3 ? "AB" : "";
    Cardinal n = 0;
    ASSERT_EQ(T->CreerArticle(&E, n), nullptr);
  }
  T->Inconvertibles = {5, 12345};  // written as empty slots, with their errors
  auto Ecrire = [&](bool Direct, IPtr<IResultat>& R) {
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> F = FormatterEnBlocEssai(Flux, Direct);
    F->EcrireString("avant");
    T->SetNombreArticlesEntete(T->GetEnvoiPartiel() ? T->NombreEnvoiPartiel() : T->NombreArticles());
    T->EcrireEntete(*F);
    T->EcrireDonnee(*F, R);
    return Flux->Octets();
  };
  for (bool Partiel : {false, true}) {
    SCOPED_TRACE(Partiel ? "envoi partiel" : "table entière");
    if (Partiel) {
      T->SetEnvoiPartiel(true);
      for (Cardinal Ident : {12345u, 3u, 19999u, 5u}) T->AjouterEnvoiPartiel(Ident);
    }
    IPtr<IResultat> RDirect, RValeur;
    const std::string Direct = Ecrire(true, RDirect);
    const std::string ValeurParValeur = Ecrire(false, RValeur);
    EXPECT_EQ(Direct.size(), ValeurParValeur.size());
    EXPECT_TRUE(Direct == ValeurParValeur);
    EXPECT_EQ(Feuilles(RDirect.get()), (std::vector<std::string>{"Elève inconvertible", "Elève inconvertible"}));
    EXPECT_EQ(Feuilles(RDirect.get()), Feuilles(RValeur.get()));
    // And the bytes read back give the same articles both ways.
    const std::string Corps = Direct.substr(9);
    EXPECT_EQ(Lire(Corps, true), Lire(Corps, false));
    T->SetEnvoiPartiel(false);
  }
}

TEST(CopieImageEnPlace, SeulesLesPagesDifferentesEtLeFichierFinitExactementCommeLImage) {
  const std::filesystem::path Dossier =
      std::filesystem::temp_directory_path() / ("grd-copie-image-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dossier);
  const std::string Nom = (Dossier / "base.grd").string();
  std::string Ancien(3 * (1 << 20) + 777, '\0');
  for (std::size_t i = 0; i < Ancien.size(); ++i) Ancien[i] = static_cast<char>((i * 131) >> 3);
  auto Change = [](std::string s, std::size_t Ou) {
    s[Ou] = static_cast<char>(s[Ou] ^ 0x5A);
    return s;
  };
  struct Cas {
    const char* Nom;
    std::string Image;
  };
  const std::vector<Cas> Cases = {
      {"identique", Ancien},
      {"un octet au milieu", Change(Ancien, 1 << 20)},
      {"premier et dernier octets", Change(Change(Ancien, 0), Ancien.size() - 1)},
      {"plus court", Ancien.substr(0, 5000)},
      {"plus long", Ancien + std::string(10000, 'x')},
      {"vide", std::string()},
  };
  for (const Cas& c : Cases) {
    SCOPED_TRACE(c.Nom);
    {
      std::ofstream f(Nom, std::ios::binary | std::ios::trunc);
      f.write(Ancien.data(), static_cast<std::streamsize>(Ancien.size()));
    }
    {
      auto F = OuvrirFichierPhysique(Nom, GOF_LectureEcriture, false);
      ASSERT_TRUE(RemplacerContenu(*F, c.Image));
      std::string Lu;
      ASSERT_TRUE(LireContenu(*F, Lu));
      EXPECT_TRUE(Lu == c.Image) << Lu.size() << " / " << c.Image.size();
    }
    EXPECT_FALSE(std::filesystem::exists(NomFichierOmbre(Nom)));
  }
  std::filesystem::remove_all(Dossier);
}

}  // namespace
}  // namespace grd
