// The student records of 10.x bases: the 704-byte aligned layout from the
// independent fixtures, written back in the current layout and read again
// equal, and the links to the responsables of the legacy table rebuilt
// after each student is inserted (never twice).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FixturesPersonnel.h"
#include "engine/PortsBase.h"
#include "tables/people/EleveAnciens.h"
#include "tables/people/RoutinesEleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/Responsable.h"
#include "tables/people/ResponsablesAnciens.h"

namespace grd {
namespace {
namespace eleve_anciens_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::V;

// The internships' companies and supervisors belong to a later table
// issue: test-only declarations holding the Ident alone.
struct TypeStageEssai {
  Cardinal Ident = 0;
};
template <int N>
class TNetStageEssai;
template <int N>
using TBaseStageEssai = TNetTableEntite<TNetStageEssai<N>, TypeStageEssai>;
template <int N>
class TNetStageEssai : public TBaseStageEssai<N> {
  GRD_CLASSE_EN_LIGNE(TNetStageEssai, TBaseStageEssai<N>)
 public:
  using TBaseStageEssai<N>::TBaseStageEssai;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      TDeclarationTable D(N == 0 ? "ENTREPRISE" : "MAITREDESTAGE", N == 0 ? ".ENT" : ".MDS", sizeof(TypeStageEssai));
      D.Courante().Champ(GRD_CHAMP(TypeStageEssai, Ident));
      return D;
    }();
    InscrireDeclaration(&D);
    return D;
  }
};

