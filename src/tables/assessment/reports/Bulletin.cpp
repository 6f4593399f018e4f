#include "tables/assessment/reports/Bulletin.h"

#include <cstddef>
#include <utility>

#include "engine/PortsBase.h"
#include "engine/RegistreTablesBase.h"
#include "platform/Exceptions.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/Note.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/Traduction.h"
#include "values/Version.h"

namespace grd {

namespace {
namespace bulletin_detail {

TOperationsBulletins& Operations() {
  static TOperationsBulletins O;
  return O;
}

bool& SecondEditeur() {
  static bool Actif = false;
  return Actif;
}

TNetBulletin* TableCourante() {
  return dynamic_cast<TNetBulletin*>(TableNetXiDeNom(BaseDIndex(IndexBaseCourante()), "BULLETIN"));
}

void Bloc(TypeBlocBulletin& B, const char* Cle, bool Affiche) {
  B.IntituleBulletin.SetValeur(TraduireCle(Cle));
  B.Affiche = Affiche ? 1 : 0;
}

// The fields every older layout stores, placed as the layout of that
// version places them: HuitBlocs (from 10.0.0) holds the eighth footer
// block and the fields after it 131 bytes further, AvecSecourisme the
// first-aid certificate's flag.
template <class T>
void DeclarerAncienne(TDispositionStockee& L, bool HuitBlocs, bool AvecSecourisme, Integer Taille) {
  L.Champ(GRD_CHAMP(T, Ident)).SauterJusqua(4).Ansi(GRD_CHAMP(T, Nom), 20).SauterJusqua(28).Champ(GRD_CHAMP(T, NombreAppreciations));
  auto BlocAncien = [&L](Cardinal Decalage, TChampMemoire Texte, TChampMemoire Affiche) {
    L.SauterJusqua(Decalage).Ansi(Texte, 127).SauterJusqua(Decalage + 128).Champ(Affiche);
  };
  BlocAncien(32, GRD_CHAMP(T, Appreciations[0].IntituleBulletin), GRD_CHAMP(T, Appreciations[0].Affiche));
  BlocAncien(163, GRD_CHAMP(T, Appreciations[1].IntituleBulletin), GRD_CHAMP(T, Appreciations[1].Affiche));
  BlocAncien(294, GRD_CHAMP(T, Appreciations[2].IntituleBulletin), GRD_CHAMP(T, Appreciations[2].Affiche));
  L.SauterJusqua(428).Champ(GRD_CHAMP(T, NombreAppreciationsGenerales));
  const TChampMemoire Generales[8][2] = {
      {GRD_CHAMP(T, AppreciationsGenerales[0].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[0].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[1].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[1].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[2].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[2].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[3].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[3].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[4].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[4].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[5].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[5].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[6].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[6].Affiche)},
      {GRD_CHAMP(T, AppreciationsGenerales[7].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[7].Affiche)},
  };
  const Cardinal NombreBlocs = HuitBlocs ? 8 : 7;
  for (Cardinal k = 0; k < NombreBlocs; ++k) BlocAncien(436 + 131 * k, Generales[k][0], Generales[k][1]);
  // The middle fields follow the last footer block; the tail follows an
  // aligned tolerance.
  const Cardinal Milieu = HuitBlocs ? 1484 : 1353;
  L.SauterJusqua(Milieu)
      .Champ(GRD_CHAMP(T, OrientationVisible))
      .Champ(GRD_CHAMP(T, AfficherMoyenneEleve))
      .Champ(GRD_CHAMP(T, AfficherMoyenneClasse))
      .Champ(GRD_CHAMP(T, AfficherMoyenneSupInf))
      .Champ(GRD_CHAMP(T, AfficherNombreDevoirs))
      .Champ(GRD_CHAMP(T, AfficherRappelMoyenne))
      .Champ(GRD_CHAMP(T, AfficherMoyenneAnnuelle))
      .Sauter(1)
      .Champ(GRD_CHAMP(T, AfficherVolumeHoraire))
      .Champ(GRD_CHAMP(T, AfficherMoyenneGenerale))
      .Champ(GRD_CHAMP(T, AfficherCoefficient))
      .Champ(GRD_CHAMP(T, AfficherResponsable))
      .Champ(GRD_CHAMP(T, AfficherEffectif))
      .Champ(GRD_CHAMP(T, AfficherRedoublant))
      // Five pairs (header, school life); the reader ORs the header into
      // the school-life flag.
      .Champ(GRD_CHAMP(T, AfficherAbsences_EnTete))
      .Champ(GRD_CHAMP(T, AfficherAbsences_Pied))
      .Champ(GRD_CHAMP(T, PreciserAbsencesInjustifiees_EnTete))
      .Champ(GRD_CHAMP(T, AfficherAbsencesInjustifiees_Pied))
      .Champ(GRD_CHAMP(T, AfficherRetards_EnTete))
      .Champ(GRD_CHAMP(T, AfficherRetards_Pied))
      .Champ(GRD_CHAMP(T, AfficherCadreAdresse))
      .Champ(GRD_CHAMP(T, PreciserRetardsInjustifies_Pied))
      .Champ(GRD_CHAMP(T, AfficherHCoursManquees_EnTete))
      .Champ(GRD_CHAMP(T, AfficherHCoursManquees_Pied))
      .Champ(GRD_CHAMP(T, AfficherNaissance))
      .Champ(GRD_CHAMP(T, AdresseEnvoi))
      .Champ(GRD_CHAMP(T, AfficherEnTete))
      .Champ(GRD_CHAMP(T, OrientationPortrait))
      .Champ(GRD_CHAMP(T, AfficherProfPrincipal))
      .Champ(GRD_CHAMP(T, AfficherDateDuJour))
      .Champ(GRD_CHAMP(T, AfficherDateConseil))
      .Champ(GRD_CHAMP(T, AfficherRegime))
      .Champ(GRD_CHAMP(T, AfficherMEF))
      .Champ(GRD_CHAMP(T, AfficherNoNational))
      .Champ(GRD_CHAMP(T, AfficherClassementEleve))
      .Champ(GRD_CHAMP(T, AfficherEtabPrecedent));
  const Cardinal Queue = HuitBlocs ? 1528 : 1396;
  L.SauterJusqua(Queue)
      .Champ(GRD_CHAMP(T, EvolutionEleve.Affiche))
      .Champ(GRD_CHAMP(T, EvolutionEleve.GenreEvolution))
      .SauterJusqua(Queue + 4)
      .Champ(GRD_CHAMP(T, EvolutionEleve.Tolerance))
      .Ansi(GRD_CHAMP(T, NomSignataire), 40)
      .Ansi(GRD_CHAMP(T, NomEnTete), 30)
      // The certificates' texts are not read: the defaults stay.
      .SauterJusqua(Queue + 208)
      .Champ(GRD_CHAMP(T, ASSR.Affiche))
      .SauterJusqua(Queue + 211)
      .Champ(GRD_CHAMP(T, AfficherPhotoEleve))
      .Champ(GRD_CHAMP(T, ParamAffPunitions.AfficherTotal))
      .Champ(GRD_CHAMP(T, ParamAffPunitions.AfficherDetail))
      .Champ(GRD_CHAMP(T, ParamAffSanctions.AfficherTotal))
      .Champ(GRD_CHAMP(T, ParamAffSanctions.AfficherDetail))
      .SauterJusqua(Queue + 344)
      .Champ(GRD_CHAMP(T, B2I.Affiche))
      .SauterJusqua(Queue + 347)
      .Champ(GRD_CHAMP(T, AfficherNbPointsEleve));
  if (AvecSecourisme) L.SauterJusqua(Queue + 476).Champ(GRD_CHAMP(T, AFPS.Affiche));
  L.SauterJusqua(static_cast<Cardinal>(Taille)).Taille(Taille);
}

}  // namespace bulletin_detail
}  // namespace

GRD_DECLARER_TABLE(TNetBulletin, "BULLETIN", ".BUL") {
  auto Bloc = [](TDispositionStockee& L, TChampMemoire Texte, TChampMemoire Affiche) {
    L.Champ(Texte).Champ(Affiche);
  };
  TDispositionStockee& C = D.Courante();
  C.Champ(GRD_CHAMP(T, Ident))
      .Champ(GRD_CHAMP(T, Nom))
      .Champ(GRD_CHAMP(T, Titre))
      .Champ(GRD_CHAMP(T, AfficherEnTete))
      .Champ(GRD_CHAMP(T, NomEnTete))
      .Champ(GRD_CHAMP(T, AfficherNaissance))
      .Champ(GRD_CHAMP(T, Afficher2ndPrenom))
      .Champ(GRD_CHAMP(T, AfficherNoNational))
      .Champ(GRD_CHAMP(T, AfficherPhotoEleve))
      .Champ(GRD_CHAMP(T, AfficherRegime))
      .Champ(GRD_CHAMP(T, AfficherRedoublant))
      .Champ(GRD_CHAMP(T, AfficherEtabPrecedent))
      .Champ(GRD_CHAMP(T, AfficherEffectif))
      .Champ(GRD_CHAMP(T, AfficherMEF))
      .Champ(GRD_CHAMP(T, AfficherProfPrincipal))
      .Champ(GRD_CHAMP(T, AfficherDateConseil))
      .Champ(GRD_CHAMP(T, AfficherDestinataire))
      .Champ(GRD_CHAMP(T, DestinataireNomPlusPrenom))
      .Champ(GRD_CHAMP(T, DestinataireFormatEnveloppe))
      .Champ(GRD_CHAMP(T, AdresseEnvoi))
      .Champ(GRD_CHAMP(T, AfficherDateDuJour))
      .Champ(GRD_CHAMP(T, AfficherMention))
      .Champ(GRD_CHAMP(T, TexteMention))
      .Champ(GRD_CHAMP(T, AjoutMentionNoDePage))
      .Champ(GRD_CHAMP(T, AfficherVolumeHoraire))
      .Champ(GRD_CHAMP(T, AfficherCoefficient))
      .Champ(GRD_CHAMP(T, AfficherNombreDevoirs))
      .Champ(GRD_CHAMP(T, AfficherMoyenneEleve))
      .Champ(GRD_CHAMP(T, GriserLaColonne))
      .Champ(GRD_CHAMP(T, AfficherMoyenneGeneraleEnGras))
      .Champ(GRD_CHAMP(T, AfficherNbPointsEleve))
      .Champ(GRD_CHAMP(T, AfficherMoyenneClasse))
      .Champ(GRD_CHAMP(T, AfficherMoyenneSupInf))
      .Champ(GRD_CHAMP(T, AfficherRappelMoyenne))
      .Champ(GRD_CHAMP(T, AfficherMoyenneAnnuelle))
      .Champ(GRD_CHAMP(T, AfficherClassementEleve))
      .Champ(GRD_CHAMP(T, EvolutionEleve.Affiche))
      .Champ(GRD_CHAMP(T, EvolutionEleve.GenreEvolution))
      .Champ(GRD_CHAMP(T, EvolutionEleve.Tolerance))
      .Champ(GRD_CHAMP(T, AfficherMoyenneGenerale));
  Bloc(C, GRD_CHAMP(T, Appreciations[0].IntituleBulletin), GRD_CHAMP(T, Appreciations[0].Affiche));
  Bloc(C, GRD_CHAMP(T, Appreciations[1].IntituleBulletin), GRD_CHAMP(T, Appreciations[1].Affiche));
  Bloc(C, GRD_CHAMP(T, Appreciations[2].IntituleBulletin), GRD_CHAMP(T, Appreciations[2].Affiche));
  C.Champ(GRD_CHAMP(T, NombreAppreciations))
      .Champ(GRD_CHAMP(T, AfficherMoyenneSupInf_Classe))
      .Champ(GRD_CHAMP(T, AfficherRepartitionMoyenne_Classe))
      .Champ(GRD_CHAMP(T, AfficherAbsences_EnTete))
      .Champ(GRD_CHAMP(T, AfficherAbsences_Pied))
      .Champ(GRD_CHAMP(T, PreciserAbsencesInjustifiees_EnTete))
      .Champ(GRD_CHAMP(T, AfficherAbsencesInjustifiees_Pied))
      .Champ(GRD_CHAMP(T, AfficherRetards_EnTete))
      .Champ(GRD_CHAMP(T, AfficherRetards_Pied))
      .Champ(GRD_CHAMP(T, AfficherCadreAdresse))
      .Champ(GRD_CHAMP(T, PreciserRetardsInjustifies_Pied))
      .Champ(GRD_CHAMP(T, AfficherHCoursManquees_EnTete))
      .Champ(GRD_CHAMP(T, AfficherHCoursManquees_Pied))
      .Champ(GRD_CHAMP(T, ParamAffPunitions.AfficherTotal))
      .Champ(GRD_CHAMP(T, ParamAffPunitions.AfficherDetail))
      .Champ(GRD_CHAMP(T, ParamAffSanctions.AfficherTotal))
      .Champ(GRD_CHAMP(T, ParamAffSanctions.AfficherDetail))
      .Champ(GRD_CHAMP(T, OrientationVisible));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[0].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[0].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[1].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[1].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[2].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[2].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[3].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[3].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[4].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[4].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[5].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[5].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[6].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[6].Affiche));
  Bloc(C, GRD_CHAMP(T, AppreciationsGenerales[7].IntituleBulletin), GRD_CHAMP(T, AppreciationsGenerales[7].Affiche));
  C.Champ(GRD_CHAMP(T, NombreAppreciationsGenerales));
  Bloc(C, GRD_CHAMP(T, ASSR.IntituleBulletin), GRD_CHAMP(T, ASSR.Affiche));
  Bloc(C, GRD_CHAMP(T, B2I.IntituleBulletin), GRD_CHAMP(T, B2I.Affiche));
  Bloc(C, GRD_CHAMP(T, AFPS.IntituleBulletin), GRD_CHAMP(T, AFPS.Affiche));
  C.Champ(GRD_CHAMP(T, AffichageCompetence.AfficherPilier))
      .Champ(GRD_CHAMP(T, AffichageCompetence.AfficherCompetenceAcquise))
      .Champ(GRD_CHAMP(T, AffichageCompetence.AfficherResultat))
      .Champ(GRD_CHAMP(T, AfficherResponsable))
      .Champ(GRD_CHAMP(T, NomSignataire))
      .Champ(GRD_CHAMP(T, AfficherSignature))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.AfficherAbsences))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.PreciserAbsencesInjustifiees))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.AfficherUniquementInjustifiees))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.AfficherRetards))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.AfficherPunitions))
      .Champ(GRD_CHAMP(T, AffichageAbsenceBulletinClasse.AfficherSanctions))
      .Champ(GRD_CHAMP(T, OrientationPortrait));
  const TChampMemoire Cadres[8][2] = {
      {GRD_CHAMP(T, Cadres[0].Encadrer), GRD_CHAMP(T, Cadres[0].Fond)},
      {GRD_CHAMP(T, Cadres[1].Encadrer), GRD_CHAMP(T, Cadres[1].Fond)},
      {GRD_CHAMP(T, Cadres[2].Encadrer), GRD_CHAMP(T, Cadres[2].Fond)},
      {GRD_CHAMP(T, Cadres[3].Encadrer), GRD_CHAMP(T, Cadres[3].Fond)},
      {GRD_CHAMP(T, Cadres[4].Encadrer), GRD_CHAMP(T, Cadres[4].Fond)},
      {GRD_CHAMP(T, Cadres[5].Encadrer), GRD_CHAMP(T, Cadres[5].Fond)},
      {GRD_CHAMP(T, Cadres[6].Encadrer), GRD_CHAMP(T, Cadres[6].Fond)},
      {GRD_CHAMP(T, Cadres[7].Encadrer), GRD_CHAMP(T, Cadres[7].Fond)},
  };
  for (const auto& Cadre : Cadres) C.Champ(Cadre[0]).Sauter(3).Champ(Cadre[1]);
  C.Taille(TailleBulletinStocke);

  bulletin_detail::DeclarerAncienne<T>(D.Avant(11, 0, 0, &TNetBulletinAvant11_0_0::ClasseStatique), true, true,
                                       TailleBulletinAvant11_0_0);
  bulletin_detail::DeclarerAncienne<T>(D.Avant(10, 0, 0, &TNetBulletinAvant10_0_0::ClasseStatique), false, true,
                                       TailleBulletinAvant10_0_0);
  bulletin_detail::DeclarerAncienne<T>(D.Avant(9, 0, 0, &TNetBulletinAvant9_0_0::ClasseStatique), false, false,
                                       TailleBulletinAvant9_0_0);
  D.Nommee(GRD_CHAMP(T, Nom));
  D.Cle(true).Par(GRD_CHAMP(T, Nom), ComparerChainesCourtes);
}

