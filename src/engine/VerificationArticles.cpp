#include "engine/VerificationArticles.h"

#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TOptionsVerificationArticle)
GRD_DEFINIR_CLASSE(TVerificationArticle)
GRD_DEFINIR_CLASSE(TVerificationArticleCorrectionSuppression)
GRD_DEFINIR_CLASSE(TVerificationArticleCorrectionModificationAvecNumero)
GRD_DEFINIR_CLASSE(TVerificationArticleCorrectionModification)

namespace {

IPtr<IResultat> NouvelleErreurVerification(const std::string& Message) {
  return IPtr<IResultat>(static_cast<IResultat*>(Creer<TErreur>(Message)));
}

// A refusal result is an error or a cancellation; no result is success.
bool EstRefus(const IPtr<IResultat>& R) { return R && (R->EstErreur() || R->EstAnnulation()); }

}  // namespace

// ---- TOptionsVerificationArticle

TOptionsVerificationArticle::TOptionsVerificationArticle(TypeGenreVerification Niveau,
                                                         TypeOptionsVerification LesOptions)
    : TOptionsVerification(Niveau, LesOptions) {}

// ---- TVerificationArticle

TVerificationArticle::TVerificationArticle(TFiltreVerification LeFiltre)
    : TCustomVerifiable(true, nullptr), Filtre(std::move(LeFiltre)) {
  for (TypeGenreVerification Niveau : {OV_Globale, OV_Partielle})
    SetOptions(Niveau, GetOptions(Niveau) | OptionsDe(OV_AvecCorrection));
  VerificationActive = true;
}

IPtr<IResultat> TVerificationArticle::Controler(TOptionsVerificationArticle*) { return nullptr; }

IPtr<IResultat> TVerificationArticle::Corriger(TOptionsVerificationArticle* Options) {
  if (Options) Options->Continuer = false;
  return nullptr;
}

IPtr<IResultat> TVerificationArticle::CreerErreur(const std::string& Texte, Cardinal Numero) {
  if (Numero == 0 && Table) Numero = XiNumeroCourant(Table->Xi());
  const std::string NomClasse = Table ? std::string(Table->ClassType()->Nom()) : std::string();
  return NouvelleErreurVerification(Format("%s (Table %s ArticleNumero %d)", {Texte, NomClasse, Numero}));
}

IPtr<IResultat> TVerificationArticle::CorrigerParSuppression() {
  if (!Table) return nullptr;
  // The message names the article that was current, which a deletion clears.
  const Cardinal Numero = XiNumeroCourant(Table->Xi());
  bool Fait = false;
  try {
    Fait = !EstRefus(Table->SupprimerArticle(Numero));
  } catch (...) {
    Fait = false;
  }
  return CreerErreur(Fait ? "Suppression article effectuée" : "Suppression article impossible", Numero);
}

IPtr<IResultat> TVerificationArticle::CorrigerParModification(const void* Article) {
  if (!Table) return nullptr;
  const Cardinal Numero = XiNumeroCourant(Table->Xi());
  bool Fait = false;
  try {
    Fait = !EstRefus(Table->ModifierArticle(Numero, Article));
  } catch (...) {
    Fait = false;
  }
  return CreerErreur(Fait ? "Modification article effectuée" : "Modification article impossible", Numero);
}

// ---- Correcting families

IPtr<IResultat> TVerificationArticleCorrectionSuppression::Corriger(TOptionsVerificationArticle* Options) {
  IPtr<IResultat> R = CorrigerParSuppression();
  if (Options) Options->Fait = true;
  return R;
}

IPtr<IResultat> TVerificationArticleCorrectionModificationAvecNumero::Corriger(TOptionsVerificationArticle* Options) {
  IPtr<IResultat> R;
  if (Table && Table->Xi()) {
    TXiCourant* T = Table->Xi().Table();
    TTamponArticle Copie(*T);
    T->CopierArticle(T->EnregistrementCourant(), Copie.Adresse());
    const Cardinal Numero = T->NumeroCourant();
    R = PreparerCorrection(Copie.Adresse(), Numero) ? CorrigerParModification(Copie.Adresse())
                                                    : CorrigerParSuppression();
  }
  if (Options) Options->Fait = true;
  return R;
}

bool TVerificationArticleCorrectionModification::PreparerCorrection(void* Copie, Cardinal) {
  CorrigerArticle(Copie);
  return true;
}

// ---- TVerificationArticles

void TVerificationArticles::AjouterTexte(std::string& Texte, const std::string& Ajout) {
  if (!Texte.empty()) Texte += "\r\n";
  Texte += Ajout;
}

void TVerificationArticles::VerifierArticle(TOptionsVerificationArticle& Options, TVerificationArticle& Verification,
                                            std::string& Texte) {
  if (!Verification.GetVerificationActive() || !Verification.GetTable()) return;
  Options.NombreCorrections = 0;
  Options.Continuer = true;
  const TPoigneeXi X = Verification.GetTable()->Xi();
  if (!X) return;
  const Cardinal Numero = XiNumeroCourant(X);
  if (Verification.GetFiltre() && Verification.GetFiltre()(Numero, X)) return;
  while (Options.Continuer && !Options.Fait && Numero != 0 && XiArticleExiste(X, Numero)) {
    IPtr<IResultat> Erreur = Verification.Controler(&Options);
    if (!Erreur) break;
    AjouterTexte(Texte, Erreur->GetMessage());
    if (Options.Avec(OV_ArretSurErreur)) {
      Options.Fait = true;
      break;
    }
    if (Options.Avec(OV_AvecCorrection)) {
      ++Options.NombreCorrections;
      if (IPtr<IResultat> Correction = Verification.Corriger(&Options)) AjouterTexte(Texte, Correction->GetMessage());
    } else {
      Options.Continuer = false;
    }
  }
}

void TVerificationArticles::Verifier(TOptionsVerification* Options,
                                     const std::vector<TVerificationArticle*>& Verifications, TErreur*& Erreur,
                                     const TCardinalDynArray& Numeros, TNetXi& Table) {
  if (!Options) return;
  IPtr<IVerifiable> Delegue;
  const TypeOptionsVerification Permises =
      Supports<IVerifiable>(Table.InterfaceDeBase(), Delegue) ? Delegue->GetOptions(Options->GetGenre()) : 0;
  const TypeOptionsVerification Effectives = Options->GetOptions() & Permises;
  const TPoigneeXi X = Table.Xi();
  if (!Effectives || !X) return;

  auto* O = Creer<TOptionsVerificationArticle>(Options->GetGenre(), Effectives);
  O->SetTemporaire(false);
  struct TLiberation {
    TOptionsVerificationArticle* O;
    ~TLiberation() { O->Free(); }
  } Liberation{O};

  std::string Texte;
  for (Cardinal Numero : Numeros) {
    if (!XiAllerANumero(X, Numero)) continue;
    O->Fait = false;
    bool Arret = false;
    for (TVerificationArticle* V : Verifications) {
      VerifierArticle(*O, *V, Texte);
      if (O->Fait) {
        Arret = O->Avec(OV_ArretSurErreur);
        break;
      }
    }
    if (Arret || !O->ArticleSuivant) break;
  }
  if (Texte.empty()) return;
  if (Erreur)
    Erreur->SetLeMessage(Erreur->GetLeMessage() + "\r\n" + Texte);
  else
    Erreur = Creer<TErreur>(Texte);
}

}  // namespace grd
