// zelk-editor-open-cost: what opening a VST 2 plug-in's editor costs a host on X11, in time and
// resident memory, at the scale factor the host gives it (the vendor-specific 'PreS' call).
// Run it on an X server large enough for the view (xvfb-run -s "-screen 0 2048x1100x24").
//
//   zelk-editor-open-cost PLUGIN [SCALE]     (no scale call without SCALE)
//
// One instance is made and switched on, the scale given, then the editor opened in a top-level
// window and left to paint for half a second. Memory is the process's resident set (VmRSS).
//
// Output, one line: open_ms editor_rss_kb (the growth from before effEditOpen until after the
// painting).
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "bench/instance/ResidentMemory.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/VstPlugin.h"

using zelk::bench::ResidentKilobytes;
using zelk::render::HostCallback;
using zelk::render::VstPlugin;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zelk-editor-open-cost PLUGIN [SCALE]\n");
    return 2;
  }
  const std::string path = argv[1];
  const float scale = argc == 3 ? static_cast<float>(std::atof(argv[2])) : 0.0f;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "zelk-editor-open-cost: no X display\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  try {
    HostCallback host;
    VstPlugin plugin(path, host, 44100.0, 512);
    plugin.Resume();
    if (scale > 0.0f)
      plugin.Dispatch(effVendorSpecific, kHostScaleIndex, kHostScaleValue, nullptr, scale);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1000, 524, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    const long before = ResidentKilobytes();
    const auto t0 = Clock::now();
    plugin.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    for (int i = 0; i < 25; ++i) {
      plugin.Dispatch(effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const long after = ResidentKilobytes();
    plugin.Dispatch(effEditClose);
    XDestroyWindow(display, window);
    std::printf("%.1f %ld\n", ms, after - before);
  } catch (const std::exception& e) {  // HostError among them
    std::fprintf(stderr, "zelk-editor-open-cost: %s\n", e.what());
    return 2;
  }
  XCloseDisplay(display);
  return 0;
}
