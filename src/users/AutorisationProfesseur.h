// The teacher authorisation profiles: every teacher points to one profile,
// which says in which teacher tools he may work (this program's teacher
// mode, the teacher-side marks product, the teacher web space) and which
// operations each allows. Table "AUTORISATIONPROFESSEUR" (".AUP"): a record
// of 253 bytes, its name then a zone of the marks product and one block of
// 86 bytes per tool; key 2 the name, unique, case ignored. Two built-in
// profiles, "Profil 1" and "Profil 2", always exist. Bases written before
// 11.0.0 hold shorter records, read by the four readers below.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeAutorisationProfesseur {
  Cardinal Ident = 0;
  TypeChaineCourte<30> Nom;
  std::array<Byte, 15> Carnelis{};   // bytes 66 to 80 of the record
  std::array<Byte, 86> Programme{};  // bytes 81 to 166
  std::array<Byte, 86> Web{};        // bytes 167 to 252
  // The byte at an offset of the stored record (66 to 252); reading
  // elsewhere gives 0, writing elsewhere does nothing.
  Byte Octet(Cardinal Decalage) const;
  void DefinirOctet(Cardinal Decalage, Byte Valeur);
  Cardinal Entier(Cardinal Decalage) const;
  void DefinirEntier(Cardinal Decalage, Cardinal Valeur);
};

inline constexpr Integer TailleAutorisationProfesseurStockee = 253;
inline constexpr Integer TailleAutorisationProfesseurAvant9_0_0 = 136;
inline constexpr Integer TailleAutorisationProfesseurAvant10_0_0 = 160;
inline constexpr Integer TailleAutorisationProfesseurAvant10_0_1 = 196;
inline constexpr Integer TailleAutorisationProfesseurAvant11_0_0 = 212;
// The record offsets of the three zones.
inline constexpr Cardinal DebutZoneCarnelis = 66;
inline constexpr Cardinal DebutBlocProgramme = 81;
inline constexpr Cardinal DebutBlocWeb = 167;

class TNetAutorisationProfesseur;
using TBaseNetAutorisationProfesseur = TNetTableEntite<TNetAutorisationProfesseur, TypeAutorisationProfesseur>;

class TNetAutorisationProfesseur : public TBaseNetAutorisationProfesseur {
  GRD_CLASSE_EN_LIGNE(TNetAutorisationProfesseur, TBaseNetAutorisationProfesseur)
 public:
  using TBaseNetAutorisationProfesseur::TBaseNetAutorisationProfesseur;
  static const TDeclarationTable& Declaration();
  // "Profil 1" then "Profil 2", each created when no profile has its name
  // (trimmed, case and accents ignored).
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The profile of the same name (trimmed, case and accents ignored).
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A teacher-side profile matched by its name, never created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

// The readers of the older records: each converts its record into the
// current one, every byte it does not set being 0.
#define GRD_LECTEUR_AUTORISATION_PROFESSEUR(Lecteur)                                                       \
  class Lecteur : public TNetAutorisationProfesseur {                                                      \
    GRD_CLASSE_EN_LIGNE(Lecteur, TNetAutorisationProfesseur)                                               \
   public:                                                                                                 \
    using TNetAutorisationProfesseur::TNetAutorisationProfesseur;                                          \
    IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override; \
  }
GRD_LECTEUR_AUTORISATION_PROFESSEUR(TNetAutorisationProfesseurAvant9_0_0);
GRD_LECTEUR_AUTORISATION_PROFESSEUR(TNetAutorisationProfesseurAvant10_0_0);
GRD_LECTEUR_AUTORISATION_PROFESSEUR(TNetAutorisationProfesseurAvant10_0_1);
GRD_LECTEUR_AUTORISATION_PROFESSEUR(TNetAutorisationProfesseurAvant11_0_0);
#undef GRD_LECTEUR_AUTORISATION_PROFESSEUR

// The teacher tools, numbered as the entry queries take them.
enum class TOutilProfesseur : Byte { Carnelis = 1, Programme = 2, Web = 3 };

// The rights a profile gives a teacher.
enum class TDroitProfesseur : Byte {
  Trombinoscope,
  CreationServices,
  ServicesAutresProfesseurs,
  AppreciationsAutresProfesseurs,
  ModifAppreciationsAutresProfesseurs,
  AppreciationsGenerales,
  Impression,
  MaquetteReleve,
  ConseilDeClasse,
  B2i,
  AbsencesConsulterTout,
  AbsencesSemaine,
  AbsencesJour,
  AbsencesStatistiques,
  AbsencesCoursPropres,
  AbsencesSaisieOuverte,
  AbsencesCasesACocher,
  PunitionsConsulter,
  PunitionsSaisir,
  PunitionsMotifs,
  PunitionsStatistiques,
  SanctionsConsulter,
  SanctionsSaisir,
  SanctionsStatistiques,
  CahierTexteSaisir,
  CahierTexteJoindre,
  CahierTexteConsulter,
  ModifierCoefficients,
  OrientationsConsulter,
  OrientationsSaisir,
  ImportFichierNotes,
  SuiviPluriannuel,
  Agenda,
  Menus,
  Notes,
  FichesEleves,
  DossierVieScolaire,
  EmploiDuTemps,
  FichesResponsables,
  FichesStages,
  FichesInfirmerie,
  PhotosConsulter,
  PhotosModifier,
  Logins,
  StagesSaisir,
  ActualitesConsulter,
  ActualitesSaisir,
  AssistantSaisie,
  CorrecteurOrthographique,
  DevoirsEtNotes,
  ParametresService,
};

struct TAutorisationProfesseur {
  static bool ArticleExiste(Cardinal Numero) { return TNetAutorisationProfesseur::Existe(Numero); }
  // A zeroed record when absent.
  static bool LireProfil(Cardinal Numero, TypeAutorisationProfesseur& Article);
  static bool LireProfilDeBase(Integer Base, Cardinal Numero, TypeAutorisationProfesseur& Article);
  // A profile of that name (trimmed, case and accents ignored).
  static bool ProfilDeNomExiste(const std::string& Nom);
  static Cardinal ProfilEquivalent(Integer Base, const std::string& Nom);
  static bool EstNumeroProfilParDefaut(Cardinal Numero);
  // Exactly "Profil 1" or "Profil 2".
  static bool EstProfilParDefaut(const TypeAutorisationProfesseur& Article);
  static void InitialiserProfil(TypeAutorisationProfesseur& Article);
  // The two built-in profiles as a new base gets them.
  static void ProfilIntegre(int Rang, TypeAutorisationProfesseur& Article);
  static std::string LibelleProfilCourant();
  static bool ProfesseurAUnProfil(Cardinal Professeur);
  // The current profile is built in, or some teacher points to it.
  static bool EstProfilProtege();

