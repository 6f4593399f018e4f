#include <libxml/tree.h>

#include <algorithm>

#include "framework/Verifiable.h"
#include "objectstore/StockObjets.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNoeudReferentiel)

namespace {
namespace referentiel_detail {

// The self-check of the referential, as the self-check service runs it.
class TVerifierReferentiel : public TCustomVerifiable {
 public:
  TErreur* Verifier(TOptionsVerification* O) override {
    IPtr<IResultat> R = TReferentiel::Verifier();
    if (TErreur* Herite = TCustomVerifiable::Verifier(O))
      ChainerErreur(Herite, R, "TVerifierReferentiel.Verifier");
    // A temporary error: the collector frees it.
    return R ? dynamic_cast<TErreur*>(ObjetDe(R.get())) : nullptr;
  }
};

struct TEtatReferentiel {
  TNoeudReferentiel* Racine = nullptr;  // owned
  std::vector<TClass> EnCours;          // sorted
  bool AVerifier = false;
  TVerifierReferentiel* Verification = nullptr;  // owned
};
TEtatReferentiel* Etat = nullptr;

TEtatReferentiel& EtatCree() {
  if (!Etat) {
    Etat = new TEtatReferentiel;
    TClasseFinalisable::InscrireFinalisation(TReferentiel::ClasseStatique(), &TReferentiel::Finaliser);
    Etat->Racine = ::grd::Creer<TNoeudReferentiel>(TArticle::ClasseStatique(),
                                                  TClasseArticle::De(TArticle::ClasseStatique())->ListeChampsPublies());
    Etat->Verification = ::grd::Creer<TVerifierReferentiel>();
    TSingletonVerifiables::Inscrire(Etat->Verification);
  }
  return *Etat;
}

bool EnCours(TClass Classe) {
  return Etat && std::binary_search(Etat->EnCours.begin(), Etat->EnCours.end(), Classe);
}

bool EstArticle(TClass Classe) { return Classe && Classe->HeriteDe(TArticle::ClasseStatique()); }

class TTrouverTables : public TCustomTraiterInstance {
 public:
  bool Traiter(TObject* Objet) override {
    Tables.push_back(static_cast<TCustomTable*>(Objet));
    return false;
  }
  std::vector<TCustomTable*> Tables;
};

// The rules of a correct access path for the computed field F; the first
// wrong step, or -1.
Integer EtapeIncorrecte(TChampPublie* F) {
  TInfosAcces* Chemin = F->InfosAcces;
  TChampPublie* Precedent = F;
  for (Integer k = 0; k < Chemin->Nombre(); ++k) {
    const TypeItemInfoAcces& E = Chemin->Etape(k);
    TClass Classe = E.ClasseArticle ? E.ClasseArticle : TArticle::ClasseStatique();
    TListeChampsPublies Liste = TReferentiel::ChampsPublies(Classe);
    if (E.NumeroChamp < 0 || E.NumeroChamp >= static_cast<Integer>(Liste.size())) return k;
    TChampPublie* G = Liste[static_cast<std::size_t>(E.NumeroChamp)];
    TClass D = G->Proprietaire;
    TClass V = G->GetClasse();
    const bool Derniere = k == Chemin->Nombre() - 1;
    if (!Derniere) {
      if (!EstArticle(V)) return k;
      const bool Relie = (Precedent->Proprietaire && Precedent->Proprietaire->HeriteDe(D)) ||
                         (Precedent->Proprietaire && Precedent->Proprietaire->HeriteDe(V)) ||
                         (Precedent->GetClasse() && Precedent->GetClasse()->HeriteDe(D));
      if (!Relie) return k;
    } else {
      const bool Objet = V == TObject::ClasseStatique();
      const bool Correcte =
          (Objet && G->GetGenre() == F->GetGenre()) ||
          (Objet && F->GetClasse() && F->GetClasse()->HeriteDe(TCustomTableauValeurs::ClasseStatique())) ||
          (EstArticle(V) && F->GetClasse() && F->GetClasse()->HeriteDe(TListeArticles::ClasseStatique()));
      if (!Correcte) return k;
    }
    Precedent = G;
  }
  return -1;
}

class TVerifierNoeud : public TCustomTraiterInstance {
 public:
  bool Traiter(TObject* Objet) override {
    auto* N = static_cast<TNoeudReferentiel*>(Objet);
    const std::string NomClasse(N->GetClasse()->Nom());
    if (N->GetParent() && N->GetParent()->GetClasse() != N->GetClasse()->Parent())
      Ajouter(Format("La classe du noeud parent (%s) n'est pas un ancêtre de la classe du noeud (%s)",
                     {std::string(N->GetParent()->GetClasse()->Nom()),
                      std::string(N->GetClasse()->Parent() ? N->GetClasse()->Parent()->Nom() : "")}));
    for (const TypeBaseEtTable& E : N->GetBasesEtTables()) {
      if (E.Base) {
        if (N->GetParent() && !N->GetParent()->ContientBase(E.Base))
          Ajouter(Format("Le père du noeud devrait avoir la même base : %s", {NomClasse}));
        if (E.Table)
          for (TNoeudReferentiel* F : N->GetFils())
            if (F->ContientBase(E.Base)) {
              Ajouter(Format("Un fils du noeud ne doit pas avoir la même base : %s", {NomClasse}));
              break;
            }
      } else if (!E.Table) {
        Ajouter(Format("Table et Base à NIL pour le noeud : %s", {NomClasse}));
      }
      if (E.Table) {
        for (Integer i = 0; i < E.Table->NombreChamps(); ++i) {
          auto* R = dynamic_cast<TChampReference*>(E.Table->Champ(i));
          if (!R) continue;
          TNoeudReferentiel* Cible = TReferentiel::Racine()->Trouver(R->GetClasseReferencee());
          if (Cible && N->ComparerOrdre(Cible) > 0) {
            Ajouter(Format("Erreur d'ordonnancement des tables dans le référentiel : %s --> %s",
                           {NomClasse, std::string(R->GetClasseReferencee()->Nom())}));
            break;
          }
        }
      }
    }
    for (TChampPublie* F : N->ChampsPubliesComplets()) {
      if (!F->AInfosAcces()) continue;
      Integer k = EtapeIncorrecte(F);
      if (k < 0) continue;
      const TypeItemInfoAcces& E = F->InfosAcces->Etape(k);
      TClass Classe = E.ClasseArticle ? E.ClasseArticle : TArticle::ClasseStatique();
      Ajouter(Format("L'élément (%s, %d) du chemin est incorrect", {std::string(Classe->Nom()), E.NumeroChamp}));
      return true;
    }
    return false;
  }
  void Ajouter(const std::string& Message) {
    ChainerErreur(::grd::Creer<TErreur>(Message), Erreur, "TVerifierReferentiel.Verifier");
  }
  IPtr<IResultat> Erreur;
};

}  // namespace referentiel_detail
}  // namespace

