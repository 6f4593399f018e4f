#include "tables/structure/Filiere.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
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
namespace filiere_detail {

struct TFiliereIntegree {
  TypeGenreFiliere Genre;
  const char* Libelle;
};

constexpr TFiliereIntegree FilieresIntegrees[] = {
    {College, "6ème"},
    {College, "5ème"},
    {College, "4ème (y.c. technologiques)"},
    {College, "3ème (y.c. technologiques et projet professionnel)"},
    {College, "Autres niveaux de collège (CLIPA, CPA, UPI, CLR, alternance)"},
    {College, "Total des SEGPA"},
    {Lycee, "Seconde de détermination"},
    {Lycee, "Autres secondes (techno spécifique, BT et spéciale)"},
    {Lycee, "1ère S"},
    {Lycee, "1ère L"},
    {Lycee, "1ère ES"},
    {Lycee, "1ère STI"},
    {Lycee, "1ère STL"},
    {Lycee, "1ère SMS"},
    {Lycee, "1ère STT"},
    {Lycee, "Autres 1ère technologiques"},
    {Lycee, "1ère d'adaptation"},
    {Lycee, "Terminale S"},
    {Lycee, "Terminale L"},
    {Lycee, "Terminale ES"},
    {Lycee, "Terminale STI"},
    {Lycee, "Terminale STL"},
    {Lycee, "Terminale SMS"},
    {Lycee, "Terminale STT"},
    {Lycee, "Autres terminales technologiques"},
    {Professionnel, "1ère année de CAP (en 2 ans) production"},
    {Professionnel, "1ère année de CAP (en 2 ans) services"},
    {Professionnel, "2ème année de CAP (en 2 ans) production"},
    {Professionnel, "2ème année de CAP (en 2 ans) services"},
    {Professionnel, "2nde professionnelle (BEP en 2 ans) production"},
    {Professionnel, "2nde professionnelle (BEP en 2 ans) services"},
    {Professionnel, "Terminale professionnelle (BEP en 2 ans) production"},
    {Professionnel, "Terminale professionnelle (BEP en 2 ans) services"},
    {Professionnel, "1ère professionnelle (BAC PRO en 2 ans) production"},
    {Professionnel, "1ère professionnelle (BAC PRO en 2 ans) services"},
    {Professionnel, "Terminale professionnelle (BAC PRO en 2 ans) production"},
    {Professionnel, "Terminale professionnelle (BAC PRO en 2 ans) services"},
    {Professionnel, "4ème technologique"},
    {Professionnel, "3ème technologique et à voie professionnelle"},
    {Professionnel, "Autres niveaux de second cycle professionnel"},
};
static_assert(std::size(FilieresIntegrees) == 40);

TReferenceMEFEleves& ReferenceMEF() {
  static TReferenceMEFEleves R;
  return R;
}

template <class TTable>
TTable* TableCourante() {
  return dynamic_cast<TTable*>(TableNetXiDeNom(BaseDIndexCourant(), TTable::Declaration().Nom));
}

Cardinal ChercherMEFDans(grd::Xi<TypeMEF> X, std::string_view Ident1, std::string_view Ident2,
                         std::string_view Libelle, bool AvecLibelle) {
  if (!X) return 0;
  TypeMEF Cle;
  Cle.Ident1.SetValeur(Ident1);
  Cle.Ident2.SetValeur(Ident2);
  Cle.Libelle.SetValeur(Libelle);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeMEF M;
  if (!XiIterateurSuivant(It, &M)) return 0;
  using U = TUtilitaireChaine;
  if (U::ChainesDifferentes(M.Ident1.GetValeur(), Ident1) || U::ChainesDifferentes(M.Ident2.GetValeur(), Ident2))
    return 0;
  if (AvecLibelle && U::ChainesDifferentes(M.Libelle.GetValeur(), Libelle)) return 0;
  return It.Article;
}

}  // namespace filiere_detail
}  // namespace

