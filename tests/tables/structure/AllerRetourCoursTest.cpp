// The course tables in the program's base file: a base holding classes,
// groups, courses (every status, week sets reaching weeks 1 and 52),
// cancellations, substitutions and labels is written, read back into a new
// base and written again: both files hold the same bytes, and the courses
// read back answer the course questions as before.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "CoursEssai.h"
#include "HorlogeFactice.h"
#include "engine/FormatFichierBase.h"
#include "engine/RegistreTablesBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/RequetesCours.h"
#include "tables/structure/SubstitutCours.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace aller_retour_cours {

class AllerRetourCours : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    // The subject table is not built yet: a test table of that name stands
    // for it, so that courses can name their subject.
    EnregistrerOuvertureTable("TNetMatiere", [](IPortBase* Base, const TypeVersion& Version) {
      return static_cast<TCustomNetDonnee*>(cours_essai::TNetMatiereEssai::Ouvrir(Base, Version));
    });
    // The base's properties keep the time of the last save.
    DefinirHorloge(&Horloge);
    char Modele[] = "/tmp/grd_cours_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    EnregistrerOuvertureTable("TNetMatiere", {});
    DefinirHorloge(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  static std::vector<char> Octets(const std::string& Nom) {
    std::ifstream E(Nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>()};
  }
  template <class TT>
  static TT* Table(TGrdCustomNetBase& Base) {
    auto* T = dynamic_cast<TT*>(Base.TableParNom(TT::Declaration().Nom));
    EXPECT_NE(T, nullptr) << TT::Declaration().Nom;
    return T;
  }

  // The base written to its file; the errors shown otherwise.
  static bool Sauve(TGrdCustomNetBase& Base) {
    IPtr<IResultat> R = Base.Sauver(nullptr, 1, nullptr);
    if (!R) return true;
    std::string Texte = R->GetMessage();
    for (const auto& S : R->GetTousLesResultats()) Texte += "\n" + S->GetMessage();
    ADD_FAILURE() << Texte;
    return !R->EstErreur();
  }

  THorlogeFactice Horloge;
  std::string Dossier;
  Integer AncienIndex = 0;
};

// What the test compares after reading: each course's fields, the
// questions on cancellations and substitutions, the labels.
struct TEtatCours {
  std::vector<std::vector<Cardinal>> Cours;
  std::vector<int> AnnulesOuRemplaces;
  std::vector<std::string> Libelles;
  bool operator==(const TEtatCours&) const = default;
};

TEtatCours Etat() {
  TEtatCours E;
  ParcourirCours([&E] {
    const TypeCours& C = *TNetCours::Courant();
    const Cardinal n = XiNumeroCourant(TNetCours::Courant());
    std::vector<Cardinal> L{C.Ident,    C.IdentTMX,   C.NumeroMatiere, C.NumeroClasse, C.NumeroGroupe,
                            C.Place,    C.Duree,      C.Periode,       C.StatutCours,  C.LibelleSalle.Longueur};
    for (const TypeDomaine* D : {&C.DomaineCours, &C.DomaineAppel, &C.DomaineAppelSaisieProf})
      for (Byte o : D->Octets) L.push_back(o);
    E.Cours.push_back(L);
    for (Integer s : {1, 2, 5, 52}) {
      E.AnnulesOuRemplaces.push_back(EstCoursCourantAnnuleOuRemplaceSemaine(n, s));
      std::string T;
      if (const Cardinal R = TRelationCoursEtiquette::RelationDuCoursSemaine(n, static_cast<Cardinal>(s)))
        TRelationCoursEtiquette::LibelleEtiquetteDeRelation(R, T);
      E.Libelles.push_back(T);
    }
    return false;
  });
  return E;
}