class ElevesAnciens : public ::testing::Test {
 protected:
  void Ouvrir(const TypeVersion& Version) {
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    Base.Version = Version;
    Eleves.reset(TNetEleve::Ouvrir(&Base, Base.Version, "base.grd"));
    Responsables.reset(TNetResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Anciens.reset(TNetResponsablesAvant11_0_0::Ouvrir(&Base, Base.Version, "base.grd"));
    Liens.reset(TNetRelationEleveResponsable::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Eleves.get(), Responsables.get(), Anciens.get(), Liens.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
    // The old enumeration's Idents 17, 18 (kinships) and 19 (a status).
    DefinirTraductionAncienneEnumeration([](Cardinal Ident) { return Ident >= 17 && Ident <= 19 ? Ident + 100 : 0u; });
  }
  ~ElevesAnciens() override {
    DefinirTraductionAncienneEnumeration(nullptr);
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  TypeEleve Convertir(const std::string& Nom) {
    const std::vector<Byte>& S = Enregistrement(Nom);
    EXPECT_EQ(Eleves->TailleArticleStocke(), static_cast<Integer>(S.size()));
    TypeEleve E;
    EXPECT_FALSE(Eleves->ConvertirArticleLu(S.data(), &E, GM_Creation));
    return E;
  }
  // Inserts the converted student and runs what follows its reading.
  Cardinal Inserer(const std::string& Nom) {
    TypeEleve E = Convertir(Nom);
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    Eleves->ApresLectureArticle(Enregistrement(Nom).data(), n, &E);
    return n;
  }
  void LireResponsablesAnciens(const std::string& Nom = "REP_avant11") {
    const std::vector<Byte>& S = Enregistrement(Nom);
    TypeResponsables R;
    ASSERT_FALSE(Anciens->ConvertirArticleLu(S.data(), &R, GM_Creation));
    Anciens->ApresLectureArticle(S.data(), 1, &R);
  }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{
      Base, {"CIVILITE", "PAYS", "SITUATION", "PROFESSION", "LIEU", "MEF", "ETABLISSEMENT", "REGIMEELEVE",
             "STATUTELEVE", "Classe", "EXAMENSCOLAIRE", "DOSSIERMEDICAL", "PROVENANCE", "MOTIFDESORTIE",
             "LIENPARENTE"}};
  Possede<TNetEleve> Eleves;
  Possede<TNetResponsable> Responsables;
  Possede<TNetResponsablesAvant11_0_0> Anciens;
  Possede<TNetRelationEleveResponsable> Liens;
};

TEST_F(ElevesAnciens, Enregistrement704EcritPuisRelu) {
  Ouvrir(V(10, 2, 0));
  EXPECT_EQ(Eleves->ClassType(), TNetEleveAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(11, 0, 0)), TNetEleve::ClasseStatique());
  EXPECT_EQ(TNetEleve::Declaration().Controler(), std::vector<std::string>{});
  const TypeEleve E = Convertir("ELE_avant11");
  EXPECT_EQ(E.Ident, 5u);
  EXPECT_EQ(E.Nom.GetValeur(), "KERGOAT");
  EXPECT_EQ(E.Prenom.GetValeur(), "Léa");
  EXPECT_EQ(E.Prenom2.GetValeur(), "Anne");
  EXPECT_EQ(E.NumeroNational.GetValeur(), "1234567890A");
  EXPECT_EQ(E.InfoNaissance.Date, 38000.0);
  EXPECT_EQ(E.InfoNaissance.NumeroLieu, 11u);
  EXPECT_EQ(E.InfoNaissance.NumeroPaysNat, 3u);
  EXPECT_EQ(E.InfoNaissance.Sexe, 1);
  EXPECT_EQ(E.Adresse1.GetValeur(), "5 rue du Port");
  EXPECT_EQ(E.CodePostal.GetValeur(), "29900");
  EXPECT_EQ(E.Ville.GetValeur(), "Concarneau");
  EXPECT_EQ(E.Email.GetValeur(), "lea@exemple.fr");
  EXPECT_EQ(E.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(E.TelephonePortable.Numero.GetValeur(), "0633445566");
  EXPECT_EQ(E.SMSAutorise + E.OptionHistoireDesArts, 2);
  const TypeInfoAnnee& P = E.InfoAnnees[0];
  const TypeInfoAnnee& C = E.InfoAnnees[1];
  EXPECT_EQ(P.NumeroMEF * 1000 + P.NumeroEtablissement * 10 + P.NumeroRegime, 21u * 1000 + 220 + 23);
  EXPECT_EQ(P.Redoublant, 1);
  EXPECT_EQ(P.NumeroStatutEleve, 24u);
  EXPECT_EQ(P.DateDebutScolarite, 45000.0);
  EXPECT_EQ(P.DateFinScolarite, 45300.0);
  EXPECT_EQ(C.NumeroMEF, 31u);
  EXPECT_EQ(C.NumeroStatutEleve, 34u);
  EXPECT_EQ(C.DateFinScolarite, 45700.0);
  EXPECT_EQ(E.DateEntreeEtablissement, 44000.0);
  EXPECT_EQ(E.NumeroClasseAnneePrecedente, 12u);
  EXPECT_EQ(E.DernierEtablissement, 22u);
  EXPECT_EQ(E.InfoParents.Orphelin, 1);
  EXPECT_EQ(E.InfoParents.Pupille, 0);
  EXPECT_EQ(E.NumEleveGEP, 424242);
  EXPECT_EQ(E.Appel, 1);
  EXPECT_EQ(E.Historique, 0);
  EXPECT_EQ(E.NumeroExamenScolaire, 13u);
  EXPECT_EQ(E.NiveauASSR, 2);
  EXPECT_EQ(E.NumeroRNE.GetValeur(), "0290001A");
  EXPECT_EQ(E.MasquerMDP, 1);
  EXPECT_EQ(std::vector<Byte>(E.RegimeHebdomadaire, E.RegimeHebdomadaire + 7),
            (std::vector<Byte>{1, 1, 0, 1, 1, 0, 0}));
  EXPECT_EQ(E.TitulaireAFPS, 1);
  EXPECT_EQ(E.NumeroDossierMedical * 100 + E.NumeroProvenance * 10 + E.NumeroMotifDeSortie, 1400u + 150 + 16);
  EXPECT_EQ(E.AdhesionTransport, 1);
  EXPECT_EQ(E.IdentSconet, 987654);
  EXPECT_EQ(E.LoginCAS.GetValeur(), "");
  EXPECT_EQ(E.OptionLangueRegionaleA2, 0);

  // Written in the current layout and read again equal.
  TPoigneeXi Cellule{};
  Possede<TNetEleve> Courante(TNetEleve::Ouvrir(&Base, V(11, 0, 1, 5), "base.grd", &Cellule));
  ASSERT_EQ(Courante->ClassType(), TNetEleve::ClasseStatique());
  Courante->CreerXi();
  std::vector<Byte> Octets(static_cast<std::size_t>(Courante->TailleArticleStocke()), 0);
  TypeEleve Avant = E, Apres;
  EXPECT_FALSE(Courante->ConvertirArticleAEcrire(&Avant, Octets.data(), 0, 1));
  EXPECT_FALSE(Courante->ConvertirArticleLu(Octets.data(), &Apres, GM_Creation));
  EXPECT_EQ(Apres.Prenom.GetValeur(), E.Prenom.GetValeur());
  EXPECT_EQ(Apres.InfoAnnees[1].DateFinScolarite, E.InfoAnnees[1].DateFinScolarite);
  EXPECT_EQ(Apres.NumeroRNE.GetValeur(), E.NumeroRNE.GetValeur());
  EXPECT_EQ(Apres.IdentSconet, E.IdentSconet);
  EXPECT_TRUE(Apres.Login == E.Login);
  EXPECT_TRUE(Apres.LoginENT == E.LoginENT);
  EXPECT_TRUE(Apres.MotDePasse == E.MotDePasse);
  EXPECT_EQ(std::vector<Byte>(Apres.RegimeHebdomadaire, Apres.RegimeHebdomadaire + 7),
            std::vector<Byte>(E.RegimeHebdomadaire, E.RegimeHebdomadaire + 7));
  Courante->LibererXi();
}

TEST_F(ElevesAnciens, LiensAuxResponsablesReconstruits) {
  Ouvrir(V(10, 2, 0));
  LireResponsablesAnciens();
  ASSERT_EQ(TResponsable::Nombre(), 2);
  const Cardinal Eleve = Inserer("ELE_avant11");
  std::vector<Cardinal> Relations;
  TListeRelationEleveResponsable::RelationsDeEleve(Eleve, Relations);
  ASSERT_EQ(Relations.size(), 2u);
  std::set<Integer> Rangs;
  for (Cardinal r : Relations) {
    TypeRelationEleveResponsable L;
    ASSERT_TRUE(TRelationEleveResponsable::Lire(r, L));
    Rangs.insert(L.ResponsableLegal);
    EXPECT_EQ(L.ResponsableLegal, TNetResponsablesAvant11_0_0::RangDeResponsable(L.NumeroResponsable));
    EXPECT_EQ(L.DestinataireBulletin, L.ResponsableLegal == 1 ? 1 : 0);
    EXPECT_EQ(L.DestinataireCourrier, L.ResponsableLegal == 2 ? 1 : 0);
    EXPECT_EQ(L.NumeroEREGEP, 777);
    EXPECT_EQ(L.AccesEspaceParents, 1);
    // The kinship stored for that rank (its Ident while the kinship table
    // is not one of the frame's).
    EXPECT_EQ(L.NumeroLienParente, L.ResponsableLegal == 1 ? 7u : 8u);
  }
  EXPECT_EQ(Rangs, (std::set<Integer>{1, 2}));

  // Read again: a student already linked is not linked twice.
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(Eleve, E));
  Eleves->ApresLectureArticle(Enregistrement("ELE_avant11").data(), Eleve, &E);
  TListeRelationEleveResponsable::RelationsDeEleve(Eleve, Relations);
  EXPECT_EQ(Relations.size(), 2u);

  // A student whose old record names no responsables record gets none.
  const std::vector<Byte>& S = Enregistrement("ELE_avant11_sans_responsables");
  TypeEleve Autre;
  ASSERT_FALSE(Eleves->ConvertirArticleLu(S.data(), &Autre, GM_Creation));
  Autre.Nom.SetValeur("AUTRE");
  Cardinal n = 0;
  Eleves->CreerArticle(&Autre, n);
  Eleves->ApresLectureArticle(S.data(), n, &Autre);
  TListeRelationEleveResponsable::RelationsDeEleve(n, Relations);
  EXPECT_TRUE(Relations.empty());
}

TEST_F(ElevesAnciens, Version9) {
  Ouvrir(V(9, 5, 0));
  EXPECT_EQ(Eleves->ClassType(), TNetEleveAvant10_0_0::ClasseStatique());
  LireResponsablesAnciens("REP_avant10");  // old record 41: one responsable
  const Cardinal n = Inserer("ELE_avant10");
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(n, E));
  EXPECT_EQ(E.Nom.GetValeur(), "LE BIHAN");
  EXPECT_EQ(E.Email.GetValeur(), "erwan@exemple.fr");
  EXPECT_EQ(E.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(E.TelephonePortable.Numero.GetValeur(), "0644556677");
  EXPECT_EQ(E.SMSAutorise, 1);
  EXPECT_EQ(E.InfoAnnees[0].NumeroMEF, 21u);
  EXPECT_EQ(E.InfoAnnees[1].NumeroRegime, 33u);
  EXPECT_EQ(E.InfoAnnees[1].Redoublant, 1);
  // The status from the old enumeration; no schooling dates nor previous
  // status.
  EXPECT_EQ(E.InfoAnnees[1].NumeroStatutEleve, 119u);
  EXPECT_EQ(E.InfoAnnees[0].NumeroStatutEleve, 0u);
  EXPECT_EQ(E.InfoAnnees[0].DateDebutScolarite + E.InfoAnnees[1].DateFinScolarite, 0.0);
  EXPECT_EQ(E.DateEntreeEtablissement, 43000.0);
  EXPECT_EQ(E.NumeroClasseAnneePrecedente, 12u);
  EXPECT_EQ(E.DernierEtablissement, 22u);
  EXPECT_EQ(E.InfoParents.Pupille, 1);
  EXPECT_EQ(E.NumEleveGEP, 5151);
  EXPECT_EQ(E.NiveauASSR, 1);
  EXPECT_EQ(E.NumeroRNE.GetValeur(), "0290002B");
  EXPECT_EQ(std::vector<Byte>(E.RegimeHebdomadaire, E.RegimeHebdomadaire + 7),
            (std::vector<Byte>{0, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(E.IdentSconet, -1);
  EXPECT_EQ(E.NumeroDossierMedical + E.NumeroProvenance + E.NumeroMotifDeSortie + E.AdhesionTransport, 0u);

  // The one responsable of the old record, rank 2 (the last block read), its
  // kinship through the old enumeration.
  std::vector<Cardinal> Relations;
  TListeRelationEleveResponsable::RelationsDeEleve(n, Relations);
  ASSERT_EQ(Relations.size(), 1u);
  TypeRelationEleveResponsable L;
  ASSERT_TRUE(TRelationEleveResponsable::Lire(Relations[0], L));
  EXPECT_EQ(L.ResponsableLegal, 2);
  EXPECT_EQ(L.NumeroLienParente, 118u);
  EXPECT_EQ(L.NumeroEREGEP, 555);
  EXPECT_EQ(L.DestinataireBulletin * 10 + L.DestinataireCourrier, 1);
}

TEST_F(ElevesAnciens, AvantVersion9PuisDecoupage) {
  Ouvrir(V(8, 5, 0));
  EXPECT_EQ(Eleves->ClassType(), TNetEleveAvant9_0_0::ClasseStatique());
  LireResponsablesAnciens("REP_avant9");  // old record 43: one responsable
  const Cardinal n = Inserer("ELE_avant9");
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(n, E));
  EXPECT_EQ(E.Nom.GetValeur(), "TANGUY");
  EXPECT_EQ(E.Prenom.GetValeur(), "Marie Jeanne");
  EXPECT_EQ(E.NumeroNational.GetValeur(), "111222333C");
  EXPECT_EQ(E.InfoNaissance.Date, 36000.0);
  EXPECT_EQ(E.InfoNaissance.Sexe, 1);
  EXPECT_EQ(E.InfoAnnees[1].NumeroMEF, 31u);
  EXPECT_EQ(E.InfoAnnees[1].NumeroStatutEleve, 119u);
  EXPECT_EQ(E.DateEntreeEtablissement, 42000.0);
  EXPECT_EQ(E.InfoParents.Orphelin + E.InfoParents.Pupille, 2);
  EXPECT_EQ(E.NumEleveGEP, 6161);
  EXPECT_EQ(E.NiveauASSR, 3);
  EXPECT_EQ(E.NumeroRNE.GetValeur(), "0290003C");
  EXPECT_EQ(E.MasquerMDP, 1);
  EXPECT_EQ(E.TelephonePortable.Indicatif.GetValeur(), "+33");
  EXPECT_EQ(E.Adresse1.GetValeur() + E.Email.GetValeur() + E.Prenom2.GetValeur(), "");
  EXPECT_EQ(E.IdentSconet, -1);
  std::vector<Cardinal> Relations;
  TListeRelationEleveResponsable::RelationsDeEleve(n, Relations);
  ASSERT_EQ(Relations.size(), 1u);
  TypeRelationEleveResponsable L;
  ASSERT_TRUE(TRelationEleveResponsable::Lire(Relations[0], L));
  EXPECT_EQ(L.ResponsableLegal, 1);
  EXPECT_EQ(L.NumeroLienParente, 117u);
  EXPECT_EQ(L.NumeroEREGEP, 9);

  // The upgrades after loading split the two first names.
  TraitementsApresChargementEleve(V(8, 5, 0));
  ASSERT_TRUE(TNetEleve::Lire(n, E));
  EXPECT_EQ(E.Prenom.GetValeur(), "Marie");
  EXPECT_EQ(E.Prenom2.GetValeur(), "Jeanne");
  EXPECT_EQ(E.IdentSconet, -1);
}

TypeEleve LireEnseignant(const std::string& Nom, TClass Classe) {
  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces(
      Base, {"LIEU", "PAYS", "MEF", "ETABLISSEMENT", "REGIMEELEVE", "STATUTELEVE", "Classe", "EXAMENSCOLAIRE"});
  TPoigneeXi Cellule{};
  Possede<TNetXi> T(static_cast<const TClasseNetXi*>(Classe)->Create(&Base, "base.grd", "ELEVE", &Cellule));
  T->CreerXi();
  const std::vector<Byte>& S = Enregistrement(Nom);
  EXPECT_EQ(T->TailleArticleStocke(), static_cast<Integer>(S.size())) << Nom;
  TypeEleve E;
  E.IdentSconet = 99;
  E.NumEleveGEP = 99;
  EXPECT_FALSE(T->ConvertirArticleLu(S.data(), &E, GM_Creation)) << Nom;
  T->LibererXi();
  return E;
}

TEST(ElevesAnciensEnseignant, TroisLecteurs) {
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(10, 0, 0), true), TNetEleveCarnelisAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(9, 2, 0), true), TNetEleveCarnelisAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(8, 0, 0), true), TNetEleveCarnelisAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(8, 0, 0), false), TNetEleveAvant9_0_0::ClasseStatique());
  EXPECT_EQ(TNetEleve::ClasseLectureDe(V(11, 0, 0), true), TNetEleve::ClasseStatique());
  const struct {
    const char* Nom;
    TClass Classe;
    const char* Indicatif;
    bool Complet;  // addresses, phones, second names, 40-byte years
  } Cas[] = {{"ELE_enseignant_avant11", TNetEleveCarnelisAvant11_0_0::ClasseStatique(), "+687", true},
             {"ELE_enseignant_avant10", TNetEleveCarnelisAvant10_0_0::ClasseStatique(), "+33", true},
             {"ELE_enseignant_avant9", TNetEleveCarnelisAvant9_0_0::ClasseStatique(), "", false}};
  const std::vector<Byte> Zeros(sizeof(TypeLoginCrypte), 0);
  for (const auto& C : Cas) {
    const TypeEleve E = LireEnseignant(C.Nom, C.Classe);
    EXPECT_EQ(E.Ident, 8u) << C.Nom;
    EXPECT_EQ(E.Nom.GetValeur() + "|" + E.Prenom.GetValeur(), "RIOU|Gaël") << C.Nom;
    EXPECT_EQ(E.NumeroNational.GetValeur(), "444555666D") << C.Nom;
    EXPECT_EQ(E.NumeroClasseAnneePrecedente, 12u) << C.Nom;
    EXPECT_EQ(E.InfoNaissance.Date, 39500.0) << C.Nom;
    EXPECT_EQ(E.InfoAnnees[1].NumeroMEF, 31u) << C.Nom;
    EXPECT_EQ(E.InfoAnnees[1].Redoublant, 1) << C.Nom;
    EXPECT_EQ(E.DateEntreeEtablissement, 44500.0) << C.Nom;
    EXPECT_EQ(E.DernierEtablissement, 22u) << C.Nom;
    EXPECT_EQ(E.Appel, 1) << C.Nom;
    EXPECT_EQ(E.NumeroExamenScolaire, 13u) << C.Nom;
    EXPECT_EQ(E.NiveauASSR, 1) << C.Nom;
    EXPECT_EQ(E.NumeroRNE.GetValeur(), "0220004D") << C.Nom;
    EXPECT_EQ(E.TelephonePortable.Indicatif.GetValeur(), C.Indicatif) << C.Nom;
    EXPECT_EQ(E.Prenom2.GetValeur(), C.Complet ? "Yves" : "") << C.Nom;
    EXPECT_EQ(E.Ville.GetValeur(), C.Complet ? "Saint-Brieuc" : "") << C.Nom;
    EXPECT_EQ(E.TitulaireAFPS, C.Complet ? 1 : 0) << C.Nom;
    EXPECT_EQ(E.InfoAnnees[1].NumeroStatutEleve, std::string(C.Nom) == "ELE_enseignant_avant11" ? 34u : 0u);
    // Nothing of the credentials, national identifier nor GEP number.
    EXPECT_EQ(E.IdentSconet, 0) << C.Nom;
    EXPECT_EQ(E.NumEleveGEP, 0) << C.Nom;
    for (const void* Champ : {static_cast<const void*>(&E.Login), static_cast<const void*>(&E.LoginENT),
                              static_cast<const void*>(&E.LoginCAS)})
      EXPECT_EQ(std::memcmp(Champ, Zeros.data(), Zeros.size()), 0) << C.Nom;
    const std::vector<Byte> ZerosMdp(sizeof(TypeMotDePasseCrypte), 0);
    EXPECT_EQ(std::memcmp(&E.MotDePasse, ZerosMdp.data(), ZerosMdp.size()), 0) << C.Nom;
  }
}

