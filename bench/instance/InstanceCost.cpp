// zelk-instance-cost: what opening Zelk costs a host. Times the first and the second instance
// constructed in one process (the first also builds the shared wavetables and skin), the
// editor's full repaint, and the heap each further instance holds.
//
// Output: one "name value unit" line per figure. Under callgrind, --toggle-collect names one
// of the out-of-line steps (ConstructFirstInstance, ConstructSecondInstance, RepaintEditor) to
// count it alone.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "graphics/IGraphicsCore.h"
#include "synth/SynthPlug.h"

using zelk::graphics::IBox;
using zelk::graphics::IGraphicsCore;
using zelk::synth::SynthPlug;

namespace {

constexpr int kInstances = 8;
constexpr int kRepaints = 20;

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace

extern "C" __attribute__((noipa)) SynthPlug* ConstructFirstInstance() {
  return new SynthPlug(nullptr);
}
extern "C" __attribute__((noipa)) SynthPlug* ConstructSecondInstance() {
  return new SynthPlug(nullptr);
}
extern "C" __attribute__((noipa)) SynthPlug* ConstructLaterInstance() {
  return new SynthPlug(nullptr);
}

extern "C" __attribute__((noipa)) void RepaintEditor(IGraphicsCore* editor) {
  editor->DirtyAll();
  editor->PaintBox(IBox{0, 0, zelk::synth::kEditorWidth, zelk::synth::kEditorHeight});
}

int main() {
  using Clock = std::chrono::steady_clock;
  std::vector<std::unique_ptr<SynthPlug>> plugs;
  std::vector<double> times;
  std::vector<std::size_t> heap;
  for (int i = 0; i < kInstances; ++i) {
    const std::size_t before = HeapInUse();
    const auto t0 = Clock::now();
    plugs.emplace_back(i == 0   ? ConstructFirstInstance()
                       : i == 1 ? ConstructSecondInstance()
                                : ConstructLaterInstance());
    times.push_back(Milliseconds(Clock::now() - t0));
    heap.push_back(HeapInUse() - before);
  }
  IGraphicsCore* editor = plugs.front()->Editor();
  editor->PrepareSurface();
  std::vector<double> paints;
  for (int i = 0; i < kRepaints; ++i) {
    const auto t0 = Clock::now();
    RepaintEditor(editor);
    paints.push_back(Milliseconds(Clock::now() - t0));
  }
  std::sort(paints.begin(), paints.end());
  std::vector<double> later(times.begin() + 1, times.end());
  std::sort(later.begin(), later.end());

  std::printf("first_instance %.2f ms\n", times[0]);
  std::printf("second_instance %.2f ms\n", times[1]);
  std::printf("later_instance_median %.2f ms\n", later[later.size() / 2]);
  std::printf("editor_repaint_median %.3f ms\n", paints[paints.size() / 2]);
  std::printf("first_instance_heap %zu bytes\n", heap[0]);
  std::printf("extra_instance_heap %zu bytes\n", heap[1]);
  return 0;
}
