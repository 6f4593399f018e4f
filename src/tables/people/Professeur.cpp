#include "tables/people/Professeur.h"

#include <algorithm>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PorteurArticle.h"
#include "engine/PortsBase.h"
#include "framework/Resultat.h"
#include "platform/Collation.h"
#include "values/Codage.h"
#include "values/UtilitaireChaine.h"

namespace grd {

namespace {
namespace professeur_detail {

TIdentProprietaireImport& Proprietaire() {
  static TIdentProprietaireImport P;
  return P;
}
TMotDePasseSuperviseurProfesseur& Superviseur() {
  static TMotDePasseSuperviseurProfesseur S;
  return S;
}

std::string Booleen(Byte b) { return b ? "True" : "False"; }

// A random password from the secure source, never empty and never the
// supervisor's.
void MotDePasseAleatoire(TypeMotDePasseCrypte& M) {
  TypeMotDePasseCrypte Spr;
  MotDePasseSuperviseur(Spr);
  do {
    M.SetValeur(TCustomCodage::GenererCode(LongueurMotDePasseProfesseurIntegre, true, true, false));
  } while (M.GetValeur().empty() || M == Spr);
}

}  // namespace professeur_detail
}  // namespace

const TDeclarationTable& TNetProfesseur::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeProfesseur;
    TDeclarationTable D("PROFESSEUR", ".PRO", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroAutorisation), "AUTORISATIONPROFESSEUR")
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, Prenom))
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, NumeroGeneration))
        .Champ(GRD_CHAMP(T, MotDePasse))
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Historique))
        .Reference(GRD_CHAMP(T, NumeroInfosProfesseur), "INFOSPROFESSEUR")
        .Reference(GRD_CHAMP(T, NumeroDiscipline), "DISCIPLINE")
        .Taille(TailleProfesseurStockee);
    D.Avant(11, 0, 0, &TNetProfesseurAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroAutorisation), "AUTORISATIONPROFESSEUR")
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenom))
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, NumeroGeneration))
        .Sauter(TailleAncienMotDePasseProfesseur)
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Historique))
        .Sauter(2)
        .Reference(GRD_CHAMP(T, NumeroInfosProfesseur), "INFOSPROFESSEUR")
        .Reference(GRD_CHAMP(T, NumeroDiscipline), "DISCIPLINE")
        .Taille(TailleProfesseurAvant11_0_0);
    // The sub-family of resources at 4 is not kept on the teacher.
    D.Avant(9, 0, 0, &TNetProfesseurAvant9_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Sauter(4)
        .Reference(GRD_CHAMP(T, NumeroAutorisation), "AUTORISATIONPROFESSEUR")
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenom))
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, NumeroGeneration))
        .Sauter(TailleAncienMotDePasseProfesseur)
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Historique))
        .Sauter(2)
        .Reference(GRD_CHAMP(T, NumeroInfosProfesseur), "INFOSPROFESSEUR")
        .Taille(TailleProfesseurAvant11_0_0);
    // Teacher-side bases: the file's selection byte, overridden on reading.
    D.Avant(11, 0, 0, &TNetProfesseurCarnelisAvant11_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroAutorisation), "AUTORISATIONPROFESSEUR")
        .Sauter(1)
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenom))
        .Sauter(3)
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, NumeroGeneration))
        .Sauter(TailleAncienMotDePasseProfesseur)
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Historique))
        .Sauter(2)
        .Reference(GRD_CHAMP(T, NumeroInfosProfesseur), "INFOSPROFESSEUR")
        .Taille(TailleProfesseurAvant11_0_0);
    D.Avant(9, 0, 0, &TNetProfesseurCarnelisAvant9_0_0::ClasseStatique, true)
        .Champ(GRD_CHAMP(T, Ident))
        .Sauter(4)
        .Reference(GRD_CHAMP(T, NumeroAutorisation), "AUTORISATIONPROFESSEUR")
        .Sauter(1)
        .Ansi(GRD_CHAMP(T, Nom))
        .Ansi(GRD_CHAMP(T, Prenom))
        .Sauter(3)
        .Reference(GRD_CHAMP(T, NumeroCivilite), "CIVILITE")
        .Champ(GRD_CHAMP(T, NumeroGeneration))
        .Sauter(TailleAncienMotDePasseProfesseur)
        .Champ(GRD_CHAMP(T, MasquerMDP))
        .Champ(GRD_CHAMP(T, Historique))
        .Sauter(2)
        .Reference(GRD_CHAMP(T, NumeroInfosProfesseur), "INFOSPROFESSEUR")
        .Taille(TailleProfesseurEnseignantAvant9_0_0);
    D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes).Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Extrait), ComparerOctetDecroissant)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, Historique), ComparerOctetDecroissant);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Historique), ComparerOctets)
        .Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Prenom), ComparerChainesCourtes);
    D.Cle(false).Par(GRD_CHAMP(T, NumeroInfosProfesseur), ComparerCardinal);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetProfesseur::ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return nullptr;
  IPtr<IResultat> R = TBaseNetProfesseur::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& P = *static_cast<TypeProfesseur*>(Memoire);
  if (const Cardinal d = DecalageAncienMotDePasse())
    P.MotDePasse.DepuisAncienFormat(static_cast<const Byte*>(Stocke) + d, TailleAncienMotDePasseProfesseur, false);
  if (GenreModif == GM_Creation) P.Extrait = 1;
  return R;
}