TEST_F(ElevesAnciens, IdentifiantsAvantVersion8) {
  Ouvrir(V(7, 0, 0));
  const auto Eleve = [this](const char* Nom, const char* Prenom, Byte Historique = 0) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.Historique = Historique;
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  };
  const Cardinal A = Eleve("LE", "JEAN-PAUL"), B = Eleve("LE", "Jeanne"), H = Eleve("ANCIEN", "Luc", 1);
  TraitementsApresChargementEleve(V(7, 0, 0));
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(A, E));
  EXPECT_EQ(E.Login.GetValeur(), "LEJEA");
  const std::string Mdp = E.MotDePasse.GetValeur();
  EXPECT_EQ(Mdp.size(), 6u);
  for (char c : Mdp) EXPECT_NE(std::string("ABCDEFHJKMNPQRSTUVWXYZ2345789").find(c), std::string::npos) << Mdp;
  ASSERT_TRUE(TNetEleve::Lire(B, E));
  EXPECT_EQ(E.Login.GetValeur(), "LEJEA1");
  ASSERT_TRUE(TNetEleve::Lire(H, E));
  EXPECT_EQ(E.Login.GetValeur(), "");
}

TEST(DecoupageNomComplet, Cas) {
  const struct {
    const char* Texte;
    const char* Mot1;
    const char* Mot2;
    const char* Reste;
  } Cas[] = {{"Jean", "Jean", "", ""},
             {"Jean Pierre", "Jean", "Pierre", ""},
             {"Jean Pierre Marie  Louis", "Jean", "Pierre", "Marie  Louis"},
             {" Jean Pierre", " Jean Pierre", "", ""},
             {"Jean  Pierre", "Jean", " Pierre", ""},
             {"", "", "", ""}};
  for (const auto& C : Cas) {
    std::string Mot1 = "x", Mot2 = "x", Reste = "x";
    DecouperNomComplet(C.Texte, Mot1, Mot2, Reste);
    EXPECT_EQ(Mot1, C.Mot1) << C.Texte;
    EXPECT_EQ(Mot2, C.Mot2) << C.Texte;
    EXPECT_EQ(Reste, C.Reste) << C.Texte;
  }
}

