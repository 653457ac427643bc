// zelk-winskin.exe: the prepared skin a Windows build links in, made on the building machine,
// against the one the build's own editor prepares at run time from the PNG resources compiled
// into this program (x87 in the 32-bit build), pixel for pixel; instances must draw the linked
// pictures in place. Run under Wine by scripts/test-windows.sh.
#include <cstdint>
#include <string>

#include "editor/LinkedSkin.h"
#include "editor/PrepareSkinImages.h"
#include "editor/PreparedSkinBlock.h"
#include "editor/SkinImages.h"
#include "graphics/IGraphicsWindow.h"
#include "graphics/kit/KitBitmap.h"
#include "synth/SynthPlug.h"
#include "tests/support/SamePixels.h"
#include "tests/windows/CheckLog.h"

using zelk::editor::SkinImages;
using zelk::graphics::ISkinBitmap;

namespace {

// The slots whose record or pixels differ, as a list of their numbers.
std::string DifferentSlots(SkinImages& linked, SkinImages& runTime) {
  std::string slots;
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const ISkinBitmap& got = linked.Slot(s);
    const ISkinBitmap& want = runTime.Slot(s);
    const bool same = got.bitmap && want.bitmap && got.width == want.width &&
                      got.height == want.height && got.frames == want.frames &&
                      zelk::SamePixels(*got.bitmap, *want.bitmap);
    if (!same) slots += zelk::Printf(" %d", s);
  }
  return slots;
}

bool KeyRectsEqual(const SkinImages& a, const SkinImages& b) {
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    if (a.fullKeyRects[k] != b.fullKeyRects[k] || a.smallKeyRects[k] != b.smallKeyRects[k])
      return false;
  }
  return true;
}

}  // namespace

int main() {
  zelk::CheckLog log("skin");
  const std::span<const uint32_t> block = zelk::editor::PreparedSkinBlock();
  const SkinImages* shared = zelk::editor::LinkedSkin();
  if (!log.Expect(!block.empty() && shared, "the prepared skin is linked in and unpacks",
                  zelk::Printf("%zu words linked", block.size())))
    return log.Finish();

  zelk::synth::SynthPlug plug(nullptr);
  zelk::graphics::IGraphicsWindow window(&plug, zelk::synth::kEditorWidth,
                                         zelk::synth::kEditorHeight, 30);
  SkinImages runTime;
  zelk::editor::PrepareSkinImages(window, runTime);
  SkinImages linked = *shared;
  const std::string different = DifferentSlots(linked, runTime);
  log.Expect(different.empty(),
             "every linked picture is the run-time preparation's, pixel for pixel",
             "slots" + different);
  log.Expect(KeyRectsEqual(linked, runTime), "the key rectangles are the run-time ones");

  const uint32_t* panel = linked.panel.full.bitmap->Bits();
  log.Expect(panel >= block.data() && panel < block.data() + block.size(),
             "the pictures are read where they are linked");
  log.Expect(plug.EditorSide().Skin().panel.full.bitmap == linked.panel.full.bitmap &&
                 plug.EditorSide().Skin().smallKeys[0].bitmap == linked.smallKeys[0].bitmap,
             "an instance draws the linked pictures");
  for (const ISkinBitmap& key : runTime.smallKeys) window.ReleaseSkinBitmap(key);
  return log.Finish();
}
