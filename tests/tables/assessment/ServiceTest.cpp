// The teaching services: the stored forms of every version read from the
// independent fixtures (tools/fixtures/services_enseignement.py) and written
// back, the required class or group, the default record, the changed
// services of replayed changes, the comparison of two bases and the merge
// of a teacher-side file (deletions noted when read, imports).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "DossierSource.h"
#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/FormatFichierBase.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/subjects/SurMatiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/ServicesPersonnes.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"

namespace grd {
namespace {
namespace service_essai {

// A table of another subsystem not built yet, reduced to an Ident and a
// label.
struct TypeReference {
  Cardinal Ident = 0;
  TypeChaineCourte<20> Libelle;
};

template <const char* Nom>
class TNetReference : public TNetTableEntite<TNetReference<Nom>, TypeReference> {
  using TBase = TNetTableEntite<TNetReference<Nom>, TypeReference>;
  GRD_CLASSE_EN_LIGNE(TNetReference, TBase)
 public:
  using TBase::TBase;
  static const TDeclarationTable& Declaration() {
    static const TDeclarationTable D = [] {
      using T = TypeReference;
      TDeclarationTable D(Nom, ".TST", sizeof(T));
      D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle));
      D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
      return D;
    }();
    return D;
  }
};

inline constexpr char NomMatiere[] = "MATIERE";
inline constexpr char NomSousMatiere[] = "SOUSMATIERE";
inline constexpr char NomSurMatiere[] = "SURMATIERE";
inline constexpr char NomMEF[] = "RELATIONMATIEREMEF";
using TNetMatiereEssai = TNetReference<NomMatiere>;
using TNetSousMatiereEssai = TNetReference<NomSousMatiere>;
using TNetSurMatiereEssai = TNetReference<NomSurMatiere>;
using TNetMEFEssai = TNetReference<NomMEF>;

TypeVersion V(Cardinal a, Cardinal b, Cardinal c) { return essai_trans::VersionEssai(a, b, c); }

const std::vector<Byte>& Enregistrement(const std::string& Nom) {
  static const std::map<std::string, std::vector<Byte>> M = [] {
    std::map<std::string, std::vector<Byte>> R;
    std::ifstream E(std::filesystem::path(aide_tests::DossierSource()) / "tests/tables/assessment/fixtures/services.txt");
    std::string Ligne;
    while (std::getline(E, Ligne)) {
      if (Ligne.empty() || Ligne[0] == '#') continue;
      const auto Blanc = Ligne.find(' ');
      std::vector<Byte> Octets;
      for (std::size_t i = Blanc + 1; i + 1 < Ligne.size(); i += 2)
        Octets.push_back(static_cast<Byte>(std::stoul(Ligne.substr(i, 2), nullptr, 16)));
      R[Ligne.substr(0, Blanc)] = std::move(Octets);
    }
    return R;
  }();
  static const std::vector<Byte> Vide;
  auto it = M.find(Nom);
  EXPECT_NE(it, M.end()) << "enregistrement absent : " << Nom;
  return it == M.end() ? Vide : it->second;
}

// Every message of a result tree.
void Messages(IResultat* R, std::vector<std::string>& Liste) {
  if (!R) return;
  if (!R->GetMessage().empty()) Liste.push_back(R->GetMessage());
  for (const IPtr<IResultat>& S : R->GetResultats()) Messages(S.get(), Liste);
}
Integer Compter(IResultat* R, const std::string& Texte) {
  std::vector<std::string> L;
  Messages(R, L);
  Integer n = 0;
  for (const std::string& m : L) n += m.find(Texte) != std::string::npos ? 1 : 0;
  return n;
}

bool MemesChamps(const TypeService& a, const TypeService& b) {
  auto Champs = [](const TypeService& s) {
    return std::tie(s.Ident, s.EstService, s.AfficherSurMatiere, s.AfficherSousMatiere, s.AfficherMoyenneSousMatiere,
                    s.AfficherProfResponsable, s.AfficherProfSousMatiere, s.AfficherToutProfSurLigneResponsable,
                    s.AfficherMatiereProfSurMemeLigne, s.AfficherMatiereSousService, s.AvecMoyenneMatiere,
                    s.AfficherMoyenneRegroupement, s.AppreciationParSousService, s.Facultatif, s.Visible,
                    s.EstPersonnalise, s.IdentServicePere, s.IdentServiceRattachement, s.NumeroSurMatiere,
                    s.NumeroMatiere, s.NumeroProfesseur, s.NumeroClasse, s.NumeroGroupe, s.NumeroRelationMatiereMEF,
                    s.OrdreRegroupement, s.OrdreDansRegroupement, s.OrdreDansReleve, s.VolumeHoraire,
                    s.EstEnCoEnseignement, s.VisibleDansReleve);
  };
  return Champs(a) == Champs(b);
}

// A test base that may be teacher-side.
class TBaseService : public essai_trans::TBaseEssaiTrans, public IBaseFormatFichier {
 public:
  bool Enseignant = false;
  void LireVersionProgramme(TypeVersion& Lue) override { Lue = Version; }
  void DefinirVersion(const TypeVersion& Lue) override { Version = Lue; }
  bool EstDansEtat(TypeEtatBase Etat) override { return TPortBaseFactice::EstDansEtat(Etat); }
  Integer CreerXi() override { return 0; }
  Integer NombreDonnees() override { return static_cast<Integer>(Tables.size()); }
  TCustomNetDonnee* DonneeDeNom(std::string_view Nom) override {
    for (TCustomNetTable* T : Tables)
      if (T->GetNom() == Nom) return T;
    return nullptr;
  }
  bool EstBaseCarnelis() override { return Enseignant; }
};

// The tables of one base: the services and every table they refer to.
struct TTablesBase {
  TBaseService Base;
  Possede<TNetService> Services;
  Possede<TNetMatiereEssai> Matieres;
  Possede<TNetSousMatiereEssai> SousMatieres;
  Possede<TNetSurMatiereEssai> SurMatieres;
  Possede<TNetMEFEssai> MEFs;
  Possede<TNetProfesseur> Professeurs;
  Possede<TNetClasse> Classes;
  Possede<TNetGroupe> Groupes;
  Possede<TNetEleve> Eleves;
  Possede<TNetRelationClasseEleve> ClassesEleves;
  Possede<TNetRelationGroupeEleve> GroupesEleves;

