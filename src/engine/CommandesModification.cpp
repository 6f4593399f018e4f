#include "engine/CommandesModification.h"

#include <algorithm>
#include <cstring>

#include "engine/NetXi.h"
#include "engine/ResultatsBase.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCommandeModification)
GRD_DEFINIR_CLASSE(TCommandeModificationArticle)
GRD_DEFINIR_CLASSE(TCommandeModificationParametreBase)
GRD_DEFINIR_CLASSE(TArticleNetXiSerialise)
GRD_DEFINIR_CLASSE(TArticlesSupprimes)
GRD_DEFINIR_CLASSE(TFSFichierCommandes)
GRD_DEFINIR_CLASSE(TFSFichierCommandesPlusFormat)
GRD_DEFINIR_CLASSE(TFSFichierCommandesAvantArticleNetXiSerialise)

namespace {

constexpr TGUID GuidAliasArticle = "{51FE3DCF-49BA-482C-843B-55AB0950D83A}"_guid;
// The parameter command's alias has no GUID of its own in the file format;
// this one only keys it in the registry.
constexpr TGUID GuidAliasParametre = "{5B0C3E51-2F7A-4C39-9D0E-6A1F4E2B7C10}"_guid;
constexpr const char* MessageAncienFormat = "L'écriture dans un ancien format n'est pas supportée";

TAccesDonneesBase& Acces() {
  static TAccesDonneesBase A;
  return A;
}

TFormat FormatOuComplet(TFormat Format) { return Format ? Format : FormatDe<TFSFichierCommandes>(); }

// ---- Alias meta-information

// Held by the full meta-information: answers the alias.
class TDelegueAvecAliasCommande : public TObjetInterfacable, public virtual IAvecAliasCommande {
  GRD_CLASSE_EN_LIGNE(TDelegueAvecAliasCommande, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAvecAliasCommande)
 public:
  explicit TDelegueAvecAliasCommande(IMetaInfo* Alias) : TObjetInterfacable(nullptr, true), FAlias(Alias) {}
  void MetaInfoAlias(IPtr<IMetaInfo>& Resultat) override { Resultat = FAlias; }

 private:
  IMetaInfo* FAlias;  // weak: both live in the registry
};

// Held by the alias: answers the full meta-information.
class TDelegueAliasCommande : public TObjetInterfacable, public virtual IAliasCommande {
  GRD_CLASSE_EN_LIGNE(TDelegueAliasCommande, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IAliasCommande)
 public:
  explicit TDelegueAliasCommande(IMetaInfo* Complete) : TObjetInterfacable(nullptr, true), FComplete(Complete) {}
  void MetaInfoComplete(IPtr<IMetaInfo>& Resultat) override { Resultat = FComplete; }

 private:
  IMetaInfo* FComplete;  // weak
};

// Held by the alias as well: answers as the class's meta-information, so
// that a reader expecting a command class accepts the tag.
class TClasseAliasCommande : public TObjetInterfacable, public virtual IMetaInfoClasse {
  GRD_CLASSE_EN_LIGNE(TClasseAliasCommande, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IMetaInfoClasse)
 public:
  TClasseAliasCommande(TClass Classe, IMetaInfoClasse* Complete, std::string Tag)
      : TObjetInterfacable(nullptr, true), FClasse(Classe), FComplete(Complete), FTag(std::move(Tag)) {}
  std::string Nom() override { return FTag; }
  bool Etendre(const TGUID&, IAvecConteneur*) override { return false; }
  TClass Classe() override { return FClasse; }
  void Parent(IPtr<IMetaInfoClasse>& Resultat) override {
    Resultat = nullptr;
    if (FComplete) FComplete->Parent(Resultat);
  }

