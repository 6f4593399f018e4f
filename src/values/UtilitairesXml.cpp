#include "values/UtilitairesXml.h"

#include <filesystem>
#include <utility>

#include "framework/Traceur.h"
#include "platform/Format.h"
#include "values/Traduction.h"

namespace grd {

namespace {

constexpr std::string_view MessageInitialisation = "L'initialisation du document a échoué";

TErreurStatut* ErreurChargement(std::string_view Raison, Integer Ligne) {
  return Creer<TErreurStatut>(Format(TraduireCle("UtilitaireXMLErreurChargement"), {Raison, Ligne}),
                              StatutErreurChargementXml);
}

}  // namespace

TErreurStatut* TUtilitaireXML::ChargerDocument(const std::string& NomFichier, TDocumentXml& Document,
                                               TCustomTraceur* Traceur) {
  if (TErreurStatut* Statut = FichierExiste(NomFichier)) {
    Tracer(Statut->GetMessage(), Traceur);
    return Statut;
  }
  if (TErreurStatut* Statut = InitialiserDocument(Document)) {
    Tracer(MessageInitialisation, Traceur);
    return Statut;
  }
  try {
    Document = TDocumentXml::LireFichier(NomFichier);
    return nullptr;
  } catch (const EExceptionXml& e) {
    if (!e.Raison.empty()) {
      // The document itself is at fault: where and why, for the support.
      Tracer(Format("ErreurStatut ligne %d", {e.Ligne}), Traceur);
      Tracer(Format("Raison %s", {e.Raison}), Traceur);
      Tracer(Format("Code %d ", {e.Code}), Traceur);
      return ErreurChargement(e.Raison, e.Ligne);
    }
    TErreurStatut* Statut = ErreurChargement(e.Message, 0);
    Tracer(Statut->GetMessage(), Traceur);
    return Statut;
  } catch (const Exception& e) {
    // The file could not be read (rights, a folder, a read fault).
    TErreurStatut* Statut = ErreurChargement(e.Message, 0);
    Tracer(Statut->GetMessage(), Traceur);
    return Statut;
  }
}

TErreurStatut* TUtilitaireXML::InitialiserDocument(TDocumentXml& Document) {
  try {
    Document = TDocumentXml();
    return nullptr;
  } catch (const Exception&) {
    return Creer<TErreurStatut>(std::string(MessageInitialisation), StatutErreurInitialisationXml);
  }
}

void TUtilitaireXML::CreerDocument(TDocumentXml& Document, std::string_view NomRacine, TNoeudXml& Racine,
                                   std::string_view Encodage, std::string_view Version) {
  // The writer makes XML 1.0 documents only; a request it cannot honour is
  // refused here rather than written otherwise than asked.
  if (Version != "1.0") throw EExceptionXml(Format("Version XML non prise en charge : %s", {Version}));
  TDocumentXml Nouveau = TDocumentXml::Nouveau(NomRacine);
  // The encoding is chosen when the document is written; writing it once
  // now refuses an encoding the system cannot write.
  if (!Encodage.empty()) Nouveau.VersTexte(false, Encodage);
  Document = std::move(Nouveau);
  Racine = Document.Racine();
}

TErreurStatut* TUtilitaireXML::FichierExiste(const std::string& NomFichier) {
  std::error_code Erreur;
  if (std::filesystem::is_regular_file(NomFichier, Erreur)) return nullptr;
  return Creer<TErreurStatut>(Format(TraduireCle("UtilitaireXMLFichierIntrouvable"), {NomFichier}),
                              StatutErreurChargementXml);
}

void TUtilitaireXML::Tracer(std::string_view Texte, TCustomTraceur* Traceur) {
  if (Traceur) Traceur->EcrireLigne(Texte);
}

}  // namespace grd
