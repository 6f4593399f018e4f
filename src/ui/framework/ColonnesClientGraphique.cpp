#include "ui/framework/ColonnesClientGraphique.h"

#include <QImage>

#include "ui/controls/EcritureTexte.h"
#include "ui/controls/GestionnaireImage.h"
#include "ui/framework/CatalogueColonnes.h"
#include "values/Traduction.h"

namespace grd {

bool GrandesPolicesColonnes = false;

namespace {
constexpr int LargeurCoche = 15;
}

std::vector<std::string> CouperEnLignes(ihm::Canevas& C, const std::string& Texte, int Largeur) {
  std::vector<std::string> Lignes;
  std::string Ligne;
  std::size_t i = 0;
  while (i < Texte.size()) {
    while (i < Texte.size() && Texte[i] == ' ') ++i;
    if (i >= Texte.size()) break;
    const std::size_t Fin = Texte.find(' ', i);
    const std::string Mot = Texte.substr(i, Fin == std::string::npos ? std::string::npos : Fin - i);
    i = Fin == std::string::npos ? Texte.size() : Fin;
    const std::string Essai = Ligne.empty() ? Mot : Ligne + " " + Mot;
    if (!Ligne.empty() && C.TextWidth(Essai) > Largeur) {
      Lignes.push_back(Ligne);
      Ligne = Mot;
    } else {
      Ligne = Essai;
    }
  }
  if (!Ligne.empty()) Lignes.push_back(Ligne);
  return Lignes;
}

// ---- TKVInfoColonneClientGraphique

ihm::Canevas& TKVInfoColonneClientGraphique::Canevas() const { return *Liste->Canvas(); }

void TKVInfoColonneClientGraphique::PreparerInfosSaisie(InfosSaisie& Infos, void* Donnee, Byte Option,
                                                        Byte Continuer, Byte ToucheFinale, int Ligne) {
  Infos = {Donnee, Ligne, ToucheFinale, Continuer, Option};
}

void TKVInfoColonneClientGraphique::RestituerInfosSaisie(Byte& ToucheFinale, Byte& Continuer,
                                                         const InfosSaisie& Infos) {
  ToucheFinale = Infos.ToucheFinale;
  Continuer = Infos.Continuer;
}

void TKVInfoColonneClientGraphique::PreparerInfosDessin(InfosDessin& Infos, int Colonne,
                                                        controls::TListTmxDrawState Etat, const ihm::TRect& Rectangle,
                                                        int Ligne) {
  Infos = {Colonne, Ligne, Rectangle, Etat};
}

void TKVInfoColonneClientGraphique::FondGrise(const InfosDessin& Infos, bool Grise) {
  if (Grise && !(Infos.Etat & controls::gdSelected)) Canevas().Brush.Color = CouleurGrisee();
}

void TKVInfoColonneClientGraphique::EcrireTitreGras(const ihm::TRect& Rectangle, const std::string& Texte) {
  Canevas().Font.Style = ihm::fsBold;
  controls::EcrireTexteCentre(Canevas(), Rectangle, Texte, Liste->isEnabled());
}

void TKVInfoColonneClientGraphique::EcrireTexteMultiLigne(const InfosDessin& Infos, bool Grise, unsigned Alignement,
                                                          const std::string& Texte) {
  ihm::Canevas& C = Canevas();
  C.Font.Style = 0;
  const auto Lignes = CouperEnLignes(C, Texte, Largeur - 4);
  FondGrise(Infos, Grise);
  if (Lignes.empty()) {
    controls::EcrireTexteRectangle(C, Infos.Rectangle, 2, 2, "", Alignement);
    return;
  }
  for (std::size_t i = 0; i < Lignes.size(); ++i) {
    ihm::TRect R = Infos.Rectangle;
    const int Decalage = static_cast<int>(i) * Liste->DefaultRowHeight();
    R.Top += Decalage;
    R.Bottom += Decalage;
    controls::EcrireTexteRectangle(C, R, 2, 2, Lignes[i], Alignement);
  }
}

void TKVInfoColonneClientGraphique::RemplirCellule(const InfosDessin& Infos, ihm::TColor Couleur) {
  Canevas().Brush.Color = Couleur;
  Canevas().FillRect(Infos.Rectangle);
}

void TKVInfoColonneClientGraphique::DessinerImageCentree(const InfosDessin& Infos, bool Grise, const QImage& Image) {
  FondGrise(Infos, Grise);
  ihm::Canevas& C = Canevas();
  C.FillRect(Infos.Rectangle);
  const ihm::TRect& R = Infos.Rectangle;
  C.Draw(R.Left + (R.Right - R.Left - Image.width()) / 2, R.Top + (R.Bottom - R.Top - Image.height()) / 2, Image);
}

void TKVInfoColonneClientGraphique::EcrireTexteCellule(const InfosDessin& Infos, bool Grise, unsigned Alignement,
                                                       const std::string& Texte) {
  FondGrise(Infos, Grise);
  controls::EcrireTexteRectangle(Canevas(), Infos.Rectangle, 2, 2, Texte, Alignement);
}

void TKVInfoColonneClientGraphique::EcrireTexteCelluleCouleur(const InfosDessin& Infos, bool Grise,
                                                              unsigned Alignement, const std::string& Texte,
                                                              bool AvecCouleur, ihm::TColor CouleurTexte) {
  if (AvecCouleur) Canevas().Font.Color = CouleurTexte;
  EcrireTexteCellule(Infos, Grise, Alignement, Texte);
}

void TKVInfoColonneClientGraphique::EcrireTexteCelluleStyle(const InfosDessin& Infos, bool Grise, unsigned Style,
                                                            unsigned Alignement, const std::string& Texte,
                                                            bool AvecFond, ihm::TColor CouleurFond) {
  if (AvecFond) Canevas().Brush.Color = CouleurFond;
  Canevas().Font.Style = Style;
  EcrireTexteCellule(Infos, Grise, Alignement, Texte);
}

// ---- TInfoColonneGRDClientGraphique

std::string TInfoColonneGRDClientGraphique::LibelleCreation() { return TraduireCle("GrdConstNouveau"); }

void TInfoColonneGRDClientGraphique::DessinerCreation(int ACol, int, const ihm::TRect& Rect,
                                                      controls::TListTmxDrawState) {
  if (!(Liste->TmxOptions() & controls::AvecCreation)) return;
  ihm::Canevas& C = Canevas();
  C.Font.Size = GrandesPolicesColonnes ? 8 : 7;
  C.Font.Height = 0;
  C.Font.Style = ihm::fsBold;
  C.Font.Color = ihm::clNavy;
  ihm::TRect R = Rect;
  for (int c = 0; c < ACol; ++c) R.Left -= Liste->ColWidths(c) + 1;
  for (int c = ACol + 1; c < Liste->ColCount(); ++c) R.Right += Liste->ColWidths(c) + 1;
  R.Left += 20;
  controls::EcrireTexteRectangle(C, R, 4, 2, LibelleCreation(), AlignementCreation());
}

void TInfoColonneGRDClientGraphique::DessinerTitreColonne(const ihm::TRect& Rectangle, const std::string& TitreLong,
                                                          const std::string& TitreCourt) {
  ihm::Canevas& C = Canevas();
  C.Font.Style = ihm::fsBold;
  controls::EcrireTexteCentre(C, Rectangle, TitreSelonLargeur(C, Rectangle, TitreLong, TitreCourt), Liste->isEnabled());
}

void TInfoColonneGRDClientGraphique::DessinerTitreColonne(const ihm::TRect& Rectangle,
                                                          const TypeInfosColonne& Definition) {
  DessinerTitreColonne(Rectangle, Definition.TitreLong, Definition.TitreCourt);
}

const std::string& TInfoColonneGRDClientGraphique::TitreSelonLargeur(ihm::Canevas& C, const ihm::TRect& Rectangle,
                                                                     const std::string& TitreLong,
                                                                     const std::string& TitreCourt) {
  return C.TextWidth(TitreLong) > Rectangle.Right - Rectangle.Left - 8 ? TitreCourt : TitreLong;
}

void TInfoColonneGRDClientGraphique::EcrireTexteGras(const InfosDessin& Infos, const std::string& Texte,
                                                     unsigned Alignement) {
  Canevas().Font.Style = ihm::fsBold;
  EcrireTexteCellule(Infos, false, Alignement, Texte);
}

void TInfoColonneGRDClientGraphique::DessinerImageGauche(const InfosDessin& Infos, bool Grise, const QImage& Image) {
  FondGrise(Infos, Grise);
  ihm::Canevas& C = Canevas();
  C.FillRect(Infos.Rectangle);
  const ihm::TRect& R = Infos.Rectangle;
  C.Draw(R.Left, R.Top + (R.Bottom - R.Top - Image.height()) / 2, Image);
}

void TInfoColonneGRDClientGraphique::DessinerImageCoche(const InfosDessin& Infos, int Index, const char* Liste) {
  ihm::Canevas& C = Canevas();
  C.FillRect(Infos.Rectangle);
  const controls::TListeImages& Coches = controls::GestionnaireImage().ListeImages(Liste);
  const ihm::TRect& R = Infos.Rectangle;
  C.Draw(R.Left + (R.Right - R.Left - LargeurCoche) / 2, R.Top + (R.Bottom - R.Top - Coches.Hauteur()) / 2,
         Coches.Image(Index));
}

void TInfoColonneGRDClientGraphique::DessinerCoche(const InfosDessin& Infos) { DessinerImageCoche(Infos, 0); }

void TInfoColonneGRDClientGraphique::DessinerCocheSi(const InfosDessin& Infos, bool Grise, bool Cochee) {
  FondGrise(Infos, Grise);
  if (Cochee)
    DessinerImageCoche(Infos, 0);
  else
    Canevas().FillRect(Infos.Rectangle);
}

void TInfoColonneGRDClientGraphique::DessinerCocheGrisee(const InfosDessin& Infos, bool Grise) {
  FondGrise(Infos, Grise);
  DessinerImageCoche(Infos, 1);
}

void TInfoColonneGRDClientGraphique::DessinerCocheAutre(const InfosDessin& Infos, bool Grise) {
  FondGrise(Infos, Grise);
  DessinerImageCoche(Infos, 0, "COCHEGRISE");
}

namespace {
namespace colonnes_graphiques_detail {

TLecteurActionDeSuivi& LecteurAction() {
  static TLecteurActionDeSuivi L;
  return L;
}

// A picture of the image manager when it holds one of that name, else the
// program's bitmap of that name (a missing one gives a tiny placeholder).
QImage ImageNommee(const std::string& Nom) {
  try {
    return controls::GestionnaireImage().Bitmap(Nom);
  } catch (const std::exception&) {
    return controls::ChargerImageRessource(controls::TGenreImage::Bitmap, Nom);
  }
}

const char* ImageContact(TGenreContact Genre) {
  switch (Genre) {
    case TGenreContact::Telephone: return "TEL";
    case TGenreContact::Courrier: return "COURRIER1";
    case TGenreContact::Fax: return "FAX";
    case TGenreContact::Mel: return "MEL";
    case TGenreContact::Entretien: return "RDV";
    case TGenreContact::Sms: return "SMS";
    case TGenreContact::Aucun: break;
  }
  return nullptr;
}

}  // namespace colonnes_graphiques_detail
}  // namespace

void DefinirLecteurActionDeSuivi(TLecteurActionDeSuivi Lecteur) {
  colonnes_graphiques_detail::LecteurAction() = std::move(Lecteur);
}

void TInfoColonneGRDClientGraphique::DessinerImageNommee(const InfosDessin& Infos, bool Grise, const std::string& Nom,
                                                        bool AGauche) {
  FondGrise(Infos, Grise);
  ihm::Canevas& C = Canevas();
  C.FillRect(Infos.Rectangle);
  const QImage Image = colonnes_graphiques_detail::ImageNommee(Nom);
  const ihm::TRect& R = Infos.Rectangle;
  const int X = AGauche ? R.Left : R.Left + (R.Right - R.Left - Image.width()) / 2;
  C.Draw(X, R.Top + (R.Bottom - R.Top - Image.height()) / 2, Image);
}

void TInfoColonneGRDClientGraphique::DessinerEnveloppe(const InfosDessin& Infos) {
  DessinerImageNommee(Infos, false, "ENVELOPPE", false);
}

void TInfoColonneGRDClientGraphique::DessinerCourrier(const InfosDessin& Infos, bool Grise, bool AEnvoyer,
                                                      bool Envoye) {
  if (Envoye)
    DessinerImageNommee(Infos, true, "COURRIER1", false);
  else if (AEnvoyer)
    DessinerImageNommee(Infos, Grise, "ENVOICOURRIER", false);
  else
    EcrireTexteCellule(Infos, Grise, ihm::DT_LEFT, std::string());
}

void TInfoColonneGRDClientGraphique::DessinerSmsContraste(const InfosDessin& Infos) {
  DessinerImageNommee(Infos, false, "SMSContraste", false);
}

void TInfoColonneGRDClientGraphique::DessinerSms(const InfosDessin& Infos, bool Grise, bool SansDestinataire,
                                                 bool Envoye) {
  if (Envoye)
    DessinerImageNommee(Infos, true, "SMS", false);
  else if (SansDestinataire)
    EcrireTexteCellule(Infos, Grise, ihm::DT_LEFT, TexteTitreColonne("GrdColon_RS_AucunDestinataire"));
  else
    DessinerImageNommee(Infos, Grise, "EnvoiSMSFiche", false);
}

void TInfoColonneGRDClientGraphique::DessinerMoyenContact(const InfosDessin& Infos, bool Grise, bool AGauche,
                                                         Cardinal Action) {
  const auto& Lecteur = colonnes_graphiques_detail::LecteurAction();
  const TActionDeSuiviAffichee A = Lecteur ? Lecteur(Action) : TActionDeSuiviAffichee{};
  if (A.Libelle.empty()) {
    EcrireTexteCellule(Infos, Grise, ihm::DT_LEFT, std::string());
    return;
  }
  if (const char* Image = colonnes_graphiques_detail::ImageContact(A.Genre))
    DessinerImageNommee(Infos, Grise, Image, AGauche);
  else
    EcrireTexteCellule(Infos, Grise, ihm::DT_LEFT, A.Code);
}

void TInfoColonneGRDClientGraphique::DessinerRPetit(const InfosDessin& Infos, bool Grise, bool AGauche) {
  DessinerImageNommee(Infos, Grise, "RPetit", AGauche);
}

void TInfoColonneGRDClientGraphique::DessinerCompteurContact(const InfosDessin& Infos, const std::string& Texte,
                                                            bool AvecR, Cardinal Action, Integer Nombre) {
  if (Nombre == 0) {
    EcrireTexteCellule(Infos, true, ihm::DT_LEFT, std::string());
    return;
  }
  EcrireTexteCellule(Infos, true, ihm::DT_LEFT, std::to_string(Nombre));
  InfosDessin I = Infos;
  I.Rectangle.Left += 15;
  DessinerMoyenContact(I, true, true, Action);
  if (AvecR) {
    I.Rectangle.Left += 25;
    DessinerRPetit(I, true, true);
    I.Rectangle.Left += 13;
  } else {
    I.Rectangle.Left += 30;
  }
  EcrireTexteCellule(I, true, ihm::DT_LEFT, Texte);
}

}  // namespace grd
