// Digests of whole streams as text.
#pragma once

#include <string>

#include "platform/Flux.h"

namespace grd {

class TCryptageInternet : public TObject {
  GRD_CLASSE(TCryptageInternet, TObject)
 public:
  // Both read the stream from its start and leave it at its end. On a failure
  // the position is put back and the error goes on.
  // MD5 as 32 upper-case hexadecimal digits.
  static std::string MD5Hexa(TStream& Flux);
  // SHA-256 in standard Base64 with padding (44 characters).
  static std::string SHA256Base64(TStream& Flux);
};

}  // namespace grd
