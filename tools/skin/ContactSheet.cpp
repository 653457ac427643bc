/*
 * Pastes already drawn images together into one large picture. Build first calls Compose for the
 * plain and the labelled panel, then goes over the catalogue to place one tile per image, which
 * gives the sheet's height, and only then creates the sheet and paints on it. Compose picks a
 * frame for each control and hands it to DrawFrame, which cuts it out of a vertical strip. Images
 * are looked up by file name, and a missing one ends the whole build with an exception.
 */
#include "tools/skin/ContactSheet.h"

#include "tools/skin/KeyboardGeometry.h"
#include "tools/skin/Painter.h"
#include "tools/skin/PanelLayout.h"
#include "tools/skin/SkinCatalogue.h"

#include <cmath>
#include <stdexcept>

namespace zelk::skin {

namespace {

const Surface& Get(const ContactSheet::ImageSet& images, const std::string& file) {
  const auto it = images.find(file);
  if (it == images.end()) throw std::runtime_error("no image " + file);
  return it->second;
}

// A file the catalogue does not list counts as a single frame, so DrawFrame would then show the
// image whole.
int FramesOf(const std::string& file) {
  for (const SkinImage& i : SkinCatalogue::Images()) {
    if (i.file == file) return i.frames;
  }
  return 1;
}

// Draws frame k (0-based) of a strip with its top-left corner at (x, y).
void DrawFrame(cairo_t* cr, const Surface& strip, int frames, int k, double x, double y,
               cairo_operator_t op, double alpha = 1.0) {
  // The strip is shifted up by k frames and the clip hides the rest. With 124-pixel frames, k = 2
  // and y = 300, the strip starts at 52, so its third frame lands at 52 + 248 = 300.
  const int fh = strip.Height() / frames;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, strip.Width(), fh);
  cairo_clip(cr);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, strip.Native(), x, y - k * fh);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Null sends the control on to the second switch in Compose. The drive knob goes that way although
// it uses the big knob's strip, because its glow has to be painted first.
const char* StripOf(Art art) {
  switch (art) {
    case Art::kTinyKnob:
      return "img/tiny-knob-stack.png";
    case Art::kCapKnob:
      return "img/knob-cap-stack.png";
    case Art::kBigKnob:
      return "img/big-knob-stack.png";
    case Art::kSyncKnob:
      return "img/sync-knob.png";
    case Art::kSemitoneSlider:
      return "img/semitone-slider.png";
    case Art::kFineSlider:
      return "img/finetune-slider.png";
    case Art::kFilterEnvSlider:
      return "img/f-env-slider.png";
    case Art::kAmpEnvSlider:
      return "img/a-env-slider.png";
    case Art::kModSourceSlider:
      return "img/filt-mod-slider.png";
    case Art::kFilterTypeSlider:
      return "img/filter-slider.png";
    case Art::kShapeSwitch:
      return "img/shape-slider.png";
    case Art::kSyncSwitch:
    case Art::kStereoSwitch:
      return "img/trig-slider.png";
    case Art::kToggle:
      return "img/toggle.png";
    case Art::kModeColumn:
      return "img/voice-buttons-stack.png";
    case Art::kPitchWheel:
      return "img/wheel1.png";
    case Art::kModWheel:
      return "img/wheel2.png";
    case Art::kViewSelector:
      return "img/view-buttons.png";
    default:
      return nullptr;
  }
}

}  // namespace

