// The program's resource strings: texts known by an identifier, whose
// built-in (French) text is compiled in and whose shown text comes from the
// language module when it names them.
//
// They are all listed once, below, as (unit, own name, built-in text). The
// list gives two things:
//  - one constant per string, named Unite_Nom (GrdPunition_RS_Le), whose
//    identifiers count down from 65535 in list order;
//  - the "DRC" text of the program (TexteDRC), which the translation
//    dictionary parses at start to learn every string's name, identifier and
//    built-in text.
// A string is shown with ChargerChaineRessource (HooksTraduction.h). The
// language module translates a string by an entry whose key is the full name
// ("ResultatParCode_RS_OrdreErreurTableau"). Texts use the Format syntax.
//
// The first string of the list has the identifier 65535, which the start-up
// check reads to know the list was parsed: keep it first.
//
// To add strings: append lines to the list (appending keeps the identifiers
// of the others); a unit's strings are kept together.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "values/ModulesProcessus.h"

// X(Unite, Nom, Texte): Nom begins with RS_; Texte is a UTF-8 literal that
// Windows-1252 can hold (the DRC is stored in that code page).
#define GRD_CHAINES_RESSOURCES(X)                                                                        \
  X(Traduction, RS_InstallationIncorrecte,                                                               \
    "Installation incorrecte : impossible de charger le module de ressources.")                          \
  /* Results of the business layer */                                                                    \
  X(ResultatParCode, RS_ErreurAnnulationTraitementAvecErreur,                                            \
    "Erreur sur traitement comptabilisée dans les Echecs")                                               \
  X(ResultatParCode, RS_ErreurAnnulationTraitementSansErreur,                                            \
    "Erreur sur traitement comptabilisée dans les Succes")                                               \
  X(ResultatParCode, RS_ErreurSuppressionPartielle,                                                      \
    "Erreur(s) lors de la suppression d'un tableau d'articles")                                          \
  X(ResultatParCode, RS_ErreurModificationPartielle,                                                     \
    "Erreur(s) lors de la modification d'un tableau d'articles")                                         \
  X(ResultatParCode, RS_ErreurCreationPartielle, "Erreur(s) lors de la création d'un tableau d'articles") \
  X(ResultatParCode, RS_ErreurDroitsInsuffisants, "Droits insuffisants")                                 \
  X(ResultatParCode, RS_ErreurSuppressionElementImpossible, "Erreur(s) lors de la suppression d'un article") \
  X(ResultatParCode, RS_ErreurModificationElementImpossible, "Modification impossible")                  \
  X(ResultatParCode, RS_ErreurModificationElementParDefautImpossible, "C'est un article par défaut !!")  \
  X(ResultatParCode, RS_ErreurContexteIncorrect, "Contexte d'appel incorrect")                           \
  X(ResultatParCode, RS_ErreurLoginDejaUtilise, "Cet identifiant est déjà utilisé !")                    \
  X(ResultatParCode, RS_ErreurFichierPhoto, "Erreur lors de la manipulation d'un fichier photo")         \
  X(ResultatParCode, RS_ErreurCourrierFichierOriginalInexistant,                                         \
    "Le modèle original de la lettre type n'existe pas sur le disque.")                                  \
  X(ResultatParCode, RS_ErreurCourrierFichierCourrier, "Erreur lors de la manipulation d'un fichier courrier") \
  X(ResultatParCode, RS_OrdreErreurTableau, "Erreur(s) sur traitement tableau")                          \
  X(ResultatParCode, RS_OrdreSurArticleInexistant, "Element inexistant")                                 \
  X(ResultatParCode, RS_OrdreModificationImpossible, "Modification impossible")                          \
  X(ResultatParCode, RS_OrdreCreationImpossible, "Création impossible")                                  \
  X(ResultatParCode, RS_TraitementPostCreationImpossible, "Traitements post-création en erreur")         \
  X(ResultatParCode, RS_CreationDefautImpossible, "Création articles par défaut en erreur")              \
  X(ResultatParCode, RS_OrdreModificationDefautImpossible, "Modification de cet élément interdite")      \
  X(ResultatParCode, RS_OrdreSuppressionImpossible, "Suppression impossible")                            \
  X(ResultatParCode, RS_OrdreSurArticleExistant, "Element existant")                                     \
  X(ResultatParCode, RS_OrdreSuppressionDefautImpossible, "Suppression de cet élément interdite")        \
  X(ResultatParCode, RS_OrdreParametresErreurEcriture, "Impossible de sauver les paramètres")            \
  /* Fixed-capacity strings */                                                                           \
  X(ChaineCourte, RS_TailleChaineCourteIncorrecte,                                                       \
    "Une chaîne courte de taille %0:d ne peut être traitée en tant que TypeChaineCourte%1:d")            \
  X(ChaineCourte, RS_TailleChaineCourteAnsiIncorrecte,                                                   \
    "Une chaîne courte ANSI de taille %0:d ne peut être traitée en tant que TypeChaineCourte%1:dAnsi")   \
  X(ChaineCourte, RS_TailleIncorrecte, "Taille incorrecte pour une chaîne courte (%d)")                  \
  X(ChaineCourte, RS_TailleIncorrecteAnsi, "Taille incorrecte pour une chaîne courte ANSI (%d)")         \
  X(ChaineCourte, RS_ValeurHexadecimaleIncorrecte, "Valeur héxadécimale incorrecte")                     \
  /* Names of the colour sets */                                                                         \
  X(KVConstantes, RS_KVConstantesCouleurGris, "Souris")                                                  \
  X(KVConstantes, RS_KVConstantesCouleurArdoise, "Ardoise")                                              \
  X(KVConstantes, RS_KVConstantesCouleurTomette, "Tomette")                                              \
  X(KVConstantes, RS_KVConstantesCouleurOlive, "Olive")                                                  \
  X(KVConstantes, RS_KVConstantesCouleurCaramel, "Caramel")                                              \
  X(KVConstantes, RS_KVConstantesCouleurIris, "Iris")                                                    \
  X(KVConstantes, RS_KVConstantesCouleurMenthe, "Menthe")                                                \
  X(KVConstantes, RS_KVConstantesCouleurGivre, "Givré")                                                  \
  X(KVConstantes, RS_KVConstantesCouleurViolette, "Violette")                                            \
  X(KVConstantes, RS_KVConstantesCouleurChocolat, "Chocolat")                                            \
  X(KVConstantes, RS_KVConstantesCouleurNoisette, "Noisette")                                            \
  X(KVConstantes, RS_KVConstantesCouleurAmande, "Amande")                                                \
  X(KVConstantes, RS_KVConstantesCouleurBonbon, "Bonbon")                                                \
  X(KVConstantes, RS_KVConstantesCouleurMauve, "Mauve")                                                  \
  X(KVConstantes, RS_KVConstantesCouleurBleuet, "Bleuet")                                                \
  X(KVConstantes, RS_KVConstantesCouleurMandarine, "Mandarine")                                          \
  X(KVConstantes, RS_KVConstantesCouleurPrairie, "Prairie")                                              \
  X(KVConstantes, RS_KVConstantesCouleurFraise, "Fraise")                                                \
  X(KVConstantes, RS_KVConstantesCouleurChamois, "Chamois")                                              \
  X(KVConstantes, RS_KVConstantesCouleurBanquise, "Banquise")                                            \
  X(KVConstantes, RS_KVConstantesCouleurAzur, "Azur")                                                    \
  /* Durations */                                                                                        \
  X(Durees, RS_DureeNegative, "- %s")                                                                    \
  X(Durees, RS_CaractereInattendu, "Caractère inattendu \"%0:s\" après \"%1:s\".")                       \
  X(Durees, RS_NombreMinutesIncorrect, "Nombre de minutes incorrect \"%d\".")                            \
  X(Durees, RS_UniteInconnue,                                                                            \
    "Unité inconnue \"%0:s\", les unités connues sont \"%1:s\" et \"%2:s\".")                            \
  X(Durees, RS_SeparateurHoraireInconnu, "Séparateur horaire inconnu \"%0:s\" au lieu de \"%1:s\".")     \
  /* Event journal: categories and priorities */                                                         \
  X(JournalEvenements, RS_CategorieDivers, "Divers")                                                     \
  X(JournalEvenements, RS_CategorieBase, "Base")                                                         \
  X(JournalEvenements, RS_CategorieArchivage, "Archivage")                                               \
  X(JournalEvenements, RS_CategorieSauvegarde, "Sauvegarde")                                             \
  X(JournalEvenements, RS_CategorieAnalyse, "Analyse")                                                   \
  X(JournalEvenements, RS_CategorieTacheDeFond, "TacheDeFond")                                           \
  X(JournalEvenements, RS_CategorieAntiVirus, "AntiVirus")                                               \
  X(JournalEvenements, RS_CategorieExport, "Export")                                                     \
  X(JournalEvenements, RS_PrioriteInformations, "Informations")                                          \
  X(JournalEvenements, RS_PrioriteAvertissement, "Avertissement")                                        \
  X(JournalEvenements, RS_PrioriteSuccesSecurite, "SuccesSecurite")                                      \
  X(JournalEvenements, RS_PrioriteEchecSecurite, "EchecSecurite")                                        \
  X(JournalEvenements, RS_PrioriteAnomalie, "Anomalie")                                                  \
  /* SAX readers */                                                                                      \
  X(TraitementSax, RS_VendeurNonInstalle, "%s n'est pas installé")                                       \
  /* Week domains written as sentences */                                                                \
  X(Domaines, RS_Le, "le")                                                                               \
  X(Domaines, RS_Du, "du")                                                                               \
  X(Domaines, RS_Au, "au")                                                                               \
  X(Domaines, RS_EntreLe, "entre le")                                                                    \
  X(Domaines, RS_EtLe, "et le")                                                                          \
  X(Domaines, RS_Tiret, "-")                                                                             \
  /* Service proxies */                                                                                  \
  X(ProxyServiceInvocable, RS_ServiceNonRecense, "Service non recensé %s")                               \
  X(ProxyAutoServiceInvocable, RS_IndiceMethodeInvalide, "L'indice de méthode %d est invalide")          \
  /* E-mail transport */                                                                                 \
  X(ClientSmtp, RS_EchecConnexion_S,                                                                     \
    "Connexion au serveur \"%s\" impossible.")                                                           \
  X(ClientSmtp, RS_EchecIdentification_S,                                                                \
    "Le serveur a rejeté le nom d'utilisateur \"%s\".")                                                  \
  X(ClientSmtp, RS_TitreConfirmation,                                                                    \
    "Message interne : confirmation d'envoi d'un courrier électronique")                                 \
  X(ClientSmtp, RS_Confirmation_S,                                                                       \
    "Veuillez confirmer ou annuler l'envoi d'un courrier électronique à %s")                             \
  X(ClientSmtp, RS_AucunDestinataire,                                                                    \
    "Impossible d'envoyer un courrier électronique sans destinataire.")                                  \
  X(ClientSmtp, RS_EchecReinitialisation_S,                                                              \
    "Le serveur %s a rejeté la demande de réinitialisation.")                                            \
  X(ClientSmtp, RS_EchecEnvoiUnDestinataire_S,                                                           \
    "Le courrier électronique n'a pas pu être délivré à %s.")                                            \
  X(ClientSmtp, RS_EchecEnvoiPlusieursDestinataires,                                                     \
    "Le courrier électronique n'a pas pu être délivré à :")                                              \
  X(ClientSmtp, RS_EchecDeconnexion_S,                                                                   \
    "La déconnexion du serveur \"%s\" ne s'est pas passée correctement.")                                \
  X(ClientSmtp, RS_Interrompu,                                                                           \
    "L'envoi d'un courrier électronique a été interrompu.")                                              \
  X(ClientSmtp, RS_EchecInterruption,                                                                    \
    "L'interruption de l'envoi d'un courrier électronique a échoué.")                                    \
  X(EnvoiCourriersHtml, RS_Reentrance,                                                                   \
    "Erreur interne (réentrance)")                                                                       \
  X(EnvoiCourriersHtml, RS_AucunCourrier,                                                                \
    "Il n'y a aucun courrier électronique à envoyer.")                                                   \
  X(EnvoiCourriersHtml, RS_Annulation,                                                                   \
    "Envoi annulé.")                                                                                     \
  X(EnvoiCourriersHtml, RS_CourrierSeulEnvoye,                                                           \
    "Le courrier électronique a été envoyé avec succès.")                                                \
  X(EnvoiCourriersHtml, RS_TousCourriersEnvoyes_D,                                                       \
    "Les %d courriers électroniques ont été envoyés avec succès.")                                       \
  X(EnvoiCourriersHtml, RS_UnCourrierEnvoye_D,                                                           \
    "Un courrier électronique sur %d a été envoyé avec succès.")                                         \
  X(EnvoiCourriersHtml, RS_CourriersEnvoyes_DD,                                                          \
    "%0:d courriers électroniques sur %1:d ont été envoyés avec succès.")                                \
  X(EnvoiCourriersHtml, RS_UnCourrierRejete_D,                                                           \
    "Un courrier électronique sur %d n'a pas pu être envoyé.")                                           \
  X(EnvoiCourriersHtml, RS_CourriersRejetes_DD,                                                          \
    "%0:d courriers électroniques sur %1:d n'ont pas pu être envoyés.")                                  \
  X(EnvoiCourriersHtml, RS_CourrierSeulRejete,                                                           \
    "Le courrier électronique n'a pas pu être envoyé.")                                                  \
  X(EnvoiCourriersHtml, RS_TousCourriersRejetes_D,                                                       \
    "Aucun courrier électronique sur %d n'a pu être envoyé.")                                            \
  X(EnvoiCourriersHtml, RS_EchecUnDestinataire_S,                                                        \
    "Le destinataire concerné est %s.")                                                                  \
  X(EnvoiCourriersHtml, RS_EchecPlusieursDestinataires,                                                  \
    "Les destinataires concernés sont :")                                                                \
  X(ChainesFicheParametresInternet, RS_ErreurNomServeurVide,                                             \
    "Vous devez spécifier le nom ou l'adresse IP du serveur de messagerie.")                             \
  X(ChainesFicheParametresInternet, RS_ErreurNomExpediteurVide,                                          \
    "Vous devez spécifier le nom de l'expéditeur.")                                                      \
  X(ChainesFicheParametresInternet, RS_ErreurAdresseExpediteurVide,                                      \
    "Vous devez spécifier l'adresse électronique de l'expéditeur.")                                      \
  X(ChainesFicheParametresInternet, RS_ErreurNomProxyVide,                                               \
    "Vous devez spécifier le nom ou l'adresse IP du serveur proxy.")                                     \
  X(ChainesFicheParametresInternet, RS_ErreurIdentifiantVide,                                            \
    "Vous devez spécifier un identifiant pour la connexion au serveur de messagerie.")                   \
  X(ChainesFicheParametresInternet, RS_EchecConnexion_S,                                                 \
    "La connexion avec le serveur SMTP a échoué (%s).")                                                  \
  X(ChainesFicheParametresInternet, RS_ConnexionEtablie,                                                 \
    "La connexion avec le serveur SMTP a pu être établie correctement.")

