#include "users/ModuleUtilisateurs.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "engine/UtilisateurConnecte.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/programme/FichierControle.h"
#include "net/KvClientUtilisateurs.h"
#include "net/PortsUtilisateurs.h"
#include "platform/Flux.h"
#include "tables/structure/OperationsClasses.h"
#include "tables/structure/OperationsClassesLiees.h"
#include "users/AccesUtilisateurs.h"
#include "users/AutorisationPersonnel.h"
#include "users/AutorisationProfesseur.h"
#include "users/ChainesUtilisateurs.h"
#include "users/ChangementMotDePasse.h"
#include "users/DroitsFonctionnels.h"
#include "users/RequetesDroits.h"
#include "users/SaisieIdentification.h"
#include "users/UtilisateurCourant.h"

namespace grd {

namespace {

std::span<const Byte> Octets(const TEnregistrementUtilisateurs& E) { return {E.data(), E.size()}; }

// One list of the port: a record of the wrong size is refused.
class TListeUtilisateursPort : public IListeUtilisateursLocale {
 public:
  explicit TListeUtilisateursPort(TypeListeUtilisateurs Liste) : FListe(Liste) {}

  bool Existe(Cardinal Numero) override {
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: return ChercherUtilisateurParIdent(Numero);
      case TypeListeUtilisateurs::GroupesUtilisateurs: return ChercherGroupeUtilisateursParIdent(Numero);
      case TypeListeUtilisateurs::ProfilsServeur: return ChercherProfilServeurParIdent(Numero);
      case TypeListeUtilisateurs::Affectations: return ChercherAffectationUtilisateurParIdent(Numero);
    }
    return false;
  }

  bool Ajouter(const TEnregistrementUtilisateurs& E) override {
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: {
        auto U = TypeUtilisateur::DepuisEnregistrement(Octets(E));
        if (!U) return false;
        U->Present = true;
        return AjouterUtilisateur(*U);
      }
      case TypeListeUtilisateurs::GroupesUtilisateurs: {
        auto G = TypeGroupeUtilisateurs::DepuisEnregistrement(Octets(E));
        if (!G) return false;
        G->Present = true;
        return AjouterGroupeUtilisateurs(*G);
      }
      case TypeListeUtilisateurs::ProfilsServeur: {
        auto P = TypeProfilServeur::DepuisEnregistrement(Octets(E));
        return P && AjouterProfilServeur(*P);
      }
      case TypeListeUtilisateurs::Affectations: {
        auto A = TypeAffectationUtilisateur::DepuisEnregistrement(Octets(E));
        return A && AjouterAffectationUtilisateur(*A);
      }
    }
    return false;
  }