  // The entry byte of the tool for the connected teacher: true with no
  // teacher connected or article 1; false without the table.
  static bool EntreeAutoriseeProfesseurConnecte(Byte Genre);
  static bool EntreeCarnelisAutoriseeConnecte() { return EntreeAutoriseeProfesseurConnecte(1); }
  static bool EntreeProgrammeAutoriseeConnecte() { return EntreeAutoriseeProfesseurConnecte(2); }
  static bool EntreeAutoriseeProfesseur(Cardinal Professeur, Byte Genre);

  // One right of the teacher's profile in that tool (the program's block
  // unless the right has a byte for the tool asked).
  static bool DroitProfesseur(Cardinal Professeur, TDroitProfesseur Droit,
                              TOutilProfesseur Outil = TOutilProfesseur::Programme);
  // Orientations: consult, without tool: byte 85 or the main-teacher option.
  static bool DroitOrientationConsulter(Cardinal Professeur);
  static Cardinal NombreJoursAvant(Cardinal Professeur);
  // 5000 without the table or for teacher 0.
  static Cardinal TailleMaxDocument(Cardinal Professeur);
  // The smallest maximum among the course's teachers; 5000 when the course
  // does not exist, 0 when it has no teacher.
  static Cardinal TailleMaxDocumentCours(Cardinal Cours);
};

// How profiles are created and changed: through the teacher-profile service
// once the client wrappers are set (CreerProfilProfesseurSurModele,
// ModifierProfilProfesseur); until then through the article gateway. A
// creation makes the new profile current.
struct TPortsProfilsProfesseur {
  std::function<bool(const TypeAutorisationProfesseur& Profil)> Creer;
  std::function<bool(Cardinal Numero, const TypeAutorisationProfesseur& Profil)> Modifier;
};
void DefinirPortsProfilsProfesseur(TPortsProfilsProfesseur Ports);
bool CreerProfilProfesseur(const TypeAutorisationProfesseur& Profil);
bool ModifierProfilProfesseurNumero(Cardinal Numero, const TypeAutorisationProfesseur& Profil);
// Sets the open-absence-entry right of both blocks of every profile and
// sends each one.
void DefinirSaisieAbsOuverteTousProfils(bool Valeur);

struct TAutorisationCompetenceProfesseur {
  static bool DroitSaisieB2i(Cardinal Professeur);
  // The byte of pillar 1 to 7.
  static bool DroitPilier(Cardinal Professeur, Integer Pilier);
  // Zeroes the competences byte and the seven pillars of both blocks.
  static void ViderPiliers(TypeAutorisationProfesseur& Article);
};

// The web-space rights of a profile (false without the table or for 0).
struct TAutorisationProfesseurSurClientLeger {
  static bool EntreeAutorisee(Cardinal Profil);
  static bool DroitCompetences(Cardinal Profil);
  static bool DroitSaisieB2i(Cardinal Profil);
  static bool DroitSaisieDevoirsEtNotes(Cardinal Profil);
  static bool DroitAppreciationsGenerales(Cardinal Profil);
  static bool DroitAbsencesDuJour(Cardinal Profil);
  static bool DroitSaisieCahierTexte(Cardinal Profil);
  static bool DroitDossierVieScolaire(Cardinal Profil);
};

}  // namespace grd
