#include "engine/NetBase.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/ResultatsBase.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/SystemeFichiers.h"
#include "values/ChaineRessource.h"
#include "values/HooksTraduction.h"
#include "values/JournalEvenements.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOptionsVerificationBase)
GRD_DEFINIR_CLASSE(TNetBase)

namespace {

TFabriqueControleBase& ControleParDefaut() {
  static TFabriqueControleBase f;
  return f;
}
TFabriqueSessionBase& SessionParDefaut() {
  static TFabriqueSessionBase f;
  return f;
}
TFabriqueFichierBase& FichierParDefaut() {
  static TFabriqueFichierBase f;
  return f;
}

TypeEventId Identifiant(TypeEventId& Id) {
  if (Id == 0) Id = TObjetAbonnant::NouvelEventId();
  return Id;
}
TypeEventId IdNomFichier = 0, IdContenu = 0, IdChargee = 0, IdInfosUtilisateur = 0;

// "%s" replaced by the argument.
std::string Remplir(std::string_view Motif, std::string_view Argument) {
  std::string R(Motif);
  auto p = R.find("%s");
  if (p != std::string::npos) R.replace(p, 2, Argument);
  return R;
}

// The session of a base whose session class is unknown: never active.
class TSessionInerte : public ISessionBase {
 public:
  bool Active() override { return false; }
  void Debuter() override {}
  void BaseEcrite() override {}
};

// The interfaces the base delegates (declared by the session and controller
// units).
constexpr TGUID IIDSessionDeTravail = "{ABDCEADC-0EEF-4706-AD17-CE837023DE36}"_guid;
constexpr TGUID IIDControleBase = "{1CD102C6-5150-4AA3-910F-4811F606704D}"_guid;
constexpr TGUID IIDNetFichierParametres = "{1897C092-033C-4D61-ABE9-1490655F7CED}"_guid;

constexpr std::string_view TexteErreurLecture = "Erreur lecture base";
constexpr std::string_view TexteErreurEcriture = "Erreur écriture base";

}  // namespace

// The base's verifiable: its check is the base's.
class TVerifiableBase : public TCustomVerifiable {
  GRD_CLASSE(TVerifiableBase, TCustomVerifiable)
 public:
  TVerifiableBase(TNetBase* LaBase, IInterface* Conteneur) : TCustomVerifiable(true, Conteneur), Base(LaBase) {}
  TErreur* Verifier(TOptionsVerification* O) override {
    if (!O || !GetVerificationActive()) return nullptr;
    auto Options = static_cast<TypeOptionsVerification>(GetOptions(O->GetGenre()) & O->GetOptions());
    if (Options == 0) return nullptr;
    auto* OB = grd::Creer<TOptionsVerificationBase>(Base, O->GetGenre(), Options);
    return Base->VerifierAvecOptions(OB);
  }

 private:
  TNetBase* Base;
};
GRD_DEFINIR_CLASSE(TVerifiableBase)

void DefinirFabriqueControleParDefaut(TFabriqueControleBase Fabrique) { ControleParDefaut() = std::move(Fabrique); }
void DefinirFabriqueSessionParDefaut(TFabriqueSessionBase Fabrique) { SessionParDefaut() = std::move(Fabrique); }
void DefinirFabriqueFichierParDefaut(TFabriqueFichierBase Fabrique) { FichierParDefaut() = std::move(Fabrique); }

TypeEventId EvtNomFichierBase() { return Identifiant(IdNomFichier); }
TypeEventId EvtContenuBase() { return Identifiant(IdContenu); }
TypeEventId EvtBaseChargee() { return Identifiant(IdChargee); }
TypeEventId EvtInfosUtilisateurBase() { return Identifiant(IdInfosUtilisateur); }

// ---- Bases alive

namespace netbase_vie_detail {
std::mutex& VerrouBasesEnVie() {
  static std::mutex Verrou;
  return Verrou;
}
std::unordered_set<const IPortBase*>& BasesEnVie() {
  static std::unordered_set<const IPortBase*> Bases;
  return Bases;
}
}  // namespace netbase_vie_detail

bool BaseEnVie(const IPortBase* Base) {
  if (!Base) return false;
  std::lock_guard<std::mutex> Garde(netbase_vie_detail::VerrouBasesEnVie());
  return netbase_vie_detail::BasesEnVie().count(Base) != 0;
}

// ---- Construction

