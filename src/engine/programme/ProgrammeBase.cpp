#include "engine/programme/ProgrammeBase.h"

#include "platform/RegistreCrochets.h"

#include <array>
#include <filesystem>

#include "engine/FormatFichierBase.h"
#include "engine/LecteursAnciens.h"
#include "engine/RegistreBases.h"
#include "engine/RegistreTablesBase.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/programme/Archives.h"
#include "engine/programme/FichierControle.h"
#include "engine/programme/TableFichiersExternes.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetDonneeBrute)
GRD_DEFINIR_CLASSE(TGrdCustomNetBase)
GRD_DEFINIR_CLASSE(TGrdNetControleBaseProgramme)
GRD_DEFINIR_CLASSE(TInstanciateurGrdCustomNetBase)

namespace {
namespace programme_base_detail {

// The class of each item and the name of its block. The names are the
// entity tables' own; a table not built yet keeps the name its block has in
// the files.
constexpr std::array<TypeItemProgramme, 191> Items = {{
#include "engine/programme/ItemsProgramme.inc"
}};

struct THooks {
  TCreationServicesBase CreationServices;
  TDialogueEnregistrement Dialogue;
  TQuestionOuiNon QuestionExistant;
  TAffichageResultatBase Affichage;
  bool OptionTrace = false;
  TTestElementPilier ElementLangueFrancaise;
};

THooks& Hooks() {
  static THooks H;
  return H;
}

// An empty table as the single-file base stores it: last Ident 0, no
// article.
constexpr char TableVide[8] = {};

std::string TexteNumeros(const TypeVersion& V) {
  return std::to_string(V.Numeros[0]) + "." + std::to_string(V.Numeros[1]) + "." + std::to_string(V.Numeros[2]) +
         "." + std::to_string(V.Numeros[3]);
}

std::string TexteOuDefaut(std::string_view Cle, std::string_view Defaut) {
  std::string T = TraduireCle(Cle);
  return T.empty() ? std::string(Defaut) : T;
}

IPtr<IResultat> ErreurBrute(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

void Etape(std::string_view Nom, const TypeVersion& V, IPortBase* Base) { ExecuterEtapeBase(Nom, V, Base); }

}  // namespace programme_base_detail
}  // namespace

std::span<const TypeItemProgramme> ItemsProgramme() { return programme_base_detail::Items; }

void DefinirCreationServicesBase(TCreationServicesBase Creation) {
  programme_base_detail::Hooks().CreationServices = std::move(Creation);
}
void DefinirDialogueEnregistrement(TDialogueEnregistrement Dialogue) {
  programme_base_detail::Hooks().Dialogue = std::move(Dialogue);
}
bool DemanderEnregistrement(const TDemandeEnregistrement& Demande, std::string& Repertoire, std::string& Nom) {
  auto& Dialogue = programme_base_detail::Hooks().Dialogue;
  return Dialogue && Dialogue(Demande, Repertoire, Nom);
}
void DefinirQuestionFichierExistant(TQuestionOuiNon Question) {
  programme_base_detail::Hooks().QuestionExistant = std::move(Question);
}
void DefinirAffichageResultatBase(TAffichageResultatBase Affichage) {
  programme_base_detail::Hooks().Affichage = std::move(Affichage);
}
void DefinirOptionAffichageTrace(bool Actif) { programme_base_detail::Hooks().OptionTrace = Actif; }
void DefinirTestElementLangueFrancaise(TTestElementPilier Test) {
  programme_base_detail::Hooks().ElementLangueFrancaise = std::move(Test);
}

// ---- TNetDonneeBrute

TNetDonneeBrute::TNetDonneeBrute(IPortBase* Base, std::string Nom, std::string Classe, TCorpsBrut* Corps)
    : TCustomNetDonnee(Base, std::string(), std::move(Nom)), FClasse(std::move(Classe)),
      FCorps(Corps ? Corps : &FCorpsPropre) {}

IPtr<IResultat> TNetDonneeBrute::LireEntete(IFormatter&) { return nullptr; }

void TNetDonneeBrute::LireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  auto* Format = dynamic_cast<TNetDatabaseFormatter*>(&Formatter);
  if (!Format) {
    Resultat = programme_base_detail::ErreurBrute(
        grd::Format("La table %s n'est pas encore gérée : elle ne peut être lue dans ce format", {GetNom()}));
    return;
  }
  TStream* Flux = Format->Flux();
  const Int64 Taille = Format->GetFinBlocDonnee() - Flux->GetPosition();
  std::string Corps(static_cast<std::size_t>(std::max<Int64>(Taille, 0)), '\0');
  if (Taille > 0 && Flux->Read(Corps.data(), Taille) != Taille)
    LeverAvecErreur<EExceptionLectureStream>(grd::Format("Erreur de lecture de la table %s", {GetNom()}));
  FCorps->Corps = std::move(Corps);
  FCorps->Version = TypeVersion{};
  if (GetBase()) GetBase()->LireVersion(FCorps->Version);
  FCorps->Lu = true;
}

