// The maintainers' base processing tools: the log's layout, the choice of
// the files of a folder and of an archive, hostile archives, the base
// comparer on two program bases, and the whole read / copy / re-read /
// compare of a folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EssaiProgramme.h"
#include "engine/RegistreBases.h"
#include "engine/programme/ComparaisonBases.h"
#include "engine/programme/OutilsBase.h"
#include "platform/Encodage.h"
#include "engine/programme/TableFichiersExternes.h"
#include "values/BinaryFormatter.h"
#include "values/CompresseurZip.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {
namespace {
namespace outils_base_essai {

using essai_programme::LireOctets;

IPtr<IResultat> Erreur(const std::string& Message, std::initializer_list<const char*> Sous = {}) {
  IPtr<IResultat> E(grd::Creer<TErreur>(Message));
  for (const char* S : Sous) E->Ajouter(grd::Creer<TErreur>(S));
  return E;
}

class OutilsBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_programme::InitialiserModules();
    char Modele[] = "/tmp/grd_outils_XXXXXX";
    Dossier = std::string(mkdtemp(Modele)) + "/";
    DefinirRepertoireTemporaireUtilisateur([this] { return Dossier + "temp/"; });
    std::filesystem::create_directories(Dossier + "temp");
    TListeNetBases& Liste = TSingletonListeNetBases::Liste();
    Avant = Liste.GetInstanciateur();
    Liste.SetInstanciateur(grd::Creer<TInstanciateurGrdCustomNetBase>());
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(0);
    FermerBaseDIndex(1);
    FermerBaseDIndex(0);
    TSingletonListeNetBases::Liste().SetInstanciateur(Avant);
    DefinirIndexBaseCourante(AncienIndex);
    DefinirRepertoireTemporaireUtilisateur({});
    std::filesystem::remove_all(Dossier);
  }

  // A new program base at Index, created as the file Nom, with a student
  // per name (born on the 1st of January 2012 + i days).
  TNetBase* NouvelleBase(Integer Index, const std::string& Nom, const std::vector<std::string>& Eleves) {
    DefinirIndexBaseCourante(Index);
    TNetBase* Base = NetBaseDIndex(Index);
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    for (std::size_t i = 0; i < Eleves.size(); ++i) AjouterEleve(*Base, Eleves[i], 41000.0 + double(i));
    return Base;
  }
  static Cardinal AjouterEleve(TNetBase& Base, const std::string& Nom, double Naissance) {
    auto* Table = dynamic_cast<TNetXi*>(Base.TableParNom("ELEVE"));
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur("Léa");
    E.InfoNaissance.Date = Naissance;
    Cardinal n = 0;
    EXPECT_EQ(Table->CreerArticle(&E, n), nullptr);
    return n;
  }
  // Writes a base file holding those students, the base closed afterwards.
  void EcrireBase(const std::string& Nom, const std::vector<std::string>& Eleves) {
    TNetBase* Base = NouvelleBase(0, Nom, Eleves);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    DefinirIndexBaseCourante(0);
    FermerBaseDIndex(0);
  }
  static std::string Journal(const std::string& Fichier) { return LireOctets(Fichier); }

  std::string Dossier;
  IInstanciateurNetBase* Avant = nullptr;
  Integer AncienIndex = 0;
};

// ---- The log

