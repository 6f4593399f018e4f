// The behaviour of the parameter sections: the change protocol (commands,
// work session, rollback in nested transactions), the received changes of
// each section with their keys, the caches of the school year and of the
// grid, the hour labels and the value types' hooks.
#include <gtest/gtest.h>

#include "BaseParametresEssai.h"
#include "PortsValeursFactices.h"
#include "engine/CommandesModification.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "engine/RegistreBases.h"
#include "framework/RamasseMiettes.h"
#include "platform/Exceptions.h"
#include "values/PortsDialogue.h"
#include "values/PortsGrille.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {

using namespace essai_parametres;

class SectionsParametresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleParametresBase();
    Base = Creer<TBaseParametresEssai>();
    DefautsAu15Octobre2010(*Base);
  }
  void TearDown() override {
    Base->AnnulerTransactions();
    Base->Free();
    FinaliserModuleParametresBase();
    DefinirLoginUtilisateurConnecte({});
    TSingletonRamasseMiettes::Collecter();
  }

  // A received change of a section, as the PARAMBASE item applies it.
  void Recevoir(std::string_view Code, Integer Genre,
                std::initializer_list<TCustomParametre*> Parametres) {
    Possede<TCommandeModificationParametreBase> C(Creer<TCommandeModificationParametreBase>(false, nullptr, false));
    C->Section = std::string(Code);
    C->Genre = Genre;
    for (TCustomParametre* P : Parametres) C->GetParametres()->Associer(P->GetNom(), P);
    Base->Donnee().TraiterCommande(C.get());
  }

  std::vector<std::string> ClesEnvoyees() const {
    return Base->Changements().empty() ? std::vector<std::string>() : Base->Changements().back().Cles;
  }

  TBaseParametresEssai* Base = nullptr;
};

using Cles = std::vector<std::string>;

// Makes the registry's bases as bases of these tests, with their defaults.
class TInstanciateurEssai : public TCustomInstanciateurNetBase {
  GRD_CLASSE_EN_LIGNE(TInstanciateurEssai, TCustomInstanciateurNetBase)
 public:
  TObject* CreerBase(Integer Index) override {
    auto* B = Creer<TBaseParametresEssai>(Index);
    DefautsAu15Octobre2010(*B);
    return B;
  }
};

// ---- The change protocol

TEST_F(SectionsParametresTest, ProgrammeSansCommandeMarqueLaSession) {
  auto& Abs = Base->Section<TParametresAbsence>(CodeAbsence);
  Abs.ModifierDureeRetardDefaut(9);
  EXPECT_EQ(Base->DebutsSession, 1);
  EXPECT_TRUE(Base->Changements().empty());
  // Nothing changes, nothing is marked.
  Abs.ModifierDureeRetardDefaut(9);
  EXPECT_EQ(Base->DebutsSession, 1);
  // While the base is being read, the session is not marked.
  Base->AjouterEtat(ebEnLecture);
  Abs.ModifierDureeRetardDefaut(10);
  Base->RetirerEtat(ebEnLecture);
  EXPECT_EQ(Base->DebutsSession, 1);
  EXPECT_EQ(Abs.DureeRetardDefaut(), 10u);
}

TEST_F(SectionsParametresTest, ControleurQuiAutoriseEnvoieLesSeulesClesChangees) {
  Base->AutoriserCommandes(true);
  auto& Cfg = Base->Section<TParametresConfiguration>(CodeConfiguration);
  TypeServicesParDefaut S = Cfg.ServicesParDefaut();
  S.ProfSousMatiere = !S.ProfSousMatiere;
  Cfg.ModifierServicesParDefaut(S);
  ASSERT_EQ(Base->Changements().size(), 1u);
  EXPECT_EQ(Base->Changements()[0].Code, "CFG");
  EXPECT_EQ(Base->Changements()[0].Genre, 10);
  EXPECT_EQ(ClesEnvoyees(), Cles{"PSM"});
  EXPECT_EQ(Base->DebutsSession, 0);

  auto& Abs = Base->Section<TParametresAbsence>(CodeAbsence);
  TypeModelesMotifInconnu M = Abs.ModelesMotifInconnu();
  M.SMSTypeRetardDeMotifInconnu = 4;
  Abs.ModifierModelesMotifInconnu(M);
  EXPECT_EQ(ClesEnvoyees(), Cles{"STR"});

  auto& Imp = Base->Section<TParametresImpression>(CodeImpression);
  TypeImpressionBulletin B = Imp.Bulletin();
  B.OptionsSousService = 3;
  Imp.ModifierParamImpBulletin(B);
  EXPECT_EQ(ClesEnvoyees(), Cles{"BOISS"});

  auto& Tmx = Base->Section<TParametresTmx>(CodeTmx);
  TypeGrilleTmx G = Tmx.Grille();
  G.PPJ = 16;
  Tmx.ModifierGrille(G);
  EXPECT_EQ(ClesEnvoyees(), Cles{"PPJ"});
  EXPECT_EQ(TParamGrilleGRD::PlacesParJour(0), 16u);

  auto& Bre = Base->Section<TParametresBrevet>(CodeBrevet);
  const auto Avant = Base->Changements().size();
  Bre.ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, 0x6E00);
  EXPECT_EQ(Base->Changements().size(), Avant);
  Bre.ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, 0x6F00);
  EXPECT_EQ(ClesEnvoyees(), (Cles{"GSAM", "SAM"}));
}

