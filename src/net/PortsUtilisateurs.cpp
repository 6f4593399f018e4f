#include "net/PortsUtilisateurs.h"

#include "platform/RegistreCrochets.h"


namespace grd {

namespace {

// Nothing plugged: no layout to read or write a record with, lists that keep
// nothing, nobody connected.
class TListeUtilisateursParDefaut : public IListeUtilisateursLocale {
 public:
  bool Existe(Cardinal) override { return false; }
  bool Ajouter(const TEnregistrementUtilisateurs&) override { return false; }
  bool Modifier(const TEnregistrementUtilisateurs&) override { return false; }
  bool Supprimer(bool) override { return false; }
  void Recreer() override {}
  TEnregistrementUtilisateurs EnregistrementPositionne() override { return {}; }
  bool MarquerConfirme() override { return false; }
  void Verrouiller() override {}
  void Deverrouiller() override {}
};

class TBaseUtilisateursParDefaut : public IBaseUtilisateurs {
 public:
  bool LireUtilisateur(TStream&, TEnregistrementUtilisateurs&) override { return false; }
  std::vector<Byte> EcrireUtilisateur(const TEnregistrementUtilisateurs&) override { return {}; }
  bool LireGroupeUtilisateurs(TStream&, TEnregistrementUtilisateurs&) override { return false; }
  std::vector<Byte> EcrireGroupeUtilisateurs(const TEnregistrementUtilisateurs&) override { return {}; }
  IListeUtilisateursLocale& Liste(TypeListeUtilisateurs) override { return FListe; }
  void MarquerNonConfirmes() override {}
  void SupprimerNonConfirmes() override {}
  void AbonnerListesUtilisateurs(const void*, TNotificationsListesUtilisateurs) override {}
  void DesabonnerListesUtilisateurs(const void*) override {}
  void DefinirUtilisateurCourant(std::optional<Cardinal>) override {}
  void DefinirProfesseurCourant(std::optional<Cardinal>) override {}
  bool EstProfesseurConnecte() override { return false; }
  bool EstPersonnelConnecte() override { return false; }
  bool EstSansProfesseurNiPersonnel() override { return true; }
  Integer GenreGroupeUtilisateur(Cardinal) override { return 3; }
  bool ChercherUtilisateurParLogin(const TypeLoginCrypte&) override { return false; }
  Byte OptionUtilisateurPositionne(Integer) override { return 0; }
  std::string LoginUtilisateurCourant() override { return {}; }
  TypeLoginCrypte LoginUtilisateurCourantStocke() override { return {}; }
  void ConnexionBaseUtilisateurs(TKvClientDonnees*) override {}
  void ReinitialiserCurseurUtilisateurs() override {}
  void DefinirArticleUtilisateurCourant(TObject*) override {}

 private:
  TListeUtilisateursParDefaut FListe;
};

TBaseUtilisateursParDefaut& BaseUtilisateursParDefaut() {
  static auto* Defaut = new TBaseUtilisateursParDefaut;
  return *Defaut;
}
IBaseUtilisateurs* FBaseUtilisateurs = nullptr;

TChangementListeUtilisateurs& CrochetAvant() {
  static auto* Crochet = new TChangementListeUtilisateurs;
  return *Crochet;
}
TChangementListeUtilisateurs& CrochetApres() {
  static auto* Crochet = new TChangementListeUtilisateurs;
  return *Crochet;
}

}  // namespace

std::size_t TailleEnregistrementListe(TypeListeUtilisateurs Liste) {
  switch (Liste) {
    case TypeListeUtilisateurs::ProfilsServeur:
      return TailleEnregistrementProfilServeur;
    case TypeListeUtilisateurs::Utilisateurs:
      return TailleEnregistrementUtilisateur;
    case TypeListeUtilisateurs::GroupesUtilisateurs:
      return TailleEnregistrementGroupeUtilisateurs;
    case TypeListeUtilisateurs::Affectations:
      return TailleEnregistrementAffectation;
  }
  return 0;
}

bool EstListeUtilisateursValide(Integer Liste) { return Liste >= 1 && Liste <= 4; }

Cardinal NumeroEnregistrementUtilisateurs(const TEnregistrementUtilisateurs& Enregistrement) {
  if (Enregistrement.size() < 4) return 0;
  return Cardinal(Enregistrement[0]) | Cardinal(Enregistrement[1]) << 8 | Cardinal(Enregistrement[2]) << 16 |
         Cardinal(Enregistrement[3]) << 24;
}

void DefinirBaseUtilisateurs(IBaseUtilisateurs* Base) { FBaseUtilisateurs = Base; }
IBaseUtilisateurs& BaseUtilisateurs() { return FBaseUtilisateurs ? *FBaseUtilisateurs : BaseUtilisateursParDefaut(); }

// ---- Serialisers

bool TSerializationTypeUtilisateur::LireFlux(TStream& Flux) {
  return BaseUtilisateurs().LireUtilisateur(Flux, FEnregistrement);
}
void TSerializationTypeUtilisateur::DepuisEnregistrement(const TEnregistrementUtilisateurs& Utilisateur) {
  FEnregistrement = Utilisateur;
  FOctets = BaseUtilisateurs().EcrireUtilisateur(Utilisateur);
}

bool TSerializationTypeGroupeUtilisateurs::LireFlux(TStream& Flux) {
  return BaseUtilisateurs().LireGroupeUtilisateurs(Flux, FEnregistrement);
}
void TSerializationTypeGroupeUtilisateurs::DepuisEnregistrement(const TEnregistrementUtilisateurs& Groupe) {
  FEnregistrement = Groupe;
  FOctets = BaseUtilisateurs().EcrireGroupeUtilisateurs(Groupe);
}

// ---- Change hooks

void DefinirChangementsUtilisateurs(TChangementListeUtilisateurs Avant, TChangementListeUtilisateurs Apres) {
  CrochetAvant() = std::move(Avant);
  CrochetApres() = std::move(Apres);
}
void AvantChangement(TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs Action) {
  if (CrochetAvant()) CrochetAvant()(Liste, Action);
}
void ApresChangement(TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs Action) {
  if (CrochetApres()) CrochetApres()(Liste, Action);
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsUtilisateurs() {
  EnregistrerCrochet("BaseUtilisateurs", "users", [] { return FBaseUtilisateurs != nullptr; });
  EnregistrerCrochet("ChangementsUtilisateurs", "users", [] { return static_cast<bool>(CrochetAvant()) || static_cast<bool>(CrochetApres()); });
}

}  // namespace grd
