#include "values/NetFormatter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Exceptions.h"

namespace grd {
namespace {

// What the test classes saw, and what their header reading does.
Word DerniereSignature = 0xFFFF;
std::string DerniereExtension;

// Accepts the signature "GK" (0x4B47) with the extension ".gbd"; its
// header is the file's first 272 bytes, answered 1 (or -4 when short).
class TFormatEssaiA : public TNetFormatter {
  GRD_CLASSE(TFormatEssaiA, TNetFormatter)
 public:
  using TNetFormatter::TNetFormatter;
  static bool AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view Extension, IFormatter&) {
    DerniereSignature = Signature;
    DerniereExtension = Extension;
    return Signature == 0x4B47 && Extension == ".gbd";
  }
  Integer LireEntete(TEnteteFichierNet& Entete) override {
    Flux()->SetPosition(0);
    return LireBuffer(Entete.data(), static_cast<Integer>(Entete.size())) < 0 ? -4 : 1;
  }
};
GRD_DEFINIR_CLASSE(TFormatEssaiA)

// Accepts the same files, answers 2; reads the old format in ANSI and
// handles every base file.
class TFormatEssaiB : public TFormatEssaiA {
  GRD_CLASSE(TFormatEssaiB, TFormatEssaiA)
 public:
  using TFormatEssaiA::TFormatEssaiA;
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }
  static bool AccepteFichierDe(TClasseNetFormatterRef, INetFichier&) { return true; }
  Integer LireEntete(TEnteteFichierNet& Entete) override {
    Entete[0] = 0xBB;
    return 2;
  }
};
GRD_DEFINIR_CLASSE(TFormatEssaiB)

// Accepts everything and fails while reading its header.
class TFormatLeveur : public TNetFormatter {
  GRD_CLASSE(TFormatLeveur, TNetFormatter)
 public:
  using TNetFormatter::TNetFormatter;
  static bool AccepteDe(TClasseNetFormatterRef, Word, std::string_view, IFormatter&) { return true; }
  Integer LireEntete(TEnteteFichierNet& Entete) override {
    Flux()->SetPosition(5);
    Entete[0] = 1;
    throw EReadError("Erreur de lecture du flux");
  }
};
GRD_DEFINIR_CLASSE(TFormatLeveur)

TClasseNetFormatterRef ClasseDe(TClass Classe) { return static_cast<TClasseNetFormatterRef>(Classe); }

// A base file over a memory stream.
class TFichierEssai : public INetFichier {
 public:
  explicit TFichierEssai(std::string Octets, std::string Ext = ".gbd")
      : Flux(std::move(Octets)), Ext(std::move(Ext)),
        Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, false, &Flux, false)) {}
  std::string Extension() override { return Ext; }
  IFormatter& FormatterFichier() override { return *Formatter; }
  TMemoryStream Flux;
  std::string Ext;
  IPtr<IFormatter> Formatter;
};

struct NetFormatter : ::testing::Test {
  std::string Dossier;
  void SetUp() override {
    // The class list is the program's: each test starts from an empty one.
    TGestionnaireListeClasses::Finaliser();
    std::string Modele = (std::filesystem::temp_directory_path() / "grd-net-XXXXXX").string();
    Dossier = ::mkdtemp(Modele.data()) ? Modele : std::string();
    ASSERT_FALSE(Dossier.empty());
  }
  void TearDown() override {
    TGestionnaireListeClasses::Finaliser();
    DefinirOuvreurFichierNet(nullptr);
    std::filesystem::remove_all(Dossier);
  }
  std::string Fichier(const std::string& Nom, const std::string& Octets) {
    std::string Chemin = Dossier + "/" + Nom;
    std::ofstream(Chemin, std::ios::binary) << Octets;
    return Chemin;
  }
};

