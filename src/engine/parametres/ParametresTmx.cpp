#include "engine/parametres/ParametresTmx.h"

#include <cstring>

#include "engine/parametres/ParametresTemps.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/ChaineCourte.h"
#include "engine/RegistreBases.h"
#include "values/PortsApplication.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresTmx)

namespace {
namespace parametres_tmx_detail {

std::array<TypeGrilleTmx, TParamGrilleGRD::NombreBases>& Grilles() {
  static std::array<TypeGrilleTmx, TParamGrilleGRD::NombreBases> G{};
  return G;
}

TypeGrilleTmx& GrilleDe(Integer IndexBase) {
  if (IndexBase < 0 || IndexBase >= TParamGrilleGRD::NombreBases)
    throw ERangeError(Format("Index de base %d hors des grilles (0 à 3)", {IndexBase}));
  return Grilles()[static_cast<std::size_t>(IndexBase)];
}

template <class T>
T Lu(const Byte* Octets, Integer Position) {
  T V{};
  std::memcpy(&V, Octets + Position, sizeof V);
  return V;
}

std::string CleSemaine(Integer Semaine) { return Format("TP%d", {Semaine}); }

}  // namespace parametres_tmx_detail
}  // namespace

// ---- TParamGrilleGRD

Cardinal TParamGrilleGRD::MinutesParPas(Integer I) { return parametres_tmx_detail::GrilleDe(I).MPP; }
Cardinal TParamGrilleGRD::PasParHeure(Integer I) { return parametres_tmx_detail::GrilleDe(I).PPH; }
Cardinal TParamGrilleGRD::HeuresParJour(Integer I) { return parametres_tmx_detail::GrilleDe(I).HPJ; }
Cardinal TParamGrilleGRD::PlacesParJour(Integer I) { return parametres_tmx_detail::GrilleDe(I).PPJ; }
Cardinal TParamGrilleGRD::JoursParSemaine(Integer I) { return parametres_tmx_detail::GrilleDe(I).JPS; }
Cardinal TParamGrilleGRD::PlacesParSemaine(Integer I) { return parametres_tmx_detail::GrilleDe(I).PPS; }
Cardinal TParamGrilleGRD::ParametrePPC(Integer I) { return parametres_tmx_detail::GrilleDe(I).PPC; }
Cardinal TParamGrilleGRD::ParametrePDJ(Integer I) { return parametres_tmx_detail::GrilleDe(I).PDJ; }
const TypeGrilleTmx& TParamGrilleGRD::Grille(Integer I) { return parametres_tmx_detail::GrilleDe(I); }

void TParamGrilleGRD::Definir(Integer I, Cardinal MPP, Cardinal PPH, Cardinal HPJ, Cardinal PPJ, Cardinal JPS,
                              Cardinal PPS, Cardinal PPC, Cardinal PDJ) {
  parametres_tmx_detail::GrilleDe(I) = TypeGrilleTmx{MPP, PPH, HPJ, PPJ, JPS, PPS, PPC, PDJ};
}

// ---- TParametresTmx

TParametresTmx::TParametresTmx(TNetBase* Base) : TParametresBase(std::string(CodeTmx), Base) { DefinirGrilleCache(); }

void TParametresTmx::DefinirGrilleCache() const {
  const Integer Index = IndexBase();
  if (Index < 0 || Index >= TParamGrilleGRD::NombreBases) return;
  const TypeGrilleTmx& G = FGrille;
  TParamGrilleGRD::Definir(Index, G.MPP, G.PPH, G.HPJ, G.PPJ, G.JPS, G.PPS, G.PPC, G.PDJ);
}

