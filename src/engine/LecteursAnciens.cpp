#include "engine/LecteursAnciens.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/DeclarationTable.h"
#include "engine/NetBase.h"
#include "engine/NetFichier.h"
#include "engine/ResultatsBase.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/Encodage.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TGrdFormatterFichierGrd)
GRD_DEFINIR_CLASSE(TGrdFormatterFichierGrdAgrege)
GRD_DEFINIR_CLASSE(TGrdFormatterFichierGrdAncien)
GRD_DEFINIR_CLASSE(TGrdFormatterGradalisAncienMonoFichier)
GRD_DEFINIR_CLASSE(TNetXiMultiFichierFormatter)
GRD_DEFINIR_CLASSE(TNetXiMultiFichierSansEnteteFormatter)
GRD_DEFINIR_CLASSE(TNetXiMultiFichierAvecEnteteFormatter)
GRD_DEFINIR_CLASSE(TNetXiMultiFichierAvecEnteteEtCompteurFormatter)
GRD_DEFINIR_CLASSE(TGrdFormatterXiCompteur)
GRD_DEFINIR_CLASSE(TGrdFormatterCarnelisAncien)
GRD_DEFINIR_CLASSE(TGrdFormatterCarnelisMonoFichier)

namespace {
namespace lecteurs_anciens_detail {

TVerificationFichierAmorce& VerificationAmorce() {
  static TVerificationFichierAmorce V;
  return V;
}

Word MotA(const Byte* p) { return static_cast<Word>(p[0] | p[1] << 8); }

Cardinal CardinalA(const Byte* p) {
  return static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 | static_cast<Cardinal>(p[2]) << 16 |
         static_cast<Cardinal>(p[3]) << 24;
}

// Reads Taille bytes at Position of the stream, its position kept; false
// when they are not all there.
bool LireA(TStream* Flux, Int64 Position, void* Tampon, Int64 Taille) {
  if (!Flux) return false;
  const Int64 Avant = Flux->GetPosition();
  bool Lu = false;
  try {
    Int64 Fait = 0;
    if (Flux->Seek(Position, TOrigine::Debut) == Position) {
      while (Fait < Taille) {
        const Int64 n = Flux->Read(static_cast<char*>(Tampon) + Fait, Taille - Fait);
        if (n <= 0) break;
        Fait += n;
      }
    }
    Lu = Fait == Taille;
  } catch (const std::exception&) {
    Lu = false;
  }
  Flux->SetPosition(Avant);
  return Lu;
}

// A zero record with four 16-bit numbers read at Position; false (and the
// zero record) when they cannot be read.
bool VersionQuatreMots(TStream* Flux, Int64 Position, TypeVersion& Version) {
  Version = TypeVersion{};
  Byte Mots[8];
  if (!LireA(Flux, Position, Mots, sizeof Mots)) return false;
  for (int i = 0; i < 4; ++i) Version.Numeros[i] = MotA(Mots + 2 * i);
  return true;
}

// The formatter strict for a read of the old header, its mode put back.
class TStrictTemporaire {
 public:
  explicit TStrictTemporaire(bool& Strict) : FStrict(Strict), Ancien(Strict) { Strict = true; }
  ~TStrictTemporaire() { FStrict = Ancien; }
  TStrictTemporaire(const TStrictTemporaire&) = delete;
  TStrictTemporaire& operator=(const TStrictTemporaire&) = delete;

