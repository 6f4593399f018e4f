#include "users/AutorisationProfesseur.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Cours.h"
#include "tables/structure/ListesCours.h"
#include "users/UtilisateurCourant.h"
#include "values/UtilitaireChaine.h"

namespace grd {

// ---- The record by offsets

namespace {
namespace autorisation_professeur_detail {

Byte* Adresse(TypeAutorisationProfesseur& A, Cardinal D) {
  if (D >= DebutBlocWeb && D < DebutBlocWeb + 86) return &A.Web[D - DebutBlocWeb];
  if (D >= DebutBlocProgramme && D < DebutBlocWeb) return &A.Programme[D - DebutBlocProgramme];
  if (D >= DebutZoneCarnelis && D < DebutBlocProgramme) return &A.Carnelis[D - DebutZoneCarnelis];
  return nullptr;
}

}  // namespace autorisation_professeur_detail
}  // namespace

Byte TypeAutorisationProfesseur::Octet(Cardinal D) const {
  const Byte* P = autorisation_professeur_detail::Adresse(const_cast<TypeAutorisationProfesseur&>(*this), D);
  return P ? *P : 0;
}

void TypeAutorisationProfesseur::DefinirOctet(Cardinal D, Byte Valeur) {
  if (Byte* P = autorisation_professeur_detail::Adresse(*this, D)) *P = Valeur;
}

Cardinal TypeAutorisationProfesseur::Entier(Cardinal D) const {
  Cardinal R = 0;
  for (Cardinal I = 0; I < 4; ++I) R |= Cardinal(Octet(D + I)) << (8 * I);
  return R;
}

void TypeAutorisationProfesseur::DefinirEntier(Cardinal D, Cardinal Valeur) {
  for (Cardinal I = 0; I < 4; ++I) DefinirOctet(D + I, Byte(Valeur >> (8 * I)));
}

// ---- The table

const TDeclarationTable& TNetAutorisationProfesseur::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeAutorisationProfesseur;
    TDeclarationTable D("AUTORISATIONPROFESSEUR", ".AUP", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Carnelis))
        .Champ(GRD_CHAMP(T, Programme))
        .Champ(GRD_CHAMP(T, Web))
        .Taille(TailleAutorisationProfesseurStockee);
    // The older records: the ident and the ANSI name as the frame reads
    // them; their zones are moved by the readers themselves.
    const auto Ancienne = [&D](Cardinal V1, Cardinal V2, Cardinal V3, TClass (*Classe)(), Integer Taille) {
      D.Avant(V1, V2, V3, Classe).Champ(GRD_CHAMP(T, Ident)).Ansi(GRD_CHAMP(T, Nom), 30).Taille(Taille);
    };
    Ancienne(9, 0, 0, &TNetAutorisationProfesseurAvant9_0_0::ClasseStatique, TailleAutorisationProfesseurAvant9_0_0);
    Ancienne(10, 0, 0, &TNetAutorisationProfesseurAvant10_0_0::ClasseStatique, TailleAutorisationProfesseurAvant10_0_0);
    Ancienne(10, 0, 1, &TNetAutorisationProfesseurAvant10_0_1::ClasseStatique, TailleAutorisationProfesseurAvant10_0_1);
    Ancienne(11, 0, 0, &TNetAutorisationProfesseurAvant11_0_0::ClasseStatique, TailleAutorisationProfesseurAvant11_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

namespace {
namespace autorisation_professeur_detail {
std::string NomDe(const TypeAutorisationProfesseur& A) { return A.Nom.GetValeur(); }
TPortsProfilsProfesseur& Ports() {
  static auto* P = new TPortsProfilsProfesseur;
  return *P;
}
}  // namespace autorisation_professeur_detail
}  // namespace

void DefinirPortsProfilsProfesseur(TPortsProfilsProfesseur P) { autorisation_professeur_detail::Ports() = std::move(P); }

bool CreerProfilProfesseur(const TypeAutorisationProfesseur& Profil) {
  const auto& P = autorisation_professeur_detail::Ports();
  if (P.Creer) return P.Creer(Profil);
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "AUTORISATIONPROFESSEUR");
  TypeAutorisationProfesseur Copie = Profil;
  return T && PasserelleArticles().Creer(*T, &Copie);
}

