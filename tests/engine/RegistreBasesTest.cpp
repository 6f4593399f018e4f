#include "engine/RegistreBases.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "ControleFactice.h"
#include "engine/SessionTravail.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {

namespace fs = std::filesystem;

// ---- Registry

class TInstanciateurEssai : public TCustomInstanciateurNetBase {
 public:
  // With PasUneBase the factory answers an object that is not a base.
  explicit TInstanciateurEssai(bool LePasUneBase = false) : PasUneBase(LePasUneBase) {}
  TObject* CreerBase(Integer IndexBase) override {
    ++Appels;
    if (PasUneBase) return Creer<TMemoryStream>();
    return Creer<TNetBase>(IndexBase, FabriqueSessionTravail<TGrdSessionDeTravail>(),
                           essai::FabriqueControleFactice());
  }
  bool PasUneBase;
  Integer Appels = 0;
};

struct TEvenementRecu {
  TypeEvenementListeBase Evenement;
  TNetBase* BaseDansLeCreneau;
};

void Enregistrer(void* Donnee, const std::vector<std::string>& Chemin, void* Argument) {
  auto* Recus = static_cast<std::vector<TEvenementRecu>*>(Donnee);
  ASSERT_EQ(Chemin.size(), 1u);
  TypeEvenementListeBase E{};
  ASSERT_TRUE(EvenementListeBaseDeNom(Chemin[0], E)) << Chemin[0];
  Recus->push_back({E, *static_cast<TNetBase**>(Argument)});
}

class RegistreBasesTest : public ::testing::Test {
 protected:
  void SetUp() override { Liste.Evenements().Abonner(&Enregistrer, &Recus); }
  TListeNetBases Liste;
  std::vector<TEvenementRecu> Recus;
};

TEST_F(RegistreBasesTest, CreationALaDemandeAgranditLeTableauEtPublie) {
  auto* Essai = Creer<TInstanciateurEssai>();
  IPtr<IInstanciateurNetBase> Fabrique(Essai);
  TNetBase* Base = Liste.BaseAvecInstanciateur(5, Fabrique.get());
  ASSERT_NE(Base, nullptr);
  EXPECT_EQ(Base->IndexBase(), 5);
  EXPECT_EQ(Liste.NombreIndex(), 6);
  EXPECT_EQ(Liste.IndexLibre(), 0);
  ASSERT_EQ(Recus.size(), 1u);
  EXPECT_EQ(Recus[0].Evenement, ELB_AjoutCreation);
  EXPECT_EQ(Recus[0].BaseDansLeCreneau, Base);

  // Asked again: the same base, no factory call, no event.
  EXPECT_EQ(Liste.BaseAvecInstanciateur(5, Fabrique.get()), Base);
  EXPECT_EQ(Essai->Appels, 1);
  EXPECT_EQ(Recus.size(), 1u);

  for (auto [Index, Attendu] : std::vector<std::pair<Integer, bool>>{{5, true}, {0, false}, {6, false}, {-1, false}})
    EXPECT_EQ(Liste.Existe(Index), Attendu) << Index;
}

TEST_F(RegistreBasesTest, SansFabriqueAucuneBaseNiEvenement) {
  EXPECT_EQ(Liste.Base(2), nullptr);
  EXPECT_EQ(Liste.Base(-1), nullptr);
  EXPECT_FALSE(Liste.Existe(2));
  EXPECT_TRUE(Recus.empty());
  // The default factory is used when set.
  Liste.SetInstanciateur(Creer<TInstanciateurEssai>());
  EXPECT_NE(Liste.Base(2), nullptr);
  EXPECT_EQ(Liste.IndexLibre(), 0);
}

TEST_F(RegistreBasesTest, ReponseQuiNEstPasUneBaseRefusee) {
  IPtr<IInstanciateurNetBase> Fabrique(Creer<TInstanciateurEssai>(true));
  EXPECT_THROW(Liste.BaseAvecInstanciateur(1, Fabrique.get()), EInvalidCast);
  EXPECT_FALSE(Liste.Existe(1));
  EXPECT_TRUE(Recus.empty());
}

