// Streams of bytes (Delphi's TStream family). Positions and sizes are 64-bit.
// Read and Write move at most Nombre bytes and answer how many moved;
// ReadBuffer and WriteBuffer move exactly Nombre bytes or raise EReadError
// "Erreur de lecture du flux" / EWriteError "Erreur d'écriture dans le flux".
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/Exceptions.h"
#include "platform/Objet.h"

namespace grd {

enum class TOrigine { Debut, Courant, Fin };  // soFromBeginning, soFromCurrent, soFromEnd

class TStream : public TObject {
  GRD_CLASSE(TStream, TObject)
 public:
  virtual Int64 Read(void* Tampon, Int64 Nombre) = 0;
  virtual Int64 Write(const void* Tampon, Int64 Nombre) = 0;
  virtual Int64 Seek(Int64 Decalage, TOrigine Origine) = 0;
  virtual Int64 GetSize();
  virtual void SetSize(Int64 Taille) = 0;

  Int64 GetPosition() { return Seek(0, TOrigine::Courant); }
  void SetPosition(Int64 Position) { Seek(Position, TOrigine::Debut); }
  // Bytes left between the position and the end.
  Int64 Restant() { return GetSize() - GetPosition(); }

  void ReadBuffer(void* Tampon, Int64 Nombre);
  void WriteBuffer(const void* Tampon, Int64 Nombre);
  // Copies Nombre bytes from Source's position (0: the whole of Source, from
  // its start). Answers the bytes copied.
  Int64 CopyFrom(TStream& Source, Int64 Nombre);
  // The bytes from the position to the end / the whole content.
  std::string LireTout();
  std::string Contenu();
};

// The bytes are held in a std::string. Appends at the end keep a zeroed room
// after the content (up to 64 KiB, in the string's own capacity) so that the
// next small appends are a copy and a count, not a call into the string; the
// room is given back before the string is handed out (Octets) or resized.
// The string Octets answers is the content until the next Write or direct
// append: ask for it again after writing.
class TMemoryStream : public TStream {
  GRD_CLASSE(TMemoryStream, TStream)
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string Octets) : Donnees(std::move(Octets)) {}
  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  Int64 GetSize() override { return Taille(); }
  void SetSize(Int64 Taille) override;
  void Clear();
  const std::string& Octets() const {
    RendrePlace();
    return Donnees;
  }
  std::string& Octets() {
    RendrePlace();
    return Donnees;
  }
  void LoadFromFile(const std::string& Chemin);
  void SaveToFile(const std::string& Chemin);

  // Flux as a plain memory stream, null when it is another stream or a
  // descendant (whose Read and Write may be its own): the caller may then
  // use the direct transfers below instead of Read and Write.
  static TMemoryStream* Simple(TStream& Flux) {
    return &typeid(Flux) == &typeid(TMemoryStream) ? static_cast<TMemoryStream*>(&Flux) : nullptr;
  }

  // Direct transfers, without a virtual call; each does what Write or Read
  // would do, or answers false having done nothing, where the caller must
  // use Write or Read instead.
  // Appends Nombre bytes when the position is at the end.
  bool AjouterEnFin(const void* Tampon, std::size_t Nombre) {
    if (Position != Taille()) return false;
    if (Nombre > Place) return AjouterAvecPlace(Tampon, Nombre);
    CopierCourt(Donnees.data() + (Donnees.size() - Place), Tampon, Nombre);
    Place -= Nombre;
    Position += static_cast<Int64>(Nombre);
    return true;
  }
  // Copies Nombre bytes from the position when they are all there.
  bool LireDirect(void* Tampon, std::size_t Nombre) {
    const char* Octets = Consommer(Nombre);
    if (!Octets) return false;
    CopierCourt(Tampon, Octets, Nombre);
    return true;
  }
  // The Nombre bytes at the position, which moves past them; null (and no
  // move) when fewer are left. Valid until the next change of the stream.
  const char* Consommer(std::size_t Nombre) {
    if (Position < 0 || Position > Taille() || Nombre > static_cast<std::size_t>(Taille() - Position)) return nullptr;
    const char* Octets = Donnees.data() + Position;
    Position += static_cast<Int64>(Nombre);
    return Octets;
  }
  // Bytes between the position and the end (negative past the end, 0
  // before the start, where nothing can be read).
  Int64 RestantDirect() const { return Position < 0 ? 0 : Taille() - Position; }

