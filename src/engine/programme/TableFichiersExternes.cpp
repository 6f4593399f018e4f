#include "engine/programme/TableFichiersExternes.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/PortsMoteurVoisins.h"
#include "engine/RegistreTablesBase.h"
#include "engine/ResultatsBase.h"
#include "engine/TransactionsBase.h"
#include "engine/programme/AntivirusIcap.h"
#include "framework/MetaInfo.h"
#include "framework/Traces.h"
#include "platform/Format.h"
#include "platform/Processus.h"
#include "platform/SystemeFichiers.h"

namespace grd {

namespace {
namespace table_fichiers_externes_detail {

struct TCrochets {
  std::mutex Verrou;
  TDossierApplication Dossier;
  TCodeAleatoireBase Code;
  TBaseCopieServeur Copie;
};

TCrochets& Crochets() {
  static TCrochets C;
  return C;
}

template <class F>
F CrochetLu(F TCrochets::*Membre) {
  std::lock_guard<std::mutex> G(Crochets().Verrou);
  return Crochets().*Membre;
}

// The root of a kind: the application's folder for that key, else the
// program's own folder.
std::string RacineDuGenre(std::string_view Cle) {
  if (const auto Dossier = CrochetLu(&TCrochets::Dossier)) {
    std::string D = Dossier(Cle);
    if (!D.empty()) return D;
  }
  return std::filesystem::path(CheminExecutable()).parent_path().string();
}

// A base transaction closed on every way out: rolled back unless validated.
class TGardeTransaction {
 public:
  explicit TGardeTransaction(IPortBase* Base) {
    if (auto* B = dynamic_cast<TTransactionsBase*>(Base)) T = B->DebuterTransaction(false);
  }
  ~TGardeTransaction() {
    if (!T) return;
    try {
      T->Annuler();
    } catch (...) {
      // the rollback's own failure cannot be reported from here
    }
  }
  TGardeTransaction(const TGardeTransaction&) = delete;
  TGardeTransaction& operator=(const TGardeTransaction&) = delete;
  void Valider() {
    TNetTransaction* t = std::exchange(T, nullptr);
    if (t) t->Valider();
  }
  void Annuler() {
    TNetTransaction* t = std::exchange(T, nullptr);
    if (t) t->Annuler();
  }

 private:
  TNetTransaction* T = nullptr;
};

// The whole stream, from its start; its position is put back.
std::string ContenuDuFlux(TStream& Flux) {
  const Int64 Position = Flux.GetPosition();
  std::string Contenu(static_cast<std::size_t>(std::max<Int64>(0, Flux.GetSize())), '\0');
  Flux.SetPosition(0);
  const Int64 Lu = Contenu.empty() ? 0 : Flux.Read(Contenu.data(), static_cast<Int64>(Contenu.size()));
  Flux.SetPosition(Position);
  if (Lu != static_cast<Int64>(Contenu.size())) TResultatFichierExterne::Lever(FichierExterneCopieFlux);
  return Contenu;
}

const char* const MessageRestaurationImpossible =
    "Le fichier externe %s n'a pas pu être remis dans l'état enregistré dans la base ; sa sauvegarde est conservée";

[[noreturn]] void LeverNomRefuse(const std::string& Nom) {
  LeverAvecErreur<EExceptionNet>("Nom de fichier externe refusé (il sortirait de son dossier) : " + Nom);
}

void LeverSiRefus(const IPtr<IResultat>& Refus) {
  if (Refus) Refus->Lever();
}

}  // namespace table_fichiers_externes_detail
}  // namespace

const TDeclarationTable& TNetTableFichiersExternes::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeFichierExterne;
    TDeclarationTable D("FICHIEREXTERNE", ".SFX", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Genre))
        .Champ(GRD_CHAMP(T, NomFichier))
        .Champ(GRD_CHAMP(T, Taille))
        .Champ(GRD_CHAMP(T, Empreinte));
    D.Cle(true).Par(GRD_CHAMP(T, Genre), ComparerCardinal).Par(GRD_CHAMP(T, NomFichier), ComparerChaine);
    InscrireDeclaration(&D);
    return D;
  }();
  return D;
}

// ---- Kinds and names

void TNetTableFichiersExternes::EnregistrerGenres() {
  using namespace table_fichiers_externes_detail;
  Cardinal Code = 0;
  if (const auto Fournisseur = CrochetLu(&TCrochets::Code)) Code = Fournisseur(GetBase());
  AjouterGenre(GenreDocumentJoint, RacineDuGenre("DOCUMENTJOINT"), "DocJoint/" + std::to_string(Code));
  AjouterGenre(GenreInternetCategorie, RacineDuGenre("INTERNETCATEGORIE"), "InternetCategorie/" + std::to_string(Code));
}

