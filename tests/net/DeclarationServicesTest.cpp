// One declaration per service interface: the method table of every declared
// interface against its C++ interface, the faults the check finds (a method
// inserted out of place among them), what a declaration gives of its
// parameters, and the getters: on a registry that holds the implementation
// the getter gives the object itself and calls are direct; an unregistered
// service raises "Service non recensé %s".
#include "net/DeclarationServices.h"

#include <gtest/gtest.h>

#include "ServicesServeurTest.h"
#include "net/AideProxies.h"
#include "net/DefinitionServices.h"
#include "net/ServicesBase.h"
#include "values/PortsApplication.h"

namespace grd {

// The interface the faulty descriptions below describe: three methods in
// this order.
struct IEssaiOrdre : virtual IInterface {
  static constexpr TGUID IID = "{A4E1C0B9-5D2F-4E83-9B7A-61C2F0D8E3B5}"_guid;
  virtual Integer Premiere(Integer A) = 0;
  virtual Integer Deuxieme(const std::string& Texte, Integer& Compte) = 0;
  virtual Integer Troisieme() = 0;
};

namespace {

class TGenereeEssaiOrdre final : public TInterfaceGeneree<IEssaiOrdre> {
 public:
  using TInterfaceGeneree::TInterfaceGeneree;
  Integer Premiere(Integer A) override { return Appel<&IEssaiOrdre::Premiere>(A); }
  Integer Deuxieme(const std::string& Texte, Integer& Compte) override {
    return Appel<&IEssaiOrdre::Deuxieme>(Texte, Compte);
  }
  Integer Troisieme() override { return Appel<&IEssaiOrdre::Troisieme>(); }
};

TDescriptionMethode Premiere(Integer Indice) {
  return DecrireMethode<&IEssaiOrdre::Premiere>("Premiere", {"A"}, Indice);
}
TDescriptionMethode Deuxieme(Integer Indice) {
  return DecrireMethode<&IEssaiOrdre::Deuxieme>("Deuxieme", {"Texte", "Compte"}, Indice);
}
TDescriptionMethode Troisieme(Integer Indice) { return DecrireMethode<&IEssaiOrdre::Troisieme>("Troisieme", {}, Indice); }

TDescriptionInterface Decrire(std::vector<TDescriptionMethode> Methodes) {
  return DecrireInterface<IEssaiOrdre, TGenereeEssaiOrdre>("IEssaiOrdre", std::move(Methodes));
}

std::string Joindre(const std::vector<std::string>& Textes) {
  std::string r;
  for (const auto& t : Textes) r += t + "\n";
  return r;
}

class DeclarationServices : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_proxies::InitialiserProxies();
    InitialiserServicesServeurTest();
  }
  void TearDown() override {
    DefinirFournisseurRegistreServicesDeBase(nullptr);
    DefinirIndexBaseCourante(0);
  }
};

TEST_F(DeclarationServices, ChaqueInterfaceDeclareeCorrespondASonInterfaceCpp) {
  // The program's own declarations are all registered, and every registered
  // description agrees with its C++ interface.
  std::vector<const TDescriptionInterface*> Attendues = {
      &DescriptionDe<IServiceGestionProxies>(), &DescriptionDe<IServiceBasePubliee>(),
      &DescriptionDe<IServiceEssaiServeur>(), &DescriptionDe<IServiceEssaiArticles>()};
  const auto Enregistrees = DescriptionsInterfacesEnregistrees();
  for (const auto* d : Attendues)
    EXPECT_NE(std::find(Enregistrees.begin(), Enregistrees.end(), d), Enregistrees.end()) << d->Nom;
  for (const auto* d : Enregistrees) EXPECT_EQ(Joindre(VerifierDescriptionInterface(*d)), "") << d->Nom;
}

