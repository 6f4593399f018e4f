#include "tables/people/Eleve.h"

#include "engine/PorteurArticle.h"
#include "framework/MetaInfo.h"
#include "values/Brouillage.h"
#include "values/UtilitaireChaine.h"

namespace grd {

Integer ComparerChampsBrouillesCle(const void* A, const void* B, Integer Taille) {
  return ComparerChampsBrouilles(A, B, static_cast<std::size_t>(std::max<Integer>(Taille, 0)));
}

const TDeclarationTable& TNetEleve::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeEleve;
    TDeclarationTable D("ELEVE", ".ELE", sizeof(T));
    TDispositionStockee& C = D.Courante();
    C.Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Prenom))
        .Champ(GRD_CHAMP(T, Prenom2))
        .Champ(GRD_CHAMP(T, Prenom3))
        .Champ(GRD_CHAMP(T, NumeroNational))
        .Champ(GRD_CHAMP(T, InfoNaissance.Date))
        .Reference(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU")
        .Reference(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS")
        .Champ(GRD_CHAMP(T, InfoNaissance.Sexe))
        .Champ(GRD_CHAMP(T, Adresse1))
        .Champ(GRD_CHAMP(T, Adresse2))
        .Champ(GRD_CHAMP(T, Adresse3))
        .Champ(GRD_CHAMP(T, Adresse4))
        .Champ(GRD_CHAMP(T, CodePostal))
        .Champ(GRD_CHAMP(T, Ville))
        .Reference(GRD_CHAMP(T, NumeroPays), "PAYS")
        .Champ(GRD_CHAMP(T, Email))
        .Champ(GRD_CHAMP(T, TelephonePortable.Indicatif))
        .Champ(GRD_CHAMP(T, TelephonePortable.Numero))
        .Champ(GRD_CHAMP(T, SMSAutorise))
        .Champ(GRD_CHAMP(T, OptionHistoireDesArts));
    C.Reference(GRD_CHAMP(T, InfoAnnees[0].NumeroMEF), "MEF")
        .Reference(GRD_CHAMP(T, InfoAnnees[0].NumeroEtablissement), "ETABLISSEMENT")
        .Reference(GRD_CHAMP(T, InfoAnnees[0].NumeroRegime), "REGIMEELEVE")
        .Champ(GRD_CHAMP(T, InfoAnnees[0].Redoublant))
        .Reference(GRD_CHAMP(T, InfoAnnees[0].NumeroStatutEleve), "STATUTELEVE")
        .Champ(GRD_CHAMP(T, InfoAnnees[0].DateDebutScolarite))
        .Champ(GRD_CHAMP(T, InfoAnnees[0].DateFinScolarite));
    C.Reference(GRD_CHAMP(T, InfoAnnees[1].NumeroMEF), "MEF")
        .Reference(GRD_CHAMP(T, InfoAnnees[1].NumeroEtablissement), "ETABLISSEMENT")
        .Reference(GRD_CHAMP(T, InfoAnnees[1].NumeroRegime), "REGIMEELEVE")
        .Champ(GRD_CHAMP(T, InfoAnnees[1].Redoublant))
        .Reference(GRD_CHAMP(T, InfoAnnees[1].NumeroStatutEleve), "STATUTELEVE")
        .Champ(GRD_CHAMP(T, InfoAnnees[1].DateDebutScolarite))
        .Champ(GRD_CHAMP(T, InfoAnnees[1].DateFinScolarite));
    C.Champ(GRD_CHAMP(T, DateEntreeEtablissement))
        .Champ(GRD_CHAMP(T, DateSortieEtablissement))
        .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
        .Reference(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT")
        .Champ(GRD_CHAMP(T, InfoParents.Orphelin))
        .Champ(GRD_CHAMP(T, InfoParents.Pupille))
        .Champ(GRD_CHAMP(T, NumEleveGEP))
        .Champ(GRD_CHAMP(T, Appel))
        .Champ(GRD_CHAMP(T, Historique))
        .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE")
        .Champ(GRD_CHAMP(T, OptionLangueRegionaleA2))
        .Champ(GRD_CHAMP(T, NiveauASSR))
        .Champ(GRD_CHAMP(T, NumeroRNE))
        .Champ(GRD_CHAMP(T, Login))
        .Champ(GRD_CHAMP(T, MotDePasse))
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, LoginENT))
        .Champ(GRD_CHAMP(T, LoginCAS))
        .Champ(GRD_CHAMP(T, RegimeHebdomadaire))
        .Champ(GRD_CHAMP(T, TitulaireAFPS))
        .Reference(GRD_CHAMP(T, NumeroDossierMedical), "DOSSIERMEDICAL")
        .Reference(GRD_CHAMP(T, NumeroProvenance), "PROVENANCE")
        .Reference(GRD_CHAMP(T, NumeroMotifDeSortie), "MOTIFDESORTIE")
        .Champ(GRD_CHAMP(T, AdhesionTransport))
        .Champ(GRD_CHAMP(T, IdentSconet))
        .Taille(TailleEleveStockee);
    D.Cle(true)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, InfoNaissance.Date), ComparerReels);
    D.Cle(false).Par(GRD_CHAMP(T, NumEleveGEP), ComparerCardinal).Par(GRD_CHAMP(T, NumeroRNE), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Coche), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroNational), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Historique), ComparerOctetDecroissant);
    D.Cle(false).Par(GRD_CHAMP(T, LoginENT), ComparerChampsBrouillesCle);
    D.Cle(false).Par(GRD_CHAMP(T, Login), ComparerChampsBrouillesCle);
    D.Cle(false).Par(GRD_CHAMP(T, IdentSconet), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetEleve::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> Resultat = TBaseNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Creation) {
    auto* E = static_cast<TypeEleve*>(Memoire);
    E->Extrait = 1;
    E->Coche = 0;
  }
  return Resultat;
}