TEST_F(OutilsBaseTest, JournalResultatEtArbreEnUtf8) {
  TJournalOutilsBase J(Dossier + "log.txt");
  J.Journaliser("Élève lu");
  J.JournaliserResultat("a.grd : ", Erreur("Erreur de lecture", {"bloc 1", "bloc 2"}).get());
  J.JournaliserResultat("b.grd : ", Erreur("Sans détail").get());
  // The causes beneath a sub-result are kept, further indented.
  IPtr<IResultat> Copie = Erreur("Impossible de créer le fichier c.grd", {"Erreur sur écriture"});
  Copie->GetResultats()[0]->Ajouter(grd::Creer<TErreur>("Table référencée absente"));
  J.JournaliserResultat("c.grd : ", Copie.get());
  IPtr<IResultat> Arbre = Erreur("Racine", {"Table [ELEVE]"});
  Arbre->GetResultats()[0]->Ajouter(grd::Creer<TErreur>("Différence"));
  J.JournaliserArbre(Arbre.get(), "");
  EXPECT_EQ(Journal(J.Fichier()),
            "Élève lu\n"
            "a.grd : Erreur de lecture\n  Détail :\n    bloc 1\n    bloc 2\n"
            "b.grd : Sans détail\n"
            "c.grd : Impossible de créer le fichier c.grd\n  Détail :\n    Erreur sur écriture\n"
            "      Table référencée absente\n"
            "Racine\n  Table [ELEVE]\n    Différence\n");
  struct stat Etat {};
  ASSERT_EQ(::stat(J.Fichier().c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
}

TEST_F(OutilsBaseTest, JournalSansMotDePasseEtEcritureImpossibleIgnoree) {
  TJournalOutilsBase J(Dossier + "log.txt");
  J.Journaliser("Article1.MotDePasse = A1B2C3 et Article2.MotDePasse = D4E5F6");
  EXPECT_EQ(Journal(J.Fichier()).find("A1B2C3"), std::string::npos);
  TJournalOutilsBase Impossible(Dossier + "absent/log.txt");
  EXPECT_NO_THROW(Impossible.Journaliser("rien"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "absent"));
}

TEST_F(OutilsBaseTest, ExtensionsDuTexte) {
  EXPECT_EQ(ExtensionsDeTexte(".GRD|.ZIP"), (std::vector<std::string>{".grd", ".zip"}));
  EXPECT_EQ(ExtensionsDeTexte("|.Grd||"), (std::vector<std::string>{".grd"}));
  EXPECT_TRUE(ExtensionsDeTexte("").empty());
}

// ---- Choice of the files

// Records the bases handed to it instead of reading them.
class TTraitementEnregistre : public TVerificateurLectureEtDecompactageBase {
 public:
  using TVerificateurLectureEtDecompactageBase::TVerificateurLectureEtDecompactageBase;
  void TraiterBase(const std::string& Nom) override { Traites.push_back(RepSource + Nom); }
  std::vector<std::string> Traites;
};

TEST_F(OutilsBaseTest, DossierBaseArchiveEtTexte) {
  const std::string Source = Dossier + "source/";
  std::filesystem::create_directories(Source + "e.grd");  // a folder is never processed
  essai_programme::EcrireOctets(Source + "a.grd", "base a");
  essai_programme::EcrireOctets(Source + "d.txt", "texte");
  {
    Possede<TZipper> Zip(grd::Creer<TZipper>());
    Zip->OuvrirArchive(Source + "b.zip");
    Zip->AjouterOctets("c.grd", "base c", 0x5021, 0);
    Zip->AjouterOctets("lisez-moi.txt", "texte", 0x5021, 0);
    Zip->Fermer();
  }
  TTraitementEnregistre* Traitement = nullptr;
  TTraitementBases Bases(
      [&Traitement](const std::string& S, const std::vector<std::string>& E, const std::string& N,
                    const std::string& R) -> std::unique_ptr<TTraitementBase> {
        auto T = std::make_unique<TTraitementEnregistre>(S, E, N, R);
        Traitement = T.get();
        return T;
      },
      "Output.txt", ".GRD|.ZIP", Dossier + "sortie", Source);
  Bases.Executer();
  EXPECT_EQ(Traitement->Traites,
            (std::vector<std::string>{Source + "a.grd", Dossier + "sortie/Extraction/c.grd"}));
  EXPECT_EQ(Journal(Dossier + "sortie/Output.txt"), Source + "b.zip : Base décompactée correctement.\n");
}

// A failure that no step caught is logged and the next file processed.
class TTraitementQuiEchoue : public TTraitementBase {
 public:
  using TTraitementBase::TTraitementBase;
  void Traiter(const std::string& Nom) override {
    if (Nom == "a.grd") throw Exception("panne imprévue");
    Journal.Journaliser(Nom + " traité");
  }
};

TEST_F(OutilsBaseTest, UnePanneNArretePasLeTraitement) {
  const std::string Source = Dossier + "source/";
  std::filesystem::create_directories(Source);
  essai_programme::EcrireOctets(Source + "a.grd", "a");
  essai_programme::EcrireOctets(Source + "b.GRD", "b");
  TTraitementBases Bases(
      [](const std::string& S, const std::vector<std::string>& E, const std::string& N, const std::string& R) {
        return std::unique_ptr<TTraitementBase>(std::make_unique<TTraitementQuiEchoue>(S, E, N, R));
      },
      "Output.txt", ".grd", Dossier + "sortie", Source);
  Bases.Executer();
  EXPECT_EQ(Journal(Dossier + "sortie/Output.txt"), Source + "a.grd : panne imprévue\nb.GRD traité\n");
}

TEST_F(OutilsBaseTest, DossierSourceAbsentSignale) {
  TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "sortie",
                         Dossier + "absent");
  Bases.Executer();
  EXPECT_EQ(Journal(Dossier + "sortie/Output.txt"), Dossier + "absent/ : Lecture du dossier impossible.\n");
}

TEST_F(OutilsBaseTest, ArchiveHostileRefuseeSansRienEcrireAuDehors) {
  const std::string Source = Dossier + "source/";
  std::filesystem::create_directories(Source);
  {
    Possede<TZipper> Zip(grd::Creer<TZipper>());
    Zip->OuvrirArchive(Source + "h.zip");
    Zip->AjouterOctets("c.grd", "base c", 0x5021, 0);
    Zip->AjouterOctets("../../evade.grd", "dehors", 0x5021, 0);
    Zip->Fermer();
  }
  TTraitementEnregistre T(Source, {".grd", ".zip"}, "Output.txt", Dossier + "sortie");
  T.Traiter("h.zip");
  EXPECT_TRUE(T.Traites.empty());
  EXPECT_FALSE(std::filesystem::exists(Dossier + "evade.grd"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "sortie/evade.grd"));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "sortie/Extraction/c.grd"));
  const std::string J = Journal(Dossier + "sortie/Output.txt");
  EXPECT_EQ(J.rfind(Source + "h.zip : ", 0), 0u) << J;
  EXPECT_EQ(J.find("correctement"), std::string::npos) << J;
}

