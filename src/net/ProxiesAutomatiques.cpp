#include "net/ProxiesAutomatiques.h"

#include "net/AppelsGeneres.h"

#include <algorithm>
#include <mutex>

#include "framework/Traces.h"
#include "net/SerialisateurParametreStream.h"
#include "net/SerialiseursNumerosArticles.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/HooksTraduction.h"
#include "net/ChainesReseau.h"

namespace grd {

GRD_DEFINIR_CLASSE(EServiceIncompatible)
GRD_DEFINIR_CLASSE(TInfoParametre)
GRD_DEFINIR_CLASSE(TInfoMethode)
GRD_DEFINIR_CLASSE(TConcentrateurDInterface)
GRD_DEFINIR_CLASSE(TConcentrateurServiceInvocable)
GRD_DEFINIR_CLASSE(TProxyAutoServiceInvocable)

namespace {

[[noreturn]] void LeverIndiceInvalide(Integer Indice) {
  throw Exception(FormaterChaineRessource(ProxyAutoServiceInvocable_RS_IndiceMethodeInvalide, {Indice}));
}

[[noreturn]] void LeverIncompatible(std::string_view Service, std::string_view Methode) {
  throw EServiceIncompatible(
      Format("Le service %s de l'autre poste ne correspond pas à celui de ce programme (méthode %s)",
             {std::string(Service), std::string(Methode)}));
}

constexpr Byte Entree = TInfoParametre::Entree;
constexpr Byte Sortie = TInfoParametre::Sortie;

// Mode 3 (a parameter passed by address alone): its value comes back whole
// into the object the caller holds.
bool Complet(const TInfoParametre& P) { return P.GetMode() == (Entree | Sortie); }

TFormat FormatProxyOuComplet(TFormat Format) { return Format ? Format : FormatDe<TFSComplet>(); }
TFormat FormatOuTrace(TFormat Format) { return Format ? Format : FormatDe<TFSTraceInfoInvocation>(); }

bool MemeNom(std::string_view a, std::string_view b) {
  return ComparerTextes(a, b, TModeCollation::IgnorerCasse) == 0;
}

// After an owning array of descriptions has been read: every element must
// be a T, owned by the array alone (whatever ownership and temporariness the
// stream claimed), so that no other owner ever frees it.
template <class T>
void ValiderElementsLus(TArrayOfObject& Tableau) {
  Tableau.SetLibererElements(true);
  bool Valide = true;
  for (Integer i = 0; i < Tableau.GetNombreElements(); ++i) {
    TObject* o = Tableau.GetElement(i);
    if (auto* t = dynamic_cast<TObjetTemporaire*>(o)) t->SetTemporaire(false);
    if (!dynamic_cast<T*>(o)) Valide = false;
  }
  if (!Valide) {
    Tableau.Vider();
    throw EReadError("Erreur de lecture du flux");
  }
}

// A result of one of these kinds does not come back in the result register.
bool EstTypeGere(const TInfoType& Type) {
  switch (Type.Kind) {
    case tkInterface:
    case tkUString:
    case tkWString:
    case tkLString:
    case tkDynArray:
    case tkVariant:
      return true;
    default:
      return false;
  }
}

TSerialisateurParametre* Fabriquer(TFabriqueSerialisateur Fabrique) { return Fabrique ? Fabrique() : nullptr; }

// Whether the serialiser received from the other end serves the slot this
// program's own description gives (Attendu): the same kind or a refinement
// of it, of the same size, the same interface, elements that match too.
// When it does, it is fitted to this program's slot: the classes an object
// may be read as are narrowed to those the description names, and an
// array's elements are reached as the description lays them out.
bool AccorderSerialisateurs(TSerialisateurParametre* Recu, TSerialisateurParametre* Attendu) {
  if (!Recu || !Attendu) return Recu == Attendu;
  if (!Recu->InheritsFrom(Attendu->ClassType()) || Recu->Taille() != Attendu->Taille()) return false;
  if (auto* a = dynamic_cast<TSerialisateurParametreInterface*>(Attendu))
    return static_cast<TSerialisateurParametreInterface*>(Recu)->GetGuid() == a->GetGuid();
  if (auto* a = dynamic_cast<TSerialisateurParametreDynArray*>(Attendu)) {
    auto* r = static_cast<TSerialisateurParametreDynArray*>(Recu);
    if (!AccorderSerialisateurs(r->GetSerialisateurElements(), a->GetSerialisateurElements())) return false;
    r->DefinirTableau(a->Tableau());
    return true;
  }
  if (auto* a = dynamic_cast<TSerialisateurParametreObject*>(Attendu))
    static_cast<TSerialisateurParametreObject*>(Recu)->DefinirClasseAttendue(a->GetClasseAttendue());
  return true;
}

bool MethodesCompatibles(TInfoMethode& Recue, TInfoMethode& Attendue) {
  if (Recue.GetResultatEnRegistre() != Attendue.GetResultatEnRegistre()) return false;
  if (Recue.NombreParametres() != Attendue.NombreParametres()) return false;
  for (Integer i = 0; i < Attendue.NombreParametres(); ++i) {
    TInfoParametre* r = Recue.Parametre(i);
    TInfoParametre* a = Attendue.Parametre(i);
    if (!r || !a || r->GetMode() != a->GetMode()) return false;
    if (!AccorderSerialisateurs(r->GetSerialisateur(), a->GetSerialisateur())) return false;
  }
  return true;
}

// The objects an array parameter had read when reading it failed: no one
// else will ever hold them (the caller's own objects are never in a fresh
// array).
void LibererObjetsLus(TCustomParametre* Parametre) {
  auto* Tableau = dynamic_cast<TParametreDynArray*>(Parametre);
  if (!Tableau) return;
  for (Integer i = 0; i < Tableau->Nombre(); ++i) {
    TCustomParametre* e = Tableau->Element(i);
    if (auto* o = dynamic_cast<TParametreObject*>(e)) {
      TObject* Lu = o->GetValeur();
      o->SetValeur(nullptr);
      if (!o->GetPossedeValeur()) ::grd::Liberer(Lu);
    } else {
      LibererObjetsLus(e);
    }
  }
}

// The registry of interface descriptions.
struct TDescriptions {
  std::mutex Verrou;
  std::vector<const TDescriptionInterface*> Liste;
};
TDescriptions& Descriptions() {
  static auto* d = new TDescriptions;
  return *d;
}

}  // namespace

// ---- Descriptions

void EnregistrerDescriptionInterface(const TDescriptionInterface& Description) {
  auto& d = Descriptions();
  std::lock_guard Garde(d.Verrou);
  for (const TDescriptionInterface* x : d.Liste)
    if (x->IID == Description.IID) return;
  d.Liste.push_back(&Description);
}

const TDescriptionInterface* ChercherDescriptionInterface(const TGUID& IID) {
  auto& d = Descriptions();
  std::lock_guard Garde(d.Verrou);
  for (const TDescriptionInterface* x : d.Liste)
    if (x->IID == IID) return x;
  return nullptr;
}

std::vector<const TDescriptionInterface*> DescriptionsInterfacesEnregistrees() {
  auto& d = Descriptions();
  std::lock_guard Garde(d.Verrou);
  return d.Liste;
}

namespace {
namespace proxies_verification {
// Where the first method of an interface derived from IInterface alone
// stands in its table of virtual methods.
struct ISondeEmplacement : virtual IInterface {
  virtual void Premiere() = 0;
};
bool EstEntierOuTableauDEntiers(const TInfoType* Type) {
  if (!Type) return false;
  if (Type->Kind == tkInteger) return true;
  return Type->Kind == tkDynArray && Type->TypeElement && Type->TypeElement->Kind == tkInteger;
}
}  // namespace proxies_verification
}  // namespace

std::vector<std::string> VerifierDescriptionInterface(const TDescriptionInterface& D) {
  namespace v = proxies_verification;
  std::vector<std::string> Fautes;
  auto Faute = [&](const std::string& Texte) { Fautes.push_back(D.Nom + " : " + Texte); };
  const Integer Premier = detail_proxies::EmplacementVirtuel(&v::ISondeEmplacement::Premiere);
  for (std::size_t i = 0; i < D.Methodes.size(); ++i) {
    const TDescriptionMethode& m = D.Methodes[i];
    const Integer Position = static_cast<Integer>(i);
    if (m.Nom.empty()) Faute(Format("la méthode %d n'a pas de nom", {Position}));
    for (std::size_t j = 0; j < i; ++j)
      if (EgalSansCasseAscii(D.Methodes[j].Nom, m.Nom)) Faute(Format("la méthode %s est déclarée deux fois", {m.Nom}));
    if (m.IndiceDeclare >= 0 && m.IndiceDeclare != Position)
      Faute(Format("la méthode %s est déclarée à l'indice %d mais se trouve à la position %d",
                   {m.Nom, m.IndiceDeclare, Position}));
    if (Premier >= 0) {
      if (m.EmplacementVirtuel < 0)
        Faute(Format("la méthode %s n'est pas une méthode virtuelle de l'interface", {m.Nom}));
      else if (m.EmplacementVirtuel != Premier + Position)
        Faute(Format("la méthode %s occupe la place %d de l'interface au lieu de %d",
                     {m.Nom, m.EmplacementVirtuel - Premier, Position}));
    }
    if (m.NombreParametresCpp != static_cast<Integer>(m.Parametres.size()))
      Faute(Format("la méthode %s a %d paramètres dans l'interface et %d dans sa description",
                   {m.Nom, m.NombreParametresCpp, static_cast<Integer>(m.Parametres.size())}));
    for (const TDescriptionParametre& p : m.Parametres) {
      const bool Ecrit = (p.Drapeaux & (pfVar | pfOut)) != 0;
      if (Ecrit != p.EcritEnCpp)
        Faute(Format("le paramètre %s de %s n'a pas le même sens dans l'interface", {p.Nom, m.Nom}));
      if (((p.Drapeaux & pfConst) != 0) != p.ConstEnCpp)
        Faute(Format("le paramètre %s de %s n'est pas const comme dans l'interface", {p.Nom, m.Nom}));
      if (!p.Table.empty() && !v::EstEntierOuTableauDEntiers(p.Type))
        Faute(Format("le paramètre %s de %s désigne des articles de %s sans être un numéro",
                     {p.Nom, m.Nom, p.Table}));
    }
  }
  return Fautes;
}

void VerifierStatutAppel(Cardinal Statut) {
  if (Statut != 0) throw Exception(Format("La méthode du service a échoué (code %x)", {Statut}));
}

namespace detail_proxies {
void ErreurDeclaration(std::string_view Methode, std::string_view Parametre) {
  throw Exception(Format("Déclaration incorrecte des paramètres de la méthode %s (%s)",
                         {std::string(Methode), std::string(Parametre)}));
}
}  // namespace detail_proxies

const TInfoType& TTraitsParametre<std::u16string>::Type() {
  static const TInfoType t = [] {
    TInfoType i;
    i.Kind = tkWString;
    i.Nom = "WideString";
    return i;
  }();
  return t;
}

const TInfoType& TTraitsParametre<TGUID>::Type() {
  static const TInfoType t = [] {
    TInfoType i;
    i.Kind = tkRecord;
    i.Nom = "TGUID";
    return i;
  }();
  return t;
}

TSerialisateurParametre* TTraitsParametre<TGUID>::Serialisateur() {
  return Creer<TSerialisateurParametreRaw>(static_cast<Integer>(sizeof(TGUID)));
}

// ---- TInfoParametre

TInfoParametre::TInfoParametre(std::string LeNom) : TObjetSerialisable(false, nullptr, false), Nom(std::move(LeNom)) {}

void TInfoParametre::BeforeDestruction() {
  FreeAndNil(Serialisateur);
  TObjetSerialisable::BeforeDestruction();
}

void TInfoParametre::Declarer(Byte Drapeaux, const TInfoType& Type, std::vector<TClass>& ClassesObjets,
                              bool EstResultat, Word& TaillePile, TSerialisateurParametre* LeSerialisateur) {
  DefinirSerialisateur(LeSerialisateur ? LeSerialisateur : SerialisateurPourType(Type, ClassesObjets));
  if (EstResultat) {
    Mode = Sortie;
  } else {
    switch (Drapeaux) {
      case 0:
        Mode = Entree;
        break;
      case pfAddress:
        Mode = Entree | Sortie;
        break;
      case pfVar:
        Mode = Entree | Sortie | ParReference;
        break;
      case pfConst:
        Mode = (Serialisateur && Serialisateur->Taille() > 4) ? Entree | ParReference : Entree;
        break;
      case pfOut:
        Mode = Sortie | ParReference;
        break;
      default:
        Mode = 0;
        break;
    }
  }
  if (EstResultat) {
    Decalage = 0;
    return;
  }
  Decalage = TaillePile + 8;
  const Integer Taille = (Mode & ParReference) ? 4 : (Serialisateur ? Serialisateur->TailleAlignee() : 0);
  TaillePile = static_cast<Word>(TaillePile + Taille);
}

void TInfoParametre::DefinirSerialisateur(TSerialisateurParametre* Valeur) {
  if (Valeur == Serialisateur) return;
  FreeAndNil(Serialisateur);
  Serialisateur = Valeur;
}

TSerialisateurParametre& TInfoParametre::SerialisateurRequis() {
  if (!Serialisateur) throw Exception(Format("Aucun sérialisateur pour le paramètre %s", {Nom}));
  return *Serialisateur;
}

void TInfoParametre::VersParametre(void* Emplacement, TCustomParametre* Parametre) {
  SerialisateurRequis().VersParametre(Emplacement, Parametre);
}

void TInfoParametre::DepuisParametre(void* Emplacement, TCustomParametre* Parametre, bool Possede) {
  SerialisateurRequis().DepuisParametre(Emplacement, Parametre, Possede);
}

void TInfoParametre::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireString(Nom);
  Formatter.EcrireInteger(Decalage);
  Formatter.EcrireByte(Mode);
  Formatter.EcrireObjet(Serialisateur, Format);
}

