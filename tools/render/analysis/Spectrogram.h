#pragma once

#include <vector>

namespace zelk::render {

class SoundBuffer;

// Short-time power spectra of a stereo sound, the mean of its two channels' (so that stereo
// effects do not cancel as they would in a mid signal): Hann-windowed frames of a power-of-two
// size, frame k centred on frame k * hop of the sound (silent beyond its ends). Powers are
// scaled so that a sine of amplitude 1 gives 1 in the bin it falls on.
class Spectrogram {
public:
  // size: a power of two from 16 to 32768; hop: at least 1. Throws std::invalid_argument.
  Spectrogram(const SoundBuffer& sound, int size, int hop);

  int Frames() const { return mFrames; }
  int Bins() const { return mBins; }  // size / 2 + 1, from 0 Hz to half the sample rate
  double BinHz(int bin) const { return bin * mBinHz; }
  double FrameSeconds(int frame) const { return frame * mHopSeconds; }
  double HopSeconds() const { return mHopSeconds; }
  double Power(int frame, int bin) const {
    return mPower[static_cast<std::size_t>(frame) * mBins + bin];
  }

  // 10 log10 of a power, never below -200.
  static double Decibels(double power);
  // The power of two nearest to seconds at the sample rate, from 16 to 32768: frames of about
  // the same length at every rate.
  static int SizeFor(double seconds, double sampleRate);

private:
  int mFrames = 0;
  int mBins = 0;
  double mBinHz = 0;
  double mHopSeconds = 0;
  std::vector<double> mPower;
};

}  // namespace zelk::render
