#include "BaseServeurTest.h"

#include "ServicesServeurTest.h"
#include "client/NotifiantReseauClient.h"
#include "engine/CommandesModification.h"
#include "engine/ControleBase.h"
#include "engine/FormatFichierBase.h"
#include "engine/NetFichier.h"
#include "engine/programme/ProgrammeBase.h"
#include "net/DefinitionServices.h"
#include "net/TransfertFlux.h"
#include "net/ServicesBase.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "services/impl/CreationServices.h"
#include "tables/people/Eleve.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {

namespace base_serveur_test_detail {

// The server's copy: it writes (journals and sends its commands) at its own
// index, as the server's base does.
class TCopieBaseServeurTest : public TGrdCustomNetBase {
  GRD_CLASSE_EN_LIGNE(TCopieBaseServeurTest, TGrdCustomNetBase)
 public:
  using TGrdCustomNetBase::TGrdCustomNetBase;
  bool EcritureSuspendueBase() override { return false; }
};

// The base worked on is the current base while the service works on it
// (the server's copy, or the base of the process); the current base before
// comes back after.
class TBaseServeurCourante {
 public:
  explicit TBaseServeurCourante(Integer Index = TBaseServeurTest::IndexBaseServeur) : FAvant(IndexBaseCourante()) {
    DefinirIndexBaseCourante(Index);
  }
  ~TBaseServeurCourante() { DefinirIndexBaseCourante(FAvant); }
  TBaseServeurCourante(const TBaseServeurCourante&) = delete;
  TBaseServeurCourante& operator=(const TBaseServeurCourante&) = delete;

 private:
  Integer FAvant;
};

}  // namespace base_serveur_test_detail

class TServiceElevesServeurTest : public TServicesBaseTransactionnel, public virtual IServiceElevesServeurTest {
  GRD_CLASSE_EN_LIGNE(TServiceElevesServeurTest, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceElevesServeurTest)
 public:
  TServiceElevesServeurTest(TListeProxiesServicesInvocables* LRegistre, TGrdCustomNetBase* LBase)
      : TServicesBaseTransactionnel(LRegistre, nullptr), Copie(LBase) {}
  void DeclarerProxy() override { DeclarerProxyDe<IServiceElevesServeurTest>(nullptr, MasqueServicesServeurTest); }

  IPtr<IResultat> RenommerEleve(Cardinal ANumeroEleve, const std::string& ANom) override {
    return EnTransaction([&] { return Renommer(ANumeroEleve, ANom); });
  }
  IPtr<IResultat> RenommerEleves(Cardinal ANumero1, Cardinal ANumero2, const std::string& ANom) override {
    return EnTransaction([&] {
      IPtr<IResultat> R = Renommer(ANumero1, ANom);
      return R ? R : Renommer(ANumero2, ANom);
    });
  }

  TGrdCustomNetBase* Copie = nullptr;  // weak: cleared when the copy goes

 private:
  // The services' rule: rolled back on an exception or an error result,
  // validated otherwise.
  template <class F>
  IPtr<IResultat> EnTransaction(F&& Operation) {
    if (!Copie) return IPtr<IResultat>(Creer<TErreur>(std::string("Base du serveur fermée")));
    base_serveur_test_detail::TBaseServeurCourante Courante(Copie->IndexBase());
    TNetTransaction* T = Copie->DebuterTransaction(false);
    IPtr<IResultat> R;
    try {
      R = Operation();
    } catch (...) {
      T->Annuler();
      throw;
    }
    if (R && R->EstErreur())
      T->Annuler();
    else
      T->Valider();
    return R;
  }
  IPtr<IResultat> Renommer(Cardinal Numero, const std::string& Nom) {
    auto* Table = dynamic_cast<TNetXi*>(Copie->TableParNom("ELEVE"));
    TypeEleve Eleve;
    if (!Table || !Table->ChargerArticle(Numero, &Eleve))
      return IPtr<IResultat>(Creer<TErreur>(Format("Elève %d inexistant", {Numero})));
    Eleve.Nom.SetValeur(Nom);
    // The table journals its change (with the open transaction).
    return Table->ModifierArticle(Numero, &Eleve);
  }
};


GRD_DEFINIR_SERVICE(IServiceElevesServeurTest)

void EnregistrerServiceElevesLocal(TListeProxiesServicesInvocables& Registre, TGrdCustomNetBase& Base) {
  InitialiserBaseServeurTest();
  // Held by its registry, which the base holds: it goes with the base.
  Creer<TServiceElevesServeurTest>(&Registre, &Base);
}

void InitialiserBaseServeurTest() {
  InitialiserServicesServeurTest();
  InitialiserModuleServicesImpl();
  InitialiserModuleNotifiantReseauClient();
  EnregistrerDescriptionInterface(DescriptionDe<IServiceElevesServeurTest>());
}

