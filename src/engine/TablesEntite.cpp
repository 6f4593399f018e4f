#include "engine/TablesEntite.h"

#include <algorithm>
#include <cstring>

#include "engine/CommandesModification.h"
#include "engine/ResultatsBase.h"
#include "framework/MetaInfo.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"
#include "values/PortsMoteur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TNetXiTrans)
GRD_DEFINIR_CLASSE(TNetXiMonoFichier)
GRD_DEFINIR_CLASSE(TNetXiGrd)
GRD_DEFINIR_CLASSE(TCompteurIdentBaseDOrigine)

namespace {

// Keeps the cursor of a table across a publication, also when a subscriber
// raises.
class TCurseurGarde {
 public:
  explicit TCurseurGarde(TNetXi& LaTable) : Table(LaTable), Actif(static_cast<bool>(LaTable.Xi())) {
    if (Actif) Table.SauverCourant();
  }
  ~TCurseurGarde() {
    if (Actif) Table.RestaurerCourant();
  }
  TCurseurGarde(const TCurseurGarde&) = delete;
  TCurseurGarde& operator=(const TCurseurGarde&) = delete;

 private:
  TNetXi& Table;
  bool Actif;
};

// Reads Taille bytes in one block; false when short (the stream's own
// read error included).
bool LireBloc(IFormatter& Formatter, void* Tampon, Integer Taille) {
  if (TStream* Flux = Formatter.Flux(); Flux && Flux->Restant() < Taille) return false;
  IPtr<IBinaryFormatter> Binaire;
  if (Supports<IBinaryFormatter>(&Formatter, Binaire)) return Binaire->LireBuffer(Tampon, Taille) == Taille;
  auto* Octets = static_cast<Byte*>(Tampon);
  for (Integer i = 0; i < Taille; ++i)
    if (Formatter.LireByte(Octets[i]) != 1) return false;
  return true;
}

bool EcrireBloc(IFormatter& Formatter, const void* Tampon, Integer Taille) {
  IPtr<IBinaryFormatter> Binaire;
  if (Supports<IBinaryFormatter>(&Formatter, Binaire)) return Binaire->EcrireBuffer(Tampon, Taille) == Taille;
  const auto* Octets = static_cast<const Byte*>(Tampon);
  for (Integer i = 0; i < Taille; ++i)
    if (Formatter.EcrireByte(Octets[i]) != 1) return false;
  return true;
}

Cardinal LireCardinalTables(const Byte* p) {
  return Cardinal(p[0]) | Cardinal(p[1]) << 8 | Cardinal(p[2]) << 16 | Cardinal(p[3]) << 24;
}

void EcrireCardinalTables(Byte* p, Cardinal v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

// The count of whole stored records between the stream's position and its
// end; 0 for a table without stored size.
Integer ArticlesRestants(TStream& Flux, Integer TailleStockee) {
  if (TailleStockee <= 0) return 0;
  const Int64 Reste = Flux.GetSize() - Flux.GetPosition();
  return Reste > 0 ? static_cast<Integer>(Reste / TailleStockee) : 0;
}

}  // namespace

// ---- TNetXiTrans

bool TNetXiTrans::JournalisationVoulue() { return !FApplicationCommande && GetBase() && DoitJournaliser(); }

void TNetXiTrans::AvantModification(TypeGenreModif GenreModif, Cardinal Numero, const void* Article) {
  IPortBase* Base = GetBase();
  if (!Base) return;
  // A deletion refused last time left its command behind.
  FSuppressionEnCours = nullptr;
  {
    TCurseurGarde Garde(*this);
    Base->PublierAvantModification(this, GenreModif, Numero, Article);
  }
  if (Base->EnTransaction()) Base->RejoindreTransaction(this, GetCompteurIdent());
  // A number that names no article is refused by the deletion itself.
  Cardinal Ident = 0;
  if (GenreModif == GM_Suppression && Numero != 0 && JournalisationVoulue() && IdentDeNumero(Numero, Ident)) {
    TCurseurGarde Garde(*this);
    FSuppressionEnCours =
        IPtr<ICommandeModification>(TCommandeModificationArticle::Creer(*this, GM_Suppression, Numero, true));
  }
}

void TNetXiTrans::ApresModification(TypeGenreModif GenreModif, Cardinal Numero) {
  IPortBase* Base = GetBase();
  if (!Base) return;
  IPtr<ICommandeModification> Commande = std::move(FSuppressionEnCours);
  FSuppressionEnCours = nullptr;
  if (GenreModif != GM_Suppression && JournalisationVoulue()) {
    TCurseurGarde Garde(*this);
    Commande = IPtr<ICommandeModification>(TCommandeModificationArticle::Creer(*this, GenreModif, Numero, true));
  }
  if (Commande && !FApplicationCommande) {
    if (auto* Modifiable = dynamic_cast<IBaseDeDonnees*>(Base)) Modifiable->MarquerModifiee();
    Base->JournaliserCommande(Commande.get());
  }
  TCurseurGarde Garde(*this);
  Base->PublierApresModification(this, GenreModif, Numero);
}

IPtr<IResultat> TNetXiTrans::TraiterCommande(ICommandeModification* Commande) {
  IPtr<IModificationArticle> Modification;
  if (!Supports<IModificationArticle>(Commande, Modification))
    return IPtr<IResultat>(Creer<TErreur>(std::string("Transtypage de classe incorrect")));
  struct TApplication {
    bool& Drapeau;
    bool Avant;
    ~TApplication() { Drapeau = Avant; }
  } Application{FApplicationCommande, FApplicationCommande};
  FApplicationCommande = true;
  try {
    return AppliquerModification(Modification->ArticleStocke(), Modification->GenreModification(),
                                 Modification->IdentArticle());
  } catch (const Exception& e) {
    // Any failure of the change (a refused article, a record that does not
    // convert) is the command's answer, not the caller's exception.
    return IPtr<IResultat>(Creer<TErreur>(std::string(e.what())));
  }
}

bool TNetXiTrans::DoitJournaliser() {
  IPortBase* Base = GetBase();
  return Base && Base->JournaliserChangements();
}

Integer TNetXiTrans::ChargerCommande(std::span<const Byte>) { return 0; }

// ---- TNetXiMonoFichier

// The table is read whole, but no article can be added to it.
IPtr<IResultat> TNetXiMonoFichier::AvertissementCompteurIdent() {
  if (GetCompteurIdent() != IdentMaximal) return nullptr;
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(MessageCompteurIdentSature(GetNom()))));
}

