/*
 * Drives the plug-in with a dense mix of events for 200 blocks and counts the allocations made
 * inside run(). The first eight blocks are a warm-up and go uncounted. In the other 192 the events
 * are queued before the counter is read, so the cost of building them stays out of the sum.
 */
#include <gtest/gtest.h>

#include <lv2/atom/forge.h>

#include "lv2/Lv2Uris.h"
#include "synth/ParamTable.h"
#include "tests/lv2/Lv2TestHost.h"
#include "tests/support/AllocationCounter.h"

namespace zelk {

namespace {

// run() allocates nothing: notes, program changes, controllers, the transport, port changes
// and the editor's messages, with every notification the editor is sent.
TEST(Lv2Realtime, RunAllocatesNothing) {
  Lv2TestHost host;
  ASSERT_NE(host.Plugin(), nullptr);
  Lv2Instance lv2(host, 48000.0, 512);
  ASSERT_TRUE(lv2.Valid());
  const LV2_URID uiOn = host.Map(zelk::lv2::kMsgUiOnUri);
  const LV2_URID key = host.Map(zelk::lv2::kMsgKeyUri);
  const LV2_URID note = host.Map(zelk::lv2::kPropNoteUri);
  const LV2_URID velocity = host.Map(zelk::lv2::kPropVelocityUri);
  auto events = [&](int block) {
    LV2_Atom_Forge_Frame object;
    lv2.Position(0, block * 512, 100.0 + block, 1.0);
    lv2_atom_forge_object(&lv2.Forge(0), &object, 0, uiOn);
    lv2_atom_forge_pop(&lv2.Forge(0), &object);
    LV2_Atom_Forge& forge = lv2.Forge(5);
    lv2_atom_forge_object(&forge, &object, 0, key);
    lv2_atom_forge_key(&forge, note);
    lv2_atom_forge_int(&forge, 60 + block % 12);
    lv2_atom_forge_key(&forge, velocity);
    lv2_atom_forge_int(&forge, block % 2 ? 0 : 90);
    lv2_atom_forge_pop(&forge, &object);
    lv2.Midi(10, {0xC0, static_cast<uint8_t>(block % 85)});
    lv2.Midi(20, {0x90, static_cast<uint8_t>(40 + block % 30), 100});
    lv2.Midi(30, {0xB0, 74, static_cast<uint8_t>(block % 128)});
    lv2.Midi(40, {0xE0, 0, static_cast<uint8_t>(block % 128)});
    // Releases the key struck fifteen blocks earlier: block 20 strikes 60 and lets go of 45, which
    // block 5 struck. Notes therefore overlap throughout the count.
    lv2.Midi(300, {0x80, static_cast<uint8_t>(40 + (block + 15) % 30), 0});
    lv2.SetPort(kParamCutoff, 200.0f + 50.0f * block);
  };
  for (int block = 0; block < 8; ++block) {
    events(block);
    lv2.Run(512);
  }
  long during = 0;
  for (int block = 8; block < 200; ++block) {
    events(block);
    const long before = AllocationCounter::ThreadAllocations();
    {
      AllocationCounter::Armed armed;
      // Every third block is only 97 frames long, 64 of the 192, so uneven block lengths are
      // covered too.
      lv2.Run(block % 3 ? 512 : 97);
    }
    during += AllocationCounter::ThreadAllocations() - before;
  }
  EXPECT_EQ(during, 0);
}

}  // namespace

}  // namespace zelk
