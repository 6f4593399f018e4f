#include "tables/structure/Discipline.h"

#include "platform/RegistreCrochets.h"

#include <cstring>

namespace grd {

namespace {
namespace discipline_detail {

class TVoisinsDisciplineParDefaut : public IVoisinsDiscipline {
 public:
  std::string TexteAgent(Cardinal) override { return {}; }
  bool EstUtilisee(Cardinal) override { return true; }
};

TVoisinsDisciplineParDefaut ParDefautDiscipline;
IVoisinsDiscipline* VoisinsDisciplineEnCours = &ParDefautDiscipline;

void ListerGroupeRelations(Integer Cle, Cardinal TypeRelationAgentDiscipline::*Champ, Cardinal Valeur,
                           TListeCardinal& Liste, bool Disciplines) {
  Liste.Clear();
  TypeRelationAgentDiscipline Groupe;
  Groupe.*Champ = Valeur;
  TNetRelationAgentDiscipline::Parcourir(
      [&] {
        grd::Xi<TypeRelationAgentDiscipline> X = TNetRelationAgentDiscipline::Courant();
        Liste.Add(Disciplines ? X->NumeroDiscipline : XiNumeroCourant(X));
        return false;
      },
      Cle, &Groupe, 1);
}

}  // namespace discipline_detail
}  // namespace

const TDeclarationTable& TNetDiscipline::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeDiscipline;
    TDeclarationTable D("DISCIPLINE", ".DSP", sizeof(T));
    D.Version(9, 0, 0, 0);
    D.Courante().Champ(GRD_CHAMP(T, Ident)).Champ(GRD_CHAMP(T, Code)).Champ(GRD_CHAMP(T, Libelle));
    D.Avant(11, 0, 0, &TNetDisciplineAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Ansi(GRD_CHAMP(T, Code), 8)
        .Ansi(GRD_CHAMP(T, Libelle), 15)
        .Sauter(3)
        .Taille(TailleDisciplineAvant11_0_0);
    D.Cle(false)
        .Par(GRD_CHAMP(T, Libelle), ComparerChainesCourtes)
        .Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    D.Cle(true).Par(GRD_CHAMP(T, Code), ComparerChainesCourtes);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IPtr<IResultat> TNetDiscipline::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  Numero = -1;
  const auto& P = *static_cast<const TArticleDansBase*>(Paire);
  const auto& Cherche = *static_cast<const TypeDiscipline*>(P.Article);
  grd::Xi<TypeDiscipline> X = Handle();
  if (!X) return nullptr;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cherche);
  TypeDiscipline Trouve;
  if (XiIterateurSuivant(It, &Trouve) && std::memcmp(&Trouve.Libelle, &Cherche.Libelle, sizeof Trouve.Libelle) == 0 &&
      std::memcmp(&Trouve.Code, &Cherche.Code, sizeof Trouve.Code) == 0)
    Numero = static_cast<Integer>(It.Article);
  return nullptr;
}