TEST_F(DeclarationServices, LesFautesDUneDescriptionSontTrouvees) {
  struct {
    const char* Cas;
    TDescriptionInterface Description;
    const char* Faute;  // part of the text of the fault expected; "" for none
  } Cas[] = {
      {"en ordre", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}), ""},
      {"sans indices déclarés", Decrire({Premiere(-1), Deuxieme(-1), Troisieme(-1)}), ""},
      // Troisieme inserted before Deuxieme in the table, the indexes
      // renumbered: the other end would run the wrong method.
      {"insérée hors de sa place", Decrire({Premiere(0), Troisieme(1), Deuxieme(2)}),
       "Troisieme occupe la place 2 de l'interface au lieu de 1"},
      {"indice déclaré faux", Decrire({Premiere(0), Deuxieme(2), Troisieme(2)}),
       "Deuxieme est déclarée à l'indice 2 mais se trouve à la position 1"},
      {"méthode manquante", Decrire({Premiere(0), Troisieme(1)}), "Troisieme occupe la place 2"},
      // Names compare without regard to case.
      {"nom deux fois", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}), "premiere est déclarée deux fois"},
      {"sens d'un paramètre", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}),
       "le paramètre Compte de Deuxieme n'a pas le même sens"},
      {"const d'un paramètre", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}),
       "le paramètre Texte de Deuxieme n'est pas const"},
      {"nombre de paramètres", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}),
       "Deuxieme a 2 paramètres dans l'interface et 1"},
      {"table sur un texte", Decrire({Premiere(0), Deuxieme(1), Troisieme(2)}),
       "Texte de Deuxieme désigne des articles de ELEVE"},
  };
  Cas[5].Description.Methodes[2].Nom = "premiere";
  Cas[6].Description.Methodes[1].Parametres[1].Drapeaux = 0;
  Cas[7].Description.Methodes[1].Parametres[0].Drapeaux = 0;
  Cas[8].Description.Methodes[1].Parametres.pop_back();
  Cas[9].Description.Methodes[1].Parametres[0].Table = "ELEVE";
  for (const auto& c : Cas) {
    const std::string Fautes = Joindre(VerifierDescriptionInterface(c.Description));
    if (*c.Faute)
      EXPECT_NE(Fautes.find(c.Faute), std::string::npos) << c.Cas << " : " << Fautes;
    else
      EXPECT_EQ(Fautes, "") << c.Cas;
  }
}

TEST_F(DeclarationServices, LesIndicesDeclaresSuiventLOrdre) {
  static constexpr Integer Bons[] = {0, 1, 2, -1};
  static constexpr Integer Inseree[] = {0, 2, 1, -1};
  static constexpr Integer Vide[] = {-1};
  static_assert(IndicesContigus(Bons) && !IndicesContigus(Inseree) && IndicesContigus(Vide));
  const auto& D = DescriptionDe<IServiceEssaiArticles>();
  for (std::size_t i = 0; i < D.Methodes.size(); ++i)
    EXPECT_EQ(D.Methodes[i].IndiceDeclare, static_cast<Integer>(i)) << D.Methodes[i].Nom;
}

TEST_F(DeclarationServices, LaTableDesMethodesVientDeLaDeclaration) {
  const auto& D = DescriptionDe<IServiceEssaiArticles>();
  EXPECT_EQ(D.Nom, "IServiceEssaiArticles");
  EXPECT_EQ(D.IID, IServiceEssaiArticles::IID);
  std::vector<std::string> Noms;
  for (const auto& m : D.Methodes) Noms.push_back(m.Nom);
  EXPECT_EQ(Noms, (std::vector<std::string>{"Creer", "ModifierLibelle", "Lire", "SupprimerTableau", "Dater",
                                            "Refuser", "Annuler", "Nombre"}));
  struct {
    std::size_t Methode, Parametre;
    const char* Nom;
    Byte Drapeaux;
    const char* Table;
    TTypeKind Genre;
  } Cas[] = {
      {0, 0, "ALibelle", pfConst, "", tkUString},        {0, 1, "ANumeroCree", pfOut, "ESSAI", tkInteger},
      {1, 0, "ANumeroEssai", 0, "ESSAI", tkInteger},     {2, 2, "ACompteur", pfVar, "", tkInteger},
      {2, 3, "ADate", pfOut, "", tkFloat},               {3, 0, "ATableauEssais", pfConst, "ESSAI", tkDynArray},
      {3, 1, "AOption", 0, "", tkEnumeration},           {4, 1, "AAvecDate", 0, "", tkEnumeration},
  };
  for (const auto& c : Cas) {
    const TDescriptionParametre& p = D.Methodes[c.Methode].Parametres[c.Parametre];
    EXPECT_EQ(p.Nom, c.Nom);
    EXPECT_EQ(p.Drapeaux, c.Drapeaux) << c.Nom;
    EXPECT_EQ(p.Table, c.Table) << c.Nom;
    ASSERT_TRUE(p.Type) << c.Nom;
    EXPECT_EQ(p.Type->Kind, c.Genre) << c.Nom;
  }
  EXPECT_TRUE(D.Methodes[6].Parametres.empty());
  ASSERT_TRUE(D.Methodes[7].TypeResultat);
  EXPECT_EQ(D.Methodes[7].TypeResultat->Kind, tkInteger);
}

