#include "client/BaseCouranteClient.h"

#include <span>

#include "client/ListeProxiesClient.h"
#include "engine/CommandesModification.h"
#include "engine/NetBase.h"
#include "engine/NetDonnee.h"
#include "engine/RegistreBases.h"
#include "framework/TraceSimple.h"
#include "net/CommunicationIp.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {

Integer TBaseMoteurDIndex::IndexEffectif() const { return Index < 0 ? IndexBaseCourante() : Index; }

ITableMoteur* TBaseMoteurDIndex::TableParNom(std::string_view Nom) {
  const Integer I = IndexEffectif();
  if (!BaseDIndexExiste(I)) return nullptr;
  TNetBase* Base = NetBaseDIndex(I);
  return Base ? Base->TableParNom(std::string(Nom)) : nullptr;
}

IBaseMoteur* TBaseMoteurDIndex::SiPresente() { return BaseDIndexExiste(IndexEffectif()) ? this : nullptr; }

// ---- The current base's part of the client module

namespace {
// The current base when one is open there; never made for the asking.
TNetBase* BaseCouranteOuverte() {
  const Integer I = IndexBaseCourante();
  return BaseDIndexExiste(I) ? NetBaseDIndex(I) : nullptr;
}
}  // namespace

TListeProxiesServicesInvocables* TBaseClientCourante::RegistreServices() {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base) return nullptr;
  auto* Liste = dynamic_cast<TListeProxiesServicesBaseClient*>(&Base->ProxiesServices());
  return Liste ? &Liste->Registre() : nullptr;
}

bool TBaseClientCourante::ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base || !Commande || Table >= static_cast<Cardinal>(Base->NombreTables())) return false;
  Statut = Base->Table(static_cast<Integer>(Table))
               ->ChargerCommande(std::span<const Byte>(Commande, TailleCommandeModification));
  return true;
}

namespace base_courante_client_detail {
void TracerFlux(const std::string& Texte) {
  if (TTraceSimple* T = TraceReseau()) T->Tracer(Texte, 1);
}
// The first three numbers: the builds of one version read each other's
// bases.
bool MemesNumeros(const TypeVersion& A, const TypeVersion& B) {
  for (int i = 0; i < 3; ++i)
    if (A.Numeros[i] != B.Numeros[i]) return false;
  return true;
}
}  // namespace base_courante_client_detail

bool TBaseClientCourante::LireBaseDepuisFlux(TStream& Flux, bool& VersionIllisible, IProgression*) {
  VersionIllisible = false;
  TNetBase* Base = NetBaseDIndex(IndexBaseCourante());
  if (!Base) return false;
  try {
    // The stream handed over may be a decompression stream, read once from
    // start to end; the base's reading moves about in its files.
    TMemoryStream Copie;
    char Tampon[65536];
    for (Int64 Lu; (Lu = Flux.Read(Tampon, sizeof Tampon)) > 0;) Copie.Write(Tampon, Lu);
    Copie.SetPosition(0);
    IPtr<IFormatter> F(static_cast<IFormatter*>(Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, &Copie, false)));
    std::string Nom;
    F->LireString(Nom);
    Base->DefinirNomFichier(Nom);
    Base->LireDepuisFormatter(F.get(), nullptr);
  } catch (const std::exception& E) {
    VersionIllisible = !base_courante_client_detail::MemesNumeros(Base->VersionLue(), Base->VersionProgramme());
    base_courante_client_detail::TracerFlux(std::string("TBaseClientCourante.LireBaseDepuisFlux : ") + E.what());
    return false;
  }
  if (!base_courante_client_detail::MemesNumeros(Base->VersionLue(), Base->VersionProgramme())) {
    VersionIllisible = true;
    base_courante_client_detail::TracerFlux("TBaseClientCourante.LireBaseDepuisFlux : base d'une autre version");
    return false;
  }
  return true;
}

bool TBaseClientCourante::EcrireBaseDansFlux(TStream& Flux, IProgression*) {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base) return false;
  try {
    IPtr<IFormatter> F(static_cast<IFormatter*>(Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, &Flux, false)));
    if (F->EcrireString(Base->NomFichier()) < 0) throw EWriteError("Erreur d'écriture dans le flux");
    IPtr<IResultat> R = Base->Ecrire(F.get(), nullptr, nullptr);
    if (R && R->EstErreur()) {
      base_courante_client_detail::TracerFlux("TBaseClientCourante.EcrireBaseDansFlux : " + R->GetMessage());
      return false;
    }
  } catch (const std::exception& E) {
    base_courante_client_detail::TracerFlux(std::string("TBaseClientCourante.EcrireBaseDansFlux : ") + E.what());
    return false;
  }
  return true;
}

void TBaseClientCourante::LireInfosUtilisateurDansStream(TStream& Flux, IProgression*) {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base) return;
  try {
    // The stream as received is read as it is decompressed and knows no
    // size, which the block's reader checks its length against: the user's
    // information (small) is read whole into memory first.
    TMemoryStream Memoire;
    char Tampon[8192];
    for (Int64 Lus; (Lus = Flux.Read(Tampon, sizeof Tampon)) > 0;) Memoire.Write(Tampon, Lus);
    Memoire.Seek(0, TOrigine::Debut);
    IPtr<IResultat> R = Base->LireInfosUtilisateurDansStream(Memoire, nullptr);
    if (R && R->EstErreur())
      base_courante_client_detail::TracerFlux("TBaseClientCourante.LireInfosUtilisateurDansStream : " + R->GetMessage());
  } catch (const std::exception& E) {
    base_courante_client_detail::TracerFlux(std::string("TBaseClientCourante.LireInfosUtilisateurDansStream : ") + E.what());
  }
}

bool TBaseClientCourante::EcrireInfosUtilisateurDansStream(TStream& Flux) {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base) return false;
  try {
    IPtr<IResultat> R = Base->EcrireInfosUtilisateurDansStream(Flux);
    if (R && R->EstErreur()) {
      base_courante_client_detail::TracerFlux("TBaseClientCourante.EcrireInfosUtilisateurDansStream : " + R->GetMessage());
      return false;
    }
  } catch (const std::exception& E) {
    base_courante_client_detail::TracerFlux(std::string("TBaseClientCourante.EcrireInfosUtilisateurDansStream : ") + E.what());
    return false;
  }
  return true;
}

void TBaseClientCourante::LibererXi() {
  if (TNetBase* Base = BaseCouranteOuverte()) Base->LibererXi();
}

void TBaseClientCourante::DefinirModeExclusifBase(bool ModeExclusif) {
  if (TNetBase* Base = BaseCouranteOuverte()) Base->SetModeExclusif(ModeExclusif);
}

TBaseMoteurDIndex& BaseMoteurServeur() {
  static TBaseMoteurDIndex Adaptateur(0);
  return Adaptateur;
}

TBaseMoteurDIndex& BaseMoteurCourante() {
  static TBaseMoteurDIndex Adaptateur(-1);
  return Adaptateur;
}

TBaseClientCourante& BaseClientCourante() {
  static TBaseClientCourante Adaptateur;
  return Adaptateur;
}

}  // namespace grd
