#pragma once

#include <cstdint>
#include <span>

namespace zelk::editor {

// The packed skin (PreparedSkin) the build linked into the library as read-only data, or none
// when the build linked none (cross builds prepare the skin when the first editor is made).
std::span<const uint32_t> PreparedSkinBlock();

}  // namespace zelk::editor
