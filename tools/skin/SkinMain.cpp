// zelk-skin: draws every image of the editor's skin and writes it, with the resource list and
// the Windows resource script, into the resources folder, plus the review contact sheet.

#include "tools/skin/ClutterArt.h"
#include "tools/skin/ContactSheet.h"
#include "tools/skin/FontCheck.h"
#include "tools/skin/IconArt.h"
#include "tools/skin/KeyboardArt.h"
#include "tools/skin/KnobArt.h"
#include "tools/skin/LightArt.h"
#include "tools/skin/PanelArt.h"
#include "tools/skin/SkinCatalogue.h"
#include "tools/skin/SliderArt.h"
#include "tools/skin/WheelArt.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace zelk::skin;

// Throws on failure, and main turns that into a message and exit code 1. The message string is
// built even when the check passes.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// The editor replaces the panel with these pictures pixel for pixel, whichever panel is shown.
void CheckPanelsAgree(const Surface& plain, const Surface& labelled, const Box& b,
                      const char* what) {
  // Compares the raw bytes of both crops, so a difference of one step in one channel of one pixel
  // is enough to fail.
  const auto a = plain.Crop(b.left, b.top, b.Width(), b.Height()).Rgba();
  const auto c = labelled.Crop(b.left, b.top, b.Width(), b.Height()).Rgba();
  Check(a == c, std::string("the labelled panel differs from the plain one under the ") + what);
}

// Draws the whole skin in memory, keyed by the catalogue's file names, and checks it before
// returning; nothing is written here. The panels come first because the labelled one is made from
// the plain one and three further pictures are cut from or drawn over the plain one.
ContactSheet::ImageSet DrawAll() {
  ContactSheet::ImageSet images;
  const KeyboardGeometry geometry;
  const KeyboardArt keys(geometry);
  const PanelArt panelArt(keys);
  Surface plain = panelArt.Plain();
  Surface labelled = panelArt.Labelled(plain);
  CheckPanelsAgree(plain, labelled, PanelLayout::kDriveGlow, "drive halo");
  CheckPanelsAgree(plain, labelled, PanelLayout::kStereoCable, "stereo cable");
  CheckPanelsAgree(plain, labelled, PanelLayout::kPanicSwitch, "panic switch");

  // These three read the plain panel, so they must stay ahead of the std::move that gives it away
  // below.
  images.emplace("img/glow.png", KnobArt::DriveGlowStrip(plain));
  images.emplace("img/stereo-cable.png", PanelArt::StereoCable(plain));
  images.emplace("img/reset-switch.png", PanelArt::PanicPressed(plain));
  images.emplace("img/bg.png", std::move(plain));
  images.emplace("img/bg-eng.png", std::move(labelled));
  for (int k = 0; k < KeyboardGeometry::kKeys; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "img/key%03d.png", k);
    Surface key = keys.RaisedKey(k);
    // Catches a key picture that came out empty or mostly transparent. It has to run before the
    // key is moved into the set.
    Check(key.AlphaAt(key.Width() / 2, key.Height() / 2) > 128,
          std::string(name) + " is not solid at its centre");
    images.emplace(name, std::move(key));
  }
  images.emplace("img/glow_r.png", LightArt::Glow(palette::kLedRed));
  images.emplace("img/glow_g.png", LightArt::Glow(palette::kLedGreen));
  images.emplace("img/glow_y.png", LightArt::Glow(palette::kLedYellow));
  images.emplace("img/numbers-stack.png", LightArt::Digits());
  images.emplace("img/numbers-stack-small.png", LightArt::SmallDigits());
  images.emplace("img/clutter.png", ClutterArt::Strip());
  images.emplace("img/knob-cap-stack.png", KnobArt::CapKnobStrip());
  images.emplace("img/tiny-knob-stack.png", KnobArt::TinyKnobStrip());
  images.emplace("img/big-knob-stack.png", KnobArt::BigKnobStrip());
  images.emplace("img/sync-knob.png", KnobArt::SyncKnobStrip());
  images.emplace("img/slider.png", SliderArt::LooseCap());
  images.emplace("img/wheel1.png", WheelArt::Strip(24, true));
  images.emplace("img/wheel2.png", WheelArt::Strip(23, false));
  images.emplace("img/voice-buttons-stack.png", SliderArt::ModeColumn());
  // The arguments are frame width, frame height and frame count, and must multiply out to the
  // catalogue's size: 60 x 50 gives the 3000 rows listed for this strip.
  images.emplace("img/f-env-slider.png", SliderArt::VerticalSlider(16, 60, 50));
  images.emplace("img/a-env-slider.png", SliderArt::VerticalSlider(20, 60, 50));
  images.emplace("img/semitone-slider.png", SliderArt::VerticalSlider(20, 60, 25));
  images.emplace("img/filt-mod-slider.png", SliderArt::VerticalSlider(20, 40, 41));
  images.emplace("img/filter-slider.png", SliderArt::VerticalSlider(20, 40, 3));
  images.emplace("img/finetune-slider.png", SliderArt::HorizontalSlider(68, 16, 47));
  images.emplace("img/shape-slider.png", SliderArt::SlideSwitch(20, 36));
  images.emplace("img/trig-slider.png", SliderArt::SlideSwitch(20, 34));
  images.emplace("img/toggle.png", SliderArt::Toggle());
  images.emplace("img/view-buttons.png", SliderArt::ViewSelector());

  // The doubled run is compared with these same full-size entries, so Width and Height must report
  // skin pixels there, not device pixels.
  for (const SkinImage& image : SkinCatalogue::Images()) {
    const auto it = images.find(image.file);
    Check(it != images.end(), "nothing draws " + image.file);
    Check(it->second.Width() == image.width && it->second.Height() == image.height,
          image.file + " has the wrong size");
  }
  // The loop has found a picture for each catalogue entry, so equal counts mean that no extra one
  // was drawn. A new image therefore needs both a drawing call above and a line in the catalogue.
  Check(images.size() == SkinCatalogue::Images().size(),
        "an image is drawn that the catalogue does not list");
  return images;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps the line ends as plain newlines on Windows too, so the generated text is the
  // same on each platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing before the check flushes the buffer, so a write that fails only at that point still
  // sets the stream's error state.
  out.close();
  Check(static_cast<bool>(out), "cannot write " + path.string());
}

