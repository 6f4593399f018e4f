#include "engine/programme/OutilsBase.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/DeclarationTable.h"
#include "engine/NetBase.h"
#include "engine/NetXi.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "engine/TableEntite.h"
#include "engine/TablesEntite.h"
#include "engine/programme/ComparaisonBases.h"
#include "platform/Encodage.h"
#include "platform/SystemeFichiers.h"
#include "values/BinaryFormatter.h"
#include "values/CompresseurZip.h"
#include "values/NetFormatter.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {

namespace {
namespace outils_base_detail {

std::string MinusculesOutil(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The extension of a file name with its dot, lower-cased ("" when none).
std::string ExtensionMinuscule(const std::string& Nom) {
  const std::size_t Barre = Nom.find_last_of('/');
  const std::size_t Point = Nom.find_last_of('.');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) return {};
  return MinusculesOutil(Nom.substr(Point));
}

bool ExtensionListee(const std::vector<std::string>& Extensions, const std::string& Nom) {
  const std::string E = ExtensionMinuscule(Nom);
  return !E.empty() && std::find(Extensions.begin(), Extensions.end(), E) != Extensions.end();
}

void CreerDossier(const std::string& Dossier) {
  if (!Dossier.empty()) CreerDossiers(Dossier);
}

// The folder as the system resolves it (links followed, "." and ".."
// removed), for comparing two folders given in different forms.
std::filesystem::path DossierResolu(const std::string& Dossier) {
  std::error_code Code;
  std::filesystem::path P = std::filesystem::weakly_canonical(std::filesystem::absolute(Dossier, Code), Code);
  if (Code) P = std::filesystem::absolute(Dossier, Code).lexically_normal();
  // Without a trailing separator, so that "a/" and "a" compare equal.
  return P.has_filename() ? P : P.parent_path();
}

bool EgalOuDans(const std::filesystem::path& Dossier, const std::filesystem::path& Parent) {
  auto d = Dossier.begin();
  for (auto p = Parent.begin(); p != Parent.end(); ++p, ++d)
    if (d == Dossier.end() || *d != *p) return false;
  return true;
}

// The run reads every listed file directly in RepSource and writes the log
// in RepSortie, the copies under RepSortie + "Enregistrement/" and the
// archives' bases under RepSortie + "Extraction/": none of these may be a
// file it reads.
void VerifierDossiersTraitement(const std::string& RepSource, const std::string& RepSortie,
                                const std::string& NomFichierSortie) {
  if (NomFichierSortie.empty() || NomFichierSortie == "." || NomFichierSortie == ".." ||
      NomFichierSortie.find('/') != std::string::npos)
    throw Exception("Le nom du fichier de sortie doit être un nom de fichier simple : " + NomFichierSortie);
  const std::filesystem::path Source = DossierResolu(RepSource);
  const std::filesystem::path Sortie = DossierResolu(RepSortie);
  if (Source == Sortie)
    throw Exception("Le dossier de sortie ne peut pas être le dossier source : " + RepSortie);
  for (const char* Ecrit : {"Enregistrement", "Extraction"})
    if (EgalOuDans(Source, Sortie / Ecrit))
      throw Exception(Format("Le dossier source ne peut pas être dans le dossier %s du dossier de sortie : %s",
                             {Ecrit, RepSource}));
}

// Shows one long step on the progress display while it lives.
class TEtapeProgression {
 public:
  TEtapeProgression(IProgressionMoteur* Progression, const std::string& Texte) : P(Progression) {
    if (!P) return;
    P->DefinirTexte(Texte);
    P->Demarrer();
  }
  ~TEtapeProgression() {
    if (P) P->Terminer();
  }
  TEtapeProgression(const TEtapeProgression&) = delete;
  TEtapeProgression& operator=(const TEtapeProgression&) = delete;

