#pragma once

#include <string>

namespace zelk::lv2 {

// The bundle's Turtle, written from the parameter table and the factory bank: the manifest,
// the plug-in and UI description with one control port per parameter, and the factory
// programs as presets (their port values, and their program chunks as the plug-in's state).
class TurtleBundle {
public:
  static std::string Manifest(const std::string& dspBinary, const std::string& uiBinary);
  static std::string Plugin();
  static std::string Presets();
};

}  // namespace zelk::lv2