void TNetTableFichiersExternes::DossierRacine(std::string& Chemin) { Chemin = Genre(GenreDocumentJoint).Racine; }

IPtr<IResultat> TNetTableFichiersExternes::VerifierAntivirus(const std::string& NomFichier, TStream& Flux) {
  return VerifierAntivirusFichier(NomFichier, Flux);
}

void TNetTableFichiersExternes::AjouterGenre(Cardinal Numero, std::string Racine, std::string SousDossier) {
  FGenres[Numero] = TInfosGenre{Numero, std::move(Racine), std::move(SousDossier)};
}

const TNetTableFichiersExternes::TInfosGenre& TNetTableFichiersExternes::Genre(Cardinal Numero) {
  if (FGenres.empty()) EnregistrerGenres();
  const auto It = FGenres.find(Numero);
  if (It == FGenres.end())
    LeverAvecErreur<EExceptionNet>("Genre de fichier externe inconnu : " + std::to_string(Numero));
  return It->second;
}

void TNetTableFichiersExternes::DossierDuGenre(Cardinal Numero, std::string& Chemin) {
  Chemin = Genre(Numero).Chemin();
}

void TNetTableFichiersExternes::SousDossierDuGenre(Cardinal Numero, std::string& Chemin) {
  Chemin = Genre(Numero).SousRepertoire;
}

bool TNetTableFichiersExternes::LireFichierExterne(Cardinal Numero, TypeFichierExterne& Fichier) {
  return XiLireArticle(Handle(), Numero, &Fichier);
}

void TNetTableFichiersExternes::NomFichier(Cardinal Numero, bool AvecSousDossier, std::string& Nom) {
  Nom.clear();
  TypeFichierExterne F;
  if (!LireFichierExterne(Numero, F)) return;
  Nom = AvecSousDossier ? (std::filesystem::path(Genre(F.Genre).SousRepertoire) / F.NomFichier).string() : F.NomFichier;
}

void TNetTableFichiersExternes::NumerosDuGenre(Cardinal Numero, std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeFichierExterne> X = Handle();
  if (!X) return;
  XiEmpilerCourant(X);
  *X = TypeFichierExterne{};
  X->Genre = Numero;
  Cardinal Position = XiChercher(X, 2);
  TypeFichierExterne F;
  for (Cardinal n; (n = XiNumeroALaPosition(X, Position, 2)) != 0; ++Position) {
    if (!XiLireArticle(X, n, &F) || F.Genre != Numero) break;
    Liste.push_back(n);
  }
  XiDepilerCourant(X);
}

void TNetTableFichiersExternes::CheminRelatif(const std::string& Chemin, const std::string& Racine,
                                              std::string& Relatif) {
  Relatif = CheminRelatifFichierExterne(Chemin, Racine);
}

std::string TNetTableFichiersExternes::CheminDuFichier(Cardinal Numero, const std::string& Nom) {
  std::string Chemin;
  if (!CheminFichierExterne(Genre(Numero).Chemin(), Nom, Chemin)) table_fichiers_externes_detail::LeverNomRefuse(Nom);
  return Chemin;
}

// ---- Backups

bool TNetTableFichiersExternes::PrendreSauvegarde(Cardinal Numero, std::string& Contenu) {
  Contenu.clear();
  if (const auto Copie = table_fichiers_externes_detail::CrochetLu(&table_fichiers_externes_detail::TCrochets::Copie))
    if (Copie(GetBase())) return false;
  try {
    Contenu = LireContenu(Numero);
    return true;
  } catch (...) {
    return false;  // no backup: never stops the operation
  }
}

void TNetTableFichiersExternes::GarderSauvegarde(Cardinal Numero, const std::string& Contenu) {
  try {
    TypeFichierExterne F;
    if (!LireFichierExterne(Numero, F)) return;
    std::string Racine;
    DossierRacine(Racine);
    GarderSauvegardeFichierExterne(Racine, F.Ident, Contenu);
  } catch (...) {
    // best effort
  }
}

// ---- Operations

