#include "tables/structure/Niveau.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/structure/Classe.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace niveau_detail {

TReferenceNiveauEvaluation& ReferenceEvaluation() {
  static TReferenceNiveauEvaluation R;
  return R;
}

Cardinal ChercherLibelleDans(grd::Xi<TypeNiveau> X, std::string_view Libelle) {
  if (!X) return 0;
  TypeNiveau Cle;
  Cle.Libelle.SetValeur(Libelle);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeNiveau Trouve;
  if (XiIterateurSuivant(It, &Trouve) &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Libelle.GetValeur(), Libelle))
    return It.Article;
  return 0;
}

}  // namespace niveau_detail
}  // namespace

void DefinirReferenceNiveauEvaluation(TReferenceNiveauEvaluation Reference) {
  niveau_detail::ReferenceEvaluation() = std::move(Reference);
}

void EnregistrerCrochetsNiveau() {
  EnregistrerCrochet("ReferenceNiveauEvaluation", "tables/assessment", [] { return static_cast<bool>(niveau_detail::ReferenceEvaluation()); });
}

const TDeclarationTable& TNetNiveau::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeNiveau;
    TDeclarationTable D("Niveau", ".NIV", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Modifiable))
        .Champ(GRD_CHAMP(T, TexteInformatif))
        .Champ(GRD_CHAMP(T, PublierTexteInformatif))
        .Taille(TailleNiveauStockee);
    D.Avant(11, 0, 0, &TNetNiveauAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Modifiable))
        .Ansi(GRD_CHAMP(T, TexteInformatif))
        .Champ(GRD_CHAMP(T, PublierTexteInformatif))
        .Sauter(3)
        .Taille(276);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetNiveau::CreerArticlesParDefaut() {
  grd::Xi<TypeNiveau> X = Handle();
  if (!X) return;
  for (const char* Code : CodesNiveauxPredefinis) {
    if (niveau_detail::ChercherLibelleDans(X, Code)) continue;
    TypeNiveau N;
    N.Libelle.SetValeur(Code);
    N.Modifiable = 0;
    PasserelleArticles().Creer(*this, &N);
  }
}

bool TNetNiveau::EstArticleParDefaut(const void* Article) {
  return static_cast<const TypeNiveau*>(Article)->Modifiable == 0;
}

bool TNetNiveau::EstNumeroParDefaut(Cardinal Numero) {
  TypeNiveau N;
  return XiLireArticle(Handle(), Numero, &N) && EstArticleParDefaut(&N);
}

IPtr<IResultat> TNetNiveau::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeNiveau*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = niveau_detail::ChercherLibelleDans(Handle(), Autre.Libelle.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetNiveau::ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) {
  ComparerLibelles(*static_cast<const TypeNiveau*>(static_cast<const TArticleDansBase*>(Paire1)->Article),
                   *static_cast<const TypeNiveau*>(static_cast<const TArticleDansBase*>(Paire2)->Article), Erreur);
}

bool TNetNiveau::ComparerLibelles(const TypeNiveau& A, const TypeNiveau& B, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  if (!TUtilitaireChaine::ChainesDifferentes(A.Libelle.GetValeur(), B.Libelle.GetValeur())) return true;
  Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Les Niveaux sont différents (" + A.Libelle.GetValeur() + " <> " +
                                                 B.Libelle.GetValeur() + ")"));
  return false;
}

void TNetNiveau::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                 const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeNiveau*>(Enregistrement);
    Cardinal Trouve = niveau_detail::ChercherLibelleDans(Handle(), Source.Libelle.GetValeur());
    if (!Trouve) {
      TypeNiveau N;
      TNiveau::Initialiser(N);
      N.Libelle = Source.Libelle;
      N.Modifiable = Source.Modifiable;
      if (!PasserelleArticles().Creer(*this, &N)) {
        Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Echec de création du niveau " + N.Libelle.GetValeur()));
        return;
      }
      Trouve = XiNumeroCourant(Handle());
    }
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

// ---- TNiveau

void TNiveau::Vider(TypeNiveau& Article) {
  Article = TypeNiveau{};
  Article.Modifiable = 1;
}

Cardinal TNiveau::ChercherLibelle(std::string_view Libelle) {
  return niveau_detail::ChercherLibelleDans(TNetNiveau::Courant(), Libelle);
}

Cardinal TNiveau::ChercherLibelleDansBase(Integer Base, std::string_view Libelle) {
  return niveau_detail::ChercherLibelleDans(TNetNiveau::CourantDansBase(Base), Libelle);
}

Cardinal TNiveau::NiveauPredefini(Integer n) {
  if (n < 1 || n > 7) return 0;
  return ChercherLibelle(CodesNiveauxPredefinis[n]);
}