// ---- The table

void TNetBulletin::CreerArticlesParDefaut() {
  if (!Handle()) return;
  const std::string Nom = TBulletin::NomStandard();
  TypeBulletin Cle;
  Cle.Nom.SetValeur(Nom);
  if (XiTrouverNumero(Handle(), 2, &Cle)) return;
  try {
    TBulletin::Initialiser(Cle);
    Cle.Nom.SetValeur(Nom);
    if (const auto& F = bulletin_detail::Operations().Creer)
      F(Nom);
    else
      PasserelleArticles().Creer(*this, &Cle);
  } catch (...) {
    // Nothing created, nothing reported: the next read tries again.
  }
}

bool TNetBulletin::EstArticleParDefaut(const void* Article) {
  return TBulletin::EstStandard(*static_cast<const TypeBulletin*>(Article));
}

bool TNetBulletin::EstNumeroParDefaut(Cardinal Numero) {
  TypeBulletin B;
  return Handle() && XiLireArticle(Handle(), Numero, &B) && EstArticleParDefaut(&B);
}

IPtr<IResultat> TNetBulletin::ChercherArticleEquivalent(const void* Paire, Integer& Numero) {
  const auto& Autre = *static_cast<const TypeBulletin*>(static_cast<const TArticleDansBase*>(Paire)->Article);
  const Cardinal n = TBulletin::ChercherParNomDansBase(IndexBaseEntite(GetBase()), Autre.Nom.GetValeur());
  Numero = n ? static_cast<Integer>(n) : -1;
  return nullptr;
}

