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
#include "tables/people/RoutinesResponsable.h"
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

namespace rtag = routines_agent_detail;

// ---- Fields

std::string NomAgentCourant() {
  return rtag::SurCourant<std::string>({}, [](const TypeAgent& A) { return A.Nom.GetValeur(); });
}
std::string NomAgent(Cardinal Numero) {
  return rtag::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return A.Nom.GetValeur(); });
}
std::string PrenomsAgentCourant() {
  return rtag::SurCourant<std::string>({}, [](const TypeAgent& A) { return A.Prenoms.GetValeur(); });
}
std::string PrenomsAgent(Cardinal Numero) {
  return rtag::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return A.Prenoms.GetValeur(); });
}
std::string CiviliteAgentCourant() {
  return rtag::SurCourant<std::string>({}, [](const TypeAgent& A) { return NomCivilite(A.Civilite); });
}
std::string CiviliteAgent(Cardinal Numero) {
  return rtag::SurAgent<std::string>(Numero, {}, [](const TypeAgent& A) { return NomCivilite(A.Civilite); });
}
std::string LibelleFonctionAgentCourant(bool AvecGenre) {
  return rtag::SurCourant<std::string>({}, [AvecGenre](const TypeAgent& A) {
    std::string T;
    if (A.Fonction) LibelleFonction(A.Fonction, AvecGenre, T);
    return T;
  });
}
std::string LibelleFonctionAgent(Cardinal Numero, bool AvecGenre) {
  return rtag::SurAgent<std::string>(Numero, {}, [AvecGenre](const TypeAgent& A) {
    std::string T;
    if (A.Fonction) LibelleFonction(A.Fonction, AvecGenre, T);
    return T;
  });
}
std::string LibelleAgentCourant(Integer Format, bool AvecCivilite, bool AvecFonction) {
  return rtag::SurCourant<std::string>(
      {}, [&](const TypeAgent& A) { return rtag::Libelle(A, Format, AvecCivilite, AvecFonction); });
}
std::string LibelleAgent(Cardinal Numero, Integer Format, bool AvecCivilite, bool AvecFonction) {
  return rtag::SurAgent<std::string>(
      Numero, {}, [&](const TypeAgent& A) { return rtag::Libelle(A, Format, AvecCivilite, AvecFonction); });
}
std::string DescriptionAgentCourant() {
  return rtag::SurCourant<std::string>({}, [](const TypeAgent& A) {
    return "Ident = " + std::to_string(A.Ident) + ";Nom = '" + A.Nom.GetValeur() + "';Prénoms = '" +
           A.Prenoms.GetValeur() + "';";
  });
}

