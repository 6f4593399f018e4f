#include "PortsReseauFactices.h"

#include <algorithm>
#include <cstring>

#include "platform/Flux.h"

namespace grd {

GRD_DEFINIR_CLASSE(TProgressionFactice)

namespace {

// A raw record of exactly Taille bytes; the stream is left where it was when
// fewer remain.
bool LireBrut(TStream& Flux, std::size_t Taille, TEnregistrementUtilisateurs& Enregistrement) {
  if (Flux.Restant() < static_cast<Int64>(Taille)) return false;
  TEnregistrementUtilisateurs Lu(Taille);
  Flux.ReadBuffer(Lu.data(), static_cast<Int64>(Taille));
  Enregistrement = std::move(Lu);
  return true;
}

// Read to the end: a stream being inflated does not know its size.
std::vector<Byte> LireTout(TStream& Flux) {
  std::vector<Byte> Octets;
  Byte Tampon[4096];
  for (Int64 n; (n = Flux.Read(Tampon, sizeof Tampon)) > 0;) Octets.insert(Octets.end(), Tampon, Tampon + n);
  return Octets;
}

// The fake's windows report into records that outlive them.
class TPatience2Factice : public IPatience2 {
 public:
  explicit TPatience2Factice(std::shared_ptr<TServicesControlesFactice::TEtatFenetre> Etat) : FEtat(std::move(Etat)) {}
  ~TPatience2Factice() override { FEtat->Detruite = true; }
  void Show() override {
    FEtat->Visible = true;
    ++FEtat->Affichages;
  }
  void Update() override { ++FEtat->MisesAJour; }
  void Hide() override { FEtat->Visible = false; }

 private:
  std::shared_ptr<TServicesControlesFactice::TEtatFenetre> FEtat;
};

class TPatienterFactice : public IPatienter {
 public:
  explicit TPatienterFactice(std::shared_ptr<TServicesControlesFactice::TEtatFenetre> Etat) : FEtat(std::move(Etat)) {}
  ~TPatienterFactice() override { FEtat->Detruite = true; }
  // A modal showing returns the result set so far (ResultatAnnuler when
  // none): a test has no loop in which someone could close it.
  Integer Afficher(bool Modal) override {
    ++FEtat->Affichages;
    if (!Modal) {
      FEtat->Visible = true;
      return ResultatAucun;
    }
    return FEtat->ResultatModal != ResultatAucun ? FEtat->ResultatModal : ResultatAnnuler;
  }
  void SetModalResult(Integer R) override {
    FEtat->ResultatModal = R;
    if (R != ResultatAucun) FEtat->Visible = false;
  }

 private:
  std::shared_ptr<TServicesControlesFactice::TEtatFenetre> FEtat;
};

}  // namespace

// ---- Windows and entry hook

IPtr<IProgression> TServicesControlesFactice::CreerPatience(Integer Genre, const std::string& Texte) {
  IPtr<TProgressionFactice> p(Creer<TProgressionFactice>());
  p->Genre = Genre;
  p->Texte = Texte;
  Patiences.push_back(p);
  return IPtr<IProgression>(p.get());
}

std::unique_ptr<IPatience2> TServicesControlesFactice::CreerPatience2(const std::string& Texte) {
  auto Etat = std::make_shared<TEtatFenetre>();
  Etat->Texte = Texte;
  Patiences2.push_back(Etat);
  return std::make_unique<TPatience2Factice>(Etat);
}

std::unique_ptr<IPatienter> TServicesControlesFactice::CreerPatienter(const std::string& Texte) {
  auto Etat = std::make_shared<TEtatFenetre>();
  Etat->Texte = Texte;
  Patienters.push_back(Etat);
  return std::make_unique<TPatienterFactice>(Etat);
}

void TServicesControlesFactice::Installer() {
  DefinirServicesControles(this);
  DefinirAfficherMessageDiffere([this](const std::string& Texte, const std::string& Titre, Integer Delai,
                                       bool Afficher, TGenreDialogue Genre) {
    MessagesDifferes.push_back({Texte, Titre, Delai, Afficher, Genre});
  });
}

void TServicesControlesFactice::Retirer() {
  DefinirServicesControles(nullptr);
  DefinirAfficherMessageDiffere(nullptr);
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

// ---- Fakes

bool TApplicationClientFactice::MettreAJourProgramme(const std::string& Suffixe, const TypeVersion& Version,
                                                     const std::string& Langue) {
  TMiseAJour m;
  m.Suffixe = Suffixe;
  std::copy(std::begin(Version.Numeros), std::end(Version.Numeros), m.Numeros);
  m.Langue = Langue;
  MisesAJour.push_back(m);
  return ReponseMiseAJour;
}

Integer TApplicationClientFactice::RafraichissementGlobal(Integer Reponse) {
  RafraichissementsRecus.push_back(Reponse);
  return ReponseRafraichissement ? *ReponseRafraichissement : Reponse;
}

bool TApplicationClientFactice::A(const std::string& Nom) const { return Nombre(Nom) > 0; }

Integer TApplicationClientFactice::Nombre(const std::string& Nom) const {
  return static_cast<Integer>(std::count(Appels.begin(), Appels.end(), Nom));
}

bool TBaseClientFactice::LireBaseDepuisFlux(TStream& Flux, bool& Illisible, IProgression*) {
  BaseLue = LireTout(Flux);
  Illisible = VersionIllisible;
  return LectureReussie;
}

bool TBaseClientFactice::EcrireBaseDansFlux(TStream& Flux, IProgression*) {
  if (!BaseAEcrire.empty()) Flux.WriteBuffer(BaseAEcrire.data(), static_cast<Int64>(BaseAEcrire.size()));
  return EcritureReussie;
}

void TBaseClientFactice::LireInfosUtilisateurDansStream(TStream& Flux, IProgression*) { InfosLues = LireTout(Flux); }

bool TBaseClientFactice::EcrireInfosUtilisateurDansStream(TStream& Flux) {
  if (!InfosAEcrire.empty()) Flux.WriteBuffer(InfosAEcrire.data(), static_cast<Int64>(InfosAEcrire.size()));
  return true;
}

bool TBaseClientFactice::ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) {
  if (std::find(Tables.begin(), Tables.end(), Table) == Tables.end()) return false;
  Commandes.push_back({Table, std::vector<Byte>(Commande, Commande + TailleCommandeModification)});
  Statut = StatutTable;
  return true;
}

std::string TBaseClientFactice::LibelleProfesseurCourant(Integer Format) {
  FormatLibelle = Format;
  return LibelleProfesseur;
}

}  // namespace grd
