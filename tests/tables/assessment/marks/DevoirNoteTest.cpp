// The assignments and the marks: every stored layout of both tables read
// from the crafted records and written back in the current layout, the
// in-memory flags of a file read, the keys (one mark per student and
// assignment), the Idents given to marks older than 9.0.0, and the getters
// the averages read.
#include <gtest/gtest.h>

#include "NotesEssai.h"

namespace grd {
namespace {
namespace devoir_note_essai {

using notes_essai::Enregistrement;
using notes_essai::V;

class DevoirsEtNotes : public notes_essai::BaseNotes {
 protected:
  void SetUp() override {
    BaseNotes::SetUp();
    S = Service("Maths 6A", 12);
  }
  Cardinal S = 0;
};

// Each layout of DEVOIR, school and teacher-side, read equal and written
// back as the current record.
TEST_F(DevoirsEtNotes, DispositionsDevoir) {
  struct Cas {
    const char* Nom;
    TypeVersion Version;
    bool Enseignant;
    Integer Taille;
    const char* Attendu;
  };
  const Cas Liste[] = {
      {"devoir_11", V(11, 0, 1), false, 111, "devoir_11"},
      {"devoir_10", V(10, 5, 0), false, 88, "devoir_11"},
      {"devoir_9", V(9, 0, 3), false, 80, "devoir_11_publie_le_jour_de_creation"},
      {"devoir_carnelis_10", V(10, 0, 0), true, 88, "devoir_11"},
      {"devoir_carnelis_9", V(8, 2, 0), true, 80, "devoir_11_publie_le_jour_de_creation"},
      {"devoir_11", V(11, 0, 1), true, 111, "devoir_11"},
  };
  for (const Cas& c : Liste) {
    SCOPED_TRACE(c.Nom);
    Possede<TNetDevoir> L = Lecteur<TNetDevoir>(c.Version, c.Enseignant);
    ASSERT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeDevoir D;
    InitialiserDevoir(D);
    D.Extrait = 0;
    D.DansPeriode = 1;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(c.Nom).data(), &D, GM_Creation));
    EXPECT_EQ(D.Ident, 31u);
    EXPECT_EQ(D.NumeroService, S);
    EXPECT_EQ(D.DateDevoir, EncoderDate(2024, 10, 15));
    EXPECT_EQ(D.Coefficient, 0x0232);
    EXPECT_EQ(D.NatureDevoir.GetValeur(), "Contrôle");
    EXPECT_EQ(D.Moyenne, 0x0C32);
    EXPECT_EQ(D.EcartSup, 0x0219);
    EXPECT_EQ(D.EcartInf, 0x030A);
    EXPECT_EQ(D.Verrouille, 1);
    EXPECT_EQ(D.Facultatif, 1);
    EXPECT_EQ(D.Bonus, 0);
    EXPECT_EQ(D.Commentaire.GetValeur(), "Fractions décimales");
    EXPECT_EQ(D.Bareme, 0x2800);
    EXPECT_EQ(D.RamenerSur20, 1);
    EXPECT_EQ(D.ModificationClient, 1);
    EXPECT_EQ(D.Extrait, 1);  // whatever the file or the record held
    EXPECT_EQ(D.DansPeriode, 0);
    std::vector<Byte> E(111, 0);
    ASSERT_FALSE(Devoirs->ConvertirArticleAEcrire(&D, E.data(), 0, GM_Creation));
    EXPECT_EQ(E, Enregistrement(c.Attendu));
  }
  // A change received as a command keeps the receiving record's flags.
  TypeDevoir D;
  D.Extrait = 0;
  D.DansPeriode = 1;
  ASSERT_FALSE(Devoirs->ConvertirArticleLu(Enregistrement("devoir_11").data(), &D, GM_Modification));
  EXPECT_EQ(D.Extrait, 0);
  EXPECT_EQ(D.DansPeriode, 1);
}

// Each layout of NOTEDELEVE read equal and written back as the current
// record.
TEST_F(DevoirsEtNotes, DispositionsNote) {
  const Cardinal D = Devoir(S, 45580, 45570);
  ASSERT_NE(D, 0u);
  TypeDevoir A;
  TDevoir::Lire(D, A);
  A.Ident = 31;
  XiModifierArticle(TNetDevoir::Courant(), D, &A);
  const Cardinal E = Eleve("MARTIN", 21);
  for (const auto& [Nom, Version, Taille] :
       {std::tuple{"note_11", V(11, 0, 0), 14}, std::tuple{"note_10", V(9, 0, 0), 16}}) {
    SCOPED_TRACE(Nom);
    Possede<TNetNoteDEleve> L = Lecteur<TNetNoteDEleve>(Version);
    ASSERT_EQ(L->TailleArticleStocke(), Taille);
    TypeNoteDEleve N;
    ASSERT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &N, GM_Creation));
    EXPECT_EQ(N.Ident, 7u);
    EXPECT_EQ(N.Note, 0x0F4B);
    EXPECT_EQ(N.NumeroEleve, E);
    EXPECT_EQ(N.NumeroDevoir, D);
    std::vector<Byte> Ecrit(14, 0);
    ASSERT_FALSE(Notes->ConvertirArticleAEcrire(&N, Ecrit.data(), 0, GM_Creation));
    EXPECT_EQ(Ecrit, Enregistrement("note_11"));
  }
}

