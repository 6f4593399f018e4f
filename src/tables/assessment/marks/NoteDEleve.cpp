#include "tables/assessment/marks/NoteDEleve.h"

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/people/RoutinesEleve.h"

namespace grd {

namespace {
namespace note_eleve_detail {

constexpr double DateSansFinNotes = 9.223372036854775808e18;

void Disposition(TDispositionStockee& D, bool Aligne) {
  using T = TypeNoteDEleve;
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Note));
  if (Aligne) D.Sauter(2);
  D.Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise).Reference(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", Requise);
}

}  // namespace note_eleve_detail
}  // namespace

GRD_DECLARER_TABLE(TNetNoteDEleve, "NOTEDELEVE", ".NOE") {
  namespace nd = note_eleve_detail;
  nd::Disposition(D.Courante(), false);
  D.Courante().Taille(TailleNoteDEleveStockee);
  nd::Disposition(D.Avant(11, 0, 0, &TNetNoteDEleveAvant11_0_0::ClasseStatique), true);
  D.Dispositions.back().Taille(16);
  // No Ident stored: the reader gives one.
  D.Avant(9, 0, 0, &TNetNoteDEleveAvant9_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Note))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", {.Obligatoire = true, .Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroDevoir), "DEVOIR", {.Obligatoire = true, .Traduire = true})
      .Taille(12);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
  D.Cle(false).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, NumeroDevoir), ComparerCardinal);
}

IPtr<IResultat> TNetNoteDEleveAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                             TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetNoteDEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Creation) static_cast<TypeNoteDEleve*>(Memoire)->Ident = GetCompteurIdent() + 1;
  return Resultat;
}

IPtr<IResultat> TNetNoteDEleve::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeNoteDEleve& A = *static_cast<const TypeNoteDEleve*>(P1.Article);
  const TypeNoteDEleve& B = *static_cast<const TypeNoteDEleve*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  D.Comparer("Note", A.Note, B.Note);
  D.Comparer("NumeroEleve", IdentDeReference(P1.Base, "ELEVE", A.NumeroEleve),
             IdentDeReference(P2.Base, "ELEVE", B.NumeroEleve), true);
  D.Comparer("NumeroDevoir", IdentDeReference(P1.Base, NomTableDevoir, A.NumeroDevoir),
             IdentDeReference(P2.Base, NomTableDevoir, B.NumeroDevoir), true);
  return D.Resultat();
}

IPtr<IResultat> TNetNoteDEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const TypeNoteDEleve& Autre = *static_cast<const TypeNoteDEleve*>(P.Article);
  Numero = -1;
  IPortBase* Ici = GetBase();
  TypeNoteDEleve Cle;
  Cle.NumeroEleve = NumeroEquivalentDansBase(Ici, P.Base, "ELEVE", Autre.NumeroEleve);
  Cle.NumeroDevoir = NumeroEquivalentDansBase(Ici, P.Base, NomTableDevoir, Autre.NumeroDevoir);
  if (!Cle.NumeroEleve || !Cle.NumeroDevoir) return nullptr;
  if (const Cardinal n = XiTrouverNumero(Handle(), 2, &Cle)) Numero = static_cast<Integer>(n);
  return nullptr;
}

// ---- Class functions

Cardinal TNoteDEleve::ChercherDansBase(Integer IndexBase, const TypeNoteDEleve& Article) {
  grd::Xi<TypeNoteDEleve> X = TNetNoteDEleve::CourantDansBase(IndexBase);
  return X ? XiTrouverNumero(X, 2, &Article) : 0;
}

Cardinal TNoteDEleve::Numero(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  TypeNoteDEleve Cle;
  Cle.NumeroDevoir = NumeroDevoir;
  Cle.NumeroEleve = NumeroEleve;
  return ChercherDansBase(IndexBaseCourante(), Cle);
}

TypeNote TNoteDEleve::NoteEleveDevoir(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  TypeNoteDEleve A;
  const Cardinal n = Numero(NumeroDevoir, NumeroEleve);
  return n && Lire(n, A) ? A.Note : NoteVide;
}

// ---- Unit routines

void InitialiserNoteDEleve(TypeNoteDEleve& Article) { Article = TypeNoteDEleve{}; }
void SauverPointeurNoteDEleve() { TNetNoteDEleve::SauverPointeur(); }
bool RestaurerPointeurNoteDEleve() { return TNetNoteDEleve::RestaurerPointeur(); }

bool AccederNoteDEleve(Cardinal NumeroDevoir, Cardinal NumeroEleve) {
  grd::Xi<TypeNoteDEleve> X = TNetNoteDEleve::Courant();
  if (!X) return false;
  X->NumeroDevoir = NumeroDevoir;
  X->NumeroEleve = NumeroEleve;
  XiChercher(X, 2);
  return StatutXi == 1;
}

std::string DescriptionNoteDEleve(const TypeNoteDEleve& Article) {
  std::string Texte = Format("Ident = %d;", {static_cast<Integer>(Article.Ident)});
  if (Article.NumeroEleve) Texte += " > " + Format("Elève = %s;", {NomPrenomEleve(Article.NumeroEleve)});
  if (Article.NumeroDevoir) Texte += " > " + Format("Devoir = %s;", {TDevoir::Libelle(Article.NumeroDevoir)});
  return Texte;
}

bool ParcourirNotesDevoir(Cardinal NumeroDevoir, const std::function<bool()>& Rappel) {
  if (!NumeroDevoir) return false;
  TypeNoteDEleve G;
  G.NumeroDevoir = NumeroDevoir;
  return TNetNoteDEleve::Parcourir(Rappel, 2, &G, 1);
}

bool ParcourirNotesEleve(Cardinal NumeroEleve, const std::function<bool()>& Rappel) {
  if (!NumeroEleve) return false;
  TypeNoteDEleve G;
  G.NumeroEleve = NumeroEleve;
  return TNetNoteDEleve::Parcourir(Rappel, 3, &G, 1);
}

std::vector<Cardinal> ListeNotesDevoir(Cardinal NumeroDevoir) {
  std::vector<Cardinal> L;
  ParcourirNotesDevoir(NumeroDevoir, [&L] { return L.push_back(XiNumeroCourant(TNetNoteDEleve::Courant())), false; });
  return L;
}

std::vector<Cardinal> ListeNotesEleve(Cardinal NumeroEleve) {
  std::vector<Cardinal> L;
  ParcourirNotesEleve(NumeroEleve, [&L] { return L.push_back(XiNumeroCourant(TNetNoteDEleve::Courant())), false; });
  return L;
}

Integer NombreNotesDevoir(Cardinal NumeroDevoir) { return static_cast<Integer>(ListeNotesDevoir(NumeroDevoir).size()); }

Integer NombreNotesEleveEntre(Cardinal NumeroEleve, double Debut, double Fin) {
  const bool Tout = Debut == 0 && Fin >= note_eleve_detail::DateSansFinNotes;
  Integer Nombre = 0;
  ParcourirNotesEleve(NumeroEleve, [&] {
    if (Tout) {
      ++Nombre;
    } else {
      const double Date = TDevoir::DateDevoir(TNetNoteDEleve::Courant()->NumeroDevoir);
      if (Date >= Debut && Date <= Fin) ++Nombre;
    }
    return false;
  });
  return Nombre;
}

void InscrireTableNoteDEleve() { InscrireTable<TNetNoteDEleve>(); }

}  // namespace grd
