// Small enumerations shared by several controls of this library.
#pragma once

namespace grd::controls {

// A control's own one-pixel frame: none, or a single line around it.
enum class TBorderStyle { bsNone, bsSingle };

}  // namespace grd::controls
