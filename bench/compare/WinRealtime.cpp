// zelk-winrealtime.exe: the realtime factor of Windows builds of the plug-in under Wine or
// Windows. Holds 16 notes in "poly 16" for 10 s at 44.1 kHz in 512-frame blocks and prints
// "realtime FACTOR". Given several builds (copies of the DLL under different names), it renders
// them in turns of eight blocks, so that all of them meet the same load on a shared machine,
// and prints each one's factor and its time relative to the first. Built and run by
// bench/compare/run-wine.sh.
//
// With --turns NAME first|second, two processes (a 32-bit and a 64-bit build cannot share one)
// render in turns of eight blocks, handing the turn over through the named events NAME-first
// and NAME-second, so that both meet the same load on a shared machine; the second starts
// first and waits for its turn, the first begins once the second has its instance open.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plug/VstAbi.h"

namespace {

constexpr int kBlock = 512;
constexpr int kVoices = 16;
constexpr int kBlocks = 10 * 44100 / kBlock;
constexpr int kTurn = 8;  // blocks rendered by one build before the next takes over

intptr_t VSTCALLBACK Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

struct Instance {
  const char* path = nullptr;
  HMODULE library = nullptr;
  AEffect* effect = nullptr;
  double seconds = 0.0;
};

// Loads the build, opens an instance in "poly 16" and starts the sixteen notes.
bool Open(Instance& instance) {
  instance.library = LoadLibraryA(instance.path);
  if (instance.library == nullptr) {
    std::fprintf(stderr, "zelk-winrealtime: cannot load %s\n", instance.path);
    return false;
  }
  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);
  auto entry = reinterpret_cast<Entry>(
      reinterpret_cast<void*>(GetProcAddress(instance.library, "VSTPluginMain")));
  AEffect* effect = entry != nullptr ? entry(&Host) : nullptr;
  if (effect == nullptr || effect->magic != kEffectMagic) {
    std::fprintf(stderr, "zelk-winrealtime: %s gave no VST instance\n", instance.path);
    return false;
  }
  instance.effect = effect;
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
  effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
  effect->setParameter(effect, 2, 0.0f);  // "voice mode": poly 16
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);

  // VstEvents declares two event pointers; the storage behind it holds all sixteen.
  std::vector<VstMidiEvent> notes(kVoices);
  std::vector<intptr_t> list(sizeof(VstEvents) / sizeof(intptr_t) + kVoices);
  auto* events = reinterpret_cast<VstEvents*>(list.data());
  events->numEvents = kVoices;
  auto** slots = reinterpret_cast<VstEvent**>(reinterpret_cast<char*>(list.data()) +
                                              offsetof(VstEvents, events));
  for (int v = 0; v < kVoices; ++v) {
    notes[v] = VstMidiEvent{};
    notes[v].type = kVstMidiType;
    notes[v].byteSize = sizeof(VstMidiEvent);
    notes[v].midiData[0] = static_cast<char>(0x90);
    notes[v].midiData[1] = static_cast<char>(40 + 2 * v);
    notes[v].midiData[2] = 100;
    slots[v] = reinterpret_cast<VstEvent*>(&notes[v]);
  }
  effect->dispatcher(effect, effProcessEvents, 0, 0, events, 0.0f);
  return true;
}

void Close(Instance& instance) {
  if (instance.effect != nullptr) {
    instance.effect->dispatcher(instance.effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    instance.effect->dispatcher(instance.effect, effClose, 0, 0, nullptr, 0.0f);
  }
  if (instance.library != nullptr) FreeLibrary(instance.library);
}

// A named auto-reset event shared with the other process of a --turns pair.
HANDLE TurnEvent(const std::string& name) {
  return CreateEventA(nullptr, FALSE, FALSE, name.c_str());
}

// Renders in turns with the other process; the realtime factor counts only this one's turns.
int RunInTurns(const char* name, bool first, const char* path) {
  const HANDLE mine = TurnEvent(std::string(name) + (first ? "-first" : "-second"));
  const HANDLE theirs = TurnEvent(std::string(name) + (first ? "-second" : "-first"));
  const HANDLE ready = TurnEvent(std::string(name) + "-ready");
  if (mine == nullptr || theirs == nullptr || ready == nullptr) {
    std::fprintf(stderr, "zelk-winrealtime: cannot make the events %s-*\n", name);
    return 1;
  }
  Instance instance;
  instance.path = path;
  int status = Open(instance) ? 0 : 1;
  // A partner that never answers ends the run instead of hanging it.
  constexpr DWORD kPatience = 60000;
  if (status == 0 && !first) SetEvent(ready);
  if (status == 0 && first && WaitForSingleObject(ready, kPatience) != WAIT_OBJECT_0) status = 1;
  std::vector<float> left(kBlock), right(kBlock);
  float* outputs[2] = {left.data(), right.data()};
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  for (int b = 0; b < kBlocks && status == 0; b += kTurn) {
    if ((b > 0 || !first) && WaitForSingleObject(mine, kPatience) != WAIT_OBJECT_0) {
      status = 1;
      break;
    }
    const int blocks = b + kTurn <= kBlocks ? kTurn : kBlocks - b;
    QueryPerformanceCounter(&start);
    for (int k = 0; k < blocks; ++k)
      instance.effect->processReplacing(instance.effect, nullptr, outputs, kBlock);
    QueryPerformanceCounter(&stop);
    instance.seconds += static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart;
    SetEvent(theirs);
  }
  if (status == 0)
    std::printf("realtime %.1f\n",
                static_cast<double>(kBlocks) * kBlock / 44100.0 / instance.seconds);
  else
    std::fprintf(stderr, "zelk-winrealtime: the turns with %s broke off\n", name);
  Close(instance);
  CloseHandle(mine);
  CloseHandle(theirs);
  CloseHandle(ready);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--turns") == 0 &&
      (std::strcmp(argv[3], "first") == 0 || std::strcmp(argv[3], "second") == 0))
    return RunInTurns(argv[2], std::strcmp(argv[3], "first") == 0, argv[4]);
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: zelk-winrealtime PLUGIN.dll [PLUGIN.dll...] | --turns NAME first|second "
                 "PLUGIN.dll\n");
    return 2;
  }
  std::vector<Instance> instances(argc - 1);
  bool opened = true;
  for (int i = 0; i < argc - 1 && opened; ++i) {
    instances[i].path = argv[i + 1];
    opened = Open(instances[i]);
  }
  if (!opened) {
    for (Instance& instance : instances) Close(instance);
    return 1;
  }

  std::vector<float> left(kBlock), right(kBlock);
  float* outputs[2] = {left.data(), right.data()};
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  for (int b = 0; b < kBlocks; b += kTurn) {
    const int blocks = b + kTurn <= kBlocks ? kTurn : kBlocks - b;
    for (Instance& instance : instances) {
      QueryPerformanceCounter(&start);
      for (int k = 0; k < blocks; ++k)
        instance.effect->processReplacing(instance.effect, nullptr, outputs, kBlock);
      QueryPerformanceCounter(&stop);
      instance.seconds += static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart;
    }
  }
  const double audio = static_cast<double>(kBlocks) * kBlock / 44100.0;
  if (instances.size() == 1) {
    std::printf("realtime %.1f\n", audio / instances[0].seconds);
  } else {
    for (const Instance& instance : instances) {
      std::printf("%s: realtime %.1f, time %.3f of the first\n", instance.path,
                  audio / instance.seconds, instance.seconds / instances[0].seconds);
    }
  }
  for (Instance& instance : instances) Close(instance);
  return 0;
}
