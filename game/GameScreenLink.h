#pragma once

#include "PortLink.h"

namespace gloomveil {

class frmGame;

/// The game screen while it is loaded, as the module's controllers reach it:
/// null when it is not, and each handler then changes the state alone.
using LoadedScreen = PortLink<frmGame>;

} // namespace gloomveil
