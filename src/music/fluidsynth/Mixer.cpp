// The mixer: runs on the music's output thread (or in Render when offline)
// with the lock held, and adds every sounding run into the output.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "music/fluidsynth/SoundEngine.h"

namespace mistrada {
namespace {

bool Sounding(const Run& run) { return (run.playing && !run.exhausted) || run.ramp > 0; }

}  // namespace

bool IsFinished(const Run& run) { return run.voice && run.voice->Finished(); }

bool SoundEngine::Audible() const {
    for (const Slot& slot : slots) {
        if (slot.run && Sounding(*slot.run)) return true;
    }
    return std::any_of(retiring.begin(), retiring.end(), [](const auto& run) { return Sounding(*run); });
}

bool SoundEngine::FirstSoundNews(int frames, const float* left, const float* right) {
    if (firstSoundTold || !firstSoundWanted) return false;
    // Quieter than the last bit of a 16-bit sample is not yet heard.
    constexpr float kHeard = 1.0f / 32768.0f;
    const auto loud = [](float sample) { return std::abs(sample) >= kHeard; };
    if (std::none_of(left, left + frames, loud) && std::none_of(right, right + frames, loud)) return false;
    firstSoundTold = true;
    return true;
}

void Listeners::Tell(bool firstSoundNow, bool ended) {
    if (!firstSoundNow && !ended) return;
    std::lock_guard lock(calling);
    if (firstSoundNow && firstSound) firstSound();
    if (ended && end) end();
}

bool SoundEngine::Mix(int frames, float* left, float* right) {
    bool ended = false;
    for (int cue = 0; cue < kCueCount; ++cue) {
        Slot& slot = slots[cue];
        if (slot.run) {
            MixRun(*slot.run, frames, left, right);
            NoteEnd(*slot.run, frames, ended);
            if (repeat && slot.run->playing && slot.run->exhausted) StartAgain(static_cast<Cue>(cue));
        }
    }
    bool silenced = false;
    for (auto& run : retiring) {
        if (run->ramp == 0) continue;
        MixRun(*run, frames, left, right);
        silenced = silenced || run->ramp == 0;
    }
    if (silenced) makerWake.notify_one();  // it deletes runs that have fallen silent
    ApplyGain(frames, left, right);
    return ended;
}

void SoundEngine::ApplyGain(int frames, float* left, float* right) {
    if (gain == 1.0f && heardGain == 1.0f) return;
    const int glide = std::min(frames, fadeFrames);
    const float step = (gain - heardGain) / static_cast<float>(fadeFrames);
    for (int i = 0; i < frames; ++i) {
        const float g = i < glide && heardGain != gain ? heardGain + step * static_cast<float>(i + 1) : gain;
        left[i] *= g;
        right[i] *= g;
    }
    heardGain = glide >= fadeFrames ? gain : heardGain + step * static_cast<float>(glide);
    if (std::abs(heardGain - gain) < 1e-6f) heardGain = gain;
}

void SoundEngine::StartAgain(Cue cue) {
    Slot& slot = slots[static_cast<int>(cue)];
    slot.ended = true;
    Retire(std::move(slot.run));
    slot.wanted = true;
    Request(cue);
}

void SoundEngine::MixRun(Run& run, int frames, float* left, float* right) {
    int done = 0;
    while (done < frames) {
        const bool wanted = run.playing && !run.exhausted;
        const int target = wanted ? fadeFrames : 0;
        if (!wanted && run.ramp == 0) return;  // frozen where it stopped
        int n = std::min(frames - done, kChunkFrames);
        if (run.ramp == target) {
            run.voice->Process(n, left + done, right + done);
        } else {
            // Render no further than the fade's end, so a stopped cue
            // freezes on the exact frame where it fell silent.
            n = std::min(n, std::abs(target - run.ramp));
            std::fill_n(scratchLeft.begin(), n, 0.0f);
            std::fill_n(scratchRight.begin(), n, 0.0f);
            run.voice->Process(n, scratchLeft.data(), scratchRight.data());
            const int step = target > run.ramp ? 1 : -1;
            for (int i = 0; i < n; ++i) {
                run.ramp += step;
                const float gain = static_cast<float>(run.ramp) / static_cast<float>(fadeFrames);
                left[done + i] += gain * scratchLeft[i];
                right[done + i] += gain * scratchRight[i];
            }
        }
        done += n;
        run.rendered += n;
    }
}

// After a run's frames: tells the listener once that its piece ended, and
// lets the run rest once its last notes and reverb have died away.
void SoundEngine::NoteEnd(Run& run, int frames, bool& ended) {
    if (!run.playing || run.exhausted) return;
    if (!IsFinished(run)) return;
    if (!run.endTold) {
        run.endTold = true;
        ended = true;
    }
    if (!run.voice->Silent()) {
        run.quietFrames = 0;
        return;
    }
    run.quietFrames += frames;
    if (run.quietFrames >= tailFrames) {
        run.exhausted = true;
        run.ramp = 0;
    }
}

void SoundEngine::SilenceHalted() {
    bool retired = false;
    for (Slot& slot : slots) {
        if (slot.run && !slot.run->playing) slot.run->ramp = 0;
    }
    for (auto& run : retiring) {
        retired = retired || run->ramp > 0;
        run->ramp = 0;
    }
    if (retired) makerWake.notify_one();  // it deletes runs that have fallen silent
}

}  // namespace mistrada