void TInfoParametre::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Formatter.LireString(Nom);
  Formatter.LireInteger(Decalage);
  Formatter.LireByte(Mode);
  TSerialisateurParametre* Lu = LireObjetDe<TSerialisateurParametre>(Formatter, Format);
  // Owned by this description alone.
  if (Lu) Lu->SetTemporaire(false);
  DefinirSerialisateur(Lu);
}

void TInfoParametre::DecrireElements(IFormatter& Formatter, TFormat Format) {
  EcrireBlocNomme(Formatter, "Classe", [&] { Formatter.EcrireString(ClassName()); });
  EcrireBlocNomme(Formatter, "Nom", [&] { Formatter.EcrireString(Nom); });
  EcrireBlocNomme(Formatter, "Serialisateur", [&] {
    if (Serialisateur) FormatOuTrace(Format)->EcrireObjet(Serialisateur, Formatter);
  });
}

// ---- TInfoMethode

TInfoMethode::TInfoMethode(std::string LeNom) : TObjetSerialisable(false, nullptr, false), Nom(std::move(LeNom)) {}

void TInfoMethode::AfterConstruction() {
  TObjetSerialisable::AfterConstruction();
  Parametres = Creer<TArrayOfObject>(0, TCustomArray::IncrementParDefaut);
  Parametres->SetLibererElements(true);
}

