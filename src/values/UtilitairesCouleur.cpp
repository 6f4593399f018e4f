#include "values/UtilitairesCouleur.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "values/Bitmap.h"
#include "values/HooksTraduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TKVCouleurActive)

const TInfoType InfoTypeTColor{.Kind = tkInteger, .Nom = "TColor", .TypeOrdinal = otSLong,
                               .Minimum = -2147483647 - 1, .Maximum = 2147483647};

namespace {

Integer Arrondi(double X) { return static_cast<Integer>(std::nearbyint(X)); }

Byte Composante(double X) { return static_cast<Byte>(std::clamp(Arrondi(X * 255), 0, 255)); }

Integer Rouge(TColor C) { return C & 0xFF; }
Integer Vert(TColor C) { return (C >> 8) & 0xFF; }
Integer Bleu(TColor C) { return (C >> 16) & 0xFF; }

struct TDefinitionJeu {
  const TChaineRessource& Nom;
  std::array<TColor, 7> Couleurs;
};

const TDefinitionJeu Definitions[NombreJeuxCouleurs] = {
    {KVConstantes_RS_KVConstantesCouleurGris,
     {0xF2F2F2, 0xD9D9D9, 0xCCCCCC, 0xB3B3B3, 0x999999, 0x737373, 0x4D4D4D}},
    {KVConstantes_RS_KVConstantesCouleurArdoise,
     {0xFFF0F1, 0xE5CFD1, 0xD6C3C5, 0xBBABAD, 0xA49395, 0x826B6D, 0x604F51}},
    {KVConstantes_RS_KVConstantesCouleurTomette,
     {0xF2F4FF, 0xCED3F2, 0xB8BDE5, 0x8D96D9, 0x606BBF, 0x364199, 0x1D2773}},
    {KVConstantes_RS_KVConstantesCouleurOlive,
     {0xE5FFFE, 0xC2F2F1, 0x8DD9D6, 0x66CCC9, 0x3EB3AF, 0x1C8C89, 0x0A6663}},
    {KVConstantes_RS_KVConstantesCouleurCaramel,
     {0xF2F9FF, 0xCCE7FF, 0x8CC6FF, 0x66B2FF, 0x3D97F2, 0x1369BF, 0x004C99}},
    {KVConstantes_RS_KVConstantesCouleurIris,
     {0xFFF4F2, 0xFADDD9, 0xF2BDB6, 0xF29D91, 0xCC7B70, 0xB35447, 0x8C362A}},
    {KVConstantes_RS_KVConstantesCouleurMenthe,
     {0xF5FFF2, 0xD5F2CE, 0xC1E5B8, 0xA5D998, 0x7ABF69, 0x50993D, 0x327322}},
    {KVConstantes_RS_KVConstantesCouleurGivre,
     {0xFFFCF2, 0xF2EACE, 0xE5DAAC, 0xD9C782, 0xBFAA56, 0x99842E, 0x736017}},
    {KVConstantes_RS_KVConstantesCouleurViolette,
     {0xFFF2FA, 0xF9D8EC, 0xE5B8D4, 0xE5A1CB, 0xCC70A9, 0xA64280, 0x80265D}},
    {KVConstantes_RS_KVConstantesCouleurChocolat,
     {0xF2F8FF, 0xCEDFF2, 0xA1BDE5, 0x7FA4D7, 0x5682BF, 0x2E5B99, 0x173D73}},
    {KVConstantes_RS_KVConstantesCouleurNoisette,
     {0xE5F7FF, 0xC3DBE5, 0x8FBACC, 0x71AEC8, 0x4B8AA6, 0x1C617E, 0x014664}},
    {KVConstantes_RS_KVConstantesCouleurAmande,
     {0xF2FFFB, 0xCFE5DF, 0xAAD1C6, 0x8CCCB8, 0x63A692, 0x367D68, 0x11644B}},
    {KVConstantes_RS_KVConstantesCouleurBonbon,
     {0xF9F2FF, 0xE0CEF2, 0xD7B2FB, 0xC893FB, 0xAB63F1, 0x852CDE, 0x6600CC}},
    {KVConstantes_RS_KVConstantesCouleurMauve,
     {0xFFF2FF, 0xEFCDEF, 0xDFA1DE, 0xD683D5, 0xBF60BE, 0xA41FA1, 0x870285}},
    {KVConstantes_RS_KVConstantesCouleurBleuet,
     {0xFFF6F2, 0xFCD5C6, 0xFCB89E, 0xFEA380, 0xFB7743, 0xFC4B05, 0x993B00}},
    {KVConstantes_RS_KVConstantesCouleurMandarine,
     {0xEDF5FF, 0xC8DEFC, 0xA1C7FB, 0x80B6FE, 0x4392FD, 0x0266EE, 0x0044CC}},
    {KVConstantes_RS_KVConstantesCouleurPrairie,
     {0xE5FFE5, 0xC8EFC8, 0x8CD88C, 0x6DD06D, 0x36A836, 0x177317, 0x015901}},
    {KVConstantes_RS_KVConstantesCouleurFraise,
     {0xF2F2FF, 0xDADAF2, 0xAAAAF2, 0x9999FA, 0x5555E7, 0x2525CC, 0x080899}},
    {KVConstantes_RS_KVConstantesCouleurChamois,
     {0xEEFBFA, 0xD7EEED, 0xB2D7D6, 0x99CAC8, 0x7CB5B3, 0x619896, 0x517E7C}},
    {KVConstantes_RS_KVConstantesCouleurBanquise,
     {0xFFF7E5, 0xE2D4B6, 0xE3CFA3, 0xE2C17A, 0xE3B44F, 0xB18525, 0xB07902}},
    {KVConstantes_RS_KVConstantesCouleurAzur,
     {0xFFF2E6, 0xF3D8C2, 0xE6C1A1, 0xE6A873, 0xD4853F, 0xD37320, 0xD46300}},
};

std::array<TJeuxCouleurs, NombreJeuxCouleurs>& Jeux() {
  static auto* J = [] {
    auto* R = new std::array<TJeuxCouleurs, NombreJeuxCouleurs>;
    for (Integer i = 0; i < NombreJeuxCouleurs; ++i) {
      (*R)[i].Couleurs = Definitions[i].Couleurs;
      (*R)[i].Nom = std::string(Definitions[i].Nom.Texte);
    }
    return R;
  }();
  return *J;
}

}  // namespace

