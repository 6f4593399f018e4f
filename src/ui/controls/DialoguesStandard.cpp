#include "ui/controls/DialoguesStandard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "ui/ihm/Controles.h"

namespace grd::controls {

namespace {
namespace dialogues_standard_detail {

struct TBouton {
  const char* Nom;
  const char* Libelle;
  int Resultat;
};

constexpr std::array<TBouton, 11> Boutons{{
    {"Yes", "&Oui", ihm::mrYes},
    {"No", "&Non", ihm::mrNo},
    {"OK", "OK", ihm::mrOk},
    {"Cancel", "Annuler", ihm::mrCancel},
    {"Abort", "&Abandon", ihm::mrAbort},
    {"Retry", "&Retenter", ihm::mrRetry},
    {"Ignore", "&Ignorer", ihm::mrIgnore},
    {"All", "&Tout", 8},
    {"NoToAll", "Non &pour tout", 9},
    {"YesToAll", "&Oui pour tout", 10},
    {"Help", "&Aide", ihm::mrNone},
}};

constexpr const char* Titres[] = {"Avertissement", "Erreur", "Information", "Confirmation"};

int MulDiv(int A, int B, int C) { return static_cast<int>(std::lround(static_cast<double>(A) * B / C)); }

// The average character of the font: the 52 letters' width / 52, their height.
QSize TailleMoyenneCaractere(const QFont& Police) {
  const QFontMetrics M(Police);
  const int L = M.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {L / 52, M.height()};
}

QStyle::StandardPixmap Icone(int Type) {
  switch (Type) {
    case mtAvertissement: return QStyle::SP_MessageBoxWarning;
    case mtErreur: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    case mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    default: break;
  }
  return QStyle::SP_CustomBase;
}

}  // namespace dialogues_standard_detail
}  // namespace

ihm::Fiche* CreerFicheMessageStandard(const std::string& Message, int TypeMessage, TBoutonsStandard Ensemble) {
  using namespace dialogues_standard_detail;
  auto* F = new ihm::Fiche(nullptr);
  F->setObjectName(QStringLiteral("MessageForm"));
  F->SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  F->setFont(QApplication::font("QMessageBox"));
  const QSize Car = TailleMoyenneCaractere(F->font());
  const int MargeH = MulDiv(8, Car.width(), 4), MargeV = MulDiv(8, Car.height(), 8);
  const int EspaceH = MulDiv(10, Car.width(), 4), EspaceV = MulDiv(10, Car.height(), 8);
  const int HauteurBouton = MulDiv(14, Car.height(), 8), EcartBoutons = MulDiv(4, Car.width(), 4);
  int LargeurBouton = MulDiv(50, Car.width(), 4);
  const QFontMetrics M(F->font());
  for (std::size_t I = 0; I < Boutons.size(); ++I)
    if (Ensemble & (1u << I))
      LargeurBouton = std::max(LargeurBouton, M.horizontalAdvance(QString(Boutons[I].Libelle).remove('&')) + 8);
  const QScreen* Ecran = QGuiApplication::primaryScreen();
  const int Demi = Ecran ? Ecran->geometry().width() / 2 : 640;
  QRect Texte = M.boundingRect(QRect(0, 0, Demi, 100000), Qt::TextWordWrap | Qt::TextExpandTabs,
                               QString::fromStdString(Message));
  const bool AvecIcone = Icone(TypeMessage) != QStyle::SP_CustomBase;
  int LargeurBloc = Texte.width(), HauteurBloc = Texte.height();
  if (AvecIcone) {
    LargeurBloc += 32 + EspaceH;
    HauteurBloc = std::max(HauteurBloc, 32);
  }
  int N = 0;
  for (std::size_t I = 0; I < Boutons.size(); ++I) N += (Ensemble >> I) & 1;
  const int LargeurRangee = N * LargeurBouton + std::max(N - 1, 0) * EcartBoutons;
  const int Largeur = std::max(LargeurBloc, LargeurRangee) + 2 * MargeH;
  F->SetClientWidth(Largeur);
  F->SetClientHeight(HauteurBloc + HauteurBouton + EspaceV + 2 * MargeV);
  F->Position = ihm::TPosition::poScreenCenter;
  F->SetCaption(TypeMessage >= 0 && TypeMessage < 4 ? Titres[TypeMessage]
                                                     : QApplication::applicationName().toStdString());
  int XTexte = MargeH;
  if (AvecIcone) {
    auto* Image = new ihm::Image(F);
    Image->setObjectName(QStringLiteral("Image"));
    Image->SetBounds(MargeH, MargeV, 32, 32);
    Image->SetPicture(F->style()->standardIcon(Icone(TypeMessage)).pixmap(32, 32).toImage());
    XTexte += 32 + EspaceH;
  }
  auto* Libelle = new ihm::Label(F);
  Libelle->setObjectName(QStringLiteral("Message"));
  Libelle->SetWordWrap(true);
  Libelle->SetCaption(Message);
  Libelle->SetBounds(XTexte, MargeV, Texte.width() + 1, Texte.height());
  // The default: OK, else Yes, else Retry; the cancel: Cancel, else No, else OK.
  const int Defaut = (Ensemble & mbOK) ? 2 : (Ensemble & mbOui) ? 0 : (Ensemble & mbRetenter) ? 5 : -1;
  const int Annule = (Ensemble & mbAnnuler) ? 3 : (Ensemble & mbNon) ? 1 : (Ensemble & mbOK) ? 2 : -1;
  int X = (Largeur - LargeurRangee) / 2;
  const int Y = HauteurBloc + EspaceV + MargeV;
  for (std::size_t I = 0; I < Boutons.size(); ++I) {
    if (!(Ensemble & (1u << I))) continue;
    auto* B = new ihm::Button(F);
    B->setObjectName(Boutons[I].Nom);
    B->SetCaption(Boutons[I].Libelle);
    B->ModalResult = Boutons[I].Resultat;
    B->Default = static_cast<int>(I) == Defaut;
    B->Cancel = static_cast<int>(I) == Annule;
    B->SetBounds(X, Y, LargeurBouton, HauteurBouton);
    X += LargeurBouton + EcartBoutons;
  }
  return F;
}

int MessageStandardPositionAide(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int X, int Y,
                                int, const std::string&) {
  std::unique_ptr<ihm::Fiche> F(CreerFicheMessageStandard(Message, TypeMessage, Boutons));
  if (X >= 0 || Y >= 0) F->Position = ihm::TPosition::poDesigned;
  if (X >= 0) F->SetLeft(X);
  if (Y >= 0) F->SetTop(Y);
  return F->ShowModal();
}

int MessageStandardPosition(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int X, int Y,
                            int ContexteAide) {
  return MessageStandardPositionAide(Message, TypeMessage, Boutons, X, Y, ContexteAide, "");
}

int MessageStandard(const std::string& Message, int TypeMessage, TBoutonsStandard Boutons, int ContexteAide) {
  return MessageStandardPosition(Message, TypeMessage, Boutons, -1, -1, ContexteAide);
}

void AfficherMessageSimplePosition(const std::string& Message, int X, int Y) {
  MessageStandardPosition(Message, mtPersonnalise, mbOK, X, Y, 0);
}

void AfficherMessageSimple(const std::string& Message) { AfficherMessageSimplePosition(Message, -1, -1); }

bool SaisieChaine(const std::string& Titre, const std::string& Invite, std::string& Valeur) {
  using namespace dialogues_standard_detail;
  ihm::Fiche F(nullptr);
  F.setObjectName(QStringLiteral("SaisieChaine"));
  F.SetBorderStyle(ihm::TFormBorderStyle::bsDialog);
  F.SetCaption(Titre);
  const QSize Car = TailleMoyenneCaractere(F.font());
  const auto H = [&](int N) { return MulDiv(N, Car.width(), 4); };
  const auto V = [&](int N) { return MulDiv(N, Car.height(), 8); };
  F.SetClientWidth(H(180));
  F.SetClientHeight(V(63));
  F.Position = ihm::TPosition::poScreenCenter;
  auto* Libelle = new ihm::Label(&F);
  Libelle->SetCaption(Invite);
  Libelle->SetLeft(H(8));
  Libelle->SetTop(V(8));
  auto* Edit = new ihm::Edit(&F);
  Edit->setObjectName(QStringLiteral("Edit"));
  Edit->SetBounds(H(8), V(19), H(164), Edit->height());
  Edit->SetMaxLength(255);
  Edit->SetText(Valeur);
  Edit->selectAll();
  auto* Ok = new ihm::Button(&F);
  Ok->setObjectName(QStringLiteral("OK"));
  Ok->SetCaption("OK");
  Ok->Default = true;
  Ok->ModalResult = ihm::mrOk;
  Ok->SetBounds(H(38), V(41), H(50), V(14));
  auto* Annuler = new ihm::Button(&F);
  Annuler->setObjectName(QStringLiteral("Cancel"));
  Annuler->SetCaption("Annuler");
  Annuler->Cancel = true;
  Annuler->ModalResult = ihm::mrCancel;
  Annuler->SetBounds(H(92), V(41), H(50), V(14));
  Edit->setFocus();
  if (F.ShowModal() != ihm::mrOk) return false;
  Valeur = Edit->Text();
  return true;
}

bool SaisieChaineDefaut(const std::string& Titre, const std::string& Invite, const std::string& Defaut,
                        std::string& Resultat) {
  Resultat = Defaut;
  return SaisieChaine(Titre, Invite, Resultat);
}

}  // namespace grd::controls
