#include "engine/parametres/ParametresPropriete.h"

#include "platform/RegistreCrochets.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/ControleBase.h"
#include "engine/parametres/CarteIdentite.h"
#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "platform/SystemeFichiers.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresPropriete)

namespace {
namespace parametres_prop_detail {

TRepertoireApplication& Repertoires() {
  static TRepertoireApplication H;
  return H;
}
std::function<bool()>& ModeDebug() {
  static std::function<bool()> H;
  return H;
}
bool EnModeDebug() { return ModeDebug() && ModeDebug()(); }

// Two dates differing by less than a millisecond are the same.
bool DatesEgales(TDateTime A, TDateTime B) { return std::fabs(A - B) < 1.0 / 86400000.0; }

constexpr TDateTime HuitHeures = 8.0 / 24.0;

Cardinal CodeAleatoire() {
  std::random_device Source;
  return std::uniform_int_distribution<Cardinal>(0, 65534)(Source);
}

// The mount point and file-system type of the longest mount point holding
// Chemin, from /proc/self/mountinfo (mount points are escaped there).
bool TypeMontage(const std::string& Chemin, std::string& Type) {
  std::ifstream Montages("/proc/self/mountinfo");
  if (!Montages) return false;
  auto Deschapper = [](const std::string& S) {
    std::string R;
    for (std::size_t i = 0; i < S.size(); ++i) {
      if (S[i] == '\\' && i + 3 < S.size()) {
        R += static_cast<char>((S[i + 1] - '0') * 64 + (S[i + 2] - '0') * 8 + (S[i + 3] - '0'));
        i += 3;
      } else {
        R += S[i];
      }
    }
    return R;
  };
  std::size_t Meilleur = 0;
  bool Trouve = false;
  std::string Ligne;
  while (std::getline(Montages, Ligne)) {
    std::istringstream L(Ligne);
    std::string Id, Parent, Numeros, Racine, Point, Champ;
    L >> Id >> Parent >> Numeros >> Racine >> Point;
    while (L >> Champ && Champ != "-") {
    }
    std::string TypeFs;
    L >> TypeFs;
    const std::string P = Deschapper(Point);
    const bool Contient = P == "/" || Chemin == P || (Chemin.size() > P.size() && Chemin.compare(0, P.size(), P) == 0 &&
                                                      Chemin[P.size()] == '/');
    if (Contient && P.size() >= Meilleur) {
      Meilleur = P.size();
      Type = TypeFs;
      Trouve = true;
    }
  }
  return Trouve;
}

bool PeripheriqueAmovible(dev_t Peripherique) {
  std::ifstream F("/sys/dev/block/" + std::to_string(major(Peripherique)) + ":" +
                  std::to_string(minor(Peripherique)) + "/removable");
  int Valeur = 0;
  return F && (F >> Valeur) && Valeur == 1;
}

}  // namespace parametres_prop_detail
}  // namespace

void DefinirRepertoireApplication(TRepertoireApplication Hook) { parametres_prop_detail::Repertoires() = std::move(Hook); }
void DefinirModeDebugApplication(std::function<bool()> Hook) { parametres_prop_detail::ModeDebug() = std::move(Hook); }

// ---- Drive facts

Integer TypeLecteurDeSysteme(Int64 TypeSysteme, bool Amovible) {
  switch (static_cast<UInt64>(TypeSysteme) & 0xFFFFFFFFu) {
    case 0x6969:       // NFS
    case 0xFF534D42:   // CIFS
    case 0xFE534D42:   // SMB2
    case 0x517B:       // SMB
    case 0x65735546:   // FUSE
      return 4;
    case 0x01021994:   // tmpfs
    case 0x858458F6:   // ramfs
      return 6;
    case 0x9660:       // ISO 9660
    case 0x15013346:   // UDF
      return 5;
    default:
      return Amovible ? 2 : 3;
  }
}

