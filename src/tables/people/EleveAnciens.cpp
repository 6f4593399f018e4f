#include "tables/people/EleveAnciens.h"

#include "tables/people/RoutinesEleve.h"

#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"
#include "platform/Chaines.h"
#include "values/Codage.h"
#include "values/Version.h"
#include "platform/RegistreCrochets.h"
#include "tables/people/GenerationLogin.h"
#include "tables/people/RegimeEleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RelationEleveResponsable.h"
#include "tables/people/ResponsablesAnciens.h"

namespace grd {

namespace {
namespace eleve_anciens_detail {

// The older scrambled forms.
constexpr Cardinal TailleAncienLogin = 36;
constexpr Cardinal TailleAncienMotDePasse = 16;

const TDispositionStockee& Disposition(TClass Classe) { return TNetEleve::Declaration().DispositionDeClasse(Classe); }

Integer LireEntier(const Byte* S, Cardinal Decalage) {
  Integer v = 0;
  std::memcpy(&v, S + Decalage, sizeof v);
  return v;
}

// The kinship of a legacy link: a LIENPARENTE Ident, kept as it is while the
// base has no kinship table of the frame.
Cardinal LienParente(TNetXi& TableLue, Cardinal Ident) {
  if (Ident == 0) return 0;
  TNetXi* Liens = TableNetXiDeNom(TableLue.GetBase(), "LIENPARENTE");
  if (!Liens) return Ident;
  IPtr<IResultat> Ignore;
  return Liens->NumeroDIdentLu(Ident, false, 0, false, Ignore, TableLue);
}

// The older scrambled credentials: the login (then the password) after the
// school number and its padding byte; the regional workspace login right
// after the mask byte (10.x) or after the mask's padding and the internship
// company and supervisor Idents (older layouts).
constexpr Cardinal RemplissageApresRNE = 1;
constexpr Cardinal RemplissageApresMasque = 3;
constexpr Cardinal TailleStageAncien = 8;

void Identifiants(const TDispositionStockee& L, const Byte* S, TypeEleve& E, bool ENTApresMasque) {
  using T = TypeEleve;
  const Cardinal Login = L.DecalageApres(GRD_CHAMP(T, NumeroRNE)) + RemplissageApresRNE;
  E.Login.DepuisAncienTampon(S + Login, TailleAncienLogin);
  E.MotDePasse.DepuisAncienFormat(S + Login + TailleAncienLogin, TailleAncienMotDePasse, false);
  const Cardinal ENT =
      L.DecalageApres(GRD_CHAMP(T, MasquerMDP)) + (ENTApresMasque ? 0 : RemplissageApresMasque + TailleStageAncien);
  E.LoginENT.DepuisAncienTampon(S + ENT, TailleAncienLogin);
  E.LoginCAS.SetValeur("");
}

// The internship company and supervisor Idents of the 9.x and older layouts,
// after the mask byte and its padding.
void GarderStage(TNetXi& Table, const void* Stocke, Cardinal Numero) {
  using T = TypeEleve;
  const auto* S = static_cast<const Byte*>(Stocke);
  const Cardinal Entreprise =
      Disposition(Table.ClassType()).DecalageApres(GRD_CHAMP(T, MasquerMDP)) + RemplissageApresMasque;
  const auto IdentEntreprise = static_cast<Cardinal>(LireEntier(S, Entreprise));
  const auto IdentMaitre = static_cast<Cardinal>(LireEntier(S, Entreprise + 4));
  if (LireEntier(S, 0) == 0 || Numero == 0 || (IdentEntreprise == 0 && IdentMaitre == 0)) return;
  const auto Noter = [&](const char* NomTable, Cardinal Ident, std::map<Cardinal, Cardinal>& Association) {
    TNetXi* Cible = Ident ? TableNetXiDeNom(Table.GetBase(), NomTable) : nullptr;
    if (!Cible) return;
    IPtr<IResultat> Ignore;
    const Cardinal Trouve = Cible->NumeroDIdentLu(Ident, false, 0, false, Ignore, Table);
    if (Trouve) Association[Numero] = Trouve;
  };
  Noter("ENTREPRISE", IdentEntreprise, AssociationElevesEntreprises());
  Noter("MAITREDESTAGE", IdentMaitre, AssociationElevesMaitresDeStage());
}

// The links to the responsables the legacy table made from the student's
// old record (its Ident right after DernierEtablissement, then the kinships
// of ranks 1 and 2), each created when the student lacks it. The kinships
// of 9.x and older are Idents of the old enumeration table.
void LierResponsables(TNetXi& Table, const void* Stocke, Cardinal Numero, bool LiensParEnumeration) {
  using T = TypeEleve;
  const auto* S = static_cast<const Byte*>(Stocke);
  const Cardinal Anciens = Disposition(Table.ClassType()).DecalageApres(GRD_CHAMP(T, DernierEtablissement));
  const auto Ancien = static_cast<Cardinal>(LireEntier(S, Anciens));
  if (LireEntier(S, 0) == 0 || Numero == 0 || Ancien == 0) return;
  std::set<Cardinal> Responsables;
  TNetResponsablesAvant11_0_0::ResponsablesDeAncienArticle(Ancien, Responsables);
  TNetXi* Liens = TableNetXiDeNom(Table.GetBase(), "RELATIONELEVERESPONSABLE");
  for (Cardinal Responsable : Responsables) {
    if (!Liens || TRelationEleveResponsable::LienExiste(Numero, Responsable)) continue;
    const Integer Rang = TNetResponsablesAvant11_0_0::RangDeResponsable(Responsable);
    TypeRelationEleveResponsable Lien;
    TRelationEleveResponsable::Initialiser(Lien);
    Lien.NumeroEleve = Numero;
    Lien.NumeroResponsable = Responsable;
    Lien.ResponsableLegal = Rang;
    Lien.DestinataireBulletin = TNetResponsablesAvant11_0_0::EstDestinataireBulletin(Responsable) ? 1 : 0;
    Lien.DestinataireCourrier = TNetResponsablesAvant11_0_0::EstDestinataireCourrier(Responsable) ? 1 : 0;
    Lien.NumeroEREGEP = TNetResponsablesAvant11_0_0::NumeroEREGEP(Responsable);
    Lien.AccesEspaceParents = 1;
    if (Rang == 1 || Rang == 2) {
      const auto Ident = static_cast<Cardinal>(LireEntier(S, Anciens + 4 * static_cast<Cardinal>(Rang)));
      Lien.NumeroLienParente = !Ident                 ? 0
                               : LiensParEnumeration ? TraduireAncienneEnumeration(Ident)
                                                     : LienParente(Table, Ident);
    }
    PasserelleArticles().Creer(*Liens, &Lien);  // a refusal leaves the student without that link
  }
}

// What 9.x and older layouts do not store, and their current status from
// the old enumeration table.
void CompleterAvant10(const TDispositionStockee& L, const Byte* S, TypeEleve& E) {
  Identifiants(L, S, E, false);
  E.TelephonePortable.Indicatif.SetValeur("+33");
  for (TypeInfoAnnee& A : E.InfoAnnees) A.DateDebutScolarite = A.DateFinScolarite = 0;
  E.InfoAnnees[0].NumeroStatutEleve = 0;
  const Cardinal Statut = E.InfoAnnees[1].NumeroStatutEleve;
  E.InfoAnnees[1].NumeroStatutEleve = Statut ? TraduireAncienneEnumeration(Statut) : 0;
  E.OptionLangueRegionaleA2 = 0;
  E.NumeroDossierMedical = E.NumeroProvenance = E.NumeroMotifDeSortie = 0;
  E.AdhesionTransport = 0;
  E.IdentSconet = -1;
}

// A teacher-side record: the cleared buffer, then the fields the layout
// stores (Convertir), then what it sets.
template <class F>
IPtr<IResultat> LireEnseignant(void* Memoire, TypeGenreModif GenreModif, bool Indicatif33, F&& Convertir) {
  static_assert(std::is_trivially_copyable_v<TypeEleve>);
  if (GenreModif != GM_Suppression) std::memset(Memoire, 0, sizeof(TypeEleve));
  IPtr<IResultat> R = Convertir();
  if (GenreModif == GM_Suppression) return R;
  auto& E = *static_cast<TypeEleve*>(Memoire);
  E.OptionLangueRegionaleA2 = 0;
  if (Indicatif33) E.TelephonePortable.Indicatif.SetValeur("+33");
  return R;
}

// The names, birth and address of the layouts of 9.x and 10.x.
void DebutEleve(TDispositionStockee& L) {
  using T = TypeEleve;
  L.Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Nom), 25)
      .Ansi(GRD_CHAMP(T, Prenom), 25)
      .Ansi(GRD_CHAMP(T, Prenom2), 25)
      .Ansi(GRD_CHAMP(T, Prenom3), 25)
      .Ansi(GRD_CHAMP(T, NumeroNational), 13)
      .Sauter(6)
      .Champ(GRD_CHAMP(T, InfoNaissance.Date))
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU")
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS")
      .Champ(GRD_CHAMP(T, InfoNaissance.Sexe))
      .Sauter(7)
      .Ansi(GRD_CHAMP(T, Adresse1), 32)
      .Ansi(GRD_CHAMP(T, Adresse2), 32)
      .Ansi(GRD_CHAMP(T, Adresse3), 32)
      .Ansi(GRD_CHAMP(T, Adresse4), 32)
      .Ansi(GRD_CHAMP(T, CodePostal), 10)
      .Ansi(GRD_CHAMP(T, Ville), 32)
      .Reference(GRD_CHAMP(T, NumeroPays), "PAYS")
      .Ansi(GRD_CHAMP(T, Email), 60);
}

// The names and birth of the teacher-side layouts of 9.x and 10.x.
void DebutEnseignant(TDispositionStockee& L) {
  using T = TypeEleve;
  L.Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Nom), 25)
      .Ansi(GRD_CHAMP(T, Prenom), 25)
      .Ansi(GRD_CHAMP(T, Prenom2), 13)
      .Ansi(GRD_CHAMP(T, Prenom3), 13)
      .Ansi(GRD_CHAMP(T, NumeroNational), 13)
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
      .Champ(GRD_CHAMP(T, InfoNaissance.Date))
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU")
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS")
      .Champ(GRD_CHAMP(T, InfoNaissance.Sexe))
      .Sauter(7)
      .Ansi(GRD_CHAMP(T, Adresse1), 32)
      .Ansi(GRD_CHAMP(T, Adresse2), 32)
      .Ansi(GRD_CHAMP(T, Adresse3), 32)
      .Ansi(GRD_CHAMP(T, Adresse4), 32)
      .Ansi(GRD_CHAMP(T, CodePostal), 10)
      .Ansi(GRD_CHAMP(T, Ville), 32)
      .Reference(GRD_CHAMP(T, NumeroPays), "PAYS")
      .Ansi(GRD_CHAMP(T, Email), 60);
}

