#include "messaging/ConvertisseurRichTextMhtml.h"

#include "messaging/ObjetMime.h"

namespace grd {

void TConvertisseurWPRichTextMhtml::Convertir(IEditeurTexteRiche& Editeur, TObjetMime& Mime, bool EnLigne_) {
  Editeur.PreparerEcritureHtml();
  FMime = &Mime;
  EnLigne = EnLigne_;
  struct TFin {
    TObjetMime*& M;
    ~TFin() { M = nullptr; }
  } Fin{FMime};
  const std::string Html = Editeur.EcrireHtml([this](std::string_view Png) { return SurObjetImage(Png); });
  Mime.Partie(0)->Corps += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n" + HtmlAscii(Html);
}

std::string TConvertisseurWPRichTextMhtml::SurObjetImage(std::string_view Png) {
  if (!FMime) return {};
  const std::string Identifiant = "Image" + std::to_string(FMime->NombreParties());
  TObjetMime* Partie = FMime->AjouterPartie("image/png", "base64");
  if (EnLigne) Partie->Entetes.push_back("Content-Disposition: inline");
  Partie->Entetes.push_back("Content-ID: <" + Identifiant + ">");
  Partie->Corps = TObjetMime::EncoderFluxBase64(Png);
  return "cid:" + Identifiant;
}

}  // namespace grd
