#include "values/ResultatOperationTableau.h"

#include "framework/Traces.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatOperationTableau)

namespace {

// Stands for an article the table cannot convert.
constexpr Cardinal ArticleInconnu = 0xFFFFFFFFu;

void EcrireArticles(IFormatter& Formatter, const TArrayOfNumero& Articles, ITableMoteur* Table) {
  const Integer Nombre = Articles.GetNombreElements();
  Formatter.EcrireInteger(Nombre);
  for (Integer i = 0; i < Nombre; ++i) {
    const Cardinal Numero = Articles.GetElement(i);
    Cardinal Ident = Numero;
    if (Table && !Table->IdentDeNumero(Numero, Ident)) Ident = ArticleInconnu;
    Formatter.EcrireCardinal(Ident);
  }
}

void LireArticles(IFormatter& Formatter, TArrayOfNumero& Articles, ITableMoteur* Table) {
  Articles.Vider();
  Integer Nombre = 0;
  if (Formatter.LireInteger(Nombre) < 0) return;
  // Each article takes four bytes: a count beyond what the stream holds is
  // damage, found before anything is allocated.
  TStream* Flux = Formatter.Flux();
  if (Nombre < 0 || (Flux && Nombre > Flux->Restant() / 4)) throw EReadError("Erreur de lecture du flux");
  for (Integer i = 0; i < Nombre; ++i) {
    Cardinal Ident = 0;
    if (Formatter.LireCardinal(Ident) < 0) return;
    Cardinal Numero = Ident;
    if (Table && !Table->NumeroDIdent(Ident, Numero)) Numero = ArticleInconnu;
    Articles.Ajouter(Numero);
  }
}

}  // namespace

TResultatOperationTableau::TResultatOperationTableau(bool Temporaire, IInterface* Conteneur,
                                                     bool DetruireSurDerniereReference)
    : TResultat(Temporaire, Conteneur, DetruireSurDerniereReference) {
  Possede<TArrayOfNumero> LesEchecs(Creer<TArrayOfNumero>(true, false));
  Annulations = Creer<TArrayOfNumero>(true, false);
  Echecs = LesEchecs.release();
}

TResultatOperationTableau::~TResultatOperationTableau() {
  FreeAndNil(Echecs);
  FreeAndNil(Annulations);
}

bool TResultatOperationTableau::EstErreur() { return Echecs->GetNombreElements() > 0; }

bool TResultatOperationTableau::EstAnnulation() {
  return NombreSucces == 0 && Annulations->GetNombreElements() > 0 && Echecs->GetNombreElements() > 0 &&
         Echecs->EstInclusDans(*Annulations);
}

void TResultatOperationTableau::Serialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Serialiser(Formatter, Format);
  Formatter.EcrireString(Table ? Table->Nom() : std::string());
  Formatter.EcrireInteger(NombreSucces);
  EcrireArticles(Formatter, *Echecs, Table);
  EcrireArticles(Formatter, *Annulations, Table);
}

void TResultatOperationTableau::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Deserialiser(Formatter, Format);
  std::string NomTable;
  Formatter.LireString(NomTable);
  Table = nullptr;
  if (!NomTable.empty()) {
    IBaseMoteur* Base = BaseCourante();
    Table = Base ? Base->TableParNom(NomTable) : nullptr;
    if (!Table)
      throw EReadError(grd::Format("Table \"%s\" inconnue de la base courante : résultat illisible", {NomTable}));
  }
  Formatter.LireInteger(NombreSucces);
  LireArticles(Formatter, *Echecs, Table);
  LireArticles(Formatter, *Annulations, Table);
}

bool TResultatOperationTableau::AjouterResultatElement(TResultatOperationTableau* Resultat, IResultat* SousResultat,
                                                       Cardinal Article, bool ContinuerSiErreur) {
  bool Erreur = false, Annulation = false;
  if (SousResultat) {
    // Asked before Ajouter, which may let go of a result nothing else holds.
    IPtr<IResultat> Garde(SousResultat);
    Resultat->Ajouter(SousResultat);
    Erreur = SousResultat->EstErreur();
    Annulation = SousResultat->EstAnnulation();
  }
  if (Annulation) Resultat->Annulations->Ajouter(Article);
  if (Erreur) {
    Resultat->Echecs->Ajouter(Article);
    if (!ContinuerSiErreur) Resultat->Lever();
  }
  if (Erreur || Annulation) return false;
  ++Resultat->NombreSucces;
  return true;
}

bool TResultatOperationTableau::AjouterExceptionElement(EResultat& E, Cardinal Article, bool ContinuerSiErreur) {
  return AjouterResultatElement(this, E.GetResultat(), Article, ContinuerSiErreur);
}

bool TResultatOperationTableau::ResultatSiNecessaire(TResultat* Resultat, IPtr<IResultat>& R,
                                                     TypeOptionOperationTableau Option) {
  if (Resultat && (Option == OOT_ContinuerSiErreurRetourSucces || Resultat->NombreResultats() > 0)) {
    R = static_cast<IResultat*>(Resultat);
    return true;
  }
  R = nullptr;
  return false;
}

void InitialiserModuleResultatOperationTableau() {
  TracerModule("Initialisation du module ResultatOperationTableau.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseSerializable*>(TResultatOperationTableau::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
