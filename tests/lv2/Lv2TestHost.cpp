/*
 * Loads the built LV2 bundle through lilv and runs its plug-in as a host would. The host object
 * holds the lilv world and the table that turns URIs into URIDs; an instance borrows both, so the
 * host must outlive it. Events are forged into one input sequence that stays open between calls,
 * Run hands it to the plug-in and then starts a fresh one, and the outputs stay readable until the
 * next Run. State is saved to and restored from a plain map keyed by URID.
 */
#include "tests/lv2/Lv2TestHost.h"

#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <cstring>

#include "lv2/Lv2Ports.h"
#include "lv2/Lv2Uris.h"

namespace zelk {

Lv2TestHost::Lv2TestHost() {
  // The handle is this object's own address, so the host must stay where it was built; the deleted
  // copy operations ensure that.
  mMap = {this, [](LV2_URID_Map_Handle h, const char* uri) {
            return static_cast<Lv2TestHost*>(h)->Map(uri);
          }};
  mUnmap = {this, [](LV2_URID_Unmap_Handle h, LV2_URID urid) {
              return static_cast<Lv2TestHost*>(h)->Unmap(urid);
            }};
  mWorld = lilv_world_new();
  // The LV2 vocabularies (the bundles of lv2-dev), and none of the plug-ins installed for the user.
  LilvNode* path = lilv_new_string(mWorld, "/usr/lib/lv2");
  // The path has to be set before lilv_world_load_all, which searches it.
  lilv_world_set_option(mWorld, LILV_OPTION_LV2_PATH, path);
  lilv_node_free(path);
  lilv_world_load_all(mWorld);
  // The trailing slash matters: LV2 bundle URIs end in one, and relative URIs in the bundle
  // resolve against it.
  LilvNode* bundle = lilv_new_file_uri(mWorld, nullptr, ZELK_LV2_BUNDLE "/");
  lilv_world_load_bundle(mWorld, bundle);
  lilv_world_load_resource(mWorld, bundle);
  lilv_node_free(bundle);
  LilvNode* uri = lilv_new_uri(mWorld, zelk::lv2::kPluginUri);
  // The plug-in belongs to the world, so it is never freed by itself. It is null when the URI
  // isn't found.
  mPlugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(mWorld), uri);
  lilv_node_free(uri);
}

Lv2TestHost::~Lv2TestHost() { lilv_world_free(mWorld); }

LV2_URID Lv2TestHost::Map(const char* uri) {
  const auto found = mIds.find(uri);
  if (found != mIds.end()) return found->second;
  // The id is the list's size after the push, so the first URI gets 1 and Unmap(1) reads mUris[0].
  // 0 is never handed out, as LV2 reserves it for no URID.
  mUris.push_back(uri);
  return mIds[uri] = static_cast<LV2_URID>(mUris.size());
}

const char* Lv2TestHost::Unmap(LV2_URID urid) const {
  return urid >= 1 && urid <= mUris.size() ? mUris[urid - 1].c_str() : nullptr;
}

