#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/reliability/InProcessEffect.h"

// The instance the fuzz inputs play, made once per process: a new one (its editor above all)
// costs more than most inputs' calls together. Restore brings it back before each input, through
// host calls alone, to the state it had when opened: voices silent, pitch bend centred,
// 44.1 kHz, 512-frame blocks, its outputs connected, its bank and starting program, resumed; and,
// through the test-only seeding, the random sequence restarted. An input's outcome then depends
// on the inputs before it only through what no host call resets and what runs on across notes
// anyway: the phases of oscillators, LFOs and drifts, and the modulation wheel's last position,
// which a repeat of it leaves alone.
//
// Undoing everything after every input would cost more than most inputs: users note the kinds
// of calls they make (Touch), and Restore undoes what those may have changed.
class ReusedEffect {
public:
  enum Calls : unsigned {
    kParameters = 1,  // setParameter
    kEvents = 2,      // event lists
    kSettings = 4,    // dispatcher calls other than queries and the program and chunk calls
    kPrograms = 8,    // program and chunk calls, program changes in event lists
    kEverything = kParameters | kEvents | kSettings | kPrograms,
    // An accepted bank chunk: any slot may differ, so the whole bank goes back at once, without
    // restoring single slots and comparing the bank first.
    kBank = 16,
  };

  static constexpr float kSampleRate = 44100.0f;
  static constexpr int kBlockSize = 512;
  static constexpr uint32_t kSeed = 1;

  // Made by the first call, through `host`; later calls return it as it stands.
  static ReusedEffect& Shared(audioMasterCallback host);

  // What a dispatcher call may change, by what its opcode means to a host (an opcode the
  // interface does not name counts as a setting).
  static Calls DispatchCalls(int32_t opcode);

  // Notes calls about to be made, for the next Restore.
  void Touch(unsigned calls) { mTouched |= calls; }
  // The bank as the caller has just saved it, with no program or chunk call since: when it is
  // the restored one, Restore needs only to switch back to the starting program, and nothing
  // when that is current (a program call then at most reloaded the values Restore would).
  void NoteBank(const std::vector<uint8_t>& bank);
  // Undoes what the calls noted since the last Restore may have changed; returns the instance.
  InProcessEffect& Restore();

private:
  explicit ReusedEffect(audioMasterCallback host);

  void RenderFrame();
  // Suspended, at the fixed rate and block size, every input and output connected.
  void Settle();
  // The starting program current, every slot as it was.
  void RestorePrograms();
  // The current program's slot as it was, where that is known.
  void RestoreSlot(intptr_t program);
  // Every slot as it was, on the starting program.
  void RestoreBank();

  // A slot as restored: its program chunk and name, empty for an empty slot.
  struct Slot {
    std::vector<uint8_t> chunk;
    std::string name;
  };

  InProcessEffect mEffect;
  intptr_t mProgram = 0;
  std::vector<Slot> mSlots;
  std::vector<uint8_t> mBank;
  unsigned mTouched = 0;
};
