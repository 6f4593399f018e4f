#include "engine/TableEntite.h"

#include <cstring>

#include "engine/FormatFichierBase.h"
#include "engine/ResultatsBase.h"
#include "framework/MetaInfo.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificationReferenceDeclaree)

IPtr<IResultat> TVerificationReferenceDeclaree::Controler(TOptionsVerificationArticle*) {
  if (!Table || !Table->Xi()) return nullptr;
  Cardinal Numero = 0;
  std::memcpy(&Numero, static_cast<const Byte*>(Table->Xi().Enregistrement()) + Regle.Decalage, sizeof Numero);
  if (Numero == 0) return nullptr;
  TNetXi* Cible = TableNetXiDeNom(Base(), Regle.TableReferencee);
  if (!Cible || Cible->ArticleExiste(Numero)) return nullptr;
  return CreerErreur(Regle.Message);
}

IPtr<IResultat> TVerificationReferenceDeclaree::Corriger(TOptionsVerificationArticle* Options) {
  switch (Regle.Correction) {
    case TypeCorrectionReference::Signaler: return TVerificationArticle::Corriger(Options);
    case TypeCorrectionReference::Supprimer: {
      IPtr<IResultat> R = CorrigerParSuppression();
      if (Options) Options->Fait = true;
      return R;
    }
    case TypeCorrectionReference::Effacer: break;
  }
  return TVerificationArticleCorrectionModification::Corriger(Options);
}

void TVerificationReferenceDeclaree::CorrigerArticle(void* Copie) {
  const Cardinal Zero = 0;
  std::memcpy(static_cast<Byte*>(Copie) + Regle.Decalage, &Zero, sizeof Zero);
}

void InscrireClassesTable(TClass Table, const TDeclarationTable& Declaration) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(Table)->MetaInfo(M);
  for (const TDispositionStockee& D : Declaration.Dispositions)
    if (D.Classe) static_cast<const TClasseObjetSerialisable*>(D.Classe())->MetaInfo(M);
}

Integer IndexBaseEntite(Integer Index) {
  if (Index < 0 || Index >= NombreBasesEntite)
    LeverAvecErreur<EExceptionNet>(Format("Index de base %d hors des bases des tables (0 à 3)", {Index}));
  return Index;
}

bool EstBaseEnseignant(IPortBase* Base) {
  auto* F = dynamic_cast<IBaseFormatFichier*>(Base);
  return F && F->EstBaseCarnelis();
}

Integer IndexBaseEntite(IPortBase* Base) { return IndexBaseEntite(Base ? Base->IndexBase() : 0); }

}  // namespace grd
