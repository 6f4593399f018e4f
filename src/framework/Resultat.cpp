#include "framework/Resultat.h"

#include "framework/ObjetTemporaire.h"
#include "framework/Traces.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultat)
GRD_DEFINIR_CLASSE(TErreur)
GRD_DEFINIR_CLASSE(TErreurAnnulation)
GRD_DEFINIR_CLASSE(TErreurChaineEnDuree)
GRD_DEFINIR_CLASSE(EResultat)
GRD_DEFINIR_CLASSE(EResultatAnnulation)
GRD_DEFINIR_CLASSE(TInstanciateurEResultat)

namespace {

TFormat FormatOuComplet(TFormat Format) { return Format ? Format : FormatDe<TFSComplet>(); }

// Takes a result over: out of the garbage collector, freed at its last
// release.
void Adopter(IInterface* Resultat) {
  IPtr<IObjetTemporaire> Temporaire;
  if (Supports(Resultat, Temporaire)) Temporaire->SetTemporaire(false);
  IPtr<ILiberable> Liberable;
  if (Supports(Resultat, Liberable)) Liberable->Liberer();
}

// Lets go of an object read where a result was expected: nobody else can
// reach it, so it is freed (now, or at the release of Objet).
void Abandonner(IPtr<IInterface>& Objet) {
  TObject* o = ObjetDe(Objet.get());
  if (auto* t = dynamic_cast<TObjetTemporaire*>(o)) t->SetTemporaire(false);
  if (auto* i = dynamic_cast<TObjetInterfacable*>(o)) {
    i->Liberer();
    Objet = nullptr;
  } else {
    Objet = nullptr;
    if (o) o->Free();
  }
}

// Reads one framed object; the result it is, or null (anything else is let go).
IPtr<IResultat> LireResultat(IFormatter& Formatter, TFormat Format) {
  IPtr<IInterface> Objet;
  Formatter.LireInterface(Format, Objet);
  IPtr<IResultat> Resultat;
  if (Objet && !Supports(Objet, Resultat)) Abandonner(Objet);
  return Resultat;
}

}  // namespace

// ---- TResultat

TResultat::~TResultat() { Resultats.clear(); }

void TResultat::Serialiser(IFormatter& Formatter, TFormat Format) {
  TSerializable::Serialiser(Formatter, Format);
  const TFormat f = FormatOuComplet(Format);
  // The count and the array are taken first: writing a sub-result cannot
  // change what is written.
  const IResultats Copie = Resultats;
  Formatter.EcrireInteger(static_cast<Integer>(Copie.size()));
  for (const IPtr<IResultat>& r : Copie) Formatter.EcrireObjetAvecFormat(r.get(), f);
}

void TResultat::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TSerializable::Deserialiser(Formatter, Format);
  const TFormat f = FormatOuComplet(Format);
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) return;
  for (Integer i = 0; i < Nombre; ++i) {
    IPtr<IResultat> r = LireResultat(Formatter, f);
    if (r) Ajouter(r.get());
  }
}

IResultats TResultat::GetTousLesResultats() {
  IResultats Tous;
  for (const IPtr<IResultat>& r : Resultats) {
    Tous.push_back(r);
    IResultats SousResultats = r->GetTousLesResultats();
    Tous.insert(Tous.end(), SousResultats.begin(), SousResultats.end());
  }
  return Tous;
}

void TResultat::Lever() {
  IPtr<IResultat> Moi(static_cast<IResultat*>(this));
  if (EstAnnulation()) throw EResultatAnnulation(Moi);
  throw EResultat(Moi);
}

void TResultat::Ajouter(IResultat* Resultat) {
  if (!Resultat) return;
  Resultats.emplace_back(Resultat);
  Adopter(Resultat);
}

void TResultat::AjouterDans(IResultat* Parent) {
  if (Parent) Parent->Ajouter(this);
}

// ---- TErreur

void TErreur::AfterConstruction() {
  TResultat::AfterConstruction();
  if (!FMessageInitial.empty()) SetLeMessage(std::exchange(FMessageInitial, std::string()));
}

TErreurChaineEnDuree* TErreurChaineEnDuree::Create(std::string_view Texte, std::string_view Detail) {
  std::string Message = grd::Format("Impossible de convertir en durée la chaîne \"%s\".", {Texte});
  if (!Detail.empty()) {
    Message += ' ';
    Message += Detail;
  }
  return Creer<TErreurChaineEnDuree>(std::move(Message));
}

