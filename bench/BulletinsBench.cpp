// The report-card run of a synthetic school built through the tables, beside
// a plain summing loop over the same marks, in one run (read "rapport", the
// run's time over the loop's time, not the figures):
//
// - 1,500 students in 55 classes of trimesters, 12 services per class (the
//   first with two sub-services), 10 assignments per service and trimester,
//   about 540,000 marks (1/20 of it when GRD_BENCH_SMOKE is set);
// - Ecriture / Chargement: the base saved in the single-file format, then
//   read into a new base;
// - BulletinsT1 and BulletinsT1Lot: for every student of the first
//   trimester his average in each service, the class average of the service
//   with his rank, his general average and his rank in the class; on the
//   plain path, then inside a batch (TLotMoyennes); the two runs must give
//   the same figures (the program stops otherwise);
// - Annuelles: every student's year average in each service.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/averages/ModuleMoyennes.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/marks/Devoir.h"
#include "tables/assessment/marks/ModuleNotesDevoirs.h"
#include "tables/assessment/marks/NoteDEleve.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Niveau.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Periode.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {

double TempsProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

constexpr double Debut = 45500, Fin = 45799;

struct TEcole {
  Possede<TGrdCustomNetBase> Base;
  std::string Dossier, Nom;
  std::vector<Cardinal> Classes;
  std::vector<std::vector<Cardinal>> Eleves;    // per class
  std::vector<std::vector<Cardinal>> Services;  // per class, whole services
  std::vector<Cardinal> Notes;                  // hundredths, for the loop
  Cardinal NombreNotes = 0;
};

template <class T>
Cardinal Ajouter(typename T::Type Article) {
  return XiAjouterArticle(T::Courant(), &Article);
}

void Initialiser() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  InitialiserModuleMoteur();
  InitialiserModuleProgrammeBase();
  InitialiserModuleTablesPersonnes();
  InitialiserModulePersonnel();
  InitialiserModuleStructure();
  InitialiserModuleMatieres();
  InitialiserModuleReglagesNotes();
  InitialiserTablesServices();
  InitialiserModuleNotesDevoirs();
  InitialiserModuleMoyennes();
  TPortsServicesEvaluation P;
  P.ReglagesPeriodeService = [](Cardinal Service, Cardinal Periode, TypeReglagesPeriodeService& R) {
    TypeRelationPeriodeService A;
    const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
    if (!n || !TRelationPeriodeService::Lire(n, A)) return false;
    R.PeriodeActive = A.PeriodeActive;
    return true;
  };
  DefinirPortsServicesEvaluation(P);
}

void DefinirAnnee() {
  TTempsGRD::TEmplacement A;
  A.PremiereDate = Debut;
  A.DerniereDate = Fin;
  A.DatesPeriodes = {45600, 45700, Fin, 45650, Fin, 0};
  A.JoursOuvres = {true, true, true, true, true, true, false};
  TTempsGRD::MettreAJour(0, A);
}

