#include "tables/people/RoutinesAgent.h"

#include <algorithm>
#include <cctype>

#include "engine/PasserelleArticles.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "engine/PortsBase.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Agent.h"
#include "tables/people/Civilite.h"
#include "tables/people/Fonction.h"
#include "tables/people/InfosAgent.h"
#include "tables/people/RoutinesEleve.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace routines_agent_detail {

constexpr Integer CleFonction = 3;
constexpr Integer CleExtrait = 5;
constexpr Integer CleSanction = 6;

TPortsUtilisationAgent& PortsUtilisation() {
  static TPortsUtilisationAgent P;
  return P;
}

// A translation key's text, its French default when the language module
// has none.
std::string Texte(const char* Cle, const char* Defaut) {
  std::string T = TraduireCle(Cle);
  return T.empty() ? std::string(Defaut) : T;
}

const TypeAgent* Courant() {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  return X && XiNumeroCourant(X) ? &*X : nullptr;
}

template <class R, class F>
R SurCourant(R Vide, F&& Lire) {
  const TypeAgent* A = Courant();
  return A ? Lire(*A) : Vide;
}
template <class R, class F>
R SurAgent(Cardinal Numero, R Vide, F&& Lire) {
  TypeAgent A;
  return Numero && TAgent::Lire(Numero, A) ? Lire(A) : Vide;
}

// The contact article of a staff member; False (emptied) without one.
bool Infos(const TypeAgent& A, TypeInfosAgent& I) {
  I = TypeInfosAgent{};
  return A.InfosAgent && TInfosAgent::Lire(A.InfosAgent, I);
}
template <class R, class F>
R InfosDe(const TypeAgent& A, R Vide, F&& Lire) {
  TypeInfosAgent I;
  return Infos(A, I) ? Lire(I) : Vide;
}
template <class R, class F>
R InfosCourant(R Vide, F&& Lire) {
  return SurCourant<R>(Vide, [&](const TypeAgent& A) { return InfosDe<R>(A, Vide, Lire); });
}
template <class R, class F>
R InfosAgentDe(Cardinal Numero, R Vide, F&& Lire) {
  return SurAgent<R>(Numero, Vide, [&](const TypeAgent& A) { return InfosDe<R>(A, Vide, Lire); });
}

std::string Indicatif(const TypeInfosAgent& I, bool Toujours) {
  return Toujours || I.NumTelPort.Longueur ? I.IndicatifTelPort.GetValeur() : std::string();
}
std::string TexteTelephone(const TypeInfosAgent& I, bool AvecIndicatif) {
  TypeTelephone T;
  T.Libelle = I.IndicatifTelPort;
  T.Numero = I.NumTelPort;
  return TUtilitaireTelephone::TexteTelephone(T, AvecIndicatif);
}

std::string Initiale(const std::string& Texte) {
  if (Texte.empty()) return {};
  return MajusculesFrancais(CopierCaracteres(Texte, 1, 1));
}

std::string Libelle(const TypeAgent& A, Integer Format, bool AvecCivilite, bool AvecFonction) {
  const std::string Nom = A.Nom.GetValeur(), Prenoms = A.Prenoms.GetValeur();
  std::string T;
  switch (Format) {
    case 0: T = Nom; break;
    case 1: T = Prenoms; break;
    case 2: T = Prenoms.empty() ? Nom : Nom + " " + Prenoms; break;
    case 3: T = Prenoms.empty() ? Nom : Nom + " " + Initiale(Prenoms) + "."; break;
    case 4:
      T = Initiale(Nom) + Initiale(Prenoms);
      if (LongueurCaracteres(T) == 1) T += ".";
      break;
    case 6: T = Trim(Prenoms + " " + Trim(Nom)); break;
    default: break;
  }
  if (AvecCivilite && A.Civilite) {
    const std::string C = NomCivilite(A.Civilite);
    if (!C.empty()) T = C + " " + T;
  }
  if (AvecFonction && A.Fonction && TFonction::Existe(A.Fonction)) {
    std::string F;
    TFonction::Libelle(A.Fonction, F);
    T += " (" + F + ")";
  }
  return T;
}

