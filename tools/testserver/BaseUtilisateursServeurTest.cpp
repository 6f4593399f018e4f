#include "BaseUtilisateursServeurTest.h"

#include <algorithm>
#include <cstring>

#include "net/CodesMessages.h"
#include "platform/Collation.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

namespace {

void U32(std::vector<Byte>& R, Cardinal V) {
  for (int i = 0; i < 4; ++i) R.push_back(Byte(V >> (8 * i)));
}
Cardinal LireU32(const Byte* P) {
  return Cardinal(P[0]) | Cardinal(P[1]) << 8 | Cardinal(P[2]) << 16 | Cardinal(P[3]) << 24;
}
void Texte(std::vector<Byte>& R, const std::string& T) {
  Byte Octets[TypeChaineCourte32::TailleOctets];
  TypeChaineCourte32(T).EcrireOctets(Octets);
  R.insert(R.end(), std::begin(Octets), std::end(Octets));
}
std::string LireTexte(const Byte* P) { return TypeChaineCourte32::LireOctets(P).GetValeur(); }

std::vector<Byte> OrdreModif(Byte Action, Cardinal Liste, Cardinal Ident, const std::vector<Byte>& Enregistrement) {
  std::vector<Byte> R{Action};
  U32(R, Liste);
  U32(R, Ident);
  R.insert(R.end(), Enregistrement.begin(), Enregistrement.end());
  return R;
}

bool MemeTexte(const std::string& A, const std::string& B) { return MajusculesFrancais(A) == MajusculesFrancais(B); }

constexpr Cardinal ListeUtilisateurs = 2, ListeGroupes = 3, ListeAffectations = 4;

}  // namespace

TBaseUtilisateursServeurTest::TBaseUtilisateursServeurTest() {
  Profils = {{1, "Bidon"}};
  Utilisateurs = {{1, "Superviseur", "SPR", "", true, true},
                  {2, "Invité", "INV", "", false, false},
                  {3, "Administrateur", "ADM", "ADMIN1", true, true},
                  {4, "Conseiller", "CPE1", "CPE2024", true, false},
                  {5, "Sans groupe", "SEUL", "SEUL1", true, false},
                  {6, "Martin", "MARTIN", "SOLEIL", true, false},
                  {7, "Durand", "DURAND", "LUNE2024", true, true}};
  Groupes = {{10, "Administration", 0, {}},
             {11, "CPE", 1, {8, 36, 41}},
             {12, "Infirmier(e)", 1, {}},
             {13, "Consultation", 3, {}}};
  Affectations = {{20, 1, 10, 3}, {21, 1, 11, 4}, {22, 1, 13, 6}, {23, 1, 10, 7}};
}

std::vector<Byte> TBaseUtilisateursServeurTest::FormeUtilisateur(const TUtilisateur& U) {
  std::vector<Byte> R;
  U32(R, U.Ident);
  Texte(R, U.Nom);
  TypeLoginCrypte L;
  L.SetValeur(U.Login);
  R.insert(R.end(), std::begin(L.Octets), std::end(L.Octets));
  TypeMotDePasseCrypte M;
  M.SetValeur(U.MotDePasse);
  R.insert(R.end(), std::begin(M.Octets), std::end(M.Octets));
  R.push_back(U.ModifMotDePasse);
  R.push_back(U.Administration);
  return R;
}

std::vector<Byte> TBaseUtilisateursServeurTest::FormeGroupe(const TGroupe& G) {
  std::vector<Byte> R;
  U32(R, G.Ident);
  Texte(R, G.Nom);
  R.push_back(G.Genre);
  R.push_back(0);
  for (int n = 0; n < 256; ++n) R.push_back(n > 0 && G.Droits.count(n) ? 1 : 0);
  R.push_back(0);
  U32(R, 0);
  return R;
}

std::vector<Byte> TBaseUtilisateursServeurTest::FormeGroupeBrute(const TGroupe& G) {
  std::vector<Byte> R;
  U32(R, G.Ident);
  Texte(R, G.Nom);
  R.push_back(G.Genre);
  std::array<Byte, 32> Ensemble{};
  for (int n : G.Droits) Ensemble[std::size_t(n / 8)] |= Byte(1u << (n % 8));
  R.insert(R.end(), Ensemble.begin(), Ensemble.end());
  R.push_back(0);
  U32(R, 0);
  R.push_back(1);
  R.insert(R.end(), 3, 0);
  return R;
}

