#include "tables/people/InfosAgent.h"

#include <cstring>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/people/Agent.h"
#include "tables/people/Eleve.h"
#include "tables/people/GenerationLogin.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "values/Codage.h"
#include "values/SourceAleatoire.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace infos_agent_detail {

// Where the older layouts keep the older scrambled login and password.
constexpr Cardinal LoginAvant11 = 301;
constexpr Cardinal MotDePasseAvant11 = 337;
constexpr Cardinal LoginAvant10 = 280;
constexpr Cardinal MotDePasseAvant10 = 316;

TLoginUtiliseParProfesseur& LoginProfesseur() {
  static TLoginUtiliseParProfesseur T;
  return T;
}

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "INFOSAGENT"); }

void ConvertirIdentifiantsAnciens(const void* Stocke, void* Memoire, Cardinal DecalageLogin,
                                  Cardinal DecalageMotDePasse) {
  auto& I = *static_cast<TypeInfosAgent*>(Memoire);
  const auto* S = static_cast<const Byte*>(Stocke);
  I.Login.DepuisAncienTampon(S + DecalageLogin, TailleAncienLoginAgent);
  I.MotDePasseInternet.DepuisAncienFormat(S + DecalageMotDePasse, TailleAncienMotDePasseAgent, false);
  I.LoginCAS.SetValeur("");
}

bool LoginPris(const TypeLoginCrypte& Login) {
  if (LoginUtiliseParAutreAgent(Login)) return true;
  const auto& P = LoginProfesseur();
  return P && P(Login);
}

// The candidate, then Base followed by 1, 2 ... (or a new candidate from
// Suivant) while taken, at most 1000 times.
void Choisir(TypeLoginCrypte& Login, const std::string& Premier, const std::function<std::string(Integer)>& Suivant) {
  ChoisirLogin(Login, Premier, Suivant, LoginPris, 1000);
}

void GenererDepuisAgent(const TypeAgent& A, bool Initiales, TypeLoginCrypte& Login) {
  const std::string Base = BaseLoginDepuisNom(A.Nom.GetValeur(), A.Prenoms.GetValeur(), Initiales);
  Choisir(Login, Base, [&Base](Integer i) { return Base + std::to_string(i); });
}

std::string CodeAleatoire() { return TCustomCodage::GenererCode(5, true, false, false); }


bool AgentCourant(TypeAgent& A) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  A = *X;
  return true;
}

}  // namespace infos_agent_detail
}  // namespace

