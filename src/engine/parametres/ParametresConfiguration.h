// General options of a base (section "CFG"): exchanged file names and
// compression, streams, suspension of automatic imports, the letter counter,
// companies, digital workspace, uncalled rolls, meal kinds, the default
// layout of new teaching services and the automatic disconnection.
//
// Threads: the GUI thread only.
#pragma once

#include <array>

#include "engine/parametres/ParametresBase.h"

namespace grd {

enum TypeGenreRepasEleve : Byte { RepasMidi = 0, RepasSoir = 1 };

struct TypeCreneauSuspensionImport {
  bool Active = false;
  TDateTime HeureDebut = 0;
  TDateTime HeureFin = 0;
  bool operator==(const TypeCreneauSuspensionImport&) const = default;
};

// Genre 4.
struct TypeSuspensionImport {
  TDateTime DateFinSuspensionImport = 0;
  std::array<TypeCreneauSuspensionImport, 2> Creneaux = {};  // slots 1 and 2
  bool operator==(const TypeSuspensionImport&) const = default;
};

// Genre 10: the default layout of a new teaching service, in stored order.
struct TypeServicesParDefaut {
  bool AvecSousServices = false;
  bool AvecMoyennesSousServices = false;
  bool AvecMoyenneMatiere = false;
  bool AppreciationParSousService = false;
  bool ProfResponsable = false;
  bool AfficherProfServiceSansSousServices = false;
  bool AfficherProfServiceMonoEnseignant = false;
  bool ToutProfSurLigneResponsable = false;
  bool ProfSousMatiere = false;
  bool MatiereSousService = false;
  bool MatiereProfSurMemeLigne = false;
  bool operator==(const TypeServicesParDefaut&) const = default;
};

// Genre 11.
struct TypeDeconnexionAutomatique {
  bool ActivationDeconnexionAutomatique = false;
  Cardinal DelaiDeconnexionAutomatique = 0;
  bool operator==(const TypeDeconnexionAutomatique&) const = default;
};

class TParametresConfiguration : public TParametresBase {
  GRD_CLASSE(TParametresConfiguration, TParametresBase)
 public:
  explicit TParametresConfiguration(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // Genres 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11 (there is no genre 3).
  void ModifierNomFichierDOS(bool Valeur);
  void ModifierCompresserFichierDeNotes(bool Valeur);
  void ModifierGestionFilieres(bool Valeur);
  void ModifierSuspensionImport(const TypeSuspensionImport& Valeur);
  void ModifierNumeroCourrier(Cardinal Valeur);
  void ModifierGestionEntrepriseActive(bool Valeur);
  void ModifierGestionENTActive(bool Valeur);
  void ModifierGestionAppelsNonFaits(bool Valeur);
  void ModifierActivationsParGenreRepas(const std::array<bool, 2>& Valeurs);
  void ModifierActivationParGenreRepas(TypeGenreRepasEleve Genre, bool Valeur);
  void ModifierServicesParDefaut(const TypeServicesParDefaut& Valeur);
  void ModifierDeconnexionAutomatique(const TypeDeconnexionAutomatique& Valeur);

  bool NomFichierDOS() const { return FNomFichierDOS; }
  bool CompresserFichierDeNotes() const { return FCompresser; }
  bool GestionFilieres() const { return FGestionFilieres; }
  const TypeSuspensionImport& SuspensionImport() const { return FSuspension; }
  Cardinal NumeroCourrier() const { return FNumeroCourrier; }
  bool GestionEntrepriseActive() const { return FEntreprise; }
  bool GestionENTActive() const { return FENT; }
  bool GestionAppelsNonFaits() const { return FAppelsNonFaits; }
  bool Indicateur(TypeGenreRepasEleve Genre) const { return FRepas.at(Genre); }
  const TypeServicesParDefaut& ServicesParDefaut() const { return FServices; }
  const TypeDeconnexionAutomatique& DeconnexionAutomatique() const { return FDeconnexion; }

  // The two reserved dates: stored, never used; the block writer sets them
  // to 0 before writing.
  void EffacerDatesReservees() { FDatesReservees = {}; }
  const std::array<TDateTime, 2>& DatesReservees() const { return FDatesReservees; }

  // The versioned groups, shared with the reader of the earlier block.
  void LireSuspensionImport(IFormatter& Formatter);
  void LireServicesParDefaut(IFormatter& Formatter);

 private:
  bool FNomFichierDOS = false;
  bool FCompresser = false;
  bool FGestionFilieres = false;
  std::array<TDateTime, 2> FDatesReservees = {};
  TypeSuspensionImport FSuspension;
  Cardinal FNumeroCourrier = 0;
  bool FEntreprise = false;
  bool FENT = false;
  bool FAppelsNonFaits = false;
  std::array<bool, 2> FRepas = {};
  TypeServicesParDefaut FServices;
  TypeDeconnexionAutomatique FDeconnexion;
};

}  // namespace grd
