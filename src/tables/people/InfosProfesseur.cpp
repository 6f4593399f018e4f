#include "tables/people/InfosProfesseur.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "framework/MethodesChaine.h"
#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Encodage.h"
#include "tables/people/Eleve.h"
#include "tables/people/GenerationLogin.h"
#include "tables/people/Professeur.h"
#include "values/Codage.h"

namespace grd {

namespace {
namespace infos_professeur_detail {

constexpr Integer TentativesLogin = 1000;
constexpr Integer LongueurLoginENT = 16;

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "INFOSPROFESSEUR"); }

// The current teacher when there is one.
bool ProfesseurCourant(TypeProfesseur& P) {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  P = *X;
  return true;
}

bool LoginPris(const TypeLoginCrypte& Login) {
  return LoginUtiliseParAutreProfesseur(Login) || TInfosAgent::ChercherParLogin(Login) != 0;
}

// The current teacher's names given to Base (Initiales: three and two
// letters); the login numbered from Base while taken.
void LoginDepuisNom(bool Initiales, TypeLoginCrypte& Login) {
  TypeProfesseur P;
  if (!ProfesseurCourant(P)) return;
  std::string Base = BaseLoginDepuisNom(P.Nom.GetValeur(), P.Prenom.GetValeur(), Initiales);
  if (Initiales) {
    std::string Ascii;
    ConvertirSelonEncodage(Base, TEncodage::Ascii, Ascii);
    Base = Ascii;
  }
  ChoisirLogin(Login, Base, [&Base](Integer i) { return Base + std::to_string(i); }, LoginPris, TentativesLogin);
}

// The older layouts' scrambled logins and password, where they lie in the
// layout read (the login, the password and the mask flag follow each other
// in every older layout; the ENT login follows the web settings).
void ConvertirIdentifiantsAnciens(const TDispositionStockee& L, const Byte* S, TypeInfosProfesseur& I) {
  using T = TypeInfosProfesseur;
  const Cardinal Masque = L.DecalageApres(GRD_CHAMP(T, MasquerMotDePasseInternet)) - 1;
  const Cardinal MotDePasse = Masque - TailleAncienMotDePasseInternetProfesseur;
  const Cardinal Login = MotDePasse - TailleAncienLoginProfesseur;
  I.Login.DepuisAncienTampon(S + Login, TailleAncienLoginProfesseur);
  I.MotDePasseInternet.DepuisAncienFormat(S + MotDePasse, TailleAncienMotDePasseInternetProfesseur, false);
  I.LoginENT.DepuisAncienTampon(S + L.DecalageApres(GRD_CHAMP(T, ParametresInternet)), TailleAncienLoginProfesseur);
  I.LoginCAS.SetValeur("");
  I.CodeComplementaire.SetValeur("");
  const TDateTime Lu = Maintenant();
  I.DateDerniereModificationMotDePasse = Lu;
  I.DateDerniereTentativeConnexionCompteAvecEchec = Lu;
}

}  // namespace infos_professeur_detail
}  // namespace

