#include "engine/TableEntite.h"

#include <cstring>

#include "engine/FormatFichierBase.h"
#include "engine/PorteurArticle.h"
#include "engine/ResultatsBase.h"
#include "framework/MetaInfo.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificationReferenceDeclaree)

IPtr<IResultat> TVerificationReferenceDeclaree::Controler(TOptionsVerificationArticle*) {
  if (!Table || !Table->Xi()) return nullptr;
  const auto* Article = static_cast<const Byte*>(Table->Xi().Enregistrement());
  auto Champ = [Article](Cardinal Decalage) {
    Cardinal Valeur = 0;
    std::memcpy(&Valeur, Article + Decalage, sizeof Valeur);
    return Valeur;
  };
  if (Regle.Controle) {
    const std::string Texte = Regle.Controle(*Table, Article);
    return Texte.empty() ? nullptr : CreerErreur(Texte);
  }
  if (Regle.AvecCondition && Champ(Regle.DecalageCondition) != 0) return nullptr;
  const Cardinal Numero = Champ(Regle.Decalage);
  if (Numero == 0 && !Regle.ZeroPerdu) return nullptr;
  TNetXi* Cible = TableNetXiDeNom(Base(), Regle.TableReferencee);
  if (!Cible || (Numero != 0 && Cible->ArticleExiste(Numero))) return nullptr;
  return CreerErreur(Regle.Description ? Regle.Message + Regle.Description(Article) : Regle.Message);
}

IPtr<IResultat> TVerificationReferenceDeclaree::Corriger(TOptionsVerificationArticle* Options) {
  switch (Regle.Correction) {
    case TypeCorrectionReference::Signaler: return TVerificationArticle::Corriger(Options);
    case TypeCorrectionReference::Supprimer: {
      if (Regle.Suppression) {
        if (Options) Options->Fait = true;
        if (const Cardinal Numero = Table ? XiNumeroCourant(Table->Xi()) : 0) Regle.Suppression(Numero);
        return nullptr;
      }
      IPtr<IResultat> R = CorrigerParSuppression();
      if (Options) Options->Fait = true;
      return R;
    }
    case TypeCorrectionReference::Effacer: break;
  }
  return TVerificationArticleCorrectionModification::Corriger(Options);
}

void TVerificationReferenceDeclaree::CorrigerArticle(void* Copie) {
  if (Regle.Controle) return;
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

void NoterTraductionImport(TTranslateurCle* Traducteur, const std::string& Table, Cardinal Ident, Cardinal Numero) {
  if (Traducteur) Traducteur->AjouterTraduction(Table, Ident, Numero);
}

IPtr<IResultat> ErreurImport(const char* Message) { return IPtr<IResultat>(grd::Creer<TErreur>(std::string(Message))); }

}  // namespace grd
