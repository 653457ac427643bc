/*
 * Renders the named programs of a plug-in through one phrase, several at a time, and turns each
 * render into measurements, with a WAV and pictures when a folder is given. Run translates
 * whatever Execute throws into a message and an exit status. Execute checks the options, prepares
 * folder and renderer, and hands RenderEach a callback that measures, writes and records one
 * program. The callbacks share the contact sheet, the output stream and the list of measurements
 * under one mutex. Only after the last render are the summary pages built, and Commit comes after
 * the last point at which a run can still be abandoned.
 */
#include "tools/render/cli/AllPresetsCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "graphics/kit/KitMemoryBitmap.h"
#include "tools/render/analysis/BankPage.h"
#include "tools/render/analysis/BankPhrase.h"
#include "tools/render/analysis/BankRenderer.h"
#include "tools/render/analysis/BankReport.h"
#include "tools/render/analysis/DistanceCsv.h"
#include "tools/render/analysis/FigureText.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/analysis/PresetTable.h"
#include "tools/render/analysis/SafeFileName.h"
#include "tools/render/analysis/Spectrogram.h"
#include "tools/render/cli/AudioFileWriter.h"
#include "tools/render/cli/ContactSheet.h"
#include "tools/render/cli/OutputFiles.h"
#include "tools/render/cli/PngFile.h"
#include "tools/render/cli/RenderCommand.h"
#include "tools/render/cli/SoundPlot.h"
#include "tools/render/cli/StopRequest.h"
#include "tools/render/host/HostError.h"

using zelk::graphics::KitMemoryBitmap;

