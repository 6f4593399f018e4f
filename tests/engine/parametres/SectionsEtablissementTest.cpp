// The sections of the base's own properties and of the establishment:
// "PROP" (settings records, dates, identity card, drive facts), "IDN"
// (logo record and pictures), "IET" (contact information) and "MON"
// (consultation modes), and the identity card's XML form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "BaseParametresEssai.h"
#include "HorlogeFactice.h"
#include "engine/CommandesModification.h"
#include "engine/parametres/CarteIdentite.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresMonoposte.h"
#include "engine/parametres/ParametresPropriete.h"
#include "framework/RamasseMiettes.h"
#include "platform/Exceptions.h"
#include "platform/SystemeFichiers.h"
#include "values/FluxSerialisable.h"

namespace grd {
namespace {

using namespace essai_parametres;
using ClesEtablissement = std::vector<std::string>;

class SectionsEtablissementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirHorloge(&Horloge);
    InitialiserModuleParametresBase();
    Base = Creer<TBaseParametresEssai>();
    DefautsAu15Octobre2010(*Base);
  }
  void TearDown() override {
    Base->AnnulerTransactions();
    Base->Free();
    FinaliserModuleParametresBase();
    DefinirHorloge(nullptr);
    DefinirLecteurParametresInternet({});
    DefinirRepertoireApplication({});
    DefinirModeDebugApplication({});
    DefinirGrandesPolicesApplication({});
    TSingletonRamasseMiettes::Collecter();
  }

  void Recevoir(std::string_view Code, Integer Genre, std::initializer_list<TCustomParametre*> Parametres) {
    Possede<TCommandeModificationParametreBase> C(Creer<TCommandeModificationParametreBase>(false, nullptr, false));
    C->Section = std::string(Code);
    C->Genre = Genre;
    for (TCustomParametre* P : Parametres) C->GetParametres()->Associer(P->GetNom(), P);
    Base->Donnee().TraiterCommande(C.get());
  }
  ClesEtablissement ClesEnvoyees() const {
    return Base->Changements().empty() ? ClesEtablissement() : Base->Changements().back().Cles;
  }
  // The body of a section written alone, then read back into it.
  template <class Ecrire, class Lire>
  void AllerRetour(Ecrire E, Lire L) {
    TFluxEssai F;
    E(*F);
    TFluxEssai G(F.Octets());
    L(*G);
  }

  TParametresPropriete& Prop() { return Base->Section<TParametresPropriete>(CodePropriete); }
  TParametresIdentite& Idn() { return Base->Section<TParametresIdentite>(CodeIdentite); }
  TParametresInfosEtablissement& Iet() { return Base->Section<TParametresInfosEtablissement>(CodeInfosEtablissement); }
  TParametresMonoposte& Mon() { return Base->Section<TParametresMonoposte>(CodeMonoposte); }

  THorlogeFactice Horloge{40466.5};
  TBaseParametresEssai* Base = nullptr;
};

// ---- IET

TEST_F(SectionsEtablissementTest, InfosEtablissementParDefaut) {
  EXPECT_EQ(Iet().Nom(), "KORVEL");
  EXPECT_EQ(Iet().NomInfos(), "KORVEL");
  EXPECT_EQ(Iet().Email(), "");
  for (Integer G = IET_Adresse; G <= IET_AdresseHTTP; ++G) EXPECT_EQ(Iet().Champ(G), "") << G;
  DefinirLecteurParametresInternet([](TypeParametresInternet& P) { P.AdresseExpediteur = "vie.scolaire@exemple.fr"; });
  Iet().ValeursParDefaut();
  EXPECT_EQ(Iet().Email(), "vie.scolaire@exemple.fr");
  EXPECT_THROW(Iet().Champ(14), ERangeError);
}

