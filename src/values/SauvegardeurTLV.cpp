#include "values/SauvegardeurTLV.h"

#include <bit>
#include <cstring>

#include "platform/Format.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(EExceptionSauvegardeurTLV)
GRD_DEFINIR_CLASSE(TSauvegardeurTLV)

namespace {

constexpr char Magie[] = "TLVtlv";
constexpr int TailleMagie = 6;
// Deeper blocks are taken for damage: real trees nest a few levels, and each
// level costs a native stack frame.
constexpr int ProfondeurMaximum = 256;

[[noreturn]] void ErreurLecture() { throw EReadError("Erreur de lecture du flux"); }

void EcrireUInt(TStream& f, UInt64 v, int n) {
  Byte o[8];
  for (int i = 0; i < n; ++i) o[i] = static_cast<Byte>(v >> (8 * i));
  f.WriteBuffer(o, n);
}
void EcrireInt32(TStream& f, Integer v) { EcrireUInt(f, static_cast<std::uint32_t>(v), 4); }

UInt64 LireUInt(TStream& f, int n) {
  Byte o[8] = {};
  f.ReadBuffer(o, n);
  UInt64 v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | o[i];
  return v;
}
Integer LireInt32(TStream& f) { return static_cast<Integer>(static_cast<std::uint32_t>(LireUInt(f, 4))); }

// Bytes that must still be in the stream before they are allocated or skipped.
void VerifierRestant(TStream& f, Int64 n) {
  if (n > f.Restant()) ErreurLecture();
}
std::string LireOctetsTLV(TStream& f, Integer n) {
  VerifierRestant(f, n);
  std::string r(static_cast<std::size_t>(n), '\0');
  if (n > 0) f.ReadBuffer(r.data(), n);
  return r;
}
void Sauter(TStream& f, Integer n) {
  VerifierRestant(f, n);
  f.Seek(n, TOrigine::Courant);
}

// The value size of the fixed-size kinds; -1 for the others.
int TailleFixe(int Genre) {
  switch (Genre) {
    case tvInteger:
    case tvCardinal:
      return 4;
    case tvInt64:
    case tvDateTime:
      return 8;
    case tvExtended:
      return 10;
    case tvBoolean:
      return 1;
    case tvSet:
      return 32;
    default:
      return -1;
  }
}

std::string Hexa(const Byte* o, int n) {
  static constexpr char Chiffres[] = "0123456789ABCDEF";
  std::string r;
  for (int i = 0; i < n; ++i) {
    r += Chiffres[o[i] >> 4];
    r += Chiffres[o[i] & 15];
  }
  return r;
}

}  // namespace

void TSauvegardeurTLV::Ecrire(const TProprietes* Proprietes) {
  if (!Proprietes) return;
  TStream& f = *FFlux;
  f.WriteBuffer(Magie, TailleMagie);
  EcrireInt32(f, Proprietes->Nombre());
  std::string Nom;
  TypeValeurProp v;
  for (Integer i = 0; i < Proprietes->Nombre(); ++i) {
    Proprietes->Element(i, Nom, v);
    if (Nom.empty()) throw EExceptionSauvegardeurTLV("EcrireTLV : écriture d'une propriété de nom vide");
    const int Genre = static_cast<int>(v.Genre);
    if (Genre < 0 || Genre >= NombreGenresValeurProp)
      throw EExceptionSauvegardeurTLV(Format("Tag de type %d inconnu dans EcrireTLV", {Genre}));
    EcrireInt32(f, static_cast<Integer>(Nom.size()));
    f.WriteBuffer(Nom.data(), static_cast<Int64>(Nom.size()));
    const Byte b = static_cast<Byte>(Genre);
    f.WriteBuffer(&b, 1);
    if (Genre != tvProprietes && Genre != tvString && Genre != tvBlob) EcrireInt32(f, TailleFixe(Genre));
    switch (v.Genre) {
      case tvInteger:
      case tvCardinal:
        EcrireUInt(f, static_cast<std::uint32_t>(v.ValeurInteger), 4);
        break;
      case tvInt64:
        EcrireUInt(f, static_cast<UInt64>(v.ValeurInt64), 8);
        break;
      case tvExtended: {
        std::uint8_t o[10];
        DoubleVersExtended80(v.ValeurExtended, o);
        f.WriteBuffer(o, 10);
        break;
      }
      case tvDateTime:
        EcrireUInt(f, std::bit_cast<UInt64>(v.ValeurDouble), 8);
        break;
      case tvBoolean: {
        const Byte o = v.ValeurBoolean ? 1 : 0;
        f.WriteBuffer(&o, 1);
        break;
      }
      case tvSet:
        f.WriteBuffer(v.ValeurSet.data(), 32);
        break;
      case tvString:
        EcrireInt32(f, static_cast<Integer>(v.ValeurUtf8.size()));
        f.WriteBuffer(v.ValeurUtf8.data(), static_cast<Int64>(v.ValeurUtf8.size()));
        break;
      case tvBlob:
        EcrireInt32(f, static_cast<Integer>(v.ValeurBlob.size()));
        f.WriteBuffer(v.ValeurBlob.data(), static_cast<Int64>(v.ValeurBlob.size()));
        break;
      case tvProprietes:
        EcrireProprietesTLV(v.ValeurProprietes, &f);
        break;
    }
  }
}