// ---- TNoeudReferentiel

TNoeudReferentiel::TNoeudReferentiel(TClass LaClasse, TListeChampsPublies ChampsPropres)
    : TObjetInterfacable(nullptr, false), Classe(LaClasse), ChampsPublies(std::move(ChampsPropres)) {}

TNoeudReferentiel::~TNoeudReferentiel() {
  for (TNoeudReferentiel* f : Fils) f->Free();
  for (TChampPublie* c : ChampsPublies) c->Free();
}

TNoeudReferentiel* TNoeudReferentiel::Trouver(TClass LaClasse) {
  if (!LaClasse) return nullptr;
  if (LaClasse == Classe) return this;
  if (LaClasse == TArticle::ClasseStatique()) return TReferentiel::Racine();
  if (!referentiel_detail::EstArticle(LaClasse)) return nullptr;
  TNoeudReferentiel* P = TReferentiel::Racine()->Trouver(LaClasse->Parent());
  if (!P) return nullptr;
  for (TNoeudReferentiel* f : P->Fils)
    if (f->Classe == LaClasse) return f;
  return nullptr;
}

TNoeudReferentiel* TNoeudReferentiel::Enregistrer(TClass LaClasse) {
  if (TNoeudReferentiel* n = Trouver(LaClasse)) return n;
  const TClasseArticle* CA = TClasseArticle::De(LaClasse);
  if (!CA) return nullptr;
  auto& Etat = referentiel_detail::EtatCree();
  Etat.EnCours.insert(std::lower_bound(Etat.EnCours.begin(), Etat.EnCours.end(), LaClasse), LaClasse);
  TListeChampsPublies Liste = CA->ListeChampsPublies();
  // The classes its references name first, so that they come before it.
  for (TChampPublie* f : Liste)
    if (f->GetGenre() == tkClass && referentiel_detail::EstArticle(f->GetClasse()) &&
        !referentiel_detail::EnCours(f->GetClasse()))
      TReferentiel::Racine()->Enregistrer(f->GetClasse());
  TNoeudReferentiel* Parent = TReferentiel::Racine()->Enregistrer(LaClasse->Parent());
  TNoeudReferentiel* Noeud = Trouver(LaClasse);
  if (!Noeud && Parent) {
    const std::size_t n = Parent->ChampsPubliesComplets().size();
    TListeChampsPublies Propres(Liste.begin() + static_cast<std::ptrdiff_t>(std::min(n, Liste.size())), Liste.end());
    for (std::size_t i = 0; i < std::min(n, Liste.size()); ++i) Liste[i]->Free();
    Liste.clear();
    Noeud = ::grd::Creer<TNoeudReferentiel>(LaClasse, std::move(Propres));
    Parent->AjouterFils(Noeud);
  }
  for (TChampPublie* f : Liste) f->Free();
  auto i = std::lower_bound(Etat.EnCours.begin(), Etat.EnCours.end(), LaClasse);
  if (i != Etat.EnCours.end() && *i == LaClasse) Etat.EnCours.erase(i);
  return Noeud;
}

