/*
 * Supplies the MakePlug definition for test builds: each call returns a new TestPlug.
 */
#include "plug/VstEntry.h"
#include "tests/plug/TestPlug.h"

IPlugVST* MakePlug(audioMasterCallback host) { return new TestPlug(host); }