TEST_F(SectionsParametresTest, DeuxChangementsPuisAnnulationRendentLaValeurDavant) {
  auto& Abs = Base->Section<TParametresAbsence>(CodeAbsence);
  TNetTransaction* T = Base->DebuterTransaction(false);
  Abs.ModifierDureeRetardDefaut(7);
  Abs.ModifierDureeRetardDefaut(8);
  T->Annuler();
  EXPECT_EQ(Abs.DureeRetardDefaut(), 5u);
}

TEST_F(SectionsParametresTest, TransactionsImbriqueesAnnuleesChacuneASonDebut) {
  auto& Not = Base->Section<TParametresNotation>(CodeNotation);
  TNetTransaction* Externe = Base->DebuterTransaction(false);
  Not.ModifierEcartOutlyraHaut(3);
  TNetTransaction* Interne = Base->DebuterTransaction(false);
  Not.ModifierEcartOutlyraHaut(4);
  Not.ModifierEcartOutlyraBas(9);
  Interne->Annuler();
  EXPECT_EQ(Not.EcartOutlyraHaut(), 3u);
  EXPECT_EQ(Not.EcartOutlyraBas(), 2u);
  Externe->Annuler();
  EXPECT_EQ(Not.EcartOutlyraHaut(), 2u);

  // A change made only in the inner transaction is saved in the outer one
  // too: validating the inner one, then rolling back the outer one, undoes
  // it.
  Externe = Base->DebuterTransaction(false);
  Interne = Base->DebuterTransaction(false);
  Not.ModifierEcartOutlyraBas(6);
  Interne->Valider();
  EXPECT_EQ(Not.EcartOutlyraBas(), 6u);
  Externe->Annuler();
  EXPECT_EQ(Not.EcartOutlyraBas(), 2u);
}

// The hour labels are stored for as many places as the grid has per day:
// an image of the labels saved before the grid changed must be read back
// once the grid is restored, whatever the alphabetical order of the codes.
TEST_F(SectionsParametresTest, AnnulationRelitLesImagesDansLOrdreInverseDeLeurSauvegarde) {
  auto& Tmx = Base->Section<TParametresTmx>(CodeTmx);
  auto& L = Base->Section<TParametresLibelleHeure>(CodeLibelleHeure);
  const TypeGrilleTmx GrilleAvant = Tmx.Grille();
  TypeChaineCourte5 LibelleAvant;
  L.LibelleHeure(1, 1, LibelleAvant);

  TNetTransaction* T = Base->DebuterTransaction(false);
  L.ModifierLibelleHeure(1, 1, "X");
  TypeGrilleTmx Grille = GrilleAvant;
  Grille.PPJ += 4;
  Grille.PPS = Grille.PPJ * Grille.JPS;
  Tmx.ModifierGrille(Grille);
  ASSERT_EQ(Tmx.Grille().PPJ, GrilleAvant.PPJ + 4);
  EXPECT_NO_THROW(T->Annuler());

  EXPECT_EQ(Tmx.Grille(), GrilleAvant);
  TypeChaineCourte5 Libelle;
  L.LibelleHeure(1, 1, Libelle);
  EXPECT_EQ(Libelle.GetValeur(), LibelleAvant.GetValeur());
}

