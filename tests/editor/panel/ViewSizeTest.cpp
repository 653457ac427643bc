#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/EditorScale.h"
#include "editor/JumpSlider.h"
#include "editor/ViewSelector.h"
#include "editor/ViewSize.h"
#include "editor/ViewSizeStore.h"
#include "synth/ParamTable.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::kImgBigKnob;
using zelk::editor::kImgNumbers;
using zelk::editor::kViewSizeCount;
using zelk::editor::ScaleBox;
using zelk::editor::ViewSelector;
using zelk::editor::ViewSize;
using zelk::editor::ViewSizeStore;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::KitBitmap;

namespace zelk {

namespace {

const IMouseState kLeft{true, false, false, false, false};
const IMouseState kRight{false, true, false, false, false};

// Every test gets a configuration folder of its own, so a size chosen by one is not the next
// one's starting size.
class ViewSizes : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("zelk-view-sizes-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void Show(EditorTestPlug& p, ViewSize size, bool keyboard) {
    p.Side().ShowView(&p.Window(), size, keyboard);
  }
  // The boxes and hit boxes of every widget of the view shown.
  static std::vector<IBox> Boxes(EditorTestPlug& p) {
    std::vector<IBox> boxes;
    for (int i = 0; i < p.Window().NWidgets(); ++i) {
      boxes.push_back(p.Widget(i)->box);
      boxes.push_back(p.Widget(i)->hitBox);
    }
    return boxes;
  }

  std::filesystem::path folder;
  EditorTestPlug plug;
};

struct SizedView {
  ViewSize size;
  bool keyboard;
  int width;
  int height;
  int widgets;
};

constexpr SizedView kSizedViews[] = {
    {ViewSize::k75, true, 750, 393, 144},    {ViewSize::k75, false, 750, 261, 82},
    {ViewSize::k100, true, 1000, 524, 144},  {ViewSize::k100, false, 1000, 348, 82},
    {ViewSize::k150, true, 1500, 786, 144},  {ViewSize::k150, false, 1500, 522, 82},
    {ViewSize::k200, true, 2000, 1048, 144}, {ViewSize::k200, false, 2000, 696, 82},
};

TEST_F(ViewSizes, EveryViewHasItsSizeAndWidgetCount) {
  for (const SizedView& view : kSizedViews) {
    Show(plug, view.size, view.keyboard);
    const std::string what = InfoOf(view.size).text + std::string(view.keyboard ? " keys" : "");
    EXPECT_EQ(plug.Window().Width(), view.width) << what;
    EXPECT_EQ(plug.Window().Height(), view.height) << what;
    EXPECT_EQ(plug.Window().NWidgets(), view.widgets) << what;
    EXPECT_EQ(plug.Side().Size(), view.size) << what;
    EXPECT_EQ(plug.Window().ViewFactor(), InfoOf(view.size).factor) << what;
    // Every picture of the view comes from its own skin: the panel fills the editor.
    EXPECT_EQ(plug.Widget(0)->box, (IBox{0, 0, view.width, view.height})) << what;
  }
}

// 150 % is the 75 % view doubled and 200 % the full-size one: every box, hit box and key
// rectangle, and the keyboard's area.
TEST_F(ViewSizes, LargeViewsDoubleEveryBoxAndHitBox) {
  for (const auto& [small, large] :
       {std::pair{ViewSize::k75, ViewSize::k150}, std::pair{ViewSize::k100, ViewSize::k200}}) {
    for (const bool keyboard : {true, false}) {
      Show(plug, small, keyboard);
      const std::vector<IBox> base = Boxes(plug);
      const IBox keyboardBox = plug.Side().KeyboardBox();
      Show(plug, large, keyboard);
      const std::vector<IBox> doubled = Boxes(plug);
      ASSERT_EQ(doubled.size(), base.size());
      for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(doubled[i], ScaleBox(base[i], 2))
            << InfoOf(large).text << " widget " << i / 2 << (i % 2 ? " hit box" : " box");
      }
      EXPECT_EQ(plug.Side().KeyboardBox(), ScaleBox(keyboardBox, 2));
    }
  }
}

