// Loading and creating the small XML documents of the system (DOM), with
// the status errors the importers report. Loading never raises for a bad
// file: it answers a status error, and traces the details when given a
// tracer.
#pragma once

#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "values/DocumentXml.h"
#include "values/ErreurStatut.h"

namespace grd {

class TCustomTraceur;

// The status of the errors of loading (to the journal and the screen) and
// of preparing a document (to the journal).
inline constexpr Byte StatutErreurChargementXml = 132;
inline constexpr Byte StatutErreurInitialisationXml = 68;

class TUtilitaireXML : public TClasseNonInstanciable {
 public:
  // Loads the file into Document (which is emptied first). Null on success;
  // otherwise a temporary status error, status 132 (68 when the document
  // could not be prepared), whose text is:
  //  - a missing file: the key "UtilitaireXMLFichierIntrouvable" with the
  //    file name, also traced;
  //  - a document that cannot be read (not well-formed, refused): the key
  //    "UtilitaireXMLErreurChargement" with the reason and the line; the
  //    lines "ErreurStatut ligne %d", "Raison %s" and "Code %d " are traced;
  //  - any other fault of the system: that key with its message and 0, also
  //    traced.
  static TErreurStatut* ChargerDocument(const std::string& NomFichier, TDocumentXml& Document,
                                        TCustomTraceur* Traceur = nullptr);
  // Prepares a document before loading: empties it (every load reads with
  // the same safe options: no DTD, no external entity, no network, blank
  // text between elements dropped). Null on success; a failure gives a
  // status error "L'initialisation du document a échoué", status 68.
  static TErreurStatut* InitialiserDocument(TDocumentXml& Document);
  // An empty document whose root element is NomRacine, returned in Racine.
  // The document is an XML 1.0 one and its encoding is the one it is written
  // in (VersTexte, Enregistrer): a Version other than "1.0" or an encoding
  // the system cannot write raises EExceptionXml.
  static void CreerDocument(TDocumentXml& Document, std::string_view NomRacine, TNoeudXml& Racine,
                            std::string_view Encodage = "UTF-8", std::string_view Version = "1.0");
  // Null when the file exists; otherwise a temporary status error, status
  // 132, with the key "UtilitaireXMLFichierIntrouvable" and the file name.
  static TErreurStatut* FichierExiste(const std::string& NomFichier);
  // Writes the line when a tracer is given.
  static void Tracer(std::string_view Texte, TCustomTraceur* Traceur);
};

}  // namespace grd
