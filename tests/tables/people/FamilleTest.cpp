// Resource families, sub-families and the relations that place a resource
// in them: every stored layout from the independent generator's bytes, the
// conversion of bases older than 9.0.0, the element read through the table
// of the family's kind, the unit routines, the checkers and the designators.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FixturesPersonnel.h"
#include "framework/Tableaux.h"
#include "tables/people/Famille.h"
#include "tables/people/Professeur.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {
namespace famille_essai {

using fixtures_personnel::Enregistrement;
using fixtures_personnel::V;

// The three tables of a base of that version; the tables of the kinds are
// stand-ins (their references keep their stored Idents).
class Familles : public ::testing::Test {
 protected:
  void Ouvrir(const TypeVersion& Version) {
    Base.Version = Version;
    DefinirIndexBaseCourante(0);
    Fam = OuvrirTable<TNetFamille>();
    Sous = OuvrirTable<TNetSousFamille>();
    Rel = OuvrirTable<TNetRelationFamille>();
  }
  template <class TTable>
  TTable* OuvrirTable() {
    auto* T = TTable::Ouvrir(&Base, Base.Version, "base.grd");
    T->CreerXi();
    Tables.emplace_back(T);
    Base.Tables.push_back(T);
    return T;
  }
  ~Familles() override {
    for (auto& T : Tables) T->LibererXi();
  }
  // Reads each record through LireArticle (as a base's body is read); the
  // messages of each answer.
  static std::vector<std::string> Lire(TNetXi& T, const std::vector<std::string>& Noms) {
    std::vector<std::string> Messages;
    auto* Flux = grd::Creer<TMemoryStream>();
    const bool Canari = T.GetFormatArticle().Canari;
    for (const std::string& N : Noms) {
      if (Canari) {
        const Cardinal C = CanariArticle;
        Flux->Write(&C, 4);
      }
      const auto& S = Enregistrement(N);
      Flux->Write(S.data(), static_cast<Int64>(S.size()));
    }
    Flux->SetPosition(0);
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      for (std::size_t i = 0; i < Noms.size(); ++i) {
        IPtr<IResultat> R = T.LireArticle(*F);
        std::string Texte;
        if (R) {
          Texte = R->GetMessage();
          for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
        }
        Messages.push_back(Texte);
      }
    }
    Flux->Free();
    return Messages;
  }
  template <class TTable>
  static std::vector<Byte> Ecrire(TTable& T, Cardinal Numero) {
    typename TTable::Type A;
    EXPECT_TRUE(XiLireArticle(T.Handle(), Numero, &A));
    std::vector<Byte> S(static_cast<std::size_t>(T.TailleArticleStocke()), 0);
    EXPECT_FALSE(T.ConvertirArticleAEcrire(&A, S.data(), Numero, 1));
    return S;
  }
  Cardinal Famille(const char* Nom, Byte Genre) {
    TypeFamille F;
    F.Nom.SetValeur(Nom);
    F.Genre = Genre;
    Cardinal n = 0;
    Fam->CreerArticle(&F, n);
    return n;
  }
  Cardinal SousFamille(Cardinal LaFamille, const char* Nom) {
    TypeSousFamille S;
    S.Famille = LaFamille;
    S.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Sous->CreerArticle(&S, n);
    return n;
  }
  Cardinal Relation(Cardinal LaSous, Cardinal Element) {
    TypeRelationFamille R;
    R.SousFamille = LaSous;
    R.Famille = FamilleDeLaSousFamille(LaSous);
    R.Element = Element;
    Cardinal n = 0;
    Rel->CreerArticle(&R, n);
    return n;
  }

  essai_trans::TBaseEssaiTrans Base;
  fixtures_personnel::TAccesAvecProvisoires Acces{Base, {"PROFESSEUR", "Classe", "ELEVE", "MATIERE", "GROUPE"}};
  std::vector<Possede<TNetXi>> Tables;
  TNetFamille* Fam = nullptr;
  TNetSousFamille* Sous = nullptr;
  TNetRelationFamille* Rel = nullptr;
};