// The large skin costs nothing until a large view is shown; each large view's pictures are
// made the first time it is shown, and once.
TEST_F(ViewSizes, TheLargeSkinIsPreparedWhenFirstShown) {
  EXPECT_FALSE(plug.Side().LargeFullPrepared());
  Show(plug, ViewSize::k75, true);
  EXPECT_FALSE(plug.Side().LargeFullPrepared());
  Show(plug, ViewSize::k200, true);
  ASSERT_TRUE(plug.Side().LargeFullPrepared());
  EXPECT_FALSE(plug.Side().LargeSmallPrepared());
  EXPECT_EQ(plug.Side().Skin().Key(0, false).bitmap, nullptr);
  const KitBitmap* panel = plug.Side().Skin().panel.full.bitmap;
  Show(plug, ViewSize::k150, true);
  ASSERT_TRUE(plug.Side().LargeSmallPrepared());
  EXPECT_EQ(plug.Side().Skin().panel.full.bitmap, panel);
  const KitBitmap* key = plug.Side().Skin().Key(0, false).bitmap;
  EXPECT_EQ(plug.Side().Skin().Key(22, false).width, 36);
  Show(plug, ViewSize::k100, true);
  Show(plug, ViewSize::k200, true);
  EXPECT_EQ(plug.Side().Skin().Key(0, false).bitmap, key);
  // The 200 % pictures are the resources drawn at twice the size.
  EXPECT_EQ(plug.Side().Skin().Image(kImgBigKnob, true).width, 72);
  EXPECT_EQ(plug.Side().Skin().Image(kImgNumbers, false).width, 6);
}

// The same gesture, at twice the distance, does the same at 200 % as at 100 %.
TEST_F(ViewSizes, MouseActsAlikeAtTwiceTheSize) {
  struct Gesture {
    const char* what;
    int x, y;  // at 100 %
    int dy;    // drag after the press, at 100 %
    int param;
  };
  const Gesture gestures[] = {
      {"cutoff knob dragged", 440, 295, -30, kParamCutoff},
      {"filter attack slider pressed", 433, 140, 0, kParamFilterAttack},
      {"output release slider dragged", 929, 170, -22, kParamOutputRelease},
      {"voice mode column pressed", 35, 190, 0, kParamVoiceMode},
      {"fine tune slider pressed", 200, 318, 0, kParamFineTune2},
  };
  for (const Gesture& g : gestures) {
    double values[2] = {};
    for (const int factor : {1, 2}) {
      Show(plug, factor == 1 ? ViewSize::k100 : ViewSize::k200, true);
      IGraphicsCore& core = plug.Window();
      plug.ParamAt(g.param)->SetFromNormalized(0.3);
      core.ParamChangedFromPlug(g.param, 0.3, true);
      core.DispatchPress(g.x * factor, g.y * factor, kLeft);
      if (g.dy != 0) core.DispatchDrag(g.x * factor, (g.y + g.dy) * factor, kLeft);
      core.DispatchRelease(g.x * factor, (g.y + g.dy) * factor);
      values[factor - 1] = plug.NormalizedParam(g.param);
    }
    EXPECT_NE(values[0], 0.3) << g.what;
    EXPECT_DOUBLE_EQ(values[1], values[0]) << g.what;
  }
  // A key pressed at the same place plays the same note as loud.
  std::vector<EditorTestPlug::Note> notes[2];
  for (const int factor : {1, 2}) {
    Show(plug, factor == 1 ? ViewSize::k100 : ViewSize::k200, true);
    plug.engineNotes.clear();
    plug.Window().DispatchPress(565 * factor, 500 * factor, kLeft);
    plug.Window().DispatchRelease(565 * factor, 500 * factor);
    notes[factor - 1] = plug.engineNotes;
  }
  ASSERT_FALSE(notes[0].empty());
  EXPECT_EQ(notes[1], notes[0]);
}