Cardinal TNetXiMonoFichier::CompteurApresEntete(Cardinal CompteurLu) {
  return NombreArticles() > 0 ? std::max(GetCompteurIdent(), CompteurLu) : CompteurLu;
}

IPtr<IResultat> TNetXiMonoFichier::LireEntete(IFormatter& Formatter) {
  Byte Entete[8];
  if (!LireBloc(Formatter, Entete, sizeof Entete))
    LeverAvecErreur<EExceptionLectureStream>(Format("%s : Erreur lecture entête", {GetNom()}));
  // A second block of the same table adds to the articles already read: the
  // counter never goes back below an Ident those articles hold.
  SetCompteurIdent(CompteurApresEntete(LireCardinalTables(Entete)));
  SetNombreArticlesEntete(static_cast<Integer>(LireCardinalTables(Entete + 4)));
  return AvertissementCompteurIdent();
}

IPtr<IResultat> TNetXiMonoFichier::EcrireEntete(IFormatter& Formatter) {
  Byte Entete[8];
  EcrireCardinalTables(Entete, GetCompteurIdent());
  EcrireCardinalTables(Entete + 4, static_cast<Cardinal>(GetNombreArticlesEntete()));
  if (!EcrireBloc(Formatter, Entete, sizeof Entete))
    LeverAvecErreur<EExceptionEcritureFichier>(Format("%s : Erreur écriture entête", {GetNom()}));
  return nullptr;
}

