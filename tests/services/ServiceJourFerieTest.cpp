// The public holidays service on a program base: created with the base's
// services and answered by the object itself on a local base, its
// operations and refusals, and a service made for another base than the
// current one.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "../net/AideProxies.h"
#include "engine/ControleBase.h"
#include "values/BinaryFormatter.h"
#include "net/SerialiseursNumerosArticles.h"
#include "engine/CommandesModification.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/TransactionsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "services/declarations/ServicesStructure.h"
#include "services/impl/CreationServices.h"
#include "services/impl/ServiceJourFerie.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/ModuleStructure.h"
#include "values/PortsApplication.h"
#include "values/ResultatsMessageFixe.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class ServiceJourFerie : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    essai_proxies::InitialiserProxies();
    InitialiserModuleServicesImpl();
    char Modele[] = "/tmp/grd_jour_ferie_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
    Base = NouvelleBase(1, "principale.grd");
    DefinirIndexBaseCourante(1);
    CreerServicesBase(Base.get(), *Registre);
    Service = ServiceJourFerieDeListe(*Registre);
  }
  void TearDown() override {
    Service = nullptr;
    Registre.reset();
    Base.reset();
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  Possede<TGrdCustomNetBase> NouvelleBase(Integer Index, const std::string& Nom) {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    B->CreerNommee(Dossier + "/" + Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    return B;
  }
  static TypeJourFerie Lire(TGrdCustomNetBase& B, Cardinal Numero) {
    TypeJourFerie a;
    EXPECT_TRUE(dynamic_cast<TNetJourFerie*>(B.TableParNom("JOURFERIE"))->ChargerArticle(Numero, &a));
    return a;
  }
  static Integer Nombre(TGrdCustomNetBase& B) { return B.TableParNom("JOURFERIE")->NombreArticles(); }
  template <class F>
  static std::string Refus(F&& Operation) {
    try {
      Operation();
    } catch (const EResultat& e) {
      return e.GetResultat() ? e.GetResultat()->GetMessage() : "?";
    }
    return {};
  }

  std::string Dossier;
  Integer AncienIndex = 0;
  Possede<TGrdCustomNetBase> Base;
  Possede<TListeProxiesServicesInvocables> Registre{Creer<TListeProxiesServicesInvocables>()};
  IPtr<IServiceJourFerie> Service;
};

TEST_F(ServiceJourFerie, SurUneBaseLocaleLeServiceEstLObjetLuiMeme) {
  ASSERT_TRUE(Service);
  EXPECT_NE(dynamic_cast<TServiceJourFerie*>(Service.get()), nullptr);
  // An interface without implementation is not in the registry.
  try {
    ServiceClasseDeListe(*Registre);
    ADD_FAILURE() << "pas d'implémentation de IServiceClasse";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Service non recensé " + IServiceClasse::IID.VersTexte());
  }
  // A second creation for the same registry leaves the first service.
  CreerServicesBase(Base.get(), *Registre);
  EXPECT_EQ(ServiceJourFerieDeListe(*Registre).get(), Service.get());
}

TEST_F(ServiceJourFerie, OperationsEtRefus) {
  const Integer Avant = Nombre(*Base);
  Cardinal N = 0;
  // The end may come before the start.
  EXPECT_FALSE(Service->Creer(46000, 45990, N));
  ASSERT_NE(N, 0u);
  EXPECT_EQ(Nombre(*Base), Avant + 1);
  EXPECT_EQ(Lire(*Base, N).DateDebut, 46000);
  EXPECT_EQ(Lire(*Base, N).DateFin, 45990);
  EXPECT_EQ(Lire(*Base, N).Libelle.GetValeur(), "");
  // The label is cut to its 80 characters.
  EXPECT_FALSE(Service->ModifierLibelle(N, std::string(85, 'x')));
  EXPECT_EQ(Lire(*Base, N).Libelle.GetValeur(), std::string(80, 'x'));
  EXPECT_FALSE(Service->ModifierDateDebut(N, 45980));
  EXPECT_FALSE(Service->ModifierDateFin(N, 45985));
  EXPECT_EQ(Lire(*Base, N).DateDebut, 45980);
  EXPECT_EQ(Lire(*Base, N).DateFin, 45985);
  const Cardinal Ident = Lire(*Base, N).Ident;
  // A second holiday starting the same day: refused by the table's unique
  // key, raised as a cancellation, nothing created.
  Cardinal Double = 99;
  try {
    Service->Creer(45980, 46010, Double);
    ADD_FAILURE() << "création en double acceptée";
  } catch (const EResultat& e) {
    ASSERT_TRUE(e.GetResultat());
    EXPECT_EQ(e.GetResultat()->GetMessage(), "Cet article existe déjà");
    EXPECT_TRUE(e.GetResultat()->EstAnnulation());
  }
  EXPECT_EQ(Double, 0u);
  EXPECT_EQ(Nombre(*Base), Avant + 1);
  // Refusals: a missing holiday, number 0.
  for (Cardinal Absent : {N + 1000, 0u}) {
    EXPECT_EQ(Refus([&] { Service->ModifierLibelle(Absent, "Noël"); }), "Article Inexistant") << Absent;
    EXPECT_EQ(Refus([&] { Service->Supprimer(Absent); }), "Article Inexistant") << Absent;
  }
  EXPECT_EQ(Lire(*Base, N).Ident, Ident);
  EXPECT_FALSE(Service->Supprimer(N));
  EXPECT_EQ(Nombre(*Base), Avant);
}

TEST_F(ServiceJourFerie, UnServiceDUneAutreBaseEcritDansSaBase) {
  auto Autre = NouvelleBase(2, "auxiliaire.grd");
  Possede<TListeProxiesServicesInvocables> R2(Creer<TListeProxiesServicesInvocables>());
  CreerServicesBase(Autre.get(), *R2);
  DefinirIndexBaseCourante(1);
  const Integer Avant = Nombre(*Base), AvantAutre = Nombre(*Autre);
  Cardinal N = 0;
  EXPECT_FALSE(ServiceJourFerieDeListe(*R2)->Creer(46100, 46101, N));
  EXPECT_EQ(Nombre(*Autre), AvantAutre + 1);
  EXPECT_EQ(Nombre(*Base), Avant);
  EXPECT_EQ(Lire(*Autre, N).DateDebut, 46100);
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// A base opened from a file, at the index whose base writes: each change a
// service makes reaches the file's journal by itself.
class JournalServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    essai_proxies::InitialiserProxies();
    InitialiserModuleServicesImpl();
    char Modele[] = "/tmp/grd_journal_services_XXXXXX";
    Dossier = mkdtemp(Modele);
    Nom = Dossier + "/base.grd";
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  static std::vector<std::string> Libelles(TGrdCustomNetBase& B) {
    std::vector<std::string> L;
    auto* T = dynamic_cast<TNetJourFerie*>(B.TableParNom("JOURFERIE"));
    TCardinalDynArray Numeros;
    T->ListerNumeros(Numeros);
    for (Cardinal n : Numeros) {
      TypeJourFerie a;
      if (T->ChargerArticle(n, &a)) L.push_back(a.Libelle.GetValeur());
    }
    std::sort(L.begin(), L.end());
    return L;
  }
  std::string Dossier, Nom;
  Integer AncienIndex = 0;
};

TEST_F(JournalServices, UnChangementDUnServiceEstJournaliseEtRelu) {
  {
    auto B = NouvelleBase();
    B->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    // Opened to be changed: its controller lets it journal.
    dynamic_cast<IControleBase*>(B->Controle())->DefinirModifier(true);
    Possede<TListeProxiesServicesInvocables> R(Creer<TListeProxiesServicesInvocables>());
    CreerServicesBase(B.get(), *R);
    IPtr<IServiceJourFerie> S = ServiceJourFerieDeListe(*R);
    const auto Taille = std::filesystem::file_size(Nom);
    Cardinal Noel = 0, Paques = 0;
    ASSERT_FALSE(S->Creer(46015, 46029, Noel));
    ASSERT_FALSE(S->ModifierLibelle(Noel, "Noël"));
    ASSERT_FALSE(S->Creer(46120, 46134, Paques));
    ASSERT_FALSE(S->ModifierLibelle(Paques, "Pâques"));
    ASSERT_FALSE(S->Supprimer(Paques));
    // A transaction rolled back adds nothing.
    B->Flush();
    const auto AvantAnnulation = std::filesystem::file_size(Nom);
    TNetTransaction* T = B->DebuterTransaction(false);
    Cardinal Toussaint = 0;
    ASSERT_FALSE(S->Creer(45960, 45968, Toussaint));
    T->Annuler();
    B->Flush();
    EXPECT_EQ(std::filesystem::file_size(Nom), AvantAnnulation);
    EXPECT_GT(AvantAnnulation, Taille);
    // And a refused change adds nothing either.
    EXPECT_THROW(S->ModifierLibelle(Paques, "Pâques"), EResultat);
    B->Flush();
    EXPECT_EQ(std::filesystem::file_size(Nom), AvantAnnulation);
    S = nullptr;
    R.reset();
    // Closed without writing the whole base again: only the journal holds
    // the changes.
    B->Fermer(false, nullptr);
  }
  auto B = NouvelleBase();
  Ouvrir(*B, Nom);
  EXPECT_EQ(Libelles(*B), std::vector<std::string>{"Noël"});
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// The array operation of the frame over the holidays, deleting each number.
class TServiceTableauEssai : public TServicesGrd {
  GRD_CLASSE_EN_LIGNE(TServiceTableauEssai, TServicesGrd)
 public:
  using TServicesGrd::TServicesGrd;
  void DeclarerProxy() override {}
  IPtr<IResultat> SupprimerTableau(const std::vector<Cardinal>& Numeros, TypeOptionOperationTableau Option) {
    return OperationTableau(Creer<TResultatBaseSuppressionTableauPartielle>(false, nullptr, true), NetJourFerie(),
                            Numeros, Option, [this](Cardinal n) -> IPtr<IResultat> {
                              VerifierArticle(NetJourFerie(), n, 0);
                              SupprimerArticle(NetJourFerie(), n);
                              return nullptr;
                            });
  }
};

TEST_F(ServiceJourFerie, OperationsSurUnTableau) {
  IPtr<IInterface> Garde;
  auto* T = Creer<TServiceTableauEssai>(Registre.get(), Base.get());
  Garde = T->InterfaceDeBase();
  struct {
    TypeOptionOperationTableau Option;
    bool Transaction;
    bool Leve;           // the array result raised
    Integer Supprimes;   // holidays gone once the call is over
    Integer Succes;      // done, in the result
  } Cas[] = {
      // The second of three numbers is missing.
      {OOT_AnnulerSiErreur, false, true, 1, 1},  // the first stays deleted
      {OOT_AnnulerSiErreur, true, true, 0, 1},   // the transaction rolls it back
      {OOT_ContinuerSiErreur, false, false, 2, 2},
      {OOT_ContinuerSiErreur, true, false, 2, 2},
      {OOT_ContinuerSiErreurRetourSucces, false, false, 2, 2},
  };
  TDateTime Jour = 47000;
  for (const auto& c : Cas) {
    SCOPED_TRACE(testing::Message() << "option " << Integer(c.Option) << (c.Transaction ? " en transaction" : ""));
    Cardinal A = 0, B = 0;
    ASSERT_FALSE(Service->Creer(Jour, Jour, A));
    ASSERT_FALSE(Service->Creer(Jour + 1, Jour + 1, B));
    Jour += 10;
    const Integer Avant = Nombre(*Base);
    const Cardinal Absent = B + 1000;
    TNetTransaction* Tr = c.Transaction ? Base->DebuterTransaction(false) : nullptr;
    IPtr<IResultat> R;
    bool Leve = false;
    try {
      R = T->SupprimerTableau({A, Absent, B}, c.Option);
    } catch (const EResultat& e) {
      Leve = true;
      R = e.GetResultat();
    }
    if (Tr) {
      if (Leve)
        Tr->Annuler();
      else
        Tr->Valider();
    }
    EXPECT_EQ(Leve, c.Leve);
    EXPECT_EQ(Avant - Nombre(*Base), c.Supprimes);
    IPtr<IResultatOperationTableau> Tab;
    ASSERT_TRUE(R && Supports<IResultatOperationTableau>(R.get(), Tab));
    EXPECT_TRUE(R->EstErreur());
    EXPECT_EQ(R->GetMessage(), "Erreur(s) lors de la suppression d'un tableau d'articles");
    EXPECT_EQ(Tab->GetNombreSucces(), c.Succes);
    ASSERT_EQ(Tab->GetEchecs()->GetNombreElements(), 1);
    EXPECT_EQ(Tab->GetEchecs()->GetElement(0), Absent);
    // Clean up what is left.
    for (Cardinal n : {A, B})
      if (dynamic_cast<TNetXi*>(Base->TableParNom("JOURFERIE"))->ArticleExiste(n)) Service->Supprimer(n);
  }
  // Every element done: nil, or the result with the option that asks for it.
  for (auto Option : {OOT_AnnulerSiErreur, OOT_ContinuerSiErreur, OOT_ContinuerSiErreurRetourSucces}) {
    Cardinal A = 0;
    ASSERT_FALSE(Service->Creer(Jour, Jour, A));
    Jour += 10;
    IPtr<IResultat> R = T->SupprimerTableau({A}, Option);
    if (Option == OOT_ContinuerSiErreurRetourSucces) {
      ASSERT_TRUE(R);
      EXPECT_FALSE(R->EstErreur());
    } else {
      EXPECT_FALSE(R);
    }
    // An empty array: the same.
    EXPECT_EQ(static_cast<bool>(T->SupprimerTableau({}, Option)), Option == OOT_ContinuerSiErreurRetourSucces);
  }
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// Runs each call at once on the proxy of the implementing side.
class TInvocateurDirectJourFerie : public TObjetInterfacable, public virtual IInvocateurService {
  GRD_CLASSE_EN_LIGNE(TInvocateurDirectJourFerie, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IInvocateurService)
 public:
  explicit TInvocateurDirectJourFerie(TProxyServiceInvocable* LServeur)
      : TObjetInterfacable(nullptr, true), Serveur(LServeur) {}
  void Invoquer(const TGUID&, Integer IndexMethode, Integer, TStream& Flux) override {
    Flux.SetPosition(0);
    Serveur->Executer(IndexMethode, Flux);
    Flux.SetPosition(0);
  }
  Integer Masque() override { return 8; }
  Integer GetOptionsEnvoi() override { return 0; }
  void SetOptionsEnvoi(Integer) override {}
  TProxyServiceInvocable* Serveur;
};

// A client's copy and the server's copy of one base: the holiday has other
// numbers in each, and a call through the generated proxy meets it by its
// identifier.
TEST_F(ServiceJourFerie, UnAppelMarshalleRetrouveLArticleParSonIdentifiant) {
  auto Serveur = NouvelleBase(2, "serveur.grd");
  Possede<TListeProxiesServicesInvocables> RServeur(Creer<TListeProxiesServicesInvocables>());
  CreerServicesBase(Serveur.get(), *RServeur);
  IPtr<IServiceJourFerie> SServeur = ServiceJourFerieDeListe(*RServeur);
  Cardinal Autre = 0, NServeur = 0;
  ASSERT_FALSE(SServeur->Creer(47100, 47101, Autre));
  ASSERT_FALSE(SServeur->Creer(47000, 47001, NServeur));
  auto* TableServeur = dynamic_cast<TNetXi*>(Serveur->TableParNom("JOURFERIE"));
  auto* TableClient = dynamic_cast<TNetXi*>(Base->TableParNom("JOURFERIE"));
  // The client's copy receives only the second creation, as a command.
  IPtr<ICommandeModification> C(TCommandeModificationArticle::Creer(*TableServeur, GM_Creation, NServeur, true));
  ASSERT_FALSE(TableClient->TraiterCommande(C.get()));
  Cardinal Ident = 0, NClient = 0;
  ASSERT_TRUE(TableServeur->IdentDeNumero(NServeur, Ident));
  ASSERT_TRUE(TableClient->NumeroDIdent(Ident, NClient));
  ASSERT_NE(NClient, NServeur);

  // The server's proxy as the client reads it; its serialisers convert
  // against the client's copy.
  TProxyAutoServiceInvocable* ProxyServeur = nullptr;
  {
    TypeTableauProxies L;
    RServeur->ListerProxies(8, L);
    for (auto* p : L)
      if (p->GetService() == IServiceJourFerie::IID) ProxyServeur = dynamic_cast<TProxyAutoServiceInvocable*>(p);
  }
  ASSERT_NE(ProxyServeur, nullptr);
  TBaseMoteurNetBase Moteur(Base.get());
  DefinirFournisseurBaseSerialisateurs([&Moteur] { return static_cast<IBaseMoteur*>(&Moteur); });
  struct TRetablir {
    ~TRetablir() { DefinirFournisseurBaseSerialisateurs({}); }
  } Retablir;
  Possede<TMemoryStream> Flux(Creer<TMemoryStream>());
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
  F->EcrireObjet(ProxyServeur, nullptr);
  Flux->SetPosition(0);
  Possede<TProxyAutoServiceInvocable> Client(LireObjetDe<TProxyAutoServiceInvocable>(*F, nullptr));
  ASSERT_TRUE(Client);
  Client->SetInvocateur(Creer<TInvocateurDirectJourFerie>(ProxyServeur));
  IPtr<IServiceJourFerie> G;
  ASSERT_TRUE(Supports<IServiceJourFerie>(Client->InterfaceDeBase(), G));

  EXPECT_FALSE(G->ModifierLibelle(NClient, "Ascension"));
  EXPECT_EQ(Lire(*Serveur, NServeur).Libelle.GetValeur(), "Ascension");
  EXPECT_EQ(Lire(*Serveur, Autre).Libelle.GetValeur(), "");
  // An unknown number is refused before anything is sent.
  EXPECT_EQ(Refus([&] { G->ModifierLibelle(NClient + 1000, "x"); }), "Article Inexistant");
}

}  // namespace
}  // namespace grd
