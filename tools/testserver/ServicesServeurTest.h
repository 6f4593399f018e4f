// The services the loopback test server publishes, so that a client can load
// them (ChargerProxiesServices) and call them remotely: a bootstrap registry
// under the well-known identification, answering the proxy-management
// service and the published-base service, and the registry of the base it
// publishes, with the proxy-management service and one business service,
// IServiceEssaiServeur, whose methods succeed or raise on demand.
//
// The interface is declared here, beside the server, because client and
// server must be built from the same declaration: the tests include this
// header to call it through the proxies they loaded.
//
// The bootstrap identification is one per process: a second set of registries
// made while the first lives keeps a registry that nobody finds under it.
//
// Threads: the thread of the server's loop.
#pragma once

#include <string>

#include <map>
#include <string_view>
#include <vector>

#include "net/DeclarationServices.h"
#include "net/RegistreProxies.h"
#include "net/ServicesBase.h"
#include "values/ResultatOperationTableau.h"

namespace grd {

// The business service of the test server's base: Additionner answers A +
// B; Refuser raises an Exception whose message is MessageRefusServeurTest.
#define GRD_METHODES_IServiceEssaiServeur(M, P)                           \
  M(0, Integer, Additionner, (P(val, Integer, A), P(val, Integer, B))) \
  M(1, Integer, Refuser, ())
GRD_INTERFACE_SERVICE(IServiceEssaiServeur, EssaiServeur, "{6B1F2C7E-3D84-4A59-9E0B-C1A7D25F8E34}")

// A service over the articles of the table "ESSAI" of the server's base,
// with a method of each kind of parameter, so that a client checks every
// serialiser against it, article numbers turned into identifiers included:
//  - Creer: a new article labelled ALibelle; its number in ANumeroCree;
//  - ModifierLibelle: the label of article ANumeroEssai;
//  - Lire: the label of article ANumeroEssai in ALibelle, its number of
//    changes added to ACompteur, its date in ADate;
//  - SupprimerTableau: deletes each article of ATableauEssais; numbers
//    that are not articles are refused (collected as AOption says);
//  - Dater: sets the date of article ANumeroEssai when AAvecDate, else
//    clears it;
//  - Refuser: raises a result error "Refus de l'article %d" with the
//    article's number;
//  - Annuler: answers a cancellation that is not an error;
//  - Nombre: the count of articles.
#define GRD_METHODES_IServiceEssaiArticles(M, P)                                                              \
  M(0, IPtr<IResultat>, Creer, (P(const, std::string, ALibelle), P(out, Cardinal, ANumeroCree, ESSAI)))         \
  M(1, IPtr<IResultat>, ModifierLibelle, (P(val, Cardinal, ANumeroEssai, ESSAI), P(const, std::string, ALibelle))) \
  M(2, IPtr<IResultat>, Lire,                                                                                 \
    (P(val, Cardinal, ANumeroEssai, ESSAI), P(out, std::string, ALibelle), P(var, Integer, ACompteur),        \
     P(out, double, ADate)))                                                                                  \
  M(3, IPtr<IResultat>, SupprimerTableau,                                                                     \
    (P(const, std::vector<Cardinal>, ATableauEssais, ESSAI), P(val, TypeOptionOperationTableau, AOption)))   \
  M(4, IPtr<IResultat>, Dater, (P(val, Cardinal, ANumeroEssai, ESSAI), P(val, bool, AAvecDate), P(val, double, ADate))) \
  M(5, IPtr<IResultat>, Refuser, (P(val, Cardinal, ANumeroEssai, ESSAI)))                                      \
  M(6, IPtr<IResultat>, Annuler, ())                                                                          \
  M(7, Cardinal, Nombre, ())
GRD_INTERFACE_SERVICE(IServiceEssaiArticles, EssaiArticles, "{3C8A5E21-7B4D-4F9A-A2C6-D81E0B59F4C7}")

// A cancellation that is not an error (what IServiceEssaiArticles::Annuler
// answers).
class TResultatAnnulationEssai : public TResultat {
  GRD_CLASSE(TResultatAnnulationEssai, TResultat)
 public:
  using TResultat::TResultat;
  bool EstAnnulation() override { return true; }
};

// One article of the table "ESSAI".
struct TArticleEssai {
  Cardinal Ident = 0;
  std::string Libelle;
  Integer Changements = 0;
  double Date = 0;
};

// The table "ESSAI" of a base: articles by number, each with its
// identifier. The server and a client each keep one, with the same
// identifiers and numbers of their own.
class TTableEssaiArticles : public ITableArticlesMoteur {
 public:
  std::string Nom() override { return "ESSAI"; }
  bool IdentDeNumero(Cardinal Numero, Cardinal& Ident) override;
  bool NumeroDIdent(Cardinal Ident, Cardinal& Numero) override;
  bool ArticleExiste(Cardinal Numero) override { return Articles.count(Numero) > 0; }
  bool EstNumeroParDefaut(Cardinal) override { return false; }
  bool LireArticle(Cardinal Numero, void* Article) override;
  bool EstArticleParDefaut(const void*) override { return false; }
  // Article: a TArticleEssai; a new one takes the next identifier.
  TResultat* CreerArticle(const void* Donnees, Cardinal& Numero) override;
  TResultat* ModifierArticle(Cardinal Numero, const void* Donnees) override;
  TResultat* SupprimerArticle(Cardinal Numero) override;
  // "Article Inexistant" / "Article par défaut" errors.
  TResultat* ResultatArticleInexistant() override;
  TResultat* ResultatArticleParDefaut() override;