 private:
  TClass FClasse;
  IMetaInfoClasse* FComplete;  // weak
  std::string FTag;
};

// The alias of Classe under Tag, registered by name with an instantiator of
// the class and tied to the class's own meta-information; made once.
void AliasDeClasse(const TGUID& Guid, std::string_view Tag, TClass Classe, IPtr<IMetaInfo>& Resultat) {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::MetaInfoType(Guid, Tag, {}, Resultat);
  IPtr<IAliasCommande> Deja;
  if (!Resultat || Supports(Resultat, Deja)) return;
  IPtr<IMetaInfo> Complete;
  static_cast<const TClasseObjetSerialisable*>(Classe)->MetaInfo(Complete);
  Resultat->Etendre(IInstanciateur::IID, Creer<TInstanciateurObjetSerialisable>(Classe));
  Resultat->Etendre(IAliasCommande::IID, Creer<TDelegueAliasCommande>(Complete.get()));
  IPtr<IMetaInfoClasse> CompleteClasse;
  Supports(Complete, CompleteClasse);
  Resultat->Etendre(IMetaInfoClasse::IID,
                    Creer<TClasseAliasCommande>(Classe, CompleteClasse.get(), std::string(Tag)));
  if (Complete) Complete->Etendre(IAvecAliasCommande::IID, Creer<TDelegueAvecAliasCommande>(Resultat.get()));
}

// The stream of an IBinaryFormatter, or an error: the image block needs one.
IBinaryFormatter& Binaire(IFormatter& Formatter) {
  auto* B = dynamic_cast<IBinaryFormatter*>(&Formatter);
  if (!B) throw EWriteError("Le formateur ne sait pas écrire de bloc");
  return *B;
}

// A count read from the stream must fit in what is left, each element
// taking at least Minimum bytes.
void VerifierNombre(IFormatter& Formatter, Integer Nombre, Integer Minimum) {
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && static_cast<Int64>(Nombre) * Minimum > Flux->Restant()))
    throw EReadError("Erreur de lecture du flux");
}

// The inherited "temporary" flag of an image or a set read from outside:
// its holder owns it whatever the writer said, so the flag must not hand it
// to the garbage collector as well (it would be freed twice).
void LireDrapeauIgnore(IFormatter& Formatter) {
  bool Drapeau = false;
  Formatter.LireBoolean(Drapeau);
}

}  // namespace

// ---- Hooks

void DefinirAccesDonneesBase(TAccesDonneesBase A) { Acces() = std::move(A); }

TAccesDonneesBase AccesDonneesBase() { return Acces(); }

TCustomNetDonnee* DonneeDeNomDansBase(IPortBase* Base, std::string_view Nom) {
  return Base && Acces().DonneeDeNom ? Acces().DonneeDeNom(Base, Nom) : nullptr;
}

TCustomNetTable* TableDIndiceDansBase(IPortBase* Base, Integer Indice) {
  return Base && Acces().TableDIndice && Indice >= 0 ? Acces().TableDIndice(Base, Indice) : nullptr;
}

TNetXi* TableNetXiDeNom(IPortBase* Base, std::string_view Nom) {
  return dynamic_cast<TNetXi*>(DonneeDeNomDansBase(Base, Nom));
}

Cardinal IdentDeReference(IPortBase* Base, std::string_view Table, Cardinal Numero) {
  Cardinal Ident = 0;
  if (!Numero) return 0;
  if (TNetXi* T = TableNetXiDeNom(Base, Table)) {
    T->IdentDeNumero(Numero, Ident);
    return Ident;
  }
  const TCustomNetDonnee* Donnee = DonneeDeNomDansBase(Base, Table);
  return Donnee && Donnee->TientLieuDeTable() ? Numero : 0;
}

// ---- TCommandeModification

IPtr<IResultat> TCommandeModification::Traiter() { return TraiterDansBase(BaseDIndexCourant()); }

IPtr<IResultat> TCommandeModification::TraiterDansBase(IPortBase* Base) {
  TCustomNetDonnee* Donnee = DonneeDeNomDansBase(Base, NomDonnee);
  if (!Donnee)
    return IPtr<IResultat>(Creer<TErreur>(Format("%s.Traiter : FNetDonnee non trouvée", {ClassName()})));
  return Donnee->TraiterCommande(this);
}

void TCommandeModification::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  Formatter.EcrireBoolean(false);
  EcrireCommande(Formatter, Format);
}

void TCommandeModification::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  bool AttendReponse = false;
  Formatter.LireBoolean(AttendReponse);
  LireCommande(Formatter, Format);
}

void TCommandeModification::EcrireCommande(IFormatter& Formatter, TFormat) { Formatter.EcrireString(NomDonnee); }

void TCommandeModification::LireCommande(IFormatter& Formatter, TFormat) { Formatter.LireString(NomDonnee); }

