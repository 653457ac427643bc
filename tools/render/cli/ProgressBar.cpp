/*
 * Redraws a single terminal line: Update returns to its start with a carriage return and erases
 * what a longer text left behind, and Clear wipes the line only when Update has drawn since the
 * last Clear.
 */
#include "tools/render/cli/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zelk::render {

void ProgressBar::Update(int64_t frames, int64_t musicFrames, double sampleRate) {
  if (!mEnabled) return;
  const auto now = std::chrono::steady_clock::now();
  // The first draw, and the first after Clear, skips the time limit.
  if (mShown && now - mLast < std::chrono::milliseconds(100)) return;
  mLast = now;
  mShown = true;
  constexpr int kWidth = 30;
  // Music of no length counts as done, which avoids dividing by zero. The cap at 1 keeps the count
  // of '#' within 30 during the tail; half way gives 15.
  const double done =
      musicFrames > 0 ? std::min(1.0, static_cast<double>(frames) / musicFrames) : 1.0;
  const int filled = static_cast<int>(done * kWidth);
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '-');
  // Past the end of the music the tail is rendered until it has died away.
  const bool inTail = frames >= musicFrames;
  std::fprintf(stderr, "\r%s [%s] %3d%%  %.1f s%s\033[K", inTail ? "tail     " : "rendering",
               bar.c_str(), static_cast<int>(done * 100), static_cast<double>(frames) / sampleRate,
               inTail ? " (until silent)" : "");
  std::fflush(stderr);
}

void ProgressBar::Clear() {
  if (!mShown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  mShown = false;
}

}  // namespace zelk::render
