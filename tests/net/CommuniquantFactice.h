// Shared fixtures of the order tests: byte builders for the binary
// formatter's forms, and a connection component that records the orders it is
// given and, when asked to, plays the server end in-process: it reads the
// order from the bytes it was sent, runs it, writes the reply (an exception
// order when running raised) and reads that reply back the way the client
// end does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "net/Interlocuteurs.h"
#include "net/Modules.h"
#include "net/OrdreReseau.h"
#include "net/OrdresException.h"
#include "values/AideFormat.h"
#include "values/BinaryFormatter.h"

namespace grd::test {

// ---- Byte forms of the binary formatter (little-endian, no tags)

inline std::string Octet(std::uint8_t b) { return std::string(1, static_cast<char>(b)); }
inline std::string Entier(std::int32_t v) {
  std::string r;
  for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return r;
}
inline std::string Chaine(std::string_view s) { return Entier(static_cast<std::int32_t>(s.size())) + std::string(s); }
// A parameter in complete form: Temporaire, Nom, PossedeValeur,
// EntierAssocie, then the value's bytes.
inline std::string Parametre(std::string_view Nom, const std::string& Valeur, bool Possede = false) {
  return Octet(0) + Chaine(Nom) + Octet(Possede ? 1 : 0) + Entier(0) + Valeur;
}
inline std::string Nil() { return Chaine("NIL"); }

inline std::string Ecrire(TObject* Objet, TFormat Format) {
  auto* Flux = Creer<TMemoryStream>();
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  F->EcrireObjet(Objet, Format);
  return Flux->Octets();
}

// Reads one framed order of the given mode; the whole input must be used.
template <class T = TOrdreReseau>
Possede<T> Lire(const std::string& Octets, TFormat Format) {
  auto* Flux = Creer<TMemoryStream>(Octets);
  IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
  Possede<T> Lu(LireObjetDe<T>(*F, Format));
  EXPECT_EQ(Flux->Restant(), 0);
  return Lu;
}

inline TFormat Requete() { return FormatDe<TFSModeRequete>(); }
inline TFormat Reponse() { return FormatDe<TFSModeReponse>(); }

// ---- The connection component

class TCommuniquantFactice : public TObjetInterfacable, public virtual ICommuniquantReseau {
  GRD_CLASSE_EN_LIGNE(TCommuniquantFactice, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, ICommuniquantReseau)
 public:
  TCommuniquantFactice() : TObjetInterfacable(nullptr, true) {}

  struct TEnvoi {
    bool Synchrone = false;
    TypeInfosEchange Destinataire;
    Cardinal Autorisations = 0;
    std::string Requete;  // the order as written in request mode
  };

  TResultat* EnvoyerOrdreReseauSynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                         Cardinal AutorisationsSpeciales) override {
    Envois.push_back({true, Destinataire, AutorisationsSpeciales, Ecrire(Ordre, Requete())});
    if (LeverALEnvoi) throw Exception("envoi impossible");
    if (!JouerServeur) return nullptr;
    return LireReponse(Ordre, Servir(Envois.back().Requete));
  }
  Integer EnvoyerOrdreReseauAsynchrone(const TypeInfosEchange& Destinataire, TOrdreReseau* Ordre,
                                       Cardinal AutorisationsSpeciales) override {
    Envois.push_back({false, Destinataire, AutorisationsSpeciales, Ecrire(Ordre, Requete())});
    return 0;
  }
  bool UdpActif() override { return false; }
  bool TcpActif() override { return Tcp; }
  bool ModeExclusifClient() override { return ExclusifClient; }

  // The server end: the order read, run, and its reply written.
  std::string Servir(const std::string& Octets) {
    Possede<TOrdreReseau> Ordre = Lire(Octets, Requete());
    try {
      Ordre->Executer();
      DerniereReponse = Ecrire(Ordre.get(), Reponse());
    } catch (Exception& e) {
      Possede<TOrdreDeclencherException> x(Creer<TOrdreDeclencherException>(&e, InterlocuteurParDefaut()));
      DerniereReponse = Ecrire(x.get(), Reponse());
    }
    return DerniereReponse;
  }

  // The client end: a reply of the order's class fills the order; an
  // exception order gives its error.
  static TResultat* LireReponse(TOrdreReseau* Ordre, const std::string& Octets) {
    auto* Flux = Creer<TMemoryStream>(Octets);
    IPtr<IFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true));
    std::string Nom;
    F->LireString(Nom);
    if (TClasse::MettreEnMajusculesAscii(Nom) == Ordre->ClassType()->NomMajuscule()) {
      Reponse()->Lire(Ordre->InterfaceDeBase(), *F);
      return Ordre->GetResultatTraiter();
    }
    Flux->SetPosition(0);
    Possede<TOrdreReseau> Lu(LireObjetDe<TOrdreReseau>(*F, Reponse()));
    auto* x = dynamic_cast<TOrdreDeclencherException*>(Lu.get());
    if (!x) return nullptr;
    TResultat* r = x->Erreur();
    x->LibererException();
    return r;
  }

  bool Tcp = true;
  bool ExclusifClient = false;
  bool JouerServeur = false;
  bool LeverALEnvoi = false;
  std::vector<TEnvoi> Envois;
  std::string DerniereReponse;
};

// Every test starts with the modules up and the local interlocutor only, and
// ends with the interlocutors and the collected garbage freed.
class FixtureOrdres : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModules();
    InitialiserModuleOrdreReseau();
    InitialiserModuleOrdresException();
    InitialiserModuleInterlocuteurs();
    Communiquant = Creer<TCommuniquantFactice>();
  }
  void TearDown() override {
    FinaliserModuleInterlocuteurs();
    TSingletonRamasseMiettes::Collecter();
  }
  // Makes a server interlocutor on the fake connection the process's.
  TInterlocuteurServeur* DefinirServeur(Cardinal IdConnexion = 7) {
    auto* s = Creer<TInterlocuteurServeur>(Communiquant.get(), IdConnexion);
    s->DefinirCommeServeur();
    return s;
  }

  IPtr<TCommuniquantFactice> Communiquant;
};

}  // namespace grd::test