// Marks older than 9.0.0 have no Ident: they are numbered 1, 2, 3 ... in
// file order and the table's counter follows, so a new mark takes 4.
TEST_F(DevoirsEtNotes, NotesAvant9NumeroteesDansLOrdre) {
  const Cardinal D31 = Devoir(S, 45580, 45570), D32 = Devoir(S, 45581, 45571);
  for (const Cardinal n : {D31, D32}) {
    TypeDevoir A;
    TDevoir::Lire(n, A);
    A.Ident = n == D31 ? 31 : 32;
    XiModifierArticle(TNetDevoir::Courant(), n, &A);
  }
  const Cardinal E21 = Eleve("MARTIN", 21), E22 = Eleve("DURAND", 22);
  std::erase(Base.Tables, static_cast<TNetXi*>(Notes.get()));
  Notes->LibererXi();
  const TypeVersion Actuelle = Base.Version;
  Base.Version = V(8, 5, 0);
  Notes = Lecteur<TNetNoteDEleve>(Base.Version);
  Base.Tables.push_back(Notes.get());
  Notes->CreerXi();
  const auto Messages = parametres_essai::LireArticles(
      *Notes, {Enregistrement("note_8"), Enregistrement("note_8_b"), Enregistrement("note_8_c")});
  Base.Version = Actuelle;
  EXPECT_EQ(Messages, (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Notes->GetCompteurIdent(), 3u);
  const Cardinal Premiere = TNoteDEleve::Numero(D31, E21);
  TypeNoteDEleve N;
  ASSERT_TRUE(TNoteDEleve::Lire(Premiere, N));
  EXPECT_EQ(N.Ident, 1u);
  ASSERT_TRUE(TNoteDEleve::Lire(TNoteDEleve::Numero(D31, E22), N));
  EXPECT_EQ(N.Ident, 2u);
  EXPECT_EQ(N.Note, 0x8001);
  ASSERT_TRUE(TNoteDEleve::Lire(TNoteDEleve::Numero(D32, E22), N));
  EXPECT_EQ(N.Ident, 3u);
  EXPECT_EQ(N.Note, NoteAbsent);
}

// One mark per student and assignment; the getters of a mark and of an
// assignment; a stored scale of 0 counts as 20.00 in computations.
TEST_F(DevoirsEtNotes, UneNoteParEleveEtDevoir) {
  const Cardinal D = Devoir(S, 45580, 45570, 0);
  const Cardinal E = Eleve("MARTIN", 21);
  ASSERT_NE(Noter(D, E, 0x0C00), 0u);
  TypeNoteDEleve Double{0, 0x0D00, E, D};
  Cardinal n = 0;
  IPtr<IResultat> R = Notes->CreerArticle(&Double, n);
  ASSERT_TRUE(R);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(TNetNoteDEleve::Nombre(), 1);
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(D, E), 0x0C00);
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(D, E + 1), NoteVide);
  EXPECT_TRUE(AccederNoteDEleve(D, E));
  EXPECT_FALSE(AccederNoteDEleve(D + 1, E));
  EXPECT_EQ(TDevoir::Bareme(D), 0);
  EXPECT_EQ(TDevoir::BaremeDeCalcul(D), NoteVingt);
  EXPECT_EQ(TDevoir::DateDevoir(D), 45580);
  EXPECT_EQ(TDevoir::Coefficient(D), CoefficientUn);
  EXPECT_FALSE(TDevoir::Facultatif(D));
  EXPECT_EQ(TDevoir::DateDevoir(0), 0);
}

}  // namespace devoir_note_essai
}  // namespace
}  // namespace grd
