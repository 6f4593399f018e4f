#include "users/BaseUtilisateurs.h"

#include <algorithm>
#include <cstring>

#include "platform/Collation.h"
#include "users/EtatUtilisateurs.h"

namespace grd {

namespace {

Cardinal IdentDe(const TypeUtilisateur& U) { return U.Ident; }
Cardinal IdentDe(const TypeGroupeUtilisateurs& G) { return G.Ident; }
Cardinal IdentDe(const TypeProfilServeur& P) { return P.Ident(); }
Cardinal IdentDe(const TypeAffectationUtilisateur& A) { return A.Ident; }

template <class T>
T* Trouver(TListeUtilisateursCle<T>& L, Cardinal Ident) {
  for (T& E : L.Elements)
    if (IdentDe(E) == Ident) return &E;
  return nullptr;
}

// Loads the record of that ident into the buffer (false: the cursor on none).
template <class T>
bool Charger(TListeUtilisateursCle<T>& L, Cardinal Ident) {
  if (T* E = Trouver(L, Ident)) {
    L.Courant = *E;
    L.Position = Ident;
    return true;
  }
  L.Position.reset();
  return false;
}

template <class T>
bool Ecrire(TListeUtilisateursCle<T>& L, const T& Enregistrement) {
  T* E = Trouver(L, IdentDe(Enregistrement));
  if (!E) return false;
  *E = Enregistrement;
  L.Courant = Enregistrement;
  L.Position = IdentDe(Enregistrement);
  return true;
}

template <class T>
void Retirer(TListeUtilisateursCle<T>& L, Cardinal Ident) {
  std::erase_if(L.Elements, [&](const T& E) { return IdentDe(E) == Ident; });
  if (L.Position == Ident) L.Position.reset();
}

template <class F, class T>
void Notifier(TAbonnes<F>& Abonnes, TypeGenreModif Genre, Cardinal Ident, const T* Enregistrement) {
  // A copy: a subscriber may unsubscribe while told.
  const auto Liste = Abonnes.Liste;
  for (const auto& [Cle, Rappel] : Liste)
    if (Rappel) Rappel(Genre, Ident, Enregistrement);
}

template <class F>
void Abonner(TAbonnes<F>& Abonnes, const void* Cle, F Rappel) {
  Abonnes.Liste.emplace_back(Cle, std::move(Rappel));
}

template <class F>
void Desabonner(TAbonnes<F>& Abonnes, const void* Cle) {
  auto It = std::find_if(Abonnes.Liste.begin(), Abonnes.Liste.end(), [&](const auto& E) { return E.first == Cle; });
  if (It != Abonnes.Liste.end()) Abonnes.Liste.erase(It);
}

// Walks in creation order; the next ident is taken before each call so that
// the callback may delete the current record.
template <class T>
bool Parcourir(TListeUtilisateursCle<T>& L, const std::function<bool()>& Rappel) {
  std::vector<Cardinal> Idents;
  Idents.reserve(L.Elements.size());
  for (const T& E : L.Elements) Idents.push_back(IdentDe(E));
  bool Reponse = false;
  for (Cardinal Ident : Idents) {
    if (!Charger(L, Ident)) continue;
    Reponse = Rappel();
    if (Reponse) break;
  }
  return Reponse;
}

bool MemeTexteSansCasse(std::string_view A, std::string_view B) {
  return MajusculesFrancais(A) == MajusculesFrancais(B);
}

bool MemesLogins(const TypeLoginCrypte& A, const TypeLoginCrypte& B) {
  if (std::memcmp(A.Octets, B.Octets, TypeLoginCrypte::TailleOctets) == 0) return true;
  return TypeLoginCrypte::Comparer(A, B) == 0;
}

TypeLoginCrypte LoginVide() {
  TypeLoginCrypte L;
  L.SetValeur("");
  return L;
}


// Compares without stopping at the first difference, so that the time taken
// does not tell how much of a guess was right.
bool EgalTempsConstant(const std::string& A, const std::string& B) {
  const std::size_t N = std::max(A.size(), B.size());
  unsigned Difference = A.size() == B.size() ? 0u : 1u;
  for (std::size_t I = 0; I < N; ++I) {
    const unsigned char X = I < A.size() ? static_cast<unsigned char>(A[I]) : 0;
    const unsigned char Y = I < B.size() ? static_cast<unsigned char>(B[I]) : 0;
    Difference |= unsigned(X ^ Y);
  }
  return Difference == 0;
}

}  // namespace

// ---- Lists

void CreerListeUtilisateurs() {
  auto& L = EtatUtilisateurs().Utilisateurs;
  L.Elements.clear();
  L.Position.reset();
  L.Existe = true;
}
void CreerListeGroupesUtilisateurs() {
  auto& E = EtatUtilisateurs();
  E.Groupes.Elements.clear();
  E.Groupes.Position.reset();
  E.Groupes.Existe = true;
  E.GroupeAdministration.reset();
}
void CreerListeProfilsServeurs() {
  auto& L = EtatUtilisateurs().Profils;
  L.Elements.clear();
  L.Position.reset();
  L.Existe = true;
}
void CreerListeAffectationsUtilisateurs() {
  auto& L = EtatUtilisateurs().Affectations;
  L.Elements.clear();
  L.Position.reset();
  L.Existe = true;
}
void LibererListeUtilisateurs() {
  OublierUtilisateurCourant();
  SupprimerTousUtilisateurs(false);
  EtatUtilisateurs().Utilisateurs.Existe = false;
}
void LibererListeGroupesUtilisateurs() {
  SupprimerTousGroupesUtilisateurs();
  EtatUtilisateurs().Groupes.Existe = false;
}
void LibererListeProfilsServeurs() {
  SupprimerTousProfilsServeurs();
  EtatUtilisateurs().Profils.Existe = false;
}
void LibererListeAffectationsUtilisateurs() {
  SupprimerToutesAffectationsUtilisateurs();
  EtatUtilisateurs().Affectations.Existe = false;
}
bool ListeProfilsServeursExiste() { return EtatUtilisateurs().Profils.Existe; }

// ---- Users

TypeUtilisateur& UtilisateurCourantListe() { return EtatUtilisateurs().Utilisateurs.Courant; }
bool UtilisateurCourantCharge() { return EtatUtilisateurs().Utilisateurs.Position.has_value(); }
Integer NombreUtilisateurs() { return Integer(EtatUtilisateurs().Utilisateurs.Elements.size()); }

bool AjouterUtilisateur(const TypeUtilisateur& Utilisateur) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Utilisateurs;
  if (!L.Existe) return false;
  for (const TypeUtilisateur& U : L.Elements)
    if (U.Ident == Utilisateur.Ident || MemesLogins(U.Login, Utilisateur.Login)) {
      L.Position.reset();
      return false;
    }
  L.Elements.push_back(Utilisateur);
  L.Courant = Utilisateur;
  L.Position = Utilisateur.Ident;
  E.IdentConnecte = 0;  // looked up again by login when next asked
  Notifier(E.AbonnesUtilisateurs, GM_Creation, Utilisateur.Ident, &L.Courant);
  return true;
}

