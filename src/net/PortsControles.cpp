#include "net/PortsControles.h"

namespace grd {

GRD_DEFINIR_CLASSE(TProgressionFactice)

namespace {

TAfficherMessageDiffere& Afficheur() {
  static auto* f = new TAfficherMessageDiffere;
  return *f;
}

// Until the controls library is there nothing can be shown: the windows
// accept every call and show nothing.
class TProgressionInerte : public TObjetInterfacable, public virtual IProgression {
  GRD_CLASSE_EN_LIGNE(TProgressionInerte, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IProgression)
 public:
  TProgressionInerte() : TObjetInterfacable(nullptr, true) {}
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

class TPatience2Inerte : public IPatience2 {
 public:
  void Show() override {}
  void Update() override {}
  void Hide() override {}
};

// Shown modally with nobody to close it, it would never return: it answers
// at once, as cancelled.
class TPatienterInerte : public IPatienter {
 public:
  Integer Afficher(bool Modal) override { return Modal ? (Resultat != ResultatAucun ? Resultat : ResultatAnnuler) : ResultatAucun; }
  void SetModalResult(Integer R) override { Resultat = R; }

 private:
  Integer Resultat = ResultatAucun;
};

class TServicesControlesInertes : public IServicesControles {
 public:
  IPtr<IProgression> CreerPatience(Integer, const std::string&) override {
    return IPtr<IProgression>(Creer<TProgressionInerte>());
  }
  std::unique_ptr<IPatience2> CreerPatience2(const std::string&) override {
    return std::make_unique<TPatience2Inerte>();
  }
  std::unique_ptr<IPatienter> CreerPatienter(const std::string&) override {
    return std::make_unique<TPatienterInerte>();
  }
  void TerminerSaisieEnCours(bool) override {}
};

TServicesControlesInertes& ServicesParDefaut() {
  static auto* Defaut = new TServicesControlesInertes;
  return *Defaut;
}
IServicesControles* FServices = nullptr;

// The fake's windows report into records that outlive them.
class TPatience2Factice : public IPatience2 {
 public:
  explicit TPatience2Factice(std::shared_ptr<TServicesControlesFactice::TEtatFenetre> Etat) : FEtat(std::move(Etat)) {}
  ~TPatience2Factice() override { FEtat->Detruite = true; }
  void Show() override {
    FEtat->Visible = true;
    ++FEtat->Affichages;
  }
  void Update() override { ++FEtat->MisesAJour; }
  void Hide() override { FEtat->Visible = false; }

 private:
  std::shared_ptr<TServicesControlesFactice::TEtatFenetre> FEtat;
};

class TPatienterFactice : public IPatienter {
 public:
  explicit TPatienterFactice(std::shared_ptr<TServicesControlesFactice::TEtatFenetre> Etat) : FEtat(std::move(Etat)) {}
  ~TPatienterFactice() override { FEtat->Detruite = true; }
  // A modal showing returns the result set so far (ResultatAnnuler when
  // none): a test has no loop in which someone could close it.
  Integer Afficher(bool Modal) override {
    ++FEtat->Affichages;
    if (!Modal) {
      FEtat->Visible = true;
      return ResultatAucun;
    }
    return FEtat->ResultatModal != ResultatAucun ? FEtat->ResultatModal : ResultatAnnuler;
  }
  void SetModalResult(Integer R) override {
    FEtat->ResultatModal = R;
    if (R != ResultatAucun) FEtat->Visible = false;
  }

 private:
  std::shared_ptr<TServicesControlesFactice::TEtatFenetre> FEtat;
};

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

// ---- Fake

IPtr<IProgression> TServicesControlesFactice::CreerPatience(Integer Genre, const std::string& Texte) {
  IPtr<TProgressionFactice> p(Creer<TProgressionFactice>());
  p->Genre = Genre;
  p->Texte = Texte;
  Patiences.push_back(p);
  return IPtr<IProgression>(p.get());
}

std::unique_ptr<IPatience2> TServicesControlesFactice::CreerPatience2(const std::string& Texte) {
  auto Etat = std::make_shared<TEtatFenetre>();
  Etat->Texte = Texte;
  Patiences2.push_back(Etat);
  return std::make_unique<TPatience2Factice>(Etat);
}

std::unique_ptr<IPatienter> TServicesControlesFactice::CreerPatienter(const std::string& Texte) {
  auto Etat = std::make_shared<TEtatFenetre>();
  Etat->Texte = Texte;
  Patienters.push_back(Etat);
  return std::make_unique<TPatienterFactice>(Etat);
}

void TServicesControlesFactice::Installer() {
  DefinirServicesControles(this);
  DefinirAfficherMessageDiffere([this](const std::string& Texte, const std::string& Titre, Integer Delai,
                                       bool Afficher, TGenreDialogue Genre) {
    MessagesDifferes.push_back({Texte, Titre, Delai, Afficher, Genre});
  });
}

void TServicesControlesFactice::Retirer() {
  DefinirServicesControles(nullptr);
  DefinirAfficherMessageDiffere(nullptr);
}

}  // namespace grd
