#include "engine/FormatFichierBase.h"

#include <cstring>

#include "engine/CommandesModification.h"
#include "engine/ResultatsBase.h"
#include "framework/Traces.h"
#include "platform/Encodage.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetFormatterFichierBase)
GRD_DEFINIR_CLASSE(TNetDatabaseFormatter)
GRD_DEFINIR_CLASSE(TGrdFormatterGRDMonoFichier)

namespace {

constexpr std::string_view TagParametres = "PARAM";
constexpr std::string_view TagDonnee = "DATA";
constexpr std::string_view TagCommande = "CMD";
constexpr std::string_view ContexteReecriture = "Erreur lors de la réécriture des paramètres";
constexpr std::string_view MessageEcritureFlux = "Erreur d'écriture dans le flux";

Cardinal LireCardinalFichier(const Byte* p) {
  return static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 | static_cast<Cardinal>(p[2]) << 16 |
         static_cast<Cardinal>(p[3]) << 24;
}

void EcrireCardinalFichier(Cardinal v, Byte* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// The version record of a header: its name in 128 UTF-16 units, then the four
// numbers.
TypeVersion VersionDeEntete(const Byte* Entete) {
  TypeVersion V{};
  InitialiserVersion(V);
  const Byte* Nom = Entete + DecalageVersionEnteteFichierBase;
  std::size_t Unites = 0;
  while (Unites < 128 && (Nom[2 * Unites] != 0 || Nom[2 * Unites + 1] != 0)) ++Unites;
  try {
    V.Nom.SetValeur(DecoderTexte(std::string_view(reinterpret_cast<const char*>(Nom), 2 * Unites), TEncodage::Utf16LE));
  } catch (...) {
    // The name is not relied on: a damaged one is left empty.
  }
  for (int i = 0; i < 4; ++i) V.Numeros[i] = LireCardinalFichier(Entete + 260 + 4 * i);
  return V;
}

// Exactly L bytes were read after the length field that ended at P.
bool TailleConforme(Int64 P, Int64 Q, Int64 L) { return Q - L == P; }

// Restores a formatter's strictness and its stream's position.
class TModeStrict {
 public:
  TModeStrict(bool& Strict, TStream* Flux) : FStrict(Strict), Ancien(Strict), FFlux(Flux) {
    Position = Flux->GetPosition();
    Strict = true;
  }
  ~TModeStrict() {
    FStrict = Ancien;
    FFlux->SetPosition(Position);
  }
  TModeStrict(const TModeStrict&) = delete;
  TModeStrict& operator=(const TModeStrict&) = delete;

 private:
  bool& FStrict;
  bool Ancien;
  TStream* FFlux;
  Int64 Position = 0;
};

[[noreturn]] void ErreurEcriture() { LeverAvecErreur<EExceptionEcritureFichier>(std::string(MessageEcritureFlux)); }

void Verifier(Integer Resultat) {
  if (Resultat < 0) ErreurEcriture();
}

}  // namespace

// ---- TNetFormatterFichierBase

TNetFormatterFichierBase::TNetFormatterFichierBase(TEncodage LEncodage, TStream* LeFlux, INetFichier* LeFichier)
    : TNetFormatter(LEncodage, LeFlux, LeFichier) {}

IFichierFormatBase* TNetFormatterFichierBase::FichierFormat() const {
  return dynamic_cast<IFichierFormatBase*>(Fichier);
}

Integer TNetFormatterFichierBase::LireEntete(TEnteteFichierNet& EnteteLu) {
  EnteteLu.fill(0);
  TypeVersion Version{};
  InitialiserVersion(Version);
  const Integer Resultat = LireVersion(Version);
  if (Resultat == 1) Version.EcrireOctets(EnteteLu.data());
  return Resultat;
}

Integer TNetFormatterFichierBase::ReecrireParametres() { return ReecrireParametresFichier() ? -1 : 0; }

// ---- TNetDatabaseFormatter

TNetDatabaseFormatter::TNetDatabaseFormatter(TEncodage LEncodage, TStream* LeFlux, INetFichier* LeFichier)
    : TNetFormatterFichierBase(LEncodage, LeFlux, LeFichier) {}

bool TNetDatabaseFormatter::AccepteDe(TClasseNetFormatterRef /*Self*/, Word LaSignature, std::string_view /*Extension*/,
                                      IFormatter& /*Formatter*/) {
  return LaSignature == SignatureClasse();
}

bool TNetDatabaseFormatter::AccepteFichierDe(TClasseNetFormatterRef /*Self*/, INetFichier& /*Fichier*/) {
  return false;
}

void TNetDatabaseFormatter::ErreurChargementEntete() {
  IFichierFormatBase* Port = FichierFormat();
  LeverAvecErreur<EExceptionLectureStream>(
      Format("LireEnteteFichier %s : Erreur chargement", {Port ? Port->NomCompletFichier() : std::string()}));
}

bool TNetDatabaseFormatter::LireTag(std::string_view Tag) {
  TStream* Courant = Flux();
  const Int64 Position = Courant->GetPosition();
  std::string Lu;
  bool Trouve = false;
  try {
    // A count beyond what is left raises: that is no tag either.
    Trouve = LireString(Lu) >= 0 && Lu == Tag;
  } catch (const EReadError&) {
    Trouve = false;
  }
  if (!Trouve) Courant->SetPosition(Position);
  return Trouve;
}

IPtr<IResultat> TNetDatabaseFormatter::LireEnteteFichier() {
  NombreTablesLues = 0;
  OctetsIgnores = 0;
  if (LireBrut(Entete.data(), TailleEnteteFichierBase) < 0) ErreurChargementEntete();
  if (AvecNombreTables()) {
    Byte Octets[4];
    if (LireBrut(Octets, 4) < 0) ErreurChargementEntete();
    NombreTablesEcrites = static_cast<Integer>(LireCardinalFichier(Octets));
  }
  IFichierFormatBase* Port = FichierFormat();
  IBaseFormatFichier* Base = Port ? Port->BaseFormat() : nullptr;
  if (Base) {
    Base->DefinirVersion(VersionDeEntete(Entete.data()));
    if (Base->EstDansEtat(ebLectureFlux)) Base->CreerXi();
  }
  if (!Port || !Port->AvecParametres()) return nullptr;

  if (!LireTag(TagParametres)) ErreurChargementEntete();
  Integer Longueur = 0;
  if (LireInteger(Longueur) < 0) ErreurChargementEntete();
  TStream* Courant = Flux();
  const Int64 P = Courant->GetPosition();
  // A block that cannot be in the file is not read at all.
  if (Longueur < 0 || Longueur > Courant->Restant()) ErreurChargementEntete();
  IPtr<IResultat> Resultat = Port->LireParametres(*this);
  if (!TailleConforme(P, Courant->GetPosition(), Longueur)) ErreurChargementEntete();
  return Resultat;
}

bool TNetDatabaseFormatter::DonneeSuivante() {
  if (LireTag(TagDonnee)) return true;
  if (AvecNombreTables() && NombreTablesEcrites != NombreTablesLues)
    LeverAvecErreur<EExceptionLectureStream>("Nombre de tables lues inférieur au nombre de tables écrites");
  return false;
}

void TNetDatabaseFormatter::LireBlocDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) {
  Erreur = nullptr;
  Donnee = nullptr;
  TStream* Courant = Flux();
  std::string Nom;
  std::string NomClasse;
  Integer Longueur = 0;
  auto ErreurTaille = [&Nom]() {
    LeverAvecErreur<EExceptionLectureStream>(Format("Différence de taille écrite et lue de la netdonnee %s", {Nom}));
  };
  try {
    if (LireString(Nom) < 0 || LireString(NomClasse) < 0 || LireInteger(Longueur) < 0) ErreurTaille();
  } catch (const EReadError&) {
    ErreurTaille();
  }
  const Int64 P = Courant->GetPosition();
  // A body longer than what is left cannot be read nor skipped.
  if (Longueur < 0 || Longueur > Courant->Restant()) ErreurTaille();

  IFichierFormatBase* Port = FichierFormat();
  IBaseFormatFichier* Base = Port ? Port->BaseFormat() : nullptr;
  FinBlocDonnee = P + Longueur;
  if (Base) Donnee = Base->DonneeDeNom(NomDonneeLue(Nom, VersionDeEntete(Entete.data())));
  if (Donnee) {
    try {
      Donnee->Deserialiser(*this, FormatDe<TFSComplet>());
    } catch (const EExceptionDeserializationNetDonnee& E) {
      Erreur = IPtr<IResultat>(E.GetResultat());
    }
  } else {
    Courant->SetPosition(P + Longueur);
    Erreur = IPtr<IResultat>(Creer<TErreur>(
        Format("La netdonnee %s est écrite dans le fichier mais n'est plus connue (peut-être normal)", {Nom})));
  }
  ++NombreTablesLues;
  if (!TailleConforme(P, Courant->GetPosition(), Longueur)) ErreurTaille();
}