#define GRD_CHAMP_INFOS_AGENT(Courante, ParNumero, Champ)                                                        \
  std::string Courante() {                                                                                      \
    return rtag::InfosCourant<std::string>({}, [](const TypeInfosAgent& I) { return I.Champ.GetValeur(); });      \
  }                                                                                                             \
  std::string ParNumero(Cardinal Numero) {                                                                      \
    return rtag::InfosAgentDe<std::string>(Numero, {}, [](const TypeInfosAgent& I) { return I.Champ.GetValeur(); }); \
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
      rtag::InfosCourant<std::string>({}, [](const TypeInfosAgent& I) { return I.NumTelPort.GetValeur(); }));
}
std::string IndicatifTelPortAgentCourant(bool Toujours) {
  return rtag::InfosCourant<std::string>({}, [Toujours](const TypeInfosAgent& I) { return rtag::Indicatif(I, Toujours); });
}
std::string IndicatifTelPortAgent(Cardinal Numero, bool Toujours) {
  return rtag::InfosAgentDe<std::string>(Numero, {},
                                       [Toujours](const TypeInfosAgent& I) { return rtag::Indicatif(I, Toujours); });
}
std::string TexteTelephonePortableAgentCourant(bool AvecIndicatif) {
  return rtag::InfosCourant<std::string>(
      {}, [AvecIndicatif](const TypeInfosAgent& I) { return rtag::TexteTelephone(I, AvecIndicatif); });
}
std::string TexteTelephonePortableAgent(Cardinal Numero, bool AvecIndicatif) {
  return rtag::InfosAgentDe<std::string>(
      Numero, {}, [AvecIndicatif](const TypeInfosAgent& I) { return rtag::TexteTelephone(I, AvecIndicatif); });
}
void LoginAgentCourant(TypeLoginCrypte& Login) {
  Login = rtag::InfosCourant<TypeLoginCrypte>({}, [](const TypeInfosAgent& I) { return I.Login; });
}
void LoginAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  Login = rtag::InfosAgentDe<TypeLoginCrypte>(Numero, {}, [](const TypeInfosAgent& I) { return I.Login; });
}
void MotDePasseAgentCourant(TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse = rtag::InfosCourant<TypeMotDePasseCrypte>({}, [](const TypeInfosAgent& I) { return I.MotDePasseInternet; });
}
void MotDePasseAgent(Cardinal Numero, TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse =
      rtag::InfosAgentDe<TypeMotDePasseCrypte>(Numero, {}, [](const TypeInfosAgent& I) { return I.MotDePasseInternet; });
}
bool AutorisationEmailAgentCourant() {
  return rtag::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.AutorisationEmail != 0; });
}
bool AutorisationEmailAgent(Cardinal Numero) {
  return rtag::InfosAgentDe<bool>(Numero, false, [](const TypeInfosAgent& I) { return I.AutorisationEmail != 0; });
}
bool AutorisationSMSAgentCourant() {
  return rtag::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.AutorisationSMS != 0; });
}
bool AutorisationSMSAgent(Cardinal Numero) {
  return rtag::InfosAgentDe<bool>(Numero, false, [](const TypeInfosAgent& I) { return I.AutorisationSMS != 0; });
}
bool MotDePasseMasqueAgentCourant() {
  return rtag::InfosCourant<bool>(false, [](const TypeInfosAgent& I) { return I.MotDePasseMasque != 0; });
}
bool ParentsAutorisesEmailAgent(Cardinal Numero) {
  return rtag::SurAgent<bool>(Numero, false, [](const TypeAgent& A) {
    return A.InfosAgent && ParentsAutorisesEmailInfosAgent(A.InfosAgent);
  });
}
bool AutorisationSanctionAgentCourant() {
  return rtag::SurCourant<bool>(false, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
bool AutorisationSanctionAgent(Cardinal Numero) {
  return rtag::SurAgent<bool>(Numero, false, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
bool AgentCourantExtrait() {
  return rtag::SurCourant<bool>(false, [](const TypeAgent& A) { return A.Extrait != 0; });
}
bool AgentCourantAUnUtilisateur() {
  return rtag::SurCourant<bool>(false, [](const TypeAgent& A) { return A.Utilisateur != 0; });
}
Cardinal FonctionAgent(Cardinal Numero) {
  return rtag::SurAgent<Cardinal>(Numero, 0, [](const TypeAgent& A) { return A.Fonction; });
}
bool AgentExiste(Cardinal Numero) { return Numero && TNetAgent::Existe(Numero); }

// ---- Inspectors and personnel

bool AgentCourantEstInspecteur() { return rtag::SurCourant<bool>(false, rtag::EstInspecteur); }
bool AgentCourantEstPersonnel() {
  return rtag::SurCourant<bool>(false, [](const TypeAgent& A) { return !rtag::EstInspecteur(A); });
}
bool AgentEstInspecteur(Cardinal Numero) { return rtag::SurAgent<bool>(Numero, false, rtag::EstInspecteur); }

// ---- Changes of the contact details

#define GRD_MODIFIER_INFOS_AGENT(Nom, Champ)                                                       \
  bool Nom(const std::string& Texte) {                                                             \
    return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) { I.Champ.SetValeur(Texte); });        \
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
  return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) { I.Login = Login; });
}
bool ModifierAutorisationSMSAgent(bool Valeur) {
  return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) { I.AutorisationSMS = Valeur ? 1 : 0; });
}
bool ModifierAutorisationEmailAgent(bool Valeur) {
  return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) { I.AutorisationEmail = Valeur ? 1 : 0; });
}
bool ModifierExpediteursAutorisesEmailAgent(Byte Expediteurs) {
  return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) { I.ExpediteursAutorisesEmail = Expediteurs; });
}
bool ModifierMotDePasseAgent(const TypeMotDePasseCrypte& MotDePasse, bool Masque) {
  return rtag::ModifierInfosCourant([&](TypeInfosAgent& I) {
    I.MotDePasseInternet = MotDePasse;
    I.MotDePasseMasque = Masque ? 1 : 0;
  });
}
bool ModifierLoginAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login) {
  return rtag::ModifierInfos(Numero, [&](TypeInfosAgent& I) { I.Login = Login; });
}
bool ModifierMotDePasseAgentNumero(Cardinal Numero, const TypeMotDePasseCrypte& MotDePasse, bool Masque) {
  return rtag::ModifierInfos(Numero, [&](TypeInfosAgent& I) {
    I.MotDePasseInternet = MotDePasse;
    I.MotDePasseMasque = Masque ? 1 : 0;
  });
}

