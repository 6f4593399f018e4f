#include "engine/SessionTravail.h"

#include "platform/RegistreCrochets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/ResultatsBase.h"
#include "platform/Format.h"
#include "values/PortsApplication.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetSessionDeTravail)
GRD_DEFINIR_CLASSE(TGrdSessionDeTravail)
GRD_DEFINIR_CLASSE(TGestionnaireResultatVerrouillageFichier)
GRD_DEFINIR_CLASSE(TGestionnaireResultatVerrouillageFichierCarnelis)

namespace {

TypeEventId FEvtSession = 0;
TAfficheurMessageVerrouillage& Afficheur() {
  static TAfficheurMessageVerrouillage Hook;
  return Hook;
}

bool Existe(const std::string& Chemin) {
  struct stat Etat {};
  return !Chemin.empty() && ::stat(Chemin.c_str(), &Etat) == 0;
}

}  // namespace

TypeEventId EvtSessionDeTravail() { return FEvtSession; }

void DefinirAfficheurMessageVerrouillage(TAfficheurMessageVerrouillage Hook) { Afficheur() = std::move(Hook); }

// ---- TNetSessionDeTravail

TNetSessionDeTravail::TNetSessionDeTravail(TNetBase* Proprietaire)
    : TObjetInterfacable(nullptr, false), Base(Proprietaire) {}

TNetSessionDeTravail::~TNetSessionDeTravail() { FreeAndNil(Abonnes); }

TObjetAbonnant& TNetSessionDeTravail::ListeAbonnes() {
  if (Abonnes == nullptr) Abonnes = Creer<TObjetAbonnant>(false, nullptr, false);
  return *Abonnes;
}

void TNetSessionDeTravail::Debuter() {
  if (Active || !ModificationAutorisee()) return;
  Active = true;
  Notifier(EvtSessionDeTravail(), this);
}

void TNetSessionDeTravail::Terminer() {
  if (!Active) return;
  Active = false;
  Notifier(EvtSessionDeTravail(), this);
}

void TNetSessionDeTravail::Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) {
  ListeAbonnes().Abonner(Abonne, Evenements);
}

void TNetSessionDeTravail::Desabonner(TObject* Abonne) {
  if (Abonnes) Abonnes->Desabonner(Abonne);
}

void TNetSessionDeTravail::Notifier(TypeEventId EventId, TObjetInterfacable* Info) {
  if (Abonnes) Abonnes->Notifier(EventId, Info);
}

// ---- Lock results

TBaseVerrouillee DecrireBaseVerrouillee(TNetBase& Base) {
  TBaseVerrouillee Description;
  Description.Base = &Base;
  for (Integer i = 0; i < Base.NombreFichiers(); ++i) Description.Fichiers.push_back(Base.Fichier(i)->CheminFichier());
  return Description;
}

void TGestionnaireResultatVerrouillageFichier::ModeObtenu(const TBaseVerrouillee&, TypeModeOuvertureFichier) {}

