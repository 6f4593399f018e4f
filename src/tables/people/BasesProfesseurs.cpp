#include "tables/people/BasesProfesseurs.h"

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Professeur.h"

namespace grd {

namespace {
namespace bases_professeurs_detail {

// Every record of the teacher, in key-2 order.
std::vector<TypeBasesProfesseurs> Enregistrements(Cardinal Professeur, std::vector<Cardinal>* Numeros = nullptr) {
  std::vector<TypeBasesProfesseurs> R;
  grd::Xi<TypeBasesProfesseurs> X = TNetBasesProfesseurs::Courant();
  if (!X || !Professeur) return R;
  TypeBasesProfesseurs Cle;
  Cle.NumeroProfesseur = Professeur;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeBasesProfesseurs B;
  while (XiIterateurSuivant(It, &B) && B.NumeroProfesseur == Professeur) {
    R.push_back(B);
    if (Numeros) Numeros->push_back(It.Article);
  }
  return R;
}

// The record with the largest export date (strictly greater replaces).
bool DerniereExport(Cardinal Professeur, TypeBasesProfesseurs& Choisi) {
  bool Trouve = false;
  double Maximum = 0;
  for (const auto& B : Enregistrements(Professeur))
    if (B.DateExport > Maximum) {
      Maximum = B.DateExport;
      Choisi = B;
      Trouve = true;
    }
  return Trouve;
}

}  // namespace bases_professeurs_detail
}  // namespace

const TDeclarationTable& TNetBasesProfesseurs::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeBasesProfesseurs;
    TOptionsReference Professeur;
    Professeur.Obligatoire = true;
    Professeur.Traduire = true;
    TDeclarationTable D("BasesProfesseurs", ".BAP", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Professeur)
        .Champ(GRD_CHAMP(T, NoGeneration))
        .Champ(GRD_CHAMP(T, Vecteur))
        .Champ(GRD_CHAMP(T, NbDevoirsImport))
        .Champ(GRD_CHAMP(T, NbNotesImport))
        .Champ(GRD_CHAMP(T, NbAppreciationsImport))
        .Champ(GRD_CHAMP(T, NbOrientationsEleveImport))
        .Champ(GRD_CHAMP(T, DateImport))
        .Champ(GRD_CHAMP(T, NomExecuteurImport))
        .Champ(GRD_CHAMP(T, NbDevoirsExport))
        .Champ(GRD_CHAMP(T, NbNotesExport))
        .Champ(GRD_CHAMP(T, NbAppreciationsExport))
        .Champ(GRD_CHAMP(T, NbOrientationsEleveExport))
        .Champ(GRD_CHAMP(T, DateExport))
        .Champ(GRD_CHAMP(T, NomExecuteurExport))
        .Taille(TailleBasesProfesseursStockee);
    D.Avant(11, 0, 0, &TNetBasesProfesseursAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", Professeur)
        .Champ(GRD_CHAMP(T, NoGeneration))
        .Champ(GRD_CHAMP(T, Vecteur))
        .Sauter(3)
        .Champ(GRD_CHAMP(T, NbDevoirsImport))
        .Champ(GRD_CHAMP(T, NbNotesImport))
        .Champ(GRD_CHAMP(T, NbAppreciationsImport))
        .Champ(GRD_CHAMP(T, NbOrientationsEleveImport))
        .Champ(GRD_CHAMP(T, DateImport))
        .Ansi(GRD_CHAMP(T, NomExecuteurImport))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, NbDevoirsExport))
        .Champ(GRD_CHAMP(T, NbNotesExport))
        .Champ(GRD_CHAMP(T, NbAppreciationsExport))
        .Champ(GRD_CHAMP(T, NbOrientationsEleveExport))
        .Champ(GRD_CHAMP(T, DateExport))
        .Ansi(GRD_CHAMP(T, NomExecuteurExport))
        .Sauter(1)
        .Taille(TailleBasesProfesseursAvant11_0_0);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
        .Par(GRD_CHAMP(T, NoGeneration), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateExport), ComparerReels);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal)
        .Par(GRD_CHAMP(T, DateImport), ComparerReelsDecroissant);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroProfesseur), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroProfesseur), "PROFESSEUR", "NumeroProfesseur incorrect",
               TypeCorrectionReference::Supprimer)
        .Requise();
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

Cardinal TBasesProfesseurs::ChercherEquivalent(Integer Base, const TypeBasesProfesseurs& Article) {
  grd::Xi<TypeBasesProfesseurs> X = TNetBasesProfesseurs::CourantDansBase(Base);
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Article);
  TypeBasesProfesseurs B;
  if (XiIterateurSuivant(It, &B) && B.NumeroProfesseur == Article.NumeroProfesseur &&
      B.NoGeneration == Article.NoGeneration && B.DateExport == Article.DateExport)
    return It.Article;
  return 0;
}

void InitialiserBasesProfesseurs(TypeBasesProfesseurs& Article) { Article = TypeBasesProfesseurs{}; }

