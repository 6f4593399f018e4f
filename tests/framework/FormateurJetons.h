// A formatter for framework tests: each value becomes one readable token
// ("B:1", "I:-5", "S:abc", "D:1.5"...), so a test states the order and kind
// of what an object writes without depending on a byte encoding. Reading
// takes the tokens back in order and raises EReadError on a missing token
// or one of another kind.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/Formateur.h"
#include "platform/Exceptions.h"

namespace grd::test {

class TFormateurJetons : public TCustomFormatter {
 public:
  TFormateurJetons() : TCustomFormatter(TEncodage::Utf8, true, nullptr, true) {}

  std::vector<std::string> Jetons;
  std::size_t Lecture = 0;

  Integer EcrireBoolean(bool v) override { return Ajouter("B", v ? "1" : "0"); }
  Integer LireBoolean(bool& v) override { v = Prendre("B") == "1"; return 1; }
  Integer EcrireChar(char16_t v) override { return Ajouter("C", std::to_string(v)); }
  Integer LireChar(char16_t& v) override { v = static_cast<char16_t>(std::stoul(Prendre("C"))); return 2; }
  Integer EcrireShortInt(ShortInt v) override { return Ajouter("h", std::to_string(v)); }
  Integer LireShortInt(ShortInt& v) override { v = static_cast<ShortInt>(std::stoi(Prendre("h"))); return 1; }
  Integer EcrireSmallInt(SmallInt v) override { return Ajouter("m", std::to_string(v)); }
  Integer LireSmallInt(SmallInt& v) override { v = static_cast<SmallInt>(std::stoi(Prendre("m"))); return 2; }
  Integer EcrireInteger(Integer v) override { return Ajouter("I", std::to_string(v)); }
  Integer LireInteger(Integer& v) override { v = std::stoi(Prendre("I")); return 4; }
  Integer EcrireInt64(Int64 v) override { return Ajouter("L", std::to_string(v)); }
  Integer LireInt64(Int64& v) override { v = std::stoll(Prendre("L")); return 8; }
  Integer EcrireByte(Byte v) override { return Ajouter("y", std::to_string(v)); }
  Integer LireByte(Byte& v) override { v = static_cast<Byte>(std::stoul(Prendre("y"))); return 1; }
  Integer EcrireWord(Word v) override { return Ajouter("W", std::to_string(v)); }
  Integer LireWord(Word& v) override { v = static_cast<Word>(std::stoul(Prendre("W"))); return 2; }
  Integer EcrireCardinal(Cardinal v) override { return Ajouter("U", std::to_string(v)); }
  Integer LireCardinal(Cardinal& v) override { v = static_cast<Cardinal>(std::stoul(Prendre("U"))); return 4; }
  Integer EcrireDouble(double v) override { return Ajouter("D", Reel(v)); }
  Integer LireDouble(double& v) override { v = std::strtod(Prendre("D").c_str(), nullptr); return 8; }
  Integer EcrireExtended(double v) override { return Ajouter("E", Reel(v)); }
  Integer LireExtended(double& v) override { v = std::strtod(Prendre("E").c_str(), nullptr); return 10; }
  Integer EcrireDateTime(TDateTime v) override { return Ajouter("T", Reel(v)); }
  Integer LireDateTime(TDateTime& v) override { v = std::strtod(Prendre("T").c_str(), nullptr); return 8; }
  Integer EcrireString(std::string_view v) override { return Ajouter("S", std::string(v)); }
  Integer LireString(std::string& v) override { v = Prendre("S"); return static_cast<Integer>(v.size()); }
  Integer EcrireGUID(const TGUID& v) override { return Ajouter("G", v.VersTexte()); }
  Integer LireGUID(TGUID& v) override { TGUID::DepuisTexte(Prendre("G"), v); return 16; }
  Integer DebutEcritureBloc(std::string_view) override { return 0; }
  Integer DebutLectureBloc(std::string_view) override { return 0; }
  Integer FinEcritureBloc() override { return 0; }
  Integer FinLectureBloc() override { return 0; }

 private:
  static std::string Reel(double v) {
    char t[40];
    std::snprintf(t, sizeof t, "%.17g", v);
    return t;
  }
  Integer Ajouter(const char* Genre, std::string Valeur) {
    Jetons.push_back(std::string(Genre) + ":" + Valeur);
    return 1;
  }
  std::string Prendre(const char* Genre) {
    if (Lecture >= Jetons.size()) throw EReadError("Erreur de lecture du flux");
    const std::string& j = Jetons[Lecture];
    const std::string g = std::string(Genre) + ":";
    if (j.compare(0, g.size(), g) != 0) throw EReadError("jeton inattendu " + j + " au lieu de " + g);
    ++Lecture;
    return j.substr(g.size());
  }
};

}  // namespace grd::test
