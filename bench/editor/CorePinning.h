#pragma once

namespace zelk {

// A host that gives its audio thread a processor of its own: the audio thread is pinned to it,
// and the UI thread (and with it every thread it starts: the editor's window thread, the
// plug-in's one-time work) is kept off it. Each call applies to the calling thread; false when
// the system refuses it or the processor is not one this process may use.
namespace CorePinning {

bool PinTo(int cpu);
bool KeepOff(int cpu);

}  // namespace CorePinning

}  // namespace zelk
