#pragma once

#include "graphics/IBox.h"
#include "graphics/ISkinBitmap.h"

namespace zelk::editor {

// The skin pictures other than the panels and keys, in the order they are loaded.
enum SkinImage : int {
  kImgClutter,
  kImgKnobCap,
  kImgTinyKnob,
  kImgBigKnob,
  kImgSlider,
  kImgWheel1,
  kImgWheel2,
  kImgVoiceButtons,
  kImgFilterEnvSlider,
  kImgFineTuneSlider,
  kImgShapeSlider,
  kImgSemitoneSlider,
  kImgFilterSlider,
  kImgTrigSlider,
  kImgSyncKnob,
  kImgAmpEnvSlider,
  kImgFiltModSlider,
  kImgStereoCable,
  kImgResetSwitch,
  kImgViewButtons,
  kImgToggle,
  kImgNumbers,
  kImgGlow,
  kImgGlowRed,
  kImgGlowGreen,
  kImgGlowYellow,
  kSkinImageCount,
};

// One picture at both editor scales.
struct SkinPair {
  graphics::ISkinBitmap full;
  graphics::ISkinBitmap small;  // 75 %

  const graphics::ISkinBitmap& At(bool fullSize) const { return fullSize ? full : small; }
};

// Every skin record one plug-in instance's editor draws with. The bitmaps belong to the
// process-wide skin stores, except the 75 % keys, which each instance composes for itself.
struct SkinImages {
  static constexpr int kKeys = 53;
  // Every bitmap record, each pair full size first: the images, the four panels, the keys.
  static constexpr int kSlotCount = 2 * kSkinImageCount + 8 + 2 * kKeys;

  SkinPair images[kSkinImageCount];
  SkinPair panel;          // "img/bg.png"
  SkinPair labelledPanel;  // "img/bg-eng.png"
  SkinPair panelTop;       // the part above the keyboard strip
  SkinPair labelledPanelTop;
  graphics::ISkinBitmap fullKeys[kKeys];
  graphics::ISkinBitmap smallKeys[kKeys];
  graphics::IBox fullKeyRects[kKeys];
  graphics::IBox smallKeyRects[kKeys];

  graphics::ISkinBitmap& Slot(int slot) {
    if (slot < 2 * kSkinImageCount) return PairSlot(images[slot / 2], slot);
    slot -= 2 * kSkinImageCount;
    if (slot < 8) {
      SkinPair* panels[] = {&panel, &labelledPanel, &panelTop, &labelledPanelTop};
      return PairSlot(*panels[slot / 2], slot);
    }
    slot -= 8;
    return slot < kKeys ? fullKeys[slot] : smallKeys[slot - kKeys];
  }

  const graphics::ISkinBitmap& Image(SkinImage image, bool fullSize) const {
    return images[image].At(fullSize);
  }
  const graphics::ISkinBitmap& Key(int key, bool fullSize) const {
    return fullSize ? fullKeys[key] : smallKeys[key];
  }
  const graphics::IBox& KeyRect(int key, bool fullSize) const {
    return fullSize ? fullKeyRects[key] : smallKeyRects[key];
  }
  // The panel of a view: with or without the keyboard strip, plain or labelled.
  const graphics::ISkinBitmap& Panel(bool fullSize, bool keyboard, bool labelled) const {
    const SkinPair& pair =
        keyboard ? (labelled ? labelledPanel : panel) : (labelled ? labelledPanelTop : panelTop);
    return pair.At(fullSize);
  }

private:
  static graphics::ISkinBitmap& PairSlot(SkinPair& pair, int slot) {
    return slot % 2 == 0 ? pair.full : pair.small;
  }
};

}  // namespace zelk::editor
