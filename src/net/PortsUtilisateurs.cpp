#include "net/PortsUtilisateurs.h"

#include "platform/Flux.h"

namespace grd {

namespace {

TBaseUtilisateursFactice& BaseParDefaut() {
  static auto* Defaut = new TBaseUtilisateursFactice;
  return *Defaut;
}
IBaseUtilisateurs* FBase = nullptr;

TChangementListeUtilisateurs& CrochetAvant() {
  static auto* Crochet = new TChangementListeUtilisateurs;
  return *Crochet;
}
TChangementListeUtilisateurs& CrochetApres() {
  static auto* Crochet = new TChangementListeUtilisateurs;
  return *Crochet;
}

// A raw record of exactly Taille bytes; the stream is left where it was when
// fewer remain.
bool LireBrut(TStream& Flux, std::size_t Taille, TEnregistrementUtilisateurs& Enregistrement) {
  if (Flux.Restant() < static_cast<Int64>(Taille)) return false;
  TEnregistrementUtilisateurs Lu(Taille);
  Flux.ReadBuffer(Lu.data(), static_cast<Int64>(Taille));
  Enregistrement = std::move(Lu);
  return true;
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

void DefinirBaseUtilisateurs(IBaseUtilisateurs* Base) { FBase = Base; }
IBaseUtilisateurs& BaseUtilisateurs() { return FBase ? *FBase : BaseParDefaut(); }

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

// ---- In-memory list

bool TListeUtilisateursLocaleFactice::Existe(Cardinal Numero) {
  if (FEnregistrements.count(Numero) == 0) return false;
  FPosition = Numero;
  return true;
}

bool TListeUtilisateursLocaleFactice::Ajouter(const TEnregistrementUtilisateurs& Enregistrement) {
  if (Enregistrement.size() != FTaille) return false;
  const Cardinal Numero = NumeroEnregistrementUtilisateurs(Enregistrement);
  if (!FEnregistrements.emplace(Numero, TElement{Enregistrement, false}).second) return false;
  FPosition = Numero;
  if (FNotifier) FNotifier();
  return true;
}

bool TListeUtilisateursLocaleFactice::Modifier(const TEnregistrementUtilisateurs& Enregistrement) {
  if (!FPosition || Enregistrement.size() != FTaille) return false;
  auto i = FEnregistrements.find(*FPosition);
  if (i == FEnregistrements.end()) return false;
  // The record keeps the number it is filed under.
  TEnregistrementUtilisateurs Nouveau = Enregistrement;
  for (int k = 0; k < 4; ++k) Nouveau[k] = i->second.Enregistrement[k];
  i->second.Enregistrement = std::move(Nouveau);
  if (FNotifier) FNotifier();
  return true;
}

bool TListeUtilisateursLocaleFactice::Supprimer(bool Notifier) {
  if (!FPosition) return false;
  const bool Supprime = FEnregistrements.erase(*FPosition) > 0;
  FPosition.reset();
  if (Supprime && Notifier && FNotifier) FNotifier();
  return Supprime;
}

void TListeUtilisateursLocaleFactice::Recreer() {
  FEnregistrements.clear();
  FPosition.reset();
  if (FNotifier) FNotifier();
}

TEnregistrementUtilisateurs TListeUtilisateursLocaleFactice::EnregistrementPositionne() {
  if (!FPosition) return {};
  auto i = FEnregistrements.find(*FPosition);
  return i == FEnregistrements.end() ? TEnregistrementUtilisateurs{} : i->second.Enregistrement;
}

bool TListeUtilisateursLocaleFactice::MarquerConfirme() {
  if (!FPosition) return false;
  auto i = FEnregistrements.find(*FPosition);
  if (i == FEnregistrements.end()) return false;
  i->second.Confirme = true;
  return true;
}

void TListeUtilisateursLocaleFactice::MarquerNonConfirmes() {
  for (auto& [Numero, Element] : FEnregistrements) Element.Confirme = false;
}

void TListeUtilisateursLocaleFactice::SupprimerNonConfirmes() {
  bool Change = false;
  for (auto i = FEnregistrements.begin(); i != FEnregistrements.end();) {
    if (i->second.Confirme) {
      ++i;
      continue;
    }
    if (FPosition == i->first) FPosition.reset();
    i = FEnregistrements.erase(i);
    Change = true;
  }
  if (Change && FNotifier) FNotifier();
}

bool TListeUtilisateursLocaleFactice::EstConfirme(Cardinal Numero) const {
  auto i = FEnregistrements.find(Numero);
  return i != FEnregistrements.end() && i->second.Confirme;
}

// ---- In-memory base

TBaseUtilisateursFactice::TBaseUtilisateursFactice()
    : FProfils(TailleEnregistrementProfilServeur, [this] { Notifier(TypeListeUtilisateurs::ProfilsServeur); }),
      FUtilisateurs(TailleEnregistrementUtilisateur, [this] { Notifier(TypeListeUtilisateurs::Utilisateurs); }),
      FGroupes(TailleEnregistrementGroupeUtilisateurs,
               [this] { Notifier(TypeListeUtilisateurs::GroupesUtilisateurs); }),
      FAffectations(TailleEnregistrementAffectation, [this] { Notifier(TypeListeUtilisateurs::Affectations); }) {}

bool TBaseUtilisateursFactice::LireUtilisateur(TStream& Flux, TEnregistrementUtilisateurs& Utilisateur) {
  return LireBrut(Flux, TailleEnregistrementUtilisateur, Utilisateur);
}
std::vector<Byte> TBaseUtilisateursFactice::EcrireUtilisateur(const TEnregistrementUtilisateurs& Utilisateur) {
  return Utilisateur;
}
bool TBaseUtilisateursFactice::LireGroupeUtilisateurs(TStream& Flux, TEnregistrementUtilisateurs& Groupe) {
  return LireBrut(Flux, TailleEnregistrementGroupeUtilisateurs, Groupe);
}
std::vector<Byte> TBaseUtilisateursFactice::EcrireGroupeUtilisateurs(const TEnregistrementUtilisateurs& Groupe) {
  return Groupe;
}

IListeUtilisateursLocale& TBaseUtilisateursFactice::Liste(TypeListeUtilisateurs Liste) { return ListeFactice(Liste); }

TListeUtilisateursLocaleFactice& TBaseUtilisateursFactice::ListeFactice(TypeListeUtilisateurs Liste) {
  switch (Liste) {
    case TypeListeUtilisateurs::ProfilsServeur:
      return FProfils;
    case TypeListeUtilisateurs::Utilisateurs:
      return FUtilisateurs;
    case TypeListeUtilisateurs::GroupesUtilisateurs:
      return FGroupes;
    case TypeListeUtilisateurs::Affectations:
      break;
  }
  return FAffectations;
}

// Server profiles are not part of the reload marks: they are reloaded whole.
void TBaseUtilisateursFactice::MarquerNonConfirmes() {
  FUtilisateurs.MarquerNonConfirmes();
  FGroupes.MarquerNonConfirmes();
  FAffectations.MarquerNonConfirmes();
}
void TBaseUtilisateursFactice::SupprimerNonConfirmes() {
  FUtilisateurs.SupprimerNonConfirmes();
  FGroupes.SupprimerNonConfirmes();
  FAffectations.SupprimerNonConfirmes();
}

void TBaseUtilisateursFactice::AbonnerListesUtilisateurs(const void* Abonne,
                                                         TNotificationsListesUtilisateurs Notifications) {
  FAbonnes[Abonne] = std::move(Notifications);
}
void TBaseUtilisateursFactice::DesabonnerListesUtilisateurs(const void* Abonne) { FAbonnes.erase(Abonne); }

void TBaseUtilisateursFactice::Notifier(TypeListeUtilisateurs Liste) {
  // A notice may unsubscribe: walk a copy.
  const auto Abonnes = FAbonnes;
  for (const auto& [Abonne, n] : Abonnes) {
    const std::function<void()>* f = nullptr;
    switch (Liste) {
      case TypeListeUtilisateurs::ProfilsServeur:
        f = &n.SurChangementProfilsServeurs;
        break;
      case TypeListeUtilisateurs::Utilisateurs:
        f = &n.SurChangementUtilisateurs;
        break;
      case TypeListeUtilisateurs::GroupesUtilisateurs:
        f = &n.SurChangementGroupesUtilisateurs;
        break;
      case TypeListeUtilisateurs::Affectations:
        f = &n.SurChangementAffectationsUtilisateurs;
        break;
    }
    if (f && *f && FAbonnes.count(Abonne)) (*f)();
  }
}

Integer TBaseUtilisateursFactice::GenreGroupeUtilisateur(Cardinal Utilisateur) {
  auto i = GenreGroupeParUtilisateur.find(Utilisateur);
  return i == GenreGroupeParUtilisateur.end() ? 3 : i->second;
}

bool TBaseUtilisateursFactice::ChercherUtilisateurParLogin(const TypeLoginCrypte& LoginCherche) {
  for (const auto& [Numero, LoginStocke] : LoginParUtilisateur)
    if (LoginStocke == LoginCherche && FUtilisateurs.Existe(Numero)) return true;
  return false;
}

Byte TBaseUtilisateursFactice::OptionUtilisateurPositionne(Integer Indice) {
  const TEnregistrementUtilisateurs e = FUtilisateurs.EnregistrementPositionne();
  if (Indice < 0 || OffsetOptions + static_cast<std::size_t>(Indice) >= e.size()) return 0;
  return e[OffsetOptions + static_cast<std::size_t>(Indice)];
}

}  // namespace grd