bool TNetDatabaseFormatter::CommandeSuivante() {
  TStream* Courant = Flux();
  const Int64 Debut = Courant->GetPosition();
  if (LireTag(TagCommande)) {
    // A last block cut short (its length or its body missing) ends the
    // journal: what was written before it is kept.
    Integer Longueur = -1;
    const bool Entier =
        Courant->Restant() >= 4 && LireInteger(Longueur) >= 0 && Longueur >= 0 && Longueur <= Courant->Restant();
    Courant->SetPosition(Debut);
    if (Entier) {
      LireTag(TagCommande);
      return true;
    }
  }
  // The file reports them: they are cut at its next write.
  OctetsIgnores = Courant->GetSize() - Debut;
  return false;
}

void TNetDatabaseFormatter::LireCommande(IPtr<ICommandeModification>& Commande) {
  Commande = nullptr;
  TStream* Courant = Flux();
  auto ErreurChargement = [this]() {
    IFichierFormatBase* Port = FichierFormat();
    LeverAvecErreur<EExceptionLectureStream>(
        Format("LireCommande %s : Erreur chargement", {Port ? Port->NomCompletFichier() : std::string()}));
  };
  Integer Longueur = 0;
  if (LireInteger(Longueur) < 0 || Longueur < 0 || Longueur > Courant->Restant()) ErreurChargement();
  const Int64 P = Courant->GetPosition();
  {
    // An object of another class is a type error, told apart from a block
    // that cannot be read; nothing of it is made.
    TSingletonMetaInfo::TVerrou Verrou;
    IPtr<IMetaInfo> MetaInfo;
    bool AutreClasse = false;
    try {
      LireMetaInfo(MetaInfo);
      IPtr<IMetaInfoClasse> MetaInfoClasse;
      AutreClasse = MetaInfo && (!Supports(MetaInfo, MetaInfoClasse) || !MetaInfoClasse->Classe() ||
                                 !MetaInfoClasse->Classe()->HeriteDe(TCommandeModification::ClasseStatique()));
    } catch (const EReadError&) {
      ErreurChargement();
    }
    if (AutreClasse) throw EInvalidCast("Transtypage de classe incorrect");
    Courant->SetPosition(P);
  }
  TObject* Lu = nullptr;
  try {
    Lu = LireObjetDeClasse(FormatCommandes(), TCommandeModification::ClasseStatique());
  } catch (const EReadError&) {
    ErreurChargement();
  }
  if (Lu) {
    auto* Lue = dynamic_cast<ICommandeModification*>(Lu);
    if (!Lue) {
      Lu->Free();
      ErreurChargement();
    }
    Commande = IPtr<ICommandeModification>(Lue);
    // From now on the command lives as long as something counts it.
    if (auto* Interfacable = dynamic_cast<TObjetInterfacable*>(Lu)) Interfacable->Liberer();
  }
  if (!TailleConforme(P, Courant->GetPosition(), Longueur)) {
    Commande = nullptr;
    ErreurChargement();
  }
}

