#pragma once

#include "graphics/IBox.h"
#include "graphics/ISkinBitmap.h"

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
  ISkinBitmap full;
  ISkinBitmap small;  // 75 %

  const ISkinBitmap& At(bool fullSize) const { return fullSize ? full : small; }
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
  ISkinBitmap fullKeys[kKeys];
  ISkinBitmap smallKeys[kKeys];
  IBox fullKeyRects[kKeys];
  IBox smallKeyRects[kKeys];

  ISkinBitmap& Slot(int slot) {
    if (slot < 2 * kSkinImageCount) return PairSlot(images[slot / 2], slot);
    slot -= 2 * kSkinImageCount;
    if (slot < 8) {
      SkinPair* panels[] = {&panel, &labelledPanel, &panelTop, &labelledPanelTop};
      return PairSlot(*panels[slot / 2], slot);
    }
    slot -= 8;
    return slot < kKeys ? fullKeys[slot] : smallKeys[slot - kKeys];
  }

  const ISkinBitmap& Image(SkinImage image, bool fullSize) const {
    return images[image].At(fullSize);
  }
  const ISkinBitmap& Key(int key, bool fullSize) const {
    return fullSize ? fullKeys[key] : smallKeys[key];
  }
  const IBox& KeyRect(int key, bool fullSize) const {
    return fullSize ? fullKeyRects[key] : smallKeyRects[key];
  }
  // The panel of a view: with or without the keyboard strip, plain or labelled.
  const ISkinBitmap& Panel(bool fullSize, bool keyboard, bool labelled) const {
    const SkinPair& pair =
        keyboard ? (labelled ? labelledPanel : panel) : (labelled ? labelledPanelTop : panelTop);
    return pair.At(fullSize);
  }

private:
  static ISkinBitmap& PairSlot(SkinPair& pair, int slot) {
    return slot % 2 == 0 ? pair.full : pair.small;
  }
};
