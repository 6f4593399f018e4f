#include "values/NetFormatter.h"

#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "platform/Flux.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetFormatter)

namespace {

// ---- The class list

struct TListeClasses {
  std::mutex Verrou;
  std::vector<TClasseNetFormatterRef>* Classes = nullptr;  // created on the first registration
};

TListeClasses& ListeClasses() {
  static auto* Liste = new TListeClasses;  // the guard outlives every finalisation
  return *Liste;
}

// A copy of the list, so that the classes are asked outside the lock (a
// class's Accepte may itself search).
std::vector<TClasseNetFormatterRef> ClassesEnregistrees() {
  auto& Liste = ListeClasses();
  std::lock_guard Garde(Liste.Verrou);
  return Liste.Classes ? *Liste.Classes : std::vector<TClasseNetFormatterRef>();
}

// ---- Opening a base file

std::mutex& VerrouOuvreur() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}

TOuvreurFichierNet& OuvreurCourant() {
  static auto* Ouvreur = new TOuvreurFichierNet;
  return *Ouvreur;
}

IPtr<IFormatter> OuvrirFichierSimple(const std::string& NomFichier) {
  auto* Flux = Creer<TFileStream>(NomFichier, TModeFichier::LectureSeule);
  try {
    return IPtr<IFormatter>(Creer<TBinaryFormatter>(TEncodage::Utf8, false, Flux, true));
  } catch (...) {
    Flux->Free();
    throw;
  }
}

IPtr<IFormatter> OuvrirFichier(const std::string& NomFichier) {
  TOuvreurFichierNet Ouvreur;
  {
    std::lock_guard Garde(VerrouOuvreur());
    Ouvreur = OuvreurCourant();
  }
  return Ouvreur ? Ouvreur(NomFichier) : OuvrirFichierSimple(NomFichier);
}

bool FichierExiste(const std::string& Nom) {
  struct stat Etat {};
  return ::stat(Nom.c_str(), &Etat) == 0 && S_ISREG(Etat.st_mode);
}

// The extension as the run-time library gives it: from the last dot after
// the last path separator, dot included; empty when there is none.
std::string ExtensionDe(const std::string& Nom) {
  const std::size_t Point = Nom.find_last_of("./");
  if (Point == std::string::npos || Nom[Point] != '.') return {};
  return Nom.substr(Point);
}

// Puts the stream back where it was, whatever happens.
class TRestaurerPosition {
 public:
  explicit TRestaurerPosition(TStream* Flux) : Flux(Flux), Position(Flux ? Flux->GetPosition() : 0) {}
  ~TRestaurerPosition() {
    if (Flux) Flux->SetPosition(Position);
  }
  TRestaurerPosition(const TRestaurerPosition&) = delete;
  TRestaurerPosition& operator=(const TRestaurerPosition&) = delete;

 private:
  TStream* Flux = nullptr;
  Int64 Position = 0;
};

}  // namespace

void DefinirOuvreurFichierNet(TOuvreurFichierNet Ouvreur) {
  std::lock_guard Garde(VerrouOuvreur());
  OuvreurCourant() = std::move(Ouvreur);
}

// ---- TClasseNetFormatter

TNetFormatter* TClasseNetFormatter::Create(INetFichier& LeFichier) const {
  if (!FCreate) return nullptr;
  const TEncodage Encodage = EncodageFichier();
  IFormatter& Formatter = LeFichier.FormatterFichier();
  Formatter.SetEncodage(Encodage);
  return FCreate(Encodage, Formatter.Flux(), &LeFichier);
}

TNetFormatter* TClasseNetFormatter::Create(IFormatter& Formatter) const {
  if (!FCreate) return nullptr;
  return FCreate(Formatter.GetEncodage(), Formatter.Flux(), nullptr);
}

// ---- TGestionnaireListeClasses

TClass TGestionnaireListeClasses::ClasseStatique() {
  // A class reference for the finalisation list; the manager has no instances.
  static const auto* Descripteur = new TClasse(std::type_identity<TGestionnaireListeClasses>{},
                                               "TGestionnaireListeClasses", TObject::ClasseStatique());
  return Descripteur;
}

