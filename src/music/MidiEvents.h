#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mistrada {

// One channel message of a track, at its time in ticks from the track's start.
struct ChannelMessage {
    std::uint32_t tick = 0;
    unsigned char status = 0;  // kind in the high four bits, channel in the low
    unsigned char data1 = 0;
    unsigned char data2 = 0;   // 0 for the one-byte kinds

    int Kind() const { return status >> 4; }
    int Channel() const { return status & 0x0f; }
};

// Reads one track's events through to its end or its end-of-track event,
// handing every channel message to `onMessage`. Says what is wrong with the
// track, or nothing when every event is whole.
std::optional<std::string> ReadTrack(std::string_view track,
                                     const std::function<void(const ChannelMessage&)>& onMessage);

// Reads a Standard MIDI File's header and hands each track's body to
// `onTrack` (numbered from 1), stopping at the first problem it returns.
// Says what is wrong with the file, or nothing.
std::optional<std::string> ReadTracks(
    std::string_view bytes, const std::function<std::optional<std::string>(int, std::string_view)>& onTrack);

}  // namespace mistrada
