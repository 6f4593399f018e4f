#include "values/JournalEvenements.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>

#include <filesystem>
#include <tuple>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "values/Fichiers.h"
#include "values/FormateurTexte.h"
#include "values/HooksTraduction.h"
#include "values/PortsApplicationDossiers.h"
#include "values/PortsMoteur.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCategorie)
GRD_DEFINIR_CLASSE(TJournalEvenements)
GRD_DEFINIR_CLASSE(TJournalEvenementsWindows)
GRD_DEFINIR_CLASSE(TEventLogger)

namespace {

// The page every journal starts with. It only collects the events while the
// file loads (each line calls AjouterEvenement), then builds the table; the
// texts are put in with textContent, never as markup.
constexpr std::string_view PageJournal =
    "<!DOCTYPE html>\r\n"
    "<html><head><meta charset=\"utf-8\"><title>Journal des \xC3\xA9v\xC3\xA9nements</title>\r\n"
    "<style>\r\n"
    "body{font-family:sans-serif;font-size:13px;margin:1em}\r\n"
    "table{border-collapse:collapse;width:100%}\r\n"
    "th,td{border:1px solid #bbb;padding:3px 6px;text-align:left;vertical-align:top}\r\n"
    "th{background:#e4e8f0;cursor:pointer;user-select:none}\r\n"
    "td.texte{white-space:pre-wrap}\r\n"
    "tr.Anomalie td,tr.EchecSecurite td{color:#a00000}\r\n"
    "tr.Avertissement td{color:#9a5b00}\r\n"
    "form{margin-bottom:1em}form label{margin-right:1em}\r\n"
    "</style>\r\n"
    "<script>\r\n"
    "var Evenements=[],Tri='k',Descendant=true;\r\n"
    "function AjouterEvenement(ACategorie,APriorite,AInfos,ADetail,AStringDate,AStringTime){\r\n"
    " Evenements.push({c:ACategorie,p:APriorite,i:AInfos,d:ADetail,date:AStringDate,h:AStringTime,\r\n"
    "  k:Cle(AStringDate,AStringTime)});\r\n"
    "}\r\n"
    "function Chiffres(x,n){x=String(x||'0');while(x.length<n)x='0'+x;return x;}\r\n"
    "function Cle(D,H){var d=D.split('/'),h=H.split(':');\r\n"
    " return Chiffres(d[2],4)+Chiffres(d[1],2)+Chiffres(d[0],2)+Chiffres(h[0],2)+Chiffres(h[1],2)+\r\n"
    "  Chiffres(h[2],2)+Chiffres(h[3],3);}\r\n"
    "function Trier(c){if(Tri==c)Descendant=!Descendant;else{Tri=c;Descendant=(c=='k');}Afficher();}\r\n"
    "function Remplir(s,champ){var vus={};for(var j=0;j<Evenements.length;j++){var v=Evenements[j][champ];\r\n"
    " if(!vus[v]){vus[v]=1;var o=document.createElement('option');o.value=v;o.textContent=v;s.appendChild(o);}}}\r\n"
    "function Afficher(){\r\n"
    " var f=document.forms.filtre,du=f.du.value.replace(/-/g,''),au=f.au.value.replace(/-/g,''),\r\n"
    "  cat=f.categorie.value,pri=f.priorite.value,corps=document.getElementById('corps');\r\n"
    " var liste=Evenements.filter(function(e){var j=e.k.substr(0,8);\r\n"
    "  return (!du||j>=du)&&(!au||j<=au)&&(!cat||e.c==cat)&&(!pri||e.p==pri);});\r\n"
    " liste.sort(function(a,b){var x=a[Tri],y=b[Tri],r=x<y?-1:(x>y?1:(a.k<b.k?-1:(a.k>b.k?1:0)));\r\n"
    "  return Descendant?-r:r;});\r\n"
    " while(corps.firstChild)corps.removeChild(corps.firstChild);\r\n"
    " for(var j=0;j<liste.length;j++){var e=liste[j],l=document.createElement('tr');l.className=e.p;\r\n"
    "  var v=[e.date,e.h,e.c,e.p,e.i,e.d];\r\n"
    "  for(var n=0;n<v.length;n++){var c=document.createElement('td');if(n>3)c.className='texte';\r\n"
    "   c.textContent=v[n];l.appendChild(c);}\r\n"
    "  corps.appendChild(l);}\r\n"
    "}\r\n"
    "document.addEventListener('DOMContentLoaded',function(){var f=document.forms.filtre;\r\n"
    " Remplir(f.categorie,'c');Remplir(f.priorite,'p');Afficher();});\r\n"
    "</script></head><body>\r\n"
    "<form name=\"filtre\" onchange=\"Afficher()\">\r\n"
    "<label>Du <input type=\"date\" name=\"du\"></label><label>au <input type=\"date\" name=\"au\"></label>\r\n"
    "<label>Cat\xC3\xA9gorie <select name=\"categorie\"><option value=\"\">(toutes)</option></select></label>\r\n"
    "<label>Priorit\xC3\xA9 <select name=\"priorite\"><option value=\"\">(toutes)</option></select></label>\r\n"
    "</form>\r\n"
    "<table><thead><tr><th onclick=\"Trier('k')\">Date</th><th onclick=\"Trier('k')\">Heure</th>"
    "<th onclick=\"Trier('c')\">Cat\xC3\xA9gorie</th><th onclick=\"Trier('p')\">Priorit\xC3\xA9</th>"
    "<th onclick=\"Trier('i')\">Informations</th><th onclick=\"Trier('d')\">D\xC3\xA9tail</th></tr></thead>\r\n"
    "<tbody id=\"corps\"></tbody></table>\r\n";

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

std::mutex& VerrouSortie() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TSortieJournalSysteme& SortieSysteme() {
  static auto* Sortie = new TSortieJournalSysteme;
  return *Sortie;
}

// Creation time (or modification time where none is kept), then
// modification time, to order the backups.
using TAge = std::tuple<Int64, Int64, Int64, Int64>;
bool AgeFichier(const std::string& Chemin, TAge& Age) {
  struct statx s;
  if (::statx(AT_FDCWD, Chemin.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME | STATX_TYPE, &s) != 0 ||
      !S_ISREG(s.stx_mode))
    return false;
  const statx_timestamp& c = (s.stx_mask & STATX_BTIME) ? s.stx_btime : s.stx_mtime;
  Age = {c.tv_sec, c.tv_nsec, s.stx_mtime.tv_sec, s.stx_mtime.tv_nsec};
  return true;
}

}  // namespace

