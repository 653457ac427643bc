/*
 * Runs a VST 2.4 plug-in and works its editor through an X server. Open must succeed before the
 * other calls: it loads the library, starts the effect and gives the editor a parent window. Midi
 * only queues events; Run hands them over, renders blocks into scratch buffers and sleeps between
 * them so the editor can repaint. Click and PickFromList send pointer events through the server,
 * and Grab reads the resulting pixels back.
 */
#include "tools/manual/EditorHost.h"

#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <thread>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zelk::manual {

namespace {

constexpr int kBlock = 512;
constexpr double kSampleRate = 44100.0;

Display* Dpy(void* display) { return static_cast<Display*>(display); }

// Answers as a VST 2.4 host and returns 0 to other requests. It uses no EditorHost, since the
// plug-in can call it from inside its entry point, before mEffect is set.
intptr_t VSTCALLBACK HostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

EditorHost::~EditorHost() {
  // The editor goes first, while its parent window and the effect still exist, and the library
  // last, because the effect's code lives in it.
  if (mEffect) {
    if (mEditorOpen) Dispatch(effEditClose);
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effClose);
  }
  if (mDisplay) {
    XDestroyWindow(Dpy(mDisplay), mWindow);
    XCloseDisplay(Dpy(mDisplay));
  }
  if (mLibrary) dlclose(mLibrary);
}

intptr_t EditorHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

bool EditorHost::Open(const std::string& pluginPath, std::string& error) {
  mLibrary = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mLibrary) {
    error = dlerror();
    return false;
  }
  using Entry = AEffect* (*)(audioMasterCallback);
  const auto entry = reinterpret_cast<Entry>(dlsym(mLibrary, "VSTPluginMain"));
  mEffect = entry ? entry(HostCallback) : nullptr;
  if (!mEffect || mEffect->magic != kEffectMagic) {
    // Cleared so that the destructor sends nothing to an object that failed the check; the library
    // stays in mLibrary for it to close.
    mEffect = nullptr;
    error = pluginPath + " is not a VST 2.4 plug-in";
    return false;
  }
  Dispatch(effOpen);
  Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
  Dispatch(effSetBlockSize, 0, kBlock);
  Dispatch(effMainsChanged, 0, 1);

  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay) {
    error = "no X display (run under xvfb-run)";
    return false;
  }
  ERect* rect = nullptr;
  if (Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect) {
    error = "the plug-in has no editor";
    return false;
  }
  Display* display = Dpy(mDisplay);
  mWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                static_cast<unsigned>(rect->right - rect->left),
                                static_cast<unsigned>(rect->bottom - rect->top), 0, 0, 0);
  XMapWindow(display, mWindow);
  // Waits until the server has created the window, since the plug-in may look it up by ID over a
  // connection of its own.
  XSync(display, False);
  if (Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow))) != 1) {
    error = "the editor did not open";
    return false;
  }
  mEditorOpen = true;
  return true;
}

void EditorHost::Midi(uint8_t status, uint8_t data1, uint8_t data2) {
  VstMidiEvent event{};
  event.type = kVstMidiType;
  event.byteSize = sizeof(VstMidiEvent);
  event.midiData[0] = static_cast<char>(status);
  event.midiData[1] = static_cast<char>(data1);
  event.midiData[2] = static_cast<char>(data2);
  // Stored by value and left queued until Run, so a chord of three Midi calls reaches the plug-in
  // in one batch.
  mPending.push_back(event);
}

void EditorHost::Run(double seconds) {
  std::vector<float> left(kBlock), right(kBlock);
  float* outputs[2] = {left.data(), right.data()};
  // Rounded down plus one, so even 0 seconds renders a block; 0.5 s gives 43.07, hence 44 blocks.
  const int blocks = static_cast<int>(seconds * kSampleRate / kBlock) + 1;
  for (int i = 0; i < blocks; ++i) {
    if (!mPending.empty()) {
      // VstEvents ends in a pointer array that hosts allocate at the size they need.
      const std::size_t bytes = sizeof(VstEvents) + mPending.size() * sizeof(VstEvent*);
      std::unique_ptr<char[]> storage(new char[bytes]());
      auto* events = reinterpret_cast<VstEvents*>(storage.get());
      events->numEvents = static_cast<int32_t>(mPending.size());
      for (std::size_t e = 0; e < mPending.size(); ++e)
        events->events[e] = reinterpret_cast<VstEvent*>(&mPending[e]);
      Dispatch(effProcessEvents, 0, 0, events);
      // Only after the dispatch, because the event list points into mPending.
      mPending.clear();
    }
    mEffect->processReplacing(mEffect, nullptr, outputs, kBlock);
    // Real time, so the editor's timer paints what the engine reports.
    Pause(static_cast<int>(1000.0 * kBlock / kSampleRate));
  }
}

EditorHost::XWindow EditorHost::EditorWindow() const {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(Dpy(mDisplay), mWindow, &root, &parent, &children, &count);
  const Window child = count > 0 ? children[0] : 0;
  if (children) XFree(children);
  return child;
}

void EditorHost::Click(int x, int y, int button) {
  Display* display = Dpy(mDisplay);
  // XTest takes screen coordinates; they match the editor's as long as the host window sits at 0,
  // 0, where Open put it.
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
  Pause(30);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
  XSync(display, False);
  Pause(30);
  XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
  XSync(display, False);
  Pause(30);
  // A view change resizes the editor: the host window follows it.
  ERect* rect = nullptr;
  if (Dispatch(effEditGetRect, 0, 0, &rect) == 1 && rect) {
    XResizeWindow(display, mWindow, static_cast<unsigned>(rect->right - rect->left),
                  static_cast<unsigned>(rect->bottom - rect->top));
    XSync(display, False);
  }
}

bool EditorHost::PickFromList(int row, int rows) {
  Display* display = Dpy(mDisplay);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, EditorWindow(), &root, &parent, &children, &count);
  // Children come in stacking order, bottom first, so the last one is the popup on top.
  const Window list = count > 0 ? children[count - 1] : 0;
  if (children) XFree(children);
  if (!list || rows <= 0) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, list, &attributes)) return false;
  // The list's rows fill it below a one-pixel border.
  const int rowHeight = (attributes.height - 2) / rows;
  // Aims at the middle of the row: with a height of 102 and 10 rows, rowHeight is 10 and row 3 is
  // clicked 36 pixels below the list's top edge.
  Click(attributes.x + attributes.width / 2, attributes.y + 1 + rowHeight * row + rowHeight / 2);
  Run(0.5);
  return true;
}

bool EditorHost::Grab(Picture& out) {
  Display* display = Dpy(mDisplay);
  const Window editor = EditorWindow();
  if (!editor) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, editor, &attributes)) return false;
  XImage* image = XGetImage(display, editor, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  out.width = attributes.width;
  out.height = attributes.height;
  out.rgb.resize(static_cast<std::size_t>(out.width) * out.height * 3);
  std::size_t at = 0;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Takes the pixel as 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99, the casts dropping the
      // higher bits.
      out.rgb[at++] = static_cast<uint8_t>(pixel >> 16);
      out.rgb[at++] = static_cast<uint8_t>(pixel >> 8);
      out.rgb[at++] = static_cast<uint8_t>(pixel);
    }
  }
  XDestroyImage(image);
  return true;
}

}  // namespace zelk::manual