bool ModifierProfilProfesseurNumero(Cardinal Numero, const TypeAutorisationProfesseur& Profil) {
  const auto& P = autorisation_professeur_detail::Ports();
  if (P.Modifier) return P.Modifier(Numero, Profil);
  TNetXi* T = TableNetXiDeNom(BaseDIndexCourant(), "AUTORISATIONPROFESSEUR");
  return T && PasserelleArticles().Modifier(*T, Numero, &Profil);
}

void DefinirSaisieAbsOuverteTousProfils(bool Valeur) {
  std::vector<std::pair<Cardinal, TypeAutorisationProfesseur>> Profils;
  TNetAutorisationProfesseur::Parcourir([&] {
    grd::Xi<TypeAutorisationProfesseur> X = TNetAutorisationProfesseur::Courant();
    Profils.emplace_back(XiNumeroCourant(X), *X);
    return false;
  });
  for (auto& [Numero, A] : Profils) {
    A.DefinirOctet(DebutBlocProgramme + 33, Valeur ? 1 : 0);
    A.DefinirOctet(DebutBlocWeb + 33, Valeur ? 1 : 0);
    ModifierProfilProfesseurNumero(Numero, A);
  }
}

void TNetAutorisationProfesseur::CreerArticlesParDefaut() {
  if (!Handle()) return;
  for (int Rang = 1; Rang <= 2; ++Rang) {
    TypeAutorisationProfesseur A;
    TAutorisationProfesseur::ProfilIntegre(Rang, A);
    if (ChercherParTexteDans(Handle(), 2, A, autorisation_professeur_detail::NomDe)) continue;
    // A refusal leaves the base without it; nothing is reported.
    const auto& P = autorisation_professeur_detail::Ports();
    if (P.Creer)
      P.Creer(A);
    else
      PasserelleArticles().Creer(*this, &A);
  }
}

bool TNetAutorisationProfesseur::EstArticleParDefaut(const void* Article) {
  return TAutorisationProfesseur::EstProfilParDefaut(*static_cast<const TypeAutorisationProfesseur*>(Article));
}

bool TNetAutorisationProfesseur::EstNumeroParDefaut(Cardinal Numero) {
  TypeAutorisationProfesseur A;
  return XiLireArticle(Handle(), Numero, &A) && TAutorisationProfesseur::EstProfilParDefaut(A);
}

IPtr<IResultat> TNetAutorisationProfesseur::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeAutorisationProfesseur*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = ChercherParTexteDans(Handle(), 2, Autre, autorisation_professeur_detail::NomDe);
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetAutorisationProfesseur::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                                 TTranslateurCle* Traducteur, const void* Enregistrement) {
  ImporterParTexte(Numero, Resultat, Traducteur, Enregistrement, 2, autorisation_professeur_detail::NomDe);
}

// ---- The older records

namespace {
namespace autorisation_professeur_detail {

// Builds the current zones from an older stored record, by record offsets.
class TConversion {
 public:
  TConversion(const void* Stocke, TypeAutorisationProfesseur& Article)
      : S(static_cast<const Byte*>(Stocke)), A(Article) {
    A.Carnelis.fill(0);
    A.Programme.fill(0);
    A.Web.fill(0);
  }
  // Old bytes Ancien.. copied in order to the new offsets Nouveau..
  void Copier(Cardinal Ancien, Cardinal Nouveau, Cardinal Nombre = 1) {
    for (Cardinal I = 0; I < Nombre; ++I) A.DefinirOctet(Nouveau + I, S[Ancien + I]);
  }
  void Mettre(Cardinal Nouveau, Byte Valeur) { A.DefinirOctet(Nouveau, Valeur); }
  void MettreEntier(Cardinal Nouveau, Cardinal Valeur) { A.DefinirEntier(Nouveau, Valeur); }
  // The old absence sub-record (16 bytes) into block offsets 16 to 34 of
  // the block starting at Bloc.
  void Absences(Cardinal Ancien, Cardinal Bloc) {
    Copier(Ancien, Bloc + 16, 2);
    Copier(Ancien + 4, Bloc + 18, 4);
    Copier(Ancien + 8, Bloc + 22, 4);
    Copier(Ancien + 12, Bloc + 26);
    MettreEntier(Bloc + 27, S[Ancien + 12] != 0 ? 1 : 0);
    Copier(Ancien + 13, Bloc + 31, 3);
    Mettre(Bloc + 34, 0);
  }
  Byte Ancien(Cardinal D) const { return S[D]; }