Surface ContactSheet::Compose(const ImageSet& images, bool labelled) {
  Surface out(PanelLayout::kWidth, PanelLayout::kHeight);
  cairo_t* cr = out.Context();
  out.Paint(Get(images, labelled ? "img/bg-eng.png" : "img/bg.png"), 0, 0);
  // Keys: all up except a chord, which shows the pressed look printed on the panel.
  for (int k = 0; k < KeyboardGeometry::kKeys; ++k) {
    // Leaving these keys out lets the pressed look on the background show through.
    if (k == 24 || k == 28 || k == 31) continue;
    char name[32];
    std::snprintf(name, sizeof name, "img/key%03d.png", k);
    const Box& r = KeyboardGeometry::Rects()[k].full;
    out.Paint(Get(images, name), r.left, r.top);
  }
  int n = 0;
  for (const ControlSpec& c : PanelLayout::Controls()) {
    // Spreads the sample values so that neighbouring controls differ: 0.17, 0.54, 0.91, then 1.28
    // wrapped to 0.28. The count advances for every control, drawn or not, so adding one to the
    // list changes the values of those after it.
    const double v = std::fmod(0.17 + 0.37 * n++, 1.0);
    if (const char* file = StripOf(c.art)) {
      const int frames = FramesOf(file);
      // Rounds to the nearest frame. As v stays below 1, the result cannot pass frames - 1: with
      // 31 frames, 0.54 gives 16.2 and so frame 16.
      int k = static_cast<int>((frames - 1) * v + 0.5);
      // The pitch wheel is shown at its centre, not at a sample value; 31 frames would give frame
      // 15.
      if (c.art == Art::kPitchWheel) k = frames / 2;
      DrawFrame(cr, Get(images, file), frames, k, c.box.left, c.box.top, CAIRO_OPERATOR_OVER);
      continue;
    }
    switch (c.art) {
      case Art::kDriveKnob: {
        const Box g = PanelLayout::kDriveGlow;
        // SOURCE replaces the panel's pixels in the glow's rectangle instead of blending, so the
        // knob must come after it.
        DrawFrame(cr, Get(images, "img/glow.png"), 30, 17, g.left, g.top, CAIRO_OPERATOR_SOURCE);
        DrawFrame(cr, Get(images, "img/big-knob-stack.png"), 136, 92, c.box.left, c.box.top,
                  CAIRO_OPERATOR_OVER);
        break;
      }
      case Art::kRedLight:
      case Art::kGreenLight:
      case Art::kYellowLight: {
        const char* file = c.art == Art::kRedLight     ? "img/glow_r.png"
                           : c.art == Art::kGreenLight ? "img/glow_g.png"
                                                       : "img/glow_y.png";
        // The sample value serves as brightness here: ADD puts that share of the glow's light on
        // top of the panel.
        DrawFrame(cr, Get(images, file), 1, 0, c.box.left, c.box.top, CAIRO_OPERATOR_ADD, v);
        break;
      }
      case Art::kStereoCable:
        DrawFrame(cr, Get(images, "img/stereo-cable.png"), 1, 0, c.box.left, c.box.top,
                  CAIRO_OPERATOR_SOURCE);
        break;
      case Art::kClutter:
        DrawFrame(cr, Get(images, "img/clutter.png"), 7, 2, c.box.left, c.box.top,
                  CAIRO_OPERATOR_OVER);
        break;
      case Art::kVersionDigits: {
        const int glyphs[] = {1, 11, 0, 2, 11, 0, 1};
        const int xs[] = {0, 4, 8, 13, 17, 21, 26};
        // Glyph i goes with offset i, so both arrays must keep the same length as the loop. Frames
        // count from 0, which makes 11 the last of the 12.
        for (int i = 0; i < 7; ++i) {
          DrawFrame(cr, Get(images, "img/numbers-stack.png"), 12, glyphs[i], c.box.left + xs[i],
                    c.box.top, CAIRO_OPERATOR_OVER);
        }
        break;
      }
      default:
        break;
    }
  }
  return out;
}