 private:
  bool& FStrict;
  bool Ancien;
};

std::string NomFichierDe(TNetFormatterFichierBase& F) {
  IFichierFormatBase* Port = F.FichierFormat();
  return Port ? Port->NomCompletFichier() : std::string();
}

[[noreturn]] void ErreurChargement(TNetFormatterFichierBase& F) {
  LeverAvecErreur<EExceptionLectureStream>(Format("LireEnteteFichier %s : Erreur chargement", {NomFichierDe(F)}));
}

TNetBase* BaseDe(TNetFormatterFichierBase& F) {
  IFichierFormatBase* Port = F.FichierFormat();
  return Port ? dynamic_cast<TNetBase*>(Port->BaseFormat()) : nullptr;
}

// The version the program writes in the files of the formatter's base.
TypeVersion VersionEcrite(TNetFormatterFichierBase& F) {
  TypeVersion V{};
  InitialiserVersion(V);
  IFichierFormatBase* Port = F.FichierFormat();
  if (IBaseFormatFichier* Base = Port ? Port->BaseFormat() : nullptr) Base->LireVersionProgramme(V);
  return V;
}

}  // namespace lecteurs_anciens_detail
}  // namespace

namespace lanciens = lecteurs_anciens_detail;

// ---- Shared pieces

bool TestCinqMots(TStream& Flux, Int64 Position, bool AvecCinquiemeNul) {
  Byte Octets[10];
  if (!lanciens::LireA(&Flux, Position, Octets, sizeof Octets)) return false;
  Word w[5];
  for (int i = 0; i < 5; ++i) w[i] = lanciens::MotA(Octets + 2 * i);
  if (w[0] > 10 || w[1] != 0 || w[2] > 99 || w[3] > 99) return false;
  return AvecCinquiemeNul ? w[4] == 0 : w[4] != 0;
}

std::string IdentifiantBaseDeEntete(const TypeEnteteMultiFichier& Entete) {
  const std::size_t Longueur = std::min<std::size_t>(Entete[DecalageIdentifiantBase], CapaciteIdentifiantBase);
  return DepuisAnsi(std::string_view(reinterpret_cast<const char*>(Entete.data()) + DecalageIdentifiantBase + 1,
                                     Longueur));
}

void RemplirEnteteMultiFichier(TypeEnteteMultiFichier& Entete, Word Signature, Byte Genre, const TypeVersion& Version,
                               const std::string& Identifiant) {
  Entete.fill(0);
  Entete[0] = static_cast<Byte>(Signature);
  Entete[1] = static_cast<Byte>(Signature >> 8);
  Entete[2] = Genre;
  for (int i = 0; i < 4; ++i)
    for (int o = 0; o < 4; ++o) Entete[260 + 4 * i + o] = static_cast<Byte>(Version.Numeros[i] >> (8 * o));
  const std::string Ansi = VersAnsi(Identifiant).substr(0, CapaciteIdentifiantBase);
  Entete[DecalageIdentifiantBase] = static_cast<Byte>(Ansi.size());
  std::memcpy(Entete.data() + DecalageIdentifiantBase + 1, Ansi.data(), Ansi.size());
}

void DefinirVerificationFichierAmorce(TVerificationFichierAmorce Verification) {
  lanciens::VerificationAmorce() = std::move(Verification);
}

IPtr<IResultat> VerifierDonneeFichierAmorce(TNetFormatterFichierBase& Formatter) {
  return lanciens::VerificationAmorce() ? lanciens::VerificationAmorce()(Formatter) : nullptr;
}

// ---- TGrdFormatterFichierGrd

bool TGrdFormatterFichierGrd::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view, IFormatter&) {
  return Signature == SignatureClasse();
}

TEncodage TGrdFormatterFichierGrd::EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }

IPtr<IResultat> TGrdFormatterFichierGrd::LireEntete() {
  Entete.fill(0);
  if (LireBrut(Entete.data(), TailleEnteteMultiFichier) < 0) lanciens::ErreurChargement(*this);
  if (TNetBase* Base = lanciens::BaseDe(*this)) Base->DefinirIdentifiantEcriture(IdentifiantBaseDeEntete(Entete));
  IFichierFormatBase* Port = FichierFormat();
  if (Port && Port->AvecParametres()) Port->LireParametres(*this);
  return nullptr;
}

