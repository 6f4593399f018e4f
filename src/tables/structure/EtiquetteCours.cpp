#include "tables/structure/EtiquetteCours.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <tuple>
#include <utility>

#include "tables/structure/Cours.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace etiquette_cours_detail {

TPortsEtiquettesCours& Ports() {
  static TPortsEtiquettesCours P;
  return P;
}

using TR = TNetRelationCoursEtiquette;

void Lister(Integer Cle, Cardinal TypeRelationCoursEtiquette::*Champ, Cardinal Valeur, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationCoursEtiquette Groupe;
  Groupe.*Champ = Valeur;
  TR::Parcourir([&] { return Liste.push_back(XiNumeroCourant(TR::Courant())), false; }, Cle, &Groupe, 1);
}

Cardinal ChercherExact(Integer Cle, const TypeRelationCoursEtiquette& Cherche,
                       bool (*Egal)(const TypeRelationCoursEtiquette&, const TypeRelationCoursEtiquette&)) {
  grd::Xi<TypeRelationCoursEtiquette> X = TR::Courant();
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Cherche);
  TypeRelationCoursEtiquette R;
  return XiIterateurSuivant(It, &R) && Egal(R, Cherche) ? It.Article : 0;
}

}  // namespace etiquette_cours_detail
}  // namespace

void DefinirPortsEtiquettesCours(TPortsEtiquettesCours Ports) { etiquette_cours_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsEtiquetteCours() {
  EnregistrerCrochet("PortsEtiquettesCours", "services", [] { const auto& P = etiquette_cours_detail::Ports(); return UnDefini(P.Supprimer, P.SupprimerTableau); });
}

const TDeclarationTable& TNetEtiquetteCours::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeEtiquetteCours;
    TDeclarationTable D("ETIQUETTECOURS", ".ECO", sizeof(T));
    D.Version(10, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Libelle))
        .Taille(TailleEtiquetteCoursStockee);
    D.Avant(11, 0, 0, &TNetEtiquetteCoursAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code), 2)
        .Ansi(GRD_CHAMP(T, Libelle), 40)
        .Taille(48);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

const TDeclarationTable& TNetRelationCoursEtiquette::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationCoursEtiquette;
    TDeclarationTable D("RELATIONCOURSETIQUETTE", ".RCL", sizeof(T));
    D.Version(10, 0, 0, 0);
    const TOptionsReference Obligatoire{.Obligatoire = true, .Traduire = true};
    // Avant() may move the layouts: each is filled as soon as it is made.
    auto Remplir = [&](TDispositionStockee& L) {
      L.Champ(GRD_CHAMP(T, Ident))
          .Reference(GRD_CHAMP(T, NumeroCours), "COURS", Obligatoire)
          .Reference(GRD_CHAMP(T, NumeroEtiquette), "ETIQUETTECOURS", Obligatoire)
          .Champ(GRD_CHAMP(T, Semaine))
          .Taille(TailleRelationCoursEtiquetteStockee);
    };
    Remplir(D.Courante());
    Remplir(D.Avant(11, 0, 0, &TNetRelationCoursEtiquetteAvant11_0_0::ClasseStatique));
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroEtiquette), ComparerCardinal)
        .Par(GRD_CHAMP(T, Semaine), ComparerCardinal);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal).Par(GRD_CHAMP(T, Semaine), ComparerCardinal);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroEtiquette), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroCours), ComparerCardinal)
        .Par(GRD_CHAMP(T, Semaine), ComparerCardinal);
    // A lost course or label: reported with the relation's description, the
    // relation deleted through the service.
    for (const auto& [Champ, Table, Message] :
         {std::tuple{GRD_CHAMP(T, NumeroCours), "COURS", "Vérification RelationCoursEtiquette : Perte référence cours "},
          std::tuple{GRD_CHAMP(T, NumeroEtiquette), "ETIQUETTECOURS",
                     "Vérification RelationCoursEtiquette : Perte référence etiquette "}})
      D.Verifier(Champ, Table, Message, TypeCorrectionReference::Supprimer)
          .Requise()
          .Decrite([](const void* A) { return DescriptionRelationCoursEtiquette(*static_cast<const T*>(A)); })
          .SupprimeePar([](Cardinal Numero) {
            if (const auto& F = etiquette_cours_detail::Ports().Supprimer) F(Numero);
          });
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}


