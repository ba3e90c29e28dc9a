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
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "music/Cue.h"
#include "music/MidiPresets.h"
#include "music/MusicFiles.h"
#include "music/fluidsynth/AudioOutput.h"
#include "music/fluidsynth/BakedPiece.h"
#include "music/fluidsynth/PieceVoice.h"

namespace mistrada {

inline constexpr int kChunkFrames = 512;

// One playing of a piece from its start: its own synthesizer and player,
// sharing the back-end's soundfont, or its baked recording read from the start.
struct Run {
    std::unique_ptr<PieceVoice> voice;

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
};

struct Slot {
    std::shared_ptr<const std::string> midi;  // the file's bytes; none: the cue is silent
    std::unique_ptr<Run> run;                 // made when first played
    bool wanted = false;     // played, its run not made yet
    bool requested = false;  // queued for the maker
    unsigned generation = 0; // an open or rewind makes earlier requests stale
    bool ended = false;      // played to its end and started again (repeat)
    bool needsWhole = false; // plays what the cut soundfont left out
    std::optional<BakedPiece> baked;  // played from its recording, not synthesised
};

// What the music's output thread touches. When the back-end goes, this is
// left behind with that thread, so a thread blocked in the sound server
// never has to be waited for and never wakes to freed memory.
struct DriverLink {
    std::mutex mutex;                 // guards everything in SoundEngine too
    std::condition_variable audible;  // the output thread waits here while all is quiet
    bool closing = false;
    bool dropQueued = false;          // a cue change: what is queued must not be heard
    struct SoundEngine* engine = nullptr;
    // Touched by the output thread alone once it runs.
    std::unique_ptr<AudioOutput> output;
    std::string outputName;
    std::thread thread;
};

// The listeners, called on the output thread (or offline in Render) once
// the engine's lock is let go. Their own lock is held through each call, so
// setting a listener waits for any call of the old one in flight: whatever
// it refers to may go as soon as it is cleared. Shared, as an output thread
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
    // Scales the mixed frames by the volume, gliding from the last one.
    void ApplyGain(int frames, float* left, float* right);
    // Repeat: a fresh run of the slot's piece in place of its spent one.
    void StartAgain(Cue cue);
    static void Halt(Run& run);
    // Stopped runs fall silent at once, their fades not rendered: after the
    // queue they were heard from is thrown away.
    void SilenceHalted();
    void Retire(std::unique_ptr<Run> run);
    void Request(Cue cue);
    bool MakerHasWork() const;
    void WakeDevice() { link->audible.notify_all(); }

    // --- the maker's thread: makes and deletes synthesizers ---
    void StartMaker();
    void StopMaker();
    void MakerLoop();
    std::unique_ptr<Run> NewRun(const std::string& midi, bool whole, const std::optional<BakedPiece>& baked);
    // A synthesizer's run of the MIDI file (maker's thread).
    std::unique_ptr<PieceVoice> NewSynthVoice(const std::string& midi, bool whole);
    // The soundfont, loaded the first time a piece is synthesised when every
    // piece was baked at the start; false (said once) if it cannot be.
    bool EnsureSoundfont();
    // The whole soundfont, loaded the first time a piece needs it (maker's thread).
    fluid_sfont_t* WholeSoundfont();

    std::ostream& err;
    const MusicFiles files;
    const double sampleRate;
    const int fadeFrames;
    const long tailFrames;
    const bool offline;
    bool playBaked = true;

    std::filesystem::path soundfontPath;
    // The soundfonts there at the start, for loading one later.
    std::vector<std::filesystem::path> soundfontChoices;
    bool cutSoundfont = true;
    bool soundfontTried = false;
    fluid_settings_t* librarySettings = nullptr;
    fluid_synth_t* library = nullptr;  // never plays; only owns the soundfont
    fluid_sfont_t* sfont = nullptr;
    // What the loaded soundfont was cut down to, when it was cut.
    std::optional<KeysByPreset> cutTo;
    fluid_sfont_t* wholeSfont = nullptr;
    bool streaming = false;  // the output thread runs

    std::shared_ptr<DriverLink> link;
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
    float gain = 1.0f;       // the volume asked for
    float heardGain = 1.0f;  // the volume the last frame was mixed at
    bool repeat = false;
    std::array<float, kChunkFrames> scratchLeft{};
    std::array<float, kChunkFrames> scratchRight{};
};

// Settings for one synthesizer that plays a piece (or only holds the soundfont).
fluid_settings_t* NewSynthSettings(double sampleRate, int polyphony);

// Whether the run's piece has played to its end.
bool IsFinished(const Run& run);

// Loads the first of the soundfonts that loads into the engine's library
// synthesizer, cut down to what the pieces play when `cut`; says why none did.
struct SoundfontOutcome {
    bool started = false;
    std::string failures;
};
SoundfontOutcome LoadFirstSoundfont(SoundEngine& engine, const std::vector<std::filesystem::path>& present, bool cut);

// Opens the first of `choices` that connects; "" or why none did.
std::string OpenOutput(SoundEngine& engine, const std::vector<OutputChoice>& choices);

// Starts the output thread on the link's open output.
void StartStreaming(SoundEngine& engine);

// Lets the output thread go without waiting for it: it ends at its next
// turn, touching nothing but the link it holds.
void AbandonDriver(SoundEngine& engine);

// Asks the output thread to throw away what it has queued (with the lock held).
void DropQueued(SoundEngine& engine);

}  // namespace mistrada
