#include "music/MidiPresets.h"

#include <algorithm>
#include <array>
#include <vector>

#include "music/MidiEvents.h"

namespace mistrada {
namespace {

constexpr int kDrumChannel = 9;
constexpr int kNoteOn = 0x9;
constexpr int kControlChange = 0xb;
constexpr int kProgramChange = 0xc;
constexpr int kBankSelect = 0;

struct Timed {
    ChannelMessage message;
    int track = 0;
    int order = 0;  // within its track
};

}  // namespace

KeysByPreset PresetsPlayed(std::string_view midi) {
    // The player merges the tracks by time, earlier tracks first at equal
    // times; a program change in one track applies to notes in another.
    std::vector<Timed> all;
    const auto problem = ReadTracks(midi, [&all](int track, std::string_view body) {
        int order = 0;
        return ReadTrack(body, [&](const ChannelMessage& message) { all.push_back({message, track, order++}); });
    });
    if (problem) return {};
    std::sort(all.begin(), all.end(), [](const Timed& a, const Timed& b) {
        if (a.message.tick != b.message.tick) return a.message.tick < b.message.tick;
        if (a.track != b.track) return a.track < b.track;
        return a.order < b.order;
    });

    std::array<PresetNumber, 16> selected{};
    selected[kDrumChannel].bank = kDrumBank;
    KeysByPreset played;
    for (const Timed& timed : all) {
        const ChannelMessage& m = timed.message;
        PresetNumber& preset = selected[m.Channel()];
        if (m.Kind() == kControlChange && m.data1 == kBankSelect && m.Channel() != kDrumChannel) {
            preset.bank = m.data2;
        } else if (m.Kind() == kProgramChange) {
            preset.program = m.data1;
        } else if (m.Kind() == kNoteOn && m.data2 > 0) {
            played[preset].set(m.data1);
            // Where a bank lacks the program, or bank selects are not
            // heeded, the synthesizer plays the program from bank 0.
            if (preset.bank != 0 && preset.bank != kDrumBank) played[{0, preset.program}].set(m.data1);
        }
    }
    return played;
}

void Merge(KeysByPreset& into, const KeysByPreset& more) {
    for (const auto& [preset, keys] : more) into[preset] |= keys;
}

bool Covers(const KeysByPreset& held, const KeysByPreset& needed) {
    return std::all_of(needed.begin(), needed.end(), [&held](const auto& entry) {
        const auto found = held.find(entry.first);
        return found != held.end() && (entry.second & ~found->second).none();
    });
}

}  // namespace mistrada