void TNetBulletin::ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                                   const void* Enregistrement) {
  Resultat = nullptr;
  try {
    const auto& Source = *static_cast<const TypeBulletin*>(Enregistrement);
    Cardinal Trouve = ChercherParTexteDans(Handle(), 2, Source, [](const TypeBulletin& B) { return B.Nom.GetValeur(); });
    if (!Trouve) {
      const std::string Nom = Source.Nom.GetValeur();
      if (const auto& F = bulletin_detail::Operations().CreerDansBase) {
        Resultat = F(IndexBaseEntite(GetBase()), Nom, Trouve);
      } else {
        TypeBulletin Nouveau;
        TBulletin::Initialiser(Nouveau);
        Nouveau.Nom.SetValeur(Nom);
        Resultat = CreerArticle(&Nouveau, Trouve);
      }
      if (Resultat && Resultat->EstErreur()) return;
    }
    NoterTraductionImport(Traducteur, GetNom(), Source.Ident, Trouve);
    Numero = Trouve;
  } catch (EResultat&) {
    throw;
  } catch (std::exception& e) {
    Resultat = ErreurImport(e.what());
  }
}

IPtr<IResultat> TNetBulletinAvant11_0_0::ConvertirArticleLu(const void* Stocke, void* Memoire,
                                                           TypeGenreModif GenreModif) {
  if (GenreModif == GM_Suppression) return TNetBulletin::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  auto& B = *static_cast<TypeBulletin*>(Memoire);
  TBulletin::Initialiser(B);
  IPtr<IResultat> Resultat = TNetBulletin::ConvertirArticleLu(Stocke, Memoire, GenreModif);
  // A counter of the header is shown in the school-life block too.
  B.AfficherAbsences_Pied |= B.AfficherAbsences_EnTete;
  B.AfficherAbsencesInjustifiees_Pied |= B.PreciserAbsencesInjustifiees_EnTete;
  B.AfficherRetards_Pied |= B.AfficherRetards_EnTete;
  B.PreciserRetardsInjustifies_Pied |= B.AfficherCadreAdresse;
  B.AfficherHCoursManquees_Pied |= B.AfficherHCoursManquees_EnTete;
  return Resultat;
}

