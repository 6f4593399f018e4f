#include "tables/people/ResponsablesAnciens.h"

#include <map>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/RoutinesResponsable.h"

namespace grd {

namespace {
namespace responsables_anciens_detail {

// The hand-over maps, keyed by responsable Numero (the first by old Ident).
struct TCorrespondances {
  std::map<Cardinal, std::set<Cardinal>> ResponsablesDesAnciensArticles;
  std::map<Cardinal, Integer> Rangs;
  std::map<Cardinal, Integer> DestinatairesBulletin;
  std::map<Cardinal, Integer> DestinatairesCourrier;
  std::map<Cardinal, Integer> NumerosEREGEP;
};

TCorrespondances& Correspondances() {
  static TCorrespondances C;
  return C;
}

Integer Valeur(const std::map<Cardinal, Integer>& M, Cardinal Cle) {
  const auto It = M.find(Cle);
  return It == M.end() ? 0 : It->second;
}

TTraductionAncienneEnumeration& Traduction() {
  static TTraductionAncienneEnumeration T;
  return T;
}

// The fields every layout stores in a block, in their stored order up to
// the e-mail (the older layout has shorter texts and fewer of them).
template <int B>
void BlocAvant11(TDispositionStockee& L) {
  using T = TypeResponsables;
  L.Ansi(GRD_CHAMP(T, Blocs[B].Nom), 25)
      .Ansi(GRD_CHAMP(T, Blocs[B].Prenoms), 25)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse1), 32)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse2), 32)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse3), 32)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse4), 32)
      .Ansi(GRD_CHAMP(T, Blocs[B].CodePostal), 10)
      .Ansi(GRD_CHAMP(T, Blocs[B].Ville), 32)
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroPays), "PAYS")
      .Ansi(GRD_CHAMP(T, Blocs[B].Email), 60)
      .Sauter(3)
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroSituation), "SITUATION");
}

template <int B>
void Bloc10(TDispositionStockee& L) {
  using T = TypeResponsables;
  BlocAvant11<B>(L);
  L.Reference(GRD_CHAMP(T, Blocs[B].NumeroCivilite), "CIVILITE")
      .Champ(GRD_CHAMP(T, Blocs[B].Conserve))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireBulletin))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireCourrier))
      .Sauter(TailleAncienMotDePasseResponsable)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephoneFixe), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephonePortable.Indicatif), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephonePortable.Numero), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephoneBureau), 20)
      .Champ(GRD_CHAMP(T, Blocs[B].SMSAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].EmailAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].EmailProfAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].MasquerMDP))
      .Sauter(2 * TailleAncienLoginResponsable)
      .Sauter(1)
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroProfession), "PROFESSION")
      .Champ(GRD_CHAMP(T, Blocs[B].IdentSconet))
      .Champ(GRD_CHAMP(T, Blocs[B].AdressePrivee))
      .Sauter(3)
      .Champ(GRD_CHAMP(T, Blocs[B].NbEnfantsACharge))
      .Champ(GRD_CHAMP(T, Blocs[B].NbEnfantsSecondDegre))
      .Champ(GRD_CHAMP(T, Blocs[B].NbEnfantsEtablissement));
}

// 9.x: the profession is an Ident of the old enumeration table, converted
// after reading.
template <int B>
void Bloc9(TDispositionStockee& L) {
  using T = TypeResponsables;
  BlocAvant11<B>(L);
  L.Champ(GRD_CHAMP(T, Blocs[B].NumeroProfession))
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroCivilite), "CIVILITE")
      .Champ(GRD_CHAMP(T, Blocs[B].Conserve))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireBulletin))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireCourrier))
      .Sauter(TailleAncienMotDePasseResponsable)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephoneFixe), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephonePortable.Numero), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephoneBureau), 20)
      .Champ(GRD_CHAMP(T, Blocs[B].SMSAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].EmailAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].EmailProfAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].MasquerMDP))
      .Sauter(2 * TailleAncienLoginResponsable)
      .Sauter(2);
}