IPtr<IResultat> TGrdFormatterFichierGrd::EcrireEntete() {
  TNetBase* Base = lanciens::BaseDe(*this);
  RemplirEnteteMultiFichier(Entete, SignatureClasse(), 1, lanciens::VersionEcrite(*this),
                            Base ? Base->LireIdentifiantEcriture() : std::string());
  if (EcrireBrut(Entete.data(), TailleEnteteMultiFichier) < 0)
    LeverAvecErreur<EExceptionEcritureFichier>(std::string("Erreur d'écriture dans le flux"));
  IFichierFormatBase* Port = FichierFormat();
  if (Port && Port->AvecParametres()) return Port->EcrireParametres(*this);
  return nullptr;
}

Integer TGrdFormatterFichierGrd::LireVersion(TypeVersion& Version) {
  Byte Debut[TailleEnteteFichierBase];
  if (!lanciens::LireA(Flux(), 0, Debut, sizeof Debut)) return -1;
  Version = TypeVersion::LireOctets(Debut + 4);
  return 1;
}

IPtr<IResultat> TGrdFormatterFichierGrd::VerifierFichier() {
  Flux()->SetPosition(TailleEnteteMultiFichier);
  return VerifierDonneeFichierAmorce(*this);
}

void TGrdFormatterFichierGrd::LireEnteteAncien(TypeEnteteAncien& Infos) {
  lanciens::TStrictTemporaire Strict(this->Strict);
  Infos.fill(0);
  if (!lanciens::LireA(Flux(), DecalageIdentifiantBase, Infos.data(), 64)) Infos.fill(0);
}

// ---- TGrdFormatterFichierGrdAgrege

bool TGrdFormatterFichierGrdAgrege::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view, IFormatter&) {
  return Signature == SignatureClasse();
}

TEncodage TGrdFormatterFichierGrdAgrege::EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }

IPtr<IResultat> TGrdFormatterFichierGrdAgrege::LireEntete() {
  Byte Entete[TailleEnteteFichierBase];
  if (LireBrut(Entete, TailleEnteteFichierBase) < 0) lanciens::ErreurChargement(*this);
  return nullptr;
}

Integer TGrdFormatterFichierGrdAgrege::LireVersion(TypeVersion& Version) {
  Byte Entete[TailleEnteteMultiFichier];
  if (!lanciens::LireA(Flux(), 0, Entete, sizeof Entete)) return -1;
  Version = TypeVersion::LireOctets(Entete + 4);
  return 1;
}

// ---- TGrdFormatterFichierGrdAncien

bool TGrdFormatterFichierGrdAncien::AccepteDe(TClasseNetFormatterRef, Word, std::string_view, IFormatter& Formatter) {
  TStream* Flux = Formatter.Flux();
  return Flux && TestCinqMots(*Flux, 0, true);
}

TEncodage TGrdFormatterFichierGrdAncien::EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }

IPtr<IResultat> TGrdFormatterFichierGrdAncien::LireEntete() {
  Flux()->SetPosition(0);
  IFichierFormatBase* Port = FichierFormat();
  if (Port && Port->AvecParametres()) Port->LireParametres(*this);
  return nullptr;
}

IPtr<IResultat> TGrdFormatterFichierGrdAncien::EcrireEntete() {
  IFichierFormatBase* Port = FichierFormat();
  if (Port && Port->AvecParametres()) return Port->EcrireParametres(*this);
  return nullptr;
}

Integer TGrdFormatterFichierGrdAncien::LireVersion(TypeVersion& Version) {
  return lanciens::VersionQuatreMots(Flux(), 0, Version) ? 1 : -1;
}

IPtr<IResultat> TGrdFormatterFichierGrdAncien::VerifierFichier() { return VerifierDonneeFichierAmorce(*this); }

void TGrdFormatterFichierGrdAncien::LireEnteteAncien(TypeEnteteAncien& Infos) {
  lanciens::TStrictTemporaire Strict(this->Strict);
  Infos.fill(0);
  if (!lanciens::LireA(Flux(), 0, Infos.data(), 64)) Infos.fill(0);
}

// ---- TGrdFormatterGradalisAncienMonoFichier

