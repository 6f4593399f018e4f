#include "framework/Formateur.h"

#include <cstring>

#include "framework/ObjetSerialisable.h"
#include "framework/Traces.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomFormatSerialisation)
GRD_DEFINIR_CLASSE(TFSComplet)
GRD_DEFINIR_CLASSE(TFSElements)
GRD_DEFINIR_CLASSE(TCustomFormatter)

namespace {

constexpr std::string_view MarqueNil = "NIL";
constexpr const char* MessageLecture = "Erreur de lecture du flux";

// An object read but not handed to anyone: freed now when nothing counts it,
// at its last release otherwise.
void LibererObjetLu(TObject* Objet) {
  if (!Objet) return;
  if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Objet))
    Interfacable->Liberer();
  else
    Objet->Free();
}

}  // namespace

// ---- Format classes

void TClasseFormatSerialisation::EcrireObjet(TObject* Objet, IFormatter& Formatter) const {
  if (auto* Interface = dynamic_cast<IInterface*>(Objet)) Ecrire(Interface, Formatter);
}

void TClasseFormatSerialisation::LireObjet(TObject* Objet, IFormatter& Formatter) const {
  if (auto* Interface = dynamic_cast<IInterface*>(Objet)) Lire(Interface, Formatter);
}

void TCustomFormatSerialisation::EcrireDe(TFormat /*Self*/, IInterface* /*Objet*/, IFormatter& /*Formatter*/) {}

void TCustomFormatSerialisation::LireDe(TFormat /*Self*/, IInterface* /*Objet*/, IFormatter& /*Formatter*/) {}

void TCustomFormatSerialisation::LireDansDe(TFormat Self, TObject*& Objet, IFormatter& Formatter) {
  Self->LireObjet(Objet, Formatter);
}

void TFSComplet::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisable> Serialisable;
  if (Supports(Objet, Serialisable)) Serialisable->Serialiser(Formatter, Self);
}

void TFSComplet::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisable> Serialisable;
  if (Supports(Objet, Serialisable)) Serialisable->Deserialiser(Formatter, Self);
}

void TFSElements::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<IElementsSerialisables> Elements;
  if (Supports(Objet, Elements))
    Elements->SerialiserElements(Formatter, Self);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSElements::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<IElementsSerialisables> Elements;
  if (Supports(Objet, Elements))
    Elements->DeserialiserElements(Formatter, Self);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

// ---- TCustomFormatter

TCustomFormatter::TCustomFormatter(TEncodage LEncodage, bool EstStrict, TStream* LeFlux, bool Possede,
                                   IInterface* Conteneur)
    : TObjetInterfacable(Conteneur, true), PossedeFlux(Possede), Strict(EstStrict), FFlux(LeFlux),
      Encodage(LEncodage) {
  if (!FFlux) {
    FFlux = Creer<TMemoryStream>();
    PossedeFlux = true;
  }
}

TCustomFormatter::~TCustomFormatter() {
  if (PossedeFlux) FreeAndNil(FFlux);
}

TStream* TCustomFormatter::Flux() { return FFlux; }

void TCustomFormatter::EcrireObjetAvecFormat(IInterface* Objet, TFormat Format) {
  if (!Format) Format = FormatDe<TFSComplet>();
  if (!Objet) {
    EcrireMetaInfo(nullptr);
    return;
  }
  // An object that cannot tell its meta-information is not written at all.
  IPtr<IAvecMetaInfo> AvecMetaInfo;
  if (!Supports(Objet, AvecMetaInfo)) return;
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> MetaInfo;
    AvecMetaInfo->MetaInfo(MetaInfo);
    EcrireMetaInfo(MetaInfo.get());
    // Without a name the reader would take the content for what follows.
    if (!MetaInfo) return;
  }
  Format->Ecrire(Objet, *this);
}

void TCustomFormatter::EcrireObjet(TObject* Objet, TFormat Format) {
  if (!Objet) {
    EcrireMetaInfo(nullptr);
    return;
  }
  if (auto* Interface = dynamic_cast<IInterface*>(Objet)) EcrireObjetAvecFormat(Interface, Format);
}

TObject* TCustomFormatter::LireObjet(TFormat Format) { return LireObjetControle(Format, nullptr); }

TObject* TCustomFormatter::LireObjetDeClasse(TFormat Format, TClass Attendue) {
  return LireObjetControle(Format, Attendue);
}