  void Ouvrir(Integer Index, const TypeVersion& Version, bool Enseignant) {
    Base.Index = Index;
    Base.Version = Version;
    Base.Enseignant = Enseignant;
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiereEssai::Ouvrir(&Base, Version, "base.grd"));
    SousMatieres.reset(TNetSousMatiereEssai::Ouvrir(&Base, Version, "base.grd"));
    SurMatieres.reset(TNetSurMatiereEssai::Ouvrir(&Base, Version, "base.grd"));
    MEFs.reset(TNetMEFEssai::Ouvrir(&Base, Version, "base.grd"));
    Professeurs.reset(TNetProfesseur::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Version, "base.grd"));
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    ClassesEleves.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    GroupesEleves.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(), Matieres.get(),    SousMatieres.get(), SurMatieres.get(),
                   MEFs.get(),     Professeurs.get(), Classes.get(),      Groupes.get(),
                   Eleves.get(),   ClassesEleves.get(), GroupesEleves.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  }
  void Fermer() {
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }

  template <class TTable>
  Cardinal Reference(TTable& Table, Cardinal Ident, const char* Libelle) {
    TypeReference R;
    R.Ident = Ident;
    R.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(Table.Handle(), &R);
  }
  Cardinal Professeur(Cardinal Ident, const char* Nom, const char* Prenom) {
    TypeProfesseur P;
    P.Ident = Ident;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    return XiAjouterArticle(Professeurs->Handle(), &P);
  }
  Cardinal Classe(Cardinal Ident, const char* Nom) {
    TypeClasse C;
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    return XiAjouterArticle(Classes->Handle(), &C);
  }
  Cardinal Groupe(Cardinal Ident, const char* Nom) {
    TypeGroupe G;
    G.Ident = Ident;
    G.Nom.SetValeur(Nom);
    return XiAjouterArticle(Groupes->Handle(), &G);
  }
  // The articles the fixtures name, Numeros apart from Idents: subject 5
  // (Numero 2), sub-subject 8 (Numero 3), super-subject 3, subject-MEF 6,
  // teacher 11 (Numero 2), class 2 (Numero 2), group 4 (Numero 2).
  void ReferencesDesFixtures() {
    Reference(*Matieres, 50, "Histoire");
    Reference(*Matieres, 5, "Anglais");
    Reference(*SousMatieres, 100, "Oral");
    Reference(*SousMatieres, 101, "Ecrit");
    Reference(*SousMatieres, 8, "Grammaire");
    Reference(*SurMatieres, 3, "Langues");
    Reference(*MEFs, 6, "MEF");
    Professeur(99, "AUTRE", "Alain");
    Professeur(11, "MARTIN", "Anne");
    Classe(20, "3A");
    Classe(2, "4B");
    Groupe(30, "Latin");
    Groupe(4, "Espagnol");
  }
  Possede<TNetService> Lecteur(const TypeVersion& Version) {
    const auto* C = static_cast<const TClasseNetXi*>(TNetService::ClasseLectureDe(Version, Base.Enseignant));
    return Possede<TNetService>(dynamic_cast<TNetService*>(C->Create(&Base, "base.grd", "SERVICE", &TNetService::Courants[static_cast<std::size_t>(Base.Index)])));
  }
  // A service placed straight in the store (its Ident kept).
  Cardinal Placer(TypeService S) { return XiAjouterArticle(Services->Handle(), &S); }
};

class Service : public ::testing::Test {
 protected:
  void SetUp() override {
    FournisseurAvant = FournisseurBases();
    AccesAvant = AccesDonneesBase();
    DefinirIndexBaseCourante(0);
    Ecole.Ouvrir(0, V(11, 0, 1), false);
    DefinirFournisseurBases([this](Integer i) -> IPortBase* {
      return i == 0 ? &Ecole.Base : i == 1 && Prof ? &Prof->Base : nullptr;
    });
    TAccesDonneesBase A = AccesAvant;
    A.DonneeDeNom = [this](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
      if (B == &Ecole.Base) return Ecole.Base.DonneeDeNom(Nom);
      if (Prof && B == &Prof->Base) return Prof->Base.DonneeDeNom(Nom);
      return nullptr;
    };
    DefinirAccesDonneesBase(A);
    ViderServicesModifies();
  }
  void TearDown() override {
    if (Prof) Prof->Fermer();
    Ecole.Fermer();
    DefinirAccesDonneesBase(AccesAvant);
    DefinirFournisseurBases(FournisseurAvant);
    DefinirFichierProfesseurFusionne({});
    DefinirPortsServicesEvaluation({});
    ViderServicesModifies();
  }
  // The teacher-side base at index 1, of that version.
  TTablesBase& OuvrirProf(const TypeVersion& Version) {
    Prof = std::make_unique<TTablesBase>();
    Prof->Ouvrir(1, Version, true);
    return *Prof;
  }
  static TypeService Service11(Cardinal Ident, Cardinal Matiere, Cardinal Classe, Cardinal Groupe,
                               Cardinal Professeur) {
    TypeService S;
    InitialiserArticleService(S);
    S.Ident = Ident;
    S.IdentServicePere = Ident;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = Groupe;
    S.NumeroProfesseur = Professeur;
    return S;
  }

