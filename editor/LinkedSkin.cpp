/*
 * Unpacks the linked skin block once and hands out the same images on every later call; the static
 * views stay alive with them.
 */
#include "editor/LinkedSkin.h"

#include <memory>
#include <vector>

#include "editor/KeyRects.h"
#include "editor/PreparedSkin.h"
#include "editor/PreparedSkinBlock.h"
#include "plug/ILock.h"

using zelk::platform::ILock;
using zelk::platform::ILockGuard;

namespace zelk::editor {

const SkinImages* LinkedSkin() {
  static ILock lock;
  static bool unpacked = false;
  static SkinImages skin;
  static std::vector<std::unique_ptr<graphics::KitPixelView>> views;
  ILockGuard guard(lock);
  if (!unpacked) {
    // Set before the attempt, so a block that fails to unpack is not tried again.
    unpacked = true;
    const std::span<const uint32_t> block = PreparedSkinBlock();
    views = PreparedSkin::Unpack(block.data(), block.size(), skin);
    if (!views.empty()) InitKeyRects(skin);
  }
  return views.empty() ? nullptr : &skin;
}

}  // namespace zelk::editor
