// Small helpers shared by the tables of the base: the callbacks of table
// walks, the date of the current student list, and the byte maps that turn
// the word-aligned teacher-authorisation records of versions before 11.0 into
// the packed layout of today.
#pragma once

#include <span>

#include "platform/Types.h"

namespace grd {

// Callbacks of the table walks, which stop as soon as a callback answers true.
// ParcoursArreter stops at the first element (does any element exist?).
bool ParcoursArreter(const void* Element, void* Donnee);
// ParcoursCompter adds one to the Integer that Donnee points to and goes on.
bool ParcoursCompter(const void* Element, void* Donnee);

// The date that the student-list screens are showing; 0 until they set it.
TDateTime DateListeCourante();
void DefinirDateListeCourante(TDateTime Date);

// ---- Older teacher-authorisation records ------------------------------------
// Bytes the older layout lacks are set to zero.

void CopierOctets3(std::span<const Byte, 3> Source, std::span<Byte, 3> Cible);
void CopierOctets7(std::span<const Byte, 7> Source, std::span<Byte, 7> Cible);
void CopierOctets8(std::span<const Byte, 8> Source, std::span<Byte, 8> Cible);
// A little-endian 32-bit value.
Cardinal LireMot32(std::span<const Byte, 4> Source);
// 16 -> 19 bytes; the flag word at 11 says whether source byte 12 was set.
void ConvertirSousBlocAutorisationA(std::span<const Byte, 16> Source, std::span<Byte, 19> Cible);
// 8 -> 7 bytes: the padding byte before the word goes.
void ConvertirSousBlocAutorisationB(std::span<const Byte, 8> Source, std::span<Byte, 7> Cible);
// 77 -> 85 bytes.
void ConvertirBlocAutorisation(std::span<const Byte, 77> Source, std::span<Byte, 85> Cible);
// 15 bytes (8 then 7), unchanged.
void ConvertirBlocAutorisationCourt(std::span<const Byte, 15> Source, std::span<Byte, 15> Cible);

}  // namespace grd
