#include "tables/structure/RelationGroupeClasse.h"

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"

namespace grd {

const TDeclarationTable& TNetRelationGroupeClasse::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationGroupeClasse;
    const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("RELATIONGROUPECLASSE", ".RGC", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Requise)
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise);
    D.Avant(11, 0, 0, &TNetRelationGroupeClasseAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroGroupe), "GROUPE", Requise)
        .Reference(GRD_CHAMP(T, NumeroClasse), "Classe", Requise);
    D.Cle(true).Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroClasse), ComparerCardinal).Par(GRD_CHAMP(T, NumeroGroupe), ComparerCardinal);
    D.Verifier(GRD_CHAMP(T, NumeroGroupe), "GROUPE", "NumeroGroupe incorrect", TypeCorrectionReference::Supprimer);
    D.Verifier(GRD_CHAMP(T, NumeroClasse), "Classe", "NumeroClasse incorrect", TypeCorrectionReference::Supprimer);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetRelationGroupeClasse::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat,
                                               TTranslateurCle* Traducteur, const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeRelationGroupeClasse*>(Enregistrement);
    TypeRelationGroupeClasse R;
    if (!Traducteur || !Traducteur->Traduire("Classe", Source.NumeroClasse, R.NumeroClasse)) R.NumeroClasse = 0;
    if (!Traducteur || !Traducteur->Traduire("GROUPE", Source.NumeroGroupe, R.NumeroGroupe)) R.NumeroGroupe = 0;
    grd::Xi<TypeRelationGroupeClasse> X = Handle();
    if (!X) return;
    Cardinal n = XiTrouverNumero(X, 2, &R);
    if (!n && R.NumeroClasse && R.NumeroGroupe) {
      if (PasserelleArticles().Creer(*this, &R)) {
        n = XiNumeroCourant(X);
      } else {
        Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Echec de création de la relation groupe-classe"));
      }
    }
    if (!Resultat) {
      if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Source.Ident, n);
      Numero = n;
    }
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

void InitialiserRelationGroupeClasse(TypeRelationGroupeClasse& Article) { Article = TypeRelationGroupeClasse{}; }
void SauverPointeurRelationGroupeClasse() { TNetRelationGroupeClasse::SauverPointeur(); }
void RestaurerPointeurRelationGroupeClasse() { TNetRelationGroupeClasse::RestaurerPointeur(); }

bool AjouterRelationClasseAuGroupe(Cardinal Classe, Cardinal Groupe, Cardinal* NumeroCree) {
  grd::Xi<TypeRelationGroupeClasse> X = TNetRelationGroupeClasse::Courant();
  if (!X) return false;
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), "RELATIONGROUPECLASSE");
  if (!Table) return false;
  TypeRelationGroupeClasse R;
  R.NumeroGroupe = Groupe;
  R.NumeroClasse = Classe;
  const Cardinal Avant = XiNombreArticles(X);
  if (!PasserelleArticles().Creer(*Table, &R) || XiNombreArticles(X) == Avant) return false;
  // The gateway leaves the new article current; found again to be sure.
  const Cardinal n = XiTrouverNumero(X, 2, &R);
  if (!n) return false;
  XiAllerANumero(X, n);
  if (NumeroCree) *NumeroCree = n;
  return true;
}

bool AjouterClasseCouranteAuGroupeCourant() {
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  if (C && G && XiNumeroCourant(C) && XiNumeroCourant(G))
    AjouterRelationClasseAuGroupe(XiNumeroCourant(C), XiNumeroCourant(G));
  return false;
}

void ListeRelationsDeClasse(Cardinal Classe, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationGroupeClasse G;
  G.NumeroClasse = Classe;
  TNetRelationGroupeClasse::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationGroupeClasse::Courant())), false; }, 3, &G, 1);
}

void ListeRelationsDeGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeRelationGroupeClasse G;
  G.NumeroGroupe = Groupe;
  TNetRelationGroupeClasse::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetRelationGroupeClasse::Courant())), false; }, 2, &G, 1);
}

bool ParcourirClassesDuGroupeCourant(const std::function<bool()>& Rappel) {
  grd::Xi<TypeGroupe> G = TNetGroupe::Courant();
  grd::Xi<TypeRelationGroupeClasse> X = TNetRelationGroupeClasse::Courant();
  grd::Xi<TypeClasse> C = TNetClasse::Courant();
  if (!G || !X || !C || !XiNumeroCourant(G)) return false;
  TNetClasse::TCurseurGarde GardeClasse;
  TypeRelationGroupeClasse Cle;
  Cle.NumeroGroupe = XiNumeroCourant(G);
  return TNetRelationGroupeClasse::Parcourir(
      [&] { return XiAllerANumero(C, TNetRelationGroupeClasse::Courant()->NumeroClasse) && Rappel(); }, 2, &Cle, 1);
}

void ClassesDuGroupe(Cardinal Groupe, std::vector<Cardinal>* Table) {
  if (!Table) return;
  grd::Xi<TypeRelationGroupeClasse> X = TNetRelationGroupeClasse::Courant();
  if (!X) return;
  TNetGroupe::TCurseurGarde GardeGroupe;
  TypeRelationGroupeClasse Cle;
  Cle.NumeroGroupe = Groupe;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeRelationGroupeClasse R;
  while (XiIterateurSuivant(It, &R) && R.NumeroGroupe == Groupe) Table->push_back(R.NumeroClasse);
}

}  // namespace grd