  TTablesBase Ecole;
  std::unique_ptr<TTablesBase> Prof;
  TFournisseurBases FournisseurAvant;
  TAccesDonneesBase AccesAvant;
};

// Each layout read by its reader (and the reader chosen by version and
// side), every field checked on the current layout, the older ones
// converted as their product gives them, then each written back in the
// current layout and read equal.
TEST_F(Service, FormesStockees) {
  EXPECT_EQ(TNetService::Declaration().Controler(), std::vector<std::string>{});
  Ecole.ReferencesDesFixtures();
  struct Cas {
    const char* Enregistrement;
    TypeVersion Version;
    bool Enseignant;
    TClass Classe;
    Integer Taille;
    Byte Visible;
    Integer OrdreDansReleve;
    Byte VisibleDansReleve;
  };
  for (const Cas& c : {
           Cas{"service_11", V(11, 0, 0), false, TNetService::ClasseStatique(), 68, 1, 4, 0},
           Cas{"service_10", V(10, 2, 0), false, TNetServiceAvant11_0_0::ClasseStatique(), 72, 1, 4, 0},
           Cas{"service_8", V(8, 0, 0), false, TNetServiceAvant9_0_0::ClasseStatique(), 68, 1, -1, 1},
           Cas{"service_carnelis_10", V(10, 0, 0), true, TNetServiceCarnelisAvant11_0_0::ClasseStatique(), 76, 0, 4, 0},
           Cas{"service_carnelis_8", V(8, 5, 0), true, TNetServiceCarnelisAvant9_0_0::ClasseStatique(), 68, 1, 0, 0},
           Cas{"service_11", V(11, 0, 0), true, TNetService::ClasseStatique(), 68, 1, 4, 0},
       }) {
    SCOPED_TRACE(c.Enregistrement);
    Ecole.Base.Enseignant = c.Enseignant;
    EXPECT_EQ(TNetService::ClasseLectureDe(c.Version, c.Enseignant), c.Classe);
    Possede<TNetService> L = Ecole.Lecteur(c.Version);
    ASSERT_TRUE(L);
    EXPECT_EQ(L->TailleArticleStocke(), c.Taille);
    TypeService S;
    IPtr<IResultat> R = L->ConvertirArticleLu(Enregistrement(c.Enregistrement).data(), &S, GM_Creation);
    EXPECT_FALSE(R) << (R ? R->GetMessage() : "");
    EXPECT_EQ(S.Ident, 40u);
    EXPECT_EQ(S.EstService, 1);
    const Byte Drapeaux[12] = {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&S.AfficherSurMatiere, Drapeaux, 12), 0);
    EXPECT_EQ(S.Visible, c.Visible);
    EXPECT_EQ(S.EstPersonnalise, 1);
    EXPECT_EQ(S.IdentServicePere, 40u);
    EXPECT_EQ(S.IdentServiceRattachement, 0u);
    EXPECT_EQ(S.NumeroSurMatiere, 1u);
    EXPECT_EQ(S.NumeroMatiere, 2u);
    EXPECT_EQ(S.NumeroProfesseur, 2u);
    EXPECT_EQ(S.NumeroClasse, 2u);
    EXPECT_EQ(S.NumeroGroupe, 0u);
    EXPECT_EQ(S.NumeroRelationMatiereMEF, 1u);
    EXPECT_EQ(S.OrdreRegroupement, 7u);
    EXPECT_EQ(S.OrdreDansRegroupement, 2u);
    EXPECT_EQ(S.OrdreDansReleve, c.OrdreDansReleve);
    EXPECT_EQ(S.VolumeHoraire, 90u);
    // 8.x: co-teaching from the count (3 in the base's file, 0 in the
    // teacher's).
    EXPECT_EQ(S.EstEnCoEnseignement, std::string(c.Enregistrement) == "service_carnelis_8" ? 0 : 1);
    EXPECT_EQ(S.VisibleDansReleve, c.VisibleDansReleve);

    std::vector<Byte> Ecrit(68, 0);
    EXPECT_FALSE(Ecole.Services->ConvertirArticleAEcrire(&S, Ecrit.data(), 0, GM_Creation));
    if (std::string(c.Enregistrement) == "service_11") EXPECT_EQ(Ecrit, Enregistrement("service_11"));
    TypeService Relu;
    EXPECT_FALSE(Ecole.Services->ConvertirArticleLu(Ecrit.data(), &Relu, GM_Creation));
    Relu.Visible = S.Visible;
    EXPECT_TRUE(MemesChamps(Relu, S));
  }
}

// A sub-service's subject is a sub-subject: read and written through
// SOUSMATIERE; a service's through MATIERE.
TEST_F(Service, SousServiceSurLesSousMatieres) {
  Ecole.ReferencesDesFixtures();
  TypeService S;
  EXPECT_FALSE(Ecole.Services->ConvertirArticleLu(Enregistrement("sous_service_11").data(), &S, GM_Creation));
  EXPECT_EQ(S.EstService, 0);
  EXPECT_EQ(S.NumeroMatiere, 3u);
  EXPECT_EQ(S.IdentServiceRattachement, 40u);
  EXPECT_EQ(S.OrdreDansReleve, -1);
  std::vector<Byte> Ecrit(68, 0);
  EXPECT_FALSE(Ecole.Services->ConvertirArticleAEcrire(&S, Ecrit.data(), 0, GM_Creation));
  EXPECT_EQ(Ecrit, Enregistrement("sous_service_11"));
  // The same Ident as a service's subject names no subject.
  S.EstService = 1;
  Ecrit.assign(68, 0);
  EXPECT_TRUE(Ecole.Services->ConvertirArticleAEcrire(&S, Ecrit.data(), 0, GM_Creation));
}

