#include "tables/assessment/settings/ExamenScolaire.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/assessment/DefinitionBrevet.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"
#include "values/Version.h"

namespace grd {

namespace {
namespace examen_detail {

std::string Texte(std::string_view V) { return std::string(V); }

// The exam's pair as one text for the lookups by text.
std::string Paire(const TypeExamenScolaire& E) {
  return E.Abreviation.GetValeur() + "|" + E.LibelleLong.GetValeur();
}

Cardinal ChercherDans(grd::Xi<TypeExamenScolaire> X, const std::string& Abreviation, const std::string& LibelleLong) {
  TypeExamenScolaire Cle;
  Cle.Abreviation.SetValeur(Abreviation);
  Cle.LibelleLong.SetValeur(LibelleLong);
  return TNetExamenScolaire::ChercherParTexteDans(X, 2, Cle, Paire);
}

// A field of the exam, or Defaut when it does not exist.
template <class F, class V>
V DeLExamen(Cardinal Numero, F Champ, V Defaut) {
  TypeExamenScolaire E;
  return Numero && TExamenScolaire::Lire(Numero, E) ? Champ(E) : Defaut;
}

bool LibelleLongParmi(Cardinal Numero, std::initializer_list<std::string_view> Libelles) {
  return DeLExamen(
      Numero,
      [&](const TypeExamenScolaire& E) {
        const std::string L = E.LibelleLong.GetValeur();
        return std::find(Libelles.begin(), Libelles.end(), L) != Libelles.end();
      },
      false);
}

Cardinal ExamenDeLaDefinition(Integer j) {
  return TExamenScolaire::Chercher(Texte(AbreviationsExamensBrevet[static_cast<std::size_t>(j - 1)]),
                                   Texte(LibellesLongsExamensBrevet[static_cast<std::size_t>(j - 1)]));
}

TNetRelationExamenScolaireMetaMatiere* TableRelations() {
  return dynamic_cast<TNetRelationExamenScolaireMetaMatiere*>(
      TableNetXiDeNom(BaseDIndexCourant(), "RelationExamenScolaireMetaMatiere"));
}

template <class F>
std::vector<Cardinal> Relations(F Garder) {
  std::vector<Cardinal> L;
  TNetRelationExamenScolaireMetaMatiere::Parcourir([&] {
    grd::Xi<TypeRelationExamenScolaireMetaMatiere> X = TNetRelationExamenScolaireMetaMatiere::Courant();
    if (Garder(*X)) L.push_back(XiNumeroCourant(X));
    return false;
  });
  return L;
}

std::vector<Cardinal> DeLExamenCle2(Cardinal Examen) {
  TypeRelationExamenScolaireMetaMatiere G;
  G.NumeroExamenScolaire = Examen;
  std::vector<Cardinal> L;
  TNetRelationExamenScolaireMetaMatiere::Parcourir(
      [&] { return L.push_back(XiNumeroCourant(TNetRelationExamenScolaireMetaMatiere::Courant())), false; }, 2,
      &G, 1);
  return L;
}

}  // namespace examen_detail
}  // namespace

// ---- EXAMENSCOLAIRE

GRD_DECLARER_TABLE(TNetExamenScolaire, "EXAMENSCOLAIRE", ".EXA") {
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Abreviation))
      .Champ(GRD_CHAMP(T, LibelleCourt))
      .Champ(GRD_CHAMP(T, LibelleLong))
      .Champ(GRD_CHAMP(T, LibelleOption))
      .Taille(TailleExamenScolaireStockee);
  D.Avant(11, 0, 0, &TNetExamenScolaireAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Abreviation), 20)
      .Ansi(GRD_CHAMP(T, LibelleCourt), 50)
      .Ansi(GRD_CHAMP(T, LibelleLong), 80)
      .Ansi(GRD_CHAMP(T, LibelleOption), 50)
      .Taille(TailleExamenScolaireAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, Abreviation), ComparerChainesCourtes).Par(GRD_CHAMP(T, LibelleLong),
                                                                          ComparerChainesCourtes);
}

