#include <gtest/gtest.h>

#include <set>

#include "EssaiProgramme.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/RegistreTablesBase.h"
#include "engine/parametres/CarteIdentite.h"
#include "engine/parametres/ParametresPropriete.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {

using essai_programme::AvecFaitsLecteurDe;
using essai_programme::DossierEssai;
using essai_programme::EcrireOctets;
using essai_programme::Fixture;
using essai_programme::HorlogeDesFixtures;
using essai_programme::LireOctets;

class ProgrammeBaseTest : public DossierEssai {
 protected:
  std::vector<std::string> NomsDesItems(TNetBase& Base) {
    std::vector<std::string> Noms;
    auto* Controle = dynamic_cast<TNetFichier*>(Base.Controle());
    for (Integer i = 0; Controle && i < Controle->NombreDonnees(); ++i) Noms.push_back(Controle->Donnee(i)->GetNom());
    return Noms;
  }
};

TEST_F(ProgrammeBaseTest, LesItemsSontCreesDansLOrdreAvecUneVersion) {
  auto Base = NouvelleBase();
  // Without a version, no table.
  EXPECT_EQ(Base->NombreDonnees(), 0);
  Base->DefinirVersion(Base->VersionProgramme(), true);
  ASSERT_EQ(Base->NombreDonnees(), 191);
  std::vector<std::string> Attendus;
  for (const TypeItemProgramme& Item : ItemsProgramme()) Attendus.emplace_back(Item.Nom);
  EXPECT_EQ(NomsDesItems(*Base), Attendus);
  EXPECT_EQ(Attendus.front(), "PARAMBASE");
  EXPECT_EQ(Attendus[1], "FICHIEREXTERNE");
  EXPECT_EQ(ItemsProgramme()[50].Classe, "TNetEleve");
  EXPECT_EQ(ItemsProgramme().back().Classe, "TNetRelationEleveCompetence");
  // The student, external-files and people reference tables are the real
  // ones; every other table stands in raw.
  EXPECT_NE(dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE")), nullptr);
  const std::vector<std::string> Provisoires = Base->ItemsProvisoires();
  EXPECT_EQ(Provisoires.size(), 176u);
  EXPECT_EQ(std::set<std::string>(Provisoires.begin(), Provisoires.end()).count("FICHIEREXTERNE"), 0u);
  EXPECT_EQ(std::set<std::string>(Provisoires.begin(), Provisoires.end()).count("ELEVE"), 0u);
  for (const char* Reelle : {"CIVILITE", "PAYS", "DEPARTEMENT", "STATUTELEVE", "REGIMEELEVE", "SITUATION",
                             "TELEPHONEELEVE", "PROFESSION", "LIENPARENTE", "RELATIONPROFESSIONSITUATION",
                             "RELATIONCLASSEELEVE", "RELATIONGROUPEELEVE"})
    EXPECT_EQ(std::set<std::string>(Provisoires.begin(), Provisoires.end()).count(Reelle), 0u) << Reelle;
  EXPECT_EQ(std::set<std::string>(Provisoires.begin(), Provisoires.end()).count("Classe"), 1u);
}

// A write dates the base's last change and stores the facts of the drive
// it lies on: under the fixtures' clock, only the drive facts may differ
// from what the generator made.
TEST_F(ProgrammeBaseTest, UneBaseGenereeSurvitEcritureLectureEcritureALOctetPres) {
  const HorlogeDesFixtures Horloge;
  const std::string Nom = Dossier + "/p1.grd";
  EcrireOctets(Nom, Fixture("P1.grd"));
  const std::string Genere = AvecFaitsLecteurDe(Fixture("P1.grd"), Nom);
  ASSERT_FALSE(Genere.empty());
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    EXPECT_EQ(Base->NombreDonnees(), 191);
    // Niveau, the sixth item: three articles of 13 bytes after their canary.
    EXPECT_EQ(dynamic_cast<TNetDonneeBrute*>(Base->DonneeDeNom("Niveau"))->Corps().size(), 8u + 3 * (4 + 13));
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  EXPECT_EQ(LireOctets(Nom), Genere);
  // With students in the table that is built: write, read, write again.
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    ASSERT_NE(Eleves, nullptr);
    for (const char* Prenom : {"Lea", "Hugo", "Zoé"}) {
      TypeEleve E;
      InitialiserEleve(E);
      E.Nom.SetValeur("Martin");
      E.Prenom.SetValeur(Prenom);
      E.InfoNaissance.Date = 40000;
      Cardinal n = 0;
      ASSERT_EQ(Eleves->CreerArticle(&E, n), nullptr);
    }
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  const std::string Ecrit = LireOctets(Nom);
  EXPECT_GT(Ecrit.size(), Genere.size() + 3 * 1201);
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    EXPECT_EQ(Base->TableParNom("ELEVE")->NombreArticles(), 3);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  EXPECT_EQ(LireOctets(Nom), Ecrit);
}

TEST_F(ProgrammeBaseTest, UneBaseNeuveEcritDesTablesVidesEtSeRelit) {
  const std::string Nom = Dossier + "/neuve.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  }
  const std::string Ecrit = LireOctets(Nom);
  // The header holds the program's version 11.0.1.x.
  const TypeVersion V = TypeVersion::LireOctets(reinterpret_cast<const Byte*>(Ecrit.data()) + 4);
  EXPECT_EQ(V.Numeros[0], 11u);
  EXPECT_EQ(V.Numeros[1], 0u);
  EXPECT_EQ(V.Numeros[2], 1u);
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  EXPECT_EQ(Base->NombreDonnees(), 191);
  EXPECT_EQ(dynamic_cast<TNetDonneeBrute*>(Base->DonneeDeNom("PERIODE"))->Corps(), std::string(8, '\0'));
}

// The identity card counts the former students the students table holds
// (its mark set), in the card built from the base and in the one the file
// keeps; a base without any gives 0.
TEST_F(ProgrammeBaseTest, LaCarteDIdentiteCompteLesAnciensEleves) {
  const std::string Nom = Dossier + "/carte.grd";
  auto Base = NouvelleBase();
  Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
  ASSERT_NE(Eleves, nullptr);
  auto Anciens = [&] {
    TGrdCarteIdentiteBase Carte;
    RemplirCarteIdentiteBase(Carte, *Base);
    return Carte.NbAnciensEleves();
  };
  EXPECT_EQ(Anciens(), 0u);
  struct TCas {
    const char* Prenom;
    Byte Historique;
    Cardinal Attendus;  // after this student
  };
  for (const TCas& Cas : {TCas{"Lea", 0, 0}, TCas{"Hugo", 1, 1}, TCas{"Ines", 0, 1}, TCas{"Noe", 1, 2}}) {
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("Martin");
    E.Prenom.SetValeur(Cas.Prenom);
    E.Historique = Cas.Historique;
    Cardinal n = 0;
    ASSERT_EQ(Eleves->CreerArticle(&E, n), nullptr);
    EXPECT_EQ(Anciens(), Cas.Attendus) << Cas.Prenom;
  }
  ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  auto* Propriete = SectionParametresDe<TParametresPropriete>(*Base, CodePropriete);
  ASSERT_NE(Propriete, nullptr);
  TGrdCarteIdentite Ecrite;
  EXPECT_EQ(LireCarteXML(Ecrite, Propriete->CarteIdentite()), "");
  EXPECT_EQ(Ecrite.NbAnciensEleves(), 2u);
  EXPECT_EQ(Ecrite.NbEleves(), 4u);
}

// A new base has no teacher of its own, whatever the creation's settings
// gave it.
TEST_F(ProgrammeBaseTest, UneBaseNeuveNAPasDeProfesseurCourant) {
  auto Base = NouvelleBase();
  Base->CreerBaseVide(
      [](TNetBase& B) {
        if (auto* P = SectionParametresDe<TParametresPropriete>(B, CodePropriete)) P->ModifierProfesseurCourant(7);
      },
      false);
  auto* Propriete = SectionParametresDe<TParametresPropriete>(*Base, CodePropriete);
  ASSERT_NE(Propriete, nullptr);
  EXPECT_EQ(Propriete->ProfesseurCourant(), 0u);
}

// A table no unit builds yet keeps the bytes of the stored version it was
// read in, also when the base is made again for the program's version after
// the read. Under another stored version they would be read with a layout
// they do not have: the write fails and the file stays as it was.
TEST_F(ProgrammeBaseTest, UneTableProvisoireGardeSesOctetsDansSaVersionSeulement) {
  const HorlogeDesFixtures Horloge;
  const std::string Nom = Dossier + "/ancienne.grd";
  EcrireOctets(Nom, "");
  const std::string Genere = AvecFaitsLecteurDe(Fixture("P1.grd"), Nom);
  auto AvecVersion = [&Genere](Cardinal Release, Cardinal Build) {
    std::string F = Genere;
    for (int i = 0; i < 4; ++i) {
      F[268 + i] = static_cast<char>((Release >> (8 * i)) & 0xFF);
      F[272 + i] = static_cast<char>((Build >> (8 * i)) & 0xFF);
    }
    return F;
  };
  // Another build of the same stored version: written back whole.
  EcrireOctets(Nom, AvecVersion(1, 3));
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  EXPECT_EQ(LireOctets(Nom), Genere);
  // A base of 11.0.0: converted, made again for 11.0.1 after the read; its
  // raw items cannot be written in the new version.
  const std::string Ancienne = AvecVersion(0, 9);
  EcrireOctets(Nom, Ancienne);
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  EXPECT_EQ(dynamic_cast<TNetDonneeBrute*>(Base->DonneeDeNom("Niveau"))->Corps().size(), 8u + 3 * (4 + 13));
  EXPECT_THROW(Base->Sauver(nullptr, 1, nullptr), EExceptionNet);
  EXPECT_EQ(LireOctets(Nom), Ancienne);
}

TEST_F(ProgrammeBaseTest, UneCommandeSurUneTableProvisoireEstRefusee) {
  auto Base = NouvelleBase();
  Base->DefinirVersion(Base->VersionProgramme(), true);
  IPtr<IResultat> R = Base->DonneeDeNom("PERIODE")->TraiterCommande(nullptr);
  ASSERT_TRUE(R);
}

TEST_F(ProgrammeBaseTest, VerdictsDesVersionsParLecteur) {
  auto Base = NouvelleBase();
  Base->DefinirNomFichier(Dossier + "/Dupont.grd");
  auto Version = [](Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
    TypeVersion V{};
    V.Numeros[0] = A, V.Numeros[1] = B, V.Numeros[2] = C, V.Numeros[3] = D;
    return V;
  };
  struct TCas {
    std::string_view Lecteur;
    TypeVersion V;
    Integer Verdict;
    std::string Debut;  // of the error, empty when accepted
  };
  const std::string Ulterieure = "Lecture de base ultérieure impossible";
  const std::string Illisible = "Base illisible\r\nLes sauvegardes d'une version monoposte inférieure à Gradalis 2008";
  const std::vector<TCas> Cas = {
      {"TGrdFormatterFichierGrd", Version(7, 5, 0, 3), -1, "Base illisible\r\nVersion 7.5.0.3"},
      {"TGrdFormatterFichierGrdAncien", Version(7, 0, 0, 0), -1, "Base illisible\r\nVersion 7.0.0.0"},
      {"TGrdFormatterCarnelisAncien", Version(7, 9, 9, 9), -1, "Base illisible"},
      {"TGrdFormatterFichierGrd", Version(8, 0, 0, 0), 1, ""},
      {"TGrdFormatterFichierGrdAncien", Version(10, 0, 0, 5), 1, ""},
      {"TGrdFormatterCarnelisMonoFichier", Version(11, 0, 1, 0), -1,
       "Chargement impossible !\r\nLe fichier Dupont.grd est issu de Carnelis, veuillez utiliser Carnelis pour le "
       "lire !"},
      {"TGrdFormatterGRDMonoFichier", Version(11, 0, 1, 9), 1, ""},
      {"TGrdFormatterGRDMonoFichier", Version(9, 0, 0, 0), 1, ""},
      {"TGrdFormatterGradalisAncienMonoFichier", Version(9, 0, 0, 0), -1, Illisible},
      {"TGrdFormatterFichierGrdAgrege", Version(10, 0, 0, 0), -1, Illisible},
      {"TNetXiMultiFichierSansEnteteFormatter", Version(9, 0, 0, 0), 0, ""},
      // A newer version is refused first, by every reader.
      {"TGrdFormatterGRDMonoFichier", Version(11, 0, 2, 0), 1, Ulterieure},
      {"TGrdFormatterFichierGrd", Version(12, 0, 0, 0), 1, Ulterieure},
  };
  for (const TCas& C : Cas) {
    std::string Erreur;
    EXPECT_EQ(Base->VerifierVersionLecteur(1, C.Lecteur, Erreur, C.V), C.Verdict) << C.Lecteur;
    if (C.Debut.empty())
      EXPECT_EQ(Erreur, "") << C.Lecteur;
    else
      EXPECT_EQ(Erreur.substr(0, C.Debut.size()), C.Debut) << C.Lecteur;
  }
  std::string Erreur;
  Base->VerifierVersionLecteur(1, "TGrdFormatterFichierGrdAgrege", Erreur, Version(10, 0, 0, 0));
  EXPECT_NE(Erreur.find("2008"), std::string::npos);
  Erreur.clear();
  Base->VerifierVersionLecteur(1, "TGrdFormatterGradalisAncienMonoFichier", Erreur, Version(10, 0, 0, 0));
  EXPECT_NE(Erreur.find("l'édition 2007"), std::string::npos);
}

TEST_F(ProgrammeBaseTest, MessageDeConversion) {
  auto Base = NouvelleBase();
  TypeVersion V = Base->VersionProgramme();
  V.Numeros[3] = 7;
  EXPECT_EQ(Base->MessageConversion(V).substr(0, 23), "Conversion de la base d");
  EXPECT_NE(Base->MessageConversion(V).find(" en 11.0.1.7"), std::string::npos);
}

TEST_F(ProgrammeBaseTest, NomProposePourEnregistrerSous) {
  auto Base = NouvelleBase();
  const std::string Existant = Dossier + "/existant.grd";
  EcrireOctets(Existant, "x");
  TDemandeEnregistrement Vue;
  std::string Choix;
  DefinirDialogueEnregistrement([&](const TDemandeEnregistrement& D, std::string& Rep, std::string& Nom) {
    Vue = D;
    Rep = Dossier;
    Nom = Choix;
    return !Choix.empty();
  });
  bool Reponse = false;
  DefinirQuestionFichierExistant([&](const std::string&) { return Reponse; });
  std::string Nom;
  bool Ecraser = true;
  // Cancelled.
  Choix.clear();
  EXPECT_FALSE(Base->NomFichierParDefautDans("", Nom, Ecraser));
  EXPECT_FALSE(Ecraser);
  EXPECT_EQ(Vue.Fichier, "Sans_Nom.grd");
  EXPECT_EQ(Vue.Filtre, "(*.grd)|*.GRD");
  // A name typed without extension gets ".grd".
  Choix = "ecole";
  EXPECT_TRUE(Base->NomFichierParDefautDans("/ailleurs", Nom, Ecraser));
  EXPECT_EQ(Vue.Repertoire, "/ailleurs");
  EXPECT_EQ(Nom, Dossier + "/ecole.grd");
  EXPECT_FALSE(Ecraser);
  // An existing file: the question decides.
  Choix = "existant.grd";
  EXPECT_FALSE(Base->NomFichierParDefautDans("", Nom, Ecraser));
  Reponse = true;
  EXPECT_TRUE(Base->NomFichierParDefautDans("", Nom, Ecraser));
  EXPECT_TRUE(Ecraser);
  DefinirDialogueEnregistrement({});
  DefinirQuestionFichierExistant({});
  // Without a dialog, no name.
  EXPECT_FALSE(Base->NomFichierParDefautDans("", Nom, Ecraser));
}

TEST_F(ProgrammeBaseTest, ApresLectureLIndexCourantEstCeluiDeLaBase) {
  const std::string Nom = Dossier + "/p1.grd";
  EcrireOctets(Nom, Fixture("P1.grd"));
  auto Base = NouvelleBase(2);
  DefinirIndexBaseCourante(0);
  Ouvrir(*Base, Nom);
  EXPECT_EQ(IndexBaseCourante(), 2);
  DefinirIndexBaseCourante(0);
}

TEST_F(ProgrammeBaseTest, EtapesDeConversionEtDeVersionAppeleesParLeurNom) {
  std::vector<std::string> Appels;
  const std::vector<std::string> Noms = {"ConvertirAbsencesProfesseurs", "ConvertirElevesAvant10",
                                         "ConvertirStages", "TGestionResponsable.TraiterVersion",
                                         "MettreAJourCompetences", "TNetEleve", "ReinitialiserSelectionsPunitions"};
  for (const std::string& N : Noms)
    EnregistrerEtapeBase(N, [&Appels, N](const TypeVersion&, IPortBase*) { Appels.push_back(N); });
  const std::string Nom = Dossier + "/p1.grd";
  EcrireOctets(Nom, Fixture("P1.grd"));
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  for (const std::string& N : Noms) EnregistrerEtapeBase(N, {});
  // A base of the current version: no conversion, and the competence
  // upgrade only below 11.0.0.10 or without the LANGFRANC element.
  EXPECT_EQ(Appels, (std::vector<std::string>{"TNetEleve", "ReinitialiserSelectionsPunitions",
                                              "TGestionResponsable.TraiterVersion"}));
  EXPECT_FALSE(Base->EstDansEtatConst(ebEnConversion));

  // A base of 11.0.0.9 is converted: the teacher absences' conversion, not
  // the steps below 11.0.0, and the competence upgrade (below 11.0.0.10).
  Base.reset();
  std::string Ancienne = Fixture("P1.grd");
  Ancienne[268] = 0;
  Ancienne[272] = 9;
  EcrireOctets(Nom, Ancienne);
  Appels.clear();
  for (const std::string& N : Noms)
    EnregistrerEtapeBase(N, [&Appels, N](const TypeVersion&, IPortBase*) { Appels.push_back(N); });
  auto Convertie = NouvelleBase();
  Ouvrir(*Convertie, Nom);
  for (const std::string& N : Noms) EnregistrerEtapeBase(N, {});
  EXPECT_EQ(Appels, (std::vector<std::string>{"ConvertirAbsencesProfesseurs", "TNetEleve",
                                              "ReinitialiserSelectionsPunitions",
                                              "TGestionResponsable.TraiterVersion", "MettreAJourCompetences"}));
  EXPECT_FALSE(Convertie->EstDansEtatConst(ebEnConversion));
}

}  // namespace
}  // namespace grd

