#include "tables/people/Eleve.h"

#include <cstring>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PorteurArticle.h"
#include "engine/CommandesModification.h"
#include "engine/RegistreTablesBase.h"
#include "framework/MetaInfo.h"
#include "platform/DateHeure.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/Civilite.h"
#include "tables/people/Departement.h"
#include "tables/people/EleveAnciens.h"
#include "tables/people/Pays.h"
#include "tables/people/Profession.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/people/Situation.h"
#include "tables/people/StatutEleve.h"
#include "tables/people/VerificationsEleve.h"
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
    DeclarerLecteursAnciensEleve(D);
    // The checkers, in the order they run for each student. Only the
    // previous year's references are checked: the current year's are
    // rebuilt by the yearly imports.
    D.Verifier(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU", "InfoNaissance.NumeroLieu incorrect");
    D.Verifier(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS", "InfoNaissance.Nationalite incorrect");
    D.Verifier(GRD_CHAMP(T, InfoAnnees[0].NumeroMEF), "MEF", "InfoAnnees[LOW(TypeGenreAnnee)].NumeroMEF incorrect");
    D.Verifier(GRD_CHAMP(T, InfoAnnees[0].NumeroEtablissement), "ETABLISSEMENT",
               "InfoAnnees[LOW(TypeGenreAnnee)].NumeroEtablissement incorrect");
    D.Verifier(GRD_CHAMP(T, InfoAnnees[0].NumeroRegime), "REGIMEELEVE",
               "InfoAnnees[LOW(TypeGenreAnnee)].NumeroRegime incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroPays), "PAYS", "NumeroPays incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe", "NumeroClasseAnneePrecedente incorrect");
    D.VerifierArticle("Classes de l'élève", ControlerClassesEleve);
    D.Verifier(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT", "DernierEtablissement incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE", "NumeroExamenScolaire incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroDossierMedical), "DOSSIERMEDICAL", "NumeroDossierMedical incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroProvenance), "PROVENANCE", "NumeroProvenance incorrect");
    D.Verifier(GRD_CHAMP(T, NumeroMotifDeSortie), "MOTIFDESORTIE", "NumeroMotifDeSortie incorrect");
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

namespace {
namespace eleve_detail {

std::string TexteDateHeure(double Date) { return DateHeureEnTexte(Date); }

std::string Booleen(Byte b) { return b ? "-1" : "0"; }

}  // namespace eleve_detail
}  // namespace

IPtr<IResultat> TNetEleve::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const TypeEleve A = *static_cast<const TypeEleve*>(P1.Article);
  const TypeEleve B = *static_cast<const TypeEleve*>(P2.Article);
  TDifferencesArticles D("Différence repérée sur l'article d'Ident = " + std::to_string(A.Ident) +
                         " avec l'article d'ident = " + std::to_string(B.Ident) + " (" + A.Nom.GetValeur() + " " +
                         A.Prenom.GetValeur() + ")");
  const auto* a = reinterpret_cast<const Byte*>(&A);
  const auto* b = reinterpret_cast<const Byte*>(&B);
  for (const auto& C : Declaration().Courante().Champs) {
    if (C.Libelle == "Ident" || C.Libelle == "Appel" || C.Libelle == "LoginCAS") continue;
    // The year records are named by their kind.
    std::string L = C.Libelle;
    if (L.starts_with("InfoAnnees[0]"))
      L.replace(0, 13, "InfoAnnees[IA_Precedente]");
    else if (L.starts_with("InfoAnnees[1]"))
      L.replace(0, 13, "InfoAnnees[IA_Encours]");
    const TChampStocke& S = C.Stocke;
    const Byte* va = a + S.DecalageMemoire;
    const Byte* vb = b + S.DecalageMemoire;
    if (L == "NiveauASSR") {
      if (*va != *vb) D.AjouterTexte("Article1.NiveauASSR <> Article2.NiveauASSR");
    } else if (L == "MotDePasse") {
      if (!(A.MotDePasse == B.MotDePasse)) D.AjouterTexte("Article1.MotDePasse <> Article2.MotDePasse");
    } else if (L == "Login" || L == "LoginENT") {
      const auto& la = *reinterpret_cast<const TypeLoginCrypte*>(va);
      const auto& lb = *reinterpret_cast<const TypeLoginCrypte*>(vb);
      if (!(la == lb)) D.Ajouter(L, la.GetValeur(), lb.GetValeur());
    } else if (L == "RegimeHebdomadaire") {
      for (int j = 0; j < 7; ++j)
        for (const auto& [Bit, Repas] : {std::pair<Byte, const char*>{BitRepasMidi, "RepasMidi"}, {BitRepasSoir, "RepasSoir"}}) {
          const Byte x = A.RegimeHebdomadaire[j] & Bit, y = B.RegimeHebdomadaire[j] & Bit;
          if (x != y)
            D.AjouterTexte("Article1.RegimeHebdomadaire[" + std::to_string(j) + "](" + Repas +
                           ") = " + eleve_detail::Booleen(x) + " et Article2.RegimeHebdomadaire[" +
                           std::to_string(j) + "](" + Repas + ") = " + eleve_detail::Booleen(y));
        }
    } else if (S.Genre == TypeGenreChampStocke::Reference) {
      Cardinal na, nb;
      std::memcpy(&na, va, 4);
      std::memcpy(&nb, vb, 4);
      const Cardinal ia = IdentDeReference(P1.Base, C.TableReferencee, na);
      const Cardinal ib = IdentDeReference(P2.Base, C.TableReferencee, nb);
      if (ia != ib) D.Ajouter(L, std::to_string(ia), std::to_string(ib), true);
    } else if (S.Genre == TypeGenreChampStocke::ChaineCourte) {
      if (std::memcmp(va, vb, S.TailleMemoire()) != 0)
        D.Ajouter(L, ChaineCourteVersChaine(va, static_cast<Integer>(S.Taille)),
                  ChaineCourteVersChaine(vb, static_cast<Integer>(S.Taille)));
    } else if (S.Taille == 8) {
      double x, y;
      std::memcpy(&x, va, 8);
      std::memcpy(&y, vb, 8);
      if (x != y) D.Ajouter(L, eleve_detail::TexteDateHeure(x), eleve_detail::TexteDateHeure(y));
    } else if (S.Taille == 1) {
      if (*va != *vb) D.Ajouter(L, eleve_detail::Booleen(*va), eleve_detail::Booleen(*vb));
    } else {
      Integer x, y;
      std::memcpy(&x, va, 4);
      std::memcpy(&y, vb, 4);
      D.Comparer(L, x, y);
    }
  }
  return D.Resultat();
}

IPtr<IResultat> TNetEleve::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& Autre = *static_cast<const TypeEleve*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  grd::Xi<TypeEleve> X = Handle();
  if (!X) return nullptr;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Autre);
  TypeEleve E;
  if (XiIterateurSuivant(It, &E) && std::memcmp(&E.Nom, &Autre.Nom, sizeof E.Nom) == 0 &&
      std::memcmp(&E.Prenom, &Autre.Prenom, sizeof E.Prenom) == 0 &&
      E.InfoNaissance.Date == Autre.InfoNaissance.Date)
    Numero = static_cast<Integer>(It.Article);
  return nullptr;
}

