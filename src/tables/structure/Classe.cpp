#include "tables/structure/Classe.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "values/TempsGRD.h"
#include "values/UtilitaireChaine.h"
#include "values/Version.h"

namespace grd {

namespace {
namespace classe_detail {

TPortsClasses& Ports() {
  static TPortsClasses P;
  return P;
}

// The fields common to every form from offset 56 on (the dates onwards):
// 9.0.0 to before 11.0.0, both products.
void SuiteAvant11(TDispositionStockee& D, bool AvecMaquette) {
  using T = TypeClasse;
  D.Champ(GRD_CHAMP(T, DatesConseil[0])).Champ(GRD_CHAMP(T, DatesConseil[1])).Champ(GRD_CHAMP(T, DatesConseil[2]));
  D.Champ(GRD_CHAMP(T, Historique))
      .Sauter(3)
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", {.Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroFiliere), "FILIERE", {.Traduire = true})
      .Sauter(4);
  D.Champ(GRD_CHAMP(T, DatesSaisieOrientations[0])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[1])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[2])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[3])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[4])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[5]));
  D.Champ(GRD_CHAMP(T, PublierSaisieOrientations)).Sauter(5);
  D.Champ(GRD_CHAMP(T, DatesBulletins[0])).Champ(GRD_CHAMP(T, DatesBulletins[1])).Champ(GRD_CHAMP(T, DatesBulletins[2]));
  D.Champ(GRD_CHAMP(T, PublierBulletins)).Sauter(1);
  if (AvecMaquette)
    D.Reference(GRD_CHAMP(T, NumeroMaquetteReleve), "MAQUETTERELEVE", {.Traduire = true, .ObligatoireEcriture = true});
  else
    D.Sauter(4);
  D.Taille(184);
}

// Offsets 0 to 55 of the 184-byte form of this product.
void DebutAvant11(TDispositionStockee& D, bool AvecReleve) {
  using T = TypeClasse;
  D.Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Nom))
      .Champ(GRD_CHAMP(T, GenreNotation))
      .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", {.Traduire = true, .ObligatoireEcriture = true})
      .Reference(GRD_CHAMP(T, NumeroProfPrincipal), "PROFESSEUR", {.Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroProfPrincipal2), "PROFESSEUR", {.Traduire = true})
      .Champ(GRD_CHAMP(T, BulletinPersonnalise));
  if (AvecReleve)
    D.Champ(GRD_CHAMP(T, RelevePersonnalise));
  else
    D.Sauter(1);
  D.Sauter(6);
}

// Offsets 0 to 55 of the teacher-side product's form.
void DebutCarnelis(TDispositionStockee& D, bool AvecReleve) {
  using T = TypeClasse;
  D.Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Extrait))
      .Champ(GRD_CHAMP(T, Visible))
      .Ansi(GRD_CHAMP(T, Nom))
      .Champ(GRD_CHAMP(T, GenreNotation))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", {.Traduire = true, .ObligatoireEcriture = true})
      .Reference(GRD_CHAMP(T, NumeroProfPrincipal), "PROFESSEUR", {.Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroProfPrincipal2), "PROFESSEUR", {.Traduire = true})
      .Champ(GRD_CHAMP(T, BulletinPersonnalise));
  if (AvecReleve)
    D.Champ(GRD_CHAMP(T, RelevePersonnalise));
  else
    D.Sauter(1);
  D.Sauter(2);
}

// A reference required when read in that case, left 0 by the declared
// conversion (which takes it as optional): the referenced table's own error.
void ExigerReference(TNetXi& Table, const char* NomTable, Cardinal Valeur, IPtr<IResultat>& Resultat) {
  if (Valeur != 0) return;
  TNetXi* Cible = TableNetXiDeNom(Table.GetBase(), NomTable);
  if (!Cible) return;
  Cible->NumeroDIdentLu(0, true, 0, false, Resultat, Table);
}

std::string TexteDate(TDateTime Date) {
  std::string T = FormaterDateHeure("dd/mm/yyyy", Date);
  if (PartieHeure(Date) != 0) T += " " + FormaterDateHeure("hh:nn:ss", Date);
  return T;
}
std::string TexteBooleen(Byte b) { return b ? "-1" : "0"; }

Cardinal ChercherNomDans(grd::Xi<TypeClasse> X, std::string_view Nom) {
  if (!X) return 0;
  TypeClasse Cle;
  Cle.Nom.SetValeur(Nom);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeClasse Trouve;
  if (XiIterateurSuivant(It, &Trouve) && !TUtilitaireChaine::ChainesDifferentes(Trouve.Nom.GetValeur(), Nom))
    return It.Article;
  return 0;
}

