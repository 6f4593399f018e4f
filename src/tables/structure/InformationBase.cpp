#include "tables/structure/InformationBase.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/AccesXi.h"
#include "engine/NetBase.h"
#include "platform/DateHeure.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace information_base_detail {
constexpr Cardinal LongueurCodeAvant11_0_0 = 18;
constexpr Cardinal DecalageCodeAvant11_0_0 = 5;
}  // namespace information_base_detail
}  // namespace

const TDeclarationTable& TNetInformationBase::Declaration() {
  using information_base_detail::LongueurCodeAvant11_0_0;
  static const TDeclarationTable D = [] {
    using T = TypeInformationBase;
    TDeclarationTable D("INFORMATIONBASE", ".IBA", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, ProvenanceInfo))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, Date))
        .Taille(TailleInformationBaseStockee);
    D.Avant(11, 0, 0, &TNetInformationBaseAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, ProvenanceInfo))
        .Sauter(1 + LongueurCodeAvant11_0_0)  // the code: read by the reader itself
        .Champ(GRD_CHAMP(T, Date))
        .Taille(TailleInformationBaseAvant11_0_0);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Date), ComparerReels)
        .Par(GRD_CHAMP(T, ProvenanceInfo), ComparerOctets)
        .Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetInformationBaseAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                   TypeGenreModif GenreModif) {
  IPtr<IResultat> Resultat = TNetInformationBase::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return Resultat;
  const Byte* Code = static_cast<const Byte*>(Stocke) + information_base_detail::DecalageCodeAvant11_0_0;
  const Cardinal Longueur = std::min<Cardinal>(Code[0], information_base_detail::LongueurCodeAvant11_0_0);
  std::string Ansi(reinterpret_cast<const char*>(Code + 1), Longueur);
  auto& Article = *static_cast<TypeInformationBase*>(Memoire);
  Article.Code = TypeChaineCourte<12>::DepuisShortString(Ansi);
  return Resultat;
}

void InitialiserInformationBase(TypeInformationBase& Article) { Article = TypeInformationBase{}; }

namespace {
namespace information_base_detail {

struct TCleInformation {
  TypeGenreProvenance Provenance;
  Integer N;
  const char* Cle;
};

constexpr TCleInformation ClesInformation[] = {
    {DepuisGradalis, 0, "EcnAffInformationBaseBaseVide"},
    {DepuisGradalis, 1, "EcnAffInformationBaseBaseAP"},
    {DepuisGradalis, 2, "EcnAffInformationBaseImportAbsBase"},
    {DepuisGradalis, 22, "EcnAffInformationBaseImportAbsBase"},
    {DepuisGradalis, 3, "EcnAffInformationBaseImportAbsDBF"},
    {DepuisGradalis, 4, "EcnAffInformationBaseImportMoyennes"},
    {DepuisGradalis, 5, "EcnAffInformationBaseImportAPP"},
    {DepuisGradalis, 6, "EcnAffInformationBaseImportMaquette"},
    {DepuisGradalis, 66, "EcnAffInformationBaseImportMaquette"},
    {DepuisGradalis, 7, "EcnAffInformationBaseImportAsciiEleve"},
    {DepuisGradalis, 8, "EcnAffInformationBaseImportAsciiLiensGroupeEleve"},
    {DepuisGradalis, 9, "EcnAffInformationBaseImportOrientation"},
    {DepuisGradalis, 99, "EcnAffInformationBaseImportOrientation"},
    {DepuisGradalis, 10, "EcnAffInformationBaseImportMotifAbsRet"},
    {DepuisGradalis, 1010, "EcnAffInformationBaseImportMotifAbsRet"},
    {DepuisGradalis, 11, "EcnAffInformationBaseImportAppreciation"},
    {DepuisGradalis, 1111, "EcnAffInformationBaseImportAppreciation"},
    {DepuisGEP, 0, "EcnAffInformationBaseBaseGEP"},
    {DepuisGEP, 1, "EcnAffInformationBaseEleveGEP"},
    {DepuisGEP, 2, "EcnAffInformationBaseMAJEleveGEP"},
    {DepuisGEP, 3, "EcnAffInformationBaseMAJProfGEP"},
    {DepuisGEP, 4, "EcnAffInformationBaseAbsenceGEP"},
    {DepuisGEP, 5, "EcnAffInformationBaseOrientationGEP"},
    {DepuisGEP, 6, "EcnAffInformationBaserofGEP"},
    {DepuisTmX, 0, "EcnAffInformationBaseBaseTMX"},
    {DepuisTmX, 1, "EcnAffInformationBaseImportTMX"},
    {DepuisTmX, 2, "EcnAffInformationBaseImportTMXMAJDonneeEleve"},
    {DepuisTmX, 3, "EcnAffInformationBaseImportTMXImportNouveauxEleve"},
    {DepuisTmX, 4, "EcnAffInformationBaseImportTMXMAJProfessur"},
    {DepuisTmX, 5, "EcnAffInformationBaseImportTMXAbsenceProfessur"},
    {DepuisTmX, 6, "EcnAffInformationBaseImportTMXProfessur"},
    {DepuisTmX, 7, "EcnAffInformationBaseImportAutoTMX"},
    {DepuisAutre, 0, "EcnAffInformationBaseImportAbsenceCOBA"},
    {DepuisCX, 0, "EcnAffInformationBaseBaseCX"},
    {DepuisCX, 1, "EcnAffInformationBaseImportCX"},
    {DepuisCX, 2, "EcnAffInformationBaseImportCXMAJDonneeEleve"},
    {DepuisCX, 3, "EcnAffInformationBaseImportCXImportNouveauxEleve"},
    {DepuisCX, 4, "EcnAffInformationBaseImportAutoCX"},
    {DepuisSconet, 0, "EcnAffInformationBaseSconet"},
    {DepuisSconet, 1, "EcnAffInformationBaseSconetImport"},
    {DepuisSconet, 2, "EcnAffInformationBaseSconetMAJ"},
    {DepuisStsWeb, 0, "EcnAffInformationBaseStsWebImport"},
    {DepuisStsWeb, 1, "EcnAffInformationBaseStsWebMAJ"},
};

constexpr const char* TexteIndisponible = "Information non disponible";

std::string SansEspacesAutour(std::string_view S) {
  const auto d = S.find_first_not_of(" \t\r\n");
  if (d == std::string_view::npos) return {};
  const auto f = S.find_last_not_of(" \t\r\n");
  return std::string(S.substr(d, f - d + 1));
}

}  // namespace information_base_detail
}  // namespace