void TCommandeModification::LireCommandeAvecFormat(IFormatter& Formatter, TFormat) {
  std::string Ignore;
  bool Drapeau = false;
  Formatter.LireString(Ignore);
  Formatter.LireBoolean(Drapeau);
  Formatter.LireString(NomDonnee);
}

void TCommandeModification::LireCommandeAncienne(IFormatter& Formatter, TFormat) {
  bool Drapeau = false;
  Formatter.LireBoolean(Drapeau);
  Formatter.LireString(NomDonnee);
}

void TCommandeModification::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  EcrireCommande(Formatter, Format);
}

void TCommandeModification::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  LireCommande(Formatter, Format);
}

// ---- TCommandeModificationArticle

TCommandeModificationArticle* TCommandeModificationArticle::Creer(TNetXi& Table, TypeGenreModif Genre,
                                                                  Cardinal Numero, bool Compte) {
  // The image first: a conversion error leaves nothing behind.
  Possede<TArticleNetXiSerialise> Image;
  try {
    Image.reset(TArticleNetXiSerialise::Creer(Table, Numero));
  } catch (const EResultat&) {
    // A deletion needs only the article's Ident: an article whose record
    // no longer converts (a broken reference) can still be deleted.
    if (Genre != GM_Suppression) throw;
    Image.reset(TArticleNetXiSerialise::Creer(Table, Numero, GM_Suppression));
  }
  auto* C = grd::Creer<TCommandeModificationArticle>(false, nullptr, Compte);
  C->NomDonnee = Table.GetNom();
  C->FGenre = Genre;
  C->FImage = std::move(Image);
  return C;
}

TCommandeModificationArticle::~TCommandeModificationArticle() = default;

void TCommandeModificationArticle::MetaInfo(IPtr<IMetaInfo>& Resultat) { MetaInfoAlias(Resultat); }

void TCommandeModificationArticle::MetaInfoAlias(IPtr<IMetaInfo>& Resultat) {
  AliasDeClasse(GuidAliasArticle, "MA", ClasseStatique(), Resultat);
}

void TCommandeModificationArticle::ViderImage() {
  FImage.reset();
  Lecteur.reset();
  FormatLecteur = nullptr;
}

void TCommandeModificationArticle::DecoderImage(IPortBase* Base) {
  if (!Lecteur) return;
  std::unique_ptr<TMemoryStream> Flux = std::move(Lecteur);
  const TFormat Format = FormatOuComplet(FormatLecteur);
  FormatLecteur = nullptr;
  Flux->SetPosition(0);
  IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux.get(), false));
  std::string Nom;
  F->LireString(Nom);
  if (Nom == "NIL") return;
  if (MajusculesAscii(Nom) != TArticleNetXiSerialise::ClasseStatique()->NomMajuscule())
    throw EReadError("Erreur de lecture du flux");
  Possede<TArticleNetXiSerialise> Image(TArticleNetXiSerialise::CreerPourLecture(Base, NomDonnee));
  Format->Lire(static_cast<ISerialisable*>(Image.get()), *F);
  FImage = std::move(Image);
}

TArticleNetXiSerialise* TCommandeModificationArticle::Image() {
  DecoderImage(BaseDecodage ? BaseDecodage : BaseDIndexCourant());
  return FImage.get();
}

bool TCommandeModificationArticle::ArticleStocke(std::vector<Byte>& Octets) {
  TArticleNetXiSerialise* I = Image();
  if (!I) return false;
  Octets = I->GetArticleStocke();
  return true;
}

const void* TCommandeModificationArticle::ArticleStocke() {
  if (FGenre == GM_Suppression) return nullptr;
  TArticleNetXiSerialise* I = Image();
  return I && !I->GetArticleStocke().empty() ? I->GetArticleStocke().data() : nullptr;
}

Cardinal TCommandeModificationArticle::Ident() {
  TArticleNetXiSerialise* I = Image();
  return I ? I->GetIdent() : 0;
}

IPtr<IResultat> TCommandeModificationArticle::TraiterDansBase(IPortBase* Base) {
  IPortBase* Avant = BaseDecodage;
  BaseDecodage = Base;
  try {
    IPtr<IResultat> R = TCommandeModification::TraiterDansBase(Base);
    BaseDecodage = Avant;
    return R;
  } catch (...) {
    BaseDecodage = Avant;
    throw;
  }
}

