#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/cli/AudioFileWriter.h"

namespace zelk::render {

// Everything the command line asks of one zelk-render run.
struct RenderOptions {
  std::string pluginPath;  // empty: zelk.so beside the executable, else the installed one
  std::string midiPath;    // empty: the demo phrase
  bool demo = false;
  std::string preset;  // name or index; empty: keep the plug-in's own
  bool listPresets = false;
  bool listParams = false;
  std::vector<std::string> params;  // NAME=VALUE or INDEX=VALUE, in order
  std::string loadChunk;
  std::string saveChunk;
  std::string loadFxp;  // VST 2 preset files: one program, the bank
  std::string loadFxb;
  std::string saveFxp;
  std::string saveFxb;
  double sampleRate = 48000;
  int32_t blockSize = 512;
  bool doublePrecision = false;
  double tempo = 120;  // for MIDI files without a tempo
  double tailSeconds = 10;
  std::string output;
  AudioFileWriter::Encoding encoding = AudioFileWriter::Encoding::kDefault;
  bool quiet = false;
  bool realtime = false;  // report live processing instead of offline
};

}  // namespace zelk::render
