#include "ui/controls/ListeColonnes.h"

#include <QMessageBox>

#include <algorithm>

namespace grd::controls {

namespace {
namespace listecolonnes_detail {

TCrochetAvertissementColonne& CrochetAvertissement() {
  static TCrochetAvertissementColonne Crochet;
  return Crochet;
}

void Avertir(const std::string& Texte) {
  if (CrochetAvertissement()) {
    CrochetAvertissement()(Texte);
    return;
  }
  QMessageBox::information(nullptr, QString(), QString::fromStdString(Texte), QMessageBox::Ok);
}

std::string CleFusion(int Ligne, const std::string& Nom) { return std::to_string(Ligne) + "##" + Nom; }

bool EstBlanc(const std::string& Texte) {
  return std::all_of(Texte.begin(), Texte.end(), [](unsigned char c) { return c <= ' '; });
}

std::string Rogner(const std::string& Texte) {
  std::size_t d = 0, f = Texte.size();
  while (d < f && static_cast<unsigned char>(Texte[d]) <= ' ') ++d;
  while (f > d && static_cast<unsigned char>(Texte[f - 1]) <= ' ') --f;
  return Texte.substr(d, f - d);
}

}  // namespace listecolonnes_detail
}  // namespace

void DefinirAvertissementColonne(TCrochetAvertissementColonne Crochet) {
  listecolonnes_detail::CrochetAvertissement() = std::move(Crochet);
}

// ------------------------------------------------------------ columns

TInfoColonne::TInfoColonne(std::string ANom, int ALargeur, std::string ATitre)
    : Titre(std::move(ATitre)), Nom(std::move(ANom)), Largeur(ALargeur) {}

bool TInfoColonne::Affichee() const { return Liste && Liste->EstColonneAffichee(Numero); }

int TInfoColonne::PositionAffichage() const { return Liste ? Liste->PositionAffichage(Numero) : 0; }

TInfoColonneCallbacks::TInfoColonneCallbacks(std::string ANom, int ALargeur, int AValeur, std::string ATitre)
    : TInfoColonne(std::move(ANom), ALargeur, std::move(ATitre)) {
  Valeur = AValeur;
}

void TInfoColonneCallbacks::Dessiner(const TProcDessinColonne& Proc, const TMethodeDessinColonne& Methode, int ACol,
                                     int ARow, const ihm::TRect& Rect, TListTmxDrawState State) {
  if (Proc) {
    Proc(Liste, ACol, ARow, Rect, State);
  } else if (Methode) {
    Methode(Liste, ACol, ARow, Rect, State);
  }
}

void TInfoColonneCallbacks::DessinerCellule(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) {
  Dessiner(ProcCellule, MethodeCellule, ACol, ARow, Rect, State);
}

void TInfoColonneCallbacks::DessinerTitre(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) {
  Dessiner(ProcTitre, MethodeTitre, ACol, ARow, Rect, State);
}

void TInfoColonneCallbacks::DessinerCreation(int ACol, int ARow, const ihm::TRect& Rect, TListTmxDrawState State) {
  Dessiner(ProcCreation, MethodeCreation, ACol, ARow, Rect, State);
}

void TInfoColonneCallbacks::SaisirCellule(int ACol, int ARow, TypeToucheDeValidation& ToucheFinale, bool& Continuer) {
  if (ProcSaisie) {
    ProcSaisie(Liste, ACol, ARow, ToucheFinale, Continuer);
  } else if (MethodeSaisie) {
    MethodeSaisie(Liste, ACol, ARow, ToucheFinale, Continuer);
  }
}

bool TInfoColonneCallbacks::EstSaisissable() const { return Saisissable && (ProcSaisie || MethodeSaisie); }

// ------------------------------------------------------------ orders

void TOrdreColonnes::Inserer(int p, TInfoColonne* Colonne) {
  if (p <= 1 || FColonnes.empty()) {
    FColonnes.insert(FColonnes.begin(), Colonne);
  } else if (p > Nombre()) {
    FColonnes.push_back(Colonne);
  } else {
    FColonnes.insert(FColonnes.begin() + (p - 1), Colonne);
  }
}

TInfoColonne* TOrdreColonnes::Extraire(int p) {
  if (p < 1 || p > Nombre()) return nullptr;
  TInfoColonne* C = FColonnes[p - 1];
  FColonnes.erase(FColonnes.begin() + (p - 1));
  return C;
}

void TOrdreColonnes::Retirer(TInfoColonne* Colonne) {
  auto It = std::find(FColonnes.begin(), FColonnes.end(), Colonne);
  if (It != FColonnes.end()) FColonnes.erase(It);
}

int TOrdreColonnes::Position(const TInfoColonne* Colonne) const {
  auto It = std::find(FColonnes.begin(), FColonnes.end(), Colonne);
  return It == FColonnes.end() ? 0 : static_cast<int>(It - FColonnes.begin()) + 1;
}

TInfoColonne* TOrdreColonnes::A(int p) const {
  if (FColonnes.empty() || p > Nombre()) return nullptr;
  return FColonnes[std::max(p, 1) - 1];
}

// ------------------------------------------------------------ the drawing list

TTmxDrawAbstractList::TTmxDrawAbstractList(QWidget* Parent) : TTmxCustomAbstractList(Parent) {}

int TTmxDrawAbstractList::AjouterInfoColonne(std::unique_ptr<TInfoColonne>) { return 0; }

void TTmxDrawAbstractList::DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, Rectangle, Etat);
}