void BasesDuProfesseur(Cardinal Professeur, std::vector<Cardinal>& Numeros) {
  Numeros.clear();
  TListeCardinal Liste;
  TypeBasesProfesseurs Cle;
  Cle.NumeroProfesseur = Professeur;
  XiListerEgaux(TNetBasesProfesseurs::Courant(), 4, &Cle, Liste);
  for (Integer i = 0; i < Liste.Count; ++i) Numeros.push_back(Liste.GetItem(i));
}

double DateDerniereExportProfesseur(Cardinal Professeur) {
  TypeBasesProfesseurs B;
  return bases_professeurs_detail::DerniereExport(Professeur, B) ? B.DateExport : 0;
}

double DateDerniereImportProfesseur(Cardinal Professeur) {
  double Maximum = 0;
  for (const auto& B : bases_professeurs_detail::Enregistrements(Professeur))
    if (B.DateImport > Maximum) Maximum = B.DateImport;
  return Maximum;
}

Cardinal GenerationDerniereExportProfesseur(Cardinal Professeur) {
  TypeBasesProfesseurs B;
  return bases_professeurs_detail::DerniereExport(Professeur, B) ? B.NoGeneration : 0;
}

Cardinal NbDevoirsDerniereExportProfesseur(Cardinal Professeur) {
  TypeBasesProfesseurs B;
  return bases_professeurs_detail::DerniereExport(Professeur, B) ? B.NbDevoirsExport : 0;
}

bool ProfesseurABase(Cardinal Professeur) { return !bases_professeurs_detail::Enregistrements(Professeur).empty(); }

void EnregistrerImportBaseProfesseur(Cardinal Professeur, Cardinal NoGeneration, Cardinal NbDevoirs,
                                     Cardinal NbNotes, Cardinal NbAppreciations, Cardinal NbOrientationsEleve,
                                     const TypeChaineCourte<30>& NomExecuteur, double DateImport) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "BasesProfesseurs");
  if (!T) return;
  std::vector<Cardinal> Numeros;
  const auto Liste = bases_professeurs_detail::Enregistrements(Professeur, &Numeros);
  Cardinal Dernier = 0;
  TypeBasesProfesseurs B;
  for (std::size_t i = 0; i < Liste.size(); ++i)
    if (Liste[i].NoGeneration == NoGeneration) {
      Dernier = Numeros[i];
      B = Liste[i];
    }
  if (!Dernier) {
    InitialiserBasesProfesseurs(B);
    B.NumeroProfesseur = Professeur;
    B.NoGeneration = NoGeneration;
    B.Vecteur = VBP_Aucun;
  }
  B.NbDevoirsImport = NbDevoirs;
  B.NbNotesImport = NbNotes;
  B.NbAppreciationsImport = NbAppreciations;
  B.NbOrientationsEleveImport = NbOrientationsEleve;
  B.DateImport = DateImport;
  B.NomExecuteurImport = NomExecuteur;
  if (Dernier)
    PasserelleArticles().Modifier(*T, Dernier, &B);
  else
    PasserelleArticles().Creer(*T, &B);
}

namespace {
namespace export_bases_detail {
TPortExportBasesProfesseurs& Port() {
  static TPortExportBasesProfesseurs P;
  return P;
}
}  // namespace export_bases_detail
}  // namespace

void DefinirPortExportBasesProfesseurs(TPortExportBasesProfesseurs Port) {
  export_bases_detail::Port() = std::move(Port);
}

void EnregistrerCrochetsBasesProfesseurs() {
  EnregistrerCrochet("ExportBasesProfesseurs", "users et tables/assessment",
                     [] { return static_cast<bool>(export_bases_detail::Port().Comptes); });
}

void EnregistrerExportBaseProfesseur(Cardinal Professeur, Cardinal NoGeneration, TypeVecteurBaseProfesseur Vecteur,
                                     double DateExport) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "BasesProfesseurs");
  if (!T) return;
  const TPortExportBasesProfesseurs& P = export_bases_detail::Port();
  std::string Executeur = P.LoginConnecte ? P.LoginConnecte() : std::string();
  if (Executeur == "INV") {
    Professeur = P.ProfesseurConnecte ? P.ProfesseurConnecte() : 0;
    TypeProfesseur Prof;
    Executeur = TNetProfesseur::Lire(Professeur, Prof) ? Prof.Nom.GetValeur() : std::string();
  }
  const TComptesBaseProfesseur Comptes = P.Comptes ? P.Comptes(Professeur) : TComptesBaseProfesseur{};
  TypeBasesProfesseurs B;
  InitialiserBasesProfesseurs(B);
  B.NumeroProfesseur = Professeur;
  B.NoGeneration = NoGeneration;
  B.Vecteur = Vecteur;
  B.NbDevoirsExport = Comptes.NbDevoirs;
  B.NbNotesExport = Comptes.NbNotes;
  B.NbAppreciationsExport = Comptes.NbAppreciations;
  B.NbOrientationsEleveExport = Comptes.NbOrientationsEleve;
  B.DateExport = DateExport;
  B.NomExecuteurExport = TypeChaineCourte<30>(Executeur);
  PasserelleArticles().Creer(*T, &B);
}

}  // namespace grd
