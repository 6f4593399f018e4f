// The base of every formatter that reads and writes a base file or one of
// its older formats. It adds to the binary formatter (whose value encoding
// it keeps) what such a family needs:
// - a registry of the formatter classes in registration order
//   (TGestionnaireListeClasses), each base-file formatter class registering
//   itself at start-up;
// - the choice of the class that recognises a file, from the first Word of
//   the file (little-endian) and its extension: the first registered class
//   that accepts it wins;
// - the reading of a file's 272-byte header without opening the base;
// - the empty hooks of reading and writing that each format fills in.
//
// A net formatter lives for one reading or writing of a file, is not strict
// and never owns the stream it works on.
//
// Threads: registration happens at start-up; the searches may run on any
// thread (the class list is guarded). A formatter belongs to one thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/ObjetInterfacable.h"
#include "values/BinaryFormatter.h"

namespace grd {

class TNetFormatter;
class TClasseNetFormatter;
using TClasseNetFormatterRef = const TClasseNetFormatter*;

// The header record of the base-file formats.
using TEnteteFichierNet = std::array<std::uint8_t, 272>;

// What the net formatter uses of one file of a base (the engine's
// INetFichier): its extension and the formatter of its network-file object,
// through which the file is read and written. The engine's base files
// implement it.
class INetFichier {
 public:
  virtual ~INetFichier() = default;
  // The file's extension with its leading dot.
  virtual std::string Extension() = 0;
  // The formatter of the file's network-file object.
  virtual IFormatter& FormatterFichier() = 0;
};

// Opens an existing base file for reading through a binary formatter (the
// engine's network-file object, created with TBinaryFormatter, neither
// created nor renamed); the file is closed when the formatter answered goes.
// Raises when the file cannot be opened.
using TOuvreurFichierNet = std::function<IPtr<IFormatter>(const std::string& NomFichier)>;
// The engine plugs its own opening in at start-up; an empty function
// restores the plain one (a read-only file stream under a non-strict
// TBinaryFormatter).
void DefinirOuvreurFichierNet(TOuvreurFichierNet Ouvreur);

struct INetFormatter : virtual IFormatter {
  static constexpr TGUID IID = "{C7CE68D5-9BC1-43B9-AD49-890A4CF81D71}"_guid;
  virtual Integer LireDebut() = 0;
  virtual Integer DebutDonnees() = 0;
  // False and null when there is no further item.
  virtual bool LireDonnee(TObject*& Donnee) = 0;
  virtual Integer DebutCommandes() = 0;
  // False and null when there is no further command.
  virtual bool LireCommande(TObject*& Commande) = 0;
  virtual Integer EcrireDebut() = 0;
  virtual Integer EcrireDonnee(TObject* Donnee) = 0;
  virtual Integer EcrireCommande(TObject* Commande) = 0;
};

// Descriptor of TNetFormatter and its descendants: the class methods
// AccepteDe, AccepteFichierDe and EncodageFichierDe that the class declares
// or inherits, and its two constructors.
class TClasseNetFormatter : public TClasse {
 public:
  template <class T>
  TClasseNetFormatter(std::type_identity<T> t, std::string_view Nom, TClass Parent)
      : TClasse(t, Nom, Parent),
        FAccepte(&T::AccepteDe),
        FAccepteFichier(&T::AccepteFichierDe),
        FEncodageFichier(&T::EncodageFichierDe) {
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TEncodage, TStream*, INetFichier*>)
      FCreate = [](TEncodage Encodage, TStream* Flux, INetFichier* Fichier) -> TNetFormatter* {
        return Creer<T>(Encodage, Flux, Fichier);
      };
  }

  // Does the class read a file that begins with Signature and has this
  // extension?
  bool Accepte(Word Signature, std::string_view Extension, IFormatter& Formatter) const {
    return FAccepte(this, Signature, Extension, Formatter);
  }
  // Does the class handle this base file?
  bool AccepteFichier(INetFichier& Fichier) const { return FAccepteFichier(this, Fichier); }
  // The encoding of the format's strings.
  TEncodage EncodageFichier() const { return FEncodageFichier(this); }

  // A formatter of the class over the base file: the file's own formatter
  // takes the class's encoding, and the new one works on that formatter's
  // current stream. Null for an abstract class.
  TNetFormatter* Create(INetFichier& Fichier) const;
  // A formatter of the class over Formatter's stream, with its encoding.
  // Null for an abstract class.
  TNetFormatter* Create(IFormatter& Formatter) const;

