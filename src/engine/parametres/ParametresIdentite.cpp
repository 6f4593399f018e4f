#include "engine/parametres/ParametresIdentite.h"

#include "platform/RegistreCrochets.h"

#include <cstring>

#include "platform/Exceptions.h"
#include "values/ChaineCourte.h"
#include "values/FluxSerialisable.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TParametresIdentite)

namespace {
namespace parametres_idn_detail {

std::function<bool()>& GrandesPolices() {
  static std::function<bool()> H;
  return H;
}

template <class T>
T LuA(const Byte* Octets, Integer Position) {
  T V{};
  std::memcpy(&V, Octets + Position, sizeof V);
  return V;
}

TypeAlignementTexte Alignement(Cardinal Valeur) {
  const Byte Bas = static_cast<Byte>(Valeur & 0xFF);
  if (Bas > static_cast<Byte>(TypeAlignementTexte::Droit)) throw ERangeError("Valeur d'énumération hors limites");
  return static_cast<TypeAlignementTexte>(Bas);
}

std::string Cle(const char* Prefixe, std::size_t i) { return Prefixe + std::to_string(i + 1); }

}  // namespace parametres_idn_detail
}  // namespace

void DefinirGrandesPolicesApplication(std::function<bool()> Hook) {
  parametres_idn_detail::GrandesPolices() = std::move(Hook);
}

TParametresIdentite::TParametresIdentite(TNetBase* Base) : TParametresBase(std::string(CodeIdentite), Base) {}

void TParametresIdentite::InfosLogoParDefaut(TypeInfosLogo& I) {
  I = TypeInfosLogo{};
  I.AL = 1;
  I.TR = 133;
  I.TB = 84;
  I.ALT = I.PR = I.AD = I.AC = 1;
  I.Textes = {TraduireCle("EcnParametreEtablissmentTexte1"), TraduireCle("EcnParametreEtablissmentTexte2"),
              TraduireCle("EcnParametreEtablissmentTexte3"), std::string(),
              TraduireCle("EcnParametreEtablissmentTexte5")};
  I.Alignements = {1, 1, 1, 1, 1};
  const bool Grandes = parametres_idn_detail::GrandesPolices() && parametres_idn_detail::GrandesPolices()();
  I.Hauteurs = Grandes ? std::array<Word, 5>{9, 9, 8, 8, 8} : std::array<Word, 5>{7, 7, 6, 6, 6};
  I.Styles = {2, 2, 0, 1, 0};
  I.Couleurs = {};
  I.AT = static_cast<Byte>(TypeAlignementTexte::Gauche);
}

void TParametresIdentite::ValeursParDefaut() {
  InfosLogoParDefaut(FInfos);
  FSignature.clear();
  FLogo.clear();
  FIndicatif = "+33";
}

void EcrireImageParametres(IFormatter& F, const TypeImageBitmap& Image) {
  F.EcrireCardinal(static_cast<Cardinal>(Image.size()));
  if (!Image.empty()) EcrireOctetsParametres(F, Image.data(), static_cast<Integer>(Image.size()));
}

void LireImageParametres(IFormatter& F, TypeImageBitmap& Image) {
  const Cardinal Taille = LireCardinalParametres(F);
  if (Taille == 0) return;
  TStream* Flux = F.Flux();
  const Int64 Restant = Flux ? Flux->Restant() : 0;
  if (static_cast<Int64>(Taille) > Restant) {
    // A picture cut short is not loaded; what is left of it is passed over.
    if (Flux) Flux->SetPosition(Flux->GetPosition() + Restant);
    return;
  }
  TypeImageBitmap Lue(Taille);
  LireOctetsParametres(F, Lue.data(), static_cast<Integer>(Taille));
  Image = std::move(Lue);
}

void TParametresIdentite::EcrireIdentite(IFormatter& F) {
  EcrireNom(F);
  EcrireCorps(F);
  EcrireImageParametres(F, FLogo);
  EcrireImageParametres(F, FSignature);
}

void TParametresIdentite::LireIdentite(IFormatter& F) {
  LireNom(F);
  LireCorps(F);
  LireImageParametres(F, FLogo);
  LireImageParametres(F, FSignature);
}

// The rollback image: the logo record and the prefix, without the pictures
// (a picture change is never rolled back).
void TParametresIdentite::Ecrire(IFormatter& F) {
  EcrireNom(F);
  EcrireCorps(F);
}
void TParametresIdentite::Lire(IFormatter& F) {
  LireNom(F);
  LireCorps(F);
}