bool LireFaitsLecteur(const std::string& Chemin, TypeFaitsLecteur& Faits, bool& SystemeVolumeLu) {
  using namespace parametres_prop_detail;
  SystemeVolumeLu = false;
  struct stat Etat {};
  struct statfs Systeme {};
  if (::stat(Chemin.c_str(), &Etat) != 0 || ::statfs(Chemin.c_str(), &Systeme) != 0) return false;
  Faits.TypeLecteur = TypeLecteurDeSysteme(static_cast<Int64>(Systeme.f_type), PeripheriqueAmovible(Etat.st_dev));
  std::string Absolu = Chemin;
  if (char* Reel = ::realpath(Chemin.c_str(), nullptr)) {
    Absolu = Reel;
    std::free(Reel);
  }
  std::string Type;
  if (TypeMontage(Absolu, Type)) {
    Faits.SystemeFichiers = Trim(Type);
    Cardinal Drapeaux = 0x1 | 0x2 | 0x4;
    struct statvfs Volume {};
    if (::statvfs(Chemin.c_str(), &Volume) == 0 && (Volume.f_flag & ST_RDONLY)) Drapeaux |= 0x00080000u;
    Faits.DrapeauxSystemeFichiers = Drapeaux;
    SystemeVolumeLu = true;
  }
  return true;
}

// ---- The section

TParametresPropriete::TParametresPropriete(TNetBase* Base) : TParametresBase(std::string(CodePropriete), Base) {}

std::string TParametresPropriete::FichierBase() const {
  TNetBase* B = Base();
  if (!B) return {};
  return B->Controle() ? B->Controle()->CheminFichier() : B->NomFichier();
}

std::string TParametresPropriete::RepertoireParDefaut(std::string_view Genre, std::string_view Prefixe) const {
  const std::string Fichier = FichierBase();
  const std::size_t Separateur = Fichier.find_last_of("/\\");
  std::string Nom = Separateur == std::string::npos ? Fichier : Fichier.substr(Separateur + 1);
  if (const std::size_t Point = Nom.find_last_of('.'); Point != std::string::npos) Nom.resize(Point);
  std::string Dossier;
  if (parametres_prop_detail::Repertoires()) Dossier = parametres_prop_detail::Repertoires()(Genre);
  if (Dossier.empty() && Separateur != std::string::npos) Dossier = Fichier.substr(0, Separateur);
  std::string Resultat = Dossier;
  if (!Resultat.empty() && Resultat.back() != '/' && Resultat.back() != '\\') Resultat += '/';
  return Resultat + std::string(Prefixe) + Nom;
}

TypeParametresArchivage TParametresPropriete::ArchivageParDefaut(bool ReporterSiPasse) const {
  TypeParametresArchivage R;
  R.ArchivageActif = true;
  R.HeureArchivage = parametres_prop_detail::HuitHeures;
  R.NombreArchives = 15;
  R.RepertoireArchivage = RepertoireParDefaut("ARCHIVAGE", "Archives_");
  R.DateProchainArchivage = Aujourdhui() + parametres_prop_detail::HuitHeures;
  if (ReporterSiPasse && R.DateProchainArchivage < Maintenant()) R.DateProchainArchivage += 1;
  return R;
}

TypeParametresSauvegarde TParametresPropriete::SauvegardeParDefaut() const {
  TypeParametresSauvegarde R;
  R.SauvegardeActive = true;
  R.FrequenceSauvegarde = 4;
  R.RepertoireSauvegarde = RepertoireParDefaut("SAUVEGARDE", "Sauvegardes_");
  return R;
}

void TParametresPropriete::ValeursParDefaut() {
  FCodeAleatoire = parametres_prop_detail::CodeAleatoire();
  FProfesseur = 0;
  FArchivage = ArchivageParDefaut(false);
  FSauvegarde = SauvegardeParDefaut();
  FCopieArchivage = FArchivage;
  FCopieSauvegarde = FSauvegarde;
  FNom.clear();
  FDateModification = 0;
  FDateMAJSMS = 0;
  FCarte.clear();
  FFaits = TypeFaitsLecteur{};
}