TBaseServeurTest::TBaseServeurTest(TServeurTest& Serveur, const std::string& NomFichier) : FServeur(Serveur) {
  using base_serveur_test_detail::TBaseServeurCourante;
  InitialiserBaseServeurTest();
  {
    TBaseServeurCourante Courante;
    FBase.reset(Creer<base_serveur_test_detail::TCopieBaseServeurTest>(IndexBaseServeur));
    // The version the file's header gives, checked by the base, as the file
    // manager does before a load.
    FBase->Charger(NomFichier, {GOF_LectureEcriture}, nullptr, nullptr, [this](const std::string& Nom) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur = Code == 1 ? std::string() : std::string("Fichier invalide");
      if (Erreur.empty()) FBase->VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) throw Exception(Erreur);
      return V;
    });
  }
  // The server's base is the master: its changes are journalled and sent.
  IPtr<IControleBase> Controleur;
  if (FBase->Controle() &&
      FBase->Controle()->ObtenirInterfaceDeleguee(IControleBase::IID, reinterpret_cast<void**>(&Controleur)) &&
      Controleur)
    Controleur->DefinirModifier(true);
  FBase->TTransactionsBase::NotifiantReseau = [this](ICommandeModification* Commande) { Diffuser(Commande); };

  FServeur.FournisseurFlux = [this](Cardinal, Byte Genre) -> std::optional<std::string> {
    if (Genre == StreamBase) return FluxBase();
    auto It = FServeur.Options().Flux.find(Genre);
    if (It == FServeur.Options().Flux.end()) return std::nullopt;
    return It->second;
  };
  FServeur.SurOrdreLu = [this](Cardinal Connexion, TOrdreReseau& Ordre) { return TraiterOrdre(Connexion, Ordre); };
  if (TServicesServeurTest* Services = FServeur.ServicesPublies()) {
    FService = Creer<TServiceElevesServeurTest>(&Services->Base(), FBase.get());
    // The program's business services on the copy, as a real server
    // publishes them: each works on the copy's tables and turns the
    // clients' identifiers into the copy's own numbers. (A table this
    // process reads as a raw stand-in leaves its services refusing.)
    CreerServicesBase(FBase.get(), Services->Base());
  }
}

TBaseServeurTest::~TBaseServeurTest() {
  FServeur.FournisseurFlux = nullptr;
  FServeur.SurOrdreLu = nullptr;
  if (FService) FService->Copie = nullptr;
  if (FBase) FBase->TTransactionsBase::NotifiantReseau = nullptr;
  base_serveur_test_detail::TBaseServeurCourante Courante;
  FBase.reset();
}

Cardinal TBaseServeurTest::AjouterEleve(const std::string& Nom, const std::string& Prenom) {
  base_serveur_test_detail::TBaseServeurCourante Courante;
  auto* Table = dynamic_cast<TNetXi*>(FBase->TableParNom("ELEVE"));
  TypeEleve Eleve;
  InitialiserEleve(Eleve);
  Eleve.Nom.SetValeur(Nom);
  Eleve.Prenom.SetValeur(Prenom);
  Cardinal Numero = 0;
  IPtr<IResultat> R = Table->CreerArticle(&Eleve, Numero);
  if (R && R->EstErreur()) throw Exception(R->GetMessage());
  return Numero;
}

std::string TBaseServeurTest::NomEleve(Cardinal Numero) {
  base_serveur_test_detail::TBaseServeurCourante Courante;
  auto* Table = dynamic_cast<TNetXi*>(FBase->TableParNom("ELEVE"));
  TypeEleve Eleve;
  if (!Table || !Table->ChargerArticle(Numero, &Eleve)) return {};
  return Eleve.Nom.GetValeur();
}

std::string TBaseServeurTest::FluxBase() {
  base_serveur_test_detail::TBaseServeurCourante Courante;
  TMemoryStream Flux;
  IPtr<IFormatter> F(static_cast<IFormatter*>(Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, &Flux, false)));
  F->EcrireString(FBase->NomFichier());
  FBase->Ecrire(F.get(), nullptr, nullptr);
  return Flux.Octets();
}

void TBaseServeurTest::Diffuser(ICommandeModification* Commande) {
  if (!Commande) return;
  auto* C = dynamic_cast<TCommandeModification*>(Commande);
  FCommandesEnvoyees.push_back(C ? C->GetNomDonnee() : std::string());
  Possede<TOrdreCommandeModification> Ordre(Creer<TOrdreCommandeModification>(Commande));
  for (Cardinal Connexion : FServeur.Connexions())
    if (Connexion != FOrigine && FServeur.LoginAccepte(Connexion)) FServeur.EnvoyerOrdre(Connexion, Ordre.get());
}

bool TBaseServeurTest::TraiterOrdre(Cardinal Connexion, TOrdreReseau& Ordre) {
  auto* Modification = dynamic_cast<TOrdreCommandeModification*>(&Ordre);
  if (!Modification) return false;
  auto* Commande = dynamic_cast<TCommandeModification*>(Modification->Commande());
  if (!Commande) return true;
  base_serveur_test_detail::TBaseServeurCourante Courante;
  IPtr<IResultat> R = Commande->TraiterDansBase(FBase.get());
  if (R && R->EstErreur()) return true;
  ++FOrdresAppliques;
  // Written to the copy's journal and sent on, not back to its sender.
  FOrigine = Connexion;
  try {
    FBase->JournaliserCommande(Commande);
  } catch (...) {
    FOrigine = 0;
    throw;
  }
  FOrigine = 0;
  return true;
}

}  // namespace grd