// ---- TJournalEvenements

TJournalEvenements::TJournalEvenements(const std::string& LeDossier, const std::string& SousDossier,
                                       const std::string& LeNomFichier)
    : TObjetInterfacable(nullptr, false) {
  const std::string Sous = SousDossier.empty() ? std::string("JournalEvenements") : SousDossier;
  Dossier = TPath::Combiner(LeDossier.empty() ? RepertoireDonneesUtilisateur() : LeDossier, Sous, true);
  if (!LeNomFichier.empty()) NomFichier = LeNomFichier;
}

TJournalEvenements::~TJournalEvenements() { Fermer(); }

void TJournalEvenements::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  AjouterCategorie("Interne", "Interne");
}

void TJournalEvenements::AjouterCategorie(const std::string& Nom, const std::string& Libelle, Integer NiveauMaximum,
                                          const std::string& Complement, bool Indicateur, Integer Valeur) {
  auto c = std::make_unique<TCategorie>();
  c->Nom = Nom;
  c->Libelle = Libelle;
  c->NiveauMaximum = NiveauMaximum;
  c->Complement = Complement;
  c->Indicateur = Indicateur;
  c->Valeur = Valeur;
  std::lock_guard Garde(Verrou);
  Categories[Nom] = std::move(c);
}

TCategorie* TJournalEvenements::TrouverCategorie(const std::string& Nom) const {
  auto i = Categories.find(Nom);
  return i == Categories.end() ? nullptr : i->second.get();
}

std::string TJournalEvenements::CheminFichier() const { return TPath::Combiner(Dossier, NomFichier + Extension); }

void TJournalEvenements::Fermer() {
  std::lock_guard Garde(Verrou);
  if (TFormateurTexte* f = std::exchange(Formateur, nullptr)) f->Liberer();
}

void TJournalEvenements::Ajouter(const std::string& Categorie, const std::string& Priorite, const std::string& Infos,
                                 const std::string& Detail, Integer Niveau) {
  try {
    std::lock_guard Garde(Verrou);
    const TCategorie* c = TrouverCategorie(Categorie);
    if (!c || Niveau > c->NiveauMaximum) return;
    EcrireEvenement(*c, Priorite, Infos, Detail, Maintenant());
  } catch (...) {
    // Journaling never disturbs the caller: the event is lost.
  }
}