void TTmxDrawAbstractList::ColumnMoved(int From, int To) {
  if (OnColumnMoved) OnColumnMoved(this, From, To);
}

void TTmxDrawAbstractList::RowMoved(int From, int To) {
  if (OnRowMoved) OnRowMoved(this, From, To);
}

void TTmxDrawAbstractList::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TTmxDrawAbstractList::RowCountChanged() {
  if (OnRowCountChanged) OnRowCountChanged(this);
}

void TTmxDrawAbstractList::PreTopLeftChanged(const TListCoord& Ancien, const TListCoord& Nouveau) {
  if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, Ancien, Nouveau);
}

// ------------------------------------------------------------ the named-column list

TTmxStringList::TTmxStringList(QWidget* Parent) : TTmxDrawAbstractList(Parent) { HintCursor = 2; }

TTmxStringList::~TTmxStringList() {
  FFusions.reset();
  FOrdreSaisie.clear();
  FOrdreAffiche.Vider();
  FOrdreTous.Vider();
  FColonnes.clear();
}

void TTmxStringList::VerifierNom(const std::string& Nom) const {
  // The column is registered all the same: the warning is for the developer
  // of the screen.
  if (Nom.empty()) {
    listecolonnes_detail::Avertir("ATTENTION : impossible de gérer une colonne nommée '' ");
  } else if (NumeroColonne(Nom) > 0) {
    listecolonnes_detail::Avertir("ATTENTION : la colonne nommée '" + Nom + "' existe déjà ");
  }
}

int TTmxStringList::AjouterColonne(const std::string& Nom, int Largeur, TProcDessinColonne ProcTitre,
                                   TProcDessinColonne ProcCreation, TProcDessinColonne ProcCellule,
                                   TProcSaisieColonne ProcSaisie, const std::string& Titre) {
  return AjouterColonneValeur(Nom, Largeur, 0, std::move(ProcTitre), std::move(ProcCreation), std::move(ProcCellule),
                              std::move(ProcSaisie), Titre);
}

int TTmxStringList::AjouterColonneValeur(const std::string& Nom, int Largeur, int Valeur,
                                         TProcDessinColonne ProcTitre, TProcDessinColonne ProcCreation,
                                         TProcDessinColonne ProcCellule, TProcSaisieColonne ProcSaisie,
                                         const std::string& Titre) {
  VerifierNom(Nom);
  auto C = std::make_unique<TInfoColonneCallbacks>(Nom, Largeur, Valeur, Titre);
  C->ProcTitre = std::move(ProcTitre);
  C->ProcCreation = std::move(ProcCreation);
  C->ProcCellule = std::move(ProcCellule);
  C->ProcSaisie = std::move(ProcSaisie);
  return AjouterInfoColonne(std::move(C));
}

int TTmxStringList::AjouterColonneMethodes(const std::string& Nom, int Largeur, TMethodeDessinColonne MethodeTitre,
                                           TMethodeDessinColonne MethodeCreation,
                                           TMethodeDessinColonne MethodeCellule, TMethodeSaisieColonne MethodeSaisie,
                                           const std::string& Titre) {
  VerifierNom(Nom);
  auto C = std::make_unique<TInfoColonneCallbacks>(Nom, Largeur, 0, Titre);
  C->MethodeTitre = std::move(MethodeTitre);
  C->MethodeCreation = std::move(MethodeCreation);
  C->MethodeCellule = std::move(MethodeCellule);
  C->MethodeSaisie = std::move(MethodeSaisie);
  return AjouterInfoColonne(std::move(C));
}

