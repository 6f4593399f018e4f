#include "values/Registre.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplication.h"
#include "values/PortsMoteur.h"

namespace grd {

namespace VCLRegis {
GRD_DEFINIR_CLASSE(TRegistre)
}
GRD_DEFINIR_CLASSE(TRegistre)

namespace {

// The largest value the readers accept, as the buffer they read it into.
constexpr std::size_t TailleMaximaleValeur = 16383;

std::string MessageOuverture(std::string_view Chemin) { return Format("OpenKey failed for path \"%s\"", {Chemin}); }
std::string MessageValeurAbsente(std::string_view Nom, std::string_view Chemin) {
  return Format("Key \"%s\" not found in path \"%s\"", {Nom, Chemin});
}

}  // namespace

// ---- VCLRegis::TRegistre

namespace VCLRegis {

Integer TRegistre::LireEntier(std::string_view Nom, Integer Defaut) {
  Integer Valeur = Defaut;
  LireEntierCle(HKEY_LOCAL_MACHINE, Racine, Valeur, Nom);
  return Erreur ? Defaut : Valeur;
}

void TRegistre::LireEntierCle(TCleRacine CleRacine, std::string_view Chemin, Integer& Valeur, std::string_view Nom) {
  Erreur = false;
  MessageErreur.clear();
  // The per-machine keys are read-only for this program: opening one for
  // reading is what succeeds there.
  auto Ruche = TRegistryHive::DeRacine(CleRacine);
  if (!Ruche->CleExiste(Chemin)) {
    Erreur = true;
    MessageErreur = MessageOuverture(Chemin);
    return;
  }
  TValeurRegistre Lue;
  if (!Ruche->LireValeur(Chemin, Nom, Lue) || Lue.Genre != TValeurRegistre::Entier) {
    Erreur = true;
    MessageErreur = MessageValeurAbsente(Nom, Chemin);
    return;
  }
  Valeur = static_cast<Integer>(Lue.Nombre);
}

}  // namespace VCLRegis

// ---- TRegistre

void TRegistre::EcrireChaine(std::string_view Chemin, std::string_view Nom, std::string_view Valeur) {
  EcrireChaineCle(HKEY_CURRENT_USER, Chemin, Nom, Valeur);
}

std::string TRegistre::LireChaine(std::string_view Chemin, std::string_view Nom) {
  return LireChaineCle(HKEY_CURRENT_USER, Chemin, Nom);
}

void TRegistre::EcrireChaineCle(TCleRacine CleRacine, std::string_view Chemin, std::string_view Nom,
                                std::string_view Valeur) {
  Erreur = false;
  MessageErreur.clear();
  auto Ruche = TRegistryHive::DeRacine(CleRacine);
  if (!Ruche->CreerCle(Chemin)) {
    Erreur = true;
    MessageErreur = Format("CreateKey failed for path \"%s\"", {Chemin});
    return;
  }
  if (!Ruche->EcrireValeur(Chemin, Nom, TValeurRegistre::DeChaine(std::string(Valeur)))) {
    Erreur = true;
    MessageErreur = Format("RegSetValueEx failed for path \"%s\" key \"%s\"", {Chemin, Nom});
  }
}

std::string TRegistre::LireChaineCle(TCleRacine CleRacine, std::string_view Chemin, std::string_view Nom) {
  Erreur = false;
  MessageErreur.clear();
  auto Ruche = TRegistryHive::DeRacine(CleRacine);
  if (!Ruche->CleExiste(Chemin)) {
    Erreur = true;
    MessageErreur = MessageOuverture(Chemin);
    return {};
  }
  TValeurRegistre Lue;
  if (!Ruche->LireValeur(Chemin, Nom, Lue) || Lue.Genre != TValeurRegistre::Chaine ||
      Lue.Texte.size() > TailleMaximaleValeur) {
    Erreur = true;
    MessageErreur = MessageValeurAbsente(Nom, Chemin);
    return {};
  }
  return Lue.Texte;
}

// ---- Settings

namespace {

struct TEtatRegistre {
  TRegistre* Registre = nullptr;
  std::string CleProgramme;
  Integer NombreBasesMemorisees = 0;
};
TEtatRegistre& EtatRegistre() {
  static auto* E = new TEtatRegistre;
  return *E;
}

std::string CleSession() { return EtatRegistre().CleProgramme + "Session"; }
std::string CleClient() { return EtatRegistre().CleProgramme + "Client"; }
std::string CleFenetrePrincipale() { return EtatRegistre().CleProgramme + "Main Window"; }

bool MemeTexteSansCasse(std::string_view a, std::string_view b) {
  return a == b || MajusculesFrancais(a) == MajusculesFrancais(b);
}

std::string CheminDe(std::string_view Fichier) {
  auto Barre = Fichier.rfind('/');
  return Barre == std::string_view::npos ? std::string() : std::string(Fichier.substr(0, Barre + 1));
}

std::string ExtensionDeRegistre(std::string_view Fichier) {
  auto Point = Fichier.rfind('.');
  auto Barre = Fichier.rfind('/');
  if (Point == std::string_view::npos || (Barre != std::string_view::npos && Point < Barre)) return {};
  return std::string(Fichier.substr(Point));
}

bool FichierExisteRegistre(const std::string& Chemin) {
  struct stat e {};
  return !Chemin.empty() && ::stat(Chemin.c_str(), &e) == 0 && S_ISREG(e.st_mode);
}

bool DossierExiste(const std::string& Chemin) {
  struct stat e {};
  return !Chemin.empty() && ::stat(Chemin.c_str(), &e) == 0 && S_ISDIR(e.st_mode);
}

// A stored decimal number; nothing when the value is missing or damaged.
std::optional<Integer> LireEntierStocke(const std::string& Cle, std::string_view Nom) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return std::nullopt;
  std::string Texte = R->LireChaine(Cle, Nom);
  Integer v = 0;
  if (R->Erreur || !TryStrToInt(Texte, v)) return std::nullopt;
  return v;
}

// The pattern proposed from the stored file NomValeur; a fallback under the
// program's folder when the settings cannot be read.
std::string ProposerFichier(std::string_view NomValeur, std::string_view Extension, std::string_view SousDossier,
                            bool ViderSiInvalide, bool CreerDossierParDefaut) {
  std::string Ext(Extension);
  if (Ext.empty() || Ext.front() != '.') Ext.insert(Ext.begin(), '.');
  bool Remplace = false;
  std::string Resultat;
  TRegistre* R = EtatRegistre().Registre;
  if (R) Resultat = R->LireChaine(CleSession(), NomValeur);
  if (!R || R->Erreur) {
    Resultat = RepertoireExecutable() + std::string(SousDossier) + "*" + Ext;
    Remplace = true;
    if (CreerDossierParDefaut) CreerDossiers(CheminDe(Resultat));
  } else if (!MemeTexteSansCasse(ExtensionDeRegistre(Resultat), Ext) && !FichierExisteRegistre(Resultat)) {
    Resultat = CheminDe(Resultat) + "*" + Ext;
    Remplace = true;
  }
  if (!DossierExiste(CheminDe(Resultat))) {
    Resultat = "*" + Ext;
    Remplace = true;
  }
  if (Remplace && ViderSiInvalide) return {};
  return Resultat;
}

std::string CleFenetres(const std::vector<std::string>& Chemins) {
  std::string Cle = EtatRegistre().CleProgramme + "Windows";
  for (const std::string& Element : Chemins) {
    Cle += '\\';
    Cle += Element;
  }
  return Cle;
}

// Delphi's form positioning when the form is shown.
void PlacerParPosition(IFichePlacable& Fiche, Integer Position) {
  const TRectFenetre Actuelles = Fiche.Limites();
  const Integer W = Actuelles.Width(), H = Actuelles.Height();
  auto Deplacer = [&](Integer X, Integer Y) { Fiche.DefinirLimites({X, Y, X + W, Y + H}); };
  auto Centrer = [&](const TRectFenetre& Sur, bool Borner) {
    Integer X = Sur.Left + (Sur.Width() - W) / 2;
    Integer Y = Sur.Top + (Sur.Height() - H) / 2;
    if (Borner) {
      const TRectFenetre Bureau = Fiche.Bureau();
      if (X < Bureau.Left) X = Bureau.Left;
      if (Y < Bureau.Top) Y = Bureau.Top;
    }
    Deplacer(X, Y);
  };
  TRectFenetre Reference;
  switch (Position) {
    case poDefault:
    case poDefaultPosOnly:
    case poDefaultSizeOnly:
      Deplacer(0, 0);
      break;
    case poScreenCenter:
      Centrer(Fiche.EcranPrincipal(), true);
      break;
    case poDesktopCenter:
      Centrer(Fiche.Bureau(), false);
      break;
    case poMainFormCenter:
      Centrer(Fiche.LimitesFichePrincipale(Reference) ? Reference : Fiche.EcranPrincipal(), true);
      break;
    case poOwnerFormCenter:
      if (Fiche.LimitesProprietaire(Reference) || Fiche.LimitesFichePrincipale(Reference))
        Centrer(Reference, true);
      else
        Centrer(Fiche.EcranPrincipal(), true);
      break;
    default:  // poDesigned: left where it is
      break;
  }
}

}  // namespace