void TJournalEvenements::EcrireEvenement(const TCategorie& Categorie, const std::string& Priorite,
                                         const std::string& Infos, const std::string& Detail, TDateTime Date) {
  TDirectory::Creer(Dossier);
  Int64 Taille = 0;
  if (!TFile::Existe(CheminFichier())) {
    Fermer();
  } else {
    Taille = Formateur ? Formateur->Flux()->GetSize() : TFile::Taille(CheminFichier());
  }
  if (Taille > TailleMaximale) Rotation(Date);
  EcrireLigne(LigneEvenement(Categorie.Libelle, Priorite, Infos, Detail, Date));
}

void TJournalEvenements::EcrireLigne(const std::string& Ligne) {
  if (!Formateur) {
    const std::string Chemin = CheminFichier();
    if (!TFile::Existe(Chemin)) {
      TFileStream Nouveau(Chemin, TModeFichier::Creer);
      std::string Debut(MarqueUtf8);
      Debut += Page();
      Nouveau.WriteBuffer(Debut.data(), static_cast<Int64>(Debut.size()));
    }
    auto* Flux = new TFileStream(Chemin, TModeFichier::EcritureSeule);
    try {
      Flux->Seek(0, TOrigine::Fin);
    } catch (...) {
      delete Flux;
      throw;
    }
    Formateur = Creer<TFormateurTexte>(TEncodage::Utf8, true, Flux, true, std::string(), std::string());
  }
  Formateur->EcrireJeton(Ligne);
}

void TJournalEvenements::Rotation(TDateTime Date) {
  Fermer();
  const std::string Sauvegarde =
      TPath::Combiner(Dossier, PrefixeSauvegarde + "_" + FormaterDateHeure("dd_mm_yy__hh_mm_ss_zzz", Date) + Extension);
  // A copy, not a rename: the backup's creation date is the rotation's, so
  // the backup just made is never taken for the oldest one. The journal is
  // deleted only once the copy is complete.
  std::string Contenu;
  if (!LireFichier(CheminFichier(), Contenu) || !RemplacerFichier(Sauvegarde, Contenu)) return;
  TFile::Supprimer(CheminFichier());
  const TCategorie* Interne = TrouverCategorie("Interne");
  EcrireLigne(LigneEvenement(Interne ? Interne->Libelle : std::string("Interne"),
                             ChargerChaineRessource(JournalEvenements_RS_PrioriteInformations),
                             "Taille maximale atteinte", "Sauvegarde dans le fichier : " + Sauvegarde, Date));
  SupprimerSauvegardeLaPlusAncienne();
}

void TJournalEvenements::SupprimerSauvegardeLaPlusAncienne() {
  std::vector<std::string> Noms;
  if (DIR* d = ::opendir(Dossier.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string_view Nom = e->d_name;
      if (Nom.size() >= PrefixeSauvegarde.size() &&
          EgalSansCasseAscii(Nom.substr(0, PrefixeSauvegarde.size()), PrefixeSauvegarde))
        Noms.emplace_back(Nom);
    }
    ::closedir(d);
  }
  Integer Nombre = 0;
  std::string PlusAncienne;
  TAge AgeMinimal{};
  for (const std::string& Nom : Noms) {
    const std::string Chemin = TPath::Combiner(Dossier, Nom);
    TAge Age;
    if (!AgeFichier(Chemin, Age)) continue;
    ++Nombre;
    if (PlusAncienne.empty() || Age < AgeMinimal) {
      AgeMinimal = Age;
      PlusAncienne = Chemin;
    }
  }
  if (Nombre > NombreMaximumSauvegardes) TFile::Supprimer(PlusAncienne);
}

std::string TJournalEvenements::Echapper(std::string_view Texte) {
  std::string Resultat;
  Resultat.reserve(Texte.size() + 8);
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    switch (c) {
      case '\\':
        Resultat += "\\\\";
        break;
      case '"':
        Resultat += "\\\"";
        break;
      case '\'':
        Resultat += "\\'";
        break;
      case '<':
        Resultat += "\\x3C";
        break;
      case '\n':
        Resultat += "\\n";
        break;
      case '\r':
        if (i + 1 < Texte.size() && Texte[i + 1] == '\n') {
          Resultat += "\\n";
          ++i;
        } else {
          Resultat += "\\r";
        }
        break;
      default:
        // U+2028 and U+2029 end a line inside a script string for older
        // browsers.
        if (c == '\xE2' && i + 2 < Texte.size() && Texte[i + 1] == '\x80' &&
            (Texte[i + 2] == '\xA8' || Texte[i + 2] == '\xA9')) {
          Resultat += Texte[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          i += 2;
        } else {
          Resultat += c;
        }
    }
  }
  return Resultat;
}

