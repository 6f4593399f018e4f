// The client wrappers: one small function per service method a screen needs,
// which finds the service of the current base, calls that one method and
// answers true or false. Every wrapper is one of a few kinds, each written
// once here:
//
//   AppelChangement<I>        a method taking the article number (explicit
//                             form) or no number at all;
//   AppelChangementCourant<I> the same on the current article of the
//                             entity's table in the current base (0 when the
//                             table has no current article);
//   AppelCreation<I>          a creating method with its out number; on
//                             success the table's cursor moves to the new
//                             article, and the answer is whether it is there;
//   AppelTableau<I>           a method on an array of article numbers, with
//                             OOT_ContinuerSiErreur; an empty array makes no
//                             call and answers true;
//   AppelArticle<I>, AppelCreationArticle<I>
//                             the same with a record of the table, carried
//                             by an article object bound to the table;
//   AppelProcedure<I>         a method that returns nothing (parameter
//                             services): true unless it raises.
//
// The answer: no result object is success; otherwise success is "not an
// error" (a cancellation that is not an error counts as success). Nothing
// else of the result is read. Every exception (the getter's "Service non
// recensé", a proxy, the network, the service, a binding) answers false; it
// is neither shown nor raised again, only handed to the trace hook below.
// Argument objects are freed whatever happens.
//
// A wrapper is written, for IServiceJourFerie:
//
//   bool ModifierLibelleJourFerie(Cardinal N, const std::string& ALibelle) {
//     return AppelChangement<IServiceJourFerie>("ModifierLibelleJourFerie",
//         [&](IServiceJourFerie& S) { return S.ModifierLibelle(N, ALibelle); });
//   }
//   bool ModifierLibelleJourFerie(const std::string& ALibelle) {
//     return AppelChangementCourant<IServiceJourFerie>("ModifierLibelleJourFerie", "JOURFERIE",
//         [&](IServiceJourFerie& S, Cardinal N) { return S.ModifierLibelle(N, ALibelle); });
//   }
//
// Threads: the GUI thread, like the bases.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/PorteurArticle.h"
#include "framework/Resultat.h"
#include "net/DeclarationServices.h"
#include "values/ResultatOperationTableau.h"

