// A base's operations on its files, on a real sample base on disk: the
// check before opening, save as, copies, zips, deleting the files and the
// per-user information (file and server stream).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BaseEchantillon.h"
#include "FichierESDefaillant.h"
#include "engine/FichiersBase.h"
#include "engine/RegistreBases.h"
#include "framework/RamasseMiettes.h"
#include "values/CompresseurZip.h"
#include "values/Registre.h"

namespace grd {
namespace {

// The sample base with a per-user preference and a scripted save-as
// question.
class TBaseInfosEssai : public echantillon::TBaseEchantillon {
  GRD_CLASSE_EN_LIGNE(TBaseInfosEssai, echantillon::TBaseEchantillon)
 public:
  using TBaseEchantillon::TBaseEchantillon;

  std::string Preference;
  int Absences = 0, Apres = 0, EnregistrementsSous = 0, Questions = 0;
  // The names the user gives, in turn; none left: the user cancels.
  std::deque<std::string> NomsDonnes;

  using TNetBase::NomFichierInfosUtilisateur;

 protected:
  bool AvecFichierInfosUtilisateur(bool) override { return true; }
  IPtr<IResultat> LireInfosUtilisateurFormatter(IFormatter& F) override {
    std::string Lue;
    if (F.LireString(Lue) < 0) throw std::runtime_error("préférence illisible");
    Preference = Lue;
    return nullptr;
  }
  IPtr<IResultat> EcrireInfosUtilisateurFormatter(IFormatter& F) override {
    F.EcrireString(Preference);
    return nullptr;
  }
  IPtr<IResultat> AbsenceInfosUtilisateur() override {
    ++Absences;
    Preference = "défaut";
    return nullptr;
  }
  IPtr<IResultat> ApresInfosUtilisateur() override {
    ++Apres;
    return nullptr;
  }
  void ApresEnregistrementSous() override { ++EnregistrementsSous; }
  bool NomFichierParDefautDans(const std::string&, std::string& Nom, bool& Ecraser) override {
    ++Questions;
    Ecraser = false;
    if (NomsDonnes.empty()) return false;
    Nom = NomsDonnes.front();
    NomsDonnes.pop_front();
    return true;
  }
};

std::string LireTout(const std::string& Chemin) {
  std::ifstream E(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>());
}
void EcrireTout(const std::string& Chemin, const std::string& Octets) {
  std::ofstream(Chemin, std::ios::binary | std::ios::trunc) << Octets;
}
bool Existe(const std::string& Chemin) { return std::filesystem::exists(Chemin); }

// Every message of a result, depth first.
std::string MessagesNetBase(IResultat* R) {
  if (!R) return {};
  std::string T = R->GetMessage();
  for (const auto& S : R->GetTousLesResultats()) T += " | " + MessagesNetBase(S.get());
  return T;
}

class NetBaseFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    echantillon::InitialiserBaseEchantillon();
    InitialiserModuleNetFichier();
    char Modele[] = "/tmp/grd-nbf-XXXXXX";
    Dossier = mkdtemp(Modele);
    Chemin = Dossier + "/ecole.grd";
    DefinirFournisseurLoginUtilisateur([] { return std::string("m.dupont"); });
  }
  void TearDown() override {
    DefinirFournisseurLoginUtilisateur({});
    TSingletonRamasseMiettes::Collecter();
    std::filesystem::remove_all(Dossier);
  }
  Possede<TBaseInfosEssai> Nouvelle() { return Possede<TBaseInfosEssai>(grd::Creer<TBaseInfosEssai>(0)); }
  // A base on disk with one civility written whole and one in the journal.
  Possede<TBaseInfosEssai> Creee(const std::string& Nom) {
    auto B = Nouvelle();
    B->CreerSur(Nom);
    // The creation gave the defaults; the full write below keeps this one.
    B->Preference = "bleu";
    EXPECT_NE(B->AjouterCivilite(1, "Madame"), 0u);
    B->EcrireTout();
    EXPECT_NE(B->AjouterCivilite(2, "Monsieur"), 0u);
    return B;
  }
  // The content of the base file, read by a new base.
  std::string ResumeDe(const std::string& Nom) {
    auto B = Nouvelle();
    B->OuvrirSur(Nom);
    std::string R = B->Resume();
    B->FermerTout();
    return R;
  }
  std::string Dossier, Chemin;
};