// The current layouts read and written back byte for byte; the relation's
// element, of a family of classes, keeps its Ident while the class table is
// not built.
TEST_F(Familles, DispositionsCourantes) {
  Ouvrir(V(11, 0, 1, 5));
  EXPECT_EQ(Fam->TailleArticleStocke(), TailleFamilleStockee);
  EXPECT_EQ(Sous->TailleArticleStocke(), TailleSousFamilleStockee);
  EXPECT_EQ(Rel->TailleArticleStocke(), TailleRelationFamilleStockee);
  EXPECT_EQ(Lire(*Fam, {"FAM_11"}), std::vector<std::string>{""});
  EXPECT_EQ(Lire(*Sous, {"SFM_11"}), std::vector<std::string>{""});
  EXPECT_EQ(Lire(*Rel, {"RFM_11"}), std::vector<std::string>{""});
  TypeFamille F;
  ASSERT_TRUE(TNetFamille::Lire(1, F));
  EXPECT_EQ(F.Ident, 3u);
  EXPECT_EQ(F.Nom.GetValeur(), "Sciences");
  EXPECT_EQ(F.Genre, FAM_Classe);
  EXPECT_EQ(NomSousFamille(1), "Physique-chimie");
  EXPECT_EQ(FamilleDeLaSousFamille(1), 1u);
  TypeRelationFamille R;
  ASSERT_TRUE(TNetRelationFamille::Lire(1, R));
  EXPECT_EQ(R.Element, 44u);
  EXPECT_EQ(R.Famille, 1u);
  EXPECT_EQ(R.SousFamille, 1u);
  EXPECT_EQ(Ecrire(*Fam, 1), Enregistrement("FAM_11"));
  EXPECT_EQ(Ecrire(*Sous, 1), Enregistrement("SFM_11"));
  EXPECT_EQ(Ecrire(*Rel, 1), Enregistrement("RFM_11"));
  // The table version of the sub-families and relations.
  EXPECT_EQ(TNetSousFamille::Declaration().VersionTable[0], 9u);
  EXPECT_EQ(TNetRelationFamille::Declaration().VersionTable[0], 9u);
}

// Bases of 9.x and 10.x: the ANSI names and the kind read, then written in
// the current layout.
TEST_F(Familles, LecteursDesBases9Et10) {
  Ouvrir(V(10, 0, 2, 0));
  EXPECT_EQ(Fam->ClassType(), TNetFamilleAvant11_0_0::ClasseStatique());
  EXPECT_EQ(Sous->ClassType(), TNetSousFamilleAvant11_0_0::ClasseStatique());
  EXPECT_EQ(Rel->ClassType(), TNetRelationFamilleAvant11_0_0::ClasseStatique());
  EXPECT_EQ(Fam->TailleArticleStocke(), TailleFamilleAvant11_0_0);
  EXPECT_EQ(Sous->TailleArticleStocke(), TailleSousFamilleAvant11_0_0);
  EXPECT_EQ(Lire(*Fam, {"FAM_avant11"}), std::vector<std::string>{""});
  EXPECT_EQ(Lire(*Sous, {"SFM_avant11"}), std::vector<std::string>{""});
  TypeFamille F;
  ASSERT_TRUE(TNetFamille::Lire(1, F));
  EXPECT_EQ(F.Ident, 4u);
  EXPECT_EQ(F.Nom.GetValeur(), "Équipe 3e");
  EXPECT_EQ(F.Genre, FAM_Professeur);
  EXPECT_EQ(NomSousFamille(1), "Maths");
  EXPECT_EQ(FamilleDeLaSousFamille(1), 1u);
  EXPECT_EQ(TNetFamille::ClasseLectureDe(V(9, 0, 0)), TNetFamilleAvant11_0_0::ClasseStatique());
  EXPECT_EQ(TNetFamille::ClasseLectureDe(V(8, 9, 9)), TNetFamilleAvant9_0::ClasseStatique());

  // Written back in the current layout by the table's own class.
  essai_trans::TBaseEssaiTrans Nouvelle;
  Nouvelle.Index = 1;
  Nouvelle.Version = V(11, 0, 1, 5);
  Possede<TNetFamille> Courante(TNetFamille::Ouvrir(&Nouvelle, Nouvelle.Version));
  Courante->CreerXi();
  std::vector<Byte> S(TailleFamilleStockee, 0);
  EXPECT_FALSE(Courante->ConvertirArticleAEcrire(&F, S.data(), 0, 1));
  TypeFamille Relu;
  EXPECT_FALSE(Courante->ConvertirArticleLu(S.data(), &Relu, GM_Creation));
  EXPECT_EQ(Relu.Ident, 4u);
  EXPECT_EQ(Relu.Nom.GetValeur(), "Équipe 3e");
  EXPECT_EQ(Relu.Genre, FAM_Professeur);
  Courante->LibererXi();
}