IPtr<IResultat> TNetDonneeBrute::EcrireEntete(IFormatter&) { return nullptr; }

void TNetDonneeBrute::EcrireDonnee(IFormatter& Formatter, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  auto* Binaire = dynamic_cast<TBinaryFormatter*>(&Formatter);
  if (!Binaire) LeverAvecErreur<EExceptionEcritureFichier>(grd::Format("Erreur d'écriture de la table %s", {GetNom()}));
  const bool Vide = !FCorps->Lu || (GetEnvoiPartiel() && !FCorps->Entier);
  // A table of no article has no record whose layout could have changed:
  // its header is written as read in any version.
  const bool SansArticle = FCorps->Corps.size() == 8 && FCorps->Corps.compare(4, 4, std::string(4, '\0')) == 0;
  if (!Vide && !SansArticle) {
    TypeVersion Ecrite = VersionProgrammeCourante();
    if (auto* Base = dynamic_cast<TNetBase*>(GetBase())) Ecrite = Base->VersionProgramme();
    if (!VersionsEgales(FCorps->Version, Ecrite, 3))
      LeverAvecErreur<EExceptionEcritureFichier>(grd::Format(
          "La table %s n'est pas encore gérée : lue en version %s, elle ne peut être écrite en version %s",
          {GetNom(), programme_base_detail::TexteNumeros(FCorps->Version), programme_base_detail::TexteNumeros(Ecrite)}));
  }
  const std::string_view Octets = Vide ? std::string_view(programme_base_detail::TableVide, 8) : FCorps->Corps;
  if (Binaire->EcrireBrut(Octets.data(), static_cast<Integer>(Octets.size())) < 0)
    LeverAvecErreur<EExceptionEcritureFichier>(grd::Format("Erreur d'écriture de la table %s", {GetNom()}));
}

IPtr<IResultat> TNetDonneeBrute::TraiterCommande(ICommandeModification*) {
  return programme_base_detail::ErreurBrute(
      grd::Format("La table %s n'est pas encore gérée : commande non exécutée", {GetNom()}));
}

// ---- The controller

IPtr<IResultat> TGrdNetControleBaseProgramme::LireParametres(IFormatter& Formatter) {
  const bool DejaEnLecture = BaseProprietaire && BaseProprietaire->EstDansEtat(ebEnLecture);
  if (BaseProprietaire && !DejaEnLecture) BaseProprietaire->AjouterEtat(ebEnLecture);
  struct TFin {
    TNetBase* Base;
    bool Retirer;
    ~TFin() {
      if (Base && Retirer) Base->RetirerEtat(ebEnLecture);
    }
  } Fin{BaseProprietaire, !DejaEnLecture};
  // Only the single-file format frames the block with its length; the
  // earlier parameter files hold it up to their end.
  const Int64 FinBloc = dynamic_cast<TNetDatabaseFormatter*>(&Formatter) ? FinBlocParametres(Formatter) : -1;
  if (BaseProprietaire) LireParametresBase(Formatter, *BaseProprietaire, FinBloc);
  return nullptr;
}

IPtr<IResultat> TGrdNetControleBaseProgramme::EcrireParametres(IFormatter& Formatter) {
  if (BaseProprietaire) EcrireParametresBase(Formatter, *BaseProprietaire);
  return nullptr;
}

// ---- TGrdCustomNetBase

TGrdCustomNetBase::TGrdCustomNetBase(Integer IndexBase, TFabriqueSessionBase ClasseSession,
                                     TFabriqueControleBase ClasseControle)
    : TNetBaseMonoFichier(IndexBase, std::move(ClasseSession),
                          ClasseControle ? std::move(ClasseControle)
                                         : FabriqueControleBase<TGrdNetControleBaseProgramme>(),
                          TBinaryFormatter::ClasseStatique()) {}

