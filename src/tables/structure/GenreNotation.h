// The notation genre of a class or a group (which official periods its
// marks follow) is the periods' own enumeration.
#pragma once

#include "tables/structure/Periode.h"
