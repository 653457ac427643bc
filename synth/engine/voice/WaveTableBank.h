#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "synth/engine/core/TruncateIndex.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZELK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_ADDRESS_SANITIZER 1
#endif
#endif

namespace zelk::engine {

// The shared band-limited parabola tables the oscillators read, one 8192-sample cycle for each
// distinct number of harmonics a MIDI note needs to stay below 18 kHz, the per-note lookup and
// the pulse-width pair table. Made once per process from the tables the build linked in, or
// computed when it linked none; read-only and lock-free afterwards.
class WaveTableBank {
public:
  static constexpr int kTableSize = 8192;
  static constexpr int kNoteCount = 128;
#ifdef ZELK_ADDRESS_SANITIZER
  // AddressSanitizer guards heap blocks, not linked data: under it the bank holds a copy of the
  // linked tables in a block of its own, whose end stops a read past the last table.
  static constexpr bool kCopiesLinkedTables = true;
#else
  static constexpr bool kCopiesLinkedTables = false;
#endif

  // Offset n (samples) and normalising scale s of the two reads that form a saw of width w.
  struct PulseWidthPair {
    int offset;
    float scale;
  };

  // The bank, made by the first call under a process-wide lock; later calls return it at once.
  static const WaveTableBank& Shared();

  // Number of tables: one per run of notes with the same harmonic count.
  static int DistinctTableCount();
  // Every table computed afresh, table t at t * kTableSize in rising note order: what the build
  // links in, and what the bank holds when the build linked none.
  static std::vector<float> ComputeTables();

  // Harmonics note n may carry below 18 kHz (note 81 is 440 Hz).
  static int HarmonicCount(int note);

  // Inverse transform of `spectrum` (natural order, interleaved complex, kTableSize bins) kept
  // to harmonics 1..harmonics with a Hann taper and its DC removed; `cycle` receives the
  // complex result (2 * kTableSize doubles).
  static void TaperedCycle(const double* spectrum, int harmonics, double* cycle);

  int TableCount() const { return mTableCount; }
  // note must be in 0..127.
  const float* TableForNote(int note) const { return mNoteTables[note]; }
  // Every table in one block: TableForNote(n) points into it.
  const float* Tables() const { return mTables; }
  // The pair table itself, kTableSize entries, read with the index PulseWidth computes.
  const PulseWidthPair* PulseWidths() const { return mPulseWidths.data(); }
  // width must be in [0, 1].
  const PulseWidthPair& PulseWidth(double width) const {
    return mPulseWidths[TruncateIndex((kTableSize - 1) * width)];
  }

private:
  // Reads `count` floats of linked-in tables, or computes them when count is not the bank's size.
  WaveTableBank(const float* linked, std::size_t count);

  std::vector<float> mComputed;
  const float* mTables = nullptr;
  int mTableCount = 0;
  std::array<const float*, kNoteCount> mNoteTables{};
  std::vector<PulseWidthPair> mPulseWidths;
};

}  // namespace zelk::engine