void TNetExamenScolaire::CreerArticlesParDefaut() {
  grd::Xi<TypeExamenScolaire> X = Handle();
  if (!X) return;
  for (Integer j = 1; j <= NombreExamensBrevet; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    if (examen_detail::ChercherDans(X, examen_detail::Texte(AbreviationsExamensBrevet[k]),
                                    examen_detail::Texte(LibellesLongsExamensBrevet[k])))
      continue;
    TypeExamenScolaire E;
    E.Abreviation.SetValeur(AbreviationsExamensBrevet[k]);
    E.LibelleCourt.SetValeur(LibellesCourtsExamensBrevet[k]);
    E.LibelleLong.SetValeur(LibellesLongsExamensBrevet[k]);
    E.LibelleOption.SetValeur(LibellesOptionsExamensBrevet[k]);
    PasserelleArticles().Creer(*this, &E);
  }
}

bool TNetExamenScolaire::EstArticleParDefaut(const void* Article) {
  return TExamenScolaire::EstParDefaut(*static_cast<const TypeExamenScolaire*>(Article));
}

bool TNetExamenScolaire::EstNumeroParDefaut(Cardinal Numero) {
  TypeExamenScolaire E;
  return Handle() && XiLireArticle(Handle(), Numero, &E) && TExamenScolaire::EstParDefaut(E);
}

void TNetExamenScolaire::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                         const void* Enregistrement) {
  ImporterParTexte(Numero, Resultat, Traducteur, Enregistrement, 2, examen_detail::Paire);
}

Cardinal TExamenScolaire::Chercher(const std::string& Abreviation, const std::string& LibelleLong) {
  return examen_detail::ChercherDans(TNetExamenScolaire::Courant(), Abreviation, LibelleLong);
}

bool TExamenScolaire::EstParDefaut(const TypeExamenScolaire& Article) {
  const std::string A = Article.Abreviation.GetValeur(), L = Article.LibelleLong.GetValeur();
  for (std::size_t k = 0; k < static_cast<std::size_t>(NombreExamensBrevet); ++k)
    if (A == AbreviationsExamensBrevet[k] && L == LibellesLongsExamensBrevet[k]) return true;
  return false;
}

bool TExamenScolaire::EstSerieCollege(Cardinal Numero) { return SerieExamenScolaire(Numero) == 0; }
bool TExamenScolaire::EstCollegeLV2(Cardinal Numero) {
  return examen_detail::DeLExamen(
      Numero, [](const TypeExamenScolaire& E) { return E.Abreviation.GetValeur() == "SC-LV2"; }, false);
}
bool TExamenScolaire::EstCollegeDP6(Cardinal Numero) {
  return examen_detail::DeLExamen(
      Numero, [](const TypeExamenScolaire& E) { return E.Abreviation.GetValeur() == "SC DP6"; }, false);
}
Cardinal TExamenScolaire::CollegeLV2SansOption() { return examen_detail::ExamenDeLaDefinition(11); }
Cardinal TExamenScolaire::CollegeDP6SansOption() { return examen_detail::ExamenDeLaDefinition(12); }
Cardinal TExamenScolaire::CollegeLV2HistoireDesArts() { return examen_detail::ExamenDeLaDefinition(19); }
Cardinal TExamenScolaire::CollegeDP6HistoireDesArts() { return examen_detail::ExamenDeLaDefinition(20); }

bool TExamenScolaire::ContientHistoireDesArts(Cardinal Numero) {
  for (Cardinal M : TRelationExamenScolaireMetaMatiere::MetaMatieresDeLExamen(Numero)) {
    TypeMetaMatiere Meta;
    if (TNetMetaMatiere::Lire(M, Meta) &&
        !TUtilitaireChaine::ChainesDifferentes(Meta.Libelle.GetValeur(), "HISTOIRE DES ARTS"))
      return true;
  }
  return false;
}

void InitialiserExamenScolaire(TypeExamenScolaire& Article) { Article = TypeExamenScolaire{}; }
void SauverPointeurExamenScolaire() { TNetExamenScolaire::SauverPointeur(); }
bool RestaurerPointeurExamenScolaire() { return TNetExamenScolaire::RestaurerPointeur(); }

Integer SerieExamenScolaire(Cardinal Numero) {
  return examen_detail::DeLExamen(
      Numero,
      [](const TypeExamenScolaire& E) {
        const std::string A = E.Abreviation.GetValeur();
        if (A == "SC-LV2" || A == "SC DP6") return 0;
        if (A == "SP" || A == "SP DP6") return 1;
        return 2;
      },
      2);
}