TNetClasse* TableClasses() { return dynamic_cast<TNetClasse*>(TableNetXiDeNom(BaseDIndexCourant(), "Classe")); }

}  // namespace classe_detail
}  // namespace

// ---- Ports

void DefinirPortsClasses(TPortsClasses Ports) { classe_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsClasse() {
  EnregistrerCrochet("PortsClasses", "tables", [] { const auto& P = classe_detail::Ports(); return UnDefini(P.NotationParDefaut, P.MaquetteReleveStandard, P.ProfesseurEstParDefaut, P.MarquerElevesClasseCourante); });
}

TypeGenreNotation NotationParDefautBase() {
  const auto& P = classe_detail::Ports();
  return P.NotationParDefaut ? P.NotationParDefaut() : Trimestrielle;
}

Cardinal MaquetteReleveStandardBase() {
  const auto& P = classe_detail::Ports();
  return P.MaquetteReleveStandard ? P.MaquetteReleveStandard() : 0;
}

// ---- Declaration

const TDeclarationTable& TNetClasse::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeClasse;
    TDeclarationTable D("Classe", ".CLA", sizeof(T));
    TDispositionStockee& C = D.Courante();
    C.Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Reference(GRD_CHAMP(T, NumeroNiveau), "Niveau", {.Traduire = true, .ObligatoireEcriture = true})
        .Reference(GRD_CHAMP(T, NumeroProfPrincipal), "PROFESSEUR", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroProfPrincipal2), "PROFESSEUR", {.Traduire = true})
        .Champ(GRD_CHAMP(T, BulletinPersonnalise))
        .Champ(GRD_CHAMP(T, RelevePersonnalise));
    C.Champ(GRD_CHAMP(T, DatesConseil[0])).Champ(GRD_CHAMP(T, DatesConseil[1])).Champ(GRD_CHAMP(T, DatesConseil[2]));
    C.Champ(GRD_CHAMP(T, Historique))
        .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroFiliere), "FILIERE", {.Traduire = true});
    C.Champ(GRD_CHAMP(T, DatesSaisieOrientations[0])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[1])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[2])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[3])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[4])).Champ(GRD_CHAMP(T, DatesSaisieOrientations[5]));
    C.Champ(GRD_CHAMP(T, PublierSaisieOrientations));
    C.Champ(GRD_CHAMP(T, DatesBulletins[0])).Champ(GRD_CHAMP(T, DatesBulletins[1])).Champ(GRD_CHAMP(T, DatesBulletins[2]));
    C.Champ(GRD_CHAMP(T, PublierBulletins))
        .Reference(GRD_CHAMP(T, NumeroMaquetteReleve), "MAQUETTERELEVE",
                   {.Traduire = true, .ObligatoireEcriture = true})
        .Taille(TailleClasseStockee);

    TDispositionStockee& A9 = D.Avant(9, 0, 0, &TNetClasseAvant9_0_0::ClasseStatique);
    classe_detail::DebutAvant11(A9, false);
    classe_detail::SuiteAvant11(A9, false);
    TDispositionStockee& A11 = D.Avant(11, 0, 0, &TNetClasseAvant11_0_0::ClasseStatique);
    classe_detail::DebutAvant11(A11, true);
    classe_detail::SuiteAvant11(A11, true);
    TDispositionStockee& C9 = D.Avant(9, 0, 0, &TNetClasseCarnelisAvant9_0_0::ClasseStatique, true);
    classe_detail::DebutCarnelis(C9, false);
    classe_detail::SuiteAvant11(C9, false);
    TDispositionStockee& C11 = D.Avant(11, 0, 0, &TNetClasseCarnelisAvant11_0_0::ClasseStatique, true);
    classe_detail::DebutCarnelis(C11, true);
    classe_detail::SuiteAvant11(C11, true);

    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Visible), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroProfPrincipal), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroProfPrincipal2), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetClasse::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetClasse::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto* C = static_cast<TypeClasse*>(Memoire);
  if (LectureAvant9() || GenreModif != GM_Creation)
    classe_detail::ExigerReference(*this, "Niveau", C->NumeroNiveau, Resultat);
  if (GenreModif != GM_Creation)
    classe_detail::ExigerReference(*this, "MAQUETTERELEVE", C->NumeroMaquetteReleve, Resultat);
  C->Visible = 1;
  if (GenreModif == GM_Creation) {
    C->Extrait = 1;
    C->Marque = 0;
  }
  return Resultat;
}

void TNetClasse::ArticlesIntegres(std::vector<TypeClasse>& Liste) {
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  Liste.push_back(C);
}