void TCommandeModificationArticle::EcrireCommande(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::EcrireCommande(Formatter, Format);
  Formatter.EcrireInteger(FGenre);
  IBinaryFormatter& B = Binaire(Formatter);
  // A command never decoded is written back as it was read.
  if (Lecteur && FormatOuComplet(FormatLecteur) == FormatOuComplet(Format)) {
    B.EcrireFlux(*Lecteur);
    return;
  }
  TArticleNetXiSerialise* I = Image();
  TMemoryStream Flux;
  IPtr<IFormatter> F(grd::Creer<TBinaryFormatter>(Formatter.GetEncodage(), true, &Flux, false));
  F->EcrireObjetAvecFormat(I ? static_cast<ISerialisable*>(I) : nullptr, FormatOuComplet(Format));
  B.EcrireFlux(Flux);
}

void TCommandeModificationArticle::LireCommande(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommande(Formatter, Format);
  Integer Genre = 0;
  Formatter.LireInteger(Genre);
  FGenre = static_cast<TypeGenreModif>(Genre);
  ViderImage();
  auto Flux = std::make_unique<TMemoryStream>();
  Binaire(Formatter).LireFlux(*Flux);
  Lecteur = std::move(Flux);
  FormatLecteur = FormatOuComplet(Format);
}

void TCommandeModificationArticle::LireImageSurPlace(IFormatter& Formatter, TFormat Format) {
  Integer Genre = 0;
  Formatter.LireInteger(Genre);
  FGenre = static_cast<TypeGenreModif>(Genre);
  ViderImage();
  std::string Nom;
  Formatter.LireString(Nom);
  if (Nom == "NIL") return;
  if (MajusculesAscii(Nom) != TArticleNetXiSerialise::ClasseStatique()->NomMajuscule())
    throw EReadError("Erreur de lecture du flux");
  Possede<TArticleNetXiSerialise> Image(TArticleNetXiSerialise::CreerPourLecture(BaseDIndexCourant(), NomDonnee));
  FormatOuComplet(Format)->Lire(static_cast<ISerialisable*>(Image.get()), Formatter);
  FImage = std::move(Image);
}

void TCommandeModificationArticle::LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommandeAvecFormat(Formatter, Format);
  LireImageSurPlace(Formatter, Format);
}

void TCommandeModificationArticle::LireCommandeAncienne(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommandeAncienne(Formatter, Format);
  LireImageSurPlace(Formatter, Format);
}

// ---- TCommandeModificationParametreBase

TCommandeModificationParametreBase::TCommandeModificationParametreBase(bool Temporaire, IInterface* Conteneur,
                                                                       bool DetruireSurDerniereReference)
    : TCommandeModification(Temporaire, Conteneur, DetruireSurDerniereReference) {
  NomDonnee = "PARAMBASE";
}

TCommandeModificationParametreBase::~TCommandeModificationParametreBase() { FreeAndNil(Parametres); }

void TCommandeModificationParametreBase::MetaInfo(IPtr<IMetaInfo>& Resultat) { MetaInfoAlias(Resultat); }

void TCommandeModificationParametreBase::MetaInfoAlias(IPtr<IMetaInfo>& Resultat) {
  AliasDeClasse(GuidAliasParametre, "MP", ClasseStatique(), Resultat);
}

TDictionnaireParametres* TCommandeModificationParametreBase::GetParametres() {
  if (!Parametres) Parametres = grd::Creer<TDictionnaireParametres>();
  return Parametres;
}

void TCommandeModificationParametreBase::EcrireSuite(IFormatter& Formatter) {
  Formatter.EcrireString(Section);
  Formatter.EcrireInteger(Genre);
  const Integer Nombre = Parametres ? Parametres->GetNombre() : 0;
  Formatter.EcrireInteger(Nombre);
  for (Integer i = 0; i < Nombre; ++i) {
    const std::string Nom = Parametres->ClefA(i);
    Formatter.EcrireString(Nom);
    Formatter.EcrireObjet(Parametres->Valeur(Nom), FormatDe<TFSElements>());
  }
}

