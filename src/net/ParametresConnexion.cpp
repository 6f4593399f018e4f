#include "net/ParametresConnexion.h"
#include "platform/Processus.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "framework/TraceSimple.h"
#include "net/CommunicationIp.h"
#include "net/KvClientServeur.h"
#include "net/Trames.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/RegistryHive.h"
#include "platform/SystemeFichiers.h"
#include "values/ComparaisonCles.h"
#include "values/Partitions.h"
#include "values/PortsMoteur.h"
#include "values/Raccourcis.h"
#include "values/Registre.h"

namespace grd {

namespace {

// A text read from a file, checked (a length beyond the capacity raises)
// and stored anew so that its tail is zero.
template <int N>
TypeChaineCourte<N> TexteVerifie(const TypeChaineCourte<N>& Lu) {
  return TypeChaineCourte<N>(Lu.GetValeur());
}

// A one-byte-length Windows-1252 string of capacity N at Source.
template <int N>
TypeChaineCourte<N> TexteAncien(const Byte* Source, Integer CapaciteAncienne) {
  if (Source[0] > CapaciteAncienne)
    throw std::runtime_error("Chaîne courte ANSI trop longue dans le fichier de paramètres");
  return TypeChaineCourte<N>::DepuisShortString(
      std::string_view(reinterpret_cast<const char*>(Source + 1), Source[0]));
}

void TracerConnexion(const std::string& Texte) {
  if (TTraceSimple* T = TraceReseau()) T->Tracer(Texte, 1);
}

// ---- The process-wide state

std::unique_ptr<TXiServeursIP>& Liste() {
  static auto* L = new std::unique_ptr<TXiServeursIP>;
  return *L;
}

TReglagesParametresConnexion& ReglagesConnexion() {
  static auto* R = new TReglagesParametresConnexion;
  return *R;
}

// ---- Files that may be trusted

enum class TOuverture { Absent, Refuse, Lu };

// Reads at most TailleMaximale + 1 bytes of the file when it may be
// trusted. A FIFO or a device never blocks the open: it is refused.
TOuverture LireFichierDeConfiance(const std::string& Chemin, Integer TailleMaximale, std::string& Octets) {
  IFichierES& ES = FichierES();
  const int Descripteur = ES.Ouvrir(Chemin, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
  if (Descripteur < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return TOuverture::Absent;
    TracerConnexion("Fichier de paramètres illisible : " + Chemin);
    return TOuverture::Refuse;
  }
  struct stat Etat {};
  if (::fstat(Descripteur, &Etat) != 0 || !FichierParametresAccepte(Etat, ::geteuid())) {
    ES.Fermer(Descripteur);
    TracerConnexion("Fichier de paramètres refusé (propriétaire ou droits) : " + Chemin);
    return TOuverture::Refuse;
  }
  Octets.clear();
  char Tampon[65536];
  bool Erreur = false;
  while (Octets.size() <= static_cast<std::size_t>(TailleMaximale)) {
    const Int64 n = ES.LireA(Descripteur, Tampon, sizeof Tampon, static_cast<Int64>(Octets.size()));
    if (n < 0) Erreur = true;
    if (n <= 0) break;
    Octets.append(Tampon, static_cast<std::size_t>(n));
  }
  ES.Fermer(Descripteur);
  if (Erreur) {
    TracerConnexion("Fichier de paramètres illisible : " + Chemin);
    return TOuverture::Refuse;
  }
  return TOuverture::Lu;
}

// Creates the missing folders of Dossier with mode 0700.
void CreerDossierPrive(const std::string& Dossier) {
  std::string Partiel;
  std::size_t Debut = 0;
  while (Debut <= Dossier.size()) {
    std::size_t Fin = Dossier.find('/', Debut);
    if (Fin == std::string::npos) Fin = Dossier.size();
    Partiel = Dossier.substr(0, Fin);
    if (!Partiel.empty()) FichierES().CreerDossier(Partiel, 0700);
    Debut = Fin + 1;
  }
}

// Replaced whole through the file layer: the old file stays until the new
// one is complete and on the disk.
bool EcrireAtomique(const std::string& Chemin, const std::vector<Byte>& Octets) {
  return RemplacerFichier(Chemin, std::string_view(reinterpret_cast<const char*>(Octets.data()), Octets.size()), 0644);
}

std::string DansDossier(const std::string& Dossier, const char* Nom) {
  if (Dossier.empty()) return Nom;
  return Dossier.back() == '/' ? Dossier + Nom : Dossier + "/" + Nom;
}

// ---- Reading "Client.cfg"

constexpr Integer TailleEnteteCourant = 1097;
constexpr Integer TailleEnteteAncien = 585;
constexpr Integer PositionDrapeauParPoste = 66;
constexpr Integer PositionOctetModule = 2 + 8;

struct TContenuParametres {
  Byte OctetModule = 0;
  bool ParPoste = false;
  std::string PortUdp;
  Byte Mode = 0;
  std::string PortEcoute;
  std::vector<TypeServeursIP> Serveurs;
};

enum class TLecture { Lu, SignatureInconnue, Endommage };

TLecture AnalyserParametres(const std::string& Fichier, TContenuParametres& Contenu) {
  const auto* o = reinterpret_cast<const Byte*>(Fichier.data());
  const std::size_t Taille = Fichier.size();
  if (Taille < 2 || Taille > static_cast<std::size_t>(TailleMaximaleParametresConnexion)) return TLecture::Endommage;
  if (static_cast<SmallInt>(LireWordLE(o)) != -2) return TLecture::SignatureInconnue;
  if (Taille < static_cast<std::size_t>(PositionDrapeauParPoste + 1)) return TLecture::Endommage;
  const Word Version[4] = {LireWordLE(o + 2), LireWordLE(o + 4), LireWordLE(o + 6), LireWordLE(o + 8)};
  // Lower than 11.0.0.0, the four numbers compared in order.
  static constexpr Word Version11[4] = {11, 0, 0, 0};
  const bool Ancien = std::lexicographical_compare(Version, Version + 4, Version11, Version11 + 4);
  const std::size_t Entete = Ancien ? TailleEnteteAncien : TailleEnteteCourant;
  const std::size_t TailleArticle = Ancien ? TypeServeursIP::TailleOctetsAncienne : TypeServeursIP::TailleOctets;
  if (Taille < Entete) return TLecture::Endommage;
  const Cardinal Nombre = LireCardinalLE(o + Entete - 4);
  // The count must account for every byte before anything is made of it.
  if (static_cast<UInt64>(Taille - Entete) != static_cast<UInt64>(Nombre) * TailleArticle) return TLecture::Endommage;

  Contenu.OctetModule = o[PositionOctetModule];
  Contenu.ParPoste = o[PositionDrapeauParPoste] != 0;
  try {
    if (Ancien) {
      Contenu.PortUdp = TexteAncien<255>(o + 67, 255).GetValeur();
      Contenu.Mode = o[323];
      Contenu.PortEcoute = TexteAncien<255>(o + 325, 255).GetValeur();
    } else {
      Contenu.PortUdp = TypeChaineCourte255::LireOctets(o + 67).GetValeur();
      Contenu.Mode = o[579];
      Contenu.PortEcoute = TypeChaineCourte255::LireOctets(o + 581).GetValeur();
    }
    Contenu.Serveurs.reserve(Nombre);
    for (Cardinal i = 0; i < Nombre; ++i) {
      const Byte* Article = o + Entete + static_cast<std::size_t>(i) * TailleArticle;
      Contenu.Serveurs.push_back(Ancien ? TypeServeursIP::LireOctetsAncien(Article)
                                        : TypeServeursIP::LireOctets(Article));
    }
  } catch (const std::exception&) {
    return TLecture::Endommage;
  }
  return TLecture::Lu;
}

// ---- Registry settings of older clients

bool LireValeurClientPresente(const std::string& Nom, std::string& Valeur) {
  TRegistre* R = RegistreGlobal();
  if (!R) return false;
  Valeur = LireValeurClient(Nom);
  return !R->Erreur;
}

TypeServeursIP Serveur(Byte Genre, Cardinal Numero, const std::string& Adresse, const std::string& Port,
                       const std::string& Description) {
  TypeServeursIP s;
  s.Genre = Genre;
  s.Numero = Numero;
  s.Adresse = Adresse;
  s.Port = Port;
  s.Description = Description;
  return s;
}

void ImporterRegistre(TKvClientServeur* Client) {
  if (Client) Client->ReinitialiserPorts();
  std::string Valeur;
  if (Client && LireValeurClientPresente("Port UDP Envoi", Valeur)) Client->SetPortUdpServeur(Valeur);
  TXiServeursIP& L = ServeursIP();
  Integer i = 1;
  for (;; ++i) {
    const std::string Prefixe = "Serveur " + std::to_string(i);
    std::string Adresse;
    if (!LireValeurClientPresente(Prefixe + " AdresseIP", Adresse) || Adresse.empty() || Adresse == " ") break;
    L.Ajouter(Serveur(GenreServeurListe, 0, Adresse, LireValeurClient(Prefixe + " PortTCP"),
                      LireValeurClient(Prefixe + " Desc")));
  }
  if (i == 1 && LireValeurClientPresente("Parametres Ip Local Fixe", Valeur) &&
      Valeur.find_first_not_of(' ') != std::string::npos)
    L.Ajouter(Serveur(GenreServeurListe, 0, Valeur, "49300", "Serveur local"));
  for (Cardinal Numero : {1u, 2u}) {
    const std::string Prefixe = "Serveur Etab" + std::to_string(Numero);
    const std::string Adresse = LireValeurClient(Prefixe + " AdresseIP");
    L.Ajouter(Serveur(GenreServeurEtablissement, Numero, Adresse, LireValeurClient(Prefixe + " PortTCP"), Adresse));
  }
}

// ---- "ParamConnex.ini"

bool EstAlphaNum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An IPv4 address or a host name that fits the record, and can never be
// taken for a switch of the program.
bool AdresseAcceptable(std::string_view Adresse) {
  if (Adresse.empty() || Adresse.size() > TypeChaineCourte60::Capacite) return false;
  if (!EstAlphaNum(static_cast<unsigned char>(Adresse[0]))) return false;
  return std::all_of(Adresse.begin(), Adresse.end(), [](unsigned char c) {
    return EstAlphaNum(c) || c == '.' || c == '-' || c == '_';
  });
}

// A port number 1..65535, or a service name (letters, digits and "-",
// beginning with a letter).
bool PortAcceptable(std::string_view Port) {
  if (Port.empty() || Port.size() > TypeChaineCourte32::Capacite) return false;
  if (std::all_of(Port.begin(), Port.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) {
    if (Port.size() > 5) return false;
    const long Numero = std::stol(std::string(Port));
    return Numero >= 1 && Numero <= 65535;
  }
  const unsigned char Premier = static_cast<unsigned char>(Port[0]);
  if (!((Premier >= 'A' && Premier <= 'Z') || (Premier >= 'a' && Premier <= 'z'))) return false;
  return std::all_of(Port.begin(), Port.end(), [](unsigned char c) { return EstAlphaNum(c) || c == '-'; });
}

// The server's name as one file-name part: no folder separator, no control
// character, never "." nor "..", and short enough for a file name.
std::string NomFichierSur(std::string_view Nom) {
  std::string r;
  for (unsigned char c : Nom) r += (c < 0x20 || c == 0x7F || c == '/' || c == '\\') ? '_' : static_cast<char>(c);
  constexpr std::size_t Maximum = 200;
  if (r.size() > Maximum) {
    std::size_t n = Maximum;
    while (n > 0 && (static_cast<unsigned char>(r[n]) & 0xC0) == 0x80) --n;  // not inside a UTF-8 character
    r.resize(n);
  }
  if (r == "." || r == "..") r = "_";
  return r;
}

std::string CheminProgrammeCourant() {
  if (!ReglagesConnexion().CheminProgramme.empty()) return ReglagesConnexion().CheminProgramme;
  return CheminExecutable();
}

void CreerRaccourciServeur(const std::string& Nom, const std::string& Adresse, const std::string& Port) {
  const std::string NomRaccourci = Format("Connexion au serveur %s", {NomFichierSur(Nom)});
  const std::string Arguments = "\"" + Adresse + "\" \"" + Port + "\"";
  const std::string Description = "Connexion à Gradalis Serveur sur le poste \"" + Adresse + "\"";
  const Integer Resultat =
      CreerRaccourci(NomRaccourci, CheminProgrammeCourant(), Arguments, "", Description, "", EmplacementBureau);
  if (Resultat != 0) TracerConnexion(Format("Raccourci \"%s\" non créé (%d)", {NomRaccourci, Resultat}));
}

}  // namespace

// ---- TypeServeursIP

void TypeServeursIP::EcrireOctets(Byte* d) const {
  std::fill(d, d + TailleOctets, Byte(0));
  d[0] = Genre;
  EcrireCardinalLE(d + 4, Numero);
  Adresse.EcrireOctets(d + 8);
  Port.EcrireOctets(d + 130);
  Description.EcrireOctets(d + 196);
}

TypeServeursIP TypeServeursIP::LireOctets(const Byte* s) {
  TypeServeursIP r;
  r.Genre = s[0];
  r.Numero = LireCardinalLE(s + 4);
  r.Adresse = TexteVerifie(TypeChaineCourte60::LireOctets(s + 8));
  r.Port = TexteVerifie(TypeChaineCourte32::LireOctets(s + 130));
  r.Description = TexteVerifie(TypeChaineCourte50::LireOctets(s + 196));
  return r;
}

TypeServeursIP TypeServeursIP::LireOctetsAncien(const Byte* s) {
  TypeServeursIP r;
  r.Genre = s[0];
  r.Numero = LireCardinalLE(s + 4);
  r.Adresse = TexteAncien<60>(s + 8, 60);
  r.Port = TexteAncien<32>(s + 69, 32);
  r.Description = TexteAncien<50>(s + 102, 50);
  return r;
}

// ---- TXiServeursIP

ShortInt TXiServeursIP::ComparerCle2(const TypeServeursIP& A, const TypeServeursIP& B) {
  if (ShortInt c = ComparerByte(&A.Genre, &B.Genre, 1)) return c;
  if (ShortInt c = ComparerCardinal(&A.Numero, &B.Numero, 4)) return c;
  if (ShortInt c = ComparerChaineCourte(&A.Adresse, &B.Adresse, TypeChaineCourte60::TailleOctets)) return c;
  return ComparerChaineCourte(&A.Port, &B.Port, TypeChaineCourte32::TailleOctets);
}

ShortInt TXiServeursIP::ComparerCle1(const TypeServeursIP& A, const TypeServeursIP& B) {
  return ComparerChaineCourte(&A.Adresse, &B.Adresse, TypeChaineCourte60::TailleOctets);
}

bool TXiServeursIP::Ajouter(const TypeServeursIP& Serveur) {
  const auto Place = std::lower_bound(FArticles.begin(), FArticles.end(), Serveur,
                                      [](const TypeServeursIP& a, const TypeServeursIP& b) { return ComparerCle2(a, b) < 0; });
  if (Place != FArticles.end() && ComparerCle2(*Place, Serveur) == 0) return false;
  FArticles.insert(Place, Serveur);
  return true;
}

bool TXiServeursIP::Supprimer(Integer Position) {
  if (Position < 0 || Position >= NombreArticles()) return false;
  FArticles.erase(FArticles.begin() + Position);
  return true;
}

bool TXiServeursIP::LireArticle(Integer Position, TypeServeursIP& Serveur) const {
  if (Position < 0 || Position >= NombreArticles()) return false;
  Serveur = FArticles[static_cast<std::size_t>(Position)];
  return true;
}

Integer TXiServeursIP::Chercher(const TypeServeursIP& Cle) const {
  const auto Place = std::lower_bound(FArticles.begin(), FArticles.end(), Cle,
                                      [](const TypeServeursIP& a, const TypeServeursIP& b) { return ComparerCle2(a, b) < 0; });
  if (Place == FArticles.end() || ComparerCle2(*Place, Cle) != 0) return -1;
  return static_cast<Integer>(Place - FArticles.begin());
}

std::vector<Integer> TXiServeursIP::PositionsParAdresse() const {
  std::vector<Integer> Positions(FArticles.size());
  for (std::size_t i = 0; i < Positions.size(); ++i) Positions[i] = static_cast<Integer>(i);
  std::stable_sort(Positions.begin(), Positions.end(), [this](Integer a, Integer b) {
    return ComparerCle1(FArticles[static_cast<std::size_t>(a)], FArticles[static_cast<std::size_t>(b)]) < 0;
  });
  return Positions;
}

TXiServeursIP& ServeursIP() {
  if (!Liste()) Liste() = std::make_unique<TXiServeursIP>();
  return *Liste();
}

void InitialiserServeurs() { Liste() = std::make_unique<TXiServeursIP>(); }

void EnregistrerServeurEtablissement(Cardinal Numero, const TypeServeursIP& Serveur) {
  TXiServeursIP& L = ServeursIP();
  for (Integer i = 0; i < L.NombreArticles(); ++i) {
    const TypeServeursIP& s = L.Articles()[static_cast<std::size_t>(i)];
    if (s.Genre == GenreServeurEtablissement && s.Numero == Numero) {
      L.Supprimer(i);
      break;
    }
  }
  TypeServeursIP Nouveau = Serveur;
  Nouveau.Genre = GenreServeurEtablissement;
  Nouveau.Numero = Numero;
  L.Ajouter(Nouveau);
}

bool ServeurEtablissementExiste(Cardinal Numero) {
  for (const TypeServeursIP& s : ServeursIP().Articles())
    if (s.Genre == GenreServeurEtablissement && s.Numero == Numero) return true;
  return false;
}

// ---- Settings and places

TReglagesParametresConnexion& ReglagesParametresConnexion() { return ReglagesConnexion(); }

void ReinitialiserReglagesParametresConnexion() { ReglagesConnexion() = TReglagesParametresConnexion{}; }

std::string DossierProgrammeParametres() {
  const std::string& d = ReglagesConnexion().DossierProgramme;
  return d.empty() ? RepertoireExecutable() : d;
}

std::string DossierMachineParametres() {
  const char* Variable = ::getenv("KORVEL_PARAMETRES_MACHINE");
  return Variable && *Variable ? std::string(Variable) : ReglagesConnexion().DossierMachine;
}

std::string DossierUtilisateurParametres() {
  const std::string& d = ReglagesConnexion().DossierUtilisateur;
  if (!d.empty()) return d;
  // Beside the per-user settings: $XDG_CONFIG_HOME/Korvel.
  return std::filesystem::path(TRegistryHive::CheminUtilisateur()).parent_path().string() + "/Gradalis";
}

bool ProgrammeSurLecteurLocal() {
  if (ReglagesConnexion().ProgrammeSurLecteurLocal) return ReglagesConnexion().ProgrammeSurLecteurLocal();
  std::ifstream f("/proc/self/mountinfo");
  const std::string Texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  TPointMontage Montage;
  std::string Dossier = DossierProgrammeParametres();
  while (Dossier.size() > 1 && Dossier.back() == '/') Dossier.pop_back();
  if (!TKVPartition::TrouverMontage(Texte, Dossier, Montage)) return true;
  // Only a network file system makes the program "not local": an optical
  // disc or a removable disk is still a drive of this machine.
  const bool Reseau = TKVPartition::TypeNonFixe(Montage.Type) && Montage.Type != "iso9660" && Montage.Type != "udf";
  return !Reseau;
}

bool FichierParametresAccepte(const struct stat& Etat, uid_t Utilisateur) {
  return S_ISREG(Etat.st_mode) && (Etat.st_uid == 0 || Etat.st_uid == Utilisateur) && !(Etat.st_mode & S_IWOTH);
}

namespace {

// The per-user file, else the per-machine one: the first that is there and
// may be used. Octets receives its content.
TOuverture LireFichierParPoste(std::string& Chemin, std::string& Octets, Integer TailleMaximale) {
  Chemin = DansDossier(DossierUtilisateurParametres(), NomFichierParametresConnexion);
  if (LireFichierDeConfiance(Chemin, TailleMaximale, Octets) == TOuverture::Lu) return TOuverture::Lu;
  Chemin = DansDossier(DossierMachineParametres(), NomFichierParametresConnexion);
  return LireFichierDeConfiance(Chemin, TailleMaximale, Octets);
}

bool LireDossierProgramme() { return !ReglagesConnexion().ParametresParPoste || ProgrammeSurLecteurLocal(); }

}  // namespace

std::string CheminEcritureParametres() {
  if (ProgrammeSurLecteurLocal() || ReglagesConnexion().FichierAbsentAuDemarrage)
    return DansDossier(DossierProgrammeParametres(), NomFichierParametresConnexion);
  return DansDossier(DossierUtilisateurParametres(), NomFichierParametresConnexion);
}

// ---- Operations

void ChargerParametresConnexion(TKvClientServeur* Client) {
  TReglagesParametresConnexion& R = ReglagesConnexion();
  const bool DossierProgramme = LireDossierProgramme();
  std::string Chemin, Octets;
  TOuverture Ouverture;
  if (DossierProgramme) {
    Chemin = DansDossier(DossierProgrammeParametres(), NomFichierParametresConnexion);
    Ouverture = LireFichierDeConfiance(Chemin, TailleMaximaleParametresConnexion, Octets);
  } else {
    Ouverture = LireFichierParPoste(Chemin, Octets, TailleMaximaleParametresConnexion);
  }

  if (Ouverture == TOuverture::Lu) {
    TContenuParametres Contenu;
    switch (AnalyserParametres(Octets, Contenu)) {
      case TLecture::Endommage:
        TracerConnexion("Fichier de paramètres de connexion endommagé, supprimé : " + Chemin);
        SupprimerFichier(Chemin);
        if (Client) Client->ReinitialiserPorts();
        InitialiserServeurs();
        return;
      case TLecture::SignatureInconnue:
        break;
      case TLecture::Lu:
        R.OctetModule = Contenu.OctetModule;
        R.ParametresParPoste = Contenu.ParPoste;
        if (Client) {
          Client->SetPortUdpServeur(Contenu.PortUdp);
          if (TCommunicationTcpClient* Tcp = Client->Tcp()) {
            Tcp->SetRole(Contenu.Mode);
            Tcp->SetPortLocal(Contenu.PortEcoute);
          }
        }
        InitialiserServeurs();
        for (const TypeServeursIP& s : Contenu.Serveurs) ServeursIP().Ajouter(s);
        break;
    }
  } else if (R.ParametresParPoste) {
    ImporterRegistre(Client);
  }

  if (DossierProgramme && LireParamConnex()) SauverParametresConnexion(Client);
}

void SauverParametresConnexion(TKvClientServeur* Client) {
  const TReglagesParametresConnexion& R = ReglagesConnexion();
  const TXiServeursIP& L = ServeursIP();
  const std::size_t Nombre = L.Articles().size();
  std::vector<Byte> o(TailleEnteteCourant + Nombre * TypeServeursIP::TailleOctets, 0);
  EcrireWordLE(o.data(), static_cast<Word>(-2));
  const Word Version[4] = {11, 0, 1, 5};
  for (int i = 0; i < 4; ++i) EcrireWordLE(o.data() + 2 + 2 * i, Version[i]);
  o[PositionOctetModule] = R.OctetModule;
  o[PositionDrapeauParPoste] = R.ParametresParPoste ? 1 : 0;
  TCommunicationTcpClient* Tcp = Client ? Client->Tcp() : nullptr;
  TypeChaineCourte255(Client ? Client->GetPortUdpServeur() : std::string()).EcrireOctets(o.data() + 67);
  EcrireWordLE(o.data() + 579, static_cast<Word>((Tcp ? Tcp->GetRole() : 0) & 0x7F));
  TypeChaineCourte255(Tcp ? Tcp->GetPortLocal() : std::string()).EcrireOctets(o.data() + 581);
  EcrireCardinalLE(o.data() + 1093, static_cast<Cardinal>(Nombre));
  for (std::size_t i = 0; i < Nombre; ++i)
    L.Articles()[i].EcrireOctets(o.data() + TailleEnteteCourant + i * TypeServeursIP::TailleOctets);

  const std::string Chemin = CheminEcritureParametres();
  if (Chemin == DansDossier(DossierUtilisateurParametres(), NomFichierParametresConnexion))
    CreerDossierPrive(DossierUtilisateurParametres());
  if (!EcrireAtomique(Chemin, o)) TracerConnexion("Fichier de paramètres de connexion non écrit : " + Chemin);
}

bool LireEnteteParametres() {
  std::string Chemin, Octets;
  if (LireFichierParPoste(Chemin, Octets, TailleMaximaleParametresConnexion) != TOuverture::Lu) return false;
  // The signature, the version block and the flag.
  if (Octets.size() < static_cast<std::size_t>(PositionDrapeauParPoste + 1)) {
    SupprimerFichier(Chemin);
    return false;
  }
  ReglagesConnexion().ParametresParPoste = Octets[PositionDrapeauParPoste] != 0;
  return true;
}

std::vector<std::string> DecouperTexteDelimite(std::string_view Texte, char Delimiteur) {
  // The text ends at a NUL character, as a C string would.
  Texte = Texte.substr(0, Texte.find('\0'));
  std::vector<std::string> Items;
  std::size_t p = 0;
  const std::size_t n = Texte.size();
  auto Blanc = [&](std::size_t i) { return i < n && static_cast<unsigned char>(Texte[i]) <= ' '; };
  while (Blanc(p)) ++p;
  while (p < n) {
    std::string Item;
    if (Texte[p] == '"') {
      ++p;
      while (p < n) {
        if (Texte[p] == '"') {
          if (p + 1 < n && Texte[p + 1] == '"') {
            Item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        Item += Texte[p++];
      }
    } else {
      const std::size_t Debut = p;
      while (p < n && static_cast<unsigned char>(Texte[p]) > ' ' && Texte[p] != Delimiteur) ++p;
      Item.assign(Texte.substr(Debut, p - Debut));
    }
    Items.push_back(std::move(Item));
    while (Blanc(p)) ++p;
    if (p < n && Texte[p] == Delimiteur) {
      // A delimiter that ends the text announces one more, empty, item.
      if (p + 1 == n) Items.emplace_back();
      do ++p;
      while (Blanc(p));
    }
  }
  return Items;
}

bool LireParamConnex() {
  const std::string Chemin = DansDossier(DossierProgrammeParametres(), NomFichierParamConnex);
  std::string Texte;
  if (LireFichierDeConfiance(Chemin, TailleMaximaleParamConnex, Texte) != TOuverture::Lu) return false;
  bool Ajoute = false;
  try {
    if (Texte.size() > static_cast<std::size_t>(TailleMaximaleParamConnex))
      throw Exception("Fichier de paramètres de connexion trop grand");
    if (Texte.rfind("\xEF\xBB\xBF", 0) == 0) Texte.erase(0, 3);
    for (const std::string& Item : DecouperTexteDelimite(Texte, ',')) {
      const std::vector<std::string> Parties = DecouperTexteDelimite(Item, '=');
      if (Parties.size() != 2 || Parties[0] != "Serveur") continue;
      const std::vector<std::string> Valeurs = DecouperTexteDelimite(Parties[1], ':');
      if (Valeurs.size() < 3)
        throw Exception(Format(MessageFormatParamConnex, {static_cast<Integer>(Valeurs.size())}));
      const std::string& Nom = Valeurs[0];
      const std::string& Adresse = Valeurs[1];
      const std::string& Port = Valeurs[2];
      // Nothing is made of an address or a port that could be anything
      // else than one.
      if (!AdresseAcceptable(Adresse) || !PortAcceptable(Port)) {
        TracerConnexion("Serveur ignoré dans " + std::string(NomFichierParamConnex) + " : adresse ou port invalide");
        continue;
      }
      if (!ServeursIP().Ajouter(Serveur(GenreServeurListe, 0, Adresse, Port, Nom))) continue;
      Ajoute = true;
      CreerRaccourciServeur(Nom, Adresse, Port);
    }
    if (!SupprimerFichier(Chemin)) TracerConnexion("Fichier non supprimé : " + Chemin);
  } catch (const std::exception& e) {
    TracerConnexion(e.what());
  } catch (...) {
  }
  return Ajoute;
}

void FinaliserModuleParametresConnexion() { Liste().reset(); }

}  // namespace grd
