#include "tables/structure/Periode.h"

#include "platform/RegistreCrochets.h"

#include <cstring>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "framework/MetaInfo.h"
#include "platform/DateHeure.h"
#include "tables/structure/Classe.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

const TDeclarationTable& TNetPeriode::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypePeriode;
    TDeclarationTable D("PERIODE", ".PER", sizeof(T));
    // The notation byte is stored twice (47 and 48), read from 48.
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Libelle))
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Copie(GRD_CHAMP(T, NotationSemestrielle))
        .Champ(GRD_CHAMP(T, NotationSemestrielle))
        .Champ(GRD_CHAMP(T, Modifiable))
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TaillePeriodeStockee);
    D.Avant(11, 0, 0, &TNetPeriodeAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle), 20)
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Champ(GRD_CHAMP(T, NotationSemestrielle))
        .Champ(GRD_CHAMP(T, Modifiable))
        .Sauter(4)
        .Champ(GRD_CHAMP(T, DateDebut))
        .Champ(GRD_CHAMP(T, DateFin))
        .Taille(TaillePeriodeStockeeAvant11_0_0);
    D.Avant(9, 0, 0, &TNetPeriodeAvant9_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle), 20)
        .Champ(GRD_CHAMP(T, GenreNotation))
        .Champ(GRD_CHAMP(T, NotationSemestrielle))
        .Champ(GRD_CHAMP(T, Modifiable))
        .Absent(GRD_CHAMP(T, DateDebut))
        .Absent(GRD_CHAMP(T, DateFin))
        .Taille(TaillePeriodeStockeeAvant9_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Modifiable), ComparerOctetDecroissant).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, GenreNotation), ComparerOctets, TailleClePeriodeGenre);
    D.Cle(false).Par(GRD_CHAMP(T, Modifiable), ComparerOctet).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

namespace {
namespace periode_detail {

struct TDefaut {
  const char* Cle;
  TypeGenreNotation Genre;
  Byte Notation;
  bool Modifiable;
};
constexpr TDefaut Defauts[] = {
    {"GrdConstTrimestre1", Trimestrielle, 0, false}, {"GrdConstTrimestre2", Trimestrielle, 1, false},
    {"GrdConstTrimestre3", Trimestrielle, 2, false}, {"GrdConstSemestre1", Semestrielle, 0, false},
    {"GrdConstSemestre2", Semestrielle, 1, false},   {"GrdPeriodeAnnuelle", Annuelle, 0, false},
    {"GrdPeriodeBacBlanc", Aucun, 0, true},          {"GrdPeriodeBrevetBlanc", Aucun, 0, true},
    {"GrdPeriodeHorsPeriode", Aucun, 0, true},
};

TypeChaineCourte<20> LibelleDeCle(const char* Cle) { return TypeChaineCourte<20>(TraduireCle(Cle)); }

// The search of a label on key 2 in the table of base index Index: the
// first article at or after it, when its label is not different.
Cardinal ChercherLibelleXi(Xi<TypePeriode> X, const TypeChaineCourte<20>& Libelle) {
  if (!X) return 0;
  TypePeriode Cle;
  Cle.Libelle = Libelle;
  // The first position at or after the label, without moving the cursor.
  XiEmpilerCourant(X);
  *X = Cle;
  XiChercher(X, 2);
  const bool Trouve = StatutXi > 0;
  const TypePeriode Lu = *X;
  const Cardinal Numero = XiNumeroCourant(X);
  XiDepilerCourant(X);
  if (!Trouve) return 0;
  return TUtilitaireChaine::ChainesDifferentes(Lu.Libelle.GetValeur(), Libelle.GetValeur()) ? 0 : Numero;
}

struct TAnnee {
  TDateTime P = 0, L = 0;
  TTempsGRD::TDatesPeriodes Dates{};
};
TAnnee AnneeCourante() {
  TAnnee A;
  const Integer N = IndexBaseCourante();
  if (N < 0 || N >= TTempsGRD::NombreBases) return A;
  A.P = TTempsGRD::PremiereDate(N);
  A.L = TTempsGRD::DerniereDate(N);
  TTempsGRD::DatesPeriodes(N, A.Dates);
  return A;
}

}  // namespace periode_detail
}  // namespace