TEST_F(SectionsParametresTest, CommandeDUneSectionInconnueIgnoree) {
  Recevoir("XYZ", 0, {TParametresBase::ParametreBooleen(true)});
  Recevoir("ABS", 99, {TParametresBase::ParametreBooleen(true)});
  EXPECT_TRUE(Base->Section<TParametresAbsence>(CodeAbsence).DemiJourneeBruteBulletin());
}

// ---- Received changes: the group starts from the current values

TEST_F(SectionsParametresTest, ChangementsRecusParCles) {
  auto& Cfg = Base->Section<TParametresConfiguration>(CodeConfiguration);
  Recevoir("CFG", 4, {TParametresBase::ParametreBooleen(true, "SA2")});
  EXPECT_TRUE(Cfg.SuspensionImport().Creneaux[1].Active);
  EXPECT_EQ(Cfg.SuspensionImport().Creneaux[1].HeureDebut, 7.0 / 12.0);
  EXPECT_FALSE(Cfg.SuspensionImport().Creneaux[0].Active);

  auto& Tps = Base->Section<TParametresTemps>(CodeTemps);
  Recevoir("TPS", 6, {TParametresBase::ParametreBooleen(false, "JO2")});
  for (Integer j = 0; j < 7; ++j) EXPECT_EQ(Tps.JourOuvre(j), j != 2 && j != 6) << j;
  Recevoir("TPS", 7, {TParametresBase::ParametreBooleen(true, "DJM5S1")});
  EXPECT_TRUE(Tps.DemiJourneeEtablissement(5, ApresMidi));
  Recevoir("TPS", 2, {TParametresBase::ParametreCardinal(PremierSemestre, "PER"),
                      TParametresBase::ParametreDateTime(40600, "DATE")});
  EXPECT_EQ(Tps.DateFinPeriode(PremierSemestre), 40600);

  auto& Tmx = Base->Section<TParametresTmx>(CodeTmx);
  Recevoir("TMX", 4, {TParametresBase::ParametreBooleen(true, "TP2")});
  EXPECT_TRUE(Tmx.SemaineA(2));
  EXPECT_TRUE(Tmx.SemaineA(1));
  EXPECT_FALSE(Tmx.SemaineA(4));
  Recevoir("TMX", 2, {TParametresBase::ParametreCardinal(12, "PPJ")});
  EXPECT_EQ(Tmx.Grille().PPJ, 12u);
  EXPECT_EQ(Tmx.Grille().MPP, 30u);
  EXPECT_EQ(TParamGrilleGRD::PlacesParJour(0), 12u);

  auto& Imp = Base->Section<TParametresImpression>(CodeImpression);
  Recevoir("IMP", 3, {TParametresBase::ParametreCardinal(0x1FF0F, "ROIS")});
  EXPECT_EQ(Imp.Releve().OptionsService, 0x0F);
  EXPECT_EQ(Imp.Releve().OptionsSousService, 0xFF);

  auto& Bre = Base->Section<TParametresBrevet>(CodeBrevet);
  Recevoir("BRE", 1, {TParametresBase::ParametreCardinal(0, "GSAM"), TParametresBase::ParametreCardinal(0x0C00, "SAM")});
  EXPECT_EQ(Bre.SeuilAffectationMaitrise(Aff_Auto_MaitriseA2), 0x0C00u);
}

TEST_F(SectionsParametresTest, ChangementBrevetSansSAMRefuse) {
  EXPECT_THROW(Recevoir("BRE", 1, {TParametresBase::ParametreCardinal(1, "GSAM")}), EExceptionLectureFichier);
  EXPECT_EQ(Base->Section<TParametresBrevet>(CodeBrevet).SeuilAffectationMaitrise(Aff_Auto_Avis), 0x6E00u);
}

TEST_F(SectionsParametresTest, ValeurDUnAutreTypeRefusee) {
  EXPECT_THROW(Recevoir("ABS", 5, {TParametresBase::ParametreBooleen(true)}), EInvalidCast);
  EXPECT_EQ(Base->Section<TParametresAbsence>(CodeAbsence).DureeRetardDefaut(), 5u);
}

