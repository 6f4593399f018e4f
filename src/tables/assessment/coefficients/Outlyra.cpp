#include "tables/assessment/coefficients/Outlyra.h"

#include <functional>

#include "tables/assessment/CalculNotes.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/coefficients/RelationProfMetaMatiere.h"
#include "tables/assessment/marks/Devoir.h"

namespace grd {

namespace {
namespace outlyra_detail {

struct TCumuls {
  TypeNoteCumul Moyennes = 0, EcartsSup = 0, EcartsInf = 0, Coefficients = 0;
  void Ajouter(const TypeRelationProfMetaMatiere& R) {
    Moyennes = AjouterCumuls(Moyennes, R.Moyennes);
    EcartsSup = AjouterCumuls(EcartsSup, R.EcartsSup);
    EcartsInf = AjouterCumuls(EcartsInf, R.EcartsInf);
    Coefficients = AjouterCumuls(Coefficients, R.Coefficients);
  }
};

// One computation: the assignment's statistics, the teacher's own, and the
// running sum and count of the translated marks.
class TCalculOutlyra {
 public:
  explicit TCalculOutlyra(TypeGenreOutlyra Genre) : FGenre(Genre) {}

  TypeNote Calculer(TypeNote Note) {
    if (!EstNoteNumerique(Note)) return Note;
    if (!Preparer()) return Note;
    TypeNoteCumul Somme = 0;
    Word Nombre = 1;
    ParcourirAutres([&](const TCumuls& G) {
      Somme = AjouterCumuls(Somme, Traduire(Note, G));
      ++Nombre;
    });
    if (Nombre == 1) return Note;
    if (Nombre > 5) return static_cast<TypeNote>(DiviserCumulParEntier(AjouterCumuls(Somme, Note), Nombre));
    const double Poids = (10.0 - Nombre) / 4.0;
    Somme = AjouterCumuls(Somme, MultiplierCumulParCoefficient(Note, static_cast<TypeNote>(ReelEnCumulNonSigne(Poids))));
    return static_cast<TypeNote>(DiviserCumuls(Somme, ReelEnCumulNonSigne(Nombre + Poids - 1)));
  }

 private:
  // The assignment, its first service's teacher, meta-subject and level,
  // and the teacher's own statistics; False when any is missing.
  bool Preparer() {
    grd::Xi<TypeDevoir> D = TNetDevoir::Courant();
    if (!D || !TNetRelationProfMetaMatiere::Courant()) return false;
    FMo = D->Moyenne;
    FES = D->EcartSup;
    FEI = D->EcartInf;
    if (!EstNoteNumerique(FMo)) return false;
    const Cardinal Service = TDevoir::NumeroService(XiNumeroCourant(D));
    TypeService S;
    if (!Service || !TService::Lire(Service, S)) return false;
    FProfesseur = S.NumeroProfesseur;
    FMeta = NumeroMetaMatiereService(Service);
    FNiveau = NumeroNiveauService(Service);
    TCumuls Propres;
    TNetRelationProfMetaMatiere::Parcourir([&] {
      const TypeRelationProfMetaMatiere& R = *TNetRelationProfMetaMatiere::Courant();
      if (R.NumeroProfesseur == FProfesseur && (FGenre != SurUnNiveau || R.NumeroNiveau == FNiveau)) Propres.Ajouter(R);
      return false;
    }, 3, Groupe(), 1);
    if (!Propres.Coefficients) return false;
    Fm0 = static_cast<TypeNote>(DiviserCumuls(Propres.Moyennes, Propres.Coefficients));
    Fs0 = static_cast<TypeNote>(DiviserCumuls(Propres.EcartsSup, Propres.Coefficients));
    Fi0 = static_cast<TypeNote>(DiviserCumuls(Propres.EcartsInf, Propres.Coefficients));
    return true;
  }

  const TypeRelationProfMetaMatiere* Groupe() {
    FGroupe = TypeRelationProfMetaMatiere{};
    FGroupe.NumeroMetaMatiere = FMeta;
    return &FGroupe;
  }

  // Each other teacher's statistics of the meta-subject (of the level with
  // SurUnNiveau, all levels summed otherwise).
  void ParcourirAutres(const std::function<void(const TCumuls&)>& Rappel) {
    Cardinal Professeur = 0;
    TCumuls G;
    auto Fermer = [&] {
      if (Professeur && G.Coefficients) Rappel(G);
      G = TCumuls{};
    };
    TNetRelationProfMetaMatiere::Parcourir([&] {
      const TypeRelationProfMetaMatiere& R = *TNetRelationProfMetaMatiere::Courant();
      if (FGenre == SurUnNiveau && R.NumeroNiveau != FNiveau) return false;
      if (!R.Coefficients || R.NumeroProfesseur == FProfesseur) return false;
      if (R.NumeroProfesseur != Professeur) {
        Fermer();
        Professeur = R.NumeroProfesseur;
      }
      G.Ajouter(R);
      return false;
    }, 3, Groupe(), 1);
    Fermer();
  }

  TypeNote Traduire(TypeNote Note, const TCumuls& G) const {
    const auto m1 = static_cast<TypeNote>(DiviserCumuls(G.Moyennes, G.Coefficients));
    const auto s1 = static_cast<TypeNote>(DiviserCumuls(G.EcartsSup, G.Coefficients));
    const auto i1 = static_cast<TypeNote>(DiviserCumuls(G.EcartsInf, G.Coefficients));
    TypeNote Mo = 0, ES = 0, EI = 0;
    AjusterNoteEtEcartsAuSeuil(FMo, FES, FEI, Fm0, Fs0, Fi0, m1, s1, i1, Mo, ES, EI);
    return AjusterParEcartAuSeuil(Note, FMo, FES, FEI, Mo, ES, EI);
  }

  TypeGenreOutlyra FGenre;
  TypeNote FMo = 0, FES = 0, FEI = 0, Fm0 = 0, Fs0 = 0, Fi0 = 0;
  Cardinal FProfesseur = 0, FMeta = 0, FNiveau = 0;
  TypeRelationProfMetaMatiere FGroupe;
};

}  // namespace outlyra_detail
}  // namespace

TypeGenreOutlyra& GenreOutlyraCourant() {
  static TypeGenreOutlyra Genre = SansOutlyra;
  return Genre;
}

TypeNote CalculerOutlyra(TypeNote Note) { return CalculerOutlyra(Note, GenreOutlyraCourant()); }

TypeNote CalculerOutlyra(TypeNote Note, TypeGenreOutlyra Genre) {
  return outlyra_detail::TCalculOutlyra(Genre).Calculer(Note);
}

}  // namespace grd