const std::string& CleProgramme() { return EtatRegistre().CleProgramme; }
TRegistre* RegistreGlobal() { return EtatRegistre().Registre; }
Integer NombreBasesMemorisees() { return EtatRegistre().NombreBasesMemorisees; }

void EcrireValeurSession(std::string_view Nom, std::string_view Valeur) {
  if (TRegistre* R = EtatRegistre().Registre) R->EcrireChaine(CleSession(), Nom, Valeur);
}

std::string LireValeurSession(std::string_view Nom) {
  TRegistre* R = EtatRegistre().Registre;
  return R ? R->LireChaine(CleSession(), Nom) : std::string();
}

void EcrireValeurClient(std::string_view Nom, std::string_view Valeur) {
  if (TRegistre* R = EtatRegistre().Registre) R->EcrireChaine(CleClient(), Nom, Valeur);
}

std::string LireValeurClient(std::string_view Nom) {
  TRegistre* R = EtatRegistre().Registre;
  return R ? R->LireChaine(CleClient(), Nom) : std::string();
}

std::string NomBaseRecente(Integer Rang) { return "Base " + IntToStr(Rang); }

void AjouterBaseRecente(std::string_view NomFichier) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return;
  const std::string Cle = CleSession();
  std::string Precedente;
  for (Integer Rang = 1; Rang <= NombreBasesRecentes; ++Rang) {
    std::string Lue = R->LireChaine(Cle, NomBaseRecente(Rang));
    const bool Fin = R->Erreur || Lue.empty() || MemeTexteSansCasse(Lue, NomFichier);
    if (Rang > 1) R->EcrireChaine(Cle, NomBaseRecente(Rang), Precedente);
    if (Fin) break;
    Precedente = std::move(Lue);
  }
  R->EcrireChaine(Cle, NomBaseRecente(1), NomFichier);
}