bool EstInspecteur(const TypeAgent& A) {
  const Cardinal Ipr = FonctionIPR();
  return Ipr && A.Fonction == Ipr;
}

// The staff members of key Cle in its order, with their records.
std::vector<std::pair<Cardinal, TypeAgent>> EnOrdre(Integer Cle) {
  std::vector<std::pair<Cardinal, TypeAgent>> L;
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDebut(It, X, Cle);
  for (TypeAgent A; XiIterateurSuivant(It, &A);) L.emplace_back(It.Article, A);
  return L;
}

// Each staff member of key Cle kept by Garder made current in turn.
template <class F>
bool Marcher(Integer Cle, F&& Garder, const std::function<bool()>& Rappel) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return false;
  const auto L = EnOrdre(Cle);
  TNetAgent::TCurseurGarde Garde;
  for (const auto& [n, A] : L) {
    if (!Garder(A) || !XiAllerANumero(X, n)) continue;
    if (Rappel && Rappel()) return true;
  }
  return false;
}

template <class F>
Integer Compter(Integer Cle, F&& Garder) {
  Integer n = 0;
  for (const auto& [Numero, A] : EnOrdre(Cle)) n += Garder(A) ? 1 : 0;
  return n;
}

template <class F>
std::vector<Cardinal> Lister(Integer Cle, F&& Garder) {
  std::vector<Cardinal> L;
  for (const auto& [Numero, A] : EnOrdre(Cle))
    if (Garder(A)) L.push_back(Numero);
  return L;
}

// The current staff member's contact article changed through its service.
template <class F>
bool ModifierInfos(Cardinal NumeroAgent, F&& Changer) {
  TypeAgent A;
  if (!NumeroAgent || !TAgent::Lire(NumeroAgent, A)) return false;
  TypeInfosAgent I;
  if (!Infos(A, I)) return false;
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "INFOSAGENT");
  if (!T) return false;
  Changer(I);
  return PasserelleArticles().Modifier(*T, A.InfosAgent, &I);
}
template <class F>
bool ModifierInfosCourant(F&& Changer) {
  const TypeAgent* A = Courant();
  return A && ModifierInfos(XiNumeroCourant(TNetAgent::Courant()), std::forward<F>(Changer));
}

bool Utilise(Cardinal Agent) {
  const TPortsUtilisationAgent& P = PortsUtilisation();
  for (const auto* F : {&P.Suivis, &P.Sanctions, &P.DossiersDisciplinaires, &P.Punitions,
                        &P.ProgrammationsPunitions, &P.Communications})
    if (*F && (*F)(Agent)) return true;
  return false;
}

bool EcrireExtrait(Cardinal Numero, bool Valeur) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  TypeAgent A;
  if (!X || !XiLireArticle(X, Numero, &A)) return false;
  A.Extrait = Valeur ? 1 : 0;
  return XiModifierArticle(X, Numero, &A);
}

}  // namespace routines_agent_detail
}  // namespace

namespace ra = routines_agent_detail;

// ---- Fields