IPtr<IResultat> AffecterLoginAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login) {
  if (ModifierLoginAgentNumero(Numero, Login)) return nullptr;
  return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Erreur AffecterLoginAgentNumero")));
}

IPtr<IResultat> AffecterMotDePasseAgentNumero(Cardinal Numero, const TypeMotDePasseCrypte& MotDePasse) {
  const bool Masque =
      rtag::InfosAgentDe<bool>(Numero, false, [](const TypeInfosAgent& I) { return I.MotDePasseMasque != 0; });
  if (ModifierMotDePasseAgentNumero(Numero, MotDePasse, Masque)) return nullptr;
  return IPtr<IResultat>(grd::Creer<TErreur>(std::string("Erreur AffecterMotDePasseAgentNumero")));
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

bool ChercherAgentExtraitParNom(const std::string& Nom) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNombreArticles(X)) return false;
  X->Extrait = 1;
  X->Nom.SetValeur(Nom);
  X->Prenoms.SetValeur("");
  XiChercher(X, rtag::CleExtrait);
  if (StatutXi <= 0 || !XiNumeroCourant(X)) XiDernier(X, rtag::CleExtrait);
  if (!X->Extrait) XiPrecedent(X, rtag::CleExtrait);
  return XiNumeroCourant(X) && X->Ident > 1;
}

Integer RangAgentDansSaFonction(Integer Position) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || Position < 1) return 0;
  TypeAgent A;
  if (!XiLireALaPosition(X, rtag::CleFonction, static_cast<Cardinal>(Position), &A)) return 0;
  Integer Rang = 0;
  for (Integer p = Position; p >= 1; --p) {
    TypeAgent B;
    if (!XiLireALaPosition(X, rtag::CleFonction, static_cast<Cardinal>(p), &B) || B.Fonction != A.Fonction) break;
    ++Rang;
  }
  return Rang;
}

Integer PositionAgentPersonnel(Integer Index) {
  Integer Vus = 0, Position = 0;
  for (const auto& [n, A] : rtag::EnOrdre(rtag::CleFonction)) {
    ++Position;
    if (!rtag::EstInspecteur(A) && ++Vus == Index) return Position;
  }
  return 0;
}

