// The wire forms of service parameters: streams (position, size, content),
// sets as their raw bytes, one-byte enumerations, object classes whose form
// is not settled yet; in memory through the serialisers, and through
// generated proxies carried to the implementation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../net/AideProxies.h"
#include "../values/AideFormat.h"
#include "net/AppelsGeneres.h"
#include "PortsValeursFactices.h"
#include "framework/MetaInfo.h"
#include "framework/Tableaux.h"
#include "net/SerialisateurParametreStream.h"
#include "net/SerialiseursNumerosArticles.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "services/declarations/ServicesParameters.h"

namespace grd {
namespace {

class FormesServices : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_proxies::InitialiserProxies();
    InitialiserModuleDeclarationsServices();
  }
};

// Writes the parameter holding Valeur, then reads it back into a parameter
// holding Recue (null: none given).
std::string Ecrire(TSerialisateurParametre& S, TObject* Valeur) {
  Possede<TCustomParametre> p(S.CreerParametre());
  S.VersParametre(&Valeur, p.get());
  TFlux f;
  S.EcrireParametre(p.get(), *f.F, false);
  return f.Flux->Octets();
}

TEST_F(FormesServices, FluxParametres) {
  TSerialisateurParametreStream S;
  struct {
    const char* Cas;
    std::string Contenu;
    Int64 Position;
    std::string Attendu;  // the bytes written
  } Cas[] = {
      {"position gardée", "abcdef", 4, "04 00 00 00 06 00 00 00 61 62 63 64 65 66"},
      {"flux vide", "", 0, "00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : Cas) {
    Possede<TMemoryStream> Source(Creer<TMemoryStream>(c.Contenu));
    Source->SetPosition(c.Position);
    const std::string Octets = Ecrire(S, Source.get());
    EXPECT_EQ(Hexa(Octets), c.Attendu) << c.Cas;
    EXPECT_EQ(Source->GetPosition(), c.Position) << c.Cas << " : le flux de l'appelant garde sa position";
    // Read back into no stream: a new one, at the position sent.
    TFlux f(Octets);
    Possede<TCustomParametre> p(S.CreerParametre());
    p->SetPossedeValeur(true);
    S.LireParametre(p.get(), *f.F, false);
    auto* Lu = dynamic_cast<TMemoryStream*>(dynamic_cast<TParametreObject&>(*p).GetValeur());
    ASSERT_NE(Lu, nullptr) << c.Cas;
    EXPECT_EQ(Lu->Octets(), c.Contenu) << c.Cas;
    EXPECT_EQ(Lu->GetPosition(), c.Position) << c.Cas;
  }
}

TEST_F(FormesServices, FluxRempliEnPlaceEtFluxAbime) {
  TSerialisateurParametreStream S;
  // A stream the call already holds is emptied and refilled.
  Possede<TMemoryStream> Existant(Creer<TMemoryStream>(std::string("ancien contenu")));
  {
    TFlux f(std::string("\x01\0\0\0\x02\0\0\0xy", 10));
    Possede<TCustomParametre> p(S.CreerParametre());
    TObject* o = Existant.get();
    S.VersParametre(&o, p.get());
    S.LireParametre(p.get(), *f.F, false);
    EXPECT_EQ(dynamic_cast<TParametreObject&>(*p).GetValeur(), Existant.get());
    EXPECT_EQ(Existant->Octets(), "xy");
    EXPECT_EQ(Existant->GetPosition(), 1);
  }
  // A cut stream and a negative position raise.
  for (const std::string& Abime : {std::string("\0\0\0\0\x08\0\0\0abc", 11), std::string("\0\0\0", 3),
                                   std::string("\xFF\xFF\xFF\xFF\0\0\0\0", 8)}) {
    TFlux f(Abime);
    Possede<TCustomParametre> p(S.CreerParametre());
    p->SetPossedeValeur(true);
    EXPECT_THROW(S.LireParametre(p.get(), *f.F, false), EReadError) << Hexa(Abime);
  }
}

TEST_F(FormesServices, EnsemblesEtEnumerations) {
  std::vector<TClass> Classes;
  struct {
    const TInfoType* Type;
    Integer Octets;
  } Cas[] = {
      {&InfoType_TypeDomaineHebdomadaire, 7},  // weeks 1 to 52
      {&InfoType_TypeListeDates, 1},           // 1 to 6
      {&InfoType_TypeOptionsImpressionServiceBulletin, 2},
      {&InfoType_TypeGenreEspace, 1},  // a one-byte enumeration
      {&InfoType_TypeArrondi, 1},
  };
  for (const auto& c : Cas) {
    Possede<TSerialisateurParametre> S(SerialisateurPourType(*c.Type, Classes));
    ASSERT_TRUE(S) << c.Type->Nom;
    auto* Raw = dynamic_cast<TSerialisateurParametreRaw*>(S.get());
    ASSERT_NE(Raw, nullptr) << c.Type->Nom;
    EXPECT_EQ(Raw->Taille(), c.Octets) << c.Type->Nom;
  }
  // A week set travels as its count and its 7 bytes, unchanged.
  Possede<TSerialisateurParametre> S(SerialisateurPourType(InfoType_TypeDomaineHebdomadaire, Classes));
  TypeDomaineHebdomadaire Semaines{0x02, 0, 0, 0, 0, 0, 0x10};  // weeks 1 and 52
  Possede<TCustomParametre> p(S->CreerParametre());
  S->VersParametre(Semaines.data(), p.get());
  TFlux f;
  S->EcrireParametre(p.get(), *f.F, false);
  EXPECT_EQ(f.Contenu(), "07 00 00 00 02 00 00 00 00 00 10");
  f.Flux->SetPosition(0);
  Possede<TCustomParametre> q(S->CreerParametre());
  S->LireParametre(q.get(), *f.F, false);
  TypeDomaineHebdomadaire Relu{};
  S->DepuisParametre(Relu.data(), q.get(), false);
  EXPECT_EQ(Relu, Semaines);
}

TEST_F(FormesServices, ClassesSansFormeConnuesParNomEtRefusees) {
  struct {
    const char* Nom;
    TObject* (*Creer)();
  } Cas[] = {
      {"TGrdInfosFusionClient", [] -> TObject* { return Creer<TGrdInfosFusionClient>(false, nullptr, false); }},
      {"TListCreationCompetences", [] -> TObject* { return Creer<TListCreationCompetences>(false, nullptr, false); }},
      {"TListeMessagesParDestinataire",
       [] -> TObject* { return Creer<TListeMessagesParDestinataire>(false, nullptr, false); }},
  };
  for (const auto& c : Cas) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(c.Nom, M);
    EXPECT_TRUE(M) << c.Nom << " : connue par son nom";
    Possede<TObject> o(c.Creer());
    TFlux f;
    try {
      f.F->EcrireObjet(o.get(), nullptr);
      ADD_FAILURE() << c.Nom << " ne doit pas s'écrire";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("La forme sérialisée de ") + c.Nom + " n'est pas encore définie");
    }
  }
}

