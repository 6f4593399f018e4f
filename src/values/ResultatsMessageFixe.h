// Results for common situations, each with its fixed message (a resource
// string, shown in the current language): refused treatments, partial
// operations on lists, insufficient rights, elements that cannot change, a
// login already used, file errors. None adds a field: each is written as
// its base is, under its own class name.
#pragma once

#include "values/PortsMoteur.h"
#include "values/ResultatOperationTableau.h"

namespace grd {

// Marks the results of a refusal for lack of rights.
struct IResultatDroitsInsuffisants : virtual IInterface {
  static constexpr TGUID IID = "{CFEC5AD5-A0C1-4902-93B7-CBCD2F51D278}"_guid;
};

#define GRD_RESULTAT_MESSAGE_FIXE(T, Parent) \
  GRD_CLASSE(T, Parent)                      \
 public:                                     \
  using Parent::Parent;                      \
  std::string GetMessage() override;

// An item's failure counted in Echecs; a cancellation.
class TResultatBaseAnnulationTraitementAvecErreur : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseAnnulationTraitementAvecErreur, TResultatBase)
  bool EstAnnulation() override { return true; }
};

// An item's failure counted among the successes: a cancellation, not an
// error.
class TResultatBaseAnnulationTraitementSansErreur : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseAnnulationTraitementSansErreur, TResultatBase)
  bool EstAnnulation() override { return true; }
  bool EstErreur() override { return false; }
};

class TResultatBaseSuppressionTableauPartielle : public TResultatOperationTableau {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseSuppressionTableauPartielle, TResultatOperationTableau)
};

class TResultatBaseModificationTableauPartielle : public TResultatOperationTableau {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationTableauPartielle, TResultatOperationTableau)
};

class TResultatBaseCreationTableauPartielle : public TResultatOperationTableau {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseCreationTableauPartielle, TResultatOperationTableau)
};

class TResultatBaseDroitsInsuffisants : public TResultatBaseAnnulationTraitementAvecErreur,
                                        public virtual IResultatDroitsInsuffisants {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseDroitsInsuffisants, TResultatBaseAnnulationTraitementAvecErreur)
  GRD_INTERFACES(TResultatBaseAnnulationTraitementAvecErreur, IResultatDroitsInsuffisants)
};

class TResultatBaseSuppressionElementImpossible : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseSuppressionElementImpossible, TResultatBase)
};

class TResultatBaseModificationElementImpossible : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationElementImpossible, TResultatBase)
};

class TResultatBaseModificationElementParDefautImpossible : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseModificationElementParDefautImpossible, TResultatBase)
};

class TResultatBaseContexteIncorrect : public TResultat {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseContexteIncorrect, TResultat)
  bool EstErreur() override { return true; }
};

class TResultatBaseLoginDejaUtilise : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatBaseLoginDejaUtilise, TResultatBase)
};

// Not an error: the caller decides what a photo failure means.
class TResultatErreurFichierPhoto : public TResultat {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatErreurFichierPhoto, TResultat)
};

class TResultatCourrierModeleOriginalInexistant : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatCourrierModeleOriginalInexistant, TResultatBase)
};

class TResultatErreurFichierCourrier : public TResultatBase {
  GRD_RESULTAT_MESSAGE_FIXE(TResultatErreurFichierCourrier, TResultatBase)
};

#undef GRD_RESULTAT_MESSAGE_FIXE

// Registers the kinds above by name.
void InitialiserModuleResultatsMessageFixe();

}  // namespace grd
