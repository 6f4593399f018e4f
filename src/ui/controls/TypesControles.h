// Small enumerations shared by several controls of this library.
#pragma once

namespace grd::controls {

// A control's own one-pixel frame: none, or a single line around it.
enum class TBorderStyle { bsNone, bsSingle };

// Which scroll bars a control shows.
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

}  // namespace grd::controls