void TNoeudReferentiel::AjouterFils(TNoeudReferentiel* Noeud) {
  Fils.push_back(Noeud);
  Noeud->Parent = this;
  for (std::size_t i = 0; i < Fils.size(); ++i) Fils[i]->Adresser(Profondeur + 1, static_cast<Integer>(i));
  referentiel_detail::EtatCree().AVerifier = true;
}

void TNoeudReferentiel::Adresser(Integer LaProfondeur, Integer LeRang) {
  Profondeur = LaProfondeur;
  Rang = LeRang;
  for (std::size_t i = 0; i < Fils.size(); ++i) Fils[i]->Adresser(Profondeur + 1, static_cast<Integer>(i));
}

std::vector<TypeBaseEtTable>::iterator TNoeudReferentiel::EntreeDe(TBase* Base) {
  auto i = std::lower_bound(BasesEtTables.begin(), BasesEtTables.end(), Base,
                            [](const TypeBaseEtTable& e, TBase* b) { return std::less<TBase*>()(e.Base, b); });
  return (i != BasesEtTables.end() && i->Base == Base) ? i : BasesEtTables.end();
}

bool TNoeudReferentiel::ContientBase(TBase* Base) const {
  return std::any_of(BasesEtTables.begin(), BasesEtTables.end(), [&](const auto& e) { return e.Base == Base; });
}

bool TNoeudReferentiel::InscrireTable(TCustomTable* Table) {
  TBase* Base = Table->GetBase();
  if (EntreeDe(Base) != BasesEtTables.end()) return false;
  auto i = std::lower_bound(BasesEtTables.begin(), BasesEtTables.end(), Base,
                            [](const TypeBaseEtTable& e, TBase* b) { return std::less<TBase*>()(e.Base, b); });
  BasesEtTables.insert(i, {Base, Table});
  if (Base) {
    TClass CB = Base->ClassType();
    if (CB != TBase::ClasseStatique() && std::find(ClassesDeBases.begin(), ClassesDeBases.end(), CB) == ClassesDeBases.end())
      ClassesDeBases.push_back(CB);
    if (Parent) Parent->AjouterBase(Base);
  }
  return true;
}

void TNoeudReferentiel::AjouterBase(TBase* Base) {
  if (EntreeDe(Base) != BasesEtTables.end()) return;
  auto i = std::lower_bound(BasesEtTables.begin(), BasesEtTables.end(), Base,
                            [](const TypeBaseEtTable& e, TBase* b) { return std::less<TBase*>()(e.Base, b); });
  BasesEtTables.insert(i, {Base, nullptr});
  if (Parent) Parent->AjouterBase(Base);
}

bool TNoeudReferentiel::DesinscrireTable(TCustomTable* Table) {
  auto i = EntreeDe(Table->GetBase());
  if (i == BasesEtTables.end() || i->Table != Table) return false;
  TBase* Base = i->Base;
  BasesEtTables.erase(i);
  if (Parent) Parent->RetirerBase(Base);
  return true;
}

void TNoeudReferentiel::RetirerBase(TBase* Base) {
  if (!Base || NombreTables(Base) > 0) return;
  auto i = EntreeDe(Base);
  if (i == BasesEtTables.end()) return;
  BasesEtTables.erase(i);
  if (Parent) Parent->RetirerBase(Base);
}

Integer TNoeudReferentiel::NombreTables(TBase* Base) const {
  Integer n = 0;
  for (const auto& e : BasesEtTables)
    if (e.Base == Base && e.Table) ++n;
  for (TNoeudReferentiel* f : Fils) n += f->NombreTables(Base);
  return n;
}

void TNoeudReferentiel::InscrireChampReferencant(TChampReference* Colonne) {
  auto i = std::lower_bound(ChampsReferencants.begin(), ChampsReferencants.end(), Colonne);
  if (i == ChampsReferencants.end() || *i != Colonne) ChampsReferencants.insert(i, Colonne);
  referentiel_detail::EtatCree().AVerifier = true;
}

