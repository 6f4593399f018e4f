#include "values/CompresseurZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "values/Fichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(EErreurArchive)
GRD_DEFINIR_CLASSE(EFluxArchiveIncorrect)
GRD_DEFINIR_CLASSE(ETypeArchiveNonGere)
GRD_DEFINIR_CLASSE(TZipper)
GRD_DEFINIR_CLASSE(TUnZipper)
GRD_DEFINIR_CLASSE(TKVAbUnZipper)
GRD_DEFINIR_CLASSE(TCompresseurZip)
GRD_DEFINIR_CLASSE(TCompresseurAbZipper)

namespace {

zip_t* Za(void* p) { return static_cast<zip_t*>(p); }

[[noreturn]] void ErreurZip(const std::string& Contexte, zip_error_t* Erreur) {
  std::string Message = Contexte + " : " + zip_error_strerror(Erreur);
  throw EErreurArchive(Message);
}

[[noreturn]] void ErreurZipCode(const std::string& Contexte, int Code) {
  zip_error_t Erreur;
  zip_error_init_with_code(&Erreur, Code);
  std::string Message = Contexte + " : " + zip_error_strerror(&Erreur);
  zip_error_fini(&Erreur);
  throw EErreurArchive(Message);
}

[[noreturn]] void ErreurElementRefuse(const std::string& Nom) {
  throw EErreurArchive(Format("Élément d'archive refusé, hors du dossier de destination : \"%s\"", {Nom}));
}

TTypeArchive Reconnaitre(std::string_view Debut) {
  if (Debut.size() >= 4 && Debut.substr(0, 2) == "PK" &&
      (Debut.substr(2, 2) == "\x03\x04" || Debut.substr(2, 2) == "\x05\x06" || Debut.substr(2, 2) == "\x07\x08"))
    return TTypeArchive::Zip;
  if (Debut.size() >= 2 && Debut.substr(0, 2) == "\x1F\x8B") return TTypeArchive::Gzip;
  if (Debut.size() >= 262 && Debut.substr(257, 5) == "ustar") return TTypeArchive::Tar;
  return TTypeArchive::Inconnu;
}

bool EstZip(TTypeArchive Type) {
  return Type == TTypeArchive::Zip || Type == TTypeArchive::ZipMultiVolume || Type == TTypeArchive::ZipAutoExtractible;
}

// An octal field of a tar header (NUL or blank terminated).
bool LireOctal(std::string_view Champ, Int64& Valeur) {
  Valeur = 0;
  std::size_t i = 0;
  while (i < Champ.size() && Champ[i] == ' ') ++i;
  bool Chiffre = false;
  for (; i < Champ.size() && Champ[i] >= '0' && Champ[i] <= '7'; ++i) {
    if (Valeur > (INT64_MAX >> 3)) return false;
    Valeur = Valeur * 8 + (Champ[i] - '0');
    Chiffre = true;
  }
  return Chiffre && (i == Champ.size() || Champ[i] == '\0' || Champ[i] == ' ');
}

std::string ChampTexte(std::string_view Champ) {
  const auto Nul = Champ.find('\0');
  return std::string(Champ.substr(0, Nul));
}

// Appends at the end of what the extraction wrote so far, through the
// program's file layer.
bool EcrireToutExtrait(int Descripteur, const char* Octets, std::size_t Taille) {
  const Int64 Fin = FichierES().Taille(Descripteur);
  return Fin >= 0 && EcrireToutA(Descripteur, std::string_view(Octets, Taille), Fin);
}

struct TDescripteur {
  int Fd = -1;
  explicit TDescripteur(int f) : Fd(f) {}
  ~TDescripteur() {
    if (Fd >= 0) ::close(Fd);
  }
  TDescripteur(const TDescripteur&) = delete;
  TDescripteur& operator=(const TDescripteur&) = delete;
};

}  // namespace

// ---- Dates and names

void DateHeureVersDos(TDateTime DateHeure, Word& Date, Word& Heure) {
  int a = 0, m = 0, j = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecoderDate(DateHeure, a, m, j);
  DecoderHeure(DateHeure, h, mi, s, ms);
  if (a < 1980) {
    a = 1980, m = 1, j = 1, h = 0, mi = 0, s = 0;
  } else if (a > 2107) {
    a = 2107, m = 12, j = 31, h = 23, mi = 59, s = 58;
  }
  Date = static_cast<Word>(((a - 1980) << 9) | (m << 5) | j);
  Heure = static_cast<Word>((h << 11) | (mi << 5) | (s / 2));
}