  // A received record overwrites the known one (its present mark kept).
  bool Modifier(const TEnregistrementUtilisateurs& E) override {
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: {
        auto U = TypeUtilisateur::DepuisEnregistrement(Octets(E));
        if (!U || !ChercherUtilisateurParIdent(U->Ident)) return false;
        U->Present = UtilisateurCourantListe().Present;
        return ModifierUtilisateur(*U);
      }
      case TypeListeUtilisateurs::GroupesUtilisateurs: {
        auto G = TypeGroupeUtilisateurs::DepuisEnregistrement(Octets(E));
        if (!G || !ChercherGroupeUtilisateursParIdent(G->Ident)) return false;
        G->Present = GroupeCourantListe().Present;
        return ModifierGroupeUtilisateurs(*G);
      }
      case TypeListeUtilisateurs::ProfilsServeur: {
        auto P = TypeProfilServeur::DepuisEnregistrement(Octets(E));
        return P && ModifierProfilServeur(*P);
      }
      case TypeListeUtilisateurs::Affectations: {
        auto A = TypeAffectationUtilisateur::DepuisEnregistrement(Octets(E));
        return A && ModifierAffectationUtilisateur(*A);
      }
    }
    return false;
  }

  bool Supprimer(bool Notifier) override {
    auto& Etat = EtatUtilisateurs();
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: return SupprimerUtilisateurCourant();
      case TypeListeUtilisateurs::GroupesUtilisateurs: {
        if (Notifier) return SupprimerGroupeUtilisateursCourant();
        if (!Etat.Groupes.Position) return false;
        std::erase_if(Etat.Groupes.Elements, [&](const auto& G) { return G.Ident == *Etat.Groupes.Position; });
        Etat.Groupes.Position.reset();
        return true;
      }
      case TypeListeUtilisateurs::ProfilsServeur: return SupprimerProfilServeurCourant();
      case TypeListeUtilisateurs::Affectations: return SupprimerAffectationUtilisateurCourante();
    }
    return false;
  }

  void Recreer() override {
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: CreerListeUtilisateurs(); break;
      case TypeListeUtilisateurs::GroupesUtilisateurs: CreerListeGroupesUtilisateurs(); break;
      case TypeListeUtilisateurs::ProfilsServeur: CreerListeProfilsServeurs(); break;
      case TypeListeUtilisateurs::Affectations: CreerListeAffectationsUtilisateurs(); break;
    }
  }

  TEnregistrementUtilisateurs EnregistrementPositionne() override {
    auto& E = EtatUtilisateurs();
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs:
        return E.Utilisateurs.Position ? E.Utilisateurs.Courant.VersEnregistrement() : TEnregistrementUtilisateurs{};
      case TypeListeUtilisateurs::GroupesUtilisateurs:
        return E.Groupes.Position ? E.Groupes.Courant.VersEnregistrement() : TEnregistrementUtilisateurs{};
      case TypeListeUtilisateurs::ProfilsServeur:
        return E.Profils.Position ? E.Profils.Courant.VersEnregistrement() : TEnregistrementUtilisateurs{};
      case TypeListeUtilisateurs::Affectations:
        return E.Affectations.Position ? E.Affectations.Courant.VersEnregistrement() : TEnregistrementUtilisateurs{};
    }
    return {};
  }

  bool MarquerConfirme() override {
    auto& E = EtatUtilisateurs();
    auto Marquer = [](auto& L, auto Fixer) {
      if (!L.Position) return false;
      for (auto& R : L.Elements)
        if (R.Ident == *L.Position) {
          Fixer(R);
          Fixer(L.Courant);
          return true;
        }
      return false;
    };
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs:
        return Marquer(E.Utilisateurs, [](TypeUtilisateur& U) { U.Present = true; });
      case TypeListeUtilisateurs::GroupesUtilisateurs:
        return Marquer(E.Groupes, [](TypeGroupeUtilisateurs& G) { G.Present = true; });
      case TypeListeUtilisateurs::Affectations:
        return Marquer(E.Affectations, [](TypeAffectationUtilisateur& A) { A.Present = 1; });
      case TypeListeUtilisateurs::ProfilsServeur: return E.Profils.Position.has_value();
    }
    return false;
  }

  void Verrouiller() override { Verrou().lock(); }
  void Deverrouiller() override { Verrou().unlock(); }

 private:
  std::recursive_mutex& Verrou() {
    auto& E = EtatUtilisateurs();
    switch (FListe) {
      case TypeListeUtilisateurs::Utilisateurs: return E.Utilisateurs.Verrou;
      case TypeListeUtilisateurs::GroupesUtilisateurs: return E.Groupes.Verrou;
      case TypeListeUtilisateurs::ProfilsServeur: return E.Profils.Verrou;
      case TypeListeUtilisateurs::Affectations: break;
    }
    return E.Affectations.Verrou;
  }
  TypeListeUtilisateurs FListe;
};

std::vector<Byte> LireTout(TStream& Flux) {
  std::vector<Byte> Tampon(std::size_t(std::max<Int64>(0, Flux.Restant())));
  if (!Tampon.empty()) Tampon.resize(std::size_t(Flux.Read(Tampon.data(), Int64(Tampon.size()))));
  return Tampon;
}

class TBaseUtilisateursPort : public IBaseUtilisateurs {
 public:
  bool LireUtilisateur(TStream& Flux, TEnregistrementUtilisateurs& Utilisateur) override {
    const std::vector<Byte> Tampon = LireTout(Flux);
    auto U = LireUtilisateurReseau(Tampon);
    if (!U) return false;
    Utilisateur = U->VersEnregistrement();
    return true;
  }
  std::vector<Byte> EcrireUtilisateur(const TEnregistrementUtilisateurs& Utilisateur) override {
    auto U = TypeUtilisateur::DepuisEnregistrement(Octets(Utilisateur));
    return U ? EcrireUtilisateurReseau(*U) : std::vector<Byte>{};
  }
  bool LireGroupeUtilisateurs(TStream& Flux, TEnregistrementUtilisateurs& Groupe) override {
    const std::vector<Byte> Tampon = LireTout(Flux);
    auto G = LireGroupeReseau(Tampon);
    if (!G) return false;
    Groupe = G->VersEnregistrement();
    return true;
  }
  std::vector<Byte> EcrireGroupeUtilisateurs(const TEnregistrementUtilisateurs& Groupe) override {
    auto G = TypeGroupeUtilisateurs::DepuisEnregistrement(Octets(Groupe));
    return G ? EcrireGroupeReseau(*G) : std::vector<Byte>{};
  }

