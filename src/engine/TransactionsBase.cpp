#include "engine/TransactionsBase.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/NetXi.h"
#include "engine/ResultatsBase.h"
#include "values/JournalEvenements.h"

namespace grd {

GRD_DEFINIR_CLASSE(TInfosTransactionSupplementaire)
GRD_DEFINIR_CLASSE(TPublisherStd)
GRD_DEFINIR_CLASSE(TNetTransaction)

namespace {

const std::array<std::string, 7>& NomsGenres() {
  static const std::array<std::string, 7> Noms = {"NotifGenerique",    "AvantCreation",     "ApresCreation",
                                                  "AvantModification", "ApresModification", "AvantSuppression",
                                                  "ApresSuppression"};
  return Noms;
}

TFabriqueInfosTransaction& FabriqueInfosTransaction() {
  static TFabriqueInfosTransaction Fabrique;
  return Fabrique;
}

TFabriqueDiffusion& FabriqueDiffusion() {
  static TFabriqueDiffusion Fabrique;
  return Fabrique;
}

// A decimal article number; 0 for anything else.
Cardinal LireNumero(const std::string& Texte) {
  Cardinal Valeur = 0;
  auto [Fin, Erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Valeur);
  if (Erreur != std::errc() || Fin != Texte.data() + Texte.size()) return 0;
  return Valeur;
}

const char* const TitreErreurJournal = "Erreur écriture article mode client/serveur";

}  // namespace

const std::string& NomGenreNotification(TypeGenreNotification Genre) {
  return NomsGenres()[Genre < NomsGenres().size() ? Genre : 0];
}

TypeGenreNotification GenreAvant(TypeGenreModif GenreModif) {
  return static_cast<TypeGenreNotification>(2 * GenreModif + 1);
}

TypeGenreNotification GenreApres(TypeGenreModif GenreModif) {
  return static_cast<TypeGenreNotification>(2 * GenreModif + 2);
}

void TInfosTransactionSupplementaire::Valider(TTransactionsBase&) {}

// ---- TPublisherStd

void DefinirFabriqueInfosTransaction(TFabriqueInfosTransaction Fabrique) {
  FabriqueInfosTransaction() = std::move(Fabrique);
}

void DefinirFabriqueDiffusion(TFabriqueDiffusion Fabrique) { FabriqueDiffusion() = std::move(Fabrique); }

TPublisherStd::TPublisherStd(TTransactionsBase& LaBase) : Base(LaBase) {
  if (FabriqueDiffusion()) Diffusion = FabriqueDiffusion()();
}

void TPublisherStd::CheminTable(TCustomNetTable* Table, TypeGenreNotification Genre, std::vector<std::string>& Chemin,
                                Cardinal Article) {
  ElementsSuivis.insert(Table);
  Chemin.clear();
  Chemin.emplace_back(RacineEvenementsTables);
  Chemin.push_back(Table ? Table->GetNom() : std::string());
  if (Genre != GN_NotifGenerique || Article != 0) Chemin.push_back(NomGenreNotification(Genre));
  if (Article != 0) Chemin.push_back(std::to_string(Article));
}

void TPublisherStd::CheminParametres(TCustomNetDonnee* Section, TypeGenreNotification Genre,
                                     std::vector<std::string>& Chemin, const std::string& Detail) {
  ElementsSuivis.insert(Section);
  Chemin.clear();
  Chemin.emplace_back(RacineEvenementsParametres);
  Chemin.push_back(Section ? Section->GetNom() : std::string());
  Chemin.push_back(NomGenreNotification(Genre));
  Chemin.push_back(Detail);
}

bool TPublisherStd::DoitPublier(const void* Element) const {
  if (!EstSuivi(Element) && !EstSuivi(nullptr)) return false;
  return !Base.EcritureSuspendue();
}

void TPublisherStd::PublierTable(TCustomNetTable* Table, TypeGenreNotification Genre, void* Argument,
                                 Cardinal Article) {
  if (!DoitPublier(Table)) return;
  std::vector<std::string> Chemin;
  CheminTable(Table, Genre, Chemin, Article);
  if (Diffusion) Diffusion->Publier(Chemin, Argument);
}

void TPublisherStd::PublierParametres(TCustomNetDonnee* Section, TypeGenreNotification Genre, void* Argument,
                                      const std::string& Detail) {
  if (!DoitPublier(Section)) return;
  std::vector<std::string> Chemin;
  CheminParametres(Section, Genre, Chemin, Detail);
  if (Diffusion) Diffusion->Publier(Chemin, Argument);
}

TypeGenreNotification TPublisherStd::GenreDeNom(std::string_view Nom) {
  const auto& Noms = NomsGenres();
  for (std::size_t i = 0; i < Noms.size(); ++i)
    if (Noms[i] == Nom) return static_cast<TypeGenreNotification>(i);
  return GN_NotifGenerique;
}

TypeGenreNotification TPublisherStd::LireCheminTable(const std::vector<std::string>& Segments, Cardinal& Article) {
  Article = Segments.size() > 1 ? LireNumero(Segments[1]) : 0;
  return Segments.empty() ? GN_NotifGenerique : GenreDeNom(Segments[0]);
}

TypeGenreNotification TPublisherStd::LireCheminParametres(const std::vector<std::string>& Segments, std::string& Nom,
                                                          Cardinal& Article) {
  Nom = Segments.empty() ? std::string() : Segments[0];
  Article = Segments.size() > 2 ? LireNumero(Segments[2]) : 0;
  return Segments.size() > 1 ? GenreDeNom(Segments[1]) : GN_NotifGenerique;
}

// ---- TNetTransaction

TNetTransaction::TNetTransaction(TTransactionsBase& LaBase, bool LaNonEcrite) : Base(LaBase) {
  std::vector<TCustomNetTable*> Tables = Base.TablesTransaction();
  Couches.assign(Tables.size(), nullptr);
  Parente = Base.Transaction;
  Base.Transaction = this;
  NonEcrite = LaNonEcrite || (Parente && Parente->NonEcrite);
  for (std::size_t i = 0; i < Tables.size(); ++i) {
    auto* Table = dynamic_cast<TNetXi*>(Tables[i]);
    if (Table && Table->Xi()) Couches[i] = XiDebuterTransaction(Table->Xi());
  }
}

TNetTransaction::~TNetTransaction() {
  // A transaction freed without being closed leaves no level open on the
  // stores: its layers are rolled back, innermost table state first.
  for (auto It = Couches.rbegin(); It != Couches.rend(); ++It) XiAnnulerTransaction(*It);
  InfosSupplementaires.clear();
  Commandes.clear();
  if (Base.Transaction == this) Base.Transaction = Parente;
}

void TNetTransaction::Valider() {
  struct TLiberation {
    TNetTransaction* t;
    ~TLiberation() { delete t; }
  } Liberation{this};
  // The outermost transaction writes its journal before its layers are
  // validated: when the journal cannot be written, the changes are rolled
  // back, so that memory never runs ahead of the file.
  if (!Parente && !Commandes.empty()) {
    try {
      Base.JournaliserCommandes(Commandes, true, false);
    } catch (...) {
      Defaire();
      throw;
    }
  }
  for (TJetonTransactionXi& Couche : Couches) XiValiderTransaction(Couche);
  for (auto& Infos : InfosSupplementaires) Infos->Valider(Base);
  if (Parente) Parente->AjouterCommandes(Commandes);
}

void TNetTransaction::Annuler() {
  struct TLiberation {
    TNetTransaction* t;
    ~TLiberation() { delete t; }
  } Liberation{this};
  Defaire();
}

void TNetTransaction::Defaire() {
  for (const TCompteurSauve& c : CompteursSauves)
    if (auto* Table = dynamic_cast<TNetXi*>(c.Table)) Table->SetCompteurIdent(c.Compteur);
  for (TJetonTransactionXi& Couche : Couches) XiAnnulerTransaction(Couche);
  for (auto& Infos : InfosSupplementaires) Infos->Annuler(Base);
  Commandes.clear();
}

void TNetTransaction::EnregistrerTable(TCustomNetTable* Table, Cardinal CompteurIdent) {
  for (TNetTransaction* t = this; t; t = t->Parente) {
    auto Trouve = std::find_if(t->CompteursSauves.begin(), t->CompteursSauves.end(),
                               [Table](const TCompteurSauve& c) { return c.Table == Table; });
    if (Trouve != t->CompteursSauves.end()) return;
    t->CompteursSauves.push_back({Table, CompteurIdent});
  }
}

void TNetTransaction::AjouterCommandes(TListeCommandes& Nouvelles) {
  Commandes.insert(Commandes.end(), std::make_move_iterator(Nouvelles.begin()),
                   std::make_move_iterator(Nouvelles.end()));
  Nouvelles.clear();
}

void TNetTransaction::AjouterInfos(TInfosTransactionSupplementaire* Infos) {
  if (Infos) InfosSupplementaires.emplace_back(Infos);
}

TInfosTransactionSupplementaire* TNetTransaction::InfosDeNom(std::string_view Nom) const {
  for (const auto& Infos : InfosSupplementaires)
    if (Infos->Nom == Nom) return Infos.get();
  return nullptr;
}

bool TNetTransaction::CompteurSauve(TCustomNetTable* Table, Cardinal& Compteur) const {
  for (const TCompteurSauve& c : CompteursSauves)
    if (c.Table == Table) {
      Compteur = c.Compteur;
      return true;
    }
  return false;
}

// ---- TTransactionsBase

TTransactionsBase::TTransactionsBase() : Publieur(std::make_unique<TPublisherStd>(*this)) {}

TTransactionsBase::~TTransactionsBase() {
  // Only the base's own state is touched here: the tables may already be
  // gone, so open transactions are freed without touching their layers.
  while (Transaction) {
    TNetTransaction* t = Transaction;
    Transaction = t->Parente;
    t->Couches.clear();
    delete t;
  }
}

TNetTransaction* TTransactionsBase::DebuterTransaction(bool NonEcrite) {
  auto* T = new TNetTransaction(*this, NonEcrite);
  if (FabriqueInfosTransaction())
    if (TInfosTransactionSupplementaire* Infos = FabriqueInfosTransaction()(*this)) T->AjouterInfos(Infos);
  return T;
}

bool TTransactionsBase::EcritureSuspendue() {
  return EcritureSuspendueBase() || (Transaction && Transaction->NonEcrite);
}

bool TTransactionsBase::PeutEcrire() {
  if (EcritureSuspendue()) return false;
  return !(RefusEcritureApplication && RefusEcritureApplication());
}

void TTransactionsBase::AnnulerTransactions() {
  while (Transaction) Transaction->Annuler();
}

void TTransactionsBase::JournaliserCommandes(const TListeCommandes& Commandes, bool Reessayer, bool Forcer) {
  if (Commandes.empty()) return;
  const bool Actif = !JournalActif || JournalActif();
  if (!Actif && !Forcer) return;
  if (FichierJournal) {
    if (EcritureEnEchecBase()) LeverAvecErreur<EExceptionEcritureFichier>(std::string(TexteEcritureEnEchec));
    try {
      FichierJournal->EcrireCommandes(Commandes);
    } catch (const EExceptionEcritureCommande&) {
      LeverAvecErreur<EExceptionArretServeurNecessaire>("EExceptionEcritureCommande");
    } catch (const EExceptionEcritureFichier& e) {
      std::string Message = e.what();
      if (Message.empty()) Message = TitreErreurJournal;
      TSingletonJournalEvenements::Ajouter("Base", "Anomalie", Message, TitreErreurJournal, 1);
      if (!Reessayer) throw;
      try {
        FichierJournal->RouvrirJournal();
        JournaliserCommandes(Commandes, false, false);
      } catch (...) {
        LeverAvecErreur<EExceptionArretServeurNecessaire>("TentativeReconnexion en échec");
      }
      // The retry has written and sent the commands.
      return;
    } catch (...) {
      LeverAvecErreur<EExceptionArretServeurNecessaire>("Exception inattendue sur CommitCommandes");
    }
  }
  if (Actif && NotifiantReseau)
    for (const auto& Commande : Commandes) NotifiantReseau(Commande.get());
}

void TTransactionsBase::PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                                 const void* Article) {
  Publieur->PublierTable(Table, GenreAvant(GenreModif), const_cast<void*>(Article), Numero);
}

void TTransactionsBase::PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero) {
  Publieur->PublierTable(Table, GenreApres(GenreModif), nullptr, Numero);
}

void TTransactionsBase::RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent) {
  if (Transaction) Transaction->EnregistrerTable(Table, CompteurIdent);
}

void TTransactionsBase::JournaliserCommande(ICommandeModification* Commande) {
  if (!Commande) return;
  TListeCommandes Liste{IPtr<ICommandeModification>(Commande)};
  if (Transaction)
    Transaction->AjouterCommandes(Liste);
  else
    JournaliserCommandes(Liste, true, false);
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsTransactionsBase() {
  EnregistrerCrochet("FabriqueDiffusion", "client", [] { return static_cast<bool>(FabriqueDiffusion()); });
}

}  // namespace grd
