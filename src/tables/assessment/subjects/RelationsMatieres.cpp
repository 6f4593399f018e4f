#include "tables/assessment/subjects/RelationsMatieres.h"

#include <tuple>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "engine/TablesEntite.h"
#include "platform/Format.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace relations_matieres_detail {

const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};

template <class TTable>
void SupprimerDansBaseCourante(Cardinal Numero) {
  if (auto* Table = dynamic_cast<TTable*>(TableNetXiDeNom(BaseDIndexCourant(), TTable::Declaration().Nom)))
    PasserelleArticles().Supprimer(*Table, Numero);
}

// The Numeros of a walk of TTable (key Cle; with Groupe, while its first
// NombreChamps fields match) whose article passes Filtre.
template <class TTable, class F>
std::vector<Cardinal> Lister(Integer Cle, const typename TTable::Type* Groupe, Integer NombreChamps, F&& Filtre) {
  std::vector<Cardinal> L;
  TTable::Parcourir(
      [&] {
        if (Filtre(*TTable::Courant())) L.push_back(XiNumeroCourant(TTable::Courant()));
        return false;
      },
      Cle, Groupe, NombreChamps);
  return L;
}

// The texts of the descriptions; empty for an article absent or of a table
// not built in this base (a stand-in).
std::string NomEleve(Cardinal Numero) {
  TypeEleve E;
  if (!TNetEleve::Courant() || !TNetEleve::Existe(Numero) || !TNetEleve::Lire(Numero, E)) return {};
  return E.Nom.GetValeur() + " " + E.Prenom.GetValeur();
}

std::string TexteMatiere(Cardinal Numero, bool Long) {
  if (!TNetMatiere::Courant() || !TNetMatiere::Existe(Numero)) return {};
  return Long ? LibelleMatiere(Numero, false) : TMatiere::Libelle(Numero);
}

}  // namespace relations_matieres_detail
}  // namespace

// ---- Subjects of a MEF

