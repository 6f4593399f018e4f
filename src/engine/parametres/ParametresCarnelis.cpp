#include "engine/parametres/ParametresCarnelis.h"

#include "platform/RegistreCrochets.h"

#include "engine/CommandesModification.h"
#include "engine/NetXi.h"
#include "engine/TablesEntite.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresCarnelis)

const std::array<std::string_view, 11> TablesCarnelis = {
    "TNetAppreciation", "TNetAppreciationAnnuelle", "TNetAppreciationGenerique", "TNetCommentaireOrientation",
    "TNetDevoir",       "TNetFamilleGenerique",     "TNetJeuCoefficient",        "TNetOrientationEleve",
    "TNetService",      "TNetSimulation",           "TNetSousMatiere"};

namespace {
namespace parametres_carnelis_detail {

TSuppressionArticleCarnelis& Suppression() {
  static TSuppressionArticleCarnelis H;
  return H;
}

void EcrireEncadre(IFormatter& F, TObjetSerialisable& Objet) {
  F.EcrireString(Objet.ClassType()->NomMajuscule());
  Objet.Serialiser(F, nullptr);
}

void LireEncadre(IFormatter& F, TObjetSerialisable& Objet) {
  const std::string Nom = LireChaineParametres(F);
  if (MajusculesAscii(Nom) != Objet.ClassType()->NomMajuscule()) throw EReadError("Erreur de lecture du flux");
  Objet.Deserialiser(F, nullptr);
}

// The table of that name, or of that class ("TNetDevoir").
TNetXi* TableCarnelis(TNetBase& Base, const std::string& Nom) {
  if (TNetXi* T = TableNetXiDeNom(static_cast<IPortBase*>(&Base), Nom)) return T;
  for (Integer i = 0; i < Base.NombreTables(); ++i)
    if (auto* T = dynamic_cast<TNetXi*>(Base.Table(i)); T && T->ClassType()->Nom() == Nom) return T;
  return nullptr;
}

}  // namespace parametres_carnelis_detail
}  // namespace

void DefinirSuppressionArticleCarnelis(TSuppressionArticleCarnelis Hook) {
  parametres_carnelis_detail::Suppression() = std::move(Hook);
}

TParametresCarnelis::TParametresCarnelis(TNetBase* Base)
    : TParametresBase(std::string(CodeCarnelis), Base),
      FCompteurs(Creer<TCompteurIdentBaseDOrigine>(false, nullptr, false)),
      FArticles(TArticlesSupprimes::Creer(Base ? static_cast<IPortBase*>(Base) : nullptr)) {}

TParametresCarnelis::~TParametresCarnelis() {
  FreeAndNil(FCompteurs);
  FreeAndNil(FArticles);
}

void TParametresCarnelis::ValeursParDefaut() {
  FCompteurs->Vider();
  FArticles->Vider();
}

void TParametresCarnelis::Ecrire(IFormatter& F) {
  EcrireNom(F);
  EcrireCanari(F);
  parametres_carnelis_detail::EcrireEncadre(F, *FCompteurs);
  parametres_carnelis_detail::EcrireEncadre(F, *FArticles);
  F.EcrireBoolean(FIndicateur);
  F.EcrireDateTime(FDateExport);
  EcrireCanari(F);
}

void TParametresCarnelis::Lire(IFormatter& F) {
  LireNom(F);
  if (VersionBaseInferieure({11, 0, 0, 0})) {
    auto* Ancienne = dynamic_cast<IBaseCarnelisAncienne*>(Base());
    if (!Ancienne) return;
    const auto Idents = Ancienne->LireDerniersIdentsAnciens(F);
    for (std::string_view Table : TablesCarnelis) {
      const auto Trouve = Idents.find(std::string(Table));
      FCompteurs->Definir(std::string(Table), Trouve == Idents.end() ? 0 : Trouve->second);
    }
    return;
  }
  LireCanari(F);
  parametres_carnelis_detail::LireEncadre(F, *FCompteurs);
  parametres_carnelis_detail::LireEncadre(F, *FArticles);
  FIndicateur = LireBooleenParametres(F);
  FDateExport = LireDateParametres(F);
  LireCanari(F);
}

void TParametresCarnelis::MemoriserSuppression(const std::string& NomTable, Cardinal Numero) {
  TNetXi* Table = Base() ? parametres_carnelis_detail::TableCarnelis(*Base(), NomTable) : nullptr;
  if (!Table) return;
  Possede<TArticleNetXiSerialise> Image(TArticleNetXiSerialise::Creer(*Table, Numero));
  // An article made in the teacher's base is not replayed.
  if (Image->GetIdent() > FCompteurs->Valeur(NomTable)) return;
  FArticles->Ajouter(NomTable, Image.release());
}

void TParametresCarnelis::RejouerSuppressions(TNetBase& Cible) {
  for (std::string_view NomVue : TablesCarnelis) {
    const std::string Nom(NomVue);
    const TArticlesSupprimes::TListe* Liste = FArticles->Liste(Nom);
    if (!Liste || Liste->empty()) continue;
    TNetXi* Table = parametres_carnelis_detail::TableCarnelis(Cible, Nom);
    if (!Table) continue;
    for (const auto& Image : *Liste) {
      Cardinal Numero = 0;
      if (!Table->NumeroDIdent(Image->GetIdent(), Numero)) continue;
      if (!parametres_carnelis_detail::Suppression())
        throw Exception("Suppression impossible : le service de la table " + Nom + " n'est pas disponible");
      parametres_carnelis_detail::Suppression()(Cible, Nom, Numero);
    }
  }
}

void TParametresCarnelis::TraiterEvenementTable(TNetBase& Source, const std::vector<std::string>& Chemin) {
  // "NETXI", the table's name, then the kind and the article.
  if (Chemin.size() < 3 || Chemin[0] != "NETXI") return;
  Cardinal Article = 0;
  const std::vector<std::string> Suite(Chemin.begin() + 2, Chemin.end());
  if (TPublisherStd::LireCheminTable(Suite, Article) != GN_AvantSuppression) return;
  TNetXi* Table = parametres_carnelis_detail::TableCarnelis(Source, Chemin[1]);
  Cardinal Ident = 0;
  if (!Table || !Table->IdentDeNumero(Article, Ident)) return;
  Possede<TArticleNetXiSerialise> Ancienne(FArticles->Extraire(Chemin[1], Ident));
}

void Abonner(TSuiviSuppressionsCarnelis& Suivi, TNetBase& Base) {
  Suivi.Base = &Base;
  if (auto* Transactions = dynamic_cast<TTransactionsBase*>(&Base)) {
    std::vector<std::string> Chemin;
    Transactions->GetPublieur().CheminTable(nullptr, 0, Chemin);
  }
}

void Desabonner(TSuiviSuppressionsCarnelis& Suivi, TNetBase&) { Suivi.Base = nullptr; }

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsParametresCarnelis() {
  EnregistrerCrochet("SuppressionArticleCarnelis", "services", [] { return static_cast<bool>(parametres_carnelis_detail::Suppression()); });
}

}  // namespace grd
