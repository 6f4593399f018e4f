#include "ui/controls/Fantome.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <optional>

#include "framework/Traces.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeGrille.h"

namespace grd::controls {
namespace {
namespace fantome_detail {

std::optional<ihm::TRect>& BureauImpose() {
  static std::optional<ihm::TRect> B;
  return B;
}

ihm::TRect Bureau() {
  if (BureauImpose()) return *BureauImpose();
  const QScreen* E = QGuiApplication::primaryScreen();
  if (!E) return ihm::Bounds(0, 0, 1280, 1024);
  const QRect R = E->virtualGeometry();
  return ihm::Bounds(R.x(), R.y(), R.width(), R.height());
}

TFantome* NouveauFantome() {
  auto* F = new TFantome();
  Fantome = F;
  return F;
}

}  // namespace fantome_detail
}  // namespace

TFantome* Fantome = nullptr;

TFantome::TFantome(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  SetBorderStyle(ihm::TFormBorderStyle::bsNone);
  SetFormStyle(ihm::TFormStyle::fsStayOnTop);
  Position = ihm::TPosition::poDesigned;
  SetColor(ihm::clBtnFace);
  Police.Name = "System";
  Police.Height = -13;
  Police.Color = ihm::clWindowText;
  SetBounds(Left(), Top(), 132, 23);
}

void TFantome::SetCaption(const std::string& Texte) {
  if (Texte == FCaption) return;
  FCaption = Texte;
  AjusterTaille();
  update();
}

int TFantome::LargeurCaption() const {
  return QFontMetrics(ihm::VersQFont(Police)).horizontalAdvance(QString::fromStdString(FCaption));
}

void TFantome::AjusterTaille() {
  if (!AvecPointe) return;
  const QFontMetrics M(ihm::VersQFont(Police));
  const QRect Besoin =
      M.boundingRect(QRect(0, 0, std::max(1, ClientWidth()), 1 << 20), Qt::TextWordWrap | Qt::AlignLeft,
                     QString::fromStdString(FCaption));
  const int L = Besoin.width() + 6, H = Besoin.height() + 4;
  if (L != Width() || H != Height()) SetBounds(Left(), Top(), L, H);
}

void TFantome::PeindreSimple(ihm::Canevas& C) {
  const ihm::TRect Client = ihm::Rect(0, 0, Width(), Height());
  C.Brush.Color = Color();
  C.Brush.Style = ihm::TBrushStyle::bsSolid;
  C.FillRect(Client);
  C.Font = Police;
  if (AvecPointe) {
    ihm::TRect Mesure = ihm::Rect(0, 0, Client.Width(), 0);
    C.DrawText(FCaption, Mesure, ihm::DT_CALCRECT | ihm::DT_WORDBREAK | ihm::DT_NOPREFIX);
    ihm::TRect R = ihm::Rect(3, 1, Client.Right - 3, Client.Bottom - 1);
    R.Top += std::max(0, (R.Height() - Mesure.Height()) / 2);
    const bool AncienFond = C.Transparent;
    C.Transparent = true;
    C.DrawText(FCaption, R, ihm::DT_WORDBREAK | ihm::DT_NOPREFIX);
    C.Transparent = AncienFond;
    C.Brush.Color = Police.Color;
    C.FrameRect(Client);
    return;
  }
  unsigned Format = ihm::DT_SINGLELINE | ihm::DT_VCENTER;
  if (Client.Width() >= C.TextWidth(FCaption) + 2) Format |= ihm::DT_CENTER;
  EcrireTexte(C, Client, FCaption, Format);
  if (!ModeListe) {
    C.Brush.Color = Police.Color;
    C.FrameRect(Client);
  }
}

void TFantome::paintEvent(QPaintEvent*) {
  AjusterTaille();
  QPainter P(this);
  ihm::Canevas C(P);
  PeindreSimple(C);
}

void CreerFantomeDeplacement(TTmxCustomAbstractList& Liste) {
  TFantome* F = fantome_detail::NouveauFantome();
  F->SetCaption("Sélection");
  F->SetColor((Liste.EtatInteraction & AvecSuppression) ? ihm::clRed : ihm::clGreen);
  F->ModeListe = true;
  F->AvecPointe = false;
  F->SetBounds(0, 0, Liste.DefaultColWidth(), Liste.DefaultRowHeight());
  F->Police = Liste.Font;
  F->Police.Color = ihm::clWhite;
}

void CreerFantomeTitre(TTmxCustomAbstractList& Liste) {
  TFantome* F = fantome_detail::NouveauFantome();
  F->ModeListe = true;
  F->AvecPointe = true;
  F->SetBounds(0, 0, Liste.DefaultColWidth(), Liste.DefaultRowHeight());
  F->Police = Liste.Font;
  F->Police.Color = ihm::clBlack;
  F->Police.Name = "Arial";
  F->Police.Style = 0;
  F->SetColor(0xE1FFFF);
}

void CreerFantomeDomaine(int Bas, int Haut, const ihm::TPolice& Police) {
  TFantome* F = fantome_detail::NouveauFantome();
  F->SetCaption("Sélection");
  F->SetColor(ihm::clYellow);
  F->ModeListe = false;
  F->AvecPointe = false;
  F->SetHeight(Bas - Haut);
  F->Police = Police;
  F->Police.Color = ihm::clBlack;
}

ihm::TRect PlaceFantome(ihm::TPoint P, const ihm::TRect& D, int LargeurActuelle, int Hauteur, int NouvelleLargeur,
                        bool ModeListe, bool Ajuster) {
  int Gauche;
  if (P.X < D.Left) {
    Gauche = D.Left + 3;
  } else if (P.X > D.Right - LargeurActuelle - 3) {
    Gauche = D.Right - LargeurActuelle - 3;
  } else {
    Gauche = P.X + 3;
  }
  int Haut;
  if (ModeListe) {
    if (P.Y < D.Top) {
      Haut = D.Top + 3;
    } else if (P.Y > D.Bottom - Hauteur - 3) {
      Haut = D.Bottom - Hauteur - 3;
    } else {
      Haut = P.Y + 3;
    }
  } else {
    // Mostly above the point.
    const int d = Hauteur * 3 / 4;
    if (P.Y < D.Top) {
      Haut = D.Top + d;
    } else if (P.Y > D.Bottom - Hauteur - d) {
      Haut = D.Bottom - Hauteur - d;
    } else {
      Haut = P.Y - d;
    }
  }
  if (Ajuster) {
    if (Gauche + NouvelleLargeur > D.Right - 3) Gauche = D.Right - 3 - NouvelleLargeur;
    if (Haut + Hauteur > D.Bottom - 3) Haut = D.Bottom - 3 - Hauteur;
    if (Gauche < D.Left + 3) Gauche = D.Left + 3;
    if (Haut < D.Top + 3) Haut = D.Top + 3;
  }
  return ihm::Bounds(Gauche, Haut, NouvelleLargeur, Hauteur);
}

void DefinirBureauFantome(const ihm::TRect* Bureau) {
  if (Bureau) {
    fantome_detail::BureauImpose() = *Bureau;
  } else {
    fantome_detail::BureauImpose().reset();
  }
}

void PlacerFantome(ihm::TPoint P, bool Ajuster) {
  if (!Fantome) return;
  const ihm::TRect R = PlaceFantome(P, fantome_detail::Bureau(), Fantome->Width(), Fantome->Height(),
                                    Fantome->LargeurCaption() + 10, Fantome->ModeListe, Ajuster);
  Fantome->SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void ColorerFantomeSelonPosition(ihm::TPoint PointEcran, ihm::TPoint PointClient, int Largeur, int Hauteur) {
  PlacerFantome(PointEcran, false);
  if (!Fantome) return;
  const bool Dedans = PointClient.X >= 0 && PointClient.Y >= 0 && PointClient.X < Largeur && PointClient.Y < Hauteur;
  Fantome->SetColor(Dedans ? ihm::clYellow : ihm::clRed);
  Fantome->Police.Color = Dedans ? ihm::clBlack : ihm::clWhite;
  Fantome->update();
}

void DetruireFantome() {
  if (!Fantome) return;
  TFantome* F = Fantome;
  Fantome = nullptr;
  F->hide();
  delete F;
}

void InitialiserModuleFantome() { TracerModule("Initialisation du module VCLChoixPeriode."); }

}  // namespace grd::controls
