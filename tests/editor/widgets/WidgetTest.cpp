/*
 * Checks how a single widget handles its value, whether it comes from the plug-in, the mouse or a
 * prompt. The tests call the widget directly and no window is opened. Results show in the widget's
 * own fields and in the edits the plug-in records, so each test can tell a change that was sent on
 * from one that stayed local.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/IGraphicsCore.h"
#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/ProbeWidget.h"
#include "tests/editor/widgets/TestEditor.h"

using zelk::graphics::IBox;
using zelk::graphics::IMouseState;

namespace zelk {

namespace {

class WidgetTest : public ::testing::Test {
protected:
  GraphicsTestPlug plug;
  ProbeWidget widget{&plug, "w", IBox{0, 0, 10, 10}, GraphicsTestPlug::kLevel, nullptr};
};

TEST_F(WidgetTest, FirstValueFromThePlugInBecomesTheDoubleClickDefault) {
  widget.SetFromPlug(0.7);
  EXPECT_DOUBLE_EQ(widget.value, 0.7);
  EXPECT_DOUBLE_EQ(widget.defaultValue, 0.7);
  widget.SetFromPlug(0.2);
  EXPECT_DOUBLE_EQ(widget.defaultValue, 0.7);
  widget.DoubleClickAt(1, 1, IMouseState{});
  EXPECT_DOUBLE_EQ(widget.value, 0.7);
  ASSERT_FALSE(plug.edits.empty());
  EXPECT_EQ(plug.edits.back().paramIndex, GraphicsTestPlug::kLevel);
  EXPECT_DOUBLE_EQ(plug.edits.back().normalized, 0.7);
}

TEST_F(WidgetTest, DefaultKeepsTheUnclampedFirstValue) {
  widget.SetFromPlug(1.5);
  EXPECT_DOUBLE_EQ(widget.value, 1.0);
  EXPECT_DOUBLE_EQ(widget.defaultValue, 1.5);
}

TEST_F(WidgetTest, DoubleClickBeforeAnyValueChangesNothing) {
  widget.value = 0.3;
  // Writing the value field directly sets no default; only SetFromPlug does, so the double click
  // has nothing to go back to.
  widget.DoubleClickAt(1, 1, IMouseState{});
  EXPECT_DOUBLE_EQ(widget.value, 0.3);
  EXPECT_TRUE(plug.edits.empty());
}

TEST_F(WidgetTest, SameValueFromThePlugInSchedulesNoPaint) {
  widget.SetFromPlug(0.4);
  // Two rounds settle the widget after the first 0.4. The assertion below confirms it, so a paint
  // wanted later could come only from the repeated value.
  widget.MarkClean();
  widget.MarkClean();
  ASSERT_FALSE(widget.NeedsPaint());
  widget.SetFromPlug(0.4);
  EXPECT_FALSE(widget.NeedsPaint());
  EXPECT_FALSE(widget.repaintPending);
}

TEST_F(WidgetTest, WheelStepsAreFinerWithShiftOrControlAndClampToTheRange) {
  struct Case {
    IMouseState mouse;
    int steps;
    double start, expected;
  };
  IMouseState shift, control;
  shift.shift = true;
  control.control = true;
  // A step is worth 0.01, or 0.001 with Shift or Control: three steps from 0.5 give 0.53 or 0.503.
  // The last two cases would reach 1.05 and -0.05 and stop at the ends of the range.
  const Case cases[] = {
      {IMouseState{}, 3, 0.5, 0.53},  {shift, 3, 0.5, 0.503},          {control, -2, 0.5, 0.498},
      {IMouseState{}, 10, 0.95, 1.0}, {IMouseState{}, -10, 0.05, 0.0},
  };
  for (const Case& c : cases) {
    widget.value = c.start;
    widget.WheelAt(1, 1, c.mouse, c.steps);
    EXPECT_NEAR(widget.value, c.expected, 1e-12);
    // Each case ends on a value other than its start, so the last edit recorded belongs to this
    // round.
    EXPECT_NEAR(plug.edits.back().normalized, c.expected, 1e-12);
  }
}

TEST_F(WidgetTest, FromUserPushesOnlyAChange) {
  widget.value = 0.25;
  widget.SetFromUser(0.25);
  EXPECT_TRUE(plug.edits.empty());
  widget.SetFromUser(0.75);
  ASSERT_EQ(plug.edits.size(), 1u);
  EXPECT_DOUBLE_EQ(plug.edits[0].normalized, 0.75);
  EXPECT_TRUE(widget.repaintPending);
}

TEST_F(WidgetTest, GreyingPaintsAtAQuarterWeight) {
  widget.SetGreyed(true);
  EXPECT_FLOAT_EQ(widget.blend.weight, 0.25f);
  widget.SetGreyed(false);
  EXPECT_FLOAT_EQ(widget.blend.weight, 1.0f);
}

TEST_F(WidgetTest, AskForValueNeedsABoundWidgetThatAllowsPrompts) {
  // Attached but never opened: repaintPending is what shows whether a request got past the
  // widget's own checks.
  auto* editor = new TestEditor(&plug, 100, 100);
  plug.AttachEditor(editor);
  widget.MarkClean();
  widget.noPrompt = true;
  widget.AskForValue();
  EXPECT_FALSE(widget.repaintPending);
  widget.noPrompt = false;
  widget.AskForValue();
  EXPECT_TRUE(widget.repaintPending);

  // Index -1 binds the widget to no parameter, so the request ends before a repaint is scheduled.
  ProbeWidget unbound(&plug, "u", IBox{0, 0, 1, 1}, -1, nullptr);
  unbound.MarkClean();
  unbound.AskForValue();
  EXPECT_FALSE(unbound.repaintPending);
  // A parameter index beyond the plug-in's list opens nothing but still schedules a repaint.
  ProbeWidget stray(&plug, "s", IBox{0, 0, 1, 1}, 99, nullptr);
  stray.MarkClean();
  stray.AskForValue();
  EXPECT_TRUE(stray.repaintPending);
  EXPECT_EQ(editor->Popup(), nullptr);
}

}  // namespace

}  // namespace zelk
