#include "tables/assessment/settings/SousMatiere.h"

#include <algorithm>
#include <utility>

#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "engine/ResultatsBase.h"
#include "platform/Chaines.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/subjects/Matiere.h"
#include "values/PortsDialogue.h"
#include "values/Traduction.h"
#include "values/UtilitaireChaine.h"

namespace grd {

GRD_DEFINIR_CLASSE(TVerificateurMatiereDeSousMatiere)

namespace {
namespace sous_matiere_detail {

TPortsSousMatiere& Ports() {
  static TPortsSousMatiere P;
  return P;
}

std::vector<Cardinal> Services(Cardinal SousMatiere) {
  const auto& F = Ports().ServicesDeSousMatiere;
  return F ? F(SousMatiere) : std::vector<Cardinal>{};
}

TNetSousMatiere* Table() {
  return dynamic_cast<TNetSousMatiere*>(TableNetXiDeNom(BaseDIndexCourant(), "SOUSMATIERE"));
}

// The sub-subject of (Matiere, Libelle) in X, labels compared trimmed and
// ignoring case and accents; 0 when none.
Cardinal Chercher(grd::Xi<TypeSousMatiere> X, Cardinal Matiere, const std::string& Libelle) {
  TypeSousMatiere Cle;
  Cle.NumeroMatiere = Matiere;
  // Positioned on the trimmed label: blanks around it would place the
  // search before every label.
  Cle.Libelle.SetValeur(Trim(Libelle));
  // The subject is part of the text compared, so that only its own
  // sub-subjects match.
  return TNetSousMatiere::ChercherParTexteDans(X, 2, Cle, [](const TypeSousMatiere& S) {
    return std::to_string(S.NumeroMatiere) + "|" + S.Libelle.GetValeur();
  });
}

}  // namespace sous_matiere_detail
}  // namespace

void DefinirPortsSousMatiere(TPortsSousMatiere Ports) { sous_matiere_detail::Ports() = std::move(Ports); }
const TPortsSousMatiere& PortsSousMatiere() { return sous_matiere_detail::Ports(); }

void EnregistrerCrochetsSousMatiere() {
  EnregistrerCrochet("PortsSousMatiere", "tables", [] {
    const auto& P = sous_matiere_detail::Ports();
    return UnDefini(P.ServicesDeSousMatiere, P.DonnerMatiereAuxServices, P.EstProfesseurConnecteOrdinaire,
                    P.CompteurIdentOrigine);
  });
}

// ---- Table

GRD_DECLARER_TABLE(TNetSousMatiere, "SOUSMATIERE", ".SSM") {
  const TOptionsReference Requise{.Obligatoire = true, .Traduire = true};
  D.Courante()
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
      .Champ(GRD_CHAMP(T, Libelle))
      .Taille(TailleSousMatiereStockee);
  // Byte 29 marks an article changed in a teacher-side base.
  D.Avant(11, 0, 0, &TNetSousMatiereAvant11_0_0::ClasseStatique)
      .Champ(GRD_CHAMP(T, Ident))
      .Reference(GRD_CHAMP(T, NumeroMatiere), "MATIERE", Requise)
      .Ansi(GRD_CHAMP(T, Libelle), 20)
      .Sauter(3)
      .Taille(TailleSousMatiereAvant11_0_0)
      .ModifieEnseignant(29);
  D.Cle(true).Par(GRD_CHAMP(T, NumeroMatiere), ComparerCardinal).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
  D.Cle(false).Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes);
}

void TNetSousMatiere::Initialiser() {
  TBaseNetSousMatiere::Initialiser();
  AjouterVerification(grd::Creer<TVerificateurMatiereDeSousMatiere>());
}

