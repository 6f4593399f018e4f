// The column objects every list of the client derives from: a drawing
// toolkit (greyed cells, text cells with fixed margins, multi-line cells,
// bold titles, centred pictures) and the product layer (the creation row,
// titles from the stored column definitions, check marks). Screens derive
// one column class per list and call these routines from their drawing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/ListeColonnes.h"
#include "ui/framework/InfosColonne.h"

class QImage;

namespace grd {

// Whether the program runs with large fonts (set at start-up).
extern bool GrandesPolicesColonnes;

// The drawing arguments of one cell.
struct InfosDessin {
  int Colonne = 0;
  int Ligne = 0;
  ihm::TRect Rectangle{};
  controls::TListTmxDrawState Etat = 0;
};

// The arguments of one in-place entry.
struct InfosSaisie {
  void* Donnee = nullptr;
  int Ligne = 0;
  Byte ToucheFinale = 0;
  Byte Continuer = 0;
  Byte Option = 0;
};

// The words of Texte on lines no wider than Largeur pixels for the canvas's
// font (a word wider than that stands alone on its line).
std::vector<std::string> CouperEnLignes(ihm::Canevas& C, const std::string& Texte, int Largeur);

// The kind of a follow-up action as the contact pictograms read it.
enum class TGenreContact : Byte { Aucun, Telephone, Courrier, Fax, Mel, Entretien, Sms };
struct TActionDeSuiviAffichee {
  std::string Libelle;  // the kind's label; empty: nothing is drawn
  std::string Code;     // the short code shown for a kind without pictogram
  TGenreContact Genre = TGenreContact::Aucun;
};
// The follow-up action of that article number, from its table; until the
// table is built none is found (an empty cell is drawn).
using TLecteurActionDeSuivi = std::function<TActionDeSuiviAffichee(Cardinal Action)>;
void DefinirLecteurActionDeSuivi(TLecteurActionDeSuivi Lecteur);

class TKVInfoColonneClientGraphique : public controls::TInfoColonne {
 public:
  using controls::TInfoColonne::TInfoColonne;

  virtual ihm::TColor CouleurGrisee() { return ihm::clGray; }

  static void PreparerInfosSaisie(InfosSaisie& Infos, void* Donnee, Byte Option, Byte Continuer, Byte ToucheFinale,
                                  int Ligne);
  static void RestituerInfosSaisie(Byte& ToucheFinale, Byte& Continuer, const InfosSaisie& Infos);
  static void PreparerInfosDessin(InfosDessin& Infos, int Colonne, controls::TListTmxDrawState Etat,
                                  const ihm::TRect& Rectangle, int Ligne);
  static ihm::TRect RectangleDessin(const InfosDessin& Infos) { return Infos.Rectangle; }

  void EcrireTitreGras(const ihm::TRect& Rectangle, const std::string& Texte);
  void EcrireTexteMultiLigne(const InfosDessin& Infos, bool Grise, unsigned Alignement, const std::string& Texte);
  void RemplirCellule(const InfosDessin& Infos, ihm::TColor Couleur);
  void DessinerImageCentree(const InfosDessin& Infos, bool Grise, const QImage& Image);
  void EcrireTexteCellule(const InfosDessin& Infos, bool Grise, unsigned Alignement, const std::string& Texte);
  void EcrireTexteCelluleCouleur(const InfosDessin& Infos, bool Grise, unsigned Alignement, const std::string& Texte,
                                 bool AvecCouleur, ihm::TColor CouleurTexte);
  void EcrireTexteCelluleStyle(const InfosDessin& Infos, bool Grise, unsigned Style, unsigned Alignement,
                               const std::string& Texte, bool AvecFond, ihm::TColor CouleurFond);

 protected:
  ihm::Canevas& Canevas() const;
  // The greyed colour as background when Grise and the cell is not selected.
  void FondGrise(const InfosDessin& Infos, bool Grise);
};

class TInfoColonneGRDClientGraphique : public TKVInfoColonneClientGraphique {
 public:
  using TKVInfoColonneClientGraphique::TKVInfoColonneClientGraphique;

  ihm::TColor CouleurGrisee() override { return 0xE1E1E1; }
  void DessinerCreation(int ACol, int ARow, const ihm::TRect& Rect, controls::TListTmxDrawState State) override;
  virtual std::string LibelleCreation();
  virtual Word AlignementCreation() { return ihm::DT_CENTER; }

  // The stored definition's long title, or its short one when the long one
  // is wider than the rectangle less 8 pixels.
  void DessinerTitreColonne(const ihm::TRect& Rectangle, const std::string& TitreLong, const std::string& TitreCourt);
  void DessinerTitreColonne(const ihm::TRect& Rectangle, const TypeInfosColonne& Definition);
  // The title DessinerTitreColonne draws, for the canvas's current font.
  static const std::string& TitreSelonLargeur(ihm::Canevas& C, const ihm::TRect& Rectangle,
                                              const std::string& TitreLong, const std::string& TitreCourt);
  void EcrireTexteGras(const InfosDessin& Infos, const std::string& Texte, unsigned Alignement);
  void DessinerImageGauche(const InfosDessin& Infos, bool Grise, const QImage& Image);
  void DessinerCoche(const InfosDessin& Infos);
  void DessinerCocheSi(const InfosDessin& Infos, bool Grise, bool Cochee);
  void DessinerCocheGrisee(const InfosDessin& Infos, bool Grise);
  // The check mark of the second check-mark list.
  void DessinerCocheAutre(const InfosDessin& Infos, bool Grise);
  // The letters' and messages' pictograms.
  void DessinerEnveloppe(const InfosDessin& Infos);
  void DessinerCourrier(const InfosDessin& Infos, bool Grise, bool AEnvoyer, bool Envoye);
  void DessinerSmsContraste(const InfosDessin& Infos);
  void DessinerSms(const InfosDessin& Infos, bool Grise, bool SansDestinataire, bool Envoye);
  // The pictogram of a follow-up action's contact means, or its short code.
  void DessinerMoyenContact(const InfosDessin& Infos, bool Grise, bool AGauche, Cardinal Action);
  void DessinerRPetit(const InfosDessin& Infos, bool Grise, bool AGauche);
  // A count, the contact pictogram, an optional "R" and a text in one cell.
  void DessinerCompteurContact(const InfosDessin& Infos, const std::string& Texte, bool AvecR, Cardinal Action,
                               Integer Nombre);
  // A named picture of the program, centred (or at the left), with the
  // greyed background rule when Grise.
  void DessinerImageNommee(const InfosDessin& Infos, bool Grise, const std::string& Nom, bool AGauche);

 private:
  void DessinerImageCoche(const InfosDessin& Infos, int Index, const char* Liste = "COCHEVERTE");
};

}  // namespace grd