void TInfoMethode::BeforeDestruction() {
  FreeAndNil(Parametres);
  TObjetSerialisable::BeforeDestruction();
}

TInfoParametre* TInfoMethode::AjouterParametre(const std::string& LeNom) {
  auto* p = Creer<TInfoParametre>(LeNom);
  Parametres->Ajouter(p);
  return p;
}

TInfoParametre* TInfoMethode::DeclarerParametre(const std::string& LeNom, Byte Drapeaux,
                                                std::vector<TClass>& ClassesObjets, bool EstResultat,
                                                const TInfoType& Type, TSerialisateurParametre* Serialisateur) {
  TInfoParametre* p = AjouterParametre(LeNom);
  p->Declarer(Drapeaux, Type, ClassesObjets, EstResultat && ResultatEnRegistre, TaillePile, Serialisateur);
  return p;
}

void TInfoMethode::AjouterSelf() {
  DecalageSelf = static_cast<Word>(TaillePile + 8);
  TaillePile = static_cast<Word>(TaillePile + 4);
}

TInfoParametre* TInfoMethode::Parametre(std::string_view LeNom) const {
  for (Integer i = 0; i < NombreParametres(); ++i) {
    TInfoParametre* p = Parametre(i);
    if (p && MemeNom(p->GetNom(), LeNom)) return p;
  }
  return nullptr;
}

