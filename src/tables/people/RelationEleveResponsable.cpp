#include "tables/people/RelationEleveResponsable.h"

#include <algorithm>
#include <set>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/Responsable.h"
#include "tables/people/RoutinesResponsable.h"

namespace grd {

namespace {
namespace relation_responsable_detail {

using TRelation = TypeRelationEleveResponsable;

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "RELATIONELEVERESPONSABLE"); }

// The student's links in key-2 order (by responsable Numero).
std::vector<std::pair<Cardinal, TRelation>> DeEleve(Cardinal Eleve) {
  std::vector<std::pair<Cardinal, TRelation>> R;
  grd::Xi<TRelation> X = TNetRelationEleveResponsable::Courant();
  if (!X || !Eleve) return R;
  TRelation Cle;
  Cle.NumeroEleve = Eleve;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TRelation L;
  while (XiIterateurSuivant(It, &L) && L.NumeroEleve == Eleve) R.emplace_back(It.Article, L);
  return R;
}

std::vector<std::pair<Cardinal, TRelation>> DeResponsable(Cardinal Responsable) {
  std::vector<std::pair<Cardinal, TRelation>> R;
  grd::Xi<TRelation> X = TNetRelationEleveResponsable::Courant();
  if (!X || !Responsable) return R;
  TRelation Cle;
  Cle.NumeroResponsable = Responsable;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Cle);
  TRelation L;
  while (XiIterateurSuivant(It, &L) && L.NumeroResponsable == Responsable) R.emplace_back(It.Article, L);
  return R;
}

// Gives each responsable of the list that rank: the existing link changed,
// else a new link.
void AffecterGenre(Cardinal Eleve, const std::vector<Cardinal>& Liste, Integer Genre) {
  for (Cardinal R : Liste) {
    if (const Cardinal n = TRelationEleveResponsable::Chercher(Eleve, R)) {
      TRelation L;
      if (TRelationEleveResponsable::Lire(n, L) && L.ResponsableLegal != Genre) {
        L.ResponsableLegal = Genre;
        ModifierRelationEleveResponsable(n, L);
      }
    } else {
      CreerRelationEleveResponsable(Eleve, R, Genre);
    }
  }
}

// Sets the flags that the link lacks (through the link service).
void Donner(Cardinal Relation, bool Bulletin, bool Courrier) {
  TRelation L;
  if (!Relation || !TRelationEleveResponsable::Lire(Relation, L)) return;
  const bool Change = (Bulletin && !L.DestinataireBulletin) || (Courrier && !L.DestinataireCourrier);
  if (Bulletin) L.DestinataireBulletin = 1;
  if (Courrier) L.DestinataireCourrier = 1;
  if (Change) ModifierRelationEleveResponsable(Relation, L);
}

}  // namespace relation_responsable_detail
}  // namespace

const TDeclarationTable& TNetRelationEleveResponsable::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationEleveResponsable;
    TDeclarationTable D("RELATIONELEVERESPONSABLE", ".REB", sizeof(T));
    D.Version(11, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", {.Obligatoire = true, .Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroResponsable), "RESPONSABLE", {.Obligatoire = true, .Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroLienParente), "LIENPARENTE", {.Traduire = true})
        .Champ(GRD_CHAMP(T, DestinataireBulletin))
        .Champ(GRD_CHAMP(T, DestinataireCourrier))
        .Champ(GRD_CHAMP(T, NumeroEREGEP))
        .Champ(GRD_CHAMP(T, ResponsableLegal))
        .Champ(GRD_CHAMP(T, AccesEspaceParents))
        .Taille(TailleRelationEleveResponsableStockee);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroResponsable), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroResponsable), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer)
        .Requise();
    D.Verifier(GRD_CHAMP(T, NumeroResponsable), "RESPONSABLE", "NumeroResponsable incorrect",
               TypeCorrectionReference::Supprimer)
        .Requise();
    D.Verifier(GRD_CHAMP(T, NumeroLienParente), "LIENPARENTE", "NumeroLienParente incorrect");
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

Cardinal TRelationEleveResponsable::Chercher(Cardinal Eleve, Cardinal Responsable) {
  grd::Xi<TypeRelationEleveResponsable> X = TNetRelationEleveResponsable::Courant();
  if (!X) return 0;
  TypeRelationEleveResponsable Cle;
  Cle.NumeroEleve = Eleve;
  Cle.NumeroResponsable = Responsable;
  return XiTrouverNumero(X, 2, &Cle);
}

void TListeRelationEleveResponsable::RelationsDeEleve(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (const auto& [n, L] : relation_responsable_detail::DeEleve(Eleve)) Liste.push_back(n);
}

void TListeRelationEleveResponsable::ResponsablesDeEleve(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (const auto& [n, L] : relation_responsable_detail::DeEleve(Eleve)) Liste.push_back(L.NumeroResponsable);
}

