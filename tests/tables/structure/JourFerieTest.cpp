// The holidays table: both stored layouts from crafted bytes, the keys, the
// holiday test, adding a day with extension and merge, and the clipping to
// the school year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseCalendrierEssai.h"

namespace grd {
namespace {
namespace jour_ferie_essai {

using namespace calendrier_essai;

class JourFerie : public BaseCalendrier {
 protected:
  // The holidays as "jj/mm-jj/mm libellé" in start order.
  std::vector<std::string> Liste() {
    std::vector<std::string> L;
    TNetJourFerie::Parcourir(
        [&] {
          const TypeJourFerie& H = *TNetJourFerie::Courant();
          std::string t = FormaterDateHeure("dd/mm", H.DateDebut) + "-" + FormaterDateHeure("dd/mm", H.DateFin);
          if (H.Libelle.Longueur) t += " " + H.Libelle.GetValeur();
          L.push_back(t);
          return false;
        },
        2);
    return L;
  }
};

TEST_F(JourFerie, DispositionCouranteLueDOctetsForges) {
  const auto Fautes = TNetJourFerie::Declaration().Controler();
  EXPECT_TRUE(Fautes.empty()) << Fautes.front();
  EXPECT_EQ(Feries->TailleArticleStocke(), 182);
  TOctets S;
  S.U32(7).F64(D(2010, 12, 23)).F64(D(2011, 1, 2)).Texte16("Noel", 80);
  ASSERT_EQ(S.B.size(), 182u);
  TypeJourFerie H;
  EXPECT_FALSE(Feries->ConvertirArticleLu(S.B.data(), &H, GM_Creation));
  EXPECT_EQ(H.Ident, 7u);
  EXPECT_EQ(H.DateDebut, D(2010, 12, 23));
  EXPECT_EQ(H.DateFin, D(2011, 1, 2));
  EXPECT_EQ(H.Libelle.GetValeur(), "Noel");
  std::vector<Byte> Ecrit(182, 0);
  EXPECT_FALSE(Feries->ConvertirArticleAEcrire(&H, Ecrit.data(), 0, 1));
  EXPECT_EQ(Ecrit, S.B);
}

TEST_F(JourFerie, DispositionAvant11LueDOctetsForges) {
  Base.Version = V(10, 0, 0, 3);
  TPoigneeXi Cellule{};
  Possede<TNetJourFerie> Ancienne(TNetJourFerie::Ouvrir(&Base, Base.Version, "base.grd", &Cellule));
  ASSERT_EQ(Ancienne->ClassType(), TNetJourFerieAvant11_0_0::ClasseStatique());
  Ancienne->CreerXi();
  EXPECT_EQ(Ancienne->TailleArticleStocke(), 112);
  TOctets S;
  S.U32(3).U32(0xDEADBEEF).F64(D(2011, 2, 19)).F64(D(2011, 3, 6));
  S.U8(6).U8('H').U8('i').U8('v').U8('e').U8('r').U8(0xE9);  // "Hiveré" in Windows-1252
  S.Zeros(112 - static_cast<int>(S.B.size()));
  TypeJourFerie H;
  EXPECT_FALSE(Ancienne->ConvertirArticleLu(S.B.data(), &H, GM_Creation));
  EXPECT_EQ(H.Ident, 3u);
  EXPECT_EQ(H.DateDebut, D(2011, 2, 19));
  EXPECT_EQ(H.DateFin, D(2011, 3, 6));
  EXPECT_EQ(H.Libelle.GetValeur(), "Hiveré");
  Ancienne->LibererXi();
}

TEST_F(JourFerie, DebutsEtFinsUniques) {
  EXPECT_TRUE(CreerJourFerie(D(2010, 10, 23), D(2010, 11, 3)));
  EXPECT_FALSE(CreerJourFerie(D(2010, 10, 23), D(2010, 10, 25)));
  EXPECT_FALSE(CreerJourFerie(D(2010, 10, 20), D(2010, 11, 3)));
  EXPECT_EQ(TNetJourFerie::Nombre(), 1);
}

TEST_F(JourFerie, JourFerieEtRecherche) {
  EXPECT_FALSE(EstJourFerie(D(2010, 12, 25)));  // empty table
  CreerJourFerie(D(2010, 12, 23), D(2010, 12, 27));
  CreerJourFerie(D(2010, 12, 20), D(2010, 12, 30));  // overlapping ranges are allowed
  EXPECT_TRUE(EstJourFerie(D(2010, 12, 27) + 0.75));
  EXPECT_TRUE(EstJourFerie(D(2010, 12, 29)));
  EXPECT_FALSE(EstJourFerie(D(2010, 12, 31)));
  EXPECT_FALSE(EstJourFerie(D(2010, 12, 19) + 0.99));
  // The time of day counts for the search: 27 December 18:00 is after the
  // end of the first range, inside the second.
  ASSERT_TRUE(TrouverJourFerie(D(2010, 12, 27) + 0.75));
  EXPECT_EQ(TNetJourFerie::Courant()->DateFin, D(2010, 12, 30));
  EXPECT_TRUE(TrouverJourFerie(D(2010, 12, 23)));
  EXPECT_EQ(TNetJourFerie::Courant()->DateFin, D(2010, 12, 27));
  EXPECT_FALSE(TrouverJourFerie(D(2010, 12, 30) + 0.5));
}

TEST_F(JourFerie, AjouterUnJourEtendOuCree) {
  CreerJourFerie(D(2010, 12, 23), D(2010, 12, 27));
  struct Cas {
    TDateTime Jour;
    bool Attendu;
    std::vector<std::string> Apres;
  };
  for (const Cas& c : {
           Cas{D(2010, 12, 22), true, {"22/12-27/12"}},
           Cas{D(2010, 12, 28), true, {"22/12-28/12"}},
           Cas{D(2010, 12, 25), false, {"22/12-28/12"}},
           Cas{D(2011, 2, 1), true, {"22/12-28/12", "01/02-01/02"}},
           // The first day of the year is never created; a day after the
           // last is created only by extension.
           Cas{D(2010, 9, 1), false, {"22/12-28/12", "01/02-01/02"}},
           Cas{D(2011, 7, 7), false, {"22/12-28/12", "01/02-01/02"}},
           Cas{D(2011, 7, 5), true, {"22/12-28/12", "01/02-01/02", "05/07-05/07"}},
           Cas{D(2011, 7, 6), true, {"22/12-28/12", "01/02-01/02", "05/07-06/07"}},
           Cas{D(2010, 9, 2), true, {"02/09-02/09", "22/12-28/12", "01/02-01/02", "05/07-06/07"}},
           Cas{D(2010, 9, 1), true, {"01/09-02/09", "22/12-28/12", "01/02-01/02", "05/07-06/07"}},
       }) {
    EXPECT_EQ(AjouterJourFerie(c.Jour), c.Attendu) << FormaterDateHeure("dd/mm", c.Jour);
    EXPECT_EQ(Liste(), c.Apres) << FormaterDateHeure("dd/mm", c.Jour);
  }
}

TEST_F(JourFerie, AjouterUnJourFusionneLesPlagesQuiSeTouchent) {
  for (const char* Nom : {"", "Armistice"}) {
    SupprimerTousLesJoursFeries();
    CreerJourFerie(D(2010, 11, 1), D(2010, 11, 2), "Toussaint");
    CreerJourFerie(D(2010, 11, 4), D(2010, 11, 5), Nom);
    EXPECT_TRUE(AjouterJourFerie(D(2010, 11, 3)));
    EXPECT_EQ(Liste(), std::vector<std::string>{std::string("01/11-05/11 ") + (*Nom ? Nom : "Toussaint")});
  }
  // A gap of one day filled by creation merges on both sides.
  SupprimerTousLesJoursFeries();
  CreerJourFerie(D(2011, 2, 10), D(2011, 2, 11));
  CreerJourFerie(D(2011, 2, 14), D(2011, 2, 15));
  EXPECT_TRUE(AjouterJourFerie(D(2011, 2, 12)));
  EXPECT_EQ(Liste(), std::vector<std::string>({"10/02-12/02", "14/02-15/02"}));
  EXPECT_TRUE(AjouterJourFerie(D(2011, 2, 13)));
  EXPECT_EQ(Liste(), std::vector<std::string>{"10/02-15/02"});
}

TEST_F(JourFerie, FusionLaisseLesChevauchements) {
  CreerJourFerie(D(2010, 11, 1), D(2010, 11, 4));
  CreerJourFerie(D(2010, 11, 3), D(2010, 11, 6));
  CreerJourFerie(D(2010, 11, 7), D(2010, 11, 8), "Pont");
  FusionnerJoursFeries();
  EXPECT_EQ(Liste(), std::vector<std::string>({"01/11-04/11", "03/11-08/11 Pont"}));
}

TEST_F(JourFerie, AjusteALAnneeScolaire) {
  CreerJourFerie(D(2010, 8, 20), D(2010, 9, 5), "Été");
  CreerJourFerie(D(2010, 7, 1), D(2010, 7, 10));   // before the year: deleted
  CreerJourFerie(D(2011, 7, 1), D(2011, 8, 31));   // ends after: clipped
  CreerJourFerie(D(2011, 7, 20), D(2011, 7, 25));  // after the year: deleted
  CreerJourFerie(D(2010, 6, 1), D(2011, 9, 1));    // covers the year: both ends clipped...
  AjusterJoursFeriesAnnee();
  // ... except that its start would collide with "Été" clipped first: that
  // change is refused and the routine still ends.
  EXPECT_EQ(Liste(), std::vector<std::string>({"01/06-01/09", "01/09-05/09 Été", "01/07-05/07"}));
}

}  // namespace jour_ferie_essai
}  // namespace
}  // namespace grd