 private:
  bool (*FAccepte)(TClasseNetFormatterRef, Word, std::string_view, IFormatter&) = nullptr;
  bool (*FAccepteFichier)(TClasseNetFormatterRef, INetFichier&) = nullptr;
  TEncodage (*FEncodageFichier)(TClasseNetFormatterRef) = nullptr;
  TNetFormatter* (*FCreate)(TEncodage, TStream*, INetFichier*) = nullptr;
};

// The formatter classes in registration order, for the whole program.
class TGestionnaireListeClasses : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  // Appends Classe (listed twice when registered twice); answers its rank.
  // The first registration also registers the manager for finalisation.
  static Integer Enregistrer(TClasseNetFormatterRef Classe);
  static Integer Nombre();
  // Null when Rang is not below Nombre.
  static TClasseNetFormatterRef Classe(Integer Rang);
  // Frees the list.
  static void Finaliser();
};

class TNetFormatter : public TBinaryFormatter, public virtual INetFormatter {
  GRD_CLASSE(TNetFormatter, TBinaryFormatter)
  GRD_INTERFACES(TBinaryFormatter, INetFormatter)
 public:
  using TClasseMeta = TClasseNetFormatter;

  // Not strict, over a stream it does not own. Fichier may be null (a
  // formatter made over another formatter).
  TNetFormatter(TEncodage Encodage, TStream* Flux, INetFichier* Fichier);

  // ---- Class methods (the descriptor calls them with the class as Self)
  // False here.
  static bool AccepteDe(TClasseNetFormatterRef Self, Word Signature, std::string_view Extension,
                        IFormatter& Formatter);
  // False here.
  static bool AccepteFichierDe(TClasseNetFormatterRef Self, INetFichier& Fichier);
  // UTF-8 here; a reader of an older format answers the ANSI code page.
  static TEncodage EncodageFichierDe(TClasseNetFormatterRef Self);

  // Registers the class T.
  template <class T>
  static Integer Enregistrer() {
    return TGestionnaireListeClasses::Enregistrer(static_cast<TClasseNetFormatterRef>(T::ClasseStatique()));
  }

  // The first registered class that accepts the file's signature and
  // extension; null when none does.
  static TClasseNetFormatterRef ChercherClasse(INetFichier& Fichier);
  // The same for a formatter's stream: the signature is its first Word (0
  // when the stream holds fewer than two bytes); the stream's position is
  // the same afterwards.
  static TClasseNetFormatterRef ChercherClasseFormatter(IFormatter& Formatter, std::string_view Extension);
  // The first registered class that handles the base file; null when none.
  static TClasseNetFormatterRef ChercherClasseFichier(INetFichier& Fichier);

  // The header of the file named: what the format's LireEntete answers, -1
  // when no registered class recognises the file, -2 when opening or
  // reading raised, -3 when there is no such file. Never raises; Entete is
  // zero-filled first.
  static Integer LireEnteteFichier(const std::string& NomFichier, TClasseNetFormatterRef& Classe,
                                   TEnteteFichierNet& Entete);
  // The header read by the class that recognises the formatter's stream; -1
  // when none does. The stream's position is restored, also when the format
  // raises (its exception goes on).
  static Integer LireEnteteFormatter(IFormatter& Formatter, std::string_view Extension, TEnteteFichierNet& Entete,
                                     TClasseNetFormatterRef& Classe);

  // ---- Hooks of the base-file formats: 0, false or null here.
  Integer LireDebut() override { return 0; }
  Integer DebutDonnees() override { return 0; }
  bool LireDonnee(TObject*& Donnee) override {
    Donnee = nullptr;
    return false;
  }
  Integer DebutCommandes() override { return 0; }
  bool LireCommande(TObject*& Commande) override {
    Commande = nullptr;
    return false;
  }
  Integer EcrireDebut() override { return 0; }
  Integer EcrireDonnee(TObject* /*Donnee*/) override { return 0; }
  Integer EcrireCommande(TObject* /*Commande*/) override { return 0; }
  // Rewrites the file's parameters in place; 0 here.
  virtual Integer ReecrireParametres() { return 0; }
  // Fills the format's header record.
  virtual Integer LireEntete(TEnteteFichierNet& Entete) = 0;

  INetFichier* GetFichier() const { return Fichier; }

  const TClasseNetFormatter* Classe() const { return static_cast<const TClasseNetFormatter*>(ClassType()); }

 protected:
  INetFichier* Fichier = nullptr;  // the caller keeps the file open while the formatter works
};

}  // namespace grd
