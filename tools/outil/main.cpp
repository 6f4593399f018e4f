// `gradalis-outil`: the base processing tools of the maintainers on the
// command line, and the demonstration school.
//
//   gradalis-outil demonstration DOSSIER [--classes N] [--eleves N] [--graine N] [--archive]
//   gradalis-outil lire FICHIER
//   gradalis-outil traiter [--source DOSSIER] [--sortie DOSSIER] [--extensions TEXTE]
//                          [--fichier-sortie NOM]
//   gradalis-outil comparer FICHIER1 FICHIER2
//
// "traiter" reads every base of the source folder (and the bases inside its
// ".zip" files), writes each back as a copy in the output folder, reads the
// copy and compares it with the first reading; the log goes to the output
// folder and is shown at the end. Options left out take the values of the
// last run (kept in the program's private temporary folder); when all four
// are given nothing is written outside the output folder.
//
// Long steps show their progress on the standard error; results go to the
// standard output. Exit status: 0 done, 1 wrong command line, 2 failure (a
// file that could not be read; for "traiter", any base that failed, with a
// one-line summary).
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Demonstration.h"
#include "ProgressionConsole.h"
#include "engine/ModuleMoteur.h"
#include "engine/NetBase.h"
#include "engine/NetXi.h"
#include "engine/RegistreBases.h"
#include "engine/ResultatsBase.h"
#include "engine/programme/ComparaisonBases.h"
#include "engine/programme/OutilsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/Encodage.h"
#include "platform/SystemeFichiers.h"
#include "tables/people/Eleve.h"
#include "tables/structure/ModuleStructure.h"
#include "users/AccesUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "values/CompresseurZip.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"

