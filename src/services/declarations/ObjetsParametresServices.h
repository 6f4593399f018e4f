// The object classes that service parameters take and whose serialised form
// is not settled yet: each is registered by name, so a method table that
// names it can be read, but reading or writing an object of it raises
// "La forme sérialisée de %s n'est pas encore définie" rather than guess a
// form the other end would not understand.
#pragma once

#include "framework/ObjetSerialisable.h"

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
GRD_OBJET_SANS_FORME(TNumeroEtGenreElementDossier)
GRD_OBJET_SANS_FORME(TNumeroEtGenreHttpEspace)
GRD_OBJET_SANS_FORME(TNumeroEtGenreInternetPublic)
GRD_OBJET_SANS_FORME(TNumeroEtGenreRessourcePhoto)
GRD_OBJET_SANS_FORME(TNumeroEtGenreRessourceSMS)
GRD_OBJET_SANS_FORME(TObjetInfosLogo)
GRD_OBJET_SANS_FORME(TTableauNumeroEtGenreInternetPublic)
GRD_OBJET_SANS_FORME(TTableauNumerosEtGenreRessourcePhoto)
#undef GRD_OBJET_SANS_FORME

// Registers the classes above by name and every interface of the catalogue
// (so that a proxy the server sends finds its declaration).
void InitialiserModuleDeclarationsServices();

}  // namespace grd
