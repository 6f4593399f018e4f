#include "tables/structure/RelationPeriodeClasse.h"

#include "platform/RegistreCrochets.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Periode.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"
#include "values/Version.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificateurBulletinDeRelationPeriodeClasse)

namespace {
namespace rpc_detail {

TPortsRelationPeriodeClasse& Ports() {
  static TPortsRelationPeriodeClasse P;
  return P;
}

Cardinal BulletinStandard() {
  const auto& F = Ports().BulletinStandard;
  return F ? F() : 1;
}

// The first 21 bytes of every form.
void Tete(TDispositionStockee& D) {
  using T = TypeRelationPeriodeClasse;
  D.Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", {.Obligatoire = true, .Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroPeriode), "PERIODE", {.Traduire = true})
      .Reference(GRD_CHAMP(T, NumeroBulletin), "BULLETIN", {.Obligatoire = true, .Traduire = true})
      .Champ(GRD_CHAMP(T, Coefficient))
      .Champ(GRD_CHAMP(T, Arrondi))
      .Champ(GRD_CHAMP(T, NoteCloture))
      .Champ(GRD_CHAMP(T, ApprCloture));
}

// The official default labels, entries v = 0 to 5.
constexpr const char* ClesLibellesOfficiels[6] = {"GrdConstTrimestre1", "GrdConstTrimestre2", "GrdConstTrimestre3",
                                                 "GrdConstSemestre1",  "GrdConstSemestre2",  "GrdPeriodeAnnuelle"};

TNetRelationPeriodeClasse* TableRelations() {
  return dynamic_cast<TNetRelationPeriodeClasse*>(TableNetXiDeNom(BaseDIndexCourant(), "RELATIONPERIODECLASSE"));
}

TypeGenreNotation GenreClasse(Cardinal Classe) {
  TypeClasse C;
  return TClasseScolaire::Lire(Classe, C) ? C.GenreNotation : Aucun;
}

// The rule of the upgrades: the period does not fit the genre.
bool PeriodeInadaptee(TypeGenreNotation Genre, Cardinal Periode) {
  switch (Genre) {
    case Trimestrielle: return Periode == 0 || (Periode >= 4 && Periode <= 6);
    case Semestrielle: return Periode < 4 || Periode == 6;
    case Annuelle: return Periode < 6;
    default: return false;
  }
}

bool Modifier(const TypeRelationPeriodeClasse& R, Cardinal Numero) {
  TNetRelationPeriodeClasse* T = TableRelations();
  return T && PasserelleArticles().Modifier(*T, Numero, &R);
}

// Every relation matching Test, walked on key 0.
template <class F>
bool ExisteRelationDeClasse(Cardinal Classe, F Test) {
  TypeRelationPeriodeClasse G;
  G.NumeroClasse = Classe;
  return TNetRelationPeriodeClasse::Parcourir([&] { return Test(*TNetRelationPeriodeClasse::Courant()); }, 2, &G, 1);
}

}  // namespace rpc_detail
}  // namespace