 private:
  const Byte* S;
  TypeAutorisationProfesseur& A;
};

// 10.0.1 to 11.0.0: two blocks of 80 bytes mapped by block offsets.
void BlocAvant11(TConversion& C, Cardinal Ancien, Cardinal Nouveau) {
  C.Copier(Ancien + 0, Nouveau + 0, 16);
  C.Absences(Ancien + 16, Nouveau);
  C.Copier(Ancien + 32, Nouveau + 35, 4);
  C.Copier(Ancien + 36, Nouveau + 39, 3);
  C.Copier(Ancien + 40, Nouveau + 42, 3);
  C.Copier(Ancien + 44, Nouveau + 45, 4);
  C.Copier(Ancien + 48, Nouveau + 49, 7);
  C.Copier(Ancien + 55, Nouveau + 56);
  C.Copier(Ancien + 56, Nouveau + 57);
  C.Copier(Ancien + 57, Nouveau + 58, 4);
  C.Copier(Ancien + 61, Nouveau + 62, 5);
  // The old competences byte gives the competences right and pillar 2.
  C.Copier(Ancien + 66, Nouveau + 69);
  C.Copier(Ancien + 66, Nouveau + 71);
  C.Copier(Ancien + 67, Nouveau + 67, 2);
  C.Copier(Ancien + 69, Nouveau + 77, 8);
}

}  // namespace autorisation_professeur_detail
}  // namespace

IPtr<IResultat> TNetAutorisationProfesseurAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                         TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetAutorisationProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  autorisation_professeur_detail::TConversion C(Stocke, *static_cast<TypeAutorisationProfesseur*>(Memoire));
  C.Copier(35, 66, 15);
  autorisation_professeur_detail::BlocAvant11(C, 52, DebutBlocProgramme);
  autorisation_professeur_detail::BlocAvant11(C, 132, DebutBlocWeb);
  return R;
}

IPtr<IResultat> TNetAutorisationProfesseurAvant10_0_1::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                         TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetAutorisationProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  autorisation_professeur_detail::TConversion C(Stocke, *static_cast<TypeAutorisationProfesseur*>(Memoire));
  C.Copier(35, 66, 15);
  // The program block.
  C.Copier(52, 81, 9);
  C.Copier(61, 90, 7);
  C.Absences(68, DebutBlocProgramme);
  C.Copier(84, 116, 4);
  C.Copier(88, 120, 3);
  C.Copier(92, 123, 3);
  C.Copier(96, 126, 4);
  C.Copier(100, 130, 9);
  C.Copier(109, 139, 4);
  C.Copier(113, 143, 4);
  C.Copier(117, 147);
  C.Copier(119, 148);
  C.Copier(57, 149);
  C.Copier(118, 150);
  C.Copier(118, 152);
  // The web block.
  C.Copier(124, 167, 9);
  C.Copier(133, 176, 7);
  C.Absences(140, DebutBlocWeb);
  C.Copier(156, 202, 4);
  C.Copier(160, 206, 3);
  C.Copier(164, 209, 3);
  C.Copier(168, 212, 4);
  C.Copier(172, 216, 9);
  C.Copier(181, 225, 4);
  C.Copier(185, 229, 4);
  C.Copier(189, 233);
  C.Copier(191, 234, 2);
  C.Copier(190, 236);
  C.Copier(190, 238);
  return R;
}

