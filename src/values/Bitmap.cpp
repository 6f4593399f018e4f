#include "values/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace grd {

GRD_DEFINIR_CLASSE(EInvalidGraphic)
GRD_DEFINIR_CLASSE(TBitmap)

namespace {

constexpr Int64 PixelsMaximum = Int64{1} << 28;  // keeps an image's size within an Int32
constexpr Integer TailleEnteteFichier = 14;
constexpr Integer TailleEnteteInfo = 40;

[[noreturn]] void LeverImageInvalide() { throw EInvalidGraphic("Image bitmap non valide"); }

void Ecrire16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Ecrire32(std::string& s, std::uint32_t v) {
  Ecrire16(s, v & 0xFFFF);
  Ecrire16(s, v >> 16);
}
std::uint32_t Lire32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
unsigned Lire16(const unsigned char* p) { return unsigned{p[0]} | unsigned{p[1]} << 8; }

// Reads exactly Nombre bytes; a truncated image is not a valid one.
void LireExactement(TStream& Flux, void* Tampon, Int64 Nombre) {
  if (Flux.Read(Tampon, Nombre) != Nombre) LeverImageInvalide();
}

bool DimensionsValides(Int64 Largeur, Int64 Hauteur) {
  return Largeur >= 0 && Hauteur >= 0 && Largeur <= TBitmap::DimensionMaximale &&
         Hauteur <= TBitmap::DimensionMaximale && Largeur * Hauteur <= PixelsMaximum;
}

}  // namespace

void TBitmap::SetSize(Integer L, Integer H) {
  L = std::max(L, 0);
  H = std::max(H, 0);
  if (!DimensionsValides(L, H)) LeverImageInvalide();
  std::vector<std::uint32_t> Nouveaux(static_cast<std::size_t>(L) * static_cast<std::size_t>(H), 0);
  for (Integer y = 0; y < std::min(H, Hauteur); ++y)
    for (Integer x = 0; x < std::min(L, Largeur); ++x)
      Nouveaux[static_cast<std::size_t>(y) * static_cast<std::size_t>(L) + static_cast<std::size_t>(x)] =
          Pixel(x, y);
  Pixels = std::move(Nouveaux);
  Largeur = L;
  Hauteur = H;
}

std::uint32_t TBitmap::Pixel(Integer X, Integer Y) const {
  if (X < 0 || Y < 0 || X >= Largeur || Y >= Hauteur) return 0;
  return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Largeur) + static_cast<std::size_t>(X)];
}

void TBitmap::SetPixel(Integer X, Integer Y, std::uint32_t Couleur) {
  if (X < 0 || Y < 0 || X >= Largeur || Y >= Hauteur) return;
  Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Largeur) + static_cast<std::size_t>(X)] = Couleur;
}

void TBitmap::SaveToStream(TStream& Flux) const {
  if (Empty()) return;
  const std::uint32_t TailleImage = static_cast<std::uint32_t>(Largeur) * static_cast<std::uint32_t>(Hauteur) * 4;
  const std::uint32_t Debut = TailleEnteteFichier + TailleEnteteInfo;
  std::string s;
  s.reserve(Debut + TailleImage);
  s += "BM";
  Ecrire32(s, Debut + TailleImage);
  Ecrire32(s, 0);  // two reserved words
  Ecrire32(s, Debut);
  Ecrire32(s, TailleEnteteInfo);
  Ecrire32(s, static_cast<std::uint32_t>(Largeur));
  Ecrire32(s, static_cast<std::uint32_t>(Hauteur));  // positive: bottom row first
  Ecrire16(s, 1);                                    // planes
  Ecrire16(s, 32);                                   // bits per pixel
  Ecrire32(s, 0);                                    // uncompressed
  Ecrire32(s, TailleImage);
  Ecrire32(s, 0);  // horizontal resolution
  Ecrire32(s, 0);  // vertical resolution
  Ecrire32(s, 0);  // colours used
  Ecrire32(s, 0);  // important colours
  for (Integer y = Hauteur - 1; y >= 0; --y)
    for (Integer x = 0; x < Largeur; ++x) Ecrire32(s, Pixel(x, y));  // B, G, R, A in memory order
  Flux.WriteBuffer(s.data(), static_cast<Int64>(s.size()));
}

