// The referential checks of the services and their compound changes, on a
// small school placed in its tables: classes 4A (main teacher Martin) and
// 4B, a group G of students of both, English and Maths; the level-meta-
// subject relations, the general coefficients and the assignments through
// test doubles of their hooks; the business service's changes through the
// in-process gateway, behind a seam that refuses chosen articles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/UtilisateurConnecte.h"
#include "engine/PasserelleArticles.h"
#include "engine/RegistreTablesBase.h"
#include "engine/VerificationArticles.h"
#include "tables/assessment/ChangementsServices.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/VerificationsServices.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/Eleve.h"
#include "tables/people/Professeur.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/PortsDialogue.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace changements_essai {

using V = std::vector<Cardinal>;

// Answers every question with its default and counts the messages.
// Answers each question with the next scripted answer (the default when
// none is left) and records every message.
class TDialogueCompte : public IDialogueMessage {
 public:
  Integer DialogueMessage(TGenreDialogue Genre, const std::string& Texte, const std::string&, TBoutonsDialogue,
                          Integer BoutonParDefaut, bool) override {
    Messages.emplace_back(Genre, Texte);
    if (Reponses.empty()) return BoutonParDefaut;
    const Integer R = Reponses.front();
    Reponses.erase(Reponses.begin());
    return R;
  }
  std::vector<std::pair<TGenreDialogue, std::string>> Messages;
  std::vector<Integer> Reponses;
};

