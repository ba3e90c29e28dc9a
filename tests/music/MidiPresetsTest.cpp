/*
 * Checks PresetsPlayed, which reads a MIDI file's bank selects, program changes and note-ons and
 * reports the keys struck on each preset. It also checks Covers and Merge on such sets. The
 * helpers assemble format 1 files from raw event bytes, so each case states its events and delta
 * times directly. Keys turns the expected pairs of preset and keys into the same KeysByPreset that
 * the code returns.
 */
#include <string>

#include <gtest/gtest.h>

#include "music/MidiPresets.h"

// Which presets and keys a MIDI file plays, as the synthesizer will select them.

namespace mistrada::test {
namespace {

std::string Be(unsigned value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
    return out;
}

// Each value is cast to char, so only its low byte counts. Values from 128 up keep the same bits
// as the unsigned byte.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

// The end-of-track event is appended before the length is measured, so the written length includes
// it.
std::string Track(const std::string& events) {
    const std::string body = events + Bytes({0x00, 0xff, 0x2f, 0x00});
    return "MTrk" + Be(static_cast<unsigned>(body.size()), 4) + body;
}

// Format 1 at 96 ticks a beat, with one track chunk per entry in the order given. Track order
// decides which event goes first when two fall at the same time.
std::string File(std::initializer_list<std::string> tracks) {
    std::string out = "MThd" + Be(6, 4) + Be(1, 2) + Be(static_cast<unsigned>(tracks.size()), 2) + Be(96, 2);
    for (const auto& t : tracks) out += t;
    return out;
}

// A note-on after `delta` ticks (velocity 64 unless given).
std::string NoteOn(int delta, int channel, int key, int velocity = 64) {
    // The delta is written as a single byte, so only deltas below 128 are encoded correctly here.
    return Bytes({delta, 0x90 | channel, key, velocity});
}
std::string Program(int delta, int channel, int program) { return Bytes({delta, 0xc0 | channel, program}); }
std::string Bank(int delta, int channel, int bank) { return Bytes({delta, 0xb0 | channel, 0x00, bank}); }

// An entry with an empty key list adds no preset, so Keys({}) is an empty map.
KeysByPreset Keys(std::initializer_list<std::pair<PresetNumber, std::initializer_list<int>>> entries) {
    KeysByPreset keys;
    for (const auto& [preset, list] : entries) {
        for (const int key : list) keys[preset].set(key);
    }
    return keys;
}

TEST(MidiPresetsTest, ReadsPresetsAsTheSynthesizerSelectsThem) {
    const struct {
        const char* label;
        std::string file;
        KeysByPreset expected;
    } cases[] = {
        {"a note before any program change plays the piano", File({Track(NoteOn(0, 0, 60))}), Keys({{{0, 0}, {60}}})},
        {"a program change holds until the next",
         File({Track(Program(0, 1, 48) + NoteOn(0, 1, 60) + NoteOn(10, 1, 62) + Program(0, 1, 49) + NoteOn(0, 1, 64))}),
         Keys({{{0, 48}, {60, 62}}, {{0, 49}, {64}}})},
        {"the tenth channel plays the drum kits, whatever the bank",
         File({Track(Bank(0, 9, 5) + NoteOn(0, 9, 36) + Program(0, 9, 16) + NoteOn(0, 9, 38))}),
         Keys({{{128, 0}, {36}}, {{128, 16}, {38}}})},
        {"a bank select counts for bank 0 too",
         File({Track(Bank(0, 2, 8) + Program(0, 2, 5) + NoteOn(0, 2, 70))}), Keys({{{8, 5}, {70}}, {{0, 5}, {70}}})},
        {"a program change in a later track holds for an earlier track's later notes",
         File({Track(NoteOn(10, 3, 60)), Track(Program(0, 3, 24))}), Keys({{{0, 24}, {60}}})},
        {"at the same time, the earlier track goes first",
         File({Track(NoteOn(0, 3, 60)), Track(Program(0, 3, 24))}), Keys({{{0, 0}, {60}}})},
        {"a note-on at velocity 0 is a note-off", File({Track(NoteOn(0, 0, 60, 0))}), Keys({})},
        {"a broken file plays nothing", File({Track(NoteOn(0, 0, 60)).substr(0, 10)}), Keys({})},
    };
    // The label is printed only when the read presets differ, to say which case it was.
    for (const auto& c : cases) {
        EXPECT_EQ(PresetsPlayed(c.file), c.expected) << c.label;
    }
}

TEST(MidiPresetsTest, CoversWhenEveryKeyIsHeld) {
    const KeysByPreset held = Keys({{{0, 48}, {60, 62}}, {{128, 0}, {36}}});
    // Covers holds when each key of each wanted preset is held. An empty want is covered, while a
    // missing key or a missing preset is not.
    EXPECT_TRUE(Covers(held, Keys({{{0, 48}, {60}}})));
    EXPECT_TRUE(Covers(held, Keys({})));
    EXPECT_FALSE(Covers(held, Keys({{{0, 48}, {61}}})));
    EXPECT_FALSE(Covers(held, Keys({{{0, 49}, {60}}})));
    KeysByPreset merged = held;
    // Merge adds keys to presets already held and adds whole presets that were missing.
    Merge(merged, Keys({{{0, 48}, {61}}, {{0, 49}, {60}}}));
    EXPECT_TRUE(Covers(merged, Keys({{{0, 48}, {60, 61, 62}}, {{0, 49}, {60}}})));
}

}  // namespace
}  // namespace mistrada::test