// ---- Streams

const TDeclarationTable& TNetFiliere::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeFiliere;
    TDeclarationTable D("FILIERE", ".FIL", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Genre))
        .Champ(GRD_CHAMP(T, LibelleCourt))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Reserve))
        .Taille(TailleFiliereStockee);
    D.Avant(11, 0, 0, &TNetFiliereAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Genre))
        .Ansi(GRD_CHAMP(T, LibelleCourt))
        .Ansi(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, Reserve))
        .Taille(168);
    D.Cle(true).Par(GRD_CHAMP(T, Genre), ComparerOctets).Par(GRD_CHAMP(T, LibelleCourt), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetFiliere::ArticlesIntegres(std::vector<TypeFiliere>& Liste) {
  for (const auto& F : filiere_detail::FilieresIntegrees) {
    TypeFiliere A;
    A.Genre = F.Genre;
    A.LibelleCourt.SetValeur(F.Libelle);
    Liste.push_back(A);
  }
}

bool TNetFiliere::EstArticleParDefaut(const void* Article) {
  const std::string L = static_cast<const TypeFiliere*>(Article)->LibelleCourt.GetValeur();
  return std::any_of(std::begin(filiere_detail::FilieresIntegrees), std::end(filiere_detail::FilieresIntegrees),
                     [&](const auto& F) { return L == F.Libelle; });
}

bool TNetFiliere::EstNumeroParDefaut(Cardinal Numero) {
  TypeFiliere F;
  return XiLireArticle(Handle(), Numero, &F) && EstArticleParDefaut(&F);
}

void ViderFiliere(TypeFiliere& Article) { Article = TypeFiliere{}; }
void SauverPointeurFiliere() { TNetFiliere::SauverPointeur(); }
void RestaurerPointeurFiliere() { TNetFiliere::RestaurerPointeur(); }

bool TrouverFiliere(TypeGenreFiliere Genre, std::string_view LibelleCourt) {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  if (!X) return false;
  X->Genre = Genre;
  X->LibelleCourt.SetValeur(LibelleCourt);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool FiliereCouranteUtilisee() {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  const Cardinal Numero = X ? XiNumeroCourant(X) : 0;
  if (!Numero || !TNetClasse::Courant()) return false;
  bool Utilisee = false;
  TNetClasse::Parcourir([&] { return Utilisee = TNetClasse::Courant()->NumeroFiliere == Numero; });
  return Utilisee;
}

bool FiliereCouranteNonSupprimable() {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  if (!X || !XiNumeroCourant(X)) return true;
  TypeFiliere F = *X;
  auto* T = filiere_detail::TableCourante<TNetFiliere>();
  return (T && T->EstArticleParDefaut(&F)) || FiliereCouranteUtilisee();
}

bool FiliereNonSupprimable(Cardinal Numero) {
  TNetFiliere::TCurseurGarde Garde;
  if (!XiAllerANumero(TNetFiliere::Courant(), Numero)) return true;
  return FiliereCouranteNonSupprimable();
}

void SupprimerFilieresInutilisees() {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  auto* T = filiere_detail::TableCourante<TNetFiliere>();
  if (!X || !T) return;
  std::vector<Cardinal> Liste;
  {
    TNetFiliere::TCurseurGarde Garde;
    const Cardinal Nombre = XiNombreArticles(X);
    for (Cardinal Position = 2; Position <= Nombre; ++Position) {
      if (!XiAllerAPosition(X, 1, Position)) break;
      if (!FiliereCouranteNonSupprimable()) Liste.push_back(XiNumeroCourant(X));
    }
  }
  std::sort(Liste.begin(), Liste.end());
  // Each deletion goes on after a failure, as the service's deletion of an
  // array with OOT_ContinuerSiErreur does.
  for (Cardinal n : Liste) PasserelleArticles().Supprimer(*T, n);
}

bool SupprimerFilieres(std::vector<Cardinal>& Liste) {
  if (Liste.empty()) return false;
  std::vector<Cardinal> Gardees, ASupprimer;
  for (Cardinal n : Liste) (FiliereNonSupprimable(n) ? Gardees : ASupprimer).push_back(n);
  if (ASupprimer.empty()) {
    DialogueMessage(TGenreDialogue::Information, TraduireCle(Gardees.size() == 1 ? "GrdFilierePasSupprimeeCarUtilisee"
                                                                                 : "GrdFilierePasSupprimeesCarUtilisees"));
    return false;
  }
  std::string Question;
  if (!Gardees.empty()) {
    Question = std::to_string(Gardees.size()) + " " + TraduireCle("GrdFiliere");
    Question += Gardees.size() == 1 ? " " + TraduireCle("GrdFiliereNeSeraPasSupprimee")
                                    : TraduireCle("GrdFilieresNeSerontPasSupprimees");
    Question += "\r\n" + TraduireCle("GrdFiliereVoulezVousSupprimerLeReste");
  } else {
    Question = TraduireCle("GrdFiliereVoulezVousSupprimer");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  if (auto* T = filiere_detail::TableCourante<TNetFiliere>())
    for (Cardinal n : ASupprimer) PasserelleArticles().Supprimer(*T, n);
  Liste = Gardees;
  return true;
}

void LibelleGenreFiliere(Integer Genre, std::string& Texte) {
  switch (Genre) {
    case College: Texte = TraduireCle("GrdFiliereCollege"); break;
    case Lycee: Texte = TraduireCle("GrdFiliereLycee"); break;
    case Professionnel: Texte = TraduireCle("GrdFiliereLyceeProfessionnel"); break;
    default: Texte.clear();
  }
}

void LibelleGenreFiliereCourante(std::string& Texte) {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  LibelleGenreFiliere(X ? X->Genre : -1, Texte);
}

void LibelleFiliereCourante(bool Court, std::string& Texte) {
  grd::Xi<TypeFiliere> X = TNetFiliere::Courant();
  Texte = !X ? std::string() : Court ? X->LibelleCourt.GetValeur() : X->LibelleLong.GetValeur();
}

void LibelleFiliereClasseCourante(bool Court, std::string& Texte) {
  Texte.clear();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || !C->NumeroFiliere) return;
  TNetFiliere::TCurseurGarde Garde;
  if (XiAllerANumero(TNetFiliere::Courant(), C->NumeroFiliere)) LibelleFiliereCourante(Court, Texte);
}

// ---- MEF

void DefinirReferenceMEFEleves(TReferenceMEFEleves Reference) {
  filiere_detail::ReferenceMEF() = std::move(Reference);
}

void EnregistrerCrochetsFiliere() {
  EnregistrerCrochet("ReferenceMEFEleves", "tables/people", [] { return static_cast<bool>(filiere_detail::ReferenceMEF()); });
}

const TDeclarationTable& TNetMEF::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeMEF;
    TDeclarationTable D("MEF", ".MEF", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Ident1))
        .Champ(GRD_CHAMP(T, Ident2))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Matricule))
        .Taille(TailleMEFStockee);
    D.Avant(10, 0, 1, &TNetMEFAvant10_0_1::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Ident1))
        .Ansi(GRD_CHAMP(T, Ident2))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Sauter(1)
        .Absent(GRD_CHAMP(T, Matricule))
        .Taille(60);
    // The national number is stored with 12 characters, cut to 11.
    D.Avant(11, 0, 0, &TNetMEFAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Ident1))
        .Ansi(GRD_CHAMP(T, Ident2))
        .Ansi(GRD_CHAMP(T, Libelle))
        .Ansi(GRD_CHAMP(T, Matricule), 12)
        .Taille(72);
    D.Cle(true)
        .Par(GRD_CHAMP(T, Ident1), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Ident2), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetMEF::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& A = *static_cast<const TypeMEF*>(static_cast<const TArticleDansBase*>(Paire1)->Article);
  const auto& B = *static_cast<const TypeMEF*>(static_cast<const TArticleDansBase*>(Paire2)->Article);
  TDifferencesArticles D("Différence repérée sur l'article d'Ident = " + std::to_string(A.Ident) +
                         " avec l'article d'ident = " + std::to_string(B.Ident) + " (" + A.Ident1.GetValeur() + ")");
  if (!(A.Ident1 == B.Ident1)) D.Ajouter("Ident1", A.Ident1.GetValeur(), B.Ident1.GetValeur());
  if (!(A.Ident2 == B.Ident2)) D.Ajouter("Ident2", A.Ident2.GetValeur(), B.Ident2.GetValeur());
  if (!(A.Libelle == B.Libelle)) D.Ajouter("Libelle", A.Libelle.GetValeur(), B.Libelle.GetValeur());
  if (!(A.Matricule == B.Matricule)) D.Ajouter("Matricule", A.Matricule.GetValeur(), B.Matricule.GetValeur());
  return D.Resultat();
}