TNetBase::TNetBase(Integer LIndexBase, TFabriqueSessionBase LaClasseSession, TFabriqueControleBase LaClasseControle,
                   TClass LaClasseFormatter)
    : TObjetEvent(false, nullptr, false),
      ClasseSession(LaClasseSession ? std::move(LaClasseSession) : SessionParDefaut()),
      ClasseControle(LaClasseControle ? std::move(LaClasseControle) : ControleParDefaut()),
      FabriqueFichier(FichierParDefaut()),
      ClasseFormatter(LaClasseFormatter),
      FIndexBase(LIndexBase) {
  Fichiers.reserve(100);
  FProxiesServices = CreerListeProxiesServicesBase();
  FProxiesServicesLocaux = CreerListeProxiesServicesBase();
  std::lock_guard<std::mutex> Garde(netbase_vie_detail::VerrouBasesEnVie());
  netbase_vie_detail::BasesEnVie().insert(static_cast<const IPortBase*>(this));
}

void TNetBase::AfterConstruction() {
  TObjetEvent::AfterConstruction();
  if (!ClasseControle) throw std::logic_error("TNetBase: no controller class");
  IFichierBase* C = ClasseControle(*this, ClasseFormatter);
  C->DefinirNomFichier(FNomFichier);
  Fichiers.push_back(C);
  TSingletonVerifiables::Inscrire(&Verifiable());
}

void TNetBase::BeforeDestruction() {
  if (FVerifiable) TSingletonVerifiables::Desinscrire(FVerifiable);
  for (auto& [Nom, I] : InfosInstantane) I->Free();
  InfosInstantane.clear();
  for (TObject* I : IndexesAFermer) I->Free();
  IndexesAFermer.clear();
  LibererParametres();
  // The stores belong to the base: freed here, not by the table objects
  // (which a version change replaces while the articles stay).
  for (TCustomNetTable* T : Tables) T->LibererXi();
  ViderTables();
  for (IFichierBase* F : Fichiers) F->LibererFichier();
  Fichiers.clear();
  if (FVerifiable) std::exchange(FVerifiable, nullptr)->Free();
  TObjetEvent::BeforeDestruction();
}

TNetBase::~TNetBase() {
  std::lock_guard<std::mutex> Garde(netbase_vie_detail::VerrouBasesEnVie());
  netbase_vie_detail::BasesEnVie().erase(static_cast<const IPortBase*>(this));
}

TCustomVerifiable& TNetBase::Verifiable() {
  if (!FVerifiable) FVerifiable = grd::Creer<TVerifiableBase>(this, InterfaceDeBase());
  return *FVerifiable;
}

bool TNetBase::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (IID == IVerifiable::IID) {
    IVerifiable* v = &Verifiable();
    v->_AddRef();
    *Obj = static_cast<void*>(v);
    return true;
  }
  if (detail::ChercherInterface<IBaseDeDonnees>(this, IID, Obj)) return true;
  if (IID == IIDSessionDeTravail) return Session().ObtenirInterfaceDeleguee(IID, Obj);
  if ((IID == IIDControleBase || IID == IIDNetFichierParametres) && Controle())
    return Controle()->ObtenirInterfaceDeleguee(IID, Obj);
  return TObjetEvent::ObtenirInterface(IID, Obj);
}

ISessionBase& TNetBase::Session() {
  if (!FSession) FSession = ClasseSession ? ClasseSession(*this) : std::make_unique<TSessionInerte>();
  return *FSession;
}

TNetBase* TNetBase::Dupliquer(const std::function<TNetBase*(Integer IndexBase)>& Fabrique) {
  TNetBase* B = Fabrique ? Fabrique(FIndexBase) : grd::Creer<TNetBase>(FIndexBase, ClasseSession, ClasseControle,
                                                                    ClasseFormatter);
  B->Gestionnaire = Gestionnaire;
  B->CopierDe(*this);
  return B;
}

void TNetBase::CopierDe(TNetBase& Base) {
  AjouterEtat(ebCopie);
  CopierParametresDe(Base);
  DefinirVersion(Base.Version(), false);
  std::map<std::string, TInfoCustomNetTable*> Infos;
  Base.SauverInfosTables(Infos);
  RestaurerInfosTables(Infos);
}

void TNetBase::CopierParametresDe(TNetBase& Base) {
  // Shared, not owned: the other base keeps (and frees) its dictionary.
  LibererParametres();
  FParametres = Base.FParametres;
  ParametresEmpruntes = FParametres != nullptr;
}

void TNetBase::LibererParametres() {
  if (auto* P = dynamic_cast<IPorteurParametresBase*>(DonneeDeNom(NomDonneeParametresBase)))
    P->DefinirParametres(nullptr);
  TDictionnaireParametresBase* Ancien = std::exchange(FParametres, nullptr);
  if (Ancien && !ParametresEmpruntes) Ancien->Free();
  ParametresEmpruntes = false;
}

// ---- States

