#include "tables/structure/Groupe.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace groupe_detail {

TPortsGroupes& Ports() {
  static TPortsGroupes P;
  return P;
}

Cardinal ChercherNomDans(grd::Xi<TypeGroupe> X, std::string_view Nom) {
  if (!X) return 0;
  TypeGroupe Cle;
  Cle.Nom.SetValeur(Nom);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeGroupe G;
  if (XiIterateurSuivant(It, &G) && !TUtilitaireChaine::ChainesDifferentes(G.Nom.GetValeur(), Nom)) return It.Article;
  return 0;
}

TNetGroupe* TableGroupes() { return dynamic_cast<TNetGroupe*>(TableNetXiDeNom(BaseDIndexCourant(), "GROUPE")); }

// The walk of key Cle from position Debut: the next article is noted before
// each callback, which may move the current one within the key. Garder
// tells whether the walk goes on with an article (False ends it); Appeler
// whether the callback is called for it.
template <class FGarder, class FAppeler>
bool ParcourirDepuis(Integer Cle, Cardinal Debut, FGarder Garder, FAppeler Appeler,
                     const std::function<bool()>& Rappel) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return false;
  TNetGroupe::TCurseurGarde Garde;
  Cardinal Present = XiNumeroALaPosition(X, Debut, Cle);
  bool Resultat = false;
  while (!Resultat && Present && XiAllerANumero(X, Present) && Garder(*X)) {
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, Cle) + 1, Cle);
    if (Appeler(*X)) Resultat = Rappel();
    Present = Suivant;
  }
  return Resultat;
}

Integer CompterDepuisCle(Byte Visible, Byte Extrait) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return 0;
  TNetGroupe::TCurseurGarde Garde;
  *X = TypeGroupe{};
  X->Visible = Visible;
  X->Extrait = Extrait;
  const Cardinal Position = XiChercher(X, 3);
  if (StatutXi == 0) return static_cast<Integer>(XiNombreArticles(X)) - 1;
  return static_cast<Integer>(Position) - 2;
}

TDateTime DebutAnnee() { return TTempsGRD::PremiereDate(IndexBaseCourante()); }

void ElevesDuGroupe(Cardinal Groupe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Eleves) {
  Eleves.clear();
  if (const auto& F = Ports().ElevesDuGroupe) F(Groupe, Debut, Fin, Eleves);
}

void ClassesDEleve(Cardinal Eleve, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Classes) {
  Classes.clear();
  if (const auto& F = Ports().ClassesDEleve) F(Eleve, Debut, Fin, Classes);
}

}  // namespace groupe_detail
}  // namespace

void DefinirPortsGroupes(TPortsGroupes Ports) { groupe_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsGroupe() {
  EnregistrerCrochet("PortsGroupes", "tables/people", [] { const auto& P = groupe_detail::Ports(); return UnDefini(P.GroupeAServices, P.ElevesDuGroupe, P.ClassesDEleve, P.ElevesDeClasse, P.GroupesDEleve, P.ProfesseursDuGroupe); });
}

// ---- Table

const TDeclarationTable& TNetGroupe::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeGroupe;
    TDeclarationTable D("GROUPE", ".GRO", sizeof(T));
    D.Nommee(GRD_CHAMP(T, Nom));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Taille(TailleGroupeStockee);
    D.Avant(11, 0, 0, &TNetGroupeAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Sauter(2)
        .Taille(24);
    D.Avant(11, 0, 0, &TNetGroupeCarnelisAvant11_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Extrait))
        .Champ(GRD_CHAMP(T, Visible))
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Taille(24);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Visible), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetGroupe::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetGroupe::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto* G = static_cast<TypeGroupe*>(Memoire);
  G->Visible = 1;
  if (GenreModif == GM_Creation) G->Extrait = 1;
  return Resultat;
}

void TNetGroupe::CreerArticlesParDefaut() {
  grd::Xi<TypeGroupe> X = Handle();
  if (!X) return;
  TypeGroupe G;
  TGroupe::Initialiser(G);
  if (XiTrouverNumero(X, 2, &G)) return;
  if (!PasserelleArticles().Creer(*this, &G)) XiAllerANumero(X, 0);
}