void TNetProfesseur::CreerArticlesParDefaut() {
  grd::Xi<TypeProfesseur> X = Handle();
  if (!X || TProfesseur::ChercherNomPrenomDansBase(IndexBaseEntite(GetBase()), "", "")) return;
  TypeProfesseur P;
  P.NumeroAutorisation = 0;
  professeur_detail::MotDePasseAleatoire(P.MotDePasse);
  PasserelleArticles().Creer(*this, &P);  // a refusal is passed over
}

bool TNetProfesseur::EstArticleParDefaut(const void* Article) {
  return TProfesseur::EstParDefaut(*static_cast<const TypeProfesseur*>(Article));
}

bool TNetProfesseur::EstNumeroParDefaut(Cardinal Numero) {
  TypeProfesseur P;
  return XiLireArticle(Handle(), Numero, &P) && EstArticleParDefaut(&P);
}

IPtr<IResultat> TNetProfesseur::ComparerArticles(const void* Paire1, const void* Paire2) {
  const auto& P1 = *static_cast<const TArticleDansBase*>(Paire1);
  const auto& P2 = *static_cast<const TArticleDansBase*>(Paire2);
  const auto& A = *static_cast<const TypeProfesseur*>(P1.Article);
  const auto& B = *static_cast<const TypeProfesseur*>(P2.Article);
  TDifferencesArticles D(A.Ident);
  const auto Reference = [&](const char* Champ, const char* Table, Cardinal a, Cardinal b) {
    D.Comparer(std::string(Champ) + "(Ident)", IdentDeReference(P1.Base, Table, a),
               IdentDeReference(P2.Base, Table, b), true);
  };
  D.Comparer("Nom", A.Nom.GetValeur(), B.Nom.GetValeur());
  D.Comparer("Prenom", A.Prenom.GetValeur(), B.Prenom.GetValeur());
  Reference("NumeroCivilite", "CIVILITE", A.NumeroCivilite, B.NumeroCivilite);
  D.Comparer("NumeroGeneration", A.NumeroGeneration, B.NumeroGeneration);
  // Named without any value, scrambled or not.
  if (!(A.MotDePasse == B.MotDePasse)) D.AjouterTexte("Article1.MotDePasse <> Article2.MotDePasse");
  D.Comparer("MasquerMDP", professeur_detail::Booleen(A.MasquerMDP), professeur_detail::Booleen(B.MasquerMDP));
  D.Comparer("Historique", professeur_detail::Booleen(A.Historique), professeur_detail::Booleen(B.Historique));
  Reference("NumeroAutorisation", "AUTORISATIONPROFESSEUR", A.NumeroAutorisation, B.NumeroAutorisation);
  Reference("NumeroInfosProfesseur", "INFOSPROFESSEUR", A.NumeroInfosProfesseur, B.NumeroInfosProfesseur);
  Reference("NumeroDiscipline", "DISCIPLINE", A.NumeroDiscipline, B.NumeroDiscipline);
  return D.Resultat();
}

