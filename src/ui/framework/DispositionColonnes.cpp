#include "ui/framework/DispositionColonnes.h"

#include "engine/AccesXi.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/framework/CatalogueColonnes.h"
#include "ui/framework/InfosColonne.h"

namespace grd {

Byte ClasseLargeurColonnes(Integer L) {
  return L >= 1300 ? 5 : L >= 1100 ? 4 : L >= 900 ? 3 : L >= 700 ? 2 : L >= 580 ? 1 : 0;
}

void AppliquerInfosColonnesListe(controls::TTmxStringList& Grille, Byte NumeroListe, Byte IndiceLargeur) {
  TFamilleColonnes Famille;
  if (!FamilleListe(NumeroListe, Famille) || !InfosColonne) return;
  if (!TrouverInfosColonne(NumeroListe, ColonnesFamille(Famille)[0].Nom)) return;
  // The grid's own state, not its ancestors': a grid laid out before its
  // window is shown must show with it.
  const bool Masquee = Grille.isHidden();
  Grille.setVisible(false);
  XiPositionCourante(InfosColonne, CleInfosColonneOrdre);
  XiSuivant(InfosColonne, CleInfosColonneOrdre);
  while (StatutXi > 0 && InfosColonne->NumeroListe == NumeroListe) {
    const TypeInfosColonne& R = *InfosColonne;
    if (Grille.NumeroColonne(R.NomColonne) > 0) {
      const bool Affichable = R.Drapeaux & DrapeauAffichable;
      Grille.SetLargeurColonneParNom(R.NomColonne, R.Largeurs[IndiceLargeur]);
      Grille.DeplacerColonneParNom(R.NomColonne, static_cast<int>(R.Ordre));
      Grille.SetColonneAffichableParNom(R.NomColonne, Affichable);
      Grille.AfficherColonneParNom(R.NomColonne, Affichable && (R.Drapeaux & DrapeauAffichee));
      Grille.SetColonneSaisissableParNom(R.NomColonne, R.Drapeaux & DrapeauSaisissable);
    }
    XiSuivant(InfosColonne, CleInfosColonneOrdre);
  }
  Grille.setVisible(!Masquee);
}

void EnregistrerLargeurColonne(controls::TTmxStringList& Grille, Byte NumeroListe, const std::string& NomColonne,
                               Byte IndiceLargeur) {
  if (!TrouverInfosColonne(NumeroListe, NomColonne)) return;
  InfosColonne->Largeurs[IndiceLargeur] = Grille.LargeurColonneParNom(NomColonne);
  XiModifier(InfosColonne);
}

void EnregistrerOrdreColonnes(controls::TTmxStringList& Grille, Byte NumeroListe) {
  for (int n = 1; n <= Grille.NombreColonnes(); ++n) {
    if (!TrouverInfosColonne(NumeroListe, Grille.NomColonne(n))) continue;
    InfosColonne->Ordre = static_cast<Cardinal>(Grille.PositionDansOrdre(n));
    XiModifier(InfosColonne);
  }
}

void EnregistrerAffichageColonne(Byte NumeroListe, const std::string& NomColonne, bool Affichee) {
  ChangerDrapeauxInfosColonne(NumeroListe, NomColonne, Affichee, DrapeauAffichee);
}

}  // namespace grd
