#include "engine/NetFichier.h"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/CommandesModification.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "framework/MetaInfo.h"
#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "framework/Verifiable.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/CompresseurZip.h"

namespace grd {

namespace {

#define GRD_EVENEMENT(Nom)                                         \
  TypeEventId Nom() {                                              \
    static const TypeEventId Id = TObjetAbonnant::NouvelEventId(); \
    return Id;                                                     \
  }

TExecuteurCommandeJournal ExecuteurCommandes;

// How often, and how far apart, an opening with Reessayer is tried: a
// locked or vanished file must not hang the program.
constexpr int NombreEssaisOuverture = 50;
constexpr int DelaiEssaiOuvertureMs = 100;

IPtr<IResultat> Erreur(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

IPtr<IResultat> ResultatDe(EResultat& E) {
  IPtr<IResultat> R;
  E.Resultat(R);
  return R;
}

// The extension of Nom with its dot; empty when it has none.
std::string ExtensionDe(const std::string& Nom) {
  const auto Point = Nom.find_last_of('.');
  const auto Barre = Nom.find_last_of('/');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) return {};
  return Nom.substr(Point);
}

std::string ChangerExtension(const std::string& Nom, const std::string& Extension) {
  const std::string Ancienne = ExtensionDe(Nom);
  return Nom.substr(0, Nom.size() - Ancienne.size()) + Extension;
}

std::string TexteNumeros(const TypeVersion& V) {
  return std::to_string(V.Numeros[0]) + "." + std::to_string(V.Numeros[1]) + "." + std::to_string(V.Numeros[2]) +
         "." + std::to_string(V.Numeros[3]);
}

// A record is not newer than the reference when its major, minor and
// release numbers are not above the reference's, compared in that order.
bool PasPlusRecente(const TypeVersion& V, const TypeVersion& Reference) {
  for (int i = 0; i < 3; ++i) {
    if (V.Numeros[i] < Reference.Numeros[i]) return true;
    if (V.Numeros[i] > Reference.Numeros[i]) return false;
  }
  return true;
}

IPtr<IFormatter> FormatterSur(TMemoryStream* Image) {
  auto* F = Creer<TBinaryFormatter>(TEncodage::Utf8, false, Image, true);
  return IPtr<IFormatter>(static_cast<IFormatter*>(F));
}

IPtr<IBinaryFormatter> BinaireNetFichier(IFormatter& Formatter) {
  IPtr<IBinaryFormatter> B;
  if (!Supports<IBinaryFormatter>(static_cast<IInterface*>(&Formatter), B))
    throw EExceptionNet(Erreur("Le formatter n'est pas binaire"));
  return B;
}

// The open file as the registry of open bases opens it: a network file
// holding the share-mode locks of the open mode.
class TFichierPhysiqueReseau : public IFichierPhysique {
 public:
  TFichierPhysiqueReseau(const std::string& Nom, TypeModeOuvertureFichier Mode, bool Creation) : FNom(Nom) {
    Integer Genre = 0;
    if (Mode == GOF_LectureSeule) Genre = TFichierReseau::GenreLecturePartagee;
    if (Mode == GOF_LectureEcriture) Genre = TFichierReseau::GenreEcritureLecturePartagee;
    if (Mode == GOF_LectureEcritureExclusive) Genre = TFichierReseau::GenreEcritureExclusive;
    Fichier.reset(TFichierReseau::CreerSurFichier(Nom, Genre, ClasseFormatterFichier<TBinaryFormatter>(), Creation,
                                                  Creation, false));
    Flux = dynamic_cast<TFluxFichierPartage*>(Fichier->Flux());
    if (!Flux) throw EFOpenError("Impossible d'ouvrir le fichier " + Nom);
  }
  const std::string& Nom() const override { return FNom; }
  Int64 Taille() override { return Protege<Int64>(-1, [&] { return Flux->GetSize(); }); }
  Int64 Lire(Int64 Position, void* Tampon, Int64 Nombre) override {
    return Protege<Int64>(0, [&] {
      Flux->Seek(Position, TOrigine::Debut);
      Int64 Fait = 0;
      while (Fait < Nombre) {
        const Int64 n = Flux->Read(static_cast<char*>(Tampon) + Fait, Nombre - Fait);
        if (n <= 0) break;
        Fait += n;
      }
      return Fait;
    });
  }
  Int64 Ecrire(Int64 Position, const void* Tampon, Int64 Nombre) override {
    return Protege<Int64>(0, [&] {
      Flux->Seek(Position, TOrigine::Debut);
      Int64 Fait = 0;
      while (Fait < Nombre) {
        const Int64 n = Flux->Write(static_cast<const char*>(Tampon) + Fait, Nombre - Fait);
        if (n <= 0) break;
        Fait += n;
      }
      return Fait;
    });
  }
  bool Tronquer(Int64 Taille) override {
    return Protege<bool>(false, [&] {
      Flux->SetSize(Taille);
      return true;
    });
  }
  bool Synchroniser() override {
    return Protege<bool>(false, [&] {
      Flux->Synchroniser();
      return true;
    });
  }
  bool EstValide() override {
    Int64 Date = 0;
    return Flux->LireDateFichier(Date);
  }