// ---- The comparer

TEST_F(OutilsBaseTest, ComparaisonDeDeuxBases) {
  TNetBase* Base0 = NouvelleBase(0, Dossier + "b0.grd", {"MARTIN", "DURAND", "PETIT"});
  TNetBase* Base1 = NouvelleBase(1, Dossier + "b1.grd", {"MARTIN", "DURAND", "PETIT"});
  // Only the base of index 0 receives the built-in articles: given here to
  // base 1 as well, so that the two bases are alike.
  DefinirIndexBaseCourante(1);
  for (const char* Nom : {"CIVILITE", "PAYS", "REGIMEELEVE"})
    dynamic_cast<TNetXi*>(Base1->TableParNom(Nom))->CreerArticlesParDefaut();
  TObjetComparateur Comparateur;
  EXPECT_EQ(Comparateur.ComparerBases(*Base0, *Base1), nullptr);

  // A different name in base 2, and a student of base 1 missing from it.
  DefinirIndexBaseCourante(1);
  auto* Eleves1 = dynamic_cast<TNetXi*>(Base1->TableParNom("ELEVE"));
  Cardinal Numero = 0;
  ASSERT_TRUE(Eleves1->NumeroDIdent(2, Numero));
  TypeEleve E;
  ASSERT_TRUE(Eleves1->ChargerArticle(Numero, &E));
  E.Nom.SetValeur("DURANT");
  ASSERT_EQ(Eleves1->ModifierArticle(Numero, &E), nullptr);
  ASSERT_TRUE(Eleves1->NumeroDIdent(3, Numero));
  ASSERT_EQ(Eleves1->SupprimerArticle(Numero), nullptr);
  IPtr<IResultat> R = Comparateur.ComparerBases(*Base0, *Base1);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMessage(), "Debut comparaison des NetTables");
  ASSERT_EQ(R->NombreResultats(), 1);
  IPtr<IResultat> Table = R->GetResultats()[0];
  EXPECT_EQ(Table->GetMessage(), "Table [ELEVE]");
  ASSERT_EQ(Table->NombreResultats(), 2);
  const IResultats Details = Table->GetResultats();
  EXPECT_NE(Details[0]->GetMessage().find("Différence repérée sur l'article d'Ident = 2"), std::string::npos);
  ASSERT_EQ(Details[0]->NombreResultats(), 1);
  EXPECT_EQ(Details[0]->GetResultats()[0]->GetMessage(), "Article1.Nom = DURAND et Article2.Nom = DURANT");
  EXPECT_EQ(Details[1]->GetMessage(), "Un article de la base 1 n'a pas été trouvé dans la base 2 (Ident introuvable)");
}

