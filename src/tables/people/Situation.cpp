#include "tables/people/Situation.h"

namespace grd {

const TDeclarationTable& TNetSituation::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeSituation;
    TDeclarationTable D("SITUATION", ".SIT", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, LibelleLong))
        .Champ(GRD_CHAMP(T, LibelleCourt))
        .Champ(GRD_CHAMP(T, CodeSconet))
        .Taille(TailleSituationStockee);
    D.Avant(11, 0, 0, &TNetSituationAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, LibelleLong), 40)
        .Ansi(GRD_CHAMP(T, LibelleCourt), 10)
        .Ansi(GRD_CHAMP(T, CodeSconet), 1)
        .Sauter(2)
        .Taille(TailleSituationAvant11_0_0);
    D.Avant(10, 0, 0, &TNetSituationAvant10_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, LibelleCourt), 4)
        .Ansi(GRD_CHAMP(T, LibelleLong), 40)
        .Sauter(2)
        .Taille(TailleSituationAvant10_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, LibelleLong), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserSituation(TypeSituation& Article) { Article = TypeSituation{}; }
Cardinal SituationVide() { return 0; }

std::string TSituation::Libelle(Cardinal Numero) {
  TypeSituation S;
  return Lire(Numero, S) ? S.LibelleLong.GetValeur() : std::string();
}

Cardinal TSituation::ChercherParLibelle(std::string_view LibelleLong) {
  TypeSituation Cherche;
  Cherche.LibelleLong.SetValeur(LibelleLong);
  return TNetSituation::ChercherParTexte(2, Cherche, [](const TypeSituation& S) { return S.LibelleLong.GetValeur(); });
}

const TDeclarationTable& TNetTelephoneEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeTelephoneEleve;
    TDeclarationTable D("TELEPHONEELEVE", ".TEL", sizeof(T));
    const TOptionsReference Eleve{.Obligatoire = true, .Traduire = true};
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Eleve)
        .Champ(GRD_CHAMP(T, Ordre))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, TelephoneDomicile))
        .Champ(GRD_CHAMP(T, TelephoneBureau))
        .Champ(GRD_CHAMP(T, TelephonePortable))
        .Champ(GRD_CHAMP(T, AutorisationSMSDomicile))
        .Champ(GRD_CHAMP(T, AutorisationSMSBureau))
        .Taille(TailleTelephoneEleveStockee);
    D.Avant(11, 0, 0, &TNetTelephoneEleveAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Eleve)
        .Champ(GRD_CHAMP(T, Ordre))
        .Ansi(GRD_CHAMP(T, Nom), 45)
        .Ansi(GRD_CHAMP(T, TelephoneDomicile), 20)
        .Ansi(GRD_CHAMP(T, TelephoneBureau), 20)
        .Ansi(GRD_CHAMP(T, TelephonePortable), 20)
        .Champ(GRD_CHAMP(T, AutorisationSMSDomicile))
        .Champ(GRD_CHAMP(T, AutorisationSMSBureau))
        .Sauter(1)
        .Taille(TailleTelephoneEleveAvant11_0_0);
    // Before 10.0.0.0 (four numbers compared: 10.0.0.0 itself has the
    // 10.x layout).
    D.Avant(10, 0, 0, &TNetTelephoneEleveAvant10_0_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Eleve)
        .Champ(GRD_CHAMP(T, Ordre))
        .Ansi(GRD_CHAMP(T, Nom), 45)
        .Ansi(GRD_CHAMP(T, TelephoneDomicile), 20)
        .Ansi(GRD_CHAMP(T, TelephoneBureau), 20)
        .Champ(GRD_CHAMP(T, AutorisationSMSDomicile))
        .Champ(GRD_CHAMP(T, AutorisationSMSBureau))
        .Sauter(2)
        .Taille(TailleTelephoneEleveAvant10_0_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal).Par(GRD_CHAMP(T, Ordre), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroEleve), "ELEVE", "NumeroEleve incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void InitialiserTelephoneEleve(TypeTelephoneEleve& Article) { Article = TypeTelephoneEleve{}; }

Cardinal TTelephoneEleve::Chercher(Cardinal Eleve, Integer Ordre) {
  TypeTelephoneEleve Cherche;
  Cherche.NumeroEleve = Eleve;
  Cherche.Ordre = Ordre;
  grd::Xi<TypeTelephoneEleve> X = TNetTelephoneEleve::Courant();
  return X ? XiTrouverNumero(X, 2, &Cherche) : 0;
}

std::vector<Cardinal> TTelephoneEleve::Telephones(Cardinal Eleve) {
  std::vector<Cardinal> Liste;
  grd::Xi<TypeTelephoneEleve> X = TNetTelephoneEleve::Courant();
  if (!X) return Liste;
  TypeTelephoneEleve Debut;
  Debut.NumeroEleve = Eleve;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Debut);
  for (TypeTelephoneEleve T; XiIterateurSuivant(It, &T) && T.NumeroEleve == Eleve;) Liste.push_back(It.Article);
  return Liste;
}

}  // namespace grd