TObject* TCustomFormatter::LireObjetControle(TFormat Format, TClass Attendue) {
  if (!Format) Format = FormatDe<TFSComplet>();
  TObject* Objet = nullptr;
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> MetaInfo;
    LireMetaInfo(MetaInfo);
    if (!MetaInfo) return nullptr;
    if (Attendue) {
      IPtr<IMetaInfoClasse> MetaInfoClasse;
      if (!Supports(MetaInfo, MetaInfoClasse) || !MetaInfoClasse->Classe() ||
          !MetaInfoClasse->Classe()->HeriteDe(Attendue))
        throw EReadError(MessageLecture);
    }
    IPtr<IInstanciateur> Instanciateur;
    if (Supports(MetaInfo, Instanciateur)) Objet = Instanciateur->CreerInstance();
  }
  if (!Objet) return nullptr;
  try {
    Format->LireDans(Objet, *this);
  } catch (...) {
    // Nobody would ever get hold of a half-read object.
    LibererObjetLu(Objet);
    throw;
  }
  return Objet;
}

void TCustomFormatter::LireInterface(TFormat Format, IPtr<IInterface>& Objet) {
  Objet = nullptr;
  TObject* Lu = LireObjet(Format);
  if (!Lu) return;
  auto* Interface = dynamic_cast<IInterface*>(Lu);
  if (!Interface) {
    LibererObjetLu(Lu);
    return;
  }
  Objet = Interface;
  // The counted reference handed out is the only way anyone reaches the new
  // object, so the count owns it: freed at its last release, and kept out of
  // the garbage list, which would otherwise free it under that reference.
  if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Lu)) {
    if (auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Lu)) Temporaire->SetTemporaire(false);
    Interfacable->Liberer();
  }
}

Integer TCustomFormatter::EcrireMetaInfo(IMetaInfo* MetaInfo) {
  if (!MetaInfo) return EcrireString(MarqueNil);
  return EcrireString(MetaInfo->Nom());
}

Integer TCustomFormatter::LireMetaInfo(IPtr<IMetaInfo>& MetaInfo) {
  MetaInfo = nullptr;
  std::string Nom;
  Integer Resultat = LireString(Nom);
  // A failed read of a non-strict formatter: no name was read.
  if (Resultat < 0) return Resultat;
  // The marker's case counts: "nil" is a name, looked up like any other.
  if (Nom == MarqueNil) return Resultat;
  TSingletonMetaInfo::MetaInfoNom(Nom, MetaInfo);
  if (!MetaInfo)
    throw Exception(grd::Format("Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.", {Nom}));
  return Resultat;
}

Integer TCustomFormatter::EcrireClasse(TClass Classe) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> MetaInfo;
  TSingletonMetaInfo::MetaInfoClasse(Classe, MetaInfo);
  return EcrireMetaInfo(MetaInfo.get());
}

Integer TCustomFormatter::LireClasse(TClass& Classe) {
  TSingletonMetaInfo::TVerrou Verrou;
  Classe = nullptr;
  IPtr<IMetaInfo> MetaInfo;
  Integer Resultat = LireMetaInfo(MetaInfo);
  IPtr<IMetaInfoClasse> MetaInfoClasse;
  if (Supports(MetaInfo, MetaInfoClasse)) Classe = MetaInfoClasse->Classe();
  return Resultat;
}

Int64 TCustomFormatter::LireOrdinal(const void* Adresse, TOrdType Type) {
  switch (Type) {
    case otSByte: {
      std::int8_t v;
      std::memcpy(&v, Adresse, 1);
      return v;
    }
    case otUByte: {
      std::uint8_t v;
      std::memcpy(&v, Adresse, 1);
      return v;
    }
    case otSWord: {
      std::int16_t v;
      std::memcpy(&v, Adresse, 2);
      return v;
    }
    case otUWord: {
      std::uint16_t v;
      std::memcpy(&v, Adresse, 2);
      return v;
    }
    case otSLong: {
      std::int32_t v;
      std::memcpy(&v, Adresse, 4);
      return v;
    }
    case otULong: {
      std::uint32_t v;
      std::memcpy(&v, Adresse, 4);
      return v;
    }
  }
  return 0;
}

