/*
 * Fills a skin with every picture the views draw, first at full size and then at 75 %. Full-size
 * pictures are loaded by resource id, while most small ones are resampled or cropped from them.
 * The small step therefore relies on the full-size pictures and key rectangles already being in
 * the skin, made with the same factor. A factor of 2 loads the double-size resources and doubles
 * every size and rectangle.
 */
#include "editor/PrepareSkinImages.h"

#include <cstdio>
#include <initializer_list>

#include "editor/EditorScale.h"
#include "editor/KeyRects.h"
#include "editor/SkinImages.h"
#include "graphics/ISkinWorkshop.h"
#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitBlit.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "graphics/kit/KitScaledBlit.h"

using zelk::graphics::IBox;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::ISkinWorkshop;
using zelk::graphics::KitMemoryBitmap;
namespace kit = zelk::graphics::kit;

namespace zelk::editor {

namespace {

// The table is read by index only, so a row out of place puts the wrong picture in a slot. The
// frame count is passed along at loading, for the small digits too.
struct SkinImageFile {
  int resourceId;
  const char* name;
  int frames;
  bool scaled;  // has a 75 % copy of its own
  // The 75 % copy drawn for its size instead of scaled, or 0.
  int smallResourceId = 0;
};

// Row i describes SkinImage i.
constexpr SkinImageFile kSkinImageFiles[kSkinImageCount] = {
    {158, "img/clutter.png", 7, true},
    {159, "img/knob-cap-stack.png", 136, true},
    {160, "img/tiny-knob-stack.png", 135, true},
    {161, "img/big-knob-stack.png", 136, true},
    {162, "img/slider.png", 1, true},
    {163, "img/wheel1.png", 64, true},
    {164, "img/wheel2.png", 64, true},
    {165, "img/voice-buttons-stack.png", 8, true},
    {167, "img/f-env-slider.png", 50, true},
    {168, "img/finetune-slider.png", 47, true},
    {169, "img/shape-slider.png", 2, true},
    {170, "img/semitone-slider.png", 25, true},
    {178, "img/filter-slider.png", 3, true},
    {175, "img/trig-slider.png", 2, true},
    {166, "img/sync-knob.png", 10, true},
    {177, "img/a-env-slider.png", 50, true},
    {185, "img/filt-mod-slider.png", 41, true},
    {179, "img/stereo-cable.png", 1, true},
    {180, "img/reset-switch.png", 1, true},
    {181, "img/view-buttons.png", 4, false},
    {183, "img/toggle.png", 2, true},
    {184, "img/numbers-stack.png", 12, true, kSmallDigitsResource},
    {176, "img/glow.png", 30, true},
    {155, "img/glow_r.png", 1, true},
    {156, "img/glow_g.png", 1, true},
    {157, "img/glow_y.png", 1, true},
};

// Sizes at factor 1. Both sides shrink by exactly 0.75, 524 to 393 for example, and so do the top
// areas, 348 to 261, so no rounding is needed.
constexpr int kFullWidth = 1000, kFullHeight = 524;
constexpr int kSmallWidth = 750, kSmallHeight = 393;
constexpr IBox kFullTop{0, 0, 1000, 348};
constexpr IBox kSmallTop{0, 0, 750, 261};

// The resource id of a picture at a factor.
int ResourceAt(int resourceId, int factor) {
  // Double-size pictures sit a fixed offset above the normal ids, so any factor other than 1 picks
  // them.
  return factor == 1 ? resourceId : resourceId + kDoubleResourceOffset;
}

void LoadKeys(ISkinWorkshop& workshop, SkinImages& skin, int factor) {
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    char name[24];
    // Three padded digits give names such as key007.png, well within the buffer.
    std::snprintf(name, sizeof name, "key%03d.png", k);
    skin.fullKeys[k] = workshop.LoadSkinBitmap(ResourceAt(kFirstKeyResource + k, factor), name, 1);
  }
}

// Each 75 % key is cut from a resampling of every key drawn so far on a full-size canvas,
// the same resampling that makes the 75 % panel, so its edges match the panel's exactly. The
// scaled blit's pixels depend only on its geometry, so resampling straight into the cut (the
// whole 75 % canvas shifted by the cut's corner) gives the cut's pixels without resampling the
// rest of the canvas for every key.
void ComposeKeys(ISkinWorkshop& workshop, SkinImages& skin, int factor) {
  // At factor 2 the canvas is 2000 by 1048 and stands for a 1500 by 786 small view.
  const int fullWidth = kFullWidth * factor, fullHeight = kFullHeight * factor;
  KitMemoryBitmap canvas(fullWidth, fullHeight);
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    const ISkinBitmap& key = skin.fullKeys[k];
    const IBox& at = skin.fullKeyRects[k];
    // Earlier keys stay on the canvas, so a cut can hold parts of lower-numbered neighbours but
    // not of later ones. Changing the loop order would change the cuts' edges.
    kit::Blit(&canvas, key.bitmap, at.left, at.top, 0, 0, key.width, key.height, 1.0f,
              kit::kModeCopy);
    const IBox& r = skin.smallKeyRects[k];
    auto* cut = new KitMemoryBitmap(r.Width(), r.Height());
    // The negative offset moves the cut's corner to 0, 0: with r at 30, 280, the small view's
    // pixel 30, 280 becomes the cut's first.
    kit::ScaledBlit(cut, &canvas, -r.left, -r.top, kSmallWidth * factor, kSmallHeight * factor,
                    0.0f, 0.0f, static_cast<float>(fullWidth), static_cast<float>(fullHeight), 1.0f,
                    kit::kModeCopy | kit::kFilterBilinear);
    const ISkinBitmap record{cut, r.Width(), r.Height(), 1};
    // The cut is not freed here. The workshop and the skin both get a record pointing to the same
    // bitmap, so it must live as long as the skin uses it.
    workshop.RetainSkinBitmap(record);
    skin.smallKeys[k] = record;
  }
}

}  // namespace