  IListeUtilisateursLocale& Liste(TypeListeUtilisateurs Liste) override {
    switch (Liste) {
      case TypeListeUtilisateurs::Utilisateurs: return FUtilisateurs;
      case TypeListeUtilisateurs::GroupesUtilisateurs: return FGroupes;
      case TypeListeUtilisateurs::ProfilsServeur: return FProfils;
      case TypeListeUtilisateurs::Affectations: break;
    }
    return FAffectations;
  }

  void MarquerNonConfirmes() override {
    MarquerUtilisateursAbsents();
    MarquerGroupesUtilisateursAbsents();
    MarquerAffectationsUtilisateursAbsentes();
  }
  void SupprimerNonConfirmes() override {
    SupprimerUtilisateursAbsents();
    SupprimerGroupesUtilisateursAbsents();
    SupprimerAffectationsUtilisateursAbsentes();
  }

  void AbonnerListesUtilisateurs(const void* Abonne, TNotificationsListesUtilisateurs N) override {
    if (N.SurChangementUtilisateurs)
      AbonnerChangementUtilisateurs(
          Abonne, [F = N.SurChangementUtilisateurs](TypeGenreModif, Cardinal, const TypeUtilisateur*) { F(); });
    if (N.SurChangementGroupesUtilisateurs)
      AbonnerChangementGroupesUtilisateurs(
          Abonne,
          [F = N.SurChangementGroupesUtilisateurs](TypeGenreModif, Cardinal, const TypeGroupeUtilisateurs*) { F(); });
    if (N.SurChangementProfilsServeurs)
      AbonnerChangementProfilsServeurs(
          Abonne, [F = N.SurChangementProfilsServeurs](TypeGenreModif, Cardinal, const TypeProfilServeur*) { F(); });
    if (N.SurChangementAffectationsUtilisateurs)
      AbonnerChangementAffectationsUtilisateurs(
          Abonne, [F = N.SurChangementAffectationsUtilisateurs](TypeGenreModif, Cardinal,
                                                               const TypeAffectationUtilisateur*) { F(); });
  }
  void DesabonnerListesUtilisateurs(const void* Abonne) override {
    DesabonnerChangementUtilisateurs(Abonne);
    DesabonnerChangementGroupesUtilisateurs(Abonne);
    DesabonnerChangementProfilsServeurs(Abonne);
    DesabonnerChangementAffectationsUtilisateurs(Abonne);
  }

  // The login's idents: a staff connection names the staff member, a
  // teacher connection the teacher.
  void DefinirUtilisateurCourant(std::optional<Cardinal> Utilisateur) override {
    DefinirIdentPersonnelConnecte(Utilisateur.value_or(0));
  }
  void DefinirProfesseurCourant(std::optional<Cardinal> Utilisateur) override {
    DefinirIdentProfesseurConnecte(Utilisateur.value_or(0));
    RecalculerNumeroProfesseurConnecte();
  }
  bool EstProfesseurConnecte() override { return grd::EstProfesseurConnecte(); }
  bool EstPersonnelConnecte() override { return grd::EstPersonnelConnecte(); }
  bool EstSansProfesseurNiPersonnel() override { return grd::EstSansProfesseurNiPersonnel(); }
  Integer GenreGroupeUtilisateur(Cardinal Utilisateur) override {
    auto& E = EtatUtilisateurs();
    TListeUtilisateursCle<TypeUtilisateur>::TSauvegarde S(E.Utilisateurs);
    if (!ChercherUtilisateurParIdent(Utilisateur)) return GenreGroupeConsultation;
    return GenreGroupeSurProfil(E.IdentProfilServeurApplication);
  }
  bool ChercherUtilisateurParLogin(const TypeLoginCrypte& Login) override { return grd::ChercherUtilisateurParLogin(Login); }
  // Bytes 6 to 9 of the positioned user's flags: may change password,
  // administration allowed, present, kind.
  Byte OptionUtilisateurPositionne(Integer Indice) override {
    if (!UtilisateurCourantCharge() || Indice < 6 || Indice > 9) return 0;
    return UtilisateurCourantListe().VersEnregistrement()[std::size_t(160 + Indice)];
  }
  std::string LoginUtilisateurCourant() override { return TexteLoginUtilisateurCourant(); }
  TypeLoginCrypte LoginUtilisateurCourantStocke() override { return grd::LoginUtilisateurCourantStocke(); }

