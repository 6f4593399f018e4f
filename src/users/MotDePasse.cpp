#include "users/MotDePasse.h"

#include <algorithm>

#include "platform/Collation.h"
#include "users/EtatUtilisateurs.h"
#include "users/UtilisateurCourant.h"

namespace grd {

bool ComparerMotDePasse(const std::string& Texte, const TypeMotDePasseCrypte& Stocke) {
  std::string Attendu = MajusculesFrancais(Stocke.GetValeur());
  std::string Donne = MajusculesFrancais(Texte);
  unsigned Difference = Attendu.size() == Donne.size() ? 0u : 1u;
  const std::size_t N = std::max(Attendu.size(), Donne.size());
  for (std::size_t I = 0; I < N; ++I) {
    const unsigned char A = I < Attendu.size() ? static_cast<unsigned char>(Attendu[I]) : 0;
    const unsigned char B = I < Donne.size() ? static_cast<unsigned char>(Donne[I]) : 0;
    Difference |= unsigned(A ^ B);
  }
  EffacerTexteClair(Attendu);
  EffacerTexteClair(Donne);
  const bool Egaux = Difference == 0;
  DefinirMotDePasseVide(Egaux && Texte.empty());
  return Egaux;
}

bool EstMotDePasseSuperviseur(const std::string& Texte) {
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
  if (!ChercherSuperviseur()) return false;
  const TypeMotDePasseCrypte Stocke = UtilisateurCourantListe().MotDePasse;
  std::string Clair = Stocke.GetValeur();
  const bool Vide = Clair.empty();
  EffacerTexteClair(Clair);
  return !Vide && ComparerMotDePasse(Texte, Stocke);
}

bool MotDePasseVide() { return EtatUtilisateurs().MotDePasseVide; }
void DefinirMotDePasseVide(bool Vide) { EtatUtilisateurs().MotDePasseVide = Vide; }

int LongueurMinimaleMotDePasse() { return EstProfesseurConnecte() ? 6 : 0; }

}  // namespace grd