void TNetBase::AjouterEtat(TypeEtatBase Etat) {
  if (EstDansEtatConst(Etat)) return;
  Etats = static_cast<TypeEtatsBase>(Etats | (1u << Etat));
  if (Etat == ebEnEnvoiPartiel)
    for (IFichierBase* F : Fichiers) F->DefinirEnvoiPartiel(true);
}

void TNetBase::RetirerEtat(TypeEtatBase Etat) {
  if (!EstDansEtatConst(Etat)) return;
  Etats = static_cast<TypeEtatsBase>(Etats & ~(1u << Etat));
  if (Etat == ebEnEnvoiPartiel)
    for (IFichierBase* F : Fichiers) F->DefinirEnvoiPartiel(false);
}

// ---- Data items and files

IPortFichier* TNetBase::FichierDeNom(std::string_view Nom, TCustomNetDonnee* Donnee) {
  return FichierDeNom(Nom, FabriqueFichier, Donnee);
}

IFichierBase* TNetBase::FichierDeNom(std::string_view Nom, const TFabriqueFichierBase& ClasseFichier,
                                     TCustomNetDonnee* Donnee) {
  IFichierBase* F = RechercherFichier(Nom);
  if (!F) {
    if (!ClasseFichier) throw std::logic_error("TNetBase: no file class");
    F = ClasseFichier(*this, ClasseFormatter, std::string(Nom));
    F->DefinirNomFichier(FNomFichier);
    Fichiers.push_back(F);
  }
  if (Donnee) {
    EnregistrerDonnee(Donnee);
    F->AttacherDonnee(Donnee);
  }
  return F;
}

void TNetBase::EnregistrerDonnee(TCustomNetDonnee* Donnee) {
  auto& Place = Donnees[Donnee->GetNom()];
  if (Place == Donnee) return;
  Place = Donnee;
  if (auto* T = dynamic_cast<TCustomNetTable*>(Donnee)) {
    T->SetIndiceTable(static_cast<Integer>(Tables.size()));
    Tables.push_back(T);
  }
}

TCustomNetDonnee* TNetBase::DonneeDeNom(std::string_view Nom) {
  auto it = Donnees.find(std::string(Nom));
  return it == Donnees.end() ? nullptr : it->second;
}

TCustomNetTable* TNetBase::TableParNom(const std::string& Nom) const {
  for (TCustomNetTable* T : Tables)
    if (T->GetNom() == Nom) return T;
  return nullptr;
}

IFichierBase* TNetBase::RechercherFichier(std::string_view Nom) const {
  for (IFichierBase* F : Fichiers)
    if (EgalSansCasseAscii(F->NomFichier(), Nom)) return F;
  return nullptr;
}

Integer TNetBase::NombreFichiersAbsents() const {
  return static_cast<Integer>(std::count_if(Fichiers.begin(), Fichiers.end(), [](IFichierBase* F) { return !F->Existe(); }));
}

void TNetBase::TronquerFichiers(Integer Nombre) {
  while (static_cast<Integer>(Fichiers.size()) > std::max<Integer>(Nombre, 0)) {
    IFichierBase* F = Fichiers.back();
    Fichiers.pop_back();
    F->LibererFichier();
  }
}

void TNetBase::ViderTables() {
  // Items leave their file when freed: take them out of the lists first.
  auto Anciennes = std::exchange(Donnees, {});
  Tables.clear();
  for (auto& [Nom, D] : Anciennes) D->Free();
}

// ---- Opening

void TNetBase::Ouvrir(const TModeOuvertureFichierDynArray& Modes, Integer Options,
                      IGestionnaireVerrouillageBase* LeGestionnaire) {
  IGestionnaireVerrouillageBase* G = LeGestionnaire ? LeGestionnaire : Gestionnaire.get();
  const bool Creation = EstDansEtatConst(ebEnCreation) || EstDansEtatConst(ebCopieEnregistrementSous);
  for (std::size_t m = 0; m < Modes.size(); ++m) {
    const TypeModeOuvertureFichier Mode = Modes[m];
    std::vector<IFichierBase*> Echecs, Crees, Absents;
    auto CreerFichier = [&](IFichierBase* F) {
      try {
        F->Creer(Mode);
        Crees.push_back(F);
      } catch (const std::exception&) {
        Echecs.push_back(F);
      }
    };
    for (IFichierBase* F : Fichiers) {
      if ((Options & 1) && F->EstControleur()) continue;
      if ((Options & 2) && F->EstOuvert()) continue;
      F->Fermer();
      if (F->Existe()) {
        if (!F->Ouvrir(Mode)) Echecs.push_back(F);
      } else if (Creation) {
        CreerFichier(F);
      } else if (F->EstCourant(FVersion)) {
        if (EstDansEtatConst(ebEnEcriture))
          CreerFichier(F);
        else
          Absents.push_back(F);
      }
    }
    if (!Absents.empty()) TraiterFichiersAbsents(Absents);
    if (Echecs.empty()) {
      FModeOuverture = Mode;
      if (G) G->ModeObtenu(Mode);
      ApresOuvertureFichier();
      return;
    }
    for (IFichierBase* F : Fichiers) F->Fermer();
    for (IFichierBase* F : Crees) F->Supprimer();
    if (G) G->ModeRefuse(Mode, Echecs, m + 1 < Modes.size() ? Modes[m + 1] : GOF_Aucun);
  }
}

