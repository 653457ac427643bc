#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plug/VstAbi.h"

namespace zelk {

class InProcessEffect;

// Saves the source's program chunk, or its program and bank chunks, and restores each into a
// second instance, which stands for a fresh one (made through `host` by the first call, then
// kept), saving again after each restore: every restore must be accepted and every second save
// be byte for byte the first (for the bank, the first with its values limited to their ranges,
// BankAsRestored). Empty when that held, else what went wrong.
std::string CheckProgramRoundTrip(const InProcessEffect& source, audioMasterCallback host);
std::string CheckChunkRoundTrips(const InProcessEffect& source, audioMasterCallback host);

// Whether an input's bank, besides its program, takes the round trip: one input in four, picked
// by its bytes, so that an input always gets the same checks. Restoring a bank applies every
// slot, twice more than the input did, and would otherwise take most of the time of every input
// that touches the bank; the program round trip runs for every one.
bool BankRoundTripSampled(const uint8_t* data, std::size_t size);

}  // namespace zelk