void TNoeudReferentiel::DesinscrireChampReferencant(TChampReference* Colonne) {
  auto i = std::lower_bound(ChampsReferencants.begin(), ChampsReferencants.end(), Colonne);
  if (i != ChampsReferencants.end() && *i == Colonne) ChampsReferencants.erase(i);
  if (referentiel_detail::Etat) referentiel_detail::Etat->AVerifier = true;
}

TListeChampsPublies TNoeudReferentiel::ChampsPubliesComplets() const {
  TListeChampsPublies Liste = Parent ? Parent->ChampsPubliesComplets() : TListeChampsPublies{};
  Liste.insert(Liste.end(), ChampsPublies.begin(), ChampsPublies.end());
  return Liste;
}

bool TNoeudReferentiel::TraiterNoeuds(TCustomTraiterInstance& Visiteur, TBase* Base, bool AvecBase) {
  if (AvecBase && !ContientBase(Base)) return false;
  if (Visiteur.Traiter(this)) return true;
  for (std::size_t i = 0; i < Fils.size(); ++i)
    if (Fils[i]->TraiterNoeuds(Visiteur, Base, AvecBase)) return true;
  return false;
}

bool TNoeudReferentiel::TraiterTables(TCustomTraiterInstance& Visiteur, TBase* Base) {
  auto i = EntreeDe(Base);
  if (i != BasesEtTables.end() && i->Table) return Visiteur.Traiter(i->Table);
  // Copied: a visitor may free tables, never nodes.
  std::vector<TNoeudReferentiel*> Enfants = Fils;
  for (TNoeudReferentiel* f : Enfants)
    if (f->TraiterTables(Visiteur, Base)) return true;
  return false;
}

std::vector<TCustomTable*> TNoeudReferentiel::Tables(TBase* Base) {
  referentiel_detail::TTrouverTables Trouver;
  TraiterTables(Trouver, Base);
  return Trouver.Tables;
}

void TNoeudReferentiel::ListerReferencants(const TypeReferenceArticle& Reference, TCustomFiltreArticle* Filtre,
                                           TBase* Base, TListeArticles& Liste) {
  // Copied: a filter may reset references, never add columns.
  std::vector<TChampReference*> Colonnes = ChampsReferencants;
  for (TChampReference* c : Colonnes) {
    TCustomTable* T = c->GetTable();
    if (Filtre && Filtre->SansTransitoires && T->EstTransitoire() && T->GetClasseArticle() == Classe) continue;
    if (Base && T->GetBase() != Base) continue;
    PListeArticles L = c->ListerReferencants(Reference, Filtre);
    Liste.AjouterListe(*L);
  }
  if (Parent) Parent->ListerReferencants(Reference, Filtre, Base, Liste);
}

int TNoeudReferentiel::ComparerOrdre(const TNoeudReferentiel* Autre) const {
  const TNoeudReferentiel* A = this;
  const TNoeudReferentiel* B = Autre;
  if (A == B) return 0;
  while (A->Profondeur > B->Profondeur) A = A->Parent;
  while (B->Profondeur > A->Profondeur) B = B->Parent;
  if (A == B) return 0;  // one is an ancestor of the other
  while (A->Parent != B->Parent) {
    A = A->Parent;
    B = B->Parent;
  }
  return A->Rang < B->Rang ? 1 : -1;
}

void TNoeudReferentiel::SaveToXMLNode(_xmlNode* Noeud, TBase* Base, bool AvecBase) {
  if (AvecBase && !ContientBase(Base)) return;
  xmlNodePtr e = xmlNewChild(Noeud, nullptr, BAD_CAST "noeud", nullptr);
  xmlNewProp(e, BAD_CAST "classe", BAD_CAST std::string(Classe->Nom()).c_str());
  for (TChampPublie* c : ChampsPublies) {
    xmlNodePtr f = xmlNewChild(e, nullptr, BAD_CAST "champ", nullptr);
    xmlNewProp(f, BAD_CAST "nom", BAD_CAST c->GetLibelle().c_str());
    xmlNewProp(f, BAD_CAST "type", BAD_CAST TClasse::MettreEnMajusculesAscii(c->GetNomDuType()).c_str());
  }
  for (TNoeudReferentiel* f : Fils) f->SaveToXMLNode(e, Base, AvecBase);
}

// ---- TReferentiel

TClass TReferentiel::ClasseStatique() {
  static const auto* Descripteur = new TClasse(std::type_identity<TReferentiel>{}, "TReferentiel", nullptr);
  return Descripteur;
}