 private:
  IProgressionMoteur* P;
};

IPtr<IResultat> ResultatException(EExceptionNet& E) {
  IPtr<IResultat> R;
  E.Resultat(R);
  return R;
}

// The base writes a copy of itself under Fichier, its open files untouched.
void EcrireCopieParLaBase(TNetBase& Base, const std::string& Fichier) {
  // Linux would let the file be replaced under another opening that goes on
  // using it (a base holding it, another program): refused instead.
  if (FichierOccupe(Fichier))
    LeverAvecErreur<EExceptionEcritureFichier>(Format("Le fichier %s est en cours d'utilisation", {Fichier}));
  IPtr<IResultat> R = Base.EnregistrerUneCopie(Fichier, false);
  if (R && R->EstErreur()) throw EExceptionNet(R);
}


// ---- Field-by-field comparison of the tables that have no comparison of
// their own: entity tables compare their declared fields, in the stored
// form (references as Idents, so that the two bases' article numbers do not
// matter).

bool SansComparaisonPropre(IResultat* Erreur, const std::string& Table) {
  return Erreur && Erreur->NombreResultats() == 0 &&
         Erreur->GetMessage() == "Pas de fonction de comparaison pour la table " + Table;
}

const TDispositionStockee* DispositionCourante(const std::string& Table) {
  for (const TDeclarationTable* D : DeclarationsInscrites())
    if (D && D->Nom == Table && !D->Dispositions.empty()) return &D->Courante();
  return nullptr;
}

std::string ValeurChamp(const TChampStocke& C, const Byte* Stocke) {
  const Byte* p = Stocke + C.DecalageStocke;
  auto Entier = [p](Cardinal Octets) {
    UInt64 V = 0;
    for (Cardinal i = Octets; i-- > 0;) V = (V << 8) | p[i];
    return V;
  };
  switch (C.Genre) {
    case TypeGenreChampStocke::Reference:
      return std::to_string(Entier(4));
    case TypeGenreChampStocke::Valeur:
      if (C.Taille == 8) {
        // An 8-byte field is a date (a double) or a 64-bit integer; the
        // declaration does not say which. A small integer reads as a double
        // with a zero exponent, a negative one with the full exponent: those
        // are integers, the rest dates and amounts.
        const UInt64 Bits = Entier(8);
        const UInt64 Exposant = (Bits >> 52) & 0x7FF;
        if (Exposant == 0 || Exposant == 0x7FF) return std::to_string(static_cast<Int64>(Bits));
        double d = 0;
        std::memcpy(&d, &Bits, sizeof d);
        return Format("%g", {d});
      }
      return std::to_string(Entier(std::min<Cardinal>(C.Taille, 8)));
    case TypeGenreChampStocke::ChaineCourte: {
      const Cardinal Longueur = std::min<Cardinal>(static_cast<Cardinal>(Entier(2)), C.Taille);
      return DecoderTexte(std::string_view(reinterpret_cast<const char*>(p + 2), 2 * Longueur), TEncodage::Utf16LE);
    }
    case TypeGenreChampStocke::ChaineAnsi: {
      const Cardinal Longueur = std::min<Cardinal>(p[0], C.Taille);
      return DecoderTexte(std::string_view(reinterpret_cast<const char*>(p + 1), Longueur), TEncodage::Ansi);
    }
    case TypeGenreChampStocke::Chaine: {
      TChaineStockee Texte;
      std::memcpy(&Texte, p, sizeof Texte);
      return Texte.Valeur();
    }
    case TypeGenreChampStocke::Octets:
      break;
  }
  std::string Hex;
  for (Cardinal i = 0; i < C.Taille; ++i) Hex += Format("%.2X", {Integer(p[i])});
  return Hex;
}

Cardinal OctetsChamp(const TChampStocke& C) {
  switch (C.Genre) {
    case TypeGenreChampStocke::Reference:
      return 4;
    case TypeGenreChampStocke::ChaineCourte:
      return 2 + 2 * C.Taille;
    case TypeGenreChampStocke::ChaineAnsi:
      return 1 + C.Taille;
    case TypeGenreChampStocke::Chaine:
      return sizeof(TChaineStockee);
    default:
      return C.Taille;
  }
}

bool ChampsEgaux(const TChampStocke& C, const Byte* a, const Byte* b) {
  if (C.Genre == TypeGenreChampStocke::Chaine) return ValeurChamp(C, a) == ValeurChamp(C, b);
  return std::memcmp(a + C.DecalageStocke, b + C.DecalageStocke, OctetsChamp(C)) == 0;
}

// The stored form of an article, its managed texts freed with it.
class TArticleStocke {
 public:
  TArticleStocke(TNetXi& LaTable, Cardinal Numero)
      : Table(LaTable), Octets(static_cast<std::size_t>(std::max<Integer>(LaTable.TailleArticleStocke(), 0)) + 8, 0) {
    Table.ArticleStockeDeNumero(Numero, Octets.data());
  }
  ~TArticleStocke() { Table.FinaliserArticleStocke(Octets.data()); }
  TArticleStocke(const TArticleStocke&) = delete;
  TArticleStocke& operator=(const TArticleStocke&) = delete;
  const Byte* Donnees() const { return Octets.data(); }
  std::size_t Taille() const { return Octets.size(); }

 private:
  TNetXi& Table;
  std::vector<Byte> Octets;
};

IPtr<IResultat> ComparerChampsDeclares(TNetXi& Table1, Cardinal Numero1, TNetXi& Table2, Cardinal Numero2) {
  Cardinal Ident = 0;
  Table1.IdentDeNumero(Numero1, Ident);
  TDifferencesArticles Differences(Ident);
  try {
    TArticleStocke A(Table1, Numero1);
    TArticleStocke B(Table2, Numero2);
    const TDispositionStockee* Disposition = DispositionCourante(Table1.GetNom());
    if (!Disposition || A.Taille() != B.Taille()) {
      if (A.Taille() != B.Taille() || std::memcmp(A.Donnees(), B.Donnees(), A.Taille()) != 0)
        Differences.AjouterTexte("Article1 <> Article2");
      return Differences.Resultat();
    }
    for (const auto& Champ : Disposition->Champs) {
      const TChampStocke& C = Champ.Stocke;
      if (Champ.Libelle == "Ident" || C.DecalageStocke + OctetsChamp(C) > A.Taille()) continue;
      if (ChampsEgaux(C, A.Donnees(), B.Donnees())) continue;
      // A password's protected form is never shown.
      if (MinusculesOutil(Champ.Libelle).find("motdepasse") != std::string::npos)
        Differences.AjouterTexte("Article1." + Champ.Libelle + " <> Article2." + Champ.Libelle);
      else
        Differences.Ajouter(Champ.Libelle, ValeurChamp(C, A.Donnees()), ValeurChamp(C, B.Donnees()),
                            C.Genre == TypeGenreChampStocke::Reference);
    }
  } catch (EExceptionNet& E) {
    IPtr<IResultat> R;
    E.Resultat(R);
    if (!R) R = IPtr<IResultat>(Creer<TErreur>(E.Message));
    return R;
  }
  return Differences.Resultat();
}

TIdentifiantConnexionPoste& IdentifiantConnexion() {
  static TIdentifiantConnexionPoste F;
  return F;
}

TEnvoiEnregistrementBase& EnvoiEnregistrement() {
  static TEnvoiEnregistrementBase F;
  return F;
}

std::string NomSansExtension(const std::string& Chemin) {
  std::string Nom = std::filesystem::path(Chemin).filename().string();
  const std::size_t Point = Nom.find_last_of('.');
  if (Point != std::string::npos && Point > 0) Nom.erase(Point);
  return Nom;
}

// The image a base sends of itself (written whole while in ebEnvoiFlux).
std::string ImageEnvoyee(TNetBase& Base) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  const bool DejaEnvoi = Base.EstDansEtat(ebEnvoiFlux);
  if (!DejaEnvoi) Base.AjouterEtat(ebEnvoiFlux);
  try {
    IPtr<IResultat> R = Base.Ecrire(Formatter.get(), nullptr, nullptr);
    if (R && R->EstErreur()) throw EExceptionEcritureFichier(R);
  } catch (...) {
    if (!DejaEnvoi) Base.RetirerEtat(ebEnvoiFlux);
    throw;
  }
  if (!DejaEnvoi) Base.RetirerEtat(ebEnvoiFlux);
  return Flux->Octets();
}

TEcritureCopieBase& EcritureCopie() {
  static TEcritureCopieBase E;
  return E;
}

}  // namespace outils_base_detail
}  // namespace

