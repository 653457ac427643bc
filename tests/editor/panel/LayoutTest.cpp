/*
 * Builds the editor in its four views on a test window and checks the widgets it makes: their
 * number, order, boxes and values, and what clicks on them do. EditorTestPlug supplies the
 * parameters and the window, and comes with the full-size keyboard view already built, which the
 * tests that read widgets straight away rely on. BuildEditor replaces the widgets, so an index or
 * a widget pointer holds only for the view it was taken in. Parameter values and the label state
 * carry over to the next view.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/EditorLayout.h"
#include "editor/IDocLink.h"
#include "editor/IKnobWidget.h"
#include "editor/PanelSwitch.h"
#include "synth/ParamTable.h"
#include "tests/editor/panel/EditorTestPlug.h"
#include "tests/editor/panel/SkinTestWindow.h"

using zelk::editor::EditorLayout;
using zelk::editor::IDocLink;
using zelk::editor::IKnobWidget;
using zelk::editor::IndicatorLevels;
using zelk::editor::IndicatorLight;
using zelk::editor::kIndicatorLightCount;
using zelk::editor::kLightOverload;
using zelk::editor::LayoutHit;
using zelk::editor::LayoutRow;
using zelk::editor::LayoutViews;
using zelk::editor::LayoutWidget;
using zelk::editor::PanelSwitch;
using zelk::editor::SkinImages;
using zelk::editor::SynthEditor;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IMouseState;
using zelk::graphics::IWidget;

namespace zelk {

namespace {

const IMouseState kLeft{true, false, false, false, false};

struct View {
  bool fullSize;
  bool keyboard;
  int width;
  int height;
  int widgets;
};

// ViewSelectorQuadrants computes positions in this table, so the order matters: full size first,
// and within each size the view with the keyboard first. The 75 % sizes are exact, 524 * 0.75 =
// 393 and 348 * 0.75 = 261, and leaving out the keyboard means 62 widgets fewer.
constexpr View kViews[] = {
    {true, true, 1000, 524, 144},
    {true, false, 1000, 348, 82},
    {false, true, 750, 393, 144},
    {false, false, 750, 261, 82},
};

class Layout : public ::testing::Test {
protected:
  void Build(const View& view) {
    plug.Side().BuildEditor(&plug.Window(), view.fullSize, view.keyboard);
  }

  EditorTestPlug plug;
};

TEST_F(Layout, EveryViewHasItsSizeAndWidgetCount) {
  for (const View& view : kViews) {
    Build(view);
    EXPECT_EQ(plug.Window().Width(), view.width);
    EXPECT_EQ(plug.Window().Height(), view.height);
    EXPECT_EQ(plug.Window().NWidgets(), view.widgets);
    EXPECT_EQ(plug.Side().FullSize(), view.fullSize);
    EXPECT_EQ(plug.Side().Keyboard(), view.keyboard);
  }
}

TEST_F(Layout, WidgetIndicesThePlugInSideUses) {
  const SynthEditor& side = plug.Side();
  EXPECT_EQ(side.FirstKeyIndex(), 10);
  EXPECT_EQ(side.PitchWheelIndex(), 5);
  EXPECT_EQ(side.ModWheelIndex(), 6);
  for (int v = 0; v < IndicatorLevels::kVoices; ++v) EXPECT_EQ(side.VoiceLightIndex(v), 64 + v);
  EXPECT_EQ(side.CableIndex(), 82);
  const int lights[kIndicatorLightCount] = {84, 83, 86, 85, 87, 88, 89, 90, 91, 92};
  for (int light = 0; light < kIndicatorLightCount; ++light) {
    EXPECT_EQ(side.LightIndex(static_cast<IndicatorLight>(light)), lights[light]) << light;
  }
  plug.Side().BuildEditor(&plug.Window(), false, false);
  // The 62 widgets fewer without the keyboard are missing ahead of the voice lights, so later
  // indices drop by 62: 64 becomes 2 and 82 becomes 20.
  EXPECT_EQ(side.VoiceLightIndex(0), 2);
  EXPECT_EQ(side.CableIndex(), 20);
  EXPECT_EQ(side.LightIndex(kLightOverload), 30);
}

// Every widget has the box and hit box of its row in every view.
TEST_F(Layout, WidgetsSitWhereTheirRowsSay) {
  for (const View& view : kViews) {
    Build(view);
    // Advances once per widget made, so it stays in step with the rows only if rows of other views
    // are skipped without counting.
    int index = 0;
    for (const LayoutRow& row : EditorLayout()) {
      if (row.views == LayoutViews::kKeyboard && !view.keyboard) continue;
      if (row.views == LayoutViews::kNoKeyboard && view.keyboard) continue;
      if (row.widget == LayoutWidget::kKeys) {
        const SkinImages& skin = plug.Side().Skin();
        // One row stands for the whole keyboard. Its boxes come from the skin, and the index
        // advances here for each key, hence the continue that passes over the increment below.
        for (int k = 0; k < SkinImages::kKeys; ++k, ++index) {
          EXPECT_EQ(plug.Widget(index)->box, skin.KeyRect(k, view.fullSize)) << "key " << k;
          EXPECT_EQ(plug.Widget(index)->hitBox, skin.KeyRect(k, view.fullSize)) << "key " << k;
        }
        continue;
      }
      IBox box = view.fullSize ? row.full : row.small;
      // The panel's height depends on the keyboard as well as on the scale, which the two boxes of
      // a row cannot express, so the bottom comes from the view.
      if (row.widget == LayoutWidget::kPanelSwitch) box.bottom = view.height;
      IBox hit = box;
      if (row.hit == LayoutHit::kNone) hit = IBox{};
      if (row.hit == LayoutHit::kGiven) hit = view.fullSize ? row.fullHit : row.smallHit;
      const IWidget* widget = plug.Widget(index);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->box, box) << "widget " << index << " of view " << view.width << "x"
                                  << view.height;
      EXPECT_EQ(widget->hitBox, hit)
          << "widget " << index << " of view " << view.width << "x" << view.height;
      // The number in a glow light's row is not a parameter index; the widget itself carries -1.
      EXPECT_EQ(widget->paramIndex, row.widget == LayoutWidget::kGlowLight ? -1 : row.number)
          << "widget " << index;
      ++index;
    }
    EXPECT_EQ(index, view.widgets);
  }
}

TEST_F(Layout, CutoffKnobAtBothScales) {
  auto* knob = static_cast<IKnobWidget*>(plug.Widget(104));
  ASSERT_EQ(knob->paramIndex, kParamCutoff);
  EXPECT_EQ(knob->box, (IBox{422, 277, 458, 313}));
  EXPECT_EQ(knob->strip.height / knob->strip.frames, 36);
  plug.Side().BuildEditor(&plug.Window(), false, true);
  // The rebuild has replaced the widget, so it is fetched again. Positions are cut, not rounded:
  // 422 * 0.75 = 316.5 gives 316 and 277 * 0.75 = 207.75 gives 207.
  knob = static_cast<IKnobWidget*>(plug.Widget(104));
  EXPECT_EQ(knob->box.left, 316);
  EXPECT_EQ(knob->box.top, 207);
  EXPECT_EQ(knob->strip.height / knob->strip.frames, 27);
  EXPECT_EQ(knob->box.Height(), 27);
}

TEST_F(Layout, KeyboardBoxFollowsTheScale) {
  EXPECT_EQ(plug.Side().KeyboardBox(), (IBox{214, 357, 973, 516}));
  plug.Side().BuildEditor(&plug.Window(), false, true);
  EXPECT_EQ(plug.Side().KeyboardBox(), (IBox{160, 267, 729, 387}));
}

// Values a view shows, by parameter, with the widget's double-click default.
void ExpectWidgetsShowParams(EditorTestPlug& plug) {
  for (int i = 0; i < plug.Window().NWidgets(); ++i) {
    const IWidget* widget = plug.Widget(i);
    if (widget->paramIndex < 0) continue;
    EXPECT_EQ(widget->value, plug.NormalizedParam(widget->paramIndex)) << "widget " << i;
    // Holds right after a build, which takes the current value as the default; a later change of
    // the value alone would break it.
    EXPECT_EQ(widget->defaultValue, widget->value) << "widget " << i;
  }
}

TEST_F(Layout, SwitchingViewsKeepsValuesAndMakesThemTheDefaults) {
  IGraphicsCore& core = plug.Window();
  plug.SetParameterFromGUI(kParamCutoff, 0.3);
  core.ParamChangedFromPlug(kParamCutoff, 0.3, true);
  plug.SetParameterFromGUI(kParamBendRange1, 0.9);
  core.ParamChangedFromPlug(kParamBendRange1, 0.9, true);
  // If the default were 0.3 already, the later checks on it would prove nothing.
  ASSERT_NE(core.WidgetAt(104)->defaultValue, 0.3);

  plug.Side().BuildEditor(&core, true, false);
  ExpectWidgetsShowParams(plug);
  plug.Side().BuildEditor(&core, false, true);
  ExpectWidgetsShowParams(plug);
  EXPECT_EQ(core.WidgetAt(104)->defaultValue, 0.3);
  EXPECT_DOUBLE_EQ(core.WidgetAt(3)->value, plug.NormalizedParam(kParamBendRange1));

  // A double click restores the value of the switch, not the one of the first build.
  core.WidgetAt(104)->value = 0.8;
  // This point is inside the 75 % cutoff knob, whose box starts at 316, 207 and is 27 pixels high.
  core.DispatchDoubleClick(330, 220, kLeft);
  EXPECT_EQ(core.WidgetAt(104)->value, 0.3);
}

struct SelectorPress {
  bool fullSize, keyboard;  // the view pressed in
  int x, y;
  bool toFullSize, toKeyboard;
};

// The left half of the selector flips the size and keeps the keyboard setting. The right half
// flips the keyboard and also sets the size, full from its upper part and 75 % from its lower. The
// box 21, 228, 61, 256 has its middle at 41, 242, so 50, 240 is upper right and 50, 250 lower
// right.
TEST_F(Layout, ViewSelectorQuadrants) {
  const SelectorPress presses[] = {
      {true, true, 30, 310, false, true},    // left half: size
      {true, true, 60, 310, true, false},    // right upper: keyboard, full size
      {true, true, 60, 330, false, false},   // right lower: keyboard, 75 %
      {false, false, 50, 250, false, true},  // right lower of 21, 228, 61, 256
      {false, false, 50, 240, true, true},  {true, false, 40, 330, false, false},
  };
  for (const SelectorPress& p : presses) {
    plug.Side().BuildEditor(&plug.Window(), p.fullSize, p.keyboard);
    plug.begun.clear();
    plug.Window().DispatchPress(p.x, p.y, kLeft);
    EXPECT_EQ(plug.Side().FullSize(), p.toFullSize) << p.x << ", " << p.y;
    EXPECT_EQ(plug.Side().Keyboard(), p.toKeyboard) << p.x << ", " << p.y;
    const View& view = kViews[(p.toFullSize ? 0 : 2) + (p.toKeyboard ? 0 : 1)];
    EXPECT_EQ(plug.Window().NWidgets(), view.widgets);
    EXPECT_EQ(plug.Window().Width(), view.width);
    EXPECT_TRUE(plug.begun.empty());
    // The press rebuilt the editor with the button still down; the release keeps the next case
    // from starting in the middle of a press.
    plug.Window().DispatchRelease(p.x, p.y);
  }
}

TEST_F(Layout, PanelSwitchSpotTogglesTheLabelsAcrossRebuilds) {
  auto* panel = static_cast<PanelSwitch*>(plug.Widget(0));
  EXPECT_FALSE(panel->showingLabelled);
  plug.Window().DispatchPress(40, 280, kLeft);
  EXPECT_TRUE(panel->showingLabelled);
  EXPECT_TRUE(plug.Side().LabelPanel());
  plug.Window().DispatchRelease(40, 280);
  // The label choice is kept by the plug-in side, so the new PanelSwitch starts with it and needs
  // no second click.
  plug.Side().BuildEditor(&plug.Window(), false, false);
  panel = static_cast<PanelSwitch*>(plug.Widget(0));
  EXPECT_TRUE(panel->showingLabelled);
  EXPECT_EQ(panel->labelled.bitmap, plug.Side().Skin().labelledPanelTop.small.bitmap);
  plug.Window().PaintWidget(panel);
  ASSERT_EQ(plug.Window().blits.size(), 1u);
  EXPECT_EQ(plug.Window().blits[0].bitmap, panel->labelled.bitmap);
  // Elsewhere the panel does not react.
  plug.Window().DispatchPress(700, 60, kLeft);
  EXPECT_TRUE(panel->showingLabelled);
}

TEST(ManualLink, AddressIsTheModuleFolderPlusTheFileNameUncut) {
  for (const int folderLength : {2, 240, 600}) {
    EditorTestPlug plug;
    // Two slashes and folderLength - 2 letters make exactly folderLength characters, to which the
    // file name adds 15.
    const std::string folder = "/" + std::string(folderLength - 2, 'd') + "/";
    plug.Window().moduleFolder = folder;
    // The plug's first build ran before moduleFolder was set, so the link has to be made again.
    plug.Side().BuildEditor(&plug.Window(), true, true);
    auto* link = static_cast<IDocLink*>(plug.Widget(143));
    EXPECT_EQ(link->address, folder + "Zelk_manual.pdf");
    EXPECT_EQ(link->address.size(), folderLength + 15u);
    plug.Window().DispatchPress(400, 10, kLeft);
    ASSERT_EQ(plug.Window().documents.size(), 1u);
    EXPECT_EQ(plug.Window().documents[0], folder + "Zelk_manual.pdf");
  }
}

}  // namespace

}  // namespace zelk
