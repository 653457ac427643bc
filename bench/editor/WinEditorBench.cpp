// zelk-editor-bench.exe: the Windows build of zelk-editor-bench, run under Wine or Windows. The
// same plan (BenchPlan) with the Win32 editor: the editor opens in a frame window of this
// host, its window procedure runs in this host's message loop on the UI thread, the drag is
// posted mouse messages, and the audio thread calls processReplacing at its deadlines.
// Cross-built and run by bench/editor/run.sh --wine.
//
//   zelk-editor-bench [--audio-cpu N] PLUGIN.dll
//
// The audio thread is named "zelk-audio" (Wine names the Linux thread alike, so a Linux host
// setup can give it a real-time policy); with --audio-cpu it runs on processor N alone.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/editor/BenchArgs.h"
#include "bench/editor/BenchPlan.h"
#include "bench/editor/CorePinning.h"
#include "bench/editor/EditorScenario.h"
#include "bench/editor/PacedAudio.h"
#include "bench/editor/PhaseRecord.h"
#include "bench/editor/Win32HostUi.h"
#include "plug/VstAbi.h"
#include "tests/windows/PluginModule.h"
#include "tools/render/host/VstEventList.h"

using zelk::BenchArgs;
using zelk::EditorScenario;
using zelk::PacedAudio;
using zelk::PhaseRecord;
using zelk::PluginModule;
using zelk::Win32HostUi;
using zelk::render::VstEventList;

namespace {

constexpr const char* kArch = sizeof(void*) == 8 ? "win64" : "win32";

intptr_t VSTCALLBACK Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// Exit statuses: 2 when the file given is not a plug-in this bench can measure, 1 when the run
// itself fails.
int Fail(int status, const char* message, const std::string& detail = {}) {
  std::fprintf(stderr, "zelk-editor-bench: %s%s\n", message, detail.c_str());
  return status;
}

intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

int32_t FindParam(AEffect* effect, const char* name) {
  for (int32_t i = 0; i < effect->numParams; ++i) {
    char text[512] = {};
    Dispatch(effect, effGetParamName, i, 0, text);
    text[sizeof text - 1] = '\0';
    if (std::strcmp(text, name) == 0) return i;
  }
  return -1;
}

constexpr wchar_t kAudioThreadName[] = L"zelk-audio";

// SetThreadDescription is newer than the headers of this compiler: found at run time.
void NameThisThread(const wchar_t* name) {
  using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  for (const char* module : {"kernelbase.dll", "kernel32.dll"}) {
    const HMODULE m = GetModuleHandleA(module);
    const auto describe = m != nullptr ? reinterpret_cast<Describe>(reinterpret_cast<void*>(
                                             GetProcAddress(m, "SetThreadDescription")))
                                       : nullptr;
    if (describe != nullptr) {
      describe(GetCurrentThread(), name);
      return;
    }
  }
}

struct AudioStart {
  PacedAudio* audio;
  int cpu;
  bool pinned;
};

DWORD WINAPI AudioThread(void* start) {
  auto* s = static_cast<AudioStart*>(start);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  NameThisThread(kAudioThreadName);
  s->pinned = s->cpu >= 0 && zelk::CorePinning::PinTo(s->cpu);
  s->audio->Run();
  return 0;
}

int Run(AEffect* effect, const std::string& name, int audioCpu) {
  using namespace zelk::BenchPlan;
  if (!(effect->flags & effFlagsHasEditor)) return Fail(2, "the plug-in has no editor");
  const int32_t voiceMode = FindParam(effect, "voice mode");
  const int32_t cutoff = FindParam(effect, "filter cutoff frequency");
  if (voiceMode < 0 || cutoff < 0) return Fail(2, "the plug-in has not the parameters of Zelk");
  Dispatch(effect, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRateHz));
  Dispatch(effect, effSetBlockSize, 0, kBlockFrames);
  effect->setParameter(effect, voiceMode, 0.0f);  // poly 16
  Dispatch(effect, effMainsChanged, 0, 1);
  VstEventList notes;
  for (int v = 0; v < kVoices; ++v) {
    const uint8_t on[3] = {0x90, static_cast<uint8_t>(kFirstKey + 2 * v), 100};
    notes.AddMidi(0, on, 3);
  }
  Dispatch(effect, effProcessEvents, 0, 0, notes.Events());

  Win32HostUi ui(effect);
  if (!ui.Ready()) return Fail(1, "no host window could be made");
  PhaseRecord record;
  std::atomic<int> phase{kWarmUp};
  PacedAudio audio(effect, record, phase);
  const float before = effect->getParameter(effect, cutoff);
  AudioStart start{&audio, audioCpu, false};
  HANDLE thread = CreateThread(nullptr, 0, &AudioThread, &start, 0, nullptr);
  if (thread == nullptr) return Fail(1, "no audio thread could be started");
  const bool opened = EditorScenario(ui, record, phase).Run();
  audio.Stop();
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  Dispatch(effect, effMainsChanged, 0, 0);
  if (!opened) return Fail(1, "the plug-in did not open its editor");
  if (audioCpu >= 0 && !start.pinned) return Fail(1, "the audio thread could not be pinned");
  if (audio.Peak() == 0.0f) return Fail(1, "the plug-in stayed silent: nothing was measured");
  if (effect->getParameter(effect, cutoff) == before) {
    return Fail(1, "the drag left the cutoff knob where it was: nothing was dragged");
  }
  const std::string title =
      std::string(kArch) + " " + name + ": " + std::to_string(kVoices) + " voices, " +
      std::to_string(kBlockFrames) + "-frame blocks at 44.1 kHz, audio thread time-critical" +
      (start.pinned ? ", on processor " + std::to_string(audioCpu) + " alone" : std::string());
  record.Print(stdout, title);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchArgs args;
  if (!args.Parse(argc, argv)) {
    std::fprintf(stderr, "usage: zelk-editor-bench [--audio-cpu N] PLUGIN.dll\n");
    return 2;
  }
  // Before the plug-in is loaded, so none of its threads starts on the audio thread's processor.
  if (args.audioCpu >= 0 && !zelk::CorePinning::KeepOff(args.audioCpu)) {
    return Fail(
        2, "this processor cannot be given to the audio thread: ", std::to_string(args.audioCpu));
  }
  // As audio hosts do: 1 ms timer periods, so the audio thread's sleeps end on time.
  timeBeginPeriod(1);
  PluginModule module(args.plugin);
  if (!module.Loaded()) return Fail(2, "cannot load ", args.plugin);
  const PluginModule::Entry entry = module.Export("VSTPluginMain");
  AEffect* effect = entry != nullptr ? entry(&Host) : nullptr;
  if (effect == nullptr || effect->magic != kEffectMagic) {
    return Fail(2, "no VST instance from ", args.plugin);
  }
  Dispatch(effect, effOpen);
  const std::string& path = args.plugin;
  const int status = Run(effect, path.substr(path.find_last_of("/\\") + 1), args.audioCpu);
  Dispatch(effect, effClose);
  timeEndPeriod(1);
  return status;
}