// From the school leaving date on, the teacher-side layouts alike.
void FinEnseignant(TDispositionStockee& L, bool AvecAFPS, Integer Taille) {
  using T = TypeEleve;
  L.Champ(GRD_CHAMP(T, DateEntreeEtablissement))
      .Champ(GRD_CHAMP(T, DateSortieEtablissement))
      .Reference(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT")
      .Champ(GRD_CHAMP(T, Appel))
      .Champ(GRD_CHAMP(T, Historique))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE")
      .Sauter(1)
      .Champ(GRD_CHAMP(T, NiveauASSR))
      .Ansi(GRD_CHAMP(T, NumeroRNE), 8)
      .Sauter(1);
  if (AvecAFPS) L.Champ(GRD_CHAMP(T, TitulaireAFPS)).Sauter(7);
  L.Taille(Taille);
}

// A year record of the 9.x and older layouts: 16 bytes, no status nor
// schooling dates.
template <int A>
void Annee16(TDispositionStockee& L) {
  using T = TypeEleve;
  L.Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroMEF), "MEF")
      .Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroEtablissement), "ETABLISSEMENT")
      .Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroRegime), "REGIMEELEVE")
      .Champ(GRD_CHAMP(T, InfoAnnees[A].Redoublant))
      .Sauter(3);
}