const TDeclarationTable& TNetInfosAgent::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeInfosAgent;
    TDeclarationTable D("INFOSAGENT", ".IFA", sizeof(T));
    D.Version(9, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Adresse1))
        .Champ(GRD_CHAMP(T, Adresse2))
        .Champ(GRD_CHAMP(T, Adresse3))
        .Champ(GRD_CHAMP(T, Adresse4))
        .Champ(GRD_CHAMP(T, CodePostal))
        .Champ(GRD_CHAMP(T, Ville))
        .Reference(GRD_CHAMP(T, Pays), "PAYS")
        .Champ(GRD_CHAMP(T, NumTelFixe))
        .Champ(GRD_CHAMP(T, IndicatifTelPort))
        .Champ(GRD_CHAMP(T, NumTelPort))
        .Champ(GRD_CHAMP(T, AutorisationSMS))
        .Champ(GRD_CHAMP(T, Email))
        .Champ(GRD_CHAMP(T, AutorisationEmail))
        .Champ(GRD_CHAMP(T, ExpediteursAutorisesEmail))
        .Champ(GRD_CHAMP(T, Login))
        .Champ(GRD_CHAMP(T, LoginCAS))
        .Champ(GRD_CHAMP(T, MotDePasseInternet))
        .Champ(GRD_CHAMP(T, MotDePasseMasque))
        .Taille(TailleInfosAgentStockee);
    D.Avant(11, 0, 0, &TNetInfosAgentAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Adresse1))
        .Ansi(GRD_CHAMP(T, Adresse2))
        .Ansi(GRD_CHAMP(T, Adresse3))
        .Ansi(GRD_CHAMP(T, Adresse4))
        .Ansi(GRD_CHAMP(T, CodePostal))
        .Ansi(GRD_CHAMP(T, Ville))
        .Reference(GRD_CHAMP(T, Pays), "PAYS")
        .Ansi(GRD_CHAMP(T, NumTelFixe))
        .Ansi(GRD_CHAMP(T, IndicatifTelPort))
        .Ansi(GRD_CHAMP(T, NumTelPort))
        .Champ(GRD_CHAMP(T, AutorisationSMS))
        .Ansi(GRD_CHAMP(T, Email), 50)
        .Champ(GRD_CHAMP(T, AutorisationEmail))
        .Champ(GRD_CHAMP(T, ExpediteursAutorisesEmail))
        .Sauter(TailleAncienLoginAgent)
        .Sauter(TailleAncienMotDePasseAgent)
        .Champ(GRD_CHAMP(T, MotDePasseMasque))
        .Sauter(2)
        .Taille(TailleInfosAgentAvant11_0_0);
    D.Avant(10, 0, 0, &TNetInfosAgentAvant10_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Adresse1))
        .Ansi(GRD_CHAMP(T, Adresse2))
        .Ansi(GRD_CHAMP(T, Adresse3))
        .Ansi(GRD_CHAMP(T, Adresse4))
        .Ansi(GRD_CHAMP(T, CodePostal))
        .Ansi(GRD_CHAMP(T, Ville))
        .Reference(GRD_CHAMP(T, Pays), "PAYS")
        .Ansi(GRD_CHAMP(T, NumTelFixe))
        .Ansi(GRD_CHAMP(T, NumTelPort))
        .Champ(GRD_CHAMP(T, AutorisationSMS))
        .Ansi(GRD_CHAMP(T, Email), 50)
        .Champ(GRD_CHAMP(T, AutorisationEmail))
        .Champ(GRD_CHAMP(T, ExpediteursAutorisesEmail))
        .Sauter(TailleAncienLoginAgent)
        .Sauter(TailleAncienMotDePasseAgent)
        .Champ(GRD_CHAMP(T, MotDePasseMasque))
        .Sauter(3)
        .Taille(TailleInfosAgentAvant10_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Login), ComparerChampsBrouillesCle);
    D.Verifier(GRD_CHAMP(T, Pays), "PAYS", "NumeroPays incorrect");
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetInfosAgentAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                              TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetInfosAgent::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  infos_agent_detail::ConvertirIdentifiantsAnciens(Stocke, Memoire, infos_agent_detail::LoginAvant11,
                                                   infos_agent_detail::MotDePasseAvant11);
  return R;
}

IPtr<IResultat> TNetInfosAgentAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                              TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetInfosAgent::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  infos_agent_detail::ConvertirIdentifiantsAnciens(Stocke, Memoire, infos_agent_detail::LoginAvant10,
                                                   infos_agent_detail::MotDePasseAvant10);
  static_cast<TypeInfosAgent*>(Memoire)->IndicatifTelPort.SetValeur("+33");
  return R;
}

// ---- TInfosAgent

Cardinal TInfosAgent::ChercherParLogin(const TypeLoginCrypte& Login) {
  return ArticleDeLogin(TNetInfosAgent::Courant(), 2, &TypeInfosAgent::Login, Login);
}

void TInfosAgent::Initialiser(TypeInfosAgent& Article) { InitialiserInfosAgent(Article); }

void InitialiserInfosAgent(TypeInfosAgent& Article) {
  Article = TypeInfosAgent{};
  Article.IndicatifTelPort.SetValeur("+33");
  Article.Pays = 0;
}

bool LoginUtiliseParAutreAgent(const TypeLoginCrypte& Login) {
  grd::Xi<TypeInfosAgent> X = TNetInfosAgent::Courant();
  if (!X) return false;
  TypeAgent Courant;
  const Cardinal Propre = infos_agent_detail::AgentCourant(Courant) ? Courant.InfosAgent : 0;
  // No article has Numero 0: without a current staff member every article counts.
  return ArticleDeLogin(X, 2, &TypeInfosAgent::Login, Login, Propre) != 0;
}

void GenererLoginNomAgentCourant(TypeLoginCrypte& Login) {
  TypeAgent A;
  if (infos_agent_detail::AgentCourant(A)) infos_agent_detail::GenererDepuisAgent(A, false, Login);
}

void GenererLoginInitialesAgentCourant(TypeLoginCrypte& Login) {
  TypeAgent A;
  if (infos_agent_detail::AgentCourant(A)) infos_agent_detail::GenererDepuisAgent(A, true, Login);
}

namespace {
namespace infos_agent_detail {
// Generates with the staff member at Numero current, cursor restored.
template <class F>
void PourAgent(Cardinal Numero, TypeLoginCrypte& Login, F&& Generer) {
  Login.SetValeur("");
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiArticleExiste(X, Numero)) return;
  TNetAgent::TCurseurGarde Garde;
  if (XiAllerANumero(X, Numero)) Generer(Login);
}
}  // namespace infos_agent_detail
}  // namespace

void GenererLoginNomAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  infos_agent_detail::PourAgent(Numero, Login, GenererLoginNomAgentCourant);
}

void GenererLoginInitialesAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  infos_agent_detail::PourAgent(Numero, Login, GenererLoginInitialesAgentCourant);
}

void GenererLoginAleatoire(TypeLoginCrypte& Login) {
  infos_agent_detail::Choisir(Login, infos_agent_detail::CodeAleatoire(),
                              [](Integer) { return infos_agent_detail::CodeAleatoire(); });
}

void GenererLoginAleatoireAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  infos_agent_detail::PourAgent(Numero, Login, GenererLoginAleatoire);
}

void GenererMotDePasse(Integer Longueur, TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse.SetValeur(TCustomCodage::GenererCode(Longueur, true, true, false));
}

void InfosAgentsDuPays(Cardinal NumeroPays, std::vector<Cardinal>& Numeros) {
  Numeros.clear();
  TIterateurXi It;
  XiIterateurDebut(It, TNetInfosAgent::Courant(), 0);
  TypeInfosAgent I;
  while (XiIterateurSuivant(It, &I))
    if (I.Pays == NumeroPays) Numeros.push_back(It.Article);
}

void LoginInfosAgent(Cardinal Numero, TypeLoginCrypte& Login) {
  TypeInfosAgent I;
  TInfosAgent::Lire(Numero, I);
  Login = I.Login;
}

void MotDePasseInfosAgent(Cardinal Numero, TypeMotDePasseCrypte& MotDePasse) {
  TypeInfosAgent I;
  if (TInfosAgent::Lire(Numero, I))
    MotDePasse = I.MotDePasseInternet;
  else
    MotDePasse.SetValeur("");
}

void EmailInfosAgent(Cardinal Numero, std::string& Texte) {
  TypeInfosAgent I;
  Texte = TInfosAgent::Lire(Numero, I) ? I.Email.GetValeur() : std::string();
}

bool AutorisationSMSInfosAgent(Cardinal Numero) {
  TypeInfosAgent I;
  return TInfosAgent::Lire(Numero, I) && I.AutorisationSMS;
}

bool AutorisationEmailInfosAgent(Cardinal Numero) {
  TypeInfosAgent I;
  return TInfosAgent::Lire(Numero, I) && I.AutorisationEmail;
}

bool ParentsAutorisesEmailInfosAgent(Cardinal Numero) {
  TypeInfosAgent I;
  return TInfosAgent::Lire(Numero, I) && (I.ExpediteursAutorisesEmail & (1u << MAIL_FROM_ParentsDEleve));
}

bool InfosAgentExiste(Cardinal Numero) { return TInfosAgent::Existe(Numero); }

void TexteTelephonePortableInfosAgent(Cardinal Numero, bool AvecIndicatif, std::string& Texte) {
  Texte.clear();
  TypeInfosAgent I;
  if (!TInfosAgent::Lire(Numero, I)) return;
  TypeTelephone T;
  T.Libelle = I.IndicatifTelPort;
  T.Numero = I.NumTelPort;
  Texte = TUtilitaireTelephone::TexteTelephone(T, AvecIndicatif);
}

bool CreerInfosAgent(TypeInfosAgent& Article) {
  TNetXi* T = infos_agent_detail::TableCourante();
  return T && PasserelleArticles().Creer(*T, &Article);
}

bool CreerInfosAgentAvecIdentifiants(std::string_view Email, const TypeLoginCrypte& Login,
                                     const TypeMotDePasseCrypte& MotDePasse, bool MotDePasseMasque) {
  TypeInfosAgent I;
  InitialiserInfosAgent(I);
  I.Email.SetValeur(Email);
  I.Login = Login;
  I.MotDePasseInternet = MotDePasse;
  I.MotDePasseMasque = MotDePasseMasque ? 1 : 0;
  return CreerInfosAgent(I);
}

bool ModifierLoginInfosAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login) {
  TNetXi* T = infos_agent_detail::TableCourante();
  TypeInfosAgent I;
  if (!T || !TInfosAgent::Lire(Numero, I)) return false;
  I.Login = Login;
  return PasserelleArticles().Modifier(*T, Numero, &I);
}

void DefinirLoginUtiliseParProfesseur(TLoginUtiliseParProfesseur Test) {
  infos_agent_detail::LoginProfesseur() = std::move(Test);
}

}  // namespace grd