class ServicesEcole : public ::testing::Test {
 public:
  void SetUp() override {
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    Selection = SelectionPeriode();
    TTempsGRD::TEmplacement Annee;
    Annee.PremiereDate = J;
    Annee.DerniereDate = J + 310;
    TTempsGRD::MettreAJour(0, Annee);
    const TypeVersion Version = essai_trans::VersionEssai(11, 0, 1);
    Base.Index = 0;
    Base.Version = Version;
    FournisseurAvant = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Services.reset(TNetService::Ouvrir(&Base, Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Version, "base.grd"));
    SousMatieres.reset(TNetSousMatiere::Ouvrir(&Base, Version, "base.grd"));
    Professeurs.reset(TNetProfesseur::Ouvrir(&Base, Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Version, "base.grd"));
    Eleves.reset(TNetEleve::Ouvrir(&Base, Version, "base.grd"));
    ClassesEleves.reset(TNetRelationClasseEleve::Ouvrir(&Base, Version, "base.grd"));
    GroupesEleves.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
    Base.Tables = {Services.get(), Matieres.get(), SousMatieres.get(),   Professeurs.get(),
                   Classes.get(),  Groupes.get(),  Eleves.get(),         ClassesEleves.get(),
                   GroupesEleves.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();

    Anglais = Matiere(1, "Anglais", 1);
    Maths = Matiere(2, "Maths", 2);
    Martin = Professeur(1, "MARTIN", "Anne");
    Durand = Professeur(2, "DURAND", "Paul");
    Leroy = Professeur(3, "LEROY", "Eva");
    Petit = Professeur(4, "PETIT", "Lou");
    C4A = Classe(1, "4A", 4, Martin);
    C4B = Classe(2, "4B", 4, 0);
    G = Groupe(1, "G");
    const Cardinal Ana = Eleve(1, "ANA"), Bob = Eleve(2, "BOB");
    DansClasse(Ana, C4A);
    DansClasse(Bob, C4B);
    DansGroupe(Ana, G);
    DansGroupe(Bob, G);
    DefinirDialogueMessage(&Dialogue);
  }
  void TearDown() override {
    DefinirDialogueMessage(nullptr);
    DefinirOperationsServices({});
    DefinirPortsChangementsServices({});
    DefinirPortsHierarchieServices({});
    DefinirPortsUtilisateurConnecte({});
    DefinirAjouterInfoCreationService({});
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
    SelectionPeriode() = Selection;
    ViderServicesModifies();
    TTempsGRD::MettreAJour(0, TTempsGRD::TEmplacement{});
    DefinirFournisseurBases(FournisseurAvant);
    DefinirIndexBaseCourante(AncienIndex);
  }

  Cardinal Matiere(Cardinal Ident, const char* Libelle, Cardinal MetaMatiere) {
    TypeMatiere M;
    M.Ident = Ident;
    M.NumeroMetaMatiere = MetaMatiere;
    M.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(Matieres->Handle(), &M);
  }
  Cardinal Professeur(Cardinal Ident, const char* Nom, const char* Prenom) {
    TypeProfesseur P;
    P.Ident = Ident;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur(Prenom);
    return XiAjouterArticle(Professeurs->Handle(), &P);
  }
  Cardinal Classe(Cardinal Ident, const char* Nom, Cardinal Niveau, Cardinal ProfPrincipal) {
    TypeClasse C;
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    C.GenreNotation = Trimestrielle;
    C.NumeroNiveau = Niveau;
    C.NumeroProfPrincipal = ProfPrincipal;
    return XiAjouterArticle(Classes->Handle(), &C);
  }
  Cardinal Groupe(Cardinal Ident, const char* Nom) {
    TypeGroupe Gr;
    Gr.Ident = Ident;
    Gr.Nom.SetValeur(Nom);
    return XiAjouterArticle(Groupes->Handle(), &Gr);
  }
  Cardinal Eleve(Cardinal Ident, const char* Nom) {
    TypeEleve E;
    E.Ident = Ident;
    E.Nom.SetValeur(Nom);
    return XiAjouterArticle(Eleves->Handle(), &E);
  }
  void DansClasse(Cardinal Eleve, Cardinal Classe) {
    TypeRelationClasseEleve R;
    R.Ident = ++IdentRelation;
    R.NumeroEleve = Eleve;
    R.NumeroClasse = Classe;
    R.DateDebut = J;
    R.DateFin = J + 300;
    XiAjouterArticle(ClassesEleves->Handle(), &R);
  }
  void DansGroupe(Cardinal Eleve, Cardinal Groupe) {
    TypeRelationGroupeEleve R;
    R.Ident = ++IdentRelation;
    R.NumeroEleve = Eleve;
    R.NumeroGroupe = Groupe;
    R.DateDebut = J;
    R.DateFin = J + 300;
    XiAjouterArticle(GroupesEleves->Handle(), &R);
  }
  // A service (EstService 1) or sub-service placed with its Ident and its
  // parent's Ident.
  Cardinal Service(Cardinal Ident, Cardinal Pere, bool EstService, Cardinal Matiere, Cardinal Classe, Cardinal Groupe,
                   Cardinal Professeur, std::function<void(TypeService&)> Changer = {}) {
    TypeService S;
    InitialiserArticleService(S);
    S.Ident = Ident;
    S.IdentServicePere = Pere;
    S.EstService = EstService ? 1 : 0;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = Groupe;
    S.NumeroProfesseur = Professeur;
    if (Changer) Changer(S);
    return XiAjouterArticle(Services->Handle(), &S);
  }
  TypeService Lu(Cardinal Numero) {
    TypeService S;
    EXPECT_TRUE(TService::Lire(Numero, S)) << Numero;
    return S;
  }
  std::string Verifier(TypeOptionsVerification Options) {
    TErreur* Er = Services->Verifier(grd::Creer<TOptionsVerification>(OV_Globale, Options));
    return Er ? Er->GetMessage() : std::string("(aucune)");
  }
  void Courant(Cardinal Numero) { ASSERT_TRUE(XiAllerANumero(TNetService::Courant(), Numero)); }
  // The sub-services of a service: (sub-subject, teacher) of each.
  std::set<std::pair<Cardinal, Cardinal>> SousServices(Cardinal Numero) {
    std::set<std::pair<Cardinal, Cardinal>> R;
    for (Cardinal n : ListeSousServices(Numero)) R.emplace(Lu(n).NumeroMatiere, Lu(n).NumeroProfesseur);
    return R;
  }
  // Every change of an article in Refuses is refused.
  void RefuserModifications(std::set<Cardinal> Refuses) {
    TOperationsServices O;
    O.Modifier = [Refuses](Cardinal Numero, const TypeService& S) {
      if (Refuses.count(Numero)) return false;
      auto* T = dynamic_cast<TNetService*>(TableNetXiDeNom(BaseDIndex(IndexBaseCourante()), NomTableService));
      return T && PasserelleArticles().Modifier(*T, Numero, &S);
    };
    DefinirOperationsServices(std::move(O));
  }

  const double J = EncoderDate(2023, 9, 1);
  essai_trans::TBaseEssaiTrans Base;
  essai_trans::TAccesTablesEssai Acces{Base};
  Possede<TNetService> Services;
  Possede<TNetMatiere> Matieres;
  Possede<TNetSousMatiere> SousMatieres;
  Possede<TNetProfesseur> Professeurs;
  Possede<TNetClasse> Classes;
  Possede<TNetGroupe> Groupes;
  Possede<TNetEleve> Eleves;
  Possede<TNetRelationClasseEleve> ClassesEleves;
  Possede<TNetRelationGroupeEleve> GroupesEleves;
  TDialogueCompte Dialogue;
  Cardinal Anglais = 0, Maths = 0, Martin = 0, Durand = 0, Leroy = 0, Petit = 0, C4A = 0, C4B = 0, G = 0;
  Integer AncienIndex = 0;
  TFournisseurBases FournisseurAvant;
  TSelectionPeriode Selection;
  Cardinal IdentRelation = 0;
};

// ---- Referential checks

// Each case places one faulty shape beside a sound whole-class service; a
// reporting run names the fault (and not the sound service), a correcting
// run mends it as Apres says.
TEST_F(ServicesEcole, VerificationsParCas) {
  struct Cas {
    const char* Nom;
    // Places the fault; answers the article the report is about.
    std::function<Cardinal(ServicesEcole&)> Placer;
    std::string Debut;  // the report's first words, then the article's label
    std::string Fin;    // the report's end after the label (may be empty)
    std::string Absent;  // a text the reporting run must not hold
    bool SansRelation;   // level 4 and English's meta-subject are not related
    std::function<void(ServicesEcole&, Cardinal)> Apres;
  };
  std::map<std::pair<Cardinal, Cardinal>, int> Relations;  // level, meta-subject -> created
  const std::vector<Cas> Table = {
      {"partie dont le père est un sous-service",
       [](ServicesEcole& E) {
         E.Service(20, 20, true, E.Anglais, 0, E.G, E.Durand);
         E.Service(21, 20, true, E.Anglais, E.C4B, E.G, E.Durand);
         E.Service(23, 10, false, 0, E.C4A, 0, E.Martin);
         return E.Service(22, 23, true, E.Anglais, E.C4A, E.G, E.Durand);
       },
       "Vérification : Erreur de référencement service père du service partie ", "", "Perte référence", false,
       [](ServicesEcole&, Cardinal n) { EXPECT_FALSE(TService::ArticleExiste(n)); }},
      {"service de classe entière de père 0",
       [](ServicesEcole& E) { return E.Service(30, 0, true, E.Maths, E.C4B, 0, E.Leroy); },
       "Vérification : Erreur d'autoréférencemen service père pour un service classe / groupe entier(e) ", "",
       "Perte référence service père", false,
       [](ServicesEcole&, Cardinal n) { EXPECT_FALSE(TService::ArticleExiste(n)); }},
      {"partie 4B manquante d'un service de groupe",
       [](ServicesEcole& E) {
         E.Service(21, 20, true, E.Anglais, E.C4A, E.G, E.Durand);
         return E.Service(20, 20, true, E.Anglais, 0, E.G, E.Durand);
       },
       "Service partie manquant pour le service ", "", "", false,
       [](ServicesEcole& E, Cardinal n) {
         EXPECT_TRUE(TService::Existe(true, E.Anglais, E.C4B, E.G, E.Durand));
         TypeService P;
         P.EstService = 1;
         P.NumeroMatiere = E.Anglais;
         P.NumeroClasse = E.C4B;
         P.NumeroGroupe = E.G;
         P.NumeroProfesseur = E.Durand;
         EXPECT_EQ(TService::NumeroServicePere(TService::Chercher(P)), n);
       }},
      {"coenseignement avec le seul sous-service d'un autre professeur",
       [](ServicesEcole& E) {
         E.Service(41, 40, false, 0, E.C4B, 0, E.Leroy);
         return E.Service(40, 40, true, E.Anglais, E.C4B, 0, E.Durand,
                          [](TypeService& S) { S.EstEnCoEnseignement = 1; });
       },
       "Vérification : service en coenseignement incohérent ", " > Service Mono-enseignant", "Sous-service manquant",
       false,
       [](ServicesEcole& E, Cardinal n) {
         const TypeService S = E.Lu(n);
         EXPECT_EQ(S.EstEnCoEnseignement, 0);
         EXPECT_EQ(S.NumeroProfesseur, E.Leroy);
         const auto Sous = E.SousServices(n);
         EXPECT_EQ(Sous.size(), 2u);
         EXPECT_TRUE(std::any_of(Sous.begin(), Sous.end(), [&](const auto& p) { return p.second == E.Durand; }));
       }},
      {"relation niveau-métamatière manquante",
       [](ServicesEcole& E) { return E.Service(50, 50, true, E.Anglais, E.C4B, 0, E.Leroy); },
       "RelationNiveauMetamatière manquante", "", "", true,
       [&Relations](ServicesEcole&, Cardinal) { EXPECT_EQ((Relations[{4, 1}]), 1); }},
      {"rattachement perdu",
       [](ServicesEcole& E) {
         return E.Service(60, 60, true, E.Anglais, E.C4B, 0, E.Leroy,
                          [](TypeService& S) { S.IdentServiceRattachement = 99; });
       },
       "Vérification : Perte référence rattachement pour le service ", "", "", false,
       [](ServicesEcole& E, Cardinal n) { EXPECT_EQ(E.Lu(n).IdentServiceRattachement, 0u); }},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TListeCardinal Anciens;
    XiListerNumeros(Services->Handle(), 0, Anciens);
    for (Cardinal a : Anciens) XiSupprimerArticle(Services->Handle(), a);
    Relations.clear();
    TPortsChangementsServices P;
    P.ExisteRelationNiveauMetaMatiere = [&](Cardinal Niveau, Cardinal Meta) {
      return !(c.SansRelation && Niveau == 4 && Meta == 1) || Relations.count({Niveau, Meta});
    };
    P.CreerRelationNiveauMetaMatiere = [&](Cardinal Niveau, Cardinal Meta) {
      ++Relations[{Niveau, Meta}];
      return true;
    };
    DefinirPortsChangementsServices(P);
    // A sound service, attachment 0: never reported.
    const Cardinal Sain = Service(10, 10, true, Maths, C4A, 0, Martin);
    const Cardinal n = c.Placer(*this);
    const std::string Libelle = LibelleServiceNumero(n);
    const std::string Rapport = Verifier(OptionsDe(OV_AvecTrace));
    EXPECT_NE(Rapport.find(c.Debut), std::string::npos) << Rapport;
    if (c.Debut.find("Relation") == std::string::npos)
      EXPECT_NE(Rapport.find(c.Debut + Libelle + c.Fin), std::string::npos) << Rapport;
    if (!c.Absent.empty()) EXPECT_EQ(Rapport.find(c.Absent), std::string::npos) << Rapport;
    EXPECT_EQ(Rapport.find(LibelleServiceNumero(Sain)), std::string::npos) << Rapport;
    const std::string Correction = Verifier(OptionsDe(OV_AvecCorrection));
    SCOPED_TRACE(Correction);
    c.Apres(*this, n);
    EXPECT_TRUE(TService::ArticleExiste(Sain));
    const std::string Ensuite = Verifier(OptionsDe(OV_AvecTrace));
    EXPECT_EQ(Ensuite.find(c.Debut), std::string::npos) << "mended: " << Ensuite;
  }
}

TEST_F(ServicesEcole, DescriptionEtAnalyseDuCoEnseignement) {
  const Cardinal S = Service(40, 40, true, Anglais, C4B, 0, Durand, [](TypeService& A) {
    A.EstEnCoEnseignement = 1;
    A.IdentServiceRattachement = 77;
  });
  Courant(S);
  EXPECT_EQ(DescriptionServiceCourant(), "ID40-S1-M1(Anglais)-C2(4B)-G0()-P2(DURAND)-(P40-R0)");
  bool Manquant = true, Multi = true;
  V Profs{99};
  AnalyserCoEnseignement(S, Manquant, Multi, Profs);
  EXPECT_FALSE(Manquant);
  EXPECT_FALSE(Multi);
  EXPECT_TRUE(Profs.empty());
  Service(42, 40, false, 0, C4B, 0, Petit);
  Service(41, 40, false, 0, C4B, 0, Leroy);
  AnalyserCoEnseignement(S, Manquant, Multi, Profs);
  EXPECT_TRUE(Manquant);
  EXPECT_TRUE(Multi);
  EXPECT_EQ(Profs, (V{Leroy, Petit}));
  AnalyserCoEnseignement(999, Manquant, Multi, Profs);
  EXPECT_FALSE(Manquant || Multi);
}

// ---- Compound changes

// A new teacher on a service with three assignments and no sub-service:
// two sub-services of the default sub-subject, the assignments moved to
// the old teacher's.
TEST_F(ServicesEcole, NouveauProfesseurSurServiceAvecDevoirs) {
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  DefinirPortsHierarchieServices({{}, {}, [S](Cardinal n, bool) { return n == S ? 3 : 0; }});
  std::vector<std::pair<Cardinal, Cardinal>> Deplacements;
  TPortsChangementsServices P;
  P.DeplacerDevoirsService = [&](Cardinal De, Cardinal Vers) {
    Deplacements.emplace_back(De, Vers);
    return true;
  };
  DefinirPortsChangementsServices(P);
  Courant(S);
  EXPECT_TRUE(ChangerProfesseurService(Durand, true));
  EXPECT_EQ(Lu(S).NumeroProfesseur, Durand);
  const Cardinal Defaut = NumeroSousMatiere(Maths, "Maths");
  ASSERT_NE(Defaut, 0u);
  EXPECT_EQ(SousServices(S), (std::set<std::pair<Cardinal, Cardinal>>{{Defaut, Martin}, {Defaut, Durand}}));
  Cardinal DeMartin = 0;
  ASSERT_TRUE(TService::ChercherSousService(Defaut, C4A, 0, Martin, DeMartin));
  EXPECT_EQ(Deplacements, (std::vector<std::pair<Cardinal, Cardinal>>{{S, DeMartin}}));
  EXPECT_FALSE(ChangerProfesseurService(0, true)) << "teacher 0";
}

// A group service: the service and each part get the teacher; a refused
// part rolls the whole change back when conserving, not otherwise; a part
// alone is never changed.
TEST_F(ServicesEcole, ChangementDeProfesseurDUnServiceDeGroupe) {
  const Cardinal S = Service(20, 20, true, Anglais, 0, G, Durand);
  const Cardinal P4A = Service(21, 20, true, Anglais, C4A, G, Durand);
  const Cardinal P4B = Service(22, 20, true, Anglais, C4B, G, Durand);
  RefuserModifications({P4B});
  Courant(S);
  EXPECT_FALSE(ChangerProfesseurService(Leroy, true));
  for (Cardinal n : {S, P4A, P4B}) EXPECT_EQ(Lu(n).NumeroProfesseur, Durand) << n;
  Courant(P4A);
  EXPECT_FALSE(ChangerProfesseurService(Leroy, false));
  EXPECT_EQ(Lu(P4A).NumeroProfesseur, Durand);
  RefuserModifications({});
  Courant(S);
  EXPECT_TRUE(ChangerProfesseurService(Leroy, true));
  for (Cardinal n : {S, P4A, P4B}) EXPECT_EQ(Lu(n).NumeroProfesseur, Leroy) << n;
}

// The courses of a changed service: the question asked when none has
// homework-book entries, and they follow only on Yes; a refused change
// asks nothing.
TEST_F(ServicesEcole, CoursDuServiceChangeantDeProfesseur) {
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  std::vector<std::tuple<V, Cardinal, Cardinal>> Changes;
  bool CahierDeTextes = false;
  TPortsChangementsServices P;
  P.CoursDuService = [S](Cardinal n) { return n == S ? V{7, 8} : V{}; };
  P.CoursAvecCahierDeTextes = [&](const V&) { return CahierDeTextes; };
  P.ChangerProfesseurCours = [&](const V& Cours, Cardinal Ancien, Cardinal Nouveau) {
    Changes.emplace_back(Cours, Ancien, Nouveau);
    return true;
  };
  DefinirPortsChangementsServices(P);
  struct Cas {
    Cardinal Nouveau;
    bool Cahier;
    std::vector<Integer> Reponses;
    std::size_t Questions, ChangesAttendus;
  };
  const std::vector<Cas> Table = {
      {Durand, false, {ResultatNon}, 1, 0},
      {Leroy, false, {ResultatOui}, 1, 1},
      {Martin, true, {ResultatOui}, 0, 0},
  };
  for (const Cas& c : Table) {
    Dialogue.Messages.clear();
    Changes.clear();
    Dialogue.Reponses = c.Reponses;
    CahierDeTextes = c.Cahier;
    const Cardinal Ancien = Lu(S).NumeroProfesseur;
    Courant(S);
    EXPECT_TRUE(ChangerProfesseurService(c.Nouveau, true));
    EXPECT_EQ(Dialogue.Messages.size(), c.Questions) << c.Nouveau;
    ASSERT_EQ(Changes.size(), c.ChangesAttendus) << c.Nouveau;
    if (c.ChangesAttendus) EXPECT_EQ(Changes[0], std::make_tuple(V{7, 8}, Ancien, c.Nouveau));
  }
  Dialogue.Messages.clear();
  RefuserModifications({S});
  Courant(S);
  EXPECT_FALSE(ChangerProfesseurService(Petit, true));
  EXPECT_TRUE(Dialogue.Messages.empty());
}

// A new subject: a class's service asks whether its courses follow (not
// when they have homework-book entries) and gets its level-meta-subject
// relation; a group service passes the subject to its parts and asks
// nothing.
TEST_F(ServicesEcole, ChangementDeMatiere) {
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  const Cardinal GS = Service(20, 20, true, Anglais, 0, G, Durand);
  const Cardinal P4A = Service(21, 20, true, Anglais, C4A, G, Durand);
  const Cardinal Physique = Matiere(5, "Physique", 5);
  std::vector<std::pair<V, Cardinal>> Changes;
  std::vector<std::pair<Cardinal, Cardinal>> Relations;
  bool CahierDeTextes = false;
  TPortsChangementsServices P;
  P.CoursDuService = [S](Cardinal n) { return n == S ? V{7} : V{}; };
  P.CoursAvecCahierDeTextes = [&](const V&) { return CahierDeTextes; };
  P.ChangerMatiereCours = [&](const V& Cours, Cardinal M) {
    Changes.emplace_back(Cours, M);
    return true;
  };
  P.ExisteRelationNiveauMetaMatiere = [&](Cardinal N, Cardinal M) {
    return std::count(Relations.begin(), Relations.end(), std::make_pair(N, M)) > 0;
  };
  P.CreerRelationNiveauMetaMatiere = [&](Cardinal N, Cardinal M) {
    Relations.emplace_back(N, M);
    return true;
  };
  DefinirPortsChangementsServices(P);

  Dialogue.Reponses = {ResultatOui};
  bool Succes = true;
  Courant(S);
  ModifierMatiereServiceEtParties(Physique, Succes);
  EXPECT_TRUE(Succes);
  EXPECT_EQ(Lu(S).NumeroMatiere, Physique);
  EXPECT_EQ(Changes, (std::vector<std::pair<V, Cardinal>>{{V{7}, Physique}}));
  EXPECT_EQ(Relations, (std::vector<std::pair<Cardinal, Cardinal>>{{4, 5}}));
  EXPECT_EQ(Dialogue.Messages.size(), 1u);

  CahierDeTextes = true;
  Courant(S);
  ModifierMatiereServiceEtParties(Maths, Succes);
  EXPECT_EQ(Lu(S).NumeroMatiere, Maths);
  EXPECT_EQ(Changes.size(), 1u) << "the courses keep their subject";
  EXPECT_EQ(Dialogue.Messages.size(), 1u) << "no question";

  Courant(GS);
  ModifierMatiereServiceEtParties(Physique, Succes);
  EXPECT_TRUE(Succes);
  EXPECT_EQ(Lu(GS).NumeroMatiere, Physique);
  EXPECT_EQ(Lu(P4A).NumeroMatiere, Physique);
  EXPECT_EQ(Dialogue.Messages.size(), 1u);

  RefuserModifications({P4A});
  Courant(GS);
  ModifierMatiereServiceEtParties(Anglais, Succes);
  EXPECT_FALSE(Succes) << "a refused part";
  EXPECT_EQ(Lu(GS).NumeroMatiere, Anglais);
}

// After a teacher file: the services created there without a marked
// assignment are deleted with no connected teacher; a marked one is kept
// and reported.
TEST_F(ServicesEcole, ServicesCreesSansNotesSupprimes) {
  Service(50, 50, true, Maths, C4A, 0, Martin);
  Service(51, 51, true, Maths, C4B, 0, Leroy);
  const Cardinal Note = Service(52, 52, true, Anglais, C4A, 0, Leroy);
  const Cardinal SansNote = Service(53, 53, true, Anglais, C4B, 0, Leroy);
  const Cardinal Sous = Service(54, 52, false, 0, C4A, 0, Leroy);
  DefinirPortsHierarchieServices(
      {{}, {}, [=](Cardinal n, bool AvecSous) { return (n == Note || n == SansNote) && AvecSous ? 2 : 0; }});
  TPortsChangementsServices P;
  P.ServiceAvecNotes = [=](Cardinal n) { return n == Note; };
  DefinirPortsChangementsServices(P);
  V Rapport;
  DefinirAjouterInfoCreationService([&](Cardinal n) {
    Rapport.push_back(n);
    return true;
  });
  Cardinal Connecte = Martin;
  TPortsUtilisateurConnecte U;
  U.NumeroProfesseurConnecte = [&] { return Connecte; };
  U.DefinirProfesseurConnecte = [&](Cardinal n) { Connecte = n; };
  DefinirPortsUtilisateurConnecte(U);
  V ConnectesAuxSuppressions;
  TOperationsServices O;
  O.Supprimer = [&](Cardinal n) {
    ConnectesAuxSuppressions.push_back(Connecte);
    return PasserelleArticles().Supprimer(*Services, n);
  };
  DefinirOperationsServices(std::move(O));

  EXPECT_TRUE(SupprimerServicesCreesSansNotes(50, 54));
  EXPECT_TRUE(TService::ArticleExiste(TService::NumeroDIdent(50))) << "IdentDebut itself is not looked at";
  EXPECT_EQ(TService::NumeroDIdent(51), 0u);
  EXPECT_EQ(TService::NumeroDIdent(53), 0u);
  EXPECT_TRUE(TService::ArticleExiste(Note));
  EXPECT_TRUE(TService::ArticleExiste(Sous)) << "a sub-service is not looked at";
  EXPECT_EQ(Rapport, V{Note});
  EXPECT_EQ(ConnectesAuxSuppressions, (V{0, 0}));
  EXPECT_EQ(Connecte, Martin);
  EXPECT_FALSE(SupprimerServicesCreesSansNotes(54, 60));
}

// A refused creation of the second sub-service undoes the teacher change
// and the first sub-service.
TEST_F(ServicesEcole, CreationRefuseeAnnuleLeChangement) {
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  DefinirPortsHierarchieServices({{}, {}, [S](Cardinal n, bool) { return n == S ? 2 : 0; }});
  TOperationsServices O;
  O.CreerSousService = [this](Cardinal Service, Cardinal SousMatiere, Cardinal, bool, bool, Cardinal Prof) {
    if (Prof == Martin) return false;
    TypeService Pere = Lu(Service), Sous;
    InitialiserArticleService(Sous);
    Sous.EstService = 0;
    Sous.IdentServicePere = Pere.Ident;
    Sous.NumeroMatiere = SousMatiere;
    Sous.NumeroClasse = Pere.NumeroClasse;
    Sous.NumeroProfesseur = Prof;
    return PasserelleArticles().Creer(*Services, &Sous);
  };
  DefinirOperationsServices(std::move(O));
  Courant(S);
  EXPECT_FALSE(ChangerProfesseurService(Durand, true));
  EXPECT_EQ(Lu(S).NumeroProfesseur, Martin);
  EXPECT_TRUE(ListeSousServices(S).empty());
}

// Old co-teachers {Durand, Leroy}, new {Leroy, Petit}: Leroy untouched,
// Durand's sub-service passes to Petit.
TEST_F(ServicesEcole, ModifierCoEnseignants) {
  const Cardinal S = Service(40, 40, true, Anglais, C4B, 0, Martin, [](TypeService& A) { A.EstEnCoEnseignement = 1; });
  const Cardinal SM = Service(41, 40, false, 0, C4B, 0, Martin);
  const Cardinal SD = Service(42, 40, false, 0, C4B, 0, Durand);
  const Cardinal SL = Service(43, 40, false, 0, C4B, 0, Leroy);
  const TypeService AvantLeroy = Lu(SL);
  Courant(S);
  EXPECT_TRUE(ModifierCoEnseignants({Petit, Leroy}, {Leroy, Durand}));
  EXPECT_EQ(Lu(SD).NumeroProfesseur, Petit);
  EXPECT_EQ(Lu(SL).Ident, AvantLeroy.Ident);
  EXPECT_EQ(Lu(SL).NumeroProfesseur, Leroy);
  EXPECT_EQ(Lu(SM).NumeroProfesseur, Martin);
  EXPECT_EQ(ListeSousServices(S).size(), 3u);
  // An extra new one gets a sub-service, an extra old one loses his.
  Courant(S);
  EXPECT_TRUE(ModifierCoEnseignants({Petit, Leroy, Durand}, {Petit, Leroy}));
  Courant(S);
  EXPECT_TRUE(ModifierCoEnseignants({Petit, Durand}, {Petit, Leroy, Durand}));
  std::set<Cardinal> Profs;
  for (const auto& p : SousServices(S)) Profs.insert(p.second);
  EXPECT_EQ(Profs, (std::set<Cardinal>{Martin, Durand, Petit}));
  Courant(S);
  EXPECT_TRUE(ModifierCoEnseignants({}, {}));
}

// Co-teaching on and off: a sub-service of the default sub-subject per
// teacher; withdrawn co-teachers lose theirs, the last default sub-service
// goes when it is alone and has no assignment, and a remaining teacher who
// is not the service's becomes its teacher.
TEST_F(ServicesEcole, CoEnseignementActiveEtRetire) {
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  // The courses get the service's teachers, unless one has homework-book
  // entries.
  std::map<Cardinal, std::pair<Cardinal, V>> Cours;
  bool CahierDeTextes = false;
  TPortsChangementsServices P;
  P.CoursDuService = [S](Cardinal n) { return n == S ? V{7} : V{}; };
  P.CoursAvecCahierDeTextes = [&](const V&) { return CahierDeTextes; };
  P.AffecterProfesseursCours = [&](Cardinal c, Cardinal Prof, const V& Co) {
    Cours[c] = {Prof, Co};
    return true;
  };
  DefinirPortsChangementsServices(P);
  Courant(S);
  ASSERT_TRUE(PasserEnCoEnseignement({Leroy, Petit}));
  EXPECT_EQ(Cours[7], std::make_pair(Martin, V{Leroy, Petit}));
  const Cardinal Defaut = NumeroSousMatiere(Maths, "Maths");
  EXPECT_EQ(SousServices(S),
            (std::set<std::pair<Cardinal, Cardinal>>{{Defaut, Martin}, {Defaut, Leroy}, {Defaut, Petit}}));
  TypeService A = Lu(S);
  EXPECT_EQ(std::tie(A.EstEnCoEnseignement, A.AfficherSousMatiere, A.AfficherProfSousMatiere,
                     A.AfficherProfResponsable, A.AfficherMoyenneSousMatiere),
            std::make_tuple(Byte{1}, Byte{1}, Byte{1}, Byte{0}, Byte{0}));
  Courant(S);
  ASSERT_TRUE(ModifierCoEnseignants({Leroy, Durand}, {Leroy, Petit}));
  EXPECT_EQ(Cours[7], std::make_pair(Martin, V{Durand, Leroy}));
  Courant(S);
  CahierDeTextes = true;
  ASSERT_TRUE(RetirerCoEnseignants({Leroy, Durand}, Martin));
  EXPECT_EQ(Cours[7], std::make_pair(Martin, V{Durand, Leroy})) << "homework-book entries: unchanged";
  CahierDeTextes = false;
  A = Lu(S);
  EXPECT_EQ(A.EstEnCoEnseignement, 0);
  EXPECT_EQ(A.AfficherProfResponsable, 1);
  EXPECT_TRUE(ListeSousServices(S).empty()) << "the lone default sub-service went";

  Courant(S);
  ASSERT_TRUE(PasserEnCoEnseignement({Leroy}));
  Courant(S);
  ASSERT_TRUE(RetirerCoEnseignants({Martin}, Leroy));
  EXPECT_EQ(Lu(S).NumeroProfesseur, Leroy);
  EXPECT_EQ(Lu(S).EstEnCoEnseignement, 0);
  EXPECT_TRUE(ListeSousServices(S).empty());
}

// A new co-taught group service completed: its parts, its co-teaching
// display and sub-services, its relations; a first sub-service sets its
// parent's averages by sub-subject.
TEST_F(ServicesEcole, ServiceCreeComplete) {
  V Relations, ParSousMatiere;
  TPortsChangementsServices P;
  P.CompleterRelationsService = [&](Cardinal n) { Relations.push_back(n); };
  P.MoyenneParSousMatiere = [&](Cardinal n) { ParSousMatiere.push_back(n); };
  DefinirPortsChangementsServices(P);
  TypeService Nouveau;
  InitialiserArticleService(Nouveau);
  Nouveau.NumeroMatiere = Anglais;
  Nouveau.NumeroGroupe = G;
  Nouveau.NumeroProfesseur = Durand;
  Nouveau.EstEnCoEnseignement = 1;
  ASSERT_TRUE(CreerService(Nouveau));
  const Cardinal S = TService::Chercher(Nouveau);
  ASSERT_NE(S, 0u);
  CompleterServiceCree(S, {Leroy});
  for (Cardinal Classe : {C4A, C4B}) EXPECT_TRUE(TService::Existe(true, Anglais, Classe, G, Durand)) << Classe;
  const TypeService A = Lu(S);
  EXPECT_EQ(A.IdentServicePere, A.Ident);
  EXPECT_EQ(A.AfficherProfSousMatiere, 1);
  EXPECT_EQ(A.AfficherProfResponsable, 0);
  std::set<Cardinal> Profs;
  for (const auto& p : SousServices(S)) Profs.insert(p.second);
  EXPECT_EQ(Profs, (std::set<Cardinal>{Durand, Leroy}));
  EXPECT_EQ(Relations, V{S});

  const Cardinal M = Service(10, 10, true, Maths, C4A, 0, Martin);
  Service(11, 10, false, 0, C4A, 0, Martin, [](TypeService& Sous) { Sous.VolumeHoraire = 3; });
  const Cardinal Sous = TService::NumeroDIdent(11);
  CompleterServiceCree(Sous, {});
  EXPECT_EQ(Lu(Sous).VolumeHoraire, 0u);
  EXPECT_EQ(ParSousMatiere, V{M});
}

// The subject average switched on for the services without sub-service
// only, and only when asked for some.
TEST_F(ServicesEcole, MoyenneMatiereDesServicesSansSousService) {
  auto Sans = [](TypeService& S) { S.AvecMoyenneMatiere = 0; };
  const Cardinal Seul = Service(10, 10, true, Maths, C4A, 0, Martin, Sans);
  const Cardinal AvecSous = Service(20, 20, true, Anglais, C4A, 0, Leroy, Sans);
  Service(21, 20, false, 0, C4A, 0, Leroy);
  ActiverMoyenneMatiereServicesSansSousService(0);
  EXPECT_EQ(Lu(Seul).AvecMoyenneMatiere, 0);
  ActiverMoyenneMatiereServicesSansSousService(1);
  EXPECT_EQ(Lu(Seul).AvecMoyenneMatiere, 1);
  EXPECT_EQ(Lu(AvecSous).AvecMoyenneMatiere, 0);
}

// The transcript order of a model class copied to another class by
// subject (-1 and visible for a subject the model lacks); the super-subject
// of a group service reaching its parts; the display comparisons.
TEST_F(ServicesEcole, OrdreDuReleveEtParametrage) {
  const Cardinal Physique = Matiere(5, "Physique", 5);
  Service(10, 10, true, Maths, C4A, 0, Martin, [](TypeService& S) {
    S.OrdreDansReleve = 4;
    S.VisibleDansReleve = 0;
  });
  Service(11, 11, true, Anglais, C4A, 0, Leroy, [](TypeService& S) { S.OrdreDansReleve = 2; });
  const Cardinal M4B = Service(20, 20, true, Maths, C4B, 0, Leroy);
  const Cardinal A4B = Service(21, 21, true, Anglais, C4B, 0, Leroy);
  const Cardinal P4B = Service(22, 22, true, Physique, C4B, 0, Leroy, [](TypeService& S) {
    S.OrdreDansReleve = 9;
    S.VisibleDansReleve = 0;
  });
  AppliquerOrdreReleveClasseAuxClasses(C4A, {C4B});
  EXPECT_EQ(std::make_pair(Lu(M4B).OrdreDansReleve, Lu(M4B).VisibleDansReleve), std::make_pair(4, Byte{0}));
  EXPECT_EQ(std::make_pair(Lu(A4B).OrdreDansReleve, Lu(A4B).VisibleDansReleve), std::make_pair(2, Byte{1}));
  EXPECT_EQ(std::make_pair(Lu(P4B).OrdreDansReleve, Lu(P4B).VisibleDansReleve), std::make_pair(-1, Byte{1}));
  EXPECT_TRUE(OrdreDansReleveDiffere({M4B, A4B}, 4));
  EXPECT_FALSE(OrdreDansReleveDiffere({M4B}, 4));
  TypeService Modele = Lu(A4B);
  EXPECT_TRUE(ExisteServiceAvecParametrage({M4B, A4B}, Modele));
  Modele.AfficherMoyenneRegroupement ^= 1;
  EXPECT_FALSE(ExisteServiceAvecParametrage({M4B, A4B}, Modele));

  const Cardinal GS = Service(30, 30, true, Anglais, 0, G, Durand);
  const Cardinal P4A = Service(31, 30, true, Anglais, C4A, G, Durand);
  Courant(GS);
  ModifierSurMatiereServiceEtParties(3);
  EXPECT_EQ(Lu(GS).NumeroSurMatiere, 3u);
  EXPECT_EQ(Lu(P4A).NumeroSurMatiere, 3u);
}

// A class change walked over the services: those of the old class move
// (their assignment links take the new class's periods); a refused change
// or class 0 deletes the service; another class's service is left alone.
TEST_F(ServicesEcole, ChangementDeClasseDesServices) {
  const Cardinal C3 = Classe(3, "3C", 3, 0);
  std::vector<std::pair<Cardinal, Cardinal>> Periodes;
  TPortsChangementsServices P;
  P.PeriodesDevoirsSelonClasse = [&](Cardinal n, Cardinal c) { Periodes.emplace_back(n, c); };
  DefinirPortsChangementsServices(P);
  const Cardinal M4A = Service(10, 10, true, Maths, C4A, 0, Martin);
  const Cardinal A4A = Service(11, 11, true, Anglais, C4A, 0, Leroy);
  const Cardinal M4B = Service(12, 12, true, Maths, C4B, 0, Leroy);
  RefuserModifications({A4A});
  for (Cardinal n : {M4A, A4A, M4B}) {
    Courant(n);
    EXPECT_FALSE(ChangerClasseServiceCourant(C4A, C3));
  }
  EXPECT_EQ(Lu(M4A).NumeroClasse, C3);
  EXPECT_FALSE(TService::Existe(true, Anglais, C4A, 0, Leroy)) << "refused: deleted";
  EXPECT_EQ(Lu(M4B).NumeroClasse, C4B);
  EXPECT_EQ(Periodes, (std::vector<std::pair<Cardinal, Cardinal>>{{M4A, C3}}));
  Courant(M4B);
  ChangerClasseServiceCourant(C4B, 0);
  EXPECT_FALSE(TService::Existe(true, Maths, C4B, 0, Leroy)) << "class 0: deleted";
}

// 4A (main teacher Martin) and 4B (none), interactive: one service for 4A
// and the message about main teachers.
TEST_F(ServicesEcole, ServicesVieScolaire) {
  const Cardinal VS = Matiere(3, "Vie Scolaire", 0);
  CreerServicesVieScolaire({C4A, C4B}, true);
  const V Vs = ListeServicesMatiere(VS);
  ASSERT_EQ(Vs.size(), 1u);
  const TypeService S = Lu(Vs[0]);
  EXPECT_EQ(S.NumeroClasse, C4A);
  EXPECT_EQ(S.NumeroGroupe, 0u);
  EXPECT_EQ(S.NumeroProfesseur, Martin);
  EXPECT_EQ(S.AfficherProfResponsable, 0);
  EXPECT_EQ(S.EstPersonnalise, 1);
  ASSERT_EQ(Dialogue.Messages.size(), 1u);
  EXPECT_EQ(Dialogue.Messages[0].first, TGenreDialogue::Information);
  // Not interactive, or every class with its main teacher: no message.
  CreerServicesVieScolaire({C4B}, false);
  CreerServicesVieScolaire({}, true);
  EXPECT_EQ(Dialogue.Messages.size(), 1u);
}

// The general coefficient of a class's service, through a double of the
// general coefficients: 256 deletes an existing one and creates none; a
// group service reaches its parts.
TEST_F(ServicesEcole, CoefficientGeneral) {
  std::map<std::tuple<Cardinal, Cardinal, Cardinal>, Word> Coefs;  // subject, class, period
  TPortsChangementsServices P;
  auto Cle = [](Cardinal n) {
    return std::tuple<Cardinal, Cardinal, Cardinal>{n / 10000, (n / 100) % 100, n % 100};
  };
  P.ChercherCoefficientGeneral = [&](Cardinal M, Cardinal C, Cardinal Pe) -> Cardinal {
    return Coefs.count({M, C, Pe}) ? M * 10000 + C * 100 + Pe : 0;
  };
  P.ModifierCoefficientGeneral = [&](Cardinal n, Word Coef) { return (Coefs[Cle(n)] = Coef), true; };
  P.SupprimerCoefficientGeneral = [&](Cardinal n) { return Coefs.erase(Cle(n)) == 1; };
  P.CreerCoefficientGeneral = [&](Cardinal M, Cardinal Pe, Word Coef, Cardinal C) {
    return (Coefs[{M, C, Pe}] = Coef), true;
  };
  DefinirPortsChangementsServices(P);
  const Cardinal S = Service(10, 10, true, Maths, C4A, 0, Martin);
  Coefs[{Maths, C4A, 1}] = 512;
  ModifierCoefficientGeneralService(S, 256, 1);
  EXPECT_TRUE(Coefs.empty());
  ModifierCoefficientGeneralService(S, 256, 1);
  EXPECT_TRUE(Coefs.empty()) << "256 without coefficient creates none";
  ModifierCoefficientGeneralService(S, 384, 2);
  ModifierCoefficientGeneralService(S, 640, 2);
  EXPECT_EQ(Coefs, (std::map<std::tuple<Cardinal, Cardinal, Cardinal>, Word>{{{Maths, C4A, 2}, 640}}));
  const Cardinal GS = Service(20, 20, true, Anglais, 0, G, Durand);
  Service(21, 20, true, Anglais, C4A, G, Durand);
  Service(22, 20, true, Anglais, C4B, G, Durand);
  ModifierCoefficientGeneralService(GS, 300, 3);
  EXPECT_EQ(Coefs.count({Anglais, C4A, 3}), 1u);
  EXPECT_EQ(Coefs.count({Anglais, C4B, 3}), 1u);
}

// A base of version 8.0.0.5 read: the responsible teacher shown on eligible
// services, each class's services ordered by their subjects' labels; the
// step is the services' step of the table driver.
TEST_F(ServicesEcole, MiseANiveauDUneBase8) {
  const Cardinal VS = Matiere(3, "Vie scolaire", 0);
  const Cardinal Allemand = Matiere(4, "Allemand", 0);
  auto Cache = [](TypeService& S) {
    S.AfficherProfResponsable = 0;
    S.AfficherSousMatiere = 1;
  };
  const Cardinal M4A = Service(10, 10, true, Maths, C4A, 0, Martin, Cache);
  const Cardinal A4A = Service(11, 11, true, Anglais, C4A, 0, Durand, Cache);
  const Cardinal Al4A = Service(12, 12, true, Allemand, C4A, 0, Durand, Cache);
  const Cardinal V4A = Service(13, 13, true, VS, C4A, 0, Martin, Cache);
  // Co-taught by two teachers: stays hidden.
  const Cardinal M4B = Service(20, 20, true, Maths, C4B, 0, Leroy, Cache);
  Service(21, 20, false, 0, C4B, 0, Leroy);
  Service(22, 20, false, 0, C4B, 0, Petit);
  // Without the sub-subject line.
  const Cardinal A4B = Service(23, 23, true, Anglais, C4B, 0, Leroy, [](TypeService& S) {
    S.AfficherSousMatiere = 0;
    S.AfficherProfSousMatiere = 1;
    S.AfficherMatiereSousService = 1;
    S.AfficherProfResponsable = 0;
  });
  InitialiserChangementsServices();
  TypeVersion V85;
  InitialiserVersion(V85);
  V85.Numeros[0] = 8;
  V85.Numeros[3] = 5;
  ASSERT_TRUE(ExecuterEtapeBase("TNetService", V85, &Base));
  EXPECT_EQ(Lu(M4A).AfficherProfResponsable, 1);
  EXPECT_EQ(Lu(A4A).AfficherProfResponsable, 1);
  EXPECT_EQ(Lu(V4A).AfficherProfResponsable, 0);
  EXPECT_EQ(Lu(M4B).AfficherProfResponsable, 0);
  const TypeService B = Lu(A4B);
  EXPECT_EQ(std::tie(B.AfficherProfResponsable, B.AfficherProfSousMatiere, B.AfficherMatiereSousService),
            std::make_tuple(Byte{1}, Byte{0}, Byte{0}));
  // 4A: Allemand, Anglais, Maths, Vie scolaire.
  EXPECT_EQ(Lu(Al4A).OrdreDansReleve, 0);
  EXPECT_EQ(Lu(A4A).OrdreDansReleve, 1);
  EXPECT_EQ(Lu(M4A).OrdreDansReleve, 2);
  EXPECT_EQ(Lu(V4A).OrdreDansReleve, 3);
  EXPECT_EQ(Lu(A4B).OrdreDansReleve, 0);
  EXPECT_EQ(Lu(M4B).OrdreDansReleve, 1);
  // From 11.0 on nothing changes.
  Service(30, 30, true, Anglais, C4B, 0, Petit, Cache);
  ASSERT_TRUE(ExecuterEtapeBase("TNetService", essai_trans::VersionEssai(11, 0, 1), &Base));
  EXPECT_EQ(Lu(TService::NumeroDIdent(30)).AfficherProfResponsable, 0);
  EXPECT_EQ(Lu(TService::NumeroDIdent(30)).OrdreDansReleve, -1);
}

// A converted base: each article mended by its shape, the group articles
// completed with their parts, every service given its relations; without
// conversion nor forcing, nothing.
TEST_F(ServicesEcole, CorrectionsDUneBaseConvertie) {
  const Cardinal C3 = Classe(3, "3C", 3, 0);
  const Cardinal Oral = [&] {
    TypeSousMatiere SM;
    SM.Ident = 101;  // above the Idents the table gives
    SM.NumeroMatiere = Maths;
    SM.Libelle.SetValeur("Oral");
    return XiAjouterArticle(SousMatieres->Handle(), &SM);
  }();
  const Cardinal GS = Service(20, 20, true, Anglais, 0, G, Durand);
  const Cardinal P4A = Service(21, 0, true, Anglais, C4A, G, Durand);  // lost its parent
  Service(22, 20, true, Anglais, C3, G, Durand);  // 3C has no student of G
  const Cardinal M4A = Service(10, 0, true, Maths, C4A, 0, Martin);    // no parent
  const Cardinal A4A = Service(11, 11, true, Anglais, C4A, 0, Leroy);
  const Cardinal OralA = Service(12, 11, false, Oral, C4A, 0, Leroy);  // Maths' oral under English
  const Cardinal OralB = Service(13, 10, false, Oral, C4B, 0, Petit);  // under 4A's Maths, no Maths 4B service
  std::vector<Cardinal> Completes;
  TPortsChangementsServices P;
  P.CompleterRelationsService = [&](Cardinal n) { Completes.push_back(n); };
  DefinirPortsChangementsServices(P);
  InitialiserChangementsServices();

  ASSERT_TRUE(ExecuterEtapeBase("TNetService", essai_trans::VersionEssai(11, 0, 1), &Base));
  EXPECT_EQ(Lu(P4A).IdentServicePere, 0u) << "nothing without conversion";
  EXPECT_TRUE(Completes.empty());

  Base.AjouterEtat(ebEnConversion);
  ASSERT_TRUE(ExecuterEtapeBase("TNetService", essai_trans::VersionEssai(10, 0, 0), &Base));
  Base.RetirerEtat(ebEnConversion);
  EXPECT_EQ(Lu(P4A).IdentServicePere, 20u);
  EXPECT_EQ(Lu(M4A).IdentServicePere, 10u);
  EXPECT_FALSE(TService::Existe(true, Anglais, C3, G, Durand));
  const Cardinal P4B = [&] {
    TypeService K;
    K.EstService = 1;
    K.NumeroMatiere = Anglais;
    K.NumeroClasse = C4B;
    K.NumeroGroupe = G;
    K.NumeroProfesseur = Durand;
    return TService::Chercher(K);
  }();
  ASSERT_NE(P4B, 0u) << "the group's missing part";
  EXPECT_EQ(Lu(P4B).IdentServicePere, 20u);
  const Cardinal Correction1 = NumeroSousMatiere(Anglais, "Correction1");
  ASSERT_NE(Correction1, 0u);
  EXPECT_EQ(Lu(OralA).NumeroMatiere, Correction1);
  EXPECT_EQ(Lu(OralA).IdentServicePere, 11u);
  // The 4B sub-service under a new Maths service of 4B.
  const Cardinal M4B = TService::NumeroServicePere(OralB);
  ASSERT_NE(M4B, 0u);
  EXPECT_EQ(Lu(M4B).NumeroMatiere, Maths);
  EXPECT_EQ(Lu(M4B).NumeroClasse, C4B);
  for (Cardinal n : {GS, P4A, M4A, A4A}) EXPECT_NE(std::count(Completes.begin(), Completes.end(), n), 0) << n;
}

// A group sub-service and its parts whose sub-subject belongs to another
// subject: the sub-subject of the same label under the service's subject.
TEST_F(ServicesEcole, SousMatieresDesSousServicesCorrigees) {
  auto SousMatiere = [&](Cardinal Ident, Cardinal Matiere, const char* Libelle) {
    TypeSousMatiere SM;
    SM.Ident = Ident;
    SM.NumeroMatiere = Matiere;
    SM.Libelle.SetValeur(Libelle);
    return XiAjouterArticle(SousMatieres->Handle(), &SM);
  };
  // Idents above those the table gives.
  const Cardinal OralMaths = SousMatiere(101, Maths, "Oral");
  const Cardinal EcritAnglais = SousMatiere(102, Anglais, "Ecrit");
  Service(20, 20, true, Anglais, 0, G, Durand);
  Service(21, 20, true, Anglais, C4A, G, Durand);
  const Cardinal SG = Service(23, 20, false, OralMaths, 0, G, Durand);
  const Cardinal S4A = Service(24, 23, false, OralMaths, C4A, G, Durand);
  const Cardinal Bon = Service(25, 20, false, EcritAnglais, 0, G, Durand);
  EXPECT_EQ(CorrigerSousMatieresSousServices(), 2);
  const Cardinal OralAnglais = NumeroSousMatiere(Anglais, "Oral");
  ASSERT_NE(OralAnglais, 0u);
  EXPECT_EQ(Lu(SG).NumeroMatiere, OralAnglais);
  EXPECT_EQ(Lu(S4A).NumeroMatiere, OralAnglais);
  EXPECT_EQ(Lu(Bon).NumeroMatiere, EcritAnglais);
  EXPECT_EQ(CorrigerSousMatieresSousServices(), 0);
}

// Until their layers set them: nothing recorded of the kept services, the
// forced corrections follow the base's conversion state.
TEST_F(ServicesEcole, CrochetsParDefaut) {
  EXPECT_FALSE(AjouterInfoCreationService(1));
  EXPECT_FALSE(CorrectionsForcees(&Base));
  EXPECT_FALSE(CorrectionsForcees(nullptr));
  DefinirCorrectionsForcees([](IPortBase*) { return true; });
  EXPECT_TRUE(CorrectionsForcees(nullptr));
  DefinirCorrectionsForcees({});
}

}  // namespace changements_essai
}  // namespace
}  // namespace grd
