#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "values/DossierEssai.h"
#include "values/Partitions.h"

namespace grd {
namespace {

constexpr std::string_view Mountinfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "30 28 8:3 / /home rw,relatime shared:2 - ext4 /dev/sda3 rw\n"
    "40 28 0:50 / /mnt/nas rw,relatime - nfs4 serveur:/partage rw,vers=4.2\n"
    "41 28 8:17 / /media/cle\\040usb rw,nosuid master:7 - vfat /dev/sdb1 rw\n"
    "42 28 0:51 / /run/user/1000/gvfs rw - fuse.gvfsd-fuse gvfsd-fuse rw\n"
    "43 30 0:52 / /home rw - tmpfs tmpfs rw\n"
    "ligne incomplète\n";

TEST(Partitions, TrouverLeMontageDUnChemin) {
  struct Cas {
    std::string Chemin, Dossier, Type;
    Cardinal Majeur, Mineur;
  } Table[] = {
      {"/", "/", "ext4", 8, 2},
      {"/etc/passwd", "/", "ext4", 8, 2},
      {"/homeless", "/", "ext4", 8, 2},
      // The later of two mounts on one folder lies on top.
      {"/home/eleve/notes", "/home", "tmpfs", 0, 52},
      {"/mnt/nas/sauvegardes", "/mnt/nas", "nfs4", 0, 50},
      {"/media/cle usb/x", "/media/cle usb", "vfat", 8, 17},
      {"/run/user/1000/gvfs/smb", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", 0, 51},
  };
  for (const Cas& c : Table) {
    TPointMontage m;
    ASSERT_TRUE(TKVPartition::TrouverMontage(Mountinfo, c.Chemin, m)) << c.Chemin;
    EXPECT_EQ(m.Dossier, c.Dossier) << c.Chemin;
    EXPECT_EQ(m.Type, c.Type) << c.Chemin;
    EXPECT_EQ(m.Majeur, c.Majeur) << c.Chemin;
    EXPECT_EQ(m.Mineur, c.Mineur) << c.Chemin;
  }
  TPointMontage m;
  EXPECT_FALSE(TKVPartition::TrouverMontage("", "/x", m));
}

TEST(Partitions, TypesQuiNeSontPasDesDisquesFixes) {
  for (std::string_view t : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "fuse.gvfsd-fuse", "iso9660", "udf"})
    EXPECT_TRUE(TKVPartition::TypeNonFixe(t)) << t;
  for (std::string_view t : {"ext4", "xfs", "btrfs", "vfat", "tmpfs", "overlay", "fuseblk"})
    EXPECT_FALSE(TKVPartition::TypeNonFixe(t)) << t;
}

TEST(Partitions, CheminVide) {
  EXPECT_EQ(TKVPartition::NumeroSerie(""), 0u);
  EXPECT_FALSE(TKVPartition::EstNonFixe(""));
  EXPECT_EQ(TDisqueInfos::Lecteur(""), "");
}

TEST(Partitions, UnDossierAbsentEstSurLeDisqueDeSonParent) {
  TDossierEssai d;
  const std::string Lecteur = TDisqueInfos::Lecteur(d.Chemin());
  ASSERT_FALSE(Lecteur.empty());
  EXPECT_EQ(TDisqueInfos::Lecteur(d.Chemin("absent/encore")), Lecteur);
  EXPECT_EQ(TKVPartition::EstNonFixe(d.Chemin("absent")), TKVPartition::EstNonFixe(d.Chemin()));
  EXPECT_EQ(TKVPartition::NumeroSerie(d.Chemin("absent")), TKVPartition::NumeroSerie(d.Chemin()));
}

TEST(Partitions, EtatDepuisErreurSysteme) {
  struct Cas {
    int Erreur;
    Integer Etat;
  } Table[] = {
      {0, 5},      {ENOENT, 3}, {ENOTDIR, 3},      {ENODEV, 7}, {ENOMEDIUM, 7},    {ENXIO, 7},         {ENOSPC, 9},
      {EDQUOT, 9}, {EIO, 10},   {EMEDIUMTYPE, 11}, {EROFS, 12}, {ENETUNREACH, 13}, {ECONNABORTED, 13}, {EHOSTDOWN, 13},
      {EACCES, 0}, {EINVAL, 0},
  };
  for (const Cas& c : Table) EXPECT_EQ(TDisqueInfos::EtatDepuisErreur(c.Erreur), c.Etat) << c.Erreur;
}

TEST(Partitions, EtatDUnDossier) {
  TDossierEssai d;
  d.Ecrire("plein/f.txt");
  d.CreerDossier("vide");
  d.Ecrire("fichier");
  struct Cas {
    std::string Chemin;
    Integer Etat;
    bool Utilisable;
    std::string Message;
  } Table[] = {
      {d.Chemin("plein"), 5, true, ""},
      {d.Chemin("vide"), 6, true, "Il n'y a plus de fichier. (" + d.Chemin("vide") + "/)"},
      {d.Chemin("absent"), 3, false, "No such file or directory (" + d.Chemin("absent") + "/)"},
      {d.Chemin("fichier"), 3, false, "Not a directory (" + d.Chemin("fichier") + "/)"},
  };
  for (const Cas& c : Table) {
    std::string Message;
    EXPECT_EQ(TDisqueInfos::Etat(c.Chemin, &Message, true), c.Etat) << c.Chemin;
    EXPECT_EQ(Message, c.Message);
    EXPECT_EQ(TDisqueInfos::EstUtilisable(c.Chemin, nullptr, true), c.Utilisable) << c.Chemin;
  }
  EXPECT_EQ(TDisqueInfos::TexteEtat(0), "Le disque est dans un état indéterminé.");
  EXPECT_EQ(TDisqueInfos::TexteEtat(7), "");
  // Without CheminEstLecteur, the drive holding the path is probed.
  EXPECT_EQ(TDisqueInfos::Etat(d.Chemin("vide")), 5);
}

}  // namespace
}  // namespace grd
