#include "tables/people/Civilite.h"

#include "engine/PorteurArticle.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace civilite_detail {

constexpr const char* ClesIntegrees[] = {"GrdCiviliteMonsieur", "GrdCiviliteMelle", "GrdCiviliteMme",
                                         "GrdCiviliteMrEtMme"};

std::string TexteDe(const TypeCivilite& C) { return C.Nom.GetValeur(); }

}  // namespace civilite_detail
}  // namespace

const TDeclarationTable& TNetCivilite::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeCivilite;
    TDeclarationTable D("CIVILITE", ".CIV", sizeof(T));
    D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Nom)).Taille(TailleCiviliteStockee);
    D.Avant(11, 0, 0, &TNetCiviliteAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 20)
        .Sauter(3)
        .Taille(TailleCiviliteAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetCivilite::ArticlesIntegres(std::vector<TypeCivilite>& Liste) {
  TypeCivilite C;
  C.Nom.SetValeur(" ");
  Liste.push_back(C);
  for (const char* Cle : civilite_detail::ClesIntegrees) {
    C.Nom.SetValeur(TraduireCle(Cle));
    Liste.push_back(C);
  }
}

bool TNetCivilite::ArticleIntegrePresent(grd::Xi<TypeCivilite> X, const TypeCivilite& Article) {
  return ChercherParTexteDans(X, 2, Article, civilite_detail::TexteDe) != 0;
}

bool TNetCivilite::EstArticleParDefaut(const void* Article) {
  return TCivilite::EstParDefaut(*static_cast<const TypeCivilite*>(Article));
}

bool TNetCivilite::EstNumeroParDefaut(Cardinal Numero) {
  TypeCivilite C;
  return XiLireArticle(Handle(), Numero, &C) && TCivilite::EstParDefaut(C);
}

IPtr<IResultat> TNetCivilite::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeCivilite*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = ChercherParTexteDans(Handle(), 2, Autre, civilite_detail::TexteDe);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetCivilite::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                   const void* Enregistrement) {
  ImporterParTexte(Numero, Resultat, Traducteur, Enregistrement, 2, civilite_detail::TexteDe);
}

void InitialiserCivilite(TypeCivilite& Article) { Article = TypeCivilite{}; }
Cardinal CiviliteParDefaut() { return 0; }

bool EstCiviliteCouranteParDefaut() {
  grd::Xi<TypeCivilite> X = TNetCivilite::Courant();
  return X && XiNumeroCourant(X) && TCivilite::EstParDefaut(*X);
}

bool CiviliteCouranteProtegee(Byte Options) { return (Options & 1) != 0 && EstCiviliteCouranteParDefaut(); }
bool CiviliteCouranteProtegeeToujours() { return CiviliteCouranteProtegee(31); }
bool CiviliteCouranteNonSupprimable() { return CiviliteCouranteProtegeeToujours(); }
bool ChercherCiviliteParIdent(Cardinal Ident) { return TNetCivilite::ChercherParIdent(Ident); }

std::string NomCiviliteCourante() {
  grd::Xi<TypeCivilite> X = TNetCivilite::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

std::string NomCivilite(Cardinal NumeroCivilite) {
  TypeCivilite C;
  return TNetCivilite::Lire(NumeroCivilite, C) ? C.Nom.GetValeur() : std::string();
}

bool CiviliteExiste(Cardinal NumeroCivilite) { return TNetCivilite::Existe(NumeroCivilite); }

bool EstCiviliteDeCouple(Cardinal NumeroCivilite) {
  TypeCivilite C;
  if (!TNetCivilite::Lire(NumeroCivilite, C)) return false;
  const std::string N = C.Nom.GetValeur();
  for (const char* Couple : {"M. et Mme", "M. ou Mme", "M ou Mme", "M et Mme", "M,Mme", "M, Mme", "M.,Mme", "M., Mme"})
    if (N == Couple) return true;
  return false;
}

bool TCivilite::EstCouple(Cardinal Numero) {
  TypeCivilite C;
  if (!Lire(Numero, C)) return false;
  const std::string N = C.Nom.GetValeur();
  const auto Contient = [&](const char* Cle) {
    const std::string T = TraduireCle(Cle);
    return !T.empty() && N.find(T) != std::string::npos;
  };
  if (Contient("GrdCiviliteMonsieur") && Contient("GrdCiviliteMme")) return true;
  return Contient("GrdCiviliteMMme");
}

bool TCivilite::EstParDefaut(const TypeCivilite& Article) {
  const std::string N = Article.Nom.GetValeur();
  for (const char* Cle : civilite_detail::ClesIntegrees)
    if (N == TraduireCle(Cle)) return true;
  return false;
}

Cardinal TCivilite::ChercherParNomDansBase(Integer IndexBase, std::string_view Nom) {
  if (Nom.empty()) return 0;
  TypeCivilite Cherche;
  Cherche.Nom.SetValeur(Nom);
  return TNetCivilite::ChercherParTexteDans(TNetCivilite::CourantDansBase(IndexBase), 2, Cherche,
                                           civilite_detail::TexteDe);
}

Cardinal TCivilite::ChercherParNom(std::string_view Nom) { return ChercherParNomDansBase(IndexBaseCourante(), Nom); }

}  // namespace grd
