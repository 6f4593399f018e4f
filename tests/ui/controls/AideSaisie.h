// Typing into the entry fields as a user would: each character of a script is
// one key (\b Backspace, \x7f Delete, \t Tab, \r Enter, \x1b Escape, others
// typed), sent through the toolkit to the widget.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace grd::controls::essai {

inline void Taper(QWidget* W, const std::string& Script, Qt::KeyboardModifiers M = Qt::NoModifier) {
  for (char C : Script) {
    switch (C) {
      case '\b': QTest::keyClick(W, Qt::Key_Backspace, M); break;
      case '\x7f': QTest::keyClick(W, Qt::Key_Delete, M); break;
      case '\t': QTest::keyClick(W, Qt::Key_Tab, M); break;
      case '\r': QTest::keyClick(W, Qt::Key_Return, M); break;
      case '\x1b': QTest::keyClick(W, Qt::Key_Escape, M); break;
      default: QTest::keyClick(W, C, M); break;
    }
  }
}

// Runs Action from inside the next local loop (a zero timer: the clock is
// never waited on).
inline void DansLaBoucle(std::function<void()> Action) { QTimer::singleShot(0, std::move(Action)); }

// A shown, active window to lay the fields on.
struct FenetreEssai {
  QWidget W;
  FenetreEssai() {
    W.resize(400, 300);
    W.show();
    W.activateWindow();
    // The offscreen platform activates the window after a few events.
    QDeadlineTimer Fin(5000);
    while (!W.isActiveWindow() && !Fin.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
};

}  // namespace grd::controls::essai
