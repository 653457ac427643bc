#pragma once

// The editor window of this platform: the class the plug-in instantiates.
#ifdef _WIN32
#include "graphics/win32/IGraphicsWindow.h"
#else
#include "graphics/x11/IGraphicsWindow.h"
#endif

namespace zelk::graphics {}  // namespace zelk::graphics
