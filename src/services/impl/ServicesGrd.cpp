#include "services/impl/ServicesGrd.h"

#include <array>
#include <string>

#include "engine/NetBase.h"
#include "engine/NetXi.h"
#include "engine/ResultatsBase.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresBase.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "engine/programme/ProgrammeBase.h"
#include "engine/programme/TableFichiersExternes.h"
#include "net/PortsControles.h"
#include "tables/people/Eleve.h"
#include "tables/structure/AnnulationCours.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/InformationBase.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/MotifDeSortie.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "tables/structure/Provenance.h"
#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/Sequence.h"
#include "tables/structure/SubstitutCours.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServicesGrd)

namespace {

constexpr std::string_view EntitesServices[] = {
#define X(E) #E,
#include "services/impl/TablesServices.inc"
#undef X
};

template <class T>
T& SectionDe(const TServicesGrd& S, std::string_view Code) {
  auto* Section = dynamic_cast<T*>(SectionParametres(S.BaseGrd(), Code));
  if (!Section) ErreurTranstypage();
  return *Section;
}

template <class T>
T& TableDe(const TServicesGrd& S, std::string_view Entite) {
  auto* Table = dynamic_cast<T*>(&S.NetTableDe(Entite));
  if (!Table) ErreurTranstypage();
  return *Table;
}

}  // namespace

ITableMoteur* TBaseMoteurNetBase::TableParNom(std::string_view Nom) {
  return Base ? dynamic_cast<ITableMoteur*>(Base->TableParNom(std::string(Nom))) : nullptr;
}

TServicesGrd::TServicesGrd(TListeProxiesServicesInvocables* LRegistre, TNetBase* LBase)
    // The adapter is a member: its address is all the parent keeps, and it is
    // used only once the object is whole.
    : TServicesBaseTransactionnel(LRegistre, &Moteur), NetBase(LBase), Moteur(LBase) {}

TGrdCustomNetBase& TServicesGrd::BaseGrd() const {
  auto* B = dynamic_cast<TGrdCustomNetBase*>(NetBase);
  if (!B) ErreurTranstypage();
  return *B;
}

TParametresConfiguration& TServicesGrd::ParametresConfiguration() const {
  return SectionDe<TParametresConfiguration>(*this, CodeConfiguration);
}
TParametresAbsence& TServicesGrd::ParametresAbsence() const { return SectionDe<TParametresAbsence>(*this, CodeAbsence); }
TParametresBrevet& TServicesGrd::ParametresBrevet() const { return SectionDe<TParametresBrevet>(*this, CodeBrevet); }
TParametresTmx& TServicesGrd::ParametresTmx() const { return SectionDe<TParametresTmx>(*this, CodeTmx); }
TParametresExport& TServicesGrd::ParametresExport() const { return SectionDe<TParametresExport>(*this, CodeExport); }
TParametresNotation& TServicesGrd::ParametresNotation() const {
  return SectionDe<TParametresNotation>(*this, CodeNotation);
}
TParametresImpression& TServicesGrd::ParametresImpression() const {
  return SectionDe<TParametresImpression>(*this, CodeImpression);
}
TParametresPropriete& TServicesGrd::ParametresPropriete() const {
  return SectionDe<TParametresPropriete>(*this, CodePropriete);
}
TParametresTemps& TServicesGrd::ParametresTemps() const { return SectionDe<TParametresTemps>(*this, CodeTemps); }
TParametresIdentite& TServicesGrd::ParametresIdentite() const {
  return SectionDe<TParametresIdentite>(*this, CodeIdentite);
}
TParametresInfosEtablissement& TServicesGrd::ParametresInfosEtablissement() const {
  return SectionDe<TParametresInfosEtablissement>(*this, CodeInfosEtablissement);
}
TParametresLibelleHeure& TServicesGrd::ParametresLibelleHeure() const {
  return SectionDe<TParametresLibelleHeure>(*this, CodeLibelleHeure);
}

std::span<const std::string_view> TServicesGrd::EntitesTables() { return EntitesServices; }

TCustomNetTable& TServicesGrd::NetTableDe(std::string_view Entite) const {
  TGrdCustomNetBase& B = BaseGrd();
  const std::string Classe = "TNet" + std::string(Entite);
  for (std::string_view e : EntitesServices) {
    if (e != Entite) continue;
    for (const TypeItemProgramme& Item : ItemsProgramme())
      if (Item.Classe == Classe)
        if (auto* Table = dynamic_cast<TCustomNetTable*>(B.TableParNom(std::string(Item.Nom)))) return *Table;
  }
  ErreurTranstypage();
}

#define GRD_SVC_DEFINIR_ACCESSEUR(E) \
  TNet##E& TServicesGrd::Net##E() const { return TableDe<TNet##E>(*this, #E); }
GRD_TABLES_SERVICES_CONSTRUITES(GRD_SVC_DEFINIR_ACCESSEUR)
#undef GRD_SVC_DEFINIR_ACCESSEUR

