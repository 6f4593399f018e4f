// The report-card templates (BULLETIN, file ".BUL"): what a class's report
// card shows for a period and how (headers, recipient block, body columns,
// teachers' appreciation columns, footer blocks, school-life counters,
// orientation items, certificates, competence pillars, signatory, frames).
//
// Stored: 4104 packed bytes since 11.0.0. Older bases hold aligned records
// with ANSI short strings (2008 bytes from 10.0.0, 1876 from 9.0.0, 1744
// before); their readers start from the defaults (TBulletin::Initialiser)
// and copy what the older layout stores. A counter shown in the header of
// an older template is shown in the school-life block too.
//
// Keys: 1 Ident; 2 Nom, unique, letter case ignored.
//
// The standard template (the translated "GrdBulletinStandard") is created
// after each read when no template carries that name. Templates change
// through the business service of the templates (OperationsBulletins);
// until the program sets them, the engine's article gateway.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/TableEntite.h"
#include "framework/TableauIndices.h"

namespace grd {

struct TypeBlocBulletin {
  TypeChaineCourte127 IntituleBulletin;
  Byte Affiche = 0;
  friend bool operator==(const TypeBlocBulletin&, const TypeBlocBulletin&) = default;
};

// The recipient block (AfficherDestinataire): nothing, the responsable's
// name, name and address.
inline constexpr Byte AD_NePasAfficher = 0;
inline constexpr Byte AD_AfficherNom = 1;
inline constexpr Byte AD_AfficherAdresse = 2;

struct TypeEvolutionEleveBulletin {
  Byte Affiche = 0;
  Byte GenreEvolution = 0;  // 0 entered by hand, 1 own average, 2 class average
  Integer Tolerance = 0;    // tenths of a point
  friend bool operator==(const TypeEvolutionEleveBulletin&, const TypeEvolutionEleveBulletin&) = default;
};

struct TypeParamAffichageBulletin {
  Byte AfficherTotal = 0;
  Byte AfficherDetail = 0;
  friend bool operator==(const TypeParamAffichageBulletin&, const TypeParamAffichageBulletin&) = default;
};

struct TypeAffichageCompetenceBulletin {
  Byte AfficherPilier[8] = {};
  Byte AfficherCompetenceAcquise = 0;
  Byte AfficherResultat = 0;
  friend bool operator==(const TypeAffichageCompetenceBulletin&, const TypeAffichageCompetenceBulletin&) = default;
};

struct TypeAffichageAbsenceBulletinClasse {
  Byte AfficherAbsences = 0;
  Byte PreciserAbsencesInjustifiees = 0;
  Byte AfficherUniquementInjustifiees = 0;
  Byte AfficherRetards = 0;
  Byte AfficherPunitions = 0;
  Byte AfficherSanctions = 0;
  friend bool operator==(const TypeAffichageAbsenceBulletinClasse&, const TypeAffichageAbsenceBulletinClasse&) = default;
};

struct TypeCadreBulletin {
  Byte Encadrer = 0;
  Cardinal Fond = 0;  // 0x00BBGGRR
  friend bool operator==(const TypeCadreBulletin&, const TypeCadreBulletin&) = default;
};

inline constexpr Integer NombreGenresOrientation = 7;

struct TypeBulletin {
  Cardinal Ident = 0;
  TypeChaineCourte20 Nom;
  TypeChaineCourte40 Titre;
  Byte AfficherEnTete = 0;
  TypeChaineCourte30 NomEnTete;
  Byte AfficherNaissance = 0, Afficher2ndPrenom = 0, AfficherNoNational = 0, AfficherPhotoEleve = 0,
       AfficherRegime = 0, AfficherRedoublant = 0, AfficherEtabPrecedent = 0;
  Byte AfficherEffectif = 0, AfficherMEF = 0, AfficherProfPrincipal = 0, AfficherDateConseil = 0;
  Byte AfficherDestinataire = AD_NePasAfficher;
  Byte DestinataireNomPlusPrenom = 0, DestinataireFormatEnveloppe = 0, AdresseEnvoi = 0, AfficherDateDuJour = 0,
       AfficherMention = 0;
  TypeChaineCourte40 TexteMention;
  Byte AjoutMentionNoDePage = 0;
  Byte AfficherVolumeHoraire = 0, AfficherCoefficient = 0, AfficherNombreDevoirs = 0;
  Byte AfficherMoyenneEleve = 0, GriserLaColonne = 0, AfficherMoyenneGeneraleEnGras = 0, AfficherNbPointsEleve = 0,
       AfficherMoyenneClasse = 0, AfficherMoyenneSupInf = 0, AfficherRappelMoyenne = 0, AfficherMoyenneAnnuelle = 0,
       AfficherClassementEleve = 0;
  TypeEvolutionEleveBulletin EvolutionEleve;
  Byte AfficherMoyenneGenerale = 0;
  TypeBlocBulletin Appreciations[3];
  Integer NombreAppreciations = 0;
  Byte AfficherMoyenneSupInf_Classe = 0, AfficherRepartitionMoyenne_Classe = 0;
  Byte AfficherAbsences_EnTete = 0, AfficherAbsences_Pied = 0, PreciserAbsencesInjustifiees_EnTete = 0,
       AfficherAbsencesInjustifiees_Pied = 0, AfficherRetards_EnTete = 0, AfficherRetards_Pied = 0,
       AfficherCadreAdresse = 0, PreciserRetardsInjustifies_Pied = 0, AfficherHCoursManquees_EnTete = 0,
       AfficherHCoursManquees_Pied = 0;
  TypeParamAffichageBulletin ParamAffPunitions;
  TypeParamAffichageBulletin ParamAffSanctions;
  Byte OrientationVisible[NombreGenresOrientation] = {};
  TypeBlocBulletin AppreciationsGenerales[8];
  Integer NombreAppreciationsGenerales = 0;
  TypeBlocBulletin ASSR;
  TypeBlocBulletin B2I;
  TypeBlocBulletin AFPS;
  TypeAffichageCompetenceBulletin AffichageCompetence;
  Byte AfficherResponsable = 0;
  TypeChaineCourte40 NomSignataire;
  Byte AfficherSignature = 0;
  TypeAffichageAbsenceBulletinClasse AffichageAbsenceBulletinClasse;
  Byte OrientationPortrait = 0;
  TypeCadreBulletin Cadres[8];