namespace {

constexpr int CodeUsage = 1;
constexpr int CodeEchec = 2;

void Usage(std::FILE* Sortie) {
  std::fputs(
      "Usage : gradalis-outil COMMANDE ...\n"
      "  demonstration DOSSIER [--classes N] [--eleves N] [--graine N] [--archive]\n"
      "      crée DOSSIER/Demonstration.grd, un établissement de démonstration\n"
      "      (90 classes et 2500 élèves par défaut ; --archive : aussi Demonstration.zip)\n"
      "  lire FICHIER\n"
      "      lit une base et affiche le nombre d'articles de chaque table\n"
      "  traiter [--source DOSSIER] [--sortie DOSSIER] [--extensions \".GRD|.ZIP\"]\n"
      "          [--fichier-sortie Output.txt]\n"
      "      lit chaque base du dossier source (et des .zip), l'écrit en copie, relit la\n"
      "      copie et la compare à la première lecture ; affiche le compte rendu\n"
      "  comparer FICHIER1 FICHIER2\n"
      "      compare deux bases et affiche les différences\n",
      Sortie);
}

bool LireEntier(std::string_view Texte, long long& Valeur) {
  auto [Fin, Erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Valeur);
  return Erreur == std::errc() && Fin == Texte.data() + Texte.size();
}

// The program's temporary folder, private to the user: TMPDIR (or /tmp)
// then "gradalis-outil-<uid>", made 0700, refused when it is a link or
// belongs to someone else (another user could otherwise read or plant the
// tool's settings and logs).
bool PreparerDossierTemporaire(std::string& Dossier, std::string& Erreur) {
  const char* Tmp = ::getenv("TMPDIR");
  std::string Base = Tmp && Tmp[0] == '/' ? Tmp : "/tmp";
  while (Base.size() > 1 && Base.back() == '/') Base.pop_back();
  Dossier = Base + "/gradalis-outil-" + std::to_string(::getuid());
  if (::mkdir(Dossier.c_str(), 0700) != 0 && errno != EEXIST) {
    Erreur = "Impossible de créer le dossier temporaire " + Dossier + " : " + std::strerror(errno);
    return false;
  }
  struct stat Etat {};
  if (::lstat(Dossier.c_str(), &Etat) != 0 || !S_ISDIR(Etat.st_mode) || Etat.st_uid != ::getuid()) {
    Erreur = "Le dossier temporaire " + Dossier + " n'appartient pas à l'utilisateur : il n'est pas utilisé.";
    return false;
  }
  if ((Etat.st_mode & 0077) != 0 && ::chmod(Dossier.c_str(), 0700) != 0) {
    Erreur = "Le dossier temporaire " + Dossier + " ne peut pas être rendu privé.";
    return false;
  }
  Dossier += "/";
  return true;
}

void Initialiser() {
  using namespace grd;
  InitialiserModulesDemonstration();
  InitialiserModuleUtilisateurs();
  DefinirIdentProfilServeurApplication(1);
  // The bases of the registry (the loader's "Base0", "Base1") are the
  // program's bases.
  TSingletonListeNetBases::Liste().SetInstanciateur(Creer<TInstanciateurGrdCustomNetBase>());
}

std::string MessageException(const std::exception& E) {
  if (const auto* X = dynamic_cast<const grd::Exception*>(&E)) return X->Message;
  return E.what();
}

void AfficherFichier(const std::string& Nom, bool Utf16) {
  std::string Contenu;
  if (!grd::LireFichier(Nom, Contenu)) {
    std::printf("(aucun compte rendu : %s)\n", Nom.c_str());
    return;
  }
  if (Utf16) Contenu = grd::DecoderTexte(Contenu, grd::TEncodage::Utf16LE);
  std::string Texte;
  for (char c : Contenu)
    if (c != '\r') Texte += c;
  std::fputs(Texte.c_str(), stdout);
}

// ---- demonstration

int CommandeDemonstration(const std::vector<std::string>& Args) {
  using namespace grd;
  TOptionsDemonstration Options;
  std::string Dossier;
  bool Archive = false;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& A = Args[i];
    long long V = 0;
    if ((A == "--classes" || A == "--eleves" || A == "--graine") && i + 1 < Args.size()) {
      if (!LireEntier(Args[++i], V) || V < 0 || V > 100000) {
        std::fprintf(stderr, "Valeur incorrecte pour %s : %s\n", A.c_str(), Args[i].c_str());
        return CodeUsage;
      }
      if (A == "--classes") Options.Classes = static_cast<Integer>(V);
      if (A == "--eleves") Options.Eleves = static_cast<Integer>(V);
      if (A == "--graine") Options.Graine = static_cast<Cardinal>(V);
    } else if (A == "--archive") {
      Archive = true;
    } else if (!A.empty() && A[0] != '-' && Dossier.empty()) {
      Dossier = A;
    } else {
      Usage(stderr);
      return CodeUsage;
    }
  }
  if (Dossier.empty()) {
    Usage(stderr);
    return CodeUsage;
  }
  Dossier = AvecSeparateurFinal(Dossier);
  if (::mkdir(Dossier.c_str(), 0755) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "Impossible de créer le dossier %s : %s\n", Dossier.c_str(), std::strerror(errno));
    return CodeEchec;
  }
  const std::string Fichier = Dossier + "Demonstration.grd";
  TProgressionConsole Progression;
  TBilanDemonstration Bilan;
  try {
    Bilan = CreerBaseDemonstration(Fichier, Options, &Progression);
    if (Archive) {
      const std::string NomArchive = Dossier + "Demonstration.zip";
      if (FichierES().Existe(NomArchive)) {
        std::fprintf(stderr, "Le fichier %s existe déjà : il n'est pas remplacé.\n", NomArchive.c_str());
        return CodeEchec;
      }
      std::string Octets;
      if (!LireFichier(Fichier, Octets)) throw EErreurArchive("Lecture impossible de " + Fichier);
      Possede<TZipper> Zip(Creer<TZipper>());
      Zip->OuvrirArchive(NomArchive);
      Word Date = 0, Heure = 0;
      DateHeureVersDos(EncoderDateHeure(2026, 9, 1, 8, 0, 0, 0), Date, Heure);
      Zip->AjouterOctets("Demonstration.grd", std::move(Octets), Date, Heure);
      Zip->Fermer();
    }
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", MessageException(E).c_str());
    return CodeEchec;
  }
  std::printf("Base de démonstration créée : %s\n", Fichier.c_str());
  std::printf("  %d classes, %d élèves, %d MEF, %d groupes, %d établissements, %d communes\n", Bilan.Classes,
              Bilan.Eleves, Bilan.MEF, Bilan.Groupes, Bilan.Etablissements, Bilan.Lieux);
  if (Archive) std::printf("Archive créée : %sDemonstration.zip\n", Dossier.c_str());
  return 0;
}

