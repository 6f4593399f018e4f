#include "values/SauvegardeurXML.h"

#include <algorithm>

#include "platform/Chaines.h"
#include "platform/Format.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

GRD_DEFINIR_CLASSE(EExceptionSauvegardeurXML)
GRD_DEFINIR_CLASSE(TSauvegardeurXML)

namespace {

// The tags, by kind number.
constexpr const char* Tags[NombreGenresValeurProp] = {"Integer", "Cardinal", "Int64",      "Extended", "String",
                                                      "Boolean", "Proprietes", "Set", "Blob",       "TDateTime"};

std::string VersHexa(std::string_view Octets) {
  static constexpr char Chiffres[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(Octets.size() * 2);
  for (unsigned char c : Octets) {
    r += Chiffres[c >> 4];
    r += Chiffres[c & 15];
  }
  return r;
}

int ValeurChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes pairs of hexadecimal digits into Octets (at most its size); stops
// at the first pair that is not hexadecimal, leaving the rest as it was.
void DepuisHexa(std::string_view Texte, Byte* Octets, std::size_t Taille) {
  for (std::size_t i = 0; i < Taille && 2 * i + 1 < Texte.size(); ++i) {
    int h = ValeurChiffreHexa(Texte[2 * i]), l = ValeurChiffreHexa(Texte[2 * i + 1]);
    if (h < 0 || l < 0) return;
    Octets[i] = static_cast<Byte>(h * 16 + l);
  }
}

// The run-time's conversions, with its messages.
Integer StrToInt(const std::string& t) {
  Integer v = 0;
  if (!TryStrToInt(t, v)) throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", {t}));
  return v;
}
Int64 StrToInt64(const std::string& t) {
  Int64 v = 0;
  if (!TryStrToInt64(t, v)) throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", {t}));
  return v;
}
double StrToFloat(const std::string& t) {
  double v = 0;
  if (!TryStrToFloat(t, v)) throw EConvertError(Format("'%s' n'est pas une valeur en virgule flottante correcte", {t}));
  return v;
}
// "0" is false, any other number true, and the words true and false.
bool StrToBool(const std::string& t) {
  double v = 0;
  if (TryStrToFloat(t, v)) return v != 0;
  if (EgalSansCasseAscii(Trim(t), "true")) return true;
  if (EgalSansCasseAscii(Trim(t), "false")) return false;
  throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte", {t}));
}

bool EstBlanc(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

void TSauvegardeurXML::Ecrire(const TProprietes* Proprietes) {
  if (!Proprietes) return;
  std::string Nom;
  TypeValeurProp v;
  for (Integer i = 0; i < Proprietes->Nombre(); ++i) {
    Proprietes->Element(i, Nom, v);
    TNoeudXml e = FNoeud.AjouterElement(Tags[v.Genre]);
    std::string Val;
    switch (v.Genre) {
      case tvInteger:
        Val = IntToStr(v.ValeurInteger);
        break;
      case tvCardinal:
        Val = IntToStr(static_cast<Cardinal>(v.ValeurInteger));
        break;
      case tvInt64:
        Val = IntToStr(v.ValeurInt64);
        break;
      case tvExtended:
        Val = FloatToStrPoint(v.ValeurExtended);
        break;
      case tvDateTime:
        Val = FloatToStrPoint(v.ValeurDouble);
        break;
      case tvString:
        e.DefinirTexte(v.ValeurUtf8);
        break;
      case tvBoolean:
        Val = v.ValeurBoolean ? "-1" : "0";
        break;
      case tvProprietes:
        EcrireProprietesXML(v.ValeurProprietes, e);
        break;
      case tvSet:
        e.DefinirTexte(VersHexa(std::string_view(reinterpret_cast<const char*>(v.ValeurSet.data()), v.ValeurSet.size())));
        break;
      case tvBlob:
        e.DefinirTexte(VersHexa(v.ValeurBlob));
        break;
    }
    e.DefinirAttribut("nom", Nom);
    if (!Val.empty()) e.DefinirAttribut("val", Val);
  }
}

Integer TSauvegardeurXML::Lire(TProprietes* Proprietes) {
  Proprietes->Vider();
  for (TNoeudXml n = FNoeud.PremierEnfant(); n; n = n.Suivant()) {
    const TTypeNoeudXml Type = n.Type();
    // Indentation between elements is not content.
    if ((Type == TTypeNoeudXml::Texte || Type == TTypeNoeudXml::CData) && EstBlanc(n.Texte())) continue;
    const std::string Tag = n.Nom();
    int Genre = -1;
    if (Type == TTypeNoeudXml::Element)
      for (int g = 0; g < NombreGenresValeurProp; ++g)
        if (Tag == Tags[g]) Genre = g;
    if (Genre < 0) throw EExceptionSauvegardeurXML(Format("Tag de type inconnu : %s", {Tag}));

    const std::string Val = n.Attribut("val", "");
    TypeValeurProp v;
    switch (static_cast<TGenreValeurProp>(Genre)) {
      case tvInteger:
        v = TypeValeurProp::DepuisInteger(StrToInt(Val));
        break;
      case tvCardinal:
        v = TypeValeurProp::DepuisCardinal(static_cast<Cardinal>(StrToInt64(Val)));
        break;
      case tvInt64:
        v = TypeValeurProp::DepuisInt64(StrToInt64(Val));
        break;
      case tvExtended:
        v = TypeValeurProp::DepuisExtended(StrToFloat(Val));
        break;
      case tvDateTime:
        v = TypeValeurProp::DepuisDateTime(StrToFloat(Val));
        break;
      case tvString:
        v = TypeValeurProp::DepuisString(n.Texte());
        break;
      case tvBoolean:
        v = TypeValeurProp::DepuisBoolean(StrToBool(Val));
        break;
      case tvSet: {
        v.Genre = tvSet;
        DepuisHexa(n.Texte(), v.ValeurSet.data(), v.ValeurSet.size());
        break;
      }
      case tvBlob: {
        const std::string Hexa = n.Texte();
        v.Genre = tvBlob;
        v.ValeurBlob.assign(Hexa.size() / 2, '\0');
        DepuisHexa(Hexa, reinterpret_cast<Byte*>(v.ValeurBlob.data()), v.ValeurBlob.size());
        break;
      }
      case tvProprietes: {
        grd::Possede<TProprietes> Sous(Creer<TProprietes>());
        LireProprietesXML(Sous.get(), n);
        v = TypeValeurProp::DepuisProprietes(Sous.release());
        break;
      }
    }
    Proprietes->AjouterValeur(n.Attribut("nom", ""), Creer<TValeurProp>(std::move(v)), false);
  }
  return 0;
}

Integer LireProprietesXML(TProprietes* Proprietes, TNoeudXml Noeud) {
  grd::Possede<TSauvegardeurXML> s(Creer<TSauvegardeurXML>(Noeud));
  return s->Lire(Proprietes);
}

void EcrireProprietesXML(const TProprietes* Proprietes, TNoeudXml Noeud) {
  grd::Possede<TSauvegardeurXML> s(Creer<TSauvegardeurXML>(Noeud));
  s->Ecrire(Proprietes);
}

}  // namespace grd