void TNetPeriode::CreerArticlesParDefaut() {
  grd::Xi<TypePeriode> X = Handle();
  if (!X) return;
  for (const auto& d : periode_detail::Defauts) {
    const TypeChaineCourte<20> Libelle = periode_detail::LibelleDeCle(d.Cle);
    if (periode_detail::ChercherLibelleXi(X, Libelle)) continue;
    TypePeriode P;
    P.Libelle = Libelle;
    P.GenreNotation = d.Genre;
    P.NotationTrimestrielle = static_cast<TypeNotationTrimestrielle>(d.Notation);
    P.Modifiable = d.Modifiable ? 1 : 0;
    // A period that cannot be created is skipped.
    PasserelleArticles().Creer(*this, &P);
  }
}

bool TNetPeriode::EstArticleParDefaut(const void* Article) {
  return TPeriode::EstPeriodeParDefaut(*static_cast<const TypePeriode*>(Article));
}

bool TNetPeriode::EstNumeroParDefaut(Cardinal Numero) {
  TypePeriode P;
  if (!XiLireArticle(Handle(), Numero, &P)) return false;
  return EstArticleParDefaut(&P);
}

IPtr<IResultat> TNetPeriode::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& A = *static_cast<const TArticleDansBase*>(Paire);
  const auto& P = *static_cast<const TypePeriode*>(A.Article);
  const Cardinal n = periode_detail::ChercherLibelleXi(Handle(), P.Libelle);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetPeriode::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                  const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypePeriode*>(Enregistrement);
    const Cardinal Trouve = periode_detail::ChercherLibelleXi(Handle(), Source.Libelle);
    if (Trouve && Traducteur) Traducteur->AjouterTraduction(GetNom(), Numero, Trouve);
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

// ---- TPeriode

bool TPeriode::Existe(Cardinal Numero) { return TNetPeriode::Existe(Numero); }
void TPeriode::Vider(TypePeriode& Article) { std::memset(static_cast<void*>(&Article), 0, sizeof Article); }

bool TPeriode::Lire(Cardinal Numero, TypePeriode& Article) {
  Vider(Article);
  Xi<TypePeriode> X = TNetPeriode::Courant();
  return X && XiLireArticle(X, Numero, &Article);
}

bool TPeriode::LireDansBase(Integer IndexBase, Cardinal Numero, TypePeriode& Article) {
  Vider(Article);
  Xi<TypePeriode> X = TNetPeriode::CourantDansBase(IndexBase);
  return X && XiLireArticle(X, Numero, &Article);
}

std::string TPeriode::Libelle(Cardinal Numero) {
  TypePeriode P;
  return Lire(Numero, P) ? P.Libelle.GetValeur() : std::string();
}

bool TPeriode::ExisteLibelle(const TypeChaineCourte<20>& Libelle) { return ChercherLibelle(Libelle) != 0; }

Cardinal TPeriode::ChercherLibelle(const TypeChaineCourte<20>& Libelle) {
  return periode_detail::ChercherLibelleXi(TNetPeriode::Courant(), Libelle);
}

Cardinal TPeriode::ChercherLibelleDansBase(Integer IndexBase, const TypeChaineCourte<20>& Libelle) {
  return periode_detail::ChercherLibelleXi(TNetPeriode::CourantDansBase(IndexBase), Libelle);
}

bool TPeriode::EstPeriodeParDefaut(const TypePeriode& Article) {
  if (!Article.Modifiable) return true;
  const std::string L = Article.Libelle.GetValeur();
  for (const char* Cle : {"GrdPeriodeBacBlanc", "GrdPeriodeBrevetBlanc", "GrdPeriodeHorsPeriode"})
    if (L == TraduireCle(Cle)) return true;
  return false;
}

bool TPeriode::EstPeriodeOfficielle(Cardinal Numero) {
  TypePeriode P;
  return Lire(Numero, P) && EstOfficielle(P);
}

TDateTime TPeriode::DateDebut(Cardinal Numero) {
  if (Numero >= 1 && Numero <= NombrePeriodesOfficielles)
    return DateDebutPeriodeOfficielle(static_cast<TypePeriodeOfficielle>(Numero - 1));
  TypePeriode P;
  Lire(Numero, P);
  return P.DateDebut;
}

