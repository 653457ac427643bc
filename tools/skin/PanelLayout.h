#pragma once

#include "tools/skin/Box.h"

#include <vector>

namespace zelk::skin {

// What is drawn on the panel for one control and which strip image sits over it.
enum class Art {
  kTinyKnob,
  kCapKnob,
  kBigKnob,
  kSyncKnob,
  kDriveKnob,
  kSemitoneSlider,
  kFineSlider,
  kFilterEnvSlider,
  kAmpEnvSlider,
  kModSourceSlider,
  kFilterTypeSlider,
  kShapeSwitch,
  kSyncSwitch,
  kStereoSwitch,
  kToggle,
  kModeColumn,
  kPitchWheel,
  kModWheel,
  kRedLight,
  kGreenLight,
  kYellowLight,
  kVersionDigits,
  kPanicSwitch,
  kStereoCable,
  kViewSelector,
  kPanelSwitch,
  kManualLink,
  kClutter,
};

// Where a control's caption stands relative to its box; Side reads upward along the left edge.
enum class Place { kAbove, kBelow, kLeft, kRight, kSide, kNone };

// One control of the editor: its picture's box on the full-size panel (the widget's box; for the
// drive knob the knob inside its halo), its printed caption, the handwritten English label that
// covers the caption on the labelled panel, and where both go. Labels with the same tape number
// share one strip of tape.
struct ControlSpec {
  Art art;
  Box box;
  const char* caption;
  const char* label;
  Place place;
  double dx;
  double dy;
  int tape;
};

// Printed text that is not a control's own caption: group titles, position legends, scale numbers.
// A legend with a label is covered by that label on the labelled panel; one without stays.
struct LegendSpec {
  double x;
  double y;
  int align;  // -1 left, 0 centre, 1 right of x
  const char* text;
  const char* label;
  int tape;
};

// A point of a section's outline, on the frame line (pixel centres, so x.5 values).
struct OutlinePoint {
  double x;
  double y;
};

// A framed group of controls with its printed title. The frame runs through the outline's
// points clockwise from the top-left one, with rounded corners; steps in the outline make room
// for a neighbour's controls. The title stands on the top edge, beside the first point unless
// titleLeft gives its left end.
struct SectionSpec {
  const char* title;
  std::vector<OutlinePoint> outline;
  double titleLeft = 0;
};

// The full-size panel: every control where the editor's widget table puts it.
class PanelLayout {
public:
  static const std::vector<ControlSpec>& Controls();
  static const std::vector<SectionSpec>& Sections();
  static const std::vector<LegendSpec>& Legends();

  // Boxes that other images replace pixel for pixel, so both panels must agree inside them. The
  // 75 % views scale such a picture apart from the panel, a fraction of a pixel off it, so no
  // printed line may run into one: the section frames stop at the drive halo's edge.
  static constexpr Box kDriveGlow{572, 169, 704, 261};
  static constexpr Box kStereoCable{80, 0, 252, 16};
  static constexpr Box kPanicSwitch{939, 0, 991, 20};
  static constexpr int kKeyboardTop = 348;
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 524;
};

}  // namespace zelk::skin
