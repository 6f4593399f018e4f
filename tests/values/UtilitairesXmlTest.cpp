// Loading and creating DOM documents with the importers' status errors.
#include "values/UtilitairesXml.h"

#include <gtest/gtest.h>

#include "framework/RamasseMiettes.h"
#include "framework/Traceur.h"
#include "platform/Format.h"
#include "values/AideXml.h"
#include "values/Traduction.h"

namespace grd {
namespace {

using test::TDossierTemporaire;

struct TTrace {
  Possede<TCustomTraceur> Traceur{Creer<TCustomTraceur>()};
  std::vector<std::string> Lignes;
  TTrace() {
    Traceur->SurEcritureLigne = [this](TCustomTraceur*, const std::string& l) {
      Lignes.push_back(l.substr(0, l.find_last_not_of("\r\n") + 1));
    };
  }
};

class UtilitairesXml : public ::testing::Test {
 protected:
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
  TDossierTemporaire Dossier;
};

TEST_F(UtilitairesXml, ChargerDocument) {
  const std::string Secret = Dossier.Ecrire("secret.txt", "SECRET-DU-DISQUE");
  const std::string Introuvable = TraduireCle("UtilitaireXMLFichierIntrouvable");
  const std::string Chargement = TraduireCle("UtilitaireXMLErreurChargement");
  ASSERT_FALSE(Introuvable.empty());
  ASSERT_FALSE(Chargement.empty());

  struct TCas {
    const char* Titre;
    std::string Chemin;
    std::string Message;               // the status text expected
    std::vector<std::string> Traces;   // the lines expected
  };
  const std::string Absent = Dossier.Chemin("absent.xml");
  const std::string Malforme = Dossier.Ecrire("m.xml", "<r>\n<a>\n</b></r>");
  const std::string Hostile =
      Dossier.Ecrire("h.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + Secret + "\">]>\n<r>&x;</r>");
  const std::string Reason = "Opening and ending tag mismatch: a line 2 and b";
  const std::string Refus =
      "Déclaration d'entité refusée (x) : les documents XML ne peuvent pas déclarer d'entités";
  const TCas Table[] = {
      {"absent", Absent, Format(Introuvable, {Absent}), {Format(Introuvable, {Absent})}},
      {"dossier", Dossier.Chemin(), Format(Introuvable, {Dossier.Chemin()}), {Format(Introuvable, {Dossier.Chemin()})}},
      {"malformé", Malforme, Format(Chargement, {Reason, 3}), {"ErreurStatut ligne 3", "Raison " + Reason, "Code 76"}},
      {"hostile", Hostile, Format(Chargement, {Refus, 1}), {"ErreurStatut ligne 1", "Raison " + Refus, "Code 0"}},
  };
  for (const TCas& c : Table) {
    SCOPED_TRACE(c.Titre);
    TDocumentXml Document = TDocumentXml::Nouveau("ancien");
    TTrace t;
    TErreurStatut* e = TUtilitaireXML::ChargerDocument(c.Chemin, Document, t.Traceur.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Statut, StatutErreurChargementXml);
    EXPECT_EQ(e->GetMessage(), c.Message);
    EXPECT_EQ(e->GetMessage().find("SECRET"), std::string::npos);
    EXPECT_EQ(t.Lignes.size(), c.Traces.size());
    for (std::size_t i = 0; i < c.Traces.size() && i < t.Lignes.size(); ++i)
      EXPECT_EQ(t.Lignes[i].substr(0, c.Traces[i].size()), c.Traces[i]);
    EXPECT_EQ(static_cast<bool>(Document), c.Chemin == Absent || c.Chemin == Dossier.Chemin())
        << "emptied once the file is known to exist";
  }

  TDocumentXml Document = TDocumentXml::Nouveau("ancien");
  EXPECT_EQ(TUtilitaireXML::ChargerDocument(Dossier.Ecrire("b.xml", "<Import>\n  <a/>\n</Import>"), Document), nullptr);
  EXPECT_EQ(Document.Racine().Nom(), "Import");
  EXPECT_EQ(Document.Racine().Enfants().size(), 1u) << "blank text between elements dropped";
}

TEST_F(UtilitairesXml, CreerDocumentEtFichierExiste) {
  TDocumentXml Document;
  TNoeudXml Racine;
  TUtilitaireXML::CreerDocument(Document, "Export", Racine, "ISO-8859-1", "1.0");
  ASSERT_TRUE(Racine);
  EXPECT_EQ(Racine, Document.Racine());
  EXPECT_EQ(Racine.Nom(), "Export");
  EXPECT_NE(Document.VersTexte(false, "ISO-8859-1").find("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
            std::string::npos);
  // What the writer cannot honour is refused, and the document is kept.
  EXPECT_THROW(TUtilitaireXML::CreerDocument(Document, "Autre", Racine, "encodage-inconnu"), EExceptionXml);
  EXPECT_THROW(TUtilitaireXML::CreerDocument(Document, "Autre", Racine, "UTF-8", "1.1"), EExceptionXml);
  EXPECT_EQ(Document.Racine().Nom(), "Export");

  EXPECT_EQ(TUtilitaireXML::FichierExiste(Dossier.Ecrire("x.xml", "<r/>")), nullptr);
  TErreurStatut* e = TUtilitaireXML::FichierExiste(Dossier.Chemin("y.xml"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Statut, 132);
  EXPECT_NE(e->GetMessage().find(Dossier.Chemin("y.xml")), std::string::npos);
  TUtilitaireXML::Tracer("sans traceur", nullptr);
}

}  // namespace
}  // namespace grd
