#include "engine/PasserelleArticles.h"

#include "engine/AccesXi.h"
#include "engine/NetXi.h"

namespace grd {

namespace {
namespace passerelle_articles_detail {

// Nil or a result that is neither an error nor a cancellation (a unique
// key's refusal answers a cancellation: nothing was changed).
bool Reussi(const IPtr<IResultat>& R) { return !R || (!R->EstErreur() && !R->EstAnnulation()); }

IPasserelleArticles*& PasserelleDefinie() {
  static IPasserelleArticles* P = nullptr;
  return P;
}

}  // namespace passerelle_articles_detail
}  // namespace

bool TPasserelleArticlesMoteur::Creer(TNetXi& Table, void* Article) {
  try {
    Cardinal Numero = 0;
    if (!passerelle_articles_detail::Reussi(Table.CreerArticle(Article, Numero)) || Numero == 0) return false;
    XiAllerANumero(Table.Xi(), Numero);
    return true;
  } catch (...) {
    return false;
  }
}

bool TPasserelleArticlesMoteur::Modifier(TNetXi& Table, Cardinal Numero, const void* Article) {
  try {
    return passerelle_articles_detail::Reussi(Table.ModifierArticle(Numero, Article));
  } catch (...) {
    return false;
  }
}

bool TPasserelleArticlesMoteur::Supprimer(TNetXi& Table, Cardinal Numero) {
  try {
    return passerelle_articles_detail::Reussi(Table.SupprimerArticle(Numero));
  } catch (...) {
    return false;
  }
}

IPasserelleArticles& PasserelleArticles() {
  static TPasserelleArticlesMoteur Moteur;
  IPasserelleArticles* P = passerelle_articles_detail::PasserelleDefinie();
  return P ? *P : Moteur;
}

void DefinirPasserelleArticles(IPasserelleArticles* Passerelle) {
  passerelle_articles_detail::PasserelleDefinie() = Passerelle;
}

}  // namespace grd