// The class is required when there is no group and the group when there
// is no class: both 0 give two errors, a group alone none; an Ident that
// names nothing is reported and read as 0.
TEST_F(Service, ClasseOuGroupeRequis) {
  Ecole.ReferencesDesFixtures();
  TypeService S;
  IPtr<IResultat> R =
      Ecole.Services->ConvertirArticleLu(Enregistrement("service_sans_classe_ni_groupe_11").data(), &S, GM_Creation);
  ASSERT_TRUE(R);
  EXPECT_EQ(Compter(R.get(), "IDENT = 0"), 2);
  EXPECT_EQ(Compter(R.get(), "Classe"), 1);
  EXPECT_EQ(Compter(R.get(), "GROUPE"), 1);
  EXPECT_EQ(S.Ident, 43u);
  std::vector<Byte> Ecrit(68, 0);
  EXPECT_EQ(Compter(Ecole.Services->ConvertirArticleAEcrire(&S, Ecrit.data(), 0, GM_Creation).get(), "Numero = 0"), 2);

  R = Ecole.Services->ConvertirArticleLu(Enregistrement("service_groupe_11").data(), &S, GM_Creation);
  EXPECT_FALSE(R);
  EXPECT_EQ(S.NumeroGroupe, 2u);
  EXPECT_EQ(S.NumeroClasse, 0u);

  std::vector<Byte> Inconnu = Enregistrement("service_groupe_11");
  Inconnu[42] = 77;  // group Ident 77
  R = Ecole.Services->ConvertirArticleLu(Inconnu.data(), &S, GM_Creation);
  EXPECT_EQ(Compter(R.get(), "IDENT = 77"), 1);
  EXPECT_EQ(S.NumeroGroupe, 0u);
}

// Without any configuration flag, a new service has only EstService,
// AfficherProfResponsable, Visible and VisibleDansReleve set, and no
// transcript rank.
TEST_F(Service, ArticleParDefaut) {
  TypeService S;
  std::memset(&S, 0xAB, sizeof S);
  InitialiserArticleService(S);
  TypeService Attendu{};
  Attendu.EstService = 1;
  Attendu.AfficherProfResponsable = 1;
  Attendu.Visible = 1;
  Attendu.VisibleDansReleve = 1;
  Attendu.OrdreDansReleve = -1;
  EXPECT_TRUE(MemesChamps(S, Attendu));
}

// Replayed changes note the services they touch: a created or deleted
// sub-service its parent too; the list stays sorted without duplicates.
TEST_F(Service, ServicesModifiesParLesChangementsRecus) {
  Ecole.ReferencesDesFixtures();
  Ecole.Placer(Service11(40, 2, 2, 0, 2));
  Ecole.Placer(Service11(45, 1, 2, 0, 2));
  auto Stocke = [&](const TypeService& S) {
    std::vector<Byte> B(68, 0);
    Ecole.Services->ConvertirArticleAEcrire(&S, B.data(), 0, GM_Creation);
    return B;
  };
  TypeService Sous = Service11(41, 3, 2, 0, 2);
  Sous.EstService = 0;
  Sous.IdentServicePere = 40;
  EXPECT_FALSE(Ecole.Services->AppliquerModification(Stocke(Sous).data(), GM_Creation, 41));
  EXPECT_EQ(ServicesModifies(), (std::vector<Cardinal>{1, 3}));
  ViderServicesModifies();
  TypeService Change = Service11(45, 1, 2, 0, 2);
  Change.Facultatif = 1;
  EXPECT_FALSE(Ecole.Services->AppliquerModification(Stocke(Change).data(), GM_Modification, 45));
  EXPECT_EQ(ServicesModifies(), (std::vector<Cardinal>{2}));
  EXPECT_FALSE(Ecole.Services->AppliquerModification(nullptr, GM_Suppression, 41));
  EXPECT_EQ(ServicesModifies(), (std::vector<Cardinal>{1, 2, 3}));
  EXPECT_EQ(TNetService::Nombre(), 2);
}

// Two bases whose service differs by AfficherProfResponsable: exactly one
// difference line; an identical one none. The references compare by the
// Idents they name.
TEST_F(Service, ComparaisonDeDeuxBases) {
  Ecole.ReferencesDesFixtures();
  TTablesBase& Autre = OuvrirProf(V(11, 0, 1));
  Autre.Base.Enseignant = false;
  Autre.ReferencesDesFixtures();
  TypeService A = Service11(40, 2, 2, 0, 2);
  TypeService B = A;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Ecole.Base, P1);
  ArticleDansBase(&B, &Autre.Base, P2);
  EXPECT_FALSE(Autre.Services->ComparerArticles(&P1, &P2));
  B.AfficherProfResponsable = 0;
  IPtr<IResultat> R = Autre.Services->ComparerArticles(&P1, &P2);
  std::vector<std::string> L;
  Messages(R.get(), L);
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[0], "Différence repérée sur l'article d'Ident = 40");
  EXPECT_EQ(L[1], "Article1.AfficherProfResponsable = -1 et Article2.AfficherProfResponsable = 0");
  B = A;
  B.NumeroClasse = 1;  // the class of Ident 20
  L.clear();
  Messages(Autre.Services->ComparerArticles(&P1, &P2).get(), L);
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[1], "Article1.NumeroClasse(Ident) = 2 et Article2.NumeroClasse(Ident) = 20");
}

