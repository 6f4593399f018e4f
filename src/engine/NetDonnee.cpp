#include "engine/NetDonnee.h"

#include <algorithm>
#include <cstring>

#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomNetDonnee)
GRD_DEFINIR_CLASSE(TCustomNetTable)
GRD_DEFINIR_CLASSE(TOrdreFusion)
GRD_DEFINIR_CLASSE(TInfoCustomNetTable)
GRD_DEFINIR_CLASSE(TDictionnaireParametresBase)

// ---- Events

namespace {

// Each identifier is taken from the process-wide counter the first time it
// is asked for; the module's initialisation asks for all of them.
#define GRD_EVENEMENT(Nom)             \
  TypeEventId Nom() {                  \
    static const TypeEventId Id = TObjetAbonnant::NouvelEventId(); \
    return Id;                         \
  }

}  // namespace

GRD_EVENEMENT(EvtNetDonneeAvantLecture)
GRD_EVENEMENT(EvtNetDonneeApresLecture)
GRD_EVENEMENT(EvtNetDonneeAvantEcriture)
GRD_EVENEMENT(EvtNetDonneeApresEcriture)
GRD_EVENEMENT(EvtNetTableAvantCommande)
GRD_EVENEMENT(EvtNetTableApresCommande)
GRD_EVENEMENT(EvtNetTableAvantFusion)
GRD_EVENEMENT(EvtNetTableFusionnerGenreZero)
GRD_EVENEMENT(EvtNetTableFusionner)
GRD_EVENEMENT(EvtNetTableApresFusion)

#undef GRD_EVENEMENT

// ---- TCustomNetDonnee

TCustomNetDonnee::TCustomNetDonnee(IPortBase* LaBase, std::string LeNomFichier, std::string LeNom)
    : TObjetEvent(false, nullptr, false), Nom(std::move(LeNom)), NomFichier(std::move(LeNomFichier)), Base(LaBase) {}

TCustomNetDonnee::~TCustomNetDonnee() {
  // Normally done by BeforeDestruction; kept for an item deleted directly.
  if (FVerifiable) std::exchange(FVerifiable, nullptr)->Free();
}

void TCustomNetDonnee::AfterConstruction() {
  TObjetEvent::AfterConstruction();
  try {
    Fichier = FichierDeNom(NomFichier);
    Construire();
    Initialiser();
  } catch (...) {
    // Creer deletes the object without BeforeDestruction: the file must not
    // keep a link to it.
    if (Fichier) std::exchange(Fichier, nullptr)->DetacherDonnee(this);
    throw;
  }
}

void TCustomNetDonnee::BeforeDestruction() {
  if (FVerifiable) std::exchange(FVerifiable, nullptr)->Free();
  if (Fichier) std::exchange(Fichier, nullptr)->DetacherDonnee(this);
  TObjetEvent::BeforeDestruction();
}

TCustomVerifiable& TCustomNetDonnee::Verifiable() {
  if (!FVerifiable) FVerifiable = Creer<TCustomVerifiable>(true, InterfaceDeBase());
  return *FVerifiable;
}

bool TCustomNetDonnee::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (IID == IVerifiable::IID) {
    IVerifiable* v = &Verifiable();
    v->_AddRef();
    *Obj = static_cast<void*>(v);
    return true;
  }
  if (detail::ChercherInterface<IEnvoiPartiel>(this, IID, Obj)) return true;
  return TObjetEvent::ObtenirInterface(IID, Obj);
}

void TCustomNetDonnee::SetEnvoiPartiel(bool Actif) {
  if (Actif == EnvoiPartiel) return;
  EnvoiPartiel = Actif;
  if (Actif)
    DebutEnvoiPartiel();
  else
    FinEnvoiPartiel();
}

