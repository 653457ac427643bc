#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/InProcessEffect.h"

namespace zelk {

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
    kSettings = 4,    // other settings the interface names: everything is set up again
    kPrograms = 8,    // program names and chunks: the current program's slot may change
    kSwitches = 32,   // effSetProgram, program changes in event lists: only which is current
    kRate = 64,       // the sample rate or the block size
    kMains = 128,     // suspending or resuming
    kSpeakers = 256,  // the speaker arrangement: which inputs and outputs are connected
    kSetUp = kSettings | kRate | kMains | kSpeakers,
    kEverything = kParameters | kEvents | kSetUp | kPrograms | kSwitches,
    // An accepted bank chunk: any slot may differ, so the whole bank goes back at once, without
    // restoring single slots and comparing the bank first.
    kBank = 16,
  };

  static constexpr float kSampleRate = 44100.0f;
  static constexpr int kBlockSize = 512;
  static constexpr uint32_t kSeed = 1;
  // Programs a MIDI program change can reach; the plug-in's slots are fewer.
  static constexpr int kMidiPrograms = 128;

  // Made by the first call, through `host`; later calls return it as it stands.
  static ReusedEffect& Shared(audioMasterCallback host);

  // What a dispatcher call may change, by what its opcode means to a host. An opcode the
  // interface does not name means nothing, and one that opens or closes the instance leaves
  // nothing to undo: opening again applies the values it holds, and closing is a restore.
  static Calls DispatchCalls(int32_t opcode);

  // Notes calls about to be made, for the next Restore.
  void Touch(unsigned calls) { mTouched |= calls; }
  // Notes a dispatcher call about to be made: what it may change, and the program an
  // effSetProgram switches to. A slot changes only while its program is current (switching to
  // an empty slot fills it), so Restore puts back the slots of the programs switched to since
  // the last one, and the starting program's; an accepted bank chunk is noted apart (kBank).
  void NoteDispatch(int32_t opcode, intptr_t value);
  // Notes a MIDI message about to be sent: a program change switches programs.
  void NoteMidi(uint8_t status, uint8_t data1);
  // A program or chunk call noted since the last Restore.
  bool ProgramsTouched() const { return mTouched & (kPrograms | kSwitches | kBank); }
  // The bank as the caller has just saved it, with no program or chunk call since: when it is
  // the restored one, Restore needs only to switch back to the starting program, and nothing
  // when that is current (a program call then at most reloaded the values Restore would).
  void NoteBank(const std::vector<uint8_t>& bank);
  // Undoes what the calls noted since the last Restore may have changed; returns the instance.
  InProcessEffect& Restore();

private:
  explicit ReusedEffect(audioMasterCallback host);

  void NoteProgram(intptr_t program);
  // Whether a program switched to had an empty slot, which the switch filled.
  bool FilledASlot() const;
  void RenderFrame();
  // Suspended, with what `calls` may have changed of the set-up put back: the fixed rate and
  // block size, every input and output connected.
  void Settle(unsigned calls);
  // The starting program current, every slot as it was: the noted programs' slots one by one.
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
  std::bitset<kMidiPrograms> mVisited;
};

}  // namespace zelk
