#include "engine/FichierParametres.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "engine/NetBase.h"
#include "engine/PortsBase.h"
#include "platform/Crc.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetFichierParametres)

namespace {
namespace fichier_parametres_detail {

// Trailer of the companion: size of the saved start, its CRC-32, mark.
constexpr char MarqueDebut[8] = {'G', 'R', 'D', 'P', 'A', 'R', 'M', '1'};
constexpr Int64 TailleQueueDebut = 8 + 4 + 8;

std::string QueueDebut(std::string_view Debut) {
  std::string Queue(TailleQueueDebut, '\0');
  const std::uint64_t Taille = Debut.size();
  const std::uint32_t Crc = Crc32(Debut);
  for (int i = 0; i < 8; ++i) Queue[i] = static_cast<char>((Taille >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) Queue[8 + i] = static_cast<char>((Crc >> (8 * i)) & 0xFF);
  std::memcpy(Queue.data() + 12, MarqueDebut, 8);
  return Queue;
}

bool SupprimerCompagnon(const std::string& Compagnon) {
  IFichierES& ES = FichierES();
  if (!ES.Existe(Compagnon)) return true;
  if (ES.Supprimer(Compagnon) != 0 && errno != ENOENT) return false;
  ES.SynchroniserDossier(Compagnon);
  return true;
}

// The old start written into the companion and flushed with its folder.
bool EcrireCompagnon(const std::string& Compagnon, std::string_view Debut) {
  IFichierES& ES = FichierES();
  const int fd = ES.Ouvrir(Compagnon, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool Ok = EcrireToutA(fd, Debut, 0) && EcrireToutA(fd, QueueDebut(Debut), static_cast<Int64>(Debut.size())) &&
            ES.Synchroniser(fd) == 0;
  ES.Fermer(fd);
  Ok = Ok && ES.SynchroniserDossier(Compagnon) == 0;
  if (!Ok) ES.Supprimer(Compagnon);
  return Ok;
}

bool EcrireEtSynchroniser(IFichierPhysique& Fichier, std::string_view Octets) {
  return Fichier.Ecrire(0, Octets.data(), static_cast<Int64>(Octets.size())) == static_cast<Int64>(Octets.size()) &&
         Fichier.Synchroniser();
}

// A complete companion puts the old start back; any companion is then
// deleted. False when a step failed (the companion is kept).
bool RestaurerDebut(IFichierPhysique& Fichier) {
  const std::string Compagnon = NomFichierDebutParametres(Fichier.Nom());
  if (!FichierES().Existe(Compagnon)) return true;
  std::string Debut;
  if (LireDebutParametres(Fichier.Nom(), Debut) && !EcrireEtSynchroniser(Fichier, Debut)) return false;
  return SupprimerCompagnon(Compagnon);
}

Cardinal CardinalA(const std::string& Octets, std::size_t Position) {
  Cardinal V = 0;
  for (int i = 0; i < 4; ++i) V |= Cardinal(static_cast<unsigned char>(Octets[Position + i])) << (8 * i);
  return V;
}

}  // namespace fichier_parametres_detail

IPtr<IResultat> ErreurParametres(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

}  // namespace

std::string NomFichierDebutParametres(const std::string& Nom) {
  const std::size_t Barre = Nom.find_last_of('/');
  const std::size_t Debut = Barre == std::string::npos ? 0 : Barre + 1;
  return Nom.substr(0, Debut) + "." + Nom.substr(Debut) + ".param";
}

bool LireDebutParametres(const std::string& Nom, std::string& Debut) {
  using namespace fichier_parametres_detail;
  std::string Tout;
  if (!LireFichier(NomFichierDebutParametres(Nom), Tout)) return false;
  const Int64 Taille = static_cast<Int64>(Tout.size());
  if (Taille < TailleQueueDebut) return false;
  const char* Queue = Tout.data() + Taille - TailleQueueDebut;
  std::uint64_t TailleDebut = 0;
  std::uint32_t Crc = 0;
  for (int i = 0; i < 8; ++i) TailleDebut |= std::uint64_t(static_cast<unsigned char>(Queue[i])) << (8 * i);
  for (int i = 0; i < 4; ++i) Crc |= std::uint32_t(static_cast<unsigned char>(Queue[8 + i])) << (8 * i);
  if (std::memcmp(Queue + 12, MarqueDebut, 8) != 0 || TailleDebut != static_cast<std::uint64_t>(Taille - TailleQueueDebut))
    return false;
  const std::string_view Lu(Tout.data(), static_cast<std::size_t>(TailleDebut));
  if (Crc32(Lu) != Crc) return false;
  Debut.assign(Lu);
  return true;
}

bool TNetFichierParametres::Ouvrir(TypeModeOuvertureFichier Mode) {
  if (!TNetFichier::Ouvrir(Mode)) return false;
  // A failure leaves the companion for the next opener; the file is then
  // read with the old start (AvantLecture).
  if (ModeEcriture(Mode) && FichierOuvert()) fichier_parametres_detail::RestaurerDebut(*FichierOuvert());
  return true;
}

IPtr<IResultat> TNetFichierParametres::AvantLecture() {
  IPtr<IResultat> Resultat = TNetFichier::AvantLecture();
  std::string Debut;
  auto* Image = dynamic_cast<TMemoryStream*>(FormatterFichier().Flux());
  // Only the image read from the disk: a base sent as a stream is not this
  // file's content.
  const bool DepuisFlux = Base() && Base()->EstDansEtat(ebLectureFlux);
  if (Image && !DepuisFlux && !NomComplet().empty() && LireDebutParametres(NomComplet(), Debut) &&
      Image->Octets().size() >= Debut.size())
    Image->Octets().replace(0, Debut.size(), Debut);
  return Resultat;
}

IPtr<IResultat> TNetFichierParametres::EnregistrerEnPlace() {
  using namespace fichier_parametres_detail;
  const std::string MessageEcriture = Format("TNetFichier.Ecrire : Erreur sur écriture %s", {NomComplet()});
  TClasseNetFormatterRef Classe = ClasseEcriture();
  if (!Classe) LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
  TNetFormatter* Ecrivain = CreerFormatterSurFichier(Classe, static_cast<INetFichier&>(*this));
  if (!Ecrivain) return ErreurParametres("Pas de fichier dans lequel écrire !!");
  IPtr<IFormatter> Garde(static_cast<IFormatter*>(Ecrivain));
  auto* Image = dynamic_cast<TMemoryStream*>(Ecrivain->Flux());
  auto* Format = dynamic_cast<TNetDatabaseFormatter*>(Ecrivain);
  // Only the current single-file layout has a parameter block to rewrite.
  if (!Image || !Format) return EcrireFichierComplet();
  Image->Octets().clear();
  Image->SetPosition(0);
  IPtr<IResultat> Resultat;
  try {
    Resultat = Format->EcrireEntete();
  } catch (...) {
    Image->Octets().clear();
    Image->SetPosition(0);
    throw;
  }
  const std::string Nouveau = Image->Octets();
  Image->Octets().clear();
  Image->SetPosition(0);

  IFichierPhysique& Fichier = *FichierOuvert();
  // A companion left by an earlier attempt puts its start back first.
  if (!RestaurerDebut(Fichier)) LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
  // Where the block starts: after the header (and the item count).
  const std::size_t Tag = static_cast<std::size_t>(Format->AvecNombreTables() ? DebutParametresFichierBase
                                                                              : TailleEnteteFichierBase);
  std::string Ancien(Tag + 13, '\0');
  bool MemeLongueur = false;
  if (Fichier.Lire(0, Ancien.data(), static_cast<Int64>(Ancien.size())) == static_cast<Int64>(Ancien.size()) &&
      CardinalA(Ancien, Tag) == 5 && Ancien.compare(Tag + 4, 5, "PARAM") == 0) {
    const Int64 LongueurAncienne = static_cast<Int64>(Tag) + 13 + CardinalA(Ancien, Tag + 9);
    MemeLongueur = LongueurAncienne == static_cast<Int64>(Nouveau.size()) && LongueurAncienne <= Fichier.Taille();
  }
  // A block of another length moves every block after it: the whole file
  // goes through the crash-safe full write.
  if (!MemeLongueur) {
    IPtr<IResultat> Complet = EcrireFichierComplet();
    return Complet ? Complet : Resultat;
  }
  Ancien.resize(Nouveau.size());
  if (Fichier.Lire(0, Ancien.data(), static_cast<Int64>(Ancien.size())) != static_cast<Int64>(Ancien.size()))
    LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
  if (Ancien == Nouveau) return Resultat;
  const std::string Compagnon = NomFichierDebutParametres(Fichier.Nom());
  if (!EcrireCompagnon(Compagnon, Ancien)) LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
  if (!EcrireEtSynchroniser(Fichier, Nouveau)) {
    // Put the old start back now; when that fails too, the companion stays
    // for the next opener.
    if (EcrireEtSynchroniser(Fichier, Ancien)) SupprimerCompagnon(Compagnon);
    LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
  }
  // Once deleted, the new start is the file's; a failed deletion keeps the
  // old one for the next opener, which is still a whole base.
  SupprimerCompagnon(Compagnon);
  return Resultat;
}

IPtr<IResultat> TNetFichierParametres::EnregistrerParametres(bool Forcer, bool Reessayer) {
  const std::string MessageEcriture = Format("TNetFichier.Ecrire : Erreur sur écriture %s", {NomComplet()});
  // After a failed flush the file may no longer hold what memory holds: as
  // the full write and the journal, neither save touches it again. The
  // refusal is never dropped, even when the save is forced.
  if (auto* B = dynamic_cast<TNetBase*>(Base()); B && B->EcritureEnEchec()) {
    IPtr<IResultat> Refus = ErreurParametres(std::string(TexteEcritureEnEchec));
    if (!Forcer && ModificationsPermises()) throw EExceptionArretServeurNecessaire(Refus);
    return Refus;
  }
  try {
    if (!FichierOuvert()) LeverAvecErreur<EExceptionEcritureFichier>(MessageEcriture);
    if (FEcritureComplete) return Ecrire(nullptr, nullptr);
    try {
      return EnregistrerEnPlace();
    } catch (...) {
      if (!Reessayer) {
        // The Part drops the failure here; a write failure still has to
        // reach step 5, or a lost save would read as success.
        throw;
      }
      VerifierFichierOuvert(true);
      return EnregistrerParametres(Forcer, false);
    }
  } catch (EExceptionEcritureFichier& E) {
    if (!Forcer && ModificationsPermises()) {
      IPtr<IResultat> R;
      E.Resultat(R);
      throw EExceptionArretServeurNecessaire(R ? R : ErreurParametres(MessageEcriture));
    }
    return nullptr;
  } catch (EExceptionArretServeurNecessaire&) {
    throw;
  } catch (const std::exception&) {
    return ErreurParametres(MessageEcriture);
  }
}

}  // namespace grd
