// The standalone instrument's audio callback allocates nothing on the heap: notes, controllers,
// the wheel, a program change and plain rendering, period after period.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plug/IMidiEvent.h"
#include "standalone/StandalonePlug.h"
#include "tests/support/AllocationCounter.h"

using zelk::platform::IMidiEvent;
using zelk::standalone::StandalonePlug;

namespace zelk {

namespace {

IMidiEvent Message(uint8_t status, uint8_t data1, uint8_t data2, int offset) {
  IMidiEvent event;
  event.status = status;
  event.data1 = data1;
  event.data2 = data2;
  event.offset = offset;
  return event;
}

TEST(StandaloneRealtime, TheAudioCallbackAllocatesNothing) {
  constexpr int kFrames = 256;
  StandalonePlug plug;
  plug.Prepare(48000, kFrames);
  std::vector<float> left(kFrames), right(kFrames);
  const std::vector<std::vector<IMidiEvent>> periods = {
      {Message(0x90, 60, 100, 0), Message(0x90, 64, 90, 17), Message(0x90, 67, 80, 200)},
      {Message(0xB0, 1, 64, 3), Message(0xB0, 74, 30, 100), Message(0xE0, 0, 80, 50)},
      {Message(0xB0, 64, 127, 0), Message(0x80, 60, 0, 10), Message(0xB0, 64, 0, 128)},
      {Message(0xC0, 12, 0, 0), Message(0x90, 48, 127, 5)},
      {Message(0xB0, 123, 0, 255)},
  };
  // The first periods may size what later ones reuse; the notes reach both outputs.
  float loudest = 0;
  for (const auto& events : periods) {
    plug.Process(events.data(), static_cast<int>(events.size()), left.data(), right.data(),
                 kFrames);
    for (int i = 0; i < kFrames; ++i) loudest = std::max({loudest, left[i], right[i]});
  }
  EXPECT_GT(loudest, 0.01f);

  const long before = AllocationCounter::ThreadAllocations();
  {
    AllocationCounter::Armed armed;
    for (int round = 0; round < 40; ++round) {
      for (const auto& events : periods) {
        plug.Process(events.data(), static_cast<int>(events.size()), left.data(), right.data(),
                     kFrames);
        plug.Process(nullptr, 0, left.data(), right.data(), kFrames);
      }
    }
  }
  EXPECT_EQ(AllocationCounter::ThreadAllocations() - before, 0);
}

}  // namespace

}  // namespace zelk
