#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/DateHeure.h"
#include "platform/SystemeFichiers.h"
#include "values/CompresseurZip.h"
#include "values/DossierEssai.h"

namespace grd {
namespace {

// A command's exit status and what it printed.
int Executer(const std::string& Commande, std::string* Sortie = nullptr) {
  FILE* f = ::popen((Commande + " 2>&1").c_str(), "r");
  if (!f) return -1;
  std::string Texte;
  char Tampon[4096];
  while (std::size_t n = std::fread(Tampon, 1, sizeof Tampon, f)) Texte.append(Tampon, n);
  const int Statut = ::pclose(f);
  if (Sortie) *Sortie = Texte;
  return WIFEXITED(Statut) ? WEXITSTATUS(Statut) : -1;
}

std::string Cite(const std::string& Chemin) { return "'" + Chemin + "'"; }

void Dater(const std::string& Chemin, int Annee, int Mois, int Jour, int Heure, int Minute, int Seconde) {
  std::tm t{};
  t.tm_year = Annee - 1900;
  t.tm_mon = Mois - 1;
  t.tm_mday = Jour;
  t.tm_hour = Heure;
  t.tm_min = Minute;
  t.tm_sec = Seconde;
  t.tm_isdst = -1;
  const timespec Dates[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ::utimensat(AT_FDCWD, Chemin.c_str(), Dates, 0);
}

std::vector<std::string> NomsElements(const TUnZipper& u) {
  std::vector<std::string> Noms;
  for (Integer i = 0; i < u.NombreElements(); ++i) Noms.push_back(u.Element(i).Nom);
  std::sort(Noms.begin(), Noms.end());
  return Noms;
}

class THorlogeEssai : public IHorloge {
 public:
  TDateTime Maintenant() override { return EncoderDateHeure(2023, 9, 4, 8, 30, 12, 0); }
  UInt64 NombreTicks() override { return 0; }
};

class Zip : public ::testing::Test {
 protected:
  TDossierEssai d;
};

TEST(ZipNoms, NomArchive) {
  struct Cas {
    std::string Nom, Attendu;
  } Table[] = {
      {"a.zip", "a.zip"}, {"a.ZIP", "a.ZIP"},           {"a.Zip", "a.Zip"},     {"a.txt", "a.txt.zip"},
      {"a", "a.zip"},     {"dos.v2/a", "dos.v2/a.zip"}, {"/x/.zip", "/x/.zip"},
  };
  for (const Cas& c : Table) EXPECT_EQ(TCompresseurZip::NomArchive(c.Nom), c.Attendu);
}

TEST(ZipNoms, NomsSurs) {
  struct Cas {
    std::string Nom;
    bool Sur;
    std::string Attendu;
  } Table[] = {
      {"a.txt", true, "a.txt"},
      {"dos/./b.txt", true, "dos/b.txt"},
      {"dos\\c.txt", true, "dos/c.txt"},
      {"./", true, ""},
      {"dos//d/", true, "dos/d"},
      {"", false, ""},
      {"../x", false, ""},
      {"a/../../x", false, ""},
      {"a\\..\\x", false, ""},
      {"/etc/passwd", false, ""},
      {"\\x", false, ""},
      {"C:x", false, ""},
      {"..", false, ""},
      {"..a/b..", true, "..a/b.."},
  };
  for (const Cas& c : Table) {
    std::string Sur;
    EXPECT_EQ(NomElementSur(c.Nom, Sur), c.Sur) << c.Nom;
    if (c.Sur) {
      EXPECT_EQ(Sur, c.Attendu) << c.Nom;
    }
  }
}

TEST(ZipNoms, DatesDos) {
  Word Date = 0, Heure = 0;
  DateHeureVersDos(EncoderDateHeure(2021, 6, 15, 10, 20, 31, 500), Date, Heure);
  EXPECT_EQ(Date, ((2021 - 1980) << 9) | (6 << 5) | 15);
  EXPECT_EQ(Heure, (10 << 11) | (20 << 5) | 15);
  EXPECT_EQ(DosVersDateHeure(Date, Heure), EncoderDateHeure(2021, 6, 15, 10, 20, 30, 0));
  DateHeureVersDos(EncoderDateHeure(1970, 1, 1, 5, 0, 0, 0), Date, Heure);
  EXPECT_EQ(DosVersDateHeure(Date, Heure), EncoderDateHeure(1980, 1, 1, 0, 0, 0, 0));
  EXPECT_EQ(DosVersDateHeure(0, 0), 0);  // month 0: no date
}

TEST_F(Zip, DossierCompletAllerRetour) {
  d.Ecrire("source/a.txt", "premier");
  d.Ecrire("source/b.txt", "second");
  d.Ecrire("source/sous/c.txt", std::string(100000, 'c'));
  std::filesystem::create_directory_symlink(d.Chemin("source"), d.Chemin("source/boucle"));
  Dater(d.Chemin("source/a.txt"), 2021, 6, 15, 10, 20, 30);
  TZipper Zipper;
  Possede<TCompresseurAbZipper> c(Creer<TCompresseurAbZipper>(&Zipper, d.Chemin("archive")));
  EXPECT_EQ(Zipper.NomFichier(), d.Chemin("archive.zip"));
  c->Racine = d.Chemin("source");
  EXPECT_EQ(c->AjouterDossier("source", "*.*", true), 0);  // taken under Racine: source/source
  EXPECT_EQ(c->AjouterDossier(d.Chemin("source"), "*.*", true), 3);
  EXPECT_FALSE(c->AjouterFichier(d.Chemin("source/absent.txt"), true));
  Zipper.Fermer();

  std::string Sortie;
  EXPECT_EQ(Executer("unzip -t " + Cite(d.Chemin("archive.zip")), &Sortie), 0) << Sortie;
  EXPECT_EQ(Executer("zipinfo -1 " + Cite(d.Chemin("archive.zip")) + " | sort", &Sortie), 0);
  EXPECT_EQ(Sortie, "a.txt\nb.txt\nsous/c.txt\n");
  EXPECT_EQ(Executer("zipinfo -T " + Cite(d.Chemin("archive.zip")) + " a.txt", &Sortie), 0);
  EXPECT_NE(Sortie.find("20210615.102030"), std::string::npos) << Sortie;

  TUnZipper u;
  u.OuvrirArchive(d.Chemin("archive.zip"));
  EXPECT_EQ(NomsElements(u), (std::vector<std::string>{"a.txt", "b.txt", "sous/c.txt"}));
  u.RepertoireBase = d.Chemin("cible");
  EXPECT_EQ(u.ExtraireTout(), 3);
  EXPECT_EQ(TDossierEssai::Lire(d.Chemin("cible/a.txt")), "premier");
  EXPECT_EQ(TDossierEssai::Lire(d.Chemin("cible/sous/c.txt")), std::string(100000, 'c'));
  for (Integer i = 0; i < u.NombreElements(); ++i)
    if (u.Element(i).Nom == "a.txt") {
      EXPECT_EQ(u.Element(i).DateHeure, EncoderDateHeure(2021, 6, 15, 10, 20, 30, 0));
    }
  // The folders of an extraction are made through the file layer: one that
  // refuses them stops the extraction, nothing made behind its back.
  struct TSansDossiers : TFichierESSysteme {
    int CreerDossierDans(int, const std::string&, mode_t) override {
      errno = EACCES;
      return -1;
    }
  } Couche;
  DefinirFichierES(&Couche);
  u.RepertoireBase = d.Chemin("refusee");
  ASSERT_TRUE(std::filesystem::create_directory(d.Chemin("refusee")));
  EXPECT_THROW(u.ExtraireTout(), EErreurArchive);
  DefinirFichierES(nullptr);
  EXPECT_FALSE(std::filesystem::exists(d.Chemin("refusee/sous")));
}

TEST_F(Zip, FluxEtNomsRelatifs) {
  THorlogeEssai Horloge;
  DefinirHorloge(&Horloge);
  {
    TZipper Zipper;
    Possede<TCompresseurAbZipper> c(Creer<TCompresseurAbZipper>(&Zipper, d.Chemin("flux.ZIP")));
    c->Racine = d.Chemin("racine/");
    TMemoryStream Memoire("contenu en mémoire");
    EXPECT_TRUE(c->AjouterFlux(d.Chemin("racine/docs/m.txt"), Memoire, true));
    EXPECT_TRUE(c->AjouterFlux(d.Chemin("racine/entier.txt"), Memoire, false));
    // A file stream whose file is gone adds nothing.
    const std::string Disparu = d.Ecrire("disparu.txt");
    TFileStream Fichier(Disparu, TModeFichier::LectureSeule);
    std::filesystem::remove(Disparu);
    EXPECT_FALSE(c->AjouterFlux(Disparu, Fichier, false));
  }
  DefinirHorloge(nullptr);
  std::string Sortie;
  ASSERT_EQ(Executer("unzip -t " + Cite(d.Chemin("flux.ZIP")), &Sortie), 0) << Sortie;
  TKVAbUnZipper u;
  TMemoryStream Flux;
  Flux.LoadFromFile(d.Chemin("flux.ZIP"));
  Flux.SetPosition(Flux.GetSize());
  u.OuvrirDepuisFlux(Flux);
  EXPECT_EQ(u.NomFichier(), "ArchiveDepuisStream");
  // Stored names never begin with "/".
  EXPECT_EQ(NomsElements(u), (std::vector<std::string>{"docs/m.txt", (d.Chemin("racine/entier.txt")).substr(1)}));
  for (Integer i = 0; i < u.NombreElements(); ++i) {
    EXPECT_EQ(u.LireElement(i), "contenu en mémoire");
    EXPECT_EQ(u.Element(i).DateHeure, EncoderDateHeure(2023, 9, 4, 8, 30, 12, 0));
  }
}

TEST_F(Zip, ArchiveHostileRefusee) {
  const std::vector<std::string> Hostiles = {"../x.txt", "/tmp/grd-absolu.txt", "a/../../y.txt", "..\\z.txt"};
  for (const std::string& Nom : Hostiles) {
    const std::string Archive = d.Chemin("hostile.zip");
    std::filesystem::remove(Archive);
    {
      TZipper z;
      z.OuvrirArchive(Archive);
      z.AjouterOctets("sain.txt", "ok", 0x5021, 0);
      z.AjouterOctets(Nom, "mauvais", 0x5021, 0);
    }
    TUnZipper u;
    u.OuvrirArchive(Archive);
    u.RepertoireBase = d.Chemin("cible");
    EXPECT_THROW(u.ExtraireTout(), EErreurArchive) << Nom;
    // Nothing at all was written.
    EXPECT_FALSE(std::filesystem::exists(d.Chemin("cible/sain.txt"))) << Nom;
  }
  EXPECT_FALSE(std::filesystem::exists(d.Chemin("x.txt")));
  EXPECT_FALSE(std::filesystem::exists("/tmp/grd-absolu.txt"));
}

TEST_F(Zip, UnLienDansLaCibleNeFaitPasSortir) {
  d.CreerDossier("dehors");
  d.CreerDossier("cible");
  std::filesystem::create_directory_symlink(d.Chemin("dehors"), d.Chemin("cible/lien"));
  std::filesystem::create_symlink(d.Chemin("dehors/f.txt"), d.Chemin("cible/g.txt"));
  for (const std::string Nom : {"lien/f.txt", "g.txt"}) {
    const std::string Archive = d.Chemin("lien.zip");
    std::filesystem::remove(Archive);
    {
      TZipper z;
      z.OuvrirArchive(Archive);
      z.AjouterOctets(Nom, "mauvais", 0x5021, 0);
    }
    TUnZipper u;
    u.OuvrirArchive(Archive);
    u.RepertoireBase = d.Chemin("cible");
    EXPECT_THROW(u.ExtraireTout(), EErreurArchive) << Nom;
  }
  EXPECT_FALSE(std::filesystem::exists(d.Chemin("dehors/f.txt")));
}

TEST_F(Zip, TarEtGzipDepuisUnFlux) {
  d.Ecrire("arbre/a.txt", "alpha");
  d.Ecrire("arbre/sous/b.txt", "beta");
  std::filesystem::create_symlink("/etc/passwd", d.Chemin("arbre/lien"));
  ASSERT_EQ(Executer("tar -C " + Cite(d.Chemin("arbre")) + " -czf " + Cite(d.Chemin("a.tgz")) + " ."), 0);
  ASSERT_EQ(Executer("tar -C " + Cite(d.Chemin("arbre")) + " -cf " + Cite(d.Chemin("a.tar")) + " a.txt sous"), 0);
  ASSERT_EQ(Executer("gzip -k " + Cite(d.Chemin("arbre/a.txt"))), 0);

  TKVAbUnZipper u;
  TMemoryStream Flux;
  Flux.LoadFromFile(d.Chemin("a.tgz"));
  u.OuvrirDepuisFlux(Flux);
  EXPECT_EQ(NomsElements(u), (std::vector<std::string>{"./", "./a.txt", "./lien", "./sous/", "./sous/b.txt"}));
  u.RepertoireBase = d.Chemin("cible");
  EXPECT_EQ(u.ExtraireTout(), 2);  // the link is not made
  EXPECT_EQ(TDossierEssai::Lire(d.Chemin("cible/sous/b.txt")), "beta");
  EXPECT_FALSE(std::filesystem::is_symlink(d.Chemin("cible/lien")));
  EXPECT_FALSE(std::filesystem::exists(d.Chemin("cible/lien")));

  u.OuvrirArchive(d.Chemin("a.tar"));
  EXPECT_EQ(NomsElements(u), (std::vector<std::string>{"a.txt", "sous/", "sous/b.txt"}));

  Flux.LoadFromFile(d.Chemin("arbre/a.txt.gz"));
  u.OuvrirDepuisFlux(Flux);
  ASSERT_EQ(u.NombreElements(), 1);
  EXPECT_EQ(u.Element(0).Nom, "a.txt");
  EXPECT_EQ(u.LireElement(0), "alpha");

  // A type set on the component is obeyed.
  u.TypeArchive = TTypeArchive::Zip;
  EXPECT_THROW(u.OuvrirDepuisFlux(Flux), EErreurArchive);
  EXPECT_FALSE(u.EstOuverte());
}

TEST_F(Zip, FluxVideOuInconnu) {
  TKVAbUnZipper u;
  d.Ecrire("a.txt", "alpha");
  ASSERT_EQ(Executer("gzip -k " + Cite(d.Chemin("a.txt"))), 0);
  u.OuvrirArchive(d.Chemin("a.txt.gz"));
  ASSERT_TRUE(u.EstOuverte());
  TMemoryStream Vide;
  EXPECT_THROW(u.OuvrirDepuisFlux(Vide), EFluxArchiveIncorrect);
  EXPECT_FALSE(u.EstOuverte());
  TMemoryStream Texte("ceci n'est pas une archive");
  EXPECT_THROW(u.OuvrirDepuisFlux(Texte), ETypeArchiveNonGere);
  EXPECT_FALSE(u.EstOuverte());
  // A damaged gzip (cut short) and a bomb beyond the bound are refused.
  std::string Octets = TDossierEssai::Lire(d.Chemin("a.txt.gz"));
  TMemoryStream Coupe(Octets.substr(0, Octets.size() - 10));
  EXPECT_THROW(u.OuvrirDepuisFlux(Coupe), EErreurArchive);
  ASSERT_EQ(Executer("head -c 3000000 /dev/zero | gzip > " + Cite(d.Chemin("bombe.gz"))), 0);
  u.TailleMaximaleDecompressee = 1000000;
  EXPECT_THROW(u.OuvrirArchive(d.Chemin("bombe.gz")), EErreurArchive);
}

}  // namespace
}  // namespace grd