// A year record of the 10.x layout: 40 aligned bytes.
template <int A>
void Annee10(TDispositionStockee& L) {
  using T = TypeEleve;
  L.Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroMEF), "MEF")
      .Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroEtablissement), "ETABLISSEMENT")
      .Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroRegime), "REGIMEELEVE")
      .Champ(GRD_CHAMP(T, InfoAnnees[A].Redoublant))
      .Sauter(3)
      .Reference(GRD_CHAMP(T, InfoAnnees[A].NumeroStatutEleve), "STATUTELEVE")
      .Sauter(4)
      .Champ(GRD_CHAMP(T, InfoAnnees[A].DateDebutScolarite))
      .Champ(GRD_CHAMP(T, InfoAnnees[A].DateFinScolarite));
}

}  // namespace eleve_anciens_detail
}  // namespace

namespace ead = eleve_anciens_detail;

void DeclarerLecteursAnciensEleve(TDeclarationTable& D) {
  using T = TypeEleve;
  TDispositionStockee& L = D.Avant(11, 0, 0, &TNetEleveAvant11_0_0::ClasseStatique);
  ead::DebutEleve(L);
  L.Ansi(GRD_CHAMP(T, TelephonePortable.Indicatif), 20)
      .Ansi(GRD_CHAMP(T, TelephonePortable.Numero), 20)
      .Champ(GRD_CHAMP(T, SMSAutorise))
      .Champ(GRD_CHAMP(T, OptionHistoireDesArts))
      .Sauter(3);
  ead::Annee10<0>(L);
  ead::Annee10<1>(L);
  L.Champ(GRD_CHAMP(T, DateEntreeEtablissement))
      .Champ(GRD_CHAMP(T, DateSortieEtablissement))
      .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
      .Reference(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT")
      // The legacy responsables record and the two kinships: read after
      // the student is inserted.
      .Sauter(12)
      .Champ(GRD_CHAMP(T, InfoParents.Orphelin))
      .Champ(GRD_CHAMP(T, InfoParents.Pupille))
      .Sauter(2)
      .Champ(GRD_CHAMP(T, NumEleveGEP))
      .Champ(GRD_CHAMP(T, Appel))
      .Champ(GRD_CHAMP(T, Historique))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE")
      .Sauter(1)
      .Champ(GRD_CHAMP(T, NiveauASSR))
      .Ansi(GRD_CHAMP(T, NumeroRNE), 8)
      .Sauter(ead::RemplissageApresRNE + ead::TailleAncienLogin + ead::TailleAncienMotDePasse)
      .Champ(GRD_CHAMP(T, MasquerMDP))
      .Sauter(ead::TailleAncienLogin)
      .Champ(GRD_CHAMP(T, RegimeHebdomadaire))
      .Champ(GRD_CHAMP(T, TitulaireAFPS))
      .Sauter(3)
      .Reference(GRD_CHAMP(T, NumeroDossierMedical), "DOSSIERMEDICAL")
      .Reference(GRD_CHAMP(T, NumeroProvenance), "PROVENANCE")
      .Reference(GRD_CHAMP(T, NumeroMotifDeSortie), "MOTIFDESORTIE")
      .Champ(GRD_CHAMP(T, AdhesionTransport))
      .Sauter(3)
      .Champ(GRD_CHAMP(T, IdentSconet))
      .Taille(TailleEleveAvant11_0_0);

  TDispositionStockee& L9 = D.Avant(10, 0, 0, &TNetEleveAvant10_0_0::ClasseStatique);
  ead::DebutEleve(L9);
  L9.Ansi(GRD_CHAMP(T, TelephonePortable.Numero), 20)
      .Champ(GRD_CHAMP(T, SMSAutorise))
      .Champ(GRD_CHAMP(T, OptionHistoireDesArts));
  ead::Annee16<0>(L9);
  ead::Annee16<1>(L9);
  L9.Champ(GRD_CHAMP(T, DateEntreeEtablissement))
      .Champ(GRD_CHAMP(T, DateSortieEtablissement))
      // The current status: an Ident of the old enumeration table.
      .Champ(GRD_CHAMP(T, InfoAnnees[1].NumeroStatutEleve))
      .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
      .Reference(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT")
      .Sauter(12)
      .Champ(GRD_CHAMP(T, InfoParents.Orphelin))
      .Champ(GRD_CHAMP(T, InfoParents.Pupille))
      .Sauter(2)
      .Champ(GRD_CHAMP(T, NumEleveGEP))
      .Champ(GRD_CHAMP(T, Appel))
      .Champ(GRD_CHAMP(T, Historique))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE")
      .Sauter(1)
      .Champ(GRD_CHAMP(T, NiveauASSR))
      .Ansi(GRD_CHAMP(T, NumeroRNE), 8)
      .Sauter(ead::RemplissageApresRNE + ead::TailleAncienLogin + ead::TailleAncienMotDePasse)
      .Champ(GRD_CHAMP(T, MasquerMDP))
      .Sauter(ead::RemplissageApresMasque + ead::TailleStageAncien + ead::TailleAncienLogin)
      .Champ(GRD_CHAMP(T, RegimeHebdomadaire))
      .Champ(GRD_CHAMP(T, TitulaireAFPS))
      .Taille(TailleEleveAvant10_0_0);

  TDispositionStockee& L8 = D.Avant(9, 0, 0, &TNetEleveAvant9_0_0::ClasseStatique);
  L8.Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Nom), 25)
      .Ansi(GRD_CHAMP(T, Prenom), 25)
      .Ansi(GRD_CHAMP(T, NumeroNational), 13)
      .Sauter(2)
      .Champ(GRD_CHAMP(T, InfoNaissance.Date))
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU")
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS")
      .Champ(GRD_CHAMP(T, InfoNaissance.Sexe))
      .Sauter(7);
  ead::Annee16<0>(L8);
  ead::Annee16<1>(L8);
  L8.Champ(GRD_CHAMP(T, DateEntreeEtablissement))
      .Champ(GRD_CHAMP(T, DateSortieEtablissement))
      .Champ(GRD_CHAMP(T, InfoAnnees[1].NumeroStatutEleve))
      .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
      .Reference(GRD_CHAMP(T, DernierEtablissement), "ETABLISSEMENT")
      .Sauter(12)
      .Champ(GRD_CHAMP(T, InfoParents.Orphelin))
      .Champ(GRD_CHAMP(T, InfoParents.Pupille))
      .Sauter(2)
      .Champ(GRD_CHAMP(T, NumEleveGEP))
      .Sauter(4)
      .Champ(GRD_CHAMP(T, Appel))
      .Champ(GRD_CHAMP(T, Historique))
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroExamenScolaire), "EXAMENSCOLAIRE")
      .Sauter(1)
      .Champ(GRD_CHAMP(T, NiveauASSR))
      .Ansi(GRD_CHAMP(T, NumeroRNE), 8)
      .Sauter(ead::RemplissageApresRNE + ead::TailleAncienLogin + ead::TailleAncienMotDePasse)
      .Champ(GRD_CHAMP(T, MasquerMDP))
      .Sauter(ead::RemplissageApresMasque + ead::TailleStageAncien + ead::TailleAncienLogin)
      .Sauter(4)  // the record's alignment
      .Taille(TailleEleveAvant9_0_0);

  TDispositionStockee& E10 = D.Avant(11, 0, 0, &TNetEleveCarnelisAvant11_0_0::ClasseStatique, true);
  ead::DebutEnseignant(E10);
  E10.Ansi(GRD_CHAMP(T, TelephonePortable.Indicatif), 20)
      .Ansi(GRD_CHAMP(T, TelephonePortable.Numero), 20)
      .Champ(GRD_CHAMP(T, SMSAutorise))
      .Champ(GRD_CHAMP(T, OptionHistoireDesArts))
      .Sauter(3);
  ead::Annee10<0>(E10);
  ead::Annee10<1>(E10);
  ead::FinEnseignant(E10, true, TailleEleveEnseignantAvant11_0_0);

  TDispositionStockee& E9 = D.Avant(10, 0, 0, &TNetEleveCarnelisAvant10_0_0::ClasseStatique, true);
  ead::DebutEnseignant(E9);
  E9.Ansi(GRD_CHAMP(T, TelephonePortable.Numero), 20)
      .Champ(GRD_CHAMP(T, SMSAutorise))
      .Champ(GRD_CHAMP(T, OptionHistoireDesArts));
  ead::Annee16<0>(E9);
  ead::Annee16<1>(E9);
  ead::FinEnseignant(E9, true, TailleEleveEnseignantAvant10_0_0);

  TDispositionStockee& E8 = D.Avant(9, 0, 0, &TNetEleveCarnelisAvant9_0_0::ClasseStatique, true);
  E8.Champ(GRD_CHAMP(T, Ident))
      .Ansi(GRD_CHAMP(T, Nom), 25)
      .Ansi(GRD_CHAMP(T, Prenom), 25)
      .Ansi(GRD_CHAMP(T, NumeroNational), 13)
      .Sauter(2)
      .Reference(GRD_CHAMP(T, NumeroClasseAnneePrecedente), "Classe")
      .Sauter(4)
      .Champ(GRD_CHAMP(T, InfoNaissance.Date))
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroLieu), "LIEU")
      .Reference(GRD_CHAMP(T, InfoNaissance.NumeroPaysNat), "PAYS")
      .Champ(GRD_CHAMP(T, InfoNaissance.Sexe))
      .Sauter(7);
  ead::Annee16<0>(E8);
  ead::Annee16<1>(E8);
  ead::FinEnseignant(E8, false, TailleEleveEnseignantAvant9_0_0);
}

