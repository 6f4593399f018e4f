#include "ui/controls/DialogueSymboles.h"

#include <QComboBox>

namespace grd::controls {

namespace {
namespace symboles_detail {

const std::vector<std::u16string>& Table(TDialogCharSet C) {
  static const std::vector<std::u16string> Tables[] = {
      {u"\u00D1", u"\u00F1", u"\u00E1", u"\u00C9", u"\u00ED", u"\u00F3", u"\u00FA", u"\u00FC", u"\u00BF", u"\u00A1",
       u"\u00AB", u"\u00BB", u"\u2014"},
      {u"\u00E4", u"\u00C4", u"\u00F6", u"\u00D6", u"\u00FC", u"\u00DC", u"\u00DF", u"\u201E", u"\u201C", u"\u201D",
       u"\u00A7"},
      {u"\u00E1", u"\u00ED", u"\u00F3", u"\u00FA"},
  };
  return Tables[static_cast<int>(C)];
}

}  // namespace symboles_detail
}  // namespace

TSymbolDialog::TSymbolDialog(QWidget* Proprietaire) : ihm::Fiche(Proprietaire) {
  setObjectName(QStringLiteral("SymbolDialog"));
  SetCaption("Sélectionner un symbole");
  SetFormStyle(ihm::TFormStyle::fsStayOnTop);
  SetBorderStyle(ihm::TFormBorderStyle::bsSingle);
  Position = ihm::TPosition::poMainFormCenter;
  SetClientWidth(256);
  SetClientHeight(169);
  lblLanguage = new ihm::Label(this);
  lblLanguage->SetCaption("Langue : ");
  lblLanguage->SetLeft(8);
  lblLanguage->SetTop(11);
  cbbSelCharSet = new ihm::ComboBox(this);
  cbbSelCharSet->SetBounds(64, 7, 187, 21);
  btnFermer = new ihm::Button(this);
  btnFermer->SetCaption("Fermer");
  btnFermer->SetBounds(176, 136, 75, 25);
  btnFermer->Default = true;
  btnFermer->OnClick = [this](QObject*) { Close(); };
  SetButtonsPerLine(8);
  SetCurrentCharSet(TDialogCharSet::dcsSpanish);
  // The language names, refilled after the language was set: no selection
  // until the screen sets the language again.
  cbbSelCharSet->clear();
  for (const char* Nom : {"Espagnol", "Allemand", "Italien"}) cbbSelCharSet->AjouterElement(Nom);
  cbbSelCharSet->setCurrentIndex(-1);
  QObject::connect(cbbSelCharSet, &QComboBox::activated, this,
                   [this](int I) { SetCurrentCharSet(static_cast<TDialogCharSet>(I)); });
}

void TSymbolDialog::SetCurrentCharSet(TDialogCharSet C) {
  FCharSet = C;
  if (cbbSelCharSet->count() > static_cast<int>(C)) cbbSelCharSet->SetItemIndex(static_cast<int>(C));
  ChargerSymboles();
}

void TSymbolDialog::SetButtonsPerLine(int N) {
  FParLigne = N;
  DisposerBoutons();
}

void TSymbolDialog::ChargerSymboles() {
  for (ihm::Button* B : FBoutons) delete B;
  FBoutons.clear();
  for (const std::u16string& S : symboles_detail::Table(FCharSet)) {
    auto* B = new ihm::Button(this);
    B->setText(QString::fromStdU16String(S));
    B->resize(30, 30);
    B->setAutoDefault(false);
    B->OnClick = [this, B](QObject*) {
      if (SurSymbole) SurSymbole(B->text().toStdString());
    };
    B->show();
    FBoutons.push_back(B);
  }
  DisposerBoutons();
}

void TSymbolDialog::DisposerBoutons() {
  int X = 10, Y = 40;
  for (std::size_t I = 0; I < FBoutons.size(); ++I) {
    if (I != 0 && FParLigne > 0 && I % static_cast<std::size_t>(FParLigne) == 0) {
      X = 10;
      Y += 30;
    }
    FBoutons[I]->move(X, Y);
    X += FBoutons[I]->width();
  }
}

}  // namespace grd::controls
