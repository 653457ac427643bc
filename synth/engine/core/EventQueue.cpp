#include "synth/engine/core/EventQueue.h"

#include <algorithm>

using zelk::platform::IMidiEvent;

namespace zelk::engine {

namespace {

// Twice the capacity: dropped events wait in the spare half until a sweep, which then comes at
// most once per kCapacity pushes; sorting uses it as scratch.
constexpr int kSlots = 2 * EventQueue::kCapacity;

// Controllers per channel: 128 control changes, pitch bend, channel pressure.
constexpr int kBendKey = 128;
constexpr int kPressureKey = 129;
constexpr int kControllerKeys = 16 * 130;

// Releases per channel: one per key, sustain pedal up, all sound off, all notes off.
constexpr int kPedalRelease = 128;
constexpr int kSoundOffRelease = 129;
constexpr int kNotesOffRelease = 130;
constexpr int kReleaseKinds = 16 * 131;

constexpr int kSustainPedal = 64;
constexpr int kAllSoundOff = 120;
constexpr int kAllNotesOff = 123;

int Channel(const IMidiEvent& event) { return event.status & 0x0F; }

// The controller an event sets, or -1: a later value of the same controller replaces it.
int ControllerKey(const IMidiEvent& event) {
  const int base = Channel(event) * 130;
  switch (event.status >> 4) {
    case IMidiEvent::kControlChange:
      return base + (event.data1 & 0x7F);
    case IMidiEvent::kPitchWheel:
      return base + kBendKey;
    case IMidiEvent::kChannelAftertouch:
      return base + kPressureKey;
    default:
      return -1;
  }
}

// Which release an event is (two with the same kind have the same effect); only for releases.
int ReleaseKind(const IMidiEvent& event) {
  const int base = Channel(event) * 131;
  if (event.status >> 4 != IMidiEvent::kControlChange) return base + (event.data1 & 0x7F);
  switch (event.data1 & 0x7F) {
    case kSustainPedal:
      return base + kPedalRelease;
    case kAllSoundOff:
      return base + kSoundOffRelease;
    default:
      return base + kNotesOffRelease;
  }
}

bool AppliedFirst(const IMidiEvent& a, const IMidiEvent& b) { return a.offset < b.offset; }

}  // namespace

EventQueue::EventQueue()
    : mSlots(kSlots),
      mRanks(kSlots),
      mLatest(kControllerKeys),
      mReplaced(kSlots),
      mFirstRelease(kReleaseKinds) {}

// Velocities, controller numbers and values are read as the renderer and the voice allocator
// read them, low seven bits only.
EventQueue::Rank EventQueue::RankOf(const IMidiEvent& event) {
  switch (event.status >> 4) {
    case IMidiEvent::kNoteOff:
      return kRelease;
    case IMidiEvent::kNoteOn:
      return (event.data2 & 0x7F) == 0 ? kRelease : kNoteOn;
    case IMidiEvent::kControlChange: {
      const int controller = event.data1 & 0x7F;
      if (controller == kAllSoundOff || controller == kAllNotesOff) return kRelease;
      if (controller == kSustainPedal && (event.data2 & 0x7F) < 64) return kRelease;
      return kController;
    }
    default:
      return kController;  // every other message ranks with the controllers
  }
}

bool EventQueue::Push(const IMidiEvent& event) {
  if (mUsed == kSlots) Sweep();
  if (!mIndexed) Reindex();
  const int slot = mUsed++;
  mSlots[slot] = event;
  mRanks[slot] = RankOf(event);
  ++mLive;
  Index(slot);
  return mLive <= kCapacity || DropOne();
}

void EventQueue::Index(int slot) {
  const IMidiEvent& event = mSlots[slot];
  const int key = ControllerKey(event);
  if (key < 0) return;
  // The entry may be left from before the last Clear; it counts only if it still names a live
  // event of this controller queued earlier.
  const int previous = mLatest[key] - 1;
  if (previous < 0 || previous >= slot || mRanks[previous] == kDropped ||
      ControllerKey(mSlots[previous]) != key) {
    mLatest[key] = slot + 1;
    return;
  }
  // Of the two, the one applied first is replaced: the renderer applies them by offset, equal
  // offsets in arrival order.
  const bool later = !AppliedFirst(event, mSlots[previous]);
  const int replaced = later ? previous : slot;
  if (later) mLatest[key] = slot + 1;
  if (mRanks[replaced] == kController) mReplaced[mReplacedTail++] = replaced;
}

void EventQueue::Reindex() {
  std::fill(mLatest.begin(), mLatest.end(), 0);
  mReplacedHead = mReplacedTail = 0;
  mControllerCursor = mNoteOnCursor = 0;
  for (int slot = 0; slot < mUsed; ++slot) Index(slot);
  mIndexed = true;
}

void EventQueue::Sweep() {
  int n = 0;
  for (int slot = 0; slot < mUsed; ++slot) {
    if (mRanks[slot] == kDropped) continue;
    mSlots[n] = mSlots[slot];
    mRanks[n] = mRanks[slot];
    ++n;
  }
  mUsed = n;
  mIndexed = false;
}

// What a full queue of notes sounds like: a release that arrives is always kept and the first
// queued note-on goes instead, so a kept note-off always wins over a queued note-on and no key
// is left sounding; at worst a note is missing. A note-on that arrives also displaces the first
// queued one, whose note most likely ended within the block anyway. Only once nothing but
// releases is left are repeated ones dropped.
bool EventQueue::DropOne() {
  int slot = -1;
  bool audible = true;
  if (mReplacedHead < mReplacedTail) {
    slot = mReplaced[mReplacedHead++];
    audible = false;
  } else if ((slot = FindLive(mControllerCursor, kController)) < 0) {
    slot = FindLive(mNoteOnCursor, kNoteOn);
  }
  if (slot < 0) {
    DropRepeatedReleases();
    return true;
  }
  mRanks[slot] = kDropped;
  --mLive;
  return !audible;
}

// Slots before the cursor never become live events of that rank again, so each search goes on
// from where the last one stopped.
int EventQueue::FindLive(int& cursor, Rank rank) {
  while (cursor < mUsed && mRanks[cursor] != rank) ++cursor;
  return cursor < mUsed ? cursor : -1;
}

// Only releases are queued. With no note-on or pedal press between them, a release that repeats
// an earlier one changes nothing; the one applied first stays. There are fewer kinds of release
// than the capacity, so this always makes room.
void EventQueue::DropRepeatedReleases() {
  std::fill(mFirstRelease.begin(), mFirstRelease.end(), -1);
  for (int slot = 0; slot < mUsed; ++slot) {
    if (mRanks[slot] != kRelease) continue;
    int& first = mFirstRelease[ReleaseKind(mSlots[slot])];
    if (first < 0 || AppliedFirst(mSlots[slot], mSlots[first])) first = slot;
  }
  for (int slot = 0; slot < mUsed; ++slot) {
    if (mRanks[slot] != kRelease || mFirstRelease[ReleaseKind(mSlots[slot])] == slot) continue;
    mRanks[slot] = kDropped;
    --mLive;
  }
  Sweep();
}

const IMidiEvent* EventQueue::Events() {
  if (mUsed != mLive) Sweep();
  return mSlots.data();
}

void EventQueue::Prepare(int frames) {
  if (mUsed != mLive) Sweep();
  IMidiEvent* from = mSlots.data();
  if (!std::is_sorted(from, from + mUsed, AppliedFirst)) {
    // Bottom-up merge sort through the spare half: stable, allocation-free and n log n even
    // for a host that sends its events backwards.
    IMidiEvent* to = from + kCapacity;
    for (int width = 1; width < mUsed; width *= 2) {
      for (int start = 0; start < mUsed; start += 2 * width) {
        const int middle = std::min(start + width, mUsed);
        const int end = std::min(start + 2 * width, mUsed);
        std::merge(from + start, from + middle, from + middle, from + end, to + start,
                   AppliedFirst);
      }
      std::swap(from, to);
    }
    if (from != mSlots.data()) std::copy(from, from + mUsed, mSlots.data());
  }
  const int last = std::max(frames - 1, 0);
  for (int slot = 0; slot < mUsed; ++slot) {
    mSlots[slot].offset = std::clamp(mSlots[slot].offset, 0, last);
    mRanks[slot] = RankOf(mSlots[slot]);
  }
  mIndexed = false;
}

void EventQueue::Clear() {
  mUsed = mLive = 0;
  mReplacedHead = mReplacedTail = 0;
  mControllerCursor = mNoteOnCursor = 0;
  mIndexed = true;
}

}  // namespace zelk::engine
