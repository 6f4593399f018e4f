// The base: states, mode negotiation, reading from files and from a stream,
// loading a file of an older version, snapshots, checks, flush failure and
// the service registry choice.

#include "engine/NetBase.h"
#include "engine/NetBaseTrans.h"
#include "engine/ControleBase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ResultatsBase.h"
#include "framework/RamasseMiettes.h"

namespace grd {
namespace {

// A file of a base that lives only in memory and records what it is asked.
class TFichierFactice : public IFichierBase {
 public:
  TFichierFactice(std::string LeNom, bool Controleur) : Nom(std::move(LeNom)), Controleur(Controleur) {}

  std::string NomFichier() override { return Nom; }
  void DetacherDonnee(TCustomNetDonnee*) override {}
  std::string CheminFichier() override { return Chemin; }
  bool DefinirNomFichier(const std::string& NomBase) override {
    Chemin = Controleur ? NomBase : NomBase + "." + Nom;
    return true;
  }
  bool Existe() override { return SurDisque; }
  bool EstOuvert() override { return Ouvert; }
  bool EstCourant(const TypeVersion&) override { return Courant; }
  bool Ouvrir(TypeModeOuvertureFichier Mode) override {
    Ouvert = !ModesRefuses.count(Mode);
    return Ouvert;
  }
  void Creer(TypeModeOuvertureFichier Mode) override {
    if (ModesRefuses.count(Mode)) LeverAvecErreur<EExceptionVerrouillageFichier>("refusé");
    SurDisque = Ouvert = true;
    ++Creations;
  }
  void Fermer() override { Ouvert = false; }
  void Supprimer() override {
    SurDisque = Ouvert = false;
    ++Suppressions;
  }
  bool Rouvrir() override { return true; }
  IPtr<IResultat> Lire(IFormatter*, std::vector<std::string>& NomsLus, IProgressionMoteur*) override {
    NomsLus.insert(NomsLus.end(), Contenu.begin(), Contenu.end());
    return nullptr;
  }
  IPtr<IResultat> Ecrire(IFormatter*, IProgressionMoteur*, bool) override {
    if (EchecEcriture) throw std::runtime_error("disque plein");
    if (EchecEcritureFichier) LeverAvecErreur<EExceptionEcritureFichier>("bloc refusé");
    ++Ecritures;
    return nullptr;
  }
  void CopierDans(IFormatter&) override {}
  bool AvecDonneesNonEcrites() override { return true; }
  void Flush() override {
    if (EchecFlush) LeverAvecErreur<EExceptionEcritureFichierPhysique>("E/S");
  }
  void AttacherDonnee(TCustomNetDonnee*) override {}
  void DefinirEnvoiPartiel(bool Actif) override { EnvoisPartiels.push_back(Actif); }
  bool EstControleur() override { return Controleur; }
  bool BaseDisponible() override { return Disponible; }
  void DefinirBaseDisponible(bool V) override { Disponible = V; }