void TCommandeModificationParametreBase::LireSuite(IFormatter& Formatter) {
  Formatter.LireString(Section);
  Formatter.LireInteger(Genre);
  Integer Nombre = 0;
  Formatter.LireInteger(Nombre);
  // Each parameter takes at least its name's and its class name's counts.
  VerifierNombre(Formatter, Nombre, 8);
  TDictionnaireParametres* D = GetParametres();
  for (Integer i = 0; i < Nombre; ++i) {
    std::string Nom;
    Formatter.LireString(Nom);
    TCustomParametre* P = LireObjetDe<TCustomParametre>(Formatter, FormatDe<TFSElements>());
    if (!P) continue;
    P->SetNom(Nom);
    TObject* Ancien = D->Valeur(Nom);
    D->Associer(Nom, P);
    if (Ancien && Ancien != P) Ancien->Free();
  }
}

void TCommandeModificationParametreBase::SerialiserRequete(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::SerialiserRequete(Formatter, Format);
  EcrireSuite(Formatter);
}
void TCommandeModificationParametreBase::DeserialiserRequete(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::DeserialiserRequete(Formatter, Format);
  LireSuite(Formatter);
}
void TCommandeModificationParametreBase::EcrireCommande(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::EcrireCommande(Formatter, Format);
  EcrireSuite(Formatter);
}
void TCommandeModificationParametreBase::LireCommande(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommande(Formatter, Format);
  LireSuite(Formatter);
}
void TCommandeModificationParametreBase::LireCommandeAvecFormat(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommandeAvecFormat(Formatter, Format);
  LireSuite(Formatter);
}
void TCommandeModificationParametreBase::LireCommandeAncienne(IFormatter& Formatter, TFormat Format) {
  TCommandeModification::LireCommandeAncienne(Formatter, Format);
  LireSuite(Formatter);
}

// ---- TArticleNetXiSerialise

TArticleNetXiSerialise* TArticleNetXiSerialise::Creer(TNetXi& Table, Cardinal Numero, Byte Contexte) {
  Possede<TArticleNetXiSerialise> I(CreerPourLecture(Table.GetBase(), Table.GetNom()));
  I->TailleStockee = Table.TailleArticleStocke();
  I->Stocke.assign(static_cast<std::size_t>(std::max(I->TailleStockee, 0)), Byte{0});
  if (Numero != 0 && Table.Xi()) I->Ident = Table.ArticleStockeDeNumero(Numero, I->Stocke.data(), Contexte);
  return I.release();
}

TArticleNetXiSerialise* TArticleNetXiSerialise::CreerPourLecture(IPortBase* Base, std::string NomTable) {
  auto* I = grd::Creer<TArticleNetXiSerialise>(false, nullptr, false);
  I->Base = Base;
  I->NomTable = std::move(NomTable);
  if (TNetXi* T = I->Table()) I->TailleStockee = T->TailleArticleStocke();
  return I;
}

TNetXi* TArticleNetXiSerialise::Table() const { return TableNetXiDeNom(Base, NomTable); }

void TArticleNetXiSerialise::Finaliser() {
  if (Stocke.empty()) return;
  TNetXi* T = Table();
  if (T && T->GetFormatArticle().StockeGere && static_cast<Integer>(Stocke.size()) == T->TailleArticleStocke())
    T->FinaliserArticleStocke(Stocke.data());
  Stocke.clear();
}

void TArticleNetXiSerialise::BeforeDestruction() {
  Finaliser();
  TObjetSerialisable::BeforeDestruction();
}

void TArticleNetXiSerialise::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireCardinal(Ident);
  Formatter.EcrireInteger(TailleStockee);
  TNetXi* T = Table();
  if (T && T->TailleArticleStocke() == static_cast<Integer>(Stocke.size())) {
    T->EcrireArticleStocke(Formatter, Stocke.data());
  } else if (!Stocke.empty()) {
    Binaire(Formatter).EcrireBuffer(Stocke.data(), static_cast<Integer>(Stocke.size()));
  }
}