std::string NomAgentCourant() {
  return ra::SurCourant<std::string>({}, [](const TypeAgent& A) { return A.Nom.GetValeur(); });
}
std::string NomAgent(Cardinal Numero) {
  return ra::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return A.Nom.GetValeur(); });
}
std::string PrenomsAgentCourant() {
  return ra::SurCourant<std::string>({}, [](const TypeAgent& A) { return A.Prenoms.GetValeur(); });
}
std::string PrenomsAgent(Cardinal Numero) {
  return ra::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return A.Prenoms.GetValeur(); });
}
std::string CiviliteAgentCourant() {
  return ra::SurCourant<std::string>({}, [](const TypeAgent& A) { return NomCivilite(A.Civilite); });
}
std::string CiviliteAgent(Cardinal Numero) {
  return ra::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return NomCivilite(A.Civilite); });
}
std::string LibelleFonctionAgentCourant(bool AvecGenre) {
  return ra::SurCourant<std::string>({}, [AvecGenre](const TypeAgent& A) {
    std::string T;
    if (A.Fonction) LibelleFonction(A.Fonction, AvecGenre, T);
    return T;
  });
}
std::string LibelleFonctionAgent(Cardinal Numero, bool AvecGenre) {
  return ra::SurAgent<std::string>(Numero, {}, [AvecGenre](const TypeAgent& A) {
    std::string T;
    if (A.Fonction) LibelleFonction(A.Fonction, AvecGenre, T);
    return T;
  });
}
std::string LibelleAgentCourant(Integer Format, bool AvecCivilite, bool AvecFonction) {
  return ra::SurCourant<std::string>(
      {}, [&](const TypeAgent& A) { return ra::Libelle(A, Format, AvecCivilite, AvecFonction); });
}
std::string LibelleAgent(Cardinal Numero, Integer Format, bool AvecCivilite, bool AvecFonction) {
  return ra::SurAgent<std::string>(
      Numero, {}, [&](const TypeAgent& A) { return ra::Libelle(A, Format, AvecCivilite, AvecFonction); });
}
std::string DescriptionAgentCourant() {
  return ra::SurCourant<std::string>({}, [](const TypeAgent& A) {
    return "Ident = " + std::to_string(A.Ident) + ";Nom = '" + A.Nom.GetValeur() + "';Prénoms = '" +
           A.Prenoms.GetValeur() + "';";
  });
}

#define GRD_CHAMP_INFOS_AGENT(Courante, ParNumero, Champ)                                                        \
  std::string Courante() {                                                                                      \
    return ra::InfosCourant<std::string>({}, [](const TypeInfosAgent& I) { return I.Champ.GetValeur(); });      \
  }                                                                                                             \
  std::string ParNumero(Cardinal Numero) {                                                                      \
    return ra::InfosAgentDe<std::string>(Numero, {}, [](const TypeInfosAgent& I) { return I.Champ.GetValeur(); }); \
  }
GRD_CHAMP_INFOS_AGENT(EmailAgentCourant, EmailAgent, Email)
GRD_CHAMP_INFOS_AGENT(Adresse1AgentCourant, Adresse1Agent, Adresse1)
GRD_CHAMP_INFOS_AGENT(Adresse2AgentCourant, Adresse2Agent, Adresse2)
GRD_CHAMP_INFOS_AGENT(Adresse3AgentCourant, Adresse3Agent, Adresse3)
GRD_CHAMP_INFOS_AGENT(Adresse4AgentCourant, Adresse4Agent, Adresse4)
GRD_CHAMP_INFOS_AGENT(VilleAgentCourant, VilleAgent, Ville)
GRD_CHAMP_INFOS_AGENT(CodePostalAgentCourant, CodePostalAgent, CodePostal)
GRD_CHAMP_INFOS_AGENT(NumTelFixeAgentCourant, NumTelFixeAgent, NumTelFixe)
#undef GRD_CHAMP_INFOS_AGENT

