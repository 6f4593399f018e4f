#include "framework/Methodes.h"

#include <cinttypes>
#include <cstdio>

#include "framework/Tracable.h"
#include "framework/Traceur.h"
#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

namespace {

TCustomTraceur* TraceurOuDefaut(TCustomTraceur* Traceur) {
  return Traceur ? Traceur : TTraceurParDefaut::Traceur();
}

// The "Donnee" element of a plain value: opening, attribute, closing.
void TracerDonnee(TCustomTraceur* Traceur, std::string_view Element, std::string_view Valeur, std::string& Texte) {
  Traceur = TraceurOuDefaut(Traceur);
  std::string r = Traceur->OuvrirElement("Donnee", Element);
  r += Traceur->EcrireAttribut("Valeur", Valeur);
  r += Traceur->FermerElement("Donnee");
  Texte = std::move(r);
}

// "$" and the address in upper-case hexadecimal, at least 8 digits (the
// addresses of this platform may need more).
std::string TexteAdresse(const void* Adresse) {
  char Tampon[32];
  std::snprintf(Tampon, sizeof Tampon, "$%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(Adresse));
  return Tampon;
}

// The "Donnee" element of a reference: the attribute is produced before the
// opening but placed after it; then the value's own trace.
void TracerReference(TCustomTraceur* Traceur, std::string_view Element, const void* Adresse, ITracable* Tracable,
                     bool Option, std::string_view NonTracable, std::string& Texte) {
  Traceur = TraceurOuDefaut(Traceur);
  std::string Attribut = Traceur->EcrireAttribut("Valeur", TexteAdresse(Adresse));
  std::string r = Traceur->OuvrirElement("Donnee", Element);
  r += Attribut;
  if (!Adresse)
    r += Traceur->EcrireLigne("NIL");
  else if (Tracable)
    r += Tracable->Tracer(Option ? 1 : 0, Traceur);
  else
    r += Traceur->EcrireLigne(NonTracable);
  r += Traceur->FermerElement("Donnee");
  Texte = std::move(r);
}

void MetaInfoType(const TGUID& Guid, std::string_view Nom, std::initializer_list<std::string_view> Alias,
                  IPtr<IMetaInfo>& M) {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::MetaInfoType(Guid, Nom, Alias, M);
}

template <class T>
ShortInt ComparerNombres(T A, T B, Integer Mode) {
  return AppliquerMode(A < B ? -1 : (A > B ? 1 : 0), Mode);
}

}  // namespace

// --- objects

void TMethodesObject::Initialiser(T& V, bool Possede) {
  TObject* Ancien = V;
  V = nullptr;
  if (Possede && Ancien) Ancien->Free();
}

ShortInt TMethodesObject::Comparer(const T& A, const T& B, Integer Mode, TObject*) {
  return ComparerObjets(A, B, Mode);
}

void TMethodesObject::Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur) {
  // A class that declares ITracable is used without a counted query, which
  // would free an object nobody counts yet; the others (tracing through a
  // contained companion) need the query.
  ITracable* t = dynamic_cast<ITracable*>(V);
  IPtr<ITracable> Tenu;
  if (!t && V && Supports<ITracable>(V, Tenu)) t = Tenu.get();
  TracerReference(Traceur, "TOBJECT", V, t, Option, "Objet non traçable", Texte);
}

void TMethodesObject::Ecrire(const T& V, IFormatter& Formatter, TFormat Format) { Formatter.EcrireObjet(V, Format); }

TMethodesObject::T TMethodesObject::Lire(IFormatter& Formatter, TFormat Format) { return Formatter.LireObjet(Format); }

void TMethodesObject::MetaInfo(IPtr<IMetaInfo>& M) {
  TSingletonMetaInfo::TVerrou Verrou;
  TSingletonMetaInfo::MetaInfoClasse(TObject::ClasseStatique(), M);
}

// --- Boolean

void TMethodesBooleen::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "BOOLEAN", V ? "TRUE" : "FALSE", Texte);
}

TMethodesBooleen::T TMethodesBooleen::Lire(IFormatter& Formatter, TFormat) {
  bool V = false;
  Formatter.LireBoolean(V);
  return V;
}

void TMethodesBooleen::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D5381AE6-CC50-4DE4-A078-91796D74706F}"_guid, "BOOLEAN", {}, M);
}

// --- Cardinal

void TMethodesCardinal::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "CARDINAL", IntToStr(V), Texte);
}

TMethodesCardinal::T TMethodesCardinal::Lire(IFormatter& Formatter, TFormat) {
  Cardinal V = 0;
  Formatter.LireCardinal(V);
  return V;
}

void TMethodesCardinal::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D4B4E294-DF27-413D-9616-D75D69765B60}"_guid, "CARDINAL", {"LONGWORD", "LONGCARD", "UINT32"}, M);
}

// --- Int64

void TMethodesInt64::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "INT64", IntToStr(V), Texte);
}

TMethodesInt64::T TMethodesInt64::Lire(IFormatter& Formatter, TFormat) {
  Int64 V = 0;
  Formatter.LireInt64(V);
  return V;
}

void TMethodesInt64::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D15B85B0-D6DE-4430-BC7C-300B6B69116C}"_guid, "INT64", {}, M);
}

// --- Integer

