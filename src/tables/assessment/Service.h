// The teaching services (SERVICE, file ".SER"): a subject taught by a
// teacher to a class or to a group, with the display settings of its line
// on report cards and transcripts. A sub-service (EstService 0) carries the
// same teaching for a sub-subject (its subject is then a SOUSMATIERE) or
// for one co-teacher's share; it names its parent service by Ident.
//
// Stored record from 11.0.0 on: 68 bytes, packed. Older bases hold aligned
// records (72 bytes from 9.0.0, 68 bytes before, with a co-teaching count);
// the teacher-side product's files (76 and 68 bytes) also hold the visible
// flag and, in byte 5, a mark of an article deleted on the teacher's side,
// which the reader notes and the merge of the file applies. Visible lives
// in memory only: 1 for every article read and every new one.
//
// Keys: 1 Ident; 2 attachment, EstService descending, parent, Ident; 3
// (unique) EstService, subject, class, group, teacher; 4 teacher; 5 group,
// class; 6 class, group; 7 parent, EstService.
//
// Changes received from the server or replayed from the journal add the
// Numeros of the services they touch to the list of changed services
// (ServicesModifies), which the shell clears when a request starts and
// reads when it ends; they publish nothing to the table's subscribers.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeService {
  Cardinal Ident = 0;
  Byte EstService = 0;
  Byte AfficherSurMatiere = 0;
  Byte AfficherSousMatiere = 0;
  Byte AfficherMoyenneSousMatiere = 0;
  Byte AfficherProfResponsable = 0;
  Byte AfficherProfSousMatiere = 0;
  Byte AfficherToutProfSurLigneResponsable = 0;
  Byte AfficherMatiereProfSurMemeLigne = 0;
  Byte AfficherMatiereSousService = 0;
  Byte AvecMoyenneMatiere = 0;
  Byte AfficherMoyenneRegroupement = 0;
  Byte AppreciationParSousService = 0;
  Byte Facultatif = 0;
  Byte Visible = 0;  // memory only
  Byte EstPersonnalise = 0;
  Cardinal IdentServicePere = 0;          // an Ident in SERVICE, not a Numero
  Cardinal IdentServiceRattachement = 0;  // an Ident in SERVICE, 0 = none
  Cardinal NumeroSurMatiere = 0;
  Cardinal NumeroMatiere = 0;  // MATIERE for a service, SOUSMATIERE for a sub-service
  Cardinal NumeroProfesseur = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroGroupe = 0;
  Cardinal NumeroRelationMatiereMEF = 0;
  Cardinal OrdreRegroupement = 0;
  Cardinal OrdreDansRegroupement = 0;
  Integer OrdreDansReleve = 0;  // -1: not set
  Cardinal VolumeHoraire = 0;
  Byte EstEnCoEnseignement = 0;
  Byte VisibleDansReleve = 0;
};

inline constexpr Integer TailleServiceStockee = 68;

// The registered names of the tables a service refers to.
inline constexpr const char* NomTableService = "SERVICE";
inline constexpr const char* NomTableMatiere = "MATIERE";
inline constexpr const char* NomTableSousMatiere = "SOUSMATIERE";
inline constexpr const char* NomTableSurMatiere = "SURMATIERE";
inline constexpr const char* NomTableRelationMatiereMEF = "RELATIONMATIEREMEF";

class TNetService;
using TBaseNetService = TNetTableEntite<TNetService, TypeService>;

class TNetService : public TBaseNetService {
  GRD_CLASSE_EN_LIGNE(TNetService, TBaseNetService)
 public:
  using TBaseNetService::TBaseNetService;
  static const TDeclarationTable& Declaration();

  // The declared checks, then those of the services' shapes
  // (VerificationsServices.h).
  void Initialiser() override;

  // The declared fields (references through their tables; while a base is
  // filled from another one the parent of a sub-service and the attachment
  // are translated on this table), then Visible 1 (the teacher-side
  // readers keep the stored one). The class is required when the group
  // Ident is 0 and the group when the class Ident is 0: both 0 give an
  // error for each. A deletion converts nothing.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The declared fields, the class or the group required as when read.
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                          Byte Contexte) override;
  // Before a replayed change or deletion: its Numero into the changed
  // services, and for a deleted sub-service its parent's; after a creation
  // or a change: its Numero, and for a created sub-service its parent's.
  // Nothing is published to the subscribers.
  void AvantCommande(TypeGenreModif GenreModif, Cardinal Numero) override;
  void ApresCommande(TypeGenreModif GenreModif, Cardinal Numero) override;

  // One difference per field, in the record's order; the references
  // compared by the Idents they name in their own base.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The service of this base with the same key-3 values once the subject,
  // the class or group and the teacher of the other base are mapped here
  // by meaning; -1 when the teacher has no equivalent or none matches.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // The service of this table's base described: Ident, teacher, subject
  // or sub-subject, class or group.
  std::string ErreurArticleIntrouvableDe(const void* Article) override;

  // Merge of a teacher-side file. The local equivalent of the article
  // deleted there is deleted through the services; without one, a report
  // "Article à supprimer non trouvé. Table SERVICE, article dans carnelis
  // [...]" with its five key-3 values.
  void SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) override;
  // The teacher-side service, its references translated: the local service
  // with the same key-3 values takes its settings when the owner teaches
  // it and it is not a part of a group service (it has no class or no
  // group); else, when the owner teaches it in the
  // file and it is not part of a group service, a service or a sub-service
  // is created. The translation (SERVICE, Numero there, Numero here) is
  // recorded for the tables merged after.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetServiceAvant11_0_0, TNetService);

