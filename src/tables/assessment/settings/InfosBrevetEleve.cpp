#include "tables/assessment/settings/InfosBrevetEleve.h"

#include <cstddef>

#include "engine/PortsBase.h"
#include "platform/Format.h"
#include "tables/assessment/settings/ElementPilierDeCompetence.h"
#include "tables/assessment/settings/RelationElevePilierDeCompetence.h"
#include "tables/people/Eleve.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificateurRelationElevePilierDeInfosBrevetEleve)

// ---- Table

GRD_DECLARER_TABLE(TNetInfosBrevetEleve, "INFOSBREVETELEVE", ".IBE") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Version(9, 0, 1, 0);
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Reference(GRD_CHAMP(T, NumeroRelationElevePilier), "RELATIONELEVEPILIERDECOMPETENCE", {.Traduire = true})
      .Champ(GRD_CHAMP(T, EvaluationA2LangueRegionale))
      .Champ(GRD_CHAMP(T, AvisBrevet))
      .Taille(TailleInfosBrevetEleveStockee);
  // The subjects and evaluations of the older record serve only the
  // conversion of bases older than 10; the opinion is kept.
  D.Avant(11, 0, 0, &TNetInfosBrevetEleveAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroEleve), "ELEVE", Requise)
      .Absent(GRD_CHAMP(T, NumeroRelationElevePilier))
      .Absent(GRD_CHAMP(T, EvaluationA2LangueRegionale))
      .SauterJusqua(18)
      .Champ(GRD_CHAMP(T, AvisBrevet))
      .Sauter(1)
      .Taille(TailleInfosBrevetEleveAvant11_0_0);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroEleve), ComparerCardinal);
}

void TNetInfosBrevetEleve::Initialiser() {
  TBaseNetInfosBrevetEleve::Initialiser();
  auto Description = [] {
    std::string Texte;
    DescriptionInfosBrevetEleveCourant(Texte);
    return Texte;
  };
  AjouterVerification(grd::Creer<TVerificateurReferenceCompetence>(
      offsetof(TypeInfosBrevetEleve, NumeroEleve), "ELEVE", "Vérification InfosBrevetEleve : Perte référence élève ",
      true, true, Description));
  AjouterVerification(grd::Creer<TVerificateurRelationElevePilierDeInfosBrevetEleve>());
}

IPtr<IResultat> TVerificateurRelationElevePilierDeInfosBrevetEleve::Controler(TOptionsVerificationArticle*) {
  if (!Table || !Table->Xi()) return nullptr;
  const auto& I = *static_cast<const TypeInfosBrevetEleve*>(Table->Xi().Enregistrement());
  if (!I.NumeroRelationElevePilier) return nullptr;
  TNetXi* Relations = TableNetXiDeNom(Base(), "RELATIONELEVEPILIERDECOMPETENCE");
  if (!Relations || Relations->ArticleExiste(I.NumeroRelationElevePilier)) return nullptr;
  return CreerErreur("NumeroRelationElevePilier incorrect");
}

void TVerificateurRelationElevePilierDeInfosBrevetEleve::CorrigerArticle(void* Copie) {
  static_cast<TypeInfosBrevetEleve*>(Copie)->NumeroRelationElevePilier = 0;
}

// ---- Class functions and routines

bool TInfosBrevetEleve::Lire(Cardinal Numero, TypeInfosBrevetEleve& Article) {
  if (TNetInfosBrevetEleve::Lire(Numero, Article)) return true;
  Article = TypeInfosBrevetEleve{};
  return false;
}

Cardinal TInfosBrevetEleve::NumeroDEleve(Cardinal Eleve) {
  grd::Xi<TypeInfosBrevetEleve> X = TNetInfosBrevetEleve::Courant();
  if (!X) return 0;
  TypeInfosBrevetEleve Cle;
  Cle.NumeroEleve = Eleve;
  return XiTrouverNumero(X, 2, &Cle);
}

void TInfosBrevetEleve::ListerDeRelation(Cardinal Relation, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TNetInfosBrevetEleve::Parcourir([&] {
    const auto X = TNetInfosBrevetEleve::Courant();
    if (X->NumeroRelationElevePilier == Relation) Liste.push_back(XiNumeroCourant(X));
    return false;
  });
}

void TInfosBrevetEleve::ListerRelationsLVE(const std::vector<Cardinal>& Eleves, std::vector<Cardinal>& Liste) {
  Liste.clear();
  std::vector<Cardinal> L;
  TypeInfosBrevetEleve I;
  for (Cardinal E : Eleves) {
    ListerInfosBrevetEleve(E, L);
    for (Cardinal n : L)
      if (Lire(n, I) && I.NumeroRelationElevePilier) Liste.push_back(I.NumeroRelationElevePilier);
  }
}

Cardinal TInfosBrevetEleve::ServiceLVEBrevet(Cardinal Eleve) {
  TypeInfosBrevetEleve I;
  TypeRelationElevePilierDeCompetence R;
  if (!Lire(NumeroDEleve(Eleve), I) || !I.NumeroRelationElevePilier) return 0;
  return TRelationElevePilierDeCompetence::Lire(I.NumeroRelationElevePilier, R) ? R.NumeroService : 0;
}

Cardinal TInfosBrevetEleve::EvaluationLangueRegionale(Cardinal Eleve) {
  TypeInfosBrevetEleve I;
  return Lire(NumeroDEleve(Eleve), I) ? I.EvaluationA2LangueRegionale : 0;
}

bool InfosBrevetEleveExiste(Cardinal Eleve) { return NumeroInfosBrevetEleve(Eleve) != 0; }

Cardinal NumeroInfosBrevetEleve(Cardinal Eleve) {
  const Cardinal n = TInfosBrevetEleve::NumeroDEleve(Eleve);
  // Unlike NumeroDEleve, the cursor is left on the record found.
  if (n) XiAllerANumero(TNetInfosBrevetEleve::Courant(), n);
  return n;
}

void ListerInfosBrevetEleve(Cardinal Eleve, std::vector<Cardinal>& Liste) {
  Liste.clear();
  TypeInfosBrevetEleve G;
  G.NumeroEleve = Eleve;
  TNetInfosBrevetEleve::Parcourir(
      [&] { return Liste.push_back(XiNumeroCourant(TNetInfosBrevetEleve::Courant())), false; }, 2, &G, 1);
}

void DescriptionInfosBrevetEleveCourant(std::string& Texte) {
  grd::Xi<TypeInfosBrevetEleve> X = TNetInfosBrevetEleve::Courant();
  if (!X) return Texte.clear();
  TypeEleve E;
  const std::string Nom =
      TNetEleve::Lire(X->NumeroEleve, E) ? E.Nom.GetValeur() + " " + E.Prenom.GetValeur() : std::string();
  Texte = Format("Ident = %d;", {static_cast<Integer>(X->Ident)}) + Format("Eleve = %s;", {Nom});
}

void InscrireTableInfosBrevetEleve() { InscrireTable<TNetInfosBrevetEleve>(); }

}  // namespace grd
