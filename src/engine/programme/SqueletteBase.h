// Skeleton of a single-file base: where each block of the file starts and
// how long it is, read without loading anything, and a copy of the file that
// leaves out the data blocks of chosen data items while keeping the header,
// the parameter block, the other data blocks and the whole journal byte for
// byte. A maintenance tool of the format: nothing else of the program uses it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/FormatFichierBase.h"

namespace grd {

class TBinaryFormatter;

// Kinds of block of a skeleton.
inline constexpr Integer GenreSqueletteParametres = 0;
inline constexpr Integer GenreSqueletteDonnee = 1;
inline constexpr Integer GenreSqueletteCommandes = 2;

struct TElementSquelette {
  Int64 Position = 0;  // where the block starts in the file (at its tag)
  Int64 Longueur = 0;  // bytes of the whole block: tag, head, length field and body
  std::string Nom;     // "PARAMETRES", the data item's stored name, or "COMMANDES"
  Integer Genre = 0;
};

class TSqueletteNetFichier {
 public:
  std::array<Byte, TailleEnteteFichierBase> Entete{};  // the header as read
  bool AvecNombreTables = false;
  Integer NombreTables = 0;  // the table count read after the header

  Integer NombreElements() const { return static_cast<Integer>(Elements.size()); }
  Integer NombreElementsDonnees() const;
  void AjouterElement(TElementSquelette Element) { Elements.push_back(std::move(Element)); }
  // 0-based, in file order.
  const TElementSquelette& Element(Integer Position) const { return Elements.at(static_cast<std::size_t>(Position)); }
  TElementSquelette& Element(Integer Position) { return Elements.at(static_cast<std::size_t>(Position)); }

 private:
  std::vector<TElementSquelette> Elements;
};

// Walks the formatter's stream from offset 0 and answers its skeleton; the
// stream's position is put back. Structural faults raise
// EExceptionLectureStream with the texts of a normal read.
std::unique_ptr<TSqueletteNetFichier> SqueletteFichierBase(TNetDatabaseFormatter& Source);

// Writes into Cible's stream, at its position, a copy of Source's file
// without the data blocks whose stored name is in Noms (exact comparison);
// the table count written is the number of data blocks kept. Write failures
// raise EExceptionEcritureFichier (Cible may then hold a partial copy).
void CopierSansDonnees(TNetDatabaseFormatter& Source, const TSqueletteNetFichier& Squelette, TBinaryFormatter& Cible,
                       const std::vector<std::string>& Noms);

}  // namespace grd
