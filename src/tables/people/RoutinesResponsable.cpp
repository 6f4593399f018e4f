#include "tables/people/RoutinesResponsable.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/PortsBase.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "tables/people/Civilite.h"
#include "tables/people/GenerationLogin.h"
#include "tables/people/Pays.h"
#include "tables/people/Profession.h"
#include "tables/people/Situation.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/RoutinesEleve.h"
#include "values/Codage.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace routines_responsable_detail {

constexpr const char* Masque = "******";

bool LireR(Cardinal Numero, TypeResponsable& R) { return Numero != 0 && TResponsable::Lire(Numero, R); }

template <class F>
bool Drapeau(Cardinal Numero, F&& Lire) {
  TypeResponsable R;
  return LireR(Numero, R) && Lire(R) != 0;
}

// One of the responsable's links satisfies Test.
template <class F>
bool UnLien(Cardinal Responsable, F&& Test) {
  if (Responsable == 0) return false;
  std::vector<Cardinal> Liens;
  TListeRelationEleveResponsable::RelationsDeResponsable(Responsable, false, Liens);
  for (Cardinal n : Liens) {
    TypeRelationEleveResponsable L;
    if (TRelationEleveResponsable::Lire(n, L) && Test(L)) return true;
  }
  return false;
}

template <class F>
bool Destinataire(Cardinal Responsable, bool& TousLesLiens, F&& Valeur) {
  TousLesLiens = false;
  if (!TResponsable::Existe(Responsable)) return false;
  TousLesLiens = !UnLien(Responsable, [&](const TypeRelationEleveResponsable& L) { return Valeur(L) == 0; });
  return UnLien(Responsable, [&](const TypeRelationEleveResponsable& L) { return Valeur(L) != 0; });
}

// Key Cle from a record holding the login while the login is equal: True at
// the first responsable other than Sauf.
bool LoginPrisSurCle(Integer Cle, const TypeLoginCrypte& Login, TypeLoginCrypte TypeResponsable::*Champ,
                     Cardinal Sauf) {
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  if (!X) return false;
  TypeResponsable Cherche;
  TResponsable::Initialiser(Cherche);
  Cherche.*Champ = Login;
  TIterateurXi It;
  XiIterateurDepuis(It, X, Cle, &Cherche);
  TypeResponsable R;
  while (XiIterateurSuivant(It, &R) && R.*Champ == Login)
    if (It.Article != Sauf) return true;
  return false;
}

std::string Initiale(std::string_view Texte) { return MajusculesFrancais(CopierCaracteres(Texte, 1, 1)); }

void Telephone(Cardinal Numero, bool Formater, std::string& Texte,
               std::string (*Champ)(const TypeResponsable&)) {
  TypeResponsable R;
  Texte = LireR(Numero, R) ? Champ(R) : std::string();
  if (Formater && !Texte.empty()) Texte = TUtilitaireTelephone::FormaterNumero(Texte);
}

template <class F>
void Texte(Cardinal Numero, std::string& Texte, F&& Champ) {
  TypeResponsable R;
  Texte = LireR(Numero, R) ? std::string(Champ(R)) : std::string();
}

void Compte(Integer Valeur, std::string& Texte) { Texte = Valeur == 0 ? std::string() : IntToStr(Valeur); }

// The responsables of the student's links satisfying Garder (on the link
// and the responsable), without duplicates, in the order of the links.
template <class F>
void DeEleve(Cardinal Eleve, std::vector<Cardinal>& Liste, F&& Garder) {
  Liste.clear();
  std::vector<Cardinal> Liens;
  TListeRelationEleveResponsable::RelationsDeEleve(Eleve, Liens);
  for (Cardinal n : Liens) {
    TypeRelationEleveResponsable L;
    TypeResponsable R;
    if (!TRelationEleveResponsable::Lire(n, L) || !LireR(L.NumeroResponsable, R)) continue;
    if (std::find(Liste.begin(), Liste.end(), L.NumeroResponsable) == Liste.end() && Garder(L, R))
      Liste.push_back(L.NumeroResponsable);
  }
}