Integer IndexAgentPersonnel(Integer Position) {
  if (Position <= 0) return 0;
  const auto L = rtag::EnOrdre(rtag::CleFonction);
  if (Position > static_cast<Integer>(L.size())) return 0;
  Integer Avant = 0;
  for (Integer p = 1; p < Position; ++p) Avant += rtag::EstInspecteur(L[static_cast<std::size_t>(p - 1)].second) ? 0 : 1;
  return Avant;
}

void PositionsAgentsDuGenrePersonnel(Byte GenrePersonnel, std::vector<Integer>& Positions) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return;
  std::vector<Cardinal> Fonctions;
  ParcourirFonctionsDuGenrePersonnel(
      [&Fonctions] {
        Fonctions.push_back(XiNumeroCourant(TNetFonction::Courant()));
        return false;
      },
      GenrePersonnel);
  for (const Cardinal F : Fonctions)
    for (const Cardinal n : AgentsDeLaFonction(F))
      Positions.push_back(static_cast<Integer>(XiPositionDeNumero(X, n, 2)));
}

// ---- Walks and counts

bool ParcourirPersonnels(const std::function<bool()>& Rappel) {
  return rtag::Marcher(rtag::CleFonction, [](const TypeAgent& A) { return !rtag::EstInspecteur(A); }, Rappel);
}
bool ParcourirPersonnelsExtraits(const std::function<bool()>& Rappel) {
  return rtag::Marcher(rtag::CleExtrait, [](const TypeAgent& A) { return A.Extrait && !rtag::EstInspecteur(A); }, Rappel);
}
bool ParcourirInspecteurs(const std::function<bool()>& Rappel) {
  return rtag::Marcher(rtag::CleFonction, rtag::EstInspecteur, Rappel);
}
bool ParcourirInspecteursExtraits(const std::function<bool()>& Rappel) {
  return rtag::Marcher(rtag::CleExtrait, [](const TypeAgent& A) { return A.Extrait && rtag::EstInspecteur(A); }, Rappel);
}
bool ParcourirAgentsDeLaFonction(Cardinal NumeroFonction, const std::function<bool()>& Rappel) {
  return rtag::Marcher(
      rtag::CleFonction, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; }, Rappel);
}
bool ParcourirAgentsAutorisesSanction(const std::function<bool()>& Rappel) {
  return rtag::Marcher(rtag::CleSanction, [](const TypeAgent& A) { return A.AutorisationSanction != 0; }, Rappel);
}
Integer NombrePersonnels() { return rtag::Compter(0, [](const TypeAgent& A) { return !rtag::EstInspecteur(A); }); }
Integer NombreInspecteurs() { return rtag::Compter(0, rtag::EstInspecteur); }
Integer NombrePersonnelsExtraits() {
  return rtag::Compter(0, [](const TypeAgent& A) { return A.Extrait && !rtag::EstInspecteur(A); });
}
Integer NombreInspecteursExtraits() {
  return rtag::Compter(0, [](const TypeAgent& A) { return A.Extrait && rtag::EstInspecteur(A); });
}
Integer NombreAgentsDeLaFonction(Cardinal NumeroFonction) {
  return rtag::Compter(0, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; });
}
Integer NombreAgentsAutorisesSanction() {
  return rtag::Compter(0, [](const TypeAgent& A) { return A.AutorisationSanction != 0; });
}
Integer CompterAgentsExtraits() { return rtag::Compter(0, [](const TypeAgent& A) { return A.Extrait != 0; }); }

Integer NombreAgentsExtraits() {
  Integer Position = 0;
  for (const auto& [n, A] : rtag::EnOrdre(rtag::CleExtrait)) {
    ++Position;
    if (!A.Extrait) return Position - 1;
  }
  return Position;
}

// ---- Lists

