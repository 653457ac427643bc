#pragma once

#include <cstdint>

namespace zelk {

// The host calls a host-call fuzz input is made of. Each op is one byte (taken modulo kCount)
// followed by its fields, in the order HostCallSession reads them.
enum class HostCallOp : uint8_t {
  kDispatch,        // opcode byte (>= 0x80: AnyInt follows), AnyInt index, AnyWide value,
                    // AnyFloat opt, flags byte (bit 0: null pointers), then the opcode's data
  kSetParameter,    // index byte (>= 0xF0: AnyInt follows), AnyFloat value
  kGetParameter,    // AnyInt index
  kProcess,         // mode byte (0 accumulating, 1 replacing, 2 double), U16 frames
  kEvents,          // event list (see HostCallSession::DecodeEvents)
  kHostTime,        // AnyDouble samplePos, AnyDouble tempo, AnyInt flags, AnyInt numerator,
                    // AnyInt denominator, byte (bit 0: no time info, bit 1: position frozen)
  kReopen,          // none: the instance back to a new one's state (ReusedEffect::Restore)
  kChunkRoundTrip,  // none: chunks restored into another instance (see ChunkRoundTrips)
  kCount,
};

// Event kinds within an event list: a kind byte below kOtherEvent is a MIDI event (AnyInt
// delta frames, I32 bytes), kOtherEvent and above another event type (AnyInt type, AnyInt
// delta frames), kNullEvent a null entry.
inline constexpr uint8_t kOtherEvent = 0xE0;
inline constexpr uint8_t kNullEvent = 0xFF;

}  // namespace zelk