// A base older than 9.0.0: one family "FamilleGradalis8" of teachers, each
// old family one of its sub-families; two old names equal once cut to 16
// characters are told apart by a suffix and reported, never dropped.
TEST_F(Familles, BaseAvant9DevientUneFamilleDeProfesseurs) {
  Ouvrir(V(8, 5, 0, 0));
  ASSERT_EQ(Fam->ClassType(), TNetFamilleAvant9_0::ClasseStatique());
  EXPECT_EQ(Fam->TailleArticleStocke(), TailleFamilleAvant9_0);
  const auto Messages = Lire(*Fam, {"FAM_avant9_a", "FAM_avant9_b", "FAM_avant9_c"});
  EXPECT_EQ(Messages[0], "");
  EXPECT_NE(Messages[1].find("renommé « Professeurs  (2) »"), std::string::npos) << Messages[1];
  // The family's doubles are still refused as such.
  EXPECT_NE(Messages[1].find("Erreur de création"), std::string::npos) << Messages[1];
  EXPECT_NE(Messages[2].find("Erreur de création"), std::string::npos) << Messages[2];
  ASSERT_EQ(TNetFamille::Nombre(), 1);
  TypeFamille F;
  ASSERT_TRUE(TNetFamille::Lire(1, F));
  EXPECT_EQ(F.Ident, 1u);
  EXPECT_EQ(F.Nom.GetValeur(), NomFamilleAvant9_0);
  EXPECT_EQ(F.Genre, FAM_Professeur);
  std::vector<std::string> Noms;
  for (Cardinal n : NumerosSousFamillesDeLaFamille(1)) Noms.push_back(NomSousFamille(n));
  EXPECT_EQ(Noms, (std::vector<std::string>{"Langues", "Professeurs  (2)", "Professeurs prin"}));
}

// The element follows the kind of its family: a class of a family of
// subjects is written and read as 0.
TEST_F(Familles, ElementSelonLeGenreDeLaFamille) {
  Ouvrir(V(11, 0, 1, 5));
  const Cardinal Matieres = Famille("Options", FAM_Matiere);
  const Cardinal Classes = Famille("Options", FAM_Classe);
  ASSERT_NE(Matieres, 0u);
  ASSERT_NE(Classes, 0u);
  const Cardinal r1 = Relation(SousFamille(Matieres, "Latin"), 7);
  const Cardinal r2 = Relation(SousFamille(Classes, "Latin"), 7);
  const std::vector<Byte> S1 = Ecrire(*Rel, r1);
  const std::vector<Byte> S2 = Ecrire(*Rel, r2);
  EXPECT_EQ(S1[4] | S1[5] << 8, 0);
  EXPECT_EQ(S2[4] | S2[5] << 8, 7);
  TypeRelationFamille R;
  EXPECT_FALSE(Rel->ConvertirArticleLu(S2.data(), &R, GM_Creation));
  EXPECT_EQ(R.Element, 7u);
  std::vector<Byte> Bruit = S1;
  Bruit[4] = 9;
  EXPECT_FALSE(Rel->ConvertirArticleLu(Bruit.data(), &R, GM_Creation));
  EXPECT_EQ(R.Element, 0u);
  // An element is in at most one sub-family of a family.
  EXPECT_EQ(Relation(SousFamille(Classes, "Grec"), 7), 0u);
  EXPECT_EQ(NumerosRelationsFamilleDeLElement(FAM_Classe, 7), std::vector<Cardinal>{r2});
  EXPECT_EQ(NumerosRelationsFamilleDeLElement(FAM_Matiere, 7), std::vector<Cardinal>{r1});
}

