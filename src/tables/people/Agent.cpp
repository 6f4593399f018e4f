#include "tables/people/Agent.h"

#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "engine/VerificationArticles.h"
#include "framework/Resultat.h"
#include "tables/people/Fonction.h"
#include "tables/people/InfosAgent.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace agent_detail {

TPortUtilisateursAgent& PortUtilisateurs() {
  static TPortUtilisateursAgent P;
  return P;
}

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "AGENT"); }

// A translation key's text, its French default when the language module
// has none.
struct TCleTexte {
  const char* Cle;
  const char* Defaut;
};
std::string Texte(const TCleTexte& C) {
  std::string T = TraduireCle(C.Cle);
  return T.empty() ? std::string(C.Defaut) : T;
}

constexpr TCleTexte FonctionProviseur{"GrdFonctionProviseur", "Proviseur"};
constexpr TCleTexte FonctionCPE{"GrdFonctionCPE", "CPE"};
constexpr TCleTexte FonctionAssSociale{"GrdFonctionAssSociale", "Assistante sociale"};
constexpr TCleTexte FonctionSurveillant{"GrdFonctionSurveillant", "Surveillant"};

struct TAgentIntegre {
  TCleTexte Nom;
  const TCleTexte* Fonction;
};
const TAgentIntegre Integres[] = {
    {{"GrdAgentChefDEtab", "Chef d'établissement"}, &FonctionProviseur},
    {{"GrdAgentCPE", "CPE"}, &FonctionCPE},
    {{"GrdAgentAssSociale", "Assistante sociale"}, &FonctionAssSociale},
    {{"GrdAgentSurveillant", "Surveillant"}, &FonctionSurveillant},
    {{"GrdAgentConseilDiscipline", "Conseil de discipline"}, nullptr},
};

// The built-in staff names that give a function to a staff member of an
// older base.
const std::pair<TCleTexte, const TCleTexte*> NomsFonctions[] = {
    {{"GrdAgentAssSociale", "Assistante sociale"}, &FonctionAssSociale},
    {{"GrdAgentSurveillant", "Surveillant"}, &FonctionSurveillant},
    {{"GrdAgentCPE", "CPE"}, &FonctionCPE},
    {{"GrdAgentPrincipal", "Principal"}, &FonctionProviseur},
    {{"GrdAgentProviseur", "Proviseur"}, &FonctionProviseur},
    {{"GrdAgentChefDEtab", "Chef d'établissement"}, &FonctionProviseur},
};

Cardinal FonctionDeCle(const TCleTexte& C) {
  TypeChaineCourte<30> Nom;
  Nom.SetValeur(Texte(C));
  SauverPointeurFonction();
  const bool Trouve = ChercherFonctionParLibelle(Nom, TP_PersonnelEtablissement);
  const Cardinal n = Trouve ? XiNumeroCourant(TNetFonction::Courant()) : 0;
  RestaurerPointeurFonction();
  return n;
}

std::string Description(const TypeAgent& A) {
  return "Ident = " + std::to_string(A.Ident) + ";Nom = '" + A.Nom.GetValeur() + "';Prénoms = '" +
         A.Prenoms.GetValeur() + "';";
}

// A staff member needs its contact article: the first correction makes
// one, a further one deletes the staff member.
class TVerificateurInfosAgentDeAgent : public TVerificationArticle {
  GRD_CLASSE_EN_LIGNE(TVerificateurInfosAgentDeAgent, TVerificationArticle)
 public:
  IPtr<IResultat> Controler(TOptionsVerificationArticle*) override {
    grd::Xi<TypeAgent> X = *static_cast<grd::Xi<TypeAgent>*>(Table->GetAdresseXi());
    const TypeAgent& A = *X;
    grd::Xi<TypeInfosAgent> I = TNetInfosAgent::CourantDansBase(IndexBaseEntite(Table->GetBase()));
    if (A.InfosAgent && I && XiArticleExiste(I, A.InfosAgent)) return nullptr;
    return CreerErreur("Vérification Agent : Absence référence Infos Agent " + Description(A));
  }
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override {
    if (Options->NombreCorrections <= 1) {
      CreerInfosAgentCourant();
      return nullptr;
    }
    Options->Continuer = false;
    Options->Fait = true;
    return CorrigerParSuppression();
  }
};

}  // namespace agent_detail
}  // namespace

