#include "ServicesServeurTest.h"

#include "net/DefinitionServices.h"
#include "net/OrdreInvocationService.h"
#include "net/PortsServicesMetier.h"
#include "net/ServicesBase.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

namespace {

class TServiceEssaiServeur : public TServicesBaseTransactionnel, public virtual IServiceEssaiServeur {
  GRD_CLASSE_EN_LIGNE(TServiceEssaiServeur, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceEssaiServeur)
 public:
  TServiceEssaiServeur(TListeProxiesServicesInvocables* LRegistre, int* LAppels)
      : TServicesBaseTransactionnel(LRegistre, nullptr), FAppels(LAppels) {}
  void DeclarerProxy() override { DeclarerProxyDe<IServiceEssaiServeur>(nullptr, MasqueServicesServeurTest); }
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
  void DeclarerProxy() override { DeclarerProxyDe<IServiceBasePubliee>(nullptr, MasqueServicesServeurTest); }
  TGUID IdentificationListeProxies() override { return FBase->GetIdentification(); }

 private:
  TListeProxiesServicesInvocables* FBase = nullptr;  // the server's base registry
};

}  // namespace

GRD_DEFINIR_SERVICE(IServiceEssaiServeur)
GRD_DEFINIR_SERVICE(IServiceEssaiArticles)
GRD_DEFINIR_CLASSE(TServiceEssaiArticles)
GRD_DEFINIR_CLASSE(TResultatAnnulationEssai)

void InitialiserServicesServeurTest() {
  EnregistrerDescriptionInterface(DescriptionDe<IServiceEssaiServeur>());
  EnregistrerDescriptionInterface(DescriptionDe<IServiceEssaiArticles>());
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatAnnulationEssai::ClasseStatique())->MetaInfo(M);
}

// ---- The table "ESSAI"

bool TTableEssaiArticles::IdentDeNumero(Cardinal Numero, Cardinal& Ident) {
  auto i = Articles.find(Numero);
  if (i == Articles.end()) return false;
  Ident = i->second.Ident;
  return true;
}

bool TTableEssaiArticles::NumeroDIdent(Cardinal Ident, Cardinal& Numero) {
  for (const auto& [n, a] : Articles)
    if (a.Ident == Ident) {
      Numero = n;
      return true;
    }
  return false;
}

bool TTableEssaiArticles::LireArticle(Cardinal Numero, void* Article) {
  auto i = Articles.find(Numero);
  if (i == Articles.end()) return false;
  *static_cast<TArticleEssai*>(Article) = i->second;
  return true;
}

TResultat* TTableEssaiArticles::CreerArticle(const void* Donnees, Cardinal& Numero) {
  TArticleEssai a = *static_cast<const TArticleEssai*>(Donnees);
  a.Ident = ProchainIdent++;
  Numero = ProchainNumero++;
  Articles[Numero] = a;
  return nullptr;
}

TResultat* TTableEssaiArticles::ModifierArticle(Cardinal Numero, const void* Donnees) {
  if (!ArticleExiste(Numero)) return ResultatArticleInexistant();
  const Cardinal Ident = Articles[Numero].Ident;
  Articles[Numero] = *static_cast<const TArticleEssai*>(Donnees);
  Articles[Numero].Ident = Ident;
  return nullptr;
}

TResultat* TTableEssaiArticles::SupprimerArticle(Cardinal Numero) {
  if (Articles.erase(Numero) == 0) return ResultatArticleInexistant();
  return nullptr;
}

TResultat* TTableEssaiArticles::ResultatArticleInexistant() { return Creer<TErreur>("Article Inexistant"); }
TResultat* TTableEssaiArticles::ResultatArticleParDefaut() {
  return Creer<TErreur>("Le traitement n'est pas autorisé sur un article par défaut");
}

void TTableEssaiArticles::Placer(Cardinal Numero, Cardinal Ident, std::string Libelle) {
  TArticleEssai a;
  a.Ident = Ident;
  a.Libelle = std::move(Libelle);
  Articles[Numero] = a;
}

// ---- TServiceEssaiArticles

void TServiceEssaiArticles::DeclarerProxy() { DeclarerProxyDe<IServiceEssaiArticles>(FBase); }