void TBitmap::LoadFromStream(TStream& Flux) {
  const Int64 Origine = Flux.GetPosition();
  unsigned char Fichier[TailleEnteteFichier];
  LireExactement(Flux, Fichier, TailleEnteteFichier);
  if (Fichier[0] != 'B' || Fichier[1] != 'M') LeverImageInvalide();
  const std::uint32_t DebutPixels = Lire32(Fichier + 10);
  unsigned char Info[TailleEnteteInfo];
  LireExactement(Flux, Info, TailleEnteteInfo);
  const std::uint32_t TailleInfo = Lire32(Info);
  const Int64 L = static_cast<std::int32_t>(Lire32(Info + 4));
  const Int64 HauteurLue = static_cast<std::int32_t>(Lire32(Info + 8));
  const unsigned Plans = Lire16(Info + 12), Bits = Lire16(Info + 14);
  const std::uint32_t Compression = Lire32(Info + 16);
  const bool HautEnBas = HauteurLue < 0;
  const Int64 H = HautEnBas ? -HauteurLue : HauteurLue;
  if (TailleInfo < TailleEnteteInfo || Plans != 1 || (Bits != 24 && Bits != 32) || Compression != 0 || L <= 0 ||
      H <= 0 || !DimensionsValides(L, H) || DebutPixels < TailleEnteteFichier + TailleInfo)
    LeverImageInvalide();
  const Int64 Octets = Bits / 8;
  const Int64 Ligne = (L * Bits + 31) / 32 * 4;
  Flux.SetPosition(Origine + DebutPixels);
  // Nothing is allocated for more than the stream holds.
  if (Flux.GetPosition() != Origine + DebutPixels || Flux.Restant() < Ligne * H) LeverImageInvalide();
  std::vector<std::uint32_t> Nouveaux(static_cast<std::size_t>(L * H));
  std::string Tampon(static_cast<std::size_t>(Ligne), '\0');
  for (Int64 r = 0; r < H; ++r) {
    LireExactement(Flux, Tampon.data(), Ligne);
    const Int64 y = HautEnBas ? r : H - 1 - r;
    const auto* p = reinterpret_cast<const unsigned char*>(Tampon.data());
    for (Int64 x = 0; x < L; ++x, p += Octets)
      Nouveaux[static_cast<std::size_t>(y * L + x)] =
          Bits == 32 ? Lire32(p) : (0xFF000000u | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]);
  }
  Pixels = std::move(Nouveaux);
  Largeur = static_cast<Integer>(L);
  Hauteur = static_cast<Integer>(H);
}

void EcrireBitmap(TBinaryFormatter& Formateur, const TBitmap* Bitmap) {
  TMemoryStream Flux;
  if (Bitmap)
    Bitmap->SaveToStream(Flux);
  else
    TBitmap().SaveToStream(Flux);
  const auto Taille = static_cast<std::uint32_t>(Flux.GetSize());
  std::string s;
  Ecrire32(s, Taille);
  Formateur.EcrireBuffer(s.data(), 4);
  if (Taille != 0) Formateur.EcrireBuffer(Flux.Octets().data(), static_cast<Integer>(Taille));
}

void LireBitmap(TBinaryFormatter& Formateur, TBitmap& Bitmap) {
  unsigned char s[4] = {};
  if (Formateur.LireBuffer(s, 4) < 0) return;
  const auto Taille = static_cast<std::int32_t>(Lire32(s));
  if (Taille == 0) return;
  std::string Octets;
  try {
    TStream* Source = Formateur.Flux();
    if (Taille < 0 || !Source || Taille > Source->Restant()) throw EReadError("Erreur de lecture du flux");
    Octets.assign(static_cast<std::size_t>(Taille), '\0');
    if (Formateur.LireBuffer(Octets.data(), Taille) < 0) throw EReadError("Erreur de lecture du flux");
  } catch (const EReadError&) {
    return;
  }
  TMemoryStream Image(std::move(Octets));
  Bitmap.LoadFromStream(Image);
}

}  // namespace grd