void TParametresTmx::ValeursParDefaut() {
  FGele = false;
  FPremierJour = 2;
  auto* Temps = dynamic_cast<TParametresTemps*>(SectionSoeur(CodeTemps));
  FGrille.MPP = 30;
  FGrille.PPH = 2;
  FGrille.HPJ = 10;
  FGrille.PPJ = 20;
  FGrille.JPS = Temps ? static_cast<Cardinal>(Temps->NombreJoursOuvres()) : 0;
  FGrille.PPS = FGrille.JPS * FGrille.PPJ;
  FGrille.PPC = FGrille.PPJ * 7;
  FGrille.PDJ = 10;
  for (Integer i = 0; i < 52; ++i) FTablePeriode[i] = (i + 1) % 2 == 1;
  FHeuresPleines = false;
  FLectureAuto = TypeParametresLectureAutoTmX{};
  FLectureAuto.IntervalleDImport = 2;
  // The folder of the current base's file, up to and including its last
  // separator.
  // The registry is asked without a factory: the defaults never make a base.
  std::string Nom;
  if (TNetBase* Courante = TSingletonListeNetBases::Liste().BaseAvecInstanciateur(IndexBaseCourante(), nullptr))
    Nom = Courante->Controle() ? Courante->Controle()->CheminFichier() : Courante->NomFichier();
  const auto Separateur = Nom.find_last_of("\\/");
  FLectureAuto.RepertoireDeLecture = Separateur == std::string::npos ? std::string() : Nom.substr(0, Separateur + 1);
  FDureeSequence = 60;
  DefinirGrilleCache();
}

void TParametresTmx::Ecrire(IFormatter& F) {
  EcrireNom(F);
  F.EcrireBoolean(FGele);
  F.EcrireCardinal(FPremierJour);
  EcrireCanari(F);
  const TypeGrilleTmx& G = FGrille;
  for (Cardinal V : {G.MPP, G.PPH, G.HPJ, G.PPJ, G.JPS, G.PPS, G.PPC, G.PDJ}) F.EcrireCardinal(V);
  EcrireCanari(F);
  for (bool A : FTablePeriode) {
    EcrireCanari(F);
    F.EcrireBoolean(A);
    EcrireCanari(F);
  }
  F.EcrireBoolean(FHeuresPleines);
  EcrireCanari(F);
  const TypeParametresLectureAutoTmX& L = FLectureAuto;
  F.EcrireCardinal(L.FrequenceDActivation);
  F.EcrireDateTime(L.HeureImport);
  F.EcrireCardinal(L.IntervalleDImport);
  F.EcrireString(L.RepertoireDeLecture);
  for (TDateTime D : L.DateGenerationTmX) F.EcrireDateTime(D);
  F.EcrireCardinal(TMethodesEnsembleMessagesDAlerteImportAutoTmx::VersCardinal(L.MessagesDAlerteImportAutoTmX));
  F.EcrireDateTime(L.DateTimeProchainImportAutoTmX);
  F.EcrireCardinal(L.ImportAutomatiqueDe);
  EcrireCanari(F);
  F.EcrireCardinal(FDureeSequence);
}

void TParametresTmx::Lire(IFormatter& F) {
  LireNom(F);
  FGele = LireBooleenParametres(F);
  FPremierJour = LireCardinalParametres(F);
  LireGrille(F);
  TTablePeriode Table = {};
  for (bool& A : Table) {
    LireCanari(F);
    A = LireBooleenParametres(F);
    LireCanari(F);
  }
  ModifierTablePeriode(Table);
  FHeuresPleines = LireBooleenParametres(F);
  LireParametresLectureAuto(F);
  FDureeSequence = LireCardinalParametres(F);
  DefinirGrilleCache();
}