// ---- The log

void TJournalOutilsBase::Journaliser(const std::string& Texte) const {
  if (FFichier.empty()) return;
  AjouterAuFichier(FFichier, MasquerMotsDePasse(Texte) + "\n", 0600);
}

void TJournalOutilsBase::JournaliserResultat(const std::string& Texte, IResultat* Resultat) const {
  if (!Resultat) {
    Journaliser(Texte);
    return;
  }
  std::string Lignes = Texte + Resultat->GetMessage();
  const IResultats Sous = Resultat->GetResultats();
  if (!Sous.empty()) {
    Lignes += "\n  Détail :";
    // Each sub-result with its own causes beneath it, two blanks further
    // (a failed copy's reason lies a few levels down).
    auto Ajouter = [&Lignes](IResultat* R, const std::string& Retrait, auto& Soi) -> void {
      Lignes += "\n" + Retrait + (R ? R->GetMessage() : std::string());
      if (R)
        for (const auto& S : R->GetResultats()) Soi(S.get(), Retrait + "  ", Soi);
    };
    for (const auto& S : Sous) Ajouter(S.get(), "    ", Ajouter);
  }
  Journaliser(Lignes);
}

void TJournalOutilsBase::JournaliserArbre(IResultat* Resultat, const std::string& Prefixe) const {
  if (!Resultat) return;
  Journaliser(Prefixe + Resultat->GetMessage());
  for (const auto& S : Resultat->GetResultats()) JournaliserArbre(S.get(), Prefixe + "  ");
}

// ---- The loader

TNetChargeurNetBases::TNetChargeurNetBases(const std::string& Nom) {
  DefinirIndexBaseCourante(0);
  NetBaseDIndex(0);
  Indexes[Nom] = 0;
}

TNetChargeurNetBases::~TNetChargeurNetBases() { DefinirIndexBaseCourante(0); }

void TNetChargeurNetBases::AjouterBase(const std::string& Nom) {
  ++FDernierIndex;
  NetBaseDIndex(FDernierIndex);
  Indexes[Nom] = FDernierIndex;
}

TNetBase* TNetChargeurNetBases::Base(const std::string& Nom) {
  const auto It = Indexes.find(Nom);
  if (It == Indexes.end()) return nullptr;
  DefinirIndexBaseCourante(It->second);
  return NetBaseDIndex(It->second);
}

void TNetChargeurNetBases::Fermer(const std::string& Nom) {
  const auto It = Indexes.find(Nom);
  if (It == Indexes.end() || !BaseDIndexExiste(It->second)) return;
  const Integer Courant = IndexBaseCourante();
  DefinirIndexBaseCourante(It->second);
  if (TNetBase* B = NetBaseDIndex(It->second)) B->LibererXi();
  DefinirIndexBaseCourante(Courant);
  FermerBaseDIndex(It->second);
}

void TNetChargeurNetBases::LibererTout() {
  for (const auto& [Nom, Index] : Indexes) {
    if (!BaseDIndexExiste(Index)) continue;
    DefinirIndexBaseCourante(Index);
    if (TNetBase* B = NetBaseDIndex(Index)) B->LibererXi();
  }
}

// ---- The comparer

IPtr<IResultat> TObjetComparateur::ComparerBases(TNetBase& Base1, TNetBase& Base2) {
  if (Base1.NombreTables() != Base2.NombreTables()) {
    return IPtr<IResultat>(Creer<TErreur>(
        "Les deux bases n'ont pas le même nombre de tables : Base 1 : " + std::to_string(Base1.NombreTables()) +
        " tables Base 2 : " + std::to_string(Base2.NombreTables()) + " tables "));
  }
  IPtr<IResultat> Resultat;
  for (Integer i = 0; i < Base1.NombreTables(); ++i) {
    auto* Table1 = dynamic_cast<TNetXi*>(Base1.Table(i));
    if (!Table1) continue;
    auto* Table2 = dynamic_cast<TNetXi*>(Base2.TableParNom(Table1->GetNom()));
    IPtr<IResultat> Erreur;
    if (!Table2)
      Erreur = IPtr<IResultat>(Creer<TErreur>("Table [" + Table1->GetNom() + "] absente de la base 2"));
    else
      Erreur = ComparerTables(*Table1, *Table2, Table1->GetNom());
    ChainerErreur(Erreur.get(), Resultat, "Debut comparaison des NetTables");
  }
  return Resultat;
}

