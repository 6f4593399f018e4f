// The lock's fallback folder when the user has no runtime folder: it must be
// a folder of this user, owner-only, never a link or another user's folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "ui/ihm/InstanceUnique.h"

namespace grd::ihm {
namespace {

mode_t Droits(const std::string& Chemin) {
  struct stat E {};
  ::lstat(Chemin.c_str(), &E);
  return E.st_mode & 0777;
}

TEST(InstanceUniqueRepli, DossierDeLUtilisateurSeulement) {
  QTemporaryDir Racine;
  const std::string R = Racine.path().toStdString();
  const std::string Attendu = R + "/" + std::to_string(::getuid());
  // Created owner-only.
  EXPECT_EQ(InstanceUnique::DossierDeRepli(R), Attendu);
  EXPECT_EQ(Droits(Attendu), 0700u);
  // Opened to everyone by someone: closed again.
  ::chmod(Attendu.c_str(), 0777);
  EXPECT_EQ(InstanceUnique::DossierDeRepli(R), Attendu);
  EXPECT_EQ(Droits(Attendu), 0700u);
  // A link planted under the name is refused.
  QTemporaryDir Ailleurs;
  ::rmdir(Attendu.c_str());
  ASSERT_EQ(::symlink(Ailleurs.path().toLocal8Bit().constData(), Attendu.c_str()), 0);
  EXPECT_EQ(InstanceUnique::DossierDeRepli(R), "");
  ::unlink(Attendu.c_str());
  // Another user's folder (only root can make one to try).
  if (::getuid() == 0) {
    ASSERT_EQ(::mkdir(Attendu.c_str(), 0777), 0);
    ASSERT_EQ(::chown(Attendu.c_str(), 12345, 12345), 0);
    EXPECT_EQ(InstanceUnique::DossierDeRepli(R), "");
  }
}

TEST(InstanceUniqueRepli, UnFichierALaPlaceEstRefuse) {
  QTemporaryDir Racine;
  const std::string R = Racine.path().toStdString();
  const std::string Chemin = R + "/" + std::to_string(::getuid());
  FILE* F = std::fopen(Chemin.c_str(), "w");
  ASSERT_NE(F, nullptr);
  std::fclose(F);
  EXPECT_EQ(InstanceUnique::DossierDeRepli(R), "");
}

}  // namespace
}  // namespace grd::ihm