std::string NumTelFixeFormateAgentCourant() { return FormaterTelephonePortable(NumTelFixeAgentCourant()); }
std::string TelephonePortableFormateAgentCourant() {
  return FormaterTelephonePortable(
      ra::InfosCourant<std::string>({}, [](const TypeInfosAgent& I) { return I.NumTelPort.GetValeur(); }));
}
std::string IndicatifTelPortAgentCourant(bool Toujours) {
  return ra::InfosCourant<std::string>({}, [Toujours](const TypeInfosAgent& I) { return ra::Indicatif(I, Toujours); });
}
std::string IndicatifTelPortAgent(Cardinal Numero, bool Toujours) {
  return ra::InfosAgentDe<std::string>(Numero, {},
                                       [Toujours](const TypeInfosAgent& I) { return ra::Indicatif(I, Toujours); });
}
std::string TexteTelephonePortableAgentCourant(bool AvecIndicatif) {
  return ra::InfosCourant<std::string>(
      {}, [AvecIndicatif](const TypeInfosAgent& I) { return ra::TexteTelephone(I, AvecIndicatif); });
}
std::string TexteTelephonePortableAgent(Cardinal Numero, bool AvecIndicatif) {
  return ra::InfosAgentDe<std::string>(
      Numero, {}, [AvecIndicatif](const TypeInfosAgent& I) { return ra::TexteTelephone(I, AvecIndicatif); });
}
void LoginAgentCourant(TypeLoginCrypte& Login) {
  Login = ra::InfosCourant<TypeLoginCrypte>({}, [](const TypeInfosAgent& I) { return I.Login; });
}
void LoginAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  Login = ra::InfosAgentDe<TypeLoginCrypte>(Numero, {}, [](const TypeInfosAgent& I) { return I.Login; });
}
void MotDePasseAgentCourant(TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse = ra::InfosCourant<TypeMotDePasseCrypte>({}, [](const TypeInfosAgent& I) { return I.MotDePasseInternet; });
}
void MotDePasseAgent(Cardinal Numero, TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse =
      ra::InfosAgentDe<TypeMotDePasseCrypte>(Numero, {}, [](const TypeInfosAgent& I) { return I.MotDePasseInternet; });
}
bool AutorisationEmailAgentCourant() {
  return ra::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.AutorisationEmail != 0; });
}
bool AutorisationEmailAgent(Cardinal Numero) {
  return ra::InfosAgentDe<bool>(Numero, false, [](const TypeInfosAgent& I) { return I.AutorisationEmail != 0; });
}
bool AutorisationSMSAgentCourant() {
  return ra::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.AutorisationSMS != 0; });
}
bool AutorisationSMSAgent(Cardinal Numero) {
  return ra::InfosAgentDe<bool>(Numero, false, [](const TypeInfosAgent& I) { return I.AutorisationSMS != 0; });
}
bool MotDePasseMasqueAgentCourant() {
  return ra::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.MotDePasseMasque != 0; });
}
bool ParentsAutorisesEmailAgent(Cardinal Numero) {
  return ra::SurAgent<bool>(Numero, false, [](const TypeAgent& A) {
    return A.InfosAgent && ParentsAutorisesEmailInfosAgent(A.InfosAgent);
  });
}
bool AutorisationSanctionAgentCourant() {
  return ra::SurCourant<bool>(false, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
bool AutorisationSanctionAgent(Cardinal Numero) {
  return ra::SurAgent<bool>(Numero, false, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
bool AgentCourantExtrait() {
  return ra::SurCourant<bool>(false, [](const TypeAgent& A) { return A.Extrait != 0; });
}
bool AgentCourantAUnUtilisateur() {
  return ra::SurCourant<bool>(false, [](const TypeAgent& A) { return A.Utilisateur != 0; });
}
Cardinal FonctionAgent(Cardinal Numero) {
  return ra::SurAgent<Cardinal>(Numero, 0, [](const TypeAgent& A) { return A.Fonction; });
}
bool AgentExiste(Cardinal Numero) { return Numero && TNetAgent::Existe(Numero); }

// ---- Inspectors and personnel

bool AgentCourantEstInspecteur() { return ra::SurCourant<bool>(false, ra::EstInspecteur); }
bool AgentCourantEstPersonnel() {
  return ra::SurCourant<bool>(false, [](const TypeAgent& A) { return !ra::EstInspecteur(A); });
}
bool AgentEstInspecteur(Cardinal Numero) { return ra::SurAgent<bool>(Numero, false, ra::EstInspecteur); }

// ---- Changes of the contact details

#define GRD_MODIFIER_INFOS_AGENT(Nom, Champ)                                                       \
  bool Nom(const std::string& Texte) {                                                             \
    return ra::ModifierInfosCourant([&](TypeInfosAgent& I) { I.Champ.SetValeur(Texte); });        \
  }
GRD_MODIFIER_INFOS_AGENT(ModifierAdresse1Agent, Adresse1)
GRD_MODIFIER_INFOS_AGENT(ModifierAdresse2Agent, Adresse2)
GRD_MODIFIER_INFOS_AGENT(ModifierAdresse3Agent, Adresse3)
GRD_MODIFIER_INFOS_AGENT(ModifierAdresse4Agent, Adresse4)
GRD_MODIFIER_INFOS_AGENT(ModifierVilleAgent, Ville)
GRD_MODIFIER_INFOS_AGENT(ModifierCodePostalAgent, CodePostal)
GRD_MODIFIER_INFOS_AGENT(ModifierNumTelFixeAgent, NumTelFixe)
GRD_MODIFIER_INFOS_AGENT(ModifierNumTelPortAgent, NumTelPort)
GRD_MODIFIER_INFOS_AGENT(ModifierIndicatifTelPortAgent, IndicatifTelPort)
GRD_MODIFIER_INFOS_AGENT(ModifierEmailAgent, Email)
#undef GRD_MODIFIER_INFOS_AGENT

bool ModifierLoginAgent(const TypeLoginCrypte& Login) {
  return ra::ModifierInfosCourant([&](TypeInfosAgent& I) { I.Login = Login; });
}
bool ModifierAutorisationSMSAgent(bool Valeur) {
  return ra::ModifierInfosCourant([&](TypeInfosAgent& I) { I.AutorisationSMS = Valeur ? 1 : 0; });
}
bool ModifierAutorisationEmailAgent(bool Valeur) {
  return ra::ModifierInfosCourant([&](TypeInfosAgent& I) { I.AutorisationEmail = Valeur ? 1 : 0; });
}
bool ModifierExpediteursAutorisesEmailAgent(Byte Expediteurs) {
  return ra::ModifierInfosCourant([&](TypeInfosAgent& I) { I.ExpediteursAutorisesEmail = Expediteurs; });
}
bool ModifierMotDePasseAgent(const TypeMotDePasseCrypte& MotDePasse, bool Masque) {
  return ra::ModifierInfosCourant([&](TypeInfosAgent& I) {
    I.MotDePasseInternet = MotDePasse;
    I.MotDePasseMasque = Masque ? 1 : 0;
  });
}
bool ModifierLoginAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login) {
  return ra::ModifierInfos(Numero, [&](TypeInfosAgent& I) { I.Login = Login; });
}
bool ModifierMotDePasseAgentNumero(Cardinal Numero, const TypeMotDePasseCrypte& MotDePasse, bool Masque) {
  return ra::ModifierInfos(Numero, [&](TypeInfosAgent& I) {
    I.MotDePasseInternet = MotDePasse;
    I.MotDePasseMasque = Masque ? 1 : 0;
  });
}

// ---- Searches

bool ChercherAgentParIdent(Cardinal Ident) { return TNetAgent::ChercherParIdent(Ident); }

bool ChercherAgentParNom(const std::string& Nom, const std::string& Prenoms) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return false;
  X->Nom.SetValeur(Nom);
  X->Prenoms.SetValeur(Prenoms);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool AllerAAgentDeLaFonction(Integer Rang, Cardinal NumeroFonction) {
  const std::vector<Cardinal> L = AgentsDeLaFonction(NumeroFonction);
  if (Rang < 1 || Rang > static_cast<Integer>(L.size())) return false;
  return XiAllerANumero(TNetAgent::Courant(), L[static_cast<std::size_t>(Rang - 1)]);
}

// ---- Walks and counts

bool ParcourirPersonnels(const std::function<bool()>& Rappel) {
  return ra::Marcher(ra::CleFonction, [](const TypeAgent& A) { return !ra::EstInspecteur(A); }, Rappel);
}
bool ParcourirPersonnelsExtraits(const std::function<bool()>& Rappel) {
  return ra::Marcher(ra::CleExtrait, [](const TypeAgent& A) { return A.Extrait && !ra::EstInspecteur(A); }, Rappel);
}
bool ParcourirInspecteurs(const std::function<bool()>& Rappel) {
  return ra::Marcher(ra::CleFonction, ra::EstInspecteur, Rappel);
}
bool ParcourirInspecteursExtraits(const std::function<bool()>& Rappel) {
  return ra::Marcher(ra::CleExtrait, [](const TypeAgent& A) { return A.Extrait && ra::EstInspecteur(A); }, Rappel);
}
bool ParcourirAgentsDeLaFonction(Cardinal NumeroFonction, const std::function<bool()>& Rappel) {
  return ra::Marcher(
      ra::CleFonction, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; }, Rappel);
}
bool ParcourirAgentsAutorisesSanction(const std::function<bool()>& Rappel) {
  return ra::Marcher(ra::CleSanction, [](const TypeAgent& A) { return A.AutorisationSanction != 0; }, Rappel);
}
Integer NombrePersonnels() { return ra::Compter(0, [](const TypeAgent& A) { return !ra::EstInspecteur(A); }); }
Integer NombreInspecteurs() { return ra::Compter(0, ra::EstInspecteur); }
Integer NombrePersonnelsExtraits() {
  return ra::Compter(0, [](const TypeAgent& A) { return A.Extrait && !ra::EstInspecteur(A); });
}
Integer NombreInspecteursExtraits() {
  return ra::Compter(0, [](const TypeAgent& A) { return A.Extrait && ra::EstInspecteur(A); });
}
Integer NombreAgentsDeLaFonction(Cardinal NumeroFonction) {
  return ra::Compter(0, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; });
}
Integer NombreAgentsAutorisesSanction() {
  return ra::Compter(0, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
Integer CompterAgentsExtraits() { return ra::Compter(0, [](const TypeAgent& A) { return A.Extrait != 0; }); }

// ---- Lists

std::vector<Cardinal> AgentsDeLaCivilite(Cardinal NumeroCivilite) {
  return ra::Lister(0, [NumeroCivilite](const TypeAgent& A) { return A.Civilite == NumeroCivilite; });
}
std::vector<Cardinal> AgentsDesInfosAgent(Cardinal NumeroInfosAgent) {
  return ra::Lister(0, [NumeroInfosAgent](const TypeAgent& A) { return A.InfosAgent == NumeroInfosAgent; });
}
std::vector<Cardinal> AgentsDeLaFonction(Cardinal NumeroFonction) {
  return ra::Lister(ra::CleFonction, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; });
}
std::vector<Cardinal> ListePersonnels() {
  return ra::Lister(0, [](const TypeAgent& A) { return !ra::EstInspecteur(A); });
}
std::vector<Cardinal> ListeInspecteurs() { return ra::Lister(0, ra::EstInspecteur); }
std::vector<Cardinal> ListePersonnelsExtraits() {
  return ra::Lister(0, [](const TypeAgent& A) { return A.Extrait && !ra::EstInspecteur(A); });
}

// ---- Extraction

bool DefinirExtraitAgentCourant(bool Valeur) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Extrait = Valeur ? 1 : 0;
  return XiModifier(X);
}
void DefinirExtraitAgents(const std::vector<Cardinal>& Selection, bool Valeur) {
  for (const Cardinal n : Selection) ra::EcrireExtrait(n, Valeur);
}
void DefinirExtraitPersonnels(bool Valeur) {
  for (const Cardinal n : ListePersonnels()) ra::EcrireExtrait(n, Valeur);
}
void DefinirExtraitInspecteurs(bool Valeur) {
  for (const Cardinal n : ListeInspecteurs()) ra::EcrireExtrait(n, Valeur);
}
void ExtraireTousLesPersonnels() { DefinirExtraitPersonnels(true); }
void ExtraireTousLesInspecteurs() { DefinirExtraitInspecteurs(true); }
void ExtraireSelectionPersonnels(const std::vector<Cardinal>& Selection) {
  DefinirExtraitPersonnels(false);
  DefinirExtraitAgents(Selection, true);
}
void ExtraireSelectionInspecteurs(const std::vector<Cardinal>& Selection) {
  DefinirExtraitInspecteurs(false);
  DefinirExtraitAgents(Selection, true);
}
void RetirerSelectionDeLExtraction(const std::vector<Cardinal>& Selection) { DefinirExtraitAgents(Selection, false); }

// ---- E-mail

bool SelectionAvecEmail(const std::vector<Cardinal>& Selection) {
  return std::any_of(Selection.begin(), Selection.end(), [](Cardinal n) { return !EmailAgent(n).empty(); });
}
bool SelectionToutesAvecEmail(const std::vector<Cardinal>& Selection) {
  return std::all_of(Selection.begin(), Selection.end(), [](Cardinal n) { return !EmailAgent(n).empty(); });
}

// ---- Use and deletion

void DefinirPortsUtilisationAgent(TPortsUtilisationAgent Ports) { ra::PortsUtilisation() = std::move(Ports); }

void EnregistrerCrochetsRoutinesAgent() {
  EnregistrerCrochet("PortsUtilisationAgent", "tables/schoollife", [] {
    const auto& P = ra::PortsUtilisation();
    return UnDefini(P.Suivis, P.Sanctions, P.DossiersDisciplinaires, P.Punitions, P.ProgrammationsPunitions,
                    P.Communications);
  });
}

bool AgentCourantEstUtilise() {
  const TypeAgent* A = ra::Courant();
  return A && ra::Utilise(XiNumeroCourant(TNetAgent::Courant()));
}

bool AgentUtilise(Cardinal Numero) { return AgentExiste(Numero) && ra::Utilise(Numero); }

bool SupprimerTableauAgents(const std::vector<Cardinal>& Numeros) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "AGENT");
  if (!T) return false;
  bool Resultat = true;
  for (const Cardinal n : Numeros)
    if (!PasserelleArticles().Supprimer(*T, n)) Resultat = false;
  return Resultat;
}

