// Streams of bytes (Delphi's TStream family). Positions and sizes are 64-bit.
// Read and Write move at most Nombre bytes and answer how many moved;
// ReadBuffer and WriteBuffer move exactly Nombre bytes or raise EReadError
// "Erreur de lecture du flux" / EWriteError "Erreur d'écriture dans le flux".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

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

class TMemoryStream : public TStream {
  GRD_CLASSE(TMemoryStream, TStream)
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string Octets) : Donnees(std::move(Octets)) {}
  Int64 Read(void* Tampon, Int64 Nombre) override;
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  Int64 GetSize() override { return static_cast<Int64>(Donnees.size()); }
  void SetSize(Int64 Taille) override;
  void Clear();
  const std::string& Octets() const { return Donnees; }
  std::string& Octets() { return Donnees; }
  void LoadFromFile(const std::string& Chemin);
  void SaveToFile(const std::string& Chemin);

 private:
  std::string Donnees;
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