  // Puts an article with that number and identifier (a copy's own numbers).
  void Placer(Cardinal Numero, Cardinal Ident, std::string Libelle = {});

  std::map<Cardinal, TArticleEssai> Articles;
  Cardinal ProchainNumero = 100;
  Cardinal ProchainIdent = 5000;
};

// A base holding the one table "ESSAI".
class TBaseEssaiArticles : public IBaseMoteur {
 public:
  ITableMoteur* TableParNom(std::string_view Nom) override { return Nom == "ESSAI" ? &Table : nullptr; }
  TTableEssaiArticles Table;
};

// The implementation of IServiceEssaiArticles on a base's table.
class TServiceEssaiArticles : public TServicesBaseTransactionnel, public virtual IServiceEssaiArticles {
  GRD_CLASSE(TServiceEssaiArticles, TServicesBaseTransactionnel)
  GRD_INTERFACES(TServicesBaseTransactionnel, IServiceEssaiArticles)
 public:
  TServiceEssaiArticles(TListeProxiesServicesInvocables* LRegistre, TBaseEssaiArticles* LBase)
      : TServicesBaseTransactionnel(LRegistre, LBase), FBase(LBase) {}
  void DeclarerProxy() override;

  IPtr<IResultat> Creer(const std::string& ALibelle, Cardinal& ANumeroCree) override;
  IPtr<IResultat> ModifierLibelle(Cardinal ANumeroEssai, const std::string& ALibelle) override;
  IPtr<IResultat> Lire(Cardinal ANumeroEssai, std::string& ALibelle, Integer& ACompteur, double& ADate) override;
  IPtr<IResultat> SupprimerTableau(const std::vector<Cardinal>& ATableauEssais,
                                   TypeOptionOperationTableau AOption) override;
  IPtr<IResultat> Dater(Cardinal ANumeroEssai, bool AAvecDate, double ADate) override;
  IPtr<IResultat> Refuser(Cardinal ANumeroEssai) override;
  IPtr<IResultat> Annuler() override;
  Cardinal Nombre() override;

  // The numbers the implementation received, in call order.
  std::vector<Cardinal> NumerosRecus;

 private:
  TBaseEssaiArticles* FBase = nullptr;  // weak: the base outlives its services
};

// The message of IServiceEssaiServeur::Refuser.
inline constexpr const char* MessageRefusServeurTest = "Opération refusée par le serveur de test";

// The masks the services are published for: the client loads the base's
// services with mask 8.
inline constexpr Integer MasqueServicesServeurTest = 8;

// The two registries and their services; both freed with the object.
class TServicesServeurTest {
 public:
  TServicesServeurTest();
  ~TServicesServeurTest();
  TServicesServeurTest(const TServicesServeurTest&) = delete;
  TServicesServeurTest& operator=(const TServicesServeurTest&) = delete;

  TListeProxiesServicesInvocables& Amorce() { return *FAmorce; }
  TListeProxiesServicesInvocables& Base() { return *FBase; }
  // The server's base behind IServiceEssaiArticles, and that service.
  TBaseEssaiArticles& BaseArticles() { return FBaseArticles; }
  TServiceEssaiArticles& ServiceArticles() { return *FServiceArticles; }
  // Calls that reached the business service.
  int Appels() const { return FAppels; }

 private:
  int FAppels = 0;
  TBaseEssaiArticles FBaseArticles;  // outlives the registries
  Possede<TListeProxiesServicesInvocables> FAmorce;
  Possede<TListeProxiesServicesInvocables> FBase;
  TServiceEssaiArticles* FServiceArticles = nullptr;  // held by its proxy in FBase
};

// Registers the descriptions of IServiceEssaiServeur and
// IServiceEssaiArticles (and the modules the
// services need), so that its proxy can be read from the other end. Safe to
// call more than once.
void InitialiserServicesServeurTest();

}  // namespace grd