bool ExamenOptionGrecOuDecouverteProfessionnelle3h(Cardinal Numero) {
  return examen_detail::LibelleLongParmi(Numero, {"collège, option LV2, option facultative Grec",
                                                  "collège, option découverte professionnelle, option facultative Grec",
                                                  "collège, option LV2, option facultative découverte professionnelle"});
}

bool ExamenAvecDecouverteProfessionnelle6h(Cardinal Numero) {
  return examen_detail::LibelleLongParmi(
      Numero, {"collège, option découverte professionnelle, option facultative Langue régionale",
               "collège, option découverte professionnelle, option facultative LV2",
               "collège, option découverte professionnelle, sans option facultative",
               "collège, option découverte professionnelle, option facultative Latin",
               "collège, option découverte professionnelle, option facultative Grec",
               "professionnelle LV1 option découverte professionnelle",
               "professionnelle Sciences Physiques option découverte professionnelle",
               "technologique, option découverte professionnelle"});
}

bool ExamenProfessionnelSciencesPhysiques(Cardinal Numero) {
  return examen_detail::LibelleLongParmi(Numero, {"professionnelle Sciences Physiques sans option",
                                                  "professionnelle Sciences Physiques option découverte professionnelle"});
}

void AbreviationExamenScolaireCourant(std::string& Texte) {
  grd::Xi<TypeExamenScolaire> X = TNetExamenScolaire::Courant();
  Texte = X ? X->Abreviation.GetValeur() : std::string();
}

void LibelleSerieExamenScolaireCourant(bool Court, std::string& Texte) {
  grd::Xi<TypeExamenScolaire> X = TNetExamenScolaire::Courant();
  Texte = TraduireCle("GrdExamenScolaireSerie") + " " +
          (X ? (Court ? X->LibelleCourt.GetValeur() : X->LibelleLong.GetValeur()) : std::string());
}

void LibelleOptionExamenScolaireCourant(std::string& Texte) {
  grd::Xi<TypeExamenScolaire> X = TNetExamenScolaire::Courant();
  Texte = X ? X->LibelleOption.GetValeur() : std::string();
}

// ---- RelationExamenScolaireMetaMatiere

GRD_DECLARER_TABLE(TNetRelationExamenScolaireMetaMatiere, "RelationExamenScolaireMetaMatiere", ".REM") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Champ(GRD_CHAMP(T, CodeEpreuve))
      .Champ(GRD_CHAMP(T, Coefficient))
      .Champ(GRD_CHAMP(T, Facultatif))
      .Champ(GRD_CHAMP(T, NonCalculee))
      .Taille(TailleRelationExamenScolaireMetaMatiereStockee);
  D.Avant(11, 0, 0, &TNetRelationExamenScolaireMetaMatiereAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", Requise)
      .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
      .Champ(GRD_CHAMP(T, Ordre))
      .Ansi(GRD_CHAMP(T, CodeEpreuve), 3)
      .Champ(GRD_CHAMP(T, Coefficient))
      .Champ(GRD_CHAMP(T, Facultatif))
      .Champ(GRD_CHAMP(T, NonCalculee))
      .Taille(TailleRelationExamenScolaireMetaMatiereAvant11_0_0);
  D.Cle(true)
      .Par(GRD_CHAMP(T, NumeroExamenScolaire), ComparerCardinal)
      .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroExamenScolaire), ComparerCardinal).Par(GRD_CHAMP(T, Ordre), ComparerCardinal);
  D.Verifier(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", "NumeroExamenScolaire incorrect",
             TypeCorrectionReference::Supprimer)
      .Requise();
  D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", "NumeroMetaMatiere incorrect",
             TypeCorrectionReference::Supprimer)
      .Requise();
}

void TNetRelationExamenScolaireMetaMatiere::CreerArticlesParDefaut() {
  CreerRelationsExamenScolaireMetaMatiereParDefaut();
}

bool TNetRelationExamenScolaireMetaMatiere::EstNumeroParDefaut(Cardinal Numero) {
  return Handle() && XiArticleExiste(Handle(), Numero);
}

void TNetRelationExamenScolaireMetaMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                            TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationExamenScolaireMetaMatiere*>(Enregistrement);
    TypeRelationExamenScolaireMetaMatiere R;
    if (!Traducteur || !Traducteur->Traduire("EXAMENSCOLAIRE", Source.NumeroExamenScolaire, R.NumeroExamenScolaire))
      R.NumeroExamenScolaire = 0;
    if (!Traducteur || !Traducteur->Traduire("METAMATIERE", Source.NumeroMetaMatiere, R.NumeroMetaMatiere))
      R.NumeroMetaMatiere = 0;
    const Cardinal n = Handle() ? XiTrouverNumero(Handle(), 2, &R) : 0;
    if (!n) return;
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

Cardinal TRelationExamenScolaireMetaMatiere::Chercher(Cardinal MetaMatiere, Cardinal Examen) {
  grd::Xi<TypeRelationExamenScolaireMetaMatiere> X = TNetRelationExamenScolaireMetaMatiere::Courant();
  if (!X) return 0;
  TypeRelationExamenScolaireMetaMatiere Cle;
  Cle.NumeroExamenScolaire = Examen;
  Cle.NumeroMetaMatiere = MetaMatiere;
  return XiTrouverNumero(X, 2, &Cle);
}

std::vector<Cardinal> TRelationExamenScolaireMetaMatiere::MetaMatieresDeLExamen(Cardinal Examen) {
  std::vector<Cardinal> L;
  for (Cardinal n : examen_detail::DeLExamenCle2(Examen)) {
    TypeRelationExamenScolaireMetaMatiere R;
    if (Lire(n, R)) L.push_back(R.NumeroMetaMatiere);
  }
  return L;
}

std::vector<Cardinal> TRelationExamenScolaireMetaMatiere::ExamensDeLaMetaMatiere(Cardinal MetaMatiere) {
  std::vector<std::pair<Cardinal, Cardinal>> Paires;
  for (Cardinal n : NumerosRelationsExamenScolaireDeLaMetaMatiere(MetaMatiere)) {
    TypeRelationExamenScolaireMetaMatiere R;
    if (Lire(n, R)) Paires.emplace_back(R.NumeroExamenScolaire, R.NumeroMetaMatiere);
  }
  std::sort(Paires.begin(), Paires.end());
  std::vector<Cardinal> L;
  for (const auto& P : Paires) L.push_back(P.first);
  return L;
}

void InitialiserRelationExamenScolaireMetaMatiere(TypeRelationExamenScolaireMetaMatiere& Article) {
  Article = TypeRelationExamenScolaireMetaMatiere{};
}

std::vector<Cardinal> NumerosRelationsDeLExamenScolaire(Cardinal Examen) {
  return examen_detail::DeLExamenCle2(Examen);
}

std::vector<Cardinal> NumerosRelationsExamenScolaireDeLaMetaMatiere(Cardinal MetaMatiere) {
  return examen_detail::Relations(
      [&](const TypeRelationExamenScolaireMetaMatiere& R) { return R.NumeroMetaMatiere == MetaMatiere; });
}

bool ParcourirMetaMatieresExamenScolaireCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeExamenScolaire> E = TNetExamenScolaire::Courant();
  grd::Xi<TypeMetaMatiere> M = TNetMetaMatiere::Courant();
  if (!E || !M || !TNetRelationExamenScolaireMetaMatiere::Courant()) return false;
  TNetMetaMatiere::TCurseurGarde Garde;
  TypeRelationExamenScolaireMetaMatiere G;
  G.NumeroExamenScolaire = XiNumeroCourant(E);
  return TNetRelationExamenScolaireMetaMatiere::Parcourir(
      [&] {
        XiAllerANumero(M, TNetRelationExamenScolaireMetaMatiere::Courant()->NumeroMetaMatiere);
        return Rappel();
      },
      3, &G, 1);
}