const TDeclarationTable& TNetRelationMatiereMEF::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationMatiereMEF;
    using relations_matieres_detail::Requise;
    TDeclarationTable D("RELATIONMATIEREMEF", ".RMM", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
        .Reference(GRD_CHAMP(T, NumeroMEF), "MEF", Requise)
        .Champ(GRD_CHAMP(T, ModaliteDElection))
        .Taille(TailleRelationMatiereMEFStockee);
    D.Avant(11, 0, 0, &TNetRelationMatiereMEFAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
        .Reference(GRD_CHAMP(T, NumeroMEF), "MEF", Requise)
        .Champ(GRD_CHAMP(T, ModaliteDElection))
        .Sauter(3)
        .Taille(16);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroMEF), ComparerCardinal)
        .Par(GRD_CHAMP(T, ModaliteDElection), ComparerOctet);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroMEF), ComparerCardinal).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroMatiere), "MATIERE", "NumeroMatiere incorrect", TypeCorrectionReference::Supprimer)
        .Requise();
    D.Verifier(GRD_CHAMP(T, NumeroMEF), "MEF", "NumeroMEF incorrect", TypeCorrectionReference::Supprimer).Requise();
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationMatiereMEF::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                             const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationMatiereMEF*>(Enregistrement);
    TypeRelationMatiereMEF Cherche;
    InitialiserArticleRelationMatiereMEF(Cherche);
    Cardinal Traduit = 0;
    Cherche.NumeroMatiere = Traducteur && Traducteur->Traduire("MATIERE", Source.NumeroMatiere, Traduit) ? Traduit : 0;
    Cherche.NumeroMEF = Traducteur && Traducteur->Traduire("MEF", Source.NumeroMEF, Traduit) ? Traduit : 0;
    Cherche.ModaliteDElection = Source.ModaliteDElection;
    Cardinal Trouve = XiTrouverNumero(Handle(), 2, &Cherche);
    if (!Trouve) {
      if (!PasserelleArticles().Creer(*this, &Cherche)) {
        Resultat = ErreurImport("Echec de création de la relation entre la matière et le MEF");
        return;
      }
      Trouve = XiTrouverNumero(Handle(), 2, &Cherche);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void InitialiserArticleRelationMatiereMEF(TypeRelationMatiereMEF& Article) { Article = TypeRelationMatiereMEF{}; }
void SauverPointeurRelationMatiereMEF() { TNetRelationMatiereMEF::SauverPointeur(); }
void RestaurerPointeurRelationMatiereMEF() { TNetRelationMatiereMEF::RestaurerPointeur(); }

std::vector<Cardinal> ListerRelationsMatiereMEFDeMatiere(Cardinal NumeroMatiere) {
  TypeRelationMatiereMEF G;
  G.NumeroMatiere = NumeroMatiere;
  return relations_matieres_detail::Lister<TNetRelationMatiereMEF>(2, &G, 1, [](const auto&) { return true; });
}

std::vector<Cardinal> ListerRelationsMatiereMEFDeMEF(Cardinal NumeroMEF) {
  TypeRelationMatiereMEF G;
  G.NumeroMEF = NumeroMEF;
  return relations_matieres_detail::Lister<TNetRelationMatiereMEF>(3, &G, 1, [](const auto&) { return true; });
}

bool ChercherRelationMatiereMEF(Cardinal NumeroMatiere, Cardinal NumeroMEF, TypeModaliteDElection Modalite) {
  const grd::Xi<TypeRelationMatiereMEF> X = TNetRelationMatiereMEF::Courant();
  if (!X) return false;
  X->NumeroMatiere = NumeroMatiere;
  X->NumeroMEF = NumeroMEF;
  X->ModaliteDElection = Modalite;
  XiChercher(X, 2);
  return StatutXi == 1;
}

// ---- A student's subject in a meta-subject

namespace {
namespace relations_matieres_detail {

// Two relations of one student name the same subject.
std::string ControlerDoublon(TNetXi&, const void* Article) {
  const auto& R = *static_cast<const TypeRelationMetaMatiereEleve*>(Article);
  if (R.NumeroMatiere == 0) return {};
  if (TRelationMetaMatiereEleve::ListerParMatiereEtEleve(R.NumeroMatiere, R.NumeroEleve).size() < 2) return {};
  return "Erreur de doublon RelationMetaMatiereEleve : " + NomEleve(R.NumeroEleve) + " " +
         TexteMatiere(R.NumeroMatiere, false);
}

}  // namespace relations_matieres_detail
}  // namespace

const TDeclarationTable& TNetRelationMetaMatiereEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationMetaMatiereEleve;
    TDeclarationTable D("RELATIONMETAMATIEREELEVE", ".ZZX", sizeof(T));
    using relations_matieres_detail::Requise;
    D.Version(11, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", {.Traduire = true})
        .Taille(TailleRelationMetaMatiereEleveStockee);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroMetaMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroMetaMatiere), "METAMATIERE", "NumeroMetaMatiere incorrect",
               TypeCorrectionReference::Supprimer)
        .Requise();
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer)
        .Requise();
    D.Verifier(GRD_CHAMP(T, NumeroMatiere), "MATIERE", "NumeroMatiere incorrect", TypeCorrectionReference::Supprimer);
    D.VerifierArticle("CoherenceDesRelations", relations_matieres_detail::ControlerDoublon)
        .CorrigeePar(relations_matieres_detail::SupprimerDansBaseCourante<TNetRelationMetaMatiereEleve>);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetRelationMetaMatiereEleve::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeRelationMetaMatiereEleve*>(P1.Article);
  const auto& B = *static_cast<const TypeRelationMetaMatiereEleve*>(P2.Article);
  TDifferencesArticles D(Format("RelationsMetaMatiereEleve différentes d'ident %d :", {A.Ident}));
  for (const auto& [Libelle, Table, N1, N2] :
       {std::tuple{"IdentMetaMatiere", "METAMATIERE", A.NumeroMetaMatiere, B.NumeroMetaMatiere},
        std::tuple{"IdentEleve", "ELEVE", A.NumeroEleve, B.NumeroEleve},
        std::tuple{"IdentMatiere", "MATIERE", A.NumeroMatiere, B.NumeroMatiere}}) {
    const Cardinal I1 = IdentDeReference(P1.Base, Table, N1), I2 = IdentDeReference(P2.Base, Table, N2);
    if (I1 != I2) D.AjouterTexte(Format(std::string(Libelle) + " : %d <> %d", {I1, I2}));
  }
  return D.Resultat();
}