TEST_F(ViewSizes, TheSelectorsRightPressListsTheSizesAndAPickShowsIt) {
  Show(plug, ViewSize::k100, true);
  IGraphicsCore& core = plug.Window();
  const int selector = core.NWidgets() - 2;
  auto* view = dynamic_cast<ViewSelector*>(plug.Widget(selector));
  ASSERT_NE(view, nullptr);
  core.DispatchPress(40, 315, kRight);
  core.DispatchRelease(40, 315);
  ASSERT_EQ(plug.Window().popupsFor.size(), 1u);
  EXPECT_EQ(plug.Window().popupsFor[0], view);
  ASSERT_EQ(view->sizes.ValueTextCount(), kViewSizeCount);
  EXPECT_STREQ(view->sizes.ValueText(static_cast<int>(view->sizes.Value())), "100 %");
  // The popup's pick of "150 %", as the window applies it.
  view->SetFromUser(view->sizes.ToNormalized(2.0));
  EXPECT_EQ(plug.Side().Size(), ViewSize::k150);
  EXPECT_TRUE(plug.Side().Keyboard());
  EXPECT_EQ(core.Width(), 1500);
  // The left half now toggles between the large sizes: 150 % to 200 %.
  core.DispatchPress(2 * 21 + 4, 2 * 228 + 10, kLeft);
  EXPECT_EQ(plug.Side().Size(), ViewSize::k200);
}

TEST_F(ViewSizes, APickedSizeIsTheNextEditorsStartingSize) {
  ViewSize stored = ViewSize::k100;
  EXPECT_FALSE(ViewSizeStore::Load(stored));
  // Toggling with the selector's left half is no choice of size to keep.
  plug.Window().DispatchPress(35, 315, kLeft);
  EXPECT_EQ(plug.Side().Size(), ViewSize::k75);
  EXPECT_FALSE(ViewSizeStore::Load(stored));
  plug.Side().PickView(ViewSize::k150, true, true);
  ASSERT_TRUE(ViewSizeStore::Load(stored));
  EXPECT_EQ(stored, ViewSize::k150);
  std::ifstream file(ViewSizeStore::FilePath());
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "size=150");

  // Another instance starts at that size, whatever the host asks for.
  EditorTestPlug other;
  other.Side().SetHostScale(2.0);
  other.Side().EditorOpening(&other.Window());
  // Its skin is ready before the window opens; the view changes once it is open.
  EXPECT_TRUE(other.Side().LargeSmallPrepared());
  EXPECT_EQ(other.Side().Size(), ViewSize::k100);
  other.Side().EditorWindowOpened(&other.Window());
  EXPECT_EQ(other.Side().Size(), ViewSize::k150);
  EXPECT_EQ(other.Window().Width(), 1500);
}

TEST_F(ViewSizes, WithoutAChoiceTheHostsScaleOrTheScreensGivesTheStartingSize) {
  struct Case {
    double hostScale;
    ViewSize expected;
  };
  // The screen of the test window states no scale: 100 % unless the host gives one.
  for (const Case& c :
       {Case{0.0, ViewSize::k100}, Case{1.0, ViewSize::k100}, Case{1.25, ViewSize::k100},
        Case{1.5, ViewSize::k150}, Case{2.0, ViewSize::k200}, Case{3.0, ViewSize::k200}}) {
    EditorTestPlug other;
    other.Side().SetHostScale(c.hostScale);
    other.Side().EditorOpening(&other.Window());
    other.Side().EditorWindowOpened(&other.Window());
    EXPECT_EQ(other.Side().Size(), c.expected) << c.hostScale;
  }
  // Nothing the user has not picked is kept.
  EXPECT_FALSE(std::filesystem::exists(ViewSizeStore::FilePath()));
}

TEST_F(ViewSizes, AStoredSizeThatIsNotOneOfTheSizesIsIgnored) {
  std::filesystem::create_directories(
      std::filesystem::path(ViewSizeStore::FilePath()).parent_path());
  for (const char* text : {"size=120\n", "size=150x\n", "150\n", "", "size=\n"}) {
    std::ofstream(ViewSizeStore::FilePath(), std::ios::trunc) << text;
    ViewSize size = ViewSize::k75;
    EXPECT_FALSE(ViewSizeStore::Load(size)) << text;
    EXPECT_EQ(size, ViewSize::k75) << text;
  }
  std::ofstream(ViewSizeStore::FilePath(), std::ios::trunc) << "size=200";
  ViewSize size = ViewSize::k75;
  EXPECT_TRUE(ViewSizeStore::Load(size));
  EXPECT_EQ(size, ViewSize::k200);
}

}  // namespace

}  // namespace zelk