bool AllerARelationExamenScolaireMetaMatiere(Cardinal Examen, Cardinal MetaMatiere) {
  grd::Xi<TypeRelationExamenScolaireMetaMatiere> X = TNetRelationExamenScolaireMetaMatiere::Courant();
  if (!X) return false;
  X->NumeroExamenScolaire = Examen;
  X->NumeroMetaMatiere = MetaMatiere;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool EstMetaMatiereFacultativeDansExamen(Cardinal MetaMatiere, Cardinal Examen) {
  TypeRelationExamenScolaireMetaMatiere R;
  const Cardinal n = TRelationExamenScolaireMetaMatiere::Chercher(MetaMatiere, Examen);
  return n && TRelationExamenScolaireMetaMatiere::Lire(n, R) && R.Facultatif;
}

bool EpreuveAutoriseDispense() {
  grd::Xi<TypeRelationExamenScolaireMetaMatiere> X = TNetRelationExamenScolaireMetaMatiere::Courant();
  if (!X) return false;
  const std::string Code = X->CodeEpreuve.GetValeur();
  return Code == "106" || Code == "107" || (Code == "108" && SerieExamenScolaire(X->NumeroExamenScolaire) == 0);
}

bool ExisteRelationExamenScolaireDeLaMetaMatiere(Cardinal MetaMatiere) {
  return !NumerosRelationsExamenScolaireDeLaMetaMatiere(MetaMatiere).empty();
}

void CreerRelationsExamenScolaireMetaMatiereParDefaut() {
  TNetRelationExamenScolaireMetaMatiere* T = examen_detail::TableRelations();
  if (!T || !TNetRelationExamenScolaireMetaMatiere::Courant() || !TNetExamenScolaire::Courant() ||
      !TNetMetaMatiere::Courant())
    return;
  InitialiserDefinitionBrevet();
  for (Integer i = 1; i <= NombreMetaMatieresBrevet; ++i) {
    const Cardinal Meta =
        TMetaMatiere::ChercherParLibelle(CodesMetaMatieresBrevet[static_cast<std::size_t>(i - 1)]);
    if (!Meta) continue;
    for (Integer j = 1; j <= NombreExamensBrevet; ++j) {
      const TypeEpreuveBrevet& C = EpreuveBrevet(i, j);
      if (C.CodeEpreuve.Longueur == 0) continue;
      const Cardinal Examen = examen_detail::ExamenDeLaDefinition(j);
      if (!Examen) continue;
      TypeRelationExamenScolaireMetaMatiere R;
      R.NumeroExamenScolaire = Examen;
      R.NumeroMetaMatiere = Meta;
      R.Ordre = C.Ordre;
      R.CodeEpreuve = C.CodeEpreuve;
      R.Coefficient = C.Coefficient;
      R.NonCalculee = C.NonCalculee;
      // A validation is never counted as a mark: it is optional.
      R.Facultatif = C.Facultatif || C.Validation;
      const Cardinal Existante = TRelationExamenScolaireMetaMatiere::Chercher(Meta, Examen);
      if (!Existante) {
        PasserelleArticles().Creer(*T, &R);
        continue;
      }
      TypeRelationExamenScolaireMetaMatiere A;
      if (!TRelationExamenScolaireMetaMatiere::Lire(Existante, A)) continue;
      R.Ident = A.Ident;
      const bool Egale = A.Ordre == R.Ordre && A.CodeEpreuve.GetValeur() == R.CodeEpreuve.GetValeur() &&
                         A.Coefficient == R.Coefficient && A.Facultatif == R.Facultatif &&
                         A.NonCalculee == R.NonCalculee;
      if (!Egale) PasserelleArticles().Modifier(*T, Existante, &R);
    }
  }
}

void ApresChargementRelationExamenScolaireMetaMatiere(const TypeVersion& Version) {
  TNetRelationExamenScolaireMetaMatiere* T = examen_detail::TableRelations();
  if (!T || !VersionInferieure(Version, {11, 0, 1, 0})) return;
  for (Cardinal n : examen_detail::Relations([](const TypeRelationExamenScolaireMetaMatiere&) { return true; }))
    PasserelleArticles().Supprimer(*T, n);
  CreerRelationsExamenScolaireMetaMatiereParDefaut();
}

void InscrireTablesExamensScolaires() {
  InscrireTable<TNetExamenScolaire>();
  InscrireTable<TNetRelationExamenScolaireMetaMatiere>();
  EnregistrerEtapeBase("TNetRelationExamenScolaireMetaMatiere", [](const TypeVersion& Version, IPortBase*) {
    ApresChargementRelationExamenScolaireMetaMatiere(Version);
  });
}

}  // namespace grd