  std::string Nom, Chemin;
  bool Controleur;
  bool SurDisque = true, Ouvert = false, Courant = true, Disponible = true;
  bool EchecEcriture = false, EchecFlush = false, EchecEcritureFichier = false;
  std::set<TypeModeOuvertureFichier> ModesRefuses;
  std::vector<std::string> Contenu;  // names of the items "found" when read
  std::vector<bool> EnvoisPartiels;
  int Creations = 0, Suppressions = 0, Ecritures = 0;
};

class TTableFactice : public TCustomNetTable {
  GRD_CLASSE_EN_LIGNE(TTableFactice, TCustomNetTable)
 public:
  TTableFactice(IPortBase* Base, std::string Fichier, std::string Nom)
      : TCustomNetTable(Base, std::move(Fichier), std::move(Nom)) {}
  void DefinirFormatArticle(TypeFormatArticle& D) override { DefinirTailleArticleStocke(D, 4); }
  IPtr<IResultat> EcrireEntete(IFormatter&) override { return nullptr; }
  void EcrireDonnee(IFormatter&, IPtr<IResultat>&) override {}
  IPtr<IResultat> LireEntete(IFormatter&) override { return nullptr; }
  void LireDonnee(IFormatter&, IPtr<IResultat>&) override {}
  void CreerArticlesParDefaut() override { ++ArticlesParDefaut; }
  void SauverCourant() override { ++Courants; }
  void RestaurerCourant() override { --Courants; }
  TErreur* Verifier(TOptionsVerification*) override {
    ++Verifications;
    return EnErreur ? Creer<TErreur>(GetNom() + " en erreur") : nullptr;
  }
  Integer DebuterInstantane() override { return ++Instantanes, 0; }
  Integer RestaurerInstantane(bool) override { return ++Restaurations, 0; }
  Integer NombreArticles() override { return 0; }
  IPtr<IResultat> ConvertirArticleLu(const void*, void*, TypeGenreModif) override { return nullptr; }
  IPtr<IResultat> ConvertirArticleAEcrire(const void*, void*, Cardinal, Byte) override { return nullptr; }
  bool IdentDeNumero(Cardinal, Cardinal& Ident) override { return Ident = 0, false; }
  bool NumeroDIdent(Cardinal, Cardinal& Numero) override { return Numero = 0, false; }
  void NumerosDIdents(const TypeTableauIndices&, TypeTableauIndices&) override {}
  void IdentsDeNumeros(const TypeTableauIndices&, TypeTableauIndices&) override {}
  Cardinal IdentDeNumeroVerifie(Cardinal, TypeOptionsAccesArticle) override { return 0; }
  Cardinal NumeroDIdentVerifie(Cardinal, TypeOptionsAccesArticle) override { return 0; }
  Integer CreerXi() override { return ++Xi, 0; }
  Integer LibererXi() override { return --Xi, 0; }

  int ArticlesParDefaut = 0, Courants = 0, Verifications = 0, Instantanes = 0, Restaurations = 0, Xi = 0;
  bool EnErreur = false;
};

// A base whose tables T1, T2 (file "DONNEES") and T3 (file "AUTRE") exist for
// every version; it records the old files it is asked to delete.
class TBaseEssaiNetBase : public TNetBase {
  GRD_CLASSE_EN_LIGNE(TBaseEssaiNetBase, TNetBase)
 public:
  explicit TBaseEssaiNetBase(Integer Index)
      : TNetBase(Index, {}, [](TNetBase&, TClass) -> IFichierBase* { return new TFichierFactice("BASE", true); }) {
    SetFabriqueFichier([](TNetBase&, TClass, const std::string& Nom) -> IFichierBase* {
      return new TFichierFactice(Nom, false);
    });
  }
  void CreerTables() override {
    for (auto [Fichier, Nom] : {std::pair{"DONNEES", "T1"}, {"DONNEES", "T2"}, {"AUTRE", "T3"}})
      grd::Creer<TTableFactice>(static_cast<IPortBase*>(this), Fichier, Nom);
  }
  void AjouterFichiersObsoletes(std::vector<std::string>& Noms) override { Noms.push_back("/tmp/base.ancien"); }
  void SupprimerFichiers(const std::vector<std::string>& Noms) override {
    Supprimes.insert(Supprimes.end(), Noms.begin(), Noms.end());
  }
  TTableFactice* T(const char* Nom) { return static_cast<TTableFactice*>(TableParNom(Nom)); }
  TFichierFactice* F(const char* Nom) { return static_cast<TFichierFactice*>(RechercherFichier(Nom)); }