std::string TNetEleve::TexteArticleIntrouvable(const TypeEleve& A) {
  return "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article1.Ident = " +
         std::to_string(A.Ident) + "\r\n   Article1.Nom = " + A.Nom.GetValeur() + "\r\n   Article1.Prenom = " +
         A.Prenom.GetValeur() + "\r\n   Article1.Adresse1 = " + A.Adresse1.GetValeur() + "\r\n";
}

Cardinal TNetEleve::ChercherEleveCarnelis(const TypeEleve& Carnelis) const {
  // Iterators: the cursor of this table is left alone.
  grd::Xi<TypeEleve> X = Handle();
  if (!X) return 0;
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

Integer NombreAnciensEleves(IPortBase* Base) {
  auto* B = dynamic_cast<TNetBase*>(Base);
  auto* Table = B ? dynamic_cast<TNetEleve*>(B->TableParNom("ELEVE")) : nullptr;
  return NombreAnciensElevesDe(Table ? Table->Handle() : grd::Xi<TypeEleve>());
}

Integer NombreAnciensElevesDe(grd::Xi<TypeEleve> X) {
  if (!X) return 0;
  // Key 7 sorts the mark descending: the former students come first, and
  // the first student without the mark stands just after them (past the
  // last student when every one has it).
  XiEmpilerCourant(X);
  X->Historique = 0;
  const Cardinal Position = XiChercher(X, 7);
  XiDepilerCourant(X);
  return static_cast<Integer>(Position) - 1;
}

void InitialiserModuleTablesPersonnes() {
  InscrireTable<TNetEleve>();
  InscrireTable<TNetCivilite>();
  InscrireTable<TNetPays>();
  InscrireTable<TNetDepartement>();
  InscrireTable<TNetStatutEleve>();
  InscrireTable<TNetRegimeEleve>();
  InscrireTable<TNetSituation>();
  InscrireTable<TNetTelephoneEleve>();
  InscrireTable<TNetProfession>();
  InscrireTable<TNetLienParente>();
  InscrireTable<TNetRelationProfessionSituation>();
  InscrireTable<TNetRelationClasseEleve>();
  InscrireTable<TNetRelationGroupeEleve>();
  EnregistrerCrochet("SuppressionNotesGroupe", "tables/assessment", [] { return SuppressionNotesGroupeDefinie(); });
  EnregistrerCrochet("NotesEleveSurPeriode", "tables/assessment", [] { return NotesEleveSurPeriodeDefinies(); });
  EnregistrerCrochet("SuppressionsComposeesProfessionSituation", "services",
                     [] { return SuppressionsComposeesDefinies(); });
  EnregistrerCrochet("UsagesPaysResponsables", "tables/people", [] { return UsagesPaysResponsablesDefinis(); });
  EnregistrerCrochet("HistoriqueClasseAppartenances", "tables/structure",
                     [] { return EffacerHistoriqueClasseDefini(); });
  EnregistrerCrochet("ServicesGroupesAppartenances", "tables/assessment", [] { return PortServicesGroupesDefini(); });
  EnregistrerCrochet("CompetencesChangementClasse", "tables/assessment",
                     [] { return ActualiserCompetencesChangementClasseDefini(); });
  EnregistrerEtapeBase("TNetRelationClasseEleve", [](const TypeVersion& VersionLue, IPortBase* Base) {
    if (auto* T = dynamic_cast<TNetRelationClasseEleve*>(TableNetXiDeNom(Base, "RELATIONCLASSEELEVE")))
      ApresChargementRelationClasseEleve(*T, VersionLue);
  });
  EnregistrerEtapeBase("TNetRelationGroupeEleve", [](const TypeVersion&, IPortBase* Base) {
    if (auto* T = dynamic_cast<TNetRelationGroupeEleve*>(TableNetXiDeNom(Base, "RELATIONGROUPEELEVE")))
      ApresChargementRelationGroupeEleve(*T);
  });
  EnregistrerValeurBase(ValeurNombreAnciensEleves,
                        [](IPortBase* Base) { return static_cast<double>(NombreAnciensEleves(Base)); });

}

}  // namespace grd
