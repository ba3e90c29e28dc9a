#pragma once

#include <string>
#include <vector>

#include "game/Landmarks.h"
#include "game/session/GameSession.h"
#include "random/Clock.h"
#include "window/layout/FormLayout.h"

namespace mistrada::testing {

// Writes down every call the cue model makes, so tests can see exactly
// what the sound would have done.
class RecordingBackend final : public SoundBackend {
public:
    void Open(Cue cue, const std::string& file) override { Log("open", cue, file); }
    void Play(Cue cue) override { Log("play", cue); }
    void Stop(Cue cue) override { Log("stop", cue); }
    void Rewind(Cue cue) override { Log("rewind", cue); }
    bool HasFinished(Cue cue) override { return finished[static_cast<int>(cue)]; }

    std::vector<std::string> calls;
    bool finished[kCueCount] = {};

private:
    void Log(const char* what, Cue cue, const std::string& extra = {}) {
        std::string line = std::string(what) + " " + std::string(InfoOf(cue).name);
        if (!extra.empty()) line += " " + extra;
        calls.push_back(line);
    }
};

// A whole game on the window model, created as the program creates it.
struct Game {
    ManualClock clock;
    RecordingBackend sound;
    GameSession session{sound, clock};
    WindowModel& window = session.Window();
    MusicCues& music = session.Music();
    TForm1& form = session.Form();

    Game() { session.Create(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Title, "始めから", two clicks on the prologue: standing in the tavern.
    void PlayToTavern() {
        form.Click("Label3");
        form.Click("Panel1");
        form.Click("Panel1");
    }

    bool Shown(std::string_view name) const { return window.IsShown(name); }
    bool Playing(Cue cue) const { return music.State(cue).playing; }
    // Only this cue plays.
    bool OnlyPlaying(Cue cue) const {
        for (const auto& info : kCues) {
            if (Playing(info.cue) != (info.cue == cue)) return false;
        }
        return true;
    }
    // The message panel's three lines, top to bottom, joined by "|".
    std::string Lines() const {
        std::string lines;
        for (const std::string_view line : landmarks::kMessageLines) {
            if (!lines.empty()) lines += "|";
            lines += window.Text(line);
        }
        return lines;
    }
};

}  // namespace mistrada::testing
