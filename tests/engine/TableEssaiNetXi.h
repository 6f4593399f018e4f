// Two small persistent tables for the tests of persistent tables and of
// their checks: CLASSE (Ident, a code under a unique key 2) and ELEVE
// (Ident, a reference to a class, an age under a non-unique key 2, a
// two-letter name), with the single-file base's 8-byte table header (last
// Ident, article count) and hooks that record their calls.
//
// Stored forms (little-endian):
//   CLASSE  8 bytes: Ident u32, Code u32
//   ELEVE  16 bytes: Ident u32, class Ident u32, Age u16, Nom (u16 length,
//                    two UTF-16 units); preceded by "ArTi" when Canari.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/NetXi.h"
#include "values/BinaryFormatter.h"
#include "values/ChaineCourte.h"

namespace grd::essai_netxi {

struct TypeClasseEssai {
  Cardinal Ident = 0;
  Cardinal Code = 0;
};

struct TypeEleveEssai {
  Cardinal Ident = 0;
  Cardinal NumeroClasse = 0;
  Word Age = 0;
  TypeChaineCourte<2> Nom;
};

// What every test table shares: the header and the recording hooks.
template <class T>
class TTableEssaiBase : public TNetXi {
 public:
  using TNetXi::TNetXi;

  bool DoitJournaliser() override { return false; }

  IPtr<IResultat> LireEntete(IFormatter& F) override {
    Cardinal Dernier = 0;
    Integer Nombre = 0;
    if (F.LireCardinal(Dernier) != 4 || F.LireInteger(Nombre) != 4)
      LeverAvecErreur<EExceptionLectureStream>(GetNom() + " : Erreur lecture entête");
    SetCompteurIdent(Dernier);
    SetNombreArticlesEntete(Nombre);
    return nullptr;
  }
  IPtr<IResultat> EcrireEntete(IFormatter& F) override {
    F.EcrireCardinal(GetCompteurIdent());
    F.EcrireInteger(GetNombreArticlesEntete());
    return nullptr;
  }
  void BeforeDestruction() override {
    LibererXi();
    TNetXi::BeforeDestruction();
  }

  void AvantModification(TypeGenreModif G, Cardinal Numero, const void*) override {
    Appels.push_back("AvantModification " + std::to_string(G) + " " + std::to_string(Numero));
  }
  void ApresModification(TypeGenreModif G, Cardinal Numero) override {
    Appels.push_back("ApresModification " + std::to_string(G) + " " + std::to_string(Numero));
  }
  void AvantCommande(TypeGenreModif G, Cardinal Numero) override {
    Appels.push_back("AvantCommande " + std::to_string(G) + " " + std::to_string(Numero));
  }
  void ApresCommande(TypeGenreModif G, Cardinal Numero) override {
    Appels.push_back("ApresCommande " + std::to_string(G) + " " + std::to_string(Numero));
  }
  IPtr<IResultat> ApresLectureArticle(const void*, Cardinal Numero, void*) override {
    Appels.push_back("ApresLectureArticle " + std::to_string(Numero));
    return nullptr;
  }
  void ArticleRejete(void* Article) override {
    Appels.push_back("ArticleRejete " + std::to_string(static_cast<T*>(Article)->Ident));
  }
  bool ControleCompteurIdent() override { return Controle; }
  bool EstArticleParDefaut(const void* Article) override {
    return ParDefaut.count(static_cast<const T*>(Article)->Ident) != 0;
  }

  grd::Xi<T> X() const { return *static_cast<grd::Xi<T>*>(GetAdresseXi()); }

