#include "tables/assessment/settings/Competence.h"

#include <cstddef>
#include <cstring>
#include "platform/Exceptions.h"
#include <utility>

#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"

namespace grd {

namespace {
namespace competence_detail {

TPortsReferentielCompetences& Ports() {
  static TPortsReferentielCompetences P;
  return P;
}

std::string SurUneLigne(std::string Texte) {
  for (std::size_t p; (p = Texte.find("\r\n")) != std::string::npos;) Texte.replace(p, 2, " ");
  return Texte;
}

}  // namespace competence_detail
}  // namespace

void DefinirPortsReferentielCompetences(TPortsReferentielCompetences Ports) {
  competence_detail::Ports() = std::move(Ports);
}

void EnregistrerCrochetsReferentielCompetences() {
  EnregistrerCrochet("PortsReferentielCompetences", "tables", [] {
    const auto& P = competence_detail::Ports();
    return UnDefini(P.CorrespondanceVersion10, P.ImporterReferentielCompetences);
  });
}

GRD_DECLARER_TABLE(TNetCompetence, "COMPETENCE", ".COP") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Version(10, 0, 0, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, ElementPilier), "ELEMENTPILIERDECOMPETENCE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Champ(GRD_CHAMP(T, Code))
      .Champ(GRD_CHAMP(T, Libelle))
      .Champ(GRD_CHAMP(T, Identifiant))
      .Champ(GRD_CHAMP(T, Optionnel));
  // The raw record: the code and the label's TEXTE Ident are read by the
  // reader itself (offsets 12 and 24).
  D.Avant(11, 0, 0, &TNetCompetenceAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, ElementPilier), "ELEMENTPILIERDECOMPETENCE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Sauter(16)
      .Taille(TailleCompetenceAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, ElementPilier), ComparerCardinal).Par(GRD_CHAMP(T, Ordre), ComparerEntier);
  D.Cle(false).Par(GRD_CHAMP(T, ElementPilier), ComparerCardinal).Par(GRD_CHAMP(T, Code), ComparerChaines);
  D.Cle(true).Par(GRD_CHAMP(T, Identifiant), ComparerChaines);
}

void TNetCompetence::Initialiser() {
  TBaseNetCompetence::Initialiser();
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(TypeCompetence, ElementPilier), "ELEMENTPILIERDECOMPETENCE",
      "Vérification Competence : Perte référence ElementPilier ", true, false, [] {
        std::string Texte;
        DescriptionCompetenceCourante(Texte);
        return Texte;
      }));
}

void TNetCompetence::CreerArticlesParDefaut() {
  if (!Handle() || XiNombreArticles(Handle()) != 0) return;
  if (const auto& F = competence_detail::Ports().ImporterReferentielCompetences) F();
}

bool TNetCompetence::EstArticleParDefaut(const void* Article) {
  const auto& C = *static_cast<const TypeCompetence*>(Article);
  auto* Elements = dynamic_cast<TNetElementPilierDeCompetence*>(TableNetXiDeNom(GetBase(), "ELEMENTPILIERDECOMPETENCE"));
  return Elements && C.ElementPilier && Elements->EstNumeroParDefaut(C.ElementPilier);
}

bool TNetCompetence::EstNumeroParDefaut(Cardinal Numero) {
  TypeCompetence C;
  return Handle() && XiLireArticle(Handle(), Numero, &C) && EstArticleParDefaut(&C);
}

IPtr<IResultat> TNetCompetence::ChercherArticleEquivalent(const void* ArticleDansBase, Integer& Numero) {
  const auto* Paire = static_cast<const TArticleDansBase*>(ArticleDansBase);
  const auto& Autre = *static_cast<const TypeCompetence*>(Paire->Article);
  const Cardinal n = Autre.Identifiant.empty()
                         ? 0
                         : TCompetence::ChercherParIdentifiantDansBase(IndexBaseEntite(GetBase()), Autre.Identifiant);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

IPtr<IResultat> TNetCompetenceAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                             TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetCompetence::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  auto& C = *static_cast<TypeCompetence*>(Memoire);
  const auto* S = static_cast<const Byte*>(Stocke);
  // The code, whole (up to 11 single-byte characters).
  C.Code = ChaineCourteAnsiVersChaine(S + 12, 11);
  Cardinal IdentTexte = 0;
  std::memcpy(&IdentTexte, S + 24, sizeof IdentTexte);
  Cardinal Texte = 0;
  if (TNetXi* Textes = TableNetXiDeNom(GetBase(), "TEXTE"))
    Texte = Textes->NumeroDIdentLu(IdentTexte, false, 0, false, Resultat, *this);
  C.Libelle = LireTexteCompetence(Texte);
  bool Optionnel = false;
  const auto& F = competence_detail::Ports().CorrespondanceVersion10;
  if (!F || !F(C.Libelle, C.Identifiant, Optionnel)) throw Exception("ID INVALID " + C.Libelle);  // the loader reports it and goes on
  C.Optionnel = Optionnel;
  return Resultat;
}