TEST_F(RegistreBasesTest, FermerPublieAvantDeLibererEtIgnoreUnCreneauVide) {
  IPtr<IInstanciateurNetBase> Fabrique(Creer<TInstanciateurEssai>());
  TNetBase* Base = Liste.BaseAvecInstanciateur(1, Fabrique.get());
  Recus.clear();
  Liste.Fermer(0);
  Liste.Fermer(7);
  EXPECT_TRUE(Recus.empty());
  Liste.Fermer(1);
  ASSERT_EQ(Recus.size(), 1u);
  EXPECT_EQ(Recus[0].Evenement, ELB_Suppression);
  EXPECT_EQ(Recus[0].BaseDansLeCreneau, Base);  // still there when told
  EXPECT_FALSE(Liste.Existe(1));
  EXPECT_EQ(Liste.IndexLibre(), 0);
  EXPECT_EQ(Liste.NombreIndex(), 2);  // never shrinks
}

TEST_F(RegistreBasesTest, EtatNomEtSessionDUneBase) {
  IPtr<IInstanciateurNetBase> Fabrique(Creer<TInstanciateurEssai>());
  TNetBase* Base = Liste.BaseAvecInstanciateur(0, Fabrique.get());
  ASSERT_TRUE(Base->DefinirNomFichier("/srv/bases/Lycée Nord.grd"));
  std::string Nom = "x", Dossier = "x";

  // Not open: empty texts.
  EXPECT_FALSE(Liste.EstOuverte(0));
  Liste.NomFichier(0, Nom);
  Liste.Repertoire(0, Dossier);
  EXPECT_EQ(Nom, "");
  EXPECT_EQ(Dossier, "");

  Base->AjouterEtat(ebOuverte);
  EXPECT_TRUE(Liste.EstOuverte(0));
  Liste.NomFichier(0, Nom);
  Liste.Repertoire(0, Dossier);
  EXPECT_EQ(Nom, "Lycée Nord.grd");
  EXPECT_EQ(Dossier, "/srv/bases");
  Liste.NomFichier(3, Nom);
  EXPECT_EQ(Nom, "");

  EXPECT_FALSE(Liste.SessionActive(0));
  Base->DebuterSessionDeTravail();
  EXPECT_TRUE(Liste.SessionActive(0));
  EXPECT_FALSE(Liste.SessionActive(1));
}

TEST_F(RegistreBasesTest, ToutFermerSansEvenement) {
  IPtr<IInstanciateurNetBase> Fabrique(Creer<TInstanciateurEssai>());
  Liste.BaseAvecInstanciateur(0, Fabrique.get());
  Liste.BaseAvecInstanciateur(2, Fabrique.get());
  Recus.clear();
  Liste.ToutFermer();
  EXPECT_TRUE(Recus.empty());
  EXPECT_EQ(Liste.NombreIndex(), 0);
  EXPECT_EQ(Liste.IndexLibre(), 0);
}

TEST(RegistreBases, NomsDesEvenements) {
  for (auto E : {ELB_AjoutCreation, ELB_AjoutManuel, ELB_Suppression}) {
    TypeEvenementListeBase Lu{};
    ASSERT_TRUE(EvenementListeBaseDeNom(NomEvenementListeBase(E), Lu));
    EXPECT_EQ(Lu, E);
  }
  EXPECT_EQ(NomEvenementListeBase(ELB_Suppression), "ELB_Suppression");
  TypeEvenementListeBase Lu{};
  EXPECT_FALSE(EvenementListeBaseDeNom("elb_suppression", Lu));
}

