// The access routines of in-memory tables: every move of a table's cursor,
// every read, search, walk and change, made through the table's handle
// (engine/XiCourant.h).
//
// "Load" below means TXiCourant::ChargerCourant: the article becomes current
// and is copied into the current record. A key number Cle is 0 (creation
// order) or a declared key; another key number raises ERangeError, except in
// XiPositionDeNumero and XiNumeroALaPosition, which answer 0.
//
// Article, Valeur and Tampon arguments are records of the table's type: for
// record types with managed fields (strings), constructed objects, never raw
// bytes.
//
// Routines that "set StatutXi" copy the table's status into the calling
// thread's StatutXi when they end; the others leave it as it was. No routine
// raises for a missing article or a refused change: the answer and StatutXi
// tell. A nil handle is accepted where said (answering False, 0 or nothing);
// elsewhere the handle must be valid.
//
// Typical loops:
//   XiPremier(X, 2); while (StatutXi > 0) { ...; XiSuivant(X, 2); }
//   X->Code = ...; XiChercher(X, 3); while (StatutXi == 1) { ...; XiSuivant(X, 3); }
//
// Deleting while walking: deleting the current article leaves the cursor's
// position where the article was, so the next XiSuivant on that key goes one
// place further and passes over the article that moved into the freed place.
// Walks that delete note the next article first (XiSuivant, then
// XiNumeroCourant), go back (XiAllerANumero), delete, and move on to the
// noted article.
#pragma once

#include <functional>

#include "engine/ComparaisonsCles.h"
#include "engine/XiCourant.h"
#include "framework/ListeEnregistrement.h"
#include "framework/TableauIndices.h"
#include "platform/Types.h"