// A table with no comparison of its own compares its declared fields.
TEST_F(OutilsBaseTest, ComparaisonChampParChampDesTablesSansComparaison) {
  TNetBase* Base0 = NouvelleBase(0, Dossier + "b0.grd", {});
  TNetBase* Base1 = NouvelleBase(1, Dossier + "b1.grd", {});
  auto Ajouter = [](TNetBase& Base, const char* Nom, Int64 Taille) {
    auto* T = dynamic_cast<TNetXi*>(Base.TableParNom("FICHIEREXTERNE"));
    TypeFichierExterne F;
    F.Genre = 1;
    F.NomFichier = Nom;
    F.Taille = Taille;
    F.Empreinte = "00112233445566778899AABBCCDDEEFF";
    Cardinal n = 0;
    EXPECT_EQ(T->CreerArticle(&F, n), nullptr);
  };
  DefinirIndexBaseCourante(0);
  Ajouter(*Base0, "lettre.pdf", 1200);
  DefinirIndexBaseCourante(1);
  Ajouter(*Base1, "lettre.pdf", 1200);
  TObjetComparateur Comparateur;
  auto* T0 = dynamic_cast<TNetXi*>(Base0->TableParNom("FICHIEREXTERNE"));
  auto* T1 = dynamic_cast<TNetXi*>(Base1->TableParNom("FICHIEREXTERNE"));
  EXPECT_EQ(Comparateur.ComparerTables(*T0, *T1, "FICHIEREXTERNE"), nullptr);

  DefinirIndexBaseCourante(1);
  Cardinal Numero = 0;
  ASSERT_TRUE(T1->NumeroDIdent(1, Numero));
  TypeFichierExterne F;
  ASSERT_TRUE(T1->ChargerArticle(Numero, &F));
  F.NomFichier = "courrier.pdf";
  F.Taille = 1300;
  ASSERT_EQ(T1->ModifierArticle(Numero, &F), nullptr);
  IPtr<IResultat> R = Comparateur.ComparerTables(*T0, *T1, "FICHIEREXTERNE");
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMessage(), "Table [FICHIEREXTERNE]");
  ASSERT_EQ(R->NombreResultats(), 1);
  IPtr<IResultat> D = R->GetResultats()[0];
  EXPECT_EQ(D->GetMessage(), "Différence repérée sur l'article d'Ident = 1");
  std::vector<std::string> Champs;
  for (const auto& S : D->GetResultats()) Champs.push_back(S->GetMessage());
  EXPECT_EQ(Champs, (std::vector<std::string>{"Article1.NomFichier = lettre.pdf et Article2.NomFichier = courrier.pdf",
                                              "Article1.Taille = 1200 et Article2.Taille = 1300"}));
}

