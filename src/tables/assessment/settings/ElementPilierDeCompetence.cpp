#include "tables/assessment/settings/ElementPilierDeCompetence.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificateurReferenceCompetence)

namespace {
namespace element_detail {

TPortsCompetences& Ports() {
  static TPortsCompetences P;
  return P;
}

std::string SurUneLigne(std::string Texte) {
  for (std::size_t p; (p = Texte.find("\r\n")) != std::string::npos;) Texte.replace(p, 2, " ");
  return Texte;
}

}  // namespace element_detail
}  // namespace

void DefinirPortsCompetences(TPortsCompetences Ports) { element_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsCompetences() {
  EnregistrerCrochet("PortsCompetences", "tables", [] {
    const auto& P = element_detail::Ports();
    return UnDefini(P.LireTexte, P.PilierDeCode, P.PilierEquivalent);
  });
}

std::string LireTexteCompetence(Cardinal Texte) {
  const auto& F = element_detail::Ports().LireTexte;
  return F && Texte ? F(Texte) : std::string();
}

// ---- Checker

TVerificateurReferenceCompetence::TVerificateurReferenceCompetence(Cardinal LeDecalage, std::string Table,
                                                                   std::string LeMessage, bool Zero, bool EnSupprimant,
                                                                   std::function<std::string()> LaDescription)
    : Decalage(LeDecalage),
      TableReferencee(std::move(Table)),
      Message(std::move(LeMessage)),
      ZeroPerdu(Zero),
      Supprimer(EnSupprimant),
      Description(std::move(LaDescription)) {}

IPtr<IResultat> TVerificateurReferenceCompetence::Controler(TOptionsVerificationArticle*) {
  if (!Table || !Table->Xi()) return nullptr;
  Cardinal Numero = 0;
  std::memcpy(&Numero, static_cast<const Byte*>(Table->Xi().Enregistrement()) + Decalage, sizeof Numero);
  if (!Numero && !ZeroPerdu) return nullptr;
  TNetXi* Cible = TableNetXiDeNom(Base(), TableReferencee);
  if (!Cible || (Numero && Cible->ArticleExiste(Numero))) return nullptr;
  return IPtr<IResultat>(grd::Creer<TErreur>(Message + (Description ? Description() : std::string())));
}

IPtr<IResultat> TVerificateurReferenceCompetence::Corriger(TOptionsVerificationArticle* Options) {
  if (!Supprimer) {
    if (Options) Options->Fait = true;
    return nullptr;
  }
  IPtr<IResultat> R = CorrigerParSuppression();
  if (Options) Options->Fait = true;
  return R;
}

// ---- Table

GRD_DECLARER_TABLE(TNetElementPilierDeCompetence, "ELEMENTPILIERDECOMPETENCE", ".EPL") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, Pilier), "PILIERDECOMPETENCE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Champ(GRD_CHAMP(T, Code))
      .Reference(GRD_CHAMP(T, Libelle), "TEXTE", {.Traduire = true})
      .Taille(TailleElementPilierDeCompetenceStockee);
  D.Avant(11, 0, 0, &TNetElementPilierDeCompetenceAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, Pilier), "PILIERDECOMPETENCE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Ansi(GRD_CHAMP(T, Code), 11)
      .Reference(GRD_CHAMP(T, Libelle), "TEXTE", {.Traduire = true})
      .Taille(TailleElementPilierDeCompetenceAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, Pilier), ComparerCardinal).Par(GRD_CHAMP(T, Ordre), ComparerEntier);
  D.Cle(false).Par(GRD_CHAMP(T, Pilier), ComparerCardinal).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
}

void TNetElementPilierDeCompetence::Initialiser() {
  TBaseNetElementPilierDeCompetence::Initialiser();
  auto Description = [] {
    std::string Texte;
    DescriptionElementPilierDeCompetenceCourant(Texte);
    return Texte;
  };
  using T = TypeElementPilierDeCompetence;
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(T, Pilier), "PILIERDECOMPETENCE", "Vérification ElementPilierDeCompetence : Perte référence Pilier ",
      true, true, Description));
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(T, Libelle), "TEXTE", "Vérification ElementPilierDeCompetence : Perte référence Libelle ", false, true,
      Description));
}

bool TNetElementPilierDeCompetence::EstArticleParDefaut(const void* Article) {
  const auto& E = *static_cast<const TypeElementPilierDeCompetence*>(Article);
  TNetXi* Piliers = TableNetXiDeNom(GetBase(), "PILIERDECOMPETENCE");
  return Piliers && E.Pilier && Piliers->ArticleExiste(E.Pilier);
}

