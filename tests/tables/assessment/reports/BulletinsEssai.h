// The small test base of the report-card tables: the templates' table
// opened in a base of the version given, and the stored records of
// tests/tables/assessment/reports/fixtures/bulletins.txt (made by
// tools/fixtures/bulletins.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/reports/Bulletin.h"
#include "values/BinaryFormatter.h"
#include "values/Traduction.h"

namespace grd::bulletins_essai {

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  return essai_trans::VersionEssai(a, b, c, d);
}

// The record Nom of a file of the fixtures folder (bulletins.txt unless
// told).
inline const std::vector<Byte>& EnregistrementDe(const std::string& Fichier, const std::string& Nom) {
  static std::map<std::string, std::map<std::string, std::vector<Byte>>> Fichiers;
  auto Charger = [&Fichier] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/tables/assessment/reports/fixtures" /
                    Fichier);
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      std::istringstream L(Ligne);
      std::string Nom, Hexa;
      std::size_t Taille = 0;
      L >> Nom >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << Nom;
      R[Nom] = std::move(Octets);
    }
    return R;
  };
  auto f = Fichiers.find(Fichier);
  if (f == Fichiers.end()) f = Fichiers.emplace(Fichier, Charger()).first;
  const auto& M = f->second;
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  return EnregistrementDe("bulletins.txt", Nom);
}

// Reads stored records (each after its canary) one after the other through
// T's reader, as a base file is read; the message of each result ("" when
// none).
inline std::vector<std::string> LireArticles(TNetXi& T, const std::vector<std::vector<Byte>>& Articles) {
  std::vector<std::string> Messages;
  auto* Flux = grd::Creer<TMemoryStream>();
  for (const auto& A : Articles) Flux->Write(A.data(), static_cast<Int64>(A.size()));
  Flux->SetPosition(0);
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    for (std::size_t i = 0; i < Articles.size(); ++i) {
      IPtr<IResultat> R = T.LireArticle(*F);
      Messages.push_back(R ? R->GetMessage() : std::string());
    }
  }
  Flux->Free();
  return Messages;
}

// The bytes T writes for its article Numero (canary included).
inline std::vector<Byte> EcrireArticle(TNetXi& T, Cardinal Numero) {
  auto* Flux = grd::Creer<TMemoryStream>(std::string());
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    EXPECT_FALSE(T.EcrireArticle(*F, Numero));
  }
  const std::string Octets = Flux->Octets();
  Flux->Free();
  return std::vector<Byte>(Octets.begin(), Octets.end());
}

inline std::vector<Byte> AvecCanari(const std::vector<Byte>& S) {
  std::vector<Byte> R(4);
  const Cardinal Canari = CanariArticle;
  std::memcpy(R.data(), &Canari, 4);
  R.insert(R.end(), S.begin(), S.end());
  return R;
}

// A stand-in of a table the appreciations refer to: Idents and a label.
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
      return D;
    }();
    return D;
  }
};

inline constexpr char NomEleve[] = "ELEVE";
inline constexpr char NomClasse[] = "Classe";
inline constexpr char NomService[] = "SERVICE";
inline constexpr char NomPeriode[] = "PERIODE";

// A base at index 0 holding the tables the derived fixture opens.
class BaseBulletins : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    Base.Version = V(11, 0, 1, 5);
    Base.Index = 0;
    DefinirIndexBaseCourante(0);
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Acces = std::make_unique<essai_trans::TAccesTablesEssai>(Base);
    Bulletins.reset(TNetBulletin::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables.push_back(Bulletins.get());
    Bulletins->CreerXi();
  }
  void TearDown() override {
    DefinirOperationsBulletins({});
    DefinirSecondEditeurBulletin(false);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    DefinirFournisseurBases(FournisseurAvant);
    Acces.reset();
  }
  // A reader object of the table class T for a base of that version.
  template <class T>
  Possede<T> LecteurDe(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(T::ClasseLectureDe(Version));
    return Possede<T>(dynamic_cast<T*>(C->Create(&Base, "base.grd", T::Decl().Nom, &T::Courants[0])));
  }
  Cardinal Modele(const char* Nom) {
    TypeBulletin B;
    TBulletin::Initialiser(B);
    B.Nom.SetValeur(Nom);
    Cardinal n = 0;
    return Bulletins->CreerArticle(&B, n) ? 0 : n;
  }

  essai_trans::TBaseEssaiTrans Base;
  std::unique_ptr<essai_trans::TAccesTablesEssai> Acces;
  Possede<TNetBulletin> Bulletins;
  TFournisseurBases FournisseurAvant;
};

}  // namespace grd::bulletins_essai