bool TNetGroupe::EstArticleParDefaut(const void* Article) {
  return TGroupe::EstParDefaut(*static_cast<const TypeGroupe*>(Article));
}

bool TNetGroupe::EstNumeroParDefaut(Cardinal Numero) {
  TypeGroupe G;
  return XiLireArticle(Handle(), Numero, &G) && TGroupe::EstParDefaut(G);
}

IPtr<IResultat> TNetGroupe::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& A = *static_cast<const TypeGroupe*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = groupe_detail::ChercherNomDans(Handle(), A.Nom.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetGroupe::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                 const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeGroupe*>(Enregistrement);
    grd::Xi<TypeGroupe> X = Handle();
    if (!X) return;
    Cardinal Trouve = groupe_detail::ChercherNomDans(X, Source.Nom.GetValeur());
    if (!Trouve) {
      TIterateurXi It;
      XiIterateurDepuis(It, X, 1, &Source);
      TypeGroupe G;
      if (XiIterateurSuivant(It, &G) && G.Ident == Source.Ident) Trouve = It.Article;
    }
    if (!Trouve) return;
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

// ---- TGroupe

void TGroupe::Initialiser(TypeGroupe& Article) {
  Article = TypeGroupe{};
  Article.Extrait = 1;
  Article.Visible = 1;
  Article.GenreNotation = NotationParDefautBase();
}

Cardinal TGroupe::ChercherParNom(std::string_view Nom) {
  return groupe_detail::ChercherNomDans(TNetGroupe::Courant(), Nom);
}
Cardinal TGroupe::ChercherParNomDansBase(Integer Base, std::string_view Nom) {
  return groupe_detail::ChercherNomDans(TNetGroupe::CourantDansBase(Base), Nom);
}

bool TGroupe::EstNumeroParDefaut(Cardinal Numero) {
  TypeGroupe G;
  return Lire(Numero, G) && EstParDefaut(G);
}

std::string TGroupe::Nom(Cardinal Numero) {
  TypeGroupe G;
  Lire(Numero, G);
  return G.Nom.GetValeur();
}

TypeGenreNotation TGroupe::GenreNotation(Cardinal Numero) {
  TypeGroupe G;
  Lire(Numero, G);
  return G.GenreNotation;
}

void TGroupe::ProfesseursDuGroupe(Cardinal Numero, std::vector<Cardinal>& Professeurs) {
  Professeurs.clear();
  if (!Numero) return;
  if (const auto& F = groupe_detail::Ports().ProfesseursDuGroupe) F(Numero, Professeurs);
}

// ---- Unit routines

void SauverPointeurGroupe() { TNetGroupe::SauverPointeur(); }
void RestaurerPointeurGroupe() { TNetGroupe::RestaurerPointeur(); }

bool TrouverGroupeDIdent(Cardinal Ident) { return TNetGroupe::ChercherParIdent(Ident); }

Cardinal NumeroGroupeDIdent(Cardinal Ident) {
  return TrouverGroupeDIdent(Ident) ? XiNumeroCourant(TNetGroupe::Courant()) : 0;
}

Cardinal IdentGroupe(Cardinal Numero) {
  TypeGroupe G;
  return TGroupe::Lire(Numero, G) ? G.Ident : 0;
}

bool TrouverGroupeDeNom(const TypeChaineCourte<16>& Nom) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return false;
  X->Nom = Nom;
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal IdentGroupeDeNom(const TypeChaineCourte<16>& Nom) {
  TNetGroupe::TCurseurGarde Garde;
  return TrouverGroupeDeNom(Nom) ? TNetGroupe::Courant()->Ident : 0;
}

bool GroupeExiste(Cardinal Numero) { return TGroupe::Existe(Numero); }

void NomGroupeCourant(std::string& Texte) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  Texte = X ? X->Nom.GetValeur() : std::string();
}

void NomGroupe(Cardinal Numero, std::string& Texte) { Texte = TGroupe::Nom(Numero); }

void NomGroupeAPosition(Cardinal Position, std::string& Texte) {
  TypeGroupe G;
  XiLireALaPosition(TNetGroupe::Courant(), 2, Position, &G);
  Texte = G.Nom.GetValeur();
}

bool ParcourirGroupes(const std::function<bool()>& Rappel) { return TNetGroupe::Parcourir(Rappel); }