bool TGrdFormatterGradalisAncienMonoFichier::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view,
                                                       IFormatter& Formatter) {
  TStream* Flux = Formatter.Flux();
  return Signature == 0xFFFF && Flux && TestCinqMots(*Flux, 4, true);
}

TEncodage TGrdFormatterGradalisAncienMonoFichier::EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }

Integer TGrdFormatterGradalisAncienMonoFichier::LireVersion(TypeVersion& Version) {
  return lanciens::VersionQuatreMots(Flux(), 4, Version) ? 1 : -1;
}

void TGrdFormatterGradalisAncienMonoFichier::LireEnteteAncien(TypeEnteteAncien& Infos) {
  lanciens::TStrictTemporaire Strict(this->Strict);
  Infos.fill(0);
  if (!lanciens::LireA(Flux(), 4, Infos.data(), 64)) Infos.fill(0);
}

// ---- Table files

IPtr<IResultat> TNetXiMultiFichierFormatter::LireEntete() {
  NombreDonneesLues = 0;
  return nullptr;
}

bool TNetXiMultiFichierFormatter::DonneeSuivante() { return NombreDonneesLues == 0; }

void TNetXiMultiFichierFormatter::LireDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) {
  Donnee = nullptr;
  Erreur = nullptr;
  ++NombreDonneesLues;
  auto* LeFichier = dynamic_cast<TNetFichier*>(Fichier);
  Donnee = LeFichier ? LeFichier->Donnee(0) : nullptr;
  if (!Donnee) return;
  try {
    Donnee->Deserialiser(*this, FormatDe<TFSComplet>());
  } catch (const EExceptionDeserializationNetDonnee& E) {
    Erreur = IPtr<IResultat>(E.GetResultat());
  }
}

Integer TNetXiMultiFichierFormatter::LireVersion(TypeVersion&) { return -4; }

bool TNetXiMultiFichierSansEnteteFormatter::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view,
                                                      IFormatter& Formatter) {
  if (Signature != 0xFFFF) return false;
  Byte Debut[4];
  if (!lanciens::LireA(Formatter.Flux(), 0, Debut, sizeof Debut)) return false;
  return std::all_of(Debut, Debut + 4, [](Byte o) { return o == 0xFF; });
}

bool TNetXiMultiFichierAvecEnteteFormatter::AccepteDe(TClasseNetFormatterRef, Word, std::string_view, IFormatter&) {
  // No signature of its own: its descendants tell theirs.
  return false;
}

IPtr<IResultat> TNetXiMultiFichierAvecEnteteFormatter::LireEntete() {
  NombreDonneesLues = 0;
  Entete.fill(0);
  if (LireBrut(Entete.data(), TailleEnteteMultiFichier) < 0) lanciens::ErreurChargement(*this);
  TNetBase* Base = lanciens::BaseDe(*this);
  if (Base && IdentifiantBaseDeEntete(Entete) != Base->LireIdentifiantEcriture())
    return IPtr<IResultat>(
        Creer<TErreur>(Format("IdentifiantBase différent dans le fichier %s", {lanciens::NomFichierDe(*this)})));
  return nullptr;
}

void TNetXiMultiFichierAvecEnteteFormatter::RemplirEntete(TypeEnteteMultiFichier& LEntete) { LEntete.fill(0); }

bool TGrdFormatterXiCompteur::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view, IFormatter&) {
  return Signature == SignatureClasse();
}

void TGrdFormatterXiCompteur::RemplirEntete(TypeEnteteMultiFichier& LEntete) {
  TNetBase* Base = lanciens::BaseDe(*this);
  RemplirEnteteMultiFichier(LEntete, SignatureClasse(), 2, lanciens::VersionEcrite(*this),
                            Base ? Base->LireIdentifiantEcriture() : std::string());
}

// ---- The teacher-side product's files

bool TGrdFormatterCarnelisAncien::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view,
                                            IFormatter& Formatter) {
  TStream* Flux = Formatter.Flux();
  return Signature == 0xFFFF && Flux && TestCinqMots(*Flux, 4, false);
}

