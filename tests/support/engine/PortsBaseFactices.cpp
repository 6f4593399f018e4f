#include "PortsBaseFactices.h"

#include <algorithm>
#include <cctype>

namespace grd {

namespace {
bool MemesNomsFichiers(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

TPortFichierFactice* TPortBaseFactice::Fichier(std::string_view NomFichier) {
  for (auto& f : Fichiers)
    if (MemesNomsFichiers(f->NomFichier(), NomFichier)) return f.get();
  return nullptr;
}

IPortFichier* TPortBaseFactice::FichierDeNom(std::string_view NomFichier, TCustomNetDonnee* Donnee) {
  TPortFichierFactice* f = Fichier(NomFichier);
  if (!f) {
    Fichiers.push_back(std::make_unique<TPortFichierFactice>(std::string(NomFichier)));
    f = Fichiers.back().get();
  }
  if (Donnee) f->Attachees.push_back(Donnee);
  return f;
}

void TPortBaseFactice::PublierAvantModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero,
                                                const void*) {
  Publications.push_back({false, Table, GenreModif, Numero});
}

void TPortBaseFactice::PublierApresModification(TCustomNetTable* Table, TypeGenreModif GenreModif, Cardinal Numero) {
  Publications.push_back({true, Table, GenreModif, Numero});
}

void TPortBaseFactice::RejoindreTransaction(TCustomNetTable* Table, Cardinal CompteurIdent) {
  Inscriptions.push_back({Table, CompteurIdent});
}

void TPortBaseFactice::JournaliserCommande(ICommandeModification* Commande) { Commandes.emplace_back(Commande); }

}  // namespace grd
