/*
 * Keeps the editor's layout as one constant table that pairs each widget's full-size box with its
 * box in the smaller view. Rows are written through a small builder: its constructor fills in the
 * common defaults, and chained calls each return a copy with one aspect changed. The results are
 * stored as plain LayoutRow values, so readers of the table never meet the builder. EditorLayout
 * hands out a view of the table, and ViewBox gives the editor size for the chosen scale and
 * keyboard setting. Nothing here changes at run time.
 */
#include "editor/EditorLayout.h"

#include "synth/ParamTable.h"

using zelk::graphics::IBox;

namespace zelk::editor {

namespace {

using W = LayoutWidget;

// Builds rows readably: a kind, image, number and the two boxes, then what differs.
struct R : LayoutRow {
  // The base is filled by position, so reordering LayoutRow's members means reordering this list
  // too. Image and number are both int, and full and small are both IBox, so a swap there would
  // still compile.
  constexpr R(W widget, int image, int number, IBox full, IBox small)
      : LayoutRow{widget,
                  LayoutViews::kAll,
                  image,
                  number,
                  LayoutRole::kNone,
                  full,
                  small,
                  LayoutHit::kSame,
                  {},
                  {},
                  0,
                  0,
                  false,
                  false} {}
  // For rows that lie on the keyboard part of the panel. Their full-size boxes start at y 383 or
  // below, past the 348 pixels that remain when the keyboard is hidden.
  constexpr R Keyboard() const { return In(LayoutViews::kKeyboard); }
  // Like the other modifiers, this works on a copy and returns it, which lets calls chain inside a
  // constant expression. Their order matters only when two set the same field; then the last one
  // wins.
  constexpr R In(LayoutViews v) const {
    R r = *this;
    r.views = v;
    return r;
  }
  // The role changes how the row's number is read: 3 is the fourth voice under kVoiceLight but
  // kLightOsc1 under kIndicatorLight.
  constexpr R Role(LayoutRole role) const {
    R r = *this;
    r.role = role;
    return r;
  }
  // Sets the mode along with both boxes, since the boxes count only under kGiven. They are panel
  // coordinates, not offsets from the drawn box. The drive knob is drawn 132 by 92 but has a 36 by
  // 36 hit box, while the distortion switch is drawn 12 high and gets 32.
  constexpr R Hit(IBox fullHit, IBox smallHit) const {
    R r = *this;
    r.hit = LayoutHit::kGiven;
    r.fullHit = fullHit;
    r.smallHit = smallHit;
    return r;
  }
  // An empty fullHit does not by itself mean no hit area, because kSame rows leave it empty too;
  // the mode decides. The startup sweep depends on this: it covers many knobs and comes after
  // them, so a mouse search from the end would meet it first.
  constexpr R NoHit() const {
    R r = *this;
    r.hit = LayoutHit::kNone;
    return r;
  }
  // Takes a value per scale because pixel measures shrink and counts do not: the distortion
  // switch's hit height goes from 32 to 24, while the sync knob has 10 steps at both sizes.
  constexpr R Option(int full, int small) const {
    R r = *this;
    r.fullOption = full;
    r.smallOption = small;
    return r;
  }
  // Used by the cable light alone, which shares kParamEffectStereo with a switch further down the
  // table.
  constexpr R NoPrompt() const {
    R r = *this;
    r.noPrompt = true;
    return r;
  }
  constexpr R PressOnDoubleClick() const {
    R r = *this;
    r.doubleClickAsPress = true;
    return r;
  }
};

// The sixteen lights form two rows of eight. At full size they stand 15 pixels apart, with the
// second row 7 to the right and 12 lower, so the 32-pixel glows overlap their neighbours.
constexpr R Voice(int voice, IBox full, IBox small) {
  return R(W::kGlowLight, kImgGlowRed, voice, full, small).Role(LayoutRole::kVoiceLight).NoHit();
}

// The light is identified by its enum value, not its place in the table, where kLightLfo1Phase1
// comes before kLightLfo1Phase0.
constexpr R Light(int image, IndicatorLight light, IBox full, IBox small) {
  return R(W::kGlowLight, image, light, full, small).Role(LayoutRole::kIndicatorLight).NoHit();
}

constexpr LayoutRow kRows[] = {
    R(W::kPanelSwitch, -1, -1, {0, 0, 1000, 524}, {0, 0, 750, 393})
        .Hit({31, 273, 61, 299}, {23, 204, 45, 224}),
    R(W::kKnob, kImgTinyKnob, kParamModLfo1Scale, {37, 398, 53, 414}, {28, 298, 40, 310})
        .Keyboard(),
    R(W::kKnob, kImgTinyKnob, kParamModLfo2Scale, {62, 398, 78, 414}, {46, 298, 58, 310})
        .Keyboard(),
    R(W::kKnob, kImgTinyKnob, kParamBendRange1, {39, 454, 55, 470}, {29, 340, 41, 352}).Keyboard(),
    R(W::kKnob, kImgTinyKnob, kParamBendRange2, {63, 454, 79, 470}, {47, 340, 59, 352}).Keyboard(),
    R(W::kPitchWheel, kImgWheel1, -1, {92, 385, 116, 480}, {69, 288, 87, 359})
        .Keyboard()
        .Role(LayoutRole::kPitchWheel),
    R(W::kModWheel, kImgWheel2, kParamModWheel, {120, 385, 143, 480}, {90, 288, 107, 359})
        .Keyboard()
        .Role(LayoutRole::kModWheel),
    R(W::kKnob, kImgTinyKnob, kParamVelocityToAmp, {172, 383, 188, 399}, {129, 287, 141, 299})
        .Keyboard(),
    R(W::kKnob, kImgTinyKnob, kParamVelocityToFilter, {173, 421, 189, 437}, {130, 315, 142, 327})
        .Keyboard(),
    R(W::kCentreKnob, kImgTinyKnob, kParamKeyTracking, {174, 473, 190, 489}, {130, 354, 142, 366})
        .Keyboard(),
    R(W::kKeys, -1, -1, {}, {}).Keyboard().Role(LayoutRole::kFirstKey),
    R(W::kCycleSwitch, kImgClutter, kParamClutter, {654, 0, 838, 124}, {490, 0, 628, 93})
        .Hit({654, 20, 800, 90}, {490, 15, 600, 67})
        .PressOnDoubleClick(),
    Voice(0, {99, 35, 131, 67}, {74, 26, 98, 50}),
    Voice(1, {114, 35, 146, 67}, {85, 26, 109, 50}),
    Voice(2, {129, 35, 161, 67}, {96, 26, 120, 50}),
    Voice(3, {144, 35, 176, 67}, {108, 26, 132, 50}),
    Voice(4, {159, 35, 191, 67}, {119, 26, 143, 50}),
    Voice(5, {174, 35, 206, 67}, {130, 26, 154, 50}),
    Voice(6, {189, 35, 221, 67}, {141, 26, 165, 50}),
    Voice(7, {204, 35, 236, 67}, {153, 26, 177, 50}),
    Voice(8, {106, 47, 138, 79}, {79, 35, 103, 59}),
    Voice(9, {121, 47, 153, 79}, {90, 35, 114, 59}),
    Voice(10, {136, 47, 168, 79}, {102, 35, 126, 59}),
    Voice(11, {151, 47, 183, 79}, {113, 35, 137, 59}),
    Voice(12, {166, 47, 198, 79}, {124, 35, 148, 59}),
    Voice(13, {181, 47, 213, 79}, {135, 35, 159, 59}),
    Voice(14, {196, 47, 228, 79}, {147, 35, 171, 59}),
    Voice(15, {211, 47, 243, 79}, {158, 35, 182, 59}),
    R(W::kVersionDigits, kImgNumbers, -1, {933, 68, 961, 77}, {699, 51, 720, 57})
        .NoHit()
        .Option(5, 3),
    R(W::kPanicButton, kImgResetSwitch, -1, {939, 0, 991, 20}, {704, 0, 743, 15}),
    R(W::kCableLight, kImgStereoCable, kParamEffectStereo, {80, 0, 252, 16}, {60, 0, 189, 12})
        .Role(LayoutRole::kCable)
        .NoPrompt(),
    Light(kImgGlowRed, kLightLfo1Phase1, {248, 173, 280, 205}, {186, 129, 210, 153}),
    Light(kImgGlowRed, kLightLfo1Phase0, {250, 236, 282, 268}, {187, 177, 211, 201}),
    Light(kImgGlowGreen, kLightOsc1, {298, 152, 330, 184}, {223, 114, 247, 138}),
    Light(kImgGlowYellow, kLightLfo1Phase2, {366, 205, 398, 237}, {274, 153, 298, 177}),
    Light(kImgGlowGreen, kLightOsc2, {301, 254, 333, 286}, {225, 190, 249, 214}),
    Light(kImgGlowYellow, kLightFilterBeat, {601, 130, 633, 162}, {450, 97, 474, 121}),
    Light(kImgGlowGreen, kLightOutputBeat, {753, 130, 785, 162}, {564, 97, 588, 121}),
    Light(kImgGlowGreen, kLightTremolo, {696, 225, 728, 257}, {522, 168, 546, 192}),
    Light(kImgGlowGreen, kLightOutput, {780, 189, 812, 221}, {585, 141, 609, 165}),
    Light(kImgGlowRed, kLightOverload, {765, 226, 797, 258}, {573, 169, 597, 193}),
    R(W::kKnob, kImgTinyKnob, kParamPortamento, {24, 112, 40, 128}, {18, 83, 30, 95}),
    R(W::kKnob, kImgKnobCap, kParamShape1Width, {153, 157, 177, 181}, {115, 117, 133, 135}),
    R(W::kKnob, kImgKnobCap, kParamShape1WidthMod, {209, 157, 233, 181}, {157, 117, 175, 135}),
    R(W::kKnob, kImgKnobCap, kParamOsc1Level, {300, 130, 324, 154}, {225, 97, 243, 115}),
    R(W::kKnob, kImgKnobCap, kParamShape2Width, {158, 259, 182, 283}, {118, 194, 136, 212}),
    R(W::kKnob, kImgKnobCap, kParamFineTune2Mod, {214, 267, 238, 291}, {160, 200, 178, 218}),
    R(W::kKnob, kImgKnobCap, kParamOsc2Level, {304, 300, 328, 324}, {228, 224, 246, 242}),
    R(W::kKnob, kImgKnobCap, kParamLfo, {302, 213, 326, 237}, {226, 159, 244, 177}),
    R(W::kKnob, kImgKnobCap, kParamFilterSustain, {483, 140, 507, 164}, {362, 104, 380, 122}),
    R(W::kKnob, kImgKnobCap, kParamCutoffModAmount, {447, 221, 471, 245}, {335, 165, 353, 183}),
    R(W::kKnob, kImgKnobCap, kParamResonance, {377, 254, 401, 278}, {283, 190, 301, 208}),
    R(W::kKnob, kImgBigKnob, kParamCutoff, {422, 277, 458, 313}, {316, 207, 343, 234}),
    R(W::kKnob, kImgKnobCap, kParamHighPass, {539, 289, 563, 313}, {404, 216, 422, 234}),
    R(W::kStepKnob, kImgSyncKnob, kParamSyncBeats, {680, 123, 724, 159}, {510, 92, 543, 119})
        .Option(10, 10),
    R(W::kKnob, kImgKnobCap, kParamLfo2, {649, 297, 673, 321}, {487, 222, 505, 240}),
    R(W::kKnob, kImgKnobCap, kParamTremolo, {700, 297, 724, 321}, {525, 222, 543, 240}),
    R(W::kKnob, kImgKnobCap, kParamVibrato, {751, 297, 775, 321}, {563, 222, 581, 240}),
    R(W::kGlowKnob, kImgGlow, kParamDrive, {572, 169, 704, 261}, {429, 126, 528, 195})
        .Hit({619, 210, 655, 246}, {464, 156, 491, 183}),
    R(W::kKnob, kImgKnobCap, kParamOutputVolume, {738, 204, 762, 228}, {553, 152, 571, 170}),
    R(W::kCentreKnob, kImgKnobCap, kParamEffectLevel, {878, 251, 902, 275}, {658, 188, 676, 206}),
    R(W::kKnob, kImgTinyKnob, kParamEffectRate, {855, 300, 871, 316}, {641, 224, 653, 236}),
    R(W::kKnob, kImgTinyKnob, kParamEffectDepth, {888, 300, 904, 316}, {666, 224, 678, 236}),
    R(W::kKnob, kImgTinyKnob, kParamPhaserFreq1, {840, 227, 856, 243}, {630, 170, 642, 182}),
    R(W::kKnob, kImgTinyKnob, kParamPhaserFreq2, {827, 251, 843, 267}, {620, 188, 632, 200}),
    R(W::kKnob, kImgTinyKnob, kParamPhaserFreq3, {817, 276, 833, 292}, {613, 206, 625, 218}),
    R(W::kKnob, kImgTinyKnob, kParamPhaserFeedback, {814, 299, 830, 315}, {610, 224, 622, 236}),
    R(W::kKnob, kImgTinyKnob, kParamChorusDelay, {933, 228, 949, 244}, {700, 170, 712, 182}),
    R(W::kKnob, kImgTinyKnob, kParamChorusSpread, {932, 257, 948, 273}, {699, 192, 711, 204}),
    R(W::kCycleSwitch, kImgTrigSlider, kParamEffectStereo, {939, 294, 959, 328},
      {704, 220, 719, 245}),
    R(W::kCycleSwitch, kImgToggle, kParamDistortionFeedback, {775, 185, 807, 197},
      {581, 138, 605, 147})
        .Hit({775, 175, 807, 207}, {581, 130, 605, 154})
        .Option(32, 24),
    R(W::kModeColumn, kImgVoiceButtons, kParamVoiceMode, {21, 154, 49, 266}, {15, 115, 36, 199}),
    R(W::kJumpSlider, kImgSemitoneSlider, kParamSemitone1, {82, 138, 102, 198}, {61, 103, 76, 148}),
    R(W::kCycleSwitch, kImgShapeSlider, kParamShape1, {123, 149, 143, 185}, {92, 111, 107, 138}),
    R(W::kJumpSlider, kImgSemitoneSlider, kParamSemitone2, {89, 258, 109, 318}, {66, 193, 81, 238}),
    R(W::kCycleSwitch, kImgShapeSlider, kParamShape2, {127, 250, 147, 286}, {95, 187, 110, 214}),
    R(W::kJumpSlider, kImgFineTuneSlider, kParamFineTune2, {169, 310, 237, 326},
      {126, 232, 177, 244})
        .Option(1, 1),
    R(W::kJumpSlider, kImgFilterEnvSlider, kParamFilterHold, {400, 120, 416, 180},
      {300, 90, 312, 135}),
    R(W::kJumpSlider, kImgFilterEnvSlider, kParamFilterAttack, {425, 120, 441, 180},
      {318, 90, 330, 135}),
    R(W::kJumpSlider, kImgFilterEnvSlider, kParamFilterDecay, {449, 120, 465, 180},
      {336, 90, 348, 135}),
    R(W::kJumpSlider, kImgFilterEnvSlider, kParamFilterRelease, {531, 120, 547, 180},
      {398, 90, 410, 135}),
    R(W::kJumpSlider, kImgFiltModSlider, kParamCutoffModSource, {401, 195, 421, 235},
      {300, 146, 315, 176}),
    R(W::kJumpSlider, kImgFilterSlider, kParamFilterType, {493, 209, 513, 249},
      {369, 156, 384, 186}),
    R(W::kCycleSwitch, kImgTrigSlider, kParamSyncFilterEnv, {638, 122, 658, 156},
      {478, 91, 493, 116}),
    R(W::kCycleSwitch, kImgTrigSlider, kParamSyncOutputEnv, {733, 122, 753, 156},
      {549, 91, 564, 116}),
    R(W::kJumpSlider, kImgAmpEnvSlider, kParamOutputAttack, {845, 121, 865, 181},
      {633, 90, 648, 135}),
    R(W::kJumpSlider, kImgAmpEnvSlider, kParamOutputDecay, {870, 121, 890, 181},
      {652, 90, 667, 135}),
    R(W::kJumpSlider, kImgAmpEnvSlider, kParamOutputSustain, {894, 121, 914, 181},
      {670, 90, 685, 135}),
    R(W::kJumpSlider, kImgAmpEnvSlider, kParamOutputRelease, {919, 121, 939, 181},
      {689, 90, 704, 135}),
    R(W::kStartupSweep, -1, -1, {291, 135, 758, 403}, {178, 61, 645, 329})
        .In(LayoutViews::kKeyboard)
        .NoHit(),
    R(W::kStartupSweep, -1, -1, {291, 50, 758, 318}, {178, 1, 645, 269})
        .In(LayoutViews::kNoKeyboard)
        .NoHit(),
    R(W::kViewSelector, kImgViewButtons, -1, {28, 305, 68, 333}, {21, 228, 61, 256}),
    R(W::kDocLink, -1, -1, {335, 0, 670, 30}, {251, 0, 502, 22}),
};

}  // namespace

// The span points into an array with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const LayoutRow> EditorLayout() { return kRows; }

// Hiding the keyboard only lowers the bottom edge, so widgets shown in both views keep their
// coordinates; the startup sweep alone has a separate row for each.
IBox ViewBox(bool fullSize, bool keyboard) {
  if (fullSize) return keyboard ? IBox{0, 0, 1000, 524} : IBox{0, 0, 1000, 348};
  // Exactly three quarters of the full sizes: 524 becomes 393 and 348 becomes 261.
  return keyboard ? IBox{0, 0, 750, 393} : IBox{0, 0, 750, 261};
}

}  // namespace zelk::editor