Cardinal TNetEleve::ChercherEleveCarnelis(const TypeEleve& Carnelis) {
  grd::Xi<TypeEleve> X = Courant();
  if (!X) return 0;
  TCurseurGarde Garde;
  TypeEleve Trouve;
  TIterateurXi It;
  // Key 2: the first student at or after (Nom, Prenom, date of birth).
  XiIterateurDepuis(It, X, 2, &Carnelis);
  if (XiIterateurSuivant(It, &Trouve) &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Nom.GetValeur(), Carnelis.Nom.GetValeur()) &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Prenom.GetValeur(), Carnelis.Prenom.GetValeur()) &&
      Trouve.InfoNaissance.Date == Carnelis.InfoNaissance.Date)
    return It.Article;
  // Each next step only when the former ones matched nothing.
  if (!Carnelis.NumeroNational.GetValeur().empty()) {
    XiIterateurDepuis(It, X, 6, &Carnelis);
    if (XiIterateurSuivant(It, &Trouve) &&
        !TUtilitaireChaine::ChainesDifferentes(Trouve.NumeroNational.GetValeur(), Carnelis.NumeroNational.GetValeur()))
      return It.Article;
  }
  if (Carnelis.NumEleveGEP != 0) {
    XiIterateurDepuis(It, X, 3, &Carnelis);
    if (XiIterateurSuivant(It, &Trouve) && Trouve.NumEleveGEP == Carnelis.NumEleveGEP) return It.Article;
  }
  XiIterateurDepuis(It, X, 1, &Carnelis);
  if (XiIterateurSuivant(It, &Trouve) && Trouve.Ident == Carnelis.Ident) return It.Article;
  return 0;
}

void TNetEleve::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto* Carnelis = static_cast<const TypeEleve*>(Enregistrement);
    const Cardinal Trouve = ChercherEleveCarnelis(*Carnelis);
    if (!Trouve) return;
    if (Traducteur) Traducteur->AjouterTraduction(GetNom(), Carnelis->Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

void InitialiserEleve(TypeEleve& Article, std::string_view IndicatifParDefaut) {
  Article = TypeEleve{};
  Article.Login.SetValeur("");
  Article.LoginENT.SetValeur("");
  Article.LoginCAS.SetValeur("");
  Article.MotDePasse.SetValeur("");
  Article.Extrait = 1;
  Article.Coche = 0;
  Article.TelephonePortable.Indicatif.SetValeur(IndicatifParDefaut);
}

void InitialiserModuleTablesPersonnes() {
  TNetEleve::Declaration();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseObjetSerialisable*>(TNetEleve::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
