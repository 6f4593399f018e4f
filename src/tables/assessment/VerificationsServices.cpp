#include "tables/assessment/VerificationsServices.h"

#include <algorithm>

#include "engine/VerificationArticles.h"
#include "tables/assessment/ChangementsServices.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/OperationsClasses.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace verifications_services_detail {

using XS = grd::Xi<TypeService>;

Cardinal NumeroCourant() {
  XS X = TNetService::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

bool Courant(TypeService& S) { return TService::Lire(NumeroCourant(), S); }

// A read of table T that answers False when the table is not open in the
// base (a stand-in) instead of raising.
template <class T, class R>
bool LireSiOuverte(Cardinal Numero, R& Article) {
  return Numero != 0 && T::Courant() && T::Lire(Numero, Article);
}

bool IdentServiceExiste(Cardinal Ident) { return Ident != 0 && TService::NumeroDIdent(Ident) != 0; }

IPtr<IResultat> Ligne(const std::string& Texte) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Texte)));
}

// Deletes the current service; the line reporting it. The article needs no
// further checker, deleted or not.
IPtr<IResultat> SupprimerServiceVerifie(TOptionsVerificationArticle* Options) {
  const std::string Description = DescriptionServiceCourant();
  SupprimerServiceCourant();
  if (Options) Options->Fait = true;
  return Ligne("Suppression du Service " + Description);
}

std::string NomProfesseur(Cardinal Numero) {
  TypeProfesseur P;
  if (!LireSiOuverte<TNetProfesseur>(Numero, P)) return {};
  return P.Nom.GetValeur() + " " + P.Prenom.GetValeur();
}

// The classes of the group over the school year that have no part of the
// group article.
std::vector<Cardinal> PartiesManquantes(const TypeService& S) {
  std::vector<Cardinal> Manquantes;
  if (S.NumeroGroupe == 0 || S.NumeroClasse != 0) return Manquantes;
  const double Premiere = TTempsGRD::PremiereDate(IndexBaseCourante());
  for (Cardinal Classe : ClassesDuGroupe(S.NumeroGroupe, Premiere, Premiere + 364))
    if (!TService::Existe(S.EstService != 0, S.NumeroMatiere, Classe, S.NumeroGroupe, S.NumeroProfesseur))
      Manquantes.push_back(Classe);
  return Manquantes;
}

// The parent's shape, by the kind of the article.
class TVerificateurServicePereDeService : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurServicePereDeService, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    TypeService S;
    if (!Courant(S)) return nullptr;
    const Cardinal Numero = NumeroCourant();
    const bool Entier = !(S.NumeroClasse != 0 && S.NumeroGroupe != 0);
    TypeService P;
    const bool PereLu = TService::LireServicePere(Numero, P);
    std::string Texte;
    if (S.EstService && Entier) {
      if (S.Ident != S.IdentServicePere)
        Texte = "Vérification : Erreur d'autoréférencemen service père pour un service classe / groupe entier(e) ";
    } else if (S.EstService) {
      if (PereLu && !(P.EstService && P.NumeroGroupe == S.NumeroGroupe &&
                      P.NumeroProfesseur == S.NumeroProfesseur && P.NumeroClasse == 0))
        Texte = "Vérification : Erreur de référencement service père du service partie ";
    } else if (PereLu) {
      const bool Bon = Entier ? P.EstService && P.NumeroClasse == S.NumeroClasse && P.NumeroGroupe == S.NumeroGroupe
                              : !P.EstService && P.NumeroGroupe == S.NumeroGroupe &&
                                    P.NumeroProfesseur == S.NumeroProfesseur && P.NumeroClasse == 0;
      if (!Bon)
        Texte = "Vérification : Erreur de référencement service père du sous-service en classe / groupe entier(e) ";
    }
    if (!Texte.empty()) return CreerErreur(Texte + LibelleServiceCourant());
    if (!IdentServiceExiste(S.IdentServicePere))
      return CreerErreur("Vérification : Perte référence service père du service " + DescriptionServiceCourant());
    return nullptr;
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override { return SupprimerServiceVerifie(Options); }
};

// A class or a group.
class TVerificateurRessourceDeService : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurRessourceDeService, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    TypeService S;
    if (!Courant(S)) return nullptr;
    if ((S.NumeroClasse && ClasseExiste(S.NumeroClasse)) || (S.NumeroGroupe && GroupeExiste(S.NumeroGroupe)))
      return nullptr;
    return CreerErreur("Vérification : Perte référence Classe et Groupe pour le service " + LibelleServiceCourant());
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override { return SupprimerServiceVerifie(Options); }
};

