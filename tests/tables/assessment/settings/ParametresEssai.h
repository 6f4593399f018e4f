// The small test base of the service-settings tables: the class tables'
// test base with the periods (Idents 1 to 9: six built-in, three of the
// user's), the students, and the stored records of
// tests/tables/assessment/settings/fixtures/parametres_services.txt (made by
// tools/fixtures/parametres_services.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../../structure/ClassesEssai.h"
#include "framework/RamasseMiettes.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "tables/structure/Periode.h"
#include "values/BinaryFormatter.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"

namespace grd::parametres_essai {

using classes_essai::V;

inline const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) /
                    "tests/tables/assessment/settings/fixtures/parametres_services.txt");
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
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

// Reads stored records one after the other through T's reader, as a base
// file is read; the message of each result ("" when none).
inline std::vector<std::string> LireArticles(TNetXi& T, const std::vector<std::vector<Byte>>& Articles) {
  std::vector<std::string> Messages;
  auto* Flux = grd::Creer<TMemoryStream>();
  for (const auto& A : Articles) Flux->Write(A.data(), static_cast<Int64>(A.size()));
  Flux->SetPosition(0);
  {
    IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
    for (std::size_t i = 0; i < Articles.size(); ++i) {
      IPtr<IResultat> R = T.LireArticle(*F);
      std::string Texte;
      if (R) {
        Texte = R->GetMessage();
        for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
      }
      Messages.push_back(Texte);
    }
  }
  Flux->Free();
  return Messages;
}

class BaseParametres : public classes_essai::BaseClasses {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    BaseClasses::SetUp();
    OuvrirTables(Base.Version);
  }
  void TearDown() override {
    for (TNetXi* T : Miennes()) {
      T->LibererXi();
      std::erase(Base.Tables, T);
    }
    BaseClasses::TearDown();
  }
  // The tables of the derived fixture, opened in the same base.
  virtual std::vector<TNetXi*> Autres() { return {}; }
  virtual void OuvrirAutres(const TypeVersion&) {}
  void OuvrirTables(const TypeVersion& Version) {
    Periodes.reset(TNetPeriode::Ouvrir(&Base, Version, "base.grd"));
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    OuvrirAutres(Version);
    for (TNetXi* T : Miennes()) {
      Base.Tables.push_back(T);
      T->CreerXi();
    }
    Periodes->CreerArticlesParDefaut();
  }
  std::vector<TNetXi*> Miennes() {
    std::vector<TNetXi*> L{Periodes.get(), Eleves.get(), Matieres.get()};
    for (TNetXi* T : Autres()) L.push_back(T);
    return L;
  }
  // A reader object of the table class T for a base of that version.
  template <class T>
  Possede<T> LecteurDe(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(T::ClasseLectureDe(Version));
    return Possede<T>(dynamic_cast<T*>(C->Create(&Base, "base.grd", T::Decl().Nom, &T::Courants[0])));
  }
  Cardinal Classe(const char* Nom, Cardinal Ident) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    return Placer<TNetClasse>(C);
  }
  Cardinal Eleve(const char* Nom, Cardinal Ident) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Ident = Ident;
    E.Nom.SetValeur(Nom);
    return Placer<TNetEleve>(E);
  }

  Possede<TNetPeriode> Periodes;
  Cardinal Matiere(const char* Code, const char* Libelle, Cardinal Ident) {
    TypeMatiere M;
    TMatiere::Initialiser(M);
    M.Ident = Ident;
    M.Code.SetValeur(Code);
    M.Libelle.SetValeur(Libelle);
    return Placer<TNetMatiere>(M);
  }

  Possede<TNetEleve> Eleves;
  Possede<TNetMatiere> Matieres;
};

// The message dialog answering from a script; the texts shown, in order.
struct TDialogueEssai : IDialogueMessage {
  TDialogueEssai() { DefinirDialogueMessage(this); }
  ~TDialogueEssai() override { DefinirDialogueMessage(nullptr); }
  Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string&, TBoutonsDialogue,
                          Integer, bool) override {
    Textes.push_back(Texte);
    Genres.push_back(Genre);
    return Reponse;
  }
  Integer Reponse = ResultatOui;
  std::vector<std::string> Textes;
  std::vector<TGenreDialogue> Genres;
};

}  // namespace grd::parametres_essai