// Names unique per kind (case ignored), ranks, counts and walks.
TEST_F(Familles, RoutinesDesFamillesEtSousFamilles) {
  Ouvrir(V(11, 0, 1, 5));
  const Cardinal b = Famille("Bêta", FAM_Professeur);
  const Cardinal a = Famille("Alpha", FAM_Professeur);
  EXPECT_NE(Famille("Alpha", FAM_Eleve), 0u);
  EXPECT_EQ(Famille("ALPHA", FAM_Professeur), 0u);
  EXPECT_EQ(RangFamille(a), 1);
  EXPECT_EQ(RangFamille(b), 2);
  EXPECT_EQ(RangFamille(0), 0);
  EXPECT_EQ(NombreFamillesDuGenre(FAM_Professeur), 2);
  EXPECT_EQ(NombreFamillesDuGenre(FAM_Groupe), 0);
  ASSERT_TRUE(AllerAFamilleDuGenre(2, FAM_Professeur));
  EXPECT_EQ(NomFamilleCourante(), "Bêta");
  EXPECT_FALSE(AllerAFamilleDuGenre(3, FAM_Professeur));
  EXPECT_FALSE(AllerAFamilleDuGenre(1, FAM_Aucun));
  EXPECT_TRUE(ChercherFamilleParGenreEtNom(FAM_Professeur, "alpha"));
  EXPECT_TRUE(TFamille::EstDuGenre(a, FAM_Professeur));
  EXPECT_FALSE(TFamille::EstDuGenre(a, FAM_Eleve));

  const Cardinal s1 = SousFamille(b, "Maths");
  const Cardinal s2 = SousFamille(b, "Lettres");
  SousFamille(a, "Maths");
  EXPECT_EQ(SousFamille(b, "MATHS"), 0u);
  EXPECT_EQ(NumerosSousFamillesDeLaFamille(b), (std::vector<Cardinal>{s2, s1}));
  EXPECT_EQ(NombreSousFamillesDeLaFamille(0), 0);
  EXPECT_EQ(NombreMaxSousFamillesDuGenre(FAM_Professeur), 2);
  EXPECT_EQ(NombreMaxSousFamillesDuGenre(FAM_Classe), 0);
  EXPECT_TRUE(AllerASousFamilleDeLaFamille(2, b));
  EXPECT_EQ(NomSousFamilleCourante(), "Maths");
  EXPECT_FALSE(AllerASousFamilleDeLaFamille(3, b));
  EXPECT_EQ(GenreSousFamille(s1), FAM_Professeur);
  ASSERT_TRUE(ChercherSousFamilleParFamilleEtNom(b, "lettres"));
  EXPECT_EQ(DescriptionSousFamilleCourante(),
            "Ident = " + std::to_string(TNetSousFamille::Courant()->Ident) + ";Nom = Lettres;Famille = Bêta;");

  EXPECT_FALSE(FamilleUtilisee(b));
  const Cardinal r = Relation(s1, 5);
  Relation(s2, 6);
  EXPECT_TRUE(FamilleUtilisee(b));
  EXPECT_FALSE(FamilleUtilisee(a));
  EXPECT_TRUE(SousFamilleUtilisee(s1));
  EXPECT_TRUE(ChercherRelationFamille(b, 5));
  EXPECT_EQ(NomSousFamilleRelationCourante(), "Maths");
  std::vector<Cardinal> Vus;
  ParcourirRelationsDeLaSousFamille(s1, [&] { return Vus.push_back(XiNumeroCourant(TNetRelationFamille::Courant())), false; });
  EXPECT_EQ(Vus, std::vector<Cardinal>{r});
}

// A sub-family whose family is lost is reported with its description and
// deleted; a relation whose family or sub-family is lost is deleted.
TEST_F(Familles, VerificateursSuppriment) {
  Ouvrir(V(11, 0, 1, 5));
  const Cardinal f = Famille("Equipe", FAM_Groupe);
  const Cardinal g = Famille("Autre", FAM_Groupe);
  const Cardinal s = SousFamille(f, "Sport");
  const Cardinal t = SousFamille(g, "Danse");
  Relation(s, 3);
  const Cardinal r2 = Relation(t, 4);
  ASSERT_TRUE(XiSupprimerArticle(TNetFamille::Courant(), f));
  auto Verifier = [](TNetXi* T) {
    TErreur* E = T->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
    return E ? E->GetMessage() : std::string();
  };
  const std::string Rapport = Verifier(Sous);
  EXPECT_NE(Rapport.find("Vérification SousFamille : Perte référence famille Ident = "), std::string::npos)
      << Rapport;
  EXPECT_NE(Rapport.find("Nom = Sport;Famille = ;"), std::string::npos) << Rapport;
  EXPECT_FALSE(TNetSousFamille::Existe(s));
  EXPECT_TRUE(TNetSousFamille::Existe(t));
  const std::string Relations = Verifier(Rel);
  EXPECT_NE(Relations.find("NumeroFamille incorrect"), std::string::npos) << Relations;
  EXPECT_EQ(TNetRelationFamille::Nombre(), 1);
  EXPECT_TRUE(TNetRelationFamille::Existe(r2));
}