IPtr<IResultat> TNetAutorisationProfesseurAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                         TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetAutorisationProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  autorisation_professeur_detail::TConversion C(Stocke, *static_cast<TypeAutorisationProfesseur*>(Memoire));
  C.Copier(35, 66, 6);
  C.Copier(41, 74, 6);
  // The program block.
  C.Copier(48, 81, 6);
  C.Copier(53, 149);
  C.Copier(54, 90, 7);
  C.Absences(64, DebutBlocProgramme);
  C.Copier(80, 116, 4);
  C.Copier(84, 120, 3);
  C.Copier(87, 123, 2);
  C.Mettre(125, 1);
  C.MettreEntier(126, 5000);
  C.Copier(89, 130, 6);
  C.Copier(96, 137, 2);
  C.Copier(98, 140, 3);
  C.Mettre(143, 1);
  C.Mettre(144, 1);
  // The web block.
  C.Copier(104, 167, 6);
  C.Copier(110, 176, 7);
  C.Absences(120, DebutBlocWeb);
  C.Copier(136, 202, 4);
  C.Copier(140, 206, 3);
  C.Copier(143, 209, 2);
  C.Mettre(211, 1);
  C.MettreEntier(212, 5000);
  C.Copier(145, 216, 6);
  C.Copier(152, 223, 2);
  C.Copier(154, 226, 3);
  C.Mettre(229, 1);
  C.Mettre(230, 1);
  return R;
}

IPtr<IResultat> TNetAutorisationProfesseurAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetAutorisationProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  autorisation_professeur_detail::TConversion C(Stocke, *static_cast<TypeAutorisationProfesseur*>(Memoire));
  C.Copier(35, 66, 6);
  C.Copier(41, 74, 5);
  // The program block: single absence values, no sub-record.
  C.Copier(48, 81, 6);
  C.Copier(53, 149);
  C.Copier(54, 90, 4);
  C.Copier(58, 95, 2);
  C.Copier(60, 97, 2);
  C.Copier(64, 99, 4);
  C.Copier(68, 103, 4);
  C.Copier(72, 107);
  C.MettreEntier(108, C.Ancien(72) != 0 ? 1 : 0);
  C.Copier(73, 112, 2);
  C.Copier(76, 116, 2);
  C.Copier(78, 119);
  C.Copier(79, 120, 3);
  C.Copier(82, 123);
  C.Mettre(125, 1);
  C.MettreEntier(126, 5000);
  C.Copier(83, 130, 5);
  C.Copier(88, 137);
  C.Copier(89, 140, 3);
  // The web block.
  C.Copier(92, 167);
  C.Copier(93, 168, 5);
  C.Copier(98, 176, 4);
  C.Copier(102, 181, 4);
  C.Copier(108, 185, 4);
  C.Copier(112, 189, 4);
  C.Copier(116, 193);
  C.MettreEntier(194, C.Ancien(116) != 0 ? 1 : 0);
  C.Copier(117, 198, 2);
  C.Copier(120, 202, 2);
  C.Copier(122, 205);
  C.Copier(123, 206, 3);
  C.Copier(126, 209);
  C.Mettre(211, 1);
  C.MettreEntier(212, 5000);
  C.Copier(127, 216, 5);
  C.Copier(132, 223);
  C.Copier(133, 226, 3);
  C.Mettre(229, 1);
  C.Mettre(230, 1);
  return R;
}

// ---- The class functions