// ---- Labels

bool EtiquetteCoursExiste(Cardinal Numero) { return TNetEtiquetteCours::Existe(Numero); }

Cardinal TEtiquetteCours::ChercherParLibelle(const TypeChaineCourte<40>& Libelle) {
  grd::Xi<TypeEtiquetteCours> X = TNetEtiquetteCours::Courant();
  if (!X) return 0;
  TypeEtiquetteCours Cle;
  Cle.Libelle = Libelle;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeEtiquetteCours E;
  if (XiIterateurSuivant(It, &E) &&
      !TUtilitaireChaine::ChainesDifferentes(E.Libelle.GetValeur(), Libelle.GetValeur()))
    return It.Article;
  return 0;
}

void TEtiquetteCours::Libelle(Cardinal Numero, std::string& Texte) {
  TypeEtiquetteCours E;
  Lire(Numero, E);
  Texte = E.Libelle.GetValeur();
}

// ---- Relations

Cardinal TRelationCoursEtiquette::Chercher(Cardinal Cours, Cardinal Etiquette, Cardinal Semaine) {
  TypeRelationCoursEtiquette R;
  R.NumeroCours = Cours;
  R.NumeroEtiquette = Etiquette;
  R.Semaine = Semaine;
  return etiquette_cours_detail::ChercherExact(2, R, [](const auto& a, const auto& b) {
    return a.NumeroCours == b.NumeroCours && a.NumeroEtiquette == b.NumeroEtiquette && a.Semaine == b.Semaine;
  });
}

Cardinal TRelationCoursEtiquette::RelationDuCoursSemaine(Cardinal Cours, Cardinal Semaine) {
  TypeRelationCoursEtiquette R;
  R.NumeroCours = Cours;
  R.Semaine = Semaine;
  return etiquette_cours_detail::ChercherExact(
      3, R, [](const auto& a, const auto& b) { return a.NumeroCours == b.NumeroCours && a.Semaine == b.Semaine; });
}

void TRelationCoursEtiquette::ListeDuCours(Cardinal Cours, std::vector<Cardinal>& Liste) {
  etiquette_cours_detail::Lister(2, &TypeRelationCoursEtiquette::NumeroCours, Cours, Liste);
}

void TRelationCoursEtiquette::ListeDeLEtiquette(Cardinal Etiquette, std::vector<Cardinal>& Liste) {
  etiquette_cours_detail::Lister(4, &TypeRelationCoursEtiquette::NumeroEtiquette, Etiquette, Liste);
}

void TRelationCoursEtiquette::LibelleEtiquette(const TypeRelationCoursEtiquette& Article, std::string& Texte) {
  TEtiquetteCours::Libelle(Article.NumeroEtiquette, Texte);
}

void TRelationCoursEtiquette::LibelleEtiquetteDeRelation(Cardinal Numero, std::string& Texte) {
  Texte.clear();
  TypeRelationCoursEtiquette R;
  if (Lire(Numero, R)) LibelleEtiquette(R, Texte);
}

std::string DescriptionRelationCoursEtiquette(const TypeRelationCoursEtiquette& R) {
  return "Ident = " + std::to_string(R.Ident) + ";Cours = " + std::to_string(R.NumeroCours) +
         ";Etiquette = " + std::to_string(R.NumeroEtiquette) + ";";
}

void RetirerEtiquettesApres(Cardinal PlaceLimite, const TypeDomaine& Domaine) {
  std::vector<Cardinal> Marquees;
  TNetRelationCoursEtiquette::Parcourir([&] {
    grd::Xi<TypeRelationCoursEtiquette> X = TNetRelationCoursEtiquette::Courant();
    const TypeDomaine S = SemainesDuCoursApres(X->NumeroCours, PlaceLimite, Domaine);
    if (SemaineDans(S, static_cast<Integer>(X->Semaine))) Marquees.push_back(XiNumeroCourant(X));
    return false;
  });
  if (Marquees.empty()) return;
  if (const auto& F = etiquette_cours_detail::Ports().SupprimerTableau) F(Marquees);
}

}  // namespace grd
