// The XML formatter: objects written as nested XML elements in UTF-8, each
// value a text token (see FormateurTexte.h), and read back through an XML
// parser.
//
// Writing goes through the token writer with no separator nor line break:
// the stream starts with the UTF-8 byte-order mark and the declaration
// <?xml version="1.0" encoding="UTF-8"?>, then <A>12</A> and so on. Strings
// and characters are escaped ("&", then "<" and ">"; quotes stay); other
// tokens never hold those characters. Callers put each value in an element of its own, so that each
// becomes one text node.
//
// Reading parses the whole stream once, at the first reading operation (when
// the stream is at its start), without network access, entity substitution
// or DTD loading, and walks every element and text node in document order:
// a block opening must meet the element it names; a value takes the text
// node that comes next, or an empty text when an element comes next.
// Closing tags are not checked on reading.
//
// Failures: "Des balises XML ouvrantes et fermantes ne concordent pas." for
// an unbalanced FinEcritureBloc, "XML mal formé" for a stream that does not
// parse, "Type de noeud inattendu" when the element expected is not next;
// values that do not convert raise the text formatter's conversion errors.
//
// Threads: a formatter and its stream belong to one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "values/FormateurTexte.h"

namespace grd {

class TFormateurXml : public TCustomFormateurTexte {
  GRD_CLASSE(TFormateurXml, TCustomFormateurTexte)
 public:
  // UTF-8; the prefix is the byte-order mark and the declaration.
  TFormateurXml(bool Strict, TStream* Flux, bool PossedeFlux);
  ~TFormateurXml() override;

  // "<Nom>", and Nom becomes the innermost open element.
  Integer DebutEcritureBloc(std::string_view Nom) override;
  // "</Nom>" of the innermost open element.
  Integer FinEcritureBloc() override;
  // The next node must be the element Nom; it is passed over. 0.
  Integer DebutLectureBloc(std::string_view Nom) override;
  // Nothing: 0.
  Integer FinLectureBloc() override;

  // The text escaped, as one token.
  Integer EcrireString(std::string_view Valeur) override;
  // The character escaped like a string.
  Integer EcrireChar(char16_t Valeur) override;

  // The text of the next node when it is a text node (entities decoded),
  // which is passed over; otherwise an empty text and nothing passed over.
  // Answers the length in bytes of the text delivered (0 when none), so
  // that enumerations read back by name.
  Integer LireJeton(std::string& Texte) override;

  // The element names still open for writing, the innermost last.
  const std::vector<std::string>& GetBalisesOuvertes() const { return BalisesOuvertes; }

 private:
  // One node of the document read: an element and its name, or a text node
  // and its text.
  struct TNoeud {
    bool EstElement = false;
    std::string Texte;
  };
  // Parses the stream on the first reading operation.
  void PreparerLecture();

  std::vector<std::string> BalisesOuvertes;
  std::vector<TNoeud> Noeuds;
  std::size_t RangNoeud = 0;
  bool Analyse = false;
};

}  // namespace grd