Lv2Instance::Lv2Instance(Lv2TestHost& host, double rate, int maxBlockFrames)
    : mHost(host),
      mMaxBlock(maxBlockFrames),
      mControls(zelk::lv2::kPortEventsIn, 0.0f),
      mEventsIn(kEventBytes / 8),
      mMidiOut(kEventBytes / 8),
      mNotify(kEventBytes / 8),
      mChunkType(host.Map(LV2_ATOM__Chunk)) {
  for (auto& channel : mAudio) channel.assign(maxBlockFrames, 0.0f);
  const LV2_URID atomInt = host.Map(LV2_ATOM__Int);
  // The option points at mMaxBlock itself rather than a copy, and the zeroed entry ends the array.
  mOptions = {
      {LV2_OPTIONS_INSTANCE, 0, host.Map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t), atomInt,
       &mMaxBlock},
      {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
  };
  mMapFeature = {LV2_URID__map, host.UridMap()};
  mUnmapFeature = {LV2_URID__unmap, host.UridUnmap()};
  mOptionsFeature = {LV2_OPTIONS__options, mOptions.data()};
  // The null entry ends the list. It is kept in members because saving and restoring state pass
  // the same features again.
  mFeatures[0] = &mMapFeature;
  mFeatures[1] = &mUnmapFeature;
  mFeatures[2] = &mOptionsFeature;
  mFeatures[3] = nullptr;
  lv2_atom_forge_init(&mForge, host.UridMap());
  // Either early return leaves mInstance null, which makes Valid() false and the destructor do
  // nothing.
  if (!host.Plugin()) return;
  mInstance = lilv_plugin_instantiate(host.Plugin(), rate, mFeatures);
  if (!mInstance) return;
  // Every control at its default, as hosts start.
  const LilvPlugin* plugin = host.Plugin();
  // lilv writes one float per port, so the array covers them all, though only the control ports
  // below kPortEventsIn are used.
  std::vector<float> defaults(lilv_plugin_get_num_ports(plugin));
  lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
  for (uint32_t i = 0; i < zelk::lv2::kPortEventsIn; ++i) {
    mControls[i] = defaults[i];
    // The plug-in keeps this address, so SetPort takes effect at the next run and mControls must
    // never be resized.
    lilv_instance_connect_port(mInstance, i, &mControls[i]);
  }
  lilv_instance_connect_port(mInstance, zelk::lv2::kPortEventsIn, mEventsIn.data());
  lilv_instance_connect_port(mInstance, zelk::lv2::kPortMidiOut, mMidiOut.data());
  lilv_instance_connect_port(mInstance, zelk::lv2::kPortNotify, mNotify.data());
  lilv_instance_connect_port(mInstance, zelk::lv2::kPortLeft, mAudio[0].data());
  lilv_instance_connect_port(mInstance, zelk::lv2::kPortRight, mAudio[1].data());
  ResetEventInput();
  lilv_instance_activate(mInstance);
}

Lv2Instance::~Lv2Instance() {
  if (!mInstance) return;
  lilv_instance_deactivate(mInstance);
  lilv_instance_free(mInstance);
}

// Starts an empty sequence timed in frames. Its forge frame is never popped: each later write also
// enlarges the sequence's size, so the buffer is ready to run at any moment. The forge keeps a
// pointer to mSequenceFrame, which is why that is a member.
void Lv2Instance::ResetEventInput() {
  lv2_atom_forge_set_buffer(&mForge, reinterpret_cast<uint8_t*>(mEventsIn.data()), kEventBytes);
  lv2_atom_forge_sequence_head(&mForge, &mSequenceFrame, 0);
}

// Before a run, an output port's atom tells the plug-in its capacity: a Chunk whose size leaves
// out the 8-byte header, here 65536 - 8 = 65528. The plug-in overwrites this with its sequence, so
// it must be set again for each run.
void Lv2Instance::PrepareOutput(std::vector<uint64_t>& buffer) {
  auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(buffer.data());
  sequence->atom.type = mChunkType;
  sequence->atom.size = kEventBytes - sizeof(LV2_Atom);
}

