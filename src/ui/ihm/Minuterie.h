// Timers of the screens, on the program's event loop and so on the clock
// that tests inject: Interval in milliseconds, Enabled, OnTimer. Changing
// the interval or re-enabling starts the count again.
#pragma once

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace grd {
class TBoucleEvenements;
}

namespace grd::ihm {

class Minuterie {
 public:
  // Boucle: the loop that counts (the program's loop at creation when null).
  explicit Minuterie(TBoucleEvenements* Boucle = nullptr);
  ~Minuterie();
  Minuterie(const Minuterie&) = delete;
  Minuterie& operator=(const Minuterie&) = delete;

  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Ms);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool E);
  std::function<void(QObject* Sender)> OnTimer;

 private:
  void Relancer();
  TBoucleEvenements& Boucle() const;
  TBoucleEvenements* FBoucle;
  unsigned FInterval = 1000;
  bool FEnabled = true;
  std::uint64_t FId = 0;
};

// Runs Action later on the window thread, after the events already waiting
// (thread-safe). Its exceptions go to the application's handler.
void Poster(std::function<void()> Action);

// Queues a key for the widget as if typed (key-down and, with a character,
// key-press).
void PosterTouche(QWidget* Cible, int CleQt, unsigned ModificateursQt = 0, char16_t Caractere = 0);

}  // namespace grd::ihm