bool ModifierUtilisateur(const TypeUtilisateur& Utilisateur) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Utilisateurs;
  if (!Charger(L, Utilisateur.Ident)) return false;
  // Another user already holding the new login keeps it.
  for (const TypeUtilisateur& U : L.Elements)
    if (U.Ident != Utilisateur.Ident && MemesLogins(U.Login, Utilisateur.Login)) return false;
  TypeUtilisateur Nouveau = Utilisateur;
  L.Courant = Nouveau;
  if (!Nouveau.AdministrationAutorisee)
    Nouveau.AdministrationAutorisee =
        Nouveau.Login.GetValeur() == LoginSuperviseur || EstAdministrateurSurUnProfil();
  if (!Ecrire(L, Nouveau)) return false;
  E.IdentConnecte = 0;
  Notifier(E.AbonnesUtilisateurs, GM_Modification, Nouveau.Ident, &L.Courant);
  return true;
}

bool SupprimerUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  auto& L = E.Utilisateurs;
  if (!L.Position) return false;
  const Cardinal Ident = *L.Position;
  Retirer(L, Ident);
  E.IdentConnecte = 0;
  Notifier(E.AbonnesUtilisateurs, GM_Suppression, Ident, static_cast<const TypeUtilisateur*>(nullptr));
  return true;
}

