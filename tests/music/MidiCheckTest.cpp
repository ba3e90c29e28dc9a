/*
 * Checks that MidiProblem accepts the game's pieces, the test files and a table of well-formed
 * files, and that it names each fault in a table of broken ones with an exact message. The helpers
 * build Standard MIDI File bytes by hand. Be writes big-endian integers, Header writes a header
 * chunk and Chunk writes any typed chunk with its length. Because of this, each case can cut or
 * change the bytes at a known place.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "MusicTestSupport.h"
#include "music/Cue.h"
#include "music/MidiCheck.h"

// Which files the game can play, and what it says about those it cannot.

namespace mistrada::test {
namespace {

namespace fs = std::filesystem;

// Writes the low `bytes` bytes of value, most significant first: Be(6, 4) gives the bytes 0, 0, 0,
// 6, and Be(0x0102, 2) gives 0x01 then 0x02.
std::string Be(unsigned value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
    return out;
}

// A header chunk with the usual six-byte length, 14 bytes in all. Format, track count and division
// are written as given, so a case can put an out-of-range value in any of them.
std::string Header(unsigned format, unsigned tracks, unsigned division = 96) {
    return "MThd" + Be(6, 4) + Be(format, 2) + Be(tracks, 2) + Be(division, 2);
}

// The length is taken from the body, so a chunk is always consistent on its own. Cutting the
// result short is what makes a truncated chunk.
std::string Chunk(const std::string& type, const std::string& body) { return type + Be(static_cast<unsigned>(body.size()), 4) + body; }

// Middle C for a quarter note, then the end of the track.
const std::string kNote = std::string("\x00\x90\x3c\x40\x60\x80\x3c\x00", 8);
const std::string kEnd = std::string("\x00\xff\x2f\x00", 4);

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MidiCheckTest, TheGamesPiecesAndTheTestPiecesPass) {
    for (const auto& info : kCues) {
        const fs::path path = kBuildDir / info.file;
        // The game's pieces are checked only when the build put them there. The two test files
        // below are always required.
        if (!fs::exists(path)) continue;
        EXPECT_EQ(MidiProblem(ReadFile(path)), std::nullopt) << path;
    }
    EXPECT_EQ(MidiProblem(ReadFile(kFixtureDir / kShort)), std::nullopt);
    EXPECT_EQ(MidiProblem(ReadFile(kFixtureDir / kHeld)), std::nullopt);
}

TEST(MidiCheckTest, WellFormedFilesPass) {
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"one track", Header(0, 1) + Chunk("MTrk", kNote + kEnd)},
        {"running status", Header(0, 1) + Chunk("MTrk", std::string("\x00\x90\x3c\x40\x60\x3c\x00", 7) + kEnd)},
        {"a program change takes one data byte",
         Header(0, 1) + Chunk("MTrk", std::string("\x00\xc0\x05", 3) + kNote + kEnd)},
        {"system exclusive", Header(0, 1) + Chunk("MTrk", std::string("\x00\xf0\x03\x7e\x7f\xf7", 6) + kEnd)},
        {"a chunk of another kind is skipped",
         Header(1, 2) + Chunk("XFIH", "vendor") + Chunk("MTrk", kEnd) + Chunk("MTrk", kNote + kEnd)},
        {"no end-of-track event", Header(0, 1) + Chunk("MTrk", kNote)},
        {"a longer header", "MThd" + Be(8, 4) + Be(0, 2) + Be(1, 2) + Be(96, 2) + "xx" + Chunk("MTrk", kEnd)},
    };
    // The label is printed only when a case fails, to say which one.
    for (const auto& c : cases) EXPECT_EQ(MidiProblem(c.bytes), std::nullopt) << c.label;
}

TEST(MidiCheckTest, BrokenFilesAreNamedForWhatIsWrong) {
    // whole is a two-track file. Dropping its last three bytes leaves the second chunk claiming
    // more bytes than follow it.
    const std::string whole = Header(1, 2) + Chunk("MTrk", kEnd) + Chunk("MTrk", kNote + kEnd);
    const struct {
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"", "no MIDI header"},
        {"RIFF, but no music", "no MIDI header"},
        {"MThd" + Be(6, 4) + Be(0, 2), "the header is cut short"},
        {"MThd" + Be(5, 4) + Be(0, 2) + Be(1, 2) + "x", "the header is cut short"},
        {Header(3, 1) + Chunk("MTrk", kEnd), "unknown format 3"},
        {Header(0, 0), "no tracks"},
        {Header(0, 1, 0) + Chunk("MTrk", kEnd), "no time division"},
        // 25 frames a second, 40 ticks a frame.
        {Header(0, 1, 0xe728) + Chunk("MTrk", kNote + kEnd), "SMPTE time division, which cannot be played"},
        {Header(1, 2) + Chunk("MTrk", kEnd), "tracks: 2 in the header, 1 in the file"},
        {whole.substr(0, whole.size() - 3), "track 2 is cut short"},
        {Header(0, 1) + "MTr", "a chunk header is cut short"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\x3c\x40", 3)), "track 1: an event has no status byte"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\x90\x3c", 3)), "track 1: a channel message runs past the track's end"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\x90\x3c\x90\x3c\x40", 6)), "track 1: a channel message is cut short"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\xff\x51\x03\x07", 5)), "track 1: a meta event runs past the track's end"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\xf0\x05\x7e", 4)),
         "track 1: a system-exclusive message runs past the track's end"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00\xf8", 2)), "track 1: a system message that has no place in a file"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x81", 1)), "track 1: an event's time runs past the track's end"},
        {Header(0, 1) + Chunk("MTrk", std::string("\x00", 1)),
         "track 1: the track ends between an event's time and the event"},
    };
    // The message is compared in full, so a change of wording fails here just as a wrong finding
    // does.
    for (const auto& c : cases) EXPECT_EQ(MidiProblem(c.bytes), c.problem) << c.problem;
}

}  // namespace
}  // namespace mistrada::test