// The equivalent of a service in another base is found by meaning; the
// description of a missing one names the teacher and the class.
TEST_F(Service, EquivalentEtArticleIntrouvable) {
  Ecole.ReferencesDesFixtures();
  const Cardinal Local = Ecole.Placer(Service11(40, 2, 2, 0, 2));
  TTablesBase& Autre = OuvrirProf(V(11, 0, 1));
  Autre.Professeur(11, "MARTIN", "Anne");  // Numero 1 there
  Autre.Classe(2, "4B");
  Autre.Reference(*Autre.Matieres, 5, "Anglais");
  TypeService A = Service11(70, 1, 1, 0, 1);
  TArticleDansBase P;
  ArticleDansBase(&A, &Autre.Base, P);
  Integer n = 0;
  Ecole.Services->ChercherArticleEquivalent(&P, n);
  EXPECT_EQ(n, static_cast<Integer>(Local));
  A.NumeroProfesseur = 0;
  Ecole.Services->ChercherArticleEquivalent(&P, n);
  EXPECT_EQ(n, -1);
  A.NumeroProfesseur = 1;
  EXPECT_EQ(Autre.Services->ErreurArticleIntrouvableDe(&A),
            "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = 70\r\n"
            "   Article.Professeur = MARTIN Anne\r\n   Article.Matiere = \r\n    Article.Classe = 4B\r\n");
}

// A teacher-side file: a service whose byte 5 is set is read and noted;
// the merge deletes the local service equivalent to it, and reports the
// five key-3 values when there is none.
TEST_F(Service, SuppressionsDuFichierProfesseur) {
  Ecole.ReferencesDesFixtures();
  const Cardinal Local = Ecole.Placer(Service11(60, 2, 2, 0, 2));
  Ecole.Placer(Service11(61, 2, 1, 0, 2));
  TTablesBase& Fichier = OuvrirProf(V(10, 0, 0));
  Fichier.ReferencesDesFixtures();
  ASSERT_EQ(Fichier.Services->ClassType(), TNetServiceCarnelisAvant11_0_0::ClasseStatique());
  Fichier.Base.AjouterEtat(ebEnLecture);
  EXPECT_FALSE(Fichier.Services->AppliquerModification(Enregistrement("service_carnelis_10").data(), GM_Creation, 40));
  std::vector<Byte> Garde = Enregistrement("service_carnelis_10");
  Garde[0] = 41;  // Ident 41, kept
  Garde[5] = 0;
  Garde[32] = 50;  // the subject of Ident 50
  EXPECT_FALSE(Fichier.Services->AppliquerModification(Garde.data(), GM_Creation, 41));
  Fichier.Base.RetirerEtat(ebEnLecture);
  EXPECT_EQ(ArticlesLusMemorises(&Fichier.Base, "SERVICE"), std::vector<Cardinal>{1});

  EXPECT_FALSE(SupprimerArticlesMemorises(*Fichier.Services, *Ecole.Services));
  EXPECT_FALSE(TNetService::Existe(Local));
  EXPECT_EQ(TNetService::Nombre(), 1);
  EXPECT_TRUE(ArticlesLusMemorises(&Fichier.Base, "SERVICE").empty());

  // Nothing left to match: the report, nothing deleted.
  MemoriserArticleLu(&Fichier.Base, "SERVICE", 1);
  IPtr<IResultat> R = SupprimerArticlesMemorises(*Fichier.Services, *Ecole.Services);
  ASSERT_TRUE(R);
  EXPECT_FALSE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(),
            "Article à supprimer non trouvé. Table SERVICE, article dans carnelis [EstService = 1, NumeroMatiere = 2, "
            "NumeroClasse = 2, NumeroGroupe = 0, NumeroProfesseur = 2]");
  EXPECT_EQ(TNetService::Nombre(), 1);
}

// The import of a teacher-side service: its references translated, a new
// service when none has its key-3 values, the settings of the file on the
// owner's existing whole service, nothing for a service the owner does
// not teach; each translation recorded for the tables merged after.
TEST_F(Service, ImportDuFichierProfesseur) {
  Ecole.ReferencesDesFixtures();
  TTablesBase& Fichier = OuvrirProf(V(11, 0, 1));
  Fichier.Professeur(11, "MARTIN", "Anne");  // the owner, Numero 1 in the file
  Fichier.Professeur(12, "DURAND", "Paul");  // Numero 2 in the file
  DefinirFichierProfesseurFusionne([] { return TFichierProfesseurFusionne{1, 11}; });
  TTranslateurCle* Traducteur = grd::Creer<TTranslateurCle>();
  Traducteur->AjouterTraduction("MATIERE", 7, 2);
  Traducteur->AjouterTraduction("Classe", 9, 2);
  // The teachers recorded by their Idents in the file (11 and 12).
  Traducteur->AjouterTraduction("PROFESSEUR", 11, 2);
  Traducteur->AjouterTraduction("PROFESSEUR", 12, 1);

  TypeService Source = Service11(300, 7, 9, 0, 1);
  Source.Facultatif = 1;
  Cardinal Numero = 5;
  IPtr<IResultat> R;
  Ecole.Services->ImporterArticle(Numero, R, Traducteur, &Source);
  EXPECT_FALSE(R) << (R ? R->GetMessage() : "");
  ASSERT_EQ(TNetService::Nombre(), 1);
  TypeService Cree;
  ASSERT_TRUE(TService::Lire(Numero, Cree));
  EXPECT_EQ(Cree.NumeroMatiere, 2u);
  EXPECT_EQ(Cree.NumeroClasse, 2u);
  EXPECT_EQ(Cree.NumeroProfesseur, 2u);
  EXPECT_EQ(Cree.Facultatif, 1);
  EXPECT_EQ(Cree.IdentServicePere, Cree.Ident);
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur->Traduire("SERVICE", 5, Traduit));
  EXPECT_EQ(Traduit, Numero);

  // Again with other settings: the same local service takes them.
  Source.Facultatif = 0;
  Source.VolumeHoraire = 6;
  Cardinal Encore = 8;
  Ecole.Services->ImporterArticle(Encore, R, Traducteur, &Source);
  EXPECT_FALSE(R);
  EXPECT_EQ(Encore, Numero);
  TService::Lire(Numero, Cree);
  EXPECT_EQ(Cree.Facultatif, 0);
  EXPECT_EQ(Cree.VolumeHoraire, 6u);
  EXPECT_EQ(TNetService::Nombre(), 1);

  // Another teacher's service of the file is not the owner's: nothing.
  TypeService Autre = Service11(301, 7, 9, 0, 2);
  Cardinal Rien = 9;
  Ecole.Services->ImporterArticle(Rien, R, Traducteur, &Autre);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetService::Nombre(), 1);
  EXPECT_FALSE(Traducteur->Traduire("SERVICE", 9, Traduit));
  Traducteur->Free();
}

