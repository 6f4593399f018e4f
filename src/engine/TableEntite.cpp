#include "engine/TableEntite.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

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
  if (Regle.SaufParDefaut && Table->EstArticleParDefaut(Article)) return nullptr;
  const Cardinal Numero = Champ(Regle.Decalage);
  if (Numero == 0 && !Regle.ZeroPerdu) return nullptr;
  TNetXi* Cible = TableNetXiDeNom(Base(), Regle.TableReferencee);
  if (!Cible || (Numero != 0 && Cible->ArticleExiste(Numero))) return nullptr;
  return CreerErreur(Regle.Description ? Regle.Message + Regle.Description(Article) : Regle.Message);
}

IPtr<IResultat> TVerificationReferenceDeclaree::Corriger(TOptionsVerificationArticle* Options) {
  switch (Regle.Correction) {
    case TypeCorrectionReference::Signaler: return TVerificationArticle::Corriger(Options);
    case TypeCorrectionReference::Routine:
      if (Options) Options->Fait = true;
      if (const Cardinal Numero = Table ? XiNumeroCourant(Table->Xi()) : 0; Numero && Regle.Suppression)
        Regle.Suppression(Numero);
      return nullptr;
    case TypeCorrectionReference::Supprimer: {
      if (Regle.SuppressionRapportee) {
        if (Options) Options->Fait = true;
        const Cardinal Numero = Table ? XiNumeroCourant(Table->Xi()) : 0;
        return Numero ? Regle.SuppressionRapportee(Numero) : nullptr;
      }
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

namespace {
namespace table_entite_detail {

std::string TexteDePartie(const TCleDeclaree::TPartie& P, const Byte* Article) {
  if (P.Genre == TypeGenreChampStocke::Chaine) return *reinterpret_cast<const std::string*>(Article + P.Decalage);
  return ChaineCourteVersChaine(Article + P.Decalage, static_cast<Integer>(P.Capacite));
}

void EcrireTexteDePartie(const TCleDeclaree::TPartie& P, Byte* Article, const std::string& Texte) {
  if (P.Genre == TypeGenreChampStocke::Chaine)
    *reinterpret_cast<std::string*>(Article + P.Decalage) = Texte;
  else
    ChaineVersChaineCourte(Article + P.Decalage, Texte, static_cast<Integer>(P.Capacite));
}

// Texte cut to Unites UTF-16 units (never between the halves of a pair).
std::string CouperTexte(const std::string& Texte, Integer Unites) {
  if (Unites <= 0) return {};
  TypeChaineCourte<255> Tampon;
  const Integer Capacite = std::min<Integer>(Unites, 255);
  ChaineVersChaineCourte(&Tampon, Texte, Capacite);
  return ChaineCourteVersChaine(&Tampon, Capacite);
}

bool ClesUniquesLibres(TPoigneeXi X, const TDeclarationTable& D, const void* Article) {
  for (std::size_t i = 0; i < D.Cles.size(); ++i)
    if (D.Cles[i].Unique && XiTrouverNumero(X, static_cast<Integer>(i + 2), Article)) return false;
  return true;
}

}  // namespace table_entite_detail
}  // namespace

bool SuffixerLibelleEnDouble(TPoigneeXi X, const TDeclarationTable& D, void* Article, std::string& Rapport) {
  namespace ted = table_entite_detail;
  if (!X || XiTrouverNumero(X, 1, Article)) return false;
  const TCleDeclaree::TPartie* Texte = nullptr;
  for (std::size_t i = 0; i < D.Cles.size() && !Texte; ++i) {
    const TCleDeclaree& C = D.Cles[i];
    if (!C.Unique || !XiTrouverNumero(X, static_cast<Integer>(i + 2), Article)) continue;
    for (const TCleDeclaree::TPartie& P : C.Parties)
      if (P.Genre == TypeGenreChampStocke::Chaine ||
          (P.Genre == TypeGenreChampStocke::ChaineCourte && P.Capacite > 0)) {
        Texte = &P;
        break;
      }
    if (!Texte) return false;
  }
  if (!Texte) return false;
  auto* A = static_cast<Byte*>(Article);
  const std::string Ancien = ted::TexteDePartie(*Texte, A);
  const bool Borne = Texte->Genre == TypeGenreChampStocke::ChaineCourte;
  for (int n = 2; n < 10000; ++n) {
    const std::string Suffixe = " (" + std::to_string(n) + ")";
    const auto Place = static_cast<Integer>(Texte->Capacite) - static_cast<Integer>(Suffixe.size());
    if (Borne && Place < 1) break;
    const std::string Nouveau = (Borne ? ted::CouperTexte(Ancien, Place) : Ancien) + Suffixe;
    ted::EcrireTexteDePartie(*Texte, A, Nouveau);
    if (ted::ClesUniquesLibres(X, D, Article)) {
      Rapport = Format("libellé « %s » déjà présent, renommé « %s »", {Ancien, Nouveau});
      return true;
    }
  }
  ted::EcrireTexteDePartie(*Texte, A, Ancien);
  return false;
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

namespace {
namespace table_entite_detail {

std::map<IPortBase*, std::map<std::string, std::vector<Cardinal>>>& ArticlesModifies() {
  static std::map<IPortBase*, std::map<std::string, std::vector<Cardinal>>> M;
  return M;
}
TCompteurIdentOrigine& CompteurOrigine() {
  static TCompteurIdentOrigine F;
  return F;
}

}  // namespace table_entite_detail
}  // namespace

void DefinirCompteurIdentOrigine(TCompteurIdentOrigine Compteur) {
  table_entite_detail::CompteurOrigine() = std::move(Compteur);
}

Cardinal CompteurIdentOrigine(IPortBase* Base, const std::string& Table) {
  const auto& F = table_entite_detail::CompteurOrigine();
  return F && Base ? F(Base, Table) : 0;
}

void MemoriserArticleModifie(IPortBase* Base, const std::string& Table, Cardinal Numero, Cardinal Ident) {
  if (Ident > CompteurIdentOrigine(Base, Table)) return;  // made on the teacher's side
  table_entite_detail::ArticlesModifies()[Base][Table].push_back(Numero);
}

std::vector<Cardinal> ArticlesModifiesMemorises(IPortBase* Base, const std::string& Table) {
  auto& M = table_entite_detail::ArticlesModifies();
  const auto b = M.find(Base);
  if (b == M.end()) return {};
  const auto t = b->second.find(Table);
  return t == b->second.end() ? std::vector<Cardinal>{} : t->second;
}

void OublierArticlesModifies(IPortBase* Base) { table_entite_detail::ArticlesModifies().erase(Base); }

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