IPtr<IResultat> TObjetComparateur::ComparerTables(TNetXi& Table1, TNetXi& Table2, const std::string& Nom) {
  IPtr<IResultat> Resultat;
  const TPoigneeXi X1 = Table1.Xi();
  const TPoigneeXi X2 = Table2.Xi();
  if (!X1) return Resultat;
  const std::string Contexte = "Table [" + Nom + "]";
  TTamponArticle Article1(*X1.Table());
  TTamponArticle Article2;
  if (X2) Article2.Allouer(*X2.Table());
  TArticleDansBase Paire1;
  TArticleDansBase Paire2;
  ArticleDansBase(Article1.Adresse(), Table1.GetBase(), Paire1);
  ArticleDansBase(Article2.Adresse(), Table2.GetBase(), Paire2);
  const Cardinal Nombre = XiNombreArticles(X1);
  for (Cardinal Position = 1; Position <= Nombre; ++Position) {
    const Cardinal Numero1 = XiNumeroALaPosition(X1, Position, 1);
    if (!Numero1 || !Table1.ChargerArticle(Numero1, Article1.Adresse())) continue;
    // The memory record starts with its Ident.
    Cardinal Ident = 0;
    std::memcpy(&Ident, Article1.Adresse(), sizeof Ident);
    IPtr<IResultat> Erreur;
    Cardinal Numero2 = 0;
    const bool TrouveParIdent = X2 && Table2.NumeroDIdent(Ident, Numero2) && Numero2 &&
                                Table2.ChargerArticle(Numero2, Article2.Adresse());
    auto Comparer = [&](Cardinal Numero) {
      IPtr<IResultat> E = Table2.ComparerArticles(&Paire1, &Paire2);
      if (outils_base_detail::SansComparaisonPropre(E.get(), Table2.GetNom()))
        E = outils_base_detail::ComparerChampsDeclares(Table1, Numero1, Table2, Numero);
      return E;
    };
    if (TrouveParIdent) {
      Erreur = Comparer(Numero2);
      if (!Erreur) continue;
    }
    Integer Equivalent = -1;
    IPtr<IResultat> ErreurRecherche = Table2.ChercherArticleEquivalent(&Paire1, Equivalent);
    if (ErreurRecherche && ErreurRecherche->EstErreur()) {
      ChainerErreur(ErreurRecherche.get(), Resultat, Contexte);
      continue;
    }
    if (Equivalent > 0 && X2 && Table2.ChargerArticle(static_cast<Cardinal>(Equivalent), Article2.Adresse())) {
      Erreur = Comparer(static_cast<Cardinal>(Equivalent));
    } else if (!(TrouveParIdent && Equivalent == -1)) {
      // Not found, or found by Ident, different, and an equivalence search
      // that answered something else than "no search": the article is
      // missing from the second base.
      Erreur = IPtr<IResultat>(Creer<TErreur>(Table1.ErreurArticleIntrouvableDe(Article1.Adresse())));
    }
    ChainerErreur(Erreur.get(), Resultat, Contexte);
  }
  return Resultat;
}

// ---- Reading and writing

void DefinirEcritureCopieBase(TEcritureCopieBase Ecriture) {
  outils_base_detail::EcritureCopie() = std::move(Ecriture);
}

void EcrireCopieBase(TNetBase& Base, const std::string& Fichier) {
  if (const auto& E = outils_base_detail::EcritureCopie())
    E(Base, Fichier);
  else
    outils_base_detail::EcrireCopieParLaBase(Base, Fichier);
}

IPtr<IResultat> ChargerBaseFichier(TNetBase& Base, const std::string& Fichier, IProgressionMoteur* Progression) {
  return ChargerBaseFichier(Base, Fichier, Progression, {GOF_LectureSeule});
}

IPtr<IResultat> ChargerBaseFichier(TNetBase& Base, const std::string& Fichier, IProgressionMoteur* Progression,
                                   const TModeOuvertureFichierDynArray& Modes) {
  // No check of our own: the base's (the reader recognised, then its
  // verdict on that reader and the version).
  return Base.Charger(Fichier, Modes, nullptr, Progression);
}

std::string TBilanLecture::Resume() const {
  if (ArticlesRefuses == 0 && Avertissements == 0) return {};
  return Format("%d article%s refusé%s à la lecture, %d avertissement%s",
                {ArticlesRefuses, ArticlesRefuses > 1 ? "s" : "", ArticlesRefuses > 1 ? "s" : "", Avertissements,
                 Avertissements > 1 ? "s" : ""});
}

TBilanLecture BilanLecture(IResultat* Resultat) {
  TBilanLecture Bilan;
  if (!Resultat) return Bilan;
  // The engine refuses an article read with an Ident of 0 or whose Ident
  // is already taken ("Erreur de création"); every last-level message is
  // one warning.
  auto Compter = [&Bilan](IResultat* R, auto& Soi) -> void {
    const IResultats Sous = R->GetResultats();
    if (Sous.empty()) {
      ++Bilan.Avertissements;
      const std::string& M = R->GetMessage();
      auto FinitPar = [&M](std::string_view Fin) {
        return M.size() >= Fin.size() && M.compare(M.size() - Fin.size(), Fin.size(), Fin) == 0;
      };
      if (M.rfind("LireArticle ", 0) == 0 && (FinitPar(" : Ident = 0") || FinitPar(" : Erreur de création")))
        ++Bilan.ArticlesRefuses;
      return;
    }
    for (const auto& S : Sous)
      if (S) Soi(S.get(), Soi);
  };
  Compter(Resultat, Compter);
  return Bilan;
}