namespace {
namespace autorisation_professeur_detail {

constexpr Cardinal OffsetsProfil1Programme[] = {0, 1, 3, 14, 15, 42, 62, 63};
constexpr Cardinal OffsetsProfil1Web[] = {0, 3};
constexpr Cardinal OffsetsProfil2Programme[] = {0, 1, 2, 4, 9, 14, 15, 16, 31, 42, 49, 51, 52, 53, 59, 62, 63};
constexpr Cardinal CarnelisProfil1[] = {66, 67, 70, 71};
constexpr Cardinal CarnelisProfil2[] = {66, 67, 70, 71, 74, 77, 78};

// How a right reads its byte.
enum TRegle : Byte { Simple = 0, Inverse = 1, OptionA = 2, VraiSansProfesseur = 4 };
constexpr Cardinal Aucun = 0;          // the tool has no byte of its own: the program's
constexpr Cardinal JamaisVrai = 1;     // the tool never has the right

struct TLigneDroit {
  TDroitProfesseur Droit;
  Cardinal Programme;
  Cardinal Carnelis;
  Cardinal Web;
  Byte Regle;
};

constexpr TLigneDroit Lignes[] = {
    {TDroitProfesseur::Trombinoscope, 146, Aucun, 232, Simple},
    {TDroitProfesseur::CreationServices, 82, Aucun, 168, Simple},
    {TDroitProfesseur::ServicesAutresProfesseurs, 83, Aucun, 169, Simple},
    {TDroitProfesseur::AppreciationsAutresProfesseurs, 84, Aucun, 170, Inverse},
    {TDroitProfesseur::ModifAppreciationsAutresProfesseurs, 131, 75, Aucun, Simple},
    {TDroitProfesseur::AppreciationsGenerales, 130, 74, 216, Simple},
    {TDroitProfesseur::Impression, 133, Aucun, Aucun, OptionA},
    {TDroitProfesseur::MaquetteReleve, 135, Aucun, Aucun, OptionA},
    {TDroitProfesseur::ConseilDeClasse, 136, Aucun, Aucun, OptionA},
    {TDroitProfesseur::B2i, 147, Aucun, Aucun, Simple},
    {TDroitProfesseur::AbsencesConsulterTout, 97, Aucun, Aucun, Simple},
    {TDroitProfesseur::AbsencesSemaine, 98, Aucun, Aucun, Simple},
    {TDroitProfesseur::AbsencesJour, 107, Aucun, Aucun, Simple},
    {TDroitProfesseur::AbsencesStatistiques, 112, Aucun, Aucun, Simple},
    {TDroitProfesseur::AbsencesCoursPropres, 113, Aucun, Aucun, VraiSansProfesseur},
    {TDroitProfesseur::AbsencesSaisieOuverte, 114, Aucun, Aucun, VraiSansProfesseur},
    {TDroitProfesseur::AbsencesCasesACocher, 115, Aucun, Aucun, Inverse | VraiSansProfesseur},
    {TDroitProfesseur::PunitionsConsulter, 116, Aucun, Aucun, Simple},
    {TDroitProfesseur::PunitionsSaisir, 117, Aucun, Aucun, Simple},
    {TDroitProfesseur::PunitionsMotifs, 118, Aucun, Aucun, Simple},
    {TDroitProfesseur::PunitionsStatistiques, 119, Aucun, Aucun, Simple},
    {TDroitProfesseur::SanctionsConsulter, 120, Aucun, Aucun, Simple},
    {TDroitProfesseur::SanctionsSaisir, 121, Aucun, Aucun, Simple},
    {TDroitProfesseur::SanctionsStatistiques, 122, Aucun, Aucun, Simple},
    {TDroitProfesseur::CahierTexteSaisir, 123, Aucun, Aucun, Simple},
    {TDroitProfesseur::CahierTexteJoindre, 125, Aucun, Aucun, Simple},
    {TDroitProfesseur::CahierTexteConsulter, 124, Aucun, Aucun, VraiSansProfesseur},
    {TDroitProfesseur::ModifierCoefficients, 145, Aucun, Aucun, VraiSansProfesseur},
    {TDroitProfesseur::OrientationsConsulter, 85, Aucun, 171, Simple},
    {TDroitProfesseur::OrientationsSaisir, 134, 78, 220, Simple},
    {TDroitProfesseur::ImportFichierNotes, 137, Aucun, Aucun, Simple},
    {TDroitProfesseur::SuiviPluriannuel, 91, Aucun, Aucun, Simple},
    {TDroitProfesseur::Agenda, 93, Aucun, Aucun, Simple},
    {TDroitProfesseur::Menus, 94, Aucun, Aucun, Simple},
    {TDroitProfesseur::Notes, 92, Aucun, 178, Simple},
    {TDroitProfesseur::FichesEleves, 86, Aucun, 172, Simple},
    {TDroitProfesseur::DossierVieScolaire, 89, Aucun, 175, Simple},
    {TDroitProfesseur::EmploiDuTemps, 148, Aucun, 234, Simple},
    {TDroitProfesseur::FichesResponsables, 149, Aucun, JamaisVrai, Simple},
    {TDroitProfesseur::FichesStages, 87, Aucun, JamaisVrai, Simple},
    {TDroitProfesseur::FichesInfirmerie, 88, Aucun, JamaisVrai, Simple},
    {TDroitProfesseur::PhotosConsulter, 90, Aucun, Aucun, Simple},
    {TDroitProfesseur::PhotosModifier, 132, Aucun, Aucun, Simple},
    {TDroitProfesseur::Logins, 139, Aucun, Aucun, Simple},
    {TDroitProfesseur::StagesSaisir, 159, Aucun, Aucun, OptionA},
    {TDroitProfesseur::ActualitesConsulter, 140, Aucun, Aucun, Simple},
    {TDroitProfesseur::ActualitesSaisir, 141, Aucun, Aucun, Simple},
    {TDroitProfesseur::AssistantSaisie, 95, Aucun, Aucun, Simple},
    {TDroitProfesseur::CorrecteurOrthographique, 96, 71, JamaisVrai, Simple},
    {TDroitProfesseur::DevoirsEtNotes, 143, Aucun, Aucun, Simple},
    {TDroitProfesseur::ParametresService, 144, Aucun, Aucun, Simple},
};

const TLigneDroit& Ligne(TDroitProfesseur D) {
  for (const TLigneDroit& L : Lignes)
    if (L.Droit == D) return L;
  return Lignes[0];
}

// The teacher's profile, both cursors kept; false without the teacher or
// his profile.
bool ProfilDuProfesseur(Cardinal Professeur, TypeAutorisationProfesseur& Profil) {
  TypeProfesseur P;
  if (!TNetProfesseur::Courant() || !TProfesseur::Lire(Professeur, P)) return false;
  return TAutorisationProfesseur::LireProfil(P.NumeroAutorisation, Profil);
}

bool ProfilDeNumero(Cardinal Profil, Cardinal Octet) {
  TypeAutorisationProfesseur A;
  return Profil != 0 && TNetAutorisationProfesseur::Courant() && TAutorisationProfesseur::LireProfil(Profil, A) &&
         A.Octet(Octet) != 0;
}

}  // namespace autorisation_professeur_detail
}  // namespace

