// The holidays table (JOURFERIE, file ".JFE"): the holidays and school
// breaks of the year, each a range of whole days with an optional name.
//
// Stored record from 11.0.0 on: 182 bytes, packed, little-endian: Ident
// (4), DateDebut (8), DateFin (8), Libelle (2 + 80 UTF-16 units). Bases
// older than 11.0.0 hold 112 bytes: Ident, 4 bytes unread, DateDebut at 8,
// DateFin at 16, Libelle from 24 as an ANSI short string.
//
// Keys: 1 Ident; 2 DateDebut, unique; 3 DateFin, unique (no two holidays
// start, nor end, on the same day). The table has no built-in article.
//
// The unit routines work on the current base (IndexBaseCourante) and its
// school year (TTempsGRD); they change the table only through the article
// gateway (engine/PasserelleArticles.h), the path of a user's change.
//
// Threads: the GUI thread only.
#pragma once

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeJourFerie {
  Cardinal Ident = 0;
  TDateTime DateDebut = 0;  // first day of the range (a whole day)
  TDateTime DateFin = 0;    // last day, inclusive
  TypeChaineCourte<80> Libelle;
};

inline constexpr Integer TailleJourFerieStockee = 182;
inline constexpr Integer TailleJourFerieStockeeAvant11_0_0 = 112;

class TNetJourFerie;
using TBaseNetJourFerie = TNetTableEntite<TNetJourFerie, TypeJourFerie>;

class TNetJourFerie : public TBaseNetJourFerie {
  GRD_CLASSE_EN_LIGNE(TNetJourFerie, TBaseNetJourFerie)
 public:
  using TBaseNetJourFerie::TBaseNetJourFerie;
  static const TDeclarationTable& Declaration();
};

// Bases older than 11.0.0: the 112-byte record with an ANSI name.
GRD_LECTEUR_ANCIEN(TNetJourFerieAvant11_0_0, TNetJourFerie);

// ---- Unit routines (current base)

// Every field zero.
void InitialiserJourFerie(TypeJourFerie& Article);
void SauverPointeurJourFerie();
bool RestaurerPointeurJourFerie();

// True when a holiday holds the day of Date (its time of day is dropped);
// ranges may overlap, each is looked at until one matches. The cursor is
// kept.
bool EstJourFerie(TDateTime Date);
// Makes current the first holiday, in DateFin order, with DateDebut <=
// DateHeure <= DateFin (the time of day counts); False when none. The
// cursor stays where the search left it.
bool TrouverJourFerie(TDateTime DateHeure);
// Makes the day Date a holiday: extends the holiday that starts the day
// after or ends the day before, else creates [Date, Date] when Date lies in
// (PremiereDate, DerniereDate]; then merges ranges that touch. False when
// the day already is a holiday, lies outside those bounds with no range to
// extend, or the change was refused.
bool AjouterJourFerie(TDateTime Date);
// Merges each holiday with the one that starts the day after it ends: the
// later is deleted, the earlier ends on its end and takes its name when it
// has one. Overlapping ranges are left as they are.
void FusionnerJoursFeries();
// Clips the holidays to the school year: those wholly outside it are
// deleted, the others brought within [PremiereDate, DerniereDate]. A change
// the table refuses (another holiday already starts or ends on that day)
// leaves that holiday as it is.
void AjusterJoursFeriesAnnee();
void SupprimerTousLesJoursFeries();

// Creates the holiday [Debut, Fin] through the gateway and makes it
// current; False when refused.
bool CreerJourFerie(TDateTime Debut, TDateTime Fin, const std::string& Libelle = {});

}  // namespace grd