// ---- Operations through the service

void DefinirOperationsBulletins(TOperationsBulletins Operations) {
  bulletin_detail::Operations() = std::move(Operations);
}

bool CreerBulletin(const std::string& Nom) {
  try {
    if (const auto& F = bulletin_detail::Operations().Creer) return F(Nom);
    TNetBulletin* T = bulletin_detail::TableCourante();
    if (!T) return false;
    TypeBulletin B;
    TBulletin::Initialiser(B);
    B.Nom.SetValeur(Nom);
    return PasserelleArticles().Creer(*T, &B);
  } catch (...) {
    return false;
  }
}

bool ModifierBulletin(Cardinal Numero, const TypeBulletin& Article) {
  try {
    if (const auto& F = bulletin_detail::Operations().Modifier) return F(Numero, Article);
    TNetBulletin* T = bulletin_detail::TableCourante();
    return T && PasserelleArticles().Modifier(*T, Numero, &Article);
  } catch (...) {
    return false;
  }
}

void DefinirSecondEditeurBulletin(bool Actif) { bulletin_detail::SecondEditeur() = Actif; }
bool SecondEditeurBulletin() { return bulletin_detail::SecondEditeur(); }

// ---- Record functions

void TBulletin::Initialiser(TypeBulletin& B) {
  using bulletin_detail::Bloc;
  B = TypeBulletin{};
  B.Titre.SetValeur("Bulletin du <<Période>>");
  B.AfficherEnTete = B.AfficherNaissance = B.AfficherEffectif = B.AfficherProfPrincipal = 1;
  B.DestinataireFormatEnveloppe = B.AfficherMoyenneEleve = B.AfficherMoyenneGeneraleEnGras = 1;
  B.AfficherMoyenneClasse = B.AfficherMoyenneGenerale = B.AfficherAbsences_Pied = B.AfficherRetards_Pied = 1;
  for (int i = 1; i <= 4; ++i) B.OrientationVisible[i] = 1;
  B.OrientationPortrait = 1;
  B.AfficherDestinataire = AD_AfficherAdresse;
  B.NombreAppreciations = B.NombreAppreciationsGenerales = 3;
  Bloc(B.Appreciations[0], "GrdBulletinAppreciations", true);
  Bloc(B.Appreciations[1], "GrdBulletinProgression", false);
  Bloc(B.Appreciations[2], "GrdBulletinConseils", false);
  Bloc(B.AppreciationsGenerales[0], "GrdBulletinAssiduite", false);
  Bloc(B.AppreciationsGenerales[1], "GrdBulletinAutonomie", false);
  Bloc(B.AppreciationsGenerales[2], "GrdBulletinAppreciationGlobale", true);
  Bloc(B.AppreciationsGenerales[3], "GrdBulletinCommentaire1", false);
  Bloc(B.AppreciationsGenerales[4], "GrdBulletinCommentaire2", false);
  B.AppreciationsGenerales[5].IntituleBulletin.SetValeur("Commentaire");
  Bloc(B.AppreciationsGenerales[6], "GrdBulletinAppreciationDuCPE", true);
  Bloc(B.AppreciationsGenerales[7], "GrdBulletinMention", false);
  Bloc(B.ASSR, "GrdBulletinAttestationSecuriteASSR1", false);
  Bloc(B.B2I, "GrdBulletinB2I", false);
  Bloc(B.AFPS, "GrdBulletinAFPS", false);
  B.NomSignataire.SetValeur(TraduireCle("GrdBulletinResponsable"));
  B.NomEnTete.SetValeur(TraduireCle("GrdBulletinEntete"));
  for (TypeCadreBulletin& C : B.Cadres) C.Fond = 0xFFFFFF;
}

