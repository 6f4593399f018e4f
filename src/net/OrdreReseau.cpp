#include "net/OrdreReseau.h"

#include <algorithm>
#include <mutex>

#include "framework/Traces.h"
#include "net/Interlocuteurs.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOrdreReseau)
GRD_DEFINIR_CLASSE(TInstanciateurOrdreReseau)
GRD_DEFINIR_CLASSE(TRequeteReseau)
GRD_DEFINIR_CLASSE(TCommandeReseau)
GRD_DEFINIR_CLASSE(TNotificationReseau)
GRD_DEFINIR_CLASSE(TCommandeReseauComposee)
GRD_DEFINIR_CLASSE(TNotificationsReseau)
GRD_DEFINIR_CLASSE(TFSModeRequete)
GRD_DEFINIR_CLASSE(TFSModeReponse)

const TInfoType InfoTypeTResultat = [] {
  TInfoType t;
  t.Kind = tkClass;
  t.Nom = "TResultat";
  t.Classe = &TResultat::ClasseStatique;
  return t;
}();

namespace {

TFormat FormatOu(TFormat Format, TFormat ParDefaut) { return Format ? Format : ParDefaut; }

// Reads one parameter of an order. A value the parameter holds without
// owning it is let go first: the ownership flag comes from the peer, and a
// peer claiming ownership must not make the read free what belongs to
// someone else.
void LireParametre(TFormat Format, TCustomParametre* Parametre, IFormatter& Formatter) {
  if (auto* p = dynamic_cast<TParametreObject*>(Parametre); p && !p->GetPossedeValeur()) p->SetValeur(nullptr);
  Format->LireObjet(Parametre, Formatter);
}

}  // namespace

// ---- TOrdreReseau

TOrdreReseau::TOrdreReseau(TInterlocuteur* LInterlocuteur)
    : TSerializable(true, nullptr, false),
      Interlocuteur(LInterlocuteur ? LInterlocuteur : InterlocuteurParDefaut()),
      AttendReponseParDefaut(true) {}

bool TOrdreReseau::ProprieteDeRequete(Integer Indice) { return Indice != 0; }

bool TOrdreReseau::ProprieteDeReponse(Integer Indice) { return Indice == 0; }

void TOrdreReseau::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOu(Format, FormatDe<TFSModeRequete>());
  Formatter.EcrireBoolean(AttendReponse);
  for (std::size_t i = 0; i < Parametres.size(); ++i)
    if (ProprieteDeRequete(static_cast<Integer>(i))) f->EcrireObjet(Parametres[i], Formatter);
}

void TOrdreReseau::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOu(Format, FormatDe<TFSModeRequete>());
  Formatter.LireBoolean(AttendReponse);
  for (std::size_t i = 0; i < Parametres.size(); ++i) {
    if (!ProprieteDeRequete(static_cast<Integer>(i))) continue;
    LireParametre(f, Parametres[i], Formatter);
    AdopterParametreLu(Parametres[i]);
  }
}

void TOrdreReseau::SerialiserReponse(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOu(Format, FormatDe<TFSModeReponse>());
  for (std::size_t i = 0; i < Parametres.size(); ++i)
    if (ProprieteDeReponse(static_cast<Integer>(i))) f->EcrireObjet(Parametres[i], Formatter);
}

void TOrdreReseau::DeserialiserReponse(IFormatter& Formatter, TFormat Format) {
  const TFormat f = FormatOu(Format, FormatDe<TFSModeReponse>());
  for (std::size_t i = 0; i < Parametres.size(); ++i) {
    if (!ProprieteDeReponse(static_cast<Integer>(i))) continue;
    LireParametre(f, Parametres[i], Formatter);
    AdopterParametreLu(Parametres[i]);
  }
}

void TOrdreReseau::AdopterParametreLu(TCustomParametre* Parametre) {
  // The parameter's own flag was read too: it must not go to the collector,
  // which would free it under the order.
  Parametre->SetTemporaire(false);
  auto* p = dynamic_cast<TParametreObject*>(Parametre);
  if (!p) return;
  TObject* Valeur = p->GetValeur();
  if (!Valeur) {
    p->SetPossedeValeur(false);
    return;
  }
  auto* Temporaire = dynamic_cast<TObjetTemporaire*>(Valeur);
  if (dynamic_cast<IResultat*>(Valeur)) {
    // The answer of the order: the caller gets it after the order is freed.
    p->SetPossedeValeur(false);
    if (Temporaire && !Temporaire->GetTemporaire()) Temporaire->SetTemporaire(true);
  } else {
    // One owner only: the parameter.
    if (Temporaire) Temporaire->SetTemporaire(false);
    p->SetPossedeValeur(true);
  }
}

