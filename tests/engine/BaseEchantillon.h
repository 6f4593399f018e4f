// A sample school base kept in one real file, for the end-to-end tests, the
// fuzz targets and the benchmarks of the engine: the real single-file base
// (TNetBaseMonoFichier) on a real controller file, written and read by the
// real single-file formatter, with a parameter item and two entity tables.
//
//   PARAMBASE  the parameter item; its DATA body is empty, its sections live
//              in the PARAM block of the controller file and change through
//              MP commands.
//   CIVILITE   Ident u32, Code u32 (unique key 2), label (u16 length, 20
//              UTF-16 units) = 50 stored bytes; in bases older than
//              11.0.0 the label is an ANSI short string (a length byte, 20
//              Windows-1252 bytes) = 29 bytes.
//   NOTE       Ident u32, assignment Ident u32, student Ident u32, value i16,
//              flags u16 = 16 stored bytes; key 2 unique (assignment,
//              student), key 3 (student, assignment).
// Every stored article is preceded by the 4-byte canary (version 11.0.1).
//
// PARAM block body of the sample controller (little-endian, strings as the
// binary formatter writes them): empty without any section; otherwise i32
// number of sections, then per section a string code, an i32 count and
// count x (string name, string value), in code and name order.
//
// Changes made through Ajouter / Modifier / Supprimer... go to the journal
// as MA commands at the outermost commit (a change made outside any
// transaction runs in its own); DefinirParametre journals an MP command. Resume() lists the whole content
// sorted, so that two states compare as text.
//
// Start-up: InitialiserBaseEchantillon() once (engine module + sample
// classes by name).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/ComparaisonsCles.h"
#include "engine/ControleBase.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/NetBaseTrans.h"
#include "engine/NetFichier.h"
#include "engine/TableEntite.h"
#include "engine/TablesEntite.h"
#include "engine/XiCourant.h"
#include "framework/Parametres.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"
#include "values/ChaineCourte.h"
#include "values/DictionnaireParametres.h"