namespace grd {

// One resource string: where it lives (its module and identifier), its full
// name and its built-in text.
struct TChaineRessource {
  Integer Identifiant = 0;
  THandleModule Module = HInstance;
  std::string_view Nom;
  std::string_view Texte;
};

namespace detail {
enum class TRangChaineRessource : Integer {
#define GRD_RANG_CHAINE(Unite, Nom, Texte) Unite##_##Nom,
  GRD_CHAINES_RESSOURCES(GRD_RANG_CHAINE)
#undef GRD_RANG_CHAINE
  Nombre
};
}  // namespace detail

inline constexpr Integer IdentifiantRessourceMaximal = 65535;
inline constexpr Integer NombreChainesRessources = static_cast<Integer>(detail::TRangChaineRessource::Nombre);
// The DRC writes identifiers as five digits.
static_assert(NombreChainesRessources <= IdentifiantRessourceMaximal - 10000);

#define GRD_CONSTANTE_CHAINE(Unite, Nom, Texte)                                                 \
  inline constexpr TChaineRessource Unite##_##Nom{                                              \
      IdentifiantRessourceMaximal - static_cast<Integer>(detail::TRangChaineRessource::Unite##_##Nom), \
      HInstance, #Unite "_" #Nom, Texte};
GRD_CHAINES_RESSOURCES(GRD_CONSTANTE_CHAINE)
#undef GRD_CONSTANTE_CHAINE

// Every resource string of the program, in list order (identifiers falling).
std::span<const TChaineRessource> ChainesRessources();
// The string of an identifier of the program, or null.
const TChaineRessource* ChaineRessourceParIdentifiant(Integer Identifiant);
// The program's DRC text (UTF-8; LireRessourceModule gives it in
// Windows-1252): "#define Nom Identifiant" lines, then the string table.
std::string TexteDRC();

}  // namespace grd
