#include "tools/render/cli/RenderCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

#include "tools/render/cli/AudioFileWriter.h"
#include "tools/render/cli/DemoPhrase.h"
#include "tools/render/cli/OutputFiles.h"
#include "tools/render/cli/ProgressBar.h"
#include "tools/render/cli/RenderPlot.h"
#include "tools/render/cli/StopRequest.h"
#include "tools/render/cli/ZelkChunk.h"
#include "tools/render/host/BlockLoop.h"
#include "tools/render/host/EventSchedule.h"
#include "tools/render/host/HostCallback.h"
#include "tools/render/host/HostError.h"
#include "tools/render/host/LevelMeter.h"
#include "tools/render/host/MidiFileReader.h"
#include "tools/render/host/NameLookup.h"
#include "tools/render/host/ParamSetter.h"
#include "tools/render/host/TempoMap.h"
#include "tools/render/host/VstPlugin.h"

namespace zelk::render {

namespace {

class Interrupted {};

constexpr std::size_t kMaxChunkBytes = 64u << 20;

std::vector<uint8_t> ReadChunkFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostError("cannot read chunk file '" + path + "': " + std::strerror(errno));
  std::vector<uint8_t> data;
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    data.insert(data.end(), buffer, buffer + file.gcount());
    if (data.size() > kMaxChunkBytes) throw HostError("chunk file '" + path + "' is too large");
  }
  if (file.bad()) throw HostError("cannot read chunk file '" + path + "'");
  if (data.empty()) throw HostError("chunk file '" + path + "' is empty");
  return data;
}

void SelectPreset(VstPlugin& plugin, const std::vector<std::string>& names,
                  const std::string& key) {
  int32_t index = -1;
  if (ParseIndex(key, index)) {
    if (index >= plugin.NumPrograms()) {
      throw HostError("preset index " + key + " is out of range (the plug-in has " +
                      std::to_string(plugin.NumPrograms()) + " programs)");
    }
  } else {
    index = FindByName(names, key);
    if (index < 0) throw HostError("unknown preset '" + key + "'");
  }
  plugin.SetProgram(index);
}

std::string Decibels(double level) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f dBFS", LevelMeter::Decibels(level));
  return text;
}

}  // namespace

RenderCommand::RenderCommand(const RenderOptions& options, const std::string& plotPath,
                             std::ostream& out, std::ostream& err)
    : options_(options), plotPath_(plotPath), out_(out), err_(err) {}

std::string RenderCommand::DefaultPluginPath() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "zelk.so";
  const std::string exe(path.data(), static_cast<std::size_t>(length));
  const std::string folder = exe.substr(0, exe.rfind('/') + 1);
  // Beside the program in a build folder; an installed program takes the plug-in installed
  // with it: <prefix>/lib/vst beside <prefix>/bin, or ~/.vst for a user's own install.
  std::vector<std::string> candidates = {folder + "zelk.so", folder + "../lib/vst/zelk.so"};
  if (const char* home = std::getenv("HOME"); home && *home)
    candidates.push_back(std::string(home) + "/.vst/zelk.so");
  for (const std::string& candidate : candidates)
    if (access(candidate.c_str(), F_OK) == 0) return candidate;
  return candidates.front();
}

int RenderCommand::Run() {
  try {
    Execute();
    return 0;
  } catch (const HostError& error) {
    err_ << "zelk-render: " << error.what() << '\n';
    return kBadInput;
  } catch (const Interrupted&) {
    err_ << "zelk-render: interrupted by " << StopRequest::SignalName() << "; no output written\n";
    return StopRequest::ExitStatus();
  } catch (const std::exception& error) {
    err_ << "zelk-render: internal error: " << error.what() << '\n';
    return kInternalError;
  }
}

