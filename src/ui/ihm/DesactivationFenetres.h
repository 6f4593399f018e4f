// A wait or progress window keeps the user's clicks away from the rest of
// the program while it is up: every other top-level window is disabled, and
// the ones it disabled get their state back when it goes, whatever ended it
// (its routine returning or raising, the window being hidden or freed).
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace grd::ihm {

// While it lives, every other enabled top-level window of the application
// (Sauf and its own windows excepted) is disabled.
class DesactivationFenetres {
 public:
  explicit DesactivationFenetres(QWidget* Sauf);
  ~DesactivationFenetres();
  DesactivationFenetres(const DesactivationFenetres&) = delete;
  DesactivationFenetres& operator=(const DesactivationFenetres&) = delete;

 private:
  std::vector<QPointer<QWidget>> FDesactivees;
};

// Makes Fenetre disable the other windows between its show and its hide
// (or its destruction).
void DesactiverAutresFenetresQuandVisible(QWidget* Fenetre);

}  // namespace grd::ihm
