#include "tables/people/Responsable.h"

#include <cstring>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/people/Eleve.h"
#include "values/Codage.h"
#include "values/UtilitaireChaine.h"
#include "values/Version.h"

namespace grd {

namespace {
namespace responsable_detail {

TNombreElevesResponsable& NombreEleves() {
  static TNombreElevesResponsable N;
  return N;
}

std::string Booleen(Byte b) { return b ? "-1" : "0"; }

Cardinal Chercher(Integer Base, std::string_view Nom, std::string_view Prenoms, std::string_view Adresse1,
                  const Cardinal* Civilite) {
  grd::Xi<TypeResponsable> X = TNetResponsable::CourantDansBase(Base);
  if (!X) return 0;
  TypeResponsable Cle;
  TResponsable::Initialiser(Cle);
  Cle.Nom.SetValeur(Nom);
  Cle.Prenoms.SetValeur(Prenoms);
  Cle.Adresse1.SetValeur(Adresse1);
  Cle.NumeroCivilite = Civilite ? *Civilite : 0;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeResponsable R;
  if (XiIterateurSuivant(It, &R) && !TUtilitaireChaine::ChainesDifferentes(R.Nom.GetValeur(), Nom) &&
      !TUtilitaireChaine::ChainesDifferentes(R.Prenoms.GetValeur(), Prenoms) &&
      !TUtilitaireChaine::ChainesDifferentes(R.Adresse1.GetValeur(), Adresse1) &&
      (!Civilite || R.NumeroCivilite == *Civilite))
    return It.Article;
  return 0;
}

template <class F>
void Filtrer(std::vector<Cardinal>& Numeros, F&& Garder) {
  Numeros.clear();
  TIterateurXi It;
  XiIterateurDebut(It, TNetResponsable::Courant(), 0);
  TypeResponsable R;
  while (XiIterateurSuivant(It, &R))
    if (Garder(R)) Numeros.push_back(It.Article);
}

// Key 2 from (Nom, Prenoms) while Garder holds.
template <class F>
void ParcourirDepuis(std::string_view Nom, std::string_view Prenoms, std::vector<Cardinal>& Liste, F&& Garder) {
  Liste.clear();
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  if (!X) return;
  TypeResponsable Cle;
  TResponsable::Initialiser(Cle);
  Cle.Nom.SetValeur(Nom);
  Cle.Prenoms.SetValeur(Prenoms);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeResponsable R;
  while (XiIterateurSuivant(It, &R) && Garder(R)) Liste.push_back(It.Article);
}

}  // namespace responsable_detail
}  // namespace

const TDeclarationTable& TNetResponsable::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeResponsable;
    TDeclarationTable D("RESPONSABLE", ".RSP", sizeof(T));
    D.Version(11, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Prenoms))
        .Champ(GRD_CHAMP(T, Adresse1))
        .Champ(GRD_CHAMP(T, Adresse2))
        .Champ(GRD_CHAMP(T, Adresse3))
        .Champ(GRD_CHAMP(T, Adresse4))
        .Champ(GRD_CHAMP(T, CodePostal))
        .Champ(GRD_CHAMP(T, Ville))
        .Reference(GRD_CHAMP(T, NumeroPays), "PAYS", {.Traduire = true})
        .Champ(GRD_CHAMP(T, Email))
        .Champ(GRD_CHAMP(T, EmailModifie))
        .Reference(GRD_CHAMP(T, NumeroSituation), "SITUATION", {.Traduire = true})
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE", {.Traduire = true})
        .Champ(GRD_CHAMP(T, MotDePasse))
        .Champ(GRD_CHAMP(T, TelephoneFixe))
        .Champ(GRD_CHAMP(T, PortableModifie))
        .Champ(GRD_CHAMP(T, TelephonePortable.Indicatif))
        .Champ(GRD_CHAMP(T, TelephonePortable.Numero))
        .Champ(GRD_CHAMP(T, TelephoneBureau))
        .Champ(GRD_CHAMP(T, SMSAutorise))
        .Champ(GRD_CHAMP(T, EmailAutorise))
        .Champ(GRD_CHAMP(T, EmailProfAutorise))
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Login))
        .Champ(GRD_CHAMP(T, LoginENT))
        .Champ(GRD_CHAMP(T, LoginCAS))
        .Reference(GRD_CHAMP(T, NumeroProfession), "PROFESSION", {.Traduire = true})
        .Champ(GRD_CHAMP(T, IdentSconet))
        .Champ(GRD_CHAMP(T, AdressePrivee))
        .Champ(GRD_CHAMP(T, NbEnfantsACharge))
        .Champ(GRD_CHAMP(T, NbEnfantsSecondDegre))
        .Champ(GRD_CHAMP(T, NbEnfantsEtablissement))
        .Taille(TailleResponsableStockee);
    D.Cle(true)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenoms), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Adresse1), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, NumeroCivilite), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, MotDePasse), ComparerChampsBrouillesCle);
    D.Cle(false).Par(GRD_CHAMP(T, Login), ComparerChampsBrouillesCle);
    D.Cle(false).Par(GRD_CHAMP(T, LoginENT), ComparerChampsBrouillesCle);
    D.Cle(false).Par(GRD_CHAMP(T, IdentSconet), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroPays), "PAYS", "NumeroPays incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroSituation), "SITUATION", "NumeroSituation incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroCivilite), "CIVILITE", "NumeroCivilite incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroProfession), "PROFESSION", "NumeroProfession incorrect");
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetResponsable::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> R = TBaseNetResponsable::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Creation) static_cast<TypeResponsable*>(Memoire)->Extrait = 1;
  return R;
}

