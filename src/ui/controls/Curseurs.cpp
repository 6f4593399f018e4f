#include "ui/controls/Curseurs.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include "framework/Traces.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Images.h"

namespace grd::controls {
namespace {
namespace curseurs_detail {

int NombreUtilisateurs = 0;

bool ChargerDepuisImages(const std::string& Nom, QCursor& Curseur) {
  const QImage Image = ihm::ImageNommee(Nom);
  if (Image.isNull()) return false;
  Curseur = QCursor(QPixmap::fromImage(Image), 0, 0);
  return true;
}

TChargeurCurseur& Chargeur() {
  static TChargeurCurseur C = ChargerDepuisImages;
  return C;
}

}  // namespace curseurs_detail
}  // namespace

const std::array<const char*, NombreCurseursProgramme> NomsCurseursProgramme{
    "CurseurDoubleClic",
    "CurseurClicDroit",
    "CurseurFlecheAvecPoigneeVersLeBas",
    "CurseurFlecheAvecPoigneeVersLeHaut",
    "CurseurFlecheAvecPoigneeDoubleVerticale",
    "CurseurFlecheAvecPoigneeVersLaDroite",
    "CurseurFlecheAvecPoigneeVersLaGauche",
    "CurseurFlecheAvecPoigneeDoubleHorizontale",
    "CurDeplacerFichier",
    "CurRangerFichier",
    "CurDetruireFichier",
    "CurseurAbsence",
    "CurseurRetard",
    "CurseurEclusion",
    "CurseurSensInterdit",
    "CurseurPinceau",
    "CurseurPinceauBleu",
    "CurseurPinceauMagenta",
    "CurseurPinceauViolet",
    "CurseurPinceauBleuClair",
    "CurseurPinceauOrange",
    "CurseurPinceauRouge",
    "CurseurPinceauVert",
    "CurseurCliclong",
    "CurseurMainOuverte",
    "CurseurCreationCours",
    "CurseurInfirmerie",
    "CurseurClic",
};

void DefinirChargeurCurseur(TChargeurCurseur C) {
  curseurs_detail::Chargeur() = C ? std::move(C) : TChargeurCurseur(curseurs_detail::ChargerDepuisImages);
}

void EnregistrerCurseurs() {
  if (curseurs_detail::NombreUtilisateurs == 0) {
    for (int Numero = 1; Numero <= NombreCurseursProgramme; ++Numero) {
      QCursor Curseur;
      if (curseurs_detail::Chargeur()(NomsCurseursProgramme[static_cast<std::size_t>(Numero - 1)], Curseur) &&
          ihm::Application::Existe())
        ihm::App().DefinirCurseur(Numero, Curseur);
    }
  }
  ++curseurs_detail::NombreUtilisateurs;
}

void LibererCurseurs() {
  if (curseurs_detail::NombreUtilisateurs > 0) --curseurs_detail::NombreUtilisateurs;
}

int NombreUtilisateursCurseurs() { return curseurs_detail::NombreUtilisateurs; }

void InitialiserModuleRessources() {
  TracerModule("Initialisation du module Ressources.");
  curseurs_detail::NombreUtilisateurs = 0;
}

}  // namespace grd::controls
