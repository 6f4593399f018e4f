// The shared conversion of stored records: a reader of an older layout
// derived from the current table, ANSI short strings, managed texts stored
// field by field, references translated while a base is filled from
// another one, and the kind of change that converts nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BaseEssaiTrans.h"
#include "engine/CommandesModification.h"
#include "engine/TraductionIdents.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace conversions_stockees_essai {

using essai_trans::TBaseEssaiTrans;
using essai_trans::TNetCivilite;
using essai_trans::TypeCivilite;

// The layout before 11.0.0: Ident u32, label as an ANSI short string (a
// length byte, 20 Windows-1252 bytes) = 25 bytes.
class TNetCiviliteAvant11_0_0 : public TNetCivilite {
  GRD_CLASSE_EN_LIGNE(TNetCiviliteAvant11_0_0, TNetCivilite)
 public:
  TNetCiviliteAvant11_0_0(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi)
      : TNetCivilite(Base, std::move(NomFichier), std::move(Nom), AdresseXi) {
    ViderChampsStockes();
    DeclarerChampValeur(offsetof(TypeCivilite, Ident), 0, 4);
    DeclarerChampChaineAnsi(offsetof(TypeCivilite, Libelle), 4, 20);
  }
  void DefinirFormatArticle(TypeFormatArticle& D) override {
    TNetCivilite::DefinirFormatArticle(D);
    DefinirTailleArticleStocke(D, 25);
  }
};

TNetXi* CibleCivilites = nullptr;

// A record with a managed text and a reference to CIVILITE translated
// during fills; stored field by field: Ident u32, civility Ident u32, text
// (4-byte count, UTF-8).
struct TypeNoteTexte {
  Cardinal Ident = 0;
  Cardinal NumeroCivilite = 0;
  std::string Texte;
};

class TNetNoteTexte : public TNetXiGrd {
  GRD_CLASSE_EN_LIGNE(TNetNoteTexte, TNetXiGrd)
 public:
  TNetNoteTexte(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi)
      : TNetXiGrd(Base, std::move(NomFichier), std::move(Nom), AdresseXi) {
    DeclarerChampValeur(offsetof(TypeNoteTexte, Ident), 0, 4);
    TChampStocke Ref;
    Ref.Genre = TypeGenreChampStocke::Reference;
    Ref.DecalageMemoire = offsetof(TypeNoteTexte, NumeroCivilite);
    Ref.DecalageStocke = 4;
    Ref.Taille = 4;
    // The test base is no full base: the referenced table is given.
    Ref.Table = [](TNetXi&) { return CibleCivilites; };
    Ref.Traduire = true;
    DeclarerChamp(Ref);
    DeclarerChampChaine(offsetof(TypeNoteTexte, Texte), 8);
  }
  void DefinirFormatArticle(TypeFormatArticle& D) override {
    TNetXiGrd::DefinirFormatArticle(D);
    DefinirTailleArticleStocke(D, 8 + sizeof(TChaineStockee));
    D.Brut = 0;
    D.StockeGere = 1;
    D.MemoireGeree = 1;
  }
  Integer CreerXi() override {
    TNetXiGrd::CreerXi();
    grd::Xi<TypeNoteTexte> T = CreerTableXi<TypeNoteTexte>(1);
    XiDeclarerCle(T, 1, 1, true);
    XiDeclarerChampCle(T, 1, 1, &T->Ident, 4, ComparerCardinal);
    *GetAdresseXi() = T;
    return 0;
  }
  void BeforeDestruction() override {
    FinaliserArticleStocke(ArticleStocke());
    LibererXi();
    TNetXiGrd::BeforeDestruction();
  }
};

std::vector<Byte> Octets(std::initializer_list<int> v) {
  std::vector<Byte> o;
  for (int b : v) o.push_back(static_cast<Byte>(b));
  return o;
}