void SupprimerTousUtilisateurs(bool GarderSuperviseur) {
  ParcourirUtilisateurs([&] {
    if (!GarderSuperviseur || UtilisateurCourantListe().Login.GetValeur() != LoginSuperviseur)
      SupprimerUtilisateurCourant();
    return false;
  });
}

void MarquerUtilisateursAbsents() {
  for (TypeUtilisateur& U : EtatUtilisateurs().Utilisateurs.Elements) U.Present = false;
}

void SupprimerUtilisateursAbsents() {
  ParcourirUtilisateurs([] {
    if (!UtilisateurCourantListe().Present) SupprimerUtilisateurCourant();
    return false;
  });
}

bool ChercherUtilisateurParIdent(Cardinal Ident) { return Charger(EtatUtilisateurs().Utilisateurs, Ident); }

bool ChercherUtilisateurParLogin(const TypeLoginCrypte& Login) {
  auto& L = EtatUtilisateurs().Utilisateurs;
  for (const TypeUtilisateur& U : L.Elements)
    if (MemesLogins(U.Login, Login)) return Charger(L, U.Ident);
  L.Position.reset();
  return false;
}

bool ChercherSuperviseur() {
  TypeLoginCrypte Login;
  Login.SetValeur(LoginSuperviseur);
  return ChercherUtilisateurParLogin(Login);
}

Cardinal IdentUtilisateurDeLogin(const TypeLoginCrypte& Login) {
  if (Login.GetValeur().empty()) return 0;
  auto& L = EtatUtilisateurs().Utilisateurs;
  for (const TypeUtilisateur& U : L.Elements)
    if (MemesLogins(U.Login, Login)) return U.Ident;
  return 0;
}

bool ParcourirUtilisateurs(const std::function<bool()>& Rappel) {
  return Parcourir(EtatUtilisateurs().Utilisateurs, Rappel);
}

bool EstSuperviseur() { return UtilisateurCourantListe().Genre == GenreUtilisateurSuperviseur; }
bool EstInvite() { return UtilisateurCourantListe().Genre == GenreUtilisateurInvite; }
bool EstUtilisateurProtege() { return EstSuperviseur() || EstInvite(); }

bool VerifierMotDePasse(const TypeLoginCrypte& Login, const TypeMotDePasseCrypte& MotDePasse, Integer& Code,
                        bool AccepterVide) {
  if (!ChercherUtilisateurParLogin(Login)) {
    Code = 1;
    return false;
  }
  std::string Attendu = UtilisateurCourantListe().MotDePasse.GetValeur();
  if (Attendu.empty() && AccepterVide) {
    Code = 0;
    return true;
  }
  std::string Donne = MotDePasse.GetValeur();
  const bool Egaux = EgalTempsConstant(Attendu, Donne);
  EffacerTexteClair(Attendu);
  EffacerTexteClair(Donne);
  Code = Egaux ? 0 : 2;
  return Egaux;
}

bool ChercherGroupeSurProfil(Cardinal Profil) {
  auto& E = EtatUtilisateurs();
  if (E.Utilisateurs.Courant.Genre == GenreUtilisateurSuperviseur) return ChercherGroupeAdministration();
  bool Trouve = false;
  Cardinal Groupe = 0;
  {
    TListeUtilisateursCle<TypeAffectationUtilisateur>::TSauvegarde S(E.Affectations);
    Trouve = ChercherAffectationUtilisateurParProfil(Profil, E.Utilisateurs.Courant.Ident);
    if (Trouve) Groupe = E.Affectations.Courant.Groupe;
  }
  if (!Trouve) {
    E.Groupes.Position.reset();
    return false;
  }
  return ChercherGroupeUtilisateursParIdent(Groupe);
}

bool ChercherGroupeUtilisateurSurProfil(Cardinal Utilisateur, Cardinal Profil) {
  if (!ChercherUtilisateurParIdent(Utilisateur)) return false;
  return ChercherGroupeSurProfil(Profil);
}

bool AccesProfilServeur(Cardinal Profil) {
  if (EstSuperviseur() || EstInvite()) return true;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde S(E.Groupes);
  return ChercherGroupeSurProfil(Profil);
}

