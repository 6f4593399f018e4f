#include <gtest/gtest.h>

#include <map>

#include "EssaiProgramme.h"
#include "engine/RegistreTablesBase.h"
#include "engine/TraductionIdents.h"
#include "engine/programme/FichierControle.h"
#include "engine/programme/PiloteTables.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

using essai_programme::DossierEssai;

TypeVersion Version(Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
  TypeVersion V{};
  V.Numeros[0] = A, V.Numeros[1] = B, V.Numeros[2] = C, V.Numeros[3] = D;
  return V;
}

// Every unit's step recorded with what it was given.
class EtapesEnregistrees {
 public:
  EtapesEnregistrees() {
    for (std::string_view Nom : EtapesApresChargement())
      if (Nom != "CreerTraductionIdents" && Nom != "LibererTraductionIdents") Noms.emplace_back(Nom);
    for (const std::string& Nom : Noms)
      EnregistrerEtapeBase(Nom, [this, Nom](const TypeVersion& V, IPortBase* Base) {
        Appels.push_back(Nom);
        Versions.push_back(V.Numeros[3]);
        BasesVues.push_back(Base);
        IndexActif.push_back(TraductionIdentsActive());
        if (Nom == Panne) throw Exception("panne");
      });
  }
  ~EtapesEnregistrees() {
    for (const std::string& Nom : Noms) EnregistrerEtapeBase(Nom, {});
  }
  std::vector<std::string> Noms;
  std::vector<std::string> Appels;
  std::vector<Cardinal> Versions;
  std::vector<IPortBase*> BasesVues;
  std::vector<bool> IndexActif;
  std::string Panne;
};

using PiloteTablesTest = DossierEssai;

TEST_F(PiloteTablesTest, LesEtapesCourentDansLeurOrdreEntreCreationEtLiberationDeLIndex) {
  EtapesEnregistrees E;
  ASSERT_EQ(EtapesApresChargement().size(), 44u);
  EXPECT_EQ(E.Noms.front(), "TNetBulletin");
  EXPECT_EQ(E.Noms[8], "TNetEleve");
  EXPECT_EQ(E.Noms.back(), "InitialiserContexteListeDevoirs");
  auto Base = NouvelleBase();
  TraitementsApresChargement(Version(10, 0, 0, 7), Base.get());
  EXPECT_EQ(E.Appels, E.Noms);
  for (std::size_t i = 0; i < E.Appels.size(); ++i) {
    EXPECT_EQ(E.Versions[i], 7u);
    EXPECT_EQ(E.BasesVues[i], static_cast<IPortBase*>(Base.get()));
    EXPECT_TRUE(E.IndexActif[i]) << E.Appels[i];
  }
  EXPECT_FALSE(TraductionIdentsActive());

  // While the base is being read, the two selection contexts of the course
  // summary are not reset.
  E.Appels.clear();
  Base->AjouterEtat(ebEnLecture);
  TraitementsApresChargement(Version(11, 0, 1, 0), Base.get());
  Base->RetirerEtat(ebEnLecture);
  EXPECT_EQ(E.Appels.size(), E.Noms.size() - 2);
  EXPECT_EQ(std::count(E.Appels.begin(), E.Appels.end(), "ContexteRecapitulatifDesCours.Extraction"), 1);
  EXPECT_EQ(std::count(E.Appels.begin(), E.Appels.end(), "ContexteRecapitulatifDesCours.Selection"), 0);

  // A step that raises ends the driver; the index does not outlive it, and
  // the wait window is hidden.
  E.Appels.clear();
  E.Panne = "TNetGroupe";
  struct TAttente : IFenetreAttente {
    std::vector<std::string> Vu;
    void Afficher(const std::string&) override { Vu.push_back("afficher"); }
    void Masquer() override { Vu.push_back("masquer"); }
  } Attente;
  EXPECT_THROW(TraitementsApresLectureBase(Version(11, 0, 1, 0), Base.get(), &Attente), Exception);
  EXPECT_EQ(E.Appels.back(), "TNetGroupe");
  EXPECT_FALSE(TraductionIdentsActive());
  EXPECT_EQ(Attente.Vu, (std::vector<std::string>{"afficher", "masquer"}));
}

