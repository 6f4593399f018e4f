#include "Demonstration.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include "engine/ModuleMoteur.h"
#include "engine/NetXi.h"
#include "engine/PortsMoteurVoisins.h"
#include "engine/ResultatsBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "platform/SystemeFichiers.h"
#include "tables/people/Eleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/EtiquetteCours.h"
#include "tables/structure/Etablissement.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/Lieu.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/MotifDeSortie.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Provenance.h"
#include "tables/structure/RelationGroupeClasse.h"
#include "tables/structure/Sequence.h"
#include "values/PortsApplication.h"

namespace grd {

namespace {
namespace demonstration_detail {

// The clock of every demonstration base: the start of the school year.
class THorlogeRentree : public IHorloge {
 public:
  TDateTime Maintenant() override { return EncoderDateHeure(2026, 9, 1, 8, 0, 0, 0); }
  UInt64 NombreTicks() override { return ++Ticks; }

 private:
  UInt64 Ticks = 0;
};

class THorlogeTenue {
 public:
  THorlogeTenue() { DefinirHorloge(&Horloge); }
  ~THorlogeTenue() { DefinirHorloge(nullptr); }
  THorlogeTenue(const THorlogeTenue&) = delete;
  THorlogeTenue& operator=(const THorlogeTenue&) = delete;

 private:
  THorlogeRentree Horloge;
};

constexpr std::array<std::string_view, 48> NomsFamille = {
    "MARTIN",  "BERNARD", "THOMAS",   "PETIT",    "ROBERT",  "RICHARD", "DURAND",  "DUBOIS",
    "MOREAU",  "LAURENT", "SIMON",    "MICHEL",   "LEFEBVRE", "LEROY",  "ROUX",    "DAVID",
    "BERTRAND", "MOREL",  "FOURNIER", "GIRARD",   "BONNET",  "DUPONT",  "LAMBERT", "FONTAINE",
    "ROUSSEAU", "VINCENT", "MULLER",  "LEFEVRE",  "FAURE",   "ANDRE",   "MERCIER", "BLANC",
    "GUERIN",  "BOYER",   "GARNIER",  "CHEVALIER", "FRANCOIS", "LEGRAND", "GAUTHIER", "GARCIA",
    "PERRIN",  "ROBIN",   "CLEMENT",  "MORIN",    "NICOLAS", "HENRY",   "ROUSSEL", "MATHIEU"};
constexpr std::array<std::string_view, 40> PrenomsFilles = {
    "Emma",   "Jade",   "Louise",  "Alice",   "Chloé",  "Lina",    "Léa",    "Rose",
    "Anna",   "Mila",   "Inès",    "Ambre",   "Julia",  "Mia",     "Léna",   "Manon",
    "Juliette", "Lou",  "Zoé",     "Camille", "Agathe", "Jeanne",  "Inaya",  "Lucie",
    "Sarah",  "Romane", "Éva",     "Nina",    "Adèle",  "Clémence", "Margaux", "Victoire",
    "Capucine", "Anaïs", "Maëlys", "Charlotte", "Elena", "Lola",   "Iris",   "Salomé"};
constexpr std::array<std::string_view, 40> PrenomsGarcons = {
    "Gabriel", "Léo",    "Raphaël", "Arthur",  "Louis",   "Lucas",  "Adam",   "Jules",
    "Hugo",    "Maël",   "Liam",    "Noah",    "Paul",    "Ethan",  "Tiago",  "Sacha",
    "Gabin",   "Nathan", "Mohamed", "Aaron",   "Tom",     "Éden",   "Théo",   "Noé",
    "Mathis",  "Martin", "Timéo",   "Nolan",   "Victor",  "Axel",   "Isaac",  "Marius",
    "Robin",   "Malo",   "Antoine", "Baptiste", "Clément", "Simon", "Valentin", "Samuel"};
constexpr std::array<std::string_view, 24> Villes = {
    "Lyon",          "Villeurbanne", "Vénissieux", "Caluire-et-Cuire", "Bron",      "Vaulx-en-Velin",
    "Saint-Priest",  "Rillieux-la-Pape", "Meyzieu", "Oullins",        "Décines-Charpieu", "Écully",
    "Tassin-la-Demi-Lune", "Sainte-Foy-lès-Lyon", "Villefranche-sur-Saône", "Givors", "Vienne", "Mâcon",
    "Bourg-en-Bresse", "Grenoble",   "Saint-Étienne", "Annecy",       "Chambéry",  "Valence"};
constexpr std::array<std::string_view, 10> Rues = {"rue de la République", "avenue Jean Jaurès",
                                                   "rue Victor Hugo",      "boulevard des Belges",
                                                   "place Bellecour",      "rue Garibaldi",
                                                   "cours Lafayette",      "rue Paul Bert",
                                                   "quai Saint-Antoine",   "rue Pasteur"};
constexpr std::array<std::string_view, 12> Disciplines = {"Français",  "Maths",    "Histoire-géo", "Anglais",
                                                          "Espagnol",  "Allemand", "SVT",          "Physique",
                                                          "Technologie", "EPS",    "Arts plast.",  "Musique"};
constexpr std::array<std::string_view, 5> Langues = {"Anglais", "Espagnol", "Allemand", "Italien", "Latin"};

// The levels of the school, with their MEF code and label.
struct TypeNiveauEcole {
  Integer Predefini;  // rank of the built-in level
  std::string_view Prefixe;
  std::string_view CodeMEF;
  std::string_view LibelleMEF;
  Integer AnneeNaissance;  // of a pupil on time
};
constexpr std::array<TypeNiveauEcole, 7> NiveauxEcole = {{
    {1, "6", "10010", "6EME", 2015},
    {2, "5", "10110", "5EME", 2014},
    {3, "4", "10210", "4EME", 2013},
    {4, "3", "10310", "3EME", 2012},
    {5, "2", "20010", "2NDE GENERALE ET TECHNO.", 2011},
    {6, "1", "20111", "1ERE GENERALE", 2010},
    {7, "T", "20211", "TERMINALE GENERALE", 2009},
}};

class TGenerateur {
 public:
  TGenerateur(TGrdCustomNetBase& LaBase, Cardinal Graine, IProgressionMoteur* LaProgression)
      : Base(LaBase), Alea(Graine), Progression(LaProgression) {}