bool EstAdministrateurSurProfil(Cardinal Profil) {
  if (EstSuperviseur()) return true;
  if (EstInvite()) return false;
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde S(E.Groupes);
  return ChercherGroupeSurProfil(Profil) && E.Groupes.Courant.Genre == GenreGroupeAdministration;
}

bool EstAdministrateurProfilCourant() { return EstAdministrateurSurProfil(ProfilServeurCourantListe().Ident()); }

bool EstAdministrateurSurUnProfil() {
  if (EstSuperviseur()) return true;
  auto& E = EtatUtilisateurs();
  std::vector<const TypeProfilServeur*> Profils;
  for (const TypeProfilServeur& P : E.Profils.Elements) Profils.push_back(&P);
  std::stable_sort(Profils.begin(), Profils.end(), [](const TypeProfilServeur* A, const TypeProfilServeur* B) {
    return MajusculesFrancais(A->Nom().GetValeur()) < MajusculesFrancais(B->Nom().GetValeur());
  });
  for (const TypeProfilServeur* P : Profils)
    if (EstAdministrateurSurProfil(P->Ident())) return true;
  return false;
}

Byte GenreGroupeSurProfil(Cardinal Profil) {
  auto& E = EtatUtilisateurs();
  TListeUtilisateursCle<TypeGroupeUtilisateurs>::TSauvegarde S(E.Groupes);
  const bool Trouve = E.Utilisateurs.Courant.Login.GetValeur() == LoginSuperviseur ? ChercherGroupeAdministration()
                                                                                    : ChercherGroupeSurProfil(Profil);
  return Trouve ? E.Groupes.Courant.Genre : GenreGroupeConsultation;
}

// ---- The connected user

void DefinirUtilisateurCourant(const TypeLoginCrypte& Login) {
  auto& E = EtatUtilisateurs();
  E.LoginConnecte = Login;
  E.IdentConnecte = E.Utilisateurs.Elements.empty() ? 0 : IdentUtilisateurDeLogin(Login);
}

void DefinirLoginUtilisateurCourant(std::string_view Login) {
  TypeLoginCrypte L;
  L.SetValeur(Login);
  DefinirUtilisateurCourant(L);
}

TypeLoginCrypte LoginUtilisateurCourantStocke() { return EtatUtilisateurs().LoginConnecte; }
std::string TexteLoginUtilisateurCourant() { return EtatUtilisateurs().LoginConnecte.GetValeur(); }

void OublierUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  E.LoginConnecte = LoginVide();
  E.IdentConnecte = 0;
}

Cardinal IdentUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  if (E.IdentConnecte == 0 && !E.Utilisateurs.Elements.empty())
    E.IdentConnecte = IdentUtilisateurDeLogin(E.LoginConnecte);
  return E.IdentConnecte;
}

Cardinal RechercherIdentUtilisateurCourant() {
  auto& E = EtatUtilisateurs();
  if (E.IdentConnecte == 0) E.IdentConnecte = IdentUtilisateurDeLogin(E.LoginConnecte);
  return E.IdentConnecte;
}

// ---- Groups

TypeGroupeUtilisateurs& GroupeCourantListe() { return EtatUtilisateurs().Groupes.Courant; }
bool GroupeCourantCharge() { return EtatUtilisateurs().Groupes.Position.has_value(); }
Integer NombreGroupesUtilisateurs() { return Integer(EtatUtilisateurs().Groupes.Elements.size()); }

bool AjouterGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Groupes;
  L.Courant = Groupe;
  if (!L.Existe) return false;
  for (const TypeGroupeUtilisateurs& G : L.Elements)
    if (G.Ident == Groupe.Ident || MemeTexteSansCasse(G.Nom.GetValeur(), Groupe.Nom.GetValeur())) {
      L.Position.reset();
      return false;
    }
  L.Elements.push_back(Groupe);
  L.Position = Groupe.Ident;
  Notifier(E.AbonnesGroupes, GM_Creation, Groupe.Ident, &L.Courant);
  return true;
}

