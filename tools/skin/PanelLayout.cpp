/*
 * Holds the panel's layout as three tables: the controls with their boxes and texts, the section
 * frames and the loose printed legends. PanelArt walks through them to draw the plain panel, then
 * reads the control and legend tables again to tape handwriting over the text. Coordinates are
 * pixels on the full-size panel with y growing downward. The tables depend on one another by
 * position alone: a legend or frame does not follow when a control's box is moved, so related rows
 * have to be changed together.
 */
#include "tools/skin/PanelLayout.h"

namespace zelk::skin {

const std::vector<ControlSpec>& PanelLayout::Controls() {
  using A = Art;
  using P = Place;
  // Boxes are the full-size widget boxes: left, top, right, bottom.
  static const std::vector<ControlSpec> controls = {
      // Keyboard strip, left-hand controls.
      {A::kTinyKnob, {37, 398, 53, 414}, "LFO1", "lfo1", P::kAbove, 0, 0, 1},
      {A::kTinyKnob, {62, 398, 78, 414}, "LFO2", "lfo2", P::kAbove, 0, 0, 1},
      {A::kTinyKnob, {39, 454, 55, 470}, "OSC1", "osc1", P::kAbove, 0, 0, 2},
      {A::kTinyKnob, {63, 454, 79, 470}, "OSC2", "osc2", P::kAbove, 0, 0, 2},
      {A::kPitchWheel, {92, 385, 116, 480}, "PITCH", "bend", P::kBelow, 0, 2, 0},
      {A::kModWheel, {120, 385, 143, 480}, "MOD", "mod", P::kBelow, 0, 2, 0},
      {A::kTinyKnob, {172, 383, 188, 399}, "VEL A", "vel amp", P::kBelow, 0, 0, 0},
      {A::kTinyKnob, {173, 421, 189, 437}, "VEL F", "vel filter", P::kBelow, 0, 0, 0},
      {A::kTinyKnob, {174, 473, 190, 489}, "KBD F", "key track", P::kBelow, 0, 0, 0},
      // Top edge.
      {A::kClutter, {654, 0, 838, 124}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kStereoCable, {80, 0, 252, 16}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kManualLink, {335, 0, 670, 30}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kPanicSwitch, {939, 0, 991, 20}, "PANIC", "all off", P::kBelow, 0, 5, 0},
      {A::kVersionDigits, {933, 68, 961, 77}, nullptr, nullptr, P::kNone, 0, 0, 0},
      // Voice lights, two staggered rows of eight.
      {A::kRedLight, {99, 35, 131, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {114, 35, 146, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {129, 35, 161, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {144, 35, 176, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {159, 35, 191, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {174, 35, 206, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {189, 35, 221, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {204, 35, 236, 67}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {106, 47, 138, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {121, 47, 153, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {136, 47, 168, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {151, 47, 183, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {166, 47, 198, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {181, 47, 213, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {196, 47, 228, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {211, 47, 243, 79}, nullptr, nullptr, P::kNone, 0, 0, 0},
      // Indicator lights.
      {A::kRedLight, {248, 173, 280, 205}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kRedLight, {250, 236, 282, 268}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kGreenLight, {298, 152, 330, 184}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kYellowLight, {366, 205, 398, 237}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kGreenLight, {301, 254, 333, 286}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kYellowLight, {601, 130, 633, 162}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kGreenLight, {753, 130, 785, 162}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kGreenLight, {696, 225, 728, 257}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kGreenLight, {780, 189, 812, 221}, "OUT", "output", P::kLeft, 11, 5, 0},
      {A::kRedLight, {765, 226, 797, 258}, "CLIP", "overload", P::kLeft, 10, 0, 0},
      // Oscillators, LFO 1 and the mixer.
      {A::kTinyKnob, {24, 112, 40, 128}, "PORT", "glide", P::kRight, 0, 0, 0},
      {A::kCapKnob, {153, 157, 177, 181}, "PW", "width", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {209, 157, 233, 181}, "PWM", "width mod", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {300, 130, 324, 154}, "MIX 1", "osc 1 level", P::kAbove, 0, 0, 0},
      {A::kCapKnob, {158, 259, 182, 283}, "PW", "width", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {214, 267, 238, 291}, "DTM", "detune mod", P::kAbove, 0, 0, 0},
      {A::kCapKnob, {304, 300, 328, 324}, "MIX 2", "osc 2 level", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {302, 213, 326, 237}, "LFO 1", "lfo 1 speed", P::kBelow, 0, 0, 0},
      // Filter.
      {A::kCapKnob, {483, 140, 507, 164}, "S", "sustain", P::kAbove, 0, -16.5, 3},
      {A::kCapKnob, {447, 221, 471, 245}, "AMT", "mod amount", P::kAbove, 0, 0, 0},
      {A::kCapKnob, {377, 254, 401, 278}, "RES", "resonance", P::kBelow, 6, 0, 0},
      {A::kBigKnob, {422, 277, 458, 313}, "CUTOFF", "cutoff", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {539, 289, 563, 313}, "HPF", "low cut", P::kBelow, 0, 0, 0},
      // Tempo sync.
      {A::kSyncKnob, {680, 123, 724, 159}, nullptr, nullptr, P::kNone, 0, 0, 0},
      // Output and LFO 2.
      {A::kCapKnob, {649, 297, 673, 321}, "RATE", "lfo 2 speed", P::kBelow, 0, -1, 0},
      {A::kCapKnob, {700, 297, 724, 321}, "TREM", "tremolo", P::kBelow, 0, 0, 0},
      {A::kCapKnob, {751, 297, 775, 321}, "VIB", "vibrato", P::kBelow, 0, 0, 0},
      {A::kDriveKnob, {619, 210, 655, 246}, "DRIVE", "drive", P::kBelow, 0, 19, 0},
      {A::kCapKnob, {738, 204, 762, 228}, "VOL", "volume", P::kAbove, 0, 0, 0},
      // Effects.
      {A::kCapKnob, {878, 251, 902, 275}, "PH \u00b7 DRY \u00b7 CH", "fx mix", P::kAbove, 0, 0, 0},
      {A::kTinyKnob, {855, 300, 871, 316}, "RATE", "speed", P::kBelow, 0, 0, 0},
      {A::kTinyKnob, {888, 300, 904, 316}, "DEPTH", "depth", P::kBelow, 0, 0, 0},
      {A::kTinyKnob, {840, 227, 856, 243}, "F1", "freq 1", P::kLeft, 0, 0, 0},
      {A::kTinyKnob, {827, 251, 843, 267}, "F2", "freq 2", P::kRight, 0, 0, 0},
      {A::kTinyKnob, {817, 276, 833, 292}, "F3", "freq 3", P::kRight, 0, 0, 0},
      {A::kTinyKnob, {814, 299, 830, 315}, "FB", "feedback", P::kBelow, 3, 0, 0},
      {A::kTinyKnob, {933, 228, 949, 244}, "DLY", "delay", P::kRight, 0, 0, 0},
      {A::kTinyKnob, {932, 257, 948, 273}, "SPR", "spread", P::kRight, 0, 0, 0},
      {A::kStereoSwitch, {939, 294, 959, 328}, "ST", "stereo", P::kAbove, 0, 0, 0},
      {A::kToggle, {775, 185, 807, 197}, "FBK", "feedback", P::kAbove, 0, 5, 0},
      {A::kModeColumn, {21, 154, 49, 266}, "VOICE", "voices", P::kAbove, 0, 0, 0},
      {A::kSemitoneSlider, {82, 138, 102, 198}, "SEMI", "pitch", P::kAbove, 6, 0, 0},
      {A::kShapeSwitch, {123, 149, 143, 185}, "WAVE", "wave", P::kAbove, 0, 0, 0},
      {A::kSemitoneSlider, {89, 258, 109, 318}, "SEMI", "pitch", P::kAbove, 0, 0, 0},
      {A::kShapeSwitch, {127, 250, 147, 286}, "WAVE", "wave", P::kAbove, 0, 0, 0},
      {A::kFineSlider, {169, 310, 237, 326}, "DETUNE", "detune", P::kBelow, 0, -1, 0},
      {A::kFilterEnvSlider, {400, 120, 416, 180}, "H", "hold", P::kAbove, 0, 0, 3},
      {A::kFilterEnvSlider, {425, 120, 441, 180}, "A", "attack", P::kAbove, 0, 0, 3},
      {A::kFilterEnvSlider, {449, 120, 465, 180}, "D", "decay", P::kAbove, 0, 0, 3},
      {A::kFilterEnvSlider, {531, 120, 547, 180}, "R", "release", P::kAbove, 0, 0, 3},
      {A::kModSourceSlider, {401, 195, 421, 235}, nullptr, nullptr, P::kNone, 0, 0, 0},
      {A::kFilterTypeSlider, {493, 209, 513, 249}, "TYPE", "filter", P::kAbove, 0, 0, 0},
      {A::kSyncSwitch, {638, 122, 658, 156}, "VCF", "filter", P::kAbove, 0, 0, 0},
      {A::kSyncSwitch, {733, 122, 753, 156}, "VCA", "amp", P::kAbove, 0, 0, 0},
      {A::kAmpEnvSlider, {845, 121, 865, 181}, "A", "attack", P::kAbove, 0, 0, 5},
      {A::kAmpEnvSlider, {870, 121, 890, 181}, "D", "decay", P::kAbove, 0, 0, 5},
      {A::kAmpEnvSlider, {894, 121, 914, 181}, "S", "sustain", P::kAbove, 0, 0, 5},
      {A::kAmpEnvSlider, {919, 121, 939, 181}, "R", "release", P::kAbove, 0, 0, 5},
      {A::kViewSelector, {28, 305, 68, 333}, "VIEW", "size", P::kSide, 0, 0, 0},
      {A::kPanelSwitch, {31, 273, 61, 299}, nullptr, nullptr, P::kNone, 0, 0, 0},
  };
  // The table is built on the first call and lives until the program ends, so callers may keep the
  // reference. Row order matters: later controls are painted over earlier ones, and the random
  // tilt of a single label depends on how many come before it.
  return controls;
}

// An outline lists its corners in order, starting at the upper left one, where the title goes.
// PanelArt::Section closes it and rounds the corners. It needs right angles and no repeated point.
// Sides under 8 long are allowed but get smaller corners: the step of 4 at OSC's lower left has
// corners of radius 2 instead of 4.
const std::vector<SectionSpec>& PanelLayout::Sections() {
  // A rectangle's outline from its box.
  auto box = [](double l, double t, double r, double b) {
    // The half-pixel inset puts a frame line of width 1 squarely on one row or column of pixels.
    // The VOICES box from 92 to 248 becomes 92.5 to 247.5, so its sides fill columns 92 and 247
    // and stay inside the box. Outlines written out by hand carry the .5 themselves.
    return std::vector<OutlinePoint>{
        {l + 0.5, t + 0.5}, {r - 0.5, t + 0.5}, {r - 0.5, b - 0.5}, {l + 0.5, b - 0.5}};
  };
  // OSC and VCF fit together: OSC reaches out to 393.5 between 206.5 and 241.5, and VCF draws back
  // to 397.5 between 202.5 and 245.5, which leaves 4 between them. Moving one edge means moving
  // the other. The light inside the bulge has its centre at 381, 220.5. The number after OUT's
  // points is the left end of its title; the usual place would be 582.5 + 9.5 = 592.
  static const std::vector<SectionSpec> sections = {
      {"VOICES", box(92, 24, 248, 84)},
      // Ends above the view selector: the small views draw it at full size, wider and taller
      // than its place on the scaled panel, and it must cover no frame.
      {"MODE", box(8, 96, 76, 302)},
      // Steps in at the lower left for the same selector, and out around LFO 1's 240 degree
      // light so that all three phase lights sit in the section of their knob.
      {"OSC",
       {{80.5, 96.5},
        {361.5, 96.5},
        {361.5, 206.5},
        {393.5, 206.5},
        {393.5, 241.5},
        {361.5, 241.5},
        {361.5, 342.5},
        {84.5, 342.5},
        {84.5, 296.5},
        {80.5, 296.5}}},
      {"VCF",
       {{366.5, 96.5},
        {577.5, 96.5},
        {577.5, 342.5},
        {366.5, 342.5},
        {366.5, 245.5},
        {397.5, 245.5},
        {397.5, 202.5},
        {366.5, 202.5}}},
      {"SYNC", box(582, 96, 796, 168)},
      // Narrowed at the upper right for the envelope sliders' section, centred on its sliders;
      // the title stands clear of the drive halo, whose picture stops the frame.
      {"OUT",
       {{582.5, 172.5},
        {817.5, 172.5},
        {817.5, 212.5},
        {795.5, 212.5},
        {795.5, 342.5},
        {582.5, 342.5}},
       712},
      {"VCA", box(822, 96, 962, 200)},
      {"FX", box(798, 216, 994, 343)},
  };
  // The outlines do not overlap. Their shade is translucent, so a shared area would be tinted
  // twice and show as a darker patch.
  return sections;
}

}  // namespace zelk::skin

namespace zelk::skin {

// A row gives x, baseline, alignment, printed text, handwritten label and tape number. Alignment
// -1 starts the text at x, 0 centres it and 1 ends it there, as VER does at 929, just left of the
// version digits. Without a label the print stays visible on the labelled panel. Scale texts
// follow the slider ticks: the filter type slider, 209 to 249 with three ticks, has them at 215,
// 229 and 243, and LP, BP W and BP N have baselines 3 lower so that the letters centre on the
// ticks.
const std::vector<LegendSpec>& PanelLayout::Legends() {
  // Baseline positions on the full-size panel.
  static const std::vector<LegendSpec> legends = {
      // Voice modes beside their buttons, top (value 1) to bottom.
      {52, 164, -1, "NOISE", nullptr, 0},
      {52, 178, -1, "MONO", nullptr, 0},
      {52, 192, -1, "UNI 2", nullptr, 0},
      {52, 206, -1, "UNI 4", nullptr, 0},
      {52, 220, -1, "UNI 8", nullptr, 0},
      {52, 234, -1, "DUO", nullptr, 0},
      {52, 248, -1, "POLY 8", nullptr, 0},
      {52, 262, -1, "POLY 16", nullptr, 0},
      // Left-hand controls of the keyboard strip.
      {57, 377, 0, "MW DEPTH", "wheel to lfo", 0},
      {59, 433, 0, "PB RANGE", "bend range", 0},
      {181, 370, 0, "VELO", "velocity", 0},
      // Semitone scales.
      {105, 143.5, -1, "+12", nullptr, 0},
      {105, 170.5, -1, "0", nullptr, 0},
      {105, 196.5, -1, "-12", nullptr, 0},
      {112, 263.5, -1, "+12", nullptr, 0},
      {112, 290.5, -1, "0", nullptr, 0},
      {112, 316.5, -1, "-12", nullptr, 0},
      // Detune scale under the horizontal slider.
      {175, 305, 0, "-50", nullptr, 0},
      {203, 305, 0, "0", nullptr, 0},
      {231, 305, 0, "+50", nullptr, 0},
      // Cutoff modulation source, its two ends.
      {411, 192, 0, "ENV", "envelope", 6},
      {411, 244, 0, "LFO", "lfo", 0},
      // Filter types, top to bottom.
      {516, 218, -1, "LP", "low pass", 0},
      {516, 232, -1, "BP W", "wide", 0},
      {516, 246, -1, "BP N", "narrow", 0},
      // Tempo sync.
      {702, 109, 0, "BEATS", "beats", 0},
      // LFO 1's three phase lights.
      {263, 204, 0, "120\u00b0", nullptr, 0},
      {265, 267, 0, "0\u00b0", nullptr, 0},
      {381, 236, 0, "240\u00b0", nullptr, 0},
      // The drive knob's scale, inside its halo.
      {621, 253, 0, "0", nullptr, 0},
      {637, 200, 0, "5", nullptr, 0},
      {654, 253, 0, "10", nullptr, 0},
      // LFO 2's tremolo light.
      {706, 231.5, -1, "TREM", nullptr, 0},
      // Stereo output socket and version read-out.
      {259, 12, -1, "ST OUT", "stereo", 0},
      {929, 76, 1, "VER", nullptr, 0},
  };
  // As with the other tables, one lasting copy is shared by all callers. The strip numbered 6 has
  // a single member, ENV, so it is laid out as one line but gets the smaller tilt of the shared
  // strips.
  return legends;
}

}  // namespace zelk::skin