void TParametresIdentite::EcrireCorps(IFormatter& F) {
  const TypeInfosLogo& I = FInfos;
  F.EcrireBoolean(I.AL != 0);
  F.EcrireString(I.CI);
  F.EcrireCardinal(static_cast<Cardinal>(I.TR));
  F.EcrireCardinal(static_cast<Cardinal>(I.TB));
  F.EcrireBoolean(I.ALT != 0);
  F.EcrireBoolean(I.PR != 0);
  F.EcrireBoolean(I.AD != 0);
  F.EcrireBoolean(I.AC != 0);
  for (const std::string& T : I.Textes) F.EcrireString(T);
  for (Byte A : I.Alignements) F.EcrireBoolean(A != 0);
  for (const std::string& P : I.Polices) F.EcrireString(P);
  for (Word H : I.Hauteurs) F.EcrireWord(H);
  for (Word S : I.Styles) F.EcrireWord(S);
  for (Integer C : I.Couleurs) F.EcrireInteger(C);
  F.EcrireCardinal(I.AT);
  F.EcrireString(FIndicatif);
}

void TParametresIdentite::LireCorps(IFormatter& F) {
  TypeInfosLogo I;
  I.AL = LireBooleenParametres(F) ? 1 : 0;
  I.CI = LireChaineParametres(F);
  I.TR = static_cast<Integer>(LireCardinalParametres(F));
  I.TB = static_cast<Integer>(LireCardinalParametres(F));
  I.ALT = LireBooleenParametres(F) ? 1 : 0;
  I.PR = LireBooleenParametres(F) ? 1 : 0;
  I.AD = LireBooleenParametres(F) ? 1 : 0;
  I.AC = LireBooleenParametres(F) ? 1 : 0;
  for (std::string& T : I.Textes) T = LireChaineParametres(F);
  for (Byte& A : I.Alignements) A = LireBooleenParametres(F) ? 1 : 0;
  for (std::string& P : I.Polices) P = LireChaineParametres(F);
  Word Mot = 0;
  for (Word& H : I.Hauteurs) {
    LireOctetsParametres(F, &Mot, 2);
    H = Mot;
  }
  for (Word& S : I.Styles) {
    LireOctetsParametres(F, &Mot, 2);
    S = Mot;
  }
  for (Integer& C : I.Couleurs) C = static_cast<Integer>(LireCardinalParametres(F));
  I.AT = static_cast<Byte>(parametres_idn_detail::Alignement(LireCardinalParametres(F)));
  std::string Indicatif = LireChaineParametres(F);
  FInfos = std::move(I);
  FIndicatif = std::move(Indicatif);
}

void TParametresIdentite::ModifierImage(TypeImageBitmap& Champ, const TypeImageBitmap& Image, Integer Genre) {
  Champ = Image;
  if (ModificationSansCommande()) return;
  auto* Flux = Creer<TFluxSerialisable>();
  if (!Image.empty()) Flux->Write(Image.data(), static_cast<Int64>(Image.size()));
  auto* P = Creer<TParametreObject>(std::string(), false);
  P->SetPossedeValeur(true);
  P->SetValeur(Flux);
  EnvoyerModification(Genre, {P});
}

void TParametresIdentite::ModifierBitmapSignature(const TypeImageBitmap& Image) { ModifierImage(FSignature, Image, 0); }
void TParametresIdentite::ModifierBitmapLogo(const TypeImageBitmap& Image) { ModifierImage(FLogo, Image, 2); }

void TParametresIdentite::ModifierInfosLogo(const TypeInfosLogo& N) {
  if (N == FInfos) return;
  const TypeInfosLogo A = FInfos;
  MemoriserPourAnnulation();
  FInfos = N;
  TerminerModification(1, [&A, &N] {
    using parametres_idn_detail::Cle;
    std::vector<TCustomParametre*> P;
    auto Booleen = [&P](Byte a, Byte n, const std::string& C) {
      if (a != n) P.push_back(ParametreBooleen(n != 0, C));
    };
    auto Carte = [&P](Cardinal a, Cardinal n, const std::string& C) {
      if (a != n) P.push_back(ParametreCardinal(n, C));
    };
    auto Texte = [&P](const std::string& a, const std::string& n, const std::string& C) {
      if (a != n) P.push_back(ParametreString(n, C));
    };
    Booleen(A.AL, N.AL, "AL");
    Texte(A.CI, N.CI, "CI");
    Carte(static_cast<Cardinal>(A.TR), static_cast<Cardinal>(N.TR), "TR");
    Carte(static_cast<Cardinal>(A.TB), static_cast<Cardinal>(N.TB), "TB");
    Booleen(A.ALT, N.ALT, "ALT");
    Booleen(A.PR, N.PR, "PR");
    Booleen(A.AD, N.AD, "AD");
    Booleen(A.AC, N.AC, "AC");
    for (std::size_t i = 0; i < 5; ++i) {
      Texte(A.Textes[i], N.Textes[i], Cle("T", i));
      Booleen(A.Alignements[i], N.Alignements[i], Cle("AT", i));
      Carte(A.Hauteurs[i], N.Hauteurs[i], Cle("H", i));
      Carte(A.Styles[i], N.Styles[i], Cle("S", i));
      if (A.Couleurs[i] != N.Couleurs[i]) P.push_back(ParametreInteger(N.Couleurs[i], Cle("C", i)));
    }
    for (std::size_t i = 0; i < 2; ++i) Texte(A.Polices[i], N.Polices[i], Cle("P", i));
    Carte(A.AT, N.AT, "AT");
    return P;
  });
}

