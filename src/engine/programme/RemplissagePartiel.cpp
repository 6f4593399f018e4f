#include "engine/programme/RemplissagePartiel.h"

#include <array>
#include <map>

#include "engine/AccesXi.h"
#include "engine/NetXi.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/Exceptions.h"

namespace grd {

namespace {
namespace remplissage_detail {

constexpr std::string_view EtapeEleves = "RemplissagePartiel.DossiersEleves";

constexpr std::array<std::string_view, 12> Etapes = {
    "RemplissagePartiel.ArticlesReference",   // default articles, countries
    "RemplissagePartiel.Professeur",          // authorisation and own article
    "RemplissagePartiel.Services",            // the teacher's services
    "RemplissagePartiel.ClassesPrincipal",    // services of his classes as principal teacher
    "RemplissagePartiel.ServicesClasses",     // step 7, first part
    EtapeEleves,                              // step 7, second part
    "RemplissagePartiel.SousMatieres",
    "RemplissagePartiel.Notes",
    "RemplissagePartiel.RelationsProfMetaMatiere",
    "RemplissagePartiel.RelationsNiveauMetaMatiere",
    "RemplissagePartiel.CoefficientsEtAppreciations",
    "RemplissagePartiel.AppreciationsGeneriques",
};

std::map<std::string, TEtapeRemplissage, std::less<>>& Registre() {
  static std::map<std::string, TEtapeRemplissage, std::less<>> M;
  return M;
}

TNetXi* TableSelection(TNetBase& Base, const std::string& Nom) {
  return dynamic_cast<TNetXi*>(Base.TableParNom(Nom));
}

}  // namespace remplissage_detail
}  // namespace

bool SelectionnerArticle(TNetBase& Base, const std::string& NomTable, Cardinal Ident) {
  TNetXi* T = remplissage_detail::TableSelection(Base, NomTable);
  return T && T->AjouterEnvoiPartiel(Ident);
}

bool ArticleSelectionne(TNetBase& Base, const std::string& NomTable, Cardinal Ident) {
  TNetXi* T = remplissage_detail::TableSelection(Base, NomTable);
  return T && T->DansEnvoiPartiel(Ident);
}

void EnvoyerTableEntiere(TNetBase& Base, const std::string& NomTable) {
  if (TNetXi* T = remplissage_detail::TableSelection(Base, NomTable)) {
    T->SetEnvoiPartiel(false);
  } else if (auto* Brute = dynamic_cast<TNetDonneeBrute*>(Base.DonneeDeNom(NomTable))) {
    Brute->EnvoyerEntier();
  }
}

void EnregistrerEtapeRemplissage(std::string_view Nom, TEtapeRemplissage Etape) {
  auto& M = remplissage_detail::Registre();
  if (Etape)
    M[std::string(Nom)] = std::move(Etape);
  else if (auto It = M.find(Nom); It != M.end())
    M.erase(It);
}

std::span<const std::string_view> EtapesRemplissage() { return remplissage_detail::Etapes; }

void RemplirBasePartiellement(TNetBase& Base, Cardinal Professeur, bool Carnelis) {
  if (!Base.EstDansEtat(ebEnEnvoiPartiel))
    throw Exception("ebEnEnvoiPartiel non activé avant appel à RemplirBasePartiellement");
  if (TNetXi* Civilites = remplissage_detail::TableSelection(Base, "CIVILITE")) {
    // Key 1 is the Ident order; the walk reads positions without moving
    // the table's cursor.
    const TPoigneeXi X = Civilites->Xi();
    const Cardinal Nombre = XiNombreArticles(X);
    Cardinal Ident = 0;
    for (Cardinal Position = 1; Position <= Nombre; ++Position)
      if (Civilites->IdentDeNumero(XiNumeroALaPosition(X, Position, 1), Ident)) Civilites->AjouterEnvoiPartiel(Ident);
  }
  EnvoyerTableEntiere(Base, "PERIODE");
  EnvoyerTableEntiere(Base, "SEQUENCEABSENCE");
  for (std::string_view Nom : remplissage_detail::Etapes) {
    if (Carnelis && (Nom == remplissage_detail::EtapeEleves || Nom == "RemplissagePartiel.ServicesClasses")) continue;
    auto& M = remplissage_detail::Registre();
    if (auto It = M.find(Nom); It != M.end()) It->second(Base, Professeur);
  }
}

}  // namespace grd