IPtr<IResultat> TNetEleveAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                         TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  auto& E = *static_cast<TypeEleve*>(Memoire);
  ead::Identifiants(ead::Disposition(ClassType()), static_cast<const Byte*>(Stocke), E, true);
  E.OptionLangueRegionaleA2 = 0;
  return R;
}

IPtr<IResultat> TNetEleveAvant11_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> R = TNetEleve::ApresLectureArticle(Stocke, Numero, Memoire);
  ead::LierResponsables(*this, Stocke, Numero, false);
  return R;
}

IPtr<IResultat> TNetEleveAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                         TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  ead::CompleterAvant10(ead::Disposition(ClassType()), static_cast<const Byte*>(Stocke),
                        *static_cast<TypeEleve*>(Memoire));
  return R;
}

IPtr<IResultat> TNetEleveAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                        TypeGenreModif GenreModif) {
  IPtr<IResultat> R = TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  if (GenreModif == GM_Suppression) return R;
  auto& E = *static_cast<TypeEleve*>(Memoire);
  ead::CompleterAvant10(ead::Disposition(ClassType()), static_cast<const Byte*>(Stocke), E);
  for (auto* T : {&E.Prenom2, &E.Prenom3}) T->SetValeur("");
  for (auto* T : {&E.Adresse1, &E.Adresse2, &E.Adresse3, &E.Adresse4, &E.Ville}) T->SetValeur("");
  E.CodePostal.SetValeur("");
  E.Email.SetValeur("");
  E.TelephonePortable.Numero.SetValeur("");
  E.NumeroPays = 0;
  E.SMSAutorise = E.OptionHistoireDesArts = E.TitulaireAFPS = 0;
  for (Byte& b : E.RegimeHebdomadaire) b = 0;
  return R;
}