TInfoParametre* TInfoMethode::Parametre(Integer Indice) const {
  return Parametres ? dynamic_cast<TInfoParametre*>(Parametres->GetElement(Indice)) : nullptr;
}

Integer TInfoMethode::NombreParametres() const { return Parametres ? Parametres->GetNombreElements() : 0; }

void TInfoMethode::RemplacerSerialisateur(std::string_view LeNom, TSerialisateurParametre* Serialisateur) {
  TInfoParametre* p = Parametre(LeNom);
  if (!p) {
    ::grd::Liberer(Serialisateur);
    throw Exception(Format("La méthode %s n'a pas de paramètre %s", {Nom, std::string(LeNom)}));
  }
  p->DefinirSerialisateur(Serialisateur);
}

void TInfoMethode::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireString(Nom);
  Formatter.EcrireWord(TaillePile);
  Formatter.EcrireBoolean(ResultatEnRegistre);
  Formatter.EcrireInteger(Options);
  FormatProxyOuComplet(Format)->EcrireObjet(Parametres, Formatter);
}

void TInfoMethode::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Formatter.LireString(Nom);
  Formatter.LireWord(TaillePile);
  Formatter.LireBoolean(ResultatEnRegistre);
  Formatter.LireInteger(Options);
  FormatProxyOuComplet(Format)->LireObjet(Parametres, Formatter);
  ValiderElementsLus<TInfoParametre>(*Parametres);
}