TEST_F(ElevesAnciens, TraitementsApresChargement) {
  Ouvrir(V(8, 5, 0));
  const auto Eleve = [this](const char* Nom, const char* Prenom, double Naissance, Byte Historique = 0) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.Prenom.SetValeur(Prenom);
    E.InfoNaissance.Date = Naissance;
    E.Historique = Historique;
    E.IdentSconet = 77;
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    return n;
  };
  const Cardinal Double = Eleve("LE ROUX", "Jean Pierre Marie", 38000);
  const Cardinal Existant = Eleve("MORVAN", "Anne", 39000);
  const Cardinal Collision = Eleve("MORVAN", "Anne Sophie", 39000);
  const Cardinal Ancien = Eleve("ANCIEN", "Paul", 30000, 1);
  const auto Responsable = [this](const char* Nom) {
    TypeResponsable R;
    TResponsable::Initialiser(R);
    R.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Responsables->CreerArticle(&R, n);
    return n;
  };
  const auto Lier = [this](Cardinal E, Cardinal R) {
    TypeRelationEleveResponsable L;
    L.NumeroEleve = E;
    L.NumeroResponsable = R;
    Cardinal n = 0;
    Liens->CreerArticle(&L, n);
  };
  const Cardinal SeulAncien = Responsable("SEUL"), Partage = Responsable("PARTAGE");
  Lier(Ancien, SeulAncien);
  Lier(Ancien, Partage);
  Lier(Existant, Partage);

  TraitementsApresChargementEleve(V(8, 5, 0));
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(Double, E));
  EXPECT_EQ(E.Prenom.GetValeur() + "|" + E.Prenom2.GetValeur() + "|" + E.Prenom3.GetValeur(), "Jean|Pierre|Marie");
  EXPECT_EQ(E.IdentSconet, -1);
  // Another student already has that name and date of birth: kept whole.
  ASSERT_TRUE(TNetEleve::Lire(Collision, E));
  EXPECT_EQ(E.Prenom.GetValeur(), "Anne Sophie");
  EXPECT_EQ(E.Prenom2.GetValeur(), "");
  // The former student's links go, and the responsable left without any.
  std::vector<Cardinal> Relations;
  TListeRelationEleveResponsable::RelationsDeEleve(Ancien, Relations);
  EXPECT_TRUE(Relations.empty());
  EXPECT_FALSE(TResponsable::Existe(SeulAncien));
  EXPECT_TRUE(TResponsable::Existe(Partage));

  // A 10.1.0 base keeps the national identifiers and the first names.
  TypeEleve Recent;
  ASSERT_TRUE(TNetEleve::Lire(Existant, Recent));
  Recent.IdentSconet = 55;
  Eleves->ModifierArticle(Existant, &Recent);
  TraitementsApresChargementEleve(V(10, 1, 0));
  ASSERT_TRUE(TNetEleve::Lire(Existant, Recent));
  EXPECT_EQ(Recent.IdentSconet, 55);
  ASSERT_TRUE(TNetEleve::Lire(Collision, E));
  EXPECT_EQ(E.Prenom.GetValeur(), "Anne Sophie");
}

}  // namespace eleve_anciens_essai
}  // namespace
}  // namespace grd