// The attached service exists.
class TVerificateurRattachementDeService : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurRattachementDeService, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    TypeService S;
    if (!Courant(S) || S.IdentServiceRattachement == 0 || IdentServiceExiste(S.IdentServiceRattachement))
      return nullptr;
    return CreerErreur("Vérification : Perte référence rattachement pour le service " + LibelleServiceCourant());
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override {
    AffecterRattachementService(0);
    if (Options) Options->Continuer = false;
    return Ligne("Suppression du rattachement pour le service " + LibelleServiceCourant());
  }
};

// A group article has its part for each class of its group.
class TVerificateurServicesPartiesDeServiceEnGroupe : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurServicesPartiesDeServiceEnGroupe, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    TypeService S;
    if (!Courant(S) || PartiesManquantes(S).empty()) return nullptr;
    return CreerErreur("Service partie manquant pour le service " + LibelleServiceCourant());
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override {
    TypeService S;
    const Cardinal Numero = NumeroCourant();
    if (Courant(S)) {
      TNetService::TCurseurGarde Garde;
      for (Cardinal Classe : PartiesManquantes(S)) CreerPartieServiceClasse(Numero, Classe);
    }
    if (Options) Options->Continuer = false;
    return Ligne("Création des services parties manquants pour le service " + LibelleServiceCourant());
  }
};

// A co-taught service has a sub-service of its own teacher and more than
// one teacher.
class TVerificateurCoEnseignementDeService : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurCoEnseignementDeService, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    TypeService S;
    SousServiceManquant = MultiEnseignant = false;
    Professeurs.clear();
    if (!Courant(S) || !S.EstService || !S.EstEnCoEnseignement) return nullptr;
    AnalyserCoEnseignement(NumeroCourant(), SousServiceManquant, MultiEnseignant, Professeurs);
    const std::string Debut = "Vérification : service en coenseignement incohérent " + LibelleServiceCourant();
    if (!MultiEnseignant) return CreerErreur(Debut + " > Service Mono-enseignant");
    if (SousServiceManquant)
      return CreerErreur(Debut + " > Sous-service manquant pour le professeur " + NomProfesseur(S.NumeroProfesseur));
    return nullptr;
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override {
    TypeService S;
    const Cardinal Numero = NumeroCourant();
    if (Courant(S)) {
      TNetService::TCurseurGarde Garde;
      if (SousServiceManquant)
        CreerSousService(Numero, NumeroSousMatiereDeMatiere(S.NumeroMatiere), 256, false, false, S.NumeroProfesseur);
      if (!MultiEnseignant) {
        const Cardinal Responsable =
            SousServiceManquant && !Professeurs.empty() ? Professeurs.front() : S.NumeroProfesseur;
        ModifierCoEnseignementServiceEtParties(Numero, Responsable, false);
      }
    }
    if (Options) Options->Continuer = false;
    return Ligne("Correction du service en co-enseignement " + LibelleServiceCourant());
  }

 private:
  bool SousServiceManquant = false;
  bool MultiEnseignant = false;
  std::vector<Cardinal> Professeurs;
};

// The level of a class's service and the meta-subject of its subject are
// related.
class TVerificateurExistenceRelationNiveauMetaMatiereDeService : public TVerificationArticleCorrectionModification {
  GRD_CLASSE_EN_LIGNE(TVerificateurExistenceRelationNiveauMetaMatiereDeService,
                      TVerificationArticleCorrectionModification)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    Cardinal Niveau = 0, MetaMatiere = 0;
    if (!Valeurs(Niveau, MetaMatiere)) return nullptr;
    const auto& Existe = PortsChangementsServices().ExisteRelationNiveauMetaMatiere;
    if (!Existe || Existe(Niveau, MetaMatiere)) return nullptr;
    return CreerErreur("RelationNiveauMetamatière manquante");
  }
  // The relation is created; the record goes back unchanged.
  void CorrigerArticle(void*) override {
    Cardinal Niveau = 0, MetaMatiere = 0;
    const auto& Creer = PortsChangementsServices().CreerRelationNiveauMetaMatiere;
    if (Valeurs(Niveau, MetaMatiere) && Creer) Creer(Niveau, MetaMatiere);
  }

 private:
  static bool Valeurs(Cardinal& Niveau, Cardinal& MetaMatiere) {
    TypeService S;
    TypeClasse C;
    TypeMatiere M;
    if (!Courant(S) || !S.EstService || !LireSiOuverte<TNetClasse>(S.NumeroClasse, C)) return false;
    Niveau = C.NumeroNiveau;
    MetaMatiere = LireSiOuverte<TNetMatiere>(S.NumeroMatiere, M) ? M.NumeroMetaMatiere : 0;
    return true;
  }
};

}  // namespace verifications_services_detail
}  // namespace

