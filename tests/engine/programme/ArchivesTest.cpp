#include "engine/programme/Archives.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EssaiProgramme.h"
#include "engine/RegistreBases.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/Resultat.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {
namespace archives_essai {

namespace fs = std::filesystem;

class TDossier {
 public:
  TDossier() {
    std::string Modele = (fs::temp_directory_path() / "grd-archives-XXXXXX").string();
    Chemin_ = ::mkdtemp(Modele.data()) ? Modele : std::string();
    EXPECT_FALSE(Chemin_.empty());
  }
  ~TDossier() {
    std::error_code e;
    fs::remove_all(Chemin_, e);
  }
  std::string Chemin(const std::string& Nom) const { return Chemin_ + "/" + Nom; }
  std::string Ecrire(const std::string& Nom, const std::string& Octets) const {
    fs::create_directories(fs::path(Chemin(Nom)).parent_path());
    std::ofstream(Chemin(Nom), std::ios::binary) << Octets;
    return Chemin(Nom);
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Every file under the folder, relative, sorted.
  std::vector<std::string> Fichiers(const std::string& Sous = {}) const {
    std::vector<std::string> r;
    const fs::path Base = Sous.empty() ? fs::path(Chemin_) : fs::path(Chemin(Sous));
    std::error_code e;
    if (!fs::exists(Base, e)) return r;
    for (const auto& x : fs::recursive_directory_iterator(Base))
      if (x.is_regular_file()) r.push_back(fs::relative(x.path(), Base).string());
    std::sort(r.begin(), r.end());
    return r;
  }

 private:
  std::string Chemin_;
};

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

bool Present(const char* Outil) { return Executer(std::string("command -v ") + Outil) == 0; }

TDossiersArchive Dossiers(const TDossier& d, const std::string& Sous) {
  TDossiersArchive r;
  r.DossierBase = d.Chemin(Sous + "/bases");
  r.RacinePhotos = d.Chemin(Sous + "/photos");
  r.DossierPhotosEleve = "Eleve\\42";
  r.DossierPhotosProfesseur = "Professeur\\42";
  r.DossierPhotosPersonnel = "Personnel\\42";
  r.DossierCourriers = d.Chemin(Sous + "/commun/Courriers");
  r.DossierArchives = d.Chemin(Sous + "/commun/ArchivesCourriers");
  r.RacineFichiersExternes = d.Chemin(Sous + "/externes");
  r.FichierJournal = d.Chemin(Sous + "/journal/Evenements.log");
  return r;
}

// An archive written by hand: a manifest and items with any names.
std::string ArchiveBrute(const TDossier& d, const std::string& Nom, const std::string& Manifeste,
                         const std::vector<std::pair<std::string, std::string>>& Elements) {
  TZipper z;
  z.OuvrirArchive(d.Chemin(Nom));
  z.AjouterOctets("ContenuArchive.xml", Manifeste, 0, 0);
  for (const auto& [n, o] : Elements) z.AjouterOctets(n, o, 0, 0);
  z.Fermer();
  return d.Chemin(Nom);
}

TEST(Archives, NomDuCompresseur) {
  const std::pair<const char*, const char*> Cas[] = {
      {"/a/base.HPhotos", "/a/base.HPhotos"}, {"/a/base.HGRD", "/a/base.HGRD"},
      {"/a/base.sauv", "/a/base.sauv.zip"},   {"/a/base.ZIP", "/a/base.ZIP"},
      {"/a/base", "/a/base.zip"},             {"/a/base.hgrd", "/a/base.hgrd.zip"},
  };
  for (const auto& [Nom, Attendu] : Cas) EXPECT_EQ(TCompresseurAbZipperGrd::NomArchiveGrd(Nom), Attendu) << Nom;
}

TEST(Archives, AllerRetourComplet) {
  TDossier d;
  const TDossiersArchive Source = Dossiers(d, "source");
  d.Ecrire("source/bases/Lycee.grd", "base");
  d.Ecrire("source/bases/Lycee.idx", "index");
  d.Ecrire("source/bases/Lycee.sauv", "sauvegarde exclue");
  d.Ecrire("source/bases/Autre.grd", "autre base");
  d.Ecrire("source/photos/Eleve/42/e1.jpg", "photo eleve");
  d.Ecrire("source/photos/Eleve/42/notes.txt", "pas une photo");
  d.Ecrire("source/commun/Courriers/lettre.rtf", "lettre");
  d.Ecrire("source/commun/Courriers/modeles/m.rtf", "modele");
  d.Ecrire("source/externes/DocJoint/42/sous/doc.pdf", "document");
  d.Ecrire("source/journal/Evenements.log", "journal");
  {
    fs::create_directories(d.Chemin("sortie"));
    TConstructeurArchiveBaseComplete c(d.Chemin("source/bases/Lycee.grd"), 42, Source);
    c.Construire(nullptr, d.Chemin("sortie/Lycee.sauv"));
  }
  const std::string Archive = d.Chemin("sortie/Lycee.sauv.zip");
  ASSERT_TRUE(fs::exists(Archive));
  if (Present("unzip")) {
    std::string Sortie;
    EXPECT_EQ(Executer("unzip -t '" + Archive + "'", &Sortie), 0) << Sortie;
  } else {
    std::printf("[  SKIPPED  ] unzip absent : l'archive n'est pas vérifiée par unzip -t\n");
  }

  {
    TUnZipper u;
    u.OuvrirArchive(Archive);
    std::string Manifeste;
    for (Integer i = 0; i < u.NombreElements(); ++i)
      if (u.Element(i).Nom == "ContenuArchive.xml") Manifeste = u.LireElement(i);
    EXPECT_EQ(Manifeste.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<InfosArchive>\n    <Base ", 0), 0u)
        << Manifeste;
    EXPECT_NE(Manifeste.find("\n    <Photos>\n        <Eleve Emplacement=\"Eleve\\42\"/>\n    </Photos>"),
              std::string::npos)
        << Manifeste;
  }
  TMemoryStream Flux;
  Flux.LoadFromFile(Archive);
  TExtracteurArchive x;
  const TDossiersArchive Cible = Dossiers(d, "cible");
  for (const char* n : {"Base", "Photos", "Courriers", "DocJoints", "Archives", "InternetCategorie", "JournalEvenement"})
    x.Emplacements.push_back(CreerEmplacementExtraction(n, Cible));
  x.Extraire(Flux, false);
  ASSERT_TRUE(x.ManifesteLu);
  // Locations that found nothing ("Archives", "InternetCategorie") wrote no element.
  TNoeudXml Racine = x.Document.Racine();
  std::vector<std::string> Noms;
  for (const TNoeudXml& e : Racine.ElementsEnfants()) Noms.push_back(e.Nom());
  EXPECT_EQ(Noms, (std::vector<std::string>{"Base", "Photos", "Courriers", "DocJoints", "JournalEvenement"}));
  EXPECT_EQ(Racine.PremierElement("Base").Attribut("Emplacement", ""), "Lycee");
  EXPECT_EQ(Racine.PremierElement("Base").Attribut("Identificateur", ""), "42");
  EXPECT_EQ(Racine.PremierElement("DocJoints").Attribut("Emplacement", ""), "DocJoint\\42");

  EXPECT_EQ(d.Fichiers("cible/bases"), (std::vector<std::string>{"Lycee.grd", "Lycee.idx"}));
  EXPECT_EQ(d.Fichiers("cible/photos"), (std::vector<std::string>{"Eleve/42/e1.jpg"}));
  EXPECT_EQ(d.Fichiers("cible/commun"), (std::vector<std::string>{"Courriers/lettre.rtf", "Courriers/modeles/m.rtf"}));
  EXPECT_EQ(d.Fichiers("cible/externes"), (std::vector<std::string>{"DocJoint/42/sous/doc.pdf"}));
  EXPECT_EQ(TDossier::Lire(d.Chemin("cible/journal/Evenements.log")), "journal");
  EXPECT_EQ(TDossier::Lire(d.Chemin("cible/externes/DocJoint/42/sous/doc.pdf")), "document");
}

TEST(Archives, ConstruitDansUnFlux) {
  TDossier d;
  d.Ecrire("s/bases/B.grd", "base");
  TConstructeurArchiveBaseComplete c(d.Chemin("s/bases/B.grd"), 7, Dossiers(d, "s"));
  TMemoryStream Flux;
  c.Construire(&Flux, "");
  TKVAbUnZipper u;
  Flux.SetPosition(0);
  u.OuvrirDepuisFlux(Flux);
  ASSERT_EQ(u.NombreElements(), 2);
  EXPECT_EQ(u.Element(0).Nom, "B.grd");
  EXPECT_EQ(u.Element(1).Nom, "ContenuArchive.xml");
}

// The private folder of an archive built into a stream is made through the
// file layer: a layer that refuses it stops the archive before anything is
// written.
TEST(Archives, DossierPriveParLaCoucheDeFichiers) {
  class TTemporairesRefuses : public TFichierESSysteme {
   public:
    int CreerDossierTemporaire(std::string& Modele) override {
      ++Demandes;
      (void)Modele;
      errno = EACCES;
      return -1;
    }
    int Demandes = 0;
  } Couche;
  TDossier d;
  d.Ecrire("s/bases/B.grd", "base");
  TConstructeurArchiveBaseComplete c(d.Chemin("s/bases/B.grd"), 7, Dossiers(d, "s"));
  TMemoryStream Flux;
  DefinirFichierES(&Couche);
  EXPECT_THROW(c.Construire(&Flux, ""), EErreurArchive);
  DefinirFichierES(nullptr);
  EXPECT_EQ(Couche.Demandes, 1);
  EXPECT_EQ(Flux.GetSize(), 0);
}

TEST(Archives, RacineEtrangereNExtraitRien) {
  TDossier d;
  const std::string a = ArchiveBrute(d, "a.zip", "<?xml version=\"1.0\"?><Autre><Base Emplacement=\"B\"/></Autre>",
                                     {{"B.grd", "x"}});
  TMemoryStream Flux;
  Flux.LoadFromFile(a);
  TExtracteurArchive x;
  x.Emplacements.push_back(CreerEmplacementExtraction("Base", Dossiers(d, "c")));
  x.Extraire(Flux, false);
  EXPECT_FALSE(x.ManifesteLu);
  EXPECT_TRUE(d.Fichiers("c").empty());
}

// Hostile archives: refused as a whole, nothing written anywhere.
TEST(Archives, ArchivesHostilesRefusees) {
  const std::string Manifeste =
      "<?xml version=\"1.0\"?><InfosArchive><Courriers Emplacement=\"Courriers\"/>"
      "<Base Emplacement=\"..\"/><JournalEvenement Emplacement=\"../evil\"/></InfosArchive>";
  const char* Noms[] = {"../evil", "Courriers/../../evil", "/tmp/evil-absolu", "C:\\evil", "C:evil", "..\\evil"};
  for (const char* Nom : Noms) {
    TDossier d;
    const std::string a = ArchiveBrute(d, "h.zip", Manifeste, {{"Courriers/bon.rtf", "bon"}, {Nom, "mal"}});
    TMemoryStream Flux;
    Flux.LoadFromFile(a);
    TExtracteurArchive x;
    const TDossiersArchive Cible = Dossiers(d, "zone/cible");
    for (const char* n : {"Courriers", "Base", "JournalEvenement"})
      x.Emplacements.push_back(CreerEmplacementExtraction(n, Cible));
    EXPECT_THROW(x.Extraire(Flux, false), EErreurArchive) << Nom;
    EXPECT_EQ(d.Fichiers(), (std::vector<std::string>{"h.zip"})) << Nom;
    EXPECT_FALSE(fs::exists("/tmp/evil-absolu"));
  }
}

// A link stored in the archive is never created; a link already in the
// target does not lead an item outside it.
TEST(Archives, LiensJamaisSuivis) {
  TDossier d;
  const TDossiersArchive Cible = Dossiers(d, "c");
  fs::create_directories(d.Chemin("c/commun/Courriers"));
  fs::create_directories(d.Chemin("dehors"));
  fs::create_directory_symlink(d.Chemin("dehors"), d.Chemin("c/commun/Courriers/lien"));
  const std::string a = ArchiveBrute(
      d, "l.zip", "<?xml version=\"1.0\"?><InfosArchive><Courriers Emplacement=\"Courriers\"/></InfosArchive>",
      {{"Courriers/lien/x.rtf", "mal"}});
  TMemoryStream Flux;
  Flux.LoadFromFile(a);
  TExtracteurArchive x;
  x.Emplacements.push_back(CreerEmplacementExtraction("Courriers", Cible));
  EXPECT_THROW(x.Extraire(Flux, false), EErreurArchive);
  EXPECT_TRUE(d.Fichiers("dehors").empty());

  if (!Present("python3")) {
    std::printf("[  SKIPPED  ] python3 absent : pas d'archive avec un lien stocké\n");
    return;
  }
  const std::string Script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "z.writestr('ContenuArchive.xml','<InfosArchive><Courriers Emplacement=\"Courriers\"/></InfosArchive>')\n"
      "i=zipfile.ZipInfo('Courriers/vers-dehors');i.create_system=3;i.external_attr=(0o120777<<16)\n"
      "z.writestr(i,'" + d.Chemin("dehors") + "')\n"
      "z.writestr('Courriers/vers-dehors/y.rtf','mal')\n"
      "z.close()\n";
  const std::string Py = d.Ecrire("lien.py", Script);
  ASSERT_EQ(Executer("python3 '" + Py + "' '" + d.Chemin("lien.zip") + "'"), 0);
  TMemoryStream Flux2;
  Flux2.LoadFromFile(d.Chemin("lien.zip"));
  TExtracteurArchive y;
  const TDossiersArchive Cible2 = Dossiers(d, "c2");
  y.Emplacements.push_back(CreerEmplacementExtraction("Courriers", Cible2));
  try {
    y.Extraire(Flux2, false);
  } catch (const EErreurArchive&) {
  }
  // Refused or written as a plain folder: never through a link.
  EXPECT_FALSE(fs::is_symlink(d.Chemin("c2/commun/Courriers/vers-dehors")));
  EXPECT_TRUE(d.Fichiers("dehors").empty());
}

TEST(Archives, ArchiveHebergee) {
  struct TCas {
    const char* Attributs;
    bool VerifierIdent;
    const char* Message;  // empty: accepted
  };
  const TCas Cas[] = {
      {"", true, "Le contenu du fichier est corrompu"},
      {"IdentificateurBase=\"42\"", false, "Le contenu du fichier est corrompu"},
      {"IdentificateurBase=\"43\"", true, "Le contenu de l'archive ne correspond pas à la base courante"},
      {"IdentificateurBase=\"42\" NumeroHebergement=\"H-1\"", true, ""},
      {"NumeroHebergement=\"H-1 \"", true,
       "Le numéro saisi lors de la génération des fichiers  n'est pas compatible avec votre n° d'hébergement."},
      {"NumeroHebergement=\"h-1\"", true,
       "Le numéro saisi lors de la génération des fichiers  n'est pas compatible avec votre n° d'hébergement."},
  };
  for (const TCas& c : Cas) {
    TDossier d;
    const std::string a =
        ArchiveBrute(d, "x.HGRD",
                     std::string("<?xml version=\"1.0\"?><InfosArchive ") + c.Attributs +
                         "><Base Emplacement=\"B\"/></InfosArchive>",
                     {{"B.grd", "base"}});
    TMemoryStream Flux;
    Flux.LoadFromFile(a);
    TExtracteurArchiveHebergement x(c.VerifierIdent, Dossiers(d, "c"), 42, "H-1");
    if (*c.Message) {
      try {
        x.Extraire(Flux, false);
        ADD_FAILURE() << "accepté : " << c.Attributs;
      } catch (const EResultat& e) {
        EXPECT_EQ(std::string(e.what()).find(c.Message) != std::string::npos, true) << e.what();
      }
      EXPECT_TRUE(d.Fichiers("c").empty()) << c.Attributs;
    } else {
      x.Extraire(Flux, false);
      EXPECT_EQ(TDossier::Lire(d.Chemin("c/bases/B.grd")), "base");
    }
  }
}

}  // namespace archives_essai
}  // namespace
}  // namespace grd