std::vector<Cardinal> AgentsDeLaCivilite(Cardinal NumeroCivilite) {
  return rtag::Lister(0, [NumeroCivilite](const TypeAgent& A) { return A.Civilite == NumeroCivilite; });
}
std::vector<Cardinal> AgentsDesInfosAgent(Cardinal NumeroInfosAgent) {
  return rtag::Lister(0, [NumeroInfosAgent](const TypeAgent& A) { return A.InfosAgent == NumeroInfosAgent; });
}
std::vector<Cardinal> AgentsDeLaFonction(Cardinal NumeroFonction) {
  return rtag::Lister(rtag::CleFonction, [NumeroFonction](const TypeAgent& A) { return A.Fonction == NumeroFonction; });
}
std::vector<Cardinal> ListePersonnels() {
  return rtag::Lister(0, [](const TypeAgent& A) { return !rtag::EstInspecteur(A); });
}
std::vector<Cardinal> ListeInspecteurs() { return rtag::Lister(0, rtag::EstInspecteur); }
std::vector<Cardinal> ListePersonnelsExtraits() {
  return rtag::Lister(0, [](const TypeAgent& A) { return A.Extrait && !rtag::EstInspecteur(A); });
}

// ---- Extraction

bool DefinirExtraitAgentCourant(bool Valeur) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  X->Extrait = Valeur ? 1 : 0;
  return XiModifier(X);
}
void DefinirExtraitAgents(const std::vector<Cardinal>& Selection, bool Valeur) {
  for (const Cardinal n : Selection) rtag::EcrireExtrait(n, Valeur);
}
void DefinirExtraitPersonnels(bool Valeur) {
  for (const Cardinal n : ListePersonnels()) rtag::EcrireExtrait(n, Valeur);
}
void DefinirExtraitInspecteurs(bool Valeur) {
  for (const Cardinal n : ListeInspecteurs()) rtag::EcrireExtrait(n, Valeur);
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

namespace {
namespace routines_agent_sms_detail {

// 1: accepts SMS with a reachable number; 2: accepts SMS, number not
// reachable; 0: refuses SMS or has no mobile number (or no contact
// article).
int EtatSMS(Cardinal Numero) {
  return rtag::InfosAgentDe<int>(Numero, 0, [](const TypeInfosAgent& I) {
    if (!I.AutorisationSMS || !I.NumTelPort.Longueur) return 0;
    TypeTelephoneResponsable T;
    T.Indicatif = I.IndicatifTelPort;
    T.Numero = I.NumTelPort;
    return EstNumeroPortableValide(T) ? 1 : 2;
  });
}

Integer Compter(const std::vector<Cardinal>& Selection, int Etat) {
  return static_cast<Integer>(
      std::count_if(Selection.begin(), Selection.end(), [Etat](Cardinal n) { return EtatSMS(n) == Etat; }));
}

}  // namespace routines_agent_sms_detail
}  // namespace

void ExtraireAgentsPourSMS(const std::vector<Cardinal>& Selection) {
  DefinirExtraitPersonnels(false);
  for (const Cardinal n : Selection)
    if (routines_agent_sms_detail::EtatSMS(n) == 1) rtag::EcrireExtrait(n, true);
}

Integer NombreAgentsSMSNumeroValide(const std::vector<Cardinal>& Selection) {
  return routines_agent_sms_detail::Compter(Selection, 1);
}
Integer NombreAgentsSMSNumeroInvalide(const std::vector<Cardinal>& Selection) {
  return routines_agent_sms_detail::Compter(Selection, 2);
}
Integer NombreAgentsSansSMS(const std::vector<Cardinal>& Selection) {
  return routines_agent_sms_detail::Compter(Selection, 0);
}

// ---- E-mail

bool SelectionAvecEmail(const std::vector<Cardinal>& Selection) {
  return std::any_of(Selection.begin(), Selection.end(), [](Cardinal n) { return !EmailAgent(n).empty(); });
}
bool SelectionToutesAvecEmail(const std::vector<Cardinal>& Selection) {
  return std::all_of(Selection.begin(), Selection.end(), [](Cardinal n) { return !EmailAgent(n).empty(); });
}

// ---- Use and deletion

void DefinirPortsUtilisationAgent(TPortsUtilisationAgent Ports) { rtag::PortsUtilisation() = std::move(Ports); }

void EnregistrerCrochetsRoutinesAgent() {
  EnregistrerCrochet("PortsUtilisationAgent", "tables/schoollife", [] {
    const auto& P = rtag::PortsUtilisation();
    return UnDefini(P.Suivis, P.Sanctions, P.DossiersDisciplinaires, P.Punitions, P.ProgrammationsPunitions,
                    P.Communications);
  });
}

bool AgentCourantEstUtilise() {
  const TypeAgent* A = rtag::Courant();
  return A && rtag::Utilise(XiNumeroCourant(TNetAgent::Courant()));
}

bool AgentUtilise(Cardinal Numero) { return AgentExiste(Numero) && rtag::Utilise(Numero); }

bool SupprimerTableauAgents(const std::vector<Cardinal>& Numeros) {
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "AGENT");
  if (!T) return false;
  bool Resultat = true;
  for (const Cardinal n : Numeros)
    if (!PasserelleArticles().Supprimer(*T, n)) Resultat = false;
  return Resultat;
}