bool TNetClasse::EstArticleParDefaut(const void* Article) {
  return TClasseScolaire::EstParDefaut(*static_cast<const TypeClasse*>(Article));
}

bool TNetClasse::EstNumeroParDefaut(Cardinal Numero) {
  TypeClasse C;
  return XiLireArticle(Handle(), Numero, &C) && TClasseScolaire::EstParDefaut(C);
}

IPtr<IResultat> TNetClasse::ComparerArticles(const void* Paire1, const void* Paire2) {
  using classe_detail::TexteBooleen;
  using classe_detail::TexteDate;
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeClasse& A = *static_cast<const TypeClasse*>(P1.Article);
  const TypeClasse& B = *static_cast<const TypeClasse*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  auto Booleen = [&](const std::string& Champ, Byte a, Byte b) {
    if ((a != 0) != (b != 0)) D.Ajouter(Champ, TexteBooleen(a), TexteBooleen(b));
  };
  auto Date = [&](const std::string& Champ, TDateTime a, TDateTime b) {
    if (a != b) D.Ajouter(Champ, TexteDate(a), TexteDate(b));
  };
  auto Reference = [&](const std::string& Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(Champ, IdentDeReference(P1.Base, Table, a),
               IdentDeReference(P2.Base, Table, b), true);
  };
  Booleen("Visible", A.Visible, B.Visible);
  D.Comparer("Nom", A.Nom.GetValeur(), B.Nom.GetValeur());
  if (A.GenreNotation != B.GenreNotation) D.AjouterTexte("Article1.GenreNotation <> Article2.GenreNotation = ");
  Reference("NumeroNiveau", "Niveau", A.NumeroNiveau, B.NumeroNiveau);
  Reference("NumeroProfPrincipal", "PROFESSEUR", A.NumeroProfPrincipal, B.NumeroProfPrincipal);
  Reference("NumeroProfPrincipal2", "PROFESSEUR", A.NumeroProfPrincipal2, B.NumeroProfPrincipal2);
  Booleen("BulletinPersonnalise", A.BulletinPersonnalise, B.BulletinPersonnalise);
  Booleen("RelevePersonnalise", A.RelevePersonnalise, B.RelevePersonnalise);
  for (int i = 0; i < 3; ++i)
    Date("DatesConseil[" + std::to_string(i + 1) + "]", A.DatesConseil[i], B.DatesConseil[i]);
  Booleen("Historique", A.Historique, B.Historique);
  Reference("NumeroExamenScolaire", "EXAMENSCOLAIRE", A.NumeroExamenScolaire, B.NumeroExamenScolaire);
  Reference("NumeroFiliere", "FILIERE", A.NumeroFiliere, B.NumeroFiliere);
  for (int i = 0; i < 6; ++i)
    Date("DatesSaisieOrientations[" + std::to_string(i + 1) + "]", A.DatesSaisieOrientations[i],
         B.DatesSaisieOrientations[i]);
  for (int i = 0; i < 3; ++i)
    Booleen("PublierSaisieOrientations[" + std::to_string(i + 1) + "]", A.PublierSaisieOrientations[i],
            B.PublierSaisieOrientations[i]);
  for (int i = 0; i < 3; ++i)
    Date("DatesBulletins[" + std::to_string(i + 1) + "]", A.DatesBulletins[i], B.DatesBulletins[i]);
  for (int i = 0; i < 3; ++i)
    Booleen("PublierBulletins[" + std::to_string(i + 1) + "]", A.PublierBulletins[i], B.PublierBulletins[i]);
  Reference("NumeroMaquetteReleve", "MAQUETTERELEVE", A.NumeroMaquetteReleve, B.NumeroMaquetteReleve);
  return D.Resultat();
}

