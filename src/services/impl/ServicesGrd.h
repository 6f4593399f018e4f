// The common ancestor of the product's service implementations: a
// transactional service created for one program base, with an accessor for
// each of that base's parameter sections and entity tables, and the three
// progress operations of a service working through an array of articles.
//
// The accessors read the base the service was created for, whichever base
// is current, and return objects that the base owns. A base that is not a
// program base raises the invalid-cast error on every accessor.
//
// The entity tables are listed as data, in the accessors' order
// (TablesServices.inc); NetTableDe gives any of them by entity name. A
// table the base already builds on the entity-table frame also has its
// typed accessor (NetJourFerie ...); a table still kept as a raw placeholder
// gets its accessor with its table.
//
// Threads: the thread of the base.
#pragma once

#include <functional>
#include <span>
#include <vector>
#include <string_view>

#include "net/ServicesBase.h"
#include "values/ResultatOperationTableau.h"

namespace grd {

class TNetBase;
class TGrdCustomNetBase;
class TNumeroEtGenreSerialisable;
class TCustomNetTable;
class TNetXi;
struct IProgression;
class TParametresConfiguration;
class TParametresAbsence;
class TParametresBrevet;
class TParametresTmx;
class TParametresExport;
class TParametresNotation;
class TParametresImpression;
class TParametresPropriete;
class TParametresTemps;
class TParametresIdentite;
class TParametresInfosEtablissement;
class TParametresLibelleHeure;

// The tables built on the frame, with their typed accessor.
#define GRD_TABLES_SERVICES_CONSTRUITES(X)                                                                   \
  X(AnnulationCours) X(Classe) X(Cours) X(Discipline) X(Eleve) X(Etablissement) X(EtiquetteCours) X(Filiere) \
  X(Groupe) X(InformationBase) X(JourFerie) X(Lieu) X(MEF) X(MotifDeSortie) X(Niveau) X(Periode)              \
  X(Provenance) X(RelationAgentDiscipline) X(RelationClasseMEF) X(RelationCoursEtiquette)                     \
  X(RelationCoursSubstitut) X(RelationGroupeClasse) X(RelationNiveauPeriode) X(RelationPeriodeClasse)         \
  X(Sequence) X(SequenceGrille) X(TableFichiersExternes)
#define GRD_SVC_DECLARER_TABLE(E) class TNet##E;
GRD_TABLES_SERVICES_CONSTRUITES(GRD_SVC_DECLARER_TABLE)
#undef GRD_SVC_DECLARER_TABLE

// The adapter through which the communication layer's serialisers reach a
// program base's tables.
class TBaseMoteurNetBase : public IBaseMoteur {
 public:
  explicit TBaseMoteurNetBase(TNetBase* LBase) : Base(LBase) {}
  ITableMoteur* TableParNom(std::string_view Nom) override;
  TNetBase* GetBase() const { return Base; }

 private:
  TNetBase* Base = nullptr;  // weak: the base owns the services
};

class TServicesGrd : public TServicesBaseTransactionnel {
  GRD_CLASSE(TServicesGrd, TServicesBaseTransactionnel)
 public:
  // Base: the base the service serves (and whose tables its serialisers
  // convert against).
  TServicesGrd(TListeProxiesServicesInvocables* LRegistre, TNetBase* LBase);

  // The base as a program base; the invalid-cast error otherwise.
  TGrdCustomNetBase& BaseGrd() const;
  TNetBase* GetNetBase() const { return NetBase; }

  // ---- Parameter sections
  TParametresConfiguration& ParametresConfiguration() const;
  TParametresAbsence& ParametresAbsence() const;
  TParametresBrevet& ParametresBrevet() const;
  TParametresTmx& ParametresTmx() const;
  TParametresExport& ParametresExport() const;
  TParametresNotation& ParametresNotation() const;
  TParametresImpression& ParametresImpression() const;
  TParametresPropriete& ParametresPropriete() const;
  TParametresTemps& ParametresTemps() const;
  TParametresIdentite& ParametresIdentite() const;
  TParametresInfosEtablissement& ParametresInfosEtablissement() const;
  TParametresLibelleHeure& ParametresLibelleHeure() const;