// The base's reader before 9.0.0: OrdreDansReleve -1, VisibleDansReleve 1
// and co-teaching when the stored count is above 0.
class TNetServiceAvant9_0_0 : public TNetService {
  GRD_CLASSE_EN_LIGNE(TNetServiceAvant9_0_0, TNetService)
 public:
  using TNetService::TNetService;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// The teacher-side readers: an article whose byte 5 is not 0 is noted (in
// a teacher-side base) as deleted on the teacher's side.
class TNetServiceCarnelisAvant11_0_0 : public TNetService {
  GRD_CLASSE_EN_LIGNE(TNetServiceCarnelisAvant11_0_0, TNetService)
 public:
  using TNetService::TNetService;
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};

// Before 9.0.0 the co-teaching comes from the stored count; OrdreDansReleve
// and VisibleDansReleve stay 0.
class TNetServiceCarnelisAvant9_0_0 : public TNetServiceCarnelisAvant11_0_0 {
  GRD_CLASSE_EN_LIGNE(TNetServiceCarnelisAvant9_0_0, TNetServiceCarnelisAvant11_0_0)
 public:
  using TNetServiceCarnelisAvant11_0_0::TNetServiceCarnelisAvant11_0_0;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// The class functions of the services (on the current base unless a base
// index is given; none moves the service cursor).
class TService : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeService& Article) { return TNetService::Lire(Numero, Article); }
  static bool LireArticle(Cardinal Numero, TypeService& Article) { return Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeService& Article) {
    return TNetService::LireDansBase(Base, Numero, Article);
  }
  static bool ArticleExiste(Cardinal Numero) { return TNetService::Existe(Numero); }
  // An article with exactly these five key-3 values exists.
  static bool Existe(bool EstService, Cardinal NumeroMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                     Cardinal NumeroProfesseur);
  // The Numero of the article whose key-3 values are Article's; 0 if none.
  static Cardinal ChercherDansBase(Integer Base, const TypeService& Article);
  static Cardinal Chercher(const TypeService& Article);
  // The sub-service of exactly these values: True and its Numero, else
  // False and 0.
  static bool ChercherSousService(Cardinal NumeroSousMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                                  Cardinal NumeroProfesseur, Cardinal& Numero);
  static Cardinal NumeroDIdent(Cardinal Ident);
  static Cardinal NumeroDIdentDansBase(Integer Base, Cardinal Ident);
  // The parent (the article whose Ident is IdentServicePere); 0 when the
  // article or its parent is absent.
  static Cardinal NumeroServicePere(Cardinal Numero);
  static bool LireServicePere(Cardinal Numero, TypeService& Article);
  static bool LireArticleServicePere(Cardinal Numero, TypeService& Article) { return LireServicePere(Numero, Article); }
  // The subject of a service, of its parent for a sub-service.
  static Cardinal NumeroMatiereService(Cardinal Numero);
  // The co-teaching of a service, of its parent for a sub-service.
  static bool EstEnCoEnseignement(Cardinal Numero);
  static bool EstEnCoEnseignementService(Cardinal Numero) { return EstEnCoEnseignement(Numero); }
  static bool EstCoEnseignePar(Cardinal Numero, Cardinal NumeroProfesseur);
  static bool EstService(Cardinal Numero);
  // A part of a group service: both a class and a group.
  static bool EstServicePartie(Cardinal Numero);
  static bool EstSansGroupe(Cardinal Numero);
  static bool EstSansClasse(Cardinal Numero);
  // The service, among those the assignment is given to (in the order of
  // its relations), whose class is the student's class on the assignment's
  // date: True and its Numero and record; False when the student had no
  // class that day or none matches.
  static bool ServiceDevoirDansClasseEleve(Cardinal NumeroEleve, Cardinal NumeroDevoir, Cardinal& NumeroService,
                                           TypeService& Article);
  // A service whose subject is a first or second modern language (its
  // meta-subject "LV1" or "LV2"); a sub-service answers False.
  static bool EstLangueVivanteLV1OuLV2(const TypeService& Article);
  // The label of the service's subject (of its sub-subject for a
  // sub-service); of the parent's subject for a sub-service; of the
  // sub-subject of a sub-service (empty for a service). Empty when the
  // article is absent.
  static std::string LibelleMatiere(Cardinal Numero);
  static std::string LibelleMatiereDuService(Cardinal Numero);
  static std::string LibelleSousMatiere(Cardinal Numero);
  // LibelleMatiere, then, unless teacher 1 is connected, the separator and
  // the teachers in Numero order (the responsible one among them) joined by
  // "/"; empty when the article is absent. Built on the hierarchy's walks.
  static std::string LibelleCompletAvecProfesseurs(Cardinal Numero, const std::string& Separateur);
};