  std::vector<std::string> Supprimes;
};

// Records the modes it is told.
class TGestionnaireEssai : public IGestionnaireVerrouillageBase {
 public:
  void ModeObtenu(TypeModeOuvertureFichier Mode) override { Obtenus.push_back(Mode); }
  void ModeRefuse(TypeModeOuvertureFichier Mode, const std::vector<IFichierBase*>& Echecs,
                  TypeModeOuvertureFichier Suivant) override {
    Refus.push_back({Mode, Suivant, Echecs.size()});
  }
  struct TRefus {
    TypeModeOuvertureFichier Mode, Suivant;
    std::size_t Echecs;
  };
  std::vector<TypeModeOuvertureFichier> Obtenus;
  std::vector<TRefus> Refus;
};

TypeVersion VersionDe(Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
  TypeVersion V{};
  V.Numeros[0] = A, V.Numeros[1] = B, V.Numeros[2] = C, V.Numeros[3] = D;
  return V;
}

class NetBase : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleResultat();
    InitialiserModuleResultatsBase();
    InitialiserModuleNetDonnee();
    InitialiserModuleNetBase();
    ReinitialiserPortsMoteurVoisins();
  }
  void TearDown() override {
    ReinitialiserPortsMoteurVoisins();
    TSingletonRamasseMiettes::Collecter();
  }
  // A base of the program's version, its tables made, named /tmp/base.grd.
  Possede<TBaseEssaiNetBase> Base(Integer Index = 0) {
    Possede<TBaseEssaiNetBase> B(Creer<TBaseEssaiNetBase>(Index));
    B->DefinirVersion(VersionProgrammeCourante(), true);
    B->DefinirNomFichier("/tmp/base.grd");
    return B;
  }
};

TEST_F(NetBase, EtatEnvoiPartielPropageUneSeuleFoisAuxFichiers) {
  auto B = Base();
  auto* D = B->F("DONNEES");
  B->AjouterEtat(ebEnEnvoiPartiel);
  B->AjouterEtat(ebEnEnvoiPartiel);
  EXPECT_EQ(D->EnvoisPartiels, (std::vector<bool>{true}));
  B->RetirerEtat(ebEnEnvoiPartiel);
  B->RetirerEtat(ebEnEnvoiPartiel);
  B->RetirerEtat(ebEnImport);  // absent: nothing
  EXPECT_EQ(D->EnvoisPartiels, (std::vector<bool>{true, false}));
  EXPECT_EQ(B->GetEtats(), 0);
}

TEST_F(NetBase, OuvrirEssaieLesModesEtSupprimeLesFichiersCreesAuPremierEchec) {
  auto B = Base();
  B->AjouterEtat(ebEnCreation);
  auto* Donnees = B->F("DONNEES");
  auto* Autre = B->F("AUTRE");
  Donnees->SurDisque = false;  // created for each mode tried
  Autre->ModesRefuses = {GOF_LectureEcritureExclusive};
  TGestionnaireEssai G;
  B->Ouvrir({GOF_LectureEcritureExclusive, GOF_LectureEcriture}, 0, &G);
  ASSERT_EQ(G.Refus.size(), 1u);
  EXPECT_EQ(G.Refus[0].Mode, GOF_LectureEcritureExclusive);
  EXPECT_EQ(G.Refus[0].Suivant, GOF_LectureEcriture);
  EXPECT_EQ(G.Refus[0].Echecs, 1u);
  EXPECT_EQ(Donnees->Creations, 2);
  EXPECT_EQ(Donnees->Suppressions, 1);  // the file made for the refused mode
  EXPECT_EQ(G.Obtenus, (std::vector<TypeModeOuvertureFichier>{GOF_LectureEcriture}));
  EXPECT_EQ(B->ModeOuverture(), GOF_LectureEcriture);

  // Every mode refused: no mode recorded, the last refusal names none next.
  auto B2 = Base();
  B2->F("AUTRE")->ModesRefuses = {GOF_LectureSeule};
  TGestionnaireEssai G2;
  B2->Ouvrir({GOF_LectureSeule}, 0, &G2);
  EXPECT_EQ(B2->ModeOuverture(), GOF_Aucun);
  ASSERT_EQ(G2.Refus.size(), 1u);
  EXPECT_EQ(G2.Refus[0].Suivant, GOF_Aucun);
}

TEST_F(NetBase, ArticlesParDefautDesTablesAbsentesSeulementHorsFlux) {
  struct Cas {
    bool Flux;
    int AttenduT1, AttenduT3;
  };
  for (auto c : {Cas{false, 0, 1}, Cas{true, 0, 0}}) {
    auto B = Base();
    B->F("DONNEES")->Contenu = {"T1", "T2"};
    B->CreerXi();
    if (c.Flux)
      B->LireDepuisFormatter(nullptr, nullptr);
    else
      B->Lire(nullptr, nullptr);
    EXPECT_EQ(B->T("T1")->ArticlesParDefaut, c.AttenduT1);
    EXPECT_EQ(B->T("T3")->ArticlesParDefaut, c.AttenduT3);
    EXPECT_TRUE(B->EstOuverte());
    EXPECT_FALSE(B->EstDansEtat(ebLectureFlux));
    EXPECT_TRUE(B->Controle()->BaseDisponible());
    B->Fermer(false, nullptr);
    EXPECT_FALSE(B->EstOuverte());
    EXPECT_EQ(B->T("T1")->Xi, 0);
  }
}