void TNetBase::FermerFichiersOuverts() {
  for (IFichierBase* F : Fichiers)
    if (F->EstOuvert()) F->Fermer();
}

void TNetBase::RouvrirFichiers(bool Strict) {
  for (IFichierBase* F : Fichiers)
    if (!F->Rouvrir() && Strict)
      LeverAvecErreur<EExceptionEcritureFichier>("Impossible de rouvrir le fichier " + F->CheminFichier());
}

// ---- Reading

IPtr<IResultat> TNetBase::Lire(IFormatter* Formatter, IProgressionMoteur* Patience) {
  IPtr<IResultat> Resultat;
  IdentifiantEcriture.clear();
  if (Patience) Patience->DefinirPosition(0);
  ChainerErreur(AvantLecture().get(), Resultat, TexteErreurLecture);
  IFichierBase* C = Controle();
  const bool DepuisFichiers = Formatter == nullptr;
  bool Disponible = true;
  if (DepuisFichiers && C) {
    Disponible = C->BaseDisponible();
    C->DefinirBaseDisponible(false);
  }
  std::vector<std::string> NomsLus;
  RetirerEtat(ebOuverte);
  AjouterEtat(ebEnLecture);
  try {
    for (IFichierBase* F : Fichiers) {
      ChainerErreur(F->Lire(Formatter, NomsLus, Patience).get(), Resultat, TexteErreurLecture);
      if (Patience) Patience->Avancer();
    }
  } catch (...) {
    RetirerEtat(ebEnLecture);
    if (DepuisFichiers && C) C->DefinirBaseDisponible(Disponible);
    throw;
  }
  RetirerEtat(ebEnLecture);
  if (!EstDansEtatConst(ebLectureFlux))
    for (TCustomNetTable* T : Tables)
      if (std::find(NomsLus.begin(), NomsLus.end(), T->GetNom()) == NomsLus.end()) T->CreerArticlesParDefaut();
  if (DepuisFichiers && C) C->DefinirBaseDisponible(Disponible);
  ChainerErreur(ApresLecture().get(), Resultat, TexteErreurLecture);
  AjouterEtat(ebOuverte);
  NotifierBase(EvtContenuBase());
  return Resultat;
}

void TNetBase::AfficherLecture(IProgressionMoteur* Patience) {
  if (!Patience) return;
  const TypeVersion Programme = VersionProgramme();
  if (VersionInferieureA(FVersionLue, Programme, 3) || EstDansEtatConst(ebEnConversion))
    Patience->DefinirTexte(MessageConversion(FVersionLue));
  else
    Patience->DefinirTexte(Remplir("Lecture de la base %s", FNomFichier));
  Patience->DefinirMaximum(static_cast<Cardinal>(Fichiers.size() + Tables.size()));
  Patience->Demarrer();
}

std::string TNetBase::MessageConversion(const TypeVersion& V) {
  std::string R = "Conversion de la base de %s en %s";
  R = Remplir(R, LibelleVersion(FVersionLue));
  return Remplir(R, LibelleVersion(V));
}

std::string TNetBase::MessageBaseIllisible(Integer Genre) {
  if (Genre == 3) return "Cette base est illisible car enregistrée avec une version ultérieure !";
  return "Votre installation ne vous permet pas de lire cette base !";
}

Integer TNetBase::VerifierVersionLisible(Integer Code, std::string& Erreur, const TypeVersion& V) {
  (void)Code;
  if (VersionInferieureOuEgaleA(V, VersionProgramme(), 3)) return 0;
  Erreur = "Lecture de base ultérieure impossible";
  return 1;
}

