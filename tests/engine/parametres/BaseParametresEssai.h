// A base of the tests of the parameter sections: in memory, transactional,
// with the PARAMBASE item and the thirteen sections of the program's base.
// Its PARAMBASE item records the changes handed to it, its session the
// times it was marked as changed, and its publisher's hub the events.
#pragma once

#include <string>
#include <vector>

#include "engine/ControleBase.h"
#include "engine/NetBaseTrans.h"
#include "engine/parametres/BlocParametres.h"
#include "engine/parametres/ParametresBase.h"
#include "values/BinaryFormatter.h"

namespace grd::essai_parametres {

struct TChangementRecu {
  std::string Code;
  Integer Genre = 0;
  std::vector<std::string> Cles;
};

class TDonneeParametresEssai : public TNetParametresBaseGRD {
  GRD_CLASSE_EN_LIGNE(TDonneeParametresEssai, TNetParametresBaseGRD)
 public:
  using TNetParametresBaseGRD::TNetParametresBaseGRD;
  void EnregistrerModification(const std::string& Code, Integer Genre,
                               std::vector<TCustomParametre*>& Parametres) override {
    TChangementRecu C{Code, Genre, {}};
    for (TCustomParametre* P : Parametres) C.Cles.push_back(P->GetNom());
    Changements.push_back(C);
    TNetParametresBaseGRD::EnregistrerModification(Code, Genre, Parametres);
  }
  std::vector<TChangementRecu> Changements;
};

class TSessionEssai : public ISessionBase {
 public:
  explicit TSessionEssai(Integer& LeCompte) : Compte(LeCompte) {}
  bool Active() override { return Compte > 0; }
  void Debuter() override { ++Compte; }
  void BaseEcrite() override {}
  Integer& Compte;
};

class TDiffusionEssai : public IDiffusionChangements {
 public:
  void Publier(const std::vector<std::string>& Chemin, void*) override { Chemins.push_back(Chemin); }
  std::vector<std::vector<std::string>> Chemins;
};

class TBaseParametresEssai : public TNetBaseMonoFichier {
  GRD_CLASSE_EN_LIGNE(TBaseParametresEssai, TNetBaseMonoFichier)
 public:
  explicit TBaseParametresEssai(Integer Index = 0)
      : TNetBaseMonoFichier(
            Index, [this](TNetBase&) { return std::make_unique<TSessionEssai>(DebutsSession); },
            FabriqueControleBase<TGrdNetControleBaseAvecParametres>(), nullptr) {}

  void AfterConstruction() override {
    TNetBaseMonoFichier::AfterConstruction();
    DefinirVersion(VersionProgramme(), true);
    CreerXi();
    CreerSectionsParametres(*this);
    Diffusion = std::make_shared<TDiffusionEssai>();
    GetPublieur().DefinirDiffusion(Diffusion);
  }

  void CreerTables() override { grd::Creer<TDonneeParametresEssai>(static_cast<IPortBase*>(this), std::string()); }

  TDonneeParametresEssai& Donnee() { return *dynamic_cast<TDonneeParametresEssai*>(DonneeDeNom("PARAMBASE")); }
  std::vector<TChangementRecu>& Changements() { return Donnee().Changements; }

  // The program's controllers forbid commands; true lets them go.
  void AutoriserCommandes(bool Valeur) {
    dynamic_cast<IControleBase*>(Controle())->DefinirModifier(Valeur);
  }

  void DefinirVersionNumeros(Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
    TypeVersion V = VersionProgramme();
    V.Numeros[0] = A;
    V.Numeros[1] = B;
    V.Numeros[2] = C;
    V.Numeros[3] = D;
    DefinirVersion(V, true);
  }

  template <class T>
  T& Section(std::string_view Code) {
    return *SectionParametresDe<T>(*this, Code);
  }

  Integer DebutsSession = 0;
  std::shared_ptr<TDiffusionEssai> Diffusion;
};

// The defaults of every section with the school year of 15 October 2010.
void DefautsAu15Octobre2010(TNetBase& Base);

// A formatter over bytes, and the bytes a formatter wrote.
class TFluxEssai {
 public:
  explicit TFluxEssai(const std::string& Octets = {}) : Flux(new TMemoryStream()) {
    if (!Octets.empty()) Flux->Write(Octets.data(), static_cast<Int64>(Octets.size()));
    Flux->SetPosition(0);
    F = IPtr<IFormatter>(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true)));
  }
  IFormatter& operator*() { return *F; }
  std::string Octets() const {
    std::string S(static_cast<std::size_t>(Flux->GetSize()), '\0');
    const Int64 P = Flux->GetPosition();
    Flux->SetPosition(0);
    Flux->Read(S.data(), Flux->GetSize());
    Flux->SetPosition(P);
    return S;
  }
  TMemoryStream* Flux;

 private:
  IPtr<IFormatter> F;
};

// The block written by the base.
std::string BlocEcrit(TNetBase& Base);
// Reads the bytes as the base's block (the base being read meanwhile).
void LireBloc(TNetBase& Base, const std::string& Octets);
// The block with the two stored passwords of "MON" set to zero: they are
// salted, so two writes of one password differ.
std::string SansMotsDePasse(std::string Octets);
// A fixture of tests/engine/parametres/fixtures.
std::string Fixture(const std::string& Nom);

}  // namespace grd::essai_parametres