void TParametresPropriete::InitialiserArchivage(bool ReporterSiPasse) {
  ModifierParametresArchivage(ArchivageParDefaut(ReporterSiPasse));
}
void TParametresPropriete::InitialiserSauvegarde() { ModifierParametresSauvegarde(SauvegardeParDefaut()); }

void TParametresPropriete::PreparerEcriture() {
  TNetBase* B = Base();
  FDateModification = B && B->EstDansEtatConst(ebEnvoiFlux) ? 0 : Maintenant();
  if (B) {
    TGrdCarteIdentiteBase Carte;
    EcrireCarteIdentiteBase(Carte, *B, TEncodage::Utf8, FCarte);
    const std::string Fichier = FichierBase();
    TypeFaitsLecteur Faits = FFaits;
    bool SystemeLu = false;
    if (!Fichier.empty() && LireFaitsLecteur(Fichier, Faits, SystemeLu)) {
      FFaits.TypeLecteur = Faits.TypeLecteur;
      if (SystemeLu) FFaits = Faits;
    }
  }
}

void TParametresPropriete::Ecrire(IFormatter& F) {
  const bool Debug = parametres_prop_detail::EnModeDebug();
  const TypeParametresArchivage& A = Debug ? FCopieArchivage : FArchivage;
  const TypeParametresSauvegarde& S = Debug ? FCopieSauvegarde : FSauvegarde;

  EcrireNom(F);
  F.EcrireCardinal(FCodeAleatoire);
  F.EcrireCardinal(FProfesseur);
  EcrireCanari(F);
  for (int i = 0; i < 3; ++i) F.EcrireBoolean(false);
  for (int i = 0; i < 5; ++i) F.EcrireCardinal(0);
  for (int i = 0; i < 4; ++i) F.EcrireBoolean(false);
  EcrireCanari(F);
  EcrireCanari(F);
  F.EcrireBoolean(A.ArchivageActif);
  F.EcrireDateTime(A.HeureArchivage);
  F.EcrireCardinal(A.NombreArchives);
  F.EcrireString(Trim(A.RepertoireArchivage));
  F.EcrireDateTime(A.DateProchainArchivage);
  F.EcrireBoolean(A.AvecPhoto);
  F.EcrireBoolean(A.AvecLettreType);
  F.EcrireBoolean(A.AvecDocJoint);
  EcrireCanari(F);
  F.EcrireBoolean(S.SauvegardeActive);
  F.EcrireInteger(S.FrequenceSauvegarde);
  F.EcrireString(Trim(S.RepertoireSauvegarde));
  F.EcrireInteger(S.CompteurDerniereSauvegarde);
  F.EcrireDateTime(S.DateDerniereSauvegarde);
  EcrireCanari(F);
  F.EcrireString(FNom);
  F.EcrireDateTime(FDateModification);
  F.EcrireDateTime(FDateMAJSMS);
  F.EcrireString(FCarte);
  F.EcrireInteger(FFaits.TypeLecteur);
  F.EcrireString(FFaits.SystemeFichiers);
  F.EcrireCardinal(FFaits.DrapeauxSystemeFichiers);
}

void TParametresPropriete::LireArchivage(IFormatter& F) {
  TypeParametresArchivage R;
  R.ArchivageActif = LireBooleenParametres(F);
  R.HeureArchivage = LireDateParametres(F);
  R.NombreArchives = LireCardinalParametres(F);
  R.RepertoireArchivage = Trim(LireChaineParametres(F));
  R.DateProchainArchivage = LireDateParametres(F);
  R.AvecPhoto = LireBooleenParametres(F);
  R.AvecLettreType = LireBooleenParametres(F);
  R.AvecDocJoint = LireBooleenParametres(F);
  // A blank folder takes the defaults (assigned: a read sends no change).
  if (R.RepertoireArchivage.empty()) R = ArchivageParDefaut(false);
  R.ArchivageActif = true;
  FArchivage = R;
  FCopieArchivage = R;
}

