#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/SkinImages.h"
#include "graphics/kit/KitPixelView.h"

namespace zelk::editor {

// Every bitmap of a prepared SkinImages packed into one block of 32-bit words, and unpacked
// into read-only views over that block. The build packs the skin it prepared with the editor's
// own preparation, and the library reads the block where it is linked in.
//
// Layout, native byte order: magic, version, slot count, picture count; per slot (in
// SkinImages::Slot order) the picture, width, height and frames (picture -1: no bitmap); per
// picture its width, height, row span and first pixel (a word index into the block); then the
// pixels. A bitmap whose pixels lie inside another's (a crop made as a view) shares them.
class PreparedSkin {
public:
  static constexpr uint32_t kMagic = 0x4E4B535A;  // "ZSKN"
  static constexpr uint32_t kVersion = 1;

  static std::vector<uint32_t> Pack(SkinImages& skin);

  // Fills skin with views into words (which must outlive them) and returns them; none when the
  // block is not a well-formed packed skin of this build's slot count.
  static std::vector<std::unique_ptr<graphics::KitPixelView>> Unpack(const uint32_t* words,
                                                                     std::size_t count,
                                                                     SkinImages& skin);
};

}  // namespace zelk::editor