// A co-taught service of the file whose responsible teacher is another:
// the owner teaches it through his sub-service, so it is created here.
TEST_F(Service, ImportDUnServiceCoEnseigneParLeProprietaire) {
  Ecole.ReferencesDesFixtures();
  TTablesBase& Fichier = OuvrirProf(V(11, 0, 1));
  Fichier.Professeur(11, "MARTIN", "Anne");  // the owner, Numero 1 in the file
  Fichier.Professeur(12, "DURAND", "Paul");
  TypeService CoEnseigne = Service11(300, 1, 1, 0, 2);
  CoEnseigne.EstEnCoEnseignement = 1;
  const Cardinal Source = Fichier.Placer(CoEnseigne);
  DefinirFichierProfesseurFusionne([] { return TFichierProfesseurFusionne{1, 11}; });
  TTranslateurCle* Traducteur = grd::Creer<TTranslateurCle>();
  Traducteur->AjouterTraduction("MATIERE", 1, 2);
  Traducteur->AjouterTraduction("Classe", 1, 2);
  Traducteur->AjouterTraduction("PROFESSEUR", 1, 2);
  Traducteur->AjouterTraduction("PROFESSEUR", 2, 1);
  // Without the owner's share the service is another teacher's: nothing.
  Cardinal Numero = Source;
  IPtr<IResultat> R;
  Ecole.Services->ImporterArticle(Numero, R, Traducteur, &CoEnseigne);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetService::Nombre(), 0);
  TypeService Part = Service11(301, 1, 1, 0, 1);
  Part.EstService = 0;
  Part.IdentServicePere = 300;
  Fichier.Placer(Part);
  Numero = Source;
  Ecole.Services->ImporterArticle(Numero, R, Traducteur, &CoEnseigne);
  EXPECT_FALSE(R) << (R ? R->GetMessage() : "");
  ASSERT_EQ(TNetService::Nombre(), 1);
  TypeService Cree;
  ASSERT_TRUE(TService::Lire(Numero, Cree));
  EXPECT_EQ(Cree.NumeroProfesseur, 1u);
  EXPECT_EQ(IndexBaseCourante(), 0);
  Traducteur->Free();
}

// A sub-service of the file: created under the local service its parent
// was merged into, for its translated sub-subject and teacher, with the
// parent's class.
TEST_F(Service, ImportDUnSousService) {
  Ecole.ReferencesDesFixtures();
  const Cardinal Pere = Ecole.Placer(Service11(40, 2, 2, 0, 2));
  TTablesBase& Fichier = OuvrirProf(V(11, 0, 1));
  Fichier.Professeur(11, "MARTIN", "Anne");
  const Cardinal PereFichier = Fichier.Placer(Service11(300, 1, 1, 0, 1));
  DefinirFichierProfesseurFusionne([] { return TFichierProfesseurFusionne{1, 11}; });
  TTranslateurCle* Traducteur = grd::Creer<TTranslateurCle>();
  Traducteur->AjouterTraduction("SOUSMATIERE", 4, 3);
  Traducteur->AjouterTraduction("Classe", 1, 2);
  Traducteur->AjouterTraduction("PROFESSEUR", 1, 2);
  Traducteur->AjouterTraduction("SERVICE", PereFichier, Pere);
  TypeService Sous = Service11(301, 4, 1, 0, 1);
  Sous.EstService = 0;
  Sous.IdentServicePere = 300;
  Cardinal Numero = 2;
  IPtr<IResultat> R;
  Ecole.Services->ImporterArticle(Numero, R, Traducteur, &Sous);
  EXPECT_FALSE(R) << (R ? R->GetMessage() : "");
  TypeService Cree;
  ASSERT_TRUE(TService::Lire(Numero, Cree));
  EXPECT_EQ(Cree.EstService, 0);
  EXPECT_EQ(Cree.IdentServicePere, 40u);
  EXPECT_EQ(Cree.NumeroMatiere, 3u);
  EXPECT_EQ(Cree.NumeroClasse, 2u);
  EXPECT_EQ(Cree.NumeroProfesseur, 2u);
  EXPECT_EQ(TService::NumeroServicePere(Numero), Pere);
  EXPECT_EQ(TService::NumeroMatiereService(Numero), 2u);
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur->Traduire("SERVICE", 2, Traduit));
  EXPECT_EQ(Traduit, Numero);
  Traducteur->Free();
}