namespace grd {

// ---- Declaring keys (right after the table is created) ----

// Key NumeroCle (1..the table's number of keys) with NombreChamps fields.
// Raises ERangeError for a key number outside the key array or a key
// declared twice.
void XiDeclarerCle(TPoigneeXi Xi, Integer NumeroCle, Integer NombreChamps, bool Unique);
// Field NumeroChamp (1-based) of key NumeroCle: its routine, its parameter,
// and its offset, taken as AdresseChamp minus the current record's address
// (pass the field's address reached through the handle: &Xi->Champ). Raises
// ERangeError when the key is not declared, the field number is out of range
// or the address is not inside the current record.
void XiDeclarerChampCle(TPoigneeXi Xi, Integer NumeroCle, Integer NumeroChamp, const void* AdresseChamp,
                        Integer Parametre, TRoutineCle Routine);

// ---- Life ----

// Frees the table and sets the handle to nil; nothing for a nil handle.
void XiLiberer(TPoigneeXi& Xi);
// When Xi is set: Copie := the handle of a full copy; StatutXi := 0.
void XiCloner(TPoigneeXi Xi, TPoigneeXi& Copie);

// ---- Moves (each sets StatutXi) ----

// Current key none; loads Numero; True when it is live (StatutXi 1, else 0).
bool XiAllerANumero(TPoigneeXi Xi, Cardinal Numero);
// Current key none; loads the current article again.
bool XiRelireCourant(TPoigneeXi Xi);
// Positions on key Cle: the article at Position (1..live count) becomes
// current, otherwise none. StatutXi 1 when the key value is the one the
// current record held, 2 when it changed, 0 when there is no article there.
// True when an article was loaded.
bool XiAllerAPosition(TPoigneeXi Xi, Integer Cle, Cardinal Position);
bool XiPremier(TPoigneeXi Xi, Integer Cle);
bool XiDernier(TPoigneeXi Xi, Integer Cle);
bool XiSuivant(TPoigneeXi Xi, Integer Cle);
// From the current position minus one; from the last article when there is
// no current position.
bool XiPrecedent(TPoigneeXi Xi, Integer Cle);
// Positions on the first article whose key Cle is not below the current
// record's key fields; answers that position (live count + 1 when none).
// StatutXi 1: an article with exactly those key fields exists (the first of
// them is current); 2: the next greater key is current; 0: none follows
// (current record cleared).
Cardinal XiChercher(TPoigneeXi Xi, Integer Cle);

// ---- Positions and numbers (StatutXi unchanged) ----

// Position of the current article in key Cle (0 when there is none); makes
// Cle the current key.
Cardinal XiPositionCourante(TPoigneeXi Xi, Integer Cle);
// 0 when Cle is not a key of the table or the article is not live.
Cardinal XiPositionDeNumero(TPoigneeXi Xi, Cardinal Numero, Integer Cle);
// 0 when Cle is not a key of the table, Position is 0 or beyond the count.
Cardinal XiNumeroALaPosition(TPoigneeXi Xi, Cardinal Position, Integer Cle);
// The current article number (0 none).
Cardinal XiNumeroCourant(TPoigneeXi Xi);
// Live count; 0 for a nil handle.
Cardinal XiNombreArticles(TPoigneeXi Xi);
// Size of a buffer able to hold one article (the slot stride); 0 for nil.
Cardinal XiTailleArticle(TPoigneeXi Xi);
// Number of declared key entries.
Integer XiNombreCles(TPoigneeXi Xi);
bool XiArticleExiste(TPoigneeXi Xi, Cardinal Numero);

// ---- Reads without moving the cursor (StatutXi unchanged) ----

// Copies article Numero into Article (a record of the table's type); when it
// is not live Article is emptied and the answer is False.
bool XiLireArticle(TPoigneeXi Xi, Cardinal Numero, void* Article);
// Copies the first Nombre bytes of article Numero (at most one slot stride;
// bytes asked beyond it are zeroed); when it is not live, Nombre zero bytes
// and False.
bool XiLireDebutArticle(TPoigneeXi Xi, Cardinal Numero, void* Tampon, Cardinal Nombre);
// The article at Position of key Cle copied into Article, answering its
// number; otherwise Article emptied and 0.
Cardinal XiLireALaPosition(TPoigneeXi Xi, Integer Cle, Cardinal Position, void* Article);
// The first article whose key Cle fields equal Valeur's (a record of the
// table's type); 0 when none.
Cardinal XiTrouverNumero(TPoigneeXi Xi, Integer Cle, const void* Valeur);
// The same search with Article's key fields; when found the article is
// copied into Article.
Cardinal XiTrouverEtLire(TPoigneeXi Xi, Integer Cle, void* Article);
// Liste := every article whose key Cle fields equal Valeur's, in key order.
void XiListerEgaux(TPoigneeXi Xi, Integer Cle, const void* Valeur, TListeCardinal& Liste);
// Liste := every live article number in key Cle order (empty for nil).
void XiListerNumeros(TPoigneeXi Xi, Integer Cle, TListeCardinal& Liste);
// Replaces the article numbers of Liste by the positions of those articles
// in key Cle, ascending; numbers not live are dropped. Each live one is
// loaded in turn (sets StatutXi), leaving the cursor on the last of them.
// Nothing for a nil handle or an empty list.
void XiPositionsDeNumeros(TypeTableauIndices& Liste, TPoigneeXi Xi, Integer Cle);

// ---- Changes (each sets StatutXi) ----

// Adds Article as a new article: its number, 0 when refused (StatutXi 1 or
// -2). Current key none; the cursor does not move.
Cardinal XiAjouterArticle(TPoigneeXi Xi, const void* Article);
// Adds the current record as a new article, which becomes current.
bool XiAjouter(TPoigneeXi Xi);
// Writes Article over article Numero (StatutXi 0, -4 or -5); when Numero is
// current, the current record receives Article. Current key none.
bool XiModifierArticle(TPoigneeXi Xi, Cardinal Numero, const void* Article);
// Writes the current record over the current article.
bool XiModifier(TPoigneeXi Xi);
// Deletes article Numero (StatutXi 0 or -3); when it was current the current
// record is cleared and there is no current article.
bool XiSupprimerArticle(TPoigneeXi Xi, Cardinal Numero);
// Deletes the current article.
bool XiSupprimer(TPoigneeXi Xi);

// ---- Cursor stack ----

// Pushes the current article number (0 included); nothing for nil.
void XiEmpilerCourant(TPoigneeXi Xi);
// Pops a number and loads it with no current key (sets StatutXi: 1 when
// still live, else 0 and the record cleared); True when it is live. False
// for a nil handle or an empty stack, StatutXi then untouched.
bool XiDepilerCourant(TPoigneeXi Xi);

// ---- Iterators (never touch the cursor, the current record or StatutXi) ----

// From position 1 of key Cle.
void XiIterateurDebut(TIterateurXi& It, TPoigneeXi Xi, Integer Cle);
// From the first article whose key Cle is not below Valeur's key fields;
// the walk goes on past that key value.
void XiIterateurDepuis(TIterateurXi& It, TPoigneeXi Xi, Integer Cle, const void* Valeur);
// The next article of the walk copied into Article; False at the end. The
// walk ends when its current article was deleted or moved backwards; an
// article added before it does not disturb it.
bool XiIterateurSuivant(TIterateurXi& It, void* Article);
// The same giving the stored record's address (read only, valid until the
// table changes) instead of a copy; nullptr at the end.
bool XiIterateurSuivantPointeur(TIterateurXi& It, const void*& PArticle);

// ---- Search by test ----

using TFonctionTestXi = bool (*)(void* Parametre);
using TMethodeTestXi = std::function<bool(Integer Argument)>;

// Visits the articles of key Cle, each made current in turn, until Test
// answers True; answers the last test's result (False when none ran). The
// candidates are gathered before any test, so Test may change the table:
// without Filtre every live article; with Filtre the articles of a walk of
// key Cle for which Filtre answers True (asked again before each test). With
// SauverCourant the cursor is pushed first and popped at the end. False for
// a nil handle. Filtre may be nullptr.
bool XiExisteArticleTel(TPoigneeXi Xi, Integer Cle, TFonctionTestXi Test, void* ParametreTest, TFonctionTestXi Filtre,
                        void* ParametreFiltre, bool SauverCourant);
// The same with Test and Filtre given as object methods taking one integer
// argument; Filtre may be empty.
bool XiExisteArticleTelMethodes(TPoigneeXi Xi, Integer Cle, Integer ArgumentTest, const TMethodeTestXi& Test,
                                const TMethodeTestXi& Filtre, Integer ArgumentFiltre, bool SauverCourant);

// ---- Transactions ----

// The token of a transaction level: the table object.
using TJetonTransactionXi = TXiCourant*;

// Opens a level on the table and answers its token.
TJetonTransactionXi XiDebuterTransaction(TPoigneeXi Xi);
// Commits the token's level; the token becomes nil. Nothing for nil.
void XiValiderTransaction(TJetonTransactionXi& Jeton);
// Rolls back the token's level (the current record is reloaded); the token
// becomes nil. Nothing for nil.
void XiAnnulerTransaction(TJetonTransactionXi& Jeton);

}  // namespace grd