TDateTime TPeriode::DateFin(Cardinal Numero) {
  if (Numero >= 1 && Numero <= NombrePeriodesOfficielles)
    return DateFinPeriodeOfficielle(static_cast<TypePeriodeOfficielle>(Numero - 1));
  TypePeriode P;
  Lire(Numero, P);
  return P.DateFin;
}

TDateTime TPeriode::DateDebutPeriodeOfficielle(TypePeriodeOfficielle Periode) {
  const periode_detail::TAnnee A = periode_detail::AnneeCourante();
  switch (Periode) {
    case PremierTrimestre:
    case PremierSemestre:
    case PeriodeContinue: return A.P;
    case SecondTrimestre: return A.Dates[0];
    case TroisiemeTrimestre: return A.Dates[1];
    case SecondSemestre: return A.Dates[3];
  }
  return 0;
}

TDateTime TPeriode::DateFinPeriodeOfficielle(TypePeriodeOfficielle Periode) {
  const periode_detail::TAnnee A = periode_detail::AnneeCourante();
  return Periode <= PeriodeContinue ? A.Dates[Periode] : 0;
}

TypePeriodeOfficielle TPeriode::PeriodeOfficielleDeDate(TypeGenreNotation Genre, TDateTime Date) {
  const periode_detail::TAnnee A = periode_detail::AnneeCourante();
  if (Date < A.P || Date >= A.L) return PeriodeContinue;
  if (Genre == Trimestrielle)
    return Date <= A.Dates[0] ? PremierTrimestre : Date <= A.Dates[1] ? SecondTrimestre : TroisiemeTrimestre;
  if (Genre == Semestrielle) return Date <= A.Dates[3] ? PremierSemestre : SecondSemestre;
  return PeriodeContinue;
}

Cardinal TPeriode::PeriodeDeDate(TypeGenreNotation Genre, TDateTime Date) {
  const periode_detail::TAnnee A = periode_detail::AnneeCourante();
  if (Date < A.P || Date >= A.L) return 0;
  const char* Cle = nullptr;
  if (Genre == Trimestrielle)
    Cle = Date <= A.Dates[0] ? "GrdConstTrimestre1" : Date <= A.Dates[1] ? "GrdConstTrimestre2" : "GrdConstTrimestre3";
  else if (Genre == Semestrielle)
    Cle = Date <= A.Dates[3] ? "GrdConstSemestre1" : "GrdConstSemestre2";
  else if (Genre == Annuelle)
    Cle = "GrdPeriodeAnnuelle";
  return Cle ? ChercherLibelle(periode_detail::LibelleDeCle(Cle)) : 0;
}

bool TPeriode::EstPeriodeCompatible(TypeGenreNotation Genre, Cardinal Numero) {
  if (Numero == 0 || Numero > NombrePeriodesOfficielles) return true;
  switch (Genre) {
    case Trimestrielle: return Numero <= 3;
    case Semestrielle: return Numero == 4 || Numero == 5;
    case Annuelle: return Numero == NumeroPeriodeAnnee;
    default: return true;
  }
}

// ---- Unit routines

void SauverPointeurPeriode() { TNetPeriode::SauverPointeur(); }
bool RestaurerPointeurPeriode() { return TNetPeriode::RestaurerPointeur(); }
bool PeriodeExiste(Cardinal Numero) { return TPeriode::Existe(Numero); }
bool EstPeriodeOfficielle(Cardinal Numero) { return TPeriode::EstPeriodeOfficielle(Numero); }

void LibellePeriode(Cardinal Numero, std::string& Texte) { Texte = TPeriode::Libelle(Numero); }

Cardinal IdentPeriode(Cardinal Numero) {
  TypePeriode P;
  return TPeriode::Lire(Numero, P) ? P.Ident : 0;
}

bool TrouverPeriodeDIdent(Cardinal Ident) { return TNetPeriode::ChercherParIdent(Ident); }

bool TrouverPeriodeDeLibelle(const TypeChaineCourte<20>& Libelle) {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (!X) return false;
  X->Libelle = Libelle;
  XiChercher(X, 2);
  return StatutXi == 1;
}

void GenreEtNotationPeriode(Cardinal Numero, TypeGenreNotation& Genre, Byte& Notation) {
  TypePeriode P;
  TPeriode::Lire(Numero, P);
  Genre = P.GenreNotation;
  Notation = P.NotationTrimestrielle;
}

