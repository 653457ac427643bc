/*
 * Checks how the editor routes pointer input and parameter changes to its widgets. A press goes to
 * the topmost widget that accepts it and makes that widget the capture; drags, wheel steps and the
 * release then follow the capture, and the release clears it. The results are read from the log
 * shared by the probes and from the plug's lists of begun and ended edits. Widget indices follow
 * the order of adding, so in the fixture the background is 0, lower is 1 and upper is 2.
 */
#include <gtest/gtest.h>

#include "tests/editor/widgets/CoreFixture.h"

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::plug::IPlugBase;

namespace zelk {

namespace {

using Log = std::vector<std::string>;

IMouseState Left() {
  IMouseState m;
  m.left = true;
  return m;
}

class Dispatch : public CoreFixture {
protected:
  // The two probes share the square from 30 to 50, so a point such as 40,40 tests the stacking
  // order, while 15,15 hits just lower and 60,60 just upper. Settling last empties the log, so the
  // tests can compare it as a whole.
  void SetUp() override {
    lower = Add("lower", IBox{10, 10, 50, 50}, GraphicsTestPlug::kLevel);
    upper = Add("upper", IBox{30, 30, 70, 70}, GraphicsTestPlug::kShape);
    Settle();
  }
  ProbeWidget *lower, *upper;
};

TEST_F(Dispatch, PressGoesToTheTopmostHitWidgetAndOpensAnEdit) {
  editor.DispatchPress(40, 40, Left());
  EXPECT_EQ(log, (Log{"upper:Press 40,40 L"}));
  EXPECT_EQ(plug.begun, (std::vector<int>{GraphicsTestPlug::kShape}));
  EXPECT_EQ(editor.CaptureIndex(), 2);
}

TEST_F(Dispatch, GreyedAndHiddenWidgetsLetThePressFallThrough) {
  upper->SetGreyed(true);
  editor.DispatchPress(40, 40, Left());
  // The release ends lower's capture before the second half of the test presses again.
  editor.DispatchRelease(40, 40);
  upper->SetGreyed(false);
  upper->SetHidden(true);
  editor.DispatchPress(41, 41, Left());
  EXPECT_EQ(log, (Log{"lower:Press 40,40 L", "lower:Release 40,40", "lower:Press 41,41 L"}));
}

TEST_F(Dispatch, CapturedWidgetGetsDragsAndTheReleaseWhereverThePointerIs) {
  editor.DispatchPress(15, 15, Left());
  editor.DispatchDrag(15, 15, Left());  // same position: not delivered
  // Movement is counted from the last delivered position: 60-15 gives 45 and 12-15 gives -3. The
  // next drag starts from 60,12 and so moves by 130,83.
  editor.DispatchDrag(60, 12, Left());  // over upper, outside lower
  editor.DispatchDrag(190, 95, Left());
  editor.DispatchRelease(190, 95);
  EXPECT_EQ(log, (Log{"lower:Press 15,15 L", "lower:Drag 60,12 by 45,-3 L",
                      "lower:Drag 190,95 by 130,83 L", "lower:Release 190,95"}));
  EXPECT_EQ(plug.ended, (std::vector<int>{GraphicsTestPlug::kLevel}));
  EXPECT_EQ(editor.CaptureIndex(), -1);
  // No capture now: drags are dropped.
  log.clear();
  editor.DispatchDrag(20, 20, Left());
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, PressOnNothingDropsAndClearsTheCapture) {
  editor.DispatchPress(15, 15, Left());
  // With the background hidden, 150,90 hits no widget. The press clears lower's capture, so the
  // release after it has no receiver and ends no edit.
  background->hidden = true;
  editor.DispatchPress(150, 90, Left());
  EXPECT_EQ(editor.CaptureIndex(), -1);
  editor.DispatchRelease(150, 90);
  EXPECT_EQ(log, (Log{"lower:Press 15,15 L"}));
  EXPECT_TRUE(plug.ended.empty());
}

TEST_F(Dispatch, WheelGoesToTheWidgetUnderThePointerAndKeepsTheCapture) {
  editor.DispatchPress(15, 15, Left());
  editor.DispatchWheel(60, 60, IMouseState{}, -2);  // the captured widget takes it
  editor.DispatchRelease(15, 15);
  editor.DispatchWheel(60, 60, IMouseState{}, 1);
  // The space at the end of the wheel entries stays because the button text is empty when nothing
  // is held.
  EXPECT_EQ(log, (Log{"lower:Press 15,15 L", "lower:Wheel -2 ", "lower:Release 15,15",
                      "upper:Wheel 1 "}));
}

TEST_F(Dispatch, DoubleClickRestoresOrActsAsAPressWithoutAnEdit) {
  EXPECT_FALSE(editor.DispatchDoubleClick(15, 15, Left()));
  upper->doubleClickAsPress = true;
  EXPECT_TRUE(editor.DispatchDoubleClick(60, 60, Left()));
  // The double click captures upper just as a press would, but the plug hears of no begun edit.
  EXPECT_EQ(editor.CaptureIndex(), 2);
  EXPECT_EQ(log, (Log{"lower:DoubleClick 15,15", "upper:Press 60,60 L"}));
  EXPECT_TRUE(plug.begun.empty());
}

TEST_F(Dispatch, RightPressAsksForAValue) {
  auto* attached = new TestEditor(&plug, 100, 100);
  plug.AttachEditor(attached);
  upper->MarkClean();
  IMouseState right;
  right.right = true;
  editor.DispatchPress(60, 60, right);
  EXPECT_TRUE(upper->repaintPending);
}

TEST_F(Dispatch, HoverIsOffUnlessEnabled) {
  EXPECT_FALSE(editor.DispatchHover(15, 15, IMouseState{}));
  editor.SetHoverEnabled(true);
  EXPECT_TRUE(editor.DispatchHover(15, 15, IMouseState{}));
  EXPECT_TRUE(editor.DispatchHover(60, 60, IMouseState{}));
  EXPECT_EQ(editor.HoverIndex(), 2);
  log.clear();
  editor.DispatchLeave();
  // Leaving tells all three widgets, even the background, which was not the topmost widget at
  // either hover position.
  EXPECT_EQ(log, (Log{"bg:HoverEnd", "lower:HoverEnd", "upper:HoverEnd"}));
  EXPECT_EQ(editor.HoverIndex(), -1);
}

// A press handler that replaces the whole widget list, as the view selector does.
class Rebuilder : public ProbeWidget {
public:
  using ProbeWidget::ProbeWidget;
  void PressAt(int, int, const IMouseState&) override {
    IPlugBase* owner = plug;  // this widget is deleted by the resize
    IGraphicsCore* core = owner->Editor();
    // After this call no member may be touched, so the new widget is built from the local owner
    // and core. Its null log is allowed: the probe then records nothing.
    core->ResizeEditor(150, 75);
    core->AddWidget(
        new ProbeWidget(owner, "fresh", IBox{0, 0, 150, 75}, GraphicsTestPlug::kLevel, nullptr));
  }
};

// The pressed widget is bound to a parameter, so a press on it would normally begin an edit. Here
// it is gone when its handler returns, and the editor must neither use it nor keep its index as
// the capture. The one widget left is the fresh one.
TEST(DispatchRebuild, PressThatRebuildsTheListSendsNoBeginEdit) {
  GraphicsTestPlug plug;
  auto* editor = new TestEditor(&plug, 200, 100);
  plug.AttachEditor(editor);
  editor->AddWidget(
      new Rebuilder(&plug, "selector", IBox{0, 0, 20, 20}, GraphicsTestPlug::kLevel, nullptr));
  editor->DispatchPress(5, 5, Left());
  EXPECT_TRUE(plug.begun.empty());
  EXPECT_EQ(editor->NWidgets(), 1);
  EXPECT_EQ(editor->Width(), 150);
  EXPECT_EQ(editor->CaptureIndex(), -1);
  EXPECT_EQ(plug.editorRectUpdates, 1);
}

TEST_F(Dispatch, ParameterChangesReachEveryBoundWidget) {
  ProbeWidget* twin = Add("twin", IBox{0, 0, 5, 5}, GraphicsTestPlug::kLevel);
  // A plain value is normalised over the parameter's range, so 5.0 of 0 to 10 reaches the widgets
  // as 0.5. With the last argument true the value is taken as normalised already.
  editor.ParamChangedFromPlug(GraphicsTestPlug::kLevel, 5.0, false);  // plain 0..10
  EXPECT_DOUBLE_EQ(lower->value, 0.5);
  EXPECT_DOUBLE_EQ(twin->value, 0.5);
  editor.ParamChangedFromPlug(GraphicsTestPlug::kLevel, 0.25, true);
  EXPECT_DOUBLE_EQ(twin->value, 0.25);
  EXPECT_DOUBLE_EQ(upper->value, 0.0);
  editor.PushWidgetValue(2, 0.9);
  // Indices outside the list, below or above, are ignored.
  editor.PushWidgetValue(-1, 0.9);
  editor.PushWidgetValue(99, 0.9);
  EXPECT_DOUBLE_EQ(upper->value, 0.9);
}

}  // namespace

}  // namespace zelk