Integer TGestionnaireResultatVerrouillageFichier::NombreFichiersLectureSeule(const std::vector<std::string>& Fichiers) {
  Integer Nombre = 0;
  for (const auto& Nom : Fichiers) {
    struct stat Etat {};
    if (::stat(Nom.c_str(), &Etat) != 0) continue;
    // The "read-only attribute": no write bit, or no right to write it here.
    bool LectureSeule = (Etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (!LectureSeule && ::faccessat(AT_FDCWD, Nom.c_str(), W_OK, AT_EACCESS) != 0)
      LectureSeule = errno == EACCES || errno == EROFS;
    if (LectureSeule) ++Nombre;
  }
  return Nombre;
}

std::string TGestionnaireResultatVerrouillageFichier::MessageVerrouillage(
    const TBaseVerrouillee& Base, const std::vector<std::string>& FichiersEnEchec) {
  const auto N = static_cast<Integer>(FichiersEnEchec.size());
  // Nothing failed: nothing to tell.
  if (N == 0) return {};
  const Integer R = NombreFichiersLectureSeule(FichiersEnEchec);
  const auto T = static_cast<Integer>(Base.Fichiers.size());
  const std::string B = Base.Fichiers.empty() ? std::string() : Base.Fichiers.front();
  const std::string& F = FichiersEnEchec.front();
  if (!Existe(F)) return Format("Vous ne possédez pas les droits permettant d'écrire le fichier %s", {F});
  if (R == 0) {
    if (N >= T) return Format("la base %s est en cours d'utilisation.", {B});
    return Format("%d/%d fichiers de la base %s sont en cours d'utilisation.", {N, T, B});
  }
  if (R == T) return Format("la base %s est en lecture seule.", {B});
  return Format("%d/%d fichiers de la base %s sont en lecture seule.", {R, T, B});
}

void TGestionnaireResultatVerrouillageFichier::SignalerVerrouillage(
    const TBaseVerrouillee& Base, const std::vector<std::string>& FichiersEnEchec, bool AvecMessage) {
  const std::string Message = MessageVerrouillage(Base, FichiersEnEchec);
  IPtr<IResultat> Resultat;
  if (!Message.empty()) Resultat = IPtr<IResultat>(Creer<TErreur>(Message));
  if (AvecMessage && !SansMessage && Resultat && Afficheur()) {
    // The message window works on base 0; the base's own index comes back
    // afterwards, also when the display raises.
    const Integer IndexBase = Base.Base ? Base.Base->IndexBase() : IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    try {
      Afficheur()(Message);
    } catch (...) {
      DefinirIndexBaseCourante(IndexBase);
      throw;
    }
    DefinirIndexBaseCourante(IndexBase);
  }
  throw EExceptionVerrouillageFichier(std::move(Resultat));
}

void TGestionnaireResultatVerrouillageFichierCarnelis::EchecVerrouillage(
    const TBaseVerrouillee& Base, TypeModeOuvertureFichier Mode, const std::vector<std::string>& FichiersEnEchec,
    TypeModeOuvertureFichier ModeSuivant) {
  IPortBase* B = Base.Base;
  const bool EnregistrementSous = B && B->EstDansEtat(ebCopieEnregistrementSous);
  if (B && (B->EstDansEtat(ebEnCreation) || B->EstDansEtat(ebCopie) || EnregistrementSous))
    SignalerVerrouillage(Base, FichiersEnEchec, EnregistrementSous);
  if (Mode != GOF_LectureEcriture || ModeSuivant != GOF_Aucun)
    throw EExceptionVerrouillageFichier(IPtr<IResultat>());
  SignalerVerrouillage(Base, FichiersEnEchec, false);
}

void TAdaptateurVerrouillageBase::ModeObtenu(TypeModeOuvertureFichier Mode) {
  if (Gestionnaire) Gestionnaire->ModeObtenu(DecrireBaseVerrouillee(Base), Mode);
}

void TAdaptateurVerrouillageBase::ModeRefuse(TypeModeOuvertureFichier Mode, const std::vector<IFichierBase*>& Echecs,
                                             TypeModeOuvertureFichier Suivant) {
  if (!Gestionnaire) return;
  std::vector<std::string> Noms;
  for (IFichierBase* Fichier : Echecs)
    if (Fichier) Noms.push_back(Fichier->CheminFichier());
  Gestionnaire->EchecVerrouillage(DecrireBaseVerrouillee(Base), Mode, Noms, Suivant);
}

void InitialiserModuleSessionTravail() {
  if (FEvtSession == 0) FEvtSession = TObjetAbonnant::NouvelEventId();
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsSessionTravail() {
  EnregistrerCrochet("AfficheurMessageVerrouillage", "ui/controls", [] { return static_cast<bool>(Afficheur()); });
}

}  // namespace grd
