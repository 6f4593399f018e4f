#include "ui/framework/AffichageListeHistorique.h"

#include <algorithm>

#include "engine/AccesXi.h"
#include "engine/ComparaisonsCles.h"
#include "values/ComparaisonCles.h"

namespace grd {

const std::array<const char*, 10> ColonnesListeHistorique = {
    "ColListeHistoriqueAnnee",    "ColListeHistoriqueEleve",     "ColListeHistoriqueNiveau",
    "ColListeHistoriqueMetaMatiere", "ColListeHistoriqueMatiere", "ColListeHistoriqueClasse",
    "ColListeHistoriqueProfesseur", "ColListeHistoriqueEtab",    "ColListeHistoriqueMoyEleve",
    "ColListeHistoriqueMoyClasse"};

namespace {

TInfosAffichageHistorique* InfosHistorique = nullptr;

Integer GenreColonneHistorique(const std::string& Nom) {
  const auto It = std::find(ColonnesListeHistorique.begin(), ColonnesListeHistorique.end(), Nom);
  return It == ColonnesListeHistorique.end() ? 0 : static_cast<Integer>(It - ColonnesListeHistorique.begin());
}

void CreerListeHistorique(TXiAffichageListeHistorique& X) {
  if (X) XiLiberer(X);
  X = CreerTableXi<TypeAffichageListeHistorique>(4);
  XiDeclarerCle(X, CleHistoriqueNumero, 1, true);
  XiDeclarerChampCle(X, CleHistoriqueNumero, 1, &X->NumeroHistorique, 4, ComparerCardinal);
  XiDeclarerCle(X, CleHistoriqueTri, 4, false);
  XiDeclarerChampCle(X, CleHistoriqueTri, 1, &X->CleTri1, 4, ComparerEntierSigne);
  XiDeclarerChampCle(X, CleHistoriqueTri, 2, &X->CleTri2, 4, ComparerEntierSigne);
  XiDeclarerChampCle(X, CleHistoriqueTri, 3, &X->NumeroPere, 4, ComparerCardinal);
  XiDeclarerChampCle(X, CleHistoriqueTri, 4, &X->EstPere, 1, ComparerOctetDecroissant);
  XiDeclarerCle(X, CleHistoriquePeres, 1, false);
  XiDeclarerChampCle(X, CleHistoriquePeres, 1, &X->EstPere, 1, ComparerOctetDecroissant);
  XiDeclarerCle(X, CleHistoriqueEleve, 3, false);
  XiDeclarerChampCle(X, CleHistoriqueEleve, 1, &X->NumeroEleve, 4, ComparerCardinal);
  XiDeclarerChampCle(X, CleHistoriqueEleve, 2, &X->CleTri1, 4, ComparerEntierSigne);
  XiDeclarerChampCle(X, CleHistoriqueEleve, 3, &X->CleTri2, 4, ComparerEntierSigne);
}

}  // namespace

TInfosAffichageHistorique::~TInfosAffichageHistorique() {
  if (Liste) XiLiberer(Liste);
}

void DefinirInfosAffichageHistorique(TInfosAffichageHistorique* Infos) { InfosHistorique = Infos; }

void RemplirAffichageListeHistorique(Integer Annee) {
  if (!InfosHistorique || !InfosHistorique->Source) return;
  TInfosAffichageHistorique& I = *InfosHistorique;
  CreerListeHistorique(I.Liste);
  I.UtilisateurNonProfesseur = !I.Source->EstProfesseurConnecte();
  for (const TArticleHistorique& A : I.Source->Articles(Annee)) {
    TypeAffichageListeHistorique R;
    R.NumeroEleve = A.Eleve;
    R.NumeroHistorique = A.Numero;
    R.NumeroPere = A.Pere;
    R.EstPere = A.EstPere;
    R.SansMatiere = !A.AvecMatiere;
    R.SansClasse = !A.AvecClasse;
    R.SansProfesseur = !A.AvecProfesseur;
    XiAjouterArticle(I.Liste, &R);
  }
}

void CalculerClesTriHistorique() {
  if (!InfosHistorique || !InfosHistorique->Liste || !InfosHistorique->Source) return;
  TInfosAffichageHistorique& I = *InfosHistorique;
  const Integer Genres[2] = {GenreColonneHistorique(I.ColonneTri1), GenreColonneHistorique(I.ColonneTri2)};
  // Fathers first, so that their children find their values.
  TListeCardinal Numeros;
  XiListerNumeros(I.Liste, CleHistoriquePeres, Numeros);
  for (Cardinal n : Numeros) {
    TypeAffichageListeHistorique R;
    if (!XiLireArticle(I.Liste, n, &R)) continue;
    if (R.NumeroPere == R.NumeroHistorique) {
      R.CleTri1 = I.Source->ValeurTri(R.NumeroHistorique, Genres[0]);
      R.CleTri2 = I.Source->ValeurTri(R.NumeroHistorique, Genres[1]);
    } else {
      TypeAffichageListeHistorique Pere;
      Pere.NumeroHistorique = R.NumeroPere;
      const bool Trouve = XiTrouverEtLire(I.Liste, CleHistoriqueNumero, &Pere) != 0;
      R.CleTri1 = Trouve ? Pere.CleTri1 : 0;
      R.CleTri2 = Trouve ? Pere.CleTri2 : 0;
    }
    XiModifierArticle(I.Liste, n, &R);
  }
}

void EmpilerAffichageHistorique() {
  if (InfosHistorique && InfosHistorique->Liste) XiEmpilerCourant(InfosHistorique->Liste);
}

void DepilerAffichageHistorique() {
  if (InfosHistorique && InfosHistorique->Liste) XiDepilerCourant(InfosHistorique->Liste);
}

}  // namespace grd
