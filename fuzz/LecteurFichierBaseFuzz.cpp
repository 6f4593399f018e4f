// Fuzz target of the base-file reader: the input is the whole content of a
// single-file base (header, PARAM block, DATA blocks, CMD journal), read into
// the sample school base from memory, as a base sent by the server is.
//
// Any input must end in a read (with or without warnings) or in one of the
// program's exceptions; a crash, a leak, a sanitizer report, another kind of
// exception or an allocation the input cannot justify is a fault. A base
// that was read is also written again and read back: the two contents must
// be the same (reading what the program wrote never loses or changes data).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <vector>
#include <string>
#include <string_view>

#include "engine/BaseEchantillon.h"
#include "framework/RamasseMiettes.h"

namespace {

using grd::echantillon::TBaseEchantillon;

// The base written whole into memory: the file's bytes; empty when the
// write raised.
std::string EcrireEnMemoire(TBaseEchantillon& Base) {
  auto* Flux = new grd::TMemoryStream();
  grd::IPtr<grd::IFormatter> F(
      static_cast<grd::IFormatter*>(grd::Creer<grd::TBinaryFormatter>(grd::TEncodage::Utf8, false, Flux, true)));
  try {
    Base.Ecrire(F.get(), nullptr, nullptr);
  } catch (const grd::Exception&) {
    return {};
  }
  // One block: its length, then the file.
  std::string Octets = Flux->Octets();
  return Octets.size() > 4 ? Octets.substr(4) : std::string();
}

// The content as text, value for value (a label as its stored length and
// units, so that a length beyond the capacity, kept raw as the reader
// keeps it, is content too): one line per article, parameter and counter,
// sorted. Empty when the tables were not loaded (an empty block, or a read
// that answered an error before the tables).
std::string ResumeDe(TBaseEchantillon& Base) {
  using namespace grd;
  std::vector<std::string> Lignes;
  auto* Civilites = Base.Civilites();
  auto* Notes = Base.Notes();
  if (!Civilites || !Notes || !Civilites->Xi() || !Notes->Xi()) return {};
  TCardinalDynArray Numeros;
  Civilites->ListerNumeros(Numeros);
  for (Cardinal n : Numeros) {
    echantillon::TypeCivilite C;
    if (!Civilites->ChargerArticle(n, &C)) continue;
    std::string L = "CIVILITE " + std::to_string(C.Ident) + " " + std::to_string(C.Code) + " " +
                    std::to_string(C.Libelle.Longueur);
    for (char16_t u : C.Libelle.Unites) L += " " + std::to_string(static_cast<unsigned>(u));
    Lignes.push_back(L);
  }
  Notes->ListerNumeros(Numeros);
  for (Cardinal n : Numeros) {
    echantillon::TypeNote N;
    if (!Notes->ChargerArticle(n, &N)) continue;
    Lignes.push_back("NOTE " + std::to_string(N.Ident) + " " + std::to_string(N.Devoir) + " " +
                     std::to_string(N.Eleve) + " " + std::to_string(N.Valeur) + " " + std::to_string(N.Drapeaux));
  }
  Lignes.push_back("COMPTEUR CIVILITE " + std::to_string(Civilites->GetCompteurIdent()));
  Lignes.push_back("COMPTEUR NOTE " + std::to_string(Notes->GetCompteurIdent()));
  if (auto* P = Base.ParametresEchantillon())
    for (const auto& [Section, Valeurs] : P->Sections)
      for (const auto& [Nom, Valeur] : Valeurs) Lignes.push_back("PARAM " + Section + " " + Nom + "=" + Valeur);
  std::sort(Lignes.begin(), Lignes.end());
  std::string R;
  for (const auto& L : Lignes) R += L + "\n";
  return R;
}

// GRD_FUZZ_DETAIL=1 prints what each input gave (to replay one input).
bool Detail() {
  static const bool Oui = std::getenv("GRD_FUZZ_DETAIL") != nullptr;
  return Oui;
}

[[noreturn]] void Divergence(const std::string& Avant, const std::string& Apres) {
  std::fprintf(stderr, "Contenu changé par une écriture suivie d'une relecture.\nAvant :\n%s\nAprès :\n%s\n",
               Avant.c_str(), Apres.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grd::echantillon::InitialiserBaseEchantillon();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
  const std::string_view Octets(reinterpret_cast<const char*>(Donnees), Taille);
  std::string Resume, Ecrit;
  {
    grd::Possede<TBaseEchantillon> Base(grd::echantillon::NouvelleBase());
    bool Lu = false;
    try {
      grd::IPtr<grd::IResultat> R = Base->LireOctets(Octets);
      Lu = true;
      if (Detail() && R) std::fprintf(stderr, "Résultat de la lecture : %s\n", R->GetMessage().c_str());
    } catch (const grd::Exception& e) {
      // Refused: the engine's answer to a damaged file.
      if (Detail()) std::fprintf(stderr, "Lecture refusée : %s\n", e.what());
    }
    if (Lu) {
      Resume = ResumeDe(*Base);
      if (Detail()) std::fprintf(stderr, "Lu :\n%s", Resume.c_str());
      if (!Resume.empty()) Ecrit = EcrireEnMemoire(*Base);
    }
    Base->FermerTout();
  }
  if (!Ecrit.empty()) {
    grd::Possede<TBaseEchantillon> Relue(grd::echantillon::NouvelleBase());
    try {
      Relue->LireOctets(Ecrit);
    } catch (const grd::Exception& e) {
      std::fprintf(stderr, "Relecture refusée : %s\n", e.what());
      std::abort();
    }
    const std::string Apres = ResumeDe(*Relue);
    Relue->FermerTout();
    if (Apres != Resume) Divergence(Resume, Apres);
  }
  grd::TSingletonRamasseMiettes::Collecter();
  return 0;
}