namespace grd {
namespace {

// A factory of plain bases, for the checked conversion.
class TInstanciateurBaseSimple : public TCustomInstanciateurNetBase {
  GRD_CLASSE_EN_LIGNE(TInstanciateurBaseSimple, TCustomInstanciateurNetBase)
 public:
  TObject* CreerBase(Integer IndexBase) override { return grd::Creer<TNetBase>(IndexBase); }
};

TEST_F(ProgrammeBaseTest, LaBaseDUnIndexEstLaBaseDuProgramme) {
  TListeNetBases& Liste = TSingletonListeNetBases::Liste();
  IInstanciateurNetBase* Avant = Liste.GetInstanciateur();
  Liste.SetInstanciateur(grd::Creer<TInstanciateurGrdCustomNetBase>());
  TGrdCustomNetBase* Base = BaseGrdDIndex(3);
  ASSERT_NE(Base, nullptr);
  EXPECT_EQ(Base->IndexBase(), 3);
  EXPECT_EQ(BaseGrdDIndex(3), Base);
  DefinirIndexBaseCourante(3);
  EXPECT_EQ(BaseGrdCourante(), Base);
  DefinirIndexBaseCourante(0);
  FermerBaseDIndex(3);
  // Another kind of base at an index is refused.
  Liste.SetInstanciateur(grd::Creer<TInstanciateurBaseSimple>());
  EXPECT_THROW(BaseGrdDIndex(2), EInvalidCast);
  FermerBaseDIndex(2);
  Liste.SetInstanciateur(Avant);
}

}  // namespace
}  // namespace grd