IPtr<IResultat> TNetBase::Charger(const std::string& Nom, const TModeOuvertureFichierDynArray& Modes,
                                  IGestionnaireVerrouillageBase* LeGestionnaire, IProgressionMoteur* Patience,
                                  const TVerificationFichierLisible& VerifierFichierLisible) {
  bool Succes = false;
  IPtr<IResultat> Resultat;
  try {
    FModeOuverture = GOF_Aucun;
    const TypeVersion Lue = VerifierFichierLisible ? VerifierFichierLisible(Nom) : VersionFichierLisible(Nom);
    DefinirVersion(Lue, true);
    DefinirNomFichier(Nom);
    Ouvrir(Modes.empty() ? ModesOuverture() : Modes, 0, LeGestionnaire);
    CreerXi();
    ControlerUtilisateur(false);
    AfficherLecture(Patience);
    try {
      Resultat = Lire(nullptr, Patience);
      if (AvecFichierInfosUtilisateur(true)) LireInfosUtilisateur(Patience);
      if (Patience) Patience->Terminer();
    } catch (EExceptionAbandonLecture& E) {
      std::string Texte;
      if (E.GetCode() != 6 && TexteBaseIllisible(E.GetCode(), Texte)) E.Message = Texte;
      throw;
    }
    const TypeVersion Programme = VersionProgramme();
    const bool VersionsDifferentes = !VersionsEgales(Programme, FVersionLue, 3);
    if (VersionsDifferentes) {
      FFichiersObsoletes = std::make_unique<std::vector<std::string>>();
      for (IFichierBase* F : Fichiers) FFichiersObsoletes->push_back(F->CheminFichier());
      AjouterFichiersObsoletes(*FFichiersObsoletes);
    }
    // The base now stands for the program's version: its tables are made
    // again for it, so that the next write uses the current layout (a
    // reader of an older layout would write that layout under the new
    // header). The stores belong to the base, not to the table objects:
    // the new tables find the articles just loaded.
    DefinirVersion(Programme, false);
    if (VersionsDifferentes) {
      try {
        Ouvrir({FModeOuverture}, 1, LeGestionnaire);
      } catch (...) {
        FFichiersObsoletes.reset();
        throw;
      }
      for (IFichierBase* F : Fichiers) {
        auto& L = *FFichiersObsoletes;
        L.erase(std::remove(L.begin(), L.end(), F->CheminFichier()), L.end());
      }
      if (FFichiersObsoletes->empty()) FFichiersObsoletes.reset();
    }
    TraiterVersionLue(FVersion);
    ControleApresLecture();
    TraiterEnteteLu(FVersionLue, false, Patience);
    NotifierBase(EvtBaseChargee());
    Succes = true;
  } catch (...) {
    if (Patience) Patience->Terminer();
    FermerFichiersOuverts();
    ApresEchecLecture();
    throw;
  }
  if (Succes) {
    if (Patience) Patience->Terminer();
    MemoriserBaseRecente();
  }
  return Resultat;
}

void TNetBase::LireDepuisFormatter(IFormatter* Formatter, IProgressionMoteur* Patience) {
  AjouterEtat(ebLectureFlux);
  try {
    Lire(Formatter, Patience);
  } catch (...) {
    RetirerEtat(ebLectureFlux);
    throw;
  }
  RetirerEtat(ebLectureFlux);
  NotifierBase(EvtBaseChargee());
}

// ---- Creation

void TNetBase::CreerBaseVide(const TReglagesCreation& Reglages, bool Notifier) {
  try {
    DefinirVersion(VersionProgramme(), true);
    CreerXi();
    if (Reglages) Reglages(*this);
    CreerArticlesParDefaut();
    AbsenceInfosUtilisateur();
    if (Notifier) {
      AjouterEtat(ebOuverte);
      NotifierBase(EvtContenuBase());
      NotifierBase(EvtBaseChargee());
      NotifierBase(EvtInfosUtilisateurBase());
    }
  } catch (...) {
    LibererXi();
    throw;
  }
}

void TNetBase::Creer(const std::string& Nom, const TModeOuvertureFichierDynArray& Modes,
                     IGestionnaireVerrouillageBase* LeGestionnaire, IProgressionMoteur* Patience) {
  DefinirNomFichier(Nom);
  AjouterEtat(ebEnCreation);
  try {
    Ouvrir(Modes.empty() ? ModesOuverture() : Modes, 0, LeGestionnaire);
    if (Patience) {
      Patience->DefinirTexte(Remplir("Création de la base %s", Nom));
      Patience->Demarrer();
    }
    Sauver(nullptr, 1, LeGestionnaire);
    if (Patience) AfficherLecture(Patience);
    CreerXi();
    ControlerUtilisateur(false);
    Lire(nullptr, Patience);
    if (AvecFichierInfosUtilisateur(true)) LireInfosUtilisateur(Patience);
    TraiterEnteteLu(FVersion, false, Patience);
    Sauver(nullptr, 1, LeGestionnaire);
    MemoriserBaseRecente();
    NotifierBase(EvtBaseChargee());
    NotifierBase(EvtInfosUtilisateurBase());
  } catch (...) {
    RetirerEtat(ebEnCreation);
    Fermer(false, nullptr);
    ApresEchecLecture();
    throw;
  }
  RetirerEtat(ebEnCreation);
}

