// The base files of the earlier formats, made by an independent generator
// (tools/fixtures/lecteurs_anciens.py): which reader the registry picks,
// what the probe reads of them, the program's verdict with its texts, and
// the parameter files read into the program's base and written back in the
// single-file format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EssaiProgramme.h"

#include "engine/LecteursAnciens.h"
#include "engine/RegistreTablesBase.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresTemps.h"
#include "platform/Encodage.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace lecteurs_anciens_essai {

using namespace essai_programme;

std::string Ancien(const std::string& Nom) { return LireOctets(std::string(GRD_FIXTURES_ANCIENS) + "/" + Nom); }

std::string Numeros(const TypeVersion& V) {
  return std::to_string(V.Numeros[0]) + "." + std::to_string(V.Numeros[1]) + "." + std::to_string(V.Numeros[2]) +
         "." + std::to_string(V.Numeros[3]);
}

class LecteursAnciens : public DossierEssai {
 protected:
  // The fixture copied into the folder, under its own name.
  std::string Copier(const std::string& Nom) {
    const std::string Chemin = Dossier + "/" + Nom;
    EcrireOctets(Chemin, Ancien(Nom));
    return Chemin;
  }
  // The file manager's check before a load: the reader that recognises the
  // file, then the base's verdict for that reader.
  static TypeVersion Verifier(TGrdCustomNetBase& Base, const std::string& Nom) {
    TClasseNetFormatterRef Classe = nullptr;
    TEnteteFichierNet Entete{};
    const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
    const TypeVersion V = TypeVersion::LireOctets(Entete.data());
    std::string Erreur;
    if (!Classe || Base.VerifierVersionLecteur(Code, Classe->Nom(), Erreur, V) <= 0 || !Erreur.empty())
      LeverAvecErreur<EExceptionNet>(Erreur.empty() ? std::string("Fichier invalide") : Erreur);
    return V;
  }
  static TypeVersion VersionDuFichierSansVerdict(const std::string& Nom) {
    TClasseNetFormatterRef Classe = nullptr;
    TEnteteFichierNet Entete{};
    TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
    return TypeVersion::LireOctets(Entete.data());
  }
  void Charger(TGrdCustomNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr,
                 [&Base](const std::string& N) { return Verifier(Base, N); });
  }
};

TEST_F(LecteursAnciens, ChaqueFichierEstReconnuParSonLecteur) {
  struct TCas {
    std::string Fichier;
    std::string Classe;  // empty: no reader
    Integer Code;
    std::string Version;  // when the code is 1
  };
  const std::vector<TCas> Cas = {
      {"F6_v10.grd", "TGrdFormatterFichierGrd", 1, "10.0.0.2"},
      {"F6_v9.grd", "TGrdFormatterFichierGrd", 1, "9.0.1.0"},
      {"F6_v10.MSE", "TGrdFormatterXiCompteur", -4, ""},
      {"F6_v9.LIE", "TNetXiMultiFichierSansEnteteFormatter", -4, ""},
      {"F7_v8.grd", "TGrdFormatterFichierGrdAncien", 1, "8.0.0.5"},
      {"F7_v7.grd", "TGrdFormatterFichierGrdAncien", 1, "7.0.3.12"},
      {"F8_agrege_276.sav", "TGrdFormatterFichierGrdAgrege", -1, ""},
      {"F8_agrege.sav", "TGrdFormatterFichierGrdAgrege", 1, "10.0.0.0"},
      {"F8_monoposte.sav", "TGrdFormatterGradalisAncienMonoFichier", 1, "9.0.0.3"},
      {"F8_enseignant.sav", "TGrdFormatterCarnelisAncien", 1, "9.0.0.3"},
      {"F8_enseignant.grd", "TGrdFormatterCarnelisMonoFichier", 1, "11.0.1.0"},
      {"F8_trois_ff.bin", "", -1, ""},
      {"F8_vide.bin", "", -1, ""},
      {"F8_un_octet.bin", "", -1, ""},
  };
  for (const TCas& C : Cas) {
    TClasseNetFormatterRef Classe = nullptr;
    TEnteteFichierNet Entete{};
    EXPECT_EQ(TNetFormatter::LireEnteteFichier(Copier(C.Fichier), Classe, Entete), C.Code) << C.Fichier;
    EXPECT_EQ(Classe ? std::string(Classe->Nom()) : std::string(), C.Classe) << C.Fichier;
    if (C.Code == 1) {
      EXPECT_EQ(Numeros(TypeVersion::LireOctets(Entete.data())), C.Version) << C.Fichier;
    }
  }
}