// ---- Streams through a generated proxy

class TServiceHebergementEssai : public TObjetInterfacable, public virtual IServiceFichiersHebergement {
  GRD_CLASSE_EN_LIGNE(TServiceHebergementEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IServiceFichiersHebergement)
 public:
  TServiceHebergementEssai() : TObjetInterfacable(nullptr, true) {}
  IPtr<IResultat> RecupererFichier(TStream* const& A, bool& Reussi) override {
    auto* m = dynamic_cast<TMemoryStream*>(A);
    Recu = m ? m->Octets() : "?";
    PositionRecue = A ? A->GetPosition() : -1;
    Reussi = true;
    return nullptr;
  }
  IPtr<IResultat> RecupererFichierParMorceaux(TStream* const&, const Integer&, const Integer&, bool& R) override {
    R = false;
    return nullptr;
  }
  IPtr<IResultat> TelechargerArchiveBase(TStream*& A) override {
    A = Creer<TMemoryStream>(std::string("archive"));
    A->SetPosition(3);
    return nullptr;
  }
  std::string Recu;
  Int64 PositionRecue = -1;
};

TEST_F(FormesServices, FluxParLeProxyGenere) {
  auto* Impl = Creer<TServiceHebergementEssai>();
  IPtr<IInterface> Garde(Impl->InterfaceDeBase());
  Possede<TProxyAutoServiceInvocable> Serveur(Creer<TProxyAutoServiceInvocable>());
  Serveur->DeclarerInterface(DescriptionDe<IServiceFichiersHebergement>());
  Serveur->SetService(IServiceFichiersHebergement::IID);
  Serveur->SetImplementation(Impl);
  TFlux f;
  f.F->EcrireObjet(Serveur.get(), nullptr);
  Possede<TProxyAutoServiceInvocable> Client = f.Relire<TProxyAutoServiceInvocable>();
  auto* Invocateur = Creer<essai_proxies::TInvocateurBoucle>(Serveur.get());
  Client->SetInvocateur(Invocateur);
  IPtr<IServiceFichiersHebergement> G;
  ASSERT_TRUE(Supports<IServiceFichiersHebergement>(Client->InterfaceDeBase(), G));

  Possede<TMemoryStream> Envoye(Creer<TMemoryStream>(std::string("contenu")));
  Envoye->SetPosition(2);
  bool Reussi = false;
  TStream* s = Envoye.get();
  EXPECT_FALSE(G->RecupererFichier(s, Reussi));
  EXPECT_TRUE(Reussi);
  EXPECT_EQ(Impl->Recu, "contenu");
  EXPECT_EQ(Impl->PositionRecue, 2);
  EXPECT_EQ(Envoye->GetPosition(), 2);

  TStream* Archive = nullptr;
  G->TelechargerArchiveBase(Archive);
  Possede<TStream> GardeArchive(Archive);
  auto* m = dynamic_cast<TMemoryStream*>(Archive);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Octets(), "archive");
  EXPECT_EQ(m->GetPosition(), 3);
  // A reply cut inside the stream raises on the calling side.
  Invocateur->Tronquer = 10;
  Archive = nullptr;
  EXPECT_THROW(G->TelechargerArchiveBase(Archive), EReadError);
}

