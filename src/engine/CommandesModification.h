// Modification commands: the description of one change of a base that the
// server sends to its clients and that every base appends to its file's
// journal, the stored image of one article that an article command carries,
// the set of deleted-article images kept for teacher-side exchanges, the
// serialisation formats of the command file (the current one and the two
// read-only layouts of earlier files) and the raw modification order that a
// client still accepts from the network.
//
// An article command is framed under its short tag "MA" rather than its
// class name: the tag is a second meta-information (an alias) registered by
// name, whose instantiator makes the article command, and the two
// meta-informations answer each other through two small delegates.
//
// Lazy images. A command read from the network or from a journal keeps the
// image's bytes undecoded: an image is decoded against a table, and the
// table is only known once the base that applies the command is chosen. The
// first call that needs the image decodes it against the base the command
// is applied to (TraiterDansBase, as the journal replay of a base that is
// not current does) or else the current base.
//
// Tables and data items of a base are found through the hooks of
// DefinirAccesDonneesBase, which the base unit sets at start-up (tables are
// built below the base and cannot name it).
//
// Threads: commands are read on any thread but decoded and applied on the
// GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/NetDonnee.h"
#include "engine/TablesEntite.h"
#include "framework/ObjetSerialisable.h"
#include "framework/Parametres.h"
#include "values/DictionnaireParametres.h"
#include "platform/Flux.h"

namespace grd {

class TNetXi;
class TArticleNetXiSerialise;

// ---- What the commands use of the bases

// The data item of that name in a base, and the table at a position of a
// base's tables (null when none or out of range).
struct TAccesDonneesBase {
  std::function<TCustomNetDonnee*(IPortBase* Base, std::string_view Nom)> DonneeDeNom;
  std::function<TCustomNetTable*(IPortBase* Base, Integer Indice)> TableDIndice;
};
// Set by the base unit at start-up; an empty hook answers null.
void DefinirAccesDonneesBase(TAccesDonneesBase Acces);
// The hook set so far (to put it back after replacing it).
TAccesDonneesBase AccesDonneesBase();
TCustomNetDonnee* DonneeDeNomDansBase(IPortBase* Base, std::string_view Nom);
TCustomNetTable* TableDIndiceDansBase(IPortBase* Base, Integer Indice);
// The persistent table of that name in a base; null when none.
TNetXi* TableNetXiDeNom(IPortBase* Base, std::string_view Nom);
// The Ident of the article Numero of the table Nom in a base, as a
// comparison or a copy names it: 0 for no article or no such table; for a
// stand-in of a table not built yet, the reference holds the Ident itself.
Cardinal IdentDeReference(IPortBase* Base, std::string_view Table, Cardinal Numero);

// ---- Command-file interfaces

// An object that has its own form in the command file.
struct ICommandeFichier : virtual IInterface {
  static constexpr TGUID IID = "{E6ADD6D5-013E-48E1-A802-9EACCB18B426}"_guid;
  virtual void EcrireCommande(IFormatter& Formatter, TFormat Format) = 0;
  virtual void LireCommande(IFormatter& Formatter, TFormat Format) = 0;
};
// The read-only form of command files that carried a format name.
struct ICommandeFichierPlusFormat : virtual IInterface {
  static constexpr TGUID IID = "{0AC4070A-43C5-4752-BCAE-F31F25003DDD}"_guid;
  virtual void LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) = 0;
};
// The read-only form of command files from before article images.
struct ICommandeFichierAncienne : virtual IInterface {
  static constexpr TGUID IID = "{7200DF01-4484-4F81-9318-53C7E8302601}"_guid;
  virtual void LireCommandeAncienne(IFormatter& Formatter, TFormat Format) = 0;
};

// The alias meta-information of a command class and back.
struct IAvecAliasCommande : virtual IInterface {
  static constexpr TGUID IID = "{DD33E7A4-1156-4ADD-8829-CD02BA0ED3C7}"_guid;
  virtual void MetaInfoAlias(IPtr<IMetaInfo>& Resultat) = 0;
};
struct IAliasCommande : virtual IInterface {
  static constexpr TGUID IID = "{F820CAB7-61CB-4359-88EE-9530DA93E395}"_guid;
  virtual void MetaInfoComplete(IPtr<IMetaInfo>& Resultat) = 0;
};

