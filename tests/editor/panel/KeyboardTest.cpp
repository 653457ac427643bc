/*
 * Checks the on-screen keyboard and the two wheels, from mouse input to the engine and from the
 * host to the pictures. Presses and drags go either straight to a widget or through the window's
 * dispatch, which also handles capture, and what reaches the engine is read from EditorTestPlug's
 * recorded notes and bends. The keyboard plays one note at a time: a new key sounds first and then
 * releases the one held before it. Calls that show host activity change the pictures only and send
 * nothing back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/KeyWidget.h"
#include "editor/WheelWidget.h"
#include "graphics/kit/KitMemoryBitmap.h"
#include "synth/ParamTable.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::KeyWidget;
using zelk::editor::SynthEditor;
using zelk::editor::WheelWidget;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::graphics::KitMemoryBitmap;

namespace zelk {

namespace {

using Note = EditorTestPlug::Note;

const IMouseState kLeft{true, false, false, false, false};

class Keyboard : public ::testing::Test {
protected:
  // Key widgets are consecutive from FirstKeyIndex, and key k plays note 36 + k.
  IWidget* Key(int k) { return plug.Widget(plug.Side().FirstKeyIndex() + k); }
  KeyWidget* KeyAt(int k) { return static_cast<KeyWidget*>(Key(k)); }

  EditorTestPlug plug;
};

TEST_F(Keyboard, VelocityGrowsTowardsTheBottomOfTheKey) {
  KeyWidget* key = KeyAt(0);
  ASSERT_EQ(key->box, (IBox{212, 357, 245, 516}));
  EXPECT_EQ(key->VelocityAt(357), 0);
  // Velocity is depth / height * 127, cut to a whole number: (515 - 357) / 159 * 127 = 126.2 gives
  // 126. The bottom edge 516 lies outside the key, so 127 is not reached.
  EXPECT_EQ(key->VelocityAt(515), 126);
  EXPECT_EQ(key->VelocityAt(436), 63);
}

TEST_F(Keyboard, PressOnTheTopRowReleasesTheNoteButShowsTheKeyHeld) {
  KeyAt(0)->PressAt(220, 357, kLeft);
  // The top row has velocity 0, which the engine takes as a release. The key therefore looks
  // pressed while the side does not count it as held.
  EXPECT_EQ(plug.engineNotes, (std::vector<Note>{{36, 0}}));
  EXPECT_EQ(Key(0)->value, 1.0);
  EXPECT_FALSE(plug.Side().KeyHeld(0));
}

TEST_F(Keyboard, ANewKeyReleasesTheHeldOne) {
  KeyAt(0)->PressAt(220, 500, kLeft);
  EXPECT_TRUE(plug.Side().KeyHeld(0));
  KeyAt(12)->PressAt(400, 500, kLeft);
  const int velocity = KeyAt(12)->VelocityAt(500);
  EXPECT_EQ(plug.engineNotes,
            (std::vector<Note>{{36, KeyAt(0)->VelocityAt(500)}, {48, velocity}, {36, 0}}));
  EXPECT_EQ(Key(0)->value, 0.0);
  EXPECT_EQ(Key(12)->value, 1.0);
  EXPECT_TRUE(plug.Side().KeyHeld(12));
  EXPECT_FALSE(plug.Side().KeyHeld(0));
}

TEST_F(Keyboard, ReleaseEndsTheNote) {
  KeyAt(5)->PressAt(300, 500, kLeft);
  KeyAt(5)->ReleaseAt(300, 500);
  EXPECT_EQ(plug.engineNotes.back(), (Note{41, 0}));
  EXPECT_EQ(Key(5)->value, 0.0);
}

TEST_F(Keyboard, HostNotesLightTheirKeysInsideTheKeyboardRange) {
  plug.Side().ShowKeyState(60, true);
  EXPECT_EQ(Key(24)->value, 1.0);
  plug.Side().ShowKeyState(60, false);
  EXPECT_EQ(Key(24)->value, 0.0);
  // 35 and 89 are one step beyond either end, 36 and 88 are the outermost keys 0 and 52.
  plug.Side().ShowKeyState(35, true);
  plug.Side().ShowKeyState(89, true);
  plug.Side().ShowKeyState(36, true);
  plug.Side().ShowKeyState(88, true);
  for (int k = 0; k < SynthEditor::kKeys; ++k) {
    EXPECT_EQ(Key(k)->value, (k == 0 || k == 52) ? 1.0 : 0.0) << "key " << k;
  }
}

TEST_F(Keyboard, WithoutTheKeyboardStripTheEngineStillPlays) {
  plug.Side().ShowKeyState(60, true);
  plug.Side().BuildEditor(&plug.Window(), true, false);
  const int widgets = plug.Window().NWidgets();
  // Taken after the rebuild, so the comparison below shows that no call wrote to another widget
  // through a key or wheel index of the former layout.
  std::vector<double> before;
  for (int i = 0; i < widgets; ++i) before.push_back(plug.Widget(i)->value);
  plug.Side().ShowKeyState(60, true);
  plug.Side().ShowWheel(1.0, true);
  plug.Side().ShowWheel(0.3, false);
  plug.Side().PlayGuiKey(3, 90, true);
  plug.Side().PlayGuiKey(7, 90, true);
  for (int i = 0; i < widgets; ++i) EXPECT_EQ(plug.Widget(i)->value, before[i]) << "widget " << i;
  // The keys still play one at a time: notes 39 and 43 start, and 39 ends because key 7 replaced
  // key 3.
  EXPECT_EQ(plug.engineNotes, (std::vector<Note>{{39, 90}, {43, 90}, {39, 0}}));
}

TEST_F(Keyboard, SlidingOverTheKeysPlaysThemOneAfterAnother) {
  IGraphicsCore& core = plug.Window();
  core.DispatchPress(215, 500, kLeft);
  ASSERT_EQ(core.CaptureIndex(), plug.Side().FirstKeyIndex());
  core.DispatchDrag(220, 505, kLeft);
  // Moving within the same key does not play it again, although the lower point would give a
  // higher velocity.
  EXPECT_EQ(plug.engineNotes.size(), 1u);
  // Onto the next key that takes the point (the test skin's keys are opaque all over).
  core.DispatchDrag(250, 500, kLeft);
  EXPECT_EQ(core.CaptureIndex(), plug.Side().FirstKeyIndex() + 2);
  EXPECT_EQ(Key(0)->value, 0.0);
  EXPECT_EQ(Key(2)->value, 1.0);
  // Off the keyboard: released, nothing pressed.
  core.DispatchDrag(600, 300, kLeft);
  // Leaving the keyboard also gives up the capture.
  EXPECT_EQ(core.CaptureIndex(), -1);
  EXPECT_EQ(Key(2)->value, 0.0);
  EXPECT_EQ(plug.engineNotes.back(), (Note{38, 0}));
  EXPECT_FALSE(plug.Side().KeyHeld(2));
}

TEST_F(Keyboard, ADoubleClickIsASecondPress) {
  IGraphicsCore& core = plug.Window();
  core.DispatchPress(215, 500, kLeft);
  core.DispatchRelease(215, 500);
  EXPECT_TRUE(core.DispatchDoubleClick(215, 500, kLeft));
  // Note on, note off and the second note on; the double click must not be swallowed.
  EXPECT_EQ(plug.engineNotes.size(), 3u);
  EXPECT_EQ(plug.engineNotes.back().velocity, KeyAt(0)->VelocityAt(500));
}

TEST(KeyWidgetHit, OnlyPixelsWithAlphaAbove128AreTheKey) {
  KitMemoryBitmap image(3, 1);
  // Alpha is the top byte: 0x80 is 128 and just misses, 0x81 is 129 and counts. Colour plays no
  // part, as the opaque black pixel shows.
  image.Row(0)[0] = 0x80FFFFFFu;
  image.Row(0)[1] = 0x81FFFFFFu;
  image.Row(0)[2] = 0xFF000000u;
  KeyWidget key(nullptr, nullptr, IBox{10, 10, 13, 11}, 0, ISkinBitmap{&image, 3, 1, 1});
  EXPECT_FALSE(key.HitTest(10, 10));
  EXPECT_TRUE(key.HitTest(11, 10));
  EXPECT_TRUE(key.HitTest(12, 10));
  // The right and bottom edges of the box are exclusive.
  EXPECT_FALSE(key.HitTest(13, 10));
  EXPECT_FALSE(key.HitTest(11, 11));
}

struct WheelCase {
  double value;
  int frame;
};

// The frame is value * 64 at either size, so 0.5 gives 32. The frame height is the strip height
// divided by 64 and cut: 6080 / 64 = 95, and 4560 / 64 = 71.25 gives 71.
TEST(Wheel, FrameFromTheValueAtBothScales) {
  const WheelWidget full(nullptr, IBox{92, 385, 116, 480}, -1, ISkinBitmap{nullptr, 24, 6080, 64});
  EXPECT_EQ(full.frameHeight, 95);
  const WheelCase fullCases[] = {{0.0, 0}, {1.0 / 64, 1}, {2.0 / 64, 2}, {0.5, 32}, {1.0, 64}};
  for (const WheelCase& c : fullCases) EXPECT_EQ(full.FrameFor(c.value), c.frame) << c.value;
  const WheelWidget small(nullptr, IBox{69, 288, 87, 359}, -1, ISkinBitmap{nullptr, 18, 4560, 64});
  EXPECT_EQ(small.frameHeight, 71);
  const WheelCase smallCases[] = {{0.0, 0}, {0.5, 32}, {1.0, 64}};
  for (const WheelCase& c : smallCases) EXPECT_EQ(small.FrameFor(c.value), c.frame) << c.value;
  EXPECT_EQ(full.value, 0.5);
}

TEST_F(Keyboard, PitchWheelBendsWhileDraggedAndSpringsBack) {
  IGraphicsCore& core = plug.Window();
  const int wheel = plug.Side().PitchWheelIndex();
  core.DispatchPress(100, 430, kLeft);
  core.DispatchDrag(100, 411, kLeft);
  // 19 pixels up on a wheel 95 high is 0.2, added to the resting 0.5. The bend runs from -1 to 1,
  // so it is 2 * 0.7 - 1 = 0.4.
  EXPECT_DOUBLE_EQ(plug.Widget(wheel)->value, 0.7);
  ASSERT_EQ(plug.engineBends.size(), 1u);
  EXPECT_NEAR(plug.engineBends[0], 0.4, 1e-12);
  core.DispatchDrag(100, 200, kLeft);
  // A drag far above the wheel stops at the end of the range.
  EXPECT_EQ(plug.Widget(wheel)->value, 1.0);
  EXPECT_EQ(plug.engineBends.back(), 1.0);
  core.DispatchRelease(100, 200);
  EXPECT_EQ(plug.Widget(wheel)->value, 0.5);
  EXPECT_EQ(plug.engineBends.size(), 3u);
  EXPECT_EQ(plug.engineBends.back(), 0.0);
  // Pitch bend is not a parameter edit, so the host must not see one.
  EXPECT_TRUE(plug.edits.empty());
}

TEST_F(Keyboard, HostWheelsMoveThePicturesOnly) {
  const double modParam = plug.NormalizedParam(kParamModWheel);
  plug.Side().ShowWheel(-1.0, true);
  // A host bend of -1 to 1 is mapped to 0 to 1 for the picture, while the mod wheel below takes
  // its value as it is.
  EXPECT_EQ(plug.Widget(plug.Side().PitchWheelIndex())->value, 0.0);
  plug.Side().ShowWheel(0.8, false);
  EXPECT_EQ(plug.Widget(plug.Side().ModWheelIndex())->value, 0.8);
  EXPECT_EQ(plug.NormalizedParam(kParamModWheel), modParam);
  EXPECT_TRUE(plug.engineBends.empty());
}

TEST_F(Keyboard, ModWheelDragSetsItsParameterAndStays) {
  IGraphicsCore& core = plug.Window();
  const int wheel = plug.Side().ModWheelIndex();
  // Starts from a known position, so that the 19 pixels of the drag end at exactly 0.2.
  plug.Widget(wheel)->SetFromPlug(0.0);
  core.DispatchPress(130, 470, kLeft);
  core.DispatchDrag(130, 451, kLeft);
  core.DispatchRelease(130, 451);
  EXPECT_DOUBLE_EQ(plug.Widget(wheel)->value, 0.2);
  EXPECT_NEAR(plug.NormalizedParam(kParamModWheel), 0.2, 1e-9);
  // The whole drag is one edit for the host, begun once and ended once.
  EXPECT_EQ(plug.begun, (std::vector<int>{kParamModWheel}));
  EXPECT_EQ(plug.ended, (std::vector<int>{kParamModWheel}));
}

}  // namespace

}  // namespace zelk