TEST_F(SectionsEtablissementTest, InfosEtablissementEnvoieLesSeulsChangements) {
  Base->AutoriserCommandes(true);
  Iet().ModifierVille("");  // unchanged
  EXPECT_TRUE(Base->Changements().empty());
  Iet().ModifierVille("Nantes");
  ASSERT_EQ(Base->Changements().size(), 1u);
  EXPECT_EQ(Base->Changements()[0].Genre, IET_Ville);
  EXPECT_EQ(ClesEnvoyees(), ClesEtablissement{""});
  // Received: each genre to its field; others ignored.
  Recevoir("IET", IET_AdresseHTTP, {TParametresBase::ParametreString("https://lycee.exemple/")});
  Recevoir("IET", 14, {TParametresBase::ParametreString("rien")});
  EXPECT_EQ(Iet().AdresseHTTP(), "https://lycee.exemple/");
  // The stored order is not the genres' order.
  AllerRetour([&](IFormatter& F) { Iet().Ecrire(F); },
              [&](IFormatter& F) {
                Iet().ValeursParDefaut();
                Iet().Lire(F);
              });
  EXPECT_EQ(Iet().Ville(), "Nantes");
  EXPECT_EQ(Iet().AdresseHTTP(), "https://lycee.exemple/");
}

// ---- IDN

TEST_F(SectionsEtablissementTest, LogoParDefautSelonLesPolices) {
  TypeInfosLogo I;
  TParametresIdentite::InfosLogoParDefaut(I);
  EXPECT_EQ(I.TR, 133);
  EXPECT_EQ(I.TB, 84);
  EXPECT_EQ(I.Hauteurs, (std::array<Word, 5>{7, 7, 6, 6, 6}));
  EXPECT_EQ(I.Styles, (std::array<Word, 5>{2, 2, 0, 1, 0}));
  EXPECT_EQ(I.AT, static_cast<Byte>(TypeAlignementTexte::Gauche));
  DefinirGrandesPolicesApplication([] { return true; });
  TParametresIdentite::InfosLogoParDefaut(I);
  EXPECT_EQ(I.Hauteurs, (std::array<Word, 5>{9, 9, 8, 8, 8}));
  EXPECT_EQ(Idn().IndicatifTelephonique(), "+33");
}

// "AT" alone is the alignment; "AT" and a digit a text's authorisation.
TEST_F(SectionsEtablissementTest, CleATSeuleCentreLesTextes) {
  Recevoir("IDN", 1, {TParametresBase::ParametreCardinal(1, "AT")});
  EXPECT_EQ(Idn().InfosLogo().AT, static_cast<Byte>(TypeAlignementTexte::Centre));
  EXPECT_EQ(Idn().InfosLogo().Alignements, (std::array<Byte, 5>{1, 1, 1, 1, 1}));
  Recevoir("IDN", 1, {TParametresBase::ParametreBooleen(false, "AT3")});
  EXPECT_EQ(Idn().InfosLogo().Alignements, (std::array<Byte, 5>{1, 1, 0, 1, 1}));
  EXPECT_EQ(Idn().InfosLogo().AT, static_cast<Byte>(TypeAlignementTexte::Centre));
  EXPECT_THROW(Recevoir("IDN", 1, {TParametresBase::ParametreCardinal(3, "AT")}), ERangeError);

  Base->AutoriserCommandes(true);
  TypeInfosLogo I = Idn().InfosLogo();
  I.AT = static_cast<Byte>(TypeAlignementTexte::Droit);
  I.Couleurs[4] = 0xFF;
  I.Textes[0] = "Lycée";
  Idn().ModifierInfosLogo(I);
  EXPECT_EQ(Base->Changements().back().Genre, 1);
  EXPECT_EQ(ClesEnvoyees(), (ClesEtablissement{"T1", "C5", "AT"}));
}

