#include "client/BaseProgrammeClient.h"

#include "client/DiffusionChangementsClient.h"
#include "engine/NetDonnee.h"
#include "framework/Formateur.h"
#include "framework/Resultat.h"
#include "net/FicheNetClient.h"

namespace grd {

GRD_DEFINIR_CLASSE(TSessionDeTravailBaseClient)
GRD_DEFINIR_CLASSE(TBaseProgrammeClient)
GRD_DEFINIR_CLASSE(TInstanciateurNetBaseClient)

bool TSessionDeTravailBaseClient::ModificationAutorisee() {
  TGrdSessionDeTravailClient Regle([this] { return TGrdSessionDeTravail::ModificationAutorisee(); });
  return Regle.ModificationAutorisee();
}

// ---- What the client base reads of the base

class TBaseProgrammeClient::TUtilisateur : public IBaseNetUtilisateur {
 public:
  explicit TUtilisateur(TBaseProgrammeClient& LaBase) : Base(LaBase) {}
  void AvantLecture() override { Base.FResultatEtape = Base.TGrdCustomNetBase::AvantLecture(); }
  void ApresLecture() override { Base.FResultatEtape = Base.TGrdCustomNetBase::ApresLecture(); }
  void LibererXi() override { Base.TGrdCustomNetBase::LibererXi(); }
  Integer Index() override { return Base.IndexBase(); }
  bool EstOuverte() override { return Base.EstOuverte(); }
  // The base owns its checks: no reference is kept here (it would outlive
  // them when the base goes).
  IVerifiable* Verifiable() override {
    IPtr<IVerifiable> V;
    Supports<IVerifiable>(static_cast<IBaseDeDonnees*>(&Base), V);
    return V.get();
  }
  TPublisher* Publisher() override { return PublisherDeBase(Base); }
  // The paths the base's publisher publishes on. Building a table's path
  // makes the table followed; a table the base does not hold keeps the
  // plain path (nothing is published there).
  std::vector<std::string> CheminTable(const std::string& Table) override {
    std::vector<std::string> Chemin;
    if (auto* T = dynamic_cast<TCustomNetTable*>(Base.DonneeDeNom(Table)))
      Base.GetPublieur().CheminTable(T, 0, Chemin);
    else
      Chemin = {std::string(RacineEvenementsTables), Table};
    return Chemin;
  }
  // Every section is followed (the section items are not reached by name
  // here); the path names the section asked for.
  std::vector<std::string> CheminParametre(const std::string& Section, Integer Genre,
                                           const std::string& Nom) override {
    std::vector<std::string> Chemin;
    Base.GetPublieur().CheminParametres(nullptr, static_cast<TypeGenreNotification>(Genre), Chemin, Nom);
    if (Chemin.size() >= 2) Chemin[1] = Section;
    return Chemin;
  }

 private:
  TBaseProgrammeClient& Base;
};

TBaseProgrammeClient::TBaseProgrammeClient(Integer IndexBase)
    : TGrdCustomNetBase(IndexBase, FabriqueSessionTravail<TSessionDeTravailBaseClient>(), {}),
      FUtilisateur(std::make_unique<TUtilisateur>(*this)) {}

TBaseProgrammeClient::~TBaseProgrammeClient() = default;

void TBaseProgrammeClient::AfterConstruction() {
  TGrdCustomNetBase::AfterConstruction();
  FClient.reset(grd::Creer<TGrdNetBaseClient>(static_cast<IBaseNetUtilisateur&>(*FUtilisateur)));
}

void TBaseProgrammeClient::BeforeDestruction() {
  FClient.reset();
  TGrdCustomNetBase::BeforeDestruction();
}

IBaseNetUtilisateur& TBaseProgrammeClient::Utilisateur() { return *FUtilisateur; }

void TBaseProgrammeClient::LibererXi() {
  if (FClient)
    FClient->LibererXi();
  else
    TGrdCustomNetBase::LibererXi();
}

IPtr<IResultat> TBaseProgrammeClient::AvantLecture() {
  FResultatEtape = nullptr;
  if (FClient)
    FClient->AvantLecture();
  else
    FResultatEtape = TGrdCustomNetBase::AvantLecture();
  return std::move(FResultatEtape);
}

IPtr<IResultat> TBaseProgrammeClient::ApresLecture() {
  FResultatEtape = nullptr;
  if (FClient)
    FClient->ApresLecture();
  else
    FResultatEtape = TGrdCustomNetBase::ApresLecture();
  return std::move(FResultatEtape);
}

// ---- The user information (the settings are the process's: only the base
// at position 0, the one the user works on, carries them)

TCrochetsInfosUtilisateurClient& CrochetsInfosUtilisateurClient() {
  static TCrochetsInfosUtilisateurClient C;
  return C;
}

IPtr<IResultat> TBaseProgrammeClient::AbsenceInfosUtilisateur() {
  if (IndexBase() == 0 && CrochetsInfosUtilisateurClient().Defauts) CrochetsInfosUtilisateurClient().Defauts();
  return {};
}

IPtr<IResultat> TBaseProgrammeClient::LireInfosUtilisateurFormatter(IFormatter& Formatter) {
  const auto& C = CrochetsInfosUtilisateurClient();
  if (IndexBase() != 0 || !C.Lire || !Formatter.Flux()) return {};
  C.Lire(*Formatter.Flux());
  return {};
}

IPtr<IResultat> TBaseProgrammeClient::EcrireInfosUtilisateurFormatter(IFormatter& Formatter) {
  const auto& C = CrochetsInfosUtilisateurClient();
  if (IndexBase() != 0 || !C.Ecrire || !Formatter.Flux()) return {};
  if (!C.Ecrire(*Formatter.Flux()))
    return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Paramètres utilisateurs non écrits")));
  return {};
}

TObject* TInstanciateurNetBaseClient::CreerBase(Integer IndexBase) {
  return grd::Creer<TBaseProgrammeClient>(IndexBase);
}

}  // namespace grd