bool SupprimerAgents(const std::vector<Cardinal>& Selection) {
  if (Selection.empty()) return false;
  std::vector<Cardinal> Libres;
  std::size_t Utilises = 0;
  for (const Cardinal n : Selection) {
    if (AgentUtilise(n))
      ++Utilises;
    else
      Libres.push_back(n);
  }
  if (Libres.empty()) {
    DialogueMessage(TGenreDialogue::Information,
                    Selection.size() == 1
                        ? ra::Texte("GrdAgentUtilise", "Ce personnel est utilisé : il ne peut pas être supprimé.")
                        : ra::Texte("GrdAgentUtilises", "Ces personnels sont utilisés : ils ne peuvent pas être supprimés."));
    return false;
  }
  std::string Question;
  if (Utilises > 0) {
    Question = std::to_string(Utilises) + " " + ra::Texte("GrdAgentPersonne", "personnel");
    Question += Utilises == 1 ? " " + ra::Texte("GrdAgentNeSeraPasSupprime", "ne sera pas supprimé.")
                              : ra::Texte("GrdAgentNeSerontPasSupprimes", "s ne seront pas supprimés.");
    Question += "\n" + ra::Texte("GrdAgentVoulezVousSupprimerReste", "Voulez-vous supprimer les autres ?");
  } else {
    Question = ra::Texte("GrdAgentConfirmerSuppressionSelection",
                         "Voulez-vous supprimer les personnels sélectionnés ?");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  SupprimerTableauAgents(Libres);
  return true;
}

}  // namespace grd