namespace grd {

class TNetXi;

// Receives the text of each exception a wrapper turned into false: the
// wrapper's name, then the exception's message. Until set (and with an
// empty function) nothing is traced.
using TTraceurEnveloppes = std::function<void(std::string_view Enveloppe, std::string_view Message)>;
void DefinirTraceurEnveloppes(TTraceurEnveloppes Traceur);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsEnveloppes();

namespace enveloppes {

// True for no result, otherwise !EstErreur.
bool Reussite(IResultat* Resultat);
// Runs Corps; any exception answers false and is traced under Nom.
bool Executer(std::string_view Nom, const std::function<bool()>& Corps);
// The table NomTable of the current base; none (no base, no such table, a
// table that is not open) raises.
TNetXi& TableCourante(std::string_view NomTable);
// The current article of that table (0 when none).
Cardinal NumeroCourant(std::string_view NomTable);
// Makes Numero the current article of that table; true when it is there.
bool AllerANumero(std::string_view NomTable, Cardinal Numero);
// "Service non recensé %s".
[[noreturn]] void LeverServiceAbsent(const TGUID& Service);
// The service I of the current base (the getter Service<X>()).
template <class I>
IPtr<I> ServiceCourant() {
  IPtr<IInterface> Objet;
  ObtenirServiceDeBaseCourante(I::IID, Objet);
  IPtr<I> S = TranstyperService<I>(Objet);
  if (!S) LeverServiceAbsent(I::IID);
  return S;
}

}  // namespace enveloppes

// Appel(I&) -> IPtr<IResultat>.
template <class I, class F>
bool AppelChangement(std::string_view Nom, F&& Appel) {
  return enveloppes::Executer(Nom, [&] {
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    IPtr<IResultat> R = Appel(*S);
    return enveloppes::Reussite(R.get());
  });
}

// Appel(I&, Cardinal Numero) -> IPtr<IResultat>, Numero being the current
// article of NomTable.
template <class I, class F>
bool AppelChangementCourant(std::string_view Nom, std::string_view NomTable, F&& Appel) {
  return enveloppes::Executer(Nom, [&] {
    const Cardinal Numero = enveloppes::NumeroCourant(NomTable);
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    IPtr<IResultat> R = Appel(*S, Numero);
    return enveloppes::Reussite(R.get());
  });
}

// Appel(I&, Cardinal& ANumeroCree) -> IPtr<IResultat>; NumeroCree (when
// given) receives the new number.
template <class I, class F>
bool AppelCreation(std::string_view Nom, std::string_view NomTable, F&& Appel, Cardinal* NumeroCree = nullptr) {
  return enveloppes::Executer(Nom, [&] {
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    Cardinal Numero = 0;
    IPtr<IResultat> R = Appel(*S, Numero);
    if (!enveloppes::Reussite(R.get())) return false;
    if (NumeroCree) *NumeroCree = Numero;
    return enveloppes::AllerANumero(NomTable, Numero);
  });
}

// Appel(I&, const std::vector<Cardinal>&, TypeOptionOperationTableau) ->
// IPtr<IResultat>.
template <class I, class F>
bool AppelTableau(std::string_view Nom, const std::vector<Cardinal>& Tableau, F&& Appel,
                  TypeOptionOperationTableau Option = OOT_ContinuerSiErreur) {
  if (Tableau.empty()) return true;
  return enveloppes::Executer(Nom, [&] {
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    IPtr<IResultat> R = Appel(*S, Tableau, Option);
    return enveloppes::Reussite(R.get());
  });
}

namespace enveloppes {
// A new article object (temporary, not freed at its last reference, no
// container), of class TPorteur.
template <class TPorteur>
TPorteur* CreerPorteur() {
  return Creer<TPorteur>(true, nullptr, false);
}
// Binds the article object to NomTable of the current base and Article.
void Lier(TObjetNetArticle& Porteur, std::string_view NomTable, const void* Article);
}  // namespace enveloppes

// Appel(I&, TObjetNetArticle*) -> IPtr<IResultat>, the object carrying
// Article, a record of NomTable.
template <class I, class TPorteur = TObjetNetArticle, class F>
bool AppelArticle(std::string_view Nom, std::string_view NomTable, const void* Article, F&& Appel) {
  TPorteur* Porteur = enveloppes::CreerPorteur<TPorteur>();
  const bool Reponse = enveloppes::Executer(Nom, [&] {
    enveloppes::Lier(*Porteur, NomTable, Article);
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    IPtr<IResultat> R = Appel(*S, static_cast<TObjetNetArticle*>(Porteur));
    return enveloppes::Reussite(R.get());
  });
  grd::Liberer(Porteur);
  return Reponse;
}

// Appel(I&, TObjetNetArticle*, Cardinal& ANumeroCree) -> IPtr<IResultat>;
// a creation from a record: on success the cursor moves to the new article.
template <class I, class TPorteur = TObjetNetArticle, class F>
bool AppelCreationArticle(std::string_view Nom, std::string_view NomTable, const void* Article, F&& Appel,
                          Cardinal* NumeroCree = nullptr) {
  TPorteur* Porteur = enveloppes::CreerPorteur<TPorteur>();
  const bool Reponse = enveloppes::Executer(Nom, [&] {
    enveloppes::Lier(*Porteur, NomTable, Article);
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    Cardinal Numero = 0;
    IPtr<IResultat> R = Appel(*S, static_cast<TObjetNetArticle*>(Porteur), Numero);
    if (!enveloppes::Reussite(R.get())) return false;
    if (NumeroCree) *NumeroCree = Numero;
    return enveloppes::AllerANumero(NomTable, Numero);
  });
  grd::Liberer(Porteur);
  return Reponse;
}

// Appel(I&) returning nothing: true unless it raises.
template <class I, class F>
bool AppelProcedure(std::string_view Nom, F&& Appel) {
  return enveloppes::Executer(Nom, [&] {
    IPtr<I> S = enveloppes::ServiceCourant<I>();
    Appel(*S);
    return true;
  });
}

}  // namespace grd
