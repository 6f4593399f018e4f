// The verification of a family designator by a service: the article it
// designates checked in the table of its kind, as any article a service
// takes (TServicesGrd::VerifierArticle).
//
// Threads: the thread of the service.
#pragma once

#include "net/SerialiseursNumerosArticles.h"

namespace grd {

class TServicesGrd;
class TNumeroEtGenreFamille;

// Raises the missing-article result when the designated article is not in
// the table of its kind (or the kind has no table), the default-article
// result with OAA_RefuserArticleParDefaut for a built-in article; Numero 0
// passes with OAA_AccepterNumeroVide.
void VerifierNumeroEtGenreFamille(const TNumeroEtGenreFamille& Designateur, TServicesGrd& Services,
                                  TypeOptionsAccesArticle Options);

}  // namespace grd