bool ParcourirGroupesExtraits(const std::function<bool()>& Rappel) {
  return groupe_detail::ParcourirDepuis(
      3, 2, [](const TypeGroupe& G) { return G.Extrait && G.Visible; }, [](const TypeGroupe&) { return true; },
      Rappel);
}

bool ParcourirGroupesVisibles(const std::function<bool()>& Rappel) {
  return groupe_detail::ParcourirDepuis(
      2, 2, [](const TypeGroupe&) { return true; }, [](const TypeGroupe& G) { return G.Visible != 0; }, Rappel);
}

Integer NombreGroupesExtraits() { return groupe_detail::CompterDepuisCle(1, 0); }
Integer NombreGroupesVisibles() { return groupe_detail::CompterDepuisCle(0, 1); }

Integer NombreTotalGroupesExtraits() {
  Integer n = 0;
  TNetGroupe::Parcourir([&] { return n += TNetGroupe::Courant()->Extrait ? 1 : 0, false; });
  return n;
}

bool PositionnerSurGroupeExtrait(const TypeChaineCourte<16>& Nom) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return false;
  *X = TypeGroupe{};
  X->Visible = 1;
  X->Extrait = 1;
  X->Nom = Nom;
  XiChercher(X, 3);
  if (StatutXi == 0)
    XiDernier(X, 3);
  else if (!X->Extrait)
    XiPrecedent(X, 3);
  return XiNumeroCourant(X) != 0 && X->Ident > 1;
}

bool DefinirExtraitGroupeCourant(bool Valeur) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Extrait = Valeur ? 1 : 0;
  return XiModifier(X);
}

bool DefinirVisibleGroupeCourant(bool Valeur) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Visible = Valeur ? 1 : 0;
  return XiModifier(X);
}

bool DefinirExtraitGroupe(Cardinal Numero, bool Valeur) {
  TNetGroupe::TCurseurGarde Garde;
  return XiAllerANumero(TNetGroupe::Courant(), Numero) && DefinirExtraitGroupeCourant(Valeur);
}

void DefinirExtraitGroupes(const std::vector<Cardinal>& Liste, bool Valeur) {
  for (Cardinal n : Liste) DefinirExtraitGroupe(n, Valeur);
}

void ExtraireGroupesVisibles(bool Valeur) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return;
  TNetGroupe::TCurseurGarde Garde;
  *X = TypeGroupe{};
  X->Visible = 1;
  X->Extrait = Valeur ? 0 : 1;
  XiChercher(X, 3);
  if (StatutXi != 0 && X->Nom.Longueur == 0) XiSuivant(X, 3);
  const Byte Cible = Valeur ? 1 : 0;
  while (XiNumeroCourant(X) && StatutXi != 0 && X->Visible && X->Extrait != Cible) {
    const Cardinal Present = XiNumeroCourant(X);
    const Cardinal Suivant = XiNumeroALaPosition(X, XiPositionDeNumero(X, Present, 3) + 1, 3);
    DefinirExtraitGroupeCourant(Valeur);
    if (!Suivant || !XiAllerANumero(X, Suivant)) break;
  }
}

void ExtraireTousLesGroupes() { ExtraireGroupesVisibles(true); }

void ExtraireGroupes(const std::vector<Cardinal>& Liste) {
  ExtraireGroupesVisibles(false);
  DefinirExtraitGroupes(Liste, true);
}

void RetirerGroupesExtraction(const std::vector<Cardinal>& Liste) { DefinirExtraitGroupes(Liste, false); }

void ExtraireGroupesInutilises() {
  const TDateTime Debut = groupe_detail::DebutAnnee();
  TNetGroupe::Parcourir([&] {
    const bool Inutilise = !GroupeCourantAServices() && GroupeCourantSansEleve(Debut, Debut + 364);
    DefinirExtraitGroupeCourant(Inutilise);
    return false;
  });
}

void MasquerTousLesGroupes() {
  TNetGroupe::Parcourir([] {
    if (TNetGroupe::Courant()->Nom.Longueur != 0) DefinirVisibleGroupeCourant(false);
    return false;
  });
}

void AfficherEtExtraireGroupeCourant() {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return;
  if (!X->Visible) DefinirVisibleGroupeCourant(true);
  DefinirExtraitGroupeCourant(true);
}