GRD_DECLARER_TABLE(TNetInfosProfesseur, "INFOSPROFESSEUR", ".IFP") {
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Login))
      .Champ(GRD_CHAMP(T, MotDePasseInternet))
      .Champ(GRD_CHAMP(T, MasquerMotDePasseInternet))
      .Champ(GRD_CHAMP(T, Adresse1))
      .Champ(GRD_CHAMP(T, Adresse2))
      .Champ(GRD_CHAMP(T, Adresse3))
      .Champ(GRD_CHAMP(T, Adresse4))
      .Champ(GRD_CHAMP(T, CodePostal))
      .Champ(GRD_CHAMP(T, Ville))
      .Champ(GRD_CHAMP(T, NumeroPays))
      .Champ(GRD_CHAMP(T, NumTelFixe))
      .Champ(GRD_CHAMP(T, Indicatif))
      .Champ(GRD_CHAMP(T, NumTelPort))
      .Champ(GRD_CHAMP(T, AutorisationSMS))
      .Champ(GRD_CHAMP(T, NUMEN))
      .Champ(GRD_CHAMP(T, ParametresInternet))
      .Champ(GRD_CHAMP(T, LoginENT))
      .Champ(GRD_CHAMP(T, LoginCAS))
      .Champ(GRD_CHAMP(T, EMails[0].EMail))
      .Champ(GRD_CHAMP(T, EMails[0].Expediteurs))
      .Champ(GRD_CHAMP(T, EMails[1].EMail))
      .Champ(GRD_CHAMP(T, EMails[1].Expediteurs))
      .Champ(GRD_CHAMP(T, EMails[2].EMail))
      .Champ(GRD_CHAMP(T, EMails[2].Expediteurs))
      .Champ(GRD_CHAMP(T, AutorisationConsultationCDT))
      .Champ(GRD_CHAMP(T, LibelleComplementaire))
      .Champ(GRD_CHAMP(T, DateDerniereModificationMotDePasse))
      .Champ(GRD_CHAMP(T, DateDerniereTentativeConnexionCompteAvecEchec))
      .Champ(GRD_CHAMP(T, CodeComplementaire))
      .Taille(TailleInfosProfesseurStockee);
  D.Avant(11, 0, 0, &TNetInfosProfesseurAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Sauter(4)
      .Sauter(TailleAncienLoginProfesseur)
      .Sauter(TailleAncienMotDePasseInternetProfesseur)
      .Champ(GRD_CHAMP(T, MasquerMotDePasseInternet))
      .Ansi(GRD_CHAMP(T, Adresse1))
      .Ansi(GRD_CHAMP(T, Adresse2))
      .Ansi(GRD_CHAMP(T, Adresse3))
      .Ansi(GRD_CHAMP(T, Adresse4))
      .Ansi(GRD_CHAMP(T, CodePostal))
      .Ansi(GRD_CHAMP(T, Ville), 31)
      .Champ(GRD_CHAMP(T, NumeroPays))
      .Ansi(GRD_CHAMP(T, NumTelFixe))
      .Ansi(GRD_CHAMP(T, Indicatif))
      .Ansi(GRD_CHAMP(T, NumTelPort))
      .Champ(GRD_CHAMP(T, AutorisationSMS))
      .Ansi(GRD_CHAMP(T, NUMEN))
      .Ansi(GRD_CHAMP(T, ParametresInternet))
      .Sauter(TailleAncienLoginProfesseur)
      .Ansi(GRD_CHAMP(T, EMails[0].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[0].Expediteurs))
      .Ansi(GRD_CHAMP(T, EMails[1].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[1].Expediteurs))
      .Ansi(GRD_CHAMP(T, EMails[2].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[2].Expediteurs))
      .Champ(GRD_CHAMP(T, AutorisationConsultationCDT))
      .Ansi(GRD_CHAMP(T, LibelleComplementaire))
      .Sauter(3)
      .Taille(TailleInfosProfesseurAvant11_0_0);
  D.Avant(10, 0, 0, &TNetInfosProfesseurAvant10_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Sauter(4)
      .Sauter(TailleAncienLoginProfesseur)
      .Sauter(TailleAncienMotDePasseInternetProfesseur)
      .Champ(GRD_CHAMP(T, MasquerMotDePasseInternet))
      .Ansi(GRD_CHAMP(T, Adresse1))
      .Ansi(GRD_CHAMP(T, Adresse2))
      .Ansi(GRD_CHAMP(T, Adresse3))
      .Ansi(GRD_CHAMP(T, Adresse4))
      .Ansi(GRD_CHAMP(T, CodePostal))
      .Ansi(GRD_CHAMP(T, Ville), 31)
      .Champ(GRD_CHAMP(T, NumeroPays))
      .Ansi(GRD_CHAMP(T, NumTelFixe))
      .Ansi(GRD_CHAMP(T, NumTelPort))
      .Champ(GRD_CHAMP(T, AutorisationSMS))
      .Ansi(GRD_CHAMP(T, NUMEN))
      .Ansi(GRD_CHAMP(T, ParametresInternet))
      .Sauter(TailleAncienLoginProfesseur)
      .Ansi(GRD_CHAMP(T, EMails[0].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[0].Expediteurs))
      .Ansi(GRD_CHAMP(T, EMails[1].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[1].Expediteurs))
      .Ansi(GRD_CHAMP(T, EMails[2].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[2].Expediteurs))
      .Champ(GRD_CHAMP(T, AutorisationConsultationCDT))
      .Absent(GRD_CHAMP(T, LibelleComplementaire))
      .Sauter(3)
      .Taille(TailleInfosProfesseurAvant10_0_0);
  // The single e-mail and its one allowed sender, the whole address in one
  // text (cut into lines when read).
  D.Avant(9, 0, 0, &TNetInfosProfesseurAvant9_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, EMails[0].EMail), 50)
      .Champ(GRD_CHAMP(T, EMails[0].Expediteurs))
      .Sauter(4)
      .Sauter(TailleAncienLoginProfesseur)
      .Sauter(TailleAncienMotDePasseInternetProfesseur)
      .Champ(GRD_CHAMP(T, MasquerMotDePasseInternet))
      .Sauter(56)
      .Ansi(GRD_CHAMP(T, CodePostal))
      .Ansi(GRD_CHAMP(T, Ville), 30)
      .Ansi(GRD_CHAMP(T, NumTelFixe))
      .Ansi(GRD_CHAMP(T, NumTelPort))
      .Champ(GRD_CHAMP(T, AutorisationSMS))
      .Ansi(GRD_CHAMP(T, NUMEN))
      .Ansi(GRD_CHAMP(T, ParametresInternet))
      .Sauter(TailleAncienLoginProfesseur)
      .Sauter(1)
      .Absent(GRD_CHAMP(T, NumeroPays))
      .Absent(GRD_CHAMP(T, EMails[1].EMail))
      .Absent(GRD_CHAMP(T, EMails[1].Expediteurs))
      .Absent(GRD_CHAMP(T, EMails[2].EMail))
      .Absent(GRD_CHAMP(T, EMails[2].Expediteurs))
      .Absent(GRD_CHAMP(T, AutorisationConsultationCDT))
      .Absent(GRD_CHAMP(T, LibelleComplementaire))
      .Taille(TailleInfosProfesseurAvant9_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, Login), ComparerChampsBrouillesCle);
  D.Cle(false).Par(GRD_CHAMP(T, NUMEN), ComparerChainesCourtes);
  D.Cle(false).Par(GRD_CHAMP(T, LoginENT), ComparerChampsBrouillesCle);
}

