#include "engine/parametres/CarteIdentite.h"

#include <algorithm>

#include "engine/NetBase.h"
#include "engine/TablesEntite.h"
#include "platform/Objet.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "values/DocumentXml.h"
#include "values/FormateurXml.h"

namespace grd {

namespace {
namespace carte_identite_detail {

constexpr std::string_view NomRacine = "CARTEIDENTITE";
constexpr std::string_view NomDate = "DATECONSTRUCTION";

}  // namespace carte_identite_detail
}  // namespace

const std::array<std::string_view, NombreCompteursCarteIdentite>& TGrdCarteIdentite::NomsElements() {
  static const std::array<std::string_view, NombreCompteursCarteIdentite> Noms = {
      "NBDEVOIRS", "NBABSENCES",    "NBNOTES",    "NBAPPREC",   "NBPROF",     "NBCLASSE",
      "NBELEVE",   "NBDOCJOINT",    "NBMATIERE",  "NBGROUPE",   "NBANCIENELEVE", "NBSANCTION",
      "NBRETARD",  "NBSUIVI",       "NBPUNITION", "NBCAHIERTEXTE"};
  return Noms;
}

void TGrdCarteIdentite::EcrireElements(IFormatter& F) const {
  F.DebutEcritureBloc(carte_identite_detail::NomRacine);
  for (std::size_t i = 0; i < Compteurs.size(); ++i) {
    F.DebutEcritureBloc(NomsElements()[i]);
    F.EcrireCardinal(Compteurs[i]);
    F.FinEcritureBloc();
  }
  F.DebutEcritureBloc(carte_identite_detail::NomDate);
  F.EcrireDateTime(DateConstruction);
  F.FinEcritureBloc();
  F.FinEcritureBloc();
}

void TGrdCarteIdentite::LireElements(IFormatter& F) {
  F.DebutLectureBloc(carte_identite_detail::NomRacine);
  for (std::size_t i = 0; i < Compteurs.size(); ++i) {
    F.DebutLectureBloc(NomsElements()[i]);
    F.LireCardinal(Compteurs[i]);
    F.FinLectureBloc();
  }
  F.DebutLectureBloc(carte_identite_detail::NomDate);
  F.LireDateTime(DateConstruction);
  F.FinLectureBloc();
  F.FinLectureBloc();
}

void RemplirCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, TNetBase& Base) {
  auto* Source = dynamic_cast<IBaseCarteIdentite*>(&Base);
  const Integer Anciens = Source ? Source->NombreAnciensEleves() : 0;
  const auto Valeurs = CompteursCarteIdentiteBase(static_cast<IPortBase*>(&Base), Anciens, 0);
  for (std::size_t i = 0; i < NombreCompteursCarteIdentite; ++i)
    Carte.Compteurs[i] = static_cast<Cardinal>(std::max<Integer>(Valeurs[i], 0));
  Carte.DateConstruction = Source ? Source->DateConstructionBase() : 0;
}

std::string TexteCarteIdentite(const TGrdCarteIdentite& Carte) {
  auto* Flux = new TMemoryStream();
  IPtr<IFormatter> F(static_cast<IFormatter*>(Creer<TFormateurXml>(true, Flux, true)));
  Carte.EcrireElements(*F);
  std::string Texte(static_cast<std::size_t>(Flux->GetSize()), '\0');
  Flux->SetPosition(0);
  Flux->Read(Texte.data(), Flux->GetSize());
  return Texte;
}

void EcrireCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, TNetBase& Base, TEncodage Encodage, std::string& Texte) {
  RemplirCarteIdentiteBase(Carte, Base);
  Texte = TexteCarteIdentite(Carte);
  if (Encodage != TEncodage::Utf8) {
    std::size_t Longueur = 0;
    TEncodage Lu = TEncodage::Utf8;
    std::string_view Corps = Texte;
    if (DetecterBOM(Corps, Lu, Longueur)) Corps.remove_prefix(Longueur);
    Texte = EncoderTexte(Corps, Encodage);
  }
}

Cardinal ValeurNoeud(std::string_view Nom, const TDocumentXml& Document) {
  const auto Noeuds = Document.Selectionner("/" + std::string(carte_identite_detail::NomRacine) + "/" + std::string(Nom));
  if (Noeuds.empty()) return 0;
  const std::string Texte = Noeuds.front().Texte();
  Int64 Valeur = 0;
  if (!TryStrToInt64(Texte, Valeur) || Valeur < 0 || Valeur > 0xFFFFFFFFLL)
    throw EConvertError("'" + Texte + "' n'est pas une valeur entière correcte");
  return static_cast<Cardinal>(Valeur);
}

void RemplirDepuisXML(TGrdCarteIdentite& Carte, const TDocumentXml& Document) {
  for (std::size_t i = 0; i < NombreCompteursCarteIdentite; ++i)
    Carte.Compteurs[i] = ValeurNoeud(TGrdCarteIdentite::NomsElements()[i], Document);
  Carte.DateConstruction = 0;
}

std::string LireCarteXML(TGrdCarteIdentite& Carte, std::string_view Texte) {
  if (Texte.empty()) return {};
  try {
    TDocumentXml Document;
    try {
      Document = TDocumentXml::Analyser(Texte);
    } catch (const Exception&) {
      throw EConvertError("Erreur Lecture Carte identite XML");
    }
    if (!Document.Racine() || Document.Racine().Nom() != carte_identite_detail::NomRacine)
      throw EConvertError("Noeud racine invalide");
    RemplirDepuisXML(Carte, Document);
  } catch (const Exception& E) {
    // The card stays as filled so far: it only describes the base.
    return E.Message;
  }
  return {};
}

}  // namespace grd
