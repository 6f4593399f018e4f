// The floating paths of the mark arithmetic against the golden tables that a
// Pascal compiler with the original's 80-bit reals made from the same rules
// (tools/fixtures/notes_fpc.pas). Each table lists only the values where the
// reals part from an exact rule; the tests rebuild every other value from
// the rule and require the library to agree on all of them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "tables/assessment/CalculNotes.h"
#include "tables/assessment/TablesFpc.h"

namespace grd {
namespace {

std::vector<std::string> LignesTable(const std::string& Nom) {
  EXPECT_TRUE(std::ifstream(essai_notes::CheminTableFpc(Nom)).good()) << essai_notes::CheminTableFpc(Nom);
  return essai_notes::LignesTableFpc(Nom);
}

TypeNote NoteDeCentiemes(Int64 Valeur) {
  return ComposerNote(static_cast<Word>(Valeur / 100), static_cast<Word>(Valeur % 100));
}
Int64 Centiemes(Cardinal Mot) { return Int64{Mot >> 8} * 100 + (Mot & 0xFF); }

TEST(TablesReference, ProduitNotes) {
  const auto& Table = essai_notes::TProduitsFpc::Table();
  ASSERT_TRUE(Table.Lu);
  ASSERT_TRUE(Table.Autres.empty()) << Table.Autres.front();
  ASSERT_EQ(Table.NombreBas, 25388u);  // the count the generator reported
  Int64 Ecarts = 0;
  for (Int64 b = 1; b <= 1000; ++b) {
    const TypeNote Coefficient = NoteDeCentiemes(b);
    for (Int64 a = 0; a < 12800; ++a) {
      const Int64 P = a * b;
      const Int64 Attendu = Table.Bas[b * 12800 + a] ? P / 100 : (P + 1) / 100;
      const TypeNoteCumul Produit = ProduitNotes(NoteDeCentiemes(a), Coefficient);
      if (Centiemes(Produit) != Attendu || CentiemesCumul(Produit) > 99) {
        if (++Ecarts < 10) ADD_FAILURE() << a << " x " << b << ": " << Centiemes(Produit) << " instead of " << Attendu;
      }
    }
  }
  EXPECT_EQ(Ecarts, 0);
}

TEST(TablesReference, ReelEnNote) {
  std::set<Int64> Bas;
  std::map<Int64, Int64> Autres;
  for (const std::string& Ligne : LignesTable("reel_en_note.txt")) {
    std::istringstream Lecture(Ligne);
    std::string Genre;
    Lecture >> Genre;
    Int64 d = 0, v = 0;
    if (Genre == "bas") {
      while (Lecture >> d) Bas.insert(d);
    } else {
      ASSERT_EQ(Genre, "autre") << Ligne;
      Lecture >> d >> v;
      Autres[d] = v;
    }
  }
  ASSERT_EQ(Bas.size(), 6225u);
  Int64 Ecarts = 0;
  for (Int64 d = 0; d < 1280000; ++d) {
    const double Reel = static_cast<double>(static_cast<long double>(d) / 10000.0L);
    Int64 Attendu = Bas.count(d) ? d / 100 : (d + 1) / 100;
    if (auto i = Autres.find(d); i != Autres.end()) Attendu = i->second;
    // The carry stops at 127.99, short of the sign bit.
    if (Attendu > 12799) Attendu = 12799;
    for (const TypeNote Note : {ReelEnNote(Reel), ReelEnNoteNonSigne(Reel), ValeurAbsolueNote(ReelEnNote(-Reel))}) {
      if (Centiemes(Note) != Attendu || CentiemesNote(Note) > 99) {
        if (++Ecarts < 10) ADD_FAILURE() << d << ": " << Centiemes(Note) << " instead of " << Attendu;
      }
    }
  }
  EXPECT_EQ(Ecarts, 0);
}

TEST(TablesReference, Arrondis) {
  // Divergences of the floating roundings from the rules on hundredths: the
  // compiler found none.
  std::map<std::pair<int, Int64>, Int64> Autres;
  for (const std::string& Ligne : LignesTable("arrondis.txt")) {
    std::istringstream Lecture(Ligne);
    std::string Genre;
    int Mode = 0;
    Int64 v = 0, r = 0;
    Lecture >> Genre >> Mode >> v >> r;
    ASSERT_EQ(Genre, "autre") << Ligne;
    Autres[{Mode, v}] = r;
  }
  using Fonction = void (*)(TypeNote&);
  const Fonction Arrondis[7] = {
      [](TypeNote& Note) { Note = ReelEnNote(NoteEnReel(Note)); },
      ArrondirAuDemiPointSuperieur,
      ArrondirAuPointSuperieur,
      ArrondirAuDixiemeSuperieur,
      ArrondirAuDemiPointLePlusProche,
      ArrondirAuPointLePlusProche,
      ArrondirAuDixiemeLePlusProche,
  };
  const Int64 Pas[7] = {1, 50, 100, 10, 50, 100, 10};
  const Int64 Decalage[7] = {0, 49, 99, 9, 25, 50, 5};
  for (int Mode = 0; Mode < 7; ++Mode)
    for (Int64 v = 0; v < 12800; ++v) {
      const Int64 h = v % 100;
      Int64 Attendu = v - h + (h + Decalage[Mode]) / Pas[Mode] * Pas[Mode];
      if (auto i = Autres.find({Mode, v}); i != Autres.end()) Attendu = i->second;
      TypeNote Note = NoteDeCentiemes(v);
      Arrondis[Mode](Note);
      ASSERT_EQ(Centiemes(Note), Attendu) << Mode << " " << v;
    }
}

}  // namespace
}  // namespace grd
