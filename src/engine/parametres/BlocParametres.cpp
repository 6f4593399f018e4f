#include "engine/parametres/BlocParametres.h"

#include <algorithm>
#include <cstring>

#include "engine/ResultatsBase.h"
#include "engine/parametres/ParametresAbsence.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresMonoposte.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "engine/parametres/ParametresImpression.h"
#include "engine/parametres/ParametresLibelleHeure.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "values/ChaineCourte.h"
#include "values/Traduction.h"

namespace grd {

namespace {
namespace bloc_parametres_detail {

template <class T>
T Lu(const Byte* Octets, Integer Position) {
  T V{};
  std::memcpy(&V, Octets + Position, sizeof V);
  return V;
}

template <class T>
T& Section(TNetBase& Base, std::string_view Code) {
  T* S = SectionParametresDe<T>(Base, Code);
  if (!S)
    LeverAvecErreur<EExceptionLectureFichier>(
        Format("Section de paramètres %s absente de la base", {std::string(Code)}));
  return *S;
}

// The bytes left before the end of the block.
Int64 Restant(IFormatter& F, Int64 FinBloc) {
  TStream* Flux = F.Flux();
  if (!Flux) return 0;
  const Int64 Jusqua = Flux->Restant();
  if (FinBloc < 0) return Jusqua;
  return std::clamp<Int64>(FinBloc - Flux->GetPosition(), 0, Jusqua);
}

std::vector<Byte> LireBrut(IFormatter& F, Integer Taille) {
  std::vector<Byte> Octets(static_cast<std::size_t>(Taille));
  LireOctetsParametres(F, Octets.data(), Taille);
  return Octets;
}

void Sauter(IFormatter& F, Integer Taille) { LireBrut(F, Taille); }

bool Inferieure(const TypeVersion& V, std::initializer_list<Cardinal> Numeros) {
  return VersionInferieure(V, Numeros);
}

template <class E>
E Ordinal(Cardinal Valeur, Cardinal Maximum) {
  if (Valeur > Maximum) throw ERangeError("Valeur d'énumération hors limites");
  return static_cast<E>(Valeur);
}

void LireBlocAncien(IFormatter& F, TNetBase& Base, Int64 FinBloc) {
  const TypeVersion V = Base.Version();
  auto* Ancien = dynamic_cast<IBaseBlocParametresAncien*>(&Base);
  auto& Cfg = Section<TParametresConfiguration>(Base, CodeConfiguration);
  auto& Abs = Section<TParametresAbsence>(Base, CodeAbsence);
  auto& Bre = Section<TParametresBrevet>(Base, CodeBrevet);
  auto& Tmx = Section<TParametresTmx>(Base, CodeTmx);
  auto& Exp = Section<TParametresExport>(Base, CodeExport);
  auto& Not = Section<TParametresNotation>(Base, CodeNotation);
  auto& Imp = Section<TParametresImpression>(Base, CodeImpression);
  auto& Tps = Section<TParametresTemps>(Base, CodeTemps);
  auto& Libh = Section<TParametresLibelleHeure>(Base, CodeLibelleHeure);
  auto& Prop = Section<TParametresPropriete>(Base, CodePropriete);
  auto& Idn = Section<TParametresIdentite>(Base, CodeIdentite);
  auto& Iet = Section<TParametresInfosEtablissement>(Base, CodeInfosEtablissement);
  auto& Mon = Section<TParametresMonoposte>(Base, CodeMonoposte);
  auto ChoixPeriode = [Ancien](Integer Debut, const Byte* Octets, Integer Taille) {
    if (Ancien) Ancien->DefinirOctetsChoixPeriodeParGenre(Debut, Octets, Taille);
  };

  // 1. The 64-byte header; short, nothing of it applies and the read ends.
  if (Restant(F, FinBloc) < 64) return;
  const std::vector<Byte> E = LireBrut(F, 64);
  Prop.ModifierProfesseurCourant(Lu<Word>(E.data(), 8));
  Prop.ModifierCodeAleatoireBase(Lu<Word>(E.data(), 10));
  Not.ModifierGenreOutlyraParDefaut(Ordinal<TypeGenreOutlyra>(E[12], SurLEtablissement));
  Not.ModifierEcartOutlyraHaut(Lu<Word>(E.data(), 14));
  Not.ModifierEcartOutlyraBas(Lu<Word>(E.data(), 16));
  Cfg.ModifierNomFichierDOS(Lu<Word>(E.data(), 20) != 0);
  {
    const Byte Mode = E[22] == 0 ? 2 : E[22];
    ChoixPeriode(1, &Mode, 1);
  }
  Exp.ModifierOptionExportMMNonCalculees(Ordinal<TypeOptionExportMMNonCalculees>(E[24], ExportSouple));
  Exp.ModifierOptionExportMMFacultative(false);
  Cfg.ModifierCompresserFichierDeNotes(Lu<Word>(E.data(), 28) != 0);
  Not.ModifierAfficherMoyenneGenerale(Lu<Word>(E.data(), 30) != 0);
  Imp.ModifierImprimerMoyenneGenerale(Lu<Word>(E.data(), 32) != 0);
  Abs.ModifierDemiJourneeBruteBulletin(Lu<Word>(E.data(), 34) != 0);
  if (Ancien) Ancien->DefinirCompteurMonoposte(Lu<Word>(E.data(), 36));
  Mon.DefinirCompteurAncien(Lu<Word>(E.data(), 36));
  Tmx.ModifierGeleParametresGrille(Lu<Word>(E.data(), 38) != 0);
  Tmx.ModifierPremierJourDeLaSemaine(Lu<Word>(E.data(), 40));
  Abs.ModifierReglementAbsenceAuto(Lu<Word>(E.data(), 44) != 0);
  Not.ModifierResultatAfficherRegroupement(Lu<Word>(E.data(), 46) != 0);
  Bre.ModifierArrondiGeneral(Inferieure(V, {8, 0, 0, 15}) ? TypeArrondiGeneral(1)
                                                          : Ordinal<TypeArrondiGeneral>(E[48], ArrondiGeneralMaximum));
  Not.ModifierNotationParDefaut(Ordinal<TypeGenreNotation>(E[50], Multiple));
  Cfg.ModifierGestionFilieres(Lu<Word>(E.data(), 54) != 0);

  // 2 to 4.
  if (!Inferieure(V, {9, 0, 0, 0})) Sauter(F, 4);
  {
    const std::vector<Byte> Nom = LireBrut(F, 41);
    Prop.ModifierNomBaseGradalis(ChaineCourteAncienne(Nom.data(), 41));
  }
  Sauter(F, 16);  // the reserved dates of "CFG": never used

  // 5 to 7: the school year.
  const TDateTime Premiere = LireDateParametres(F);
  const TDateTime Derniere = Inferieure(V, {9, 0, 0, 0}) ? Premiere + 363 : LireDateParametres(F);
  Tps.ModifierPremiereDate(Premiere);
  Tps.ModifierDerniereDate(Derniere);
  Tps.ModifierDateNotationDebut(LireDateParametres(F));
  Tps.ModifierDateNotationFin(LireDateParametres(F));
  Tps.LireDatesFinPeriode(F);
  Tps.LireDemiJournees(F);

  // 8 and 9.
  {
    const std::vector<Byte> Nom = LireBrut(F, 256);
    const std::vector<Byte> Fiche = LireBrut(F, 950);
    Iet.LireInfosEtablissementAnciennes(Nom.data(), Fiche.data());
  }
  {
    const std::vector<Byte> C = LireBrut(F, 20);
    ChoixPeriode(4, C.data(), 20);
  }

  // 10 and 11.
  Tps.LireJoursOuvres(F);
  Tmx.LireGrille(F);
  Libh.Lire(F);
  Idn.LireIdentiteAncienne(LireBrut(F, 624).data());
  Mon.LireMonoposteAncien(LireBrut(F, 80).data());
  Tps.LireAnneeScolaire(F);

  // 12 and 13.
  Sauter(F, 24);  // the reserved group of "PROP": never used
  Sauter(F, 2);
  {
    const std::vector<Byte> C = LireBrut(F, 16);
    ChoixPeriode(24, C.data(), 16);
  }

  // 14.
  Cfg.LireServicesParDefaut(F);
  Imp.LireGroupeReleve(F);
  Imp.LireGroupeBulletin(F);
  Cfg.LireSuspensionImport(F);

  // 15 to 18.
  Prop.ModifierDateDerniereMAJSMS(LireDateParametres(F));
  Prop.ModifierDateDerniereModification(LireDateParametres(F));
  LireDateParametres(F);
  {
    const std::vector<Byte> M = LireBrut(F, 16);
    Abs.ModifierModelesMotifInconnu(
        TypeModelesMotifInconnu{Lu<Cardinal>(M.data(), 0), Lu<Cardinal>(M.data(), 4), Lu<Cardinal>(M.data(), 8),
                                Lu<Cardinal>(M.data(), 12)});
  }
  Sauter(F, 7);
  SauterReserveVersion9(F, V);
  Abs.ModifierDureeRetardDefaut(LireCardinalParametres(F));

  // 19 and 20.
  Tmx.LireParametresLectureAuto(F);
  if (Inferieure(V, {10, 0, 0, 0})) {
    for (auto G : {Aff_Auto_MaitriseA2, Aff_Auto_Avis})
      Bre.ModifierSeuilAffectationMaitrise(G, G == Aff_Auto_MaitriseA2 ? 0x0A00u : 0x6E00u);
  } else {
    const Cardinal MaitriseA2 = LireCardinalParametres(F);
    const Cardinal Avis = LireCardinalParametres(F);
    Bre.ModifierSeuilAffectationMaitrise(Aff_Auto_MaitriseA2, MaitriseA2);
    Bre.ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, Avis);
  }