// The designators travel as Idents and come back as the Numeros of this
// base; an unknown Ident reads back as 0 and is still added.
TEST_F(Familles, DesignateursSerialises) {
  Ouvrir(V(11, 0, 1, 5));
  // The test base is the base of the current index.
  struct TFournisseur {
    TFournisseurBases Ancien = FournisseurBases();
    ~TFournisseur() { DefinirFournisseurBases(Ancien); }
  } Garde;
  DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  auto* Profs = OuvrirTable<TNetProfesseur>();
  auto Prof = [&](const char* Nom) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  };
  const Cardinal p1 = Prof("A");
  Prof("B");
  ASSERT_TRUE(XiSupprimerArticle(TNetProfesseur::Courant(), p1));
  const Cardinal p3 = Prof("C");  // Numero 1 again, Ident 3
  ASSERT_EQ(p3, p1);
  auto Aller = [](TObjetSerialisable& Source, TObjetSerialisable& Cible, const std::function<void()>& Entre) {
    auto* Flux = grd::Creer<TMemoryStream>();
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      Source.Serialiser(*F, 0);
    }
    std::vector<Byte> Octets(Flux->Octets().begin(), Flux->Octets().end());
    Entre();
    Flux->SetPosition(0);
    {
      IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, false));
      Cible.Deserialiser(*F, 0);
    }
    Flux->Free();
    return Octets;
  };
  auto Contient = [](const std::vector<Byte>& Octets, std::vector<Byte> Motif) {
    return std::search(Octets.begin(), Octets.end(), Motif.begin(), Motif.end()) != Octets.end();
  };
  Possede<TNumeroEtGenreFamille> D(grd::Creer<TNumeroEtGenreFamille>(false, nullptr, false));
  Possede<TNumeroEtGenreFamille> R(grd::Creer<TNumeroEtGenreFamille>(false, nullptr, false));
  D->Numero = p3;
  D->Genre = FAM_Professeur;
  const auto Octets = Aller(*D, *R, [] {});
  EXPECT_TRUE(Contient(Octets, {3, 0, 0, 0, FAM_Professeur, 0, 0, 0}));
  EXPECT_EQ(R->Numero, p3);
  EXPECT_EQ(R->Genre, FAM_Professeur);
  // The teacher gone, its Ident reads back as 0.
  Aller(*D, *R, [&] { XiSupprimerArticle(TNetProfesseur::Courant(), p3); });
  EXPECT_EQ(R->Numero, 0u);

  const Cardinal p4 = Prof("D");
  Possede<TTableauNumerosEtGenreFamille> T(grd::Creer<TTableauNumerosEtGenreFamille>(false, nullptr, false));
  Possede<TTableauNumerosEtGenreFamille> U(grd::Creer<TTableauNumerosEtGenreFamille>(false, nullptr, false));
  T->Genre = FAM_Professeur;
  T->Numeros = grd::Creer<TArrayOfNumero>(true, false);
  T->Numeros->Ajouter(p4);
  T->Numeros->Ajouter(2);
  T->Numeros->Ajouter(p4);
  Aller(*T, *U, [] { XiSupprimerArticle(TNetProfesseur::Courant(), 2); });
  ASSERT_NE(U->Numeros, nullptr);
  EXPECT_EQ(U->Genre, FAM_Professeur);
  EXPECT_TRUE(U->Numeros->GetDoublonsAutorises());
  EXPECT_FALSE(U->Numeros->GetToujoursTrie());
  ASSERT_EQ(U->Numeros->GetNombreElements(), 3);
  EXPECT_EQ(U->Numeros->GetElement(0), p4);
  EXPECT_EQ(U->Numeros->GetElement(1), 0u);
  EXPECT_EQ(U->Numeros->GetElement(2), p4);
}

