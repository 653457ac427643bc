/*
 * Checks a growable byte buffer through its reported size, allocation and data pointer: how much
 * room a request obtains, when a block is kept or given up, and that refused requests leave the
 * buffer as it was.
 */
#include "plug/HeapBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

using zelk::plug::HeapArray;
using zelk::plug::HeapBuffer;

namespace zelk {

TEST(HeapBuffer, AllocationFollowsTheGrowthRule) {
  struct Case {
    int granularity;
    int size;
    int allocated;
  };
  // The rows fit one sum: the size plus the larger of half the size and the granularity. Large
  // sums then drop to a multiple of 4096 less 96: 3999 + 4096 = 8095 falls to 4000, while 4000 +
  // 4096 = 8096 fits exactly.
  const Case cases[] = {
      {4096, 1, 4000},        {4096, 3999, 4000}, {4096, 4000, 8096},
      {4096, 100000, 147360}, {128, 10, 138},     {128, 1000, 1500},
  };
  for (const Case& c : cases) {
    HeapBuffer buffer(c.granularity);
    buffer.Resize(c.size);
    EXPECT_EQ(buffer.Allocated(), c.allocated) << c.granularity << "/" << c.size;
    EXPECT_EQ(buffer.Size(), c.size);
  }
}

TEST(HeapBuffer, ContentsSurviveGrowthAndDataIsNullWhenEmpty) {
  HeapBuffer buffer;
  EXPECT_EQ(buffer.Data(), nullptr);
  std::memcpy(buffer.Resize(3), "abc", 3);
  buffer.Resize(100000);
  EXPECT_EQ(std::memcmp(buffer.Data(), "abc", 3), 0);
  // Data is null at size 0 even where the block itself is kept for reuse.
  buffer.Resize(0);
  EXPECT_EQ(buffer.Data(), nullptr);
}

TEST(HeapBuffer, ShrinksOnlyWhenFarBelowTheAllocation) {
  HeapBuffer buffer;
  buffer.Resize(100000);
  buffer.Resize(90000);
  EXPECT_EQ(buffer.Allocated(), 147360) << "a small shrink keeps the block";
  buffer.Resize(100);
  EXPECT_EQ(buffer.Allocated(), 4000);
  buffer.Resize(100000);
  buffer.Resize(100, false);
  EXPECT_EQ(buffer.Allocated(), 147360) << "shrinking not allowed";
}

TEST(HeapBuffer, ReserveAllocatesAsResizeWouldAndKeepsTheContents) {
  HeapBuffer buffer;
  ASSERT_TRUE(buffer.Reserve(464));
  EXPECT_EQ(buffer.Allocated(), 4000);
  EXPECT_EQ(buffer.Size(), 0);
  void* block = buffer.Resize(464);
  std::memcpy(block, "abc", 3);
  buffer.Resize(0);
  EXPECT_EQ(buffer.Resize(3999), block) << "filling the reserved room keeps the block";
  EXPECT_TRUE(buffer.Reserve(100));
  EXPECT_EQ(buffer.Allocated(), 4000) << "room enough already";
  ASSERT_TRUE(buffer.Reserve(100000));
  EXPECT_EQ(buffer.Allocated(), 147360);
  EXPECT_EQ(buffer.Size(), 3999);
  EXPECT_EQ(std::memcmp(buffer.Data(), "abc", 3), 0);
  EXPECT_FALSE(buffer.Reserve(-1));
  EXPECT_FALSE(buffer.Reserve(HeapBuffer::kMaxSize + 1));
  EXPECT_EQ(buffer.Allocated(), 147360);
}

TEST(HeapBuffer, RefusesSizesBeyondItsLimit) {
  HeapBuffer buffer;
  buffer.Resize(10);
  buffer.Resize(-1);
  EXPECT_EQ(buffer.Size(), 10);
  buffer.Resize(HeapBuffer::kMaxSize + 1);
  EXPECT_EQ(buffer.Size(), 10);
  HeapArray<double> values;
  // The count is in elements but the limit in bytes, so this many doubles would need eight times
  // the limit.
  EXPECT_FALSE(values.Resize(HeapBuffer::kMaxSize));
  EXPECT_EQ(values.Count(), 0);
}

}  // namespace zelk
