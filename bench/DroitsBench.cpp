// The rights of the connected user with 500 users and 50 groups on the
// profile "Bidon": each query recomputes from the user base (no cache), so
// this is the cost a screen pays per rights question.
#include <benchmark/benchmark.h>

#include <string>

#include "users/AccesUtilisateurs.h"
#include "users/BaseUtilisateurs.h"
#include "users/DroitsFonctionnels.h"
#include "users/EtatUtilisateurs.h"

namespace {

using namespace grd;

void Remplir(int Utilisateurs, int Groupes) {
  ReinitialiserEtatUtilisateurs();
  DefinirIdentProfilServeurApplication(1);
  TypeProfilServeur P;
  P.DefinirIdent(1);
  P.DefinirNom(TypeChaineCourte32("Bidon"));
  AjouterProfilServeur(P);
  for (int G = 1; G <= Groupes; ++G) {
    TypeGroupeUtilisateurs Groupe;
    Groupe.Ident = Cardinal(1000 + G);
    Groupe.Nom = TypeChaineCourte32("Groupe " + std::to_string(G));
    Groupe.Genre = G == 1 ? 0 : (G % 2 ? 1 : 3);
    for (int N = 1; N < 135; N += 3) Groupe.DefinirDroit(N, true);
    AjouterGroupeUtilisateurs(Groupe);
  }
  for (int U = 1; U <= Utilisateurs; ++U) {
    TypeUtilisateur Util = InitialiserUtilisateur();
    Util.Ident = Cardinal(U);
    Util.Login.SetValeur("U" + std::to_string(U));
    AjouterUtilisateur(Util);
    TypeAffectationUtilisateur A = InitialiserAffectationUtilisateur();
    A.Ident = Cardinal(5000 + U);
    A.ProfilServeur = 1;
    A.Groupe = Cardinal(1000 + 1 + U % Groupes);
    A.Utilisateur = Cardinal(U);
    AjouterAffectationUtilisateur(A);
  }
}

void BM_DroitsUtilisateurCourant(benchmark::State& Etat) {
  const int Utilisateurs = std::getenv("GRD_BENCH_SMOKE") ? 20 : 500;
  const int Groupes = std::getenv("GRD_BENCH_SMOKE") ? 5 : 50;
  Remplir(Utilisateurs, Groupes);
  // The last user created: the longest login lookup.
  DefinirLoginUtilisateurCourant("U" + std::to_string(Utilisateurs));
  for (auto _ : Etat) {
    TypeDroitsFonctionnels R = DroitsUtilisateurCourant();
    benchmark::DoNotOptimize(R);
  }
  ReinitialiserEtatUtilisateurs();
}
BENCHMARK(BM_DroitsUtilisateurCourant)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