  // ---- Entity tables
  // The entities, in the accessors' order.
  static std::span<const std::string_view> EntitesTables();
  // The table TNet + Entite of the base; the invalid-cast error for an
  // entity the list does not hold or a table the base keeps as a raw
  // placeholder.
  TCustomNetTable& NetTableDe(std::string_view Entite) const;
#define GRD_SVC_ACCESSEUR_TABLE(E) TNet##E& Net##E() const;
  GRD_TABLES_SERVICES_CONSTRUITES(GRD_SVC_ACCESSEUR_TABLE)
#undef GRD_SVC_ACCESSEUR_TABLE

  // ---- Articles of the base's tables (each raises the result it meets)
  using TServicesBaseTransactionnel::CreerArticle;
  using TServicesBaseTransactionnel::LireArticle;
  using TServicesBaseTransactionnel::ModifierArticle;
  using TServicesBaseTransactionnel::SupprimerArticle;
  using TServicesBaseTransactionnel::VerifierArticle;
  // Reads article Numero of Table into Article (a record of the table's
  // type); no such article (0 included, whatever the options): the
  // missing-article result; with OAA_RefuserArticleParDefaut and a built-in
  // article: the default-article result.
  void LireArticle(TNetXi& Table, Cardinal Numero, TypeOptionsAccesArticle Options, void* Article);
  // 0 with OAA_AccepterNumeroVide is no article and passes; otherwise as
  // LireArticle, without reading.
  void VerifierArticle(TNetXi& Table, Cardinal Numero, TypeOptionsAccesArticle Options);
  // The same for the article a designator names, in the table of its kind
  // in this service's base; a kind without table has no article but
  // number 0 (accepted with OAA_AccepterNumeroVide).
  void VerifierArticle(const TNumeroEtGenreSerialisable& Designateur, TypeOptionsAccesArticle Options);
  // The table's own changes; a refusal is raised. The table turns each
  // change it accepts into its modification command (journalled with the
  // open transaction or at once, the base marked modified).
  void CreerArticle(TNetXi& Table, void* Article, Cardinal& Numero);
  void ModifierArticle(TNetXi& Table, Cardinal Numero, const void* Article);
  void SupprimerArticle(TNetXi& Table, Cardinal Numero);

  // ---- Operations over an array of articles
  // Runs Element on each number of Numeros in order, straight on the
  // implementation (no proxy, no serialiser), and files each outcome in
  // Resultat (a new TResultatBase...TableauPartielle, owned from here on),
  // whose table becomes Table: a raised result or an error result adds the
  // number to the failures (and, with OOT_AnnulerSiErreur, raises the array
  // result at once), a cancellation to the cancellations, anything else
  // counts as done, a non-nil result staying a sub-result. Any other
  // exception leaves through. The array result is answered with
  // OOT_ContinuerSiErreurRetourSucces or when it holds a sub-result; nil
  // otherwise (an empty array too, unless the option asks for the result).
  IPtr<IResultat> OperationTableau(TResultatOperationTableau* Resultat, TNetXi& Table,
                                   const std::vector<Cardinal>& Numeros, TypeOptionOperationTableau Option,
                                   const std::function<IPtr<IResultat>(Cardinal)>& Element);

  // ---- Progress of an operation over an array
  // Gives no progress object: services show no window of their own.
  static void DebuterProgression(IPtr<IProgression>& Progression);
  // Nothing without a progress object. At index 0 the window is shown and
  // its maximum set to Nombre, before the value; then the value is set to
  // Indice and advanced by one step.
  static void AvancerProgression(IProgression* Progression, Integer Indice, Integer Nombre);
  // Nothing without a progress object; otherwise the window is hidden and
  // the object released.
  static void TerminerProgression(IPtr<IProgression>& Progression);

 private:
  TNetBase* NetBase = nullptr;  // weak
  TBaseMoteurNetBase Moteur;
};

}  // namespace grd