 private:
  template <class R, class F>
  static R Protege(R Echec, F&& Action) {
    try {
      return Action();
    } catch (const std::exception&) {
      return Echec;
    }
  }
  std::string FNom;
  Possede<TFichierReseau> Fichier;
  TFluxFichierPartage* Flux = nullptr;  // owned by Fichier
};

// Without a hook set, a journal command is a modification command applied
// to the base being read.
IPtr<IResultat> ExecuterCommande(ICommandeModification* Commande, IPortBase* Base) {
  if (ExecuteurCommandes) return ExecuteurCommandes(Commande, Base);
  auto* C = dynamic_cast<TCommandeModification*>(Commande);
  if (!C) return Erreur("Commande non exécutée");
  return C->TraiterDansBase(Base);
}

// Runs a reading loop that chains its errors under Contexte; an exception
// leaves with what was gathered so far, chained the same way, as the
// reading exception the caller expects (an abandon keeps its code).
template <class Boucle>
IPtr<IResultat> LireEnChainant(const std::string& Contexte, Boucle&& Lire) {
  IPtr<IResultat> Resultat;
  try {
    Lire(Resultat, std::string_view(Contexte));
  } catch (EExceptionAbandonLecture& E) {
    ChainerErreur(ResultatDe(E).get(), Resultat, Contexte);
    throw EExceptionAbandonLecture(Resultat, E.GetCode());
  } catch (EExceptionNet& E) {
    ChainerErreur(ResultatDe(E).get(), Resultat, Contexte);
    throw EExceptionLectureFichier(Resultat);
  } catch (const std::exception& E) {
    ChainerErreur(Erreur(E.what()).get(), Resultat, Contexte);
    throw EExceptionLectureFichier(Resultat);
  }
  return Resultat;
}

}  // namespace

GRD_DEFINIR_CLASSE(TNetFichier)

GRD_EVENEMENT(EvtNetFichierAvantLecture)
GRD_EVENEMENT(EvtNetFichierApresLecture)
GRD_EVENEMENT(EvtNetFichierAvantEcriture)
GRD_EVENEMENT(EvtNetFichierApresEcriture)

void DefinirExecuteurCommandeJournal(TExecuteurCommandeJournal Executeur) {
  ExecuteurCommandes = std::move(Executeur);
}

// ---- Creation and destruction

TNetFichier::TNetFichier(IPortBase* LaBase, TClass LaClasseFormatter, std::string LExtension,
                         std::string LeNomDansBase)
    : TObjetEvent(false, nullptr, false),
      FExtension(std::move(LExtension)),
      ClasseFormatter(LaClasseFormatter),
      NomDansBase(std::move(LeNomDansBase)),
      FBase(LaBase) {
  Donnees.reserve(100);
}

TNetFichier::TNetFichier(TNetBase* LaBase, TClass LaClasseFormatter, std::string LExtension,
                         std::string LeNomDansBase)
    : TNetFichier(static_cast<IPortBase*>(LaBase), LaClasseFormatter, std::move(LExtension),
                  std::move(LeNomDansBase)) {
  BaseNet = LaBase;
}

TNetFichier::~TNetFichier() {
  FormatterLecture = nullptr;
  FormatterEcriture = nullptr;
  FormatterImage = nullptr;
  FFichierOuvert.reset();
  grd::Liberer(Verifiables);
}

void TNetFichier::BeforeDestruction() {
  if (BaseNet) BaseNet->RetirerFichier(this);
  TObjetEvent::BeforeDestruction();
}

TCustomVerifiable& TNetFichier::Verifiable() {
  if (!Verifiables) Verifiables = grd::Creer<TCustomVerifiable>(true, InterfaceDeBase());
  return *Verifiables;
}

bool TNetFichier::ObtenirInterface(const TGUID& IID, void** Obj) {
  if (IID == IVerifiable::IID) {
    IVerifiable* v = &Verifiable();
    v->_AddRef();
    *Obj = static_cast<void*>(v);
    return true;
  }
  if (detail::ChercherInterface<IEnvoiPartiel>(this, IID, Obj)) return true;
  return TObjetEvent::ObtenirInterface(IID, Obj);
}

// ---- Names

void TNetFichier::DefinirExtension(const std::string& LExtension) {
  FExtension = LExtension;
  if (!FNomFichier.empty()) FNomFichier = ChangerExtension(FNomFichier, FExtension);
}

void TNetFichier::DefinirNomFichier(const std::string& Nom, bool PrendreExtension) {
  if (Nom.empty()) return;
  if (PrendreExtension) {
    const std::string Ext = ExtensionDe(Nom);
    if (!Ext.empty()) FExtension = Ext;
  }
  FNomFichier = ChangerExtension(Nom, FExtension);
}

bool TNetFichier::DefinirNomFichier(const std::string& NomBase) {
  DefinirNomFichier(NomBase, FExtension.empty());
  return true;
}

// ---- Disk

bool TNetFichier::Existe() { return !FNomFichier.empty() && FichierES().Existe(FNomFichier); }

bool TNetFichier::SupprimerSurDisque() {
  if (!Existe()) return true;
  // As where open files cannot be deleted: a file another opening holds
  // stays (it would go on being written unlinked).
  if (FichierOccupe(FNomFichier) || FichierES().Supprimer(FNomFichier) != 0) return false;
  FichierES().Supprimer(NomFichierOmbre(FNomFichier));
  FichierES().SynchroniserDossier(FNomFichier);
  return true;
}

void TNetFichier::Supprimer() {
  Fermer();
  SupprimerSurDisque();
}

void TNetFichier::DefinirFichierOuvert(std::unique_ptr<IFichierPhysique> Fichier) {
  FFichierOuvert = std::move(Fichier);
  FinValide = -1;
}

void TNetFichier::Creer(TypeModeOuvertureFichier Mode) {
  FFichierOuvert.reset();
  FFichierOuvert = OuvrirFichierPhysique(FNomFichier, Mode, true);
  // A companion left by an earlier file of that name belongs to nothing now.
  FichierES().Supprimer(NomFichierOmbre(FNomFichier));
  DernierMode = Mode;
  FinValide = -1;
  FOctetsIgnores = 0;
}

IPtr<IResultat> TNetFichier::Ouvrir(TypeModeOuvertureFichier Mode, bool Reessayer) {
  if (FFichierOuvert) return nullptr;
  if (!Existe()) return Erreur(Format("Le fichier %s n'existe pas", {FNomFichier}));
  const int Essais = Reessayer ? NombreEssaisOuverture : 1;
  for (int Essai = 1; Essai <= Essais; ++Essai) {
    try {
      auto Fichier = OuvrirFichierPhysique(FNomFichier, Mode, false);
      // A full write cut short is completed (or its incomplete companion
      // dropped) before anyone uses the file for writing.
      if (ModeEcriture(Mode) && !RecupererOmbre(*Fichier)) break;
      FFichierOuvert = std::move(Fichier);
      DernierMode = Mode;
      FinValide = -1;
      FOctetsIgnores = 0;
      return nullptr;
    } catch (const std::exception&) {
      if (Essai < Essais) std::this_thread::sleep_for(std::chrono::milliseconds(DelaiEssaiOuvertureMs));
    }
  }
  return Erreur(Format("Impossible d'ouvrir le fichier %s", {FNomFichier}));
}

void TNetFichier::Fermer() {
  FFichierOuvert.reset();
  FinValide = -1;
}

bool TNetFichier::Rouvrir() {
  Fermer();
  return !Ouvrir(DernierMode, false);
}

void TNetFichier::Flush() {
  AFlusher = false;
  if (FFichierOuvert && !FFichierOuvert->Synchroniser()) throw EExceptionEcritureFichierPhysique(IPtr<IResultat>());
}

Int64 TNetFichier::Taille() {
  Int64 Resultat = 0;
  if (FFichierOuvert) {
    Resultat = std::max<Int64>(FFichierOuvert->Taille(), 0);
  } else if (Existe()) {
    int fd = FichierES().Ouvrir(FNomFichier, 0, 0);
    if (fd >= 0) {
      Resultat = std::max<Int64>(FichierES().Taille(fd), 0);
      FichierES().Fermer(fd);
    }
  }
  if (ClasseFormatter && ClasseFormatter->HeriteDe(TBinaryFormatterWithSize::ClasseStatique())) Resultat += 4;
  return Resultat;
}

bool TNetFichier::EstFichierValide() { return FFichierOuvert && FFichierOuvert->EstValide(); }

void TNetFichier::VerifierFichierOuvert(bool Reouvrir) {
  if (EstFichierValide()) return;
  if (!Reouvrir) throw EExceptionEcritureFichier(Erreur("Fichier ouvert invalide"));
  FFichierOuvert.reset();
  TypeModeOuvertureFichier Mode = DernierMode;
  if (BaseNet && BaseNet->ModeOuverture() != GOF_Aucun) Mode = BaseNet->ModeOuverture();
  IPtr<IResultat> E = Ouvrir(Mode, false);
  if (!E) return;
  IPtr<IResultat> R;
  ChainerErreur(E.get(), R, "RéOuverture fichier impossible");
  throw EExceptionEcritureFichier(R);
}

// ---- Data items

TCustomNetDonnee* TNetFichier::Donnee(Integer Position) const {
  if (Position < 0 || Position >= NombreDonnees()) return nullptr;
  return Donnees[static_cast<std::size_t>(Position)];
}

Integer TNetFichier::AjouterDonnee(TCustomNetDonnee* LaDonnee) {
  Donnees.push_back(LaDonnee);
  return NombreDonnees();
}

void TNetFichier::RetirerDonnee(TCustomNetDonnee* LaDonnee) {
  auto It = std::find(Donnees.begin(), Donnees.end(), LaDonnee);
  if (It != Donnees.end()) Donnees.erase(It);
}

void TNetFichier::DebutEnvoiPartiel() {
  for (auto* D : Donnees) D->SetEnvoiPartiel(true);
}
void TNetFichier::FinEnvoiPartiel() {
  for (auto* D : Donnees) D->SetEnvoiPartiel(false);
}
void TNetFichier::SetEnvoiPartiel(bool Actif) {
  if (Actif == EnvoiPartiel) return;
  EnvoiPartiel = Actif;
  if (Actif)
    DebutEnvoiPartiel();
  else
    FinEnvoiPartiel();
}

IFormatter& TNetFichier::FormatterFichier() {
  if (!FormatterImage) FormatterImage = FormatterSur(new TMemoryStream());
  return *FormatterImage;
}

IBaseFormatFichier* TNetFichier::BaseFormat() { return dynamic_cast<IBaseFormatFichier*>(FBase); }

// ---- Reading

bool TNetFichier::EstLisible() {
  TypeVersion Reference{};
  if (FBase) FBase->LireVersion(Reference);
  if (Donnees.empty() || EstControleur()) return PasPlusRecente(FVersion, Reference);
  for (auto* D : Donnees)
    if (PasPlusRecente(D->GetVersion(), Reference)) return true;
  return false;
}

IPtr<IResultat> TNetFichier::Lire(IFormatter* Source, std::vector<std::string>* Noms,
                                  IProgressionMoteur* Progression) {
  if (!EstLisible()) {
    TypeVersion V{};
    if (FBase) FBase->LireVersion(V);
    return Erreur(Format("Le fichier %s n'est pas à lire dans la version %s", {FNomFichier, TexteNumeros(V)}));
  }
  const std::string Contexte = Format("TNetFichier.Lire : Erreur de lecture %s", {FNomFichier});
  if (!Source && !FFichierOuvert) throw EExceptionLectureFichier(Erreur(Contexte));
  auto* Image = new TMemoryStream();
  IPtr<IFormatter> Garde = FormatterSur(Image);  // owns Image
  if (Source) {
    if (BinaireNetFichier(*Source)->LireFlux(*Image) < 0) throw EExceptionLectureFichier(Erreur(Contexte));
    if (Image->GetSize() == 0) return nullptr;
  } else {
    std::string Contenu;
    if (!LireContenu(*FFichierOuvert, Contenu)) throw EExceptionLectureFichier(Erreur(Contexte));
    // A reader that may not repair the file reads the newest whole image
    // when a full write was cut short.
    std::string Ombre;
    if (!ModeEcriture(DernierMode) && LireOmbre(FNomFichier, Ombre) && Contenu.compare(0, Ombre.size(), Ombre) != 0)
      Contenu = std::move(Ombre);
    Image->Octets() = std::move(Contenu);
  }
  Image->SetPosition(0);
  FormatterImage = Garde;
  return LireImage(*Image, Noms, Progression);
}

IPtr<IResultat> TNetFichier::LireImage(TMemoryStream& Image, std::vector<std::string>* Noms,
                                       IProgressionMoteur* Progression) {
  const std::string Contexte = Format("TNetFichier.Lire : Erreur de lecture %s", {FNomFichier});
  IPtr<IResultat> Resultat;
  IPtr<IFormatter> GardeLecture;
  auto Nettoyer = [&] {
    FormatterLecture = nullptr;
    GardeLecture = nullptr;
    FormatterImage = nullptr;
  };
  try {
    ChainerErreur(AvantLecture().get(), Resultat, Contexte);
    TClasseNetFormatterRef Classe = TNetFormatter::ChercherClasseFormatter(*FormatterImage, FExtension);
    TNetFormatter* Lecteur = Classe ? Classe->Create(static_cast<INetFichier&>(*this)) : nullptr;
    if (Lecteur) GardeLecture = IPtr<IFormatter>(static_cast<IFormatter*>(Lecteur));
    FormatterLecture = dynamic_cast<TNetFormatterFichierBase*>(Lecteur);
    if (!FormatterLecture) throw EExceptionFormatFichierInconnu(Erreur("TNetFichier.Lire : Format de fichier inconnu"));
    ChainerErreur(LireEntete().get(), Resultat, Contexte);
    if (Progression && FBase && FBase->EstDansEtat(ebLectureFlux) && EstControleur() && BaseNet)
      Progression->DefinirMaximum(static_cast<Cardinal>(BaseNet->NombreTables() + BaseNet->NombreFichiers()));
    ChainerErreur(LireDonnees(Noms, Progression).get(), Resultat, Contexte);
    ChainerErreur(LireCommandes().get(), Resultat, Contexte);
    ChainerErreur(ApresLecture().get(), Resultat, Contexte);
    // Bytes after the last whole block of the current format (a torn last
    // append) are cut before the next append, so that no new block hides
    // behind them.
    auto* Courant = dynamic_cast<TNetDatabaseFormatter*>(FormatterLecture);
    FOctetsIgnores = Courant ? Courant->GetOctetsIgnores() : 0;
    FinValide = (FOctetsIgnores > 0 && FFichierOuvert) ? Image.GetSize() - FOctetsIgnores : -1;
    // The reader is told too: the last change it made may be lost.
    if (FOctetsIgnores > 0) {
      const std::string Message = Format("%s : %d octets après le dernier bloc complet ignorés",
                                         {FNomFichier, static_cast<Integer>(FOctetsIgnores)});
      TTraceSimple::TracerDe("NetFichier", Message, 1);
      ChainerErreur(Erreur(Message).get(), Resultat, Contexte);
    }
  } catch (EExceptionAbandonLecture&) {
    Nettoyer();
    throw;
  } catch (EExceptionFichierManquant&) {
    Nettoyer();
    throw;
  } catch (EExceptionFormatFichierInconnu& E) {
    Nettoyer();
    ChainerErreur(ResultatDe(E).get(), Resultat, Contexte);
    throw EExceptionFormatFichierInconnu(Resultat);
  } catch (EExceptionNet& E) {
    Nettoyer();
    ChainerErreur(ResultatDe(E).get(), Resultat, Contexte);
    throw EExceptionLectureFichier(Resultat);
  } catch (const std::exception& E) {
    Nettoyer();
    ChainerErreur(Erreur(E.what()).get(), Resultat, Contexte);
    throw EExceptionLectureFichier(Resultat);
  } catch (...) {
    Nettoyer();
    throw;
  }
  Nettoyer();
  return Resultat;
}

IPtr<IResultat> TNetFichier::LireEntete() { return FormatterLecture->LireEntete(); }

IPtr<IResultat> TNetFichier::LireDonnees(std::vector<std::string>* Noms, IProgressionMoteur* Progression) {
  return LireEnChainant("Erreur de lecture donnees", [&](IPtr<IResultat>& Resultat, std::string_view Contexte) {
    while (FormatterLecture->DonneeSuivante()) {
      TCustomNetDonnee* Lue = nullptr;
      IPtr<IResultat> E;
      FormatterLecture->LireDonnee(Lue, E);
      if (Lue && Noms) Noms->push_back(Lue->GetNom());
      ChainerErreur(E.get(), Resultat, Contexte);
      if (Progression) Progression->Avancer();
    }
  });
}

IPtr<IResultat> TNetFichier::LireCommandes() {
  return LireEnChainant(Format("%s : Erreur de lecture", {FNomFichier}),
                        [&](IPtr<IResultat>& Resultat, std::string_view Contexte) {
                          while (FormatterLecture->CommandeSuivante()) {
                            IPtr<ICommandeModification> Commande;
                            FormatterLecture->LireCommande(Commande);
                            if (!Commande) continue;
                            // Replayed on the base being read, whichever base is current.
                            IPtr<IResultat> E = ExecuterCommande(Commande.get(), FBase);
                            ChainerErreur(E.get(), Resultat, Contexte);
                          }
                        });
}

IPtr<IResultat> TNetFichier::AvantLecture() {
  Notifier(EvtNetFichierAvantLecture(), this);
  return nullptr;
}
IPtr<IResultat> TNetFichier::ApresLecture() {
  Notifier(EvtNetFichierApresLecture(), this);
  return nullptr;
}
IPtr<IResultat> TNetFichier::AvantEcriture() {
  Notifier(EvtNetFichierAvantEcriture(), this);
  return nullptr;
}
IPtr<IResultat> TNetFichier::ApresEcriture() {
  Notifier(EvtNetFichierApresEcriture(), this);
  return nullptr;
}

// ---- Writing

TClasseNetFormatterRef TNetFichier::ClasseEcriture() {
  if (ClasseEcritureConnue) return ClasseEcritureConnue;
  return TNetFormatter::ChercherClasseFichier(*this);
}

Integer TNetFichier::TailleEnteteEcriture() {
  ClasseEcritureConnue = ClasseEcriture();
  return ClasseEcritureConnue ? TailleEnteteFichierBase : 0;
}

IPtr<IResultat> TNetFichier::Ecrire(IFormatter* Cible, IProgressionMoteur* Progression) {
  if (!Cible && !FFichierOuvert) VerifierFichierOuvert(true);
  auto* Image = new TMemoryStream();
  FormatterImage = FormatterSur(Image);
  // The new image is about the size of the present file: room for it at
  // once rather than copies as it grows.
  if (const Int64 Actuelle = FFichierOuvert ? FFichierOuvert->Taille() : -1; Actuelle > 0)
    ReserverImage(Image->Octets(), static_cast<std::size_t>(Actuelle) + static_cast<std::size_t>(Actuelle) / 8);
  IPtr<IFormatter> GardeEcriture;
  auto Nettoyer = [&] {
    FormatterEcriture = nullptr;
    GardeEcriture = nullptr;
    FormatterImage = nullptr;
  };
  const std::string Contexte = Format("TNetFichier.Ecrire : Erreur sur écriture %s", {FNomFichier});
  IPtr<IResultat> Resultat;
  try {
    ChainerErreur(AvantEcriture().get(), Resultat, Contexte);
    TClasseNetFormatterRef Classe = ClasseEcriture();
    TNetFormatter* Ecrivain = Classe ? Classe->Create(static_cast<INetFichier&>(*this)) : nullptr;
    if (Ecrivain) GardeEcriture = IPtr<IFormatter>(static_cast<IFormatter*>(Ecrivain));
    FormatterEcriture = dynamic_cast<TNetFormatterFichierBase*>(Ecrivain);
    if (!FormatterEcriture) {
      Nettoyer();
      return Erreur("TNetFichier.Ecrire : Aucune classe d'écriture trouvée");
    }
    FormatterEcriture->Flux()->SetPosition(0);
    ChainerErreur(EcrireEntete().get(), Resultat, Contexte);
    ChainerErreur(EcrireDonnees(Progression).get(), Resultat, Contexte);
    ChainerErreur(ApresEcriture().get(), Resultat, Contexte);
    if (Cible) {
      BinaireNetFichier(*Cible)->EcrireFlux(*Image);
    } else {
      // The old content stays whole until the new one is safe on disk.
      if (!RemplacerContenu(*FFichierOuvert, Image->Octets()))
        throw EExceptionEcritureFichierPhysique(Erreur(Contexte));
      FinValide = -1;
      FOctetsIgnores = 0;
    }
  } catch (...) {
    Nettoyer();
    throw;
  }
  Nettoyer();
  if (!Cible && EstControleur()) Flush();
  return Resultat;
}

IPtr<IResultat> TNetFichier::EcrireEntete() { return FormatterEcriture->EcrireEntete(); }

IPtr<IResultat> TNetFichier::EcrireDonnees(IProgressionMoteur* Progression) {
  const std::string Contexte = Format("%s : Erreur d'écriture", {FNomFichier});
  IPtr<IResultat> Resultat;
  try {
    for (auto* D : Donnees) {
      IPtr<IResultat> E;
      FormatterEcriture->EcrireDonnee(D, E);
      ChainerErreur(E.get(), Resultat, Contexte);
      if (Progression) Progression->Avancer();
    }
  } catch (EExceptionNet& E) {
    ChainerErreur(ResultatDe(E).get(), Resultat, Contexte);
    throw EExceptionEcritureFichier(Resultat);
  } catch (const std::exception& E) {
    ChainerErreur(Erreur(E.what()).get(), Resultat, Contexte);
    throw EExceptionEcritureFichier(Resultat);
  }
  return Resultat;
}

void TNetFichier::EcrireCommandes(const TListeCommandes& Commandes) {
  if (!FFichierOuvert)
    throw EExceptionEcritureFichier(
        Erreur(Format("TNetFichier.EcrireCommandes : Erreur sur écriture commandes %s", {FNomFichier})));
  auto* Image = new TMemoryStream();
  FormatterImage = FormatterSur(Image);
  IPtr<IFormatter> GardeEcriture;
  auto Nettoyer = [&] {
    FormatterEcriture = nullptr;
    GardeEcriture = nullptr;
    FormatterImage = nullptr;
    AFlusher = true;
  };
  try {
    TClasseNetFormatterRef Classe = ClasseEcriture();
    TNetFormatter* Ecrivain = Classe ? Classe->Create(static_cast<INetFichier&>(*this)) : nullptr;
    if (Ecrivain) GardeEcriture = IPtr<IFormatter>(static_cast<IFormatter*>(Ecrivain));
    FormatterEcriture = dynamic_cast<TNetFormatterFichierBase*>(Ecrivain);
    if (!FormatterEcriture) throw EExceptionEcritureFichier(Erreur("TNetFichier.Lire : Format de fichier inconnu"));
    for (const auto& Commande : Commandes) FormatterEcriture->EcrireCommande(Commande.get());
    // A full write left half-done is completed first; then the blocks go
    // after the last whole block, and a failed append is cut back.
    if (!TerminerRemplacement(*FFichierOuvert)) throw EExceptionEcritureFichier(IPtr<IResultat>());
    const Int64 Fin = FinValide >= 0 ? FinValide : FFichierOuvert->Taille();
    if (Fin < 0) throw EExceptionEcritureFichier(IPtr<IResultat>());
    if (!AjouterEnFin(*FFichierOuvert, Fin, Image->Octets())) {
      // Should the cut-back have failed too, the next append starts there.
      FinValide = Fin;
      throw EExceptionEcritureFichier(IPtr<IResultat>());
    }
    FinValide = -1;
    FOctetsIgnores = 0;
  } catch (EExceptionEcritureFichier&) {
    Nettoyer();
    throw;
  } catch (EExceptionEcritureCommande&) {
    Nettoyer();
    throw;
  } catch (EWriteError& E) {
    Nettoyer();
    throw EExceptionEcritureFichier(Erreur(E.Message));
  } catch (const std::exception&) {
    Nettoyer();
    throw EExceptionEcritureFichier(IPtr<IResultat>());
  }
  Nettoyer();
}

// ---- Copies

IPtr<IResultat> TNetFichier::Copier(const std::string& Cible, bool DepuisDisque, bool ChangerExt) {
  const std::string NomCible = ChangerExt ? ChangerExtension(Cible, FExtension) : Cible;
  const std::string Echec = Format("Impossible de copier le fichier %s en %s", {FNomFichier, NomCible});
  std::string Contenu;
  bool Lu = false;
  if (DepuisDisque && Existe())
    Lu = LireFichier(FNomFichier, Contenu);
  else if (!DepuisDisque && FFichierOuvert)
    Lu = LireContenu(*FFichierOuvert, Contenu);
  // Written aside and renamed over the target: a failed copy leaves the
  // old target whole.
  if (!Lu || FichierOccupe(NomCible) || !RemplacerFichier(NomCible, Contenu)) return Erreur(Echec);
  return nullptr;
}

IPtr<IResultat> TNetFichier::PreparerCopie(const std::string& Cible, bool ChangerExt) {
  const std::string NomCible = ChangerExt ? ChangerExtension(Cible, FExtension) : Cible;
  // The target must be writable; it is not emptied, since the copy
  // replaces it whole only once the new content is safe.
  if (FichierES().Existe(NomCible)) {
    int fd = FichierES().Ouvrir(NomCible, O_WRONLY, 0);
    if (fd < 0) return Erreur(Format("Impossible de copier le fichier %s en %s", {FNomFichier, NomCible}));
    FichierES().Fermer(fd);
  }
  return nullptr;
}

void TNetFichier::EcrireFluxDans(IFormatter& Formatter) {
  TMemoryStream Flux;
  if (FFichierOuvert) {
    if (!LireContenu(*FFichierOuvert, Flux.Octets())) throw EExceptionLectureFichier(IPtr<IResultat>());
  } else {
    IPtr<IResultat> E = Ouvrir(GOF_LectureSeule, true);
    if (E) throw EExceptionLectureFichier(E);
    const bool Lu = LireContenu(*FFichierOuvert, Flux.Octets());
    Fermer();
    if (!Lu) throw EExceptionLectureFichier(IPtr<IResultat>());
  }
  BinaireNetFichier(Formatter)->EcrireFlux(Flux);
}

bool TNetFichier::AjouterAArchive(TCompresseurZip& Compresseur) {
  if (!Existe() || !FFichierOuvert) return false;
  TMemoryStream Flux;
  if (!LireContenu(*FFichierOuvert, Flux.Octets())) return false;
  Flux.SetPosition(0);
  Compresseur.AjouterFlux(FNomFichier, Flux, false);
  return true;
}

IFichierBase* CreerNetFichier(TNetBase& Base, TClass ClasseFormatter, const std::string& Nom) {
  return Creer<TNetFichier>(&Base, ClasseFormatter, std::string(), Nom);
}

void InitialiserModuleNetFichier() {
  TracerModule("Initialisation du module NetFichier.");
  DefinirOuvreurFichierPhysique([](const std::string& Nom, TypeModeOuvertureFichier Mode, bool Creation) {
    return std::unique_ptr<IFichierPhysique>(new TFichierPhysiqueReseau(Nom, Mode, Creation));
  });
  for (auto Evenement : {EvtNetFichierAvantLecture, EvtNetFichierApresLecture, EvtNetFichierAvantEcriture,
                         EvtNetFichierApresEcriture})
    Evenement();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TNetFichier::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