void TArticleNetXiSerialise::Deserialiser(IFormatter& Formatter, TFormat) {
  LireDrapeauIgnore(Formatter);
  Finaliser();
  Formatter.LireCardinal(Ident);
  Integer Taille = 0;
  Formatter.LireInteger(Taille);
  TNetXi* T = Table();
  // The size comes from outside: it must be the table's own and fit in the
  // bytes left before anything is allocated.
  if (T && Taille != T->TailleArticleStocke())
    LeverAvecErreur<EExceptionLectureFichier>(
        grd::Format("%s : taille d'article %d au lieu de %d", {NomTable, Taille, T->TailleArticleStocke()}));
  VerifierNombre(Formatter, Taille, T && !T->GetFormatArticle().Brut ? 0 : 1);
  TailleStockee = Taille;
  Stocke.assign(static_cast<std::size_t>(Taille), Byte{0});
  if (T)
    T->LireArticleStocke(Formatter, Stocke.data());
  else if (Taille > 0 && Binaire(Formatter).LireBuffer(Stocke.data(), Taille) != Taille)
    throw EReadError("Erreur de lecture du flux");
}

// ---- TArticlesSupprimes

TArticlesSupprimes* TArticlesSupprimes::Creer(IPortBase* Base) {
  auto* A = grd::Creer<TArticlesSupprimes>(false, nullptr, false);
  A->Base = Base;
  return A;
}

void TArticlesSupprimes::Ajouter(const std::string& NomTable, TArticleNetXiSerialise* Image) {
  Possede<TArticleNetXiSerialise> I(Image);
  for (auto& [Nom, Liste] : Tables)
    if (Nom == NomTable) {
      Liste.push_back(std::move(I));
      return;
    }
  Tables.emplace_back(NomTable, TListe{});
  Tables.back().second.push_back(std::move(I));
}

TArticleNetXiSerialise* TArticlesSupprimes::Extraire(const std::string& NomTable, Cardinal Ident) {
  for (auto& [Nom, Liste] : Tables) {
    if (Nom != NomTable) continue;
    for (auto it = Liste.begin(); it != Liste.end(); ++it)
      if ((*it)->GetIdent() == Ident) {
        TArticleNetXiSerialise* I = it->release();
        Liste.erase(it);
        return I;
      }
    return nullptr;
  }
  return nullptr;
}

const TArticlesSupprimes::TListe* TArticlesSupprimes::Liste(const std::string& NomTable) const {
  for (auto& [Nom, Liste] : Tables)
    if (Nom == NomTable) return &Liste;
  return nullptr;
}

TArticlesSupprimes::TAssociation TArticlesSupprimes::Vider() {
  TAssociation R = std::move(Tables);
  Tables.clear();
  return R;
}

void TArticlesSupprimes::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(static_cast<Integer>(Tables.size()));
  for (auto& [Nom, Liste] : Tables) {
    Formatter.EcrireString(Nom);
    Formatter.EcrireInteger(static_cast<Integer>(Liste.size()));
    for (auto& I : Liste) Formatter.EcrireObjet(I.get(), FormatDe<TFSComplet>());
  }
}

void TArticlesSupprimes::Deserialiser(IFormatter& Formatter, TFormat) {
  LireDrapeauIgnore(Formatter);
  Tables.clear();
  Integer NombreTables = 0;
  Formatter.LireInteger(NombreTables);
  VerifierNombre(Formatter, NombreTables, 8);  // a name's count and an image count
  for (Integer t = 0; t < NombreTables; ++t) {
    std::string Nom;
    Formatter.LireString(Nom);
    Integer Nombre = 0;
    Formatter.LireInteger(Nombre);
    VerifierNombre(Formatter, Nombre, 4);  // at least a class name's count
    TListe Liste;
    for (Integer i = 0; i < Nombre; ++i) {
      std::string Classe;
      Formatter.LireString(Classe);
      if (Classe == "NIL") continue;
      if (MajusculesAscii(Classe) != TArticleNetXiSerialise::ClasseStatique()->NomMajuscule())
        throw EReadError("Erreur de lecture du flux");
      Possede<TArticleNetXiSerialise> I(TArticleNetXiSerialise::CreerPourLecture(Base, Nom));
      FormatDe<TFSComplet>()->Lire(static_cast<ISerialisable*>(I.get()), Formatter);
      Liste.push_back(std::move(I));
    }
    Tables.emplace_back(std::move(Nom), std::move(Liste));
  }
}

// ---- Formats

void TFSFichierCommandes::EcrireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ICommandeFichier> C;
  if (Supports(Objet, C))
    C->EcrireCommande(Formatter, Self);
  else
    TFSComplet::EcrireDe(Self, Objet, Formatter);
}

