// The designators that service parameters take (an article number and a
// kind, alone or several of one kind) and the logo settings' carrier: their
// bytes on the wire, the numbers turned into Idents of the current base and
// back, the kinds without table, the arrays' flags in each class's order,
// and the classes found by name.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "../net/AideProxies.h"
#include "../values/AideFormat.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/MetaInfo.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "services/impl/CreationServices.h"
#include "services/impl/ServicesGrd.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/structure/ModuleStructure.h"
#include "values/PortsApplication.h"
#include "values/PortsMoteur.h"
#include "values/Traduction.h"

namespace grd {
namespace {

class Designateurs : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    essai_proxies::InitialiserProxies();
    InitialiserModuleServicesImpl();
    InitialiserModuleDeclarationsServices();
    char Modele[] = "/tmp/grd_designateurs_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
    Base.reset(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Base->CreerNommee(Dossier + "/ecole.grd", {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(1);
    Moteur = std::make_unique<TBaseMoteurNetBase>(Base.get());
    DefinirFournisseurBaseCourante([this] { return static_cast<IBaseMoteur*>(Moteur.get()); });
    // Three students, the first deleted: the others then have numbers that
    // are not their Idents.
    std::vector<Cardinal> Idents;
    for (const char* Nom : {"Aubert", "Bernard", "Colin"}) Idents.push_back(Ident(AjouterEleve(Nom)));
    Cardinal Premier = 0;
    ASSERT_TRUE(TableEleves().NumeroDIdent(Idents[0], Premier));
    ASSERT_FALSE(TableEleves().SupprimerArticle(Premier));
    for (Cardinal I : Idents) {
      Cardinal N = 0;
      Eleves.push_back(TableEleves().NumeroDIdent(I, N) ? N : 0);
    }
    // A new student takes the free number under a new Ident.
    Eleves[0] = AjouterEleve("Dumas");
  }
  void TearDown() override {
    DefinirFournisseurBaseCourante({});
    Moteur.reset();
    Base.reset();
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  TNetXi& TableEleves() { return *dynamic_cast<TNetXi*>(Base->TableParNom("ELEVE")); }
  Cardinal AjouterEleve(const std::string& Nom) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur(Nom);
    Cardinal N = 0;
    EXPECT_FALSE(TableEleves().CreerArticle(&E, N));
    return N;
  }
  Cardinal Ident(Cardinal Numero) {
    Cardinal I = 0;
    EXPECT_TRUE(TableEleves().IdentDeNumero(Numero, I));
    return I;
  }
  static std::string Octets4(Cardinal V) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((V >> (8 * i)) & 0xFF);
    return s;
  }

  std::string Dossier;
  Integer AncienIndex = 0;
  Possede<TGrdCustomNetBase> Base;
  std::unique_ptr<TBaseMoteurNetBase> Moteur;  // the current base, as the services see it
  std::vector<Cardinal> Eleves;
};

// Writes O's own part (no class name: what a service parameter's serialiser
// hands to the object), then reads it into a new object of the same class.
template <class T>
std::string Ecrire(T& O) {
  TFlux f;
  O.Serialiser(*f.F, nullptr);
  return f.Flux->Octets();
}
template <class T>
Possede<T> Lire(const std::string& Octets) {
  TFlux f(Octets);
  Possede<T> O(Creer<T>(false, nullptr, false));
  O->Deserialiser(*f.F, nullptr);
  EXPECT_EQ(f.Flux->Restant(), 0);
  return O;
}

TEST_F(Designateurs, UnArticleVoyageSousSonIdentDansLaTableDeSonGenre) {
  const Cardinal N = Eleves[0];
  ASSERT_NE(Ident(N), N);
  struct Cas {
    const char* Nom;
    std::function<TNumeroEtGenreSerialisable*()> Creer;
    Byte Genre;
    Cardinal Numero;
    Cardinal IdentAttendu;  // ~0u: the student's Ident
    Cardinal NumeroRelu;    // ~0u: the same number
  };
  constexpr Cardinal IdentEleve = ~0u, Meme = ~0u;
  const Cas Table[] = {
      {"photo d'un élève", [] { return Creer<TNumeroEtGenreRessourcePhoto>(false, nullptr, false); }, 0, N, IdentEleve,
       Meme},
      {"SMS à un élève", [] { return Creer<TNumeroEtGenreRessourceSMS>(false, nullptr, false); }, 0, N, IdentEleve, Meme},
      {"public élève", [] { return Creer<TNumeroEtGenreInternetPublic>(false, nullptr, false); }, 4, N, IdentEleve,
       Meme},
      {"espace élève", [] { return Creer<TNumeroEtGenreHttpEspace>(false, nullptr, false); }, 3, N, IdentEleve, Meme},
      // A number without article, a kind without table, a kind beyond the
      // list: Ident 0, number 0 on reading.
      {"élève absent", [] { return Creer<TNumeroEtGenreRessourcePhoto>(false, nullptr, false); }, 0, 999, 0, 0},
      {"espace commun", [] { return Creer<TNumeroEtGenreHttpEspace>(false, nullptr, false); }, 0, N, 0, 0},
      {"genre hors liste", [] { return Creer<TNumeroEtGenreElementDossier>(false, nullptr, false); }, 40, N, 0, 0},
  };
  for (const Cas& c : Table) {
    Possede<TNumeroEtGenreSerialisable> D(c.Creer());
    D->Numero = c.Numero;
    D->Genre = c.Genre;
    const Cardinal I = c.IdentAttendu == IdentEleve ? Ident(N) : c.IdentAttendu;
    TFlux f;
    D->Serialiser(*f.F, nullptr);
    EXPECT_EQ(f.Contenu(), Hexa(std::string(1, '\0') + Octets4(I) + Octets4(c.Genre))) << c.Nom;
    f.Flux->SetPosition(0);
    Possede<TNumeroEtGenreSerialisable> R(c.Creer());
    R->Deserialiser(*f.F, nullptr);
    EXPECT_EQ(R->Genre, c.Genre) << c.Nom;
    EXPECT_EQ(R->Numero, c.NumeroRelu == Meme ? c.Numero : c.NumeroRelu) << c.Nom;
  }
  // The kind is the low byte of the four read.
  Possede<TNumeroEtGenreInternetPublic> P =
      Lire<TNumeroEtGenreInternetPublic>(std::string(1, '\0') + Octets4(Ident(N)) + Octets4(0x104));
  EXPECT_EQ(P->Genre, 4);
  EXPECT_EQ(P->Numero, N);
}

TEST_F(Designateurs, TableauxDrapeauxDansLOrdreDeChaqueClasseEtReglesDuTableau) {
  // Duplicates allowed, not kept sorted: the two flags tell the orders
  // apart.
  auto Remplir = [&](TTableauNumerosEtGenreSerialisable& T) {
    T.DefinirNumeros(Creer<TArrayOfNumero>(true, false));
    for (Cardinal n : {Eleves[2], Eleves[0], Eleves[2]}) T.Numeros->Ajouter(n);
    T.Genre = 0;
  };
  const std::string Idents = Octets4(Ident(Eleves[2])) + Octets4(Ident(Eleves[0])) + Octets4(Ident(Eleves[2]));
  const std::string Trie_Doublons = std::string("\x00\x03\x00\x00\x00\x00\x01", 7) + Octets4(0) + Idents;
  const std::string Doublons_Trie = std::string("\x00\x03\x00\x00\x00\x01\x00", 7) + Octets4(0) + Idents;
  {
    Possede<TTableauNumerosEtGenreRessourcePhoto> T(Creer<TTableauNumerosEtGenreRessourcePhoto>(false, nullptr, false));
    Remplir(*T);
    EXPECT_EQ(Hexa(Ecrire(*T)), Hexa(Doublons_Trie));
    auto R = Lire<TTableauNumerosEtGenreRessourcePhoto>(Doublons_Trie);
    ASSERT_TRUE(R->Numeros);
    EXPECT_TRUE(R->Numeros->GetDoublonsAutorises());
    EXPECT_FALSE(R->Numeros->GetToujoursTrie());
    EXPECT_EQ(R->Numeros->GetNombreElements(), 3);
    EXPECT_EQ(R->Numeros->GetElement(0), Eleves[2]);
  }
  {
    Possede<TTableauNumerosEtGenreRessourceSMS> T(Creer<TTableauNumerosEtGenreRessourceSMS>(false, nullptr, false));
    Remplir(*T);
    EXPECT_EQ(Hexa(Ecrire(*T)), Hexa(Trie_Doublons));
  }
  {
    Possede<TTableauNumerosEtGenreElementDossier> T(
        Creer<TTableauNumerosEtGenreElementDossier>(false, nullptr, false));
    T->DefinirNumeros(Creer<TArrayOfNumero>(true, false));
    T->Genre = 2;
    // No number: no table looked up, nothing after the kind.
    EXPECT_EQ(Hexa(Ecrire(*T)), Hexa(std::string("\x00\x00\x00\x00\x00\x01\x00", 7) + Octets4(2)));
  }
  // Read kept sorted without duplicates: the array's own rules apply.
  auto R = Lire<TTableauNumeroEtGenreInternetPublic>(std::string("\x00\x03\x00\x00\x00\x01\x00", 7) + Octets4(4) +
                                                     Idents);
  ASSERT_TRUE(R->Numeros);
  EXPECT_EQ(R->Genre, 4);
  ASSERT_EQ(R->Numeros->GetNombreElements(), 2);
  EXPECT_LT(R->Numeros->GetElement(0), R->Numeros->GetElement(1));
  // A count beyond the bytes that follow is refused.
  TFlux Court(std::string("\x00\x05\x00\x00\x00\x00\x00", 7) + Octets4(0) + Octets4(Ident(Eleves[1])));
  Possede<TTableauNumerosEtGenreRessourcePhoto> C(Creer<TTableauNumerosEtGenreRessourcePhoto>(false, nullptr, false));
  EXPECT_ANY_THROW(C->Deserialiser(*Court.F, nullptr));
}

TEST_F(Designateurs, InfosLogoChampParChamp) {
  TypeInfosLogo I;
  I.AL = 1;
  I.CI = "logo.png";
  I.TR = 120;
  I.TB = 80;
  I.PR = 1;
  I.Textes = {"Lycée", "", "", "", "Fin"};
  I.Alignements = {1, 0, 0, 0, 1};
  I.Polices = {"Arial", ""};
  I.Hauteurs = {12, 10, 10, 10, 8};
  I.Styles = {1, 0, 0, 0, 2};
  I.Couleurs = {0xFF, 0, 0, 0, -1};
  I.AT = 2;
  Possede<TObjetInfosLogo> O(Creer<TObjetInfosLogo>(I));
  const std::string Octets = Ecrire(*O);
  auto Chaine = [&](const std::string& s) { return Octets4(static_cast<Cardinal>(s.size())) + s; };
  std::string Attendu = std::string(1, '\0') + "\x01" + Chaine("logo.png") + Octets4(120) + Octets4(80) +
                        std::string("\x00\x01\x00\x00", 4);
  for (const auto& t : I.Textes) Attendu += Chaine(t);
  Attendu += std::string("\x01\x00\x00\x00\x01", 5);
  Attendu += Chaine("Arial") + Chaine("");
  for (Word h : I.Hauteurs) Attendu += Octets4(h).substr(0, 2);
  for (Word s : I.Styles) Attendu += Octets4(s).substr(0, 2);
  for (Integer c : I.Couleurs) Attendu += Octets4(static_cast<Cardinal>(c));
  Attendu += Octets4(2);
  EXPECT_EQ(Hexa(Octets), Hexa(Attendu));
  EXPECT_TRUE(Lire<TObjetInfosLogo>(Octets)->Infos == I);
  // The reader keeps the alignment's low byte.
  std::string Large = Octets;
  Large[Large.size() - 3] = '\x01';
  EXPECT_EQ(Lire<TObjetInfosLogo>(Large)->Infos.AT, 2);
}

TEST_F(Designateurs, ConnusParLeurNomEtVerifiesDansLaTableDeLeurGenre) {
  for (const char* Nom :
       {"TNumeroEtGenreRessourcePhoto",
        "TTableauNumerosEtGenreRessourcePhoto", "TNumeroEtGenreHttpEspace", "TNumeroEtGenreElementDossier",
        "TTableauNumerosEtGenreElementDossier", "TNumeroEtGenreInternetPublic", "TTableauNumeroEtGenreInternetPublic",
        "TNumeroEtGenreRessourceSMS", "TTableauNumerosEtGenreRessourceSMS", "TObjetInfosLogo"}) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(Nom, M);
    EXPECT_TRUE(M) << Nom;
  }
  // Written with its class name and read back by it.
  Possede<TNumeroEtGenreRessourcePhoto> D(Creer<TNumeroEtGenreRessourcePhoto>(false, nullptr, false));
  D->Numero = Eleves[2];
  TFlux f;
  f.F->EcrireObjet(D.get(), nullptr);
  Possede<TNumeroEtGenreRessourcePhoto> R = f.Relire<TNumeroEtGenreRessourcePhoto>();
  ASSERT_TRUE(R);
  EXPECT_EQ(R->Numero, Eleves[2]);

