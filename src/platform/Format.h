// Delphi's Format: %s %d %u %x %e %f %g %n %m %p %c and %%, with index
// ("%0:s"), left-justify ("-"), width and precision ("%5d", "%.2f", "%*d").
// Numbers use "." as the decimal separator except %n and %m, which use the
// French settings (ParametresRegionaux.h). An argument of the wrong kind or a
// missing one raises EConvertError with the message "Le format '%s' est
// incorrect ou incompatible avec l'argument", as the run-time library did.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Types.h"

namespace grd {

// One argument of Format (Delphi's TVarRec).
class TVarRec {
 public:
  using TValeur = std::variant<Int64, UInt64, double, std::string, char16_t, const void*, bool>;
  TVarRec(int v) : V(static_cast<Int64>(v)) {}
  TVarRec(long v) : V(static_cast<Int64>(v)) {}
  TVarRec(long long v) : V(static_cast<Int64>(v)) {}
  TVarRec(unsigned v) : V(static_cast<UInt64>(v)) {}
  TVarRec(unsigned long v) : V(static_cast<UInt64>(v)) {}
  TVarRec(unsigned long long v) : V(static_cast<UInt64>(v)) {}
  TVarRec(short v) : V(static_cast<Int64>(v)) {}
  TVarRec(unsigned short v) : V(static_cast<UInt64>(v)) {}
  TVarRec(signed char v) : V(static_cast<Int64>(v)) {}
  TVarRec(unsigned char v) : V(static_cast<UInt64>(v)) {}
  TVarRec(double v) : V(v) {}
  TVarRec(float v) : V(static_cast<double>(v)) {}
  TVarRec(long double v) : V(static_cast<double>(v)) {}
  TVarRec(const char* v) : V(std::string(v ? v : "")) {}
  TVarRec(std::string_view v) : V(std::string(v)) {}
  TVarRec(const std::string& v) : V(v) {}
  TVarRec(char v) : V(std::string(1, v)) {}
  TVarRec(char16_t v) : V(v) {}
  TVarRec(const void* v) : V(v) {}
  TVarRec(bool v) : V(v) {}
  const TValeur& Valeur() const { return V; }

 private:
  TValeur V;
};

std::string Format(std::string_view Motif, std::initializer_list<TVarRec> Arguments);
std::string Format(std::string_view Motif, const TVarRec* Arguments, std::size_t Nombre);

}  // namespace grd