// The class functions over a service, its sub-service and a part of a
// group service; key 3 refuses a second teaching of the same values.
TEST_F(Service, FonctionsDeClasse) {
  Ecole.ReferencesDesFixtures();
  TypeService Entier = Service11(40, 2, 2, 0, 2);
  Entier.EstEnCoEnseignement = 1;
  const Cardinal Pere = Ecole.Placer(Entier);
  TypeService Sous = Service11(41, 3, 2, 0, 1);
  Sous.EstService = 0;
  Sous.IdentServicePere = 40;
  const Cardinal Fils = Ecole.Placer(Sous);
  const Cardinal Partie = Ecole.Placer(Service11(42, 2, 2, 2, 2));
  EXPECT_TRUE(TService::Existe(true, 2, 2, 0, 2));
  EXPECT_FALSE(TService::Existe(false, 2, 2, 0, 2));
  Cardinal n = 9;
  EXPECT_TRUE(TService::ChercherSousService(3, 2, 0, 1, n));
  EXPECT_EQ(n, Fils);
  EXPECT_FALSE(TService::ChercherSousService(3, 2, 0, 2, n));
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(TService::NumeroDIdent(41), Fils);
  EXPECT_EQ(TService::NumeroServicePere(Fils), Pere);
  EXPECT_EQ(TService::NumeroServicePere(Pere), Pere);
  EXPECT_EQ(TService::NumeroServicePere(99), 0u);
  EXPECT_EQ(TService::NumeroMatiereService(Fils), 2u);
  EXPECT_TRUE(TService::EstEnCoEnseignement(Fils));
  EXPECT_TRUE(TService::EstCoEnseignePar(Fils, 1));
  EXPECT_FALSE(TService::EstCoEnseignePar(Fils, 2));
  EXPECT_FALSE(TService::EstService(Fils));
  EXPECT_TRUE(TService::EstServicePartie(Partie));
  EXPECT_FALSE(TService::EstServicePartie(Pere));
  EXPECT_TRUE(TService::EstSansGroupe(Pere));
  EXPECT_FALSE(TService::EstSansClasse(Partie));
  EXPECT_FALSE(TService::EstSansClasse(99));
  TypeService Double = Service11(0, 2, 2, 0, 2);
  Cardinal Cree = 0;
  IPtr<IResultat> R = Ecole.Services->CreerArticle(&Double, Cree);
  EXPECT_EQ(Cree, 0u);
  EXPECT_TRUE(R);
}

// Without a file being merged, the import is an error, never a creation.
TEST_F(Service, ImportSansFichierFusionne) {
  TypeService Source = Service11(300, 7, 9, 0, 1);
  Cardinal Numero = 1;
  IPtr<IResultat> R;
  Ecole.Services->ImporterArticle(Numero, R, nullptr, &Source);
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(TNetService::Nombre(), 0);
}

// The students of services: a class service, a class service with a
// group, a group service through its part; the walk of the current
// service's students; the service of an assignment in the student's class.
TEST_F(Service, ElevesDesServices) {
  Ecole.ReferencesDesFixtures();
  const Cardinal DeClasse = Ecole.Placer(Service11(40, 2, 2, 0, 2));
  const Cardinal AvecGroupe = Ecole.Placer(Service11(41, 1, 2, 2, 2));
  const Cardinal DeGroupe = Ecole.Placer(Service11(50, 2, 0, 2, 2));
  TypeService Partie = Service11(51, 2, 1, 2, 2);
  Partie.IdentServicePere = 50;
  Ecole.Placer(Partie);
  TypeEleve E;
  InitialiserEleve(E);
  E.Ident = 7;
  E.Nom.SetValeur("DURAND");
  const Cardinal Eleve = XiAjouterArticle(Ecole.Eleves->Handle(), &E);
  E.Ident = 8;
  E.Nom.SetValeur("PETIT");
  const Cardinal Autre = XiAjouterArticle(Ecole.Eleves->Handle(), &E);
  auto Membre = [&](auto& Table, auto Relation, Cardinal n, Cardinal Conteneur, double Debut, double Fin) {
    static Cardinal Ident = 0;
    Relation.Ident = ++Ident;
    Relation.NumeroEleve = n;
    Relation.DateDebut = Debut;
    Relation.DateFin = Fin;
    if constexpr (requires { Relation.NumeroClasse; })
      Relation.NumeroClasse = Conteneur;
    else
      Relation.NumeroGroupe = Conteneur;
    XiAjouterArticle(Table.Handle(), &Relation);
  };
  Membre(*Ecole.ClassesEleves, TypeRelationClasseEleve{}, Eleve, 2, 100, 200);
  Membre(*Ecole.ClassesEleves, TypeRelationClasseEleve{}, Autre, 1, 100, 200);
  Membre(*Ecole.GroupesEleves, TypeRelationGroupeEleve{}, Eleve, 2, 150, 200);
  Membre(*Ecole.GroupesEleves, TypeRelationGroupeEleve{}, Autre, 2, 100, 200);
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Eleve));
  struct Cas {
    Cardinal Service, Classe;
    double Debut, Fin;
    bool Attendu;
  };
  for (const Cas& c : {Cas{DeClasse, 0, 120, 130, true}, Cas{DeClasse, 1, 120, 130, false},
                       Cas{DeClasse, 0, 90, 130, false}, Cas{AvecGroupe, 0, 160, 170, true},
                       Cas{AvecGroupe, 0, 120, 130, false}, Cas{DeGroupe, 0, 160, 170, false},
                       Cas{DeGroupe, 2, 160, 170, true}}) {
    SCOPED_TRACE(testing::Message() << c.Service << " " << c.Classe << " " << c.Debut);
    EXPECT_EQ(EleveCourantDansService(c.Service, c.Classe, c.Debut, c.Fin), c.Attendu);
  }
  // The other student, in class 1 and the group: through the part of class 1.
  ASSERT_TRUE(XiAllerANumero(TNetEleve::Courant(), Autre));
  EXPECT_TRUE(EleveCourantDansService(DeGroupe, 0, 120, 130));

  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), DeGroupe));
  std::vector<std::string> Noms;
  EXPECT_FALSE(ParcourirElevesServiceCourant([&] { return Noms.push_back(TNetEleve::Courant()->Nom), false; }, 100, 200));
  EXPECT_EQ(Noms, (std::vector<std::string>{"DURAND", "PETIT"}));
  EXPECT_EQ(XiNumeroCourant(TNetEleve::Courant()), Autre);
  ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), DeClasse));
  Noms.clear();
  ParcourirElevesServiceCourant([&] { return Noms.push_back(TNetEleve::Courant()->Nom), false; }, 100, 200);
  EXPECT_EQ(Noms, std::vector<std::string>{"DURAND"});

  // The assignment given to the group service and the class service.
  Cardinal Trouve = 0;
  TypeService Lu;
  EXPECT_FALSE(TService::ServiceDevoirDansClasseEleve(Eleve, 3, Trouve, Lu));
  DefinirPortsServicesEvaluation({{}, [&](Cardinal Devoir, double& Date, std::vector<Cardinal>& Services) {
                            Date = 150;
                            Services = {DeGroupe, AvecGroupe};
                            return Devoir == 3;
                          }});
  EXPECT_TRUE(TService::ServiceDevoirDansClasseEleve(Eleve, 3, Trouve, Lu));
  EXPECT_EQ(Trouve, AvecGroupe);
  EXPECT_EQ(Lu.Ident, 41u);
  EXPECT_FALSE(TService::ServiceDevoirDansClasseEleve(Autre, 3, Trouve, Lu));
  EXPECT_EQ(Trouve, 0u);
  EXPECT_FALSE(TService::ServiceDevoirDansClasseEleve(Eleve, 4, Trouve, Lu));
}

