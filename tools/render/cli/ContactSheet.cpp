/*
 * Paints a bank overview into one bitmap laid out as a fixed grid. The constructor sizes the
 * bitmap, fills the background and draws heading and legend; AddTile then paints one tile at the
 * place its program number gives. Tiles can thus come in any order, and a number without a tile
 * shows the background. The bitmap is written without a lock, so callers on several threads must
 * take turns.
 */
#include "tools/render/cli/ContactSheet.h"

#include <cstdio>

#include "graphics/kit/KitBlend.h"
#include "graphics/kit/KitFill.h"
#include "tools/render/cli/PixelFont.h"
#include "tools/render/cli/SoundPlot.h"
#include "tools/render/analysis/PresetAnalysis.h"
#include "tools/render/host/LevelMeter.h"

using zelk::graphics::KitMemoryBitmap;

namespace kit = zelk::graphics::kit;

namespace zelk::render {

namespace {

constexpr int kMargin = 8;
// Must hold the heading at y 8 and the two legend lines at 28 and 38; tiles begin at 54.
constexpr int kHeadingHeight = 54;
constexpr uint32_t kSheetColour = 0xFF0B0E11;
constexpr uint32_t kTileColour = 0xFF1C232A;
constexpr uint32_t kNameColour = 0xFFFFFFFF;
constexpr uint32_t kLevelColour = 0xFF90A4AE;
constexpr uint32_t kHeadingColour = 0xFFE0E0E0;
constexpr uint32_t kWarningColour = 0xFFFF7043;
constexpr int kTextRow = 11;
// A peak this close to full scale means the limiter was at work.
constexpr double kLimiterPeak = 0.98;

// Rounds up: 10 programs take 2 rows, 11 take 3.
int Rows(int programs) { return (programs + ContactSheet::kColumns - 1) / ContactSheet::kColumns; }

}  // namespace

// programs is the highest program number plus one, not the number of tiles. For 128 programs the
// bitmap is 5 * 288 + 8 = 1448 wide and 54 + 26 * 140 + 8 = 3702 high.
ContactSheet::ContactSheet(int programs, double spanSeconds, const std::string& heading)
    : mSpanSeconds(spanSeconds),
      mBitmap(std::make_unique<KitMemoryBitmap>(
          kColumns * (kTileWidth + kMargin) + kMargin,
          kHeadingHeight + Rows(programs) * (kTileHeight + kMargin) + kMargin)) {
  KitMemoryBitmap* sheet = mBitmap.get();
  kit::FillRect(sheet, 0, 0, sheet->Width(), sheet->Height(), kSheetColour, 1.0f, kit::kModeCopy);
  PixelFont::Draw(sheet, kMargin, kMargin, heading, kHeadingColour, 2);
  char legend[200];
  // The wording describes what SoundPlot draws, so a change to its colours or ranges has to be
  // repeated here.
  std::snprintf(legend, sizeof legend,
                "each tile: waveform (left channel blue, right orange) over spectrogram; "
                "time 0 to %.1f s, frequency 20 Hz to 20 kHz on a log scale, -100 to -10 dB",
                spanSeconds);
  PixelFont::Draw(sheet, kMargin, kMargin + 20, legend, kLevelColour);
  PixelFont::Draw(sheet, kMargin, kMargin + 30,
                  "loudness (LUFS), true peak, RMS; in orange: the peak reached the limiter",
                  kWarningColour);
}

// program must lie below the count given to the constructor, or the tile falls outside the grid.
void ContactSheet::AddTile(int program, const std::string& name, const SoundBuffer& sound,
                           const Spectrogram& spectrogram, const SoundMeasures& measures) {
  KitMemoryBitmap* sheet = mBitmap.get();
  // Program 7 sits in column 2 of row 1, at x = 8 + 2 * 288 = 584 and y = 54 + 140 = 194.
  const int x = kMargin + (program % kColumns) * (kTileWidth + kMargin);
  const int y = kHeadingHeight + (program / kColumns) * (kTileHeight + kMargin);
  kit::FillRect(sheet, x, y, kTileWidth, kTileHeight, kTileColour, 1.0f, kit::kModeCopy);
  char number[8];
  std::snprintf(number, sizeof number, "%02d ", program);
  // The width leaves 4 pixels free on either side of the tile.
  const std::string title = PixelFont::Fit(number + name, kTileWidth - 8);
  PixelFont::Draw(sheet, x + 4, y + 4, title, kNameColour);
  char levels[80];
  std::snprintf(levels, sizeof levels, "%.1f LUFS  TP %.1f dB  RMS %.1f dB", measures.loudnessLufs,
                LevelMeter::Decibels(measures.truePeak), LevelMeter::Decibels(measures.rms));
  // The colour goes by the sample peak, with 0.98 about -0.2 dBFS, while the text shows the true
  // peak.
  PixelFont::Draw(sheet, x + 4, y + 4 + kTextRow, levels,
                  measures.peak >= kLimiterPeak ? kWarningColour : kLevelColour);
  // The plot starts 28 pixels down, below both text lines, and gets what remains above a 4-pixel
  // border: 272 by 100 pixels.
  const int top = y + 4 + 2 * kTextRow + 2;
  SoundPlot::Draw(sheet, {x + 4, top, kTileWidth - 8, y + kTileHeight - 4 - top}, sound,
                  spectrogram, mSpanSeconds, 0.3, false);
}

}  // namespace zelk::render