void TListeRelationEleveResponsable::ResponsablesDeGenre(Cardinal Eleve, Integer Genre, std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (const auto& [n, L] : relation_responsable_detail::DeEleve(Eleve))
    if (L.ResponsableLegal == Genre) Liste.push_back(L.NumeroResponsable);
}

Cardinal TListeRelationEleveResponsable::ResponsableDeGenre(Cardinal Eleve, Integer Genre) {
  std::vector<Cardinal> L;
  ResponsablesDeGenre(Eleve, Genre, L);
  return L.empty() ? 0 : L.back();
}

Cardinal TListeRelationEleveResponsable::ResponsablePrincipal(Cardinal Eleve) {
  for (const Integer Genre : {1, 2, 0}) {
    std::vector<Cardinal> L;
    ResponsablesDeGenre(Eleve, Genre, L);
    if (!L.empty()) return L.front();
  }
  return 0;
}

void TListeRelationEleveResponsable::RelationsDeResponsable(Cardinal Responsable, bool SeulementAccesEspaceParents,
                                                            std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (const auto& [n, L] : relation_responsable_detail::DeResponsable(Responsable))
    if (!SeulementAccesEspaceParents || L.AccesEspaceParents) Liste.push_back(n);
}

Integer TListeRelationEleveResponsable::NombreEleves(Cardinal Responsable) {
  std::set<Cardinal> Eleves;
  for (const auto& [n, L] : relation_responsable_detail::DeResponsable(Responsable)) Eleves.insert(L.NumeroEleve);
  return static_cast<Integer>(Eleves.size());
}

void TListeRelationEleveResponsable::ElevesDeResponsable(Cardinal Responsable, bool SeulementAccesEspaceParents,
                                                         std::vector<Cardinal>& Liste) {
  Liste.clear();
  for (const auto& [n, L] : relation_responsable_detail::DeResponsable(Responsable))
    if (!SeulementAccesEspaceParents || L.AccesEspaceParents) Liste.push_back(L.NumeroEleve);
}

namespace {
namespace relation_responsable_detail {

bool Extrait(Cardinal Responsable) {
  TypeResponsable R;
  return TNetResponsable::Lire(Responsable, R) && R.Extrait != 0;
}

// The students of the class over the school year.
std::vector<Cardinal> ElevesDeLaClasse(Cardinal Classe) {
  return ElevesDeClasse(Classe, PremierJourAnnee(), DernierJourAnneeScolaire(), false);
}

// The responsables of the student's links that Garder accepts, in the
// order of his links.
template <class F>
void ResponsablesDeLiens(Cardinal Eleve, std::vector<Cardinal>& Liste, F&& Garder) {
  std::vector<Cardinal> Liens;
  TListeRelationEleveResponsable::RelationsDeEleve(Eleve, Liens);
  TypeRelationEleveResponsable L;
  for (Cardinal n : Liens)
    if (TNetRelationEleveResponsable::Lire(n, L) && Garder(L)) Liste.push_back(L.NumeroResponsable);
}

void AjouterSansDouble(std::vector<Cardinal>& Liste, Cardinal Responsable) {
  if (std::find(Liste.begin(), Liste.end(), Responsable) == Liste.end()) Liste.push_back(Responsable);
}

// One of the responsable's links satisfies Test (only links to the listed
// students when Eleves is given).
template <class F>
bool UnLienDe(Cardinal Responsable, const std::vector<Cardinal>* Eleves, F&& Test) {
  for (const auto& [n, L] : DeResponsable(Responsable))
    if ((!Eleves || std::find(Eleves->begin(), Eleves->end(), L.NumeroEleve) != Eleves->end()) && Test(L)) return true;
  return false;
}

}  // namespace relation_responsable_detail
}  // namespace

void TListeRelationEleveResponsable::ResponsablesDeClasse(Cardinal Classe, bool SeulementLegaux1,
                                                          std::vector<Cardinal>& Liste) {
  namespace d = relation_responsable_detail;
  Liste.clear();
  if (Classe == 0) {
    std::vector<Cardinal> Extraits;
    TListeResponsable::Extraits(Extraits);
    for (Cardinal R : Extraits)
      if (!SeulementLegaux1 || d::UnLienDe(R, nullptr, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 1; }))
        Liste.push_back(R);
    return;
  }
  for (Cardinal Eleve : d::ElevesDeLaClasse(Classe)) {
    std::vector<Cardinal> Responsables;
    d::ResponsablesDeLiens(Eleve, Responsables, [SeulementLegaux1](const TypeRelationEleveResponsable& L) {
      return !SeulementLegaux1 || L.ResponsableLegal == 1;
    });
    for (Cardinal R : Responsables)
      if (d::Extrait(R)) d::AjouterSansDouble(Liste, R);
  }
}

