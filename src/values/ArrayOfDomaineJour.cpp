#include "values/ArrayOfDomaineJour.h"

#include "framework/Traces.h"
#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TFixedArrayOfDomaineJour)

namespace {

constexpr Integer TailleBloc = TFixedArrayOfDomaineJour::NombreMois * 4;

// A cast rather than a query: the caller may hold the formatter without
// counting it, and a query's release would then free it.
IBinaryFormatter& Binaire(IFormatter& Formatter) {
  auto* Resultat = dynamic_cast<IBinaryFormatter*>(&Formatter);
  if (!Resultat) ErreurTranstypage();
  return *Resultat;
}

}  // namespace

TFixedArrayOfDomaineJour::TFixedArrayOfDomaineJour(bool /*Temporaire*/, IInterface* Conteneur,
                                                   bool DetruireSurDerniereReference)
    : TObjetSerialisable(false, Conteneur, DetruireSurDerniereReference) {}

Cardinal TFixedArrayOfDomaineJour::GetDomaine(Integer Position) const {
  return Position >= 0 && Position < NombreMois ? Domaines[Position] : 0;
}

void TFixedArrayOfDomaineJour::SetDomaine(Integer Position, Cardinal Valeur) {
  if (Position >= 0 && Position < NombreMois) Domaines[Position] = Valeur;
}

bool TFixedArrayOfDomaineJour::ContientJour(Word Mois, Word Jour) const {
  if (Jour > 31 || Mois < 1 || Mois > NombreMois) return false;
  return (Domaines[Mois - 1] >> Jour & 1u) != 0;
}

void TFixedArrayOfDomaineJour::AjouterJour(Word Mois, Word Jour) {
  if (Jour > 31 || Mois < 1 || Mois > NombreMois) return;
  Domaines[Mois - 1] |= Cardinal{1} << Jour;
}

void TFixedArrayOfDomaineJour::Copier(const TFixedArrayOfDomaineJour& Source) {
  for (Integer m = 0; m < NombreMois; ++m) Domaines[m] = Source.Domaines[m];
}

void TFixedArrayOfDomaineJour::Serialiser(IFormatter& Formatter, TFormat Format) {
  // Checked before anything is written, so a wrong formatter leaves no
  // half-written object behind.
  IBinaryFormatter& B = Binaire(Formatter);
  TObjetSerialisable::Serialiser(Formatter, Format);
  Byte Bloc[TailleBloc];
  for (Integer m = 0; m < NombreMois; ++m)
    for (Integer o = 0; o < 4; ++o) Bloc[m * 4 + o] = static_cast<Byte>(Domaines[m] >> (8 * o));
  B.EcrireBuffer(Bloc, TailleBloc);
}

void TFixedArrayOfDomaineJour::Deserialiser(IFormatter& Formatter, TFormat Format) {
  IBinaryFormatter& B = Binaire(Formatter);
  TObjetSerialisable::Deserialiser(Formatter, Format);
  // Its creator frees it: a collector must never hold it too.
  SetTemporaire(false);
  Byte Bloc[TailleBloc] = {};
  if (B.LireBuffer(Bloc, TailleBloc) < 0) return;
  for (Integer m = 0; m < NombreMois; ++m) {
    Cardinal Mot = 0;
    for (Integer o = 3; o >= 0; --o) Mot = (Mot << 8) | Bloc[m * 4 + o];
    Domaines[m] = Mot;
  }
}

void InitialiserModuleArrayOfDomaineJour() {
  TracerModule("Initialisation du module ArrayOfDomaineJour.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TFixedArrayOfDomaineJour::MetaInfoDe(TFixedArrayOfDomaineJour::ClasseStatique(), M);
}

}  // namespace grd
