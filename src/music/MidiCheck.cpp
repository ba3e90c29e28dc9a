/*
 * Reads every track, ignoring each message, and returns the first problem prefixed with its
 * one-based track number, as in "track 2: ...".
 */
#include "music/MidiCheck.h"

#include "music/MidiEvents.h"

namespace mistrada {

std::optional<std::string> MidiProblem(std::string_view bytes) {
    return ReadTracks(bytes, [](int number, std::string_view body) -> std::optional<std::string> {
        if (auto problem = ReadTrack(body, [](const ChannelMessage&) {})) {
            return "track " + std::to_string(number) + ": " + *problem;
        }
        return std::nullopt;
    });
}

}  // namespace mistrada