void DefinirPortsRelationPeriodeClasse(TPortsRelationPeriodeClasse Ports) { rpc_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsRelationPeriodeClasse() {
  EnregistrerCrochet("PortsRelationPeriodeClasse", "tables", [] { const auto& P = rpc_detail::Ports(); return UnDefini(P.BulletinStandard, P.ProprietaireCarnelis, P.EstProfPrincipalDeClasse); });
}

// ---- Table

const TDeclarationTable& TNetRelationPeriodeClasse::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationPeriodeClasse;
    TDeclarationTable D("RELATIONPERIODECLASSE", ".RPC", sizeof(T));
    TDispositionStockee& C = D.Courante();
    rpc_detail::Tete(C);
    C.Champ(GRD_CHAMP(T, B2ICloture))
        .Champ(GRD_CHAMP(T, DateClotureVS))
        .Champ(GRD_CHAMP(T, DatePublicationReleve))
        .Champ(GRD_CHAMP(T, DatePublicationBulletin))
        .Champ(GRD_CHAMP(T, BulletinPublie))
        .Champ(GRD_CHAMP(T, RelevePublie))
        .Taille(TailleRelationPeriodeClasseStockee);
    TDispositionStockee& A11 = D.Avant(11, 0, 0, &TNetRelationPeriodeClasseAvant11_0_0::ClasseStatique);
    rpc_detail::Tete(A11);
    A11.Sauter(3)
        .Champ(GRD_CHAMP(T, DateClotureVS))
        .Champ(GRD_CHAMP(T, DatePublicationReleve))
        .Champ(GRD_CHAMP(T, DatePublicationBulletin))
        .Champ(GRD_CHAMP(T, BulletinPublie))
        .Champ(GRD_CHAMP(T, RelevePublie))
        .Sauter(6)
        .Taille(56);
    TDispositionStockee& A10 = D.Avant(10, 0, 0, &TNetRelationPeriodeClasseAvant10_0_0_0::ClasseStatique);
    rpc_detail::Tete(A10);
    A10.Sauter(3).Champ(GRD_CHAMP(T, DateClotureVS)).Taille(32);
    TDispositionStockee& A9 = D.Avant(9, 0, 0, &TNetRelationPeriodeClasseAvant9_0_0_0::ClasseStatique);
    rpc_detail::Tete(A9);
    A9.Sauter(3).Taille(24);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroPeriode), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroPeriode), "PERIODE", "NumeroPeriode incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationPeriodeClasse::Initialiser() {
  TBaseNetRelationPeriodeClasse::Initialiser();
  AjouterVerification(grd::Creer<TVerificateurBulletinDeRelationPeriodeClasse>());
}

IPtr<IResultat> TNetRelationPeriodeClasse::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                              TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetRelationPeriodeClasse::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  const Integer Forme = FormeAncienne();
  if (!Forme) return Resultat;
  auto* R = static_cast<TypeRelationPeriodeClasse*>(Memoire);
  // The period of the stored Ident, in this table's own base.
  const Cardinal IdentPeriode = IdentStocke(Stocke, GRD_CHAMP(TypeRelationPeriodeClasse, NumeroPeriode));
  TNetXi* Periodes = TableNetXiDeNom(GetBase(), "PERIODE");
  Cardinal Periode = 0;
  TypePeriode P;
  if (!IdentPeriode || !Periodes || !Periodes->NumeroDIdent(IdentPeriode, Periode) ||
      !Periodes->ChargerArticle(Periode, &P))
    return Resultat;
  R->DatePublicationBulletin = DatePublicationBulletinParDefaut(Periode);
  R->DatePublicationReleve = DatePublicationReleveParDefaut(Periode);
  R->BulletinPublie = R->RelevePublie = 1;
  if (Forme == 8 && Periode < 7) R->DateClotureVS = DateFinPeriodeOfficielleDeLibelle(P.Libelle.GetValeur());
  return Resultat;
}

void TNetRelationPeriodeClasse::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationPeriodeClasse*>(Enregistrement);
    const auto& Ports = rpc_detail::Ports();
    const Cardinal Professeur = Ports.ProprietaireCarnelis ? Ports.ProprietaireCarnelis() : 0;
    Cardinal Classe = 0, Periode = 0;
    if (!Traducteur || !Traducteur->Traduire("Classe", Source.NumeroClasse, Classe)) Classe = 0;
    if (!Traducteur || !Traducteur->Traduire("PERIODE", Source.NumeroPeriode, Periode)) Periode = 0;
    grd::Xi<TypeRelationPeriodeClasse> X = Handle();
    if (!X) return;
    TypeRelationPeriodeClasse Cle;
    Cle.NumeroClasse = Classe;
    Cle.NumeroPeriode = Periode;
    TIterateurXi It;
    XiIterateurDepuis(It, X, 2, &Cle);
    TypeRelationPeriodeClasse Locale;
    if (!XiIterateurSuivant(It, &Locale) || Locale.NumeroClasse != Classe || Locale.NumeroPeriode != Periode) return;
    const Cardinal Trouvee = It.Article;
    IPtr<IResultat> Erreurs;
    if ((Periode == 0 || !Locale.NoteCloture) && Professeur && Ports.EstProfPrincipalDeClasse &&
        Ports.EstProfPrincipalDeClasse(Professeur, Classe)) {
      TypeRelationPeriodeClasse M = Locale;
      M.Arrondi = Source.Arrondi;
      if (!PasserelleArticles().Modifier(*this, Trouvee, &M)) {
        Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Echec de modification du champ Arrondi"));
      } else {
        Locale = M;
      }
      M = Locale;
      M.Coefficient = Source.Coefficient;
      if (!PasserelleArticles().Modifier(*this, Trouvee, &M)) {
        const auto E = IPtr<IResultat>(grd::Creer<TErreur>("Echec de modification du champ Coefficient"));
        if (Resultat)
          Resultat->Ajouter(E.get());
        else
          Resultat = E;
      }
    }
    if (Resultat && Resultat->EstErreur()) return;
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, Trouvee);
    Numero = Trouvee;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