template <int B>
void Bloc8(TDispositionStockee& L) {
  using T = TypeResponsables;
  L.Ansi(GRD_CHAMP(T, Blocs[B].Nom), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].Prenoms), 25)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse1), 25)
      .Ansi(GRD_CHAMP(T, Blocs[B].Adresse2), 25)
      .Ansi(GRD_CHAMP(T, Blocs[B].CodePostal), 10)
      .Ansi(GRD_CHAMP(T, Blocs[B].Ville), 30)
      .Ansi(GRD_CHAMP(T, Blocs[B].Email), 50)
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroSituation), "SITUATION")
      .Champ(GRD_CHAMP(T, Blocs[B].NumeroProfession))
      .Reference(GRD_CHAMP(T, Blocs[B].NumeroCivilite), "CIVILITE")
      .Champ(GRD_CHAMP(T, Blocs[B].Conserve))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireBulletin))
      .Champ(GRD_CHAMP(T, Blocs[B].DestinataireCourrier))
      .Sauter(TailleAncienMotDePasseResponsable)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephoneFixe), 20)
      .Ansi(GRD_CHAMP(T, Blocs[B].TelephonePortable.Numero), 20)
      .Champ(GRD_CHAMP(T, Blocs[B].SMSAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].EmailAutorise))
      .Champ(GRD_CHAMP(T, Blocs[B].MasquerMDP))
      .Sauter(2 * TailleAncienLoginResponsable);
}

// The header of 9.x and older: the children counts, shared by both blocks
// (read into the first).
void EnteteAvant10(TDispositionStockee& L) {
  using T = TypeResponsables;
  L.Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, NumeroEREGEP))
      .Champ(GRD_CHAMP(T, Blocs[0].NbEnfantsACharge))
      .Champ(GRD_CHAMP(T, Blocs[0].NbEnfantsSecondDegre))
      .Champ(GRD_CHAMP(T, Blocs[0].NbEnfantsEtablissement));
}

// The older scrambled password and logins of block B: the password right
// after the recipient bytes, the two logins right after the mask byte.
template <int B>
void IdentifiantsAnciens(const TDispositionStockee& L, const Byte* S, TypeBlocResponsables& Bloc) {
  using T = TypeResponsables;
  const Cardinal MotDePasse = L.DecalageApres(GRD_CHAMP(T, Blocs[B].DestinataireCourrier));
  const Cardinal Logins = L.DecalageApres(GRD_CHAMP(T, Blocs[B].MasquerMDP));
  Bloc.MotDePasse.DepuisAncienFormat(S + MotDePasse, TailleAncienMotDePasseResponsable, false);
  Bloc.Login.DepuisAncienTampon(S + Logins, TailleAncienLoginResponsable);
  Bloc.LoginENT.DepuisAncienTampon(S + Logins + TailleAncienLoginResponsable, TailleAncienLoginResponsable);
}

