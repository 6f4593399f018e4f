// The program's resource strings: texts known by an identifier, whose
// built-in (French) text is compiled in and whose shown text comes from the
// language module when it names them.
//
// Each library lists its own strings as (unit, own name, built-in text) and
// registers them at start-up (see GRD_DECLARER_CHAINES_RESSOURCES below).
// The lists give two things:
//  - one constant per string, named Unite_Nom (GrdPunition_RS_Le), whose
//    identifiers count down from the library's base in list order;
//  - the "DRC" text of the program (TexteDRC), which the translation
//    dictionary parses at start to learn every string's name, identifier and
//    built-in text.
// A string is shown with ChargerChaineRessource (HooksTraduction.h). The
// language module translates a string by an entry whose key is the full name
// ("ResultatParCode_RS_OrdreErreurTableau"). Texts use the Format syntax.
//
// The first string of the values list has the identifier 65535, which the
// start-up check reads to know the list was parsed: keep it first.
//
// To add strings: append lines to the library's list (appending keeps the
// identifiers of the others); a unit's strings are kept together.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "values/ModulesProcessus.h"

// X(Unite, Nom, Texte): Nom begins with RS_; Texte is a UTF-8 literal that
// Windows-1252 can hold (the DRC is stored in that code page). The values
// library's strings.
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
  X(Domaines, RS_Tiret, "-")

namespace grd {

// One resource string: where it lives (its module and identifier), its full
// name and its built-in text.
struct TChaineRessource {
  Integer Identifiant = 0;
  THandleModule Module = HInstance;
  std::string_view Nom;
  std::string_view Texte;
};

// ---- A library's block of strings
//
// Each library lists its own strings (X(Unite, Nom, Texte) lines) and
// declares them with GRD_DECLARER_CHAINES_RESSOURCES(Liste, Bloc, Base): one
// constant per string, named Unite_Nom, whose identifiers count down from
// Base in list order, and a function Bloc() giving the block. The library
// registers its block at start-up from its InitialiserModule... with
// EnregistrerChainesRessources, so that a library never edits another's
// list. Bases are 1000 apart (the values library has 65535, the network
// layer 64535, ...): appending to a list keeps every identifier.
inline constexpr Integer IdentifiantRessourceMaximal = 65535;
inline constexpr Integer TailleBlocChainesRessources = 1000;

#define GRD_RANG_CHAINE_RESSOURCE(Unite, Nom, Texte) Unite##_##Nom,
#define GRD_CONSTANTE_CHAINE_RESSOURCE(Unite, Nom, Texte)                                            \
  inline constexpr TChaineRessource Unite##_##Nom{                                                   \
      BaseBloc - static_cast<Integer>(TRangChaineRessource::Unite##_##Nom), HInstance, #Unite "_" #Nom, \
      Texte};
#define GRD_ELEMENT_CHAINE_RESSOURCE(Unite, Nom, Texte) Unite##_##Nom,
#define GRD_DECLARER_CHAINES_RESSOURCES(Liste, Bloc, Base)                                       \
  namespace Bloc##_detail {                                                                     \
  enum class TRangChaineRessource : Integer { Liste(GRD_RANG_CHAINE_RESSOURCE) Nombre };        \
  inline constexpr Integer BaseBloc = Base;                                                     \
  static_assert(static_cast<Integer>(TRangChaineRessource::Nombre) <= TailleBlocChainesRessources); \
  Liste(GRD_CONSTANTE_CHAINE_RESSOURCE)                                                         \
  }                                                                                             \
  using namespace Bloc##_detail;                                                                \
  inline std::span<const TChaineRessource> Bloc() {                                             \
    static constexpr TChaineRessource Chaines[] = {Liste(GRD_ELEMENT_CHAINE_RESSOURCE)};        \
    return Chaines;                                                                             \
  }

// The values library's own block (registered by the registry itself).
GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES, ChainesRessourcesValeurs, IdentifiantRessourceMaximal)

// Adds a library's block (once; a block already there is not added again).
// Raises ERangeError, and adds nothing, when the block's range (the whole
// block below its first identifier) meets the range of a block registered
// before: a library whose base was picked wrong fails at start-up.
void EnregistrerChainesRessources(std::span<const TChaineRessource> Bloc);

// Every resource string registered, block by block in registration order
// (the values library's first), each block in list order.
std::vector<TChaineRessource> ChainesRessources();
// The string of an identifier of the program, or null.
const TChaineRessource* ChaineRessourceParIdentifiant(Integer Identifiant);
// The program's DRC text (UTF-8; LireRessourceModule gives it in
// Windows-1252): "#define Nom Identifiant" lines, then the string table.
std::string TexteDRC();

}  // namespace grd
