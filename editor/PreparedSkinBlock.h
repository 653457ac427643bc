#pragma once

#include <cstddef>
#include <cstdint>

namespace zelk::editor {

// The packed skin (PreparedSkin) the build linked into the library as read-only data.
struct PreparedSkinWords {
  const uint32_t* words;
  std::size_t count;
};

// The linked block, or {nullptr, 0} when the build linked none (cross builds prepare the skin
// when the first editor is made).
PreparedSkinWords PreparedSkinBlock();

}  // namespace zelk::editor