// The order matters: the full-size step empties the small slots that the second step fills.
void PrepareSkinImages(ISkinWorkshop& workshop, SkinImages& skin, int factor) {
  PrepareFullSizeImages(workshop, skin, factor);
  PrepareSmallImages(workshop, skin, factor);
}

// Run alone, this leaves the small pictures empty, though the small key rectangles are already
// set.
void PrepareFullSizeImages(ISkinWorkshop& workshop, SkinImages& skin, int factor) {
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    skin.fullKeys[k] = skin.smallKeys[k] = ISkinBitmap{};
    skin.fullKeyRects[k] = skin.smallKeyRects[k] = IBox{};
  }
  for (SkinPair* panel : {&skin.panel, &skin.labelledPanel, &skin.panelTop, &skin.labelledPanelTop})
    *panel = SkinPair{};
  skin.panel.full = workshop.LoadSkinBitmap(ResourceAt(kPanelResource, factor), "img/bg.png", 1);
  skin.labelledPanel.full =
      workshop.LoadSkinBitmap(ResourceAt(kLabelledPanelResource, factor), "img/bg-eng.png", 1);
  skin.panelTop.full = workshop.CropSkinBitmap(skin.panel.full, ScaleBox(kFullTop, factor));
  skin.labelledPanelTop.full =
      workshop.CropSkinBitmap(skin.labelledPanel.full, ScaleBox(kFullTop, factor));
  // Writes the rectangles at factor 1 again, so the scaling below starts from fresh values and
  // does not build up when the skin is prepared twice.
  InitKeyRects(skin);
  for (int k = 0; k < SkinImages::kKeys; ++k) {
    skin.fullKeyRects[k] = ScaleBox(skin.fullKeyRects[k], factor);
    skin.smallKeyRects[k] = ScaleBox(skin.smallKeyRects[k], factor);
  }
  LoadKeys(workshop, skin, factor);
  for (int i = 0; i < kSkinImageCount; ++i) {
    const SkinImageFile& file = kSkinImageFiles[i];
    skin.images[i] = SkinPair{};
    skin.images[i].full =
        workshop.LoadSkinBitmap(ResourceAt(file.resourceId, factor), file.name, file.frames);
  }
}

// Needs PrepareFullSizeImages to have run on this skin with the same factor.
void PrepareSmallImages(ISkinWorkshop& workshop, SkinImages& skin, int factor) {
  for (SkinPair* panel : {&skin.panel, &skin.labelledPanel}) {
    panel->small =
        workshop.ScaleSkinBitmap(panel->full, kSmallWidth * factor, kSmallHeight * factor);
  }
  // Cropped from the panel that is already resampled, so its pixels equal those of the small
  // panel. Scaling the full-size crop instead could differ along the cut edge.
  skin.panelTop.small = workshop.CropSkinBitmap(skin.panel.small, ScaleBox(kSmallTop, factor));
  skin.labelledPanelTop.small =
      workshop.CropSkinBitmap(skin.labelledPanel.small, ScaleBox(kSmallTop, factor));
  ComposeKeys(workshop, skin, factor);
  for (int i = 0; i < kSkinImageCount; ++i) {
    const SkinImageFile& file = kSkinImageFiles[i];
    SkinPair& pair = skin.images[i];
    // The view selector is drawn at full scale in every view.
    if (!file.scaled) {
      // Both entries then refer to the same bitmap.
      pair.small = pair.full;
    } else if (file.smallResourceId != 0) {
      // Loaded as it is, with no scaling, so the small picture's own size counts.
      pair.small =
          workshop.LoadSkinBitmap(ResourceAt(file.smallResourceId, factor), file.name, file.frames);
    } else {
      // The strip is scaled as a whole, all frames together, and fractions are dropped: a width of
      // 101 gives 75.75 and so 75.
      pair.small =
          workshop.ScaleSkinBitmap(pair.full, static_cast<int>(pair.full.width * kSmallViewScale),
                                   static_cast<int>(pair.full.height * kSmallViewScale));
    }
  }
}

}  // namespace zelk::editor
