#include "ui/controls/AffichageTexte.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>

#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"

namespace grd::controls {

namespace zone_texte_detail {

ihm::TPolice VersPolice(const TypePoliceZoneTexte& P) {
  ihm::TPolice R;
  R.Name = P.Nom;
  R.Size = P.Taille;
  R.Color = P.Couleur;
  R.Style = P.Style;
  return R;
}

void AppliquerPolice(ihm::Controle& C, const TypePoliceZoneTexte& P) {
  C.Widget()->setFont(ihm::VersQFont(VersPolice(P)));
  C.SetFontColor(P.Couleur);
}

TTmxPanel* NouveauPanneau(QWidget* Parent, ihm::TColor Couleur, int Bordure) {
  auto* P = new TTmxPanel(Parent);
  P->SetCaption("");
  P->SetColor(Couleur);
  P->SetBevelOuter(TBevelCut::bvNone);
  P->SetBevelInner(TBevelCut::bvNone);
  P->SetBorderWidth(Bordure);
  return P;
}

}  // namespace zone_texte_detail

bool TXiAffichageTexte::Ajouter(const TypeAffichageTexte& A) {
  return FArticles.emplace(TCle(static_cast<std::uint32_t>(A.Numero), static_cast<std::uint32_t>(A.SousNumero)), A)
      .second;
}

TypeAffichageTexte* TXiAffichageTexte::Chercher(int Numero, int SousNumero) {
  const auto I = FArticles.find(TCle(static_cast<std::uint32_t>(Numero), static_cast<std::uint32_t>(SousNumero)));
  return I == FArticles.end() ? nullptr : &I->second;
}

const TypePoliceZoneTexte& TAffichageTexte::PoliceParDefaut(int Numero) {
  static const std::array<TypePoliceZoneTexte, 4> Polices = {{
      {"arial", 9, ihm::clBlack, ihm::fsBold, TAlignment::taLeftJustify},
      {"arial", 9, ihm::clBlack, 0, TAlignment::taLeftJustify},
      {"arial", 10, ihm::clBlack, ihm::fsBold, TAlignment::taLeftJustify},
      {"arial", 10, ihm::clRed, ihm::fsBold, TAlignment::taCenter},
  }};
  return Polices.at(static_cast<std::size_t>(Numero - 1));
}

TAffichageTexte::TAffichageTexte(const std::string& Titre, QWidget* Parent) : ihm::ControleQt<QWidget>(Parent) {
  using namespace zone_texte_detail;
  for (int I = 0; I < 4; ++I) FPolices[static_cast<std::size_t>(I)] = PoliceParDefaut(I + 1);
  SetName("AffichageTexte");
  SetAlign(ihm::TAlign::alClient);
  if (Parent) setGeometry(Parent->rect());
  FPanelPrincipal = NouveauPanneau(this, ihm::clBtnFace, 0);
  FPanelPrincipal->SetAlign(ihm::TAlign::alClient);
  FPanelTitre = NouveauPanneau(FPanelPrincipal, ihm::clWhite, 3);
  FPanelTitre->SetAlign(ihm::TAlign::alTop);
  FLabelTitre = new ihm::Label(FPanelTitre);
  FLabelTitre->SetAlign(ihm::TAlign::alTop);
  AppliquerPolice(*FLabelTitre, FPolices[2]);
  FLabelTitre->SetAlignment(FPolices[2].Alignement);
  FLabelTitre->SetColor(ihm::clWhite);
  FLabelTitre->SetCaption(Titre);
  FPanelTitre->SetHeight(FLabelTitre->sizeHint().height() + 2 * 3);
  FPanelTitre->SetVisible(!Titre.empty());
  auto* Cadre = new ihm::Panel(FPanelPrincipal);
  Cadre->SetBevelOuter(ihm::TBevelCut::bvNone);
  Cadre->SetAlign(ihm::TAlign::alClient);
  FBarreDeScroll = new QScrollArea(Cadre);
  FBarreDeScroll->setFrameShape(QFrame::NoFrame);
  FBarreDeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FBarreDeScroll->setWidgetResizable(true);
  FBarreDeScroll->setObjectName("BarreDeScroll");
  Cadre->OnResize = [this, Cadre](QObject*) { FBarreDeScroll->setGeometry(Cadre->rect()); };
  FZonePrincipale = NouveauPanneau(nullptr, ihm::clBtnFace, 5);
  FZonePrincipale->SetName("ZonePrincipale");
  FBarreDeScroll->setWidget(FZonePrincipale);
  FBarreDeScroll->show();
  FZonePrincipale->show();
  FPanelPrincipal->Realigner();
  Realigner();
  FBarreDeScroll->setGeometry(Cadre->rect());
}

TAffichageTexte::~TAffichageTexte() = default;

void TAffichageTexte::Ajouter(const TypeAffichageTexte& A) { FTable.Ajouter(A); }

void TAffichageTexte::AjouterSection(int Numero, const TypePoliceZoneTexte* Police, const std::string& Texte) {
  TypeAffichageTexte A;
  A.Numero = Numero;
  A.Texte = Texte;
  A.Police = Police ? *Police : FPolices[0];
  Ajouter(A);
}

void TAffichageTexte::AjouterSectionCase(void* Donnee, int Numero, const TypePoliceZoneTexte* Police,
                                         bool Modifiable, const std::string& Texte, TRappel SurClic, bool Coche) {
  TypeAffichageTexte A;
  A.Donnee = Donnee;
  A.Numero = Numero;
  A.AvecCase = true;
  A.Texte = Texte;
  A.Coche = Coche;
  A.Modifiable = Modifiable;
  A.Police = Police ? *Police : FPolices[0];
  if (SurClic) FSurClic = std::move(SurClic);
  Ajouter(A);
}

void TAffichageTexte::AjouterLigne(int Numero, int SousNumero, const TypePoliceZoneTexte* Police,
                                   const std::string& Texte) {
  TypeAffichageTexte A;
  A.Numero = Numero;
  A.SousNumero = SousNumero;
  A.Texte = Texte;
  A.Police = Police ? *Police : FPolices[1];
  Ajouter(A);
}

void TAffichageTexte::AjouterLigneModifiable(void* Donnee, int Numero, const TypePoliceZoneTexte* Police,
                                             int Hauteur, bool Modifiable, TRappel SurModification,
                                             const std::string& Texte) {
  TypeAffichageTexte A;
  A.Donnee = Donnee;
  A.Numero = Numero;
  A.SousNumero = 1;
  A.AvecCase = true;
  A.Texte = Texte;
  A.Modifiable = Modifiable;
  A.Hauteur = Hauteur;
  A.Police = Police ? *Police : FPolices[1];
  if (SurModification) FSurModification = std::move(SurModification);
  Ajouter(A);
}

int TAffichageTexte::NombreSections() const {
  int N = 0;
  for (const auto& [Cle, A] : FTable.Articles()) N += A.SousNumero == 0;
  return N;
}

int TAffichageTexte::NombreLignes() const {
  int N = 0;
  for (const auto& [Cle, A] : FTable.Articles()) N += A.SousNumero != 0;
  return N;
}

void TAffichageTexte::Construire(bool Encadre, const std::string& TexteSiVide) {
  using namespace zone_texte_detail;
  hide();
  if (Encadre) FPanelPrincipal->SetBevelOuter(TBevelCut::bvLowered);
  FZonePrincipale->SetCaption(TexteSiVide);
  FZonePrincipale->SetFont(VersPolice(FPolices[3]));
  FZonePrincipale->SetAlignment(FPolices[3].Alignement);
  const int S = NombreSections();
  if (S == 0) {
    // The empty-zone text fills the visible area.
    FBarreDeScroll->setWidgetResizable(true);
    show();
    return;
  }
  const int Largeur = std::max(FBarreDeScroll->viewport()->width(), 1);
  const int Interieur = Largeur - 2 * FZonePrincipale->BorderWidth();
  int Top = FZonePrincipale->BorderWidth();
  TSection* Courante = nullptr;
  int HauteurTexte = 0;
  const auto FermerSection = [&] {
    if (!Courante) return;
    Courante->Zone->SetHeight(HauteurTexte + 8);
    Top += Courante->Zone->Height();
  };
  for (const auto& [Cle, A] : FTable.Articles()) {
    if (A.SousNumero == 0 || !Courante || Courante->Numero != A.Numero) {
      // A new section (its header record, or its first line without one).
      FermerSection();
      if (Courante) {
        Courante->Separateur = NouveauPanneau(FZonePrincipale, ihm::clBtnFace, 0);
        Courante->Separateur->SetBounds(FZonePrincipale->BorderWidth(), Top, Interieur, 5);
        Courante->Separateur->SetAlign(ihm::TAlign::alTop);
        Top += 5;
      }
      FSections.push_back(TSection{});
      Courante = &FSections.back();
      Courante->Numero = A.Numero;
      const int Section = static_cast<int>(FSections.size());
      HauteurTexte = 0;
      if (A.SousNumero == 0 && !A.Texte.empty()) {
        auto* Entete = NouveauPanneau(FZonePrincipale, ihm::clBtnFace, 3);
        Entete->Tag = Section;
        Entete->SetBounds(FZonePrincipale->BorderWidth(), Top, Interieur, 20);
        Courante->Entete = Entete;
        if (A.AvecCase) {
          auto* Case = new ihm::CheckBox(Entete);
          Case->Tag = Section;
          AppliquerPolice(*Case, A.Police);
          Case->SetCaption(A.Texte);
          Case->SetChecked(A.Coche);
          Case->SetEnabled(A.Modifiable);
          Case->SetBounds(3, 3, Interieur - 6, Case->sizeHint().height());
          Case->SetAlign(ihm::TAlign::alTop);
          // Every change by the user, mouse or keyboard, reaches the record.
          QObject::connect(Case, &QCheckBox::clicked, Case,
                           [this, Case, Section] { ihm::Proteger(Case, [&] { CaseChangee(Case, Section); }); });
          Courante->Case = Case;
          Entete->SetHeight(Case->Height() + 8);
        } else {
          auto* L = new ihm::Label(Entete);
          L->Tag = Section;
          AppliquerPolice(*L, A.Police);
          L->SetAlignment(A.Police.Alignement);
          L->SetBounds(3, 3, Interieur - 6, 10);
          L->SetWordWrap(true);
          L->SetCaption(A.Texte);
          L->SetAlign(ihm::TAlign::alTop);
          Courante->Libelle = L;
          Entete->SetHeight(L->Height() + 8);
        }
        Entete->SetAlign(ihm::TAlign::alTop);
        Top += Entete->Height();
      }
      auto* Zone = NouveauPanneau(FZonePrincipale, ihm::clWhite, 3);
      Zone->SetCaption("Zone texte " + std::to_string(Section));
      Zone->SetBevelOuter(TBevelCut::bvLowered);
      Zone->SetBevelWidth(1);
      Zone->Tag = Section;
      Zone->SetBounds(FZonePrincipale->BorderWidth(), Top, Interieur, 8);
      Zone->SetAlign(ihm::TAlign::alTop);
      Courante->Zone = Zone;
      if (A.SousNumero == 0) continue;
    }
    // A line of the current section.
    const int Section = static_cast<int>(FSections.size());
    auto* L = new ihm::Label(Courante->Zone);
    L->Tag = Section;
    AppliquerPolice(*L, A.Police);
    L->SetAlignment(A.Police.Alignement);
    L->SetColor(ihm::clWhite);
    L->SetBounds(4, 4 + HauteurTexte, Interieur - 8, 10);
    L->SetWordWrap(true);
    L->SetCaption(A.Texte);
    if (A.AvecCase) {
      L->SetAutoSize(false);
      L->SetHeight(A.Hauteur);
      Courante->Modifiable = L;
      if (A.Modifiable)
        L->OnMouseUp = [this, L, Section](QObject*, ihm::TMouseButton, ihm::TShiftState, int, int) {
          LigneMouseUp(L, Section);
        };
    }
    L->SetAlign(ihm::TAlign::alTop);
    FLignes.push_back(L);
    HauteurTexte += L->Height();
  }
  FermerSection();
  FZonePrincipale->setMinimumHeight(Top + FZonePrincipale->BorderWidth());
  show();
}

TTmxPanel* TAffichageTexte::ZoneSection(int N) const {
  return N >= 1 && N <= static_cast<int>(FSections.size()) ? FSections[static_cast<std::size_t>(N - 1)].Zone : nullptr;
}

ihm::CheckBox* TAffichageTexte::CaseSection(int N) const {
  return N >= 1 && N <= static_cast<int>(FSections.size()) ? FSections[static_cast<std::size_t>(N - 1)].Case : nullptr;
}

ihm::Label* TAffichageTexte::LigneModifiable(int N) const {
  return N >= 1 && N <= static_cast<int>(FSections.size()) ? FSections[static_cast<std::size_t>(N - 1)].Modifiable
                                                            : nullptr;
}

void TAffichageTexte::CaseChangee(ihm::CheckBox* Case, int Section) {
  if (FBloque) {
    // Undone on the spot while the screen shows a dialog of its own.
    const QSignalBlocker Silence(Case);
    Case->SetChecked(!Case->Checked());
    return;
  }
  const int Numero = FSections[static_cast<std::size_t>(Section - 1)].Numero;
  TypeAffichageTexte* A = FTable.Chercher(Numero, 0);
  if (!A) return;
  A->Coche = Case->Checked();
  if (FSurClic) FSurClic(A->Numero, A->SousNumero);
}

void TAffichageTexte::LigneMouseUp(ihm::Label* Ligne, int Section) {
  const TSection& S = FSections[static_cast<std::size_t>(Section - 1)];
  // The entry takes the label's place in its zone.
  auto Hote = std::make_unique<ihm::Panel>(S.Zone);
  Hote->SetBevelOuter(ihm::TBevelCut::bvNone);
  Hote->setGeometry(Ligne->geometry());
  Ligne->hide();
  Hote->show();
  std::string Texte = Ligne->Caption();
  const std::string Avant = Texte;
  TypeToucheDeValidation Validation = tvAucune;
  bool Confirme = false;
  try {
    Confirme = SaisieMemo(Hote.get(), ihm::Rect(0, 0, Ligne->width(), Ligne->height()), 255, false, false, nullptr,
                          Validation, Texte);
  } catch (...) {
    Ligne->show();
    throw;
  }
  Hote.reset();
  if (Confirme && Texte != Avant) {
    TypeAffichageTexte* A = FTable.Chercher(S.Numero, 1);
    if (A) {
      Ligne->SetCaption(Texte);
      A->Texte = Texte;
      const bool Avant = FBloque;
      FBloque = true;
      try {
        if (FSurModification) FSurModification(A->Numero, A->SousNumero);
      } catch (...) {
        FBloque = Avant;
        Ligne->show();
        throw;
      }
      FBloque = Avant;
    }
  }
  Ligne->show();
}

void TAffichageTexte::Cocher(int Numero, bool Coche) {
  TypeAffichageTexte* A = FTable.Chercher(Numero, 0);
  if (!A) return;
  A->Coche = Coche;
  // The box of the section that shows this record.
  for (const TSection& S : FSections)
    if (S.Numero == Numero && S.Case) {
      const QSignalBlocker Silence(S.Case);
      S.Case->SetChecked(Coche);
    }
}

}  // namespace grd::controls