// A received first date shows its message, unless the user is SPR or the
// base is being read.
TEST_F(SectionsParametresTest, PremiereDateRecueAnnonceeSaufSPROuLecture) {
  TDialogueMessageFactice Dialogue;
  DefinirDialogueMessage(&Dialogue);
  Recevoir("TPS", 0, {TParametresBase::ParametreDateTime(40400)});
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
  DefinirLoginUtilisateurConnecte([] { return std::string("SPR"); });
  Recevoir("TPS", 0, {TParametresBase::ParametreDateTime(40401)});
  DefinirLoginUtilisateurConnecte({});
  Base->AjouterEtat(ebEnLecture);
  Recevoir("TPS", 0, {TParametresBase::ParametreDateTime(40402)});
  Base->RetirerEtat(ebEnLecture);
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Base->Section<TParametresTemps>(CodeTemps).PremiereDate(), 40402);
  DefinirDialogueMessage(nullptr);
}

// ---- Publication

TEST_F(SectionsParametresTest, PublicationsDesFilieresDesJoursEtDeLaDeconnexion) {
  std::vector<std::string> Chemin;
  Base->GetPublieur().CheminParametres(nullptr, GN_ApresModification, Chemin);
  auto& Cfg = Base->Section<TParametresConfiguration>(CodeConfiguration);
  Cfg.ModifierGestionFilieres(true);  // unchanged: nothing
  EXPECT_TRUE(Base->Diffusion->Chemins.empty());
  Cfg.ModifierGestionFilieres(false);
  Cfg.ModifierDeconnexionAutomatique({true, 600});
  Recevoir("TPS", 6, {TParametresBase::ParametreBooleen(false, "JO0")});
  ASSERT_EQ(Base->Diffusion->Chemins.size(), 3u);
  EXPECT_EQ(Base->Diffusion->Chemins[0], (Cles{"PARAMBASE", "CFG", "ApresModification", "FILIERE"}));
  EXPECT_EQ(Base->Diffusion->Chemins[1], (Cles{"PARAMBASE", "CFG", "ApresModification", "DECONNEXION"}));
  EXPECT_EQ(Base->Diffusion->Chemins[2], (Cles{"PARAMBASE", "TPS", "ApresModification", "JOURSOUVRES"}));
}

// ---- Defaults

TEST_F(SectionsParametresTest, DefautsDuQuinzeOctobre2010) {
  auto& Tps = Base->Section<TParametresTemps>(CodeTemps);
  // Monday 30 August 2010, 363 days, N div 4 = 90.
  EXPECT_EQ(Tps.PremiereDate(), 40420);
  EXPECT_EQ(Tps.DerniereDate(), 40783);
  EXPECT_EQ(Tps.DateFinPeriode(PremierTrimestre), 40420 + 90);
  EXPECT_EQ(Tps.DateFinPeriode(SecondTrimestre), 40420 + 180);
  EXPECT_EQ(Tps.DateFinPeriode(PremierSemestre), 40420 + 181);
  EXPECT_EQ(Tps.AnneeScolaire(), "2010-2011");
  EXPECT_FALSE(Tps.DemiJourneeEtablissement(2, ApresMidi));
  EXPECT_TRUE(Tps.DemiJourneeEtablissement(5, Matin));
  // The time cache of the base's index follows.
  EXPECT_EQ(TTempsGRD::PremiereDate(0), 40420);
  EXPECT_EQ(TTempsGRD::LibelleAnnee(0), "2010-2011");

  auto& Not = Base->Section<TParametresNotation>(CodeNotation);
  EXPECT_EQ(Not.GenreOutlyraParDefaut(), SurLEtablissement);
  EXPECT_TRUE(Not.AfficherMoyenneGenerale());
  EXPECT_EQ(Not.NotationParDefaut(), Trimestrielle);
  EXPECT_TRUE(Base->Section<TParametresAbsence>(CodeAbsence).DemiJourneeBruteBulletin());
  EXPECT_EQ(Base->Section<TParametresAbsence>(CodeAbsence).DureeRetardDefaut(), 5u);
}

