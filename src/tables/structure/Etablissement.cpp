#include "tables/structure/Etablissement.h"

#include "platform/RegistreCrochets.h"

#include <utility>

#include "engine/PorteurArticle.h"
#include "values/UtilitaireChaine.h"

namespace grd {

const TDeclarationTable& TNetEtablissement::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeEtablissement;
    TDeclarationTable D("ETABLISSEMENT", ".ETA", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Sigle))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Lieu))
        .Taille(TailleEtablissementStockee);
    D.Avant(11, 0, 0, &TNetEtablissementAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code), 8)
        .Ansi(GRD_CHAMP(T, Sigle), 6)
        .Ansi(GRD_CHAMP(T, Nom), 30)
        .Ansi(GRD_CHAMP(T, Lieu), 30)
        .Sauter(2)
        .Taille(TailleEtablissementAvant11_0_0);
    D.Cle(false).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    D.Cle(true)
        .Par(GRD_CHAMP(T, Sigle), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Lieu), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetEtablissement::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                        const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const TypeEtablissement Source = *static_cast<const TypeEtablissement*>(Enregistrement);
    grd::Xi<TypeEtablissement> X = Handle();
    if (!X) return;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 3, &Source);
    TypeEtablissement Candidat;
    if (!XiIterateurSuivant(It, &Candidat)) return;
    using U = TUtilitaireChaine;
    if (U::ChainesDifferentes(Candidat.Sigle.GetValeur(), Source.Sigle.GetValeur()) ||
        U::ChainesDifferentes(Candidat.Nom.GetValeur(), Source.Nom.GetValeur()) ||
        U::ChainesDifferentes(Candidat.Lieu.GetValeur(), Source.Lieu.GetValeur()))
      return;
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, It.Article);
    Numero = It.Article;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

namespace {
namespace etablissement_detail {

class TUtilisateursEtablissementParDefaut : public IUtilisateursEtablissement {
 public:
  bool EstUtilise(Cardinal) override { return true; }
  bool EstEtablissementDEleve(Cardinal) override { return false; }
};

TUtilisateursEtablissementParDefaut ParDefautEtablissement;
IUtilisateursEtablissement* UtilisateursEtablissementEnCours = &ParDefautEtablissement;

}  // namespace etablissement_detail
}  // namespace

IUtilisateursEtablissement& UtilisateursEtablissement() { return *etablissement_detail::UtilisateursEtablissementEnCours; }
void DefinirUtilisateursEtablissement(IUtilisateursEtablissement* Utilisateurs) {
  etablissement_detail::UtilisateursEtablissementEnCours =
      Utilisateurs ? Utilisateurs : &etablissement_detail::ParDefautEtablissement;
}

void EnregistrerCrochetsEtablissement() {
  EnregistrerCrochet("UtilisateursEtablissement", "tables/people", [] { return etablissement_detail::UtilisateursEtablissementEnCours != &etablissement_detail::ParDefautEtablissement; });
}

bool TEtablissement::ChercherParCode(std::string_view Code) {
  grd::Xi<TypeEtablissement> X = T::Courant();
  if (!X) return false;
  X->Code.SetValeur(Code);
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool TEtablissement::Parcourir(const std::function<bool()>& Rappel) { return T::Parcourir(Rappel, 2); }

bool TEtablissement::EstUtilise() {
  grd::Xi<TypeEtablissement> X = T::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  return n != 0 && UtilisateursEtablissement().EstUtilise(n);
}

bool TEtablissement::EstEtablissementDEleve(Cardinal Numero) {
  if (Numero != 0 && !T::Existe(Numero)) return false;
  return UtilisateursEtablissement().EstEtablissementDEleve(Numero);
}

bool TEtablissement::PremierEtablissementDEleve(const TListeCardinal& Liste, bool& Trouve, Cardinal& Numero) {
  Trouve = false;
  Numero = 0;
  for (Integer i = 0; i < Liste.Count; ++i)
    if (EstEtablissementDEleve(Liste.GetItem(i))) {
      Trouve = true;
      Numero = Liste.GetItem(i);
      break;
    }
  return Trouve;
}

Integer TEtablissement::NombreEtablissementsDEleves() {
  Integer Nombre = 0;
  T::Parcourir([&] {
    if (EstEtablissementDEleve(XiNumeroCourant(T::Courant()))) ++Nombre;
    return false;
  });
  if (EstEtablissementDEleve(0)) ++Nombre;
  return Nombre;
}

Integer TEtablissement::NombreEtablissementsDEleveDansListe(const TListeCardinal& Liste) {
  Integer Nombre = 0;
  for (Integer i = 0; i < Liste.Count; ++i)
    if (EstEtablissementDEleve(Liste.GetItem(i))) ++Nombre;
  return Nombre;
}

std::string TEtablissement::LibelleCourant(bool AvecCode, bool AvecLieu) {
  grd::Xi<TypeEtablissement> X = T::Courant();
  if (!X || XiNumeroCourant(X) == 0) return {};
  std::string Texte;
  const std::string Code = X->Code.GetValeur(), Sigle = X->Sigle.GetValeur(), Lieu = X->Lieu.GetValeur();
  if (AvecCode && !Code.empty()) Texte += Code + " - ";
  if (!Sigle.empty()) Texte += Sigle + " ";
  Texte += X->Nom.GetValeur();
  if (AvecLieu && !Lieu.empty()) Texte += " - " + Lieu;
  return Texte;
}

std::string TEtablissement::Libelle(Cardinal Numero) {
  grd::Xi<TypeEtablissement> X = T::Courant();
  if (!X || !T::Existe(Numero)) return {};
  T::TCurseurGarde Garde;
  XiAllerANumero(X, Numero);
  return LibelleCourant(false, true);
}

Integer TEtablissement::PurgerApresConversion(IPortBase* Base) {
  if (!Base || !Base->EstDansEtat(ebEnConversion)) return 0;
  grd::Xi<TypeEtablissement> X = T::Courant();
  TNetXi* Table = TableNetXiDeNom(Base, TNetEtablissement::Declaration().Nom);
  if (!X || !Table) return 0;
  Integer Supprimes = 0;
  TListeCardinal Numeros;
  XiListerNumeros(X, 1, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    const Cardinal n = Numeros.GetItem(i);
    if (!UtilisateursEtablissement().EstUtilise(n) && PasserelleArticles().Supprimer(*Table, n)) ++Supprimes;
  }
  return Supprimes;
}

}  // namespace grd