void TInfoMethode::DecrireElements(IFormatter& Formatter, TFormat Format) {
  EcrireBlocNomme(Formatter, "Classe", [&] { Formatter.EcrireString(ClassName()); });
  EcrireBlocNomme(Formatter, "Nom", [&] { Formatter.EcrireString(Nom); });
  EcrireBlocNomme(Formatter, "Parametres", [&] {
    for (Integer i = 0; i < NombreParametres(); ++i)
      EcrireBlocNomme(Formatter, "Parametre", [&] { FormatOuTrace(Format)->EcrireObjet(Parametre(i), Formatter); });
  });
}

namespace {
// Article numbers travel as identifiers of their table: a number with 0
// accepted as no article, an array element by element. The base is the
// default one until a service puts its own.
TSerialisateurParametre* SerialisateurNumeros(const TDescriptionParametre& p) {
  if (p.Type && p.Type->Kind == tkDynArray) return Creer<TSerialisateurDynArrayNumerosArticles>(nullptr, p.Table);
  return Creer<TSerialisateurNumeroArticle>(nullptr, p.Table, static_cast<Byte>(OptionAccepterNumeroNul));
}
}  // namespace

void DeclarerMethode(TInfoMethode& Methode, const TDescriptionMethode& Description,
                     std::vector<TClass>& ClassesObjets) {
  const TInfoType* Resultat = Description.TypeResultat;
  if (Description.Convention == TConventionAppel::SafeCall) {
    Methode.SetResultatEnRegistre(true);
    Methode.DeclarerParametre("HResult", pfOut, ClassesObjets, true, InfoTypeCardinal);
  } else if (Resultat) {
    Methode.SetResultatEnRegistre(!EstTypeGere(*Resultat));
    Methode.DeclarerParametre("Result", pfOut, ClassesObjets, true, *Resultat,
                              Fabriquer(Description.SerialisateurResultat));
  }
  Methode.AjouterSelf();
  Methode.SetOptions(Description.OptionsEnvoi);
  for (const TDescriptionParametre& p : Description.Parametres)
    Methode.DeclarerParametre(p.Nom, p.Drapeaux, ClassesObjets, false, *p.Type,
                              p.Flux             ? Creer<TSerialisateurParametreStream>()
                              : p.Table.empty() ? Fabriquer(p.Serialisateur)
                                                : SerialisateurNumeros(p));
  if (Description.Convention == TConventionAppel::SafeCall && Resultat)
    Methode.DeclarerParametre("Result", pfOut, ClassesObjets, false, *Resultat,
                              Fabriquer(Description.SerialisateurResultat));
}

// ---- Concentrators

bool TConcentrateurDInterface::ObtenirInterface(const TGUID& LIID, void** Obj) {
  if (LIID == IID) {
    *Obj = InterfaceExposee();
    _AddRef();
    return true;
  }
  return TObjetInterfacable::ObtenirInterface(LIID, Obj);
}

void TConcentrateurDInterface::Distribuer(Integer Indice, TBlocArguments& /*Bloc*/) { LeverIndiceInvalide(Indice); }

