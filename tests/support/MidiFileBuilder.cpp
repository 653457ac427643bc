/*
 * Collects events per track as absolute ticks with their raw bytes, and turns them into a file
 * image only when Bytes is called. The helpers put numbers in big-endian order or as
 * variable-length quantities. Event contents are not checked.
 */
#include "tests/support/MidiFileBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace zelk {

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}
// Splits the value into 7-bit groups, lowest first, and writes them back in reverse with the top
// bit set on all but the last. 480 gives groups 0x60 and 3, written as 0x83 0x60. Four groups hold
// 28 bits; anything above is dropped.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[4];
  int n = 0;
  do {
    groups[n++] = v & 0x7F;
    v >>= 7;
  } while (v != 0 && n < 4);
  while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}
}  // namespace

void MidiFileBuilder::Track() { mTracks.emplace_back(); }

void MidiFileBuilder::Event(int64_t tick, std::initializer_list<uint8_t> bytes) {
  if (mTracks.empty()) Track();
  mTracks.back().push_back({tick, bytes});
}

void MidiFileBuilder::Note(int64_t tick, int64_t length, uint8_t note, uint8_t velocity) {
  Event(tick, {0x90, note, velocity});
  Event(tick + length, {0x80, note, 0});
}

void MidiFileBuilder::Tempo(int64_t tick, double bpm) {
  // Stored as microseconds per quarter note in three bytes: 120 gives 500000, written as 07 A1 20.
  const auto micros = static_cast<uint32_t>(std::lround(60e6 / bpm));
  Event(tick, {0xFF, 0x51, 3, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
               static_cast<uint8_t>(micros)});
}

void MidiFileBuilder::Meter(int64_t tick, uint8_t numerator, uint8_t denominatorPower) {
  Event(tick, {0xFF, 0x58, 4, numerator, denominatorPower, 24, 8});
}

void MidiFileBuilder::SysEx(int64_t tick, std::initializer_list<uint8_t> payload) {
  if (mTracks.empty()) Track();
  Item item{tick, {0xF0}};
  // The length counts the payload alone, without the 0xF0. No closing 0xF7 is added, so the caller
  // includes it in the payload if wanted.
  PutVarLen(item.bytes, static_cast<uint32_t>(payload.size()));
  item.bytes.insert(item.bytes.end(), payload);
  mTracks.back().push_back(item);
}

std::vector<uint8_t> MidiFileBuilder::Bytes() const {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Put32(out, 6);
  Put16(out, static_cast<uint32_t>(mFormat));
  Put16(out, static_cast<uint32_t>(mTracks.size()));
  Put16(out, mDivision);
  // Each track is copied, so sorting leaves the stored order alone and Bytes can be called again
  // after more events.
  for (std::vector<Item> items : mTracks) {
    // Must be stable: events on the same tick keep the order they were added. A note ending at
    // tick 480 and then the same note starting there stay off before on.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.tick < b.tick; });
    std::vector<uint8_t> body;
    int64_t last = 0;
    uint8_t running = 0;
    for (const Item& item : items) {
      PutVarLen(body, static_cast<uint32_t>(item.tick - last));
      last = item.tick;
      const uint8_t status = item.bytes[0];
      const bool skipStatus = mRunningStatus && status < 0xF0 && status == running;
      body.insert(body.end(), item.bytes.begin() + (skipStatus ? 1 : 0), item.bytes.end());
      running = status < 0xF0 ? status : running;
    }
    // End of track, with a delta of 0 after the last event.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The track length precedes its data, so the body is built separately first.
    Put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

void MidiFileBuilder::Write(const std::string& path) const {
  const std::vector<uint8_t> bytes = Bytes();
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open, as the stream stays in its failed state through the write.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace zelk