  friend bool operator==(const TypeBulletin&, const TypeBulletin&) = default;
};

inline constexpr Integer TailleBulletinStocke = 4104;
inline constexpr Integer TailleBulletinAvant11_0_0 = 2008;
inline constexpr Integer TailleBulletinAvant10_0_0 = 1876;
inline constexpr Integer TailleBulletinAvant9_0_0 = 1744;

class TNetBulletin;
using TBaseNetBulletin = TNetTableEntite<TNetBulletin, TypeBulletin>;

class TNetBulletin : public TBaseNetBulletin {
  GRD_CLASSE_EN_LIGNE(TNetBulletin, TBaseNetBulletin)
 public:
  using TBaseNetBulletin::TBaseNetBulletin;
  static const TDeclarationTable& Declaration();
  // The standard template, created through the service when missing; a
  // refusal or an exception leaves nothing created and reports nothing.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // The template of this base named like the other base's (a
  // TArticleDansBase given; trimmed, case and accents ignored): its
  // Numero, else -1.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // The template of a teacher-side file: the one of the same name
  // (trimmed, letter case and accents ignored), else one created through
  // the service of this base; the pair recorded in the translator unless
  // the service refused (its result answered). An exception becomes an
  // error result with its message.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

// The readers of the older layouts: the defaults first, then the stored
// fields; a counter of the header is shown in the school-life block too.
class TNetBulletinAvant11_0_0 : public TNetBulletin {
  GRD_CLASSE_EN_LIGNE(TNetBulletinAvant11_0_0, TNetBulletin)
 public:
  using TNetBulletin::TNetBulletin;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};
GRD_LECTEUR_ANCIEN(TNetBulletinAvant10_0_0, TNetBulletinAvant11_0_0);
GRD_LECTEUR_ANCIEN(TNetBulletinAvant9_0_0, TNetBulletinAvant11_0_0);

// What the templates change through their business service. Creer makes
// a template of that name (initialised) in the current base and makes it
// current; Modifier writes a template; CreerDansBase creates in the base
// of that index through its service and answers the service's result.
// Until set, the engine's article gateway and the table's own creation.
struct TOperationsBulletins {
  std::function<bool(const std::string& Nom)> Creer;
  std::function<bool(Cardinal Numero, const TypeBulletin& Article)> Modifier;
  std::function<IPtr<IResultat>(Integer IndexBase, const std::string& Nom, Cardinal& NumeroCree)> CreerDansBase;
};
void DefinirOperationsBulletins(TOperationsBulletins Operations);
bool CreerBulletin(const std::string& Nom);
bool ModifierBulletin(Cardinal Numero, const TypeBulletin& Article);

// The switch of the second report-card editor (set at start-up by the
// print options); off until set.
void DefinirSecondEditeurBulletin(bool Actif);
bool SecondEditeurBulletin();

class TBulletin : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeBulletin& Article);
  static bool Existe(Cardinal Numero) { return TNetBulletin::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeBulletin& Article) { return TNetBulletin::Lire(Numero, Article); }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeBulletin& Article) {
    return TNetBulletin::LireDansBase(IndexBase, Numero, Article);
  }
  // Trimmed, case and accents ignored; 0 when none.
  static Cardinal ChercherParNomDansBase(Integer IndexBase, const std::string& Nom);
  static Cardinal ChercherParNom(const std::string& Nom);
  // Key 2 equality (case ignored); the cursor on the template found.
  static bool ExisteNomExact(const std::string& Nom);
  static void NomBulletin(Cardinal Numero, std::string& Nom);
  // Of the current template.
  static void LibelleAppreciation(Integer Colonne, std::string& Texte);
  static Integer NombreAppreciationsAffichees();
  static bool OrientationAffichee(Integer Item);
  static std::string NomStandard();
  static bool EstStandard(const TypeBulletin& Article);
  static bool EstNumeroStandard(Cardinal Numero);
  static Cardinal NumeroStandard();
  // Some period-class relation holds this template.
  static bool EstUtilise(Cardinal Numero);
  static bool EstNumeroUtilise(Cardinal Numero);
  static bool EstNonSupprimable(Cardinal Numero);
  // The tolerance of the template the class uses for the current period
  // (else the first by name) as a mark value.
  static Word ToleranceDeClasse(Cardinal Classe);
  // The templates needed to print the report cards of the current group
  // over the dates: the template each student's class uses for Periode,
  // ascending without duplicates (a class without one adds 0). Modeles is
  // initialised when it has no storage yet.
  static void ModelesDuGroupe(TypeTableauIndices& Modeles, Cardinal Periode, TDateTime DateDebut, TDateTime DateFin);
  // Footer area labels 0..7; Texte unchanged for another zone.
  static void LibelleBloc(Integer Zone, std::string& Texte);
};

// The upgrades of the templates after a base of that version was read,
// each write going through ModifierBulletin (a refusal leaves that
// template and goes on).
void MettreAJourBulletinsApresLecture(const TypeVersion& Version);

void InscrireTableBulletin();

}  // namespace grd
