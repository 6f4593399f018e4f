#include "ServicesServeurTest.h"

#include "net/OrdreInvocationService.h"
#include "net/PortsServicesMetier.h"
#include "net/ServicesBase.h"
#include "platform/Exceptions.h"

namespace grd {

namespace {

class TInterfaceGenereeEssaiServeur final : public TInterfaceGeneree<IServiceEssaiServeur> {
 public:
  using TInterfaceGeneree::TInterfaceGeneree;
  Integer Additionner(Integer A, Integer B) override { return Appel<&IServiceEssaiServeur::Additionner>(0, A, B); }
  Integer Refuser() override { return Appel<&IServiceEssaiServeur::Refuser>(1); }
};

class TServiceEssaiServeur : public TServicesGrd, public virtual IServiceEssaiServeur {
  GRD_CLASSE_EN_LIGNE(TServiceEssaiServeur, TServicesGrd)
  GRD_INTERFACES(TServicesGrd, IServiceEssaiServeur)
 public:
  TServiceEssaiServeur(TListeProxiesServicesInvocables* LRegistre, int* LAppels)
      : TServicesGrd(LRegistre, nullptr), FAppels(LAppels) {}
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceEssaiServeur>();
    EnregistrerProxy(IServiceEssaiServeur::IID, p, MasqueServicesServeurTest);
  }
  Integer Additionner(Integer A, Integer B) override {
    ++*FAppels;
    return A + B;
  }
  Integer Refuser() override {
    ++*FAppels;
    throw Exception(MessageRefusServeurTest);
  }

 private:
  int* FAppels = nullptr;  // the counter of the registries' owner
};

// Tells the client which registry holds the published base's services.
class TServiceBasePublieeServeur : public TServicesBase, public virtual IServiceBasePubliee {
  GRD_CLASSE_EN_LIGNE(TServiceBasePublieeServeur, TServicesBase)
  GRD_INTERFACES(TServicesBase, IServiceBasePubliee)
 public:
  TServiceBasePublieeServeur(TListeProxiesServicesInvocables* LRegistre, TListeProxiesServicesInvocables* LBase)
      : TServicesBase(LRegistre), FBase(LBase) {}
  void DeclarerProxy() override {
    auto* p = Creer<TProxyAutoServiceInvocable>();
    p->DeclarerInterface<IServiceBasePubliee>();
    EnregistrerProxy(IServiceBasePubliee::IID, p, MasqueServicesServeurTest);
  }
  TGUID IdentificationListeProxies() override { return FBase->GetIdentification(); }

 private:
  TListeProxiesServicesInvocables* FBase = nullptr;  // the server's base registry
};

}  // namespace

template <>
const TDescriptionInterface& DescriptionDe<IServiceEssaiServeur>() {
  static const TDescriptionInterface D = DecrireInterface<IServiceEssaiServeur, TInterfaceGenereeEssaiServeur>(
      "IServiceEssaiServeur", {DecrireMethode<&IServiceEssaiServeur::Additionner>("Additionner", {"A", "B"}),
                               DecrireMethode<&IServiceEssaiServeur::Refuser>("Refuser")});
  return D;
}

void InitialiserServicesServeurTest() { EnregistrerDescriptionInterface(DescriptionDe<IServiceEssaiServeur>()); }

TServicesServeurTest::TServicesServeurTest()
    : FAmorce(Creer<TListeProxiesServicesInvocables>()), FBase(Creer<TListeProxiesServicesInvocables>()) {
  InitialiserServicesServeurTest();
  FAmorce->DefinirIdentification(IdentificationRegistreAmorce);
  // Each service belongs to the proxy it registers, which its registry owns.
  Creer<TServiceGestionProxies>(FAmorce.get());
  Creer<TServiceBasePublieeServeur>(FAmorce.get(), FBase.get());
  Creer<TServiceGestionProxies>(FBase.get());
  Creer<TServiceEssaiServeur>(FBase.get(), &FAppels);
}

TServicesServeurTest::~TServicesServeurTest() = default;

}  // namespace grd
