#include "messaging/ParametresSmtp.h"
#include "messaging/ChainesMessagerie.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "messaging/ClientSmtp.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/RegistreCrochets.h"
#include "platform/RegistryHive.h"
#include "values/Brouillage.h"
#include "values/HooksTraduction.h"

namespace grd {
namespace {
namespace parametressmtp_detail {

TDemandeParametresInternet& Demande() {
  static TDemandeParametresInternet Rappel;
  return Rappel;
}

class TLecteur {
 public:
  TLecteur(TRegistryHive& Hive, std::string Cle) : FHive(Hive), FCle(std::move(Cle)) {}
  bool Existe() { return FHive.CleExiste(FCle); }
  bool Chaine(const char* Nom, std::string& Valeur) {
    TValeurRegistre V;
    if (!FHive.LireValeur(FCle, Nom, V) || V.Genre != TValeurRegistre::Chaine) return false;
    Valeur = V.Texte;
    return true;
  }
  std::string ChaineOuVide(const char* Nom) {
    std::string V;
    Chaine(Nom, V);
    return V;
  }
  bool Entier(const char* Nom, Cardinal& Valeur) {
    TValeurRegistre V;
    if (!FHive.LireValeur(FCle, Nom, V) || V.Genre != TValeurRegistre::Entier) return false;
    Valeur = V.Nombre;
    return true;
  }
  bool Present(const char* Nom) {
    TValeurRegistre V;
    return FHive.LireValeur(FCle, Nom, V);
  }

