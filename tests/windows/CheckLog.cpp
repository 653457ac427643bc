/*
 * Prints one line per check and keeps the counts behind the closing line and the exit code. Both
 * ExpectEqual forms go through Expect, so passes and failures are counted in one place. Each line
 * is flushed at once, so it is not lost if the plug-in crashes the process later.
 */
#include "tests/windows/CheckLog.h"

#include <cstdarg>
#include <cstdio>

namespace zelk {

bool CheckLog::Expect(bool passed, const std::string& name, const std::string& detail) {
  if (passed) {
    ++mPassed;
    std::printf("ok    %s\n", name.c_str());
  } else {
    ++mFailed;
    std::printf("FAIL  %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  std::fflush(stdout);
  return passed;
}

bool CheckLog::ExpectEqual(long long actual, long long expected, const std::string& name) {
  return Expect(
      actual == expected, name,
      Printf("got %lld (0x%llx), expected %lld (0x%llx)", actual, actual, expected, expected));
}

bool CheckLog::ExpectEqual(const std::string& actual, const std::string& expected,
                           const std::string& name) {
  return Expect(actual == expected, name, "got \"" + actual + "\", expected \"" + expected + "\"");
}

void CheckLog::Skip(const std::string& name, const std::string& why) {
  ++mSkipped;
  std::printf("skip  %s: %s\n", name.c_str(), why.c_str());
  std::fflush(stdout);
}

// Skipped checks do not affect the result, and a run without checks returns 0.
int CheckLog::Finish() const {
  std::printf("%s: %d passed, %d failed, %d skipped\n", mScope.c_str(), mPassed, mFailed, mSkipped);
  std::fflush(stdout);
  return mFailed == 0 ? 0 : 1;
}

std::string Printf(const char* format, ...) {
  // Longer text is cut to 511 characters; vsnprintf still terminates it.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace zelk
