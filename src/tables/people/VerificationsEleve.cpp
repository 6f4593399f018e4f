#include "tables/people/VerificationsEleve.h"

#include <utility>
#include <vector>

#include "engine/RegistreTablesBase.h"
#include "tables/people/RelationClasseEleve.h"

namespace grd {

bool EleveARelationsClasseSeChevauchant(TNetXi& Eleves, Cardinal Numero) {
  auto* Relations = dynamic_cast<TNetRelationClasseEleve*>(TableNetXiDeNom(Eleves.GetBase(), "RELATIONCLASSEELEVE"));
  if (!Relations || Numero == 0) return false;
  grd::Xi<TypeRelationClasseEleve> X = Relations->Handle();
  if (!X) return false;
  TypeRelationClasseEleve Cle;
  Cle.NumeroEleve = Numero;
  Cle.DateFin = -1e300;
  Cle.NumeroClasse = 0;
  std::vector<std::pair<double, double>> Plages;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Cle);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P)) {
    const auto& R = *static_cast<const TypeRelationClasseEleve*>(P);
    if (R.NumeroEleve != Numero) break;
    for (const auto& [Debut, Fin] : Plages)
      if (!(R.DateFin < Debut || Fin < R.DateDebut)) return true;
    Plages.emplace_back(R.DateDebut, R.DateFin);
  }
  return false;
}

std::string ControlerClassesEleve(TNetXi& Eleves, const void* Article) {
  const auto& E = *static_cast<const TypeEleve*>(Article);
  if (!EleveARelationsClasseSeChevauchant(Eleves, XiNumeroCourant(Eleves.Xi()))) return "";
  std::string Texte = "L'élève " + E.Nom.GetValeur() + " " + E.Prenom.GetValeur();
  for (const auto* Prenom : {&E.Prenom2, &E.Prenom3})
    if (!Prenom->GetValeur().empty()) Texte += " " + Prenom->GetValeur();
  return Texte + " est dans deux classes à la même date";
}

}  // namespace grd