Surface ContactSheet::Build(const ImageSet& images) {
  // The width fits two 750-pixel panels with three margins: 10 + 750 + 10 + 750 + 10 = 1530.
  constexpr int kSheetWidth = 1530, kMargin = 10;
  const Surface plain = Compose(images, false), labelled = Compose(images, true);

  // Lay the single images out in rows first to know the sheet's height.
  struct Tile {
    std::string file;
    int frames;
    int shown;
    double x;
    double y;
  };
  std::vector<Tile> tiles;
  // Titles have to be measured before the sheet can exist, as its height depends on them, so a
  // one-pixel surface lends its context.
  const Surface scratch(1, 1);
  const Painter measure(scratch.Context());
  const char* const titleFont = "DejaVu Sans 8px";
  auto title = [](const SkinImage& image) {
    // Drops the leading "img/" from the name.
    return image.file.substr(4) +
           (image.frames > 1 ? " \u00d7" + std::to_string(image.frames) : "");
  };
  // Starts below both rows of panels: 30 + 524 + 393 + 24 = 971, where 393 is 75 % of 524. The 75
  // % panels end at 937, which leaves room for the heading.
  double x = kMargin, y = kMargin * 3 + 524 + 393 + 24, rowHeight = 0;
  const double top = y;
  for (const SkinImage& image : SkinCatalogue::Images()) {
    const Surface& s = Get(images, image.file);
    const int frameHeight = s.Height() / image.frames;
    // Strips of up to 8 frames are shown whole, longer ones as 6 samples.
    const int shown = std::min(image.frames, image.frames > 8 ? 6 : image.frames);
    // A tile is as wide as its frames with 4-pixel gaps or its title, whichever is wider. Seven
    // frames of 184 pixels take 7 * 188 + 4 = 1320.
    const double w =
        std::max(shown * (s.Width() + 4) + 4.0, measure.Measure(title(image), titleFont).width + 6);
    const double h = frameHeight + 18;
    if (x + w > kSheetWidth - kMargin) {
      x = kMargin;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    tiles.push_back({image.file, image.frames, shown, x, y});
    x += w + 8;
    rowHeight = std::max(rowHeight, h);
  }
  // The last row was never added to y, so its height is added here.
  const int height = static_cast<int>(y + rowHeight + kMargin);
  Surface sheet(kSheetWidth, height);
  cairo_t* cr = sheet.Context();
  const Painter p(cr);
  p.Colour(Hex(0x5a5d62));
  cairo_paint(cr);

  sheet.Paint(plain, kMargin, kMargin);
  cairo_save(cr);
  // Moving before scaling keeps the offset in sheet pixels. At half size the labelled panel fills
  // the space to the right of the full-size one.
  cairo_translate(cr, kMargin * 2 + 1000, kMargin);
  cairo_scale(cr, 0.5, 0.5);
  cairo_set_source_surface(cr, labelled.Native(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  // 75 % versions, scaled as the editor scales its images.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kMargin + i * (750 + kMargin), kMargin * 2 + 524);
    cairo_scale(cr, 0.75, 0.75);
    cairo_set_source_surface(cr, (i ? labelled : plain).Native(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  p.Text("Every image at full size; strips show frames spread over their range.",
         "DejaVu Sans Bold 11px", kMargin, top - 8, Align::kLeft, Rgb{1, 1, 1});
  for (const Tile& t : tiles) {
    const Surface& s = Get(images, t.file);
    const int fh = s.Height() / t.frames;
    // The title reads just the file and frame count, so the other fields are filled with zeros.
    p.Text(title({0, t.file, t.frames, 0, 0}), titleFont, t.x, t.y + 9, Align::kLeft, Rgb{1, 1, 1});
    for (int i = 0; i < t.shown; ++i) {
      // Spaces the samples evenly and includes both ends: 6 out of 136 frames gives 0, 27, 54, 81,
      // 108 and 135. The test avoids dividing by zero when a single frame is shown.
      const int k = t.shown > 1
                        ? static_cast<int>(std::lround(double(i) * (t.frames - 1) / (t.shown - 1)))
                        : 0;
      const double fx = t.x + 4 + i * (s.Width() + 4), fy = t.y + 13;
      // The dark backing marks the frame's full extent, including its transparent parts.
      cairo_rectangle(cr, fx, fy, s.Width(), fh);
      p.Colour(Hex(0x2f3134));
      cairo_fill(cr);
      DrawFrame(cr, s, t.frames, k, fx, fy, CAIRO_OPERATOR_OVER);
    }
  }
  return sheet;
}

}  // namespace zelk::skin