void RenderCommand::Execute() {
  const bool render = !options_.output.empty();
  if (!render && !options_.listPresets && !options_.listParams && options_.saveChunk.empty()) {
    throw HostError("nothing to do: give -o OUT to render (see --help)");
  }
  if (!options_.midiPath.empty() && options_.demo) {
    throw HostError("give either a MIDI file or --demo, not both");
  }

  // Every output is started first, so one that cannot be written shows before the plug-in is
  // loaded, and none appears unless all are complete.
  OutputFiles outputs;
  TempFile* audioFile = nullptr;
  TempFile* plotFile = nullptr;
  TempFile* chunkFile = nullptr;
  int format = 0;
  std::optional<MidiSequence> sequence;
  if (render) {
    audioFile = &outputs.Add(options_.output);
    format = AudioFileWriter::FormatFor(options_.output, options_.encoding);
    if (!plotPath_.empty()) plotFile = &outputs.Add(plotPath_);
  }
  if (!options_.saveChunk.empty()) chunkFile = &outputs.Add(options_.saveChunk);
  if (render) {
    sequence = options_.midiPath.empty() ? DemoPhrase::Sequence()
                                         : MidiFileReader::Read(options_.midiPath);
  }
  const TempoMap tempo(sequence.value_or(MidiSequence{}), options_.tempo);
  std::optional<EventSchedule> schedule;
  if (render) schedule.emplace(*sequence, tempo, options_.sampleRate, kMaxMusicSeconds);
  if (plotFile != nullptr && schedule->EndFrame() > RenderPlot::kLongestFrames) {
    throw HostError("cannot plot '" + options_.output + "': the music is too long to plot");
  }

  HostCallback host;
  const std::string pluginPath =
      options_.pluginPath.empty() ? DefaultPluginPath() : options_.pluginPath;
  VstPlugin plugin(pluginPath, host, options_.sampleRate, options_.blockSize);
  if (StopRequest::Requested()) throw Interrupted();

  // Read before anything changes: plug-ins that only name the current program are asked by
  // switching through the programs.
  std::vector<std::string> programs;
  if (options_.listPresets || !options_.preset.empty()) programs = plugin.ProgramNames();
  if (!options_.preset.empty()) SelectPreset(plugin, programs, options_.preset);
  if (!options_.loadChunk.empty()) {
    const std::vector<uint8_t> chunk = ReadChunkFile(options_.loadChunk);
    if (ZelkChunk::IsZelk(plugin) && !ZelkChunk::Recognised(chunk)) {
      throw HostError("chunk file '" + options_.loadChunk + "' is not a Zelk program chunk");
    }
    plugin.SetProgramChunk(chunk);
  }
  if (!options_.params.empty()) {
    ParamSetter setter(plugin);
    for (const std::string& assignment : options_.params) setter.Apply(assignment);
  }
  if (options_.listPresets) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      char index[32];
      std::snprintf(index, sizeof index, "%3zu  ", i);
      out_ << index << programs[i] << '\n';
    }
  }
  if (options_.listParams) {
    for (int32_t i = 0; i < plugin.NumParams(); ++i) {
      char line[160];
      std::snprintf(line, sizeof line, "%3d  %-32s  %.6f  ", i, plugin.ParamName(i).c_str(),
                    static_cast<double>(plugin.GetParam(i)));
      const std::string label = plugin.ParamLabel(i);
      out_ << line << Trimmed(plugin.ParamDisplay(i)) << (label.empty() ? "" : " ") << label
           << '\n';
    }
  }
  if (chunkFile != nullptr) {
    const std::vector<uint8_t> chunk = plugin.GetProgramChunk();
    chunkFile->Write(chunk.data(), chunk.size());
  }
  if (!render) {
    outputs.Commit();
    return;
  }

  BlockLoop loop(plugin, host, tempo);
  loop.SetTail(options_.tailSeconds);
  loop.SetDoublePrecision(options_.doublePrecision);
  const int64_t maxFrames =
      schedule->EndFrame() + std::llround(options_.tailSeconds * options_.sampleRate);
  AudioFileWriter writer(*audioFile, format, options_.sampleRate, plugin.NumOutputs(), maxFrames);
  ProgressBar progress(!options_.quiet && isatty(STDERR_FILENO) != 0);
  loop.SetProgress([&](int64_t frames, int64_t musicFrames) {
    progress.Update(frames, musicFrames, options_.sampleRate);
    return !StopRequest::Requested();
  });
  const RenderStats stats = loop.Render(*schedule, writer);
  progress.Clear();
  if (stats.interrupted) throw Interrupted();
  writer.Finish();
  if (plotFile != nullptr) RenderPlot::Write(audioFile->Path(), options_.output, *plotFile);
  // The plot of a long render takes a while; a signal meanwhile still leaves nothing.
  if (StopRequest::Requested()) throw Interrupted();
  outputs.Commit();
  if (options_.quiet) return;
  char summary[192];
  std::snprintf(summary, sizeof summary,
                "%.3f s, %.0f Hz, %d channels, peak %s, RMS %s, %.1fx realtime", stats.Seconds(),
                stats.sampleRate, stats.channels, Decibels(stats.peak).c_str(),
                Decibels(stats.rms).c_str(), stats.RealtimeFactor());
  out_ << options_.output << ": " << summary << '\n';
}

}  // namespace zelk::render
