// Developer and support switches. The switches are plain global variables
// that the code reads directly (OptionsLibrairies, OptionsGradalis below); an
// option set (a class derived from TOptionsWrapper) names them, with a
// description and a default, so that they can be listed, edited, reset and
// saved to "<Titre>.xml" in the program's folder (root element "Options",
// the values written by the XML saver of property trees; an option named
// "trace.actif" lives in the sub-tree "trace").
//
// Start-up (InitialiserModuleOptionsWrapper): each set's variables receive
// their compiled defaults; only when the compiled default of the set's
// "debug" option is on (builds made with GRD_OPTIONS_DEBUG) do they receive
// the debug values and is the set's file read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Objet.h"
#include "values/Proprietes.h"

namespace grd {

// Lets the user edit a value in a dialog; true when the value was accepted.
struct IOptionSaisiesDiverses : virtual IInterface {
  static constexpr TGUID IID = "{32DF87D5-B3FE-4235-A270-3162E2EDA608}"_guid;
  virtual bool Saisir(TypeValeurProp& Valeur, const std::string& Titre, const std::vector<std::string>& NomsValeurs,
                      TObject* Fiche) = 0;
};

// What the list shows of an option besides its value.
class TAutreInfo : public TObject {
  GRD_CLASSE(TAutreInfo, TObject)
 public:
  std::string Description;
  // The name of the option's enumerated or set type; empty otherwise.
  std::string NomType;
  // The names of the type's values, in order.
  std::vector<std::string> NomsValeurs;
};

class TOptionsWrapper;

// Class reference of the option sets, with their virtual constructor.
class TClasseOptionsWrapper : public TClasse {
 public:
  template <class T>
  TClasseOptionsWrapper(std::type_identity<T> t, std::string_view Nom, TClass Parent) : TClasse(t, Nom, Parent) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      FCreate = []() -> TOptionsWrapper* { return Creer<T>(); };
  }
  // A new option set of this class; null for an abstract class.
  TOptionsWrapper* Create() const { return FCreate ? FCreate() : nullptr; }

 private:
  TOptionsWrapper* (*FCreate)() = nullptr;
};

class TOptionsWrapper : public TObject {
  GRD_CLASSE(TOptionsWrapper, TObject)
 public:
  using TClasseMeta = TClasseOptionsWrapper;

  TOptionsWrapper();
  ~TOptionsWrapper() override;
  TOptionsWrapper(const TOptionsWrapper&) = delete;
  TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

  // The set's title, also the name of its file.
  std::string Titre;
  TProprietes* Valeurs = nullptr;  // owned: current values by option name
  TProprietes* Defauts = nullptr;  // owned: defaults by option name
  // The editor used by Modifier.
  IPtr<IOptionSaisiesDiverses> Editeur;

  // Sens 0 stores each variable into Valeurs and records its default and
  // description; Sens 1 reads each variable back from Valeurs.
  virtual void DeclarerOptions(Integer Sens) = 0;

  // Empties both trees and the descriptions.
  void Vider();
  // The current variables become the listed values.
  void Declarer();
  // The listed values go back into the variables.
  void Appliquer();

  // The options in the order of the tree's enumeration, Rang from 0.
  Integer NombreOptions() const;
  std::string NomOption(Integer Rang) const;
  std::string DescriptionOption(Integer Rang) const;
  std::string TypeOption(Integer Rang) const;
  std::string ValeurTexte(Integer Rang) const;
  bool EstParDefaut(Integer Rang) const;
  // A boolean option is toggled at once; any other is offered to Editeur and
  // stored when accepted. Answers true.
  bool Modifier(Integer Rang, TObject* Fiche);
  // The option's value becomes its default.
  void Reinitialiser(Integer Rang);

  // RepertoireExecutable() + Titre + ".xml".
  std::string NomFichier() const;
  // Reads the file when it exists, then Appliquer. A file that cannot be
  // read is deleted and the variables keep their values.
  void Charger();
  // Writes Valeurs to the file; never raises.
  void Sauver();
  void SupprimerFichier();

  // Creates an option set of the class, loads it, frees it.
  static void ChargerOptions(const TClasseOptionsWrapper* Classe);
  template <class T>
  static void ChargerOptions() {
    ChargerOptions(static_cast<const TClasseOptionsWrapper*>(T::ClasseStatique()));
  }

