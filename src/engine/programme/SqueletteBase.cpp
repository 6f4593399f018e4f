#include "engine/programme/SqueletteBase.h"

#include <set>

#include "engine/ResultatsBase.h"
#include "platform/Format.h"
#include "values/BinaryFormatter.h"

namespace grd {

namespace {
namespace squelette_base_detail {

constexpr std::string_view TagParametresSquelette = "PARAM";
constexpr std::string_view TagDonneeSquelette = "DATA";

// Puts the stream back where it was, whatever happens.
class TRetourPosition {
 public:
  explicit TRetourPosition(TStream* Flux) : FFlux(Flux), FPosition(Flux->GetPosition()) {}
  ~TRetourPosition() { FFlux->SetPosition(FPosition); }
  TRetourPosition(const TRetourPosition&) = delete;
  TRetourPosition& operator=(const TRetourPosition&) = delete;

 private:
  TStream* FFlux;
  Int64 FPosition;
};

std::string NomFichierSquelette(TNetDatabaseFormatter& F) {
  IFichierFormatBase* Port = F.FichierFormat();
  return Port ? Port->NomCompletFichier() : std::string();
}

[[noreturn]] void ErreurEnteteSquelette(TNetDatabaseFormatter& F) {
  LeverAvecErreur<EExceptionLectureStream>(Format("LireEnteteFichier %s : Erreur chargement", {NomFichierSquelette(F)}));
}

// Reads a string; false when none can be read whole (strict or not).
bool LireChaineSquelette(TNetDatabaseFormatter& F, std::string& Valeur) {
  try {
    return F.LireString(Valeur) >= 0;
  } catch (const EReadError&) {
    return false;
  }
}

bool LireEntierSquelette(TNetDatabaseFormatter& F, Integer& Valeur) {
  try {
    return F.LireInteger(Valeur) >= 0;
  } catch (const EReadError&) {
    return false;
  }
}

// A tag at the position; the position is unchanged when it is not Tag.
bool LireTagSquelette(TNetDatabaseFormatter& F, std::string_view Tag) {
  TStream* Flux = F.Flux();
  const Int64 Position = Flux->GetPosition();
  std::string Lu;
  const bool Trouve = LireChaineSquelette(F, Lu) && Lu == Tag;
  if (!Trouve) Flux->SetPosition(Position);
  return Trouve;
}

[[noreturn]] void ErreurEcritureSquelette() {
  LeverAvecErreur<EExceptionEcritureFichier>("Erreur d'écriture dans le flux");
}

void EcrireBrutSquelette(TBinaryFormatter& Cible, const void* Octets, Integer Taille) {
  Integer Ecrits = -1;
  try {
    Ecrits = Cible.EcrireBrut(Octets, Taille);
  } catch (const EWriteError&) {
    Ecrits = -1;
  }
  if (Ecrits < 0) ErreurEcritureSquelette();
}

}  // namespace squelette_base_detail
}  // namespace

Integer TSqueletteNetFichier::NombreElementsDonnees() const {
  Integer N = 0;
  for (const auto& E : Elements)
    if (E.Genre == GenreSqueletteDonnee) ++N;
  return N;
}

std::unique_ptr<TSqueletteNetFichier> SqueletteFichierBase(TNetDatabaseFormatter& Source) {
  namespace d = squelette_base_detail;
  TStream* Flux = Source.Flux();
  d::TRetourPosition Retour(Flux);
  auto Squelette = std::make_unique<TSqueletteNetFichier>();
  Flux->SetPosition(0);

  // Header, table count and parameter block, as a normal read checks them.
  if (Source.LireBrut(Squelette->Entete.data(), TailleEnteteFichierBase) < 0) d::ErreurEnteteSquelette(Source);
  Squelette->AvecNombreTables = Source.AvecNombreTables();
  if (Squelette->AvecNombreTables) {
    Integer Nombre = 0;
    if (!d::LireEntierSquelette(Source, Nombre)) d::ErreurEnteteSquelette(Source);
    Squelette->NombreTables = Nombre;
  }
  IFichierFormatBase* Port = Source.FichierFormat();
  if (Port && Port->AvecParametres()) {
    const Int64 Debut = Flux->GetPosition();
    if (!d::LireTagSquelette(Source, d::TagParametresSquelette)) d::ErreurEnteteSquelette(Source);
    Integer Longueur = 0;
    if (!d::LireEntierSquelette(Source, Longueur)) d::ErreurEnteteSquelette(Source);
    const Int64 Corps = Flux->GetPosition();
    if (Longueur < 0 || Longueur > Flux->Restant()) d::ErreurEnteteSquelette(Source);
    Squelette->AjouterElement({Debut, Corps - Debut + Longueur, "PARAMETRES", GenreSqueletteParametres});
    Flux->SetPosition(Corps + Longueur);
  }

  // Data blocks: recorded under their stored name, bodies skipped.
  Integer Lues = 0;
  Int64 DebutBloc = Flux->GetPosition();
  while (d::LireTagSquelette(Source, d::TagDonneeSquelette)) {
    std::string Nom;
    std::string NomClasse;
    Integer Longueur = 0;
    const bool Tete =
        d::LireChaineSquelette(Source, Nom) && d::LireChaineSquelette(Source, NomClasse) && d::LireEntierSquelette(Source, Longueur);
    if (!Tete || Longueur < 0 || Longueur > Flux->Restant())
      LeverAvecErreur<EExceptionLectureStream>(Format("Différence de taille écrite et lue de la netdonnee %s", {Nom}));
    const Int64 Fin = Flux->GetPosition() + Longueur;
    Squelette->AjouterElement({DebutBloc, Fin - DebutBloc, Nom, GenreSqueletteDonnee});
    Flux->SetPosition(Fin);
    ++Lues;
    DebutBloc = Fin;
  }
  if (Squelette->AvecNombreTables && Lues != Squelette->NombreTables)
    LeverAvecErreur<EExceptionLectureStream>("Nombre de tables lues inférieur au nombre de tables écrites");

  // The journal: one block over every whole command block.
  Integer IndiceCommandes = -1;
  while (Source.CommandeSuivante()) {
    Integer Longueur = 0;
    if (!d::LireEntierSquelette(Source, Longueur) || Longueur < 0 || Longueur > Flux->Restant())
      LeverAvecErreur<EExceptionLectureStream>(
          Format("LireCommande %s : Erreur chargement", {d::NomFichierSquelette(Source)}));
    const Int64 Fin = Flux->GetPosition() + Longueur;
    if (IndiceCommandes < 0) {
      Squelette->AjouterElement({DebutBloc, Fin - DebutBloc, "COMMANDES", GenreSqueletteCommandes});
      IndiceCommandes = Squelette->NombreElements() - 1;
    } else {
      TElementSquelette& Commandes = Squelette->Element(IndiceCommandes);
      Commandes.Longueur = Fin - Commandes.Position;
    }
    Flux->SetPosition(Fin);
    DebutBloc = Fin;
  }
  return Squelette;
}

void CopierSansDonnees(TNetDatabaseFormatter& Source, const TSqueletteNetFichier& Squelette, TBinaryFormatter& Cible,
                       const std::vector<std::string>& Noms) {
  namespace d = squelette_base_detail;
  const std::set<std::string> Exclus(Noms.begin(), Noms.end());
  auto Garde = [&Exclus](const TElementSquelette& E) {
    return E.Genre != GenreSqueletteDonnee || Exclus.count(E.Nom) == 0;
  };
  TStream* Flux = Source.Flux();
  d::TRetourPosition Retour(Flux);

  d::EcrireBrutSquelette(Cible, Squelette.Entete.data(), TailleEnteteFichierBase);
  if (Squelette.AvecNombreTables) {
    Cardinal Gardees = 0;
    for (Integer i = 0; i < Squelette.NombreElements(); ++i)
      if (Squelette.Element(i).Genre == GenreSqueletteDonnee && Garde(Squelette.Element(i))) ++Gardees;
    Byte Octets[4];
    for (int i = 0; i < 4; ++i) Octets[i] = static_cast<Byte>((Gardees >> (8 * i)) & 0xFF);
    d::EcrireBrutSquelette(Cible, Octets, 4);
  }
  TStream* Destination = Cible.Flux();
  for (Integer i = 0; i < Squelette.NombreElements(); ++i) {
    const TElementSquelette& E = Squelette.Element(i);
    if (!Garde(E) || E.Longueur <= 0) continue;
    Flux->SetPosition(E.Position);
    Int64 Copies = -1;
    try {
      // CopyFrom takes 0 for "everything": never reached, blocks are not empty.
      Copies = Destination->CopyFrom(*Flux, E.Longueur);
    } catch (const Exception&) {
      Copies = -1;
    }
    if (Copies != E.Longueur) d::ErreurEcritureSquelette();
  }
}

}  // namespace grd