bool GroupeCourantAServices() {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  const auto& F = groupe_detail::Ports().GroupeAServices;
  return n && F && F(n);
}

bool GroupeAServices(Cardinal Numero) {
  TNetGroupe::TCurseurGarde Garde;
  return XiAllerANumero(TNetGroupe::Courant(), Numero) && GroupeCourantAServices();
}

bool GroupeCourantSansEleve(TDateTime DateDebut, TDateTime DateFin) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return true;
  std::vector<Cardinal> Eleves;
  groupe_detail::ElevesDuGroupe(XiNumeroCourant(X), DateDebut, DateFin, Eleves);
  return Eleves.empty();
}

void ElevesDuGroupeEntre(Cardinal Groupe, std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin) {
  std::vector<Cardinal> Eleves;
  groupe_detail::ElevesDuGroupe(Groupe, DateDebut, DateFin, Eleves);
  Liste.insert(Liste.end(), Eleves.begin(), Eleves.end());
}

void GroupesClasseCourante(std::vector<Cardinal>& Liste, TDateTime DateDebut, TDateTime DateFin) {
  Liste.clear();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  const auto& P = groupe_detail::Ports();
  if (!C || !XiNumeroCourant(C) || !P.ElevesDeClasse || !P.GroupesDEleve) return;
  std::vector<Cardinal> Eleves, Groupes;
  P.ElevesDeClasse(XiNumeroCourant(C), DateDebut, DateFin, Eleves);
  std::set<Cardinal> Ensemble;
  for (Cardinal e : Eleves) {
    Groupes.clear();
    P.GroupesDEleve(e, DateDebut, DateFin, Groupes);
    Ensemble.insert(Groupes.begin(), Groupes.end());
  }
  Liste.assign(Ensemble.begin(), Ensemble.end());
}

bool ParcourirGroupesClasseCourante(const std::function<bool()>& Rappel, TDateTime DateDebut, TDateTime DateFin) {
  std::vector<Cardinal> Liste;
  GroupesClasseCourante(Liste, DateDebut, DateFin);
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X) return false;
  TNetGroupe::TCurseurGarde Garde;
  bool Resultat = false;
  for (Cardinal g : Liste) {
    if (!XiAllerANumero(X, g)) continue;
    if ((Resultat = Rappel())) break;
  }
  return Resultat;
}

Cardinal NiveauGroupeCourant(TDateTime DateDebut, TDateTime DateFin) {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return 0;
  std::vector<Cardinal> Eleves, Classes;
  groupe_detail::ElevesDuGroupe(XiNumeroCourant(X), DateDebut, DateFin, Eleves);
  Cardinal Niveau = 0;
  for (Cardinal e : Eleves) {
    groupe_detail::ClassesDEleve(e, DateDebut, DateFin, Classes);
    for (Cardinal c : Classes) {
      TypeClasse C;
      if (!TClasseScolaire::Lire(c, C)) continue;
      if (Niveau && C.NumeroNiveau != Niveau) return 0;
      Niveau = C.NumeroNiveau;
    }
  }
  return Niveau;
}

bool GroupesAvecClasseDe3EME(const std::vector<Cardinal>& Liste) {
  const TypeDatePeriode& Filtre = SelectionPeriode().FiltreDatePeriode;
  std::vector<Cardinal> Eleves, Classes;
  for (Cardinal g : Liste) {
    groupe_detail::ElevesDuGroupe(g, Filtre.DateDebut, Filtre.DateFin, Eleves);
    for (Cardinal e : Eleves) {
      groupe_detail::ClassesDEleve(e, Filtre.DateDebut, Filtre.DateFin, Classes);
      for (Cardinal c : Classes) {
        TypeClasse C;
        if (TClasseScolaire::Lire(c, C) && C.NumeroNiveau && EstNiveau3EME(C.NumeroNiveau)) return true;
      }
    }
  }
  return false;
}