void TConcentrateurServiceInvocable::Distribuer(Integer Indice, TBlocArguments& Bloc) {
  if (!Proxy || Indice < 3 || Indice >= static_cast<Integer>(Table.size())) {
    TConcentrateurDInterface::Distribuer(Indice, Bloc);
    return;
  }
  Proxy->Appeler(Table[static_cast<std::size_t>(Indice)], Bloc);
}

Integer TConcentrateurServiceInvocable::IndiceDescription(TFabriqueCadre Cadre) const {
  const TDescriptionInterface* D = Proxy ? Proxy->GetDescription() : nullptr;
  if (!D) return -1;
  for (std::size_t i = 0; i < D->Methodes.size(); ++i)
    if (D->Methodes[i].CreerCadre == Cadre) return static_cast<Integer>(i);
  return -1;
}

TInfoMethode* TConcentrateurServiceInvocable::MethodeDeEntree(Integer Indice) const {
  if (!Proxy || Indice < 0 || Indice >= static_cast<Integer>(Table.size())) return nullptr;
  return Proxy->Methode(Table[static_cast<std::size_t>(Indice)]);
}

// ---- TProxyAutoServiceInvocable

void TProxyAutoServiceInvocable::AfterConstruction() {
  TProxyServiceInvocable::AfterConstruction();
  Methodes = Creer<TArrayOfObject>(0, TCustomArray::IncrementParDefaut);
  Methodes->SetLibererElements(true);
}

void TProxyAutoServiceInvocable::BeforeDestruction() {
  LibererInterfaceGeneree();
  FreeAndNil(Methodes);
  TProxyServiceInvocable::BeforeDestruction();
}

void TProxyAutoServiceInvocable::LibererInterfaceGeneree() {
  // Its references count on this proxy: let it go before its concentrator.
  InterfaceGeneree = nullptr;
  FreeAndNil(Concentrateur);
}

bool TProxyAutoServiceInvocable::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (TProxyServiceInvocable::ObtenirInterface(IID, Obj)) return true;
  if (Concentrateur && InterfaceGeneree && IID == Service && IID == Concentrateur->GetIID()) {
    *Obj = Concentrateur->InterfaceExposee();
    _AddRef();  // the generated interface counts on this proxy, its container
    return true;
  }
  return false;
}

TInfoMethode* TProxyAutoServiceInvocable::Methode(std::string_view Nom) const {
  for (Integer i = 0; i < NombreMethodes(); ++i) {
    TInfoMethode* m = Methode(i);
    if (m && MemeNom(m->GetNom(), Nom)) return m;
  }
  return nullptr;
}

TInfoMethode* TProxyAutoServiceInvocable::Methode(Integer Indice) const {
  return Methodes ? dynamic_cast<TInfoMethode*>(Methodes->GetElement(Indice)) : nullptr;
}

Integer TProxyAutoServiceInvocable::NombreMethodes() const { return Methodes ? Methodes->GetNombreElements() : 0; }

TInfoMethode* TProxyAutoServiceInvocable::AjouterMethode(const std::string& Nom) {
  auto* m = Creer<TInfoMethode>(Nom);
  Methodes->Ajouter(m);
  return m;
}

void TProxyAutoServiceInvocable::DeclarerInterface(const TDescriptionInterface& D) {
  EnregistrerDescriptionInterface(D);
  LibererInterfaceGeneree();
  Description = &D;
  NomService = D.Nom;
  Methodes->Vider();
  AjouterMethode("QueryInterface")->SetTaillePile(12);
  AjouterMethode("_AddRef")->SetTaillePile(4);
  AjouterMethode("_Release")->SetTaillePile(4);
  std::vector<TClass> ClassesObjets;
  for (const TDescriptionMethode& m : D.Methodes) DeclarerMethode(*AjouterMethode(m.Nom), m, ClassesObjets);
  Construire();
  // Objects of those classes may then be read by name.
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : ClassesObjets)
    if (c && c->HeriteDe(TObjetSerialisable::ClasseStatique()))
      static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