 protected:
  // Declarations, one per kind: with Sens 0 the variable goes into Valeurs,
  // Defaut into Defauts, Description (and the type's names) under Nom; with
  // Sens 1 Nom is read from Valeurs into the variable (unchanged when absent).
  void DeclarerEntier(const std::string& Nom, Integer& Variable, Integer Sens, const std::string& Description,
                      Integer Defaut);
  void DeclarerCardinal(const std::string& Nom, Cardinal& Variable, Integer Sens, const std::string& Description,
                        Cardinal Defaut);
  void DeclarerInt64(const std::string& Nom, Int64& Variable, Integer Sens, const std::string& Description,
                     Int64 Defaut);
  void DeclarerReel(const std::string& Nom, double& Variable, Integer Sens, const std::string& Description,
                    double Defaut);
  void DeclarerDateHeure(const std::string& Nom, TDateTime& Variable, Integer Sens, const std::string& Description,
                         TDateTime Defaut);
  void DeclarerChaine(const std::string& Nom, std::string& Variable, Integer Sens, const std::string& Description,
                      const std::string& Defaut);
  void DeclarerBooleen(const std::string& Nom, bool& Variable, Integer Sens, const std::string& Description,
                       bool Defaut);
  // An enumerated value (its ordinal) with its type's name and value names.
  void DeclarerEnumere(const std::string& Nom, Byte& Variable, Integer Sens, const std::string& Description,
                       Byte Defaut, const std::string& NomType, const std::vector<std::string>& NomsValeurs);
  // A set value; NomType empty when the element type is not given.
  void DeclarerEnsemble(const std::string& Nom, TEnsemble256& Variable, Integer Sens, const std::string& Description,
                        const TEnsemble256& Defaut, const std::string& NomType = {},
                        const std::vector<std::string>& NomsValeurs = {});
  // Creates the sub-tree Nom in both trees when it does not exist yet.
  void DeclarerSection(const std::string& Nom);

 private:
  // The path of the option of that rank; raises EExceptionProprieteInexistante
  // "Index propriété hors limites (%d)" outside the list.
  TypeCoupleEnumere Option(Integer Rang) const;
  const TAutreInfo* Info(std::string_view Nom) const;
  void Enregistrer(const std::string& Nom, const std::string& Description, const std::string& NomType = {},
                   const std::vector<std::string>& NomsValeurs = {});
  std::vector<std::pair<std::string, grd::Possede<TAutreInfo>>> Infos;
};

// ---- The switches of the shared libraries ("Options librairies")

struct TOptionsLibrairies {
  bool Debug = false;                             // "debug"
  bool AssertionPointArret = false;               // "assertions.asm_int_3"
  bool TraceActif = false;                        // "trace.actif"
  bool DebugXi = false;                           // "xi.debugxi"
  bool VerifXiModifie = false;                    // "xi.verifximodifie"
  bool CheckIndexes = false;                      // "xi.checkIndexes"
  bool IgnoreCheckCurrent = true;                 // "xi.IgnoreCheckCurrent"
  bool NetbaseAffichageTrace = false;             // "netbase.affichageTrace"
  bool ResultatBaseTracer = false;                // "resultatbase.tracer"
  bool ResultatBaseTracerPileAppel = false;       // "resultatbase.tracerpileappel"
  Integer ResultatBaseProfondeurPileAppels = -1;  // "resultatbase.profondeurpileappels"
  bool ServeurHttpDesactiverFiltreFichiers = false;  // "serveurhttp.desactiverfiltrefichiers"
  bool SMSTracerSMS = false;                      // "SMS.TracerSMS"
  bool SMSTracerReponse = false;                  // "SMS.TracerReponse"
  Cardinal ReseauTaillePaquetsFlux = 64;          // "reseau.TaillePaquetsFlux" (Ko)
  Cardinal ReseauTraceChargementBase = 0;         // "reseau.TraceChargementBase"

  // The values set in debug builds on top of the defaults.
  void ValeursDebug();
};
extern TOptionsLibrairies OptionsLibrairies;

class TOptionsWrapperLibrairies : public TOptionsWrapper {
  GRD_CLASSE(TOptionsWrapperLibrairies, TOptionsWrapper)
 public:
  TOptionsWrapperLibrairies();
  void DeclarerOptions(Integer Sens) override;
};

// ---- The switches of the application ("Options Gradalis")

struct TOptionsGradalis {
  bool Debug = false;                          // "debug"
  bool VerificationSynchroRequete = false;     // "VerificationSynchroRequete.actif"
  bool SauvegardeChangementInterdit = false;   // "sauvegardeserveur.changementinterdit"
  bool SauvegardeEnMinutes = false;            // "sauvegardeserveur.enminutes"
  bool AdmissionPostBac = true;                // "AdmissionPostBac.Actif"
  bool IdentDevoirsEnCommentaire = false;      // "Ident des devoirs en commentaire"
  bool CoutSMSAffiche = false;                 // "Coût des SMS affichés"
  bool AffichageLivretScolaire = false;        // "Affichage du livret scolaire"
  bool AffichageMenuFichierHeberge = true;     // "Affichage du menu de génération de fichier HGradalis"
  Integer TaillePaquetsHebergementMo = 0;      // "Taille en Mo des paquets envoyés pour l'hébergement"

  void ValeursDebug();
};
extern TOptionsGradalis OptionsGradalis;

class TOptionsWrapperGradalis : public TOptionsWrapper {
  GRD_CLASSE(TOptionsWrapperGradalis, TOptionsWrapper)
 public:
  TOptionsWrapperGradalis();
  void DeclarerOptions(Integer Sens) override;
};

// Whether this build's compiled default of the "debug" options is on.
bool OptionsDebugCompilees();
// Each set's compiled defaults into its variables; when DebugCompile, the
// debug values too and the set's file is loaded.
void InitialiserOptions(bool DebugCompile);
// InitialiserOptions(OptionsDebugCompilees()).
void InitialiserModuleOptionsWrapper();

}  // namespace grd
