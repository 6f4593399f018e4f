// A small base-file format for the tests of the file layer, apart from the
// program's own format: Word 0x7E57, then blocks [kind byte 'D' (item) or
// 'C' (command)][Int32 n][name][Int32 n][value]; files named "*.tst". Its
// items hold one text, its commands a name and a value.
#pragma once

#include <string>
#include <string_view>

#include "engine/NetFichier.h"
#include "engine/PortsBase.h"
#include "framework/ObjetInterfacable.h"
#include "framework/Resultat.h"
#include "PortsBaseFactices.h"

namespace grd::essai_fichier {

class TDonneeEssai : public TCustomNetDonnee {
 public:
  TDonneeEssai(IPortBase* Base, std::string Nom) : TCustomNetDonnee(Base, "essai", std::move(Nom)) {}
  IPtr<IResultat> LireEntete(IFormatter&) override { return nullptr; }
  void LireDonnee(IFormatter&, IPtr<IResultat>& R) override { R = nullptr; }
  IPtr<IResultat> EcrireEntete(IFormatter&) override { return nullptr; }
  void EcrireDonnee(IFormatter&, IPtr<IResultat>& R) override { R = nullptr; }
  std::string Valeur;
};

class TCommandeEssai : public TObjetInterfacable, public virtual ICommandeModification {
  GRD_CLASSE_EN_LIGNE(TCommandeEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ICommandeModification)
 public:
  TCommandeEssai(std::string N, std::string V)
      : TObjetInterfacable(nullptr, true), Nom(std::move(N)), Valeur(std::move(V)) {}
  std::string Nom, Valeur;
};

inline void EcrireBloc(TStream& F, char Genre, const std::string& Nom, const std::string& Valeur) {
  F.WriteBuffer(&Genre, 1);
  for (const std::string* s : {&Nom, &Valeur}) {
    Integer n = static_cast<Integer>(s->size());
    F.WriteBuffer(&n, 4);
    F.WriteBuffer(s->data(), n);
  }
}

class TFormatEssai : public TNetDatabaseFormatter {
  GRD_CLASSE_EN_LIGNE(TFormatEssai, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;
  static bool AccepteDe(TClasseNetFormatterRef, Word Signature, std::string_view, IFormatter&) {
    return Signature == 0x7E57;
  }
  static bool AccepteFichierDe(TClasseNetFormatterRef, INetFichier& F) { return F.Extension() == ".tst"; }

  IPtr<IResultat> LireEntete() override {
    Flux()->SetPosition(2);
    return nullptr;
  }
  bool DonneeSuivante() override { return Bloc('D'); }
  void LireDonnee(TCustomNetDonnee*& Donnee, IPtr<IResultat>& Erreur) override {
    Donnee = nullptr;
    Erreur = nullptr;
    auto* Fichier = dynamic_cast<TNetFichier*>(GetFichier());
    for (Integer i = 0; Fichier && i < Fichier->NombreDonnees(); ++i)
      if (Fichier->Donnee(i)->GetNom() == Nom) Donnee = Fichier->Donnee(i);
    if (Donnee)
      static_cast<TDonneeEssai*>(Donnee)->Valeur = Valeur;
    else
      Erreur = IPtr<IResultat>(static_cast<IResultat*>(grd::Creer<TErreur>("inconnue " + Nom)));
  }
  bool CommandeSuivante() override {
    const Int64 Debut = Flux()->GetPosition();
    if (Bloc('C')) return true;
    if (Flux()->Restant() > 0) OctetsIgnores = Flux()->GetSize() - Debut;
    return false;
  }
  void LireCommande(IPtr<ICommandeModification>& Commande) override {
    Commande = IPtr<ICommandeModification>(grd::Creer<TCommandeEssai>(Nom, Valeur));
  }
  IPtr<IResultat> EcrireEntete() override {
    Word s = 0x7E57;
    Flux()->WriteBuffer(&s, 2);
    return nullptr;
  }
  void EcrireDonnee(TCustomNetDonnee* Donnee, IPtr<IResultat>& Erreur) override {
    Erreur = nullptr;
    EcrireBloc(*Flux(), 'D', Donnee->GetNom(), static_cast<TDonneeEssai*>(Donnee)->Valeur);
  }
  void EcrireCommande(ICommandeModification* Commande) override {
    auto* C = dynamic_cast<TCommandeEssai*>(Commande);
    Flux()->Seek(0, TOrigine::Fin);
    EcrireBloc(*Flux(), 'C', C->Nom, C->Valeur);
  }

 private:
  // Reads a whole block of that kind; the position is unchanged otherwise.
  bool Bloc(char Genre) {
    TStream& F = *Flux();
    const Int64 Debut = F.GetPosition();
    char g = 0;
    std::string Lu[2];
    bool Ok = F.Read(&g, 1) == 1 && g == Genre;
    for (auto& s : Lu) {
      Integer n = -1;
      Ok = Ok && F.Read(&n, 4) == 4 && n >= 0 && n <= F.Restant();
      if (Ok) {
        s.resize(static_cast<std::size_t>(n));
        F.ReadBuffer(s.data(), n);
      }
    }
    if (!Ok) {
      F.SetPosition(Debut);
      return false;
    }
    Nom = Lu[0];
    Valeur = Lu[1];
    return true;
  }
  std::string Nom, Valeur;
};

// The test base answers the format port as a teacher-side base, so that
// the program's own format declines its files and the test format writes
// them.
class TBaseEssai : public TPortBaseFactice, public IBaseFormatFichier {
 public:
  void LireVersionProgramme(TypeVersion& V) override { V = Version; }
  void DefinirVersion(const TypeVersion& V) override { Version = V; }
  bool EstDansEtat(TypeEtatBase Etat) override { return TPortBaseFactice::EstDansEtat(Etat); }
  Integer CreerXi() override { return 0; }
  Integer NombreDonnees() override { return 0; }
  TCustomNetDonnee* DonneeDeNom(std::string_view) override { return nullptr; }
  bool EstBaseCarnelis() override { return true; }
};

inline std::string MessagesDe(IResultat* R) {
  if (!R) return {};
  std::string Texte = R->GetMessage();
  for (const auto& Sous : R->GetResultats()) Texte += " | " + MessagesDe(Sous.get());
  return Texte;
}

// Registers the format once for the whole test program.
inline void EnregistrerFormatEssai() {
  static const bool Enregistre = (TNetFormatter::Enregistrer<TFormatEssai>(), true);
  (void)Enregistre;
}

}  // namespace grd::essai_fichier
