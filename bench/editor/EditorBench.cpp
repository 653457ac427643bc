// zelk-editor-bench: the audio thread of a host while its UI thread opens the plug-in's editor
// in an X11 window, leaves it idle, drags a knob with XTest and closes it (BenchPlan). Plays 8
// held voices in 128-frame blocks at 44.1 kHz, each process call at its real-time deadline on
// a thread of its own, and prints per phase the worst and mean call, the blocks over budget
// and the worst effEditIdle call, then the goal check. bench/editor/run.sh starts the X server.
//
//   zelk-editor-bench [--audio-cpu N] PLUGIN.so
//
// With --audio-cpu the audio thread runs on processor N alone: the UI thread, and every thread
// it or the plug-in starts, is kept off it.
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "bench/editor/BenchArgs.h"
#include "bench/editor/BenchPlan.h"
#include "bench/editor/CorePinning.h"
#include "bench/editor/EditorScenario.h"
#include "bench/editor/PacedAudio.h"
#include "bench/editor/PhaseRecord.h"
#include "bench/editor/X11HostUi.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/VstEventList.h"
#include "tools/render/host/VstPlugin.h"

using zelk::BenchArgs;
using zelk::EditorScenario;
using zelk::PacedAudio;
using zelk::PhaseRecord;
using zelk::X11HostUi;
using zelk::render::HostCallback;
using zelk::render::HostError;
using zelk::render::VstEventList;
using zelk::render::VstPlugin;

namespace {

// The priority audio servers give their clients' threads.
constexpr int kAudioPriority = 70;

// A run that went wrong on the way (exit status 1; a plug-in the bench cannot use is a
// HostError, status 2).
int Fail(const std::string& message) {
  std::fprintf(stderr, "zelk-editor-bench: %s\n", message.c_str());
  return 1;
}

int32_t FindParam(const VstPlugin& plugin, const std::string& name) {
  for (int32_t i = 0; i < plugin.NumParams(); ++i) {
    if (plugin.ParamName(i) == name) return i;
  }
  throw HostError("the plug-in has no parameter named '" + name + "'");
}

int Run(const BenchArgs& args) {
  using namespace zelk::BenchPlan;
  namespace CorePinning = zelk::CorePinning;
  const std::string& path = args.plugin;
  // Before the plug-in is loaded, so none of its threads starts on the audio thread's processor.
  if (args.audioCpu >= 0 && !CorePinning::KeepOff(args.audioCpu)) {
    throw HostError("processor " + std::to_string(args.audioCpu) +
                    " cannot be given to the audio thread");
  }
  HostCallback host;
  VstTimeInfo time = host.Time();
  time.sampleRate = kSampleRateHz;
  host.SetTime(time);
  VstPlugin plugin(path, host, kSampleRateHz, kBlockFrames);
  if (!plugin.HasFlag(effFlagsHasEditor)) throw HostError("the plug-in has no editor");
  plugin.SetParam(FindParam(plugin, "voice mode"), 0.0f);  // poly 16
  const int32_t cutoff = FindParam(plugin, "filter cutoff frequency");
  plugin.Resume();
  VstEventList notes;
  for (int v = 0; v < kVoices; ++v) {
    const uint8_t on[3] = {0x90, static_cast<uint8_t>(kFirstKey + 2 * v), 100};
    notes.AddMidi(0, on, 3);
  }
  plugin.Dispatch(effProcessEvents, 0, 0, notes.Events());

  X11HostUi ui(plugin);
  PhaseRecord record;
  std::atomic<int> phase{kWarmUp};
  PacedAudio audio(plugin.Effect(), record, phase);
  const float before = plugin.GetParam(cutoff);
  // No page fault of the audio thread waits for the memory manager.
  const bool locked = mlockall(MCL_CURRENT | MCL_FUTURE) == 0;
  bool realtime = false;
  bool pinned = false;
  std::thread thread([&] {
    const sched_param priority{kAudioPriority};
    realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
    pinned = args.audioCpu >= 0 && CorePinning::PinTo(args.audioCpu);
    audio.Run();
  });
  const bool opened = EditorScenario(ui, record, phase).Run();
  audio.Stop();
  thread.join();
  plugin.Suspend();
  if (!opened) return Fail("the plug-in did not open its editor");
  if (args.audioCpu >= 0 && !pinned) return Fail("the audio thread could not be pinned");
  if (audio.Peak() == 0.0f) return Fail("the plug-in stayed silent: nothing was measured");
  if (plugin.GetParam(cutoff) == before) {
    return Fail("the drag left the cutoff knob where it was: nothing was dragged");
  }

  const std::string title =
      "linux " + path.substr(path.find_last_of('/') + 1) + ": " + std::to_string(kVoices) +
      " voices, " + std::to_string(kBlockFrames) + "-frame blocks at 44.1 kHz, audio thread " +
      (realtime ? "SCHED_FIFO " + std::to_string(kAudioPriority)
                : std::string("at normal priority (SCHED_FIFO refused)")) +
      (locked ? ", memory locked" : ", memory not locked") +
      (pinned ? ", on processor " + std::to_string(args.audioCpu) + " alone" : std::string());
  record.Print(stdout, title);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchArgs args;
  if (!args.Parse(argc, argv)) {
    std::fprintf(stderr, "usage: zelk-editor-bench [--audio-cpu N] PLUGIN.so\n");
    return 2;
  }
  try {
    return Run(args);
  } catch (const HostError& e) {
    std::fprintf(stderr, "zelk-editor-bench: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
