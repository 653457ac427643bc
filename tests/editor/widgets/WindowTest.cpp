/*
 * Checks what an editor does without being opened: its frame timing, the calls it refuses, the
 * folders it reports and painting into its surface. Each test builds its own plug-in and editor on
 * the stack. Only the resource table behind AddResource is shared between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/widgets/GraphicsTestPlug.h"
#include "tests/editor/widgets/ProbeWidget.h"
#include "tests/editor/widgets/TestEditor.h"
#include "tests/support/TestPng.h"

using zelk::graphics::IBox;
using zelk::graphics::IRgba;
using zelk::graphics::ITextStyle;

namespace zelk {

namespace {

TEST(Window, TimerIntervalIsTheTruncatedFramePeriod) {
  GraphicsTestPlug plug;
  // 1000 / 18 is 55.6 ms, cut to 55. A rate of zero or less becomes 24, and 1000 / 24 is 41.7, cut
  // to 41.
  EXPECT_EQ(TestEditor(&plug, 10, 10, 18).TimerInterval(), 55);
  EXPECT_EQ(TestEditor(&plug, 10, 10, 0).TimerInterval(), 41);  // falls back to 24 frames
  EXPECT_EQ(TestEditor(&plug, 10, 10, -3).FramesPerSecond(), 24);
}

TEST(Window, ClosedWindowRefusesWhatNeedsIt) {
  GraphicsTestPlug plug;
  TestEditor editor(&plug, 10, 10);
  EXPECT_FALSE(editor.IsOpen());
  EXPECT_EQ(editor.NativeWindow(), nullptr);
  EXPECT_EQ(editor.OpenEditor(nullptr), nullptr);
  editor.CloseEditor();
  std::string out = "stale";
  // A refused file prompt empties the string, while the refused colour prompt below leaves its
  // argument as it was.
  editor.AskForFile(out, 1, "/tmp");
  EXPECT_TRUE(out.empty());
  IRgba colour{255, 1, 2, 3};
  EXPECT_FALSE(editor.AskForColour(colour, "Colour"));
  EXPECT_EQ(colour, (IRgba{255, 1, 2, 3}));
  EXPECT_FALSE(editor.OpenDocument("/tmp", "Zelk", "Open it?", nullptr));
  // No text means nothing to draw, which counts as success.
  EXPECT_TRUE(editor.DrawLabel(ITextStyle{}, nullptr, IBox{0, 0, 5, 5}));
}

TEST(Window, FoldersEndWithTheirSeparator) {
  GraphicsTestPlug plug;
  TestEditor editor(&plug, 10, 10);
  std::string module, host;
  editor.ModuleFolder(module);
  editor.HostExeFolder(host);
  ASSERT_FALSE(module.empty());
  EXPECT_EQ(module.front(), '/');
  EXPECT_EQ(module.back(), '/');
  EXPECT_EQ(host.back(), '/');
}

TEST(Window, BackgroundGoesUnderEveryWidget) {
  GraphicsTestPlug plug;
  TestEditor editor(&plug, 12, 10);
  editor.PrepareSurface();
  TestEditor::AddResource(9100, EncodeRgbaPng(12, 10, std::vector<uint32_t>(120, 0x80102030)));
  auto* probe = new ProbeWidget(&plug, "p", IBox{0, 0, 2, 2}, -1, nullptr);
  editor.AddWidget(probe);
  // Set after the probe was added, the background still goes in at index 0 and moves the probe to
  // 1.
  editor.SetBackground(9100, "img/bg.png");
  ASSERT_EQ(editor.NWidgets(), 2);
  EXPECT_EQ(editor.WidgetAt(0)->box, (IBox{0, 0, 12, 10}));
  EXPECT_EQ(editor.WidgetAt(0)->paramIndex, -1);
  EXPECT_EQ(editor.WidgetAt(1), probe);
  editor.PaintBox(IBox{0, 0, 12, 10});
  // Copied as it is, alpha included: the background replaces whatever was there.
  EXPECT_EQ(editor.ReadPixel(11, 9).Packed(), 0x80102030u);
}

}  // namespace

}  // namespace zelk