void TMethodesInteger::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "INTEGER", IntToStr(V), Texte);
}

TMethodesInteger::T TMethodesInteger::Lire(IFormatter& Formatter, TFormat) {
  Integer V = 0;
  Formatter.LireInteger(V);
  return V;
}

void TMethodesInteger::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}"_guid, "INTEGER", {"LONGINT"}, M);
}

// --- Real

void TMethodesReal::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "REAL", FloatToStr(V), Texte);
}

TMethodesReal::T TMethodesReal::Lire(IFormatter& Formatter, TFormat) {
  double V = 0;
  Formatter.LireDouble(V);
  return V;
}

void TMethodesReal::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D7216D02-09B3-4B38-9C83-F7435A77B025}"_guid, "REAL", {"DOUBLE"}, M);
}

// --- Single

void TMethodesSingle::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "SINGLE", FloatToStr(V), Texte);
}

TMethodesSingle::T TMethodesSingle::Lire(IFormatter& Formatter, TFormat) {
  double V = 0;
  Formatter.LireDouble(V);
  return static_cast<float>(V);
}

void TMethodesSingle::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{0201C41D-0A02-4722-A7D9-EC276EA5E949}"_guid, "SINGLE", {}, M);
}

// --- TDateTime

void TMethodesDateTime::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  // The short date, then the long time when the time of day is not zero.
  const TParametresRegionaux& p = ParametresFrancais();
  std::string s = FormaterDateHeure(p.FormatDateCourt, V);
  int h = 0, m = 0, sec = 0, ms = 0;
  DecoderHeure(V, h, m, sec, ms);
  if (h != 0 || m != 0 || sec != 0) s += " " + FormaterDateHeure(p.FormatHeureLong, V);
  TracerDonnee(Traceur, "TDateTime", s, Texte);
}

TMethodesDateTime::T TMethodesDateTime::Lire(IFormatter& Formatter, TFormat) {
  TDateTime V = 0;
  Formatter.LireDateTime(V);
  return V;
}

void TMethodesDateTime::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}"_guid, "TDateTime", {}, M);
}

// --- durations

void TMethodesDuree::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  std::string s;
  Possede<TFormateurDureePourDebogage> Formateur(Creer<TFormateurDureePourDebogage>());
  Formateur->VersTexte(V.Valeur, s);
  TracerDonnee(Traceur, "TypeDureeStockee", s, Texte);
}

TMethodesDuree::T TMethodesDuree::Lire(IFormatter& Formatter, TFormat) {
  double V = 0;
  Formatter.LireDouble(V);
  return VersStockee(V);
}

void TMethodesDuree::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{A826BDB1-A2DC-4F9F-8691-1B72E32AE392}"_guid, "TypeDureeStockee", {}, M);
}

// --- strings

ShortInt TMethodesString::Comparer(const T& A, const T& B, Integer Mode, TObject*) {
  int r = ComparerTextes(A, B, TModeCollation::IgnorerCasse);
  if (r == -2) r = -1;
  return AppliquerMode(r, Mode);
}

void TMethodesString::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "STRING", V, Texte);
}

TMethodesString::T TMethodesString::Lire(IFormatter& Formatter, TFormat) {
  std::string V;
  Formatter.LireString(V);
  return V;
}

void TMethodesString::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}"_guid, "STRING", {}, M);
}

// --- interfaces

ShortInt TMethodesInterface::Comparer(const T& A, const T& B, Integer Mode, TObject*) {
  return ComparerNombres(reinterpret_cast<std::uintptr_t>(A.get()), reinterpret_cast<std::uintptr_t>(B.get()), Mode);
}

void TMethodesInterface::Tracer(const T& V, bool Option, std::string& Texte, TCustomTraceur* Traceur) {
  IPtr<ITracable> t;
  if (V) Supports<ITracable>(V.get(), t);
  TracerReference(Traceur, "IINTERFACE", V.get(), t.get(), Option, "Interface non traçable", Texte);
}

TMethodesInterface::T TMethodesInterface::Lire(IFormatter& Formatter, TFormat Format) {
  IPtr<IInterface> V;
  Formatter.LireInterface(Format, V);
  return V;
}

void TMethodesInterface::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{00000000-0000-0000-C000-000000000046}"_guid, "IINTERFACE", {}, M);
}

// --- class references

namespace {
std::string_view NomClasse(TClass Classe) { return Classe ? Classe->Nom() : std::string_view(); }
}  // namespace

ShortInt TMethodesClass::Comparer(const T& A, const T& B, Integer Mode, TObject* Param) {
  return TMethodesString::Comparer(std::string(NomClasse(A)), std::string(NomClasse(B)), Mode, Param);
}

void TMethodesClass::Tracer(const T& V, bool, std::string& Texte, TCustomTraceur* Traceur) {
  TracerDonnee(Traceur, "TClass", NomClasse(V), Texte);
}

TMethodesClass::T TMethodesClass::Lire(IFormatter& Formatter, TFormat) {
  TClass V = nullptr;
  Formatter.LireClasse(V);
  return V;
}

void TMethodesClass::MetaInfo(IPtr<IMetaInfo>& M) {
  MetaInfoType("{D4EC16E9-4D1B-450B-901E-77AB44827CED}"_guid, "TCLASS", {}, M);
}

}  // namespace grd