class ConversionsStockees : public ::testing::Test {
 protected:
  ConversionsStockees() {
    Base.Version.Numeros[0] = 11;
    Base.Tables.push_back(Civilites.get());
    Base.Tables.push_back(Notes.get());
    Civilites->CreerXi();
    Notes->CreerXi();
    CibleCivilites = Civilites.get();
  }
  ~ConversionsStockees() override {
    LibererTraductionIdents();
    CibleCivilites = nullptr;
  }

  TBaseEssaiTrans Base;
  Xi<TypeCivilite> XCivilites;
  Possede<TNetCivilite> Civilites{grd::Creer<TNetCivilite>(&Base, "base.grd", "CIVILITE", &XCivilites)};
  Xi<TypeNoteTexte> XNotes;
  Possede<TNetNoteTexte> Notes{grd::Creer<TNetNoteTexte>(&Base, "base.grd", "NOTETEXTE", &XNotes)};
};

// A reader derived from the current table replaces the inherited fields by
// those of its older, smaller layout and reads crafted bytes of it.
TEST_F(ConversionsStockees, LecteurAncienDeriveDeLaTableCourante) {
  TBaseEssaiTrans Ancienne;
  Ancienne.Version.Numeros[0] = 10;
  Xi<TypeCivilite> X;
  Possede<TNetCiviliteAvant11_0_0> T(grd::Creer<TNetCiviliteAvant11_0_0>(&Ancienne, "b.grd", "CIVILITE", &X));
  EXPECT_EQ(T->TailleArticleStocke(), 25);
  EXPECT_EQ(T->GetFormatArticle().Canari, 0);
  T->CreerXi();
  // "Élève" in Windows-1252: C9 6C E8 76 65.
  std::vector<Byte> Stocke = Octets({7, 0, 0, 0, 5, 0xC9, 0x6C, 0xE8, 0x76, 0x65});
  Stocke.resize(25, 0);
  TypeCivilite C;
  EXPECT_FALSE(T->ConvertirArticleLu(Stocke.data(), &C, GM_Creation));
  EXPECT_EQ(C.Ident, 7u);
  EXPECT_EQ(C.Libelle.GetValeur(), "Élève");
}

// ANSI short strings both ways: what Windows-1252 holds round-trips, what
// it cannot hold becomes '?', and a text longer than the capacity is cut.
TEST_F(ConversionsStockees, ChainesAnsiWindows1252) {
  TBaseEssaiTrans Ancienne;
  Ancienne.Version.Numeros[0] = 10;
  Xi<TypeCivilite> X;
  Possede<TNetCiviliteAvant11_0_0> T(grd::Creer<TNetCiviliteAvant11_0_0>(&Ancienne, "b.grd", "CIVILITE", &X));
  T->CreerXi();
  struct Cas {
    const char* Texte;
    std::vector<Byte> Attendu;  // length byte and text bytes
    const char* Relu;
  };
  for (const Cas& c : {Cas{"Œuvre €", Octets({7, 0x8C, 'u', 'v', 'r', 'e', ' ', 0x80}), "Œuvre €"},
                       Cas{"Łódź", Octets({4, '?', 0xF3, 'd', '?'}), "?ód?"},
                       Cas{"abcdefghijklmnopqrstuvwxyz", Octets({20, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
                                                                 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't'}),
                           "abcdefghijklmnopqrst"}}) {
    TypeCivilite C;
    C.Ident = 3;
    C.Libelle.SetValeur(c.Texte);
    std::vector<Byte> Stocke(25, 0);
    EXPECT_FALSE(T->ConvertirArticleAEcrire(&C, Stocke.data(), 0, 1));
    EXPECT_EQ(std::vector<Byte>(Stocke.begin() + 4, Stocke.begin() + 4 + c.Attendu.size()), c.Attendu) << c.Texte;
    TypeCivilite Relu;
    EXPECT_FALSE(T->ConvertirArticleLu(Stocke.data(), &Relu, GM_Creation));
    EXPECT_EQ(Relu.Libelle.GetValeur(), c.Relu);
  }
}

