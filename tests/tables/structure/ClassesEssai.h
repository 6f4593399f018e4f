// The small test base of the class tables: levels, classes, streams, MEF,
// the class-MEF relation and groups on the transactional test base, with
// test-only declarations of the tables they refer to that are built later
// (teachers, exams, marks-statement and report-card models), and the
// stored records of tests/tables/structure/fixtures/classes.txt (made by
// tools/fixtures/structure_classes.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/InscriptionClasses.h"
#include "tables/structure/Niveau.h"

namespace grd::classes_essai {

using essai_trans::TBaseEssaiTrans;

// A table of another subsystem, reduced to an Ident and a label.
struct TypeReferenceEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Libelle;
};

template <const char* Nom>
class TNetReferenceEssai : public TNetTableEntite<TNetReferenceEssai<Nom>, TypeReferenceEssai> {
  using TBase = TNetTableEntite<TNetReferenceEssai<Nom>, TypeReferenceEssai>;
  GRD_CLASSE_EN_LIGNE(TNetReferenceEssai, TBase)
 public:
  using TBase::TBase;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeReferenceEssai;
      TDeclarationTable D(Nom, ".TST", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
      return D;
    }();
    return D;
  }
};

inline constexpr char NomProfesseur[] = "PROFESSEUR";
inline constexpr char NomExamen[] = "EXAMENSCOLAIRE";
inline constexpr char NomMaquette[] = "MAQUETTERELEVE";
inline constexpr char NomBulletin[] = "BULLETIN";
using TNetProfesseurEssai = TNetReferenceEssai<NomProfesseur>;
using TNetExamenEssai = TNetReferenceEssai<NomExamen>;
using TNetMaquetteEssai = TNetReferenceEssai<NomMaquette>;
using TNetBulletinEssai = TNetReferenceEssai<NomBulletin>;

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  return essai_trans::VersionEssai(a, b, c, d);
}

// The stored records of the fixture listing, by name.
inline const std::map<std::string, std::vector<Byte>>& Enregistrements() {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/tables/structure/fixtures/classes.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      const auto Blanc = Ligne.find(' ');
      std::vector<Byte> Octets;
      for (std::size_t i = Blanc + 1; i + 1 < Ligne.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Ligne.substr(i, 2), nullptr, 16)));
      R[Ligne.substr(0, Blanc)] = std::move(Octets);
    }
    return R;
  }();
  return M;
}

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::vector<Byte> Vide;
  const auto& M = Enregistrements();
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

// A base of version Version (teacher-side when Enseignant), index 0, with
// every class table open on its reader of that version.
class BaseClasses : public ::testing::Test {
 protected:
  void Ouvrir(const TypeVersion& Version) {
    InitialiserTablesClasses();
    Base.Version = Version;
    Base.Index = 0;
    DefinirIndexBaseCourante(0);
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Niveaux.reset(TNetNiveau::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Filieres.reset(TNetFiliere::Ouvrir(&Base, Version, "base.grd"));
    MEFs.reset(TNetMEF::Ouvrir(&Base, Version, "base.grd"));
    RelationsMEF.reset(TNetRelationClasseMEF::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Version, "base.grd"));
    Professeurs.reset(TNetProfesseurEssai::Ouvrir(&Base, Version, "base.grd"));
    Examens.reset(TNetExamenEssai::Ouvrir(&Base, Version, "base.grd"));
    Maquettes.reset(TNetMaquetteEssai::Ouvrir(&Base, Version, "base.grd"));
    Bulletins.reset(TNetBulletinEssai::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Niveaux.get(), Classes.get(),    Filieres.get(), MEFs.get(),      RelationsMEF.get(),
                   Groupes.get(), Professeurs.get(), Examens.get(),  Maquettes.get(), Bulletins.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void SetUp() override { Ouvrir(V(11, 0, 1, 5)); }
  void TearDown() override {
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirFournisseurBases(FournisseurAvant);
  }

  // An article of Ident Ident placed straight in the store (its Ident kept).
  template <class TTable>
  Cardinal Placer(typename TTable::Type Article) {
    return XiAjouterArticle(TTable::Courant(), &Article);
  }
  Cardinal Reference(TNetXi* Table, Cardinal Ident, const char* Libelle) {
    TypeReferenceEssai R;
    R.Ident = Ident;
    R.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(*static_cast<TPoigneeXi*>(Table->GetAdresseXi()), &R);
  }
  // The references the class fixtures name: level 7, teacher 11, stream 3,
  // model 21, MEF 4, class 2.
  void ReferencesDesFixtures() {
    TypeNiveau N;
    TNiveau::Vider(N);
    N.Ident = 7;
    N.Libelle.SetValeur("3EME");
    Placer<TNetNiveau>(N);
    Reference(Professeurs.get(), 11, "Prof");
    Reference(Maquettes.get(), 21, "Modèle");
    TypeFiliere F;
    F.Ident = 3;
    F.Genre = Lycee;
    F.LibelleCourt.SetValeur("1ère S");
    Placer<TNetFiliere>(F);
    TypeMEF M;
    M.Ident = 4;
    M.Ident1.SetValeur("100");
    Placer<TNetMEF>(M);
  }

  TBaseEssaiTrans Base;
  TFournisseurBases FournisseurAvant;
  Possede<TNetNiveau> Niveaux;
  Possede<TNetClasse> Classes;
  Possede<TNetFiliere> Filieres;
  Possede<TNetMEF> MEFs;
  Possede<TNetRelationClasseMEF> RelationsMEF;
  Possede<TNetGroupe> Groupes;
  Possede<TNetProfesseurEssai> Professeurs;
  Possede<TNetExamenEssai> Examens;
  Possede<TNetMaquetteEssai> Maquettes;
  Possede<TNetBulletinEssai> Bulletins;
  essai_trans::TAccesTablesEssai Acces{Base};
};

}  // namespace grd::classes_essai
