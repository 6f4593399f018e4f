#include "ui/ihm/Minuterie.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/BoucleEvenements.h"
#include "ui/ihm/Application.h"

namespace grd::ihm {

Minuterie::Minuterie(TBoucleEvenements* Boucle) : FBoucle(Boucle ? Boucle : &BoucleEvenements()) { Relancer(); }

Minuterie::~Minuterie() {
  if (FId) Boucle().ArreterMinuterie(FId);
}

TBoucleEvenements& Minuterie::Boucle() const { return *FBoucle; }

void Minuterie::SetInterval(unsigned Ms) {
  if (Ms == FInterval) return;
  FInterval = Ms;
  Relancer();
}

void Minuterie::SetEnabled(bool E) {
  if (E == FEnabled) return;
  FEnabled = E;
  Relancer();
}

void Minuterie::Relancer() {
  if (FId) {
    Boucle().ArreterMinuterie(FId);
    FId = 0;
  }
  // A zero interval never fires; a timer without OnTimer counts for nothing.
  if (!FEnabled || FInterval == 0) return;
  FId = Boucle().DemarrerMinuterie(FInterval, true, [this] {
    if (OnTimer) Proteger(nullptr, [&] { OnTimer(nullptr); });
  });
}

void Poster(std::function<void()> Action) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [A = std::move(Action)] { Proteger(nullptr, A); }, Qt::QueuedConnection);
}

void PosterTouche(QWidget* Cible, int CleQt, unsigned ModificateursQt, char16_t Caractere) {
  const QString Texte = Caractere ? QString(QChar(Caractere)) : QString();
  const auto M = Qt::KeyboardModifiers::fromInt(static_cast<int>(ModificateursQt));
  QCoreApplication::postEvent(Cible, new QKeyEvent(QEvent::KeyPress, CleQt, M, Texte));
  QCoreApplication::postEvent(Cible, new QKeyEvent(QEvent::KeyRelease, CleQt, M, Texte));
}

}  // namespace grd::ihm