bool TNiveau::EstNiveauPredefini(Cardinal Numero, Integer n) {
  if (n < 0 || n > 7) return false;
  TypeNiveau N;
  return Lire(Numero, N) && N.Libelle == std::string_view(CodesNiveauxPredefinis[n]);
}

Integer TNiveau::RangPredefini(Cardinal Numero) {
  for (Integer n = 1; n <= 7; ++n)
    if (EstNiveauPredefini(Numero, n)) return n;
  return 0;
}

bool TNiveau::EstNiveauCollege(Cardinal Numero) {
  const Integer r = RangPredefini(Numero);
  return r >= 1 && r <= 4;
}

void TNiveau::Libelle(Cardinal Numero, bool AvecRang, std::string& Texte) {
  TypeNiveau N;
  Lire(Numero, N);
  Texte = N.Libelle.GetValeur();
  if (AvecRang) Texte += "(" + std::to_string(RangPredefini(Numero)) + ")";
}

bool TNiveau::TrouverNiveau6EME() { return TrouverNiveauDeLibelle("6EME"); }
bool TNiveau::TrouverNiveau4EME() { return TrouverNiveauDeLibelle("4EME"); }
bool TNiveau::TrouverNiveau3EME() { return TrouverNiveauDeLibelle("3EME"); }
bool TNiveau::TrouverNiveau2NDE() { return TrouverNiveauDeLibelle("2NDE"); }
bool TNiveau::TrouverNiveauTERMINALE() { return TrouverNiveauDeLibelle("TERMINALE"); }

// ---- Unit routines

void SauverPointeurNiveau() { TNetNiveau::SauverPointeur(); }
void RestaurerPointeurNiveau() { TNetNiveau::RestaurerPointeur(); }

void LibelleNiveauCourant(bool AvecRang, std::string& Texte) {
  grd::Xi<TypeNiveau> X = TNetNiveau::Courant();
  Texte = X ? X->Libelle.GetValeur() : std::string();
  if (!AvecRang) return;
  for (Integer n = 1; n <= 7; ++n)
    if (Texte == CodesNiveauxPredefinis[n]) {
      Texte += " (" + std::to_string(n) + ")";
      return;
    }
}

void LibelleNiveau(Cardinal Numero, bool AvecRang, std::string& Texte) {
  TNetNiveau::TCurseurGarde Garde;
  Texte.clear();
  if (!XiAllerANumero(TNetNiveau::Courant(), Numero)) return;
  LibelleNiveauCourant(AvecRang, Texte);
}

void LibelleNiveauALaPosition(Cardinal Position, std::string& Texte) {
  TNetNiveau::TCurseurGarde Garde;
  Texte.clear();
  if (XiAllerAPosition(TNetNiveau::Courant(), 2, Position)) LibelleNiveauCourant(false, Texte);
}

void LibelleNiveauClasseCourante(bool AvecRang, std::string& Texte) {
  Texte.clear();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || C->NumeroNiveau == 0) return;
  LibelleNiveau(C->NumeroNiveau, AvecRang, Texte);
}

void LibelleNiveauDeClasse(Cardinal Classe, bool AvecRang, std::string& Texte) {
  TNetClasse::TCurseurGarde Garde;
  Texte.clear();
  if (XiAllerANumero(TNetClasse::Courant(), Classe)) LibelleNiveauClasseCourante(AvecRang, Texte);
}

void LibelleNiveauDeCode(const std::string& Code, std::string& Texte) {
  static const std::pair<const char*, const char*> Cles[] = {
      {"6", "GrdNiveau6EME"}, {"5", "GrdNiveau5EME"}, {"4", "GrdNiveau4EME"},          {"3", "GrdNiveau3EME"},
      {"2", "GrdNiveau2NDE"}, {"1", "GrdNiveau1ERE"}, {"T", "GrdNiveauTERMINALE"}};
  for (const auto& [c, Cle] : Cles)
    if (Code == c) {
      Texte = TraduireCle(Cle);
      return;
    }
  Texte = Code;
}

void NomsClassesDuNiveau(Cardinal Numero, std::string& Texte) {
  Texte.clear();
  TNetClasse::Parcourir([&] {
    grd::Xi<TypeClasse> C = TNetClasse::Courant();
    if (C->NumeroNiveau == Numero) {
      if (!Texte.empty()) Texte += ", ";
      Texte += C->Nom.GetValeur();
    }
    return false;
  });
}