TVerificateurBulletinDeRelationPeriodeClasse::TVerificateurBulletinDeRelationPeriodeClasse()
    : TVerificationReferenceDeclaree(TVerificationDeclaree{offsetof(TypeRelationPeriodeClasse, NumeroBulletin),
                                                           "BULLETIN", "NumeroBulletin incorrect",
                                                           TypeCorrectionReference::Effacer}) {}

void TVerificateurBulletinDeRelationPeriodeClasse::CorrigerArticle(void* Copie) {
  static_cast<TypeRelationPeriodeClasse*>(Copie)->NumeroBulletin = rpc_detail::BulletinStandard();
}

// ---- TRelationPeriodeClasse

void TRelationPeriodeClasse::Initialiser(TypeRelationPeriodeClasse& Article) {
  Article = TypeRelationPeriodeClasse{};
  Article.Coefficient = 256;
  Article.Arrondi = PasDArrondi;
  Article.NumeroBulletin = 1;
  Article.BulletinPublie = Article.RelevePublie = 1;
}

Cardinal TRelationPeriodeClasse::Chercher(Cardinal Periode, Cardinal Classe) {
  grd::Xi<TypeRelationPeriodeClasse> X = TNetRelationPeriodeClasse::Courant();
  if (!X) return 0;
  TypeRelationPeriodeClasse Cle;
  Cle.NumeroClasse = Classe;
  Cle.NumeroPeriode = Periode;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeRelationPeriodeClasse R;
  return XiIterateurSuivant(It, &R) && R.NumeroClasse == Classe && R.NumeroPeriode == Periode ? It.Article : 0;
}

void TRelationPeriodeClasse::LireRelation(Cardinal Classe, Cardinal Periode, TypeRelationPeriodeClasse& Article) {
  if (const Cardinal n = Chercher(Periode, Classe)) Lire(n, Article);
}

// ---- Unit routines

void SauverPointeurRelationPeriodeClasse() { TNetRelationPeriodeClasse::SauverPointeur(); }
void RestaurerPointeurRelationPeriodeClasse() { TNetRelationPeriodeClasse::RestaurerPointeur(); }

bool TrouverRelationPeriodeClasse(Cardinal Classe, Cardinal Periode) {
  grd::Xi<TypeRelationPeriodeClasse> X = TNetRelationPeriodeClasse::Courant();
  if (!X) return false;
  X->NumeroClasse = Classe;
  X->NumeroPeriode = Periode;
  XiChercher(X, 2);
  return StatutXi == 1;
}

bool TrouverRelationPeriodeClasseCourante(Cardinal Periode) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  return C && XiNumeroCourant(C) && TrouverRelationPeriodeClasse(XiNumeroCourant(C), Periode);
}

bool PeriodeAdapteeAuGenre(TypeGenreNotation Genre, Cardinal Periode) {
  switch (Genre) {
    case Trimestrielle: return Periode < 4 || Periode > 6;
    case Semestrielle: return Periode == 0 || Periode == 4 || Periode == 5 || Periode > 6;
    case Annuelle: return Periode == 0 || Periode >= 6;
    default: return false;
  }
}

Cardinal BulletinPeriodeClasse(Cardinal Classe, Cardinal Periode) {
  if (!Classe) return 0;
  TypeClasse C;
  if (!TClasseScolaire::Lire(Classe, C) || !PeriodeAdapteeAuGenre(C.GenreNotation, Periode)) return 0;
  TypeRelationPeriodeClasse R;
  const Cardinal n = TRelationPeriodeClasse::Chercher(Periode, Classe);
  return n && TRelationPeriodeClasse::Lire(n, R) ? R.NumeroBulletin : 0;
}

