/*
 * Holds the one table of skin images and derives everything else from it. Images builds the
 * full-size list, AllImages adds a Double of each entry, and the two text writers loop over
 * AllImages, so the header and the resource script carry the same ids and files. Both lists are
 * built on first use and then shared by reference for the rest of the run.
 */
#include "tools/skin/SkinCatalogue.h"

#include "tools/skin/KeyboardGeometry.h"

#include <algorithm>
#include <cstdio>

namespace zelk::skin {

const std::vector<SkinImage>& SkinCatalogue::Images() {
  static const std::vector<SkinImage> images = [] {
    // Columns are id, file, frames, then the width and height of the whole strip. Frames are
    // stacked downwards: knob-cap-stack has 136 frames in 3264 pixels, so each is 24 high.
    std::vector<SkinImage> list = {
        {101, "img/bg.png", 1, 1000, 524},
        {155, "img/glow_r.png", 1, 30, 31},
        {156, "img/glow_g.png", 1, 30, 31},
        {157, "img/glow_y.png", 1, 30, 31},
        {158, "img/clutter.png", 7, 184, 868},
        {159, "img/knob-cap-stack.png", 136, 24, 3264},
        {160, "img/tiny-knob-stack.png", 135, 16, 2160},
        {161, "img/big-knob-stack.png", 136, 36, 4896},
        {162, "img/slider.png", 1, 21, 24},
        {163, "img/wheel1.png", 64, 24, 6080},
        {164, "img/wheel2.png", 64, 23, 6080},
        {165, "img/voice-buttons-stack.png", 8, 28, 896},
        {166, "img/sync-knob.png", 10, 44, 360},
        {167, "img/f-env-slider.png", 50, 16, 3000},
        {168, "img/finetune-slider.png", 47, 68, 752},
        {169, "img/shape-slider.png", 2, 20, 72},
        {170, "img/semitone-slider.png", 25, 20, 1500},
        {175, "img/trig-slider.png", 2, 20, 68},
        {176, "img/glow.png", 30, 132, 2760},
        {177, "img/a-env-slider.png", 50, 20, 3000},
        {178, "img/filter-slider.png", 3, 20, 120},
        {179, "img/stereo-cable.png", 1, 172, 16},
        {180, "img/reset-switch.png", 1, 52, 20},
        {181, "img/view-buttons.png", 4, 40, 112},
        {182, "img/bg-eng.png", 1, 1000, 524},
        {183, "img/toggle.png", 2, 32, 24},
        {184, "img/numbers-stack.png", 12, 4, 96},
        {185, "img/filt-mod-slider.png", 41, 20, 1640},
        // The version digits drawn for the 75 % views rather than scaled to them.
        {186, "img/numbers-stack-small.png", 12, 3, 72},
    };
    // Key ids count up from 102 and the table resumes at 155, which leaves room for 53 keys before
    // ids collide. The file name pattern must match the one used where the keys are drawn.
    for (int k = 0; k < KeyboardGeometry::kKeys; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "img/key%03d.png", k);
      const Box& r = KeyboardGeometry::Rects()[k].full;
      list.push_back({102 + k, name, 1, r.Width(), r.Height()});
    }
    // The keys were appended after id 186, so sorting moves them in behind the panel's 101.
    std::sort(list.begin(), list.end(),
              [](const SkinImage& a, const SkinImage& b) { return a.id < b.id; });
    return list;
  }();
  return images;
}

SkinImage SkinCatalogue::Double(const SkinImage& image) {
  // Dropping four characters removes the leading "img/", which each file name must therefore have.
  // Id 159, 24 x 3264, becomes id 1159, img/2x/knob-cap-stack.png, 48 x 6528, still with 136
  // frames.
  return {image.id + kDoubleIdOffset, "img/2x/" + image.file.substr(4), image.frames,
          image.width * 2, image.height * 2};
}

const std::vector<SkinImage>& SkinCatalogue::AllImages() {
  static const std::vector<SkinImage> all = [] {
    std::vector<SkinImage> list = Images();
    // Appending keeps the id order without another sort as long as the full-size ids span less
    // than kDoubleIdOffset: the first double is 1101, above the table's last id, 186.
    for (const SkinImage& image : Images()) list.push_back(Double(image));
    return list;
  }();
  return all;
}

std::string SkinCatalogue::ResourceListHeader() {
  std::string out =
      "#pragma once\n"
      "\n"
      "// Written by tools/skin (the skin generator) together with Zelk.rc; regenerate, do not "
      "edit.\n"
      "\n"
      "#include <cstddef>\n"
      "\n"
      "// One skin image: its resource id and its file, relative to resources/.\n"
      "struct ResourceEntry {\n"
      "  int id;\n"
      "  const char* file;\n"
      "};\n"
      "\n"
      "inline constexpr ResourceEntry kResourceList[] = {\n";
  for (const SkinImage& image : AllImages()) {
    out += "    {" + std::to_string(image.id) + ", \"" + image.file + "\"},\n";
  }
  out +=
      "};\n"
      "\n"
      "inline constexpr std::size_t kResourceCount = sizeof(kResourceList) / "
      "sizeof(kResourceList[0]);\n";
  return out;
}

std::string SkinCatalogue::ResourceScript() {
  std::string out =
      "// Zelk skin images, resource type \"PNG\". Written by tools/skin with ResourceList.h.\n";
  for (const SkinImage& image : AllImages()) {
    out += std::to_string(image.id) + " PNG \"" + image.file + "\"\n";
  }
  return out;
}

}  // namespace zelk::skin