  // 21: the backup record, then the archiving record.
  Prop.LireSauvegarde(F);
  Prop.LireArchivage(F);

  // 22: the table counters, twice.
  if (Ancien) {
    Ancien->LireInfosTablesAnciennes(F);
  } else {
    const Integer Taille = TailleCompteursArticles(V, Base.IndexBase());
    Sauter(F, Taille);
    Sauter(F, Taille);
  }

  // 23: the logo. A block ending before its length ends the reading there,
  // what was read kept; a picture cut short is dropped (the old one kept)
  // and, the block being at its end, the tail is not there either.
  {
    if (Restant(F, FinBloc) < 4) return;
    const Cardinal Taille = LireCardinalParametres(F);
    const Int64 Reste = Restant(F, FinBloc);
    if (Taille > static_cast<Cardinal>(Reste)) {
      Sauter(F, static_cast<Integer>(Reste));
      return;
    }
    TypeImageBitmap Logo = Idn.BitmapLogo();
    if (Taille > 0) Logo = LireBrut(F, static_cast<Integer>(Taille));
    Idn.DefinirLogoAncien(std::move(Logo));
  }

  // 24: the 64-byte tail; short, nothing of it applies.
  if (Restant(F, FinBloc) < 64) return;
  const std::vector<Byte> Q = LireBrut(F, 64);
  auto Mot = [&Q](Integer Position) { return Lu<Word>(Q.data(), Position); };
  const bool Avant10 = Inferieure(V, {10, 0, 0, 0});
  Cfg.ModifierGestionEntrepriseActive(Avant10 ? true : Mot(0) != 0);
  Cfg.ModifierGestionENTActive(Mot(2) != 0);
  // Before 9.0.0.4 these two words were not written yet.
  const bool Avant9_0_0_4 = Inferieure(V, {9, 0, 0, 4});
  Cfg.ModifierGestionAppelsNonFaits(Avant9_0_0_4 ? true : Mot(4) != 0);
  Cfg.ModifierNumeroCourrier(Avant9_0_0_4 ? 0 : Mot(6));
  const bool Avant9_0_0_5 = Inferieure(V, {9, 0, 0, 5});
  Imp.ModifierImpressionAlarmeSurNombrePages(Avant9_0_0_5 ? false : Mot(8) != 0);
  Imp.ModifierImpressionSeuilAlarmeSurNombrePages(Avant9_0_0_5 ? 100 : Mot(10));
  Tmx.ModifierDureeSequenceEnMinutes(Inferieure(V, {9, 0, 0, 7}) ? 60 : Mot(12));
  Abs.ModifierAutorisationProfASupprimerAbsenceVS(Inferieure(V, {9, 0, 0, 8}) ? false : Mot(14) != 0);
  Abs.ModifierPriseEnCompteCoursCalculDansDJ(Avant10 ? false : Mot(16) != 0);
  Cfg.ModifierActivationParGenreRepas(RepasMidi, Avant10 ? true : Mot(18) != 0);
  Cfg.ModifierActivationParGenreRepas(RepasSoir, Avant10 ? false : Mot(20) != 0);
  Abs.ModifierSaisieAbsOuverteAutorisee(Avant10 ? false : Mot(22) != 0);
  Bre.ModifierUtiliserNomenclatureNOTANET(Inferieure(V, {9, 0, 1, 5}) ? false : Mot(24) != 0);
}

}  // namespace bloc_parametres_detail
}  // namespace