IPtr<IResultat> TNetRelationMetaMatiereEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeRelationMetaMatiereEleve*>(P.Article);
  Numero = -1;
  TypeRelationMetaMatiereEleve Cherche;
  Cherche.NumeroMetaMatiere = NumeroEquivalentDansBase(GetBase(), P.Base, "METAMATIERE", Autre.NumeroMetaMatiere);
  Cherche.NumeroEleve = NumeroEquivalentDansBase(GetBase(), P.Base, "ELEVE", Autre.NumeroEleve);
  Cherche.NumeroMatiere =
      Autre.NumeroMatiere ? NumeroEquivalentDansBase(GetBase(), P.Base, "MATIERE", Autre.NumeroMatiere) : 0;
  if (!Cherche.NumeroMetaMatiere || !Cherche.NumeroEleve || !Cherche.NumeroMatiere) return nullptr;
  if (const Cardinal n = XiTrouverNumero(Handle(), 2, &Cherche)) Numero = static_cast<Integer>(n);
  return nullptr;
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerParEleve(Cardinal NumeroEleve) {
  return relations_matieres_detail::Lister<TNetRelationMetaMatiereEleve>(
      0, nullptr, 0, [&](const TypeRelationMetaMatiereEleve& R) { return R.NumeroEleve == NumeroEleve; });
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerParMatiere(Cardinal NumeroMatiere) {
  return relations_matieres_detail::Lister<TNetRelationMetaMatiereEleve>(
      0, nullptr, 0, [&](const TypeRelationMetaMatiereEleve& R) { return R.NumeroMatiere == NumeroMatiere; });
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerParMetaMatiere(Cardinal NumeroMetaMatiere) {
  TypeRelationMetaMatiereEleve G;
  G.NumeroMetaMatiere = NumeroMetaMatiere;
  return relations_matieres_detail::Lister<TNetRelationMetaMatiereEleve>(2, &G, 1, [](const auto&) { return true; });
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerParMetaMatiereEtEleve(Cardinal NumeroMetaMatiere,
                                                                             Cardinal NumeroEleve) {
  TypeRelationMetaMatiereEleve G;
  G.NumeroMetaMatiere = NumeroMetaMatiere;
  return relations_matieres_detail::Lister<TNetRelationMetaMatiereEleve>(
      2, &G, 1, [&](const TypeRelationMetaMatiereEleve& R) { return R.NumeroEleve == NumeroEleve; });
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerParMatiereEtEleve(Cardinal NumeroMatiere, Cardinal NumeroEleve) {
  return relations_matieres_detail::Lister<TNetRelationMetaMatiereEleve>(
      0, nullptr, 0, [&](const TypeRelationMetaMatiereEleve& R) {
        return R.NumeroMatiere == NumeroMatiere && R.NumeroEleve == NumeroEleve;
      });
}

std::vector<Cardinal> TRelationMetaMatiereEleve::ListerMatieres(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve) {
  std::vector<Cardinal> Matieres;
  TypeRelationMetaMatiereEleve R;
  for (Cardinal n : ListerParMetaMatiereEtEleve(NumeroMetaMatiere, NumeroEleve))
    if (Lire(n, R)) Matieres.push_back(R.NumeroMatiere);
  return Matieres;
}

Cardinal TRelationMetaMatiereEleve::MetaMatiereDe(Cardinal NumeroEleve, Cardinal NumeroMatiere) {
  TypeRelationMetaMatiereEleve R;
  for (Cardinal n : ListerParMatiereEtEleve(NumeroMatiere, NumeroEleve))
    if (Lire(n, R)) return R.NumeroMetaMatiere;
  return 0;
}

Cardinal TRelationMetaMatiereEleve::ChercherDansBase(Integer Base, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve,
                                                     Cardinal NumeroMatiere) {
  TypeRelationMetaMatiereEleve R;
  R.NumeroMetaMatiere = NumeroMetaMatiere;
  R.NumeroEleve = NumeroEleve;
  R.NumeroMatiere = NumeroMatiere;
  return XiTrouverNumero(TNetRelationMetaMatiereEleve::CourantDansBase(Base), 2, &R);
}

Cardinal TRelationMetaMatiereEleve::Chercher(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve, Cardinal NumeroMatiere) {
  return ChercherDansBase(IndexBaseCourante(), NumeroMetaMatiere, NumeroEleve, NumeroMatiere);
}

// ---- A student's options

namespace {
namespace relations_matieres_detail {

std::string DescriptionOption(const void* Article) {
  const auto& R = *static_cast<const TypeRelationMatiereEleve*>(Article);
  return Format("Ident = %d;", {R.Ident}) + Format("Eleve = %s;", {NomEleve(R.NumeroEleve)}) +
         Format("Matiere = %s;", {TexteMatiere(R.NumeroMatiere, true)}) +
         Format("Année = %s;", {LibelleGenreAnnee(R.GenreAnnee)}) + Format("Ordre = %d;", {R.Ordre});
}

}  // namespace relations_matieres_detail
}  // namespace

const TDeclarationTable& TNetRelationMatiereEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationMatiereEleve;
    TDeclarationTable D("RELATIONMATIEREELEVE", ".RME", sizeof(T));
    using relations_matieres_detail::Requise;
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, GenreAnnee))
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Champ(GRD_CHAMP(T, Ordre))
        .Taille(TailleRelationMatiereEleveStockee);
    D.Avant(11, 0, 0, &TNetRelationMatiereEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, GenreAnnee))
        .Sauter(3)
        .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
        .Champ(GRD_CHAMP(T, Ordre))
        .Taille(20);
    D.Cle(true)
        .Par(GRD_CHAMP(T, GenreAnnee), ComparerOctet)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal);
    D.Cle(true)
        .Par(GRD_CHAMP(T, GenreAnnee), ComparerOctet)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, Ordre), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal)
        .Par(GRD_CHAMP(T, GenreAnnee), ComparerOctet)
        .Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal)
        .Par(GRD_CHAMP(T, Ordre), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroMatiere), "MATIERE", "Vérification RelationMatiereEleve : Perte référence matière ",
               TypeCorrectionReference::Supprimer)
        .Requise()
        .Decrite(relations_matieres_detail::DescriptionOption);
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "Vérification RelationMatiereEleve : Perte référence élève ",
               TypeCorrectionReference::Supprimer)
        .Requise()
        .Decrite(relations_matieres_detail::DescriptionOption);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetRelationMatiereEleve::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeRelationMatiereEleve*>(P1.Article);
  const auto& B = *static_cast<const TypeRelationMatiereEleve*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  if (A.GenreAnnee != B.GenreAnnee) D.AjouterTexte("Article1.GenreAnnee <> Article2.GenreAnnee");
  D.Comparer("NumeroMatiere", IdentDeReference(P1.Base, "MATIERE", A.NumeroMatiere),
             IdentDeReference(P2.Base, "MATIERE", B.NumeroMatiere), true);
  D.Comparer("NumeroEleve", IdentDeReference(P1.Base, "ELEVE", A.NumeroEleve),
             IdentDeReference(P2.Base, "ELEVE", B.NumeroEleve), true);
  D.Comparer("Ordre", A.Ordre, B.Ordre);
  return D.Resultat();
}

