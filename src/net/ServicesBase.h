// The base classes of the business services and the proxy-management
// service.
//
// A service object is created for a base's registry and, once constructed,
// declares its proxy (DeclarerProxy): an automatic proxy built from its
// service interface's description, whose Implementation is the service
// object itself, registered in the registry (EnregistrerProxy). The proxy
// holds the only lasting reference to the service, so a service lives as
// long as its proxy, which lives as long as the registry of its base.
//
// The transactional base adds what every service uses to check articles,
// create, modify and delete them through the engine's tables, and to open
// and close a base transaction according to the result. The engine is
// reached through the abstract tables and bases below, which it implements.
//
// TServiceGestionProxies (IServiceGestionProxies) is part of the
// communication layer itself: it lists a registry's proxies to whoever
// asks, so that a client can rebuild the server's services.
//
// Pattern of a service operation that changes several tables:
//   ITransactionMoteur* T = DebuterTransaction(Genre);
//   IPtr<IResultat> R;
//   try { ...checks and changes, failures raised... }
//   catch (...) { TerminerTransaction(T, R.get()); throw; }  // cancels
//   TerminerTransaction(T, R.get());  // cancels on an error result, else commits
//
// Threads: services run on the thread of their base (the GUI thread).
#pragma once

#include "net/DeclarationServices.h"
#include "net/RegistreProxies.h"
#include "net/SerialiseursNumerosArticles.h"
#include "values/PortsMoteur.h"

namespace grd {

// ---- What the services use of the engine

// A table of a base, as the services see it. Articles are the table's
// records, handed over by address.
class ITableArticlesMoteur : public ITableMoteur {
 public:
  virtual bool ArticleExiste(Cardinal Numero) = 0;
  // A built-in default article number of the table.
  virtual bool EstNumeroParDefaut(Cardinal Numero) = 0;
  // Reads article Numero into Article; false when the table has none.
  virtual bool LireArticle(Cardinal Numero, void* Article) = 0;
  virtual bool EstArticleParDefaut(const void* Article) = 0;
  // The table's own changes: nil, or the result of the refusal.
  virtual TResultat* CreerArticle(const void* Donnees, Cardinal& Numero) = 0;
  virtual TResultat* ModifierArticle(Cardinal Numero, const void* Donnees) = 0;
  virtual TResultat* SupprimerArticle(Cardinal Numero) = 0;
  // New results naming this table (TResultatBaseArticleInexistant,
  // TResultatBaseArticleParDefaut).
  virtual TResultat* ResultatArticleInexistant() = 0;
  virtual TResultat* ResultatArticleParDefaut() = 0;
};

// A base transaction; it leaves the base's stack when cancelled or
// validated, and the base frees it.
class ITransactionMoteur {
 public:
  virtual ~ITransactionMoteur() = default;
  virtual void Annuler() = 0;
  virtual void Valider() = 0;
};

// A base that keeps transactions (implemented by the engine's transactional
// bases, beside IBaseMoteur).
class IBaseTransactionnelleMoteur {
 public:
  virtual ~IBaseTransactionnelleMoteur() = default;
  // Pushes a new transaction of this kind; never nil.
  virtual ITransactionMoteur* DebuterTransaction(Integer Genre) = 0;
};

// ---- Service bases

// The category of the business services' proxies (the ones a server hands
// to its clients).
inline constexpr Integer MasqueServicesMetier = 8;

class TServiceInvocable : public TObjetInterfacable {
  GRD_CLASSE(TServiceInvocable, TObjetInterfacable)
 public:
  // No container, destroyed at its last release. The proxy is declared once
  // the object is constructed.
  explicit TServiceInvocable(TListeProxiesServicesInvocables* LRegistre)
      : TObjetInterfacable(nullptr, true), Registre(LRegistre) {}

  // The inherited step, then DeclarerProxy. The object is not freed by what
  // happens to references to it meanwhile: it belongs to its proxy (or,
  // when no proxy took it, to its creator).
  void AfterConstruction() override;

  // Builds and registers the class's proxy; each service class gives it.
  virtual void DeclarerProxy() = 0;

  // Proxy.Service := Service, Proxy.Implementation := this object (counted:
  // the proxy keeps the service alive), Proxy.Masque := Masque, then the
  // registry's Ajouter. When the registry already holds a proxy for that
  // GUID, this proxy is freed: the service is then held by nothing and
  // stays with its creator. True when the proxy was registered.
  bool EnregistrerProxy(const TGUID& Service, TProxyServiceInvocable* Proxy, Integer Masque);
  // The usual DeclarerProxy of a service implementing I: the automatic proxy
  // of I's method table, where every parameter that names an article table
  // gets the article-number serialiser of that table on Base (a single
  // number with OptionAccepterNumeroNul, an array without options), then
  // EnregistrerProxy with Masque.
  template <class I>
  bool DeclarerProxyDe(IBaseMoteur* Base, Integer Masque = MasqueServicesMetier) {
    return DeclarerProxyDepuisDescription(DescriptionDe<I>(), Base, Masque);
  }
  bool DeclarerProxyDepuisDescription(const TDescriptionInterface& Description, IBaseMoteur* Base, Integer Masque);