std::vector<Byte> TBaseUtilisateursServeurTest::FormeProfil(const TProfil& P) {
  std::vector<Byte> R;
  U32(R, P.Ident);
  Texte(R, P.Nom);
  Byte Texte30[TypeChaineCourte30::TailleOctets];
  TypeChaineCourte30("Profil " + std::to_string(P.Ident)).EcrireOctets(Texte30);
  R.insert(R.end(), std::begin(Texte30), std::end(Texte30));
  R.resize(1016, 0);
  return R;
}

std::vector<Byte> TBaseUtilisateursServeurTest::FormeAffectation(const TAffectation& A) {
  std::vector<Byte> R;
  U32(R, A.Ident);
  U32(R, A.Profil);
  U32(R, A.Groupe);
  U32(R, A.Utilisateur);
  R.push_back(1);
  R.insert(R.end(), 3, 0);
  return R;
}

std::vector<std::pair<Cardinal, std::vector<Byte>>> TBaseUtilisateursServeurTest::MessagesProfils() const {
  std::vector<std::pair<Cardinal, std::vector<Byte>>> R;
  for (const TProfil& P : Profils) R.emplace_back(CM_ENVOYER_PROFIL_SRV, FormeProfil(P));
  return R;
}

std::vector<std::pair<Cardinal, std::vector<Byte>>> TBaseUtilisateursServeurTest::MessagesUtilisateurs() const {
  std::vector<std::pair<Cardinal, std::vector<Byte>>> R;
  for (const TUtilisateur& U : Utilisateurs) R.emplace_back(CM_ENVOYER_UTILISATEUR, FormeUtilisateur(U));
  for (const TGroupe& G : Groupes) R.emplace_back(CM_ENVOYER_PROFIL_UTIL, FormeGroupe(G));
  for (const TAffectation& A : Affectations) R.emplace_back(CM_ENVOYER_AFFECTATION_UTIL, FormeAffectation(A));
  return R;
}

TBaseUtilisateursServeurTest::TUtilisateur* TBaseUtilisateursServeurTest::Utilisateur(Cardinal Ident) {
  for (TUtilisateur& U : Utilisateurs)
    if (U.Ident == Ident) return &U;
  return nullptr;
}
TBaseUtilisateursServeurTest::TGroupe* TBaseUtilisateursServeurTest::Groupe(Cardinal Ident) {
  for (TGroupe& G : Groupes)
    if (G.Ident == Ident) return &G;
  return nullptr;
}
TBaseUtilisateursServeurTest::TAffectation* TBaseUtilisateursServeurTest::Affectation(Cardinal Ident) {
  for (TAffectation& A : Affectations)
    if (A.Ident == Ident) return &A;
  return nullptr;
}