  // The connection ends (null): the connected user, the teacher and staff
  // member, their options and the access mode are forgotten, and the
  // server profiles with the link.
  void ConnexionBaseUtilisateurs(TKvClientDonnees* Client) override {
    if (Client) return;
    OublierConnexionUtilisateur();
    LibererListeProfilsServeurs();
    CreerListeProfilsServeurs();
  }
  // The link dropped: the connection's user is forgotten with the server
  // profiles, and no cursor is left on a record.
  void ReinitialiserCurseurUtilisateurs() override {
    OublierConnexionUtilisateur();
    LibererListeProfilsServeurs();
    CreerListeProfilsServeurs();
    auto& E = EtatUtilisateurs();
    E.Utilisateurs.Position.reset();
    E.Groupes.Position.reset();
    E.Profils.Position.reset();
    E.Affectations.Position.reset();
  }
  void LoginAccepte(bool Possible) override { DefinirModifMotDePassePossible(Possible); }
  void LoginRefuse() override { OublierConnexionUtilisateur(); }
  void DefinirArticleUtilisateurCourant(TObject*) override {
    // The teacher's article follows his ident after each read.
    RecalculerNumeroProfesseurConnecte();
  }

 private:
  TListeUtilisateursPort FUtilisateurs{TypeListeUtilisateurs::Utilisateurs};
  TListeUtilisateursPort FGroupes{TypeListeUtilisateurs::GroupesUtilisateurs};
  TListeUtilisateursPort FProfils{TypeListeUtilisateurs::ProfilsServeur};
  TListeUtilisateursPort FAffectations{TypeListeUtilisateurs::Affectations};
};

// The user list's cursors saved by the password alignment.
std::vector<std::pair<TypeUtilisateur, std::optional<Cardinal>>>& PileCurseurs() {
  static auto* Pile = new std::vector<std::pair<TypeUtilisateur, std::optional<Cardinal>>>;
  return *Pile;
}

std::string VersChaine(const TypeMotDePasseCrypte& M) {
  return std::string(reinterpret_cast<const char*>(M.Octets), TypeMotDePasseCrypte::TailleOctets);
}

}  // namespace