// An array object of article numbers: identifiers on the wire, numbers on
// either side; nil, empty, refilled in the caller's object, sorted without
// duplicates; found by name like the other number serialisers.
TEST_F(FormesServices, TableauDeNumerosDArticles) {
  InitialiserModuleSerialiseursNumerosArticles();
  {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom("TSerialisateurTableauNumerosArticles", M);
    EXPECT_TRUE(M) << "connu par son nom";
  }
  TBaseMoteurFactice Emetteur;
  TBaseMoteurFactice Recepteur;
  TTableMoteurFactice& TE = Emetteur.AjouterTable("JOURFERIE");
  TTableMoteurFactice& TR = Recepteur.AjouterTable("JOURFERIE");
  // Identifiers 70, 71, 72: numbered 1, 2, 3 here and 9, 8, 7 there.
  for (Cardinal i = 0; i < 3; ++i) {
    TE.Associer(i + 1, 70 + i);
    TR.Associer(9 - i, 70 + i);
  }
  TSerialisateurTableauNumerosArticles SE(&Emetteur, "JOURFERIE");
  TSerialisateurTableauNumerosArticles SR(&Recepteur, "JOURFERIE");
  struct {
    const char* Cas;
    std::vector<Cardinal> Numeros;  // empty with Nul: no object
    bool Nul, Trie, Doublons;
    std::string Octets;
    std::vector<Cardinal> Recus;  // in the receiver's numbers
  } Cas[] = {
      {"nil", {}, true, false, false, "FF FF FF FF", {}},
      {"vide", {}, false, true, true, "00 00 00 00 01 01", {}},
      {"inconnu et 0 deviennent 0", {2, 0, 5}, false, false, true,
       "03 00 00 00 00 01 47 00 00 00 00 00 00 00 00 00 00 00", {8, 0, 0}},
      // 4 and 5 are unknown to the sender: both travel as 0, kept once.
      {"trié sans doublons : un numéro une fois", {5, 3, 1, 4}, false, true, false,
       "04 00 00 00 01 00 46 00 00 00 48 00 00 00 00 00 00 00 00 00 00 00", {0, 7, 9}},
  };
  for (const auto& c : Cas) {
    Possede<TArrayOfNumero> Source;
    if (!c.Nul) {
      Source.reset(Creer<TArrayOfNumero>(c.Doublons, c.Trie));
      for (Cardinal n : c.Numeros) Source->Ajouter(n);
    }
    const std::string Octets = Ecrire(SE, Source.get());
    EXPECT_EQ(Hexa(Octets), c.Octets) << c.Cas;
    // Read where no object is held: nil again, or a new array.
    TFlux f(Octets);
    Possede<TCustomParametre> p(SR.CreerParametre());
    p->SetPossedeValeur(true);
    SR.LireParametre(p.get(), *f.F, false);
    TObject* Lu = dynamic_cast<TParametreObject&>(*p).GetValeur();
    if (c.Nul) {
      EXPECT_EQ(Lu, nullptr) << c.Cas;
      continue;
    }
    auto* Tableau = dynamic_cast<TArrayOfNumero*>(Lu);
    ASSERT_NE(Tableau, nullptr) << c.Cas;
    EXPECT_EQ(Tableau->GetToujoursTrie(), c.Trie) << c.Cas;
    EXPECT_EQ(Tableau->GetDoublonsAutorises(), c.Doublons) << c.Cas;
    std::vector<Cardinal> Recus;
    for (Integer i = 0; i < Tableau->GetNombreElements(); ++i) Recus.push_back(Tableau->GetElement(i));
    EXPECT_EQ(Recus, c.Recus) << c.Cas;
  }
  // A var parameter: the caller's object is emptied and refilled, its flags
  // those sent.
  Possede<TArrayOfNumero> Appelant(Creer<TArrayOfNumero>(true, false));
  Appelant->Ajouter(4);
  Appelant->Ajouter(4);
  {
    TFlux f(std::string("\x01\0\0\0\x01\0\x48\0\0\0", 10));
    Possede<TCustomParametre> p(SR.CreerParametre());
    TObject* o = Appelant.get();
    SR.VersParametre(&o, p.get());
    SR.LireParametre(p.get(), *f.F, false);
    EXPECT_EQ(dynamic_cast<TParametreObject&>(*p).GetValeur(), Appelant.get());
  }
  ASSERT_EQ(Appelant->GetNombreElements(), 1);
  EXPECT_EQ(Appelant->GetElement(0), 7u);
  EXPECT_TRUE(Appelant->GetToujoursTrie());
  EXPECT_FALSE(Appelant->GetDoublonsAutorises());
  // A count the bytes do not hold, or below -1, raises before any room is
  // taken.
  for (const std::string& Abime : {std::string("\xFF\xFF\xFF\x7F\0\0", 6), std::string("\xFE\xFF\xFF\xFF", 4),
                                   std::string("\x02\0\0\0\0\0\x46\0\0\0", 10)}) {
    TFlux f(Abime);
    Possede<TCustomParametre> p(SR.CreerParametre());
    p->SetPossedeValeur(true);
    EXPECT_THROW(SR.LireParametre(p.get(), *f.F, false), EReadError) << Hexa(Abime);
  }
}

}  // namespace
}  // namespace grd