void TParametresTmx::LireGrille(IFormatter& F) {
  using parametres_tmx_detail::Lu;
  const bool Avant10 = VersionBaseInferieure({10, 0, 0, 0});
  if (Avant10 || VersionBaseInferieure({11, 0, 0, 0})) {
    Byte Octets[88] = {};
    LireOctetsParametres(F, Octets, Avant10 ? 84 : 88);
    Cardinal* Valeurs[8] = {&FGrille.MPP, &FGrille.PPH, &FGrille.HPJ, &FGrille.PPJ,
                            &FGrille.JPS, &FGrille.PPS, &FGrille.PPC, &FGrille.PDJ};
    for (Integer i = 0; i < 8; ++i) *Valeurs[i] = static_cast<Cardinal>(Lu<Integer>(Octets, 4 * i));
    TTablePeriode Table = {};
    for (Integer i = 0; i < 52; ++i) Table[i] = Octets[32 + i] != 0;
    ModifierTablePeriode(Table);
    FHeuresPleines = Avant10 ? false : Octets[84] != 0;
  } else {
    LireCanari(F);
    Cardinal* Valeurs[8] = {&FGrille.MPP, &FGrille.PPH, &FGrille.HPJ, &FGrille.PPJ,
                            &FGrille.JPS, &FGrille.PPS, &FGrille.PPC, &FGrille.PDJ};
    for (Cardinal* V : Valeurs) *V = LireCardinalParametres(F);
    LireCanari(F);
  }
  DefinirGrilleCache();
}

void TParametresTmx::LireParametresLectureAuto(IFormatter& F) {
  using parametres_tmx_detail::Lu;
  TypeParametresLectureAutoTmX& L = FLectureAuto;
  // The earlier raw records: 352, 344 or 360 bytes.
  const bool Avant8_0_1 = VersionBaseInferieure({8, 0, 1, 0});
  const bool Avant10 = VersionBaseInferieure({10, 0, 0, 0});
  if (Avant8_0_1 || VersionBaseInferieure({11, 0, 0, 0})) {
    const Integer Taille = Avant8_0_1 ? 352 : Avant10 ? 344 : 360;
    Byte Octets[360] = {};
    LireOctetsParametres(F, Octets, Taille);
    L.FrequenceDActivation = static_cast<TypeFrequenceDActivation>(Octets[0] & 0x03);
    L.HeureImport = Lu<TDateTime>(Octets, 8);
    L.IntervalleDImport = Lu<Cardinal>(Octets, 16);
    L.RepertoireDeLecture = ChaineCourteAnsiTailleVersChaine(Octets + 20, 256);
    if (Avant8_0_1) {
      L.MessagesDAlerteImportAutoTmX = Lu<Word>(Octets, 336);
      L.DateTimeProchainImportAutoTmX = Lu<TDateTime>(Octets, 344);
      L.ImportAutomatiqueDe = TI_TMX;
    } else if (Avant10) {
      for (Integer i : {0, 1, 2}) L.DateGenerationTmX[i] = Lu<TDateTime>(Octets, 280 + 8 * i);
      L.DateGenerationTmX[5] = Lu<TDateTime>(Octets, 304);
      L.DateGenerationTmX[6] = Lu<TDateTime>(Octets, 312);
      L.MessagesDAlerteImportAutoTmX = Lu<Word>(Octets, 320);
      L.DateTimeProchainImportAutoTmX = Lu<TDateTime>(Octets, 328);
      L.ImportAutomatiqueDe = static_cast<TypeImportAutomatique>(Octets[336] & 0x01);
    } else {
      for (Integer i = 0; i < 7; ++i) L.DateGenerationTmX[i] = Lu<TDateTime>(Octets, 280 + 8 * i);
      L.MessagesDAlerteImportAutoTmX = Lu<Word>(Octets, 336);
      L.DateTimeProchainImportAutoTmX = Lu<TDateTime>(Octets, 344);
      L.ImportAutomatiqueDe = static_cast<TypeImportAutomatique>(Octets[352] & 0x01);
    }
    return;
  }
  LireCanari(F);
  L.FrequenceDActivation = static_cast<TypeFrequenceDActivation>(LireCardinalParametres(F) & 0x03);
  L.HeureImport = LireDateParametres(F);
  L.IntervalleDImport = LireCardinalParametres(F);
  L.RepertoireDeLecture = LireChaineParametres(F);
  for (TDateTime& D : L.DateGenerationTmX) D = LireDateParametres(F);
  L.MessagesDAlerteImportAutoTmX = TMethodesEnsembleMessagesDAlerteImportAutoTmx::DepuisCardinal(LireCardinalParametres(F));
  L.DateTimeProchainImportAutoTmX = LireDateParametres(F);
  L.ImportAutomatiqueDe = static_cast<TypeImportAutomatique>(LireCardinalParametres(F) & 0x01);
  LireCanari(F);
}

