#include "tables/structure/Sequence.h"

#include "platform/Collation.h"
#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PasserelleArticles.h"
#include "engine/PortsBase.h"

namespace grd {

namespace {
namespace sequence_detail {

TPortsSequences& Ports() {
  static TPortsSequences P;
  return P;
}

TNetXi* TableCourante() { return TableNetXiDeNom(BaseDIndexCourant(), "SEQUENCE"); }

Integer PlaceDeLibelle(const std::string& Texte) {
  const auto& F = Ports().PlaceDeLibelleHeure;
  return F ? F(Texte) : -1;
}

bool Creer(const std::string& Code, Cardinal PlaceDebut, Cardinal Duree) {
  TNetXi* T = TableCourante();
  if (!T) return false;
  TypeSequence S;
  S.Code.SetValeur(Code);
  S.PlaceDebut = PlaceDebut;
  S.Duree = Duree;
  return PasserelleArticles().Creer(*T, &S);
}

// One line per code, case ignored: the list is keyed by the code.
bool Correspondance(const TLigneCorrespondanceSequence& Ligne) {
  if (const auto& F = Ports().AjouterCorrespondance) {
    F(Ligne);
    return true;
  }
  auto& L = CorrespondancesSequences();
  const std::string Cle = MajusculesFrancais(Ligne.Code);
  if (std::any_of(L.begin(), L.end(),
                  [&](const TLigneCorrespondanceSequence& C) { return MajusculesFrancais(C.Code) == Cle; }))
    return false;
  L.push_back(Ligne);
  return true;
}

std::vector<Integer>& PileCorrespondances() {
  static std::vector<Integer> P;
  return P;
}

bool DansCorrespondances(const std::string& Code) {
  if (const auto& F = Ports().CodeDansCorrespondances) return F(Code);
  const auto& L = CorrespondancesSequences();
  return std::any_of(L.begin(), L.end(), [&](const TLigneCorrespondanceSequence& C) { return C.Code == Code; });
}

// The sequence of that code with places, else nullptr.
bool SequenceAvecPlaces(const std::string& Code, TypeSequence& S) {
  const Cardinal n = TSequence::ChercherParCode(TypeChaineCourte<2>(Code));
  return n && TSequence::Lire(n, S) && S.Duree != 0;
}

// The first UTF-8 characters of a text (at most Nombre).
std::string Debut(const std::string& Texte, std::size_t Nombre) {
  std::size_t i = 0, n = 0;
  while (i < Texte.size() && n < Nombre) {
    ++i;
    while (i < Texte.size() && (static_cast<unsigned char>(Texte[i]) & 0xC0) == 0x80) ++i;
    ++n;
  }
  return Texte.substr(0, i);
}

}  // namespace sequence_detail
}  // namespace

const TDeclarationTable& TNetSequence::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeSequence;
    TDeclarationTable D("SEQUENCE", ".SEQ", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Code))
        .Champ(GRD_CHAMP(T, PlaceDebut))
        .Champ(GRD_CHAMP(T, Duree))
        .Taille(TailleSequenceStockee);
    D.Avant(11, 0, 0, &TNetSequenceAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code))
        .Sauter(1)
        .Champ(GRD_CHAMP(T, PlaceDebut))
        .Champ(GRD_CHAMP(T, Duree))
        .Taille(16);
    D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

const TDeclarationTable& TNetSequenceGrille::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeSequenceGrille;
    TDeclarationTable D("SEQUENCEGRILLE", ".SQG", sizeof(T));
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Champ(GRD_CHAMP(T, Nom))
        .Champ(GRD_CHAMP(T, AffEcran))
        .Champ(GRD_CHAMP(T, AffImpression))
        .Taille(TailleSequenceGrilleStockee);
    D.Avant(11, 0, 0, &TNetSequenceGrilleAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Nom), 2)
        .Champ(GRD_CHAMP(T, AffEcran))
        .Champ(GRD_CHAMP(T, AffImpression))
        .Sauter(3)
        .Taille(12);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

Cardinal TSequence::ChercherParCode(const TypeChaineCourte<2>& Code) {
  grd::Xi<TypeSequence> X = TNetSequence::Courant();
  if (!X) return 0;
  TypeSequence Cle;
  Cle.Code = Code;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cle);
  TypeSequence S;
  return XiIterateurSuivant(It, &S) && ComparerChainesCourtes(&S.Code, &Cle.Code, sizeof(Cle.Code)) == 0
             ? It.Article
             : 0;
}

void InitialiserSequence(TypeSequence& Article) { Article = TypeSequence{}; }
void InitialiserSequenceGrille(TypeSequenceGrille& Article) { Article = TypeSequenceGrille{}; }
void SauverPointeurSequence() { TNetSequence::SauverPointeur(); }
void RestaurerPointeurSequence() { TNetSequence::RestaurerPointeur(); }

std::string NormaliserHeureSequence(std::string& Texte) {
  if (Texte.size() == 4) Texte.insert(Texte.begin(), '0');
  if (Texte.size() == 5 && Texte[2] != 'h') Texte[2] = 'h';
  return Texte;
}