IPtr<IResultat> TNetRelationMatiereEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeRelationMatiereEleve*>(P.Article);
  Numero = -1;
  TypeRelationMatiereEleve Cherche;
  Cherche.GenreAnnee = Autre.GenreAnnee;
  Cherche.NumeroMatiere = NumeroEquivalentDansBase(GetBase(), P.Base, "MATIERE", Autre.NumeroMatiere);
  Cherche.NumeroEleve = NumeroEquivalentDansBase(GetBase(), P.Base, "ELEVE", Autre.NumeroEleve);
  if (!Cherche.NumeroMatiere || !Cherche.NumeroEleve) return nullptr;
  if (const Cardinal n = XiTrouverNumero(Handle(), 2, &Cherche)) Numero = static_cast<Integer>(n);
  return nullptr;
}

void TNetRelationMatiereEleve::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                               const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationMatiereEleve*>(Enregistrement);
    TypeRelationMatiereEleve Cherche;
    InitialiserArticleRelationMatiereEleve(Cherche);
    Cardinal Traduit = 0;
    Cherche.GenreAnnee = Source.GenreAnnee;
    Cherche.NumeroMatiere = Traducteur && Traducteur->Traduire("MATIERE", Source.NumeroMatiere, Traduit) ? Traduit : 0;
    Cherche.NumeroEleve = Traducteur && Traducteur->Traduire("ELEVE", Source.NumeroEleve, Traduit) ? Traduit : 0;
    if (const Cardinal Trouve = XiTrouverNumero(Handle(), 2, &Cherche)) {
      NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
      Numero = Trouve;
    }
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