TEST_F(LecteursAnciens, LesFormatsLesPlusAnciensSontEnAnsiEtNeSEcriventPas) {
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete{};
  for (const char* Fichier : {"F6_v10.grd", "F8_agrege.sav", "F7_v8.grd", "F8_monoposte.sav"}) {
    TNetFormatter::LireEnteteFichier(Copier(Fichier), Classe, Entete);
    ASSERT_TRUE(Classe) << Fichier;
    EXPECT_EQ(Classe->EncodageFichier(), TEncodage::Ansi) << Fichier;
  }
  for (const char* Fichier : {"F6_v10.MSE", "F6_v9.LIE"}) {
    TNetFormatter::LireEnteteFichier(Copier(Fichier), Classe, Entete);
    ASSERT_TRUE(Classe) << Fichier;
    EXPECT_EQ(Classe->EncodageFichier(), TEncodage::Utf8) << Fichier;
  }
  // Whatever was read, the program's bases are written in the single-file
  // format.
  auto Base = NouvelleBase();
  Base->DefinirNomFichier(Dossier + "/ecrite.grd");
  ASSERT_NE(Base->Controle(), nullptr);
  auto* Controleur = dynamic_cast<TNetFichier*>(Base->Controle());
  ASSERT_NE(Controleur, nullptr);
  ASSERT_TRUE(Controleur->ClasseEcriture());
  EXPECT_EQ(std::string(Controleur->ClasseEcriture()->Nom()), "TGrdFormatterGRDMonoFichier");
}

TEST_F(LecteursAnciens, LesFichiersRefusesLeSontAvecLeurTexte) {
  const std::string Suite2008 =
      "Base illisible\r\nLes sauvegardes d'une version monoposte inférieure à Gradalis 2008 ne sont pas lisibles par "
      "cette version.\r\nConvertissez d'abord la base avec l'édition ";
  struct TCas {
    std::string Fichier;
    std::string Message;
  };
  const std::vector<TCas> Cas = {
      {"F7_v7.grd",
       "Base illisible\r\nVersion 7.0.3.12 : les bases antérieures à la version 8 ne sont pas lisibles par cette "
       "version."},
      {"F8_agrege.sav", Suite2008 + "2008 du programme, puis ouvrez-la avec cette version."},
      {"F8_agrege_276.sav", Suite2008 + "2008 du programme, puis ouvrez-la avec cette version."},
      {"F8_monoposte.sav", Suite2008 + "2007 du programme, puis ouvrez-la avec cette version."},
      {"F8_enseignant.grd",
       "Chargement impossible !\r\nLe fichier F8_enseignant.grd est issu de Carnelis, veuillez utiliser Carnelis "
       "pour le lire !"},
      {"F8_trois_ff.bin", "Fichier invalide"},
      {"F8_vide.bin", "Fichier invalide"},
  };
  for (const TCas& C : Cas) {
    auto Base = NouvelleBase();
    const std::string Nom = Copier(C.Fichier);
    Base->DefinirNomFichier(Nom);
    try {
      Verifier(*Base, Nom);
      ADD_FAILURE() << C.Fichier << " accepté";
    } catch (const EExceptionNet& E) {
      EXPECT_EQ(std::string(E.what()), C.Message) << C.Fichier;
    }
  }
  // The file is left as it was.
  EXPECT_EQ(LireOctets(Dossier + "/F8_agrege.sav"), Ancien("F8_agrege.sav"));
}

// The oldest parameter file is read from its first byte, then written back
// as a single file of the program's version.
TEST_F(LecteursAnciens, LePlusAncienFichierDeParametresEstLuPuisReecrit) {
  HorlogeDesFixtures Horloge;
  const std::string Nom = Copier("F7_v8.grd");
  {
    auto Base = NouvelleBase();
    Charger(*Base, Nom);
    EXPECT_EQ(Numeros(Base->VersionLue()), "8.0.0.5");
    EXPECT_EQ(SectionParametresDe<TParametresInfosEtablissement>(*Base, CodeInfosEtablissement)->Nom(),
              "Lycée Jean Moulin");
    EXPECT_EQ(SectionParametresDe<TParametresTemps>(*Base, CodeTemps)->AnneeScolaire(), "2008-2009");
    Base->Sauver(nullptr, 1, nullptr);
  }
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete{};
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Nom, Classe, Entete), 1);
  ASSERT_TRUE(Classe);
  EXPECT_EQ(std::string(Classe->Nom()), "TGrdFormatterGRDMonoFichier");
  auto Relue = NouvelleBase();
  Charger(*Relue, Nom);
  EXPECT_EQ(SectionParametresDe<TParametresInfosEtablissement>(*Relue, CodeInfosEtablissement)->Nom(),
            "Lycée Jean Moulin");
}

