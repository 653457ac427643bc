#pragma once

#include "editor/SkinImages.h"

namespace zelk::editor {

// The skin the build prepared and linked into the library, unpacked on first use (under a
// process-wide lock) into read-only views that every instance shares; null when the build
// linked none or the block does not unpack.
const SkinImages* LinkedSkin();

}  // namespace zelk::editor