TEST_F(NetBaseFichiers, ChargementRefuseLesFichiersIllisibles) {
  std::string Resume;
  {
    auto B = Creee(Chemin);
    Resume = B->Resume();
    B->FermerTout();
  }
  // Without a check of its own, the load probes the file itself.
  {
    auto B = Nouvelle();
    B->Charger(Chemin, {GOF_LectureEcriture}, nullptr, nullptr);
    EXPECT_EQ(B->Resume(), Resume);
    TClasseNetFormatterRef Lecteur = nullptr;
    TypeVersion Version{};
    B->VerifierFichierLisible(Chemin, Lecteur, Version);
    EXPECT_EQ(Lecteur, TGrdFormatterGRDMonoFichier::ClasseStatique());
    EXPECT_TRUE(VersionsEgales(Version, B->VersionProgramme(), 3));
    B->FermerTout();
  }
  std::string Ulterieure = LireTout(Chemin);
  TypeVersion V = TypeVersion::LireOctets(reinterpret_cast<const Byte*>(Ulterieure.data()) + 4);
  V.Numeros[0] += 1;
  V.EcrireOctets(reinterpret_cast<Byte*>(Ulterieure.data()) + 4);
  EcrireTout(Dossier + "/ulterieure.grd", Ulterieure);
  EcrireTout(Dossier + "/texte.grd", "ceci n'est pas une base");
  std::filesystem::copy_file(Chemin, Dossier + "/tenu.grd");
  // Held by another opening that shares nothing.
  Possede<TFichierReseau> Tenu(TFichierReseau::CreerSurFichier(Dossier + "/tenu.grd", TFichierReseau::GenreEcritureExclusive,
                                                               ClasseFormatterFichier<TBinaryFormatter>(), false, false,
                                                               false));
  struct TCas {
    std::string Nom, Message;
  };
  for (const TCas& C : std::vector<TCas>{{"absente.grd", "Le fichier n'existe pas !"},
                                         {"texte.grd", "Fichier invalide"},
                                         {"tenu.grd", "Le fichier est utilisé par un autre processus"},
                                         {"ulterieure.grd", "Lecture de base ultérieure impossible"}}) {
    auto B = Nouvelle();
    try {
      B->Charger(Dossier + "/" + C.Nom, {GOF_LectureEcriture}, nullptr, nullptr);
      ADD_FAILURE() << C.Nom << " : chargé";
    } catch (EExceptionNet& E) {
      ASSERT_TRUE(E.GetResultat()) << C.Nom;
      EXPECT_EQ(E.GetResultat()->GetMessage(), C.Message) << C.Nom;
    }
    EXPECT_FALSE(B->Controle()->EstOuvert()) << C.Nom;
  }
}

TEST_F(NetBaseFichiers, SondeDuControleurOuvert) {
  auto B = Nouvelle();
  TClasseNetFormatterRef Lecteur = nullptr;
  TypeVersion Version{};
  EXPECT_EQ(B->SonderFichierControle(Lecteur, Version), -1);  // not open
  EXPECT_EQ(Lecteur, nullptr);
  B->CreerSur(Chemin);
  EXPECT_EQ(B->SonderFichierControle(Lecteur, Version), 1);
  EXPECT_EQ(Lecteur, TGrdFormatterGRDMonoFichier::ClasseStatique());
  EXPECT_TRUE(VersionsEgales(Version, B->VersionProgramme(), 3));
  B->FermerTout();
}

