#pragma once

#include <string>

namespace zelk::render {

// A figure for a table: value printed with a printf format, "-" when it is not finite.
std::string FigureText(const char* format, double value);
// A linear level in dB to one decimal, "-" for silence.
std::string DecibelText(double level);

}  // namespace zelk::render