// ---- EResultat

EResultat::EResultat(IPtr<IResultat> LeResultat) : EExceptionSerialisable(std::string()), FResultat(std::move(LeResultat)) {
  if (FResultat) Message = FResultat->GetMessage();
}

void EResultat::Serialiser(IFormatter& Formatter, TFormat Format) {
  EExceptionSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireObjetAvecFormat(FResultat.get(), FormatOuComplet(Format));
}

void EResultat::Deserialiser(IFormatter& Formatter, TFormat Format) {
  EExceptionSerialisable::Deserialiser(Formatter, Format);
  IPtr<IResultat> Lu = LireResultat(Formatter, FormatOuComplet(Format));
  if (Lu) {
    // Nobody else holds it: it lives as long as this exception and its copies.
    Adopter(Lu.get());
    Message = Lu->GetMessage();
  }
  FResultat = std::move(Lu);
}

void EResultat::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  IPtr<IAvecConteneur> Instanciateur(Creer<TInstanciateurEResultat>(Self));
  MetaInfo.Etendre(IInstanciateur::IID, Instanciateur.get());
}

TObject* TInstanciateurEResultat::CreerInstance() {
  const auto* C = dynamic_cast<const TClasseEResultat*>(Classe);
  return C ? C->CreateResultat(nullptr) : nullptr;
}

// ---- ChainerErreur

namespace {

template <class Contexte>
void Chainer(IResultat* Erreur, TResultat*& Variable, Contexte&& Texte) {
  if (!Erreur) return;
  if (!Variable) Variable = Creer<TErreur>(Texte());
  Variable->Ajouter(Erreur);
}

template <class Contexte>
void Chainer(IResultat* Erreur, IPtr<IResultat>& Variable, Contexte&& Texte) {
  if (!Erreur) return;
  if (!Variable) Variable = static_cast<IResultat*>(Creer<TErreur>(Texte()));
  Variable->Ajouter(Erreur);
}

}  // namespace

void ChainerErreur(TErreur* Erreur, TResultat*& Variable, std::string_view Contexte) {
  Chainer(Erreur, Variable, [&] { return std::string(Contexte); });
}
void ChainerErreur(TErreur* Erreur, IPtr<IResultat>& Variable, std::string_view Contexte) {
  Chainer(Erreur, Variable, [&] { return std::string(Contexte); });
}
void ChainerErreur(IResultat* Erreur, TResultat*& Variable, std::string_view Contexte) {
  Chainer(Erreur, Variable, [&] { return std::string(Contexte); });
}
void ChainerErreur(IResultat* Erreur, IPtr<IResultat>& Variable, std::string_view Contexte) {
  Chainer(Erreur, Variable, [&] { return std::string(Contexte); });
}
void ChainerErreur(TErreur* Erreur, TResultat*& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments) {
  Chainer(Erreur, Variable, [&] { return grd::Format(Motif, Arguments); });
}
void ChainerErreur(TErreur* Erreur, IPtr<IResultat>& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments) {
  Chainer(Erreur, Variable, [&] { return grd::Format(Motif, Arguments); });
}
void ChainerErreur(IResultat* Erreur, TResultat*& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments) {
  Chainer(Erreur, Variable, [&] { return grd::Format(Motif, Arguments); });
}
void ChainerErreur(IResultat* Erreur, IPtr<IResultat>& Variable, std::string_view Motif,
                   std::initializer_list<TVarRec> Arguments) {
  Chainer(Erreur, Variable, [&] { return grd::Format(Motif, Arguments); });
}

// ---- Module

void InitialiserModuleResultat() {
  TracerModule("Initialisation du module Resultat.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseException*>(EResultat::ClasseStatique())->MetaInfo(M);
  static_cast<const TClasseException*>(EResultatAnnulation::ClasseStatique())->MetaInfo(M);
  // The results an exception carries must be readable as well, before this
  // program has made one of its own.
  for (TClass c : {TResultat::ClasseStatique(), TErreur::ClasseStatique(), TErreurAnnulation::ClasseStatique(),
                   TErreurChaineEnDuree::ClasseStatique()})
    static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
}

}  // namespace grd