TEST_F(NetFormatter, ClassListKeepsRegistrationOrder) {
  EXPECT_EQ(TGestionnaireListeClasses::Nombre(), 0);
  EXPECT_EQ(TNetFormatter::Enregistrer<TFormatEssaiB>(), 0);
  EXPECT_EQ(TNetFormatter::Enregistrer<TFormatEssaiA>(), 1);
  EXPECT_EQ(TNetFormatter::Enregistrer<TFormatEssaiB>(), 2);
  EXPECT_EQ(TGestionnaireListeClasses::Nombre(), 3);
  EXPECT_EQ(TGestionnaireListeClasses::Classe(1), ClasseDe(TFormatEssaiA::ClasseStatique()));
  EXPECT_EQ(TGestionnaireListeClasses::Classe(2), ClasseDe(TFormatEssaiB::ClasseStatique()));
  EXPECT_EQ(TGestionnaireListeClasses::Classe(3), nullptr);
  EXPECT_EQ(TGestionnaireListeClasses::Classe(-1), nullptr);
}

TEST_F(NetFormatter, NothingRegisteredFindsNothing) {
  TFichierEssai Base("GK rest");
  EXPECT_EQ(TNetFormatter::ChercherClasse(Base), nullptr);
  EXPECT_EQ(TNetFormatter::ChercherClasseFichier(Base), nullptr);
  TClasseNetFormatterRef Classe = ClasseDe(TFormatEssaiA::ClasseStatique());
  TEnteteFichierNet Entete;
  Entete.fill(7);
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("a.gbd", "GK rest"), Classe, Entete), -1);
  EXPECT_EQ(Classe, nullptr);
  EXPECT_EQ(Entete, TEnteteFichierNet{});
}

TEST_F(NetFormatter, FirstRegisteredClassWinsAndPositionIsKept) {
  TNetFormatter::Enregistrer<TFormatEssaiA>();
  TNetFormatter::Enregistrer<TFormatEssaiB>();
  TFichierEssai Base(std::string("GK") + std::string(300, 'x'));
  Base.Flux.SetPosition(17);
  EXPECT_EQ(TNetFormatter::ChercherClasse(Base), ClasseDe(TFormatEssaiA::ClasseStatique()));
  EXPECT_EQ(DerniereSignature, 0x4B47);
  EXPECT_EQ(Base.Flux.GetPosition(), 17);

  TEnteteFichierNet Entete;
  TClasseNetFormatterRef Classe = nullptr;
  EXPECT_EQ(TNetFormatter::LireEnteteFormatter(*Base.Formatter, ".gbd", Entete, Classe), 1);
  EXPECT_EQ(Classe, ClasseDe(TFormatEssaiA::ClasseStatique()));
  EXPECT_EQ(Entete[0], 'G');
  EXPECT_EQ(Entete[271], 'x');
  EXPECT_EQ(Base.Flux.GetPosition(), 17);
  // Another extension: nobody.
  EXPECT_EQ(TNetFormatter::LireEnteteFormatter(*Base.Formatter, ".GBD", Entete, Classe), -1);
  EXPECT_EQ(Classe, nullptr);

  TGestionnaireListeClasses::Finaliser();
  TNetFormatter::Enregistrer<TFormatEssaiB>();
  TNetFormatter::Enregistrer<TFormatEssaiA>();
  EXPECT_EQ(TNetFormatter::LireEnteteFormatter(*Base.Formatter, ".gbd", Entete, Classe), 2);
  EXPECT_EQ(Classe, ClasseDe(TFormatEssaiB::ClasseStatique()));
  EXPECT_EQ(TNetFormatter::ChercherClasseFichier(Base), ClasseDe(TFormatEssaiB::ClasseStatique()));
}

TEST_F(NetFormatter, ShortStreamsAreProbedWithSignatureZero) {
  TNetFormatter::Enregistrer<TFormatEssaiA>();
  for (const std::string& Octets : {std::string(), std::string("G")}) {
    TFichierEssai Base(Octets);
    DerniereSignature = 0xFFFF;
    EXPECT_EQ(TNetFormatter::ChercherClasse(Base), nullptr);
    EXPECT_EQ(DerniereSignature, 0);
  }
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete;
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("un.gbd", "G"), Classe, Entete), -1);
  EXPECT_EQ(DerniereSignature, 0);
  EXPECT_EQ(DerniereExtension, ".gbd");
}

