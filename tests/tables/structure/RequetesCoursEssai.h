// The test base of the course questions: the course tables' base with the
// fixtures' references, a second class, and helpers that make courses,
// cancellations and substitutions, plug a course service writing straight
// into the table, and list what a walk visits.
#pragma once

#include <functional>
#include <vector>

#include "CoursEssai.h"
#include "tables/structure/RequetesCours.h"

namespace grd::requetes_cours_essai {

using cours_essai::Semaines;

class BaseRequetesCours : public cours_essai::BaseCours {
 protected:
  void SetUp() override {
    BaseCours::SetUp();
    ReferencesDesFixtures();
    TypeClasse C;
    C.Ident = 3;
    C.Nom.SetValeur("6B");
    Classe3 = Placer<TNetClasse>(C);
  }
  void TearDown() override {
    DefinirPortsCours({});
    BaseCours::TearDown();
  }

  Cardinal Creer(Cardinal Classe, Cardinal Groupe, Cardinal Place, Cardinal Duree, const TypeDomaine& D,
                 TypeStatutCours Statut = CoursNormal) {
    const Cardinal n = CreerCours(Classe, Groupe, Place, D, Statut);
    TypeCours C;
    TCours::Lire(n, C);
    C.Duree = Duree;
    XiModifierArticle(TNetCours::Courant(), n, &C);
    return n;
  }
  void Annuler(Cardinal Cours, Integer Cause, const TypeDomaine& D) {
    TypeAnnulationCours A;
    A.NumeroCours = Cours;
    A.CauseAnnulation = Cause;
    A.Domaine = D;
    Cardinal n = 0;
    Annulations->CreerArticle(&A, n);
    ASSERT_NE(n, 0u);
  }
  Cardinal Remplacer(Cardinal Normal, Cardinal Substitut, const TypeDomaine& D) {
    TypeRelationCoursSubstitut R;
    R.NumeroCoursNormal = Normal;
    R.NumeroCoursSubstitut = Substitut;
    R.Domaine = D;
    Cardinal n = 0;
    Substituts->CreerArticle(&R, n);
    EXPECT_NE(n, 0u);
    return n;
  }
  // The course service writing straight into the table.
  void ServiceDirect() {
    TPortsCours P = PortsCours();
    P.ModifierPlaceEtDuree = [](Cardinal n, Cardinal Place, Cardinal Duree) {
      TypeCours C;
      if (!TCours::Lire(n, C)) return false;
      C.Place = Place;
      C.Duree = Duree;
      return XiModifierArticle(TNetCours::Courant(), n, &C);
    };
    P.Supprimer = [](Cardinal n) { return XiSupprimerArticle(TNetCours::Courant(), n); };
    DefinirPortsCours(P);
  }
  static std::vector<Cardinal> Visites(const std::function<bool(const FRappelCours&)>& Marche) {
    std::vector<Cardinal> L;
    Marche([&L] {
      L.push_back(XiNumeroCourant(TNetCours::Courant()));
      return false;
    });
    return L;
  }
  static void RendreCourante(Cardinal Classe) { XiAllerANumero(TNetClasse::Courant(), Classe); }

  Cardinal Classe3 = 0;
};

}  // namespace grd::requetes_cours_essai
