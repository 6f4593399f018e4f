#include "values/Domaines.h"

#include <algorithm>
#include <cmath>

#include "framework/Traceur.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "values/HooksTraduction.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"
#include "values/Traduction.h"

namespace grd {

template class TParametreType<TMethodesDomaine>;
GRD_DEFINIR_CLASSE(TParametreDomaine)

namespace {

constexpr int SemaineMax = TypeDomaine::SemaineMax;

Integer Jour(TDateTime Date) { return JourDeDate(Date); }

// Delphi div of two day numbers: toward zero.
Integer SemainesEntre(TDateTime Depuis, TDateTime Jusque) { return (Jour(Jusque) - Jour(Depuis)) / 7; }

Integer Borner(Integer Valeur, Integer Min, Integer Max) { return std::min(std::max(Valeur, Min), Max); }

std::string DateCourte(TDateTime Date) { return FormaterDateHeure("ddddd", Date); }

bool Contient(std::string_view Texte, std::string_view Mot) { return Texte.find(Mot) != std::string_view::npos; }

}  // namespace

// ---- Type methods

bool TMethodesDomaine::EstVide(const T& V) {
  for (int s = 1; s <= SemaineMax; ++s)
    if (V.Contient(s)) return false;
  return true;
}

ShortInt TMethodesDomaine::Comparer(const T& A, const T& B, Integer Mode, TObject*) {
  for (int s = 1; s <= SemaineMax; ++s)
    if (A.Contient(s) != B.Contient(s)) return AppliquerMode(A.Contient(s) ? -1 : 1, Mode);
  return 0;
}

void TMethodesDomaine::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  Texte = VersTexteFormate(V, Traceur);
}

TMethodesDomaine::T TMethodesDomaine::Lire(IFormatter& Formatter, TFormat) {
  TypeDomaine D;
  Lire(Formatter, D);
  return D;
}

void TMethodesDomaine::MetaInfo(IPtr<IMetaInfo>& M) {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::MetaInfoType("{B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}"_guid, "TypeDomaine", {}, M);
}

std::string TMethodesDomaine::VersTexteFormate(const TypeDomaine& D, TCustomTraceur* Traceur) {
  if (!Traceur) Traceur = TTraceurParDefaut::Traceur();
  std::string Texte = Traceur->OuvrirElement("Donnee", "TypeDomaine");
  Texte += Traceur->EcrireAttribut("Valeur", TMethodesCalendrier::IntervallesEnTexte(D));
  Texte += Traceur->FermerElement("Donnee");
  return Texte;
}

Integer TMethodesDomaine::Ecrire(const TypeDomaine& D, IFormatter& Formatter) {
  return Formatter.EcrireInt64(static_cast<Int64>(D.VersEntier()));
}

Integer TMethodesDomaine::Lire(IFormatter& Formatter, TypeDomaine& D) {
  Int64 Valeur = 0;
  const Integer Resultat = Formatter.LireInt64(Valeur);
  if (Resultat >= 0) D = TypeDomaine::DepuisEntier(static_cast<UInt64>(Valeur));
  return Resultat;
}

// ---- Domain operations

Integer TMethodesDomaine::PremierElement(const TypeDomaine& D) {
  for (int s = 1; s <= TypeDomaine::BitMax; ++s)
    if (D.Contient(s)) return s;
  return 0;
}

Integer TMethodesDomaine::DernierElement(const TypeDomaine& D) {
  for (int s = SemaineMax; s >= 1; --s)
    if (D.Contient(s)) return s;
  return 0;
}

Integer TMethodesDomaine::NombreElements(const TypeDomaine& D) {
  Integer n = 0;
  for (int s = 1; s <= TypeDomaine::BitMax; ++s) n += D.Contient(s) ? 1 : 0;
  return n;
}

Integer TMethodesDomaine::ElementDeRang(const TypeDomaine& D, Integer R) {
  if (R <= 0) return 0;
  for (int s = 1; s <= TypeDomaine::BitMax; ++s)
    if (D.Contient(s) && --R == 0) return s;
  return 0;
}

