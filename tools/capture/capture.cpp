// gradalis-capture FICHIER.png: writes a picture of the whole X screen, as
// a person's screenshot would show it (the run command uses it under Xvfb,
// where no screenshot program is at hand).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : gradalis-capture FICHIER.png\n");
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  QGuiApplication Application(argc, argv);
  QScreen* Ecran = QGuiApplication::primaryScreen();
  if (!Ecran) {
    std::fprintf(stderr, "gradalis-capture : aucun écran\n");
    return 1;
  }
  const QPixmap Image = Ecran->grabWindow(0);
  if (Image.isNull() || !Image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "gradalis-capture : capture impossible dans %s\n", argv[1]);
    return 1;
  }
  return 0;
}