bool ModifierLoginSelonModeTableauAgents(const std::vector<Cardinal>& Numeros, Cardinal Mode) {
  bool Resultat = true;
  for (const Cardinal n : Numeros) {
    TypeLoginCrypte Login;
    switch (Mode) {
      case 0: GenererLoginNomAgent(n, Login); break;
      case 1: GenererLoginInitialesAgent(n, Login); break;
      case 2: GenererLoginAleatoireAgent(n, Login); break;
      default: Resultat = false; continue;
    }
    if (Login.GetValeur().empty() || !ModifierLoginAgentNumero(n, Login)) Resultat = false;
  }
  return Resultat;
}

bool AffecterMotDePasseAleatoireTableauAgents(const std::vector<Cardinal>& Numeros) {
  bool Resultat = true;
  for (const Cardinal n : Numeros) {
    TypeMotDePasseCrypte MotDePasse;
    GenererMotDePasse(LongueurMotDePasseAgent, MotDePasse);
    const bool Masque =
        rtag::InfosAgentDe<bool>(n, false, [](const TypeInfosAgent& I) { return I.MotDePasseMasque != 0; });
    if (!ModifierMotDePasseAgentNumero(n, MotDePasse, Masque)) Resultat = false;
  }
  return Resultat;
}

void ModifierLoginSelonModeAgents(const std::vector<Cardinal>& Selection, Cardinal Mode) {
  if (Selection.empty()) return;
  const std::string Question =
      Selection.size() == 1
          ? rtag::Texte("GrdAgentIdentifiantDuPersonnelSelectionne",
                        "Voulez-vous modifier l'identifiant du personnel sélectionné ?")
          : rtag::Texte("GrdAgentIdentifiantDesPersonnelsSelectionne",
                        "Voulez-vous modifier les identifiants des personnels sélectionnés ?");
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) == ResultatNon) return;
  ModifierLoginSelonModeTableauAgents(Selection, Mode);
}