void TNetSousMatiere::SupprimerArticleImporte(const void* Paire, IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  try {
    const auto* P = static_cast<const TArticleDansBase*>(Paire);
    const auto& Source = *static_cast<const TypeSousMatiere*>(P->Article);
    // The teacher-side subject, mapped onto its equivalent here.
    Cardinal Matiere = 0;
    TNetXi* MatieresEnseignant = TableNetXiDeNom(P->Base, "MATIERE");
    auto* Matieres = dynamic_cast<TNetMatiere*>(TableNetXiDeNom(GetBase(), "MATIERE"));
    TypeMatiere M;
    if (MatieresEnseignant && Matieres && MatieresEnseignant->ChargerArticle(Source.NumeroMatiere, &M)) {
      TArticleDansBase Autre{&M, P->Base};
      Integer n = 0;
      Matieres->ChercherArticleEquivalent(&Autre, n);
      if (n > 0) Matiere = static_cast<Cardinal>(n);
    }
    const std::string Libelle = Source.Libelle.GetValeur();
    const Cardinal Trouve = sous_matiere_detail::Chercher(Handle(), Matiere, Libelle);
    if (!Trouve) {
      Resultat = TGrdResultatImportCarnelis::Create(
          Format("Article à supprimer non trouvé. Table %s, article [Libelle = %s, NumeroMatiereMere = %d]",
                 {GetNom(), Libelle, static_cast<Integer>(Matiere)}));
      return;
    }
    if (TSousMatiere::SuppressionArticleImpossible(Trouve)) {
      Resultat = TGrdResultatImportCarnelis::Create("TSousMatiere.SuppressionArticleImpossible () = TRUE");
      return;
    }
    if (!PasserelleArticles().Supprimer(*this, Trouve)) Resultat = ErreurImport("Echec de suppression de la sous-matière");
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

void TNetSousMatiere::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                      const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeSousMatiere*>(Enregistrement);
    TypeSousMatiere R;
    if (!Traducteur || !Traducteur->Traduire("MATIERE", Source.NumeroMatiere, R.NumeroMatiere)) R.NumeroMatiere = 0;
    R.Libelle = Source.Libelle;
    grd::Xi<TypeSousMatiere> X = Handle();
    if (!X) return;
    Cardinal n = sous_matiere_detail::Chercher(X, R.NumeroMatiere, R.Libelle.GetValeur());
    if (!n) {
      if (!PasserelleArticles().Creer(*this, &R)) {
        Resultat = ErreurImport("Echec de création de la sous-matière");
        return;
      }
      n = XiNumeroCourant(X);
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, n);
    Numero = n;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

// ---- Checker

IPtr<IResultat> TVerificateurMatiereDeSousMatiere::Controler(TOptionsVerificationArticle*) {
  if (!Table || !Table->Xi()) return nullptr;
  const auto& S = *static_cast<const TypeSousMatiere*>(Table->Xi().Enregistrement());
  TNetXi* Matieres = TableNetXiDeNom(Base(), "MATIERE");
  if (!Matieres || (S.NumeroMatiere && Matieres->ArticleExiste(S.NumeroMatiere))) return nullptr;
  return IPtr<IResultat>(
      grd::Creer<TErreur>("Vérification  :SousMatiere Perte référence Matière " + DescriptionSousMatiere(S)));
}

IPtr<IResultat> TVerificateurMatiereDeSousMatiere::Corriger(TOptionsVerificationArticle* Options) {
  if (Options) {
    Options->Continuer = false;
    Options->Fait = true;
  }
  auto* T = dynamic_cast<TNetSousMatiere*>(Table);
  const Cardinal Numero = T ? XiNumeroCourant(T->Xi()) : 0;
  return Numero ? CorrigerPerteMatiere(*T, Numero) : nullptr;
}

IPtr<IResultat> TVerificateurMatiereDeSousMatiere::CorrigerPerteMatiere(TNetSousMatiere& Table, Cardinal Numero) {
  TypeSousMatiere S;
  if (!XiLireArticle(Table.Xi(), Numero, &S)) return nullptr;
  const std::string Description = DescriptionSousMatiere(S);
  const std::vector<Cardinal> Services = sous_matiere_detail::Services(Numero);
  if (Services.empty()) {
    if (!PasserelleArticles().Supprimer(Table, Numero)) return nullptr;
    return IPtr<IResultat>(grd::Creer<TErreur>("Suppression de la sous-matière " + Description));
  }
  auto* Matieres = dynamic_cast<TNetMatiere*>(TableNetXiDeNom(Table.GetBase(), "MATIERE"));
  if (!Matieres || !TNetMatiere::Courant()) return nullptr;
  TNetMatiere::TCurseurGarde Garde;
  if (TMatiere::ChercherParLibelleEtCode("Correction", "CRT")) return nullptr;
  TypeMatiere M;
  TMatiere::Initialiser(M);
  M.Libelle.SetValeur(S.Libelle.GetValeur() + " (" + "Correction" + ")");
  M.Code.SetValeur("CRT");
  if (!PasserelleArticles().Creer(*Matieres, &M)) return nullptr;
  const Cardinal Nouvelle = XiNumeroCourant(TNetMatiere::Courant());
  S.NumeroMatiere = Nouvelle;
  if (!PasserelleArticles().Modifier(Table, Numero, &S)) return nullptr;
  if (const auto& F = sous_matiere_detail::Ports().DonnerMatiereAuxServices) F(Services, Nouvelle);
  return IPtr<IResultat>(grd::Creer<TErreur>("Correction de la matière mère de la sous-matière " + Description));
}

// ---- TSousMatiere

Cardinal TSousMatiere::Numero(Cardinal Matiere, const std::string& Libelle) {
  return NumeroDansBase(IndexBaseCourante(), Matiere, Libelle);
}

Cardinal TSousMatiere::NumeroDansBase(Integer IndexBase, Cardinal Matiere, const std::string& Libelle) {
  return sous_matiere_detail::Chercher(TNetSousMatiere::CourantDansBase(IndexBase), Matiere, Libelle);
}

bool TSousMatiere::EstUtilisee(Cardinal Numero) {
  return Existe(Numero) && !sous_matiere_detail::Services(Numero).empty();
}

// ---- Unit routines

void SauverPointeurSousMatiere() { TNetSousMatiere::SauverPointeur(); }
bool RestaurerPointeurSousMatiere() { return TNetSousMatiere::RestaurerPointeur(); }

bool ChercherSousMatiere(Cardinal Matiere, const std::string& Libelle) {
  grd::Xi<TypeSousMatiere> X = TNetSousMatiere::Courant();
  if (!X) return false;
  X->NumeroMatiere = Matiere;
  X->Libelle.SetValeur(Libelle);
  XiChercher(X, 2);
  return StatutXi == 1;
}

Cardinal NumeroSousMatiere(Cardinal Matiere, const std::string& Libelle) {
  if (!TNetSousMatiere::Courant()) return 0;
  TNetSousMatiere::TCurseurGarde Garde;
  return ChercherSousMatiere(Matiere, Libelle) ? XiNumeroCourant(TNetSousMatiere::Courant()) : 0;
}

Cardinal ChercherOuCreerSousMatiere(const std::string& Libelle) {
  grd::Xi<TypeSousMatiere> X = TNetSousMatiere::Courant();
  if (Libelle.empty() || !X) return 0;
  grd::Xi<TypeMatiere> M = TNetMatiere::Courant();
  const Cardinal Matiere = M ? XiNumeroCourant(M) : 0;
  if (ChercherSousMatiere(Matiere, Libelle)) return XiNumeroCourant(X);
  TNetSousMatiere* T = sous_matiere_detail::Table();
  TypeSousMatiere S;
  S.NumeroMatiere = Matiere;
  S.Libelle.SetValeur(Libelle);
  if (!T || !PasserelleArticles().Creer(*T, &S)) return 0;
  return XiNumeroCourant(X);
}

void ListerSousMatieresDeMatiere(Cardinal Matiere, std::vector<Cardinal>& Liste) {
  Liste.clear();
  grd::Xi<TypeSousMatiere> X = TNetSousMatiere::Courant();
  if (!X) return;
  TIterateurXi It;
  XiIterateurDebut(It, X, 0);
  TypeSousMatiere S;
  while (XiIterateurSuivant(It, &S))
    if (S.NumeroMatiere == Matiere) Liste.push_back(It.Article);
}

Cardinal MatiereDeSousMatiere(Cardinal SousMatiere) {
  TypeSousMatiere S;
  return SousMatiere && TSousMatiere::Lire(SousMatiere, S) ? S.NumeroMatiere : 0;
}

bool ParcourirSousMatieresMatiereCourante(const std::function<bool()>& Rappel) {
  grd::Xi<TypeMatiere> M = TNetMatiere::Courant();
  TypeSousMatiere G;
  G.NumeroMatiere = M ? XiNumeroCourant(M) : 0;
  return TNetSousMatiere::Parcourir(Rappel, 2, &G, 1);
}

void LibelleSousMatiere(Cardinal Numero, std::string& Texte) {
  TypeSousMatiere S;
  Texte = TSousMatiere::Lire(Numero, S) ? S.Libelle.GetValeur() : std::string();
}

std::string DescriptionSousMatiere(const TypeSousMatiere& Article) {
  return Format("Ident = %d;", {static_cast<Integer>(Article.Ident)}) +
         Format("Sous-Matière = %s;", {Article.Libelle.GetValeur()});
}

bool ConfirmerSuppressionSousMatieres(std::vector<Cardinal>& Liste) {
  std::vector<Cardinal> Gardees, Supprimables;
  std::size_t Protegees = 0;
  {
    TNetSousMatiere::TCurseurGarde Garde;
    const auto& P = sous_matiere_detail::Ports();
    const bool Ordinaire = P.EstProfesseurConnecteOrdinaire && P.EstProfesseurConnecteOrdinaire();
    const Cardinal Origine = P.CompteurIdentOrigine ? P.CompteurIdentOrigine("SOUSMATIERE") : 0;
    for (Cardinal n : Liste) {
      TypeSousMatiere S;
      if (TSousMatiere::SuppressionArticleImpossible(n)) {
        Gardees.push_back(n);
      } else if (Ordinaire && TSousMatiere::Lire(n, S) && S.Ident <= Origine) {
        // From the school's base: an ordinary teacher may not delete it.
        ++Protegees;
        Gardees.push_back(n);
      } else {
        Supprimables.push_back(n);
      }
    }
  }
  const bool Un = Liste.size() == 1;
  if (Protegees && Protegees == Liste.size()) {
    DialogueMessage(TGenreDialogue::Information, TraduireCle(Un ? "GrdSousMatierePasSupprimeeCarProtegee"
                                                                : "GrdSousMatierePasSupprimeesCarProtegees"));
    return false;
  }
  std::string Message;
  if (Protegees)
    Message = TraduireCle(Protegees == 1 ? "GrdSousMatierePasSupprimeeCarUneProtegee"
                                         : "GrdSousMatierePasSupprimeesCarDesProtegees") +
              "\r\n";
  if (Supprimables.empty()) {
    Message += TraduireCle(Un ? "GrdSousMatierePasSupprimeeCarUtilisee" : "GrdSousMatierePasSupprimeesCarUtilisees");
    DialogueMessage(TGenreDialogue::Information, Message);
    return false;
  }
  if (!Gardees.empty()) {
    Message += std::to_string(Gardees.size()) + " " + TraduireCle("GrdSousMatiere");
    Message += Gardees.size() == 1 ? " " + TraduireCle("GrdSousMatiereNeSeraPasSupprimee")
                                   : TraduireCle("GrdSousMatiereNeSerontPasSupprimees");
    Message += "\r\n" + TraduireCle("GrdSousMatiereVoulezVousSupprimerLeReste");
  } else {
    Message += TraduireCle("GrdSousMatiereConfirmerSuppressionSelection");
  }
  if (DialogueMessage(TGenreDialogue::Confirmation, Message, {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return false;
  if (TNetSousMatiere* T = sous_matiere_detail::Table())
    for (Cardinal n : Supprimables) PasserelleArticles().Supprimer(*T, n);
  Liste = Gardees;
  return true;
}

void InscrireTableSousMatiere() {
  InscrireTable<TNetSousMatiere>();
  EnregistrerCrochetsSousMatiere();
}

}  // namespace grd
