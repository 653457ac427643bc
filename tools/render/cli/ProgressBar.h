#pragma once

#include <chrono>
#include <cstdint>

namespace zelk::render {

// A one-line progress bar on standard error, redrawn at most ten times a second. Inactive
// unless enabled (the tool enables it when standard error is a terminal).
class ProgressBar {
public:
  explicit ProgressBar(bool enabled) : mEnabled(enabled) {}
  void Update(int64_t frames, int64_t musicFrames, double sampleRate);
  // Removes the bar so the next line starts clean.
  void Clear();

private:
  bool mEnabled;
  bool mShown = false;
  std::chrono::steady_clock::time_point mLast{};
};

}  // namespace zelk::render