std::string CleInformationBase(TypeGenreProvenance Provenance, Integer N) {
  for (const auto& c : information_base_detail::ClesInformation)
    if (c.Provenance == Provenance && c.N == N) return c.Cle;
  return {};
}

std::string TexteInformation(const TypeInformationBase& Article, const TTraductionCle& Traduire) {
  namespace d = information_base_detail;
  const std::string C = Article.Code.GetValeur();
  if (Article.ProvenanceInfo == DepuisAncienFormat) return "Conversion de la base " + C;
  if (C.empty()) return d::TexteIndisponible;
  std::string Prefixe;
  std::string Reste = C;
  if (Reste.find("-1:") != std::string::npos) {
    Prefixe = " Echec de l'opération :";
    for (std::size_t p; (p = Reste.find("-1:")) != std::string::npos;) Reste.erase(p, 3);
  }
  const std::string Nombre = d::SansEspacesAutour(Reste);
  Integer N = 0;
  const auto [Fin, Erreur] = std::from_chars(Nombre.data(), Nombre.data() + Nombre.size(), N);
  if (Nombre.empty() || Erreur != std::errc() || Fin != Nombre.data() + Nombre.size()) return d::TexteIndisponible;
  const std::string Cle = CleInformationBase(Article.ProvenanceInfo, N);
  if (Cle.empty()) return Prefixe + " ";
  return Prefixe + (Traduire ? Traduire(Cle) : TraduireCle(Cle));
}

std::string TexteInformationCourante(const TTraductionCle& Traduire) {
  grd::Xi<TypeInformationBase> X = TNetInformationBase::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  return TexteInformation(*X, Traduire);
}

std::string TexteDateInformation(double Date) {
  return Date > 0 ? FormaterDateHeure("dd/mm/yyyy hh:nn", Date) : std::string();
}

std::string TexteDateCourante() {
  grd::Xi<TypeInformationBase> X = TNetInformationBase::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  return TexteDateInformation(X->Date);
}

double DateInformationBaseLaPlusAncienne(IPortBase* Base) {
  auto* B = dynamic_cast<TNetBase*>(Base);
  auto* Table = B ? dynamic_cast<TNetInformationBase*>(B->TableParNom("INFORMATIONBASE")) : nullptr;
  grd::Xi<TypeInformationBase> X = Table ? Table->Handle() : grd::Xi<TypeInformationBase>();
  if (!X) return 0;
  XiEmpilerCourant(X);
  const double Date = XiPremier(X, 2) ? X->Date : 0;
  XiDepilerCourant(X);
  return Date;
}

}  // namespace grd