void TCustomFormatter::EcrireOrdinal(void* Adresse, TOrdType Type, Int64 Valeur) {
  switch (Type) {
    case otSByte:
    case otUByte: {
      auto v = static_cast<std::uint8_t>(Valeur);
      std::memcpy(Adresse, &v, 1);
      return;
    }
    case otSWord:
    case otUWord: {
      auto v = static_cast<std::uint16_t>(Valeur);
      std::memcpy(Adresse, &v, 2);
      return;
    }
    case otSLong:
    case otULong: {
      auto v = static_cast<std::uint32_t>(Valeur);
      std::memcpy(Adresse, &v, 4);
      return;
    }
  }
}

void TCustomFormatter::ErreurEcritureType(const TInfoType& Type) {
  throw Exception(
      grd::Format("%s.Write () ne sait pas écrire une donnée de type %s", {ClassName(), NomTypeKind(Type.Kind)}));
}

void TCustomFormatter::ErreurLectureType(const TInfoType& Type) {
  throw Exception(
      grd::Format("%s.Read () ne sait pas lire une donnée de type %s", {ClassName(), NomTypeKind(Type.Kind)}));
}

// Values are taken with their type's width in memory (an Integer variable and
// a Byte variable are both written as a 32-bit Integer), so that a narrow
// variable is never read or written past its end.
Integer TCustomFormatter::EcrireValeurTypee(const void* Valeur, const TInfoType& Type) {
  switch (Type.Kind) {
    case tkInteger:
      return EcrireInteger(static_cast<Integer>(LireOrdinal(Valeur, Type.TypeOrdinal)));
    case tkFloat:
      switch (Type.TypeReel) {
        case ftSingle: {
          float v;
          std::memcpy(&v, Valeur, sizeof v);
          return EcrireDouble(static_cast<double>(v));
        }
        case ftDouble:
        case ftExtended: {  // Extended is held as a double
          double v;
          std::memcpy(&v, Valeur, sizeof v);
          return EcrireDouble(v);
        }
        default:
          ErreurEcritureType(Type);
      }
    case tkClassRef: {
      TClass Classe;
      std::memcpy(&Classe, Valeur, sizeof Classe);
      return EcrireClasse(Classe);
    }
    case tkInt64: {
      Int64 v;
      std::memcpy(&v, Valeur, sizeof v);
      return EcrireInt64(v);
    }
    case tkUString:
      return EcrireString(*static_cast<const std::string*>(Valeur));
    default:
      ErreurEcritureType(Type);
  }
}

Integer TCustomFormatter::LireValeurTypee(void* Valeur, const TInfoType& Type) {
  switch (Type.Kind) {
    case tkInteger: {
      Integer v = 0;
      Integer Resultat = LireInteger(v);
      if (Resultat >= 0) EcrireOrdinal(Valeur, Type.TypeOrdinal, v);
      return Resultat;
    }
    case tkFloat: {
      if (Type.TypeReel != ftSingle && Type.TypeReel != ftDouble && Type.TypeReel != ftExtended)
        ErreurLectureType(Type);
      double v = 0;
      Integer Resultat = LireDouble(v);
      if (Resultat < 0) return Resultat;
      if (Type.TypeReel == ftSingle) {
        auto f = static_cast<float>(v);
        std::memcpy(Valeur, &f, sizeof f);
      } else {
        std::memcpy(Valeur, &v, sizeof v);
      }
      return Resultat;
    }
    case tkClassRef: {
      TClass Classe = nullptr;
      Integer Resultat = LireClasse(Classe);
      std::memcpy(Valeur, &Classe, sizeof Classe);
      return Resultat;
    }
    case tkInt64: {
      Int64 v = 0;
      Integer Resultat = LireInt64(v);
      if (Resultat >= 0) std::memcpy(Valeur, &v, sizeof v);
      return Resultat;
    }
    case tkUString: {
      auto& Texte = *static_cast<std::string*>(Valeur);
      Texte.clear();
      return LireString(Texte);
    }
    default:
      ErreurLectureType(Type);
  }
}

// ---- Module

void InitialiserModuleFormateur() {
  TracerModule("Initialisation du module FSComplet.");
  // Both format classes are known by name before any other unit runs.
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> MetaInfo;
  TSingletonMetaInfo::MetaInfoClasse(TFSComplet::ClasseStatique(), MetaInfo);
  TSingletonMetaInfo::MetaInfoClasse(TFSElements::ClasseStatique(), MetaInfo);
}

void FinaliserModuleFormateur() { TracerModule("Finalisation du module FSComplet."); }

}  // namespace grd
