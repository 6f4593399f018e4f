#include "values/EncodageSetOf.h"

#include "platform/Chaines.h"

namespace grd {

GRD_DEFINIR_CLASSE(TEncodageSetOf)

bool TEncodageSetOf::VersTexte(std::string& Texte, const TEnsemble256& Ensemble) {
  Texte = "[";
  bool Premier = true;
  for (int i = 0; i < 256;) {
    if (!DansEnsemble(Ensemble, i)) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < 256 && DansEnsemble(Ensemble, j + 1)) ++j;
    if (!Premier) Texte += ',';
    Premier = false;
    Texte += std::to_string(i);
    if (j > i) Texte += ".." + std::to_string(j);
    i = j + 1;
  }
  Texte += ']';
  return true;
}

void TEncodageSetOf::Decouper(std::string_view Texte, std::string_view Separateur, TListeString& Liste) {
  Liste.Clear();
  std::string Reste = Trim(Texte);
  while (!Reste.empty()) {
    const std::size_t p = Separateur.empty() ? std::string::npos : Reste.find(Separateur);
    if (p == std::string::npos) {
      Liste.Add(Reste);
      return;
    }
    Liste.Add(Reste.substr(0, p));
    Reste = Trim(std::string_view(Reste).substr(p + Separateur.size()));
  }
}

bool TEncodageSetOf::DepuisTexte(std::string_view Texte, TEnsemble256& Ensemble) {
  Ensemble.fill(0);
  const std::string t = Trim(Texte);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  TListeString Morceaux;
  Decouper(std::string_view(t).substr(1, t.size() - 2), ",", Morceaux);
  for (const std::string& Morceau : Morceaux) {
    TListeString Bornes;
    Decouper(Morceau, "..", Bornes);
    Integer a = 0, b = 0;
    if (Bornes.Count == 1) {
      if (!TryStrToInt(Bornes.GetItem(0), a)) return false;
      // The low byte: the value modulo 256, kept inside the set for negative
      // values too.
      InclureDansEnsemble(Ensemble, static_cast<Byte>(a));
    } else if (Bornes.Count == 2) {
      if (!TryStrToInt(Bornes.GetItem(0), a) || !TryStrToInt(Bornes.GetItem(1), b)) return false;
      // A run of 256 or more covers every element: no need to walk it all.
      const Int64 Fin = std::min<Int64>(b, static_cast<Int64>(a) + 255);
      for (Int64 k = a; k <= Fin; ++k) InclureDansEnsemble(Ensemble, static_cast<Byte>(k));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace grd
