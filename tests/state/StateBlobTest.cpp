/*
 * Tests the byte buffer that plug-in state is written to and read from. Puts append at the end;
 * each get takes a position and returns the next one, or -1 on failure, so reads are chained by
 * passing the result on.
 */
#include "plug/IStateBlob.h"

#include <gtest/gtest.h>

#include <vector>

using zelk::plug::IStateBlob;

namespace zelk {

static std::vector<uint8_t> Bytes(const IStateBlob& blob) {
  return std::vector<uint8_t>(blob.Data(), blob.Data() + blob.Size());
}

TEST(StateBlob, PutsAreLittleEndian) {
  IStateBlob blob;
  blob.WriteChunkHeader();
  blob.PutInt(1001);
  blob.PutDouble(1.0);
  blob.PutStr("ab");
  // After the 8 header bytes, 1001 is 0x3E9 and appears as E9 03 00 00; 1.0 ends in F0 3F. The
  // string is its length as four bytes, then its characters without a closing zero.
  const std::vector<uint8_t> expected = {0x74, 0x66, 0x66, 0x70, 0x00, 0x00, 0x01, 0x00, 0xE9,
                                         0x03, 0x00, 0x00, 0,    0,    0,    0,    0,    0,
                                         0xF0, 0x3F, 2,    0,    0,    0,    'a',  'b'};
  EXPECT_EQ(Bytes(blob), expected);
}

TEST(StateBlob, DoublesInARowAreTheSingleDoublesBytes) {
  const double values[] = {1.0, -2.25, 0.1, 1e300};
  IStateBlob one, row;
  for (double v : values) one.PutDouble(v);
  // The leading int checks that a row is appended after existing data instead of replacing it.
  row.PutInt(3);
  ASSERT_TRUE(row.PutDoubles(values, 4));
  EXPECT_EQ(std::vector<uint8_t>(row.Data() + 4, row.Data() + row.Size()), Bytes(one));
  EXPECT_FALSE(row.PutDoubles(values, -1));
  // 4 + 4 * 8 bytes: the refused call added nothing.
  EXPECT_EQ(row.Size(), 36);
}

TEST(StateBlob, GetsRoundTripAndStopAtTheEnd) {
  IStateBlob blob;
  blob.PutInt(-5);
  blob.PutDouble(-2.25);
  blob.PutByte(7);
  int32_t i = 0;
  double d = 0;
  uint8_t b = 0;
  int pos = blob.GetInt(&i, 0);
  pos = blob.GetDouble(&d, pos);
  pos = blob.GetByte(&b, pos);
  // 4 + 8 + 1 bytes.
  EXPECT_EQ(pos, 13);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(d, -2.25);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(blob.GetByte(&b, pos), -1);
  // An int at 10 would need 14 bytes and only 13 exist. The next line shows that a -1 from an
  // earlier get is refused as well, so a failure carries through a chain.
  EXPECT_EQ(blob.GetInt(&i, 10), -1);
  EXPECT_EQ(blob.GetInt(&i, -1), -1);
}

TEST(StateBlob, GetStrHandlesEveryLength) {
  struct Case {
    int32_t length;
    std::string payload;
    int expectedPos;
    std::string expectedText;
  };
  // On success the position moves by 4 plus the stored length, even when the text stops early:
  // "ab\0d" yields "ab" but position 8.
  const Case cases[] = {
      {3, "abc", 7, "abc"},    {4, std::string("ab\0d", 4), 8, "ab"},  // stops at a zero byte
      {0, "", 4, "keep"},       // nothing read: the text is left alone
      {-2, "abc", -1, "keep"},  // negative length is malformed
      {9, "abc", -1, "keep"},   // runs past the data
  };
  for (const Case& c : cases) {
    IStateBlob blob;
    blob.PutInt(c.length);
    blob.PutBytes(c.payload.data(), static_cast<int>(c.payload.size()));
    std::string text = "keep";
    EXPECT_EQ(blob.GetStr(&text, 0), c.expectedPos) << c.length;
    EXPECT_EQ(text, c.expectedText) << c.length;
  }
}

TEST(StateBlob, ChunkHeader) {
  IStateBlob blob;
  blob.WriteChunkHeader();
  int pos = 0;
  EXPECT_EQ(blob.ReadChunkHeader(&pos), IStateBlob::kChunkVersion);
  EXPECT_EQ(pos, 8);

  IStateBlob plain;
  plain.PutInt(1001);
  pos = 0;
  // Data without the magic gives version 0 and leaves the position alone, so it can still be read
  // from the start. A magic with nothing behind it also gives 0, and only the position of -1 tells
  // the two apart.
  EXPECT_EQ(plain.ReadChunkHeader(&pos), 0);
  EXPECT_EQ(pos, 0);

  IStateBlob cut;
  cut.PutInt(IStateBlob::kChunkMagic);
  pos = 0;
  EXPECT_EQ(cut.ReadChunkHeader(&pos), 0);
  EXPECT_EQ(pos, -1);
}

}  // namespace zelk