void TNetBase::CreerNommee(const std::string& Nom, const TModeOuvertureFichierDynArray& Modes,
                           IGestionnaireVerrouillageBase* LeGestionnaire, IProgressionMoteur* Patience,
                           const TReglagesCreation& Reglages) {
  DefinirNomFichier(Nom);
  CreerBaseVide(Reglages, false);
  Creer(Nom, Modes, LeGestionnaire, Patience);
}

// ---- Writing

IPtr<IResultat> TNetBase::Ecrire(IFormatter* Formatter, IProgressionMoteur* Patience,
                                 IGestionnaireVerrouillageBase* LeGestionnaire) {
  const bool Complete = Formatter == nullptr;
  // After a failed flush the files may no longer hold what memory holds:
  // writing over them would mix the two. Writing into another formatter
  // (a copy elsewhere) stays allowed.
  if (Complete && FEcritureEnEchec) LeverAvecErreur<EExceptionEcritureFichier>(std::string(TexteEcritureEnEchec));
  IPtr<IResultat> Resultat;
  // Files of an older version are deleted only once the new ones are
  // written: a failed write must leave the old base readable.
  std::unique_ptr<std::vector<std::string>> Obsoletes;
  if (Complete) {
    RetirerEtat(ebEnConversion);
    AjouterEtat(ebEnEcriture);
    NouvelIdentifiantEcriture();
  }
  auto Chainer = [&](TErreur* E) {
    ChainerErreur(E, Resultat, TexteErreurEcriture);
    throw EExceptionEcritureFichier(Resultat);
  };
  try {
    if (Patience) {
      Patience->DefinirPosition(0);
      Patience->DefinirMaximum(static_cast<Cardinal>(Fichiers.size() + Tables.size()));
    }
    if (Complete) Ouvrir({FModeOuverture}, 3, LeGestionnaire);
    for (IFichierBase* F : Fichiers) {
      ChainerErreur(F->Ecrire(Formatter, Patience, true).get(), Resultat, TexteErreurEcriture);
      if (Patience) Patience->Avancer();
    }
    Session().BaseEcrite();
    if (Complete && FFichiersObsoletes && !(Resultat && Resultat->EstErreur())) {
      Obsoletes = std::move(FFichiersObsoletes);
      SupprimerFichiers(*Obsoletes);
    }
  } catch (EExceptionNet& E) {
    // A file's write error too goes under the base's context.
    if (Complete) RetirerEtat(ebEnEcriture);
    IPtr<IResultat> R;
    E.Resultat(R);
    if (R) {
      ChainerErreur(R.get(), Resultat, TexteErreurEcriture);
      throw EExceptionEcritureFichier(Resultat);
    }
    Chainer(grd::Creer<TErreur>(E.Message));
  } catch (std::exception& E) {
    if (Complete) RetirerEtat(ebEnEcriture);
    Chainer(grd::Creer<TErreur>(std::string(E.what())));
  }
  if (Complete) RetirerEtat(ebEnEcriture);
  return Resultat;
}

void TNetBase::SupprimerFichiers(const std::vector<std::string>& Noms) {
  for (const std::string& Nom : Noms) SupprimerFichier(Nom);
}

IPtr<IResultat> TNetBase::Sauver(IProgressionMoteur* Patience, Integer Genre,
                                 IGestionnaireVerrouillageBase* LeGestionnaire) {
  if (Patience) Patience->DefinirTexte("Enregistrement base en cours");
  IPtr<IResultat> R = Ecrire(nullptr, Patience, LeGestionnaire);
  if (Genre == 2 || (Genre == 1 && AvecFichierInfosUtilisateur(false))) EcrireInfosUtilisateur(Patience);
  return R;
}

void TNetBase::EcrireDansFormatter(IFormatter& Formatter, bool Strict) {
  RouvrirFichiers(Strict);
  for (IFichierBase* F : Fichiers) F->CopierDans(Formatter);
}

void TNetBase::Fermer(bool Sauver, IProgressionMoteur* Patience) {
  if (Sauver && AvecFichierInfosUtilisateur(false)) EcrireInfosUtilisateur(Patience);
  LibererXi();
}

// ---- In-memory indexes

Integer TNetBase::CreerXi() {
  auto* Nouveau = grd::Creer<TDictionnaireParametresBase>();
  LibererParametres();
  FParametres = Nouveau;
  if (auto* P = dynamic_cast<IPorteurParametresBase*>(DonneeDeNom(NomDonneeParametresBase)))
    P->DefinirParametres(Nouveau);
  for (TCustomNetTable* T : Tables) T->CreerXi();
  return 0;
}