IPtr<IResultat> TNetResponsable::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeResponsable*>(P1.Article);
  const auto& B = *static_cast<const TypeResponsable*>(P2.Article);
  TDifferencesArticles D("Différence repérée sur l'article d'Ident = " + std::to_string(A.Ident) +
                         " avec l'article d'ident = " + std::to_string(B.Ident) + " (" + A.Nom.GetValeur() + " " +
                         A.Prenoms.GetValeur() + ")");
  const auto Texte = [&](const char* Champ, const auto& a, const auto& b) {
    D.Comparer(Champ, a.GetValeur(), b.GetValeur());
  };
  const auto Ref = [&](const char* Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(std::string(Champ) + "(Ident)", IdentDeReference(P1.Base, Table, a),
               IdentDeReference(P2.Base, Table, b), true);
  };
  const auto Bool = [&](const char* Champ, Byte a, Byte b) {
    D.Comparer(Champ, responsable_detail::Booleen(a), responsable_detail::Booleen(b));
  };
  // A secret is named, never shown.
  const auto Secret = [&](const std::string& Champ, bool Egal) {
    if (!Egal) D.AjouterTexte("Article1." + Champ + " =  et Article2." + Champ + " = ");
  };
  Texte("Nom", A.Nom, B.Nom);
  Texte("Prenoms", A.Prenoms, B.Prenoms);
  Texte("Adresse1", A.Adresse1, B.Adresse1);
  Texte("Adresse2", A.Adresse2, B.Adresse2);
  Texte("Adresse3", A.Adresse3, B.Adresse3);
  Texte("Adresse4", A.Adresse4, B.Adresse4);
  Texte("CodePostal", A.CodePostal, B.CodePostal);
  Texte("Ville", A.Ville, B.Ville);
  Ref("NumeroPays", "PAYS", A.NumeroPays, B.NumeroPays);
  Texte("Email", A.Email, B.Email);
  Bool("EmailModifie", A.EmailModifie, B.EmailModifie);
  Ref("NumeroSituation", "SITUATION", A.NumeroSituation, B.NumeroSituation);
  Ref("NumeroCivilite", "CIVILITE", A.NumeroCivilite, B.NumeroCivilite);
  Secret("MotDePasse", A.MotDePasse == B.MotDePasse);
  Texte("TelephoneFixe", A.TelephoneFixe, B.TelephoneFixe);
  Bool("PortableModifie", A.PortableModifie, B.PortableModifie);
  Texte("TelephonePortable.Indicatif", A.TelephonePortable.Indicatif, B.TelephonePortable.Indicatif);
  Texte("TelephonePortable.Numero", A.TelephonePortable.Numero, B.TelephonePortable.Numero);
  Texte("TelephoneBureau", A.TelephoneBureau, B.TelephoneBureau);
  Bool("SMSAutorise", A.SMSAutorise, B.SMSAutorise);
  Bool("EmailAutorise", A.EmailAutorise, B.EmailAutorise);
  Bool("EmailProfAutorise", A.EmailProfAutorise, B.EmailProfAutorise);
  Bool("MasquerMDP", A.MasquerMDP, B.MasquerMDP);
  Secret("Login", A.Login == B.Login);
  Secret("LoginENT", A.LoginENT == B.LoginENT);
  Ref("NumeroProfession", "PROFESSION", A.NumeroProfession, B.NumeroProfession);
  D.Comparer("IdentSconet", A.IdentSconet, B.IdentSconet);
  Bool("AdressePrivee", A.AdressePrivee, B.AdressePrivee);
  D.Comparer("NbEnfantsACharge", A.NbEnfantsACharge, B.NbEnfantsACharge);
  D.Comparer("NbEnfantsSecondDegre", A.NbEnfantsSecondDegre, B.NbEnfantsSecondDegre);
  D.Comparer("NbEnfantsEtablissement", A.NbEnfantsEtablissement, B.NbEnfantsEtablissement);
  return D.Resultat();
}

