#include "values/FichierTexte.h"

#include <algorithm>
#include <cstring>

namespace grd {

GRD_DEFINIR_CLASSE(TFichierTexte)
GRD_DEFINIR_CLASSE(TFluxMemoireTexte)
GRD_DEFINIR_CLASSE(TRessourceTexte)

// ---- Stream routines

Integer LireTexteDeFlux(TStream& Flux, std::string& Texte, TEncodage EncodageParDefaut) {
  Flux.SetPosition(0);
  const std::string Octets = Flux.LireTout();
  Texte.clear();
  if (Octets.empty()) return 0;
  TEncodage Encodage = EncodageParDefaut;
  std::size_t LongueurMarque = 0;
  if (!DetecterBOM(Octets, Encodage, LongueurMarque)) Encodage = EncodageParDefaut;
  Texte = DecoderTexte(std::string_view(Octets).substr(LongueurMarque), Encodage);
  return static_cast<Integer>(Octets.size());
}

Integer EcrireTexteDansFlux(TStream& Flux, std::string_view Texte, TEncodage Encodage) {
  Flux.SetSize(0);
  Flux.SetPosition(0);
  if (Texte.empty()) return 0;
  const std::string Octets = EncoderTexte(Texte, Encodage, true);
  Flux.WriteBuffer(Octets.data(), static_cast<Int64>(Octets.size()));
  return static_cast<Integer>(Octets.size());
}

// ---- TRessourceTexte

Int64 TRessourceTexte::Read(void* Tampon, Int64 Nombre) {
  const Int64 Disponible = std::max<Int64>(0, GetSize() - Position);
  const Int64 n = std::clamp<Int64>(Nombre, 0, Disponible);
  if (n > 0) std::memcpy(Tampon, Donnees.data() + Position, static_cast<std::size_t>(n));
  Position += n;
  return n;
}

namespace {
constexpr const char* MessageRessource = "Impossible d'écrire dans un flux de ressource en lecture seule";
}

Int64 TRessourceTexte::Write(const void* /*Tampon*/, Int64 /*Nombre*/) { throw EStreamError(MessageRessource); }

Int64 TRessourceTexte::Seek(Int64 Decalage, TOrigine Origine) {
  Int64 Base = 0;
  if (Origine == TOrigine::Courant)
    Base = Position;
  else if (Origine == TOrigine::Fin)
    Base = GetSize();
  Position = std::max<Int64>(0, Base + Decalage);
  return Position;
}

void TRessourceTexte::SetSize(Int64 /*Taille*/) { throw EStreamError(MessageRessource); }

// ---- Walk callbacks

bool FiltreToujoursVrai(void* /*Donnee*/) { return true; }

Integer CompterElement(void* Donnee) {
  if (Donnee) ++*static_cast<Integer*>(Donnee);
  return 0;
}

Integer AppelerFonction(void* Donnee) {
  const auto* Appel = static_cast<const TAppelFonction*>(Donnee);
  if (!Appel || !Appel->Fonction) return 0;
  return Appel->Fonction(Appel->Valeur1, Appel->Valeur2);
}

}  // namespace grd
