// The report-card templates: the four stored layouts from the independent
// records, the standard template, the lookups by name, the teacher-side
// import and the upgrades after reading.
#include <gtest/gtest.h>

#include "BulletinsEssai.h"
#include "engine/PorteurArticle.h"
#include "tables/assessment/Note.h"

namespace grd {
namespace {
namespace bulletin_essai {

using bulletins_essai::BaseBulletins;
using bulletins_essai::Enregistrement;
using bulletins_essai::V;

class Modeles : public BaseBulletins {
 protected:
  // The template read from a stored record through the reader of Version.
  TypeBulletin Lu(const TypeVersion& Version, const char* Nom) {
    Possede<TNetBulletin> L = LecteurDe<TNetBulletin>(Version);
    TypeBulletin B;
    EXPECT_FALSE(L->ConvertirArticleLu(Enregistrement(Nom).data(), &B, GM_Creation)) << Nom;
    return B;
  }
  // Written in the current layout and read back.
  TypeBulletin RelireCourant(const TypeBulletin& B) {
    std::vector<Byte> E(TailleBulletinStocke, 0);
    EXPECT_FALSE(Bulletins->ConvertirArticleAEcrire(&B, E.data(), 0, GM_Creation));
    TypeBulletin R;
    EXPECT_FALSE(Bulletins->ConvertirArticleLu(E.data(), &R, GM_Creation));
    return R;
  }
};

TEST_F(Modeles, DeclarationSaineEtLecteurs) {
  for (const std::string& Faute : TNetBulletin::Declaration().Controler()) ADD_FAILURE() << Faute;
  EXPECT_EQ(TNetBulletin::ClasseLectureDe(V(11, 0, 0)), TNetBulletin::ClasseStatique());
  EXPECT_EQ(TNetBulletin::ClasseLectureDe(V(10, 9, 9)), TNetBulletinAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetBulletin::ClasseLectureDe(V(9, 5, 0)), TNetBulletinAvant10_0_0::ClasseStatique());
  EXPECT_EQ(TNetBulletin::ClasseLectureDe(V(8, 5, 0)), TNetBulletinAvant9_0_0::ClasseStatique());
  for (const auto& [Version, Taille] : {std::pair{V(11, 0, 1), TailleBulletinStocke},
                                        std::pair{V(10, 0, 0), TailleBulletinAvant11_0_0},
                                        std::pair{V(9, 0, 0), TailleBulletinAvant10_0_0},
                                        std::pair{V(8, 0, 0), TailleBulletinAvant9_0_0}})
    EXPECT_EQ(LecteurDe<TNetBulletin>(Version)->TailleArticleStocke(), Taille);
}

TEST_F(Modeles, DispositionCourante) {
  const TypeBulletin B = Lu(V(11, 0, 1), "BUL_11");
  EXPECT_EQ(B.Ident, 12u);
  EXPECT_EQ(B.Nom.GetValeur(), "Modèle 3e");
  EXPECT_EQ(B.NomEnTete.GetValeur(), "Collège Émile Zola");
  EXPECT_EQ(B.AfficherDestinataire, AD_AfficherNom);
  EXPECT_EQ(B.TexteMention.GetValeur(), "Aucun duplicata ne sera délivré");
  EXPECT_EQ(B.EvolutionEleve.GenreEvolution, 2);
  EXPECT_EQ(B.EvolutionEleve.Tolerance, 5);
  EXPECT_EQ(B.Appreciations[2].IntituleBulletin.GetValeur(), "Conseils");
  EXPECT_EQ(B.NombreAppreciations, 2);
  EXPECT_EQ(B.AfficherHCoursManquees_Pied, 1);
  EXPECT_EQ(B.ParamAffSanctions.AfficherDetail, 1);
  EXPECT_EQ(B.AppreciationsGenerales[7].IntituleBulletin.GetValeur(), "Bloc 8 du pied");
  EXPECT_EQ(B.AppreciationsGenerales[7].Affiche, 1);
  EXPECT_EQ(B.NombreAppreciationsGenerales, 4);
  EXPECT_EQ(B.AFPS.IntituleBulletin.GetValeur(), "PSC1");
  EXPECT_EQ(B.AffichageCompetence.AfficherPilier[5], 1);
  EXPECT_EQ(B.AffichageCompetence.AfficherResultat, 1);
  EXPECT_EQ(B.NomSignataire.GetValeur(), "Le principal");
  EXPECT_EQ(B.AffichageAbsenceBulletinClasse.AfficherSanctions, 1);
  EXPECT_EQ(B.Cadres[7].Encadrer, 1);
  EXPECT_EQ(B.Cadres[7].Fond, 0xFFFFFFu - 7);
  std::vector<Byte> E(TailleBulletinStocke, 0);
  ASSERT_FALSE(Bulletins->ConvertirArticleAEcrire(&B, E.data(), 0, GM_Creation));
  EXPECT_EQ(E, Enregistrement("BUL_11"));
}

// Each older layout: the fields it stores, the defaults of those it lacks,
// the header counters shown in the school-life block too; written back in
// the current layout and read equal.
TEST_F(Modeles, DispositionsAnciennes) {
  TypeBulletin Defaut;
  TBulletin::Initialiser(Defaut);
  struct Cas {
    TypeVersion Version;
    const char* Nom;
    bool HuitiemeBloc;    // the eighth footer block stored
    bool Secourisme;      // the first-aid flag stored
    bool AbsencesEnTete;  // the record shows the absences in the header
  };
  for (const Cas& c : {Cas{V(10, 5, 0), "BUL_avant11", true, true, true},
                       Cas{V(9, 1, 0), "BUL_avant10", false, true, false},
                       Cas{V(8, 5, 0), "BUL_avant9", false, false, true}}) {
    SCOPED_TRACE(c.Nom);
    const TypeBulletin B = Lu(c.Version, c.Nom);
    EXPECT_EQ(B.Ident, 12u);
    EXPECT_EQ(B.Nom.GetValeur(), "Modèle 3e");
    EXPECT_EQ(B.Titre, Defaut.Titre);
    EXPECT_EQ(B.NombreAppreciations, 2);
    EXPECT_EQ(B.Appreciations[1].IntituleBulletin.GetValeur(), "Progrès");
    EXPECT_EQ(B.Appreciations[2].Affiche, 1);
    EXPECT_EQ(B.AppreciationsGenerales[6].IntituleBulletin.GetValeur(), "Bloc 7 du pied");
    if (c.HuitiemeBloc) {
      EXPECT_EQ(B.AppreciationsGenerales[7].IntituleBulletin.GetValeur(), "Bloc 8 du pied");
      EXPECT_EQ(B.AppreciationsGenerales[7].Affiche, 1);
    } else {
      EXPECT_EQ(B.AppreciationsGenerales[7], Defaut.AppreciationsGenerales[7]);
      EXPECT_EQ(B.AppreciationsGenerales[7].Affiche, 0);
    }
    EXPECT_EQ(B.OrientationVisible[1], 1);
    EXPECT_EQ(B.OrientationVisible[2], 0);
    EXPECT_EQ(B.AfficherMoyenneEleve, 0);
    EXPECT_EQ(B.AfficherMoyenneSupInf, 1);
    EXPECT_EQ(B.AfficherRedoublant, 1);
    // The pairs: absences as the record says, unjustified absences shown in
    // the header (so in the footer too), lateness only in the footer, the
    // unjustified lateness' header flag framing the address.
    EXPECT_EQ(B.AfficherAbsences_EnTete, c.AbsencesEnTete ? 1 : 0);
    EXPECT_EQ(B.AfficherAbsences_Pied, c.AbsencesEnTete ? 1 : 0);
    EXPECT_EQ(B.PreciserAbsencesInjustifiees_EnTete, 1);
    EXPECT_EQ(B.AfficherAbsencesInjustifiees_Pied, 1);
    EXPECT_EQ(B.AfficherRetards_EnTete, 0);
    EXPECT_EQ(B.AfficherRetards_Pied, 1);
    EXPECT_EQ(B.AfficherCadreAdresse, 1);
    EXPECT_EQ(B.PreciserRetardsInjustifies_Pied, 1);
    EXPECT_EQ(B.AfficherHCoursManquees_Pied, 1);
    EXPECT_EQ(B.AfficherNaissance, 0);
    EXPECT_EQ(B.AdresseEnvoi, 1);
    EXPECT_EQ(B.AfficherEtabPrecedent, 1);
    EXPECT_EQ(B.EvolutionEleve.Affiche, 1);
    EXPECT_EQ(B.EvolutionEleve.Tolerance, 15);
    EXPECT_EQ(B.NomSignataire.GetValeur(), "Le principal");
    EXPECT_EQ(B.NomEnTete.GetValeur(), "Collège Émile Zola");
    // The certificates keep their default texts with the stored flags.
    EXPECT_EQ(B.ASSR.IntituleBulletin, Defaut.ASSR.IntituleBulletin);
    EXPECT_EQ(B.ASSR.Affiche, 1);
    EXPECT_EQ(B.B2I.Affiche, 1);
    EXPECT_EQ(B.AFPS.IntituleBulletin, Defaut.AFPS.IntituleBulletin);
    EXPECT_EQ(B.AFPS.Affiche, c.Secourisme ? 1 : 0);
    EXPECT_EQ(B.AfficherPhotoEleve, 1);
    EXPECT_EQ(B.ParamAffSanctions.AfficherDetail, 1);
    EXPECT_EQ(B.AfficherNbPointsEleve, 1);
    // What no older layout holds keeps its default.
    EXPECT_EQ(B.NombreAppreciationsGenerales, 4);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(B.Cadres[k], Defaut.Cadres[k]);
    EXPECT_EQ(B.AffichageCompetence, Defaut.AffichageCompetence);
    EXPECT_EQ(B.AffichageAbsenceBulletinClasse, Defaut.AffichageAbsenceBulletinClasse);
    EXPECT_EQ(B.AfficherDestinataire, AD_AfficherAdresse);
    EXPECT_EQ(RelireCourant(B), B);
  }
}

TEST_F(Modeles, ModeleStandardCreeQuandAbsent) {
  const std::string Standard = TBulletin::NomStandard();
  ASSERT_FALSE(Standard.empty());
  Bulletins->CreerArticlesParDefaut();
  ASSERT_EQ(TNetBulletin::Nombre(), 1);
  const Cardinal n = TBulletin::NumeroStandard();
  ASSERT_NE(n, 0u);
  EXPECT_TRUE(TBulletin::EstNumeroStandard(n));
  EXPECT_TRUE(Bulletins->EstNumeroParDefaut(n));
  EXPECT_TRUE(TBulletin::EstNonSupprimable(n));
  TypeBulletin B;
  ASSERT_TRUE(TBulletin::Lire(n, B));
  EXPECT_EQ(B.NombreAppreciations, 3);
  EXPECT_EQ(B.Cadres[0].Fond, 0xFFFFFFu);
  Bulletins->CreerArticlesParDefaut();
  EXPECT_EQ(TNetBulletin::Nombre(), 1);

  // A template named the same in other letter case counts as present,
  // but is not the standard one.
  Bulletins->LibererXi();
  Bulletins->CreerXi();
  std::string Autre = Standard;
  for (char& c : Autre) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(Autre, Standard);
  const Cardinal m = Modele(Autre.c_str());
  Bulletins->CreerArticlesParDefaut();
  EXPECT_EQ(TNetBulletin::Nombre(), 1);
  EXPECT_FALSE(TBulletin::EstNumeroStandard(m));
  EXPECT_EQ(TBulletin::NumeroStandard(), m);

  // A service that refuses leaves nothing and reports nothing.
  Bulletins->LibererXi();
  Bulletins->CreerXi();
  TOperationsBulletins O;
  O.Creer = [](const std::string&) -> bool { throw Exception("refus"); };
  DefinirOperationsBulletins(O);
  EXPECT_NO_THROW(Bulletins->CreerArticlesParDefaut());
  EXPECT_EQ(TNetBulletin::Nombre(), 0);
}

TEST_F(Modeles, RecherchesParNom) {
  const Cardinal a = Modele("Modèle 3e");
  Modele("Lycée");
  EXPECT_EQ(TBulletin::ChercherParNom("modèle 3E  "), a);
  EXPECT_EQ(TBulletin::ChercherParNom("Modele 3e"), a);
  EXPECT_EQ(TBulletin::ChercherParNom("Modèle 4e"), 0u);
  EXPECT_TRUE(TBulletin::ExisteNomExact("MODÈLE 3E"));
  EXPECT_EQ(XiNumeroCourant(TNetBulletin::Courant()), a);
  EXPECT_FALSE(TBulletin::ExisteNomExact("Modèle"));
  std::string Nom;
  TBulletin::NomBulletin(a, Nom);
  EXPECT_EQ(Nom, "Modèle 3e");
  TBulletin::NomBulletin(0, Nom);
  EXPECT_EQ(Nom, "");
  // The equivalent of another base's template: by name.
  TypeBulletin Autre;
  TBulletin::Initialiser(Autre);
  Autre.Nom.SetValeur("MODELE 3E");
  TArticleDansBase Paire;
  ArticleDansBase(&Autre, &Base, Paire);
  Integer Equivalent = 0;
  Bulletins->ChercherArticleEquivalent(&Paire, Equivalent);
  EXPECT_EQ(Equivalent, static_cast<Integer>(a));
  Autre.Nom.SetValeur("Terminale");
  Bulletins->ChercherArticleEquivalent(&Paire, Equivalent);
  EXPECT_EQ(Equivalent, -1);
  // Two names equal but for letter case are refused by key 2.
  EXPECT_EQ(Modele("LYCÉE"), 0u);
}

TEST_F(Modeles, ToleranceEtLibelles) {
  const Cardinal a = Modele("A");
  TypeBulletin B;
  ASSERT_TRUE(TBulletin::Lire(a, B));
  EXPECT_EQ(TBulletin::ToleranceDeClasse(3), 0);
  B.EvolutionEleve.Tolerance = 5;
  ASSERT_FALSE(Bulletins->ModifierArticle(a, &B));
  EXPECT_EQ(TBulletin::ToleranceDeClasse(3), ReelEnNote(0.5));
  std::string Texte = "inchangé";
  TBulletin::LibelleBloc(8, Texte);
  EXPECT_EQ(Texte, "inchangé");
  TBulletin::LibelleBloc(2, Texte);
  EXPECT_EQ(Texte, "Certificats délivrés");
}

TEST_F(Modeles, ImportDuFichierProfesseur) {
  const Cardinal a = Modele("Modèle 3e");
  Possede<TTranslateurCle> Traducteur(grd::Creer<TTranslateurCle>());
  std::vector<std::string> Crees;
  IPtr<IResultat> Reponse;
  bool Lever = false;
  TOperationsBulletins O;
  O.CreerDansBase = [&](Integer Index, const std::string& Nom, Cardinal& Numero) -> IPtr<IResultat> {
    EXPECT_EQ(Index, 0);
    if (Lever) throw Exception("service injoignable");
    Crees.push_back(Nom);
    if (Reponse) return Reponse;
    TypeBulletin B;
    TBulletin::Initialiser(B);
    B.Nom.SetValeur(Nom);
    return Bulletins->CreerArticle(&B, Numero);
  };
  DefinirOperationsBulletins(O);
  auto Importer = [&](const char* Nom, Cardinal Ident, IPtr<IResultat>& R) {
    TypeBulletin Source;
    TBulletin::Initialiser(Source);
    Source.Ident = Ident;
    Source.Nom.SetValeur(Nom);
    Cardinal Numero = 0;
    Bulletins->ImporterArticle(Numero, R, Traducteur.get(), &Source);
    return Numero;
  };
  IPtr<IResultat> R;
  // Matched by name, case aside: nothing created.
  EXPECT_EQ(Importer("MODELE 3E", 50, R), a);
  EXPECT_FALSE(R);
  Cardinal Traduit = 0;
  ASSERT_TRUE(Traducteur->Traduire("BULLETIN", 50, Traduit));
  EXPECT_EQ(Traduit, a);
  EXPECT_TRUE(Crees.empty());
  // Absent: created through the service.
  const Cardinal b = Importer("Seconde", 51, R);
  EXPECT_FALSE(R);
  EXPECT_EQ(Crees, std::vector<std::string>{"Seconde"});
  ASSERT_TRUE(Traducteur->Traduire("BULLETIN", 51, Traduit));
  EXPECT_EQ(Traduit, b);
  // Refused: the refusal answered, no translation.
  Reponse = IPtr<IResultat>(grd::Creer<TErreur>(std::string("Nom refusé")));
  Importer("Première", 52, R);
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "Nom refusé");
  EXPECT_FALSE(Traducteur->Traduire("BULLETIN", 52, Traduit));
  // An exception becomes an error result with its message.
  Lever = true;
  Importer("Terminale", 53, R);
  ASSERT_TRUE(R);
  EXPECT_TRUE(R->EstErreur());
  EXPECT_EQ(R->GetMessage(), "service injoignable");
  EXPECT_FALSE(Traducteur->Traduire("BULLETIN", 53, Traduit));
}

TEST_F(Modeles, MisesAJourApresLecture) {
  ASSERT_NE(TraduireCle("GrdBulletinOldAFPS"), TraduireCle("GrdBulletinAFPS"));
  const Cardinal Piliers = Modele("Piliers");
  const Cardinal Rien = Modele("Sans pilier");
  const Cardinal Refuse = Modele("Refusé");
  TypeBulletin B;
  for (Cardinal n : {Piliers, Refuse}) {
    ASSERT_TRUE(TBulletin::Lire(n, B));
    B.AffichageCompetence.AfficherPilier[3] = 1;
    B.AfficherAbsences_EnTete = B.AfficherRetards_EnTete = B.AfficherHCoursManquees_EnTete = 1;
    B.AFPS.IntituleBulletin.SetValeur(TraduireCle("GrdBulletinOldAFPS"));
    ASSERT_FALSE(Bulletins->ModifierArticle(n, &B));
  }
  std::vector<Cardinal> Ecrits;
  TOperationsBulletins O;
  O.Modifier = [&](Cardinal Numero, const TypeBulletin& A) {
    Ecrits.push_back(Numero);
    if (Numero == Refuse) return false;
    TypeBulletin C = A;
    return !Bulletins->ModifierArticle(Numero, &C);
  };
  DefinirOperationsBulletins(O);

  // From 11.0.0.10 nothing changes.
  MettreAJourBulletinsApresLecture(V(11, 0, 0, 10));
  EXPECT_TRUE(Ecrits.empty());

  // 11.0.0.5: the pillars ticked with both options off gain the acquired
  // competences; the header flags stay without the second editor.
  MettreAJourBulletinsApresLecture(V(11, 0, 0, 5));
  EXPECT_EQ(Ecrits, (std::vector<Cardinal>{Piliers, Refuse}));
  ASSERT_TRUE(TBulletin::Lire(Piliers, B));
  EXPECT_EQ(B.AffichageCompetence.AfficherCompetenceAcquise, 1);
  EXPECT_EQ(B.AfficherAbsences_EnTete, 1);
  ASSERT_TRUE(TBulletin::Lire(Rien, B));
  EXPECT_EQ(B.AffichageCompetence.AfficherCompetenceAcquise, 0);
  ASSERT_TRUE(TBulletin::Lire(Refuse, B));
  EXPECT_EQ(B.AffichageCompetence.AfficherCompetenceAcquise, 0);

  // 10.0.0.5 with the second editor: the old first-aid text replaced, the
  // header counters cleared (the school-life ones kept).
  Ecrits.clear();
  DefinirSecondEditeurBulletin(true);
  MettreAJourBulletinsApresLecture(V(10, 0, 0, 5));
  ASSERT_TRUE(TBulletin::Lire(Piliers, B));
  EXPECT_EQ(B.AFPS.IntituleBulletin.GetValeur(), TraduireCle("GrdBulletinAFPS"));
  EXPECT_EQ(B.AfficherAbsences_EnTete, 0);
  EXPECT_EQ(B.AfficherRetards_EnTete, 0);
  EXPECT_EQ(B.AfficherHCoursManquees_EnTete, 0);
  EXPECT_EQ(B.AfficherAbsences_Pied, 1);
  ASSERT_TRUE(TBulletin::Lire(Refuse, B));
  EXPECT_EQ(B.AFPS.IntituleBulletin.GetValeur(), TraduireCle("GrdBulletinOldAFPS"));
}

}  // namespace bulletin_essai
}  // namespace
}  // namespace grd
