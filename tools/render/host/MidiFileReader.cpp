/*
 * Loads a whole file into memory and turns its bytes into one time-ordered sequence. Read hands
 * the bytes to Parse, which checks the header, derives the timing base and walks the chunks,
 * passing each MTrk chunk to ReadTrack. They share one ByteCursor, which advances as fields are
 * read and is set explicitly at chunk borders. Tracks append to the same vectors, so events are in
 * time order only after the sorts that end Parse.
 */
#include "tools/render/host/MidiFileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/render/host/HostError.h"

namespace zelk::render {

namespace {

// Walks the bytes of one file; every read checks the bounds and throws with the offset.
class ByteCursor {
public:
  ByteCursor(const std::vector<uint8_t>& data, const std::string& name)
      : mData(data), mName(name) {}

  [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
    throw HostError("MIDI file '" + mName + "' is corrupt: " + what + " at byte " +
                    std::to_string(at));
  }
  std::size_t Pos() const { return mPos; }
  void Seek(std::size_t pos) { mPos = pos; }
  // Needs mPos <= end: the subtraction is unsigned and would wrap to a huge count.
  std::size_t Remaining(std::size_t end) const { return end - mPos; }

  // end is the border of the enclosing chunk or header, so a field cannot run on into the bytes of
  // the next chunk.
  uint8_t Byte(std::size_t end, const char* what) {
    if (mPos >= end) Fail(std::string("data ends inside ") + what, mPos);
    return mData[mPos++];
  }
  uint32_t BigEndian(int bytes, std::size_t end, const char* what) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte(end, what);
    return value;
  }
  // Variable-length quantity: at most four bytes of seven bits each.
  uint32_t VarLen(std::size_t end, const char* what) {
    const std::size_t start = mPos;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t b = Byte(end, what);
      // The top bit says that another byte follows, the other seven carry the value: 0x81 0x48
      // gives 1 * 128 + 72 = 200.
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    Fail(std::string(what) + " longer than four bytes", start);
  }
  // Compares without moving the cursor; near the end of the data, where four bytes no longer fit,
  // the answer is false.
  bool Tag(const char* tag) const {
    return mPos + 4 <= mData.size() && std::memcmp(&mData[mPos], tag, 4) == 0;
  }

private:
  // Both are references, so the data and the name must outlive the cursor.
  const std::vector<uint8_t>& mData;
  const std::string& mName;
  std::size_t mPos = 0;
};

void ReadTrack(ByteCursor& in, std::size_t end, MidiSequence& out) {
  // The file stores the time since the previous event, so times are summed, from 0 again for each
  // track.
  int64_t tick = 0;
  uint8_t running = 0;
  while (in.Pos() < end) {
    tick += in.VarLen(end, "an event time");
    const std::size_t at = in.Pos();
    uint8_t status = in.Byte(end, "an event");
    if (status < 0x80) {
      if (running == 0) in.Fail("data byte without a status", at);
      in.Seek(at);  // running status: this byte is the first data byte
      status = running;
    }
    if (status < 0xF0) {
      running = status;
      MidiSequence::Event event;
      event.tick = tick;
      event.bytes[0] = status;
      // The mask maps both 0xCn and 0xDn to 0xC0, for example 0xD3 & 0xE0, so one test finds the
      // two kinds with a single data byte.
      event.size = (status & 0xE0) == 0xC0 ? 2 : 3;  // program change, channel pressure
      for (int i = 1; i < event.size; ++i) {
        const std::size_t dataAt = in.Pos();
        event.bytes[i] = in.Byte(end, "a channel message");
        if (event.bytes[i] >= 0x80) in.Fail("status byte inside a channel message", dataAt);
      }
      out.events.push_back(event);
    } else if (status == 0xFF) {
      const uint8_t type = in.Byte(end, "a meta event");
      const uint32_t length = in.VarLen(end, "a meta event length");
      // The payload start is kept so that the cursor can jump to the payload's end, however many
      // of its bytes the cases below consume.
      const std::size_t dataAt = in.Pos();
      if (length > in.Remaining(end)) in.Fail("meta event runs past its track", at);
      // The end-of-track mark ends the track even when bytes remain in the chunk; its tick counts,
      // so trailing silence is kept.
      if (type == 0x2F) {
        out.endTick = std::max(out.endTick, tick);
        in.Seek(end);
        return;
      }
      if (type == 0x51) {
        if (length != 3) in.Fail("tempo event of length " + std::to_string(length), at);
        // Bytes 07 A1 20 make 500000 microseconds per quarter, which is 120 BPM. Zero is refused
        // because TempoMap divides by this value.
        const auto micros = static_cast<int32_t>(in.BigEndian(3, end, "a tempo event"));
        if (micros == 0) in.Fail("tempo of zero", at);
        out.tempos.push_back({tick, micros});
      } else if (type == 0x58) {
        if (length < 2) in.Fail("time signature of length " + std::to_string(length), at);
        const int numerator = in.Byte(end, "a time signature");
        const int power = in.Byte(end, "a time signature");
        // The denominator is stored as a power of two: 6/8 arrives as 6 and 3, and 1 << 3 is 8. A
        // zero numerator would give TempoMap a bar of no length to divide by.
        if (numerator == 0 || power > 6) in.Fail("invalid time signature", at);
        out.meters.push_back({tick, numerator, 1 << power});
      }
      in.Seek(dataAt + length);
    } else if (status == 0xF0 || status == 0xF7) {
      const uint32_t length = in.VarLen(end, "a SysEx length");
      if (length > in.Remaining(end)) in.Fail("SysEx event runs past its track", at);
      in.Seek(in.Pos() + length);
      // After SysEx the next channel message must bring its own status byte; a bare data byte is
      // then refused.
      running = 0;
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "status byte 0x%02X not allowed in a file", status);
      in.Fail(text, at);
    }
    // Skipped meta and SysEx events extend the sequence too, and the maximum over all tracks lets
    // the longest one decide.
    out.endTick = std::max(out.endTick, tick);
  }
}

}  // namespace

