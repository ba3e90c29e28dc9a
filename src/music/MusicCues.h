#pragma once

#include <array>

#include "music/Cue.h"
#include "music/SoundBackend.h"

namespace mistrada {

enum class CuePosition { Start, Inside, End };

struct CueState {
    bool playing = false;
    CuePosition position = CuePosition::Start;
};

// The seven cues' state and the operations the game logic uses on them. The
// model is the truth the game sees; the back-end follows it and reports
// when a piece has played through.
class MusicCues {
public:
    explicit MusicCues(SoundBackend& backend) : backend_(backend) {}

    // Each player opens its file and stands at the start.
    void OpenAll();

    void PlayCue(Cue cue);
    void StopCue(Cue cue);
    void RewindCue(Cue cue);
    // The game's way of changing the music: leave `from`, start `to`.
    void SwitchMusic(Cue from, Cue to);

    // The cue's piece has played to its end: it falls silent there.
    void Finish(Cue cue);
    // Asks the back-end which playing cues have ended; returns how many did.
    int Poll();
    // Closing the window stops whatever plays.
    void StopAll();

    const CueState& State(Cue cue) const { return states_[static_cast<int>(cue)]; }

private:
    CueState& At(Cue cue) { return states_[static_cast<int>(cue)]; }

    SoundBackend& backend_;
    std::array<CueState, kCueCount> states_{};
};

const char* PositionName(CuePosition position);

}  // namespace mistrada