TResultat* TOrdreReseau::Envoyer(TComportement Comportement, Cardinal AutorisationsSpeciales) {
  TComportement C = Comportement;
  if (!C && Interlocuteur) C = Interlocuteur->GetComportement();
  if (!C) return nullptr;
  struct TRestauration {
    TOrdreReseau* Ordre;
    bool Valeur;
    ~TRestauration() { Ordre->AttendReponse = Valeur; }
  } Restauration{this, AttendReponse};
  AttendReponse = AttendReponseParDefaut || C == ComportementDe<TComportementSynchrone>();
  if (C == ComportementDe<TComportementLocal>()) return Executer();
  return C->Transmettre(this, Interlocuteur, AutorisationsSpeciales);
}

TResultat* TOrdreReseau::Executer() {
  AvantTraitement();
  TResultat* R = Traiter();
  SetResultatTraiter(R);
  ApresTraitement();
  return R;
}

TResultat* TOrdreReseau::GetResultatTraiter() { return dynamic_cast<TResultat*>(GetParametreObjet(0)); }

void TOrdreReseau::SetResultatTraiter(TResultat* Valeur) {
  auto& p = ParametreDe<TParametreObject>(0);
  p.SetValeur(Valeur);  // an old value the order owned is freed
  p.SetPossedeValeur(false);
}

void TOrdreReseau::DeclarerInstanciateursDe(TClass Self, IMetaInfo& MetaInfo) {
  IPtr<IAvecConteneur> Instanciateur(Creer<TInstanciateurOrdreReseau>(Self));
  MetaInfo.Etendre(IInstanciateur::IID, Instanciateur.get());
}

TObject* TInstanciateurOrdreReseau::CreerInstance() {
  const auto* C = dynamic_cast<const TClasseOrdreReseau*>(Classe);
  return C ? C->CreateOrdre(nullptr) : nullptr;
}

// ---- TRequeteReseau

TResultat* TRequeteReseau::Envoyer(TComportement Comportement, Cardinal AutorisationsSpeciales) {
  if (!Comportement) {
    IPtr<IBaseDeDonnees> Base;
    BaseConcernee(Base);
    if (Base && Base->EstBaseLocale()) Comportement = ComportementDe<TComportementLocal>();
  }
  return TOrdreReseau::Envoyer(Comportement, AutorisationsSpeciales);
}

// ---- TCommandeReseau

TCommandeReseau::TCommandeReseau(TInterlocuteur* LInterlocuteur) : TOrdreReseau(LInterlocuteur) {
  AttendReponseParDefaut = false;
}

// ---- TCommandeReseauComposee

TCommandeReseauComposee::TCommandeReseauComposee(bool LAttendReponse, TInterlocuteur* LInterlocuteur)
    : TCommandeReseau(LInterlocuteur) {
  AttendReponseParDefaut = LAttendReponse;
}

TCommandeReseauComposee::~TCommandeReseauComposee() { ViderCommandes(); }

void TCommandeReseauComposee::ViderCommandes() {
  std::vector<TOrdreReseau*> Anciennes;
  Anciennes.swap(Commandes);
  for (TOrdreReseau* c : Anciennes)
    if (c) c->Free();
}

void TCommandeReseauComposee::Ajouter(TOrdreReseau* Commande) {
  if (!Commande) return;
  // The composite owns it from now on: out of the collector's list, which
  // would free it a second time.
  Commande->SetTemporaire(false);
  Commandes.push_back(Commande);
  Commande->MarquerTemporaire(Temporaire);
}

void TCommandeReseauComposee::MarquerTemporaire(bool Valeur) {
  TCommandeReseau::MarquerTemporaire(Valeur);
  for (TOrdreReseau* c : Commandes) c->MarquerTemporaire(Valeur);
}

TResultat* TCommandeReseauComposee::Traiter() {
  for (std::size_t i = 0; i < Commandes.size(); ++i)
    Commandes[i]->Envoyer(ComportementDe<TComportementLocal>(), 0);
  return nullptr;
}

void TCommandeReseauComposee::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  TCommandeReseau::SerialiserRequete(Formatter, Format);
  const TFormat f = FormatOu(Format, FormatDe<TFSModeRequete>());
  const std::vector<TOrdreReseau*> Copie = Commandes;
  Formatter.EcrireInteger(static_cast<Integer>(Copie.size()));
  for (TOrdreReseau* c : Copie) Formatter.EcrireObjet(c, f);
}

