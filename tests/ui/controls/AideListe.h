// A list grid whose owner and cell drawer write what they are asked into a
// log, for the tests of the list grid.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegion>

#include <cstdlib>

#include <map>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "ImageApprouvee.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeGrille.h"

namespace grd::controls::essai {

class ListeEnregistree : public TTmxCustomAbstractList {
 public:
  ListeEnregistree() {
    SurSauverPointeurs = [this](QObject*) { Journal.push_back("S"); };
    SurAccederAuPremier = [this](QObject*, const TListCoord& C) {
      Journal.push_back("P" + std::to_string(C.X) + "," + std::to_string(C.Y));
      return true;
    };
    SurAvancer = [this](QObject*, const TListCoord& C) {
      Journal.push_back("A" + std::to_string(C.X) + "," + std::to_string(C.Y));
      return true;
    };
    SurRestaurerPointeurs = [this](QObject*) { Journal.push_back("R"); };
  }

  // Exact client sizes: no border, no scroll bar.
  void Nue(int Largeur, int Hauteur) {
    SetScrollBars(TScrollStyle::ssNone);
    SetBorderStyle(TBorderStyle::bsNone);
    resize(Largeur, Hauteur);
  }

  // Paints the client area into an image; Region limits it when given.
  QImage PeindreImage(const QRegion* Region = nullptr) {
    QImage Image(std::max(1, LargeurClient()), std::max(1, HauteurClient()), QImage::Format_RGB32);
    Image.fill(Qt::magenta);
    ihm::Canevas C(&Image);
    Peindre(C, Region);
    return Image;
  }

  std::string JournalTexte() const {
    std::string T;
    for (const std::string& E : Journal) T += (T.empty() ? "" : " ") + E;
    return T;
  }

  std::vector<std::string> Journal;
  std::map<std::string, TListTmxDrawState> Etats;
  bool EcrireTextes = false;

 protected:
  void DessinerCellule(int ACol, int ARow, const ihm::TRect& R, TListTmxDrawState Etat) override {
    Journal.push_back("D" + std::to_string(ACol) + "," + std::to_string(ARow));
    Etats[Journal.back()] = Etat;
    if (EcrireTextes && Canvas()) {
      std::string Texte;
      if (ARow == 0) {
        static const char* Titres[] = {"N°", "Nom", "Prénom", "Classe", "Né(e) le", "Régime"};
        Texte = ACol < 6 ? Titres[ACol] : "";
      } else if (ACol == 0) {
        Texte = ARow >= FixedRows() ? std::to_string(ARow - FixedRows() + 1) : "";
      } else if (ARow >= FixedRows()) {
        static const char* Noms[] = {"Dupré", "Lefèvre-Martin", "N'Diaye", "Bérénice", "Gaëlle"};
        static const char* Prenoms[] = {"Élodie", "Jean-Baptiste", "Awa", "Léa", "Noé"};
        static const char* Classes[] = {"4e B", "3e A", "5e C"};
        const int N = ARow - FixedRows();
        switch (ACol) {
          case 1: Texte = Noms[N % 5]; break;
          case 2: Texte = Prenoms[(N + 2) % 5]; break;
          case 3: Texte = Classes[N % 3]; break;
          case 4: Texte = "1" + std::to_string(N % 9) + "/09/2011"; break;
          default: Texte = N % 2 ? "Externe" : "Demi-pensionnaire, externe le mercredi"; break;
        }
      }
      EcrireTexteRectangleSansFond(*Canvas(), R, 2, 2, Texte, ACol == 3 ? 1 : 0);
    }
  }
};

// The golden-image comparison of every screen test, with its approval rule.
inline ::testing::AssertionResult ImageListeConforme(const QImage& Image, const std::string& Nom) {
  return aide_tests::ImageApprouvee(Image, "ui/controls", Nom);
}

}  // namespace grd::controls::essai