TEST_F(NetBase, ChargerUneBaseAncienneLaConvertitEtNeSupprimeLesAnciensFichiersQuApresEcriture) {
  Possede<TBaseEssaiNetBase> B(Creer<TBaseEssaiNetBase>(0));
  B->AjouterEtat(ebEnConversion);
  B->Charger("/tmp/base.grd", {}, nullptr, nullptr, [](const std::string&) { return VersionDe(10, 0, 0, 3); });
  EXPECT_TRUE(VersionsEgales(B->Version(), VersionProgrammeCourante(), 4));
  EXPECT_TRUE(VersionsEgales(B->VersionLue(), VersionDe(10, 0, 0, 3), 4));
  ASSERT_NE(B->FichiersObsoletes(), nullptr);
  EXPECT_EQ(*B->FichiersObsoletes(), (std::vector<std::string>{"/tmp/base.ancien"}));
  // The tables are made again for the program's version (new table
  // objects: their stores, which belong to the base, stay).
  ASSERT_NE(B->T("T3"), nullptr);
  EXPECT_EQ(B->T("T3")->ArticlesParDefaut, 0);
  EXPECT_TRUE(B->EstOuverte());

  // A failed write keeps the old files and tells the caller.
  B->F("AUTRE")->EchecEcriture = true;
  try {
    B->Sauver(nullptr, 1, nullptr);
    FAIL() << "no exception";
  } catch (EExceptionEcritureFichier& E) {
    IPtr<IResultat> R;
    E.Resultat(R);
    ASSERT_TRUE(R);
    EXPECT_EQ(R->GetMessage(), "Erreur écriture base");
    EXPECT_EQ(R->GetTousLesResultats().back()->GetMessage(), "disque plein");
  }
  EXPECT_TRUE(B->Supprimes.empty());
  EXPECT_FALSE(B->EstDansEtat(ebEnEcriture));

  B->F("AUTRE")->EchecEcriture = false;
  B->Sauver(nullptr, 1, nullptr);
  EXPECT_EQ(B->Supprimes, (std::vector<std::string>{"/tmp/base.ancien"}));
  EXPECT_EQ(B->FichiersObsoletes(), nullptr);
  EXPECT_FALSE(B->EstDansEtat(ebEnConversion));
  EXPECT_FALSE(B->LireIdentifiantEcriture().empty());
  B->AjouterEtat(ebEnvoiFlux);
  EXPECT_EQ(B->LireIdentifiantEcriture(), "");
}

TEST_F(NetBase, ChargerRefermeLesFichiersQuandLaLectureEchoue) {
  Possede<TBaseEssaiNetBase> B(Creer<TBaseEssaiNetBase>(0));
  EXPECT_THROW(B->Charger("/tmp/base.grd", {}, nullptr, nullptr,
                          [](const std::string&) -> TypeVersion {
                            LeverAvecErreur<EExceptionFormatFichierInconnu>("format inconnu");
                          }),
               EExceptionFormatFichierInconnu);
  EXPECT_EQ(B->ModeOuverture(), GOF_Aucun);
}

TEST_F(NetBase, VersionLisibleEtTextesDeBaseIllisible) {
  auto B = Base();
  struct Cas {
    TypeVersion V;
    Integer Verdict;
  };
  for (auto c : {Cas{VersionDe(10, 0, 0, 0), 0}, Cas{VersionDe(11, 0, 1, 99), 0}, Cas{VersionDe(11, 0, 2, 0), 1},
                 Cas{VersionDe(12, 0, 0, 0), 1}}) {
    std::string Erreur;
    EXPECT_EQ(B->VerifierVersionLisible(0, Erreur, c.V), c.Verdict) << TexteVersion(c.V, false, 4) << " " << TexteVersion(B->VersionProgramme(), false, 4);
    EXPECT_EQ(Erreur, c.Verdict ? "Lecture de base ultérieure impossible" : "");
  }
  EXPECT_EQ(TNetBase::MessageBaseIllisible(3), "Cette base est illisible car enregistrée avec une version ultérieure !");
  EXPECT_EQ(TNetBase::MessageBaseIllisible(4), "Votre installation ne vous permet pas de lire cette base !");
}