void Lv2Instance::Midi(int64_t frame, std::vector<uint8_t> bytes) {
  Event(frame, mHost.Map(LV2_MIDI__MidiEvent), bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void Lv2Instance::Position(int64_t frame, int64_t position, double tempo, double speed) {
  LV2_Atom_Forge& forge = Forge(frame);
  LV2_Atom_Forge_Frame object;
  lv2_atom_forge_object(&forge, &object, 0, mHost.Map(LV2_TIME__Position));
  lv2_atom_forge_key(&forge, mHost.Map(LV2_TIME__frame));
  lv2_atom_forge_long(&forge, position);
  lv2_atom_forge_key(&forge, mHost.Map(LV2_TIME__speed));
  lv2_atom_forge_float(&forge, static_cast<float>(speed));
  lv2_atom_forge_key(&forge, mHost.Map(LV2_TIME__beatsPerMinute));
  lv2_atom_forge_float(&forge, static_cast<float>(tempo));
  // Closes only the object; the sequence stays open, so the next event follows as a sibling.
  lv2_atom_forge_pop(&forge, &object);
}

// The write pads the body to 8 bytes while the header keeps the true size: a 3-byte MIDI message
// takes 8 for the time, 8 for the header and 3 + 5 for the body, 24 in all.
void Lv2Instance::Event(int64_t frame, LV2_URID type, const void* body, uint32_t size) {
  lv2_atom_forge_frame_time(&mForge, frame);
  lv2_atom_forge_atom(&mForge, size, type);
  lv2_atom_forge_write(&mForge, body, size);
}

// The caller must write exactly one atom next, as the time stamp is already in the sequence.
LV2_Atom_Forge& Lv2Instance::Forge(int64_t frame) {
  lv2_atom_forge_frame_time(&mForge, frame);
  return mForge;
}

void Lv2Instance::RawBytes(const void* bytes, uint32_t size) {
  // Adds no padding, unlike Event, but still counts towards the sequence's size.
  lv2_atom_forge_raw(&mForge, bytes, size);
}

// Needs a valid instance, and frames no larger than maxBlockFrames, the length of the audio
// buffers.
void Lv2Instance::Run(int frames) {
  PrepareOutput(mMidiOut);
  PrepareOutput(mNotify);
  lilv_instance_run(mInstance, frames);
  ResetEventInput();
}

const LV2_Atom_Sequence* Lv2Instance::MidiOut() const {
  return reinterpret_cast<const LV2_Atom_Sequence*>(mMidiOut.data());
}

const LV2_Atom_Sequence* Lv2Instance::Notify() const {
  return reinterpret_cast<const LV2_Atom_Sequence*>(mNotify.data());
}

std::map<LV2_URID, Lv2Instance::Property> Lv2Instance::SaveState() {
  std::map<LV2_URID, Property> properties;
  const auto* state = static_cast<const LV2_State_Interface*>(
      lilv_instance_get_extension_data(mInstance, LV2_STATE__interface));
  if (!state) return properties;
  // Copies the value, since the plug-in's pointer need only hold during the call. A key stored
  // twice keeps the last value.
  auto store = [](LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                  uint32_t type, uint32_t) {
    auto& out = *static_cast<std::map<LV2_URID, Property>*>(handle);
    const auto* bytes = static_cast<const uint8_t*>(value);
    out[key] = {std::vector<uint8_t>(bytes, bytes + size), type};
    return LV2_STATE_SUCCESS;
  };
  state->save(lilv_instance_get_handle(mInstance), store, &properties, LV2_STATE_IS_POD, mFeatures);
  return properties;
}

LV2_State_Status Lv2Instance::RestoreState(const std::map<LV2_URID, Property>& properties) {
  const auto* state = static_cast<const LV2_State_Interface*>(
      lilv_instance_get_extension_data(mInstance, LV2_STATE__interface));
  if (!state) return LV2_STATE_ERR_UNKNOWN;
  auto retrieve = [](LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                     uint32_t* flags) -> const void* {
    const auto& in = *static_cast<const std::map<LV2_URID, Property>*>(handle);
    const auto found = in.find(key);
    if (found == in.end()) return nullptr;
    *size = found->second.value.size();
    *type = found->second.type;
    *flags = LV2_STATE_IS_POD;
    // Points into the caller's map, which outlives the restore call, so nothing is copied. A
    // missing key gave null above.
    return found->second.value.data();
  };
  return state->restore(lilv_instance_get_handle(mInstance), retrieve,
                        const_cast<std::map<LV2_URID, Property>*>(&properties), 0, mFeatures);
}

}  // namespace zelk
