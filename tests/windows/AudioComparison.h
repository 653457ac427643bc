#pragma once

#include <string>

#include "tests/windows/AudioFeatures.h"
#include "tests/windows/CheckLog.h"

namespace zelk {

// Checks renders of the workload against a reference render: each phrase's level within
// 0.5 dB per channel, its onset within one block, and the held note's pitch within 3 cents.
// The reference itself must sound every phrase, start each on its scheduled block and play the
// held note in tune, so that agreeing with it means something.
class AudioComparison {
public:
  AudioComparison(const AudioFeatures& reference, std::string referenceName, CheckLog& log);

  void CheckReference();
  void Compare(const std::string& name, const AudioFeatures& other);
  // One line of figures per phrase, for the log.
  static void Print(const std::string& name, const AudioFeatures& features);

private:
  const AudioFeatures& mReference;
  std::string mReferenceName;
  CheckLog& mLog;
};

}  // namespace zelk