template <class F>
Integer Compter(const std::vector<Cardinal>& Responsables, F&& Test) {
  Integer N = 0;
  for (Cardinal n : Responsables) {
    TypeResponsable R;
    if (LireR(n, R) && Test(R)) ++N;
  }
  return N;
}

// The responsables of all these students, gathered in one list.
std::vector<Cardinal> ResponsablesDesEleves(const std::vector<Cardinal>& Eleves) {
  std::vector<Cardinal> Tous, DUn;
  for (Cardinal e : Eleves) {
    TListeRelationEleveResponsable::ResponsablesDeEleve(e, DUn);
    Tous.insert(Tous.end(), DUn.begin(), DUn.end());
  }
  return Tous;
}

}  // namespace routines_responsable_detail
}  // namespace

namespace rrd = routines_responsable_detail;

bool TGestionResponsable::EmailAutorise(Cardinal Responsable) {
  return rrd::Drapeau(Responsable, [](const TypeResponsable& R) { return R.EmailAutorise; });
}
bool TGestionResponsable::EmailProfAutorise(Cardinal Responsable) {
  return rrd::Drapeau(Responsable, [](const TypeResponsable& R) { return R.EmailProfAutorise; });
}
bool TGestionResponsable::SMSAutorise(Cardinal Responsable) {
  return rrd::Drapeau(Responsable, [](const TypeResponsable& R) { return R.SMSAutorise; });
}
bool TGestionResponsable::MotDePasseMasque(Cardinal Responsable) {
  return rrd::Drapeau(Responsable, [](const TypeResponsable& R) { return R.MasquerMDP; });
}
bool TGestionResponsable::AdressePrivee(Cardinal Responsable) {
  return rrd::Drapeau(Responsable, [](const TypeResponsable& R) { return R.AdressePrivee; });
}
Integer TGestionResponsable::IdentSconet(Cardinal Responsable) {
  TypeResponsable R;
  return rrd::LireR(Responsable, R) ? static_cast<Integer>(R.IdentSconet) : 0;
}
void TGestionResponsable::CopierMotDePasse(Cardinal Responsable, TypeMotDePasseCrypte& MotDePasse) {
  TypeResponsable R;
  if (rrd::LireR(Responsable, R)) MotDePasse = R.MotDePasse;
}

bool TGestionResponsable::EstResponsableLegal1DUnEleve(Cardinal Responsable) {
  return rrd::UnLien(Responsable, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 1; });
}
bool TGestionResponsable::EstResponsableLegal2DUnEleve(Cardinal Responsable) {
  return rrd::UnLien(Responsable, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 2; });
}
bool TGestionResponsable::EstAutreResponsableDUnEleve(Cardinal Responsable) {
  return rrd::UnLien(Responsable, [](const TypeRelationEleveResponsable& L) { return L.ResponsableLegal == 0; });
}
bool TGestionResponsable::AAccesEspaceParents(Cardinal Responsable) {
  return rrd::UnLien(Responsable, [](const TypeRelationEleveResponsable& L) { return L.AccesEspaceParents != 0; });
}
bool TGestionResponsable::DestinataireBulletin(Cardinal Responsable, bool& TousLesLiens) {
  return rrd::Destinataire(Responsable, TousLesLiens,
                           [](const TypeRelationEleveResponsable& L) { return L.DestinataireBulletin; });
}
bool TGestionResponsable::DestinataireCourrier(Cardinal Responsable, bool& TousLesLiens) {
  return rrd::Destinataire(Responsable, TousLesLiens,
                           [](const TypeRelationEleveResponsable& L) { return L.DestinataireCourrier; });
}

