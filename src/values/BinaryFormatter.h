// The binary formatter: the encoding of everything that travels between
// client and server and of the binary files. Fixed-width little-endian values
// with no tags, strings as an Int32 byte count and their bytes in the
// formatter's encoding (no byte-order mark), streams as an Int32 size and
// their bytes, objects framed by name (see Formateur.h).
//
// TBinaryFormatterWithSize prefixes every buffer (so every fixed-width value)
// with its Int32 length, and writes blocks as nested size-prefixed streams,
// so that a reader can skip a record whose size is not the one it expects:
// a non-strict reader meeting another length skips the stored bytes and
// answers -1, keeping its defaults.
//
// Failures: a strict formatter raises EWriteError "Erreur d'écriture dans le
// flux" / EReadError "Erreur de lecture du flux" on every short transfer; a
// non-strict one answers -1, and every composite operation containing a
// failed part answers -1 too (CumulerTaille). Whatever the strictness, a
// count or length read from the stream that exceeds the bytes left raises
// EReadError before anything is allocated, and an enumeration or set value
// read outside its type's range raises ERangeError.
//
// Threads: a formatter and its stream belong to one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/Formateur.h"
#include "platform/Flux.h"

namespace grd {

struct IBinaryFormatter : virtual IFormatter {
  static constexpr TGUID IID = "{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}"_guid;
  virtual Integer EcrireBuffer(const void* Buffer, Integer Taille) = 0;
  virtual Integer LireBuffer(void* Buffer, Integer Taille) = 0;
  // Int32 size, then the whole of Source from its beginning, whatever its
  // position.
  virtual Integer EcrireFlux(TStream& Source) = 0;
  // Int32 size, then that many bytes appended at Destination's position.
  virtual Integer LireFlux(TStream& Destination) = 0;
};

// Adds the result of one part to the result of a composite value: -1 is
// absorbing, so once a part has failed the whole result is -1. Answers the
// new total.
inline Integer CumulerTaille(Integer& Total, Integer Taille) {
  if (Total < 0 || Taille < 0)
    Total = -1;
  else
    Total += Taille;
  return Total;
}

// The 80-bit extended-precision form (64-bit significand with its explicit
// integer bit, 15-bit biased exponent, sign; little-endian) of a double,
// exactly, and back to the nearest double (ties to even; too large gives an
// infinity, too small a subnormal or zero).
void DoubleVersExtended80(double Valeur, std::uint8_t Octets[10]);
double Extended80VersDouble(const std::uint8_t Octets[10]);

class TBinaryFormatter : public TCustomFormatter, public virtual IBinaryFormatter {
  GRD_CLASSE(TBinaryFormatter, TCustomFormatter)
  GRD_INTERFACES(TCustomFormatter, IBinaryFormatter)
 public:
  using TCustomFormatter::TCustomFormatter;

  Integer EcrireBoolean(bool Valeur) override;
  Integer LireBoolean(bool& Valeur) override;
  Integer EcrireChar(char16_t Valeur) override;
  Integer LireChar(char16_t& Valeur) override;
  Integer EcrireShortInt(ShortInt Valeur) override;
  Integer LireShortInt(ShortInt& Valeur) override;
  Integer EcrireSmallInt(SmallInt Valeur) override;
  Integer LireSmallInt(SmallInt& Valeur) override;
  Integer EcrireInteger(Integer Valeur) override;
  Integer LireInteger(Integer& Valeur) override;
  Integer EcrireInt64(Int64 Valeur) override;
  Integer LireInt64(Int64& Valeur) override;
  Integer EcrireByte(Byte Valeur) override;
  Integer LireByte(Byte& Valeur) override;
  Integer EcrireWord(Word Valeur) override;
  Integer LireWord(Word& Valeur) override;
  Integer EcrireCardinal(Cardinal Valeur) override;
  Integer LireCardinal(Cardinal& Valeur) override;
  Integer EcrireDouble(double Valeur) override;
  Integer LireDouble(double& Valeur) override;
  Integer EcrireExtended(double Valeur) override;
  Integer LireExtended(double& Valeur) override;
  Integer EcrireDateTime(TDateTime Valeur) override;
  Integer LireDateTime(TDateTime& Valeur) override;
  Integer EcrireString(std::string_view Valeur) override;
  Integer LireString(std::string& Valeur) override;
  Integer EcrireGUID(const TGUID& Valeur) override;
  Integer LireGUID(TGUID& Valeur) override;

