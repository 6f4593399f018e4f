#include "engine/programme/Archives.h"

#include <fnmatch.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/RegistreBases.h"
#include "engine/parametres/ParametresBase.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/programme/OutilsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "framework/MetaInfo.h"
#include "framework/ObjetSerialisable.h"
#include "platform/SystemeFichiers.h"
#include "values/ChaineRessource.h"
#include "values/HooksTraduction.h"
#include "values/JournalEvenements.h"
#include "values/PileBasesCourantes.h"
#include "values/PortsApplication.h"

namespace grd {

GRD_DEFINIR_CLASSE(TErreurExtracteurArchiveIdent)
GRD_DEFINIR_CLASSE(TErreurExtracteurArchiveNumeroHebergement)
GRD_DEFINIR_CLASSE(TErreurExtracteurArchiveInconnu)
GRD_DEFINIR_CLASSE(TCompresseurAbZipperGrd)
GRD_DEFINIR_CLASSE(TEmplacementAArchiver)
GRD_DEFINIR_CLASSE(TEmplacementAArchiver_Base)
GRD_DEFINIR_CLASSE(TEmplacementAArchiver_Dossier)
GRD_DEFINIR_CLASSE(TEmplacementAArchiver_Photos)
GRD_DEFINIR_CLASSE(TEmplacementAArchiver_JournalEvenement)
GRD_DEFINIR_CLASSE(TConstructeurArchive)
GRD_DEFINIR_CLASSE(TConstructeurArchiveBase)
GRD_DEFINIR_CLASSE(TConstructeurArchiveBaseComplete)
GRD_DEFINIR_CLASSE(TExtracteurArchive)
GRD_DEFINIR_CLASSE(TExtracteurArchiveHebergement)

namespace {
namespace archives_detail {

const char* const NomManifeste = "ContenuArchive.xml";

std::string Minuscules(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Barres(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

// "a/b" joined with "c" as a path.
std::string Joindre(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

// A manifest value made a literal pattern: the wildcard characters it holds
// are matched as themselves.
std::string Litteral(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '*' || c == '?' || c == '[' || c == '\\') r += '\\';
    r += c;
  }
  return r;
}

// The folder Dossier's files, recursively, without following links.
bool AjouterDossierRecursif(TCompresseurAbZipper& c, const std::string& Dossier) {
  std::error_code e;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(Dossier, e))) return false;
  return c.AjouterDossier(Dossier, "*.*", true) > 0;
}

std::string Parent(const std::string& Chemin) {
  std::filesystem::path p(Chemin);
  if (!p.has_filename()) p = p.parent_path();
  return p.parent_path().string();
}

// The manifest is indented with four spaces a level (the XML writer gives
// two); attribute values never hold a line break once written.
std::string IndenterQuatre(const std::string& Texte) {
  std::string r;
  std::size_t Debut = 0;
  while (Debut < Texte.size()) {
    std::size_t Fin = Texte.find('\n', Debut);
    if (Fin == std::string::npos) Fin = Texte.size();
    const std::size_t Blancs = Texte.find_first_not_of(' ', Debut) - Debut;
    r.append(Blancs < Fin - Debut ? Blancs : 0, ' ');
    r.append(Texte, Debut, Fin - Debut);
    if (Fin < Texte.size()) r += '\n';
    Debut = Fin + 1;
  }
  return r;
}

std::string NomSeul(const std::string& Chemin) {
  std::filesystem::path p(Chemin);
  if (!p.has_filename()) p = p.parent_path();
  return p.filename().string();
}

}  // namespace archives_detail
}  // namespace

TErreurExtracteurArchiveIdent* TErreurExtracteurArchiveIdent::Create() {
  return Creer<TErreurExtracteurArchiveIdent>("Le contenu de l'archive ne correspond pas à la base courante");
}
TErreurExtracteurArchiveNumeroHebergement* TErreurExtracteurArchiveNumeroHebergement::Create() {
  return Creer<TErreurExtracteurArchiveNumeroHebergement>(
      "Le numéro saisi lors de la génération des fichiers  n'est pas compatible avec votre n° d'hébergement.");
}
TErreurExtracteurArchiveInconnu* TErreurExtracteurArchiveInconnu::Create() {
  return Creer<TErreurExtracteurArchiveInconnu>("Le contenu du fichier est corrompu");
}