bool TGestionResponsable::AAdresse(Cardinal Responsable) {
  TypeResponsable R;
  if (!rrd::LireR(Responsable, R)) return false;
  return R.Adresse1.Longueur > 0 || R.Adresse2.Longueur > 0 || R.Adresse3.Longueur > 0 || R.Adresse4.Longueur > 0 ||
         R.CodePostal.Longueur > 0 || R.Ville.Longueur > 0 || R.NumeroPays != 0;
}
bool TGestionResponsable::ATelephone(Cardinal Responsable) {
  TypeResponsable R;
  return rrd::LireR(Responsable, R) && (R.TelephoneFixe.Longueur > 0 || R.TelephonePortable.Numero.Longueur > 0 ||
                                         R.TelephoneBureau.Longueur > 0);
}
bool TGestionResponsable::APortable(Cardinal Responsable) {
  TypeResponsable R;
  return rrd::LireR(Responsable, R) && R.TelephonePortable.Numero.Longueur > 0;
}

bool TGestionResponsable::AdressesDifferentes(const TypeResponsable& R1, const TypeResponsable& R2) {
  const auto Differe = [](const auto& a, const auto& b) {
    const std::string B = b.GetValeur();
    return !Trim(B).empty() && TUtilitaireChaine::ChainesDifferentes(a.GetValeur(), B);
  };
  return Differe(R1.Adresse1, R2.Adresse1) || Differe(R1.Adresse2, R2.Adresse2) ||
         Differe(R1.CodePostal, R2.CodePostal) || Differe(R1.Ville, R2.Ville);
}
bool TGestionResponsable::AdressesDifferentes(Cardinal Responsable1, Cardinal Responsable2) {
  TypeResponsable R1, R2;
  TResponsable::Initialiser(R1);
  rrd::LireR(Responsable1, R1);
  if (!rrd::LireR(Responsable2, R2)) return false;
  return AdressesDifferentes(R1, R2);
}

bool TGestionResponsable::LoginUtilise(const TypeLoginCrypte& Login, Cardinal Sauf) {
  return rrd::LoginPrisSurCle(4, Login, &TypeResponsable::Login, Sauf);
}
bool TGestionResponsable::LoginENTUtilise(const TypeLoginCrypte& LoginENT, Cardinal Sauf) {
  return rrd::LoginPrisSurCle(5, LoginENT, &TypeResponsable::LoginENT, Sauf);
}

void TGestionResponsable::GenererLoginAleatoire(Cardinal Sauf, TypeLoginCrypte& Login) {
  const auto Code = [](Integer) { return TCustomCodage::GenererCode(5, true, false, false); };
  ChoisirLogin(Login, Code(0), Code, [Sauf](const TypeLoginCrypte& L) { return LoginUtilise(L, Sauf); });
}

void TGestionResponsable::GenererLoginDepuisNom(std::string_view Nom, std::string_view Prenoms, Cardinal Sauf,
                                                TypeLoginCrypte& Login) {
  const std::string Base = BaseLoginDepuisNom(Nom, Prenoms, false);
  ChoisirLogin(Login, Base, [&Base](Integer i) { return Base + IntToStr(i); },
               [Sauf](const TypeLoginCrypte& L) { return LoginUtilise(L, Sauf); });
}

void TGestionResponsable::GenererLoginInitiales(std::string_view Nom, std::string_view Prenoms, Cardinal Sauf,
                                                TypeLoginCrypte& Login) {
  const std::string Base = BaseLoginDepuisNom(Nom, Prenoms, true);
  ChoisirLogin(Login, Base, [&Base](Integer i) { return Base + IntToStr(i); },
               [Sauf](const TypeLoginCrypte& L) { return LoginUtilise(L, Sauf); });
}

void TGestionResponsable::GenererLoginENT(TypeLoginCrypte& LoginENT) {
  LoginENT.SetValeur(TCustomCodage::GenererCode(16, true, true, false));
}

void TGestionResponsable::LoginOuDefaut(std::string_view Nom, std::string_view Prenoms, const TypeLoginCrypte& Source,
                                        TypeLoginCrypte& Login) {
  Login = Source;
  if (Source.GetValeur().empty()) GenererLoginDepuisNom(Nom, Prenoms, 0, Login);
}