  std::vector<std::string> Appels;
  bool Controle = false;
  std::set<Cardinal> ParDefaut;  // Idents of the built-in articles
};

class TTableClasseEssai : public TTableEssaiBase<TypeClasseEssai> {
  GRD_CLASSE_EN_LIGNE(TTableClasseEssai, TNetXi)
 public:
  TTableClasseEssai(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi)
      : TTableEssaiBase(Base, std::move(NomFichier), std::move(Nom), AdresseXi) {
    DeclarerChampValeur(offsetof(TypeClasseEssai, Ident), 0, 4);
    DeclarerChampValeur(offsetof(TypeClasseEssai, Code), 4, 4);
  }
  void DefinirFormatArticle(TypeFormatArticle& D) override { DefinirTailleArticleStocke(D, 8); }
  Integer CreerXi() override {
    TNetXi::CreerXi();
    grd::Xi<TypeClasseEssai> T = CreerTableXi<TypeClasseEssai>(2);
    XiDeclarerCle(T, 1, 1, true);
    XiDeclarerChampCle(T, 1, 1, &T->Ident, 4, ComparerCardinal);
    XiDeclarerCle(T, 2, 1, true);
    XiDeclarerChampCle(T, 2, 1, &T->Code, 4, ComparerCardinal);
    *GetAdresseXi() = T;
    return 0;
  }
};

class TTableEleveEssai : public TTableEssaiBase<TypeEleveEssai> {
  GRD_CLASSE_EN_LIGNE(TTableEleveEssai, TNetXi)
 public:
  TTableEleveEssai(IPortBase* Base, std::string NomFichier, std::string Nom, TPoigneeXi* AdresseXi,
                   TNetXi* Classes = nullptr, bool AvecCanari = true)
      : TTableEssaiBase(Base, std::move(NomFichier), std::move(Nom), AdresseXi), Canari(AvecCanari) {
    DeclarerChampValeur(offsetof(TypeEleveEssai, Ident), 0, 4);
    DeclarerChampReference(offsetof(TypeEleveEssai, NumeroClasse), 4, [Classes](TNetXi&) { return Classes; });
    DeclarerChampValeur(offsetof(TypeEleveEssai, Age), 8, 2);
    DeclarerChampChaineCourte(offsetof(TypeEleveEssai, Nom), 10, 2);
  }
  void DefinirFormatArticle(TypeFormatArticle& D) override {
    DefinirTailleArticleStocke(D, 16);
    D.Canari = Canari ? 1 : 0;
  }
  Integer CreerXi() override {
    TNetXi::CreerXi();
    grd::Xi<TypeEleveEssai> T = CreerTableXi<TypeEleveEssai>(2);
    XiDeclarerCle(T, 1, 1, true);
    XiDeclarerChampCle(T, 1, 1, &T->Ident, 4, ComparerCardinal);
    XiDeclarerCle(T, 2, 1, false);
    XiDeclarerChampCle(T, 2, 1, &T->Age, 2, ComparerMot);
    *GetAdresseXi() = T;
    return 0;
  }
  // Articles whose Ident is listed cannot be converted for writing.
  IPtr<IResultat> ConvertirArticleAEcrire(const void* Memoire, void* Stocke, Cardinal Numero,
                                          Byte Contexte) override {
    if (Inconvertibles.count(static_cast<const TypeEleveEssai*>(Memoire)->Ident))
      LeverAvecErreur<EExceptionSerialisationArticle>("Elève inconvertible");
    return TNetXi::ConvertirArticleAEcrire(Memoire, Stocke, Numero, Contexte);
  }

  bool Canari = true;
  std::set<Cardinal> Inconvertibles;
};

// "41 72 54 69" -> the bytes (blanks ignored).
inline std::string Octets(std::string_view Hex) {
  std::string R, Chiffres;
  for (char c : Hex)
    if (c != ' ' && c != '|') Chiffres += c;
  for (std::size_t i = 0; i + 1 < Chiffres.size(); i += 2)
    R += static_cast<char>(std::stoi(Chiffres.substr(i, 2), nullptr, 16));
  return R;
}

// The bytes -> "41725469 ..." in groups of four bytes.
inline std::string Hex(const std::string& Bytes) {
  static const char* Chiffres = "0123456789ABCDEF";
  std::string R;
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    if (i && i % 4 == 0) R += ' ';
    const auto b = static_cast<unsigned char>(Bytes[i]);
    R += Chiffres[b >> 4];
    R += Chiffres[b & 15];
  }
  return R;
}

// Every leaf message of a result tree, depth first.
inline std::vector<std::string> Feuilles(IResultat* R) {
  std::vector<std::string> F;
  if (!R) return F;
  if (R->NombreResultats() == 0) return {R->GetMessage()};
  for (auto& s : R->GetResultats())
    for (auto& m : Feuilles(s.get())) F.push_back(m);
  return F;
}

}  // namespace grd::essai_netxi
