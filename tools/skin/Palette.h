#pragma once

namespace zelk::skin {

// One colour, channels 0..1.
struct Rgb {
  double r;
  double g;
  double b;

  constexpr Rgb Scaled(double k) const { return {r * k, g * k, b * k}; }
  constexpr Rgb Mixed(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
  }
};

constexpr Rgb Hex(unsigned v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// The skin's one palette and one light: every image takes its colours and its shading from here.
namespace palette {

// Light falls from the upper left: highlights sit up-left, shadows fall down-right.
constexpr double kLightX = -0.55;
constexpr double kLightY = -0.835;
constexpr double kShadowDx = 0.8;
constexpr double kShadowDy = 1.4;

constexpr Rgb kPanelTop = Hex(0x3a3d42);
constexpr Rgb kPanelBottom = Hex(0x2b2d31);
constexpr Rgb kPanelSection = Hex(0x26282b);
constexpr Rgb kKeybed = Hex(0x141517);
constexpr Rgb kWell = Hex(0x17181a);
constexpr Rgb kPrint = Hex(0xe9e3d2);
constexpr Rgb kPrintDim = Hex(0x9c9a92);
constexpr Rgb kAccent = Hex(0xe8833a);
constexpr Rgb kLine = Hex(0x7d7b74);

constexpr Rgb kAluminiumLight = Hex(0xe4e6e8);
constexpr Rgb kAluminiumDark = Hex(0x8a8e93);
constexpr Rgb kKnobBody = Hex(0x1f2023);
constexpr Rgb kKnobEdge = Hex(0x4a4c50);
constexpr Rgb kPointer = Hex(0xf4efe2);

constexpr Rgb kCapLine = Hex(0xf4efe2);

constexpr Rgb kIvory = Hex(0xf3efe4);
constexpr Rgb kIvoryShade = Hex(0xc9c3b4);
constexpr Rgb kEbony = Hex(0x1b1b1d);
constexpr Rgb kEbonyHighlight = Hex(0x55565b);

constexpr Rgb kRubber = Hex(0x2a2a2c);
constexpr Rgb kLedRed = Hex(0xff3b1f);
constexpr Rgb kLedGreen = Hex(0x58ff4a);
constexpr Rgb kLedYellow = Hex(0xffcc2a);
constexpr Rgb kLedOrange = Hex(0xff8a2a);
constexpr Rgb kGlow = Hex(0xff7a20);

constexpr Rgb kTape = Hex(0xeee4c4);
constexpr Rgb kInk = Hex(0x121b52);
constexpr Rgb kCable = Hex(0xc4161c);

}  // namespace palette

}  // namespace zelk::skin