// Pictures have no rollback image: a rolled-back change keeps the new one;
// the record and the prefix come back.
TEST_F(SectionsEtablissementTest, LogoGardeApresAnnulation) {
  TNetTransaction* T = Base->DebuterTransaction(false);
  Idn().ModifierBitmapLogo({'B', 'M', 9});
  Idn().ModifierIndicatifTelephonique("+32");
  T->Annuler();
  EXPECT_EQ(Idn().BitmapLogo(), (TypeImageBitmap{'B', 'M', 9}));
  EXPECT_EQ(Idn().IndicatifTelephonique(), "+33");
}

TEST_F(SectionsEtablissementTest, ImageRecueParFlux) {
  Base->AutoriserCommandes(true);
  Idn().ModifierBitmapSignature({'B', 'M', 1});
  ASSERT_EQ(Base->Changements().size(), 1u);
  EXPECT_EQ(Base->Changements()[0].Genre, 0);
  auto* Flux = Creer<TFluxSerialisable>();
  Flux->Write("BMxy", 4);  // left at its end: the receiver rewinds it
  auto* P = Creer<TParametreObject>(std::string(), false);
  P->SetPossedeValeur(true);
  P->SetValeur(Flux);
  Recevoir("IDN", 2, {P});
  EXPECT_EQ(Idn().BitmapLogo(), (TypeImageBitmap{'B', 'M', 'x', 'y'}));
  EXPECT_THROW(Recevoir("IDN", 0, {TParametresBase::ParametreString("BM")}), EInvalidCast);
}

// An empty picture is the count 0 alone; reading 0 leaves the picture; a
// count beyond the stream leaves it too, without error.
TEST_F(SectionsEtablissementTest, ImagesVidesEtTronquees) {
  TFluxEssai F;
  EcrireImageParametres(*F, {});
  EXPECT_EQ(F.Octets(), std::string(4, '\0'));
  TypeImageBitmap Image{'B', 'M'};
  {
    TFluxEssai G(F.Octets());
    LireImageParametres(*G, Image);
    EXPECT_EQ(Image, (TypeImageBitmap{'B', 'M'}));
  }
  {
    TFluxEssai G(std::string("\x10\x00\x00\x00" "BMabc", 9));
    LireImageParametres(*G, Image);
    EXPECT_EQ(Image, (TypeImageBitmap{'B', 'M'}));
    EXPECT_EQ(G.Flux->GetPosition(), 9);
  }
}

TEST_F(SectionsEtablissementTest, IdentiteRelueALIdentique) {
  TypeInfosLogo I = Idn().InfosLogo();
  I.CI = "/srv/logo.bmp";
  I.Polices = {"Arial", "DejaVu Sans"};
  I.Couleurs = {-1, 2, 3, 4, 5};
  Idn().ModifierInfosLogo(I);
  Idn().ModifierBitmapLogo({'B', 'M', 'L'});
  Idn().ModifierBitmapSignature({'B', 'M', 'S'});
  TFluxEssai F;
  Idn().EcrireIdentite(*F);
  Idn().ValeursParDefaut();
  TFluxEssai G(F.Octets());
  Idn().LireIdentite(*G);
  EXPECT_EQ(Idn().InfosLogo(), I);
  EXPECT_EQ(Idn().BitmapLogo(), (TypeImageBitmap{'B', 'M', 'L'}));
  EXPECT_EQ(Idn().BitmapSignature(), (TypeImageBitmap{'B', 'M', 'S'}));
}

// ---- MON