IPtr<IResultat> TNetEleveAvant9_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> R = TNetEleve::ApresLectureArticle(Stocke, Numero, Memoire);
  ead::GarderStage(*this, Stocke, Numero);
  ead::LierResponsables(*this, Stocke, Numero, true);
  return R;
}

IPtr<IResultat> TNetEleveAvant10_0_0::ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) {
  IPtr<IResultat> R = TNetEleve::ApresLectureArticle(Stocke, Numero, Memoire);
  ead::GarderStage(*this, Stocke, Numero);
  ead::LierResponsables(*this, Stocke, Numero, true);
  return R;
}

namespace {
namespace eleve_anciens_detail {

constexpr Integer LongueurCodeEleveAncien = 6;

template <class F>
void ParcourirEleves(F&& Traiter) {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Integer i = 0; i < Numeros.Count; ++i) {
    TypeEleve E;
    if (TNetEleve::Lire(Numeros.GetItem(i), E)) Traiter(Numeros.GetItem(i), E);
  }
}

bool Modifier(Cardinal Numero, const TypeEleve& E) {
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), "ELEVE");
  return Table && PasserelleArticles().Modifier(*Table, Numero, &E);
}

void DecouperPrenoms() {
  ParcourirEleves([](Cardinal Numero, TypeEleve E) {
    const std::string Prenom = E.Prenom.GetValeur();
    std::string Mot1, Mot2, Reste;
    DecouperNomComplet(Prenom, Mot1, Mot2, Reste);
    if (Trim(Mot1) == Trim(Prenom)) return;
    TypeEleve Cle = E;
    Cle.Prenom.SetValeur(Mot1);
    TIterateurXi It;
    XiIterateurDepuis(It, TNetEleve::Courant(), 2, &Cle);
    TypeEleve Trouve;
    if (XiIterateurSuivant(It, &Trouve) && Trouve.Nom == Cle.Nom && Trouve.Prenom == Cle.Prenom &&
        Trouve.InfoNaissance.Date == Cle.InfoNaissance.Date)
      return;
    E.Prenom.SetValeur(Mot1);
    E.Prenom2.SetValeur(Mot2);
    E.Prenom3.SetValeur(Reste);
    Modifier(Numero, E);  // a refusal leaves the student as loaded
  });
}