void DefinirPortsSequences(TPortsSequences Ports) { sequence_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsSequence() {
  EnregistrerCrochet("PortsSequences", "exchange", [] { const auto& P = sequence_detail::Ports(); return UnDefini(P.PlaceDeLibelleHeure, P.LibelleHeureDebut, P.LibelleHeureFin, P.AjouterCorrespondance, P.CodeUtiliseParAbsences, P.CodeDansCorrespondances); });
}

std::vector<TLigneCorrespondanceSequence>& CorrespondancesSequences() {
  static std::vector<TLigneCorrespondanceSequence> L;
  return L;
}

void DefinirSequence(const std::string& Code, std::string HeureDebut, std::string HeureFin,
                     const std::string& Texte) {
  using namespace sequence_detail;
  const std::string RecuDebut = HeureDebut, RecuFin = HeureFin;
  NormaliserHeureSequence(HeureDebut);
  NormaliserHeureSequence(HeureFin);
  const Integer Debut = PlaceDeLibelle(HeureDebut), Fin = PlaceDeLibelle(HeureFin);
  // An end before the start gives no number of places: the sequence is
  // treated as one that cannot be mapped.
  if (Debut >= 0 && Fin > Debut) {
    Creer(Code, static_cast<Cardinal>(Debut), static_cast<Cardinal>(Fin - Debut));
    return;
  }
  const Cardinal n = TSequence::ChercherParCode(TypeChaineCourte<2>(Code));
  TypeSequence S;
  if (!n) {
    Creer(Code, 0, 0);
  } else if (!TSequence::Lire(n, S) || S.Duree != 0) {
    return;  // a sequence with places is kept as it is
  }
  AjouterCorrespondanceSequence(RecuDebut, RecuFin, Code, Texte);
}

void CreerCorrespondancesSequence() {
  CorrespondancesSequences().clear();
  CorrespondanceSequenceCourante() = -1;
}

void LibererCorrespondancesSequence() { CreerCorrespondancesSequence(); }

bool AjouterCorrespondanceSequence(const std::string& HeureDebut, const std::string& HeureFin,
                                   const std::string& Code, const std::string& Libelle) {
  using namespace sequence_detail;
  TLigneCorrespondanceSequence Ligne{Code, HeureDebut, HeureFin, sequence_detail::Debut(Libelle, 15), {}, {}};
  const bool AvecTable = static_cast<bool>(TNetSequence::Courant());
  if (AvecTable) SauverPointeurSequence();
  TypeSequence Existante;
  if (SequenceAvecPlaces(Code, Existante)) {
    if (const auto& F = Ports().LibelleHeureDebut) Ligne.LibelleDebut = F(static_cast<Integer>(Existante.PlaceDebut));
    if (const auto& F = Ports().LibelleHeureFin)
      Ligne.LibelleFin = F(static_cast<Integer>(Existante.PlaceDebut + Existante.Duree - 1));
  }
  if (AvecTable) RestaurerPointeurSequence();
  return Correspondance(Ligne);
}

Integer& CorrespondanceSequenceCourante() {
  static Integer Courante = -1;
  return Courante;
}

void SauverPointeurCorrespondanceSequence() {
  sequence_detail::PileCorrespondances().push_back(CorrespondanceSequenceCourante());
}

void RestaurerPointeurCorrespondanceSequence() {
  auto& P = sequence_detail::PileCorrespondances();
  if (P.empty()) return;
  CorrespondanceSequenceCourante() = P.back();
  P.pop_back();
}

Integer PlaceDebutSequence(const std::string& Code) {
  TypeSequence S;
  return sequence_detail::SequenceAvecPlaces(Code, S) ? static_cast<Integer>(S.PlaceDebut) : -1;
}

Integer DernierePlaceSequence(const std::string& Code) {
  TypeSequence S;
  return sequence_detail::SequenceAvecPlaces(Code, S) ? static_cast<Integer>(S.PlaceDebut + S.Duree) - 1 : -1;
}

void SupprimerSequencesInutilisees() {
  using namespace sequence_detail;
  const auto& Utilise = Ports().CodeUtiliseParAbsences;
  grd::Xi<TypeSequence> X = TNetSequence::Courant();
  TNetXi* T = TableCourante();
  if (!Utilise || !X || !T) return;
  TListeCardinal Numeros;
  XiListerNumeros(X, 0, Numeros);
  for (Cardinal n : Numeros) {
    TypeSequence S;
    if (!TSequence::Lire(n, S)) continue;
    const std::string Code = S.Code.GetValeur();
    if (Utilise(Code)) continue;
    // A sequence listed for the user whose deletion was refused is removed
    // from the store all the same, as the import expects it gone.
    if (!PasserelleArticles().Supprimer(*T, n) && DansCorrespondances(Code) && XiArticleExiste(X, n))
      XiSupprimerArticle(X, n);
  }
}

}  // namespace grd
