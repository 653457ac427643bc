/*
 * Times the software painting of an editor-sized window, once in full and once for a single
 * changed knob. Editor fills a window with strip-drawing widgets over two generated bitmaps; the
 * benchmarks then mark widgets dirty and call PaintBox, so no real skin or display is involved.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "graphics/IGraphicsWindow.h"
#include "graphics/kit/KitMemoryBitmap.h"

using zelk::graphics::IBlend;
using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::graphics::IGraphicsWindow;
using zelk::graphics::ISkinBitmap;
using zelk::graphics::IWidget;
using zelk::graphics::KitMemoryBitmap;

namespace zelk {

namespace {

// A control that draws one frame of a strip, as the editor's knobs do.
class StripWidget : public IWidget {
public:
  StripWidget(const IBox& box, const ISkinBitmap& strip, IBlend blend)
      : IWidget(nullptr, box, -1, blend), mStrip(strip) {}
  bool Paint(IGraphicsCore* core) override {
    // Rounds value to the nearest frame, counted from 1: with 136 frames, 0 gives 1, 0.5 gives 69
    // and 1 gives 136. A one-frame strip gives 1 for values from 0 to 1.
    const int frame = static_cast<int>((mStrip.frames - 1) * value + 0.5) + 1;
    return core->BlitFrame(mStrip, box, frame, &blend);
  }

private:
  // Held by value, since the constructor is handed a temporary that a reference would outlive.
  ISkinBitmap mStrip;
};

// An editor of the synthesizer's size: the panel and 140 knob-sized controls.
struct Editor {
  Editor() : window(nullptr, 1000, 524, 18), panel(1000, 524), knobs(24, 24 * 136) {
    // The index stays below 2^24, so it varies the colour and leaves the top byte at 0xFF.
    for (int i = 0; i < 1000 * 524; ++i) panel.Bits()[i] = 0xFF000000u | static_cast<uint32_t>(i);
    for (int i = 0; i < 24 * 24 * 136; ++i)
      knobs.Bits()[i] = static_cast<uint32_t>(i) * 2654435761u;
    window.PrepareSurface();
    window.AddWidget(new StripWidget(IBox{0, 0, 1000, 524}, ISkinBitmap{&panel, 1000, 524, 1},
                                     IBlend{IBlend::BlendReplace, 1.0f}));
    for (int i = 0; i < 140; ++i) {
      // Seven rows of twenty; the last knob starts at (932, 440) and ends at (956, 464), still
      // inside the panel.
      const int x = 20 + (i % 20) * 48, y = 20 + (i / 20) * 70;
      window.AddWidget(new StripWidget(IBox{x, y, x + 24, y + 24},
                                       ISkinBitmap{&knobs, 24, 24 * 136, 136}, IBlend{}));
    }
  }
  IGraphicsWindow window;  // never opened: presenting does nothing
  KitMemoryBitmap panel;
  KitMemoryBitmap knobs;
};

void BM_PaintWholeEditor(benchmark::State& state) {
  Editor editor;
  for (auto _ : state) {
    editor.window.DirtyAll();
    editor.window.PaintBox(IBox{0, 0, 1000, 524});
  }
}
BENCHMARK(BM_PaintWholeEditor)->Unit(benchmark::kMicrosecond);

// A tick in which one knob moved: gather, then paint only its box.
void BM_PaintOneKnobTick(benchmark::State& state) {
  Editor editor;
  // The first full paint happens here, outside the timed loop.
  editor.window.PaintBox(IBox{0, 0, 1000, 524});
  IWidget* knob = editor.window.WidgetAt(37);
  double v = 0.0;
  for (auto _ : state) {
    // A step of 0.01 moves 1.35 frames along the 136-frame strip, so each tick draws a different
    // frame from the one before.
    v = v >= 1.0 ? 0.0 : v + 0.01;
    knob->value = v;
    knob->MarkDirty(false);
    IBox box;
    editor.window.GatherDirtyBox(box);
    editor.window.PaintBox(box);
  }
}
BENCHMARK(BM_PaintOneKnobTick)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zelk