Integer TMethodesDomaine::RangDeSemaine(const TypeDomaine& D, Integer N) {
  const bool Present = D.Contient(N);
  Integer n = 0;
  const Integer Limite = std::min(N, Integer{TypeDomaine::BitMax});
  for (int s = 1; s <= Limite; ++s) n += D.Contient(s) == Present ? 1 : 0;
  // Weeks past the stored bits are all absent.
  if (!Present && N > Limite) n += N - Limite;
  return n;
}

Integer TMethodesDomaine::PremierMois(TypeEnsembleMois S) {
  for (int r = 1; r <= 13; ++r)
    if (S >> r & 1) return r;
  return 0;
}

Integer TMethodesDomaine::DernierMois(TypeEnsembleMois S) {
  for (int r = 13; r >= 1; --r)
    if (S >> r & 1) return r;
  return 0;
}

TypeDomaine TMethodesDomaine::DomaineEntreDates(TDateTime Debut, TDateTime Date1, TDateTime Date2) {
  if (Date2 < Date1) std::swap(Date1, Date2);
  const Integer a = TMethodesCalendrier::NumeroSemaine(false, Debut, Date1);
  const Integer b = TMethodesCalendrier::NumeroSemaine(false, Debut, Date2);
  TypeDomaine D;
  if (a < 1 || a > SemaineMax || b < 1 || b > SemaineMax) return D;
  for (Integer s = a; s <= b; ++s) D.Inclure(s);
  return D;
}

namespace {
bool ToutesPresentes(const TypeDomaine& D, Integer Premiere, Integer Derniere) {
  for (Integer s = Premiere; s <= Derniere; ++s)
    if (!D.Contient(s)) return false;
  return true;
}
void AjouterMois(TypeEnsembleMois& S, Integer Rang) {
  if (Rang >= 1 && Rang <= 13) S = static_cast<TypeEnsembleMois>(S | (1u << Rang));
}
}  // namespace

TypeEnsembleMois TMethodesDomaine::MoisDuDomaine(const TypeDomaine& D, bool ParSemaines, TDateTime Debut) {
  TypeEnsembleMois S = 0;
  Integer Premiere = 0, Derniere = 0;
  if (ParSemaines) {
    Integer Semaine = 1;
    while (Semaine <= SemaineMax) {
      Integer Rang = 0, Mois = 0;
      TMethodesCalendrier::SemainesDuMoisDeSemaine(Semaine, Premiere, Rang, Mois, Derniere, Debut);
      if (Premiere <= Derniere && ToutesPresentes(D, Premiere, Derniere)) AjouterMois(S, Rang);
      // Always forward, whatever the month's range.
      Semaine = std::max(Derniere + 1, Semaine + 1);
    }
  } else {
    for (Integer Rang = 1; Rang <= 13; ++Rang) {
      TMethodesCalendrier::SemainesDuMois(Rang, Premiere, true, Derniere, Debut);
      if (Premiere > Derniere) continue;
      if (ToutesPresentes(D, Premiere, Derniere)) AjouterMois(S, Rang);
    }
  }
  return S;
}

TypeDomaine TMethodesDomaine::DomaineDesMois(TypeEnsembleMois S, TDateTime Debut) {
  TypeDomaine D;
  for (Integer Rang = 1; Rang <= 13; ++Rang) {
    if (!(S >> Rang & 1)) continue;
    Integer Premiere = 0, Derniere = 0;
    TMethodesCalendrier::SemainesDuMois(Rang, Premiere, true, Derniere, Debut);
    for (Integer s = Premiere; s <= Derniere; ++s) D.Inclure(s);
  }
  return D;
}

Integer TMethodesDomaine::AppliquerAlternance(bool Ajouter, bool Premieres, TypeDomaine& D, Integer Periode,
                                              Integer Nombre) {
  // A period that is not positive has no pattern (and would divide by 0).
  if (Periode <= 0) return 0;
  const Integer Premier = PremierElement(D);
  const Integer Dernier = DernierElement(D);
  if (Dernier < Premier) return Dernier;
  Integer Compteur = 1;
  for (Integer s = Premier;; ++s) {
    const bool Concernee = (Premieres && Compteur < Nombre) || (!Premieres && Compteur > Periode - Nombre);
    if (Concernee && s >= 1 && s <= SemaineMax) {
      if (Ajouter)
        D.Inclure(s);
      else
        D.Exclure(s);
    }
    if (s == Dernier) break;
    Compteur = Compteur % Periode + 1;
  }
  return Compteur / Periode;
}