bool LireBaseOutil(TNetChargeurNetBases& Chargeur, const std::string& NomBase, const std::string& Fichier,
                   const TJournalOutilsBase& Journal, IProgressionMoteur* Progression) {
  outils_base_detail::TEtapeProgression Etape(Progression, "Chargement en cours...");
  TNetBase* Base = Chargeur.Base(NomBase);
  if (!Base) {
    Journal.Journaliser(Fichier + " : base " + NomBase + " inconnue");
    return false;
  }
  auto Liberer = [Base] {
    try {
      Base->LibererXi();
    } catch (...) {
      // Releasing after a failed read must not hide the read's failure.
    }
  };
  try {
    IPtr<IResultat> Lu = ChargerBaseFichier(*Base, Fichier, Progression);
    Journal.Journaliser(Fichier + " : Lecture de la base correctement effectuée.");
    if (Lu) {
      Journal.Journaliser(Fichier + " : " + BilanLecture(Lu.get()).Resume());
      Journal.JournaliserArbre(Lu.get(), "  ");
    }
    return true;
  } catch (EExceptionAbandonLecture& E) {
    Journal.JournaliserResultat(Fichier + " : ", outils_base_detail::ResultatException(E).get());
  } catch (EExceptionNet& E) {
    IPtr<IResultat> R = outils_base_detail::ResultatException(E);
    if (R)
      Journal.JournaliserResultat(Fichier + " : ", R.get());
    else
      Journal.Journaliser(Fichier + " : " + E.Message);
  } catch (const Exception& E) {
    Journal.Journaliser(Fichier + " : " + E.Message);
  } catch (const std::exception& E) {
    Journal.Journaliser(Fichier + " : " + E.what());
  }
  Liberer();
  return false;
}

bool EcrireBaseOutil(TNetChargeurNetBases& Chargeur, const std::string& NomBase, const std::string& Fichier,
                     const TJournalOutilsBase& Journal, IProgressionMoteur* Progression) {
  outils_base_detail::TEtapeProgression Etape(Progression, "Ecriture base de données : " + Fichier);
  TNetBase* Base = Chargeur.Base(NomBase);
  if (!Base) {
    Journal.Journaliser(Fichier + " : base " + NomBase + " inconnue");
    return false;
  }
  try {
    EcrireCopieBase(*Base, Fichier);
    Journal.Journaliser(Fichier + " : Ecriture de la base correctement effectuée.");
    return true;
  } catch (EExceptionNet& E) {
    IPtr<IResultat> R = outils_base_detail::ResultatException(E);
    if (R)
      Journal.JournaliserResultat(Fichier + " : ", R.get());
    else
      Journal.Journaliser(Fichier + " : " + E.Message);
  } catch (const Exception& E) {
    Journal.Journaliser(Fichier + " : " + E.Message);
  } catch (const std::exception& E) {
    Journal.Journaliser(Fichier + " : " + E.what());
  }
  return false;
}

// ---- Saving the bases for comparison

std::string DossierComparaisonBasesReseau() { return RepertoireTemporaireUtilisateur() + "Comparaison_bases_réseau/"; }

std::string DossierDuJour(const std::string& Dossier, TDateTime Date) {
  return AvecSeparateurFinal(Dossier) + FormaterDateHeure("yyyy-mm-dd", Date);
}

void DefinirIdentifiantConnexionPoste(TIdentifiantConnexionPoste Fournisseur) {
  outils_base_detail::IdentifiantConnexion() = std::move(Fournisseur);
}

std::string IdentifiantPoste() {
  char Hote[256] = {};
  if (::gethostname(Hote, sizeof Hote - 1) != 0) Hote[0] = '\0';
  std::string Poste = Hote;
  Integer Identifiant = 0;
  if (const auto& F = outils_base_detail::IdentifiantConnexion(); F && F(Identifiant))
    Poste = Format("%s_%d", {Poste, Identifiant});
  return Poste;
}

bool DossierUtilisable(const std::string& Dossier) {
  if (Dossier.empty()) return false;
  if (!CreerDossiers(Dossier)) return false;
  const std::string Essai = AvecSeparateurFinal(Dossier) + "fichierTest_" + IdentifiantPoste() + ".txt";
  if (!CreerFichierNeuf(Essai, "", 0600)) return false;
  return SupprimerFichier(Essai);
}

IPtr<IResultat> EnregistrerBasePourComparaison(const std::string& Dossier, Integer IndexBase,
                                               const std::string& Genre) {
  try {
    TNetBase* Base = NetBaseDIndex(IndexBase);
    if (!Base) LeverAvecErreur<EExceptionNet>(Format("Pas de base d'index %d", {IndexBase}));
    // Not the shared temporary folder named by the environment: the
    // program's private one.
    const std::string Cible = DossierUtilisable(Dossier) ? AvecSeparateurFinal(Dossier) : RepertoireTemporaireUtilisateur();
    const std::string Fichier =
        Cible + Format("%s_%s_%s.SAV", {outils_base_detail::NomSansExtension(Base->NomFichier()), IdentifiantPoste(), Genre});
    if (!RemplacerFichier(Fichier, outils_base_detail::ImageEnvoyee(*Base), 0600))
      LeverAvecErreur<EExceptionEcritureFichier>(
          Format("Vous ne possédez pas les droits permettant d'écrire le fichier %s", {Fichier}));
    return nullptr;
  } catch (const Exception& E) {
    return IPtr<IResultat>(Creer<TErreur>(E.Message));
  } catch (const std::exception& E) {
    return IPtr<IResultat>(Creer<TErreur>(E.what()));
  }
}