Cardinal TRelationMatiereEleve::ChercherDansBase(Integer Base, Byte GenreAnnee, Cardinal NumeroEleve,
                                                 Cardinal NumeroMatiere) {
  TypeRelationMatiereEleve R;
  R.GenreAnnee = GenreAnnee;
  R.NumeroEleve = NumeroEleve;
  R.NumeroMatiere = NumeroMatiere;
  return XiTrouverNumero(TNetRelationMatiereEleve::CourantDansBase(Base), 2, &R);
}

Cardinal TRelationMatiereEleve::Chercher(Byte GenreAnnee, Cardinal NumeroEleve, Cardinal NumeroMatiere) {
  return ChercherDansBase(IndexBaseCourante(), GenreAnnee, NumeroEleve, NumeroMatiere);
}

Cardinal TRelationMatiereEleve::ChercherParOrdre(Byte GenreAnnee, Cardinal NumeroEleve, Cardinal Ordre) {
  TypeRelationMatiereEleve R;
  R.GenreAnnee = GenreAnnee;
  R.NumeroEleve = NumeroEleve;
  R.Ordre = Ordre;
  return XiTrouverNumero(TNetRelationMatiereEleve::Courant(), 3, &R);
}

std::vector<Cardinal> TRelationMatiereEleve::ListerParMatiere(Byte GenreAnnee, Cardinal NumeroMatiere) {
  // Key 4 puts the previous year before the current one: starting from the
  // previous year takes both.
  TypeRelationMatiereEleve G;
  G.NumeroMatiere = NumeroMatiere;
  G.GenreAnnee = GenreAnnee;
  return relations_matieres_detail::Lister<TNetRelationMatiereEleve>(4, &G, 1, [](const auto&) { return true; });
}

void InitialiserArticleRelationMatiereEleve(TypeRelationMatiereEleve& Article) { Article = TypeRelationMatiereEleve{}; }
void SauverPointeurRelationMatiereEleve() { TNetRelationMatiereEleve::SauverPointeur(); }
void RestaurerPointeurRelationMatiereEleve() { TNetRelationMatiereEleve::RestaurerPointeur(); }

std::vector<Cardinal> ListerRelationsMatiereEleveDeEleve(Cardinal NumeroEleve) {
  return relations_matieres_detail::Lister<TNetRelationMatiereEleve>(
      0, nullptr, 0, [&](const TypeRelationMatiereEleve& R) { return R.NumeroEleve == NumeroEleve; });
}