// Without the period settings' table, every setting has its default.
TEST_F(Service, ReglagesParDefautDesPeriodes) {
  TypeReglagesPeriodeService R = ReglagesPeriodeService(1, 2);
  EXPECT_EQ(R.CoefficientService, 256);
  EXPECT_EQ(R.CoefficientNoteHaute, 256);
  EXPECT_FALSE(R.MoyenneParSousMatiere);
  EXPECT_EQ(R.Arrondi, PasDArrondi);
  DefinirPortsServicesEvaluation({[](Cardinal Service, Cardinal, TypeReglagesPeriodeService& Lus) {
                            Lus.CoefficientService = 512;
                            return Service == 1;
                          },
                          {}});
  EXPECT_EQ(ReglagesPeriodeService(1, 2).CoefficientService, 512);
  EXPECT_EQ(ReglagesPeriodeService(9, 2).CoefficientService, 256);
}

// Once the services are registered, the subjects know which of them
// services use and the services know the subjects' long labels.
TEST(ServicesEtMatieres, UtilisationsEtLibelles) {
  InitialiserTablesServices();
  TBaseService Base;
  Base.Version = V(11, 0, 1);
  DefinirIndexBaseCourante(0);
  Possede<TNetService> Services(TNetService::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetMatiere> Matieres(TNetMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetSurMatiere> SurMatieres(TNetSurMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
  Possede<TNetMetaMatiere> Metas(TNetMetaMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
  Base.Tables = {Services.get(), Matieres.get(), SurMatieres.get(), Metas.get()};
  for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
  essai_trans::TAccesTablesEssai Acces{Base};
  TypeMetaMatiere Meta;
  Meta.Ident = 70;
  Meta.Libelle.SetValeur("LV1");
  const Cardinal LV1 = XiAjouterArticle(Metas->Handle(), &Meta);
  TypeMatiere M;
  M.NumeroMetaMatiere = LV1;
  M.Ident = 5;
  M.Libelle.SetValeur("ANGLAIS");
  M.Code.SetValeur("AGL1");
  M.LibelleLong.SetValeur("Anglais LV1");
  const Cardinal Anglais = XiAjouterArticle(Matieres->Handle(), &M);
  M.Ident = 6;
  M.Libelle.SetValeur("ESPAGNOL");
  M.Code.SetValeur("ESP");
  M.LibelleLong.SetValeur("");
  M.NumeroMetaMatiere = 0;
  const Cardinal Espagnol = XiAjouterArticle(Matieres->Handle(), &M);
  TypeSurMatiere Sur;
  Sur.Ident = 3;
  Sur.Libelle.SetValeur("Langues");
  const Cardinal Langues = XiAjouterArticle(SurMatieres->Handle(), &Sur);
  Sur.Ident = 4;
  Sur.Libelle.SetValeur("Sciences");
  const Cardinal Sciences = XiAjouterArticle(SurMatieres->Handle(), &Sur);
  TypeService S;
  InitialiserArticleService(S);
  S.Ident = 40;
  S.NumeroMatiere = Anglais;
  S.NumeroClasse = 1;
  S.NumeroProfesseur = 1;
  S.NumeroSurMatiere = Langues;
  XiAjouterArticle(Services->Handle(), &S);
  ASSERT_TRUE(XiAllerANumero(TNetSurMatiere::Courant(), Langues));
  EXPECT_TRUE(SurMatiereCouranteUtilisee());
  ASSERT_TRUE(XiAllerANumero(TNetSurMatiere::Courant(), Sciences));
  EXPECT_FALSE(SurMatiereCouranteUtilisee());
  const auto ParServices = Utilisation(GenreUtilisationMatiere::Services);
  EXPECT_EQ(TMatiere::Utilisations(Anglais, ParServices), ParServices);
  EXPECT_EQ(TMatiere::Utilisations(Espagnol, ParServices), 0u);
  ASSERT_TRUE(PortsServices().LibelleMatiere);
  EXPECT_EQ(PortsServices().LibelleMatiere(0, Anglais), "Anglais LV1");
  EXPECT_EQ(PortsServices().LibelleMatiere(0, Espagnol), "ESPAGNOL");
  EXPECT_EQ(TService::LibelleMatiere(1), "Anglais LV1");
  EXPECT_TRUE(TService::EstLangueVivanteLV1OuLV2(S));
  S.EstService = 0;
  EXPECT_FALSE(TService::EstLangueVivanteLV1OuLV2(S));
  S.EstService = 1;
  S.NumeroMatiere = Espagnol;
  EXPECT_FALSE(TService::EstLangueVivanteLV1OuLV2(S));
  for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
}

}  // namespace service_essai
}  // namespace
}  // namespace grd
