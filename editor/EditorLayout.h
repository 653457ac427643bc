#pragma once

#include <cstdint>
#include <span>

#include "editor/SkinImages.h"
#include "graphics/IBox.h"

namespace zelk::editor {

// The kinds of widget the editor is built from.
enum class LayoutWidget : uint8_t {
  kPanelSwitch,
  kKnob,
  kStepKnob,
  kCentreKnob,
  kGlowKnob,
  kPitchWheel,
  kModWheel,
  kKeys,  // the 53 keys, one widget each
  kCycleSwitch,
  kJumpSlider,
  kModeColumn,
  kGlowLight,
  kVersionDigits,
  kPanicButton,
  kCableLight,
  kStartupSweep,
  kViewSelector,
  kDocLink,
};

// The lights the plug-in side feeds, by what they show.
enum IndicatorLight : int {
  kLightLfo1Phase0,
  kLightLfo1Phase1,
  kLightLfo1Phase2,
  kLightOsc1,
  kLightOsc2,
  kLightFilterBeat,
  kLightOutputBeat,
  kLightTremolo,
  kLightOutput,
  kLightOverload,
  kIndicatorLightCount,
};

// Widgets whose index the plug-in side keeps.
enum class LayoutRole : uint8_t {
  kNone,
  kFirstKey,
  kPitchWheel,
  kModWheel,
  kVoiceLight,      // the row's number is the voice
  kIndicatorLight,  // the row's number is an IndicatorLight
  kCable,
};

enum class LayoutViews : uint8_t { kAll, kKeyboard, kNoKeyboard };

// How a row's hit box is given: as its box, empty, or in the row.
enum class LayoutHit : uint8_t { kSame, kNone, kGiven };

// One widget of the editor at both scales. Boxes are the final ones the constructors produce;
// widgets that place themselves from full-size positions take the full-size box's corner.
struct LayoutRow {
  LayoutWidget widget;
  LayoutViews views;
  int image;   // a SkinImage, or -1
  int number;  // the bound parameter, or the light's number; -1 for none
  LayoutRole role;
  graphics::IBox full;
  graphics::IBox small;
  LayoutHit hit;
  graphics::IBox fullHit;
  graphics::IBox smallHit;
  // Steps of a StepKnob, the hit height of a cycle switch, the digit spacing of the version
  // read-out, 1 for a horizontal slider.
  int fullOption;
  int smallOption;
  bool noPrompt;
  bool doubleClickAsPress;
};

// Every row in painting order (the mouse finds widgets in the reverse order).
std::span<const LayoutRow> EditorLayout();

// The editor size of a view.
graphics::IBox ViewBox(bool fullSize, bool keyboard);

}  // namespace zelk::editor
