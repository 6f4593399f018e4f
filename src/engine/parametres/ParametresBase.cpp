#include "engine/parametres/ParametresBase.h"

#include "platform/RegistreCrochets.h"

#include <utility>

#include "engine/CommandesModification.h"
#include "engine/ControleBase.h"
#include "engine/ResultatsBase.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresMonoposte.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "framework/MetaInfo.h"
#include "platform/Collation.h"
#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"
#include "values/ChaineCourte.h"
#include "values/Domaines.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresBase)
GRD_DEFINIR_CLASSE(TInfosRollbackParametresBase)
GRD_DEFINIR_CLASSE(TNetParametresBase)
GRD_DEFINIR_CLASSE(TNetParametresBaseGRD)

namespace {
namespace parametres_base_detail {

const char* const MessageLectureFlux = "Erreur de lecture du flux";
const char* const MessageEcritureFlux = "Erreur d'écriture dans le flux";

TLoginUtilisateurConnecte& HookLogin() {
  static TLoginUtilisateurConnecte Hook;
  return Hook;
}

void Verifier(Integer Resultat) {
  if (Resultat < 0) throw EReadError(MessageLectureFlux);
}

}  // namespace parametres_base_detail
}  // namespace

// ---- Raw reads and writes

void LireOctetsParametres(IFormatter& Formatter, void* Octets, Integer Taille) {
  if (Taille <= 0) return;
  if (auto* B = dynamic_cast<IBinaryFormatter*>(&Formatter)) {
    parametres_base_detail::Verifier(B->LireBuffer(Octets, Taille));
    return;
  }
  TStream* Flux = Formatter.Flux();
  if (!Flux || Flux->Read(Octets, Taille) != Taille) throw EReadError(parametres_base_detail::MessageLectureFlux);
}

void EcrireOctetsParametres(IFormatter& Formatter, const void* Octets, Integer Taille) {
  if (Taille <= 0) return;
  if (auto* B = dynamic_cast<IBinaryFormatter*>(&Formatter)) {
    if (B->EcrireBuffer(Octets, Taille) < 0) throw EWriteError(parametres_base_detail::MessageEcritureFlux);
    return;
  }
  TStream* Flux = Formatter.Flux();
  if (!Flux || Flux->Write(Octets, Taille) != Taille) throw EWriteError(parametres_base_detail::MessageEcritureFlux);
}

bool LireBooleenParametres(IFormatter& Formatter) {
  bool V = false;
  parametres_base_detail::Verifier(Formatter.LireBoolean(V));
  return V;
}

Cardinal LireCardinalParametres(IFormatter& Formatter) {
  Cardinal V = 0;
  parametres_base_detail::Verifier(Formatter.LireCardinal(V));
  return V;
}

TDateTime LireDateParametres(IFormatter& Formatter) {
  TDateTime V = 0;
  parametres_base_detail::Verifier(Formatter.LireDateTime(V));
  return V;
}

std::string LireChaineParametres(IFormatter& Formatter) {
  std::string V;
  parametres_base_detail::Verifier(Formatter.LireString(V));
  return V;
}

// ---- TParametresBase

TParametresBase::TParametresBase(std::string LeCode, TNetBase* LaBase) : FCode(std::move(LeCode)), FBase(LaBase) {
  TSingletonMetaInfo::TVerrou Verrou;
  DeclarerTypesParametres();
}

