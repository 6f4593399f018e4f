#include "tables/structure/Lieu.h"

#include "platform/RegistreCrochets.h"

#include "values/UtilitaireChaine.h"

namespace grd {

const TDeclarationTable& TNetLieu::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeLieu;
    TDeclarationTable D("LIEU", ".LIE", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroDepartement), "DEPARTEMENT", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroPays), "PAYS", {.Traduire = true})
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, CodeCommuneInsee))
        .Taille(TailleLieuStockee);
    D.Avant(11, 0, 0, &TNetLieuAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroDepartement), "DEPARTEMENT", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroPays), "PAYS", {.Traduire = true})
        .Ansi(GRD_CHAMP(T, Libelle), 30)
        .Ansi(GRD_CHAMP(T, CodeCommuneInsee), 5)
        .Sauter(3)
        .Taille(TailleLieuAvant11_0_0);
    D.Avant(10, 0, 0, &TNetLieuAvant10_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroDepartement), "DEPARTEMENT", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroPays), "PAYS", {.Traduire = true})
        .Ansi(GRD_CHAMP(T, Libelle), 30)
        .Sauter(1)
        .Taille(TailleLieuAvant10_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroDepartement), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroDepartement), ComparerCardinal)
        .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroPays), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroDepartement), "DEPARTEMENT", "NumeroDepartement incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroPays), "PAYS", "NumeroPays incorrect");
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

namespace {
namespace lieu_detail {

class TVoisinsLieuParDefaut : public IVoisinsLieu {
 public:
  std::string CodeDepartement(Cardinal) override { return {}; }
  std::string LibelleDepartement(Cardinal) override { return {}; }
  std::string LibellePays(Cardinal) override { return {}; }
  bool EstUtilise(Cardinal) override { return true; }
};

TVoisinsLieuParDefaut ParDefautLieu;
IVoisinsLieu* VoisinsLieuEnCours = &ParDefautLieu;

void ListerGroupeLieu(Integer Cle, Cardinal TypeLieu::*Champ, Cardinal Valeur, TListeCardinal& Liste) {
  Liste.Clear();
  TypeLieu Groupe;
  Groupe.*Champ = Valeur;
  TNetLieu::Parcourir(
      [&] {
        Liste.Add(XiNumeroCourant(TNetLieu::Courant()));
        return false;
      },
      Cle, &Groupe, 1);
}

}  // namespace lieu_detail
}  // namespace

IVoisinsLieu& VoisinsLieu() { return *lieu_detail::VoisinsLieuEnCours; }
void DefinirVoisinsLieu(IVoisinsLieu* Voisins) {
  lieu_detail::VoisinsLieuEnCours = Voisins ? Voisins : &lieu_detail::ParDefautLieu;
}

void EnregistrerCrochetsLieu() {
  EnregistrerCrochet("VoisinsLieu", "tables/people", [] { return lieu_detail::VoisinsLieuEnCours != &lieu_detail::ParDefautLieu; });
}

bool TLieu::ChercherParLibelle(std::string_view Libelle) {
  grd::Xi<TypeLieu> X = T::Courant();
  if (!X) return false;
  X->Libelle.SetValeur(Libelle);
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal TLieu::NumeroDeLibelle(std::string_view Libelle) {
  grd::Xi<TypeLieu> X = T::Courant();
  if (!X) return 0;
  TypeLieu Cherche;
  Cherche.Libelle.SetValeur(Libelle);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cherche);
  TypeLieu Trouve;
  if (XiIterateurSuivant(It, &Trouve) &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Libelle.GetValeur(), Cherche.Libelle.GetValeur()))
    return It.Article;
  return 0;
}

void TLieu::LieuxDuDepartement(Cardinal NumeroDepartement, TListeCardinal& Liste) {
  lieu_detail::ListerGroupeLieu(3, &TypeLieu::NumeroDepartement, NumeroDepartement, Liste);
}

void TLieu::LieuxDuPays(Cardinal NumeroPays, TListeCardinal& Liste) {
  lieu_detail::ListerGroupeLieu(5, &TypeLieu::NumeroPays, NumeroPays, Liste);
}

std::string TLieu::LibelleCourant() {
  grd::Xi<TypeLieu> X = T::Courant();
  if (!X || XiNumeroCourant(X) == 0) return {};
  std::string Texte = X->Libelle.GetValeur();
  if (X->NumeroDepartement != 0) Texte += " (" + VoisinsLieu().CodeDepartement(X->NumeroDepartement) + ")";
  return Texte;
}

std::string TLieu::Libelle(Cardinal Numero) {
  grd::Xi<TypeLieu> X = T::Courant();
  if (!X || !T::Existe(Numero)) return {};
  T::TCurseurGarde Garde;
  XiAllerANumero(X, Numero);
  return LibelleCourant();
}

std::string TLieu::NomDepartement(const TypeLieu& Article) {
  return Article.NumeroDepartement ? VoisinsLieu().LibelleDepartement(Article.NumeroDepartement) : std::string();
}

std::string TLieu::NomPays(const TypeLieu& Article) {
  return Article.NumeroPays ? VoisinsLieu().LibellePays(Article.NumeroPays) : std::string();
}

bool TLieu::EstUtilise() {
  grd::Xi<TypeLieu> X = T::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  return n != 0 && VoisinsLieu().EstUtilise(n);
}

Integer TLieu::PurgerApresConversion(IPortBase* Base) {
  if (!Base || !Base->EstDansEtat(ebEnConversion)) return 0;
  grd::Xi<TypeLieu> X = T::Courant();
  TNetXi* Table = TableNetXiDeNom(Base, TNetLieu::Declaration().Nom);
  if (!X || !Table) return 0;
  Integer Supprimes = 0;
  TListeCardinal Numeros;
  XiListerNumeros(X, 1, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    const Cardinal n = Numeros.GetItem(i);
    if (!VoisinsLieu().EstUtilise(n) && PasserelleArticles().Supprimer(*Table, n)) ++Supprimes;
  }
  return Supprimes;
}

}  // namespace grd
