#include "users/AffichageUtilisateurs.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "platform/Collation.h"
#include "users/AccesUtilisateurs.h"
#include "users/EtatUtilisateurs.h"

namespace grd {

namespace {

TListesAffichageUtilisateurs* GListesAffichage = nullptr;

// 1-based positions of the records in the order of a text key.
template <class T, class F>
std::map<Cardinal, Cardinal> Positions(const std::vector<T>& Elements, F Texte) {
  std::vector<std::pair<std::string, Cardinal>> Ordre;
  for (const T& E : Elements) Ordre.emplace_back(MajusculesFrancais(Texte(E)), E.Ident);
  std::stable_sort(Ordre.begin(), Ordre.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  std::map<Cardinal, Cardinal> R;
  for (std::size_t I = 0; I < Ordre.size(); ++I) R[Ordre[I].second] = Cardinal(I + 1);
  return R;
}

std::vector<TypeAffichageUtilisateur>* ListeDuGenre(Byte Genre) {
  if (Genre == GenreGroupeAdministration || Genre == GenreGroupeModification) return &GListesAffichage->Modification;
  if (Genre == GenreGroupeConsultation) return &GListesAffichage->Consultation;
  return nullptr;
}

void Ajouter(std::vector<TypeAffichageUtilisateur>& Liste, const TypeAffichageUtilisateur& Ligne) {
  // Key 1: one row per kind of row and number.
  for (const TypeAffichageUtilisateur& L : Liste)
    if (L.EstUtilisateur == Ligne.EstUtilisateur && L.Numero == Ligne.Numero) return;
  Liste.push_back(Ligne);
}

}  // namespace

void DefinirListesAffichageUtilisateurs(TListesAffichageUtilisateurs* Listes) { GListesAffichage = Listes; }

void LibererAffichageUtilisateurs() {
  if (!GListesAffichage) return;
  GListesAffichage->Modification.clear();
  GListesAffichage->Consultation.clear();
}

void ConstruireAffichageUtilisateurs() {
  if (!GListesAffichage) return;
  LibererAffichageUtilisateurs();
  auto& E = EtatUtilisateurs();
  const auto PositionsGroupes =
      Positions(E.Groupes.Elements, [](const TypeGroupeUtilisateurs& G) { return G.Nom.GetValeur(); });
  const auto PositionsUtilisateurs =
      Positions(E.Utilisateurs.Elements, [](const TypeUtilisateur& U) { return U.Login.GetValeur(); });
  for (const TypeGroupeUtilisateurs& G : E.Groupes.Elements)
    if (auto* Liste = ListeDuGenre(G.Genre)) {
      const Cardinal Position = PositionsGroupes.at(G.Ident);
      Ajouter(*Liste, {true, G.Ident, Position, G.Ident, Position, false});
    }
  const Cardinal Profil = IdentProfilServeurDeNom(TypeChaineCourte32("Bidon"));
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde SU(E.Utilisateurs);
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde SG(E.Groupes);
  ParcourirUtilisateurs([&] {
    const TypeUtilisateur U = UtilisateurCourantListe();
    const std::string Login = U.Login.GetValeur();
    if (Login == "INV" || Login == "ENT" || Login == "SSO") return false;
    if (!ChercherGroupeSurProfil(Profil)) return false;
    const TypeGroupeUtilisateurs& G = GroupeCourantListe();
    if (auto* Liste = ListeDuGenre(G.Genre))
      Ajouter(*Liste, {true, G.Ident, PositionsGroupes.at(G.Ident), U.Ident, PositionsUtilisateurs.at(U.Ident), true});
    return false;
  });
  // Key 2: the display order.
  for (auto* Liste : {&GListesAffichage->Modification, &GListesAffichage->Consultation})
    std::stable_sort(Liste->begin(), Liste->end(), [](const auto& A, const auto& B) {
      return std::tie(A.Affiche, A.PositionGroupe, A.EstUtilisateur, A.Position) <
             std::tie(B.Affiche, B.PositionGroupe, B.EstUtilisateur, B.Position);
    });
}

std::vector<TypeAffichageUtilisateur>* ListeAffichagePourControle(Integer Tag) {
  if (!GListesAffichage) return nullptr;
  if (Tag == 1) return &GListesAffichage->Modification;
  if (Tag == 2) return &GListesAffichage->Consultation;
  return nullptr;
}

}  // namespace grd