std::vector<Integer> TProxyAutoServiceInvocable::CorrespondreMethodes(const TDescriptionInterface& D) {
  std::vector<Integer> Table{0, 1, 2};
  std::vector<TClass> ClassesObjets;
  for (std::size_t d = 0; d < D.Methodes.size(); ++d) {
    const TDescriptionMethode& Attendue = D.Methodes[d];
    Integer Trouvee = -1;
    for (Integer j = 3; j < NombreMethodes() && Trouvee < 0; ++j)
      if (TInfoMethode* m = Methode(j); m && MemeNom(m->GetNom(), Attendue.Nom)) Trouvee = j;
    if (Trouvee < 0) LeverIncompatible(D.Nom, Attendue.Nom);
    Possede<TInfoMethode> Reference(Creer<TInfoMethode>(Attendue.Nom));
    DeclarerMethode(*Reference, Attendue, ClassesObjets);
    if (!MethodesCompatibles(*Methode(Trouvee), *Reference)) LeverIncompatible(D.Nom, Attendue.Nom);
    Table.push_back(Trouvee);
    IndicesDescription[static_cast<std::size_t>(Trouvee)] = static_cast<Integer>(d);
  }
  return Table;
}

void TProxyAutoServiceInvocable::Construire() {
  LibererInterfaceGeneree();
  IndicesDescription.assign(static_cast<std::size_t>(NombreMethodes()), -1);
  const TDescriptionInterface* D = Description ? Description : ChercherDescriptionInterface(Service);
  if (!D || !D->CreerConcentrateur) return;
  std::vector<Integer> Table = CorrespondreMethodes(*D);
  Description = D;
  Concentrateur = D->CreerConcentrateur(D->IID, std::move(Table), this);
  Concentrateur->DefinirConteneur(InterfaceDeBase());
  InterfaceGeneree = Concentrateur->InterfaceDeBase();
}

void TProxyAutoServiceInvocable::Appeler(Integer IndexMethode, TBlocArguments& Bloc) {
  TInfoMethode* M = IndexMethode >= 3 ? Methode(IndexMethode) : nullptr;
  if (!M) LeverIndiceInvalide(IndexMethode);
  const Integer N = M->NombreParametres();
  if (static_cast<Integer>(Bloc.Emplacements.size()) != N) LeverIncompatible(NomService, M->GetNom());

  Possede<TMemoryStream> Flux(Creer<TMemoryStream>());
  IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
  std::vector<Possede<TCustomParametre>> Objets;
  Objets.reserve(static_cast<std::size_t>(N));
  for (Integer i = 0; i < N; ++i) {
    TInfoParametre* P = M->Parametre(i);
    TSerialisateurParametre& S = P->SerialisateurRequis();
    Objets.emplace_back(S.CreerParametre());
    if (P->GetMode() & Entree) {
      P->VersParametre(Bloc.Emplacements[static_cast<std::size_t>(i)], Objets.back().get());
      S.EcrireParametre(Objets.back().get(), *Formatter, false);
    }
  }
  Bloc.Livres = 0;
  Invoquer(IndexMethode, *Flux, M->GetOptions());
  Flux->SetPosition(0);
  for (Integer i = 0; i < N; ++i) {
    TInfoParametre* P = M->Parametre(i);
    if (P->GetMode() & Sortie) {
      TCustomParametre* Objet = Objets[static_cast<std::size_t>(i)].get();
      try {
        P->SerialisateurRequis().LireParametre(Objet, *Formatter, Complet(*P));
      } catch (...) {
        LibererObjetsLus(Objet);
        throw;
      }
      P->DepuisParametre(Bloc.Emplacements[static_cast<std::size_t>(i)], Objet, false);
    }
    Bloc.Livres = i + 1;
  }
}