// A copy never replaces a file that another opening still uses.
TEST_F(OutilsBaseTest, CopieRefuseeSurUnFichierOccupe) {
  TNetBase* Base0 = NouvelleBase(0, Dossier + "ecole.grd", {"MARTIN"});
  NouvelleBase(1, Dossier + "occupe.grd", {});
  const std::string Avant = LireOctets(Dossier + "occupe.grd");
  DefinirIndexBaseCourante(0);
  EXPECT_THROW(EcrireCopieBase(*Base0, Dossier + "occupe.grd"), EExceptionEcritureFichier);
  EXPECT_EQ(LireOctets(Dossier + "occupe.grd"), Avant);
  EcrireCopieBase(*Base0, Dossier + "libre.grd");
  EXPECT_TRUE(std::filesystem::exists(Dossier + "libre.grd"));
}

// The two-base comparison on the loader and the comparer.
TEST_F(OutilsBaseTest, ComparaisonDeDeuxFichiers) {
  EcrireBase(Dossier + "a.grd", {"MARTIN", "DURAND"});
  EcrireBase(Dossier + "b.grd", {"MARTIN", "DURANT"});
  TComparaisonBases Comparaison(Dossier + "comparaison.txt");
  BrancherComparaisonBases(Comparaison, nullptr);
  Comparaison.PremierFichier = Dossier + "a.grd";
  Comparaison.SecondFichier = Dossier + "b.grd";
  Comparaison.Executer();
  EXPECT_EQ(DecoderTexte(LireOctets(Comparaison.GetFichierLog()), TEncodage::Utf16LE),
            Dossier + "a.grd : Lecture de la base correctement effectuée.\r\n" + Dossier +
                "b.grd : Lecture de la base correctement effectuée.\r\n"
                "Debut comparaison des NetTables\r\nTable [ELEVE]\r\n");
  EXPECT_FALSE(BaseDIndexExiste(1));
  EXPECT_EQ(IndexBaseCourante(), 0);
}

// ---- The whole tool on a folder

TEST_F(OutilsBaseTest, LectureCopieRelectureEtComparaison) {
  const std::string Source = Dossier + "source/";
  std::filesystem::create_directories(Source);
  EcrireBase(Source + "ecole.grd", {"MARTIN", "DURAND"});
  essai_programme::EcrireOctets(Source + "abimee.grd", "ceci n'est pas une base");
  {
    TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD|.ZIP", Dossier + "sortie",
                           Source);
    Bases.Executer();
  }
  const std::string Copie = Dossier + "sortie/Enregistrement/New_ecole.grd";
  const std::string J = Journal(Dossier + "sortie/Output.txt");
  const std::string Attendu = Source + "ecole.grd : Lecture de la base correctement effectuée.\n" + Copie +
                              " : Ecriture de la base correctement effectuée.\n" + Copie +
                              " : Lecture de la base correctement effectuée.\n";
  // The damaged base (first in name order) is logged, neither written nor
  // compared; the next one is processed all the same.
  EXPECT_EQ(J.rfind(Source + "abimee.grd : ", 0), 0u) << J;
  EXPECT_NE(J.find(Attendu), std::string::npos) << J;
  EXPECT_EQ(J.find("Debut comparaison"), std::string::npos) << J;
  EXPECT_FALSE(std::filesystem::exists(Dossier + "sortie/Enregistrement/New_abimee.grd"));
  // The copy is a base of its own: the two students read back (once the
  // tool's bases have let the files go).
  DefinirIndexBaseCourante(0);
  FermerBaseDIndex(1);
  FermerBaseDIndex(0);
  TNetBase* Base = NetBaseDIndex(0);
  ChargerBaseFichier(*Base, Copie, nullptr);
  EXPECT_EQ(dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE"))->NombreArticles(), 2);
}

