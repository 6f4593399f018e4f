// The subjects (MATIERE, file ".MAT"): what a teaching service teaches.
// Every subject belongs to one meta-subject (METAMATIERE), from which it
// takes its colour, its nature of modern language and its heading. The
// blank subject (empty label and code) is the table's built-in article: it
// exists in every base and is never checked.
//
// Stored record from 11.0.0 on: 250 bytes, packed (Ident, code of 16 units,
// label of 30, long label of 65, the meta-subject's Ident, national code of
// 6). Older layouts of ANSI short strings, aligned: 132 bytes from 10.0.1,
// 124 from 9.0.0 (long label read but left empty, no national code), 56
// before 9.0.0; teacher-side: 128 bytes from 9.0.0, 64 before (with the
// extraction flag and the sort value). Keys: 1 Ident; 2 label and code
// (unique, case ignored); 3 code; 4 meta-subject; 5 extraction flag
// (extracted first), code, label.
//
// Extrait and ValeurTriMatiere live in memory only: a subject read from the
// base file starts extracted with the sort value -2147483647.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

inline constexpr Integer ValeurTriMatiereInitiale = -2147483647;

struct TypeMatiere {
  Cardinal Ident = 0;
  TypeChaineCourte<16> Code;
  TypeChaineCourte<30> Libelle;
  TypeChaineCourte<65> LibelleLong;
  Byte Extrait = 1;
  Integer ValeurTriMatiere = ValeurTriMatiereInitiale;
  Cardinal NumeroMetaMatiere = 0;
  TypeChaineCourte<6> CodeSconet;
};

inline constexpr Integer TailleMatiereStockee = 250;
inline constexpr Cardinal CouleurMatiereAbsente = 0x949494;

// How a subject is used, in bit order (Vide is bit 0).
enum class GenreUtilisationMatiere : Byte {
  Vide,
  Services,
  SousServices,
  OptionsAnnee,
  OptionsAnneePrecedente,
  Historique,
  Cours,
};
using TUtilisationsMatiere = Cardinal;  // a set of GenreUtilisationMatiere bits
constexpr TUtilisationsMatiere Utilisation(GenreUtilisationMatiere G) { return 1u << static_cast<unsigned>(G); }

class TNetMatiere;
using TBaseNetMatiere = TNetTableEntite<TNetMatiere, TypeMatiere>;

class TNetMatiere : public TBaseNetMatiere {
  GRD_CLASSE_EN_LIGNE(TNetMatiere, TBaseNetMatiere)
 public:
  using TBaseNetMatiere::TBaseNetMatiere;

  static const TDeclarationTable& Declaration();

  // The declared conversion; a record read from the base file (mode 0)
  // starts extracted with the initial sort value, whatever its layout held.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The blank subject, through the article gateway, when missing.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // One difference per field: code, label, long label, sort value, meta-subject
  // (by Ident); the national code is not compared.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A teacher-side subject: the local one of the same label and code, else
  // the one of the same Ident, else created with the translated
  // meta-subject; the pair is recorded unless the creation failed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetMatiereAvant9_0_0, TNetMatiere);
GRD_LECTEUR_ANCIEN(TNetMatiereAvant10_0_1, TNetMatiere);
GRD_LECTEUR_ANCIEN(TNetMatiereAvant11_0_0, TNetMatiere);
GRD_LECTEUR_ANCIEN(TNetMatiereCarnelisAvant9_0_0, TNetMatiere);
GRD_LECTEUR_ANCIEN(TNetMatiereCarnelisAvant10_0_0, TNetMatiere);

// Class functions of the subjects (current base unless "DansBase").
class TMatiere : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeMatiere& Article) { return TNetMatiere::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeMatiere& Article) {
    return TNetMatiere::LireDansBase(Base, Numero, Article);
  }
  static bool ArticleExiste(Cardinal Numero) { return TNetMatiere::Existe(Numero); }
  // From the key-2 lower bound of (Libelle, Code), the first subject when
  // its trimmed label and code equal those sought ignoring case and
  // accents; else 0.
  static Cardinal ChercherParLibelleEtCode(std::string_view Libelle, std::string_view Code);
  static Cardinal ChercherParLibelleEtCodeDansBase(Integer Base, std::string_view Libelle, std::string_view Code);
  static bool ExisteParLibelleEtCode(std::string_view Libelle, std::string_view Code) {
    return ChercherParLibelleEtCode(Libelle, Code) != 0;
  }
  static Cardinal NumeroMatiereVide() { return ChercherParLibelleEtCode("", ""); }
  static void ListerParLibelle(std::string_view Libelle, std::vector<Cardinal>& Liste);
  // Cleared, then extracted with the initial sort value.
  static void Initialiser(TypeMatiere& Article) { Article = TypeMatiere{}; }
  static bool EstArticleParDefaut(const TypeMatiere& Article) {
    return Article.Libelle.Longueur == 0 && Article.Code.Longueur == 0;
  }
  static bool EstNumeroParDefaut(Cardinal Numero);
  // The kinds of Genres that apply to the subject.
  static TUtilisationsMatiere Utilisations(Cardinal Numero, TUtilisationsMatiere Genres);
  static std::string Libelle(Cardinal Numero);
};