// The responsable of a block, found again or created; 0 when none.
Cardinal ResponsableDuBloc(const TypeBlocResponsables& B) {
  TypeResponsable R;
  TResponsable::Initialiser(R);
  R.Nom = B.Nom;
  R.Prenoms = B.Prenoms;
  R.Adresse1 = B.Adresse1;
  R.Adresse2 = B.Adresse2;
  R.Adresse3 = B.Adresse3;
  R.Adresse4 = B.Adresse4;
  R.CodePostal = B.CodePostal;
  R.Ville = B.Ville;
  R.NumeroPays = B.NumeroPays;
  R.Email = B.Email;
  R.EmailModifie = 0;
  R.NumeroSituation = B.NumeroSituation;
  R.NumeroCivilite = B.NumeroCivilite;
  R.MotDePasse = B.MotDePasse;
  R.TelephoneFixe = B.TelephoneFixe;
  R.PortableModifie = 0;
  R.TelephonePortable = B.TelephonePortable;
  R.TelephoneBureau = B.TelephoneBureau;
  R.SMSAutorise = B.SMSAutorise;
  R.EmailAutorise = B.EmailAutorise;
  R.EmailProfAutorise = B.EmailProfAutorise;
  R.MasquerMDP = B.MasquerMDP;
  R.Extrait = 1;
  R.Login = B.Login;
  R.LoginENT = B.LoginENT;
  R.LoginCAS.SetValeur("");
  R.NumeroProfession = B.NumeroProfession;
  R.IdentSconet = B.IdentSconet;
  R.AdressePrivee = B.AdressePrivee;
  R.NbEnfantsACharge = B.NbEnfantsACharge;
  R.NbEnfantsSecondDegre = B.NbEnfantsSecondDegre;
  R.NbEnfantsEtablissement = B.NbEnfantsEtablissement;
  if (const Cardinal Trouve = TResponsable::ChercherAvecCivilite(R.Nom.GetValeur(), R.Prenoms.GetValeur(),
                                                                 R.Adresse1.GetValeur(), R.NumeroCivilite))
    return Trouve;
  if (TGestionResponsable::LoginUtilise(R.Login, 0))
    TGestionResponsable::GenererLoginDepuisNom(R.Nom.GetValeur(), R.Prenoms.GetValeur(), 0, R.Login);
  if (TGestionResponsable::LoginENTUtilise(R.LoginENT, 0)) TGestionResponsable::GenererLoginENT(R.LoginENT);
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), "RESPONSABLE");
  if (!Table || !PasserelleArticles().Creer(*Table, &R)) return 0;
  return XiNumeroCourant(TNetResponsable::Courant());
}

}  // namespace responsables_anciens_detail
}  // namespace

namespace rad = responsables_anciens_detail;

const TDeclarationTable& TNetResponsablesAvant11_0_0::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeResponsables;
    TDeclarationTable D("RESPONSABLES", ".REP", sizeof(T));
    TDispositionStockee& C = D.Courante();
    C.Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, NumeroEREGEP));
    rad::Bloc10<0>(C);
    rad::Bloc10<1>(C);
    C.Taille(TailleResponsablesAvant11_0_0);
    TDispositionStockee& L9 = D.Avant(10, 0, 0, &TNetResponsablesAvant10_0_0::ClasseStatique);
    rad::EnteteAvant10(L9);
    rad::Bloc9<0>(L9);
    rad::Bloc9<1>(L9);
    L9.Taille(TailleResponsablesAvant10_0_0);
    TDispositionStockee& L8 = D.Avant(9, 0, 0, &TNetResponsablesAvant9_0_0::ClasseStatique);
    rad::EnteteAvant10(L8);
    rad::Bloc8<0>(L8);
    rad::Bloc8<1>(L8);
    L8.Taille(TailleResponsablesAvant9_0_0);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

TClass TNetResponsablesAvant11_0_0::ClasseLectureResponsables(const TypeVersion& Version) {
  if (!VersionInferieure(Version, {11, 0, 0, 0})) return nullptr;
  return ClasseLectureDe(Version);
}

TClass TNetResponsablesAvant11_0_0::ClasseLecture(IPortBase*, const TypeVersion& Version) {
  return ClasseLectureResponsables(Version);
}

TNetResponsablesAvant11_0_0* TNetResponsablesAvant11_0_0::Ouvrir(IPortBase* Base, const TypeVersion& Version,
                                                                std::string NomFichier, TPoigneeXi* Cellule) {
  ViderCorrespondances();
  if (!ClasseLectureResponsables(Version)) return nullptr;
  return TBaseNetResponsables::Ouvrir(Base, Version, std::move(NomFichier), Cellule);
}

IPtr<IResultat> TNetResponsablesAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TBaseNetResponsables::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  auto& A = *static_cast<TypeResponsables*>(Memoire);
  const TDispositionStockee& L = Decl().DispositionDeClasse(ClassType());
  const auto* S = static_cast<const Byte*>(Stocke);
  rad::IdentifiantsAnciens<0>(L, S, A.Blocs[0]);
  rad::IdentifiantsAnciens<1>(L, S, A.Blocs[1]);
  for (TypeBlocResponsables& B : A.Blocs) B.Extrait = 1;
  CompleterLecture(A);
  return R;
}