// ---- Writing

void EcrireParametresBase(IFormatter& F, TNetBase& Base) {
  using bloc_parametres_detail::Section;
  Section<TParametresConfiguration>(Base, CodeConfiguration).EffacerDatesReservees();
  for (std::string_view Code : {CodeConfiguration, CodeTmx, CodeTemps, CodeLibelleHeure, CodeAbsence, CodeBrevet,
                                CodeExport, CodeNotation, CodeImpression})
    Section<TParametresBase>(Base, Code).Ecrire(F);
  auto& Prop = Section<TParametresPropriete>(Base, CodePropriete);
  Prop.PreparerEcriture();
  Prop.Ecrire(F);
  Section<TParametresIdentite>(Base, CodeIdentite).EcrireIdentite(F);
  Section<TParametresInfosEtablissement>(Base, CodeInfosEtablissement).Ecrire(F);
  Section<TParametresMonoposte>(Base, CodeMonoposte).EcrireMonoposte(F);
  if (Base.EstBaseCarnelis())
    if (TParametresBase* Carnelis = SectionParametres(Base, CodeCarnelis)) Carnelis->Ecrire(F);
}

// ---- Reading

std::string TexteParametresUlterieurs() {
  const std::string Recente = TraduireCle("GrdFichierBaseVersionPlusRecente");
  if (Recente.empty()) return "Paramètres de base écrits par une version ultérieure";
  return Recente + "\r\n" + TraduireCle("GrdFichierInstallerMAJ") + " " + TraduireCle("GrdFichierSiVousVoulez");
}

