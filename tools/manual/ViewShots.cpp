// zelk-manual-shots PLUGIN OUTPUT-DIR: pictures the editor for the manual. Run on an X server
// (xvfb-run, a screen of at least 2000 x 1048): it opens the plug-in's editor, plays a chord so
// the lights glow and keys show, and saves the four views, the panel with its labels, each panel
// section cut from the full-size view, the size list and the 150 % and 200 % views as PNG files
// in OUTPUT-DIR.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/manual/EditorHost.h"
#include "tools/manual/PngFile.h"

using zelk::manual::EditorHost;
using zelk::manual::PngFile;

namespace {

struct Cut {
  const char* name;
  int left, top, right, bottom;
};

// The panel's sections in full-size editor pixels.
constexpr Cut kSections[] = {
    {"section-top", 0, 0, 1000, 90},     {"section-mode", 4, 90, 86, 342},
    {"section-osc", 78, 90, 364, 345},   {"section-vcf", 364, 90, 580, 345},
    {"section-sync", 580, 90, 798, 170}, {"section-vca", 830, 90, 970, 202},
    {"section-out", 580, 164, 834, 345}, {"section-fx", 796, 208, 996, 345},
    {"section-keys", 0, 346, 212, 524},
};

// Editor points to click: the label switch and the view selector's halves.
constexpr int kLabelSwitch[] = {46, 286};
constexpr int kSelectorKeyboardFull[] = {60, 310};   // right upper half: keyboard, full size
constexpr int kSelectorSize[] = {30, 310};           // left half: full size or 75 %
constexpr int kSelectorSmallKeyboard[] = {50, 250};  // right lower half at 75 %
constexpr int kSelectorAtSmall[] = {40, 240};        // anywhere on it at 75 %
constexpr int kSelectorAtLarge[] = {60, 620};        // its left half at 200 %
constexpr Cut kSizeList{"view-size-list", 0, 190, 150, 330};  // the list beside the selector

constexpr uint8_t kNotes[] = {48, 55, 60, 64, 67};

int Fail(const std::string& message) {
  std::cerr << "zelk-manual-shots: " << message << "\n";
  return 1;
}

bool Save(const std::filesystem::path& dir, const std::string& name,
          const EditorHost::Picture& picture) {
  return PngFile::Write((dir / (name + ".png")).string(), picture.width, picture.height,
                        picture.rgb);
}

EditorHost::Picture CutOut(const EditorHost::Picture& from, const Cut& cut) {
  EditorHost::Picture part;
  part.width = cut.right - cut.left;
  part.height = cut.bottom - cut.top;
  for (int y = cut.top; y < cut.bottom; ++y) {
    const auto row =
        from.rgb.begin() + (static_cast<std::ptrdiff_t>(y) * from.width + cut.left) * 3;
    part.rgb.insert(part.rgb.end(), row, row + part.width * 3);
  }
  return part;
}

int Shoot(const char* plugin, const std::filesystem::path& dir) {
  EditorHost host;
  std::string error;
  if (!host.Open(plugin, error)) return Fail(error);
  // The first editor greets with a light sweep of about 2.7 s; then the chord lights it up.
  host.Run(3.5);
  for (uint8_t note : kNotes) host.Midi(0x90, note, 100);
  host.Run(1.5);

  EditorHost::Picture full;
  EditorHost::Picture picture;
  const auto shoot = [&](const char* name, EditorHost::Picture& into) {
    host.Run(0.4);
    return host.Grab(into) && Save(dir, name, into);
  };
  if (!shoot("view-full-keyboard", full)) return Fail("cannot picture the full-size view");
  for (const Cut& cut : kSections)
    if (cut.right > full.width || cut.bottom > full.height ||
        !Save(dir, cut.name, CutOut(full, cut)))
      return Fail(std::string("cannot write ") + cut.name);

  host.Click(kLabelSwitch[0], kLabelSwitch[1]);
  if (!shoot("panel-labelled", picture)) return Fail("cannot picture the labelled panel");
  host.Click(kLabelSwitch[0], kLabelSwitch[1]);

  host.Click(kSelectorKeyboardFull[0], kSelectorKeyboardFull[1]);
  if (!shoot("view-full", picture)) return Fail("cannot picture the view without keyboard");
  host.Click(kSelectorSize[0], kSelectorSize[1]);
  if (!shoot("view-small", picture)) return Fail("cannot picture the 75 % view");
  host.Click(kSelectorSmallKeyboard[0], kSelectorSmallKeyboard[1]);
  if (!shoot("view-small-keyboard", picture))
    return Fail("cannot picture the 75 % view with keyboard");

  // The size list, then 200 % picked from it and 150 % beside it.
  host.Click(kSelectorAtSmall[0], kSelectorAtSmall[1], 3);
  host.Run(0.4);
  if (!host.Grab(picture) || !Save(dir, kSizeList.name, CutOut(picture, kSizeList)))
    return Fail("cannot picture the size list");
  if (!host.PickFromList(3, 4)) return Fail("no size list to pick 200 % from");
  if (!shoot("view-200-keyboard", picture)) return Fail("cannot picture the 200 % view");
  host.Click(kSelectorAtLarge[0], kSelectorAtLarge[1]);
  if (!shoot("view-150-keyboard", picture)) return Fail("cannot picture the 150 % view");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: zelk-manual-shots PLUGIN OUTPUT-DIR");
  const std::filesystem::path dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);

  // Picking 200 % from the list keeps it as the user's size; in a scratch folder it neither
  // changes the user's choice nor makes the next run open at that size.
  std::string scratch = (std::filesystem::temp_directory_path() / "zelk-shots-XXXXXX").string();
  if (!mkdtemp(scratch.data())) return Fail("cannot make a scratch settings folder");
  setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
  const int status = Shoot(argv[1], dir);
  std::filesystem::remove_all(scratch, ec);
  return status;
}