TEST_F(NetBase, InstantanesRestaurerGarderOuFermer) {
  auto B = Base();
  EXPECT_EQ(B->RestaurerInstantane(true), 0);
  EXPECT_EQ(B->ValiderInstantane(), 0);
  EXPECT_EQ(B->T("T1")->Restaurations, 0);
  B->DebuterInstantane();
  EXPECT_EQ(B->T("T2")->Instantanes, 1);
  B->RestaurerInstantane(true);
  EXPECT_TRUE(B->InstantaneEnCours());
  B->RestaurerInstantane(false);
  EXPECT_FALSE(B->InstantaneEnCours());
  EXPECT_EQ(B->T("T2")->Restaurations, 2);
}

TEST_F(NetBase, RegistreDeServicesSelonIndexEtModeExclusif) {
  auto Principale = Base(0);
  auto Auxiliaire = Base(1);
  EXPECT_EQ(&Principale->ListeProxiesServices(), &Principale->ProxiesServices());
  Principale->SetModeExclusif(true);
  EXPECT_EQ(&Principale->ListeProxiesServices(), &Principale->ProxiesServicesLocaux());
  EXPECT_EQ(&Auxiliaire->ListeProxiesServices(), &Auxiliaire->ProxiesServicesLocaux());
}

TEST_F(NetBase, VerifierSArreteSurEntreeEnAttenteSaufCorrection) {
  struct Cas {
    TypeOptionsVerification Options;
    bool Entree;
    bool ErreurT1;
    int VerificationsT3;
    std::vector<Integer> EnErreur;
  };
  const auto Trace = OptionsDe(OV_AvecTrace);
  for (auto c : {Cas{Trace, false, false, 1, {}}, Cas{Trace, true, false, 0, {}},
                 Cas{OptionsDe(OV_AvecCorrection), true, false, 1, {}},
                 Cas{static_cast<TypeOptionsVerification>(Trace | OptionVerificationSansInterruption), true, false, 1, {}},
                 Cas{Trace, false, true, 1, {0}},
                 Cas{static_cast<TypeOptionsVerification>(Trace | OptionsDe(OV_ArretSurErreur)), false, true, 0, {0}}}) {
    auto B = Base();
    B->T("T1")->EnErreur = c.ErreurT1;
    DefinirEntreeEnAttente([&] { return c.Entree; });
    // The verifiable enables every option for the run's level.
    IPtr<IVerifiable> V;
    ASSERT_TRUE(B->ObtenirInterface(IVerifiable::IID, reinterpret_cast<void**>(&V)));
    V->SetOptions(OV_Globale, 0xFF);
    TErreur* E = B->Verifier(Creer<TOptionsVerification>(OV_Globale, c.Options));
    EXPECT_EQ(B->T("T3")->Verifications, c.VerificationsT3);
    EXPECT_EQ(E != nullptr, c.ErreurT1);
    if (E) {
      EXPECT_EQ(E->GetMessage(), "TNetBase.Verifier : Erreur de vérification");
    }
    EXPECT_EQ(B->T("T1")->Courants, 0);  // current records restored
  }
}

TEST_F(NetBase, FlushEnEchecGardeLesDonneesEtRefuseLesEcritures) {
  auto B = Base();
  B->CreerXi();
  EXPECT_TRUE(B->MarquerModifiee());
  EXPECT_FALSE(B->MarquerModifiee());
  B->F("DONNEES")->EchecFlush = true;
  try {
    B->Flush();
    FAIL() << "no exception";
  } catch (EExceptionArretServeurNecessaire& E) {
    EXPECT_EQ(E.Message, "Erreur écriture fichier : Flush");
  }
  EXPECT_FALSE(B->Modifiee());
  EXPECT_EQ(B->T("T1")->Xi, 1);  // the in-memory tables are kept
  EXPECT_NE(B->Parametres(), nullptr);
  // A later full write reaches no file.
  B->F("DONNEES")->EchecFlush = false;
  EXPECT_THROW(B->Ecrire(nullptr, nullptr, nullptr), EExceptionEcritureFichier);
  EXPECT_EQ(B->F("DONNEES")->Ecritures, 0);
}