Int64 TNetDatabaseFormatter::ReserverLongueur() {
  const Int64 P = Flux()->GetPosition();
  Verifier(EcrireInteger(0));
  return P;
}

Int64 TNetDatabaseFormatter::EcrireLongueur(Int64 P) {
  TStream* Courant = Flux();
  const Int64 E = Courant->GetPosition();
  if (Courant->Seek(P, TOrigine::Debut) != P) ErreurEcriture();
  Verifier(EcrireInteger(static_cast<Integer>(E - P - 4)));
  return E;
}

IPtr<IResultat> TNetDatabaseFormatter::EcrireEntete() {
  Entete.fill(0);
  const Word LaSignature = Signature();
  Entete[0] = static_cast<Byte>(LaSignature);
  Entete[1] = static_cast<Byte>(LaSignature >> 8);
  Entete[2] = 1;
  Entete[3] = 0;
  IFichierFormatBase* Port = FichierFormat();
  IBaseFormatFichier* Base = Port ? Port->BaseFormat() : nullptr;
  TypeVersion Version{};
  InitialiserVersion(Version);
  if (Base) Base->LireVersionProgramme(Version);
  const std::string Nom = EncoderTexte(NomVersionFichierBase, TEncodage::Utf16LE);
  std::memcpy(Entete.data() + DecalageVersionEnteteFichierBase, Nom.data(), std::min<std::size_t>(Nom.size(), 256));
  for (int i = 0; i < 4; ++i) EcrireCardinalFichier(Version.Numeros[i], Entete.data() + 260 + 4 * i);
  Verifier(EcrireBrut(Entete.data(), TailleEnteteFichierBase));

  if (AvecNombreTables()) {
    NombreTablesEcrites = Base ? Base->NombreDonnees() : 0;
    Byte Octets[4];
    EcrireCardinalFichier(static_cast<Cardinal>(NombreTablesEcrites), Octets);
    Verifier(EcrireBrut(Octets, 4));
  }
  if (!Port || !Port->AvecParametres()) return nullptr;

  Verifier(EcrireString(TagParametres));
  const Int64 P = ReserverLongueur();
  IPtr<IResultat> Resultat;
  try {
    Resultat = Port->EcrireParametres(*this);
  } catch (...) {
    // The block stays closed, so that what follows can still be framed.
    Flux()->SetPosition(EcrireLongueur(P));
    throw;
  }
  Flux()->SetPosition(EcrireLongueur(P));
  return Resultat;
}

