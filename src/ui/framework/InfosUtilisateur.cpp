#include "ui/framework/InfosUtilisateur.h"

#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/BoucleEvenements.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "platform/Processus.h"
#include "ui/framework/DroitsColonnes.h"
#include "ui/framework/InfosColonne.h"
#include "ui/ihm/Minuterie.h"
#include "values/OptionsWrapper.h"

namespace grd {

namespace {

constexpr Cardinal VersionFlux[4] = {11, 0, 1, 5};
constexpr Cardinal VersionMinimale[4] = {11, 0, 0, 0};
constexpr Cardinal VersionLivret[4] = {11, 0, 0, 4};
constexpr Cardinal CapaciteChaineCourte = 255;
constexpr Cardinal TailleChaineCourte = 2 + 2 * CapaciteChaineCourte;  // 512

struct TDescriptionBloc {
  const char* Table;
  Cardinal Taille;
};
constexpr TDescriptionBloc DescriptionsBlocs[NombreBlocsInfosUtilisateur] = {
    {"PROFESSEUR", 8},  {"Classe", 8},          {"GROUPE", 8},   {"METAMATIERE", 12},   {"MATIERE", 12},
    {"RELATIONNIVEAUMETAMATIERE", 12},          {"ELEVE", 8},    {"DEVOIR", 8},         {"NATURE", 8},
    {"SECTEURDACTIVITE", 8},                    {"ZONE", 8},     {"ACTIONDESUIVI", 8},  {"RESPONSABLE", 8},
    {"MAITREDESTAGE", 8}, {"AGENT", 8},         {"LETTRETYPE", 8}, {"DOSSIER", 8},      {"Classe", 8},
};
constexpr Integer BlocDossier = 16;
constexpr Integer BlocSelectionClasses = 17;

// A table not built yet: no article.
class TBlocVide : public IBlocInfosUtilisateur {
 public:
  std::vector<std::string> Enregistrements() override { return {}; }
  void Lire(const std::vector<std::string>&) override {}
  void Defauts() override {}
};
TBlocVide BlocVide;
std::array<IBlocInfosUtilisateur*, NombreBlocsInfosUtilisateur> BlocsInfos{};

IBlocInfosUtilisateur& Bloc(Integer i) { return BlocsInfos[i] ? *BlocsInfos[i] : BlocVide; }

// ---- Raw encodings

void Ecrire(TStream& Flux, const void* Octets, std::size_t Nombre) {
  if (Flux.Write(Octets, static_cast<Int64>(Nombre)) != static_cast<Int64>(Nombre))
    throw EWriteError("Écriture des informations utilisateur impossible");
}
void EcrireU32(TStream& Flux, Cardinal V) {
  const Byte O[4] = {Byte(V), Byte(V >> 8), Byte(V >> 16), Byte(V >> 24)};
  Ecrire(Flux, O, 4);
}
void Lire(TStream& Flux, void* Octets, std::size_t Nombre) {
  if (Flux.Read(Octets, static_cast<Int64>(Nombre)) != static_cast<Int64>(Nombre))
    throw EReadError("Informations utilisateur tronquées");
}
Cardinal LireU32(TStream& Flux) {
  Byte O[4];
  Lire(Flux, O, 4);
  return Cardinal(O[0]) | Cardinal(O[1]) << 8 | Cardinal(O[2]) << 16 | Cardinal(O[3]) << 24;
}
void Sauter(TStream& Flux, Int64 Nombre) {
  const Int64 Cible = Flux.GetPosition() + Nombre;
  if (Nombre < 0 || Cible > Flux.GetSize() || Flux.Seek(Cible, TOrigine::Debut) != Cible)
    throw EReadError("Informations utilisateur tronquées");
}

// A sized buffer: a 32-bit length, then the bytes.
void EcrireTampon(TStream& Flux, const void* Octets, std::size_t Nombre) {
  EcrireU32(Flux, static_cast<Cardinal>(Nombre));
  Ecrire(Flux, Octets, Nombre);
}
// The value keeps what it held when the stored length is not the one expected.
bool LireTampon(TStream& Flux, void* Octets, std::size_t Nombre) {
  const Cardinal Longueur = LireU32(Flux);
  if (Longueur != Nombre) {
    Sauter(Flux, Longueur);
    return false;
  }
  Lire(Flux, Octets, Nombre);
  return true;
}
void EcrireOctet(TStream& Flux, Byte V) { EcrireTampon(Flux, &V, 1); }
void LireOctet(TStream& Flux, Byte& V) { LireTampon(Flux, &V, 1); }
void EcrireMot32(TStream& Flux, Cardinal V) {
  const Byte O[4] = {Byte(V), Byte(V >> 8), Byte(V >> 16), Byte(V >> 24)};
  EcrireTampon(Flux, O, 4);
}
bool LireMot32(TStream& Flux, Cardinal& V) {
  Byte O[4];
  if (!LireTampon(Flux, O, 4)) return false;
  V = Cardinal(O[0]) | Cardinal(O[1]) << 8 | Cardinal(O[2]) << 16 | Cardinal(O[3]) << 24;
  return true;
}

// A string as the binary formatter writes it: 32-bit byte count, UTF-8.
void EcrireChaine(TStream& Flux, const std::string& S) {
  EcrireU32(Flux, static_cast<Cardinal>(S.size()));
  Ecrire(Flux, S.data(), S.size());
}
void LireChaine(TStream& Flux, std::string& S) {
  const Cardinal Longueur = LireU32(Flux);
  if (static_cast<Int64>(Longueur) > Flux.GetSize() - Flux.GetPosition()) throw EReadError("Informations utilisateur tronquées");
  S.assign(Longueur, '\0');
  Lire(Flux, S.data(), Longueur);
}

// A fixed-capacity string of 255 UTF-16 units: a 16-bit length, the units,
// zeros after them (512 bytes).
void VersChaineCourte(const std::string& S, Byte* Destination) {
  std::memset(Destination, 0, TailleChaineCourte);
  std::u16string U = VersUtf16(S);
  if (U.size() > CapaciteChaineCourte) U.resize(CapaciteChaineCourte);
  Destination[0] = Byte(U.size());
  Destination[1] = Byte(U.size() >> 8);
  for (std::size_t i = 0; i < U.size(); ++i) {
    Destination[2 + 2 * i] = Byte(U[i]);
    Destination[3 + 2 * i] = Byte(U[i] >> 8);
  }
}
std::string DepuisChaineCourte(const Byte* Source) {
  std::size_t Longueur = Source[0] | Source[1] << 8;
  if (Longueur > CapaciteChaineCourte) Longueur = CapaciteChaineCourte;
  std::u16string U(Longueur, u'\0');
  for (std::size_t i = 0; i < Longueur; ++i) U[i] = char16_t(Source[2 + 2 * i] | Source[3 + 2 * i] << 8);
  return DepuisUtf16(U);
}

bool VersionInferieure(const Cardinal (&A)[4], const Cardinal (&B)[4]) {
  for (int i = 0; i < 4; ++i)
    if (A[i] != B[i]) return A[i] < B[i];
  return false;
}

// Heading list 13 holds one more boolean than its table's count.
std::size_t TailleEntetes13() {
  const auto& C = CrochetsInfosUtilisateur();
  return 1 + static_cast<std::size_t>(C.NombreEntetesStatistiques13 ? std::max(0, C.NombreEntetesStatistiques13()) : 0);
}

void EntetesStatistiquesParDefaut(TInfosUtilisateur& I) {
  for (Integer l = 0; l < NombreListesEntetesStatistiques; ++l)
    I.EntetesStatistiques[l].assign(l == 12 ? 13 : l == 13 ? TailleEntetes13() : 1, 1);
  I.EntetesStatistiques[0][0] = 0;
}

void Trace(std::string_view Texte) {
  const auto& C = CrochetsInfosUtilisateur();
  if (C.Tracer)
    C.Tracer(Texte);
  else
    std::cerr << Texte << '\n';
}

// ---- The sections

void EcrireEntete(TStream& Flux, const TInfosUtilisateur& I) {
  Cardinal Mots[32] = {};
  for (int i = 0; i < 4; ++i) Mots[i] = VersionFlux[i];
  Mots[5] = I.MasquerOngletEcarts;
  Mots[8] = I.DevoirsChronologiques;
  Mots[9] = I.MasquerDonneesAutresProfesseurs;
  Mots[12] = I.SequencesHoraires;
  Mots[13] = I.ChoixEnteteEleve;
  Mots[14] = static_cast<Cardinal>(I.DebutPlageDates);
  Mots[15] = static_cast<Cardinal>(I.FinPlageDates);
  Mots[17] = I.GrapheMoyenneClasse;
  Mots[18] = I.GrapheRepartitionNotes;
  Mots[19] = I.GrapheMoyenneNiveauEquivalence;
  Mots[20] = I.GrapheCouleursMatiere;
  Mots[21] = I.GrilleAbsencesAvecSalle;
  Mots[28] = I.GrapheMoyenneClasseCopie;
  const auto& C = CrochetsInfosUtilisateur();
  Mots[29] = C.AssistantSaisieInutilise && C.AssistantSaisieInutilise() ? 1 : 0;
  Mots[30] = I.MessagesConfirmation;
  for (Cardinal M : Mots) EcrireU32(Flux, M);
}

void EcrireBloc(TStream& Flux, Integer i) {
  const auto Enregistrements = Bloc(i).Enregistrements();
  const Cardinal Taille = DescriptionsBlocs[i].Taille;
  EcrireU32(Flux, static_cast<Cardinal>(Enregistrements.size()));
  EcrireU32(Flux, Taille);
  for (const std::string& E : Enregistrements) {
    std::string Complet = E;
    Complet.resize(Taille, '\0');
    Ecrire(Flux, Complet.data(), Taille);
  }
}

// Reads block i; when Defaut is set (an earlier block was wrong) or its
// record size is not the table's, its records are skipped, its articles
// take their defaults and Defaut is set for the blocks after it.
void LireBloc(TStream& Flux, Integer i, bool& Defaut) {
  const Cardinal Nombre = LireU32(Flux);
  const Cardinal Taille = LireU32(Flux);
  if (Defaut || Taille != DescriptionsBlocs[i].Taille) {
    Sauter(Flux, static_cast<Int64>(Nombre) * Taille);
    Bloc(i).Defauts();
    Defaut = true;
    return;
  }
  if (static_cast<Int64>(Nombre) * Taille > Flux.GetSize() - Flux.GetPosition())
    throw EReadError("Informations utilisateur tronquées");
  std::vector<std::string> Enregistrements(Nombre, std::string(Taille, '\0'));
  for (std::string& E : Enregistrements) Lire(Flux, E.data(), Taille);
  Bloc(i).Lire(Enregistrements);
}

void EcrireFenetres(TStream& Flux, const TInfosUtilisateur& I) {
  std::array<Byte, NombreFenetresFlottantes * 12> O{};
  for (Integer f = 0; f < NombreFenetresFlottantes; ++f) {
    Byte* P = O.data() + 12 * f;
    P[0] = I.Fenetres[f].Drapeau;
    for (int k = 0; k < 4; ++k) {
      P[4 + k] = Byte(static_cast<Cardinal>(I.Fenetres[f].Gauche) >> (8 * k));
      P[8 + k] = Byte(static_cast<Cardinal>(I.Fenetres[f].Haut) >> (8 * k));
    }
  }
  EcrireTampon(Flux, O.data(), O.size());
}

void LireFenetres(TStream& Flux, TInfosUtilisateur& I) {
  std::array<Byte, NombreFenetresFlottantes * 12> O{};
  if (!LireTampon(Flux, O.data(), O.size())) return;
  auto Entier = [](const Byte* P) { return static_cast<Integer>(P[0] | P[1] << 8 | P[2] << 16 | Cardinal(P[3]) << 24); };
  for (Integer f = 0; f < NombreFenetresFlottantes; ++f) {
    const Byte* P = O.data() + 12 * f;
    I.Fenetres[f] = {P[0], Entier(P + 4), Entier(P + 8)};
  }
}

void EcrireTout(TStream& Flux) {
  TInfosUtilisateur& I = InfosUtilisateur();
  const auto& C = CrochetsInfosUtilisateur();
  EcrireEntete(Flux, I);
  // 1. Column definitions.
  EcrireInfosColonnesDansStream(Flux);
  // 2. Automatic save: the stored choice goes back unchanged.
  TGestionSauvegardeAuto& S = GestionSauvegardeAuto();
  S.Active = S.ActiveLue;
  const Byte Reglages[4] = {S.Active, 0, Byte(S.IndiceDelai), Byte(S.IndiceDelai >> 8)};
  EcrireTampon(Flux, Reglages, 4);
  // 3. Sort columns.
  for (const std::string& Colonne : I.ColonnesTri) EcrireChaine(Flux, Colonne);
  // 4 to 7.
  EcrireMot32(Flux, I.CouleurLignesAlternees);
  EcrireTampon(Flux, I.ParametresBulletins.data(), TailleParametresBulletins);
  if (C.EcrireImpression) C.EcrireImpression(Flux);
  EcrireOctet(Flux, I.ImpressionDrapeau1);
  EcrireOctet(Flux, I.ImpressionDrapeau2);
  EcrireMot32(Flux, I.ImpressionReference);
  // 8. The 17 record blocks.
  for (Integer b = 0; b < 17; ++b) EcrireBloc(Flux, b);
  // 9 to 18.
  EcrireTampon(Flux, I.OptionsAffichageNotes.data(), 4);
  std::array<Byte, 1 + 2 * TailleChaineCourte> Transfert{};
  Transfert[0] = I.TransfertDrapeau;
  VersChaineCourte(I.TransfertDossierCopies, Transfert.data() + 1);
  VersChaineCourte(I.TransfertDossier2, Transfert.data() + 1 + TailleChaineCourte);
  EcrireTampon(Flux, Transfert.data(), Transfert.size());
  std::array<Byte, TailleChaineCourte> Photos{};
  VersChaineCourte(I.DossierPhotos, Photos.data());
  EcrireTampon(Flux, Photos.data(), Photos.size());
  EcrireOctet(Flux, I.OptionsBilanAnnuel);
  EcrireFenetres(Flux, I);
  EcrireOctet(Flux, I.GroupesColonnesPunitions);
  EcrireOctet(Flux, I.GroupesColonnesSanctions);
  EcrireOctet(Flux, I.OctetNonUtilise);
  EcrireOctet(Flux, I.VerifierOrthographe);
  EcrireTampon(Flux, I.AutorisationsProfesseurs.data(), I.AutorisationsProfesseurs.size());
  // 19. Statistics headings; list 13 starts again all true when its size
  // no longer matches the base.
  if (I.EntetesStatistiques[13].size() != TailleEntetes13()) I.EntetesStatistiques[13].assign(TailleEntetes13(), 1);
  for (const auto& Liste : I.EntetesStatistiques) {
    EcrireMot32(Flux, static_cast<Cardinal>(Liste.size()));
    for (Byte B : Liste) EcrireOctet(Flux, B);
  }
  // 20. Homework-book recap.
  for (Byte B : I.RecapCahierDeTextes) EcrireOctet(Flux, B);
  if (C.EcrireJoursRecap) C.EcrireJoursRecap(Flux);
  // 21. Classes selected for treatment.
  EcrireBloc(Flux, BlocSelectionClasses);
  // 22, 23.
  for (Byte B : I.OptionsResultatsGroupe) EcrireOctet(Flux, B);
  if (OptionsGradalis.AffichageLivretScolaire)
    for (Byte B : I.AffichageLivretScolaire) EcrireOctet(Flux, B);
}

}  // namespace

TInfosUtilisateur::TInfosUtilisateur() { EntetesStatistiquesParDefaut(*this); }

TInfosUtilisateur& InfosUtilisateur() {
  static TInfosUtilisateur Infos;
  return Infos;
}

Cardinal TailleEnregistrementBloc(Integer Bloc) { return DescriptionsBlocs[Bloc].Taille; }
std::string_view TableBloc(Integer Bloc) { return DescriptionsBlocs[Bloc].Table; }
void DefinirBlocInfosUtilisateur(Integer Numero, IBlocInfosUtilisateur* Table) { BlocsInfos[Numero] = Table; }

TCrochetsInfosUtilisateur& CrochetsInfosUtilisateur() {
  static TCrochetsInfosUtilisateur Crochets;
  return Crochets;
}

bool EcrireInfosUtilisateur(TStream& Flux) {
  TMemoryStream Tampon;
  try {
    EcrireTout(Tampon);
  } catch (const std::exception& E) {
    Trace(std::string("Écriture des informations utilisateur abandonnée : ") + E.what());
    return false;
  }
  const std::string& Octets = Tampon.Octets();
  try {
    Ecrire(Flux, Octets.data(), Octets.size());
  } catch (const std::exception& E) {
    Trace(std::string("Écriture des informations utilisateur abandonnée : ") + E.what());
    return false;
  }
  return true;
}

void LireInfosUtilisateur(TStream& Flux) {
  TInfosUtilisateur& I = InfosUtilisateur();
  const auto& C = CrochetsInfosUtilisateur();
  Byte Entete[TailleEnteteInfosUtilisateur];
  if (Flux.Read(Entete, TailleEnteteInfosUtilisateur) != TailleEnteteInfosUtilisateur) {
    InfosUtilisateurParDefaut();
    return;
  }
  Cardinal Mots[32];
  for (int i = 0; i < 32; ++i)
    Mots[i] = Cardinal(Entete[4 * i]) | Cardinal(Entete[4 * i + 1]) << 8 | Cardinal(Entete[4 * i + 2]) << 16 |
              Cardinal(Entete[4 * i + 3]) << 24;
  const Cardinal Version[4] = {Mots[0], Mots[1], Mots[2], Mots[3]};
  if (VersionInferieure(Version, VersionMinimale)) {
    InfosUtilisateurParDefaut();
    return;
  }
  I.MasquerOngletEcarts = Mots[5];
  I.DevoirsChronologiques = Mots[8];
  I.MasquerDonneesAutresProfesseurs = Mots[9];
  I.SequencesHoraires = Mots[12];
  I.ChoixEnteteEleve = Mots[13];
  if (Mots[14] != 0 && Mots[15] != 0) {
    I.DebutPlageDates = static_cast<Integer>(Mots[14]);
    I.FinPlageDates = static_cast<Integer>(Mots[15]);
  }
  I.GrapheMoyenneClasse = Mots[17];
  I.GrapheRepartitionNotes = Mots[18];
  I.GrapheMoyenneNiveauEquivalence = Mots[19];
  I.GrapheCouleursMatiere = Mots[20];
  I.GrilleAbsencesAvecSalle = Mots[21];
  I.GrapheMoyenneClasseCopie = Mots[28];
  I.MessagesConfirmation = Mots[30];
  if (C.DefinirAssistantSaisieInutilise) C.DefinirAssistantSaisieInutilise(Mots[29] == 1);

  // 1.
  LireInfosColonnesDansStream(Flux);
  // 2. The automatic save stays off in this client; the stored choice is kept.
  Byte Reglages[4];
  if (LireTampon(Flux, Reglages, 4)) {
    TGestionSauvegardeAuto& S = GestionSauvegardeAuto();
    S.ActiveLue = Reglages[0];
    S.IndiceDelai = static_cast<Word>(Reglages[2] | Reglages[3] << 8);
    S.Active = 0;
    S.Appliquer();
  }
  // 3 to 7.
  for (std::string& Colonne : I.ColonnesTri) LireChaine(Flux, Colonne);
  LireMot32(Flux, I.CouleurLignesAlternees);
  if (!LireTampon(Flux, I.ParametresBulletins.data(), TailleParametresBulletins))
    std::fill(I.ParametresBulletins.begin(), I.ParametresBulletins.end(), Byte(0));
  if (C.LireImpression) C.LireImpression(Flux);
  LireOctet(Flux, I.ImpressionDrapeau1);
  LireOctet(Flux, I.ImpressionDrapeau2);
  LireMot32(Flux, I.ImpressionReference);
  // 8.
  bool Defaut = false;
  for (Integer b = 0; b < 17; ++b) LireBloc(Flux, b, Defaut);
  // 9: values outside 0 and 1 reset the four options.
  if (LireTampon(Flux, I.OptionsAffichageNotes.data(), 4))
    for (Byte B : I.OptionsAffichageNotes)
      if (B > 1) {
        I.OptionsAffichageNotes = {1, 0, 0, 0};
        break;
      }
  // 10 to 18.
  std::array<Byte, 1 + 2 * TailleChaineCourte> Transfert{};
  if (LireTampon(Flux, Transfert.data(), Transfert.size())) {
    I.TransfertDrapeau = Transfert[0];
    I.TransfertDossierCopies = DepuisChaineCourte(Transfert.data() + 1);
    I.TransfertDossier2 = DepuisChaineCourte(Transfert.data() + 1 + TailleChaineCourte);
  }
  std::array<Byte, TailleChaineCourte> Photos{};
  if (LireTampon(Flux, Photos.data(), Photos.size())) I.DossierPhotos = DepuisChaineCourte(Photos.data());
  LireOctet(Flux, I.OptionsBilanAnnuel);
  LireFenetres(Flux, I);
  LireOctet(Flux, I.GroupesColonnesPunitions);
  LireOctet(Flux, I.GroupesColonnesSanctions);
  LireOctet(Flux, I.OctetNonUtilise);
  LireOctet(Flux, I.VerifierOrthographe);
  LireTampon(Flux, I.AutorisationsProfesseurs.data(), I.AutorisationsProfesseurs.size());
  // 19.
  for (auto& Liste : I.EntetesStatistiques) {
    Cardinal Nombre = static_cast<Cardinal>(Liste.size());
    LireMot32(Flux, Nombre);
    if (static_cast<Int64>(Nombre) * 5 > Flux.GetSize() - Flux.GetPosition())
      throw EReadError("Informations utilisateur tronquées");
    Liste.assign(Nombre, 1);
    for (Byte& B : Liste) LireOctet(Flux, B);
  }
  // 20 to 22.
  for (Byte& B : I.RecapCahierDeTextes) LireOctet(Flux, B);
  if (C.LireJoursRecap) C.LireJoursRecap(Flux);
  bool DefautSelection = false;
  LireBloc(Flux, BlocSelectionClasses, DefautSelection);
  for (Byte& B : I.OptionsResultatsGroupe) LireOctet(Flux, B);
  // 23, written only while the record book is shown, from 11.0.0.4 on.
  if (OptionsGradalis.AffichageLivretScolaire && !VersionInferieure(Version, VersionLivret))
    for (Byte& B : I.AffichageLivretScolaire) LireOctet(Flux, B);
}

void InfosUtilisateurParDefaut() {
  TInfosUtilisateur& I = InfosUtilisateur();
  const auto& C = CrochetsInfosUtilisateur();
  I.MessagesConfirmation = 1;
  I.MasquerOngletEcarts = 0;
  I.MasquerDonneesAutresProfesseurs = 0;
  I.SequencesHoraires = 0;
  I.ChoixEnteteEleve = 0;
  if (C.PlageDatesParDefaut) C.PlageDatesParDefaut(I.DebutPlageDates, I.FinPlageDates);
  if (InfosColonne) {
    AppliquerDroitsColonnes();
    RetablirColonnesAffichage();
  }
  GestionSauvegardeAuto().Initialiser();
  I.OptionsAffichageNotes = {1, 0, 0, 0};
  I.AffichageLivretScolaire = {1, 1, 1};
  I.TransfertDrapeau = 1;
  I.TransfertDossierCopies.clear();
  I.TransfertDossier2.clear();
  std::fill(I.ParametresBulletins.begin(), I.ParametresBulletins.end(), Byte(0));
  // Floating windows: window 4 near the monitor's right edge, the others at
  // the right of the display zone.
  Integer LargeurMoniteur = 1280, HautMoniteur = 0, GaucheZone = 0, HautZone = 0, LargeurZone = 1280;
  if (C.Geometrie) C.Geometrie(LargeurMoniteur, HautMoniteur, GaucheZone, HautZone, LargeurZone);
  for (Integer f = 0; f < NombreFenetresFlottantes; ++f)
    I.Fenetres[f] = f == 4 ? TPositionFenetreFlottante{0, LargeurMoniteur - 108, HautMoniteur + 40}
                           : TPositionFenetreFlottante{0, GaucheZone + LargeurZone - 88, HautZone + 90};
  I.DossierPhotos = std::filesystem::path(CheminExecutable()).parent_path().string();
  I.RecapCahierDeTextes = {1, 1, 1, 0};
  I.OptionsResultatsGroupe = {};
  for (Integer b = 0; b < NombreBlocsInfosUtilisateur; ++b)
    if (b != BlocDossier) Bloc(b).Defauts();
}

// ---- Automatic save

TGestionSauvegardeAuto::TGestionSauvegardeAuto() = default;
TGestionSauvegardeAuto::~TGestionSauvegardeAuto() = default;

ihm::Minuterie& TGestionSauvegardeAuto::Minuterie() {
  if (!FMinuterie) {
    FMinuterie = std::make_unique<ihm::Minuterie>();
    FMinuterie->SetInterval(1800000);
    FMinuterie->SetEnabled(true);
    // This client makes no save of its own when the timer fires.
    FMinuterie->OnTimer = [this](QObject*) { (void)Active; };
  }
  return *FMinuterie;
}

void TGestionSauvegardeAuto::Initialiser() {
  Active = 1;
  IndiceDelai = 2;
  Appliquer();
}

void TGestionSauvegardeAuto::Appliquer() {
  Minuterie().SetEnabled(Active != 0);
  Minuterie().SetInterval(Intervalle(IndiceDelai));
}

TGestionSauvegardeAuto& GestionSauvegardeAuto() {
  // The program's loop, which counts the timer, is made first so that it is
  // destroyed after the timer at the end of the process.
  static TBoucleEvenements& Boucle = BoucleEvenements();
  (void)Boucle;
  static TGestionSauvegardeAuto Gestion;
  return Gestion;
}

}  // namespace grd