TEST_F(SectionsParametresTest, GrilleParDefautSelonLesJoursOuvres) {
  auto& Tps = Base->Section<TParametresTemps>(CodeTemps);
  TParametresTemps::TJoursOuvres Cinq = {true, true, true, true, true, false, false};
  Tps.ModifierJoursOuvres(Cinq);
  auto& Tmx = Base->Section<TParametresTmx>(CodeTmx);
  Tmx.ValeursParDefaut();
  EXPECT_EQ(Tmx.Grille().JPS, 5u);
  EXPECT_EQ(Tmx.Grille().PPS, 100u);
  EXPECT_EQ(Tmx.Grille().PPC, 140u);
  for (Integer s = 1; s <= 52; ++s) EXPECT_EQ(Tmx.SemaineA(s), s % 2 == 1) << s;
}

// A setter whose value is unchanged sends nothing but still refreshes the
// school year's cache.
TEST_F(SectionsParametresTest, PremiereDateInchangeeRafraichitLeCache) {
  Base->AutoriserCommandes(true);
  TTempsGRD::TEmplacement Autre;
  Autre.PremiereDate = 1;
  TTempsGRD::MettreAJour(0, Autre);
  auto& Tps = Base->Section<TParametresTemps>(CodeTemps);
  Tps.ModifierPremiereDate(Tps.PremiereDate());
  EXPECT_TRUE(Base->Changements().empty());
  EXPECT_EQ(TTempsGRD::PremiereDate(0), 40420);
  EXPECT_EQ(TTempsGRD::LibelleAnnee(0), "2010-2011");
}

// A teacher-side base of version 10 stores no marks-report options.
TEST_F(SectionsParametresTest, BaseCarnelisDeVersion10NeLitPasLesOptionsDesReleves) {
  class TBaseCarnelisEssai : public TBaseParametresEssai {
    using TBaseParametresEssai::TBaseParametresEssai;
    bool EstBaseCarnelis() override { return true; }
  };
  auto* Carnelis = Creer<TBaseCarnelisEssai>(1);
  DefautsAu15Octobre2010(*Carnelis);
  Carnelis->DefinirVersionNumeros(10, 0, 0, 2);
  auto& Imp = Carnelis->Section<TParametresImpression>(CodeImpression);
  TFluxEssai F(std::string(17, '\0'));
  Imp.LireGroupeReleve(*F);
  EXPECT_EQ(F.Flux->GetPosition(), 0);
  EXPECT_TRUE(Imp.Releve().ImprimerAnnotation);
  EXPECT_EQ(Imp.Releve().OptionsService, ToutesOptionsReleve);
  // The same bytes in a base of the program: read, annotation off.
  Base->DefinirVersionNumeros(10, 0, 0, 2);
  auto& Autre = Base->Section<TParametresImpression>(CodeImpression);
  TFluxEssai G(std::string(17, '\0'));
  Autre.LireGroupeReleve(*G);
  EXPECT_EQ(G.Flux->GetPosition(), 17);
  EXPECT_FALSE(Autre.Releve().ImprimerAnnotation);
  EXPECT_EQ(Autre.Releve().OptionsService, ToutesOptionsReleve);
  Carnelis->Free();
}

// ---- Hour labels

TEST_F(SectionsParametresTest, LibellesParDefautEtTexteHeure) {
  auto& L = Base->Section<TParametresLibelleHeure>(CodeLibelleHeure);
  TypeChaineCourte5 T;
  L.LibelleHeure(0, 0, T);
  EXPECT_EQ(T.GetValeur(), "08h00");
  L.LibelleHeure(1, 0, T);
  EXPECT_EQ(T.GetValeur(), "08h30");
  L.LibelleHeure(0, 1, T);
  EXPECT_EQ(T.GetValeur(), "08h30");
  L.LibelleHeure(1, 1, T);
  EXPECT_EQ(T.GetValeur(), "09h00");
  for (Integer N = 0; N <= 20; ++N) {
    EXPECT_EQ(L.IndicateurVE(0, N), N % 2 == 0) << N;
    EXPECT_EQ(L.IndicateurVI(1, N), N % 2 == 1) << N;
  }
  EXPECT_EQ(TexteHeure(0.5), "12h00");
  EXPECT_EQ(TexteHeure(23.0 / 24.0 + 59.0 / 1440.0), "23h59");
  // With PPJ = 20 each grid stores 21 entries.
  TFluxEssai F;
  L.Ecrire(*F);
  EXPECT_EQ(F.Octets().size(), 8u + 2 * 21 * 32);
}

