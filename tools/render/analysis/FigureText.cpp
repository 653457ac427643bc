/*
 * Turns figures into table text; the decibel form goes through the general one, so both share its
 * dash and its limit of 31 characters.
 */
#include "tools/render/analysis/FigureText.h"

#include <cmath>
#include <cstdio>

#include "tools/render/host/LevelMeter.h"

namespace zelk::render {

std::string FigureText(const char* format, double value) {
  if (!std::isfinite(value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string DecibelText(double level) { return FigureText("%.1f", LevelMeter::Decibels(level)); }

}  // namespace zelk::render