TEST_F(PiloteTablesTest, EtapesDeLaBaseEnseignant) {
  EtapesEnregistrees E;
  TraitementsApresChargementCarnelis(Version(11, 0, 0, 3), nullptr);
  EXPECT_EQ(E.Appels, (std::vector<std::string>{"TNetService", "TNetDevoir", "TNetRelationDevoirService"}));
}

// Counters of older bases: stored words numbered as their position, so that
// each record word shows which stored word it came from (0: none).
TEST_F(PiloteTablesTest, DispositionsDesCompteursParVersionEtIndex) {
  struct TCas {
    TypeVersion V;
    Integer Index;
    Integer Octets;
    Integer Nombre;
    std::map<int, Cardinal> Mots;  // record word -> stored word + 1 (0: left 0)
  };
  const std::vector<TCas> Cas = {
      {Version(8, 0, 0, 0), 0, 584, 137,
       {{4, 5}, {5, 0}, {6, 0}, {7, 0}, {8, 6}, {63, 61}, {66, 62}, {72, 66}, {92, 86}, {93, 91}, {95, 0}, {97, 93},
        {99, 94}, {118, 113}, {119, 118}, {140, 139}, {141, 0}, {142, 140}, {148, 146}, {153, 0}}},
      {Version(8, 0, 0, 5), 0, 592, 139, {{4, 5}, {7, 0}, {8, 6}, {35, 33}, {36, 0}}},  // 8.0.1 is the build 8.0.0.1
      {Version(8, 5, 0, 0), 0, 592, 139, {{8, 6}, {35, 33}, {36, 0}, {37, 35}, {71, 147}, {141, 148}, {148, 146}}},
      {Version(9, 0, 0, 0), 0, 600, 141, {{5, 6}, {6, 0}, {7, 7}, {35, 35}, {36, 0}, {37, 37}, {150, 150}}},
      {Version(9, 0, 0, 5), 1, 600, 141, {{36, 0}, {150, 150}, {153, 0}}},
      {Version(9, 0, 0, 5), 0, 604, 142, {{37, 37}, {102, 102}, {103, 0}, {104, 104}, {150, 150}, {153, 151}}},
      {Version(10, 0, 0, 5), 1, 616, 153, {{0, 1}, {103, 104}, {153, 154}}},
  };
  for (const TCas& C : Cas) {
    EXPECT_EQ(TailleCompteursArticles(C.V, C.Index), C.Octets);
    auto* Flux = new TMemoryStream();
    IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
    for (Cardinal i = 1; i <= 160; ++i) F->EcrireCardinal(i);
    Flux->SetPosition(0);
    TypeCompteursArticles Compteurs;
    Compteurs.fill(99);
    Integer Nombre = 0;
    LireCompteursArticles(*F, Compteurs, Nombre, C.V, C.Index);
    EXPECT_EQ(Nombre, C.Nombre) << C.Octets;
    EXPECT_EQ(Flux->GetPosition(), C.Octets);
    for (const auto& [Mot, Attendu] : C.Mots) EXPECT_EQ(Compteurs[Mot], Attendu) << C.Octets << " mot " << Mot;
  }
  // A record cut short raises.
  auto* Flux = new TMemoryStream();
  IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
  F->EcrireCardinal(1);
  Flux->SetPosition(0);
  TypeCompteursArticles Compteurs;
  Integer Nombre = 0;
  EXPECT_ANY_THROW(LireCompteursArticles(*F, Compteurs, Nombre, Version(10, 0, 0, 0), 0));
}

}  // namespace
}  // namespace grd