Cardinal TBulletin::ChercherParNomDansBase(Integer IndexBase, const std::string& Nom) {
  TypeBulletin Cle;
  Cle.Nom.SetValeur(Nom);
  return TNetBulletin::ChercherParTexteDans(TNetBulletin::CourantDansBase(IndexBase), 2, Cle,
                                            [](const TypeBulletin& B) { return B.Nom.GetValeur(); });
}

Cardinal TBulletin::ChercherParNom(const std::string& Nom) { return ChercherParNomDansBase(IndexBaseCourante(), Nom); }

bool TBulletin::ExisteNomExact(const std::string& Nom) {
  grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
  if (!X) return false;
  X->Nom.SetValeur(Nom);
  XiChercher(X, 2);
  return StatutXi == 1;
}

void TBulletin::NomBulletin(Cardinal Numero, std::string& Nom) {
  TypeBulletin B;
  Nom = Numero && Lire(Numero, B) ? B.Nom.GetValeur() : std::string();
}

void TBulletin::LibelleAppreciation(Integer Colonne, std::string& Texte) {
  grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
  Texte = X && Colonne >= 1 && Colonne <= 3 ? X->Appreciations[Colonne - 1].IntituleBulletin.GetValeur()
                                             : std::string();
}

Integer TBulletin::NombreAppreciationsAffichees() {
  grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
  if (!X) return 0;
  Integer n = 0;
  for (const TypeBlocBulletin& A : X->Appreciations) n += A.Affiche ? 1 : 0;
  return n;
}