Integer TSauvegardeurTLV::Lire(TProprietes* Proprietes) { return LireNiveau(Proprietes, 0); }

Integer TSauvegardeurTLV::LireNiveau(TProprietes* Proprietes, int Profondeur) {
  TStream& f = *FFlux;
  Proprietes->Vider();
  if (Profondeur >= ProfondeurMaximum)
    throw EExceptionSauvegardeurTLV(Format("Corruption : imbrication de plus de %d niveaux", {ProfondeurMaximum}));
  Byte Entete[TailleMagie];
  f.ReadBuffer(Entete, TailleMagie);
  if (std::memcmp(Entete, Magie, TailleMagie) != 0)
    throw EExceptionSauvegardeurTLV(
        Format("Header \"%s\" non respecté, trouvé $%s", {Magie, Hexa(Entete, TailleMagie)}));
  const Integer Nombre = LireInt32(f);
  if (Nombre < 0) throw EExceptionSauvegardeurTLV(Format("Corruption : header indique %d propriétés", {Nombre}));
  Integer Ignores = 0;
  for (Integer i = 0; i < Nombre; ++i) {
    const Integer Longueur = LireInt32(f);
    if (Longueur < 1) throw EExceptionSauvegardeurTLV("Corruption : nom de propriété vide");
    const std::string Nom = LireOctetsTLV(f, Longueur);
    Byte Genre = 0;
    f.ReadBuffer(&Genre, 1);
    Integer Taille = 0;
    if (Genre != tvProprietes) {
      Taille = LireInt32(f);
      if (Taille < 0) throw EExceptionSauvegardeurTLV("Corruption : taille de propriété vide");
    }
    const int Attendue = TailleFixe(Genre);
    if (Attendue >= 0 && Taille != Attendue) {
      // A value of an unexpected size is passed over, not counted.
      Sauter(f, Taille);
      continue;
    }
    TypeValeurProp v;
    switch (Genre) {
      case tvInteger:
        v = TypeValeurProp::DepuisInteger(static_cast<Integer>(static_cast<std::uint32_t>(LireUInt(f, 4))));
        break;
      case tvCardinal:
        v = TypeValeurProp::DepuisCardinal(static_cast<Cardinal>(LireUInt(f, 4)));
        break;
      case tvInt64:
        v = TypeValeurProp::DepuisInt64(static_cast<Int64>(LireUInt(f, 8)));
        break;
      case tvExtended: {
        std::uint8_t o[10];
        f.ReadBuffer(o, 10);
        v = TypeValeurProp::DepuisExtended(Extended80VersDouble(o));
        break;
      }
      case tvDateTime:
        v = TypeValeurProp::DepuisDateTime(std::bit_cast<double>(LireUInt(f, 8)));
        break;
      case tvBoolean:
        v = TypeValeurProp::DepuisBoolean(LireUInt(f, 1) != 0);
        break;
      case tvSet:
        v.Genre = tvSet;
        f.ReadBuffer(v.ValeurSet.data(), 32);
        break;
      case tvString:
        v = TypeValeurProp::DepuisString(LireOctetsTLV(f, Taille));
        break;
      case tvBlob:
        v.Genre = tvBlob;
        v.ValeurBlob = LireOctetsTLV(f, Taille);
        break;
      case tvProprietes: {
        grd::Possede<TProprietes> Sous(Creer<TProprietes>());
        Ignores += LireNiveau(Sous.get(), Profondeur + 1);
        v = TypeValeurProp::DepuisProprietes(Sous.release());
        break;
      }
      default:
        // A kind this version does not know: skipped and counted.
        ++Ignores;
        Sauter(f, Taille);
        continue;
    }
    Proprietes->AjouterValeur(Nom, Creer<TValeurProp>(std::move(v)), false);
  }
  return Ignores;
}

void TSauvegardeurTLV::Terminer() { FFlux->SetPosition(0); }

Integer LireProprietesTLV(TProprietes* Proprietes, TStream* Flux) {
  grd::Possede<TSauvegardeurTLV> s(Creer<TSauvegardeurTLV>(Flux));
  return s->Lire(Proprietes);
}

void EcrireProprietesTLV(const TProprietes* Proprietes, TStream* Flux) {
  grd::Possede<TSauvegardeurTLV> s(Creer<TSauvegardeurTLV>(Flux));
  s->Ecrire(Proprietes);
}

}  // namespace grd
