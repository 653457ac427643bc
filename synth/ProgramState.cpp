/*
 * Writes a marker word followed by the parameter values and reads them back, holding the plug-in's
 * instance lock for the whole of either pass.
 */
#include "synth/ProgramState.h"

using zelk::platform::ILockGuard;
using zelk::plug::IPlugBase;
using zelk::plug::IStateBlob;

namespace zelk::synth {

bool ProgramState::Save(IPlugBase& plug, IStateBlob& blob) {
  ILockGuard guard(plug.InstanceLock());
  // A failed marker write short-circuits, so no parameters follow it.
  return blob.PutInt(kMarker) && plug.SerializeParams(blob);
}

int ProgramState::Load(IPlugBase& plug, const IStateBlob& blob, int pos) {
  ILockGuard guard(plug.InstanceLock());
  int32_t marker = 0;
  pos = blob.GetInt(&marker, pos);
  if (pos < 0) return -1;
  if (marker < 1000) return 0;
  if (marker == 1000) {
    int32_t skipped = 0;
    pos = blob.GetInt(&skipped, pos);
    if (pos < 0) return -1;
  }
  return plug.UnserializeParams(blob, pos);
}

}  // namespace zelk::synth
