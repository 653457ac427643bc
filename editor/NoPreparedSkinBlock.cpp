/*
 * Supplies an empty block for builds without a prepared skin.
 */
#include "editor/PreparedSkinBlock.h"

namespace zelk::editor {

std::span<const uint32_t> PreparedSkinBlock() { return {}; }

}  // namespace zelk::editor
