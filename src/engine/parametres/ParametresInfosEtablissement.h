// The establishment's contact information (section "IET"): names, official
// number, address, telephone numbers, e-mail and web addresses, as the
// documents and exports show them. Thirteen strings, no canaries.
//
// Also here: the description of one kind of external-file folder used by
// the base's external files.
//
// Hook set at start-up: the workstation's mail settings, whose sender
// address is the default e-mail (default: none, so an empty address).
//
// Threads: the GUI thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/parametres/ParametresBase.h"
#include "values/ParametresInternet.h"

namespace grd {

// The fields by genre (1 to 13).
enum TypeChampInfosEtablissement : Integer {
  IET_Nom = 1,
  IET_NomInfos,
  IET_Adresse,
  IET_CP,
  IET_Ville,
  IET_Academie,
  IET_Departement,
  IET_TelSecretariat,
  IET_TelScolarite,
  IET_Fax,
  IET_Numero,
  IET_Email,
  IET_AdresseHTTP,
};

class TParametresInfosEtablissement : public TParametresBase {
  GRD_CLASSE(TParametresInfosEtablissement, TParametresBase)
 public:
  explicit TParametresInfosEtablissement(TNetBase* Base);

  void ValeursParDefaut() override;
  void Lire(IFormatter& Formatter) override;
  void Ecrire(IFormatter& Formatter) override;
  // Genres 1 to 13: the unnamed String to that field's setter.
  void AppliquerModification(Integer Genre, TDictionnaireParametres& Parametres) override;

  // The field of a genre (1 to 13; ERangeError otherwise).
  const std::string& Champ(Integer Genre) const;
  // Nothing when equal; otherwise the change protocol with one String.
  void ModifierChamp(Integer Genre, const std::string& Valeur);

  const std::string& Nom() const { return Champ(IET_Nom); }
  const std::string& NomInfos() const { return Champ(IET_NomInfos); }
  const std::string& Adresse() const { return Champ(IET_Adresse); }
  const std::string& CP() const { return Champ(IET_CP); }
  const std::string& Ville() const { return Champ(IET_Ville); }
  const std::string& Academie() const { return Champ(IET_Academie); }
  const std::string& Departement() const { return Champ(IET_Departement); }
  const std::string& TelSecretariat() const { return Champ(IET_TelSecretariat); }
  const std::string& TelScolarite() const { return Champ(IET_TelScolarite); }
  const std::string& Fax() const { return Champ(IET_Fax); }
  const std::string& Numero() const { return Champ(IET_Numero); }
  const std::string& Email() const { return Champ(IET_Email); }
  const std::string& AdresseHTTP() const { return Champ(IET_AdresseHTTP); }

  void ModifierNom(const std::string& V) { ModifierChamp(IET_Nom, V); }
  void ModifierNomInfos(const std::string& V) { ModifierChamp(IET_NomInfos, V); }
  void ModifierAdresse(const std::string& V) { ModifierChamp(IET_Adresse, V); }
  void ModifierCP(const std::string& V) { ModifierChamp(IET_CP, V); }
  void ModifierVille(const std::string& V) { ModifierChamp(IET_Ville, V); }
  void ModifierAcademie(const std::string& V) { ModifierChamp(IET_Academie, V); }
  void ModifierDepartement(const std::string& V) { ModifierChamp(IET_Departement, V); }
  void ModifierTelSecretariat(const std::string& V) { ModifierChamp(IET_TelSecretariat, V); }
  void ModifierTelScolarite(const std::string& V) { ModifierChamp(IET_TelScolarite, V); }
  void ModifierFax(const std::string& V) { ModifierChamp(IET_Fax, V); }
  void ModifierNumero(const std::string& V) { ModifierChamp(IET_Numero, V); }
  void ModifierEmail(const std::string& V) { ModifierChamp(IET_Email, V); }
  void ModifierAdresseHTTP(const std::string& V) { ModifierChamp(IET_AdresseHTTP, V); }

  // The earlier form of bases 8 to 10: the name alone (256 bytes, a short
  // string of capacity 255), then the 950-byte record, whose name is kept.
  // Assigned directly: no command, no rollback image.
  void LireInfosEtablissementAnciennes(const Byte* Nom256, const Byte* Fiche950);

 private:
  std::array<std::string, 13> FChamps;
};

// The workstation's mail settings (the default e-mail is their sender).
using TLecteurParametresInternet = std::function<void(TypeParametresInternet&)>;
void DefinirLecteurParametresInternet(TLecteurParametresInternet Lecteur);

// One kind of external-file folder: Chemin joins Racine and SousRepertoire.
class TInfosGenreFichierExterne : public TObject {
  GRD_CLASSE(TInfosGenreFichierExterne, TObject)
 public:
  Cardinal Genre = 0;
  std::string Racine;
  std::string SousRepertoire;
  std::string Chemin() const;
};

// Joins a folder and a name with one separator ("/"); an empty folder gives
// the name alone.
std::string JoindreCheminParametres(const std::string& Dossier, const std::string& Nom);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsParametresInfosEtablissement();

}  // namespace grd
