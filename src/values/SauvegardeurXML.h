// A property tree as child elements of an XML node, one element per name in
// the level's order, the tag being the value's kind:
//   <Integer nom="a" val="5"/>      Integer, Cardinal, Int64 (decimal)
//   <Extended nom="x" val="1.5"/>   Extended, TDateTime (15 digits, ".")
//   <Boolean nom="b" val="-1"/>     "-1" true, "0" false
//   <String nom="s">text</String>
//   <Set nom="e">64 hex digits</Set>, <Blob nom="d">hex digits</Blob>
//   <Proprietes nom="p">...</Proprietes>
// "nom" is set before "val", and "val" only when not empty. Tags compare
// exactly (case counts); blank text between elements is ignored.
#pragma once

#include "values/DocumentXml.h"
#include "values/Sauvegardeur.h"

namespace grd {

class EExceptionSauvegardeurXML : public EExceptionSauvegardeur {
  GRD_EXCEPTION(EExceptionSauvegardeurXML, EExceptionSauvegardeur)
};

class TSauvegardeurXML : public TSauvegardeur {
  GRD_CLASSE(TSauvegardeurXML, TSauvegardeur)
 public:
  explicit TSauvegardeurXML(TNoeudXml Noeud) : FNoeud(Noeud) {}
  // An unknown tag raises EExceptionSauvegardeurXML "Tag de type inconnu :
  // %s" (the entries read before stay); a missing or malformed "val" raises
  // EConvertError. Always answers 0.
  Integer Lire(TProprietes* Proprietes) override;
  void Ecrire(const TProprietes* Proprietes) override;

 private:
  TNoeudXml FNoeud;
};

// A temporary saver on the node, Lire or Ecrire, freed.
Integer LireProprietesXML(TProprietes* Proprietes, TNoeudXml Noeud);
void EcrireProprietesXML(const TProprietes* Proprietes, TNoeudXml Noeud);

}  // namespace grd
