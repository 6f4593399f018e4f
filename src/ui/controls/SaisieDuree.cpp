#include "ui/controls/SaisieDuree.h"

#include <QPointer>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "ui/controls/ChampsSaisie.h"
#include "ui/controls/DialogueMessage.h"
#include "ui/controls/Saisies.h"
#include "ui/ihm/Application.h"
#include "values/Durees.h"

namespace grd::controls {

const char* const SaisieDuree_RS_DureeCompriseEntre = "La durée doit être comprise entre";
const char* const SaisieDuree_RS_et = "et";

TChampsSaisieDuree* ChampsSaisieDuree = nullptr;

namespace {
namespace saisie_duree_detail {

constexpr Integer DureeMaximale = 30000000;
constexpr char16_t CtrlC = 3, CtrlV = 22, CtrlX = 24, RetourArriere = 8;

bool EstChiffre(char16_t K) { return K >= u'0' && K <= u'9'; }

std::string TexteCentiemes(Integer C) { return TCustomTime::CentiemesEnTexte(C, true, "", true); }
std::string TexteMinutes(Integer M) { return TCustomTime::MinutesEnTexte(M); }

// Characters of the whole part of a bound written in its unit, without the
// minus sign.
int LongueurEntiere(Integer Borne, bool EnCentiemes) {
  const std::string T = EnCentiemes ? TexteCentiemes(Borne) : TexteMinutes(Borne);
  const int L = static_cast<int>(QString::fromStdString(T).size()) - 3;
  return Borne < 0 ? L - 1 : L;
}

void SignalerDureeHorsBornes(QObject* Sender) {
  if (EtatSaisie & esErreur) return;
  EtatSaisie |= esErreur;
  auto* Champ = dynamic_cast<TChampsSaisieDuree*>(static_cast<QWidget*>(qobject_cast<QWidget*>(Sender)));
  if (!Champ) return;
  const std::string Texte = std::string(SaisieDuree_RS_DureeCompriseEntre) + "  " +
                            Champ->BorneAffichee(static_cast<Integer>(Champ->MinValue())) + " " +
                            SaisieDuree_RS_et + " " +
                            Champ->BorneAffichee(static_cast<Integer>(Champ->MaxValue())) + ".";
  DialogueMessage(true, Texte, "", tiDefaut, bmOk);
}

}  // namespace saisie_duree_detail
}  // namespace

TChampsSaisieDuree::TChampsSaisieDuree(QWidget* Parent, int Bordure, int Min, int Max, bool EnCentiemes)
    : TTmxEdit(Parent) {
  using namespace saisie_duree_detail;
  hide();
  EtatSaisie = 0;
  SetBordure(Bordure > 0);
  SetDecimals(2);
  SetMinValue(Min);
  SetMaxValue(Max);
  ValeurEnCentiemes = EnCentiemes;
  LongueurMin = LongueurEntiere(Min, EnCentiemes);
  LongueurMax = LongueurEntiere(Max, EnCentiemes);
  SetMaxLength(std::max(LongueurMin, LongueurMax) + 3);
  SetTabStop(false);
}

bool TChampsSaisieDuree::EstSeparateur(char16_t K) const {
  if (K == u'.' || K == u',') return true;
  return !AffichageEnCentiemes && (K == u'h' || K == u'H' || K == u':');
}

Integer TChampsSaisieDuree::DureeDuTexte() const {
  const std::string T = Text();
  if (AffichageEnCentiemes) {
    const Integer C = TCustomTime::TexteEnCentiemes(T);
    return ValeurEnCentiemes ? C : TCustomTime::CentiemesEnMinutes(C);
  }
  const Integer M = TCustomTime::TexteEnMinutes(T);
  return ValeurEnCentiemes ? TCustomTime::MinutesEnCentiemes(M) : M;
}

std::string TChampsSaisieDuree::BorneAffichee(Integer Borne) const {
  using namespace saisie_duree_detail;
  if (AffichageEnCentiemes)
    return TexteCentiemes(ValeurEnCentiemes ? Borne : TCustomTime::MinutesEnCentiemes(Borne));
  return TexteMinutes(ValeurEnCentiemes ? TCustomTime::CentiemesEnMinutes(Borne) : Borne);
}

void TChampsSaisieDuree::EffacerCaractere(ihm::Word Touche) {
  QString T = text();
  int P = SelStart();
  bool Negatif = false;
  if (!T.isEmpty() && (T[0] == u'-' || T[0] == u'+')) {
    Negatif = T[0] == u'-';
    T.remove(0, 1);
    if (P > 0) --P;
  }
  const QSignalBlocker Silence(this);
  setText(T);
  SetSelStart(P);
  TTmxEdit::EffacerCaractere(Touche);
  if (Negatif) {
    const int C = SelStart();
    setText(u'-' + text());
    SetSelStart(C + 1);
  }
}

void TChampsSaisieDuree::VerifierSortie() {
  if (text().isEmpty()) return;
  const Integer V = DureeDuTexte();
  if (MinValue() != MaxValue() && (V < MinValue() || V > MaxValue())) SignalerSaisieInvalide();
}

bool TChampsSaisieDuree::SurToucheDialogue(ihm::Word& Key, ihm::TShiftState Shift) {
  return TTmxEdit::SurToucheDialogue(Key, Shift);
}

void TChampsSaisieDuree::KeyDown(ihm::Word& Key, ihm::TShiftState Shift) {
  if (Key == ihm::VK_ESCAPE) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  if (Key == ihm::VK_TAB || Key == ihm::VK_RETURN) {
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    SurSortie();
    return;
  }
  TTmxEdit::KeyDown(Key, Shift);
}

void TChampsSaisieDuree::KeyPress(char16_t& Key) {
  using namespace saisie_duree_detail;
  ihm::Controle::KeyPress(Key);
  if (Key == 0x1B) {
    EtatSaisie |= esAnnulee;
    Key = 0;
    return;
  }
  if (Key == u'\t' || Key == u'\r') {
    EtatSaisie |= esValidee | esTerminee;
    Key = 0;
    return;
  }
  if (ReadOnly() || !Key || Key == CtrlC || Key == CtrlV || Key == CtrlX) return;
  const bool Separateur = EstSeparateur(Key);
  if (Separateur)
    SetSelLength(0);
  else if (Key != RetourArriere)
    SupprimerSelection();
  const bool Signe = Key == u'-' || Key == u'+';
  if (!EstChiffre(Key) && Key != RetourArriere && !Separateur && !Signe) {
    Key = 0;
    return;
  }
  if (Signe && MinValue() >= 0) {
    Key = 0;
    return;
  }
  const int LTexte = static_cast<int>(text().size());
  int P = SelStart();
  if (P == LTexte && Key != RetourArriere && !Separateur) {
    Key = 0;
    return;
  }
  if (Separateur) {
    SetSelStart(LTexte - 2);
    Key = 0;
    return;
  }
  if (Key == RetourArriere) {
    if (SelLength() > 0)
      SupprimerSelection();
    else
      EffacerCaractere(ihm::VK_BACK);
    Key = 0;
    return;
  }
  // The text without its sign.
  QString S = text();
  char16_t SigneTexte = u'+';
  if (!S.isEmpty() && (S[0] == u'-' || S[0] == u'+')) {
    SigneTexte = S[0].unicode();
    S.remove(0, 1);
    if (SigneTexte == u'-' && P > 0) --P;
  }
  int L = static_cast<int>(S.size());
  const char16_t Tape = Key;
  Key = 0;
  if (Signe) {
    if (Tape == u'+')
      SigneTexte = u'+';
    else
      SigneTexte = SigneTexte == u'-' ? u'+' : u'-';
    P = L - 3;
  } else if (P >= L - 2) {
    if (!AffichageEnCentiemes && P == L - 2 && Tape >= u'6') return;  // no 60 minutes and more
    S[P] = QChar(Tape);
    ++P;
  } else {
    const int W = L - 3;
    const int Limite = SigneTexte == u'-' ? LongueurMin : LongueurMax;
    if (W == Limite || S.startsWith(u'0')) {
      S.remove(0, 1);
      if (P > 0) --P;
    }
    S.insert(P, QChar(Tape));
    L = static_cast<int>(S.size());
    P = std::min(P + 1, L - 3);
  }
  L = static_cast<int>(S.size());
  const int Entier = L - 3;
  const int Limite = SigneTexte == u'-' ? LongueurMin : LongueurMax;
  if (Entier == Limite && P == Entier && (SigneTexte != u'-' || Entier > 4 || !S.startsWith(u'0'))) P = L - 2;
  if (SigneTexte == u'-') {
    S.prepend(u'-');
    ++P;
  }
  setText(S);
  SetSelStart(P);
}

void TChampsSaisieDuree::SurSortie() {
  if (!(EtatSaisie & esTerminee)) EtatSaisie |= esAnnulee;
  // The exit check, without the exit event.
  VerifierSortie();
}

void TChampsSaisieDuree::SurPerteFocus(int Raison) {
  if (Raison == Qt::PopupFocusReason) return;
  if (EtatSaisie == 0) EtatSaisie |= esValidee | esAnnulee;
}

bool SaisieDureeEnCours() { return ChampsSaisieDuree && ChampsSaisieDuree->isVisible(); }

bool SaisieDureeConvertie(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool ValeurEnCentiemes,
                          bool AffichageEnCentiemes, int Bordure, Integer Min, Integer Max, Integer& Duree) {
  using namespace saisie_duree_detail;
  InstallerServicesSaisies();
  if (ChampsSaisieDuree) return false;
  Max = std::min(Max, DureeMaximale);
  QPointer<TChampsSaisieDuree> Champ = new TChampsSaisieDuree(Parent, Bordure, Min, Max, ValeurEnCentiemes);
  ChampsSaisieDuree = Champ;
  struct TLiberation {
    QPointer<TChampsSaisieDuree>& C;
    ~TLiberation() {
      ChampsSaisieDuree = nullptr;
      delete C.data();
    }
  } Liberation{Champ};
  if (Parent) Champ->setFont(Parent->font());
  Champ->SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  Champ->ValeurEnCentiemes = ValeurEnCentiemes;
  Champ->AffichageEnCentiemes = AffichageEnCentiemes;
  if (ValeurEnCentiemes)
    Champ->SetText(AffichageEnCentiemes ? TexteCentiemes(Duree) : TexteMinutes(TCustomTime::CentiemesEnMinutes(Duree)));
  else
    Champ->SetText(AffichageEnCentiemes ? TexteCentiemes(TCustomTime::MinutesEnCentiemes(Duree)) : TexteMinutes(Duree));
  Champ->AutoSelect = AutoSelection;
  Champ->OnInvalidEntry = &SignalerDureeHorsBornes;
  bool Valide = false;
  {
    TGardeExceptionSaisie Garde;
    Champ->Afficher(Rect);
    Champ->show();
    EtatSaisie = 0;
    if (!AttendreFinSaisie(Champ)) return false;
    Champ->hide();
  }
  Valide = (EtatSaisie & esValidee) && !(EtatSaisie & (esAnnulee | esErreur));
  if (!Valide) return false;
  try {
    Duree = Champ->DureeDuTexte();
  } catch (...) {
    EtatSaisie |= esErreur;
    if (ihm::Application::Existe()) ihm::App().TraiterException(Champ, std::current_exception());
    return false;
  }
  return true;
}

bool SaisieDureeDansRectangle(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool EnCentiemes,
                              int Bordure, Integer Min, Integer Max, Integer& Duree) {
  return SaisieDureeConvertie(Parent, Rect, AutoSelection, EnCentiemes, EnCentiemes, Bordure, Min, Max, Duree);
}

bool SaisieHeure(QWidget* Parent, const ihm::TRect& Rect, bool AutoSelection, bool AffichageEnCentiemes,
                 int Bordure, double Min, double Max, double& Heure) {
  auto EnMinutes = [](double Jour) { return static_cast<Integer>(std::floor(Jour * 1440.0 + 0.5)); };
  Integer Minutes = EnMinutes(Heure);
  if (!SaisieDureeConvertie(Parent, Rect, AutoSelection, false, AffichageEnCentiemes, Bordure, EnMinutes(Min),
                            EnMinutes(Max), Minutes))
    return false;
  Heure = Minutes / 1440.0;
  return true;
}

}  // namespace grd::controls