IPtr<IResultat> TNetInfosProfesseur::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TBaseNetInfosProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  const TDispositionStockee& L = Decl().DispositionDeClasse(ClassType());
  if (GenreModif == GM_Suppression || L.Avant.EstCourante()) return R;
  auto& I = *static_cast<TypeInfosProfesseur*>(Memoire);
  const auto* S = static_cast<const Byte*>(Stocke);
  infos_professeur_detail::ConvertirIdentifiantsAnciens(L, S, I);
  if (ClassType() == TNetInfosProfesseurAvant11_0_0::ClasseStatique()) return R;
  I.Indicatif.SetValeur("+33");
  if (ClassType() == TNetInfosProfesseurAvant10_0_0::ClasseStatique()) return R;
  // The oldest layout: its one sender byte allows the school only.
  I.EMails[0].Expediteurs = I.EMails[0].Expediteurs ? Byte(1u << MAIL_FROM_Etablissement) : Byte(0);
  using T = TypeInfosProfesseur;
  const Byte* Adresse = S + L.DecalageApres(GRD_CHAMP(T, MasquerMotDePasseInternet));
  const std::size_t Longueur = std::min<std::size_t>(Adresse[0], 55);
  std::string Lignes[4];
  DecouperAdresseInfosProfesseur(DepuisAnsi(std::string_view(reinterpret_cast<const char*>(Adresse + 1), Longueur)),
                                 Lignes);
  I.Adresse1.SetValeur(Lignes[0]);
  I.Adresse2.SetValeur(Lignes[1]);
  I.Adresse3.SetValeur(Lignes[2]);
  I.Adresse4.SetValeur(Lignes[3]);
  return R;
}

void DecouperAdresseInfosProfesseur(std::string_view Adresse, std::string Lignes[4]) {
  constexpr std::size_t Largeur = 32;
  std::u16string Reste = VersUtf16(Adresse);
  for (int i = 0; i < 4; ++i) {
    std::u16string Partie;
    if (Reste.size() > Largeur) {
      // The last blank among the first 33 characters; the part ends with it.
      const std::size_t Blanc = Reste.find_last_of(u' ', Largeur);
      if (Blanc != std::u16string::npos) Partie = Reste.substr(0, Blanc + 1);
    } else {
      Partie = Reste;
    }
    Lignes[i] = Trim(DepuisUtf16(Partie));
    Reste.erase(0, Partie.size());
  }
}

// ---- TInfosProfesseur

Cardinal TInfosProfesseur::ChercherParLogin(const TypeLoginCrypte& Login) {
  return ArticleDeLogin(TNetInfosProfesseur::Courant(), 2, &TypeInfosProfesseur::Login, Login);
}

void InitialiserInfosProfesseur(TypeInfosProfesseur& Article) {
  Article = TypeInfosProfesseur{};
  Article.Indicatif.SetValeur("+33");
}

bool ChercherProfesseurDeInfosCourante() {
  grd::Xi<TypeInfosProfesseur> I = TNetInfosProfesseur::Courant();
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  if (!I || !P) return false;
  const Cardinal Infos = XiNumeroCourant(I);
  P->NumeroInfosProfesseur = Infos;
  XiChercher(P, 7);
  return StatutXi == 1 && Infos != 0;
}