void TCustomNetDonnee::Serialiser(IFormatter& Formatter, TFormat) {
  IPtr<IResultat> Erreur;
  const std::string Contexte = grd::Format("Erreur de sérialisation NetDonnee %s", {Nom});
  ChainerErreur(AvantEcriture().get(), Erreur, Contexte);
  ChainerErreur(EcrireEntete(Formatter).get(), Erreur, Contexte);
  IPtr<IResultat> Corps;
  EcrireDonnee(Formatter, Corps);
  ChainerErreur(Corps.get(), Erreur, Contexte);
  ChainerErreur(ApresEcriture().get(), Erreur, Contexte);
  if (Erreur) throw EExceptionSerializationNetDonnee(Erreur);
}

void TCustomNetDonnee::Deserialiser(IFormatter& Formatter, TFormat) {
  IPtr<IResultat> Erreur;
  const std::string Contexte = grd::Format("Erreur de désérialisation NetDonnee %s", {Nom});
  ChainerErreur(AvantLecture().get(), Erreur, Contexte);
  ChainerErreur(LireEntete(Formatter).get(), Erreur, Contexte);
  IPtr<IResultat> Corps;
  LireDonnee(Formatter, Corps);
  ChainerErreur(Corps.get(), Erreur, Contexte);
  ChainerErreur(ApresLecture().get(), Erreur, Contexte);
  if (Erreur) throw EExceptionDeserializationNetDonnee(Erreur);
}

void TCustomNetDonnee::Publier(TypeEventId EventId, TObjetInterfacable* Info) {
  Notifier(EventId, Info ? Info : this);
}

IPtr<IResultat> TCustomNetDonnee::AvantLecture() {
  Publier(EvtNetDonneeAvantLecture());
  return nullptr;
}

IPtr<IResultat> TCustomNetDonnee::ApresLecture() {
  Publier(EvtNetDonneeApresLecture());
  return nullptr;
}

IPtr<IResultat> TCustomNetDonnee::AvantEcriture() {
  Publier(EvtNetDonneeAvantEcriture());
  return nullptr;
}

IPtr<IResultat> TCustomNetDonnee::ApresEcriture() {
  Publier(EvtNetDonneeApresEcriture());
  return nullptr;
}

IPortFichier* TCustomNetDonnee::FichierDeNom(std::string_view LeNomFichier) {
  return Base ? Base->FichierDeNom(LeNomFichier, this) : nullptr;
}

TErreur* TCustomNetDonnee::Verifier(TOptionsVerification*) { return nullptr; }

IPtr<IResultat> TCustomNetDonnee::TraiterCommande(ICommandeModification*) { return nullptr; }

void TCustomNetDonnee::DefinirVersion(Cardinal V1, Cardinal V2, Cardinal V3, Cardinal V4) {
  Version.Numeros[0] = V1;
  Version.Numeros[1] = V2;
  Version.Numeros[2] = V3;
  Version.Numeros[3] = V4;
}

// ---- TCustomNetTable

void DefinirTailleArticleStocke(TypeFormatArticle& Description, Integer Taille) { Description.TailleStockee = Taille; }

TCustomNetTable::TCustomNetTable(IPortBase* LaBase, std::string LeNomFichier, std::string LeNom)
    : TCustomNetDonnee(LaBase, std::move(LeNomFichier), std::move(LeNom)) {}

TCustomNetTable::~TCustomNetTable() = default;

void TCustomNetTable::Construire() {
  TCustomNetDonnee::Construire();
  FormatArticle = TypeFormatArticle{};
  DefinirFormatArticle(FormatArticle);
  // A negative size is a fault of the concrete table: no buffer rather than
  // a huge one.
  Stocke.assign(static_cast<std::size_t>(std::max<Integer>(FormatArticle.TailleStockee, 0)), 0);
  GenresFusionAcceptes = (1u << 1) | (1u << 3);
}

void TCustomNetTable::BeforeDestruction() {
  LibererInstantane();
  std::vector<Byte>().swap(Stocke);
  TCustomNetDonnee::BeforeDestruction();
}