const TDeclarationTable& TNetRelationAgentDiscipline::Declaration() {
  static const TDeclarationTable D = [] {
    using T = TypeRelationAgentDiscipline;
    const TOptionsReference Obligatoire{.Obligatoire = true, .Traduire = true};
    TDeclarationTable D("RELATIONAGENTDISCIPLINE", ".RAD", sizeof(T));
    D.Version(9, 0, 0, 0);
    D.Courante()
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroAgent), "AGENT", Obligatoire)
        .Reference(GRD_CHAMP(T, NumeroDiscipline), "DISCIPLINE", Obligatoire);
    D.Avant(11, 0, 0, &TNetRelationAgentDisciplineAvant11_0_0::ClasseStatique)
        .Champ(GRD_CHAMP(T, Ident))
        .Reference(GRD_CHAMP(T, NumeroAgent), "AGENT", Obligatoire)
        .Reference(GRD_CHAMP(T, NumeroDiscipline), "DISCIPLINE", Obligatoire);
    D.Cle(true)
        .Par(GRD_CHAMP(T, NumeroAgent), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroDiscipline), ComparerCardinal);
    D.Cle(false)
        .Par(GRD_CHAMP(T, NumeroDiscipline), ComparerCardinal)
        .Par(GRD_CHAMP(T, NumeroAgent), ComparerCardinal);
    // A lost agent or discipline: reported with the relation's description,
    // the relation deleted.
    auto Decrire = [](const void* A) { return TRelationAgentDiscipline::Description(*static_cast<const T*>(A)); };
    D.Verifier(GRD_CHAMP(T, NumeroAgent), "AGENT", "Vérification RelationAgentDiscipline : Perte référence Agent ",
               TypeCorrectionReference::Supprimer)
        .Decrite(Decrire);
    D.Verifier(GRD_CHAMP(T, NumeroDiscipline), "DISCIPLINE",
               "Vérification RelationAgentDiscipline : Perte référence Discipline ", TypeCorrectionReference::Supprimer)
        .Decrite(Decrire);
    return D;
  }();
  InscrireDeclaration(&D);
  return D;
}

IVoisinsDiscipline& VoisinsDiscipline() { return *discipline_detail::VoisinsDisciplineEnCours; }
void DefinirVoisinsDiscipline(IVoisinsDiscipline* Voisins) {
  discipline_detail::VoisinsDisciplineEnCours = Voisins ? Voisins : &discipline_detail::ParDefautDiscipline;
}

void EnregistrerCrochetsDiscipline() {
  EnregistrerCrochet("VoisinsDiscipline", "tables/people", [] { return discipline_detail::VoisinsDisciplineEnCours != &discipline_detail::ParDefautDiscipline; });
}

// ---- TDiscipline

Cardinal TDiscipline::NumeroDIdent(Cardinal Ident) {
  if (!T::Courant()) return 0;
  T::TCurseurGarde Garde;
  return AllerAIdent(Ident) ? XiNumeroCourant(T::Courant()) : 0;
}

bool TDiscipline::ChercherParCode(std::string_view Code) {
  grd::Xi<TypeDiscipline> X = T::Courant();
  if (!X) return false;
  X->Code.SetValeur(Code);
  XiChercher(X, 3);
  return StatutXi == 1;
}

Cardinal TDiscipline::IdentDeCode(std::string_view Code) {
  grd::Xi<TypeDiscipline> X = T::Courant();
  if (!X) return 0;
  TypeDiscipline Cherche;
  Cherche.Code.SetValeur(Code);
  const Cardinal n = XiTrouverEtLire(X, 3, &Cherche);
  return n ? Cherche.Ident : 0;
}

std::string TDiscipline::Libelle(Cardinal Numero) {
  TypeDiscipline A;
  if (!T::Lire(Numero, A)) return {};
  const std::string L = A.Libelle.GetValeur();
  return L.empty() ? A.Code.GetValeur() : L;
}

std::string TDiscipline::CodeCourant() {
  grd::Xi<TypeDiscipline> X = T::Courant();
  return X && XiNumeroCourant(X) ? X->Code.GetValeur() : std::string();
}

std::string TDiscipline::CodeEtLibelle(Cardinal Numero, std::string_view Separateur) {
  TypeDiscipline A;
  if (!T::Lire(Numero, A)) return {};
  const std::string C = A.Code.GetValeur(), L = A.Libelle.GetValeur();
  if (C.empty()) return L;
  if (L.empty()) return C;
  return C + std::string(Separateur) + L;
}

bool TDiscipline::EstUtilisee() {
  grd::Xi<TypeDiscipline> X = T::Courant();
  const Cardinal n = X ? XiNumeroCourant(X) : 0;
  return n != 0 && VoisinsDiscipline().EstUtilisee(n);
}

