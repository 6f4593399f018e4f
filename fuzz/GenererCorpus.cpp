// Writes the seed corpora of the fuzz targets from the sample school base:
//   <dossier>/fuzz_lecteur_fichier_base/   whole base files: an empty base,
//       a base with articles and parameters, the same with a journal of
//       changes (creations, modifications, deletions, a parameter), and that
//       journal with its last block torn;
//   <dossier>/fuzz_ordres_modification/    the CMD bodies of that journal
//       (first byte 1), the two earlier command layouts (first bytes 3, 5)
//       and a raw order payload (first byte 0).
// Run by hand when the formats change: fuzz_generer_corpus fuzz/corpus
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/BaseEchantillon.h"
#include "framework/RamasseMiettes.h"

namespace {

using namespace grd;
using echantillon::TBaseEchantillon;

std::string LireFichier(const std::string& Chemin) {
  std::ifstream E(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>());
}

void EcrireFichier(const std::filesystem::path& Chemin, const std::string& Octets) {
  std::ofstream S(Chemin, std::ios::binary | std::ios::trunc);
  S.write(Octets.data(), static_cast<std::streamsize>(Octets.size()));
  std::printf("%s (%zu octets)\n", Chemin.c_str(), Octets.size());
}

std::string I32(Integer v) {
  std::string R(4, '\0');
  std::memcpy(R.data(), &v, 4);
  return R;
}
std::string Str(std::string_view s) { return I32(static_cast<Integer>(s.size())) + std::string(s); }

// The bodies of the CMD blocks of a file, found after its last DATA block.
std::vector<std::string> CorpsCommandes(const std::string& Fichier) {
  std::vector<std::string> Corps;
  const std::string Tag = Str("CMD");
  std::size_t p = Fichier.find(Tag);
  while (p != std::string::npos && p + Tag.size() + 4 <= Fichier.size()) {
    Integer L = 0;
    std::memcpy(&L, Fichier.data() + p + Tag.size(), 4);
    const std::size_t Debut = p + Tag.size() + 4;
    if (L < 0 || Debut + static_cast<std::size_t>(L) > Fichier.size()) break;
    Corps.push_back(Fichier.substr(Debut, static_cast<std::size_t>(L)));
    p = Fichier.find(Tag, Debut + static_cast<std::size_t>(L));
  }
  return Corps;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : %s <dossier des corpus>\n", argv[0]);
    return 2;
  }
  echantillon::InitialiserBaseEchantillon();
  const std::filesystem::path Sortie(argv[1]);
  const auto Lecteur = Sortie / "fuzz_lecteur_fichier_base";
  const auto Ordres = Sortie / "fuzz_ordres_modification";
  std::filesystem::create_directories(Lecteur);
  std::filesystem::create_directories(Ordres);

  char Modele[] = "/tmp/fuzz-corpusXXXXXX";
  const std::string Dossier = mkdtemp(Modele);
  const std::string Chemin = Dossier + "/ecole.grd";
  std::string Journal;
  {
    Possede<TBaseEchantillon> B(echantillon::NouvelleBase());
    B->CreerSur(Chemin);
    EcrireFichier(Lecteur / "vide.grd", LireFichier(Chemin));
    const Cardinal M = B->AjouterCivilite(1, "Monsieur");
    B->AjouterCivilite(2, "Madame");
    const Cardinal N = B->AjouterNote(10, 20, 155, 3);
    B->AjouterNote(10, 21, 120, 0);
    B->AjouterNote(11, 20, -1, 0xFFFF);
    B->DefinirParametre("GENERAL", "Nom", "Collège");
    B->EcrireTout();
    EcrireFichier(Lecteur / "articles.grd", LireFichier(Chemin));
    B->ModifierCivilite(M, "M.");
    B->ModifierNote(N, 160, 1);
    B->SupprimerArticle(*B->Notes(), N);
    B->AjouterCivilite(3, "Mademoiselle");
    B->DefinirParametre("GENERAL", "Ville", "Lyon");
    B->FermerTout();
    Journal = LireFichier(Chemin);
    EcrireFichier(Lecteur / "journal.grd", Journal);
    EcrireFichier(Lecteur / "journal-coupe.grd", Journal.substr(0, Journal.size() - 5));
  }
  std::filesystem::remove_all(Dossier);

  // Command bodies of the current layout.
  const std::vector<std::string> Corps = CorpsCommandes(Journal);
  for (std::size_t i = 0; i < Corps.size(); ++i)
    EcrireFichier(Ordres / ("commande-" + std::to_string(i + 1)), std::string(1, '\1') + Corps[i]);
  // The earlier layouts, made from each article command of the journal:
  // "MA", the name, the kind, then the image in place (no length).
  for (std::size_t i = 0; i < Corps.size(); ++i) {
    const std::string& C = Corps[i];
    const std::string Alias = Str("MA");
    if (C.compare(0, Alias.size(), Alias) != 0) continue;
    Integer LNom = 0;
    std::memcpy(&LNom, C.data() + Alias.size(), 4);
    const std::size_t FinGenre = Alias.size() + 4 + static_cast<std::size_t>(LNom) + 4;
    const std::string Suite = C.substr(Alias.size(), FinGenre - Alias.size()) + C.substr(FinGenre + 4);
    const std::string n = std::to_string(i + 1);
    EcrireFichier(Ordres / ("ancienne-avec-format-" + n),
                  std::string(1, '\3') + Alias + Str("TFSFichierCommandes") + std::string(1, '\1') + Suite);
    EcrireFichier(Ordres / ("ancienne-avant-images-" + n), std::string(1, '\5') + Alias + std::string(1, '\1') + Suite);
  }
  // A raw payload: a creation in the plain table (number 2) of 9 bytes,
  // then a modification of civility 1 with a 30-byte order.
  auto Ordre = [](Integer L, Byte Genre, Integer Table, Integer Article) {
    std::string O(static_cast<std::size_t>(2 * L), '\x55');
    O[0] = static_cast<char>(Genre);
    std::memcpy(O.data() + 2, &Table, 4);
    std::memcpy(O.data() + 10, &Article, 4);
    return I32(L) + std::string(4, '\0') + O;
  };
  EcrireFichier(Ordres / "ordres-bruts", std::string(1, '\0') + Ordre(9, GM_Creation, 2, 0) +
                                             Ordre(30, GM_Modification, 0, 1));
  TSingletonRamasseMiettes::Collecter();
  return 0;
}