namespace grd::echantillon {

inline constexpr Integer TailleCiviliteStockee = 50;
inline constexpr Integer TailleCiviliteStockeeAvant11 = 29;
inline constexpr Integer TailleNoteStockee = 16;
inline constexpr std::string_view ExtensionBaseEchantillon = ".grd";

// ---- Records

struct TypeCivilite {
  Cardinal Ident = 0;
  Cardinal Code = 0;
  TypeChaineCourte<20> Libelle;
};

struct TypeNote {
  Cardinal Ident = 0;
  Cardinal Devoir = 0;
  Cardinal Eleve = 0;
  SmallInt Valeur = 0;
  Word Drapeaux = 0;
};

// ---- Tables: declared on the entity-table frame

class TNetCiviliteEchantillon;
using TBaseCiviliteEchantillon = TNetTableEntite<TNetCiviliteEchantillon, TypeCivilite>;

class TNetCiviliteEchantillon : public TBaseCiviliteEchantillon {
  GRD_CLASSE_EN_LIGNE(TNetCiviliteEchantillon, TBaseCiviliteEchantillon)
 public:
  using TBaseCiviliteEchantillon::TBaseCiviliteEchantillon;
  static const TDeclarationTable& Declaration();
};

// Bases older than 11.0.0: the label is an ANSI short string (29 bytes).
class TNetCiviliteEchantillonAvant11_0_0 : public TNetCiviliteEchantillon {
  GRD_CLASSE_EN_LIGNE(TNetCiviliteEchantillonAvant11_0_0, TNetCiviliteEchantillon)
 public:
  using TNetCiviliteEchantillon::TNetCiviliteEchantillon;
};

inline const TDeclarationTable& TNetCiviliteEchantillon::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeCivilite;
    TDeclarationTable D("CIVILITE", ".CIV", sizeof(T));
    D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).Champ(GRD_CHAMP(T, Libelle));
    D.Avant(11, 0, 0, &TNetCiviliteEchantillonAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Ansi(GRD_CHAMP(T, Libelle));
    D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

class TNetNoteEchantillon;
using TBaseNoteEchantillon = TNetTableEntite<TNetNoteEchantillon, TypeNote>;

class TNetNoteEchantillon : public TBaseNoteEchantillon {
  GRD_CLASSE_EN_LIGNE(TNetNoteEchantillon, TBaseNoteEchantillon)
 public:
  using TBaseNoteEchantillon::TBaseNoteEchantillon;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeNote;
      TDeclarationTable D("NOTE", ".NOT", sizeof(T));
      D.Courante()
          .Champ(GRD_CHAMP(T, Ident))
          .Champ(GRD_CHAMP(T, Devoir))
          .Champ(GRD_CHAMP(T, Eleve))
          .Champ(GRD_CHAMP(T, Valeur))
          .Champ(GRD_CHAMP(T, Drapeaux));
      D.Cle(true).Par(GRD_CHAMP(T, Devoir), ComparerCardinal).Par(GRD_CHAMP(T, Eleve), ComparerCardinal);
      D.Cle(false).Par(GRD_CHAMP(T, Eleve), ComparerCardinal).Par(GRD_CHAMP(T, Devoir), ComparerCardinal);
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

// ---- The parameter item

// Section code -> (name -> value as text).
using TSectionsEchantillon = std::map<std::string, std::map<std::string, std::string>>;

// A parameter's value as text: integers and strings (what the sample uses),
// "?" for any other kind.
inline std::string TexteParametre(TCustomParametre* P) {
  if (auto* I = dynamic_cast<TParametreInteger*>(P)) return std::to_string(I->GetValeur());
  if (auto* S = dynamic_cast<TParametreString*>(P)) return S->GetValeur();
  return "?";
}

class TDonneeParametresEchantillon : public TCustomNetDonnee, public IPorteurParametresBase {
  GRD_CLASSE_EN_LIGNE(TDonneeParametresEchantillon, TCustomNetDonnee)
 public:
  TDonneeParametresEchantillon(IPortBase* Base, std::string NomFichier, std::string Nom)
      : TCustomNetDonnee(Base, std::move(NomFichier), std::move(Nom)) {}

  // The item's body is empty: its sections travel in the PARAM block.
  IPtr<IResultat> LireEntete(IFormatter&) override { return nullptr; }
  void LireDonnee(IFormatter&, IPtr<IResultat>& Resultat) override { Resultat = nullptr; }
  IPtr<IResultat> EcrireEntete(IFormatter&) override { return nullptr; }
  void EcrireDonnee(IFormatter&, IPtr<IResultat>& Resultat) override { Resultat = nullptr; }
  void DefinirParametres(TDictionnaireParametresBase*) override { Sections.clear(); }

  // An MP command sets the named values of its section.
  IPtr<IResultat> TraiterCommande(ICommandeModification* Commande) override {
    auto* MP = dynamic_cast<TCommandeModificationParametreBase*>(Commande);
    if (!MP) return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Transtypage de classe incorrect")));
    auto& Section = Sections[MP->Section];
    TDictionnaireParametres* D = MP->GetParametres();
    for (Integer i = 0; i < D->GetNombre(); ++i) {
      const std::string Nom = D->ClefA(i);
      Section[Nom] = TexteParametre(D->Parametre(Nom));
    }
    return nullptr;
  }

  TSectionsEchantillon Sections;
};

// ---- The controller: the real controller, holding the PARAM block

class TControleEchantillon : public TGrdNetControleBaseAvecParametres {
  GRD_CLASSE_EN_LIGNE(TControleEchantillon, TGrdNetControleBaseAvecParametres)
 public:
  TControleEchantillon(TNetBase* Base, TClass ClasseFormatter)
      : TGrdNetControleBaseAvecParametres(Base, ClasseFormatter), BaseProprietaire(Base) {}

  bool AvecParametres() override { return true; }

  IPtr<IResultat> EcrireParametres(IFormatter& F) override {
    const TSectionsEchantillon Vide;
    const TSectionsEchantillon& S = Donnee() ? Donnee()->Sections : Vide;
    // No section: an empty body, as the program's controller writes it.
    if (S.empty()) return nullptr;
    F.EcrireInteger(static_cast<Integer>(S.size()));
    for (const auto& [Code, Valeurs] : S) {
      F.EcrireString(Code);
      F.EcrireInteger(static_cast<Integer>(Valeurs.size()));
      for (const auto& [Nom, Valeur] : Valeurs) {
        F.EcrireString(Nom);
        F.EcrireString(Valeur);
      }
    }
    return nullptr;
  }

  // Counts are bounded by the bytes left before anything is read.
  IPtr<IResultat> LireParametres(IFormatter& F) override {
    TSectionsEchantillon S;
    auto Echec = [] { LeverAvecErreur<EExceptionLectureStream>("Paramètres de l'échantillon illisibles"); };
    if (CorpsVide(F)) {
      if (Donnee()) Donnee()->Sections.clear();
      return nullptr;
    }
    Integer Nombre = 0;
    if (F.LireInteger(Nombre) < 0 || Nombre < 0 || Nombre > F.Flux()->Restant() / 8) Echec();
    for (Integer i = 0; i < Nombre; ++i) {
      std::string Code;
      Integer NombreValeurs = 0;
      if (F.LireString(Code) < 0 || F.LireInteger(NombreValeurs) < 0 || NombreValeurs < 0 ||
          NombreValeurs > F.Flux()->Restant() / 8)
        Echec();
      auto& Section = S[Code];
      for (Integer j = 0; j < NombreValeurs; ++j) {
        std::string Nom, Valeur;
        if (F.LireString(Nom) < 0 || F.LireString(Valeur) < 0) Echec();
        Section[Nom] = Valeur;
      }
    }
    if (Donnee()) Donnee()->Sections = std::move(S);
    return nullptr;
  }

 private:
  // An empty body is followed at once by the end of the file or by the
  // next block's tag ("DATA" or "CMD"), which no section count followed by
  // a code can be mistaken for.
  static bool CorpsVide(IFormatter& F) {
    TStream* Flux = F.Flux();
    const Int64 Position = Flux->GetPosition();
    if (Flux->Restant() == 0) return true;
    char Octets[8] = {};
    const Int64 Lus = Flux->Read(Octets, 8);
    Flux->SetPosition(Position);
    const std::string_view Debut(Octets, static_cast<std::size_t>(std::max<Int64>(Lus, 0)));
    using namespace std::string_view_literals;
    return Debut == "\x04\0\0\0DATA"sv || Debut.substr(0, 7) == "\x03\0\0\0CMD"sv;
  }
  TDonneeParametresEchantillon* Donnee() const {
    return dynamic_cast<TDonneeParametresEchantillon*>(BaseProprietaire->DonneeDeNom(NomDonneeParametresBase));
  }
  TNetBase* BaseProprietaire;
};

// The parameter sections as a transaction found them: put back when it is
// rolled back, handed to the enclosing transaction when it is committed.
class TImageParametres : public TInfosTransactionSupplementaire {
  GRD_CLASSE_EN_LIGNE(TImageParametres, TInfosTransactionSupplementaire)
 public:
  static constexpr std::string_view NomInfos = "ParametresEchantillon";
  explicit TImageParametres(TSectionsEchantillon LesSections)
      : TInfosTransactionSupplementaire(std::string(NomInfos)), Sections(std::move(LesSections)) {}
  void Annuler(TTransactionsBase& Base) override;
  void Valider(TTransactionsBase& Base) override {
    TNetTransaction* Parente = Base.GetTransaction() ? Base.GetTransaction()->GetParente() : nullptr;
    if (Parente && !Parente->InfosDeNom(NomInfos)) Parente->AjouterInfos(new TImageParametres(Sections));
  }
  TSectionsEchantillon Sections;
};

// ---- The base

class TBaseEchantillon : public TNetBaseMonoFichier {
  GRD_CLASSE_EN_LIGNE(TBaseEchantillon, TNetBaseMonoFichier)
 public:
  // Index 0 (the base whose changes are journaled); the tables are made for
  // the program's version.
  explicit TBaseEchantillon(Integer Index = 0)
      : TNetBaseMonoFichier(Index, {}, FabriqueControleBase<TControleEchantillon>(), nullptr) {}
  void AfterConstruction() override {
    TNetBaseMonoFichier::AfterConstruction();
    // The program's controllers start with modifications disallowed until
    // the base's owner allows them: this base's owner does.
    if (auto* C = dynamic_cast<IControleBase*>(Controle())) C->DefinirModifier(true);
    DefinirVersion(VersionProgramme(), true);
  }

  void CreerTables() override {
    // Every item lives in the controller file, whose name in the base is
    // empty.
    grd::Creer<TDonneeParametresEchantillon>(static_cast<IPortBase*>(this), std::string(),
                                             std::string(NomDonneeParametresBase));
    // Each table is read by the class of the base's version; the handles
    // are this base's own (several sample bases of one index live at once
    // in the tests).
    TNetCiviliteEchantillon::Ouvrir(static_cast<IPortBase*>(this), Version(), std::string(), &XiCivilite);
    TNetNoteEchantillon::Ouvrir(static_cast<IPortBase*>(this), Version(), std::string(), &XiNote);
  }

  TNetCiviliteEchantillon* Civilites() const {
    return static_cast<TNetCiviliteEchantillon*>(TableParNom("CIVILITE"));
  }
  TNetNoteEchantillon* Notes() const { return static_cast<TNetNoteEchantillon*>(TableParNom("NOTE")); }
  TDonneeParametresEchantillon* ParametresEchantillon() {
    return dynamic_cast<TDonneeParametresEchantillon*>(DonneeDeNom(NomDonneeParametresBase));
  }
  TNetFichier* FichierControle() const { return dynamic_cast<TNetFichier*>(Controle()); }

  // ---- Life cycle (Chemin without extension gets ".grd")

  // A new base on disk: written whole, open read-write.
  void CreerSur(const std::string& Chemin, TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    CreerNommee(Chemin, {Mode}, nullptr, nullptr, {});
  }
  // An existing base, journal replayed; the read's warnings and errors (or
  // null).
  IPtr<IResultat> OuvrirSur(const std::string& Chemin, TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    ResultatLecture = nullptr;
    Charger(Chemin, {Mode}, nullptr, nullptr, [this](const std::string& Nom) { return VersionLisible(Nom); });
    return ResultatLecture;
  }
  // The check made before a load: the version that the file's header
  // holds, read by the probe of the registered formats, so that the tables
  // are made for it before they read; a file of a later version, or that
  // the single-file format does not read, raises.
  TypeVersion VersionLisible(const std::string& Nom) {
    TClasseNetFormatterRef Classe = nullptr;
    TEnteteFichierNet Entete{};
    const Integer Code = TNetFormatter::LireEnteteFichier(Nom, Classe, Entete);
    const TypeVersion V = TypeVersion::LireOctets(Entete.data());
    std::string Erreur;
    if (Code == -3)
      Erreur = "Le fichier n'existe pas !";
    else if (Code == -2)
      Erreur = "Le fichier est utilisé par un autre processus";
    else if (Code != 1 || Classe != TGrdFormatterGRDMonoFichier::ClasseStatique())
      Erreur = "Fichier invalide";
    else
      VerifierVersionLisible(Code, Erreur, V);
    if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
    return V;
  }
  // The whole base written anew (the journal folded in).
  IPtr<IResultat> EcrireTout() { return Sauver(nullptr, 1, nullptr); }
  // Memory freed and the file closed (without writing: the journal already
  // holds every committed change).
  void FermerTout() {
    AnnulerTransactions();
    Fermer(false, nullptr);
    FermerFichiersOuverts();
  }

  // A base read from the bytes of a file (no disk): the read's result;
  // raises what the read raises.
  IPtr<IResultat> LireOctets(std::string_view Octets) {
    auto* Flux = new TMemoryStream();
    IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true)));
    const Integer Taille = static_cast<Integer>(Octets.size());
    F->EcrireInteger(Taille);
    Flux->Write(Octets.data(), static_cast<Int64>(Octets.size()));
    Flux->SetPosition(0);
    ResultatLecture = nullptr;
    LireDepuisFormatter(F.get(), nullptr);
    return ResultatLecture;
  }

  // ---- Changes: each one a journaled MA command

  // The new article's Ident, 0 when refused.
  Cardinal AjouterCivilite(Cardinal Code, std::string_view Libelle) {
    TypeCivilite C;
    C.Code = Code;
    C.Libelle.SetValeur(Libelle);
    return CreerJournalise(*Civilites(), &C);
  }
  Cardinal AjouterNote(Cardinal Devoir, Cardinal Eleve, SmallInt Valeur, Word Drapeaux = 0) {
    TypeNote N;
    N.Devoir = Devoir;
    N.Eleve = Eleve;
    N.Valeur = Valeur;
    N.Drapeaux = Drapeaux;
    return CreerJournalise(*Notes(), &N);
  }
  bool ModifierCivilite(Cardinal Ident, std::string_view Libelle) {
    TypeCivilite C;
    Cardinal Numero = 0;
    if (!Civilites()->NumeroDIdent(Ident, Numero) || !Civilites()->ChargerArticle(Numero, &C)) return false;
    C.Libelle.SetValeur(Libelle);
    return ModifierJournalise(*Civilites(), Numero, &C);
  }
  bool ModifierNote(Cardinal Ident, SmallInt Valeur, Word Drapeaux = 0) {
    TypeNote N;
    Cardinal Numero = 0;
    if (!Notes()->NumeroDIdent(Ident, Numero) || !Notes()->ChargerArticle(Numero, &N)) return false;
    N.Valeur = Valeur;
    N.Drapeaux = Drapeaux;
    return ModifierJournalise(*Notes(), Numero, &N);
  }
  bool SupprimerArticle(TNetXi& Table, Cardinal Ident) {
    return EnTransactionPropre([&]() -> bool {
      Cardinal Numero = 0;
      if (!Table.NumeroDIdent(Ident, Numero)) return false;
      // The table journals its own change.
      return !Table.SupprimerArticle(Numero);
    });
  }
  // One parameter of a section set and journaled as an MP command (genre 0);
  // a rollback of the transaction gives the sections back as they were.
  void DefinirParametre(const std::string& Section, const std::string& Nom, const std::string& Valeur) {
    EnTransactionPropre([&] {
      IPtr<ICommandeModification> C(CommandeParametre(Section, Nom, Valeur));
      TNetTransaction* T = GetTransaction();
      if (!T->InfosDeNom(TImageParametres::NomInfos))
        T->AjouterInfos(new TImageParametres(ParametresEchantillon()->Sections));
      ParametresEchantillon()->TraiterCommande(C.get());
      JournaliserCommande(C.get());
      return 0;
    });
  }
  static ICommandeModification* CommandeParametre(const std::string& Section, const std::string& Nom,
                                                  const std::string& Valeur) {
    auto* MP = grd::Creer<TCommandeModificationParametreBase>(false, nullptr, true);
    MP->Section = Section;
    MP->Genre = 0;
    auto* P = grd::Creer<TParametreString>(Nom, false);
    P->SetValeur(Valeur);
    MP->GetParametres()->Associer(Nom, P);
    return MP;
  }

  // ---- Bulk load: no command, no transaction; then one full write.

  // Civilites civilities and Notes marks (assignments 1.., students 1..,
  // spread so that key 2 never refuses), into an empty base; deterministic
  // for a seed.
  void Generer(Integer NombreCivilites, Integer NombreNotes, std::uint32_t Graine = 1) {
    std::mt19937 Alea(Graine);
    for (Integer i = 0; i < NombreCivilites; ++i) {
      TypeCivilite C;
      C.Code = static_cast<Cardinal>(i + 1);
      C.Libelle.SetValeur("Civilite " + std::to_string(i + 1));
      Cardinal n = 0;
      Civilites()->CreerArticle(&C, n);
    }
    const Cardinal Eleves = 997;
    for (Integer i = 0; i < NombreNotes; ++i) {
      TypeNote N;
      N.Devoir = static_cast<Cardinal>(i) / Eleves + 1;
      N.Eleve = static_cast<Cardinal>(i) % Eleves + 1;
      N.Valeur = static_cast<SmallInt>(Alea() % 2001);
      N.Drapeaux = static_cast<Word>(Alea() & 0xFF);
      Cardinal n = 0;
      Notes()->CreerArticle(&N, n);
    }
  }

  // ---- Content

  // One sorted line per article, parameter value and Ident counter:
  //   "CIVILITE <Ident> <Code> <label>", "NOTE <Ident> <assignment>
  //   <student> <value> <flags>", "PARAM <section> <name>=<value>",
  //   "COMPTEUR <table> <last Ident>".
  std::string Resume() {
    std::vector<std::string> Lignes;
    if (auto* T = Civilites(); T && T->Xi()) {
      TCardinalDynArray Numeros;
      T->ListerNumeros(Numeros);
      for (Cardinal n : Numeros) {
        TypeCivilite C;
        if (!T->ChargerArticle(n, &C)) continue;
        Lignes.push_back("CIVILITE " + Nombre(C.Ident) + " " + std::to_string(C.Code) + " " + C.Libelle.GetValeur());
      }
      Lignes.push_back("COMPTEUR CIVILITE " + std::to_string(T->GetCompteurIdent()));
    }
    if (auto* T = Notes(); T && T->Xi()) {
      TCardinalDynArray Numeros;
      T->ListerNumeros(Numeros);
      for (Cardinal n : Numeros) {
        TypeNote N;
        if (!T->ChargerArticle(n, &N)) continue;
        Lignes.push_back("NOTE " + Nombre(N.Ident) + " " + std::to_string(N.Devoir) + " " + std::to_string(N.Eleve) +
                         " " + std::to_string(N.Valeur) + " " + std::to_string(N.Drapeaux));
      }
      Lignes.push_back("COMPTEUR NOTE " + std::to_string(T->GetCompteurIdent()));
    }
    if (auto* P = ParametresEchantillon())
      for (const auto& [Section, Valeurs] : P->Sections)
        for (const auto& [Nom, Valeur] : Valeurs) Lignes.push_back("PARAM " + Section + " " + Nom + "=" + Valeur);
    std::sort(Lignes.begin(), Lignes.end());
    std::string R;
    for (const auto& L : Lignes) R += L + "\n";
    return R;
  }
  // FNV-1a of Resume().
  std::uint64_t Empreinte() {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : Resume()) h = (h ^ c) * 1099511628211ull;
    return h;
  }

  // The load keeps the read's result to itself: it is kept here.
  IPtr<IResultat> Lire(IFormatter* Formatter, IProgressionMoteur* Patience) override {
    ResultatLecture = TNetBaseMonoFichier::Lire(Formatter, Patience);
    return ResultatLecture;
  }

  // The errors and warnings of the last read (OuvrirSur, LireOctets).
  IPtr<IResultat> ResultatLecture;

 private:
  // Zero-padded so that a plain sort orders by Ident.
  static std::string Nombre(Cardinal v) {
    std::string s = std::to_string(v);
    return std::string(s.size() < 10 ? 10 - s.size() : 0, '0') + s;
  }
  // Runs Changement inside the open transaction, or else inside its own:
  // a change whose command cannot reach the journal is undone (the commit
  // raises), so that memory never runs ahead of the file.
  template <class F>
  std::invoke_result_t<F&> EnTransactionPropre(F&& Changement) {
    if (EnTransaction()) return Changement();
    TNetTransaction* T = DebuterTransaction(false);
    try {
      auto R = Changement();
      T->Valider();
      return R;
    } catch (...) {
      if (GetTransaction() == T) T->Annuler();
      throw;
    }
  }
  Cardinal CreerJournalise(TNetXi& Table, void* Article) {
    return EnTransactionPropre([&]() -> Cardinal {
      Cardinal Numero = 0;
      if (Table.CreerArticle(Article, Numero) || Numero == 0) return 0;
      Cardinal Ident = 0;
      Table.IdentDeNumero(Numero, Ident);
      return Ident;
    });
  }
  bool ModifierJournalise(TNetXi& Table, Cardinal Numero, const void* Article) {
    return EnTransactionPropre([&]() -> bool {
      return !Table.ModifierArticle(Numero, Article);
    });
  }

  TPoigneeXi XiCivilite{};
  TPoigneeXi XiNote{};
};

inline void TImageParametres::Annuler(TTransactionsBase& Base) {
  if (auto* B = dynamic_cast<TBaseEchantillon*>(&Base))
    if (auto* P = B->ParametresEchantillon()) P->Sections = Sections;
}

// ---- Start-up

inline void InitialiserBaseEchantillon() {
  InitialiserModuleMoteur();
  TSingletonMetaInfo::TVerrou Verrou;
  for (TClass c : {TNetCiviliteEchantillon::ClasseStatique(), TNetCiviliteEchantillonAvant11_0_0::ClasseStatique(),
                   TNetNoteEchantillon::ClasseStatique(),
                   TDonneeParametresEchantillon::ClasseStatique(), TControleEchantillon::ClasseStatique(),
                   TBaseEchantillon::ClasseStatique()}) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
  }
}

// A new sample base object (freed with Free, or held in Possede<>).
inline TBaseEchantillon* NouvelleBase(Integer Index = 0) { return grd::Creer<TBaseEchantillon>(Index); }

}  // namespace grd::echantillon
