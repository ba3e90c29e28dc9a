#include "music/fluidsynth/FluidSynthBackend.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "music/MidiCheck.h"
#include "music/fluidsynth/SoundEngine.h"

// How the music is played
//
// Threads. The window thread makes every SoundBackend call. The music's
// own output thread (Streamer.cpp) calls our mixer and hands what it mixed,
// half a second ahead, to the sound server's queue (PulseAudio, or ALSA
// when there is no server); offline, Render calls the mixer instead. The
// players use the "sample" timing source, so they advance only while their
// synthesizer renders, inside the mixer. A third thread, the maker, makes
// and deletes runs, which takes milliseconds. One mutex covers the mixer,
// the maker's hand-overs and every call; nothing inside it waits for
// anything, so the window thread is held at most for one mixer pass.
//
// Baked pieces. A piece whose recording was baked from the very MIDI file
// found (BakedPiece.h) plays from it: a run is then a decoder reading it
// from the start, and the mixer treats it as any other run. Its end and
// the start of its tail were noted when it was baked, so the end notice,
// stop, resume, rewind and repeat behave exactly as for a synthesised run.
// FluidSynth itself is loaded only when a piece has to be synthesised.
//
// Runs. A cue plays through a "run": its own synthesizer and player, with
// the soundfont loaded once and shared. Separate synthesizers keep the cues
// apart: a stop, a reset or an end in one cue never touches another cue's
// channels or notes. A run is made when its cue is first played and thrown
// away when the cue is rewound, so a restart is exactly a first start. That
// sidesteps FluidSynth's seek (which loses the first notes when a stop came
// before anything else had played) and its reverb, which no reset clears,
// and only cues that have been played since their last rewind cost memory.
//
// Stop. A stopped cue is simply no longer rendered: its synthesizer, its
// player's clock and its sounding notes freeze where they are, and Play
// renders it again, so it resumes at the very sample it stopped on. A short
// fade at both ends keeps this from clicking. fluid_player_stop is never
// used: it is a pause with a pending seek, which is what loses notes.
//
// End. The piece has ended when the player's tick has reached the last
// event's tick (its DONE status comes seconds later); the mixer then tells
// the end listener once. The run keeps being rendered until its last notes
// and reverb have died away, then rests.
//
// Quiet. While no run sounds, the output thread waits for one and the
// server's queue runs dry: no rendering and no wake-ups until a cue plays.
//
// Gain. The volume is applied to the mix, not to the synthesizers: they
// render exactly as at full volume (FluidSynth would cut the release of
// notes it thinks inaudible), so muting and unmuting changes nothing but
// what is heard. A change glides over one fade, so it never clicks.
//
// Repeat. With it on, a run whose piece has ended and whose tail has died
// away is replaced by a fresh run of the same piece, made by the maker like
// any first play. The end is told as always and HasFinished keeps saying
// so until the cue is rewound or opened again: the cue model goes on
// believing what the game believes.
//
// Retiring. FluidSynth must not delete a player or synthesizer while it
// renders. A replaced run is handed to the mixer to fade out; once silent
// it is no longer touched by the audio thread, and the maker deletes it.

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// The file's bytes, or why it cannot be played.
std::string ReadMidi(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot be read";
    if (auto problem = MidiProblem(bytes)) return "is not a playable MIDI file (" + *problem + ")";
    return {};
}

}  // namespace

FluidSynthBackend::FluidSynthBackend(std::unique_ptr<SoundEngine> engine) : engine_(std::move(engine)) {}

FluidSynthBackend::~FluidSynthBackend() = default;

void FluidSynthBackend::Open(Cue cue, const std::string& fileName) {
    SoundEngine& e = *engine_;
    const std::string cueName(InfoOf(cue).name);
    auto midi = std::make_shared<std::string>();
    std::optional<BakedPiece> baked;
    const auto path = e.files.Find(fileName);
    if (!path) {
        e.Say("cannot find music file " + fileName + " (looked for " + e.files.PlacesLookedIn(fileName) +
              "); " + cueName + " stays silent");
        midi.reset();
    } else if (const std::string problem = ReadMidi(*path, *midi); !problem.empty()) {
        e.Say(path->string() + " " + problem + "; " + cueName + " stays silent");
        midi.reset();
    } else if (e.playBaked) {
        PieceChoice choice = ChooseBaked(e.files, fileName, *path, *midi, e.sampleRate);
        if (auto* piece = std::get_if<BakedPiece>(&choice)) baked = std::move(*piece);
        if (auto* why = std::get_if<std::string>(&choice)) {
            e.Say(*why + "; " + cueName + " stays silent");
            midi.reset();
        }
    }

    std::lock_guard lock(e.link->mutex);
    Slot& slot = e.slots[static_cast<int>(cue)];
    if (slot.run && slot.run->playing) DropQueued(e);
    e.Retire(std::move(slot.run));
    // A piece changed since the start may play what the cut soundfont lacks.
    slot.needsWhole = midi && !baked && e.cutTo && !Covers(*e.cutTo, PresetsPlayed(*midi));
    slot.baked = std::move(baked);
    slot.midi = std::move(midi);
    slot.wanted = false;
    slot.ended = false;
    ++slot.generation;
}

