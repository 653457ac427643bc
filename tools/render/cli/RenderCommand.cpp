/*
 * Carries out one run, from options to exit status. Execute starts the output files, reads the
 * music, loads the plug-in, applies bank, preset, program, chunk and parameters in that order,
 * prints lists, saves state, then renders, plots and commits. Failures travel as exceptions to
 * Run, which turns them into a message and a status; unwinding has by then removed the files not
 * committed. Commit comes after the audio is finished and the plot drawn from it, and the summary
 * follows.
 */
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

#include "plug/PresetFile.h"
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

// Thrown when a signal has asked the run to stop. It does not derive from std::exception, so Run
// needs a handler of its own for it.
class Interrupted {};

// 64 MiB. ReadChunkFile checks after each block it appends, so the data passes this by at most one
// buffer.
constexpr std::size_t kMaxChunkBytes = 64u << 20;

std::vector<uint8_t> ReadChunkFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostError("cannot read chunk file '" + path + "': " + std::strerror(errno));
  std::vector<uint8_t> data;
  char buffer[65536];
  // The last read usually comes up short and fails, yet leaves bytes in the buffer; testing gcount
  // keeps them. For 70000 bytes, the first read gives 65536, the second fails with 4464, and the
  // third gives 0 and ends the loop.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    data.insert(data.end(), buffer, buffer + file.gcount());
    if (data.size() > kMaxChunkBytes) throw HostError("chunk file '" + path + "' is too large");
  }
  if (file.bad()) throw HostError("cannot read chunk file '" + path + "'");
  if (data.empty()) throw HostError("chunk file '" + path + "' is empty");
  return data;
}

// A key that ParseIndex accepts is taken as a program index and not looked up as a name. With 128
// programs, 127 is the last index that passes. names must match the plug-in's present programs,
// since the position found in it goes to SetProgram.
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

using zelk::plug::PresetFile;
using ChunkScope = VstPlugin::ChunkScope;

ChunkScope ScopeOf(PresetFile::Kind kind) {
  return kind == PresetFile::Kind::kProgram ? ChunkScope::kProgram : ChunkScope::kBank;
}

// A bank file's current program is selected after the bank is loaded, as hosts do.
void LoadPresetFile(VstPlugin& plugin, const std::string& path, PresetFile::Kind kind) {
  PresetFile file;
  const PresetFile::Error error = PresetFile::Load(path, plugin.Effect()->uniqueID, &file);
  if (error != PresetFile::Error::kNone) {
    throw HostError("preset file '" + path + "' " + PresetFile::Reason(error));
  }
  const bool program = kind == PresetFile::Kind::kProgram;
  if (file.kind != kind) {
    throw HostError("preset file '" + path + "' is " + (program ? "a bank" : "a program") +
                    ", not " + (program ? "a program" : "a bank"));
  }
  // All checks come before SetChunk, so a refused file leaves the plug-in's sound as it was. The
  // chunk's content matters just for a Zelk plug-in; another one gets it as it is.
  const bool recognised =
      program ? ZelkChunk::Recognised(file.chunk) : ZelkChunk::RecognisedBank(file.chunk);
  if (ZelkChunk::IsZelk(plugin) && !recognised) {
    throw HostError("preset file '" + path + "' does not hold a Zelk " +
                    (program ? "program" : "bank") + " chunk");
  }
  plugin.SetChunk(ScopeOf(kind), file.chunk);
  // A current program outside the plug-in's range is ignored, not an error.
  if (!program && file.currentProgram >= 0 && file.currentProgram < plugin.NumPrograms())
    plugin.SetProgram(file.currentProgram);
}

// count depends on the kind: the number of parameters for a program, the number of programs for a
// bank.
std::vector<uint8_t> PresetFileBytes(VstPlugin& plugin, PresetFile::Kind kind) {
  PresetFile file;
  file.kind = kind;
  file.pluginId = plugin.Effect()->uniqueID;
  file.pluginVersion = plugin.Effect()->version;
  file.chunk = plugin.GetChunk(ScopeOf(kind));
  if (kind == PresetFile::Kind::kProgram) {
    file.count = plugin.NumParams();
    file.programName = plugin.CurrentProgramName();
  } else {
    file.count = plugin.NumPrograms();
    file.currentProgram = plugin.CurrentProgram();
  }
  return file.Bytes();
}

std::string Decibels(double level) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f dBFS", LevelMeter::Decibels(level));
  return text;
}

}  // namespace

// The options and both streams are kept by reference and must outlive the command; the plot path
// is copied.
RenderCommand::RenderCommand(const RenderOptions& options, const std::string& plotPath,
                             std::ostream& out, std::ostream& err)
    : mOptions(options), mPlotPath(plotPath), mOut(out), mErr(err) {}