Cardinal BulletinPeriodeClasseCourante(Cardinal Periode) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  return C ? BulletinPeriodeClasse(XiNumeroCourant(C), Periode) : 0;
}

Word CoefficientPeriodeClasse(Cardinal Classe, Cardinal Periode) {
  TypeRelationPeriodeClasse R;
  R.Coefficient = 256;
  TRelationPeriodeClasse::LireRelation(Classe, Periode, R);
  return R.Coefficient;
}

TypeArrondi ArrondiPeriodeClasse(Cardinal Classe, Cardinal Periode) {
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::LireRelation(Classe, Periode, R);
  return R.Arrondi;
}

bool NoteCloturePeriodeClasse(Cardinal Periode, Cardinal Classe) {
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::LireRelation(Classe, Periode, R);
  return R.NoteCloture != 0;
}

bool ApprCloturePeriodeClasse(Cardinal Periode, Cardinal Classe) {
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::LireRelation(Classe, Periode, R);
  return R.ApprCloture != 0;
}

bool PeriodeClasseCloturee(Cardinal Periode, Cardinal Classe) {
  return NoteCloturePeriodeClasse(Periode, Classe) || ApprCloturePeriodeClasse(Periode, Classe);
}

TDateTime DateClotureVSPeriodeClasse(Cardinal Classe, Cardinal Periode) {
  if (Periode > 6) return TPeriode::DateFin(Periode);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::LireRelation(Classe, Periode, R);
  return R.DateClotureVS;
}

Cardinal PeriodeDeDateClasse(Cardinal Classe, TDateTime Date) {
  return TPeriode::PeriodeDeDate(rpc_detail::GenreClasse(Classe), Date);
}

bool B2IClotureClasseADate(Cardinal Classe, TDateTime Date) {
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::LireRelation(Classe, PeriodeDeDateClasse(Classe, Date), R);
  return R.B2ICloture != 0;
}

bool ClasseAPeriodeDuGenreCloturee(Cardinal Classe) {
  const TypeGenreNotation Genre = rpc_detail::GenreClasse(Classe);
  return rpc_detail::ExisteRelationDeClasse(Classe, [&](const TypeRelationPeriodeClasse& R) {
    TypeGenreNotation G = Aucun;
    Byte Notation = 0;
    GenreEtNotationPeriode(R.NumeroPeriode, G, Notation);
    return G == Genre && (R.NoteCloture || R.ApprCloture);
  });
}

bool ClasseAPeriodeCloturee(Cardinal Classe) {
  return rpc_detail::ExisteRelationDeClasse(
      Classe, [](const TypeRelationPeriodeClasse& R) { return R.NoteCloture || R.ApprCloture; });
}

bool ClasseAPeriodeNonCloturee(Cardinal Classe) {
  return rpc_detail::ExisteRelationDeClasse(
      Classe, [](const TypeRelationPeriodeClasse& R) { return !R.NoteCloture && !R.ApprCloture; });
}

bool BulletinUniqueClasseCourante() {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || !XiNumeroCourant(C)) return true;
  bool Premier = true;
  Cardinal Bulletin = 0;
  bool Unique = true;
  rpc_detail::ExisteRelationDeClasse(XiNumeroCourant(C), [&](const TypeRelationPeriodeClasse& R) {
    if (R.NumeroPeriode > 5) return false;
    if (Premier) {
      Bulletin = R.NumeroBulletin;
      Premier = false;
    } else if (R.NumeroBulletin != Bulletin) {
      Unique = false;
    }
    return !Unique;
  });
  return Unique;
}

Cardinal PeriodeDuRangClasseCourante(Integer Rang) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || Rang < 0) return 0;
  switch (C->GenreNotation) {
    case Trimestrielle: return Rang <= 3 ? static_cast<Cardinal>(Rang) : 0;
    case Semestrielle: return Rang <= 2 ? static_cast<Cardinal>(Rang + 3) : 0;
    case Annuelle: return Rang <= 1 ? static_cast<Cardinal>(Rang + 5) : 0;
    default: return 0;
  }
}