bool ModifierGroupeUtilisateurs(const TypeGroupeUtilisateurs& Groupe) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Groupes;
  if (!Trouver(L, Groupe.Ident)) return false;
  for (const TypeGroupeUtilisateurs& G : L.Elements)
    if (G.Ident != Groupe.Ident && MemeTexteSansCasse(G.Nom.GetValeur(), Groupe.Nom.GetValeur())) return false;
  Ecrire(L, Groupe);
  Notifier(E.AbonnesGroupes, GM_Modification, Groupe.Ident, &L.Courant);
  return true;
}

bool SupprimerGroupeUtilisateursCourant() {
  auto& E = EtatUtilisateurs();
  auto& L = E.Groupes;
  if (!L.Position) return false;
  const Cardinal Ident = *L.Position;
  Retirer(L, Ident);
  Notifier(E.AbonnesGroupes, GM_Suppression, Ident,
           static_cast<const TypeGroupeUtilisateurs*>(nullptr));
  return true;
}

void SupprimerTousGroupesUtilisateurs() {
  ParcourirGroupesUtilisateurs([] {
    SupprimerGroupeUtilisateursCourant();
    return false;
  });
}

void MarquerGroupesUtilisateursAbsents() {
  for (TypeGroupeUtilisateurs& G : EtatUtilisateurs().Groupes.Elements) G.Present = false;
}

void SupprimerGroupesUtilisateursAbsents() {
  auto& L = EtatUtilisateurs().Groupes;
  std::vector<Cardinal> Absents;
  for (const TypeGroupeUtilisateurs& G : L.Elements)
    if (!G.Present) Absents.push_back(G.Ident);
  for (Cardinal Ident : Absents) Retirer(L, Ident);
}

bool ChercherGroupeUtilisateursParIdent(Cardinal Ident) { return Charger(EtatUtilisateurs().Groupes, Ident); }

bool ChercherGroupeUtilisateursParNom(std::string_view Nom) {
  auto& L = EtatUtilisateurs().Groupes;
  for (const TypeGroupeUtilisateurs& G : L.Elements)
    if (MemeTexteSansCasse(G.Nom.GetValeur(), Nom)) return Charger(L, G.Ident);
  L.Position.reset();
  return false;
}

bool ChercherGroupeAdministration() {
  auto& E = EtatUtilisateurs();
  if (E.GroupeAdministration) return Charger(E.Groupes, *E.GroupeAdministration);
  for (const TypeGroupeUtilisateurs& G : E.Groupes.Elements)
    if (G.Genre == GenreGroupeAdministration) {
      E.GroupeAdministration = G.Ident;
      return Charger(E.Groupes, G.Ident);
    }
  E.Groupes.Position.reset();
  return false;
}

bool ParcourirGroupesUtilisateurs(const std::function<bool()>& Rappel) {
  return Parcourir(EtatUtilisateurs().Groupes, Rappel);
}

bool EstGroupeAdministration() { return GroupeCourantListe().Genre == GenreGroupeAdministration; }
bool EstGroupeProtege() { return EstGroupeAdministration(); }

// ---- Server profiles

TypeProfilServeur& ProfilServeurCourantListe() { return EtatUtilisateurs().Profils.Courant; }
Integer NombreProfilsServeurs() { return Integer(EtatUtilisateurs().Profils.Elements.size()); }

bool AjouterProfilServeur(const TypeProfilServeur& Profil) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Profils;
  L.Courant = Profil;
  if (!L.Existe) return false;
  for (const TypeProfilServeur& P : L.Elements)
    if (P.Ident() == Profil.Ident() || MemeTexteSansCasse(P.Nom().GetValeur(), Profil.Nom().GetValeur()) ||
        MemeTexteSansCasse(P.Texte().GetValeur(), Profil.Texte().GetValeur())) {
      L.Position.reset();
      return false;
    }
  L.Elements.push_back(Profil);
  L.Position = Profil.Ident();
  Notifier(E.AbonnesProfils, GM_Creation, Profil.Ident(), &L.Courant);
  return true;
}

bool ModifierProfilServeur(const TypeProfilServeur& Profil) {
  auto& E = EtatUtilisateurs();
  if (!E.Profils.Existe || !Ecrire(E.Profils, Profil)) return false;
  Notifier(E.AbonnesProfils, GM_Modification, Profil.Ident(), &E.Profils.Courant);
  return true;
}

