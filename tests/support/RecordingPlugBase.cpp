/*
 * Stores each value edit in call order and answers 4/4, so tests can read edits back.
 */
#include "tests/support/RecordingPlugBase.h"

namespace zelk {

void RecordingPlugBase::NotifyHostOfParam(int paramIndex, double normalized) {
  edits.push_back(Edit{paramIndex, normalized});
}

void RecordingPlugBase::HostTimeSignature(int* numerator, int* denominator) {
  *numerator = 4;
  *denominator = 4;
}

}  // namespace zelk
