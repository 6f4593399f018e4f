// The small test base of the calendar tables' tests: the transactional test
// base of the engine holding the holidays and periods tables, found by name
// and as the base at index 0 while the fixture lives; the school year of
// base 0 set in TTempsGRD; stored records written byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/JourFerie.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Periode.h"
#include "values/PortsApplication.h"
#include "values/TempsGRD.h"

namespace grd::calendrier_essai {

using essai_trans::TBaseEssaiTrans;

inline TypeVersion V(Cardinal a, Cardinal b, Cardinal c, Cardinal d = 0) { return essai_trans::VersionEssai(a, b, c, d); }

inline TDateTime D(int a, int m, int j) { return EncoderDate(a, m, j); }

// A stored record built field by field, little-endian.
struct TOctets {
  std::vector<Byte> B;
  TOctets& U8(Byte v) { return B.push_back(v), *this; }
  TOctets& U16(Word v) { return U8(v & 0xFF).U8(v >> 8); }
  TOctets& U32(Cardinal v) { return U16(v & 0xFFFF).U16(v >> 16); }
  TOctets& F64(double v) {
    Byte t[8];
    std::memcpy(t, &v, 8);
    for (Byte o : t) U8(o);
    return *this;
  }
  // A UTF-16 fixed-capacity text (ASCII here).
  TOctets& Texte16(const std::string& s, int Capacite) {
    U16(static_cast<Word>(s.size()));
    for (int i = 0; i < Capacite; ++i) U16(i < static_cast<int>(s.size()) ? static_cast<Byte>(s[i]) : 0);
    return *this;
  }
  // An ANSI short string: a length byte, then Capacite bytes.
  TOctets& Ansi(const std::string& s, int Capacite) {
    U8(static_cast<Byte>(s.size()));
    for (int i = 0; i < Capacite; ++i) U8(i < static_cast<int>(s.size()) ? static_cast<Byte>(s[i]) : 0);
    return *this;
  }
  TOctets& Zeros(int n) {
    for (int i = 0; i < n; ++i) U8(0);
    return *this;
  }
};

class BaseCalendrier : public ::testing::Test {
 protected:
  BaseCalendrier() {
    InitialiserModuleStructure();
    Base.Version = V(11, 0, 1, 5);
    AncienFournisseur = FournisseurBases();
    DefinirFournisseurBases([this](Integer i) -> IPortBase* { return i == 0 ? &Base : nullptr; });
    Feries.reset(TNetJourFerie::Ouvrir(&Base, Base.Version, "base.grd"));
    Periodes.reset(TNetPeriode::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Feries.get(), Periodes.get()};
    Feries->CreerXi();
    Periodes->CreerXi();
    AncienIndex = IndexBaseCourante();
    DefinirIndexBaseCourante(0);
    DefinirAnnee(D(2010, 9, 1), D(2011, 7, 5));
  }
  ~BaseCalendrier() override {
    Feries->LibererXi();
    Periodes->LibererXi();
    TTempsGRD::MettreAJour(0, {});
    DefinirIndexBaseCourante(AncienIndex);
    DefinirFournisseurBases(AncienFournisseur);
  }

  static void DefinirAnnee(TDateTime Premiere, TDateTime Derniere,
                           TTempsGRD::TDatesPeriodes Dates = {}) {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = Premiere;
    e.DerniereDate = Derniere;
    e.DatesPeriodes = Dates;
    e.JoursOuvres = {true, true, true, true, true, true, false};
    for (int i = 0; i < 12; ++i) e.DemiJourneesOuvrees[static_cast<std::size_t>(i)] = true;
    TTempsGRD::MettreAJour(0, e);
  }

  TBaseEssaiTrans Base;
  TFournisseurBases AncienFournisseur;
  Possede<TNetJourFerie> Feries;
  Possede<TNetPeriode> Periodes;
  essai_trans::TAccesTablesEssai Acces{Base};
  Integer AncienIndex = 0;
};

}  // namespace grd::calendrier_essai
