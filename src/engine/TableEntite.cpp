#include "engine/TableEntite.h"

#include <cstring>
#include <map>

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

// ---- Articles marked deleted in teacher-side files

namespace {
namespace table_entite_detail {

std::map<IPortBase*, std::map<std::string, std::vector<Cardinal>>>& ArticlesLus() {
  static std::map<IPortBase*, std::map<std::string, std::vector<Cardinal>>> M;
  return M;
}

}  // namespace table_entite_detail
}  // namespace

void MemoriserArticleLu(IPortBase* Base, const std::string& Table, Cardinal Numero) {
  table_entite_detail::ArticlesLus()[Base][Table].push_back(Numero);
}

std::vector<Cardinal> ArticlesLusMemorises(IPortBase* Base, const std::string& Table) {
  auto& M = table_entite_detail::ArticlesLus();
  const auto b = M.find(Base);
  if (b == M.end()) return {};
  const auto t = b->second.find(Table);
  return t == b->second.end() ? std::vector<Cardinal>{} : t->second;
}

void OublierArticlesLus(IPortBase* Base) { table_entite_detail::ArticlesLus().erase(Base); }

IPtr<IResultat> SupprimerArticlesMemorises(TNetXi& Source, TNetXiGrd& Destination) {
  IPtr<IResultat> Resultat;
  IPortBase* Base = Source.GetBase();
  const std::vector<Cardinal> Numeros = ArticlesLusMemorises(Base, Source.GetNom());
  const TPoigneeXi X = Source.Xi();
  if (X) {
    TTamponArticle Article(*X.Table());
    for (const Cardinal Numero : Numeros) {
      if (!Source.ChargerArticle(Numero, Article.Adresse())) continue;
      TArticleDansBase Paire;
      ArticleDansBase(Article.Adresse(), Base, Paire);
      IPtr<IResultat> R;
      Destination.SupprimerArticleImporte(&Paire, R);
      if (!R) continue;
      if (Resultat)
        Resultat->Ajouter(R.get());
      else
        Resultat = R;
    }
  }
  auto& M = table_entite_detail::ArticlesLus();
  if (const auto b = M.find(Base); b != M.end()) b->second.erase(Source.GetNom());
  return Resultat;
}

Cardinal NumeroEquivalentDansBase(IPortBase* Ici, IPortBase* Autre, const std::string& Table, Cardinal NumeroAutre) {
  if (!NumeroAutre) return 0;
  TNetXi* TableIci = TableNetXiDeNom(Ici, Table);
  TNetXi* TableAutre = TableNetXiDeNom(Autre, Table);
  if (!TableIci || !TableAutre) {
    const TCustomNetDonnee* D = DonneeDeNomDansBase(Ici, Table);
    return D && D->TientLieuDeTable() ? NumeroAutre : 0;
  }
  const TPoigneeXi X = TableAutre->Xi();
  if (!X) return 0;
  TTamponArticle Article(*X.Table());
  if (!TableAutre->ChargerArticle(NumeroAutre, Article.Adresse())) return 0;
  TArticleDansBase Paire;
  ArticleDansBase(Article.Adresse(), Autre, Paire);
  Integer n = -1;
  IPtr<IResultat> R = TableIci->ChercherArticleEquivalent(&Paire, n);
  if (n > 0 && !(R && R->EstErreur())) return static_cast<Cardinal>(n);
  Cardinal Ident = 0, Numero = 0;
  if (TableAutre->IdentDeNumero(NumeroAutre, Ident) && TableIci->NumeroDIdent(Ident, Numero)) return Numero;
  return 0;
}

}  // namespace grd