// ---- Commands

class TCommandeModification : public TObjetSerialisable,
                              public virtual ICommandeModification,
                              public virtual ICommandeFichier,
                              public virtual ICommandeFichierPlusFormat,
                              public virtual ICommandeFichierAncienne {
  GRD_CLASSE(TCommandeModification, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ICommandeModification, ICommandeFichier, ICommandeFichierPlusFormat,
                 ICommandeFichierAncienne)
 public:
  using TObjetSerialisable::TObjetSerialisable;

  // Applies the command to the data item of its name in the current base.
  virtual IPtr<IResultat> Traiter();
  // The same in the given base (the base whose journal is replayed): the
  // item's TraiterCommande; no item of that name gives the error
  // "<class>.Traiter : FNetDonnee non trouvée" and nothing changes.
  virtual IPtr<IResultat> TraiterDansBase(IPortBase* Base);

  // The network request: the order's request data (a notification waits
  // for no answer: one Boolean False), then EcrireCommande's content.
  virtual void SerialiserRequete(IFormatter& Formatter, TFormat Format);
  virtual void DeserialiserRequete(IFormatter& Formatter, TFormat Format);
  // The command file: the data item's name.
  void EcrireCommande(IFormatter& Formatter, TFormat Format) override;
  void LireCommande(IFormatter& Formatter, TFormat Format) override;
  // Older layouts (read only): a string and a Boolean ignored, then the
  // name / a Boolean ignored, then the name.
  void LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) override;
  void LireCommandeAncienne(IFormatter& Formatter, TFormat Format) override;
  // Whole object (TFSComplet): the inherited flag, then the command-file
  // form.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  const std::string& GetNomDonnee() const { return NomDonnee; }
  void SetNomDonnee(std::string Valeur) { NomDonnee = std::move(Valeur); }

 protected:
  std::string NomDonnee;  // a table name, or "PARAMBASE"
};

// One article change: the kind and the article's stored image.
class TCommandeModificationArticle : public TCommandeModification, public virtual IModificationArticle {
  GRD_CLASSE(TCommandeModificationArticle, TCommandeModification)
  GRD_INTERFACES(TCommandeModification, IModificationArticle)
 public:
  using TCommandeModification::TCommandeModification;
  // The change of article Numero of Table, its image taken now. Compte:
  // freed at its last release (hold it in an IPtr at once, as the journal
  // lists do); otherwise the caller frees it.
  static TCommandeModificationArticle* Creer(TNetXi& Table, TypeGenreModif Genre, Cardinal Numero,
                                             bool Compte = false);
  ~TCommandeModificationArticle() override;

  // The alias ("MA") under which the command is framed.
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;
  static void MetaInfoAlias(IPtr<IMetaInfo>& Resultat);

  TypeGenreModif Genre() const { return FGenre; }
  void SetGenre(TypeGenreModif Valeur) { FGenre = Valeur; }
  // The image's stored record and Ident, decoded first when needed (false /
  // 0 when there is no image or it cannot be decoded).
  bool ArticleStocke(std::vector<Byte>& Octets);
  Cardinal Ident();
  // The image, decoded first when needed; null when none.
  TArticleNetXiSerialise* Image();
  // IModificationArticle, for the table that applies the command: the
  // kind, the image's Ident and its stored record (null for a deletion or
  // without image).
  TypeGenreModif GenreModification() override { return FGenre; }
  Cardinal IdentArticle() override { return Ident(); }
  const void* ArticleStocke() override;
  // True while the image's bytes wait undecoded.
  bool ImageEnAttente() const { return Lecteur != nullptr; }

  IPtr<IResultat> TraiterDansBase(IPortBase* Base) override;

