#include "ui/framework/InfosColonne.h"

#include <initializer_list>

#include "engine/AccesXi.h"
#include "engine/ComparaisonsCles.h"
#include "framework/Formateur.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "ui/framework/CatalogueColonnes.h"
#include "values/BinaryFormatter.h"
#include "values/ComparaisonCles.h"

namespace grd {

TXiInfosColonne InfosColonne;

namespace {

// One step of the declaration: a family, and the lists that get one record
// per position of the family's table, interleaved in this order.
struct TEtapeDeclaration {
  TFamilleColonnes Famille;
  std::initializer_list<Byte> Listes;
};

const TEtapeDeclaration EtapesDeclaration[] = {
    {TFamilleColonnes::Matiere, {0, 1}},
    {TFamilleColonnes::Prof, {2, 3}},
    {TFamilleColonnes::MaitreDeStage, {17, 18}},
    {TFamilleColonnes::Entreprise, {28, 29}},
    {TFamilleColonnes::Personnel, {21, 22}},
    {TFamilleColonnes::Inspecteur, {23, 24}},
    {TFamilleColonnes::AbsenceEleve, {19, 20}},
    {TFamilleColonnes::Groupe, {4, 5}},
    {TFamilleColonnes::Classe, {6, 7}},
    {TFamilleColonnes::Eleve, {8, 9, 11}},
    {TFamilleColonnes::Eleve, {10}},
    {TFamilleColonnes::GEleve, {12}},
    {TFamilleColonnes::CEleve, {13}},
    {TFamilleColonnes::Responsable, {14, 15}},
    {TFamilleColonnes::ServiceSelection, {16}},
    {TFamilleColonnes::Pun, {25}},
    {TFamilleColonnes::San, {26}},
    {TFamilleColonnes::PunProg, {27}},
    {TFamilleColonnes::Stagiaire, {30}},
    {TFamilleColonnes::Stagiaire, {31}},
    {TFamilleColonnes::Devoir, {32}},
    {TFamilleColonnes::Devoir, {33}},
};

// The columns of the second student list shown at declaration.
bool AfficheeListe11(Integer Position) { return Position == 3 || Position == 4 || Position == 7 || Position == 20; }

std::vector<Cardinal> PileInfosColonne;

IPtr<IFormatter> FormateurColonnes(TStream& Flux) {
  return IPtr<IFormatter>(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
}

void VerifierLecture(Integer Resultat) {
  if (Resultat < 0) throw EReadError("Section des colonnes tronquée");
}

}  // namespace

void DeclarerInfosColonnes() {
  InitialiserModuleColonnes();
  LibererInfosColonnes();
  InfosColonne = CreerTableXi<TypeInfosColonne>(3);
  XiDeclarerCle(InfosColonne, CleInfosColonneNom, 2, true);
  XiDeclarerChampCle(InfosColonne, CleInfosColonneNom, 1, &InfosColonne->NumeroListe, 1, ComparerOctet);
  XiDeclarerChampCle(InfosColonne, CleInfosColonneNom, 2, &InfosColonne->NomColonne, 0, ComparerChaine);
  XiDeclarerCle(InfosColonne, CleInfosColonneOrdre, 2, false);
  XiDeclarerChampCle(InfosColonne, CleInfosColonneOrdre, 1, &InfosColonne->NumeroListe, 1, ComparerOctet);
  XiDeclarerChampCle(InfosColonne, CleInfosColonneOrdre, 2, &InfosColonne->Ordre, 4, ComparerCardinal);
  XiDeclarerCle(InfosColonne, CleInfosColonneImpression, 1, false);
  XiDeclarerChampCle(InfosColonne, CleInfosColonneImpression, 1, &InfosColonne->Impression, 1, ComparerOctet);

  const auto Listes = ListesColonnes();
  for (const TEtapeDeclaration& Etape : EtapesDeclaration) {
    const auto Colonnes = ColonnesFamille(Etape.Famille);
    for (std::size_t i = 0; i < Colonnes.size(); ++i) {
      const TDeclarationColonne& D = Colonnes[i];
      for (Byte Liste : Etape.Listes) {
        TypeInfosColonne& R = *InfosColonne;
        R = TypeInfosColonne{};
        R.Impression = Listes[Liste].Impression;
        R.NumeroListe = Liste;
        R.NomColonne = D.Nom;
        R.Drapeaux = DrapeauxDeclares;
        R.Ordre = static_cast<Cardinal>(i);
        for (Integer k = 0; k < NombreLargeursColonne; ++k) R.Largeurs[k] = D.Largeurs[k];
        if (Etape.Famille == TFamilleColonnes::Eleve) {
          if ((Liste == 8 || Liste == 11) && (R.NomColonne == "ColEleveNAbsence" || R.NomColonne == "ColEleveNRetard"))
            R.Drapeaux = 0;
          else if (Liste == 11 && !AfficheeListe11(static_cast<Integer>(i)))
            R.Drapeaux &= static_cast<Byte>(~DrapeauAffichee);
        }
        XiAjouter(InfosColonne);
      }
    }
  }
}

void LibererInfosColonnes() {
  if (InfosColonne) XiLiberer(InfosColonne);
  InfosColonne = nullptr;
  PileInfosColonne.clear();
}

void TraduireTitresColonnes() {
  if (!InfosColonne) return;
  XiPremier(InfosColonne, CleInfosColonneNom);
  while (StatutXi > 0) {
    TFamilleColonnes Famille;
    if (FamilleListe(InfosColonne->NumeroListe, Famille)) {
      for (const TDeclarationColonne& D : ColonnesFamille(Famille)) {
        if (InfosColonne->NomColonne != D.Nom) continue;
        InfosColonne->TitreCourt = TexteTitreColonne(D.TitreCourt);
        InfosColonne->TitreLong = TexteTitreColonne(D.TitreLong);
        break;
      }
    }
    XiModifier(InfosColonne);
    XiSuivant(InfosColonne, CleInfosColonneNom);
  }
}

bool TrouverInfosColonne(Byte NumeroListe, std::string_view NomColonne) {
  if (!InfosColonne) return false;
  InfosColonne->NumeroListe = NumeroListe;
  InfosColonne->NomColonne = std::string(NomColonne);
  XiChercher(InfosColonne, CleInfosColonneNom);
  if (StatutXi == 1) return true;
  // Not declared: the current record keeps the key fields asked for.
  InfosColonne->NumeroListe = NumeroListe;
  InfosColonne->NomColonne = std::string(NomColonne);
  return false;
}

void ChangerDrapeauxInfosColonne(Byte NumeroListe, std::string_view NomColonne, bool Valeur, Byte Masque) {
  if (!TrouverInfosColonne(NumeroListe, NomColonne)) return;
  if (Valeur)
    InfosColonne->Drapeaux |= Masque;
  else
    InfosColonne->Drapeaux &= static_cast<Byte>(~Masque);
  XiModifier(InfosColonne);
}

bool DefinirTitresColonne(Byte NumeroListe, std::string_view NomColonne, std::string_view TitreLong,
                          std::string_view TitreCourt) {
  if (!InfosColonne) return false;
  const Cardinal Numero = XiNumeroCourant(InfosColonne);
  if (TrouverInfosColonne(NumeroListe, NomColonne)) {
    InfosColonne->TitreLong = std::string(TitreLong);
    InfosColonne->TitreCourt = std::string(TitreCourt);
    XiModifier(InfosColonne);
  }
  if (Numero != 0) XiAllerANumero(InfosColonne, Numero);
  return false;
}

void EmpilerPositionInfosColonne() {
  if (InfosColonne) PileInfosColonne.push_back(XiNumeroCourant(InfosColonne));
}

void DepilerPositionInfosColonne() {
  if (!InfosColonne || PileInfosColonne.empty()) return;
  const Cardinal Numero = PileInfosColonne.back();
  PileInfosColonne.pop_back();
  XiAllerANumero(InfosColonne, Numero);
}

bool EcrireInfosColonnesDansStream(TStream& Flux) {
  IPtr<IFormatter> F = FormateurColonnes(Flux);
  const Cardinal Nombre = InfosColonne ? XiNombreArticles(InfosColonne) : 0;
  F->EcrireCardinal(Nombre);
  if (!InfosColonne) return true;
  EmpilerPositionInfosColonne();
  XiPremier(InfosColonne, CleInfosColonneImpression);
  while (StatutXi > 0) {
    const TypeInfosColonne& R = *InfosColonne;
    F->EcrireByte(R.Impression);
    F->EcrireByte(R.NumeroListe);
    F->EcrireString(R.NomColonne);
    F->EcrireByte(R.Drapeaux);
    F->EcrireString(R.TitreCourt);
    F->EcrireString(R.TitreLong);
    F->EcrireCardinal(R.Ordre);
    for (Integer L : R.Largeurs) F->EcrireInteger(L);
    XiSuivant(InfosColonne, CleInfosColonneImpression);
  }
  DepilerPositionInfosColonne();
  return true;
}

bool LireInfosColonnesDansStream(TStream& Flux) {
  IPtr<IFormatter> F = FormateurColonnes(Flux);
  Cardinal Nombre = 0;
  VerifierLecture(F->LireCardinal(Nombre));
  for (Cardinal n = 0; n < Nombre; ++n) {
    TypeInfosColonne Lu;
    VerifierLecture(F->LireByte(Lu.Impression));
    VerifierLecture(F->LireByte(Lu.NumeroListe));
    VerifierLecture(F->LireString(Lu.NomColonne));
    VerifierLecture(F->LireByte(Lu.Drapeaux));
    VerifierLecture(F->LireString(Lu.TitreCourt));
    VerifierLecture(F->LireString(Lu.TitreLong));
    VerifierLecture(F->LireCardinal(Lu.Ordre));
    for (Integer& L : Lu.Largeurs) VerifierLecture(F->LireInteger(L));
    if (!TrouverInfosColonne(Lu.NumeroListe, Lu.NomColonne)) continue;
    TypeInfosColonne& R = *InfosColonne;
    R.Drapeaux = static_cast<Byte>((R.Drapeaux & ~DrapeauAffichee) | (Lu.Drapeaux & DrapeauAffichee));
    R.Ordre = Lu.Ordre;
    R.Largeurs = Lu.Largeurs;
    if (R.Largeurs[4] == 0) R.Largeurs[4] = R.Largeurs[5] = R.Largeurs[3];
    XiModifier(InfosColonne);
  }
  return true;
}

}  // namespace grd