// The parameter file of a multi-file base: the header's identifier becomes
// the base's write identifier, the parameters follow it without tag.
TEST_F(LecteursAnciens, LeFichierDeParametresMultiFichierEstLu) {
  for (const auto& [Fichier, Version, Identifiant] :
       {std::tuple{"F6_v10.grd", "10.0.0.2", "{6F1C2A3B-0D4E-4F50-8A61-B27C3D4E5F60}"},
        std::tuple{"F6_v9.grd", "9.0.1.0", "{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}"}}) {
    auto Base = NouvelleBase();
    Charger(*Base, Copier(Fichier));
    EXPECT_EQ(Numeros(Base->VersionLue()), Version) << Fichier;
    EXPECT_EQ(Base->LireIdentifiantEcriture(), Identifiant) << Fichier;
    EXPECT_EQ(SectionParametresDe<TParametresInfosEtablissement>(*Base, CodeInfosEtablissement)->Nom(),
              "Lycée Jean Moulin")
        << Fichier;
    EXPECT_EQ(SectionParametresDe<TParametresTemps>(*Base, CodeTemps)->AnneeScolaire(), "2008-2009") << Fichier;
  }
}

// The single-file format by the version it declares: below 11.0.1.0 the
// base is converted, up to 11.0.1 it is read as it is, later it is refused
// before anything is read (and, should the check be skipped, by its
// parameter block with code 3).
TEST_F(LecteursAnciens, LaVersionDuFichierUniqueDecideDeSaLecture) {
  for (const auto& [Fichier, Conversion] : {std::pair{"F5_11_0_0_3.grd", true}, std::pair{"F5_11_0_1_9.grd", false}}) {
    bool Converti = false;
    EnregistrerEtapeBase("ConvertirAbsencesProfesseurs", [&Converti](const TypeVersion&, IPortBase*) { Converti = true; });
    auto Base = NouvelleBase();
    Charger(*Base, Copier(Fichier));
    EnregistrerEtapeBase("ConvertirAbsencesProfesseurs", {});
    EXPECT_EQ(Converti, Conversion) << Fichier;
    EXPECT_EQ(SectionParametresDe<TParametresInfosEtablissement>(*Base, CodeInfosEtablissement)->Nom(), "Lycée Ampère")
        << Fichier;
  }
  const std::string Nom = Copier("F5_11_0_2_0.grd");
  auto Base = NouvelleBase();
  try {
    Charger(*Base, Nom);
    ADD_FAILURE() << "11.0.2.0 accepté";
  } catch (const EExceptionNet& E) {
    EXPECT_EQ(std::string(E.what()), "Lecture de base ultérieure impossible");
  }
  auto SansVerification = NouvelleBase();
  try {
    SansVerification->Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr,
                              [](const std::string& N) { return VersionDuFichierSansVerdict(N); });
    ADD_FAILURE() << "11.0.2.0 lu";
  } catch (const EExceptionAbandonLecture& E) {
    EXPECT_EQ(E.GetCode(), 3);
    EXPECT_EQ(std::string(E.what()), "Cette base est illisible car enregistrée avec une version ultérieure !");
  }
  EXPECT_EQ(LireOctets(Nom), Ancien("F5_11_0_2_0.grd"));
}

// A header cut short stops the read with the file's name.
TEST_F(LecteursAnciens, UnEnTeteCourtArreteLaLecture) {
  const std::string Nom = Dossier + "/court.grd";
  EcrireOctets(Nom, Ancien("F6_v10.grd").substr(0, 300));
  auto Base = NouvelleBase();
  try {
    Charger(*Base, Nom);
    ADD_FAILURE() << "lecture acceptée";
  } catch (EResultat& E) {
    IPtr<IResultat> R;
    E.Resultat(R);
    EXPECT_NE(TexteResultat(R.get()).find("LireEnteteFichier " + Nom + " : Erreur chargement"), std::string::npos)
        << TexteResultat(R.get());
  }
}

// The header the program would write is the one the generator wrote.
TEST_F(LecteursAnciens, LEnTeteMultiFichierSuitLaDisposition) {
  TypeVersion V{};
  V.Numeros[0] = 10, V.Numeros[3] = 2;
  TypeEnteteMultiFichier Entete{};
  RemplirEnteteMultiFichier(Entete, 0xEDBD, 2, V, "{6F1C2A3B-0D4E-4F50-8A61-B27C3D4E5F60}");
  EXPECT_EQ(std::string(Entete.begin(), Entete.end()), Ancien("F6_v10.MSE").substr(0, 316));
  EXPECT_EQ(IdentifiantBaseDeEntete(Entete), "{6F1C2A3B-0D4E-4F50-8A61-B27C3D4E5F60}");
  // An identifier longer than the room is cut to 38 characters.
  RemplirEnteteMultiFichier(Entete, 0xFF00, 1, V, std::string(50, 'x') + "é");
  EXPECT_EQ(IdentifiantBaseDeEntete(Entete), std::string(38, 'x'));
  EXPECT_EQ(Entete[315], 0);
}

