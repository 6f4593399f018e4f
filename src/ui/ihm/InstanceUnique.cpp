#include "ui/ihm/InstanceUnique.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include "ui/ihm/Application.h"

namespace grd::ihm {

struct InstanceUnique::TEtat {
  std::string Nom;
  QString Dossier;
  std::unique_ptr<QLockFile> Verrou;
  std::unique_ptr<QLocalServer> Serveur;
  bool Acquis = false;
  QString NomSocket() const { return Dossier + "/" + QString::fromStdString(Nom) + ".socket"; }
};

InstanceUnique::InstanceUnique(const std::string& Nom, const std::string& Dossier) : F(std::make_unique<TEtat>()) {
  F->Nom = Nom;
  F->Dossier = Dossier.empty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                               : QString::fromStdString(Dossier);
  if (F->Dossier.isEmpty()) F->Dossier = QString::fromStdString(DossierDeRepli(QDir::tempPath().toStdString()));
  // The shared folder is taken by someone else: a private one in the home.
  if (F->Dossier.isEmpty()) {
    F->Dossier = QDir::homePath() + "/.cache/gradalis";
    QDir().mkpath(F->Dossier);
    ::chmod(F->Dossier.toLocal8Bit().constData(), 0700);
  }
  QDir().mkpath(F->Dossier);
  F->Verrou = std::make_unique<QLockFile>(F->Dossier + "/" + QString::fromStdString(Nom) + ".lock");
  // Held for the whole run: never stale by age, only when its process is
  // gone (checked by the lock itself).
  F->Verrou->setStaleLockTime(0);
}

std::string InstanceUnique::DossierDeRepli(const std::string& Racine) {
  const std::string Dossier = Racine + "/" + std::to_string(::getuid());
  ::mkdir(Dossier.c_str(), 0700);
  struct stat Etat {};
  // lstat: a link planted under the name is refused, not followed.
  if (::lstat(Dossier.c_str(), &Etat) != 0 || !S_ISDIR(Etat.st_mode) || Etat.st_uid != ::getuid()) return {};
  if ((Etat.st_mode & 077) != 0 && ::chmod(Dossier.c_str(), 0700) != 0) return {};
  return Dossier;
}

InstanceUnique::~InstanceUnique() {
  if (F->Serveur) F->Serveur->close();
  if (F->Acquis) F->Verrou->unlock();
}

bool InstanceUnique::Acquis() const { return F->Acquis; }

bool InstanceUnique::Acquerir() {
  if (F->Acquis) return true;
  if (F->Verrou->tryLock(0)) {
    F->Acquis = true;
    F->Serveur = std::make_unique<QLocalServer>();
    F->Serveur->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(F->NomSocket());
    F->Serveur->listen(F->NomSocket());
    QObject::connect(F->Serveur.get(), &QLocalServer::newConnection, [this] {
      while (QLocalSocket* S = F->Serveur->nextPendingConnection()) {
        S->deleteLater();
        if (SurAutreInstance) Proteger(nullptr, SurAutreInstance);
      }
    });
    return true;
  }
  // Another copy runs: wake it up.
  QLocalSocket Client;
  Client.connectToServer(F->NomSocket());
  if (Client.waitForConnected(1000)) {
    Client.write("activer\n");
    Client.waitForBytesWritten(1000);
    Client.disconnectFromServer();
  }
  return false;
}

}  // namespace grd::ihm
