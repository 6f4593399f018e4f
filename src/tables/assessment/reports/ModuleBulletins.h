// Registers the report-card tables (templates and appreciations) with the
// program, once, at start-up.
#pragma once

namespace grd {

void InitialiserModuleBulletins();

}  // namespace grd