TDateTime DosVersDateHeure(Word Date, Word Heure) {
  TDateTime Jour = 0, Temps = 0;
  if (!TryEncoderDate(1980 + (Date >> 9), (Date >> 5) & 0x0F, Date & 0x1F, Jour) ||
      !TryEncoderHeure(Heure >> 11, (Heure >> 5) & 0x3F, (Heure & 0x1F) * 2, 0, Temps))
    return 0;
  return Jour + Temps;
}

bool NomElementSur(std::string_view Nom, std::string& NomSur) {
  NomSur.clear();
  if (Nom.empty()) return false;
  std::string Texte(Nom);
  for (char& c : Texte)
    if (c == '\\') c = '/';
  if (Texte[0] == '/') return false;
  if (Texte.size() >= 2 && Texte[1] == ':' && std::isalpha(static_cast<unsigned char>(Texte[0]))) return false;
  std::size_t Debut = 0;
  while (Debut <= Texte.size()) {
    std::size_t Fin = Texte.find('/', Debut);
    if (Fin == std::string::npos) Fin = Texte.size();
    const std::string_view Partie = std::string_view(Texte).substr(Debut, Fin - Debut);
    if (Partie == "..") return false;
    if (!Partie.empty() && Partie != ".") {
      if (!NomSur.empty()) NomSur += '/';
      NomSur += Partie;
    }
    Debut = Fin + 1;
  }
  return true;
}

// ---- TZipper

// The archive is built in memory (an existing file's bytes first), then
// written whole through the file layer: a failed write leaves the file as
// it was.

namespace {
namespace compresseur_zip_detail {

// The bytes a closed archive's source holds.
bool OctetsDeSource(zip_source_t* Source, std::string& Octets) {
  if (zip_source_open(Source) != 0) return false;
  bool Ok = zip_source_seek(Source, 0, SEEK_END) == 0;
  const zip_int64_t Taille = Ok ? zip_source_tell(Source) : -1;
  Ok = Taille >= 0 && zip_source_seek(Source, 0, SEEK_SET) == 0;
  if (Ok) {
    Octets.assign(static_cast<std::size_t>(Taille), '\0');
    Ok = Taille == 0 || zip_source_read(Source, Octets.data(), static_cast<zip_uint64_t>(Taille)) == Taille;
  }
  zip_source_close(Source);
  return Ok;
}

}  // namespace compresseur_zip_detail
}  // namespace

TZipper::~TZipper() {
  // No exception out of a destructor: a failed write loses the archive.
  try {
    Fermer();
  } catch (...) {
  }
}

void TZipper::OuvrirArchive(const std::string& LeNomFichier) {
  Fermer();
  std::string Existant;
  const bool Existe = FichierES().Existe(LeNomFichier);
  if (Existe && !LireFichier(LeNomFichier, Existant))
    throw EErreurArchive(Format("Impossible d'ouvrir l'archive \"%s\"", {LeNomFichier}));
  zip_error_t Erreur;
  zip_error_init(&Erreur);
  // libzip frees its copy of the bytes with the source. It takes no bytes of
  // an empty buffer, and would never free them: a new archive gets none.
  void* Copie = nullptr;
  if (!Existant.empty()) {
    Copie = std::malloc(Existant.size());
    if (!Copie) throw EErreurArchive("Mémoire insuffisante");
    std::memcpy(Copie, Existant.data(), Existant.size());
  }
  zip_source_t* S = zip_source_buffer_create(Copie, Existant.size(), Copie ? 1 : 0, &Erreur);
  if (!S) std::free(Copie);
  zip_t* a = S ? zip_open_from_source(S, ZIP_CREATE, &Erreur) : nullptr;
  if (!a) {
    if (S) zip_source_free(S);
    const std::string Message =
        Format("Impossible d'ouvrir l'archive \"%s\" : %s", {LeNomFichier, std::string(zip_error_strerror(&Erreur))});
    zip_error_fini(&Erreur);
    throw EErreurArchive(Message);
  }
  zip_error_fini(&Erreur);
  // The source outlives the archive's closing, which writes into it.
  zip_source_keep(S);
  Archive = a;
  Source = S;
  FExistait = Existe;
  FNomFichier = LeNomFichier;
}