// ---- Setters

void TParametresTmx::ModifierGeleParametresGrille(bool Valeur) {
  if (FGele == Valeur) return;
  MemoriserPourAnnulation();
  FGele = Valeur;
  TerminerModification(0, [Valeur] { return std::vector<TCustomParametre*>{ParametreBooleen(Valeur)}; });
}

void TParametresTmx::ModifierPremierJourDeLaSemaine(Cardinal Valeur) {
  if (FPremierJour == Valeur) return;
  MemoriserPourAnnulation();
  FPremierJour = Valeur;
  TerminerModification(1, [Valeur] { return std::vector<TCustomParametre*>{ParametreCardinal(Valeur)}; });
}

void TParametresTmx::ModifierGrille(const TypeGrilleTmx& G) {
  if (FGrille == G) return;
  const TypeGrilleTmx A = FGrille;
  MemoriserPourAnnulation();
  FGrille = G;
  TerminerModification(2, [&] {
    std::vector<TCustomParametre*> P;
    auto Ajouter = [&P](Cardinal Ancienne, Cardinal Nouvelle, const char* Cle) {
      if (Ancienne != Nouvelle) P.push_back(ParametreCardinal(Nouvelle, Cle));
    };
    Ajouter(A.MPP, G.MPP, "MPP");
    Ajouter(A.PPH, G.PPH, "PPH");
    Ajouter(A.HPJ, G.HPJ, "HPJ");
    Ajouter(A.PPJ, G.PPJ, "PPJ");
    Ajouter(A.JPS, G.JPS, "JPS");
    Ajouter(A.PPS, G.PPS, "PPS");
    Ajouter(A.PPC, G.PPC, "PPC");
    Ajouter(A.PDJ, G.PDJ, "PDJ");
    return P;
  });
  DefinirGrilleCache();
}

void TParametresTmx::ModifierAvecHeuresPleinesApresMidi(bool Valeur) {
  if (FHeuresPleines == Valeur) return;
  MemoriserPourAnnulation();
  FHeuresPleines = Valeur;
  TerminerModification(3, [Valeur] { return std::vector<TCustomParametre*>{ParametreBooleen(Valeur)}; });
}

void TParametresTmx::ModifierTablePeriode(const TTablePeriode& Table) {
  if (FTablePeriode == Table) return;
  const TTablePeriode A = FTablePeriode;
  MemoriserPourAnnulation();
  FTablePeriode = Table;
  TerminerModification(4, [&] {
    std::vector<TCustomParametre*> P;
    for (Integer i = 0; i < 52; ++i)
      if (A[i] != Table[i]) P.push_back(ParametreBooleen(Table[i], parametres_tmx_detail::CleSemaine(i + 1)));
    return P;
  });
}