void InitialiserModuleArchives() {
  TSingletonMetaInfo::TVerrou Verrou;
  for (TClass Classe : {TErreurExtracteurArchiveIdent::ClasseStatique(),
                        TErreurExtracteurArchiveNumeroHebergement::ClasseStatique(),
                        TErreurExtracteurArchiveInconnu::ClasseStatique()}) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseObjetSerialisable*>(Classe)->MetaInfo(M);
  }
}

// ---- TCompresseurAbZipperGrd

std::string TCompresseurAbZipperGrd::NomArchiveGrd(const std::string& NomFichier) {
  const std::string Extension = std::filesystem::path(NomFichier).extension().string();
  if (archives_detail::Minuscules(Extension) == ".zip" || Extension.find(".H") != std::string::npos) return NomFichier;
  return NomFichier + ".zip";
}

void TCompresseurAbZipperGrd::OuvrirArchive(const std::string& NomFichier) {
  if (Zipper) Zipper->OuvrirArchive(NomArchiveGrd(NomFichier));
}

// ---- TEmplacementAArchiver

TNoeudXml TEmplacementAArchiver::DecrireContenu(TNoeudXml Parent) { return Parent.AjouterElement(Nom()); }

Integer TEmplacementAArchiver::ExtraireMotif(TUnZipper& Decompresseur, const std::string& Motif, bool CheminRestaure,
                                             bool TraverserDossiers) {
  namespace fs = std::filesystem;
  if (RepertoireExtraction.empty())
    throw EErreurArchive(Format("Aucun dossier d'extraction pour « %s »", {Nom()}));
  std::error_code e;
  CreerDossiers(RepertoireExtraction);
  const fs::path Cible = fs::weakly_canonical(fs::absolute(RepertoireExtraction), e);
  const int Drapeaux = FNM_CASEFOLD | (TraverserDossiers ? 0 : FNM_PATHNAME);
  Integer Ecrits = 0;
  for (Integer i = 0; i < Decompresseur.NombreElements(); ++i) {
    const TElementArchive& El = Decompresseur.Element(i);
    if (El.EstDossier || El.EstLien) continue;
    std::string NomSur;
    if (!NomElementSur(El.Nom, NomSur))
      throw EErreurArchive(Format("Élément d'archive refusé : « %s »", {El.Nom}));
    if (::fnmatch(Motif.c_str(), NomSur.c_str(), Drapeaux) != 0) continue;
    const fs::path Relatif = CheminRestaure ? fs::path(NomSur) : fs::path(NomSur).filename();
    const fs::path Destination = fs::weakly_canonical(Cible / Relatif, e);
    // The name is checked, but a link already in the target could still lead
    // elsewhere: the resolved destination must stay under the target.
    const auto [FinCible, FinDest] = std::mismatch(Cible.begin(), Cible.end(), Destination.begin(), Destination.end());
    if (e || FinCible != Cible.end() || FinDest == Destination.end())
      throw EErreurArchive(Format("Élément d'archive hors de son dossier : « %s »", {El.Nom}));
    CreerDossiers(Destination.parent_path().string());
    if (!RemplacerFichier(Destination.string(), Decompresseur.LireElement(i)))
      throw EErreurArchive(Format("Impossible d'écrire « %s »", {Destination.string()}));
    TSingletonJournalEvenements::Ajouter(ChargerChaineRessource(JournalEvenements_RS_CategorieBase),
                                         ChargerChaineRessource(JournalEvenements_RS_PrioriteInformations),
                                         Format("Extraction de %s dans %s", {El.Nom, RepertoireExtraction}),
                                         "Extraction d'archive", 1);
    ++Ecrits;
  }
  return Ecrits;
}