// The 64-byte record of the old header, where each reader finds it; zeros
// when the file is too short.
TEST_F(LecteursAnciens, EnTeteAncienDeChaqueLecteur) {
  struct TCas {
    std::string Fichier;
    std::size_t Debut;  // npos: zeros
    std::size_t Taille = 0;
  };
  const std::vector<TCas> Cas = {
      {"F6_v10.grd", 276},
      {"F7_v8.grd", 0},
      {"F8_monoposte.sav", 4},
      {"F8_monoposte_court", std::string::npos, 40},
  };
  for (const TCas& C : Cas) {
    const std::string Octets =
        C.Taille ? Ancien("F8_monoposte.sav").substr(0, C.Taille) : Ancien(C.Fichier);
    auto* Image = new TMemoryStream();
    Image->Octets() = Octets;
    IPtr<IFormatter> Source(static_cast<IFormatter*>(Creer<TBinaryFormatter>(TEncodage::Utf8, false, Image, true)));
    TClasseNetFormatterRef Classe = TNetFormatter::ChercherClasseFormatter(*Source, ".grd");
    ASSERT_TRUE(Classe) << C.Fichier;
    TNetFormatter* Lecteur = Classe->Create(*Source);
    IPtr<INetFormatter> Tenu(Lecteur);
    auto* Ancien = dynamic_cast<IEnteteFichierAncien*>(Lecteur);
    ASSERT_TRUE(Ancien) << C.Fichier;
    TypeEnteteAncien Infos;
    Infos.fill(0xAA);
    Ancien->LireEnteteAncien(Infos);
    const std::string Attendu = C.Debut == std::string::npos ? std::string(64, '\0') : Octets.substr(C.Debut, 64);
    EXPECT_EQ(std::string(Infos.begin(), Infos.end()), Attendu) << C.Fichier;
  }
}

// Every reader with a header stops on a header cut short, naming the file.
TEST_F(LecteursAnciens, LesEnTetesCourtsArretentLaLectureDuFichier) {
  for (const auto& [Fixture, Taille] :
       {std::pair{"F6_v10.MSE", 315}, std::pair{"F8_agrege.sav", 275}, std::pair{"F6_v9.grd", 100}}) {
    const std::string Nom = Dossier + "/coupe_" + Fixture;
    EcrireOctets(Nom, Ancien(Fixture).substr(0, Taille));
    auto* Fichier = Creer<TNetFichier>(static_cast<IPortBase*>(nullptr), TBinaryFormatter::ClasseStatique(), "");
    Possede<TNetFichier> Garde(Fichier);
    Fichier->DefinirNomFichier(Nom, true);
    ASSERT_FALSE(Fichier->Ouvrir(GOF_LectureSeule, false)) << Fixture;
    try {
      Fichier->Lire(nullptr, nullptr, nullptr);
      ADD_FAILURE() << Fixture << " lu";
    } catch (EExceptionLectureFichier& E) {
      IPtr<IResultat> R;
      E.Resultat(R);
      EXPECT_NE(TexteResultat(R.get()).find("LireEnteteFichier " + Nom + " : Erreur chargement"), std::string::npos)
          << TexteResultat(R.get());
    }
  }
}

// The five-word test reads all ten bytes.
TEST_F(LecteursAnciens, TestDesCinqMots) {
  auto Mots = [](std::initializer_list<Word> Valeurs, std::size_t Coupe = 99) {
    std::string Octets;
    for (Word W : Valeurs) Octets += std::string{static_cast<char>(W & 0xFF), static_cast<char>(W >> 8)};
    return Octets.substr(0, std::min(Coupe, Octets.size()));
  };
  struct TCas {
    std::string Octets;
    bool CinquiemeNul;
    bool Attendu;
  };
  const std::vector<TCas> Cas = {
      {Mots({7, 0, 3, 12, 0}), true, true},   {Mots({10, 0, 99, 99, 0}), true, true},
      {Mots({11, 0, 0, 0, 0}), true, false},  {Mots({8, 1, 0, 0, 0}), true, false},
      {Mots({8, 0, 100, 0, 0}), true, false}, {Mots({8, 0, 0, 100, 0}), true, false},
      {Mots({8, 0, 0, 0, 1}), true, false},   {Mots({8, 0, 0, 0, 1}), false, true},
      {Mots({8, 0, 0, 0, 0}), false, false},  {Mots({8, 0, 0, 0, 0}, 9), true, false},
  };
  for (const TCas& C : Cas) {
    TMemoryStream Flux;
    Flux.Octets() = C.Octets;
    Flux.SetPosition(3);
    EXPECT_EQ(TestCinqMots(Flux, 0, C.CinquiemeNul), C.Attendu) << C.Octets.size();
    EXPECT_EQ(Flux.GetPosition(), 3);
  }
}

}  // namespace lecteurs_anciens_essai
}  // namespace
}  // namespace grd
