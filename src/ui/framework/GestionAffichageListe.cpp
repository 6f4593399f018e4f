#include "ui/framework/GestionAffichageListe.h"

#include <algorithm>
#include <map>

#include "engine/AccesXi.h"
#include "platform/Exceptions.h"
#include "ui/controls/ListeTriable.h"

namespace grd {

namespace {

constexpr std::size_t LongueurMaximaleTri = 255;

// Collation keys compare as plain bytes.
Integer ComparerClesAffichage(const void* A, const void* B, Integer) {
  const int r = static_cast<const std::string*>(A)->compare(*static_cast<const std::string*>(B));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
Integer ComparerClesAffichageInverse(const void* A, const void* B, Integer T) { return -ComparerClesAffichage(A, B, T); }

// The first 255 characters (counted as UTF-16 units) of a UTF-8 text.
std::string_view Tronquer255(std::string_view Texte) {
  std::size_t Unites = 0;
  for (std::size_t i = 0; i < Texte.size();) {
    const auto c = static_cast<unsigned char>(Texte[i]);
    const std::size_t Longueur = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::size_t Poids = Longueur == 4 ? 2 : 1;
    if (Unites + Poids > LongueurMaximaleTri) return Texte.substr(0, i);
    Unites += Poids;
    i += Longueur;
  }
  return Texte;
}

}  // namespace

std::string CleTriAffichage(std::string_view Texte) {
  if (Texte.empty()) return controls::CleTriListe("zzzz");
  return controls::CleTriListe(Tronquer255(Texte));
}

std::string TexteTriNumerique(Integer Valeur) { return std::to_string(99999 - Valeur); }

void CreerListeAffichage(TXiAffichage& Liste) {
  LibererListeAffichage(Liste);
  Liste = CreerTableXi<TypeAffichage>(3);
  for (Integer Cle : {CleAffichageTri, CleAffichageTriInverse}) {
    const TRoutineCle Routine = Cle == CleAffichageTri ? TRoutineCle(ComparerClesAffichage)
                                                       : TRoutineCle(ComparerClesAffichageInverse);
    XiDeclarerCle(Liste, Cle, 3, false);
    XiDeclarerChampCle(Liste, Cle, 1, &Liste->CleTri1, 0, Routine);
    XiDeclarerChampCle(Liste, Cle, 2, &Liste->CleTri2, 0, Routine);
    XiDeclarerChampCle(Liste, Cle, 3, &Liste->CleTri3, 0, Routine);
  }
  XiDeclarerCle(Liste, CleAffichageElement, 1, true);
  XiDeclarerChampCle(Liste, CleAffichageElement, 1, &Liste->Element, 4, ComparerCardinal);
}

void LibererListeAffichage(TXiAffichage& Liste) {
  if (Liste) XiLiberer(Liste);
  Liste = nullptr;
}

// ---- TGestionAffichageListe

TGestionAffichageListe::TGestionAffichageListe(std::vector<std::string> LesColonnes) : Colonnes(std::move(LesColonnes)) {
  if (Colonnes.empty()) throw ERangeError("Gestionnaire d'affichage sans colonne");
  ColonneTri1 = Colonnes[0];
  if (Colonnes.size() > 1) ColonneTri2 = Colonnes[1];
}

TGestionAffichageListe::~TGestionAffichageListe() = default;

Integer TGestionAffichageListe::HauteurElement(Cardinal) { return 1; }
void TGestionAffichageListe::InfoBulleColonne(std::string_view, std::string& Texte) { Texte.clear(); }
void TGestionAffichageListe::InfoBulleTitreColonne(std::string_view, Integer& Valeur, std::string& Texte) {
  Valeur = 0;
  Texte.clear();
}
void TGestionAffichageListe::TitreColonne(std::string_view, std::string& Titre) { Titre.clear(); }
bool TGestionAffichageListe::EstCelluleModifiable(std::string_view, Integer) { return false; }
bool TGestionAffichageListe::EstCelluleModifiableMotif(std::string_view, Integer, std::string& Motif) {
  Motif.clear();
  return false;
}
Integer TGestionAffichageListe::HauteurLigne(Integer) { return 1; }
Integer TGestionAffichageListe::HauteurLigneSiExiste(Integer) { return 0; }
Integer TGestionAffichageListe::LigneElement(Cardinal) { return 0; }
void TGestionAffichageListe::RafraichirHauteurs() {}
void TGestionAffichageListe::Reconstruire() {}

void TGestionAffichageListe::Initialiser() {
  CreerListe();
  Remplir();
  CompterLignes();
  CalculerClesTri();
}

void TGestionAffichageListe::DefinirColonnes(std::vector<std::string> Noms) { Colonnes = std::move(Noms); }
void TGestionAffichageListe::DefinirColonnesNonModifiables(std::vector<std::string> Noms) {
  ColonnesNonModifiables = std::move(Noms);
}
void TGestionAffichageListe::DefinirColonnesAffichees(std::vector<std::string> Noms) {
  ColonnesAffichees = std::move(Noms);
}

void TGestionAffichageListe::CleTri(const std::string& Colonne, Cardinal Element, std::string& Cle) {
  std::string Texte;
  TexteColonne(Colonne, Element, Texte, true);
  Cle = CleTriAffichage(Texte);
}

void TGestionAffichageListe::CleTri1(Cardinal Element, std::string& Cle) { CleTri(ColonneTri1, Element, Cle); }
void TGestionAffichageListe::CleTri2(Cardinal Element, std::string& Cle) { CleTri(ColonneTri2, Element, Cle); }

Cardinal TGestionAffichageListe::ElementUnique() const { return Elements.size() == 1 ? Elements[0] : 0; }

void TGestionAffichageListe::ElementsSelectionnes(std::vector<Cardinal>& Liste) const { Liste = Elements; }

void TGestionAffichageListe::RestaurerSelection() {
  if (Elements.size() < 2) return;
  // One entry per element shown (a repeated element is kept once).
  std::map<Integer, Cardinal> ParLigne;
  for (Cardinal E : Elements)
    if (const Integer Ligne = LigneElement(E); Ligne > 0) ParLigne.emplace(Ligne, E);
  Elements.clear();
  for (const auto& [Ligne, E] : ParLigne) Elements.push_back(E);
}

// ---- TGestionAffichageListeDeTable

TGestionAffichageListeDeTable::~TGestionAffichageListeDeTable() { LibererListeAffichage(ListeAffichage); }

void TGestionAffichageListeDeTable::CreerListe() { CreerListeAffichage(ListeAffichage); }
void TGestionAffichageListeDeTable::LibererListe() { LibererListeAffichage(ListeAffichage); }
void TGestionAffichageListeDeTable::CompterLignes() {
  NombreLignes = static_cast<Integer>(XiNombreArticles(ListeAffichage));
}

bool TGestionAffichageListeDeTable::ElementDeLigne(Integer Ligne, Cardinal& Element) const {
  TypeAffichage Rangee;
  if (!LireLigne(Ligne, Rangee)) return false;
  Element = Rangee.Element;
  return true;
}

void TGestionAffichageListeDeTable::TexteCellule(std::string_view NomColonne, Integer Ligne, std::string& Texte,
                                                 bool PourTri) {
  Texte.clear();
  Cardinal Element = 0;
  if (ElementDeLigne(Ligne, Element)) TexteColonne(NomColonne, Element, Texte, PourTri);
}

bool TGestionAffichageListeDeTable::LireLigne(Integer Ligne, TypeAffichage& Rangee) const {
  return ListeAffichage && Ligne > 0 &&
         XiLireALaPosition(ListeAffichage, CleAffichageTri, static_cast<Cardinal>(Ligne), &Rangee) != 0;
}

Integer TGestionAffichageListeDeTable::HauteurLigne(Integer Ligne) {
  TypeAffichage Rangee;
  return LireLigne(Ligne, Rangee) ? Rangee.NombreLignesTexte : 1;
}

Integer TGestionAffichageListeDeTable::HauteurLigneSiExiste(Integer Ligne) {
  TypeAffichage Rangee;
  return LireLigne(Ligne, Rangee) ? Rangee.NombreLignesTexte : 0;
}

Integer TGestionAffichageListeDeTable::LigneElement(Cardinal Element) {
  if (Element == 0 || !ListeAffichage) return 0;
  TypeAffichage Cherche;
  Cherche.Element = Element;
  const Cardinal Numero = XiTrouverNumero(ListeAffichage, CleAffichageElement, &Cherche);
  return Numero == 0 ? 0 : static_cast<Integer>(XiPositionDeNumero(ListeAffichage, Numero, CleAffichageTri));
}

void TGestionAffichageListeDeTable::RafraichirHauteurs() {
  const Cardinal Nombre = XiNombreArticles(ListeAffichage);
  TypeAffichage Rangee;
  for (Cardinal n = 1; n <= Nombre; ++n) {
    if (!XiLireArticle(ListeAffichage, n, &Rangee)) continue;
    Rangee.NombreLignesTexte = HauteurElement(Rangee.Element);
    XiModifierArticle(ListeAffichage, n, &Rangee);
  }
}

void TGestionAffichageListeDeTable::Reconstruire() {
  LibererListe();
  CreerListe();
  for (Cardinal E : Elements) {
    TypeAffichage Rangee;
    Rangee.Element = E;
    XiAjouterArticle(ListeAffichage, &Rangee);
  }
  CompterLignes();
  CalculerClesTri();
}

void TGestionAffichageListeDeTable::CalculerClesTri() {
  const Cardinal Nombre = XiNombreArticles(ListeAffichage);
  TypeAffichage Rangee;
  for (Cardinal n = 1; n <= Nombre; ++n) {
    if (!XiLireArticle(ListeAffichage, n, &Rangee)) continue;
    CleTri1(Rangee.Element, Rangee.CleTri1);
    CleTri2(Rangee.Element, Rangee.CleTri2);
    XiModifierArticle(ListeAffichage, n, &Rangee);
  }
  RestaurerSelection();
}

void TGestionAffichageListeDeTable::TexteColonneTriee(std::string_view NomColonne, Integer Ligne, std::string& Texte) {
  Texte.clear();
  if (std::find(Colonnes.begin(), Colonnes.end(), NomColonne) == Colonnes.end()) return;
  Cardinal Element = 0;
  if (ElementDeLigne(Ligne, Element)) TexteColonne(NomColonne, Element, Texte, false);
}

Integer TGestionAffichageListeDeTable::AccederAuPremier(Integer Ligne) {
  if (!ListeAffichage) return 0;
  XiAllerAPosition(ListeAffichage, CleAffichageTri, Ligne > 0 ? static_cast<Cardinal>(Ligne) : 0);
  return StatutXi;
}

void TGestionAffichageListeDeTable::SauverPointeurs() {
  if (ListeAffichage) XiEmpilerCourant(ListeAffichage);
}

void TGestionAffichageListeDeTable::RestaurerPointeurs() {
  if (ListeAffichage) XiDepilerCourant(ListeAffichage);
}

void TGestionAffichageListeDeTable::ElementsAffiches(std::vector<Cardinal>& Liste) const {
  Liste.clear();
  TypeAffichage Rangee;
  for (Cardinal p = 1; p <= XiNombreArticles(ListeAffichage); ++p)
    if (XiLireALaPosition(ListeAffichage, CleAffichageTri, p, &Rangee)) Liste.push_back(Rangee.Element);
}

// ---- TGestionAffichageListeSecondaire

TGestionAffichageListeSecondaire::TGestionAffichageListeSecondaire(std::vector<std::string> LesColonnes)
    : TGestionAffichageListeDeTable(std::move(LesColonnes)) {
  ColonneTri2.clear();
  ElementsDetail.reserve(100);
}

void TGestionAffichageListeSecondaire::Remplir() {
  for (Cardinal E : ElementsDetail) {
    TypeAffichage Rangee;
    Rangee.Element = E;
    CleTri1(E, Rangee.CleTri1);
    CleTri2(E, Rangee.CleTri2);
    Rangee.NombreLignesTexte = HauteurElement(E);
    XiAjouterArticle(ListeAffichage, &Rangee);
  }
}

}  // namespace grd
