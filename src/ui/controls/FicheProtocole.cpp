#include "ui/controls/FicheProtocole.h"

#include <memory>

#include "platform/RegistreCrochets.h"

#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeTriable.h"
#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"

namespace grd::controls {

namespace {
namespace ficheprotocole_detail {

constexpr int HauteurBandeBas = 41;

TSourceTraceProtocole& Source() {
  static TSourceTraceProtocole S;
  return S;
}

std::unique_ptr<TFicheProtocole>& Instance() {
  static std::unique_ptr<TFicheProtocole> F;
  return F;
}

}  // namespace ficheprotocole_detail
}  // namespace

void DefinirSourceTraceProtocole(TSourceTraceProtocole Source) {
  ficheprotocole_detail::Source() = std::move(Source);
}

void EnregistrerCrochetsFicheProtocole() {
  EnregistrerCrochet("SourceTraceProtocole", "app", [] {
    const TSourceTraceProtocole& S = ficheprotocole_detail::Source();
    return UnDefini(S.Titre, S.TitreColonne, S.NombreArticles, S.TexteCellule);
  });
}

TFicheProtocole::TFicheProtocole(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  FListeTraces = new TTmxSortedStringList(this);
  FBandeBas = new TTmxPanel(this);
  FBtnFermer = new ihm::Button(FBandeBas);
  FBtnFermer->SetCaption("Fermer");
  FBtnFermer->OnClick = [this](QObject*) { BtnFermerClick(); };
  FListeTraces->SurAccederAuPremier = [this](QObject*, const TListCoord& C) { return ListeTracesSurAcceder(C.Y); };
  FListeTraces->SurAvancer = [this](QObject*, const TListCoord& C) { return ListeTracesSurAcceder(C.Y); };
  OnShow = [this](QObject*) { FormShow(); };
  SetCaption("Trace protocole de communication");
  resize(600, 400);
  FormCreate();
}

void TFicheProtocole::FormCreate() {
  const TSourceTraceProtocole& S = ficheprotocole_detail::Source();
  TTmxStringList* L = FListeTraces->Liste();
  L->SetFixedCols(0);
  for (int i = 0; i < 6; ++i) {
    const std::string Titre = S.TitreColonne ? S.TitreColonne(i) : std::string();
    L->AjouterColonne(
        std::to_string(i + 1), LargeursColonnesTrace[i],
        [Titre](TTmxStringList* Liste, int, int, const ihm::TRect& R, TListTmxDrawState) {
          if (Liste->Canvas()) EcrireTexteRectangleSansFond(*Liste->Canvas(), R, 2, 2, Titre, 0);
        },
        {},
        [this, i](TTmxStringList* Liste, int, int, const ihm::TRect& R, TListTmxDrawState) {
          const TSourceTraceProtocole& Src = ficheprotocole_detail::Source();
          if (Liste->Canvas() && Src.TexteCellule)
            EcrireTexteRectangleSansFond(*Liste->Canvas(), R, 2, 2, Src.TexteCellule(FPosition, i), 0);
        },
        {}, Titre);
  }
  if (S.Titre) SetCaption(S.Titre());
  FormResize();
  Actualiser();
}

void TFicheProtocole::FormShow() { Actualiser(); }

void TFicheProtocole::Actualiser() {
  if (!isVisible()) return;
  const TSourceTraceProtocole& S = ficheprotocole_detail::Source();
  const int N = S.NombreArticles ? S.NombreArticles() : 0;
  // One grid row per recorded message, below the title row.
  FListeTraces->SetRowCount(N + FListeTraces->FixedRows());
  FListeTraces->Liste()->InvaliderListe();
}

void TFicheProtocole::FormResize() {
  if (FRedimension) return;
  FRedimension = true;
  const int Largeur = FListeTraces->LargeurTotale() + 10;
  if (width() != Largeur) resize(Largeur, height());
  FListeTraces->setGeometry(0, 0, width(), std::max(0, height() - ficheprotocole_detail::HauteurBandeBas));
  FBandeBas->setGeometry(0, height() - ficheprotocole_detail::HauteurBandeBas, width(),
                         ficheprotocole_detail::HauteurBandeBas);
  FBtnFermer->setGeometry(width() - 90, 8, 80, 25);
  FListeTraces->DisposerComposants();
  FRedimension = false;
}

void TFicheProtocole::BtnFermerClick() { Close(); }

bool TFicheProtocole::ListeTracesSurAcceder(int LigneGrille) {
  const TSourceTraceProtocole& S = ficheprotocole_detail::Source();
  const int Position = LigneGrille - FListeTraces->FixedRows();
  const int N = S.NombreArticles ? S.NombreArticles() : 0;
  if (Position < 0 || Position >= N) return false;
  FPosition = Position;
  return true;
}

void TFicheProtocole::resizeEvent(QResizeEvent* E) {
  ihm::Fiche::resizeEvent(E);
  FormResize();
}

TFicheProtocole* FicheProtocole() { return ficheprotocole_detail::Instance().get(); }

void AfficherFicheProtocole() {
  auto& F = ficheprotocole_detail::Instance();
  if (!F) F = std::make_unique<TFicheProtocole>();
  F->Show();
}

void ActualiserFicheProtocole() {
  if (TFicheProtocole* F = FicheProtocole()) F->Actualiser();
}

void LibererFicheProtocole() { ficheprotocole_detail::Instance().reset(); }

}  // namespace grd::controls
