#include "client/EnregistrementBaseClientServeur.h"

#include "engine/RegistreBases.h"
#include "engine/programme/OutilsBase.h"
#include "framework/MetaInfo.h"
#include "net/Interlocuteurs.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOrdreDemanderEnregistrementBaseClientEtServeur)
GRD_DEFINIR_CLASSE(TCommandeEnregistrerBaseClientEtServeur)

namespace {
namespace enregistrement_cs_detail {
// The order's answer: a temporary error with the tools' message.
TResultat* ReponseOrdre(const IPtr<IResultat>& Resultat) {
  if (!Resultat) return nullptr;
  return Creer<TErreur>(Resultat->GetMessage());
}
}  // namespace enregistrement_cs_detail
}  // namespace

// ---- The request

TOrdreDemanderEnregistrementBaseClientEtServeur::TOrdreDemanderEnregistrementBaseClientEtServeur(
    const std::string& Dossier, TInterlocuteur* LInterlocuteur, bool AvecRelecture)
    : TRequeteReseau(LInterlocuteur), FDossier(DossierDuJour(Dossier, Maintenant())), FAvecRelecture(AvecRelecture) {}

void TOrdreDemanderEnregistrementBaseClientEtServeur::AfterConstruction() {
  TRequeteReseau::AfterConstruction();
  SetParametreString(1, FDossier);
  SetParametreBooleen(2, FAvecRelecture);
}

TResultat* TOrdreDemanderEnregistrementBaseClientEtServeur::Traiter() {
  // The folder may come from the other side: only its date is kept, under
  // this program's comparison folder.
  return enregistrement_cs_detail::ReponseOrdre(
      DemanderEnregistrementBaseClientEtServeur(DossierComparaisonRecu(GetDossier()), GetAvecRelecture()));
}

// ---- The command

TCommandeEnregistrerBaseClientEtServeur::TCommandeEnregistrerBaseClientEtServeur(const std::string& Dossier,
                                                                                 Integer IndexBase,
                                                                                 TInterlocuteur* LInterlocuteur,
                                                                                 const std::string& Genre)
    : TCommandeReseau(LInterlocuteur), FDossier(Dossier), FIndexBase(IndexBase), FGenre(Genre) {}

void TCommandeEnregistrerBaseClientEtServeur::AfterConstruction() {
  TCommandeReseau::AfterConstruction();
  SetParametreInteger(1, FIndexBase);
  SetParametreString(2, FDossier);
  SetParametreString(3, FGenre);
}

TResultat* TCommandeEnregistrerBaseClientEtServeur::Traiter() {
  const Integer Index = GetIndexBase();
  // An index named by the other side: only an existing base is saved, none
  // is made for it.
  if (Index < 0 || !BaseDIndexExiste(Index)) return Creer<TErreur>(Format("Pas de base d'index %d", {Index}));
  return enregistrement_cs_detail::ReponseOrdre(EnregistrerBasePourComparaisonRecue(GetDossier(), Index, GetGenre()));
}

// ---- Start-up

void InitialiserModuleEnregistrementBaseClientServeur() {
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    for (TClass c : {TOrdreDemanderEnregistrementBaseClientEtServeur::ClasseStatique(),
                     TCommandeEnregistrerBaseClientEtServeur::ClasseStatique()})
      static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
  }
  TAutorisationOrdresServeur::Autoriser(TCommandeEnregistrerBaseClientEtServeur::ClasseStatique());
  DefinirEnvoiEnregistrementBase([](const std::string& Dossier, Integer IndexBase, const std::string& Genre) {
    // To the other side, with the default interlocutor's behaviour.
    Possede<TCommandeEnregistrerBaseClientEtServeur> Commande(
        Creer<TCommandeEnregistrerBaseClientEtServeur>(Dossier, IndexBase, nullptr, Genre));
    Commande->Envoyer(nullptr, 0);
  });
  DefinirIdentifiantConnexionPoste([](Integer& Identifiant) {
    TInterlocuteurServeur* Serveur = InterlocuteurServeur();
    if (!Serveur || Serveur->GetIdConnexion() == 0) return false;
    Identifiant = static_cast<Integer>(Serveur->GetIdConnexion());
    return true;
  });
}

void FinaliserModuleEnregistrementBaseClientServeur() {
  DefinirEnvoiEnregistrementBase({});
  DefinirIdentifiantConnexionPoste({});
}

}  // namespace grd