std::string TJournalEvenements::LigneEvenement(std::string_view Libelle, std::string_view Priorite,
                                               std::string_view Infos, std::string_view Detail, TDateTime Date) {
  std::string Ligne = "<SCRIPT>AjouterEvenement (\"";
  Ligne += Echapper(Libelle);
  Ligne += "\", \"";
  Ligne += Echapper(Priorite);
  Ligne += "\", \"";
  Ligne += Echapper(Infos);
  Ligne += "\", \"";
  Ligne += Echapper(Detail);
  Ligne += "\", \"";
  Ligne += FormaterDateHeure("ddddd", Date);
  Ligne += "\", \"";
  Ligne += FormaterDateHeure("hh:mm:ss:z", Date);
  Ligne += "\");</SCRIPT>";
  return Ligne;
}

std::string_view TJournalEvenements::Page() { return PageJournal; }

// ---- TEventLogger

void DefinirSortieJournalSysteme(TSortieJournalSysteme Sortie) {
  std::lock_guard Garde(VerrouSortie());
  SortieSysteme() = std::move(Sortie);
}

TEventLogger::~TEventLogger() {
  if (Ouvert) ::closelog();
}

void TEventLogger::Enregistrer(const std::string&) {}

int TEventLogger::PrioriteSyslog(Word Type) {
  switch (Type) {
    case EVENTLOG_ERROR_TYPE:
      return LOG_USER | LOG_ERR;
    case EVENTLOG_WARNING_TYPE:
      return LOG_USER | LOG_WARNING;
    case EVENTLOG_AUDIT_SUCCESS:
      return LOG_USER | LOG_NOTICE;
    case EVENTLOG_AUDIT_FAILURE:
      return LOG_AUTHPRIV | LOG_WARNING;
    default:
      return LOG_USER | LOG_INFO;
  }
}

void TEventLogger::Ecrire(const std::string& Message, Word Type, Word, Cardinal Identifiant) {
  std::string Texte = "[" + IntToStr(Identifiant) + "] " + RemplacerTout(Message, "\r\n", "\n");
  while (!Texte.empty() && Texte.back() == '\n') Texte.pop_back();
  const int Priorite = PrioriteSyslog(Type);
  TSortieJournalSysteme Sortie;
  {
    std::lock_guard Garde(VerrouSortie());
    Sortie = SortieSysteme();
  }
  if (Sortie) {
    Sortie(NomSource, Priorite, Texte);
    return;
  }
  if (!Ouvert) {
    // syslog keeps the identity's address: it must live as long as the
    // logger.
    Identite = NomSource;
    ::openlog(Identite.c_str(), LOG_PID, LOG_USER);
    Ouvert = true;
  }
  ::syslog(Priorite, "%s", Texte.c_str());
}

void TEventLogger::Erreur(const std::string& Message, Cardinal Identifiant) {
  Ecrire(Message, EVENTLOG_ERROR_TYPE, 0, Identifiant);
}
void TEventLogger::Avertissement(const std::string& Message, Cardinal Identifiant) {
  Ecrire(Message, EVENTLOG_WARNING_TYPE, 0, Identifiant);
}
void TEventLogger::Information(const std::string& Message, Cardinal Identifiant) {
  Ecrire(Message, EVENTLOG_INFORMATION_TYPE, 0, Identifiant);
}
void TEventLogger::SuccesAudit(const std::string& Message, Cardinal Identifiant) {
  Ecrire(Message, EVENTLOG_AUDIT_SUCCESS, 0, Identifiant);
}
void TEventLogger::EchecAudit(const std::string& Message, Cardinal Identifiant) {
  Ecrire(Message, EVENTLOG_AUDIT_FAILURE, 0, Identifiant);
}

// ---- TJournalEvenementsWindows

TJournalEvenementsWindows::~TJournalEvenementsWindows() {
  if (Logger) Logger->Free();
}

void TJournalEvenementsWindows::InitialiserNumeros() {
  if (NumerosInitialises) return;
  NumerosInitialises = true;
  const TChaineRessource* Noms[] = {
      &JournalEvenements_RS_CategorieDivers,    &JournalEvenements_RS_CategorieBase,
      &JournalEvenements_RS_CategorieArchivage, &JournalEvenements_RS_CategorieSauvegarde,
      &JournalEvenements_RS_CategorieAnalyse,   &JournalEvenements_RS_CategorieTacheDeFond,
      &JournalEvenements_RS_CategorieAntiVirus, &JournalEvenements_RS_CategorieExport};
  Cardinal Numero = 1;
  for (const TChaineRessource* Nom : Noms) Numeros.emplace(ChargerChaineRessource(*Nom), Numero++);
}