void TParametresPropriete::LireSauvegarde(IFormatter& F) {
  TypeParametresSauvegarde R;
  R.SauvegardeActive = LireBooleenParametres(F);
  if (VersionBaseInferieure({9, 0, 0, 0})) {
    R.FrequenceSauvegarde = static_cast<Integer>(LireCardinalParametres(F));
    R.RepertoireSauvegarde = LireChaineParametres(F);
    const TDateTime Date = LireDateParametres(F);
    R.DateDerniereSauvegarde = Date < 0 ? 0 : Date;
    R.CompteurDerniereSauvegarde = 1;
  } else {
    R.FrequenceSauvegarde = static_cast<Integer>(LireCardinalParametres(F));
    R.RepertoireSauvegarde = LireChaineParametres(F);
    R.CompteurDerniereSauvegarde = static_cast<Integer>(LireCardinalParametres(F));
    R.DateDerniereSauvegarde = LireDateParametres(F);
  }
  R.RepertoireSauvegarde = Trim(R.RepertoireSauvegarde);
  R.SauvegardeActive = true;
  FSauvegarde = R;
  FCopieSauvegarde = R;
}

void TParametresPropriete::Lire(IFormatter& F) {
  LireNom(F);
  FCodeAleatoire = LireCardinalParametres(F);
  FProfesseur = LireCardinalParametres(F);
  // The reserved group, never used.
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Reserve[24];
    LireOctetsParametres(F, Reserve, 24);
  } else {
    LireCanari(F);
    for (int i = 0; i < 3; ++i) LireBooleenParametres(F);
    for (int i = 0; i < 5; ++i) LireCardinalParametres(F);
    for (int i = 0; i < 4; ++i) LireBooleenParametres(F);
    LireCanari(F);
  }
  LireCanari(F);
  LireArchivage(F);
  LireCanari(F);
  LireSauvegarde(F);
  LireCanari(F);
  FNom = LireChaineParametres(F);
  FDateModification = LireDateParametres(F);
  FDateMAJSMS = LireDateParametres(F);
  FCarte = LireChaineParametres(F);
  FFaits.TypeLecteur = static_cast<Integer>(LireCardinalParametres(F));
  FFaits.SystemeFichiers = LireChaineParametres(F);
  FFaits.DrapeauxSystemeFichiers = LireCardinalParametres(F);
}

// ---- Setters

namespace {
namespace parametres_prop_detail {

template <class T, class Fabrique>
void ModifierSimple(TParametresPropriete& S, T& Champ, T Valeur, Integer Genre, Fabrique Parametre) {
  if (Champ == Valeur) return;
  S.MemoriserPourAnnulation();
  Champ = Valeur;
  S.TerminerModification(Genre, [&] { return std::vector<TCustomParametre*>{Parametre(Valeur)}; });
}

}  // namespace parametres_prop_detail
}  // namespace

void TParametresPropriete::ModifierCodeAleatoireBase(Cardinal V) {
  parametres_prop_detail::ModifierSimple(*this, FCodeAleatoire, V, 0,
                                         [](Cardinal x) { return ParametreCardinal(x); });
}
void TParametresPropriete::ModifierProfesseurCourant(Cardinal V) {
  parametres_prop_detail::ModifierSimple(*this, FProfesseur, V, 1, [](Cardinal x) { return ParametreCardinal(x); });
}
void TParametresPropriete::ModifierNomBaseGradalis(const std::string& V) {
  parametres_prop_detail::ModifierSimple(*this, FNom, V, 5, [](const std::string& x) { return ParametreString(x); });
}
void TParametresPropriete::ModifierDateDerniereModification(TDateTime V) {
  parametres_prop_detail::ModifierSimple(*this, FDateModification, V, 6,
                                         [](TDateTime x) { return ParametreDateTime(x); });
}
void TParametresPropriete::ModifierDateDerniereMAJSMS(TDateTime V) {
  parametres_prop_detail::ModifierSimple(*this, FDateMAJSMS, V, 7, [](TDateTime x) { return ParametreDateTime(x); });
}

