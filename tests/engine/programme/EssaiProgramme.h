// What the tests of the program's base share: the modules started once, a
// temporary folder, the generated fixtures, and a base opened from a file
// with the version its header holds.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "DossierSource.h"
#include "HorlogeFactice.h"

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/NetFichier.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "platform/SystemeFichiers.h"
#include "tables/people/Eleve.h"

namespace grd::essai_programme {

inline void InitialiserModules() {
  InitialiserModuleMoteur();
  InitialiserModuleTablesPersonnes();
  InitialiserModuleProgrammeBase();
}

inline std::string LireOctets(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

inline void EcrireOctets(const std::string& Nom, const std::string& Octets) {
  std::ofstream F(Nom, std::ios::binary | std::ios::trunc);
  F.write(Octets.data(), static_cast<std::streamsize>(Octets.size()));
}

inline std::string Fixture(const std::string& Nom) {
  return LireOctets((aide_tests::DossierSource() + "/tests/engine/programme/fixtures") + "/" + Nom);
}

// The clock of the generated fixtures (15 October 2010, 12:00): a base
// written under it dates its last change as the generator does.
inline constexpr TDateTime DateDesFixtures = 40466.5;

// Holds the clock at the fixtures' date while it lives.
class HorlogeDesFixtures {
 public:
  HorlogeDesFixtures() { DefinirHorloge(&FHorloge); }
  ~HorlogeDesFixtures() { DefinirHorloge(nullptr); }
  HorlogeDesFixtures(const HorlogeDesFixtures&) = delete;
  HorlogeDesFixtures& operator=(const HorlogeDesFixtures&) = delete;

 private:
  THorlogeFactice FHorloge{DateDesFixtures};
};

// A whole base file as the program writes it back where Fichier lies: the
// base's properties store, at every write, the facts of the drive holding
// the file (its kind always; the file system's name and flags when the
// volume can be read). Everything else must stay byte for byte.
inline std::string AvecFaitsLecteurDe(const std::string& Octets, const std::string& Fichier) {
  auto Entier = [&Octets](std::size_t Position) {
    std::uint32_t V = 0;
    for (int i = 3; i >= 0; --i) V = (V << 8) | static_cast<unsigned char>(Octets.at(Position + i));
    return V;
  };
  auto EnOctets = [](std::uint32_t V) {
    std::string T(4, '\0');
    for (int i = 0; i < 4; ++i) T[i] = static_cast<char>((V >> (8 * i)) & 0xFF);
    return T;
  };
  // Header (276 bytes), item count, then the parameter block: "PARAM" and its length.
  const std::size_t PositionLongueur = 280 + 4 + 5;
  const std::size_t DebutBloc = PositionLongueur + 4;
  const std::uint32_t Longueur = Entier(PositionLongueur);
  const std::string FinCarte = "</CARTEIDENTITE>";
  const std::size_t Carte = Octets.find(FinCarte, DebutBloc);
  if (Carte == std::string::npos || Carte >= DebutBloc + Longueur) return Octets;
  const std::size_t Debut = Carte + FinCarte.size();
  const std::uint32_t LongueurSysteme = Entier(Debut + 4);
  const std::size_t Fin = Debut + 4 + 4 + LongueurSysteme + 4;
  TypeFaitsLecteur Faits;
  Faits.TypeLecteur = static_cast<Integer>(Entier(Debut));
  Faits.SystemeFichiers = Octets.substr(Debut + 8, LongueurSysteme);
  Faits.DrapeauxSystemeFichiers = Entier(Debut + 8 + LongueurSysteme);
  TypeFaitsLecteur Lus = Faits;
  bool SystemeLu = false;
  if (LireFaitsLecteur(Fichier, Lus, SystemeLu)) {
    Faits.TypeLecteur = Lus.TypeLecteur;
    if (SystemeLu) Faits = Lus;
  }
  const std::string Nouveaux = EnOctets(static_cast<std::uint32_t>(Faits.TypeLecteur)) +
                               EnOctets(static_cast<std::uint32_t>(Faits.SystemeFichiers.size())) +
                               Faits.SystemeFichiers + EnOctets(Faits.DrapeauxSystemeFichiers);
  std::string Resultat = Octets.substr(0, Debut) + Nouveaux + Octets.substr(Fin);
  const std::uint32_t NouvelleLongueur = Longueur - static_cast<std::uint32_t>(Fin - Debut) +
                                         static_cast<std::uint32_t>(Nouveaux.size());
  Resultat.replace(PositionLongueur, 4, EnOctets(NouvelleLongueur));
  return Resultat;
}

// The version of the file's header, checked by the base as the file
// manager does before a load.
inline TypeVersion VersionDuFichier(TNetBase& Base, const std::string& Nom) {
  TClasseNetFormatterRef Classe = nullptr;
  TEnteteFichierNet Entete{};
  const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
  const TypeVersion V = TypeVersion::LireOctets(Entete.data());
  std::string Erreur;
  if (Code != 1) Erreur = "Fichier invalide";
  else Base.VerifierVersionLisible(Code, Erreur, V);
  if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
  return V;
}

class DossierEssai : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    char Modele[] = "/tmp/grd_programme_XXXXXX";
    Dossier = mkdtemp(Modele);
  }
  void TearDown() override { std::filesystem::remove_all(Dossier); }

  // A program's base at Index (its files stay open, and locked, as long as
  // it lives).
  static Possede<TGrdCustomNetBase> NouvelleBase(Integer Index = 1, TFabriqueControleBase Controle = {}) {
    return Possede<TGrdCustomNetBase>(grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, std::move(Controle)));
  }
  void Ouvrir(TNetBase& Base, const std::string& Nom, TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    try {
      Base.Charger(Nom, {Mode}, nullptr, nullptr, [&Base](const std::string& N) { return VersionDuFichier(Base, N); });
    } catch (EResultat& E) {
      IPtr<IResultat> R;
      E.Resultat(R);
      ADD_FAILURE() << "Lecture : " << E.what() << "\n" << TexteResultat(R.get());
      throw;
    }
  }
  static std::string TexteResultat(IResultat* R, int Niveau = 0) {
    if (!R) return {};
    std::string T = std::string(static_cast<std::size_t>(2 * Niveau), ' ') + R->GetMessage() + "\n";
    for (const IPtr<IResultat>& S : R->GetResultats()) T += TexteResultat(S.get(), Niveau + 1);
    return T;
  }

  std::string Dossier;
};

}  // namespace grd::essai_programme
