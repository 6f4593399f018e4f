// The rights queries of the shared rules, one case table per rule: each row
// names who is connected, the connection's mode and the rights record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EssaiUtilisateurs.h"
#include "users/DroitsFonctionnels.h"
#include "users/RequetesDroits.h"

namespace grd {
namespace {
namespace requetes_droits_essai {

using namespace essai_utilisateurs;

enum class Qui { Administratif, Professeur, ProfesseurUn, Personnel };
// The record: every modification right (no login, base opened here), the
// consultation set (a user not in the list), or nothing (a group without
// rights), or the administration group's user "ADM" (extended right).
enum class Record { Modification, Consultation, Aucun, Administrateur };

struct Contexte {
  Qui Utilisateur;
  TypeAcces Mode;
  Record Droits;
  bool OptionA = false;
};

std::string Nom(const Contexte& C) {
  static const char* Qs[] = {"administratif", "professeur", "professeur 1", "personnel"};
  static const char* Rs[] = {"modification", "consultation", "aucun", "administrateur"};
  return std::string(Qs[int(C.Utilisateur)]) + (C.Mode == TypeAcces::Modification ? " M " : " C ") +
         Rs[int(C.Droits)] + (C.OptionA ? " optA" : "");
}

class RequetesDroits : public BaseEssai {
 protected:
  void SetUp() override {
    BaseEssai::SetUp();
    DefinirNombreSemainesGrille([] { return std::optional<Integer>(40); });
    TPortsUtilisateurCourant Ports;
    Ports.NumeroPersonnelDeIdent = [](Cardinal Ident) { return Ident == 70 ? Cardinal(3) : Cardinal(0); };
    DefinirPortsUtilisateurCourant(std::move(Ports));
  }
  void TearDown() override {
    Installer({Qui::Administratif, TypeAcces::Modification, Record::Modification});
    DefinirPortsUtilisateurCourant({});
    DefinirNombreSemainesGrille(nullptr);
    BaseEssai::TearDown();
  }
  static void Installer(const Contexte& C) {
    OublierUtilisateurCourant();
    if (C.Droits == Record::Consultation) DefinirLoginUtilisateurCourant("PROF");
    if (C.Droits == Record::Aucun) DefinirLoginUtilisateurCourant("DUP");
    if (C.Droits == Record::Administrateur) DefinirLoginUtilisateurCourant("ADM");
    DefinirProfesseurConnecte(C.Utilisateur == Qui::Professeur ? 2 : C.Utilisateur == Qui::ProfesseurUn ? 1 : 0);
    DefinirIdentPersonnelConnecte(C.Utilisateur == Qui::Personnel ? 70 : 0);
    DefinirProfesseurConnecteOptionA(C.OptionA);
    DefinirModeAccesConnexion(C.Mode);
  }
  using Requete = bool (*)();
  // Every query of the family answers Attendu in each context.
  static void Verifier(const std::vector<std::pair<const char*, Requete>>& Famille,
                       const std::vector<std::pair<Contexte, bool>>& Cas) {
    for (const auto& [C, Attendu] : Cas) {
      Installer(C);
      for (const auto& [NomRequete, R] : Famille) EXPECT_EQ(R(), Attendu) << NomRequete << " / " << Nom(C);
    }
  }
};

#define GRD_REQ(F) {#F, &F}

constexpr TypeAcces M = TypeAcces::Modification;
constexpr TypeAcces C = TypeAcces::Consultation;

TEST_F(RequetesDroits, ModificationParUnAdministratifQuiALeDroit) {
  Verifier({GRD_REQ(DroitModifFicheEleve), GRD_REQ(DroitModifLoginMDPEleve), GRD_REQ(DroitPublipostageEleveDivers),
            GRD_REQ(DroitEnvoiSMSEleveDivers), GRD_REQ(DroitModifFicheProfesseur), GRD_REQ(DroitModifProfilProfesseur),
            GRD_REQ(DroitModifProfilPersonnel), GRD_REQ(DroitPublipostageProfesseurDivers),
            GRD_REQ(DroitEnvoiSMSProfesseurDivers), GRD_REQ(DroitExportNotanet),
            GRD_REQ(DroitExportNotanetAdministratif), GRD_REQ(DroitModifListePersonnel),
            GRD_REQ(DroitPublipostagePersonnelDivers), GRD_REQ(DroitSMSPersonnel),
            GRD_REQ(DroitModifParametrageBulletin), GRD_REQ(DroitModifParametrageBulletinBis),
            GRD_REQ(DroitModifParametrageBulletinTer), GRD_REQ(DroitSuspensionImport),
            GRD_REQ(DroitGenererFichierNotes), GRD_REQ(DroitAutoriserPublipostagePunition),
            GRD_REQ(DroitAutoriserPublipostageSanction)},
           {
               {{Qui::Administratif, M, Record::Modification}, true},
               {{Qui::Administratif, C, Record::Modification}, false},
               {{Qui::Administratif, M, Record::Aucun}, false},
               {{Qui::Administratif, M, Record::Consultation}, false},
               {{Qui::Professeur, M, Record::Modification}, false},
               {{Qui::ProfesseurUn, M, Record::Modification}, false},
               {{Qui::Personnel, M, Record::Modification}, false},
           });
}

TEST_F(RequetesDroits, AccesParUnAdministratifDansLesDeuxModes) {
  Verifier({GRD_REQ(DroitAccesAbsenceProfesseur), GRD_REQ(DroitAccesEmploiDuTempsProfesseur),
            GRD_REQ(DroitAccesListePersonnel), GRD_REQ(DroitImpBullAdministratif), GRD_REQ(DroitAccesTableauDeBord),
            GRD_REQ(DroitAutoriserEditionLettreType), GRD_REQ(DroitAccesCourrierResponsable),
            GRD_REQ(DroitAccesCourrierProfesseur), GRD_REQ(DroitAutoriserSMSPunition),
            GRD_REQ(DroitAutoriserSMSSanction), GRD_REQ(DroitAccesStatOrientation),
            GRD_REQ(DroitSaisieAgendaAdministratif), GRD_REQ(DroitSaisieMenusAdministratif),
            GRD_REQ(DroitAccesDossierEleveInfirmerieAdministratif)},
           {
               {{Qui::Administratif, M, Record::Modification}, true},
               {{Qui::Administratif, C, Record::Modification}, true},
               {{Qui::Administratif, C, Record::Aucun}, false},
               {{Qui::Professeur, C, Record::Modification}, false},
               {{Qui::Personnel, M, Record::Modification}, false},
           });
  // The consultation set holds only some of them.
  Installer({Qui::Administratif, C, Record::Consultation});
  EXPECT_TRUE(DroitImpBullAdministratif());
  EXPECT_TRUE(DroitAccesStatOrientation());
  EXPECT_FALSE(DroitAccesTableauDeBord());
}

TEST_F(RequetesDroits, DroitDuGroupeQuelQueSoitLUtilisateur) {
  const std::vector<std::pair<const char*, Requete>> Communs = {
      GRD_REQ(DroitGroupeAccesFicheEleve), GRD_REQ(DroitGroupeAccesBilanAnnuel), GRD_REQ(DroitGroupeAccesFicheBrevet),
      GRD_REQ(DroitGroupeAccesAbsences), GRD_REQ(DroitGroupeAccesTouteStatAbsClasse),
      GRD_REQ(DroitGroupeAccesTouteStatAbsClasseBis)};
  Verifier(Communs, {
                        {{Qui::Professeur, C, Record::Modification}, true},
                        {{Qui::Personnel, M, Record::Consultation}, true},
                        {{Qui::Administratif, C, Record::Aucun}, false},
                    });
  // Rights of one set only: week access is consultation-only, the class
  // council ones modification-only.
  struct Cas {
    Record Droits;
    bool Semaine, Conseil;
  };
  for (const Cas& X : {Cas{Record::Modification, false, true}, Cas{Record::Consultation, true, false}}) {
    Installer({Qui::Professeur, C, X.Droits});
    EXPECT_EQ(DroitGroupeAccesAbsenceSemaine(), X.Semaine);
    EXPECT_EQ(DroitGroupeAccesCDCBulletin(), X.Conseil);
    EXPECT_EQ(DroitGroupeAccesCDCResultatGraphe(), X.Conseil);
  }
  // The week counts: none in the modification set; 63 each in the
  // consultation set, which a 40-week grid turns into 0 and 1.
  Installer({Qui::Administratif, M, Record::Modification});
  EXPECT_EQ(SemainesPrecedentesAutorisees(), 0u);
  EXPECT_EQ(SemainesSuivantesAutorisees(), 0u);
  Installer({Qui::Administratif, M, Record::Consultation});
  EXPECT_EQ(SemainesPrecedentesAutorisees(), 0u);
  EXPECT_EQ(SemainesSuivantesAutorisees(), 1u);
  DefinirNombreSemainesGrille([] { return std::optional<Integer>(70); });
  EXPECT_EQ(SemainesPrecedentesAutorisees(), 63u);
  EXPECT_EQ(SemainesSuivantesAutorisees(), 63u);
}

TEST_F(RequetesDroits, ReglesDuGenreDUtilisateur) {
  const std::vector<std::pair<const char*, Requete>> Administratifs = {
      GRD_REQ(EstAdministratifVieScolaire), GRD_REQ(EstAdministratifStage), GRD_REQ(EstAdministratifEntreprise),
      GRD_REQ(EstAdministratifMaitreDeStage), GRD_REQ(EstAdministratifMaitreDeStageBis)};
  const std::vector<std::pair<const char*, Requete>> Etendus = {GRD_REQ(DroitAdministrateurMaitreDeStage),
                                                                GRD_REQ(DroitAdministrateurInternet)};
  const std::vector<std::pair<const char*, Requete>> Verifies = {
      GRD_REQ(DroitAdministrateurInspecteur), GRD_REQ(DroitAdministrateurBasesGEP),
      GRD_REQ(DroitAdministrateurBasesGEPBis)};
  const std::vector<std::pair<const char*, Requete>> Stages = {GRD_REQ(DroitStageProfesseurPrincipal),
                                                               GRD_REQ(DroitStageProfesseurPrincipalBis),
                                                               GRD_REQ(DroitStageProfesseurPrincipalTer)};
  const std::vector<std::pair<const char*, Requete>> Statistiques = {GRD_REQ(DroitStatistiquesAdministrateur),
                                                                     GRD_REQ(DroitStatistiquesAdministrateurBis)};
  const Contexte AdmM{Qui::Administratif, M, Record::Administrateur};
  const Contexte AdmC{Qui::Administratif, C, Record::Administrateur};
  const Contexte SansLogin{Qui::Administratif, M, Record::Modification};
  const Contexte Dup{Qui::Administratif, M, Record::Aucun};
  const Contexte ProfA{Qui::Professeur, M, Record::Modification, true};
  const Contexte Prof{Qui::Professeur, M, Record::Modification, false};
  const Contexte Prof1A{Qui::ProfesseurUn, M, Record::Modification, true};
  const Contexte Perso{Qui::Personnel, M, Record::Modification, true};
  Verifier(Administratifs, {{AdmM, true}, {SansLogin, true}, {Dup, true}, {ProfA, false}, {Prof1A, false},
                            {Perso, false}});
  Verifier(Etendus, {{AdmM, true}, {AdmC, true}, {SansLogin, false}, {Dup, false}});
  Verifier(Verifies, {{AdmM, true}, {AdmC, false}, {Dup, false}});
  Verifier(Stages, {{Dup, true}, {ProfA, true}, {Prof, false}, {Prof1A, false}, {Perso, false}});
  Verifier(Statistiques, {{AdmM, true}, {AdmC, true}, {Dup, false}});
}

#undef GRD_REQ

}  // namespace requetes_droits_essai
}  // namespace
}  // namespace grd