// ---- TNetXiGrd

bool VersionAuMoins(const TypeVersion& Version, Cardinal V1, Cardinal V2, Cardinal V3) {
  const Cardinal Seuil[3] = {V1, V2, V3};
  for (int i = 0; i < 3; ++i)
    if (Version.Numeros[i] != Seuil[i]) return Version.Numeros[i] > Seuil[i];
  return true;
}

void TNetXiGrd::DefinirFormatArticle(TypeFormatArticle& Description) {
  Description.Canari = 0;
  if (IPortBase* Base = GetBase()) {
    TypeVersion Version{};
    Base->LireVersion(Version);
    if (VersionAuMoins(Version, 11, 0, 0)) Description.Canari = 1;
  }
}

IPtr<IResultat> TNetXiGrd::LireEntete(IFormatter& Formatter) {
  IPtr<IGenreFormatterBase> Genre;
  if (!Supports<IGenreFormatterBase>(&Formatter, Genre) ||
      Genre->GenreFormatterBase() == TypeGenreFormatterBase::MonoFichier)
    return TNetXiMonoFichier::LireEntete(Formatter);
  if (Genre->GenreFormatterBase() == TypeGenreFormatterBase::EnseignantAncien) {
    SetNombreArticlesEntete(Genre->NombreArticlesTable(GetNom()));
    return nullptr;
  }
  TStream* Flux = Formatter.Flux();
  if (!Flux) LeverAvecErreur<EExceptionLectureStream>(Format("Erreur lecture entête de la donnée %s", {GetNom()}));
  const Integer Taille = TailleArticleStocke();
  if (Genre->GenreFormatterBase() == TypeGenreFormatterBase::MultiFichierAvecEnteteEtCompteur) {
    Byte Dernier[4];
    if (!LireBloc(Formatter, Dernier, sizeof Dernier))
      LeverAvecErreur<EExceptionLectureStream>(Format("Erreur lecture entête de la donnée %s", {GetNom()}));
    SetCompteurIdent(CompteurApresEntete(LireCardinalTables(Dernier)));
    // The first stored record after the counter is a spare one.
    Flux->SetPosition(std::min(Flux->GetPosition() + Taille, Flux->GetSize()));
  } else {
    Flux->SetPosition(std::min<Int64>(Taille, Flux->GetSize()));
  }
  SetNombreArticlesEntete(ArticlesRestants(*Flux, Taille));
  return AvertissementCompteurIdent();
}

void TNetXiGrd::SupprimerArticleImporte(const void*, IPtr<IResultat>& Resultat) { Resultat = nullptr; }

void TNetXiGrd::ImporterArticle(Cardinal&, IPtr<IResultat>& Resultat, TTranslateurCle*, const void*) {
  Resultat = nullptr;
}

// ---- TCompteurIdentBaseDOrigine

TCompteurIdentBaseDOrigine::TCompteurIdentBaseDOrigine(bool Temporaire, IInterface* Conteneur,
                                                       bool DetruireSurDerniereReference)
    : TObjetSerialisable(Temporaire, Conteneur, DetruireSurDerniereReference),
      Compteurs(Creer<TAssociationStringCardinal>(Cardinal{0}, false)) {}

TCompteurIdentBaseDOrigine::~TCompteurIdentBaseDOrigine() {
  if (Compteurs) Compteurs->Free();
}

void TCompteurIdentBaseDOrigine::Definir(const std::string& NomTable, Cardinal Ident) {
  Compteurs->Associer(NomTable, Ident);
}

Cardinal TCompteurIdentBaseDOrigine::Valeur(const std::string& NomTable) const { return Compteurs->Valeur(NomTable); }

TAssociationStringCardinal& TCompteurIdentBaseDOrigine::Vider() {
  Compteurs->Vider();
  return *Compteurs;
}

Integer TCompteurIdentBaseDOrigine::Nombre() const { return Compteurs->GetNombre(); }