bool TBulletin::OrientationAffichee(Integer Item) {
  grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
  if (!X || Item < 0 || Item >= NombreGenresOrientation || !X->OrientationVisible[Item]) return false;
  const Cardinal Periode = SelectionPeriode().PeriodeSelectionnee;
  // Requests and opinions of the second trimester or first semester, then
  // those of the end of the year.
  if (Item == 1 || Item == 3) return Periode == 2 || Periode == 4;
  if (Item == 2 || Item == 4) return Periode == 3 || Periode == 5 || Periode == 6;
  return false;
}

std::string TBulletin::NomStandard() {
  TypeChaineCourte20 Nom;
  Nom.SetValeur(TraduireCle("GrdBulletinStandard"));
  return Nom.GetValeur();
}

bool TBulletin::EstStandard(const TypeBulletin& Article) { return Article.Nom.GetValeur() == NomStandard(); }

bool TBulletin::EstNumeroStandard(Cardinal Numero) {
  TypeBulletin B;
  return Lire(Numero, B) && EstStandard(B);
}

Cardinal TBulletin::NumeroStandard() { return ChercherParNom(NomStandard()); }

bool TBulletin::EstUtilise(Cardinal Numero) {
  std::vector<Cardinal> Relations;
  RelationsDeBulletin(Numero, Relations);
  return !Relations.empty();
}

