#include "framework/Serializable.h"

#include <gtest/gtest.h>

#include "framework/FormateurJetons.h"
#include "framework/RamasseMiettes.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

using test::TFormateurJetons;

class TSansPropriete : public TSerializable {
  GRD_CLASSE(TSansPropriete, TSerializable)
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TSansPropriete)

class TCodes : public TSerializable {
  GRD_CLASSE(TCodes, TSerializable)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {"CodeSecondaire", &InfoTypeCardinal, 1},
                 {"Numero", &InfoTypeCardinal, 2})
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TCodes)

// The same properties as TNomAge, declared in the other order.
class TNomAge : public TSerializable {
  GRD_CLASSE(TNomAge, TSerializable)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0}, {"Age", &InfoTypeInteger, 1})
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TNomAge)

class TAgeNom : public TSerializable {
  GRD_CLASSE(TAgeNom, TSerializable)
  GRD_PROPRIETES({"Age", &InfoTypeInteger, 0}, {"Nom", &InfoTypeString, 1})
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TAgeNom)

class TTemoinSerializable : public TObject {
  GRD_CLASSE(TTemoinSerializable, TObject)
};
GRD_DEFINIR_CLASSE(TTemoinSerializable)
const TInfoType InfoTypeTemoin = [] {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = "TTemoin";
  t.Classe = &TTemoinSerializable::ClasseStatique;
  return t;
}();

// Adds its own properties after TNomAge's; one is an object whose class has
// no parameter class of its own (its ancestor TObject's is used).
class TEleve : public TNomAge {
  GRD_CLASSE(TEleve, TNomAge)
  GRD_PROPRIETES({"Present", &InfoTypeBoolean, 2}, {"Arrivee", &InfoTypeDateTime, 3},
                 {"Dossier", &InfoTypeTemoin, 4})
 public:
  using TNomAge::TNomAge;
};
GRD_DEFINIR_CLASSE(TEleve)

// A published property of a type that no parameter class holds.
const TInfoType InfoTypeInconnu = [] {
  TInfoType t;
  t.Kind = tkRecord;
  t.Nom = "TypeInconnu";
  return t;
}();
class TMalDeclare : public TSerializable {
  GRD_CLASSE(TMalDeclare, TSerializable)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {"Etrange", &InfoTypeInconnu, 1})
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TMalDeclare)

template <class T>
Possede<T> Nouveau() {
  return Possede<T>(Creer<T>(false, nullptr, false));
}

std::vector<std::string> Ecrire(TObject* Objet, TFormat Format) {
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->EcrireObjet(Objet, Format);
  return f->Jetons;
}

TEST(Serializable, SansProprieteSeulLeDrapeau) {
  auto o = Nouveau<TSansPropriete>();
  EXPECT_TRUE(o->GetParametres().empty());
  EXPECT_EQ(Ecrire(o.get(), FormatDe<TFSComplet>()), (std::vector<std::string>{"S:TSANSPROPRIETE", "B:0"}));
}

TEST(Serializable, CodesEnElements) {
  auto o = Nouveau<TCodes>();
  o->SetParametreCardinal(0, 1);
  o->SetParametreCardinal(1, 4294967295u);
  o->SetParametreCardinal(2, 3);
  EXPECT_EQ(Ecrire(o.get(), FormatDe<TFSElements>()),
            (std::vector<std::string>{"S:TCODES", "B:0", "U:1", "U:4294967295", "U:3"}));
  // The whole parameters with TFSComplet, in the same order.
  EXPECT_EQ(Ecrire(o.get(), FormatDe<TFSComplet>()),
            (std::vector<std::string>{"S:TCODES", "B:0",                                 //
                                      "B:0", "S:Code", "B:0", "I:0", "U:1",              //
                                      "B:0", "S:CodeSecondaire", "B:0", "I:0", "U:4294967295",  //
                                      "B:0", "S:Numero", "B:0", "I:0", "U:3"}));
}

TEST(Serializable, LOrdreDeDeclarationFaitLeFlux) {
  auto a = Nouveau<TNomAge>();
  auto b = Nouveau<TAgeNom>();
  a->SetParametreString(0, "Ana");
  a->SetParametreInteger(1, 12);
  b->SetParametreInteger(0, 12);
  b->SetParametreString(1, "Ana");
  auto Fa = Ecrire(a.get(), FormatDe<TFSElements>());
  auto Fb = Ecrire(b.get(), FormatDe<TFSElements>());
  EXPECT_EQ(std::vector<std::string>(Fa.begin() + 1, Fa.end()), (std::vector<std::string>{"B:0", "S:Ana", "I:12"}));
  EXPECT_EQ(std::vector<std::string>(Fb.begin() + 1, Fb.end()), (std::vector<std::string>{"B:0", "I:12", "S:Ana"}));
}

TEST(Serializable, LesAncetresDAbord) {
  auto e = Nouveau<TEleve>();
  std::vector<std::string> Noms;
  for (TCustomParametre* p : e->GetParametres()) Noms.push_back(p->GetNom() + ":" + p->ClassName());
  EXPECT_EQ(Noms, (std::vector<std::string>{"Nom:TParametreString", "Age:TParametreInteger",
                                            "Present:TParametreBooleen", "Arrivee:TParametreDateTime",
                                            "Dossier:TParametreObject"}));
}