  // A number in [0, n): the generator's raw output, the same everywhere.
  Cardinal Tirer(Cardinal n) { return static_cast<Cardinal>(Alea() % n); }

  TNetXi& Table(const char* Nom) {
    auto* T = dynamic_cast<TNetXi*>(Base.TableParNom(Nom));
    if (!T) LeverAvecErreur<EExceptionNet>(std::string("Table absente de la base : ") + Nom);
    return *T;
  }

  template <class TRecord>
  Cardinal Creer(TNetXi& T, TRecord& Article) {
    Cardinal Numero = 0;
    IPtr<IResultat> R = T.CreerArticle(&Article, Numero);
    if (R && R->EstErreur()) return 0;
    return Numero;
  }

  void Etape(const std::string& Texte, Cardinal Maximum) {
    if (!Progression) return;
    Progression->DefinirTexte(Texte);
    Progression->DefinirMaximum(Maximum);
    Progression->DefinirPosition(0);
    Progression->Demarrer();
  }
  void Avancer() {
    if (Progression) Progression->Avancer();
  }
  void FinEtape() {
    if (Progression) Progression->Terminer();
  }

  TGrdCustomNetBase& Base;
  std::mt19937 Alea;
  IProgressionMoteur* Progression;
};

}  // namespace demonstration_detail
}  // namespace

void InitialiserModulesDemonstration() {
  InitialiserModuleMoteur();
  InitialiserModuleTablesPersonnes();
  InitialiserModuleProgrammeBase();
  InitialiserModuleStructure();
}

TBilanDemonstration CreerBaseDemonstration(const std::string& Fichier, const TOptionsDemonstration& Options,
                                           IProgressionMoteur* Progression) {
  namespace d = demonstration_detail;
  if (FichierES().Existe(Fichier))
    LeverAvecErreur<EExceptionNet>("Le fichier " + Fichier + " existe déjà : il n'est pas remplacé.");
  if (Options.Classes < 1 || Options.Classes > 2000)
    LeverAvecErreur<EExceptionNet>("Nombre de classes incorrect (1 à 2000).");
  if (Options.Eleves < 0 || Options.Eleves > 100000)
    LeverAvecErreur<EExceptionNet>("Nombre d'élèves incorrect (0 à 100000).");

  d::THorlogeTenue Horloge;
  const Integer IndexAvant = IndexBaseCourante();
  DefinirIndexBaseCourante(0);
  Possede<TGrdCustomNetBase> LaBase(Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  TBilanDemonstration Bilan;
  try {
    LaBase->CreerNommee(Fichier, {GOF_LectureEcriture}, nullptr, nullptr, {});
    d::TGenerateur G(*LaBase, Options.Graine, Progression);

    // ---- Nomenclatures
    G.Etape("Nomenclatures", 4);
    TNetXi& Lieux = G.Table("LIEU");
    std::vector<Cardinal> NumerosLieux;
    for (std::size_t i = 0; i < d::Villes.size(); ++i) {
      TypeLieu L;
      L.CodeCommuneInsee.SetValeur(std::to_string(69001 + 7 * i));
      L.Libelle.SetValeur(std::string(d::Villes[i]));
      if (const Cardinal n = G.Creer(Lieux, L)) NumerosLieux.push_back(n);
    }
    Bilan.Lieux = static_cast<Integer>(NumerosLieux.size());
    G.Avancer();
    TNetXi& Etablissements = G.Table("ETABLISSEMENT");
    std::vector<Cardinal> NumerosEtablissements;
    for (std::size_t i = 0; i < 30; ++i) {
      TypeEtablissement E;
      char Code[16];
      std::snprintf(Code, sizeof Code, "069%04u%c", static_cast<unsigned>(1000 + 37 * i),
                    static_cast<char>('A' + i % 26));
      E.Code.SetValeur(Code);
      E.Sigle.SetValeur(i < 20 ? "ECOLE" : "CLG");
      const std::string_view Ville = d::Villes[i % d::Villes.size()];
      E.Nom.SetValeur((i < 20 ? "École " : "Collège ") + std::string(d::NomsFamille[(3 * i) % d::NomsFamille.size()]));
      E.Lieu.SetValeur(std::string(Ville));
      if (const Cardinal n = G.Creer(Etablissements, E)) NumerosEtablissements.push_back(n);
    }
    Bilan.Etablissements = static_cast<Integer>(NumerosEtablissements.size());
    G.Avancer();
    TNetXi& TableDisciplines = G.Table("DISCIPLINE");
    for (std::size_t i = 0; i < d::Disciplines.size(); ++i) {
      TypeDiscipline D;
      D.Code.SetValeur("L" + std::to_string(100 + i));
      D.Libelle.SetValeur(std::string(d::Disciplines[i]));
      G.Creer(TableDisciplines, D);
    }
    TNetXi& Motifs = G.Table("MOTIFDESORTIE");
    const std::array<std::array<std::string_view, 3>, 4> LesMotifs = {{{"Déménagement", "DEMEN", "01"},
                                                                       {"Orientation", "ORIENT", "02"},
                                                                       {"Raisons familiales", "FAMIL", "03"},
                                                                       {"Fin de scolarité", "FIN", "04"}}};
    for (const auto& M : LesMotifs) {
      TypeMotifDeSortie A;
      A.LibelleLong.SetValeur(std::string(M[0]));
      A.LibelleCourt.SetValeur(std::string(M[1]));
      A.CodeSconet.SetValeur(std::string(M[2]));
      G.Creer(Motifs, A);
    }
    TNetXi& Provenances = G.Table("PROVENANCE");
    std::vector<Cardinal> NumerosProvenances;
    const std::array<std::array<std::string_view, 3>, 3> LesProvenances = {
        {{"Même établissement", "MEME", "1"}, {"Établissement public", "PUBLIC", "2"}, {"Établissement privé", "PRIVE", "3"}}};
    for (const auto& P : LesProvenances) {
      TypeProvenance A;
      A.LibelleLong.SetValeur(std::string(P[0]));
      A.LibelleCourt.SetValeur(std::string(P[1]));
      A.CodeSconet.SetValeur(std::string(P[2]));
      if (const Cardinal n = G.Creer(Provenances, A)) NumerosProvenances.push_back(n);
    }
    G.Avancer();
    // Straight into the table: the article gateway of the services is not
    // there in this tool.
    TNetXi& JoursFeries = G.Table("JOURFERIE");
    struct TypeConge {
      int Debut[3];
      int Fin[3];
      const char* Libelle;
    };
    const TypeConge Conges[] = {{{2026, 10, 17}, {2026, 11, 1}, "Vacances de la Toussaint"},
                                {{2026, 11, 11}, {2026, 11, 11}, "Armistice"},
                                {{2026, 12, 19}, {2027, 1, 3}, "Vacances de Noël"},
                                {{2027, 2, 6}, {2027, 2, 21}, "Vacances d'hiver"},
                                {{2027, 4, 3}, {2027, 4, 18}, "Vacances de printemps"},
                                {{2027, 5, 1}, {2027, 5, 1}, "Fête du travail"}};
    for (const TypeConge& C : Conges) {
      TypeJourFerie J;
      J.DateDebut = EncoderDateHeure(C.Debut[0], C.Debut[1], C.Debut[2], 0, 0, 0, 0);
      J.DateFin = EncoderDateHeure(C.Fin[0], C.Fin[1], C.Fin[2], 0, 0, 0, 0);
      J.Libelle.SetValeur(C.Libelle);
      G.Creer(JoursFeries, J);
    }
    // The hour sequences of the day and the course labels.
    TNetXi& Sequences = G.Table("SEQUENCE");
    for (Cardinal i = 0; i < 8; ++i) {
      TypeSequence Q;
      Q.Code.SetValeur((i < 4 ? "M" : "S") + std::to_string(1 + i % 4));
      Q.PlaceDebut = 2 * i + (i < 4 ? 0 : 2);
      Q.Duree = 2;
      G.Creer(Sequences, Q);
    }
    TNetXi& Etiquettes = G.Table("ETIQUETTECOURS");
    const std::array<std::array<std::string_view, 2>, 4> LesEtiquettes = {
        {{"DG", "Demi-groupe"}, {"AP", "Accompagnement personnalisé"}, {"TP", "Travaux pratiques"}, {"SO", "Soutien"}}};
    for (const auto& E : LesEtiquettes) {
      TypeEtiquetteCours A;
      A.Code.SetValeur(std::string(E[0]));
      A.Libelle.SetValeur(std::string(E[1]));
      G.Creer(Etiquettes, A);
    }
    G.Avancer();
    G.FinEtape();

    // ---- MEF, classes and groups
    TNetXi& MEFs = G.Table("MEF");
    TNetXi& Classes = G.Table("Classe");
    TNetXi& RelationsMEF = G.Table("RELATIONCLASSEMEF");
    TNetXi& Groupes = G.Table("GROUPE");
    std::array<Cardinal, d::NiveauxEcole.size()> MEFDuNiveau{};
    for (std::size_t i = 0; i < d::NiveauxEcole.size(); ++i) {
      TypeMEF M;
      M.Ident1.SetValeur(std::string(d::NiveauxEcole[i].CodeMEF));
      M.Ident2.SetValeur(std::string(d::NiveauxEcole[i].CodeMEF) + "0");
      M.Libelle.SetValeur(std::string(d::NiveauxEcole[i].LibelleMEF));
      M.Matricule.SetValeur(std::to_string(10010000000 + 1000 * i));
      MEFDuNiveau[i] = G.Creer(MEFs, M);
      if (MEFDuNiveau[i]) ++Bilan.MEF;
    }
    struct TypeClasseCree {
      Cardinal Numero;
      std::size_t Niveau;
    };
    std::vector<TypeClasseCree> ClassesCreees;
    G.Etape("Classes", static_cast<Cardinal>(Options.Classes));
    const Integer ParNiveau = (Options.Classes + static_cast<Integer>(d::NiveauxEcole.size()) - 1) /
                              static_cast<Integer>(d::NiveauxEcole.size());
    for (Integer i = 0; i < Options.Classes; ++i) {
      const std::size_t Niveau = static_cast<std::size_t>(i / ParNiveau);
      const Integer Rang = i % ParNiveau;
      TypeClasse C;
      TClasseScolaire::Initialiser(C);
      std::string Nom = std::string(d::NiveauxEcole[Niveau].Prefixe);
      if (Rang < 26)
        Nom += static_cast<char>('A' + Rang);
      else
        Nom += std::to_string(Rang + 1);
      C.Nom.SetValeur(Nom);
      C.NumeroNiveau = TNiveau::NiveauPredefini(d::NiveauxEcole[Niveau].Predefini);
      C.GenreNotation = Trimestrielle;
      for (int t = 0; t < 3; ++t)
        C.DatesConseil[t] = EncoderDateHeure(t < 2 ? 2026 + t : 2027, t == 0 ? 12 : t == 1 ? 3 : 6,
                                             1 + static_cast<int>(G.Tirer(14)), 17, 0, 0, 0);
      const Cardinal n = G.Creer(Classes, C);
      if (!n) continue;
      ClassesCreees.push_back({n, Niveau});
      if (MEFDuNiveau[Niveau]) {
        TypeRelationClasseMEF R;
        R.NumeroClasse = n;
        R.NumeroMEF = MEFDuNiveau[Niveau];
        G.Creer(RelationsMEF, R);
      }
      G.Avancer();
    }
    G.FinEtape();
    Bilan.Classes = static_cast<Integer>(ClassesCreees.size());
    // Language groups of each level, each drawing on two to four of the
    // level's classes.
    TNetXi& RelationsGroupes = G.Table("RELATIONGROUPECLASSE");
    for (std::size_t n = 0; n < d::NiveauxEcole.size(); ++n) {
      std::vector<Cardinal> ClassesDuNiveau;
      for (const TypeClasseCree& C : ClassesCreees)
        if (C.Niveau == n) ClassesDuNiveau.push_back(C.Numero);
      if (ClassesDuNiveau.empty()) continue;
      std::size_t Suivante = 0;
      for (std::string_view Langue : d::Langues) {
        if (Langue == "Latin" && n >= 4) continue;
        TypeGroupe Gr;
        TGroupe::Initialiser(Gr);
        Gr.Nom.SetValeur(std::string(Langue.substr(0, 3)) + " " + std::string(d::NiveauxEcole[n].Prefixe) +
                         (n < 4 ? "e" : ""));
        Gr.GenreNotation = Trimestrielle;
        const Cardinal Groupe = G.Creer(Groupes, Gr);
        if (!Groupe) continue;
        ++Bilan.Groupes;
        const std::size_t Nombre = std::min<std::size_t>(ClassesDuNiveau.size(), 2 + G.Tirer(3));
        for (std::size_t k = 0; k < Nombre; ++k) {
          TypeRelationGroupeClasse R;
          R.NumeroGroupe = Groupe;
          R.NumeroClasse = ClassesDuNiveau[Suivante++ % ClassesDuNiveau.size()];
          G.Creer(RelationsGroupes, R);
        }
      }
    }

    // ---- Students
    TNetXi& Eleves = G.Table("ELEVE");
    G.Etape("Élèves", static_cast<Cardinal>(Options.Eleves));
    for (Integer i = 0; i < Options.Eleves; ++i) {
      const TypeClasseCree& Classe = ClassesCreees[static_cast<std::size_t>(i) % ClassesCreees.size()];
      const auto& Niveau = d::NiveauxEcole[Classe.Niveau];
      TypeEleve E;
      InitialiserEleve(E);
      const bool Fille = G.Tirer(2) == 1;
      E.Nom.SetValeur(std::string(d::NomsFamille[G.Tirer(d::NomsFamille.size())]));
      E.Prenom.SetValeur(std::string(Fille ? d::PrenomsFilles[G.Tirer(d::PrenomsFilles.size())]
                                           : d::PrenomsGarcons[G.Tirer(d::PrenomsGarcons.size())]));
      E.InfoNaissance.Sexe = Fille ? 1 : 0;
      const Integer Annee = Niveau.AnneeNaissance - (G.Tirer(10) == 0 ? 1 : 0);
      E.InfoNaissance.Date =
          EncoderDateHeure(Annee, 1 + static_cast<int>(G.Tirer(12)), 1 + static_cast<int>(G.Tirer(28)), 0, 0, 0, 0);
      if (!NumerosLieux.empty()) E.InfoNaissance.NumeroLieu = NumerosLieux[G.Tirer(NumerosLieux.size())];
      E.Adresse1.SetValeur(std::to_string(1 + G.Tirer(120)) + " " + std::string(d::Rues[G.Tirer(d::Rues.size())]));
      const std::size_t Ville = G.Tirer(12);
      E.CodePostal.SetValeur(std::to_string(69001 + Ville));
      E.Ville.SetValeur(std::string(d::Villes[Ville]));
      E.InfoAnnees[IA_Encours].NumeroMEF = MEFDuNiveau[Classe.Niveau];
      E.InfoAnnees[IA_Encours].DateDebutScolarite = EncoderDateHeure(2026, 9, 1, 0, 0, 0, 0);
      E.InfoAnnees[IA_Encours].Redoublant = G.Tirer(20) == 0 ? 1 : 0;
      if (!NumerosEtablissements.empty() && Classe.Niveau == 0)
        E.DernierEtablissement = NumerosEtablissements[G.Tirer(20)];
      if (!NumerosProvenances.empty())
        E.NumeroProvenance = NumerosProvenances[Classe.Niveau == 0 || Classe.Niveau == 4 ? 1 + G.Tirer(2) : 0];
      E.DateEntreeEtablissement = EncoderDateHeure(2026 - static_cast<int>(Classe.Niveau % 4), 9, 1, 0, 0, 0, 0);
      E.NumEleveGEP = 100000 + i;
      if (G.Creer(Eleves, E)) ++Bilan.Eleves;
      G.Avancer();
    }
    G.FinEtape();

    G.Etape("Écriture de la base", 0);
    IPtr<IResultat> R = LaBase->Sauver(nullptr, 1, nullptr);
    G.FinEtape();
    if (R && R->EstErreur()) throw EExceptionEcritureFichier(R);
    LaBase->Fermer(false, nullptr);
  } catch (...) {
    DefinirIndexBaseCourante(IndexAvant);
    throw;
  }
  DefinirIndexBaseCourante(IndexAvant);
  return Bilan;
}

}  // namespace grd
