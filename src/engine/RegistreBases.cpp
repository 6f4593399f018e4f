#include "engine/RegistreBases.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/NetBase.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomInstanciateurNetBase)
GRD_DEFINIR_CLASSE(TPublisherListeBases)
GRD_DEFINIR_CLASSE(TListeNetBases)
GRD_DEFINIR_CLASSE(TFluxFichierPartage)
GRD_DEFINIR_CLASSE(TFichierReseau)

namespace {

TOperationsBaseRegistre& Operations() {
  static TOperationsBaseRegistre Ops = OperationsNetBase();
  return Ops;
}

constexpr std::array<const char*, 3> NomsEvenements = {"ELB_AjoutCreation", "ELB_AjoutManuel", "ELB_Suppression"};

}  // namespace

void DefinirOperationsBaseRegistre(TOperationsBaseRegistre LesOperations) { Operations() = std::move(LesOperations); }

TOperationsBaseRegistre OperationsNetBase() {
  TOperationsBaseRegistre Ops;
  Ops.Convertir = [](TObject* Objet) -> TNetBase* {
    if (Objet == nullptr) return nullptr;
    auto* Base = dynamic_cast<TNetBase*>(Objet);
    if (Base == nullptr) ErreurTranstypage();
    return Base;
  };
  Ops.Liberer = [](TNetBase* Base) { Base->Free(); };
  Ops.EstOuverte = [](TNetBase* Base) { return Base->EstOuverte(); };
  Ops.SessionActive = [](TNetBase* Base) { return Base->SessionActive(); };
  Ops.NomCompletFichier = [](TNetBase* Base) { return Base->NomFichier(); };
  return Ops;
}

std::string NomEvenementListeBase(TypeEvenementListeBase Evenement) {
  return Evenement < NomsEvenements.size() ? NomsEvenements[Evenement] : std::string();
}

bool EvenementListeBaseDeNom(std::string_view Nom, TypeEvenementListeBase& Evenement) {
  for (std::size_t i = 0; i < NomsEvenements.size(); ++i)
    if (Nom == NomsEvenements[i]) {
      Evenement = static_cast<TypeEvenementListeBase>(i);
      return true;
    }
  return false;
}

// ---- TPublisherListeBases

bool TPublisherListeBases::Abonner(TCodeNotificationListeBases Code, void* Donnee) {
  for (const auto& a : Abonnes)
    if (a.Code == Code && a.Donnee == Donnee) return false;
  Abonnes.push_back({Code, Donnee});
  return true;
}

bool TPublisherListeBases::Desabonner(TCodeNotificationListeBases Code, void* Donnee) {
  auto i = std::find_if(Abonnes.begin(), Abonnes.end(),
                        [&](const TAbonne& a) { return a.Code == Code && a.Donnee == Donnee; });
  if (i == Abonnes.end()) return false;
  Abonnes.erase(i);
  return true;
}

void TPublisherListeBases::Publier(const std::vector<std::string>& Chemin, void* Argument) {
  // A copy: subscribers may subscribe or leave while being called.
  const std::vector<TAbonne> Appeles = Abonnes;
  for (const auto& a : Appeles) {
    bool Present = std::any_of(Abonnes.begin(), Abonnes.end(),
                               [&](const TAbonne& b) { return b.Code == a.Code && b.Donnee == a.Donnee; });
    if (Present) a.Code(a.Donnee, Chemin, Argument);
  }
}

// ---- TListeNetBases

TListeNetBases::TListeNetBases() : FEvenements(Creer<TPublisherListeBases>()) {}

TListeNetBases::~TListeNetBases() { ToutFermer(); }

TNetBase* TListeNetBases::Base(Integer IndexBase) { return BaseAvecInstanciateur(IndexBase, Instanciateur.get()); }

TNetBase* TListeNetBases::BaseAvecInstanciateur(Integer IndexBase, IInstanciateurNetBase* LInstanciateur) {
  // No slot has a negative index: no base there, and none is made.
  if (IndexBase < 0) return nullptr;
  const auto i = static_cast<std::size_t>(IndexBase);
  if (i >= Bases.size()) Bases.resize(i + 1, nullptr);
  if (Bases[i] == nullptr && LInstanciateur != nullptr) {
    TObject* Objet = LInstanciateur->CreerBase(IndexBase);
    TNetBase* Nouvelle = nullptr;
    try {
      if (!Operations().Convertir) ErreurTranstypage();
      Nouvelle = Operations().Convertir(Objet);
      if (Nouvelle == nullptr && Objet != nullptr) ErreurTranstypage();
    } catch (...) {
      Liberer(Objet);
      throw;
    }
    // The factory may itself have filled the slot (it may ask the registry).
    if (i >= Bases.size()) Bases.resize(i + 1, nullptr);
    Bases[i] = Nouvelle;
    if (Nouvelle) Publier(ELB_AjoutCreation, IndexBase);
  }
  return i < Bases.size() ? Bases[i] : nullptr;
}