 private:
  Int64 Taille() const { return static_cast<Int64>(Donnees.size() - Place); }
  // Copies of a few bytes without a call to the C library.
  static void CopierCourt(void* Destination, const void* Source, std::size_t Nombre) {
    auto* d = static_cast<char*>(Destination);
    const auto* s = static_cast<const char*>(Source);
    if (Nombre >= 8 && Nombre <= 16) {
      std::uint64_t a, b;
      std::memcpy(&a, s, 8);
      std::memcpy(&b, s + Nombre - 8, 8);
      std::memcpy(d, &a, 8);
      std::memcpy(d + Nombre - 8, &b, 8);
    } else if (Nombre >= 4 && Nombre < 8) {
      std::uint32_t a, b;
      std::memcpy(&a, s, 4);
      std::memcpy(&b, s + Nombre - 4, 4);
      std::memcpy(d, &a, 4);
      std::memcpy(d + Nombre - 4, &b, 4);
    } else if (Nombre < 4) {
      if (Nombre == 0) return;
      d[0] = s[0];
      if (Nombre > 1) d[1] = s[1];
      if (Nombre > 2) d[2] = s[2];
    } else {
      std::memcpy(d, s, Nombre);
    }
  }
  // AjouterEnFin when the room is too small.
  bool AjouterAvecPlace(const void* Tampon, std::size_t Nombre);
  // Gives the room back: Donnees is then exactly the content.
  void RendrePlace() const {
    if (Place) RendrePlaceLent();
  }
  void RendrePlaceLent() const;

  // The content, then Place bytes of room (zeros, not content). Changed by
  // the const Octets() only to give the room back, which nothing observes.
  mutable std::string Donnees;
  mutable std::size_t Place = 0;
  Int64 Position = 0;
};

// Stream operations on an open file descriptor, shared by the file streams
// (TFileStream and the share-mode stream of the engine): reads and writes
// loop over short counts and EINTR and answer the bytes moved; Deplacer
// answers the new position or -1; Tailler sets the size and moves the
// position to the new end, as Delphi's handle streams do, or raises
// EWriteError.
Int64 LireDescripteur(int Descripteur, void* Tampon, Int64 Nombre);
Int64 EcrireDescripteur(int Descripteur, const void* Tampon, Int64 Nombre);
Int64 DeplacerDescripteur(int Descripteur, Int64 Decalage, TOrigine Origine);
void TaillerDescripteur(int Descripteur, Int64 Taille);

// Why a file operation failed, in French for the usual errno values (the
// system's text otherwise); added after "Impossible d'ouvrir le fichier X.".
std::string RaisonSysteme(int Erreur);

// Open modes of TFileStream.
enum class TModeFichier { Creer, LectureSeule, EcritureSeule, LectureEcriture };

class TFileStream : public TStream {
  GRD_CLASSE(TFileStream, TStream)
 public:
  // Raises EFCreateError "Impossible de créer le fichier %s" or EFOpenError
  // "Impossible d'ouvrir le fichier %s" with the reason.
  TFileStream(const std::string& Chemin, TModeFichier Mode);
  ~TFileStream() override;
  // The stream owns its descriptor: no copies.
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  void SetSize(Int64 Taille) override;
  // Forces the written bytes to the disk.
  void Synchroniser();
  const std::string& NomFichier() const { return Chemin; }

 private:
  std::string Chemin;
  int Descripteur = -1;
};

}  // namespace grd
