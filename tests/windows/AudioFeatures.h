#pragma once

#include <cstdint>
#include <vector>

#include "tests/windows/AudioWorkload.h"

namespace zelk {

// What can be compared between renders of the workload whose engines drift at random: per
// phrase the level of each channel and the onset, and the pitch of the held saw note.
struct AudioFeatures {
  struct PhraseFeatures {
    double levelDb[AudioWorkload::kChannels] = {};  // RMS over the held notes, dBFS
    int32_t onset = -1;    // first frame above -80 dBFS in the phrase's part; -1 when none is
    double pitchHz = 0.0;  // 0 when not measured or not found within a semitone
  };

  // Why a render cannot be measured (wrong length, non-finite samples); empty when it can.
  static const char* Problem(const std::vector<float>& samples);
  // The features of a render for which Problem() is empty.
  static AudioFeatures Measure(const std::vector<float>& samples);
  // The frequency of MIDI note n: 440 Hz at note 81.
  static double NoteHz(int note);

  std::vector<PhraseFeatures> phrases;  // in the workload's order
};

}  // namespace zelk
