#include "tables/structure/Enumeration.h"

#include "platform/RegistreCrochets.h"

#include <utility>

#include "framework/EnregistrementCorrespondance.h"

namespace grd {

const TDeclarationTable& TNetEnumerationAvant11_0_0::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeEnumeration;
    TDeclarationTable D("ENUMERATION", ".ENU", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle), 35)
        .Champ(GRD_CHAMP(T, Genre))
        .Sauter(3)
        .Taille(TailleEnumerationStockee);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

TClass TNetEnumerationAvant11_0_0::ClasseLectureEnumeration(const TypeVersion& Version) {
  return VersionInferieure(Version, {10, 0, 0, 0}) ? ClasseStatique() : nullptr;
}

TClass TNetEnumerationAvant11_0_0::ClasseLecture(IPortBase*, const TypeVersion& Version) {
  return ClasseLectureEnumeration(Version);
}

namespace {
namespace enumeration_detail {

class TCreationsEnumerationsParDefaut : public ICreationsEnumerations {
 public:
  Cardinal CreerProfession(const std::string&) override { return 0; }
  Cardinal CreerLienParente(const std::string&) override { return 0; }
  Cardinal CreerStatutEleve(const std::string&) override { return 0; }
};

TCreationsEnumerationsParDefaut ParDefautEnumerations;
ICreationsEnumerations* CreationsEnCours = &ParDefautEnumerations;

TMappingCardinalCardinal& Cache(Byte Genre) {
  static TMappingCardinalCardinal Caches[3];
  return Caches[Genre == EnumerationProfession ? 0 : Genre == EnumerationLienParente ? 1 : 2];
}

}  // namespace enumeration_detail
}  // namespace

TNetEnumerationAvant11_0_0* TNetEnumerationAvant11_0_0::Ouvrir(IPortBase* Base, const TypeVersion& Version,
                                                              std::string NomFichier, TPoigneeXi* Cellule) {
  if (!ClasseLectureEnumeration(Version)) return nullptr;
  TEnumeration::ViderCaches();
  return TBaseNetEnumeration::Ouvrir(Base, Version, std::move(NomFichier), Cellule);
}

ICreationsEnumerations& CreationsEnumerations() { return *enumeration_detail::CreationsEnCours; }
void DefinirCreationsEnumerations(ICreationsEnumerations* Creations) {
  enumeration_detail::CreationsEnCours = Creations ? Creations : &enumeration_detail::ParDefautEnumerations;
}

void EnregistrerCrochetsEnumeration() {
  EnregistrerCrochet("CreationsEnumerations", "tables/people", [] { return enumeration_detail::CreationsEnCours != &enumeration_detail::ParDefautEnumerations; });
}

void TEnumeration::ViderCaches() {
  for (const Byte g : {EnumerationProfession, EnumerationLienParente, EnumerationStatutEleve})
    enumeration_detail::Cache(g).Clear();
}

Cardinal TEnumeration::Traduire(Cardinal AncienIdent) {
  using T = TNetEnumerationAvant11_0_0;
  if (!T::Courant()) return 0;
  Cardinal N = 0;
  {
    T::TCurseurGarde Garde;
    if (!T::ChercherParIdent(AncienIdent)) return 0;
    N = XiNumeroCourant(T::Courant());
  }
  TypeEnumeration Article;
  if (!T::Lire(N, Article)) return 0;
  if (Article.Genre != EnumerationProfession && Article.Genre != EnumerationLienParente &&
      Article.Genre != EnumerationStatutEleve)
    return 0;
  TMappingCardinalCardinal& Cache = enumeration_detail::Cache(Article.Genre);
  if (Cache.ContainsKey(N)) return Cache.GetValue(N);
  Cardinal Cree = 0;
  try {
    const std::string Libelle = Article.Libelle.GetValeur();
    ICreationsEnumerations& C = CreationsEnumerations();
    Cree = Article.Genre == EnumerationProfession    ? C.CreerProfession(TypeChaineCourte<40>(Libelle).GetValeur())
           : Article.Genre == EnumerationLienParente ? C.CreerLienParente(Libelle)
                                                     : C.CreerStatutEleve(Libelle);
  } catch (...) {
    // A creation that raises counts as failed: the reader goes on.
    Cree = 0;
  }
  if (Cree) Cache.SetValue(N, Cree);
  return Cree;
}

}  // namespace grd