bool TAutorisationProfesseur::LireProfil(Cardinal Numero, TypeAutorisationProfesseur& Article) {
  if (!TNetAutorisationProfesseur::Courant() || !TNetAutorisationProfesseur::Lire(Numero, Article)) {
    Article = TypeAutorisationProfesseur{};
    return false;
  }
  return true;
}

bool TAutorisationProfesseur::LireProfilDeBase(Integer Base, Cardinal Numero, TypeAutorisationProfesseur& Article) {
  if (!TNetAutorisationProfesseur::CourantDansBase(Base) ||
      !TNetAutorisationProfesseur::LireDansBase(Base, Numero, Article)) {
    Article = TypeAutorisationProfesseur{};
    return false;
  }
  return true;
}

Cardinal TAutorisationProfesseur::ProfilEquivalent(Integer Base, const std::string& Nom) {
  TypeAutorisationProfesseur Cherche;
  Cherche.Nom.SetValeur(Nom);
  return TNetAutorisationProfesseur::ChercherParTexteDans(TNetAutorisationProfesseur::CourantDansBase(Base), 2, Cherche,
                                                         autorisation_professeur_detail::NomDe);
}

bool TAutorisationProfesseur::ProfilDeNomExiste(const std::string& Nom) {
  return ProfilEquivalent(IndexBaseCourante(), Nom) != 0;
}

bool TAutorisationProfesseur::EstNumeroProfilParDefaut(Cardinal Numero) {
  TypeAutorisationProfesseur A;
  return LireProfil(Numero, A) && EstProfilParDefaut(A);
}

bool TAutorisationProfesseur::EstProfilParDefaut(const TypeAutorisationProfesseur& Article) {
  const std::string N = Article.Nom.GetValeur();
  return N == "Profil 1" || N == "Profil 2";
}