void RelationsDeBulletin(Cardinal Bulletin, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TNetRelationPeriodeClasse::Parcourir([&] {
    grd::Xi<TypeRelationPeriodeClasse> X = TNetRelationPeriodeClasse::Courant();
    if (X->NumeroBulletin == Bulletin) Liste.push_back(XiNumeroCourant(X));
    return false;
  });
}

void RelationsDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationPeriodeClasse G;
  G.NumeroClasse = Classe;
  TNetRelationPeriodeClasse::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationPeriodeClasse::Courant())), false; }, 2, &G, 1);
}

void RelationsDePeriode(Cardinal Periode, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationPeriodeClasse G;
  G.NumeroPeriode = Periode;
  TNetRelationPeriodeClasse::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationPeriodeClasse::Courant())), false; }, 3, &G, 1);
}

bool ParcourirRelationsPeriodeClasse(const std::function<bool()>& Rappel) {
  return TNetRelationPeriodeClasse::Parcourir(Rappel);
}

bool ParcourirRelationsClasseCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!C || !XiNumeroCourant(C)) return false;
  TypeRelationPeriodeClasse G;
  G.NumeroClasse = XiNumeroCourant(C);
  return TNetRelationPeriodeClasse::Parcourir(Rappel, 2, &G, 1);
}

bool ParcourirRelationsPeriodeCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypePeriode> P = TNetPeriode::Courant();
  if (!P || !XiNumeroCourant(P)) return false;
  TypeRelationPeriodeClasse G;
  G.NumeroPeriode = XiNumeroCourant(P);
  return TNetRelationPeriodeClasse::Parcourir(Rappel, 3, &G, 1);
}

TDateTime DatePublicationBulletinParDefaut(Cardinal Periode) {
  if (Periode >= 1 && Periode <= 5)
    return TPeriode::DateFinPeriodeOfficielle(static_cast<TypePeriodeOfficielle>(Periode - 1));
  return TTempsGRD::PremiereDate(IndexBaseCourante()) + 364;
}

TDateTime DatePublicationReleveParDefaut(Cardinal Periode) { return DatePublicationBulletinParDefaut(Periode); }

TDateTime DateFinPeriodeOfficielleDeLibelle(const std::string& Libelle) {
  for (Integer v = 0; v < 6; ++v)
    if (Libelle == TraduireCle(rpc_detail::ClesLibellesOfficiels[v]))
      return TPeriode::DateFinPeriodeOfficielle(static_cast<TypePeriodeOfficielle>(v));
  return 0;
}

bool CreerRelationsDePeriode(Cardinal Periode) {
  TNetRelationPeriodeClasse* T = rpc_detail::TableRelations();
  if (!T || !TNetClasse::Courant()) return false;
  bool Tout = true;
  std::vector<Cardinal> Classes;
  TNetClasse::Parcourir([&] { return Classes.push_back(XiNumeroCourant(TNetClasse::Courant())), false; });
  for (Cardinal Classe : Classes) {
    if (TRelationPeriodeClasse::Chercher(Periode, Classe)) continue;
    TypeRelationPeriodeClasse R;
    TRelationPeriodeClasse::Initialiser(R);
    R.NumeroClasse = Classe;
    R.NumeroPeriode = Periode;
    Tout = PasserelleArticles().Creer(*T, &R) && Tout;
  }
  return Tout;
}

void AnnulerArrondisClasseCourante() {
  ParcourirRelationsClasseCourante([] {
    grd::Xi<TypeRelationPeriodeClasse> X = TNetRelationPeriodeClasse::Courant();
    TypeRelationPeriodeClasse R = *X;
    R.Arrondi = PasDArrondi;
    rpc_detail::Modifier(R, XiNumeroCourant(X));
    return false;
  });
}

void ReporterDatesClotureVS(Integer Periode, TDateTime AncienneDate, TDateTime NouvelleDate) {
  if (Periode < 0 || Periode > 4) return;
  const Cardinal P = TPeriode::ChercherLibelle(TraduireCle(rpc_detail::ClesLibellesOfficiels[Periode]));
  if (!P) return;
  std::vector<Cardinal> Liste;
  RelationsDePeriode(P, Liste);
  for (Cardinal n : Liste) {
    TypeRelationPeriodeClasse R;
    if (!TRelationPeriodeClasse::Lire(n, R) || std::trunc(R.DateClotureVS) != AncienneDate) continue;
    R.DateClotureVS = NouvelleDate;
    rpc_detail::Modifier(R, n);
  }
}