  // Adds enumerations (the ordinal as a Cardinal, range-checked), sets (raw
  // bytes, stray bits refused) and dynamic arrays (Integer count, then the
  // elements) to the kinds of TCustomFormatter. A set is held in memory as
  // its (Max div 8) - (Min div 8) + 1 bytes, the first holding the elements
  // from (Min div 8) * 8, bit i of a byte for its i-th element.
  Integer EcrireValeurTypee(const void* Valeur, const TInfoType& Type) override;
  Integer LireValeurTypee(void* Valeur, const TInfoType& Type) override;

  // Blocks are not marked in this formatter: 0, nothing written or read.
  Integer DebutEcritureBloc(std::string_view Nom) override;
  Integer DebutLectureBloc(std::string_view Nom) override;
  Integer FinEcritureBloc() override;
  Integer FinLectureBloc() override;

  // The bytes as they are, to or from the current stream. The formatter
  // copies to and from a plain memory stream (TMemoryStream itself, not a
  // descendant) directly, for every value: these, Read and Write are then
  // called only when that cannot be done (position not at the end, bytes
  // missing), and their own failures are what is reported.
  virtual Integer EcrireBrut(const void* Buffer, Integer Taille);
  virtual Integer LireBrut(void* Buffer, Integer Taille);
  // Here: EcrireBrut / LireBrut.
  Integer EcrireBuffer(const void* Buffer, Integer Taille) override;
  Integer LireBuffer(void* Buffer, Integer Taille) override;
  Integer EcrireFlux(TStream& Source) override;
  Integer LireFlux(TStream& Destination) override;

 protected:
  // A fixed-width value, little-endian, through EcrireBuffer / LireBuffer;
  // on failure the variable is left as it was.
  template <class U>
  Integer EcrireFixe(U Valeur);
  template <class U>
  Integer LireFixe(U& Valeur);
  // A short transfer: raises when strict, -1 otherwise.
  Integer EchecEcriture();
  Integer EchecLecture();
};

class TBinaryFormatterWithSize : public TBinaryFormatter {
  GRD_CLASSE(TBinaryFormatterWithSize, TBinaryFormatter)
 public:
  using TBinaryFormatter::TBinaryFormatter;

  // The memory stream of the innermost open block, or the formatter's
  // stream when none is open.
  TStream* Flux() override;
  Integer TaillePrefixe() override { return 4; }

  // The block is built whole in its level's memory stream; the name is not
  // written. Closing it writes its size then its content into the enclosing
  // stream. Closing with no open block answers -1.
  Integer DebutEcritureBloc(std::string_view Nom) override;
  Integer FinEcritureBloc() override;
  // Reads the block's size and content into its level's memory stream, which
  // becomes the current stream; what is not read of it is left behind when
  // it is closed.
  Integer DebutLectureBloc(std::string_view Nom) override;
  Integer FinLectureBloc() override;

  // Int32 length, then the bytes.
  Integer EcrireBuffer(const void* Buffer, Integer Taille) override;
  // A stored length other than Taille raises when strict; otherwise the
  // stored bytes are skipped and the answer is -1, Buffer unchanged.
  Integer LireBuffer(void* Buffer, Integer Taille) override;

  Integer GetProfondeur() const { return Profondeur; }

 private:
  // The emptied stream of level Profondeur, created when first needed.
  TMemoryStream& BlocCourant();

  std::vector<Possede<TMemoryStream>> Blocs;
  Integer Profondeur = 0;
};

}  // namespace grd
