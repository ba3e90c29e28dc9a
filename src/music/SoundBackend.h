#pragma once

#include <functional>
#include <string>

#include "music/Cue.h"

namespace mistrada {

// What actually makes the cues audible. The cue model (MusicCues) decides
// when to play, stop and rewind; a back-end only carries it out. Every call
// comes from the window's thread and must return at once.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Opens the cue's piece by its bare file name; the cue stands at the start.
    // A piece that cannot be opened leaves that cue silent.
    virtual void Open(Cue cue, const std::string& fileName) = 0;
    // Plays from where the cue stands: the start, or where it was stopped.
    virtual void Play(Cue cue) = 0;
    // Stops the cue where it is, so a later Play resumes there.
    virtual void Stop(Cue cue) = 0;
    // Moves the cue to the start of its piece; it is not playing afterwards.
    virtual void Rewind(Cue cue) = 0;
    // True once the piece started by the last Play has played to its end.
    virtual bool HasFinished(Cue cue) = 0;
    // Called, on any thread, soon after a playing piece reaches its end, so
    // the window can ask HasFinished then instead of asking all the time.
    // Must return at once and must not call back into the back-end.
    virtual void SetEndListener(std::function<void()> listener) { (void)listener; }
    // Called once, on any thread, when the first sound of any piece has
    // been handed to the audio device: how soon the music starts is
    // measured by it. Must return at once and must not call back.
    virtual void SetFirstSoundListener(std::function<void()> listener) { (void)listener; }
    // How loud the music is heard, 0 (silent) to 1 (as written), at once
    // and without restarting anything: at 0 the pieces still move on, so
    // turning it up again brings each back where it would be.
    virtual void SetGain(float gain) { (void)gain; }
    // Whether a piece that has played to its end starts again by itself.
    // Its end is told all the same: only the sound loops.
    virtual void SetRepeat(bool repeat) { (void)repeat; }
};

// For tests, the replay driver and machines without sound: nothing is heard
// and no piece ever ends by itself, so nothing ever needs asking.
class SilentBackend final : public SoundBackend {
public:
    void Open(Cue, const std::string&) override {}
    void Play(Cue) override {}
    void Stop(Cue) override {}
    void Rewind(Cue) override {}
    bool HasFinished(Cue) override { return false; }
};

}  // namespace mistrada
