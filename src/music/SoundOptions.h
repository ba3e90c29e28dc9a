#pragma once

#include <filesystem>
#include <string>
#include <vector>

// How the music back-end is started. Plain data, so the game can fill it in
// without FluidSynth being loaded; the back-end itself reads it.

namespace mistrada {

// The General MIDI soundfonts the game tries when none is named: the one the
// pieces were written against, then whatever the system calls its default.
std::vector<std::filesystem::path> DefaultSoundfonts();

struct SoundOptions {
    // Tried in order; the first that loads is used.
    std::vector<std::filesystem::path> soundfonts = DefaultSoundfonts();
    // Where the music files are looked for; empty means the current working
    // folder and the folder of the running executable.
    std::filesystem::path workDir;
    std::filesystem::path exeDir;
    // No audio driver: nothing advances until the back-end's Render() pulls
    // samples.
    bool offline = false;
    // A FluidSynth audio driver ("alsa", "pulseaudio", ...) and device;
    // empty tries pulseaudio, then alsa, each on its default device.
    std::string audioDriver;
    std::string audioDevice;
    double sampleRate = 44100.0;
    // The device's buffer: periods × periodFrames, about 46 ms at 44.1 kHz.
    // Background music can start that late unnoticed; the device thread
    // wakes 86 times a second instead of the library's 690.
    int periodFrames = 512;
    int periods = 4;
    // Load from the soundfont only what the music files play: far less
    // memory and a quicker start, the same sound.
    bool cutSoundfont = true;
    // Play the pieces baked at build time where one was made from the very
    // MIDI file found (docs/music.md): no synthesizer, hardly any CPU. Off,
    // every piece is synthesised (the tests compare the two).
    bool playBaked = true;
};

}  // namespace mistrada