IPtr<IResultat> TNetResponsable::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& A = *static_cast<const TypeResponsable*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = TResponsable::ChercherEquivalent(IndexBaseEntite(GetBase()), A.Nom.GetValeur(),
                                                      A.Prenoms.GetValeur(), A.Adresse1.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

// ---- TResponsable

void TResponsable::Initialiser(TypeResponsable& Article, std::string_view IndicatifParDefaut) {
  Article = TypeResponsable{};
  Article.Login.SetValeur("");
  Article.LoginENT.SetValeur("");
  Article.MotDePasse.SetValeur("");
  Article.TelephonePortable.Indicatif.SetValeur(IndicatifParDefaut);
  Article.Extrait = 1;
}

Cardinal TResponsable::ChercherEquivalent(Integer Base, std::string_view Nom, std::string_view Prenoms,
                                          std::string_view Adresse1) {
  return responsable_detail::Chercher(Base, Nom, Prenoms, Adresse1, nullptr);
}

Cardinal TResponsable::ChercherAvecCivilite(std::string_view Nom, std::string_view Prenoms,
                                            std::string_view Adresse1, Cardinal NumeroCivilite) {
  return responsable_detail::Chercher(IndexBaseCourante(), Nom, Prenoms, Adresse1, &NumeroCivilite);
}

Cardinal TResponsable::PremierAPartirDe(std::string_view Nom) {
  std::vector<Cardinal> L;
  bool Premier = true;
  responsable_detail::ParcourirDepuis(Nom, "", L, [&Premier](const TypeResponsable&) {
    const bool p = Premier;
    Premier = false;
    return p;
  });
  return L.empty() ? 0 : L.front();
}

void TResponsable::GenererMotDePasse(TypeMotDePasseCrypte& MotDePasse) {
  MotDePasse.SetValeur(TCustomCodage::GenererCode(LongueurMotDePasseResponsable, true, true, false));
}

void ResponsablesDeCivilite(Cardinal Numero, std::vector<Cardinal>& Numeros) {
  responsable_detail::Filtrer(Numeros, [Numero](const TypeResponsable& R) { return R.NumeroCivilite == Numero; });
}
void ResponsablesDePays(Cardinal Numero, std::vector<Cardinal>& Numeros) {
  responsable_detail::Filtrer(Numeros, [Numero](const TypeResponsable& R) { return R.NumeroPays == Numero; });
}
void ResponsablesDeProfession(Cardinal Numero, std::vector<Cardinal>& Numeros) {
  responsable_detail::Filtrer(Numeros, [Numero](const TypeResponsable& R) { return R.NumeroProfession == Numero; });
}
void ResponsablesDeSituation(Cardinal Numero, std::vector<Cardinal>& Numeros) {
  responsable_detail::Filtrer(Numeros, [Numero](const TypeResponsable& R) { return R.NumeroSituation == Numero; });
}

// ---- TListeResponsable

void TListeResponsable::Tous(std::vector<Cardinal>& Liste) {
  Liste.clear();
  TListeCardinal L;
  XiListerNumeros(TNetResponsable::Courant(), 2, L);
  for (Integer i = 0; i < L.Count; ++i) Liste.push_back(L.GetItem(i));
}

void TListeResponsable::Extraits(std::vector<Cardinal>& Liste) {
  Liste.clear();
  TIterateurXi It;
  XiIterateurDebut(It, TNetResponsable::Courant(), 2);
  const void* P = nullptr;
  while (XiIterateurSuivantPointeur(It, P))
    if (static_cast<const TypeResponsable*>(P)->Extrait) Liste.push_back(It.Article);
}

void TListeResponsable::ParNom(std::string_view Nom, std::vector<Cardinal>& Liste) {
  responsable_detail::ParcourirDepuis(Nom, "", Liste, [Nom](const TypeResponsable& R) {
    return !TUtilitaireChaine::ChainesDifferentes(R.Nom.GetValeur(), Nom);
  });
}

void TListeResponsable::ParNomEtPrenoms(std::string_view Nom, std::string_view Prenoms, std::vector<Cardinal>& Liste) {
  responsable_detail::ParcourirDepuis(Nom, Prenoms, Liste, [Nom, Prenoms](const TypeResponsable& R) {
    return !TUtilitaireChaine::ChainesDifferentes(R.Nom.GetValeur(), Nom) &&
           !TUtilitaireChaine::ChainesDifferentes(R.Prenoms.GetValeur(), Prenoms);
  });
}

void TListeResponsable::SansEleve(std::vector<Cardinal>& Liste) {
  Liste.clear();
  const auto& N = responsable_detail::NombreEleves();
  if (!N) return;
  std::vector<Cardinal> L;
  Tous(L);
  for (Cardinal n : L)
    if (N(n) == 0) Liste.push_back(n);
}

bool TListeResponsable::MemeAdresse(Cardinal Numero1, Cardinal Numero2) {
  TypeResponsable A, B;
  if (!TResponsable::Lire(Numero1, A) || !TResponsable::Lire(Numero2, B)) return false;
  const auto Egal = [](const auto& x, const auto& y) { return x.GetValeur() == y.GetValeur(); };
  return Egal(A.Adresse1, B.Adresse1) && Egal(A.Adresse2, B.Adresse2) && Egal(A.Adresse3, B.Adresse3) &&
         Egal(A.Adresse4, B.Adresse4) && Egal(A.CodePostal, B.CodePostal) && Egal(A.Ville, B.Ville) &&
         A.NumeroPays == B.NumeroPays;
}

bool TListeResponsable::PaysUtilise(Cardinal NumeroPays) {
  std::vector<Cardinal> L;
  ResponsablesDePays(NumeroPays, L);
  return !L.empty();
}

void SupprimerResponsablesSansEleve(const TypeVersion& VersionBase) {
  if (!VersionInferieure(VersionBase, {11, 0, 0, 5})) return;
  std::vector<Cardinal> L;
  TListeResponsable::SansEleve(L);
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "RESPONSABLE");
  if (!T) return;
  for (Cardinal n : L) PasserelleArticles().Supprimer(*T, n);  // each failure passed over
}