IPtr<IResultat> TNetTableFichiersExternes::AjouterFichier(const std::string& NomDonne, Cardinal NumeroGenre,
                                                          Cardinal& Numero, TStream& Flux) {
  using namespace table_fichiers_externes_detail;
  Numero = 0;
  // One name for one file before it becomes a key.
  const std::string Nom = NormaliserNomFichierExterne(NomDonne);
  const std::string Chemin = CheminDuFichier(NumeroGenre, Nom);
  // The whole stream is stored, from its start: exactly those bytes are
  // scanned, wherever the stream was left.
  TMemoryStream Stocke(ContenuDuFlux(Flux));
  IPtr<IResultat> NonAnalyse = VerifierAntivirus(Nom, Stocke);
  const std::string& Contenu = Stocke.Octets();
  TGardeTransaction Transaction(GetBase());
  TypeFichierExterne A;
  A.Genre = NumeroGenre;
  A.NomFichier = Nom;
  A.Taille = static_cast<Int64>(Contenu.size());
  A.Empreinte = EmpreinteFichierExterne(Contenu);
  LeverSiRefus(CreerArticle(&A, Numero));
  EcrireContenuFichierExterne(Chemin, Contenu);
  Transaction.Valider();
  return NonAnalyse;
}

void TNetTableFichiersExternes::RenommerFichier(Cardinal Numero, const std::string& NomDonne) {
  using namespace table_fichiers_externes_detail;
  TypeFichierExterne F;
  if (!LireFichierExterne(Numero, F)) Creer<TResultatBaseArticleInexistant>(false, nullptr, true)->Lever();
  const std::string NouveauNom = NormaliserNomFichierExterne(NomDonne);
  const std::string Ancien = CheminDuFichier(F.Genre, F.NomFichier);
  const std::string Nouveau = CheminDuFichier(F.Genre, NouveauNom);
  TGardeTransaction Transaction(GetBase());
  // The backup is on disk before anything changes: a program stopped at
  // any later point leaves what the next read needs to undo the change.
  std::string Sauvegarde;
  if (PrendreSauvegarde(Numero, Sauvegarde)) GarderSauvegarde(Numero, Sauvegarde);
  TypeFichierExterne M = F;
  M.NomFichier = NouveauNom;
  LeverSiRefus(ModifierArticle(Numero, &M));
  CreerDossiers(std::filesystem::path(Nouveau).parent_path().string());
  if (!grd::RenommerFichier(Ancien, Nouveau)) {
    Transaction.Annuler();
    TResultatFichierExterne::Lever(FichierExterneRenommage);
  }
  Transaction.Valider();
}

IPtr<IResultat> TNetTableFichiersExternes::RemplacerFichier(Cardinal Numero, TStream& Flux, bool SansMiseAJour) {
  using namespace table_fichiers_externes_detail;
  TypeFichierExterne F;
  if (!LireFichierExterne(Numero, F)) Creer<TResultatBaseArticleInexistant>(false, nullptr, true)->Lever();
  const std::string Chemin = CheminDuFichier(F.Genre, F.NomFichier);
  // Stored from its start, scanned as stored (see AjouterFichier).
  TMemoryStream Stocke(ContenuDuFlux(Flux));
  IPtr<IResultat> NonAnalyse = VerifierAntivirus(F.NomFichier, Stocke);
  const std::string& Contenu = Stocke.Octets();
  // The backup first (see RenommerFichier).
  std::string Sauvegarde;
  if (!SansMiseAJour && PrendreSauvegarde(Numero, Sauvegarde)) GarderSauvegarde(Numero, Sauvegarde);
  EcrireContenuFichierExterne(Chemin, Contenu);
  if (!SansMiseAJour) {
    TypeFichierExterne M = F;
    M.Taille = static_cast<Int64>(Contenu.size());
    M.Empreinte = EmpreinteFichierExterne(Contenu);
    LeverSiRefus(ModifierArticle(Numero, &M));
  }
  return NonAnalyse;
}

void TNetTableFichiersExternes::SupprimerFichier(Cardinal Numero, bool AccepterAbsent) {
  using namespace table_fichiers_externes_detail;
  TypeFichierExterne F;
  if (!LireFichierExterne(Numero, F)) Creer<TResultatBaseArticleInexistant>(false, nullptr, true)->Lever();
  const std::string Chemin = CheminDuFichier(F.Genre, F.NomFichier);
  TGardeTransaction Transaction(GetBase());
  // The backup first (see RenommerFichier).
  std::string Sauvegarde;
  if (PrendreSauvegarde(Numero, Sauvegarde)) GarderSauvegarde(Numero, Sauvegarde);
  // The article goes inside the transaction, before the file: a refusal
  // leaves the file, a failed deletion of the file brings the article back.
  LeverSiRefus(SupprimerArticle(Numero));
  const bool Existait = FichierES().Existe(Chemin);
  if ((!Existait && !AccepterAbsent) || (Existait && !grd::SupprimerFichier(Chemin))) {
    Transaction.Annuler();
    TResultatFichierExterne::Lever(FichierExterneSuppression);
  }
  Transaction.Valider();
}