// A managed text goes to the file as a 4-byte count then UTF-8, field by
// field, and comes back the same; the stored buffer holds no object a zero
// fill could break.
TEST_F(ConversionsStockees, ChaineGereeChampParChamp) {
  TypeNoteTexte N;
  N.Texte = std::string(300, 'x') + " Élève ";
  Cardinal Numero = 0;
  ASSERT_FALSE(Notes->CreerArticle(&N, Numero));
  auto* Flux = grd::Creer<TMemoryStream>();
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    EXPECT_FALSE(Notes->EcrireArticle(*F, Numero));
  }
  std::vector<Byte> Ecrit(Flux->Octets().begin(), Flux->Octets().end());
  const std::string Texte = N.Texte;
  ASSERT_EQ(Ecrit.size(), 4u + 4u + 4u + Texte.size());
  EXPECT_EQ(Ecrit[8] | Ecrit[9] << 8 | Ecrit[10] << 16 | Ecrit[11] << 24, static_cast<int>(Texte.size()));
  EXPECT_EQ(std::string(Ecrit.begin() + 12, Ecrit.end()), Texte);

  Notes->CreerXi();
  Flux->SetPosition(0);
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    EXPECT_FALSE(Notes->LireArticle(*F));
  }
  TypeNoteTexte Relu;
  ASSERT_TRUE(XiLireArticle(XNotes, 1, &Relu));
  EXPECT_EQ(Relu.Texte, Texte);
  Flux->Free();
}

// While a base is filled from another one, a stored reference is the other
// base's Ident: translated when the index knows it, 0 otherwise (no error:
// the reference is optional). Without the index the Ident is taken as it is.
TEST_F(ConversionsStockees, TraductionDesIdentsPendantUnRemplissage) {
  const Cardinal Madame = Civilites->Creer(2, "Madame");
  Cardinal IdentMadame = 0;
  Civilites->IdentDeNumero(Madame, IdentMadame);
  auto Lire = [&](Cardinal IdentLu, IPtr<IResultat>* Erreur = nullptr) {
    std::vector<Byte> Stocke(8 + sizeof(TChaineStockee), 0);
    Stocke[0] = 9;
    std::memcpy(Stocke.data() + 4, &IdentLu, 4);
    TypeNoteTexte N;
    IPtr<IResultat> R = Notes->ConvertirArticleLu(Stocke.data(), &N, GM_Creation);
    if (Erreur) *Erreur = R;
    return N.NumeroCivilite;
  };
  CreerTraductionIdents();
  AjouterTraductionIdent("CIVILITE", 70, IdentMadame);
  IPtr<IResultat> Erreur;
  EXPECT_EQ(Lire(70, &Erreur), Madame);
  EXPECT_FALSE(Erreur);
  EXPECT_EQ(Lire(IdentMadame, &Erreur), 0u);
  EXPECT_FALSE(Erreur);
  LibererTraductionIdents();
  EXPECT_EQ(Lire(IdentMadame), Madame);
  // Without translation an unknown Ident is an error.
  EXPECT_EQ(Lire(70, &Erreur), 0u);
  EXPECT_TRUE(Erreur);
}

// A replayed deletion converts nothing: the memory record is left as it is.
TEST_F(ConversionsStockees, UneSuppressionNeConvertitRien) {
  std::vector<Byte> Stocke = Octets({5, 0, 0, 0, 3, 0, 'a', 0, 'b', 0, 'c', 0});
  Stocke.resize(essai_trans::TailleCiviliteStockee, 0);
  TypeCivilite C;
  C.Ident = 42;
  C.Libelle.SetValeur("inchangé");
  EXPECT_FALSE(Civilites->ConvertirArticleLu(Stocke.data(), &C, GM_Suppression));
  EXPECT_EQ(C.Ident, 42u);
  EXPECT_EQ(C.Libelle.GetValeur(), "inchangé");
  EXPECT_FALSE(Civilites->ConvertirArticleLu(Stocke.data(), &C, GM_Modification));
  EXPECT_EQ(C.Ident, 5u);
  EXPECT_EQ(C.Libelle.GetValeur(), "abc");
}

}  // namespace conversions_stockees_essai
}  // namespace
}  // namespace grd