TEST_F(AllerRetourCours, EcritureLectureEcritureIdentiques) {
  const std::string Premier = Dossier + "/cours.grd";
  const std::string Second = Dossier + "/cours2.grd";
  TEtatCours Avant;
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Premier, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    auto* Classes = Table<TNetClasse>(*Base);
    auto* Groupes = Table<TNetGroupe>(*Base);
    auto* Cours = Table<TNetCours>(*Base);
    auto* Annulations = Table<TNetAnnulationCours>(*Base);
    auto* Substituts = Table<TNetRelationCoursSubstitut>(*Base);
    auto* Etiquettes = Table<TNetEtiquetteCours>(*Base);
    auto* Relations = Table<TNetRelationCoursEtiquette>(*Base);
    auto* Matieres = Table<cours_essai::TNetMatiereEssai>(*Base);
    ASSERT_TRUE(Matieres && Classes && Groupes && Cours && Annulations && Substituts && Etiquettes && Relations);
    classes_essai::TypeReferenceEssai M;
    M.Libelle.SetValeur("Histoire");
    Cardinal Matiere = 0;
    ASSERT_EQ(Matieres->CreerArticle(&M, Matiere), nullptr);
    std::vector<Cardinal> NumerosClasses, NumerosGroupes;
    for (int i = 0; i < 4; ++i) {
      TypeClasse C;
      TClasseScolaire::Initialiser(C);
      C.Nom.SetValeur("5" + std::string(1, static_cast<char>('A' + i)));
      C.NumeroNiveau = TNiveau::NiveauPredefini(3);
      Cardinal n = 0;
      ASSERT_EQ(Classes->CreerArticle(&C, n), nullptr);
      NumerosClasses.push_back(n);
      TypeGroupe G;
      TGroupe::Initialiser(G);
      G.Nom.SetValeur("Groupe " + std::to_string(i));
      ASSERT_EQ(Groupes->CreerArticle(&G, n), nullptr);
      NumerosGroupes.push_back(n);
    }
    std::mt19937 Alea(21);
    std::vector<Cardinal> NumerosCours;
    for (int i = 0; i < 40; ++i) {
      TypeCours C;
      C.IdentTMX = i % 3 ? 1000 + i : 0;
      C.NumeroMatiere = Matiere;
      (i % 4 == 3 ? C.NumeroGroupe : C.NumeroClasse) =
          i % 4 == 3 ? NumerosGroupes[Alea() % 4] : NumerosClasses[Alea() % 4];
      C.Place = Alea() % 120;
      C.Duree = 1 + Alea() % 4;
      C.Periode = static_cast<TypePeriodeCours>(Alea() % 4);
      C.StatutCours = static_cast<TypeStatutCours>(i % 4);
      C.DomaineCours = TypeDomaine::DepuisEntier((Alea() | (UInt64{Alea()} << 32)) & ~UInt64{1} & ((UInt64{1} << 53) - 1));
      C.DomaineCours.Inclure(i % 2 ? 1 : 52);
      C.DomaineAppel.Inclure(1 + i % 52);
      if (i % 5 == 0) C.DomaineAppelSaisieProf.Inclure(1 + i % 52);
      C.LibelleSalle.SetValeur(i % 2 ? "Salle " + std::to_string(100 + i) : "Labo é");
      Cardinal n = 0;
      ASSERT_EQ(Cours->CreerArticle(&C, n), nullptr) << i;
      NumerosCours.push_back(n);
    }
    for (int i = 0; i < 40; i += 4) {
      TypeAnnulationCours A;
      A.NumeroCours = NumerosCours[static_cast<std::size_t>(i)];
      A.CauseAnnulation = i % 8 ? -1 : -2;
      A.Domaine.Inclure(1);
      A.Domaine.Inclure(5);
      Cardinal n = 0;
      ASSERT_EQ(Annulations->CreerArticle(&A, n), nullptr);
      TypeRelationCoursSubstitut R;
      R.NumeroCoursNormal = NumerosCours[static_cast<std::size_t>(i)];
      R.NumeroCoursSubstitut = NumerosCours[static_cast<std::size_t>(i + 2)];
      R.Domaine.Inclure(2);
      R.Domaine.Inclure(52);
      ASSERT_EQ(Substituts->CreerArticle(&R, n), nullptr);
    }
    TypeEtiquetteCours L;
    L.Libelle.SetValeur("Sortie au musée");
    Cardinal Etiquette = 0;
    ASSERT_EQ(Etiquettes->CreerArticle(&L, Etiquette), nullptr);
    for (int i = 1; i < 40; i += 6) {
      TypeRelationCoursEtiquette R;
      R.NumeroCours = NumerosCours[static_cast<std::size_t>(i)];
      R.NumeroEtiquette = Etiquette;
      R.Semaine = 5;
      Cardinal n = 0;
      ASSERT_EQ(Relations->CreerArticle(&R, n), nullptr);
    }
    Avant = Etat();
    ASSERT_TRUE(Sauve(*Base));
  }
  const std::vector<char> Octets1 = Octets(Premier);
  ASSERT_FALSE(Octets1.empty());
  std::filesystem::copy_file(Premier, Second);
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Second);
    DefinirIndexBaseCourante(0);
    EXPECT_EQ(TNetCours::Nombre(), 40);
    EXPECT_EQ(Etat(), Avant);
    // Written again for certain: the file is emptied first.
    std::filesystem::resize_file(Second, 0);
    ASSERT_TRUE(Sauve(*Base));
  }
  const std::vector<char> Octets2 = Octets(Second);
  ASSERT_EQ(Octets1.size(), Octets2.size());
  const auto Ecart = std::mismatch(Octets1.begin(), Octets1.end(), Octets2.begin());
  EXPECT_EQ(Ecart.first, Octets1.end()) << "premier octet différent à " << (Ecart.first - Octets1.begin()) << " sur "
                                        << Octets1.size();
}

}  // namespace aller_retour_cours
}  // namespace
}  // namespace grd