void InitialiserModuleUtilisateurs() {
  // The profile tables take the place of their raw stand-ins in the bases.
  InscrireTable<TNetAutorisationPersonnel>();
  InscrireTable<TNetAutorisationProfesseur>();
  // The password screen lets a teacher in only when his profile allows
  // this program's teacher mode.
  DefinirEntreeProgrammeAutorisee([] { return TAutorisationProfesseur::EntreeProgrammeAutoriseeConnecte(); });
  EnregistrerChainesRessources(ChainesRessourcesUtilisateurs());
  static TBaseUtilisateursPort Port;
  DefinirBaseUtilisateurs(&Port);
  // After an order on the lists, a connected user created or renamed there
  // gets his ident.
  DefinirChangementsUtilisateurs(nullptr, [](TypeListeUtilisateurs Liste, TypeActionListeUtilisateurs) {
    if (Liste == TypeListeUtilisateurs::Utilisateurs) RechercherIdentUtilisateurCourant();
  });
  DefinirLoginUtilisateurConnecte([] { return TexteLoginUtilisateurCourant(); });

  TPortsMotDePasseSPR SPR;
  SPR.ExisteUtilisateurSPR = [] { return ChercherSuperviseur(); };
  SPR.MotDePasseUtilisateurSPR = [] { return VersChaine(UtilisateurCourantListe().MotDePasse); };
  SPR.Valeur = [](const std::string& Stocke) {
    if (Stocke.size() != TypeMotDePasseCrypte::TailleOctets) return Stocke;
    TypeMotDePasseCrypte M;
    std::memcpy(M.Octets, Stocke.data(), Stocke.size());
    return M.GetValeur();
  };
  SPR.EstProfesseurConnecteOrdinaire = [] { return EstProfesseurConnecteOrdinaire(); };
  SPR.EmpilerCourant = [] {
    auto& L = EtatUtilisateurs().Utilisateurs;
    PileCurseurs().emplace_back(L.Courant, L.Position);
  };
  SPR.DepilerCourant = [] {
    auto& Pile = PileCurseurs();
    if (Pile.empty()) return;
    auto& L = EtatUtilisateurs().Utilisateurs;
    L.Courant = Pile.back().first;
    L.Position = Pile.back().second;
    Pile.pop_back();
  };
  DefinirPortsMotDePasseSPR(std::move(SPR));

  TPortsExtractionProfesseur Extraction;
  Extraction.EstSansProfesseurNiPersonnel = [] { return EstSansProfesseurNiPersonnel(); };
  Extraction.EstPersonnelConnecte = [] { return EstPersonnelConnecte(); };
  Extraction.NumeroProfesseurConnecte = [] { return NumeroProfesseurConnecte(); };
  Extraction.ProfesseurConnecteOptionA = [] { return ProfesseurConnecteOptionA(); };
  DefinirPortsExtractionProfesseur(std::move(Extraction));

  // The class operations ask the connected teacher.
  TPortsOperationsClasses Classes = PortsOperationsClasses();
  Classes.ProfesseurConnecte = [] { return NumeroProfesseurConnecte(); };
  Classes.EstProfesseurConnecteNumeroUn = [] { return EstProfesseurConnecteNumeroUn(); };
  DefinirPortsOperationsClasses(std::move(Classes));

  // The tables read the connected user and the teachers' rights. The
  // appreciation rights of an import: the first flag is the teacher-side
  // tool's (period appreciations come from teacher-side files), the other
  // the program's.
  TPortsUtilisateurConnecte Connecte;
  Connecte.EstPersonnelConnecte = [] { return EstPersonnelConnecte(); };
  Connecte.EstProfesseurConnecte = [] { return EstProfesseurConnecte(); };
  Connecte.EstProfesseurConnecteNumeroUn = [] { return EstProfesseurConnecteNumeroUn(); };
  Connecte.NumeroProfesseurConnecte = [] { return NumeroProfesseurConnecte(); };
  Connecte.DefinirProfesseurConnecte = [](Cardinal Professeur) { DefinirProfesseurConnecte(Professeur); };
  Connecte.DroitAppreciationsAutresServices = [](Cardinal Professeur, bool Premier) {
    return Professeur != 0 &&
           TAutorisationProfesseur::DroitProfesseur(Professeur, TDroitProfesseur::ModifAppreciationsAutresProfesseurs,
                                                    Premier ? TOutilProfesseur::Carnelis : TOutilProfesseur::Programme);
  };
  Connecte.DroitAppreciationsGenerales = [](Cardinal Professeur, bool Premier, bool) {
    return Professeur != 0 &&
           TAutorisationProfesseur::DroitProfesseur(Professeur, TDroitProfesseur::AppreciationsGenerales,
                                                    Premier ? TOutilProfesseur::Carnelis : TOutilProfesseur::Programme);
  };
  Connecte.AutorisePilier = [](Cardinal Professeur, Cardinal Pilier) {
    return Pilier <= 7 && TAutorisationCompetenceProfesseur::DroitPilier(Professeur, static_cast<Integer>(Pilier));
  };
  Connecte.AutorisationPunitionsProfesseur = [](Cardinal Professeur) {
    return Professeur != 0 && TAutorisationProfesseur::DroitProfesseur(Professeur, TDroitProfesseur::PunitionsSaisir);
  };
  Connecte.DroitSaisiePunition = [] { return DroitSaisiePunition(); };
  DefinirPortsUtilisateurConnecte(std::move(Connecte));

  TPortsUtilisateurCourant Courant;
  Courant.OptionsProfesseur = [](Cardinal Professeur, bool& A, bool& B) {
    std::vector<Cardinal> Classes;
    ClassesDeProfPrincipal(Professeur, Classes);
    std::vector<Cardinal> Classes2;
    ClassesDeProfPrincipal2(Professeur, Classes2);
    Classes.insert(Classes.end(), Classes2.begin(), Classes2.end());
    A = !Classes.empty();
    B = false;
    for (Cardinal C : Classes)
      if (EstClasseDe3EME(C)) B = true;
  };
  DefinirPortsUtilisateurCourant(std::move(Courant));
  EnregistrerCrochetsUtilisateurCourant();
  EnregistrerCrochetsDroitsFonctionnels();
  EnregistrerCrochetsSaisieIdentification();
  EnregistrerCrochetsChangementMotDePasse();
  EnregistrerCrochetsRequetesDroits();
}

}  // namespace grd