void TMethodesDomaine::DomaineEnTexte(const TypeDomaine& D, Integer DecalageDebut, std::string& Texte,
                                      const std::string& Modele, Integer DecalageFin, TDateTime Debut) {
  if (EstVide(D)) {
    Texte = "?";
    return;
  }
  const bool Unique = NombreElements(D) == 1 && DecalageDebut == DecalageFin;

  // The leading words choose the connecting words.
  std::string Motif = MinusculesAscii(Trim(Modele));
  std::string MotDebut, MotJoint;
  bool Tiret = false;
  auto Enlever = [&Motif](std::size_t n) { Motif.erase(0, std::min(n, Motif.size())); };
  if (Contient(Motif, "au")) {
    if (!Unique) MotJoint = ChargerChaineRessource(Domaines_RS_Au);
    if (Contient(Motif, "du")) {
      MotDebut = ChargerChaineRessource(Unique ? Domaines_RS_Le : Domaines_RS_Du);
      Enlever(4);
    } else {
      Enlever(2);
    }
  } else if (Contient(Motif, "entrele")) {
    MotDebut = ChargerChaineRessource(Unique ? Domaines_RS_Le : Domaines_RS_EntreLe);
    MotJoint = ChargerChaineRessource(Domaines_RS_EtLe);
    Enlever(7);
  } else if (Contient(Motif, "tiret")) {
    if (!Unique) MotJoint = ChargerChaineRessource(Domaines_RS_Tiret);
    Tiret = true;
    Enlever(5);
  }
  if (!MotDebut.empty()) MotDebut += " ";
  if (!MotJoint.empty()) MotJoint = " " + MotJoint + " ";

  // The date pattern: counts of leading letters.
  std::size_t i = 0;
  auto Compter = [&Motif, &i](char c) {
    Integer n = 0;
    for (; i < Motif.size() && Motif[i] == c; ++i) ++n;
    return n;
  };
  const Integer Jours = Compter('j');
  const Integer Chiffres = Compter('d');
  const Integer Mois = Compter('m');
  const bool AnneeSiDifferente = Motif.compare(i, 3, "fyy") == 0;
  const Integer Annees = AnneeSiDifferente ? 0 : Compter('y');

  const TDateTime Lundi = Jour(Debut);
  const TDateTime DateDebut = Lundi + 7.0 * (PremierElement(D) - 1) + DecalageDebut;
  const TDateTime DateFin = Lundi + 7.0 * (DernierElement(D) - 1) + DecalageFin;
  int AnneeDebut = 0, MoisDebut = 0, AnneeFin = 0, MoisFin = 0, j = 0;
  DecoderDate(DateDebut, AnneeDebut, MoisDebut, j);
  DecoderDate(DateFin, AnneeFin, MoisFin, j);

  // Day name, blank, day, then month and year separated by "/" for a
  // two-digit month and by a blank otherwise.
  auto Format = [&](Integer LettresAnnee, bool AvecMois) {
    std::string f;
    if (Jours > 0) f = std::string(static_cast<std::size_t>(Jours), 'd') + " ";
    f += std::string(static_cast<std::size_t>(Chiffres), 'd');
    const char* Separateur = Mois == 2 ? "/" : " ";
    auto Ajouter = [&f, Separateur](Integer n, char c) {
      if (n <= 0) return;
      if (!f.empty() && f.back() != ' ') f += Separateur;
      f += std::string(static_cast<std::size_t>(n), c);
    };
    if (AvecMois) Ajouter(Mois, 'm');
    Ajouter(LettresAnnee, 'y');
    return f;
  };
  const Integer LettresAnnee = AnneeSiDifferente ? (AnneeDebut != AnneeFin ? 2 : 0) : Annees;

  if (Unique) {
    Texte = Trim(MotDebut + FormaterDateHeure(Format(LettresAnnee, true), DateDebut));
    return;
  }
  // The start date leaves out what the end date already says, when the
  // month is written as a name.
  Integer AnneeDuDebut = LettresAnnee;
  bool MoisDuDebut = true;
  if (!Tiret && LettresAnnee > 0 && Mois >= 3 && AnneeDebut == AnneeFin) {
    AnneeDuDebut = 0;
    if (MoisDebut == MoisFin) MoisDuDebut = false;
  }
  Texte = Trim(MotDebut + FormaterDateHeure(Format(AnneeDuDebut, MoisDuDebut), DateDebut) + MotJoint +
               FormaterDateHeure(Format(LettresAnnee, true), DateFin));
}