TEST_F(NetBaseFichiers, InfosUtilisateurDansUnFichierPrive) {
  const std::string Infos = Dossier + "/ecole.m%2Edupont";
  {
    auto B = Creee(Chemin);
    std::string Nom;
    B->NomFichierInfosUtilisateur(Nom);
    EXPECT_EQ(Nom, Infos);
    B->FermerTout();
  }
  ASSERT_TRUE(Existe(Infos));
  struct stat Etat {};
  ASSERT_EQ(::stat(Infos.c_str(), &Etat), 0);
  EXPECT_EQ(Etat.st_mode & 0777, 0600u);
  // Read back at the next load, then the events of the information.
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    EXPECT_EQ(B->Preference, "bleu");
    EXPECT_EQ(B->Absences, 0);
    EXPECT_EQ(B->Apres, 1);
    B->FermerTout();
  }
  // A damaged file never stops the load; a missing one gives the defaults.
  EcrireTout(Infos, "\x01");
  {
    auto B = Nouvelle();
    EXPECT_NO_THROW(B->OuvrirSur(Chemin));
    EXPECT_EQ(B->Preference, "");
    EXPECT_EQ(B->Apres, 1);
    B->FermerTout();
  }
  std::filesystem::remove(Infos);
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    EXPECT_EQ(B->Preference, "défaut");
    EXPECT_EQ(B->Absences, 1);
    B->FermerTout();
  }
  // No user: no per-user file is read or written.
  DefinirFournisseurLoginUtilisateur({});
  {
    auto B = Nouvelle();
    B->OuvrirSur(Chemin);
    EXPECT_EQ(B->Absences, 1);
    B->Preference = "vert";
    B->EcrireTout();
    B->FermerTout();
  }
  EXPECT_FALSE(Existe(Infos));
}

TEST_F(NetBaseFichiers, InfosUtilisateurSurDisquePleinGardeLAncienFichier) {
  const std::string Infos = Dossier + "/ecole.m%2Edupont";
  auto B = Creee(Chemin);
  B->EcrireTout();
  const std::string Ancien = LireTout(Infos);
  ASSERT_FALSE(Ancien.empty());
  B->Preference = std::string(5000, 'r');
  {
    TFichierESDefaillant Couche(100, true);
    TCoucheFichiersInstallee Installee(Couche);
    EXPECT_THROW(B->EcrireInfosUtilisateur(nullptr), EExceptionEcritureFichier);
  }
  EXPECT_EQ(LireTout(Infos), Ancien);
  B->FermerTout();
}

TEST_F(NetBaseFichiers, InfosUtilisateurEchangeesParFlux) {
  auto Source = Nouvelle();
  Source->Preference = "rouge";
  TMemoryStream Flux;
  EXPECT_FALSE(Source->EcrireInfosUtilisateurDansStream(Flux));
  {
    auto B = Nouvelle();
    Flux.SetPosition(0);
    EXPECT_FALSE(B->LireInfosUtilisateurDansStream(Flux, nullptr));
    EXPECT_EQ(B->Preference, "rouge");
    EXPECT_EQ(B->Absences, 0);
    EXPECT_EQ(B->Apres, 1);
  }
  struct TCas {
    const char* Cas;
    std::string Octets;
    std::string Erreur;  // empty: the defaults without an error
  };
  for (const TCas& C : std::vector<TCas>{
           {"bloc vide", std::string(4, '\0'), ""},
           {"bloc illisible", std::string("\x01\0\0\0\x07", 5), "Exception (préférence illisible) en lisant"},
           {"bloc tronqué", std::string("\x64\0\0\0abc", 7), "en lisant les paramètres utilisateurs."}}) {
    auto B = Nouvelle();
    TMemoryStream Entree(C.Octets);
    IPtr<IResultat> R = B->LireInfosUtilisateurDansStream(Entree, nullptr);
    EXPECT_EQ(B->Absences, 1) << C.Cas;
    EXPECT_EQ(B->Preference, "défaut") << C.Cas;
    EXPECT_EQ(B->Apres, 1) << C.Cas;
    if (C.Erreur.empty()) {
      EXPECT_FALSE(R) << C.Cas << " : " << MessagesNetBase(R.get());
    } else {
      ASSERT_TRUE(R) << C.Cas;
      EXPECT_TRUE(R->EstErreur()) << C.Cas;
      const std::string M = MessagesNetBase(R.get());
      EXPECT_NE(M.find("TNetBase.LireInfosUtilisateurDansStream"), std::string::npos) << M;
      EXPECT_NE(M.find(C.Erreur), std::string::npos) << M;
    }
  }
}

