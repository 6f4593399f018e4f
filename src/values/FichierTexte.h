// Text streams: the whole content of a file, a memory stream or a built-in
// resource read as one text, its encoding recognised from its byte-order
// mark; and a text written with its encoding's mark (connection files, mail
// bodies, exported identity cards).
//
// Also the general callbacks of the keyed walks of tables.
//
// Failures: the stream's own errors (EReadError, EWriteError ...) go to the
// caller.
#pragma once

#include <string>
#include <string_view>

#include "platform/Encodage.h"
#include "platform/Flux.h"

namespace grd {

// Reads the whole of Flux from its beginning. The encoding is that of a
// byte-order mark at the start (UTF-8, UTF-16 LE or BE), EncodageParDefaut
// without one. Answers the bytes read, mark included (0 for an empty
// stream, which gives an empty text).
Integer LireTexteDeFlux(TStream& Flux, std::string& Texte, TEncodage EncodageParDefaut);
// Empties Flux, then writes the encoding's byte-order mark (none for an
// encoding without one) and the encoded text. An empty text writes nothing,
// not even the mark. Answers the bytes written, mark included.
Integer EcrireTexteDansFlux(TStream& Flux, std::string_view Texte, TEncodage Encodage);

class TFichierTexte : public TFileStream {
  GRD_CLASSE(TFichierTexte, TFileStream)
 public:
  using TFileStream::TFileStream;
  Integer LireContenuTexte(std::string& Texte, TEncodage EncodageParDefaut) {
    return LireTexteDeFlux(*this, Texte, EncodageParDefaut);
  }
};

class TFluxMemoireTexte : public TMemoryStream {
  GRD_CLASSE(TFluxMemoireTexte, TMemoryStream)
 public:
  using TMemoryStream::TMemoryStream;
  Integer LireContenuTexte(std::string& Texte, TEncodage EncodageParDefaut) {
    return LireTexteDeFlux(*this, Texte, EncodageParDefaut);
  }
  Integer EcrireContenuTexte(std::string_view Texte, TEncodage Encodage) {
    return EcrireTexteDansFlux(*this, Texte, Encodage);
  }
};

// A resource built into the program: a read-only view of its bytes, which
// have static storage.
class TRessourceTexte : public TStream {
  GRD_CLASSE(TRessourceTexte, TStream)
 public:
  explicit TRessourceTexte(std::string_view Octets) : Donnees(Octets) {}
  Int64 Read(void* Tampon, Int64 Nombre) override;
  // A resource cannot be changed: Write and SetSize raise EStreamError.
  Int64 Write(const void* Tampon, Int64 Nombre) override;
  Int64 Seek(Int64 Decalage, TOrigine Origine) override;
  Int64 GetSize() override { return static_cast<Int64>(Donnees.size()); }
  void SetSize(Int64 Taille) override;

  Integer LireContenuTexte(std::string& Texte, TEncodage EncodageParDefaut) {
    return LireTexteDeFlux(*this, Texte, EncodageParDefaut);
  }

 private:
  std::string_view Donnees;
  Int64 Position = 0;
};

// ---- Callbacks of the keyed walks of tables

// True for every item.
bool FiltreToujoursVrai(void* Donnee);
// Adds 1 to the Integer that Donnee designates; answers 0.
Integer CompterElement(void* Donnee);

// What AppelerFonction receives: a function and the two values it is called
// with.
struct TAppelFonction {
  Integer (*Fonction)(void* Valeur1, void* Valeur2) = nullptr;
  void* Valeur1 = nullptr;
  void* Valeur2 = nullptr;
};
// Calls the function of the TAppelFonction that Donnee designates with its
// two values and answers its result (0 when it holds no function).
Integer AppelerFonction(void* Donnee);

}  // namespace grd
