// The responsable texts and lists that read its students: the children's
// names and credentials, the responsables of a class and those the list
// screen shows, and the selection of the unreachable mobile numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixturesPersonnes.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/people/RoutinesResponsable.h"

namespace grd {
namespace {
namespace responsables_eleves_essai {

using essai_trans::TBaseEssaiTrans;
using fixtures_personnes::TTableOuverte;

class ResponsablesDesEleves : public ::testing::Test {
 protected:
  ResponsablesDesEleves() {
    InitialiserModuleTablesPersonnes();
    Base.Version = essai_trans::VersionEssai(11, 0, 1, 5);
    DefinirIndexBaseCourante(0);
    Base.Tables = {E.Table.get(), R.Table.get(), L.Table.get(), C.Table.get()};
    DefinirFournisseurBases([this](Integer) -> IPortBase* { return &Base; });
  }
  ~ResponsablesDesEleves() override { DefinirFournisseurBases({}); }

  Cardinal Eleve(const char* Nom, const char* Prenom, const char* Login = "", const char* MotDePasse = "") {
    TypeEleve A;
    InitialiserEleve(A);
    A.Nom.SetValeur(Nom);
    A.Prenom.SetValeur(Prenom);
    A.Login.SetValeur(Login);
    A.MotDePasse.SetValeur(MotDePasse);
    Cardinal n = 0;
    EXPECT_FALSE(E.Table->CreerArticle(&A, n));
    return n;
  }
  Cardinal Responsable(const char* Nom, const std::function<void(TypeResponsable&)>& Plus = {}) {
    TypeResponsable A;
    TResponsable::Initialiser(A, "+33");
    A.Nom.SetValeur(Nom);
    if (Plus) Plus(A);
    Cardinal n = 0;
    EXPECT_FALSE(R.Table->CreerArticle(&A, n));
    return n;
  }
  void Lier(Cardinal El, Cardinal Re, Integer Genre, Byte Acces = 0) {
    TypeRelationEleveResponsable A;
    A.NumeroEleve = El;
    A.NumeroResponsable = Re;
    A.ResponsableLegal = Genre;
    A.AccesEspaceParents = Acces;
    Cardinal n = 0;
    EXPECT_FALSE(L.Table->CreerArticle(&A, n));
  }
  void DansClasse(Cardinal Classe, Cardinal El) {
    TypeRelationClasseEleve A;
    InitialiserRelationClasseEleve(A);
    A.NumeroClasse = Classe;
    A.NumeroEleve = El;
    A.DateDebut = PremierJourAnnee();
    A.DateFin = DernierJourAnneeScolaire();
    Cardinal n = 0;
    EXPECT_FALSE(C.Table->CreerArticle(&A, n));
  }
  void Extrait(Cardinal Re, Byte Valeur) {
    grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
    ASSERT_TRUE(XiAllerANumero(X, Re));
    X->Extrait = Valeur;
    XiModifier(X);
  }
  std::vector<Cardinal> Selection() {
    std::vector<Cardinal> S;
    TListeResponsable::Extraits(S);
    return S;
  }

  TBaseEssaiTrans Base;
  TTableOuverte<TNetEleve> E{Base, Base.Version};
  TTableOuverte<TNetResponsable> R{Base, Base.Version};
  TTableOuverte<TNetRelationEleveResponsable> L{Base, Base.Version};
  TTableOuverte<TNetRelationClasseEleve> C{Base, Base.Version};
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(ResponsablesDesEleves, NomsEtIdentifiantsDesEnfants) {
  const Cardinal Pere = Responsable("DURAND"), Seul = Responsable("MARTIN"), Aucun = Responsable("PETIT");
  const Cardinal Anne = Eleve("DURAND", "ANNE", "DURAA", "K7P2QX");
  const Cardinal Paul = Eleve("DURAND", "PAUL", "DURAP", "M3N8RT");
  const Cardinal Zoe = Eleve("DURAND", "ZOE");
  Lier(Anne, Pere, 1, 1);
  Lier(Paul, Pere, 1, 0);  // no web space through this link
  Lier(Zoe, Pere, 1, 1);
  Lier(Paul, Seul, 2);
  std::string T;
  TChaineResponsable::Enfants(Pere, T);
  EXPECT_EQ(T, "Anne DURAND, Paul DURAND et Zoe DURAND");
  TChaineResponsable::Enfants(Seul, T);
  EXPECT_EQ(T, "Paul DURAND");
  TChaineResponsable::Enfants(Aucun, T);
  EXPECT_EQ(T, "");
  TChaineResponsable::IdentifiantsEnfants(Pere, T);
  EXPECT_EQ(T,
            "Anne DURAND\r\n   Identifiant : DURAA\r\n   Mot de passe : K7P2QX\r\n"
            "Zoe DURAND\r\n   Identifiant : \r\n   Mot de passe : ");
  TChaineResponsable::IdentifiantsEnfants(Seul, T);
  EXPECT_EQ(T, "");
}

// The responsables of a class keep the working selection's order of the
// students and their links; without class, the selection itself.
TEST_F(ResponsablesDesEleves, ResponsablesDUneClasseEtDeLaListe) {
  const Cardinal Anne = Eleve("A", "ANNE"), Bea = Eleve("B", "BEA"), Hors = Eleve("C", "CLOE");
  const Cardinal Mere = Responsable("MERE"), Pere = Responsable("PERE"), Tante = Responsable("TANTE");
  const Cardinal Autre = Responsable("AUTRE");
  Lier(Anne, Pere, 2);
  Lier(Anne, Mere, 1);
  Lier(Bea, Mere, 1);
  Lier(Bea, Tante, 0, 1);
  Lier(Hors, Autre, 1, 1);
  Lier(Hors, Pere, 0, 1);  // web space, but not through a student of the class
  DansClasse(9, Anne);
  DansClasse(9, Bea);

  std::vector<Cardinal> Liste;
  TListeRelationEleveResponsable::ResponsablesDeClasse(9, false, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Mere, Pere, Tante}));
  TListeRelationEleveResponsable::ResponsablesDeClasse(9, true, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Mere});
  Extrait(Mere, 0);
  TListeRelationEleveResponsable::ResponsablesDeClasse(9, false, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Pere, Tante})) << "outside the working selection";
  TListeRelationEleveResponsable::ResponsablesDeClasse(0, true, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Autre});

  // Genre 1: legal 1 before legal 2 for each student; Extraire first puts
  // every responsable back, then keeps exactly the candidates.
  TListeRelationEleveResponsable::ResponsablesPourAffichage(9, 1, false, true, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Mere, Pere}));
  EXPECT_EQ(Selection(), (std::vector<Cardinal>{Mere, Pere}));
  TListeRelationEleveResponsable::ResponsablesPourAffichage(9, 0, true, true, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Tante});
  TListeRelationEleveResponsable::ResponsablesPourAffichage(0, 5, false, true, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Autre, Pere, Tante}));
  TListeRelationEleveResponsable::ResponsablesPourAffichage(0, 4, false, false, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{Pere, Tante}));
  EXPECT_EQ(Selection(), (std::vector<Cardinal>{Autre, Pere, Tante})) << "without Extraire the selection stays";
}