void TListeRelationEleveResponsable::ResponsablesPourAffichage(Cardinal Classe, Integer Genre,
                                                               bool SeulementAccesEspaceParents, bool Extraire,
                                                               std::vector<Cardinal>& Liste) {
  namespace d = relation_responsable_detail;
  Liste.clear();
  if (Extraire) TGestionExtractionResponsable::ExtraireTous(true);
  const auto DuGenre = [Genre](const TypeRelationEleveResponsable& L) {
    switch (Genre) {
      case 0: return true;
      case 1: return L.ResponsableLegal == 1 || L.ResponsableLegal == 2;
      case 2: return L.ResponsableLegal == 1;
      case 3: return L.ResponsableLegal == 2;
      case 4: return L.ResponsableLegal != 1 && L.ResponsableLegal != 2;
      case 5: return L.AccesEspaceParents != 0;
      default: return false;
    }
  };
  std::vector<Cardinal> Eleves;
  std::vector<Cardinal> Candidats;
  if (Classe) {
    Eleves = d::ElevesDeLaClasse(Classe);
    for (Cardinal Eleve : Eleves) {
      std::vector<Cardinal> Responsables;
      if (Genre == 1) {
        // The legal responsable 1 before the 2.
        d::ResponsablesDeLiens(Eleve, Responsables, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 1; });
        d::ResponsablesDeLiens(Eleve, Responsables, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 2; });
      } else {
        d::ResponsablesDeLiens(Eleve, Responsables, DuGenre);
      }
      for (Cardinal R : Responsables)
        if (d::Extrait(R)) d::AjouterSansDouble(Candidats, R);
    }
  } else {
    std::vector<Cardinal> Extraits;
    TListeResponsable::Extraits(Extraits);
    for (Cardinal R : Extraits)
      if (Genre == 0 || d::UnLienDe(R, nullptr, DuGenre)) Candidats.push_back(R);
  }
  for (Cardinal R : Candidats)
    if (!SeulementAccesEspaceParents ||
        d::UnLienDe(R, Classe ? &Eleves : nullptr, [](const TypeRelationEleveResponsable& L) { return L.AccesEspaceParents != 0; }))
      Liste.push_back(R);
  // The selection becomes the candidates of the genre, before the web-space
  // filter, as the list screen expects.
  if (Extraire) TGestionExtractionResponsable::ExtraireExactement(Candidats, true);
}

void RelationsDeLienParente(Cardinal LienParente, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TIterateurXi It;
  XiIterateurDebut(It, TNetRelationEleveResponsable::Courant(), 0);
  TypeRelationEleveResponsable L;
  while (XiIterateurSuivant(It, &L))
    if (L.NumeroLienParente == LienParente) Liste.push_back(It.Article);
}

// ---- TDetailsResponsableDEleve

void TDetailsResponsableDEleve::DefinirEleve(Cardinal LEleve) {
  Eleve = LEleve;
  Responsable1 = Responsable2 = Autre1 = Autre2 = Autre3 = 0;
  Autres.clear();
  if (!Eleve) return;
  std::vector<Cardinal> L;
  TListeRelationEleveResponsable::ResponsablesDeGenre(Eleve, 1, L);
  Responsable1 = L.empty() ? 0 : L.front();
  TListeRelationEleveResponsable::ResponsablesDeGenre(Eleve, 2, L);
  Responsable2 = L.empty() ? 0 : L.front();
  TListeRelationEleveResponsable::ResponsablesDeGenre(Eleve, 0, Autres);
  Cardinal* Slots[] = {&Autre1, &Autre2, &Autre3};
  for (std::size_t i = 0; i < 3 && i < Autres.size(); ++i) *Slots[i] = Autres[i];
  std::sort(Autres.begin(), Autres.end());
}

Cardinal TDetailsResponsableDEleve::RelationResponsable1() const {
  return Responsable1 ? TRelationEleveResponsable::Chercher(Eleve, Responsable1) : 0;
}

Cardinal TDetailsResponsableDEleve::RelationResponsable2() const {
  return Responsable2 ? TRelationEleveResponsable::Chercher(Eleve, Responsable2) : 0;
}

// ---- TGestionImportResponsablesDEleve

