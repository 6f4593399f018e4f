// The catalogue of the arrangeable lists: for each family of lists its
// identifier table (the order is the declared order, the default position
// and what the family's position function answers), its title keys and its
// declared widths, and the lists declared from it.
//
// A title is a translation key, a resource string of this unit (a name
// holding "_RS_"), a fixed text (written "=" then the text), two keys whose
// texts are joined by a blank (written "Key1 Key2"), or empty.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "values/ChaineRessource.h"

// The unit's resource strings.
#define GRD_CHAINES_RESSOURCES_COLONNES(X)                                  \
  X(GrdColon, RS_EspaceParentCourt, "Esp.p.")                              \
  X(GrdColon, RS_EspaceParentLong, "Espace parent")                        \
  X(GrdColon, RS_AutorisationCourt, "Auto.")                               \
  X(GrdColon, RS_AutorisationLong, "Autorisations")                        \
  X(GrdColon, RS_GrdColonTypeB2I, "Type B2I")                              \
  X(GrdColon, RS_TelFixeRespCourt, "Fixe Resp.")                           \
  X(GrdColon, RS_TelFixeResp, "Tél. fixe Responsable")                     \
  X(GrdColon, RS_FaxRespCourt, "Fax Resp.")                                \
  X(GrdColon, RS_FaxResp, "Fax Responsable")                               \
  X(GrdColon, RS_TelFixeCourtEntreprise, "Fixe Ent.")                      \
  X(GrdColon, RS_TelFixeEntreprise, "Fixe Entreprise")                     \
  X(GrdColon, RS_FaxCourtEntreprise, "Fax Ent.")                           \
  X(GrdColon, RS_FaxEntreprise, "Fax Entreprise")                          \
  X(GrdColon, RS_TelFixeCourtMDS, "Fixe MDS.")                             \
  X(GrdColon, RS_TelFixeMDS, "Fixe Maître de stage")                       \
  X(GrdColon, RS_FaxCourtMDS, "Fax MDS.")                                  \
  X(GrdColon, RS_FaxMDS, "Fax Maître de stage")                            \
  X(GrdColon, RS_Interrompu, "Interrompu le")                             \
  X(GrdColon, RS_AucunDestinataire, "Aucun destinataire")

namespace grd {

inline constexpr Integer BaseChainesRessourcesColonnes =
    IdentifiantRessourceMaximal - 30 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_COLONNES, ChainesRessourcesColonnes,
                                BaseChainesRessourcesColonnes)

// One column of a family: identifier, short and long titles (see above),
// widths 0..5 by width class, 6..8 repeating 5, 9 for print.
struct TDeclarationColonne {
  const char* Nom;
  const char* TitreCourt;
  const char* TitreLong;
  Integer Largeurs[10];
};

// The families, in declaration order.
enum class TFamilleColonnes : Byte {
  Matiere, Prof, MaitreDeStage, Entreprise, Personnel, Inspecteur, AbsenceEleve, Groupe, Classe, Eleve,
  GEleve, CEleve, Responsable, ServiceSelection, Pun, San, PunProg, Stagiaire, Devoir
};
inline constexpr Integer NombreFamillesColonnes = 19;

std::span<const TDeclarationColonne> ColonnesFamille(TFamilleColonnes Famille);

// One declared list: its number, whether it is printed, its family.
struct TListeColonnes {
  Byte NumeroListe;
  Byte Impression;
  TFamilleColonnes Famille;
};
// The 34 lists (0..33), by list number.
std::span<const TListeColonnes> ListesColonnes();
// The family of a list; false for a list number not declared.
bool FamilleListe(Byte NumeroListe, TFamilleColonnes& Famille);

// The text of a title of the catalogue in the current language.
std::string TexteTitreColonne(std::string_view Titre);

// Identifier tables shared with screens that lay out their columns themselves.
std::span<const char* const> IdentifiantsAffichageEleve();
std::span<const char* const> IdentifiantsService();

// Position of the identifier in its family's table, 0 when absent (the
// dummy column's position).
Integer IndiceColonneMatiere(std::string_view Nom);
Integer IndiceColonnePun(std::string_view Nom);
Integer IndiceColonneSan(std::string_view Nom);
Integer IndiceColonnePunProg(std::string_view Nom);
Integer IndiceColonneStagiaire(std::string_view Nom);
Integer IndiceColonneProf(std::string_view Nom);
Integer IndiceColonneMaitreDeStage(std::string_view Nom);
Integer IndiceColonneEntreprise(std::string_view Nom);
Integer IndiceColonnePersonnel(std::string_view Nom);
Integer IndiceColonneInspecteur(std::string_view Nom);
Integer IndiceColonneAbsenceEleve(std::string_view Nom);
Integer IndiceColonneClasse(std::string_view Nom);
Integer IndiceColonneGroupe(std::string_view Nom);
Integer IndiceColonneAffichageEleve(std::string_view Nom);
Integer IndiceColonneEleve(std::string_view Nom);
Integer IndiceColonneCEleve(std::string_view Nom);
Integer IndiceColonneGEleve(std::string_view Nom);
Integer IndiceColonneResponsable(std::string_view Nom);
Integer IndiceColonneService(std::string_view Nom);

void InitialiserModuleColonnes();

}  // namespace grd
