// The super-subjects (SURMATIERE, file ".SRM"): a label under which several
// services are shown together on report cards. The table holds only the
// label; it has no built-in articles and checks nothing.
//
// Stored record from 11.0.0 on: 30 bytes (Ident, label of 12 units); before
// 11.0.0: 20 bytes (Ident, ANSI short string of 15 characters, cut to 12 when
// read: two labels that become equal are kept apart by the frame's suffix
// and reported). Teacher-side bases are read by version alone. Keys: 1
// Ident; 2 the label (unique, case ignored).
//
// Threads: the GUI thread only.
#pragma once

#include <string>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeSurMatiere {
  Cardinal Ident = 0;
  TypeChaineCourte<12> Libelle;
};

inline constexpr Integer TailleSurMatiereStockee = 30;

class TNetSurMatiere;
using TBaseNetSurMatiere = TNetTableEntite<TNetSurMatiere, TypeSurMatiere>;

class TNetSurMatiere : public TBaseNetSurMatiere {
  GRD_CLASSE_EN_LIGNE(TNetSurMatiere, TBaseNetSurMatiere)
 public:
  using TBaseNetSurMatiere::TBaseNetSurMatiere;

  static const TDeclarationTable& Declaration();

  // A teacher-side super-subject: the local one at the lower bound of its
  // label when the trimmed labels match ignoring case and accents, else
  // created with the source's label; the pair is recorded in the
  // translator unless the creation failed.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
};

GRD_LECTEUR_ANCIEN(TNetSurMatiereAvant11_0_0, TNetSurMatiere);

void InitialiserArticleSurMatiere(TypeSurMatiere& Article);
void SauverPointeurSurMatiere();
void RestaurerPointeurSurMatiere();
void LibelleSurMatiereCourante(std::string& Texte);

}  // namespace grd