void SupprimerInfosProfesseurOrphelines() {
  IPortBase* Base = BaseDIndexCourant();
  grd::Xi<TypeInfosProfesseur> I = TNetInfosProfesseur::Courant();
  grd::Xi<TypeProfesseur> P = TNetProfesseur::Courant();
  if (!Base || !I || !P || !(Base->DrapeauxOptions() & OptionBaseReparerAppartenances)) return;
  TListeCardinal Infos;
  XiListerNumeros(I, 0, Infos);
  for (Cardinal Numero : Infos) {
    TypeProfesseur Cle;
    Cle.NumeroInfosProfesseur = Numero;
    if (!XiTrouverNumero(P, 7, &Cle)) SupprimerInfosProfesseur(Numero);  // a refusal is passed over
  }
}

void ModifierIndicatifTousProfesseurs(std::string_view Indicatif) {
  TListeCardinal Infos;
  XiListerNumeros(TNetInfosProfesseur::Courant(), 0, Infos);
  for (Cardinal Numero : Infos)
    ChangerInfosProfesseur(Numero, [Indicatif](TypeInfosProfesseur& I) { I.Indicatif.SetValeur(Indicatif); });
}

bool LoginUtiliseParAutreProfesseur(const TypeLoginCrypte& Login) {
  TypeProfesseur P;
  const Cardinal Propre = infos_professeur_detail::ProfesseurCourant(P) ? P.NumeroInfosProfesseur : 0;
  return ArticleDeLogin(TNetInfosProfesseur::Courant(), 2, &TypeInfosProfesseur::Login, Login, Propre) != 0;
}

// ---- Logins

void LoginParDefautProfesseurCourant(TypeLoginCrypte& Login) { infos_professeur_detail::LoginDepuisNom(false, Login); }

void LoginParDefautProfesseur(Cardinal Numero, TypeLoginCrypte& Login) {
  Login.SetValeur("");
  grd::Xi<TypeProfesseur> X = TNetProfesseur::Courant();
  if (!X || !XiArticleExiste(X, Numero)) return;
  TNetProfesseur::TCurseurGarde Garde;
  if (XiAllerANumero(X, Numero)) LoginParDefautProfesseurCourant(Login);
}

void Login3LettresNomEt2LettresPrenomProfesseurCourant(TypeLoginCrypte& Login) {
  infos_professeur_detail::LoginDepuisNom(true, Login);
}

void LoginAleatoireProfesseur(TypeLoginCrypte& Login) {
  const auto Code = [](Integer) { return TCustomCodage::GenererCode(5, true, false, false); };
  ChoisirLogin(Login, Code(0), Code, infos_professeur_detail::LoginPris, infos_professeur_detail::TentativesLogin);
}

void LoginENTAleatoireProfesseur(TypeLoginCrypte& Login) {
  std::string Code;
  do {
    Code = TCustomCodage::GenererCode(infos_professeur_detail::LongueurLoginENT, true, true, false);
  } while (!LoginENTSuffisammentDifferent(Code));
  Login.SetValeur(Code);
}

void LoginENTAleatoireProfesseurNumero(Cardinal Numero, TypeLoginCrypte& Login) {
  Login.SetValeur("");
  if (TNetProfesseur::Existe(Numero)) LoginENTAleatoireProfesseur(Login);
}

bool LoginENTSuffisammentDifferent(std::string_view Candidat) {
  constexpr std::size_t N = infos_professeur_detail::LongueurLoginENT;
  std::u16string C = VersUtf16(Candidat);
  C.resize(N, u' ');
  TIterateurXi It;
  XiIterateurDebut(It, TNetInfosProfesseur::Courant(), 1);
  TypeInfosProfesseur I;
  while (XiIterateurSuivant(It, &I)) {
    std::u16string E = VersUtf16(I.LoginENT.GetValeur());
    if (E.size() < N) E.assign(N, u' ');
    Integer Differences = 0;
    long Ecart = 0;
    for (std::size_t k = 0; k < N; ++k)
      if (E[k] != C[k]) {
        ++Differences;
        Ecart += std::labs(static_cast<long>(E[k]) - static_cast<long>(C[k]));
      }
    if (Ecart < 10 && Differences < 5) return false;
  }
  return true;
}

// ---- Client wrappers

bool CreerInfosProfesseur(TypeInfosProfesseur& Article) {
  TNetXi* T = infos_professeur_detail::TableCourante();
  return T && PasserelleArticles().Creer(*T, &Article);
}

bool ModifierInfosProfesseur(Cardinal Numero, const TypeInfosProfesseur& Article) {
  TNetXi* T = infos_professeur_detail::TableCourante();
  return T && Numero && PasserelleArticles().Modifier(*T, Numero, &Article);
}

bool SupprimerInfosProfesseur(Cardinal Numero) {
  TNetXi* T = infos_professeur_detail::TableCourante();
  return T && Numero && PasserelleArticles().Supprimer(*T, Numero);
}

}  // namespace grd