int TTmxStringList::AjouterInfoColonne(std::unique_ptr<TInfoColonne> Colonne) {
  if (!Colonne) return 0;
  TInfoColonne* C = Colonne.get();
  FColonnes.push_back(std::move(Colonne));
  const int Numero = NombreColonnes();
  C->Numero = Numero;
  C->Liste = this;
  FOrdreAffiche.Inserer(FOrdreAffiche.Nombre() + 1, C);
  FOrdreTous.Inserer(FOrdreTous.Nombre() + 1, C);
  if (static_cast<int>(FOrdreSaisie.size()) < Numero) FOrdreSaisie.resize(Numero, 0);
  FOrdreSaisie[Numero - 1] = Numero;
  AppliquerColonnes();
  SetRightFixedCols(0);
  return Numero;
}

void TTmxStringList::SupprimerColonnes() {
  FOrdreAffiche.Vider();
  FOrdreTous.Vider();
  FColonnes.clear();
}

int TTmxStringList::NumeroColonne(const std::string& Nom) const {
  for (const auto& C : FColonnes)
    if (C->Nom == Nom) return C->Numero;
  return -1;
}

std::string TTmxStringList::NomColonne(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C ? C->Nom : std::string();
}

TInfoColonne* TTmxStringList::InfoColonne(int Numero) const {
  if (Numero < 1 || Numero > NombreColonnes()) return nullptr;
  return FColonnes[Numero - 1].get();
}

int TTmxStringList::NumeroColonneAffichee(int Position) const {
  const TInfoColonne* C = InfoColonneAffichee(Position);
  return C ? C->Numero : -1;
}

TInfoColonne* TTmxStringList::InfoColonneAffichee(int Position) const {
  if (Position < 1) return nullptr;
  return FOrdreAffiche.A(Position);
}

std::string TTmxStringList::NomColonneAffichee(int Position) const {
  const TInfoColonne* C = InfoColonneAffichee(Position);
  return C ? C->Nom : std::string();
}

int TTmxStringList::NumeroColonneDansOrdre(int Position) const {
  if (Position < 1) return -1;
  const TInfoColonne* C = FOrdreTous.A(Position);
  return C ? C->Numero : -1;
}

int TTmxStringList::PositionColonneDansOrdre(const std::string& Nom) const {
  const TInfoColonne* C = InfoColonne(NumeroColonne(Nom));
  return C ? FOrdreTous.Position(C) : -1;
}

int TTmxStringList::PositionAffichage(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C ? FOrdreAffiche.Position(C) : 0;
}

int TTmxStringList::PositionDansOrdre(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C ? FOrdreTous.Position(C) : 0;
}

bool TTmxStringList::EstColonneAffichee(int Numero) const { return PositionAffichage(Numero) > 0; }

bool TTmxStringList::EstColonneAfficheeParNom(const std::string& Nom) const {
  return EstColonneAffichee(NumeroColonne(Nom));
}

bool TTmxStringList::EstColonneAffichable(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C && C->Affichable;
}

bool TTmxStringList::EstColonneSaisissable(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C && C->EstSaisissable();
}

int TTmxStringList::LargeurColonne(int Numero) const {
  if (const TInfoColonne* C = InfoColonne(Numero)) return C->Largeur;
  if (Numero > NombreColonnes() && Numero - 1 < ColCount()) return ColWidths(Numero - 1);
  return 0;
}

int TTmxStringList::LargeurColonneParNom(const std::string& Nom) const {
  const int Numero = NumeroColonne(Nom);
  if (Numero < 1) return ColWidths(0);
  return LargeurColonne(Numero);
}

int TTmxStringList::ValeurColonne(int Numero) const {
  const TInfoColonne* C = InfoColonne(Numero);
  return C ? C->Valeur : 0;
}

bool TTmxStringList::TitreColonneRenseigne(int Position) const {
  TInfoColonne* C = InfoColonneAffichee(Position);
  return C && !listecolonnes_detail::EstBlanc(C->GetTitre());
}

void TTmxStringList::SetLargeurColonne(int Numero, int Largeur) {
  if (TInfoColonne* C = InfoColonne(Numero)) {
    if (C->Largeur != Largeur) {
      C->Largeur = Largeur;
      AppliquerColonnes();
    }
  } else if (Numero > NombreColonnes() && Numero - 1 < ColCount()) {
    SetColWidths(Numero - 1, Largeur);
  }
}