bool TNetElementPilierDeCompetence::EstNumeroParDefaut(Cardinal Numero) {
  TypeElementPilierDeCompetence E;
  return Handle() && XiLireArticle(Handle(), Numero, &E) && EstArticleParDefaut(&E);
}

IPtr<IResultat> TNetElementPilierDeCompetence::ChercherArticleEquivalent(const void* ArticleDansBase,
                                                                         Integer& Numero) {
  Numero = -1;
  const auto* Paire = static_cast<const TArticleDansBase*>(ArticleDansBase);
  const auto& Autre = *static_cast<const TypeElementPilierDeCompetence*>(Paire->Article);
  const auto& F = element_detail::Ports().PilierEquivalent;
  const Integer Ici = IndexBaseEntite(GetBase());
  const Cardinal Pilier = F && Autre.Pilier ? F(IndexBaseEntite(Paire->Base), Autre.Pilier) : 0;
  const Cardinal n = Pilier ? TElementPilierDeCompetence::ChercherParPilierEtOrdreDansBase(Ici, Pilier, Autre.Ordre) : 0;
  if (n) Numero = static_cast<Integer>(n);
  return nullptr;
}

// ---- Class functions and routines

Cardinal TElementPilierDeCompetence::ChercherParPilierEtOrdre(Cardinal Pilier, Integer Ordre) {
  return ChercherParPilierEtOrdreDansBase(IndexBaseCourante(), Pilier, Ordre);
}

Cardinal TElementPilierDeCompetence::ChercherParPilierEtOrdreDansBase(Integer IndexBase, Cardinal Pilier,
                                                                     Integer Ordre) {
  grd::Xi<TypeElementPilierDeCompetence> X = TNetElementPilierDeCompetence::CourantDansBase(IndexBase);
  if (!X) return 0;
  TypeElementPilierDeCompetence Cle;
  Cle.Pilier = Pilier;
  Cle.Ordre = Ordre;
  return XiTrouverNumero(X, 2, &Cle);
}

void TElementPilierDeCompetence::ListerElementsDuPilier(Cardinal Pilier, std::vector<Cardinal>& Liste) {
  Liste = NumerosElementsDuPilier(Pilier);
}

void TElementPilierDeCompetence::Code(Cardinal Numero, std::string& Texte) {
  TypeElementPilierDeCompetence E;
  Texte = Lire(Numero, E) ? E.Code.GetValeur() : std::string();
}

void TElementPilierDeCompetence::Libelle(Cardinal Numero, bool SansRetourLigne, std::string& Texte) {
  TypeElementPilierDeCompetence E;
  Texte = Lire(Numero, E) ? LireTexteCompetence(E.Libelle) : std::string();
  if (SansRetourLigne) Texte = element_detail::SurUneLigne(Texte);
}

void TElementPilierDeCompetence::LibelleComplet(Cardinal Numero, bool SansRetourLigne, std::string& Texte) {
  std::string C;
  Code(Numero, C);
  Libelle(Numero, SansRetourLigne, Texte);
  if (!C.empty()) Texte = C + TParametrageElementPilierDeCompetence::Separateur + Texte;
}

bool TElementPilierDeCompetence::ExisteQuatriemeElementLangueFrancaise() {
  const auto& F = element_detail::Ports().PilierDeCode;
  const Cardinal Pilier = F ? F("LANGFRANC") : 0;
  return Pilier && ExisteParPilierEtOrdre(Pilier, 4);
}

std::vector<Cardinal> NumerosElementsDuPilier(Cardinal Pilier) {
  std::vector<Cardinal> L;
  TypeElementPilierDeCompetence G;
  G.Pilier = Pilier;
  TNetElementPilierDeCompetence::Parcourir(
      [&] { return L.push_back(XiNumeroCourant(TNetElementPilierDeCompetence::Courant())), false; }, 2, &G, 1);
  return L;
}

bool ElementPilierDeCompetenceExiste(Cardinal Numero) { return TNetElementPilierDeCompetence::Existe(Numero); }

void DescriptionElementPilierDeCompetenceCourant(std::string& Texte) {
  grd::Xi<TypeElementPilierDeCompetence> X = TNetElementPilierDeCompetence::Courant();
  if (!X) return Texte.clear();
  Texte = Format("Ident    = %d;", {static_cast<Integer>(X->Ident)}) +
          Format("Pilier  = %d;", {static_cast<Integer>(X->Pilier)}) + Format("Ordre = %d;", {X->Ordre});
}

void InscrireTableElementPilierDeCompetence() {
  InscrireTable<TNetElementPilierDeCompetence>();
  EnregistrerCrochetsCompetences();
}

}  // namespace grd