// Another student than Numero has that login.
bool LoginPrisParAutreEleve(const TypeLoginCrypte& Login, Cardinal Numero) {
  bool Pris = false;
  ParcourirEleves([&](Cardinal n, const TypeEleve& E) { Pris = Pris || (n != Numero && E.Login == Login); });
  return Pris;
}

// Students of bases before 8.0.0 had no credentials: a login from their
// names (numbered while taken, at most 1000 times) and a password of six
// distinct capitals and digits, both from the secure source.
void DonnerIdentifiants() {
  ParcourirEleves([](Cardinal Numero, TypeEleve E) {
    if (E.Historique) return;
    const std::string Base = BaseLoginDepuisNom(E.Nom.GetValeur(), E.Prenom.GetValeur(), false);
    ChoisirLogin(
        E.Login, Base, [&Base](Integer i) { return Base + IntToStr(i); },
        [Numero](const TypeLoginCrypte& L) { return LoginPrisParAutreEleve(L, Numero); }, 1000);
    if (!Modifier(Numero, E)) return;
    E.MotDePasse.SetValeur(TCustomCodage::GenererCode(LongueurCodeEleveAncien, true, true, false));
    Modifier(Numero, E);
  });
}

// Bases before 9.0.0 had no weekly regime: each day takes the meals of the
// student's current-year regime.
void DonnerRegimesHebdomadaires() {
  // Regimes still held raw (not built on the frame) cannot be read.
  if (!dynamic_cast<TNetRegimeEleve*>(TableNetXiDeNom(BaseDIndexCourant(), "REGIMEELEVE"))) return;
  ParcourirEleves([](Cardinal Numero, TypeEleve E) {
    TypeRegimeEleve Regime;
    const Cardinal n = E.InfoAnnees[IA_Encours].NumeroRegime;
    if (n == 0 || !TNetRegimeEleve::Lire(n, Regime)) return;
    const Byte Repas = Regime.Genre & (RepasDans(RepasMidi) | RepasDans(RepasSoir));
    bool Change = false;
    for (Byte& Jour : E.RegimeHebdomadaire) {
      Change = Change || Jour != Repas;
      Jour = Repas;
    }
    if (Change) Modifier(Numero, E);
  });
}