void TNetDatabaseFormatter::EcrireDonnee(TCustomNetDonnee* Donnee, IPtr<IResultat>& Erreur) {
  Erreur = nullptr;
  if (!Donnee) return;
  Verifier(EcrireString(TagDonnee));
  Verifier(EcrireString(Donnee->GetNom()));
  Verifier(EcrireString(Donnee->NomClasseStockee()));
  const Int64 P = ReserverLongueur();
  try {
    Donnee->Serialiser(*this, FormatDe<TFSComplet>());
  } catch (const EExceptionSerializationNetDonnee& E) {
    // The item's failure is reported; the other items are still written.
    Erreur = IPtr<IResultat>(E.GetResultat());
  } catch (...) {
    Flux()->SetPosition(EcrireLongueur(P));
    throw;
  }
  Flux()->SetPosition(EcrireLongueur(P));
}

void TNetDatabaseFormatter::EcrireCommande(ICommandeModification* Commande) {
  try {
    TStream* Courant = Flux();
    Courant->Seek(0, TOrigine::Fin);
    Verifier(EcrireString(TagCommande));
    const Int64 P = ReserverLongueur();
    try {
      EcrireObjetAvecFormat(Commande, FormatCommandes());
    } catch (...) {
      Courant->SetPosition(EcrireLongueur(P));
      throw;
    }
    Courant->SetPosition(EcrireLongueur(P));
  } catch (...) {
    throw EExceptionEcritureCommande(IPtr<IResultat>());
  }
}

Integer TNetDatabaseFormatter::LongueurParametres() {
  TStream* Courant = Flux();
  TModeStrict Strict(this->Strict, Courant);
  try {
    Courant->SetPosition(AvecNombreTables() ? DebutParametresFichierBase : TailleEnteteFichierBase);
    std::string Tag;
    Integer Longueur = 0;
    LireString(Tag);
    LireInteger(Longueur);
    return Tag == TagParametres ? Longueur : 0;
  } catch (...) {
    return 0;
  }
}

