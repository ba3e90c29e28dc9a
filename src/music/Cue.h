#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace mistrada {

// The seven background-music cues. Each has its own player and MIDI file.
enum class Cue {
    TitleMusic,
    GameOverMusic,
    EventMusic,
    TownMusic,
    FieldMusic,
    BattleMusic,
    EndingMusic,
};

inline constexpr int kCueCount = 7;

struct CueInfo {
    Cue cue;
    std::string_view name;    // e.g. "TownMusic"
    std::string_view player;  // the window's media player control
    std::string_view file;    // bare file name, looked up at start
};

inline constexpr std::array<CueInfo, kCueCount> kCues{{
    {Cue::TitleMusic, "TitleMusic", "MediaPlayer7", "m1.mid"},
    {Cue::GameOverMusic, "GameOverMusic", "MediaPlayer5", "m2.mid"},
    {Cue::EventMusic, "EventMusic", "MediaPlayer1", "m3.mid"},
    {Cue::TownMusic, "TownMusic", "MediaPlayer2", "m4.mid"},
    {Cue::FieldMusic, "FieldMusic", "MediaPlayer3", "m5.mid"},
    {Cue::BattleMusic, "BattleMusic", "MediaPlayer4", "m6.mid"},
    {Cue::EndingMusic, "EndingMusic", "MediaPlayer6", "m7.mid"},
}};

constexpr const CueInfo& InfoOf(Cue cue) { return kCues[static_cast<int>(cue)]; }

inline std::optional<Cue> CueByName(std::string_view name) {
    for (const auto& info : kCues) {
        if (info.name == name) return info.cue;
    }
    return std::nullopt;
}

}  // namespace mistrada