TEST_F(OutilsBaseTest, UneDifferenceAvecLaCopieEstSignalee) {
  const std::string Source = Dossier + "source/";
  std::filesystem::create_directories(Source);
  EcrireBase(Source + "ecole.grd", {"MARTIN", "DURAND"});
  // The base gains a student once its copy is written: the comparison of
  // the base with the copy read back must tell.
  DefinirEcritureCopieBase([](TNetBase& Base, const std::string& Fichier) {
    DefinirEcritureCopieBase({});
    EcrireCopieBase(Base, Fichier);
    AjouterEleve(Base, "PETIT", 42000.0);
  });
  {
    TTraitementBases Bases(FabriqueVerificateurLectureBaseGrd(), "Output.txt", ".GRD", Dossier + "sortie", Source);
    Bases.Executer();
  }
  DefinirEcritureCopieBase({});
  const std::string J = Journal(Dossier + "sortie/Output.txt");
  EXPECT_NE(J.find("Debut comparaison des NetTables\n  Table [ELEVE]\n    Un article de la base 1 n'a pas été "
                   "trouvé dans la base 2 (Ident introuvable)\n"),
            std::string::npos)
      << J;
}


// ---- Saving the bases for comparison

TEST_F(OutilsBaseTest, PosteEtDossierUtilisable) {
  const std::string Hote = IdentifiantPoste();
  EXPECT_FALSE(Hote.empty());
  DefinirIdentifiantConnexionPoste([](Integer& Id) { return Id = 7, true; });
  EXPECT_EQ(IdentifiantPoste(), Hote + "_7");
  DefinirIdentifiantConnexionPoste({});
  EXPECT_FALSE(DossierUtilisable(""));
  EXPECT_TRUE(DossierUtilisable(Dossier + "a/b"));
  EXPECT_TRUE(std::filesystem::is_directory(Dossier + "a/b"));
  EXPECT_TRUE(std::filesystem::is_empty(Dossier + "a/b"));
  essai_programme::EcrireOctets(Dossier + "fichier", "x");
  EXPECT_FALSE(DossierUtilisable(Dossier + "fichier"));
}

