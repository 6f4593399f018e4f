#include "engine/DeclarationTable.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/Version.h"

namespace grd {

bool TVersionAvant::Couvre(const TypeVersion& Version) const {
  return !EstCourante() && VersionInferieure(Version, {V1, V2, V3});
}

// ---- TDispositionStockee

TDispositionStockee& TDispositionStockee::Ajouter(TChamp C, Cardinal TailleStockee) {
  C.Stocke.DecalageStocke = Suivant;
  Suivant += TailleStockee;
  Champs.push_back(std::move(C));
  return *this;
}

TDispositionStockee& TDispositionStockee::Champ(TChampMemoire M) {
  TChamp C;
  C.Libelle = M.Libelle;
  C.Stocke.Genre = M.Genre;
  C.Stocke.DecalageMemoire = M.Decalage;
  switch (M.Genre) {
    case TypeGenreChampStocke::ChaineCourte: C.Stocke.Taille = M.Capacite; break;
    case TypeGenreChampStocke::Chaine:
      // The stored buffer holds the text's handle, aligned for it; the file
      // holds a count and the bytes (field by field).
      Suivant = (Suivant + alignof(TChaineStockee) - 1) / alignof(TChaineStockee) * alignof(TChaineStockee);
      C.Stocke.Taille = 0;
      break;
    default: C.Stocke.Taille = M.Taille; break;
  }
  const Cardinal t = C.Stocke.TailleOctets();
  return Ajouter(std::move(C), t);
}

TDispositionStockee& TDispositionStockee::ChampTronque(TChampMemoire M, Cardinal Octets) {
  TChamp C;
  C.Libelle = M.Libelle;
  C.Stocke.Genre = Octets == 1 || Octets == 2 || Octets == 4 || Octets == 8 ? TypeGenreChampStocke::Valeur
                                                                            : TypeGenreChampStocke::Octets;
  C.Stocke.DecalageMemoire = M.Decalage;
  C.Stocke.Taille = Octets;
  return Ajouter(std::move(C), Octets);
}

TDispositionStockee& TDispositionStockee::Ansi(TChampMemoire M, Cardinal Capacite) {
  TChamp C;
  C.Libelle = M.Libelle;
  C.Stocke.Genre = TypeGenreChampStocke::ChaineAnsi;
  C.Stocke.DecalageMemoire = M.Decalage;
  C.Stocke.Taille = Capacite ? Capacite : M.Capacite;
  // Stored wider than the memory field: cut to the memory field when read.
  if (C.Stocke.Taille > M.Capacite && M.Capacite) C.Stocke.CapaciteMemoire = M.Capacite;
  const Cardinal t = C.Stocke.TailleOctets();
  return Ajouter(std::move(C), t);
}

TDispositionStockee& TDispositionStockee::Reference(TChampMemoire M, std::string Table, TOptionsReference O) {
  TChamp C;
  C.Libelle = M.Libelle;
  C.Stocke.Genre = TypeGenreChampStocke::Reference;
  C.Stocke.DecalageMemoire = M.Decalage;
  C.Stocke.Taille = 4;
  C.Stocke.ZeroInterdit = O.Obligatoire;
  C.Stocke.AvecDefaut = O.AvecDefaut;
  C.Stocke.Defaut = O.Defaut;
  C.Stocke.Traduire = O.Traduire;
  C.Stocke.ZeroInterditEcriture = O.ObligatoireEcriture;
  C.TableReferencee = std::move(Table);
  return Ajouter(std::move(C), 4);
}

TDispositionStockee& TDispositionStockee::ReferenceSelon(TChampMemoire M, TChampMemoire Selecteur, std::string Table,
                                                         std::string TableSiNul, TOptionsReference O) {
  // The selector's stored place: the field of this layout read into it
  // (none: the declaration's self-check reports it).
  const TChamp* Lu = nullptr;
  for (const TChamp& C : Champs)
    if (C.Stocke.DecalageMemoire == Selecteur.Decalage && !C.Stocke.EcritSeulement && C.Stocke.Taille == 1) Lu = &C;
  const Cardinal SelecteurStocke = Lu ? Lu->Stocke.DecalageStocke : 0;
  const bool Trouve = Lu != nullptr;
  Reference(M, std::move(Table), O);
  TChamp& C = Champs.back();
  C.Stocke.AvecSelecteur = true;
  C.Stocke.SelecteurMemoire = Selecteur.Decalage;
  C.Stocke.SelecteurStocke = SelecteurStocke;
  C.TableReferenceeSiNul = Trouve ? std::move(TableSiNul) : std::string();
  return *this;
}

TDispositionStockee& TDispositionStockee::Copie(TChampMemoire M) {
  Champ(M);
  Champs.back().Libelle += " (copie)";
  Champs.back().Stocke.EcritSeulement = true;
  return *this;
}

TDispositionStockee& TDispositionStockee::Absent(TChampMemoire M) {
  Absents.push_back(M);
  return *this;
}

TDispositionStockee& TDispositionStockee::Sauter(Cardinal Octets) {
  Sautes.emplace_back(Suivant, Octets);
  Suivant += Octets;
  return *this;
}

TDispositionStockee& TDispositionStockee::SauterJusqua(Cardinal Decalage) {
  if (Decalage > Suivant) Sauter(Decalage - Suivant);
  Suivant = Decalage;
  return *this;
}

TDispositionStockee& TDispositionStockee::A(Cardinal Decalage) {
  Suivant = Decalage;
  return *this;
}

TDispositionStockee& TDispositionStockee::ModifieEnseignant(Cardinal Decalage) {
  MarqueModifieEnseignant = static_cast<Integer>(Decalage);
  return *this;
}

TDispositionStockee& TDispositionStockee::Taille(Integer Octets) {
  TailleDeclaree = Octets;
  return *this;
}

bool TDispositionStockee::Brut() const {
  return std::none_of(Champs.begin(), Champs.end(),
                      [](const TChamp& c) { return c.Stocke.Genre == TypeGenreChampStocke::Chaine; });
}

Cardinal TDispositionStockee::DecalageApres(TChampMemoire M) const {
  for (const TChamp& c : Champs)
    if (c.Stocke.DecalageMemoire == M.Decalage && c.Libelle == M.Libelle)
      return c.Stocke.DecalageStocke + c.Stocke.TailleOctets();
  return 0;
}

Integer TDispositionStockee::TailleStockee() const {
  if (TailleDeclaree >= 0) return TailleDeclaree;
  Cardinal Fin = 0;
  for (const TChamp& c : Champs) Fin = std::max(Fin, c.Stocke.DecalageStocke + c.Stocke.TailleOctets());
  for (const auto& [d, n] : Sautes) Fin = std::max(Fin, d + n);
  return static_cast<Integer>(Fin);
}

// ---- TCleDeclaree

TCleDeclaree& TCleDeclaree::Par(TChampMemoire M, TRoutineCle Routine, Integer Parametre) {
  Parties.push_back(
      {M.Decalage, Parametre < 0 ? static_cast<Integer>(M.Taille) : Parametre, Routine, M.Libelle, M.Genre, M.Capacite});
  return *this;
}

// ---- TDeclarationTable

TDeclarationTable::TDeclarationTable(std::string LeNom, std::string LExtension, Cardinal LaTailleMemoire)
    : Nom(std::move(LeNom)), Extension(std::move(LExtension)), TailleMemoire(LaTailleMemoire) {
  Dispositions.emplace_back();
}

TDispositionStockee& TDeclarationTable::Avant(Cardinal V1, Cardinal V2, Cardinal V3, TClass (*Classe)(),
                                              bool Enseignant) {
  TDispositionStockee& D = Dispositions.emplace_back();
  D.Avant = {V1, V2, V3};
  D.Classe = Classe;
  D.Enseignant = Enseignant;
  return D;
}

TCleDeclaree& TDeclarationTable::Cle(bool Unique) {
  TCleDeclaree& C = Cles.emplace_back();
  C.Unique = Unique;
  return C;
}

TVerificationDeclaree& TDeclarationTable::Verifier(TChampMemoire M, std::string Table, std::string Message,
                                                   TypeCorrectionReference Correction) {
  TVerificationDeclaree& V = Verifications.emplace_back();
  V.Decalage = M.Decalage;
  V.TableReferencee = std::move(Table);
  V.Message = std::move(Message);
  V.Correction = Correction;
  return V;
}

TVerificationDeclaree& TDeclarationTable::VerifierArticle(
    std::string Libelle, std::function<std::string(TNetXi& Table, const void* Article)> Controle) {
  TVerificationDeclaree& V = Verifications.emplace_back();
  V.Message = std::move(Libelle);
  V.Controle = std::move(Controle);
  return V;
}

const TDispositionStockee& TDeclarationTable::DispositionDeClasse(TClass Classe) const {
  for (const TDispositionStockee& D : Dispositions)
    if (D.Classe && D.Classe() == Classe) return D;
  return Dispositions.front();
}

std::vector<std::string> TDeclarationTable::Controler() const {
  std::vector<std::string> Fautes;
  for (const TDispositionStockee& D : Dispositions) {
    const std::string Nom_ = Nom + (D.Avant.EstCourante()
                                        ? std::string(" (courante)")
                                        : Format(" (avant %d.%d.%d%s)", {D.Avant.V1, D.Avant.V2, D.Avant.V3,
                                                                          std::string(D.Enseignant ? ", enseignant" : "")}));
    auto Faute = [&](const std::string& Texte) { Fautes.push_back(Nom_ + " : " + Texte); };
    if (!D.Avant.EstCourante() && !D.Classe) Faute("pas de classe de lecture");
    const Integer Taille = D.TailleStockee();
    // Stored ranges: fields and skipped bytes, none outside the record, none
    // overlapping another.
    struct TPlage {
      Cardinal Debut, Fin;
      std::string Libelle;
    };
    std::vector<TPlage> Stockees, Memoire;
    for (const auto& c : D.Champs) {
      const Cardinal Fin = c.Stocke.DecalageStocke + c.Stocke.TailleOctets();
      Stockees.push_back({c.Stocke.DecalageStocke, Fin, c.Libelle});
      if (static_cast<Integer>(Fin) > Taille)
        Faute(Format("%s hors de l'article stocké (%d > %d)", {c.Libelle, Fin, Taille}));
      const Cardinal FinMemoire = c.Stocke.DecalageMemoire + c.Stocke.TailleMemoire();
      if (c.Stocke.EcritSeulement) {
        // A copy shares its memory field with the field read.
        const bool Lu = std::any_of(D.Champs.begin(), D.Champs.end(), [&](const TDispositionStockee::TChamp& l) {
          return !l.Stocke.EcritSeulement && l.Stocke.DecalageMemoire == c.Stocke.DecalageMemoire;
        });
        if (!Lu) Faute(c.Libelle + " : copie d'un champ non lu");
        if (c.Stocke.Genre == TypeGenreChampStocke::Chaine) Faute(c.Libelle + " : copie d'un texte géré");
      } else {
        Memoire.push_back({c.Stocke.DecalageMemoire, FinMemoire, c.Libelle});
      }
      if (FinMemoire > TailleMemoire)
        Faute(Format("%s hors de l'article en mémoire (%d > %d)", {c.Libelle, FinMemoire, TailleMemoire}));
      if (c.Stocke.Genre == TypeGenreChampStocke::Valeur &&
          !(c.Stocke.Taille == 1 || c.Stocke.Taille == 2 || c.Stocke.Taille == 4 || c.Stocke.Taille == 8))
        Faute(Format("%s : nombre de %d octets", {c.Libelle, c.Stocke.Taille}));
      if (c.Stocke.Genre == TypeGenreChampStocke::Reference && c.TableReferencee.empty())
        Faute(c.Libelle + " : référence sans table");
      if (c.Stocke.AvecSelecteur && c.TableReferenceeSiNul.empty())
        Faute(c.Libelle + " : référence sans table quand son sélecteur est nul (sélecteur non lu avant elle)");
    }
    for (const auto& [d, n] : D.Sautes) Stockees.push_back({d, d + n, "(octets non lus)"});
    // An absent field takes its default: no stored field may read into it.
    for (const TChampMemoire& a : D.Absents) {
      Memoire.push_back({a.Decalage, a.Decalage + a.Taille, std::string(a.Libelle) + " (absent)"});
      if (a.Decalage + a.Taille > TailleMemoire)
        Faute(Format("%s hors de l'article en mémoire (%d > %d)", {std::string(a.Libelle), a.Decalage + a.Taille,
                                                                   TailleMemoire}));
    }
    for (auto* Plages : {&Stockees, &Memoire}) {
      std::stable_sort(Plages->begin(), Plages->end(),
                       [](const TPlage& a, const TPlage& b) { return a.Debut < b.Debut; });
      for (std::size_t i = 1; i < Plages->size(); ++i)
        if ((*Plages)[i].Debut < (*Plages)[i - 1].Fin)
          Faute(Format("%s chevauche %s%s", {(*Plages)[i].Libelle, (*Plages)[i - 1].Libelle,
                                             std::string(Plages == &Memoire ? " en mémoire" : "")}));
    }
    // The declared size reached: the fields and skipped bytes cover the
    // record from 0 to its end (raw layouts, whose bytes are the file's).
    if (D.Brut()) {
      Cardinal Couvert = 0;
      for (const TPlage& p : Stockees)
        if (p.Debut <= Couvert) Couvert = std::max(Couvert, p.Fin);
      if (static_cast<Integer>(Couvert) != Taille) Faute(Format("taille %d non atteinte (%d)", {Taille, Couvert}));
    }
    if (D.Champs.empty() || D.Champs.front().Stocke.DecalageStocke != 0 || D.Champs.front().Stocke.DecalageMemoire != 0 ||
        D.Champs.front().Stocke.Taille != 4)
      Faute("le premier champ doit être l'Ident (4 octets à 0)");
  }
  Integer NumeroCle = 2;
  for (const TCleDeclaree& C : Cles) {
    for (const auto& p : C.Parties)
      if (p.Decalage + static_cast<Cardinal>(std::max<Integer>(p.Parametre, 0)) > TailleMemoire)
        Fautes.push_back(Format("%s : clé %d, %s hors de l'article en mémoire", {Nom, NumeroCle, p.Libelle}));
    if (C.Parties.empty()) Fautes.push_back(Format("%s : clé %d sans champ", {Nom, NumeroCle}));
    ++NumeroCle;
  }
  for (const TVerificationDeclaree& V : Verifications)
    if (V.Controle ? !V.TableReferencee.empty()
                   : V.Decalage + 4 > TailleMemoire || V.TableReferencee.empty() ||
        (V.AvecCondition && V.DecalageCondition + 4 > TailleMemoire))
      Fautes.push_back(Nom + " : vérification mal déclarée (" + V.Message + ")");
  return Fautes;
}

// ---- Registry

namespace {
namespace declaration_table_detail {
std::vector<const TDeclarationTable*>& Inscrites() {
  static std::vector<const TDeclarationTable*> Liste;
  return Liste;
}
}  // namespace declaration_table_detail
}  // namespace

const std::vector<const TDeclarationTable*>& DeclarationsInscrites() {
  return declaration_table_detail::Inscrites();
}

void InscrireDeclaration(const TDeclarationTable* Declaration) {
  auto& L = declaration_table_detail::Inscrites();
  if (std::find(L.begin(), L.end(), Declaration) == L.end()) L.push_back(Declaration);
}

}  // namespace grd