  // Name, kind (32-bit), then the image framed into its own stream and
  // written as one length-prefixed block.
  void EcrireCommande(IFormatter& Formatter, TFormat Format) override;
  // Name, kind, the image block kept undecoded with the format.
  void LireCommande(IFormatter& Formatter, TFormat Format) override;
  // Name, kind, then the image read in place against the current base.
  void LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) override;
  void LireCommandeAncienne(IFormatter& Formatter, TFormat Format) override;

 private:
  void ViderImage();
  void DecoderImage(IPortBase* Base);
  void LireImageSurPlace(IFormatter& Formatter, TFormat Format);

  TypeGenreModif FGenre = GM_Creation;
  Possede<TArticleNetXiSerialise> FImage;
  // The undecoded image and the format it must be read with.
  std::unique_ptr<TMemoryStream> Lecteur;
  TFormat FormatLecteur = nullptr;
  IPortBase* BaseDecodage = nullptr;  // weak: the base the command is applied to
};

// One change of one parameter section: its code, the kind of change and the
// named values.
class TCommandeModificationParametreBase : public TCommandeModification {
  GRD_CLASSE(TCommandeModificationParametreBase, TCommandeModification)
 public:
  TCommandeModificationParametreBase(bool Temporaire, IInterface* Conteneur, bool DetruireSurDerniereReference);
  ~TCommandeModificationParametreBase() override;

  // The alias ("MP").
  void MetaInfo(IPtr<IMetaInfo>& Resultat) override;
  static void MetaInfoAlias(IPtr<IMetaInfo>& Resultat);

  // The inherited part, then Section, Genre, the count and each parameter
  // (name, then the value framed with TFSElements). Reading keeps the last
  // parameter of a name read twice.
  void SerialiserRequete(IFormatter& Formatter, TFormat Format) override;
  void DeserialiserRequete(IFormatter& Formatter, TFormat Format) override;
  void EcrireCommande(IFormatter& Formatter, TFormat Format) override;
  void LireCommande(IFormatter& Formatter, TFormat Format) override;
  void LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) override;
  void LireCommandeAncienne(IFormatter& Formatter, TFormat Format) override;

  std::string Section;
  Integer Genre = 0;
  // Made when absent; owns its values. Parameters are listed in the order
  // they were added.
  TDictionnaireParametres* GetParametres();

 private:
  void EcrireSuite(IFormatter& Formatter);
  void LireSuite(IFormatter& Formatter);
  TDictionnaireParametres* Parametres = nullptr;  // owned
};

// ---- Article image

class TArticleNetXiSerialise : public TObjetSerialisable, public virtual ICommandeFichier {
  GRD_CLASSE(TArticleNetXiSerialise, TObjetSerialisable)
  GRD_INTERFACES(TObjetSerialisable, ICommandeFichier)
 public:
  // The virtual constructor: an image of no base, to be given one before
  // it is read.
  using TObjetSerialisable::TObjetSerialisable;
  // Create(Table, Numero): the table's base, name and stored size; with a
  // Numero, the article converted to its stored form and its Ident kept
  // (a conversion error is raised). Contexte: the change the image is for
  // (a deletion's converts no field).
  static TArticleNetXiSerialise* Creer(TNetXi& Table, Cardinal Numero = 0, Byte Contexte = 0);
  // An empty image of a table of a base, for reading.
  static TArticleNetXiSerialise* CreerPourLecture(IPortBase* Base, std::string NomTable);
  // Releases the stored record's managed fields through the table of that
  // name when the base still has it.
  void BeforeDestruction() override;

  // The inherited flag, Ident, stored size, then the stored record as the
  // table writes it (raw bytes of the stored size when the base has no such
  // table). Reading checks the size against the table's and against the
  // bytes left before allocating.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  void EcrireCommande(IFormatter& Formatter, TFormat Format) override { Serialiser(Formatter, Format); }
  void LireCommande(IFormatter& Formatter, TFormat Format) override { Deserialiser(Formatter, Format); }

