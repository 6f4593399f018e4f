// The links between students and responsables: the 27-byte record from
// the independent fixtures, the ranks of a student's responsables, the
// import rules (replacement and recipients), the families' web space, the
// checkers and the removal of responsables without students.
#include <gtest/gtest.h>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "framework/Verifiable.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"

namespace grd {
namespace {
namespace relation_responsable_essai {

using fixtures_personnel::LireDansVersion;
using fixtures_personnel::V;

// The kinship table is not built yet: a test-only declaration.
struct TypeLienParenteEssai {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Libelle;
};
class TNetLienParenteEssai;
using TBaseLienEssai = TNetTableEntite<TNetLienParenteEssai, TypeLienParenteEssai>;
class TNetLienParenteEssai : public TBaseLienEssai {
  GRD_CLASSE_EN_LIGNE(TNetLienParenteEssai, TBaseLienEssai)
 public:
  using TBaseLienEssai::TBaseLienEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeLienParenteEssai;
      TDeclarationTable D("LIENPARENTE", ".LPA", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      return D;
    }();
    return D;
  }
};

class Liens : public ::testing::Test {
 protected:
  Liens() {
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    Base.Version = V(11, 0, 1, 5);
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Responsables.reset(TNetResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Relations.reset(TNetRelationEleveResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    LiensParente.reset(TNetLienParenteEssai::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get(), Responsables.get(), Relations.get(), LiensParente.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~Liens() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  Cardinal Eleve(const char* Nom, Byte Historique = 0) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Historique = Historique;
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  }
  Cardinal Responsable(const char* Nom, const char* Adresse1 = "1 rue Haute") {
    TypeResponsable R;
    TResponsable::Initialiser(R);
    R.Nom.SetValeur(Nom);
    R.Adresse1.SetValeur(Adresse1);
    Cardinal n = 0;
    Responsables->CreerArticle(&R, n);
    return n;
  }
  Cardinal Lier(Cardinal E, Cardinal R, Integer Genre, Cardinal Lien = 0) {
    TypeRelationEleveResponsable L;
    L.NumeroEleve = E;
    L.NumeroResponsable = R;
    L.ResponsableLegal = Genre;
    L.NumeroLienParente = Lien;
    Cardinal n = 0;
    Relations->CreerArticle(&L, n);
    return n;
  }
  TypeRelationEleveResponsable Lien(Cardinal E, Cardinal R) {
    TypeRelationEleveResponsable L;
    EXPECT_TRUE(TRelationEleveResponsable::Lire(TRelationEleveResponsable::Chercher(E, R), L)) << E << " " << R;
    return L;
  }

  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetEleve> Eleves;
  Possede<TNetResponsable> Responsables;
  Possede<TNetRelationEleveResponsable> Relations;
  Possede<TNetLienParenteEssai> LiensParente;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"PAYS", "CIVILITE", "SITUATION", "PROFESSION"}};
};

TEST_F(Liens, EnregistrementDe27Octets) {
  const TypeRelationEleveResponsable L =
      LireDansVersion<TNetRelationEleveResponsable>("REB_11", V(11, 0, 0), TNetRelationEleveResponsable::ClasseStatique());
  EXPECT_EQ(L.Ident, 30u);
  EXPECT_EQ(L.NumeroEleve, 5u);
  EXPECT_EQ(L.NumeroResponsable, 21u);
  EXPECT_EQ(L.NumeroLienParente, 2u);
  EXPECT_EQ(L.DestinataireBulletin, 1);
  EXPECT_EQ(L.DestinataireCourrier, 0);
  EXPECT_EQ(L.NumeroEREGEP, 123456);
  EXPECT_EQ(L.ResponsableLegal, 2);
  EXPECT_EQ(L.AccesEspaceParents, 1);
}

// Two legal responsables 1: the smaller Numero is Responsable1 and the
// principal one, the last in key order the one of ResponsableDeGenre.
TEST_F(Liens, RangsDesResponsables) {
  const Cardinal E = Eleve("DURAND");
  const Cardinal A = Responsable("A"), B = Responsable("B"), C = Responsable("C");
  Lier(E, B, 1);
  Lier(E, A, 1);
  Lier(E, C, 0);
  const TDetailsResponsableDEleve D(E);
  EXPECT_EQ(D.Responsable1, A);
  EXPECT_EQ(D.Responsable2, 0u);
  EXPECT_EQ(D.Autres, std::vector<Cardinal>{C});
  EXPECT_EQ(TListeRelationEleveResponsable::ResponsablePrincipal(E), A);
  EXPECT_EQ(TListeRelationEleveResponsable::ResponsableDeGenre(E, 1), B);
  EXPECT_EQ(TListeRelationEleveResponsable::NombreEleves(A), 1);
}

TEST_F(Liens, AffecterAvecR1EgalR2GardeLeLegal1Seulement) {
  const Cardinal E = Eleve("DURAND");
  const Cardinal A = Responsable("A");
  TGestionImportResponsablesDEleve G(E);
  G.Affecter(A, A, {});
  EXPECT_EQ(G.Responsable1, A);
  EXPECT_EQ(G.Responsable2, 0u);
  EXPECT_TRUE(G.Responsable1Nouveau);
  std::vector<Cardinal> L;
  TListeRelationEleveResponsable::RelationsDeEleve(E, L);
  EXPECT_EQ(L.size(), 1u);
  EXPECT_EQ(Lien(E, A).ResponsableLegal, 1);
}

// A former other responsable made legal 1 keeps its link (changed, not
// deleted); a responsable no longer named loses its link.
TEST_F(Liens, AffecterModifieOuSupprime) {
  const Cardinal E = Eleve("DURAND");
  const Cardinal A = Responsable("A"), B = Responsable("B"), C = Responsable("C");
  Lier(E, A, 1);
  const Cardinal LienB = Lier(E, B, 0);
  TGestionImportResponsablesDEleve G(E);
  G.Affecter(B, C, {});
  EXPECT_EQ(TRelationEleveResponsable::Chercher(E, B), LienB);
  EXPECT_EQ(Lien(E, B).ResponsableLegal, 1);
  EXPECT_EQ(Lien(E, C).ResponsableLegal, 2);
  EXPECT_FALSE(TRelationEleveResponsable::LienExiste(E, A));
  EXPECT_FALSE(G.Responsable1Nouveau);
  EXPECT_TRUE(G.Responsable2Nouveau);
}

// A single responsable receives report cards and letters; two new legal
// responsables at one address: the second gets neither report cards nor
// web space; at different addresses it gets both.
TEST_F(Liens, DestinatairesEtEspaceParents) {
  const Cardinal Seul = Eleve("SEUL");
  const Cardinal MemeAdresse = Eleve("MEME");
  const Cardinal Ailleurs = Eleve("AILLEURS");
  const Cardinal P = Responsable("P"), M = Responsable("M"), Q = Responsable("Q"), N = Responsable("N", "9 rue Loin");
  struct Cas {
    Cardinal Eleve, R1, R2;
    bool Bulletin2;
  };
  for (const Cas& c : {Cas{Seul, P, 0, false}, Cas{MemeAdresse, M, P, false}, Cas{Ailleurs, Q, N, true}}) {
    TGestionImportResponsablesDEleve G(c.Eleve);
    G.Affecter(c.R1, c.R2, {});
    G.AffecterDestinataires();
    const auto L1 = Lien(c.Eleve, c.R1);
    EXPECT_EQ(L1.DestinataireBulletin, 1) << c.Eleve;
    EXPECT_EQ(L1.DestinataireCourrier, 1) << c.Eleve;
    if (c.R2) {
      const auto L2 = Lien(c.Eleve, c.R2);
      EXPECT_EQ(L2.DestinataireBulletin, c.Bulletin2 ? 1 : 0) << c.Eleve;
      EXPECT_EQ(L2.DestinataireCourrier, 0) << c.Eleve;
    }
  }
  InitialiserAccesEspaceParents();
  EXPECT_EQ(Lien(Seul, P).AccesEspaceParents, 1);
  EXPECT_EQ(Lien(MemeAdresse, M).AccesEspaceParents, 1);
  EXPECT_EQ(Lien(MemeAdresse, P).AccesEspaceParents, 0);
  EXPECT_EQ(Lien(Ailleurs, N).AccesEspaceParents, 1);
}

// A deleted kinship is cleared from the links; a deleted student or
// responsable deletes its links.
TEST_F(Liens, VerificateursDesLiens) {
  TypeLienParenteEssai Pere;
  Pere.Libelle.SetValeur("PERE");
  Cardinal Lp = 0;
  LiensParente->CreerArticle(&Pere, Lp);
  const Cardinal E1 = Eleve("UN"), E2 = Eleve("DEUX");
  const Cardinal A = Responsable("A"), B = Responsable("B");
  const Cardinal Garde = Lier(E1, A, 1, Lp);
  const Cardinal SansEleve = Lier(E2, A, 1);
  const Cardinal SansResponsable = Lier(E1, B, 2);
  XiSupprimerArticle(TNetLienParenteEssai::Courant(), Lp);
  XiSupprimerArticle(TNetEleve::Courant(), E2);
  XiSupprimerArticle(TNetResponsable::Courant(), B);
  TErreur* Erreur =
      Relations->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
  ASSERT_NE(Erreur, nullptr);
  EXPECT_TRUE(TNetRelationEleveResponsable::Existe(Garde));
  TypeRelationEleveResponsable L;
  ASSERT_TRUE(TRelationEleveResponsable::Lire(Garde, L));
  EXPECT_EQ(L.NumeroLienParente, 0u);
  EXPECT_FALSE(TNetRelationEleveResponsable::Existe(SansEleve));
  EXPECT_FALSE(TNetRelationEleveResponsable::Existe(SansResponsable));
  std::vector<Cardinal> Liste;
  RelationsDeLienParente(0, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Garde});
}

// An 11.0.0.4 base loses its responsables without students; 11.0.0.5
// keeps them.
TEST_F(Liens, ResponsablesSansEleveApresUneBaseAncienne) {
  const Cardinal E = Eleve("UN");
  const Cardinal A = Responsable("A");
  Responsable("SEUL");
  Lier(E, A, 1);
  SupprimerResponsablesSansEleve(V(11, 0, 0, 5));
  EXPECT_EQ(TResponsable::Nombre(), 2);
  SupprimerResponsablesSansEleve(V(11, 0, 0, 4));
  EXPECT_EQ(TResponsable::Nombre(), 1);
  EXPECT_TRUE(TResponsable::Existe(A));
}

}  // namespace relation_responsable_essai
}  // namespace
}  // namespace grd