void TTmxStringList::SetLargeurColonneParNom(const std::string& Nom, int Largeur) {
  SetLargeurColonne(NumeroColonne(Nom), Largeur);
}

void TTmxStringList::SetValeurColonne(int Numero, int Valeur) {
  if (TInfoColonne* C = InfoColonne(Numero)) C->Valeur = Valeur;
}

void TTmxStringList::AfficherColonne(int Numero, bool Afficher) {
  TInfoColonne* C = InfoColonne(Numero);
  if (!C) return;
  if (Afficher) {
    if (EstColonneAffichee(Numero) || !C->Affichable) return;
    // Just after the nearest displayed column before it in the all-columns
    // order, or first.
    int Apres = 0;
    for (int p = FOrdreTous.Position(C) - 1; p >= 1 && Apres == 0; --p) Apres = FOrdreAffiche.Position(FOrdreTous.A(p));
    FOrdreAffiche.Inserer(Apres + 1, C);
    AppliquerColonnes();
  } else if (EstColonneAffichee(Numero)) {
    FOrdreAffiche.Retirer(C);
    AppliquerColonnes();
  }
}

void TTmxStringList::AfficherColonneParNom(const std::string& Nom, bool Afficher) {
  AfficherColonne(NumeroColonne(Nom), Afficher);
}

void TTmxStringList::SetColonneAffichable(int Numero, bool Valeur) {
  TInfoColonne* C = InfoColonne(Numero);
  if (!C) return;
  C->Affichable = Valeur;
  if (!Valeur) AfficherColonne(Numero, false);
}

void TTmxStringList::SetColonneAffichableParNom(const std::string& Nom, bool Valeur) {
  SetColonneAffichable(NumeroColonne(Nom), Valeur);
}

void TTmxStringList::SetColonneSaisissable(int Numero, bool Valeur) {
  if (TInfoColonne* C = InfoColonne(Numero)) C->Saisissable = Valeur;
}

void TTmxStringList::SetColonneSaisissableParNom(const std::string& Nom, bool Valeur) {
  SetColonneSaisissable(NumeroColonne(Nom), Valeur);
}

void TTmxStringList::DeplacerColonne(int Numero, int Position) {
  TInfoColonne* C = InfoColonne(Numero);
  if (!C || Position == 0) return;
  const int Ancienne = FOrdreTous.Position(C);
  if (Position != Ancienne) {
    FOrdreTous.Extraire(Ancienne);
    FOrdreTous.Inserer(Position, C);
  }
  const int Nouvelle = FOrdreTous.Position(C);
  if (FOrdreAffiche.Position(C) > 0 && Nouvelle != Ancienne) {
    // The first displayed column it passed, walking from its new place back
    // toward its old one.
    const bool PlusLoin = Nouvelle > Ancienne;
    const int Pas = PlusLoin ? -1 : 1;
    for (int p = Nouvelle + Pas; PlusLoin ? p >= Ancienne : p <= Ancienne; p += Pas) {
      TInfoColonne* Passee = FOrdreTous.A(p);
      if (!Passee || Passee == C || FOrdreAffiche.Position(Passee) == 0) continue;
      FOrdreAffiche.Retirer(C);
      const int q = FOrdreAffiche.Position(Passee);
      FOrdreAffiche.Inserer(PlusLoin ? q + 1 : q, C);
      break;
    }
  }
  AppliquerColonnes();
}

void TTmxStringList::DeplacerColonneParNom(const std::string& Nom, int Position) {
  DeplacerColonne(NumeroColonne(Nom), Position);
}

void TTmxStringList::SetOrdreSaisie(int Numero, int Rang) {
  const int R = std::min(Rang, NombreColonnes());
  if (R < 1) return;
  if (static_cast<int>(FOrdreSaisie.size()) < R) FOrdreSaisie.resize(R, 0);
  FOrdreSaisie[R - 1] = Numero;
}

void TTmxStringList::SetTitreColonne(int Position, const std::string& Titre) {
  if (TInfoColonne* C = InfoColonneAffichee(Position)) C->Titre = listecolonnes_detail::Rogner(Titre);
}

void TTmxStringList::SetFusionTitre(const std::string& Nom, Cardinal Groupe, int Ligne) {
  if (!FFusions) FFusions.emplace();
  const std::string Cle = listecolonnes_detail::CleFusion(Ligne, Nom);
  if (Groupe == 0) {
    FFusions->erase(Cle);
  } else {
    (*FFusions)[Cle] = Groupe;
  }
}