void TAutorisationProfesseur::InitialiserProfil(TypeAutorisationProfesseur& A) {
  A = TypeAutorisationProfesseur{};
  for (Cardinal D : {66u, 67u, 70u, 71u}) A.DefinirOctet(D, 1);
  for (Cardinal O : {0u, 1u, 9u, 14u, 15u, 42u, 44u, 51u, 62u, 63u}) A.DefinirOctet(DebutBlocProgramme + O, 1);
  A.DefinirEntier(DebutBlocProgramme + 45, 5000);
  A.DefinirOctet(DebutBlocWeb + 0, 1);
  A.DefinirOctet(DebutBlocWeb + 44, 1);
  A.DefinirEntier(DebutBlocWeb + 45, 5000);
}

void TAutorisationProfesseur::ProfilIntegre(int Rang, TypeAutorisationProfesseur& A) {
  using namespace autorisation_professeur_detail;
  InitialiserProfil(A);
  A.Nom.SetValeur(Rang == 1 ? "Profil 1" : "Profil 2");
  // Whole new zones: every byte not listed is 0.
  A.Carnelis.fill(0);
  A.Programme.fill(0);
  A.Web.fill(0);
  if (Rang == 1) {
    for (Cardinal D : CarnelisProfil1) A.DefinirOctet(D, 1);
    for (Cardinal O : OffsetsProfil1Programme) A.DefinirOctet(DebutBlocProgramme + O, 1);
    A.DefinirEntier(DebutBlocProgramme + 45, 5000);
    for (Cardinal O : OffsetsProfil1Web) A.DefinirOctet(DebutBlocWeb + O, 1);
  } else {
    for (Cardinal D : CarnelisProfil2) A.DefinirOctet(D, 1);
    for (Cardinal O : OffsetsProfil2Programme) A.DefinirOctet(DebutBlocProgramme + O, 1);
    A.DefinirOctet(DebutBlocWeb, 1);
  }
}

std::string TAutorisationProfesseur::LibelleProfilCourant() {
  grd::Xi<TypeAutorisationProfesseur> X = TNetAutorisationProfesseur::Courant();
  return X && XiNumeroCourant(X) ? X->Nom.GetValeur() : std::string();
}

bool TAutorisationProfesseur::ProfesseurAUnProfil(Cardinal Professeur) {
  TypeAutorisationProfesseur A;
  return autorisation_professeur_detail::ProfilDuProfesseur(Professeur, A);
}

bool TAutorisationProfesseur::EstProfilProtege() {
  grd::Xi<TypeAutorisationProfesseur> X = TNetAutorisationProfesseur::Courant();
  if (!X || !XiNumeroCourant(X)) return false;
  if (EstProfilParDefaut(*X)) return true;
  const Cardinal Numero = XiNumeroCourant(X);
  if (!TNetProfesseur::Courant()) return false;
  return TNetProfesseur::Parcourir([&] { return TNetProfesseur::Courant()->NumeroAutorisation == Numero; });
}

bool TAutorisationProfesseur::EntreeAutoriseeProfesseur(Cardinal Professeur, Byte Genre) {
  if (!TNetAutorisationProfesseur::Courant()) return false;
  TypeAutorisationProfesseur A;
  if (!autorisation_professeur_detail::ProfilDuProfesseur(Professeur, A)) return false;
  switch (Genre) {
    case 1: return A.Octet(DebutZoneCarnelis) != 0;
    case 2: return A.Octet(DebutBlocProgramme) != 0;
    case 3: return A.Octet(DebutBlocWeb) != 0;
    default: return false;
  }
}

bool TAutorisationProfesseur::EntreeAutoriseeProfesseurConnecte(Byte Genre) {
  if (!EstProfesseurConnecte() || EstProfesseurConnecteNumeroUn()) return true;
  if (!TNetAutorisationProfesseur::Courant()) return false;
  return EntreeAutoriseeProfesseur(NumeroProfesseurConnecte(), Genre);
}