namespace grd {
namespace {
namespace eleve_anciens_essai {

// The 9.x and older readers note the company and supervisor of the old
// record (Idents 70 and 71 in the fixtures) found in their tables; the
// internships are created from those notes once, then the notes are gone.
TEST_F(ElevesAnciens, StagesGardesPuisCrees) {
  struct Appel {
    std::string Libelle;
    Cardinal Eleve, Entreprise, Maitre;
    bool operator==(const Appel&) const = default;
  };
  std::vector<Appel> Appels;
  TPortsStagesAnciensEleves Ports;
  Ports.CreerStage = [&](std::string_view L, Cardinal E, Cardinal En, Cardinal M) {
    Appels.push_back({std::string(L), E, En, M});
  };
  Ports.EntrepriseDuMaitreDeStage = [](Cardinal M) { return M == 9 ? 3u : 0u; };
  DefinirPortsStagesAnciensEleves(Ports);
  for (const char* Nom : {"ELE_avant10", "ELE_avant9"}) {
    const bool Neuf = std::string(Nom) == "ELE_avant10";
    Ouvrir(Neuf ? V(9, 5, 0) : V(8, 5, 0));
    Possede<TNetStageEssai<0>> Entreprises(TNetStageEssai<0>::Ouvrir(&Base, Base.Version, "base.grd"));
    Possede<TNetStageEssai<1>> Maitres(TNetStageEssai<1>::Ouvrir(&Base, Base.Version, "base.grd"));
    Entreprises->CreerXi();
    Maitres->CreerXi();
    Base.Tables.push_back(Entreprises.get());
    if (Neuf) Base.Tables.push_back(Maitres.get());  // 8.x: no supervisor table, nothing noted for it
    Cardinal Entreprise = 0, Maitre = 0;
    for (Cardinal i = 1; i <= 71; ++i) {
      TypeStageEssai A;
      Cardinal n = 0;
      ASSERT_FALSE(Entreprises->CreerArticle(&A, n));
      if (A.Ident == 70) Entreprise = n;
      ASSERT_FALSE(Maitres->CreerArticle(&A, n));
      if (A.Ident == 71) Maitre = n;
    }
    const Cardinal n = Inserer(Nom);
    EXPECT_EQ(AssociationElevesEntreprises(), (std::map<Cardinal, Cardinal>{{n, Entreprise}})) << Nom;
    EXPECT_EQ(AssociationElevesMaitresDeStage().size(), Neuf ? 1u : 0u) << Nom;
    Appels.clear();
    CreerStagesDesAnciensEleves("Stage");
    EXPECT_EQ(Appels, (std::vector<Appel>{{"Stage", n, Entreprise, Neuf ? Maitre : 0}})) << Nom;
    EXPECT_TRUE(AssociationElevesEntreprises().empty());
    EXPECT_TRUE(AssociationElevesMaitresDeStage().empty());
    Base.Tables.resize(Base.Tables.size() - (Neuf ? 2 : 1));
    Entreprises->LibererXi();
    Maitres->LibererXi();
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    Base.Tables.clear();
  }
  // A supervisor noted alone: the internship takes his company.
  AssociationElevesMaitresDeStage()[5] = 9;
  Appels.clear();
  CreerStagesDesAnciensEleves("Stage");
  EXPECT_EQ(Appels, (std::vector<Appel>{{"Stage", 5, 3, 9}}));
  DefinirPortsStagesAnciensEleves({});
}

// Below 9.0.0 the week takes the regime's meals; below 9.0.16 no tick;
// below 11.0.17, or with the repair flag, the brevet information of the
// students with a class of the year.
TEST_F(ElevesAnciens, RegimesCochesEtBrevetApresChargement) {
  Ouvrir(V(8, 5, 0));
  Possede<TNetRegimeEleve> Regimes(TNetRegimeEleve::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetRelationClasseEleve> Classes(TNetRelationClasseEleve::Ouvrir(&Base, Base.Version, "base.grd"));
  Regimes->CreerXi();
  Classes->CreerXi();
  Base.Tables.push_back(Regimes.get());
  Base.Tables.push_back(Classes.get());
  TypeRegimeEleve R;
  InitialiserRegimeEleve(R);
  R.Libelle.SetValeur("Demi-pensionnaire");
  R.Genre = RepasDans(RepasMidi);
  Cardinal DemiPension = 0;
  ASSERT_FALSE(Regimes->CreerArticle(&R, DemiPension));
  const auto Eleve = [this](const char* Nom, Cardinal Regime) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    E.InfoAnnees[IA_Encours].NumeroRegime = Regime;
    Cardinal n = 0;
    Eleves->CreerArticle(&E, n);
    grd::Xi<TypeEleve> X = TNetEleve::Courant();
    XiAllerANumero(X, n);
    X->Coche = 1;
    XiModifier(X);
    return n;
  };
  const Cardinal Anne = Eleve("ANNE", DemiPension), Paul = Eleve("PAUL", 0), Lost = Eleve("LOST", 99);
  TypeRelationClasseEleve M;
  InitialiserRelationClasseEleve(M);
  M.NumeroClasse = 9;
  M.NumeroEleve = Anne;
  M.DateDebut = PremierJourAnnee();
  M.DateFin = PremierJourAnnee() + 100;
  Cardinal nm = 0;
  ASSERT_FALSE(Classes->CreerArticle(&M, nm));
  std::vector<std::pair<Cardinal, Cardinal>> Brevets;
  DefinirCreerInfosBrevetEleve([&](Cardinal E, Cardinal C) { Brevets.emplace_back(E, C); });

  TraitementsApresChargementEleve(V(8, 5, 0));
  TypeEleve E;
  ASSERT_TRUE(TNetEleve::Lire(Anne, E));
  EXPECT_EQ(std::vector<Byte>(E.RegimeHebdomadaire, E.RegimeHebdomadaire + 7), std::vector<Byte>(7, 1));
  EXPECT_EQ(E.Coche, 0);
  for (Cardinal n : {Paul, Lost}) {
    ASSERT_TRUE(TNetEleve::Lire(n, E));
    EXPECT_EQ(std::vector<Byte>(E.RegimeHebdomadaire, E.RegimeHebdomadaire + 7), std::vector<Byte>(7, 0));
    EXPECT_EQ(E.Coche, 0);
  }
  EXPECT_EQ(Brevets, (std::vector<std::pair<Cardinal, Cardinal>>{{Anne, 9}}));

  Brevets.clear();
  TraitementsApresChargementEleve(V(11, 0, 17));
  EXPECT_TRUE(Brevets.empty());
  Base.Options = OptionBaseReparerAppartenances;
  TraitementsApresChargementEleve(V(11, 0, 17), &Base);
  EXPECT_EQ(Brevets.size(), 1u);
  DefinirCreerInfosBrevetEleve(nullptr);
  Base.Tables.resize(Base.Tables.size() - 2);
  Regimes->LibererXi();
  Classes->LibererXi();
}

}  // namespace eleve_anciens_essai
}  // namespace
}  // namespace grd
