#include "tables/assessment/subjects/SurMatiere.h"

#include "engine/PorteurArticle.h"

namespace grd {

const TDeclarationTable& TNetSurMatiere::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeSurMatiere;
    TDeclarationTable D("SURMATIERE", ".SRM", sizeof(T));
    D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Libelle)).Taille(TailleSurMatiereStockee);
    D.Avant(11, 0, 0, &TNetSurMatiereAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Libelle), 15)
        .Taille(20);
    D.Cle(true).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

void TNetSurMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                     const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeSurMatiere*>(Enregistrement);
    Cardinal Trouve =
        ChercherParTexteDans(Handle(), 2, Source, [](const TypeSurMatiere& S) { return S.Libelle.GetValeur(); });
    if (!Trouve) {
      TypeSurMatiere S;
      S.Libelle = Source.Libelle;
      if (!PasserelleArticles().Creer(*this, &S)) {
        Resultat = ErreurImport(("Echec de création de la sur-matière " + S.Libelle.GetValeur()).c_str());
        return;
      }
      Trouve = XiNumeroCourant(Handle());
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void InitialiserArticleSurMatiere(TypeSurMatiere& Article) { Article = TypeSurMatiere{}; }
void SauverPointeurSurMatiere() { TNetSurMatiere::SauverPointeur(); }
void RestaurerPointeurSurMatiere() { TNetSurMatiere::RestaurerPointeur(); }

void LibelleSurMatiereCourante(std::string& Texte) {
  grd::Xi<TypeSurMatiere> X = TNetSurMatiere::Courant();
  Texte = X ? X->Libelle.GetValeur() : std::string();
}

}  // namespace grd
