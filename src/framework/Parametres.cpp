#include "framework/Parametres.h"

#include "framework/Traces.h"
#include "platform/Exceptions.h"

namespace grd {


template class TParametreType<TMethodesObject>;
template class TParametreType<TMethodesBooleen>;
template class TParametreType<TMethodesCardinal>;
template class TParametreType<TMethodesDuree>;
template class TParametreType<TMethodesInt64>;
template class TParametreType<TMethodesInteger>;
template class TParametreType<TMethodesReal>;
template class TParametreType<TMethodesSingle>;
template class TParametreType<TMethodesString>;
template class TParametreType<TMethodesDateTime>;
template class TParametreType<TMethodesInterface>;
template class TParametreType<TMethodesClass>;

GRD_DEFINIR_CLASSE(TParametreObject)
GRD_DEFINIR_CLASSE(TParametreBooleen)
GRD_DEFINIR_CLASSE(TParametreCardinal)
GRD_DEFINIR_CLASSE(TParametreDuree)
GRD_DEFINIR_CLASSE(TParametreInt64)
GRD_DEFINIR_CLASSE(TParametreInteger)
GRD_DEFINIR_CLASSE(TParametreReal)
GRD_DEFINIR_CLASSE(TParametreSingle)
GRD_DEFINIR_CLASSE(TParametreString)
GRD_DEFINIR_CLASSE(TParametreDateTime)
GRD_DEFINIR_CLASSE(TParametreInterface)
GRD_DEFINIR_CLASSE(TParametreClass)

void InitialiserModuleParametres() {
  TracerModule("Initialisation du module Parametres.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TParametreObject::ClasseStatique(), TParametreBooleen::ClasseStatique(),
                   TParametreCardinal::ClasseStatique(), TParametreDuree::ClasseStatique(),
                   TParametreInt64::ClasseStatique(), TParametreInteger::ClasseStatique(),
                   TParametreReal::ClasseStatique(), TParametreSingle::ClasseStatique(),
                   TParametreString::ClasseStatique(), TParametreDateTime::ClasseStatique(),
                   TParametreInterface::ClasseStatique(), TParametreClass::ClasseStatique()})
    static_cast<const TClasseParametre*>(c)->MetaInfo(M);
}

}  // namespace grd
