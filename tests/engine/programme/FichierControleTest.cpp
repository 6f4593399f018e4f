#include <gtest/gtest.h>

#include "engine/programme/FichierControle.h"

namespace grd {
namespace {

TEST(FichierControle, NomsDeFichiers) {
  struct TCas {
    std::string Nom, Attendu;
  };
  for (const TCas& C : std::vector<TCas>{
           {"Durand - 4e A.npr", "Durand.npr"},
           {"A - B - C.npr", "A - B.npr"},
           {"Sans suffixe.npr", "Sans suffixe.npr"},
           {"A - B.grd", "A - B.grd"},
           {"/dossier/Martin - 3e B.NPR", "/dossier/Martin.npr"},
           // " - " at the very start is no suffix.
           {" - X.npr", " - X.npr"},
           {".npr", ".npr"},
       })
    EXPECT_EQ(NomFichierSansSuffixe(C.Nom), C.Attendu) << C.Nom;
  EXPECT_EQ(NomFichierBaseConvertie("/x/base.grd"), "");
  EXPECT_TRUE(RevenirEnModeNormal(true));
}

TEST(FichierControle, AlignementDuMotDePasseSPR) {
  struct TCas {
    bool AvecSPR;
    std::string Professeur, SPR;
    bool Ordinaire;
    std::vector<std::string> Attendu;
  };
  const std::vector<TCas> Cas = {
      {false, "a", "b", false, {}},
      {true, "same", "same", false, {}},
      // Stored forms differ, clear values equal: nothing to do.
      {true, "X:pw", "Y:pw", false, {}},
      {true, "X:pw", "Y:autre", false, {"1 Y:autre non"}},
      {true, "X:pw", "Y:autre", true, {"1 Y:autre oui"}},
  };
  for (const TCas& C : Cas) {
    std::vector<std::string> Appels;
    int Pile = 0;
    TPortsMotDePasseSPR P;
    P.ExisteUtilisateurSPR = [&] { return C.AvecSPR; };
    P.MotDePasseProfesseurSansNom = [&] { return C.Professeur; };
    P.MotDePasseUtilisateurSPR = [&] { return C.SPR; };
    P.Valeur = [](const std::string& S) { return S.substr(S.find(':') + 1); };
    P.ModifierMotDePasseProfesseur = [&](Cardinal N, const std::string& S, bool Masquer) {
      Appels.push_back(std::to_string(N) + " " + S + (Masquer ? " oui" : " non"));
      return false;
    };
    P.EstProfesseurConnecteOrdinaire = [&] { return C.Ordinaire; };
    P.EmpilerCourant = [&] { ++Pile; };
    P.DepilerCourant = [&] { --Pile; };
    DefinirPortsMotDePasseSPR(P);
    TypeVersion V{};
    TraitementsApresLectureBase(V, nullptr, nullptr);
    EXPECT_EQ(Appels, C.Attendu) << C.Professeur << " / " << C.SPR;
    EXPECT_EQ(Pile, 0);
  }
  DefinirPortsMotDePasseSPR({});
}

TEST(FichierControle, ExtractionDesDonneesDuProfesseurConnecte) {
  // F: first flag of the profile, A: option byte A, M: hide the others'
  // data, Force.
  struct TCas {
    bool F, A, M, Force;
    std::string Attendu;  // "B C" arguments of the extraction
  };
  const std::vector<TCas> Cas = {
      {true, true, false, false, "1 1"},  {true, true, true, false, "0 0"},   {true, true, false, true, "0 0"},
      {true, false, false, false, "0 1"}, {true, false, false, true, "0 1"},  {true, false, true, false, "0 0"},
      {false, true, false, false, "1 0"}, {false, true, false, true, "0 0"},  {false, true, true, false, "0 0"},
      {false, false, false, false, "0 0"},
  };
  for (const TCas& C : Cas) {
    std::vector<std::string> Appels;
    TPortsExtractionProfesseur P;
    P.EstSansProfesseurNiPersonnel = [] { return false; };
    P.EstPersonnelConnecte = [] { return false; };
    P.DroitGroupeUtilisateurConnecte = [] { return false; };
    P.NumeroProfesseurConnecte = [] { return Cardinal(7); };
    P.ProfesseurConnecteOptionA = [&] { return C.A; };
    P.MasquerDonneesAutresProfesseurs = [&] { return C.M; };
    P.ProfilProfesseurConnecte = [&](Cardinal N) { return N == 7 && C.F; };
    P.ExtraireDonneesProfesseur = [&](Cardinal N, bool B1, bool B2) {
      Appels.push_back(std::to_string(N) + " " + (B1 ? "1" : "0") + " " + (B2 ? "1" : "0"));
    };
    DefinirPortsExtractionProfesseur(P);
    ExtraireDonneesProfesseurConnecte(C.Force);
    EXPECT_EQ(Appels, std::vector<std::string>{"7 " + C.Attendu})
        << "F=" << C.F << " A=" << C.A << " M=" << C.M << " Force=" << C.Force;
    // Staff, no teacher, or a user-base group: nothing.
    Appels.clear();
    P.EstPersonnelConnecte = [] { return true; };
    DefinirPortsExtractionProfesseur(P);
    ExtraireDonneesProfesseurConnecte(C.Force);
    EXPECT_TRUE(Appels.empty());
  }
  DefinirPortsExtractionProfesseur({});
  ExtraireDonneesProfesseurConnecte(false);
}

}  // namespace
}  // namespace grd
