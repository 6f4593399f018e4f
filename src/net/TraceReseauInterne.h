// What the folder's .cpp files write to the network trace with: one
// definition of each, so that the files can be compiled together (unity
// build). Each file names the ones it uses in its anonymous namespace
// (`using trace_reseau::Tracer;`).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "framework/TraceSimple.h"
#include "net/CommunicationIp.h"

namespace grd::trace_reseau {

// The object's address, as traces show it.
inline unsigned long long Id(const void* Objet) { return reinterpret_cast<std::uintptr_t>(Objet); }

inline void Tracer(Integer Niveau, std::string_view Motif, std::initializer_list<TVarRec> Arguments = {}) {
  if (TTraceSimple* T = TraceReseau()) T->TracerFormat(Motif, Arguments, Niveau);
}

// Indents the trace between an operation's "--->" and "<---" lines, even
// when the operation raises.
struct TIndentation {
  TIndentation() {
    if (TTraceSimple* T = TraceReseau()) T->Indenter();
  }
  ~TIndentation() {
    if (TTraceSimple* T = TraceReseau()) T->Desindenter();
  }
  TIndentation(const TIndentation&) = delete;
  TIndentation& operator=(const TIndentation&) = delete;
};

}  // namespace grd::trace_reseau