IPtr<IResultat> TNetMEF::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& A = *static_cast<const TypeMEF*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = filiere_detail::ChercherMEFDans(Handle(), A.Ident1.GetValeur(), A.Ident2.GetValeur(),
                                                     A.Libelle.GetValeur(), true);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetMEF::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                              const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeMEF*>(Enregistrement);
    Cardinal Trouve = filiere_detail::ChercherMEFDans(Handle(), Source.Ident1.GetValeur(), Source.Ident2.GetValeur(),
                                                      Source.Libelle.GetValeur(), true);
    if (!Trouve) {
      TypeMEF M = Source;
      M.Ident = 0;
      if (!PasserelleArticles().Creer(*this, &M)) {
        Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Echec de création de la MEF " + M.Libelle.GetValeur()));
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

Cardinal TMEF::Chercher(std::string_view Ident1, std::string_view Ident2, std::string_view Libelle) {
  return filiere_detail::ChercherMEFDans(TNetMEF::Courant(), Ident1, Ident2, Libelle, true);
}
Cardinal TMEF::ChercherDansBase(Integer Base, std::string_view Ident1, std::string_view Ident2,
                                std::string_view Libelle) {
  return filiere_detail::ChercherMEFDans(TNetMEF::CourantDansBase(Base), Ident1, Ident2, Libelle, true);
}
Cardinal TMEF::ChercherCodes(std::string_view Ident1, std::string_view Ident2) {
  return filiere_detail::ChercherMEFDans(TNetMEF::Courant(), Ident1, Ident2, "", false);
}

void ViderMEF(TypeMEF& Article) { TMEF::Vider(Article); }
void SauverPointeurMEF() { TNetMEF::SauverPointeur(); }
void RestaurerPointeurMEF() { TNetMEF::RestaurerPointeur(); }

bool TrouverMEF(std::string_view Ident1, std::string_view Ident2) {
  grd::Xi<TypeMEF> X = TNetMEF::Courant();
  if (!X) return false;
  X->Ident1.SetValeur(Ident1);
  X->Ident2.SetValeur(Ident2);
  XiChercher(X, 2);
  return StatutXi == 1;
}

void LibelleMEFCourant(std::string& Texte) {
  grd::Xi<TypeMEF> X = TNetMEF::Courant();
  Texte = X ? X->Libelle.GetValeur() : std::string();
}

void LibelleMEF(Cardinal Numero, std::string& Texte) {
  Texte.clear();
  if (!Numero) return;
  TNetMEF::TCurseurGarde Garde;
  if (XiAllerANumero(TNetMEF::Courant(), Numero)) LibelleMEFCourant(Texte);
}

bool MEFCouranteUtilisee() {
  grd::Xi<TypeMEF> X = TNetMEF::Courant();
  const Cardinal Numero = X ? XiNumeroCourant(X) : 0;
  if (!Numero) return false;
  if (TNetRelationClasseMEF::Courant() && ParcourirClassesMEFCourante([] { return true; })) return true;
  const auto& R = filiere_detail::ReferenceMEF();
  return R && R(Numero);
}

// ---- Class-MEF relation

const TDeclarationTable& TNetRelationClasseMEF::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationClasseMEF;
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("RELATIONCLASSEMEF", ".RCM", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
        .Reference(GRD_CHAMP(T, NumeroMEF), "MEF", Requise);
    D.Avant(11, 0, 0, &TNetRelationClasseMEFAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise)
        .Reference(GRD_CHAMP(T, NumeroMEF), "MEF", Requise);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal).Par(GRD_CHAMP(T, NumeroMEF), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMEF), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroMEF), "MEF", "NumeroMEF incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationClasseMEF::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                            TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationClasseMEF*>(Enregistrement);
    TypeRelationClasseMEF R;
    if (!Traducteur || !Traducteur->Traduire("Classe", Source.NumeroClasse, R.NumeroClasse)) R.NumeroClasse = 0;
    if (!Traducteur || !Traducteur->Traduire("MEF", Source.NumeroMEF, R.NumeroMEF)) R.NumeroMEF = 0;
    grd::Xi<TypeRelationClasseMEF> X = Handle();
    if (!X) return;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 2, &R);
    TypeRelationClasseMEF Trouvee;
    Cardinal n = 0;
    if (XiIterateurSuivant(It, &Trouvee) && Trouvee.NumeroClasse == R.NumeroClasse &&
        Trouvee.NumeroMEF == R.NumeroMEF) {
      n = It.Article;
    } else {
      if (!PasserelleArticles().Creer(*this, &R)) {
        Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Echec de création de la relation classe-MEF"));
        return;
      }
      n = XiNumeroCourant(X);
    }
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