TEST_F(NetBase, NomDeFichierEtFichiersParNom) {
  auto B = Base();
  EXPECT_EQ(B->NomFichier(), "/tmp/base.grd");
  EXPECT_EQ(B->RechercherFichier("donnees"), B->F("DONNEES"));
  EXPECT_EQ(B->F("DONNEES")->CheminFichier(), "/tmp/base.grd.DONNEES");
  EXPECT_EQ(B->NombreFichiers(), 3);
  EXPECT_EQ(B->NombreTables(), 3);
  EXPECT_EQ(B->Table(2), B->T("T3"));
  EXPECT_EQ(B->T("T3")->GetIndiceTable(), 2);
  EXPECT_EQ(B->TableParNom("t3"), nullptr);  // exact name
  // A zero version drops the tables and every file but the controller.
  B->DefinirVersion(TypeVersion{}, false);
  EXPECT_EQ(B->NombreTables(), 0);
  EXPECT_EQ(B->NombreFichiers(), 1);
}

TEST_F(NetBase, CreerNommeeEcritDeuxFoisEtRelacheToutEnCasDEchec) {
  for (bool Echec : {false, true}) {
    Possede<TBaseEssaiNetBase> B(Creer<TBaseEssaiNetBase>(0));
    B->DefinirVersion(VersionProgrammeCourante(), true);  // tables and files exist
    for (const char* Nom : {"BASE", "DONNEES", "AUTRE"}) B->F(Nom)->SurDisque = false;
    B->F("AUTRE")->EchecEcriture = Echec;
    auto Creer = [&] { B->CreerNommee("/tmp/nouvelle.grd", {}, nullptr, nullptr, {}); };
    if (Echec) {
      EXPECT_THROW(Creer(), EExceptionEcritureFichier);
      EXPECT_FALSE(B->EstOuverte());
      EXPECT_EQ(B->Parametres(), nullptr);
    } else {
      Creer();
      EXPECT_TRUE(B->EstOuverte());
      EXPECT_EQ(B->F("DONNEES")->Creations, 1);
      EXPECT_EQ(B->F("DONNEES")->Ecritures, 2);
      EXPECT_EQ(B->ModeOuverture(), GOF_LectureEcriture);
    }
    EXPECT_FALSE(B->EstDansEtat(ebEnCreation));
    EXPECT_EQ(B->NomFichier(), "/tmp/nouvelle.grd");
  }
}

TEST_F(NetBase, DupliquerPartageLesParametresSansLesLiberer) {
  auto B = Base();
  B->CreerXi();
  Possede<TNetBase> Copie(B->Dupliquer([](Integer Index) -> TNetBase* { return Creer<TBaseEssaiNetBase>(Index); }));
  EXPECT_EQ(Copie->IndexBase(), 0);
  EXPECT_TRUE(Copie->EstDansEtat(ebCopie));
  EXPECT_EQ(Copie->Parametres(), B->Parametres());
  EXPECT_TRUE(VersionsEgales(Copie->Version(), B->Version(), 4));
  EXPECT_EQ(Copie->NombreTables(), 3);
  Copie.reset();
  EXPECT_NE(B->Parametres(), nullptr);  // still the first base's
}