bool PeriodeADateDebut(Cardinal Numero) {
  TypePeriode P;
  return TPeriode::Lire(Numero, P) && P.DateDebut > 0;
}

bool PeriodeADateFin(Cardinal Numero) {
  TypePeriode P;
  return TPeriode::Lire(Numero, P) && P.DateFin > 0;
}

TDateTime DateDebutPeriodeCourante() {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (X && X->DateDebut > 0) return X->DateDebut;
  return periode_detail::AnneeCourante().P;
}

TDateTime DateFinPeriodeCourante() {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (X && X->DateFin > 0) return X->DateFin;
  return periode_detail::AnneeCourante().L;
}

void TexteDateDebutPeriodeCourante(std::string& Texte) {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  Texte = X && X->DateDebut > 0 ? FormaterDateHeure("ddddd", X->DateDebut) : std::string();
}

void TexteDateFinPeriodeCourante(std::string& Texte) {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  Texte = X && X->DateFin > 0 ? FormaterDateHeure("ddddd", X->DateFin) : std::string();
}

void CalculerDatePeriode(Cardinal Numero, TypeDatePeriode& R) {
  R = TypeDatePeriode{};
  const periode_detail::TAnnee A = periode_detail::AnneeCourante();
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (!X || Numero == 0) {
    R.Genre = 1;
    R.DateDebut = A.P;
    R.DateFin = A.L;
    return;
  }
  TNetPeriode::TCurseurGarde Garde;
  XiAllerANumero(X, Numero);
  const TypePeriode P = *X;
  R.Genre = P.Modifiable ? 4 : 2;
  R.Periode = Numero;
  R.GenreNotation = P.GenreNotation;
  R.Notation = P.NotationTrimestrielle;
  if (P.Modifiable) {
    R.DateDebut = DateDebutPeriodeCourante();
    R.DateFin = DateFinPeriodeCourante();
    return;
  }
  const auto& Dd = A.Dates;
  switch (P.GenreNotation) {
    case Trimestrielle:
      if (P.NotationTrimestrielle == Trimestre1) R.DateDebut = A.P, R.DateFin = Dd[0] - 1;
      else if (P.NotationTrimestrielle == Trimestre2) R.DateDebut = Dd[0], R.DateFin = Dd[1] - 1;
      else R.DateDebut = Dd[1], R.DateFin = Dd[2];
      break;
    case Semestrielle:
      if (P.NotationSemestrielle == Semestre1) R.DateDebut = A.P, R.DateFin = Dd[3] - 1;
      else R.DateDebut = Dd[3], R.DateFin = Dd[4];
      break;
    case Annuelle: R.DateDebut = A.P, R.DateFin = A.L; break;
    default: break;
  }
}

Cardinal PremierePeriodeDuGenre(TypeGenreNotation Genre) {
  return Genre == Semestrielle ? 4 : Genre == Annuelle ? NumeroPeriodeAnnee : 1;
}

Integer RangPeriodeOfficielle(Cardinal Numero) {
  if (Numero > NombrePeriodesOfficielles) return 0;
  return static_cast<Integer>(Numero % 3 + 1);
}

Cardinal PeriodeDeRang(Integer Rang, TypeGenreNotation Genre) {
  if (Genre == Trimestrielle) return Rang == 1 ? 3 : Rang == 2 ? 1 : Rang == 3 ? 2 : 0;
  if (Genre == Semestrielle) return Rang == 2 ? 4 : Rang == 3 ? 5 : 0;
  if (Genre == Annuelle) return Rang == 1 ? NumeroPeriodeAnnee : 0;
  return 0;
}

Integer RangDansLeGenre(Cardinal Numero) {
  TypeGenreNotation G = Aucun;
  Byte N = 0;
  GenreEtNotationPeriode(Numero, G, N);
  return G == Trimestrielle || G == Semestrielle ? N + 1 : 1;
}

bool EstDernierePeriodeDuGenre(Cardinal Numero) {
  TypeGenreNotation G = Aucun;
  Byte N = 0;
  GenreEtNotationPeriode(Numero, G, N);
  return (G == Trimestrielle && N == Trimestre3) || (G == Semestrielle && N == Semestre2);
}

