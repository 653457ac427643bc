#pragma once

#include <string>

#include "plug/VstAbi.h"

class InProcessEffect;

// Saves the source's program chunk, or its program and bank chunks, and restores each into a
// second instance, which stands for a fresh one (made through `host` by the first call, then
// kept), saving again after each restore: every restore must be accepted and every second save
// be byte for byte the first (for the bank, the first with its values limited to their ranges,
// BankAsRestored). Empty when that held, else what went wrong.
std::string CheckProgramRoundTrip(const InProcessEffect& source, audioMasterCallback host);
std::string CheckChunkRoundTrips(const InProcessEffect& source, audioMasterCallback host);
