// The intermediate levels of the application classes: an application that
// listens to the self-check service (TApplicationDBKorvel), the level shared
// by the maker's programs (TApplicationCommuneKorvel: the language module is
// required, messages, request and exclusive-mode hooks), the product level
// (TApplicationGradalis: print definition, journal categories, product
// identity) and the pass-through TApplicationGradalisBase; the typed getters
// of the singleton and the product title.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ApplicationKorvel.h"

namespace grd {

struct IVerifiable;
class TErreur;
struct IServiceKorvel;

// What the application keeps of the printing layer: the print definition,
// which declares its print kinds once made.
class TDefinitionImpression {
 public:
  virtual ~TDefinitionImpression() = default;
  virtual void DeclarerGenresImpression() {}
};

// What the graphical client's save-as dialogs are handed.
struct TInfosFichierEnregistrerSous {
  Integer Genre = 0;
  std::string NomFichier;
  std::string Texte;
  Integer Drapeau = 0;
};
// Kind 1, the proposed file name, no second text, flag 0.
void InitialiserInfosEnregistrerSous(TInfosFichierEnregistrerSous& Infos, const std::string& NomFichier);

// The application number the user base checks at login.
extern Integer NumeroApplicationBaseUtilisateurs;

class TApplicationDBKorvel : public TApplicationKorvel {
  GRD_CLASSE_EN_LIGNE(TApplicationDBKorvel, TApplicationKorvel)
 public:
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // The self-check errors and the application services' state changes.
  bool Recevoir(TObjetAbonnant* Emetteur, TypeEventId EventId, TObjetInterfacable* Info) override;

  virtual void SurErreurVerification(IVerifiable* Verifiable, TErreur* Erreur) {
    (void)Verifiable;
    (void)Erreur;
  }
  virtual void SurEvenementBase(IServiceKorvel* Service) { (void)Service; }
};

class TApplicationCommuneKorvel : public TApplicationDBKorvel {
  GRD_CLASSE_EN_LIGNE(TApplicationCommuneKorvel, TApplicationDBKorvel)
 public:
  void AfficherMessage(const std::string& Titre, const std::string& Texte) override;
  void AfficherProgression(const std::string& Titre, const std::string& Texte) override;
  // The language module is required.
  void Initialiser() override;
  // Shows the error with its detail lines when the object's options carry
  // the message bit (value 8).
  void SurErreurVerification(IVerifiable* Verifiable, TErreur* Erreur) override;

  virtual void TexteRequete(std::string& Texte) { Texte.clear(); }
  virtual Integer ValeurRequete() { return 0; }
  virtual bool DebutRequete() { return false; }
  virtual bool FinRequete() { return false; }
  virtual bool Capacite(Integer Genre) {
    (void)Genre;
    return false;
  }
  virtual bool DemanderModeExclusif(Integer A, Integer B, Integer C) { return BasculerModeExclusif(A, 0, C, B, true); }
  virtual bool BasculerModeExclusif(Integer A, Integer B, Integer C, Integer D, bool E) {
    (void)A, (void)B, (void)C, (void)D, (void)E;
    return true;
  }
  virtual void DefinirModeParticulier(bool Actif) { (void)Actif; }

 protected:
  // Whether a language module was loaded.
  virtual bool ModuleLangueDisponible();
};

class TApplicationGradalis : public TApplicationCommuneKorvel {
  GRD_CLASSE_EN_LIGNE(TApplicationGradalis, TApplicationCommuneKorvel)
 public:
  ~TApplicationGradalis() override;
  void Initialiser() override;
  void Terminer() override;
  void VersionApplication(TypeVersion& Version) override;
  void NomProduit(std::string& LeNom) override { LeNom = "Gradalis"; }
  void SuffixeProduit(std::string& Suffixe) override { Suffixe = " Client"; }
  // The product title (client, with the year); Prefixe is not used.
  void TitreApplication(const TypeVersion& Version, int NombreNumeros, std::string& Titre,
                        const std::string& Prefixe = {}) override;
  virtual TDefinitionImpression* CreerDefinitionImpression() { return nullptr; }
  virtual std::string ExtensionFichierClient() = 0;

  // The interface registered under Guid; null when none is.
  void ObtenirInterface(const TGUID& Guid, IPtr<IInterface>& Interface) const;
  void EnregistrerInterface(const TGUID& Guid, IInterface* Interface);

  TDefinitionImpression* DefinitionImpression() const { return FDefinitionImpression; }
  bool RegistreInterfacesExiste() const { return FRegistreExiste; }

  // What the start-up did, step by step (also written to the trace).
  std::vector<std::string> Etapes;
  void NoterEtape(const std::string& Etape);

 private:
  std::vector<std::pair<TGUID, IPtr<IInterface>>> FInterfaces;
  bool FRegistreExiste = false;
  TDefinitionImpression* FDefinitionImpression = nullptr;
};

class TApplicationGradalisBase : public TApplicationGradalis {
  GRD_CLASSE_EN_LIGNE(TApplicationGradalisBase, TApplicationGradalis)
 public:
  void Initialiser() override { TApplicationGradalis::Initialiser(); }
  void Terminer() override { TApplicationGradalis::Terminer(); }
};

// The product version of this program: "Gradalis Monoposte" 11.0.1.5.
void VersionProduit(TypeVersion& Version);
// The product title (one routine for the program: TitreVersion).
std::string TitreProduit(const TypeVersion& Version, bool AvecClient, int NombreNumeros, bool AvecVS, bool AvecAnnee);
std::string TitreProduitCourant(int NombreNumeros, bool AvecVS, bool AvecAnnee);

// The singleton as each level; the invalid-cast error when it is of another
// class.
TApplicationDBKorvel& ApplicationDBCourante();
TApplicationCommuneKorvel& ApplicationCommuneCourante();
TApplicationGradalis& ApplicationGradalisCourante();
TApplicationGradalisBase& ApplicationGradalisBaseCourante();

}  // namespace grd