TEncodage TGrdFormatterCarnelisAncien::EncodageFichierDe(TClasseNetFormatterRef) { return TEncodage::Ansi; }

Integer TGrdFormatterCarnelisAncien::LireVersion(TypeVersion& Version) {
  return lanciens::VersionQuatreMots(Flux(), 4, Version) ? 1 : -1;
}

bool TGrdFormatterCarnelisMonoFichier::AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view,
                                                 IFormatter&) {
  return Signature == SignatureClasse();
}

Integer TGrdFormatterCarnelisMonoFichier::LireVersion(TypeVersion& Version) {
  Byte Entete[TailleEnteteFichierBase];
  if (!lanciens::LireA(Flux(), 0, Entete, sizeof Entete)) return -1;
  Version = TypeVersion{};
  for (int i = 0; i < 4; ++i) Version.Numeros[i] = lanciens::CardinalA(Entete + 260 + 4 * i);
  return 1;
}

Integer AttacherFichiersTablesAnciens(TNetBase& Base) {
  // From 11.0.0 on, and in the teacher-side bases, every table lives in
  // the base's single file.
  if (Base.NomFichier().empty() || !VersionInferieure(Base.Version(), {11, 0, 0}) || Base.EstBaseCarnelis()) return 0;
  std::map<std::string, std::string> Extensions;
  for (const TDeclarationTable* D : DeclarationsInscrites())
    if (D && !D->Extension.empty()) Extensions[D->Nom] = D->Extension;
  const std::filesystem::path Principal(Base.NomFichier());
  const Integer Avant = Base.NombreFichiers();
  auto Fabrique = [](TNetBase& LaBase, TClass ClasseFormatter, const std::string& Extension) -> IFichierBase* {
    return Creer<TNetFichier>(&LaBase, ClasseFormatter, Extension, Extension);
  };
  for (Integer i = 0; i < Base.NombreTables(); ++i) {
    TCustomNetTable* Table = Base.Table(i);
    const auto Trouvee = Extensions.find(Table->GetNom());
    if (Trouvee == Extensions.end()) continue;
    std::string Extension;
    for (const std::string& Essai : {Trouvee->second, MinusculesAscii(Trouvee->second)}) {
      std::filesystem::path Chemin = Principal;
      Chemin.replace_extension(Essai);
      if (Extension.empty() && FichierES().Existe(Chemin.string())) Extension = Essai;
    }
    if (Extension.empty()) continue;
    IFichierBase* Fichier = Base.FichierDeNom(Extension, Fabrique, Table);
    // A file that cannot be opened is left out: its table stays empty, the
    // others are read.
    if (!Fichier->Ouvrir(GOF_LectureSeule)) Base.TronquerFichiers(Base.NombreFichiers() - 1);
  }
  return Base.NombreFichiers() - Avant;
}

void InitialiserModuleLecteursAnciens() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  TracerModule("Initialisation du module LecteursAnciens.");
  // The order of the registry: the single-file format sits between the old
  // single-post backups and the teacher-side single file (when the engine
  // registered it already, its place changes nothing: no two of these
  // classes accept the same first bytes).
  EnregistrerClasseFormatter<TGrdFormatterFichierGrd>();
  EnregistrerClasseFormatter<TGrdFormatterFichierGrdAgrege>();
  EnregistrerClasseFormatter<TGrdFormatterXiCompteur>();
  EnregistrerClasseFormatter<TGrdFormatterFichierGrdAncien>();
  EnregistrerClasseFormatter<TNetXiMultiFichierSansEnteteFormatter>();
  EnregistrerClasseFormatter<TGrdFormatterCarnelisAncien>();
  EnregistrerClasseFormatter<TGrdFormatterGradalisAncienMonoFichier>();
  InitialiserModuleFormatFichierBase();
  EnregistrerClasseFormatter<TGrdFormatterCarnelisMonoFichier>();
}

}  // namespace grd
