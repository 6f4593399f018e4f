#include "users/AutorisationPersonnel.h"

#include <cstring>

#include "tables/people/Agent.h"

namespace grd {

namespace {
namespace autorisation_personnel_detail {

constexpr const char* NomProfilParDefaut = "Profil 1";

bool MemesOctets(const TypeLibelleAutorisationPersonnel& A, const TypeLibelleAutorisationPersonnel& B) {
  return A.Longueur == B.Longueur && A.GetValeur() == B.GetValeur();
}

bool DroitAgent(Cardinal Agent, Byte TypeAutorisationModePersonnel::*Champ) {
  TypeAgent A;
  if (!TNetAgent::Courant() || !TAgent::Lire(Agent, A)) return false;
  TypeAutorisationPersonnel P;
  if (!TAutorisationPersonnel::LireSiExiste(A.Autorisation, P)) return false;
  return P.Modes[MCP_Gradalis].*Champ != 0;
}

}  // namespace autorisation_personnel_detail
}  // namespace

const TDeclarationTable& TNetAutorisationPersonnel::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeAutorisationPersonnel;
    TDeclarationTable D("AUTORISATIONPERSONNEL", ".NEL", sizeof(T));
    D.Version(11, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, Modes))
        .Taille(TailleAutorisationPersonnelStockee);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetAutorisationPersonnel::ArticlesIntegres(std::vector<TypeAutorisationPersonnel>& Liste) {
  TypeAutorisationPersonnel A;
  TAutorisationPersonnel::Initialiser(A);
  A.Libelle.SetValeur(autorisation_personnel_detail::NomProfilParDefaut);
  Liste.push_back(A);
}

bool TNetAutorisationPersonnel::ArticleIntegrePresent(grd::Xi<TypeAutorisationPersonnel> X,
                                                      const TypeAutorisationPersonnel& Article) {
  // A profile whose label differs only in case holds key 2: the built-in
  // one cannot be added beside it.
  return XiTrouverNumero(X, 2, &Article) != 0;
}

bool TNetAutorisationPersonnel::EstArticleParDefaut(const void* Article) {
  return TAutorisationPersonnel::EstParDefaut(*static_cast<const TypeAutorisationPersonnel*>(Article));
}

bool TNetAutorisationPersonnel::EstNumeroParDefaut(Cardinal Numero) {
  TypeAutorisationPersonnel A;
  return XiLireArticle(Handle(), Numero, &A) && TAutorisationPersonnel::EstParDefaut(A);
}

IPtr<IResultat> TNetAutorisationPersonnel::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& A = *static_cast<const TypeAutorisationPersonnel*>(static_cast<const TArticleDansBase*>(Paire1)->Article);
  const auto& B = *static_cast<const TypeAutorisationPersonnel*>(static_cast<const TArticleDansBase*>(Paire2)->Article);
  TDifferencesArticles D("AutorisationsPersonnel différentes d'ident " + std::to_string(A.Ident) + " :");
  if (!autorisation_personnel_detail::MemesOctets(A.Libelle, B.Libelle))
    D.AjouterTexte("Libelle : " + A.Libelle.GetValeur() + " <> " + B.Libelle.GetValeur());
  return D.Resultat();
}

IPtr<IResultat> TNetAutorisationPersonnel::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeAutorisationPersonnel*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = TAutorisationPersonnel::ChercherEquivalent(IndexBaseEntite(GetBase()), Autre);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TAutorisationPersonnel::Lire(Cardinal Numero, TypeAutorisationPersonnel& Article) {
  if (!LireSiExiste(Numero, Article)) Article = TypeAutorisationPersonnel{};
}

bool TAutorisationPersonnel::LireSiExiste(Cardinal Numero, TypeAutorisationPersonnel& Article) {
  if (!TNetAutorisationPersonnel::Courant() || !TNetAutorisationPersonnel::Lire(Numero, Article)) {
    Article = TypeAutorisationPersonnel{};
    return false;
  }
  return true;
}

void TAutorisationPersonnel::LireDansBase(Integer Base, Cardinal Numero, TypeAutorisationPersonnel& Article) {
  if (!TNetAutorisationPersonnel::CourantDansBase(Base) || !TNetAutorisationPersonnel::LireDansBase(Base, Numero, Article))
    Article = TypeAutorisationPersonnel{};
}

