// Exception classes of the run-time library. Every exception of the system is
// a TObject with a class reference, so that serialisable exceptions can be
// written by class name and raised again with their dynamic type (Relancer).
#pragma once

#include <exception>
#include <string>

#include "platform/Objet.h"

namespace grd {

class Exception : public TObject, public std::exception {
  GRD_CLASSE(Exception, TObject)
 public:
  explicit Exception(std::string LeMessage = {}) : Message(std::move(LeMessage)) {}
  std::string Message;
  const char* what() const noexcept override { return Message.c_str(); }
  // Throws a copy of this exception with its dynamic type.
  [[noreturn]] virtual void Relancer() const { throw *this; }
};

// Declares an exception class: its class reference, Relancer with the dynamic
// type, and the constructors of its parent.
#define GRD_EXCEPTION(T, Parent)                                   \
  GRD_CLASSE(T, Parent)                                            \
 public:                                                           \
  using Parent::Parent;                                            \
  [[noreturn]] void Relancer() const override { throw *this; }

class EAbort : public Exception {
  GRD_EXCEPTION(EAbort, Exception)
};
class EConvertError : public Exception {
  GRD_EXCEPTION(EConvertError, Exception)
};
class ERangeError : public Exception {
  GRD_EXCEPTION(ERangeError, Exception)
};
class EInvalidCast : public Exception {
  GRD_EXCEPTION(EInvalidCast, Exception)
};
class EIntOverflow : public Exception {
  GRD_EXCEPTION(EIntOverflow, Exception)
};
// A string list that refuses duplicates was given one.
class EStringListError : public Exception {
  GRD_EXCEPTION(EStringListError, Exception)
};
class EStreamError : public Exception {
  GRD_EXCEPTION(EStreamError, Exception)
};
class EReadError : public EStreamError {
  GRD_EXCEPTION(EReadError, EStreamError)
};
class EWriteError : public EStreamError {
  GRD_EXCEPTION(EWriteError, EStreamError)
};
class EFCreateError : public EStreamError {
  GRD_EXCEPTION(EFCreateError, EStreamError)
};
class EFOpenError : public EStreamError {
  GRD_EXCEPTION(EFOpenError, EStreamError)
};

// Raises EAbort, the silent exception (Delphi's Abort).
[[noreturn]] void Abort();
// Raises EInvalidCast "Transtypage de classe incorrect" (a checked cast failed).
[[noreturn]] void ErreurTranstypage();

}  // namespace grd
