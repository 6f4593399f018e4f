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

// Compares Image with the approved picture tests/ui/controls/images/<Nom>.png
// (at most 0.5 % of the pixels differing, each by at most 8 per channel: font
// rasterisers differ slightly). A missing or differing picture is written
// beside the build as <Nom>.candidat.png, to be looked at before approval.
inline ::testing::AssertionResult ImageListeConforme(const QImage& Image, const std::string& Nom) {
  const QString Approuvee = QString::fromStdString(aide_tests::DossierSource()) + "/tests/ui/controls/images/" +
                            QString::fromStdString(Nom) + ".png";
  const QString Candidat = QDir::currentPath() + "/" + QString::fromStdString(Nom) + ".candidat.png";
  const QImage Courante = Image.convertToFormat(QImage::Format_RGB32);
  QImage Reference;
  if (!QFileInfo::exists(Approuvee) || !Reference.load(Approuvee) || Reference.size() != Courante.size()) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << "image approuvée absente ou d'une autre taille ; candidate : "
                                         << Candidat.toStdString();
  }
  Reference = Reference.convertToFormat(QImage::Format_RGB32);
  long long Differents = 0;
  for (int Y = 0; Y < Courante.height(); ++Y)
    for (int X = 0; X < Courante.width(); ++X) {
      const QRgb A = Courante.pixel(X, Y), B = Reference.pixel(X, Y);
      if (std::abs(qRed(A) - qRed(B)) > 8 || std::abs(qGreen(A) - qGreen(B)) > 8 || std::abs(qBlue(A) - qBlue(B)) > 8)
        ++Differents;
    }
  if (Differents * 200 > static_cast<long long>(Courante.width()) * Courante.height()) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << Differents << " pixels différents ; candidate : " << Candidat.toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace grd::controls::essai
