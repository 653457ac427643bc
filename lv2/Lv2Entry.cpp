// The LV2 entry point of the plug-in library: the descriptor, its callbacks and the state
// interface. No exception reaches the host: each callback ends in a catch-all with a neutral
// result.
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstring>

#include "lv2/Lv2Plug.h"
#include "lv2/Lv2Feature.h"
#include "lv2/Lv2Uris.h"

using zelk::plug::IStateBlob;

namespace zelk::lv2 {

namespace {

constexpr int kDefaultBlockFrames = 1024;
constexpr int kMaxBlockFrames = 1 << 16;
constexpr double kMinRate = 8000.0;
constexpr double kMaxRate = 768000.0;

// The longest block the host will run, from its options; a default when it names none.
int MaxBlockFrames(const LV2_Feature* const* features, const LV2_URID_Map& map) {
  const auto* options =
      static_cast<const LV2_Options_Option*>(FeatureData(features, LV2_OPTIONS__options));
  // The maximum length wins over the nominal one in either order: with 512 nominal and 4096
  // maximum the result is 4096, because a nominal value is taken only while frames is still 0.
  const LV2_URID maxLength = map.map(map.handle, LV2_BUF_SIZE__maxBlockLength);
  const LV2_URID nominal = map.map(map.handle, LV2_BUF_SIZE__nominalBlockLength);
  const LV2_URID atomInt = map.map(map.handle, LV2_ATOM__Int);
  int frames = 0;
  // The list ends at the entry whose key is 0, a number that no mapped URI has.
  for (int i = 0; options && options[i].key; ++i) {
    const LV2_Options_Option& o = options[i];
    // The type is compared before the value is read, as the pointer may lead to something other
    // than a 32-bit integer.
    if ((o.key != maxLength && o.key != nominal) || o.type != atomInt || !o.value) continue;
    const int32_t v = *static_cast<const int32_t*>(o.value);
    if (v > 0 && (o.key == maxLength || frames == 0)) frames = v;
  }
  // A host that names 100000 frames gets 65536.
  return frames > 0 ? std::min(frames, kMaxBlockFrames) : kDefaultBlockFrames;
}

LV2_Handle Instantiate(const LV2_Descriptor*, double rate, const char*,
                       const LV2_Feature* const* features) {
  try {
    const auto* map = static_cast<const LV2_URID_Map*>(FeatureData(features, LV2_URID__map));
    // Null tells the host that no instance was made. The URID map is required, because both the
    // options and the plug-in's own identifiers are looked up through it.
    if (!map || !std::isfinite(rate) || rate < kMinRate || rate > kMaxRate) return nullptr;
    return new Lv2Plug(rate, MaxBlockFrames(features, *map), *map);
  } catch (...) {
    return nullptr;
  }
}

Lv2Plug& Plug(LV2_Handle handle) { return *static_cast<Lv2Plug*>(handle); }

void ConnectPort(LV2_Handle handle, uint32_t port, void* data) {
  Plug(handle).ConnectPort(port, data);
}

void Activate(LV2_Handle handle) {
  try {
    Plug(handle).Activate();
  } catch (...) {
  }
}

void Run(LV2_Handle handle, uint32_t frames) {
  try {
    Plug(handle).Run(frames);
  } catch (...) {
  }
}

// The descriptor has a slot for this call, but nothing needs doing: the instance stays as it is
// until the next Activate or Cleanup.
void Deactivate(LV2_Handle) {}

void Cleanup(LV2_Handle handle) {
  Lv2Plug* plug = static_cast<Lv2Plug*>(handle);
  // The lock lives in the instance: taken and released before the instance goes.
  plug->InstanceLock().Lock();
  // Taking the lock waits for a thread that still holds it. It is released before the delete,
  // since unlocking afterwards would touch freed memory.
  plug->InstanceLock().Unlock();
  delete plug;
}

LV2_State_Status Save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                      uint32_t, const LV2_Feature* const*) {
  try {
    Lv2Plug& plug = Plug(handle);
    IStateBlob chunk;
    if (!plug.SaveHostState(chunk)) return LV2_STATE_ERR_UNKNOWN;
    // The whole state goes out as one value under one key. The chunk may be a local, because the
    // host copies the bytes before store returns.
    return store(state, plug.Urids().chunk, chunk.Data(), chunk.Size(), plug.Urids().atomChunk,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
  } catch (...) {
    return LV2_STATE_ERR_UNKNOWN;
  }
}

LV2_State_Status Restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle state, uint32_t, const LV2_Feature* const*) {
  try {
    Lv2Plug& plug = Plug(handle);
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const void* data = retrieve(state, plug.Urids().chunk, &size, &type, &flags);
    if (!data) return LV2_STATE_ERR_NO_PROPERTY;
    if (type != plug.Urids().atomChunk) return LV2_STATE_ERR_BAD_TYPE;
    // RestoreHostState takes a 32-bit size. Without the first test a size of 2^32 + 8 would be cut
    // to 8 and pass for a short state.
    if (size > UINT32_MAX || !plug.RestoreHostState(data, static_cast<uint32_t>(size)))
      return LV2_STATE_ERR_UNKNOWN;
    return LV2_STATE_SUCCESS;
  } catch (...) {
    return LV2_STATE_ERR_UNKNOWN;
  }
}

const void* ExtensionData(const char* uri) {
  // Static, because the host keeps using the pointer after this call returns.
  static const LV2_State_Interface state{Save, Restore};
  if (uri && std::strcmp(uri, LV2_STATE__interface) == 0) return &state;
  return nullptr;
}

// The values follow the field order of LV2_Descriptor, so their places matter.
const LV2_Descriptor kDescriptor{kPluginUri, Instantiate, ConnectPort, Activate,
                                 Run,        Deactivate,  Cleanup,     ExtensionData};

}  // namespace

}  // namespace zelk::lv2

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  // Hosts count up from index 0 until they get null, which ends the list after one plug-in.
  return index == 0 ? &zelk::lv2::kDescriptor : nullptr;
}
