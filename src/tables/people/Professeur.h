// The teachers of the school (PROFESSEUR, file ".PRO"): name, first name,
// civility, the program password (scrambled, never traced, shown nor
// compared by value in a text), the generation of the teacher's mark files,
// the historical flag of teachers who left, and the authorisation profile,
// extra information and discipline. A built-in teacher with empty names
// stands for no particular teacher; it is created with a random password
// from the secure source, so that it neither shares nor lacks a credential
// until an administrator sets one.
//
// Stored record from 11.0.0 on: 150 bytes; bases of 9.x and 10.x: 92 bytes
// of ANSI short strings and the older scrambled password; older bases: 92
// bytes with a sub-family of resources and no discipline. Teacher-side
// bases have their own readers (92 and 96 bytes). Keys: 1 Ident; 2 Nom,
// Prenom (unique); 3 extracted first; 4 Nom; 5 historical first; 6 present
// first, by name; 7 extra information.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string_view>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

struct TypeProfesseur {
  Cardinal Ident = 0;
  Byte Extrait = 1;  // memory only
  TypeChaineCourte<30> Nom;
  TypeChaineCourte<16> Prenom;
  Cardinal NumeroCivilite = 0;
  Cardinal NumeroGeneration = 0;
  TypeMotDePasseCrypte MotDePasse;
  Byte MasquerMDP = 0;
  Byte Historique = 0;
  Cardinal NumeroAutorisation = 0;
  Cardinal NumeroInfosProfesseur = 0;
  Cardinal NumeroDiscipline = 0;
};

inline constexpr Integer TailleProfesseurStockee = 150;
inline constexpr Integer TailleProfesseurAvant11_0_0 = 92;
inline constexpr Integer TailleProfesseurEnseignantAvant9_0_0 = 96;
// The older scrambled password of the older layouts.
inline constexpr Cardinal TailleAncienMotDePasseProfesseur = 16;
// The length of the built-in teacher's random password.
inline constexpr Integer LongueurMotDePasseProfesseurIntegre = 12;

class TNetProfesseur;
using TBaseNetProfesseur = TNetTableEntite<TNetProfesseur, TypeProfesseur>;

class TNetProfesseur : public TBaseNetProfesseur {
  GRD_CLASSE_EN_LIGNE(TNetProfesseur, TBaseNetProfesseur)
 public:
  using TBaseNetProfesseur::TBaseNetProfesseur;
  static const TDeclarationTable& Declaration();

  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // The teacher with empty names when none: a random password from the
  // secure source, never the supervisor's nor an empty one.
  void CreerArticlesParDefaut() override;
  bool EstArticleParDefaut(const void* Article) override;
  bool EstNumeroParDefaut(Cardinal Numero) override;
  // Field by field; the password is named without any value.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // Names equal, case and accents counting; else "Les Professeurs sont
  // différents".
  void ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) override;
  // A teacher of a teacher-side base: found by name then by Ident; the
  // owner's record takes its password and the larger generation (a new
  // present teacher when the local one left); others are only matched.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;

 protected:
  // Where this layout keeps the older scrambled password (0: none).
  virtual Cardinal DecalageAncienMotDePasse() const { return 0; }
};

#define GRD_LECTEUR_PROFESSEUR(Lecteur, Decalage)                                     \
  class Lecteur : public TNetProfesseur {                                             \
    GRD_CLASSE_EN_LIGNE(Lecteur, TNetProfesseur)                                      \
   public:                                                                            \
    using TNetProfesseur::TNetProfesseur;                                             \
                                                                                      \
   protected:                                                                         \
    Cardinal DecalageAncienMotDePasse() const override { return Decalage; }           \
  }

GRD_LECTEUR_PROFESSEUR(TNetProfesseurAvant11_0_0, 64);
GRD_LECTEUR_PROFESSEUR(TNetProfesseurAvant9_0_0, 68);
GRD_LECTEUR_PROFESSEUR(TNetProfesseurCarnelisAvant11_0_0, 68);
GRD_LECTEUR_PROFESSEUR(TNetProfesseurCarnelisAvant9_0_0, 72);

class TProfesseur : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeProfesseur& Article) { return TNetProfesseur::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeProfesseur& Article) {
    return TNetProfesseur::LireDansBase(Base, Numero, Article);
  }
  static bool EstParDefaut(const TypeProfesseur& Article) {
    return Article.Nom.Longueur == 0 && Article.Prenom.Longueur == 0;
  }
  // The teacher of that base at or after (Nom, Prenom) on key 2 when both
  // are not different (trimmed, case and accents ignored); 0 when none.
  static Cardinal ChercherNomPrenomDansBase(Integer Base, std::string_view Nom, std::string_view Prenom);
  static Cardinal ChercherNomPrenom(std::string_view Nom, std::string_view Prenom) {
    return ChercherNomPrenomDansBase(IndexBaseCourante(), Nom, Prenom);
  }
  static bool ExisteNomPrenom(std::string_view Nom, std::string_view Prenom) {
    return ChercherNomPrenom(Nom, Prenom) != 0;
  }
  // The owner of the teacher-side base at index BaseEnseignant (its
  // teacher of Ident IdentProprietaire) as a Numero of the current base:
  // found by name, then by Ident; 0 when neither. Raises EResultat
  // "Professeur propriétaire non trouvé dans la base Carnelis" when the
  // teacher-side base lacks its owner.
  static Cardinal ChercherProprietaire(Integer BaseEnseignant, Cardinal IdentProprietaire, IPtr<IResultat>& Resultat);
};

// The owner Ident of the teacher-side base being imported: set by the
// import while it runs; 0 (no owner) otherwise.
using TIdentProprietaireImport = std::function<Cardinal()>;
void DefinirIdentProprietaireImport(TIdentProprietaireImport Fournisseur);

// The stored password of the user base's account of login "SPR": True
// with it when the account exists. Set by the user base; until then no
// account exists.
using TMotDePasseSuperviseurProfesseur = std::function<bool(TypeMotDePasseCrypte& MotDePasse)>;
void DefinirMotDePasseSuperviseurProfesseur(TMotDePasseSuperviseurProfesseur Fournisseur);
// The scrambled password of the account of login "SPR", or the scrambled
// empty password when there is no such account; never read as text here.
void MotDePasseSuperviseur(TypeMotDePasseCrypte& MotDePasse);

}  // namespace grd
