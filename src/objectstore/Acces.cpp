// Published fields, access paths and the computation of computed columns.
#include <algorithm>

#include "framework/RamasseMiettes.h"
#include "objectstore/StockObjets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TChampPublie)
GRD_DEFINIR_CLASSE(TInfosAcces)
GRD_DEFINIR_CLASSE(TInfosAccesPourChamp)
GRD_DEFINIR_CLASSE(TTraitementInfosAcces)

// ---- TChampPublie

TChampPublie::TChampPublie(TClass LeProprietaire, const TInfoPropriete& Info)
    : TProprietePubliee(nullptr, Info), Proprietaire(LeProprietaire) {}

TChampPublie::TChampPublie(TClass LeProprietaire, std::string Nom, std::string NomType, TTypeKind LeGenre,
                           TClass LaClasse, bool LeModifiable, Byte LAvecIndex, Byte LeNulAutorise, Byte LaRegle,
                           TInfosAcces* LesInfosAcces)
    : TProprietePubliee(nullptr, std::move(Nom), TClasse::MettreEnMajusculesAscii(NomType), LeGenre, LaClasse, true),
      Proprietaire(LeProprietaire),
      Modifiable(LeModifiable),
      AvecIndex(LAvecIndex),
      NulAutorise(LeNulAutorise),
      RegleSuppression(LaRegle),
      InfosAcces(LesInfosAcces) {}

TChampPublie::~TChampPublie() {
  if (InfosAcces) InfosAcces->Free();
}

void TChampPublie::DefinirAcces(const std::vector<TEtapeAcces>& Etapes) {
  auto* Chemin = ::grd::Creer<TInfosAcces>();
  for (const TEtapeAcces& E : Etapes) Chemin->Ajouter(E.Classe, E.NumeroChamp, E.Filtre ? E.Filtre() : nullptr);
  SetInfosAcces(Chemin);
}

void TChampPublie::SetInfosAcces(TInfosAcces* Chemin) {
  if (InfosAcces && InfosAcces != Chemin) InfosAcces->Free();
  InfosAcces = Chemin;
  Modifiable = false;
}

// ---- TInfosAcces

TInfosAcces::~TInfosAcces() {
  for (TypeItemInfoAcces& E : Etapes)
    if (E.Filtre) E.Filtre->Free();
}

bool TInfosAcces::Ajouter(TClass Classe, Integer NumeroChamp, TCustomFiltreArticle* Filtre) {
  if (!Filtre) Filtre = ::grd::Creer<TCustomFiltreArticle>();
  Etapes.push_back({Classe ? Classe : TArticle::ClasseStatique(), NumeroChamp, Filtre});
  return true;
}

// ---- TInfosAccesPourChamp

TInfosAccesPourChamp::~TInfosAccesPourChamp() {
  for (TCustomChamp* c : std::exchange(Suivis, {})) c->RetirerSuiveur(this);
}

bool TInfosAccesPourChamp::Recevoir(TObjetAbonnant*, TypeEventId, TObjetInterfacable*) {
  Modifie = true;
  return true;
}

void TInfosAccesPourChamp::OublierColonne(TCustomChamp* Colonne) {
  Suivis.erase(std::remove(Suivis.begin(), Suivis.end(), Colonne), Suivis.end());
  // A column on the path is going away: what was computed through it is stale.
  Modifie = true;
}

void TInfosAccesPourChamp::Preparer(TCustomTable* Table) {
  Prepare = true;
  Base = Table->GetBase();
  TablesParEtape.assign(static_cast<std::size_t>(InfosAcces->Nombre()), {});
  for (Integer i = 0; i < InfosAcces->Nombre(); ++i) {
    const TypeItemInfoAcces& E = InfosAcces->Etape(i);
    auto& Tables = TablesParEtape[static_cast<std::size_t>(i)];
    Tables = TReferentiel::Tables(E.ClasseArticle, Base);
    for (TCustomTable* T : Tables) {
      TCustomChamp* c = T->Champ(E.NumeroChamp);
      if (!c || std::find(Suivis.begin(), Suivis.end(), c) != Suivis.end()) continue;
      Suivis.push_back(c);
      c->AjouterSuiveur(this);
      c->Abonner(this, {c->GetEvenement()});
    }
  }
}

PListeArticles TInfosAccesPourChamp::Calculer(const TypeReferenceArticle& Reference) {
  if (!Prepare && Reference.Table) Preparer(Reference.Table);
  ++NombreCalculs;
  PListeArticles Liste(::grd::Creer<TListeArticles>());
  Liste->AjouterReference(Reference.Numero, Reference.Table);
  for (Integer i = 0; i < InfosAcces->Nombre(); ++i) {
    const TypeItemInfoAcces& E = InfosAcces->Etape(i);
    TTraitementInfosAcces Etape;
    Etape.Classe = E.ClasseArticle;
    Etape.NumeroChamp = E.NumeroChamp;
    Etape.Filtre = E.Filtre;
    Etape.Tables = &TablesParEtape[static_cast<std::size_t>(i)];
    Etape.GarderReferences = true;
    Liste->Parcourir(Etape);
    Liste->Vider();
    Liste->AjouterListe(Etape.Resultat);
  }
  Modifie = false;
  return Liste;
}

// ---- TTraitementInfosAcces

bool TTraitementInfosAcces::Traiter(TListeArticles&) {
  TCustomTable* T = Reference.Table;
  if (!T->GetClasseArticle()->HeriteDe(Classe)) {
    // Backward: the rows of the step's class whose reference column holds
    // the current row.
    for (TCustomTable* Autre : *Tables) {
      auto* Indexee = dynamic_cast<TTable*>(Autre);
      if (!Indexee) continue;
      PListeArticles L = Indexee->ListerReferencants(Reference, NumeroChamp, Filtre);
      Resultat.AjouterListe(*L);
    }
    return false;
  }
  TCustomChamp* K = T->Champ(NumeroChamp);
  if (!K) return false;
  TypeReferenceArticle Candidat = K->EstReference() ? K->Reference(Reference.Numero) : Reference;
  if (Candidat.EstNulle()) return false;
  if (Filtre) {
    Filtre->DefinirReference(Candidat);
    if (!Filtre->Accepter(static_cast<TChampReference*>(K->EstReference() ? K : nullptr))) return false;
  }
  Resultat.AjouterReference(Candidat.Numero, Candidat.Table);
  return false;
}

}  // namespace grd