bool SupprimerProfilServeurCourant() {
  auto& E = EtatUtilisateurs();
  auto& L = E.Profils;
  if (!L.Position) return false;
  const Cardinal Ident = *L.Position;
  Retirer(L, Ident);
  Notifier(E.AbonnesProfils, GM_Suppression, Ident, static_cast<const TypeProfilServeur*>(nullptr));
  return true;
}

void SupprimerTousProfilsServeurs() {
  Parcourir(EtatUtilisateurs().Profils, [] {
    SupprimerProfilServeurCourant();
    return false;
  });
}

bool ChercherProfilServeurParNom(const TypeChaineCourte32& Nom) {
  auto& L = EtatUtilisateurs().Profils;
  for (const TypeProfilServeur& P : L.Elements)
    if (MemeTexteSansCasse(P.Nom().GetValeur(), Nom.GetValeur())) return Charger(L, P.Ident());
  L.Position.reset();
  return false;
}

bool ChercherProfilServeurParIdent(Cardinal Ident) {
  auto& L = EtatUtilisateurs().Profils;
  if (!L.Existe) return false;
  return Charger(L, Ident);
}

// ---- Assignments

TypeAffectationUtilisateur& AffectationCouranteListe() { return EtatUtilisateurs().Affectations.Courant; }
Integer NombreAffectationsUtilisateurs() { return Integer(EtatUtilisateurs().Affectations.Elements.size()); }

namespace {

// The group and the user exist; an administration group takes only a user
// allowed to administer.
bool AffectationAcceptable(const TypeAffectationUtilisateur& A) {
  auto& E = EtatUtilisateurs();
  const TypeGroupeUtilisateurs* G = Trouver(E.Groupes, A.Groupe);
  const TypeUtilisateur* U = Trouver(E.Utilisateurs, A.Utilisateur);
  if (!G || !U) return false;
  return G->Genre != GenreGroupeAdministration || U->AdministrationAutorisee;
}

}  // namespace

bool AjouterAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Affectations;
  if (!L.Existe || !AffectationAcceptable(Affectation)) return false;
  TypeAffectationUtilisateur A = InitialiserAffectationUtilisateur();
  A.Ident = Affectation.Ident;
  A.ProfilServeur = Affectation.ProfilServeur;
  A.Groupe = Affectation.Groupe;
  A.Utilisateur = Affectation.Utilisateur;
  for (const TypeAffectationUtilisateur& X : L.Elements)
    if (X.Ident == A.Ident || (X.ProfilServeur == A.ProfilServeur && X.Utilisateur == A.Utilisateur)) {
      L.Position.reset();
      return false;
    }
  L.Elements.push_back(A);
  L.Courant = A;
  L.Position = A.Ident;
  Notifier(E.AbonnesAffectations, GM_Creation, A.Ident, &L.Courant);
  return true;
}

bool ModifierAffectationUtilisateur(const TypeAffectationUtilisateur& Affectation) {
  auto& E = EtatUtilisateurs();
  auto& L = E.Affectations;
  if (!AffectationAcceptable(Affectation)) return false;
  const TypeAffectationUtilisateur* Ancienne = Trouver(L, Affectation.Ident);
  if (!Ancienne) return false;
  for (const TypeAffectationUtilisateur& X : L.Elements)
    if (X.Ident != Affectation.Ident && X.ProfilServeur == Affectation.ProfilServeur &&
        X.Utilisateur == Affectation.Utilisateur)
      return false;
  Ecrire(L, Affectation);
  Notifier(E.AbonnesAffectations, GM_Modification, Affectation.Ident, &L.Courant);
  return true;
}

bool SupprimerAffectationUtilisateurCourante() {
  auto& E = EtatUtilisateurs();
  auto& L = E.Affectations;
  if (!L.Position) return false;
  const Cardinal Ident = *L.Position;
  Retirer(L, Ident);
  Notifier(E.AbonnesAffectations, GM_Suppression, Ident,
           static_cast<const TypeAffectationUtilisateur*>(nullptr));
  return true;
}

void SupprimerToutesAffectationsUtilisateurs() {
  ParcourirAffectationsUtilisateurs([] {
    SupprimerAffectationUtilisateurCourante();
    return false;
  });
}

