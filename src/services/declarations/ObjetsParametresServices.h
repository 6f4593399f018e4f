// The object classes that service parameters take.
//
// The designators (TNumeroEtGenre… and their arrays) name articles of the
// current base by number and kind; on the wire each number travels as the
// article's Ident in the table of its kind, so that a designator built on a
// client's copy of the base means the same article on the server. A number
// without article, or a kind without table, travels as Ident 0 and reads
// back as number 0.
//
// The classes whose form is not settled yet are registered by name, so a
// method table that names them can be read, but reading or writing an
// object of them raises "La forme sérialisée de %s n'est pas encore
// définie" rather than guess a form the other end would not understand.
#pragma once

#include <string_view>

#include "framework/ObjetSerialisable.h"
#include "framework/Tableaux.h"
#include "values/InfoLogo.h"

namespace grd {

class TObjetParametreSansForme : public TObjetSerialisable {
  GRD_CLASSE(TObjetParametreSansForme, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  // Both raise.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
};

#define GRD_OBJET_SANS_FORME(Nom)                                 \
  class Nom : public TObjetParametreSansForme {                   \
    GRD_CLASSE(Nom, TObjetParametreSansForme)                     \
   public:                                                        \
    using TObjetParametreSansForme::TObjetParametreSansForme;     \
  };
GRD_OBJET_SANS_FORME(TGrdInfosFusionClient)
GRD_OBJET_SANS_FORME(TListCreationCompetences)
GRD_OBJET_SANS_FORME(TListeMessagesParDestinataire)
#undef GRD_OBJET_SANS_FORME

class ITableMoteur;

// ---- Designators of one article

class TNumeroEtGenreSerialisable : public TObjetSerialisable {
  GRD_CLASSE(TNumeroEtGenreSerialisable, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;

  Cardinal Numero = 0;  // article number in the current base (0: none)
  Byte Genre = 0;       // the kind, which names the table

  // The registered name of the kind's table; empty for a kind without one.
  virtual std::string_view NomTableGenre(Byte LeGenre) const = 0;
  // The kind's table in the current base; null when there is none.
  ITableMoteur* TableGenre() const;

  // The inherited flag, the Ident (4 bytes), the kind (4 bytes).
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // The same; the kind is the low byte read, the number the article of the
  // Ident in the kind's table.
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
  // (A service checks the designated article with its VerifierArticle.)
};

// ---- Designators of several articles of one kind

class TTableauNumerosEtGenreSerialisable : public TObjetSerialisable {
  GRD_CLASSE(TTableauNumerosEtGenreSerialisable, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  ~TTableauNumerosEtGenreSerialisable() override;

  // Owned; none until set or read.
  TArrayOfNumero* Numeros = nullptr;
  Byte Genre = 0;

  virtual std::string_view NomTableGenre(Byte LeGenre) const = 0;
  // The two flags of the array travel in this order (each class keeps its
  // own, which the other end reads).
  virtual bool TrieAvantDoublons() const = 0;

  // Takes Tableau (the previous array is freed).
  void DefinirNumeros(TArrayOfNumero* Tableau);

  // The inherited flag, the count, the two flags, the kind, then the Ident
  // of each number in order; the kind's table is looked up only when there
  // are numbers.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  // A new array with the flags read, each Ident's number added by the
  // array's own rules (sorting and duplicates).
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
};

#define GRD_DESIGNATEUR(Nom, Base)                                               \
  class Nom : public Base {                                                      \
    GRD_CLASSE(Nom, Base)                                                        \
   public:                                                                       \
    using Base::Base;                                                            \
    std::string_view NomTableGenre(Byte LeGenre) const override;                 \
  };
#define GRD_TABLEAU_DESIGNATEURS(Nom, TrieDAbord)                                \
  class Nom : public TTableauNumerosEtGenreSerialisable {                        \
    GRD_CLASSE(Nom, TTableauNumerosEtGenreSerialisable)                          \
   public:                                                                       \
    using TTableauNumerosEtGenreSerialisable::TTableauNumerosEtGenreSerialisable; \
    std::string_view NomTableGenre(Byte LeGenre) const override;                 \
    bool TrieAvantDoublons() const override { return TrieDAbord; }               \
  };

// Whose photo: 0 "ELEVE", 1 "PROFESSEUR", 2 "AGENT".
GRD_DESIGNATEUR(TNumeroEtGenreRessourcePhoto, TNumeroEtGenreSerialisable)
GRD_TABLEAU_DESIGNATEURS(TTableauNumerosEtGenreRessourcePhoto, false)
// The person a web-space user stands for, by kind of space.
GRD_DESIGNATEUR(TNumeroEtGenreHttpEspace, TNumeroEtGenreSerialisable)
// An element of a student's dossier: 0 "ABSENCE", 1 "RETARD", 2 "DISPENSE",
// 3 "PUNITION", 4 "SANCTION", 5 "COMMUNICATION".
GRD_DESIGNATEUR(TNumeroEtGenreElementDossier, TNumeroEtGenreSerialisable)
GRD_TABLEAU_DESIGNATEURS(TTableauNumerosEtGenreElementDossier, false)
// A member of a web-publication audience, by kind of audience.
GRD_DESIGNATEUR(TNumeroEtGenreInternetPublic, TNumeroEtGenreSerialisable)
GRD_TABLEAU_DESIGNATEURS(TTableauNumeroEtGenreInternetPublic, true)
// The recipient of a text message: 0 "ELEVE", 1 "PROFESSEUR",
// 2 "RESPONSABLE", 3 "AGENT", 4 "MAITREDESTAGE".
GRD_DESIGNATEUR(TNumeroEtGenreRessourceSMS, TNumeroEtGenreSerialisable)
GRD_TABLEAU_DESIGNATEURS(TTableauNumerosEtGenreRessourceSMS, true)
#undef GRD_DESIGNATEUR
#undef GRD_TABLEAU_DESIGNATEURS

// ---- The logo settings of the identity section

class TObjetInfosLogo : public TObjetSerialisable {
  GRD_CLASSE(TObjetInfosLogo, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  // A carrier of a copy of LesInfos.
  TObjetInfosLogo(const TypeInfosLogo& LesInfos);

  TypeInfosLogo Infos;

  // The inherited flag, then every field in the record's order: booleans
  // as one byte, texts as strings, sizes as 4 bytes, heights and styles as
  // 2 bytes, colours as 4 bytes, the alignment as 4 bytes of which the
  // reader keeps the low byte.
  void Serialiser(IFormatter& Formatter, TFormat Format) override;
  void Deserialiser(IFormatter& Formatter, TFormat Format) override;
};

// Registers the classes above by name and every interface of the catalogue
// (so that a proxy the server sends finds its declaration).
void InitialiserModuleDeclarationsServices();

}  // namespace grd