std::set<TypeGenreNotation> GenresNotationGroupeCourant(TDateTime DateDebut, TDateTime DateFin) {
  std::set<TypeGenreNotation> Genres;
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  if (!X || !XiNumeroCourant(X)) return Genres;
  std::vector<Cardinal> Eleves, Classes;
  groupe_detail::ElevesDuGroupe(XiNumeroCourant(X), DateDebut, DateFin, Eleves);
  for (Cardinal e : Eleves) {
    groupe_detail::ClassesDEleve(e, DateDebut, DateFin, Classes);
    for (Cardinal c : Classes) {
      TypeClasse C;
      if (TClasseScolaire::Lire(c, C)) Genres.insert(C.GenreNotation);
    }
  }
  return Genres;
}

TypeGenreNotation GenreNotationGroupeCourant(TDateTime DateDebut, TDateTime DateFin) {
  const std::set<TypeGenreNotation> Genres = GenresNotationGroupeCourant(DateDebut, DateFin);
  if (Genres.empty()) return Aucun;
  return Genres.size() == 1 ? *Genres.begin() : Multiple;
}

TypeGenreNotation GenreNotationGroupe(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin) {
  TNetGroupe::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetGroupe::Courant(), Numero)) return Aucun;
  return GenreNotationGroupeCourant(DateDebut, DateFin);
}

void DefinirGenreNotationGroupeCourant() {
  grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
  TNetGroupe* T = groupe_detail::TableGroupes();
  if (!X || !T || !XiNumeroCourant(X)) return;
  const TDateTime Debut = groupe_detail::DebutAnnee();
  TypeGroupe G = *X;
  G.GenreNotation = GenreNotationGroupeCourant(Debut, Debut + 364);
  PasserelleArticles().Modifier(*T, XiNumeroCourant(X), &G);
}

void DefinirGenresNotationGroupes() {
  TNetGroupe* T = groupe_detail::TableGroupes();
  if (!T) return;
  const TDateTime Debut = groupe_detail::DebutAnnee();
  ParcourirGroupes([&] {
    grd::Xi<TypeGroupe> X = TNetGroupe::Courant();
    if (X->Nom.Longueur == 0 || X->GenreNotation != Aucun) return false;
    std::vector<Cardinal> Eleves, Classes;
    groupe_detail::ElevesDuGroupe(XiNumeroCourant(X), Debut, Debut + 364, Eleves);
    std::set<Cardinal> Ensemble;
    for (Cardinal e : Eleves) {
      groupe_detail::ClassesDEleve(e, Debut, Debut + 364, Classes);
      Ensemble.insert(Classes.begin(), Classes.end());
    }
    if (Ensemble.empty()) return false;
    TypeGenreNotation Genre = Aucun;
    for (Cardinal c : Ensemble) {
      TypeClasse C;
      if (!TClasseScolaire::Lire(c, C)) continue;
      if (Genre == Aucun) {
        Genre = C.GenreNotation;
      } else if (C.GenreNotation != Genre) {
        Genre = Multiple;
        break;
      }
    }
    TypeGroupe G = *X;
    G.GenreNotation = Genre;
    PasserelleArticles().Modifier(*T, XiNumeroCourant(X), &G);
    return false;
  });
}

bool SupprimerGroupesAvecConfirmation(std::vector<Cardinal>& Liste) {
  if (Liste.empty()) return false;
  std::vector<Cardinal> Utilises, Autres;
  for (Cardinal n : Liste) (GroupeAServices(n) ? Utilises : Autres).push_back(n);
  if (Autres.empty()) {
    DialogueMessage(TGenreDialogue::Information, TraduireCle(Utilises.size() == 1 ? "GrdGroupePasSupprimerCarUtilise"
                                                                                  : "GrdGroupePasSupprimerCarUtilises"));
    return false;
  }
  std::string Question;
  if (!Utilises.empty()) {
    Question = std::to_string(Utilises.size()) + " " + TraduireCle("GrdGroupe");
    Question += Utilises.size() == 1 ? " " + TraduireCle("GrdGroupeNeSeraPasSupprime")
                                     : TraduireCle("GrdGroupeNeSerontPasSupprimes");
    Question += "\r\n" + TraduireCle("GrdGroupeSupprimerResteSelection");
  } else {
    Question = TraduireCle("GrdGroupeConfirmerSuppressionSelection");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  if (TNetGroupe* T = groupe_detail::TableGroupes())
    for (Cardinal n : Autres) PasserelleArticles().Supprimer(*T, n);
  Liste = Utilises;
  return true;
}

}  // namespace grd