void TGrdCustomNetBase::AfterConstruction() {
  TNetBaseMonoFichier::AfterConstruction();
  if (programme_base_detail::Hooks().CreationServices)
    programme_base_detail::Hooks().CreationServices(*this, ProxiesServicesLocaux());
}

void TGrdCustomNetBase::CreerTables() {
  Provisoires.clear();
  auto* Port = static_cast<IPortBase*>(this);
  for (const TypeItemProgramme& Item : programme_base_detail::Items) {
    if (const TOuvertureTable* Ouverture = OuvertureTable(Item.Classe)) {
      (*Ouverture)(Port, Version());
    } else if (Item.Nom == NomDonneeParametresBase) {
      grd::Creer<TNetParametresBaseGRD>(Port, std::string());
    } else {
      Provisoires.push_back(grd::Creer<TNetDonneeBrute>(Port, std::string(Item.Nom), std::string(Item.Classe),
                                                        &CorpsBruts[std::string(Item.Nom)]));
    }
  }
}

std::vector<std::string> TGrdCustomNetBase::ItemsProvisoires() const {
  std::vector<std::string> Noms;
  for (const TNetDonneeBrute* D : Provisoires) Noms.push_back(D->GetNom());
  return Noms;
}

Integer TGrdCustomNetBase::VerifierVersionLecteur(Integer Code, std::string_view Lecteur, std::string& Erreur,
                                                 const TypeVersion& VersionLue) {
  if (const Integer Verdict = TNetBase::VerifierVersionLisible(Code, Erreur, VersionLue)) return Verdict;
  if (Lecteur == "TGrdFormatterFichierGrd" || Lecteur == "TGrdFormatterFichierGrdAncien" ||
      Lecteur == "TGrdFormatterCarnelisAncien") {
    if (VersionInferieureNumeros(VersionLue, 8, 0, 0, 0, 3)) {
      const std::string Texte = "Version " + programme_base_detail::TexteNumeros(VersionLue);
      Erreur = Format(programme_base_detail::TexteOuDefaut(
                          CleBaseInferieureA8, "Base illisible\r\n%s : les bases antérieures à la version 8 ne sont "
                                               "pas lisibles par cette version."),
                      {Texte});
      return -1;
    }
    return 1;
  }
  if (Lecteur == "TGrdFormatterCarnelisMonoFichier") {
    Erreur = Format("Chargement impossible !\r\nLe fichier %s est issu de Carnelis, veuillez utiliser Carnelis pour "
                    "le lire !",
                    {std::filesystem::path(NomFichierVerifie()).filename().string()});
    return -1;
  }
  if (Lecteur == "TGrdFormatterGRDMonoFichier") return 1;
  if (Lecteur == "TGrdFormatterGradalisAncienMonoFichier" || Lecteur == "TGrdFormatterFichierGrdAgrege") {
    const std::string Annee = Lecteur == "TGrdFormatterGradalisAncienMonoFichier" ? "2007" : "2008";
    Erreur = "Base illisible\r\nLes sauvegardes d'une version monoposte inférieure à Gradalis 2008 ne sont pas "
             "lisibles par cette version.\r\n" +
             Format("Convertissez d'abord la base avec l'édition %s du programme, puis ouvrez-la avec cette version.",
                    {Annee});
    return -1;
  }
  return 0;
}

Integer TGrdCustomNetBase::VerifierVersionLisible(Integer Code, std::string& Erreur, const TypeVersion& Version) {
  return VerifierVersionLecteur(Code, TGrdFormatterGRDMonoFichier::ClasseStatique()->Nom(), Erreur, Version);
}

std::string TGrdCustomNetBase::MessageConversion(const TypeVersion& V) {
  return Format("Conversion de la base de %s en %s",
                {programme_base_detail::TexteNumeros(VersionLue()), programme_base_detail::TexteNumeros(V)});
}

bool TGrdCustomNetBase::TexteBaseIllisible(Integer Code, std::string& Texte) {
  if (Code == 6) return false;
  Texte = MessageBaseIllisible(Code);
  return true;
}