void TGestionResponsable::MotDePasseOuDefaut(const TypeMotDePasseCrypte& Source, TypeMotDePasseCrypte& MotDePasse) {
  if (!Source.GetValeur().empty())
    MotDePasse = Source;
  else
    TResponsable::GenererMotDePasse(MotDePasse);
}

void TGestionResponsable::LoginENTOuDefaut(const TypeLoginCrypte& Source, TypeLoginCrypte& LoginENT) {
  LoginENT = Source;
  if (Source.GetValeur().empty()) GenererLoginENT(LoginENT);
}

bool TGestionResponsable::AutreAvecIdentSconet(Integer IdentSconet, Cardinal Responsable, Cardinal& Autre) {
  Autre = 0;
  grd::Xi<TypeResponsable> X = TNetResponsable::Courant();
  if (!X) return false;
  TypeResponsable Cherche;
  TResponsable::Initialiser(Cherche);
  Cherche.IdentSconet = static_cast<Cardinal>(IdentSconet);
  TIterateurXi It;
  XiIterateurDepuis(It, X, 6, &Cherche);
  TypeResponsable R;
  while (XiIterateurSuivant(It, &R) && R.IdentSconet == Cherche.IdentSconet)
    if (It.Article != Responsable) {
      Autre = It.Article;
      return true;
    }
  return false;
}

bool TGestionResponsable::IdentSconetUtilise(Integer IdentSconet, Cardinal Responsable) {
  Cardinal Autre = 0;
  return AutreAvecIdentSconet(IdentSconet, Responsable, Autre);
}

Integer TGestionResponsable::IdentSconetLibre(Cardinal Responsable) {
  TypeResponsable R;
  if (!rrd::LireR(Responsable, R)) return -1;
  Integer Valeur = static_cast<Integer>(R.Ident) + 100000;
  while (IdentSconetUtilise(Valeur, Responsable)) --Valeur;
  return Valeur;
}

void TChaineResponsable::LibelleEnregistrement(const TypeResponsable& Article, Integer Format, bool AvecCivilite,
                                               std::string& Texte) {
  const std::string A = Article.Nom.GetValeur();
  const std::string P = Article.Prenoms.GetValeur();
  const bool AvecP = !P.empty();
  std::string Nom;
  switch (Format) {
    case 0: Nom = A; break;
    case 1: Nom = P; break;
    case 2: Nom = AvecP ? A + " " + P : A; break;
    case 3: Nom = AvecP ? A + " " + rrd::Initiale(P) + "." : A; break;
    case 4: Nom = rrd::Initiale(A) + (AvecP ? " " + rrd::Initiale(P) : std::string()) + "."; break;
    case 5: Nom = (AvecP ? rrd::Initiale(P) + ". " : std::string()) + A; break;
    case 6: Nom = (AvecP ? P + " " : std::string()) + A; break;
    default: break;
  }
  Texte = Trim((AvecCivilite ? NomCivilite(Article.NumeroCivilite) + " " : std::string()) + Nom);
}

void TChaineResponsable::Libelle(Cardinal Responsable, Integer Format, bool AvecCivilite, std::string& Texte) {
  TypeResponsable R;
  if (rrd::LireR(Responsable, R))
    LibelleEnregistrement(R, Format, AvecCivilite, Texte);
  else
    Texte.clear();
}

void TChaineResponsable::Civilite(Cardinal Responsable, std::string& Texte) {
  TypeResponsable R;
  Texte = rrd::LireR(Responsable, R) ? NomCivilite(R.NumeroCivilite) : std::string();
}
void TChaineResponsable::Nom(Cardinal Responsable, std::string& Texte) {
  TypeResponsable R;
  Texte = rrd::LireR(Responsable, R) ? R.Nom.GetValeur() : std::string();
}
void TChaineResponsable::Prenoms(Cardinal Responsable, std::string& Texte) {
  TypeResponsable R;
  Texte = rrd::LireR(Responsable, R) ? R.Prenoms.GetValeur() : std::string();
}