namespace grd {
namespace {
namespace archives_essai {

// A check only: the archive is refused or accepted, nothing is written.
TEST(Archives, VerificationSeule) {
  TDossier d;
  for (const char* Numero : {"H-1", "H-2"}) {
    const std::string a = ArchiveBrute(
        d, std::string("v") + Numero + ".HGRD",
        std::string("<?xml version=\"1.0\"?><InfosArchive NumeroHebergement=\"") + Numero +
            "\"><Base Emplacement=\"B\"/></InfosArchive>",
        {{"B.grd", "base"}});
    TMemoryStream Flux;
    Flux.LoadFromFile(a);
    TExtracteurArchiveHebergement x(true, Dossiers(d, "c"), 42, "H-1");
    if (std::string(Numero) == "H-1") {
      x.Extraire(Flux, true);
      EXPECT_TRUE(x.ManifesteLu);
    } else {
      EXPECT_THROW(x.Extraire(Flux, true), EResultat);
    }
    EXPECT_TRUE(d.Fichiers("c").empty()) << Numero;
  }
}

}  // namespace archives_essai
}  // namespace
}  // namespace grd

namespace grd {
namespace {
namespace archives_essai {

TEST(Archives, NumeroHebergementDeLApplication) {
  TDocumentXml Avec = TDocumentXml::Analyser("<HEBERGEMENT><NUMEROHEBERGE>H-7</NUMEROHEBERGE></HEBERGEMENT>");
  TDocumentXml Sans = TDocumentXml::Analyser("<HEBERGEMENT><AUTRE>H-7</AUTRE></HEBERGEMENT>");
  struct TCas {
    TParametresHebergement Source;
    const char* Attendu;
  };
  const TCas Cas[] = {
      {{}, ""},
      {[] { return TNoeudXml(); }, ""},
      {[&Sans] { return Sans.Racine(); }, ""},
      {[&Avec] { return Avec.Racine(); }, "H-7"},
  };
  for (const TCas& c : Cas) {
    DefinirParametresHebergement(c.Source);
    EXPECT_EQ(NumeroHebergementApplication(), c.Attendu);
  }
  // The extractor made for the current base takes that number.
  TDossier d;
  const std::string a = ArchiveBrute(
      d, "n.HGRD", "<?xml version=\"1.0\"?><InfosArchive NumeroHebergement=\"H-7\"><Base Emplacement=\"B\"/></InfosArchive>",
      {{"B.grd", "base"}});
  TMemoryStream Flux;
  Flux.LoadFromFile(a);
  TExtracteurArchiveHebergement x(false, Dossiers(d, "c"));
  EXPECT_EQ(x.NumeroHebergement(), "H-7");
  EXPECT_NO_THROW(x.Extraire(Flux, true));
  DefinirParametresHebergement({});
  TExtracteurArchiveHebergement SansNumero(false, Dossiers(d, "c"));
  Flux.SetPosition(0);
  EXPECT_THROW(SansNumero.Extraire(Flux, true), EResultat);
}

// Reading the identifier of a base file that is not the open one.
class ArchivesParametresBase : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_programme::InitialiserModules();
    TListeNetBases& Liste = TSingletonListeNetBases::Liste();
    Avant = Liste.GetInstanciateur();
    Liste.SetInstanciateur(grd::Creer<TInstanciateurGrdCustomNetBase>());
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    for (Integer i = 0; i < 3; ++i) FermerBaseDIndex(i);
    TSingletonListeNetBases::Liste().SetInstanciateur(Avant);
    DefinirIndexBaseCourante(AncienIndex);
  }
  // A base file whose identifier is Code, left open at index 0 when
  // LaisserOuverte.
  void EcrireBase(const std::string& Nom, Cardinal Code, bool LaisserOuverte) {
    DefinirIndexBaseCourante(0);
    TNetBase* Base = NetBaseDIndex(0);
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    SectionParametresDe<TParametresPropriete>(*Base, CodePropriete)->ModifierCodeAleatoireBase(Code);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    if (!LaisserOuverte) FermerBaseDIndex(0);
  }
  TDossier d;
  IInstanciateurNetBase* Avant = nullptr;
  Integer AncienIndex = 0;
};

TEST_F(ArchivesParametresBase, IdentificateurLuDuFichier) {
  const std::string Nom = d.Chemin("ecole.grd");
  EcrireBase(Nom, 123456, false);
  const std::string Octets = TDossier::Lire(Nom);
  {
    TUtilitaireParametresBase u(Nom);
    EXPECT_GE(u.IndexBase(), 1);
    EXPECT_EQ(IndexBaseCourante(), u.IndexBase());
    ASSERT_TRUE(u.LireParametres());
    EXPECT_EQ(IdentificateurBase(*u.Base()), 123456u);
  }
  // The previous current index is back and the borrowed one closed.
  EXPECT_EQ(IndexBaseCourante(), 0);
  EXPECT_FALSE(BaseDIndexOuverte(1));
  EXPECT_EQ(IdentificateurBaseFichier(Nom), 123456u);
  // The file is left as it was (opened read-only).
  EXPECT_EQ(TDossier::Lire(Nom), Octets);

  // Unreadable files give identifier 0, and the archive is still made.
  d.Ecrire("faux.grd", std::string(400, 'x'));
  for (const std::string& f : {d.Chemin("absent.grd"), d.Chemin("faux.grd"), d.Chemin("")}) {
    TUtilitaireParametresBase u(f);
    EXPECT_FALSE(u.LireParametres()) << f;
  }
  EXPECT_EQ(IdentificateurBaseFichier(d.Chemin("faux.grd")), 0u);
  TConstructeurArchiveBaseComplete c(d.Chemin("faux"), Dossiers(d, "vide"));
  EXPECT_EQ(c.Identificateur, 0u);
  TConstructeurArchiveBaseComplete Bonne(d.Chemin("ecole.grd"), Dossiers(d, "vide"));
  EXPECT_EQ(Bonne.Identificateur, 123456u);
}

TEST_F(ArchivesParametresBase, BaseOuverteOuAutreFichier) {
  const std::string Autre = d.Chemin("autre.grd");
  EcrireBase(Autre, 777, false);
  const std::string Ouverte = d.Chemin("ouverte.grd");
  EcrireBase(Ouverte, 555, true);
  // The open current base answers for its own file only.
  EXPECT_EQ(IdentificateurBaseCourante(), 555u);
  EXPECT_EQ(IdentificateurBaseFichier(Ouverte), 555u);
  EXPECT_EQ(IdentificateurBaseFichier(Autre), 777u);
  EXPECT_EQ(IndexBaseCourante(), 0);
  EXPECT_TRUE(BaseDIndexOuverte(0));
  TDossier h;
  const std::string a = ArchiveBrute(
      h, "i.HGRD", "<?xml version=\"1.0\"?><InfosArchive IdentificateurBase=\"555\"><Base Emplacement=\"B\"/></InfosArchive>",
      {{"B.grd", "base"}});
  TMemoryStream Flux;
  Flux.LoadFromFile(a);
  TExtracteurArchiveHebergement x(true, Dossiers(h, "c"));
  EXPECT_NO_THROW(x.Extraire(Flux, true));
}

}  // namespace archives_essai
}  // namespace
}  // namespace grd