  IPortBase* GetBase() const { return Base; }
  void SetBase(IPortBase* Valeur) { Base = Valeur; }
  const std::string& GetNomTable() const { return NomTable; }
  void SetNomTable(std::string Valeur) { NomTable = std::move(Valeur); }
  Integer GetTailleStockee() const { return TailleStockee; }
  const std::vector<Byte>& GetArticleStocke() const { return Stocke; }
  Cardinal GetIdent() const { return Ident; }

 private:
  TNetXi* Table() const;
  void Finaliser();

  IPortBase* Base = nullptr;  // weak
  std::string NomTable;
  Integer TailleStockee = 0;
  std::vector<Byte> Stocke;
  Cardinal Ident = 0;
};

// The images of the deleted articles of a base, by table name in the order
// the tables were first met.
class TArticlesSupprimes : public TObjetSerialisable {
  GRD_CLASSE(TArticlesSupprimes, TObjetSerialisable)
 public:
  using TListe = std::vector<Possede<TArticleNetXiSerialise>>;
  using TAssociation = std::vector<std::pair<std::string, TListe>>;

  using TObjetSerialisable::TObjetSerialisable;
  // Create(Base).
  static TArticlesSupprimes* Creer(IPortBase* Base);

  // Appends Image (taken over) to the table's list, made when absent.
  void Ajouter(const std::string& NomTable, TArticleNetXiSerialise* Image);
  // The image of that Ident, removed from the list (the caller owns it);
  // null when absent, the list unchanged.
  TArticleNetXiSerialise* Extraire(const std::string& NomTable, Cardinal Ident);
  // The table's list; null when none.
  const TListe* Liste(const std::string& NomTable) const;
  // Empties the set and gives its content.
  TAssociation Vider();

  // The inherited flag, the number of tables, then for each its name, the
  // number of images and each image framed with TFSComplet. Counts are
  // checked against the bytes left.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;

  IPortBase* GetBase() const { return Base; }
  void SetBase(IPortBase* Valeur) { Base = Valeur; }

 private:
  IPortBase* Base = nullptr;  // weak
  TAssociation Tables;
};

// ---- Formats of the command file

// Objects with a command-file form write and read it; any other object as
// TFSComplet.
class TFSFichierCommandes : public TFSComplet {
  GRD_CLASSE(TFSFichierCommandes, TFSComplet)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSFichierCommandes() = default;
};

// Command files of earlier layouts: reading only; writing raises
// "L'écriture dans un ancien format n'est pas supportée".
class TFSFichierCommandesPlusFormat : public TFSFichierCommandes {
  GRD_CLASSE(TFSFichierCommandesPlusFormat, TFSFichierCommandes)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSFichierCommandesPlusFormat() = default;
};

class TFSFichierCommandesAvantArticleNetXiSerialise : public TFSFichierCommandes {
  GRD_CLASSE(TFSFichierCommandesAvantArticleNetXiSerialise, TFSFichierCommandes)
 public:
  static void EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);
  static void LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter);

 protected:
  TFSFichierCommandesAvantArticleNetXiSerialise() = default;
};

// ---- Raw modification orders

// The payload of a modification-order message: a sequence of orders, each
// an Int32 length L, 4 bytes, then 2 x L bytes of order (kind byte at 0,
// table number at 2, article number at 10, L - 9 bytes of stored record at
// 18). Each order is turned into the 2,060-byte raw record and handed to the
// ChargerCommande of the table at that number in the current base. An
// order announcing more bytes than are left, or shorter than its header,
// ends the walk; an order for a table number that the base has not is
// skipped. Answers the number of orders handed to a table.
Integer AppliquerOrdreModification(const Byte* Donnees, Integer Longueur);
// The raw record of one order (Ordre: the 2 x L bytes of the order).
void ConstruireCommandeBrute(std::span<const Byte> Ordre, Integer L, std::vector<Byte>& Commande);

// Registers the command, image and set classes, the tags "MA" and "MP" and
// the command-file formats by name.
void InitialiserModuleCommandesModification();

}  // namespace grd