void TChaineResponsable::TelephoneFixe(Cardinal Responsable, bool Formater, std::string& Texte) {
  rrd::Telephone(Responsable, Formater, Texte, [](const TypeResponsable& R) { return R.TelephoneFixe.GetValeur(); });
}
void TChaineResponsable::TelephonePortable(Cardinal Responsable, bool Formater, std::string& Texte) {
  rrd::Telephone(Responsable, Formater, Texte,
                 [](const TypeResponsable& R) { return R.TelephonePortable.Numero.GetValeur(); });
}
void TChaineResponsable::TelephoneBureau(Cardinal Responsable, bool Formater, std::string& Texte) {
  rrd::Telephone(Responsable, Formater, Texte, [](const TypeResponsable& R) { return R.TelephoneBureau.GetValeur(); });
}

void TChaineResponsable::NbEnfantsACharge(const TypeResponsable& Article, std::string& Texte) {
  rrd::Compte(Article.NbEnfantsACharge, Texte);
}
void TChaineResponsable::NbEnfantsSecondDegre(const TypeResponsable& Article, std::string& Texte) {
  rrd::Compte(Article.NbEnfantsSecondDegre, Texte);
}
void TChaineResponsable::NbEnfantsEtablissement(const TypeResponsable& Article, std::string& Texte) {
  rrd::Compte(Article.NbEnfantsEtablissement, Texte);
}

void TChaineResponsable::Login(Cardinal Responsable, bool Masquer, std::string& Texte) {
  TypeResponsable R;
  Texte = !rrd::LireR(Responsable, R) ? std::string() : Masquer ? rrd::Masque : R.Login.GetValeur();
}
void TChaineResponsable::LoginENT(Cardinal Responsable, bool Masquer, std::string& Texte) {
  TypeResponsable R;
  Texte = !rrd::LireR(Responsable, R) ? std::string() : Masquer ? rrd::Masque : R.LoginENT.GetValeur();
}
void TChaineResponsable::MotDePasse(Cardinal Responsable, bool RespecterMasquage, std::string& Texte) {
  TypeResponsable R;
  if (!rrd::LireR(Responsable, R))
    Texte.clear();
  else
    Texte = RespecterMasquage && R.MasquerMDP ? rrd::Masque : R.MotDePasse.GetValeur();
}

void TChaineResponsable::Adresse1(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Adresse1.GetValeur(); });
}
void TChaineResponsable::Adresse2(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Adresse2.GetValeur(); });
}
void TChaineResponsable::Adresse3(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Adresse3.GetValeur(); });
}
void TChaineResponsable::Adresse4(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Adresse4.GetValeur(); });
}
void TChaineResponsable::CodePostal(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.CodePostal.GetValeur(); });
}
void TChaineResponsable::Ville(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Ville.GetValeur(); });
}
void TChaineResponsable::Pays(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return NomPays(R.NumeroPays); });
}
void TChaineResponsable::IndicatifPortable(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.TelephonePortable.Indicatif.GetValeur(); });
}
void TChaineResponsable::Email(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return R.Email.GetValeur(); });
}
void TChaineResponsable::Situation(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte, [](const TypeResponsable& R) { return TSituation::Libelle(R.NumeroSituation); });
}
void TChaineResponsable::Profession(Cardinal Responsable, std::string& Texte) {
  rrd::Texte(Responsable, Texte,
             [](const TypeResponsable& R) { return TProfession::LibelleLong(R.NumeroProfession); });
}

void TChaineRelationEleveResponsable::LienParente(Cardinal Relation, std::string& Texte) {
  TypeRelationEleveResponsable L;
  Texte = TRelationEleveResponsable::Lire(Relation, L) ? TLienParente::LibelleLong(L.NumeroLienParente)
                                                        : std::string();
}