bool TGrdCustomNetBase::NomFichierParDefautDans(const std::string& Repertoire, std::string& Nom, bool& Ecraser) {
  namespace fs = std::filesystem;
  Ecraser = false;
  auto& H = programme_base_detail::Hooks();
  TDemandeEnregistrement Demande;
  Demande.Titre = TraduireCle("GrdFichierEnregistrerSous");
  Demande.Fichier = (NomFichier().empty() ? std::string("Sans_Nom") : fs::path(NomFichier()).stem().string()) + ".grd";
  if (!Repertoire.empty())
    Demande.Repertoire = Repertoire;
  else if (!NomFichier().empty() && fs::path(NomFichier()).has_parent_path())
    Demande.Repertoire = fs::path(NomFichier()).parent_path().string();
  else
    Demande.Repertoire = RepertoireExecutable();
  Demande.Filtre = Format("(*%s)|*%s", {std::string(".grd"), std::string(".GRD")});
  std::string RepertoireChoisi, NomChoisi;
  if (!H.Dialogue || !H.Dialogue(Demande, RepertoireChoisi, NomChoisi)) return false;
  fs::path Chemin = (fs::path(RepertoireChoisi) / NomChoisi).lexically_normal();
  if (!Chemin.is_absolute()) Chemin = fs::absolute(Chemin).lexically_normal();
  if (!Chemin.has_extension()) Chemin += ".grd";
  Nom = Chemin.string();
  if (!FichierES().Existe(Nom)) return true;
  if (H.QuestionExistant && H.QuestionExistant(TraduireCle("GrdFichierfichierExisteDeja"))) {
    Ecraser = true;
    return true;
  }
  return false;
}

bool TGrdCustomNetBase::NomFichierParDefaut(std::string& Nom) {
  bool Ecraser = false;
  return NomFichierParDefautDans(std::string(), Nom, Ecraser);
}

void TGrdCustomNetBase::MemoriserBaseRecente() {
  if (IndexBase() == 0) TNetBaseMonoFichier::MemoriserBaseRecente();
}

void TGrdCustomNetBase::AjouterFichiersObsoletes(std::vector<std::string>& Noms) {
  if (NomFichier().empty()) return;
  for (const char* Extension : {".EVE", ".CGS", ".EXC"})
    Noms.push_back(std::filesystem::path(NomFichier()).replace_extension(Extension).string());
}

Integer TGrdCustomNetBase::RegistrerIndex(const TProprietaireIndex& Proprietaire, TObject*& Index,
                                          const std::string& Nom, Integer Valeur) {
  std::string Passe = Nom;
  if ((!VersionInferieureNumeros(Version(), 11, 0, 0, 0, 3) || EstBaseCarnelis()) && Controle())
    Passe = Controle()->Extension();
  return TNetBaseMonoFichier::RegistrerIndex(Proprietaire, Index, Passe, Valeur);
}

void TGrdCustomNetBase::AfficherResultatBase(IResultat* Resultat) {
  auto& H = programme_base_detail::Hooks();
  DefinirIndexBaseCourante(0);
  try {
    if (H.OptionTrace && Resultat && H.Affichage) H.Affichage("Erreur Base de données", Resultat);
  } catch (...) {
    DefinirIndexBaseCourante(IndexBase());
    throw;
  }
  DefinirIndexBaseCourante(IndexBase());
}

IPtr<IResultat> TGrdCustomNetBase::Lire(IFormatter* Formatter, IProgressionMoteur* Patience) {
  IPtr<IResultat> R;
  // A multi-file base: its table files are read after its parameter file,
  // then let go (the base is written back as a single file).
  struct TFichiersTables {
    TNetBase& Base;
    Integer Nombre;
    ~TFichiersTables() { Base.TronquerFichiers(Nombre); }
  } FichiersTables{*this, NombreFichiers()};
  if (!Formatter) AttacherFichiersTablesAnciens(*this);
  try {
    R = TNetBaseMonoFichier::Lire(Formatter, Patience);
  } catch (EExceptionAbandonLecture& E) {
    IPtr<IResultat> Lu;
    E.Resultat(Lu);
    AfficherResultatBase(Lu.get());
    throw;
  }
  AfficherResultatBase(R.get());
  return R;
}

IPtr<IResultat> TGrdCustomNetBase::Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                                          IGestionnaireVerrouillageBase* Gestionnaire) {
  IPtr<IResultat> R;
  try {
    R = TNetBaseMonoFichier::Ecrire(Formatter, Patience, Gestionnaire);
  } catch (EExceptionNet& E) {
    IPtr<IResultat> Ecrit;
    E.Resultat(Ecrit);
    AfficherResultatBase(Ecrit.get());
    throw;
  }
  AfficherResultatBase(R.get());
  return R;
}