const TDeclarationTable& TNetAgent::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeAgent;
    TDeclarationTable D("AGENT", ".AGE", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, Civilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Prenoms))
        .Reference(GRD_CHAMP(T, Fonction), "FONCTION")
        .Reference(GRD_CHAMP(T, InfosAgent), "INFOSAGENT")
        .Champ(GRD_CHAMP(T, Utilisateur))
        .Champ(GRD_CHAMP(T, AutorisationSanction))
        .Reference(GRD_CHAMP(T, Autorisation), "AUTORISATIONPERSONNEL")
        .Taille(TailleAgentStockee);
    D.Avant(11, 0, 0, &TNetAgentAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, Civilite), "CIVILITE")
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenoms))
        .Reference(GRD_CHAMP(T, Fonction), "FONCTION")
        .Reference(GRD_CHAMP(T, InfosAgent), "INFOSAGENT")
        .Champ(GRD_CHAMP(T, Utilisateur))
        .Champ(GRD_CHAMP(T, AutorisationSanction))
        .Sauter(3)
        .Taille(TailleAgentAvant11_0_0);
    D.Avant(10, 0, 0, &TNetAgentAvant10_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, Civilite), "CIVILITE")
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenoms))
        .Reference(GRD_CHAMP(T, Fonction), "FONCTION")
        .Reference(GRD_CHAMP(T, InfosAgent), "INFOSAGENT")
        .Champ(GRD_CHAMP(T, Utilisateur))
        .Champ(GRD_CHAMP(T, AutorisationSanction))
        .Sauter(3)
        .Taille(TailleAgentAvant11_0_0);
    D.Avant(9, 0, 0, &TNetAgentAvant9_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Sauter(4)
        .Ansi(GRD_CHAMP(T, Nom), 26)
        .Champ(GRD_CHAMP(T, AutorisationSanction))
        .Taille(TailleAgentAvant9_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes).Par(GRD_CHAMP(T, Prenoms), ComparerChainesCourtes);
    D.Cle(true)
        .Par(GRD_CHAMP(T, Fonction), ComparerCardinal)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenoms), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Utilisateur), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenoms), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, AutorisationSanction), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Fonction), ComparerCardinal)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenoms), ComparerChainesCourtes);
    const auto Description = [](const void* Article) {
      return agent_detail::Description(*static_cast<const TypeAgent*>(Article));
    };
    D.Verifier(GRD_CHAMP(T, Fonction), "FONCTION", "Vérification Agent : Perte référence fonction ")
        .Decrite(Description);
    D.Verifier(GRD_CHAMP(T, Civilite), "CIVILITE", "Vérification Agent : Perte référence civilité ")
        .Decrite(Description);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetAgent::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  auto& A = *static_cast<TypeAgent*>(Memoire);
  if (GenreModif == GM_Creation) TAgent::Initialiser(A);
  IPtr<IResultat> R = TBaseNetAgent::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  if (GenreModif == GM_Creation) A.Extrait = 1;
  const auto& Port = agent_detail::PortUtilisateurs();
  if (Port.NumeroDIdent && A.Utilisateur) {
    const Cardinal Ident = A.Utilisateur;
    A.Utilisateur = Port.NumeroDIdent(Ident);
    if (!A.Utilisateur && SignaleUtilisateurInexistant())
      ChainerErreur(grd::Creer<TErreur>("Utilisateur inexistant"), R, "Erreur conversion déserialisation %s (%s)",
                    {GetNom(), std::string(ClassType()->Nom())});
  }
  return R;
}

IPtr<IResultat> TNetAgent::ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                                   Byte Contexte) {
  const auto& Port = agent_detail::PortUtilisateurs();
  if (!Port.IdentDeNumero) return TBaseNetAgent::ConvertirArticleAEcrire(Memoire, Stocke, Numero, Contexte);
  TypeAgent A = *static_cast<const TypeAgent*>(Memoire);
  A.Utilisateur = A.Utilisateur ? Port.IdentDeNumero(A.Utilisateur) : 0;
  return TBaseNetAgent::ConvertirArticleAEcrire(&A, Stocke, Numero, Contexte);
}

void TNetAgent::Initialiser() {
  TBaseNetAgent::Initialiser();
  AjouterVerification(grd::Creer<agent_detail::TVerificateurInfosAgentDeAgent>());
}

void TNetAgent::CreerArticlesParDefaut() {
  grd::Xi<TypeAgent> X = Handle();
  if (!X || XiNombreArticles(X) > 0) return;
  for (const auto& I : agent_detail::Integres) {
    TypeAgent A;
    TAgent::Initialiser(A);
    A.Nom.SetValeur(agent_detail::Texte(I.Nom));
    if (!PasserelleArticles().Creer(*this, &A) || !I.Fonction) continue;
    const Cardinal Cree = XiNumeroCourant(X);
    const Cardinal Fonction = agent_detail::FonctionDeCle(*I.Fonction);
    if (!Fonction || !XiLireArticle(X, Cree, &A)) continue;
    A.Fonction = Fonction;
    PasserelleArticles().Modifier(*this, Cree, &A);
  }
}

IPtr<IResultat> TNetAgent::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Autre = *static_cast<const TypeAgent*>(P.Article);
  TNetXi* FonctionsAutre = TableNetXiDeNom(P.Base, "FONCTION");
  TNetXi* FonctionsIci = TableNetXiDeNom(GetBase(), "FONCTION");
  auto* Ici = dynamic_cast<TNetFonction*>(FonctionsIci);
  if (!FonctionsAutre || !Ici || !Autre.Fonction) return nullptr;
  TypeFonction F;
  if (!XiLireArticle(*static_cast<grd::Xi<TypeFonction>*>(FonctionsAutre->GetAdresseXi()), Autre.Fonction, &F))
    return nullptr;
  TArticleDansBase PaireFonction;
  ArticleDansBase(&F, P.Base, PaireFonction);
  Integer FonctionIci = -1;
  Ici->ChercherArticleEquivalent(&PaireFonction, FonctionIci);
  if (FonctionIci <= 0) return nullptr;
  TypeAgent Cle = Autre;
  Cle.Fonction = static_cast<Cardinal>(FonctionIci);
  const Cardinal n = TAgent::ChercherEquivalentDansBase(IndexBaseEntite(GetBase()), Cle);
  if (n) Numero = static_cast<Integer>(n);
  return nullptr;
}