void TJournalEvenementsWindows::AjouterCategorie(const std::string& Nom, const std::string& Libelle,
                                                 Integer NiveauMaximum, const std::string& Complement, bool Indicateur,
                                                 Integer Valeur) {
  TJournalEvenements::AjouterCategorie(Nom, Libelle, NiveauMaximum, Complement, Indicateur, Valeur);
  std::lock_guard Garde(Verrou);
  InitialiserNumeros();
  if (Numeros.emplace(Nom, ProchainNumero).second) ++ProchainNumero;
}

Cardinal TJournalEvenementsWindows::NumeroCategorie(const std::string& Nom) {
  std::lock_guard Garde(Verrou);
  InitialiserNumeros();
  auto i = Numeros.find(Nom);
  return i == Numeros.end() ? 1 : i->second;
}

Word TJournalEvenementsWindows::TypeEvenement(std::string_view Priorite) {
  if (Priorite == ChargerChaineRessource(JournalEvenements_RS_PrioriteInformations)) return EVENTLOG_INFORMATION_TYPE;
  if (Priorite == ChargerChaineRessource(JournalEvenements_RS_PrioriteAvertissement)) return EVENTLOG_WARNING_TYPE;
  if (Priorite == ChargerChaineRessource(JournalEvenements_RS_PrioriteSuccesSecurite)) return EVENTLOG_AUDIT_SUCCESS;
  if (Priorite == ChargerChaineRessource(JournalEvenements_RS_PrioriteEchecSecurite)) return EVENTLOG_AUDIT_FAILURE;
  return EVENTLOG_ERROR_TYPE;
}

void TJournalEvenementsWindows::Ajouter(const std::string& Categorie, const std::string& Priorite,
                                        const std::string& Infos, const std::string& Detail, Integer Niveau) {
  TJournalEvenements::Ajouter(Categorie, Priorite, Infos, Detail, Niveau);
  if (!AvecJournalWindows) return;
  try {
    std::lock_guard Garde(Verrou);
    const TCategorie* c = TrouverCategorie(Categorie);
    if (!c || Niveau > c->NiveauMaximum) return;
    if (!Logger) {
      Logger = Creer<TEventLogger>(NomProgramme());
      Logger->Enregistrer(RepertoireExecutable());
    }
    Logger->Ecrire(Categorie + "\r\n" + Infos + "\r\n" + Detail + "\r\n", TypeEvenement(Priorite), 0,
                   NumeroCategorie(Categorie));
  } catch (...) {
    // As for the journal: the event is lost, the caller goes on.
  }
}

// ---- TSingletonJournalEvenements

namespace {
std::mutex& VerrouSingleton() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TJournalEvenementsWindows* JournalUnique = nullptr;
}  // namespace

TClass TSingletonJournalEvenements::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TSingletonJournalEvenements>{}, "TSingletonJournalEvenements", nullptr);
  return Descripteur;
}

TJournalEvenementsWindows* TSingletonJournalEvenements::Journal() {
  std::lock_guard Garde(VerrouSingleton());
  if (!JournalUnique) {
    JournalUnique = Creer<TJournalEvenementsWindows>();
    InscrireFinalisation<TSingletonJournalEvenements>();
  }
  return JournalUnique;
}

bool TSingletonJournalEvenements::Existe() {
  std::lock_guard Garde(VerrouSingleton());
  return JournalUnique != nullptr;
}

void TSingletonJournalEvenements::AjouterCategorie(const std::string& Nom, const std::string& Libelle,
                                                   Integer NiveauMaximum, const std::string& Complement,
                                                   bool Indicateur, Integer Valeur) {
  Journal()->AjouterCategorie(Nom, Libelle, NiveauMaximum, Complement, Indicateur, Valeur);
}

void TSingletonJournalEvenements::Ajouter(const std::string& Categorie, const std::string& Priorite,
                                          const std::string& Infos, const std::string& Detail, Integer Niveau) {
  std::lock_guard Garde(VerrouSingleton());
  if (JournalUnique) JournalUnique->Ajouter(Categorie, Priorite, Infos, Detail, Niveau);
}

void TSingletonJournalEvenements::Finaliser() {
  TJournalEvenementsWindows* j = nullptr;
  {
    std::lock_guard Garde(VerrouSingleton());
    j = std::exchange(JournalUnique, nullptr);
  }
  if (j) j->Free();
}

}  // namespace grd
