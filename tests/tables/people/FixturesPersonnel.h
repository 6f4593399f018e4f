// The records written by tools/fixtures/personnel.py, by name, and a table
// of the frame opened in a test base.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PasserelleArticles.h"
#include "engine/programme/ProgrammeBase.h"

namespace grd {
namespace fixtures_personnel {

// Fichier: a file of tests/tables/people/fixtures written by one of the
// generators (personnel.py by default).
inline const std::vector<Byte>& Enregistrement(const std::string& Nom, const std::string& Fichier = "personnel.txt") {
  static std::map<std::string, std::map<std::string, std::vector<Byte>>> Fichiers;
  auto Lu = Fichiers.find(Fichier);
  if (Lu == Fichiers.end()) {
    std::map<std::string, std::vector<Byte>> M;
    std::ifstream Flux(aide_tests::DossierSource() + "/tests/tables/people/fixtures/" + Fichier);
    for (std::string Ligne; std::getline(Flux, Ligne);) {
      std::istringstream L(Ligne);
      std::string N, Hexa;
      std::size_t Taille = 0;
      L >> N >> Taille >> Hexa;
      std::vector<Byte> Octets;
      for (std::size_t i = 0; i + 1 < Hexa.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoi(Hexa.substr(i, 2), nullptr, 16)));
      EXPECT_EQ(Octets.size(), Taille) << N;
      M[N] = Octets;
    }
    Lu = Fichiers.emplace(Fichier, std::move(M)).first;
  }
  const auto& F = Lu->second;
  static const std::vector<Byte> Vide;
  auto It = F.find(Nom);
  EXPECT_NE(It, F.end()) << Nom;
  return It == F.end() ? Vide : It->second;
}

// The tables of a test base, and raw stand-ins for the tables it names
// that are not built here (their references keep their stored Idents).
class TAccesAvecProvisoires {
 public:
  TAccesAvecProvisoires(essai_trans::TBaseEssaiTrans& LaBase, const std::vector<std::string>& Provisoires)
      : Ancien(AccesDonneesBase()) {
    for (const std::string& Nom : Provisoires)
      Bruts.emplace_back(grd::Creer<TNetDonneeBrute>(&LaBase, Nom, "TNet" + Nom, nullptr));
    TAccesDonneesBase A = Ancien;
    A.DonneeDeNom = [B = &LaBase, this](IPortBase* Base, std::string_view Nom) -> TCustomNetDonnee* {
      if (Base != B) return nullptr;
      for (TCustomNetTable* T : B->Tables)
        if (T->GetNom() == Nom) return T;
      for (const auto& D : Bruts)
        if (D->GetNom() == Nom) return D.get();
      return nullptr;
    };
    DefinirAccesDonneesBase(A);
  }
  ~TAccesAvecProvisoires() { DefinirAccesDonneesBase(Ancien); }
  TAccesAvecProvisoires(const TAccesAvecProvisoires&) = delete;
  TAccesAvecProvisoires& operator=(const TAccesAvecProvisoires&) = delete;

 private:
  TAccesDonneesBase Ancien;
  std::vector<Possede<TNetDonneeBrute>> Bruts;
};

// Every table the people tables name.
inline const std::vector<std::string>& TablesNommees() {
  static const std::vector<std::string> N = {"CIVILITE",   "PAYS",          "AUTORISATIONPERSONNEL", "FONCTION",
                                             "INFOSAGENT", "AUTORISATIONPROFESSEUR", "INFOSPROFESSEUR", "DISCIPLINE",
                                             "PROFESSEUR", "SITUATION", "PROFESSION", "ELEVE",
                                             "RESPONSABLE", "LIENPARENTE"};
  return N;
}

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) {
  return essai_trans::VersionEssai(a, b, c, d);
}

// Reads a record through the reader a base of that version chooses (which
// must be ClasseAttendue, of the record's stored size); a record of the
// current layout is written back to the same bytes.
template <class TTable>
typename TTable::Type LireDansVersion(const std::string& Nom, const TypeVersion& Version, TClass ClasseAttendue,
                                     const std::string& Fichier = "personnel.txt") {
  essai_trans::TBaseEssaiTrans Base;
  Base.Version = Version;
  TAccesAvecProvisoires Acces(Base, TablesNommees());
  Possede<TTable> T(TTable::Ouvrir(&Base, Version, "base.grd"));
  T->CreerXi();
  EXPECT_EQ(T->ClassType(), ClasseAttendue) << Nom;
  const std::vector<Byte>& S = Enregistrement(Nom, Fichier);
  EXPECT_EQ(T->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  typename TTable::Type R;
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &R, GM_Creation)) << Nom;
  if (ClasseAttendue == TTable::ClasseStatique()) {
    std::vector<Byte> E(S.size(), 0);
    EXPECT_FALSE(T->ConvertirArticleAEcrire(&R, E.data(), 0, 1));
    EXPECT_EQ(E, S) << Nom;
  }
  T->LibererXi();
  return R;
}

// Records every creation asked of the article gateway, then hands it to the
// engine's.
template <class TRecord>
class TPasserelleEnregistreuse : public TPasserelleArticlesMoteur {
 public:
  TPasserelleEnregistreuse() { DefinirPasserelleArticles(this); }
  ~TPasserelleEnregistreuse() override { DefinirPasserelleArticles(nullptr); }
  bool Creer(TNetXi& Table, void* Article) override {
    Creations.push_back(*static_cast<const TRecord*>(Article));
    return !Refuser && TPasserelleArticlesMoteur::Creer(Table, Article);
  }
  std::vector<TRecord> Creations;
  bool Refuser = false;
};

}  // namespace fixtures_personnel
}  // namespace grd