void ViderRelationClasseMEF(TypeRelationClasseMEF& Article) { Article = TypeRelationClasseMEF{}; }
void SauverPointeurRelationClasseMEF() { TNetRelationClasseMEF::SauverPointeur(); }
void RestaurerPointeurRelationClasseMEF() { TNetRelationClasseMEF::RestaurerPointeur(); }

void RelationsClasseMEFDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationClasseMEF G;
  G.NumeroClasse = Classe;
  TNetRelationClasseMEF::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationClasseMEF::Courant())), false; }, 2, &G, 1);
}

void RelationsClasseMEFDeMEF(Cardinal MEF, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationClasseMEF G;
  G.NumeroMEF = MEF;
  TNetRelationClasseMEF::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationClasseMEF::Courant())), false; }, 3, &G, 1);
}

Cardinal MEFDeClasse(Cardinal Classe) {
  grd::Xi<TypeRelationClasseMEF> X = TNetRelationClasseMEF::Courant();
  if (!Classe || !X) return 0;
  TypeRelationClasseMEF Cle;
  Cle.NumeroClasse = Classe;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeRelationClasseMEF R;
  return XiIterateurSuivant(It, &R) && R.NumeroClasse == Classe ? R.NumeroMEF : 0;
}

bool ParcourirClassesMEFCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeMEF> M = TNetMEF::Courant();
  grd::Xi<TypeRelationClasseMEF> X = TNetRelationClasseMEF::Courant();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!M || !X || !C) return false;
  const Cardinal MEF = XiNumeroCourant(M);
  TNetClasse::TCurseurGarde GardeClasse;
  TypeRelationClasseMEF G;
  G.NumeroMEF = MEF;
  return TNetRelationClasseMEF::Parcourir(
      [&] { return XiAllerANumero(C, TNetRelationClasseMEF::Courant()->NumeroClasse) && Rappel(); }, 3, &G, 1);
}

}  // namespace grd