std::vector<Cardinal> ListerRelationsMatiereEleveDeEleveEtAnnee(Cardinal NumeroEleve, Byte GenreAnnee) {
  return relations_matieres_detail::Lister<TNetRelationMatiereEleve>(
      0, nullptr, 0,
      [&](const TypeRelationMatiereEleve& R) { return R.NumeroEleve == NumeroEleve && R.GenreAnnee == GenreAnnee; });
}

std::vector<Cardinal> ListerRelationsMatiereEleveDeMatiere(Cardinal NumeroMatiere) {
  return TRelationMatiereEleve::ListerParMatiere(IA_Precedente, NumeroMatiere);
}

bool ChercherOptionEleve(Cardinal Ordre, Cardinal NumeroEleve) {
  const grd::Xi<TypeRelationMatiereEleve> X = TNetRelationMatiereEleve::Courant();
  if (!X) return false;
  X->GenreAnnee = IA_Encours;
  X->NumeroEleve = NumeroEleve;
  X->Ordre = Ordre;
  XiChercher(X, 3);
  return StatutXi == 1;
}

bool ParcourirMatieresEleve(Cardinal NumeroEleve, const std::function<bool()>& Rappel, Byte GenreAnnee) {
  TNetMatiere::TCurseurGarde Garde;
  TypeRelationMatiereEleve G;
  G.GenreAnnee = GenreAnnee;
  G.NumeroEleve = NumeroEleve;
  return TNetRelationMatiereEleve::Parcourir(
      [&] {
        if (const auto Matieres = TNetMatiere::Courant())
          XiAllerANumero(Matieres, TNetRelationMatiereEleve::Courant()->NumeroMatiere);
        return Rappel();
      },
      3, &G, 2);
}

Integer NombreMatieresEleve(Cardinal NumeroEleve, Byte GenreAnnee) {
  return static_cast<Integer>(ListerRelationsMatiereEleveDeEleveEtAnnee(NumeroEleve, GenreAnnee).size());
}

std::string LibelleGenreAnnee(Byte GenreAnnee) {
  switch (GenreAnnee) {
    case IA_Precedente:
      return TraduireCle("GrdConstPrecedente");
    case IA_Encours:
      return TraduireCle("GrdConstEnCours");
    default:
      return {};
  }
}

bool ParcourirRelationsMatiereEleve(const std::function<bool()>& Rappel) {
  return TNetRelationMatiereEleve::Parcourir(Rappel);
}

bool PasserRelationEnAnneePrecedente(Cardinal Numero) {
  auto* Table = dynamic_cast<TNetRelationMatiereEleve*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONMATIEREELEVE"));
  TypeRelationMatiereEleve R;
  if (!Table || !TRelationMatiereEleve::Lire(Numero, R)) return false;
  R.GenreAnnee = IA_Precedente;
  return PasserelleArticles().Modifier(*Table, Numero, &R);
}

bool CopierRelationEnAnneePrecedente(Cardinal Numero) {
  auto* Table = dynamic_cast<TNetRelationMatiereEleve*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONMATIEREELEVE"));
  TypeRelationMatiereEleve R;
  if (!Table || !TRelationMatiereEleve::Lire(Numero, R)) return false;
  R.Ident = 0;
  R.GenreAnnee = IA_Precedente;
  return PasserelleArticles().Creer(*Table, &R);
}

Integer SupprimerRelationsMatiereEleveInvalides() {
  const Cardinal Vide = TMatiere::NumeroMatiereVide();
  const std::vector<Cardinal> Invalides = relations_matieres_detail::Lister<TNetRelationMatiereEleve>(
      0, nullptr, 0, [&](const TypeRelationMatiereEleve& R) {
        return R.NumeroMatiere == 0 || R.NumeroEleve == 0 || (Vide != 0 && R.NumeroMatiere == Vide);
      });
  Integer Nombre = 0;
  for (Cardinal n : Invalides) {
    relations_matieres_detail::SupprimerDansBaseCourante<TNetRelationMatiereEleve>(n);
    ++Nombre;
  }
  return Nombre;
}

}  // namespace grd
