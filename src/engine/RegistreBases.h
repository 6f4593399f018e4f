// The registry of the bases the program holds open at once, each at a base
// index (0: the base shared with the server), with the factories that make
// them; the GUID maker; and TFichierReseau, the formatter over a stream or
// over a file opened with a share mode, through which bases and their files
// are read and written.
//
// Share modes. The kinds of opening exclude each other as the operating
// systems with share modes do, between processes and between two openings in
// the same process. They are emulated with open-file-description locks
// (F_OFD_SETLK) on two bytes far beyond any real end of file: the "open" byte
// and the "writer" byte. Such locks belong to one opening, so a second
// opening in the same process conflicts too, and closing another descriptor
// of the file does not drop them. They are advisory: foreign programs ignore
// them. Before a file is renamed or deleted we test that nobody holds it
// (Linux would otherwise let another process go on writing an unlinked
// file).
//
// Replacing a file keeps the old content until the new one is safe: the old
// file is renamed aside and is deleted only once the new content has been
// flushed to disk (at the latest when the new file is closed); if the open
// fails it is renamed back. Retrying an open is bounded.
//
// Threads: the registry, its events and the current base index belong to the
// GUI thread. A TFichierReseau belongs to one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Formateur.h"
#include "framework/ObjetInterfacable.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {

class TNetBase;

// ---- Base factories

struct IInstanciateurNetBase : virtual IInterface {
  static constexpr TGUID IID = "{306B57BD-4EEB-472F-A0ED-86CC50A73444}"_guid;
  // A new base object for that index; the registry checks that it is a
  // TNetBase and takes it over.
  virtual TObject* CreerBase(Integer IndexBase) = 0;
};

// Base of the factories; each gives its own CreerBase.
class TCustomInstanciateurNetBase : public TObjetInterfacable, public virtual IInstanciateurNetBase {
  GRD_CLASSE(TCustomInstanciateurNetBase, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInstanciateurNetBase)
 public:
  TCustomInstanciateurNetBase() : TObjetInterfacable(nullptr, true) {}
  TObject* CreerBase(Integer IndexBase) override = 0;
};

// ---- What the registry uses of a base
//
// By default those of TNetBase (OperationsNetBase); tests may hand others
// and restore the default afterwards.
struct TOperationsBaseRegistre {
  // The checked conversion of a factory's answer: the base, or a raise of
  // EInvalidCast when Objet is not one.
  std::function<TNetBase*(TObject* Objet)> Convertir;
  // Frees the base.
  std::function<void(TNetBase* Base)> Liberer;
  // Its state set holds ebOuverte.
  std::function<bool(TNetBase* Base)> EstOuverte;
  // Its work session answers active.
  std::function<bool(TNetBase* Base)> SessionActive;
  // The full name of the base's file (its first file).
  std::function<std::string(TNetBase* Base)> NomCompletFichier;
};
void DefinirOperationsBaseRegistre(TOperationsBaseRegistre Operations);
TOperationsBaseRegistre OperationsNetBase();

// ---- Events of the registry

enum TypeEvenementListeBase : Byte { ELB_AjoutCreation, ELB_AjoutManuel, ELB_Suppression };
// "ELB_AjoutCreation" ...
std::string NomEvenementListeBase(TypeEvenementListeBase Evenement);
// The event of that exact name; false when there is none.
bool EvenementListeBaseDeNom(std::string_view Nom, TypeEvenementListeBase& Evenement);

// The routine of a subscriber of the registry: the object it was subscribed
// with, the published path (one segment: the event's name) and the argument
// (the address of the registry slot of the base, a TNetBase**).
using TCodeNotificationListeBases = void (*)(void* Donnee, const std::vector<std::string>& Chemin, void* Argument);

// The publisher of the registry's events. The engine does not reach the
// network layer's publisher, so this one is its own: a flat list of
// subscribers, each called for every publication, in subscription order.
// A subscriber added or removed during a publication takes effect from the
// next one.
class TPublisherListeBases : public TObject {
  GRD_CLASSE(TPublisherListeBases, TObject)
 public:
  // False, nothing changed, when the same routine and object are there.
  bool Abonner(TCodeNotificationListeBases Code, void* Donnee);
  // False when they are not there.
  bool Desabonner(TCodeNotificationListeBases Code, void* Donnee);
  void Publier(const std::vector<std::string>& Chemin, void* Argument);

 private:
  struct TAbonne {
    TCodeNotificationListeBases Code;
    void* Donnee;
  };
  std::vector<TAbonne> Abonnes;
};

