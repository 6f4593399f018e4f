// Turns the rich-text editor's document into the HTML body of a MIME object,
// each picture becoming a "cid:" part of it.
//
// The editor itself belongs to the user interface: it is reached through
// IEditeurTexteRiche, which writes its document as HTML and calls back for
// each picture it meets (with the picture drawn at its own size, as PNG);
// the answer is the source name the HTML must use for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace grd {

class TObjetMime;

class IEditeurTexteRiche {
 public:
  using TSurImage = std::function<std::string(std::string_view Png)>;
  virtual ~IEditeurTexteRiche() = default;
  // Switches on the automatic detection of links and the acceptance of
  // files, as the HTML writing needs.
  virtual void PreparerEcritureHtml() = 0;
  // The document as HTML text; SurImage is called for each picture, and the
  // picture's source becomes its answer (its link text cleared).
  virtual std::string EcrireHtml(const TSurImage& SurImage) = 0;
};

class TConvertisseurWPRichTextMhtml {
 public:
  // Appends the document, as US-ASCII HTML after a DOCTYPE line, to the
  // body of the object's first part; its pictures become further parts of
  // the object ("Content-Disposition: inline" when EnLigne).
  void Convertir(IEditeurTexteRiche& Editeur, TObjetMime& Mime, bool EnLigne);
  // One picture: "Image" + the object's part count (the HTML part counts),
  // a part image/png in base64 with its Content-ID; answers "cid:" + that
  // identifier. Nothing (empty answer) outside a conversion.
  std::string SurObjetImage(std::string_view Png);

 private:
  TObjetMime* FMime = nullptr;
  bool EnLigne = false;
};

}  // namespace grd
