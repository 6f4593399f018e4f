// How the classes fit the national organisation of studies: three small
// tables.
//  - FILIERE (".FIL"): the streams by which the absence statistics group
//    the classes, each of a genre with a short and a long label; forty are
//    built in. Stored in 330 bytes (168 before 11.0.0, ANSI labels).
//  - MEF (".MEF"): the national training units, two 6-character codes, a
//    label and an 11-character national number. Stored in 138 bytes (60
//    before 10.0.1, 72 before 11.0.0).
//  - RELATIONCLASSEMEF (".RCM"): which MEF a class prepares (12 bytes in
//    every version); a relation whose class or MEF is gone is deleted by the
//    checkers.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

// ---- Streams

enum TypeGenreFiliere : Byte { College = 0, Lycee = 1, Professionnel = 2 };

struct TypeFiliere {
  Cardinal Ident = 0;
  TypeGenreFiliere Genre = College;
  TypeChaineCourte<80> LibelleCourt;
  TypeChaineCourte<80> LibelleLong;
  Byte Reserve = 0;  // carried unchanged; 0 in the streams the program creates
};

inline constexpr Integer TailleFiliereStockee = 330;

class TNetFiliere;
using TBaseNetFiliere = TNetTableEntite<TNetFiliere, TypeFiliere>;

class TNetFiliere : public TBaseNetFiliere {
  GRD_CLASSE_EN_LIGNE(TNetFiliere, TBaseNetFiliere)
 public:
  using TBaseNetFiliere::TBaseNetFiliere;
  static const TDeclarationTable& Declaration();
  // The forty built-in streams, in their order (empty long labels).
  static void ArticlesIntegres(std::vector<TypeFiliere>& Liste);
  // The short label is exactly (case-sensitive) one of the built-in labels,
  // whatever the genre.
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetFiliereAvant11_0_0, TNetFiliere);

void ViderFiliere(TypeFiliere& Article);
void SauverPointeurFiliere();
void RestaurerPointeurFiliere();
// Exact search of key 2; the cursor stays on the stream found.
bool TrouverFiliere(TypeGenreFiliere Genre, std::string_view LibelleCourt);
bool FiliereCouranteUtilisee();
bool FiliereCouranteNonSupprimable();
bool FiliereNonSupprimable(Cardinal Numero);
void SupprimerFilieresInutilisees();
bool SupprimerFilieres(std::vector<Cardinal>& Liste);
void LibelleGenreFiliere(Integer Genre, std::string& Texte);
void LibelleGenreFiliereCourante(std::string& Texte);
void LibelleFiliereCourante(bool Court, std::string& Texte);
void LibelleFiliereClasseCourante(bool Court, std::string& Texte);

// ---- MEF

struct TypeMEF {
  Cardinal Ident = 0;
  TypeChaineCourte<6> Ident1;
  TypeChaineCourte<6> Ident2;
  TypeChaineCourte<40> Libelle;
  TypeChaineCourte<11> Matricule;
};

inline constexpr Integer TailleMEFStockee = 138;

class TNetMEF;
using TBaseNetMEF = TNetTableEntite<TNetMEF, TypeMEF>;

class TNetMEF : public TBaseNetMEF {
  GRD_CLASSE_EN_LIGNE(TNetMEF, TBaseNetMEF)
 public:
  using TBaseNetMEF::TBaseNetMEF;
  static const TDeclarationTable& Declaration();
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Matched on the codes and the label (case, accents, blanks ignored),
  // else created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetMEFAvant10_0_1, TNetMEF);
GRD_LECTEUR_ANCIEN(TNetMEFAvant11_0_0, TNetMEF);

class TMEF : public TClasseNonInstanciable {
 public:
  static void Vider(TypeMEF& Article) { Article = TypeMEF{}; }
  static bool Lire(Cardinal Numero, TypeMEF& Article) { return TNetMEF::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeMEF& Article) {
    return TNetMEF::LireDansBase(Base, Numero, Article);
  }
  // The article at the lower bound of the three values on key 2 when none
  // of the three differs (trimmed, case and accents ignored); else 0.
  static Cardinal Chercher(std::string_view Ident1, std::string_view Ident2, std::string_view Libelle);
  static Cardinal ChercherDansBase(Integer Base, std::string_view Ident1, std::string_view Ident2,
                                   std::string_view Libelle);
  // The same with an empty label, the two codes only compared.
  static Cardinal ChercherCodes(std::string_view Ident1, std::string_view Ident2);
};

void ViderMEF(TypeMEF& Article);
void SauverPointeurMEF();
void RestaurerPointeurMEF();
bool TrouverMEF(std::string_view Ident1, std::string_view Ident2);
void LibelleMEFCourant(std::string& Texte);
void LibelleMEF(Cardinal Numero, std::string& Texte);
// A class is linked to the current MEF, or a student refers to it
// (ReferenceMEFEleves).
bool MEFCouranteUtilisee();

// Whether a student refers to the MEF (Numero) by either of its two
// references: set at start-up by the student tables; until then none does.
using TReferenceMEFEleves = std::function<bool(Cardinal Numero)>;
void DefinirReferenceMEFEleves(TReferenceMEFEleves Reference);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsFiliere();

// ---- Class-MEF relation

struct TypeRelationClasseMEF {
  Cardinal Ident = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroMEF = 0;
};

class TNetRelationClasseMEF;
using TBaseNetRelationClasseMEF = TNetTableEntite<TNetRelationClasseMEF, TypeRelationClasseMEF>;

class TNetRelationClasseMEF : public TBaseNetRelationClasseMEF {
  GRD_CLASSE_EN_LIGNE(TNetRelationClasseMEF, TBaseNetRelationClasseMEF)
 public:
  using TBaseNetRelationClasseMEF::TBaseNetRelationClasseMEF;
  static const TDeclarationTable& Declaration();
  // The class and the MEF translated through the translator; the existing
  // relation of the pair, else a new one.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationClasseMEFAvant11_0_0, TNetRelationClasseMEF);

void ViderRelationClasseMEF(TypeRelationClasseMEF& Article);
void SauverPointeurRelationClasseMEF();
void RestaurerPointeurRelationClasseMEF();
void RelationsClasseMEFDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste);
void RelationsClasseMEFDeMEF(Cardinal MEF, std::vector<Cardinal>& Liste);
Cardinal MEFDeClasse(Cardinal Classe);
// The classes linked to the current MEF made current in turn (key 3);
// True stops; the last answer (False when none).
bool ParcourirClassesMEFCourante(const std::function<bool()>& Rappel);

}  // namespace grd