std::string DernierFichier(std::string_view Extension, std::string_view SousDossier, bool ViderSiInvalide) {
  return ProposerFichier(NomBaseRecente(1), Extension, SousDossier, ViderSiInvalide, false);
}

std::string DossierBaseProfesseur(std::string_view Extension, std::string_view SousDossier) {
  return ProposerFichier("BaseProfesseurSurDisquette", Extension, SousDossier, false, true);
}

void EcrireNombreBasesMemorisees(Integer Nombre) {
  EtatRegistre().NombreBasesMemorisees = Nombre;
  EcrireValeurSession("NombreBasesMemorisees", IntToStr(Nombre));
}

Integer LireNombreBasesMemorisees(Integer Defaut) {
  std::optional<Integer> Lu = LireEntierStocke(CleSession(), "NombreBasesMemorisees");
  if (Lu) {
    EtatRegistre().NombreBasesMemorisees = *Lu;
    return *Lu;
  }
  EcrireNombreBasesMemorisees(Defaut / 2);
  return Defaut / 2;
}

void SauverFenetrePrincipale(IFichePlacable& Fiche) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return;
  const std::string Cle = CleFenetrePrincipale();
  const bool Maximisee = Fiche.EstMaximisee();
  R->EcrireChaine(Cle, "FullSize", Maximisee ? "1" : "0");
  if (Maximisee) return;
  const TRectFenetre L = Fiche.Limites();
  R->EcrireChaine(Cle, "Top", IntToStr(L.Top));
  R->EcrireChaine(Cle, "Left", IntToStr(L.Left));
  R->EcrireChaine(Cle, "Height", IntToStr(L.Height()));
  R->EcrireChaine(Cle, "Width", IntToStr(L.Width()));
}