TEST_F(SectionsEtablissementTest, ModesDeConsultationParDefaut) {
  const TypeDroitsMonoposte Mode1{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const TypeDroitsMonoposte Mode2{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const TypeDroitsMonoposte Courants{1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
  EXPECT_EQ(Mon().DroitsMode1(), Mode1);
  EXPECT_EQ(Mon().DroitsMode2(), Mode2);
  EXPECT_EQ(Mon().DroitsCourants(), Courants);
  EXPECT_EQ(Mon().MotDePasseMode1().GetValeur(), "");
}

// The 104 bytes of passwords and rights come back unchanged, and a
// password never appears in the clear in the stored form.
TEST_F(SectionsEtablissementTest, ModesRelusALIdentiqueSansMotDePasseEnClair) {
  TypeMotDePasseCrypte M;
  M.SetValeur("secret");
  Mon().DefinirMotDePasseMode2(M);
  TypeDroitsMonoposte D;
  for (std::size_t i = 0; i < D.size(); ++i) D[i] = static_cast<Byte>(200 + i);
  Mon().DefinirDroitsMode1(D);
  TFluxEssai F;
  Mon().EcrireMonoposte(*F);
  const std::string Octets = F.Octets();
  EXPECT_EQ(Octets.size(), 7u + 1 + 104);
  EXPECT_EQ(Octets.find("SECRET"), std::string::npos);
  EXPECT_EQ(Octets.find("secret"), std::string::npos);
  Mon().ValeursParDefaut();
  TFluxEssai G(Octets);
  Mon().LireMonoposte(*G);
  TFluxEssai H;
  Mon().EcrireMonoposte(*H);
  EXPECT_EQ(H.Octets(), Octets);
  EXPECT_EQ(Mon().MotDePasseMode2().GetValeur(), "SECRET");
  EXPECT_EQ(Mon().DroitsMode1(), D);
  // Received changes are ignored.
  Recevoir("MON", 0, {TParametresBase::ParametreString("x")});
  EXPECT_EQ(Mon().DroitsMode1(), D);
}

// ---- PROP

TEST_F(SectionsEtablissementTest, ProprietesParDefautEtRepertoiresDeLApplication) {
  const TypeParametresArchivage& A = Prop().ParametresArchivage();
  EXPECT_TRUE(A.ArchivageActif);
  EXPECT_DOUBLE_EQ(A.HeureArchivage, 8.0 / 24);
  EXPECT_EQ(A.NombreArchives, 15u);
  EXPECT_EQ(A.RepertoireArchivage, "Archives_");
  EXPECT_DOUBLE_EQ(A.DateProchainArchivage, 40466 + 8.0 / 24);
  EXPECT_EQ(Prop().ParametresSauvegarde().FrequenceSauvegarde, 4);
  DefinirRepertoireApplication([](std::string_view Genre) {
    return Genre == "ARCHIVAGE" ? std::string("/var/gradalis/archives") : std::string();
  });
  EXPECT_EQ(Prop().ArchivageParDefaut(false).RepertoireArchivage, "/var/gradalis/archives/Archives_");
  EXPECT_EQ(Prop().SauvegardeParDefaut().RepertoireSauvegarde, "Sauvegardes_");
  // 12:00 is past 08:00: the next archiving moves to tomorrow.
  EXPECT_DOUBLE_EQ(Prop().ArchivageParDefaut(true).DateProchainArchivage, 40467 + 8.0 / 24);
  Prop().ValeursParDefaut();
  EXPECT_LE(Prop().CodeAleatoireBase(), 65534u);
}

// Settings records: only the changed keys are sent, always as a command
// (the session is not marked), then published; dates within a millisecond
// are the same.
TEST_F(SectionsEtablissementTest, ArchivageEnvoieSesClesEtPublie) {
  std::vector<std::string> Chemin;
  Base->GetPublieur().CheminParametres(nullptr, GN_ApresModification, Chemin);
  TypeParametresArchivage A = Prop().ParametresArchivage();
  A.HeureArchivage += 0.5 / 86400000.0;
  Prop().ModifierParametresArchivage(A);
  EXPECT_TRUE(Base->Changements().empty());
  A.NombreArchives = 3;
  A.AvecPhoto = true;
  Prop().ModifierParametresArchivage(A);
  ASSERT_EQ(Base->Changements().size(), 1u);
  EXPECT_EQ(Base->Changements()[0].Genre, 3);
  EXPECT_EQ(ClesEnvoyees(), (ClesEtablissement{"AN", "AP"}));
  EXPECT_EQ(Base->DebutsSession, 0);
  ASSERT_EQ(Base->Diffusion->Chemins.size(), 1u);
  EXPECT_EQ(Base->Diffusion->Chemins[0],
            (ClesEtablissement{"PARAMBASE", "PROP", "ApresModification", "PARCHIVAGE"}));
  // The base is not open: the copy follows.
  EXPECT_EQ(Prop().CopieArchivage().NombreArchives, 3u);

  Recevoir("PROP", 4, {TParametresBase::ParametreInteger(9, "SF"), TParametresBase::ParametreString("/b", "SR")});
  EXPECT_EQ(Prop().ParametresSauvegarde().FrequenceSauvegarde, 9);
  EXPECT_EQ(Prop().ParametresSauvegarde().RepertoireSauvegarde, "/b");
  EXPECT_EQ(Prop().ParametresSauvegarde().SauvegardeActive, true);
  EXPECT_EQ(Base->Diffusion->Chemins.back().back(), "PSAUVEGARDE");
}

TEST_F(SectionsEtablissementTest, ModeDebugRefuseLesChangementsBaseOuverte) {
  DefinirModeDebugApplication([] { return true; });
  Base->AjouterEtat(ebOuverte);
  TypeParametresSauvegarde S = Prop().ParametresSauvegarde();
  S.FrequenceSauvegarde = 1;
  Prop().ModifierParametresSauvegarde(S);
  EXPECT_EQ(Prop().ParametresSauvegarde().FrequenceSauvegarde, 4);
  Base->RetirerEtat(ebOuverte);
  Prop().ModifierParametresSauvegarde(S);
  EXPECT_EQ(Prop().ParametresSauvegarde().FrequenceSauvegarde, 1);
  EXPECT_EQ(Prop().CopieSauvegarde().FrequenceSauvegarde, 1);
}

// Written while sent as a stream, the last-change date is 0; otherwise the
// time of the write. Archiving and backup are active once read.
TEST_F(SectionsEtablissementTest, DateDeModificationEtActivationALaLecture) {
  TypeParametresArchivage A = Prop().ParametresArchivage();
  A.ArchivageActif = false;
  Prop().ModifierParametresArchivage(A);
  TypeParametresSauvegarde S = Prop().ParametresSauvegarde();
  S.SauvegardeActive = false;
  S.RepertoireSauvegarde = "  /srv/sauvegardes  ";
  Prop().ModifierParametresSauvegarde(S);
  Base->AjouterEtat(ebEnvoiFlux);
  AllerRetour(
      [&](IFormatter& F) {
        Prop().PreparerEcriture();
        Prop().Ecrire(F);
      },
      [&](IFormatter& F) { Prop().Lire(F); });
  Base->RetirerEtat(ebEnvoiFlux);
  EXPECT_EQ(Prop().DateDerniereModification(), 0);
  EXPECT_TRUE(Prop().ParametresArchivage().ArchivageActif);
  EXPECT_TRUE(Prop().ParametresSauvegarde().SauvegardeActive);
  EXPECT_EQ(Prop().ParametresSauvegarde().RepertoireSauvegarde, "/srv/sauvegardes");
  AllerRetour(
      [&](IFormatter& F) {
        Prop().PreparerEcriture();
        Prop().Ecrire(F);
      },
      [&](IFormatter& F) { Prop().Lire(F); });
  EXPECT_EQ(Prop().DateDerniereModification(), 40466.5);
  // The card of a base with no table.
  TGrdCarteIdentite Carte;
  Carte.NbEleves() = 7;
  EXPECT_EQ(LireCarteXML(Carte, Prop().CarteIdentite()), "");
  EXPECT_EQ(Carte.NbEleves(), 0u);
}

// The rollback image of the properties neither dates nor refreshes them.
TEST_F(SectionsEtablissementTest, ImageDAnnulationDesProprietesSansEffet) {
  Prop().ModifierDateDerniereModification(100);
  TNetTransaction* T = Base->DebuterTransaction(false);
  Prop().ModifierNomBaseGradalis("Lycée");
  EXPECT_EQ(Prop().DateDerniereModification(), 100);
  EXPECT_EQ(Prop().CarteIdentite(), "");
  T->Annuler();
  EXPECT_EQ(Prop().NomBaseGradalis(), "");
  EXPECT_EQ(Prop().DateDerniereModification(), 100);
}

TEST_F(SectionsEtablissementTest, TypesDeLecteur) {
  struct TCas {
    Int64 Systeme;
    bool Amovible;
    Integer Type;
  };
  const TCas Cas[] = {{0x6969, false, 4},     {0xFF534D42, false, 4}, {0xFE534D42, false, 4}, {0x517B, false, 4},
                      {0x65735546, false, 4}, {0x01021994, false, 6}, {0x858458F6, false, 6}, {0x9660, false, 5},
                      {0x15013346, false, 5}, {0xEF53, true, 2},      {0xEF53, false, 3}};
  for (const TCas& C : Cas) EXPECT_EQ(TypeLecteurDeSysteme(C.Systeme, C.Amovible), C.Type) << C.Systeme;
}

// The facts of a real file: its file system is named; a missing file
// changes nothing.
TEST_F(SectionsEtablissementTest, FaitsDuLecteurDUnFichier) {
  const std::string Chemin = (std::filesystem::temp_directory_path() / ("grd_prop_" + std::to_string(::getpid())))
                                 .string();
  std::FILE* Fichier = std::fopen(Chemin.c_str(), "wb");
  ASSERT_NE(Fichier, nullptr);
  std::fclose(Fichier);
  TypeFaitsLecteur Faits;
  bool SystemeLu = false;
  EXPECT_TRUE(LireFaitsLecteur(Chemin, Faits, SystemeLu));
  EXPECT_TRUE(SystemeLu);
  EXPECT_FALSE(Faits.SystemeFichiers.empty());
  EXPECT_GE(Faits.TypeLecteur, 2);
  EXPECT_EQ(Faits.DrapeauxSystemeFichiers & 0x7u, 0x7u);
  std::remove(Chemin.c_str());
  TypeFaitsLecteur Absent{9, "x", 1};
  EXPECT_FALSE(LireFaitsLecteur(Chemin, Absent, SystemeLu));
  EXPECT_EQ(Absent.TypeLecteur, 9);
  if (std::filesystem::is_directory("/dev/shm")) {
    EXPECT_TRUE(LireFaitsLecteur("/dev/shm", Faits, SystemeLu));
    EXPECT_EQ(Faits.TypeLecteur, 6);
    EXPECT_EQ(Faits.SystemeFichiers, "tmpfs");
  }
}

// ---- Identity card

TEST_F(SectionsEtablissementTest, CarteIdentiteAllerRetour) {
  TGrdCarteIdentite Carte;
  for (std::size_t i = 0; i < Carte.Compteurs.size(); ++i) Carte.Compteurs[i] = static_cast<Cardinal>(10 + i);
  Carte.DateConstruction = 40466.5;
  const std::string Texte = TexteCarteIdentite(Carte);
  EXPECT_NE(Texte.find("<NBCLASSE>15</NBCLASSE>"), std::string::npos);
  EXPECT_NE(Texte.find("<DATECONSTRUCTION>2010-10-15T12:00:00</DATECONSTRUCTION>"), std::string::npos);
  TGrdCarteIdentite Lue;
  Lue.DateConstruction = 3;
  EXPECT_EQ(LireCarteXML(Lue, Texte), "");
  EXPECT_EQ(Lue.Compteurs, Carte.Compteurs);
  // The build date is never read back.
  EXPECT_EQ(Lue.DateConstruction, 0);
}

// The card of a base file, read from its parameter block without loading
// the base.
TEST_F(SectionsEtablissementTest, CarteIdentiteDUnFichierDeBase) {
  auto Fichier = [](Word Signature, Cardinal Majeur, const std::string& Bloc) {
    std::string F(276, '\0');
    std::memcpy(F.data(), &Signature, 2);
    F[2] = 1;
    const Cardinal Version[4] = {Majeur, 0, 1, 0};
    std::memcpy(F.data() + 260, Version, 16);
    F += std::string("\x03\x00\x00\x00", 4);  // data items
    const Integer Longueur = static_cast<Integer>(Bloc.size());
    F += std::string("\x05\x00\x00\x00PARAM", 9);
    F += std::string(reinterpret_cast<const char*>(&Longueur), 4) + Bloc;
    return F;
  };
  const std::string Bloc = Fixture("P2_valeurs");
  const std::string Attendu = Bloc.substr(Bloc.find("<?xml"));
  const std::string Chemin =
      (std::filesystem::temp_directory_path() / ("grd_carte_" + std::to_string(::getpid()) + ".grd")).string();
  struct TCas {
    std::string Contenu;
    bool Lue;
  };
  const TCas Cas[] = {{Fichier(0x0B50, 11, Bloc), true},
                      {Fichier(0x0B50, 10, Bloc), false},
                      {Fichier(0x1234, 11, Bloc), false},
                      {Fichier(0x0B50, 11, Bloc).substr(0, 300), false},
                      // Cut inside the properties: their block does not read.
                      {Fichier(0x0B50, 11, Bloc.substr(0, Bloc.find("</CARTEIDENTITE>"))), false}};
  for (const TCas& C : Cas) {
    ASSERT_TRUE(RemplacerFichier(Chemin, C.Contenu));
    TGrdCarteIdentiteBase Carte;
    Carte.NbEleves() = 7;
    std::string Texte = "avant";
    EXPECT_EQ(LireCarteIdentiteBase(Carte, Chemin, Texte), C.Lue);
    if (C.Lue) {
      EXPECT_EQ(Texte.substr(0, 40), Attendu.substr(0, 40));
      EXPECT_NE(Texte.find("</CARTEIDENTITE>"), std::string::npos);
      EXPECT_EQ(Carte.NbEleves(), 0u);
    } else {
      EXPECT_EQ(Texte, "");
      EXPECT_EQ(Carte.NbEleves(), 7u);
    }
  }
  SupprimerFichier(Chemin);
  std::string Texte;
  TGrdCarteIdentiteBase Carte;
  EXPECT_FALSE(LireCarteIdentiteBase(Carte, Chemin, Texte));
}

TEST_F(SectionsEtablissementTest, CarteIdentiteIllisibleSansErreur) {
  TGrdCarteIdentite Carte;
  Carte.NbEleves() = 5;
  Carte.DateConstruction = 2;
  struct TCas {
    const char* Texte;
    const char* Erreur;
    Cardinal Eleves;
  };
  const TCas Cas[] = {
      {"", "", 5},
      {"<AUTRE><NBELEVE>9</NBELEVE></AUTRE>", "Noeud racine invalide", 5},
      {"<CARTEIDENTITE><NBELEVE>9", "Erreur Lecture Carte identite XML", 5},
      // Counts before the fault are kept; an absent one is 0.
      {"<CARTEIDENTITE><NBDEVOIRS>4</NBDEVOIRS><NBELEVE>x</NBELEVE></CARTEIDENTITE>", "'x'", 5},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Texte);
    const std::string Erreur = LireCarteXML(Carte, C.Texte);
    if (*C.Erreur)
      EXPECT_NE(Erreur.find(C.Erreur), std::string::npos) << Erreur;
    else
      EXPECT_EQ(Erreur, "");
    EXPECT_EQ(Carte.NbEleves(), C.Eleves);
  }
  EXPECT_EQ(Carte.NbDevoirs(), 4u);
  EXPECT_EQ(Carte.NbAbsences(), 0u);
  EXPECT_EQ(Carte.DateConstruction, 2);
}

}  // namespace
}  // namespace grd