// For a service with a class: the current student belongs to NumeroClasse
// (the service's class when 0) over the dates and, when the service also
// has a group, to that group; for a group service without class, the same
// holds for one of its parts (the services of a class that name it as
// their parent). The service cursor is not moved.
bool EleveCourantDansService(Cardinal NumeroService, Cardinal NumeroClasse, double DateDebut, double DateFin);
// The students of the current service over the dates (those of its group
// when it has one, else of its class), each made current in turn until
// Rappel() answers True (the student cursor restored); the last answer.
bool ParcourirElevesServiceCourant(const std::function<bool()>& Rappel, double DateDebut, double DateFin);

// The default record of every new service: cleared, then EstService,
// AfficherProfResponsable, Visible and VisibleDansReleve 1, OrdreDansReleve
// -1, and eight display flags from the current base's default layout of
// services (its configuration section).
void InitialiserArticleService(TypeService& Article);

bool EstEnCoEnseignementServiceCourant();

void SauverPointeurService();
void RestaurerPointeurService();

// The Numeros of the services changed by the request in progress, sorted
// and without duplicates.
const std::vector<Cardinal>& ServicesModifies();
void ViderServicesModifies();

// The changes of services through the business service of the teaching
// services (IServiceService): True on success, False otherwise, never
// raises; a created service or sub-service is made current. Start-up sets
// them to the client wrappers; until then (tests) they change the table of
// the current base in this process through the engine's article gateway,
// where a new whole service names itself as its parent and a sub-service
// takes its parent's class, group and the parent's Ident.
struct TOperationsServices {
  std::function<bool(const TypeService& Article, const std::vector<Cardinal>& CoEnseignants)> Creer;
  std::function<bool(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal Coefficient, bool DeplacerDevoirs,
                     bool SurNouveauSousService, Cardinal NumeroProfesseur)>
      CreerSousService;
  std::function<bool(Cardinal Numero, const TypeService& Article)> Modifier;
  std::function<bool(Cardinal Numero)> Supprimer;
  // The current service attached to that service (0: no attachment).
  std::function<bool(Cardinal NumeroServiceRattachement)> AffecterRattachementCourant;
};
void DefinirOperationsServices(TOperationsServices Operations);

bool CreerService(const TypeService& Article, const std::vector<Cardinal>& CoEnseignants = {});
bool CreerSousService(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal Coefficient, bool DeplacerDevoirs,
                      bool SurNouveauSousService, Cardinal NumeroProfesseur);
bool ModifierService(Cardinal Numero, const TypeService& Article);
bool ModifierServiceCourant(const TypeService& Article);
bool SupprimerService(Cardinal Numero);
bool SupprimerServiceCourant();
bool AffecterRattachementService(Cardinal NumeroServiceRattachement);

// The teacher-side file being merged: the index of its base and the Ident
// of its owner there; set by the merge while it runs. Until then (index
// -1) no owner is known and nothing is imported.
struct TFichierProfesseurFusionne {
  Integer IndexBase = -1;
  Cardinal IdentProprietaire = 0;
};
using TFournisseurFichierProfesseur = std::function<TFichierProfesseurFusionne()>;
void DefinirFichierProfesseurFusionne(TFournisseurFichierProfesseur Fournisseur);
// The file being merged (index -1 when none).
TFichierProfesseurFusionne FichierProfesseurFusionne();

// What the services use of the subject tables: the long label of a
// subject (its label when the long label is empty) and the label of a
// sub-subject, in the base of that index; until set, empty texts.
struct TPortsServices {
  std::function<std::string(Integer Base, Cardinal NumeroMatiere)> LibelleMatiere;
  std::function<std::string(Integer Base, Cardinal NumeroSousMatiere)> LibelleSousMatiere;
};
TPortsServices& PortsServices();
void DefinirPortsServices(TPortsServices Ports);

// Registers the table with the program (start-up) and its hooks.
void InitialiserTablesServices();

}  // namespace grd