bool TBulletin::EstNumeroUtilise(Cardinal Numero) { return Existe(Numero) && EstUtilise(Numero); }

bool TBulletin::EstNonSupprimable(Cardinal Numero) { return EstNumeroStandard(Numero) || EstNumeroUtilise(Numero); }

Word TBulletin::ToleranceDeClasse(Cardinal Classe) {
  TNetBulletin::TCurseurGarde Garde;
  TypeBulletin B;
  const Cardinal Modele =
      TNetClasse::Courant() ? BulletinPeriodeClasse(Classe, SelectionPeriode().PeriodeSelectionnee) : 0;
  if (!Modele || !Lire(Modele, B)) {
    grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
    if (!X) return 0;
    XiPremier(X, 2);
    if (StatutXi <= 0) return 0;
    B = *X;
  }
  if (B.EvolutionEleve.Tolerance == 0) return 0;
  return ReelEnNote(B.EvolutionEleve.Tolerance / 10.0);
}

void TBulletin::ModelesDuGroupe(TypeTableauIndices& Modeles, Cardinal Periode, TDateTime DateDebut,
                                TDateTime DateFin) {
  if (!Modeles.Elements) InitialiserTableauIndices(Modeles);
  grd::Xi<TypeGroupe> Groupe = TNetGroupe::Courant();
  if (!Groupe) return;
  std::vector<Cardinal> Eleves;
  ElevesDuGroupeEntre(XiNumeroCourant(Groupe), Eleves, DateDebut, DateFin);
  TNetClasse::TCurseurGarde Garde;
  for (Cardinal Eleve : Eleves)
    if (const Cardinal Classe = ClasseEleve(Eleve, DateDebut, DateFin))
      AjouterIndice(BulletinPeriodeClasse(Classe, Periode), Modeles);
}