// ---- lire

int CommandeLire(const std::vector<std::string>& Args) {
  using namespace grd;
  if (Args.size() != 1) {
    Usage(stderr);
    return CodeUsage;
  }
  const std::string& Fichier = Args[0];
  TProgressionConsole Progression;
  TNetChargeurNetBases Chargeur("Base0");
  TNetBase* Base = Chargeur.Base("Base0");
  IPtr<IResultat> Lu;
  try {
    Lu = ChargerBaseFichier(*Base, Fichier, &Progression);
  } catch (EExceptionNet& E) {
    IPtr<IResultat> R;
    E.Resultat(R);
    std::fprintf(stderr, "%s : %s\n", Fichier.c_str(), R ? R->GetMessage().c_str() : E.Message.c_str());
    if (R)
      for (const auto& S : R->GetTousLesResultats()) std::fprintf(stderr, "    %s\n", S->GetMessage().c_str());
    return CodeEchec;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s : %s\n", Fichier.c_str(), MessageException(E).c_str());
    return CodeEchec;
  }
  std::printf("%s : Lecture de la base correctement effectuée.\n", Fichier.c_str());
  // What the read refused or corrected, and why.
  if (Lu) {
    std::printf("%s : %s\n", Fichier.c_str(), BilanLecture(Lu.get()).Resume().c_str());
    auto Afficher = [](IResultat* R, const std::string& Retrait, auto& Soi) -> void {
      std::printf("%s%s\n", Retrait.c_str(), R->GetMessage().c_str());
      for (const auto& S : R->GetResultats())
        if (S) Soi(S.get(), Retrait + "  ", Soi);
    };
    Afficher(Lu.get(), "  ", Afficher);
  }
  Integer Vides = 0;
  Integer Articles = 0;
  for (Integer i = 0; i < Base->NombreTables(); ++i) {
    auto* T = dynamic_cast<TNetXi*>(Base->Table(i));
    if (!T) continue;
    const Integer n = T->NombreArticles();
    if (n == 0) {
      ++Vides;
      continue;
    }
    Articles += n;
    std::printf("  %-28s %7d article%s\n", T->GetNom().c_str(), n, n > 1 ? "s" : "");
  }
  std::printf("  %d articles dans %d tables remplies ; %d tables vides\n", Articles,
              Base->NombreTables() - Vides, Vides);
  if (auto* Programme = dynamic_cast<TGrdCustomNetBase*>(Base))
    std::printf("  %zu tables pas encore gérées par ce programme, gardées telles quelles\n",
                Programme->ItemsProvisoires().size());
  Chargeur.LibererTout();
  return 0;
}

// ---- traiter