void AdapterRelationsAuGenreClasse(Cardinal Classe, TypeGenreNotation Genre) {
  std::vector<Cardinal> Liste;
  RelationsDeClasse(Classe, Liste);
  for (Cardinal n : Liste) {
    TypeRelationPeriodeClasse R;
    if (!TRelationPeriodeClasse::Lire(n, R) || !rpc_detail::PeriodeInadaptee(Genre, R.NumeroPeriode)) continue;
    if (R.NumeroBulletin == 1) continue;
    R.NumeroBulletin = 1;
    rpc_detail::Modifier(R, n);
  }
}

void MettreAJourRelationsPeriodeClasse(const TypeVersion& Version, bool EnConversion) {
  TNetRelationPeriodeClasse* T = rpc_detail::TableRelations();
  if (!T || !TNetRelationPeriodeClasse::Courant()) return;
  const std::string Annuelle = TraduireCle("GrdPeriodeAnnuelle");
  auto Relations = [] {
    std::vector<Cardinal> L;
    TNetRelationPeriodeClasse::Parcourir(
        [&] { return L.push_back(XiNumeroCourant(TNetRelationPeriodeClasse::Courant())), false; });
    return L;
  };
  if (EnConversion) {
    for (Cardinal n : Relations()) {
      TypeRelationPeriodeClasse R;
      if (!TRelationPeriodeClasse::Lire(n, R)) continue;
      TypeRelationPeriodeClasse M = R;
      if (rpc_detail::PeriodeInadaptee(rpc_detail::GenreClasse(R.NumeroClasse), R.NumeroPeriode))
        M.NumeroBulletin = 1;
      if (R.NumeroPeriode == 0) M.NoteCloture = M.ApprCloture = 0;
      if (std::memcmp(&M, &R, sizeof R) != 0) rpc_detail::Modifier(M, n);
    }
    for (Cardinal n : Relations()) {
      TypeRelationPeriodeClasse R;
      if (!TRelationPeriodeClasse::Lire(n, R) || R.DateClotureVS != 0) continue;
      if (TPeriode::Libelle(R.NumeroPeriode) != Annuelle) continue;
      R.DateClotureVS = DateFinPeriodeOfficielleDeLibelle(Annuelle);
      rpc_detail::Modifier(R, n);
    }
    std::vector<Cardinal> Classes;
    TNetClasse::Parcourir([&] { return Classes.push_back(XiNumeroCourant(TNetClasse::Courant())), false; });
    for (Cardinal Classe : Classes) {
      TypeClasse C;
      if (!TClasseScolaire::Lire(Classe, C) || C.Historique || TRelationPeriodeClasse::Chercher(0, Classe)) continue;
      TypeRelationPeriodeClasse R;
      TRelationPeriodeClasse::Initialiser(R);
      R.NumeroClasse = Classe;
      PasserelleArticles().Creer(*T, &R);
    }
  }
  const TDateTime P = TTempsGRD::PremiereDate(IndexBaseCourante());
  // A base whose school year is not known (no first day) would see every
  // date outside it: nothing is reset then.
  for (Cardinal n : P > 0 ? Relations() : std::vector<Cardinal>{}) {
    TypeRelationPeriodeClasse R;
    if (!TRelationPeriodeClasse::Lire(n, R) || R.DateClotureVS <= 0) continue;
    if (R.DateClotureVS >= P && R.DateClotureVS <= P + 364) continue;
    R.DateClotureVS = DateFinPeriodeOfficielleDeLibelle(TPeriode::Libelle(R.NumeroPeriode));
    rpc_detail::Modifier(R, n);
  }
  if (VersionInferieure(Version, {11, 0, 0, 4}) || EnConversion) {
    for (Cardinal n : Relations()) {
      TypeRelationPeriodeClasse R;
      TypeClasse C;
      if (TRelationPeriodeClasse::Lire(n, R) && TClasseScolaire::Lire(R.NumeroClasse, C) && C.Historique)
        PasserelleArticles().Supprimer(*T, n);
    }
  }
}

}  // namespace grd
