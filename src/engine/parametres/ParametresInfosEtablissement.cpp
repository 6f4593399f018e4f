#include "engine/parametres/ParametresInfosEtablissement.h"

#include "platform/RegistreCrochets.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "values/ChaineCourte.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresInfosEtablissement)
GRD_DEFINIR_CLASSE(TInfosGenreFichierExterne)

namespace {
namespace parametres_iet_detail {

TLecteurParametresInternet& Lecteur() {
  static TLecteurParametresInternet L;
  return L;
}

// The stored order, by genre.
constexpr Integer OrdreStocke[13] = {IET_CP,       IET_Email,       IET_Fax,     IET_TelScolarite, IET_TelSecretariat,
                                     IET_Academie, IET_Nom,         IET_NomInfos, IET_AdresseHTTP, IET_Numero,
                                     IET_Departement, IET_Ville,    IET_Adresse};

// The earlier record: offset and size in bytes of each short string.
struct TChampAncien {
  Integer Genre;
  Integer Position;
  Integer Taille;
};
constexpr TChampAncien ChampsAnciens[] = {
    {IET_Nom, 0, 256},          {IET_Adresse, 256, 256},     {IET_CP, 512, 11},
    {IET_Ville, 523, 31},       {IET_Academie, 554, 31},     {IET_Departement, 585, 41},
    {IET_TelSecretariat, 626, 21}, {IET_TelScolarite, 647, 21}, {IET_Fax, 668, 21},
    {IET_Numero, 689, 9},       {IET_Email, 698, 51},        {IET_AdresseHTTP, 749, 201}};

}  // namespace parametres_iet_detail
}  // namespace

void DefinirLecteurParametresInternet(TLecteurParametresInternet L) { parametres_iet_detail::Lecteur() = std::move(L); }

TParametresInfosEtablissement::TParametresInfosEtablissement(TNetBase* Base)
    : TParametresBase(std::string(CodeInfosEtablissement), Base) {}

const std::string& TParametresInfosEtablissement::Champ(Integer Genre) const {
  if (Genre < 1 || Genre > 13) throw ERangeError("Genre d'information d'établissement hors limites");
  return FChamps[static_cast<std::size_t>(Genre - 1)];
}

void TParametresInfosEtablissement::ValeursParDefaut() {
  for (auto& C : FChamps) C.clear();
  FChamps[IET_Nom - 1] = "KORVEL";
  FChamps[IET_NomInfos - 1] = "KORVEL";
  TypeParametresInternet Internet = ParametresInternetVides;
  if (parametres_iet_detail::Lecteur()) parametres_iet_detail::Lecteur()(Internet);
  FChamps[IET_Email - 1] = Internet.AdresseExpediteur;
}

void TParametresInfosEtablissement::Ecrire(IFormatter& F) {
  EcrireNom(F);
  for (Integer G : parametres_iet_detail::OrdreStocke) F.EcrireString(FChamps[static_cast<std::size_t>(G - 1)]);
}

void TParametresInfosEtablissement::Lire(IFormatter& F) {
  LireNom(F);
  std::array<std::string, 13> Lus;
  for (Integer G : parametres_iet_detail::OrdreStocke) Lus[static_cast<std::size_t>(G - 1)] = LireChaineParametres(F);
  FChamps = std::move(Lus);
}

void TParametresInfosEtablissement::ModifierChamp(Integer Genre, const std::string& Valeur) {
  if (Champ(Genre) == Valeur) return;
  MemoriserPourAnnulation();
  FChamps[static_cast<std::size_t>(Genre - 1)] = Valeur;
  TerminerModification(Genre, [&Valeur] { return std::vector<TCustomParametre*>{ParametreString(Valeur)}; });
}

void TParametresInfosEtablissement::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  if (Genre < 1 || Genre > 13) return;
  ModifierChamp(Genre, P.ValeurChaine({}));
}

void TParametresInfosEtablissement::LireInfosEtablissementAnciennes(const Byte* Nom256, const Byte* Fiche950) {
  using namespace parametres_iet_detail;
  FChamps[IET_Nom - 1] = ChaineCourteAncienne(Nom256, 256);
  for (const TChampAncien& C : ChampsAnciens)
    FChamps[static_cast<std::size_t>(C.Genre - 1)] = ChaineCourteAncienne(Fiche950 + C.Position, C.Taille);
}

std::string JoindreCheminParametres(const std::string& Dossier, const std::string& Nom) {
  if (Dossier.empty()) return Nom;
  if (Dossier.back() == '/' || Dossier.back() == '\\') return Dossier + Nom;
  return Dossier + "/" + Nom;
}

std::string TInfosGenreFichierExterne::Chemin() const { return JoindreCheminParametres(Racine, SousRepertoire); }

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsParametresInfosEtablissement() {
  EnregistrerCrochet("LecteurParametresInternet", "messaging", [] { return static_cast<bool>(parametres_iet_detail::Lecteur()); });
}

}  // namespace grd
