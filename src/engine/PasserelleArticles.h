// The article gateway: how the tables create their built-in articles and
// how checkers and upgrades change articles, the same path as a user's
// change. The client wrappers of the business services take its place when
// they exist; until then the in-process gateway changes the table of the
// engine directly.
//
// The contract of every wrapper: True when the change's result is nil or
// neither an error nor a cancellation, False on an error result, on a
// cancellation (a unique key's refusal: nothing changed) or on any
// exception (never raised); a creation makes the new article current.
//
// Threads: the GUI thread only.
#pragma once

#include "platform/Types.h"

namespace grd {

class TNetXi;

class IPasserelleArticles {
 public:
  virtual ~IPasserelleArticles() = default;
  // Article: a memory record of Table's type (its Ident is given by the
  // table).
  virtual bool Creer(TNetXi& Table, void* Article) = 0;
  virtual bool Modifier(TNetXi& Table, Cardinal Numero, const void* Article) = 0;
  virtual bool Supprimer(TNetXi& Table, Cardinal Numero) = 0;
};

// Changes the engine's table in this process (CreerArticle, ModifierArticle,
// SupprimerArticle).
class TPasserelleArticlesMoteur : public IPasserelleArticles {
 public:
  bool Creer(TNetXi& Table, void* Article) override;
  bool Modifier(TNetXi& Table, Cardinal Numero, const void* Article) override;
  bool Supprimer(TNetXi& Table, Cardinal Numero) override;
};

// The gateway in use: the in-process one until another is set.
IPasserelleArticles& PasserelleArticles();
// Sets the gateway (not owned); null puts the in-process one back.
void DefinirPasserelleArticles(IPasserelleArticles* Passerelle);

}  // namespace grd
