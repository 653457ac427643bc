#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

// A host for the LV2 bundle in the build, through lilv: the world with the bundle loaded, a
// URID map, and instances with every port connected to buffers of its own.
class Lv2TestHost {
public:
  Lv2TestHost();
  ~Lv2TestHost();
  Lv2TestHost(const Lv2TestHost&) = delete;
  Lv2TestHost& operator=(const Lv2TestHost&) = delete;

  LilvWorld* World() const { return mWorld; }
  // Null when the bundle could not be loaded.
  const LilvPlugin* Plugin() const { return mPlugin; }
  LV2_URID Map(const char* uri);
  const char* Unmap(LV2_URID urid) const;
  LV2_URID_Map* UridMap() { return &mMap; }
  LV2_URID_Unmap* UridUnmap() { return &mUnmap; }

private:
  LilvWorld* mWorld = nullptr;
  const LilvPlugin* mPlugin = nullptr;
  std::map<std::string, LV2_URID> mIds;
  std::vector<std::string> mUris;
  LV2_URID_Map mMap;
  LV2_URID_Unmap mUnmap;
};

// One instance, activated, its ports on buffers of its own. Events queued for the next run
// go into the event input's sequence in the order given, which must be by time.
class Lv2Instance {
public:
  static constexpr int kEventBytes = 1 << 16;

  Lv2Instance(Lv2TestHost& host, double rate, int maxBlockFrames);
  ~Lv2Instance();
  Lv2Instance(const Lv2Instance&) = delete;
  Lv2Instance& operator=(const Lv2Instance&) = delete;

  bool Valid() const { return mInstance != nullptr; }
  LilvInstance* Raw() const { return mInstance; }

  void SetPort(int index, float value) { mControls[index] = value; }
  float Port(int index) const { return mControls[index]; }

  void Midi(int64_t frame, std::vector<uint8_t> bytes);
  void Position(int64_t frame, int64_t position, double tempo, double speed);
  // Any atom body, as given.
  void Event(int64_t frame, LV2_URID type, const void* body, uint32_t size);
  // The forge on the event input, for objects; frame time already written.
  LV2_Atom_Forge& Forge(int64_t frame);
  // Bytes appended to the event input's body as they stand, for malformed sequences.
  void RawBytes(const void* bytes, uint32_t size);

  // Runs one block; the event input is empty again afterwards.
  void Run(int frames);
  const float* Left() const { return mAudio[0].data(); }
  const float* Right() const { return mAudio[1].data(); }
  const LV2_Atom_Sequence* MidiOut() const;
  const LV2_Atom_Sequence* Notify() const;

  // The state through the state interface: the properties stored, by key.
  struct Property {
    std::vector<uint8_t> value;
    LV2_URID type;
  };
  std::map<LV2_URID, Property> SaveState();
  LV2_State_Status RestoreState(const std::map<LV2_URID, Property>& properties);

private:
  void ResetEventInput();
  void PrepareOutput(std::vector<uint64_t>& buffer);

  Lv2TestHost& mHost;
  LilvInstance* mInstance = nullptr;
  int32_t mMaxBlock;
  std::vector<float> mControls;
  std::vector<float> mAudio[2];
  std::vector<uint64_t> mEventsIn, mMidiOut, mNotify;
  LV2_URID mChunkType;
  LV2_Atom_Forge mForge;
  LV2_Atom_Forge_Frame mSequenceFrame;
  std::vector<LV2_Options_Option> mOptions;
  LV2_Feature mMapFeature, mUnmapFeature, mOptionsFeature;
  const LV2_Feature* mFeatures[4];
};

}  // namespace zelk