 private:
  TRegistryHive& FHive;
  std::string FCle;
};

// A scrambled value: its bytes as hexadecimal digits.
std::string OctetsDeHexa(const std::string& Texte) {
  if (Texte.size() % 2 != 0) throw EConvertError("Valeur héxadécimale incorrecte");
  std::string Octets(Texte.size() / 2, '\0');
  if (!Octets.empty()) HexaVersOctets(Texte, Octets.data(), Octets.size());
  return Octets;
}

std::string MotDePasseUtf16(const std::string& Hexa) {
  const std::string Octets = OctetsDeHexa(Hexa);
  return Octets.empty() ? std::string() : DebrouillerChaine(Octets.data(), Octets.size());
}

std::string MotDePasseAnsi(const std::string& Hexa) {
  const std::string Octets = OctetsDeHexa(Hexa);
  return Octets.empty() ? std::string() : DebrouillerChaineAnsi(Octets.data(), Octets.size());
}

std::string Brouiller(const std::string& MotDePasse) {
  const std::size_t Taille = std::max<std::size_t>(16, 2 * VersUtf16(MotDePasse).size() + 4);
  std::string Champ(Taille, '\0');
  BrouillerChaine(MotDePasse, Champ.data(), Champ.size());
  return OctetsVersHexa(Champ.data(), Champ.size());
}

// A password value: the UTF-16 form, else the older ANSI form.
bool LireMotDePasse(TLecteur& L, const char* NomUtf16, const char* NomAnsi, std::string& MotDePasse) {
  std::string Hexa;
  if (L.Chaine(NomUtf16, Hexa)) {
    MotDePasse = MotDePasseUtf16(Hexa);
    return true;
  }
  if (L.Chaine(NomAnsi, Hexa)) {
    MotDePasse = MotDePasseAnsi(Hexa);
    return true;
  }
  return false;
}

bool LirePort(const std::string& Texte, Word& Port) {
  const std::string T = Trim(Texte);
  if (T.empty() || T.size() > 5 || !std::all_of(T.begin(), T.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int Valeur = std::stoi(T);
  if (Valeur > 65535) return false;
  Port = static_cast<Word>(Valeur);
  return true;
}

bool LireCleSysteme(TRegistryHive& Hive, TypeParametresInternet& P) {
  TLecteur L(Hive, CleParametresSmtp);
  if (!L.Existe()) return false;
  Cardinal Port = 0, Auth = 0, Proxy = 0, PortProxy = 0;
  if (!L.Entier("PortIpServeur", Port) || !L.Entier("AvecAuthentification", Auth) ||
      !L.Entier("UtiliserProxy", Proxy) || !L.Entier("PortIpProxy", PortProxy))
    return false;
  P.Renseigne = true;
  P.NomServeur = L.ChaineOuVide("NomServeur");
  P.PortIpServeur = static_cast<Word>(Port);
  P.NomExpediteur = L.ChaineOuVide("NomExpediteur");
  P.AdresseExpediteur = L.ChaineOuVide("AdresseExpediteur");
  P.AdresseReponse = L.ChaineOuVide("AdresseReponse");
  P.AvecAuthentification = Auth != 0;
  P.Identifiant = L.ChaineOuVide("Identifiant");
  const bool MotDePasseTrouve = LireMotDePasse(L, "MotDePasseCrypte", "MotDePasse", P.MotDePasse);
  P.UtiliserProxy = Proxy != 0;
  P.NomProxy = L.ChaineOuVide("NomProxy");
  P.PortIpProxy = static_cast<Word>(PortProxy);
  const bool AvecAuthProxy = L.Present("AvecAuthentificationProxy") || L.Present("IdentifiantProxy") ||
                             L.Present("MotDePasseCrypteProxy");
  Cardinal AuthProxy = 0;
  L.Entier("AvecAuthentificationProxy", AuthProxy);
  P.AvecAuthentificationProxy = AuthProxy != 0;
  P.IdentifiantProxy = L.ChaineOuVide("IdentifiantProxy");
  const bool MotDePasseProxyTrouve =
      LireMotDePasse(L, "MotDePasseCrypteProxy", "MotDePasseProxy", P.MotDePasseProxy);
  // A key written before the proxy-authentication values existed.
  return AvecAuthProxy ? MotDePasseProxyTrouve : MotDePasseTrouve;
}

bool LireCleAncienne(TRegistryHive& Hive, TypeParametresInternet& P) {
  TLecteur L(Hive, CleParametresInternetAncienne);
  if (!L.Existe()) return false;
  P.Renseigne = true;
  P.NomServeur = L.ChaineOuVide("SMTP");
  std::string Texte;
  if (L.Chaine("PortSMTP", Texte) && !LirePort(Texte, P.PortIpServeur)) return false;
  P.NomExpediteur = L.ChaineOuVide("Name");
  P.AdresseExpediteur = L.ChaineOuVide("Email");
  P.AdresseReponse = L.ChaineOuVide("ReplyTo");
  Cardinal Oui = 0;
  P.AvecAuthentification = L.Entier("UtiliserAuthentificationSMTP", Oui) && Oui != 0;
  P.Identifiant = L.ChaineOuVide("StockageParametresInternet");
  P.MotDePasse = MotDePasseAnsi(L.ChaineOuVide("MotDePasseSMTP"));
  Oui = 0;
  P.UtiliserProxy = L.Entier("UtiliserProxy", Oui) && Oui != 0;
  P.NomProxy = L.ChaineOuVide("ServeurProxy");
  if (L.Chaine("PortProxy", Texte) && !LirePort(Texte, P.PortIpProxy)) return false;
  return true;
}

// The default account of the Internet Account Manager: server, port,
// sender, authentication and account name; never a password.
bool LireGestionnaireComptes(TRegistryHive& Hive, TypeParametresInternet& P) {
  const std::string Racine = "Software\\Microsoft\\Internet Account Manager";
  TLecteur L(Hive, Racine);
  std::string Compte;
  if (!L.Chaine("Default Mail Account", Compte) || Compte.empty()) return false;
  TLecteur C(Hive, Racine + "\\Accounts\\" + Compte);
  if (!C.Existe()) return false;
  P.NomServeur = C.ChaineOuVide("SMTP Server");
  Cardinal Port = 0;
  if (C.Entier("SMTP Port", Port)) P.PortIpServeur = static_cast<Word>(Port);
  P.NomExpediteur = C.ChaineOuVide("SMTP Display Name");
  P.AdresseExpediteur = C.ChaineOuVide("SMTP Email Address");
  P.AdresseReponse = C.ChaineOuVide("SMTP Reply To Email Address");
  Cardinal Sicily = 0;
  C.Entier("SMTP Use Sicily", Sicily);
  P.AvecAuthentification = Sicily == 2 || Sicily == 3;
  P.Identifiant = Sicily == 2 ? C.ChaineOuVide("POP3 User Name")
                              : (Sicily == 3 ? C.ChaineOuVide("SMTP User Name") : std::string());
  return true;
}

void LireProxySysteme(TRegistryHive& Hive, TypeParametresInternet& P) {
  TLecteur L(Hive, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
  Cardinal Actif = 0;
  if (!L.Entier("ProxyEnable", Actif) || Actif == 0) return;
  P.UtiliserProxy = true;
  const std::string Serveur = L.ChaineOuVide("ProxyServer");
  const std::size_t DeuxPoints = Serveur.find(':');
  if (DeuxPoints == std::string::npos) {
    P.NomProxy = Serveur;
    P.PortIpProxy = 80;
    return;
  }
  P.NomProxy = Serveur.substr(0, DeuxPoints);
  Word Port = 0;
  if (LirePort(Serveur.substr(DeuxPoints + 1), Port)) P.PortIpProxy = Port;
}

template <class F>
bool Essayer(TypeParametresInternet& P, F&& Source) {
  TypeParametresInternet Essai = ParametresInternetParDefaut();
  try {
    if (!Source(Essai)) return false;
  } catch (...) {
    return false;
  }
  P = Essai;
  return true;
}

}  // namespace parametressmtp_detail
}  // namespace

TypeParametresInternet ParametresInternetParDefaut() {
  TypeParametresInternet P = ParametresInternetVides;
  P.PortIpServeur = 25;
  P.PortIpProxy = 8080;
  return P;
}

void LireParametresInternet(TypeParametresInternet& P) {
  using namespace parametressmtp_detail;
  P = ParametresInternetParDefaut();
  std::shared_ptr<TRegistryHive> Hive;
  try {
    Hive = TRegistryHive::DeRacine(HKEY_CURRENT_USER);
  } catch (...) {
    return;
  }
  if (!Hive) return;
  if (Essayer(P, [&](TypeParametresInternet& E) { return LireCleSysteme(*Hive, E); })) return;
  if (Essayer(P, [&](TypeParametresInternet& E) { return LireCleAncienne(*Hive, E); })) return;
  Essayer(P, [&](TypeParametresInternet& E) { return LireGestionnaireComptes(*Hive, E); });
  try {
    LireProxySysteme(*Hive, P);
  } catch (...) {
  }
}

void EcrireParametresInternet(const TypeParametresInternet& P) {
  using namespace parametressmtp_detail;
  std::shared_ptr<TRegistryHive> Hive = TRegistryHive::DeRacine(HKEY_CURRENT_USER);
  const char* Echec = "Impossible d'enregistrer les paramètres de connexion.";
  if (!Hive || !Hive->CreerCle(CleParametresSmtp)) throw Exception(Echec);
  const std::pair<const char*, TValeurRegistre> Valeurs[] = {
      {"NomServeur", TValeurRegistre::DeChaine(P.NomServeur)},
      {"PortIpServeur", TValeurRegistre::DEntier(P.PortIpServeur)},
      {"NomExpediteur", TValeurRegistre::DeChaine(P.NomExpediteur)},
      {"AdresseExpediteur", TValeurRegistre::DeChaine(P.AdresseExpediteur)},
      {"AdresseReponse", TValeurRegistre::DeChaine(P.AdresseReponse)},
      {"AvecAuthentification", TValeurRegistre::DEntier(P.AvecAuthentification ? 1 : 0)},
      {"Identifiant", TValeurRegistre::DeChaine(P.Identifiant)},
      {"MotDePasseCrypte", TValeurRegistre::DeChaine(Brouiller(P.MotDePasse))},
      {"UtiliserProxy", TValeurRegistre::DEntier(P.UtiliserProxy ? 1 : 0)},
      {"NomProxy", TValeurRegistre::DeChaine(P.NomProxy)},
      {"PortIpProxy", TValeurRegistre::DEntier(P.PortIpProxy)},
      {"AvecAuthentificationProxy", TValeurRegistre::DEntier(P.AvecAuthentificationProxy ? 1 : 0)},
      {"IdentifiantProxy", TValeurRegistre::DeChaine(P.IdentifiantProxy)},
      {"MotDePasseCrypteProxy", TValeurRegistre::DeChaine(Brouiller(P.MotDePasseProxy))},
  };
  for (const auto& [Nom, Valeur] : Valeurs)
    if (!Hive->EcrireValeur(CleParametresSmtp, Nom, Valeur)) throw Exception(Echec);
}

bool ParametresInternetIncomplets(const TypeParametresInternet& P) { return P.EstIncomplet(); }

void DefinirDemandeParametresInternet(TDemandeParametresInternet Rappel) {
  parametressmtp_detail::Demande() = std::move(Rappel);
}

void EnregistrerCrochetsParametresSmtp() {
  EnregistrerCrochet("DemandeParametresInternet", "screens/letters",
                     [] { return static_cast<bool>(parametressmtp_detail::Demande()); });
}

void ObtenirParametresInternet(TypeParametresInternet& P) {
  LireParametresInternet(P);
  if (!ParametresInternetIncomplets(P)) return;
  auto& Demander = parametressmtp_detail::Demande();
  if (Demander && Demander(P)) EcrireParametresInternet(P);
}

TSaisieParametresInternet TSaisieParametresInternet::DepuisParametres(const TypeParametresInternet& P) {
  TSaisieParametresInternet S;
  S.NomServeur = P.NomServeur;
  S.PortServeur = std::to_string(P.PortIpServeur);
  S.NomExpediteur = P.NomExpediteur;
  S.AdresseExpediteur = P.AdresseExpediteur;
  S.AdresseReponse = P.AdresseReponse;
  S.AvecAuthentification = P.AvecAuthentification;
  S.Identifiant = P.Identifiant;
  S.MotDePasse = P.MotDePasse;
  S.UtiliserProxy = P.UtiliserProxy;
  S.NomProxy = P.NomProxy;
  S.PortProxy = std::to_string(P.PortIpProxy);
  S.AvecAuthentificationProxy = P.AvecAuthentificationProxy;
  S.IdentifiantProxy = P.IdentifiantProxy;
  S.MotDePasseProxy = P.MotDePasseProxy;
  return S;
}

TChampParametresInternet TSaisieParametresInternet::Valider(std::string& Message, TypeParametresInternet& P) {
  using namespace parametressmtp_detail;
  if (Trim(PortServeur).empty()) PortServeur = "25";
  if (Trim(PortProxy).empty()) PortProxy = "8080";
  const std::string IdentifiantVide = ChargerChaineRessource(ChainesFicheParametresInternet_RS_ErreurIdentifiantVide);
  struct TControle {
    bool Manque;
    TChampParametresInternet Champ;
    std::string Texte;
  };
  const TControle Controles[] = {
      {Trim(NomServeur).empty(), cpiServeur, ChargerChaineRessource(ChainesFicheParametresInternet_RS_ErreurNomServeurVide)},
      {NomExpediteur.empty(), cpiNomExpediteur, ChargerChaineRessource(ChainesFicheParametresInternet_RS_ErreurNomExpediteurVide)},
      {AdresseExpediteur.empty(), cpiAdresseExpediteur,
       ChargerChaineRessource(ChainesFicheParametresInternet_RS_ErreurAdresseExpediteurVide)},
      {UtiliserProxy && NomProxy.empty(), cpiNomProxy, ChargerChaineRessource(ChainesFicheParametresInternet_RS_ErreurNomProxyVide)},
      {AvecAuthentification && Identifiant.empty(), cpiIdentifiant, IdentifiantVide},
      {AvecAuthentificationProxy && IdentifiantProxy.empty(), cpiIdentifiantProxy, IdentifiantVide},
  };
  for (const TControle& c : Controles)
    if (c.Manque) {
      Message = c.Texte;
      return c.Champ;
    }
  Word Port = 0, PortP = 0;
  if (!LirePort(PortServeur, Port) || Port == 0) {
    Message = "Le numéro de port du serveur de messagerie doit être un nombre entre 1 et 65535.";
    return cpiPortServeur;
  }
  if (!LirePort(PortProxy, PortP) || PortP == 0) {
    Message = "Le numéro de port du serveur proxy doit être un nombre entre 1 et 65535.";
    return cpiPortProxy;
  }
  Message.clear();
  P.Renseigne = true;
  P.NomServeur = Trim(NomServeur);
  P.PortIpServeur = Port;
  P.NomExpediteur = NomExpediteur;
  P.AdresseExpediteur = AdresseExpediteur;
  P.AdresseReponse = AdresseReponse;
  P.AvecAuthentification = AvecAuthentification;
  P.Identifiant = Identifiant;
  P.MotDePasse = MotDePasse;
  P.UtiliserProxy = UtiliserProxy;
  P.NomProxy = NomProxy;
  P.PortIpProxy = PortP;
  P.AvecAuthentificationProxy = AvecAuthentificationProxy;
  P.IdentifiantProxy = IdentifiantProxy;
  P.MotDePasseProxy = MotDePasseProxy;
  return cpiAucun;
}

std::string TesterParametresInternet(const TypeParametresInternet& P) {
  TClientSmtp Client;
  Client.AppliquerParametres(P);
  IPtr<IResultat> R = Client.Tester();
  if (R) {
    return FormaterChaineRessource(ChainesFicheParametresInternet_RS_EchecConnexion_S, {R->GetMessage()});
  }
  return ChargerChaineRessource(ChainesFicheParametresInternet_RS_ConnexionEtablie);
}

}  // namespace grd
