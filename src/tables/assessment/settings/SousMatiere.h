// The sub-subjects (SOUSMATIERE, file ".SSM"): a label under a parent
// subject (the oral and written parts of a language, say). A service can
// have a sub-service per sub-subject; a sub-subject a service uses is never
// deleted, and for an ordinary teacher the sub-subjects that came from the
// school's base are protected too.
//
// Stored record from 11.0.0 on: 50 bytes (Ident, subject Ident, label of 20
// units); older bases: 32 bytes (the label as an ANSI short string of 20,
// widened with its length kept; byte 29 marks an article changed in a
// teacher-side base; bytes 30 and 31 unread). Keys: 1 Ident; 2 (subject,
// label ignoring case) unique; 3 label.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "engine/VerificationArticles.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeSousMatiere {
  Cardinal Ident = 0;
  Cardinal NumeroMatiere = 0;
  TypeChaineCourte<20> Libelle;
};

inline constexpr Integer TailleSousMatiereStockee = 50;
inline constexpr Integer TailleSousMatiereAvant11_0_0 = 32;

class TNetSousMatiere;
using TBaseNetSousMatiere = TNetTableEntite<TNetSousMatiere, TypeSousMatiere>;

class TNetSousMatiere : public TBaseNetSousMatiere {
  GRD_CLASSE_EN_LIGNE(TNetSousMatiere, TBaseNetSousMatiere)
 public:
  using TBaseNetSousMatiere::TBaseNetSousMatiere;
  static const TDeclarationTable& Declaration();

  // The checker of the parent subject (TVerificateurMatiereDeSousMatiere).
  void Initialiser() override;
  // The local sub-subject of the equivalent subject and the same label
  // (trimmed, case and accents ignored) is deleted unless it cannot be;
  // otherwise a teacher-import result says why.
  void SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) override;
  // The sub-subject of the translated subject and the same label; created
  // when none.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetSousMatiereAvant11_0_0, TNetSousMatiere);

// A sub-subject whose subject is gone: "Vérification  :SousMatiere Perte
// référence Matière " and the description. Corrected by deleting it when
// no service uses it ("Suppression de la sous-matière "), otherwise by
// giving it, and its services without a subject, a new subject of
// correction ("Correction de la matière mère de la sous-matière ").
class TVerificateurMatiereDeSousMatiere : public TVerificationArticle {
  GRD_CLASSE(TVerificateurMatiereDeSousMatiere, TVerificationArticle)
 public:
  using TVerificationArticle::TVerificationArticle;
  IPtr<IResultat> Controler(TOptionsVerificationArticle* Options) override;
  IPtr<IResultat> Corriger(TOptionsVerificationArticle* Options) override;
  static IPtr<IResultat> CorrigerPerteMatiere(TNetSousMatiere& Table, Cardinal Numero);
};

class TSousMatiere : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeSousMatiere& Article) { Article = TypeSousMatiere{}; }
  static bool Existe(Cardinal Numero) { return TNetSousMatiere::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeSousMatiere& Article) { return TNetSousMatiere::Lire(Numero, Article); }
  static Cardinal Numero(Cardinal Matiere, const std::string& Libelle);
  // The sub-subject of that subject whose label does not differ from
  // Libelle (trimmed, case and accents ignored); 0 when none.
  static Cardinal NumeroDansBase(Integer IndexBase, Cardinal Matiere, const std::string& Libelle);
  // No sub-subject is built in.
  static bool EstParDefaut(Cardinal) { return false; }
  // It exists and a service uses it.
  static bool EstUtilisee(Cardinal Numero);
  static bool SuppressionArticleImpossible(Cardinal Numero) { return EstParDefaut(Numero) || EstUtilisee(Numero); }
};

// What the sub-subjects ask of the tables and layers built above them; until
// they are set, the answers are the ones given.
struct TPortsSousMatiere {
  // The services of a sub-subject: none.
  std::function<std::vector<Cardinal>(Cardinal SousMatiere)> ServicesDeSousMatiere;
  // Gives Matiere to each of these services that exists and has no subject.
  std::function<void(const std::vector<Cardinal>& Services, Cardinal Matiere)> DonnerMatiereAuxServices;
  // The connected user is an ordinary teacher: False.
  std::function<bool()> EstProfesseurConnecteOrdinaire;
  // The last Ident the base of origin had given in a table: 0.
  std::function<Cardinal(const std::string& NomTable)> CompteurIdentOrigine;
};
void DefinirPortsSousMatiere(TPortsSousMatiere Ports);
const TPortsSousMatiere& PortsSousMatiere();
void EnregistrerCrochetsSousMatiere();

void SauverPointeurSousMatiere();
bool RestaurerPointeurSousMatiere();
// Key 2 searched with both in the current record; True on an exact match.
bool ChercherSousMatiere(Cardinal Matiere, const std::string& Libelle);
// The Numero found that way, 0 when none; the cursor kept.
Cardinal NumeroSousMatiere(Cardinal Matiere, const std::string& Libelle);
// 0 for an empty label; else the sub-subject of that label under the
// current subject, created when absent (it becomes current).
Cardinal ChercherOuCreerSousMatiere(const std::string& Libelle);
void ListerSousMatieresDeMatiere(Cardinal Matiere, std::vector<Cardinal>& Liste);
Cardinal MatiereDeSousMatiere(Cardinal SousMatiere);
// The sub-subjects of the current subject, each current in turn.
bool ParcourirSousMatieresMatiereCourante(const std::function<bool()>& Rappel);
void LibelleSousMatiere(Cardinal Numero, std::string& Texte);
// "Ident = <Ident>;Sous-Matière = <label>;".
std::string DescriptionSousMatiere(const TypeSousMatiere& Article);
// Deletes the selected sub-subjects that can go, after the user's
// confirmation; Liste returns with those kept. True when the deletion was
// confirmed.
bool ConfirmerSuppressionSousMatieres(std::vector<Cardinal>& Liste);

void InscrireTableSousMatiere();

}  // namespace grd
