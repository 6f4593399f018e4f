// A small transactional base for the tests of transactions and entity
// tables: a recording base that routes what its tables ask to its
// transactional part, a sample entity table (CIVILITE: Ident, a code under
// a unique key 2, a 20-character label; stored in 46 bytes), modification
// commands that carry one stored article, a journal that records or fails,
// and a hub that records publications.
//
// Stored form of CIVILITE (little-endian): Ident u32, label (u16 length, 20
// UTF-16 units) = 46 bytes; the code lives in memory only, so that key 2
// can refuse duplicates in tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/ResultatsBase.h"
#include "engine/TablesEntite.h"
#include "engine/TransactionsBase.h"
#include "values/ChaineCourte.h"
#include "PortsBaseFactices.h"

namespace grd::essai_trans {

// ---- The sample entity table

struct TypeCivilite {
  Cardinal Ident = 0;
  Cardinal Code = 0;
  TypeChaineCourte<20> Libelle;
};

inline constexpr Integer TailleCiviliteStockee = 46;

class TNetCivilite : public TNetXiGrd {
  GRD_CLASSE_EN_LIGNE(TNetCivilite, TNetXiGrd)
 public:
  TNetCivilite(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi)
      : TNetXiGrd(Base, std::move(NomFichier), std::move(Nom), AdresseXi) {
    DeclarerChampValeur(offsetof(TypeCivilite, Ident), 0, 4);
    DeclarerChampChaineCourte(offsetof(TypeCivilite, Libelle), 4, 20);
  }
  void DefinirFormatArticle(TypeFormatArticle& D) override {
    TNetXiGrd::DefinirFormatArticle(D);
    DefinirTailleArticleStocke(D, TailleCiviliteStockee);
  }
  Integer CreerXi() override {
    TNetXiGrd::CreerXi();
    grd::Xi<TypeCivilite> T = CreerTableXi<TypeCivilite>(2);
    XiDeclarerCle(T, 1, 1, true);
    XiDeclarerChampCle(T, 1, 1, &T->Ident, 4, ComparerCardinal);
    XiDeclarerCle(T, 2, 1, true);
    XiDeclarerChampCle(T, 2, 1, &T->Code, 4, ComparerCardinal);
    *GetAdresseXi() = T;
    return 0;
  }
  void BeforeDestruction() override {
    LibererXi();
    TNetXiGrd::BeforeDestruction();
  }

  grd::Xi<TypeCivilite> X() const { return *static_cast<grd::Xi<TypeCivilite>*>(GetAdresseXi()); }

  // Creates an article; its number, 0 when refused.
  Cardinal Creer(Cardinal Code, const char* Libelle) {
    TypeCivilite C;
    C.Code = Code;
    C.Libelle = Libelle;
    Cardinal n = 0;
    CreerArticle(&C, n);
    return n;
  }
};

// ---- The base

class TBaseEssaiTrans : public TPortBaseFactice, public TTransactionsBase {
 public:
  std::vector<TCustomNetTable*> TablesTransaction() override { return Tables; }
  bool EcritureSuspendueBase() override { return Index != 0; }

  void PublierAvantModification(TCustomNetTable* Table, TypeGenreModif G, Cardinal Numero,
                                const void* Article) override {
    TTransactionsBase::PublierAvantModification(Table, G, Numero, Article);
  }
  void PublierApresModification(TCustomNetTable* Table, TypeGenreModif G, Cardinal Numero) override {
    TTransactionsBase::PublierApresModification(Table, G, Numero);
  }
  bool EnTransaction() override { return TTransactionsBase::EnTransaction(); }
  void RejoindreTransaction(TCustomNetTable* Table, Cardinal Compteur) override {
    TTransactionsBase::RejoindreTransaction(Table, Compteur);
  }
  bool PeutEcrire() override { return TTransactionsBase::PeutEcrire(); }
  void JournaliserCommande(ICommandeModification* Commande) override {
    TTransactionsBase::JournaliserCommande(Commande);
  }
  bool JournaliserChangements() override { return TTransactionsBase::PeutEcrire() && AvecDestinationCommandes(); }
  Byte DrapeauxOptions() override { return Options; }
  bool OuverteEnEcritureExclusive() override { return Exclusive; }

  std::vector<TCustomNetTable*> Tables;
  Byte Options = 0;
  bool Exclusive = false;
};

// ---- Commands

class TCommandeEssai : public TObjetInterfacable,
                       public virtual ICommandeModification,
                       public virtual IModificationArticle {
  GRD_CLASSE_EN_LIGNE(TCommandeEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ICommandeModification, IModificationArticle)
 public:
  explicit TCommandeEssai(std::string LeNom, TypeGenreModif LeGenre = GM_Creation, Cardinal LIdent = 0)
      : TObjetInterfacable(nullptr, true), Nom(std::move(LeNom)), Genre(LeGenre), Ident(LIdent) {}
  TypeGenreModif GenreModification() override { return Genre; }
  Cardinal IdentArticle() override { return Ident; }
  // An image that cannot be decoded raises as a stream does.
  const void* ArticleStocke() override {
    if (Illisible) throw EReadError("Erreur de lecture du flux");
    return Genre == GM_Suppression ? nullptr : Stocke.data();
  }

  std::string Nom;
  TypeGenreModif Genre;
  Cardinal Ident;
  std::vector<Byte> Stocke = std::vector<Byte>(TailleCiviliteStockee, 0);
  bool Illisible = false;
};

inline IPtr<ICommandeModification> Commande(const std::string& Nom) {
  return IPtr<ICommandeModification>(grd::Creer<TCommandeEssai>(Nom));
}

// A hand-made command's name; the table's name for a command a table made.
inline std::string NomCommande(ICommandeModification* c) {
  if (auto* Essai = dynamic_cast<TCommandeEssai*>(c)) return Essai->Nom;
  auto* Article = dynamic_cast<TCommandeModification*>(c);
  return Article ? Article->GetNomDonnee() : std::string("?");
}

// ---- Journal

class TJournalEssai : public IJournalCommandes {
 public:
  void EcrireCommandes(const TListeCommandes& Commandes) override {
    ++Ecritures;
    if (!Echecs.empty()) {
      auto Echec = Echecs.front();
      Echecs.erase(Echecs.begin());
      if (Echec) Echec();
    }
    for (const auto& c : Commandes) Ecrites.push_back(NomCommande(c.get()));
  }
  void RouvrirJournal() override { ++Reouvertures; }

  // One entry per write to come: empty lets it through, else it raises.
  std::vector<std::function<void()>> Echecs;
  std::vector<std::string> Ecrites;
  Integer Ecritures = 0;
  Integer Reouvertures = 0;
};

// ---- Hub

class TDiffusionEssai : public IDiffusionChangements {
 public:
  void Publier(const std::vector<std::string>& Chemin, void* Argument) override {
    std::string Texte;
    for (const auto& s : Chemin) Texte += (Texte.empty() ? "" : "/") + s;
    Publications.push_back(Texte);
    Arguments.push_back(Argument);
    if (Lever && Lever(Chemin)) LeverAvecErreur<EExceptionNet>("abonné en échec");
  }

  std::vector<std::string> Publications;
  std::vector<void*> Arguments;
  std::function<bool(const std::vector<std::string>&)> Lever;
};

}  // namespace grd::essai_trans