TColor TUtilitairesCouleur::InverserRougeBleu(TColor Couleur) {
  return static_cast<TColor>((Rouge(Couleur) << 16) | (Couleur & 0xFF00) | Bleu(Couleur));
}

void TUtilitairesCouleur::CouleurVersTSV(TColor Couleur, Integer& Teinte, Integer& Saturation, Integer& Valeur) {
  const double r = Rouge(Couleur) / 255.0, g = Vert(Couleur) / 255.0, b = Bleu(Couleur) / 255.0;
  const double Max = std::max({r, g, b});
  const double Min = std::min({r, g, b});
  const double Delta = Max - Min;
  double h = 0, s = 0;
  if (Delta != 0) {
    s = Delta / Max;
    const double dr = ((Max - r) / 6 + Delta / 2) / Delta;
    const double dg = ((Max - g) / 6 + Delta / 2) / Delta;
    const double db = ((Max - b) / 6 + Delta / 2) / Delta;
    if (r == Max)
      h = db - dg;
    else if (g == Max)
      h = 1.0 / 3 + dr - db;
    else
      h = 2.0 / 3 + dg - dr;
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
  }
  Teinte = Arrondi(h * 360);
  Saturation = Arrondi(s * 100);
  Valeur = Arrondi(Max * 100);
}

TColor TUtilitairesCouleur::TSVVersCouleur(Integer Teinte, Integer Saturation, Integer Valeur) {
  const double s = Saturation / 100.0, v = Valeur / 100.0;
  double r = v, g = v, b = v;
  if (s != 0) {
    // Hues go round: 360 is red, as 0 is (and -120 is 240).
    double h = std::fmod(Teinte / 360.0 * 6, 6.0);
    if (h < 0) h += 6;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i)) {
      case 0: r = v, g = t, b = p; break;
      case 1: r = q, g = v, b = p; break;
      case 2: r = p, g = v, b = t; break;
      case 3: r = p, g = q, b = v; break;
      case 4: r = t, g = p, b = v; break;
      default: r = v, g = p, b = q; break;
    }
  }
  return RVB(Composante(r), Composante(g), Composante(b));
}

bool TUtilitairesCouleur::EstGris(TColor Couleur) {
  return Rouge(Couleur) == Vert(Couleur) && Vert(Couleur) == Bleu(Couleur);
}

bool TUtilitairesCouleur::CouleursEgales(TColor A, TColor B) { return (A & 0xFFFFFF) == (B & 0xFFFFFF); }

TColor TUtilitairesCouleur::CouleurDominante(const TBitmap& Bitmap) {
  std::unordered_map<TColor, Integer> Nombres;
  TColor Dominante = 0;
  Integer Maximum = 0;
  for (Integer y = 0; y < Bitmap.GetHeight(); ++y)
    for (Integer x = 0; x < Bitmap.GetWidth(); ++x) {
      const TColor Couleur = InverserRougeBleu(static_cast<TColor>(Bitmap.Pixel(x, y)));
      const Integer n = ++Nombres[Couleur];
      if (n > Maximum) {
        Maximum = n;
        Dominante = Couleur;
      }
    }
  return Dominante;
}

std::span<const TJeuxCouleurs> JeuxCouleurs() { return Jeux(); }

void TKVCouleurActive::SetCouleurActive(TColor Valeur) {
  CouleurActive = Valeur;
  if (Controle) Controle->Invalidate();
}

void TKVCouleurActive::SetCouleurInactive(TColor Valeur) {
  CouleurInactive = Valeur;
  if (Controle) Controle->Invalidate();
}

void InitialiserModuleUtilitairesCouleur() {
  auto& J = Jeux();
  for (Integer i = 0; i < NombreJeuxCouleurs; ++i) J[i].Nom = ChargerChaineRessource(Definitions[i].Nom);
}

}  // namespace grd