// ---- TEmplacementAArchiver_Base

void TEmplacementAArchiver_Base::Compresser(TCompresseurAbZipper& Compresseur) {
  namespace fs = std::filesystem;
  const fs::path Base(NomBase);
  const std::string Souche = archives_detail::Minuscules(Base.stem().string());
  fs::path Dossier = Base.parent_path();
  if (Dossier.empty()) Dossier = ".";
  std::error_code e;
  std::vector<std::string> Fichiers;
  for (const auto& Entree : fs::directory_iterator(Dossier, e)) {
    if (!Entree.is_regular_file(e) || Entree.is_symlink(e)) continue;
    const fs::path& p = Entree.path();
    if (archives_detail::Minuscules(p.stem().string()) != Souche) continue;
    const std::string Ext = archives_detail::Minuscules(p.extension().string());
    const bool Exclue = std::any_of(ExtensionsExclues.begin(), ExtensionsExclues.end(),
                                    [&](const std::string& x) { return archives_detail::Minuscules(x) == Ext; });
    if (!Exclue) Fichiers.push_back(p.string());
  }
  std::sort(Fichiers.begin(), Fichiers.end());
  const std::string RacineAvant = Compresseur.Racine;
  Compresseur.Racine = Dossier.string();
  for (const std::string& f : Fichiers)
    if (Compresseur.AjouterFichier(f, true)) AArchive = true;
  Compresseur.Racine = RacineAvant;
}

TNoeudXml TEmplacementAArchiver_Base::DecrireContenu(TNoeudXml Parent) {
  if (!AArchive) return {};
  TNoeudXml n = TEmplacementAArchiver::DecrireContenu(Parent);
  n.DefinirAttribut("Emplacement", std::filesystem::path(NomBase).stem().string());
  n.DefinirAttribut("Identificateur", std::to_string(Identificateur));
  return n;
}

Integer TEmplacementAArchiver_Base::Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) {
  // Stored without their path: only names at the top of the archive.
  return ExtraireMotif(Decompresseur, archives_detail::Litteral(Emplacement) + ".*", true, false);
}

// ---- TEmplacementAArchiver_Dossier

void TEmplacementAArchiver_Dossier::Compresser(TCompresseurAbZipper& Compresseur) {
  const std::string RacineAvant = Compresseur.Racine;
  Compresseur.Racine = Racine;
  AArchive = archives_detail::AjouterDossierRecursif(Compresseur, archives_detail::Joindre(Racine, archives_detail::Barres(SousDossier)));
  Compresseur.Racine = RacineAvant;
}

TNoeudXml TEmplacementAArchiver_Dossier::DecrireContenu(TNoeudXml Parent) {
  if (!AArchive) return {};
  TNoeudXml n = TEmplacementAArchiver::DecrireContenu(Parent);
  n.DefinirAttribut("Emplacement", SousDossier);
  return n;
}

Integer TEmplacementAArchiver_Dossier::Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) {
  return ExtraireMotif(Decompresseur, archives_detail::Joindre(archives_detail::Litteral(archives_detail::Barres(Emplacement)), "*"), true, true);
}

// ---- TEmplacementAArchiver_Photos

void TEmplacementAArchiver_Photos::PreparerCompression() {
  TEmplacementAArchiver::PreparerCompression();
  for (TGenre& g : Genres) g.AArchive = false;
}

void TEmplacementAArchiver_Photos::Compresser(TCompresseurAbZipper& Compresseur) {
  const std::string RacineAvant = Compresseur.Racine;
  Compresseur.Racine = Racine;
  for (TGenre& g : Genres) {
    const std::string Dossier = archives_detail::Joindre(Racine, archives_detail::Barres(g.SousDossier));
    std::error_code e;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(Dossier, e)))
      g.AArchive = Compresseur.AjouterDossier(Dossier, "*.jpg", true) > 0;
    AArchive = AArchive || g.AArchive;
  }
  Compresseur.Racine = RacineAvant;
}