void MarquerAffectationsUtilisateursAbsentes() {
  for (TypeAffectationUtilisateur& A : EtatUtilisateurs().Affectations.Elements) A.Present = 0;
}

void SupprimerAffectationsUtilisateursAbsentes() {
  auto& L = EtatUtilisateurs().Affectations;
  std::vector<Cardinal> Absentes;
  for (const TypeAffectationUtilisateur& A : L.Elements)
    if (A.Present == 0) Absentes.push_back(A.Ident);
  for (Cardinal Ident : Absentes) Retirer(L, Ident);
}

bool ChercherAffectationUtilisateurParIdent(Cardinal Ident) {
  return Charger(EtatUtilisateurs().Affectations, Ident);
}

bool ChercherAffectationUtilisateurParProfil(Cardinal Profil, Cardinal Utilisateur) {
  auto& L = EtatUtilisateurs().Affectations;
  for (const TypeAffectationUtilisateur& A : L.Elements)
    if (A.ProfilServeur == Profil && A.Utilisateur == Utilisateur) return Charger(L, A.Ident);
  L.Position.reset();
  return false;
}

bool ParcourirAffectationsUtilisateurs(const std::function<bool()>& Rappel) {
  return Parcourir(EtatUtilisateurs().Affectations, Rappel);
}

// ---- Subscribers

void AbonnerChangementUtilisateurs(const void* Cle, TypeNotifierChangementUtilisateurs Rappel) {
  Abonner(EtatUtilisateurs().AbonnesUtilisateurs, Cle, std::move(Rappel));
}
void DesabonnerChangementUtilisateurs(const void* Cle) { Desabonner(EtatUtilisateurs().AbonnesUtilisateurs, Cle); }
void AbonnerChangementGroupesUtilisateurs(const void* Cle, TypeNotifierChangementGroupesUtilisateurs Rappel) {
  Abonner(EtatUtilisateurs().AbonnesGroupes, Cle, std::move(Rappel));
}
void DesabonnerChangementGroupesUtilisateurs(const void* Cle) { Desabonner(EtatUtilisateurs().AbonnesGroupes, Cle); }
void AbonnerChangementProfilsServeurs(const void* Cle, TypeNotifierChangementProfilsServeurs Rappel) {
  Abonner(EtatUtilisateurs().AbonnesProfils, Cle, std::move(Rappel));
}
void DesabonnerChangementProfilsServeurs(const void* Cle) { Desabonner(EtatUtilisateurs().AbonnesProfils, Cle); }
void AbonnerChangementAffectationsUtilisateurs(const void* Cle,
                                               TypeNotifierChangementAffectationsUtilisateurs Rappel) {
  Abonner(EtatUtilisateurs().AbonnesAffectations, Cle, std::move(Rappel));
}
void DesabonnerChangementAffectationsUtilisateurs(const void* Cle) {
  Desabonner(EtatUtilisateurs().AbonnesAffectations, Cle);
}

bool GroupeAvecUtilisateurConnu(Cardinal, bool Deja, const TBaseUtilisateurs&) {
  // The detached base is never filled in this program: no assignment to walk.
  return Deja;
}

// ---- State

TEtatUtilisateurs& EtatUtilisateurs() {
  static auto* Etat = [] {
    auto* E = new TEtatUtilisateurs;
    E->LoginConnecte = LoginVide();
    return E;
  }();
  return *Etat;
}

void ReinitialiserEtatUtilisateurs() {
  auto& E = EtatUtilisateurs();
  CreerListeAffectationsUtilisateurs();
  CreerListeProfilsServeurs();
  CreerListeGroupesUtilisateurs();
  CreerListeUtilisateurs();
  E.Utilisateurs.Courant = {};
  E.Groupes.Courant = {};
  E.Profils.Courant = {};
  E.Affectations.Courant = {};
  OublierUtilisateurCourant();
  E.ModifMotDePassePossible = false;
  E.MotDePasseVide = false;
  E.IdentProfesseurConnecte = 0;
  E.NumeroProfesseurConnecte = 0;
  E.IdentPersonnelConnecte = 0;
  E.ProfesseurConnecteOptionA = false;
  E.ProfesseurConnecteOptionB = false;
  E.ModeAccesConnexion = TypeAcces::Modification;
}

}  // namespace grd
