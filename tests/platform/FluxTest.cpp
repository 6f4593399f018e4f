#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/Flux.h"

namespace grd {
namespace {

std::string LireMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.ClassName() + ": " + e.Message;
  }
  return "aucune exception";
}

TEST(Flux, MemoireLectureEcritureEtPosition) {
  TMemoryStream m;
  m.WriteBuffer("abc", 3);
  EXPECT_EQ(m.GetPosition(), 3);
  EXPECT_EQ(m.GetSize(), 3);
  m.SetPosition(1);
  char b[4] = {};
  EXPECT_EQ(m.Read(b, 10), 2);
  EXPECT_EQ(std::string(b, 2), "bc");
  EXPECT_EQ(m.Read(b, 1), 0);  // at the end
  // A write past the end fills the gap with zeros.
  EXPECT_EQ(m.Seek(2, TOrigine::Fin), 5);
  m.WriteBuffer("x", 1);
  EXPECT_EQ(m.Octets(), std::string("abc\0\0x", 6));
  EXPECT_EQ(m.Seek(-1, TOrigine::Courant), 5);
  EXPECT_EQ(m.Restant(), 1);
  // Shrinking pulls the position back to the new end.
  m.SetSize(2);
  EXPECT_EQ(m.GetPosition(), 2);
  EXPECT_EQ(m.Contenu(), "ab");
  m.SetPosition(1);
  EXPECT_EQ(m.Contenu(), "ab");
  EXPECT_EQ(m.GetPosition(), 1);
  EXPECT_EQ(m.LireTout(), "b");
  // Before the start nothing moves.
  m.SetPosition(-4);
  EXPECT_EQ(m.Read(b, 1), 0);
  EXPECT_EQ(m.Write("z", 1), 0);
  m.Clear();
  EXPECT_EQ(m.GetSize(), 0);
  EXPECT_EQ(m.GetPosition(), 0);
}

TEST(Flux, ErreursDeLectureEtEcriture) {
  TMemoryStream m(std::string("abc"));
  char b[8];
  EXPECT_EQ(LireMessage([&] { m.ReadBuffer(b, 4); }), "EReadError: Erreur de lecture du flux");
  EXPECT_EQ(LireMessage([&] { m.ReadBuffer(b, -1); }), "EReadError: Erreur de lecture du flux");
  EXPECT_EQ(LireMessage([&] { m.SetSize(-1); }), "EWriteError: Erreur d'écriture dans le flux");
  m.SetPosition(-1);
  EXPECT_EQ(LireMessage([&] { m.WriteBuffer("x", 1); }), "EWriteError: Erreur d'écriture dans le flux");
  m.SetPosition(0);
  m.ReadBuffer(b, 0);  // nothing asked, nothing raised
  m.ReadBuffer(b, 3);
  EXPECT_EQ(std::string(b, 3), "abc");
}

TEST(Flux, CopyFrom) {
  TMemoryStream Source(std::string("0123456789"));
  Source.SetPosition(7);
  TMemoryStream Cible;
  EXPECT_EQ(Cible.CopyFrom(Source, 0), 10);  // 0: all of it, from the start
  EXPECT_EQ(Cible.Octets(), "0123456789");
  Source.SetPosition(2);
  EXPECT_EQ(Cible.CopyFrom(Source, 3), 3);
  EXPECT_EQ(Cible.Octets(), "0123456789234");
  Source.SetPosition(8);
  EXPECT_THROW(Cible.CopyFrom(Source, 3), EReadError);
  // Large copies go through in blocks.
  // A stream copied onto its own end, across a growth of its buffer.
  TMemoryStream Soi(std::string(1000, 's'));
  Soi.Seek(0, TOrigine::Fin);
  Soi.WriteBuffer(Soi.Octets().data(), 1000);
  EXPECT_EQ(Soi.Octets(), std::string(2000, 's'));
  TMemoryStream Grand(std::string(200000, 'g'));
  TMemoryStream Copie;
  EXPECT_EQ(Copie.CopyFrom(Grand, 0), 200000);
  EXPECT_EQ(Copie.Octets(), Grand.Octets());
}

