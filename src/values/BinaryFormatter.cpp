#include "values/BinaryFormatter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Encodage.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TBinaryFormatter)
GRD_DEFINIR_CLASSE(TBinaryFormatterWithSize)

namespace {

constexpr const char* MessageLecture = "Erreur de lecture du flux";
constexpr const char* MessageEcriture = "Erreur d'écriture dans le flux";
constexpr Int64 TailleCopie = 65536;
// The largest content whose size and result (4 + size) fit in an Integer.
constexpr Int64 TailleMaximale = std::numeric_limits<Integer>::max() - 4;
// The byte-order mark that makes UTF-8 bytes go through the decoder.
constexpr std::string_view MarqueUtf8Binaire = "\xEF\xBB\xBF";

template <class U>
void VersOctetsLE(U Valeur, std::uint8_t* Octets) {
  using N = std::make_unsigned_t<U>;
  auto v = static_cast<N>(Valeur);
  for (std::size_t i = 0; i < sizeof(U); ++i) Octets[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

template <class U>
U DepuisOctetsLE(const std::uint8_t* Octets) {
  using N = std::make_unsigned_t<U>;
  N v = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<N>(v | (static_cast<N>(Octets[i]) << (8 * i)));
  return static_cast<U>(v);
}

// Moves Nombre bytes from Source's position to Destination's, in bounded
// chunks; answers the bytes moved (fewer when either side falls short).
Int64 Copier(TStream& Source, TStream& Destination, Int64 Nombre) {
  std::string Tampon(static_cast<std::size_t>(std::min(Nombre, TailleCopie)), '\0');
  Int64 Copies = 0;
  while (Copies < Nombre) {
    Int64 Voulu = std::min(Nombre - Copies, TailleCopie);
    Int64 Lus = Source.Read(Tampon.data(), Voulu);
    if (Lus <= 0) break;
    Int64 Ecrits = 0;
    while (Ecrits < Lus) {
      Int64 n = Destination.Write(Tampon.data() + Ecrits, Lus - Ecrits);
      if (n <= 0) return Copies + Ecrits;
      Ecrits += n;
    }
    Copies += Lus;
  }
  return Copies;
}

// The bounds of a set's element range, and its size in bytes.
struct TBornesEnsemble {
  Int64 Minimum = 0;
  Int64 Maximum = 0;
  Integer Taille = 0;
};

bool BornesEnsemble(const TInfoType& Type, TBornesEnsemble& Bornes) {
  const TInfoType& Element = Type.TypeElement ? *Type.TypeElement : Type;
  Bornes.Minimum = Element.Minimum;
  Bornes.Maximum = Element.Maximum;
  // A set holds at most the elements 0 to 255.
  if (Bornes.Minimum < 0 || Bornes.Maximum > 255 || Bornes.Minimum > Bornes.Maximum) return false;
  Bornes.Taille = static_cast<Integer>(Bornes.Maximum / 8 - Bornes.Minimum / 8 + 1);
  return true;
}

// True when a bit below the minimum (first byte) or above the maximum (last
// byte) is set.
bool BitsHorsBornes(const std::uint8_t* Octets, const TBornesEnsemble& Bornes) {
  auto Bas = static_cast<std::uint8_t>((1u << (Bornes.Minimum % 8)) - 1u);
  auto Haut = static_cast<std::uint8_t>(~((2u << (Bornes.Maximum % 8)) - 1u));
  return (Octets[0] & Bas) != 0 || (Octets[Bornes.Taille - 1] & Haut) != 0;
}

bool OrdinalSigne(TOrdType Type) { return Type == otSByte || Type == otSWord || Type == otSLong; }

}  // namespace

// ---- 80-bit extended precision

void DoubleVersExtended80(double Valeur, std::uint8_t Octets[10]) {
  const auto Bits = std::bit_cast<std::uint64_t>(Valeur);
  const auto Signe = static_cast<std::uint16_t>((Bits >> 63) << 15);
  const auto Exposant = static_cast<int>((Bits >> 52) & 0x7FF);
  const std::uint64_t Mantisse = Bits & ((std::uint64_t{1} << 52) - 1);
  std::uint16_t Exposant80 = 0;
  std::uint64_t Significande = 0;
  if (Exposant == 0x7FF) {  // infinities and NaNs
    Exposant80 = 0x7FFF;
    Significande = (std::uint64_t{1} << 63) | (Mantisse << 11);
  } else if (Exposant == 0) {
    if (Mantisse != 0) {  // a subnormal double is a normal extended
      const int Haut = 63 - std::countl_zero(Mantisse);
      Exposant80 = static_cast<std::uint16_t>(Haut - 1074 + 16383);
      Significande = Mantisse << (63 - Haut);
    }
  } else {
    Exposant80 = static_cast<std::uint16_t>(Exposant - 1023 + 16383);
    Significande = (std::uint64_t{1} << 63) | (Mantisse << 11);
  }
  VersOctetsLE(Significande, Octets);
  VersOctetsLE(static_cast<std::uint16_t>(Signe | Exposant80), Octets + 8);
}

double Extended80VersDouble(const std::uint8_t Octets[10]) {
  std::uint64_t Significande = DepuisOctetsLE<std::uint64_t>(Octets);
  const auto ExposantSigne = DepuisOctetsLE<std::uint16_t>(Octets + 8);
  const std::uint64_t Signe = static_cast<std::uint64_t>(ExposantSigne >> 15) << 63;
  const int Exposant = ExposantSigne & 0x7FFF;
  const std::uint64_t Infini = std::uint64_t{0x7FF} << 52;
  if (Exposant == 0x7FFF) {
    const std::uint64_t Fraction = Significande & ~(std::uint64_t{1} << 63);
    if (Fraction == 0) return std::bit_cast<double>(Signe | Infini);
    // A NaN keeps the top of its payload and is made quiet.
    const std::uint64_t Charge = (Fraction >> 11) | (std::uint64_t{1} << 51);
    return std::bit_cast<double>(Signe | Infini | Charge);
  }
  if (Significande == 0) return std::bit_cast<double>(Signe);
  // Normalise: top bit at 63; X is the unbiased exponent of that bit.
  const int Haut = 63 - std::countl_zero(Significande);
  Significande <<= (63 - Haut);
  const int X = (Exposant == 0 ? 1 : Exposant) - 16383 - 63 + Haut;
  if (X > 1023) return std::bit_cast<double>(Signe | Infini);
  if (X >= -1022) {
    std::uint64_t Mantisse = Significande >> 11;  // 53 bits, integer bit included
    const std::uint64_t Reste = Significande & 0x7FF;
    if (Reste > 0x400 || (Reste == 0x400 && (Mantisse & 1))) ++Mantisse;
    // Adding the mantissa with its integer bit carries a rounding overflow
    // into the exponent (and up to the infinity).
    return std::bit_cast<double>(Signe | ((static_cast<std::uint64_t>(X + 1022) << 52) + Mantisse));
  }
  // Subnormal result: the value in units of 2^-1074.
  const int Decalage = -1011 - X;  // > 11
  if (Decalage > 64) return std::bit_cast<double>(Signe);
  std::uint64_t Mantisse = 0;
  bool Arrondir = false;
  if (Decalage == 64) {
    Arrondir = Significande > (std::uint64_t{1} << 63);
  } else {
    Mantisse = Significande >> Decalage;
    const std::uint64_t Reste = Significande & ((std::uint64_t{1} << Decalage) - 1);
    const std::uint64_t Moitie = std::uint64_t{1} << (Decalage - 1);
    Arrondir = Reste > Moitie || (Reste == Moitie && (Mantisse & 1));
  }
  if (Arrondir) ++Mantisse;  // 2^52 is the smallest normal, as it should be
  return std::bit_cast<double>(Signe | Mantisse);
}

// ---- TBinaryFormatter: transfers

Integer TBinaryFormatter::EchecEcriture() {
  if (Strict) throw EWriteError(MessageEcriture);
  return -1;
}

Integer TBinaryFormatter::EchecLecture() {
  if (Strict) throw EReadError(MessageLecture);
  return -1;
}

Integer TBinaryFormatter::EcrireBrut(const void* Buffer, Integer Taille) {
  if (Taille < 0) return EchecEcriture();
  TStream* Courant = Flux();
  if (TMemoryStream* Memoire = TMemoryStream::Simple(*Courant);
      Memoire && Memoire->AjouterEnFin(Buffer, static_cast<std::size_t>(Taille)))
    return Taille;
  const auto* p = static_cast<const char*>(Buffer);
  Int64 Ecrits = 0;
  while (Ecrits < Taille) {
    Int64 n = Courant->Write(p + Ecrits, Taille - Ecrits);
    if (n <= 0) return EchecEcriture();
    Ecrits += n;
  }
  return Taille;
}

Integer TBinaryFormatter::LireBrut(void* Buffer, Integer Taille) {
  if (Taille < 0) return EchecLecture();
  TStream* Courant = Flux();
  if (TMemoryStream* Memoire = TMemoryStream::Simple(*Courant);
      Memoire && Memoire->LireDirect(Buffer, static_cast<std::size_t>(Taille)))
    return Taille;
  auto* p = static_cast<char*>(Buffer);
  Int64 Lus = 0;
  while (Lus < Taille) {
    Int64 n = Courant->Read(p + Lus, Taille - Lus);
    if (n <= 0) return EchecLecture();
    Lus += n;
  }
  return Taille;
}

Integer TBinaryFormatter::EcrireBuffer(const void* Buffer, Integer Taille) {
  if (TMemoryStream* Memoire = TMemoryStream::Simple(*Flux());
      Memoire && Taille >= 0 && Memoire->AjouterEnFin(Buffer, static_cast<std::size_t>(Taille)))
    return Taille;
  return EcrireBrut(Buffer, Taille);
}

Integer TBinaryFormatter::LireBuffer(void* Buffer, Integer Taille) {
  if (TMemoryStream* Memoire = TMemoryStream::Simple(*Flux());
      Memoire && Taille >= 0 && Memoire->LireDirect(Buffer, static_cast<std::size_t>(Taille)))
    return Taille;
  return LireBrut(Buffer, Taille);
}

Integer TBinaryFormatter::EcrireFlux(TStream& Source) {
  const Int64 TailleSource = Source.GetSize();
  // A size that an Int32 cannot carry would be written wrong.
  if (TailleSource > TailleMaximale) return EchecEcriture();
  const auto Taille = static_cast<Integer>(TailleSource);
  std::uint8_t Octets[4];
  VersOctetsLE(Taille, Octets);
  if (EcrireBrut(Octets, 4) < 0) return -1;
  if (Taille <= 0) return 4;
  // The whole content, whatever the source's position.
  Source.SetPosition(0);
  if (Copier(Source, *Flux(), Taille) < Taille) return EchecEcriture();
  return 4 + Taille;
}

Integer TBinaryFormatter::LireFlux(TStream& Destination) {
  std::uint8_t Octets[4];
  if (LireBrut(Octets, 4) < 0) return -1;
  const auto Taille = DepuisOctetsLE<Integer>(Octets);
  if (Taille <= 0) return 4;
  // A size beyond what the stream still holds is damage (or a hostile
  // peer): refused before anything is allocated, strict or not.
  if (Taille > TailleMaximale || Taille > Flux()->Restant()) throw EReadError(MessageLecture);
  if (Copier(*Flux(), Destination, Taille) < Taille) return EchecLecture();
  return 4 + Taille;
}

// ---- TBinaryFormatter: values

template <class U>
Integer TBinaryFormatter::EcrireFixe(U Valeur) {
  std::uint8_t Octets[sizeof(U)];
  VersOctetsLE(Valeur, Octets);
  return EcrireBuffer(Octets, sizeof(U));
}

template <class U>
Integer TBinaryFormatter::LireFixe(U& Valeur) {
  std::uint8_t Octets[sizeof(U)];
  Integer Resultat = LireBuffer(Octets, sizeof(U));
  if (Resultat >= 0) Valeur = DepuisOctetsLE<U>(Octets);
  return Resultat;
}

Integer TBinaryFormatter::EcrireBoolean(bool Valeur) { return EcrireFixe<std::uint8_t>(Valeur ? 1 : 0); }

Integer TBinaryFormatter::LireBoolean(bool& Valeur) {
  // Any byte other than 0 is true; it is never copied into the bool as is.
  std::uint8_t Octet = 0;
  Integer Resultat = LireFixe(Octet);
  if (Resultat >= 0) Valeur = Octet != 0;
  return Resultat;
}

Integer TBinaryFormatter::EcrireChar(char16_t Valeur) { return EcrireFixe(static_cast<std::uint16_t>(Valeur)); }

Integer TBinaryFormatter::LireChar(char16_t& Valeur) {
  std::uint16_t v = 0;
  Integer Resultat = LireFixe(v);
  if (Resultat >= 0) Valeur = static_cast<char16_t>(v);
  return Resultat;
}

Integer TBinaryFormatter::EcrireShortInt(ShortInt Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireShortInt(ShortInt& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireSmallInt(SmallInt Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireSmallInt(SmallInt& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireInteger(Integer Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireInteger(Integer& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireInt64(Int64 Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireInt64(Int64& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireByte(Byte Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireByte(Byte& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireWord(Word Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireWord(Word& Valeur) { return LireFixe(Valeur); }
Integer TBinaryFormatter::EcrireCardinal(Cardinal Valeur) { return EcrireFixe(Valeur); }
Integer TBinaryFormatter::LireCardinal(Cardinal& Valeur) { return LireFixe(Valeur); }

Integer TBinaryFormatter::EcrireDouble(double Valeur) { return EcrireFixe(std::bit_cast<std::uint64_t>(Valeur)); }

Integer TBinaryFormatter::LireDouble(double& Valeur) {
  std::uint64_t Bits = 0;
  Integer Resultat = LireFixe(Bits);
  if (Resultat >= 0) Valeur = std::bit_cast<double>(Bits);
  return Resultat;
}

Integer TBinaryFormatter::EcrireExtended(double Valeur) {
  std::uint8_t Octets[10];
  DoubleVersExtended80(Valeur, Octets);
  return EcrireBuffer(Octets, 10);
}

Integer TBinaryFormatter::LireExtended(double& Valeur) {
  std::uint8_t Octets[10];
  Integer Resultat = LireBuffer(Octets, 10);
  if (Resultat >= 0) Valeur = Extended80VersDouble(Octets);
  return Resultat;
}

Integer TBinaryFormatter::EcrireDateTime(TDateTime Valeur) { return EcrireDouble(Valeur); }

Integer TBinaryFormatter::LireDateTime(TDateTime& Valeur) { return LireDouble(Valeur); }

// A string is what EcrireFlux / LireFlux make of its encoded bytes, written
// and read straight, without an intermediate stream; UTF-8 text (the text in
// memory) is written as it is.
Integer TBinaryFormatter::EcrireString(std::string_view Valeur) {
  std::string Converti;
  std::string_view Octets = Valeur;
  if (Encodage != TEncodage::Utf8) {
    Converti = EncoderTexte(Valeur, Encodage, false);
    Octets = Converti;
  }
  if (Octets.size() > static_cast<std::size_t>(TailleMaximale)) return EchecEcriture();
  const auto Taille = static_cast<Integer>(Octets.size());
  std::uint8_t Entete[4];
  VersOctetsLE(Taille, Entete);
  // Each part straight into a plain memory stream when it can take it,
  // through EcrireBrut otherwise.
  TMemoryStream* Memoire = TMemoryStream::Simple(*Flux());
  if (!(Memoire && Memoire->AjouterEnFin(Entete, 4)) && EcrireBrut(Entete, 4) < 0) return -1;
  if (Taille <= 0) return 4;
  if (!(Memoire && Memoire->AjouterEnFin(Octets.data(), Octets.size())) && EcrireBrut(Octets.data(), Taille) < 0)
    return -1;
  return 4 + Taille;
}

Integer TBinaryFormatter::LireString(std::string& Valeur) {
  TStream* Courant = Flux();
  TMemoryStream* Memoire = TMemoryStream::Simple(*Courant);
  std::uint8_t Entete[4];
  if (!(Memoire && Memoire->LireDirect(Entete, 4)) && LireBrut(Entete, 4) < 0) return -1;
  const auto Taille = DepuisOctetsLE<Integer>(Entete);
  if (Taille <= 0) {
    Valeur = DecoderTexte({}, Encodage);
    return 4;
  }
  if (Memoire) {
    // From a plain memory stream the bytes are decoded where they lie, and
    // UTF-8 is copied into Valeur's own room.
    if (Taille > TailleMaximale || Taille > Memoire->RestantDirect()) throw EReadError(MessageLecture);
    const char* Debut = Memoire->Consommer(static_cast<std::size_t>(Taille));
    if (!Debut) return EchecLecture();
    const std::string_view Octets(Debut, static_cast<std::size_t>(Taille));
    if (Encodage == TEncodage::Utf8 && !Octets.starts_with(MarqueUtf8Binaire) && EstUtf8Valide(Octets))
      Valeur.assign(Octets);
    else
      Valeur = DecoderTexte(Octets, Encodage);
    return 4 + Taille;
  }
  // A size beyond what the stream still holds is damage (or a hostile
  // peer): refused before anything is allocated, strict or not.
  if (Taille > TailleMaximale || Taille > Courant->Restant()) throw EReadError(MessageLecture);
  std::string Octets(static_cast<std::size_t>(Taille), '\0');
  if (LireBrut(Octets.data(), Taille) < 0) return -1;
  // Well-formed UTF-8 read as UTF-8 is the text itself: no second copy.
  if (Encodage == TEncodage::Utf8 && !Octets.starts_with(MarqueUtf8Binaire) && EstUtf8Valide(Octets))
    Valeur.swap(Octets);
  else
    Valeur = DecoderTexte(Octets, Encodage);
  return 4 + Taille;
}

Integer TBinaryFormatter::EcrireGUID(const TGUID& Valeur) {
  std::uint8_t Octets[16];
  Valeur.VersOctets(Octets);
  return EcrireBuffer(Octets, 16);
}

Integer TBinaryFormatter::LireGUID(TGUID& Valeur) {
  std::uint8_t Octets[16];
  Integer Resultat = LireBuffer(Octets, 16);
  if (Resultat >= 0) Valeur = TGUID::DepuisOctets(Octets);
  return Resultat;
}

// ---- TBinaryFormatter: typed values

Integer TBinaryFormatter::EcrireValeurTypee(const void* Valeur, const TInfoType& Type) {
  switch (Type.Kind) {
    case tkEnumeration: {
      const Int64 Ordinal = LireOrdinal(Valeur, Type.TypeOrdinal);
      if (Strict && (Ordinal < Type.Minimum || Ordinal > Type.Maximum)) throw ERangeError(MessageEcriture);
      return EcrireCardinal(static_cast<Cardinal>(Ordinal));
    }
    case tkSet: {
      TBornesEnsemble Bornes;
      if (!BornesEnsemble(Type, Bornes)) ErreurEcritureType(Type);
      const auto* Octets = static_cast<const std::uint8_t*>(Valeur);
      if (Strict && BitsHorsBornes(Octets, Bornes)) throw ERangeError(MessageEcriture);
      return EcrireBuffer(Octets, Bornes.Taille);
    }
    case tkDynArray: {
      if (!Type.TypeElement)
        throw Exception(grd::Format("Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution",
                                    {Type.Nom}));
      if (!Type.Tableau) ErreurEcritureType(Type);
      // The element accessor is shared with reading; nothing is changed here.
      void* Tableau = const_cast<void*>(Valeur);
      const Integer Nombre = Type.Tableau->Longueur(Tableau);
      Integer Total = EcrireInteger(Nombre);
      for (Integer i = 0; i < Nombre; ++i)
        CumulerTaille(Total, EcrireValeurTypee(Type.Tableau->Element(Tableau, i), *Type.TypeElement));
      return Total;
    }
    default:
      return TCustomFormatter::EcrireValeurTypee(Valeur, Type);
  }
}

Integer TBinaryFormatter::LireValeurTypee(void* Valeur, const TInfoType& Type) {
  switch (Type.Kind) {
    case tkEnumeration: {
      Cardinal Lu = 0;
      Integer Resultat = LireCardinal(Lu);
      if (Resultat < 0) return Resultat;
      const Int64 Ordinal = OrdinalSigne(Type.TypeOrdinal) ? static_cast<Int64>(static_cast<Integer>(Lu))
                                                           : static_cast<Int64>(Lu);
      // Out of range is never stored, strict or not.
      if (Ordinal < Type.Minimum || Ordinal > Type.Maximum) throw ERangeError(MessageLecture);
      EcrireOrdinal(Valeur, Type.TypeOrdinal, Ordinal);
      return Resultat;
    }
    case tkSet: {
      TBornesEnsemble Bornes;
      if (!BornesEnsemble(Type, Bornes)) ErreurLectureType(Type);
      std::uint8_t Octets[32];
      Integer Resultat = LireBuffer(Octets, Bornes.Taille);
      if (Resultat < 0) return Resultat;
      if (BitsHorsBornes(Octets, Bornes)) throw ERangeError(MessageLecture);
      std::memcpy(Valeur, Octets, static_cast<std::size_t>(Bornes.Taille));
      return Resultat;
    }
    case tkDynArray: {
      if (!Type.TypeElement)
        throw Exception(grd::Format("Les éléments d'un tableau de type %s n'ont pas d'informations de type à l'exécution",
                                    {Type.Nom}));
      if (!Type.Tableau) ErreurLectureType(Type);
      Integer Nombre = 0;
      Integer Total = LireInteger(Nombre);
      if (Total < 0) return Total;
      // Every element takes at least one byte: a larger count is damage,
      // refused before the array is sized.
      if (Nombre < 0 || Nombre > Flux()->Restant()) throw EReadError(MessageLecture);
      Type.Tableau->DefinirLongueur(Valeur, Nombre);
      for (Integer i = 0; i < Nombre; ++i)
        CumulerTaille(Total, LireValeurTypee(Type.Tableau->Element(Valeur, i), *Type.TypeElement));
      return Total;
    }
    default:
      return TCustomFormatter::LireValeurTypee(Valeur, Type);
  }
}

// ---- TBinaryFormatter: blocks

Integer TBinaryFormatter::DebutEcritureBloc(std::string_view /*Nom*/) { return 0; }
Integer TBinaryFormatter::DebutLectureBloc(std::string_view /*Nom*/) { return 0; }
Integer TBinaryFormatter::FinEcritureBloc() { return 0; }
Integer TBinaryFormatter::FinLectureBloc() { return 0; }

// ---- TBinaryFormatterWithSize

TStream* TBinaryFormatterWithSize::Flux() {
  if (Profondeur > 0) return Blocs[static_cast<std::size_t>(Profondeur - 1)].get();
  return TBinaryFormatter::Flux();
}

TMemoryStream& TBinaryFormatterWithSize::BlocCourant() {
  const auto Niveau = static_cast<std::size_t>(Profondeur);
  if (Niveau < Blocs.size()) {
    Blocs[Niveau]->Clear();
  } else {
    Blocs.emplace_back(Creer<TMemoryStream>());
  }
  return *Blocs[Niveau];
}

Integer TBinaryFormatterWithSize::DebutEcritureBloc(std::string_view /*Nom*/) {
  BlocCourant();
  ++Profondeur;
  return 0;
}

Integer TBinaryFormatterWithSize::FinEcritureBloc() {
  if (Profondeur <= 0) return -1;
  --Profondeur;
  return EcrireFlux(*Blocs[static_cast<std::size_t>(Profondeur)]);
}

Integer TBinaryFormatterWithSize::DebutLectureBloc(std::string_view /*Nom*/) {
  TMemoryStream& Bloc = BlocCourant();
  Integer Resultat = LireFlux(Bloc);
  Bloc.SetPosition(0);
  if (Resultat != -1) ++Profondeur;
  return Resultat;
}

Integer TBinaryFormatterWithSize::FinLectureBloc() {
  if (Profondeur <= 0) return -1;
  --Profondeur;
  return 0;
}

Integer TBinaryFormatterWithSize::EcrireBuffer(const void* Buffer, Integer Taille) {
  if (Taille < 0) return EchecEcriture();
  std::uint8_t Octets[4];
  VersOctetsLE(Taille, Octets);
  // A fixed-width value goes into a plain memory stream with its length in
  // one copy.
  if (TMemoryStream* Memoire = TMemoryStream::Simple(*Flux()); Memoire && Taille <= 16) {
    std::uint8_t Tout[20];
    std::memcpy(Tout, Octets, 4);
    std::memcpy(Tout + 4, Buffer, static_cast<std::size_t>(Taille));
    if (Memoire->AjouterEnFin(Tout, static_cast<std::size_t>(4 + Taille))) return 4 + Taille;
  }
  Integer Total = EcrireBrut(Octets, 4);
  if (Total < 0) return -1;
  return CumulerTaille(Total, EcrireBrut(Buffer, Taille));
}

Integer TBinaryFormatterWithSize::LireBuffer(void* Buffer, Integer Taille) {
  TMemoryStream* Memoire = TMemoryStream::Simple(*Flux());
  std::uint8_t Octets[4];
  Integer Total = 4;
  if (!(Memoire && Memoire->LireDirect(Octets, 4))) {
    Total = LireBrut(Octets, 4);
    if (Total < 0) return -1;
  }
  const auto Stockee = DepuisOctetsLE<Integer>(Octets);
  if (Stockee == Taille) {
    if (Memoire && Taille >= 0 && Memoire->LireDirect(Buffer, static_cast<std::size_t>(Taille))) return 4 + Taille;
    return CumulerTaille(Total, LireBrut(Buffer, Taille));
  }
  if (Strict) throw EReadError(MessageLecture);
  // Another size: the record changed between versions. Skip what is stored
  // so that the next value is read from the right place; a length beyond
  // the end means nothing after it can be trusted.
  TStream* Courant = Flux();
  if (Stockee < 0 || Stockee > Courant->Restant())
    Courant->Seek(0, TOrigine::Fin);
  else
    Courant->Seek(Stockee, TOrigine::Courant);
  return -1;
}

}  // namespace grd