IPtr<IResultat> TNetClasse::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeClasse*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = classe_detail::ChercherNomDans(Handle(), Autre.Nom.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetClasse::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                 const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeClasse*>(Enregistrement);
    grd::Xi<TypeClasse> X = Handle();
    if (!X) return;
    Cardinal Trouve = classe_detail::ChercherNomDans(X, Source.Nom.GetValeur());
    if (!Trouve) {
      TIterateurXi It;
      XiIterateurDepuis(It, X, 1, &Source);
      TypeClasse C;
      if (XiIterateurSuivant(It, &C) && C.Ident == Source.Ident) Trouve = It.Article;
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

// ---- TClasseScolaire

void TClasseScolaire::Initialiser(TypeClasse& Article) {
  Article = TypeClasse{};
  Article.Extrait = 1;
  Article.Visible = 1;
  Article.Marque = 0;
  Article.GenreNotation = NotationParDefautBase();
  InitialiserDatesBulletins(Article);
  Article.NumeroMaquetteReleve = MaquetteReleveStandardBase();
}

Cardinal TClasseScolaire::ChercherNom(std::string_view Nom) {
  return classe_detail::ChercherNomDans(TNetClasse::Courant(), Nom);
}

Cardinal TClasseScolaire::ChercherNomDansBase(Integer Base, std::string_view Nom) {
  return classe_detail::ChercherNomDans(TNetClasse::CourantDansBase(Base), Nom);
}

TDateTime DateBulletinParDefaut(TypeGenreNotation Genre, Integer i) {
  const Integer Base = IndexBaseCourante();
  const TDateTime P = TTempsGRD::PremiereDate(Base);
  TTempsGRD::TDatesPeriodes D{};
  TTempsGRD::DatesPeriodes(Base, D);
  if (i < 1 || i > 3) return P;
  switch (Genre) {
    case Trimestrielle: return D[static_cast<std::size_t>(i - 1)];
    case Semestrielle: return i == 1 ? 0 : D[static_cast<std::size_t>(i + 1)];
    case Annuelle: return i == 3 ? P + 364 : 0;
    default: return P;
  }
}

void InitialiserDatesBulletins(TypeClasse& Article) {
  for (Integer i = 1; i <= 3; ++i) {
    const TDateTime d = DateBulletinParDefaut(Article.GenreNotation, i);
    Article.DatesBulletins[i - 1] = d;
    Article.PublierBulletins[i - 1] = d != 0 ? 1 : 0;
  }
}

// ---- Unit routines

void SauverPointeurClasse() { TNetClasse::SauverPointeur(); }
void RestaurerPointeurClasse() { TNetClasse::RestaurerPointeur(); }

void DefinirMarqueClasseCourante(bool Valeur) {
  grd::Xi<TypeClasse> X = TNetClasse::Courant();
  if (!X || !XiNumeroCourant(X)) return;
  // A memory-only flag: written to the store, not through a change.
  X->Marque = Valeur ? 1 : 0;
  XiModifier(X);
  if (const auto& Marquer = classe_detail::Ports().MarquerElevesClasseCourante) Marquer(Valeur);
}

void AffecterMaquetteReleveStandard(bool Tous) {
  TNetClasse* Table = classe_detail::TableClasses();
  if (!Table) return;
  const Cardinal Modele = MaquetteReleveStandardBase();
  if (!Modele) return;
  TNetClasse::Parcourir([&] {
    grd::Xi<TypeClasse> X = TNetClasse::Courant();
    if (Tous || X->NumeroMaquetteReleve == 0) {
      TypeClasse C = *X;
      C.NumeroMaquetteReleve = Modele;
      PasserelleArticles().Modifier(*Table, XiNumeroCourant(X), &C);
    }
    return false;
  });
}

void MettreAJourClasses(const TypeVersion& Version, bool EnConversion) {
  TNetClasse* Table = classe_detail::TableClasses();
  if (!Table || !TNetClasse::Courant()) return;
  if (EnConversion) {
    const auto& EstParDefaut = classe_detail::Ports().ProfesseurEstParDefaut;
    TNetClasse::Parcourir(
        [&] {
          grd::Xi<TypeClasse> X = TNetClasse::Courant();
          const Cardinal n = XiNumeroCourant(X);
          TypeClasse C = *X;
          bool Change = false;
          if (EstParDefaut) {
            if (C.NumeroProfPrincipal && EstParDefaut(C.NumeroProfPrincipal)) C.NumeroProfPrincipal = 0, Change = true;
            if (C.NumeroProfPrincipal2 && EstParDefaut(C.NumeroProfPrincipal2))
              C.NumeroProfPrincipal2 = 0, Change = true;
          }
          if (C.Historique && (C.NumeroProfPrincipal || C.NumeroProfPrincipal2)) {
            C.NumeroProfPrincipal = C.NumeroProfPrincipal2 = 0;
            Change = true;
          }
          if (Change) PasserelleArticles().Modifier(*Table, n, &C);
          return false;
        },
        2);
  }
  if (VersionInferieure(Version, {9, 0, 0}))
    AffecterMaquetteReleveStandard(true);
  else if (VersionInferieure(Version, {9, 0, 0, 9}) || EnConversion)
    AffecterMaquetteReleveStandard(false);
  if (VersionInferieure(Version, {9, 0, 0, 16}))
    TNetClasse::Parcourir([] { return DefinirMarqueClasseCourante(false), false; });
  if (VersionInferieure(Version, {11, 0, 0, 4}))
    TNetClasse::Parcourir([] {
      if (TNetClasse::Courant()->Marque) DefinirMarqueClasseCourante(true);
      return false;
    });
}

}  // namespace grd