IPtr<IResultat> TNetDatabaseFormatter::ReecrireParametresFichier() {
  TStream* Courant = Flux();
  const Int64 Position = Courant->GetPosition();
  const Integer L0 = LongueurParametres();
  const Int64 TailleAvant = (AvecNombreTables() ? DebutParametresFichierBase : TailleEnteteFichierBase) + 4 +
                            static_cast<Int64>(TagParametres.size()) + 4 + L0;
  IFichierFormatBase* Port = FichierFormat();
  IPtr<IResultat> Resultat;

  // The new start of the file is built aside: the file is only touched once
  // it is known whether the blocks after the parameters keep their place.
  auto* Debut = Creer<TMemoryStream>();
  Possede<TMemoryStream> Garde(Debut);
  TStream* Ancien = FFlux;
  FFlux = Debut;
  try {
    ChainerErreur(EcrireEntete().get(), Resultat, ContexteReecriture);
  } catch (...) {
    FFlux = Ancien;
    throw;
  }
  FFlux = Ancien;

  if (L0 > 0 && Debut->GetSize() == TailleAvant) {
    Courant->SetPosition(0);
    Verifier(EcrireBrut(Debut->Octets().data(), static_cast<Integer>(Debut->GetSize())));
  } else if (Port) {
    Courant->SetPosition(0);
    ChainerErreur(Port->EcrireFichierComplet().get(), Resultat, ContexteReecriture);
  }
  if (Port) Port->Flush();
  Courant->SetPosition(Position);
  return Resultat;
}

Integer TNetDatabaseFormatter::LireVersion(TypeVersion& Version) {
  TStream* Courant = Flux();
  TModeStrict Strict(this->Strict, Courant);
  try {
    Courant->SetPosition(0);
    std::array<Byte, TailleEnteteFichierBase> Lu{};
    LireBrut(Lu.data(), TailleEnteteFichierBase);
    Version = VersionDeEntete(Lu.data());
    return 1;
  } catch (...) {
    return -1;
  }
}

Integer TNetDatabaseFormatter::EcrireMetaInfo(IMetaInfo* MetaInfo) {
  IPtr<IAvecAliasCommande> AvecAlias;
  if (MetaInfo && Supports(MetaInfo, AvecAlias)) {
    IPtr<IMetaInfo> Alias;
    AvecAlias->MetaInfoAlias(Alias);
    if (Alias) return TNetFormatterFichierBase::EcrireMetaInfo(Alias.get());
  }
  return TNetFormatterFichierBase::EcrireMetaInfo(MetaInfo);
}

Integer TNetDatabaseFormatter::LireMetaInfo(IPtr<IMetaInfo>& MetaInfo) {
  const Integer Resultat = TNetFormatterFichierBase::LireMetaInfo(MetaInfo);
  IPtr<IAliasCommande> Alias;
  if (MetaInfo && Supports(MetaInfo, Alias)) {
    IPtr<IMetaInfo> Designee;
    Alias->MetaInfoComplete(Designee);
    if (Designee) MetaInfo = Designee;
  }
  return Resultat;
}

TFormat TNetDatabaseFormatter::FormatCommandes() { return FormatDe<TFSFichierCommandes>(); }

// ---- TGrdFormatterGRDMonoFichier

bool TGrdFormatterGRDMonoFichier::AccepteDe(TClasseNetFormatterRef /*Self*/, Word LaSignature,
                                            std::string_view /*Extension*/, IFormatter& /*Formatter*/) {
  return LaSignature == SignatureClasse();
}

bool TGrdFormatterGRDMonoFichier::AccepteFichierDe(TClasseNetFormatterRef /*Self*/, INetFichier& LeFichier) {
  auto* Port = dynamic_cast<IFichierFormatBase*>(&LeFichier);
  IBaseFormatFichier* Base = Port ? Port->BaseFormat() : nullptr;
  return !Base || !Base->EstBaseCarnelis();
}

void TGrdFormatterGRDMonoFichier::LireEnteteAncien(TypeEnteteAncien& Infos) {
  Infos.fill(0);
  TStream* Courant = Flux();
  TModeStrict Strict(this->Strict, Courant);
  try {
    Courant->SetPosition(0);
    std::array<Byte, TailleEnteteFichierBase> Lu{};
    LireBrut(Lu.data(), TailleEnteteFichierBase);
    for (int i = 0; i < 3; ++i) {
      const Cardinal Numero = LireCardinalFichier(Lu.data() + 260 + 4 * i);
      Infos[2 * i] = static_cast<Byte>(Numero);
      Infos[2 * i + 1] = static_cast<Byte>(Numero >> 8);
    }
  } catch (...) {
    Infos.fill(0);
  }
}

void InitialiserModuleFormatFichierBase() {
  static bool Fait = false;
  if (Fait) return;
  Fait = true;
  TracerModule("Initialisation du module FormatFichierBase.");
  EnregistrerClasseFormatter<TGrdFormatterGRDMonoFichier>();
}

}  // namespace grd
