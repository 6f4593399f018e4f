#include "services/impl/ServiceJourFerie.h"

#include "engine/PorteurArticle.h"
#include "net/AppelsGeneres.h"
#include "platform/Exceptions.h"
#include "tables/structure/JourFerie.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceJourFerie)

namespace {

// The model's record. A model of another table would be read with the
// wrong layout: refused.
const TypeJourFerie& ModeleJourFerie(TObjetNetArticle* Modele) {
  if (!Modele || !Modele->Article() || Modele->GetNomTable() != "JOURFERIE") ErreurTranstypage();
  return *static_cast<const TypeJourFerie*>(Modele->Article());
}

}  // namespace

void TServiceJourFerie::DeclarerProxy() {
  DeclarerProxyDepuisDescription(DescriptionDe<IServiceJourFerie>(), GetBase(), MasqueServicesMetier);
}

IPtr<IResultat> TServiceJourFerie::CreerSurModele(TObjetNetArticle* AJourFerie, Cardinal& ANumeroCree) {
  TypeJourFerie Article = ModeleJourFerie(AJourFerie);
  CreerArticle(NetJourFerie(), &Article, ANumeroCree);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::Creer(TDateTime ADateDebut, TDateTime ADateFin, Cardinal& ANumeroCree) {
  TypeJourFerie Article;
  InitialiserJourFerie(Article);
  Article.DateDebut = ADateDebut;
  Article.DateFin = ADateFin;
  CreerArticle(NetJourFerie(), &Article, ANumeroCree);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::Modifier(Cardinal ANumeroJourFerie, TObjetNetArticle* AJourFerie) {
  TypeJourFerie Stocke;
  LireArticle(NetJourFerie(), ANumeroJourFerie, OAA_RefuserArticleParDefaut, &Stocke);
  TypeJourFerie Article = ModeleJourFerie(AJourFerie);
  Article.Ident = Stocke.Ident;
  ModifierArticle(NetJourFerie(), ANumeroJourFerie, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::ModifierDateDebut(Cardinal ANumeroJourFerie, TDateTime ADateDebut) {
  TypeJourFerie Article;
  LireArticle(NetJourFerie(), ANumeroJourFerie, OAA_RefuserArticleParDefaut, &Article);
  Article.DateDebut = ADateDebut;
  ModifierArticle(NetJourFerie(), ANumeroJourFerie, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::ModifierDateFin(Cardinal ANumeroJourFerie, TDateTime ADateFin) {
  TypeJourFerie Article;
  LireArticle(NetJourFerie(), ANumeroJourFerie, OAA_RefuserArticleParDefaut, &Article);
  Article.DateFin = ADateFin;
  ModifierArticle(NetJourFerie(), ANumeroJourFerie, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::ModifierLibelle(Cardinal ANumeroJourFerie, const std::string& ALibelle) {
  TypeJourFerie Article;
  LireArticle(NetJourFerie(), ANumeroJourFerie, OAA_RefuserArticleParDefaut, &Article);
  Article.Libelle.SetValeur(ALibelle);
  ModifierArticle(NetJourFerie(), ANumeroJourFerie, &Article);
  return nullptr;
}

IPtr<IResultat> TServiceJourFerie::Supprimer(Cardinal ANumeroJourFerie) {
  VerifierArticle(NetJourFerie(), ANumeroJourFerie, 0);
  SupprimerArticle(NetJourFerie(), ANumeroJourFerie);
  return nullptr;
}

}  // namespace grd
