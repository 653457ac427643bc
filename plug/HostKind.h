#pragma once

namespace zelk::plug {

// The host application, as recognised from its product name.
enum HostKind : int {
  kHostUnknown = -1,  // not identified yet
  kHostUninit = 0,    // no name, or a name that matches none below
  kHostReaper = 1,
  kHostCubase = 3,
  kHostNuendo = 4,
  kHostSonar = 5,
  kHostFL = 7,
  kHostSamplitude = 8,
  kHostAbletonLive = 9,
  kHostMelodyne = 12,
  kHostVSTScanner = 13,
  kHostAULab = 14,
  kHostForte = 15,
  kHostChainer = 16,
  kHostAudition = 17,
  kHostOrion = 18,
  kHostSAWStudio = 20,
};

// Case-insensitive substring match of the product name (first 255 characters) against the
// known hosts, in a fixed order; the first match wins.
HostKind LookUpHost(const char* productName);

}  // namespace zelk::plug