void FluidSynthBackend::Play(Cue cue) {
    SoundEngine& e = *engine_;
    std::lock_guard lock(e.link->mutex);
    Slot& slot = e.slots[static_cast<int>(cue)];
    if (!slot.midi) return;
    Run* run = slot.run.get();
    if (!run) {
        // Started by the maker as soon as its synthesizer is made.
        slot.wanted = true;
        e.Request(cue);
        return;
    }
    if (run->playing) return;
    run->playing = true;
    // Nothing has been heard from it yet: the first note needs no fade-in.
    if (run->rendered == 0) run->ramp = e.fadeFrames;
    e.WakeDevice();
}

void FluidSynthBackend::Stop(Cue cue) {
    SoundEngine& e = *engine_;
    std::lock_guard lock(e.link->mutex);
    Slot& slot = e.slots[static_cast<int>(cue)];
    slot.wanted = false;
    if (!slot.run) return;
    // What is rendered ahead of it must not be heard after the stop.
    if (slot.run->playing) DropQueued(e);
    SoundEngine::Halt(*slot.run);
}

void FluidSynthBackend::Rewind(Cue cue) {
    SoundEngine& e = *engine_;
    std::lock_guard lock(e.link->mutex);
    Slot& slot = e.slots[static_cast<int>(cue)];
    slot.wanted = false;
    slot.ended = false;
    ++slot.generation;
    if (slot.run && slot.run->playing) DropQueued(e);
    // The next play makes a fresh run: a restart is exactly a first start.
    e.Retire(std::move(slot.run));
}

bool FluidSynthBackend::HasFinished(Cue cue) {
    SoundEngine& e = *engine_;
    std::lock_guard lock(e.link->mutex);
    const Slot& slot = e.slots[static_cast<int>(cue)];
    return slot.ended || (slot.run && IsFinished(*slot.run));
}

void FluidSynthBackend::SetGain(float gain) {
    std::lock_guard lock(engine_->link->mutex);
    engine_->gain = std::clamp(gain, 0.0f, 1.0f);
}

void FluidSynthBackend::SetRepeat(bool repeat) {
    std::lock_guard lock(engine_->link->mutex);
    engine_->repeat = repeat;
}

// Both wait for a call of the old listener in flight: the window clears
// them as it closes and then destroys what they refer to.
void FluidSynthBackend::SetEndListener(std::function<void()> listener) {
    std::lock_guard calling(engine_->listeners->calling);
    engine_->listeners->end = std::move(listener);
}

void FluidSynthBackend::SetFirstSoundListener(std::function<void()> listener) {
    Listeners& listeners = *engine_->listeners;
    std::lock_guard calling(listeners.calling);
    std::lock_guard lock(engine_->link->mutex);
    engine_->firstSoundWanted = static_cast<bool>(listener);
    listeners.firstSound = std::move(listener);
}

void FluidSynthBackend::Render(int frames, float* left, float* right) {
    if (frames <= 0) return;
    std::fill_n(left, frames, 0.0f);
    std::fill_n(right, frames, 0.0f);
    SoundEngine& e = *engine_;
    std::unique_lock lock(e.link->mutex);
    e.makerIdle.wait(lock, [&e] { return e.requests.empty() && !e.makerBusy; });
    const bool ended = e.Mix(frames, left, right);
    const bool firstSound = e.FirstSoundNews(frames, left, right);
    lock.unlock();
    e.listeners->Tell(firstSound, ended);
}

bool FluidSynthBackend::IsBaked(Cue cue) const {
    std::lock_guard lock(engine_->link->mutex);
    const Slot& slot = engine_->slots[static_cast<int>(cue)];
    return slot.midi && slot.baked.has_value();
}

bool FluidSynthBackend::Synthesising() const {
    std::unique_lock lock(engine_->link->mutex);
    engine_->makerIdle.wait(lock, [this] { return !engine_->MakerHasWork() && !engine_->makerBusy; });
    return engine_->library != nullptr;
}

bool FluidSynthBackend::IsOpen(Cue cue) const {
    std::lock_guard lock(engine_->link->mutex);
    return engine_->slots[static_cast<int>(cue)].midi != nullptr;
}

double FluidSynthBackend::SampleRate() const { return engine_->sampleRate; }

const fs::path& FluidSynthBackend::Soundfont() const { return engine_->soundfontPath; }

bool FluidSynthBackend::SoundfontIsCut() const { return engine_->cutTo.has_value(); }

int FluidSynthBackend::LiveRuns() const {
    SoundEngine& e = *engine_;
    std::unique_lock lock(e.link->mutex);
    e.makerIdle.wait(lock, [&e] { return !e.MakerHasWork() && !e.makerBusy; });
    const auto made = std::count_if(e.slots.begin(), e.slots.end(), [](const Slot& s) { return s.run != nullptr; });
    return static_cast<int>(made + e.retiring.size());
}

}  // namespace mistrada