TEST_F(NetBaseFichiers, EnregistrerSousDeplaceLaBaseEtSesAnnexes) {
  EcrireTout(Dossier + "/ecole.bak", "sauvegarde");
  EcrireTout(Dossier + "/ecole.txt", "notes");
  const std::string Neuf = Dossier + "/neuf.grd";
  std::string Avant;
  {
    auto B = Creee(Chemin);
    Avant = B->Resume();
    const std::string Ancien = LireTout(Chemin);
    TNetBase::TDestinationEnregistrement D;
    D.NomFichier = Neuf;
    IPtr<IResultat> R = B->EnregistrerSous({}, nullptr, nullptr, &D, false, {".bak"});
    EXPECT_FALSE(R) << MessagesNetBase(R.get());
    EXPECT_EQ(B->NomFichier(), Neuf);
    EXPECT_EQ(B->EnregistrementsSous, 1);
    EXPECT_EQ(B->Questions, 0);
    EXPECT_EQ(LireTout(Dossier + "/neuf.bak"), "sauvegarde");
    EXPECT_FALSE(Existe(Dossier + "/neuf.txt"));
    // The user's information was written beside the new name.
    EXPECT_TRUE(Existe(Dossier + "/neuf.m%2Edupont"));
    EXPECT_EQ(LireTout(Chemin), Ancien) << "l'ancienne base reste telle quelle";
    // The base goes on in its new files.
    EXPECT_NE(B->AjouterCivilite(3, "Docteur"), 0u);
    B->FermerTout();
  }
  EXPECT_NE(ResumeDe(Neuf).find("Docteur"), std::string::npos);
  EXPECT_EQ(ResumeDe(Chemin).find("Docteur"), std::string::npos);
}

TEST_F(NetBaseFichiers, EnregistrerSousLeMemeNomEcritSansDeplacer) {
  auto B = Creee(Chemin);
  TNetBase::TDestinationEnregistrement D;
  D.NomFichier = Dossier + "/ECOLE.GRD";
  EXPECT_FALSE(B->EnregistrerSous({}, nullptr, nullptr, &D, false, {".bak"}));
  EXPECT_EQ(B->NomFichier(), Chemin);
  EXPECT_EQ(B->EnregistrementsSous, 0);
  EXPECT_FALSE(Existe(Dossier + "/ECOLE.GRD"));
  // Written whole: the journal is folded into the image.
  EXPECT_EQ(LireTout(Chemin).find("CMD"), std::string::npos);
  B->FermerTout();
}

TEST_F(NetBaseFichiers, BasesRecentesMemorisees) {
  ::setenv("XDG_CONFIG_HOME", (Dossier + "/config").c_str(), 1);
  ::setenv("KORVEL_REGISTRE_MACHINE", (Dossier + "/registre.machine").c_str(), 1);
  std::ofstream(Dossier + "/registre.machine") << "";
  InitialiserRegistre(
      [](TypeVersion& V) {
        V.Nom = "Gradalis";
        V.Numeros[0] = 11;
      },
      20);
  {
    auto B = Creee(Chemin);
    EXPECT_EQ(LireValeurSession(NomBaseRecente(1)), Chemin);
    TNetBase::TDestinationEnregistrement D;
    D.NomFichier = Dossier + "/neuf.grd";
    EXPECT_FALSE(B->EnregistrerSous({}, nullptr, nullptr, &D, false, {}));
    EXPECT_EQ(LireValeurSession(NomBaseRecente(1)), D.NomFichier);
    EXPECT_EQ(LireValeurSession(NomBaseRecente(2)), Chemin);
    // Saved under its own name: not remembered again.
    AjouterBaseRecente("/autre.grd");
    EXPECT_FALSE(B->EnregistrerSous({}, nullptr, nullptr, &D, false, {}));
    EXPECT_EQ(LireValeurSession(NomBaseRecente(1)), "/autre.grd");
    B->FermerTout();
  }
  LibererRegistre();
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("KORVEL_REGISTRE_MACHINE");
}

TEST_F(NetBaseFichiers, EnregistrerSousDemandeLeNom) {
  auto B = Creee(Chemin);
  // The user cancels.
  EXPECT_THROW(B->EnregistrerSous({}, nullptr, nullptr, nullptr, false, {}), EExceptionAbandonUtilisateur);
  EXPECT_EQ(B->NomFichier(), Chemin);
  // Mode 1 asks again when the new files cannot be opened.
  B->NomsDonnes = {Dossier + "/absent/x.grd", Dossier + "/bon.grd"};
  TNetBase::TDestinationEnregistrement D;
  D.Mode = 1;
  EXPECT_FALSE(B->EnregistrerSous({}, nullptr, nullptr, &D, false, {}));
  EXPECT_EQ(B->Questions, 3);
  EXPECT_EQ(B->NomFichier(), Dossier + "/bon.grd");
  // Mode 0: the failure is raised, the base stays where it was.
  D.Mode = 0;
  D.NomFichier = Dossier + "/absent/y.grd";
  EXPECT_ANY_THROW(B->EnregistrerSous({}, nullptr, nullptr, &D, false, {}));
  EXPECT_EQ(B->NomFichier(), Dossier + "/bon.grd");
  EXPECT_NE(B->AjouterCivilite(4, "Maître"), 0u);
  B->FermerTout();
  EXPECT_NE(ResumeDe(Dossier + "/bon.grd").find("Maître"), std::string::npos);
}

