#include "framework/Serializable.h"

#include <algorithm>

#include "framework/Traceur.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TInstanciateurParametres)
GRD_DEFINIR_CLASSE(TSerializable)

namespace {

[[noreturn]] void ErreurMetaInfo(std::string_view Nom) {
  throw Exception(grd::Format("Les méta-informations de nom \"%s\" sont incomplètes ou manquantes.", {Nom}));
}

TFormat FormatSerialisationOuComplet(TFormat Format) { return Format ? Format : FormatDe<TFSComplet>(); }

// Frees parameters that a failed creation leaves behind.
void LibererParametres(std::vector<TCustomParametre*>& Parametres) {
  while (!Parametres.empty()) {
    TCustomParametre* p = Parametres.back();
    Parametres.pop_back();
    if (p) p->Free();
  }
}

}  // namespace

// ---- TInstanciateurParametres

void TInstanciateurParametres::CreerParametres(std::vector<TCustomParametre*>& Parametres) {
  if (Echec) throw Exception(MessageEchec);
  std::vector<TCustomParametre*> Nouveaux;
  Nouveaux.reserve(Noms.size());
  try {
    for (std::size_t i = 0; i < Noms.size(); ++i) Nouveaux.push_back(Instanciateurs[i]->Creer(Noms[i], false));
  } catch (...) {
    LibererParametres(Nouveaux);
    throw;
  }
  Parametres = std::move(Nouveaux);
}

void TInstanciateurParametres::AjouterParametre(const std::string& Nom, IInstanciateurParametre* Instanciateur) {
  Noms.push_back(Nom);
  Instanciateurs.emplace_back(Instanciateur);
}

// ---- TSerializable: declaration

void TSerializable::MetaInfoDe(TClass Self, IPtr<IMetaInfo>& Resultat) {
  TSingletonMetaInfo::TVerrou Verrou;
  TObjetSerialisable::MetaInfoDe(Self, Resultat);
  if (!Resultat) return;
  IPtr<IInstanciateurParametres> Deja;
  if (Supports(Resultat, Deja)) return;
  // Attached before the declaration runs: a property whose class is this
  // class (or refers back to it) asks for this meta-information again and
  // must find it declared already.
  auto* Nouveau = Creer<TInstanciateurParametres>();
  {
    IPtr<IAvecConteneur> Tenu(Nouveau);
    if (!Resultat->Etendre(IInstanciateurParametres::IID, Tenu.get())) return;
  }
  const auto* Descripteur = dynamic_cast<const TClasseSerializable*>(Self);
  if (!Descripteur) return;
  try {
    Descripteur->DeclarerTypesParametres();
    Descripteur->DeclarerParametres(*Nouveau);
  } catch (const std::exception& e) {
    Nouveau->DeclarationEchouee(e.what());
    throw;
  }
}

void TSerializable::DeclarerTypesParametresDe(TClass /*Self*/) {
  IPtr<IMetaInfo> M;
  for (TClass c : {TParametreCardinal::ClasseStatique(), TParametreInteger::ClasseStatique(),
                   TParametreInt64::ClasseStatique(), TParametreBooleen::ClasseStatique(),
                   TParametreSingle::ClasseStatique(), TParametreReal::ClasseStatique(),
                   TParametreDuree::ClasseStatique(), TParametreString::ClasseStatique(),
                   TParametreDateTime::ClasseStatique(), TParametreObject::ClasseStatique()})
    static_cast<const TClasseParametre*>(c)->MetaInfo(M);
}

namespace {

// The parameter class registered for a property's type.
void ClasseParametreDe(const TInfoPropriete& Propriete, IPtr<IMetaInfo>& Resultat) {
  Resultat = nullptr;
  const TInfoType* Type = Propriete.Type;
  const std::string NomType = TClasse::MettreEnMajusculesAscii(Type ? Type->Nom : std::string_view());
  IPtr<IAvecClasseParametre> Lien;
  if (Type && Type->Kind == tkClass) {
    // The property's class, then its ancestors, until one has a parameter
    // class (TObject's is TParametreObject).
    TClass Classe = Type->Classe ? Type->Classe() : nullptr;
    IPtr<IMetaInfo> M;
    if (auto* d = dynamic_cast<const TClasseObjetSerialisable*>(Classe))
      d->MetaInfo(M);
    else
      TSingletonMetaInfo::MetaInfoClasse(Classe, M);
    while (M && !Supports(M, Lien)) {
      IPtr<IMetaInfoClasse> MC, Parent;
      if (!Supports(M, MC)) break;
      MC->Parent(Parent);
      M = Parent;
    }
  } else if (Type) {
    IPtr<IMetaInfo> M;
    TSingletonMetaInfo::MetaInfoNom(NomType, M);
    if (M) Supports(M, Lien);
  }
  if (Lien) Lien->MetaInfoClasseParametre(Resultat);
  IPtr<IInstanciateurParametre> Instanciateur;
  if (!Resultat || !Supports(Resultat, Instanciateur)) ErreurMetaInfo(NomType);
}

}  // namespace