int CommandeTraiter(const std::vector<std::string>& Args) {
  using namespace grd;
  std::string Source, Sortie, Extensions, NomSortie;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    const std::string& A = Args[i];
    if (i + 1 >= Args.size()) {
      Usage(stderr);
      return CodeUsage;
    }
    if (A == "--source")
      Source = Args[++i];
    else if (A == "--sortie")
      Sortie = Args[++i];
    else if (A == "--extensions")
      Extensions = Args[++i];
    else if (A == "--fichier-sortie")
      NomSortie = Args[++i];
    else {
      Usage(stderr);
      return CodeUsage;
    }
  }
  if (NomSortie.find('/') != std::string::npos || NomSortie == "." || NomSortie == "..") {
    std::fprintf(stderr, "Le nom du fichier de sortie ne peut pas désigner un dossier : %s\n", NomSortie.c_str());
    return CodeUsage;
  }
  // The settings of the last run fill what the command line leaves out,
  // and keep this run's values for the next one.
  const bool AvecReglages = Source.empty() || Sortie.empty() || Extensions.empty() || NomSortie.empty();
  TReglagesTraitementBases Reglages;
  if (AvecReglages) {
    Reglages = TReglagesTraitementBases::Lire();
    if (Source.empty()) Source = Reglages.RepSource;
    if (Sortie.empty()) Sortie = Reglages.RepSortie;
    if (Extensions.empty()) Extensions = Reglages.Extensions;
    if (NomSortie.empty()) NomSortie = Reglages.NomFichierSortie;
  }
  TProgressionConsole Progression;
  std::string Journal;
  std::string Resume;
  bool Echec = false;
  try {
    TTraitementBases Traitement(FabriqueVerificateurLectureBaseGrd(), NomSortie, Extensions, Sortie, Source);
    Traitement.Traitement().Progression = &Progression;
    Journal = Traitement.Traitement().Journal.Fichier();
    std::fprintf(stderr, "Traitement des bases de %s (extensions %s)\n", Traitement.RepSource.c_str(),
                 Extensions.c_str());
    Traitement.Executer();
    Resume = Traitement.Resume();
    Echec = Traitement.Traitement().Echecs > 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", MessageException(E).c_str());
    return CodeEchec;
  }
  if (AvecReglages) {
    Reglages = {AvecSeparateurFinal(Source), AvecSeparateurFinal(Sortie), Extensions, NomSortie};
    if (!Reglages.Ecrire())
      std::fprintf(stderr, "Les réglages n'ont pas pu être enregistrés (%s).\n",
                   TReglagesTraitementBases::NomFichier().c_str());
  }
  std::printf("Compte rendu (%s) :\n", Journal.c_str());
  AfficherFichier(Journal, false);
  std::printf("%s\n", Resume.c_str());
  if (Echec) {
    std::fprintf(stderr, "%s\n", Resume.c_str());
    return CodeEchec;
  }
  return 0;
}

// ---- comparer

int CommandeComparer(const std::vector<std::string>& Args) {
  using namespace grd;
  if (Args.size() != 2) {
    Usage(stderr);
    return CodeUsage;
  }
  TProgressionConsole Progression;
  std::vector<std::string> Illisibles;
  try {
    TComparaisonBases Comparaison;
    Comparaison.PremierFichier = Args[0];
    Comparaison.SecondFichier = Args[1];
    BrancherComparaisonBases(Comparaison, &Progression);
    // A file that cannot be read makes the comparison fail.
    Comparaison.LireBase = [Lire = Comparaison.LireBase, &Illisibles](Integer Indice, const std::string& Fichier) {
      IPtr<IResultat> R = Lire(Indice, Fichier);
      if (R) Illisibles.push_back(Fichier);
      return R;
    };
    Comparaison.Executer();
    std::printf("Compte rendu (%s) :\n", Comparaison.GetFichierLog().c_str());
    AfficherFichier(Comparaison.GetFichierLog(), true);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", MessageException(E).c_str());
    return CodeEchec;
  }
  if (!Illisibles.empty()) {
    for (const std::string& F : Illisibles) std::fprintf(stderr, "%s : lecture impossible\n", F.c_str());
    return CodeEchec;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h" || Args[0] == "aide") {
    Usage(Args.empty() ? stderr : stdout);
    return Args.empty() ? CodeUsage : 0;
  }
  // Made on first use only: a run that names all its folders writes
  // nothing else.
  grd::DefinirRepertoireTemporaireUtilisateur([] {
    static std::string Temporaire;
    if (Temporaire.empty()) {
      std::string Dossier, Erreur;
      if (!PreparerDossierTemporaire(Dossier, Erreur)) throw grd::Exception(Erreur);
      Temporaire = Dossier;
    }
    return Temporaire;
  });
  try {
    Initialiser();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "Démarrage impossible : %s\n", MessageException(E).c_str());
    return CodeEchec;
  }
  const std::string Commande = Args[0];
  Args.erase(Args.begin());
  if (Commande == "demonstration") return CommandeDemonstration(Args);
  if (Commande == "lire") return CommandeLire(Args);
  if (Commande == "traiter") return CommandeTraiter(Args);
  if (Commande == "comparer") return CommandeComparer(Args);
  std::fprintf(stderr, "Commande inconnue : %s\n", Commande.c_str());
  Usage(stderr);
  return CodeUsage;
}