Cardinal TTmxStringList::RectangleFusionTitre(const std::string& Nom, int Position, ihm::TRect& Rect, int Ligne) {
  if (!FFusions) return 0;
  auto Groupe = [this](int L, const std::string& N) -> Cardinal {
    auto It = FFusions->find(listecolonnes_detail::CleFusion(L, N));
    return It == FFusions->end() ? 0 : It->second;
  };
  TInfosDessin Infos;
  CalculerInfosDessin(Infos);
  const Cardinal g = Groupe(Ligne, Nom);
  if (g != 0) {
    for (int p = Position - 1; p >= 1; --p) {
      TInfoColonne* C = InfoColonneAffichee(p);
      if (!C || Groupe(Ligne, C->Nom) != g) break;
      Rect.Left -= ColWidths(p - 1) + Infos.LargeurTraitHorizontal;
    }
    for (int p = Position + 1; p <= ColCount(); ++p) {
      TInfoColonne* C = InfoColonneAffichee(p);
      if (!C || Groupe(Ligne, C->Nom) != g) break;
      Rect.Right += ColWidths(p - 1) + Infos.LargeurTraitHorizontal;
    }
    return g;
  }
  const int LignesTitres = FixedRows() - ((TmxOptions() & AvecCreation) ? 1 : 0);
  for (int L = 0; L < LignesTitres; ++L)
    if (Groupe(L, Nom) != 0) return 0;
  const int Pas = DefaultRowHeight() + Infos.LargeurTraitVertical;
  Rect.Top -= Pas * Ligne;
  Rect.Bottom += Pas * (LignesTitres - 1 - Ligne);
  return 0;
}

void TTmxStringList::AppliquerColonnes() {
  // Hidden while it changes, so that the intermediate sizes never paint.
  const bool Cache = !isHidden();
  if (Cache) hide();
  // The flag also covers the count change: the grid's new widths must not be
  // taken for the user's resizing.
  FMiseEnPage = true;
  SetColCount(FOrdreAffiche.Nombre());
  for (int i = 0; i < ColCount(); ++i) {
    TInfoColonne* C = FOrdreAffiche.A(i + 1);
    if (C) SetColWidths(i, std::max(C->Largeur, DefaultMinColWidth()));
  }
  FMiseEnPage = false;
  if (Cache) show();
}

int TTmxStringList::LargeurTraitV() {
  TInfosDessin Infos;
  CalculerInfosDessin(Infos);
  return Infos.LargeurTraitVertical;
}

int TTmxStringList::LargeurTotale() {
  const int Trait = LargeurTraitV();
  int Total = 1;
  for (int i = 0; i < ColCount(); ++i) Total += ColWidths(i) + Trait;
  if (BorderStyle() == TBorderStyle::bsSingle) Total += 4;
  if (ScrollBars() == TScrollStyle::ssVertical || ScrollBars() == TScrollStyle::ssBoth) {
    long long Hauteur = 0;
    for (int j = 0; j < RowCount(); ++j) Hauteur += RowHeights(j) + ListLineWidth();
    if (Hauteur > height()) Total += LargeurBarreDefilement;
  }
  return Total;
}

int TTmxStringList::PositionXColonne(const std::string& Nom) {
  const int Trait = LargeurTraitV();
  int X = BorderStyle() == TBorderStyle::bsSingle ? 3 : 1;
  for (int i = 0; i < ColCount(); ++i) {
    if (NomColonneAffichee(i + 1) == Nom) return X;
    X += ColWidths(i) + Trait;
  }
  return X;
}

void TTmxStringList::NomColonneSousX(int X, std::string& Nom) {
  Nom.clear();
  if (X < 0 || ColCount() == 0) return;
  int Debut = 0;
  if (BorderStyle() == TBorderStyle::bsSingle) {
    if (X < 2) {
      Nom = NomColonneAffichee(1);
      return;
    }
    Debut = 2;
  }
  const int Trait = LargeurTraitV();
  int Droite = Debut;
  for (int i = 0; i < ColCount(); ++i) {
    Droite += ColWidths(i) + Trait;
    if (Droite >= X) {
      Nom = NomColonneAffichee(i + 1);
      return;
    }
  }
  Nom = NomColonneAffichee(ColCount());
}

