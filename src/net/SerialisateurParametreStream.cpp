#include "net/SerialisateurParametreStream.h"

#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TSerialisateurParametreStream)

namespace {

constexpr const char* MessageLectureFlux = "Erreur de lecture du flux";
constexpr const char* MessageEcritureFlux = "Erreur d'écriture dans le flux";

// A cast rather than a query: the caller may hold the formatter without
// counting it.
IBinaryFormatter& FormatterBinaireFlux(IFormatter& Formatter) {
  auto* b = dynamic_cast<IBinaryFormatter*>(&Formatter);
  if (!b) ErreurTranstypage();
  return *b;
}

TParametreObject& ParametreFlux(TCustomParametre* Parametre) {
  auto* p = dynamic_cast<TParametreObject*>(Parametre);
  if (!p) ErreurTranstypage();
  return *p;
}

}  // namespace

void TSerialisateurParametreStream::EcrireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool) {
  IBinaryFormatter& B = FormatterBinaireFlux(Formatter);
  TObject* o = ParametreFlux(Parametre).GetValeur();
  auto* Flux = dynamic_cast<TStream*>(o);
  if (o && !Flux) ErreurTranstypage();
  if (!Flux) {
    if (Formatter.EcrireInteger(0) < 0 || Formatter.EcrireInteger(0) < 0) throw EWriteError(MessageEcritureFlux);
    return;
  }
  const Int64 Position = Flux->GetPosition();
  if (Formatter.EcrireInteger(static_cast<Integer>(Position)) < 0) throw EWriteError(MessageEcritureFlux);
  const Int64 Taille = Flux->GetSize();
  const Integer Ecrits = B.EcrireFlux(*Flux);
  // The sender's stream keeps its position.
  Flux->SetPosition(Position);
  if (Ecrits < 4 + (Taille > 0 ? Taille : 0)) throw EWriteError(MessageEcritureFlux);
}

void TSerialisateurParametreStream::LireParametre(TCustomParametre* Parametre, IFormatter& Formatter, bool) {
  IBinaryFormatter& B = FormatterBinaireFlux(Formatter);
  TParametreObject& p = ParametreFlux(Parametre);
  Integer Position = 0;
  if (Formatter.LireInteger(Position) < 0 || Position < 0) throw EReadError(MessageLectureFlux);
  auto* Flux = dynamic_cast<TStream*>(p.GetValeur());
  if (p.GetValeur() && !Flux) ErreurTranstypage();
  if (Flux) {
    Flux->SetSize(0);
    Flux->SetPosition(0);
  } else {
    Flux = Creer<TMemoryStream>();
    // The parameter owns the stream it made until the call takes it.
    p.SetValeur(Flux);
  }
  Integer Lus = -1;
  try {
    Lus = B.LireFlux(*Flux);
  } catch (const EReadError&) {
    throw EReadError(MessageLectureFlux);
  }
  if (Lus < 0) throw EReadError(MessageLectureFlux);
  Flux->SetPosition(Position);
}

void InitialiserModuleSerialisateurParametreStream() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TSerialisateurParametreStream::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