  TListeProxiesServicesInvocables* GetRegistre() const { return Registre; }

 protected:
  TListeProxiesServicesInvocables* Registre = nullptr;  // weak: the registry owns the proxy that holds us
};

class TServicesBase : public TServiceInvocable {
  GRD_CLASSE(TServicesBase, TServiceInvocable)
 public:
  using TServiceInvocable::TServiceInvocable;
};

// The options of LireArticle and VerifierArticle (TypeOptionsAccesArticle:
// OAA_RefuserArticleParDefaut, OAA_AccepterNumeroVide, also spelt
// OAA_AccepterNumeroNul; SerialiseursNumerosArticles.h). A service class
// gives DeclarerProxy (the operation some callers name DeclarerProxies).

class TServicesBaseTransactionnel : public TServicesBase {
  GRD_CLASSE(TServicesBaseTransactionnel, TServicesBase)
 public:
  // Base is set before the proxy is declared.
  TServicesBaseTransactionnel(TListeProxiesServicesInvocables* LRegistre, IBaseMoteur* LBase)
      : TServicesBase(LRegistre), Base(LBase) {}

  // The base as a transactional base; nil when it keeps no transactions.
  virtual IBaseTransactionnelleMoteur* BaseTransactionnelle();

  // Each of these raises the result it meets (Lever), so that the service
  // stops there.
  // Reads article Numero of Table into Article; absent (0 included,
  // whatever the options): the table's "inexistent article" result; with
  // OptionRefuserArticleParDefaut and a built-in default article: its
  // "default article" result.
  void LireArticle(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options, void* Article);
  // The other spelling of LireArticle.
  void VerifierArticleLu(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options, void* Article) {
    LireArticle(Table, Numero, Options, Article);
  }
  // Numero 0 with OptionAccepterNumeroNul is accepted as no article;
  // otherwise an article absent from the table raises the "inexistent
  // article" result, and with OptionRefuserArticleParDefaut a default
  // article number the "default article" one.
  void VerifierArticle(ITableArticlesMoteur& Table, Cardinal Numero, Integer Options);
  // The table's own creation, modification and deletion; a non-nil result
  // is raised.
  void CreerArticle(ITableArticlesMoteur& Table, const void* Donnees, Cardinal& Numero);
  void ModifierArticle(ITableArticlesMoteur& Table, Cardinal Numero, const void* Donnees);
  void SupprimerArticle(ITableArticlesMoteur& Table, Cardinal Numero);
  // Nil when the service has no transactional base; otherwise the base's
  // new transaction.
  ITransactionMoteur* DebuterTransaction(Integer Genre);
  // Nothing for a nil transaction. Otherwise the transaction is cancelled
  // when an exception is being handled or propagated at the time of the
  // call, or when Resultat is set and is an error; it is validated in every
  // other case.
  void TerminerTransaction(ITransactionMoteur* Transaction, IResultat* Resultat);

  IBaseMoteur* GetBase() const { return Base; }

 protected:
  IBaseMoteur* Base = nullptr;  // weak: the base owns the registry that holds us
};

// ---- The proxy-management service

// ObtenirProxies: the registry's proxies whose mask shares a bit with
// Masque.
#define GRD_METHODES_IServiceGestionProxies(M, P) \
  M(0, TypeTableauProxies, ObtenirProxies, (P(val, Integer, Masque)))
GRD_INTERFACE_SERVICE(IServiceGestionProxies, GestionProxies, "{0EC02013-FAA4-4916-BCD2-556B43D6F34E}")

class TServiceGestionProxies : public TServiceInvocable, public virtual IServiceGestionProxies {
  GRD_CLASSE(TServiceGestionProxies, TServiceInvocable)
  GRD_INTERFACES(TServiceInvocable, IServiceGestionProxies)
 public:
  using TServiceInvocable::TServiceInvocable;
  // An automatic proxy of IServiceGestionProxies, registered under its GUID
  // with mask -1 (every category).
  void DeclarerProxy() override;
  // Registre.ListerProxies(Masque).
  TypeTableauProxies ObtenirProxies(Integer Masque) override;
};

// Registers the description of IServiceGestionProxies, so that its proxy
// can be read from the other end.
void InitialiserModuleServicesBase();

}  // namespace grd