// ---- Class functions and routines

Cardinal TCompetence::ChercherParIdentifiant(const std::string& Identifiant) {
  return ChercherParIdentifiantDansBase(IndexBaseCourante(), Identifiant);
}

Cardinal TCompetence::ChercherParIdentifiantDansBase(Integer IndexBase, const std::string& Identifiant) {
  grd::Xi<TypeCompetence> X = TNetCompetence::CourantDansBase(IndexBase);
  if (!X) return 0;
  TypeCompetence Cle;
  Cle.Identifiant = Identifiant;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 4, &Cle);
  TypeCompetence Trouve;
  return XiIterateurSuivant(It, &Trouve) && Trouve.Identifiant == Identifiant ? It.Article : 0;
}

void TCompetence::ListerCompetencesDeLElement(Cardinal Element, std::vector<Cardinal>& Liste) {
  Liste = NumerosCompetencesDeLElement(Element);
}

void TCompetence::ListerCompetencesDuPilier(Cardinal Pilier, std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (Cardinal E : NumerosElementsDuPilier(Pilier))
    for (Cardinal C : NumerosCompetencesDeLElement(E)) Liste.push_back(C);
}

Integer TCompetence::NombreCompetencesDuPilier(Cardinal Pilier) {
  std::vector<Cardinal> L;
  ListerCompetencesDuPilier(Pilier, L);
  return static_cast<Integer>(L.size());
}

Cardinal TCompetence::Pilier(Cardinal Numero) {
  TypeCompetence C;
  TypeElementPilierDeCompetence E;
  return Lire(Numero, C) && TElementPilierDeCompetence::Lire(C.ElementPilier, E) ? E.Pilier : 0;
}

void TCompetence::Libelle(Cardinal Numero, bool SansRetourLigne, std::string& Texte) {
  TypeCompetence C;
  Texte = Lire(Numero, C) ? C.Libelle : std::string();
  if (SansRetourLigne) Texte = competence_detail::SurUneLigne(Texte);
}

void TCompetence::LibelleComplet(Cardinal Numero, bool SansRetourLigne, std::string& Texte) {
  TypeCompetence C;
  Libelle(Numero, SansRetourLigne, Texte);
  if (Lire(Numero, C) && !C.Code.empty()) Texte = C.Code + " - " + Texte;
}

std::vector<Cardinal> NumerosCompetencesDeLElement(Cardinal Element) {
  std::vector<Cardinal> L;
  TypeCompetence G;
  G.ElementPilier = Element;
  TNetCompetence::Parcourir([&] { return L.push_back(XiNumeroCourant(TNetCompetence::Courant())), false; }, 2, &G,
                            1);
  return L;
}

bool CompetenceExiste(Cardinal Numero) { return TNetCompetence::Existe(Numero); }

void DescriptionCompetenceCourante(std::string& Texte) {
  grd::Xi<TypeCompetence> X = TNetCompetence::Courant();
  if (!X) return Texte.clear();
  Texte = Format("Ident    = %d;", {static_cast<Integer>(X->Ident)}) +
          Format("ElementPilier  = %d;", {static_cast<Integer>(X->ElementPilier)}) +
          Format("Ordre = %d;", {X->Ordre});
}

bool CompetencesDifferentes(const TypeCompetence& A, const TypeCompetence& B) {
  return A.Ident != B.Ident || A.ElementPilier != B.ElementPilier || A.Ordre != B.Ordre ||
         A.Optionnel != B.Optionnel || A.Code != B.Code || A.Libelle != B.Libelle || A.Identifiant != B.Identifiant;
}

void InscrireTableCompetence() {
  InscrireTable<TNetCompetence>();
  EnregistrerCrochetsReferentielCompetences();
}

}  // namespace grd