bool TAutorisationProfesseur::DroitProfesseur(Cardinal Professeur, TDroitProfesseur Droit, TOutilProfesseur Outil) {
  using namespace autorisation_professeur_detail;
  const TLigneDroit& L = Ligne(Droit);
  if (!TNetAutorisationProfesseur::Courant()) return false;
  if (Professeur == 0) return (L.Regle & VraiSansProfesseur) != 0;
  if ((L.Regle & OptionA) && !ProfesseurConnecteOptionA()) return false;
  Cardinal Octet = L.Programme;
  const Cardinal Autre = Outil == TOutilProfesseur::Carnelis ? L.Carnelis : Outil == TOutilProfesseur::Web ? L.Web : Aucun;
  if (Autre == JamaisVrai) return false;
  if (Autre != Aucun) Octet = Autre;
  TypeAutorisationProfesseur A;
  if (!ProfilDuProfesseur(Professeur, A)) return false;
  const bool Stocke = A.Octet(Octet) != 0;
  return (L.Regle & Inverse) ? !Stocke : Stocke;
}

bool TAutorisationProfesseur::DroitOrientationConsulter(Cardinal Professeur) {
  return DroitProfesseur(Professeur, TDroitProfesseur::OrientationsConsulter) || ProfesseurConnecteOptionA();
}

Cardinal TAutorisationProfesseur::NombreJoursAvant(Cardinal Professeur) {
  TypeAutorisationProfesseur A;
  if (Professeur == 0 || !autorisation_professeur_detail::ProfilDuProfesseur(Professeur, A)) return 0;
  return A.Entier(DebutBlocProgramme + 27);
}

Cardinal TAutorisationProfesseur::TailleMaxDocument(Cardinal Professeur) {
  if (!TNetAutorisationProfesseur::Courant() || Professeur == 0) return 5000;
  TypeAutorisationProfesseur A;
  if (!autorisation_professeur_detail::ProfilDuProfesseur(Professeur, A)) return 0;
  return A.Entier(DebutBlocProgramme + 45);
}

Cardinal TAutorisationProfesseur::TailleMaxDocumentCours(Cardinal Cours) {
  if (!TCours::Existe(Cours)) return 5000;
  std::vector<Cardinal> Professeurs;
  ListeProfesseursDuCours(Cours, Professeurs);
  if (Professeurs.empty()) return 0;
  Cardinal Minimum = TailleMaxDocument(Professeurs.front());
  for (Cardinal P : Professeurs) Minimum = std::min(Minimum, TailleMaxDocument(P));
  return Minimum;
}

bool TAutorisationCompetenceProfesseur::DroitSaisieB2i(Cardinal Professeur) {
  return TAutorisationProfesseur::DroitProfesseur(Professeur, TDroitProfesseur::B2i);
}

bool TAutorisationCompetenceProfesseur::DroitPilier(Cardinal Professeur, Integer Pilier) {
  if (Pilier < 1 || Pilier > 7 || Professeur == 0 || !TNetAutorisationProfesseur::Courant()) return false;
  TypeAutorisationProfesseur A;
  return autorisation_professeur_detail::ProfilDuProfesseur(Professeur, A) &&
         A.Octet(DebutBlocProgramme + 69 + Cardinal(Pilier)) != 0;
}

void TAutorisationCompetenceProfesseur::ViderPiliers(TypeAutorisationProfesseur& Article) {
  for (Cardinal Bloc : {DebutBlocProgramme, DebutBlocWeb})
    for (Cardinal O = 69; O <= 76; ++O) Article.DefinirOctet(Bloc + O, 0);
}

bool TAutorisationProfesseurSurClientLeger::EntreeAutorisee(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 167);
}
bool TAutorisationProfesseurSurClientLeger::DroitCompetences(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 236);
}
bool TAutorisationProfesseurSurClientLeger::DroitSaisieB2i(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 233);
}
bool TAutorisationProfesseurSurClientLeger::DroitSaisieDevoirsEtNotes(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 229);
}
bool TAutorisationProfesseurSurClientLeger::DroitAppreciationsGenerales(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 216);
}
bool TAutorisationProfesseurSurClientLeger::DroitAbsencesDuJour(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 193);
}
bool TAutorisationProfesseurSurClientLeger::DroitSaisieCahierTexte(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 209);
}
bool TAutorisationProfesseurSurClientLeger::DroitDossierVieScolaire(Cardinal P) {
  return autorisation_professeur_detail::ProfilDeNumero(P, 175);
}

}  // namespace grd