void TNetBase::LibererXi() {
  RetirerEtat(ebOuverte);
  NotifierBase(EvtContenuBase());
  FProxiesServices->Vider();
  FProxiesServicesLocaux->Vider();
  LibererParametres();
  for (TCustomNetTable* T : Tables) T->LibererXi();
  for (TObject* I : IndexesAFermer) I->Free();
  IndexesAFermer.clear();
}

Integer TNetBase::RegistrerIndex(const TProprietaireIndex& Proprietaire, TObject*& Index, const std::string& Nom,
                                 Integer Valeur) {
  if (Proprietaire) return Proprietaire(Index, Nom, Valeur);
  if (Index) IndexesAFermer.push_back(Index);
  return 0;
}

void TNetBase::CreerArticlesParDefaut() {
  if (FIndexBase != 0) return;
  for (TCustomNetTable* T : Tables) T->CreerArticlesParDefaut();
}

void TNetBase::SauverCourants() {
  for (TCustomNetTable* T : Tables) T->SauverCourant();
}

void TNetBase::RestaurerCourants() {
  for (TCustomNetTable* T : Tables) T->RestaurerCourant();
}

// ---- Names and versions

bool TNetBase::DefinirNomFichier(const std::string& Nom) {
  std::string Complet = Nom;
  if (!Nom.empty() && Nom.front() != '/') {
    std::error_code ec;
    auto p = std::filesystem::absolute(Nom, ec);
    if (!ec) Complet = p.lexically_normal().string();
  }
  const std::string Ancien = FNomFichier;
  bool Accepte = true;
  for (std::size_t i = 0; i < Fichiers.size(); ++i) {
    IFichierBase* F = Fichiers[i];
    if (i == 0) {
      if (!F->DefinirNomFichier(Complet)) {
        F->DefinirNomFichier(Ancien);
        return false;
      }
    } else if (!F->DefinirNomFichier(Nom)) {
      Accepte = false;
    }
  }
  if (!Accepte) return false;
  FNomFichier = Fichiers.empty() ? Complet : Fichiers.front()->CheminFichier();
  if (FNomFichier != Ancien) NotifierBase(EvtNomFichierBase());
  return true;
}

void TNetBase::SauverInfosTables(std::map<std::string, TInfoCustomNetTable*>& Infos) {
  for (TCustomNetTable* T : Tables) {
    TInfoCustomNetTable* I = T->CreerInfos();
    if (!I) continue;
    T->SauverInfos(I);
    auto& Place = Infos[T->GetNom()];
    if (Place) Place->Free();
    Place = I;
  }
}

void TNetBase::RestaurerInfosTables(std::map<std::string, TInfoCustomNetTable*>& Infos) {
  for (TCustomNetTable* T : Tables) {
    auto it = Infos.find(T->GetNom());
    if (it != Infos.end()) T->RestaurerInfos(it->second);
  }
  for (auto& [Nom, I] : Infos) I->Free();
  Infos.clear();
}

void TNetBase::DefinirVersion(const TypeVersion& V, bool AussiVersionLue) {
  const TypeVersion Ancienne = FVersion;
  FVersion = V;
  if (AussiVersionLue) FVersionLue = V;
  if (VersionsEgales(Ancienne, FVersion, 3)) return;
  const bool Nulle = FVersion.Numeros[0] == 0 && FVersion.Numeros[1] == 0 && FVersion.Numeros[2] == 0 &&
                     FVersion.Numeros[3] == 0;
  if (Nulle) {
    for (TCustomNetTable* T : Tables) T->LibererXi();
    ViderTables();
    TronquerFichiers(1);
    FVersionLue = TypeVersion{};
    return;
  }
  std::map<std::string, TInfoCustomNetTable*> Infos;
  SauverInfosTables(Infos);
  ViderTables();
  TronquerFichiers(1);
  CreerTables();
  ApresCreerTables();
  RestaurerInfosTables(Infos);
}

// ---- Flush

bool TNetBase::MarquerModifiee() {
  if (FModifiee) return false;
  FModifiee = true;
  if (FNotifiantReseau) FNotifiantReseau->Regrouper();
  return true;
}