TNoeudReferentiel* TReferentiel::Racine() { return referentiel_detail::EtatCree().Racine; }
bool TReferentiel::Existe() { return referentiel_detail::Etat != nullptr; }

bool TReferentiel::ConnaitClasse(TClass Classe) { return Racine()->Enregistrer(Classe) != nullptr; }

bool TReferentiel::InscrireTable(TCustomTable* Table) {
  TNoeudReferentiel* N = Racine()->Enregistrer(Table->GetClasseArticle());
  return N && N->InscrireTable(Table);
}

bool TReferentiel::DesinscrireTable(TCustomTable* Table) {
  if (!Existe()) return false;
  TNoeudReferentiel* N = Racine()->Trouver(Table->GetClasseArticle());
  return N && N->DesinscrireTable(Table);
}

void TReferentiel::InscrireChampReference(TChampReference* Colonne, TClass ClasseReferencee) {
  if (TNoeudReferentiel* N = Racine()->Enregistrer(ClasseReferencee)) N->InscrireChampReferencant(Colonne);
}

void TReferentiel::DesinscrireChampReference(TChampReference* Colonne, TClass ClasseReferencee) {
  if (!Existe()) return;
  if (TNoeudReferentiel* N = Racine()->Trouver(ClasseReferencee)) N->DesinscrireChampReferencant(Colonne);
}

bool TReferentiel::Traiter(TCustomTraiterInstance& Visiteur, TBase* Base) {
  return Racine()->TraiterTables(Visiteur, Base);
}

std::vector<TCustomTable*> TReferentiel::Tables(TClass Classe, TBase* Base) {
  TNoeudReferentiel* N = Racine()->Trouver(Classe);
  return N ? N->Tables(Base) : std::vector<TCustomTable*>{};
}

void TReferentiel::SupprimerTables(TBase* Base) {
  for (TCustomTable* T : Tables(TArticle::ClasseStatique(), Base)) {
    DesinscrireTable(T);
    T->Free();
  }
}

void TReferentiel::ViderBase(TBase* Base) {
  for (TCustomTable* T : Tables(TArticle::ClasseStatique(), Base)) T->Free();
}

PListeArticles TReferentiel::ListerReferencants(const TypeReferenceArticle& Reference, TCustomFiltreArticle* Filtre,
                                                bool DoublonsAutorises, TBase* Base) {
  PListeArticles Liste(::grd::Creer<TListeArticles>(!DoublonsAutorises));
  if (Reference.EstNulle()) return Liste;
  if (TNoeudReferentiel* N = Racine()->Trouver(Reference.Table->GetClasseArticle()))
    N->ListerReferencants(Reference, Filtre, Base, *Liste);
  return Liste;
}

PListeArticles TReferentiel::ListerReferencantsArticle(TArticle* Article, TCustomFiltreArticle* Filtre,
                                                       bool DoublonsAutorises, TBase* Base) {
  return ListerReferencants(Article ? Article->ReferenceArticle() : TypeReferenceArticle{}, Filtre,
                            DoublonsAutorises, Base);
}

TListeChampsPublies TReferentiel::ChampsPublies(TClass Classe) {
  TNoeudReferentiel* N = Racine()->Trouver(Classe);
  return N ? N->ChampsPubliesComplets() : TListeChampsPublies{};
}

TInfosAcces* TReferentiel::InfosAcces(TClass Classe, Integer Position) {
  TListeChampsPublies L = ChampsPublies(Classe);
  if (Position < 0 || Position >= static_cast<Integer>(L.size())) return nullptr;
  return L[static_cast<std::size_t>(Position)]->InfosAcces;
}

IPtr<IResultat> TReferentiel::Verifier() {
  IPtr<IResultat> Resultat;
  if (Existe()) {
    referentiel_detail::TVerifierNoeud Verification;
    Racine()->TraiterNoeuds(Verification, nullptr, false);
    Resultat = Verification.Erreur;
    referentiel_detail::Etat->AVerifier = false;
  }
  return Resultat;
}

bool TReferentiel::GetAVerifier() { return Existe() && referentiel_detail::Etat->AVerifier; }

IVerifiable* TReferentiel::Verifiable() { return referentiel_detail::EtatCree().Verification; }

void TReferentiel::Finaliser() {
  auto* E = std::exchange(referentiel_detail::Etat, nullptr);
  if (!E) return;
  if (E->Verification) {
    TSingletonVerifiables::Desinscrire(E->Verification);
    E->Verification->Free();
  }
  if (E->Racine) E->Racine->Free();
  delete E;
}

}  // namespace grd