void TGestionImportResponsablesDEleve::Affecter(Cardinal R1, Cardinal R2, std::vector<Cardinal> NouvellesAutres) {
  if (R1 == R2 && R1) R2 = 0;
  std::erase_if(NouvellesAutres, [&](Cardinal n) { return n == R1 || n == R2; });
  std::sort(NouvellesAutres.begin(), NouvellesAutres.end());
  const Cardinal Ancien1 = Responsable1, Ancien2 = Responsable2;
  const std::vector<Cardinal> AnciensAutres = Autres;
  if (!(R1 == Responsable1 && R2 == Responsable2 && NouvellesAutres == Autres)) {
    if (R1 && R1 != Responsable1) relation_responsable_detail::AffecterGenre(Eleve, {R1}, 1);
    if (R2 && R2 != Responsable2) relation_responsable_detail::AffecterGenre(Eleve, {R2}, 2);
    if (!NouvellesAutres.empty()) relation_responsable_detail::AffecterGenre(Eleve, NouvellesAutres, 0);
    std::vector<Cardinal> Anciens = {Ancien1, Ancien2};
    Anciens.insert(Anciens.end(), AnciensAutres.begin(), AnciensAutres.end());
    for (Cardinal A : Anciens) {
      if (!A || A == R1 || A == R2 ||
          std::find(NouvellesAutres.begin(), NouvellesAutres.end(), A) != NouvellesAutres.end())
        continue;
      if (const Cardinal n = TRelationEleveResponsable::Chercher(Eleve, A)) SupprimerRelationEleveResponsable(n);
    }
  }
  DefinirEleve(Eleve);
  const auto Nouveau = [&](Cardinal R) {
    return R && R != Ancien1 && R != Ancien2 &&
           std::find(AnciensAutres.begin(), AnciensAutres.end(), R) == AnciensAutres.end();
  };
  Responsable1Nouveau = Nouveau(Responsable1);
  Responsable2Nouveau = Nouveau(Responsable2);
}

void TGestionImportResponsablesDEleve::AffecterDestinataires() {
  using relation_responsable_detail::Donner;
  const Cardinal Lien1 = RelationResponsable1();
  const Cardinal Lien2 = RelationResponsable2();
  if (!Responsable2 || Responsable1Nouveau) Donner(Lien1, true, true);
  if (!Responsable1) {
    Donner(Lien2, true, true);
  } else if (Responsable2Nouveau && AdressesDifferentes(Responsable1, Responsable2)) {
    Donner(Lien2, true, false);
  }
  if (Responsable1 && Responsable2) {
    TypeRelationEleveResponsable L1, L2;
    TRelationEleveResponsable::Lire(Lien1, L1);
    TRelationEleveResponsable::Lire(Lien2, L2);
    Donner(Lien1, !L1.DestinataireBulletin && !L2.DestinataireBulletin,
           !L1.DestinataireCourrier && !L2.DestinataireCourrier);
  }
}

bool AdressesDifferentes(Cardinal Responsable1, Cardinal Responsable2) {
  return TGestionResponsable::AdressesDifferentes(Responsable1, Responsable2);
}

void InitialiserAccesEspaceParents() {
  grd::Xi<TypeEleve> Eleves = TNetEleve::Courant();
  if (!Eleves) return;
  std::set<Cardinal> Oui, Non;
  TListeCardinal Numeros;
  XiListerNumeros(Eleves, 0, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    TypeEleve E;
    if (!XiLireArticle(Eleves, Numeros.GetItem(i), &E) || E.Historique) continue;
    const TDetailsResponsableDEleve D(Numeros.GetItem(i));
    if (D.Responsable1) Oui.insert(D.RelationResponsable1());
    if (D.Responsable2) (AdressesDifferentes(D.Responsable1, D.Responsable2) ? Oui : Non).insert(D.RelationResponsable2());
    for (Cardinal A : D.Autres)
      if (const Cardinal n = TRelationEleveResponsable::Chercher(D.Eleve, A)) Non.insert(n);
  }
  for (const auto& [Ensemble, Valeur] : {std::pair{&Oui, Byte{1}}, std::pair{&Non, Byte{0}}})
    for (Cardinal n : *Ensemble) {
      TypeRelationEleveResponsable L;
      if (!n || !TRelationEleveResponsable::Lire(n, L)) continue;
      L.AccesEspaceParents = Valeur;
      ModifierRelationEleveResponsable(n, L);
    }
}

bool CreerRelationEleveResponsable(Cardinal Eleve, Cardinal Responsable, Integer Genre) {
  TNetXi* T = relation_responsable_detail::TableCourante();
  if (!T) return false;
  TypeRelationEleveResponsable L;
  L.NumeroEleve = Eleve;
  L.NumeroResponsable = Responsable;
  L.ResponsableLegal = Genre;
  return PasserelleArticles().Creer(*T, &L);
}

bool ModifierRelationEleveResponsable(Cardinal Relation, const TypeRelationEleveResponsable& Article) {
  TNetXi* T = relation_responsable_detail::TableCourante();
  return T && PasserelleArticles().Modifier(*T, Relation, &Article);
}

bool SupprimerRelationEleveResponsable(Cardinal Relation) {
  TNetXi* T = relation_responsable_detail::TableCourante();
  return T && PasserelleArticles().Supprimer(*T, Relation);
}

}  // namespace grd