TNoeudXml TEmplacementAArchiver_Photos::DecrireContenu(TNoeudXml Parent) {
  if (!AArchive) return {};
  TNoeudXml n = TEmplacementAArchiver::DecrireContenu(Parent);
  for (const TGenre& g : Genres)
    if (g.AArchive) n.AjouterElement(g.Nom).DefinirAttribut("Emplacement", g.SousDossier);
  return n;
}

Integer TEmplacementAArchiver_Photos::Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) {
  return ExtraireMotif(Decompresseur, archives_detail::Joindre(archives_detail::Litteral(archives_detail::Barres(Emplacement)), "*.jpg"), true, true);
}

// ---- TEmplacementAArchiver_JournalEvenement

TEmplacementAArchiver_JournalEvenement::TEmplacementAArchiver_JournalEvenement(std::string LeFichier)
    : Fichier(std::move(LeFichier)) {
  RepertoireExtraction = std::filesystem::path(Fichier).parent_path().string();
}

void TEmplacementAArchiver_JournalEvenement::Compresser(TCompresseurAbZipper& Compresseur) {
  std::error_code e;
  if (Fichier.empty() || !std::filesystem::is_regular_file(Fichier, e)) return;
  const std::string RacineAvant = Compresseur.Racine;
  Compresseur.Racine = std::filesystem::path(Fichier).parent_path().string();
  AArchive = Compresseur.AjouterFichier(Fichier, true);
  Compresseur.Racine = RacineAvant;
}

TNoeudXml TEmplacementAArchiver_JournalEvenement::DecrireContenu(TNoeudXml Parent) {
  if (!AArchive) return {};
  TNoeudXml n = TEmplacementAArchiver::DecrireContenu(Parent);
  n.DefinirAttribut("Emplacement", std::filesystem::path(Fichier).filename().string());
  return n;
}

Integer TEmplacementAArchiver_JournalEvenement::Extraire(TUnZipper& Decompresseur, const std::string& Emplacement) {
  // Only the folders are created: the item goes under its own name.
  return ExtraireMotif(Decompresseur, archives_detail::Litteral(archives_detail::Barres(Emplacement)), false, false);
}

// ---- Builders

TConstructeurArchive::TConstructeurArchive() : Document(TDocumentXml::Nouveau("InfosArchive")) {}

void TConstructeurArchive::Construire(TStream* Flux, const std::string& NomFichier) {
  namespace fs = std::filesystem;
  // Without a file name the archive is written in a private folder and
  // copied into the stream.
  std::string DossierPrive;
  std::string Cible = NomFichier;
  if (Cible.empty()) {
    std::string Modele = (fs::temp_directory_path() / "grd-archive-XXXXXX").string();
    if (FichierES().CreerDossierTemporaire(Modele) != 0) throw EErreurArchive("Impossible de créer un dossier temporaire");
    DossierPrive = Modele;
    Cible = archives_detail::Joindre(DossierPrive, "ArchiveStream.zip");
  }
  struct TNettoyage {
    std::string Dossier;
    ~TNettoyage() {
      if (!Dossier.empty()) SupprimerDossierEtContenu(Dossier);
    }
  } Nettoyage{DossierPrive};

  TZipper Zipper;
  Possede<TCompresseurAbZipperGrd> c(Creer<TCompresseurAbZipperGrd>(&Zipper, Cible));
  TNoeudXml Racine = Document.Racine();
  for (const auto& Emplacement : Emplacements) {
    Emplacement->PreparerCompression();
    Emplacement->Compresser(*c);
    Emplacement->DecrireContenu(Racine);
  }
  Zipper.AjouterOctets(archives_detail::NomManifeste, archives_detail::IndenterQuatre(Document.VersTexte(true, "utf-8")),
                       0, 0);
  const std::string NomEcrit = Zipper.NomFichier();
  Zipper.Fermer();
  if (!DossierPrive.empty() && Flux) {
    TMemoryStream Memoire;
    Memoire.LoadFromFile(NomEcrit);
    Flux->WriteBuffer(Memoire.Octets().data(), static_cast<Int64>(Memoire.Octets().size()));
  }
}