namespace {
template <class R>
[[noreturn]] void LeverRefusTable(TNetXi& Table) {
  R* Refus = Creer<R>(false, nullptr, true);
  Refus->SetTable(&Table);
  IPtr<IResultat> Garde(static_cast<IResultat*>(Refus));
  Refus->Lever();
  throw EResultat(Garde);
}
// Any result of a change is a refusal, a cancellation included (a unique
// key that refused a creation): the change did not happen, and the caller
// must not take it as done.
void LeverSiRefus(const IPtr<IResultat>& R) {
  if (!R) return;
  if (auto* r = dynamic_cast<TResultat*>(R.get())) r->Lever();
  throw EResultat(R);
}
}  // namespace

void TServicesGrd::LireArticle(TNetXi& Table, Cardinal Numero, TypeOptionsAccesArticle Options, void* Article) {
  if (Numero == 0 || !Table.ChargerArticle(Numero, Article)) LeverRefusTable<TResultatBaseArticleInexistant>(Table);
  if ((Options & OAA_RefuserArticleParDefaut) && Table.EstArticleParDefaut(Article))
    LeverRefusTable<TResultatBaseArticleParDefaut>(Table);
}

void TServicesGrd::VerifierArticle(TNetXi& Table, Cardinal Numero, TypeOptionsAccesArticle Options) {
  if (Numero == 0 && (Options & OAA_AccepterNumeroVide)) return;
  if (Numero == 0 || !Table.ArticleExiste(Numero)) LeverRefusTable<TResultatBaseArticleInexistant>(Table);
  if ((Options & OAA_RefuserArticleParDefaut) && Table.EstNumeroParDefaut(Numero))
    LeverRefusTable<TResultatBaseArticleParDefaut>(Table);
}

void TServicesGrd::VerifierArticle(const TNumeroEtGenreSerialisable& Designateur, TypeOptionsAccesArticle Options) {
  const std::string_view Nom = Designateur.NomTableGenre(Designateur.Genre);
  auto* Table = NetBase && !Nom.empty() ? dynamic_cast<TNetXi*>(NetBase->TableParNom(std::string(Nom))) : nullptr;
  if (Table) return VerifierArticle(*Table, Designateur.Numero, Options);
  if (Designateur.Numero == 0 && (Options & OAA_AccepterNumeroVide)) return;
  Creer<TErreur>(std::string("Article Inexistant"))->Lever();
}

void TServicesGrd::CreerArticle(TNetXi& Table, void* Article, Cardinal& Numero) {
  LeverSiRefus(Table.CreerArticle(Article, Numero));
}

void TServicesGrd::ModifierArticle(TNetXi& Table, Cardinal Numero, const void* Article) {
  LeverSiRefus(Table.ModifierArticle(Numero, Article));
}

void TServicesGrd::SupprimerArticle(TNetXi& Table, Cardinal Numero) { LeverSiRefus(Table.SupprimerArticle(Numero)); }

IPtr<IResultat> TServicesGrd::OperationTableau(TResultatOperationTableau* Resultat, TNetXi& Table,
                                               const std::vector<Cardinal>& Numeros, TypeOptionOperationTableau Option,
                                               const std::function<IPtr<IResultat>(Cardinal)>& Element) {
  IPtr<IResultat> Garde(static_cast<IResultat*>(Resultat));
  Resultat->SetTable(&Table);
  const bool Continuer = Option != OOT_AnnulerSiErreur;
  IPtr<IProgression> Progression;
  DebuterProgression(Progression);
  struct TFin {
    IPtr<IProgression>& P;
    ~TFin() { TerminerProgression(P); }
  } Fin{Progression};
  for (std::size_t i = 0; i < Numeros.size(); ++i) {
    const Cardinal n = Numeros[i];
    IPtr<IResultat> R;
    try {
      R = Element(n);
    } catch (EResultat& E) {
      // A refused element is recorded without advancing the progress.
      Resultat->AjouterExceptionElement(E, n, Continuer);
      continue;
    }
    TResultatOperationTableau::AjouterResultatElement(Resultat, R.get(), n, Continuer);
    AvancerProgression(Progression.get(), static_cast<Integer>(i), static_cast<Integer>(Numeros.size()));
  }
  IPtr<IResultat> Sortie;
  TResultatOperationTableau::ResultatSiNecessaire(Resultat, Sortie, Option);
  return Sortie;
}

void TServicesGrd::DebuterProgression(IPtr<IProgression>& Progression) { Progression = nullptr; }

void TServicesGrd::AvancerProgression(IProgression* Progression, Integer Indice, Integer Nombre) {
  if (!Progression) return;
  if (Indice == 0) {
    Progression->Afficher();
    Progression->SetValeurMax(static_cast<Cardinal>(Nombre));
  }
  Progression->SetValeur(static_cast<Cardinal>(Indice));
  Progression->Avancer(1);
}

void TServicesGrd::TerminerProgression(IPtr<IProgression>& Progression) {
  if (!Progression) return;
  Progression->Masquer();
  Progression = nullptr;
}

}  // namespace grd
