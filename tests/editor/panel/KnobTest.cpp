/*
 * Drives the panel's knobs by relative drags, without a window or pixels, and checks the values
 * that come out. The fourth argument of DragTo is the vertical movement, and a negative one raises
 * the value. A plain knob adds each drag to its value, while the stepped and centred ones keep an
 * accumulator and derive the value from it; SetFromPlug restarts that accumulator. The expected
 * fractions follow from a travel of six picture heights, 144 pixels for a 24-pixel knob.
 */
#include <gtest/gtest.h>

#include "editor/CentreKnob.h"
#include "editor/GlowKnob.h"
#include "editor/StepKnob.h"

using zelk::editor::CentreKnob;
using zelk::editor::GlowKnob;
using zelk::editor::IKnobWidget;
using zelk::editor::StepKnob;
using zelk::graphics::IBox;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;

namespace zelk {

namespace {

const IMouseState kLeft{true, false, false, false, false};

// The height is that of the whole strip, so one frame is height / frames: 3264 / 136 = 24 pixels.
// The bitmap is null because nothing here paints.
ISkinBitmap Strip(int width, int height, int frames) {
  return ISkinBitmap{nullptr, width, height, frames};
}

TEST(Knob, SixBoxHeightsOfDragSweepTheRange) {
  IKnobWidget knob(nullptr, 0, 0, -1, Strip(24, 3264, 136));
  knob.DragTo(0, 0, 0, -72, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 0.5);
  knob.DragTo(0, 0, 0, 36, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 0.25);
  knob.DragTo(0, 0, 50, 0, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 0.25);
}

TEST(Knob, AtTheTopItRemembersNoOvershoot) {
  IKnobWidget knob(nullptr, 0, 0, -1, Strip(24, 3264, 136));
  knob.value = 1.0;
  knob.DragTo(0, 0, 0, -50, kLeft);
  EXPECT_EQ(knob.value, 1.0);
  knob.DragTo(0, 0, 0, 1, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 1.0 - 1.0 / 144);
}

TEST(Knob, HorizontalKnobUsesTheBoxWidth) {
  // The last argument is the travel in box widths: 24 * 2 = 48 pixels, of which 12 give 0.25.
  IKnobWidget knob(nullptr, 0, 0, -1, Strip(24, 3264, 136), true, 2.0);
  knob.DragTo(0, 0, 12, 0, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 0.25);
}

// The tempo-sync knob: 10 positions, 36 pixels high, so 24 pixels of drag are one step.
StepKnob SyncKnob() { return StepKnob(nullptr, 0, 0, -1, Strip(44, 360, 10), 10); }

TEST(StepKnob, SlowDragsBuildUpToTheNextStep) {
  StepKnob knob = SyncKnob();
  for (int pixel = 0; pixel < 23; ++pixel) {
    knob.DragTo(0, 0, 0, -1, kLeft);
    EXPECT_EQ(knob.value, 0.0) << "after " << pixel + 1 << " pixels";
  }
  knob.DragTo(0, 0, 0, -3, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 1.0 / 9);
  knob.DragTo(0, 0, 0, -24, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 2.0 / 9);
}

TEST(StepKnob, OvershootAtTheTopStaysInTheAccumulatorUnlessItPassesAStep) {
  StepKnob knob = SyncKnob();
  knob.DragTo(0, 0, 0, -216, kLeft);
  ASSERT_DOUBLE_EQ(knob.value, 1.0);
  // Less than a step beyond the top: kept, and has to be dragged back first.
  knob.DragTo(0, 0, 0, -12, kLeft);
  EXPECT_EQ(knob.value, 1.0);
  knob.DragTo(0, 0, 0, 11, kLeft);
  EXPECT_EQ(knob.value, 1.0);
  // The accumulator is now 12 - 11 - 2 = -1 pixel from the top, and positions round down, so this
  // is already step 8.
  knob.DragTo(0, 0, 0, 2, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 8.0 / 9);

  // A whole step beyond: the written value exceeds 1 and is clamped, so the next drag starts
  // again from 1.
  StepKnob far = SyncKnob();
  far.DragTo(0, 0, 0, -216, kLeft);
  far.DragTo(0, 0, 0, -30, kLeft);
  EXPECT_EQ(far.value, 1.0);
  far.DragTo(0, 0, 0, 1, kLeft);
  EXPECT_DOUBLE_EQ(far.value, 8.0 / 9);
}

TEST(StepKnob, AValueFromElsewhereRestartsTheAccumulator) {
  StepKnob knob = SyncKnob();
  knob.DragTo(0, 0, 0, -20, kLeft);
  knob.SetFromPlug(5.0 / 9);
  // Had the earlier 20 pixels been kept, these 4 would complete a step and give 6/9.
  knob.DragTo(0, 0, 0, -4, kLeft);
  EXPECT_DOUBLE_EQ(knob.value, 5.0 / 9);
}

struct DetentCase {
  double accumulated;
  double value;
};

TEST(CentreKnob, MiddleFifthOfTheTravelHoldsTheCentre) {
  // Outside 0.4 to 0.6 the travel is stretched by 1.25, so both ends are still reached: 0.39 *
  // 1.25 = 0.4875 and 0.5 + (0.8 - 0.6) * 1.25 = 0.75.
  const DetentCase cases[] = {{0.0, 0.0}, {0.2, 0.25}, {0.4, 0.5}, {0.45, 0.5},
                              {0.6, 0.5}, {0.8, 0.75}, {1.0, 1.0}, {0.39, 0.4875}};
  for (const DetentCase& c : cases) {
    EXPECT_NEAR(CentreKnob::Detent(c.accumulated), c.value, 1e-12) << c.accumulated;
  }
}

TEST(CentreKnob, SmallDragsAtTheCentreStayAtExactlyHalf) {
  CentreKnob knob(nullptr, 0, 0, -1, Strip(24, 3264, 136));
  knob.SetFromPlug(0.5);
  for (int pixel = 0; pixel < 14; ++pixel) {
    knob.DragTo(0, 0, 0, -1, kLeft);
    EXPECT_EQ(knob.value, 0.5);
  }
  // The accumulator is at 0.5 + 14/144, past 0.6.
  knob.DragTo(0, 0, 0, -1, kLeft);
  EXPECT_NEAR(knob.value, 0.5 + (0.5 + 15.0 / 144 - 0.6) * 1.25, 1e-12);
}

TEST(CentreKnob, APresetValueIsTakenOverAsTheAccumulator) {
  CentreKnob knob(nullptr, 0, 0, -1, Strip(24, 3264, 136));
  knob.SetFromPlug(0.7);
  knob.DragTo(0, 0, 0, -1, kLeft);
  // The value falls below 0.7 although the drag goes up, because 0.7 is taken as a position in the
  // travel and then passes through the detent.
  EXPECT_NEAR(knob.value, 0.634, 0.0005);
  EXPECT_NEAR(knob.value, 0.5 + (0.7 + 1.0 / 144 - 0.6) * 1.25, 1e-12);
}

TEST(GlowKnob, HaloBrightensFasterThanTheKnobTurns) {
  // Frames count from 1. Spread evenly, 0.5 would be frame 15.5 of 30, so at 13 the halo lags in
  // the first half and catches up in the second.
  EXPECT_EQ(GlowKnob::GlowFrameFor(30, 0.5), 13);
  EXPECT_EQ(GlowKnob::KnobFrameFor(136, 0.5), 69);
  EXPECT_EQ(GlowKnob::GlowFrameFor(30, 0.0), 1);
  EXPECT_EQ(GlowKnob::GlowFrameFor(30, 1.0), 30);
}

TEST(GlowKnob, KnobPictureSitsInsideTheHaloAndTurnsSlowly) {
  GlowKnob full(nullptr, 572, 169, -1, true, Strip(132, 2760, 30), Strip(36, 4896, 136));
  EXPECT_EQ(full.box, (IBox{572, 169, 704, 261}));
  EXPECT_EQ(full.hitBox, (IBox{619, 210, 655, 246}));
  // The travel is six heights of the 92-pixel halo frame, 552 pixels, and not six of the 36-pixel
  // knob picture.
  full.DragTo(0, 0, 0, -92, kLeft);
  EXPECT_DOUBLE_EQ(full.value, 1.0 / 6);
  // The position is given at full size for both scales: 572 * 0.75 = 429, and 169 * 0.75 = 126.75
  // is cut to 126.
  const GlowKnob small(nullptr, 572, 169, -1, false, Strip(99, 2070, 30), Strip(27, 3672, 136));
  EXPECT_EQ(small.box, (IBox{429, 126, 528, 195}));
  EXPECT_EQ(small.hitBox, (IBox{464, 156, 491, 183}));
}

}  // namespace

}  // namespace zelk
