#include "ui/framework/BoutonsSections.h"

#include "values/Traduction.h"

namespace grd {

namespace {

const char* const ClesBoutons[12] = {"GrdMenusRessources", "GrdMenusCahierDeTexte", "GrdMenusNotes",
                                     "GrdMenusBulletins",  "GrdMenusResultats",     "GrdMenusAbsences",
                                     "GrdMenusSanctions",  "GrdMenusStages",        "GrdMenusInternet",
                                     "GrdMenusCourriers",  "GrdMenusStatistiques",  "GrdMenusInfirmerie"};

void PlacerBarre(TBarreSections& Barre, Integer LargeurFenetre) {
  Barre.Haut = 1;
  Barre.Gauche = LargeurFenetre - Barre.Largeur - 10;
}

}  // namespace

void DefinirTextesBoutonsSections(TBarreSections& Barre, Integer LargeurFenetre) {
  const bool Courts = LargeurFenetre - Barre.Largeur - 10 < 230;
  for (Integer b = 1; b <= 12; ++b) {
    std::string Cle = ClesBoutons[b - 1];
    if (Courts && b <= 11) Cle += "Court";
    Barre.Boutons[b].Texte = TraduireCle(Cle);
  }
  PlacerBarre(Barre, LargeurFenetre);
}

void RafraichirBoutonsSections(TBarreSections& Barre, TPanelSpecial& Panel, const TAccesSections& A,
                               Integer LargeurFenetre) {
  Barre.Enabled = A.BaseOuverte;
  const bool Vus[14] = {false,       !A.Personnel, A.CahierDeTextes, A.Notes,    A.Bulletins,
                        A.Resultats, A.Absences,   A.Punitions || A.Sanctions, A.Stages,
                        A.Internet,  A.Courriers,  A.Statistiques,  A.CompteInfirmerie, A.CompteConseilDeClasse};
  for (Integer b = 1; b <= 13; ++b) Barre.Boutons[b].Visible = Barre.Boutons[b].Enabled = Vus[b];
  if (Vus[12]) Panel = {TraduireCle("GrdMenusCompteInfirmerie"), 0x339900, Panel.Visible};
  if (Vus[13]) Panel = {TraduireCle("GrdMenusConseilDeClasse"), 0xF8AB11, Panel.Visible};
  Barre.Visible = !Vus[12] && !Vus[13];
  Panel.Visible = !Barre.Visible;
  PlacerBarre(Barre, LargeurFenetre);
}

void ActiverBoutonSectionCourante(TBarreSections& Barre, Integer Section) {
  if (Section >= 0 && Section <= 13 && Section != Barre.BoutonActif) Barre.BoutonActif = Section;
}

}  // namespace grd