void TListeNetBases::Fermer(Integer IndexBase) {
  if (!Existe(IndexBase)) return;
  Publier(ELB_Suppression, IndexBase);
  const auto i = static_cast<std::size_t>(IndexBase);
  if (i >= Bases.size()) return;  // a subscriber emptied the registry
  TNetBase* Base = Bases[i];
  Bases[i] = nullptr;
  if (Base && Operations().Liberer) Operations().Liberer(Base);
}

bool TListeNetBases::Existe(Integer IndexBase) const {
  return IndexBase >= 0 && static_cast<std::size_t>(IndexBase) < Bases.size() &&
         Bases[static_cast<std::size_t>(IndexBase)] != nullptr;
}

bool TListeNetBases::EstOuverte(Integer IndexBase) const {
  return Existe(IndexBase) && Operations().EstOuverte &&
         Operations().EstOuverte(Bases[static_cast<std::size_t>(IndexBase)]);
}

bool TListeNetBases::SessionActive(Integer IndexBase) const {
  return Existe(IndexBase) && Operations().SessionActive &&
         Operations().SessionActive(Bases[static_cast<std::size_t>(IndexBase)]);
}

void TListeNetBases::NomFichier(Integer IndexBase, std::string& Nom) const {
  Nom.clear();
  if (EstOuverte(IndexBase) && Operations().NomCompletFichier)
    Nom = std::filesystem::path(Operations().NomCompletFichier(Bases[static_cast<std::size_t>(IndexBase)]))
              .filename()
              .string();
}

void TListeNetBases::Repertoire(Integer IndexBase, std::string& LeRepertoire) const {
  LeRepertoire.clear();
  if (EstOuverte(IndexBase) && Operations().NomCompletFichier)
    LeRepertoire =
        std::filesystem::path(Operations().NomCompletFichier(Bases[static_cast<std::size_t>(IndexBase)]))
            .parent_path()
            .string();
}

Integer TListeNetBases::IndexLibre() const {
  for (std::size_t i = 0; i < Bases.size(); ++i)
    if (Bases[i] == nullptr) return static_cast<Integer>(i);
  return static_cast<Integer>(Bases.size());
}

void TListeNetBases::ToutFermer() {
  std::vector<TNetBase*> AFermer;
  AFermer.swap(Bases);
  for (TNetBase* Base : AFermer)
    if (Base && Operations().Liberer) Operations().Liberer(Base);
}

void TListeNetBases::Publier(TypeEvenementListeBase Evenement, Integer IndexBase) {
  FEvenements->Publier({NomEvenementListeBase(Evenement)}, &Bases[static_cast<std::size_t>(IndexBase)]);
}

// ---- The single registry

namespace {
TListeNetBases* Singleton = nullptr;
struct TMarqueSingleton : TObject {
  GRD_CLASSE_EN_LIGNE(TMarqueSingleton, TObject)
};
}  // namespace

TClass TSingletonListeNetBases::ClasseStatique() { return TMarqueSingleton::ClasseStatique(); }

TListeNetBases& TSingletonListeNetBases::Liste() {
  if (Singleton == nullptr) {
    Singleton = Creer<TListeNetBases>();
    InscrireFinalisation(ClasseStatique(), &TSingletonListeNetBases::Finaliser);
  }
  return *Singleton;
}

void TSingletonListeNetBases::Finaliser() { FreeAndNil(Singleton); }

TNetBase* NetBaseDIndex(Integer IndexBase) { return TSingletonListeNetBases::Liste().Base(IndexBase); }
TNetBase* NetBaseCourante() { return NetBaseDIndex(IndexBaseCourante()); }
void FermerBaseDIndex(Integer IndexBase) { TSingletonListeNetBases::Liste().Fermer(IndexBase); }
bool BaseDIndexExiste(Integer IndexBase) { return TSingletonListeNetBases::Liste().Existe(IndexBase); }
bool BaseDIndexOuverte(Integer IndexBase) { return TSingletonListeNetBases::Liste().EstOuverte(IndexBase); }
bool SessionBaseDIndexActive(Integer IndexBase) { return TSingletonListeNetBases::Liste().SessionActive(IndexBase); }
void NomFichierBaseDIndex(Integer IndexBase, std::string& Nom) {
  TSingletonListeNetBases::Liste().NomFichier(IndexBase, Nom);
}
void RepertoireBaseDIndex(Integer IndexBase, std::string& Repertoire) {
  TSingletonListeNetBases::Liste().Repertoire(IndexBase, Repertoire);
}
Integer IndexBaseLibre() { return TSingletonListeNetBases::Liste().IndexLibre(); }