void TZipper::Fermer() {
  zip_t* a = Za(std::exchange(Archive, nullptr));
  auto* S = static_cast<zip_source_t*>(std::exchange(Source, nullptr));
  if (!a) {
    if (S) zip_source_free(S);
    return;
  }
  const bool Vide = zip_get_num_entries(a, 0) == 0;
  std::string Octets;
  std::string Echec;
  if (zip_close(a) != 0) {
    Echec = zip_strerror(a);
    zip_discard(a);
  } else if (Vide) {
    // An archive left without any item is no file (as libzip leaves it).
    if (FExistait && !SupprimerFichier(FNomFichier)) Echec = RaisonSysteme(errno);
  } else if (!compresseur_zip_detail::OctetsDeSource(S, Octets) || !RemplacerFichier(FNomFichier, Octets)) {
    Echec = RaisonSysteme(errno);
  }
  zip_source_free(S);
  if (!Echec.empty())
    throw EErreurArchive(Format("Impossible d'écrire l'archive \"%s\" : %s", {FNomFichier, Echec}));
}

void TZipper::DefinirDate(Int64 Index, Word DateDos, Word HeureDos) {
  if (zip_file_set_dostime(Za(Archive), static_cast<zip_uint64_t>(Index), HeureDos, DateDos, 0) != 0)
    ErreurZip("Impossible de dater l'élément", zip_get_error(Za(Archive)));
}