void TFSFichierCommandes::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ICommandeFichier> C;
  if (Supports(Objet, C))
    C->LireCommande(Formatter, Self);
  else
    TFSComplet::LireDe(Self, Objet, Formatter);
}

void TFSFichierCommandesPlusFormat::EcrireDe(TFormat, IInterface*, IFormatter&) {
  throw EWriteError(MessageAncienFormat);
}

void TFSFichierCommandesPlusFormat::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ICommandeFichierPlusFormat> C;
  if (Supports(Objet, C))
    C->LireCommandeAvecFormat(Formatter, Self);
  else
    TFSFichierCommandes::LireDe(Self, Objet, Formatter);
}

void TFSFichierCommandesAvantArticleNetXiSerialise::EcrireDe(TFormat, IInterface*, IFormatter&) {
  throw EWriteError(MessageAncienFormat);
}

void TFSFichierCommandesAvantArticleNetXiSerialise::LireDe(TFormat Self, IInterface* Objet, IFormatter& Formatter) {
  IPtr<ICommandeFichierAncienne> C;
  if (Supports(Objet, C))
    C->LireCommandeAncienne(Formatter, Self);
  else
    TFSFichierCommandes::LireDe(Self, Objet, Formatter);
}

// ---- Raw modification orders

void ConstruireCommandeBrute(std::span<const Byte> Ordre, Integer L, std::vector<Byte>& Commande) {
  Commande.assign(TailleCommandeBrute, Byte{0});
  auto Copier = [&](std::size_t De, std::size_t Vers, std::size_t n) {
    if (De >= Ordre.size()) return;
    n = std::min(n, Ordre.size() - De);
    std::memcpy(Commande.data() + Vers, Ordre.data() + De, n);
  };
  Copier(0, 0, 1);   // kind
  Copier(2, 4, 4);   // table number
  Copier(10, 8, 4);  // article number
  if (L > 9)
    Copier(18, DebutArticleCommandeBrute,
           std::min<std::size_t>(static_cast<std::size_t>(L - 9), TailleMaxArticleCommandeBrute));
}

Integer AppliquerOrdreModification(const Byte* Donnees, Integer Longueur) {
  Integer Appliques = 0;
  if (!Donnees || Longueur <= 0) return 0;
  std::span<const Byte> Reste(Donnees, static_cast<std::size_t>(Longueur));
  std::vector<Byte> Commande;
  IPortBase* Base = BaseDIndexCourant();
  while (Reste.size() >= 8) {
    Integer L = 0;
    std::memcpy(&L, Reste.data(), 4);  // little-endian hosts only, as the whole format
    // The order must hold its header and fit in what was received.
    if (L < 9 || static_cast<Int64>(8) + 2 * static_cast<Int64>(L) > static_cast<Int64>(Reste.size())) {
      TracerModule(Format("AppliquerOrdreModification : ordre de longueur %d ignoré", {L}));
      break;
    }
    std::span<const Byte> Ordre = Reste.subspan(8, static_cast<std::size_t>(2 * L));
    ConstruireCommandeBrute(Ordre, L, Commande);
    Integer Indice = 0;
    std::memcpy(&Indice, Commande.data() + 4, 4);
    if (TCustomNetTable* Table = TableDIndiceDansBase(Base, Indice)) {
      Table->ChargerCommande(Commande);
      ++Appliques;
    } else {
      TracerModule(Format("AppliquerOrdreModification : table %d inexistante", {Indice}));
    }
    Reste = Reste.subspan(8 + static_cast<std::size_t>(2 * L));
  }
  return Appliques;
}

// ---- Start-up

void InitialiserModuleCommandesModification() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TCommandeModification::ClasseStatique(), TCommandeModificationArticle::ClasseStatique(),
                   TCommandeModificationParametreBase::ClasseStatique(), TArticleNetXiSerialise::ClasseStatique(),
                   TArticlesSupprimes::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
  TCommandeModificationArticle::MetaInfoAlias(M);
  TCommandeModificationParametreBase::MetaInfoAlias(M);
  for (TClass c : {TFSFichierCommandes::ClasseStatique(), TFSFichierCommandesPlusFormat::ClasseStatique(),
                   TFSFichierCommandesAvantArticleNetXiSerialise::ClasseStatique()})
    TSingletonMetaInfo::MetaInfoClasse(c, M);
}

}  // namespace grd