// ---- TKVFactoryGUID

void TKVFactoryGUID::NouveauGUID(TGUID& Guid) {
  std::uint8_t Octets[16] = {};
  std::size_t Lus = 0;
  while (Lus < sizeof Octets) {
    ssize_t n = ::getrandom(Octets + Lus, sizeof Octets - Lus, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Guid = TGUID{};
      return;
    }
    Lus += static_cast<std::size_t>(n);
  }
  Guid = TGUID::DepuisOctets(Octets);
  // A random (version 4, RFC 4122 variant) GUID.
  Guid.D3 = static_cast<std::uint16_t>((Guid.D3 & 0x0FFF) | 0x4000);
  Guid.D4[0] = static_cast<std::uint8_t>((Guid.D4[0] & 0x3F) | 0x80);
}

void TKVFactoryGUID::NouveauGUIDTexte(std::string& Texte) {
  TGUID Guid;
  NouveauGUID(Guid);
  Texte = Guid.VersTexte();
}

// ---- Share-mode locks

namespace {

// The two lock bytes, far beyond any real end of file.
constexpr off_t OctetOuverture = static_cast<off_t>(0x7FFFFFFFFFFFFF00LL);
constexpr off_t OctetEcrivain = OctetOuverture + 1;

bool Verrouiller(int Descripteur, off_t Octet, short Type) {
  struct flock Verrou {};
  Verrou.l_type = Type;
  Verrou.l_whence = SEEK_SET;
  Verrou.l_start = Octet;
  Verrou.l_len = 1;
  while (::fcntl(Descripteur, F_OFD_SETLK, &Verrou) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool OctetTenu(int Descripteur, off_t Octet) {
  struct flock Verrou {};
  Verrou.l_type = F_WRLCK;
  Verrou.l_whence = SEEK_SET;
  Verrou.l_start = Octet;
  Verrou.l_len = 1;
  if (::fcntl(Descripteur, F_OFD_GETLK, &Verrou) != 0) return false;
  return Verrou.l_type != F_UNLCK;
}

const char* const MessageCreation = "Impossible de créer le fichier %s";

[[noreturn]] void ErreurCreation(const std::string& Chemin) {
  throw EFCreateError(Format(MessageCreation, {Chemin}));
}

// The flush of the folder that holds a renamed, created or deleted file.
void SynchroniserDossier(const std::string& Chemin) { FichierES().SynchroniserDossier(Chemin); }

}  // namespace

bool FichierOccupe(const std::string& Chemin) {
  int fd = FichierES().Ouvrir(Chemin, O_RDONLY, 0);
  if (fd < 0) return false;
  bool Occupe = OctetTenu(fd, OctetOuverture) || OctetTenu(fd, OctetEcrivain);
  FichierES().Fermer(fd);
  return Occupe;
}

// ---- TFluxFichierPartage

TFluxFichierPartage::TFluxFichierPartage(const std::string& LeChemin, Integer Genre) : Chemin(LeChemin) {
  Ecriture = Genre == TFichierReseau::GenreEcritureLecturePartagee || Genre == TFichierReseau::GenreEcritureExclusive;
  int fd = -1;
  fd = FichierES().Ouvrir(Chemin, Ecriture ? O_RDWR : O_RDONLY, 0);
  int Erreur = fd < 0 ? errno : 0;
  struct stat Etat {};
  if (fd >= 0 && ::fstat(fd, &Etat) == 0 && S_ISDIR(Etat.st_mode)) {
    ::close(fd);
    fd = -1;
    Erreur = EISDIR;
  }
  if (fd >= 0) {
    bool Ok = false;
    switch (Genre) {
      case TFichierReseau::GenreLecturePartagee:
        Ok = Verrouiller(fd, OctetOuverture, F_RDLCK);
        break;
      case TFichierReseau::GenreEcritureLecturePartagee:
        Ok = Verrouiller(fd, OctetOuverture, F_RDLCK) && Verrouiller(fd, OctetEcrivain, F_WRLCK);
        break;
      case TFichierReseau::GenreEcritureExclusive:
        Ok = Verrouiller(fd, OctetOuverture, F_WRLCK) && Verrouiller(fd, OctetEcrivain, F_WRLCK);
        break;
      default:
        Ok = Verrouiller(fd, OctetOuverture, F_RDLCK) && Verrouiller(fd, OctetEcrivain, F_RDLCK);
        break;
    }
    if (!Ok) {
      Erreur = (errno == EACCES || errno == EAGAIN) ? EAGAIN : errno;
      ::close(fd);  // drops whatever lock was taken
      fd = -1;
    }
  }
  if (fd < 0) throw EFOpenError("Impossible d'ouvrir le fichier " + Chemin + ". " + RaisonSysteme(Erreur));
  Descripteur = fd;
}

TFluxFichierPartage::~TFluxFichierPartage() {
  if (Descripteur < 0) return;
  if (ApresSynchronisation) {
    try {
      Synchroniser();
    } catch (...) {
      // The new content is not known to be on disk: what the after-flush
      // action would let go (the replaced file) stays.
    }
  }
  ::close(Descripteur);
}

Int64 TFluxFichierPartage::Read(void* Tampon, Int64 Nombre) { return LireDescripteur(Descripteur, Tampon, Nombre); }

Int64 TFluxFichierPartage::Write(const void* Tampon, Int64 Nombre) {
  return EcrireDescripteur(Descripteur, Tampon, Nombre);
}

Int64 TFluxFichierPartage::Seek(Int64 Decalage, TOrigine Origine) {
  return DeplacerDescripteur(Descripteur, Decalage, Origine);
}

Int64 TFluxFichierPartage::GetSize() {
  struct stat Etat {};
  if (::fstat(Descripteur, &Etat) != 0) return -1;
  return static_cast<Int64>(Etat.st_size);
}

void TFluxFichierPartage::SetSize(Int64 Taille) { TaillerDescripteur(Descripteur, Taille); }

void TFluxFichierPartage::Synchroniser() {
  if (Ecriture && FichierES().Synchroniser(Descripteur) != 0) throw EWriteError("Erreur d'écriture dans le flux");
  if (ApresSynchronisation) {
    auto Action = std::move(ApresSynchronisation);
    ApresSynchronisation = nullptr;
    Action();
  }
}

bool TFluxFichierPartage::LireDateFichier(Int64& SecondesDepuis1970) const {
  struct stat Etat {};
  if (::fstat(Descripteur, &Etat) != 0) return false;
  SecondesDepuis1970 = static_cast<Int64>(Etat.st_mtime);
  return true;
}

// ---- TFichierReseau

Integer TFichierReseau::NombreEssais = 50;
Integer TFichierReseau::DelaiEssaiMs = 100;

TFichierReseau::TFichierReseau(TCustomFormatter* LeFormatter, TClasseFormatterFichier LaClasse)
    : TObjetInterfacable(nullptr, false), FClasse(LaClasse) {
  FFormatter = static_cast<IFormatter*>(LeFormatter);
}

TFichierReseau::~TFichierReseau() = default;

bool TFichierReseau::ObtenirInterface(const TGUID& IID, void** Obj) {
  if ((IID == IFormatter::IID || IID == IBinaryFormatter::IID) && FFormatter)
    return FFormatter->QueryInterface(IID, Obj) == S_OK;
  return TObjetInterfacable::ObtenirInterface(IID, Obj);
}

TFichierReseau* TFichierReseau::CreerSurFlux(TStream* Flux, TClasseFormatterFichier ClasseFormatter,
                                             bool PossedeFlux) {
  if (!ClasseFormatter) ErreurTranstypage();
  TCustomFormatter* LeFormatter = ClasseFormatter.Fabriquer(TEncodage::Utf8, Flux, PossedeFlux);
  return Creer<TFichierReseau>(LeFormatter, ClasseFormatter);
}

TFichierReseau* TFichierReseau::CreerSurFichier(const std::string& NomFichier, Integer Genre,
                                                TClasseFormatterFichier ClasseFormatter, bool CreerSiAbsent,
                                                bool Remplacer, bool Reessayer) {
  if (!ClasseFormatter) ErreurTranstypage();
  std::error_code Ec;
  const std::filesystem::path Chemin = std::filesystem::absolute(NomFichier, Ec).lexically_normal();
  const std::string Nom = Ec ? NomFichier : Chemin.string();

  auto CreerVide = [&]() {
    int fd = FichierES().Ouvrir(Nom, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    FichierES().Fermer(fd);
    return true;
  };

  std::string Ancien;
  struct stat Etat {};
  if (::stat(Nom.c_str(), &Etat) != 0) {
    if (!CreerSiAbsent || !CreerVide()) ErreurCreation(Nom);
    SynchroniserDossier(Nom);
  } else if (Remplacer) {
    // The old file goes aside under a fresh name in the same folder; nobody
    // else may hold it (a rename would be refused where share modes are).
    std::string Guid;
    TKVFactoryGUID::NouveauGUIDTexte(Guid);
    Ancien = (Chemin.parent_path() / (Guid + Chemin.extension().string())).string();
    if (FichierOccupe(Nom) || FichierES().Renommer(Nom, Ancien) != 0) ErreurCreation(Nom);
    if (!CreerVide()) {
      FichierES().Renommer(Ancien, Nom);
      ErreurCreation(Nom);
    }
    SynchroniserDossier(Nom);
  }

  auto Restaurer = [&]() {
    if (!Ancien.empty() && FichierES().Renommer(Ancien, Nom) == 0) SynchroniserDossier(Nom);
  };

  for (Integer Essai = 1;; ++Essai) {
    TFluxFichierPartage* Flux = nullptr;
    try {
      Flux = Creer<TFluxFichierPartage>(Nom, Genre);
      TCustomFormatter* LeFormatter = nullptr;
      try {
        LeFormatter = ClasseFormatter.Fabriquer(TEncodage::Utf8, Flux, true);
      } catch (...) {
        ::grd::Liberer(Flux);
        throw;
      }
      TFichierReseau* Fichier = nullptr;
      try {
        Fichier = Creer<TFichierReseau>(LeFormatter, ClasseFormatter);
      } catch (...) {
        LeFormatter->Free();
        throw;
      }
      if (!Ancien.empty()) {
        // The old content stays until the new one is on disk.
        *Fichier->FAncien = Ancien;
        Flux->DefinirApresSynchronisation([Partage = Fichier->FAncien, Ancien, Nom]() {
          if (FichierES().Supprimer(Ancien) == 0) SynchroniserDossier(Nom);
          if (*Partage == Ancien) Partage->clear();
        });
      }
      return Fichier;
    } catch (...) {
      if (!Reessayer || Essai >= std::max<Integer>(NombreEssais, 1)) {
        Restaurer();
        throw;
      }
    }
    if (DelaiEssaiMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(DelaiEssaiMs));
  }
}

TFichierReseau* TFichierReseau::CreerCopie(TFichierReseau& Source, TClasseFormatterFichier ClasseFormatter,
                                           const std::string& NomFichier, Integer Genre, bool CreerSiAbsent,
                                           bool Remplacer, bool Reessayer) {
  if (!ClasseFormatter) ClasseFormatter = Source.FClasse;
  TFichierReseau* Copie =
      CreerSurFichier(NomFichier, Genre, ClasseFormatter, CreerSiAbsent, Remplacer, Reessayer);
  try {
    TStream* Origine = Source.Flux();
    if (Origine && Origine->GetSize() > 0) {
      const Int64 Position = Origine->GetPosition();
      Copie->Flux()->CopyFrom(*Origine, 0);
      Origine->SetPosition(Position);
    }
  } catch (...) {
    // The copy failed: a replaced file comes back.
    const std::string Ancien = *Copie->FAncien;
    auto* Fichier = dynamic_cast<TFluxFichierPartage*>(Copie->Flux());
    const std::string Nom = Fichier ? Fichier->NomFichier() : std::string();
    if (Fichier) Fichier->DefinirApresSynchronisation(nullptr);
    Copie->Free();
    if (!Ancien.empty() && !Nom.empty() && FichierES().Renommer(Ancien, Nom) == 0) SynchroniserDossier(Nom);
    throw;
  }
  return Copie;
}

bool TFichierReseau::AvecDateFichier() {
  auto* Fichier = dynamic_cast<TFluxFichierPartage*>(Flux());
  Int64 Date = 0;
  return Fichier != nullptr && Fichier->LireDateFichier(Date);
}

void InitialiserModuleRegistreBases() {
  // The tables reach their base through the registry.
  DefinirFournisseurBases([](Integer IndexBase) -> IPortBase* {
    return IndexBase < 0 ? nullptr : NetBaseDIndex(IndexBase);
  });
}

}  // namespace grd
