#pragma once

#include <memory>
#include <string>

#include "graphics/kit/KitMemoryBitmap.h"

namespace zelk::render {

class SoundBuffer;
class Spectrogram;

// One picture of a whole bank: a heading, then a tile per program in rows of kColumns, each
// with the program's number and name, its peak and RMS level, and its waveform over its
// spectrogram on one time span shared by all tiles.
struct SoundMeasures;

class ContactSheet {
public:
  static constexpr int kColumns = 5;
  static constexpr int kTileWidth = 280;
  static constexpr int kTileHeight = 132;

  ContactSheet(int programs, double spanSeconds, const std::string& heading);

  // The tile shows the measured levels; the spectrogram is read at the time of each column.
  void AddTile(int program, const std::string& name, const SoundBuffer& sound,
               const Spectrogram& spectrogram, const SoundMeasures& measures);

  const graphics::KitMemoryBitmap& Bitmap() const { return *mBitmap; }

private:
  double mSpanSeconds;
  std::unique_ptr<graphics::KitMemoryBitmap> mBitmap;
};

}  // namespace zelk::render
