#include "framework/ProprietePubliee.h"

#include <gtest/gtest.h>

#include "framework/Traceur.h"
#include "platform/Exceptions.h"

namespace grd {
namespace {

class TBaseEssai : public TObject {
  GRD_CLASSE(TBaseEssai, TObject)
  GRD_PROPRIETES({"Nom", &InfoTypeString, 0})
};
GRD_DEFINIR_CLASSE(TBaseEssai)

const TInfoType InfoTypeTraceur = [] {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = "TCustomTraceur";
  t.Classe = &TCustomTraceur::ClasseStatique;
  return t;
}();

// Accessor numbers with gaps: 0 (inherited), 2 and 5.
class TEssai : public TBaseEssai {
  GRD_CLASSE(TEssai, TBaseEssai)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 2}, {"Traceur", &InfoTypeTraceur, 5})
};
GRD_DEFINIR_CLASSE(TEssai)

// Properties without accessor number take the next position.
class TSansIndex : public TObject {
  GRD_CLASSE(TSansIndex, TObject)
  GRD_PROPRIETES({"A", &InfoTypeInteger, IndexAucun}, {"B", &InfoTypeBoolean, 3}, {"C", &InfoTypeDouble, IndexAucun})
};
GRD_DEFINIR_CLASSE(TSansIndex)

// A descriptor class of its own, given to the list.
class TProprieteMarquee : public TProprietePubliee {
  GRD_CLASSE(TProprieteMarquee, TProprietePubliee)
 public:
  using TProprietePubliee::TProprietePubliee;
};
GRD_DEFINIR_CLASSE(TProprieteMarquee)

TEST(ProprietePubliee, LesNumerosDAccesDonnentLesPositions) {
  TEssai Objet;
  Possede<TListeProprietesPubliees> Liste(Creer<TListeProprietesPubliees>(&Objet, nullptr));
  ASSERT_EQ(Liste->GetNombreElements(), 6);
  EXPECT_EQ(Liste->GetIncrementTaille(), 100);
  EXPECT_TRUE(Liste->GetLibererElements());
  const char* Libelles[] = {"Nom", "", "Code", "", "", "Traceur"};
  for (Integer i = 0; i < 6; ++i) {
    TProprietePubliee* p = Liste->Propriete(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLibelle(), Libelles[i]) << i;
    EXPECT_EQ(p->ClassType(), TProprietePubliee::ClasseStatique());
    EXPECT_EQ(p->GetObjet(), &Objet);
  }
  TProprietePubliee* Vide = Liste->Propriete(1);
  EXPECT_EQ(Vide->GetNomDuType(), "");
  EXPECT_EQ(Vide->GetGenre(), tkUnknown);
  EXPECT_EQ(Vide->GetClasse(), TObject::ClasseStatique());
  EXPECT_FALSE(Vide->GetStocke());

  TProprietePubliee* Code = Liste->Propriete(2);
  EXPECT_EQ(Code->GetNomDuType(), "CARDINAL");
  EXPECT_EQ(Code->GetGenre(), tkInteger);
  EXPECT_EQ(Code->GetClasse(), TObject::ClasseStatique());
  EXPECT_TRUE(Code->GetStocke());
  TProprietePubliee* Traceur = Liste->Propriete(5);
  EXPECT_EQ(Traceur->GetNomDuType(), "TCUSTOMTRACEUR");
  EXPECT_EQ(Traceur->GetGenre(), tkClass);
  EXPECT_EQ(Traceur->GetClasse(), TCustomTraceur::ClasseStatique());
}

TEST(ProprietePubliee, ProprietesSansNumeroEtClasseDesElements) {
  TSansIndex Objet;
  Possede<TListeProprietesPubliees> Liste(Creer<TListeProprietesPubliees>(
      &Objet, static_cast<const TClasseProprietePubliee*>(TProprieteMarquee::ClasseStatique())));
  ASSERT_EQ(Liste->GetNombreElements(), 5);
  const char* Libelles[] = {"A", "", "", "B", "C"};
  for (Integer i = 0; i < 5; ++i) {
    EXPECT_EQ(Liste->Propriete(i)->GetLibelle(), Libelles[i]) << i;
    EXPECT_EQ(Liste->Propriete(i)->ClassType(), TProprieteMarquee::ClasseStatique());
  }

  Possede<TListeProprietesPubliees> Aucun(Creer<TListeProprietesPubliees>(nullptr, nullptr));
  EXPECT_EQ(Aucun->GetNombreElements(), 0);
  TObject Nu;  // a class without published properties
  Possede<TListeProprietesPubliees> Rien(Creer<TListeProprietesPubliees>(&Nu, nullptr));
  EXPECT_EQ(Rien->GetNombreElements(), 0);
}

TEST(ProprietePubliee, Trace) {
  TEssai Objet;
  Possede<TListeProprietesPubliees> Liste(Creer<TListeProprietesPubliees>(&Objet, nullptr));
  TCustomTraceur Traceur;
  const std::string Texte = Liste->Propriete(5)->Tracer(0, &Traceur);
  EXPECT_NE(Texte.find("TProprietePubliee"), std::string::npos);
  for (const char* Attendu : {"Libelle = Traceur", "NomDuType = TCUSTOMTRACEUR", "Type = tkClass",
                              "Classe = TCustomTraceur"})
    EXPECT_NE(Texte.find(Attendu), std::string::npos) << Attendu << "\n" << Texte;
  EXPECT_EQ(Traceur.GetNiveau(), 0);
  EXPECT_EQ(Liste->Propriete(2)->Tracer(0, &Traceur).find("Classe ="), std::string::npos);

  TProprietePubliee* p = Liste->Propriete(0);
  EXPECT_EQ(TProprietePubliee::TexteComplementaireDe(nullptr), "NULL");
  EXPECT_NE(TProprietePubliee::TexteComplementaireDe(p), "");
  p->SetTraceActive(false);
  EXPECT_EQ(p->TexteComplementaire(), "");
  EXPECT_EQ(p->Tracer(0, &Traceur), "");
}

}  // namespace
}  // namespace grd