TEST_F(NetBase, TransactionNonEcriteSuspendLEcritureEtFlushNeLAnnulePas) {
  Possede<TNetBaseTrans> B(Creer<TNetBaseTrans>(
      0, TFabriqueSessionBase{}, [](TNetBase&, TClass) -> IFichierBase* { return new TFichierFactice("BASE", true); }));
  EXPECT_FALSE(B->EcritureSuspendue());
  EXPECT_TRUE(B->PeutEcrire());
  TNetTransaction* T = B->DebuterTransaction(true);
  EXPECT_TRUE(B->EnTransaction());
  EXPECT_TRUE(B->EcritureSuspendue());
  EXPECT_FALSE(B->PeutEcrire());
  EXPECT_EQ(&B->ListeProxiesServices(), &B->ProxiesServicesLocaux());
  B->Flush();
  EXPECT_EQ(B->GetTransaction(), T);  // left open for its owner to close
  T->Annuler();
  EXPECT_FALSE(B->EnTransaction());
  EXPECT_EQ(&B->ListeProxiesServices(), &B->ProxiesServices());
}

// The transactional base joined to its neighbours: the journal is written
// and sent only while the controller allows modifications, sending goes to
// the base's network notifier, and the application may refuse every write.
class TCommandeJournal : public TObjetInterfacable, public virtual ICommandeModification {
  GRD_CLASSE_EN_LIGNE(TCommandeJournal, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ICommandeModification)
 public:
  TCommandeJournal() : TObjetInterfacable(nullptr, true) {}
};

TEST_F(NetBase, JournalSelonLeControleurEtEnvoiAuNotifiantDeLaBase) {
  class TJournal : public IJournalCommandes {
   public:
    void EcrireCommandes(const TListeCommandes& C) override { Ecrites += static_cast<int>(C.size()); }
    void RouvrirJournal() override {}
    int Ecrites = 0;
  };
  struct TNotifiant : INotifiantReseauBase {
    explicit TNotifiant(int& N) : Envois(N) {}
    void Regrouper() override {}
    void EnvoyerTout() override {}
    void Notifier(ICommandeModification*) override { ++Envois; }
    int& Envois;
  };
  int Envois = 0;
  DefinirFabriqueNotifiantReseau([&](Integer, Integer) { return std::make_unique<TNotifiant>(Envois); });
  Possede<TNetBaseTrans> B(Creer<TNetBaseTrans>(
      0, TFabriqueSessionBase{}, [](TNetBase& Base, TClass F) -> IFichierBase* {
        return Creer<TGrdNetControleBaseAvecParametres>(&Base, F);
      }));
  TJournal Journal;
  B->SetFichierJournal(&Journal);
  B->CreerNotifiantReseau(0, 0);
  auto* Controle = dynamic_cast<IControleBase*>(B->Controle());
  ASSERT_NE(Controle, nullptr);

  // The program's controller starts with modifications disallowed.
  B->JournaliserCommande(Creer<TCommandeJournal>());
  EXPECT_EQ(Journal.Ecrites, 0);
  // A forced write writes without sending.
  B->JournaliserCommandes({IPtr<ICommandeModification>(Creer<TCommandeJournal>())}, false, true);
  EXPECT_EQ(Journal.Ecrites, 1);
  EXPECT_EQ(Envois, 0);
  Controle->DefinirModifier(true);
  B->JournaliserCommande(Creer<TCommandeJournal>());
  EXPECT_EQ(Journal.Ecrites, 2);
  EXPECT_EQ(Envois, 1);

  EXPECT_TRUE(B->PeutEcrire());
  DefinirRefusEcritureApplication([] { return true; });
  EXPECT_FALSE(B->PeutEcrire());
  B->SetFichierJournal(nullptr);
}

// A file's own write error reaches the caller under the base's context.
TEST_F(NetBase, ErreurDEcritureDUnFichierSousLeContexteDeLaBase) {
  auto B = Base();
  B->CreerBaseVide({}, false);
  B->Ouvrir({GOF_LectureEcriture}, 0, nullptr);
  B->F("AUTRE")->EchecEcritureFichier = true;
  try {
    B->Sauver(nullptr, 1, nullptr);
    FAIL() << "no exception";
  } catch (EExceptionEcritureFichier& E) {
    IPtr<IResultat> R;
    E.Resultat(R);
    ASSERT_TRUE(R);
    EXPECT_EQ(R->GetMessage(), "Erreur écriture base");
    EXPECT_EQ(R->GetTousLesResultats().back()->GetMessage(), "bloc refusé");
  }
  EXPECT_FALSE(B->EstDansEtat(ebEnEcriture));
}

}  // namespace
}  // namespace grd