TEcole& Ecole() {
  static TEcole E;
  if (E.Base) return E;
  Initialiser();
  char Modele[] = "/tmp/grd_bulletins_XXXXXX";
  E.Dossier = mkdtemp(Modele);
  E.Nom = E.Dossier + "/ecole.grd";
  E.Base.reset(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  E.Base->CreerNommee(E.Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
  TGrdCustomNetBase* B = E.Base.get();
  DefinirFournisseurBases([B](Integer i) -> IPortBase* { return i == 0 ? B : nullptr; });
  DefinirIndexBaseCourante(0);
  DefinirAnnee();
  if (TNetPeriode::Nombre() == 0) dynamic_cast<TNetPeriode*>(E.Base->TableParNom("PERIODE"))->CreerArticlesParDefaut();

  const int NombreClasses = Fumee() ? 3 : 55, NombreEleves = Fumee() ? 75 : 1500;
  std::mt19937 Alea(1500);
  auto Entier = [&](int Bas, int Haut) { return std::uniform_int_distribution<int>(Bas, Haut)(Alea); };
  TypeMetaMatiere Meta;
  Meta.Ident = 900;
  Meta.Libelle.SetValeur("DISCIPLINES");
  Meta.Supprimable = 1;
  const Cardinal NumeroMeta = Ajouter<TNetMetaMatiere>(Meta);
  TypeProfesseur Prof;
  Prof.Ident = 800;
  Prof.Nom.SetValeur("Professeur");
  const Cardinal NumeroProf = Ajouter<TNetProfesseur>(Prof);
  const Cardinal Niveau = TNiveau::NiveauPredefini(1);
  std::vector<Cardinal> Matieres;
  for (Cardinal m = 1; m <= 12; ++m) {
    TypeMatiere M;
    TMatiere::Initialiser(M);
    M.Ident = 1000 + m;
    M.Code.SetValeur("M" + std::to_string(m));
    M.Libelle.SetValeur("Matière " + std::to_string(m));
    M.NumeroMetaMatiere = NumeroMeta;
    Matieres.push_back(Ajouter<TNetMatiere>(M));
  }
  std::vector<Cardinal> SousMatieres;
  for (Cardinal k = 1; k <= 2; ++k) {
    TypeSousMatiere SM;
    SM.Ident = 950 + k;
    SM.NumeroMatiere = Matieres[0];
    SM.Libelle.SetValeur("Partie " + std::to_string(k));
    SousMatieres.push_back(Ajouter<TNetSousMatiere>(SM));
  }
  Cardinal IdentService = 0, IdentDevoir = 0, IdentNote = 0, IdentLien = 0, IdentReglage = 0, IdentEleve = 0,
           IdentAppartenance = 0;
  for (int c = 0; c < NombreClasses; ++c) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = 500 + static_cast<Cardinal>(c);
    C.Nom.SetValeur("C" + std::to_string(c));
    C.GenreNotation = Trimestrielle;
    C.NumeroNiveau = Niveau;
    const Cardinal Classe = Ajouter<TNetClasse>(C);
    E.Classes.push_back(Classe);
    std::vector<Cardinal> Eleves;
    const int Taille = NombreEleves / NombreClasses + (c < NombreEleves % NombreClasses ? 1 : 0);
    for (int i = 0; i < Taille; ++i) {
      TypeEleve A;
      InitialiserEleve(A);
      A.Ident = ++IdentEleve;
      A.Nom.SetValeur("Eleve " + std::to_string(IdentEleve));
      const Cardinal Eleve = Ajouter<TNetEleve>(A);
      TypeRelationClasseEleve R;
      InitialiserRelationClasseEleve(R);
      R.Ident = ++IdentAppartenance;
      R.NumeroClasse = Classe;
      R.NumeroEleve = Eleve;
      R.DateDebut = Debut;
      R.DateFin = Fin;
      Ajouter<TNetRelationClasseEleve>(R);
      Eleves.push_back(Eleve);
    }
    std::vector<Cardinal> Services;
    auto Reglages = [&](Cardinal Service) {
      for (Cardinal P = 0; P <= 3; ++P) {
        TypeRelationPeriodeService R;
        TRelationPeriodeService::Initialiser(R);
        R.Ident = ++IdentReglage;
        R.NumeroService = Service;
        R.NumeroPeriode = P;
        R.Arrondi = P ? DemiPointSuperieur : PasDArrondi;
        Ajouter<TNetRelationPeriodeService>(R);
      }
    };
    auto Devoirs = [&](Cardinal Service) {
      for (Cardinal P = 1; P <= 3; ++P)
        for (int d = 0; d < 10; ++d) {
          TypeDevoir D;
          InitialiserDevoir(D);
          D.Ident = ++IdentDevoir;
          D.NumeroService = Service;
          D.DateDevoir = 45400 + 100 * P + 1 + 9 * d;
          D.DateCreation = D.DateDevoir - 1;
          D.Coefficient = CoefficientUn * static_cast<Word>(Entier(1, 2));
          D.Bareme = NoteVingt;
          const Cardinal Devoir = Ajouter<TNetDevoir>(D);
          TypeRelationDevoirService L{++IdentLien, Devoir, Service, P, 0};
          Ajouter<TNetRelationDevoirService>(L);
          for (Cardinal Eleve : Eleves) {
            const int Centiemes = Entier(0, 2000);
            const TypeNote Note = Entier(1, 40) == 1 ? NoteAbsent
                                                     : ComposerNote(static_cast<Word>(Centiemes / 100),
                                                                    static_cast<Word>(Centiemes % 100));
            TypeNoteDEleve N{++IdentNote, Note, Eleve, Devoir};
            Ajouter<TNetNoteDEleve>(N);
            if (EstNoteNumerique(Note)) E.Notes.push_back(static_cast<Cardinal>(Centiemes));
            ++E.NombreNotes;
          }
        }
    };
    for (Cardinal m = 0; m < 12; ++m) {
      TypeService S;
      InitialiserArticleService(S);
      S.Ident = ++IdentService;
      S.IdentServicePere = S.Ident;
      S.NumeroMatiere = Matieres[m];
      S.NumeroClasse = Classe;
      S.NumeroProfesseur = NumeroProf;
      const Cardinal Service = Ajouter<TNetService>(S);
      Services.push_back(Service);
      Reglages(Service);
      if (m == 0) {
        // Two sub-services share the first subject's assignments.
        for (Cardinal k = 1; k <= 2; ++k) {
          TypeService SS = S;
          SS.Ident = ++IdentService;
          SS.EstService = 0;
          SS.IdentServicePere = S.Ident;
          SS.NumeroMatiere = SousMatieres[k - 1];
          const Cardinal Sous = Ajouter<TNetService>(SS);
          Reglages(Sous);
          Devoirs(Sous);
        }
      } else {
        Devoirs(Service);
      }
    }
    E.Eleves.push_back(std::move(Eleves));
    E.Services.push_back(std::move(Services));
  }
  return E;
}

void ChoisirT1() {
  TSelectionPeriode& S = SelectionPeriode();
  S.PeriodeSelectionnee = 1;
  S.ModeSelectionPeriode = NotationParDefaut;
  S.GenreNotationSelection = Trimestrielle;
  CalculerDateSelection(NotationParDefaut, 1, S.FiltreDatePeriode, 0, 0);
}

// The figures of the run, in order.
std::vector<Integer> Bulletins(TEcole& E) {
  std::vector<Integer> R;
  ChoisirT1();
  for (std::size_t c = 0; c < E.Classes.size(); ++c) {
    XiAllerANumero(TNetClasse::Courant(), E.Classes[c]);
    for (Cardinal Eleve : E.Eleves[c]) {
      XiAllerANumero(TNetEleve::Courant(), Eleve);
      for (Cardinal S : E.Services[c]) {
        TMoyennes M;
        CalculerMoyennesEleveService(S, 0, E.Classes[c], true, true, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
        Integer Rang = 0;
        TMoyennes K;
        CalculerMoyennesClasseService(S, Eleve, true, true, K.MoyenneBrute, K.Moyenne, K.MoyenneOutlyra, Rang);
        R.insert(R.end(), {M.Moyenne, K.Moyenne, Rang});
      }
      TMoyennes G;
      Integer Rang = 0;
      CalculerMoyennesGeneralesClasse(E.Classes[c], 0, Eleve, nullptr, Rang, G.MoyenneBrute, G.Moyenne,
                                      G.MoyenneOutlyra);
      R.insert(R.end(), {G.Moyenne, Rang});
    }
  }
  return R;
}

Cardinal Somme(const TEcole& E) {
  Cardinal Total = 0;
  for (Cardinal n : E.Notes) Total += n;
  return E.Notes.empty() ? 0 : Total / static_cast<Cardinal>(E.Notes.size());
}

void Rapporter(benchmark::State& Etat, double Temps, double TempsSomme) {
  Etat.counters["secondes"] = Temps;
  Etat.counters["rapport"] = TempsSomme > 0 ? Temps / TempsSomme : 0;
  Etat.counters["notes"] = static_cast<double>(Ecole().NombreNotes);
}

double TempsSomme() {
  const double D = TempsProcesseur();
  benchmark::DoNotOptimize(Somme(Ecole()));
  return TempsProcesseur() - D;
}

void BM_Ecriture(benchmark::State& Etat) {
  TEcole& E = Ecole();
  double Temps = 0;
  for (auto _ : Etat) {
    const double D = TempsProcesseur();
    IPtr<IResultat> R = E.Base->Sauver(nullptr, 1, nullptr);
    Temps += TempsProcesseur() - D;
    if (R) {
      std::string Texte = R->GetMessage();
      for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += " | " + Sous->GetMessage();
      std::fprintf(stderr, "%s\n", Texte.c_str());
      Etat.SkipWithError(R->GetMessage().c_str());
    }
  }
  Rapporter(Etat, Temps, TempsSomme());
}

void BM_Chargement(benchmark::State& Etat) {
  TEcole& E = Ecole();
  double Temps = 0;
  // A copy: the school's base keeps its own file open.
  const std::string Copie = E.Dossier + "/copie.grd";
  std::filesystem::copy_file(E.Nom, Copie, std::filesystem::copy_options::overwrite_existing);
  for (auto _ : Etat) {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(1, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    const double D = TempsProcesseur();
    B->Charger(Copie, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
    Temps += TempsProcesseur() - D;
  }
  DefinirIndexBaseCourante(0);
  Rapporter(Etat, Temps, TempsSomme());
}

std::vector<Integer>& Reference() {
  static std::vector<Integer> R;
  return R;
}

void BM_BulletinsT1(benchmark::State& Etat) {
  TEcole& E = Ecole();
  double Temps = 0;
  for (auto _ : Etat) {
    const double D = TempsProcesseur();
    Reference() = Bulletins(E);
    Temps += TempsProcesseur() - D;
  }
  Rapporter(Etat, Temps, TempsSomme());
}

void BM_BulletinsT1Lot(benchmark::State& Etat) {
  TEcole& E = Ecole();
  if (Reference().empty()) Reference() = Bulletins(E);
  double Temps = 0;
  for (auto _ : Etat) {
    const double D = TempsProcesseur();
    std::vector<Integer> R;
    {
      TLotMoyennes Lot;
      R = Bulletins(E);
    }
    Temps += TempsProcesseur() - D;
    if (R != Reference()) {
      std::fprintf(stderr, "Le lot ne donne pas les chiffres du calcul direct\n");
      std::exit(1);
    }
  }
  Rapporter(Etat, Temps, TempsSomme());
}

void BM_Annuelles(benchmark::State& Etat) {
  TEcole& E = Ecole();
  double Temps = 0;
  for (auto _ : Etat) {
    const double D = TempsProcesseur();
    for (std::size_t c = 0; c < E.Classes.size(); ++c)
      for (Cardinal Eleve : E.Eleves[c])
        for (Cardinal S : E.Services[c]) {
          TMoyennes M;
          CalculerMoyennesAnnuellesEleve(Eleve, S, 0, E.Classes[c], M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
          benchmark::DoNotOptimize(M.Moyenne);
        }
    Temps += TempsProcesseur() - D;
  }
  Rapporter(Etat, Temps, TempsSomme());
}

BENCHMARK(BM_Ecriture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chargement)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletinsT1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletinsT1Lot)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Annuelles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