void AffecterMotDePasseAleatoireAgents(const std::vector<Cardinal>& Selection) {
  if (Selection.empty()) return;
  std::string Question = rtag::Texte("GrdAgentVoulezVousRemplacer", "Voulez-vous remplacer") + " ";
  if (Selection.size() == 1)
    Question += rtag::Texte("GrdAgentMDPSelectionne", "le mot de passe du personnel sélectionné ?");
  else
    Question += rtag::Texte("GrdAgentLesMotsDePasseDes", "les mots de passe des") + " " +
                std::to_string(Selection.size()) + " " +
                rtag::Texte("GrdAgentSelectionnes", "personnels sélectionnés ?");
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) == ResultatNon) return;
  AffecterMotDePasseAleatoireTableauAgents(Selection);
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
                        ? rtag::Texte("GrdAgentUtilise", "Ce personnel est utilisé : il ne peut pas être supprimé.")
                        : rtag::Texte("GrdAgentUtilises", "Ces personnels sont utilisés : ils ne peuvent pas être supprimés."));
    return false;
  }
  std::string Question;
  if (Utilises > 0) {
    Question = std::to_string(Utilises) + " " + rtag::Texte("GrdAgentPersonne", "personnel");
    Question += Utilises == 1 ? " " + rtag::Texte("GrdAgentNeSeraPasSupprime", "ne sera pas supprimé.")
                              : rtag::Texte("GrdAgentNeSerontPasSupprimes", "s ne seront pas supprimés.");
    Question += "\n" + rtag::Texte("GrdAgentVoulezVousSupprimerReste", "Voulez-vous supprimer les autres ?");
  } else {
    Question = rtag::Texte("GrdAgentConfirmerSuppressionSelection",
                         "Voulez-vous supprimer les personnels sélectionnés ?");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Question, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  SupprimerTableauAgents(Libres);
  return true;
}

}  // namespace grd

namespace grd {

// ---- Class functions of the staff table

bool TAgent::EstInspecteur(Cardinal Numero) {
  TypeAgent A;
  return Lire(Numero, A) && TFonction::EstFonctionIPR(A.Fonction);
}
bool TAgent::NEstPasInspecteur(Cardinal Numero) {
  TypeAgent A;
  return Lire(Numero, A) && TFonction::NEstPasFonctionIPR(A.Fonction);
}
bool TAgent::EstExtrait(Cardinal Numero) {
  TypeAgent A;
  return Lire(Numero, A) && A.Extrait != 0;
}
void TAgent::LibelleAutorisation(Cardinal Numero, std::string& Texte) {
  TypeAgent A;
  if (!Lire(Numero, A)) return;
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "AUTORISATIONPERSONNEL");
  Texte = T ? T->NomArticle(A.Autorisation) : std::string();
}
std::vector<Cardinal> TAgent::AgentsDeLAutorisation(Cardinal NumeroAutorisation) {
  return rtag::Lister(0, [NumeroAutorisation](const TypeAgent& A) { return A.Autorisation == NumeroAutorisation; });
}
std::vector<Cardinal> TAgent::ListePersonnels() {
  return rtag::Lister(0, [](const TypeAgent& A) { return !TFonction::EstFonctionIPR(A.Fonction); });
}
std::vector<Cardinal> TAgent::ListeInspecteurs() {
  return rtag::Lister(0, [](const TypeAgent& A) { return TFonction::EstFonctionIPR(A.Fonction); });
}
std::vector<Cardinal> TAgent::ListePersonnelsExtraits() {
  std::vector<Cardinal> L;
  for (const Cardinal n : ListePersonnels())
    if (EstExtrait(n)) L.push_back(n);
  return L;
}
std::vector<Cardinal> TAgent::InspecteursParFonction(bool SeulementExtraits) {
  std::vector<Cardinal> L;
  const Cardinal Ipr = TFonction::FonctionIPR();
  if (!Ipr) return L;
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return L;
  TypeAgent Debut;
  Debut.Fonction = Ipr;
  Debut.Nom.SetValeur("");
  Debut.Prenoms.SetValeur("");
  TIterateurXi It;
  XiIterateurDepuis(It, X, rtag::CleFonction, &Debut);
  for (TypeAgent A; XiIterateurSuivant(It, &A) && A.Fonction == Ipr;)
    if (!SeulementExtraits || A.Extrait) L.push_back(It.Article);
  return L;
}
Integer TAgent::NombrePersonnels() { return static_cast<Integer>(ListePersonnels().size()); }
Integer TAgent::NombreInspecteurs() { return static_cast<Integer>(ListeInspecteurs().size()); }

}  // namespace grd