bool TrouverNiveauDeLibelle(std::string_view Libelle) {
  grd::Xi<TypeNiveau> X = TNetNiveau::Courant();
  if (!X) return false;
  X->Libelle.SetValeur(Libelle);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool EstNiveau3EME(Cardinal Numero) {
  TNetNiveau::TCurseurGarde Garde;
  return Numero != 0 && TrouverNiveauDeLibelle("3EME") && XiNumeroCourant(TNetNiveau::Courant()) == Numero;
}

Cardinal NiveauBrevet(Integer Indice) {
  if (Indice != 0 && Indice != 1) return 0;
  TNetNiveau::TCurseurGarde Garde;
  return TrouverNiveauDeLibelle(Indice == 0 ? "4EME" : "3EME") ? XiNumeroCourant(TNetNiveau::Courant()) : 0;
}

Cardinal IdentNiveauDeLibelle(std::string_view Libelle) {
  TNetNiveau::TCurseurGarde Garde;
  return TrouverNiveauDeLibelle(Libelle) ? TNetNiveau::Courant()->Ident : 0;
}

bool NiveauModifiable(Cardinal Numero) {
  TypeNiveau N;
  return TNetNiveau::Lire(Numero, N) && N.Modifiable != 0;
}

bool NiveauCourantUtilise() {
  grd::Xi<TypeNiveau> X = TNetNiveau::Courant();
  if (!X) return false;
  const Cardinal Numero = XiNumeroCourant(X);
  if (!Numero) return false;
  if (TNetClasse::Courant()) {
    bool Utilise = false;
    TNetClasse::Parcourir([&] { return Utilise = TNetClasse::Courant()->NumeroNiveau == Numero; });
    if (Utilise) return true;
  }
  const auto& R = niveau_detail::ReferenceEvaluation();
  return R && R(Numero);
}

bool NiveauCourantNonSupprimable() {
  grd::Xi<TypeNiveau> X = TNetNiveau::Courant();
  return !X || X->Modifiable == 0 || NiveauCourantUtilise();
}

bool NiveauNonSupprimable(Cardinal Numero) {
  TNetNiveau::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetNiveau::Courant(), Numero)) return true;
  return NiveauCourantNonSupprimable();
}

Integer NombreNiveauxUtilises() {
  Integer n = 0;
  TNetNiveau::Parcourir([&] {
    if (NiveauCourantUtilise()) ++n;
    return false;
  });
  return n;
}

void SupprimerNiveauxInutilises() {
  grd::Xi<TypeNiveau> X = TNetNiveau::Courant();
  if (!X) return;
  std::vector<Cardinal> Liste;
  {
    TNetNiveau::TCurseurGarde Garde;
    const Cardinal Nombre = XiNombreArticles(X);
    for (Cardinal Position = 2; Position <= Nombre; ++Position) {
      if (!XiAllerAPosition(X, 1, Position)) break;
      if (!NiveauCourantNonSupprimable()) Liste.push_back(XiNumeroCourant(X));
    }
  }
  // The gateway deletes one article at a time, as the service's deletion of
  // an array does.
  if (TNetNiveau* T = dynamic_cast<TNetNiveau*>(TableNetXiDeNom(BaseDIndexCourant(), "Niveau")))
    for (Cardinal n : Liste) PasserelleArticles().Supprimer(*T, n);
}

bool SupprimerNiveaux(std::vector<Cardinal>& Liste) {
  // Nothing to delete: nothing to tell either.
  if (Liste.empty()) return false;
  std::vector<Cardinal> Gardes, ASupprimer;
  for (Cardinal n : Liste) (NiveauNonSupprimable(n) ? Gardes : ASupprimer).push_back(n);
  if (ASupprimer.empty()) {
    std::string Cle = "GrdNiveauPasSupprimesCarUtilises";
    if (Gardes.size() == 1)
      Cle = NiveauModifiable(Gardes.front()) ? "GrdNiveauPasSupprimeCarUtilise" : "GrdNiveauNiveauNonSupprimable";
    DialogueMessage(TGenreDialogue::Information, TraduireCle(Cle));
    return false;
  }
  std::string Question;
  if (!Gardes.empty()) {
    Question = std::to_string(Gardes.size()) + " " + TraduireCle("GrdNiveau");
    Question += Gardes.size() == 1 ? " " + TraduireCle("GrdNiveauNeSeraPasSupprime")
                                   : TraduireCle("GrdNiveauNeSerontPasSupprimes");
    Question += "\r\n" + TraduireCle("GrdNiveauVoulezVousSupprimerLeReste");
  } else {
    Question = TraduireCle("GrdNiveauVoulezVousSupprimer");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  if (TNetNiveau* T = dynamic_cast<TNetNiveau*>(TableNetXiDeNom(BaseDIndexCourant(), "Niveau")))
    for (Cardinal n : ASupprimer) PasserelleArticles().Supprimer(*T, n);
  Liste = Gardes;
  return true;
}

}  // namespace grd