void TChaineRelationEleveResponsable::LibelleGenre(const TypeRelationEleveResponsable& Article, std::string& Texte) {
  Texte = TraduireCle(Article.ResponsableLegal == 1   ? "GrdRelationEleveResponsable1erResponsable"
                      : Article.ResponsableLegal == 2 ? "GrdRelationEleveResponsable2ndResponsable"
                                                      : "GrdConstResponsable");
}

bool EstNumeroPortableValide(const TypeTelephoneResponsable& Telephone) {
  const std::string Numero = Telephone.Numero.GetValeur();
  const std::string Indicatif = Telephone.Indicatif.GetValeur();
  const Integer Longueur = LongueurCaracteres(Numero);
  if (Longueur != 10 && !(Longueur == 9 && Indicatif == "+212") && !(Longueur == 6 && Indicatif == "+687"))
    return false;
  Int64 Valeur = 0;
  return TryStrToInt64(Numero, Valeur) && Valeur != 0;
}

bool TPublipostageResponsable::UnAvecEmail(const std::vector<Cardinal>& Responsables) {
  return rrd::Compter(Responsables, [](const TypeResponsable& R) { return R.Email.Longueur > 0; }) > 0;
}
Integer TPublipostageResponsable::NombreJoignablesParSMS(const std::vector<Cardinal>& Responsables) {
  return rrd::Compter(Responsables, [](const TypeResponsable& R) {
    return R.SMSAutorise && EstNumeroPortableValide(R.TelephonePortable);
  });
}
Integer TPublipostageResponsable::NombreSansPortable(const std::vector<Cardinal>& Responsables) {
  return rrd::Compter(Responsables, [](const TypeResponsable& R) {
    return !R.SMSAutorise || R.TelephonePortable.Numero.Longueur == 0;
  });
}
Integer TPublipostageResponsable::NombreNumeroInvalide(const std::vector<Cardinal>& Responsables) {
  return rrd::Compter(Responsables, [](const TypeResponsable& R) {
    return R.SMSAutorise && !EstNumeroPortableValide(R.TelephonePortable);
  });
}

void TPublipostageRelationEleveResponsable::DestinatairesCourrier(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  rrd::DeEleve(Eleve, Liste,
               [](const TypeRelationEleveResponsable& L, const TypeResponsable&) { return L.DestinataireCourrier != 0; });
}
void TPublipostageRelationEleveResponsable::DestinatairesBulletin(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  rrd::DeEleve(Eleve, Liste,
               [](const TypeRelationEleveResponsable& L, const TypeResponsable&) { return L.DestinataireBulletin != 0; });
}
Integer TPublipostageRelationEleveResponsable::NombreDestinatairesBulletin(Cardinal Eleve) {
  std::vector<Cardinal> Liste;
  DestinatairesBulletin(Eleve, Liste);
  return static_cast<Integer>(Liste.size());
}
void TPublipostageRelationEleveResponsable::DestinatairesSMS(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  rrd::DeEleve(Eleve, Liste,
               [](const TypeRelationEleveResponsable&, const TypeResponsable& R) { return R.SMSAutorise != 0; });
}
void TPublipostageRelationEleveResponsable::DestinatairesSMSDistincts(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  std::set<std::string> Pris;
  rrd::DeEleve(Eleve, Liste, [&Pris](const TypeRelationEleveResponsable&, const TypeResponsable& R) {
    if (!R.SMSAutorise) return false;
    const std::string Numero = R.TelephonePortable.Numero.GetValeur();
    return Pris.insert(Numero.empty() ? Numero : TUtilitaireTelephone::FormaterNumero(Numero)).second;
  });
}
bool TPublipostageRelationEleveResponsable::UnResponsablePourEmail(Cardinal Eleve) {
  std::vector<Cardinal> Liste;
  rrd::DeEleve(Eleve, Liste, [](const TypeRelationEleveResponsable&, const TypeResponsable& R) {
    return R.EmailAutorise && R.Email.Longueur > 0;
  });
  return !Liste.empty();
}
bool TPublipostageRelationEleveResponsable::UnResponsablePourEmailParmi(const std::vector<Cardinal>& Eleves) {
  return std::any_of(Eleves.begin(), Eleves.end(), [](Cardinal e) { return UnResponsablePourEmail(e); });
}
bool TPublipostageRelationEleveResponsable::AucunResponsablePourSMS(Cardinal Eleve) {
  std::vector<Cardinal> Liste;
  rrd::DeEleve(Eleve, Liste, [](const TypeRelationEleveResponsable&, const TypeResponsable& R) {
    return R.SMSAutorise && R.TelephonePortable.Numero.Longueur > 0;
  });
  return Liste.empty();
}
Integer TPublipostageRelationEleveResponsable::NombreJoignablesParSMS(const std::vector<Cardinal>& Eleves) {
  return TPublipostageResponsable::NombreJoignablesParSMS(rrd::ResponsablesDesEleves(Eleves));
}
Integer TPublipostageRelationEleveResponsable::NombreSansPortable(const std::vector<Cardinal>& Eleves) {
  return TPublipostageResponsable::NombreSansPortable(rrd::ResponsablesDesEleves(Eleves));
}
Integer TPublipostageRelationEleveResponsable::NombreNumeroInvalide(const std::vector<Cardinal>& Eleves) {
  return TPublipostageResponsable::NombreNumeroInvalide(rrd::ResponsablesDesEleves(Eleves));
}