MidiSequence MidiFileReader::Read(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw HostError("cannot open MIDI file '" + path + "': " + std::strerror(errno));
  std::vector<uint8_t> data;
  // Failures are collected here instead of thrown at once, so that the descriptor is closed before
  // the exception leaves.
  std::string problem;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  } else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
    problem = "too large (" + std::to_string(info.st_size) + " bytes)";
  } else {
    data.resize(static_cast<std::size_t>(info.st_size));
    // read may deliver less than was asked for, so it is repeated until the size reported by fstat
    // is reached; an interrupted call is simply retried.
    std::size_t done = 0;
    while (done < data.size()) {
      const ssize_t got = read(fd, data.data() + done, data.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        problem = got < 0 ? std::strerror(errno) : "file shrank while being read";
        break;
      }
      done += static_cast<std::size_t>(got);
    }
  }
  close(fd);
  if (!problem.empty()) throw HostError("cannot read MIDI file '" + path + "': " + problem);
  return Parse(data, path);
}

MidiSequence MidiFileReader::Parse(const std::vector<uint8_t>& data, const std::string& name) {
  if (data.empty()) throw HostError("MIDI file '" + name + "' is empty");
  ByteCursor in(data, name);
  if (!in.Tag("MThd")) {
    throw HostError("'" + name + "' is not a MIDI file (no MThd header)");
  }
  in.Seek(4);
  const uint32_t headerLength = in.BigEndian(4, data.size(), "the header");
  // A header longer than six bytes is accepted; the seek to headerEnd below passes over the extra
  // ones.
  if (headerLength < 6) in.Fail("header of length " + std::to_string(headerLength), 4);
  if (headerLength > in.Remaining(data.size())) in.Fail("header runs past the end", 4);
  const std::size_t headerEnd = in.Pos() + headerLength;
  const uint32_t format = in.BigEndian(2, headerEnd, "the header");
  const uint32_t trackCount = in.BigEndian(2, headerEnd, "the header");
  const uint32_t division = in.BigEndian(2, headerEnd, "the header");
  if (format == 2) {
    throw HostError("MIDI file '" + name +
                    "' is of format 2 (independent patterns), which "
                    "is not supported");
  }
  if (format > 2) in.Fail("unknown format " + std::to_string(format), 8);
  if (trackCount == 0) in.Fail("no tracks announced", 10);

  MidiSequence out;
  if ((division & 0x8000) != 0) {
    // The high byte is a negative frame rate: for 0xE728 it is 0xE7, or -25, and the low byte is
    // 40, giving 25 * 40 = 1000 ticks per second.
    const int framesPerSecond = -static_cast<int8_t>(division >> 8);
    const int ticksPerFrame = static_cast<int>(division & 0xFF);
    if ((framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 &&
         framesPerSecond != 30) ||
        ticksPerFrame == 0) {
      in.Fail("invalid time-code division", 12);
    }
    // 29 stands for 30 frames per second with dropped frames: 29.97 per second.
    out.ticksPerSecond = (framesPerSecond == 29 ? 29.97 : framesPerSecond) * ticksPerFrame;
  } else {
    if (division == 0) in.Fail("zero ticks per quarter note", 12);
    out.ticksPerQuarter = static_cast<int32_t>(division);
  }

  in.Seek(headerEnd);
  uint32_t tracksRead = 0;
  // Only MTrk chunks count towards the announced number, and whatever follows the last announced
  // track is not looked at.
  while (tracksRead < trackCount) {
    const std::size_t chunkAt = in.Pos();
    if (in.Remaining(data.size()) < 8) {
      in.Fail("file ends after " + std::to_string(tracksRead) + " of " +
                  std::to_string(trackCount) + " tracks",
              chunkAt);
    }
    const bool isTrack = in.Tag("MTrk");
    in.Seek(chunkAt + 4);
    const uint32_t length = in.BigEndian(4, data.size(), "a chunk header");
    if (length > in.Remaining(data.size())) {
      in.Fail("chunk of " + std::to_string(length) + " bytes runs past the end", chunkAt);
    }
    const std::size_t end = in.Pos() + length;
    if (isTrack) {
      ReadTrack(in, end, out);
      ++tracksRead;
    }
    in.Seek(end);  // unknown chunk types are skipped
  }
  // Tracks were read one after the other; a stable sort merges them and keeps the file's
  // order for events of one tick (track order first, then order within the track).
  const auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
  std::stable_sort(out.events.begin(), out.events.end(), byTick);
  std::stable_sort(out.tempos.begin(), out.tempos.end(), byTick);
  std::stable_sort(out.meters.begin(), out.meters.end(), byTick);
  return out;
}

}  // namespace zelk::render
