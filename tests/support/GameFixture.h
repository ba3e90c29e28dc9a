#pragma once

#include <string>
#include <vector>

#include "game/Unit1.h"
#include "music/MusicCues.h"
#include "random/Clock.h"
#include "window/WindowModel.h"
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
    MusicCues music{sound};
    WindowModel window{FormLayout()};
    TForm1 form{window, music, clock};

    Game() { form.Create(); }

    // Title, "始めから", two clicks on the prologue: standing in the tavern.
    void PlayToTavern() {
        form.Click("Label3");
        form.Click("Panel1");
        form.Click("Panel1");
    }

    bool Shown(std::string_view name) const { return window.IsShown(name); }
    bool Playing(Cue cue) const { return music.State(cue).playing; }
};

}  // namespace mistrada::testing
