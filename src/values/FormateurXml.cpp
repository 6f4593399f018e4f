#include "values/FormateurXml.h"

#include "platform/Chaines.h"
#include "values/DocumentXml.h"

namespace grd {

GRD_DEFINIR_CLASSE(TFormateurXml)

namespace {

constexpr const char* PrefixeXml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// "&" first, so that the entities put in for "<" and ">" stay as they are.
std::string Echapper(std::string_view Texte) {
  std::string Resultat;
  Resultat.reserve(Texte.size());
  for (char c : Texte) {
    switch (c) {
      case '&':
        Resultat += "&amp;";
        break;
      case '<':
        Resultat += "&lt;";
        break;
      case '>':
        Resultat += "&gt;";
        break;
      default:
        Resultat += c;
    }
  }
  return Resultat;
}

}  // namespace

TFormateurXml::TFormateurXml(bool EstStrict, TStream* LeFlux, bool Possede)
    : TCustomFormateurTexte(TEncodage::Utf8, EstStrict, LeFlux, Possede, PrefixeXml) {}

TFormateurXml::~TFormateurXml() = default;

// ---- Writing

Integer TFormateurXml::DebutEcritureBloc(std::string_view Nom) {
  std::string Balise = "<";
  Balise += Nom;
  Balise += '>';
  Integer Resultat = EcrireJeton(Balise);
  BalisesOuvertes.emplace_back(Nom);
  return Resultat;
}

Integer TFormateurXml::FinEcritureBloc() {
  if (BalisesOuvertes.empty()) throw Exception("Des balises XML ouvrantes et fermantes ne concordent pas.");
  std::string Balise = "</";
  Balise += BalisesOuvertes.back();
  Balise += '>';
  BalisesOuvertes.pop_back();
  return EcrireJeton(Balise);
}

Integer TFormateurXml::EcrireString(std::string_view Valeur) { return EcrireJeton(Echapper(Valeur)); }

// A character is text too: "<" or "&" left as they are would make the
// document unreadable.
Integer TFormateurXml::EcrireChar(char16_t Valeur) {
  return EcrireJeton(Echapper(DepuisUtf16(std::u16string_view(&Valeur, 1))));
}

// ---- Reading

void TFormateurXml::PreparerLecture() {
  if (Analyse) return;
  Analyse = true;
  TStream* Courant = Flux();
  // The document is the whole stream when reading starts at its beginning
  // (as it always does); otherwise what follows the position.
  const std::string Octets = Courant->LireTout();
  TDocumentXml Document;
  try {
    Document = TDocumentXml::Analyser(Octets);
  } catch (const EExceptionXml&) {
    throw Exception("XML mal formé");
  }
  for (const TNoeudXml& Noeud : Document.Selectionner("//*|//text()")) {
    TNoeud Lu;
    switch (Noeud.Type()) {
      case TTypeNoeudXml::Element:
        Lu.EstElement = true;
        Lu.Texte = Noeud.Nom();
        break;
      case TTypeNoeudXml::Texte:
      case TTypeNoeudXml::CData:
        Lu.Texte = Noeud.Texte();
        break;
      default:
        continue;
    }
    Noeuds.push_back(std::move(Lu));
  }
  RangNoeud = 0;
}

Integer TFormateurXml::DebutLectureBloc(std::string_view Nom) {
  PreparerLecture();
  if (RangNoeud >= Noeuds.size() || !Noeuds[RangNoeud].EstElement || Noeuds[RangNoeud].Texte != Nom)
    throw Exception("Type de noeud inattendu");
  ++RangNoeud;
  return 0;
}

Integer TFormateurXml::FinLectureBloc() { return 0; }

Integer TFormateurXml::LireJeton(std::string& Texte) {
  PreparerLecture();
  Texte.clear();
  if (RangNoeud >= Noeuds.size() || Noeuds[RangNoeud].EstElement) return 0;
  Texte = std::move(Noeuds[RangNoeud].Texte);
  ++RangNoeud;
  return static_cast<Integer>(Texte.size());
}

}  // namespace grd