TEST_F(DeclarationServices, LeProxyDuServiceTraduitSesNumerosDArticles) {
  // The service's own proxy: every numbered parameter with the serialiser of
  // its table, the others with their kind's.
  TBaseEssaiArticles Base;
  Possede<TListeProxiesServicesInvocables> Registre(Creer<TListeProxiesServicesInvocables>());
  Creer<TServiceEssaiArticles>(Registre.get(), &Base);
  auto* Proxy = dynamic_cast<TProxyAutoServiceInvocable*>(Registre->Proxy(IServiceEssaiArticles::IID));
  ASSERT_TRUE(Proxy);
  EXPECT_EQ(Proxy->GetMasque(), MasqueServicesMetier);
  auto* Cree = dynamic_cast<TSerialisateurNumeroArticle*>(
      Proxy->Methode("Creer")->Parametre("ANumeroCree")->GetSerialisateur());
  ASSERT_TRUE(Cree);
  EXPECT_EQ(Cree->GetNomNetTable(), "ESSAI");
  EXPECT_EQ(Cree->GetOptions(), OptionAccepterNumeroNul);
  auto* Tableau = dynamic_cast<TSerialisateurDynArrayNumerosArticles*>(
      Proxy->Methode("SupprimerTableau")->Parametre("ATableauEssais")->GetSerialisateur());
  ASSERT_TRUE(Tableau);
  EXPECT_EQ(Tableau->GetNomNetTable(), "ESSAI");
  EXPECT_EQ(Proxy->Methode("Lire")->Parametre("ACompteur")->GetSerialisateur()->ClassType(),
            TSerialisateurParametreCardinal::ClasseStatique());
  // Index 3 on: the declared methods in order.
  EXPECT_EQ(Proxy->Methode(3)->GetNom(), "Creer");
  EXPECT_EQ(Proxy->Methode(10)->GetNom(), "Nombre");
}

TEST_F(DeclarationServices, LesGettersDonnentLObjetEnProcessus) {
  TBaseEssaiArticles Base;
  Base.Table.Placer(11, 502, "Beta");
  Possede<TListeProxiesServicesInvocables> Registre(Creer<TListeProxiesServicesInvocables>());
  auto* Service = Creer<TServiceEssaiArticles>(Registre.get(), &Base);
  DefinirFournisseurRegistreServicesDeBase(
      [&](Integer Index) { return Index == 3 ? Registre.get() : nullptr; });
  DefinirIndexBaseCourante(3);

  IPtr<IServiceEssaiArticles> Obtenu;
  ObtenirServiceEssaiArticles(*Registre, Obtenu);
  for (IServiceEssaiArticles* S : {ServiceEssaiArticlesDeListe(*Registre).get(), ServiceEssaiArticlesDeBase(3).get(),
                                   ServiceEssaiArticles().get(), Obtenu.get()})
    EXPECT_EQ(S, static_cast<IServiceEssaiArticles*>(Service));

  // A direct call: the implementation gets the caller's numbers as they are,
  // one it does not hold included (no serialiser runs in process).
  EXPECT_FALSE(ServiceEssaiArticles()->ModifierLibelle(11, "Béta"));
  EXPECT_EQ(Base.Table.Articles[11].Libelle, "Béta");
  EXPECT_THROW(ServiceEssaiArticles()->ModifierLibelle(99, "x"), EResultat);
  EXPECT_EQ(Service->NumerosRecus, (std::vector<Cardinal>{11, 99}));
}

TEST_F(DeclarationServices, UnServiceNonRecenseLeveUneErreur) {
  Possede<TListeProxiesServicesInvocables> Vide(Creer<TListeProxiesServicesInvocables>());
  DefinirFournisseurRegistreServicesDeBase([&](Integer Index) { return Index == 0 ? Vide.get() : nullptr; });
  const std::string Attendu = "Service non recensé " + IServiceEssaiArticles::IID.VersTexte();
  auto Message = [](auto&& Getter) -> std::string {
    try {
      Getter();
    } catch (const Exception& e) {
      return e.Message;
    }
    return "pas d'exception";
  };
  EXPECT_EQ(Message([&] { ServiceEssaiArticlesDeListe(*Vide); }), Attendu);
  EXPECT_EQ(Message([&] { ServiceEssaiArticlesDeBase(0); }), Attendu);
  EXPECT_EQ(Message([&] { ServiceEssaiArticles(); }), Attendu);
  // No base at that index: the same error.
  EXPECT_EQ(Message([&] { ServiceEssaiArticlesDeBase(5); }), Attendu);

  // A registry whose object does not answer the interface: the cast error.
  auto* Proxy = Creer<TProxyServiceInvocable>();
  Proxy->SetService(IServiceEssaiArticles::IID);
  Proxy->SetImplementation(static_cast<IInterface*>(Creer<TObjetInterfacable>(nullptr, true)));
  ASSERT_TRUE(Vide->Ajouter(Proxy));
  EXPECT_THROW(ServiceEssaiArticlesDeListe(*Vide), EInvalidCast);
}

}  // namespace
}  // namespace grd
