#include "ui/controls/GestionnaireImage.h"

#include <QPainter>

#include "platform/Exceptions.h"
#include "ui/ihm/Images.h"

namespace grd::controls {

namespace {
namespace gestionnaire_image_detail {

enum class TCellule { Pleine, Moitie };

struct TEntree {
  const char* Nom;
  TCellule Cellule;
  ihm::TColor Masque;
};

constexpr ihm::TColor Blanc = ihm::clWhite, Rouge = ihm::clRed, Fuchsia = ihm::clFuchsia;

// In loading order; the two check marks share one list (see below).
constexpr TEntree Entrees[] = {
    {"FLECHEBASSESERVICE", TCellule::Pleine, Blanc},
    {"COCHEVERTE", TCellule::Pleine, Blanc},
    {"COCHEGRISE", TCellule::Pleine, Blanc},
    {"ENHAUSSEBULL", TCellule::Pleine, Blanc},
    {"ENBAISSEBULL", TCellule::Pleine, Blanc},
    {"STABLEBULL", TCellule::Pleine, Blanc},
    {"EVOLVIDE", TCellule::Pleine, Blanc},
    {"FERME", TCellule::Pleine, Blanc},
    {"OUVERTE", TCellule::Pleine, Blanc},
    {"AJOUT_DOSSIER", TCellule::Pleine, Rouge},
    {"COURRIER1", TCellule::Pleine, Blanc},
    {"MEL", TCellule::Pleine, Blanc},
    {"FAX", TCellule::Pleine, Blanc},
    {"TEL", TCellule::Pleine, Blanc},
    {"SMS", TCellule::Pleine, Blanc},
    {"RDV", TCellule::Pleine, Blanc},
    {"INFOS", TCellule::Pleine, Blanc},
    {"PTOUT", TCellule::Pleine, Rouge},
    {"REDUIT", TCellule::Pleine, Rouge},
    {"COENSEIGNEMENT", TCellule::Pleine, Rouge},
    {"IMAGEPOPUP", TCellule::Pleine, Blanc},
    {"Puce", TCellule::Pleine, Fuchsia},
    {"Trombonne", TCellule::Pleine, Fuchsia},
    {"Info", TCellule::Pleine, Blanc},
    {"D_ABS", TCellule::Moitie, Rouge},
    {"DossierAbsenceRepas", TCellule::Moitie, Fuchsia},
    {"DossierAbsenceInternat", TCellule::Moitie, Fuchsia},
    {"D_RET", TCellule::Moitie, Rouge},
    {"DeployerPourLigne", TCellule::Pleine, 0xCC00FF},
    {"EnvoiCourrierFiche", TCellule::Pleine, Blanc},
    {"EnvoiEmailFiche", TCellule::Pleine, Blanc},
    {"EnvoiSMSFiche", TCellule::Pleine, Blanc},
    {"IMAGEHENSB", TCellule::Pleine, Blanc},
    {"Abs", TCellule::Pleine, Fuchsia},
    {"SaisieAbsProfIconeAbsence", TCellule::Pleine, Fuchsia},
    {"IconeAbsRepas", TCellule::Pleine, Fuchsia},
    {"IconeAbsInternat", TCellule::Pleine, Fuchsia},
    {"SaisieAbsProfIconeRetard", TCellule::Pleine, Fuchsia},
    {"SaisieAbsProfIconeInfirmerie", TCellule::Pleine, Fuchsia},
    {"Real", TCellule::Pleine, Rouge},
    {"NonReal", TCellule::Pleine, Rouge},
    {"Prog", TCellule::Pleine, Rouge},
    {"RE_NORE", TCellule::Pleine, Rouge},
};

std::unique_ptr<TGrdGestionnaireImage>& Instance() {
  static std::unique_ptr<TGrdGestionnaireImage> I;
  return I;
}

QImage ChargerBitmap(const std::string& Nom) {
  const std::string Chemin = ihm::CheminImageRessource(Nom, "bmp");
  QImage I;
  if (Chemin.empty() || !I.load(QString::fromStdString(Chemin)))
    throw Exception("Ressource " + Nom + " introuvable");
  return I.convertToFormat(QImage::Format_RGB32);
}

}  // namespace gestionnaire_image_detail
}  // namespace

void TListeImages::AjouterMasque(const QImage& Bitmap, ihm::TColor Masque) {
  const QImage Transparente = ihm::AppliquerCouleurTransparente(Bitmap, Masque);
  if (FLargeur <= 0 || FHauteur <= 0) return;
  for (int X = 0; X + FLargeur <= Transparente.width(); X += FLargeur)
    FImages.push_back(Transparente.copy(X, 0, FLargeur, FHauteur));
}

TGrdGestionnaireImage::TGrdGestionnaireImage() {
  using namespace gestionnaire_image_detail;
  std::shared_ptr<TListeImages> Coches;
  for (const TEntree& E : Entrees) {
    const std::string Nom = E.Nom;
    QImage B = ChargerBitmap(Nom);
    FBitmaps[Nom] = B;
    if (Nom == "COCHEVERTE") continue;  // listed with the grey one
    if (Nom == "COCHEGRISE") {
      const QImage& Verte = FBitmaps.at("COCHEVERTE");
      auto L = std::make_shared<TListeImages>(Verte.width(), Verte.height());
      L->AjouterMasque(Verte, E.Masque);
      L->AjouterMasque(B, E.Masque);
      FListes["COCHEVERTE"] = L;
      FListes["COCHEGRISE"] = L;
      ++FNombreListes;
      continue;
    }
    const int Largeur = E.Cellule == TCellule::Pleine ? B.width() : B.width() / 2;
    auto L = std::make_shared<TListeImages>(Largeur, B.height());
    L->AjouterMasque(B, E.Masque);
    FListes[Nom] = L;
    ++FNombreListes;
  }
}

const QImage& TGrdGestionnaireImage::Bitmap(const std::string& Nom) const {
  auto I = FBitmaps.find(Nom);
  if (I == FBitmaps.end()) throw Exception("Image inconnue : " + Nom);
  return I->second;
}

const TListeImages& TGrdGestionnaireImage::ListeImages(const std::string& Nom) const {
  auto I = FListes.find(Nom);
  if (I == FListes.end()) throw Exception("Image inconnue : " + Nom);
  return *I->second;
}

TGrdGestionnaireImage& GestionnaireImage() {
  auto& I = gestionnaire_image_detail::Instance();
  // Stored only once whole: a failed creation keeps nothing.
  if (!I) I = std::make_unique<TGrdGestionnaireImage>();
  return *I;
}

void FinaliserGestionnaireImage() { gestionnaire_image_detail::Instance().reset(); }

bool GestionnaireImageExiste() { return gestionnaire_image_detail::Instance() != nullptr; }

QImage ChargerImageRessource(TGenreImage Genre, const std::string& Nom) {
  const char* Extension = nullptr;
  switch (Genre) {
    case TGenreImage::Bitmap: Extension = "bmp"; break;
    case TGenreImage::Icone: Extension = "ico"; break;
    case TGenreImage::Png: Extension = "png"; break;
    case TGenreImage::Jpeg: Extension = "jpg"; break;
    case TGenreImage::Autre: return QImage();
  }
  const std::string Chemin = ihm::CheminImageRessource(Nom, Extension);
  QImage I;
  if (!Chemin.empty() && I.load(QString::fromStdString(Chemin))) return I;
  QImage Remplacement(2, 2, QImage::Format_ARGB32);
  Remplacement.fill(Qt::white);
  return Remplacement;
}

QImage ConvertirPngEnBitmap(const QImage& Png, ihm::TColor CouleurFond) {
  QImage B(Png.size(), QImage::Format_RGB32);
  B.fill(ihm::VersQColor(CouleurFond));
  QPainter P(&B);
  P.drawImage(0, 0, Png);
  P.end();
  return B;
}

}  // namespace grd::controls