void RestaurerFenetrePrincipale(IFichePlacable& Fiche) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return;
  const std::string Cle = CleFenetrePrincipale();
  const TRectFenetre Actuelles = Fiche.Limites();
  // A damaged value is taken as missing: one bad setting must not stop the
  // program at start.
  const Integer Left = LireEntierStocke(Cle, "Left").value_or(Actuelles.Left);
  const Integer Top = LireEntierStocke(Cle, "Top").value_or(Actuelles.Top);
  const Integer Width = LireEntierStocke(Cle, "Width").value_or(Actuelles.Width());
  const Integer Height = LireEntierStocke(Cle, "Height").value_or(Actuelles.Height());
  Fiche.DefinirLimites({Left, Top, Left + Width, Top + Height});
  if (R->LireChaine(Cle, "FullSize") != "0") Fiche.Maximiser();
}

void SauverPlacementFenetre(IFichePlacable& Fiche, const std::vector<std::string>& Chemins,
                            std::string_view Suffixe) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return;
  const TRectFenetre N = Fiche.RectangleNormal();
  R->EcrireChaine(CleFenetres(Chemins), Fiche.NomClasse() + std::string(Suffixe),
                  Format("%d;%d;%d;%d;%d", {Fiche.EstMaximisee() ? 1 : 0, N.Top, N.Left, N.Bottom, N.Right}));
}

bool RestaurerPlacementFenetre(IFichePlacable& Fiche, Integer Position, const std::vector<std::string>& Chemins,
                               std::string_view Suffixe) {
  TRegistre* R = EtatRegistre().Registre;
  if (!R) return false;
  const std::string Texte = R->LireChaine(CleFenetres(Chemins), Fiche.NomClasse() + std::string(Suffixe));
  Integer v[5] = {};
  std::size_t Nombre = 0, Debut = 0;
  bool Valide = !R->Erreur;
  while (Valide) {
    const auto Fin = Texte.find(';', Debut);
    const std::string_view Element = std::string_view(Texte).substr(Debut, Fin == std::string::npos ? Fin : Fin - Debut);
    Valide = Nombre < 5 && TryStrToInt(Element, v[Nombre]);
    ++Nombre;
    if (Fin == std::string::npos) break;
    Debut = Fin + 1;
  }
  if (Valide && Nombre == 5) {
    const bool Maximisee = v[0] == 1;
    const TRectFenetre Normal{v[2], v[1], v[4], v[3]};
    const TRectFenetre Bureau = Fiche.Bureau();
    const bool SurLeBureau = Normal.Left >= Bureau.Left && Normal.Top >= Bureau.Top &&
                             Normal.Right <= Bureau.Right && Normal.Bottom <= Bureau.Bottom;
    if (Maximisee || SurLeBureau) {
      Fiche.AppliquerPlacement(Maximisee, Normal);
      return true;
    }
  }
  PlacerParPosition(Fiche, Position);
  return false;
}

void InitialiserRegistre(const TLecteurVersion& LireVersion, Integer NombreParDefaut) {
  TEtatRegistre& E = EtatRegistre();
  if (!E.Registre) E.Registre = Creer<TRegistre>();
  TypeVersion Version;
  InitialiserVersion(Version);
  if (LireVersion)
    LireVersion(Version);
  else
    VersionApplication(Version);
  E.CleProgramme = "Software\\Korvel\\" + Version.Nom.GetValeur() + "\\" + IntToStr(Version.Numeros[0]) + "." +
                   IntToStr(Version.Numeros[1]) + "\\";
  LireNombreBasesMemorisees(NombreParDefaut);
}

void LibererRegistre() {
  TRegistre* R = std::exchange(EtatRegistre().Registre, nullptr);
  Liberer(R);
}

void InitialiserModuleRegistre() {
  TracerModule("Initialisation du module Registre.");
  DefinirLecteurNiveauTrace([](std::string_view NomValeur) -> std::optional<Integer> {
    Possede<VCLRegis::TRegistre> R(Creer<VCLRegis::TRegistre>());
    R->Racine = "Software\\Korvel\\Traces";
    Integer Niveau = 0;
    R->LireEntierCle(HKEY_LOCAL_MACHINE, R->Racine, Niveau, NomValeur);
    if (R->Erreur) return std::nullopt;
    return Niveau;
  });
}

}  // namespace grd
