#include "tables/people/Pays.h"

#include "tables/people/Eleve.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace pays_detail {

IUsagesPaysResponsables* Responsables = nullptr;
std::string NomDe(const TypePays& P) { return P.Nom.GetValeur(); }
std::string NationaliteDe(const TypePays& P) { return P.Nationalite.GetValeur(); }

}  // namespace pays_detail
}  // namespace

const TDeclarationTable& TNetPays::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypePays;
    TDeclarationTable D("PAYS", ".PAY", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Nationalite))
        .Taille(TaillePaysStockee);
    D.Avant(11, 0, 0, &TNetPaysAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code), 3)
        .Ansi(GRD_CHAMP(T, Nom), 30)
        .Ansi(GRD_CHAMP(T, Nationalite), 30)
        .Sauter(2)
        .Taille(TaillePaysAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    D.Cle(true).Par(GRD_CHAMP(T, Nationalite), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetPays::ArticlesIntegres(std::vector<TypePays>& Liste) {
  TypePays France;
  France.Code.SetValeur("100");
  France.Nom.SetValeur(TraduireCle("GrdPaysFrance"));
  France.Nationalite.SetValeur(TraduireCle("GrdPaysFrancaise"));
  Liste.push_back(France);
}

bool TNetPays::EstArticleParDefaut(const void* Article) {
  return TPays::EstParDefaut(*static_cast<const TypePays*>(Article));
}

bool TNetPays::EstNumeroParDefaut(Cardinal Numero) {
  TypePays P;
  return XiLireArticle(Handle(), Numero, &P) && TPays::EstParDefaut(P);
}

void TNetPays::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                               const void* Enregistrement) {
  ImporterParTexte(Numero, Resultat, Traducteur, Enregistrement, 2, pays_detail::NomDe);
}

void DefinirUsagesPaysResponsables(IUsagesPaysResponsables* Usages) { pays_detail::Responsables = Usages; }
bool UsagesPaysResponsablesDefinis() { return pays_detail::Responsables != nullptr; }

void InitialiserPays(TypePays& Article) { Article = TypePays{}; }
Cardinal PaysVide() { return 0; }

bool PaysCourantUtilise(Byte* Usages) {
  Byte Ensemble = 0;
  grd::Xi<TypePays> X = TNetPays::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  if (n) {
    if (grd::Xi<TypeEleve> E = TNetEleve::Courant()) {
      TIterateurXi It;
      XiIterateurDebut(It, E, 1);
      for (TypeEleve A; XiIterateurSuivant(It, &A);)
        if (A.NumeroPays == n) {
          Ensemble |= 1u << UP_PaysEleve;
          break;
        }
      XiIterateurDebut(It, E, 1);
      for (TypeEleve A; XiIterateurSuivant(It, &A);)
        if (A.InfoNaissance.NumeroPaysNat == n) {
          Ensemble |= 1u << UP_NationaliteEleve;
          break;
        }
    }
    if (pays_detail::Responsables && pays_detail::Responsables->EstUtilise(n)) Ensemble |= 1u << UP_PaysResponsable;
  }
  if (Usages) *Usages = Ensemble;
  return Ensemble != 0;
}

bool ChercherPaysParIdent(Cardinal Ident) { return TNetPays::ChercherParIdent(Ident); }

std::string NomPaysCourant() {
  grd::Xi<TypePays> X = TNetPays::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

std::string NationalitePaysCourant() {
  grd::Xi<TypePays> X = TNetPays::Courant();
  return X && XiNumeroCourant(X) ? X->Nationalite.GetValeur() : std::string();
}

std::string NomPays(Cardinal Numero) {
  TypePays P;
  return Numero && TNetPays::Lire(Numero, P) ? P.Nom.GetValeur() : std::string();
}

std::string NationalitePays(Cardinal Numero) {
  TypePays P;
  return Numero && TNetPays::Lire(Numero, P) ? P.Nationalite.GetValeur() : std::string();
}

bool PaysExiste(Cardinal Numero) { return TNetPays::Existe(Numero); }

Cardinal TPays::ChercherParNom(std::string_view Nom) {
  TypePays Cherche;
  Cherche.Nom.SetValeur(Nom);
  return TNetPays::ChercherParTexte(2, Cherche, pays_detail::NomDe);
}

Cardinal TPays::ChercherParNationalite(std::string_view Nationalite) {
  TypePays Cherche;
  Cherche.Nationalite.SetValeur(Nationalite);
  return TNetPays::ChercherParTexte(4, Cherche, pays_detail::NationaliteDe);
}

std::vector<Cardinal> TPays::NumerosParDefaut() {
  const Cardinal France = ChercherParNom(TraduireCle("GrdPaysFrance"));
  return France ? std::vector<Cardinal>{France} : std::vector<Cardinal>{};
}

bool TPays::EstParDefaut(const TypePays& Article) { return Article.Nom.GetValeur() == TraduireCle("GrdPaysFrance"); }

}  // namespace grd