TEST(RegistreBases, SingletonBaseCouranteEtFournisseurDesTables) {
  InitialiserModuleRegistreBases();
  TSingletonListeNetBases::Liste().SetInstanciateur(Creer<TInstanciateurEssai>());
  const Integer Avant = IndexBaseCourante();
  DefinirIndexBaseCourante(3);
  TNetBase* Base = NetBaseCourante();
  ASSERT_NE(Base, nullptr);
  EXPECT_EQ(Base->IndexBase(), 3);
  EXPECT_TRUE(BaseDIndexExiste(3));
  EXPECT_EQ(IndexBaseLibre(), 0);
  // The tables' view of the registry is the same base.
  EXPECT_EQ(BaseDIndex(3), static_cast<IPortBase*>(Base));
  FermerBaseDIndex(3);
  EXPECT_FALSE(BaseDIndexExiste(3));
  DefinirIndexBaseCourante(Avant);
  TSingletonListeNetBases::Finaliser();
  DefinirFournisseurBases({});
}

// ---- GUIDs

TEST(RegistreBases, GuidAleatoireEnTexte) {
  std::set<std::string> Vus;
  for (int i = 0; i < 20; ++i) {
    std::string Texte;
    TKVFactoryGUID::NouveauGUIDTexte(Texte);
    EXPECT_TRUE(std::regex_match(Texte, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\})")))
        << Texte;
    Vus.insert(Texte);
  }
  EXPECT_EQ(Vus.size(), 20u);
}

// ---- TFichierReseau

class FichierReseauTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dossier = fs::path(::testing::TempDir()) /
              ("registre-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dossier);
    fs::create_directories(Dossier);
    Nom = (Dossier / "base.grd").string();
    EssaisAvant = TFichierReseau::NombreEssais;
    DelaiAvant = TFichierReseau::DelaiEssaiMs;
    TFichierReseau::DelaiEssaiMs = 0;
  }
  void TearDown() override {
    TFichierReseau::NombreEssais = EssaisAvant;
    TFichierReseau::DelaiEssaiMs = DelaiAvant;
    fs::remove_all(Dossier);
  }
  static void EcrireFichier(const std::string& Chemin, const std::string& Contenu) {
    std::ofstream(Chemin, std::ios::binary) << Contenu;
  }
  static std::string LireFichier(const std::string& Chemin) {
    std::ifstream f(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::vector<std::string> FichiersDuDossier() const {
    std::vector<std::string> Noms;
    for (const auto& e : fs::directory_iterator(Dossier)) Noms.push_back(e.path().filename().string());
    std::sort(Noms.begin(), Noms.end());
    return Noms;
  }
  Possede<TFichierReseau> Ouvrir(Integer Genre, bool CreerSiAbsent = false, bool Remplacer = false,
                                 bool Reessayer = false) {
    return Possede<TFichierReseau>(TFichierReseau::CreerSurFichier(
        Nom, Genre, ClasseFormatterFichier<TBinaryFormatter>(), CreerSiAbsent, Remplacer, Reessayer));
  }
  static void Ecrire(TFichierReseau& Fichier, const std::string& Texte) {
    Fichier.Flux()->WriteBuffer(Texte.data(), static_cast<Int64>(Texte.size()));
  }

  fs::path Dossier;
  std::string Nom;
  Integer EssaisAvant = 0;
  Integer DelaiAvant = 0;
};

TEST_F(FichierReseauTest, FichierAbsentSansCreationRefuseAvecLeNomComplet) {
  const std::string Relatif = fs::relative(Nom).string();
  try {
    TFichierReseau::CreerSurFichier(Relatif, 1, ClasseFormatterFichier<TBinaryFormatter>(), false, false, false);
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Impossible de créer le fichier " + Nom);
  }
  EXPECT_FALSE(fs::exists(Nom));
}

TEST_F(FichierReseauTest, CreationPuisEcritureParLeFormatter) {
  {
    auto Fichier = Ouvrir(2, true);
    EXPECT_TRUE(Fichier->AvecDateFichier());
    Fichier->Formatter().EcrireInteger(0x01020304);
  }
  EXPECT_EQ(LireFichier(Nom), std::string("\x04\x03\x02\x01", 4));
}

TEST_F(FichierReseauTest, InterfacesDuFormatterParDelegation) {
  EcrireFichier(Nom, "");
  auto Fichier = Ouvrir(1);
  IPtr<IFormatter> F;
  IPtr<IBinaryFormatter> B;
  ASSERT_EQ(Fichier->QueryInterface(IFormatter::IID, reinterpret_cast<void**>(&F)), S_OK);
  ASSERT_EQ(Fichier->QueryInterface(IBinaryFormatter::IID, reinterpret_cast<void**>(&B)), S_OK);
  EXPECT_EQ(F.get(), &Fichier->Formatter());
  EXPECT_EQ(F->GetEncodage(), TEncodage::Utf8);
}

// Which second opening succeeds while a first one is held, in the same
// process: the share kinds exclude each other as share modes do.
struct TCasPartage {
  Integer Premier;
  Integer Second;
  bool Accepte;
};
const std::vector<TCasPartage> CasPartage = {
    {1, 1, true},  {1, 2, true},  {1, 3, false}, {1, 0, true},  {2, 1, true},  {2, 2, false}, {2, 3, false},
    {2, 0, false}, {3, 1, false}, {3, 2, false}, {3, 0, false}, {0, 1, true},  {0, 2, false}, {0, 0, true},
    {0, 3, false}, {7, 2, false},
};

TEST_F(FichierReseauTest, GenresDePartageDansLeMemeProcessus) {
  EcrireFichier(Nom, "contenu");
  for (const auto& c : CasPartage) {
    auto Premier = Ouvrir(c.Premier);
    bool Accepte = true;
    try {
      Ouvrir(c.Second);
    } catch (const EFOpenError& e) {
      Accepte = false;
      EXPECT_NE(std::string(e.what()).find("utilisé par un autre processus"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Accepte, c.Accepte) << c.Premier << " puis " << c.Second;
    EXPECT_EQ(FichierOccupe(Nom), true);
  }
  // Every lock went with its opening.
  EXPECT_FALSE(FichierOccupe(Nom));
  EXPECT_NO_THROW(Ouvrir(3));
}

TEST_F(FichierReseauTest, GenresDePartageEntreDeuxProcessus) {
  EcrireFichier(Nom, "contenu");
  for (const auto& c : CasPartage) {
    int VersParent[2], VersEnfant[2];
    ASSERT_EQ(::pipe(VersParent), 0);
    ASSERT_EQ(::pipe(VersEnfant), 0);
    pid_t Enfant = ::fork();
    ASSERT_GE(Enfant, 0);
    if (Enfant == 0) {
      char Octet = 'e';
      try {
        auto Premier = Ouvrir(c.Premier);
        ssize_t n = ::write(VersParent[1], &Octet, 1);
        n = ::read(VersEnfant[0], &Octet, 1);
        (void)n;
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    char Octet = 0;
    ASSERT_EQ(::read(VersParent[0], &Octet, 1), 1);
    bool Accepte = true;
    try {
      Ouvrir(c.Second);
    } catch (const EFOpenError&) {
      Accepte = false;
    }
    EXPECT_EQ(Accepte, c.Accepte) << c.Premier << " puis " << c.Second;
    EXPECT_TRUE(FichierOccupe(Nom));
    ASSERT_EQ(::write(VersEnfant[1], &Octet, 1), 1);
    int Statut = 0;
    ::waitpid(Enfant, &Statut, 0);
    EXPECT_TRUE(WIFEXITED(Statut) && WEXITSTATUS(Statut) == 0);
    for (int fd : {VersParent[0], VersParent[1], VersEnfant[0], VersEnfant[1]}) ::close(fd);
  }
  EXPECT_FALSE(FichierOccupe(Nom));
}

TEST_F(FichierReseauTest, RemplacerGardeLAncienJusquAuFlush) {
  EcrireFichier(Nom, "ancien contenu");
  auto Fichier = Ouvrir(2, false, true);
  EXPECT_EQ(LireFichier(Nom), "");
  // The old content is still on disk, aside, with the same extension.
  const std::string Ancien = Fichier->AncienFichier();
  ASSERT_FALSE(Ancien.empty());
  EXPECT_EQ(fs::path(Ancien).parent_path(), Dossier);
  EXPECT_EQ(fs::path(Ancien).extension(), ".grd");
  EXPECT_EQ(LireFichier(Ancien), "ancien contenu");

  Ecrire(*Fichier, "nouveau");
  static_cast<TFluxFichierPartage*>(Fichier->Flux())->Synchroniser();
  EXPECT_TRUE(Fichier->AncienFichier().empty());
  EXPECT_EQ(FichiersDuDossier(), std::vector<std::string>{"base.grd"});
  Fichier.reset();
  EXPECT_EQ(LireFichier(Nom), "nouveau");
}

TEST_F(FichierReseauTest, RemplacerSansFlushExpliciteNeLaissePasDAncienALaFermeture) {
  EcrireFichier(Nom, "ancien");
  {
    auto Fichier = Ouvrir(3, false, true);
    Ecrire(*Fichier, "nouveau");
  }
  EXPECT_EQ(FichiersDuDossier(), std::vector<std::string>{"base.grd"});
  EXPECT_EQ(LireFichier(Nom), "nouveau");
}

TEST_F(FichierReseauTest, RemplacerUnFichierOuvertAilleursEstRefuse) {
  EcrireFichier(Nom, "ancien");
  auto Autre = Ouvrir(1);
  EXPECT_THROW(Ouvrir(2, false, true), EFCreateError);
  EXPECT_EQ(LireFichier(Nom), "ancien");
  EXPECT_EQ(FichiersDuDossier(), std::vector<std::string>{"base.grd"});
}

TEST_F(FichierReseauTest, EchecDOuvertureApresRemplacementRendLAncien) {
  EcrireFichier(Nom, "ancien");
  TClasseFormatterFichier EnPanne{TBinaryFormatter::ClasseStatique(),
                                  [](TEncodage, TStream* Flux, bool) -> TCustomFormatter* {
                                    (void)Flux;
                                    throw EFOpenError("panne");
                                  }};
  for (bool Reessayer : {false, true}) {
    TFichierReseau::NombreEssais = 3;
    EXPECT_THROW(TFichierReseau::CreerSurFichier(Nom, 2, EnPanne, false, true, Reessayer), EFOpenError);
    EXPECT_EQ(LireFichier(Nom), "ancien");
    EXPECT_EQ(FichiersDuDossier(), std::vector<std::string>{"base.grd"});
  }
}

TEST_F(FichierReseauTest, ReessayerEstBorne) {
  EcrireFichier(Nom, "x");
  auto Exclusif = Ouvrir(3);
  TFichierReseau::NombreEssais = 4;
  EXPECT_THROW(Ouvrir(1, false, false, true), EFOpenError);
}

TEST_F(FichierReseauTest, SurFluxEtCopie) {
  auto* Memoire = Creer<TMemoryStream>(std::string("données"));
  Possede<TMemoryStream> Garde(Memoire);
  Possede<TFichierReseau> Source(
      TFichierReseau::CreerSurFlux(Memoire, ClasseFormatterFichier<TBinaryFormatter>(), false));
  EXPECT_FALSE(Source->AvecDateFichier());
  Memoire->SetPosition(3);
  {
    Possede<TFichierReseau> Copie(TFichierReseau::CreerCopie(*Source, {}, Nom, 2, true, false, false));
    EXPECT_EQ(Copie->ClasseFormatter().Classe, TBinaryFormatter::ClasseStatique());
  }
  EXPECT_EQ(LireFichier(Nom), "données");
  EXPECT_EQ(Memoire->GetPosition(), 3);
  Source.reset();
  // Not owned: the stream outlives the formatter.
  EXPECT_EQ(Memoire->Octets(), "données");
}

TEST_F(FichierReseauTest, FichierOccupe) {
  EXPECT_FALSE(FichierOccupe(Nom));  // no such file
  EcrireFichier(Nom, "x");
  EXPECT_FALSE(FichierOccupe(Nom));
  for (Integer Genre : {1, 2, 3, 0}) {
    auto Fichier = Ouvrir(Genre);
    EXPECT_TRUE(FichierOccupe(Nom)) << Genre;
  }
}

}  // namespace
}  // namespace grd