std::string TNetTableFichiersExternes::LireContenu(Cardinal Numero) {
  TypeFichierExterne F;
  if (!LireFichierExterne(Numero, F)) TResultatFichierExterne::Lever(FichierExterneArticleInexistant);
  const std::string Chemin = CheminDuFichier(F.Genre, F.NomFichier);
  try {
    return LireContenuFichierExterne(Chemin, F.Taille, F.Empreinte);
  } catch (const EResultat&) {
    throw;
  } catch (...) {
    TResultatFichierExterne::Lever(FichierExterneIndetermine);
  }
}

// ---- After the base's read and write

IPtr<IResultat> TNetTableFichiersExternes::ApresEcriture() {
  IPtr<IResultat> R = TBaseNetTableFichiersExternes::ApresEcriture();
  // An imported teacher-side base gives the kinds of its own random code.
  if (GetBase()->EstDansEtat(ebEnImport)) FGenres.clear();
  if (!GetBase()->EstDansEtat(ebEnLecture)) {
    try {
      std::string Racine;
      DossierRacine(Racine);
      SupprimerSauvegardesFichiersExternes(Racine);
    } catch (...) {
      // best effort
    }
  }
  return R;
}

IPtr<IResultat> TNetTableFichiersExternes::ApresLecture() {
  IPtr<IResultat> R = TBaseNetTableFichiersExternes::ApresLecture();
  // The base's random code may have changed with the read.
  FGenres.clear();
  if (GetBase()->EstDansEtat(ebEnCreation)) return R;
  TypeVersion Lue{};
  GetBase()->LireVersion(Lue);
  const TypeVersion Programme = VersionProgrammeCourante();
  if (Lue.Numeros[0] != Programme.Numeros[0] || Lue.Numeros[1] != Programme.Numeros[1] ||
      Lue.Numeros[2] != Programme.Numeros[2])
    return R;
  std::vector<std::string> Echecs;
  try {
    std::string Racine;
    DossierRacine(Racine);
    const auto Recherche = [this](Cardinal Ident, TArticleSauvegarde& Article) {
      TypeFichierExterne Cle;
      Cle.Ident = Ident;
      const Cardinal n = XiTrouverNumero(Handle(), 1, &Cle);
      TypeFichierExterne F;
      if (!n || !LireFichierExterne(n, F)) return false;
      std::string Chemin;
      if (!CheminFichierExterne(Genre(F.Genre).Chemin(), F.NomFichier, Chemin)) return false;
      Article = {Chemin, F.Empreinte};
      return true;
    };
    RestaurerSauvegardesFichiersExternes(Racine, Recherche, &Echecs);
  } catch (...) {
    // best effort
  }
  // A file left with a change the base does not know of is reported; its
  // backup stays for the next read.
  for (const std::string& Chemin : Echecs) {
    IPtr<IResultat> Echec(static_cast<IResultat*>(
        Creer<TErreur>(Format(table_fichiers_externes_detail::MessageRestaurationImpossible, {Chemin}))));
    ChainerErreur(Echec.get(), R, "FICHIEREXTERNE : restauration des sauvegardes");
  }
  return R;
}

// ---- Hooks and registration

void DefinirDossierApplication(TDossierApplication Dossier) {
  std::lock_guard<std::mutex> G(table_fichiers_externes_detail::Crochets().Verrou);
  table_fichiers_externes_detail::Crochets().Dossier = std::move(Dossier);
}

void DefinirCodeAleatoireBase(TCodeAleatoireBase Code) {
  std::lock_guard<std::mutex> G(table_fichiers_externes_detail::Crochets().Verrou);
  table_fichiers_externes_detail::Crochets().Code = std::move(Code);
}

void DefinirBaseCopieServeur(TBaseCopieServeur Copie) {
  std::lock_guard<std::mutex> G(table_fichiers_externes_detail::Crochets().Verrou);
  table_fichiers_externes_detail::Crochets().Copie = std::move(Copie);
}

void EnregistrerTableFichiersExternes() { EnregistrerClasseTable<TNetTableFichiersExternes>(); }

void RetirerTableFichiersExternes() {
  EnregistrerOuvertureTable(TNetTableFichiersExternes::ClasseStatique()->Nom(), {});
}

void InitialiserModuleTableFichiersExternes() {
  TracerModule("Initialisation du module TableFichiersExternes.");
  InitialiserModuleFichiersExternes();
  InitialiserModuleAntivirusIcap();
  TNetTableFichiersExternes::Declaration();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TNetTableFichiersExternes::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