TConstructeurArchiveBaseComplete::TConstructeurArchiveBaseComplete(std::string NomFichierBase, Cardinal LIdentificateur,
                                                                   const TDossiersArchive& Dossiers,
                                                                   std::vector<std::string> Compagnons)
    : NomBase(std::move(NomFichierBase)), Identificateur(LIdentificateur), ExtensionsCompagnons(std::move(Compagnons)) {
  const std::string Id = std::to_string(Identificateur);
  AjouterEmplacement(new TEmplacementAArchiver_Base(NomBase, Identificateur, ExtensionsExclues()));
  AjouterEmplacement(new TEmplacementAArchiver_Photos(
      Dossiers.RacinePhotos, {{"Eleve", Dossiers.DossierPhotosEleve},
                              {"Professeur", Dossiers.DossierPhotosProfesseur},
                              {"Personnel", Dossiers.DossierPhotosPersonnel}}));
  AjouterEmplacement(new TEmplacementAArchiver_Dossier("Courriers", archives_detail::Parent(Dossiers.DossierCourriers),
                                                       archives_detail::NomSeul(Dossiers.DossierCourriers)));
  AjouterEmplacement(
      new TEmplacementAArchiver_Dossier("DocJoints", Dossiers.RacineFichiersExternes, "DocJoint\\" + Id));
  AjouterEmplacement(new TEmplacementAArchiver_Dossier("Archives", archives_detail::Parent(Dossiers.DossierArchives),
                                                       archives_detail::NomSeul(Dossiers.DossierArchives)));
  AjouterEmplacement(new TEmplacementAArchiver_Dossier("InternetCategorie", Dossiers.RacineFichiersExternes,
                                                       "InternetCategorie\\" + Id));
  AjouterEmplacement(new TEmplacementAArchiver_JournalEvenement(Dossiers.FichierJournal));
}

TConstructeurArchiveBaseComplete::TConstructeurArchiveBaseComplete(std::string NomFichierBase,
                                                                   const TDossiersArchive& Dossiers,
                                                                   std::vector<std::string> Compagnons)
    : TConstructeurArchiveBaseComplete(NomFichierBase, IdentificateurBaseFichier(NomFichierBase), Dossiers,
                                       std::move(Compagnons)) {}

std::vector<std::string> TConstructeurArchiveBaseComplete::ExtensionsExclues() const {
  std::vector<std::string> r = ExtensionsCompagnons;
  for (const char* x : {".sauv", ".zip", ".HGRD", ".HPhotos", ".HCourriers", ".HDocJoints"}) r.emplace_back(x);
  return r;
}

std::unique_ptr<TEmplacementAArchiver> CreerEmplacementExtraction(const std::string& NomElement,
                                                                  const TDossiersArchive& d) {
  std::unique_ptr<TEmplacementAArchiver> r;
  if (NomElement == "Base") {
    r = std::make_unique<TEmplacementAArchiver_Base>(std::string{}, 0, std::vector<std::string>{});
    r->RepertoireExtraction = d.DossierBase;
  } else if (NomElement == "Photos") {
    r = std::make_unique<TEmplacementAArchiver_Photos>(d.RacinePhotos, std::vector<TEmplacementAArchiver_Photos::TGenre>{});
  } else if (NomElement == "Courriers") {
    r = std::make_unique<TEmplacementAArchiver_Dossier>("Courriers", archives_detail::Parent(d.DossierCourriers), "");
  } else if (NomElement == "Archives") {
    r = std::make_unique<TEmplacementAArchiver_Dossier>("Archives", archives_detail::Parent(d.DossierArchives), "");
  } else if (NomElement == "DocJoints" || NomElement == "InternetCategorie") {
    r = std::make_unique<TEmplacementAArchiver_Dossier>(NomElement, d.RacineFichiersExternes, "");
  } else if (NomElement == "JournalEvenement") {
    r = std::make_unique<TEmplacementAArchiver_JournalEvenement>(d.FichierJournal);
  }
  return r;
}

