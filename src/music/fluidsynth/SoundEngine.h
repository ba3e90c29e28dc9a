#pragma once

// The inside of FluidSynthBackend, shared by its source files. See the
// notes at the top of FluidSynthBackend.cpp.

#include <fluidsynth.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "music/Cue.h"
#include "music/MusicFiles.h"

namespace mistrada {

inline constexpr int kChunkFrames = 512;

// One playing of a piece from its start: its own synthesizer and player,
// sharing the back-end's soundfont.
struct Run {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_sfont_t* sfont = nullptr;  // shared, owned by the back-end

    bool playing = false;  // the window's wish: between Play and Stop
    // Mixer state. The gain is ramp/fadeFrames.
    int ramp = 0;
    long rendered = 0;
    bool exhausted = false;  // finished, and its tail has died away
    long quietFrames = 0;
    bool endTold = false;    // the end listener has heard of this run's end

    Run() = default;
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();
};

struct Slot {
    std::shared_ptr<const std::string> midi;  // the file's bytes; none: the cue is silent
    std::unique_ptr<Run> run;                 // made when first played
    bool wanted = false;     // played, its run not made yet
    bool requested = false;  // queued for the maker
    unsigned generation = 0; // an open or rewind makes earlier requests stale
};

// What the audio driver's thread touches. When the back-end goes, this is
// left behind with the driver, so a device thread that is blocked never
// has to be waited for and never wakes to freed memory.
struct DriverLink {
    std::mutex mutex;                 // guards everything in SoundEngine too
    std::condition_variable audible;  // the device thread waits here while all is quiet
    bool closing = false;
    struct SoundEngine* engine = nullptr;
};

// The listeners, called on the device thread (or offline in Render) once
// the engine's lock is let go. Their own lock is held through each call, so
// setting a listener waits for any call of the old one in flight: whatever
// it refers to may go as soon as it is cleared. Shared, as a device thread
// past the engine's lock may outlive the engine.
struct Listeners {
    std::mutex calling;
    std::function<void()> end;
    std::function<void()> firstSound;

    void Tell(bool firstSoundNow, bool ended);
};

struct SoundEngine {
    SoundEngine(std::ostream& errStream, MusicFiles musicFiles, double rate, bool offlineMode);
    ~SoundEngine();

    void Say(const std::string& line);

    // --- with the lock held ---
    bool Audible() const;
    // Mixes every sounding run into left/right; true when a piece ended.
    bool Mix(int frames, float* left, float* right);
    // True once, when these mixed frames are the first that can be heard
    // and someone listens for them.
    bool FirstSoundNews(int frames, const float* left, const float* right);
    void MixRun(Run& run, int frames, float* left, float* right);
    void NoteEnd(Run& run, int frames, bool& ended);
    static void Halt(Run& run);
    void Retire(std::unique_ptr<Run> run);
    void Request(Cue cue);
    bool MakerHasWork() const;
    void WakeDevice() { link->audible.notify_all(); }

    // --- the maker's thread: makes and deletes synthesizers ---
    void StartMaker();
    void StopMaker();
    void MakerLoop();
    std::unique_ptr<Run> NewRun(const std::string& midi) const;

    std::ostream& err;
    const MusicFiles files;
    const double sampleRate;
    const int fadeFrames;
    const long tailFrames;
    const bool offline;

    std::filesystem::path soundfontPath;
    fluid_settings_t* librarySettings = nullptr;
    fluid_synth_t* library = nullptr;  // never plays; only owns the soundfont
    fluid_sfont_t* sfont = nullptr;
    fluid_settings_t* driverSettings = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    std::unique_ptr<DriverLink> link;
    std::array<Slot, kCueCount> slots;
    std::vector<std::unique_ptr<Run>> retiring;
    std::deque<Cue> requests;
    bool makerBusy = false;
    bool makerStopping = false;
    std::condition_variable makerWake;  // work for the maker
    std::condition_variable makerIdle;  // the maker has caught up
    std::thread maker;
    std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
    bool firstSoundWanted = false;  // a first-sound listener is set
    bool firstSoundTold = false;
    std::array<float, kChunkFrames> scratchLeft{};
    std::array<float, kChunkFrames> scratchRight{};
};

// Settings for one synthesizer that plays a piece (or only holds the soundfont).
fluid_settings_t* NewSynthSettings(double sampleRate, int polyphony);

// Whether the run's piece has played to its end.
bool IsFinished(const Run& run);

// What the audio driver's thread calls for every period.
int AudioCallback(void* data, int len, int nfx, float* fx[], int nout, float* out[]);

// Lets the device thread go without waiting for it: it is parked for good
// at its next period and the driver is never deleted.
void AbandonDriver(SoundEngine& engine);

}  // namespace mistrada