// ---- The registry

class TListeNetBases : public TObject {
  GRD_CLASSE(TListeNetBases, TObject)
 public:
  TListeNetBases();
  ~TListeNetBases() override;
  TListeNetBases(const TListeNetBases&) = delete;
  TListeNetBases& operator=(const TListeNetBases&) = delete;

  // BaseAvecInstanciateur(IndexBase, Instanciateur).
  TNetBase* Base(Integer IndexBase);
  // The base at the index; when there is none and a factory is given, its
  // answer (checked to be a base) is stored and ELB_AjoutCreation published.
  // Null without a factory. The array grows to IndexBase + 1 on demand; a
  // negative index answers null.
  TNetBase* BaseAvecInstanciateur(Integer IndexBase, IInstanciateurNetBase* LInstanciateur);
  // ELB_Suppression, then the base is freed and its slot cleared; nothing
  // when the slot is empty.
  void Fermer(Integer IndexBase);
  bool Existe(Integer IndexBase) const;
  bool EstOuverte(Integer IndexBase) const;
  bool SessionActive(Integer IndexBase) const;
  // File name without folder / folder of an open base; empty otherwise.
  void NomFichier(Integer IndexBase, std::string& Nom) const;
  void Repertoire(Integer IndexBase, std::string& LeRepertoire) const;
  // The lowest empty index, or the length of the array when all are taken.
  Integer IndexLibre() const;
  // Frees every base (no event) and empties the array.
  void ToutFermer();

  Integer NombreIndex() const { return static_cast<Integer>(Bases.size()); }

  IInstanciateurNetBase* GetInstanciateur() const { return Instanciateur.get(); }
  void SetInstanciateur(IInstanciateurNetBase* Valeur) { Instanciateur = Valeur; }
  TPublisherListeBases& Evenements() { return *FEvenements; }

 private:
  void Publier(TypeEvenementListeBase Evenement, Integer IndexBase);

  std::vector<TNetBase*> Bases;  // owned
  IPtr<IInstanciateurNetBase> Instanciateur;
  Possede<TPublisherListeBases> FEvenements;
};

// Holds the single registry: made on first use, freed at program end.
class TSingletonListeNetBases : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  static TListeNetBases& Liste();
  // Frees the registry (and its bases) and clears the reference.
  static void Finaliser();
};

// The registry's operations on the single registry (made on first use).
// NetBaseDIndex is Base(IndexBase): it makes the base through the default
// factory when there is none; NetBaseCourante is NetBaseDIndex of the
// current base index. (BaseDIndex and BaseCourante are the lower layers'
// views of the same bases.)
TNetBase* NetBaseDIndex(Integer IndexBase);
TNetBase* NetBaseCourante();
void FermerBaseDIndex(Integer IndexBase);
bool BaseDIndexExiste(Integer IndexBase);
bool BaseDIndexOuverte(Integer IndexBase);
bool SessionBaseDIndexActive(Integer IndexBase);
void NomFichierBaseDIndex(Integer IndexBase, std::string& Nom);
void RepertoireBaseDIndex(Integer IndexBase, std::string& Repertoire);
Integer IndexBaseLibre();

// ---- GUIDs

class TKVFactoryGUID : public TClasseNonInstanciable {
 public:
  // A new random GUID from the system; all zero when it cannot make one.
  static void NouveauGUID(TGUID& Guid);
  // The same as text: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
  static void NouveauGUIDTexte(std::string& Texte);
};

// ---- The formatter over a file or a stream

// A formatter class as TFichierReseau needs it: its class and how to make
// one over a stream (which it frees with PossedeFlux).
struct TClasseFormatterFichier {
  TClass Classe = nullptr;
  TCustomFormatter* (*Fabriquer)(TEncodage Encodage, TStream* Flux, bool PossedeFlux) = nullptr;
  explicit operator bool() const { return Fabriquer != nullptr; }
};
// The class T (a formatter constructible as (Encodage, Strict, Flux,
// PossedeFlux)), made not strict.
template <class T>
TClasseFormatterFichier ClasseFormatterFichier() {
  return {T::ClasseStatique(), [](TEncodage Encodage, TStream* Flux, bool PossedeFlux) -> TCustomFormatter* {
            return Creer<T>(Encodage, false, Flux, PossedeFlux);
          }};
}