// ---- Extractors

bool TExtracteurArchive::LireManifeste(const std::string& NomEntree) {
  ManifesteLu = false;
  for (Integer i = 0; i < Decompresseur.NombreElements(); ++i) {
    if (Decompresseur.Element(i).Nom != NomEntree) continue;
    try {
      Document = TDocumentXml::Analyser(Decompresseur.LireElement(i));
    } catch (const EExceptionXml&) {
      return false;
    }
    ManifesteLu = Document && Document.Racine() && Document.Racine().Nom() == "InfosArchive";
    break;
  }
  return ManifesteLu;
}

namespace {
namespace archives_detail {
void CollecterEmplacements(const TNoeudXml& n, std::vector<std::string>& Valeurs) {
  if (auto v = n.Attribut("Emplacement")) Valeurs.push_back(*v);
  for (const TNoeudXml& e : n.ElementsEnfants()) CollecterEmplacements(e, Valeurs);
}
}  // namespace archives_detail
}  // namespace

void TExtracteurArchive::Extraire(TStream& Flux, bool VerifierSeulement) {
  struct TFermeture {
    TUnZipper& u;
    ~TFermeture() { u.FermerArchive(); }
  } Fermeture{Decompresseur};
  Decompresseur.TypeArchive = TTypeArchive::Zip;
  Decompresseur.OuvrirDepuisFlux(Flux);
  ManifesteLu = false;
  FichiersExtraits = 0;
  if (!LireManifeste(archives_detail::NomManifeste)) return;
  TNoeudXml Racine = Document.Racine();
  VerifierContenu(Racine);
  if (VerifierSeulement) return;
  // Every item is checked before anything is written.
  for (Integer i = 0; i < Decompresseur.NombreElements(); ++i) {
    std::string NomSur;
    if (!Decompresseur.Element(i).EstLien && !NomElementSur(Decompresseur.Element(i).Nom, NomSur))
      throw EErreurArchive(Format("Élément d'archive refusé : « %s »", {Decompresseur.Element(i).Nom}));
  }
  for (const auto& Emplacement : Emplacements) {
    TNoeudXml Element = Racine.PremierElement(Emplacement->Nom());
    if (!Element) continue;
    std::vector<std::string> Valeurs;
    archives_detail::CollecterEmplacements(Element, Valeurs);
    for (const std::string& v : Valeurs) FichiersExtraits += Emplacement->Extraire(Decompresseur, v);
  }
}

TExtracteurArchiveHebergement::TExtracteurArchiveHebergement(bool Verifier, const TDossiersArchive& Dossiers,
                                                             Cardinal Identificateur, std::string Numero)
    : VerifierIdentificateur(Verifier), IdentificateurCourant(Identificateur), FNumeroHebergement(std::move(Numero)) {
  for (const char* n : {"Archives", "Base", "Courriers", "DocJoints", "Photos", "InternetCategorie"})
    Emplacements.push_back(CreerEmplacementExtraction(n, Dossiers));
}

TExtracteurArchiveHebergement::TExtracteurArchiveHebergement(bool Verifier, const TDossiersArchive& Dossiers)
    : TExtracteurArchiveHebergement(Verifier, Dossiers, IdentificateurBaseCourante(), NumeroHebergementApplication()) {}

void TExtracteurArchiveHebergement::VerifierContenu(TNoeudXml Racine) {
  bool Trouve = false;
  if (VerifierIdentificateur) {
    if (auto Id = Racine.Attribut("IdentificateurBase")) {
      Trouve = true;
      // Read as an integer: text that is not one never matches.
      char* Fin = nullptr;
      const long long Valeur = std::strtoll(Id->c_str(), &Fin, 10);
      if (Id->empty() || *Fin != '\0' || Valeur != static_cast<long long>(IdentificateurCourant))
        TErreurExtracteurArchiveIdent::Create()->Lever();
    }
  }
  if (auto Numero = Racine.Attribut("NumeroHebergement")) {
    Trouve = true;
    if (*Numero != FNumeroHebergement) TErreurExtracteurArchiveNumeroHebergement::Create()->Lever();
  }
  if (!Trouve) TErreurExtracteurArchiveInconnu::Create()->Lever();
}