namespace zelk::render {

namespace {

// Thrown to unwind out of Execute after a stop request. It does not derive from std::exception, so
// Run needs its own handler for it.
class Interrupted {};

// Used both to write the sheet and to refer to it from index.html, so the two stay in step.
constexpr const char* kSheetFile = "presets.png";
// The width also sets the resolution of the spectrogram computed for each program, see
// SpectrogramFor in Execute.
constexpr int kPlotWidth = 960;
constexpr int kPlotHeight = 360;
// "- 85 -" is how a plug-in names a slot nothing has been stored in.
bool EmptySlot(const std::string& name, int index) {
  // The number is the index from 0 without padding: slot 5 is empty as "- 5 -", while "- 5 -" in
  // slot 6 counts as a real name.
  return name.empty() || name == "- " + std::to_string(index) + " -";
}

// The bank's folder, made when it does not exist yet. One this run made goes again with this
// object when the run has put nothing into it (rmdir takes only an empty folder).
class BankFolder {
public:
  explicit BankFolder(const std::string& path) : mPath(path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is accepted. An existing folder returns
    // early with mMade still false and is therefore not removed by the destructor.
    if (stat(path.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) throw HostError("'" + path + "' is not a folder");
      return;
    }
    // Makes only the last part of the path; a missing parent ends in the error below. The umask
    // narrows the mode.
    if (mkdir(path.c_str(), 0777) != 0) {
      throw HostError("cannot make folder '" + path + "': " + std::strerror(errno));
    }
    mMade = true;
  }
  ~BankFolder() {
    // The result is ignored because failure is the normal case: after a commit the folder holds
    // files and stays.
    if (mMade) rmdir(mPath.c_str());
  }
  // A copy would try to remove the folder when it goes, while the first object still relies on it.
  BankFolder(const BankFolder&) = delete;
  BankFolder& operator=(const BankFolder&) = delete;

private:
  std::string mPath;
  bool mMade = false;
};

// Frame i of the two channels lands at 2 * i and 2 * i + 1, so frame 3 fills elements 6 and 7.
// With the default encoding a .wav target gets 32-bit float samples.
void WriteWav(TempFile& file, const SoundBuffer& sound) {
  std::vector<float> interleaved(2 * static_cast<std::size_t>(sound.Frames()));
  for (int64_t i = 0; i < sound.Frames(); ++i) {
    interleaved[2 * i] = sound.Left()[i];
    interleaved[2 * i + 1] = sound.Right()[i];
  }
  const int format = AudioFileWriter::FormatFor(file.Target(), AudioFileWriter::Encoding::kDefault);
  AudioFileWriter writer(file, format, sound.SampleRate(), 2, sound.Frames());
  writer.Write(interleaved.data(), sound.Frames());
  // Needed for errors to surface: the writer's destructor closes too, but drops the result.
  writer.Finish();
}

void WritePlot(TempFile& file, const SoundBuffer& sound, const Spectrogram& spectrogram,
               double span) {
  KitMemoryBitmap bitmap(kPlotWidth, kPlotHeight);
  SoundPlot::Draw(&bitmap, {0, 0, kPlotWidth, kPlotHeight}, sound, spectrogram, span, 0.3, true);
  PngFile::Write(file, bitmap);
}

void WriteText(TempFile& file, const std::string& text) {
  file.Write(text.data(), text.size());
  file.Close();
}

// The page keeps the characters the file already held.
void WriteTable(OutputFiles& outputs, const std::string& path, const BankReport& report,
                const PresetTable::Setting& setting) {
  // The old table is still at path here, because the new one stays under its temporary name until
  // Commit. Add and ReadCharacters can therefore run in either order.
  WriteText(outputs.Add(path), PresetTable::Page(report, AllPresetsCommand::kRules, setting,
                                                 PresetTable::ReadCharacters(path)));
}

}  // namespace

// The options and both streams are held by reference and must outlive the command. An empty folder
// or table path means that output is not wanted.
AllPresetsCommand::AllPresetsCommand(const RenderOptions& options, const std::string& folder,
                                     const std::string& table, int jobs, std::ostream& out,
                                     std::ostream& err)
    : mOptions(options), mFolder(folder), mTable(table), mJobs(jobs), mOut(out), mErr(err) {}

// Execute's locals are destroyed before a handler runs, so uncommitted files are already gone when
// the message is printed.
int AllPresetsCommand::Run() {
  try {
    Execute();
    return 0;
  } catch (const HostError& error) {
    mErr << "zelk-render: " << error.what() << '\n';
    return RenderCommand::kBadInput;
  } catch (const Interrupted&) {
    mErr << "zelk-render: interrupted by " << StopRequest::SignalName() << "; no output written\n";
    return StopRequest::ExitStatus();
  } catch (const std::exception& error) {
    mErr << "zelk-render: internal error: " << error.what() << '\n';
    return RenderCommand::kInternalError;
  }
}

void AllPresetsCommand::Execute() {
  // Nothing below reads these options, so a run that sets one stops here, before a folder is made.
  if (!mOptions.midiPath.empty() || mOptions.demo || !mOptions.preset.empty() ||
      !mOptions.params.empty() || !mOptions.loadChunk.empty() || !mOptions.saveChunk.empty() ||
      !mOptions.output.empty() || mOptions.listPresets || mOptions.listParams) {
    throw HostError(
        "--all-presets and --analyse play their own phrase through every program; give only "
        "--plugin, --rate, --block, --jobs and --quiet with them");
  }
  // Declared first, so it is left last: after the files not committed are gone.
  std::optional<BankFolder> folder;
  if (!mFolder.empty()) folder.emplace(mFolder);
  // Every file of the bank is kept under its temporary name until the last is written, so an
  // interrupted or failed run leaves the folder and the table as they were.
  OutputFiles outputs;
  const std::string base = mFolder.empty() ? "" : mFolder + "/";

  const std::string pluginPath =
      mOptions.pluginPath.empty() ? RenderCommand::DefaultPluginPath() : mOptions.pluginPath;
  const BankPhrase phrase = BankPhrase::Full();
  const BankRenderer renderer(pluginPath, mOptions.sampleRate, mOptions.blockSize, phrase,
                              kTailSeconds);
  const std::vector<std::string>& names = renderer.ProgramNames();
  std::vector<int32_t> programs;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // Programs are collected in ascending order, which the sheet size and the report order below
    // rely on.
    if (!EmptySlot(names[i], i)) programs.push_back(i);
  }
  // programs.back() below needs at least one entry.
  if (programs.empty()) throw HostError("plug-in '" + pluginPath + "' has no named programs");
  // The time axis shared by the plots and tiles: 10 s of music gives 12.5 s with the tail.
  const double span =
      static_cast<double>(renderer.MusicFrames()) / mOptions.sampleRate + kTailSeconds;
  std::unique_ptr<ContactSheet> sheet;
  if (!mFolder.empty()) {
    // Tiles are placed by program number, so the sheet is sized by the highest one: programs 0, 3
    // and 7 need 8 places, and the skipped slots stay blank.
    sheet = std::make_unique<ContactSheet>(programs.back() + 1, span,
                                           "Factory bank: every program through one phrase");
  }
  // Renders finish in any order; the report lists them in program order.
  std::vector<std::optional<SoundMeasures>> measured(names.size());
  // Guards the sheet, mOut and measured, which the render threads share.
  std::mutex lock;
  // Called once a program is rendered, possibly on several threads at once. It captures the locals
  // by reference, so they must outlive RenderEach.
  const auto work = [&](int32_t program, const SoundBuffer& sound) {
    // With pictures to draw, one spectrogram at the resolution of the plot serves all.
    const Spectrogram spectrogram = sheet ? SoundPlot::SpectrogramFor(sound, span, kPlotWidth)
                                          : PresetAnalysis::SpectrogramOf(sound);
    const SoundMeasures measures =
        PresetAnalysis::Measure(sound, spectrogram, phrase, renderer.MusicFrames());
    if (sheet) {
      const std::string file = base + SafeFileName(program, names[program]);
      // Files are written before the lock is taken, so renders do not queue for the slow work. Add
      // must therefore accept calls from several threads.
      WriteWav(outputs.Add(file + ".wav"), sound);
      WritePlot(outputs.Add(file + ".png"), sound, spectrogram, span);
    }
    const std::lock_guard<std::mutex> guard(lock);
    if (sheet) {
      sheet->AddTile(program, names[program], sound, spectrogram, measures);
    }
    if (!mOptions.quiet) {
      char number[16];
      std::snprintf(number, sizeof number, "%3d  ", program);
      // The flush shows progress at once; lines appear in the order the renders finish.
      mOut << number << names[program] << ": peak " << DecibelText(measures.peak) << " dBFS, RMS "
           << DecibelText(measures.rms) << " dBFS" << std::endl;
    }
    measured[program] = measures;
  };
  // The cap applies only to the automatic count: 32 processors give 16 threads, while a requested
  // 20 stays 20. hardware_concurrency may return 0 when it cannot tell, which becomes 1.
  const int threads =
      mJobs > 0 ? mJobs
                : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostJobs);
  // The last argument is asked whether to go on; a false result is treated as an interruption.
  if (!renderer.RenderEach(programs, threads, work, [] { return !StopRequest::Requested(); })) {
    throw Interrupted();
  }
  BankReport report;
  // The dereference relies on RenderEach returning true only after work has run for each listed
  // program.
  for (int32_t program : programs) report.Add(program, names[program], *measured[program]);

  const PresetTable::Setting setting{mOptions.sampleRate, phrase.description};
  if (sheet) {
    // The renders are over, so the sheet is read without the lock.
    PngFile::Write(outputs.Add(base + kSheetFile), sheet->Bitmap());
    WriteTable(outputs, base + "presets.md", report, setting);
    WriteText(outputs.Add(base + "distances.csv"), DistanceCsv(report));
    WriteText(outputs.Add(base + "index.html"),
              BankPage::Html(report, kRules, kSheetFile, phrase.description));
  }
  if (!mTable.empty()) WriteTable(outputs, mTable, report, setting);
  // Last chance to stop: a signal that came while the pages were being written still leaves the
  // earlier files in place.
  if (StopRequest::Requested()) throw Interrupted();
  outputs.Commit();
  // Breaches are printed even with quiet set, and the exit status stays 0.
  for (const std::string& breach : report.Breaches(kRules))
    mErr << "zelk-render: " << breach << '\n';
}

}  // namespace zelk::render
