#include "ui/ihm/DesactivationFenetres.h"

#include <QApplication>
#include <QEvent>

#include <memory>

namespace grd::ihm {

DesactivationFenetres::DesactivationFenetres(QWidget* Sauf) {
  QWidget* Fenetre = Sauf ? Sauf->window() : nullptr;
  for (QWidget* W : QApplication::topLevelWidgets()) {
    if (W == Fenetre || !W->isEnabled() || !W->isVisible()) continue;
    // The window's own dialogs and pop-ups stay usable.
    bool DeLaFenetre = false;
    for (QWidget* P = W->parentWidget(); P; P = P->parentWidget())
      if (P == Fenetre) DeLaFenetre = true;
    if (DeLaFenetre) continue;
    W->setEnabled(false);
    FDesactivees.emplace_back(W);
  }
}

DesactivationFenetres::~DesactivationFenetres() {
  for (const QPointer<QWidget>& W : FDesactivees)
    if (W) W->setEnabled(true);
}

namespace {
namespace desactivation_detail {

class TFiltreVisibilite : public QObject {
 public:
  explicit TFiltreVisibilite(QWidget* Fenetre) : QObject(Fenetre), FFenetre(Fenetre) {
    Fenetre->installEventFilter(this);
    if (Fenetre->isVisible()) FActive = std::make_unique<DesactivationFenetres>(Fenetre);
  }

 protected:
  bool eventFilter(QObject* O, QEvent* E) override {
    if (O == FFenetre) {
      if (E->type() == QEvent::Show && !FActive) FActive = std::make_unique<DesactivationFenetres>(FFenetre);
      if (E->type() == QEvent::Hide) FActive.reset();
    }
    return false;
  }

 private:
  QWidget* FFenetre;
  std::unique_ptr<DesactivationFenetres> FActive;
};

}  // namespace desactivation_detail
}  // namespace

void DesactiverAutresFenetresQuandVisible(QWidget* Fenetre) {
  if (Fenetre) new desactivation_detail::TFiltreVisibilite(Fenetre);
}

}  // namespace grd::ihm