TEST_F(ResponsablesDesEleves, SelectionDesNumerosInvalides) {
  const auto Portable = [](const char* Numero, Byte SMS) {
    return [=](TypeResponsable& A) {
      A.TelephonePortable.Numero.SetValeur(Numero);
      A.SMSAutorise = SMS;
    };
  };
  const Cardinal Valide = Responsable("A", Portable("0612345678", 1));
  const Cardinal Court = Responsable("B", Portable("06123", 1));
  const Cardinal Refuse = Responsable("C", Portable("06123", 0));
  const Cardinal Ailleurs = Responsable("D", Portable("061", 1));
  const Cardinal Anne = Eleve("A", "ANNE");
  for (Cardinal Re : {Valide, Court, Refuse}) Lier(Anne, Re, 0);
  TPublipostageRelationEleveResponsable::ExtraireNumeroInvalide({Anne});
  EXPECT_EQ(Selection(), std::vector<Cardinal>{Court});
  TPublipostageResponsable::ExtraireNumeroInvalide({Valide, Ailleurs, Refuse});
  EXPECT_EQ(Selection(), std::vector<Cardinal>{Ailleurs});
}

// The walk by letter recipients: those accepting e-mail (1), those
// refusing it (2); a student without letter recipient only with 0.
TEST_F(ResponsablesDesEleves, MarcheParDestinatairesDesCourriers) {
  const Cardinal Mail = Responsable("MAIL", [](TypeResponsable& A) { A.EmailAutorise = 1; });
  const Cardinal Papier = Responsable("PAPIER", [](TypeResponsable& A) { A.EmailAutorise = 0; });
  const Cardinal Anne = Eleve("A", "ANNE"), Bea = Eleve("B", "BEA"), Cloe = Eleve("C", "CLOE"), Dan = Eleve("D", "DAN");
  const auto Courrier = [this](Cardinal El, Cardinal Re, Byte Destinataire) {
    TypeRelationEleveResponsable A;
    A.NumeroEleve = El;
    A.NumeroResponsable = Re;
    A.DestinataireCourrier = Destinataire;
    Cardinal n = 0;
    EXPECT_FALSE(L.Table->CreerArticle(&A, n));
  };
  Courrier(Anne, Mail, 1);
  Courrier(Bea, Papier, 1);
  Courrier(Cloe, Mail, 1);
  Courrier(Cloe, Papier, 1);
  Courrier(Dan, Mail, 0);  // linked, but no letter goes to him
  const auto Vus = [](Integer Filtre) {
    std::vector<Cardinal> V;
    ParcourirElevesResponsables([&] {
      V.push_back(XiNumeroCourant(TNetEleve::Courant()));
      return false;
    }, Filtre);
    return V;
  };
  EXPECT_EQ(Vus(0), (std::vector<Cardinal>{Anne, Bea, Cloe, Dan}));
  EXPECT_EQ(Vus(1), (std::vector<Cardinal>{Anne, Cloe}));
  EXPECT_EQ(Vus(2), (std::vector<Cardinal>{Bea, Cloe}));
  EXPECT_TRUE(Vus(3).empty());
}

TEST(LibelleGenreDuLien, ParRangLegal) {
  for (const auto& [Rang, Attendu] : {std::pair{1, "1er responsable"}, std::pair{2, "2nd responsable"},
                                      std::pair{0, "Responsable"}, std::pair{3, "Responsable"}}) {
    TypeRelationEleveResponsable L;
    L.ResponsableLegal = Rang;
    std::string T;
    TChaineRelationEleveResponsable::LibelleGenre(L, T);
    EXPECT_EQ(T, Attendu) << Rang;
  }
}

}  // namespace responsables_eleves_essai
}  // namespace
}  // namespace grd