// ---- The school year of a base

TypeDomaine DomaineSemaineCourante(Integer N) {
  const TDateTime Aujourd = Jour(Aujourdhui());
  const TDateTime Lundi = LundiPremiereSemaine(N);
  const TDateTime Derniere = TTempsGRD::DerniereDate(N);
  Integer Semaine = 1;
  if (Aujourd < Jour(TTempsGRD::PremiereDate(N)))
    Semaine = 1;
  else if (Aujourd > Jour(Derniere))
    Semaine = SemainesEntre(Lundi, Derniere) + 1;
  else
    Semaine = SemainesEntre(Lundi, Aujourd) + 1;
  TypeDomaine D;
  D.Inclure(Borner(Semaine, 1, SemaineMax));
  return D;
}

std::string LibelleSemaineNumero(Integer N) {
  const TDateTime Lundi = Jour(LundiPremiereSemaine(IndexBaseCourante())) + 7.0 * (N - 1);
  const TDateTime DernierJour = AjouterJoursOuvres(NombreJoursOuvres() - 1, Lundi);
  return TraduireCle("EcnAbsenceEleveSemaine") + " " + IntToStr(N) + " (" + TraduireCle("EcnAbsenceEleveDu") + " " +
         DateCourte(Lundi) + " " + TraduireCle("EcnAbsenceEleveAu") + " " + DateCourte(DernierJour) + ")";
}

Integer NatureDomaine(const TypeDomaine& D) {
  const Integer Base = IndexBaseCourante();
  Integer Avec = 0, Sans = 0;
  for (int s = 1; s <= SemaineMax; ++s) {
    if (!D.Contient(s)) continue;
    if (IndicateurSemaineTmx(Base, s))
      ++Avec;
    else
      ++Sans;
  }
  if (Avec + Sans == 0) return 3;
  if (Sans == 0) return 0;
  if (Avec == 0) return 1;
  return 2;
}

void DatesDuDomaine(Integer N, const TypeDomaine& D, TDateTime& Debut, TDateTime& Fin) {
  const TDateTime Premiere = TTempsGRD::PremiereDate(N);
  const TDateTime Derniere = TTempsGRD::DerniereDate(N);
  if (TMethodesDomaine::EstVide(D)) {
    Debut = Derniere;
    Fin = Derniere;
    return;
  }
  const TDateTime Lundi = Jour(LundiPremiereSemaine(N));
  Integer PremiereSemaine = 1;
  while (!D.Contient(PremiereSemaine)) ++PremiereSemaine;
  Debut = std::max(Lundi + 7.0 * (PremiereSemaine - 1), Premiere);
  Fin = std::min(Lundi + 7.0 * (TMethodesDomaine::DernierElement(D) - 1) + 6, Derniere);
}

void DomaineDesDates(TDateTime Debut, TDateTime Fin, TypeDomaine& D) {
  const TDateTime Lundi = LundiPremiereSemaine(IndexBaseCourante());
  const Integer a = std::max(TMethodesCalendrier::NumeroSemaine(false, Lundi, Debut), Integer{1});
  const Integer b = std::min(TMethodesCalendrier::NumeroSemaine(false, Lundi, Fin), Integer{SemaineMax});
  D = TypeDomaine{};
  for (Integer s = a; s <= b; ++s) D.Inclure(s);
}

void ParametrerObjetDomaine(IObjetDomaine& Objet) {
  const Integer Base = IndexBaseCourante();
  const TDateTime Lundi = LundiPremiereSemaine(Base);
  Objet.SetModeEdition(meDomaineCommeListe);
  Objet.SetPremierJour(DateCourte(Lundi));
  Objet.SetNombreSemaines(Borner(SemainesEntre(Lundi, TTempsGRD::DerniereDate(Base)) + 1, 0, SemaineMax));
}

void InitialiserModuleDomaines() {
  TracerModule("Initialisation du module Domaines.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  static_cast<const TClasseParametre*>(TParametreDomaine::ClasseStatique())->MetaInfo(M);
}

}  // namespace grd