std::string TexteParametresAnterieursA8() {
  const std::string Texte = TraduireCle("GrdOldFichierFichierCarnelisInferieureAGradalis8");
  return Texte.empty() ? std::string("Paramètres de base écrits par une version antérieure à la version 8") : Texte;
}

Integer VerdictVersionParametres(const TypeVersion& V, bool BaseCarnelis) {
  const bool Lisible = BaseCarnelis ? VersionInferieureOuEgale(V, {11, 0}) : VersionInferieureOuEgale(V, {11, 0, 1});
  if (!Lisible) return 3;
  return V.Numeros[0] > 10 ? 0 : 1;
}

void LireParametresBase(IFormatter& F, TNetBase& Base, Int64 FinBloc) {
  using bloc_parametres_detail::Section;
  const TypeVersion V = Base.Version();
  const Integer Verdict = VerdictVersionParametres(V, Base.EstBaseCarnelis());
  if (Verdict == 3)
    throw EExceptionAbandonLecture(IPtr<IResultat>(Creer<TErreur>(TexteParametresUlterieurs())), 3);
  // Before version 8 the block had another layout.
  if (Verdict == 1 && VersionInferieureOuEgale(V, {7, 0}))
    throw EExceptionAbandonLecture(IPtr<IResultat>(Creer<TErreur>(TexteParametresAnterieursA8())), 4);
  if (VersionInferieure(V, {11, 0, 1, 0})) Base.AjouterEtat(ebEnConversion);
  if (Verdict == 1) {
    // A block cut short anywhere before its logo: the file is damaged, and
    // a base read from it would be partly made of defaults.
    try {
      bloc_parametres_detail::LireBlocAncien(F, Base, FinBloc);
    } catch (const EReadError&) {
      LeverAvecErreur<EExceptionLectureFichier>(std::string(TexteFichierAltere));
    }
    return;
  }
  for (std::string_view Code : {CodeConfiguration, CodeTmx, CodeTemps, CodeLibelleHeure, CodeAbsence, CodeBrevet,
                                CodeExport, CodeNotation, CodeImpression})
    Section<TParametresBase>(Base, Code).Lire(F);
  Section<TParametresPropriete>(Base, CodePropriete).Lire(F);
  Section<TParametresIdentite>(Base, CodeIdentite).LireIdentite(F);
  Section<TParametresInfosEtablissement>(Base, CodeInfosEtablissement).Lire(F);
  Section<TParametresMonoposte>(Base, CodeMonoposte).LireMonoposte(F);
  if (Base.EstBaseCarnelis())
    if (TParametresBase* Carnelis = SectionParametres(Base, CodeCarnelis)) Carnelis->Lire(F);
}