void TNetResponsablesAvant10_0_0::CompleterLecture(TypeResponsables& Article) {
  for (TypeBlocResponsables& B : Article.Blocs) {
    B.TelephonePortable.Indicatif.SetValeur("+33");
    B.IdentSconet = 0xFFFFFFFF;
    B.AdressePrivee = 0;
    B.NumeroProfession = B.NumeroProfession ? TraduireAncienneEnumeration(B.NumeroProfession) : 0;
  }
  Article.Blocs[1].NbEnfantsACharge = Article.Blocs[0].NbEnfantsACharge;
  Article.Blocs[1].NbEnfantsSecondDegre = Article.Blocs[0].NbEnfantsSecondDegre;
  Article.Blocs[1].NbEnfantsEtablissement = Article.Blocs[0].NbEnfantsEtablissement;
}

void TNetResponsablesAvant9_0_0::CompleterLecture(TypeResponsables& Article) {
  TNetResponsablesAvant10_0_0::CompleterLecture(Article);
  for (TypeBlocResponsables& B : Article.Blocs) {
    B.Adresse3.SetValeur("");
    B.Adresse4.SetValeur("");
    B.TelephoneBureau.SetValeur("");
    B.EmailProfAutorise = 0;
    B.NumeroPays = 0;
  }
}

IPtr<IResultat> TNetResponsablesAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero,
                                                                 void* Memoire) {
  IPtr<IResultat> R = TBaseNetResponsables::ApresLectureArticle(Stocke, Numero, Memoire);
  const auto& A = *static_cast<const TypeResponsables*>(Memoire);
  if (A.Ident == 0 || Numero == 0) return R;
  rad::TCorrespondances& C = rad::Correspondances();
  Integer Rang = 0;
  for (const TypeBlocResponsables& B : A.Blocs) {
    if (B.Nom.Longueur == 0) continue;
    const Cardinal Responsable = rad::ResponsableDuBloc(B);
    if (!Responsable) continue;
    C.ResponsablesDesAnciensArticles[A.Ident].insert(Responsable);
    C.Rangs[Responsable] = ++Rang;
    C.DestinatairesBulletin[Responsable] = B.DestinataireBulletin ? 1 : 0;
    C.DestinatairesCourrier[Responsable] = B.DestinataireCourrier ? 1 : 0;
    C.NumerosEREGEP[Responsable] = A.NumeroEREGEP;
  }
  return R;
}

void TNetResponsablesAvant11_0_0::ResponsablesDeAncienArticle(Cardinal IdentAncien, std::set<Cardinal>& Ensemble) {
  const auto& M = rad::Correspondances().ResponsablesDesAnciensArticles;
  const auto It = M.find(IdentAncien);
  Ensemble = It == M.end() ? std::set<Cardinal>{} : It->second;
}
Integer TNetResponsablesAvant11_0_0::RangDeResponsable(Cardinal Responsable) {
  return rad::Valeur(rad::Correspondances().Rangs, Responsable);
}
bool TNetResponsablesAvant11_0_0::EstDestinataireBulletin(Cardinal Responsable) {
  return rad::Valeur(rad::Correspondances().DestinatairesBulletin, Responsable) == 1;
}
bool TNetResponsablesAvant11_0_0::EstDestinataireCourrier(Cardinal Responsable) {
  return rad::Valeur(rad::Correspondances().DestinatairesCourrier, Responsable) == 1;
}
Integer TNetResponsablesAvant11_0_0::NumeroEREGEP(Cardinal Responsable) {
  return rad::Valeur(rad::Correspondances().NumerosEREGEP, Responsable);
}
void TNetResponsablesAvant11_0_0::ViderCorrespondances() { rad::Correspondances() = {}; }

void DefinirTraductionAncienneEnumeration(TTraductionAncienneEnumeration Traduction) {
  rad::Traduction() = std::move(Traduction);
}
Cardinal TraduireAncienneEnumeration(Cardinal AncienIdent) {
  return rad::Traduction() ? rad::Traduction()(AncienIdent) : 0;
}
void EnregistrerCrochetsResponsablesAnciens() {
  EnregistrerCrochet("TraductionAncienneEnumeration", "app (professions des bases avant 10.0.0)",
                     [] { return static_cast<bool>(rad::Traduction()); });
}

}  // namespace grd
