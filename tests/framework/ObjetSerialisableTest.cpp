#include "framework/ObjetSerialisable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grd {
namespace {

// ---- Classes of the tests

int DeclarationsObjet = 0;

class TObjetEssai : public TObjetSerialisable {
  GRD_CLASSE(TObjetEssai, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  // Counts the declarations, then declares as its parent does.
  static void DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
    ++DeclarationsObjet;
    TObjetSerialisable::DeclarerInstanciateursDe(Self, MetaInfo);
  }
};
GRD_DEFINIR_CLASSE(TObjetEssai)

class EEssaiSerialisable : public EExceptionSerialisable {
  GRD_EXCEPTION(EEssaiSerialisable, EExceptionSerialisable)
};
GRD_DEFINIR_CLASSE(EEssaiSerialisable)

constexpr TGUID GuidTypeEssai = "{3D7C1E90-5A2B-4C8D-9E0F-1A2B3C4D5E61}"_guid;
int DemandesType = 0;

// A parameter holding an Integer of the test data type.
class TParametreEssai : public TCustomParametre {
  GRD_CLASSE(TParametreEssai, TCustomParametre)
 public:
  using TCustomParametre::TCustomParametre;
  void SerialiserValeur(IFormatter& Formatter, TFormat) override { Formatter.EcrireInteger(Valeur); }
  void DeserialiserValeur(IFormatter& Formatter, TFormat) override { Formatter.LireInteger(Valeur); }
  bool AdresseValeur(void*& Adresse) override {
    Adresse = &Valeur;
    return true;
  }
  std::string TracerProprietes(TCustomTraceur*) override { return "valeur\n"; }
  static void MetaInfoTypeDonneeDe(TClass, IPtr<IMetaInfo>& Resultat) {
    ++DemandesType;
    TSingletonMetaInfo::MetaInfoType(GuidTypeEssai, "TYPEESSAIPARAMETRE", {}, Resultat);
  }
  Integer Valeur = 0;
};
GRD_DEFINIR_CLASSE(TParametreEssai)

// A second parameter class for the same data type.
class TParametreEssaiBis : public TParametreEssai {
  GRD_CLASSE(TParametreEssaiBis, TParametreEssai)
 public:
  using TParametreEssai::TParametreEssai;
};
GRD_DEFINIR_CLASSE(TParametreEssaiBis)

template <class T>
void MetaInfoDe(IPtr<IMetaInfo>& M) {
  static_cast<const typename T::TClasseMeta*>(T::ClasseStatique())->MetaInfo(M);
}

template <class I, class J>
IPtr<I> Interroger(const IPtr<J>& Objet) {
  IPtr<I> R;
  Supports(Objet, R);
  return R;
}

// ---- Registration

TEST(ObjetSerialisable, ChaineDesParentsEtInstanciateurs) {
  IPtr<IMetaInfo> M;
  MetaInfoDe<TObjetSerialisable>(M);
  ASSERT_TRUE(M);
  std::vector<std::string> Noms;
  for (IPtr<IMetaInfoClasse> C = Interroger<IMetaInfoClasse>(M); C;) {
    Noms.push_back(C->Nom());
    IPtr<IMetaInfoClasse> Parent;
    C->Parent(Parent);
    C = Parent;
  }
  EXPECT_EQ(Noms, (std::vector<std::string>{"TOBJETSERIALISABLE", "TOBJETTEMPORAIRE", "TOBJETINTERFACABLE", "TOBJECT"}));
  EXPECT_TRUE(Interroger<IInstanciateur>(M));
  EXPECT_TRUE(Interroger<IInstanciateurObjetSerialisable>(M));
}

TEST(ObjetSerialisable, InstanciateursDeclaresUneFois) {
  IPtr<IMetaInfo> M1, M2;
  MetaInfoDe<TObjetEssai>(M1);
  MetaInfoDe<TObjetEssai>(M2);
  EXPECT_EQ(M1, M2);
  EXPECT_EQ(DeclarationsObjet, 1);

  // The interface method answers the meta-information of the actual class.
  IPtr<IAvecMetaInfo> Objet(Creer<TObjetEssai>(false, nullptr, true));
  IPtr<IMetaInfo> M3;
  Objet->MetaInfo(M3);
  EXPECT_EQ(M3, M1);
  EXPECT_EQ(M3->Nom(), "TOBJETESSAI");
}

TEST(ObjetSerialisable, ObjetsCreesParLesInstanciateurs) {
  IPtr<IMetaInfo> M;
  MetaInfoDe<TObjetEssai>(M);
  // A reader's object: neither temporary nor freed at its last release.
  Possede<TObject> Lu(Interroger<IInstanciateur>(M)->CreerInstance());
  auto* Objet = dynamic_cast<TObjetEssai*>(Lu.get());
  ASSERT_TRUE(Objet);
  EXPECT_FALSE(Objet->GetTemporaire());
  EXPECT_FALSE(Objet->GetDetruireSurDerniereReference());

  Possede<TObjetSerialisable> Cree(Interroger<IInstanciateurObjetSerialisable>(M)->Creer(true, nullptr, true));
  ASSERT_TRUE(Cree);
  EXPECT_EQ(Cree->ClassType(), TObjetEssai::ClasseStatique());
  EXPECT_TRUE(Cree->GetTemporaire());
  EXPECT_TRUE(Cree->GetDetruireSurDerniereReference());

  // An abstract class has no constructor: its instantiator makes nothing.
  IPtr<IMetaInfo> Abstraite;
  MetaInfoDe<TCustomParametre>(Abstraite);
  EXPECT_EQ(Interroger<IInstanciateur>(Abstraite)->CreerInstance(), nullptr);
}

// ---- Exceptions

TEST(ExceptionSerialisable, InstanciationEtRelance) {
  InitialiserModuleObjetSerialisable();
  IPtr<IMetaInfo> Racine;
  TSingletonMetaInfo::MetaInfoNom("eexceptionserialisable", Racine);
  EXPECT_TRUE(Racine);  // known by name from start-up

  IPtr<IMetaInfo> M;
  MetaInfoDe<EEssaiSerialisable>(M);
  Possede<TObject> Lu(Interroger<IInstanciateur>(M)->CreerInstance());
  auto* E = dynamic_cast<EEssaiSerialisable*>(Lu.get());
  ASSERT_TRUE(E);
  EXPECT_EQ(E->Message, "");
  E->Message = "Refus du serveur";

  // Not counted: the exception mechanism owns it.
  EXPECT_EQ(E->_AddRef(), 1);
  EXPECT_EQ(E->_Release(), 1);
  IPtr<ISerialisable> S;
  EXPECT_TRUE(Supports(static_cast<IInterface*>(static_cast<ISerialisable*>(E)), S));
  IPtr<ITracable> T;
  EXPECT_FALSE(Supports(static_cast<IInterface*>(static_cast<ISerialisable*>(E)), T));

  // Raised again, it keeps its dynamic type.
  const Exception& Base = *E;
  try {
    Base.Relancer();
    FAIL();
  } catch (const EEssaiSerialisable& Relancee) {
    EXPECT_EQ(Relancee.Message, "Refus du serveur");
  }
}

// ---- Parameters

TEST(Parametre, LienEntreClassesEtTypeDeDonnee) {
  IPtr<IMetaInfo> M1, M1Bis, M2, Type;
  MetaInfoDe<TParametreEssai>(M1);
  MetaInfoDe<TParametreEssai>(M1Bis);
  EXPECT_EQ(DemandesType, 1);  // no second extension
  MetaInfoDe<TParametreEssaiBis>(M2);
  TSingletonMetaInfo::MetaInfoNom("TypeEssaiParametre", Type);
  ASSERT_TRUE(Type);

  // Both classes name the type; the type names the first class only.
  for (const auto& M : {M1, M2}) {
    IPtr<IMetaInfo> T;
    Interroger<IAvecMetaInfoTypeDonnee>(M)->MetaInfoTypeDonnee(T);
    EXPECT_EQ(T, Type);
  }
  IPtr<IMetaInfo> Classe;
  Interroger<IAvecClasseParametre>(Type)->MetaInfoClasseParametre(Classe);
  EXPECT_EQ(Classe, M1);

  // Created by name through the parameter instantiator.
  Possede<TCustomParametre> P(Interroger<IInstanciateurParametre>(M2)->Creer("Effectif", false));
  ASSERT_TRUE(P);
  EXPECT_EQ(P->ClassType(), TParametreEssaiBis::ClasseStatique());
  EXPECT_EQ(P->GetNom(), "Effectif");
  EXPECT_EQ(P->GetEntierAssocie(), 0);
  EXPECT_FALSE(P->GetTemporaire());
  Possede<TObject> Anonyme(Interroger<IInstanciateur>(M2)->CreerInstance());
  EXPECT_EQ(dynamic_cast<TCustomParametre*>(Anonyme.get())->GetNom(), "");
}

// The type's back link never outlives the class meta-information it names.
TEST(Parametre, LienRetourEffaceALaDestruction) {
  IPtr<IMetaInfo> Type(Creer<TMetaInfo>("{3D7C1E90-5A2B-4C8D-9E0F-1A2B3C4D5E62}"_guid, true, "TYPELIBRE"));
  {
    IPtr<IMetaInfo> Classe(Creer<TMetaInfoClasse>(TParametreEssai::ClasseStatique(), nullptr));
    IPtr<IAvecConteneur> Aller(Creer<TAvecMetaInfoTypeDonnee>(Type.get(), Classe.get()));
    IPtr<IAvecConteneur> Retour(Creer<TAvecClasseParametre>(Classe.get()));
    ASSERT_TRUE(Classe->Etendre(IAvecMetaInfoTypeDonnee::IID, Aller.get()));
    ASSERT_TRUE(Type->Etendre(IAvecClasseParametre::IID, Retour.get()));
    IPtr<IMetaInfo> Lien;
    Interroger<IAvecClasseParametre>(Type)->MetaInfoClasseParametre(Lien);
    EXPECT_EQ(Lien, Classe);
  }
  IPtr<IMetaInfo> Lien;
  Interroger<IAvecClasseParametre>(Type)->MetaInfoClasseParametre(Lien);
  EXPECT_FALSE(Lien);
}

TEST(Parametre, CopieEtTraces) {
  Possede<TParametreEssai> Source(Creer<TParametreEssai>(std::string("Source"), false));
  Source->SetPossedeValeur(true);
  Source->SetEntierAssocie(12);
  Possede<TParametreEssai> Copie(Creer<TParametreEssai>(std::string("Copie"), false));
  Copie->Copier(Source.get());
  EXPECT_EQ(Copie->GetNom(), "Source");
  EXPECT_TRUE(Copie->GetPossedeValeur());
  EXPECT_EQ(Copie->GetEntierAssocie(), 0);  // not part of the copy

  // The parameter answers ITracable itself, so what it traces is its own.
  IPtr<ITracable> T;
  ASSERT_TRUE(Supports(static_cast<IInterface*>(Source->InterfaceDeBase()), T));
  EXPECT_TRUE(T->GetTraceActive());
  const std::string Texte = T->Tracer(0, nullptr);
  EXPECT_NE(Texte.find("TParametreEssai"), std::string::npos);
  EXPECT_NE(Texte.find("valeur"), std::string::npos);
  EXPECT_EQ(T->TexteComplementaire(), Texte);
  T->SetTraceActive(false);
  EXPECT_EQ(T->Tracer(0, nullptr), "");
  EXPECT_EQ(T->TexteComplementaire(), "");
  T = nullptr;
  // The companion counts on the parameter, which stays owned by its keeper.
  EXPECT_EQ(Source->GetNombreReferences(), 0);
}

}  // namespace
}  // namespace grd