namespace {
// Nesting of composites being read on this thread: each level costs a few
// bytes of input but a stack frame of the reader.
thread_local Integer ProfondeurLecture = 0;
}  // namespace

void TCommandeReseauComposee::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  if (ProfondeurLecture >= ProfondeurMaximale) throw EReadError("Erreur de lecture du flux");
  struct TNiveau {
    TNiveau() { ++ProfondeurLecture; }
    ~TNiveau() { --ProfondeurLecture; }
  } Niveau;
  TCommandeReseau::DeserialiserRequete(Formatter, Format);
  const TFormat f = FormatOu(Format, FormatDe<TFSModeRequete>());
  ViderCommandes();
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) return;
  // Each sub-order starts with its class name, a length of 4 bytes at least.
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && Nombre > Flux->Restant() / 4)) throw EReadError("Erreur de lecture du flux");
  for (Integer i = 0; i < Nombre; ++i) {
    // Only orders are created; "NIL" leaves no hole in the list.
    if (TOrdreReseau* c = LireObjetDe<TOrdreReseau>(Formatter, f)) Ajouter(c);
  }
}

// ---- Format classes

void TFSModeRequete::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableRequete> Requete;
  if (Supports(Objet, Requete))
    Requete->SerialiserRequete(Formatter, Self);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSModeRequete::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableRequete> Requete;
  if (Supports(Objet, Requete))
    Requete->DeserialiserRequete(Formatter, Self);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

void TFSModeReponse::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableReponse> Reponse;
  if (Supports(Objet, Reponse))
    Reponse->SerialiserReponse(Formatter, Self);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSModeReponse::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ISerialisableReponse> Reponse;
  if (Supports(Objet, Reponse))
    Reponse->DeserialiserReponse(Formatter, Self);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

// ---- Orders a server may have a client run

namespace {
std::mutex& VerrouAutorisations() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
std::vector<TClass>& ClassesAutorisees() {
  static auto* Classes = new std::vector<TClass>;
  return *Classes;
}
}  // namespace

void TAutorisationOrdresServeur::Autoriser(TClass Classe) {
  if (!Classe) return;
  std::lock_guard Garde(VerrouAutorisations());
  auto& Classes = ClassesAutorisees();
  if (std::find(Classes.begin(), Classes.end(), Classe) == Classes.end()) Classes.push_back(Classe);
}

bool TAutorisationOrdresServeur::ClasseAutorisee(TClass Classe) {
  if (!Classe || !Classe->HeriteDe(TOrdreReseau::ClasseStatique())) return false;
  if (Classe->HeriteDe(TNotificationReseau::ClasseStatique()) || Classe->HeriteDe(TNotificationsReseau::ClasseStatique()))
    return true;
  std::lock_guard Garde(VerrouAutorisations());
  for (TClass c : ClassesAutorisees())
    if (Classe->HeriteDe(c)) return true;
  return false;
}

bool TAutorisationOrdresServeur::NomAutorise(std::string_view NomOrdre) {
  TClass Classe = nullptr;
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(NomOrdre, M);
    IPtr<IMetaInfoClasse> MC;
    if (Supports(M, MC)) Classe = MC->Classe();
  }
  return ClasseAutorisee(Classe);
}

bool TAutorisationOrdresServeur::OrdreAutorise(TOrdreReseau* Ordre) {
  if (!Ordre || !ClasseAutorisee(Ordre->ClassType())) return false;
  if (auto* Composee = dynamic_cast<TCommandeReseauComposee*>(Ordre))
    for (Integer i = 0; i < Composee->NombreCommandes(); ++i)
      if (!OrdreAutorise(Composee->Commande(i))) return false;
  return true;
}

// ---- Module

void InitialiserModuleOrdreReseau() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  TracerModule("Initialisation du module FSModeRequete.");
  TSingletonMetaInfo::MetaInfoClasse(TFSModeRequete::ClasseStatique(), M);
  TracerModule("Initialisation du module FSModeReponse.");
  TSingletonMetaInfo::MetaInfoClasse(TFSModeReponse::ClasseStatique(), M);
  // Every order class is known by name from start-up, so that an order or a
  // reply can be read before this program has made one of its own.
  for (TClass c : {TOrdreReseau::ClasseStatique(), TRequeteReseau::ClasseStatique(),
                   TCommandeReseau::ClasseStatique(), TNotificationReseau::ClasseStatique(),
                   TCommandeReseauComposee::ClasseStatique(), TNotificationsReseau::ClasseStatique()})
    static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
}

}  // namespace grd
