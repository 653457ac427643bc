// zelk-winrealtime.exe: the realtime factor of a Windows build of the plug-in under Wine or
// Windows. Holds 16 notes in "poly 16" for 10 s at 44.1 kHz in 512-frame blocks and prints
// "realtime FACTOR". Built and run by bench/compare/run-wine.sh.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "plug/VstAbi.h"

namespace {

constexpr int kBlock = 512;
constexpr int kVoices = 16;
constexpr int kBlocks = 10 * 44100 / kBlock;

intptr_t VSTCALLBACK Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelk-winrealtime PLUGIN.dll\n");
    return 2;
  }
  HMODULE library = LoadLibraryA(argv[1]);
  if (library == nullptr) {
    std::fprintf(stderr, "zelk-winrealtime: cannot load %s\n", argv[1]);
    return 1;
  }
  using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);
  auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, "VSTPluginMain")));
  AEffect* effect = entry != nullptr ? entry(&Host) : nullptr;
  if (effect == nullptr || effect->magic != kEffectMagic) {
    std::fprintf(stderr, "zelk-winrealtime: %s gave no VST instance\n", argv[1]);
    return 1;
  }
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

  std::vector<float> left(kBlock), right(kBlock);
  float* outputs[2] = {left.data(), right.data()};
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int b = 0; b < kBlocks; ++b) effect->processReplacing(effect, nullptr, outputs, kBlock);
  QueryPerformanceCounter(&stop);
  const double seconds = static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart;
  std::printf("realtime %.1f\n", (static_cast<double>(kBlocks) * kBlock / 44100.0) / seconds);
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  FreeLibrary(library);
  return 0;
}