void TPublipostageResponsable::ExtraireNumeroInvalide(const std::vector<Cardinal>& Responsables) {
  std::vector<Cardinal> Invalides;
  for (Cardinal n : Responsables)
    if (NombreNumeroInvalide({n}) == 1 && std::find(Invalides.begin(), Invalides.end(), n) == Invalides.end())
      Invalides.push_back(n);
  TGestionExtractionResponsable::ExtraireExactement(Invalides, true);
}

void TPublipostageRelationEleveResponsable::ExtraireNumeroInvalide(const std::vector<Cardinal>& Eleves) {
  TPublipostageResponsable::ExtraireNumeroInvalide(rrd::ResponsablesDesEleves(Eleves));
}

void TChaineResponsable::Enfants(Cardinal Responsable, std::string& Texte) {
  Texte.clear();
  std::vector<Cardinal> Eleves;
  TListeRelationEleveResponsable::ElevesDeResponsable(Responsable, false, Eleves);
  for (std::size_t i = 0; i < Eleves.size(); ++i) {
    if (i > 0) Texte += i + 1 == Eleves.size() ? " " + TraduireCle("GrdConstEt") + " " : std::string(", ");
    Texte += LibelleEleve(Eleves[i], 6);
  }
}

void TChaineResponsable::IdentifiantsEnfants(Cardinal Responsable, std::string& Texte) {
  Texte.clear();
  std::vector<Cardinal> Eleves;
  TListeRelationEleveResponsable::ElevesDeResponsable(Responsable, true, Eleves);
  for (std::size_t i = 0; i < Eleves.size(); ++i) {
    TypeEleve E;
    if (!TNetEleve::Lire(Eleves[i], E)) continue;
    if (i > 0) Texte += "\r\n";
    Texte += LibelleArticleEleve(E, 6) + "\r\n   " + TraduireCle("GrdConstLogin") + " : " + E.Login.GetValeur() +
             "\r\n   " + TraduireCle("GrdConstMotDePasse") + " : " + E.MotDePasse.GetValeur();
  }
}

TComparaisonResponsables::TComparaisonResponsables(Cardinal LEleve, const std::vector<Cardinal>& LesResponsables,
                                                   Cardinal LeResponsable, bool LeTous)
    : Eleve(LEleve), Responsables(LesResponsables), Responsable(LeResponsable), Tous(LeTous) {
  for (Cardinal n : Responsables) {
    TInfosResponsable I;
    TResponsable::Initialiser(I.Article);
    rrd::LireR(n, I.Article);
    I.Numero = n;
    TypeRelationEleveResponsable L;
    if (TRelationEleveResponsable::Lire(TRelationEleveResponsable::Chercher(Eleve, n), L))
      I.NumeroLienParente = L.NumeroLienParente;
    Infos.push_back(I);
  }
}

