#include "app/SaisiePort.h"

#include <arpa/inet.h>

#include <charconv>

#include "app/ChainesApplication.h"
#include "platform/Sockets.h"
#include "values/HooksTraduction.h"
#include "values/PortsDialogue.h"

namespace grd {

TVerdictPort AnalyserPort(const std::string& Texte, Byte Protocole, Integer& Port) {
  long long Valeur = 0;
  const char* Debut = Texte.data();
  const char* Fin = Debut + Texte.size();
  if (!Texte.empty() && *Debut == '+') ++Debut;
  const auto [Reste, Erreur] = std::from_chars(Debut, Fin, Valeur);
  if (Texte.empty() || Erreur != std::errc() || Reste != Fin) {
    if (Erreur == std::errc::result_out_of_range && Reste == Fin) {
      Port = 0;
      return TVerdictPort::PortInvalide;
    }
    std::uint16_t PortReseau = 0;
    if (!ResoudreService(Texte, Protocole == ProtocoleUdp, PortReseau)) return TVerdictPort::ServiceInconnu;
    Valeur = ntohs(PortReseau);
  }
  Port = Valeur < -2147483647LL || Valeur > 2147483647LL ? 0 : static_cast<Integer>(Valeur);
  if (Valeur >= 1 && Valeur <= 49151) return TVerdictPort::PortReserve;
  if (Valeur >= 49152 && Valeur <= 65535) return TVerdictPort::PortValide;
  return TVerdictPort::PortInvalide;
}

bool ValiderPort(const std::string& Texte, Byte Protocole) {
  Integer Port = 0;
  switch (AnalyserPort(Texte, Protocole, Port)) {
    case TVerdictPort::PortValide: return true;
    case TVerdictPort::ServiceInconnu:
      DialogueMessage(TGenreDialogue::Information, FormaterChaineRessource(VclSaisiePort_RS_ServiceNonTrouve, {Texte}),
                      {}, TBoutonsDialogue::Ok);
      return true;
    case TVerdictPort::PortInvalide:
      DialogueMessage(TGenreDialogue::Information, FormaterChaineRessource(VclSaisiePort_RS_PortInvalide, {Port}), {},
                      TBoutonsDialogue::Ok);
      return false;
    case TVerdictPort::PortReserve:
      DialogueMessage(TGenreDialogue::Information, FormaterChaineRessource(VclSaisiePort_RS_PortReserve, {Port}), {},
                      TBoutonsDialogue::Ok);
      return true;
  }
  return false;
}

std::string SansBlancsPort(const std::string& Texte) {
  std::string R;
  for (char C : Texte)
    if (C != ' ') R += C;
  return R;
}

int LargeurPanneauAdresses(Integer NombreEntrees) { return NombreEntrees < 8 ? 547 : 565; }

std::string RaccourcirDossier(const std::string& Dossier) {
  constexpr std::size_t Limite = 42;
  if (Dossier.size() <= Limite) return Dossier;
  // The last component, with its final separator when the folder has one.
  const std::size_t Avant = Dossier.size() >= 2 ? Dossier.rfind('/', Dossier.size() - 2) : std::string::npos;
  const std::string Dernier = Avant == std::string::npos ? Dossier : Dossier.substr(Avant + 1);
  std::string Debut;
  if (Dernier.size() < Limite) {
    const std::size_t Place = Limite - Dernier.size();
    // The last separator at a position (counted from 1) not beyond Place.
    const std::size_t Separateur = Dossier.rfind('/', Place - 1);
    if (Separateur != std::string::npos) Debut = Dossier.substr(0, Separateur + 1);
  }
  return Debut + " .../ " + Dernier;
}

bool SaisirPortDansRectangle(QWidget* Parent, const ihm::TRect& Rect, Byte Protocole, std::string& Texte,
                             controls::TypeToucheDeValidation& Validation) {
  std::string Saisi = Texte;
  if (!controls::SaisieTexte(Parent, 0, Rect, 30, true, true, false, &controls::FinSurRetour, Validation, Saisi))
    return false;
  Saisi = SansBlancsPort(Saisi);
  if (!ValiderPort(Saisi, Protocole)) return false;
  Texte = Saisi;
  return true;
}

bool SaisirPortDansListe(controls::TTmxCustomAbstractList* Liste, int Colonne, int Ligne, Byte Protocole,
                         std::string& Texte, controls::TypeToucheDeValidation& Validation) {
  std::string Saisi = Texte;
  if (!controls::SaisieTexteListe(Liste, 0, Colonne, Ligne, 30, true, true, &controls::FinSurRetour, Validation, Saisi))
    return false;
  Saisi = SansBlancsPort(Saisi);
  if (!ValiderPort(Saisi, Protocole)) return false;
  Texte = Saisi;
  return true;
}

}  // namespace grd
