#pragma once

#include <iosfwd>
#include <string>

// Draws an audio file (what a render wrote) as a PNG: a heading with the file's name, length,
// peak and RMS, then its waveform over its spectrogram with a time scale in seconds and a log
// frequency scale. Returns the exit status like RenderCommand.
class PlotCommand {
 public:
  static constexpr int kWidth = 1200;
  static constexpr int kHeight = 520;

  PlotCommand(const std::string& audioPath, const std::string& plotPath, std::ostream& err);
  int Run();

 private:
  void Execute();

  std::string audioPath_;
  std::string plotPath_;
  std::ostream& err_;
};