void TParametresPropriete::ModifierParametresArchivage(const TypeParametresArchivage& N) {
  using parametres_prop_detail::DatesEgales;
  TNetBase* B = Base();
  const bool Ouverte = B && B->EstOuverte();
  if (parametres_prop_detail::EnModeDebug() && Ouverte) return;
  const TypeParametresArchivage& A = FArchivage;
  std::vector<TCustomParametre*> P;
  if (A.ArchivageActif != N.ArchivageActif) P.push_back(ParametreBooleen(N.ArchivageActif, "AAC"));
  if (!DatesEgales(A.HeureArchivage, N.HeureArchivage)) P.push_back(ParametreDateTime(N.HeureArchivage, "AH"));
  if (A.NombreArchives != N.NombreArchives) P.push_back(ParametreCardinal(N.NombreArchives, "AN"));
  if (A.RepertoireArchivage != N.RepertoireArchivage) P.push_back(ParametreString(N.RepertoireArchivage, "AR"));
  if (!DatesEgales(A.DateProchainArchivage, N.DateProchainArchivage))
    P.push_back(ParametreDateTime(N.DateProchainArchivage, "ADP"));
  if (A.AvecPhoto != N.AvecPhoto) P.push_back(ParametreBooleen(N.AvecPhoto, "AP"));
  if (A.AvecLettreType != N.AvecLettreType) P.push_back(ParametreBooleen(N.AvecLettreType, "ALT"));
  if (A.AvecDocJoint != N.AvecDocJoint) P.push_back(ParametreBooleen(N.AvecDocJoint, "ADJ"));
  if (P.empty()) return;
  MemoriserPourAnnulation();
  FArchivage = N;
  EnvoyerModification(3, std::move(P));
  PublierApresModification(&FArchivage, "PARCHIVAGE");
  if (!Ouverte) FCopieArchivage = FArchivage;
}

void TParametresPropriete::ModifierParametresSauvegarde(const TypeParametresSauvegarde& N) {
  using parametres_prop_detail::DatesEgales;
  TNetBase* B = Base();
  const bool Ouverte = B && B->EstOuverte();
  if (parametres_prop_detail::EnModeDebug() && Ouverte) return;
  const TypeParametresSauvegarde& A = FSauvegarde;
  std::vector<TCustomParametre*> P;
  if (A.SauvegardeActive != N.SauvegardeActive) P.push_back(ParametreBooleen(N.SauvegardeActive, "SAC"));
  if (A.FrequenceSauvegarde != N.FrequenceSauvegarde) P.push_back(ParametreInteger(N.FrequenceSauvegarde, "SF"));
  if (A.RepertoireSauvegarde != N.RepertoireSauvegarde) P.push_back(ParametreString(N.RepertoireSauvegarde, "SR"));
  if (A.CompteurDerniereSauvegarde != N.CompteurDerniereSauvegarde)
    P.push_back(ParametreInteger(N.CompteurDerniereSauvegarde, "SDC"));
  if (!DatesEgales(A.DateDerniereSauvegarde, N.DateDerniereSauvegarde))
    P.push_back(ParametreDateTime(N.DateDerniereSauvegarde, "SDDS"));
  if (P.empty()) return;
  MemoriserPourAnnulation();
  FSauvegarde = N;
  EnvoyerModification(4, std::move(P));
  PublierApresModification(&FSauvegarde, "PSAUVEGARDE");
  if (!Ouverte) FCopieSauvegarde = FSauvegarde;
}

