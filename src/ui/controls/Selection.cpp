#include "ui/controls/Selection.h"

#include <algorithm>

#include "ui/ihm/Images.h"

namespace grd::controls {

namespace {
namespace selection_detail {

TTmxPanel* Panneau(QWidget* Parent, ihm::TAlign Align, int Largeur) {
  auto* P = new TTmxPanel(Parent);
  P->SetBevelOuter(TBevelCut::bvNone);
  P->SetBevelInner(TBevelCut::bvNone);
  P->SetAlign(Align);
  if (Largeur > 0) P->SetWidth(Largeur);
  return P;
}

TTmxStringList* CreerListe(QWidget* Colonne) {
  Panneau(Colonne, ihm::TAlign::alTop, 0)->SetHeight(10);
  Panneau(Colonne, ihm::TAlign::alBottom, 0)->SetHeight(10);
  auto* L = new TTmxStringList(Colonne);
  L->SetAlign(ihm::TAlign::alClient);
  L->SetDefaultRowHeight(16);
  L->SetColCount(1);
  L->SetFixedCols(0);
  L->SetRowCount(1);
  L->SetFixedRows(1);
  L->SetTmxOptions(AvecMultiSelec);
  L->SupprimerColonnes();
  return L;
}

ihm::Button* Bouton(QWidget* Parent, const std::string& Libelle) {
  auto* B = new ihm::Button(Parent);
  QFont F = B->font();
  F.setBold(true);
  B->setFont(F);
  B->SetCaption(Libelle);
  B->resize(58, 25);
  return B;
}

TTmxSpeedButton* Fleche(QWidget* Parent, const char* Image) {
  auto* B = new TTmxSpeedButton(Parent);
  B->resize(22, 22);
  B->SetTransparent(false);
  B->SetGlyph(ihm::ImageNommee(Image));
  B->SetNumGlyphs(2);
  return B;
}

std::vector<int> Selectionnees(const TTmxCustomAbstractList* L) {
  std::vector<int> R;
  for (int I = 1; I <= L->NombreLignesSelectionnees(); ++I) R.push_back(L->LigneSelectionnee(I));
  return R;
}

int Position(const TTmxSelection::TElements& E, Cardinal Element) {
  auto I = std::find(E.begin(), E.end(), Element);
  return I == E.end() ? 0 : static_cast<int>(I - E.begin()) + 1;
}

}  // namespace selection_detail
}  // namespace

TTmxSelection::TTmxSelection(QWidget* Parent) : TTmxPanel(Parent) {
  using namespace selection_detail;
  SetCaption("");
  SetBevelOuter(TBevelCut::bvNone);
  resize(314, 174);
  PanneauOrigine = Panneau(this, ihm::TAlign::alLeft, 113);
  ListeOrigine = CreerListe(PanneauOrigine);
  PanneauBoutons = Panneau(this, ihm::TAlign::alLeft, 60);
  PanneauDroit = Panneau(this, ihm::TAlign::alRight, 26);
  PanneauUpDown = Panneau(PanneauDroit, ihm::TAlign::alRight, 26);
  PanneauDestination = Panneau(this, ihm::TAlign::alClient, 0);
  ListeDestination = CreerListe(PanneauDestination);
  BtnAjouter = Bouton(PanneauBoutons, ">>");
  BtnEnlever = Bouton(PanneauBoutons, "<<");
  BtnTous = Bouton(PanneauBoutons, "Tous >");
  BtnAucun = Bouton(PanneauBoutons, "< Aucun");
  BtnHaut = Fleche(PanneauUpDown, "FLECHEHAUTSELEC");
  BtnBas = Fleche(PanneauUpDown, "FLECHEBASSELEC");
  BtnAjouter->OnClick = [this](QObject*) { PasserVersDestination(); };
  BtnEnlever->OnClick = [this](QObject*) { PasserVersOrigine(); };
  BtnTous->OnClick = [this](QObject*) { TousVersDestination(); };
  BtnAucun->OnClick = [this](QObject*) { TousVersOrigine(); };
  BtnHaut->OnClick = [this](QObject*) { Monter(); };
  BtnBas->OnClick = [this](QObject*) { Descendre(); };
  ListeOrigine->SurSelection = [this](QObject*) { SelectionOrigineChangee(); };
  ListeDestination->SurSelection = [this](QObject*) { SelectionDestinationChangee(); };
  ListeOrigine->OnDblClick = [this](QObject*) {
    if (FValiderDblClick)
      PasserVersDestination();
    else
      SelectionOrigineChangee();
  };
  ListeDestination->OnDblClick = [this](QObject*) {
    if (FValiderDblClick)
      PasserVersOrigine();
    else
      SelectionDestinationChangee();
  };
  MettreAJour();
  Disposer();
}

bool TTmxSelection::Passe(Cardinal Element) const {
  return !SurRequetePassage || SurRequetePassage(const_cast<TTmxSelection*>(this), Element);
}

void TTmxSelection::SetFenetreOrigineWidth(int Valeur) {
  if (Valeur == FFenetreOrigineWidth || Valeur >= Width() - PanneauBoutons->Width() - 15) return;
  FFenetreOrigineWidth = Valeur;
  PanneauOrigine->SetWidth(Valeur);
}

void TTmxSelection::AjouterElement(Cardinal Element, bool Destination) {
  if (Destination) {
    ElementsDestination.push_back(Element);
  } else {
    auto I = std::lower_bound(ElementsOrigine.begin(), ElementsOrigine.end(), Element);
    if (I != ElementsOrigine.end() && *I == Element) return;
    ElementsOrigine.insert(I, Element);
  }
  MettreAJour();
}

void TTmxSelection::Reinitialiser() {
  for (TTmxStringList* L : {ListeOrigine, ListeDestination}) {
    L->ViderSelection();
    L->InitialiserLignes(0, 0, 0);
    L->SupprimerColonnes();
  }
  ElementsOrigine.clear();
  ElementsDestination.clear();
}

void TTmxSelection::Transferer(bool VersDestination, bool Tous) {
  using namespace selection_detail;
  TTmxStringList* Source = VersDestination ? ListeOrigine : ListeDestination;
  TTmxStringList* Cible = VersDestination ? ListeDestination : ListeOrigine;
  TElements& De = VersDestination ? ElementsOrigine : ElementsDestination;
  TElements& Vers = VersDestination ? ElementsDestination : ElementsOrigine;
  if (Tous && De.empty()) return;
  std::vector<int> Lignes;
  if (Tous)
    for (int R = 1; R <= static_cast<int>(De.size()); ++R) Lignes.push_back(R);
  else
    Lignes = Selectionnees(Source);
  // Leaving the destination needs the right to remove ("< Aucun" is only
  // reachable with it).
  const bool Permis = VersDestination || Tous || BtnEnleverAutorise;
  TElements Accordes, Refuses;
  for (int R : Lignes) {
    if (R < 1 || R > static_cast<int>(De.size())) continue;
    const Cardinal E = De[static_cast<std::size_t>(R - 1)];
    (Passe(E) && Permis ? Accordes : Refuses).push_back(E);
  }
  const bool Confirme =
      Permis && (!SurRequeteTransfert ||
                 SurRequeteTransfert(this, static_cast<Cardinal>(Lignes.size()), static_cast<Cardinal>(Accordes.size())));
  if (Confirme) {
    if (!Tous) Cible->ViderSelection();
    for (Cardinal E : Accordes) {
      De.erase(std::find(De.begin(), De.end(), E));
      if (VersDestination) {
        Vers.push_back(E);
      } else {
        Vers.insert(std::lower_bound(Vers.begin(), Vers.end(), E), E);
      }
    }
    // The moved elements are selected where they arrived.
    for (Cardinal E : Accordes) Cible->AjouterLigneSelectionnee(Position(Vers, E));
    if (VersDestination && SurPassageVersDestination) SurPassageVersDestination(this, Accordes);
    if (!VersDestination && SurPassageVersOrigine) SurPassageVersOrigine(this, Accordes);
    Source->ViderSelection();
    for (Cardinal E : Refuses) Source->AjouterLigneSelectionnee(Position(De, E));
  }
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

void TTmxSelection::PasserVersDestination() { Transferer(true, false); }
void TTmxSelection::PasserVersOrigine() { Transferer(false, false); }
void TTmxSelection::TousVersDestination() { Transferer(true, true); }
void TTmxSelection::TousVersOrigine() { Transferer(false, true); }

void TTmxSelection::Monter() {
  if (ListeDestination->NombreLignesSelectionnees() != 1) return;
  const int R = ListeDestination->LigneSelectionnee(1);
  if (R <= 1) return;
  std::swap(ElementsDestination[static_cast<std::size_t>(R - 2)], ElementsDestination[static_cast<std::size_t>(R - 1)]);
  ListeDestination->ViderSelection();
  ListeDestination->AjouterLigneSelectionnee(R - 1);
  if (OnClicUp)
    OnClicUp(this, ElementsDestination[static_cast<std::size_t>(R - 2)], ElementsDestination[static_cast<std::size_t>(R - 1)]);
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

void TTmxSelection::Descendre() {
  if (ListeDestination->NombreLignesSelectionnees() != 1) return;
  const int R = ListeDestination->LigneSelectionnee(1);
  if (R >= static_cast<int>(ElementsDestination.size())) return;
  std::swap(ElementsDestination[static_cast<std::size_t>(R - 1)], ElementsDestination[static_cast<std::size_t>(R)]);
  ListeDestination->ViderSelection();
  ListeDestination->AjouterLigneSelectionnee(R + 1);
  if (OnClicDown)
    OnClicDown(this, ElementsDestination[static_cast<std::size_t>(R - 1)], ElementsDestination[static_cast<std::size_t>(R)]);
  MettreAJour();
  if (OnListeChange) OnListeChange(this);
}

void TTmxSelection::MettreAJour() {
  using namespace selection_detail;
  const auto UnPasse = [this](const TElements& E, const std::vector<int>& Lignes) {
    for (int R : Lignes)
      if (R >= 1 && R <= static_cast<int>(E.size()) && Passe(E[static_cast<std::size_t>(R - 1)])) return true;
    return false;
  };
  const auto UnElementPasse = [this](const TElements& E) {
    return std::any_of(E.begin(), E.end(), [this](Cardinal X) { return Passe(X); });
  };
  BtnAjouter->setEnabled(UnPasse(ElementsOrigine, Selectionnees(ListeOrigine)));
  BtnEnlever->setEnabled(BtnEnleverAutorise && UnPasse(ElementsDestination, Selectionnees(ListeDestination)));
  BtnTous->setEnabled(UnElementPasse(ElementsOrigine));
  BtnAucun->setEnabled(BtnEnleverAutorise && UnElementPasse(ElementsDestination));
  FEnMiseAJour = true;
  ListeOrigine->InitialiserLignes(static_cast<int>(ElementsOrigine.size()), 2, 0);
  ListeDestination->InitialiserLignes(static_cast<int>(ElementsDestination.size()), 2, 0);
  FEnMiseAJour = false;
  const int N = ListeDestination->NombreLignesSelectionnees();
  const int R = N == 1 ? ListeDestination->LigneSelectionnee(1) : 0;
  bool Haut = N == 1 && R > 1;
  bool Bas = N == 1 && R < static_cast<int>(ElementsDestination.size());
  if (Haut && SurAutoriserBoutonHaut) Haut = SurAutoriserBoutonHaut(this);
  if (Bas && SurAutoriserBoutonBas) Bas = SurAutoriserBoutonBas(this);
  BtnHaut->setEnabled(Haut);
  BtnBas->setEnabled(Bas);
  ListeOrigine->update();
  ListeDestination->update();
}

void TTmxSelection::SelectionOrigineChangee() {
  if (FEnMiseAJour) return;
  ListeDestination->ViderSelection();
  MettreAJour();
  if (SurSelectionOrigine) SurSelectionOrigine(this);
}

void TTmxSelection::SelectionDestinationChangee() {
  if (FEnMiseAJour) return;
  ListeOrigine->ViderSelection();
  MettreAJour();
  if (SurSelectionDestination) SurSelectionDestination(this);
}

void TTmxSelection::Disposer() {
  if (!FDispose) {
    FDispose = true;
    if (FFenetreOrigineWidth == 113) {
      PanneauOrigine->SetWidth((ClientWidth() - 86) / 2);
      FFenetreOrigineWidth = PanneauOrigine->Width();
    }
  }
  if (AvecRetaillage) {
    for (TTmxStringList* L : {ListeOrigine, ListeDestination}) {
      L->SetScrollBars(TScrollStyle::ssVertical);
      const int E = L->BorderStyle() == TBorderStyle::bsSingle ? 4 : 0;
      const int N = std::max(L->ColCount(), 1);
      const int Largeur = (L->Width() - L->ColCount() - E) / N;
      L->SetDefaultColWidth(Largeur);
      for (int C = 0; C < L->ColCount(); ++C) L->SetColWidths(C, Largeur);
    }
  }
  const int M = ClientHeight() / 2;
  const int C = M < 54 ? 0 : M - 53;
  int Y = C;
  for (ihm::Button* B : {BtnAjouter, BtnEnlever, BtnTous, BtnAucun}) {
    B->SetBounds(2, Y, 58, 25);
    Y += 27;
  }
  const int A = M < 24 ? 0 : M - 23;
  BtnHaut->SetBounds(2, A, 22, 22);
  BtnBas->SetBounds(2, A + 24, 22, 22);
}

void TTmxSelection::resizeEvent(QResizeEvent* E) {
  TTmxPanel::resizeEvent(E);
  if (BtnHaut) Disposer();
}

}  // namespace grd::controls
