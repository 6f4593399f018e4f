#include "engine/programme/ComparaisonBases.h"

#include <algorithm>
#include <cctype>

#include "engine/ResultatsBase.h"
#include "framework/Resultat.h"
#include "platform/Encodage.h"
#include "platform/SystemeFichiers.h"
#include "values/PortsApplicationDossiers.h"

namespace grd {

namespace {
namespace comparaison_bases_detail {

constexpr std::string_view LigneLectureReussie = " : Lecture de la base correctement effectuée.";

std::string MinusculesAscii(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return r;
}

std::string MasquerLigne(const std::string& Ligne) {
  const std::string Bas = MinusculesAscii(Ligne);
  std::size_t Nom = std::string::npos;
  for (std::string_view Motif : {"mot de passe", "motdepasse", "mot_de_passe", "password"}) {
    const std::size_t p = Bas.find(Motif);
    if (p != std::string::npos && (Nom == std::string::npos || p < Nom)) Nom = p;
  }
  if (Nom == std::string::npos) return Ligne;
  const std::size_t Separateur = Ligne.find_first_of(":=", Nom);
  if (Separateur == std::string::npos) return Ligne;
  return Ligne.substr(0, Separateur + 1) + " ********";
}

IPtr<IResultat> AbsenceOutil() {
  return IPtr<IResultat>(Creer<TErreur>("L'outil de comparaison des bases n'est pas disponible"));
}

}  // namespace comparaison_bases_detail
}  // namespace

std::string MasquerMotsDePasse(const std::string& Texte) {
  std::string Resultat;
  std::size_t Debut = 0;
  while (true) {
    const std::size_t Fin = Texte.find('\n', Debut);
    Resultat += comparaison_bases_detail::MasquerLigne(Texte.substr(Debut, Fin == std::string::npos ? Fin : Fin - Debut));
    if (Fin == std::string::npos) break;
    Resultat += '\n';
    Debut = Fin + 1;
  }
  return Resultat;
}

TComparaisonBases::TComparaisonBases() : TComparaisonBases(RepertoireTemporaireUtilisateur() + "Output.txt") {}

TComparaisonBases::TComparaisonBases(std::string LeFichierLog) : FichierLog(std::move(LeFichierLog)) {
  namespace d = comparaison_bases_detail;
  SupprimerFichier(FichierLog);
  // Safe defaults until the loader and the comparer exist: a read reports
  // the missing tool, nothing is compared, nothing to release.
  LireBase = [](Integer, const std::string&) { return d::AbsenceOutil(); };
  Comparer = [] { return d::AbsenceOutil(); };
  LibererTout = [] {};
  FermerBase = [](Integer) {};
}

bool TComparaisonBases::ResultatDisponible() const {
  std::string Contenu;
  return LireFichier(FichierLog, Contenu);
}

void TComparaisonBases::Journaliser(const std::string& Texte) {
  // The log is private to the user; a failed write is skipped.
  const std::string Octets = EncoderTexte(MasquerMotsDePasse(Texte) + "\r\n", TEncodage::Utf16LE, false);
  AjouterAuFichier(FichierLog, Octets, 0600);
}

void TComparaisonBases::LireUneBase(Integer Indice, const std::string& Fichier) {
  IPtr<IResultat> Erreur;
  try {
    Erreur = LireBase(Indice, Fichier);
  } catch (const EResultat& E) {
    Erreur = IPtr<IResultat>(E.GetResultat());
  }
  if (!Erreur) {
    Journaliser(Fichier + std::string(comparaison_bases_detail::LigneLectureReussie));
    return;
  }
  std::string Texte = Fichier + Erreur->GetMessage();
  const IResultats Sous = Erreur->GetResultats();
  if (!Sous.empty()) {
    Texte += "\r\n  Détail :";
    for (const auto& s : Sous)
      if (s) Texte += "\r\n    " + s->GetMessage();
  }
  Journaliser(Texte);
}

void TComparaisonBases::Executer() {
  struct TFermeture {
    TComparaisonBases& C;
    ~TFermeture() {
      // In every case: the registry publishes each removal and frees the base.
      try {
        C.FermerBase(0);
      } catch (...) {
      }
      try {
        C.FermerBase(1);
      } catch (...) {
      }
    }
  } Fermeture{*this};

  SupprimerFichier(FichierLog);
  LireUneBase(0, PremierFichier);
  LireUneBase(1, SecondFichier);
  IPtr<IResultat> Differences;
  try {
    Differences = Comparer();
  } catch (const EResultat& E) {
    Differences = IPtr<IResultat>(E.GetResultat());
  }
  if (Differences && Differences->EstErreur()) {
    std::string Texte = Differences->GetMessage();
    for (const auto& s : Differences->GetResultats())
      if (s) Texte += "\r\n" + s->GetMessage();
    Journaliser(Texte);
  }
  LibererTout();
}

}  // namespace grd