Integer TGrdCustomNetBase::CreerXi() {
  for (auto& [Nom, Corps] : CorpsBruts) Corps.Vider();
  const Integer R = TNetBaseMonoFichier::CreerXi();
  CreerSectionsParametres(*this);
  // The calendar unit gives every section its defaults and recomputes the
  // calendar; until it is built, the sections' own defaults.
  if (!ExecuterEtapeBase("ReinitialiserParametres", VersionLue(), this)) ValeursParDefautParametres(*this);
  if (IndexBase() == 0) programme_base_detail::Etape("ReinitialiserOptionsAffichage", VersionLue(), this);
  return R;
}

void TGrdCustomNetBase::LibererXi() {
  if (IndexBase() == 0) programme_base_detail::Etape("LibererCacheAbsences", VersionLue(), this);
  TNetBaseMonoFichier::LibererXi();
  for (auto& [Nom, Corps] : CorpsBruts) Corps.Vider();
}

void TGrdCustomNetBase::CreerBaseVide(const TReglagesCreation& Reglages, bool Notifier) {
  TNetBaseMonoFichier::CreerBaseVide(Reglages, Notifier);
  // A new base has no teacher of its own yet.
  if (auto* Propriete = SectionParametresDe<TParametresPropriete>(*this, CodePropriete))
    Propriete->ModifierProfesseurCourant(0);
  if (IndexBase() == 0) programme_base_detail::Etape("ChangerProfesseurConnecte", VersionLue(), this);
}

TDateTime TGrdCustomNetBase::ValeurInformationBase() {
  return ValeurBase(ValeurDateInformationBase, static_cast<IPortBase*>(this), 0);
}

Integer TGrdCustomNetBase::NombreAnciensEleves() {
  return static_cast<Integer>(ValeurBase(ValeurNombreAnciensEleves, static_cast<IPortBase*>(this), 0));
}

void TGrdCustomNetBase::CopierParametresDe(TNetBase& Base) { TNetBaseMonoFichier::CopierParametresDe(Base); }

IPtr<IResultat> TGrdCustomNetBase::ApresLecture() {
  using programme_base_detail::Etape;
  IPtr<IResultat> R = TNetBaseMonoFichier::ApresLecture();
  if (EstDansEtatConst(ebEnConversion)) {
    // The version read (the base is made again for the program's version
    // once read).
    const TypeVersion& V = VersionLue();
    Etape("ConvertirAbsencesProfesseurs", V, this);
    if (VersionInferieureNumeros(V, 10, 0, 0, 0, 3)) {
      Etape("ConvertirElevesAvant10", V, this);
      Etape("ConvertirRelationsClassePilierDeCompetence", V, this);
      Etape("ConvertirRelationsElevePilierDeCompetence", V, this);
    }
    if (V.Numeros[0] == 10) {
      Etape("ChargerReferentielCompetences2009", V, this);
      Etape("ConvertirRelationsClassePilierDeCompetence", V, this);
    }
    if (VersionInferieureNumeros(V, 11, 0, 0, 0, 3)) {
      Etape("ConvertirStages", V, this);
      Etape("ConvertirRelationsMetaMatiereEleve", V, this);
    }
  }
  // No step by name here: the external-files table refreshes its own state
  // after every read (its ApresLecture: kinds forgotten, backups put back);
  // and dropping every subscription of the base's publisher at this point
  // would also drop those made for the base just read (the client base
  // unsubscribes before a read and subscribes again after it).
  (void)R;
  return nullptr;
}