void TParametresIdentite::ModifierIndicatifTelephonique(const std::string& Texte) {
  if (Texte == FIndicatif) return;
  MemoriserPourAnnulation();
  FIndicatif = Texte;
  TerminerModification(3, [&Texte] { return std::vector<TCustomParametre*>{ParametreString(Texte)}; });
}

void TParametresIdentite::AppliquerModification(Integer Genre, TDictionnaireParametres& P) {
  using parametres_idn_detail::Cle;
  switch (Genre) {
    case 0:
    case 2: {
      auto* Parametre = dynamic_cast<TParametreObject*>(P.Parametre({}));
      auto* Flux = Parametre ? dynamic_cast<TStream*>(Parametre->GetValeur()) : nullptr;
      if (!Flux) throw EInvalidCast("Transtypage de classe incorrect");
      TypeImageBitmap Image(static_cast<std::size_t>(Flux->GetSize()));
      Flux->SetPosition(0);
      if (!Image.empty()) Flux->Read(Image.data(), static_cast<Int64>(Image.size()));
      if (Genre == 0)
        ModifierBitmapSignature(Image);
      else
        ModifierBitmapLogo(Image);
      break;
    }
    case 1: {
      // Each key present goes straight into the record.
      TypeInfosLogo& I = FInfos;
      bool B = false;
      Cardinal C = 0;
      Integer E = 0;
      if (P.LireBooleen("AL", B)) I.AL = B;
      P.LireChaine("CI", I.CI);
      if (P.LireCardinal("TR", C)) I.TR = static_cast<Integer>(C);
      if (P.LireCardinal("TB", C)) I.TB = static_cast<Integer>(C);
      if (P.LireBooleen("ALT", B)) I.ALT = B;
      if (P.LireBooleen("PR", B)) I.PR = B;
      if (P.LireBooleen("AD", B)) I.AD = B;
      if (P.LireBooleen("AC", B)) I.AC = B;
      for (std::size_t i = 0; i < 5; ++i) {
        P.LireChaine(Cle("T", i), I.Textes[i]);
        if (P.LireBooleen(Cle("AT", i), B)) I.Alignements[i] = B;
        if (P.LireCardinal(Cle("H", i), C)) I.Hauteurs[i] = static_cast<Word>(C);
        if (P.LireCardinal(Cle("S", i), C)) I.Styles[i] = static_cast<Word>(C);
        if (P.LireInteger(Cle("C", i), E)) I.Couleurs[i] = E;
      }
      for (std::size_t i = 0; i < 2; ++i) P.LireChaine(Cle("P", i), I.Polices[i]);
      if (P.LireCardinal("AT", C)) I.AT = static_cast<Byte>(parametres_idn_detail::Alignement(C));
      break;
    }
    case 3: ModifierIndicatifTelephonique(P.ValeurChaine({})); break;
    default: break;
  }
}

void TParametresIdentite::LireIdentiteAncienne(const Byte* R) {
  using namespace parametres_idn_detail;
  TypeInfosLogo I;
  I.AL = R[0] != 0;
  I.CI = ChaineCourteAncienne(R + 1, 201);
  I.TR = LuA<Integer>(R, 204);
  I.TB = LuA<Integer>(R, 208);
  I.ALT = R[212] != 0;
  I.PR = R[213] != 0;
  I.AD = R[214] != 0;
  I.AC = R[215] != 0;
  for (std::size_t i = 0; i < 5; ++i) {
    I.Textes[i] = ChaineCourteAncienne(R + 216 + 51 * i, 51);
    I.Alignements[i] = R[471 + i] != 0;
    I.Hauteurs[i] = LuA<Word>(R, static_cast<Integer>(578 + 2 * i));
    I.Styles[i] = LuA<Word>(R, static_cast<Integer>(588 + 2 * i));
    I.Couleurs[i] = LuA<Integer>(R, static_cast<Integer>(600 + 4 * i));
  }
  for (std::size_t i = 0; i < 2; ++i) I.Polices[i] = ChaineCourteAncienne(R + 476 + 51 * i, 51);
  I.AT = static_cast<Byte>(Alignement(LuA<Cardinal>(R, 620)));
  FInfos = std::move(I);
}

// The hooks of this file in the program's list of hooks.
void EnregistrerCrochetsParametresIdentite() {
  EnregistrerCrochet("GrandesPolicesApplication", "app", [] { return static_cast<bool>(parametres_idn_detail::GrandesPolices()); });
}

}  // namespace grd
