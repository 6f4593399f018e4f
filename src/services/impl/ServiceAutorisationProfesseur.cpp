#include "services/impl/ServiceAutorisationProfesseur.h"

#include "engine/PorteurArticle.h"
#include "net/AppelsGeneres.h"
#include "platform/Exceptions.h"
#include "values/ResultatsMessageFixe.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Professeur.h"
#include "users/AutorisationProfesseur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceAutorisationProfesseur)

namespace {
namespace service_autorisation_professeur_detail {

TPublicationNouveauProfilProfesseur& Publication() {
  static auto* P = new TPublicationNouveauProfilProfesseur;
  return *P;
}

// A model of another table would be read with the wrong layout: refused.
const TypeAutorisationProfesseur& Modele(TObjetNetArticle* M) {
  if (!M || !M->Article() || M->GetNomTable() != "AUTORISATIONPROFESSEUR") ErreurTranstypage();
  return *static_cast<const TypeAutorisationProfesseur*>(M->Article());
}

}  // namespace service_autorisation_professeur_detail
}  // namespace

void DefinirPublicationNouveauProfilProfesseur(TPublicationNouveauProfilProfesseur P) {
  service_autorisation_professeur_detail::Publication() = std::move(P);
}

void EnregistrerCrochetsServiceAutorisationProfesseur() {
  EnregistrerCrochet("PublicationNouveauProfilProfesseur", "web (publication de l'espace professeurs)",
                     [] { return static_cast<bool>(service_autorisation_professeur_detail::Publication()); });
}

void TServiceAutorisationProfesseur::DeclarerProxy() {
  DeclarerProxyDepuisDescription(DescriptionDe<IServiceAutorisationProfesseur>(), GetBase(), MasqueServicesMetier);
}

IPtr<IResultat> TServiceAutorisationProfesseur::CreerSurModele(TObjetNetArticle* AAutorisationProfesseur,
                                                               Cardinal& ANumeroCree) {
  using namespace service_autorisation_professeur_detail;
  TypeAutorisationProfesseur Article = Modele(AAutorisationProfesseur);
  auto& Table = dynamic_cast<TNetXi&>(NetTableDe("AutorisationProfesseur"));
  CreerArticle(Table, &Article, ANumeroCree);
  if (Publication() && GetNetBase()) Publication()(*GetNetBase(), ANumeroCree);
  return nullptr;
}

IPtr<IResultat> TServiceAutorisationProfesseur::Modifier(Cardinal ANumeroAutorisationProfesseur,
                                                         TObjetNetArticle* AAutorisationProfesseur) {
  auto& Table = dynamic_cast<TNetXi&>(NetTableDe("AutorisationProfesseur"));
  TypeAutorisationProfesseur Stocke;
  LireArticle(Table, ANumeroAutorisationProfesseur, 0, &Stocke);
  TypeAutorisationProfesseur Article = service_autorisation_professeur_detail::Modele(AAutorisationProfesseur);
  Article.Ident = Stocke.Ident;
  ModifierArticle(Table, ANumeroAutorisationProfesseur, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceAutorisationProfesseur::ModifierLibelle(Cardinal ANumeroAutorisationProfesseur,
                                                                const std::string& ALibelle) {
  auto& Table = dynamic_cast<TNetXi&>(NetTableDe("AutorisationProfesseur"));
  TypeAutorisationProfesseur Article;
  LireArticle(Table, ANumeroAutorisationProfesseur, OAA_RefuserArticleParDefaut, &Article);
  Article.Nom.SetValeur(ALibelle);
  ModifierArticle(Table, ANumeroAutorisationProfesseur, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceAutorisationProfesseur::Supprimer(Cardinal ANumeroAutorisationProfesseur) {
  auto& Table = dynamic_cast<TNetXi&>(NetTableDe("AutorisationProfesseur"));
  VerifierArticle(Table, ANumeroAutorisationProfesseur, OAA_RefuserArticleParDefaut);
  // Its teachers move to profile 1, in the teacher table's order.
  auto& Professeurs = dynamic_cast<TNetXi&>(NetTableDe("Professeur"));
  std::vector<Cardinal> Membres;
  TNetProfesseur::Parcourir([&] {
    if (TNetProfesseur::Courant()->NumeroAutorisation == ANumeroAutorisationProfesseur)
      Membres.push_back(XiNumeroCourant(TNetProfesseur::Courant()));
    return false;
  });
  for (Cardinal P : Membres) {
    TypeProfesseur Prof;
    LireArticle(Professeurs, P, 0, &Prof);
    Prof.NumeroAutorisation = 1;
    ModifierArticle(Professeurs, P, &Prof);
  }
  SupprimerArticle(Table, ANumeroAutorisationProfesseur);
  return nullptr;
}

IPtr<IResultat> TServiceAutorisationProfesseur::SupprimerTableau(const std::vector<Cardinal>& ATableau,
                                                                 TypeOptionOperationTableau AOption) {
  auto& Table = dynamic_cast<TNetXi&>(NetTableDe("AutorisationProfesseur"));
  return OperationTableau(Creer<TResultatBaseSuppressionTableauPartielle>(false, nullptr, true), Table, ATableau, AOption,
                          [this](Cardinal N) { return Supprimer(N); });
}

}  // namespace grd