IPtr<IResultat> TNetProfesseur::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeProfesseur*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n =
      TProfesseur::ChercherNomPrenomDansBase(IndexBaseEntite(GetBase()), Autre.Nom.GetValeur(), Autre.Prenom.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetProfesseur::ComparerSurCleUnique(const void* Paire1, const void* Paire2, IPtr<IResultat>& Erreur) {
  const auto& A = *static_cast<const TypeProfesseur*>(static_cast<const TArticleDansBase*>(Paire1)->Article);
  const auto& B = *static_cast<const TypeProfesseur*>(static_cast<const TArticleDansBase*>(Paire2)->Article);
  Erreur = nullptr;
  if (ComparerTextes(A.Nom.GetValeur(), B.Nom.GetValeur(), TModeCollation::SensibleCasse) == 0 &&
      ComparerTextes(A.Prenom.GetValeur(), B.Prenom.GetValeur(), TModeCollation::SensibleCasse) == 0)
    return;
  Erreur = IPtr<IResultat>(grd::Creer<TErreur>("Les Professeurs sont différents"));
}

void TNetProfesseur::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                     const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeProfesseur*>(Enregistrement);
    grd::Xi<TypeProfesseur> X = Handle();
    const Integer Base = IndexBaseEntite(GetBase());
    Cardinal Local = TProfesseur::ChercherNomPrenomDansBase(Base, Source.Nom.GetValeur(), Source.Prenom.GetValeur());
    if (!Local) {
      Cardinal n = 0;
      if (NumeroDIdent(Source.Ident, n)) Local = n;
    }
    const auto& P = professeur_detail::Proprietaire();
    const bool EstProprietaire = P && Source.Ident == P();
    const auto Creer = [&](const char* Contexte, Cardinal NumeroErreur) -> Cardinal {
      TypeProfesseur N;
      N.Nom = Source.Nom;
      N.Prenom = Source.Prenom;
      if (PasserelleArticles().Creer(*this, &N)) return XiNumeroCourant(X);
      ChainerErreur(grd::Creer<TErreur>("Echec de création"), Resultat, Contexte,
                    {static_cast<Integer>(NumeroErreur)});
      return 0;
    };
    if (Local && EstProprietaire) {
      TypeProfesseur L;
      XiLireArticle(X, Local, &L);
      if (L.Historique) {
        Local = Creer("TNetProfesseur.ImportDepuisCarnelis, création du professeur numéro %d", Local);
        if (Local) XiLireArticle(X, Local, &L);
      }
      if (Local) {
        L.MotDePasse = Source.MotDePasse;
        L.NumeroGeneration = std::max(L.NumeroGeneration, Source.NumeroGeneration);
        if (!PasserelleArticles().Modifier(*this, Local, &L))
          ChainerErreur(grd::Creer<TErreur>("Echec de modification"), Resultat,
                        "TNetProfesseur.ImportDepuisCarnelis, modification du professeur numéro %d",
                        {static_cast<Integer>(Local)});
      }
    } else if (!Local && EstProprietaire) {
      Local = Creer("TNetProfesseur.ImportDepuisCarnelis, création du professeur numéro %d", Source.Ident);
    }
    Numero = Local;
    if (Traducteur && !(Resultat && Resultat->EstErreur())) Traducteur->AjouterTraduction(GetNom(), Source.Ident, Local);
  } catch (std::exception& e) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>(std::string(e.what())));
  }
}

// ---- TProfesseur

Cardinal TProfesseur::ChercherNomPrenomDansBase(Integer Base, std::string_view Nom, std::string_view Prenom) {
  grd::Xi<TypeProfesseur> X = TNetProfesseur::CourantDansBase(Base);
  if (!X) return 0;
  TypeProfesseur Cle;
  Cle.Nom.SetValeur(Trim(Nom));
  Cle.Prenom.SetValeur(Trim(Prenom));
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeProfesseur Trouve;
  if (XiIterateurSuivant(It, &Trouve) && !TUtilitaireChaine::ChainesDifferentes(Trouve.Nom.GetValeur(), Nom) &&
      !TUtilitaireChaine::ChainesDifferentes(Trouve.Prenom.GetValeur(), Prenom))
    return It.Article;
  return 0;
}

Cardinal TProfesseur::ChercherProprietaire(Integer BaseEnseignant, Cardinal IdentProprietaire,
                                           IPtr<IResultat>& Resultat) {
  Resultat = nullptr;
  grd::Xi<TypeProfesseur> Autre = TNetProfesseur::CourantDansBase(BaseEnseignant);
  TypeProfesseur Proprietaire;
  Cardinal NumeroAutre = 0;
  if (Autre) {
    TypeProfesseur Cle;
    Cle.Ident = IdentProprietaire;
    NumeroAutre = IdentProprietaire ? XiTrouverNumero(Autre, 1, &Cle) : 0;
  }
  if (!NumeroAutre || !XiLireArticle(Autre, NumeroAutre, &Proprietaire)) {
    Resultat = IPtr<IResultat>(grd::Creer<TErreur>("Professeur propriétaire non trouvé dans la base Carnelis"));
    Resultat->Lever();
  }
  if (const Cardinal n = ChercherNomPrenom(Trim(Proprietaire.Nom.GetValeur()), Trim(Proprietaire.Prenom.GetValeur())))
    return n;
  grd::Xi<TypeProfesseur> Ici = TNetProfesseur::Courant();
  if (!Ici) return 0;
  TypeProfesseur Cle;
  Cle.Ident = Proprietaire.Ident;
  return XiTrouverNumero(Ici, 1, &Cle);
}

void DefinirIdentProprietaireImport(TIdentProprietaireImport Fournisseur) {
  professeur_detail::Proprietaire() = std::move(Fournisseur);
}

void MotDePasseSuperviseur(TypeMotDePasseCrypte& MotDePasse) {
  const auto& F = professeur_detail::Superviseur();
  if (!F || !F(MotDePasse)) MotDePasse.SetValeur("");
}

void DefinirMotDePasseSuperviseurProfesseur(TMotDePasseSuperviseurProfesseur Fournisseur) {
  professeur_detail::Superviseur() = std::move(Fournisseur);
}

}  // namespace grd