std::optional<TBaseUtilisateursServeurTest::TResultat> TBaseUtilisateursServeurTest::Appliquer(
    Cardinal Code, std::span<const Byte> D) {
  TResultat R;
  auto LoginPris = [&](const std::string& Login, Cardinal Sauf) {
    return std::any_of(Utilisateurs.begin(), Utilisateurs.end(),
                       [&](const TUtilisateur& U) { return U.Ident != Sauf && MemeTexte(U.Login, Login); });
  };
  auto NomPris = [&](const std::string& Nom, Cardinal Sauf) {
    return std::any_of(Groupes.begin(), Groupes.end(),
                       [&](const TGroupe& G) { return G.Ident != Sauf && MemeTexte(G.Nom, Nom); });
  };
  // The checks of an assignment: group and user exist, an administration
  // group takes only a user allowed to administer, one group per profile.
  auto AffectationValide = [&](const TAffectation& A) {
    const TGroupe* G = Groupe(A.Groupe);
    const TUtilisateur* U = Utilisateur(A.Utilisateur);
    if (!G || !U || (G->Genre == 0 && !U->Administration)) return false;
    return std::none_of(Affectations.begin(), Affectations.end(), [&](const TAffectation& X) {
      return X.Ident != A.Ident && X.Profil == A.Profil && X.Utilisateur == A.Utilisateur;
    });
  };
  auto LireAffectation = [&](TAffectation& A) {
    A.Ident = LireU32(D.data());
    A.Profil = LireU32(D.data() + 4);
    A.Groupe = LireU32(D.data() + 8);
    A.Utilisateur = LireU32(D.data() + 12);
  };
  switch (Code) {
    case CM_CREER_UTILISATEUR: {
      if (D.size() != TypeLoginCrypte::TailleOctets) return R;
      TypeLoginCrypte L;
      std::memcpy(L.Octets, D.data(), D.size());
      TUtilisateur U;
      U.Login = L.GetValeur();
      if (U.Login.empty() || LoginPris(U.Login, 0)) return R;
      U.Ident = FProchainIdent++;
      U.Nom = U.Login;
      Utilisateurs.push_back(U);
      R = {1, U.Ident, OrdreModif(0, ListeUtilisateurs, U.Ident, FormeUtilisateur(U))};
      return R;
    }
    case CM_MODIFIER_UTILISATEUR: {
      if (D.size() < 168) return R;
      TUtilisateur* U = Utilisateur(LireU32(D.data()));
      if (!U) return R;
      TypeLoginCrypte L;
      std::memcpy(L.Octets, D.data() + 70, 68);
      TypeMotDePasseCrypte M;
      std::memcpy(M.Octets, D.data() + 138, 28);
      const std::string Login = L.GetValeur();
      if (Login.empty() || LoginPris(Login, U->Ident)) return R;
      U->Nom = LireTexte(D.data() + 4);
      U->Login = Login;
      U->MotDePasse = M.GetValeur();
      U->ModifMotDePasse = D[166] != 0;
      U->Administration = D[167] != 0;
      R = {1, U->Ident, OrdreModif(1, ListeUtilisateurs, U->Ident, FormeUtilisateur(*U))};
      return R;
    }
    case CM_SUPPRIMER_UTILISATEUR: {
      if (D.size() != 4) return R;
      const Cardinal Ident = LireU32(D.data());
      TUtilisateur* U = Utilisateur(Ident);
      // The supervisor and the guest are never deleted.
      if (!U || U->Login == "SPR" || U->Login == "INV") return R;
      std::erase_if(Utilisateurs, [&](const TUtilisateur& X) { return X.Ident == Ident; });
      std::erase_if(Affectations, [&](const TAffectation& A) { return A.Utilisateur == Ident; });
      R = {1, Ident, OrdreModif(2, ListeUtilisateurs, Ident, {})};
      return R;
    }
    case CM_CREER_GROUPE_UTILISATEURS: {
      if (D.size() != TypeChaineCourte32::TailleOctets) return R;
      TGroupe G;
      G.Nom = LireTexte(D.data());
      if (G.Nom.empty() || NomPris(G.Nom, 0)) return R;
      G.Ident = FProchainIdent++;
      G.Genre = 3;
      Groupes.push_back(G);
      R = {1, G.Ident, OrdreModif(0, ListeGroupes, G.Ident, FormeGroupeBrute(G))};
      return R;
    }
    case CM_MODIFIER_GROUPE_UTILISATEURS: {
      if (D.size() < 333) return R;
      TGroupe* G = Groupe(LireU32(D.data()));
      if (!G) return R;
      const std::string Nom = LireTexte(D.data() + 4);
      if (Nom.empty() || NomPris(Nom, G->Ident)) return R;
      G->Nom = Nom;
      G->Genre = D[70];
      G->Droits.clear();
      for (int n = 1; n < 256; ++n)
        if (D[72 + std::size_t(n)] == 1) G->Droits.insert(n);
      R = {1, G->Ident, OrdreModif(1, ListeGroupes, G->Ident, FormeGroupeBrute(*G))};
      return R;
    }
    case CM_SUPPRIMER_GROUPE_UTILISATEURS: {
      if (D.size() != 4) return R;
      const Cardinal Ident = LireU32(D.data());
      TGroupe* G = Groupe(Ident);
      if (!G || G->Genre == 0) return R;
      std::erase_if(Groupes, [&](const TGroupe& X) { return X.Ident == Ident; });
      std::erase_if(Affectations, [&](const TAffectation& A) { return A.Groupe == Ident; });
      R = {1, Ident, OrdreModif(2, ListeGroupes, Ident, {})};
      return R;
    }
    case CM_CREER_AFFECTATION_UTIL: {
      if (D.size() != 20) return R;
      TAffectation A;
      LireAffectation(A);
      A.Ident = 0;
      if (!AffectationValide(A)) return R;
      A.Ident = FProchainIdent++;
      Affectations.push_back(A);
      R = {1, A.Ident, OrdreModif(0, ListeAffectations, A.Ident, FormeAffectation(A))};
      return R;
    }
    case CM_MODIFIER_AFFECTATION_UTIL: {
      if (D.size() != 20) return R;
      TAffectation A;
      LireAffectation(A);
      TAffectation* Ancienne = Affectation(A.Ident);
      if (!Ancienne || !AffectationValide(A)) return R;
      *Ancienne = A;
      R = {1, A.Ident, OrdreModif(1, ListeAffectations, A.Ident, FormeAffectation(A))};
      return R;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace grd
