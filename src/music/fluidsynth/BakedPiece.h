#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "music/MusicFiles.h"
#include "music/fluidsynth/PieceVoice.h"

// The pieces baked at build time (docs/music.md): each MIDI file rendered
// once as the mixer would render it and kept as Ogg Vorbis. A baked piece
// stands in for its MIDI file only when it was made from that very file.

namespace mistrada {

struct BakedPiece {
    std::filesystem::path path;
    long frames = 0;      // its length at the mixer's rate
    long endFrame = 0;    // where its end is told
    long quietFrame = 0;  // where only the tail is left
    double gainDb = 0.0;  // how much louder than the live rendering it was baked
};

// The 64-bit FNV-1a of the bytes, in 16 hex digits: how a baked piece
// names the MIDI file it was made from.
std::string Fnv1a64(std::string_view bytes);

// Reads the recording's header; its facts, or why it cannot be played.
// `madeFrom` receives the hash of the MIDI file it was made from.
std::variant<BakedPiece, std::string> InspectBaked(const std::filesystem::path& path, double sampleRate,
                                                   std::string& madeFrom);

// What plays `midi` (found at `midiPath` under the name `fileName`): its
// baked piece, nothing (it is synthesised: a player's own file, or one with
// no recording at all), or why the cue must stay silent (a piece of the
// game's own folders whose recording is damaged).
using PieceChoice = std::variant<std::monostate, BakedPiece, std::string>;
PieceChoice ChooseBaked(const MusicFiles& files, std::string_view fileName,
                        const std::filesystem::path& midiPath, const std::string& midi, double sampleRate);

// Reads the recording from its start; nullptr if it cannot be opened.
std::unique_ptr<PieceVoice> OpenBakedVoice(const BakedPiece& piece);

}  // namespace mistrada