IPtr<IResultat> EnregistrerBasePourComparaisonRecue(const std::string& Dossier, Integer IndexBase,
                                                    const std::string& Genre) {
  if (Genre != "MEMOIRE" && Genre != "FICHIER")
    return IPtr<IResultat>(Creer<TErreur>("Genre d'enregistrement inconnu : " + Genre));
  return EnregistrerBasePourComparaison(DossierComparaisonRecu(Dossier), IndexBase, Genre);
}

std::string DossierComparaisonRecu(const std::string& Dossier) {
  // The other side names a folder of its own machine: only its last
  // component (the date of the request) is kept, under this program's
  // folder, so that a peer cannot make this side write anywhere else.
  std::string Dernier = Dossier;
  while (!Dernier.empty() && (Dernier.back() == '/' || Dernier.back() == '\\')) Dernier.pop_back();
  const std::size_t Barre = Dernier.find_last_of("/\\");
  if (Barre != std::string::npos) Dernier.erase(0, Barre + 1);
  std::string Sur;
  if (Dernier.empty() || Dernier == "." || Dernier == ".." || !NomElementSur(Dernier, Sur) ||
      Sur.find('/') != std::string::npos)
    Sur.clear();
  return DossierComparaisonBasesReseau() + Sur;
}

void DefinirEnvoiEnregistrementBase(TEnvoiEnregistrementBase Envoi) {
  outils_base_detail::EnvoiEnregistrement() = std::move(Envoi);
}

IPtr<IResultat> DemanderEnregistrementBaseClientEtServeur(const std::string& Dossier, bool AvecRelecture) {
  if (const auto& Envoi = outils_base_detail::EnvoiEnregistrement()) Envoi(Dossier, 0, "MEMOIRE");
  IPtr<IResultat> Resultat = EnregistrerBasePourComparaison(Dossier, 0, "MEMOIRE");
  if (!AvecRelecture) return Resultat;
  const Integer IndexNote = IndexBaseCourante();
  Integer Index = -1;
  try {
    TNetBase* Base0 = NetBaseDIndex(0);
    auto* Flux = Creer<TMemoryStream>();
    IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    Base0->EcrireDansFormatter(*Formatter, false);
    const std::string Nom = Base0->NomFichier();
    Flux->SetPosition(0);
    Index = IndexBaseLibre();
    DefinirIndexBaseCourante(Index);
    TNetBase* Auxiliaire = NetBaseDIndex(Index);
    Auxiliaire->DefinirNomFichier(Nom);
    Auxiliaire->LireDepuisFormatter(Formatter.get(), nullptr);
    IPtr<IResultat> R = EnregistrerBasePourComparaison(Dossier, Index, "FICHIER");
    if (!Resultat) Resultat = R;
    Auxiliaire->LibererXi();
  } catch (const Exception& E) {
    if (!Resultat) Resultat = IPtr<IResultat>(Creer<TErreur>(E.Message));
  }
  if (Index >= 0) FermerBaseDIndex(Index);
  DefinirIndexBaseCourante(IndexNote);
  return Resultat;
}

// ---- The two-base comparison

void BrancherComparaisonBases(TComparaisonBases& Comparaison, IProgressionMoteur* Progression) {
  auto Chargeur = std::make_shared<TNetChargeurNetBases>("Base0");
  Chargeur->AjouterBase("Base1");
  auto Nom = [](Integer Indice) { return Indice == 0 ? "Base0" : "Base1"; };
  Comparaison.LireBase = [Chargeur, Nom, Progression](Integer Indice, const std::string& Fichier) {
    IPtr<IResultat> R;
    TNetBase* Base = Chargeur->Base(Nom(Indice));
    if (!Base) return IPtr<IResultat>(Creer<TErreur>(Format("Pas de base d'index %d", {Indice})));
    try {
      ChargerBaseFichier(*Base, Fichier, Progression);
      return R;
    } catch (EExceptionNet& E) {
      R = outils_base_detail::ResultatException(E);
      if (!R) R = IPtr<IResultat>(Creer<TErreur>(E.Message));
    } catch (const Exception& E) {
      R = IPtr<IResultat>(Creer<TErreur>(E.Message));
    } catch (const std::exception& E) {
      R = IPtr<IResultat>(Creer<TErreur>(E.what()));
    }
    try {
      Base->LibererXi();
    } catch (...) {
    }
    return R;
  };
  Comparaison.Comparer = [Chargeur] {
    TNetBase* Base0 = Chargeur->Base("Base0");
    TNetBase* Base1 = Chargeur->Base("Base1");
    TObjetComparateur Comparateur;
    IPtr<IResultat> R = Comparateur.ComparerBases(*Base0, *Base1);
    DefinirIndexBaseCourante(0);
    return R;
  };
  Comparaison.LibererTout = [Chargeur] { Chargeur->LibererTout(); };
  Comparaison.FermerBase = [](Integer Indice) {
    const Integer Courant = IndexBaseCourante();
    FermerBaseDIndex(Indice);
    DefinirIndexBaseCourante(Courant == Indice ? 0 : Courant);
  };
}

// ---- Processing

std::string AvecSeparateurFinal(std::string Dossier) {
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
  return Dossier;
}

