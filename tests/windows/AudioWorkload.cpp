/*
 * Plays a fixed list of MIDI phrases through a plug-in into one interleaved stereo buffer, which
 * can be saved to and loaded from a raw file. Phrases lays the phrases end to end, each with its
 * lead, held part and tail, and both the buffer size and each phrase's place in it come from that
 * layout. Render makes and closes one instance per phrase; RenderPhrase sets it up, switches it
 * on, and sends the notes of a block just before processing that block.
 */
#include "tests/windows/AudioWorkload.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "tests/support/MidiList.h"

namespace zelk {

namespace {

constexpr int32_t kTail = 7200;  // 0.15 s after the note-offs: the releases die away

// Where a phrase's notes start or end.
struct Edge {
  int32_t frame;
  uint8_t status;
  uint8_t velocity;
};

// Matches the whole name, case included; the first of equal names wins and -1 means none.
int32_t ProgramIndex(AEffect* effect, const char* name) {
  for (int32_t i = 0; i < effect->numPrograms; ++i) {
    // Zeroed so that an unanswered call leaves an empty name. The last byte is reset after the
    // call so that strcmp stops even if the plug-in filled the buffer.
    char text[256] = {};
    effect->dispatcher(effect, effGetProgramNameIndexed, i, 0, text, 0.0f);
    text[sizeof text - 1] = '\0';
    if (std::strcmp(text, name) == 0) return i;
  }
  return -1;
}

// Sends all notes of the phrase in one event list at the same offset, counted from the start of
// the block about to be processed.
void SendEdge(AEffect* effect, const AudioWorkload::Phrase& phrase, const Edge& edge,
              int32_t deltaFrames) {
  MidiList list;
  for (uint8_t note : phrase.notes) list.Add(deltaFrames, edge.status, note, edge.velocity);
  effect->dispatcher(effect, effProcessEvents, 0, 0, list.Events(), 0.0f);
}

// One phrase through a new instance, into its part of the interleaved render.
bool RenderPhrase(AEffect* effect, const AudioWorkload::Phrase& phrase, float* out,
                  std::string& error) {
  constexpr int kChannels = AudioWorkload::kChannels;
  constexpr int32_t kBlock = AudioWorkload::kBlock;
  if (effect->numOutputs < kChannels || !(effect->flags & effFlagsCanReplacing)) {
    error = "the plug-in has no stereo processReplacing";
    return false;
  }
  const int32_t program = ProgramIndex(effect, phrase.preset);
  if (program < 0) {
    error = std::string("no program \"") + phrase.preset + "\"";
    return false;
  }
  // Rate, block size and program are all set before effMainsChanged switches processing on, so the
  // first block already runs with them.
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, AudioWorkload::kSampleRate);
  effect->dispatcher(effect, effSetBlockSize, 0, kBlock, nullptr, 0.0f);
  effect->dispatcher(effect, effSetProgram, 0, program, nullptr, 0.0f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);

  // Outputs beyond the first two get scratch buffers; inputs read silence.
  std::vector<std::vector<float>> channels(static_cast<size_t>(effect->numOutputs),
                                           std::vector<float>(kBlock));
  std::vector<float*> outputs;
  for (auto& channel : channels) outputs.push_back(channel.data());
  std::vector<float> silence(kBlock);
  // All inputs share one silent buffer, and there is at least one pointer even for a plug-in
  // without inputs.
  std::vector<float*> inputs(static_cast<size_t>(std::max(effect->numInputs, 1)), silence.data());
  // Note-on and note-off on the first MIDI channel, in frames from the beginning of the phrase's
  // part. For the held saw note these are 1000 and 39400, out of 46600 frames.
  const Edge edges[] = {{phrase.lead, 0x90, 100}, {phrase.lead + phrase.length, 0x80, 0}};
  const int32_t frames = phrase.lead + phrase.length + kTail;
  for (int32_t begin = 0; begin < frames; begin += kBlock) {
    // The last block may be short: 46600 frames are 182 full blocks and one of 8.
    const int32_t n = std::min(kBlock, frames - begin);
    for (const Edge& edge : edges) {
      // Each edge falls in exactly one block. Frame 1000 lies in the block beginning at 768 and is
      // sent with offset 232.
      if (edge.frame >= begin && edge.frame < begin + n) {
        SendEdge(effect, phrase, edge, edge.frame - begin);
      }
    }
    effect->processReplacing(effect, inputs.data(), outputs.data(), n);
    for (int32_t i = 0; i < n; ++i) {
      for (int c = 0; c < kChannels; ++c) {
        out[static_cast<size_t>(begin + i) * kChannels + c] = channels[c][static_cast<size_t>(i)];
      }
    }
  }
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
  return true;
}

}  // namespace

const std::vector<AudioWorkload::Phrase>& AudioWorkload::Phrases() {
  static const std::vector<Phrase> phrases = [] {
    std::vector<Phrase> list = {
        {"held saw note", "Programming Baseline", {76}, 1000, 38400, true},
        {"C major chord", "Programming Baseline", {60, 64, 67}, 600, 19200, false},
        {"A minor chord", "Accept No Substitute", {57, 60, 64}, 1300, 28800, false},
        {"low A", "Accept No Substitute", {45}, 777, 24000, false},
    };
    // The first phrase starts at 1000 and its part ends at 1000 + 38400 + 7200 = 46600, so the
    // second starts its notes at 47200. The whole list comes to 142877 frames.
    int32_t begin = 0;
    for (Phrase& phrase : list) {
      phrase.begin = begin;
      phrase.start = begin + phrase.lead;
      begin = phrase.start + phrase.length + kTail;
    }
    return list;
  }();
  return phrases;
}

int32_t AudioWorkload::Frames() {
  const Phrase& last = Phrases().back();
  return last.start + last.length + kTail;
}

std::vector<float> AudioWorkload::Render(Entry entry, audioMasterCallback host,
                                         std::string& error) {
  std::vector<float> out(static_cast<size_t>(Frames()) * kChannels);
  for (const Phrase& phrase : Phrases()) {
    AEffect* effect = entry ? entry(host) : nullptr;
    if (!effect) {
      error = "the entry point made no instance";
      return {};
    }
    const bool rendered = RenderPhrase(
        effect, phrase, out.data() + static_cast<size_t>(phrase.begin) * kChannels, error);
    // Closes the instance after a failed phrase too, before the early return; the effect must not
    // be used afterwards.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    if (!rendered) return {};
  }
  return out;
}

bool AudioWorkload::Write(const std::string& path, const std::vector<float>& samples) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(samples.data()),
             static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return file.good();
}

// A file that cannot be opened gives an empty vector, and trailing bytes short of a whole float
// are dropped: 10 bytes give 2 samples. The length is not checked against the workload here.
std::vector<float> AudioWorkload::Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace zelk
