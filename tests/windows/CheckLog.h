#pragma once

#include <string>

namespace zelk {

// The outcome of one run of the Windows test host: one line per check ("ok", "FAIL" or "skip"
// with its name and, on failure, what was seen), then a closing count line.
class CheckLog {
public:
  explicit CheckLog(std::string scope) : mScope(std::move(scope)) {}

  // Records a check; detail says what was seen when it fails.
  bool Expect(bool passed, const std::string& name, const std::string& detail = {});
  bool ExpectEqual(long long actual, long long expected, const std::string& name);
  bool ExpectEqual(const std::string& actual, const std::string& expected, const std::string& name);
  void Skip(const std::string& name, const std::string& why);

  // Prints "<scope>: N passed, N failed, N skipped"; the process exit code follows from it.
  int Finish() const;
  int Failed() const { return mFailed; }

private:
  std::string mScope;
  int mPassed = 0;
  int mFailed = 0;
  int mSkipped = 0;
};

// printf-style formatting into a std::string, for check details.
std::string Printf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

}  // namespace zelk
