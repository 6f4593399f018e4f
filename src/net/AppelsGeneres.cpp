#include "net/AppelsGeneres.h"

#include <array>
#include <string>
#include <vector>

#include "framework/Resultat.h"
#include "net/ChainesReseau.h"
#include "values/HooksTraduction.h"

namespace grd {

void LeverIndiceMethodeInvalide(Integer Indice) {
  throw Exception(FormaterChaineRessource(ProxyAutoServiceInvocable_RS_IndiceMethodeInvalide, {Indice}));
}

TDescriptionInterface DecrireInterfaceCatalogue(const TInterfaceCatalogue& I, TFabriqueConcentrateur Concentrateur) {
  TDescriptionInterface d;
  d.Nom = I.Nom;
  d.IID = I.IID;
  d.CreerConcentrateur = Concentrateur;
  d.Catalogue = &I;
  d.Executer = I.Executer;
  d.Methodes.reserve(static_cast<std::size_t>(I.NombreMethodes));
  for (Integer k = 0; k < I.NombreMethodes; ++k) {
    const TMethodeGeneree& g = I.Methodes[k];
    TDescriptionMethode m;
    m.Nom = g.Nom;
    m.IndiceDeclare = g.Indice;
    m.OptionsEnvoi = g.OptionsEnvoi;
    m.NombreParametresCpp = g.NombreParametres;
    if (g.Resultat) m.TypeResultat = &InfoTypeIResultat();
    for (Integer j = 0; j < g.NombreParametres; ++j) {
      const TParametreGenere& pg = g.Parametres[j];
      TDescriptionParametre p;
      p.Nom = pg.Nom;
      p.Drapeaux = pg.Drapeaux;
      p.Type = pg.Type;
      p.Table = pg.Table;
      p.Flux = pg.Flux;
      p.EcritEnCpp = (pg.Drapeaux & (pfVar | pfOut)) != 0;
      p.ConstEnCpp = (pg.Drapeaux & pfConst) != 0;
      m.Parametres.push_back(std::move(p));
    }
    d.Methodes.push_back(std::move(m));
  }
  return d;
}

const TInfoType& InfoTypeIResultat() {
  static const TInfoType t = [] {
    TInfoType i;
    i.Kind = tkInterface;
    i.Nom = "IResultat";
    i.Guid = IResultat::IID;
    return i;
  }();
  return t;
}

// ---- The generic frame

struct TCadreGenere::TEmplacement {
  alignas(8) std::array<Byte, 32> Brut{};
  Cardinal C = 0;
  Int64 I = 0;
  double D = 0;
  std::string S;
  std::u16string W;
  TObject* O = nullptr;
  IPtr<IInterface> Itf;
  std::vector<Cardinal> VC;
  std::vector<std::string> VS;

  void* Adresse(const TInfoType& T) {
    switch (T.Kind) {
      case tkInteger:
      case tkChar:
      case tkWChar:
        return &C;
      case tkInt64:
        return &I;
      case tkFloat:
        return &D;
      case tkUString:
      case tkLString:
        return &S;
      case tkWString:
        return &W;
      case tkClass:
        return &O;
      case tkInterface:
        return &Itf;
      case tkDynArray:
        if (T.TypeElement && (T.TypeElement->Kind == tkUString || T.TypeElement->Kind == tkLString)) return &VS;
        return &VC;
      default:  // enumerations, sets: raw bytes
        return Brut.data();
    }
  }
};

TCadreGenere::TCadreGenere(const TDescriptionMethode& Methode, Integer LPosition, TExecuteurGenere LExecuteur)
    : Position(LPosition), Executeur(LExecuteur) {
  auto Ajouter = [this](const TInfoType& T) {
    Emplacements.push_back(new TEmplacement);
    FBloc.Emplacements.push_back(Emplacements.back()->Adresse(T));
  };
  if (Methode.TypeResultat) Ajouter(*Methode.TypeResultat);
  for (const TDescriptionParametre& p : Methode.Parametres) Ajouter(*p.Type);
}

TCadreGenere::~TCadreGenere() {
  for (TEmplacement* e : Emplacements) delete e;
}

void TCadreGenere::Executer(IInterface* Implementation) {
  if (!Executeur) LeverIndiceMethodeInvalide(Position + 3);
  Executeur(Implementation, Position, FBloc.Emplacements.data());
}

void RangerResultat(void* Emplacement, const IPtr<IResultat>& Resultat) {
  *static_cast<IPtr<IInterface>*>(Emplacement) = static_cast<IInterface*>(Resultat.get());
}

IPtr<IResultat> ResultatGenere(const IPtr<IInterface>& Valeur) {
  IPtr<IResultat> r;
  if (Valeur) Supports<IResultat>(Valeur.get(), r);
  return r;
}

}  // namespace grd