// The teachers of a sub-family, each once in Numero order, the historical
// ones left out; the teacher cursor comes back.
TEST_F(Familles, ProfesseursDUneSousFamille) {
  Ouvrir(V(11, 0, 1, 5));
  auto* Profs = OuvrirTable<TNetProfesseur>();
  auto Prof = [&](const char* Nom, Byte Historique) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Historique = Historique;
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  };
  const Cardinal a = Prof("A", 0), b = Prof("B", 0), c = Prof("C", 1);
  const Cardinal f = Famille("Equipe", FAM_Professeur), g = Famille("Autre", FAM_Professeur);
  const Cardinal s = SousFamille(f, "Maths");
  Relation(s, b);
  Relation(s, c);
  Relation(s, a);
  Relation(SousFamille(g, "Maths"), b);
  XiAllerANumero(TNetProfesseur::Courant(), c);
  std::vector<Cardinal> Vus;
  EXPECT_FALSE(ParcourirProfesseursSousFamille(s, [&] { return Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant())), false; }));
  EXPECT_EQ(Vus, (std::vector<Cardinal>{a, b}));
  EXPECT_EQ(XiNumeroCourant(TNetProfesseur::Courant()), c);
  Vus.clear();
  EXPECT_TRUE(ParcourirProfesseursSousFamille(s, [&] { return Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant())), true; }));
  EXPECT_EQ(Vus, std::vector<Cardinal>{a});
}

// The walks of the current family, sub-family and element: the relations
// of the current teacher in the families of teachers, his elements
// gathered once each, the current sub-family's teachers.
TEST_F(Familles, VariantesCourantes) {
  Ouvrir(V(11, 0, 1, 5));
  const TFournisseurBases Avant = FournisseurBases();
  DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  auto* Profs = OuvrirTable<TNetProfesseur>();
  auto Prof = [&](const char* Nom) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    Cardinal n = 0;
    Profs->CreerArticle(&P, n);
    return n;
  };
  const Cardinal a = Prof("A"), b = Prof("B");
  const Cardinal f = Famille("Equipe", FAM_Professeur), g = Famille("Autre", FAM_Professeur);
  const Cardinal Maths = SousFamille(f, "Maths"), Lettres = SousFamille(f, "Lettres"), Autre = SousFamille(g, "X");
  const Cardinal r1 = Relation(Maths, b), r2 = Relation(Lettres, a), r3 = Relation(Autre, b);
  auto Courante = [] { return XiNumeroCourant(TNetRelationFamille::Courant()); };
  std::vector<Cardinal> Vus;
  auto Noter = [&] { return Vus.push_back(Courante()), false; };

  XiAllerANumero(TNetProfesseur::Courant(), b);
  EXPECT_FALSE(ParcourirRelationsElementCourant(FAM_Professeur, Noter));
  std::sort(Vus.begin(), Vus.end());
  EXPECT_EQ(Vus, (std::vector<Cardinal>{r1, r3}));
  Vus.clear();
  EXPECT_FALSE(ParcourirRelationsElementCourant(FAM_Groupe, Noter));
  EXPECT_TRUE(Vus.empty());

  XiAllerANumero(TNetFamille::Courant(), f);
  EXPECT_EQ(NombreSousFamillesFamilleCourante(), 2);
  std::vector<Cardinal> Elements;
  ParcourirRelationsFamilleCourante([&] { return AjouterElementRelationCourante(&Elements); });
  EXPECT_EQ(Elements, (std::vector<Cardinal>{a, b}));
  EXPECT_FALSE(AjouterElementRelationCourante(nullptr));
  std::vector<Cardinal> Sous;
  ParcourirSousFamillesFamilleCourante([&] { return Sous.push_back(XiNumeroCourant(TNetSousFamille::Courant())), false; });
  EXPECT_EQ(Sous, (std::vector<Cardinal>{Lettres, Maths}));

  XiAllerANumero(TNetSousFamille::Courant(), Lettres);
  EXPECT_EQ(NomFamilleSousFamilleCourante(), "Equipe");
  EXPECT_TRUE(SousFamilleCouranteUtilisee());
  ParcourirRelationsSousFamilleCourante(Noter);
  EXPECT_EQ(Vus, std::vector<Cardinal>{r2});
  std::vector<Cardinal> Profs2;
  ParcourirProfesseursSousFamilleCourante([&] { return Profs2.push_back(XiNumeroCourant(TNetProfesseur::Courant())), false; });
  EXPECT_EQ(Profs2, std::vector<Cardinal>{a});
  DefinirFournisseurBases(Avant);
}

}  // namespace famille_essai
}  // namespace
}  // namespace grd