TEST_F(NetFormatter, HeaderOfAFile) {
  TNetFormatter::Enregistrer<TFormatEssaiA>();
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete;
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Dossier + "/absent.gbd", Classe, Entete), -3);
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Dossier, Classe, Entete), -3);
  // The format's own answers.
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("base.gbd", "GK" + std::string(270, 'y')), Classe, Entete), 1);
  EXPECT_EQ(Classe, ClasseDe(TFormatEssaiA::ClasseStatique()));
  EXPECT_EQ(Entete[271], 'y');
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("court.gbd", "GK"), Classe, Entete), -4);
  // A file name whose only dot is in a folder's name has no extension.
  std::filesystem::create_directory(Dossier + "/d.gbd");
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("d.gbd/base", "GK" + std::string(270, 'y')), Classe, Entete),
            -1);
  EXPECT_EQ(DerniereExtension, "");
  // A failure to open gives -2.
  DefinirOuvreurFichierNet([](const std::string& Nom) -> IPtr<IFormatter> {
    throw EFCreateError("Impossible de créer le fichier " + Nom);
  });
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("b.gbd", "GK"), Classe, Entete), -2);
}

TEST_F(NetFormatter, AFailingFormatRestoresThePosition) {
  TNetFormatter::Enregistrer<TFormatLeveur>();
  TFichierEssai Base("GK12345678");
  Base.Flux.SetPosition(3);
  TEnteteFichierNet Entete;
  TClasseNetFormatterRef Classe = nullptr;
  EXPECT_THROW(TNetFormatter::LireEnteteFormatter(*Base.Formatter, ".gbd", Entete, Classe), EReadError);
  EXPECT_EQ(Base.Flux.GetPosition(), 3);
  EXPECT_EQ(TNetFormatter::LireEnteteFichier(Fichier("x.gbd", "GK12345678"), Classe, Entete), -2);
}

TEST_F(NetFormatter, FormatterOverABaseFile) {
  TFichierEssai Base("GK");
  IPtr<INetFormatter> F(ClasseDe(TFormatEssaiB::ClasseStatique())->Create(Base));
  auto* Net = dynamic_cast<TNetFormatter*>(F.get());
  ASSERT_NE(Net, nullptr);
  // The file's formatter now reads the old format's encoding.
  EXPECT_EQ(Base.Formatter->GetEncodage(), TEncodage::Ansi);
  EXPECT_EQ(Net->GetEncodage(), TEncodage::Ansi);
  EXPECT_EQ(Net->Flux(), &Base.Flux);
  EXPECT_FALSE(Net->GetStrict());
  EXPECT_FALSE(Net->GetPossedeFlux());
  EXPECT_EQ(Net->GetFichier(), &Base);
  // The hooks of the base class answer nothing.
  TObject* Objet = Net;
  EXPECT_EQ(F->LireDebut(), 0);
  EXPECT_EQ(F->DebutDonnees(), 0);
  EXPECT_FALSE(F->LireDonnee(Objet));
  EXPECT_EQ(Objet, nullptr);
  EXPECT_EQ(F->DebutCommandes(), 0);
  EXPECT_FALSE(F->LireCommande(Objet));
  EXPECT_EQ(F->EcrireDebut(), 0);
  EXPECT_EQ(F->EcrireDonnee(nullptr), 0);
  EXPECT_EQ(F->EcrireCommande(nullptr), 0);
  EXPECT_EQ(Net->ReecrireParametres(), 0);
  // Values keep the binary encoding.
  Base.Flux.SetPosition(0);
  Word Signature = 0;
  EXPECT_EQ(F->LireWord(Signature), 2);
  EXPECT_EQ(Signature, 0x4B47);
  // A formatter over another formatter takes its encoding.
  Base.Formatter->SetEncodage(TEncodage::Utf8);
  IPtr<INetFormatter> G(ClasseDe(TFormatEssaiA::ClasseStatique())->Create(*Base.Formatter));
  EXPECT_EQ(G->GetEncodage(), TEncodage::Utf8);
  EXPECT_EQ(ClasseDe(TNetFormatter::ClasseStatique())->Create(Base), nullptr);
}

}  // namespace
}  // namespace grd