void AjouterVerificationsServices(TNetService& Table) {
  using namespace verifications_services_detail;
  Table.AjouterVerification(grd::Creer<TVerificateurServicePereDeService>());
  Table.AjouterVerification(grd::Creer<TVerificateurRessourceDeService>());
  Table.AjouterVerification(grd::Creer<TVerificateurRattachementDeService>());
  Table.AjouterVerification(grd::Creer<TVerificateurServicesPartiesDeServiceEnGroupe>());
  Table.AjouterVerification(grd::Creer<TVerificateurCoEnseignementDeService>());
  Table.AjouterVerification(grd::Creer<TVerificateurExistenceRelationNiveauMetaMatiereDeService>());
}

std::string DescriptionServiceCourant() {
  using namespace verifications_services_detail;
  TypeService S;
  if (!Courant(S)) return {};
  TNetService::TCurseurGarde GardeService;
  const Cardinal Numero = NumeroCourant();
  std::string Texte = "ID" + std::to_string(S.Ident) + "-S" + std::to_string(S.EstService);
  TypeMatiere M;
  if (S.EstService) {
    const bool Lu = LireSiOuverte<TNetMatiere>(S.NumeroMatiere, M);
    Texte += "-M" + std::to_string(Lu ? M.Ident : 0) + "(" + (Lu ? M.Libelle.GetValeur() : std::string()) + ")";
  } else {
    TypeSousMatiere SM;
    const bool Lu = LireSiOuverte<TNetSousMatiere>(S.NumeroMatiere, SM);
    const std::string Libelle = Lu ? SM.Libelle.GetValeur() : std::string();
    const bool MatiereLue = Lu && LireSiOuverte<TNetMatiere>(SM.NumeroMatiere, M);
    Texte += "-M" + std::to_string(Lu ? SM.Ident : 0) + "(" + Libelle + ")(" +
             std::to_string(MatiereLue ? M.Ident : 0) + ")";
  }
  TypeClasse C;
  const bool ClasseLue = LireSiOuverte<TNetClasse>(S.NumeroClasse, C);
  Texte += "-C" + std::to_string(ClasseLue ? C.Ident : 0) + "(" + (ClasseLue ? C.Nom.GetValeur() : std::string()) + ")";
  TypeGroupe G;
  const bool GroupeLu = LireSiOuverte<TNetGroupe>(S.NumeroGroupe, G);
  Texte += "-G" + std::to_string(GroupeLu ? G.Ident : 0) + "(" + (GroupeLu ? G.Nom.GetValeur() : std::string()) + ")";
  TypeProfesseur P;
  const bool ProfLu = LireSiOuverte<TNetProfesseur>(S.NumeroProfesseur, P);
  Texte += "-P" + std::to_string(ProfLu ? P.Ident : 0) + "(" + (ProfLu ? P.Nom.GetValeur() : std::string()) + ")";
  // A missing parent or attached service: Ident 0.
  TypeService Pere;
  Texte += "-(P" + std::to_string(TService::LireServicePere(Numero, Pere) ? Pere.Ident : 0);
  const bool Rattache = IdentServiceExiste(S.IdentServiceRattachement);
  Texte += "-R" + std::to_string(Rattache ? S.IdentServiceRattachement : 0) + ")";
  return Texte;
}

void AnalyserCoEnseignement(Cardinal NumeroService, bool& SousServiceManquant, bool& MultiEnseignant,
                            std::vector<Cardinal>& Professeurs) {
  SousServiceManquant = MultiEnseignant = false;
  Professeurs.clear();
  TypeService S;
  if (!TService::Lire(NumeroService, S)) return;
  TNetService::TCurseurGarde Garde;
  XiAllerANumero(TNetService::Courant(), NumeroService);
  Integer Nombre = 0;
  ParcourirSousServices([&] {
    ++Nombre;
    const Cardinal P = TNetService::Courant()->NumeroProfesseur;
    const auto Place = std::lower_bound(Professeurs.begin(), Professeurs.end(), P);
    if (Place == Professeurs.end() || *Place != P) Professeurs.insert(Place, P);
    return false;
  });
  MultiEnseignant = Nombre >= 2 && Professeurs.size() > 1;
  SousServiceManquant =
      !Professeurs.empty() && !std::binary_search(Professeurs.begin(), Professeurs.end(), S.NumeroProfesseur);
}

}  // namespace grd