void PeriodeDeReference(Cardinal& Numero) {
  if (Numero <= NombrePeriodesOfficielles) Numero = 1;
}

bool EstPeriodeDeReference(Cardinal Numero) { return Numero == 1 || Numero > NombrePeriodesOfficielles; }

void LibelleGenreNotation(TypeGenreNotation Genre, std::string& Texte) {
  switch (Genre) {
    case Aucun: Texte = TraduireCle("GrdPeriodeIndetermine"); break;
    case Trimestrielle: Texte = TraduireCle("GrdPeriodeTrimestrielle"); break;
    case Semestrielle: Texte = TraduireCle("GrdPeriodeSemestrielle"); break;
    case Annuelle: Texte = TraduireCle("GrdPeriodeContinue"); break;
    case Multiple: Texte = TraduireCle("GrdPeriodeMultiple"); break;
    default: break;
  }
}

void LibelleTrimestre(Byte Notation, std::string& Texte) {
  static const char* const Cles[] = {"GrdConstTrimestre1", "GrdConstTrimestre2", "GrdConstTrimestre3"};
  Texte = Notation < 3 ? TraduireCle(Cles[Notation]) : std::string();
}

void LibelleSemestre(Byte Notation, std::string& Texte) {
  static const char* const Cles[] = {"GrdConstSemestre1", "GrdConstSemestre2"};
  Texte = Notation < 2 ? TraduireCle(Cles[Notation]) : std::string();
}

Integer NombrePeriodesModifiables() {
  Xi<TypePeriode> X = TNetPeriode::Courant();
  if (!X) return 0;
  TNetPeriode::TCurseurGarde Garde;
  TypePeriode Cle;
  Cle.Modifiable = 0;
  *X = Cle;
  const Cardinal Position = XiChercher(X, 3);
  if (StatutXi > 0) return static_cast<Integer>(Position) - 1;
  return static_cast<Integer>(XiNombreArticles(X));
}

namespace {
namespace periode_detail {
TUtilisationPeriode Utilisation;
}  // namespace periode_detail
}  // namespace

void DefinirUtilisationPeriode(TUtilisationPeriode Test) { periode_detail::Utilisation = std::move(Test); }

void EnregistrerCrochetsPeriode() {
  EnregistrerCrochet("UtilisationPeriode", "tables/assessment", [] { return static_cast<bool>(periode_detail::Utilisation); });
}

bool PeriodeCouranteUtilisee() {
  const auto X = TNetPeriode::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  if (TPeriode::EstPeriodeParDefaut(*X)) return true;
  return !periode_detail::Utilisation || periode_detail::Utilisation(XiNumeroCourant(X));
}

Integer NombrePeriodesClasseCourante() {
  const auto X = TNetClasse::Courant();
  if (!X) return 1;
  return X->GenreNotation == Trimestrielle ? 3 : X->GenreNotation == Semestrielle ? 2 : 1;
}

void CompleterRelationsPeriodeClasse(IPortBase* Base) {
  if (!Base || !Base->EstDansEtat(ebEnConversion)) return;
  TNetXi* Relations = TableNetXiDeNom(Base, "RELATIONPERIODECLASSE");
  if (!Relations || !TNetPeriode::Courant() || !TNetClasse::Courant()) return;
  std::vector<Cardinal> Periodes, Classes;
  TNetPeriode::Parcourir([&] { return Periodes.push_back(XiNumeroCourant(TNetPeriode::Courant())), false; });
  TNetClasse::Parcourir([&] {
    if (!TNetClasse::Courant()->Historique) Classes.push_back(XiNumeroCourant(TNetClasse::Courant()));
    return false;
  });
  for (const Cardinal Periode : Periodes)
    for (const Cardinal Classe : Classes) {
      if (TRelationPeriodeClasse::Chercher(Periode, Classe)) continue;
      TypeRelationPeriodeClasse R;
      TRelationPeriodeClasse::Initialiser(R);
      R.NumeroClasse = Classe;
      R.NumeroPeriode = Periode;
      PasserelleArticles().Creer(*Relations, &R);
    }
}

void InitialiserModuleCalendrierTables() {
  InscrireTable<TNetJourFerie>();
  InscrireTable<TNetPeriode>();
}

}  // namespace grd