std::string RenderCommand::DefaultPluginPath() {
  std::vector<char> path(4096);
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "zelk.so";
  const std::string exe(path.data(), static_cast<std::size_t>(length));
  // Keeps the slash: /opt/bin/zelk-render gives /opt/bin/, and the second candidate becomes
  // /opt/bin/../lib/vst/zelk.so.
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
    mErr << "zelk-render: " << error.what() << '\n';
    return kBadInput;
  } catch (const Interrupted&) {
    mErr << "zelk-render: interrupted by " << StopRequest::SignalName() << "; no output written\n";
    return StopRequest::ExitStatus();
  } catch (const std::exception& error) {
    mErr << "zelk-render: internal error: " << error.what() << '\n';
    return kInternalError;
  }
}

void RenderCommand::Execute() {
  const bool render = !mOptions.output.empty();
  if (!render && !mOptions.listPresets && !mOptions.listParams && mOptions.saveChunk.empty() &&
      mOptions.saveFxp.empty() && mOptions.saveFxb.empty()) {
    throw HostError("nothing to do: give -o OUT to render (see --help)");
  }
  if (!mOptions.midiPath.empty() && mOptions.demo) {
    throw HostError("give either a MIDI file or --demo, not both");
  }

  // Every output is started first, so one that cannot be written shows before the plug-in is
  // loaded, and none appears unless all are complete.
  OutputFiles outputs;
  // These point to files that outputs owns; null means that output was not asked for. A plot path
  // without an audio output starts no file.
  TempFile* audioFile = nullptr;
  TempFile* plotFile = nullptr;
  TempFile* chunkFile = nullptr;
  int format = 0;
  std::optional<MidiSequence> sequence;
  if (render) {
    audioFile = &outputs.Add(mOptions.output);
    format = AudioFileWriter::FormatFor(mOptions.output, mOptions.encoding);
    if (!mPlotPath.empty()) plotFile = &outputs.Add(mPlotPath);
  }
  if (!mOptions.saveChunk.empty()) chunkFile = &outputs.Add(mOptions.saveChunk);
  TempFile* fxpFile = mOptions.saveFxp.empty() ? nullptr : &outputs.Add(mOptions.saveFxp);
  TempFile* fxbFile = mOptions.saveFxb.empty() ? nullptr : &outputs.Add(mOptions.saveFxb);
  if (render) {
    sequence = mOptions.midiPath.empty() ? DemoPhrase::Sequence()
                                         : MidiFileReader::Read(mOptions.midiPath);
  }
  // Without a render there is no sequence, and an empty one takes its place so that the map can
  // still be built.
  const TempoMap tempo(sequence.value_or(MidiSequence{}), mOptions.tempo);
  std::optional<EventSchedule> schedule;
  if (render) schedule.emplace(*sequence, tempo, mOptions.sampleRate, kMaxMusicSeconds);
  // plotFile is set just when rendering, so schedule holds a value here. Checking now spares a
  // render that could not be drawn; at 96 kHz the limit of 172,800,000 frames is 1800 s. The tail
  // is not counted yet, so RenderPlot checks the file's length again.
  if (plotFile != nullptr && schedule->EndFrame() > RenderPlot::kLongestFrames) {
    throw HostError("cannot plot '" + mOptions.output + "': the music is too long to plot");
  }

  HostCallback host;
  // A file render is offline unless asked to behave as a live host.
  host.SetProcessLevel(mOptions.realtime ? kVstProcessLevelRealtime : kVstProcessLevelOffline);
  const std::string pluginPath =
      mOptions.pluginPath.empty() ? DefaultPluginPath() : mOptions.pluginPath;
  VstPlugin plugin(pluginPath, host, mOptions.sampleRate, mOptions.blockSize);
  if (StopRequest::Requested()) throw Interrupted();

  // A bank file comes first: the programs are then its own. They are read before anything else
  // changes: plug-ins that only name the current program are asked by switching through them.
  if (!mOptions.loadFxb.empty()) LoadPresetFile(plugin, mOptions.loadFxb, PresetFile::Kind::kBank);
  std::vector<std::string> programs;
  if (mOptions.listPresets || !mOptions.preset.empty()) programs = plugin.ProgramNames();
  if (!mOptions.preset.empty()) SelectPreset(plugin, programs, mOptions.preset);
  if (!mOptions.loadFxp.empty())
    LoadPresetFile(plugin, mOptions.loadFxp, PresetFile::Kind::kProgram);
  // The chunk goes in after the preset and the program file, so it has the last word on the
  // current program; the parameters then change what it set.
  if (!mOptions.loadChunk.empty()) {
    const std::vector<uint8_t> chunk = ReadChunkFile(mOptions.loadChunk);
    if (ZelkChunk::IsZelk(plugin) && !ZelkChunk::Recognised(chunk)) {
      throw HostError("chunk file '" + mOptions.loadChunk + "' is not a Zelk program chunk");
    }
    plugin.SetChunk(ChunkScope::kProgram, chunk);
  }
  if (!mOptions.params.empty()) {
    ParamSetter setter(plugin);
    for (const std::string& assignment : mOptions.params) setter.Apply(assignment);
  }
  // programs was read after the bank but before the preset, program file and chunk, so names those
  // bring in do not show.
  if (mOptions.listPresets) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      char index[32];
      std::snprintf(index, sizeof index, "%3zu  ", i);
      mOut << index << programs[i] << '\n';
    }
  }
  if (mOptions.listParams) {
    for (int32_t i = 0; i < plugin.NumParams(); ++i) {
      char line[160];
      // snprintf cuts this part at 159 characters, so an overlong name cannot overrun the buffer.
      // The display and label go to the stream uncut.
      std::snprintf(line, sizeof line, "%3d  %-32s  %.6f  ", i, plugin.ParamName(i).c_str(),
                    static_cast<double>(plugin.GetParam(i)));
      const std::string label = plugin.ParamLabel(i);
      mOut << line << Trimmed(plugin.ParamDisplay(i)) << (label.empty() ? "" : " ") << label
           << '\n';
    }
  }
  // State is saved after all loads and parameter changes, and before the render, so nothing the
  // music changes gets into the files.
  if (chunkFile != nullptr) {
    const std::vector<uint8_t> chunk = plugin.GetChunk(ChunkScope::kProgram);
    chunkFile->Write(chunk.data(), chunk.size());
  }
  for (const auto& [file, kind] : {std::pair{fxpFile, PresetFile::Kind::kProgram},
                                   std::pair{fxbFile, PresetFile::Kind::kBank}}) {
    if (file == nullptr) continue;
    const std::vector<uint8_t> bytes = PresetFileBytes(plugin, kind);
    file->Write(bytes.data(), bytes.size());
  }
  if (!render) {
    outputs.Commit();
    return;
  }

  BlockLoop loop(plugin, host, tempo);
  loop.SetTail(mOptions.tailSeconds);
  loop.SetDoublePrecision(mOptions.doublePrecision);
  // Music plus the full tail: 30 s and a 10 s tail at 48 kHz give 1,440,000 + 480,000 = 1,920,000
  // frames.
  const int64_t maxFrames =
      schedule->EndFrame() + std::llround(mOptions.tailSeconds * mOptions.sampleRate);
  AudioFileWriter writer(*audioFile, format, mOptions.sampleRate, plugin.NumOutputs(), maxFrames);
  ProgressBar progress(!mOptions.quiet && isatty(STDERR_FILENO) != 0);
  // Returning false asks the loop to stop, which shows afterwards in stats.interrupted.
  loop.SetProgress([&](int64_t frames, int64_t musicFrames) {
    progress.Update(frames, musicFrames, mOptions.sampleRate);
    return !StopRequest::Requested();
  });
  const RenderStats stats = loop.Render(*schedule, writer);
  // Cleared before the check below, so the message about a signal does not land behind the bar.
  progress.Clear();
  if (stats.interrupted) throw Interrupted();
  // The plot reads the audio back, so the writer must finish first. Until Commit the audio has its
  // temporary name: it is read from Path(), while the target's name serves the heading.
  writer.Finish();
  if (plotFile != nullptr) RenderPlot::Write(audioFile->Path(), mOptions.output, *plotFile);
  // The plot of a long render takes a while; a signal meanwhile still leaves nothing.
  if (StopRequest::Requested()) throw Interrupted();
  outputs.Commit();
  if (mOptions.quiet) return;
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "%.3f s, %.0f Hz, %d channels, peak %s, RMS %s, %.1f LUFS, LRA %.1f LU, true peak "
                "%.2f dBTP, %.1fx realtime",
                stats.Seconds(), stats.sampleRate, stats.channels, Decibels(stats.peak).c_str(),
                Decibels(stats.rms).c_str(), stats.loudnessLufs, stats.loudnessRangeLu,
                LevelMeter::Decibels(stats.truePeak), stats.RealtimeFactor());
  mOut << mOptions.output << ": " << summary << '\n';
}

}  // namespace zelk::render
