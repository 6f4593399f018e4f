// A generated school (levels, streams, MEF, classes with their MEF and
// period relations, groups) written table by table, read back into empty
// stores and written again gives the same bytes; the memory-only flags are
// set again by the reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ClassesEssai.h"
#include "tables/structure/Periode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/BinaryFormatter.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace aller_retour_classes {

using classes_essai::BaseClasses;

class AllerRetourClasses : public BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    BaseClasses::SetUp();
    Periodes.reset(TNetPeriode::Ouvrir(&Base, Base.Version, "base.grd"));
    Relations.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Periodes.get());
    Base.Tables.push_back(Relations.get());
    Periodes->CreerXi();
    Relations->CreerXi();
  }
  void TearDown() override {
    Relations->LibererXi();
    Periodes->LibererXi();
    std::erase(Base.Tables, Relations.get());
    std::erase(Base.Tables, Periodes.get());
    BaseClasses::TearDown();
  }

  // The tables in an order where every reference names a table read
  // before it.
  std::vector<TNetXi*> Ordre() {
    return {Niveaux.get(), Filieres.get(), MEFs.get(),  Professeurs.get(), Examens.get(),   Maquettes.get(),
            Bulletins.get(), Periodes.get(), Classes.get(), RelationsMEF.get(), Groupes.get(), Relations.get()};
  }

  std::vector<Byte> Ecrire() {
    auto* Flux = grd::Creer<TMemoryStream>();
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      for (TNetXi* T : Ordre()) EXPECT_NO_THROW(T->Serialiser(*F, nullptr)) << T->GetNom();
    }
    std::vector<Byte> Octets(Flux->Octets().begin(), Flux->Octets().end());
    Flux->Free();
    return Octets;
  }

  void Relire(const std::vector<Byte>& Octets) {
    for (TNetXi* T : Ordre()) {
      T->LibererXi();
      T->CreerXi();
    }
    auto* Flux = grd::Creer<TMemoryStream>();
    Flux->Write(Octets.data(), static_cast<Integer>(Octets.size()));
    Flux->SetPosition(0);
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      for (TNetXi* T : Ordre()) EXPECT_NO_THROW(T->Deserialiser(*F, nullptr)) << T->GetNom();
    }
    Flux->Free();
  }

  Possede<TNetPeriode> Periodes;
  Possede<TNetRelationPeriodeClasse> Relations;
};

TEST_F(AllerRetourClasses, EcritureLectureEcritureIdentiques) {
  Niveaux->CreerArticlesParDefaut();
  Filieres->CreerArticlesParDefaut();
  Periodes->CreerArticlesParDefaut();
  Classes->CreerArticlesParDefaut();
  Groupes->CreerArticlesParDefaut();
  // Through the tables, so that their Ident counters follow.
  auto Creer = [](TNetXi* T, const char* Libelle) {
    classes_essai::TypeReferenceEssai R;
    R.Libelle.SetValeur(Libelle);
    Cardinal n = 0;
    T->CreerArticle(&R, n);
    return n;
  };
  const Cardinal Maquette = Creer(Maquettes.get(), "Standard");
  const Cardinal Bulletin = Creer(Bulletins.get(), "Standard");
  const Cardinal Prof = Creer(Professeurs.get(), "Prof");
  std::mt19937 Alea(20);
  std::vector<Cardinal> MEF;
  for (int i = 0; i < 5; ++i) {
    TypeMEF M;
    M.Ident1.SetValeur(std::to_string(100 + i));
    M.Ident2.SetValeur("Spé");
    M.Libelle.SetValeur("Formation n°" + std::to_string(i));
    M.Matricule.SetValeur(std::to_string(12345678900 + i));
    Cardinal n = 0;
    MEFs->CreerArticle(&M, n);
    MEF.push_back(n);
  }
  for (int i = 0; i < 12; ++i) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur(std::to_string(6 - i % 4) + "ème " + char('A' + i));
    C.GenreNotation = static_cast<TypeGenreNotation>(1 + Alea() % 3);
    C.NumeroNiveau = 2 + i % 4;
    C.NumeroFiliere = 1 + Alea() % 40;
    C.NumeroProfPrincipal = i % 3 ? Prof : 0;
    C.NumeroMaquetteReleve = Maquette;
    C.DatesConseil[i % 3] = 40000 + i + 0.5;
    C.PublierSaisieOrientations[i % 3] = 1;
    C.Extrait = i % 2;
    Cardinal n = 0;
    ASSERT_FALSE(Classes->CreerArticle(&C, n));
    TypeRelationClasseMEF R;
    R.NumeroClasse = n;
    R.NumeroMEF = MEF[static_cast<std::size_t>(i) % MEF.size()];
    Cardinal r = 0;
    RelationsMEF->CreerArticle(&R, r);
    for (Cardinal Periode : {0u, 1u, 2u, 3u, 7u}) {
      TypeRelationPeriodeClasse P;
      TRelationPeriodeClasse::Initialiser(P);
      P.NumeroClasse = n;
      P.NumeroPeriode = Periode;
      P.NumeroBulletin = Bulletin;
      P.Coefficient = static_cast<Word>(256 * (1 + Alea() % 3));
      P.Arrondi = static_cast<TypeArrondi>(Alea() % 7);
      P.DateClotureVS = Periode ? 40000 + 30 * Periode : 0;
      Relations->CreerArticle(&P, r);
    }
  }
  for (int i = 0; i < 6; ++i) {
    TypeGroupe G;
    TGroupe::Initialiser(G);
    G.Nom.SetValeur("Groupe " + std::to_string(i));
    G.GenreNotation = static_cast<TypeGenreNotation>(Alea() % 5);
    Cardinal n = 0;
    Groupes->CreerArticle(&G, n);
  }
  DefinirExtraitGroupe(3, false);

  const std::vector<Byte> Premier = Ecrire();
  Relire(Premier);
  EXPECT_EQ(TNetClasse::Nombre(), 13);
  EXPECT_EQ(TNetRelationPeriodeClasse::Nombre(), 60);
  EXPECT_EQ(NombreGroupesExtraits(), 6);  // every group read is extracted again
  const std::vector<Byte> Second = Ecrire();
  ASSERT_EQ(Premier.size(), Second.size());
  const auto Ecart = std::mismatch(Premier.begin(), Premier.end(), Second.begin());
  EXPECT_TRUE(Ecart.first == Premier.end()) << "premier écart à l'octet " << (Ecart.first - Premier.begin());
}

}  // namespace aller_retour_classes
}  // namespace
}  // namespace grd