  // Checking through a service of the base: present, absent, and number 0
  // as the options say; a kind without table has only number 0.
  Possede<TListeProxiesServicesInvocables> Registre(Creer<TListeProxiesServicesInvocables>());
  CreerServicesBase(Base.get(), *Registre);
  TypeTableauProxies L;
  Registre->ListerProxies(-1, L);
  TServicesGrd* Services = nullptr;
  for (auto* p : L)
    if (!Services) Services = dynamic_cast<TServicesGrd*>(p->GetImplementation().get());
  ASSERT_TRUE(Services);
  auto Refus = [](auto&& Appel) -> std::string {
    try {
      Appel();
    } catch (const EResultat& e) {
      return e.GetResultat() ? e.GetResultat()->GetMessage() : std::string("?");
    } catch (const Exception& e) {
      return e.Message;
    }
    return {};
  };
  D->Numero = Eleves[1];
  EXPECT_EQ(Refus([&] { Services->VerifierArticle(*D, 0); }), "");
  D->Numero = 999;
  EXPECT_NE(Refus([&] { Services->VerifierArticle(*D, 0); }), "");
  D->Numero = 0;
  EXPECT_NE(Refus([&] { Services->VerifierArticle(*D, 0); }), "");
  EXPECT_EQ(Refus([&] { Services->VerifierArticle(*D, OAA_AccepterNumeroVide); }), "");
  Possede<TNumeroEtGenreHttpEspace> Commun(Creer<TNumeroEtGenreHttpEspace>(false, nullptr, false));
  EXPECT_EQ(Refus([&] { Services->VerifierArticle(*Commun, OAA_AccepterNumeroVide); }), "");
  Commun->Numero = 5;
  EXPECT_EQ(Refus([&] { Services->VerifierArticle(*Commun, OAA_AccepterNumeroVide); }), "Article Inexistant");
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// Photos: a teacher deleted before the designator is written travels as
// Ident 0 and reads back as number 0; an Ident that no longer names a
// student reads back as 0 in its place, or not at all when the array
// refuses duplicates and already holds a 0; an empty array carries its
// count, flags and kind only.
TEST_F(Designateurs, PhotosDArticlesSupprimes) {
  auto& Professeurs = *dynamic_cast<TNetXi*>(Base->TableParNom("PROFESSEUR"));
  TypeProfesseur P;
  P.Nom.SetValeur("MARTIN");
  P.Prenom.SetValeur("Léa");
  Cardinal Prof = 0;
  ASSERT_FALSE(Professeurs.CreerArticle(&P, Prof));
  ASSERT_FALSE(Professeurs.SupprimerArticle(Prof));
  Possede<TNumeroEtGenreRessourcePhoto> D(Creer<TNumeroEtGenreRessourcePhoto>(false, nullptr, false));
  D->Numero = Prof;
  D->Genre = 1;
  const std::string Octets = Ecrire(*D);
  EXPECT_EQ(Hexa(Octets), Hexa(std::string(1, '\0') + Octets4(0) + Octets4(1)));
  EXPECT_EQ(Lire<TNumeroEtGenreRessourcePhoto>(Octets)->Numero, 0u);

  // Students 1 and 2 live; the Ident of the deleted first student is
  // known to no article.
  const Cardinal Mort = 1;
  Cardinal SansArticle = 0;
  ASSERT_FALSE(TableEleves().NumeroDIdent(Mort, SansArticle));
  const std::string Trois = Octets4(Ident(Eleves[1])) + Octets4(Mort) + Octets4(Ident(Eleves[2]));
  auto AvecDoublons = Lire<TTableauNumerosEtGenreRessourcePhoto>(std::string("\x00\x03\x00\x00\x00\x01\x00", 7) +
                                                                 Octets4(0) + Trois);
  ASSERT_TRUE(AvecDoublons->Numeros);
  ASSERT_EQ(AvecDoublons->Numeros->GetNombreElements(), 3);
  EXPECT_EQ(AvecDoublons->Numeros->GetElement(0), Eleves[1]);
  EXPECT_EQ(AvecDoublons->Numeros->GetElement(1), 0u);
  EXPECT_EQ(AvecDoublons->Numeros->GetElement(2), Eleves[2]);
  // Duplicates refused (a kept-sorted array): the second 0 is dropped.
  auto SansDoublons = Lire<TTableauNumerosEtGenreRessourcePhoto>(
      std::string("\x00\x03\x00\x00\x00\x00\x01", 7) + Octets4(0) + Octets4(Mort) + Octets4(Ident(Eleves[1])) +
      Octets4(Mort));
  ASSERT_EQ(SansDoublons->Numeros->GetNombreElements(), 2);
  EXPECT_EQ(SansDoublons->Numeros->GetElement(0), 0u);
  EXPECT_EQ(SansDoublons->Numeros->GetElement(1), Eleves[1]);

  Possede<TTableauNumerosEtGenreRessourcePhoto> Vide(Creer<TTableauNumerosEtGenreRessourcePhoto>(false, nullptr, false));
  Vide->Genre = 2;
  EXPECT_EQ(Hexa(Ecrire(*Vide)), Hexa(std::string("\x00\x00\x00\x00\x00\x00\x00", 7) + Octets4(2)));
  Vide->DefinirNumeros(Creer<TArrayOfNumero>(true, false));
  EXPECT_EQ(Hexa(Ecrire(*Vide)), Hexa(std::string("\x00\x00\x00\x00\x00\x01\x00", 7) + Octets4(2)));
  auto Relu = Lire<TTableauNumerosEtGenreRessourcePhoto>(Ecrire(*Vide));
  ASSERT_TRUE(Relu->Numeros);
  EXPECT_EQ(Relu->Numeros->GetNombreElements(), 0);
  EXPECT_EQ(Relu->Genre, 2);
}

}  // namespace
}  // namespace grd