Integer TDiscipline::SupprimerInutilisees() {
  grd::Xi<TypeDiscipline> X = T::Courant();
  if (!X) return 0;
  TNetXi* Table = TableNetXiDeNom(BaseDIndexCourant(), TNetDiscipline::Declaration().Nom);
  if (!Table) return 0;
  TListeCardinal Numeros;
  XiListerNumeros(X, 1, Numeros);
  std::vector<Cardinal> Inutilisees;
  for (Integer i = 0; i < Numeros.Count; ++i)
    if (!VoisinsDiscipline().EstUtilisee(Numeros.GetItem(i))) Inutilisees.push_back(Numeros.GetItem(i));
  Integer Supprimees = 0;
  for (const Cardinal n : Inutilisees)
    if (PasserelleArticles().Supprimer(*Table, n)) ++Supprimees;
  return Supprimees;
}

// ---- TRelationAgentDiscipline

void TRelationAgentDiscipline::RelationsDeLAgent(Cardinal NumeroAgent, TListeCardinal& Liste) {
  discipline_detail::ListerGroupeRelations(2, &TypeRelationAgentDiscipline::NumeroAgent, NumeroAgent, Liste, false);
}

void TRelationAgentDiscipline::DisciplinesDeLAgent(Cardinal NumeroAgent, TListeCardinal& Liste) {
  discipline_detail::ListerGroupeRelations(2, &TypeRelationAgentDiscipline::NumeroAgent, NumeroAgent, Liste, true);
}

void TRelationAgentDiscipline::RelationsDeLaDiscipline(Cardinal NumeroDiscipline, TListeCardinal& Liste) {
  discipline_detail::ListerGroupeRelations(3, &TypeRelationAgentDiscipline::NumeroDiscipline, NumeroDiscipline, Liste,
                                           false);
}

bool TRelationAgentDiscipline::ParcourirDisciplinesDeLAgent(Cardinal NumeroAgent, const std::function<bool()>& Rappel) {
  TypeRelationAgentDiscipline Groupe;
  Groupe.NumeroAgent = NumeroAgent;
  return T::Parcourir(Rappel, 2, &Groupe, 1);
}

std::string TRelationAgentDiscipline::LibelleDisciplinesAgent(Cardinal NumeroAgent) {
  TListeCardinal Disciplines;
  DisciplinesDeLAgent(NumeroAgent, Disciplines);
  std::string Texte;
  for (Integer i = 0; i < Disciplines.Count; ++i) {
    if (i) Texte += ", ";
    Texte += TDiscipline::Libelle(Disciplines.GetItem(i));
  }
  return Texte;
}

std::string TRelationAgentDiscipline::LibelleDisciplinesAgentCourant() {
  grd::Xi<TypeRelationAgentDiscipline> X = T::Courant();
  if (!X || !XiNumeroCourant(X)) return {};
  return LibelleDisciplinesAgent(X->NumeroAgent);
}

bool TRelationAgentDiscipline::Existe(Cardinal NumeroAgent, Cardinal NumeroDiscipline) {
  grd::Xi<TypeRelationAgentDiscipline> X = T::Courant();
  if (!X) return false;
  TypeRelationAgentDiscipline Cherche;
  Cherche.NumeroAgent = NumeroAgent;
  Cherche.NumeroDiscipline = NumeroDiscipline;
  TIterateurXi It;
  XiIterateurDepuis(It, X, 2, &Cherche);
  TypeRelationAgentDiscipline Trouve;
  return XiIterateurSuivant(It, &Trouve) && Trouve.NumeroAgent == NumeroAgent &&
         Trouve.NumeroDiscipline == NumeroDiscipline;
}

std::string TRelationAgentDiscipline::Description(const TypeRelationAgentDiscipline& Article) {
  return "Ident = " + std::to_string(Article.Ident) + ";Agent = " +
         VoisinsDiscipline().TexteAgent(Article.NumeroAgent) +
         ";Discipline = " + TDiscipline::Libelle(Article.NumeroDiscipline) + ";";
}

}  // namespace grd