TTraitementBase::TTraitementBase(std::string LeRepSource, std::vector<std::string> LesExtensions,
                                 std::string LeNomFichierSortie, std::string LeRepSortie)
    : RepSource(AvecSeparateurFinal(std::move(LeRepSource))),
      RepSortie(AvecSeparateurFinal(std::move(LeRepSortie))),
      NomFichierSortie(std::move(LeNomFichierSortie)),
      Extensions(std::move(LesExtensions)),
      Journal(RepSortie + NomFichierSortie) {
  outils_base_detail::VerifierDossiersTraitement(RepSource, RepSortie, NomFichierSortie);
  outils_base_detail::CreerDossier(RepSortie);
  // Without its output folder the run could keep no log and no copy.
  std::error_code Code;
  if (!std::filesystem::is_directory(RepSortie, Code))
    throw Exception("Impossible de créer le dossier de sortie " + RepSortie);
  SupprimerFichier(RepSortie + NomFichierSortie);
}

TVerificateurLectureBase::TVerificateurLectureBase(std::string LeRepSource, std::vector<std::string> LesExtensions,
                                                   std::string LeNomFichierSortie, std::string LeRepSortie)
    : TTraitementBase(std::move(LeRepSource), std::move(LesExtensions), std::move(LeNomFichierSortie),
                      std::move(LeRepSortie)),
      RepEnregistrement(RepSortie + "Enregistrement/") {
  Chargeur.AjouterBase("Base1");
  outils_base_detail::CreerDossier(RepEnregistrement);
}

TVerificateurLectureBase::~TVerificateurLectureBase() {
  try {
    Chargeur.LibererTout();
  } catch (...) {
  }
}

void TVerificateurLectureBase::Traiter(const std::string& NomFichier) {
  FCopieRelue = false;
  ++Traites;
  // Counted failed until the copy is read back.
  ++Echecs;
  if (!LireBaseOutil(Chargeur, "Base0", RepSource + NomFichier, Journal, Progression)) return;
  const std::string Copie = RepEnregistrement + Prefixe + NomFichier;
  // "Base1" may still hold the copy of an earlier file of the same name:
  // it lets its files go before the copy is replaced (made again when next
  // read).
  Chargeur.Fermer("Base1");
  // An archive's base may lie in a sub-folder of the archive: its copy
  // keeps that folder (the names were checked when extracted).
  const std::size_t Barre = Copie.find_last_of('/');
  outils_base_detail::CreerDossier(Copie.substr(0, Barre));
  if (!EcrireBaseOutil(Chargeur, "Base0", Copie, Journal, Progression)) return;
  FCopieRelue = LireBaseOutil(Chargeur, "Base1", Copie, Journal, Progression);
  if (FCopieRelue) --Echecs;
}

TVerificateurLectureEtDecompactageBase::TVerificateurLectureEtDecompactageBase(
    std::string LeRepSource, std::vector<std::string> LesExtensions, std::string LeNomFichierSortie,
    std::string LeRepSortie)
    : TVerificateurLectureBase(std::move(LeRepSource), std::move(LesExtensions), std::move(LeNomFichierSortie),
                               std::move(LeRepSortie)),
      RepExtraction(RepSortie + "Extraction/") {
  outils_base_detail::CreerDossier(RepExtraction);
}

bool TVerificateurLectureEtDecompactageBase::DecompacterBase(const std::string& Fichier,
                                                              std::vector<std::string>& Noms) {
  outils_base_detail::TEtapeProgression Etape(Progression, "Décompactage de la base : " + Fichier);
  Noms.clear();
  try {
    Possede<TUnZipper> Decompresseur(Creer<TUnZipper>());
    Decompresseur->OuvrirArchive(Fichier);
    // Never the process's current folder: the extraction folder, explicitly.
    Decompresseur->RepertoireBase = RepExtraction;
    Decompresseur->ExtraireTout();
    for (Integer i = 0; i < Decompresseur->NombreElements(); ++i) {
      const TElementArchive& E = Decompresseur->Element(i);
      std::string Nom;
      if (E.EstDossier || E.EstLien || !NomElementSur(E.Nom, Nom)) continue;
      Noms.push_back(Nom);
    }
    Journal.Journaliser(Fichier + " : Base décompactée correctement.");
    return true;
  } catch (const Exception& E) {
    Journal.Journaliser(Fichier + " : " + E.Message);
  } catch (const std::exception& E) {
    Journal.Journaliser(Fichier + " : " + E.what());
  }
  Noms.clear();
  return false;
}

void TVerificateurLectureEtDecompactageBase::TraiterBase(const std::string& NomFichier) {
  TVerificateurLectureBase::Traiter(NomFichier);
}

void TVerificateurLectureEtDecompactageBase::Traiter(const std::string& NomFichier) {
  if (outils_base_detail::ExtensionMinuscule(NomFichier) != ".zip") {
    TraiterBase(NomFichier);
    return;
  }
  std::vector<std::string> Noms;
  if (!DecompacterBase(RepSource + NomFichier, Noms)) {
    ++Traites;
    ++Echecs;
    return;
  }
  const std::string Source = RepSource;
  RepSource = RepExtraction;
  try {
    for (const std::string& Nom : Noms)
      if (outils_base_detail::ExtensionListee(Extensions, Nom)) TraiterBase(Nom);
  } catch (...) {
    RepSource = Source;
    throw;
  }
  RepSource = Source;
}

