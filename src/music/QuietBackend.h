#pragma once

#include "music/MusicCues.h"
#include "music/SoundBackend.h"

namespace mistrada {

// Passes the cues' operations on to the sound, or, while quiet, keeps them
// from it: a recorded game is replayed at once without a note of it heard.
class QuietBackend final : public SoundBackend {
public:
    explicit QuietBackend(SoundBackend& sound) : sound_(sound) {}

    void SetQuiet() { quiet_ = true; }
    // Heard again from where the cues stand: every piece stopped at its
    // start, and the one playing now started from its beginning.
    void Resume(const MusicCues& music) {
        quiet_ = false;
        for (const auto& info : kCues) {
            sound_.Stop(info.cue);
            sound_.Rewind(info.cue);
        }
        for (const auto& info : kCues) {
            if (music.State(info.cue).playing) sound_.Play(info.cue);
        }
    }

    void Open(Cue cue, const std::string& fileName) override { sound_.Open(cue, fileName); }
    void Play(Cue cue) override {
        if (!quiet_) sound_.Play(cue);
    }
    void Stop(Cue cue) override {
        if (!quiet_) sound_.Stop(cue);
    }
    void Rewind(Cue cue) override {
        if (!quiet_) sound_.Rewind(cue);
    }
    bool HasFinished(Cue cue) override { return !quiet_ && sound_.HasFinished(cue); }
    void SetEndListener(std::function<void()> listener) override { sound_.SetEndListener(std::move(listener)); }
    void SetFirstSoundListener(std::function<void()> listener) override {
        sound_.SetFirstSoundListener(std::move(listener));
    }

private:
    SoundBackend& sound_;
    bool quiet_ = false;
};

}  // namespace mistrada