Cardinal TAutorisationPersonnel::ChercherEquivalent(Integer Base, const TypeAutorisationPersonnel& Article) {
  grd::Xi<TypeAutorisationPersonnel> X = TNetAutorisationPersonnel::CourantDansBase(Base);
  if (!X) return 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Article);
  TypeAutorisationPersonnel Trouve;
  if (XiIterateurSuivant(It, &Trouve) && autorisation_personnel_detail::MemesOctets(Trouve.Libelle, Article.Libelle))
    return It.Article;
  return 0;
}

void TAutorisationPersonnel::Initialiser(TypeAutorisationPersonnel& Article) {
  Article = TypeAutorisationPersonnel{};
  for (TypeModeConnectionPersonnel M : {MCP_Gradalis, MCP_Net}) {
    Article.Modes[M].SaisieAutorisee = 1;
    DroitsParDefaut(Article.Modes, M);
  }
}

void TAutorisationPersonnel::DroitsParDefaut(TypeModesAutorisationPersonnel& Modes, TypeModeConnectionPersonnel Mode) {
  if (Mode > MCP_Net) return;
  TypeAutorisationModePersonnel& B = Modes[Mode];
  const Byte Saisie = B.SaisieAutorisee;
  B = TypeAutorisationModePersonnel{};
  B.SaisieAutorisee = Saisie;
  if (Mode == MCP_Gradalis) {
    B.AutoriserSaisieAbsence = 1;
    B.ModifierAbsencesRepas = 1;
  }
  B.AutoriserSaisie_FeuilleAppel = 1;
  B.ConsulterActualites = 1;
}

bool TAutorisationPersonnel::EstParDefaut(const TypeAutorisationPersonnel& Article) {
  return Article.Libelle.GetValeur() == autorisation_personnel_detail::NomProfilParDefaut;
}

bool TAutorisationPersonnel::EstProfilParDefaut(Cardinal Numero) {
  TypeAutorisationPersonnel A;
  return LireSiExiste(Numero, A) && EstParDefaut(A);
}

bool TAutorisationPersonnel::EstUtilise(Cardinal Numero) {
  if (!Existe(Numero) || !TNetAgent::Courant()) return false;
  return TNetAgent::Parcourir([&] { return TNetAgent::Courant()->Autorisation == Numero; });
}

bool TAutorisationPersonnel::EstProtege(Cardinal Numero) { return EstProfilParDefaut(Numero) || EstUtilise(Numero); }

void TAutorisationPersonnel::Libelle(Cardinal Numero, std::string& Texte) {
  TypeAutorisationPersonnel A;
  Lire(Numero, A);
  Texte = A.Libelle.GetValeur();
}

bool TAutorisationPersonnel::AucunAccesMode(Cardinal Numero, TypeModeConnectionPersonnel Mode) {
  if (Mode > MCP_Net) return true;
  TypeAutorisationPersonnel A;
  Lire(Numero, A);
  const TypeAutorisationModePersonnel& B = A.Modes[Mode];
  return !(B.AutoriserSaisieAbsence || B.AutoriserSaisie_FeuilleAppel || B.AutoriserEnvoiCourrier ||
           B.AutoriserEnvoiSMS || B.ConsulterActualites || B.ConsulterAgenda || B.ConsulterMenus);
}

#define GRD_DROIT_AGENT(Nom)                                                            \
  bool TAutorisationPersonnel::Nom(Cardinal Agent) {                                    \
    return autorisation_personnel_detail::DroitAgent(Agent, &TypeAutorisationModePersonnel::Nom); \
  }
GRD_DROIT_AGENT(AutoriserSaisieAbsence)
GRD_DROIT_AGENT(ModifierMotifs)
GRD_DROIT_AGENT(ModifierAbsencesRepas)
GRD_DROIT_AGENT(ModifierAbsencesInternat)
GRD_DROIT_AGENT(AutoriserSaisie_FeuilleAppel)
GRD_DROIT_AGENT(SaisieSimplifiee)
GRD_DROIT_AGENT(AutoriserEnvoiCourrier)
GRD_DROIT_AGENT(AutoriserEnvoiSMS)
GRD_DROIT_AGENT(ConsulterActualites)
GRD_DROIT_AGENT(ConsulterAgenda)
GRD_DROIT_AGENT(ConsulterMenus)
#undef GRD_DROIT_AGENT

}  // namespace grd