TEST_F(NetBaseFichiers, EnregistrerUneCopieLaisseLaBaseTelleQuelle) {
  EcrireTout(Dossier + "/ecole.bak", "sauvegarde");
  auto B = Creee(Chemin);
  const std::string Original = LireTout(Chemin);
  const std::string Resume = B->Resume();
  const std::string Identifiant = B->LireIdentifiantEcriture();

  // The base's own name, in any case: refused, nothing written.
  IPtr<IResultat> R;
  for (const std::string& Meme : {Chemin, Dossier + "/ECOLE.GRD"}) {
    R = B->EnregistrerUneCopieSous(Meme, {".bak"}, true, false);
    ASSERT_TRUE(R) << Meme;
    EXPECT_EQ(R->GetMessage(), "Appel EnregistrerUneCopieSous avec même fichier que la base source");
  }
  EXPECT_EQ(LireTout(Chemin), Original);
  EXPECT_FALSE(Existe(Dossier + "/ECOLE.GRD"));

  const std::string Copie = Dossier + "/copie.grd";
  R = B->EnregistrerUneCopieSous(Copie, {".bak"}, true, false);
  EXPECT_FALSE(R) << MessagesNetBase(R.get());
  EXPECT_EQ(LireTout(Chemin), Original);
  EXPECT_EQ(B->LireIdentifiantEcriture(), Identifiant);
  EXPECT_EQ(LireTout(Dossier + "/copie.bak"), "sauvegarde");
  // The journal folded into the copy.
  EXPECT_EQ(LireTout(Copie).find("CMD"), std::string::npos);
  EXPECT_EQ(ResumeDe(Copie), Resume);

  // Without companions.
  EXPECT_FALSE(B->EnregistrerUneCopie(Dossier + "/seule.grd", false));
  EXPECT_EQ(ResumeDe(Dossier + "/seule.grd"), Resume);
  EXPECT_FALSE(Existe(Dossier + "/seule.bak"));

  // A target another opening holds is not deleted first.
  {
    Possede<TFichierReseau> Tenu(TFichierReseau::CreerSurFichier(
        Copie, TFichierReseau::GenreLecturePartagee, ClasseFormatterFichier<TBinaryFormatter>(), false, false, false));
    R = B->EnregistrerUneCopieSous(Copie, {}, true, false);
    ASSERT_TRUE(R);
    EXPECT_EQ(R->GetMessage(), "Impossible de supprimer les fichiers de meme nom avant écriture");
  }
  B->FermerTout();
}

// A copy over an existing base that cannot be written (a full disk) leaves
// the old target whole: its files are replaced, never deleted first.
TEST_F(NetBaseFichiers, CopieEnEchecGardeLaCibleEntiere) {
  auto B = Creee(Chemin);
  const std::string Copie = Dossier + "/copie.grd";
  ASSERT_FALSE(B->EnregistrerUneCopieSous(Copie, {}, true, false));
  const std::string Ancienne = LireTout(Copie);
  EXPECT_NE(B->AjouterCivilite(3, "Docteur"), 0u);
  EcrireTout(Dossier + "/copie.~1", "temporaire");
  {
    TFichierESDefaillant Couche(100, true);
    TCoucheFichiersInstallee Installee(Couche);
    IPtr<IResultat> R = B->EnregistrerUneCopieSous(Copie, {}, true, false);
    ASSERT_TRUE(R);
    EXPECT_TRUE(R->EstErreur());
  }
  EXPECT_EQ(LireTout(Copie), Ancienne);
  EXPECT_TRUE(Existe(Dossier + "/copie.~1"));
  // With room again the copy takes its place, and the temporaries go.
  EXPECT_FALSE(B->EnregistrerUneCopieSous(Copie, {}, true, false));
  EXPECT_NE(ResumeDe(Copie).find("Docteur"), std::string::npos);
  EXPECT_FALSE(Existe(Dossier + "/copie.~1"));
  B->FermerTout();
}

