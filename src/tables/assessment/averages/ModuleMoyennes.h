// Registration of the tables behind the averages (the students' bonuses)
// with the program's base.
#pragma once

namespace grd {

void InitialiserModuleMoyennes();

}  // namespace grd
