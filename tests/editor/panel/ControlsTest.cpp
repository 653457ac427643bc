/*
 * Tests the panel's switches, sliders and mode column by pressing at fixed coordinates and reading
 * back the value, box or picture number. Most widgets get a null plug-in and a strip without an
 * image, as their geometry and values need neither. The right-press tests use an EditorTestPlug,
 * whose window records value requests and whose edit list shows what reached the host.
 */
#include <gtest/gtest.h>

#include "editor/ICycleSwitch.h"
#include "editor/JumpSlider.h"
#include "editor/ModeColumn.h"
#include "synth/ParamTable.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::ICycleSwitch;
using zelk::editor::IFrameWidget;
using zelk::editor::JumpSlider;
using zelk::editor::ModeColumn;
using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;

namespace zelk {

namespace {

const IMouseState kLeft{true, false, false, false, false};
const IMouseState kRight{false, true, false, false, false};

// Frames are stacked vertically, so one frame is height / frames tall. The null image is enough
// wherever nothing is drawn.
ISkinBitmap Strip(int width, int height, int frames) {
  return ISkinBitmap{nullptr, width, height, frames};
}

struct FrameCase {
  int frames;
  double value;
  // Frames count from 1.
  int frame;
};

TEST(FrameChoice, NearestEvenlySpacedFrameWithinTheStrip) {
  const FrameCase cases[] = {
      {136, 0.0, 1}, {136, 1.0, 136}, {136, 0.5, 69}, {135, 0.5, 68},  {2, 0.49, 1},
      {2, 0.5, 2},   {7, 1.0 / 6, 2}, {136, -0.3, 1}, {136, 1.7, 136}, {1, 0.9, 1},
      {0, 0.5, 1},   {4, 0.25, 2},    {4, 0.75, 3},   {50, 0.01, 1},   {50, 0.011, 2},
  };
  for (const FrameCase& c : cases) {
    // The frame is 1 + round(value * (frames - 1)), with halves going up: 136 frames at 0.5 give
    // 67.5, rounded to 68, so frame 69. Values outside 0 to 1 are held at the ends, and an empty
    // strip still answers 1.
    EXPECT_EQ(IFrameWidget::FrameFor(c.frames, c.value), c.frame)
        << c.frames << " frames, value " << c.value;
  }
}

TEST(FrameChoice, ModeColumnCountsFromTheBottomButton) {
  const FrameCase cases[] = {{8, 0.0, 8}, {8, 1.0, 1}, {8, 3.0 / 7, 5}, {8, -1.0, 8}, {8, 2.0, 1}};
  for (const FrameCase& c : cases) {
    // The order is reversed: 3/7 is three steps up from the bottom, 8 - 3 = 5.
    EXPECT_EQ(ModeColumn::FrameFor(c.frames, c.value), c.frame) << "value " << c.value;
  }
}

TEST(FrameWidget, BoxIsOneFrameOfTheStrip) {
  const IFrameWidget widget(nullptr, 10, 20, -1, Strip(20, 1500, 25), IBlend::BlendAlpha);
  // 1500 / 25 = 60 pixels high, so the box spans 20 to 80.
  EXPECT_EQ(widget.box, (IBox{10, 20, 30, 80}));
  EXPECT_EQ(widget.hitBox, widget.box);
}

TEST(CycleSwitch, SevenPressesWalkThroughSevenPicturesAndBack) {
  ICycleSwitch clutter(nullptr, 654, 0, kParamClutter, Strip(184, 868, 7), true);
  for (int press = 1; press <= 6; ++press) {
    clutter.PressAt(700, 50, kLeft);
    // Seven pictures are six steps apart, so each press adds 1/6; the tolerance absorbs rounding
    // in the sum.
    EXPECT_NEAR(clutter.value, press / 6.0, 1e-12);
    EXPECT_EQ(IFrameWidget::FrameFor(7, clutter.value), press + 1);
  }
  clutter.PressAt(700, 50, kLeft);
  // The wrap must land on exactly 0, with no rounding residue.
  EXPECT_EQ(clutter.value, 0.0);
}

TEST(CycleSwitch, TwoPictureSwitchToggles) {
  ICycleSwitch toggle(nullptr, 0, 0, -1, Strip(20, 72, 2), true);
  toggle.PressAt(1, 1, kLeft);
  EXPECT_EQ(toggle.value, 1.0);
  toggle.PressAt(1, 1, kLeft);
  EXPECT_EQ(toggle.value, 0.0);
}

TEST(CycleSwitch, RightPressAsksForAValueAndPushesItUnchanged) {
  // Declared before the widget that points to it, so it is destroyed after it.
  EditorTestPlug plug;
  ICycleSwitch shape(&plug, 123, 149, kParamShape1, Strip(20, 72, 2), true);
  shape.SetFromPlug(1.0);
  shape.PressAt(125, 150, kRight);
  EXPECT_EQ(shape.value, 1.0);
  ASSERT_EQ(plug.Window().popupsFor.size(), 1u);
  EXPECT_EQ(plug.Window().popupsFor[0], &shape);
  ASSERT_FALSE(plug.edits.empty());
  EXPECT_EQ(plug.edits.back().paramIndex, kParamShape1);
  EXPECT_EQ(plug.edits.back().normalized, 1.0);
}

TEST(CycleSwitch, SmallViewScalesItsPositionAndCentresATallerClickZone) {
  const ICycleSwitch full(nullptr, 775, 185, -1, Strip(32, 24, 2), true, 32);
  EXPECT_EQ(full.box, (IBox{775, 185, 807, 197}));
  // The 12-pixel picture is centred in a 32-pixel zone: the middle is 191, and 191 - 16 = 175.
  EXPECT_EQ(full.hitBox, (IBox{775, 175, 807, 207}));
  const ICycleSwitch small(nullptr, 775, 185, -1, Strip(24, 18, 2), false, 24);
  // Positions are scaled by 0.75 and cut down: 775 gives 581.25, so 581, and 185 gives 138.75, so
  // 138. The middle of the 9-pixel picture is 142.5; less 12 that is 130.5, cut to 130.
  EXPECT_EQ(small.box, (IBox{581, 138, 605, 147}));
  EXPECT_EQ(small.hitBox, (IBox{581, 130, 605, 154}));
}

struct SliderCase {
  int at;  // y for the vertical slider, x for the horizontal one
  double value;
};

TEST(JumpSlider, MarginsOfSixPixelsReachBothEnds) {
  // Box 82, 138, 102, 198: the travel is 48 pixels between the margins.
  JumpSlider vertical(nullptr, 82, 138, -1, Strip(20, 1500, 25), true, false);
  ASSERT_EQ(vertical.box, (IBox{82, 138, 102, 198}));
  const SliderCase verticalCases[] = {
      {144, 1.0}, {192, 0.0}, {168, 0.5}, {138, 1.0}, {197, 0.0}, {156, 0.75},
  };
  for (const SliderCase& c : verticalCases) {
    // The value is (192 - y) / 48, held to 0 to 1, so y 156 gives 36 / 48 = 0.75, and presses
    // inside the margins give the ends.
    vertical.PressAt(90, c.at, kLeft);
    EXPECT_DOUBLE_EQ(vertical.value, c.value) << "y " << c.at;
  }
  // Box 169, 310, 237, 326: 56 pixels of travel.
  JumpSlider horizontal(nullptr, 169, 310, -1, Strip(68, 752, 47), true, true);
  const SliderCase horizontalCases[] = {{175, 0.0}, {231, 1.0}, {203, 0.5}, {170, 0.0}, {236, 1.0}};
  for (const SliderCase& c : horizontalCases) {
    // Here the value grows to the right: (203 - 175) / 56 = 0.5.
    horizontal.PressAt(c.at, 318, kLeft);
    EXPECT_DOUBLE_EQ(horizontal.value, c.value) << "x " << c.at;
  }
}

TEST(JumpSlider, FollowsTheDragAndIgnoresTheDeltas) {
  JumpSlider slider(nullptr, 82, 138, -1, Strip(20, 1500, 25), true, false);
  slider.PressAt(90, 192, kLeft);
  // Only the position counts: (192 - 168) / 48 = 0.5, whereas a delta of -100 would have run to
  // the end.
  slider.DragTo(90, 168, 0, -100, kLeft);
  EXPECT_DOUBLE_EQ(slider.value, 0.5);
}

TEST(JumpSlider, RightPressOnlyAsksForAValue) {
  EditorTestPlug plug;
  JumpSlider slider(&plug, 82, 138, kParamSemitone1, Strip(20, 1500, 25), true, false);
  slider.SetFromPlug(0.25);
  const size_t editsBefore = plug.edits.size();
  // A left press at this height would set 1.0. Unlike the cycle switch, the slider pushes no edit
  // on a right press.
  slider.PressAt(90, 144, kRight);
  EXPECT_EQ(slider.value, 0.25);
  EXPECT_EQ(plug.edits.size(), editsBefore);
  EXPECT_EQ(plug.Window().popupsFor.size(), 1u);
}

TEST(ModeColumn, PressPicksTheButtonAndDoubleClickPressesAgain) {
  ModeColumn column(nullptr, 21, 154, -1, Strip(28, 896, 8));
  ASSERT_EQ(column.box, (IBox{21, 154, 49, 266}));
  column.SetFromPlug(0.0);
  // Each button is 112 / 8 = 14 pixels high. y 160 is 6 below the top, so button 0 and value 1; y
  // 260 is 106 below, so button 7 and value 0.
  column.PressAt(30, 160, kLeft);
  EXPECT_DOUBLE_EQ(column.value, 1.0);
  EXPECT_EQ(ModeColumn::FrameFor(8, column.value), 1);
  // A double click acts as a press at its own position, so a quick second click on another button
  // still selects it.
  column.DoubleClickAt(30, 260, kLeft);
  EXPECT_DOUBLE_EQ(column.value, 0.0);
  EXPECT_EQ(ModeColumn::FrameFor(8, column.value), 8);
}

}  // namespace

}  // namespace zelk