void TNetBase::Flush() {
  FModifiee = false;
  if (FNotifiantReseau) FNotifiantReseau->EnvoyerTout();
  try {
    for (IFichierBase* F : Fichiers)
      if (F->AvecDonneesNonEcrites()) F->Flush();
  } catch (EExceptionEcritureFichierPhysique&) {
    TSingletonJournalEvenements::Ajouter(ChargerChaineRessource(JournalEvenements_RS_CategorieBase),
                                         ChargerChaineRessource(JournalEvenements_RS_PrioriteAnomalie), "Flush en erreur",
                                         "Erreur écriture fichier : fermeture base", 1);
    // The data stay in memory (the user may still save them elsewhere);
    // the base writes no more.
    FEcritureEnEchec = true;
    LeverAvecErreur<EExceptionArretServeurNecessaire>("Erreur écriture fichier : Flush");
  }
}

// ---- Snapshots

Integer TNetBase::DebuterInstantane() {
  if (FInstantaneEnCours) {
    Integer Code = ValiderInstantane();
    if (Code != 0) return Code;
  }
  Integer Code = AvantDebutInstantane();
  SauverInfosTables(InfosInstantane);
  for (TCustomNetTable* T : Tables) {
    Code = T->DebuterInstantane();
    if (Code != 0) break;
  }
  FInstantaneEnCours = true;
  ApresDebutInstantane();
  return Code;
}

Integer TNetBase::RestaurerInstantane(bool Garder) {
  if (!FInstantaneEnCours) return 0;
  AvantRestaurationInstantane(Garder);
  Integer Code = 0;
  for (TCustomNetTable* T : Tables) {
    Code = T->RestaurerInstantane(Garder);
    if (Code != 0) break;
  }
  RestaurerInfosTables(InfosInstantane);
  FInstantaneEnCours = Garder;
  ApresRestaurationInstantane(Garder);
  return Code;
}

Integer TNetBase::ValiderInstantane() {
  if (!FInstantaneEnCours) return 0;
  AvantValidationInstantane();
  Integer Code = 0;
  for (TCustomNetTable* T : Tables) {
    Code = T->LibererInstantane();
    if (Code != 0) break;
  }
  for (auto& [Nom, I] : InfosInstantane) I->Free();
  InfosInstantane.clear();
  FInstantaneEnCours = false;
  ApresValidationInstantane();
  return Code;
}

// ---- Checks

TErreur* TNetBase::Verifier(TOptionsVerification* Options) { return Verifiable().Verifier(Options); }

TErreur* TNetBase::VerifierAvecOptions(TOptionsVerificationBase* O) {
  TResultat* Resultat = nullptr;
  SauverCourants();
  try {
    ChainerErreur(TraiterAvantVerifier(O).get(), Resultat, "TNetBase.Verifier : TraiterAvantVerifier");
    const TypeOptionsVerification Options = O->GetOptions();
    const bool Interruptible =
        (Options & (OptionsDe(OV_AvecCorrection) | OptionVerificationSansInterruption)) == 0;
    for (std::size_t i = 0; i < Tables.size(); ++i) {
      if (TErreur* E = Tables[i]->Verifier(O)) {
        O->AjouterTableEnErreur(static_cast<Integer>(i));
        ChainerErreur(E, Resultat, "TNetBase.Verifier : Erreur de vérification");
        if (Options & OptionsDe(OV_ArretSurErreur)) break;
      }
      if (i + 1 < Tables.size() && Interruptible && EntreeEnAttente()) break;
    }
    ChainerErreur(TraiterApresVerifier(O).get(), Resultat, "TNetBase.Verifier : TraiterApresVerifier");
    if (Resultat && Resultat->EstErreur()) SignalerErreursVerification(O, static_cast<TErreur*>(Resultat));
  } catch (...) {
    RestaurerCourants();
    throw;
  }
  RestaurerCourants();
  return static_cast<TErreur*>(Resultat);
}

void TNetBase::SignalerErreursVerification(TOptionsVerificationBase* Options, TErreur* Erreur) {
  Verifiable().SurErreurVerification(Options, Erreur);
}

// ---- Services and network

IListeProxiesServicesBase& TNetBase::ListeProxiesServices() {
  if (FModeExclusif || EcritureSuspendue()) return *FProxiesServicesLocaux;
  return *FProxiesServices;
}

void TNetBase::CreerNotifiantReseau(Integer Seuil, Integer Paquet) {
  FNotifiantReseau = CreerNotifiantReseauBase(Seuil, Paquet);
}

void TNetBase::NouvelIdentifiantEcriture() { IdentifiantEcriture = NouveauGUIDTexte(); }

std::string TNetBase::LireIdentifiantEcriture() const {
  if (EstDansEtatConst(ebEnvoiFlux)) return {};
  return IdentifiantEcriture;
}

void InitialiserModuleNetBase() {
  TracerModule("Initialisation du module NetBase.");
  EvtNomFichierBase();
  EvtContenuBase();
  EvtBaseChargee();
  EvtInfosUtilisateurBase();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TNetBase::ClasseStatique()}) static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