void TSerializable::DeclarerParametresDe(TClass Self, IInstanciateurParametres& Instanciateur) {
  std::vector<TClass> Lignee;
  for (TClass c = Self; c; c = c->Parent()) Lignee.push_back(c);
  std::reverse(Lignee.begin(), Lignee.end());
  for (TClass c : Lignee) {
    for (const TInfoPropriete& p : c->ProprietesPropres()) {
      IPtr<IMetaInfo> ClasseParametre;
      ClasseParametreDe(p, ClasseParametre);
      IPtr<IInstanciateurParametre> i;
      Supports(ClasseParametre, i);
      Instanciateur.AjouterParametre(std::string(p.Nom), i.get());
    }
  }
}

// ---- TSerializable: instances

TSerializable::~TSerializable() {
  LibererParametres(Parametres);
  if (FTracable) std::exchange(FTracable, nullptr)->Free();
}

void TSerializable::AfterConstruction() {
  {
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> M;
    Classe()->MetaInfo(M);
    IPtr<IInstanciateurParametres> Instanciateur;
    if (!M || !Supports(M, Instanciateur)) ErreurMetaInfo(ClassType()->NomMajuscule());
    Instanciateur->CreerParametres(Parametres);
  }
  TObjetSerialisable::AfterConstruction();
}

void TSerializable::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  const TFormat f = FormatSerialisationOuComplet(Format);
  for (TCustomParametre* p : Parametres) f->EcrireObjet(p, Formatter);
}

void TSerializable::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  const TFormat f = FormatSerialisationOuComplet(Format);
  for (TCustomParametre* p : Parametres) {
    f->LireObjet(p, Formatter);
    // The parameters belong to this object: a flag read from the stream must
    // not hand one to the garbage collector, which would free it under us.
    p->SetTemporaire(false);
  }
}

TCustomParametre* TSerializable::ParametreA(Integer Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= Parametres.size())
    throw ERangeError(grd::Format("Index de liste hors limites (%d)", {Index}));
  return Parametres[static_cast<std::size_t>(Index)];
}

Cardinal TSerializable::GetParametreCardinal(Integer Index) { return ParametreDe<TParametreCardinal>(Index).GetValeur(); }
void TSerializable::SetParametreCardinal(Integer Index, Cardinal Valeur) {
  ParametreDe<TParametreCardinal>(Index).SetValeur(Valeur);
}
Integer TSerializable::GetParametreInteger(Integer Index) { return ParametreDe<TParametreInteger>(Index).GetValeur(); }
void TSerializable::SetParametreInteger(Integer Index, Integer Valeur) {
  ParametreDe<TParametreInteger>(Index).SetValeur(Valeur);
}
bool TSerializable::GetParametreBooleen(Integer Index) { return ParametreDe<TParametreBooleen>(Index).GetValeur(); }
void TSerializable::SetParametreBooleen(Integer Index, bool Valeur) {
  ParametreDe<TParametreBooleen>(Index).SetValeur(Valeur);
}
std::string TSerializable::GetParametreString(Integer Index) { return ParametreDe<TParametreString>(Index).GetValeur(); }
void TSerializable::SetParametreString(Integer Index, const std::string& Valeur) {
  ParametreDe<TParametreString>(Index).SetValeur(Valeur);
}
TDateTime TSerializable::GetParametreDateTime(Integer Index) {
  return ParametreDe<TParametreDateTime>(Index).GetValeur();
}
void TSerializable::SetParametreDateTime(Integer Index, TDateTime Valeur) {
  ParametreDe<TParametreDateTime>(Index).SetValeur(Valeur);
}
TObject* TSerializable::GetParametreObjet(Integer Index) { return ParametreDe<TParametreObject>(Index).GetValeur(); }
void TSerializable::SetParametreObjet(Integer Index, TObject* Valeur) {
  ParametreDe<TParametreObject>(Index).SetValeur(Valeur);
}

// ---- Tracing

TCustomTracable& TSerializable::Tracable() {
  // Contained: its counts and queries go to this object.
  if (!FTracable) FTracable = Creer<TCustomTracable>(InterfaceDeBase(), false);
  return *FTracable;
}

bool TSerializable::GetTraceActive() { return Tracable().GetTraceActive(); }

void TSerializable::SetTraceActive(bool Valeur) { Tracable().SetTraceActive(Valeur); }

std::string TSerializable::TracerProprietes(TCustomTraceur* /*Traceur*/) { return {}; }

std::string TSerializable::TracerContenu(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  std::string Texte;
  for (TCustomParametre* p : Parametres) Texte += p->Tracer(Option, Traceur);
  return Texte;
}

std::string TSerializable::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TSerializable::TexteComplementaire() {
  if (!GetTraceActive()) return {};
  return Tracer(0, nullptr);
}

}  // namespace grd