void TVerificateurLectureBaseGrd::TraiterBase(const std::string& NomFichier) {
  TVerificateurLectureBase::Traiter(NomFichier);
  if (!CopieRelue()) return;
  TNetBase* Base0 = Chargeur.Base("Base0");
  TNetBase* Base1 = Chargeur.Base("Base1");
  IPtr<IResultat> Erreur;
  try {
    Erreur = Comparateur.ComparerBases(*Base0, *Base1);
  } catch (const Exception& E) {
    Erreur = IPtr<IResultat>(Creer<TErreur>(RepSource + NomFichier + " : " + E.Message));
  } catch (const std::exception& E) {
    Erreur = IPtr<IResultat>(Creer<TErreur>(RepSource + NomFichier + " : " + E.what()));
  }
  DefinirIndexBaseCourante(0);
  if (Erreur) {
    // The round trip changed the base: that base failed.
    ++Echecs;
    Journal.JournaliserArbre(Erreur.get(), "");
  }
}

TFabriqueTraitementBase FabriqueVerificateurLectureBaseGrd() {
  return [](const std::string& RepSource, const std::vector<std::string>& Extensions,
            const std::string& NomFichierSortie, const std::string& RepSortie) -> std::unique_ptr<TTraitementBase> {
    return std::make_unique<TVerificateurLectureBaseGrd>(RepSource, Extensions, NomFichierSortie, RepSortie);
  };
}

std::vector<std::string> ExtensionsDeTexte(const std::string& Texte) {
  std::vector<std::string> R;
  std::size_t Debut = 0;
  while (Debut <= Texte.size()) {
    const std::size_t Fin = Texte.find('|', Debut);
    std::string E = Texte.substr(Debut, Fin == std::string::npos ? std::string::npos : Fin - Debut);
    if (!E.empty()) R.push_back(outils_base_detail::MinusculesOutil(std::move(E)));
    if (Fin == std::string::npos) break;
    Debut = Fin + 1;
  }
  return R;
}

TTraitementBases::TTraitementBases(TFabriqueTraitementBase Fabrique, std::string LeNomFichierSortie,
                                   std::string LeTexteExtensions, std::string LeRepSortie, std::string LeRepSource)
    : RepSource(AvecSeparateurFinal(std::move(LeRepSource))),
      RepSortie(AvecSeparateurFinal(std::move(LeRepSortie))),
      NomFichierSortie(std::move(LeNomFichierSortie)),
      TexteExtensions(std::move(LeTexteExtensions)),
      Extensions(ExtensionsDeTexte(TexteExtensions)),
      FTraitement(Fabrique(RepSource, Extensions, NomFichierSortie, RepSortie)) {}

void TTraitementBases::Executer() {
  std::vector<std::string> Noms;
  std::error_code Code;
  for (std::filesystem::directory_iterator It(RepSource, Code), Fin; !Code && It != Fin; It.increment(Code)) {
    std::error_code CodeType;
    if (It->is_directory(CodeType)) continue;
    const std::string Nom = It->path().filename().string();
    if (outils_base_detail::ExtensionListee(Extensions, Nom)) Noms.push_back(Nom);
  }
  if (Code) {
    FTraitement->Journal.Journaliser(RepSource + " : Lecture du dossier impossible.");
    ++FTraitement->Echecs;
  }
  // Name order, whatever order the file system lists them in.
  std::sort(Noms.begin(), Noms.end());
  // A failure no step caught must not stop the run: logged, then the next
  // file.
  for (const std::string& Nom : Noms) {
    const Integer Echecs = FTraitement->Echecs;
    const Integer Traites = FTraitement->Traites;
    try {
      FTraitement->Traiter(Nom);
      continue;
    } catch (const Exception& E) {
      FTraitement->Journal.Journaliser(RepSource + Nom + " : " + E.Message);
    } catch (const std::exception& E) {
      FTraitement->Journal.Journaliser(RepSource + Nom + " : " + E.what());
    }
    // A step that raised: that file failed, once.
    FTraitement->Traites = std::max(FTraitement->Traites, Traites + 1);
    FTraitement->Echecs = std::max(FTraitement->Echecs, Echecs + 1);
  }
}

std::string TTraitementBases::Resume() const {
  const Integer n = FTraitement->Traites;
  const Integer e = FTraitement->Echecs;
  return Format("%d base%s traitée%s, %d en échec", {n, n > 1 ? "s" : "", n > 1 ? "s" : "", e});
}

// ---- Settings

std::string TReglagesTraitementBases::NomFichier() {
  return RepertoireTemporaireUtilisateur() + "InterfaceTraitementBases.ini";
}

TReglagesTraitementBases TReglagesTraitementBases::Lire() {
  TReglagesTraitementBases R;
  std::string Contenu;
  if (!LireFichier(NomFichier(), Contenu)) {
    const std::string Temp = RepertoireTemporaireUtilisateur();
    R.RepSource = Temp;
    R.RepSortie = Temp + "Output/";
    R.Extensions = ".GRD|.ZIP";
    R.NomFichierSortie = "Output.txt";
    R.Ecrire();
    return R;
  }
  std::string* Champs[] = {&R.RepSource, &R.RepSortie, &R.Extensions, &R.NomFichierSortie};
  std::size_t Debut = 0;
  for (std::string* Champ : Champs) {
    if (Debut > Contenu.size()) break;
    std::size_t Fin = Contenu.find('\n', Debut);
    if (Fin == std::string::npos) Fin = Contenu.size();
    *Champ = Contenu.substr(Debut, Fin - Debut);
    if (!Champ->empty() && Champ->back() == '\r') Champ->pop_back();
    Debut = Fin + 1;
  }
  return R;
}

bool TReglagesTraitementBases::Ecrire() const {
  return RemplacerFichier(NomFichier(), RepSource + "\n" + RepSortie + "\n" + Extensions + "\n" + NomFichierSortie + "\n",
                          0600);
}

}  // namespace grd