IPtr<IResultat> TNetAgentAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> R = TNetAgent::ApresLectureArticle(Stocke, Numero, Memoire);
  const auto& A = *static_cast<const TypeAgent*>(Memoire);
  if (A.InfosAgent && TInfosAgent::Existe(A.InfosAgent)) {
    TypeLoginCrypte Login;
    GenererLoginNomAgent(Numero, Login);
    ModifierLoginInfosAgentNumero(A.InfosAgent, Login);
  }
  return R;
}

// ---- TAgent

void TAgent::Initialiser(TypeAgent& Article) {
  Article = TypeAgent{};
  Article.Extrait = 1;
  Article.Civilite = 0;
  Article.Fonction = 0;
  Article.InfosAgent = 0;
  Article.Autorisation = 1;
}

Cardinal TAgent::ChercherEquivalentDansBase(Integer Base, const TypeAgent& Article) {
  grd::Xi<TypeAgent> X = TNetAgent::CourantDansBase(Base);
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 3, &Article);
  TypeAgent Trouve;
  if (XiIterateurSuivant(It, &Trouve) && Trouve.Fonction == Article.Fonction && Trouve.Nom == Article.Nom &&
      Trouve.Prenoms == Article.Prenoms)
    return It.Article;
  return 0;
}

// ---- Wrappers and upgrades

bool CreerAgent(std::string_view Nom, std::string_view Prenoms) {
  TNetXi* T = agent_detail::TableCourante();
  if (!T) return false;
  TypeAgent A;
  TAgent::Initialiser(A);
  A.Nom.SetValeur(Nom);
  A.Prenoms.SetValeur(Prenoms);
  return PasserelleArticles().Creer(*T, &A);
}

bool ModifierSurModeleAgentNumero(Cardinal Numero, const TypeAgent& Article) {
  TNetXi* T = agent_detail::TableCourante();
  return T && PasserelleArticles().Modifier(*T, Numero, &Article);
}

bool ModifierFonctionAgent(Cardinal NumeroFonction) {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  TypeAgent A = *X;
  A.Fonction = NumeroFonction;
  return ModifierSurModeleAgentNumero(XiNumeroCourant(X), A);
}

void AffecterFonctionsParDefautAgents() {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    TypeAgent A;
    if (!XiLireArticle(X, Numeros.GetItem(i), &A) || A.Fonction || !A.Prenoms.GetValeur().empty()) continue;
    const std::string Nom = A.Nom.GetValeur();
    for (const auto& [CleNom, CleFonction] : agent_detail::NomsFonctions) {
      if (Nom != agent_detail::Texte(CleNom)) continue;
      if (const Cardinal F = agent_detail::FonctionDeCle(*CleFonction)) {
        A.Fonction = F;
        ModifierSurModeleAgentNumero(Numeros.GetItem(i), A);
      }
      break;
    }
  }
}

void CreerInfosAgentsManquants() {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    TypeAgent A;
    if (!XiLireArticle(X, Numeros.GetItem(i), &A) || (A.InfosAgent && TInfosAgent::Existe(A.InfosAgent))) continue;
    TypeInfosAgent I;
    TInfosAgent::Initialiser(I);
    GenererLoginNomAgent(Numeros.GetItem(i), I.Login);
    GenererMotDePasse(LongueurMotDePasseAgent, I.MotDePasseInternet);
    if (!CreerInfosAgent(I)) continue;
    A.InfosAgent = XiNumeroCourant(TNetInfosAgent::Courant());
    ModifierSurModeleAgentNumero(Numeros.GetItem(i), A);
  }
}

bool CreerInfosAgentCourant() {
  grd::Xi<TypeAgent> X = TNetAgent::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  TypeAgent A = *X;
  TypeLoginCrypte Login;
  GenererLoginNomAgentCourant(Login);
  TypeMotDePasseCrypte MotDePasse;
  GenererMotDePasse(LongueurMotDePasseAgent, MotDePasse);
  const Cardinal Numero = XiNumeroCourant(X);
  if (!CreerInfosAgentAvecIdentifiants("", Login, MotDePasse, false)) return false;
  A.InfosAgent = XiNumeroCourant(TNetInfosAgent::Courant());
  return ModifierSurModeleAgentNumero(Numero, A);
}

bool TraitementApresChargementAgents(IPortBase* Base) {
  if (Base && Base->EstDansEtat(ebEnConversion)) AffecterFonctionsParDefautAgents();
  CreerInfosAgentsManquants();
  return true;
}

void DefinirPortUtilisateursAgent(TPortUtilisateursAgent Port) { agent_detail::PortUtilisateurs() = std::move(Port); }

}  // namespace grd