void TZipper::AjouterOctets(const std::string& Nom, std::string Octets, Word DateDos, Word HeureDos) {
  if (!Archive) throw EErreurArchive("Aucune archive ouverte");
  // libzip reads the bytes when the archive is written: it gets its own copy,
  // except of an empty entry, whose bytes it would neither take nor free.
  void* Copie = nullptr;
  if (!Octets.empty()) {
    Copie = std::malloc(Octets.size());
    if (!Copie) throw EErreurArchive("Mémoire insuffisante");
    std::memcpy(Copie, Octets.data(), Octets.size());
  }
  zip_source_t* Source = zip_source_buffer(Za(Archive), Copie, Octets.size(), Copie ? 1 : 0);
  if (!Source) {
    std::free(Copie);
    ErreurZip("Impossible d'ajouter \"" + Nom + "\"", zip_get_error(Za(Archive)));
  }
  const zip_int64_t Index = zip_file_add(Za(Archive), Nom.c_str(), Source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (Index < 0) {
    zip_source_free(Source);
    ErreurZip("Impossible d'ajouter \"" + Nom + "\"", zip_get_error(Za(Archive)));
  }
  DefinirDate(Index, DateDos, HeureDos);
}

void TZipper::AjouterFichierDisque(const std::string& Nom, const std::string& Fichier, Word DateDos, Word HeureDos) {
  if (!Archive) throw EErreurArchive("Aucune archive ouverte");
  zip_source_t* Source = zip_source_file(Za(Archive), Fichier.c_str(), 0, 0);
  if (!Source) ErreurZip("Impossible d'ajouter \"" + Fichier + "\"", zip_get_error(Za(Archive)));
  const zip_int64_t Index = zip_file_add(Za(Archive), Nom.c_str(), Source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (Index < 0) {
    zip_source_free(Source);
    ErreurZip("Impossible d'ajouter \"" + Nom + "\"", zip_get_error(Za(Archive)));
  }
  DefinirDate(Index, DateDos, HeureDos);
}

// ---- TUnZipper

TUnZipper::~TUnZipper() { FermerArchive(); }

void TUnZipper::FermerArchive() {
  if (zip_t* a = Za(std::exchange(Zip, nullptr))) zip_discard(a);
  OctetsZip.clear();
  Elements.clear();
  Contenus.clear();
  FNomFichier.clear();
  Ouverte = false;
}

void TUnZipper::OuvrirArchive(const std::string& LeNomFichier) {
  FermerArchive();
  TTypeArchive Type = TypeArchive;
  if (Type == TTypeArchive::Inconnu) {
    const int Entree = FichierES().Ouvrir(LeNomFichier, O_RDONLY, 0);
    if (Entree < 0) throw EErreurArchive(Format("Impossible d'ouvrir l'archive \"%s\"", {LeNomFichier}));
    std::string Debut(512, '\0');
    const Int64 Lu = FichierES().LireA(Entree, Debut.data(), static_cast<Int64>(Debut.size()), 0);
    FichierES().Fermer(Entree);
    Debut.resize(static_cast<std::size_t>(std::max<Int64>(Lu, 0)));
    Type = Reconnaitre(Debut);
  }
  if (EstZip(Type)) {
    int Code = 0;
    zip_t* a = zip_open(LeNomFichier.c_str(), ZIP_RDONLY, &Code);
    if (!a) ErreurZipCode(Format("Impossible d'ouvrir l'archive \"%s\"", {LeNomFichier}), Code);
    Zip = a;
    OuvrirOctets({}, Type, LeNomFichier);
    return;
  }
  TMemoryStream Contenu;
  try {
    Contenu.LoadFromFile(LeNomFichier);
  } catch (const Exception& e) {
    throw EErreurArchive(e.Message);
  }
  OuvrirOctets(std::move(Contenu.Octets()), Type, LeNomFichier);
}

void TUnZipper::OuvrirOctets(std::string Octets, TTypeArchive Type, const std::string& Nom) {
  if (Type == TTypeArchive::Inconnu) Type = Reconnaitre(Octets);
  try {
    if (EstZip(Type)) {
      if (!Zip) {
        OctetsZip = std::move(Octets);
        zip_error_t Erreur;
        zip_error_init(&Erreur);
        zip_source_t* Source = zip_source_buffer_create(OctetsZip.data(), OctetsZip.size(), 0, &Erreur);
        zip_t* a = Source ? zip_open_from_source(Source, ZIP_RDONLY, &Erreur) : nullptr;
        if (!a) {
          if (Source) zip_source_free(Source);
          const std::string Message = std::string("Archive incorrecte : ") + zip_error_strerror(&Erreur);
          zip_error_fini(&Erreur);
          throw EErreurArchive(Message);
        }
        zip_error_fini(&Erreur);
        Zip = a;
      }
      const zip_int64_t n = zip_get_num_entries(Za(Zip), 0);
      for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t s;
        if (zip_stat_index(Za(Zip), static_cast<zip_uint64_t>(i), 0, &s) != 0 || !(s.valid & ZIP_STAT_NAME))
          ErreurZip("Archive incorrecte", zip_get_error(Za(Zip)));
        TElementArchive e;
        e.Nom = s.name;
        e.Taille = (s.valid & ZIP_STAT_SIZE) ? static_cast<Int64>(s.size) : 0;
        e.DateHeure = (s.valid & ZIP_STAT_MTIME) ? DateHeureLocale(s.mtime, 0) : 0;
        e.EstDossier = !e.Nom.empty() && e.Nom.back() == '/';
        zip_uint8_t Systeme = 0;
        zip_uint32_t Attributs = 0;
        if (zip_file_get_external_attributes(Za(Zip), static_cast<zip_uint64_t>(i), 0, &Systeme, &Attributs) == 0 &&
            Systeme == ZIP_OPSYS_UNIX)
          e.EstLien = S_ISLNK(static_cast<mode_t>(Attributs >> 16));
        Elements.push_back(std::move(e));
      }
    } else if (Type == TTypeArchive::Tar) {
      ChargerTar(Octets);
    } else if (Type == TTypeArchive::Gzip || Type == TTypeArchive::GzipTar) {
      if (Octets.size() > UINT32_MAX) throw EErreurArchive("Archive gzip incorrecte");
      z_stream z{};
      if (inflateInit2(&z, 15 + 16) != Z_OK) throw EErreurArchive("Archive gzip incorrecte");
      char NomOriginal[256] = {};
      gz_header Entete{};
      Entete.name = reinterpret_cast<Bytef*>(NomOriginal);
      Entete.name_max = sizeof NomOriginal - 1;
      inflateGetHeader(&z, &Entete);
      std::string Sortie;
      char Tampon[65536];
      z.next_in = reinterpret_cast<Bytef*>(Octets.data());
      z.avail_in = static_cast<uInt>(Octets.size());
      int r = Z_OK;
      do {
        z.next_out = reinterpret_cast<Bytef*>(Tampon);
        z.avail_out = sizeof Tampon;
        r = inflate(&z, Z_NO_FLUSH);
        Sortie.append(Tampon, sizeof Tampon - z.avail_out);
        if (static_cast<Int64>(Sortie.size()) > TailleMaximaleDecompressee) r = Z_MEM_ERROR;
      } while (r == Z_OK);
      const uLong Date = Entete.time;
      inflateEnd(&z);
      if (r != Z_STREAM_END) throw EErreurArchive("Archive gzip incorrecte");
      if (Type == TTypeArchive::GzipTar ||
          (TypeArchive == TTypeArchive::Inconnu && Reconnaitre(Sortie) == TTypeArchive::Tar)) {
        ChargerTar(Sortie);
      } else {
        TElementArchive e;
        e.Nom = NomOriginal[0] ? std::string(NomOriginal) : std::string("ArchiveDepuisStream");
        e.Taille = static_cast<Int64>(Sortie.size());
        e.DateHeure = Date ? DateHeureLocale(static_cast<Int64>(Date), 0) : 0;
        Elements.push_back(std::move(e));
        Contenus.push_back(std::move(Sortie));
      }
    } else {
      throw ETypeArchiveNonGere("Type d'archive non géré");
    }
  } catch (...) {
    FermerArchive();
    throw;
  }
  FNomFichier = Nom;
  Ouverte = true;
}

void TUnZipper::ChargerTar(std::string_view Octets) {
  std::string NomLong;
  std::size_t Position = 0;
  while (Position + 512 <= Octets.size()) {
    const std::string_view Entete = Octets.substr(Position, 512);
    if (Entete.find_first_not_of('\0') == std::string_view::npos) break;  // end of archive
    Int64 Taille = 0, Somme = 0;
    if (!LireOctal(Entete.substr(124, 12), Taille) || !LireOctal(Entete.substr(148, 8), Somme))
      throw EErreurArchive("Archive tar incorrecte");
    Int64 Calcul = 0;
    for (std::size_t i = 0; i < 512; ++i) Calcul += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(Entete[i]);
    if (Calcul != Somme) throw EErreurArchive("Archive tar incorrecte");
    Position += 512;
    if (static_cast<UInt64>(Taille) > Octets.size() - Position) throw EErreurArchive("Archive tar incorrecte");
    const std::string_view Donnees = Octets.substr(Position, static_cast<std::size_t>(Taille));
    Position += (static_cast<std::size_t>(Taille) + 511) / 512 * 512;
    const char Type = Entete[156];
    if (Type == 'L') {  // the long name of the next item
      NomLong = ChampTexte(Donnees);
      continue;
    }
    std::string Nom = ChampTexte(Entete.substr(0, 100));
    if (Entete.substr(257, 5) == "ustar") {
      const std::string Prefixe = ChampTexte(Entete.substr(345, 155));
      if (!Prefixe.empty()) Nom = Prefixe + "/" + Nom;
    }
    if (!NomLong.empty()) Nom = std::move(NomLong);
    NomLong.clear();
    if (Type != '0' && Type != '\0' && Type != '5' && Type != '1' && Type != '2') continue;  // headers, devices
    TElementArchive e;
    e.Nom = Nom;
    e.EstDossier = Type == '5';
    e.EstLien = Type == '1' || Type == '2';
    e.Taille = e.EstDossier || e.EstLien ? 0 : Taille;
    Int64 Date = 0;
    if (LireOctal(Entete.substr(136, 12), Date)) e.DateHeure = DateHeureLocale(Date, 0);
    Elements.push_back(std::move(e));
    Contenus.emplace_back(Type == '0' || Type == '\0' ? Donnees : std::string_view());
  }
}

std::string TUnZipper::LireElement(Integer Index) {
  const TElementArchive& e = Element(Index);
  if (!Zip) return Contenus.at(static_cast<std::size_t>(Index));
  zip_file_t* f = zip_fopen_index(Za(Zip), static_cast<zip_uint64_t>(Index), 0);
  if (!f) ErreurZip("Impossible de lire \"" + e.Nom + "\"", zip_get_error(Za(Zip)));
  std::string Octets;
  char Tampon[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(f, Tampon, sizeof Tampon);
    if (n < 0) {
      const std::string Message = std::string("Impossible de lire \"") + e.Nom + "\" : " + zip_file_strerror(f);
      zip_fclose(f);
      throw EErreurArchive(Message);
    }
    if (n == 0) break;
    Octets.append(Tampon, static_cast<std::size_t>(n));
    if (static_cast<Int64>(Octets.size()) > TailleMaximaleDecompressee) {
      zip_fclose(f);
      throw EErreurArchive("Élément d'archive trop grand : \"" + e.Nom + "\"");
    }
  }
  zip_fclose(f);
  return Octets;
}

Integer TUnZipper::ExtraireTout() {
  if (!Ouverte) throw EErreurArchive("Aucune archive ouverte");
  // Every name is checked before anything is written.
  std::vector<std::string> Noms(Elements.size());
  for (std::size_t i = 0; i < Elements.size(); ++i)
    if (!Elements[i].EstLien && !NomElementSur(Elements[i].Nom, Noms[i])) ErreurElementRefuse(Elements[i].Nom);
  const std::string Base = RepertoireBase.empty() ? std::string(".") : RepertoireBase;
  TDirectory::Creer(Base);
  TDescripteur Racine(FichierES().Ouvrir(Base, O_RDONLY | O_DIRECTORY, 0));
  if (Racine.Fd < 0) throw EErreurArchive(Format("Impossible d'ouvrir le dossier \"%s\"", {Base}));
  Integer Nombre = 0;
  for (std::size_t i = 0; i < Elements.size(); ++i) {
    if (Elements[i].EstLien || Noms[i].empty()) continue;
    EcrireElement(Racine.Fd, Noms[i], static_cast<Integer>(i));
    if (!Elements[i].EstDossier) ++Nombre;
  }
  return Nombre;
}

void TUnZipper::EcrireElement(int DossierRacine, const std::string& NomSur, Integer Index) {
  const TElementArchive& e = Element(Index);
  // Each folder is entered without following links, so a link already in
  // the destination cannot carry an item out of it.
  std::vector<std::string> Parties;
  std::size_t Debut = 0;
  while (Debut <= NomSur.size()) {
    std::size_t Fin = NomSur.find('/', Debut);
    if (Fin == std::string::npos) Fin = NomSur.size();
    Parties.push_back(NomSur.substr(Debut, Fin - Debut));
    Debut = Fin + 1;
  }
  const std::size_t NombreDossiers = e.EstDossier ? Parties.size() : Parties.size() - 1;
  TDescripteur Courant(::dup(DossierRacine));
  for (std::size_t i = 0; i < NombreDossiers; ++i) {
    if (FichierES().CreerDossierDans(Courant.Fd, Parties[i], 0755) != 0 && errno != EEXIST)
      throw EErreurArchive(Format("Impossible de créer le dossier \"%s\"", {NomSur}));
    const int Suivant = FichierES().OuvrirDans(Courant.Fd, Parties[i], O_RDONLY | O_DIRECTORY | O_NOFOLLOW, 0);
    if (Suivant < 0) ErreurElementRefuse(e.Nom);
    ::close(std::exchange(Courant.Fd, Suivant));
  }
  if (e.EstDossier) return;
  TDescripteur Fichier(FichierES().OuvrirDans(Courant.Fd, Parties.back(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644));
  if (Fichier.Fd < 0) {
    if (errno == ELOOP) ErreurElementRefuse(e.Nom);
    throw EErreurArchive(Format("Impossible de créer le fichier \"%s\"", {NomSur}));
  }
  bool Ecrit = true;
  if (!Zip) {
    const std::string& Octets = Contenus.at(static_cast<std::size_t>(Index));
    Ecrit = EcrireToutExtrait(Fichier.Fd, Octets.data(), Octets.size());
  } else {
    zip_file_t* f = zip_fopen_index(Za(Zip), static_cast<zip_uint64_t>(Index), 0);
    if (!f) ErreurZip("Impossible de lire \"" + e.Nom + "\"", zip_get_error(Za(Zip)));
    char Tampon[65536];
    for (;;) {
      const zip_int64_t n = zip_fread(f, Tampon, sizeof Tampon);
      if (n < 0) {
        const std::string Message = std::string("Impossible de lire \"") + e.Nom + "\" : " + zip_file_strerror(f);
        zip_fclose(f);
        throw EErreurArchive(Message);
      }
      if (n == 0) break;
      if (!EcrireToutExtrait(Fichier.Fd, Tampon, static_cast<std::size_t>(n))) {
        Ecrit = false;
        break;
      }
    }
    zip_fclose(f);
  }
  if (!Ecrit) throw EErreurArchive(Format("Impossible d'écrire le fichier \"%s\"", {NomSur}));
}

// ---- TKVAbUnZipper

void TKVAbUnZipper::OuvrirDepuisFlux(TStream& Flux) {
  FermerArchive();
  if (Flux.GetSize() <= 0) throw EFluxArchiveIncorrect("Flux d'archive incorrect");
  Flux.SetPosition(0);
  OuvrirOctets(Flux.LireTout(), TypeArchive, "ArchiveDepuisStream");
}

// ---- TCompresseurZip

void TCompresseurZip::AfterConstruction() {
  TObject::AfterConstruction();
  if (!NomInitial.empty()) OuvrirArchive(NomInitial);
}

void TCompresseurZip::OuvrirArchive(const std::string&) {}

bool TCompresseurZip::AjouterFichier(const std::string&, bool) { return false; }

bool TCompresseurZip::AjouterFlux(const std::string&, TStream&, bool) { return false; }

std::string TCompresseurZip::NomArchive(const std::string& NomFichier) {
  const auto Point = NomFichier.rfind('.');
  const auto Barre = NomFichier.rfind('/');
  const bool AvecExtension = Point != std::string::npos && (Barre == std::string::npos || Point > Barre);
  if (AvecExtension && MajusculesAscii(NomFichier.substr(Point)) == ".ZIP") return NomFichier;
  return NomFichier + ".zip";
}

// ---- TCompresseurAbZipper

void TCompresseurAbZipper::OuvrirArchive(const std::string& NomFichier) {
  if (!Zipper) throw EErreurArchive("Aucun composant d'archive");
  Zipper->OuvrirArchive(NomArchive(NomFichier));
}

std::string TCompresseurAbZipper::NomElement(const std::string& NomFichier, bool CheminRelatif) const {
  std::string Nom = CheminRelatif ? NomFichier.substr(std::min(Racine.size(), NomFichier.size())) : NomFichier;
  // Items are stored under relative names: a leading "/" would make the
  // archive write outside the folder it is extracted into.
  const auto Debut = Nom.find_first_not_of('/');
  return Debut == std::string::npos ? std::string() : Nom.substr(Debut);
}

bool TCompresseurAbZipper::AjouterFichier(const std::string& NomFichier, bool CheminRelatif) {
  if (!TFile::Existe(NomFichier)) return false;
  TFileStream Flux(NomFichier, TModeFichier::LectureSeule);
  return AjouterFlux(NomFichier, Flux, CheminRelatif);
}

bool TCompresseurAbZipper::AjouterFlux(const std::string& NomFichier, TStream& Flux, bool CheminRelatif) {
  if (!Zipper) throw EErreurArchive("Aucun composant d'archive");
  Word Date = 0, Heure = 0;
  if (auto* Fichier = dynamic_cast<TFileStream*>(&Flux)) {
    struct stat s;
    if (!TFile::Existe(NomFichier) || ::stat(Fichier->NomFichier().c_str(), &s) != 0) return false;
    DateHeureVersDos(DateHeureLocale(s.st_mtim.tv_sec, s.st_mtim.tv_nsec), Date, Heure);
    // Read from the disk when the archive is written, not kept in memory.
    Zipper->AjouterFichierDisque(NomElement(NomFichier, CheminRelatif), Fichier->NomFichier(), Date, Heure);
    return true;
  }
  DateHeureVersDos(Maintenant(), Date, Heure);
  Zipper->AjouterOctets(NomElement(NomFichier, CheminRelatif), Flux.Contenu(), Date, Heure);
  return true;
}

Integer TCompresseurAbZipper::AjouterDossier(const std::string& Dossier, const std::string& Masque,
                                             bool CheminRelatif) {
  std::string Complet = Dossier;
  if (Racine.empty() || Dossier.find(Racine) == std::string::npos) Complet = TPath::Combiner(Racine, Dossier, true);
  Integer Nombre = 0;
  for (const std::string& Nom : TDirectory::Lister(Complet, Masque)) {
    const std::string Chemin = TPath::Combiner(Complet, Nom);
    struct stat s;
    if (::lstat(Chemin.c_str(), &s) != 0) continue;
    if (S_ISDIR(s.st_mode)) {
      Nombre += AjouterDossier(Chemin, Masque, CheminRelatif);
    } else if (TDirectory::Existe(Chemin)) {
      continue;  // a link to a folder: never followed (loops)
    } else if (AjouterFichier(Chemin, CheminRelatif)) {
      ++Nombre;
    }
  }
  return Nombre;
}

}  // namespace grd