void SauverPointeurMatiere();
void RestaurerPointeurMatiere();
// Key searches; the cursor stays where they end.
bool AllerAIdentMatiere(Cardinal Ident);
Cardinal NumeroMatiereDIdent(Cardinal Ident);
Cardinal IdentMatiere(Cardinal Numero);
bool ChercherMatiereParLibelleEtCode(std::string_view Libelle, std::string_view Code);
// The Ident of the subject of that label and code (case ignored); with an
// empty code, the one subject of that exact label; 0 when none or
// ambiguous.
Cardinal ChercherIdentMatiere(std::string_view Code, std::string_view Libelle);
// Moves to the text in key 3 (ParCode) or 2, else to the last subject of
// that key; True when the current subject's Ident is above 1.
bool PositionnerMatiere(std::string_view Texte, bool ParCode);
std::string LibelleMatiereCourante();
// With AvecCode and a code: "<code> - <label>".
std::string LibelleMatiere(Cardinal Numero, bool AvecCode);
// "" / one label / "a, b" / "...".
std::string LibelleListeMatieres(const std::vector<Cardinal>* Liste);
std::string LibelleMetaMatiereDeMatiereCourante();
std::string LibelleMetaMatiereDeMatiere(Cardinal Numero);
std::string LibelleLongMetaMatiereDeMatiereCourante();
Cardinal CouleurMatiereCourante();
// 0x949494 when the subject is 0 or absent.
Cardinal CouleurMatiere(Cardinal Numero);
// The meta-subject's label is exactly "LV1" / "LV2" / "LV3".
bool EstMatiereLV1(Cardinal Numero);
bool EstMatiereLV2(Cardinal Numero);
bool EstMatiereLV3(Cardinal Numero);
bool EstMatiereLangueVivante(Cardinal Numero);
bool EstMatiereExistante(Cardinal Numero);
void ListerMatieresDeMetaMatiere(Cardinal NumeroMetaMatiere, std::vector<Cardinal>& Liste);
bool ExisteMatiereVieScolaire();
bool LibellesMatieresEnMajuscules();
// Creates the school-life subject when missing; True when it exists.
bool CreerMatiereVieScolaire();
// The post-load step: during a conversion, every subject without
// meta-subject gets one by correspondence.
void CompleterMetaMatieresDesMatieres(bool EnConversion);
Integer CompterMatieresExtraites();
Integer NombreMatieresExtraites();
Integer NombreMatieresAvecServices();
// In-memory extraction (no service, no journal).
void DefinirExtraitMatiereCourante(Byte Valeur);
void DefinirExtraitMatiere(Cardinal Numero, Byte Valeur);
void DefinirExtraitToutesMatieres(Byte Valeur);
void ExtraireToutesMatieres();
void EnleverToutesMatieresDeLExtraction();
void DefinirExtraitMatieres(const std::vector<Cardinal>& Liste, Byte Valeur);
void ExtraireSelectionMatieres(const std::vector<Cardinal>& Liste);
void EnleverSelectionMatieres(const std::vector<Cardinal>& Liste);
void ExtraireMatieresNonUtilisees();
// Deletes the selected subjects that nothing uses (or only options, when
// confirmed) after the user's confirmation; the selection keeps those
// kept. True when confirmed.
bool SupprimerMatieresAvecConfirmation(std::vector<Cardinal>& Selection);

// Walks (the callback answering True stops them).
bool ParcourirMatieres(const std::function<bool()>& Rappel);
bool ParcourirMatieresAvecServices(const std::function<bool()>& Rappel);
bool ParcourirMatieresExtraites(const std::function<bool()>& Rappel);
bool ParcourirMatieresMetaMatiereCourante(const std::function<bool()>& Rappel);

// The uses of a subject by tables built later (services, sub-services,
// students' options of this year and the previous one, history of
// results): set by those tables; until then none uses it.
using TUtilisationsMatiereExternes = std::function<TUtilisationsMatiere(Cardinal Numero, TUtilisationsMatiere Genres)>;
void DefinirUtilisationsMatiere(TUtilisationsMatiereExternes Utilisations);
void EnregistrerCrochetsMatiere();

}  // namespace grd