TEST_F(NetBaseFichiers, CopierVersCopieLesFichiersOuverts) {
  auto B = Creee(Chemin);
  EXPECT_FALSE(B->CopierVers(Dossier + "/double.grd"));
  EXPECT_EQ(LireTout(Dossier + "/double.grd"), LireTout(Chemin));
  // An unreachable target is answered, not raised.
  IPtr<IResultat> R = B->CopierVers(Dossier + "/absent/double.grd");
  ASSERT_TRUE(R);
  EXPECT_EQ(R->GetMessage(), "Impossible de copier le fichier " + Chemin + " en " + Dossier + "/absent/double.grd");
  B->FermerTout();
}

TEST_F(NetBaseFichiers, ZipDesFichiersEtDesAnnexes) {
  EcrireTout(Dossier + "/ecole.bak", "sauvegarde");
  auto Elements = [](const std::string& Archive) {
    TUnZipper Lecteur;
    Lecteur.OuvrirArchive(Archive);
    std::vector<std::string> Noms;
    for (Integer i = 0; i < Lecteur.NombreElements(); ++i)
      Noms.push_back(std::filesystem::path(Lecteur.Element(i).Nom).filename().string());
    std::sort(Noms.begin(), Noms.end());
    return Noms;
  };
  auto B = Creee(Chemin);
  {
    // The archive is itself a companion of the base: never put in itself.
    TZipper Zipper;
    Possede<TCompresseurAbZipper> C(grd::Creer<TCompresseurAbZipper>(&Zipper, Dossier + "/ecole.zip"));
    EXPECT_TRUE(B->CompresserFichiers(*C, {".bak", ".zip"}, false));
    Zipper.Fermer();
  }
  EXPECT_EQ(Elements(Dossier + "/ecole.zip"), (std::vector<std::string>{"ecole.bak", "ecole.grd"}));
  B->FermerTout();
  {
    TZipper Zipper;
    Possede<TCompresseurAbZipper> C(grd::Creer<TCompresseurAbZipper>(&Zipper, Dossier + "/disque.zip"));
    EXPECT_TRUE(TNetBase::CompresserFichiersDeBase(Chemin, *C, true, {".zip"}));
    // A missing base adds what it can and answers false.
    EXPECT_FALSE(TNetBase::CompresserFichiersDeBase(Dossier + "/absente.grd", *C, false, {}));
    Zipper.Fermer();
  }
  EXPECT_EQ(Elements(Dossier + "/disque.zip"),
            (std::vector<std::string>{"ecole.bak", "ecole.grd", "ecole.m%2Edupont"}));
}

TEST_F(NetBaseFichiers, FermerFichiersSupprimeLaBaseEtSesTemporaires) {
  for (const char* N : {"ecole.~1", "ecole.SPR", "ecole.bak"}) EcrireTout(Dossier + "/" + N, "x");
  auto B = Creee(Chemin);
  {
    // A base file held elsewhere: nothing of the temporaries goes.
    Possede<TFichierReseau> Tenu(TFichierReseau::CreerSurFichier(
        Chemin, TFichierReseau::GenreLecturePartagee, ClasseFormatterFichier<TBinaryFormatter>(), false, false, false));
    EXPECT_FALSE(B->FermerFichiers());
    EXPECT_TRUE(Existe(Chemin));
    EXPECT_TRUE(Existe(Dossier + "/ecole.~1"));
    EXPECT_TRUE(Existe(Dossier + "/ecole.SPR"));
  }
  EXPECT_TRUE(B->FermerFichiers());
  EXPECT_FALSE(Existe(Chemin));
  EXPECT_FALSE(Existe(Dossier + "/ecole.~1"));
  EXPECT_FALSE(Existe(Dossier + "/ecole.SPR"));
  EXPECT_TRUE(Existe(Dossier + "/ecole.bak"));
  B->Fermer(false, nullptr);
}

}  // namespace
}  // namespace grd