void TProxyAutoServiceInvocable::Executer(Integer IndexMethode, TStream& Flux) {
  TInfoMethode* M = IndexMethode >= 3 ? Methode(IndexMethode) : nullptr;
  const Integer d = (M && static_cast<std::size_t>(IndexMethode) < IndicesDescription.size())
                        ? IndicesDescription[static_cast<std::size_t>(IndexMethode)]
                        : -1;
  if (d < 0 || !Description ||
      (!Description->Methodes[static_cast<std::size_t>(d)].CreerCadre && !Description->Executer))
    LeverIndiceInvalide(IndexMethode);
  // The implementation stays alive for the call, whatever the call does to
  // this proxy's registry.
  IPtr<IInterface> Service_ = Implementation;
  if (!Service_) LeverServiceNonRecense(Service);

  const TDescriptionMethode& Decrite = Description->Methodes[static_cast<std::size_t>(d)];
  std::unique_ptr<TCadreAppel> Cadre = Decrite.CreerCadre
                                           ? Decrite.CreerCadre()
                                           : std::make_unique<TCadreGenere>(Decrite, d, Description->Executer);
  TBlocArguments& Bloc = Cadre->Bloc();
  const Integer N = M->NombreParametres();
  if (static_cast<Integer>(Bloc.Emplacements.size()) != N) LeverIncompatible(NomService, M->GetNom());

  IPtr<IFormatter> Formatter(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
  std::vector<Possede<TCustomParametre>> Objets;
  Objets.reserve(static_cast<std::size_t>(N));
  for (Integer i = 0; i < N; ++i) {
    TInfoParametre* P = M->Parametre(i);
    TSerialisateurParametre& S = P->SerialisateurRequis();
    Objets.emplace_back(S.CreerParametre());
    TCustomParametre* Objet = Objets.back().get();
    Objet->SetPossedeValeur(true);
    if (P->GetMode() & Entree) S.LireParametre(Objet, *Formatter, false);
    P->DepuisParametre(Bloc.Emplacements[static_cast<std::size_t>(i)], Objet, true);
  }
  Cadre->Executer(Service_.get());
  // The values the call left in the slots of the out-parameters go back to
  // their parameter objects, which still own them: what the call hands out
  // for the other end is freed once written.
  for (Integer i = 0; i < N; ++i) {
    TInfoParametre* P = M->Parametre(i);
    if (!(P->GetMode() & Sortie)) continue;
    TCustomParametre* Objet = Objets[static_cast<std::size_t>(i)].get();
    P->VersParametre(Bloc.Emplacements[static_cast<std::size_t>(i)], Objet);
    Objet->SetPossedeValeur(true);
  }
  Flux.SetSize(0);
  Flux.SetPosition(0);
  for (Integer i = 0; i < N; ++i) {
    TInfoParametre* P = M->Parametre(i);
    if (P->GetMode() & Sortie)
      P->SerialisateurRequis().EcrireParametre(Objets[static_cast<std::size_t>(i)].get(), *Formatter,
                                               Complet(*P));
  }
  Flux.SetPosition(0);
}

void TProxyAutoServiceInvocable::Serialiser(IFormatter& Formatter, TFormat Format) {
  TProxyServiceInvocable::Serialiser(Formatter, Format);
  Formatter.EcrireString(NomService);
  FormatProxyOuComplet(Format)->EcrireObjet(Methodes, Formatter);
}

void TProxyAutoServiceInvocable::Deserialiser(IFormatter& Formatter, TFormat Format) {
  LibererInterfaceGeneree();
  TProxyServiceInvocable::Deserialiser(Formatter, Format);
  Formatter.LireString(NomService);
  FormatProxyOuComplet(Format)->LireObjet(Methodes, Formatter);
  ValiderElementsLus<TInfoMethode>(*Methodes);
  Description = nullptr;
  Refus.clear();
  // Everything is read by now: a refusal leaves the reader's stream where
  // the next proxy begins.
  try {
    Construire();
  } catch (const EServiceIncompatible& e) {
    Refus = e.what();
  }
  if (Refus.empty() && !Concentrateur)
    Refus = ::grd::Format("Le service %s de l'autre poste n'est pas déclaré par ce programme", {NomService});
}

void TProxyAutoServiceInvocable::DecrireElements(IFormatter& Formatter, TFormat Format) {
  TProxyServiceInvocable::DecrireElements(Formatter, Format);
  EcrireBlocNomme(Formatter, "NomService", [&] { Formatter.EcrireString(NomService); });
  EcrireBlocNomme(Formatter, "Methodes", [&] {
    for (Integer i = 3; i < NombreMethodes(); ++i)
      EcrireBlocNomme(Formatter, "Methode", [&] { FormatOuTrace(Format)->EcrireObjet(Methode(i), Formatter); });
  });
}

void InitialiserModuleProxiesAutomatiques() {
  TSingletonMetaInfo::TVerrou Verrou;
  TracerModule("Initialisation du module ProxyAutoServiceInvocable.");
  IPtr<IMetaInfo> M;
  for (TClass c : {TProxyAutoServiceInvocable::ClasseStatique(), TInfoMethode::ClasseStatique(),
                   TInfoParametre::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