// ---- The hosting settings of the application

namespace {
namespace archives_detail {
TParametresHebergement& ParametresHebergement() {
  static TParametresHebergement F;
  return F;
}
}  // namespace archives_detail
}  // namespace

void DefinirParametresHebergement(TParametresHebergement Parametres) {
  archives_detail::ParametresHebergement() = std::move(Parametres);
}

std::string NumeroHebergementApplication() {
  const auto& Source = archives_detail::ParametresHebergement();
  if (!Source) return {};
  const TNoeudXml Parametres = Source();
  if (!Parametres) return {};
  const TNoeudXml Numero = Parametres.PremierElement("NUMEROHEBERGE");
  return Numero ? Numero.Texte() : std::string();
}

// ---- The base identifier

Cardinal IdentificateurBase(TNetBase& Base) {
  const auto* Propriete = SectionParametresDe<TParametresPropriete>(Base, CodePropriete);
  return Propriete ? Propriete->CodeAleatoireBase() : 0;
}

Cardinal IdentificateurBaseCourante() {
  const Integer Index = IndexBaseCourante();
  if (Index < 0 || !BaseDIndexOuverte(Index)) return 0;
  return IdentificateurBase(*NetBaseDIndex(Index));
}

namespace {
namespace archives_detail {
// The same file, by identity when both exist, else by name.
bool MemeFichierBase(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code Erreur;
  const bool Meme = std::filesystem::equivalent(a, b, Erreur);
  return Erreur ? a == b : Meme;
}
}  // namespace archives_detail
}  // namespace

Cardinal IdentificateurBaseFichier(const std::string& NomFichierBase) {
  const Integer Index = IndexBaseCourante();
  // Only the open base's own file takes its identifier: another file named
  // while a base is open is read from its own parameters.
  if (Index >= 0 && BaseDIndexOuverte(Index) &&
      archives_detail::MemeFichierBase(NetBaseDIndex(Index)->NomFichier(), NomFichierBase))
    return IdentificateurBase(*NetBaseDIndex(Index));
  TUtilitaireParametresBase Utilitaire(NomFichierBase);
  if (!Utilitaire.LireParametres() || !Utilitaire.Base()) return 0;
  return IdentificateurBase(*Utilitaire.Base());
}

TUtilitaireParametresBase::TUtilitaireParametresBase(std::string NomFichier) : FNomFichier(std::move(NomFichier)) {
  EmpilerBaseCourante();
  Integer Index = std::max<Integer>(1, IndexBaseLibre());
  while (BaseDIndexExiste(Index)) ++Index;
  FIndexBase = Index;
  DefinirIndexBaseCourante(Index);
  try {
    FBase = dynamic_cast<TGrdCustomNetBase*>(NetBaseDIndex(Index));
  } catch (const Exception&) {
    // No base could be made: LireParametres answers false.
    FBase = nullptr;
  }
}

TUtilitaireParametresBase::~TUtilitaireParametresBase() {
  try {
    if (FBase) FBase->LibererXi();
  } catch (...) {
    // Releasing a base that could not be read must not stop the closing.
  }
  try {
    FermerBaseDIndex(FIndexBase);
  } catch (...) {
    // The index is given back whatever happens.
  }
  DepilerBaseCourante();
}

bool TUtilitaireParametresBase::LireParametres() {
  if (!FBase) return false;
  std::error_code Erreur;
  if (!std::filesystem::is_regular_file(FNomFichier, Erreur)) return false;
  try {
    ChargerBaseFichier(*FBase, FNomFichier, nullptr, {GOF_LectureSeule});
    return SectionParametresDe<TParametresPropriete>(*FBase, CodePropriete) != nullptr;
  } catch (...) {
    // Any failure only means the identifier is unknown: the archive is
    // still made, with identifier 0.
    return false;
  }
}

}  // namespace grd