// What a saved base holds, read back into a new base: its student count.
Integer ElevesDeLImage(const std::string& Fichier) {
  auto* Flux = new TMemoryStream(LireOctets(Fichier));
  IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true)));
  Possede<TGrdCustomNetBase> Lue(grd::Creer<TGrdCustomNetBase>(2, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  DefinirIndexBaseCourante(2);
  Lue->LireDepuisFormatter(F.get(), nullptr);
  const Integer n = dynamic_cast<TNetXi*>(Lue->TableParNom("ELEVE"))->NombreArticles();
  Lue->LibererXi();
  DefinirIndexBaseCourante(0);
  return n;
}

TEST_F(OutilsBaseTest, EnregistrementDeLaBasePourComparaison) {
  NouvelleBase(0, Dossier + "ecole.grd", {"MARTIN", "DURAND"});
  DefinirIndexBaseCourante(0);
  ASSERT_EQ(EnregistrerBasePourComparaison(Dossier + "cmp", 0, "MEMOIRE"), nullptr);
  const std::string Fichier = Dossier + "cmp/ecole_" + IdentifiantPoste() + "_MEMOIRE.SAV";
  ASSERT_TRUE(std::filesystem::exists(Fichier));
  struct stat Etat {};
  ASSERT_EQ(::stat(Fichier.c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  EXPECT_EQ(ElevesDeLImage(Fichier), 2);
  // A folder that cannot be used: the private temporary folder.
  essai_programme::EcrireOctets(Dossier + "pas_un_dossier", "x");
  ASSERT_EQ(EnregistrerBasePourComparaison(Dossier + "pas_un_dossier", 0, "MEMOIRE"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(Dossier + "temp/ecole_" + IdentifiantPoste() + "_MEMOIRE.SAV"));
  // No base at that index: the error is the answer.
  IPtr<IResultat> R = EnregistrerBasePourComparaison(Dossier + "cmp", -1, "MEMOIRE");
  ASSERT_NE(R, nullptr);
  EXPECT_TRUE(R->EstErreur());
}

// A folder sent by the other side never leads outside this program's
// comparison folder.
TEST_F(OutilsBaseTest, DossierRecuConfine) {
  NouvelleBase(0, Dossier + "ecole.grd", {"MARTIN"});
  DefinirIndexBaseCourante(0);
  const std::string Sav = "ecole_" + IdentifiantPoste() + "_MEMOIRE.SAV";
  const std::string Comparaison = DossierComparaisonBasesReseau();
  EXPECT_EQ(Comparaison, Dossier + "temp/Comparaison_bases_réseau/");
  struct TCas {
    std::string Recu;
    std::string Attendu;
  };
  for (const TCas& Cas : std::vector<TCas>{{"C:\\Maintenance\\Comparaison_bases_réseau\\2026-12-17", "2026-12-17/"},
                                           {Dossier + "ailleurs/../../2026-12-18/", "2026-12-18/"},
                                           {"..", ""},
                                           {"", ""}}) {
    ASSERT_EQ(EnregistrerBasePourComparaisonRecue(Cas.Recu, 0, "MEMOIRE"), nullptr) << Cas.Recu;
    EXPECT_TRUE(std::filesystem::exists(Comparaison + Cas.Attendu + Sav)) << Cas.Recu;
  }
  EXPECT_FALSE(std::filesystem::exists(Dossier + "2026-12-18"));
  IPtr<IResultat> R = EnregistrerBasePourComparaisonRecue("2026-12-17", 0, "../AUTRE");
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMessage(), "Genre d'enregistrement inconnu : ../AUTRE");
}

TEST_F(OutilsBaseTest, DemandeAvecRelecture) {
  NouvelleBase(0, Dossier + "ecole.grd", {"MARTIN", "DURAND", "PETIT"});
  TNetBase* Base = NetBaseDIndex(0);
  ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  std::vector<std::string> Envois;
  DefinirEnvoiEnregistrementBase([&Envois](const std::string& D, Integer Index, const std::string& Genre) {
    Envois.push_back(D + "|" + std::to_string(Index) + "|" + Genre);
  });
  const std::string Cible = DossierDuJour(Dossier + "cmp", EncoderDateHeure(2026, 12, 17, 9, 30, 0, 0));
  EXPECT_EQ(Cible, Dossier + "cmp/2026-12-17");
  DefinirIndexBaseCourante(0);
  EXPECT_EQ(DemanderEnregistrementBaseClientEtServeur(Cible, true), nullptr);
  DefinirEnvoiEnregistrementBase({});
  EXPECT_EQ(Envois, (std::vector<std::string>{Cible + "|0|MEMOIRE"}));
  EXPECT_EQ(IndexBaseCourante(), 0);
  EXPECT_FALSE(BaseDIndexExiste(1));  // the auxiliary base is closed
  const std::string Poste = IdentifiantPoste();
  EXPECT_EQ(ElevesDeLImage(Cible + "/ecole_" + Poste + "_MEMOIRE.SAV"), 3);
  EXPECT_EQ(ElevesDeLImage(Cible + "/ecole_" + Poste + "_FICHIER.SAV"), 3);
}

// ---- Settings

TEST_F(OutilsBaseTest, ReglagesParDefautEcritsPuisRelus) {
  const std::string Fichier = TReglagesTraitementBases::NomFichier();
  EXPECT_EQ(Fichier, Dossier + "temp/InterfaceTraitementBases.ini");
  TReglagesTraitementBases R = TReglagesTraitementBases::Lire();
  EXPECT_EQ(R.RepSource, Dossier + "temp/");
  EXPECT_EQ(R.RepSortie, Dossier + "temp/Output/");
  EXPECT_EQ(R.Extensions, ".GRD|.ZIP");
  EXPECT_EQ(R.NomFichierSortie, "Output.txt");
  EXPECT_EQ(LireOctets(Fichier), R.RepSource + "\n" + R.RepSortie + "\n.GRD|.ZIP\nOutput.txt\n");
  R.Extensions = ".GRD";
  ASSERT_TRUE(R.Ecrire());
  EXPECT_EQ(TReglagesTraitementBases::Lire().Extensions, ".GRD");
}

}  // namespace outils_base_essai
}  // namespace
}  // namespace grd