void TParametresTmx::ModifierParametresLectureAuto(const TypeParametresLectureAutoTmX& N) {
  if (FLectureAuto == N) return;
  const TypeParametresLectureAutoTmX A = FLectureAuto;
  MemoriserPourAnnulation();
  FLectureAuto = N;
  TerminerModification(5, [&] {
    std::vector<TCustomParametre*> P;
    if (A.FrequenceDActivation != N.FrequenceDActivation) P.push_back(ParametreCardinal(N.FrequenceDActivation, "FQA"));
    if (A.HeureImport != N.HeureImport) P.push_back(ParametreDateTime(N.HeureImport, "HIM"));
    if (A.IntervalleDImport != N.IntervalleDImport) P.push_back(ParametreCardinal(N.IntervalleDImport, "INT"));
    if (A.RepertoireDeLecture != N.RepertoireDeLecture) P.push_back(ParametreString(N.RepertoireDeLecture, "REP"));
    // Each generation date has its own key, "DAT" and its position, so that
    // the receiver knows which of the seven dates changed.
    for (Integer i = 0; i < 7; ++i)
      if (A.DateGenerationTmX[i] != N.DateGenerationTmX[i])
        P.push_back(ParametreDateTime(N.DateGenerationTmX[i], Format("DAT%d", {i})));
    if (A.MessagesDAlerteImportAutoTmX != N.MessagesDAlerteImportAutoTmX)
      P.push_back(ParametreCardinal(
          TMethodesEnsembleMessagesDAlerteImportAutoTmx::VersCardinal(N.MessagesDAlerteImportAutoTmX), "ALT"));
    if (A.DateTimeProchainImportAutoTmX != N.DateTimeProchainImportAutoTmX)
      P.push_back(ParametreDateTime(N.DateTimeProchainImportAutoTmX, "DPI"));
    if (A.ImportAutomatiqueDe != N.ImportAutomatiqueDe) P.push_back(ParametreCardinal(N.ImportAutomatiqueDe, "IMP"));
    return P;
  });
}

void TParametresTmx::ModifierDureeSequenceEnMinutes(Cardinal Valeur) {
  if (FDureeSequence == Valeur) return;
  MemoriserPourAnnulation();
  FDureeSequence = Valeur;
  TerminerModification(6, [Valeur] { return std::vector<TCustomParametre*>{ParametreCardinal(Valeur)}; });
}

// ---- Received changes

void TParametresTmx::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  switch (Genre) {
    case 0: ModifierGeleParametresGrille(P.ValeurBooleen({})); break;
    case 1: ModifierPremierJourDeLaSemaine(P.ValeurCardinal({})); break;
    case 2: {
      TypeGrilleTmx G = FGrille;
      P.LireCardinal("MPP", G.MPP);
      P.LireCardinal("PPH", G.PPH);
      P.LireCardinal("HPJ", G.HPJ);
      P.LireCardinal("PPJ", G.PPJ);
      P.LireCardinal("JPS", G.JPS);
      P.LireCardinal("PPS", G.PPS);
      P.LireCardinal("PPC", G.PPC);
      P.LireCardinal("PDJ", G.PDJ);
      ModifierGrille(G);
      break;
    }
    case 3: ModifierAvecHeuresPleinesApresMidi(P.ValeurBooleen({})); break;
    case 4: {
      TTablePeriode T = FTablePeriode;
      for (Integer i = 0; i < 52; ++i) {
        bool V = false;
        if (P.LireBooleen(parametres_tmx_detail::CleSemaine(i + 1), V)) T[i] = V;
      }
      ModifierTablePeriode(T);
      break;
    }
    case 5: {
      TypeParametresLectureAutoTmX L = FLectureAuto;
      Cardinal C = 0;
      if (P.LireCardinal("FQA", C)) L.FrequenceDActivation = static_cast<TypeFrequenceDActivation>(C & 0x03);
      P.LireDateTime("HIM", L.HeureImport);
      P.LireCardinal("INT", L.IntervalleDImport);
      P.LireChaine("REP", L.RepertoireDeLecture);
      for (Integer i = 0; i < 7; ++i) P.LireDateTime(Format("DAT%d", {i}), L.DateGenerationTmX[i]);
      if (P.LireCardinal("ALT", C))
        L.MessagesDAlerteImportAutoTmX = TMethodesEnsembleMessagesDAlerteImportAutoTmx::DepuisCardinal(C);
      P.LireDateTime("DPI", L.DateTimeProchainImportAutoTmX);
      if (P.LireCardinal("IMP", C)) L.ImportAutomatiqueDe = static_cast<TypeImportAutomatique>(C & 0x01);
      ModifierParametresLectureAuto(L);
      break;
    }
    case 6: ModifierDureeSequenceEnMinutes(P.ValeurCardinal({})); break;
    default: break;
  }
}

}  // namespace grd
