#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"

#include <algorithm>
#include <map>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/structure/Niveau.h"

namespace grd {

namespace {
namespace rnm_detail {

using T = TypeRelationNiveauMetaMatiere;
using TTable = TNetRelationNiveauMetaMatiere;

TRelationNiveauMetaMatiereLiee& Liee() {
  static TRelationNiveauMetaMatiereLiee L;
  return L;
}

// The level's text, "" for a level absent or of a stand-in table.
bool LireNiveau(TNetXi& Table, Cardinal Numero, TypeNiveau& Niveau) {
  auto* Niveaux = dynamic_cast<TNetNiveau*>(TableNetXiDeNom(Table.GetBase(), "Niveau"));
  if (!Niveaux) return true;  // a stand-in: nothing to check
  return Numero != 0 && XiArticleExiste(Niveaux->Handle(), Numero) && XiLireArticle(Niveaux->Handle(), Numero, &Niveau);
}

std::string ControlerNiveau(TNetXi& Table, const void* Article) {
  const auto& R = *static_cast<const T*>(Article);
  TypeNiveau Niveau;
  if (!LireNiveau(Table, R.NumeroNiveau, Niveau)) return "NumeroNiveau incorrect";
  if (dynamic_cast<TNetNiveau*>(TableNetXiDeNom(Table.GetBase(), "Niveau")) && Niveau.Libelle.GetValeur().empty())
    return "Référénce NumeroNiveau Bidon " + DescriptionRelationNiveauMetaMatiere(R);
  return {};
}

std::string ControlerLiaisonService(TNetXi&, const void* Article) {
  const auto& R = *static_cast<const T*>(Article);
  if (!Liee() || Liee()(R.NumeroNiveau, R.NumeroMetaMatiere)) return {};
  return "RelationNiveauMetaMatiere sans service lié " + DescriptionRelationNiveauMetaMatiere(R);
}

void SupprimerRelation(Cardinal Numero) {
  if (TTable* Table = dynamic_cast<TTable*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONNIVEAUMETAMATIERE")))
    PasserelleArticles().Supprimer(*Table, Numero);
}

std::vector<Cardinal> Lister(Integer Cle, const T& Groupe, Integer NombreChamps) {
  std::vector<Cardinal> L;
  TTable::Parcourir(
      [&] {
        L.push_back(XiNumeroCourant(TTable::Courant()));
        return false;
      },
      Cle, &Groupe, NombreChamps);
  return L;
}

T GroupeNiveau(Cardinal NumeroNiveau, Byte Selectionnee = 0) {
  T G;
  G.NumeroNiveau = NumeroNiveau;
  G.Selectionnee = Selectionnee;
  return G;
}

}  // namespace rnm_detail
}  // namespace

const TDeclarationTable& TNetRelationNiveauMetaMatiere::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationNiveauMetaMatiere;
    TDeclarationTable D("RELATIONNIVEAUMETAMATIERE", ".RNM", sizeof(T));
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
        .Absent(GRD_CHAMP(T, Ordre))
        .Absent(GRD_CHAMP(T, Selectionnee))
        .Taille(TailleRelationNiveauMetaMatiereStockee);
    D.Avant(11, 0, 0, &TNetRelationNiveauMetaMatiereAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", Requise)
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
        .Absent(GRD_CHAMP(T, Ordre))
        .Absent(GRD_CHAMP(T, Selectionnee))
        .Taille(TailleRelationNiveauMetaMatiereStockee);
    // The teacher's file keeps his order and selection; its Idents are his.
    D.Avant(11, 0, 0, &TNetRelationNiveauMetaMatiereCarnelisAvant11_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", {.Obligatoire = true})
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", {.Obligatoire = true})
        .Champ(GRD_CHAMP(T, Ordre))
        .Champ(GRD_CHAMP(T, Selectionnee))
        .Sauter(3)
        .Taille(20);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
        .Par(GRD_CHAMP(T, Selectionnee), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Ordre), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroNiveau), ComparerCardinal)
        .Par(GRD_CHAMP(T, Ordre), ComparerCardinal)
        .Par(GRD_CHAMP(T, Ident), ComparerCardinal);
    D.VerifierArticle("NumeroNiveau", rnm_detail::ControlerNiveau).CorrigeePar(rnm_detail::SupprimerRelation);
    D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", "NumeroMetaMatiere incorrect",
               TypeCorrectionReference::Supprimer)
        .Requise();
    D.VerifierArticle("LiaisonService", rnm_detail::ControlerLiaisonService).CorrigeePar(rnm_detail::SupprimerRelation);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationNiveauMetaMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                    TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationNiveauMetaMatiere*>(Enregistrement);
    TypeRelationNiveauMetaMatiere Cherche;
    InitialiserArticleRelationNiveauMetaMatiere(Cherche);
    Cardinal Traduit = 0;
    Cherche.NumeroMetaMatiere =
        Traducteur && Traducteur->Traduire("METAMATIERE", Source.NumeroMetaMatiere, Traduit) ? Traduit : 0;
    Cherche.NumeroNiveau = Traducteur && Traducteur->Traduire("Niveau", Source.NumeroNiveau, Traduit) ? Traduit : 0;
    Cardinal Trouve = XiTrouverNumero(Handle(), 2, &Cherche);
    if (!Trouve) {
      if (!PasserelleArticles().Creer(*this, &Cherche)) {
        Resultat = ErreurImport(
            "Echec de création de la relation entre le "
            "niveau et la méta-matière");
        return;
      }
      Trouve = XiTrouverNumero(Handle(), 2, &Cherche);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- Class functions and routines

Cardinal TRelationNiveauMetaMatiere::Chercher(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere) {
  TypeRelationNiveauMetaMatiere R;
  R.NumeroNiveau = NumeroNiveau;
  R.NumeroMetaMatiere = NumeroMetaMatiere;
  return XiTrouverNumero(TNetRelationNiveauMetaMatiere::Courant(), 2, &R);
}

void InitialiserArticleRelationNiveauMetaMatiere(TypeRelationNiveauMetaMatiere& Article) {
  Article = TypeRelationNiveauMetaMatiere{};
  Article.Selectionnee = 1;
}

void SauverPointeurRelationNiveauMetaMatiere() { TNetRelationNiveauMetaMatiere::SauverPointeur(); }
void RestaurerPointeurRelationNiveauMetaMatiere() { TNetRelationNiveauMetaMatiere::RestaurerPointeur(); }

bool AllerAIdentRelationNiveauMetaMatiere(Cardinal Ident) {
  return TNetRelationNiveauMetaMatiere::ChercherParIdent(Ident);
}

bool CreerRelationNiveauMetaMatiere(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere) {
  auto* Table =
      dynamic_cast<TNetRelationNiveauMetaMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONNIVEAUMETAMATIERE"));
  if (!Table) return false;
  TypeRelationNiveauMetaMatiere R;
  InitialiserArticleRelationNiveauMetaMatiere(R);
  R.NumeroNiveau = NumeroNiveau;
  R.NumeroMetaMatiere = NumeroMetaMatiere;
  return PasserelleArticles().Creer(*Table, &R);
}

bool SupprimerRelationNiveauMetaMatiere(Cardinal Numero) {
  auto* Table =
      dynamic_cast<TNetRelationNiveauMetaMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONNIVEAUMETAMATIERE"));
  return Table && PasserelleArticles().Supprimer(*Table, Numero);
}

std::vector<Cardinal> ListerRelationsDeMetaMatiere(Cardinal NumeroMetaMatiere) {
  TypeRelationNiveauMetaMatiere G;
  G.NumeroMetaMatiere = NumeroMetaMatiere;
  return rnm_detail::Lister(2, G, 1);
}

std::vector<Cardinal> ListerRelationsDeNiveau(Cardinal NumeroNiveau) {
  // Key 3 sorts the selection descending: the walk starts at the selected.
  return rnm_detail::Lister(3, rnm_detail::GroupeNiveau(NumeroNiveau, 1), 1);
}

std::vector<Cardinal> ListerRelationsDeNiveauParOrdre(Cardinal NumeroNiveau) {
  return rnm_detail::Lister(4, rnm_detail::GroupeNiveau(NumeroNiveau), 1);
}

std::vector<Cardinal> ListerMetaMatieresNiveau(Cardinal NumeroNiveau) {
  std::vector<Cardinal> L;
  TypeRelationNiveauMetaMatiere R;
  for (Cardinal n : ListerRelationsDeNiveau(NumeroNiveau))
    if (TNetRelationNiveauMetaMatiere::Lire(n, R)) L.push_back(R.NumeroMetaMatiere);
  return L;
}

void ListerMetaMatieresSelectionneesNiveau(Cardinal NumeroNiveau, std::vector<Cardinal>& Liste) {
  TypeRelationNiveauMetaMatiere R;
  for (Cardinal n : ListerRelationsDeNiveau(NumeroNiveau)) {
    if (!TNetRelationNiveauMetaMatiere::Lire(n, R) || !R.Selectionnee) continue;
    auto Place = std::lower_bound(Liste.begin(), Liste.end(), R.NumeroMetaMatiere);
    if (Place == Liste.end() || *Place != R.NumeroMetaMatiere) Liste.insert(Place, R.NumeroMetaMatiere);
  }
}

Integer NombreMetaMatieresNiveau(Cardinal NumeroNiveau) {
  return static_cast<Integer>(ListerRelationsDeNiveauParOrdre(NumeroNiveau).size());
}

bool ExisteMetaMatiereSelectionneeNiveau(Cardinal NumeroNiveau) {
  TypeRelationNiveauMetaMatiere R;
  for (Cardinal n : ListerRelationsDeNiveauParOrdre(NumeroNiveau))
    if (TNetRelationNiveauMetaMatiere::Lire(n, R) && R.Selectionnee) return true;
  return false;
}

void SelectionnerMetaMatieresNiveau(Cardinal NumeroNiveau) {
  for (Cardinal n : ListerRelationsDeNiveauParOrdre(NumeroNiveau)) DefinirSelectionRelationNiveauMetaMatiere(n, 1);
}

bool DefinirOrdreRelationNiveauMetaMatiere(Cardinal Numero, Cardinal Ordre) {
  const grd::Xi<TypeRelationNiveauMetaMatiere> X = TNetRelationNiveauMetaMatiere::Courant();
  TypeRelationNiveauMetaMatiere R;
  if (!XiLireArticle(X, Numero, &R)) return false;
  R.Ordre = Ordre;
  XiModifierArticle(X, Numero, &R);
  return StatutXi == 0;
}

bool DefinirSelectionRelationNiveauMetaMatiere(Cardinal Numero, Byte Selectionnee) {
  const grd::Xi<TypeRelationNiveauMetaMatiere> X = TNetRelationNiveauMetaMatiere::Courant();
  TypeRelationNiveauMetaMatiere R;
  if (!XiLireArticle(X, Numero, &R)) return false;
  R.Selectionnee = Selectionnee;
  XiModifierArticle(X, Numero, &R);
  return StatutXi == 0;
}

namespace {
namespace rnm_detail {

Cardinal NiveauCourant() {
  const auto Niveaux = TNetNiveau::Courant();
  return Niveaux ? XiNumeroCourant(Niveaux) : 0;
}

Cardinal RelationCourante() {
  const auto X = TTable::Courant();
  return X ? XiNumeroCourant(X) : 0;
}

}  // namespace rnm_detail
}  // namespace

Integer NombreMetaMatieresNiveauCourant() { return NombreMetaMatieresNiveau(rnm_detail::NiveauCourant()); }
bool ExisteMetaMatiereNiveauCourant() { return NombreMetaMatieresNiveauCourant() > 0; }
bool ExisteMetaMatiereSelectionneeNiveauCourant() {
  return ExisteMetaMatiereSelectionneeNiveau(rnm_detail::NiveauCourant());
}
void SelectionnerMetaMatieresNiveauCourant() { SelectionnerMetaMatieresNiveau(rnm_detail::NiveauCourant()); }
bool ParcourirMetaMatieresNiveauCourant(const std::function<bool()>& Rappel) {
  return ParcourirMetaMatieresNiveau(rnm_detail::NiveauCourant(), Rappel);
}

bool DefinirOrdreRelationNiveauMetaMatiereCourante(Cardinal Ordre) {
  const Cardinal n = rnm_detail::RelationCourante();
  return n && DefinirOrdreRelationNiveauMetaMatiere(n, Ordre);
}

bool DefinirSelectionRelationNiveauMetaMatiereCourante(Byte Selectionnee) {
  const Cardinal n = rnm_detail::RelationCourante();
  return n && DefinirSelectionRelationNiveauMetaMatiere(n, Selectionnee);
}

bool AjouterIdentRelationNiveauMetaMatiereCourante(std::vector<Cardinal>& Idents) {
  if (rnm_detail::RelationCourante()) Idents.push_back(TNetRelationNiveauMetaMatiere::Courant()->Ident);
  return false;
}

bool AjouterMetaMatiereSiSelectionnee(std::vector<Cardinal>& Metas) {
  if (!rnm_detail::RelationCourante()) return false;
  const TypeRelationNiveauMetaMatiere& R = *TNetRelationNiveauMetaMatiere::Courant();
  if (!R.Selectionnee) return false;
  const auto Place = std::lower_bound(Metas.begin(), Metas.end(), R.NumeroMetaMatiere);
  if (Place == Metas.end() || *Place != R.NumeroMetaMatiere) Metas.insert(Place, R.NumeroMetaMatiere);
  return false;
}

void DefinirOrdreRelationsNiveauMetaMatiere(const std::vector<Cardinal>& Relations, bool AvecSelection) {
  for (std::size_t i = 0; i < Relations.size(); ++i) {
    DefinirOrdreRelationNiveauMetaMatiere(Relations[i], static_cast<Cardinal>(i));
    if (AvecSelection) DefinirSelectionRelationNiveauMetaMatiere(Relations[i], 1);
  }
}

void RenumeroterRelationsNiveau(Cardinal NumeroNiveau) {
  DefinirOrdreRelationsNiveauMetaMatiere(ListerRelationsDeNiveauParOrdre(NumeroNiveau), false);
}

namespace {
namespace rnm_detail {

// Every relation by level, each level's in key-4 order.
std::map<Cardinal, std::vector<Cardinal>> ParNiveau() {
  std::map<Cardinal, std::vector<Cardinal>> M;
  TTable::Parcourir(
      [&] {
        M[TTable::Courant()->NumeroNiveau].push_back(XiNumeroCourant(TTable::Courant()));
        return false;
      },
      4);
  return M;
}

}  // namespace rnm_detail
}  // namespace

void InitialiserOrdreRelationsNiveauMetaMatiere() {
  for (const auto& [Niveau, Relations] : rnm_detail::ParNiveau())
    DefinirOrdreRelationsNiveauMetaMatiere(Relations, true);
}

void CompleterOrdreRelationsNiveauMetaMatiere() {
  for (const auto& [Niveau, Relations] : rnm_detail::ParNiveau()) {
    Cardinal Dernier = 1;  // none: the first completed gets 2
    TypeRelationNiveauMetaMatiere R;
    for (Cardinal n : Relations)
      if (TNetRelationNiveauMetaMatiere::Lire(n, R) && R.Ordre != 0) Dernier = R.Ordre;
    for (Cardinal n : Relations)
      if (TNetRelationNiveauMetaMatiere::Lire(n, R) && R.Ordre == 0)
        DefinirOrdreRelationNiveauMetaMatiere(n, Dernier + 1);
  }
}

void InitialiserSelectionRelationsNiveauMetaMatiere() {
  ParcourirNiveaux([] {
    const TypeNiveau& N = *TNetNiveau::Courant();
    const Cardinal Numero = XiNumeroCourant(TNetNiveau::Courant());
    if (!N.Libelle.GetValeur().empty() && NombreMetaMatieresNiveau(Numero) > 0 &&
        !ExisteMetaMatiereSelectionneeNiveau(Numero))
      SelectionnerMetaMatieresNiveau(Numero);
    return false;
  });
}

bool ParcourirRelationsNiveauMetaMatiere(const std::function<bool()>& Rappel) {
  return TNetRelationNiveauMetaMatiere::Parcourir(Rappel);
}

bool ParcourirMetaMatieresNiveau(Cardinal NumeroNiveau, const std::function<bool()>& Rappel) {
  TNetMetaMatiere::TCurseurGarde Garde;
  const auto G = rnm_detail::GroupeNiveau(NumeroNiveau, 1);
  return TNetRelationNiveauMetaMatiere::Parcourir(
      [&] {
        if (const auto Metas = TNetMetaMatiere::Courant())
          XiAllerANumero(Metas, TNetRelationNiveauMetaMatiere::Courant()->NumeroMetaMatiere);
        return Rappel();
      },
      3, &G, 1);
}

bool ParcourirNiveauxMetaMatiere(Cardinal NumeroMetaMatiere, const std::function<bool()>& Rappel) {
  TypeRelationNiveauMetaMatiere G;
  G.NumeroMetaMatiere = NumeroMetaMatiere;
  return TNetRelationNiveauMetaMatiere::Parcourir(
      [&] {
        if (const auto Niveaux = TNetNiveau::Courant())
          XiAllerANumero(Niveaux, TNetRelationNiveauMetaMatiere::Courant()->NumeroNiveau);
        return Rappel();
      },
      2, &G, 1);
}

std::string DescriptionRelationNiveauMetaMatiere(const TypeRelationNiveauMetaMatiere& Article) {
  // A table not built in this base (a stand-in) names nothing.
  std::string Niveau, Meta;
  if (TNetNiveau::Courant() && TNetNiveau::Existe(Article.NumeroNiveau))
    LibelleNiveau(Article.NumeroNiveau, false, Niveau);
  if (TNetMetaMatiere::Courant() && TNetMetaMatiere::Existe(Article.NumeroMetaMatiere))
    Meta = LibelleCourtMetaMatiere(Article.NumeroMetaMatiere);
  return Format("Ident    = %d;", {Article.Ident}) + Format("Niveau  = %s;", {Niveau}) +
         Format("MetaMatiere = %s;", {Meta});
}

void DefinirRelationNiveauMetaMatiereLiee(TRelationNiveauMetaMatiereLiee Liee) { rnm_detail::Liee() = std::move(Liee); }

void EnregistrerCrochetsRelationNiveauMetaMatiere() {
  EnregistrerCrochet("RelationNiveauMetaMatiereLiee", "tables/assessment (services d'un niveau et d'une méta-matière)",
                     [] { return static_cast<bool>(rnm_detail::Liee()); });
}

}  // namespace grd
