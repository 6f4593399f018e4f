#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/Tracable.h"
#include "framework/TraceSimple.h"
#include "framework/Traces.h"
#include "framework/Traceur.h"
#include "platform/DateHeure.h"
#include "platform/Exceptions.h"

namespace grd {
namespace {

namespace fs = std::filesystem;

// 5 March 2024, 14:07:09.045.
class THorlogeFixe : public IHorloge {
 public:
  TDateTime Maintenant() override { return EncoderDate(2024, 3, 5) + EncoderHeure(14, 7, 9, 45); }
  UInt64 NombreTicks() override { return 0; }
};

std::string LireFichier(const fs::path& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcrireFichier(const fs::path& Chemin, const std::string& Octets) {
  std::ofstream f(Chemin, std::ios::binary | std::ios::trunc);
  f << Octets;
}

// A fixed clock and a folder of its own for each test.
class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirHorloge(&Horloge);
    const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    Dossier = fs::path(::testing::TempDir()) /
              ("traces-" + std::string(Info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(Dossier);
    fs::create_directories(Dossier);
  }
  void TearDown() override {
    DefinirHorloge(nullptr);
    std::error_code e;
    fs::remove_all(Dossier, e);
  }
  THorlogeFixe Horloge;
  fs::path Dossier;
};

// ---------------------------------------------------------------- tracers

TEST_F(Trace, LignesDuTraceur) {
  struct TCas {
    const char* Nom;
    bool AvecNumero, AvecDate;
    Integer Niveau;
    std::string Texte, Ligne, Octets;  // the returned UTF-8 line, the cp1252 bytes written
  };
  const TCas Cas[] = {
      {"numerote_date_niveau1", true, true, 1, "é", "[     1 ] 05/03/24 14:07:09 |   é\r\n",
       "[     1 ] 05/03/24 14:07:09 |   \xE9\r\n"},
      {"numero_seul", true, false, 0, "x", "[     1 ] x\r\n", "[     1 ] x\r\n"},
      {"date_seule", false, true, 0, "x", "05/03/24 14:07:09 | x\r\n", "05/03/24 14:07:09 | x\r\n"},
      {"suites_indentees", false, false, 2, "a\r\nb\r\nc", "    a\r\n    b\r\n    c\r\n",
       "    a\r\n    b\r\n    c\r\n"},
      {"niveau0_suites", false, false, 0, "a\r\nb", "a\r\nb\r\n", "a\r\nb\r\n"},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Possede<TCustomTraceur> t(Creer<TCustomTraceur>());
    t->SetAvecNumero(c.AvecNumero);
    t->SetAvecDate(c.AvecDate);
    t->SetNiveau(c.Niveau);
    EXPECT_EQ(t->EcrireLigne(c.Texte), c.Ligne);
    EXPECT_EQ(t->GetFlux()->Contenu(), c.Octets);
    EXPECT_EQ(t->GetNombreLignes(), 1);
  }
}

TEST_F(Trace, NumerotationEtInactivite) {
  Possede<TCustomTraceur> t(Creer<TCustomTraceur>());
  std::vector<std::string> Lignes;
  t->SurEcritureLigne = [&](TCustomTraceur* Sender, const std::string& Ligne) {
    EXPECT_EQ(Sender, t.get());
    Lignes.push_back(Ligne);
  };
  t->SetAvecNumero(true);

  // Empty texts and an inactive tracer produce, write and count nothing.
  EXPECT_EQ(t->EcrireLigne(""), "");
  t->SetActif(false);
  EXPECT_EQ(t->EcrireLigne("a"), "");
  EXPECT_EQ(t->EcrireAttribut("n", "v"), "");
  EXPECT_EQ(t->GetNombreLignes(), 0);
  EXPECT_EQ(t->GetFlux()->GetSize(), 0);
  EXPECT_TRUE(Lignes.empty());

  t->SetActif(true);
  EXPECT_EQ(t->EcrireLigne("b"), "[     1 ] b\r\n");
  t->SetAvecNumero(false);
  for (int i = 0; i < 8; ++i) t->EcrireLigne("c");  // counted though not shown
  t->SetAvecNumero(true);
  EXPECT_EQ(t->EcrireLigne("d"), "[    10 ] d\r\n");
  ASSERT_EQ(Lignes.size(), 10u);
  EXPECT_EQ(Lignes.front(), "[     1 ] b\r\n");
  EXPECT_EQ(Lignes.back(), "[    10 ] d\r\n");
}

TEST_F(Trace, ElementsEtAttributs) {
  // The base tracer ignores nesting; the text tracer goes one level deeper
  // inside an element and back at its end.
  Possede<TCustomTraceur> Base(Creer<TCustomTraceur>());
  EXPECT_EQ(Base->OuvrirElement("classe", "T"), "T\r\n");
  EXPECT_EQ(Base->GetNiveau(), 0);
  EXPECT_EQ(Base->FermerElement("classe"), "");

  Possede<TTraceurTexte> t(Creer<TTraceurTexte>());
  std::string Texte = t->OuvrirElement("Donnee", "INTEGER");
  Texte += t->EcrireAttribut("Valeur", "12");
  Texte += t->EcrireFormat("%s %5d", {"n", 42});
  EXPECT_EQ(t->FermerElement("Donnee"), "");
  Texte += t->EcrireLigne("fin");
  EXPECT_EQ(Texte, "INTEGER\r\n  Valeur = 12\r\n  n    42\r\nfin\r\n");
  EXPECT_EQ(t->GetFlux()->Contenu(), Texte);
  EXPECT_THROW(t->EcrireFormat("%d", {"pas un nombre"}), EConvertError);

  t->SetNiveau(-2);
  EXPECT_EQ(t->GetNiveau(), 0);
  t->FermerElement("rien");  // never below 0
  EXPECT_EQ(t->GetNiveau(), 0);
  t->SetLargeurIndentation(3);
  t->SetNiveau(1);
  EXPECT_EQ(t->EcrireLigne("x"), "   x\r\n");
}

TEST_F(Trace, TraceurSurFichier) {
  // An old, longer trace leaves no tail behind the new lines.
  const fs::path Chemin = Dossier / "import.trace";
  EcrireFichier(Chemin, std::string(100, 'z'));
  {
    Possede<TCustomTraceur> t(Creer<TCustomTraceur>(Chemin.string()));
    EXPECT_TRUE(t->GetFlux()->InheritsFrom(TFileStream::ClasseStatique()));
    t->EcrireLigne("élève");
  }
  EXPECT_EQ(LireFichier(Chemin), "\xE9l\xE8ve\r\n");

  // A file that cannot be created gives a tracer in memory, silently.
  Possede<TCustomTraceur> t(Creer<TCustomTraceur>((Dossier / "absent" / "x.trace").string()));
  EXPECT_TRUE(t->GetFlux()->InheritsFrom(TMemoryStream::ClasseStatique()));
  EXPECT_EQ(t->EcrireLigne("y"), "y\r\n");
  EXPECT_EQ(t->GetFlux()->Contenu(), "y\r\n");
}

TEST_F(Trace, SortieDebogueur) {
  Possede<TTraceurSortieDebogueur> t(Creer<TTraceurSortieDebogueur>());
  t->SetNiveau(1);
  ::setenv("KORVEL_DEBOGUEUR", "1", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(t->EcrireLigne("ligne  "), "  ligne  \r\n");
  t->EcrireLigne("");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "  ligne\n");

  ::unsetenv("KORVEL_DEBOGUEUR");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(t->EcrireLigne("muet"), "  muet\r\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(t->GetFlux()->Contenu(), "  ligne  \r\n  muet\r\n");
}

// ---------------------------------------------------------------- traceable objects

class TTracableEssai : public TCustomTracable {
  GRD_CLASSE(TTracableEssai, TCustomTracable)
 public:
  using TCustomTracable::TCustomTracable;
  bool Echouer = false;
  std::string TracerProprietes(TCustomTraceur* Traceur) override {
    return Traceur->EcrireAttribut("Valeur", "1");
  }
  std::string TracerContenu(Integer Option, TCustomTraceur* Traceur) override {
    if (Echouer) throw std::runtime_error("contenu");
    return Traceur->EcrireFormat("Option %d", {Option});
  }
};
GRD_DEFINIR_CLASSE(TTracableEssai)

TEST_F(Trace, StructureDeTracer) {
  Possede<TTracableEssai> o(Creer<TTracableEssai>(nullptr, false));
  IPtr<ITracable> i;
  ASSERT_TRUE(Supports<ITracable>(o->InterfaceDeBase(), i));

  Possede<TCustomTraceur> Base(Creer<TCustomTraceur>());
  Possede<TTraceurTexte> Texte(Creer<TTraceurTexte>());
  struct TCas {
    TCustomTraceur* Traceur;
    std::string Attendu;
  } Cas[] = {
      {Base.get(), "TTracableEssai\r\n  Valeur = 1\r\n  Option 7\r\n"},
      {Texte.get(), "TTracableEssai\r\n    Valeur = 1\r\n    Option 7\r\n"},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Traceur->ClassName());
    EXPECT_EQ(i->Tracer(7, c.Traceur), c.Attendu);
    EXPECT_EQ(c.Traceur->GetNiveau(), 0);
    EXPECT_EQ(c.Traceur->GetFlux()->Contenu(), c.Attendu);
  }

  // Off: nothing produced, nothing written.
  i->SetTraceActive(false);
  EXPECT_FALSE(o->GetTraceActive());
  EXPECT_EQ(i->Tracer(7, Base.get()), "");
  EXPECT_EQ(Base->GetNombreLignes(), 3);
  i->SetTraceActive(true);

  // A descendant that fails leaves the tracer's level as it was.
  o->Echouer = true;
  EXPECT_THROW(o->Tracer(0, Base.get()), std::runtime_error);
  EXPECT_EQ(Base->GetNiveau(), 0);

  // The base class has nothing to say of itself.
  Possede<TCustomTracable> Nu(Creer<TCustomTracable>(nullptr, false));
  EXPECT_EQ(Nu->Tracer(0, Base.get()), "TCustomTracable\r\n");
  EXPECT_EQ(Nu->TexteComplementaire(), "");
  i = nullptr;
}

TEST_F(Trace, TracerSansTraceurPrendLeTraceurParDefaut) {
  TCustomTraceur* Defaut = TTraceurParDefaut::Traceur();
  ASSERT_NE(Defaut, nullptr);
  EXPECT_EQ(TTraceurParDefaut::Traceur(), Defaut);
  Defaut->SetNiveau(3);
  const Int64 Avant = Defaut->GetFlux()->GetSize();

  Possede<TTracableEssai> o(Creer<TTracableEssai>(nullptr, false));
  EXPECT_EQ(o->Tracer(1, nullptr), "      TTracableEssai\r\n        Valeur = 1\r\n        Option 1\r\n");
  EXPECT_EQ(Defaut->GetNiveau(), 3);
  EXPECT_GT(Defaut->GetFlux()->GetSize(), Avant);

  // Its class finalisation frees it; a later use makes a fresh one.
  TTraceurParDefaut::Finaliser();
  EXPECT_EQ(TTraceurParDefaut::Traceur()->GetNiveau(), 0);
  EXPECT_EQ(TTraceurParDefaut::Traceur()->GetNombreLignes(), 0);
}

// ---------------------------------------------------------------- levelled trace files

class TTraceEssai : public TTraceSimple {
  GRD_CLASSE(TTraceEssai, TTraceSimple)
 public:
  using TTraceSimple::TTraceSimple;
  std::string AutreFichier;
  int Creations = 0;
  std::string NomFichierTrace() override {
    return AutreFichier.empty() ? TTraceSimple::NomFichierTrace() : AutreFichier;
  }
  Integer AvantCreationFichier() override {
    ++Creations;
    return 0;
  }
  void ForcerIndentation(Integer Valeur) { Indentation = Valeur; }
};
GRD_DEFINIR_CLASSE(TTraceEssai)

TEST_F(Trace, NiveauxEtMessagesEtat) {
  const fs::path Chemin = Dossier / "Essai.traces";
  auto* t = Creer<TTraceSimple>("Essai", Chemin.string(), true, true);
  EXPECT_EQ(t->GetNiveau(), 0);
  EXPECT_EQ(t->DescriptionTrace(), Chemin.string());

  t->Tracer("inactive", 0);  // off means off, whatever the line's level
  EXPECT_FALSE(fs::exists(Chemin));

  t->SetNiveau(2);
  t->SetNiveau(2);  // unchanged: no message
  t->Tracer("trois", 3);
  t->Tracer("deux", 2);
  t->TracerFormat("%d", {"pas un nombre"}, 3);  // not written, so not formatted
  t->Indenter();
  t->TracerFormat("n=%d", {5}, 1);
  t->Desindenter();
  t->SetNiveau(-3);
  EXPECT_EQ(t->GetNiveau(), -3);
  t->Tracer("un", 1);
  t->SetNiveau(9);
  t->Tracer("neuf", 3);
  t->Free();  // switched off as it goes

  const std::string D = "05/03/2024 14:07:09:045 : ";
  EXPECT_EQ(LireFichier(Chemin), D + "Trace activée (2).\r\n" + D + "deux\r\n" + D + "  n=5\r\n" + D +
                                     "Trace désactivée.\r\n" + D + "Trace activée (9).\r\n" + D +
                                     "neuf\r\n" + D + "Trace désactivée.\r\n");
}

TEST_F(Trace, IndentationFichierEtCreation) {
  const fs::path Chemin = Dossier / "Sans date.traces";
  EcrireFichier(Chemin, "ancien\r\n");  // appended to, never emptied
  auto* t = Creer<TTraceEssai>("SansDate", Chemin.string(), false, false);
  t->SetNiveau(1);  // no message without MessagesEtat
  t->Tracer("a", 1);
  t->Indenter();
  t->Indenter();
  t->Tracer("b", 1);
  const Integer Desindentations[][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {6, 4}};
  for (const auto& d : Desindentations) {
    t->ForcerIndentation(d[0]);
    t->Desindenter();
    EXPECT_EQ(t->GetIndentation(), d[1]) << "from " << d[0];
  }
  t->ForcerIndentation(0);
  t->Tracer("c", 1);
  EXPECT_EQ(LireFichier(Chemin), "ancien\r\na\r\n    b\r\nc\r\n");
  EXPECT_EQ(t->Creations, 0);  // the file was there

  // Every write takes its path from NomFichierTrace; missing folders are made.
  const fs::path Autre = Dossier / "sous" / "dossier" / "autre.traces";
  t->AutreFichier = Autre.string();
  t->Tracer("d", 1);
  t->Tracer("e", 1);
  EXPECT_EQ(t->Creations, 1);
  EXPECT_EQ(LireFichier(Autre), "d\r\ne\r\n");
  t->Effacer();
  EXPECT_FALSE(fs::exists(Autre));
  EXPECT_TRUE(fs::exists(Chemin));
  t->Effacer();  // nothing left to delete: no error
  t->Free();
  EXPECT_FALSE(fs::exists(Autre));  // switched off without a message
}

TEST_F(Trace, EchecsAvales) {
  // A folder that cannot be made (a file is in the way) loses the lines.
  EcrireFichier(Dossier / "bloque", "x");
  auto* t = Creer<TTraceEssai>("Bloquee", (Dossier / "bloque" / "sous" / "t.traces").string(), true, true);
  EXPECT_NO_THROW(t->SetNiveau(1));
  EXPECT_NO_THROW(t->Tracer("x", 1));
  EXPECT_EQ(t->Creations, 0);

  // A directory in place of the file, and an empty path.
  t->AutreFichier = Dossier.string();
  EXPECT_NO_THROW(t->Tracer("x", 1));
  EXPECT_NO_THROW(t->Effacer());
  EXPECT_TRUE(fs::is_directory(Dossier));
  t->AutreFichier.clear();
  t->Free();

  auto* Vide = Creer<TTraceSimple>("Vide", "", false, true);
  EXPECT_NO_THROW(Vide->SetNiveau(1));
  Vide->Free();
}

TEST_F(Trace, FormesParNomEtListe) {
  const fs::path A = Dossier / "a.traces", B = Dossier / "b.traces", C = Dossier / "c.traces";
  auto* ta = Creer<TTraceSimple>("Nom", A.string(), false, true);
  auto* tb = Creer<TTraceSimple>("Nom", B.string(), false, true);  // same name: never found
  auto* tc = Creer<TTraceSimple>("nom", C.string(), false, true);  // names compare exactly

  std::vector<TTraceSimple*> Notres;
  for (TTraceSimple* t : ListeTraces())
    if (t == ta || t == tb || t == tc) Notres.push_back(t);
  EXPECT_EQ(Notres, (std::vector<TTraceSimple*>{ta, tb, tc}));

  TTraceSimple::SetNiveauDe("Nom", 1);
  TTraceSimple::TracerDe("Nom", "x", 1);
  TTraceSimple::IndenterDe("Nom");
  TTraceSimple::TracerFormatDe("Nom", "%s!", {"y"}, 1);
  TTraceSimple::DesindenterDe("Nom");
  TTraceSimple::TracerDe("Nom", "z", 2);  // above the level
  EXPECT_NO_THROW(TTraceSimple::SetNiveauDe("Inconnue", 1));
  EXPECT_NO_THROW(TTraceSimple::TracerDe("Inconnue", "x", 1));
  EXPECT_NO_THROW(TTraceSimple::IndenterDe("Inconnue"));
  EXPECT_EQ(ta->GetIndentation(), 0);
  EXPECT_EQ(tb->GetNiveau(), 0);

  LibererTraces();
  EXPECT_TRUE(ListeTraces().empty());
  EXPECT_EQ(LireFichier(A), "Trace activée (1).\r\nx\r\n  y!\r\nTrace désactivée.\r\n");
  EXPECT_FALSE(fs::exists(B));
  EXPECT_FALSE(fs::exists(C));
  TTraceSimple::TracerDe("Nom", "apres", 1);  // freed traces are no longer found
}

TEST_F(Trace, EcrituresDePlusieursFils) {
  const fs::path Chemin = Dossier / "fils.traces";
  auto* t = Creer<TTraceSimple>("Fils", Chemin.string(), false, false);
  t->SetNiveau(1);
  constexpr int NombreFils = 4, NombreLignes = 200;
  std::vector<std::thread> Fils;
  for (int f = 0; f < NombreFils; ++f)
    Fils.emplace_back([f] {
      for (int i = 0; i < NombreLignes; ++i)
        TTraceSimple::TracerFormatDe("Fils", "fil %d ligne %d", {f, i}, 1);
    });
  for (auto& f : Fils) f.join();
  t->Free();

  // Every line whole, and each thread's lines in its own order.
  const std::string Contenu = LireFichier(Chemin);
  std::vector<int> Suivante(NombreFils, 0);
  std::size_t Debut = 0, Lignes = 0;
  for (std::size_t Fin; (Fin = Contenu.find("\r\n", Debut)) != std::string::npos; Debut = Fin + 2) {
    int f = -1, i = -1;
    const std::string Ligne = Contenu.substr(Debut, Fin - Debut);
    ASSERT_EQ(std::sscanf(Ligne.c_str(), "fil %d ligne %d", &f, &i), 2) << Ligne;
    ASSERT_TRUE(f >= 0 && f < NombreFils) << Ligne;
    EXPECT_EQ(i, Suivante[static_cast<std::size_t>(f)]++) << Ligne;
    ++Lignes;
  }
  EXPECT_EQ(Debut, Contenu.size());
  EXPECT_EQ(Lignes, static_cast<std::size_t>(NombreFils * NombreLignes));
}

TEST_F(Trace, NiveauLuDesReglages) {
  EXPECT_EQ(LireNiveauTrace("Reseau"), 0);
  DefinirLecteurNiveauTrace([](std::string_view Nom) -> std::optional<Integer> {
    if (Nom == "Reseau") return 3;
    return std::nullopt;
  });
  EXPECT_EQ(LireNiveauTrace("Reseau"), 3);
  EXPECT_EQ(LireNiveauTrace("Autre", 5), 5);
  DefinirLecteurNiveauTrace(nullptr);
  EXPECT_EQ(LireNiveauTrace("Reseau", 1), 1);
}

// ---------------------------------------------------------------- section markers and module hook

std::vector<std::string>& TextesModule() {
  static std::vector<std::string> Textes;
  return Textes;
}

TEST(TracesModule, CrochetDeModule) {
  TextesModule().clear();
  InitialiserModuleTraces();  // no hook: nothing happens
  DefinirTraceurModule([](std::string_view Texte) { TextesModule().emplace_back(Texte); });
  InitialiserModuleTraces();
  DebutTrace("SurClic", 1);  // markers reach nothing
  FinTrace("SurClic", 1);
  FinaliserModuleTraces();
  DefinirTraceurModule(nullptr);
  FinaliserModuleTraces();
  EXPECT_EQ(TextesModule(), (std::vector<std::string>{"Initialisation du module Traces.",
                                                       "Finalisation du module Traces."}));
}

}  // namespace
}  // namespace grd
