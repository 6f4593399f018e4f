#include "net/PortsControles.h"

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {

TAfficherMessageDiffere& Afficheur() {
  static auto* f = new TAfficherMessageDiffere;
  return *f;
}

// Until the controls library is there nothing can be shown: the windows
// accept every call and show nothing.
class TProgressionParDefaut : public TObjetInterfacable, public virtual IProgression {
  GRD_CLASSE_EN_LIGNE(TProgressionParDefaut, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IProgression)
 public:
  TProgressionParDefaut() : TObjetInterfacable(nullptr, true) {}
  bool EstInterrompu() override { return false; }
  void ChangerTitre(const std::string&) override {}
  void SetTexteInfoProgression(const std::string&) override {}
  void SetValeur(Cardinal) override {}
  void SetValeurMin(Cardinal) override {}
  void SetValeurMax(Cardinal) override {}
  void Avancer(Cardinal) override {}
  void SetOptions(TKVPatienceOptions O) override { Options = O; }
  TKVPatienceOptions GetOptions() override { return Options; }
  void Afficher() override {}
  void Masquer() override {}

 private:
  TKVPatienceOptions Options = 0;
};

class TPatience2ParDefaut : public IPatience2 {
 public:
  void Show() override {}
  void Update() override {}
  void Hide() override {}
};

// Shown modally with nobody to close it, it would never return: it answers
// at once, as cancelled.
class TPatienterParDefaut : public IPatienter {
 public:
  Integer Afficher(bool Modal) override { return Modal ? (Resultat != ResultatAucun ? Resultat : ResultatAnnuler) : ResultatAucun; }
  void SetModalResult(Integer R) override { Resultat = R; }

 private:
  Integer Resultat = ResultatAucun;
};

class TServicesControlesParDefaut : public IServicesControles {
 public:
  IPtr<IProgression> CreerPatience(Integer, const std::string&) override {
    return IPtr<IProgression>(Creer<TProgressionParDefaut>());
  }
  std::unique_ptr<IPatience2> CreerPatience2(const std::string&) override {
    return std::make_unique<TPatience2ParDefaut>();
  }
  std::unique_ptr<IPatienter> CreerPatienter(const std::string&) override {
    return std::make_unique<TPatienterParDefaut>();
  }
  void TerminerSaisieEnCours(bool) override {}
};

TServicesControlesParDefaut& ServicesParDefaut() {
  static auto* Defaut = new TServicesControlesParDefaut;
  return *Defaut;
}
IServicesControles* FServices = nullptr;

}  // namespace

void DefinirAfficherMessageDiffere(TAfficherMessageDiffere f) { Afficheur() = std::move(f); }

void AfficherMessageDiffere(const std::string& Texte, const std::string& Titre, Integer Delai, bool Afficher,
                            TGenreDialogue Genre) {
  if (Afficheur()) Afficheur()(Texte, Titre, Delai, Afficher, Genre);
}

void DefinirServicesControles(IServicesControles* Services) { FServices = Services; }
IServicesControles& ServicesControles() { return FServices ? *FServices : ServicesParDefaut(); }

IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) {
  return ServicesControles().CreerPatience(Genre, Texte);
}
std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) {
  return ServicesControles().CreerPatience2(Texte);
}
std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) {
  return ServicesControles().CreerPatienter(Texte);
}
void TerminerSaisieEnCours(bool Annuler) { ServicesControles().TerminerSaisieEnCours(Annuler); }

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsControles() {
  EnregistrerCrochet("AfficherMessageDiffere", "ui/controls", [] { return static_cast<bool>(Afficheur()); });
  EnregistrerCrochet("ServicesControles", "ui/controls", [] { return FServices != nullptr; });
}

}  // namespace grd
