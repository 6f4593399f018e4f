// Fuzz target of the modification orders a base accepts from outside: the
// raw modification-order payload of the server's message, and the body of
// one CMD block of the journal (a modification command in one of the three
// command-file layouts), applied to a small sample school base.
//
// The first byte chooses what the rest is:
//   bit 0 = 0   a raw order payload, walked by AppliquerOrdreModification;
//   bit 0 = 1   a command body; bits 1-2 choose the layout (0 current,
//               1 with a format name, 2 before article images); the command
//               read is applied to the base.
// Any input must end cleanly or in one of the program's exceptions; a crash,
// a leak, a sanitizer report, another kind of exception or an allocation the
// input cannot justify is a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/BaseEchantillon.h"
#include "engine/RegistreBases.h"
#include "engine/TableEssaiNetXi.h"
#include "framework/RamasseMiettes.h"
#include "values/PortsApplication.h"

namespace {

using namespace grd;
using echantillon::TBaseEchantillon;

// The sample base with one more table, after the entity tables: a plain
// persistent table, the kind whose ChargerCommande copies the raw record
// (entity tables ignore raw orders).
class TBaseOrdres : public TBaseEchantillon {
  GRD_CLASSE_EN_LIGNE(TBaseOrdres, TBaseEchantillon)
 public:
  TBaseOrdres() = default;
  void CreerTables() override {
    TBaseEchantillon::CreerTables();
    grd::Creer<essai_netxi::TTableClasseEssai>(static_cast<IPortBase*>(this), std::string(), std::string("CLASSE"),
                                               &XiClasses);
  }

 private:
  TPoigneeXi XiClasses{};
};

// The registry makes the base of index 0 (the current base, which the raw
// orders reach through the registry) with this factory.
class TInstanciateurBaseOrdres : public TCustomInstanciateurNetBase {
  GRD_CLASSE_EN_LIGNE(TInstanciateurBaseOrdres, TCustomInstanciateurNetBase)
 public:
  TObject* CreerBase(Integer) override { return grd::Creer<TBaseOrdres>(); }
};

// The file of a small base (a few civilities and marks, one parameter),
// made once on disk and kept in memory.
std::string& FichierInitial() {
  static std::string Octets;
  return Octets;
}

void PreparerFichierInitial() {
  char Modele[] = "/tmp/fuzz-ordresXXXXXX";
  const char* Dossier = mkdtemp(Modele);
  if (!Dossier) std::abort();
  const std::string Chemin = std::string(Dossier) + "/ecole.grd";
  {
    Possede<TBaseOrdres> B(grd::Creer<TBaseOrdres>());
    B->CreerSur(Chemin);
    B->AjouterCivilite(1, "Monsieur");
    B->AjouterCivilite(2, "Madame");
    B->AjouterNote(10, 20, 155, 3);
    B->AjouterNote(10, 21, 120, 0);
    B->DefinirParametre("GENERAL", "Nom", "Collège");
    B->EcrireTout();
    B->FermerTout();
  }
  std::ifstream E(Chemin, std::ios::binary);
  FichierInitial().assign(std::istreambuf_iterator<char>(E), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(Dossier);
  if (FichierInitial().empty()) std::abort();
}

// GRD_FUZZ_DETAIL=1 prints what each input gave (to replay one input).
bool Detail() {
  static const bool Oui = std::getenv("GRD_FUZZ_DETAIL") != nullptr;
  return Oui;
}

TFormat FormatCommandes(Byte Choix) {
  switch ((Choix >> 1) & 3) {
    case 1:
      return FormatDe<TFSFichierCommandesPlusFormat>();
    case 2:
      return FormatDe<TFSFichierCommandesAvantArticleNetXiSerialise>();
    default:
      return FormatDe<TFSFichierCommandes>();
  }
}

// Reads one command from Corps and applies it to Base.
void AppliquerCommande(TBaseOrdres& Base, std::string_view Corps, TFormat Format) {
  IPtr<IFormatter> F(static_cast<IFormatter*>(
      grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, grd::Creer<TMemoryStream>(std::string(Corps)), true)));
  TObject* Objet = F->LireObjetDeClasse(Format, TCommandeModification::ClasseStatique());
  auto* Commande = dynamic_cast<TCommandeModification*>(Objet);
  if (!Commande) {
    if (Detail()) std::fprintf(stderr, "Pas de commande\n");
    if (Objet) Objet->Free();
    return;
  }
  // Counted from now on, as the journal reader does.
  IPtr<ICommandeModification> Tenue(static_cast<ICommandeModification*>(Commande));
  Commande->Liberer();
  if (auto* MA = dynamic_cast<TCommandeModificationArticle*>(Commande)) {
    std::vector<Byte> Stocke;
    MA->ArticleStocke(Stocke);
  }
  IPtr<IResultat> R = Commande->TraiterDansBase(&Base);
  if (Detail())
    std::fprintf(stderr, "%s %s : %s\n%s", Commande->ClassName().c_str(), Commande->GetNomDonnee().c_str(),
                 R ? R->GetMessage().c_str() : "appliquée", Base.Resume().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  echantillon::InitialiserBaseEchantillon();
  {
    TSingletonMetaInfo::TVerrou Verrou;
    for (TClass c : {TBaseOrdres::ClasseStatique(), essai_netxi::TTableClasseEssai::ClasseStatique()}) {
      IPtr<IMetaInfo> M;
      static_cast<const TClasseObjetSerialisable*>(c)->MetaInfo(M);
    }
  }
  PreparerFichierInitial();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Donnees, std::size_t Taille) {
  if (Taille == 0) return 0;
  const Byte Choix = Donnees[0];
  const std::string_view Reste(reinterpret_cast<const char*>(Donnees + 1), Taille - 1);
  {
    static IPtr<IInstanciateurNetBase> Instanciateur(
        static_cast<IInstanciateurNetBase*>(grd::Creer<TInstanciateurBaseOrdres>()));
    auto* Base = dynamic_cast<TBaseOrdres*>(
        TSingletonListeNetBases::Liste().BaseAvecInstanciateur(0, Instanciateur.get()));
    if (!Base) std::abort();
    DefinirIndexBaseCourante(0);
    Base->LireOctets(FichierInitial());
    try {
      if ((Choix & 1) == 0) {
        const Integer n = AppliquerOrdreModification(reinterpret_cast<const Byte*>(Reste.data()),
                                                     static_cast<Integer>(Reste.size()));
        if (Detail()) std::fprintf(stderr, "%d ordres appliqués\n", n);
      } else {
        AppliquerCommande(*Base, Reste, FormatCommandes(Choix));
      }
    } catch (const grd::Exception& e) {
      // Refused: the engine's answer to a damaged order or command.
      if (Detail()) std::fprintf(stderr, "Refusé : %s\n", e.what());
    }
    Base->FermerTout();
    FermerBaseDIndex(0);
  }
  TSingletonRamasseMiettes::Collecter();
  return 0;
}