// The tick is memory-only: written straight into the index.
void Decocher() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  if (!X) return;
  TNetEleve::Parcourir([&] {
    if (X->Coche) {
      X->Coche = 0;
      XiModifier(X);
    }
    return false;
  });
}

TCreerInfosBrevetEleve& CreerInfosBrevet() {
  static TCreerInfosBrevetEleve C;
  return C;
}

TPortsStagesAnciensEleves& PortsStages() {
  static TPortsStagesAnciensEleves P;
  return P;
}

void CreerInfosBrevetDesEleves() {
  if (!CreerInfosBrevet()) return;
  const double Premier = PremierJourAnnee(), Dernier = DernierJourAnneeScolaire();
  ParcourirEleves([&](Cardinal Numero, const TypeEleve&) {
    if (const Cardinal Classe = ClasseEleve(Numero, Premier, Dernier)) CreerInfosBrevet()(Numero, Classe);
  });
}

void SupprimerResponsablesDesElevesHistoriques() {
  TNetXi* Liens = TableNetXiDeNom(BaseDIndexCourant(), "RELATIONELEVERESPONSABLE");
  TNetXi* Responsables = TableNetXiDeNom(BaseDIndexCourant(), "RESPONSABLE");
  if (!Liens) return;
  std::vector<Cardinal> Relations;
  std::set<Cardinal> Touches;
  ParcourirEleves([&](Cardinal Numero, const TypeEleve& E) {
    if (!E.Historique) return;
    std::vector<Cardinal> DeEleve;
    TListeRelationEleveResponsable::RelationsDeEleve(Numero, DeEleve);
    for (Cardinal r : DeEleve) {
      TypeRelationEleveResponsable L;
      if (TRelationEleveResponsable::Lire(r, L)) Touches.insert(L.NumeroResponsable);
      Relations.push_back(r);
    }
  });
  for (Cardinal r : Relations) PasserelleArticles().Supprimer(*Liens, r);
  if (!Responsables) return;
  for (Cardinal R : Touches)
    if (TListeRelationEleveResponsable::NombreEleves(R) == 0) PasserelleArticles().Supprimer(*Responsables, R);
}

}  // namespace eleve_anciens_detail
}  // namespace

