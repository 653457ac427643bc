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

namespace zelk::render {

namespace {

class Interrupted {};

constexpr const char* kSheetFile = "presets.png";
constexpr int kPlotWidth = 960;
constexpr int kPlotHeight = 360;
// "- 85 -" is how a plug-in names a slot nothing has been stored in.
bool EmptySlot(const std::string& name, int index) {
  return name.empty() || name == "- " + std::to_string(index) + " -";
}

// The bank's folder, made when it does not exist yet. One this run made goes again with this
// object when the run has put nothing into it (rmdir takes only an empty folder).
class BankFolder {
 public:
  explicit BankFolder(const std::string& path) : path_(path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) throw HostError("'" + path + "' is not a folder");
      return;
    }
    if (mkdir(path.c_str(), 0777) != 0) {
      throw HostError("cannot make folder '" + path + "': " + std::strerror(errno));
    }
    made_ = true;
  }
  ~BankFolder() {
    if (made_) rmdir(path_.c_str());
  }
  BankFolder(const BankFolder&) = delete;
  BankFolder& operator=(const BankFolder&) = delete;

 private:
  std::string path_;
  bool made_ = false;
};

void WriteWav(TempFile& file, const SoundBuffer& sound) {
  std::vector<float> interleaved(2 * static_cast<std::size_t>(sound.Frames()));
  for (int64_t i = 0; i < sound.Frames(); ++i) {
    interleaved[2 * i] = sound.Left()[i];
    interleaved[2 * i + 1] = sound.Right()[i];
  }
  const int format = AudioFileWriter::FormatFor(file.Target(), AudioFileWriter::Encoding::Default);
  AudioFileWriter writer(file, format, sound.SampleRate(), 2, sound.Frames());
  writer.Write(interleaved.data(), sound.Frames());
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
  WriteText(outputs.Add(path), PresetTable::Page(report, AllPresetsCommand::kRules, setting,
                                                 PresetTable::ReadCharacters(path)));
}

}  // namespace

AllPresetsCommand::AllPresetsCommand(const RenderOptions& options, const std::string& folder,
                                     const std::string& table, int jobs, std::ostream& out,
                                     std::ostream& err)
    : options_(options), folder_(folder), table_(table), jobs_(jobs), out_(out), err_(err) {}

int AllPresetsCommand::Run() {
  try {
    Execute();
    return 0;
  } catch (const HostError& error) {
    err_ << "zelk-render: " << error.what() << '\n';
    return RenderCommand::kBadInput;
  } catch (const Interrupted&) {
    err_ << "zelk-render: interrupted by " << StopRequest::SignalName() << "; no output written\n";
    return StopRequest::ExitStatus();
  } catch (const std::exception& error) {
    err_ << "zelk-render: internal error: " << error.what() << '\n';
    return RenderCommand::kInternalError;
  }
}

void AllPresetsCommand::Execute() {
  if (!options_.midiPath.empty() || options_.demo || !options_.preset.empty() ||
      !options_.params.empty() || !options_.loadChunk.empty() || !options_.saveChunk.empty() ||
      !options_.output.empty() || options_.listPresets || options_.listParams) {
    throw HostError(
        "--all-presets and --analyse play their own phrase through every program; give only "
        "--plugin, --rate, --block, --jobs and --quiet with them");
  }
  // Declared first, so it is left last: after the files not committed are gone.
  std::optional<BankFolder> folder;
  if (!folder_.empty()) folder.emplace(folder_);
  // Every file of the bank is kept under its temporary name until the last is written, so an
  // interrupted or failed run leaves the folder and the table as they were.
  OutputFiles outputs;
  const std::string base = folder_.empty() ? "" : folder_ + "/";

  const std::string pluginPath =
      options_.pluginPath.empty() ? RenderCommand::DefaultPluginPath() : options_.pluginPath;
  const BankPhrase phrase = BankPhrase::Full();
  const BankRenderer renderer(pluginPath, options_.sampleRate, options_.blockSize, phrase,
                              kTailSeconds);
  const std::vector<std::string>& names = renderer.ProgramNames();
  std::vector<int32_t> programs;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    if (!EmptySlot(names[i], i)) programs.push_back(i);
  }
  if (programs.empty()) throw HostError("plug-in '" + pluginPath + "' has no named programs");
  const double span =
      static_cast<double>(renderer.MusicFrames()) / options_.sampleRate + kTailSeconds;
  std::unique_ptr<ContactSheet> sheet;
  if (!folder_.empty()) {
    sheet = std::make_unique<ContactSheet>(programs.back() + 1, span,
                                           "Factory bank: every program through one phrase");
  }
  // Renders finish in any order; the report lists them in program order.
  std::vector<std::optional<SoundMeasures>> measured(names.size());
  std::mutex lock;
  const auto work = [&](int32_t program, const SoundBuffer& sound) {
    // With pictures to draw, one spectrogram at the resolution of the plot serves all.
    const Spectrogram spectrogram = sheet ? SoundPlot::SpectrogramFor(sound, span, kPlotWidth)
                                          : PresetAnalysis::SpectrogramOf(sound);
    const SoundMeasures measures =
        PresetAnalysis::Measure(sound, spectrogram, phrase, renderer.MusicFrames());
    if (sheet) {
      const std::string file = base + SafeFileName(program, names[program]);
      WriteWav(outputs.Add(file + ".wav"), sound);
      WritePlot(outputs.Add(file + ".png"), sound, spectrogram, span);
    }
    const std::lock_guard<std::mutex> guard(lock);
    if (sheet) {
      sheet->AddTile(program, names[program], sound, spectrogram, measures.peak, measures.rms);
    }
    if (!options_.quiet) {
      char number[16];
      std::snprintf(number, sizeof number, "%3d  ", program);
      out_ << number << names[program] << ": peak " << DecibelText(measures.peak) << " dBFS, RMS "
           << DecibelText(measures.rms) << " dBFS" << std::endl;
    }
    measured[program] = measures;
  };
  const int threads =
      jobs_ > 0 ? jobs_
                : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostJobs);
  if (!renderer.RenderEach(programs, threads, work, [] { return !StopRequest::Requested(); })) {
    throw Interrupted();
  }
  BankReport report;
  for (int32_t program : programs) report.Add(program, names[program], *measured[program]);

  const PresetTable::Setting setting{options_.sampleRate, phrase.description};
  if (sheet) {
    PngFile::Write(outputs.Add(base + kSheetFile), sheet->Bitmap());
    WriteTable(outputs, base + "presets.md", report, setting);
    WriteText(outputs.Add(base + "distances.csv"), DistanceCsv(report));
    WriteText(outputs.Add(base + "index.html"),
              BankPage::Html(report, kRules, kSheetFile, phrase.description));
  }
  if (!table_.empty()) WriteTable(outputs, table_, report, setting);
  if (StopRequest::Requested()) throw Interrupted();
  outputs.Commit();
  for (const std::string& breach : report.Breaches(kRules))
    err_ << "zelk-render: " << breach << '\n';
}

}  // namespace zelk::render