TypeDispositionCompteursArticles DispositionCompteursArticles(const TypeVersion& V, Integer IndexBase) {
  using D = TypeDispositionCompteursArticles;
  if (VersionInferieureNumeros(V, 8, 0, 0, 1, 4)) return D::Avant8_0_1;
  if (VersionInferieureNumeros(V, 9, 0, 0, 0, 3)) return D::Avant9_0_0;
  if (VersionInferieureNumeros(V, 9, 0, 0, 1, 4) || (IndexBase != 0 && VersionInferieureNumeros(V, 10, 0, 0, 0, 3)))
    return D::Avant9_0_1;
  if (VersionInferieureNumeros(V, 10, 0, 0, 0, 3)) return D::Avant10_0_0;
  return D::Courante;
}

Integer TailleCompteursArticles(const TypeVersion& V, Integer IndexBase) {
  switch (DispositionCompteursArticles(V, IndexBase)) {
    case TypeDispositionCompteursArticles::Avant8_0_1: return 584;
    case TypeDispositionCompteursArticles::Avant9_0_0: return 592;
    case TypeDispositionCompteursArticles::Avant9_0_1: return 600;
    case TypeDispositionCompteursArticles::Avant10_0_0: return 604;
    case TypeDispositionCompteursArticles::Courante: break;
  }
  return 616;
}

Int64 FinBlocParametres(IFormatter& F) {
  TStream* Flux = F.Flux();
  if (!Flux || Flux->GetPosition() < 4) return -1;
  const Int64 Position = Flux->GetPosition();
  Integer Longueur = 0;
  Flux->SetPosition(Position - 4);
  Flux->Read(&Longueur, 4);
  Flux->SetPosition(Position);
  if (Longueur < 0 || Longueur > Flux->Restant()) return -1;
  return Position + Longueur;
}

void SauterReserveVersion9(IFormatter& F, const TypeVersion& V) {
  if (VersionInferieure(V, {9, 0, 0})) bloc_parametres_detail::Sauter(F, 6);
}

// ---- Print preferences

TypeOptionsImpressionUtilisateur& OptionsImpressionUtilisateur() {
  static TypeOptionsImpressionUtilisateur Options;
  return Options;
}

void OptionsImpressionUtilisateurParDefaut() { OptionsImpressionUtilisateur() = TypeOptionsImpressionUtilisateur{}; }

bool LireOptionsImpressionServicesReleve(TStream& Flux, const TypeVersion& VersionFlux, TNetBase& Base) {
  if (!VersionInferieure(VersionFlux, {9, 0, 0, 0})) return true;
  Byte Octets[17];
  if (Flux.Read(Octets, sizeof Octets) != static_cast<Int64>(sizeof Octets)) return false;
  if (auto* Imp = SectionParametresDe<TParametresImpression>(Base, CodeImpression))
    Imp->ConvertirOptionsServicesReleve(Octets);
  return true;
}

bool LireOptionsImpression(TStream& Flux) {
  TypeOptionsImpressionUtilisateur& O = OptionsImpressionUtilisateur();
  Byte Octet = 0;
  if (Flux.Read(&Octet, 1) != 1) return false;
  O.ImpressionOption1 = Octet != 0;
  if (Flux.Read(&Octet, 1) != 1) return false;
  O.ImpressionOption2 = Octet != 0;
  Integer Selection = 0;
  if (Flux.Read(&Selection, 4) != 4) return false;
  O.ImpressionSelection = Selection;
  return true;
}

void EcrireOptionsImpression(TStream& Flux) {
  const TypeOptionsImpressionUtilisateur& O = OptionsImpressionUtilisateur();
  const Byte Octets[2] = {Byte(O.ImpressionOption1 ? 1 : 0), Byte(O.ImpressionOption2 ? 1 : 0)};
  const Integer Selection = O.ImpressionSelection;
  if (Flux.Write(Octets, 2) != 2 || Flux.Write(&Selection, 4) != 4) throw EWriteError("Erreur d'écriture dans le flux");
}

}  // namespace grd