IPtr<IResultat> TServiceEssaiArticles::Creer(const std::string& ALibelle, Cardinal& ANumeroCree) {
  TArticleEssai a;
  a.Libelle = ALibelle;
  CreerArticle(FBase->Table, &a, ANumeroCree);
  NumerosRecus.push_back(ANumeroCree);
  return nullptr;
}

IPtr<IResultat> TServiceEssaiArticles::ModifierLibelle(Cardinal ANumeroEssai, const std::string& ALibelle) {
  NumerosRecus.push_back(ANumeroEssai);
  TArticleEssai a;
  VerifierArticleLu(FBase->Table, ANumeroEssai, OptionRefuserArticleParDefaut, &a);
  a.Libelle = ALibelle;
  ++a.Changements;
  ModifierArticle(FBase->Table, ANumeroEssai, &a);
  return nullptr;
}

IPtr<IResultat> TServiceEssaiArticles::Lire(Cardinal ANumeroEssai, std::string& ALibelle, Integer& ACompteur,
                                            double& ADate) {
  NumerosRecus.push_back(ANumeroEssai);
  TArticleEssai a;
  VerifierArticleLu(FBase->Table, ANumeroEssai, 0, &a);
  ALibelle = a.Libelle;
  ACompteur += a.Changements;
  ADate = a.Date;
  return nullptr;
}

IPtr<IResultat> TServiceEssaiArticles::SupprimerTableau(const std::vector<Cardinal>& ATableauEssais,
                                                        TypeOptionOperationTableau AOption) {
  auto* Tableau = grd::Creer<TResultatOperationTableau>(false, nullptr, true);
  IPtr<IResultat> Garde(static_cast<IResultat*>(Tableau));
  Tableau->SetTable(&FBase->Table);
  const bool Continuer = AOption != OOT_AnnulerSiErreur;
  for (Cardinal n : ATableauEssais) {
    NumerosRecus.push_back(n);
    try {
      VerifierArticle(FBase->Table, n, 0);
      SupprimerArticle(FBase->Table, n);
      TResultatOperationTableau::AjouterResultatElement(Tableau, nullptr, n, Continuer);
    } catch (EResultat& e) {
      Tableau->AjouterExceptionElement(e, n, Continuer);
    }
  }
  IPtr<IResultat> R;
  TResultatOperationTableau::ResultatSiNecessaire(Tableau, R, AOption);
  return R;
}

IPtr<IResultat> TServiceEssaiArticles::Dater(Cardinal ANumeroEssai, bool AAvecDate, double ADate) {
  NumerosRecus.push_back(ANumeroEssai);
  TArticleEssai a;
  VerifierArticleLu(FBase->Table, ANumeroEssai, 0, &a);
  a.Date = AAvecDate ? ADate : 0;
  ModifierArticle(FBase->Table, ANumeroEssai, &a);
  return nullptr;
}

IPtr<IResultat> TServiceEssaiArticles::Refuser(Cardinal ANumeroEssai) {
  NumerosRecus.push_back(ANumeroEssai);
  grd::Creer<TErreur>(Format("Refus de l'article %d", {ANumeroEssai}))->Lever();
  return nullptr;
}

IPtr<IResultat> TServiceEssaiArticles::Annuler() {
  return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TResultatAnnulationEssai>(false, nullptr, true)));
}

Cardinal TServiceEssaiArticles::Nombre() { return static_cast<Cardinal>(FBase->Table.Articles.size()); }

TServicesServeurTest::TServicesServeurTest()
    : FAmorce(Creer<TListeProxiesServicesInvocables>()), FBase(Creer<TListeProxiesServicesInvocables>()) {
  InitialiserServicesServeurTest();
  FAmorce->DefinirIdentification(IdentificationRegistreAmorce);
  // Each service belongs to the proxy it registers, which its registry owns.
  Creer<TServiceGestionProxies>(FAmorce.get());
  Creer<TServiceBasePublieeServeur>(FAmorce.get(), FBase.get());
  Creer<TServiceGestionProxies>(FBase.get());
  Creer<TServiceEssaiServeur>(FBase.get(), &FAppels);
  FServiceArticles = Creer<TServiceEssaiArticles>(FBase.get(), &FBaseArticles);
}

TServicesServeurTest::~TServicesServeurTest() = default;

}  // namespace grd