// Writes each image under its file name into the folder.
void WriteImages(const std::filesystem::path& folder, const ContactSheet::ImageSet& images) {
  std::filesystem::create_directories(folder);
  for (const auto& [file, surface] : images) {
    // Only the last part of the name is kept, so one set of names serves both folders:
    // img/glow.png lands in img/2x as glow.png, the path that SkinCatalogue::Double lists.
    const std::filesystem::path path = folder / std::filesystem::path(file).filename();
    Check(surface.WritePng(path.string()), "cannot write " + path.string());
  }
}

}  // namespace

// Returns 0 on success, 1 when a check or a file operation throws, and 2 for a wrong argument
// count. Fonts and the target folder are checked before anything is drawn. A later failure leaves
// the files already written in place.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR CONTACT_SHEET.png\n", argv[0]);
    return 2;
  }
  try {
    const std::string missing = FontCheck::FirstMissing();
    Check(missing.empty(), "missing font " + missing);
    const std::filesystem::path resources = argv[1];
    Check(std::filesystem::is_directory(resources), resources.string() + " is not a directory");
    // Kept until the end because the contact sheet is built from this full-size set.
    const ContactSheet::ImageSet images = DrawAll();
    WriteImages(resources / "img", images);
    {
      // The same drawing with two device pixels to each skin pixel, for the large views.
      const Surface::ScaleScope doubled(2);
      // Everything is drawn afresh while the scope object lives, not enlarged from the first set.
      // The inner braces end that scope before the icon and the contact sheet are drawn.
      WriteImages(resources / "img" / "2x", DrawAll());
    }
    // The standalone program's desktop icon, beside the skin but not one of its resources.
    std::filesystem::create_directories(resources / "icon");
    const std::filesystem::path icon = resources / "icon" / "zelk.png";
    Check(IconArt::Icon().WritePng(icon.string()), "cannot write " + icon.string());
    WriteText(resources / "ResourceList.h", SkinCatalogue::ResourceListHeader());
    WriteText(resources / "Zelk.rc", SkinCatalogue::ResourceScript());
    // The sheet's path is used as given, not taken relative to the resources folder.
    Check(ContactSheet::Build(images).WritePng(argv[2]), std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    // Also reached by errors from std::filesystem, such as a folder that cannot be created, since
    // they derive from std::exception.
    std::fprintf(stderr, "zelk-skin: %s\n", e.what());
    return 1;
  }
  return 0;
}