void TParametresPropriete::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0: ModifierCodeAleatoireBase(P.ValeurCardinal({})); break;
    case 1: ModifierProfesseurCourant(P.ValeurCardinal({})); break;
    case 3: {
      TypeParametresArchivage R = FArchivage;
      P.LireBooleen("AAC", R.ArchivageActif);
      P.LireDateTime("AH", R.HeureArchivage);
      P.LireCardinal("AN", R.NombreArchives);
      P.LireChaine("AR", R.RepertoireArchivage);
      P.LireDateTime("ADP", R.DateProchainArchivage);
      P.LireBooleen("AP", R.AvecPhoto);
      P.LireBooleen("ALT", R.AvecLettreType);
      P.LireBooleen("ADJ", R.AvecDocJoint);
      ModifierParametresArchivage(R);
      break;
    }
    case 4: {
      TypeParametresSauvegarde R = FSauvegarde;
      P.LireBooleen("SAC", R.SauvegardeActive);
      P.LireInteger("SF", R.FrequenceSauvegarde);
      P.LireChaine("SR", R.RepertoireSauvegarde);
      P.LireInteger("SDC", R.CompteurDerniereSauvegarde);
      P.LireDateTime("SDDS", R.DateDerniereSauvegarde);
      ModifierParametresSauvegarde(R);
      break;
    }
    case 5: ModifierNomBaseGradalis(P.ValeurChaine({})); break;
    case 6: ModifierDateDerniereModification(P.ValeurDateTime({})); break;
    case 7: ModifierDateDerniereMAJSMS(P.ValeurDateTime({})); break;
    default: break;
  }
}

// ---- The identity card of a base file

namespace {
namespace parametres_prop_detail {

constexpr std::size_t TailleEnteteFichier = 276;
constexpr Word SignatureFichier = 0x0B50;

// The card text of a parameter block: "PROP" is found by its code, after
// the sections that precede it, and read as the section reads it; a match
// that does not read (the code's bytes inside another text) is passed over.
bool TexteCarteDuBloc(std::string_view Bloc, std::string& Texte) {
  const std::string Code("\x04\x00\x00\x00PROP", 8);
  for (std::size_t Position = Bloc.find(Code); Position != std::string_view::npos;
       Position = Bloc.find(Code, Position + 1)) {
    auto* Flux = new TMemoryStream();
    Flux->Write(Bloc.data() + Position, static_cast<Int64>(Bloc.size() - Position));
    Flux->SetPosition(0);
    IPtr<IFormatter> F(static_cast<IFormatter*>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true)));
    Possede<TParametresPropriete> Section(Creer<TParametresPropriete>(nullptr));
    try {
      Section->Lire(*F);
    } catch (const Exception&) {
      continue;
    }
    Texte = Section->CarteIdentite();
    return true;
  }
  return false;
}

}  // namespace parametres_prop_detail
}  // namespace

bool LireCarteIdentiteBase(TGrdCarteIdentiteBase& Carte, const std::string& NomFichier, std::string& Texte) {
  using namespace parametres_prop_detail;
  Texte.clear();
  std::string Contenu;
  if (!LireFichier(NomFichier, Contenu) || Contenu.size() < TailleEnteteFichier + 4) return false;
  Word Signature = 0;
  std::memcpy(&Signature, Contenu.data(), 2);
  Cardinal Majeur = 0;
  std::memcpy(&Majeur, Contenu.data() + 260, 4);
  if (Signature != SignatureFichier || Majeur < 11) return false;
  // The parameter block follows the header and the count of data items.
  const std::string Tag("\x05\x00\x00\x00PARAM", 9);
  const std::size_t Debut = TailleEnteteFichier + 4;
  if (Contenu.compare(Debut, Tag.size(), Tag) != 0 || Contenu.size() < Debut + Tag.size() + 4) return false;
  Integer Longueur = 0;
  std::memcpy(&Longueur, Contenu.data() + Debut + Tag.size(), 4);
  const std::size_t Corps = Debut + Tag.size() + 4;
  if (Longueur < 0 || static_cast<std::size_t>(Longueur) > Contenu.size() - Corps) return false;
  std::string Lu;
  if (!TexteCarteDuBloc(std::string_view(Contenu).substr(Corps, static_cast<std::size_t>(Longueur)), Lu)) return false;
  Texte = std::move(Lu);
  LireCarteXML(Carte, Texte);
  return true;
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsParametresPropriete() {
  EnregistrerCrochet("RepertoireApplication", "app", [] { return static_cast<bool>(parametres_prop_detail::Repertoires()); });
  EnregistrerCrochet("ModeDebugApplication", "app", [] { return static_cast<bool>(parametres_prop_detail::ModeDebug()); });
}

}  // namespace grd