void TBulletin::LibelleBloc(Integer Zone, std::string& Texte) {
  static const char* const Libelles[8] = {"Vie scolaire",
                                          "Orientations",
                                          "Certificats délivrés",
                                          "Compétences",
                                          "Appréciations du conseil de classe",
                                          "Commentaires",
                                          "Fonction du signataire",
                                          "Bulletin de classe"};
  if (Zone >= 0 && Zone < 8) Texte = Libelles[Zone];
}

// ---- Upgrades after reading

void MettreAJourBulletinsApresLecture(const TypeVersion& Version) {
  grd::Xi<TypeBulletin> X = TNetBulletin::Courant();
  if (!X) return;
  auto Parcourir = [](const std::function<bool(TypeBulletin&)>& Changer) {
    TNetBulletin::Parcourir([&] {
      grd::Xi<TypeBulletin> C = TNetBulletin::Courant();
      const Cardinal Numero = XiNumeroCourant(C);
      TypeBulletin B = *C;
      if (Changer(B)) ModifierBulletin(Numero, B);  // a refusal leaves this one
      return false;
    }, 1);
  };
  if (VersionInferieure(Version, {10, 0, 0, 8})) {
    const std::string Ancien = TraduireCle("GrdBulletinOldAFPS");
    const std::string Nouveau = TraduireCle("GrdBulletinAFPS");
    Parcourir([&](TypeBulletin& B) {
      if (B.AFPS.IntituleBulletin.GetValeur() != Ancien) return false;
      B.AFPS.IntituleBulletin.SetValeur(Nouveau);
      return true;
    });
  }
  if (VersionInferieure(Version, {11, 0, 0, 0}) && SecondEditeurBulletin()) {
    Parcourir([](TypeBulletin& B) {
      const TypeBulletin Avant = B;
      B.AfficherAbsences_EnTete = B.PreciserAbsencesInjustifiees_EnTete = B.AfficherRetards_EnTete = 0;
      B.PreciserRetardsInjustifies_Pied = B.AfficherHCoursManquees_EnTete = 0;
      return !(Avant == B);
    });
  }
  if (VersionInferieure(Version, {11, 0, 0, 10})) {
    Parcourir([](TypeBulletin& B) {
      TypeAffichageCompetenceBulletin& C = B.AffichageCompetence;
      if (C.AfficherCompetenceAcquise || C.AfficherResultat) return false;
      bool Pilier = false;
      for (Byte P : C.AfficherPilier) Pilier = Pilier || P;
      if (!Pilier) return false;
      C.AfficherCompetenceAcquise = 1;
      return true;
    });
  }
}

void InscrireTableBulletin() {
  InscrireTable<TNetBulletin>();
  EnregistrerEtapeBase("TNetBulletin",
                       [](const TypeVersion& VersionLue, IPortBase*) { MettreAJourBulletinsApresLecture(VersionLue); });
  EnregistrerCrochet("OperationsBulletins", "app (enveloppes du service des bulletins)", [] {
    const auto& O = bulletin_detail::Operations();
    return UnDefini(O.Creer, O.Modifier, O.CreerDansBase);
  });
}

}  // namespace grd
