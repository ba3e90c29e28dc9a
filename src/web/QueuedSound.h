#pragma once

#include <string>
#include <utility>
#include <vector>

#include "music/SoundBackend.h"

namespace mistrada {

// The music as the page plays it: the game's cue operations are queued and
// handed to the page with the window's changes, and the page says when a
// piece has played to its end (the game's `finish`). Nothing ends by itself
// here, as with the silent back-end.
class QueuedSound final : public SoundBackend {
public:
    struct Operation {
        const char* verb;  // "play", "stop", "rewind"
        Cue cue;
    };

    void Open(Cue, const std::string&) override {}
    void Play(Cue cue) override { queued_.push_back({"play", cue}); }
    void Stop(Cue cue) override { queued_.push_back({"stop", cue}); }
    void Rewind(Cue cue) override { queued_.push_back({"rewind", cue}); }
    bool HasFinished(Cue) override { return false; }

    std::vector<Operation> Take() { return std::exchange(queued_, {}); }
    void Drop() { queued_.clear(); }

private:
    std::vector<Operation> queued_;
};

}  // namespace mistrada