Integer TGestionnaireListeClasses::Enregistrer(TClasseNetFormatterRef Classe) {
  bool Premiere = false;
  Integer Rang = 0;
  {
    auto& Liste = ListeClasses();
    std::lock_guard Garde(Liste.Verrou);
    if (!Liste.Classes) {
      Liste.Classes = new std::vector<TClasseNetFormatterRef>;
      Premiere = true;
    }
    Liste.Classes->push_back(Classe);
    Rang = static_cast<Integer>(Liste.Classes->size()) - 1;
  }
  if (Premiere) InscrireFinalisation<TGestionnaireListeClasses>();
  return Rang;
}

Integer TGestionnaireListeClasses::Nombre() {
  auto& Liste = ListeClasses();
  std::lock_guard Garde(Liste.Verrou);
  return Liste.Classes ? static_cast<Integer>(Liste.Classes->size()) : 0;
}

TClasseNetFormatterRef TGestionnaireListeClasses::Classe(Integer Rang) {
  auto& Liste = ListeClasses();
  std::lock_guard Garde(Liste.Verrou);
  if (!Liste.Classes || Rang < 0 || Rang >= static_cast<Integer>(Liste.Classes->size())) return nullptr;
  return (*Liste.Classes)[static_cast<std::size_t>(Rang)];
}

void TGestionnaireListeClasses::Finaliser() {
  auto& Liste = ListeClasses();
  std::lock_guard Garde(Liste.Verrou);
  delete Liste.Classes;
  Liste.Classes = nullptr;
}

// ---- TNetFormatter

TNetFormatter::TNetFormatter(TEncodage LEncodage, TStream* LeFlux, INetFichier* LeFichier)
    : TBinaryFormatter(LEncodage, false, LeFlux, false), Fichier(LeFichier) {}

bool TNetFormatter::AccepteDe(TClasseNetFormatterRef /*Self*/, Word /*Signature*/, std::string_view /*Extension*/,
                              IFormatter& /*Formatter*/) {
  return false;
}

bool TNetFormatter::AccepteFichierDe(TClasseNetFormatterRef /*Self*/, INetFichier& /*Fichier*/) { return false; }

TEncodage TNetFormatter::EncodageFichierDe(TClasseNetFormatterRef /*Self*/) { return TEncodage::Utf8; }

TClasseNetFormatterRef TNetFormatter::ChercherClasse(INetFichier& LeFichier) {
  return ChercherClasseFormatter(LeFichier.FormatterFichier(), LeFichier.Extension());
}

TClasseNetFormatterRef TNetFormatter::ChercherClasseFormatter(IFormatter& Formatter, std::string_view Extension) {
  Word Signature = 0;
  TStream* LeFlux = Formatter.Flux();
  if (LeFlux && LeFlux->GetSize() > 1) {
    TRestaurerPosition Restaurer(LeFlux);
    LeFlux->SetPosition(0);
    Word Lu = 0;
    if (Formatter.LireWord(Lu) >= 0) Signature = Lu;
  }
  for (TClasseNetFormatterRef Classe : ClassesEnregistrees())
    if (Classe && Classe->Accepte(Signature, Extension, Formatter)) return Classe;
  return nullptr;
}

TClasseNetFormatterRef TNetFormatter::ChercherClasseFichier(INetFichier& LeFichier) {
  for (TClasseNetFormatterRef Classe : ClassesEnregistrees())
    if (Classe && Classe->AccepteFichier(LeFichier)) return Classe;
  return nullptr;
}

Integer TNetFormatter::LireEnteteFormatter(IFormatter& Formatter, std::string_view Extension,
                                           TEnteteFichierNet& Entete, TClasseNetFormatterRef& Classe) {
  Entete.fill(0);
  Classe = ChercherClasseFormatter(Formatter, Extension);
  if (!Classe) return -1;
  TRestaurerPosition Restaurer(Formatter.Flux());
  TNetFormatter* Lecteur = Classe->Create(Formatter);
  // A class without constructor cannot read its header.
  if (!Lecteur) return -1;
  IPtr<INetFormatter> Tenu(Lecteur);  // freed at its last release, here
  return Lecteur->LireEntete(Entete);
}

Integer TNetFormatter::LireEnteteFichier(const std::string& NomFichier, TClasseNetFormatterRef& Classe,
                                         TEnteteFichierNet& Entete) {
  Entete.fill(0);
  Classe = nullptr;
  if (!FichierExiste(NomFichier)) return -3;
  try {
    IPtr<IFormatter> Formatter = OuvrirFichier(NomFichier);
    if (!Formatter) return -2;
    return LireEnteteFormatter(*Formatter, ExtensionDe(NomFichier), Entete, Classe);
  } catch (...) {
    return -2;
  }
}

}  // namespace grd