void TCompteurIdentBaseDOrigine::Serialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(Compteurs->GetNombre());
  std::string Nom;
  for (bool Encore = Compteurs->PremiereClef(Nom); Encore; Encore = Compteurs->ClefSuivante(Nom)) {
    Formatter.EcrireString(Nom);
    Formatter.EcrireCardinal(Compteurs->Valeur(Nom));
  }
}

void TCompteurIdentBaseDOrigine::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TObjetSerialisable::Deserialiser(Formatter, Format);
  Compteurs->Vider();
  Integer n = 0;
  if (Formatter.LireInteger(n) != 4 || n < 0)
    LeverAvecErreur<EExceptionLectureStream>("Erreur lecture compteurs d'Ident");
  // Each entry takes at least 8 bytes (empty name, Ident): a count the
  // stream cannot hold stops before anything is read.
  if (TStream* Flux = Formatter.Flux(); Flux && static_cast<Int64>(n) * 8 > Flux->Restant())
    LeverAvecErreur<EExceptionLectureStream>("Erreur lecture compteurs d'Ident");
  for (Integer i = 0; i < n; ++i) {
    std::string Nom;
    Cardinal Ident = 0;
    if (Formatter.LireString(Nom) < 0 || Formatter.LireCardinal(Ident) != 4)
      LeverAvecErreur<EExceptionLectureStream>("Erreur lecture compteurs d'Ident");
    Compteurs->Associer(Nom, Ident);
  }
}

void TDifferencesArticles::Ajouter(const std::string& Champ, const std::string& Valeur1, const std::string& Valeur2,
                                   bool Reference) {
  const std::string Nom = Champ + (Reference ? "(Ident)" : "") + " = ";
  AjouterTexte("Article1." + Nom + Valeur1 + " et Article2." + Nom + Valeur2);
}

void TDifferencesArticles::AjouterTexte(const std::string& Texte) {
  ChainerErreur(grd::Creer<TErreur>(Texte), FResultat, FEntete);
}

std::array<Integer, NombreCompteursCarteIdentiteBase> CompteursCarteIdentiteBase(IPortBase* Base,
                                                                                 Integer AnciensEleves,
                                                                                 Integer DerniereValeur) {
  struct TCompte {
    const char* Table;  // null: the value comes from the caller
    Integer Integres;   // built-in articles not counted
  };
  static constexpr TCompte Comptes[NombreCompteursCarteIdentiteBase - 1] = {
      {"DEVOIR", 0},   {"ABSENCEELEVE", 0},  {"NOTEDELEVE", 0}, {"APPRECIATION", 0}, {"PROFESSEUR", 1},
      {"CLASSE", 1},   {"ELEVE", 0},         {"DOCUMENTJOINT", 0}, {"MATIERE", 1},   {"GROUPE", 1},
      {nullptr, 0},    {"SANCTION", 0},      {"RETARD", 0},     {"SUIVIS", 0},       {"PUNITION", 0},
      {"CAHIERDETEXTE", 0}};
  std::array<Integer, NombreCompteursCarteIdentiteBase> Valeurs{};
  for (std::size_t i = 0; i < std::size(Comptes); ++i) {
    if (!Comptes[i].Table) {
      Valeurs[i] = AnciensEleves;
      continue;
    }
    TNetXi* Table = TableNetXiDeNom(Base, Comptes[i].Table);
    const Integer n = Table && Table->Xi() ? Table->NombreArticles() - Comptes[i].Integres : 0;
    Valeurs[i] = std::max<Integer>(n, 0);
  }
  Valeurs[NombreCompteursCarteIdentiteBase - 1] = DerniereValeur;
  return Valeurs;
}

void InitialiserModuleTablesEntite() {
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TNetXiTrans::ClasseStatique(), TNetXiMonoFichier::ClasseStatique(), TNetXiGrd::ClasseStatique(),
                   TCompteurIdentBaseDOrigine::ClasseStatique()})
    static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
}

}  // namespace grd