TEST(Serializable, AllerRetour) {
  // Temporary: the collector frees it and the copies read.
  auto* e = Creer<TEleve>(true, nullptr, false);
  e->SetParametreString(0, "Zoé");
  e->SetParametreInteger(1, -4);
  e->SetParametreBooleen(2, true);
  e->SetParametreDateTime(3, 40242.5);
  for (TFormat Format : {FormatDe<TFSElements>(), FormatDe<TFSComplet>()}) {
    Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
    f->EcrireObjet(e, Format);
    auto* Lu = dynamic_cast<TEleve*>(f->LireObjet(Format));
    ASSERT_NE(Lu, nullptr);
    EXPECT_EQ(f->Lecture, f->Jetons.size());
    EXPECT_EQ(Lu->GetParametreString(0), "Zoé");
    EXPECT_EQ(Lu->GetParametreInteger(1), -4);
    EXPECT_TRUE(Lu->GetParametreBooleen(2));
    EXPECT_EQ(Lu->GetParametreDateTime(3), 40242.5);
    EXPECT_EQ(Lu->GetParametreObjet(4), nullptr);
    EXPECT_TRUE(Lu->GetTemporaire());  // as written: the collector frees it
  }
  TSingletonRamasseMiettes::Collecter();
}

TEST(Serializable, LesParametresRestentALObjet) {
  // A stream that marks a parameter temporary must not hand it to the
  // collector: the object keeps and frees its parameters itself.
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->Jetons = {"S:TNOMAGE", "B:0", "B:1", "S:Nom", "B:0", "I:0", "S:Ana", "B:1", "S:Age", "B:0", "I:0", "I:7"};
  Possede<TObject> Lu(f->LireObjet(FormatDe<TFSComplet>()));
  auto* o = dynamic_cast<TNomAge*>(Lu.get());
  ASSERT_NE(o, nullptr);
  for (TCustomParametre* p : o->GetParametres()) EXPECT_FALSE(p->GetTemporaire());
  TSingletonRamasseMiettes::Collecter();
  EXPECT_EQ(o->GetParametreString(0), "Ana");
  EXPECT_EQ(o->GetParametreInteger(1), 7);
}

TEST(Serializable, AccesseursControles) {
  auto e = Nouveau<TEleve>();
  EXPECT_THROW(e->GetParametreCardinal(1), EInvalidCast);  // Age is an Integer
  EXPECT_THROW(e->SetParametreString(2, "x"), EInvalidCast);
  EXPECT_THROW(e->GetParametreInteger(5), ERangeError);
  EXPECT_THROW(e->GetParametreInteger(-1), ERangeError);
  TTemoinSerializable t;
  e->SetParametreObjet(4, &t);
  EXPECT_EQ(e->GetParametreObjet(4), &t);
}

TEST(Serializable, TypeSansClasseDeParametre) {
  for (int Essai = 0; Essai < 2; ++Essai) {
    try {
      auto o = Nouveau<TMalDeclare>();
      FAIL() << "instance créée";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "Les méta-informations de nom \"TYPEINCONNU\" sont incomplètes ou manquantes.");
    }
  }
}

TEST(Serializable, DeclarationUniqueParClasse) {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M, Encore;
  static_cast<const TClasseSerializable*>(TCodes::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseSerializable*>(TCodes::ClasseStatique())->MetaInfo(Encore);
  EXPECT_EQ(M, Encore);
  IPtr<IInstanciateurParametres> i;
  ASSERT_TRUE(Supports(M, i));
  std::vector<TCustomParametre*> Parametres;
  i->CreerParametres(Parametres);
  EXPECT_EQ(Parametres.size(), 3u);  // declared once, not twice
  for (TCustomParametre* p : Parametres) p->Free();
}

TEST(Serializable, Trace) {
  Possede<TTraceurTexte> t(Creer<TTraceurTexte>());
  auto o = Nouveau<TNomAge>();
  o->SetParametreString(0, "Ana");
  o->SetParametreInteger(1, 12);
  // Each "classe" element goes one level deeper, on top of the level the
  // text tracer adds for every element it opens.
  EXPECT_EQ(o->Tracer(0, t.get()),
            "TNomAge\r\n"
            "    TParametreString\r\n"
            "        STRING\r\n"
            "          Valeur = Ana\r\n"
            "    TParametreInteger\r\n"
            "        INTEGER\r\n"
            "          Valeur = 12\r\n");
  EXPECT_EQ(t->GetNiveau(), 0);
  IPtr<ITracable> Tracable;
  ASSERT_TRUE(Supports(o->InterfaceDeBase(), Tracable));
  Tracable->SetTraceActive(false);
  EXPECT_FALSE(o->GetTraceActive());
  EXPECT_EQ(o->Tracer(0, t.get()), "");
  EXPECT_EQ(o->TexteComplementaire(), "");
}

}  // namespace
}  // namespace grd