void DefinirNombreElevesResponsable(TNombreElevesResponsable Nombre) {
  responsable_detail::NombreEleves() = std::move(Nombre);
}

bool TGestionExtractionResponsable::EstExtrait(Cardinal Numero) {
  TypeResponsable R;
  return TNetResponsable::Lire(Numero, R) && R.Extrait;
}

void TGestionExtractionResponsable::Extraire(Cardinal Numero, bool Valeur) {
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  TypeResponsable R;
  if (!X || !XiLireArticle(X, Numero, &R) || (R.Extrait != 0) == Valeur) return;
  R.Extrait = Valeur ? 1 : 0;
  XiModifierArticle(X, Numero, &R);
}

void TGestionExtractionResponsable::ExtraireTous(bool Valeur) {
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  if (!X) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Cardinal n : Numeros) Extraire(n, Valeur);
}

void TGestionExtractionResponsable::ExtraireListe(const std::vector<Cardinal>& Liste, bool Valeur) {
  if (Valeur) ExtraireTous(false);
  for (Cardinal n : Liste) Extraire(n, Valeur);
}

void TGestionExtractionResponsable::ExtraireExactement(const std::vector<Cardinal>& Liste, bool Valeur) {
  ExtraireTous(!Valeur);
  for (Cardinal n : Liste) Extraire(n, Valeur);
}

void TGestionExtractionResponsable::TousParIdent(std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  if (!X) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 1, Numeros);
  for (Cardinal n : Numeros) Liste.push_back(n);
}

void TGestionExtractionResponsable::ExtraireSansEleve() {
  ExtraireTous(false);
  std::vector<Cardinal> Sans;
  TListeResponsable::SansEleve(Sans);
  if (!Sans.empty()) ExtraireListe(Sans, true);
}

}  // namespace grd
