#include "net/ServicesBase.h"

#include <exception>

#include "framework/Traces.h"
#include "net/DefinitionServices.h"
#include "net/SerialiseursNumerosArticles.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceInvocable)
GRD_DEFINIR_CLASSE(TServicesBase)
GRD_DEFINIR_CLASSE(TServicesBaseTransactionnel)
GRD_DEFINIR_CLASSE(TServiceGestionProxies)

namespace {

void LeverResultat(TResultat* Resultat) {
  if (Resultat) Resultat->Lever();
}

}  // namespace

GRD_DEFINIR_SERVICE(IServiceGestionProxies)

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

bool TServiceInvocable::DeclarerProxyDepuisDescription(const TDescriptionInterface& Description, IBaseMoteur* Base,
                                                      Integer Masque) {
  Possede<TProxyAutoServiceInvocable> Proxy(Creer<TProxyAutoServiceInvocable>());
  Proxy->DeclarerInterface(Description);
  for (const TDescriptionMethode& m : Description.Methodes) {
    for (const TDescriptionParametre& p : m.Parametres) {
      if (p.Table.empty()) continue;
      TSerialisateurParametre* s = nullptr;
      if (p.Type && p.Type->Kind == tkDynArray)
        s = Creer<TSerialisateurDynArrayNumerosArticles>(Base, p.Table);
      else
        s = Creer<TSerialisateurNumeroArticle>(Base, p.Table, static_cast<Byte>(OptionAccepterNumeroNul));
      TInfoMethode* Info = Proxy->Methode(m.Nom);
      if (!Info) {
        grd::Liberer(s);
        throw Exception(Format("Méthode inconnue du service %s : %s", {Description.Nom, m.Nom}));
      }
      Info->RemplacerSerialisateur(p.Nom, s);
    }
  }
  return EnregistrerProxy(Description.IID, Proxy.release(), Masque);
}

// ---- TServicesBaseTransactionnel

IBaseTransactionnelleMoteur* TServicesBaseTransactionnel::BaseTransactionnelle() {
  return dynamic_cast<IBaseTransactionnelleMoteur*>(Base);
}

void TServicesBaseTransactionnel::LireArticle(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options,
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

void TServiceGestionProxies::DeclarerProxy() { DeclarerProxyDe<IServiceGestionProxies>(nullptr, -1); }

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
