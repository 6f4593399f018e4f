#include "framework/TraceSimple.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/DateHeure.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TTraceSimple)

namespace {

// Immortal, so that traces can still be written and freed while the program
// ends, whatever the order in which static objects go.
std::recursive_mutex& Verrou() {
  static auto* Mutex = new std::recursive_mutex;
  return *Mutex;
}
std::vector<TTraceSimple*>*& Liste() {
  static std::vector<TTraceSimple*>* L = nullptr;
  return L;
}
// REQUIRES: Verrou() held.
std::vector<TTraceSimple*>& ListeCreee() {
  auto*& L = Liste();
  if (!L) L = new std::vector<TTraceSimple*>();
  return *L;
}
// REQUIRES: Verrou() held.
TTraceSimple* Trouver(std::string_view Nom) {
  for (TTraceSimple* T : ListeCreee())
    if (T->GetNom() == Nom) return T;
  return nullptr;
}

std::mutex& VerrouLecteur() {
  static auto* Mutex = new std::mutex;
  return *Mutex;
}
TLecteurNiveauTrace*& Lecteur() {
  static TLecteurNiveauTrace* L = nullptr;
  return L;
}

}  // namespace

TTraceSimple::TTraceSimple(std::string LeNom, std::string LeNomFichier, bool LaDate, bool LesMessages)
    : TObjetInterfacable(nullptr, false),
      Nom(std::move(LeNom)),
      NomFichier(std::move(LeNomFichier)),
      AvecDate(LaDate),
      MessagesEtat(LesMessages) {}

TTraceSimple::~TTraceSimple() {
  // Here rather than in BeforeDestruction, so that a trace destroyed without
  // Free never stays listed.
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  auto& L = ListeCreee();
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

void TTraceSimple::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  ListeCreee().push_back(this);
}

void TTraceSimple::BeforeDestruction() {
  Desactiver();
  TObjetInterfacable::BeforeDestruction();
}

std::string TTraceSimple::NomFichierTrace() { return NomFichier; }

Integer TTraceSimple::AvantCreationFichier() { return 0; }

std::string TTraceSimple::DescriptionTrace() { return NomFichier; }

Integer TTraceSimple::GetNiveau() const {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  return Niveau;
}

Integer TTraceSimple::GetIndentation() const {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  return Indentation;
}

void TTraceSimple::EcrireLigne(std::string_view Texte) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  try {
    namespace fs = std::filesystem;
    const fs::path Chemin(NomFichierTrace());
    std::error_code Erreur;
    if (!fs::exists(Chemin, Erreur)) {
      if (Chemin.has_parent_path() && !CreerDossiers(Chemin.parent_path().string())) return;
      AvantCreationFichier();
    }
    std::string Ligne;
    if (AvecDate) {
      Ligne = FormaterDateHeure("dd/mm/yyyy hh:nn:ss:zzz", Maintenant());
      Ligne += " : ";
    }
    Ligne.append(static_cast<std::size_t>(std::max<Integer>(Indentation, 0)), ' ');
    Ligne += Texte;
    Ligne += "\r\n";
    // Appended: every line goes at the end even when another process
    // appends to the same file, and an existing file is never emptied.
    AjouterAuFichier(Chemin, Ligne);
  } catch (...) {
    // Tracing must never disturb the traced code: the line is lost.
  }
}

void TTraceSimple::SetNiveau(Integer NouveauNiveau) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (NouveauNiveau == Niveau) return;
  Niveau = NouveauNiveau;
  if (MessagesEtat)
    EcrireLigne(Niveau <= 0 ? std::string("Trace désactivée.")
                            : Format("Trace activée (%d).", {Niveau}));
}

void TTraceSimple::Tracer(std::string_view Texte, Integer NiveauLigne) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (Ecrira(NiveauLigne)) EcrireLigne(Texte);
}

void TTraceSimple::TracerFormat(std::string_view Motif, std::initializer_list<TVarRec> Arguments,
                                Integer NiveauLigne) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (Ecrira(NiveauLigne)) EcrireLigne(Format(Motif, Arguments));
}

void TTraceSimple::Indenter() {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  Indentation += 2;
}

void TTraceSimple::Desindenter() {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (Indentation >= 2) Indentation -= 2;
}

void TTraceSimple::Effacer() {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  try {
    SupprimerFichier(NomFichierTrace());
  } catch (...) {
    // A trace that cannot be deleted stays; nothing else depends on it.
  }
}

void TTraceSimple::Desactiver() {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (MessagesEtat && Niveau >= 1) EcrireLigne("Trace désactivée.");
  Niveau = 0;
}

void TTraceSimple::SetNiveauDe(std::string_view LeNom, Integer NouveauNiveau) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (TTraceSimple* T = Trouver(LeNom)) T->SetNiveau(NouveauNiveau);
}

void TTraceSimple::IndenterDe(std::string_view LeNom) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (TTraceSimple* T = Trouver(LeNom)) T->Indenter();
}

void TTraceSimple::DesindenterDe(std::string_view LeNom) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (TTraceSimple* T = Trouver(LeNom)) T->Desindenter();
}

void TTraceSimple::TracerDe(std::string_view LeNom, std::string_view Texte, Integer NiveauLigne) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (TTraceSimple* T = Trouver(LeNom)) T->Tracer(Texte, NiveauLigne);
}

void TTraceSimple::TracerFormatDe(std::string_view LeNom, std::string_view Motif,
                                  std::initializer_list<TVarRec> Arguments, Integer NiveauLigne) {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  if (TTraceSimple* T = Trouver(LeNom)) T->TracerFormat(Motif, Arguments, NiveauLigne);
}

std::vector<TTraceSimple*> ListeTraces() {
  std::lock_guard<std::recursive_mutex> Garde(Verrou());
  return ListeCreee();
}

void LibererTraces() {
  for (;;) {
    TTraceSimple* Derniere = nullptr;
    {
      std::lock_guard<std::recursive_mutex> Garde(Verrou());
      auto& L = ListeCreee();
      if (L.empty()) return;
      Derniere = L.back();
    }
    Derniere->Free();  // leaves the list as it goes
  }
}

void DefinirLecteurNiveauTrace(TLecteurNiveauTrace NouveauLecteur) {
  std::lock_guard<std::mutex> Garde(VerrouLecteur());
  auto*& L = Lecteur();
  if (!L) L = new TLecteurNiveauTrace();
  *L = std::move(NouveauLecteur);
}

Integer LireNiveauTrace(std::string_view NomValeur, Integer Defaut) {
  TLecteurNiveauTrace Copie;
  {
    std::lock_guard<std::mutex> Garde(VerrouLecteur());
    if (Lecteur()) Copie = *Lecteur();
  }
  if (!Copie) return Defaut;
  return Copie(NomValeur).value_or(Defaut);
}

}  // namespace grd