// A stream over a file opened with a share kind, holding its locks while
// open.
class TFluxFichierPartage : public TStream {
  GRD_CLASSE(TFluxFichierPartage, TStream)
 public:
  // Opens the existing file with the share kind Genre (see TFichierReseau);
  // raises EFOpenError "Impossible d'ouvrir le fichier %s" with the reason
  // when the file cannot be opened or another opening excludes this one.
  TFluxFichierPartage(const std::string& Chemin, Integer Genre);
  ~TFluxFichierPartage() override;
  TFluxFichierPartage(const TFluxFichierPartage&) = delete;
  TFluxFichierPartage& operator=(const TFluxFichierPartage&) = delete;

  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  Int64 GetSize() override;
  void SetSize(Int64 Taille) override;
  // Forces the written bytes to disk (raises EWriteError on failure), then
  // runs the after-flush action once, if any.
  void Synchroniser();
  // The file's modification time; false when it cannot be read.
  bool LireDateFichier(Int64& SecondesDepuis1970) const;

  const std::string& NomFichier() const { return Chemin; }
  bool EnEcriture() const { return Ecriture; }
  // Run once after the next successful Synchroniser (or at close, after a
  // last flush).
  void DefinirApresSynchronisation(std::function<void()> Action) { ApresSynchronisation = std::move(Action); }

 private:
  std::string Chemin;
  int Descripteur = -1;
  bool Ecriture = false;
  std::function<void()> ApresSynchronisation;
};

// Does another opening (of this process or another) hold the file? False
// when the file cannot be opened at all. Used before renaming or deleting.
bool FichierOccupe(const std::string& Chemin);

class TFichierReseau : public TObjetInterfacable {
  GRD_CLASSE(TFichierReseau, TObjetInterfacable)
 public:
  // Share kinds (Genre): 1 read, others read and write; 2 read and write,
  // others read; 3 read and write, others nothing; any other value read,
  // others read.
  static constexpr Integer GenreLecturePartagee = 1;
  static constexpr Integer GenreEcritureLecturePartagee = 2;
  static constexpr Integer GenreEcritureExclusive = 3;

  // How many times an open is tried with Reessayer, and the pause between
  // two tries (settings; tests shorten them).
  static Integer NombreEssais;
  static Integer DelaiEssaiMs;

  // A formatter of the class (UTF-8 text) over Flux; with PossedeFlux the
  // formatter frees Flux. The caller owns the answer and frees it.
  static TFichierReseau* CreerSurFlux(TStream* Flux, TClasseFormatterFichier ClasseFormatter, bool PossedeFlux);
  // A formatter over the file (see the unit's comment). Raises EFCreateError
  // "Impossible de créer le fichier %s" when the file is missing without
  // CreerSiAbsent, or cannot be created or replaced; the open error when the
  // open fails (after the tries with Reessayer).
  static TFichierReseau* CreerSurFichier(const std::string& NomFichier, Integer Genre,
                                         TClasseFormatterFichier ClasseFormatter, bool CreerSiAbsent, bool Remplacer,
                                         bool Reessayer);
  // CreerSurFichier on the target (an empty ClasseFormatter: the source's
  // class), then the source's stream, when it holds data, copied into it.
  static TFichierReseau* CreerCopie(TFichierReseau& Source, TClasseFormatterFichier ClasseFormatter,
                                    const std::string& NomFichier, Integer Genre, bool CreerSiAbsent, bool Remplacer,
                                    bool Reessayer);

  // Made by the operations above; its owner frees it (which closes the
  // file).
  TFichierReseau(TCustomFormatter* LeFormatter, TClasseFormatterFichier LaClasse);
  ~TFichierReseau() override;

  // True when the stream is a file whose times can be read.
  bool AvecDateFichier();
  IFormatter& Formatter() { return *FFormatter; }
  TStream* Flux() { return FFormatter->Flux(); }
  TClasseFormatterFichier ClasseFormatter() const { return FClasse; }
  // The old file kept aside by a replace, until the new content is flushed;
  // empty when none.
  const std::string& AncienFichier() const { return *FAncien; }

  // IFormatter and IBinaryFormatter are answered by the formatter itself.
  bool ObtenirInterface(const TGUID& IID, void** Obj) override;

 private:

  IPtr<IFormatter> FFormatter;
  TClasseFormatterFichier FClasse;
  // Shared with the stream's after-flush action, which may outlive us (the
  // formatter may be held elsewhere).
  std::shared_ptr<std::string> FAncien = std::make_shared<std::string>();
};

// Makes the registry the answer of BaseDIndex (PortsBase.h), so that tables
// reach their base through it.
void InitialiserModuleRegistreBases();

}  // namespace grd