void TraitementsApresChargementEleve(const TypeVersion& VersionBase, IPortBase* Base) {
  if (!Base) Base = BaseDIndexCourant();
  if (VersionInferieure(VersionBase, {8, 0, 0})) ead::DonnerIdentifiants();
  if (VersionInferieure(VersionBase, {9, 0, 0})) {
    ead::DonnerRegimesHebdomadaires();
    ead::DecouperPrenoms();
  }
  if (VersionInferieure(VersionBase, {9, 0, 16})) ead::Decocher();
  if (VersionInferieure(VersionBase, {10, 1, 0}))
    ead::ParcourirEleves([](Cardinal Numero, TypeEleve E) {
      if (E.IdentSconet == -1) return;
      E.IdentSconet = -1;
      ead::Modifier(Numero, E);
    });
  if (VersionInferieure(VersionBase, {11, 0, 17}) || (Base && (Base->DrapeauxOptions() & OptionBaseReparerAppartenances)))
    ead::CreerInfosBrevetDesEleves();
  ead::SupprimerResponsablesDesElevesHistoriques();
}

void DefinirCreerInfosBrevetEleve(TCreerInfosBrevetEleve Creer) { ead::CreerInfosBrevet() = std::move(Creer); }

std::map<Cardinal, Cardinal>& AssociationElevesEntreprises() {
  static std::map<Cardinal, Cardinal> A;
  return A;
}
std::map<Cardinal, Cardinal>& AssociationElevesMaitresDeStage() {
  static std::map<Cardinal, Cardinal> A;
  return A;
}

void DefinirPortsStagesAnciensEleves(TPortsStagesAnciensEleves Ports) { ead::PortsStages() = std::move(Ports); }

void EnregistrerCrochetsEleveAnciens() {
  EnregistrerCrochet("InfosBrevetAnciensEleves", "tables/assessment", [] { return UnDefini(ead::CreerInfosBrevet()); });
  EnregistrerCrochet("StagesAnciensEleves", "tables/publication", [] {
    return UnDefini(ead::PortsStages().CreerStage, ead::PortsStages().EntrepriseDuMaitreDeStage);
  });
}

void CreerStagesDesAnciensEleves(std::string_view Libelle) {
  auto& Entreprises = AssociationElevesEntreprises();
  auto& Maitres = AssociationElevesMaitresDeStage();
  const TPortsStagesAnciensEleves& P = ead::PortsStages();
  if (P.CreerStage) {
    for (const auto& [Eleve, Entreprise] : Entreprises) {
      const auto Maitre = Maitres.find(Eleve);
      P.CreerStage(Libelle, Eleve, Entreprise, Maitre == Maitres.end() ? 0 : Maitre->second);
    }
    for (const auto& [Eleve, Maitre] : Maitres)
      if (!Entreprises.count(Eleve))
        P.CreerStage(Libelle, Eleve, P.EntrepriseDuMaitreDeStage ? P.EntrepriseDuMaitreDeStage(Maitre) : 0, Maitre);
  }
  Entreprises.clear();
  Maitres.clear();
}

IPtr<IResultat> TNetEleveCarnelisAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                 TypeGenreModif GenreModif) {
  return ead::LireEnseignant(Memoire, GenreModif, false,
                             [&] { return TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif); });
}
IPtr<IResultat> TNetEleveCarnelisAvant10_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                 TypeGenreModif GenreModif) {
  return ead::LireEnseignant(Memoire, GenreModif, true,
                             [&] { return TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif); });
}
IPtr<IResultat> TNetEleveCarnelisAvant9_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                                TypeGenreModif GenreModif) {
  return ead::LireEnseignant(Memoire, GenreModif, false,
                             [&] { return TNetEleve::ConvertirArticleLu(Stocke, Memoire, GenreModif); });
}

}  // namespace grd
