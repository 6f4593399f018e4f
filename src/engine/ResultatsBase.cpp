#include "engine/ResultatsBase.h"

#include "framework/Traces.h"
#include "values/Traduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TResultatBaseOperationTable)
GRD_DEFINIR_CLASSE(TResultatBaseArticleInexistant)
GRD_DEFINIR_CLASSE(TResultatBaseInfosIndex)
GRD_DEFINIR_CLASSE(TResultatBaseCreationImpossible)
GRD_DEFINIR_CLASSE(TResultatBaseModificationImpossible)
GRD_DEFINIR_CLASSE(TResultatBaseSuppressionImpossible)
GRD_DEFINIR_CLASSE(TResultatBaseArticleParDefaut)
GRD_DEFINIR_CLASSE(TGrdResultatImportCarnelis)

GRD_DEFINIR_CLASSE(EExceptionAbandonUtilisateur)
GRD_DEFINIR_CLASSE(EExceptionDeserializationNetDonnee)
GRD_DEFINIR_CLASSE(EExceptionSerializationNetDonnee)
GRD_DEFINIR_CLASSE(EExceptionLectureStream)
GRD_DEFINIR_CLASSE(EExceptionFormatFichierInconnu)
GRD_DEFINIR_CLASSE(EExceptionFichierManquant)
GRD_DEFINIR_CLASSE(EExceptionAbandonLecture)
GRD_DEFINIR_CLASSE(EExceptionAbandonEcriture)
GRD_DEFINIR_CLASSE(EExceptionEcritureFichier)
GRD_DEFINIR_CLASSE(EExceptionEcritureFichierPhysique)
GRD_DEFINIR_CLASSE(EExceptionEcritureCommande)
GRD_DEFINIR_CLASSE(EExceptionSerialisationArticle)
GRD_DEFINIR_CLASSE(EExceptionVerrouillageFichier)
GRD_DEFINIR_CLASSE(EExceptionControlePostLecture)
GRD_DEFINIR_CLASSE(EExceptionArretServeurNecessaire)

namespace {

// The catalogue's text, or the built-in French one when no language module
// answers (a message is never shown empty).
std::string Traduit(std::string Texte, const char* Defaut) { return Texte.empty() ? std::string(Defaut) : Texte; }

}  // namespace

std::string TResultatBaseArticleInexistant::GetMessage() {
  return Traduit(TraduireCle("MoteurArticleInexistant"), "Article Inexistant");
}

std::string TResultatBaseCreationImpossible::GetMessage() {
  return Traduit(TraduireCle("MoteurCreationImpossible"), "Cet article existe déjà");
}

std::string TResultatBaseModificationImpossible::GetMessage() {
  return Traduit(TraduireCle("MoteurModificationImpossible"), "Modification impossible");
}

std::string TResultatBaseSuppressionImpossible::GetMessage() {
  return Traduit(TraduireCle("MoteurSuppressionImpossible"), "Suppression impossible");
}

std::string TResultatBaseArticleParDefaut::GetMessage() {
  return Traduit(TraduireCle("MoteurArticleParDefaut"), "Le traitement n'est pas autorisé sur un article par défaut");
}

void TResultatBaseInfosIndex::Serialiser(IFormatter& Formatter, TFormat Format) {
  TResultatBaseOperationTable::Serialiser(Formatter, Format);
  Formatter.EcrireInteger(NumeroCle);
}

void TResultatBaseInfosIndex::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TResultatBaseOperationTable::Deserialiser(Formatter, Format);
  Formatter.LireInteger(NumeroCle);
}

IPtr<IResultat> TGrdResultatImportCarnelis::Create(std::string Texte) {
  return IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TGrdResultatImportCarnelis>(std::move(Texte))));
}

void TGrdResultatImportCarnelis::Serialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Serialiser(Formatter, Format);
  Formatter.EcrireString(Texte);
}

void TGrdResultatImportCarnelis::Deserialiser(IFormatter& Formatter, TFormat Format) {
  TResultat::Deserialiser(Formatter, Format);
  Formatter.LireString(Texte);
}

void TMethodesOptionsAccesArticle::Ecrire(IFormatter& Formatter, TypeOptionsAccesArticle Options) {
  Formatter.EcrireCardinal(VersEntier(Options));
}

void TMethodesOptionsAccesArticle::Lire(IFormatter& Formatter, TypeOptionsAccesArticle& Options) {
  Cardinal Valeur = 0;
  Formatter.LireCardinal(Valeur);
  Options = DepuisEntier(Valeur);
}

void InitialiserModuleResultatsBase() {
  TracerModule("Initialisation du module ResultatsBase.");
  InitialiserModulePortsMoteur();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TResultatBaseOperationTable::ClasseStatique(), TResultatBaseArticleInexistant::ClasseStatique(),
                   TResultatBaseInfosIndex::ClasseStatique(), TResultatBaseCreationImpossible::ClasseStatique(),
                   TResultatBaseModificationImpossible::ClasseStatique(),
                   TResultatBaseSuppressionImpossible::ClasseStatique(),
                   TResultatBaseArticleParDefaut::ClasseStatique(), TGrdResultatImportCarnelis::ClasseStatique()})
    static_cast<const TClasseSerializable*>(c)->MetaInfo(M);
  for (TClass c :
       {EExceptionAbandonUtilisateur::ClasseStatique(), EExceptionDeserializationNetDonnee::ClasseStatique(),
        EExceptionSerializationNetDonnee::ClasseStatique(), EExceptionLectureStream::ClasseStatique(),
        EExceptionFormatFichierInconnu::ClasseStatique(), EExceptionFichierManquant::ClasseStatique(),
        EExceptionAbandonLecture::ClasseStatique(), EExceptionAbandonEcriture::ClasseStatique(),
        EExceptionEcritureFichier::ClasseStatique(), EExceptionEcritureFichierPhysique::ClasseStatique(),
        EExceptionEcritureCommande::ClasseStatique(), EExceptionSerialisationArticle::ClasseStatique(),
        EExceptionVerrouillageFichier::ClasseStatique(), EExceptionControlePostLecture::ClasseStatique(),
        EExceptionArretServeurNecessaire::ClasseStatique()})
    static_cast<const TClasseException*>(c)->MetaInfo(M);
}

}  // namespace grd