template <class F>
bool TComparaisonResponsables::UnConsidere(F&& Test) const {
  return std::any_of(Infos.begin(), Infos.end(),
                     [&](const TInfosResponsable& I) { return (Tous || I.Numero == Responsable) && Test(I); });
}

Integer TComparaisonResponsables::NombreLignesAdresse() const {
  Integer Maximum = 0;
  for (const TInfosResponsable& I : Infos) {
    if (!Tous && I.Numero != Responsable) continue;
    const auto& A = I.Article;
    const Integer N = (A.Adresse1.Longueur > 0) + (A.Adresse2.Longueur > 0) + (A.Adresse3.Longueur > 0) +
                      (A.Adresse4.Longueur > 0);
    Maximum = std::max(Maximum, N);
  }
  return Maximum;
}
bool TComparaisonResponsables::AvecCodePostalOuVille() const {
  return UnConsidere([](const TInfosResponsable& I) {
    return I.Article.CodePostal.Longueur > 0 || I.Article.Ville.Longueur > 0;
  });
}
bool TComparaisonResponsables::AvecPays() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NumeroPays != 0; });
}
bool TComparaisonResponsables::AvecAdresse() const {
  return AvecCodePostalOuVille() || NombreLignesAdresse() > 0 || AvecPays();
}
bool TComparaisonResponsables::AvecLienParente() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.NumeroLienParente != 0; });
}
bool TComparaisonResponsables::AvecEmail() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.Email.Longueur > 0; });
}
bool TComparaisonResponsables::AvecTelephoneFixe() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.TelephoneFixe.Longueur > 0; });
}
bool TComparaisonResponsables::AvecTelephonePortable() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.TelephonePortable.Numero.Longueur > 0; });
}
bool TComparaisonResponsables::AvecTelephoneBureau() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.TelephoneBureau.Longueur > 0; });
}
bool TComparaisonResponsables::AvecTelephone() const {
  return AvecTelephoneFixe() || AvecTelephonePortable() || AvecTelephoneBureau();
}
bool TComparaisonResponsables::AvecProfession() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NumeroProfession != 0; });
}
bool TComparaisonResponsables::AvecSituation() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NumeroSituation != 0; });
}
bool TComparaisonResponsables::AvecSituationOuProfession() const { return AvecSituation() || AvecProfession(); }
bool TComparaisonResponsables::AvecNbEnfantsACharge() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NbEnfantsACharge != 0; });
}
bool TComparaisonResponsables::AvecNbEnfantsSecondDegre() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NbEnfantsSecondDegre != 0; });
}
bool TComparaisonResponsables::AvecNbEnfantsEtablissement() const {
  return UnConsidere([](const TInfosResponsable& I) { return I.Article.NbEnfantsEtablissement != 0; });
}
bool TComparaisonResponsables::AvecEnfants() const {
  return AvecNbEnfantsACharge() || AvecNbEnfantsSecondDegre() || AvecNbEnfantsEtablissement();
}

Integer TComparaisonResponsables::NombreLignes() const {
  // Every listed responsable counts here, whatever Tous says.
  TComparaisonResponsables T = *this;
  T.Tous = true;
  const Integer Adresse =
      T.AvecAdresse() ? T.NombreLignesAdresse() + T.AvecCodePostalOuVille() + T.AvecPays() : 1;
  const Integer Telephone =
      T.AvecTelephone() ? T.AvecTelephoneFixe() + T.AvecTelephonePortable() + T.AvecTelephoneBureau() : 1;
  return 1 + Adresse + Telephone + T.AvecEmail() + T.AvecLienParente() + T.AvecProfession() + T.AvecSituation() +
         T.AvecNbEnfantsACharge() + T.AvecNbEnfantsSecondDegre() + T.AvecNbEnfantsEtablissement();
}

}  // namespace grd