QWidget* TTmxStringList::FicheDeListe(QObject* Liste) {
  auto* L = dynamic_cast<TTmxCustomAbstractList*>(Liste);
  return L ? L->ProprietaireFiche() : nullptr;
}

IColonneSaisie* TTmxStringList::ColonneOrdreSaisie(int Rang) {
  if (Rang < 1 || Rang > static_cast<int>(FOrdreSaisie.size())) return nullptr;
  return InfoColonne(FOrdreSaisie[Rang - 1]);
}

IColonneSaisie* TTmxStringList::ColonneAffichee(int ACol) { return InfoColonneAffichee(ACol + 1); }

void TTmxStringList::SaisirCellule(IColonneSaisie* Colonne, int ACol, int ARow, TypeToucheDeValidation& ToucheFinale,
                                   bool& Continuer) {
  if (auto* C = dynamic_cast<TInfoColonne*>(Colonne)) {
    C->SaisirCellule(ACol, ARow, ToucheFinale, Continuer);
  } else {
    TTmxDrawAbstractList::SaisirCellule(Colonne, ACol, ARow, ToucheFinale, Continuer);
  }
}

std::string TTmxStringList::TitreColonne(int ACol) {
  TInfoColonne* C = InfoColonneAffichee(ACol + 1);
  return C ? C->GetTitre() : std::string();
}

void TTmxStringList::DessinerCellule(int ACol, int ARow, const ihm::TRect& Rectangle, TListTmxDrawState Etat) {
  if (TInfoColonne* C = (ACol >= 0 ? InfoColonneAffichee(ACol + 1) : nullptr)) {
    const bool Creation = (TmxOptions() & AvecCreation) && ARow == FixedRows() - 1;
    if (Creation) {
      ihm::TRect Texte = Rectangle;
      const QImage* Gauche = nullptr;
      const QImage* Droite = nullptr;
      if (CreateBitmap() != TCreateBitmap::cbNone) {
        const auto& Images = ImagesCreation();
        if (!Images.empty()) Gauche = &Images[0];
        if (CreateBitmap() == TCreateBitmap::cbIndicators && Images.size() > 1) Droite = &Images[1];
      }
      if (ACol == 0 && Gauche) Texte.Left += Gauche->width() + 2;
      if (ACol == ColCount() - 1 && Droite) Texte.Right -= Droite->width() + 2;
      C->DessinerCreation(ACol, ARow, Texte, Etat);
      if (ihm::Canevas* Cv = Canvas()) {
        if (ACol == 0 && Gauche)
          Cv->Draw(Rectangle.Left + 1, (Rectangle.Top + Rectangle.Bottom - Gauche->height()) / 2, *Gauche);
        if (Droite && ACol == ColCount() - RightFixedCols() - 1)
          Cv->Draw(Rectangle.Right - Droite->width() - 1, (Rectangle.Top + Rectangle.Bottom - Droite->height()) / 2,
                   *Droite);
      }
    } else if (ARow < FixedRows()) {
      C->DessinerTitre(ACol, ARow, Rectangle, Etat);
    } else {
      C->DessinerCellule(ACol, ARow, Rectangle, Etat);
    }
  }
  TTmxDrawAbstractList::DessinerCellule(ACol, ARow, Rectangle, Etat);
}

void TTmxStringList::ColWidthsChanged() {
  if (!FMiseEnPage) {
    for (int i = 0; i < ColCount(); ++i) {
      TInfoColonne* C = InfoColonneAffichee(i + 1);
      if (C && ColWidths(i) != C->Largeur) {
        C->Largeur = ColWidths(i);
        C->Valeur = 0;
        if (SurTailleColonneChangee) SurTailleColonneChangee(this, C->Numero);
      }
    }
  }
  TTmxDrawAbstractList::ColWidthsChanged();
}

void TTmxStringList::ColumnMoved(int From, int To) {
  if (FOrdreAffiche.Nombre() > 0) {
    TInfoColonne* C = FOrdreAffiche.Extraire(From + 1);
    if (C) {
      FOrdreAffiche.Inserer(To + 1, C);
      FOrdreTous.Retirer(C);
      if (To == 0) {
        FOrdreTous.Inserer(1, C);
      } else {
        TInfoColonne* Avant = FOrdreAffiche.A(To);
        FOrdreTous.Inserer(FOrdreTous.Position(Avant) + 1, C);
      }
    }
  }
  InvaliderListe();
  TTmxDrawAbstractList::ColumnMoved(From, To);
}

}  // namespace grd::controls