TEST_F(SectionsParametresTest, LibelleCoupeACinqCaracteresEtClesDuGenre4) {
  Base->AutoriserCommandes(true);
  auto& L = Base->Section<TParametresLibelleHeure>(CodeLibelleHeure);
  L.ModifierLibelleHeure(0, 3, "10h45 du matin");
  TypeChaineCourte5 T;
  L.LibelleHeure(0, 3, T);
  EXPECT_EQ(T.GetValeur(), "10h45");
  EXPECT_EQ(ClesEnvoyees(), (Cles{"POS", "PLA", "CH"}));

  TGrillesLibellesHeure G = L.Grilles();
  G[1][4].Libelle = TypeChaineCourte5("X");
  G[1][4].Heure = 0.5;
  G[0][2].VI = !G[0][2].VI;
  L.ModifierLibellesHeure(G);
  // The label goes under "H", the hour under "CH".
  EXPECT_EQ(ClesEnvoyees(), (Cles{"VI0S2", "H1S4", "CH1S4"}));

  Recevoir("LIBH", 4, {TParametresBase::ParametreString("Fin de la journée", "H1S5"),
                       TParametresBase::ParametreDateTime(0.75, "CH1S5")});
  L.LibelleHeure(1, 5, T);
  EXPECT_EQ(T.GetValeur(), "Fin d");
  EXPECT_EQ(L.Heure(1, 5), 0.75);
  EXPECT_EQ(L.Heure(1, 4), 0.5);
  // A received single change outside the grids is ignored.
  Recevoir("LIBH", 1, {TParametresBase::ParametreCardinal(2, "POS"), TParametresBase::ParametreCardinal(0, "PLA"),
                       TParametresBase::ParametreDateTime(0.1, "H")});
  EXPECT_THROW(L.Heure(2, 0), ERangeError);
}

TEST_F(SectionsParametresTest, RecalculDesLibellesParLesSetters) {
  Base->AutoriserCommandes(true);
  auto& Tmx = Base->Section<TParametresTmx>(CodeTmx);
  Tmx.ModifierDureeSequenceEnMinutes(50);
  auto& L = Base->Section<TParametresLibelleHeure>(CodeLibelleHeure);
  Base->Changements().clear();
  TNetTransaction* T = Base->DebuterTransaction(false);
  RecalculerLibellesHeure(L);
  TypeChaineCourte5 Texte;
  L.LibelleHeure(1, 1, Texte);
  EXPECT_EQ(Texte.GetValeur(), "08h50");
  EXPECT_FALSE(Base->Changements().empty());
  T->Annuler();
  L.LibelleHeure(1, 1, Texte);
  EXPECT_EQ(Texte.GetValeur(), "09h00");
}

// ---- The value types' hooks, plugged in at start-up

TEST_F(SectionsParametresTest, CrochetsDesValeursBranchesSurLesBasesOuvertes) {
  auto& Liste = TSingletonListeNetBases::Liste();
  ASSERT_FALSE(Liste.Existe(0));
  // No base at index 0: the defaults of the value types.
  EXPECT_EQ(MinutesParPasBase(0), 60);
  EXPECT_EQ(PlacesParJourBase(0), 0);
  TypeChaineCourte5 T;
  ParametresLibelleHeure().LibelleHeure(0, 0, 0, T);
  EXPECT_EQ(T.GetValeur(), "");

  // The registry's base of index 0 answers through its sections.
  IPtr<IInstanciateurNetBase> I(Creer<TInstanciateurEssai>());
  TNetBase* Ouverte = Liste.BaseAvecInstanciateur(0, I.get());
  ASSERT_NE(Ouverte, nullptr);
  EXPECT_EQ(MinutesParPasBase(0), 30);
  EXPECT_EQ(PasParHeureBase(0), 2);
  EXPECT_EQ(PlacesParJourBase(0), 20);
  EXPECT_EQ(DureeHeureBase(0), 60);
  EXPECT_FALSE(HeuresPleinesDepuisPDJBase(0));
  ParametresLibelleHeure().LibelleHeure(0, 0, 2, T);
  EXPECT_EQ(T.GetValeur(), "09h00");
  ParametresLibelleHeure().DefinirHeure(0, 1, 2, 0.4);
  EXPECT_EQ(SectionParametresDe<TParametresLibelleHeure>(*Ouverte, CodeLibelleHeure)->Heure(1, 2), 0.4);
  Liste.Fermer(0);
}

}  // namespace
}  // namespace grd