void TParametresBase::DeclarerTypesParametres() {
  IPtr<IMetaInfo> M;
  for (TClass c : {TParametreBooleen::ClasseStatique(), TParametreInteger::ClasseStatique(),
                   TParametreCardinal::ClasseStatique(), TParametreString::ClasseStatique(),
                   TParametreReal::ClasseStatique(), TParametreDateTime::ClasseStatique(),
                   TParametreInt64::ClasseStatique(), TParametreDomaine::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

std::string ChaineCourteAncienne(const Byte* Octets, Integer Taille) {
  std::vector<Byte> Copie(Octets, Octets + Taille);
  if (Copie[0] > Taille - 1) Copie[0] = static_cast<Byte>(Taille - 1);
  return ChaineCourteAnsiTailleVersChaine(Copie.data(), Taille);
}

void TParametresBase::Lire(IFormatter& Formatter) { LireNom(Formatter); }
void TParametresBase::Ecrire(IFormatter& Formatter) { EcrireNom(Formatter); }
void TParametresBase::AppliquerModification(Integer, TDictionnaireParametres&) {}

void TParametresBase::LireNom(IFormatter& Formatter) {
  std::string Lu;
  Formatter.LireString(Lu);
  if (ComparerTextes(Lu, FCode, TModeCollation::IgnorerCasse) != 0)
    LeverAvecErreur<EExceptionLectureFichier>("Nom de paramètres de base incorrect (décalage ?)");
}

void TParametresBase::EcrireNom(IFormatter& Formatter) { Formatter.EcrireString(FCode); }

void TParametresBase::LireCanari(IFormatter& Formatter) {
  Cardinal Lu = 0;
  if (Formatter.LireCardinal(Lu) < 0 || Lu != CanariParametres)
    LeverAvecErreur<EExceptionLectureFichier>("Canary non vérifié (décalage ?)");
}

void TParametresBase::EcrireCanari(IFormatter& Formatter) { Formatter.EcrireCardinal(CanariParametres); }

void TParametresBase::MemoriserPourAnnulation() {
  auto* Transactions = dynamic_cast<TTransactionsBase*>(FBase);
  if (!Transactions || !FBase->EnTransaction()) return;
  for (TNetTransaction* T = Transactions->GetTransaction(); T; T = T->GetParente())
    if (auto* Infos = dynamic_cast<TInfosRollbackParametresBase*>(T->InfosDeNom(NomInfosTransactionParametres)))
      Infos->Memoriser(*this);
}

bool TParametresBase::ModificationSansCommande() {
  if (!FBase) return true;
  if (auto* Controle = dynamic_cast<IControleBase*>(FBase->Controle()))
    if (Controle->Modifier()) return false;
  // The program's controllers forbid commands: the change only marks the
  // base as changed since its last write, unless the base is being read.
  if (!FBase->EstDansEtatConst(ebEnLecture)) FBase->DebuterSessionDeTravail();
  return true;
}

void TParametresBase::EnvoyerModification(Integer Genre, std::vector<TCustomParametre*> Parametres) {
  auto* Donnee = FBase ? dynamic_cast<TNetParametresBase*>(FBase->DonneeDeNom(NomDonneeParametresBase)) : nullptr;
  if (!Donnee) {
    for (TCustomParametre* P : Parametres)
      if (P) P->Free();
    return;
  }
  Donnee->EnregistrerModification(FCode, Genre, Parametres);
}

namespace {
namespace parametres_base_detail {
template <class T, class V>
TCustomParametre* Parametre(V Valeur, const std::string& Nom) {
  auto* P = Creer<T>(Nom, false);
  P->SetValeur(Valeur);
  return P;
}
}  // namespace parametres_base_detail
}  // namespace

TCustomParametre* TParametresBase::ParametreBooleen(bool Valeur, const std::string& Nom) {
  return parametres_base_detail::Parametre<TParametreBooleen>(Valeur, Nom);
}
TCustomParametre* TParametresBase::ParametreInteger(Integer Valeur, const std::string& Nom) {
  return parametres_base_detail::Parametre<TParametreInteger>(Valeur, Nom);
}
TCustomParametre* TParametresBase::ParametreCardinal(Cardinal Valeur, const std::string& Nom) {
  return parametres_base_detail::Parametre<TParametreCardinal>(Valeur, Nom);
}
TCustomParametre* TParametresBase::ParametreString(const std::string& Valeur, const std::string& Nom) {
  return parametres_base_detail::Parametre<TParametreString>(Valeur, Nom);
}
TCustomParametre* TParametresBase::ParametreDateTime(TDateTime Valeur, const std::string& Nom) {
  return parametres_base_detail::Parametre<TParametreDateTime>(Valeur, Nom);
}

void TParametresBase::TerminerModification(Integer Genre,
                                           const std::function<std::vector<TCustomParametre*>()>& Fabrique) {
  if (ModificationSansCommande()) return;
  EnvoyerModification(Genre, Fabrique());
}

void TParametresBase::PublierApresModification(void* Argument, const std::string& Detail) {
  auto* Transactions = dynamic_cast<TTransactionsBase*>(FBase);
  if (!Transactions) return;
  TPublisherStd& Publieur = Transactions->GetPublieur();
  // The publisher follows data items; a section is followed through the
  // subscription to every section.
  if (!Publieur.EstSuivi(nullptr) && !Publieur.EstSuivi(this)) return;
  if (Transactions->EcritureSuspendue() || !Publieur.GetDiffusion()) return;
  Publieur.GetDiffusion()->Publier({std::string(RacineEvenementsParametres), FCode,
                                    NomGenreNotification(GN_ApresModification), Detail},
                                   Argument);
}

bool TParametresBase::VersionBaseInferieure(std::initializer_list<Cardinal> Numeros) const {
  return FBase && VersionInferieure(FBase->Version(), Numeros);
}

bool TParametresBase::BaseEnLecture() const { return FBase && FBase->EstDansEtatConst(ebEnLecture); }

Integer TParametresBase::IndexBase() const { return FBase ? FBase->IndexBase() : -1; }

TParametresBase* TParametresBase::SectionSoeur(std::string_view CodeSection) const {
  return FBase ? SectionParametres(*FBase, CodeSection) : nullptr;
}

TParametresBase* SectionParametres(TNetBase& Base, std::string_view Code) {
  TDictionnaireParametresBase* D = Base.Parametres();
  return D ? dynamic_cast<TParametresBase*>(D->Valeur(std::string(Code))) : nullptr;
}

// ---- TInfosRollbackParametresBase

TInfosRollbackParametresBase::TInfosRollbackParametresBase(TNetBase* LaBase)
    : TInfosTransactionSupplementaire(std::string(NomInfosTransactionParametres)), Base(LaBase) {}

TInfosRollbackParametresBase::~TInfosRollbackParametresBase() = default;

bool TInfosRollbackParametresBase::AImage(const std::string& Code) const {
  for (const auto& Image : Images)
    if (Image.first == Code) return true;
  return false;
}

void TInfosRollbackParametresBase::Memoriser(TParametresBase& Section) {
  if (AImage(Section.Code())) return;
  auto Flux = std::make_unique<TMemoryStream>();
  try {
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
    Section.Ecrire(*F);
  } catch (const std::exception&) {
    // No image: the rollback then leaves this section as it is.
    return;
  }
  Images.emplace_back(Section.Code(), std::move(Flux));
}

void TInfosRollbackParametresBase::Annuler(TTransactionsBase&) {
  if (!Base) return;
  for (auto It = Images.rbegin(); It != Images.rend(); ++It) {
    auto& [Code, Flux] = *It;
    TParametresBase* Section = SectionParametres(*Base, Code);
    if (!Section) continue;
    Flux->SetPosition(0);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
    Section->Lire(*F);
  }
}

// ---- TNetParametresBase

TNetParametresBase::TNetParametresBase(IPortBase* Base, std::string NomFichier)
    : TCustomNetDonnee(Base, std::move(NomFichier), std::string(NomDonneeParametresBase)) {}

IPtr<IResultat> TNetParametresBase::LireEntete(IFormatter&) { return nullptr; }
void TNetParametresBase::LireDonnee(IFormatter&, IPtr<IResultat>& Resultat) { Resultat = nullptr; }
IPtr<IResultat> TNetParametresBase::EcrireEntete(IFormatter&) { return nullptr; }
void TNetParametresBase::EcrireDonnee(IFormatter&, IPtr<IResultat>& Resultat) { Resultat = nullptr; }

IPtr<IResultat> TNetParametresBase::TraiterCommande(ICommandeModification* Commande) {
  auto* MP = dynamic_cast<TCommandeModificationParametreBase*>(Commande);
  if (!MP) ErreurTranstypage();
  if (!Sections) return nullptr;
  if (auto* Section = dynamic_cast<TParametresBase*>(Sections->Valeur(MP->Section)))
    Section->AppliquerModification(MP->Genre, *MP->GetParametres());
  return nullptr;
}

void TNetParametresBase::EnregistrerModification(const std::string&, Integer,
                                                 std::vector<TCustomParametre*>& Parametres) {
  for (TCustomParametre* P : Parametres)
    if (P) P->Free();
  Parametres.clear();
}

TNetParametresBaseGRD::TNetParametresBaseGRD(IPortBase* Base, std::string NomFichier)
    : TNetParametresBase(Base, std::move(NomFichier)) {
  DefinirVersion(11, 0, 0, 0);
}

void TNetParametresBaseGRD::LireDonnee(IFormatter&, IPtr<IResultat>& Resultat) { Resultat = nullptr; }
void TNetParametresBaseGRD::EcrireDonnee(IFormatter&, IPtr<IResultat>& Resultat) { Resultat = nullptr; }

// ---- Building the sections

void CreerSectionsParametres(TNetBase& Base) {
  TDictionnaireParametresBase* D = Base.Parametres();
  if (!D) throw Exception("Le dictionnaire des paramètres de la base n'est pas créé");
  auto Ajouter = [D](TParametresBase* S) { D->Ajouter(S->Code(), S); };
  Ajouter(Creer<TParametresConfiguration>(&Base));
  Ajouter(Creer<TParametresAbsence>(&Base));
  Ajouter(Creer<TParametresBrevet>(&Base));
  Ajouter(Creer<TParametresTmx>(&Base));
  Ajouter(Creer<TParametresExport>(&Base));
  Ajouter(Creer<TParametresNotation>(&Base));
  Ajouter(Creer<TParametresImpression>(&Base));
  Ajouter(Creer<TParametresPropriete>(&Base));
  Ajouter(Creer<TParametresTemps>(&Base));
  Ajouter(Creer<TParametresIdentite>(&Base));
  Ajouter(Creer<TParametresInfosEtablissement>(&Base));
  Ajouter(Creer<TParametresMonoposte>(&Base));
  Ajouter(Creer<TParametresLibelleHeure>(&Base));
}

void ValeursParDefautParametres(TNetBase& Base) {
  for (std::string_view Code : {CodeConfiguration, CodeAbsence, CodeBrevet, CodeExport, CodeNotation, CodeImpression,
                                CodePropriete, CodeTemps, CodeTmx, CodeIdentite, CodeInfosEtablissement,
                                CodeMonoposte, CodeLibelleHeure})
    if (TParametresBase* S = SectionParametres(Base, Code)) S->ValeursParDefaut();
}

// ---- Hooks

void DefinirLoginUtilisateurConnecte(TLoginUtilisateurConnecte Hook) {
  parametres_base_detail::HookLogin() = std::move(Hook);
}

std::string LoginUtilisateurConnecte() {
  auto& Hook = parametres_base_detail::HookLogin();
  return Hook ? Hook() : std::string();
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsParametresBase() {
  EnregistrerCrochet("LoginUtilisateurConnecte", "users", [] { return static_cast<bool>(parametres_base_detail::HookLogin()); });
}

}  // namespace grd