// Appends keep room after the content; nothing of it is ever seen.
TEST(Flux, MemoireAjoutsSuccessifs) {
  TMemoryStream m;
  std::string Attendu;
  for (int i = 0; i < 3000; ++i) {
    const std::string Morceau(static_cast<std::size_t>(i % 23), static_cast<char>('a' + i % 26));
    EXPECT_EQ(m.Write(Morceau.data(), static_cast<Int64>(Morceau.size())), static_cast<Int64>(Morceau.size()));
    Attendu += Morceau;
    ASSERT_EQ(m.GetSize(), static_cast<Int64>(Attendu.size()));
  }
  EXPECT_EQ(m.GetPosition(), m.GetSize());
  EXPECT_EQ(m.Seek(0, TOrigine::Fin), static_cast<Int64>(Attendu.size()));
  EXPECT_EQ(std::as_const(m).Octets(), Attendu);
  EXPECT_EQ(m.Contenu(), Attendu);
  // A block larger than any room, then small appends again.
  m.WriteBuffer(std::string(100000, 'L').data(), 100000);
  m.WriteBuffer("fin", 3);
  Attendu += std::string(100000, 'L') + "fin";
  EXPECT_EQ(m.Octets(), Attendu);
  // The stream's own bytes appended to it while it has room.
  m.WriteBuffer("+", 1);
  m.WriteBuffer(m.Octets().data(), 5);
  Attendu += "+" + Attendu.substr(0, 5);
  EXPECT_EQ(m.Octets(), Attendu);
  // Writing inside, past the end, resizing and reading after appends.
  m.WriteBuffer("z", 1);
  m.SetPosition(1);
  m.WriteBuffer("ZZ", 2);
  m.Seek(2, TOrigine::Fin);
  m.WriteBuffer("!", 1);
  Attendu += "z";
  Attendu.replace(1, 2, "ZZ");
  Attendu += std::string(2, '\0') + "!";
  EXPECT_EQ(m.Octets(), Attendu);
  m.WriteBuffer("?", 1);
  m.SetSize(10);
  EXPECT_EQ(m.GetPosition(), 10);
  m.SetSize(12);
  EXPECT_EQ(m.Octets(), Attendu.substr(0, 10) + std::string(2, '\0'));
  m.SetPosition(0);
  m.WriteBuffer("0123456789abcdef", 16);
  char b[4] = {};
  m.SetPosition(14);
  EXPECT_EQ(m.Read(b, 4), 2);
  EXPECT_EQ(std::string(b, 2), "ef");
  // The string handed out is the content; changed, it is the content.
  m.WriteBuffer("g", 1);
  m.Octets() += "h";
  EXPECT_EQ(m.GetSize(), 18);
  m.Seek(0, TOrigine::Fin);
  m.WriteBuffer("i", 1);
  EXPECT_EQ(m.Octets(), "0123456789abcdefghi");
  m.Octets().clear();
  EXPECT_EQ(m.GetSize(), 0);
  m.SetPosition(0);
  m.WriteBuffer("j", 1);
  m.Clear();
  EXPECT_EQ(m.GetSize(), 0);
  EXPECT_EQ(m.Octets(), "");
}

TEST(Flux, Classes) {
  TMemoryStream m;
  EXPECT_EQ(m.ClassName(), "TMemoryStream");
  EXPECT_TRUE(m.InheritsFrom(TStream::ClasseStatique()));
  EXPECT_EQ(TFileStream::ClasseStatique()->Parent(), TStream::ClasseStatique());
}

class FluxFichier : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-flux-XXXXXX").string();
    ASSERT_NE(mkdtemp(Modele.data()), nullptr);
    Dossier = Modele;
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }
  std::string Chemin(const char* Nom) const { return (Dossier / Nom).string(); }
  std::filesystem::path Dossier;
};

TEST_F(FluxFichier, CreerEcrireRelire) {
  const std::string f = Chemin("a.bin");
  {
    TFileStream s(f, TModeFichier::Creer);
    s.WriteBuffer("hello world", 11);
    s.SetSize(5);  // the position follows the new end
    EXPECT_EQ(s.GetPosition(), 5);
    s.Seek(2, TOrigine::Fin);
    s.WriteBuffer("!", 1);
    s.Synchroniser();
    EXPECT_EQ(s.NomFichier(), f);
  }
  struct stat Etat {};
  ASSERT_EQ(stat(f.c_str(), &Etat), 0);
  mode_t Masque = umask(0);
  umask(Masque);
  EXPECT_EQ(Etat.st_mode & 0777, 0644u & ~Masque);
  {
    TFileStream s(f, TModeFichier::LectureSeule);
    EXPECT_EQ(s.GetSize(), 8);
    EXPECT_EQ(s.Contenu(), std::string("hello\0\0!", 8));
    // Read-only: a write moves nothing and WriteBuffer says so.
    EXPECT_EQ(s.Write("x", 1), 0);
    EXPECT_THROW(s.WriteBuffer("x", 1), EWriteError);
  }
  {
    TFileStream s(f, TModeFichier::LectureEcriture);
    s.SetPosition(1);
    s.WriteBuffer("E", 1);
  }
  {
    TFileStream s(f, TModeFichier::Creer);  // truncates
    EXPECT_EQ(s.GetSize(), 0);
  }
}

TEST_F(FluxFichier, OuvertureImpossible) {
  const std::string Absent = Chemin("absent.bin");
  EXPECT_EQ(
      LireMessage([&] { TFileStream s(Absent, TModeFichier::LectureSeule); }),
      "EFOpenError: Impossible d'ouvrir le fichier " + Absent + ". Le fichier spécifié est introuvable.");
  const std::string SansDossier = Chemin("non/x.bin");
  EXPECT_EQ(LireMessage([&] { TFileStream s(SansDossier, TModeFichier::Creer); }),
            "EFCreateError: Impossible de créer le fichier " + SansDossier +
                ". Le fichier spécifié est introuvable.");
  // A folder is not a file, even read-only.
  EXPECT_THROW(TFileStream(Dossier.string(), TModeFichier::LectureSeule), EFOpenError);
  EXPECT_THROW(TFileStream(Dossier.string(), TModeFichier::Creer), EFCreateError);
}

TEST_F(FluxFichier, ChargerEtEnregistrer) {
  TMemoryStream m(std::string("contenu\0binaire", 15));
  m.SaveToFile(Chemin("m.bin"));
  TMemoryStream n(std::string("ancien"));
  n.SetPosition(3);
  n.LoadFromFile(Chemin("m.bin"));
  EXPECT_EQ(n.Octets(), m.Octets());
  EXPECT_EQ(n.GetPosition(), 0);
  EXPECT_THROW(n.LoadFromFile(Chemin("absent")), EFOpenError);
  EXPECT_EQ(n.Octets(), m.Octets());  // a failed load leaves the content
}

}  // namespace
}  // namespace grd
