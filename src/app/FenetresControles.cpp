#include "app/FenetresControles.h"

#include <memory>
#include <string>

#include "engine/programme/FichierControle.h"
#include "net/KvClient.h"
#include "net/PortsControles.h"
#include "net/TraceProtocole.h"
#include "tables/assessment/Note.h"
#include "tables/assessment/Service.h"
#include "ui/controls/FenetreProgression.h"
#include "ui/controls/FicheProtocole.h"
#include "ui/controls/Patience.h"
#include "ui/controls/PortsControles.h"
#include "ui/controls/SaisiesGrd.h"
#include "values/PortsDialogue.h"

namespace grd {

namespace fenetres_controles_detail {

class TPatience2Controles final : public IPatience2 {
 public:
  explicit TPatience2Controles(const std::string& Texte) : FFiche(nullptr, Texte) {}
  void Show() override { FFiche.Show(); }
  // The caller may not return to the loop before the wait ends: paint now.
  void Update() override { FFiche.repaint(); }
  void Hide() override { FFiche.Hide(); }

 private:
  controls::TPatience2 FFiche;
};

class TPatienterControles final : public IPatienter {
 public:
  explicit TPatienterControles(const std::string& Texte) : FFiche(nullptr, Texte) {}
  Integer Afficher(bool Modal) override {
    if (Modal) return FFiche.ShowModal();
    FFiche.Show();
    return ResultatAucun;
  }
  void SetModalResult(Integer Resultat) override { FFiche.SetModalResult(Resultat); }

 private:
  controls::TPatienter FFiche;
};

class TServicesControlesFenetres final : public IServicesControles {
 public:
  // The kind the communication layer passes is the window's options word.
  IPtr<IProgression> CreerPatience(Integer Genre, const std::string& Texte) override {
    return controls::TPatienceGradalis::CreerAvecTexte(static_cast<TKVPatienceOptions>(Genre), Texte);
  }
  std::unique_ptr<IPatience2> CreerPatience2(const std::string& Texte) override {
    return std::make_unique<TPatience2Controles>(Texte);
  }
  std::unique_ptr<IPatienter> CreerPatienter(const std::string& Texte) override {
    return std::make_unique<TPatienterControles>(Texte);
  }
  void TerminerSaisieEnCours(bool Annuler) override { controls::TerminerSaisieEnCoursGrd(Annuler); }
};

// The program's progress window with the endless gauge, as the plain
// creation of the window gives it.
class TFenetreAttenteControles final : public IFenetreAttente {
 public:
  void Afficher(const std::string& Texte) override {
    if (!FProgression)
      FProgression = controls::TPatienceGradalis::CreerAvecTexte(OptionPatience(KVPOInfinie), Texte);
    else
      FProgression->ChangerTitre(Texte);
    FProgression->Afficher();
  }
  void Masquer() override {
    if (!FProgression) return;
    FProgression->Masquer();
    FProgression = nullptr;
  }
  ~TFenetreAttenteControles() override { Masquer(); }

 private:
  IPtr<IProgression> FProgression;
};

}  // namespace fenetres_controles_detail

void BrancherFenetresControles() {
  // Never destroyed: the communication layer may still ask for it while the
  // program's statics go.
  static auto* Services = new fenetres_controles_detail::TServicesControlesFenetres;
  DefinirServicesControles(Services);
  DefinirFabriqueFenetreAttente(
      []() -> std::unique_ptr<IFenetreAttente> { return std::make_unique<fenetres_controles_detail::TFenetreAttenteControles>(); });
}

void BrancherConversionsNotes() {
  using controls::TypeNoteControle;
  controls::TPortsControles P = controls::PortsControles();
  controls::TPortsEvaluation& E = P.Evaluation;
  E.NoteEnReel = [](TypeNoteControle N) { return NoteEnReel(N); };
  E.NoteEnReelNonSigne = [](TypeNoteControle N) { return NoteEnReelNonSigne(N); };
  E.NoteEnChaine = [](TypeNoteControle N, bool Longue, bool Courts) { return NoteEnChaine(N, Longue, Courts); };
  E.NoteEnChaineSansCode = [](TypeNoteControle N, bool Longue) { return NoteEnChaineSansCode(N, Longue); };
  E.CoefficientEnChaine = [](TypeNoteControle N, bool Longue) { return CoefficientEnChaine(N, Longue); };
  E.ChaineEnNote = [](std::string_view T) { return ChaineEnNote(T); };
  E.ChaineEnNoteSansCode = [](std::string_view T) { return ChaineEnNoteSansCode(T); };
  E.ChaineEnBareme = [](std::string_view T) { return ChaineEnBareme(T); };
  // An absent service answers as a service.
  E.EstService = [](Integer Service) {
    TypeService S;
    return !TService::Lire(static_cast<Cardinal>(Service), S) || S.EstService != 0;
  };
  controls::DefinirPortsControles(P);
}

void BrancherTraceProtocole() {
  controls::TSourceTraceProtocole Source;
  Source.Titre = [] { return TitreFicheProtocole(); };
  Source.TitreColonne = [](int Colonne) { return TitreColonneTraceProtocole(Colonne); };
  Source.NombreArticles = [] {
    const TXiTraceProtocole* T = TraceProtocole();
    return T ? static_cast<int>(T->NombreArticles()) : 0;
  };
  Source.TexteCellule = [](int Position, int Colonne) {
    const TXiTraceProtocole* T = TraceProtocole();
    return T ? T->TexteCellule(Position, Colonne) : std::string();
  };
  controls::DefinirSourceTraceProtocole(std::move(Source));
  if (TXiTraceProtocole* T = TraceProtocole()) T->DefinirSurActualisation([] { controls::ActualiserFicheProtocole(); });
  DefinirAfficheurTraceProtocole([] { controls::AfficherFicheProtocole(); });
}

}  // namespace grd