bool TGrdCustomNetBase::TraiterEnteteLu(const TypeVersion& V, bool Flux, IProgressionMoteur* Patience) {
  using programme_base_detail::Etape;
  TNetBaseMonoFichier::TraiterEnteteLu(V, Flux, Patience);
  const std::unique_ptr<IFenetreAttente> Attente = CreerFenetreAttente();
  TraitementsApresLectureBase(V, this, Attente.get());
  Etape("TGestionResponsable.TraiterVersion", V, this);
  Etape("TTraitementRelationElevePilierDeCompetence.TraiterVersion", V, this);
  Etape("TTraitementStage.TraiterVersion", V, this);
  Etape("TTraitementInternetRelationActualitePublic.TraiterVersion", V, this);
  Etape("TTraitementInternetRelationEvenementPublic.TraiterVersion", V, this);
  if (VersionSuperieureNumeros(V, 11, 0, 0, 0) && !EstDansEtatConst(ebEnCreation)) {
    auto& Test = programme_base_detail::Hooks().ElementLangueFrancaise;
    const bool ElementPresent = Test ? Test(this) : true;
    if (VersionInferieureNumeros(V, 11, 0, 0, 10, 4) || !ElementPresent) Etape("MettreAJourCompetences", V, this);
  }
  RetirerEtat(ebEnConversion);
  // A base whose article lacks a reference it must hold could be opened but
  // never written: refused now, the article named.
  if (!Flux)
    for (Integer i = 0; i < NombreTables(); ++i)
      if (auto* X = dynamic_cast<TNetXi*>(Table(i)))
        if (const std::string Faute = X->ArticleNonEnregistrable(); !Faute.empty())
          LeverAvecErreur<EExceptionLectureFichier>(Faute);
  return true;
}

void TGrdCustomNetBase::ApresOuvertureFichier() {
  programme_base_detail::Etape("ImporterOrientationsDbf", Version(), this);
}

bool TGrdCustomNetBase::ControlerUtilisateur(bool) {
  programme_base_detail::Etape("PlacerUtilisateurCourant", Version(), this);
  return true;
}

void TGrdCustomNetBase::DefinirOctetsChoixPeriodeParGenre(Integer Debut, const Byte* Octets, Integer Taille) {
  if (Debut < 0 || Taille < 0 || !Octets) return;
  for (Integer i = 0; i < Taille && Debut + i < static_cast<Integer>(FChoixPeriodeParGenre.size()); ++i)
    FChoixPeriodeParGenre[static_cast<std::size_t>(Debut + i)] = Octets[i];
}

void TGrdCustomNetBase::LireInfosTablesAnciennes(IFormatter& Formatter) {
  Integer Nombre = 0;
  for (TypeCompteursArticles& Compteurs : FCompteursAnciens)
    LireCompteursArticles(Formatter, Compteurs, Nombre, Version(), IndexBase());
}

TObject* TInstanciateurGrdCustomNetBase::CreerBase(Integer IndexBase) {
  return grd::Creer<TGrdCustomNetBase>(IndexBase);
}

TGrdCustomNetBase* BaseGrdDIndex(Integer IndexBase) {
  TNetBase* Base = NetBaseDIndex(IndexBase);
  if (!Base) return nullptr;
  auto* Grd = dynamic_cast<TGrdCustomNetBase*>(Base);
  if (!Grd) throw EInvalidCast("Transtypage de classe incorrect");
  return Grd;
}

TGrdCustomNetBase* BaseGrdCourante() { return BaseGrdDIndex(IndexBaseCourante()); }

void InitialiserModuleProgrammeBase() {
  InitialiserModuleParametresBase();
  EnregistrerCrochetsFichierControle();
  EnregistrerCrochetsProgrammeBase();
  TSingletonMetaInfo::TVerrou Verrou;
  for (TClass Classe : {TGrdNetControleBaseProgramme::ClasseStatique(), TGrdCustomNetBase::ClasseStatique(),
                        TNetDonneeBrute::ClasseStatique()}) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(Classe)->MetaInfo(M);
  }
  InitialiserModuleLecteursAnciens();
  // The external-files table in place of its raw stand-in.
  InitialiserModuleTableFichiersExternes();
  EnregistrerTableFichiersExternes();
  InitialiserModuleArchives();
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsProgrammeBase() {
  EnregistrerCrochet("CreationServicesBase", "services", [] { return static_cast<bool>(programme_base_detail::Hooks().CreationServices); });
  EnregistrerCrochet("DialogueEnregistrement", "app", [] { return static_cast<bool>(programme_base_detail::Hooks().Dialogue); });
  EnregistrerCrochet("QuestionFichierExistant", "app", [] { return static_cast<bool>(programme_base_detail::Hooks().QuestionExistant); });
  EnregistrerCrochet("AffichageResultatBase", "ui/controls", [] { return static_cast<bool>(programme_base_detail::Hooks().Affichage); });
}

}  // namespace grd
