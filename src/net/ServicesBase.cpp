#include "net/ServicesBase.h"

#include <exception>

#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceInvocable)
GRD_DEFINIR_CLASSE(TServicesBase)
GRD_DEFINIR_CLASSE(TServicesBaseTransactionnel)
GRD_DEFINIR_CLASSE(TServicesGrd)
GRD_DEFINIR_CLASSE(TServiceGestionProxies)

namespace {

class TInterfaceGenereeGestionProxies final : public TInterfaceGeneree<IServiceGestionProxies> {
 public:
  using TInterfaceGeneree::TInterfaceGeneree;
  TypeTableauProxies ObtenirProxies(Integer Masque) override {
    return Appel<&IServiceGestionProxies::ObtenirProxies>(0, Masque);
  }
};

void LeverResultat(TResultat* Resultat) {
  if (Resultat) Resultat->Lever();
}

}  // namespace

template <>
const TDescriptionInterface& DescriptionDe<IServiceGestionProxies>() {
  static const TDescriptionInterface D = DecrireInterface<IServiceGestionProxies, TInterfaceGenereeGestionProxies>(
      "IServiceGestionProxies",
      {DecrireMethode<&IServiceGestionProxies::ObtenirProxies>("ObtenirProxies", {"Masque"})});
  return D;
}

// ---- TServiceInvocable

void TServiceInvocable::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  // A reference of our own while the proxy is declared: a proxy that takes
  // this object and is then dropped must not free it under its creator.
  ++NombreReferences;
  try {
    DeclarerProxy();
  } catch (...) {
    --NombreReferences;
    throw;
  }
  --NombreReferences;
}

bool TServiceInvocable::EnregistrerProxy(const TGUID& Service, TProxyServiceInvocable* Proxy, Integer Masque) {
  if (!Proxy) return false;
  Proxy->SetService(Service);
  Proxy->SetImplementation(InterfaceDeBase());
  Proxy->SetMasque(Masque);
  if (Registre && Registre->Ajouter(Proxy)) return true;
  Proxy->Free();
  return false;
}

// ---- TServicesBaseTransactionnel

IBaseTransactionnelleMoteur* TServicesBaseTransactionnel::BaseTransactionnelle() {
  return dynamic_cast<IBaseTransactionnelleMoteur*>(Base);
}

void TServicesBaseTransactionnel::VerifierArticleLu(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options,
                                                    void* Article) {
  if (!Table.LireArticle(Numero, Article)) LeverResultat(Table.ResultatArticleInexistant());
  if ((Options & OptionRefuserArticleParDefaut) && Table.EstArticleParDefaut(Article))
    LeverResultat(Table.ResultatArticleParDefaut());
}

void TServicesBaseTransactionnel::VerifierArticle(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options) {
  if (Numero == 0 && (Options & OptionAccepterNumeroNul)) return;
  if (!Table.ArticleExiste(Numero)) LeverResultat(Table.ResultatArticleInexistant());
  if ((Options & OptionRefuserArticleParDefaut) && Table.EstNumeroParDefaut(Numero))
    LeverResultat(Table.ResultatArticleParDefaut());
}

void TServicesBaseTransactionnel::CreerArticle(ITableArticlesMoteur& Table, const void* Donnees, Cardinal& Numero) {
  LeverResultat(Table.CreerArticle(Donnees, Numero));
}

void TServicesBaseTransactionnel::ModifierArticle(ITableArticlesMoteur& Table, Cardinal Numero,
                                                  const void* Donnees) {
  LeverResultat(Table.ModifierArticle(Numero, Donnees));
}

void TServicesBaseTransactionnel::SupprimerArticle(ITableArticlesMoteur& Table, Cardinal Numero) {
  LeverResultat(Table.SupprimerArticle(Numero));
}

ITransactionMoteur* TServicesBaseTransactionnel::DebuterTransaction(Integer Genre) {
  IBaseTransactionnelleMoteur* b = BaseTransactionnelle();
  return b ? b->DebuterTransaction(Genre) : nullptr;
}

void TServicesBaseTransactionnel::TerminerTransaction(ITransactionMoteur* Transaction, IResultat* Resultat) {
  if (!Transaction) return;
  const bool ExceptionEnCours = std::uncaught_exceptions() > 0 || std::current_exception() != nullptr;
  if (ExceptionEnCours || (Resultat && Resultat->EstErreur()))
    Transaction->Annuler();
  else
    Transaction->Valider();
}

// ---- TServiceGestionProxies

void TServiceGestionProxies::DeclarerProxy() {
  Possede<TProxyAutoServiceInvocable> Proxy(Creer<TProxyAutoServiceInvocable>());
  Proxy->DeclarerInterface<IServiceGestionProxies>();
  EnregistrerProxy(IServiceGestionProxies::IID, Proxy.release(), -1);
}

TypeTableauProxies TServiceGestionProxies::ObtenirProxies(Integer Masque) {
  TypeTableauProxies Proxies;
  if (Registre) Registre->ListerProxies(Masque, Proxies);
  return Proxies;
}

void InitialiserModuleServicesBase() {
  TracerModule("Initialisation du module ServiceGestionProxies.");
  EnregistrerDescriptionInterface(DescriptionDe<IServiceGestionProxies>());
}

}  // namespace grd