IPtr<IResultat> TCustomNetTable::ApresLecture() {
  IPtr<IResultat> Resultat = TCustomNetDonnee::ApresLecture();
  if (!Resultat) {
    IPortBase* B = GetBase();
    if (B && !B->EstDansEtat(ebLectureFlux) && B->IndexBase() == 0) CreerArticlesParDefaut();
  }
  return Resultat;
}

IPtr<IResultat> TCustomNetTable::TraiterCommandeFusion(TOrdreFusion& Ordre) {
  if (Ordre.Genre > 7 || !((GenresFusionAcceptes >> Ordre.Genre) & 1u)) return nullptr;
  return Ordre.Genre == 0 ? FusionnerGenreZero(Ordre) : Fusionner(Ordre);
}

void TCustomNetTable::AvantCommande(TypeGenreModif, Cardinal) { Publier(EvtNetTableAvantCommande()); }

void TCustomNetTable::ApresCommande(TypeGenreModif, Cardinal) { Publier(EvtNetTableApresCommande()); }

IPtr<IResultat> TCustomNetTable::AvantFusion(TOrdreFusion& Ordre) {
  Publier(EvtNetTableAvantFusion(), &Ordre);
  return Ordre.Resultat;
}

IPtr<IResultat> TCustomNetTable::FusionnerGenreZero(TOrdreFusion& Ordre) {
  Publier(EvtNetTableFusionnerGenreZero(), &Ordre);
  return Ordre.Resultat;
}

IPtr<IResultat> TCustomNetTable::Fusionner(TOrdreFusion& Ordre) {
  Publier(EvtNetTableFusionner(), &Ordre);
  return Ordre.Resultat;
}

IPtr<IResultat> TCustomNetTable::ApresFusion(TOrdreFusion& Ordre) {
  Publier(EvtNetTableApresFusion(), &Ordre);
  return Ordre.Resultat;
}

Integer TCustomNetTable::ChargerCommande(std::span<const Byte> Commande) {
  if (Commande.empty() || Commande[0] == GM_Suppression) return 0;
  // The record's length and its stored record come from the network: the
  // copy never reads past what was received, nor past the record's 2048
  // bytes of article, nor writes past the buffer.
  std::size_t Disponible =
      Commande.size() > static_cast<std::size_t>(DebutArticleCommandeBrute) ? Commande.size() - DebutArticleCommandeBrute : 0;
  std::size_t n = std::min({Stocke.size(), Disponible, static_cast<std::size_t>(TailleMaxArticleCommandeBrute)});
  if (n) std::memcpy(Stocke.data(), Commande.data() + DebutArticleCommandeBrute, n);
  std::fill(Stocke.begin() + static_cast<std::ptrdiff_t>(n), Stocke.end(), Byte{0});
  return 0;
}

Integer TCustomNetTable::DebuterInstantane() {
  LibererInstantane();
  return 0;
}

IPtr<IResultat> TCustomNetTable::ApresLectureArticle(const void*, Cardinal, void*) { return nullptr; }

// ---- TDictionnaireParametresBase

TDictionnaireParametresBase::TDictionnaireParametresBase() : TAssociationStringObject(true, false) {}

void TDictionnaireParametresBase::Ajouter(const std::string& NomSection, TObject* Section) {
  TObject* Ancienne = Valeur(NomSection);
  Associer(NomSection, Section);
  // The dictionary owns its sections: one replaced by another is freed
  // rather than lost.
  if (Ancienne && Ancienne != Section) Ancienne->Free();
}

// ---- Module

void InitialiserModuleNetDonnee() {
  TracerModule("Initialisation du module NetDonnee.");
  for (auto Evenement : {EvtNetDonneeAvantLecture, EvtNetDonneeApresLecture, EvtNetDonneeAvantEcriture,
                         EvtNetDonneeApresEcriture, EvtNetTableAvantCommande, EvtNetTableApresCommande,
                         EvtNetTableAvantFusion, EvtNetTableFusionnerGenreZero, EvtNetTableFusionner,
                         EvtNetTableApresFusion})
    Evenement();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TCustomNetDonnee::ClasseStatique(), TCustomNetTable::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
